#include "session/practicerecord.h"

#include "session/endpractice.h"
#include "session/panelrules.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <array>

namespace practicerecord {

namespace {

const QString kTag = QStringLiteral("recovery");

// The record files this run wrote and has not removed: only they may be
// written over. Anything else at a record's place is an earlier run's.
struct Owned {
    QString practice;
    QString paper;
};
Owned &owned()
{
    static Owned o;
    return o;
}

void report(const QString &text, const QString &file)
{
    errorhook::raise(kTag, errorhook::kPathAccess, text + u' ' + file);
}

bool isThere(const QString &file)
{
    return QFileInfo::exists(file) || textfile::isLink(file);
}

// Writes a record unless an earlier run's stands there.
bool writeOwn(const QString &file, const QByteArray &bytes, QString &mine)
{
    if (mine != file && isThere(file)) {
        static bool told = false;
        if (!told) report(QStringLiteral("an earlier run's record is in the way, not written over:"), file);
        told = true;
        return false;
    }
    if (!textfile::writeBytes(file, bytes)) {
        qWarning().noquote() << "practicerecord: cannot write" << file;
        return false;
    }
    mine = file;
    return true;
}

void dropOwn(const QString &file, QString &mine)
{
    if (mine != file) return;
    if (!QFile::remove(file) && isThere(file))
        qWarning().noquote() << "practicerecord: cannot remove" << file;
    mine.clear();
}

// Set kinds that a practice runs.
bool knownKind(int kind)
{
    static constexpr std::array kinds{setkind::kFixedPaper,   setkind::kPaperWrong,
                                      setkind::kUnitLearned,  setkind::kUnitNotLearned,
                                      setkind::kRandomPaper,  setkind::kFavourites,
                                      setkind::kFavouritesNotReviewed, setkind::kFavouritesReviewed,
                                      setkind::kWrongBook,    setkind::kWrongBookNotReviewed,
                                      setkind::kWrongBookReviewed, setkind::kWholeUnit};
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A whole decimal number of at most `digits` digits, nothing else.
std::optional<int> number(const QString &text, int digits)
{
    if (text.isEmpty() || text.size() > digits) return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toInt();
}

// The lines of a record: ASCII text, CRLF after each line, nothing after the last.
std::optional<QStringList> recordLines(const QByteArray &bytes, const QString &head, int count)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7e || (c < 0x20 && c != '\r' && c != '\n')) return std::nullopt;
    if (!bytes.endsWith("\r\n")) return std::nullopt;
    QStringList lines = QString::fromLatin1(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    if (lines.size() != count || lines.first() != head || lines.last() != u"end") return std::nullopt;
    for (const QString &l : lines)
        if (l.contains(u'\r') || l.contains(u'\n')) return std::nullopt;
    return lines;
}

// Every question the record names is one its set could hold. A unit's set
// holds only that unit's questions 1 to its count (a whole unit question k
// at k), as the home screen builds it: its flags are written by those
// numbers. Any other set holds questions of the bank, question 00 being its
// unit's first, as a set reads a stored list.
bool inBank(const Record &r, const std::vector<int> &unitQuestions)
{
    const int units = int(unitQuestions.size());
    const auto isUnit = [&](int u) { return u >= 0 && u < units; };
    const auto inUnit = [&](int code, int u) {
        return isUnit(u) && code / 100 == u && code % 100 >= 1 && code % 100 <= unitQuestions[size_t(u)];
    };
    for (size_t k = 0; k < r.codes.size(); ++k) {
        const int code = r.codes[k];
        switch (r.setKind) {
        case setkind::kWholeUnit:
            if (!inUnit(code, r.setIndex) || code % 100 != int(k) + 1) return false;
            break;
        case setkind::kUnitLearned:
        case setkind::kUnitNotLearned:
            if (!inUnit(code, r.curPaper)) return false;
            break;
        default:
            if (!isUnit(code / 100) || question::numberInUnit(code) > unitQuestions[size_t(code / 100)]) return false;
        }
    }
    return true;
}

// Moves a record that is not applied out of the way, keeping its bytes.
void keepAside(const QString &file, const QString &why)
{
    // Only a file is moved; anything else there (a folder) is not ours to move.
    const QString aside = textfile::keepCopy(file);
    if (!aside.isEmpty() && (!isThere(file) || QFile::remove(file))) {
        report(why + QStringLiteral(", kept as ") + QFileInfo(aside).fileName() + u':', file);
        return;
    }
    report(why + QStringLiteral(", left in place:"), file);
}

// The record's bytes, or nullopt (reported, kept aside) when there is none
// to read as one.
std::optional<QByteArray> readRecord(const QString &file)
{
    if (!isThere(file)) return std::nullopt;
    textfile::ReadError error = textfile::ReadError::None;
    auto bytes = textfile::readBytes(file, &error);
    if (!bytes) keepAside(file, QStringLiteral("record cannot be read"));
    return bytes;
}

// Saves the record as the end of its practice would, on the shared state
// the end of a practice reads; the state is put back afterwards. A whole
// unit is saved as its questions done, each made learned, the way a unit's
// not-learned set is: its other flags say only that the set did not have
// them done when it began, and a save since (a later practice of the unit)
// may have learned them. The record only ever adds learned flags.
bool apply(const Record &r, const QString &appPath, int unitCount)
{
    using namespace ModData;
    const QString appPathWas = AppPath;
    const int16_t kind = SetKind, index = SetIndex, paper = CurPaper, count = TmCount, units = UnitCount;
    const auto codes = TmCode;
    const auto states = TmState;

    AppPath = appPath;
    const bool wholeUnit = r.setKind == setkind::kWholeUnit;
    SetKind = wholeUnit ? setkind::kUnitNotLearned : int16_t(r.setKind);
    SetIndex = int16_t(r.setIndex);
    CurPaper = int16_t(wholeUnit ? r.setIndex : r.curPaper);
    UnitCount = int16_t(unitCount);
    TmCount = int16_t(r.codes.size());
    TmCode.fill(0);
    TmState.fill(0);
    for (size_t k = 0; k < r.codes.size(); ++k) {
        TmCode[k + 1] = int16_t(r.codes[k]);
        TmState[k + 1] = int16_t(r.states[k]);
    }
    const bool saved = endpractice::Saver().run();

    AppPath = appPathWas;
    SetKind = kind;
    SetIndex = index;
    CurPaper = paper;
    TmCount = count;
    UnitCount = units;
    TmCode = codes;
    TmState = states;
    return saved;
}

void recoverPractice(const QString &appPath, const std::vector<int> &unitQuestions)
{
    const QString file = path(appPath);
    const auto bytes = readRecord(file);
    if (!bytes) return;
    const auto record = parse(*bytes);
    if (!record) return keepAside(file, QStringLiteral("practice record malformed"));
    if (!inBank(*record, unitQuestions)) return keepAside(file, QStringLiteral("practice record names no question of the bank"));
    if (!apply(*record, appPath, int(unitQuestions.size()))) {
        report(QStringLiteral("practice record not saved, kept for the next start:"), file);
        return;
    }
    if (!QFile::remove(file)) qWarning().noquote() << "practicerecord: cannot remove" << file;
    progress::notice(practiceNoticeText());
}

void recoverPaper(const QString &appPath)
{
    const QString file = paperPath(appPath);
    const auto bytes = readRecord(file);
    if (!bytes) return;
    const auto lines = recordLines(*bytes, QStringLiteral("paper"), 4);
    if (!lines || !number(lines->at(1), 2)) return keepAside(file, QStringLiteral("paper record malformed"));
    if (!QFile::remove(file)) qWarning().noquote() << "practicerecord: cannot remove" << file;
    progress::notice(paperNoticeText());
}

}  // namespace

QString path(const QString &appPath)
{
    return bankfiles::ksDataFile(appPath, filenum::kPracticeRecord);
}

QString paperPath(const QString &appPath)
{
    return bankfiles::ksDataFile(appPath, filenum::kPaperSitting);
}

QByteArray bytesOf(const Record &r)
{
    QByteArray codes, states;
    for (int c : r.codes) codes += QByteArray::number(c).rightJustified(4, '0');
    for (int s : r.states) states += QByteArray::number(s);
    return "practice\r\n" + QByteArray::number(r.setKind) + ' ' + QByteArray::number(r.setIndex) + ' '
           + QByteArray::number(r.curPaper) + ' ' + QByteArray::number(qsizetype(r.codes.size())) + "\r\n" + codes
           + "\r\n" + states + "\r\nend\r\n";
}

std::optional<Record> parse(const QByteArray &bytes)
{
    const auto lines = recordLines(bytes, QStringLiteral("practice"), 5);
    if (!lines) return std::nullopt;
    const QStringList head = lines->at(1).split(u' ');
    if (head.size() != 4) return std::nullopt;
    const auto kind = number(head[0], 2), index = number(head[1], 2), paper = number(head[2], 2),
               count = number(head[3], 3);
    if (!kind || !index || !paper || !count || !knownKind(*kind) || *count < 1 || *count > ModData::kMaxTm)
        return std::nullopt;
    const QString &codes = lines->at(2);
    const QString &states = lines->at(3);
    if (codes.size() != *count * 4 || states.size() != *count) return std::nullopt;
    Record r{*kind, *index, *paper, {}, {}};
    for (int k = 0; k < *count; ++k) {
        const auto code = number(codes.mid(k * 4, 4), 4);
        const auto state = number(states.mid(k, 1), 1);
        if (!code || !state || *state > tmstate::kVisited + tmstate::kMarked + tmstate::kDone) return std::nullopt;
        r.codes.push_back(*code);
        r.states.push_back(*state);
    }
    return r;
}

namespace {

// The running set as its record holds it; nullopt for a paper under
// examination conditions or an empty set.
std::optional<Record> running()
{
    using namespace ModData;
    const int count = std::clamp(int(TmCount), 0, kMaxTm);
    if (KsModel == ksmodel::kExamination || count < 1) return std::nullopt;
    Record r{SetKind, SetIndex, CurPaper, {}, {}};
    for (int k = 1; k <= count; ++k) {
        r.codes.push_back(std::clamp(int(TmCode[size_t(k)]), 0, 9999));
        r.states.push_back(std::clamp(int(TmState[size_t(k)]), 0, 7));
    }
    return r;
}

}  // namespace

bool save()
{
    const auto r = running();
    return r && writeOwn(path(ModData::AppPath), bytesOf(*r), owned().practice);
}

void drop()
{
    dropOwn(path(ModData::AppPath), owned().practice);
}

Held held()
{
    if (save()) return Held::Current;
    const QString file = path(ModData::AppPath);
    if (owned().practice != file || !isThere(file)) return Held::Nothing;
    const auto r = running();
    const auto bytes = textfile::readBytes(file);
    return r && bytes && *bytes == bytesOf(*r) ? Held::Current : Held::Older;
}

void leaveForNextStart()
{
    owned().practice.clear();
}

bool yieldMarks(const std::vector<std::pair<int, bool>> &marks)
{
    const QString file = path(ModData::AppPath);
    if (owned().practice == file || !isThere(file)) return true;
    const auto bytes = textfile::readBytes(file);
    auto record = bytes ? parse(*bytes) : std::nullopt;
    if (!record) return true;
    bool changed = false;
    for (size_t k = 0; k < record->codes.size(); ++k) {
        for (const auto &[code, marked] : marks) {
            if (code != record->codes[k]) continue;
            int &state = record->states[k];
            const int now = (state & ~tmstate::kMarked) | (marked ? tmstate::kMarked : 0);
            changed = changed || now != state;
            state = now;
        }
    }
    if (!changed) return true;
    if (textfile::writeBytes(file, bytesOf(*record))) return true;
    progress::noticeWriteFailed(file);
    return false;
}

std::vector<std::pair<int, bool>> runningMarks()
{
    std::vector<std::pair<int, bool>> out;
    if (const auto r = running())
        for (size_t k = 0; k < r->codes.size(); ++k) out.emplace_back(r->codes[k], panelrules::isMarked(r->states[k]));
    return out;
}

bool markPaperSat(int slot, const QString &startTime)
{
    QByteArray time = startTime.toLatin1();
    time.replace('\r', ' ').replace('\n', ' ');
    return writeOwn(paperPath(ModData::AppPath),
                    "paper\r\n" + QByteArray::number(slot) + "\r\n" + time + "\r\nend\r\n", owned().paper);
}

void dropPaperSat()
{
    dropOwn(paperPath(ModData::AppPath), owned().paper);
}

QString practiceNoticeText()
{
    return QStringLiteral("上次练习没有正常结束，已保存其中完成的题目。");
}

QString paperNoticeText()
{
    return QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。");
}

void recoverAtStartup(const QString &appPath, const std::vector<int> &unitQuestions)
{
    const progress::NoticeOnce once;
    recoverPractice(appPath, unitQuestions);
    recoverPaper(appPath);
}

}  // namespace practicerecord
