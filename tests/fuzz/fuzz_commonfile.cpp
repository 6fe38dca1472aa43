// The numbered text file and the line index: any bytes as the bank's
// numbered text file, looked up by every kind of line number field.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "workspace/commonfile.h"
#include "workspace/commonfileindex.h"

namespace {

void checkText(const QString &text)
{
    const auto alt = commonfile::alternatives(text);
    if (text.contains(u'|'))
        FUZZ_CHECK(alt.first + u'|' + alt.second == text && !alt.first.contains(u'|'));
    else
        FUZZ_CHECK(alt.first == text && alt.second == text);
    FUZZ_CHECK(commonfile::items(text).join(u'|') == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::writeFile(bankfiles::commonFile(QString()), in);

    const QList<QByteArray> raw = lineindex::splitRawLines(in);
    const int count = lineindex::lineCount(path);
    FUZZ_CHECK(count == raw.size());
    for (const QByteArray &l : raw) FUZZ_CHECK(!l.contains('\r') && !l.contains('\n'));

    // Every line reads as a read of the whole file has it, an unended last
    // line included (a lone lead byte there decodes as U+FFFD).
    const QStringList whole = textfile::splitLines(textfile::decodeGbk(in));
    FUZZ_CHECK(whole.size() == count);
    for (int n = 1; n <= count && n <= 64; ++n) {
        const auto line = lineindex::lineUpTo(path, n);
        FUZZ_CHECK(line.has_value());
        if (n <= whole.size()) FUZZ_CHECK(*line == whole.at(n - 1));
    }
    // Past the end or below 1: the last line; nothing in an empty file.
    for (int n : {-1, 0, count + 1, 1000}) {
        const auto line = lineindex::lineUpTo(path, n);
        FUZZ_CHECK(line.has_value() == (count > 0));
        if (line) FUZZ_CHECK(*line == lineindex::lineUpTo(path, count).value_or(QString()));
        checkText(commonfile::textOfLine(path, n));
    }

    // Line number fields as records hold them, good and bad, and one made
    // from the input's own first characters.
    QStringList fields{QStringLiteral("000"), QStringLiteral("001"), QStringLiteral("002"),
                       QStringLiteral("003"), QStringLiteral("1"), QStringLiteral("-01"),
                       QStringLiteral("abc"), QStringLiteral("999"), QStringLiteral("32768"),
                       QStringLiteral(" 2 "), QStringLiteral("1.5"), QStringLiteral("+3"),
                       QStringLiteral("1E3"), QStringLiteral("&H1"), QString()};
    fields.append(vb::Mid(textfile::decodeGbk(in.left(6)), 1, 3));
    for (const QString &field : fields) {
        const QString line = commonfile::lineFor(path, field);
        if (field == u"000") FUZZ_CHECK(line.isEmpty());
        const QString text = commonfile::textFor(path, field);
        FUZZ_CHECK(text == vb::Mid(line, 4));
        checkText(text);
        const QString initial = commonfile::initialTextFor(path, field);
        FUZZ_CHECK(!initial.contains(u'|') && line.startsWith(line.left(3) + initial));
    }
    return 0;
}
