/*
 * Builds the formatting chapter as a list of questions, each a run of steps made with the makers'
 * helpers and closed by a done() step whose formatted, showing or placing result states what the
 * finished sheet must hold. The lambdas and rectangles declared first are shared across questions:
 * fontPage and sortDialog rebuild a dialog's widgets for each step with the state that step shows,
 * and openFormat gives the three format-dialog questions one common first step. In those three
 * questions the dialog's tab page is then given twice, once on tab 1 and once on the group's own
 * tab, before the step that presses 确定.
 */
#include "makers.h"

namespace bankgen::sample::makers {

// Steps run in list order; a with() lambda sets the Step fields that the helpers take no argument
// for.
Unit formats()
{
    // The preview turns bold once 加粗 is chosen.
    const auto fontPage = [](const QString &styles) {
        // A fresh preview is made on each call, so each step's page holds its own copy whose on
        // flag follows that step's styles.
        Widget preview = field(fmt(336, 252, 80, 40), QStringLiteral("AaBb"));
        // The list text marks the current entry with a leading asterisk, so "*常规|倾斜|加粗|加粗 倾斜"
        // leaves the preview off and "常规|倾斜|*加粗|加粗 倾斜" turns it on.
        preview.on = styles.contains(QStringLiteral("*加粗"));
        // The font list, the 字形 list given by styles, and the preview last.
        return std::vector<Widget>{
            label(fmt(16, 80, 100, 20), QStringLiteral("字体：")), list(fmt(16, 100, 180, 120), QStringLiteral("*宋体|黑体|楷体|仿宋")),
            label(fmt(216, 80, 100, 20), QStringLiteral("字形：")), list(fmt(216, 100, 100, 120), styles), preview};
    };
    // Lies inside the 字形 list's box fmt(216, 100, 100, 120), 42 below its top, where the click on
    // 加粗 is judged.
    const Rect bold = fmt(218, 142, 96, 18);
    // The closed 水平对齐 combo; the steps below click it, then pick from the list that opens under
    // it.
    const Rect alignCombo = fmt(20, 100, 160, 22);
    // Four rows (it scrolls), so the open list leaves 文本控制's 自动换行 in sight.
    const Rect alignList = fmt(20, 122, 160, 76);
    // The order matters: listStep picks index 2, 居中, starting from index 0, 常规.
    const QStringList aligns{QStringLiteral("常规"), QStringLiteral("靠左(缩进)"), QStringLiteral("居中"),
                             QStringLiteral("靠右(缩进)"), QStringLiteral("填充"), QStringLiteral("两端对齐"),
                             QStringLiteral("跨列居中"), QStringLiteral("分散对齐(缩进)")};
    // The 外边框 preset; the same rectangle is clicked on the 边框 page and shown pressed on the 确定
    // step.
    const Rect outline = fmt(120, 100, 60, 50);
    // One page shared by both 边框 steps, unpressed, before the preset is chosen.
    const std::vector<Widget> borderPage{label(fmt(20, 80, 80, 20), QStringLiteral("预置")), button(outline, QStringLiteral("外边框")),
                                         button(fmt(200, 100, 60, 50), QStringLiteral("内部"))};
    // The picture's one rectangle serves the right-click, its overlay and its sheet object alike.
    const Rect picture = px(420, 260, 160, 120);
    // The same rectangle is right-clicked, drawn as an overlay and object, and placed again in the
    // done step with Look::LineChart, so only its look changes.
    const Rect chart = px(370, 230, 300, 200);   // clear of the docked panel
    const Rect b2 = cell(1, 2);
    // The 次序 combo and the list that opens under it: 92 is the combo's bottom, 70 + 22.
    const Rect sortOrder = kDialog.at(250, 70, 120, 22), sortOrderList = kDialog.at(250, 92, 120, 60);
    // listStep moves from index 0, 升序, to index 1, 降序.
    const QStringList sortOrders{QStringLiteral("升序"), QStringLiteral("降序"), QStringLiteral("自定义序列...")};
    // Only the 次序 combo's text varies: 升序 while the list is opened and used, 降序 on the step that
    // presses 确定.
    const auto sortDialog = [sortOrder](const QString &order) {
        return kDialog.make(QStringLiteral("排序"),
                            {button(kDialog.at(12, 36, 110, 22), QStringLiteral("添加条件")),
                             check(kDialog.at(250, 36, 140, 20), QStringLiteral("数据包含标题"), true),
                             label(kDialog.at(12, 72, 70, 20), QStringLiteral("主要关键字")),
                             combo(kDialog.at(80, 70, 80, 22), QStringLiteral("销售额")),
                             combo(kDialog.at(166, 70, 78, 22), QStringLiteral("数值")), combo(sortOrder, order)});
    };
    // C3's context menu, Ctrl+1, the 数字 launcher, the way that opens the
    // dialog on the step's own tab, and the button that does it all at once.
    const auto openFormat = [](const QString &ways, RibbonWay button, RibbonWay opener) {
        // The caller's ways text is appended after "（或按Ctrl+1，或", so it must close the parenthesis
        // itself, as "单击“字体”组右下角的|对话框启动器），或单击“加粗”" does; C3 stays selected throughout.
        return alsoKeys(launchers(selecting(menu(cell(2, 3), kFormatCells,
                                                 QStringLiteral("右击C3单元格，选择“设置单元格格式”|（或按Ctrl+1，或") + ways),
                                            QStringLiteral("C3")),
                                  button, opener, {kNumberLauncher}),
                        {kCtrl1});
    };
    // The chapter's title and its questions, in the order they are asked.
    return {QStringLiteral("第4章 格式设置"), {
        // Ctrl+B, Ctrl+2 and Ctrl+Shift+& would skip the dialog's steps: these texts name the dialog
        // and the one button that is judged besides it.
        question(QStringLiteral("利用“设置单元格格式”对话框，或单击“开始”选项卡的“加粗”按钮，将C3单元格的字形设为加粗。"), {
            openFormat(QStringLiteral("单击“字体”组右下角的|对话框启动器），或单击“加粗”"), {114, 0, u'5'}, {kFontLauncher, 0, u'3'}),
            with(tabStep(kFormatStrip, 1, 3, 1, click(bold, QStringLiteral("单击“字形”中的“加粗”"))), [&](Step &s) {
                // Before 加粗 is clicked, 常规 is the current style and the preview is off.
                s.tabPage = fontPage(QStringLiteral("*常规|倾斜|加粗|加粗 倾斜"));
                // Set only on this tab-1 copy; the launcher's copy on tab 3 carries no jump.
                s.jump = u'4';
            }),
            // Opened by the 字体 group's launcher: on its 字体 tab.
            with(tabStep(kFormatStrip, 3, 3, 1, click(bold, QStringLiteral("单击“字形”中的“加粗”"))),
                 [&](Step &s) { s.tabPage = fontPage(QStringLiteral("*常规|倾斜|加粗|加粗 倾斜")); }),
            with(tabStep(kFormatStrip, 3, 3, 1, orEnter(click(kFormatDialog.ok(), QStringLiteral("单击“确定”")))),
                 [&](Step &s) { s.tabPage = fontPage(QStringLiteral("常规|倾斜|*加粗|加粗 倾斜")); }),
            formatted(selecting(done(), QStringLiteral("C3")), {QStringLiteral("C3=bold")})}),
        question(QStringLiteral("利用“设置单元格格式”对话框或“开始”选项卡的“居中”按钮，将C3单元格的水平对齐方式设为居中。"), {
            openFormat(QStringLiteral("单击“对齐方式”组右下角的|对话框启动器），或单击“居中”"), {140, 0, u'6'}, {kAlignLauncher, 0, u'3'}),
            with(tabStep(kFormatStrip, 1, 2, 1, click(alignCombo, QStringLiteral("单击“水平对齐”下显示“常规”的下拉框"))),
                 [&](Step &s) {
                     // The combo still reads 常规 until the 确定 step.
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("常规"))};
                     // As in the bold question, only the tab-1 copy carries a jump.
                     s.jump = u'4';
                 }),
            // Opened by the 对齐方式 group's launcher: on its 对齐 tab.
            with(tabStep(kFormatStrip, 2, 2, 1, click(alignCombo, QStringLiteral("单击“水平对齐”下显示“常规”的下拉框"))),
                 [&](Step &s) {
                     // The launcher's copy shows the same page on tab 2.
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("常规"))};
                 }),
            with(tabStep(kFormatStrip, 2, 2, 1, listStep(alignList, aligns, 0, 2, QStringLiteral("选择“居中”"))),
                 [&](Step &s) {
                     // The page under the open list keeps 常规: the choice shows only on the next
                     // step.
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("常规"))};
                 }),
            with(tabStep(kFormatStrip, 2, 2, 1, orEnter(click(kFormatDialog.ok(), QStringLiteral("单击“确定”")))),
                 [&](Step &s) {
                     // Now 居中, as chosen from the list.
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("居中"))};
                 }),
            formatted(selecting(done(), QStringLiteral("C3")), {QStringLiteral("C3=center")})}),
        question(QStringLiteral("利用“设置单元格格式”对话框或“边框”菜单的“外侧框线”，为C3单元格添加外边框。"), {
            openFormat(QStringLiteral("在“边框”菜单中选择|“其他边框”），或在“边框”菜单中|选择“外侧框线”"), {148, 7, u'5'},
                       {148, kMoreBorders, u'3'}),
            with(tabStep(kFormatStrip, 1, 4, 1, click(outline, QStringLiteral("单击“外边框”"))), [&](Step &s) {
                // Both unpressed copies share borderPage.
                s.tabPage = borderPage;
                // back and backPlace are set on both 边框 copies, with backPlace at the dialog's 取消
                // button, but not on the 确定 step.
                s.back = 2;
                s.backPlace = kFormatDialog.cancel();
                // Again only the tab-1 copy carries a jump.
                s.jump = u'4';
            }),
            // Opened by 边框 › 其他边框: on its 边框 tab.
            with(tabStep(kFormatStrip, 4, 4, 1, click(outline, QStringLiteral("单击“外边框”"))), [&](Step &s) {
                // The copy opened by 其他边框, on tab 4, with the same page.
                s.tabPage = borderPage;
                // Same back settings as the tab-1 copy.
                s.back = 2;
                s.backPlace = kFormatDialog.cancel();
            }),
            with(tabStep(kFormatStrip, 4, 4, 1, orEnter(click(kFormatDialog.ok(), QStringLiteral("单击“确定”")))), [&](Step &s) {
                // The preset pressed, the preview framed.
                s.tabPage = {button(outline, QStringLiteral("外边框"), true), field(fmt(80, 205, 140, 60), QStringLiteral("文本"))};
            }),
            formatted(selecting(done(), QStringLiteral("C3")), {QStringLiteral("C3=box")})}),
        question(QStringLiteral("打开“Excel 选项”，在“高级”中勾选“按Enter键后移动所选内容”。"), {
            click(screen::officeButton(), QStringLiteral("单击“Office 按钮”")),
            with(click(appMenuItem(10), QStringLiteral("单击“Excel 选项”")), [](Step &s) { s.appMenu = true; }),
            inDialog(listStep(optionsCategories(), kOptionsCategories, 0, 4, QStringLiteral("在左侧选择“高级”")), optionsDialog(1)),
            inDialog(click(opt(20, 100, 260, 20), QStringLiteral("勾选“按Enter键后移动所选内容”")), optionsDialog(5)),
            inDialog(orEnter(click(kOptions.ok(), QStringLiteral("单击“确定”"))), optionsDialog(5, QStringLiteral("按Enter键后移动所选内容"))),
            done()}),
        question(QStringLiteral("在“Excel 选项”的“公式”中启用迭代计算。"), {
            click(screen::officeButton(), QStringLiteral("单击“Office 按钮”")),
            with(click(appMenuItem(10), QStringLiteral("单击“Excel 选项”")), [](Step &s) { s.appMenu = true; }),
            inDialog(listStep(optionsCategories(), kOptionsCategories, 0, 1, QStringLiteral("在左侧选择“公式”")), optionsDialog(1)),
            inDialog(click(opt(20, 100, 200, 20), QStringLiteral("勾选“启用迭代计算”")), optionsDialog(2)),
            inDialog(orEnter(click(kOptions.ok(), QStringLiteral("单击“确定”"))), optionsDialog(2, QStringLiteral("启用迭代计算"))),
            done()}),
        question(QStringLiteral("利用快捷菜单打开图片的“设置图片格式”对话框，再将其关闭。"), {
            with(menu(picture, kPictureMenu, QStringLiteral("右击图片，选择“设置图片格式”")), [&](Step &s) {
                // The menu can also be answered with kPictureFormat, and menuShortForm is set for
                // this menu.
                s.menuAlternative = kPictureFormat;
                s.menuShortForm = true;
                // Overlay and object share id 1, the rectangle and the 风景 caption, so the picture
                // shows both on the sheet and in the overlay.
                s.overlays.push_back({1, picture, Look::Picture, QStringLiteral("风景")});
                s.objects = {{1, picture, Look::Picture, QStringLiteral("风景")}};
                s.pointerKind = u'M';
                s.pointer = 1;
            }),
            // The dialog stands over the picture, which stays on the sheet.
            inDialog(with(click(kDialog.cancel(), QStringLiteral("单击“关闭”或标题栏的“×”，或按Esc键")),
                          [](Step &s) {
                              // A press on the title bar's × closes it too.
                              s.second = kDialog.close();
                              // Esc and Enter both count besides the click on 关闭 or the title
                              // bar's ×.
                              s.keyAlternatives = {kEscape, kEnter};
                          }),
                     kDialog.make(QStringLiteral("设置图片格式"),
                                  {list(kDialog.at(12, 36, 100, 150),
                                        QStringLiteral("填充|线条颜色|线型|阴影|三维格式|三维旋转|*图片|文本框")),
                                   label(kDialog.at(130, 36, 120, 20), QStringLiteral("图片")),
                                   label(kDialog.at(130, 66, 70, 20), QStringLiteral("亮度：")),
                                   field(kDialog.at(200, 64, 60, 22), QStringLiteral("0%")),
                                   label(kDialog.at(130, 96, 70, 20), QStringLiteral("对比度：")),
                                   field(kDialog.at(200, 94, 60, 22), QStringLiteral("0%")),
                                   button(kDialog.at(130, 136, 100, 24), QStringLiteral("重设图片")),
                                   button(kDialog.cancel(), QStringLiteral("关闭"))}, false)),
            done()}),
        question(QStringLiteral("利用图表的快捷菜单将图表类型更改为折线图。"), {
            with(menu(chart, kChartType, QStringLiteral("右击图表，选择“更改图表类型”")), [&](Step &s) {
                // The chart, id 2, both as overlay and as sheet object, for the done step's
                // placing to match by id.
                s.overlays.push_back({2, chart, Look::Chart, QStringLiteral("销售额")});
                s.objects = {{2, chart, Look::Chart, QStringLiteral("销售额")}};
            }),
            // The type in the gallery, or its category in the list, which
            // takes the category's first type. The category takes its click
            // through a picture of itself: a teaching frame round a list's
            // entry would read as that entry chosen.
            with(inDialog(click(chartTypeCell(2), QStringLiteral("单击“折线图”")), chartTypeDialog(1)),
                 [](Step &s) {
                     // The patch covers the list's 折线图 category, so a click there counts too
                     // without a frame drawn round the list entry.
                     s.overlays.push_back({1, chartCategory(2), Look::Patch, QStringLiteral("折线图")});
                     // The jump belongs to the overlay just pushed, not to the step.
                     s.overlays.back().jump = u'3';
                 }),
            // A double click on the chosen type applies it, as 确定 (or Enter) does.
            with(inDialog(orEnter(doubleClick(chartTypeCell(2), QStringLiteral("双击“折线图”，或单击“确定”"))),
                          chartTypeDialog(2)),
                 [](Step &s) { s.second = kChartDialog.ok(); }),
            placing(done(), {{2, chart, Look::LineChart, QStringLiteral("销售额")}})}),
        question(QStringLiteral("单击B2单元格，再利用快捷键或“加粗”按钮将其设为加粗。"), {
            click(b2, QStringLiteral("单击B2单元格")),
            // A plain click on a cell shows no mini toolbar: the key or the ribbon's button.
            orRibbon(selecting(alsoKeys(key(kCtrlB, QStringLiteral("按Ctrl+B或Ctrl+2，或单击功能区的“加粗”")), {QString(), kCtrl2}),
                               QStringLiteral("B2")),
                     114, 0, u'0'),
            formatted(selecting(done(), QStringLiteral("B2")), {QStringLiteral("B2=bold")})}),
        // The text names the 数据 tab: its 降序 button, or its 排序 dialog
        // with 次序 set to 降序.
        question(QStringLiteral("利用“数据”选项卡，将销售额按降序排序。"), {
            with(selecting(ribbon(1, kDataDescending,
                                  QStringLiteral("单击“数据”选项卡的“降序”按钮，或单击“排序”，在“次序”中选择“降序”后单击“确定”")),
                           QStringLiteral("B3")),
                 [](Step &s) {
                     // Two ribbon ways: the 降序 button, which sorts at once, and 排序, whose dialog
                     // the next three steps walk through on tab 5.
                     s.slots = {StepRecordBuilder::ribbonAction(kDataDescending, 0, 0, u'5'),
                                StepRecordBuilder::ribbonAction(kDataSort)};
                 }),
            with(inDialog(click(sortOrder, QStringLiteral("单击“次序”下显示“升序”的下拉框")), sortDialog(QStringLiteral("升序"))),
                 [](Step &s) { s.screenTab = 5; }),
            with(inDialog(listStep(sortOrderList, sortOrders, 0, 1, QStringLiteral("选择“降序”")), sortDialog(QStringLiteral("升序"))),
                 [](Step &s) { s.screenTab = 5; }),
            with(inDialog(orEnter(click(kDialog.ok(), QStringLiteral("单击“确定”"))), sortDialog(QStringLiteral("降序"))),
                 [](Step &s) { s.screenTab = 5; }),
            with(showing(done(), QStringLiteral("A2=四月,B2=1800,C2=1000,D2=800,A3=五月,B3=1650,C3=950,D3=700,"
                                           "A4=二月,B4=1500,C4=900,D4=600,A5=一月,B5=1200,C5=800,D5=400,"
                                           "A6=三月,B6=1100,C6=700,D6=400").split(u',')),
                 [](Step &s) { s.screenTab = 5; })}),
    }};
}

}  // namespace bankgen::sample::makers
