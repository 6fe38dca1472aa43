#pragma once
// The ribbon hotspot table: where each button of each ribbon tab lies (design
// twips, 15 a pixel on the 1024 x 600 design screen), the fixed hotspots 61..96
// (tab headers, application button, quick-access bar, caption buttons, ribbon
// band), the picture names, and the three layout operations that apply them to
// a window through RibbonTarget. The answer workspace and the demonstration
// window share all of it; RibbonProfile holds their few differences.
//
// Indexes: 0..60 the current tab's buttons (laid out anew for every tab),
// 61..96 the fixed hotspots (laid out once). Tabs: 1..8 main, 11..15 contextual.

#include "ribbon/ribbontarget.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace ribbon {

inline constexpr int kHotspotCount = 97;  // LblZHU(0..96)
inline constexpr int kLastTabHotspot = 60;
inline constexpr int kFirstFixedHotspot = 61;
inline constexpr int kLastHotspot = 96;

// One hotspot of a tab (or of the fixed layout). left/top/width/height are the
// final design rectangle, copied values included; the extra fields say how a
// value is produced at run time where it is no plain constant.
struct HotspotRow {
    int16_t index = 0;
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t leftTerm = 0;    // non-zero: Left = leftTerm x ScaleX + (left - leftTerm) x ScaleX
    int8_t leftFrom = -1;    // >= 0: Left is read back from that hotspot, already placed
    int8_t widthFrom = -1;   // >= 0: Width is read back from that hotspot
    bool keepLeft = false;   // Left is not set at all (unused fixed hotspots 69..85)

    bool isZero() const { return left == 0 && top == 0 && width == 0 && height == 0; }
};

// Where the two windows differ. Every row, every copied value, the parking and
// the picture names are the same for both. A tab picture that cannot be loaded
// is handled alike too: no picture, hotspots still laid out; keeping the old
// picture and rectangles would have the demonstration aim at the previous
// tab's buttons.
struct RibbonProfile {
    // The main-tab layout moves PicMenu to the window's origin before loading
    // the picture (the demonstration's PicMenu is an image on the window).
    bool moveMenuToOrigin = false;
    // The hotspots take the pointer, so the stacking order decides overlaps
    // (the demonstration's hotspots are only aimed at, never pressed).
    bool hotspotsTakeInput = true;
};
inline constexpr RibbonProfile kWorkspaceProfile{false, true};
inline constexpr RibbonProfile kDemoProfile{true, false};

// Tabs.
constexpr bool isMainTab(int tab) { return tab >= 1 && tab <= 8; }
constexpr bool isContextualTab(int tab) { return tab >= 11 && tab <= 15; }
constexpr bool isRibbonTab(int tab) { return isMainTab(tab) || isContextualTab(tab); }
inline constexpr std::array<int, 13> kRibbonTabs{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15};
// A tab's place in kRibbonTabs, by which tables of each tab are kept; -1 for
// any other number.
constexpr int tabPosition(int tab)
{
    for (std::size_t i = 0; i < kRibbonTabs.size(); ++i)
        if (kRibbonTabs[i] == tab) return int(i);
    return -1;
}

// The rows a tab places, by ascending index (placement order); empty for any
// other tab number.
std::span<const HotspotRow> tabRows(int tab);
// The fixed hotspots 61..96, by ascending index.
std::span<const HotspotRow> fixedRows();
// The row of one hotspot of a tab (or of the fixed layout for index 61..96,
// whatever the tab); nullopt when that tab leaves the hotspot parked.
std::optional<HotspotRow> findRow(int tab, int index);

// The parking rectangle (design twips): one pixel outside PicMenu's corner.
inline constexpr HotspotRow kParked{0, -15, -15, 15, 15};

enum class Shape { None, Big, Row1, Row2, Row3, Launcher };
Shape shapeOf(int top, int height);

// Design rectangle times ScaleX (left, width) and ScaleY (top, height), unrounded.
TwipRect scaledRect(double left, double top, double width, double height);
TwipRect scaledRect(const HotspotRow &row);

// Names (without folder). Ribbon command id of hotspot `index` on `tab`:
// tab x 100 + index for 0..60, the index itself above 60; -1 out of range.
int menuIdOf(int tab, int index);
// The four-digit picture id of a command id (0..9999); empty out of range.
QString pictureId(int menuId);
// id4 of a hotspot: two digits of the tab and two of the index for 0..60,
// "00" + the index above 60. Empty for a tab outside 0..99 or index outside 0..96.
QString pictureId(int tab, int index);
QString hoverPictureName(int tab, int index);    // id4 + "88"; empty when id4 is
QString pressedPictureName(int tab, int index);  // id4 + "99"; empty when id4 is
// "0000" + the last two characters of "0" + tab; empty for a tab outside 0..99.
QString tabPictureName(int tab);

// Split buttons: the tab's pair list, groups "AABB-" in which hotspot BB shows
// its hover and pressed pictures from the top-left corner of its anchor AA
// (the pictures span both parts). Empty for a tab without pairs.
QString splitPairList(int tab);
// The hotspot at whose top-left corner ImgMenu shows the pictures of `index`:
// the anchor of a split button's second part, 88 for the quick-access
// hotspot 89, else `index` itself.
int pictureAnchor(int tab, int index);

// Ribbon boxes with a text part and an arrow at their right end (字体,
// 字号, 数字格式, 宽度, 高度): a press on the text puts a caret there, the
// arrow opens the box's list. The arrow's middle stands this many design
// twips in from the box's right edge.
struct TextBox {
    int tab, index;
};
inline constexpr TextBox kTextBoxes[] = {{1, 7}, {1, 8}, {1, 30}, {3, 13}, {3, 14}};
inline constexpr int kTextBoxArrowInset = 8 * 15;
constexpr bool isTextBox(int tab, int index)
{
    for (const TextBox &b : kTextBoxes)
        if (b.tab == tab && b.index == index) return true;
    return false;
}

// The three layout operations. Each reads the target's RibbonTab and the
// shared ScaleX/ScaleY.
// Main tab: clears ImgMenu, hides the drop-downs, (moves PicMenu,) shows the
// tab picture, parks 0..60 and places the rows of main tab RibbonTab.
void ToolCSH(RibbonTarget &target, const RibbonProfile &profile = kWorkspaceProfile);
// Contextual tab: shows the tab picture, parks 0..60 and places the rows of
// contextual tab RibbonTab; leaves ImgMenu and the drop-downs alone.
void ToolCSHGeshi(RibbonTarget &target, const RibbonProfile &profile = kWorkspaceProfile);
// The fixed hotspots 61..96.
void ElseToolCSH(RibbonTarget &target, const RibbonProfile &profile = kWorkspaceProfile);

// The controls of PicMenu that take the pointer, from the top down: 95..81, 0,
// the drag strip, 80..11, 1..10, ImgMenu, 96.
const std::array<RibbonLayer, 99> &stackingOrder();
// Creates that order on the target (raiseLayer bottom first).
void stackRibbon(RibbonTarget &target);
// Which control takes a press at (x, y) (window twips, PicMenu's coordinates),
// given each hotspot's rectangle; a drag strip or ImgMenu rectangle may be
// given too. nullopt when nothing lies there.
std::optional<RibbonLayer> layerAt(std::span<const TwipRect, kHotspotCount> hotspots, double x, double y,
                                   const TwipRect &dragStrip = {}, const TwipRect &imgMenu = {});

}  // namespace ribbon
