// The rules of a paper: the login's entries and key filter, the clock, the
// hand-in prompt, the score and the score report's texts.
#include "session/examrules.h"
#include "base/codes.h"

#include <array>
#include <gtest/gtest.h>

using namespace examrules;

// The first two numbers have known check digits, while a 16-digit entry or one ending in a letter
// yields a null QChar. The sample number is all digits, and its 18th digit differs from the check
// digit computed from its first 17, so it can never pass as a valid number.
TEST(ExamRules, SampleIdNumberIsPlainlyFictitious)
{
    // The check digit rule itself, on numbers whose digit is known.
    EXPECT_EQ(idCheckDigit(QStringLiteral("11010119800101001")), u'0');
    EXPECT_EQ(idCheckDigit(QStringLiteral("11010519491231002")), u'X');
    EXPECT_EQ(idCheckDigit(QStringLiteral("1101011980010100")), QChar());
    EXPECT_EQ(idCheckDigit(QStringLiteral("1101011980010100A")), QChar());
    ASSERT_EQ(kSampleIdNumber.size(), 18);
    for (QChar c : kSampleIdNumber) EXPECT_TRUE(c.isDigit());
    EXPECT_NE(idCheckDigit(kSampleIdNumber.left(17)), kSampleIdNumber[17]);
}

TEST(ExamRules, IdKeyFilter)
{
    // Each case pairs the typed character with the entry's length before the key. Digits are
    // taken, and backspace (8) is taken even at 18. X or x is taken only at length 17, as the last
    // character. Letters, space, dash, full-width forms and Ctrl+V (22) are refused.
    struct Case { char16_t typed; int length; bool accepted; };
    const Case cases[] = {
        {u'0', 0, true},  {u'9', 17, true}, {8, 0, true},     {8, 18, true},
        {u'X', 16, false}, {u'X', 17, true}, {u'x', 17, true}, {u'x', 3, false},
        {u'a', 17, false}, {u' ', 5, false}, {u'-', 5, false}, {u'Ｘ', 17, false}, {u'１', 2, false},
        {22, 5, false},   // Ctrl+V
    };
    for (const Case &c : cases)
        EXPECT_EQ(idKeyAccepted(QChar(c.typed), c.length), c.accepted) << int(c.typed) << ' ' << c.length;
}

TEST(ExamRules, SeatAndIdNumbers)
{
    struct Case { const char16_t *entry; const char16_t *seat; };
    // seatNumber trims the entry and left-pads it to two characters with a zero. It keeps the last
    // two characters of a longer entry, so "123" gives "23", and it leaves non-digits as they are.
    for (const Case &c : {Case{u"", u"00"}, Case{u"7", u"07"}, Case{u"123", u"23"}, Case{u" 5 ", u"05"},
                          Case{u"ab", u"ab"}})
        EXPECT_EQ(seatNumber(QString::fromUtf16(c.entry)), QString::fromUtf16(c.seat));
    EXPECT_EQ(idNumber(QString()), kSampleIdNumber);
    // A short entry, after trimming, replaces the sample's tail: "1234" keeps the sample's first
    // 14 characters. A full 18-character entry passes through unchanged, lowercase x included.
    EXPECT_EQ(idNumber(QStringLiteral("1234")), kSampleIdNumber.left(14) + QStringLiteral("1234"));
    EXPECT_EQ(idNumber(QStringLiteral(" 1234 ")), kSampleIdNumber.left(14) + QStringLiteral("1234"));
    EXPECT_EQ(idNumber(QStringLiteral("44030419990101123x")), QStringLiteral("44030419990101123x"));
}

TEST(ExamRules, ClockTicksCountTheMinutesDown)
{
    // left is the minutes before the tick; label and after are the minutes after it. bar is the
    // used share of 50 minutes against a full width of 100: 25 left gives (50 - 25) * 100 / 50 =
    // 50. At 0 left, after drops to -1, but the label stays at 0 and the bar at 100.
    struct Case { int left; int label; int bar; int after; bool timeUp; };
    // Label and bar show the time after the tick's minute.
    const Case cases[] = {
        {50, 49, 2, 49, false}, {49, 48, 4, 48, false}, {26, 25, 50, 25, false},
        {2, 1, 98, 1, false},   {1, 0, 100, 0, true},   {0, 0, 100, -1, true},
    };
    for (const Case &c : cases) {
        const ClockTick t = clockTick(c.left, 100);
        EXPECT_EQ(t.label, timeLabel(c.label)) << c.left;
        EXPECT_EQ(t.barWidth, c.bar) << c.left;
        EXPECT_EQ(t.leftAfter, c.after) << c.left;
        EXPECT_EQ(t.timeUp, c.timeUp) << c.left;
    }
    EXPECT_EQ(timeLabel(50), QStringLiteral("剩余50分钟"));
}

TEST(ExamRules, HandInPromptWarnsOfOpenQuestions)
{
    const QString open = QStringLiteral("您还有题目未做或仍处于标识状态！\r\n\r\n您是否确定交卷?");
    const QString settledText = QStringLiteral("\r\n您是否确定交卷?");
    // Only states 1 and 5 leave the plain prompt; every other state tested adds the warning.
    // kVisited, which fills the rest, must be one that does not warn.
    struct Case { int16_t state; bool warns; };
    // One question, the first, one inside or the last, takes each state; all
    // others are shown and settled.
    const Case cases[] = {{1, false}, {5, false}, {0, true}, {2, true}, {3, true}, {4, true}, {6, true}, {7, true}};
    for (const int n : {1, 17, 40})
        for (const Case &c : cases) {
            // The array has 41 entries because questions run from 1 to 40 and index 0 is unused.
            std::array<int16_t, 41> states;
            states.fill(tmstate::kVisited);
            states[size_t(n)] = c.state;
            EXPECT_EQ(handInPrompt(states.data()), c.warns ? open : settledText) << n << ": " << c.state;
        }
}

TEST(ExamRules, ScoreIsTwoAndAHalfAQuestionDone)
{
    struct Case { int done; double score; const char16_t *text; };
    for (const Case &c : {Case{0, 0, u"0"}, Case{1, 2.5, u"2.5"}, Case{39, 97.5, u"97.5"}, Case{40, 100, u"100"}}) {
        // Marks starts all false; the loop sets the last `done` questions, counting down from 40.
        Marks correct{};
        correct[0] = true;   // no question 0: it never counts
        for (int n = 40; n > 40 - c.done; --n) correct[size_t(n)] = true;
        EXPECT_DOUBLE_EQ(score(correct), c.score);
        // scoreLine adds one to the set index, so 3 gives set 4. A whole score prints without a
        // decimal, as "0" and "100". A random paper uses its own prefix and ignores the index.
        EXPECT_EQ(scoreLine(setkind::kFixedPaper, 3, c.score), QStringLiteral("第4套得分：%1分").arg(QString::fromUtf16(c.text)));
    }
    EXPECT_EQ(scoreLine(setkind::kRandomPaper, 11, 97.5), QStringLiteral("随机题得分：97.5分"));
}

TEST(ExamRules, RequirementTexts)
{
    // requirementText drops the first six characters. A picture marker after them is dropped
    // together with its name, and a line too short to hold more gives an empty text.
    EXPECT_EQ(requirementText(QStringLiteral("010105把A1设为粗体|再保存")), QStringLiteral("把A1设为粗体|再保存"));
    EXPECT_EQ(requirementText(QStringLiteral("010105pictureab12cd按图操作")), QStringLiteral("按图操作"));
    EXPECT_EQ(requirementText(QStringLiteral("0101")), QString());
    EXPECT_EQ(requirementCaption(12, QStringLiteral("文本")), QStringLiteral("第12题： 文本"));
}
