/*
 * Builds the wording of the typed-text hints and answers small questions the step layout asks
 * without a window: whether a step lies inside its question, whether text is a cursor number, and
 * how many steps a question has. questionStepCount reads the question file through lineindex first
 * and falls back on the step-start table of ModData, so both must be loaded for the current set.
 */
#include "workspace/layoutrules.h"

#include "base/stepcodes.h"
#include "base/moddata.h"
#include "base/vbtext.h"
#include "workspace/commonfileindex.h"

namespace layoutrules {

TypedHint typedHint(const QString &stepCode, const QString &caption, bool prefixExact)
{
    TypedHint h;
    h.caption = caption;
    h.caption.replace(QLatin1Char('|'), QStringLiteral("或  "));
    // c aliases h.caption; each branch builds its new text from it before the assignment replaces
    // it.
    const QString &c = h.caption;
    h.cutSelection = true;
    // kTypeExactCase without prefixExact reaches the final else: the caption keeps only the "|"
    // replacement and cutSelection ends false.
    if (stepCode == stepcode::kTypeAnyCase || stepCode == stepcode::kTypePassword
        || (stepCode == stepcode::kTypeExactCase && prefixExact) || stepCode == stepcode::kTypeMultiLine) {
        h.caption = QStringLiteral("输入 ") + c;
    } else if (stepCode == stepcode::kTypeEnterOrClick) {
        h.caption = QStringLiteral("输入 ") + c + QStringLiteral(" 并按回车键或点红色方框处");
        h.frameFollowsHint = true;
    } else if (stepCode == stepcode::kSelectText) {
        h.caption = QStringLiteral("请选中 ") + c;
    } else if (stepCode == stepcode::kTypeEnter) {
        h.caption = QStringLiteral("输入 ") + c + QStringLiteral(" 并按回车键");
    } else if (stepCode == stepcode::kTypeClick) {
        h.caption = QStringLiteral("输入 ") + c + QStringLiteral(" 并点击红色方框处");
        h.frameFollowsHint = true;
    } else if (stepCode == stepcode::kTypeFormulaBar) {
        h.caption = QStringLiteral("在单元格或编辑栏中输入 ") + c +
                    QStringLiteral(" 并按回车键或点编辑区或点“√”");
        h.frameFollowsHint = true;
    } else {
        h.cutSelection = false;
    }
    return h;
}

QString withLineBreaks(const QString &caption)
{
    QString s = caption;
    s.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    return s;
}

bool insideQuestion(int step, int stepCount)
{
    // A stepCount of 0 or less lifts the upper bound: step 5 counts with stepCount 0 but not with
    // 3, and step 0 never counts.
    return step >= 1 && (stepCount <= 0 || step <= stepCount);
}

bool isCursorNumber(const QString &text)
{
    // Only ASCII digits and letters pass, and exactly two of them: "0A" passes, "0" and "0-" fail.
    if (text.size() != 2) return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

int stepCountOfQuestionLine(const QString &line)
{
    return int(vb::fieldVal(vb::Mid(line, 5, 2)));
}

int questionStepCount(int tm)
{
    if (tm < 1 || tm > ModData::kMaxTm) return 0;
    // A positive count on the question line wins; otherwise the gap between consecutive step
    // starts is used, e.g. starts 20 and 27 give 7.
    if (lineindex::lineCount(ModData::TmFile) >= tm) {
        const int n = stepCountOfQuestionLine(lineindex::lineUpTo(ModData::TmFile, tm).value_or(QString()));
        if (n > 0) return n;
    }
    if (tm < ModData::TmCount && tm < ModData::kMaxTm) {
        const int d = ModData::TmStepStart[std::size_t(tm + 1)] - ModData::TmStepStart[std::size_t(tm)];
        if (d > 0) return d;
    }
    return 0;
}

}  // namespace layoutrules
