#pragma once
// What the demonstration does with a ribbon step (core): the command it
// presses and the items it clicks, where the pointer goes first (the button,
// the header of the button's tab, or Label4 for the sheet's menus), where
// the pressed command's panel opens, and what lights up a clicked item.
// The rules that say what the workspace accepts are the workspace's own
// (ribbonrules, dropdown), so the demonstration presses and clicks what the
// candidate can.

#include "ribbon/dropdownlayout.h"
#include "ribbon/ribbonhotspots.h"
#include "ribbon/ribbontarget.h"
#include "workspace/steprecord.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace demoribbon {

// The step's ribbon answer: columns 125-134 when they begin with "H", else
// columns 86-95, whatever they hold.
struct Answer {
    int menuId = 0;       // MenuId: tab x 100 + hotspot, the index itself for 61..96, 2000 on the sheet's menus
    int zhuIndex = 0;     // ZhuIndex: the hotspot pressed
    int item1 = 0;        // Item1J, 0 none
    int item2 = 0;        // Item2J, 0 none
    QString jump = QStringLiteral("0");
    friend bool operator==(const Answer &, const Answer &) = default;
};
Answer answerOf(const StepRecord &rec);

// Where the pointer goes to press.
struct Aim {
    enum Kind {
        Pause,       // nothing the pointer can press: the step pauses
        Hotspot,     // LblZHU(hotspot) of the ribbon shown
        TabHeader,   // LblZHU(hotspot) is the header of main tab switchTo: switch first
        Label4,      // a menu of the sheet, opened on Label4
    };
    Kind kind = Pause;
    int hotspot = 0;
    int switchTo = 0;
    friend bool operator==(const Aim &, const Aim &) = default;
};
// shownTab: the ribbon tab on show (RibbonTab). A button of a contextual tab
// is aimed at where it stands; hotspot 0 is never pressed.
Aim aimOf(const Answer &a, int shownTab);

// A tab header (61..75) pressed with an item switches to main tab
// id mod 60, but not while a contextual tab is shown (nullopt).
bool isTabHeader(int menuId);
std::optional<int> tabByHeader(int menuId, int shownTab);

// A hotspot the pointer can go to: placed, not parked outside the picture
// (a parked hotspot keeps a small area just above and left of it).
inline bool reachable(const ribbon::TwipRect &r) { return r.hasArea() && r.left >= 0 && r.top >= 0; }

// Where the pointer presses hotspot `index` (window twips): the centre of
// the part of it that takes the press, its rectangle less any hotspot
// stacked over one of its ends from edge to edge (a split button's arrow
// over its right end), so a press a pixel or two off still lands on it.
// A box with a text part is pressed on its arrow, which opens its list
// (`tab`: the ribbon tab the hotspots are laid out for).
QPointF pressPoint(std::span<const ribbon::TwipRect, ribbon::kHotspotCount> hotspots, int index, int tab = 0);

// Where the first-level panel of a pressed command opens (window twips);
// nullopt when the command opens none (a tab header). pressed: the pressed
// picture's rectangle (ImgMenu); target: what the pointer aimed at (the
// button, or Label4 for the sheet's menus); panel: Pic1J's size.
std::optional<QPointF> panelPos(int menuId, const ribbon::TwipRect &pressed, const ribbon::TwipRect &label4,
                                const ribbon::TwipRect &target, QSizeF panel, double scaleX, double scaleY);
// The keep-on-screen of the panels that open under their button (and 155's):
// the bottom limits 9000 and 8970 times ScaleX, the right ones 15360 and
// 15300 times ScaleX; strict tests.
QPointF keepListedPanelOnScreen(QPointF at, QSizeF panel, double scaleX);

// The highlight laid over a clicked first-level item. picture: the item's
// own (menu id, 4 digits, + item, 2), or "0101" + item for the shared
// palette buttons of the demonstration's table. overlay: when slot 2 of the
// step (columns 86-95) reads "D", a hotspot index equal to zhuIndex
// (characters 2-3) and this item (4-5), the item-state overlay (characters
// 7-10 + "00") that replaces it; empty (it cannot be loaded) when those
// characters are no picture code. Either picture that cannot be loaded
// leaves the item without a highlight.
struct Highlight {
    QString picture;
    std::optional<QString> overlay;
    friend bool operator==(const Highlight &, const Highlight &) = default;
};
Highlight itemHighlight(const QString &slot2, int ribbonTab, int zhuIndex, int menuId, int item);

// The picture of the flyout of item item1 of menu menuId (without folder and
// extension): the key's own, or the shared flyout of the items whose flyout
// hangs below them.
QString flyoutPicture(int menuId, int item1);

}  // namespace demoribbon
