#include "workspace/answerrules.h"

#include "base/vbtext.h"
#include "workspace/commonfileindex.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAnswer, "workspace.answer")

namespace answerrules {

namespace {

bool equalIgnoringCase(const QString &a, const QString &b)
{
    return a.toLower() == b.toLower();
}

// One candidate against both alternatives; an empty candidate never
// matches, so an empty box cannot pass a step whose answer has an empty half.
template <typename Equal>
bool matchesOne(const QString &candidate, const commonfile::Alternatives &answer, Equal equal)
{
    const QString c = vb::Trim(candidate);
    if (c.isEmpty()) return false;
    return equal(c, vb::Trim(answer.first)) || equal(c, vb::Trim(answer.second));
}

Verdict nextIf(bool match) { return match ? Verdict::next() : Verdict::none(); }

}  // namespace

std::optional<QString> answerText(const QString &commonFile, const QString &field)
{
    // The general lookup falls back to the file's last line; an answer taken
    // from the wrong line would pass a wrong entry, so the line must exist.
    const int n = vb::fieldCInt(field).value_or(0);
    if (field == u"000" || n < 1 || n > lineindex::lineCount(commonFile)) {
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
    for (QChar c : typed)
        if (c.unicode() >= 33 && c.unicode() <= 126) out.append(c);
    return out;
}

bool enterMatches(const QString &typed, const commonfile::Alternatives &answer)
{
    return matchesIgnoringCase(cleanedCopy(typed), answer) || matchesIgnoringCase(typed, answer);
}

Verdict text1Changed(const StepRecord &step, const QString &commonFile, const QString &text1)
{
    const QString code = step.stepCode();
    if (code != u"0020" && code != u"0025") return Verdict::none();
    const auto answer = answerAlternatives(commonFile, step.answerField());
    if (!answer) return Verdict::none();
    return nextIf(code == u"0020" ? matchesIgnoringCase(text1, *answer)
                                  : matchesExactly(text1, *answer));
}

Verdict text2Changed(const StepRecord &step, const QString &commonFile, const QString &text2)
{
    const auto text = answerText(commonFile, step.answerField());
    if (!text) return Verdict::none();
    return nextIf(matchesExactly(text2, {*text, *text}));
}

Verdict text3Changed(const StepRecord &step, const QString &commonFile, const QString &text3)
{
    const auto answer = answerAlternatives(commonFile, step.answerField());
    return nextIf(answer && matchesIgnoringCase(text3, *answer));
}

Verdict enterPressed(const StepRecord &step, const QString &commonFile, int keyCode,
                     const QString &text1, bool fromFormulaBar)
{
    if (keyCode != 13) return Verdict::none();
    const QString code = step.stepCode();
    const bool judged = fromFormulaBar
        ? code == u"0028"
        : (code == u"0022" || code == u"0024" || code == u"0028");
    if (!judged) return Verdict::none();
    const auto answer = answerAlternatives(commonFile, step.answerField());
    if (answer && enterMatches(text1, *answer)) return Verdict::next();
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
    if (step.stepCode() != u"0023") return Verdict::none();
    const auto text = answerText(commonFile, step.hintField());
    return nextIf(text && matchesIgnoringCase(selectedText, {*text, *text}));
}

bool mirrorsFormulaBar(const StepRecord &step) { return step.stepCode() == u"0028"; }

bool focusGoesToText3(const StepRecord &step) { return step.stepCode() == u"0027"; }

}  // namespace answerrules
