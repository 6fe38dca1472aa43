#pragma once
// What a press, hover or click on the ribbon and its drop-downs means, given
// the step record and the window's ribbon state. Each function reads only
// what it is given; the window (frmmain_ribbon.cpp, frmmain_dropdown.cpp)
// carries the result out. Places are window twips (design twips already
// multiplied by ScaleX / ScaleY); scaleX / scaleY are ScaleX / ScaleY.
//
// Answer slots: "H" + 4-digit command or menu id + 2-digit first-level item
// + 2-digit second-level item + jump code; "D" + 4-digit menu id + 2-digit
// item + 3-character mark picture (the checked item). A press or click
// answers at most one step: the first slot that matches decides.

#include "ribbon/dropdownnames.h"
#include "ribbon/ribbontarget.h"
#include "workspace/steprecord.h"
#include "workspace/verdict.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace ribbonrules {

// ---- ribbon press ------------------------------------------------------------

// A contextual tab is on show (11..19): a tab header switches no tab then.
bool isContextualShown(int tab);

// The ribbon commands whose press opens the first-level panel right below
// the pressed picture.
bool opensPanelBelow(int menuId);

// Where the first-level panel goes after a press.
enum class PanelPlace {
    None,          // no panel; an open one is closed (left button) or kept (other buttons)
    BelowPicture,  // the panel's corner on the pressed picture's bottom-left corner
    AppMenu,       // the application button's panel: left 0, top 390
    Band,          // the ribbon band's context panel at the pointer
};

struct Press {
    int zhuIndex = -1;        // ZhuIndex
    int menuId = 0;           // MenuId
    QString pressedPicture;   // shown in ImgMenu; empty: ImgMenu is left alone
    int pictureAt = -1;       // hotspot ImgMenu moves to; -1: it stays where the hover put it
    PanelPlace panel = PanelPlace::None;
    QString panelPicture;
    bool hidePanel = false;   // Pic1J is hidden before anything opens
    int newTab = 0;           // a tab header switched the ribbon to this main tab
    std::optional<bool> image6Visible;   // Image6Tab: Image6 follows the new tab
    bool armHintFrames = false;          // re-arm TimerDisFK (when LHelp shows)
    Verdict verdict;
};

// MouseUp of LblZHU(index) with `button` while tab `ribbonTab` is shown.
Press ribbonReleased(const StepRecord &step, int ribbonTab, int index, int button);

// The answer check of a press: the first "H" slot whose items are "0000"
// and whose command id (as a number) is menuId.
Verdict ribbonHit(const StepRecord &step, int menuId);

// Keeps a panel opened by a press on the design screen: a right edge past
// 15360 moves it to 15300, a bottom edge past 9000 moves it to 8970.
QPointF keepPanelOnScreen(QPointF at, QSizeF panel, double scaleX, double scaleY);
// The band panel: only a right edge past 15360 moves it, to 15360.
QPointF keepBandPanelOnScreen(QPointF at, QSizeF panel, double scaleX);

// ---- ribbon hover ---------------------------------------------------------------

struct Hover {
    bool ignored = false;     // the pressed hotspot: nothing changes
    QString picture;          // hover picture; empty for the ribbon band
    int pictureAt = -1;       // hotspot at whose corner ImgMenu shows it
};
Hover ribbonHovered(int ribbonTab, int zhuIndex, int index);

// ---- teaching-mode frames ----------------------------------------------------------

// Where a frame goes: a ribbon hotspot, a first-level item, or nowhere.
struct FrameTarget {
    int index = -1;        // the hotspot or item it is placed on; -1: not moved
    bool named = false;    // a slot named a target: the frame shows (where it
                           // was placed, or where it stood when it names none)
    bool placed() const { return index >= 0; }
    friend bool operator==(const FrameTarget &, const FrameTarget &) = default;
};
struct HintFrames {
    FrameTarget shapeMenu;    // red, on LblZHU
    FrameTarget shapeMenu2;   // magenta, on LblZHU
    FrameTarget shape1J;      // magenta, on Lbl1J
};
// One tick of TimerDisFK: slot 3 (red), slot 2 (magenta), slot 1 (red); a
// later slot takes the frame from an earlier one. Shape1J marks the item a
// slot names in the open first-level drop-down: a sheet menu's ("H20"), or
// the slot's own ribbon button's or menu's ("H" or "D" code of that id), so
// the teaching frame leads from the button on to its item. A target that names no
// hotspot or item (hotspot 97 to 99, item 0) cannot move the frame: it still
// shows, where an earlier slot or tick left it.
HintFrames hintFrames(const StepRecord &step, int ribbonTab, int menuId);
// A frame on a hotspot: one design pixel lower at the top, same bottom edge.
ribbon::TwipRect frameRect(const ribbon::TwipRect &hotspot, double scaleY);

// ---- drop-down clicks --------------------------------------------------------------

// The checked item the step names ("D" slot, columns 96-105: "D" + menu id +
// item + 3-character mark picture); nullopt when the slot holds none.
struct CheckedSlot {
    int menuId = 0;
    int item = 0;
    QString picture;
};
std::optional<CheckedSlot> checkedSlot(const StepRecord &step);

// Click on first-level item k of menu menuId: the first "H" slot naming the
// item (characters 2-7 the flyout key's text, 8-9 "00") takes the hit rule;
// failing that a "D" slot 3 naming menuId and k advances.
Verdict firstLevelClicked(const StepRecord &step, int menuId, int item);
// Click on second-level item k of the flyout of menuId and item1J.
Verdict secondLevelClicked(const StepRecord &step, int menuId, int item1J, int item);

// Where a flyout opens. panel: Pic1J (window twips in PicMain); item: the
// first-level item's rectangle inside the panel; flyout: Pic2J's size.
QPointF flyoutPos(dropdown::FlyoutPlace place, const ribbon::TwipRect &panel, const ribbon::TwipRect &item,
                  QSizeF flyout, double scaleX, double scaleY);

// ---- drop-down hover ---------------------------------------------------------------

// The item whose Left the highlight of item k takes (its own Top is kept).
int highlightLeftItem(int zhuIndex, int item);
// The highlight pictures of first-level item k, in the order they are
// tried; the last one that loads is shown.
QStringList firstLevelHighlights(const StepRecord &step, int ribbonTab, int zhuIndex, int menuId, int item);

// ---- long lists ---------------------------------------------------------------------

enum class Zone { None, Top, Bottom };
// Which scroll zone lies under a point (panel coordinates).
Zone zoneAt(QPointF at, const ribbon::TwipRect &top, const ribbon::TwipRect &bottom);

}  // namespace ribbonrules
