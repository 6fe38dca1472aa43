#include "makers.h"

#include "base/stepcodes.h"

#include <algorithm>

namespace bankgen::sample::makers {

Unit objects()
{
    const Rect a1 = cell(0, 1), c5 = cell(2, 5), e8 = cell(4, 8), c1 = cell(2, 1), f1 = cell(5, 1);
    // 200 x 150: wherever a text sends it, it stays clear of the docked panel.
    const Rect chart = px(420, 280, 200, 150);
    // A selection's top edge, grabbed from three pixels above it to five
    // below: a hand 3 pixels off the middle still takes it.
    const auto topEdge = [](Rect r) { return Rect{r.left, r.top - 45, r.width, 120}; };
    struct Move {
        int code;
        int column, row;   // the cell the corner goes to
        Look look;
        const char16_t *what;
        const char16_t *text;
        const char16_t *hint;
    };
    // The drop point is taken once the object's corner passes it, so each
    // text asks for what that takes: a corner carried up to row 1 or left to
    // column A, where the sheet ends and a corner let go beyond stays, or a
    // row or column "或以下"/"或以右", where anything further is as good.
    // An upward or leftward drop point lies at the far edge of its row or
    // column (anywhere in it will do), a downward or rightward one at its
    // near edge. The object starts with its corner in F5 (pixel 420, 280) and
    // ends with it at the named cell's corner; a column of -1 keeps its left.
    // Each text names the drag: a picture nudged by the arrow keys is not
    // judged.
    static const Move kMoves[] = {
        {stepcode::kDragUp, -1, 1, Look::Chart, u"销售额", u"拖动图表，将其向上移动到第1行。", u"将图表向上拖动，使其上边位于第1行"},
        {stepcode::kDragDown, -1, 10, Look::Picture, u"图片", u"拖动图片，将其向下移动，使其上边位于第10行或第10行以下。",
         u"将图片向下拖动，使其上边位于第10行或以下"},
        {stepcode::kDragDownLeft, 0, 10, Look::Chart, u"销售额",
         u"拖动图表，将其向左下方移动，使其左边位于A列、上边位于第10行或第10行以下。",
         u"将图表向左下方拖动，左边到A列，上边到第10行或以下"},
        {stepcode::kDragDownRight, 6, 10, Look::Picture, u"图片",
         u"拖动图片，将其向右下方移动，使其左边位于G列或G列以右、上边位于第10行或第10行以下。",
         u"将图片向右下方拖动，左上角到G10或其右下方"},
        {stepcode::kDragUpLeft, 0, 1, Look::Chart, u"销售额", u"拖动图表，将其向左上方移动，使其左上角位于A1单元格。",
         u"将图表向左上方拖动到A1"},
        {stepcode::kDragUpRight, 7, 1, Look::Picture, u"图片",
         u"拖动图片，将其向右上方移动，使其上边位于第1行、左边位于H列或H列以右。",
         u"将图片向右上方拖动，上边到第1行，左边到H列或其右"},
    };
    Unit u{QStringLiteral("第5章 图表与对象"), {
        question(QStringLiteral("从A1单元格拖动鼠标到C5单元格，选定区域A1:C5。"), {
            band(a1, c5, 0, QStringLiteral("从A1拖动到C5")),
            selecting(done(), QStringLiteral("A1:C5"))}),
        question(QStringLiteral("按住Shift键，从A1单元格拖动鼠标到E8单元格，选定区域A1:E8。"), {
            band(a1, e8, 1, QStringLiteral("按住Shift键从A1拖动到E8")),
            selecting(done(), QStringLiteral("A1:E8"))}),
        question(QStringLiteral("拖动选定区域的上边框，将区域A1:A6移动到C1:C6。"), {
            selecting(dragOnto(topEdge(a1), c1, 0, 3,
                               QStringLiteral("指向A1的上边框，拖动到C1")), QStringLiteral("A1:A6")),
            showing(selecting(done(), QStringLiteral("C1:C6")),
                    {QStringLiteral("A1="), QStringLiteral("A2="), QStringLiteral("A3="), QStringLiteral("A4="),
                     QStringLiteral("A5="), QStringLiteral("A6="), QStringLiteral("C1=月份"), QStringLiteral("C2=一月"),
                     QStringLiteral("C3=二月"), QStringLiteral("C4=三月"), QStringLiteral("C5=四月"),
                     QStringLiteral("C6=五月")})},
            {QStringLiteral("A1=月份"), QStringLiteral("A2=一月"), QStringLiteral("A3=二月"), QStringLiteral("A4=三月"),
             QStringLiteral("A5=四月"), QStringLiteral("A6=五月")}),
        // Where the copy lands follows from where the border is taken: the
        // text names the border above A1, so A1 is let go over F1.
        question(QStringLiteral("按住Ctrl键，指向选定区域在A1单元格上方的边框并拖动，将区域A1:D6复制到F1。"), {
            selecting(dragOnto(topEdge(a1), f1, 2, 1,
                               QStringLiteral("按住Ctrl键指向A1单元格上方的边框，拖动到F1")), QStringLiteral("A1:D6")),
            showing(selecting(done(), QStringLiteral("F1:I6")), shifted(kSales, 5))}),
        // Half a column (36 pixels) or more is judged a widening, so a drag
        // is seen for what it is; the demonstration lets go half a row past
        // that (45 pixels) and the finished screen shows the column so wide.
        question(QStringLiteral("将C列右边框向右拖动半个列宽以上，将C列加宽。"), {
            with(dragPicture(stepcode::kDragRight, screen::columnBorder(2), Look::Border, {}, screen::columnBorder(2).left + 36 * 15,
                             screen::columnBorder(2).top, QStringLiteral("将C列右边框向右拖动半个列宽以上")),
                 [](Step &s) {
                     s.dropTop = 0;
                     // Teaching mode: the green frame of a second hotspot under the
                     // border, two pixels round it, that no press answers; the hint by it.
                     const Rect border = screen::columnBorder(2);
                     s.second = {border.left - 30, border.top - 30, border.width + 60, border.height + 60};
                     s.noAdvance = true;
                     // Over the border the pointer is the sizing one, in the workspace and the demonstration.
                     s.pointerKind = u'M';
                     s.pointer = 4;
                 }),
            formatted(done(), {QStringLiteral("C=width:45")})}),
        // 确定 jumps over the 选项 box's step, and a keystroke cannot jump: the text names the click.
        // Another tab's menu would put the sheet before that tab: the text names Sheet1's.
        question(QStringLiteral("利用工作表Sheet1标签的快捷菜单，以默认设置插入一张新工作表（在“插入”对话框中单击“确定”）。"), {
            menu(sheetTab(0), kTabInsert, QStringLiteral("右击Sheet1标签，|选择“插入”")),
            with(inDialog(click(kDialog.ok(), QStringLiteral("单击“确定”")),
                          kDialog.make(QStringLiteral("插入"),
                                       {button(kDialog.at(20, 40, 70, 60), QStringLiteral("工作表"), true),
                                        button(kDialog.at(100, 40, 70, 60), QStringLiteral("图表"))})),
                 [](Step &s) {
                     s.jump = u'4';
                     s.overlays.push_back({1, kDialog.at(20, 190, 90, 24), Look::Button, QStringLiteral("选项...")});
                     s.overlays.back().jump = u'3';
                 }),
            inDialog(orEnter(click(kSmallDialog.ok(), QStringLiteral("单击“确定”"))),
                     kSmallDialog.make(QStringLiteral("选项"),
                                       {label(kSmallDialog.at(20, 40, 280, 20), QStringLiteral("使用默认模板"))})),
            tabs(done(), sheetList(u"*Sheet4,Sheet1,Sheet2,Sheet3"))}),
    }};
    for (const Move &m : kMoves) {
        const Rect named = cell(std::max(m.column, 0), m.row);
        const Rect to{m.column < 0 ? chart.left : named.left, named.top, chart.width, chart.height};
        const bool up = m.code == stepcode::kDragUp || m.code == stepcode::kDragUpLeft || m.code == stepcode::kDragUpRight,
                   left = m.code == stepcode::kDragDownLeft || m.code == stepcode::kDragUpLeft;
        // An upward or downward drag writes 0 on the axis it does not move.
        const int dropLeft = m.column < 0 ? 0 : left ? named.left + named.width : to.left;
        const int dropTop = up ? named.top + named.height : to.top;
        u.questions.push_back(question(QString::fromUtf16(m.text), {
            dragPicture(m.code, chart, m.look, QString::fromUtf16(m.what), dropLeft, dropTop, QString::fromUtf16(m.hint)),
            with(done(), [&](Step &s) { s.overlays.push_back({5, to, m.look, QString::fromUtf16(m.what)}); })}));
    }
    return u;
}

}  // namespace bankgen::sample::makers
