#include "makers.h"

namespace bankgen::sample::makers {

Unit basics()
{
    const Rect c5 = cell(2, 5);
    const Rect b2 = cell(1, 2), d4 = cell(3, 4), d8 = cell(3, 8), b3 = cell(1, 3);
    return {QStringLiteral("第1章 Excel 2007基础"), {
        question(QStringLiteral("用鼠标选中单元格C5。"), {
            click(c5, QStringLiteral("单击C5单元格")),
            selecting(done(), QStringLiteral("C5"))}),
        // Typed into the cell, the text shows in the formula bar too; the
        // text names Enter, so neither the check mark nor a click confirms.
        question(QStringLiteral("在当前单元格中输入“销售额”，并按回车键确认。"), {
            selecting(cellEntry(c5, 5, QStringLiteral("销售额"), QStringLiteral("销售额")), QStringLiteral("C5")),
            showing(selecting(done(), QStringLiteral("C6")), {QStringLiteral("C5=销售额")})}, {}),
        question(QStringLiteral("复制选中的单元格区域。"), {
            selecting(with(ribbon(1, 104, QStringLiteral("单击“开始”选项卡中的“复制”按钮，或按Ctrl+C，或右击选中的区域选择“复制”")), [](Step &s) {
                // The range's context menu and Ctrl+Insert besides the button and Ctrl+C.
                s.place = screen::cells(0, 1, 3, 6);
                s.menuAlternative = kCellCopy;
                s.keyAlternatives = {QString(), kCtrlInsert};
            }), QStringLiteral("A1:D6")),
            with(selecting(done(), QStringLiteral("A1:D6")), [](Step &s) { s.copied = QStringLiteral("A1:D6"); })}),
        // Ctrl+S, the quick-access button and the application menu's 保存.
        // 工作簿1 was never saved: its first save asks for a name and a place.
        question(QStringLiteral("保存当前工作簿。"), {
            alsoRibbon(alsoRibbon(key(kCtrlS, QStringLiteral("按Ctrl+S，或单击快速访问工具栏的“保存”，或单击“Office 按钮”选择“保存”")),
                                  1, kOfficeMenu, kOfficeSave),
                       2, kQuickSave),
            inDialog(done(), saveAsDialog())}),
        question(QStringLiteral("使用快捷键重复上一步操作。"), {
            key(kCtrlY, QStringLiteral("按Ctrl+Y或F4"), {kF4}),
            done()}),
        question(QStringLiteral("使用快捷键撤销上一步操作。"), {
            key(kCtrlZ, QStringLiteral("按Ctrl+Z或Alt+Backspace"), {{}, kAltBackspace}),
            done()}),
        question(QStringLiteral("使用快捷键打开帮助。"), {
            key(kF1, QStringLiteral("按F1")),
            inDialog(done(), kDialog.make(QStringLiteral("Excel 帮助"),
                                          {label(kDialog.at(20, 40, 360, 20), QStringLiteral("搜索帮助主题……"))},
                                          false))}),
        question(QStringLiteral("使用快捷键复制选中的单元格。"), {
            selecting(key(kCtrlC, QStringLiteral("按Ctrl+C或Ctrl+Insert"),
                          {{}, {}, kCtrlInsert}), QStringLiteral("B2")),
            with(selecting(done(), QStringLiteral("B2")), [](Step &s) { s.copied = QStringLiteral("B2"); })}),
        question(QStringLiteral("查看单元格B3的批注。"), {
            with(alsoRibbon(hover(b3, QStringLiteral("将鼠标指向B3单元格，或单击“审阅”选项卡的“显示所有批注”")), 1, kReviewShowNotes), [](Step &s) {
                s.marks.push_back(label(s.place, QStringLiteral("◥")));
            }),
            with(done(), [b3](Step &s) {
                s.marks.push_back(label(b3, QStringLiteral("◥")));   // the note's corner stays
                s.marks.push_back({Widget::Field, {b3.left + b3.width + 90, b3.top, 2400, 900},
                                   QStringLiteral("王老师：|二月销售额比一月增长25%")});
            })}),
        // The arrow keys cannot add a second cell, and the steps hold one
        // order: the text names the mouse and the order.
        question(QStringLiteral("先单击B2单元格，再按住Ctrl键单击D4单元格，同时选中不相邻的单元格B2和D4。"), {
            click(b2, QStringLiteral("单击B2单元格")),
            selecting(mouseClick(d4, 1, 2, QStringLiteral("按住Ctrl键单击D4单元格")), QStringLiteral("B2")),
            selecting(done(), QStringLiteral("B2,D4"))}),
        // The right click opens the cell's menu, Shift held or not.
        question(QStringLiteral("按住Shift键右击单元格B3。"), {
            mouseClick(b3, 2, 1, QStringLiteral("按住Shift键右击B3单元格")),
            with(selecting(done(), QStringLiteral("B3")), [b3](Step &s) { s.marks.push_back(cellMenu(b3)); })}),
        // A1 is the active cell already: the Shift+click alone selects the range.
        question(QStringLiteral("按住Shift键用鼠标选定区域A1:D8。"), {
            selecting(mouseClick(d8, 1, 1, QStringLiteral("按住Shift键单击D8单元格")), QStringLiteral("A1")),
            selecting(done(), QStringLiteral("A1:D8"))}),
    }};
}

}  // namespace bankgen::sample::makers
