#pragma once
// The sample bank's questions: units, their questions and each question's
// expected steps, in a form a reader can check against the screen. The
// question part turns it into the bank's files; the screen part draws the
// screenshot of every step ("3" + unit + question + step, six digits), the
// overlay pictures, the dialogs' tab pages and the illustrations.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bankgen::sample {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 && height <= 0; }
};

// The 1024 x 600 design screen, in twips (15 a pixel): the ribbon area on
// top, the formula bar, the column letters, twenty rows of cells, the sheet
// tabs and the status bar.
namespace screen {
constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kRibbonBottom = 161;                 // pixels
constexpr int kFormulaTop = 162, kFormulaHeight = 20;
constexpr int kHeaderTop = 184, kRowHeight = 18;
constexpr int kRowHeaderWidth = 36, kColumnWidth = 72;
constexpr int kFirstRowTop = kHeaderTop + kRowHeight;
constexpr int kRows = 20;
constexpr int kTabsTop = 564, kTabsHeight = 20;
// The tab bar's scroll arrows and the status text start right of the
// minimised question panel's face, 54 pixels wide at the bottom-left.
constexpr int kTabScrollLeft = 60, kTabScrollWidth = 76, kStatusLeft = 60;
constexpr int kFirstTabLeft = kTabScrollLeft + kTabScrollWidth + 4, kTabWidth = 60;
Rect cell(int column, int row);                     // column 0 = A, row from 1
Rect cells(int column1, int row1, int column2, int row2);
Rect rowHeader(int row);
Rect columnHeader(int column);
Rect columnBorder(int column);                      // right edge of a column header
Rect sheetTab(int index);                           // from 0
Rect newSheetTab(int tabs);                         // after the last of `tabs` tabs
Rect enterButton();                                 // the formula bar's check mark
Rect formulaEdit();
Rect officeButton();
}  // namespace screen

// Things drawn on a screenshot or inside a dialog; places are screen twips.
struct Widget {
    enum Kind { Button, Field, Check, Combo, Label, List, RedBox, Menu, DropButton, Radio, ChartPick, Palette };
    Kind kind = Button;
    Rect place;
    // A list's and a menu's entries are split by "|"; "*" before one marks it
    // chosen; a menu's entry shows what follows a tab at its right end.
    QString text;
    bool on = false;     // a ticked check box, a chosen radio button, a pressed button
};

struct Dialog {
    QString title;
    Rect place;
    std::vector<Widget> widgets;
};

// How an overlay picture looks.
// Patch: the step's own screen under the overlay, so it shows nothing of its
// own: a place that takes a click and jumps, framed by no teaching frame.
enum class Look { Button, Chart, SheetTab, Picture, Toolbar, Border, Note, TabDialog, Icon, LineChart, ToolButton, Patch };

struct Overlay {
    int index = 1;       // Image1-Image6
    Rect place;          // left and top place it; width and height size the picture
    Look look = Look::Button;
    QString text;        // caption, or the drawn object's name
    QChar jump = u'0';   // a click on the picture goes to this step
};

// A dialog with tabs whose tab pages live in the tab-strip table.
struct TabStrip {
    QChar row;           // "A" = the table's first row
    QString title;
    QStringList tabs;    // 1-13 captions; more than 7 stand in two rows
    Rect place;          // where the dialog stands on the screen
};

// Where a strip's tab headers stand, in pixels from the dialog's corner:
// 70-pixel tabs from 10 pixels in; more than 7 tabs stand in two rows,
// tabs 1-4 and 5 on, the chosen tab's row in front (lower).
namespace tabgeom {
constexpr int kTop = 30, kHeight = 20, kWidth = 70, kFirstLeft = 10, kTwoRows = 7;
inline int left(int count, int tab)
{
    const int place = count > kTwoRows && tab > 4 ? tab - 5 : tab - 1;
    return kFirstLeft + kWidth * place;
}
// The page under the tabs starts here.
inline int pageTop(int count) { return kTop + kHeight * (count > kTwoRows ? 2 : 1); }
}  // namespace tabgeom

// The sheet tab menu's colour palette (Widget::Palette): the sheet's palette
// drop-down under the heading 主题颜色 (pixels), drawn where it opens beside
// the menu.
constexpr int kTabPaletteMenu = 2099;
namespace palettegeom {
constexpr int kHeading = 22;
}

// A context menu as a screenshot draws it (pixels from its corner): an entry
// a row, a separator ("-") a thin one, inside a one-pixel border.
namespace menugeom {
constexpr int kRow = 22, kSeparator = 5, kBorder = 1;
inline int rowHeight(const QString &entry) { return entry == u"-" ? kSeparator : kRow; }
// The top of entry `i`; of the border under the last one for i = entries.size().
inline int top(const QStringList &entries, int i)
{
    int y = kBorder;
    for (int k = 0; k < i && k < entries.size(); ++k) y += rowHeight(entries[k]);
    return y;
}
inline int height(const QStringList &entries) { return top(entries, int(entries.size())) + kBorder; }
}  // namespace menugeom

enum class Act {
    Click,        // 0001 left click on the hotspot
    DoubleClick,  // 0002
    RightClick,   // 0003
    Hover,        // 0030 pointer onto the hotspot
    MouseClick,   // 9SBB: `button` (1 left, 2 right, 4 middle) with `shift`
    Type,         // 0020 typed, checked on every change
    Password,     // 0021 typed into the password box
    TypeOrClick,  // 0022 typed, Enter or a click on the red box
    Select,       // 0023 select the hint's text in the answer box
    TypeEnter,    // 0024 typed, confirmed with Enter
    TypeExact,    // 0025 typed, letter case counts
    TypeClick,    // 0026 typed, confirmed by a click on the red box
    MultiLine,    // 0027 typed into the multi-line box
    FormulaBar,   // 0028 typed into the cell or the formula bar
    Band,         // 004S rubber band from `second` to the hotspot with `shift`
    DragOnto,     // 005S drag from `second` onto the hotspot with `shift`
    DragPicture,  // 8001-8009: Image5 dragged to `drop`
    ContextMenu,  // `menu` 3000-6000: right click, then that context-menu item
    Ribbon,       // 7000: a ribbon button, drop-down item or checked item named by answer slots
    Key,          // 6SKK `key`, with up to three "P" alternatives
    Auto,         // 8888 advances by itself after a second
    List,         // L: choose `items`[listTo] in the dialog list
    Done,         // 9999 the last step
};

struct Step {
    Act act = Act::Done;
    // The control the step's answer names, as the screen draws it and the
    // question's text or hint names it ("" for a keystroke or a finished step);
    // for a context-menu step, the menu item too.
    QString names;
    QString menuItem;
    Rect place;          // Label1, or the answer / list box (design twips)
    QString hint;        // shown in teaching mode
    QString answer;      // typing steps: "|" separates two accepted answers
    QString initial;     // the answer box's text at the start
    QString format;      // the answer box's text format (10 characters)
    QChar jump = u'0';   // a hit on Label1 goes to this step
    Rect confirm;        // 0022 / 0026 / 0028: Label1, the red box or check mark to click
    // Ribbon
    int ribbonTab = 0;   // ribbon tab shown by the step (0 none)
    int menuId = 0;      // tab * 100 + hotspot, or a menu id; 0: no slot from it
    int item1 = 0;
    int item2 = 0;       // flyout item
    // Further answer slots 1-4 ("H" or "D" codes; "" leaves the slot), written
    // after the one of menuId; a later slot may replace it.
    QStringList slots;
    // Key: 6SKK and the "P" alternatives of keystroke fields 1-3 ("" none)
    QString key;
    QStringList keyAlternatives;
    // ContextMenu: the menu code; besides, any step may carry an "R" or
    // "RA" alternative at the context-menu field.
    int menu = 0;
    int menuAlternative = 0;
    bool menuShortForm = false;
    // MouseClick, Band, DragOnto
    int button = 1;
    int shift = 0;
    Rect second;         // Label4
    bool noAdvance = false;
    QChar dragJump = u'0';
    // Pointer over Label1 / during a drag: 'S' standard, 'M' cursor file ico + nn
    QChar pointerKind;
    int pointer = 0;
    // DragPicture: direction code and drop point (Image5 is overlay 5)
    int dragCode = 0;
    int dropLeft = 0;
    int dropTop = 0;
    // List
    QStringList items;
    int listFrom = 0;
    int listTo = 0;
    // Dialog tab strip: the table row, the tab shown at start, the expected
    // tab, the carrier image (the carrier overlay is added by the part).
    const TabStrip *tabs = nullptr;
    int tabShown = 0;
    int tabExpected = 0;
    int tabCarrier = 0;
    std::vector<Widget> tabPage;   // what the expected tab shows for this step
    // Back hotspot: "Q" with the steps back, placed at `backPlace`
    int back = 0;
    Rect backPlace;
    std::vector<Overlay> overlays;
    int image6Tab = 0;   // Image6 only while this ribbon tab shows
    // What the screenshot shows besides the sheet
    std::optional<Dialog> dialog;
    std::vector<Widget> marks;
    QStringList cells;   // "B3=text": values shown from this step on; "B3=30|=B1+C1" a formula and its value
    // "C3=bold", "A1:D1=fill:#ffff00": cell formats shown from this step on
    // (bold, center, box, fill:<colour>, color:<text colour>, font:<name>); "C=width:40" a column widened
    // by 40 pixels, "3=height:9" a row made 9 pixels taller
    QStringList formats;
    // The pictures and charts lying on the sheet from this step on (drawn
    // into the screenshot, under dialogs); empty keeps the ones before.
    std::vector<Overlay> objects;
    QString select;      // "B3" or "A1:C5": the selection shown
    QString editing;     // "A7=六月": the cell being typed into, its text and cursor (also in the formula bar)
    QString editingSelected;   // the part of the edited text shown selected ("" none)
    QString copied;      // "A1:D6": the range just copied, with its moving border, on this step only
    QString status;      // the status bar's text on this step only ("": 就绪, or 输入 while a cell is typed into)
    // The sheet tabs from this step on ("*" before the active ones, "#red"
    // after a coloured one); empty keeps the ones before.
    QStringList sheetTabs;
    QString workbook;        // the workbook's name in the title bar from this step on ("" keeps it)
    bool sheetProtected = false;   // the screen shows the sheet protected
    bool appMenu = false;    // the screenshot shows the application menu open
    int screenTab = 0;       // the ribbon tab the screenshot shows (0: the question's)
    bool filterButtons = false;   // the sheet's header row carries filter buttons
};

struct Question {
    QString text;        // "|" = line break
    bool illustrated = false;   // an illustration picture (screenshot(u, q, 0))
    std::vector<Step> steps;
    QStringList cells;   // the sheet's values at the start, "B3=text"
    QStringList sheets{QStringLiteral("*Sheet1"), QStringLiteral("Sheet2"), QStringLiteral("Sheet3")};
    int screenTab = 1;   // the ribbon tab its screens show
};

struct Unit {
    QString name;        // the unit's name in the configuration
    std::vector<Question> questions;
};

struct Paper {
    QString codes;       // 40 question codes
};

const std::vector<Unit> &units();
const std::vector<Paper> &papers();
const std::vector<const TabStrip *> &tabStrips();

// The application menu as the screenshots show it (at the place the program
// opens it) and where its item `item` lies there (screen twips).
Rect appMenuPlace();
Rect appMenuItem(int item);

// The widgets a tab page of a dialog shows (screen twips), before a step adds its own.
std::vector<Widget> tabPageWidgets(const TabStrip &strip, int tab);

// The step code a step's record carries.
QString stepCode(const Step &step);

// The steps (from 0) a hit on step `s` goes on at: the next one and every
// step its hotspots, pictures and answer slots jump to.
std::vector<size_t> nextSteps(const Question &q, size_t s);
// The steps (from 0) a candidate passes through to reach step `s`, `s`
// last: the one before it, or, where that one ends the question, the first
// step that jumps to it. A question whose ways end on screens of their own
// keeps each way's sheet apart.
std::vector<size_t> stepPath(const Question &q, size_t s);

// The screenshot of step s of question q (1-based) of unit u; step 0 is the
// question's illustration.
QString screenshot(int unit, int question, int step);
// The n-th overlay picture (from 1) of question q of unit u.
QString overlayPicture(int unit, int question, int n);
// The page of tab k of a tab-strip row.
QString tabPagePicture(QChar row, int tab);
// The question's illustration, "" for none.
QString illustration(int unit, int question);

// The overlays each step of a question shows, with their pictures' names:
// the step's own and, for a tab-strip step, the dialog in its carrier image.
struct PlacedOverlay {
    Overlay overlay;
    QString picture;
    const Step *step = nullptr;
    const Question *question = nullptr;
    size_t stepIndex = 0;   // from 0
};
std::vector<std::vector<PlacedOverlay>> placedOverlays(int unit, int question);

// Rows of the font and colour table 288905 and the tab-strip table 288906.
QStringList fontColourRows();
QStringList tabStripRows();
// The context menus of sMenu.sys, 36 blocks of 15 lines.
QStringList contextMenuLines();
// The cursor files ico + nn + ".CUR": numbers and their hotspots.
struct CursorFile {
    int number;
    int hotX;
    int hotY;
    enum Shape { Arrow, Cross, Move, SizeColumn } shape;   // SizeColumn: a column border's sizing pointer
};
const std::vector<CursorFile> &cursorFiles();

}  // namespace bankgen::sample
