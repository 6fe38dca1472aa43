#include "makers.h"

namespace bankgen::sample::makers {

Unit entry()
{
    const Rect a1 = cell(0, 1), b2 = cell(1, 2), b7 = cell(1, 7), c5 = cell(2, 5), a8 = cell(0, 8);
    const Rect findBox = kDialog.at(100, 60, 200, 22), findNext = kDialog.at(210, 200, 90, 24);
    const auto findDialog = [findBox, findNext](const QString &sought) {
        return kDialog.make(QStringLiteral("查找和替换"),
                            {button(kDialog.at(10, 30, 60, 22), QStringLiteral("查找"), true),
                             button(kDialog.at(72, 30, 60, 22), QStringLiteral("替换")),
                             label(kDialog.at(20, 62, 80, 20), QStringLiteral("查找内容：")),
                             button(kDialog.at(14, 200, 90, 24), QStringLiteral("选项(T) >>")), field(findBox, sought),
                             button(kDialog.at(112, 200, 90, 24), QStringLiteral("查找全部")),
                             button(findNext, QStringLiteral("查找下一个")), button(kDialog.cancel(), QStringLiteral("关闭"))},
                            false);
    };
    const Rect heightBox = kSmallDialog.at(100, 50, 120, 22);
    const Rect widthBox = kSmallDialog.at(100, 50, 120, 22);
    // 删除: its four choices one a line under their heading, 确定 and 取消 below them.
    static constexpr DialogFrame kDeleteDialog{392, 210, 240, 186};
    const auto deleteOption = [](int line) { return kDeleteDialog.at(24, 28 + 24 * line, 180, 20); };
    const Rect deleteUp = deleteOption(2);
    const auto deleteDialog = [deleteOption](bool up) {
        return kDeleteDialog.make(QStringLiteral("删除"),
                                  {label(kDeleteDialog.at(12, 30, 100, 20), QStringLiteral("删除")),
                                   radio(deleteOption(1), QStringLiteral("右侧单元格左移"), !up),
                                   radio(deleteOption(2), QStringLiteral("下方单元格上移"), up),
                                   radio(deleteOption(3), QStringLiteral("整行")),
                                   radio(deleteOption(4), QStringLiteral("整列"))});
    };
    const Rect note = {cell(3, 3).left + 1200, cell(3, 3).top, 2400, 900};
    return {QStringLiteral("第3章 数据输入与编辑"), {
        // The formula named: =SUM(B1:C1) would be right too, and the answer holds two texts only.
        // Tab fits no typed step: the text names Enter.
        question(QStringLiteral("在A1单元格中用键盘输入公式“=B1+C1”，按回车键确认，计算B1与C1之和。"), {
            selecting(cellEntry(a1, 1, QStringLiteral("=B1+C1|=C1+B1"), QStringLiteral("=B1+C1")), QStringLiteral("A1")),
            showing(selecting(done(), QStringLiteral("A2")), {QStringLiteral("A1=30|=B1+C1")})},
            {QStringLiteral("B1=10"), QStringLiteral("C1=20")}),
        // One key: Enter and Tab leave different cells active, and the finished screen shows one.
        question(QStringLiteral("按Tab键确认A7单元格中的输入。"), {
            with(selecting(key(kTab, QStringLiteral("按Tab键")), QStringLiteral("A7")),
                 [](Step &s) { s.editing = QStringLiteral("A7=六月"); }),
            showing(selecting(done(), QStringLiteral("B7")), {QStringLiteral("A7=六月")})}),
        question(QStringLiteral("清除选中单元格的内容。"), {
            selecting(with(alsoRibbon(key(kDelete, QStringLiteral("按Delete键或Backspace键，或右击B2选择“清除内容”，或单击“清除”选择“清除内容”")), 1, kHomeClear, kClearContents),
                           [](Step &s) {
                               // The cell's context menu opens on B2.
                               s.place = cell(1, 2);
                               s.menuAlternative = kCellClear;
                               // Backspace empties the cell as Delete does: the hint names both keys alone.
                               s.keyAlternatives = {QString(), kBackspace};
                           }),
                      QStringLiteral("B2")),
            showing(selecting(done(), QStringLiteral("B2")), {QStringLiteral("B2=")})}),
        // Two arrow keys would take two steps with one order each: the text names the click,
        // and Enter, since Tab fits no typed step.
        illustrated(question(QStringLiteral("按照图示，单击B2单元格，输入“合计”并按回车键确认。"), {
            click(b2, QStringLiteral("单击B2单元格")),
            selecting(cellEntry(b2, 2, QStringLiteral("合计"), QStringLiteral("合计")), QStringLiteral("B2")),
            showing(selecting(done(), QStringLiteral("B3")), {QStringLiteral("B2=合计")})}, {})),
        // A cell entry, confirmed as any other. Its check judges no letter
        // case, so the entry has none: a number.
        question(QStringLiteral("在A1单元格中输入“2024”，并按回车键确认。"), {
            selecting(cellEntry(a1, 1, QStringLiteral("2024"), QStringLiteral("2024")), QStringLiteral("A1")),
            showing(selecting(done(), QStringLiteral("A2")), {QStringLiteral("A1=2024")})}, {}),
        question(QStringLiteral("在B7单元格中用编辑栏输入公式=SUM(B2:B6)。"), {
            click(b7, QStringLiteral("单击B7单元格")),
            // The text names the formula bar: it is clicked into first, then
            // what is typed shows in the bar and in B7 alike, as the
            // spreadsheet mirrors them, confirmed by Enter or the check mark.
            selecting(click(screen::formulaEdit(), QStringLiteral("单击编辑栏")), QStringLiteral("B7")),
            with(selecting(typing(Act::FormulaBar, [b7] { return Rect{b7.left + 30, b7.top + 30, b7.width - 60, b7.height - 60}; }(),
                                  QStringLiteral("=SUM(B2:B6)"), QStringLiteral("=SUM(B2:B6)")),
                           QStringLiteral("B7")),
                 [](Step &s) { s.confirm = screen::enterButton(); }),
            // Enter, the check mark and a click share one finished screen: B8, as Enter leaves it.
            showing(selecting(done(), QStringLiteral("B8")), {QStringLiteral("B7=7250|=SUM(B2:B6)")})}),
        // Enter presses 查找下一个, the box's default button: the text names it.
        question(QStringLiteral("打开“查找”对话框，用“查找下一个”查找“张三”。"), {
            alsoRibbon(key(kCtrlF, QStringLiteral("按Ctrl+F或Shift+F5，或单击“查找和选择”选择“查找...”"), {kShiftF5}), 1, kHomeFind,
                       kFindItem),
            with(inDialog(typing(Act::TypeOrClick, findBox, QStringLiteral("张三"), QStringLiteral("张三")), findDialog({})),
                 [findNext](Step &s) { s.confirm = findNext; }),
            // 查找下一个 leaves the box open and makes the cell it found active behind it.
            inDialog(selecting(done(), QStringLiteral("A2")), findDialog(QStringLiteral("张三")))}, kGrades),
        // The selection is judged when the mouse lets go: the text names the mouse.
        question(QStringLiteral("在正在编辑的单元格中用鼠标拖动选中文字“销售”。"), {
            with(selecting(at(Act::Select, screen::cells(0, 8, 2, 8), QStringLiteral("销售")), QStringLiteral("A8")),
                 [](Step &s) {
                     s.initial = QStringLiteral("2023年销售报表");
                     s.editing = QStringLiteral("A8=2023年销售报表");
                 }),
            with(selecting(done(), QStringLiteral("A8")), [](Step &s) {
                s.editing = QStringLiteral("A8=2023年销售报表");
                s.editingSelected = QStringLiteral("销售");
            })},
            kSales + QStringList{QStringLiteral("A8=2023年销售报表")}),
        // Right-clicking row 3's header selects the row; 开始 › 格式 › 行高 keeps
        // A3 selected. Each way goes on on screens of its own: the header's
        // at step 2, the ribbon's at step 4.
        question(QStringLiteral("将第3行的行高设为20。"), [heightBox] {
            Step first = selecting(alsoRibbon(menu(screen::rowHeader(3), kRowHeight, QStringLiteral("右击第3行的行号，选择“行高”，或单击“格式”选择“行高...”")), 1,
                                              kHomeFormat, kFormatRowHeight),
                                   QStringLiteral("A3"));
            first.slots[0] = StepRecordBuilder::ribbonAction(kHomeFormat, kFormatRowHeight, 0, u'4');
            std::vector<Step> steps{first};
            for (const QString &selected : {QStringLiteral("3:3"), QStringLiteral("A3")}) {
                steps.push_back(with(inDialog(typing(Act::TypeOrClick, heightBox, QStringLiteral("20"), QStringLiteral("20")),
                                              kSmallDialog.make(QStringLiteral("行高"),
                                                                {label(kSmallDialog.at(20, 52, 80, 20), QStringLiteral("行高(R)：")),
                                                                 field(heightBox, QStringLiteral("13.5"))})),
                                     [selected](Step &s) {
                                         s.confirm = kSmallDialog.ok();
                                         s.initial = QStringLiteral("13.5");   // the current height, selected: what is typed replaces it
                                         s.select = selected;
                                     }));
                // 20 points against 13.5: the row 9 pixels taller.
                steps.push_back(formatted(selecting(done(), selected), {QStringLiteral("3=height:9")}));
            }
            return steps;
        }()),
        // The note shows its author while it is typed into, under the author's line.
        // Taken by 审阅's button, the question goes on in steps whose screens keep 审阅.
        question(QStringLiteral("为D3单元格插入批注“已核对”。"), [note] {
            const Rect typed{note.left, note.top + 270, note.width, note.height - 270};
            std::vector<Step> steps{selecting(alsoKeys(alsoRibbon(menu(cell(3, 3), kInsertNote, QStringLiteral("右击D3单元格，选择“插入批注”，|或按Shift+F2，|或单击“审阅”选项卡的“新建批注”")), 1,
                                                                  kReviewNote),
                                                       {kShiftF2}),
                                              QStringLiteral("D3"))};
            steps.front().slots[0] = StepRecordBuilder::ribbonAction(kReviewNote, 0, 0, u'4');
            for (const int tab : {1, 6}) {
                // The new note: D3 marked, the note's frame round the author and the box typed into.
                steps.push_back(with(selecting(typing(Act::MultiLine, typed, QStringLiteral("已核对"), QStringLiteral("已核对")),
                                               QStringLiteral("D3")),
                                     [note, tab](Step &s) {
                                         s.format = QStringLiteral("0090L00001");
                                         s.screenTab = tab;
                                         s.marks = {label(cell(3, 3), QStringLiteral("◥")),
                                                    field({note.left - 45, note.top - 45, note.width + 90, note.height + 90},
                                                          QStringLiteral("考生:|"))};
                                     }));
                steps.push_back(with(done(), [note, tab](Step &s) {
                    s.screenTab = tab;
                    s.marks = {label(cell(3, 3), QStringLiteral("◥")), field(note, QStringLiteral("考生:|已核对"))};
                }));
            }
            return steps;
        }()),
        // Right-clicking C's column header selects the column; 开始 › 格式 ›
        // 列宽 keeps C1 selected: the header's way at step 2, the ribbon's at step 4.
        question(QStringLiteral("将C列的列宽设为12。"), [widthBox] {
            Step first = selecting(alsoRibbon(menu(screen::columnHeader(2), kColumnWidth, QStringLiteral("右击C列的列标，|选择“列宽”，|或单击“格式”选择“列宽...”")), 1,
                                              kHomeFormat, kFormatColumnWidth),
                                   QStringLiteral("C1"));
            first.slots[0] = StepRecordBuilder::ribbonAction(kHomeFormat, kFormatColumnWidth, 0, u'4');
            std::vector<Step> steps{first};
            for (const QString &selected : {QStringLiteral("C:C"), QStringLiteral("C1")}) {
                steps.push_back(with(inDialog(typing(Act::TypeOrClick, widthBox, QStringLiteral("12"), QStringLiteral("12")),
                                              kSmallDialog.make(QStringLiteral("列宽"),
                                                                {label(kSmallDialog.at(20, 52, 80, 20), QStringLiteral("列宽(C)：")),
                                                                 field(widthBox, QStringLiteral("8.38"))})),
                                     [selected](Step &s) {
                                         s.confirm = kSmallDialog.ok();
                                         s.initial = QStringLiteral("8.38");   // the current width, selected: what is typed replaces it
                                         s.select = selected;
                                     }));
                // 12 characters against 8.38: the column 31 pixels wider.
                steps.push_back(formatted(selecting(done(), selected), {QStringLiteral("C=width:31")}));
            }
            return steps;
        }()),
        // The row inserted by its header's menu is selected whole; the
        // ribbon's item keeps A3 selected, on the new row: a finished screen each.
        illustrated(question(QStringLiteral("按照图示，右击行号或利用“开始”选项卡的“插入”按钮，在第3行之前插入一行。"), [] {
            Step first = selecting(alsoRibbon(menu(screen::rowHeader(3), kRowInsert, QStringLiteral("右击第3行的行号，选择“插入”，或单击“插入”下方的箭头选择“插入工作表行”")), 1,
                                              kHomeInsert, kInsertRow),
                                   QStringLiteral("A3"));
            first.slots[0] = StepRecordBuilder::ribbonAction(kHomeInsert, kInsertRow, 0, u'3');
            const QStringList moved = QStringLiteral("A3=,B3=,C3=,D3=,A4=二月,B4=1500,C4=900,D4=600,A5=三月,B5=1100,C5=700,D5=400,"
                                                     "A6=四月,B6=1800,C6=1000,D6=800,A7=五月,B7=1650,C7=950,D7=700").split(u',');
            return std::vector<Step>{first, selecting(showing(done(), moved), QStringLiteral("3:3")),
                                     selecting(showing(done(), moved), QStringLiteral("A3"))};
        }())),
        // Clicking A8 and pressing Delete fits no step: the text names the menu for both.
        question(QStringLiteral("利用快捷菜单删除C5单元格（下方单元格上移），再利用快捷菜单清除A8单元格的内容。"), {
            menu(c5, kCellDelete, QStringLiteral("右击C5单元格，|选择“删除...”")),
            // 删除... proposes moving the cells left for one cell: the
            // candidate chooses 下方单元格上移, then 确定.
            selecting(inDialog(click(deleteUp, QStringLiteral("单击“下方单元格上移”")), deleteDialog(false)),
                      QStringLiteral("C5")),
            selecting(inDialog(orEnter(click(kDeleteDialog.ok(), QStringLiteral("单击“确定”"))), deleteDialog(true)),
                      QStringLiteral("C5")),
            // The cells under C5 have moved up.
            showing(selecting(menu(a8, kCellClear, QStringLiteral("右击A8单元格，选择“清除内容”")), QStringLiteral("C5")),
                    {QStringLiteral("C5=950"), QStringLiteral("C6=")}),
            showing(selecting(done(), QStringLiteral("A8")), {QStringLiteral("A8=")})}, kSales + QStringList{QStringLiteral("A8=备注")}),
    }};
}

}  // namespace bankgen::sample::makers
