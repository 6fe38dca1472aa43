/*
 * Derives the question panel's texts and faces from ModData's session state: the function-button
 * table and its role lookups, the mark tests on state values, the titles per set kind, the
 * unfinished list and the grid's paging. Question numbers outside 1..kMaxTm are caught before any
 * table is indexed and read as state 0 or code 0.
 */
#include "session/panelrules.h"

#include "session/paperline.h"
#include "session/questionline.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <algorithm>

namespace panelrules {

namespace {

using B = FunctionButton;
using S = ButtonSet;
// The pairs share their places: 8, 9, 10 those of 5, 6, 7 and 11 that of 3.
constexpr std::array<FunctionButtonRow, kFunctionButtons> kFunctionTable{{
    {B::Previous, S::Always, 90, false, true},
    {B::Next, S::Always, 1020, false, true},
    {B::Redo, S::Always, 1950, false, false},
    {B::Mark, S::Always, 3030, false, false},
    {B::Grid, S::Always, 4110, false, true},
    {B::EndPractice, S::Practice, 90, true, false},
    {B::Teaching, S::Practice, 2010, true, false},
    {B::Demonstration, S::Practice, 3930, true, false},
    {B::HandIn, S::Examination, 90, true, false},
    {B::CandidateInfo, S::Examination, 2010, true, false},
    {B::ExamNotice, S::Examination, 3930, true, false},
    {B::Unmark, S::Always, 3030, false, false},
}};

// Row i must hold the enumerator whose value is i, so moving a row or an enumerator on its own
// fails the build through the static_assert below.
constexpr bool rolesInOrder()
{
    for (std::size_t i = 0; i < kFunctionTable.size(); ++i)
        if (std::size_t(kFunctionTable[i].role) != i) return false;
    return true;
}
// A role's index is its place in the table.
static_assert(rolesInOrder());

}  // namespace

const std::array<FunctionButtonRow, kFunctionButtons> &functionButtons()
{
    return kFunctionTable;
}

int indexOf(FunctionButton role)
{
    // A cast is enough because the table keeps the role order: Unmark is 11.
    return int(role);
}

std::optional<FunctionButton> roleOf(int index)
{
    if (index < 0 || index >= kFunctionButtons) return std::nullopt;
    return kFunctionTable[std::size_t(index)].role;
}

QString functionFace(FunctionButton role)
{
    // The index is zero-padded to two digits, so Redo, index 2, ends in "02".
    return picture::kFunctionButtonPrefix + QStringLiteral("%1").arg(indexOf(role), 2, 10, QLatin1Char('0'));
}

namespace {
int16_t stateOf(int q)
{
    return q >= 1 && q <= ModData::kMaxTm ? ModData::TmState[size_t(q)] : int16_t(0);
}
}  // namespace

namespace {
// A value made of the state bits alone; any other is neither marked nor unmarked.
constexpr int kStateBits = tmstate::kVisited | tmstate::kMarked | tmstate::kDone;
// A bit outside visited, marked and done makes both isMarked and isUnmarked false for that value.
bool isStateValue(int state) { return (state & ~kStateBits) == 0; }
}  // namespace

bool isMarked(int state) { return isStateValue(state) && (state & tmstate::kMarked); }
bool isUnmarked(int state) { return isStateValue(state) && !(state & tmstate::kMarked); }
bool isDone(int state) { return state >= tmstate::kDone; }

QString doneMark(int q)
{
    // A number outside 1..kMaxTm never reads TmDone and gives the completed mark.
    const bool notDone = q >= 1 && q <= ModData::kMaxTm && ModData::TmDone[size_t(q)] == u"F";
    return notDone ? QStringLiteral("(未完成)") : QStringLiteral("(已完成)");
}

QString title(int q, bool *keep)
{
    using namespace ModData;
    *keep = false;
    const QString l2 = SubjectName.left(2);
    const QString n = QString::number(q);
    const QString t = QString::number(TmCount);
    const int code = q >= 1 && q <= kMaxTm ? TmCode[size_t(q)] : 0;
    // Display code: the unit counted from 1.
    const QString c = question::codeText(code + 100);
    const QString d = doneMark(q);
    // Shared by the counted kinds: question 3 of 12 tagged 藏 gives the subject's first two
    // characters, " 藏3/12(", the code, ")" and the done mark.
    const auto counted = [&](const QString &tag) {
        return l2 + u' ' + tag + n + u'/' + t + u'(' + c + u')' + d;
    };
    switch (SetKind) {
    case setkind::kFixedPaper:
        return l2 + u' ' + QString::number(SetIndex + 1) + QStringLiteral("套第") + n + QStringLiteral("题(") + c + u')';
    case setkind::kPaperWrong:
        return l2 + QStringLiteral(" 错") + QString::number(CurPaper + 1) + u'-' + n + u'/' + t + u'(' + c + u')' + d;
    case setkind::kUnitLearned: return counted(QStringLiteral("已"));
    case setkind::kUnitNotLearned: return counted(QStringLiteral("未"));
    case setkind::kRandomPaper:
        // Random papers show the saved paper's number from CurPaper, so row 20 shows 1; they get
        // no total and no done mark.
        return l2 + QStringLiteral(" 随") + QString::number(paperline::randomNumber(CurPaper)) + u'-' + n + u'(' + c + u')';
    case setkind::kFavourites:
    case setkind::kFavouritesNotReviewed:
    case setkind::kFavouritesReviewed: return counted(QStringLiteral("藏"));
    case setkind::kWrongBook:
    case setkind::kWrongBookNotReviewed:
    case setkind::kWrongBookReviewed: return counted(QStringLiteral("复"));
    case setkind::kWholeUnit:
        return l2 + u' ' + QString::number(SetIndex + 1) + QStringLiteral("单元") + n + u'/' + t + u'题' + d;
    default:
        *keep = true;
        return {};
    }
}

QString unfinishedList()
{
    QString out = QStringLiteral("未完成的题目");
    const int n = std::clamp(int(ModData::TmCount), 0, ModData::kMaxTm);
    for (int i = 1; i <= n; ++i)
        if (!isDone(stateOf(i))) out += u' ' + QString::number(i);
    return out;
}

// Pages count from 0: 40 questions give page 0, 41 give page 1, and 80 give page 1.
int gridLastPage(int count)
{
    if (count <= 0) return 0;
    return count / kGridButtons - (count % kGridButtons == 0 ? 1 : 0);
}

int gridNumbersOn(int page, int count)
{
    // A count that reaches past this page fills it; otherwise the remainder shows, so count 45
    // gives 5 on page 1 and 0 on page 2.
    if (count < (page + 1) * kGridButtons) return std::max(0, count - page * kGridButtons);
    return kGridButtons;
}

QString gridFace(int state)
{
    if (isMarked(state)) return picture::kGridMarked;
    return (state & tmstate::kVisited) ? picture::kGridVisited : picture::kGridNotVisited;
}

bool readTmLine(int q, QString *line)
{
    if (ModData::TmFile.isEmpty()) return false;
    const auto lines = textfile::readLines(ModData::TmFile);
    if (!lines || lines->isEmpty()) return false;
    *line = lines->at(std::clamp(q, 1, int(lines->size())) - 1);
    return true;
}

}  // namespace panelrules
