// Text decoding and line splitting: any bytes as a GBK file.
#include "fuzzsupport.h"

#include "base/textfile.h"

namespace {

void checkLines(const QString &text, const QStringList &lines)
{
    qsizetype ends = 0;
    for (QChar c : text) ends += (c == u'\r' || c == u'\n');
    FUZZ_CHECK(lines.size() <= ends + 1);
    for (const QString &l : lines) FUZZ_CHECK(!l.contains(u'\r') && !l.contains(u'\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);

    const QString text = textfile::decodeGbk(in);
    // One byte makes at most one character.
    FUZZ_CHECK(text.size() <= in.size());
    const QStringList lines = textfile::splitLines(text);
    checkLines(text, lines);

    // The file readers see what the decoder and the splitter see.
    const QString path = fuzz::writeFile(QStringLiteral("text.mxy"), in);
    const auto read = textfile::readLines(path);
    FUZZ_CHECK(read && *read == lines);
    const auto first = textfile::readFirstLine(path);
    FUZZ_CHECK(first.has_value() == !lines.isEmpty());
    if (first) FUZZ_CHECK(*first == lines.first());

    // Encoding never fails outright, and what it gives decodes again.
    const QByteArray back = textfile::encodeGbk(text);
    FUZZ_CHECK(text.isEmpty() || !back.isEmpty());
    textfile::splitLines(textfile::decodeGbk(back));

    // The input as UTF-16 units too: lone surrogates, stray line ends.
    const QString units = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    checkLines(units, textfile::splitLines(units));
    textfile::encodeGbk(units);
    return 0;
}
