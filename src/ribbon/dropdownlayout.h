#pragma once
// Drop-down layouts: where the invisible item hotspots of a first-level panel
// (per menu id, plus the three window-chrome menus by pressed hotspot) and of a
// second-level flyout (per flyout key) lie over the panel's picture.
//
// Pure data and geometry. Rows are constexpr steps (list, grid, palette, ...)
// applied in order to a LevelLayout; the windows copy the result onto their
// hotspots through DropdownTarget (dropdowntarget.h). The workspace and the
// demonstration share every row; a Profile holds the few ways they differ.
//
// Units: design twips times the scale factors, giving window twips in the
// panel's own coordinates. List item sizes are design pixels (15 twips each).

#include "ribbon/ribbontarget.h"

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dropdown {

enum class Level { First, Second };

constexpr int kFirstItems = 173;    // Lbl1J 1..173
constexpr int kSecondItems = 87;    // Lbl2J 1..87
constexpr int itemCount(Level l) { return l == Level::First ? kFirstItems : kSecondItems; }

// A hotspot rectangle in window twips (single-precision values, as the
// controls keep them); the ribbon's rectangle type.
using Rect = ribbon::TwipRect;
// A hotspot that is not in use: fixed twips, not scaled, no area.
constexpr Rect kParked{-100, -100, 0, 0};

struct Scale {
    double x = 1;
    double y = 1;
};

// ---- Placement steps ------------------------------------------------------

enum class Op : uint8_t {
    Row,        // starts a row: a[0..] the ids (menu ids, chrome indexes or flyout keys), 0-terminated
    List,       // s str1, a: dWith, dHeight, dLeft, dTop, dJianJu, isGun
    TallList,   // s str1: list 319 x 24 px from 30/270, then entries one every 960 twips
    Grid,       // a: iStart, iEnd, iLeft, iTop, iWidth, iHeight, iGeS
    Palette,    // a: T0 (rows 1-5), T1 (row 0), T6 (row 6): 70 swatches
    SetLeft,    // a: item, design value
    SetTop,
    SetWidth,
    SetHeight,
    TopOf,      // a: item, other item, design offset: Top = other's Top + offset
    TopRange,   // a: first item, last item, design value: Top only
};

struct Step {
    Op op = Op::Row;
    const char *s = "";
    int32_t a[9] = {};
};

// ---- Differences between the two windows ---------------------------------

// One row that a window lays out differently from the shared table.
struct RowOverride {
    int32_t id;                     // menu id, or chrome hotspot index
    std::span<const Step> steps;
};

struct Profile {
    int firstListPositions;         // row positions of the first-level list placer
    int secondListPositions;        // and of the second-level one
    bool dollarFirstLevel;          // "$" is a group of 54 at the first level
    bool scrollZones;               // the window has scroll zones
    bool checkedOverlay;            // the window shows the checked-item overlay
    bool toWindowCoordinates;       // hotspots are window children: add the panel's origin
    std::span<const RowOverride> menuOverrides;
    std::span<const RowOverride> chromeOverrides;
};

extern const Profile kWorkspaceProfile;
extern const Profile kDemoProfile;

// ---- One level's hotspots --------------------------------------------------

class LevelLayout {
public:
    explicit LevelLayout(Level level);

    Level level() const { return m_level; }
    int count() const { return itemCount(m_level); }
    bool valid(int index) const { return index >= 1 && index <= count(); }

    // Out of range reads as parked.
    Rect item(int index) const;
    // Whether this layout wrote the item (a later write replaces an earlier one).
    bool touched(int index) const;
    // The step kind that placed the item last (for drawing the bank's pictures).
    Op kind(int index) const;

    // Out of range places nothing and returns false.
    bool setItem(int index, const Rect &r, Op kind);
    // Starting geometry, not counted as written (a page turn keeps the rest).
    void preset(int index, const Rect &r);

    Rect zoneUp;
    Rect zoneDown;
    bool zonesTouched = false;

private:
    Level m_level;
    std::vector<Rect> m_items;      // index 0 unused
    std::vector<uint8_t> m_touched;
    std::vector<Op> m_kind;
};

// What a placer needs besides its arguments.
struct PlaceContext {
    Scale scale;
    int listPositions = 60;
    bool dollar = true;             // "$" = 54
    double zoneParkSize = 150;      // parked zone size, design twips
    QSizeF panel;                   // the panel picture's size, window twips
};

// The context of a level's placers: the profile's list sizes and the parked
// zones' size of that level.
PlaceContext contextFor(Level level, const Profile &p, Scale s, QSizeF panel);

// Items in the group named by one character of a group-size string.
int groupSize(char c, bool dollar);
// Sum of the group sizes.
int listLength(const char *str1, bool dollar);

// Tool1JTop / Tool2JTop: list of items 1..n with a gap after every group.
void placeList(LevelLayout &l, const PlaceContext &c, const char *str1, int32_t dWith, int dHeight,
               int dLeft, int dTop, int dJianJu, int isGun);
// Tool1JFang / Tool2JFang: items iStart..iEnd row by row, iGeS cells a row.
void placeGrid(LevelLayout &l, const PlaceContext &c, int iStart, int iEnd, int iLeft, int iTop,
               int iWidth, int iHeight, int iGeS);
// Applies the steps of one row in order.
void applySteps(LevelLayout &l, const PlaceContext &c, std::span<const Step> steps);

// ---- The tables --------------------------------------------------------------

std::span<const Step> firstLevelTable();
std::span<const Step> chromeTable();
std::span<const Step> secondLevelTable();
std::span<const Step> scrollPageTable();

// The steps of the row holding id (empty when the table has none).
std::span<const Step> findRow(std::span<const Step> table, int32_t id);
// Every id of a table, in table order.
std::vector<int32_t> tableIds(std::span<const Step> table);

// The steps a profile uses for a menu id / chrome hotspot / flyout key.
std::span<const Step> menuRow(const Profile &p, int32_t menuId);
std::span<const Step> chromeRow(const Profile &p, int32_t zhuIndex);

// ---- Whole layouts ---------------------------------------------------------

// Tool1JCSH's placement: parked items and zones, the menu's row, then the
// chrome layout of the pressed hotspot. Panel coordinates.
LevelLayout firstLevel(int32_t menuId, int32_t zhuIndex, const Profile &p, Scale s, QSizeF panel);
// Tool2JCSH's placement for flyout key MenuId x 100 + Item1J.
LevelLayout secondLevel(int32_t key, const Profile &p, Scale s, QSizeF panel = {});
// A long list's page (menus 407 and 410), applied over the current geometry.
// Returns false (nothing placed) for a menu without pages.
bool scrollPage(LevelLayout &l, int32_t menuId, bool bottomPage, const Profile &p, Scale s,
                QSizeF panel);
bool hasScrollPages(int32_t menuId);

// The flyout key as a number; keys reach 231207.
constexpr int32_t flyoutKey(int32_t menuId, int32_t item1J) { return menuId * 100 + item1J; }

// The checked-item overlay named by StepLine columns 96-105
// ("D" + 4-digit menu id + 2-digit item + 3-character picture number).
struct CheckedItem {
    int item = 0;
    double left = 0;
    double top = 0;
    QString pictureNumber;          // the three characters after the item
};
std::optional<CheckedItem> checkedItem(const QString &stepLine, int32_t menuId,
                                       const LevelLayout &firstLevel);

}  // namespace dropdown
