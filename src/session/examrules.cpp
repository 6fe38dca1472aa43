/*
 * Implements the rules declared in examrules.h as free functions that keep no state of their own,
 * so each result comes only from the arguments and the shared constants. The login entries get
 * their check digit, key filter and completion. The clock tick turns the minutes left into a
 * label, a bar width and the time-up flag. The hand-in prompt reads the question states, and the
 * score and report texts read the correct marks and the set.
 */
#include "session/examrules.h"

#include "session/panelrules.h"
#include "session/progress.h"
#include "base/codes.h"
#include "base/vbtext.h"

#include <algorithm>

namespace examrules {

QChar idCheckDigit(const QString &first17)
{
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char16_t kDigits[] = u"10X98765432";
    // A length other than 17, or any character that is not a digit, gives the null QChar, so a
    // caller can tell a refused input from a real digit.
    if (first17.size() != 17) return {};
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        const QChar c = first17[i];
        if (c < u'0' || c > u'9') return {};
        sum += (c.unicode() - u'0') * kWeights[i];
    }
    // The weighted sum's remainder by 11, from 0 to 10, picks one of kDigits' 11 characters, so
    // the result may also be a letter.
    return QChar(kDigits[sum % 11]);
}

bool idKeyAccepted(QChar typed, int textLength)
{
    if ((typed >= u'0' && typed <= u'9') || typed == QChar(8)) return true;
    // textLength is the box's text before this key, so X is let in only as the 18th character or
    // later.
    return (typed == u'X' || typed == u'x') && textLength >= 17;
}

QString seatNumber(const QString &entry)
{
    // Example: " 7 " gives "007", whose right two are "07"; "123" gives "00123", whose right two
    // are "23".
    return (QStringLiteral("00") + vb::Trim(entry)).right(2);
}

QString idNumber(const QString &entry)
{
    // A short entry is completed on the left with the sample's leading digits.
    const QString e = vb::Trim(entry);
    // Example: the five-character entry "12345" takes the sample's first 13 characters in front.
    // An entry longer than 18 keeps only its last 18.
    return e.size() >= 18 ? e.right(18) : kSampleIdNumber.left(18 - e.size()) + e;
}

QString timeLabel(int minutes)
{
    return QStringLiteral("剩余%1分钟").arg(minutes);
}

ClockTick clockTick(int leftMinutes, int barBoxWidth)
{
    ClockTick t;
    // The label and the bar tell the time after this minute, so the last
    // tick reads no minute left and a full bar.
    t.leftAfter = int16_t(leftMinutes - 1);
    // The minutes shown stay in 0..kMinutes even when leftAfter runs outside it. With leftMinutes
    // 1, leftAfter is 0: the label reads 0, the bar is full and timeUp is set.
    const int shown = std::clamp(int(t.leftAfter), 0, int(examtime::kMinutes));
    t.label = timeLabel(shown);
    // Multiplying before the integer division keeps whole pixels, and the bar reaches barBoxWidth
    // exactly when no minute is shown.
    t.barWidth = (examtime::kMinutes - shown) * barBoxWidth / examtime::kMinutes;
    t.timeUp = t.leftAfter <= 0;
    return t;
}

bool settled(int state)
{
    // Only kVisited, alone or with kDone, counts; an unvisited state, or one with a mark added,
    // stays open.
    return state == tmstate::kVisited || state == tmstate::kVisited + tmstate::kDone;
}

QString handInPrompt(const int16_t *states)
{
    bool open = false;
    // Reads states[1] through states[40], so the caller's array must reach index 40.
    for (int n = 1; n <= kPaperQuestions; ++n) open = open || !settled(states[n]);
    return open ? QStringLiteral("您还有题目未做或仍处于标识状态！\r\n\r\n您是否确定交卷?")
                : QStringLiteral("\r\n您是否确定交卷?");
}

double score(const Marks &correct)
{
    double s = 0;
    for (int n = 1; n <= kPaperQuestions; ++n)
        if (correct[size_t(n)]) s += kPointsPerQuestion;
    return s;
}

QString scoreLine(int setKind, int setIndex, double score)
{
    const QString points = progress::scoreText(score) + QStringLiteral("分");
    // A random paper ignores setIndex.
    if (setKind == setkind::kRandomPaper) return QStringLiteral("随机题得分：") + points;
    // setIndex counts from 0, so setIndex 0 shows as set 1.
    return QStringLiteral("第%1套得分：").arg(setIndex + 1) + points;
}

QString requirementText(const QString &questionLine)
{
    const QString text = vb::Mid(questionLine, 7);
    // When the text from character 7 starts with "picture", the text restarts at character 20,
    // past the picture name.
    return text.startsWith(u"picture") ? vb::Mid(questionLine, 20) : text;
}

QString requirementCaption(int n, const QString &text)
{
    return QStringLiteral("第%1题： ").arg(n) + text;
}

}  // namespace examrules
