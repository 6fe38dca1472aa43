#include "questions.h"

#include "bank.h"
#include "menulook.h"
#include "ribbonlook.h"

#include "base/stepcodes.h"
#include "ribbon/dropdownlayout.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/steprecordbuilder.h"

#include <QFontMetricsF>
#include <cmath>
#include <numeric>

namespace bankgen::sample {

// ---- screen geometry -----------------------------------------------------------

namespace screen {

namespace {
constexpr int kTw = 15;
Rect px(int x, int y, int w, int h) { return {x * kTw, y * kTw, w * kTw, h * kTw}; }
}  // namespace

Rect cell(int column, int row)
{
    return px(kRowHeaderWidth + kColumnWidth * column, kFirstRowTop + kRowHeight * (row - 1), kColumnWidth,
              kRowHeight);
}
Rect cells(int column1, int row1, int column2, int row2)
{
    const Rect a = cell(column1, row1), b = cell(column2, row2);
    return {a.left, a.top, b.left + b.width - a.left, b.top + b.height - a.top};
}
Rect rowHeader(int row) { return px(0, kFirstRowTop + kRowHeight * (row - 1), kRowHeaderWidth, kRowHeight); }
Rect columnHeader(int column)
{
    return px(kRowHeaderWidth + kColumnWidth * column, kHeaderTop, kColumnWidth, kRowHeight);
}
Rect columnBorder(int column)
{
    return px(kRowHeaderWidth + kColumnWidth * (column + 1) - 3, kHeaderTop, 6, kRowHeight);
}
Rect sheetTab(int index) { return px(kFirstTabLeft + kTabWidth * index, kTabsTop, kTabWidth, kTabsHeight); }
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
    return {int(r.left), 390 + int(r.top), int(r.width), int(r.height)};
}

namespace {

using screen::cell;
using screen::sheetTab;

Rect px(int x, int y, int w, int h) { return {x * 15, y * 15, w * 15, h * 15}; }

// ---- widgets -------------------------------------------------------------------

Widget button(Rect r, const QString &text, bool pressed = false) { return {Widget::Button, r, text, pressed}; }
Widget field(Rect r, const QString &text = {}) { return {Widget::Field, r, text}; }
Widget check(Rect r, const QString &text, bool on = false) { return {Widget::Check, r, text, on}; }
Widget radio(Rect r, const QString &text, bool on = false) { return {Widget::Radio, r, text, on}; }
Widget combo(Rect r, const QString &text) { return {Widget::Combo, r, text}; }
Widget label(Rect r, const QString &text) { return {Widget::Label, r, text}; }
Widget list(Rect r, const QString &items) { return {Widget::List, r, items}; }

// A dialog at (x, y) pixels with OK and Cancel at its lower right; widgets
// are placed by the caller in screen twips.
struct DialogFrame {
    int x, y, w, h;
    Rect at(int dx, int dy, int dw, int dh) const { return px(x + dx, y + dy, dw, dh); }
    Rect ok() const { return at(w - 170, h - 34, 74, 24); }
    Rect cancel() const { return at(w - 88, h - 34, 74, 24); }
    Rect close() const { return at(w - 26, 0, 22, 24); }   // the title bar's ×
    Dialog make(const QString &title, std::vector<Widget> widgets, bool buttons = true) const
    {
        if (buttons) {
            widgets.push_back(button(ok(), QStringLiteral("确定")));
            widgets.push_back(button(cancel(), QStringLiteral("取消")));
        }
        return {title, px(x, y, w, h), std::move(widgets)};
    }
};

constexpr DialogFrame kSmallDialog{352, 240, 320, 150};
// Every dialog ends left of 680 pixels, clear of the docked question panel.
constexpr DialogFrame kDialog{272, 200, 400, 260};
// The tab dialogs of the tab-strip table: 70-pixel tabs from 10 pixels in.
constexpr DialogFrame kFormatDialog{232, 186, 440, 360};
// Excel 选项: its categories in a list down the left, the page beside it.
constexpr DialogFrame kOptions{116, 176, 560, 380};
constexpr int kOptionsPageLeft = 130, kOptionsPageTop = -40;

const TabStrip kFormatStrip{u'A', QStringLiteral("设置单元格格式"),
                            {QStringLiteral("数字"), QStringLiteral("对齐"), QStringLiteral("字体"),
                             QStringLiteral("边框"), QStringLiteral("填充"), QStringLiteral("保护")},
                            px(kFormatDialog.x, kFormatDialog.y, kFormatDialog.w, kFormatDialog.h)};
const QStringList kOptionsCategories{QStringLiteral("常用"), QStringLiteral("公式"), QStringLiteral("校对"),
                                     QStringLiteral("保存"), QStringLiteral("高级"), QStringLiteral("自定义"),
                                     QStringLiteral("加载项"), QStringLiteral("信任中心"), QStringLiteral("资源")};

// ---- the dialogs' tab pages ----------------------------------------------------

std::vector<Widget> formatPage(int tab)
{
    const auto f = [](int dx, int dy, int w, int h) { return kFormatDialog.at(dx, dy, w, h); };
    switch (tab) {
    case 1: return {label(f(16, 80, 100, 20), QStringLiteral("分类：")),
                    list(f(16, 100, 120, 206), QStringLiteral("*常规|数值|货币|会计专用|日期|时间|百分比|分数|科学记数|文本|特殊")),
                    label(f(150, 80, 100, 20), QStringLiteral("示例")), field(f(150, 100, 260, 24), QStringLiteral("900")),
                    label(f(150, 140, 260, 60), QStringLiteral("常规单元格格式不包含任何特定的数字格式。"))};
    case 2: return {label(f(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(f(20, 100, 160, 22), QStringLiteral("常规")),
                    label(f(20, 132, 120, 20), QStringLiteral("垂直对齐：")), combo(f(20, 152, 160, 22), QStringLiteral("居中")),
                    label(f(20, 186, 120, 20), QStringLiteral("文本控制")), check(f(20, 206, 160, 20), QStringLiteral("自动换行")),
                    check(f(20, 228, 160, 20), QStringLiteral("缩小字体填充")), check(f(20, 250, 160, 20), QStringLiteral("合并单元格")),
                    label(f(260, 80, 120, 20), QStringLiteral("方向")), field(f(260, 100, 150, 110), QStringLiteral("文本 ——◆"))};
    case 3: return {label(f(16, 80, 100, 20), QStringLiteral("字体：")), list(f(16, 100, 180, 120), QStringLiteral("*宋体|黑体|楷体|仿宋")),
                    label(f(216, 80, 100, 20), QStringLiteral("字形：")),
                    list(f(216, 100, 100, 120), QStringLiteral("*常规|倾斜|加粗|加粗 倾斜")),
                    label(f(336, 80, 80, 20), QStringLiteral("字号：")), list(f(336, 100, 80, 120), QStringLiteral("9|10|*11|12|14|16")),
                    label(f(16, 232, 100, 20), QStringLiteral("下划线：")), combo(f(16, 252, 180, 22), QStringLiteral("无")),
                    label(f(216, 232, 100, 20), QStringLiteral("颜色：")), combo(f(216, 252, 100, 22), QStringLiteral("自动")),
                    field(f(336, 252, 80, 40), QStringLiteral("AaBb"))};
    case 4: return {label(f(20, 80, 80, 20), QStringLiteral("预置")), button(f(40, 100, 60, 50), QStringLiteral("无")),
                    button(f(120, 100, 60, 50), QStringLiteral("外边框")), button(f(200, 100, 60, 50), QStringLiteral("内部")),
                    label(f(20, 160, 80, 20), QStringLiteral("边框")), field(f(40, 180, 220, 110), QStringLiteral("文本")),
                    label(f(290, 80, 80, 20), QStringLiteral("线条样式：")), list(f(290, 100, 120, 120), QStringLiteral("无|*———|- - - -|· · · ·|━━━")),
                    label(f(290, 232, 80, 20), QStringLiteral("颜色：")), combo(f(290, 252, 120, 22), QStringLiteral("自动"))};
    case 5: return {label(f(20, 80, 120, 20), QStringLiteral("背景色：")), button(f(20, 100, 150, 24), QStringLiteral("无颜色")),
                    button(f(20, 260, 150, 24), QStringLiteral("填充效果...")), label(f(220, 80, 120, 20), QStringLiteral("图案颜色：")),
                    combo(f(220, 100, 160, 22), QStringLiteral("自动")), label(f(220, 140, 120, 20), QStringLiteral("图案样式：")),
                    combo(f(220, 160, 160, 22), QStringLiteral("无")), label(f(220, 200, 80, 20), QStringLiteral("示例")),
                    field(f(220, 220, 180, 60))};
    case 6: return {check(f(20, 90, 150, 20), QStringLiteral("锁定"), true), check(f(20, 115, 150, 20), QStringLiteral("隐藏")),
                    label(f(20, 150, 390, 60), QStringLiteral("只有保护工作表（“审阅”选项卡“更改”组中的“保护工作表”按钮）后，锁定单元格或隐藏公式才有效。"))};
    default: return {};
    }
}

Rect opt(int dx, int dy, int w, int h) { return kOptions.at(kOptionsPageLeft + dx, kOptionsPageTop + dy, w, h); }

std::vector<Widget> optionsPage(int tab)
{
    const auto o = opt;
    switch (tab) {
    case 1: return {label(o(20, 80, 400, 20), QStringLiteral("使用 Excel 时采用的首选项")),
                    check(o(20, 104, 260, 20), QStringLiteral("选择时显示浮动工具栏"), true), check(o(20, 126, 260, 20), QStringLiteral("启用实时预览"), true),
                    check(o(20, 148, 260, 20), QStringLiteral("在功能区显示“开发工具”选项卡")),
                    label(o(20, 184, 200, 20), QStringLiteral("新建工作簿时")),
                    label(o(20, 208, 120, 20), QStringLiteral("使用的字体：")), combo(o(150, 206, 160, 22), QStringLiteral("正文字体")),
                    label(o(20, 238, 120, 20), QStringLiteral("包含的工作表数：")), field(o(150, 236, 60, 22), QStringLiteral("3")),
                    label(o(20, 268, 120, 20), QStringLiteral("用户名：")), field(o(150, 266, 160, 22), QStringLiteral("考生"))};
    case 2: return {label(o(20, 80, 120, 20), QStringLiteral("计算选项")), check(o(20, 100, 200, 20), QStringLiteral("启用迭代计算")),
                    label(o(240, 100, 100, 20), QStringLiteral("最多迭代次数：")), field(o(340, 98, 50, 22), QStringLiteral("100")),
                    label(o(20, 130, 120, 20), QStringLiteral("工作簿计算")), radio(o(20, 150, 160, 20), QStringLiteral("自动重算"), true),
                    radio(o(20, 172, 160, 20), QStringLiteral("手动重算")), label(o(20, 205, 120, 20), QStringLiteral("使用公式")),
                    check(o(20, 225, 220, 20), QStringLiteral("R1C1 引用样式")), check(o(20, 247, 220, 20), QStringLiteral("公式记忆式键入"), true)};
    case 3: return {label(o(20, 80, 400, 20), QStringLiteral("更改 Excel 更正文本和设置其格式的方式")),
                    button(o(20, 104, 130, 24), QStringLiteral("自动更正选项...")),
                    check(o(20, 140, 240, 20), QStringLiteral("忽略全部大写的单词"), true), check(o(20, 162, 240, 20), QStringLiteral("忽略包含数字的单词"), true),
                    check(o(20, 184, 240, 20), QStringLiteral("忽略网络和文件地址"), true), label(o(20, 215, 90, 20), QStringLiteral("词典语言：")),
                    combo(o(110, 213, 160, 22), QStringLiteral("中文(中国)"))};
    case 4: return {label(o(20, 80, 120, 20), QStringLiteral("保存工作簿")), label(o(20, 102, 150, 20), QStringLiteral("将文件保存为此格式：")),
                    combo(o(170, 100, 200, 22), QStringLiteral("Excel 工作簿")), check(o(20, 130, 230, 20), QStringLiteral("保存自动恢复信息时间间隔"), true),
                    field(o(255, 130, 40, 20), QStringLiteral("10")), label(o(20, 162, 110, 20), QStringLiteral("默认文件位置：")),
                    field(o(130, 160, 260, 22), QStringLiteral("D:\\我的文档"))};
    case 5: return {label(o(20, 80, 120, 20), QStringLiteral("编辑选项")), check(o(20, 100, 260, 20), QStringLiteral("按Enter键后移动所选内容")),
                    label(o(40, 124, 50, 20), QStringLiteral("方向：")), combo(o(90, 122, 80, 22), QStringLiteral("向下")),
                    check(o(20, 150, 240, 20), QStringLiteral("自动插入小数点")), check(o(20, 172, 240, 20), QStringLiteral("启用填充柄和单元格拖放功能"), true),
                    check(o(20, 194, 240, 20), QStringLiteral("允许直接在单元格内编辑"), true), label(o(20, 226, 120, 20), QStringLiteral("显示")),
                    label(o(20, 248, 220, 20), QStringLiteral("显示此数目的“最近使用的文档”：")), field(o(250, 246, 40, 22), QStringLiteral("17"))};
    case 6: return {label(o(20, 80, 180, 20), QStringLiteral("从下列位置选择命令：")), combo(o(20, 100, 180, 22), QStringLiteral("常用命令")),
                    list(o(20, 128, 180, 150), QStringLiteral("新建|打开|保存|撤消|恢复|打印预览|快速打印")),
                    button(o(210, 170, 64, 24), QStringLiteral("添加 >>")), button(o(210, 200, 64, 24), QStringLiteral("<< 删除")),
                    list(o(284, 100, 136, 178), QStringLiteral("保存|撤消|恢复"))};
    case 7: return {label(o(20, 80, 200, 20), QStringLiteral("查看和管理加载项")),
                    list(o(20, 100, 400, 140), QStringLiteral("活动应用程序加载项|（无）|非活动应用程序加载项|分析工具库|规划求解加载项|欧元工具")),
                    label(o(20, 255, 40, 20), QStringLiteral("管理：")), combo(o(60, 253, 130, 22), QStringLiteral("Excel 加载项")),
                    button(o(200, 252, 64, 24), QStringLiteral("转到..."))};
    case 8: return {label(o(20, 80, 400, 20), QStringLiteral("保护文档安全和计算机安全以及使其正常运行")),
                    label(o(20, 110, 400, 60), QStringLiteral("信任中心包含安全设置和隐私设置，这些设置可保护您的计算机的安全。")),
                    button(o(290, 190, 120, 24), QStringLiteral("信任中心设置..."))};
    case 9: return {label(o(20, 80, 280, 20), QStringLiteral("获取最新的更新。")), button(o(320, 78, 90, 24), QStringLiteral("检查更新")),
                    label(o(20, 110, 280, 20), QStringLiteral("诊断并修复程序的问题。")), button(o(320, 108, 90, 24), QStringLiteral("诊断")),
                    label(o(20, 140, 280, 20), QStringLiteral("联系我们，提出意见和建议。")), button(o(320, 138, 90, 24), QStringLiteral("联系我们")),
                    label(o(20, 170, 280, 20), QStringLiteral("版本和版权信息。")), button(o(320, 168, 90, 24), QStringLiteral("关于"))};
    default: return {};
    }
}

// ---- steps ---------------------------------------------------------------------

Step at(Act act, Rect place, const QString &hint)
{
    Step s;
    s.act = act;
    s.place = place;
    s.hint = hint;
    return s;
}
Step click(Rect place, const QString &hint) { return at(Act::Click, place, hint); }
Step doubleClick(Rect place, const QString &hint) { return at(Act::DoubleClick, place, hint); }
Step hover(Rect place, const QString &hint) { return at(Act::Hover, place, hint); }
Step mouseClick(Rect place, int button, int shift, const QString &hint)
{
    Step s = at(Act::MouseClick, place, hint);
    s.button = button;
    s.shift = shift;
    return s;
}
Step typing(Act act, Rect box, const QString &answer, const QString &hint)
{
    Step s = at(act, box, hint);
    s.answer = answer;
    return s;
}
Step typeEnter(Rect box, const QString &answer, const QString &hint)
{
    return typing(Act::TypeEnter, box, answer, hint);
}
Step ribbon(int tab, int menuId, const QString &hint)
{
    Step s = at(Act::Ribbon, {}, hint);
    s.ribbonTab = tab;
    s.menuId = menuId;
    return s;
}
// A drop-down item: the press that opens it is the candidate's to find.
Step item(int tab, int menuId, int item1, int item2, const QString &hint)
{
    Step s = ribbon(tab, menuId, hint);
    s.item1 = item1;
    s.item2 = item2;
    return s;
}
Step key(const QString &code, const QString &hint, QStringList alternatives = {})
{
    Step s = at(Act::Key, {}, hint);
    s.key = code;
    s.keyAlternatives = alternatives;
    return s;
}
Step menu(Rect place, int code, const QString &hint)
{
    Step s = at(Act::ContextMenu, place, hint);
    s.menu = code;
    return s;
}
Step band(Rect from, Rect to, int shift, const QString &hint)
{
    Step s = at(Act::Band, to, hint);
    s.second = from;
    s.shift = shift;
    s.noAdvance = true;
    s.pointerKind = u'S';
    s.pointer = 2;
    return s;
}
Step dragOnto(Rect from, Rect to, int shift, int cursor, const QString &hint)
{
    Step s = at(Act::DragOnto, to, hint);
    s.second = from;
    s.shift = shift;
    s.noAdvance = true;
    s.pointerKind = u'M';
    s.pointer = cursor;
    return s;
}
// Image5 shows `look` at `from`; the drag ends at the drop point.
Step dragPicture(int code, Rect from, Look look, const QString &text, int dropLeft, int dropTop,
                 const QString &hint)
{
    Step s = at(Act::DragPicture, {}, hint);
    s.dragCode = code;
    s.dropLeft = dropLeft;
    s.dropTop = dropTop;
    s.overlays.push_back({5, from, look, text});
    return s;
}
Step listStep(Rect box, const QStringList &items, int from, int to, const QString &hint)
{
    Step s = at(Act::List, box, hint);
    s.items = items;
    s.listFrom = from;
    s.listTo = to;
    return s;
}
Step tabStep(const TabStrip &strip, int shown, int expected, int carrier, Step s)
{
    s.tabs = &strip;
    s.tabShown = shown;
    s.tabExpected = expected;
    s.tabCarrier = carrier;
    return s;
}
Step autoStep(const QString &hint) { return at(Act::Auto, {}, hint); }
Step done() { return Step{}; }

template <typename T>
Step with(Step s, T change)
{
    change(s);
    return s;
}
Step inDialog(Step s, Dialog d)
{
    s.dialog = std::move(d);
    return s;
}
Step selecting(Step s, const QString &range)
{
    s.select = range;
    return s;
}
Step showing(Step s, QStringList cells)
{
    s.cells = std::move(cells);
    return s;
}
// The step also taken by the ribbon command `menuId` (and its drop-down item),
// going on at step `jump` ("0": the next step): the route a candidate who
// knows the ribbon takes. The ribbon's hotspots are live only on a step
// that shows its tab.
Step orRibbon(Step s, int menuId, int item, char16_t jump)
{
    s.slots = {StepRecordBuilder::ribbonAction(menuId, item, 0, QChar(jump))};
    s.ribbonTab = menuId / 100;
    return s;
}
// The step also taken by the ribbon command `menuId` (its drop-down item
// `item1`) through answer slot `slot`: the home tab shows, and a candidate
// switches tabs by their headers.
Step alsoRibbon(Step s, int slot, int menuId, int item1 = 0)
{
    while (s.slots.size() < slot) s.slots.append(QString());
    s.slots[slot - 1] = StepRecordBuilder::ribbonAction(menuId, item1);
    if (!s.ribbonTab) s.ribbonTab = 1;
    return s;
}
// Keystrokes that also answer the step, in keystroke fields 1-3 ("" none):
// fields 1 and 3 read key numbers up to 20 as F1-F9, field 2 as they stand.
Step alsoKeys(Step s, QStringList keys)
{
    s.keyAlternatives = std::move(keys);
    return s;
}
// Keystroke codes 6SKK: shift state S, key KK (13 Enter, 46 Delete, 12 F1 in
// the step code).
const QString kEnter = QStringLiteral("6013"), kDelete = QStringLiteral("6046"), kF1 = QStringLiteral("6012"),
              kF4 = QStringLiteral("6015"), kCtrlB = QStringLiteral("6266"), kCtrlC = QStringLiteral("6267"),
              kCtrlF = QStringLiteral("6270"), kCtrlS = QStringLiteral("6283"), kCtrlY = QStringLiteral("6289"),
              kCtrlZ = QStringLiteral("6290"), kCtrl2 = QStringLiteral("6250"), kAltBackspace = QStringLiteral("6408"),
              kBackspace = QStringLiteral("6008");
// Keystroke fields: Shift+F2 in field 1 (13 reads F2), Ctrl+1, Ctrl+Insert, Esc, Tab.
const QString kShiftF2 = QStringLiteral("6113"), kCtrl1 = QStringLiteral("6249"), kCtrlInsert = QStringLiteral("6245"),
              kEscape = QStringLiteral("6027"), kTab = QStringLiteral("6009");
// Shift+F5 in keystroke field 1 (16 reads F5).
const QString kShiftF5 = QStringLiteral("6116");
// Enter presses a dialog's default button.
Step orEnter(Step s) { return alsoKeys(std::move(s), {QString(), kEnter}); }
// Cell formats the sheet shows from this step on.
Step formatted(Step s, QStringList formats)
{
    s.formats = std::move(formats);
    return s;
}
// The pictures and charts on the sheet from this step on.
Step placing(Step s, std::vector<Overlay> objects)
{
    s.objects = std::move(objects);
    return s;
}
// The sheet tabs from this step on.
Step tabs(Step s, QStringList sheetTabs)
{
    s.sheetTabs = std::move(sheetTabs);
    return s;
}
QStringList sheetList(const char16_t *list) { return QString::fromUtf16(list).split(u','); }
// Cell assignments moved `columns` columns to the right.
QStringList shifted(const QStringList &cells, int columns)
{
    QStringList out;
    for (const QString &c : cells) out.append(QChar(c.at(0).unicode() + columns) + c.mid(1));
    return out;
}

// ---- shared sheets -------------------------------------------------------------

const QStringList kSales{
    QStringLiteral("A1=月份"), QStringLiteral("B1=销售额"), QStringLiteral("C1=成本"), QStringLiteral("D1=利润"),
    QStringLiteral("A2=一月"), QStringLiteral("B2=1200"), QStringLiteral("C2=800"), QStringLiteral("D2=400"),
    QStringLiteral("A3=二月"), QStringLiteral("B3=1500"), QStringLiteral("C3=900"), QStringLiteral("D3=600"),
    QStringLiteral("A4=三月"), QStringLiteral("B4=1100"), QStringLiteral("C4=700"), QStringLiteral("D4=400"),
    QStringLiteral("A5=四月"), QStringLiteral("B5=1800"), QStringLiteral("C5=1000"), QStringLiteral("D5=800"),
    QStringLiteral("A6=五月"), QStringLiteral("B6=1650"), QStringLiteral("C6=950"), QStringLiteral("D6=700"),
};
const QStringList kGrades{
    QStringLiteral("A1=姓名"), QStringLiteral("B1=语文"), QStringLiteral("C1=数学"), QStringLiteral("D1=英语"),
    QStringLiteral("A2=张三"), QStringLiteral("B2=86"), QStringLiteral("C2=92"), QStringLiteral("D2=78"),
    QStringLiteral("A3=李四"), QStringLiteral("B3=75"), QStringLiteral("C3=88"), QStringLiteral("D3=91"),
    QStringLiteral("A4=王五"), QStringLiteral("B4=93"), QStringLiteral("C4=70"), QStringLiteral("D4=85"),
    QStringLiteral("A5=赵六"), QStringLiteral("B5=68"), QStringLiteral("C5=81"), QStringLiteral("D5=90"),
};

Question question(const QString &text, std::vector<Step> steps, QStringList cells = kSales)
{
    Question q;
    q.text = text;
    q.steps = std::move(steps);
    q.cells = std::move(cells);
    return q;
}
Question illustrated(Question q)
{
    q.illustrated = true;
    return q;
}

// Typed into a cell (or the formula bar) and confirmed there: Enter, the
// formula bar's check mark, or a click on the sheet below the cell.
Step cellEntry(Rect box, int row, const QString &answer, const QString &hint)
{
    // The box lies inside the cell's frame, two pixels in, so the frame shows on its four sides.
    box = {box.left + 30, box.top + 30, box.width - 60, box.height - 60};
    Step s = typing(Act::FormulaBar, box, answer, hint);
    s.confirm = screen::enterButton();
    s.second = screen::cells(0, row + 1, 12, screen::kRows);
    return s;
}

// The context-menu codes the steps use (see contextMenuLines()).
constexpr int kCellCopy = 3121, kCellDelete = 3126, kCellClear = 3127, kSortDescending = 3151,
              kInsertNote = 3160, kFormatCells = 3161;
constexpr int kTabInsert = 3220, kTabDelete = 3221, kTabRename = 3222, kTabProtect = 3225, kTabColour = 3226,
              kTabHide = 3240, kTabSelectAll = 3243;
constexpr int kRowInsert = 4125, kRowHeight = 4140, kColumnWidth = 4240;
constexpr int kChartType = 5140;
constexpr int kOfficeMenu = 86, kOfficeSave = 3, kQuickSave = 87;
constexpr int kHomeInsert = 159, kHomeFormat = 152, kHomeClear = 154, kHomeFind = 143;
constexpr int kFormatRowHeight = 1, kFormatColumnWidth = 3, kFormatRename = 7, kFormatProtect = 10;
constexpr int kInsertRow = 2, kInsertSheet = 4, kClearContents = 3, kFindItem = 1;
constexpr int kReviewNote = 608, kReviewProtect = 615, kDataDescending = 512, kDataSort = 513, kReviewShowNotes = 613;
constexpr int kPictureMenu = 3100, kPictureFormat = 6161;   // family 4 through "RA"

// The 开始 tab's group launchers that open 设置单元格格式, and 边框 › 其他边框....
constexpr int kFontLauncher = 128, kNumberLauncher = 149, kAlignLauncher = 157, kMoreBorders = 19;

// A ribbon command that also answers a step: a button or drop-down item and
// the step it goes on at ("0": the next step).
struct RibbonWay {
    int menuId;
    int item = 0;
    char16_t jump = u'0';
};
// Slot 2 shares its columns with keystroke field 1, which holds Ctrl+1: the
// ways go into slots 1, 3 and 4.
Step launchers(Step s, RibbonWay first, RibbonWay third, RibbonWay fourth)
{
    const auto slot = [](const RibbonWay &w) { return StepRecordBuilder::ribbonAction(w.menuId, w.item, 0, QChar(w.jump)); };
    s.slots = {slot(first), QString(), slot(third), slot(fourth)};
    s.ribbonTab = 1;
    return s;
}

// The tab page of the format dialog: the target widgets of a step, drawn
// on the expected tab.
Rect fmt(int dx, int dy, int w, int h) { return kFormatDialog.at(dx, dy, w, h); }
// Excel 选项 on `category` (from 1), the category list marking it and the
// check box `ticked` ticked.
// A file box (另存为, 选取数据源): where it looks, the folder pane down its
// left, the files, the name and the type, and its two buttons.
Rect fileNameField() { return kDialog.at(90, 190, 220, 22); }
Dialog fileDialog(const QString &title, const QString &lookIn, const QString &folder, const QString &files,
                  const QString &name, const QString &typeLabel, const QString &type, const QString &open)
{
    return kDialog.make(title,
                        {label(kDialog.at(20, 38, 70, 20), lookIn), combo(kDialog.at(90, 36, 200, 22), folder),
                         list(kDialog.at(12, 66, 70, 114), QStringLiteral("我最近的文档|桌面|*我的文档|我的电脑|网上邻居")),
                         list(kDialog.at(90, 66, 298, 114), files),
                         label(kDialog.at(20, 190, 70, 22), QStringLiteral("文件名：")), field(fileNameField(), name),
                         label(kDialog.at(20, 220, 70, 20), typeLabel), combo(kDialog.at(90, 218, 130, 22), type),
                         button(kDialog.ok(), open), button(kDialog.cancel(), QStringLiteral("取消"))},
                        false);
}
// 另存为 as a workbook never saved opens it: 工作簿1 in the name box.
Dialog saveAsDialog()
{
    return fileDialog(QStringLiteral("另存为"), QStringLiteral("保存位置："), QStringLiteral("我的文档"),
                      QStringLiteral("工资表.xlsx|销售统计.xlsx|通讯录.xlsx"), QStringLiteral("工作簿1"),
                      QStringLiteral("保存类型："), QStringLiteral("Excel 工作簿"), QStringLiteral("保存"));
}
Rect optionsCategories() { return kOptions.at(10, 36, 110, 300); }
Dialog optionsDialog(int category, const QString &ticked = {})
{
    QStringList items = kOptionsCategories;
    items[category - 1].prepend(u'*');
    std::vector<Widget> widgets{list(optionsCategories(), items.join(u'|'))};
    for (Widget w : optionsPage(category)) {
        w.on = w.on || (w.kind == Widget::Check && w.text == ticked);
        widgets.push_back(w);
    }
    return kOptions.make(QStringLiteral("Excel 选项"), std::move(widgets));
}

// The sheet tab's colours open as a palette above the tabs, clear of the
// docked question panel; standard colour 2 is red.
constexpr int kStandardRed = 62;
Rect tabPalette() { return px(180, 360, palettegeom::kWidth, palettegeom::kHeight); }
Rect tabPaletteSwatch(int item)
{
    return px(180 + palettegeom::left(item), 360 + palettegeom::top(item), palettegeom::kSide, palettegeom::kSide);
}
// A swatch's hotspot takes the two pixels round it, half the way to its
// neighbours, so the teaching frame stands round the colour, not on it.
Rect tabPaletteSwatchSpot(int item)
{
    const Rect r = tabPaletteSwatch(item);
    return {r.left - 30, r.top - 30, r.width + 60, r.height + 60};
}

// 更改图表类型 with each type's picture: `chosen` from 1 (柱形图), 0 none.
Rect chartTypeCell(int type) { return kDialog.at(20 + 100 * (type - 1), 50, 90, 76); }
Dialog chartTypeDialog(int chosen)
{
    std::vector<Widget> w;
    const QStringList names{QStringLiteral("柱形图"), QStringLiteral("折线图"), QStringLiteral("饼图")};
    for (int i = 0; i < names.size(); ++i) w.push_back({Widget::ChartPick, chartTypeCell(i + 1), names[i], i + 1 == chosen});
    return kDialog.make(QStringLiteral("更改图表类型"), w);
}

// ---- the units -----------------------------------------------------------------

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
        question(QStringLiteral("按住Shift键右击单元格B3。"), {
            mouseClick(b3, 2, 1, QStringLiteral("按住Shift键右击B3单元格")),
            selecting(done(), QStringLiteral("B3"))}),
        // A1 is the active cell already: the Shift+click alone selects the range.
        question(QStringLiteral("按住Shift键用鼠标选定区域A1:D8。"), {
            selecting(mouseClick(d8, 1, 1, QStringLiteral("按住Shift键单击D8单元格")), QStringLiteral("A1")),
            selecting(done(), QStringLiteral("A1:D8"))}),
    }};
}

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
        steps.push_back(with(done(), onTab(tab)));
    }
    // 审阅's button goes on at the second run of the dialog's steps.
    steps.front().slots[0] = StepRecordBuilder::ribbonAction(kReviewProtect, 0, 0, QChar(u'0' + 2 + 5));
    return steps;
}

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
            // The status bar shows the save going on for a moment.
            with(autoStep(QStringLiteral("正在保存，请稍候")),
                 [](Step &s) { s.marks.push_back(label(px(6, 585, 160, 14), QStringLiteral("正在保存 成绩表"))); }),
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
            with(click(tabPaletteSwatchSpot(kStandardRed), QStringLiteral("在“标准色”中单击“红色”")),
                 [](Step &s) { s.marks = {{Widget::Palette, tabPalette(), {}}}; }),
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

Unit entry()
{
    const Rect a1 = cell(0, 1), b2 = cell(1, 2), b7 = cell(1, 7), c5 = cell(2, 5), a8 = cell(0, 8);
    const Rect findBox = kDialog.at(100, 60, 200, 22);
    const Rect heightBox = kSmallDialog.at(100, 50, 120, 22);
    const Rect widthBox = kSmallDialog.at(100, 50, 120, 22);
    const Rect deleteUp = kSmallDialog.at(20, 58, 200, 20);
    const auto deleteDialog = [deleteUp](bool up) {
        return kSmallDialog.make(QStringLiteral("删除"),
                                 {radio(kSmallDialog.at(20, 36, 200, 20), QStringLiteral("右侧单元格左移"), !up),
                                  radio(deleteUp, QStringLiteral("下方单元格上移"), up),
                                  radio(kSmallDialog.at(20, 80, 120, 20), QStringLiteral("整行")),
                                  radio(kSmallDialog.at(160, 80, 120, 20), QStringLiteral("整列"))});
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
            // The text names the formula bar: it is clicked into, and only what
            // is typed there counts, confirmed by Enter or its check mark.
            selecting(click(screen::formulaEdit(), QStringLiteral("单击编辑栏")), QStringLiteral("B7")),
            with(selecting(typing(Act::TypeOrClick, screen::formulaEdit(), QStringLiteral("=SUM(B2:B6)"), QStringLiteral("=SUM(B2:B6)")),
                           QStringLiteral("B7")),
                 [](Step &s) { s.confirm = screen::enterButton(); }),
            // Enter, the check mark and a click share one finished screen: B8, as Enter leaves it.
            showing(selecting(done(), QStringLiteral("B8")), {QStringLiteral("B7=7250|=SUM(B2:B6)")})}),
        // Enter presses 查找下一个, the box's default button: the text names it.
        question(QStringLiteral("打开“查找”对话框，用“查找下一个”查找“张三”。"), {
            alsoRibbon(key(kCtrlF, QStringLiteral("按Ctrl+F或Shift+F5，或单击“查找和选择”选择“查找...”"), {kShiftF5}), 1, kHomeFind,
                       kFindItem),
            with(inDialog(typing(Act::TypeOrClick, findBox, QStringLiteral("张三"), QStringLiteral("张三")),
                          kDialog.make(QStringLiteral("查找和替换"),
                                       {button(kDialog.at(10, 30, 60, 22), QStringLiteral("查找"), true),
                                        button(kDialog.at(72, 30, 60, 22), QStringLiteral("替换")),
                                        label(kDialog.at(20, 62, 80, 20), QStringLiteral("查找内容：")),
                                        button(kDialog.at(14, 200, 90, 24), QStringLiteral("选项(T) >>")),
                                        field(findBox),
                                        button(kDialog.at(112, 200, 90, 24), QStringLiteral("查找全部")),
                                        button(kDialog.at(210, 200, 90, 24), QStringLiteral("查找下一个"))},
                                       false)),
                 [](Step &s) {
                     s.confirm = kDialog.at(210, 200, 90, 24);
                     s.dialog->widgets.push_back(button(kDialog.cancel(), QStringLiteral("关闭")));
                 }),
            selecting(done(), QStringLiteral("A2"))}, kGrades),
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
        question(QStringLiteral("将第3行的行高设为20。"), {
            selecting(alsoRibbon(menu(screen::rowHeader(3), kRowHeight, QStringLiteral("右击第3行的行号，选择“行高”，或单击“格式”选择“行高...”")), 1,
                                 kHomeFormat, kFormatRowHeight),
                      QStringLiteral("A3")),
            with(inDialog(typing(Act::TypeOrClick, heightBox, QStringLiteral("20"), QStringLiteral("20")),
                          kSmallDialog.make(QStringLiteral("行高"),
                                            {label(kSmallDialog.at(20, 52, 80, 20), QStringLiteral("行高(R)：")),
                                             field(heightBox, QStringLiteral("13.5"))})),
                 [](Step &s) {
                     s.confirm = kSmallDialog.ok();
                     s.initial = QStringLiteral("13.5");   // the current height, selected: what is typed replaces it
                     s.select = QStringLiteral("3:3");   // the row header right-clicked selects its row
                 }),
            // 20 points against 13.5: the row 9 pixels taller.
            formatted(selecting(done(), QStringLiteral("3:3")), {QStringLiteral("3=height:9")})}),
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
        question(QStringLiteral("将C列的列宽设为12。"), {
            selecting(alsoRibbon(menu(screen::columnHeader(2), kColumnWidth, QStringLiteral("右击C列的列标，|选择“列宽”，|或单击“格式”选择“列宽...”")), 1,
                                 kHomeFormat, kFormatColumnWidth),
                      QStringLiteral("C1")),
            with(inDialog(typing(Act::TypeOrClick, widthBox, QStringLiteral("12"), QStringLiteral("12")),
                          kSmallDialog.make(QStringLiteral("列宽"),
                                            {label(kSmallDialog.at(20, 52, 80, 20), QStringLiteral("列宽(C)：")),
                                             field(widthBox, QStringLiteral("8.38"))})),
                 [](Step &s) {
                     s.confirm = kSmallDialog.ok();
                     s.initial = QStringLiteral("8.38");   // the current width, selected: what is typed replaces it
                 }),
            // 12 characters against 8.38: the column 31 pixels wider.
            formatted(selecting(done(), QStringLiteral("C1")), {QStringLiteral("C=width:31")})}),
        illustrated(question(QStringLiteral("按照图示，右击行号或利用“开始”选项卡的“插入”按钮，在第3行之前插入一行。"), {
            selecting(alsoRibbon(menu(screen::rowHeader(3), kRowInsert, QStringLiteral("右击第3行的行号，选择“插入”，或单击“插入”下方的箭头选择“插入工作表行”")), 1,
                                 kHomeInsert, kInsertRow),
                      QStringLiteral("A3")),
            showing(done(), QStringLiteral("A3=,B3=,C3=,D3=,A4=二月,B4=1500,C4=900,D4=600,A5=三月,B5=1100,C5=700,D5=400,"
                                           "A6=四月,B6=1800,C6=1000,D6=800,A7=五月,B7=1650,C7=950,D7=700").split(u','))})),
        // Clicking A8 and pressing Delete fits no step: the text names the menu for both.
        question(QStringLiteral("利用快捷菜单删除C5单元格（下方单元格上移），再利用快捷菜单清除A8单元格的内容。"), {
            menu(c5, kCellDelete, QStringLiteral("右击C5单元格，|选择“删除...”")),
            // 删除... proposes moving the cells left for one cell: the
            // candidate chooses 下方单元格上移, then 确定.
            selecting(inDialog(click(deleteUp, QStringLiteral("单击“下方单元格上移”")), deleteDialog(false)),
                      QStringLiteral("C5")),
            selecting(inDialog(orEnter(click(kSmallDialog.ok(), QStringLiteral("单击“确定”"))), deleteDialog(true)),
                      QStringLiteral("C5")),
            // The cells under C5 have moved up.
            showing(selecting(menu(a8, kCellClear, QStringLiteral("右击A8单元格，选择“清除内容”")), QStringLiteral("C5")),
                    {QStringLiteral("C5=950"), QStringLiteral("C6=")}),
            showing(selecting(done(), QStringLiteral("A8")), {QStringLiteral("A8=")})}, kSales + QStringList{QStringLiteral("A8=备注")}),
    }};
}

Unit formats()
{
    // The preview turns bold once 加粗 is chosen.
    const auto fontPage = [](const QString &styles) {
        Widget preview = field(fmt(336, 252, 80, 40), QStringLiteral("AaBb"));
        preview.on = styles.contains(QStringLiteral("*加粗"));
        return std::vector<Widget>{
            label(fmt(16, 80, 100, 20), QStringLiteral("字体：")), list(fmt(16, 100, 180, 120), QStringLiteral("*宋体|黑体|楷体|仿宋")),
            label(fmt(216, 80, 100, 20), QStringLiteral("字形：")), list(fmt(216, 100, 100, 120), styles), preview};
    };
    const Rect bold = fmt(218, 142, 96, 18);
    const Rect alignCombo = fmt(20, 100, 160, 22);
    // Four rows (it scrolls), so the open list leaves 文本控制's 自动换行 in sight.
    const Rect alignList = fmt(20, 122, 160, 76);
    const QStringList aligns{QStringLiteral("常规"), QStringLiteral("靠左(缩进)"), QStringLiteral("居中"),
                             QStringLiteral("靠右(缩进)"), QStringLiteral("填充"), QStringLiteral("两端对齐"),
                             QStringLiteral("跨列居中"), QStringLiteral("分散对齐(缩进)")};
    const Rect outline = fmt(120, 100, 60, 50);
    const std::vector<Widget> borderPage{label(fmt(20, 80, 80, 20), QStringLiteral("预置")), button(outline, QStringLiteral("外边框")),
                                         button(fmt(200, 100, 60, 50), QStringLiteral("内部"))};
    const Rect picture = px(420, 260, 160, 120);
    const Rect chart = px(370, 230, 300, 200);   // clear of the docked panel
    const Rect b2 = cell(1, 2);
    const Rect sortOrder = kDialog.at(250, 70, 120, 22), sortOrderList = kDialog.at(250, 92, 120, 60);
    const QStringList sortOrders{QStringLiteral("升序"), QStringLiteral("降序"), QStringLiteral("自定义序列...")};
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
        return alsoKeys(launchers(selecting(menu(cell(2, 3), kFormatCells,
                                                 QStringLiteral("右击C3单元格，选择“设置单元格格式”|（或按Ctrl+1，或") + ways),
                                            QStringLiteral("C3")),
                                  button, opener, {kNumberLauncher}),
                        {kCtrl1});
    };
    return {QStringLiteral("第4章 格式设置"), {
        // Ctrl+B, Ctrl+2 and Ctrl+Shift+& would skip the dialog's steps: these texts name the dialog
        // and the one button that is judged besides it.
        question(QStringLiteral("利用“设置单元格格式”对话框，或单击“开始”选项卡的“加粗”按钮，将C3单元格的字形设为加粗。"), {
            openFormat(QStringLiteral("单击“字体”组右下角的|对话框启动器），或单击“加粗”"), {114, 0, u'5'}, {kFontLauncher, 0, u'3'}),
            with(tabStep(kFormatStrip, 1, 3, 1, click(bold, QStringLiteral("单击“字形”中的“加粗”"))), [&](Step &s) {
                s.tabPage = fontPage(QStringLiteral("*常规|倾斜|加粗|加粗 倾斜"));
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
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("常规"))};
                     s.jump = u'4';
                 }),
            // Opened by the 对齐方式 group's launcher: on its 对齐 tab.
            with(tabStep(kFormatStrip, 2, 2, 1, click(alignCombo, QStringLiteral("单击“水平对齐”下显示“常规”的下拉框"))),
                 [&](Step &s) {
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("常规"))};
                 }),
            with(tabStep(kFormatStrip, 2, 2, 1, listStep(alignList, aligns, 0, 2, QStringLiteral("选择“居中”"))),
                 [&](Step &s) {
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("常规"))};
                 }),
            with(tabStep(kFormatStrip, 2, 2, 1, orEnter(click(kFormatDialog.ok(), QStringLiteral("单击“确定”")))),
                 [&](Step &s) {
                     s.tabPage = {label(fmt(20, 80, 120, 20), QStringLiteral("水平对齐：")), combo(alignCombo, QStringLiteral("居中"))};
                 }),
            formatted(selecting(done(), QStringLiteral("C3")), {QStringLiteral("C3=center")})}),
        question(QStringLiteral("利用“设置单元格格式”对话框或“边框”菜单的“外侧框线”，为C3单元格添加外边框。"), {
            openFormat(QStringLiteral("在“边框”菜单中选择|“其他边框”），或在“边框”菜单中|选择“外侧框线”"), {148, 7, u'5'},
                       {148, kMoreBorders, u'3'}),
            with(tabStep(kFormatStrip, 1, 4, 1, click(outline, QStringLiteral("单击“外边框”"))), [&](Step &s) {
                s.tabPage = borderPage;
                s.back = 2;
                s.backPlace = kFormatDialog.cancel();
                s.jump = u'4';
            }),
            // Opened by 边框 › 其他边框: on its 边框 tab.
            with(tabStep(kFormatStrip, 4, 4, 1, click(outline, QStringLiteral("单击“外边框”"))), [&](Step &s) {
                s.tabPage = borderPage;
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
                s.menuAlternative = kPictureFormat;
                s.menuShortForm = true;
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
                s.overlays.push_back({2, chart, Look::Chart, QStringLiteral("销售额")});
                s.objects = {{2, chart, Look::Chart, QStringLiteral("销售额")}};
            }),
            inDialog(click(chartTypeCell(2), QStringLiteral("单击“折线图”")), chartTypeDialog(1)),
            inDialog(orEnter(click(kDialog.ok(), QStringLiteral("单击“确定”"))), chartTypeDialog(2)),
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

Unit objects()
{
    const Rect a1 = cell(0, 1), c5 = cell(2, 5), e8 = cell(4, 8), c1 = cell(2, 1), f1 = cell(5, 1);
    // 200 x 150: wherever a text sends it, it stays clear of the docked panel.
    const Rect chart = px(420, 280, 200, 150);
    // A selection's top edge, grabbed from two pixels above it to four below.
    const auto topEdge = [](Rect r) { return Rect{r.left, r.top - 30, r.width, 90}; };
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
    const auto pageSetup = [](int shown) {
        const QStringList names{QStringLiteral("页面"), QStringLiteral("页边距"), QStringLiteral("页眉/页脚"),
                                QStringLiteral("工作表")};
        std::vector<Widget> w;
        for (int i = 0; i < names.size(); ++i) w.push_back(button(kDialog.at(10 + 74 * i, 30, 72, 22), names[i], i + 1 == shown));
        if (shown == 4)
            w.insert(w.end(), {label(kDialog.at(20, 70, 120, 20), QStringLiteral("打印标题")),
                               label(kDialog.at(20, 96, 120, 20), QStringLiteral("顶端标题行：")),
                               field(kDialog.at(140, 94, 200, 22))});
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
    // The rows typed into 顶端标题行, then 确定 (or Enter).
    const Step printTitles = with(
        inDialog(typing(Act::TypeOrClick, kDialog.at(140, 94, 200, 22), QStringLiteral("$1:$1|1:1"), QStringLiteral("$1:$1")),
                 pageSetup(4)),
        [](Step &s) {
            s.confirm = kDialog.ok();
            s.screenTab = 3;
        });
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
        if (b.tab == 3) q.steps.insert(q.steps.begin() + 1, printTitles);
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
        printTitles,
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

// The name each step's answer gives its control, read from what the screen
// draws at the step's hotspot; the tests hold the question's words to it.
QString sheetName(QString tab)
{
    if (tab.startsWith(u'*')) tab.remove(0, 1);
    return tab.section(u'#', 0, 0);
}

bool sameRect(const Rect &a, const Rect &b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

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
    for (int c = 0; c < 13; ++c) {
        if (sameRect(r, screen::columnHeader(c))) return QString(QChar(u'A' + c));
        for (int row = 1; row <= screen::kRows; ++row)
            if (sameRect(r, screen::cell(c, row))) return QString(QChar(u'A' + c)) + QString::number(row);
    }
    for (int row = 1; row <= screen::kRows; ++row)
        if (sameRect(r, screen::rowHeader(row))) return QString::number(row);
    return {};
}

bool typing(Act a) { return (a >= Act::Type && a <= Act::FormulaBar) || a == Act::List; }

void nameSteps(std::vector<Unit> &units)
{
    for (Unit &u : units)
        for (Question &q : u.questions) {
            QStringList sheetTabs = q.sheets;
            for (Step &s : q.steps) {
                if (!s.sheetTabs.isEmpty()) sheetTabs = s.sheetTabs;
                if (s.act == Act::Ribbon && s.menuId) {
                    if (s.item2) s.names = menulook::caption(s.menuId * 100 + s.item1, s.item2);
                    else if (s.item1) s.names = menulook::caption(s.menuId, s.item1);
                    // A fixed hotspot's command id is its index (61..96), a tab button's tab x 100 + index.
                    else s.names = ribbonlook::caption(s.menuId < 100 ? 1 : s.menuId / 100, s.menuId < 100 ? s.menuId : s.menuId % 100);
                } else if (s.act == Act::Ribbon && s.slots.size() > 2 && s.slots[2].startsWith(u'D')) {
                    s.names = menulook::caption(s.slots[2].mid(1, 4).toInt(), s.slots[2].mid(5, 2).toInt());
                } else if (!typing(s.act) && s.act != Act::DragPicture && !s.place.empty()) {
                    s.names = nameAt(s, s.place, sheetTabs);
                }
            }
        }
}

std::vector<Unit> build()
{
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
    std::vector<QString> codes;
    for (size_t u = 0; u < kPaperUnits; ++u)
        for (size_t q = 1; q <= units()[u].questions.size(); ++q)
            codes.push_back(QString::number(u * 100 + q).rightJustified(4, u'0'));
    std::vector<size_t> strides;
    for (size_t stride = 1; strides.size() < 4; stride += 2)
        if (std::gcd(stride, codes.size()) == 1) strides.push_back(stride);
    std::vector<Paper> out;
    for (const size_t stride : strides) {
        QString paper;
        for (size_t i = 0; i < 40; ++i) paper += codes[(out.size() * 13 + i * stride) % codes.size()];
        out.push_back({paper});
    }
    return out;
}

}  // namespace

const std::vector<Unit> &units()
{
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
    return {};
}

QString screenshot(int unit, int question, int step)
{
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
    int n = 0;
    for (const Step &s : us[size_t(unit)].questions[size_t(question - 1)].steps) {
        std::vector<PlacedOverlay> placed;
        if (s.tabs)
            placed.push_back({{s.tabCarrier, s.tabs->place, Look::TabDialog, s.tabs->title}, overlayPicture(unit, question, ++n), &s});
        for (const Overlay &o : s.overlays) placed.push_back({o, overlayPicture(unit, question, ++n), &s});
        out.push_back(std::move(placed));
    }
    return out;
}

QString illustration(int unit, int question)
{
    const auto &us = units();
    if (unit < 0 || size_t(unit) >= us.size() || question < 1 || size_t(question) > us[size_t(unit)].questions.size())
        return {};
    return us[size_t(unit)].questions[size_t(question - 1)].illustrated ? screenshot(unit, question, 0) : QString();
}

}  // namespace bankgen::sample
