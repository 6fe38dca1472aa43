/*
 * Builds the sample bank's question table once and derives everything the bank's files need from
 * it. It maps screen pieces (cells, headers, sheet tabs, application menu items) to rectangles.
 * After the maker functions build the units, it gives each step the caption of the control its
 * answer names. It also lays out the fixed papers, turns steps into step codes and follows a
 * question's jumps forwards and backwards. It names the screenshot and picture files. Both tables
 * are function-local statics, and building the papers calls units(), so the units always exist
 * first.
 */
#include "questions.h"

#include "makers.h"
#include "menulook.h"
#include "ribbonlook.h"

#include "base/stepcodes.h"
#include "ribbon/dropdownlayout.h"

#include <algorithm>
#include <numeric>

namespace bankgen::sample {

// ---- screen geometry -----------------------------------------------------------

namespace screen {

using makers::px;

Rect cell(int column, int row)
{
    // Pixel values go to px; for example, cell(1, 3) (B3) starts at x 36 + 72 = 108 and y 202 + 18
    // * 2 = 238, and is 72 by 18 pixels.
    return px(kRowHeaderWidth + kColumnWidth * column, kFirstRowTop + kRowHeight * (row - 1), kColumnWidth,
              kRowHeight);
}
Rect cells(int column1, int row1, int column2, int row2)
{
    // The result spans from the first cell's top-left to the second's bottom-right, so the second
    // cell must lie right of and below the first, or width and height come out negative.
    const Rect a = cell(column1, row1), b = cell(column2, row2);
    return {a.left, a.top, b.left + b.width - a.left, b.top + b.height - a.top};
}
Rect rowHeader(int row) { return px(0, kFirstRowTop + kRowHeight * (row - 1), kRowHeaderWidth, kRowHeight); }
Rect columnHeader(int column)
{
    return px(kRowHeaderWidth + kColumnWidth * column, kHeaderTop, kColumnWidth, kRowHeight);
}
// For column 0 the right edge lies at pixel 108, so the band runs from 104 to 112.
Rect columnBorder(int column)
{
    // Four pixels left of the edge to three right of it: a hand 3 pixels off
    // the middle still takes it.
    return px(kRowHeaderWidth + kColumnWidth * (column + 1) - 4, kHeaderTop, 8, kRowHeight);
}
// The first tab starts at 60 + 76 + 4 = 140 pixels, so tab 2 starts at 260.
Rect sheetTab(int index) { return px(kFirstTabLeft + kTabWidth * index, kTabsTop, kTabWidth, kTabsHeight); }
// With three tabs the insert tab sits at 140 + 180 = 320, just after the last one.
Rect newSheetTab(int tabs) { return px(kFirstTabLeft + kTabWidth * tabs, kTabsTop, 24, kTabsHeight); }
Rect enterButton() { return px(202, 164, 16, 16); }
Rect formulaEdit() { return {3600, 2460, 11415, 240}; }
Rect officeButton() { return {30, 30, 600, 615}; }   // the ribbon's hotspot 86

}  // namespace screen

// The application menu opens with its corner at (0, 390) twips.
Rect appMenuPlace()
{
    const dropdown::LevelLayout l = dropdown::firstLevel(86, 86, dropdown::kWorkspaceProfile, dropdown::Scale{}, {});
    double right = 0, bottom = 0;
    // Items are numbered from 1 through count(); only touched items widen the menu, and 30 twips
    // of margin go round the farthest right and bottom edges.
    for (int i = 1; i <= l.count(); ++i)
        if (l.touched(i)) {
            right = std::max(right, l.item(i).right());
            bottom = std::max(bottom, l.item(i).bottom());
        }
    return {0, 390, int(right) + 30, int(bottom) + 30};
}

Rect appMenuItem(int item)
{
    const dropdown::LevelLayout l = dropdown::firstLevel(86, 86, dropdown::kWorkspaceProfile, dropdown::Scale{}, {});
    const dropdown::Rect r = l.item(item);
    // The layout's item places are relative to the menu, so only the top is moved down by the
    // menu's 390; left stays because the menu opens at x 0.
    return {int(r.left), 390 + int(r.top), int(r.width), int(r.height)};
}

namespace {

using namespace makers;

// The name each step's answer gives its control, read from what the screen
// draws at the step's hotspot; the tests hold the question's words to it.
QString sheetName(QString tab)
{
    // Drops the active marker and any colour suffix, so "*Sheet1#red" gives "Sheet1".
    if (tab.startsWith(u'*')) tab.remove(0, 1);
    return tab.section(u'#', 0, 0);
}

bool sameRect(const Rect &a, const Rect &b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Looks in a fixed order and returns the first exact rectangle match: drawn marks, dialog and
// tab-page widgets first, so they win over the grid beneath. Then come app-menu items 1-11, fixed
// buttons, sheet tabs, column headers, cells and row headers. A rectangle off by any amount gives
// "".
QString nameAt(const Step &s, const Rect &r, const QStringList &sheetTabs)
{
    std::vector<Widget> widgets = s.marks;
    if (s.dialog) widgets.insert(widgets.end(), s.dialog->widgets.begin(), s.dialog->widgets.end());
    widgets.insert(widgets.end(), s.tabPage.begin(), s.tabPage.end());
    for (const Widget &w : widgets)
        if (sameRect(w.place, r) && w.kind != Widget::RedBox && w.kind != Widget::Label && !w.text.isEmpty()) return w.text;
    if (s.appMenu)
        for (int i = 1; i <= 11; ++i)
            if (sameRect(appMenuItem(i), r)) return menulook::caption(86, i);
    if (sameRect(r, screen::officeButton())) return ribbonlook::caption(1, 86);
    if (sameRect(r, screen::enterButton())) return QStringLiteral("输入");
    for (int i = 0; i < sheetTabs.size(); ++i)
        if (sameRect(r, screen::sheetTab(i))) return sheetName(sheetTabs[i]);
    if (sameRect(r, screen::newSheetTab(int(sheetTabs.size())))) return QStringLiteral("插入工作表");
    // Only columns A to M (0-12) and rows 1 to kRows are tried.
    for (int c = 0; c < 13; ++c) {
        if (sameRect(r, screen::columnHeader(c))) return QString(QChar(u'A' + c));
        for (int row = 1; row <= screen::kRows; ++row)
            if (sameRect(r, screen::cell(c, row))) return QString(QChar(u'A' + c)) + QString::number(row);
    }
    for (int row = 1; row <= screen::kRows; ++row)
        if (sameRect(r, screen::rowHeader(row))) return QString::number(row);
    return {};
}

// Rests on the enum's order: every act from Type through FormulaBar counts as typing, so a new act
// placed between them becomes a typing act too.
bool typing(Act a) { return (a >= Act::Type && a <= Act::FormulaBar) || a == Act::List; }

void nameSteps(std::vector<Unit> &units)
{
    for (Unit &u : units)
        for (Question &q : u.questions) {
            // The tabs carry forward from step to step, starting from the question's sheets, so a
            // step that sets none is named against the last tabs shown.
            QStringList sheetTabs = q.sheets;
            for (Step &s : q.steps) {
                if (!s.sheetTabs.isEmpty()) sheetTabs = s.sheetTabs;
                // With item2 set, the flyout's menu id is menuId * 100 + item1. Without items,
                // menuId 305 reads tab 3, button 5, while 61 reads hotspot 61 on tab 1.
                if (s.act == Act::Ribbon && s.menuId) {
                    if (s.item2) s.names = menulook::caption(s.menuId * 100 + s.item1, s.item2);
                    else if (s.item1) s.names = menulook::caption(s.menuId, s.item1);
                    // A fixed hotspot's command id is its index (61..96), a tab button's tab x 100 + index.
                    else s.names = ribbonlook::caption(s.menuId < 100 ? 1 : s.menuId / 100, s.menuId < 100 ? s.menuId : s.menuId % 100);
                } else if (s.act == Act::Ribbon && s.slots.size() > 2 && s.slots[2].startsWith(u'D')) {
                    // A "D" code in the third slot carries the menu id in characters 1-4 and the
                    // item in characters 5-6.
                    s.names = menulook::caption(s.slots[2].mid(1, 4).toInt(), s.slots[2].mid(5, 2).toInt());
                } else if (!typing(s.act) && s.act != Act::DragPicture && !s.place.empty()) {
                    // Typing and picture-drag steps, and steps with no place, keep whatever names
                    // the makers gave them.
                    s.names = nameAt(s, s.place, sheetTabs);
                }
            }
        }
}

std::vector<Unit> build()
{
    // A unit's position in this list is its unit number in question codes, screenshots and
    // pictures; names are filled only after every unit is built.
    std::vector<Unit> units{basics(), sheets(), entry(), formats(), objects(), ribbonUnit()};
    nameSteps(units);
    return units;
}

// The fixed papers take their questions from the first five units only, so
// a unit added later leaves every paper as it was.
constexpr size_t kPaperUnits = 5;

// Papers go round the bank's questions from different starts and strides,
// so each is 40 valid codes and together they use every question. A stride
// that shares a factor with the number of questions would come round again
// before 40 and ask the same few questions over and over.
std::vector<Paper> buildPapers()
{
    // Code is unit * 100 + question, padded to four digits, so unit 2's question 7 is "0207".
    std::vector<QString> codes;
    for (size_t u = 0; u < kPaperUnits; ++u)
        for (size_t q = 1; q <= units()[u].questions.size(); ++q)
            codes.push_back(QString::number(u * 100 + q).rightJustified(4, u'0'));
    std::vector<size_t> strides;
    // Only odd strides coprime with the code count are taken, the first four; with 90 codes that
    // is 1, 7, 11 and 13.
    for (size_t stride = 1; strides.size() < 4; stride += 2)
        if (std::gcd(stride, codes.size()) == 1) strides.push_back(stride);
    std::vector<Paper> out;
    for (const size_t stride : strides) {
        QString paper;
        // Paper k starts 13k codes in, so papers with different strides also begin at different
        // questions.
        for (size_t i = 0; i < 40; ++i) paper += codes[(out.size() * 13 + i * stride) % codes.size()];
        out.push_back({paper});
    }
    return out;
}

}  // namespace

const std::vector<Unit> &units()
{
    // Built on first call and never changed afterwards, so pointers into it, as placedOverlays
    // hands out, stay valid.
    static const std::vector<Unit> table = build();
    return table;
}

const std::vector<Paper> &papers()
{
    static const std::vector<Paper> table = buildPapers();
    return table;
}

std::vector<Widget> tabPageWidgets(const TabStrip &strip, int tab)
{
    // Only the table's row "A" has pages; any other strip shows an empty page.
    return strip.row == u'A' ? formatPage(tab) : std::vector<Widget>{};
}

const std::vector<const TabStrip *> &tabStrips()
{
    static const std::vector<const TabStrip *> table{&kFormatStrip};
    return table;
}

QString stepCode(const Step &s)
{
    switch (s.act) {
    case Act::Click: return stepcode::kClick.toString();
    case Act::DoubleClick: return stepcode::kDoubleClick.toString();
    case Act::RightClick: return stepcode::kRightClick.toString();
    case Act::Hover: return stepcode::kHover.toString();
    case Act::MouseClick:
        // "9", then the shift digit, then the button in two digits: shift 1 with the right button
        // gives "9102".
        return QStringLiteral("9%1%2").arg(s.shift).arg(s.button, 2, 10, QLatin1Char('0'));
    case Act::Type: return stepcode::kTypeAnyCase.toString();
    case Act::Password: return stepcode::kTypePassword.toString();
    case Act::TypeOrClick: return stepcode::kTypeEnterOrClick.toString();
    case Act::Select: return stepcode::kSelectText.toString();
    case Act::TypeEnter: return stepcode::kTypeEnter.toString();
    case Act::TypeExact: return stepcode::kTypeExactCase.toString();
    case Act::TypeClick: return stepcode::kTypeClick.toString();
    case Act::MultiLine: return stepcode::kTypeMultiLine.toString();
    case Act::FormulaBar: return stepcode::kTypeFormulaBar.toString();
    case Act::Band: return stepcode::kBandFamily.toString() + QString::number(s.shift);
    case Act::DragOnto: return stepcode::kDragOntoFamily.toString() + QString::number(s.shift);
    case Act::DragPicture: return QString::number(s.dragCode);
    case Act::ContextMenu: return QString::number(s.menu);
    case Act::Ribbon: return stepcode::kRibbon.toString();
    case Act::Key: return s.key;
    case Act::Auto: return stepcode::kSelfAdvancing.toString();
    case Act::List: return {};   // "L" + the items' line, known when the texts are written
    case Act::Done: return stepcode::kLast.toString();
    }
    // Reached only for a value outside the listed acts.
    return {};
}

namespace {

// A jump code's step (from 0): "1"-"9" steps 1-9, "A"-"Z" steps 10-35;
// "0" or anything else: none.
std::optional<size_t> jumpStep(QChar code)
{
    // "1" gives 0 and "C" gives 11.
    if (code >= u'1' && code <= u'9') return size_t(code.unicode() - u'1');
    if (code >= u'A' && code <= u'Z') return size_t(code.unicode() - u'A' + 9);
    return std::nullopt;
}

std::vector<QChar> jumpCodes(const Step &s)
{
    std::vector<QChar> codes{s.jump, s.dragJump};
    for (const Overlay &o : s.overlays) codes.push_back(o.jump);
    for (const QString &slot : s.slots)
        if (slot.startsWith(u'H') && slot.size() >= 10) codes.push_back(slot.at(9));
    return codes;
}

}  // namespace

std::vector<size_t> nextSteps(const Question &q, size_t s)
{
    std::vector<size_t> out;
    // A finished step, or an index past the end, leads nowhere.
    if (s >= q.steps.size() || q.steps[s].act == Act::Done) return out;
    // The following step always comes first; jump targets follow in code order, without repeats
    // and only if inside the question.
    if (s + 1 < q.steps.size()) out.push_back(s + 1);
    for (const QChar c : jumpCodes(q.steps[s]))
        if (const auto to = jumpStep(c); to && *to < q.steps.size() && std::find(out.begin(), out.end(), *to) == out.end())
            out.push_back(*to);
    return out;
}

std::vector<size_t> stepPath(const Question &q, size_t s)
{
    std::vector<size_t> path;
    if (q.steps.empty()) return path;
    // Steps run 0-5 with step 3 Done and step 1 jumping to 4; from 5, step 4 comes first. Step 3
    // ends the question, so 4's predecessor is step 1, the first step that jumps there, and then
    // step 0. That gives 0, 1, 4, 5.
    s = std::min(s, q.steps.size() - 1);
    path.push_back(s);
    while (s > 0) {
        size_t before = s - 1;
        if (q.steps[before].act == Act::Done)
            for (size_t j = 0; j < s; ++j) {
                const auto to = nextSteps(q, j);
                if (j + 1 != s && std::find(to.begin(), to.end(), s) != to.end()) {
                    // If no step jumps to s, the finished step s - 1 stays its predecessor; each
                    // turn moves to a lower step, so the walk ends at 0.
                    before = j;
                    break;
                }
            }
        s = before;
        path.insert(path.begin(), s);
    }
    return path;
}

QString screenshot(int unit, int question, int step)
{
    // Unit 2, question 7, step 3 gives "320703"; larger numbers keep only their last one or two
    // digits.
    return QStringLiteral("3%1%2%3")
        .arg(unit % 10)
        .arg(question % 100, 2, 10, QLatin1Char('0'))
        .arg(step % 100, 2, 10, QLatin1Char('0'));
}

QString overlayPicture(int unit, int question, int n)
{
    return QStringLiteral("4%1%2%3")
        .arg(unit % 10)
        .arg(question % 100, 2, 10, QLatin1Char('0'))
        .arg(n % 100, 2, 10, QLatin1Char('0'));
}

QString tabPagePicture(QChar row, int tab)
{
    // Row "A", tab 3 gives "500030".
    return QStringLiteral("5%1%2")
        .arg(row.unicode() - u'A', 2, 10, QLatin1Char('0'))
        .arg(tab % 100, 2, 10, QLatin1Char('0'))
        + u'0';
}

std::vector<std::vector<PlacedOverlay>> placedOverlays(int unit, int question)
{
    std::vector<std::vector<PlacedOverlay>> out;
    const auto &us = units();
    if (unit < 0 || size_t(unit) >= us.size() || question < 1 || size_t(question) > us[size_t(unit)].questions.size())
        return out;
    // Picture numbers run on across the whole question, so a step's pictures are numbered after
    // every earlier step's, with a tab carrier first within its step.
    int n = 0;
    const Question &q = us[size_t(unit)].questions[size_t(question - 1)];
    for (size_t k = 0; k < q.steps.size(); ++k) {
        const Step &s = q.steps[k];
        std::vector<PlacedOverlay> placed;
        if (s.tabs)
            placed.push_back(
                {{s.tabCarrier, s.tabs->place, Look::TabDialog, s.tabs->title}, overlayPicture(unit, question, ++n), &s, &q, k});
        for (const Overlay &o : s.overlays) placed.push_back({o, overlayPicture(unit, question, ++n), &s, &q, k});
        // Each step gets an entry even when it has no overlays, so the outer index is the step
        // index.
        out.push_back(std::move(placed));
    }
    return out;
}

QString illustration(int unit, int question)
{
    const auto &us = units();
    if (unit < 0 || size_t(unit) >= us.size() || question < 1 || size_t(question) > us[size_t(unit)].questions.size())
        return {};
    // The illustration is the step-0 screenshot of that question.
    return us[size_t(unit)].questions[size_t(question - 1)].illustrated ? screenshot(unit, question, 0) : QString();
}

}  // namespace bankgen::sample

