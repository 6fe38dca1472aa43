/*
 * Checks codedline::decode on lines made by bankgen::encodeCodedLine and on hand-built lines. Each
 * character is carried by a six-character numeric group, in one of two offset forms. A group that
 * gives no valid character is skipped, and it is counted in the int the caller passes. Encoder
 * cases check that characters the format cannot hold clear the ok flag rather than stopping the
 * line.
 */
#include "codedline_encoder.h"
#include "reportcapture.h"
#include "shell/codedline.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using codedline::decode;

namespace {
// Builds a six-character group in the low-offset form from a code: 'A' is written as the number
// code + kOffsetLow.
QString group(int code) { return QString::number(code + codedline::kOffsetLow); }
// The same code in the high-offset form, which decode also accepts.
QString highGroup(int code) { return QString::number(code + codedline::kOffsetHigh); }
}

TEST(CodedLine, EveryCodePage936CharacterRoundTrips)
{
    // All two-byte codes the code page defines, and the printable single bytes.
    QString all;
    // Printable ASCII first, 0x20 up to 0x7E, which the single-byte range of the code page allows.
    for (int c = 0x20; c < 0x7F; ++c) all += QChar(c);
    // Every GBK lead byte 0x81–0xFE is paired with every trail byte 0x40–0xFE.
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F is never a GBK trail byte, so that column is skipped.
            if (trail == 0x7F) continue;
            const char b[2] = {char(lead), char(trail)};
            QStringDecoder d("GBK");
            const QString s = d.decode(QByteArray(b, 2));
            // Only byte pairs that decode cleanly to exactly one BMP character are kept;
            // surrogates could not travel as one 16-bit code.
            if (!d.hasError() && s.size() == 1 && s[0] != QChar::ReplacementCharacter && !s[0].isSurrogate()) all += s;
        }
    // Guards against a missing or broken GBK codec, which would leave the string nearly empty and
    // the round trip meaningless.
    ASSERT_GT(all.size(), 20000);
    bool ok = false;
    const QString coded = bankgen::encodeCodedLine(all, &ok);
    ASSERT_TRUE(ok);
    // Exactly six output characters for each input character, with no separators.
    EXPECT_EQ(coded.size(), all.size() * 6);
    int bad = -1;
    EXPECT_EQ(decode(coded, &bad), all);
    // A clean round trip reports zero invalid groups, not just the right text.
    EXPECT_EQ(bad, 0);
}

TEST(CodedLine, GroupRules)
{
    struct Case {
        const char *name;
        QString line;
        QString expected;
        int invalid;
    };
    const QString zhong = QStringLiteral("中");   // code D6D0
    // Each case gives the expected text and invalid count. A zero or number-less group counts as
    // empty, not as invalid, while codes out of range, malformed GBK pairs and overflowing
    // exponents (E or D) count as one each. A short last group follows the same rules.
    const Case cases[] = {
        {"plain", group('A') + group(0xD6D0), QStringLiteral("A") + zhong, 0},
        {"high offset above threshold", highGroup(0xD6D0) + highGroup('a'), zhong + QStringLiteral("a"), 0},
        {"at the threshold the low offset applies", QString::number(codedline::kThreshold), QString(), 1},
        {"just above the threshold: negative code", QString::number(codedline::kThreshold + 1), QString(), 1},
        {"zero group yields nothing", QStringLiteral("000000") + group('B'), QStringLiteral("B"), 0},
        {"group without a number", QStringLiteral("abcdef") + group('C'), QStringLiteral("C"), 0},
        {"only empty groups", QStringLiteral("000000000000"), QString(), 0},
        {"shorter last group, same rule", group('D') + QStringLiteral("65"), QStringLiteral("D"), 1},
        {"shorter last group without number", group('D') + QStringLiteral("  "), QStringLiteral("D"), 0},
        {"code below zero", QStringLiteral("000065"), QString(), 1},
        {"code zero", QStringLiteral("100000"), QString(), 1},
        {"code above 65535", QStringLiteral("999999"), QString(), 1},
        {"past the 32-bit range", QStringLiteral("9E9   ") + group('A'), QStringLiteral("A"), 1},
        {"past the 32-bit range, D exponent", QStringLiteral("-1D10 ") + group('A'), QStringLiteral("A"), 1},
        {"past any number", QStringLiteral("9E999 ") + group('A'), QStringLiteral("A"), 1},
        {"past any number, shorter last group", group('A') + QStringLiteral("9D999"), QStringLiteral("A"), 1},
        {"invalid trail byte", group(0x8120), QString(), 1},
        {"lead byte that is no lead", group(0x4142), QString(), 1},
        {"invalid group inside a line", group('X') + QStringLiteral("000065") + group('Y'), QStringLiteral("XY"), 1},
        {"empty line", QString(), QString(), 0},
    };
    for (const Case &c : cases) {
        int bad = -1;
        EXPECT_EQ(decode(c.line, &bad), c.expected) << c.name;
        EXPECT_EQ(bad, c.invalid) << c.name;
    }
}

TEST(CodedLine, BadGroupsAreCountedNotReportedOneByOne)
{
    ReportCapture cap;
    int bad = -1;
    // 6000 nines split into 1000 groups of 999999, each above 65535; the trailing 'A' group still
    // decodes.
    EXPECT_EQ(decode(QString(6000, QLatin1Char('9')) + group('A'), &bad), QStringLiteral("A"));
    // One count for each bad group, so a flood of bad groups costs a single number instead of 1000
    // reports.
    EXPECT_EQ(bad, 1000);
    EXPECT_TRUE(cap.reports.isEmpty());
}

TEST(CodedLine, EncoderRejectsWhatTheFormatCannotHold)
{
    bool ok = true;
    // The emoji is outside the BMP and is dropped, ok turns false, and encoding goes on. The 'B'
    // after it comes out in the high-offset form.
    EXPECT_EQ(bankgen::encodeCodedLine(QStringLiteral("A\U0001F600B"), &ok), group('A') + highGroup('B'));
    EXPECT_FALSE(ok);
    ok = true;
    // A NUL character cannot be held, so it gives no group.
    EXPECT_EQ(bankgen::encodeCodedLine(QString(QChar(0)), &ok), QString());
    EXPECT_FALSE(ok);
}
