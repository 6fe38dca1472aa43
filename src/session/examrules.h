#pragma once
// The rules of a paper taken under examination conditions, apart from the
// windows that show them: the mock login's entries, the clock, the hand-in
// prompt, the score and the score report's texts.

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace examrules {

// ---- mock login ----------------------------------------------------------------

// The login pages' controls stand about x 6300 design twips, left of the
// design screen's middle (7680): every left of theirs is moved this far
// right, so the form stands in the middle of the page, which is drawn so.
inline constexpr int kLoginFormShift = 15360 / 2 - 6300;

// The candidate ID number the login box shows and completes a short entry
// with. Plainly fictitious: its 18th character is not the check digit of
// its first 17.
inline const QString kSampleIdNumber = QStringLiteral("110101198001010015");
// The check digit (ISO 7064 MOD 11-2) of a resident ID number's first 17
// digits; a null QChar when they are not 17 digits.
QChar idCheckDigit(const QString &first17);

// The ID box's key filter: digits and Backspace (code 8) always pass; "X" or
// "x" only when the box already holds at least 17 characters.
bool idKeyAccepted(QChar typed, int textLength);
// The seat number: the last two characters of "00" + the trimmed entry.
QString seatNumber(const QString &entry);
// The ID number: the trimmed entry, completed on the left to 18 characters
// with the sample number's leading digits (an empty entry gives the sample).
QString idNumber(const QString &entry);
// "yyyy-mm-dd hh:mm:ss", the exam's start time.
constexpr const char16_t *kTimeFormat = u"yyyy-MM-dd HH:mm:ss";
constexpr const char16_t *kDateFormat = u"yyyy年MM月dd日";

// ---- clock -----------------------------------------------------------------------

// "剩余" + minutes + "分钟".
QString timeLabel(int minutes);

// One tick of the examination clock.
struct ClockTick {
    QString label;       // the minutes left after this tick
    int barWidth = 0;    // the share of the 50 minutes used by then, of barBoxWidth
    int16_t leftAfter = 0;
    bool timeUp = false; // no minute left: the automatic hand-in
};
ClockTick clockTick(int leftMinutes, int barBoxWidth);

// The time-up notice.
inline const QString kTimeUpText = QStringLiteral("时间已到，自动交卷！");

// ---- hand-in ----------------------------------------------------------------------

constexpr int kPaperQuestions = 40;
// A question counts as settled when it was shown and is not marked (1 or 5).
bool settled(int state);
// The first confirmation's question, from the states of questions 1 to 40.
QString handInPrompt(const int16_t *states);   // states[1..40]
inline const QString kFinalHandInText =
    QStringLiteral("按“交卷”后您将退出本场考试，并且不能重新登录!\r\n\r\n是否确定交卷?");

// ---- score report -------------------------------------------------------------------

constexpr double kPointsPerQuestion = 2.5;
// Which of the paper's questions 1..40 were done correctly (index 0 unused).
using Marks = std::array<bool, kPaperQuestions + 1>;
// 2.5 for each question done correctly.
double score(const Marks &correct);
// "第" + (setIndex + 1) + "套得分：" + score + "分"; for a random paper "随机题得分：" + score + "分".
QString scoreLine(int setKind, int setIndex, double score);
// The requirement text of a question line: from character 7, or from
// character 20 behind "picture" and the picture name; "|" kept.
QString requirementText(const QString &questionLine);
// The caption of a clicked number: "第" + n + "题： " + text.
QString requirementCaption(int n, const QString &text);

// The notice of a review of the wrong questions when there were none.
inline const QString kNoWrongQuestions = QStringLiteral("本次考试没有做错的题目，无需进行错题复习。");

}  // namespace examrules
