// The coded configuration line: every line of the input (GBK, as ver.txt is
// read) decoded group by group, and the raw bytes as one line.
#include "fuzzsupport.h"

#include "base/textfile.h"
#include "shell/codedline.h"

namespace {

void exercise(const QString &whole)
{
    // Every group is decoded on its own, so a longer line finds nothing new.
    const QString line = whole.left(100 * codedline::kGroupWidth);
    // At most one character a group.
    const qsizetype groups = (line.size() + codedline::kGroupWidth - 1) / codedline::kGroupWidth;
    const QString plain = codedline::decode(line);
    FUZZ_CHECK(plain.size() <= groups);
    int bad = -1;
    FUZZ_CHECK(codedline::decode(line, &bad) == plain);
    QString again;
    int invalidGroups = 0;
    for (qsizetype pos = 0; pos < line.size(); pos += codedline::kGroupWidth) {
        bool invalid = true;
        const auto ch = codedline::decodeGroup(line.mid(pos, codedline::kGroupWidth), &invalid);
        FUZZ_CHECK(!(ch && invalid));
        if (ch) again.append(*ch);
        invalidGroups += invalid;
    }
    FUZZ_CHECK(again == plain);
    // Counted, never reported one by one.
    FUZZ_CHECK(bad == invalidGroups);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    for (const QString &line : textfile::splitLines(textfile::decodeGbk(in))) exercise(line);
    exercise(QString::fromLatin1(in));
    return 0;
}
