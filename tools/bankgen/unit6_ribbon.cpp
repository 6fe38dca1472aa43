#include "makers.h"
#include "ribbonlook.h"

#include "ribbon/ribbonhotspots.h"

namespace bankgen::sample::makers {

namespace {

// The white of the 开始 tab's font box left of its arrow, where the font's
// name stands (screen twips), as the ribbon draws a box: a grey line one
// pixel in, the white two pixels in at the sides and three at the top and
// foot, the arrow in the last 13 pixels. A click on the arrow opens its list.
Rect fontBoxText()
{
    const auto row = ribbon::findRow(1, 7);
    if (!row) return {};
    return {row->left + 2 * 15, row->top + 3 * 15, row->width - 17 * 15, row->height - 6 * 15};
}
// The answer box shows the name as the box draws it: 10 to 11 pixels (7.8
// points) of the ribbon's font (row 3), in the ribbon's text colour (row 14)
// on white, from the left.
const QString kFontBoxFormat = QStringLiteral("0078L00340");

}  // namespace

// Steps answered on the ribbon and in its drop-downs: one button on each
// main tab and on a contextual tab, a tab switch, both halves of a split
// button, list, flyout, palette and checked items, a long list's second
// page, a drop-down of the sheet, and a step with a ribbon, a menu and a
// keyboard answer.
Unit ribbonUnit()
{
    // One button on each main tab and on a contextual tab: the question and
    // its hint name the button by the caption the ribbon shows under it.
    struct Button {
        int tab, index;
        const char16_t *text;   // %1 = the button's caption
    };
    static const Button kButtons[] = {
        {1, 14, u"利用“开始”选项卡的“%1”按钮加粗选中的单元格。"},
        {2, 2, u"利用“插入”选项卡的“%1”按钮插入数据透视表。"},
        {3, 11, u"利用“页面布局”选项卡的“%1”按钮，将第1行（$1:$1）设为打印标题。"},
        {4, 1, u"利用“公式”选项卡的“%1”按钮，打开“插入函数”对话框。"},
        {5, 1, u"利用“数据”选项卡的“%1”按钮，打开“选取数据源”对话框。"},
        {6, 1, u"利用“审阅”选项卡的“%1”按钮检查工作表的拼写。"},
        {7, 11, u"利用“视图”选项卡的“%1”按钮，打开“显示比例”对话框。"},
        {8, 1, u"单击“加载项”选项卡中的“%1”按钮，打开加载项的菜单。"},
        {11, 1, u"利用图表工具“设计”选项卡的“%1”按钮，打开“更改图表类型”对话框。"},
    };
    const auto buttonHint = [](int tab, int index) {
        return QStringLiteral("单击“%1”选项卡中的“%2”按钮").arg(ribbonlook::tabName(tab), ribbonlook::caption(tab, index));
    };
    const Rect filter = px(36 + 72 - 17, screen::kFirstRowTop + 1, 16, 16);   // the filter button in A1
    // The 页面设置 group's launcher opens the same dialog on its 页面 tab:
    // the 工作表 tab then holds the print titles.
    const auto pageSetup = [](int shown, const QString &titleRows = {}) {
        const QStringList names{QStringLiteral("页面"), QStringLiteral("页边距"), QStringLiteral("页眉/页脚"),
                                QStringLiteral("工作表")};
        std::vector<Widget> w;
        for (int i = 0; i < names.size(); ++i) w.push_back(button(kDialog.at(10 + 74 * i, 30, 72, 22), names[i], i + 1 == shown));
        if (shown == 4)
            w.insert(w.end(), {label(kDialog.at(20, 70, 120, 20), QStringLiteral("打印标题")),
                               label(kDialog.at(20, 96, 120, 20), QStringLiteral("顶端标题行：")),
                               field(kDialog.at(140, 94, 200, 22), titleRows)});
        else
            w.insert(w.end(), {label(kDialog.at(20, 70, 120, 20), QStringLiteral("方向")),
                               radio(kDialog.at(40, 96, 80, 20), QStringLiteral("纵向"), true),
                               radio(kDialog.at(140, 96, 80, 20), QStringLiteral("横向"))});
        return kDialog.make(QStringLiteral("页面设置"), w);
    };
    // A finished screen shows what the named button opened, the ribbon
    // still on the button's tab.
    const auto finishedOn = [](int tab) {
        Step s = done();
        s.screenTab = tab;
        switch (tab) {
        case 2:   // 确定 made the pivot table on a new sheet before Sheet1
            s.sheetTabs = sheetList(u"*Sheet4,Sheet1,Sheet2,Sheet3");
            s.select = QStringLiteral("A3");
            s.marks = {{Widget::Field, px(36, 238, 216, 162), QStringLiteral("数据透视表1|若要生成报表，请从|“数据透视表字段列表”中|选择字段。")},
                       {Widget::Field, px(470, 186, 200, 370),
                        QStringLiteral("数据透视表字段列表|选择要添加到报表的字段：|□ 月份|□ 销售额|□ 成本|□ 利润")}};
            break;
        case 4:
            s.dialog = kDialog.make(QStringLiteral("插入函数"),
                                    {label(kDialog.at(12, 36, 100, 20), QStringLiteral("搜索函数：")),
                                     field(kDialog.at(12, 56, 300, 22), QStringLiteral("请输入一条简短说明来描述您想做什么")),
                                     button(kDialog.at(320, 55, 60, 24), QStringLiteral("转到")),
                                     label(kDialog.at(12, 88, 90, 20), QStringLiteral("或选择类别：")),
                                     combo(kDialog.at(102, 86, 140, 22), QStringLiteral("常用函数")),
                                     label(kDialog.at(12, 114, 100, 20), QStringLiteral("选择函数：")),
                                     list(kDialog.at(12, 134, 370, 80), QStringLiteral("*SUM|AVERAGE|IF|COUNT"))});
            break;
        case 5:   // the database file to take the data from
            s.dialog = fileDialog(QStringLiteral("选取数据源"), QStringLiteral("查找范围："), QStringLiteral("我的数据源"),
                                  QStringLiteral("销售数据.accdb|客户资料.accdb"), {}, QStringLiteral("文件类型："),
                                  QStringLiteral("Access 数据库"), QStringLiteral("打开"));
            break;
        case 6:   // a sheet without a misspelt word: the check says it is done
            s.dialog = kSmallDialog.make(QStringLiteral("拼写检查"),
                                         {label(kSmallDialog.at(20, 50, 280, 20), QStringLiteral("已完成对整个工作表的拼写检查。")),
                                          button(kSmallDialog.cancel(), QStringLiteral("确定"))},
                                         false);
            break;
        case 7:
            s.dialog = kDialog.make(QStringLiteral("显示比例"),
                                    {label(kDialog.at(12, 36, 100, 20), QStringLiteral("缩放")),
                                     radio(kDialog.at(24, 60, 120, 20), QStringLiteral("200%")),
                                     radio(kDialog.at(24, 84, 120, 20), QStringLiteral("100%"), true),
                                     radio(kDialog.at(24, 108, 120, 20), QStringLiteral("75%")),
                                     radio(kDialog.at(24, 132, 120, 20), QStringLiteral("50%")),
                                     radio(kDialog.at(24, 156, 120, 20), QStringLiteral("25%")),
                                     radio(kDialog.at(160, 60, 160, 20), QStringLiteral("恰好容纳选定区域")),
                                     radio(kDialog.at(160, 84, 80, 20), QStringLiteral("自定义："))});
            break;
        case 8:
            if (const auto row = ribbon::findRow(8, 1))
                s.marks.push_back({Widget::Menu, {row->left, row->top + row->height, 2400, 2 * 300 + 30},
                                   QStringLiteral("自定义工具栏|加载项管理...")});
            break;
        case 11: s.dialog = chartTypeDialog(1); break;
        }
        return s;
    };
    // 数据透视表 and 打印标题 open a dialog whose 确定 does the work: the
    // question goes on in it and ends on what it made.
    const Step pivotOk = with(
        inDialog(orEnter(click(kDialog.ok(), QStringLiteral("单击“确定”"))),
                 kDialog.make(QStringLiteral("创建数据透视表"),
                              {label(kDialog.at(12, 36, 300, 20), QStringLiteral("请选择要分析的数据")),
                               radio(kDialog.at(24, 60, 200, 20), QStringLiteral("选择一个表或区域"), true),
                               label(kDialog.at(44, 86, 80, 20), QStringLiteral("表/区域：")),
                               field(kDialog.at(124, 84, 220, 22), QStringLiteral("Sheet1!$A$1:$D$6")),
                               radio(kDialog.at(24, 112, 200, 20), QStringLiteral("使用外部数据源")),
                               label(kDialog.at(12, 144, 300, 20), QStringLiteral("选择放置数据透视表的位置")),
                               radio(kDialog.at(24, 166, 200, 20), QStringLiteral("新工作表"), true),
                               radio(kDialog.at(24, 188, 200, 20), QStringLiteral("现有工作表"))})),
        [](Step &s) { s.screenTab = 2; });
    // The rows into 顶端标题行: typed, or taken by a click on row 1's
    // header, which writes $1:$1 there; then 确定 (or Enter).
    const Step printTitleRows = with(
        inDialog(typing(Act::Type, kDialog.at(140, 94, 200, 22), QStringLiteral("$1:$1|1:1"), QStringLiteral("$1:$1")),
                 pageSetup(4)),
        [](Step &s) {
            s.second = screen::rowHeader(1);
            s.screenTab = 3;
        });
    const Step printTitlesOk = with(inDialog(orEnter(click(kDialog.ok(), QStringLiteral("单击“确定”"))),
                                             pageSetup(4, QStringLiteral("$1:$1"))),
                                    [](Step &s) { s.screenTab = 3; });
    Unit u{QStringLiteral("第6章 功能区与下拉菜单"), {}};
    for (const Button &b : kButtons) {
        // The sheet opens on 开始: the candidate finds the named tab; a
        // chart just inserted and still selected opens on its 设计 tab.
        const int opened = b.tab == 11 ? 11 : 1;
        Question q = question(QString::fromUtf16(b.text).arg(ribbonlook::caption(b.tab, b.index)),
                              {ribbon(opened, b.tab * 100 + b.index, buttonHint(b.tab, b.index)),
                               finishedOn(b.tab)});
        if (b.tab == 11) {
            q.screenTab = 11;
            q.steps.front().objects = {{2, px(420, 280, 200, 150), Look::Chart, QStringLiteral("销售额")}};
        }
        if (b.tab == 1) {   // the bold button: the header row selected, then bold
            q.steps.front().select = QStringLiteral("A1:D1");
            q.steps.back().formats = {QStringLiteral("A1:D1=bold")};
        }
        if (b.tab == 2) {   // the split button's lower half: its 数据透视表 item does the same
            q.steps.front().slots = {QString(), StepRecordBuilder::ribbonAction(201, 1)};
            q.steps.front().hint += QStringLiteral("，或单击其下方的箭头选择“数据透视表”");
            q.steps.insert(q.steps.begin() + 1, pivotOk);
        }
        if (b.tab == 3) q.steps.insert(q.steps.begin() + 1, {printTitleRows, printTitlesOk});
        u.questions.push_back(std::move(q));
    }
    const auto add = [&u](Question q) { u.questions.push_back(std::move(q)); };
    add(question(QStringLiteral("利用“页面布局”选项卡，将第1行（$1:$1）设为打印标题。"), {
        with(ribbon(1, 311, QStringLiteral("单击“页面布局”选项卡，再单击“打印标题”按钮，或单击“页面设置”组右下角的对话框启动器")),
             [](Step &s) {
                 s.slots = {StepRecordBuilder::ribbonAction(311, 0, 0, u'3'), StepRecordBuilder::ribbonAction(312)};
             }),
        with(inDialog(click(kDialog.at(10 + 74 * 3, 30, 72, 22), QStringLiteral("单击“工作表”选项卡")), pageSetup(1)),
             [](Step &s) { s.screenTab = 3; }),
        printTitleRows,
        printTitlesOk,
        with(done(), [](Step &s) { s.screenTab = 3; })}));
    add(question(QStringLiteral("先单击“字体颜色”按钮，再用其右侧箭头的颜色菜单选择“黑色，文字 1”。"), {
        ribbon(1, 124, QStringLiteral("单击“字体颜色”按钮")),
        item(1, 125, 2, 0, QStringLiteral("单击“字体颜色”右侧的箭头，选择“黑色，文字 1”")),
        // Black applied to the active cell, and the button's bar black from now on.
        formatted(done(), {QStringLiteral("A1=color:#000000")})}));
    // The font box takes a typed name (its text part is the answer box) as
    // well as the list its arrow opens.
    add(question(QStringLiteral("利用“字体”框将字体设为“黑体”。"), {
        // The hint names what is typed: the workspace words it "输入 黑体 并按回车键";
        // the list's 黑体 gets its frame once the arrow opens the list.
        selecting(with(typeEnter(fontBoxText(), QStringLiteral("黑体"), QStringLiteral("黑体")),
                       [](Step &s) {
                           // The box shows the font in use, 宋体, selected: a typed name replaces it.
                           s.initial = QStringLiteral("宋体");
                           s.format = kFontBoxFormat;
                           s.ribbonTab = 1;
                           // Slots 1-3 share their columns with the answer box and its text format.
                           s.slots = {QString(), QString(), QString(), StepRecordBuilder::ribbonAction(107, 2)};
                       }),
                  QStringLiteral("A1:D1")),
        formatted(done(), {QStringLiteral("A1:D1=font:黑体")})}));
    add(question(QStringLiteral("利用“条件格式”菜单，选择“突出显示单元格规则”中的“大于”。"), {
        item(1, 136, 1, 1, QStringLiteral("单击“条件格式”，|单击“突出显示单元格规则”，|选择“大于...”")),
        inDialog(done(), kSmallDialog.make(QStringLiteral("大于"),
                                           {label(kSmallDialog.at(14, 34, 290, 20), QStringLiteral("为大于以下值的单元格设置格式：")),
                                            field(kSmallDialog.at(14, 58, 120, 22), QStringLiteral("1320")),
                                            label(kSmallDialog.at(142, 60, 30, 20), QStringLiteral("设置为")),
                                            combo(kSmallDialog.at(176, 58, 130, 22), QStringLiteral("浅红填充色深红色文本"))}))}));
    // The format dialog's 填充 tab would take more steps: the text names the button.
    add(question(QStringLiteral("利用“填充颜色”按钮，将选中单元格的填充颜色设为黄色。"), {
        // The button's colour bar is yellow: the button itself applies it too.
        with(selecting(item(1, 146, 64, 0, QStringLiteral("单击“填充颜色”按钮（颜色条为黄色），|或单击其右侧的箭头，|选择标准色中的“黄色”")),
                       QStringLiteral("A1:D1")),
             [](Step &s) { s.slots = {QString(), StepRecordBuilder::ribbonAction(145)}; }),
        formatted(done(), {QStringLiteral("A1:D1=fill:#ffff00")})}));
    add(question(QStringLiteral("在“字体”列表中单击已打勾的“宋体”。"), {
        with(item(1, 107, 1, 0, QStringLiteral("单击字体框，单击打勾的“宋体”")), [](Step &s) {
            s.slots = {QString(), QString(), StepRecordBuilder::checkedItem(107, 1, 1)};
        }),
        done()}));
    add(question(QStringLiteral("利用“公式”选项卡的“文本”函数列表插入函数LEFT。"), {
        item(4, 407, 12, 0, QStringLiteral("单击“文本”，选择“LEFT”")),
        with(inDialog(done(), kDialog.make(QStringLiteral("函数参数"),
                                           {label(kDialog.at(12, 36, 60, 20), QStringLiteral("LEFT")),
                                            label(kDialog.at(24, 62, 80, 20), QStringLiteral("Text")),
                                            field(kDialog.at(104, 60, 200, 22)),
                                            label(kDialog.at(24, 90, 80, 20), QStringLiteral("Num_chars")),
                                            field(kDialog.at(104, 88, 200, 22)),
                                            label(kDialog.at(12, 124, 370, 40),
                                                  QStringLiteral("从一个文本字符串的第一个字符开始返回指定个数的字符"))})),
             [](Step &s) {
                 s.screenTab = 4;
                 // The function goes into the active cell, which is being edited while its arguments are asked for.
                 s.editing = QStringLiteral("A1==LEFT()");
             })}));
    add(question(QStringLiteral("利用A列的筛选按钮选择“降序”。"), {
        with(item(0, 2001, 2, 0, QStringLiteral("单击A1的筛选按钮，选择“降序”")), [filter](Step &s) {
            s.second = filter;
            s.noAdvance = true;
            s.filterButtons = true;
        }),
        with(showing(done(), QStringLiteral("A2=一月,B2=1200,C2=800,D2=400,A3=五月,B3=1650,C3=950,D3=700,"
                                            "A4=四月,B4=1800,C4=1000,D4=800,A5=三月,B5=1100,C5=700,D5=400,"
                                            "A6=二月,B6=1500,C6=900,D6=600").split(u',')),
             [](Step &s) { s.filterButtons = true; })}));
    add(question(QStringLiteral("保存当前工作簿。"), {
        with(item(1, 86, 3, 0, QStringLiteral("单击“Office 按钮”选择“保存”，或单击快速访问工具栏的“保存”，或按Ctrl+S")),
             [](Step &s) { s.slots = {QString(), StepRecordBuilder::ribbonAction(87)}; }),
        // 工作簿1 was never saved: as in unit 1, its first save asks for a name and a place.
        inDialog(done(), saveAsDialog())}));
    return u;
}

}  // namespace bankgen::sample::makers
