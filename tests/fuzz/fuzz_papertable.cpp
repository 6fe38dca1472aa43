// The paper table: any bytes as its file in DataDir.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "session/papertable.h"
#include "session/questionline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    const QString dir = fuzz::dir() + QLatin1Char('/');
    const QString path = bankfiles::paperTableFile(dir);
    fuzz::writeFile(path.mid(dir.size()), in);

    const PaperTable t = PaperTable::read(path);
    const qsizetype lines = textfile::splitLines(textfile::decodeGbk(in)).size();
    FUZZ_CHECK(t.paperLines.size() == std::max<qsizetype>(0, lines - 2));
    // Two characters hold at most 99 (or "-9").
    FUZZ_CHECK(t.paperCount >= -9 && t.paperCount <= 99 && t.unitCount >= -9 && t.unitCount <= 99);

    for (int u = -2; u <= setslot::kMaxUnits + 2; ++u) {
        const int n = t.unitQuestionCount(u);
        FUZZ_CHECK(n >= -9 && n <= 99);
        if (u < 0) FUZZ_CHECK(n == 0);
    }
    for (int p = -1; p <= int(t.paperLines.size()) && p <= 200; ++p) {
        const QString codes = t.paperCodes(p);
        if (p < 0 || p >= t.paperLines.size()) FUZZ_CHECK(codes.isEmpty());
        for (const QString &c : question::codes(codes)) question::codeNumber(c);
    }
    // The counts the table names, walked as the home screen walks them.
    for (int p = 0; p < t.paperCount; ++p) t.paperCodes(p);
    for (int u = 0; u < t.unitCount; ++u) t.unitQuestionCount(u);

    // A missing table reads as empty.
    const PaperTable none = PaperTable::read(path + QStringLiteral(".none"));
    FUZZ_CHECK(none.paperCount == 0 && none.unitCount == 0 && none.paperLines.isEmpty());
    return 0;
}
