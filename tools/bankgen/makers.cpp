/*
 * Builds the data the sample bank is made of: rectangles in twips from pixel coordinates, widgets,
 * dialog pages, context menus and the steps of a question. Each step maker starts from at, which
 * fills act, place and hint, and then adds the fields its act needs. The modifiers below take a
 * Step by value, change a few fields and return it, so calls nest, as in
 * selecting(inDialog(click(...), d), range). Dialog and menu makers lay their widgets out through
 * the frame constants and the sysmenu, menugeom, palettegeom and dropdown geometry. List and menu
 * texts are '|'-joined entries in which a leading '*' marks the chosen one.
 */
#include "makers.h"

#include "bank.h"

#include "base/twips.h"
#include "ribbon/dropdownlayout.h"
#include "workspace/sysmenu.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

namespace bankgen::sample::makers {

// Each of the four values is multiplied by twips::kPerPixel, so px(2, 3, 4, 5) is a rectangle 4 by
// 5 pixels at pixel (2, 3).
Rect px(int x, int y, int w, int h)
{
    return {x * twips::kPerPixel, y * twips::kPerPixel, w * twips::kPerPixel, h * twips::kPerPixel};
}

// The widget makers differ only in kind. The fourth field, which button, check and radio pass on,
// is the pressed or ticked state; the others leave it at its default.
Widget button(Rect r, const QString &text, bool pressed) { return {Widget::Button, r, text, pressed}; }

Widget field(Rect r, const QString &text) { return {Widget::Field, r, text}; }

Widget check(Rect r, const QString &text, bool on) { return {Widget::Check, r, text, on}; }

Widget radio(Rect r, const QString &text, bool on) { return {Widget::Radio, r, text, on}; }

Widget combo(Rect r, const QString &text) { return {Widget::Combo, r, text}; }

Widget label(Rect r, const QString &text) { return {Widget::Label, r, text}; }

Widget list(Rect r, const QString &items) { return {Widget::List, r, items}; }

// Widgets for one page of the cell-format dialog, placed by offsets from kFormatDialog. Tabs 1 to
// 6 have pages; any other number gives an empty list.
std::vector<Widget> formatPage(int tab)
{
    // Same mapping as fmt, given a one-letter name to keep the lists short.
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

// Offsets are measured from the page area's corner at kOptionsPageLeft, kOptionsPageTop, not from
// the dialog's own corner.
Rect opt(int dx, int dy, int w, int h) { return kOptions.at(kOptionsPageLeft + dx, kOptionsPageTop + dy, w, h); }

// One options page for each category from 1 to 9; any other number gives an empty page.
std::vector<Widget> optionsPage(int tab)
{
    // o is simply opt, renamed to keep the lists short.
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

// Base of every step maker: only act, place and hint are set, and every other field keeps Step's
// default.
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

// button and shift are stored as given, with no check of their range.
Step mouseClick(Rect place, int button, int shift, const QString &hint)
{
    Step s = at(Act::MouseClick, place, hint);
    s.button = button;
    s.shift = shift;
    return s;
}

// answer is the text the step expects in box; act decides how it is entered.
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

// A ribbon step has no place of its own; its menu is named by tab and menuId instead.
Step ribbon(int tab, int menuId, const QString &hint)
{
    Step s = at(Act::Ribbon, {}, hint);
    s.ribbonTab = tab;
    s.menuId = menuId;
    return s;
}

// Built on ribbon, so tab and menuId are set as well as the two item numbers.
Step item(int tab, int menuId, int item1, int item2, const QString &hint)
{
    Step s = ribbon(tab, menuId, hint);
    s.item1 = item1;
    s.item2 = item2;
    return s;
}

Step key(const QString &code, const QString &hint, QStringList alternatives)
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

// The drag's end becomes place and its start goes in second. band and dragOnto share this shape
// and differ only in act and pointer: 'S' with 2 here, 'M' with the caller's cursor there.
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

// The dragged picture is kept as an overlay at from with the given look and text. The drop point
// is stored as a separate left and top, not as a rectangle.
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

// Only the address of strip is stored, so the strip must outlive every step made from it. s
// arrives already built and only gets the tab fields added.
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

// Any slots already present are replaced by this single entry. The tab is menuId / 100, so menu
// 305 sits on tab 3.
Step orRibbon(Step s, int menuId, int item, char16_t jump)
{
    s.slots = {StepRecordBuilder::ribbonAction(menuId, item, 0, QChar(jump))};
    s.ribbonTab = menuId / 100;
    return s;
}

// slot counts from 1. slots is padded with empty strings until it holds slot entries, then entry
// slot − 1 is set: slot 3 on an empty list gives two empties followed by the action. Earlier slots
// keep their values, and a step with no ribbon tab yet gets tab 1.
Step alsoRibbon(Step s, int slot, int menuId, int item1)
{
    while (s.slots.size() < slot) s.slots.append(QString());
    s.slots[slot - 1] = StepRecordBuilder::ribbonAction(menuId, item1);
    if (!s.ribbonTab) s.ribbonTab = 1;
    return s;
}

Step alsoKeys(Step s, QStringList keys)
{
    s.keyAlternatives = std::move(keys);
    return s;
}

// The first alternative is left empty and the second is kEnter.
Step orEnter(Step s) { return alsoKeys(std::move(s), {QString(), kEnter}); }

Step formatted(Step s, QStringList formats)
{
    s.formats = std::move(formats);
    return s;
}

Step placing(Step s, std::vector<Overlay> objects)
{
    s.objects = std::move(objects);
    return s;
}

Step tabs(Step s, QStringList sheetTabs)
{
    s.sheetTabs = std::move(sheetTabs);
    return s;
}

// Splits on commas with no trimming: "A,B" gives two names, and "A, B" keeps the space in the
// second.
QStringList sheetList(const char16_t *list) { return QString::fromUtf16(list).split(u','); }

// Only the first character moves, by its code point, so "B3" shifted by 2 becomes "D3". Every cell
// must be non-empty, since at(0) reads its first character.
QStringList shifted(const QStringList &cells, int columns)
{
    QStringList out;
    for (const QString &c : cells) out.append(QChar(c.at(0).unicode() + columns) + c.mid(1));
    return out;
}

Question question(const QString &text, std::vector<Step> steps, QStringList cells)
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

Step cellEntry(Rect box, int row, const QString &answer, const QString &hint)
{
    // The box lies inside the cell's frame, two pixels in, so the frame shows on its four sides.
    box = {box.left + 30, box.top + 30, box.width - 60, box.height - 60};
    // The answer is typed through the formula bar rather than into the cell. confirm is the enter
    // button, and second comes from screen::cells with row + 1.
    Step s = typing(Act::FormulaBar, box, answer, hint);
    s.confirm = screen::enterButton();
    s.second = screen::cells(0, row + 1, 12, screen::kRows);
    return s;
}

// The four slots come in a fixed order, and the second is always empty. Each way becomes a ribbon
// action from its menu, item and jump, with the third argument fixed at 0.
Step launchers(Step s, RibbonWay first, RibbonWay third, RibbonWay fourth)
{
    const auto slot = [](const RibbonWay &w) { return StepRecordBuilder::ribbonAction(w.menuId, w.item, 0, QChar(w.jump)); };
    s.slots = {slot(first), QString(), slot(third), slot(fourth)};
    s.ribbonTab = 1;
    return s;
}

Rect fmt(int dx, int dy, int w, int h) { return kFormatDialog.at(dx, dy, w, h); }

// fileDialog uses this same function, so a step can aim at the exact file-name field the dialog
// draws.
Rect fileNameField() { return kDialog.at(90, 190, 220, 22); }

// Lays out a look-in combo, a list of places with its third place chosen, the file list, the name
// and type rows, and open and cancel buttons.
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

Dialog saveAsDialog()
{
    return fileDialog(QStringLiteral("另存为"), QStringLiteral("保存位置："), QStringLiteral("我的文档"),
                      QStringLiteral("工资表.xlsx|销售统计.xlsx|通讯录.xlsx"), QStringLiteral("工作簿1"),
                      QStringLiteral("保存类型："), QStringLiteral("Excel 工作簿"), QStringLiteral("保存"));
}

Rect optionsCategories() { return kOptions.at(10, 36, 110, 300); }

// category counts from 1 and must lie within kOptionsCategories, because it indexes that list
// directly. Each page widget is copied: a check whose text equals ticked is switched on, and
// checks that are already on stay on.
Dialog optionsDialog(int category, const QString &ticked)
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

namespace {

// Width in pixels of the sheet-tab menu; its height comes from its entries.
constexpr int kTabMenuWidth = 148;

// A context menu's entries in menu order (of the menu an item code of it
// opens), `lit` marked chosen; `arrows` gives a submenu's entry its arrow.
QStringList menuEntries(int code, const QString &lit, bool arrows = false)
{
    // firstLine gives a 1-based line number, hence the − 1 to make mid's index. The menu is parsed
    // from the kBlockLines lines that start there.
    const int menuNo = sysmenu::menuDigit(code);
    const sysmenu::Menu menu =
        sysmenu::menuFromBlock(contextMenuLines().mid(sysmenu::firstLine(code, menuNo) - 1, sysmenu::kBlockLines));
    QStringList entries;
    // Hidden groups are skipped. A cascading group adds only its header, with a tab and an arrow
    // when arrows is set; any other group adds all its items.
    for (const sysmenu::Group &g : menu.groups) {
        if (!g.shown) continue;
        if (g.cascade) entries << (arrows ? g.header + QStringLiteral("\t→") : g.header);
        else entries << g.items;
    }
    // Matching compares only the text before a tab, so a header that carries its arrow still
    // matches. Every matching entry is marked, not just the first.
    for (QString &e : entries)
        if (e.section(u'\t', 0, 0) == lit) e.prepend(u'*');
    return entries;
}

const QString kTabColourEntry = QStringLiteral("工作表标签颜色");

}  // namespace

// The pointer is the centre of the first sheet tab, converted from twips to whole pixels. The menu
// is placed within the full screen at scale 1, and the placed rectangle is returned in twips.
Widget tabMenu()
{
    const QStringList entries = menuEntries(kTabColour, kTabColourEntry);
    const Rect tab = sheetTab(1);
    const QPoint pointer((tab.left + tab.width / 2) / twips::kPerPixel, (tab.top + tab.height / 2) / twips::kPerPixel);
    const QSize size(kTabMenuWidth, menugeom::height(entries));
    const QPoint at = sysmenu::placeMenu(pointer, size, QRect(0, 0, screen::kWidth, screen::kHeight), 1.0);
    return {Widget::Menu, px(at.x(), at.y(), size.width(), size.height()), entries.join(u'|')};
}

// Placed the same way as tabMenu, with the pointer at the centre of cell, arrows on cascading
// entries and an empty lit.
Widget cellMenu(Rect cell)
{
    constexpr int kCellMenuWidth = 160;
    const QStringList entries = menuEntries(kCellCopy, {}, true);
    const QPoint pointer((cell.left + cell.width / 2) / twips::kPerPixel, (cell.top + cell.height / 2) / twips::kPerPixel);
    const QSize size(kCellMenuWidth, menugeom::height(entries));
    const QPoint at = sysmenu::placeMenu(pointer, size, QRect(0, 0, screen::kWidth, screen::kHeight), 1.0);
    return {Widget::Menu, px(at.x(), at.y(), size.width(), size.height()), entries.join(u'|')};
}

Rect tabPalette()
{
    // A submenu opens beside its entry, its first row level with it, and is
    // lifted as the menu is when its foot would pass the menu's.
    const Widget menu = tabMenu();
    const QStringList entries = menu.text.split(u'|');
    const auto lit = std::find_if(entries.begin(), entries.end(), [](const QString &e) { return e.startsWith(u'*'); });
    const QSizeF swatches = firstLevelPanelSize(kTabPaletteMenu, -1);
    // Swatch sizes come in twips and are rounded up to whole pixels; the palette is that panel
    // plus the heading above it.
    const int width = int(std::ceil(swatches.width() / twips::kPerPixel));
    const int height = palettegeom::kHeading + int(std::ceil(swatches.height() / twips::kPerPixel));
    // The palette's left edge overlaps the menu's right edge by 4 pixels.
    const int left = (menu.place.left + menu.place.width) / twips::kPerPixel - 4;
    const int menuTop = menu.place.top / twips::kPerPixel, foot = menuTop + menu.place.height / twips::kPerPixel;
    const int row = menuTop + menugeom::top(entries, int(lit - entries.begin()));
    // Example: a menu from 100 to 300, a lit row at 250 and a palette 120 pixels tall give
    // min(248, 180) = 180, so the palette is lifted until its foot meets the menu's.
    const int top = std::min(row - 2, foot - height);
    return px(left, top, width, height);
}

// The swatches start just under the heading. Their size is used in twips exactly as returned,
// without the rounding that tabPalette applies.
Rect tabPaletteSwatches()
{
    const Rect whole = tabPalette();
    const QSizeF swatches = firstLevelPanelSize(kTabPaletteMenu, -1);
    return {whole.left, whole.top + palettegeom::kHeading * twips::kPerPixel, int(swatches.width()), int(swatches.height())};
}

// Each swatch is the layout's item rectangle moved by the swatches' corner. Both calls use
// kTabPaletteMenu with -1, so the panel size and the item layout agree.
Rect tabPaletteSwatch(int item)
{
    const Rect palette = tabPaletteSwatches();
    const dropdown::LevelLayout l =
        dropdown::firstLevel(kTabPaletteMenu, -1, dropdown::kWorkspaceProfile, dropdown::Scale{}, {});
    const dropdown::Rect r = l.item(item);
    return {palette.left + int(r.left), palette.top + int(r.top), int(r.width), int(r.height)};
}

namespace {
// The gallery: each category's name over a row of four types, 74 pixels a category.
constexpr int kGalleryLeft = 126, kGalleryTop = 34, kCategoryPitch = 74, kTypePitch = 70;
// category picks the row and type the column, both counting from 1. Category 2, type 3 lands at
// (266, 128) from the dialog's corner, 64 by 50 pixels.
Rect chartType(int category, int type)
{
    return kChartDialog.at(kGalleryLeft + kTypePitch * (type - 1), kGalleryTop + 20 + kCategoryPitch * (category - 1), 64, 50);
}
}  // namespace

// Passes its argument as the category, so it gives the first picture in row type.
Rect chartTypeCell(int type) { return chartType(type, 1); }

// Category-list entries are 18 pixels apart starting at 34, so category 3 is at 70.
Rect chartCategory(int category) { return kChartDialog.at(12, 34 + 18 * (category - 1), 100, 18); }

// chosen is marked in the category list and, when it is 1 to 3, on the first picture of its row. A
// value outside the list marks nothing.
Dialog chartTypeDialog(int chosen)
{
    // The types of the categories in the gallery's first view, as their tips name them.
    static const char16_t *const kTypes[3][4] = {
        {u"簇状柱形图", u"堆积柱形图", u"百分比堆积柱形图", u"三维簇状柱形图"},
        {u"折线图", u"堆积折线图", u"百分比堆积折线图", u"带数据标记的折线图"},
        {u"饼图", u"三维饼图", u"复合饼图", u"分离型饼图"}};
    const DialogFrame &d = kChartDialog;
    QStringList categories = kChartCategories;
    if (chosen >= 1 && chosen <= categories.size()) categories[chosen - 1].prepend(u'*');
    std::vector<Widget> w{list(d.at(10, 32, 104, 204), categories.join(u'|')),
                          field(d.at(120, 32, 310, 224)),
                          field(d.at(414, 33, 15, 222)),   // the gallery's scroll bar
                          button(d.at(415, 34, 13, 60), QString()),
                          button(d.at(10, d.h - 34, 96, 24), QStringLiteral("管理模板...")),
                          button(d.at(112, d.h - 34, 110, 24), QStringLiteral("设置为默认图表"))};
    // Only the first three categories get a heading and a row of four pictures named from kTypes.
    for (int c = 1; c <= 3; ++c) {
        w.push_back(label(d.at(kGalleryLeft, kGalleryTop + kCategoryPitch * (c - 1), 200, 18), kChartCategories[c - 1]));
        for (int t = 1; t <= 4; ++t)
            w.push_back({Widget::ChartPick, chartType(c, t), QString::fromUtf16(kTypes[c - 1][t - 1]), t == 1 && c == chosen});
    }
    return d.make(QStringLiteral("更改图表类型"), w);
}

}  // namespace bankgen::sample::makers
