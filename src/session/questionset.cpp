/*
 * Builds a set's question and steps files by copying, for each code of a list, the question's line
 * and its run of step lines out of its unit's bank files, then writes both files together. Each
 * unit is read once per assembly and cached along with each question's first step line, found as a
 * running sum of step counts. InitShiTi runs the assembly on ModData's shared state and publishes
 * TmCount and TmCode only when both files were written. setEntries, setWholeUnit and presetStates
 * then read or fill the shared 1-based per-question arrays.
 */
#include "session/questionset.h"

#include "session/progress.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "workspace/commonfileindex.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace questionset {

namespace {

// One unit's bank files, read once per assembly.
struct UnitFiles {
    // False when either file could not be read; the lists are then empty and every code of the
    // unit is left out as MissingFile.
    bool ok = false;
    QList<QByteArray> tmLines;
    QList<int> firstStep;          // first step line of question q at q - 1
    QList<int> stepCount;
    QList<QByteArray> stepLines;
};

UnitFiles loadUnit(const QString &dataDir, int unit, Reporter report)
{
    UnitFiles u;
    const QString tmPath = bankfiles::unitTmFile(dataDir, unit);
    const QString stepPath = bankfiles::unitStepFile(dataDir, unit);
    // Damage comes back here rather than reported by the reader: one report a unit.
    textfile::ReadError error = textfile::ReadError::None;
    const auto tm = textfile::readBytes(tmPath, &error);
    // The steps file is read only after the question file succeeded, so error belongs to the read
    // that failed and the path chosen below matches it.
    const auto steps = tm ? textfile::readBytes(stepPath, &error) : std::nullopt;
    if (!tm || !steps) {
        const QString &path = tm ? stepPath : tmPath;
        if (report && error == textfile::ReadError::Damaged)
            report(errorhook::kPathAccess, QStringLiteral("File damaged: ") + path);
        else if (report)
            report(errorhook::kFileNotFound, QStringLiteral("File not found: ") + path);
        return u;
    }
    u.ok = true;
    u.tmLines = lineindex::splitRawLines(*tm);
    u.stepLines = lineindex::splitRawLines(*steps);
    int total = 0;
    for (const QByteArray &line : u.tmLines) {
        const int count = QuestionLine::stepCountOf(textfile::decodeGbk(line));
        u.firstStep.append(total + 1);
        u.stepCount.append(count);
        total += count;
    }
    return u;
}

}  // namespace

Assembly assemble(const QString &dataDir, const QString &codeList, int slot, int unitCount,
                  Reporter report)
{
    Assembly out;
    if (slot < 0 || slot >= setslot::kAssembled) {
        // Any other slot would overwrite the units' own bank files.
        if (report) report(errorhook::kInvalidCall, QStringLiteral("Invalid set slot ") + QString::number(slot));
        return out;
    }
    // Codes of units at or past this limit are left out as NoSuchUnit.
    const int units = std::min(unitCount, setslot::kMaxUnits);
    std::map<int, UnitFiles> cache;

    for (const QString &code : question::codes(codeList)) {
        // Once the set is full, the remaining codes are left out without being looked up.
        if (out.codes.size() >= kMaxQuestions) {
            out.leftOut.append(code);
            continue;
        }
        const int number = question::codeNumber(code);
        // Code "1207" gives unit 12, question 7; "0300" gives unit 3, question 1.
        const int unit = number / 100;
        // Stored lists may hold question 00: the unit's first question.
        const int q = question::numberInUnit(number);
        auto leaveOut = [&](LeftOut why) {
            qWarning().noquote() << "set assembly: code" << code << "left out, reason" << int(why);
            out.leftOut.append(code);
        };
        if (number < 0 || unit >= units) { leaveOut(LeftOut::NoSuchUnit); continue; }
        auto it = cache.find(unit);
        // A unit that failed to load is cached as failed, so it is reported once and its later
        // codes are left out without reading it again.
        if (it == cache.end()) it = cache.emplace(unit, loadUnit(dataDir, unit, report)).first;
        const UnitFiles &u = it->second;
        if (!u.ok) { leaveOut(LeftOut::MissingFile); continue; }
        if (q > u.tmLines.size()) { leaveOut(LeftOut::NoSuchQuestion); continue; }
        const QByteArray &line = u.tmLines.at(q - 1);
        const int count = u.stepCount.at(q - 1);
        if (count < 1 || vb::Trim(textfile::decodeGbk(line)).isEmpty()) {
            leaveOut(LeftOut::EmptyQuestion);
            continue;
        }
        const int first = u.firstStep.at(q - 1);
        if (first + count - 1 > u.stepLines.size()) { leaveOut(LeftOut::ShortSteps); continue; }

        out.tmBytes += line;
        out.tmBytes += "\r\n";
        for (int m = first; m < first + count; ++m) {
            out.stepBytes += u.stepLines.at(m - 1);
            out.stepBytes += "\r\n";
        }
        // The code's own number is kept, so a code naming question 00 stays 00 here though it
        // copied question 1.
        out.codes.append(int16_t(number));
    }

    const QString stepPath = bankfiles::setStepFile(dataDir, slot);
    const QString tmPath = bankfiles::setTmFile(dataDir, slot);
    // Both set files or neither: a question file whose steps file is not
    // the one written with it plays the wrong steps.
    const bool ok = progress::writeBoth({stepPath, out.stepBytes, false}, {tmPath, out.tmBytes, false}, {}, &out.failedFile);
    // Done whether or not the write succeeded.
    lineindex::invalidate(stepPath);
    lineindex::invalidate(tmPath);
    if (!ok && report)
        report(errorhook::kPathAccess, QStringLiteral("Path/File access error: ") + stepPath);
    out.written = ok;
    return out;
}

namespace {
void reportInitShiTi(int32_t number, const QString &text)
{
    errorhook::raise(QStringLiteral("initshiti"), number, text);
}

// Something where a set file belongs that is no set file of ours: no plain
// file, or one that a reader refuses (far too large) or cannot open.
bool notASetFile(const QString &path)
{
    // A link counts as no set file whatever it points to; a path where nothing exists does.
    if (textfile::isLink(path)) return true;
    if (!QFileInfo::exists(path)) return false;
    QFile probe;
    return textfile::openForRead(probe, path) != textfile::ReadError::None;
}
}  // namespace

QString bankDamagedText(const QString &path)
{
    return QStringLiteral("\r\n\r\n题库文件 %1 已损坏，\r\n无法开始。\r\n请重新安装题库后再试。")
        .arg(QFileInfo(path).fileName());
}

bool InitShiTi(const QString &btShuJu, int16_t nBTTS)
{
    const Assembly a = assemble(ModData::DataDir, btShuJu, nBTTS, ModData::UnitCount, &reportInitShiTi);
    // Codes that did not reach the set files are no questions of the set.
    const int count = a.written ? int(a.codes.size()) : 0;
    ModData::TmCount = int16_t(count);
    // Entries past count keep whatever an earlier set left there.
    for (int k = 1; k <= count; ++k) ModData::TmCode[size_t(k)] = a.codes.at(k - 1);
    if (!a.written && nBTTS >= 0 && nBTTS < setslot::kAssembled) {
        const QString steps = bankfiles::setStepFile(ModData::DataDir, nBTTS);
        const QString tm = bankfiles::setTmFile(ModData::DataDir, nBTTS);
        // Prefers the file the write stopped at, then the steps file, then the question file; only
        // if the one picked is no set file is the bank told as damaged.
        const QString bad = notASetFile(a.failedFile) ? a.failedFile : notASetFile(steps) ? steps : tm;
        if (notASetFile(bad))
            progress::notice(bankDamagedText(bad));
        else
            progress::noticeWriteFailed();
    }
    return a.written;
}

QList<int> setEntries(const QString &codeList)
{
    const QStringList entries = question::codes(codeList);
    const int n = std::clamp(int(ModData::TmCount), 0, kMaxQuestions);
    QList<int> out;
    out.reserve(n);
    qsizetype next = 0;
    for (int k = 1; k <= n; ++k) {
        const int code = ModData::TmCode[size_t(k)];
        qsizetype e = next;
        while (e < entries.size() && question::codeNumber(entries[e]) != code) ++e;
        if (e < entries.size()) {
            out.append(int(e) + 1);
            next = e + 1;
        } else {
            // next is not advanced, so a missing code skips no later entries.
            out.append(0);
        }
    }
    return out;
}

void setWholeUnit(int unit, int count)
{
    count = std::clamp(count, 0, kMaxQuestions);
    ModData::TmCount = int16_t(count);
    // Unit 3 with count 2 gives codes 301 and 302.
    for (int i = 1; i <= count; ++i) ModData::TmCode[size_t(i)] = int16_t(unit * 100 + i);
}

void presetStates(const QString &doneFlags)
{
    const int n = std::clamp(int(ModData::TmCount), 0, kMaxQuestions);
    for (int i = 1; i <= n; ++i) {
        // Flags shorter than the set leave the questions past their end not done.
        const bool done = i <= doneFlags.size() && doneFlags[i - 1] == u'T';
        ModData::TmState[size_t(i)] = done ? tmstate::kDone : int16_t(0);
        ModData::TmDone[size_t(i)] = done ? QStringLiteral("T") : QStringLiteral("F");
    }
}

}  // namespace questionset
