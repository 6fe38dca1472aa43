#include "makers.h"

#include "base/stepcodes.h"

namespace bankgen::sample::makers {

namespace {

// 保护工作表: the password and the permissions every user keeps; then the
// password asked again. Taken by 审阅's button, the question goes on in steps
// of its own whose screens keep the ribbon on 审阅.
constexpr DialogFrame kProtectDialog{352, 170, 320, 300};
Dialog protectDialog(const QString &password)
{
    const auto at = [](int dx, int dy, int w, int h) { return kProtectDialog.at(dx, dy, w, h); };
    std::vector<Widget> w{check(at(12, 32, 296, 20), QStringLiteral("保护工作表及锁定的单元格内容"), true),
                          label(at(12, 56, 296, 20), QStringLiteral("取消工作表保护时使用的密码：")),
                          field(at(12, 78, 296, 22), password),
                          label(at(12, 108, 296, 20), QStringLiteral("允许此工作表的所有用户进行：")),
                          field(at(12, 130, 296, 130))};
    const QStringList permissions{QStringLiteral("选定锁定单元格"), QStringLiteral("选定未锁定的单元格"),
                                  QStringLiteral("设置单元格格式"), QStringLiteral("设置列格式"),
                                  QStringLiteral("设置行格式"), QStringLiteral("插入列"), QStringLiteral("插入行")};
    for (int i = 0; i < permissions.size(); ++i) w.push_back(check(at(16, 132 + 18 * i, 280, 18), permissions[i], i < 2));
    return kProtectDialog.make(QStringLiteral("保护工作表"), std::move(w));
}
std::vector<Step> protectSteps()
{
    const Rect protectBox = kProtectDialog.at(12, 78, 296, 22), confirmBox = kSmallDialog.at(20, 60, 280, 22);
    const auto confirmDialog = [](const QString &password) {
        return kSmallDialog.make(QStringLiteral("确认密码"),
                                 {label(kSmallDialog.at(20, 36, 280, 20), QStringLiteral("重新输入密码：")),
                                  field(kSmallDialog.at(20, 60, 280, 22), password)});
    };
    const auto onTab = [](int tab) {
        return [tab](Step &s) { s.screenTab = tab; };
    };
    Step first = alsoRibbon(alsoRibbon(menu(sheetTab(0), kTabProtect, QStringLiteral("右击Sheet1标签，|选择“保护工作表”，|或单击“审阅”选项卡的|“保护工作表”，|或在“格式”中选择|“保护工作表...”")), 1,
                                       kReviewProtect),
                            2, kHomeFormat, kFormatProtect);
    std::vector<Step> steps{first};
    for (const int tab : {1, 6}) {
        steps.push_back(with(inDialog(typing(Act::Password, protectBox, QStringLiteral("123"), QStringLiteral("123")), protectDialog({})), onTab(tab)));
        steps.push_back(with(inDialog(orEnter(click(kProtectDialog.ok(), QStringLiteral("单击“确定”"))), protectDialog(QStringLiteral("***"))), onTab(tab)));
        // The password is asked again before the sheet is protected.
        steps.push_back(with(inDialog(typing(Act::Password, confirmBox, QStringLiteral("123"), QStringLiteral("123")), confirmDialog({})), onTab(tab)));
        steps.push_back(with(inDialog(orEnter(click(kSmallDialog.ok(), QStringLiteral("单击“确定”"))), confirmDialog(QStringLiteral("***"))), onTab(tab)));
        steps.push_back(with(done(), [tab](Step &s) {
            s.screenTab = tab;
            s.sheetProtected = true;
        }));
    }
    // 审阅's button goes on at the second run of the dialog's steps.
    steps.front().slots[0] = StepRecordBuilder::ribbonAction(kReviewProtect, 0, 0, QChar(u'0' + 2 + 5));
    return steps;
}

}  // namespace

Unit sheets()
{
    const Rect tab1 = sheetTab(0), tab2 = sheetTab(1), tab3 = sheetTab(2);
    const Rect nameField = fileNameField();
    return {QStringLiteral("第2章 工作簿与工作表"), {
        question(QStringLiteral("将工作表Sheet1重命名为“一月”，并按回车键确认。"), {
            alsoRibbon(with(doubleClick(tab1, QStringLiteral("双击工作表标签Sheet1，或右击后选择“重命名”，或单击“格式”选择“重命名工作表”")), [](Step &s) {
                s.menuAlternative = kTabRename;
            }), 1, kHomeFormat, kFormatRename),
            // The box opens over the tab with its name selected: what is typed replaces it.
            with(typeEnter(tab1, QStringLiteral("一月"), QStringLiteral("一月")),
                 [](Step &s) { s.initial = QStringLiteral("Sheet1"); }),
            tabs(done(), sheetList(u"*一月,Sheet2,Sheet3"))}),
        question(QStringLiteral("利用快捷菜单删除工作表Sheet2。"), {
            menu(tab2, kTabDelete, QStringLiteral("右击工作表标签Sheet2，|选择“删除”")),
            // The right-clicked Sheet2 was the active sheet; the one after it takes its place.
            tabs(done(), sheetList(u"Sheet1,*Sheet3"))}),
        // Shift+F11 fits no keystroke field: the text names the two routes.
        // The tab adds the sheet after the last one; the ribbon's item puts it
        // before the active sheet, so that path ends on a screen of its own.
        question(QStringLiteral("利用“插入工作表”标签或“开始”选项卡的“插入”按钮，在工作簿中插入一张新工作表。"), {
            orRibbon(click(screen::newSheetTab(3), QStringLiteral("单击“插入工作表”标签，或单击“插入”下方的箭头选择“插入工作表”")),
                     kHomeInsert, kInsertSheet, u'3'),
            tabs(done(), sheetList(u"Sheet1,Sheet2,Sheet3,*Sheet4")),
            tabs(done(), sheetList(u"*Sheet4,Sheet1,Sheet2,Sheet3"))}),
        // F12 fits no keystroke field: the text names the application menu.
        question(QStringLiteral("利用“Office 按钮”菜单，将当前工作簿另存为“成绩表”。"), {
            with(click(screen::officeButton(), QStringLiteral("单击“Office 按钮”")), [](Step &s) {
                // The quick-access bar's save button leads to the save-as box too.
                s.overlays.push_back({1, px(50, 3, 18, 18), Look::Icon, QStringLiteral("document-save")});
                s.overlays.back().jump = u'3';
            }),
            with(click(appMenuItem(4), QStringLiteral("单击“另存为”")), [](Step &s) { s.appMenu = true; }),
            // The box's default button reads 保存, as Enter presses it.
            with(inDialog(typing(Act::TypeOrClick, nameField, QStringLiteral("成绩表"), QStringLiteral("成绩表")), saveAsDialog()),
                 [](Step &s) {
                     s.confirm = kDialog.ok();
                     s.initial = QStringLiteral("工作簿1");   // selected: what is typed replaces it
                 }),
            // The status bar shows the save going on for a moment, in place of 就绪.
            with(autoStep(QStringLiteral("正在保存，请稍候")),
                 [](Step &s) { s.status = QStringLiteral("正在保存 成绩表"); }),
            with(done(), [](Step &s) { s.workbook = QStringLiteral("成绩表"); })}, kGrades),
        question(QStringLiteral("拖动工作表标签，将工作表Sheet3移动到Sheet1之前。"), {
            // The tab moves with the pointer: taken by its middle and let go
            // with the pointer on Sheet1's left half, its corner is at or left
            // of Sheet1's. A drop coordinate of 0: the axis the drag does not move.
            dragPicture(stepcode::kDragLeft, tab3, Look::SheetTab, QStringLiteral("Sheet3"), tab1.left, 0,
                        QStringLiteral("将Sheet3标签向左拖到Sheet1之前")),
            tabs(done(), sheetList(u"*Sheet3,Sheet1,Sheet2"))}),
        question(QStringLiteral("拖动工作表标签，将工作表Sheet1移动到Sheet3之后。"), {
            // Taken by its middle and let go with the pointer on Sheet3's right half.
            dragPicture(stepcode::kDragRight, tab1, Look::SheetTab, QStringLiteral("*Sheet1"), tab3.left, 0,
                        QStringLiteral("将Sheet1标签向右拖到Sheet3之后")),
            tabs(done(), sheetList(u"Sheet2,Sheet3,*Sheet1"))}),
        question(QStringLiteral("利用快捷菜单将工作表Sheet2的标签颜色设为红色。"), {
            menu(tab2, kTabColour, QStringLiteral("右击Sheet2标签，|选择“工作表标签颜色”")),
            // The palette stands open beside the menu; as the pointer comes onto
            // it, it is the live drop-down, every swatch named on hover. (The
            // demonstration opens it from its middle, the 标准色 heading.)
            with(item(0, kTabPaletteMenu, kStandardRed, 0, QStringLiteral("在“标准色”中单击“红色”")), [](Step &s) {
                s.second = tabPaletteSwatches();
                s.noAdvance = true;
                s.marks = {tabMenu(), {Widget::Palette, tabPalette(), {}}};
            }),
            tabs(done(), sheetList(u"*Sheet1,Sheet2#red,Sheet3"))}),
        question(QStringLiteral("利用快捷菜单隐藏工作表Sheet3。"), {
            menu(tab3, kTabHide, QStringLiteral("右击Sheet3标签，选择“隐藏”")),
            tabs(done(), sheetList(u"*Sheet1,Sheet2"))}),
        // Any tab's menu selects them all: the hotspot spans the three tabs.
        question(QStringLiteral("利用快捷菜单选定全部工作表。"), {
            menu({tab1.left, tab1.top, tab3.left + tab3.width - tab1.left, tab1.height}, kTabSelectAll,
                 QStringLiteral("右击任一工作表标签，|选择“选定全部工作表”")),
            with(tabs(done(), sheetList(u"*Sheet1,*Sheet2,*Sheet3")),
                 [](Step &s) { s.workbook = QStringLiteral("工作簿1 [工作组]"); })}),
        question(QStringLiteral("保护工作表Sheet1，密码为123。"), protectSteps()),
    }};
}

}  // namespace bankgen::sample::makers
