/*
 * Decides whether text typed or selected in a step's answer boxes passes the step. Each handler
 * first checks the step code. It then reads the answer line named by the step's field through
 * answerText, which checks the line number against lineindex::lineCount before calling
 * commonfile::textFor. Where the step allows it, the text is split into two alternatives, and the
 * matchesOne rules compare them. The result is a Verdict: next, none or clearAnswer. No state is
 * kept between calls.
 */
#include "workspace/answerrules.h"

#include "base/stepcodes.h"
#include "base/vbtext.h"
#include "platform/keymap.h"
#include "workspace/commonfileindex.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAnswer, "workspace.answer")

namespace answerrules {

namespace {

bool equalIgnoringCase(const QString &a, const QString &b)
{
    // Both sides are lower-cased in full before the comparison.
    return a.toLower() == b.toLower();
}

// One candidate against both alternatives. An empty candidate matches only
// "no answer" (both alternatives empty), so an empty box cannot pass a step
// whose answer merely has an empty half.
template <typename Equal>
bool matchesOne(const QString &candidate, const commonfile::Alternatives &answer, Equal equal)
{
    // Both the candidate and each alternative are trimmed, so " ABC " matches the answer "abc|"
    // when case is ignored.
    const QString c = vb::Trim(candidate);
    const QString a1 = vb::Trim(answer.first), a2 = vb::Trim(answer.second);
    if (c.isEmpty()) return a1.isEmpty() && a2.isEmpty();
    return equal(c, a1) || equal(c, a2);
}

Verdict nextIf(bool match) { return match ? Verdict::next() : Verdict::none(); }

}  // namespace

std::optional<QString> answerText(const QString &commonFile, const QString &field)
{
    // "000" is no answer: an empty text, without opening the file.
    if (field == u"000") return QString();
    // The general lookup falls back to the file's last line; an answer taken
    // from the wrong line would pass a wrong entry, so the line must exist.
    const int n = vb::fieldCInt(field).value_or(0);
    // A field that does not parse becomes 0 and is refused. So is "012" in a ten-line file, which
    // returns nullopt instead of the last line's text.
    if (n < 1 || n > lineindex::lineCount(commonFile)) {
        qCWarning(lcAnswer).noquote() << "answer line" << field << "cannot be read from" << commonFile;
        return std::nullopt;
    }
    return commonfile::textFor(commonFile, field);
}

std::optional<commonfile::Alternatives> answerAlternatives(const QString &commonFile,
                                                           const QString &field)
{
    const auto text = answerText(commonFile, field);
    if (!text) return std::nullopt;
    return commonfile::alternatives(*text);
}

bool matchesIgnoringCase(const QString &typed, const commonfile::Alternatives &answer)
{
    return matchesOne(typed, answer, equalIgnoringCase);
}

bool matchesExactly(const QString &typed, const commonfile::Alternatives &answer)
{
    return matchesOne(typed, answer, [](const QString &a, const QString &b) { return a == b; });
}

QString cleanedCopy(const QString &typed)
{
    QString out;
    // Only code points 33 to 126 are kept, so "a b中" becomes "ab".
    for (QChar c : typed)
        if (c.unicode() >= 33 && c.unicode() <= 126) out.append(c);
    return out;
}

bool enterMatches(const QString &typed, const commonfile::Alternatives &answer)
{
    // A copy cleaned down to nothing (Chinese text) is no entry of its own:
    // it must not pass a step that expects no answer.
    const QString cleaned = cleanedCopy(typed);
    // For example, typed "A 1" against "a1|" cleans to "A1" and matches. Typed "中文" cleans to
    // nothing, so only "中文" itself is compared, and it fails against an empty answer.
    return (!cleaned.isEmpty() && matchesIgnoringCase(cleaned, answer)) || matchesIgnoringCase(typed, answer);
}

Verdict text1Changed(const StepRecord &step, const QString &commonFile, const QString &text1)
{
    const QString code = step.stepCode();
    // Only the two typing codes are judged here. The any-case code compares while ignoring case,
    // and the other compares exactly.
    if (code != stepcode::kTypeAnyCase && code != stepcode::kTypeExactCase) return Verdict::none();
    const auto answer = answerAlternatives(commonFile, step.answerField());
    if (!answer) return Verdict::none();
    return nextIf(code == stepcode::kTypeAnyCase ? matchesIgnoringCase(text1, *answer)
                                  : matchesExactly(text1, *answer));
}

Verdict text2Changed(const StepRecord &step, const QString &commonFile, const QString &text2)
{
    const auto text = answerText(commonFile, step.answerField());
    if (!text) return Verdict::none();
    // The whole text is passed as both alternatives, so a "|" in the password stays part of the
    // answer instead of splitting it.
    return nextIf(matchesExactly(text2, {*text, *text}));
}

Verdict text3Changed(const StepRecord &step, const QString &commonFile, const QString &text3)
{
    const auto answer = answerAlternatives(commonFile, step.answerField());
    // An answer that cannot be read gives None, never Next.
    return nextIf(answer && matchesIgnoringCase(text3, *answer));
}

Verdict enterPressed(const StepRecord &step, const QString &commonFile, int keyCode,
                     const QString &text1, bool fromFormulaBar)
{
    // Any other key gives None, so the box is not cleared while the user is still typing.
    if (keyCode != vb::vbKeyReturn) return Verdict::none();
    const QString code = step.stepCode();
    // From the formula bar only the formula-bar step is judged. From Text1 the enter,
    // enter-or-click and formula-bar steps are judged.
    const bool judged = fromFormulaBar
        ? code == stepcode::kTypeFormulaBar
        : (code == stepcode::kTypeEnterOrClick || code == stepcode::kTypeEnter
           || code == stepcode::kTypeFormulaBar);
    if (!judged) return Verdict::none();
    const auto answer = answerAlternatives(commonFile, step.answerField());
    if (answer && enterMatches(text1, *answer)) return Verdict::next();
    // A mismatch or an answer that cannot be read both clear the answer here, unlike the other
    // handlers, which return None.
    return Verdict::clearAnswer();
}

Verdict confirmedByClick(const StepRecord &step, const QString &commonFile, const QString &text1)
{
    const auto answer = answerAlternatives(commonFile, step.answerField());
    return nextIf(answer && matchesIgnoringCase(text1, *answer));
}

Verdict selectionReleased(const StepRecord &step, const QString &commonFile,
                          const QString &selectedText)
{
    if (step.stepCode() != stepcode::kSelectText) return Verdict::none();
    // The selection is compared with the line named by the hint field, not by the answer field.
    const auto text = answerText(commonFile, step.hintField());
    return nextIf(text && matchesIgnoringCase(selectedText, {*text, *text}));
}

bool mirrorsFormulaBar(const StepRecord &step) { return step.stepCode() == stepcode::kTypeFormulaBar; }

bool focusGoesToText3(const StepRecord &step) { return step.stepCode() == stepcode::kTypeMultiLine; }

}  // namespace answerrules
