// Set assembly on a data folder built from the input:
//   byte 0   slot (value % 24 - 2: -2 .. 21, so a few are invalid)
//   byte 1   the bank's unit count (value % 24 - 1: -1 .. 22)
//   then, cut at NUL bytes: the code list (GBK), and for units 0, 1, 2 ...
//   the question file and the steps file. Files the input does not give are
//   missing from the folder.
#include "fuzzsupport.h"

#include "base/moddata.h"
#include "base/textfile.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "workspace/commonfileindex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kUnitsGiven = 5;

int g_reports = 0;
void countReport(int32_t, const QString &) { ++g_reports; }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    if (size < 2) return 0;
    const int slot = data[0] % 24 - 2;
    const int unitCount = data[1] % 24 - 1;
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data + 2, size - 2), 1 + 2 * kUnitsGiven);
    const QString codeList = textfile::decodeGbk(parts.value(0));

    QDir folder(fuzz::dir() + QStringLiteral("/data"));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    const QString dataDir = folder.path() + QLatin1Char('/');
    for (int u = 0; u < kUnitsGiven; ++u) {
        if (1 + 2 * u < parts.size())
            fuzz::writeFile(QStringLiteral("data/") + QFileInfo(bankfiles::unitTmFile(dataDir, u)).fileName(),
                            parts.at(1 + 2 * u));
        if (2 + 2 * u < parts.size())
            fuzz::writeFile(QStringLiteral("data/") + QFileInfo(bankfiles::unitStepFile(dataDir, u)).fileName(),
                            parts.at(2 + 2 * u));
    }

    g_reports = 0;
    const questionset::Assembly a = questionset::assemble(dataDir, codeList, slot, unitCount, &countReport);
    // The units' own files are never written, whatever the slot.
    for (int u = 0; u < kUnitsGiven; ++u) {
        if (1 + 2 * u < parts.size())
            FUZZ_CHECK(readAll(bankfiles::unitTmFile(dataDir, u)) == parts.at(1 + 2 * u));
        if (2 + 2 * u < parts.size())
            FUZZ_CHECK(readAll(bankfiles::unitStepFile(dataDir, u)) == parts.at(2 + 2 * u));
    }
    if (slot < 0 || slot >= setslot::kAssembled) {
        FUZZ_CHECK(!a.written && a.codes.isEmpty() && g_reports == 1);
        return 0;
    }
    // Every code either goes in or is left out; at most 500 go in.
    FUZZ_CHECK(a.codes.size() + a.leftOut.size() == question::codeCount(codeList));
    FUZZ_CHECK(a.codes.size() <= questionset::kMaxQuestions);
    FUZZ_CHECK(a.written);
    FUZZ_CHECK(readAll(bankfiles::setStepFile(dataDir, slot)) == a.stepBytes);
    FUZZ_CHECK(readAll(bankfiles::setTmFile(dataDir, slot)) == a.tmBytes);
    // The two files stay in step: one question line per code, and as many
    // step lines as those question lines count.
    const QList<QByteArray> tmLines = lineindex::splitRawLines(a.tmBytes);
    FUZZ_CHECK(tmLines.size() == a.codes.size() && a.tmBytes.count("\r\n") == a.codes.size());
    qsizetype steps = 0;
    for (const QByteArray &line : tmLines) {
        const int n = QuestionLine::stepCountOf(textfile::decodeGbk(line));
        FUZZ_CHECK(n >= 1);
        steps += n;
    }
    FUZZ_CHECK(a.stepBytes.count("\r\n") == steps);
    // Question 00 names the unit's first question, so it may go in.
    for (int16_t code : a.codes)
        FUZZ_CHECK(code >= 0 && code / 100 < std::min(unitCount, setslot::kAssembled));

    // The same through the shared state, then the entries and the states.
    ModData::DataDir = dataDir;
    ModData::UnitCount = int16_t(unitCount);
    questionset::InitShiTi(codeList, int16_t(slot));
    FUZZ_CHECK(ModData::TmCount == a.codes.size());
    const QList<int> entries = questionset::setEntries(codeList);
    FUZZ_CHECK(entries.size() == ModData::TmCount);
    int previous = 0;
    for (int k = 1; k <= entries.size(); ++k) {
        const int e = entries.at(k - 1);
        FUZZ_CHECK(e > previous && e <= question::codeCount(codeList));
        FUZZ_CHECK(question::codeNumber(question::codeAt(codeList, e)) == ModData::TmCode[size_t(k)]);
        previous = e;
    }
    questionset::presetStates(codeList);
    for (int k = 1; k <= ModData::TmCount; ++k)
        FUZZ_CHECK(ModData::TmState[size_t(k)] == 0 || ModData::TmState[size_t(k)] == tmstate::kDone);
    return 0;
}
