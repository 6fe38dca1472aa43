// Question lines and code lists: every line of the input (GBK) read as a
// question line and as a list of question codes.
#include "fuzzsupport.h"

#include "base/textfile.h"
#include "base/vbtext.h"
#include "session/questionline.h"

namespace {

// Reads one line twice: as a question line, whose fields must agree with the standalone step
// counter, and as a list of four-character codes, whose count, list and indexed reads must agree.
void exerciseLine(const QString &line)
{
    const QuestionLine q = QuestionLine::parse(line);
    FUZZ_CHECK(q.stepCount >= 0 && q.stepCount <= 99);
    FUZZ_CHECK(q.stepCount == QuestionLine::stepCountOf(line));
    FUZZ_CHECK(q.picture.isEmpty() || (q.hasPicture && vb::isPictureCode(q.picture)));
    FUZZ_CHECK(q.textLines().join(u'|') == q.text);

    const int n = question::codeCount(line);
    // Codes are whole four-character groups, so a trailing partial group is not a code: a
    // 10-character line holds 10 / 4 = 2 codes.
    FUZZ_CHECK(n == line.size() / 4);
    const QStringList codes = question::codes(line);
    FUZZ_CHECK(codes.size() == n);
    // Code indices start at 1, so 0 and n + 1 lie just outside the list and read as empty.
    FUZZ_CHECK(question::codeAt(line, 0).isEmpty() && question::codeAt(line, n + 1).isEmpty());
    // The cap of 600 codes bounds the time one long line can take.
    for (int k = 1; k <= n && k <= 600; ++k) {
        const QString code = question::codeAt(line, k);
        FUZZ_CHECK(code.size() == 4 && code == codes.at(k - 1));
        const int number = question::codeNumber(code);
        FUZZ_CHECK(number >= -999 && number <= 9999);
        // Only non-negative numbers must survive codeText and codeNumber unchanged.
        if (number >= 0) FUZZ_CHECK(question::codeNumber(question::codeText(number)) == number);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    for (const QString &line : textfile::splitLines(textfile::decodeGbk(in))) exerciseLine(line);
    // Latin-1 turns each byte into one character, so the raw bytes, line ends included, go through
    // as a single line.
    exerciseLine(QString::fromLatin1(in));
    return 0;
}
