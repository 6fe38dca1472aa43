#pragma once
// What the units' questions are made of: the screen's dialogs and their tab
// pages, the widgets drawn on a screenshot, the step makers, the sheets the
// questions start from and the codes of the commands the steps name.

#include "questions.h"

#include "workspace/steprecordbuilder.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace bankgen::sample::makers {

using screen::cell;
using screen::sheetTab;

// Pixels (design screen) to twips.
Rect px(int x, int y, int w, int h);

// ---- widgets -------------------------------------------------------------------

Widget button(Rect r, const QString &text, bool pressed = false);
Widget field(Rect r, const QString &text = {});
Widget check(Rect r, const QString &text, bool on = false);
Widget radio(Rect r, const QString &text, bool on = false);
Widget combo(Rect r, const QString &text);
Widget label(Rect r, const QString &text);
Widget list(Rect r, const QString &items);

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

inline constexpr DialogFrame kSmallDialog{352, 240, 320, 150};
// Every dialog ends left of 680 pixels, clear of the docked question panel.
inline constexpr DialogFrame kDialog{272, 200, 400, 260};
// The tab dialogs of the tab-strip table: 70-pixel tabs from 10 pixels in.
inline constexpr DialogFrame kFormatDialog{232, 186, 440, 360};
// Excel 选项: its categories in a list down the left, the page beside it.
inline constexpr DialogFrame kOptions{116, 176, 560, 380};
inline constexpr int kOptionsPageLeft = 130, kOptionsPageTop = -40;

inline const TabStrip kFormatStrip{u'A', QStringLiteral("设置单元格格式"),
                                   {QStringLiteral("数字"), QStringLiteral("对齐"), QStringLiteral("字体"),
                                    QStringLiteral("边框"), QStringLiteral("填充"), QStringLiteral("保护")},
                                   px(kFormatDialog.x, kFormatDialog.y, kFormatDialog.w, kFormatDialog.h)};
inline const QStringList kOptionsCategories{QStringLiteral("常用"), QStringLiteral("公式"), QStringLiteral("校对"),
                                            QStringLiteral("保存"), QStringLiteral("高级"), QStringLiteral("自定义"),
                                            QStringLiteral("加载项"), QStringLiteral("信任中心"), QStringLiteral("资源")};

// ---- the dialogs' tab pages ----------------------------------------------------

std::vector<Widget> formatPage(int tab);

Rect opt(int dx, int dy, int w, int h);

std::vector<Widget> optionsPage(int tab);

// ---- steps ---------------------------------------------------------------------

Step at(Act act, Rect place, const QString &hint);
Step click(Rect place, const QString &hint);
Step doubleClick(Rect place, const QString &hint);
Step hover(Rect place, const QString &hint);
Step mouseClick(Rect place, int button, int shift, const QString &hint);
Step typing(Act act, Rect box, const QString &answer, const QString &hint);
Step typeEnter(Rect box, const QString &answer, const QString &hint);
Step ribbon(int tab, int menuId, const QString &hint);
// A drop-down item: the press that opens it is the candidate's to find.
Step item(int tab, int menuId, int item1, int item2, const QString &hint);
Step key(const QString &code, const QString &hint, QStringList alternatives = {});
Step menu(Rect place, int code, const QString &hint);
Step band(Rect from, Rect to, int shift, const QString &hint);
Step dragOnto(Rect from, Rect to, int shift, int cursor, const QString &hint);
// Image5 shows `look` at `from`; the drag ends at the drop point.
Step dragPicture(int code, Rect from, Look look, const QString &text, int dropLeft, int dropTop,
                 const QString &hint);
Step listStep(Rect box, const QStringList &items, int from, int to, const QString &hint);
Step tabStep(const TabStrip &strip, int shown, int expected, int carrier, Step s);
Step autoStep(const QString &hint);
Step done();

template <typename T>
Step with(Step s, T change)
{
    change(s);
    return s;
}
Step inDialog(Step s, Dialog d);
Step selecting(Step s, const QString &range);
Step showing(Step s, QStringList cells);
// The step also taken by the ribbon command `menuId` (and its drop-down item),
// going on at step `jump` ("0": the next step): the route a candidate who
// knows the ribbon takes. The ribbon's hotspots are live only on a step
// that shows its tab.
Step orRibbon(Step s, int menuId, int item, char16_t jump);
// The step also taken by the ribbon command `menuId` (its drop-down item
// `item1`) through answer slot `slot`: the home tab shows, and a candidate
// switches tabs by their headers.
Step alsoRibbon(Step s, int slot, int menuId, int item1 = 0);
// Keystrokes that also answer the step, in keystroke fields 1-3 ("" none):
// fields 1 and 3 read key numbers up to 20 as F1-F9, field 2 as they stand.
Step alsoKeys(Step s, QStringList keys);
// Keystroke codes 6SKK: shift state S, key KK (13 Enter, 46 Delete, 12 F1 in
// the step code).
inline const QString kEnter = QStringLiteral("6013"), kDelete = QStringLiteral("6046"), kF1 = QStringLiteral("6012"),
                     kF4 = QStringLiteral("6015"), kCtrlB = QStringLiteral("6266"), kCtrlC = QStringLiteral("6267"),
                     kCtrlF = QStringLiteral("6270"), kCtrlS = QStringLiteral("6283"), kCtrlY = QStringLiteral("6289"),
                     kCtrlZ = QStringLiteral("6290"), kCtrl2 = QStringLiteral("6250"), kAltBackspace = QStringLiteral("6408"),
                     kBackspace = QStringLiteral("6008");
// Keystroke fields: Shift+F2 in field 1 (13 reads F2), Ctrl+1, Ctrl+Insert, Esc, Tab.
inline const QString kShiftF2 = QStringLiteral("6113"), kCtrl1 = QStringLiteral("6249"), kCtrlInsert = QStringLiteral("6245"),
                     kEscape = QStringLiteral("6027"), kTab = QStringLiteral("6009");
// Shift+F5 in keystroke field 1 (16 reads F5).
inline const QString kShiftF5 = QStringLiteral("6116");
// Enter presses a dialog's default button.
Step orEnter(Step s);
// Cell formats the sheet shows from this step on.
Step formatted(Step s, QStringList formats);
// The pictures and charts on the sheet from this step on.
Step placing(Step s, std::vector<Overlay> objects);
// The sheet tabs from this step on.
Step tabs(Step s, QStringList sheetTabs);
QStringList sheetList(const char16_t *list);
// Cell assignments moved `columns` columns to the right.
QStringList shifted(const QStringList &cells, int columns);

// ---- shared sheets -------------------------------------------------------------

inline const QStringList kSales{
    QStringLiteral("A1=月份"), QStringLiteral("B1=销售额"), QStringLiteral("C1=成本"), QStringLiteral("D1=利润"),
    QStringLiteral("A2=一月"), QStringLiteral("B2=1200"), QStringLiteral("C2=800"), QStringLiteral("D2=400"),
    QStringLiteral("A3=二月"), QStringLiteral("B3=1500"), QStringLiteral("C3=900"), QStringLiteral("D3=600"),
    QStringLiteral("A4=三月"), QStringLiteral("B4=1100"), QStringLiteral("C4=700"), QStringLiteral("D4=400"),
    QStringLiteral("A5=四月"), QStringLiteral("B5=1800"), QStringLiteral("C5=1000"), QStringLiteral("D5=800"),
    QStringLiteral("A6=五月"), QStringLiteral("B6=1650"), QStringLiteral("C6=950"), QStringLiteral("D6=700"),
};
inline const QStringList kGrades{
    QStringLiteral("A1=姓名"), QStringLiteral("B1=语文"), QStringLiteral("C1=数学"), QStringLiteral("D1=英语"),
    QStringLiteral("A2=张三"), QStringLiteral("B2=86"), QStringLiteral("C2=92"), QStringLiteral("D2=78"),
    QStringLiteral("A3=李四"), QStringLiteral("B3=75"), QStringLiteral("C3=88"), QStringLiteral("D3=91"),
    QStringLiteral("A4=王五"), QStringLiteral("B4=93"), QStringLiteral("C4=70"), QStringLiteral("D4=85"),
    QStringLiteral("A5=赵六"), QStringLiteral("B5=68"), QStringLiteral("C5=81"), QStringLiteral("D5=90"),
};

Question question(const QString &text, std::vector<Step> steps, QStringList cells = kSales);
Question illustrated(Question q);

// Typed into a cell (or the formula bar) and confirmed there: Enter, the
// formula bar's check mark, or a click on the sheet below the cell.
Step cellEntry(Rect box, int row, const QString &answer, const QString &hint);

// The context-menu codes the steps use (see contextMenuLines()).
inline constexpr int kCellCopy = 3121, kCellDelete = 3126, kCellClear = 3127, kSortDescending = 3151,
                     kInsertNote = 3160, kFormatCells = 3161;
inline constexpr int kTabInsert = 3220, kTabDelete = 3221, kTabRename = 3222, kTabProtect = 3225, kTabColour = 3226,
                     kTabHide = 3240, kTabSelectAll = 3243;
inline constexpr int kRowInsert = 4125, kRowHeight = 4140, kColumnWidth = 4240;
inline constexpr int kChartType = 5140;
inline constexpr int kOfficeMenu = 86, kOfficeSave = 3, kQuickSave = 87;
inline constexpr int kHomeInsert = 159, kHomeFormat = 152, kHomeClear = 154, kHomeFind = 143;
inline constexpr int kFormatRowHeight = 1, kFormatColumnWidth = 3, kFormatRename = 7, kFormatProtect = 10;
inline constexpr int kInsertRow = 2, kInsertSheet = 4, kClearContents = 3, kFindItem = 1;
inline constexpr int kReviewNote = 608, kReviewProtect = 615, kDataDescending = 512, kDataSort = 513, kReviewShowNotes = 613;
inline constexpr int kPictureMenu = 3100, kPictureFormat = 6161;   // family 4 through "RA"

// The 开始 tab's group launchers that open 设置单元格格式, and 边框 › 其他边框....
inline constexpr int kFontLauncher = 128, kNumberLauncher = 149, kAlignLauncher = 157, kMoreBorders = 19;

// A ribbon command that also answers a step: a button or drop-down item and
// the step it goes on at ("0": the next step).
struct RibbonWay {
    int menuId;
    int item = 0;
    char16_t jump = u'0';
};
// Slot 2 shares its columns with keystroke field 1, which holds Ctrl+1: the
// ways go into slots 1, 3 and 4.
Step launchers(Step s, RibbonWay first, RibbonWay third, RibbonWay fourth);

// The tab page of the format dialog: the target widgets of a step, drawn
// on the expected tab.
Rect fmt(int dx, int dy, int w, int h);
// Excel 选项 on `category` (from 1), the category list marking it and the
// check box `ticked` ticked.
// A file box (另存为, 选取数据源): where it looks, the folder pane down its
// left, the files, the name and the type, and its two buttons.
Rect fileNameField();
Dialog fileDialog(const QString &title, const QString &lookIn, const QString &folder, const QString &files,
                  const QString &name, const QString &typeLabel, const QString &type, const QString &open);
// 另存为 as a workbook never saved opens it: 工作簿1 in the name box.
Dialog saveAsDialog();
Rect optionsCategories();
Dialog optionsDialog(int category, const QString &ticked = {});

// The menu of Sheet2's tab as it stays open while its 工作表标签颜色 shows
// its submenu: where the workspace opens it for a right click on the tab's
// middle, its entries as the menu file gives them, that one lit.
Widget tabMenu();
// A cell's context menu as it opens for a right click on the cell's middle.
Widget cellMenu(Rect cell);
// The sheet tab's colours: the submenu 工作表标签颜色 opens beside the menu
// (lifted as the menu is, clear of the docked question panel) is the
// sheet's palette drop-down, drawn as the workspace opens it when the
// pointer comes onto it, so every swatch names its colour on hover;
// standard colour 2 is red.
inline constexpr int kStandardRed = 62;
Rect tabPalette();
// Where the live drop-down opens in it (Label4: all of it under the
// heading), and its swatch `item`.
Rect tabPaletteSwatches();
Rect tabPaletteSwatch(int item);

// 更改图表类型: the chart categories in a list down its left, beside it the
// gallery of their types under each category's name (柱形图, 折线图, 饼图 in
// its first view). Type `type` (from 1) is the first type of category
// `type`; `chosen` (0 none) is framed and its category marked in the list.
inline constexpr DialogFrame kChartDialog{232, 170, 440, 300};
inline const QStringList kChartCategories{
    QStringLiteral("柱形图"), QStringLiteral("折线图"), QStringLiteral("饼图"), QStringLiteral("条形图"),
    QStringLiteral("面积图"), QStringLiteral("XY(散点图)"), QStringLiteral("股价图"), QStringLiteral("曲面图"),
    QStringLiteral("圆环图"), QStringLiteral("气泡图"), QStringLiteral("雷达图")};
Rect chartTypeCell(int type);
// Category `category` (from 1) in the list.
Rect chartCategory(int category);
Dialog chartTypeDialog(int chosen);

// The units, one file each.
Unit basics();
Unit sheets();
Unit entry();
Unit formats();
Unit objects();
Unit ribbonUnit();

}  // namespace bankgen::sample::makers
