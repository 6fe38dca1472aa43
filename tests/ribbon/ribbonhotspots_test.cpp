// The ribbon hotspot table and its layout operations, on a fake window that
// records what the layout does and answers hit tests by its stacking order.
#include "ribbon/ribbonhotspots.h"
#include "base/moddata.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <vector>

using namespace ribbon;

namespace {

// Stands in for the ribbon window. rects holds every hotspot's rectangle, existingPictures decides
// which picture loads succeed, and zOrder records the stacking that raiseLayer builds, so hit can
// answer presses the way the window would.
class FakeTarget : public RibbonTarget {
public:
    int tab = 1;
    // Indexed 0..kHotspotCount-1 and zero-initialised; reads and writes outside that range are
    // refused rather than stored.
    std::array<TwipRect, kHotspotCount> rects{};
    std::set<QString> existingPictures;  // paths showTabPicture can load
    QString picture;                     // what PicMenu shows; empty = nothing
    QStringList pictureAttempts;
    bool imgMenuShown = true;
    bool dropDownsShown = true;
    // Counts movePicMenuToOrigin calls; only the demonstration profile is expected to make them.
    int movesToOrigin = 0;
    std::vector<RibbonLayer> zOrder;  // top first
    // Counts setHotspot calls with an index outside the table; every layout is expected to leave
    // it at zero.
    int badIndexCalls = 0;

    int ribbonTab() const override { return tab; }
    QString examDataPath() const override { return QStringLiteral("/prog/examdata/"); }
    TwipRect hotspot(int index) const override
    {
        // Out-of-range reads answer an empty rectangle instead of touching the array.
        return index >= 0 && index < kHotspotCount ? rects[std::size_t(index)] : TwipRect{};
    }
    void setHotspot(int index, const TwipRect &r) override
    {
        if (index < 0 || index >= kHotspotCount) {
            ++badIndexCalls;
            return;
        }
        rects[std::size_t(index)] = r;
    }
    // Every attempt is logged even when it fails. On failure, picture keeps its earlier value, so
    // only clearTabPicture can empty it.
    bool showTabPicture(const QString &path) override
    {
        pictureAttempts << path;
        if (!existingPictures.count(path))
            return false;
        picture = path;
        return true;
    }
    void clearTabPicture() override { picture.clear(); }
    void movePicMenuToOrigin() override { ++movesToOrigin; }
    void clearImgMenu() override { imgMenuShown = false; }
    void hideDropDowns() override { dropDownsShown = false; }
    // Removing any earlier copy first keeps each layer in the list once, and inserting at the
    // front makes the last raised layer the topmost.
    void raiseLayer(const RibbonLayer &layer) override
    {
        zOrder.erase(std::remove(zOrder.begin(), zOrder.end(), layer), zOrder.end());
        zOrder.insert(zOrder.begin(), layer);
    }

    // The hotspot that takes a press at (x, y), by the recorded z-order; -1 none.
    int hit(double x, double y) const
    {
        // Walks from the top and skips the ImgMenu and drag-strip layers, so the first hotspot
        // whose rectangle contains the point wins; a hotspot that was never raised is never hit.
        for (const RibbonLayer &l : zOrder)
            if (l.kind == RibbonLayer::Hotspot && rects[std::size_t(l.index)].contains(x, y))
                return l.index;
        return -1;
    }

    // Registers the picture of every tab from 0 to 19, so the layouts below find their tab
    // picture.
    void addAllPictures()
    {
        for (int t = 0; t < 20; ++t)
            existingPictures.insert(examDataPath() + tabPictureName(t) + picExt());
    }
};

// Spells out the .mxy path by hand, so tests compare against a fixed string rather than against
// picExt().
QString picturePath(int tab)
{
    return QStringLiteral("/prog/examdata/") + tabPictureName(tab) + QStringLiteral(".mxy");
}

// Sets the tab first, then takes the contextual or the main layout, as the window would for that
// tab.
void layOut(FakeTarget &t, int tab, const RibbonProfile &profile = kWorkspaceProfile)
{
    t.tab = tab;
    if (isContextualTab(tab))
        ToolCSHGeshi(t, profile);
    else
        ToolCSH(t, profile);
}

// A design rectangle at the current ModData scale, the form in which the expected values below are
// written.
TwipRect design(int l, int t, int w, int h)
{
    return scaledRect(l, t, w, h);
}

// Member initialisers run in the constructor, before SetUp, so m_oldX and m_oldY hold the scale
// from before the test. SetUp forces 1 × 1 and TearDown puts the saved values back.
class RibbonHotspots : public ::testing::Test {
protected:
    void SetUp() override { setScale(1, 1); }
    void TearDown() override { setScale(m_oldX, m_oldY); }
    static void setScale(double x, double y)
    {
        ModData::ScaleX = x;
        ModData::ScaleY = y;
    }

private:
    double m_oldX = ModData::ScaleX;
    double m_oldY = ModData::ScaleY;
};

struct TabCount {
    int tab;
    int placed;
    int firstParkedAbove;  // the lowest index above which nothing is placed
};

TEST_F(RibbonHotspots, EachTabPlacesItsRowsAndParksTheRest)
{
    const TabCount cases[] = {{1, 58, 60}, {2, 31, 36}, {3, 31, 32}, {4, 27, 28}, {5, 31, 32},
                              {6, 20, 21}, {7, 26, 27}, {8, 1, 2},   {11, 19, 20}, {12, 24, 25},
                              {13, 41, 42}, {14, 26, 27}, {15, 18, 19}};
    // Summed over all listed tabs: 58 + 31 + 31 + 27 + 31 + 20 + 26 + 1 + 19 + 24 + 41 + 26 + 18 =
    // 353 rows.
    int total = 0;
    for (const TabCount &c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(int(tabRows(c.tab).size()), c.placed);
        total += c.placed;
        FakeTarget t;
        t.addAllPictures();
        // Each tab loads its own picture, and every index up to kLastTabHotspot ends either at its
        // table row or at the scaled parking rectangle.
        layOut(t, c.tab);
        EXPECT_EQ(t.picture, picturePath(c.tab));
        int placed = 0;
        for (int i = 0; i <= kLastTabHotspot; ++i) {
            const auto row = findRow(c.tab, i);
            if (row) {
                ++placed;
                EXPECT_EQ(t.rects[i], scaledRect(*row)) << i;
            } else {
                EXPECT_EQ(t.rects[i], scaledRect(kParked)) << i;
            }
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_FALSE(findRow(c.tab, 0)) << "no tab places hotspot 0";
        for (int i = c.firstParkedAbove; i <= kLastTabHotspot; ++i)
            EXPECT_FALSE(findRow(c.tab, i)) << i;
    }
    EXPECT_EQ(total, 353);
    // These gaps are why a tab can place fewer than firstParkedAbove - 1 rows. Tab 1 places 1..59
    // without 11, giving 58, and tab 2 places 1..35 without 25..28, giving 31.
    EXPECT_FALSE(findRow(1, 11));
    for (int i = 25; i <= 28; ++i)
        EXPECT_FALSE(findRow(2, i)) << i;
}

struct RowCase {
    int tab, index, left, top, width, height;
};

TEST_F(RibbonHotspots, SampleRowsStandWhereTheButtonsAre)
{
    const RowCase cases[] = {
        {1, 1, 105, 870, 630, 570},     {1, 10, 4270, 1020, 345, 330},  {1, 39, 4785, 1530, 345, 345},
        {1, 49, 9030, 2055, 225, 210},  {1, 56, 11115, 870, 630, 1080}, {1, 59, 12615, 870, 210, 330},
        {2, 1, 105, 1440, 750, 585},    {2, 21, 8925, 2100, 225, 210},  {2, 30, 14360, 870, 330, 330},
        {2, 35, 14025, 1530, 900, 330}, {3, 15, 8205, 1650, 975, 390},  {3, 31, 12450, 1530, 900, 330},
        {4, 3, 1950, 910, 240, 330},    {4, 20, 10385, 915, 1110, 330}, {4, 27, 13515, 1545, 330, 330},
        {5, 29, 14430, 885, 330, 300},  {5, 31, 14550, 2055, 225, 210}, {6, 9, 5355, 870, 615, 1170},
        {6, 20, 10965, 1530, 900, 330}, {7, 22, 11065, 1665, 1470, 330}, {7, 26, 14250, 1440, 630, 570},
        {8, 1, 105, 870, 1110, 330},    {11, 10, 6090, 1515, 225, 315}, {11, 19, 13980, 870, 795, 1170},
        {12, 8, 3705, 1425, 630, 615},  {12, 23, 13875, 840, 630, 1530}, {12, 24, 6555, 870, 795, 1170},
        {13, 1, 105, 870, 1980, 390},   {13, 19, 9285, 1515, 225, 315}, {13, 41, 13875, 2055, 225, 210},
        {14, 15, 6705, 1440, 630, 615}, {14, 26, 13035, 1530, 1110, 330}, {15, 9, 5355, 930, 1035, 855},
        {15, 18, 12615, 1515, 225, 315},
    };
    // At scale 1 the design values come through unchanged, so these samples check the table
    // against plain twip numbers.
    for (const RowCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("tab %1 hotspot %2").arg(c.tab).arg(c.index).toStdString());
        FakeTarget t;
        t.addAllPictures();
        layOut(t, c.tab);
        EXPECT_EQ(t.rects[c.index], design(c.left, c.top, c.width, c.height));
    }
}

// Contextual tabs 11 and 12, every hotspot 0-60 as the layout leaves it,
// whichever tab stood before: the listed rows, and the parking rectangle
// (-15, -15, 15, 15) for the rest.
TEST_F(RibbonHotspots, ContextualTabs11And12StandRowByRow)
{
    struct Row {
        int index, left, top, width, height;
    };
    const Row tab11[] = {
        {1, 105, 870, 795, 1170},    {2, 900, 870, 630, 1170},    {3, 1695, 870, 870, 1170},
        {4, 2565, 870, 795, 1170},   {5, 3555, 945, 840, 840},    {6, 4395, 945, 840, 840},
        {7, 5235, 945, 840, 840},    {8, 6090, 915, 225, 315},    {9, 6090, 1230, 225, 315},
        {10, 6090, 1515, 225, 315},  {11, 6555, 945, 1395, 840},  {12, 7950, 945, 1395, 840},
        {13, 9345, 945, 1395, 840},  {14, 10740, 945, 1395, 840}, {15, 12135, 945, 1395, 840},
        {16, 13545, 915, 225, 315},  {17, 13545, 1230, 225, 315}, {18, 13545, 1515, 225, 315},
        {19, 13980, 870, 795, 1170},
    };
    const Row tab12[] = {
        {1, 105, 870, 1980, 390},    {2, 2070, 870, 210, 390},    {3, 105, 1260, 1830, 330},
        {4, 105, 1590, 1830, 330},   {5, 2445, 870, 630, 1170},   {6, 3705, 870, 630, 615},
        {7, 3075, 870, 630, 1170},   {8, 3705, 1425, 630, 615},   {9, 4500, 870, 795, 1170},
        {10, 5295, 870, 630, 1170},  {11, 5925, 870, 630, 1170},  {12, 6555, 870, 795, 1170},
        {13, 7350, 870, 630, 1170},  {14, 8145, 870, 630, 1170},  {15, 8775, 870, 630, 1170},
        {16, 9570, 870, 630, 1170},  {17, 0, 0, 0, 0},            {18, 0, 0, 0, 0},
        {19, 11805, 870, 630, 1170}, {20, 12435, 870, 900, 330},  {21, 12435, 1200, 1335, 330},
        {22, 12435, 1530, 1080, 330}, {23, 13875, 840, 630, 1530}, {24, 6555, 870, 795, 1170},
    };
    const struct {
        int tab;
        const Row *rows;
        size_t count;
    } tabs[] = {{11, tab11, std::size(tab11)}, {12, tab12, std::size(tab12)}};
    for (const auto &tab : tabs) {
        // Laying out after tabs 1, 11, 12 and 13, the same tab included, shows that no rectangle
        // from the earlier tab survives.
        for (int before : {1, 11, 12, 13}) {
            SCOPED_TRACE(QStringLiteral("tab %1 after tab %2").arg(tab.tab).arg(before).toStdString());
            FakeTarget t;
            t.addAllPictures();
            layOut(t, before);
            layOut(t, tab.tab);
            // The picture must be the new tab's, whatever tab stood before.
            EXPECT_EQ(t.picture, picturePath(tab.tab));
            for (int i = 0; i <= 60; ++i) {
                TwipRect expected = design(-15, -15, 15, 15);
                for (size_t k = 0; k < tab.count; ++k)
                    if (tab.rows[k].index == i)
                        expected = design(tab.rows[k].left, tab.rows[k].top, tab.rows[k].width, tab.rows[k].height);
                EXPECT_EQ(t.rects[i], expected) << "hotspot " << i;
            }
        }
    }
}

// Each row is classified by its top and height alone. The six counts add up to 89 + 32 + 29 + 22 +
// 11 + 170 = 353, one for every row of every tab.
TEST_F(RibbonHotspots, ShapeWordsCountAsDesigned)
{
    std::map<Shape, int> counts;
    for (int tab : kRibbonTabs)
        for (const HotspotRow &r : tabRows(tab))
            ++counts[shapeOf(r.top, r.height)];
    EXPECT_EQ(counts[Shape::Big], 89);
    EXPECT_EQ(counts[Shape::Row1], 32);
    EXPECT_EQ(counts[Shape::Row2], 29);
    EXPECT_EQ(counts[Shape::Row3], 22);
    EXPECT_EQ(counts[Shape::Launcher], 11);
    EXPECT_EQ(counts[Shape::None], 170);
}

// Every hotspot 0..60 ends where the new tab says, whatever tab came before;
// the fixed hotspots are never touched by a tab layout.
TEST_F(RibbonHotspots, SwitchingTabsLeavesNothingOfThePreviousTab)
{
    // With unequal scales, a left used as a top or a width used as a height shows up in the
    // compared values.
    setScale(1.25, 0.8);
    std::vector<int> tabs(kRibbonTabs.begin(), kRibbonTabs.end());
    tabs.push_back(9);  // no such tab: parks everything
    for (int from : tabs) {
        for (int to : tabs) {
            FakeTarget t;
            t.addAllPictures();
            // The fixed hotspots are placed and snapshotted first, so any tab layout that writes
            // them is caught.
            ElseToolCSH(t);
            const auto fixedBefore = t.rects;
            layOut(t, from);
            layOut(t, to);
            for (int i = 0; i <= kLastTabHotspot; ++i) {
                const auto row = findRow(to, i);
                // ASSERT rather than EXPECT stops the test at the first wrong hotspot, so one
                // failure does not flood the output across every from/to pair.
                ASSERT_EQ(t.rects[i], row ? scaledRect(*row) : scaledRect(kParked))
                    << "from " << from << " to " << to << " hotspot " << i;
            }
            for (int i = kFirstFixedHotspot; i <= kLastHotspot; ++i)
                ASSERT_EQ(t.rects[i], fixedBefore[i]) << i;
        }
    }
}

TEST_F(RibbonHotspots, CopiedValuesMatchTheirSourceAtAnyScale)
{
    // Hotspot 25's left is checked against 11190 × s + 1050 × s. That equals 12240 × s up to
    // rounding, which EXPECT_DOUBLE_EQ tolerates.
    for (double scale : {1.0, 1.07, 0.8, 1.3333}) {
        SCOPED_TRACE(scale);
        setScale(scale, scale);
        FakeTarget t;
        t.addAllPictures();
        layOut(t, 3);
        EXPECT_DOUBLE_EQ(t.rects[25].left, 11190 * scale + 1050 * scale);
        // A hotspot that copies another's value must match it exactly at every scale, not just in
        // design units.
        EXPECT_EQ(t.rects[26].width, t.rects[24].width);
        EXPECT_EQ(t.rects[27].left, t.rects[25].left);
        EXPECT_EQ(t.rects[27].width, t.rects[25].width);
        EXPECT_DOUBLE_EQ(t.rects[27].top, 1200 * scale);
        layOut(t, 7);
        EXPECT_EQ(t.rects[7].left, t.rects[6].left);
        EXPECT_DOUBLE_EQ(t.rects[7].left, 3030 * scale);
        EXPECT_DOUBLE_EQ(t.rects[7].top, 1260 * scale);
    }
    // The table holds the resulting design values.
    EXPECT_EQ(findRow(3, 25)->left, 12240);
    EXPECT_EQ(findRow(3, 26)->width, 1050);
    EXPECT_EQ(findRow(3, 27)->left, 12240);
    EXPECT_EQ(findRow(3, 27)->width, 240);
    EXPECT_EQ(findRow(7, 7)->left, 3030);
}

TEST_F(RibbonHotspots, ZeroRectanglesArePlacedWithoutArea)
{
    setScale(1.25, 0.8);
    // The four zero rows across all tabs; each must be written as an empty TwipRect{} rather than
    // parked.
    const std::pair<int, int> zeros[] = {{6, 14}, {12, 17}, {12, 18}, {14, 23}};
    for (auto [tab, index] : zeros) {
        SCOPED_TRACE(index);
        FakeTarget t;
        t.addAllPictures();
        stackRibbon(t);
        layOut(t, tab);
        EXPECT_EQ(t.rects[index], TwipRect{});
        EXPECT_NE(t.rects[index], scaledRect(kParked));
        // An empty rectangle contains not even its own corner, so under the real stacking from
        // stackRibbon no hotspot answers a press at 0, 0.
        EXPECT_FALSE(t.rects[index].contains(0, 0));
        EXPECT_EQ(t.hit(0, 0), -1);
    }
    int zeroRows = 0;
    for (int tab : kRibbonTabs)
        for (const HotspotRow &r : tabRows(tab))
            zeroRows += r.isZero();
    // Four zero rows in all, the same four listed above.
    EXPECT_EQ(zeroRows, 4);
}

struct ScaleCase {
    double sx, sy;
    int tab, index;
    TwipRect expected;
};

TEST_F(RibbonHotspots, ScaleMultipliesLeftWidthByXAndTopHeightByY)
{
    // In the first case, fixed hotspot 61 is {705, 420, 720, 390} in design units, and 1.25 times
    // each value gives {881.25, 525, 900, 487.5}. In the last case, tab 1 leaves hotspot 0 parked
    // at {-15, -15, 15, 15} × 1.25.
    const ScaleCase cases[] = {
        {1.25, 1.25, 0, 61, {881.25, 525, 900, 487.5}},
        {0.8, 0.8, 12, 23, {11100, 672, 504, 1224}},
        {0.8, 0.8, 13, 41, {11100, 1644, 180, 168}},
        {0.8, 0.8, 15, 9, {4284, 744, 828, 684}},
        {0.8, 1, 5, 31, {11640, 2055, 180, 210}},
        {0.8, 1, 1, 1, {84, 870, 504, 570}},
        {1.25, 1.25, 1, 0, {-18.75, -18.75, 18.75, 18.75}},
    };
    for (const ScaleCase &c : cases) {
        SCOPED_TRACE(c.index);
        setScale(c.sx, c.sy);
        FakeTarget t;
        t.addAllPictures();
        ElseToolCSH(t);
        // A tab of 0 marks a fixed hotspot. Tab 1 is still laid out, and it must not disturb that
        // hotspot.
        if (c.tab)
            layOut(t, c.tab);
        else
            layOut(t, 1);
        EXPECT_DOUBLE_EQ(t.rects[c.index].left, c.expected.left);
        EXPECT_DOUBLE_EQ(t.rects[c.index].top, c.expected.top);
        EXPECT_DOUBLE_EQ(t.rects[c.index].width, c.expected.width);
        EXPECT_DOUBLE_EQ(t.rects[c.index].height, c.expected.height);
    }
}

TEST_F(RibbonHotspots, FixedHotspotsTakeTheirRectanglesAndNeverTouchTabHotspots)
{
    FakeTarget t;
    // Every slot starts at a sentinel, so the tab hotspots ElseToolCSH must leave alone show it
    // unchanged.
    for (int i = 0; i < kHotspotCount; ++i)
        t.rects[i] = {123, 456, 7, 8};
    ElseToolCSH(t);
    for (int i = 0; i <= kLastTabHotspot; ++i)
        EXPECT_EQ(t.rects[i], (TwipRect{123, 456, 7, 8})) << i;
    const RowCase cases[] = {
        {0, 61, 705, 420, 720, 390},  {0, 63, 2295, 420, 1080, 390}, {0, 68, 6630, 420, 900, 390},
        {0, 86, 30, 30, 600, 615},    {0, 91, 2190, 0, 195, 330},    {0, 94, 14985, 0, 375, 375},
        {0, 95, 14040, 435, 330, 330}, {0, 96, 0, 360, 15360, 2055},
    };
    for (const RowCase &c : cases)
        EXPECT_EQ(t.rects[c.index], design(c.left, c.top, c.width, c.height)) << c.index;
    // Hotspots 69..85 keep the sentinel left of 123 but get top -420 and size 720 × 390, so their
    // bottom is -420 + 390 = -30, above the picture.
    for (int i = 69; i <= 85; ++i) {
        EXPECT_EQ(t.rects[i], (TwipRect{123, -420, 720, 390})) << "left kept, above the picture";
        EXPECT_LT(t.rects[i].bottom(), 0);
    }
    // A second call changes nothing.
    const auto once = t.rects;
    ElseToolCSH(t);
    EXPECT_EQ(t.rects, once);
    // Hotspot 94 ends at 14985 + 375 = 15360, the right edge of band hotspot 96.
    EXPECT_EQ(t.rects[94].right(), 15360);
}

// Every row of the fixed hotspots and of tabs 4 to 8 and 13 to 15, as the
// layout leaves it at unequal scales (so a left taken for a top shows), with
// every hotspot 0-60 that the tab does not list parked.
TEST_F(RibbonHotspots, EveryRowOfTheFixedAndLaterTabsStandsAsDesigned)
{
    struct Row {
        int index, left, top, width, height;
    };
    const Row kFixedRows[] = {
        {61, 705, 420, 720, 390}, {62, 1500, 420, 720, 390}, {63, 2295, 420, 1080, 390},
        {64, 3450, 420, 720, 390}, {65, 4245, 420, 720, 390}, {66, 5040, 420, 720, 390},
        {67, 5835, 420, 720, 390}, {68, 6630, 420, 900, 390}, {86, 30, 30, 600, 615}, {87, 720, 30, 330, 315},
        {88, 1050, 30, 315, 330}, {89, 1335, 30, 195, 330}, {90, 1530, 30, 480, 330}, {91, 2190, 0, 195, 330},
        {92, 14235, 0, 375, 375}, {93, 14610, 0, 375, 375}, {94, 14985, 0, 375, 375},
        {95, 14040, 435, 330, 330}, {96, 0, 360, 15360, 2055},
    };
    const Row kTab4Rows[] = {
        {1, 105, 870, 795, 1170}, {2, 900, 910, 1080, 330}, {3, 1950, 910, 240, 330}, {4, 900, 1290, 1800, 330},
        {5, 900, 1665, 900, 330}, {6, 2700, 870, 900, 330}, {7, 2700, 1200, 900, 330},
        {8, 2700, 1530, 1440, 330}, {9, 4140, 870, 1440, 330}, {10, 4140, 1200, 1800, 330},
        {11, 4140, 1530, 1260, 330}, {12, 6735, 870, 1080, 330}, {13, 7785, 870, 240, 330},
        {14, 6735, 1200, 1260, 330}, {15, 6735, 1530, 1830, 330}, {16, 8730, 915, 1650, 330},
        {17, 8730, 1290, 1650, 330}, {18, 8730, 1665, 1080, 330}, {19, 9780, 1665, 240, 330},
        {20, 10385, 915, 1110, 330}, {21, 10385, 1290, 1080, 330}, {22, 11435, 1290, 240, 330},
        {23, 10385, 1665, 1260, 330}, {24, 11760, 870, 795, 1170}, {25, 12720, 870, 795, 1170},
        {26, 13515, 1050, 330, 330}, {27, 13515, 1545, 330, 330},
    };
    const Row kTab5Rows[] = {
        {1, 105, 870, 1215, 330}, {2, 105, 1200, 930, 330}, {3, 105, 1530, 930, 330}, {4, 1320, 870, 975, 1170},
        {5, 2415, 870, 795, 1170}, {6, 3375, 870, 795, 570}, {7, 3375, 1440, 795, 570},
        {8, 4170, 870, 750, 330}, {9, 4170, 1200, 750, 330}, {10, 4170, 1530, 750, 330},
        {11, 5445, 1050, 330, 330}, {12, 5445, 1545, 330, 330}, {13, 5775, 870, 630, 1170},
        {14, 6525, 870, 630, 1170}, {15, 7155, 870, 750, 330}, {16, 7155, 1200, 1110, 330},
        {17, 7155, 1530, 750, 330}, {18, 8430, 870, 630, 1170}, {19, 9060, 870, 630, 1170},
        {20, 9690, 870, 750, 570}, {21, 9690, 1440, 750, 570}, {22, 10440, 870, 795, 1170},
        {23, 11235, 870, 795, 1170}, {24, 12195, 870, 630, 570}, {25, 12195, 1440, 630, 570},
        {26, 12825, 870, 795, 570}, {27, 12825, 1440, 795, 570}, {28, 13620, 870, 795, 1170},
        {29, 14430, 885, 330, 300}, {30, 14415, 1200, 360, 315}, {31, 14550, 2055, 225, 210},
    };
    const Row kTab6Rows[] = {
        {1, 105, 870, 795, 1170}, {2, 900, 870, 795, 1170}, {3, 1695, 870, 795, 1170},
        {4, 2490, 870, 630, 1170}, {5, 3285, 870, 930, 330}, {6, 3285, 1200, 930, 330},
        {7, 3285, 1530, 1110, 330}, {8, 4560, 870, 795, 1170}, {9, 5355, 870, 615, 1170},
        {10, 5985, 870, 630, 1170}, {11, 6615, 870, 630, 1170}, {12, 7245, 870, 1545, 330},
        {13, 7245, 1200, 1545, 330}, {14, 0, 0, 0, 0}, {15, 8955, 870, 630, 1170}, {16, 9585, 870, 750, 1170},
        {17, 10335, 870, 630, 1170}, {18, 10965, 870, 1830, 330}, {19, 10965, 1200, 1830, 330},
        {20, 10965, 1530, 900, 330},
    };
    const Row kTab7Rows[] = {
        {1, 105, 870, 630, 1170}, {2, 735, 870, 795, 1170}, {3, 1530, 910, 1110, 330},
        {4, 1530, 1290, 1290, 330}, {5, 1530, 1665, 1110, 330}, {6, 3030, 930, 780, 195},
        {7, 3030, 1260, 780, 195}, {8, 3030, 1590, 780, 195}, {9, 3990, 930, 780, 195},
        {10, 3990, 1260, 780, 195}, {11, 5070, 870, 795, 1170}, {12, 5865, 870, 630, 1170},
        {13, 6495, 870, 795, 1170}, {14, 7455, 870, 795, 1170}, {15, 8250, 870, 795, 1170},
        {16, 9045, 870, 795, 1170}, {17, 9840, 910, 750, 330}, {18, 9840, 1290, 750, 330},
        {19, 9840, 1665, 1110, 330}, {20, 11065, 910, 1110, 330}, {21, 11065, 1290, 1110, 330},
        {22, 11065, 1665, 1470, 330}, {23, 12660, 870, 630, 1170}, {24, 13285, 870, 795, 1170},
        {25, 14250, 870, 630, 570}, {26, 14250, 1440, 630, 570},
    };
    const Row kTab8Rows[] = {
        {1, 105, 870, 1110, 330},
    };
    const Row kTab13Rows[] = {
        {1, 105, 870, 1980, 390}, {2, 2070, 870, 210, 390}, {3, 105, 1260, 1830, 330},
        {4, 105, 1590, 1830, 330}, {5, 2475, 945, 840, 840}, {6, 3315, 945, 840, 840}, {7, 4155, 945, 840, 840},
        {8, 5010, 915, 225, 315}, {9, 5010, 1230, 225, 315}, {10, 5010, 1530, 225, 315},
        {11, 5280, 870, 1275, 330}, {12, 5280, 1200, 1275, 330}, {13, 5280, 1530, 1275, 330},
        {14, 6750, 945, 840, 840}, {15, 7590, 945, 840, 840}, {16, 8430, 945, 840, 840},
        {17, 9285, 915, 225, 315}, {18, 9285, 1230, 225, 315}, {19, 9285, 1515, 225, 315},
        {20, 9555, 870, 315, 330}, {21, 9870, 870, 210, 330}, {22, 9555, 1200, 315, 330},
        {23, 9870, 1200, 210, 330}, {24, 9555, 1530, 450, 330}, {25, 10230, 870, 1065, 330},
        {26, 11295, 870, 210, 330}, {27, 10230, 1200, 1065, 330}, {28, 11295, 1200, 210, 330},
        {29, 10230, 1530, 1110, 330}, {30, 11490, 870, 900, 330}, {31, 11490, 1200, 900, 330},
        {32, 11490, 1530, 900, 330}, {33, 12885, 1005, 930, 390}, {34, 13800, 1005, 270, 195},
        {35, 13800, 1200, 270, 195}, {36, 12885, 1530, 930, 390}, {37, 13800, 1530, 270, 195},
        {38, 13800, 1725, 270, 195}, {39, 6360, 2055, 225, 210}, {40, 9870, 2055, 225, 210},
        {41, 13875, 2055, 225, 210},
    };
    const Row kTab14Rows[] = {
        {1, 105, 1215, 1350, 390}, {2, 105, 1605, 720, 330}, {3, 810, 1605, 195, 330},
        {4, 1620, 1275, 1650, 390}, {5, 1620, 1695, 1110, 330}, {6, 3270, 1050, 330, 330},
        {7, 3270, 1545, 330, 330}, {8, 3765, 870, 1650, 330}, {9, 3765, 1200, 1650, 330},
        {10, 3765, 1530, 1650, 330}, {11, 5580, 1050, 330, 330}, {12, 5580, 1545, 330, 330},
        {13, 5910, 870, 630, 1170}, {14, 6705, 870, 630, 570}, {15, 6705, 1440, 630, 615},
        {16, 7335, 870, 750, 570}, {17, 7335, 1440, 750, 615}, {18, 8250, 870, 630, 1170},
        {19, 8880, 870, 630, 1170}, {20, 9510, 870, 975, 1170}, {21, 10650, 870, 630, 1170},
        {22, 11280, 870, 630, 1170}, {23, 0, 0, 0, 0}, {24, 13035, 870, 1110, 330},
        {25, 13035, 1200, 1110, 330}, {26, 13035, 1530, 1110, 330},
    };
    const Row kTab15Rows[] = {
        {1, 105, 870, 795, 1170}, {2, 900, 870, 630, 1170}, {3, 1650, 870, 795, 1170},
        {4, 2445, 870, 630, 1170}, {5, 3285, 1110, 915, 195}, {6, 3285, 1605, 915, 195},
        {7, 4245, 1110, 915, 195}, {8, 4245, 1605, 915, 195}, {9, 5355, 930, 1035, 855},
        {10, 6390, 930, 1035, 855}, {11, 7425, 930, 1035, 855}, {12, 8460, 930, 1035, 855},
        {13, 9495, 930, 1035, 855}, {14, 10530, 930, 1035, 855}, {15, 11565, 930, 1035, 855},
        {16, 12615, 915, 225, 315}, {17, 12615, 1230, 225, 315}, {18, 12615, 1515, 225, 315},
    };

    const struct {
        int tab;
        std::span<const Row> rows;
    } tabs[] = {{4, kTab4Rows}, {5, kTab5Rows}, {6, kTab6Rows},   {7, kTab7Rows},
                {8, kTab8Rows}, {13, kTab13Rows}, {14, kTab14Rows}, {15, kTab15Rows}};
    setScale(1.25, 0.8);
    for (const auto &tab : tabs) {
        SCOPED_TRACE(tab.tab);
        FakeTarget t;
        t.addAllPictures();
        // Tab 1 is laid out first, so any hotspot the later tab fails to write still holds a tab 1
        // rectangle and fails the comparison.
        layOut(t, 1);
        layOut(t, tab.tab);
        for (int i = 0; i <= 60; ++i) {
            TwipRect expected = design(-15, -15, 15, 15);
            for (const Row &r : tab.rows)
                if (r.index == i)
                    expected = design(r.left, r.top, r.width, r.height);
            EXPECT_EQ(t.rects[i], expected) << "hotspot " << i;
        }
    }
    FakeTarget t;
    for (int i = 0; i < kHotspotCount; ++i)
        t.rects[i] = {123, 456, 7, 8};
    ElseToolCSH(t);
    for (const Row &r : kFixedRows)
        EXPECT_EQ(t.rects[r.index], design(r.left, r.top, r.width, r.height)) << "fixed " << r.index;
    // At Y scale 0.8 the top -420 becomes -336 and the height 312, and the width becomes 900 at
    // 1.25, while the left stays the unscaled sentinel 123.
    const TwipRect above = design(0, -420, 720, 390);
    for (int i = 69; i <= 85; ++i)
        EXPECT_EQ(t.rects[i], (TwipRect{123, above.top, above.width, above.height})) << i;
}

TEST_F(RibbonHotspots, OutOfRangeTabsLoadTheirPictureAndPlaceNothing)
{
    struct Case {
        int tab;
        bool contextual;
        QString attempted;  // empty: no picture name exists for it
    };
    // Tabs 0, 9 and 11 go through the main layout, and 10, 16 and 1 through the contextual one;
    // each has a picture name and so gets a load attempt. Tabs -1, 100 and -7 have no name. In
    // every case all tab hotspots end parked.
    const Case cases[] = {
        {0, false, picturePath(0)}, {9, false, picturePath(9)},  {11, false, picturePath(11)},
        {-1, false, {}},            {100, false, {}},            {10, true, picturePath(10)},
        {16, true, picturePath(16)}, {1, true, picturePath(1)}, {-7, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        FakeTarget t;
        t.addAllPictures();
        layOut(t, 1);
        t.tab = c.tab;
        if (c.contextual)
            ToolCSHGeshi(t);
        else
            ToolCSH(t);
        if (c.attempted.isEmpty()) {
            // With no name there is no attempt beyond tab 1's, and the picture still ends empty,
            // so the previous tab's picture is cleared even then.
            EXPECT_EQ(t.pictureAttempts.size(), 1);  // only tab 1's
            EXPECT_TRUE(t.picture.isEmpty());
        } else {
            EXPECT_EQ(t.pictureAttempts.last(), c.attempted);
        }
        for (int i = 0; i <= kLastTabHotspot; ++i)
            EXPECT_EQ(t.rects[i], scaledRect(kParked)) << i;
        EXPECT_EQ(t.badIndexCalls, 0);
    }
}

TEST_F(RibbonHotspots, MissingTabPictureShowsNoPictureButStillPlacesHotspots)
{
    for (const RibbonProfile &profile : {kWorkspaceProfile, kDemoProfile}) {
        for (int tab : {2, 13}) {
            SCOPED_TRACE(tab);
            FakeTarget t;
            // Only tab 1's picture exists, so the later switch fails to load but must still clear
            // the picture and place every hotspot, under both profiles.
            t.existingPictures.insert(picturePath(1));
            layOut(t, 1, profile);
            ASSERT_EQ(t.picture, picturePath(1));
            layOut(t, tab, profile);
            EXPECT_EQ(t.pictureAttempts.last(), picturePath(tab));
            EXPECT_TRUE(t.picture.isEmpty()) << "the previous tab's screenshot must not stay";
            for (int i = 0; i <= kLastTabHotspot; ++i) {
                const auto row = findRow(tab, i);
                EXPECT_EQ(t.rects[i], row ? scaledRect(*row) : scaledRect(kParked)) << i;
            }
        }
    }
}

TEST_F(RibbonHotspots, MainTabClosesDropDownsButContextualTabLeavesThem)
{
    FakeTarget t;
    t.addAllPictures();
    t.tab = 12;
    ToolCSHGeshi(t);
    // A contextual tab leaves the hover picture and the drop-downs showing; the main tab that
    // follows hides both.
    EXPECT_TRUE(t.imgMenuShown);
    EXPECT_TRUE(t.dropDownsShown);
    t.tab = 4;
    ToolCSH(t);
    EXPECT_FALSE(t.imgMenuShown);
    EXPECT_FALSE(t.dropDownsShown);
}

// The demonstration gets exactly the workspace's rectangles and pictures; it
// only moves its picture to the origin before a main tab and takes no pointer.
TEST_F(RibbonHotspots, DemonstrationVariantEqualsWorkspaceButForItsProfile)
{
    setScale(1.2, 0.9);
    EXPECT_FALSE(kWorkspaceProfile.moveMenuToOrigin);
    EXPECT_TRUE(kWorkspaceProfile.hotspotsTakeInput);
    EXPECT_TRUE(kDemoProfile.moveMenuToOrigin);
    EXPECT_FALSE(kDemoProfile.hotspotsTakeInput);

    FakeTarget work, demo;
    work.addAllPictures();
    demo.addAllPictures();
    ElseToolCSH(work, kWorkspaceProfile);
    ElseToolCSH(demo, kDemoProfile);
    for (int i = 0; i < kHotspotCount; ++i)
        ASSERT_EQ(work.rects[i], demo.rects[i]) << "fixed " << i;
    std::vector<int> tabs(kRibbonTabs.begin(), kRibbonTabs.end());
    // Tabs 0, 9, 10 and 16 extend the list past the real tabs; the two profiles must agree on them
    // as well.
    tabs.insert(tabs.end(), {0, 9, 10, 16});
    for (int tab : tabs) {
        const int movesBefore = demo.movesToOrigin;
        layOut(work, tab, kWorkspaceProfile);
        layOut(demo, tab, kDemoProfile);
        for (int i = 0; i < kHotspotCount; ++i)
            ASSERT_EQ(work.rects[i], demo.rects[i]) << "tab " << tab << " hotspot " << i;
        EXPECT_EQ(work.picture, demo.picture);
        EXPECT_EQ(work.imgMenuShown, demo.imgMenuShown);
        EXPECT_EQ(work.dropDownsShown, demo.dropDownsShown);
        // The demonstration moves its picture once per main-tab layout and never for a contextual
        // tab.
        EXPECT_EQ(demo.movesToOrigin - movesBefore, isContextualTab(tab) ? 0 : 1) << tab;
    }
    EXPECT_EQ(work.movesToOrigin, 0);
}

TEST_F(RibbonHotspots, StackingOrderIsCreatedTopDown)
{
    FakeTarget t;
    stackRibbon(t);
    // There are 99 layers: fixed hotspot 95 on top, band hotspot 96 at the very bottom with
    // ImgMenu just above it, and the drag strip directly under hotspot 0.
    ASSERT_EQ(t.zOrder.size(), 99u);
    EXPECT_TRUE(std::equal(t.zOrder.begin(), t.zOrder.end(), stackingOrder().begin()));
    EXPECT_EQ(t.zOrder.front(), (RibbonLayer{RibbonLayer::Hotspot, 95}));
    EXPECT_EQ(t.zOrder[15], (RibbonLayer{RibbonLayer::Hotspot, 0}));
    EXPECT_EQ(t.zOrder[16], (RibbonLayer{RibbonLayer::DragStrip, 0}));
    EXPECT_EQ(t.zOrder[87], (RibbonLayer{RibbonLayer::Hotspot, 1}));
    EXPECT_EQ(t.zOrder[97], (RibbonLayer{RibbonLayer::ImgMenu, 0}));
    EXPECT_EQ(t.zOrder.back(), (RibbonLayer{RibbonLayer::Hotspot, 96}));
}

struct HitCase {
    int tab;
    double x, y;
    int expected;  // -1: nothing
};

TEST_F(RibbonHotspots, OverlapsGoToTheHotspotStackedAbove)
{
    const HitCase cases[] = {
        // tab 1: higher index over lower, but 9 over 10
        {1, 3900, 1600, 25}, {1, 3600, 1600, 24}, {1, 3560, 1600, 46}, {1, 2200, 1600, 17},
        {1, 4280, 1100, 9},  {1, 6950, 1600, 23}, {1, 4420, 1600, 13}, {1, 13460, 900, 55},
        // tab 2: 1 over 2, 20 over 16, 14 over 13, 31 over 30
        {2, 500, 1445, 1},   {2, 10100, 1445, 20}, {2, 8400, 1000, 14}, {2, 14687, 1000, 31},
        // tab 3: the small ones inside 15 take their own presses
        {3, 9000, 1700, 16}, {3, 9000, 1900, 17}, {3, 8500, 1700, 15}, {3, 12460, 900, 29},
        // tab 4: 2 over 3 among 1..10, 13 over 12
        {4, 1960, 1000, 2},  {4, 7790, 900, 13},  {4, 9790, 1700, 19},
        // contextual tabs
        {11, 6100, 1530, 9},  {11, 13550, 1530, 18}, {12, 6600, 1000, 24}, {12, 2075, 900, 1},
        {12, 4000, 1450, 6},  {13, 2075, 900, 1},    {13, 11495, 900, 30}, {13, 5100, 1535, 9},
        {13, 9300, 1520, 19}, {14, 815, 1700, 2},    {15, 12700, 1520, 18}, {7, 13287, 1000, 24},
        // the band takes what no button covers; headers and chrome take their own
        {12, 11000, 1000, 96}, {1, 800, 500, 61}, {1, 14100, 500, 95}, {1, 100, 100, 86},
        {1, 5, 5, -1},         {6, 0, 0, -1},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("tab %1 at %2,%3").arg(c.tab).arg(c.x).arg(c.y).toStdString());
        FakeTarget t;
        t.addAllPictures();
        stackRibbon(t);
        ElseToolCSH(t);
        layOut(t, c.tab);
        EXPECT_EQ(t.hit(c.x, c.y), c.expected);
        // layerAt works from the rectangles alone, so it must reach the same answer as the fake's
        // recorded stacking.
        const auto layer = layerAt(t.rects, c.x, c.y);
        EXPECT_EQ(layer ? layer->index : -1, c.expected);
    }
}

TEST_F(RibbonHotspots, ImgMenuAndDragStripTakeOnlyWhatTheirStackAllows)
{
    FakeTarget t;
    t.addAllPictures();
    ElseToolCSH(t);
    layOut(t, 1);
    const TwipRect img{3500, 1500, 800, 400};    // a hover picture over buttons 24/25
    const TwipRect strip{0, 360, 15360, 120};    // the drag strip along the top of the band
    // ImgMenu never takes a press from a button it covers...
    EXPECT_EQ(layerAt(t.rects, 3900, 1600, {}, img)->index, 25);
    // ...but takes one from the ribbon band.
    EXPECT_EQ(layerAt(t.rects, 3520, 1520, {}, img)->kind, RibbonLayer::ImgMenu);
    // Without the hover picture, the same point falls to band hotspot 96.
    EXPECT_EQ(layerAt(t.rects, 3520, 1520)->index, 96);
    // The drag strip lies over 80..11 and under the fixed chrome 81..95.
    EXPECT_EQ(layerAt(t.rects, 800, 430, strip)->kind, RibbonLayer::DragStrip);
    // At 14100, 440 both the strip (tops 360..480) and hotspot 95 (from top 435) cover the point,
    // and 95 wins.
    EXPECT_EQ(layerAt(t.rects, 14100, 440, strip)->index, 95);
}

// The hover and pressed pictures of a split button's second part stand at
// its anchor's corner; every pair names two hotspots the tab places.
TEST(RibbonNames, SplitPartsShowTheirPicturesFromTheAnchor)
{
    struct Case {
        int tab, index, anchor;
    };
    const Case cases[] = {
        {1, 42, 33}, {1, 33, 33}, {1, 2, 1},   {1, 17, 16}, {2, 1, 2},   {2, 2, 2},   {2, 24, 19},
        {3, 27, 26}, {4, 22, 21}, {5, 7, 6},   {7, 26, 25}, {12, 8, 6},  {13, 34, 33}, {13, 35, 33},
        {13, 37, 36}, {13, 38, 36}, {14, 3, 2}, {14, 17, 16}, {6, 14, 14}, {8, 1, 1},  {11, 10, 10},
        {15, 17, 17}, {1, 89, 88}, {12, 89, 88}, {1, 88, 88}, {3, 96, 96}, {9, 2, 2},
    };
    // A split part takes its pictures from its anchor; any hotspot that is not a part, fixed ones
    // such as 88 and 96 included, is its own anchor.
    for (const Case &c : cases)
        EXPECT_EQ(pictureAnchor(c.tab, c.index), c.anchor) << c.tab << "/" << c.index;

    int pairs = 0;
    for (int tab : kRibbonTabs) {
        const QString list = splitPairList(tab);
        // The list is made of five-character groups: a two-digit anchor, a two-digit part, then
        // one more character. Each pair must name two rows the tab places.
        ASSERT_EQ(list.size() % 5, 0) << tab;
        for (qsizetype k = 0; k < list.size(); k += 5, ++pairs) {
            const int anchor = list.mid(k, 2).toInt(), part = list.mid(k + 2, 2).toInt();
            EXPECT_TRUE(findRow(tab, anchor) && findRow(tab, part)) << tab << ": " << anchor << "/" << part;
            EXPECT_EQ(pictureAnchor(tab, part), anchor);
        }
    }
    // 11 + 3 + 2 + 4 + 4 + 1 + 2 + 9 + 3 = 39 pairs over all tabs.
    EXPECT_EQ(pairs, 11 + 3 + 2 + 4 + 4 + 1 + 2 + 9 + 3);
}

TEST(RibbonNames, PictureNamesFollowTabAndIndex)
{
    // Tab picture names are the tab number zero-padded to six digits, and empty for -1 and 100.
    EXPECT_EQ(tabPictureName(1), QStringLiteral("000001"));
    EXPECT_EQ(tabPictureName(8), QStringLiteral("000008"));
    EXPECT_EQ(tabPictureName(11), QStringLiteral("000011"));
    EXPECT_EQ(tabPictureName(0), QStringLiteral("000000"));
    EXPECT_TRUE(tabPictureName(-1).isEmpty());
    EXPECT_TRUE(tabPictureName(100).isEmpty());

    struct Case {
        int tab, index;
        const char16_t *id;
    };
    // The id is the two-digit tab followed by the two-digit index. Fixed hotspots 86 and 96 take
    // 00 for the tab, and index 97, index -1, tab -1 and tab 100 all give an empty id.
    const Case cases[] = {{1, 5, u"0105"},  {12, 24, u"1224"}, {3, 86, u"0086"}, {15, 96, u"0096"},
                          {0, 0, u"0000"},  {1, 60, u"0160"},  {1, 97, u""},     {1, -1, u""},
                          {-1, 5, u""},     {100, 5, u""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const QString id = QString::fromUtf16(c.id);
        EXPECT_EQ(pictureId(c.tab, c.index), id);
        // The hover and pressed names append 88 and 99 to the id, and stay empty when the id is
        // empty.
        EXPECT_EQ(hoverPictureName(c.tab, c.index), id.isEmpty() ? id : id + QStringLiteral("88"));
        EXPECT_EQ(pressedPictureName(c.tab, c.index), id.isEmpty() ? id : id + QStringLiteral("99"));
    }
    // A tab hotspot's menu id is tab × 100 + index, so 11 × 100 + 5 = 1105, while fixed hotspot 91
    // keeps 91 on any tab. The one-argument pictureId pads such an id to four digits, and 10000
    // would need five, so it gets an empty id.
    EXPECT_EQ(menuIdOf(11, 5), 1105);
    EXPECT_EQ(menuIdOf(4, 91), 91);
    EXPECT_EQ(pictureId(143), QStringLiteral("0143"));
    EXPECT_TRUE(pictureId(10000).isEmpty());
}

}  // namespace
