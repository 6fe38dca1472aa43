// Drop-down layouts as pure geometry: placers, rows of both tables, the
// checked-item overlay, and the demonstration's variant.
#include "ribbon/dropdownlayout.h"
#include "ribbon/dropdownnames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <functional>
#include <set>

using namespace dropdown;

namespace {

// Identity scale: expected rectangles at this scale equal the twip values written in the tables,
// with no scaling or rounding applied.
const Scale kOne{1, 1};

// Wraps firstLevel with the workspace profile. The defaults are no pressed hotspot (-1), a 3000 x
// 3000 panel and identity scale. The argument order differs from firstLevel itself, which takes
// the scale before the panel.
LevelLayout ws1(int menuId, int zhuIndex = -1, QSizeF panel = {3000, 3000}, Scale s = kOne)
{
    return firstLevel(menuId, zhuIndex, kWorkspaceProfile, s, panel);
}
// Builds the second-level layout of one flyout key under the workspace profile. There is no panel
// argument, so second-level zones cannot depend on a panel size.
LevelLayout ws2(int key, Scale s = kOne)
{
    return secondLevel(key, kWorkspaceProfile, s);
}

// Argument order is left, top, width, height, the same order Rect's brace initialiser uses
// throughout the expectations.
Rect R(double l, double t, double w, double h) { return Rect{l, t, w, h}; }

// Collects the tops of items from..to, both ends inclusive, so tops(l, 1, 9) has nine entries.
// This lets one EXPECT compare a whole vertical stack.
std::vector<double> tops(const LevelLayout &l, int from, int to)
{
    std::vector<double> v;
    for (int i = from; i <= to; ++i) v.push_back(l.item(i).top);
    return v;
}

// Items are numbered from 1 to count(). An item counts as placed only when its rectangle differs
// from kParked, so an item set exactly to the parked rectangle reads as unplaced.
int placedCount(const LevelLayout &l)
{
    int n = 0;
    for (int i = 1; i <= l.count(); ++i) n += l.item(i) != kParked;
    return n;
}

}  // namespace

// ---- Group-size strings ------------------------------------------------------

TEST(DropdownGroups, CharacterTable)
{
    // Each row is a character, the dollar flag and the expected group size. Digits give their own
    // value and capitals run upward from 10 at 'A', with a jump after 'W' (32) to 'X' (34). '$'
    // gives 54 only when the dollar flag is on, and 0 when it is off. Lower case and other
    // characters give 0.
    struct Case { char c; bool dollar; int size; } cases[] = {
        {'0', true, 0}, {'9', true, 9}, {'A', true, 10}, {'J', true, 19}, {'K', true, 20},
        {'T', true, 29}, {'W', true, 32}, {'X', true, 34}, {'Y', true, 35}, {'Z', true, 36},
        {'%', true, 37}, {'$', true, 54}, {'$', false, 0}, {'x', true, 0}, {'h', true, 0}, {'#', true, 0},
    };
    // Streams the character and flag so a failing row can be identified in the output.
    for (const Case &c : cases) EXPECT_EQ(groupSize(c.c, c.dollar), c.size) << c.c << " dollar " << c.dollar;
    // Nothing gives 33.
    for (int ch = 1; ch < 128; ++ch) EXPECT_NE(groupSize(char(ch), true), 33) << char(ch);
}

// ---- List placer -----------------------------------------------------------------

TEST(DropdownList, WorkedExamplesAtScaleOne)
{
    // Fields are the group-size string, item width and height in pixels, left and top in twips,
    // the gap in twips, the level, and the expected tops. For "43215" each item is 25 x 15 = 375
    // twips tall. The first group of four sits at 30, 405, 780 and 1155. The next top is 1155 +
    // 375 + 30 = 1560.
    struct Case {
        const char *str1; int w, h, left, top, gap; Level level;
        std::vector<double> tops;
    } cases[] = {
        {"4D", 262, 24, 30, 390, 360, Level::Second,
         {390, 750, 1110, 1470, 2190, 2550, 2910, 3270, 3630, 3990, 4350, 4710, 5070, 5430, 5790, 6150, 6510}},
        {"43215", 255, 25, 30, 30, 30, Level::First,
         {30, 405, 780, 1155, 1560, 1935, 2310, 2715, 3090, 3495, 3900, 4275, 4650, 5025, 5400}},
        {"21", 199, 25, 30, 30, 30, Level::First, {30, 405, 810}},
        {"2$1", 199, 25, 30, 30, 30, Level::Second, {30, 405, 840}},   // "$" only adds a gap here
        {"202", 100, 25, 30, 30, 30, Level::First, {30, 405, 840, 1215}},
        {"12", 100, 25, 30, 30, 30, Level::First, {30, 435, 810}},
    };
    for (const Case &c : cases) {
        LevelLayout l(c.level);
        PlaceContext ctx;
        // The first level gets 60 list positions and treats '$' as a group of 54. The second level
        // gets 40 positions and no dollar meaning, so "2$1" there is 30, 405, then an empty group
        // adding a second gap: 780 + 30 + 30 = 840.
        ctx.listPositions = c.level == Level::First ? 60 : 40;
        ctx.dollar = c.level == Level::First;
        // The trailing 0 is the scroll flag. The empty-string test shows that only -1 turns the
        // scroll zones on.
        placeList(l, ctx, c.str1, c.w, c.h, c.left, c.top, c.gap, 0);
        const int n = int(c.tops.size());
        EXPECT_EQ(tops(l, 1, n), c.tops) << c.str1;
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(l.item(i), R(c.left, c.tops[size_t(i - 1)], c.w * 15, c.h * 15)) << c.str1 << " item " << i;
        // The item after the last counted one stays parked, so the string alone bounds how many
        // items are placed.
        EXPECT_EQ(l.item(n + 1), kParked) << c.str1;
    }
}

// Placing an empty string still has to set the scroll zones. Each of the three flag values is
// checked, because only -1 counts as true.
TEST(DropdownList, EmptyStringPlacesNoItemButSetsZones)
{
    for (int gun : {-1, 0, 1}) {
        LevelLayout l(Level::First);
        PlaceContext ctx;
        // A 2490 x 3000 panel gives the worked zones below. Each is 270 wide at left 2490 - 270 =
        // 2220, and the height is split into two halves of 1500.
        ctx.panel = QSizeF(2490, 3000);
        placeList(l, ctx, "", 128, 24, 30, 30, 30, gun);
        EXPECT_EQ(placedCount(l), 0);
        if (gun == -1) {
            // With scrolling on, the up zone covers the top half of the panel's right strip.
            EXPECT_EQ(l.zoneUp, R(2220, 0, 270, 1500));
            // The down zone covers the bottom half of the same strip.
            EXPECT_EQ(l.zoneDown, R(2220, 1500, 270, 1500));
        } else {  // only -1 counts as true
            // With scrolling off, both zones are parked off the panel at a 150-twip square. This
            // is a different parking place from kParked and from the first-level grid zones.
            EXPECT_EQ(l.zoneUp, R(-300, -300, 150, 150)) << gun;
            EXPECT_EQ(l.zoneDown, l.zoneUp);
        }
    }
}

// Scaled list tops are rounded one step at a time, so rounding errors carry down the list instead
// of being computed fresh for each item.
TEST(DropdownList, RoundingCarriesDownTheListAtOtherScales)
{
    // Menu 102: "63", 145 x 25 px from 30/30, gap 30.
    const Scale s{1.2, 1.35};
    // Menu 102 at x 1.2, y 1.35. Each 375-twip item becomes 506.25 tall.
    const LevelLayout l = ws1(102, -1, {3000, 3000}, s);
    // 40.5 rounds to 40; then +506.25 each, rounded each time; the gap of
    // 40.5 after six items lands on 3116.5, which goes to the even 3116.
    EXPECT_EQ(tops(l, 1, 9), (std::vector<double>{40, 546, 1052, 1558, 2064, 2570, 3116, 3622, 4128}));
    // Left is not rounded: 30 x 1.2 = 36.
    EXPECT_DOUBLE_EQ(l.item(7).left, 36);
    // 145 px x 15 = 2175 twips, times 1.2 = 2610.
    EXPECT_DOUBLE_EQ(l.item(7).width, 2610);
    // Only tops are rounded; the height keeps its fraction, 375 x 1.35 = 506.25.
    EXPECT_DOUBLE_EQ(l.item(7).height, 506.25);
}

// The list-position limit, not the string, stops the list. "$$" asks for 54 + 54 = 108 items, but
// only the first 60 or 40 positions are touched.
TEST(DropdownList, PositionsBoundTheList)
{
    // "$$" is 108 items at the first level; the workspace has 60 positions, the demonstration 40.
    for (int positions : {60, 40}) {
        LevelLayout l(Level::First);
        PlaceContext ctx;
        ctx.listPositions = positions;
        // Every item is 10 x 10 px, 150 twips. The size does not matter here, only how far the
        // list runs.
        placeList(l, ctx, "$$", 10, 10, 30, 30, 30, 0);
        // The last allowed position is touched, so the limit is inclusive.
        EXPECT_TRUE(l.touched(positions));
        EXPECT_FALSE(l.touched(positions + 1));
        EXPECT_EQ(l.item(positions + 1), kParked);
    }
    // A second-level list cannot run past Lbl2J(87) either.
    LevelLayout l2(Level::Second);
    PlaceContext ctx;
    ctx.listPositions = 200;
    placeList(l2, ctx, "%%%", 10, 10, 30, 30, 30, 0);
    EXPECT_TRUE(l2.touched(87));
    EXPECT_EQ(l2.item(88), kParked);
}

// ---- Grid placer ----------------------------------------------------------------------

TEST(DropdownGrid, Cases)
{
    // Fields are start, end, left, top, cell width, cell height, cells per row, the item checked
    // and its expected rectangle. Cells fill rows left to right. In run 5-40 with four per row,
    // item 8 is the fourth cell: left 30 + 3 x 840 = 2550. Item 9 starts the next row: top 1590 +
    // 840 = 2430.
    struct Case { int s, e, l, t, w, h, g; int item; Rect r; } cases[] = {
        {1, 6, 30, 30, 600, 600, 3, 1, R(30, 30, 600, 600)},
        {1, 6, 30, 30, 600, 600, 3, 3, R(1230, 30, 600, 600)},
        {1, 6, 30, 30, 600, 600, 3, 4, R(30, 630, 600, 600)},
        {1, 6, 30, 30, 600, 600, 3, 6, R(1230, 630, 600, 600)},
        {5, 40, 30, 1590, 840, 840, 4, 8, R(2550, 1590, 840, 840)},
        {5, 40, 30, 1590, 840, 840, 4, 9, R(30, 2430, 840, 840)},
        {5, 40, 30, 1590, 840, 840, 4, 40, R(2550, 8310, 840, 840)},
        {35, 35, 30, 6195, 2160, 375, 1, 35, R(30, 6195, 2160, 375)},
        {35, 35, 30, 6195, 2160, 375, 9, 35, R(30, 6195, 2160, 375)},   // one cell ignores iGeS
    };
    for (const Case &c : cases) {
        LevelLayout l(Level::Second);
        // A default PlaceContext is used, and grid sizes are taken as twips, not pixels: a 600
        // cell stays 600 wide.
        placeGrid(l, PlaceContext{}, c.s, c.e, c.l, c.t, c.w, c.h, c.g);
        EXPECT_EQ(l.item(c.item), c.r) << c.s << "-" << c.e << " item " << c.item;
    }
}

// Rejected runs are end before start, zero or negative cells per row, a start past the first-level
// array's last item 173, and a run wholly at or below zero. Each must place nothing rather than
// write outside the array.
TEST(DropdownGrid, BadRunsPlaceNothing)
{
    struct Case { int s, e, g; } cases[] = {{5, 4, 1}, {1, 10, 0}, {1, 10, -2}, {174, 200, 1}, {-5, 0, 1}};
    for (const Case &c : cases) {
        LevelLayout l(Level::First);
        placeGrid(l, PlaceContext{}, c.s, c.e, 30, 30, 100, 100, c.g);
        EXPECT_EQ(placedCount(l), 0) << c.s << "-" << c.e << " per row " << c.g;
    }
    // A run that crosses the end of the array places the part inside it.
    LevelLayout l(Level::First);
    // Run 170-180 with one cell per row keeps only items 170 to 173, four in all. Item 173 is the
    // fourth cell, so its top is 30 + 3 x 100 = 330.
    placeGrid(l, PlaceContext{}, 170, 180, 30, 30, 100, 100, 1);
    EXPECT_EQ(placedCount(l), 4);
    EXPECT_EQ(l.item(173), R(30, 330, 100, 100));
}

// Grid cells are scaled but not rounded, unlike list tops.
TEST(DropdownGrid, NotRoundedAtOtherScales)
{
    LevelLayout l(Level::First);
    PlaceContext ctx;
    ctx.scale = Scale{1.1, 0.7};
    // With two per row, item 4 is column 1 of row 1. Left is (30 + 333) x 1.1 = 399.3 and top is
    // (30 + 333) x 0.7 = 254.1.
    placeGrid(l, ctx, 1, 4, 30, 30, 333, 333, 2);
    // Compared as floats so the product order of the scaled sum cannot fail the test by one ulp.
    EXPECT_FLOAT_EQ(float(l.item(4).left), float(30 * 1.1 + 333 * 1.1));
    EXPECT_FLOAT_EQ(float(l.item(4).top), float(30 * 0.7 + 333 * 0.7));
    EXPECT_FLOAT_EQ(float(l.item(4).width), float(366.3));
}

// ---- First-level rows -------------------------------------------------------------------

TEST(DropdownFirstLevel, ItemRectanglesOfSomeMenus)
{
    // Fields are menu, pressed hotspot, item and expected rectangle. The chrome menus 86, 91 and
    // 96 pass their own id as the hotspot. For menu 102, item 6 is at 30 + 5 x 375 = 1905, and
    // item 7 adds the 30 gap: 1905 + 375 + 30 = 2310.
    struct Case { int menu; int zhu; int item; Rect r; } cases[] = {
        {102, -1, 6, R(30, 1905, 2175, 375)},
        {102, -1, 7, R(30, 2310, 2175, 375)},
        {102, -1, 9, R(30, 3060, 2175, 375)},
        {616, -1, 1, R(30, 435, 2400, 375)},
        {616, -1, 2, R(30, 1245, 2400, 375)},
        {616, -1, 3, R(30, 1620, 2400, 375)},
        {616, -1, 4, R(30, 2025, 2400, 375)},
        {148, -1, 13, R(30, 4065, 2535, 300)},
        {148, -1, 18, R(30, 5970, 2535, 300)},
        {148, -1, 19, R(30, 6300, 2535, 300)},
        {130, -1, 12, R(30, 7320, 12610, 375)},
        {144, -1, 22, R(30, 3180, 1035, 810)},
        {144, -1, 29, R(30, 3990, 1035, 810)},
        {303, -1, 28, R(30, 6720, 3525, 375)},
        {2001, -1, 5, R(30, 1650, 1800, 390)},
        {2001, -1, 9, R(45, 3315, 1800, 390)},
        {2002, -1, 12, R(30, 4920, 2415, 570)},
        {2002, -1, 22, R(2445, 0, 285, 6060)},
        {2003, -1, 12, R(30, 2220, 2415, 570)},
        {2105, -1, 1, R(60, 15, 7200, 240)},
        {2105, -1, 6, R(360, 1215, 7200, 240)},
        {2105, -1, 14, R(210, 3135, 7200, 240)},
        {2302, -1, 1, R(30, 870, 3825, 375)},
        {2302, -1, 20, R(2355, 60, 510, 330)},
        {2302, -1, 32, R(3210, 465, 330, 330)},
        {125, -1, 1, R(60, 780, 195, 195)},
        {125, -1, 15, R(1080, 1050, 195, 195)},
        {125, -1, 70, R(2355, 2460, 195, 195)},
        {125, -1, 71, R(30, 2715, 2550, 375)},
        {125, -1, 72, R(30, 30, 2550, 375)},
        {2099, -1, 61, R(60, 1740, 195, 195)},
        {207, -1, 156, R(30, 4530, 300, 300)},
        {1207, -1, 161, R(1530, 4530, 300, 300)},
        {207, -1, 64, R(1830, 2610, 300, 300)},
        // The chrome menus go by the pressed hotspot.
        {86, 86, 4, R(90, 2250, 1545, 660)},
        {86, 86, 12, R(1635, 2250, 360, 660)},
        {86, 86, 13, R(1635, 2940, 360, 660)},
        {86, 86, 11, R(5355, 6330, 1575, 330)},
        {91, 91, 14, R(30, 5370, 2505, 375)},
        {96, 96, 4, R(30, 1215, 3765, 375)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ws1(c.menu, c.zhu).item(c.item), c.r) << "menu " << c.menu << " item " << c.item;
}

// Per menu, which items must stay parked and which must be placed. Each is checked at identity
// scale and at x 1.5, y 2.
TEST(DropdownFirstLevel, ItemsLeftParked)
{
    struct Case { int menu; std::vector<int> parked; std::vector<int> placed; } cases[] = {
        {303, {8, 17, 27, 29}, {7, 28}},
        {2003, {1, 2, 5, 22}, {6, 21, 23}},
        {146, {72, 74}, {71, 73, 70}},
        {1312, {71, 73, 83}, {78, 82}},
        {1323, {82}, {78, 81}},
        {405, {20, 53}, {19, 54}},
        {207, {162, 165, 173}, {1, 161}},   // the gallery's spare items stay out of reach
        {1217, {1}, {}},
        {1518, {1}, {}},
        {122, {1}, {}},
    };
    // A parked item is fixed twips: it does not scale with the placed ones.
    for (const Scale s : {kOne, Scale{1.5, 2}})
        for (const Case &c : cases) {
            // Both scales are tried, because a parked item must equal kParked exactly even when
            // the placed items around it are scaled.
            const LevelLayout l = ws1(c.menu, -1, {3000, 3000}, s);
            for (int i : c.parked) EXPECT_EQ(l.item(i), kParked) << "menu " << c.menu << " item " << i;
            for (int i : c.placed) EXPECT_NE(l.item(i), kParked) << "menu " << c.menu << " item " << i;
        }
}

TEST(DropdownFirstLevel, Row102WorkedExample)
{
    // Six items, the gap, three items; every one 2175 x 375 at Left 30.
    const LevelLayout l = ws1(102);
    // Six tops step by 375 from 30 to 1905. The 30 gap then gives 2310, 2685 and 3060.
    EXPECT_EQ(tops(l, 1, 9), (std::vector<double>{30, 405, 780, 1155, 1530, 1905, 2310, 2685, 3060}));
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(l.item(i), R(30, l.item(i).top, 2175, 375)) << i;
    // Item 10 stays parked, so the row places exactly nine items.
    EXPECT_EQ(l.item(10), kParked);
}

TEST(DropdownFirstLevel, GalleryLeavesNothingOverThePanelCorner)
{
    // Every item that can take a click lies over a cell of its own: no spare
    // item is sized over the panel's top-left corner.
    for (int menu : {207, 1207}) {
        // Both gallery menus place 161 items. Items 162 to 173 must have zero width and height, so
        // none of them can catch a click.
        const LevelLayout l = ws1(menu);
        EXPECT_EQ(placedCount(l), 161);
        for (int i = 162; i <= 173; ++i) {
            EXPECT_EQ(l.item(i).width, 0) << i;
            EXPECT_EQ(l.item(i).height, 0) << i;
        }
    }
}

TEST(DropdownFirstLevel, PaletteEntriesBelowTheSwatches)
{
    // 1311/1321: top to bottom 73, 77, 74, 75, 76.
    for (int menu : {1311, 1321}) {
        // Items 73 to 77 are not stacked in number order. Item 77 at 2745 sits between 73 at 2355
        // and 74 at 3120.
        const LevelLayout l = ws1(menu);
        EXPECT_EQ(tops(l, 73, 77), (std::vector<double>{2355, 3120, 3495, 3870, 2745})) << menu;
        EXPECT_EQ(l.item(75), R(30, 3495, 2550, 375));
    }
    const LevelLayout p = ws1(1312);
    // Menu 1312 uses the same five tops, but in plain number order from 78 to 82.
    EXPECT_EQ(tops(p, 78, 82), (std::vector<double>{2355, 2745, 3120, 3495, 3870}));
}

TEST(DropdownFirstLevel, SharedRowsGiveEqualRectangles)
{
    // Each group lists menus that share one row, so every item rectangle must match the group's
    // first menu.
    const std::vector<std::vector<int>> groups = {
        {142, 159}, {201, 220}, {207, 1207}, {224, 309, 330, 726},
        {308, 325, 327, 413, 422, 525, 527, 620, 724}, {313, 314}, {331, 1332}, {425, 521, 523},
        {1202, 1302}, {1210, 1214, 1215}, {1326, 1328, 1418}, {151, 403}, {1220, 1222}, {1311, 1321},
    };
    for (const auto &g : groups) {
        const LevelLayout first = ws1(g.front());
        // Guards against the equality check passing only because both layouts are empty.
        EXPECT_GT(placedCount(first), 0) << g.front();
        for (int menu : g) {
            const LevelLayout l = ws1(menu);
            for (int i = 1; i <= kFirstItems; ++i) EXPECT_EQ(l.item(i), first.item(i)) << menu << " item " << i;
        }
    }
}

TEST(DropdownFirstLevel, TableHoldsEveryMenuOnce)
{
    // The first-level table holds 129 ids with no duplicates. The chrome table holds exactly 86,
    // 91 and 96, in that order.
    const auto ids = tableIds(firstLevelTable());
    EXPECT_EQ(ids.size(), 129u);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(tableIds(chromeTable()), (std::vector<int32_t>{86, 91, 96}));
    // Every menu with a row places something; items lie in the panel's first quadrant.
    for (int32_t id : ids) {
        const LevelLayout l = ws1(id);
        EXPECT_GT(placedCount(l), 0) << id;
        // Only placed items are checked for a non-negative left and top. Parked items sit at
        // negative coordinates on purpose.
        for (int i = 1; i <= kFirstItems; ++i)
            if (l.item(i) != kParked) {
                EXPECT_GE(l.item(i).left, 0) << id << " item " << i;
                EXPECT_GE(l.item(i).top, 0) << id << " item " << i;
            }
    }
}

TEST(DropdownFirstLevel, OutOfRangeMenuPlacesNothing)
{
    // These menus have no row: zero, negative, extreme 16-bit values, ids between real ones, and
    // 1217. Each places nothing and gets the grid-style zone parking.
    for (int menu : {0, -1, -32768, 32767, 999, 100, 2000, 1217}) {
        const LevelLayout l = ws1(menu);
        EXPECT_EQ(placedCount(l), 0) << menu;
        EXPECT_EQ(l.zoneUp, R(-60, -60, 30, 30)) << menu;
        EXPECT_EQ(l.zoneDown, l.zoneUp);
    }
    // Indexes outside 1 to 173 return kParked rather than failing, including index 0 and negative
    // indexes.
    EXPECT_EQ(ws1(0).item(0), kParked);
    EXPECT_EQ(ws1(102).item(174), kParked);
    EXPECT_EQ(ws1(102).item(-3), kParked);
}

TEST(DropdownFirstLevel, ScrollZonesOnlyForTheLongLists)
{
    // A panel tall enough that the 3300 halves below are easy to check.
    const QSizeF panel(2490, 6600);
    for (int menu : {407, 410}) {
        const LevelLayout l = ws1(menu, -1, panel);
        // For the long lists 407 and 410, the zones are the panel's right 270-twip strip, split at
        // half of 6600.
        EXPECT_EQ(l.zoneUp, R(2220, 0, 270, 3300)) << menu;
        EXPECT_EQ(l.zoneDown, R(2220, 3300, 270, 3300)) << menu;
    }
    // Menu 102 is a list without scrolling, so its zones get the list parking, a 150-twip square
    // at -300.
    EXPECT_EQ(ws1(102, -1, panel).zoneUp, R(-300, -300, 150, 150));
    EXPECT_EQ(ws1(130, -1, panel).zoneUp, R(-60, -60, 30, 30));   // a grid row keeps the first parking
    const Scale s{2, 1.5};
    // At x 2, y 1.5 on a 4980 x 9900 panel, the strip width scales to 540 at left 4980 - 540 =
    // 4440. The split follows the panel height: 9900 / 2 = 4950.
    const LevelLayout big = ws1(407, -1, {4980, 9900}, s);
    EXPECT_EQ(big.zoneDown, R(4440, 4950, 540, 4950));
}

TEST(DropdownFirstLevel, ScrollPages)
{
    const QSizeF panel(2490, 6600);
    // Fields are menu, whether only the bottom page is shown, item and expected top. Items
    // scrolled out of view get tops outside the panel, such as -315 and -600.
    struct Case { int menu; bool bottom; int item; double top; } cases[] = {
        {407, true, 18, 45}, {407, true, 20, 765}, {407, true, 34, 5805}, {407, true, 17, -315},
        {407, true, 35, 6195}, {410, true, 34, 30}, {410, true, 54, 7230}, {410, true, 33, -330},
        {407, false, 18, -600}, {407, false, 17, 5790}, {410, false, 22, -600}, {410, false, 61, -600},
        {410, false, 21, 7230}, {410, false, 62, 7620},
    };
    for (const Case &c : cases) {
        LevelLayout l = ws1(c.menu, -1, panel);
        // ASSERT stops the case here, so no tops are checked on a layout that never scrolled.
        ASSERT_TRUE(scrollPage(l, c.menu, true, kWorkspaceProfile, kOne, panel));
        if (!c.bottom) {
            // Scrolling back up is done after the bottom page, so the top-page cases test the
            // return trip.
            ASSERT_TRUE(scrollPage(l, c.menu, false, kWorkspaceProfile, kOne, panel));
        }
        EXPECT_EQ(l.item(c.item).top, c.top) << c.menu << (c.bottom ? " bottom " : " top ") << c.item;
    }
    // The top page gives back the opening layout inside the panel.
    LevelLayout l = ws1(410, -1, panel);
    // A fresh layout to compare against after scrolling down and back up.
    const LevelLayout opened = ws1(410, -1, panel);
    scrollPage(l, 410, true, kWorkspaceProfile, kOne, panel);
    scrollPage(l, 410, false, kWorkspaceProfile, kOne, panel);
    // Items 1 to 21 must come back to exactly their opening rectangles.
    for (int i = 1; i <= 21; ++i) EXPECT_EQ(l.item(i), opened.item(i)) << i;
    // Item 55 was parked: only its top moves.
    EXPECT_EQ(l.item(55), R(-100, -600, 0, 0));
    // Menu 102 has no pages, so scrolling is refused.
    EXPECT_FALSE(scrollPage(l, 102, true, kWorkspaceProfile, kOne, panel));
    // The demonstration profile refuses scrolling even for a long list.
    EXPECT_FALSE(scrollPage(l, 407, true, kDemoProfile, kOne, panel));
}

// ---- Second-level rows ----------------------------------------------------------------------

TEST(DropdownSecondLevel, ItemRectanglesOfSomeKeys)
{
    // Fields are key, item and expected rectangle at identity scale. For key 8606 each tall item
    // is 960 high, so item 6 is at 435 + 5 x 960 = 5235.
    struct Case { int key; int item; Rect r; } cases[] = {
        {14817, 1, R(60, 780, 195, 195)},
        {14817, 10, R(2355, 780, 195, 195)},
        {14817, 11, R(60, 1050, 195, 195)},
        {14817, 60, R(2355, 1830, 195, 195)},
        {14817, 61, R(60, 2460, 195, 195)},
        {14817, 70, R(2355, 2460, 195, 195)},
        {14817, 72, R(30, 30, 2550, 375)},
        {14817, 71, R(30, 2715, 2550, 375)},
        {230228, 73, R(30, 2355, 2550, 360)},
        {231207, 87, R(30, 2355, 2550, 360)},
        {15209, 87, R(30, 2355, 2550, 375)},
        {8606, 1, R(30, 435, 4785, 960)},
        {8606, 6, R(30, 5235, 4785, 960)},
        {8612, 6, R(30, 4935, 4785, 960)},
        {8612, 5, R(30, 4275, 4785, 960)},
        {131175, 1, R(30, 390, 660, 660)},
        {131175, 14, R(1350, 2730, 660, 660)},
        {131175, 28, R(30, 5760, 3555, 375)},
        {132406, 40, R(2550, 8310, 840, 840)},
        {230216, 17, R(30, 6510, 3930, 360)},
        {230217, 24, R(30, 7275, 495, 315)},
        {13605, 18, R(30, 3570, 3780, 390)},
        {131176, 25, R(30, 7980, 5535, 375)},
    };
    for (const Case &c : cases) EXPECT_EQ(ws2(c.key).item(c.item), c.r) << "key " << c.key << " item " << c.item;
}

TEST(DropdownSecondLevel, WhatEachKeyPlaces)
{
    // Per key, which items must be placed and which parked, checked at two scales as for the first
    // level.
    struct Case { int key; std::vector<int> placed; std::vector<int> parked; } cases[] = {
        {8608, {1, 2, 3}, {4}},
        {131175, {1, 27, 28}, {29}},
        {132406, {1, 40}, {41}},
        {14817, {70, 71, 72}, {73, 87}},
        {230229, {70, 71, 72}, {73, 87}},
        {15209, {71, 87}, {72, 73}},
        {231207, {71, 87}, {72, 73}},
        {230228, {71, 73}, {72, 87}},
        {230217, {24}, {25}},
    };
    for (const Scale s : {kOne, Scale{1.5, 2}})
        for (const Case &c : cases) {
            const LevelLayout l = ws2(c.key, s);
            for (int i : c.placed) EXPECT_NE(l.item(i), kParked) << c.key << " item " << i;
            for (int i : c.parked) EXPECT_EQ(l.item(i), kParked) << c.key << " item " << i;
        }
}

TEST(DropdownSecondLevel, KeysAndZones)
{
    // The second-level table holds 56 ids, and they form exactly the same set as flyoutKeys.
    const auto ids = tableIds(secondLevelTable());
    EXPECT_EQ(ids.size(), 56u);
    const auto keys = flyoutKeys();
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), std::set<int32_t>(keys.begin(), keys.end()));
    const Scale s{1.5, 2};
    for (int32_t key : ids) {
        const LevelLayout l = ws2(key, s);
        EXPECT_GT(placedCount(l), 0) << key;
        // The second-level zone parking is scaled, unlike kParked. (-300, -300, 15, 15) times x
        // 1.5, y 2 gives (-450, -600, 22.5, 30).
        EXPECT_EQ(l.zoneUp, R(-450, -600, 22.5, 30)) << key;
        EXPECT_EQ(l.zoneDown, l.zoneUp) << key;
    }
    // Keys with no row place nothing. 8609 and 230230 lie just past real keys.
    for (int key : {0, -1, 8609, 230230, 231207 + 100, 999999}) EXPECT_EQ(placedCount(ws2(key)), 0) << key;
}

TEST(DropdownSecondLevel, SharedKeysGiveEqualRectangles)
{
    // Keys that share one row. Each key's rectangles are compared with the group's first key
    // across all second-level items.
    const std::vector<std::vector<int>> groups = {
        {121401, 121501, 121502}, {131175, 132175}, {131176, 132176}, {131280, 132380}, {131281, 132381},
        {131301, 131306, 132404}, {131302, 132401}, {131303, 132402}, {131304, 132403}, {131307, 132405},
        {230108, 230208}, {230109, 230209}, {14817, 230229},
    };
    for (const auto &g : groups)
        for (int key : g)
            for (int i = 1; i <= kSecondItems; ++i)
                EXPECT_EQ(ws2(key).item(i), ws2(g.front()).item(i)) << key << " item " << i;
}

// Every key of the second-level table, every hotspot 1-87, against the table
// written out in its own form: lists by their group sizes, grids, single
// entries and palettes. Placed hotspots scale; the rest stay parked.
namespace {

// Builds, in unscaled twips, the rectangle each listed item should get, keyed by item number. Any
// item left out of the map is expected to be parked.
class Expected {
public:
    std::map<int, Rect> items;

    // Assigning by key means a later call replaces an earlier rectangle for the same item. The
    // 8612 case relies on this to move item 6.
    void entry(int n, double x, double y, double w, double h) { items[n] = R(x, y, w, h); }
    // Fills items a to b in rows of perRow cells. For grid(2, 14, 660, 660, 5, 30, 1410), item 7
    // is k = 5, which is column 0 of row 1: (30, 2070).
    void grid(int a, int b, double w, double h, int perRow, double x, double y)
    {
        for (int i = a; i <= b; ++i) {
            const int k = i - a;
            entry(i, x + (k % perRow) * w, y + (k / perRow) * h, w, h);
        }
    }
    // Groups of items, one after the other from dTop, a gap between groups.
    void list(std::initializer_list<int> groups, int dWith, int dHeight, double top, double gap = 30)
    {
        int n = 0;
        double y = top;
        for (int size : groups) {
            for (int k = 0; k < size; ++k) {
                entry(++n, 30, y, dWith * 15, dHeight * 15);
                y += dHeight * 15;
            }
            y += gap;
        }
    }
    // Item i gets top 960i - 525: item 1 at 435, item 6 at 5235.
    void tall(int count)
    {
        for (int i = 1; i <= count; ++i) entry(i, 30, 960 * i - 525, 4785, 960);
    }
    // Ten columns of 195-twip squares, 255 apart from left 60. Row 0 sits at t - 75, rows 1 to 5
    // at t + 195r, and row 6 at t + 1605. With t = 855 that gives 780, 1050 and 2460, matching
    // items 1, 11 and 61 of key 14817.
    void palette(double t)
    {
        for (int i = 1; i <= 70; ++i) {
            const int c = (i - 1) % 10, r = (i - 1) / 10;
            entry(i, 60 + 255 * c, r == 0 ? t - 75 : r == 6 ? t + 1605 : t + 195 * r, 195, 195);
        }
    }
};

}  // namespace

TEST(DropdownSecondLevel, EveryKeyPlacesItsRowAndParksTheRest)
{
    // A case lists every key that shares one row, and a function that fills the expected
    // rectangles for that row.
    struct Case { std::vector<int> keys; std::function<void(Expected &)> fill; };
    const Case cases[] = {
        {{10209}, [](Expected &e) { e.list({2}, 141, 25, 30); }},
        {{13601}, [](Expected &e) { e.list({7, 1}, 144, 44, 30); }},
        {{13602}, [](Expected &e) { e.list({6, 1}, 190, 44, 30); }},
        {{13607}, [](Expected &e) { e.list({2}, 203, 25, 30); }},
        {{14818}, [](Expected &e) { e.list({14}, 126, 26, 30); }},
        {{15206}, [](Expected &e) { e.list({3, 3}, 166, 25, 30); }},
        {{41101}, [](Expected &e) { e.list({15, 1}, 135, 24, 30); }},
        {{131280, 132380}, [](Expected &e) { e.list({9, 1}, 158, 22, 30); }},
        {{131281, 132381}, [](Expected &e) { e.list({8, 1}, 110, 16, 30); }},
        {{131282}, [](Expected &e) { e.list({11, 1}, 116, 18, 30); }},
        {{131305}, [](Expected &e) { e.list({7}, 122, 48, 30); }},
        {{230108, 230208}, [](Expected &e) { e.list({5}, 226, 25, 30); }},
        {{230109, 230209}, [](Expected &e) { e.list({6}, 228, 25, 30); }},
        {{230216}, [](Expected &e) { e.list({4, 13}, 262, 24, 390, 360); }},
        {{230217}, [](Expected &e) { e.list({24}, 33, 21, 30); }},
        {{230220}, [](Expected &e) { e.list({4, 1}, 157, 25, 30); }},
        {{230227}, [](Expected &e) { e.list({4, 4, 5, 1}, 169, 25, 30); }},
        {{8606}, [](Expected &e) { e.tall(6); }},
        {{8607}, [](Expected &e) { e.tall(2); }},
        {{8608}, [](Expected &e) { e.tall(3); }},
        {{8612}, [](Expected &e) { e.tall(6); e.entry(6, 30, 4935, 4785, 960); }},
        {{8613}, [](Expected &e) { e.tall(3); }},
        {{13603}, [](Expected &e) { e.grid(1, 6, 600, 600, 3, 30, 30); e.entry(7, 30, 1260, 1995, 375); }},
        {{13604}, [](Expected &e) { e.grid(1, 8, 600, 600, 4, 30, 30); e.entry(9, 30, 1260, 2400, 375); }},
        {{13605}, [](Expected &e) { e.grid(1, 17, 1890, 390, 2, 30, 30); e.entry(18, 30, 3570, 3780, 390); }},
        {{121001}, [](Expected &e) { e.grid(1, 2, 3435, 855, 1, 30, 30); e.entry(3, 30, 1770, 3435, 375); }},
        {{121002}, [](Expected &e) { e.grid(1, 4, 3435, 855, 1, 30, 30); e.entry(5, 30, 3480, 3435, 375); }},
        {{121401, 121501, 121502},
         [](Expected &e) { e.grid(1, 4, 3075, 855, 1, 30, 30); e.entry(5, 30, 3480, 3075, 375); }},
        {{121402}, [](Expected &e) { e.grid(1, 6, 3075, 855, 1, 30, 30); e.entry(7, 30, 5190, 3075, 375); }},
        {{131175, 132175},
         [](Expected &e) {
             e.entry(1, 30, 390, 660, 660);
             e.grid(2, 14, 660, 660, 5, 30, 1410);
             e.grid(15, 27, 660, 660, 5, 30, 3750);
             e.entry(28, 30, 5760, 3555, 375);
         }},
        {{131176, 132176}, [](Expected &e) { e.grid(1, 24, 1320, 1320, 4, 30, 30); e.entry(25, 30, 7980, 5535, 375); }},
        {{131301, 131306, 132404},
         [](Expected &e) {
             e.entry(1, 30, 390, 840, 840);
             e.grid(2, 13, 840, 840, 4, 30, 1590);
             e.entry(14, 30, 4140, 3615, 375);
         }},
        {{131302, 132401},
         [](Expected &e) {
             e.entry(1, 30, 390, 840, 840);
             e.grid(2, 10, 840, 840, 3, 30, 1590);
             e.grid(11, 16, 840, 840, 3, 30, 4470);
             e.grid(17, 21, 840, 840, 3, 30, 6510);
             e.entry(22, 30, 8220, 2775, 375);
         }},
        {{131303, 132402}, [](Expected &e) { e.entry(1, 30, 390, 990, 990); e.grid(2, 10, 990, 990, 3, 30, 1740); }},
        {{131304, 132403},
         [](Expected &e) {
             e.entry(1, 30, 390, 840, 840);
             e.grid(2, 25, 840, 840, 6, 30, 1590);
             e.entry(26, 30, 4980, 5295, 375);
         }},
        {{131307, 132405},
         [](Expected &e) {
             e.entry(1, 30, 390, 840, 840);
             e.grid(2, 11, 840, 840, 4, 30, 1590);
             e.grid(12, 22, 840, 840, 4, 30, 4470);
             e.grid(23, 26, 840, 840, 4, 30, 7350);
             e.entry(27, 30, 8220, 3615, 375);
         }},
        {{132406}, [](Expected &e) { e.grid(1, 4, 840, 840, 4, 30, 390); e.grid(5, 40, 840, 840, 4, 30, 1590); }},
        {{14817, 230229},
         [](Expected &e) {
             e.palette(855);
             e.entry(71, 30, 2715, 2550, 375);
             e.entry(72, 30, 30, 2550, 375);
         }},
        {{15209},
         [](Expected &e) {
             e.palette(495);
             e.entry(71, 30, 2745, 2550, 375);
             e.entry(87, 30, 2355, 2550, 375);
         }},
        {{230228},
         [](Expected &e) {
             e.palette(495);
             e.entry(73, 30, 2355, 2550, 360);
             e.entry(71, 30, 2745, 2550, 360);
         }},
        {{231207},
         [](Expected &e) {
             e.palette(495);
             e.entry(87, 30, 2355, 2550, 360);
             e.entry(71, 30, 2745, 2550, 360);
         }},
    };
    // Collects every key any case covers. Checking its size against 56 at the end makes sure no
    // table key is left untested.
    std::set<int> covered;
    for (const Scale s : {kOne, Scale{1.5, 2}}) {
        for (const Case &c : cases) {
            Expected e;
            // The expected map is built fresh for each case, so entries cannot leak from one row
            // into the next.
            c.fill(e);
            for (int key : c.keys) {
                covered.insert(key);
                const LevelLayout l = ws2(key, s);
                for (int i = 1; i <= 87; ++i) {
                    const auto it = e.items.find(i);
                    // Unlisted items must be the unscaled parked rectangle. Listed ones are scaled
                    // by x horizontally and y vertically with exact equality, so second-level
                    // rectangles are not rounded.
                    const Rect want = it == e.items.end()
                                          ? R(-100, -100, 0, 0)
                                          : R(it->second.left * s.x, it->second.top * s.y,
                                              it->second.width * s.x, it->second.height * s.y);
                    EXPECT_EQ(l.item(i), want) << "key " << key << " item " << i << " scale " << s.x;
                }
            }
        }
    }
    // Counts distinct keys, so running each case at two scales does not inflate the total.
    EXPECT_EQ(covered.size(), 56u);
}

// ---- Checked-item overlay ----------------------------------------------------------------------

TEST(DropdownChecked, FieldAtColumns96To105)
{
    // Menu 102's layout supplies the positions the overlay copies.
    const LevelLayout l = ws1(102);
    // Builds a record with 95 filler characters, the 10-character field at columns 96 to 105, and
    // 20 more after it.
    auto line = [](const QString &field) { return QString(95, u'0') + field + QString(20, u'0'); };
    // Fields are the field text, the open menu, the expected item (0 meaning none) and the
    // expected picture number. An accepted field starts with 'D', then the four-digit menu, a
    // two-character item and three characters of number. A space-padded " 7" is read as item 7.
    struct Case { QString field; int menu; int item; QString number; } cases[] = {
        {QStringLiteral("D010205123"), 102, 5, QStringLiteral("123")},
        {QStringLiteral("D0102 7A1b"), 102, 7, QStringLiteral("A1b")},
        {QStringLiteral("D010205123"), 103, 0, {}},      // another menu
        {QStringLiteral("H010205000"), 102, 0, {}},      // an answer slot
        {QStringLiteral("0001200345"), 102, 0, {}},      // Text1's size fields
        {QStringLiteral("D010200123"), 102, 0, {}},      // item 0 names no item
        {QStringLiteral("D0102051/."), 102, 0, {}},      // no file name
        {QStringLiteral("d010205123"), 102, 0, {}},
    };
    for (const Case &c : cases) {
        const auto ck = checkedItem(line(c.field), c.menu, l);
        if (c.item == 0) {
            EXPECT_FALSE(ck.has_value()) << c.field.toStdString();
            continue;
        }
        // ASSERT keeps the dereferences below from running on an empty result.
        ASSERT_TRUE(ck.has_value()) << c.field.toStdString();
        EXPECT_EQ(ck->item, c.item);
        // The overlay takes its position from the item's rectangle in the given layout.
        EXPECT_EQ(ck->left, l.item(c.item).left);
        EXPECT_EQ(ck->top, l.item(c.item).top);
        EXPECT_EQ(ck->pictureNumber, c.number);
    }
    // A short record has no field.
    EXPECT_FALSE(checkedItem(QStringLiteral("short"), 102, l).has_value());
    // A parked item puts the overlay at the parked place.
    const auto parked = checkedItem(line(QStringLiteral("D010299001")), 102, l);
    ASSERT_TRUE(parked.has_value());
    EXPECT_EQ(parked->left, -100);
}

// ---- The demonstration's variant ----------------------------------------------------------

TEST(DropdownDemo, EqualToTheWorkspaceButForTheListedRows)
{
    // A non-uniform, non-unit scale makes sure scaled values match between profiles, not just
    // twips.
    const Scale s{1.25, 0.8};
    const QSizeF panel(2490, 6600);
    int differing = 0;
    auto ids = tableIds(firstLevelTable());
    // Menu 1217 has no row, and is added to check that both profiles agree on placing nothing.
    ids.push_back(1217);
    for (int32_t menu : ids) {
        const LevelLayout w = firstLevel(menu, -1, kWorkspaceProfile, s, panel);
        const LevelLayout d = firstLevel(menu, -1, kDemoProfile, s, panel);
        for (int i = 1; i <= kFirstItems; ++i) {
            // Menu 521 items 1 to 3 are the only first-level differences. In the demonstration
            // they are 2700 twips wide before scaling, and every other side matches the workspace.
            if (menu == 521 && i <= 3) {
                EXPECT_EQ(d.item(i).width, 2700 * s.x);
                EXPECT_EQ(d.item(i).left, w.item(i).left);
                EXPECT_EQ(d.item(i).top, w.item(i).top);
                EXPECT_EQ(d.item(i).height, w.item(i).height);
                ++differing;
                continue;
            }
            EXPECT_EQ(d.item(i), w.item(i)) << "menu " << menu << " item " << i;
        }
    }
    // Exactly three rectangles may differ, so a wider divergence fails here.
    EXPECT_EQ(differing, 3);

    // Chrome: 86 and 96 equal; 91 has 13 items in groups of 10, 2 and 1.
    for (int zhu : {86, 96}) {
        // Chrome menus are chosen by the hotspot alone; menu 0 is passed.
        const LevelLayout w = firstLevel(0, zhu, kWorkspaceProfile, s, panel);
        const LevelLayout d = firstLevel(0, zhu, kDemoProfile, s, panel);
        for (int i = 1; i <= kFirstItems; ++i) EXPECT_EQ(d.item(i), w.item(i)) << zhu << " item " << i;
    }
    const Scale one = kOne;
    const LevelLayout w91 = firstLevel(91, 91, kWorkspaceProfile, one, panel);
    const LevelLayout d91 = firstLevel(91, 91, kDemoProfile, one, panel);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(d91.item(i), w91.item(i)) << i;
    // In 91's demonstration row, items 11 and 13 sit 30 lower than in the workspace, while item 12
    // keeps its top.
    EXPECT_EQ(d91.item(11).top, w91.item(11).top + 30);
    EXPECT_EQ(d91.item(12).top, w91.item(12).top);
    EXPECT_EQ(d91.item(13).top, w91.item(13).top + 30);
    // The demonstration's row for 91 stops at 13 items.
    EXPECT_EQ(d91.item(14), kParked);

    // Second level: every key equal.
    for (int32_t key : tableIds(secondLevelTable())) {
        const LevelLayout w = secondLevel(key, kWorkspaceProfile, s);
        const LevelLayout d = secondLevel(key, kDemoProfile, s);
        for (int i = 1; i <= kSecondItems; ++i) EXPECT_EQ(d.item(i), w.item(i)) << key << " item " << i;
    }
}

// The demonstration's first level uses its profile's position count and dollar flag. '$' then
// gives no items, only an extra gap: 30, 405, then 780 + 30 + 30 = 840.
TEST(DropdownDemo, DollarIsAGapAndFortyPositions)
{
    LevelLayout l(Level::First);
    PlaceContext ctx;
    ctx.listPositions = kDemoProfile.firstListPositions;
    ctx.dollar = kDemoProfile.dollarFirstLevel;
    placeList(l, ctx, "2$1", 100, 25, 30, 30, 30, 0);
    EXPECT_EQ(tops(l, 1, 3), (std::vector<double>{30, 405, 840}));
    EXPECT_EQ(l.item(4), kParked);
}

// ---- Picture names -----------------------------------------------------------------------------

TEST(DropdownNames, Forms)
{
    // Each row pairs a produced name with the expected text. Menus are written as four digits and
    // items by their last two digits, so 86 with item 6 gives "008606" and 2302 with item 116
    // gives "230216". An invalid input gives an empty string.
    struct Case { QString got; QString want; } cases[] = {
        {flyoutKeyText(86, 6), QStringLiteral("008606")},
        {flyoutKeyText(2302, 116), QStringLiteral("230216")},
        {panelPictureName(407), QStringLiteral("040700")},
        {scrolledPictureName(410), QStringLiteral("041077")},
        {itemPictureName(207, 105), QStringLiteral("020705")},
        {itemPictureName(2099, 3), QStringLiteral("209903")},
        {flyoutPictureName(1311, 75), QStringLiteral("13117500")},
        {subItemPictureName(1311, 75, 3), QStringLiteral("01017503")},
        {subItemPictureName(2302, 16, 5), QStringLiteral("010705")},
        {subItemPictureName(2302, 8, 2), QStringLiteral("23010802")},
        {subItemPictureName(102, 9, 1), QStringLiteral("01020901")},
        {checkedItemPictureName(QStringLiteral("123")), QStringLiteral("977123")},
        {checkedItemPictureName(QStringLiteral("007"), true), QStringLiteral("988007")},
        {checkedItemPictureName(QStringLiteral("1/2")), QString()},
        {itemPictureName(-1, 3), QString()},
        {flyoutPictureName(86, -2), QString()},
    };
    for (const Case &c : cases) EXPECT_EQ(c.got, c.want) << c.want.toStdString();

    EXPECT_TRUE(opensFlyout(86, 12));
    // Only the last two digits of the item count, so 128 is read as 28.
    EXPECT_TRUE(opensFlyout(2302, 128));   // last two digits count
    EXPECT_FALSE(opensFlyout(86, 9));
    EXPECT_FALSE(opensFlyout(-86, 6));
    EXPECT_EQ(flyoutPlace(86, 12), FlyoutPlace::Fixed);
    EXPECT_EQ(flyoutPlace(2302, 16), FlyoutPlace::BelowItem);
    EXPECT_EQ(flyoutPlace(1313, 4), FlyoutPlace::BesidePanel);
    int below = 0, fixed = 0;
    for (int32_t key : flyoutKeys()) {
        // A flyout key splits into menu and item as key / 100 and key % 100: 230216 is menu 2302,
        // item 16.
        const auto place = flyoutPlace(key / 100, key % 100);
        below += place == FlyoutPlace::BelowItem;
        fixed += place == FlyoutPlace::Fixed;
    }
    // Of the table's flyouts, six open below their item and five at a fixed place.
    EXPECT_EQ(below, 6);
    EXPECT_EQ(fixed, 5);
}
