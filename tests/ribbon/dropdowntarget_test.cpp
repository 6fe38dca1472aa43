// The layouts applied to a window through DropdownTarget: what each window
// gets (hotspots, zones, overlay, highlight) in the workspace and the
// demonstration.
#include "ribbon/dropdowntarget.h"
#include "base/moddata.h"

#include <gtest/gtest.h>

#include <map>

using namespace dropdown;

namespace {

// A window's drop-down controls, recorded.
class FakeWindow : public DropdownTarget {
public:
    // Every slot from 0 up to each level's item count starts at the sentinel {1, 2, 3, 4}, so a
    // test can tell which slots a layout wrote and which it left alone. Slot 0 is seeded too, but
    // setItemRect never accepts it. The profile is held by reference, so the Profile passed in
    // must outlive the window.
    explicit FakeWindow(const Profile &p = kWorkspaceProfile) : m_profile(p)
    {
        for (int i = 0; i <= kFirstItems; ++i) lbl1[i] = Rect{1, 2, 3, 4};   // stale from an earlier panel
        for (int i = 0; i <= kSecondItems; ++i) lbl2[i] = Rect{1, 2, 3, 4};
    }

    const Profile &profile() const override { return m_profile; }
    int16_t menuId() const override { return MenuId; }
    int ribbonTab() const override { return RibbonTab; }
    int16_t zhuIndex() const override { return ZhuIndex; }
    int16_t item1J() const override { return Item1J; }
    QString stepLine() const override { return StepLine; }
    QSizeF panelSize(Level l) const override { return l == Level::First ? pic1 : pic2; }
    QPointF panelPos(Level l) const override { return l == Level::First ? pic1Pos : pic2Pos; }
    // Reads go through std::map::at, so asking for a slot that was never seeded throws instead of
    // quietly inserting a default rectangle.
    Rect itemRect(Level l, int i) const override { return l == Level::First ? lbl1.at(i) : lbl2.at(i); }
    void setItemRect(Level l, int i, const Rect &r) override
    {
        // ASSERT_* in a void function returns on failure, so an index outside 1..itemCount fails
        // the test and is neither stored nor counted in writes.
        ASSERT_GE(i, 1);
        ASSERT_LE(i, itemCount(l));
        (l == Level::First ? lbl1 : lbl2)[i] = r;
        ++writes;
    }
    void setScrollZones(Level l, const Rect &up, const Rect &down) override
    {
        (l == Level::First ? zones1 : zones2) = {up, down};
    }
    // Both highlights start as "old", so a test sees which level's highlight a layout cleared and
    // which it did not touch.
    void clearHighlight(Level l) override { (l == Level::First ? highlight1 : highlight2) = QString(); }
    void hideCheckedItem() override { overlayShown = false; }
    // The name is recorded before the lookup, so overlayAsked shows a request even when no picture
    // answers it. A failed call leaves overlayShown as it was, and since that starts true, a false
    // value can only come from hideCheckedItem.
    bool showCheckedItem(const QPointF &at, const QString &name) override
    {
        overlayAsked = name;
        if (!pictures.count(name)) return false;
        overlayShown = true;
        overlayAt = at;
        return true;
    }
    // Every attempted name is logged in order; a hit replaces only the first-level panel size
    // pic1.
    bool loadPanelPicture(const QString &name) override
    {
        loaded.push_back(name);
        auto it = pictures.find(name);
        if (it == pictures.end()) return false;
        pic1 = it->second;
        return true;
    }

    int16_t MenuId = 0;
    int RibbonTab = 1;
    // -1 stands for no pressed hotspot; with it Tool1JScroll asks for no page picture.
    int16_t ZhuIndex = -1;
    int16_t Item1J = 0;
    QString StepLine;
    // Default panel sizes in design units; the chrome-menu test overrides pic1 to show the scroll
    // strip following the panel's width.
    QSizeF pic1{2490, 6600};
    QSizeF pic2{3000, 3000};
    QPointF pic1Pos, pic2Pos;
    std::map<int, Rect> lbl1, lbl2;
    // Scroll zones start at the sentinel {7, 7, 7, 7}, so a layout that sets no zones shows it
    // unchanged.
    std::pair<Rect, Rect> zones1{Rect{7, 7, 7, 7}, Rect{7, 7, 7, 7}}, zones2 = zones1;
    QString highlight1 = QStringLiteral("old"), highlight2 = QStringLiteral("old");
    bool overlayShown = true;
    QPointF overlayAt;
    QString overlayAsked;
    std::map<QString, QSizeF> pictures;
    std::vector<QString> loaded;
    // Counts accepted setItemRect calls; tests reset it to zero right before the calls they
    // measure.
    int writes = 0;

private:
    const Profile &m_profile;
};

// Swaps the global ModData scale in for one scope and puts the previous values back on
// destruction, so one test's scale never reaches the next.
struct ScaleGuard {
    ScaleGuard(double x, double y) : oldX(ModData::ScaleX), oldY(ModData::ScaleY)
    {
        ModData::ScaleX = x;
        ModData::ScaleY = y;
    }
    ~ScaleGuard()
    {
        ModData::ScaleX = oldX;
        ModData::ScaleY = oldY;
    }
    double oldX, oldY;
};

// Puts the field at character offset 95 of the step line, between 95 leading and 10 trailing
// zeros; a ten-character field gives a 115-character line.
QString withField(const QString &field)
{
    return QString(95, u'0') + field + QString(10, u'0');
}

}  // namespace

TEST(DropdownTarget, FirstLevelReplacesEveryHotspotOfThePreviousPanel)
{
    ScaleGuard scale(1, 1);
    FakeWindow w;
    w.MenuId = 102;
    Tool1JCSH(w);
    EXPECT_EQ(w.highlight1, QString());
    // Only item 7 is checked by value; every slot from 10 up must come back as kParked, replacing
    // the stale sentinel.
    EXPECT_EQ(w.lbl1[7], (Rect{30, 2310, 2175, 375}));
    for (int i = 10; i <= kFirstItems; ++i) EXPECT_EQ(w.lbl1[i], kParked) << i;
    EXPECT_EQ(w.lbl1[0], (Rect{1, 2, 3, 4}));   // there is no element 0
    // For menu 102 the up zone is parked off-screen at -300, -300.
    EXPECT_EQ(w.zones1.first, (Rect{-300, -300, 150, 150}));
    EXPECT_FALSE(w.overlayShown);
    EXPECT_EQ(w.highlight2, QStringLiteral("old"));   // the flyout is not touched
}

TEST(DropdownTarget, ChromeMenuByPressedHotspotAndScaledZones)
{
    // With X scaled 1.5 and Y 2, lefts and widths follow X while tops and heights follow Y, so
    // item 12 comes out as {2452.5, 4500, 540, 1320}.
    ScaleGuard scale(1.5, 2);
    FakeWindow w;
    w.MenuId = 86;
    w.ZhuIndex = 86;
    Tool1JCSH(w);
    EXPECT_EQ(w.lbl1[12], (Rect{1635 * 1.5, 2250 * 2, 360 * 1.5, 660 * 2}));
    // Menu 86's zones are {-60, -60, 30, 30} scaled the same way, and both zones get the same
    // rectangle.
    EXPECT_EQ(w.zones1.first, (Rect{-90, -120, 45, 60}));
    EXPECT_EQ(w.zones1.second, w.zones1.first);

    FakeWindow l;
    l.MenuId = 407;
    l.pic1 = QSizeF(2490 * 1.5, 6600 * 2);
    Tool1JCSH(l);
    // Menu 407 gets a 405-wide strip on the panel's right edge. With pic1 3735 wide, the strip
    // starts at 3330. The up zone spans tops 0 to 6600 and the down zone 6600 to 13200, the two
    // halves of the 13200-tall panel.
    EXPECT_EQ(l.zones1.first, (Rect{2490 * 1.5 - 405, 0, 405, 6600}));
    EXPECT_EQ(l.zones1.second, (Rect{2490 * 1.5 - 405, 6600, 405, 6600}));
}

TEST(DropdownTarget, CheckedItemOverlay)
{
    ScaleGuard scale(1, 1);
    // Only the first case shows the overlay. The second asks for the same picture but none is
    // registered, and the last three fields make the layout ask for no picture at all.
    struct Case { int menu; QString field; bool picture; bool shown; QString asked; } cases[] = {
        {102, QStringLiteral("D010205123"), true, true, QStringLiteral("977123")},
        {102, QStringLiteral("D010205123"), false, false, QStringLiteral("977123")},   // missing picture
        {102, QStringLiteral("D010305123"), true, false, {}},
        {102, QStringLiteral("H010205000"), true, false, {}},
        {102, QStringLiteral("D010200123"), true, false, {}},
    };
    for (const Case &c : cases) {
        // A fresh window for each case, so overlay state never carries from one case to the next.
        FakeWindow w;
        w.MenuId = int16_t(c.menu);
        w.StepLine = withField(c.field);
        if (c.picture) w.pictures[QStringLiteral("977123")] = QSizeF(300, 300);
        Tool1JCSH(w);
        EXPECT_EQ(w.overlayShown, c.shown) << c.field.toStdString();
        EXPECT_EQ(w.overlayAsked, c.asked) << c.field.toStdString();
        if (c.shown) {
            // The position is checked only for the cases where the overlay appears.
            EXPECT_EQ(w.overlayAt, QPointF(30, 1530));
        }
    }
}

TEST(DropdownTarget, SecondLevelByFlyoutKey)
{
    ScaleGuard scale(1, 1);
    FakeWindow w;
    w.MenuId = 2312;
    w.Item1J = 7;   // key 231207, beyond 16 bits
    // The second level goes by the key formed from MenuId and the two-digit Item1J. Item 87 is
    // placed, item 72 parked, the flyout zone parked at {-300, -300, 15, 15}, and the first
    // level's highlight is left alone.
    Tool2JCSH(w);
    EXPECT_EQ(w.highlight2, QString());
    EXPECT_EQ(w.lbl2[87], (Rect{30, 2355, 2550, 360}));
    EXPECT_EQ(w.lbl2[72], kParked);
    EXPECT_EQ(w.zones2.first, (Rect{-300, -300, 15, 15}));
    EXPECT_EQ(w.highlight1, QStringLiteral("old"));

    FakeWindow none;
    none.MenuId = 102;
    none.Item1J = 3;
    Tool2JCSH(none);
    // A key with no second-level layout still writes kParked into every slot 1..kSecondItems.
    for (int i = 1; i <= kSecondItems; ++i) EXPECT_EQ(none.lbl2[i], kParked) << i;
}

TEST(DropdownTarget, DemonstrationWorksInWindowCoordinates)
{
    ScaleGuard scale(1, 1);
    // Under the demonstration profile, rectangles are shifted by the panel position: item 3 ends
    // at 3000 + 30 = 3030 left and 2000 + 780 = 2780 top.
    FakeWindow d(kDemoProfile);
    d.MenuId = 102;
    d.pic1Pos = QPointF(3000, 2000);
    d.StepLine = withField(QStringLiteral("D010205123"));
    d.pictures[QStringLiteral("977123")] = QSizeF(300, 300);
    Tool1JCSH(d);
    EXPECT_EQ(d.lbl1[3], (Rect{3030, 2780, 2175, 375}));
    EXPECT_EQ(d.lbl1[20], (Rect{2900, 1900, 0, 0}));   // parked, beside the panel's corner
    // No scroll zones and no overlay in this window.
    EXPECT_EQ(d.zones1.first, (Rect{7, 7, 7, 7}));
    EXPECT_TRUE(d.overlayAsked.isEmpty());

    // Calling again does not add the shift twice.
    Tool1JCSH(d);
    EXPECT_EQ(d.lbl1[3], (Rect{3030, 2780, 2175, 375}));

    d.Item1J = 9;
    d.pic2Pos = QPointF(5000, 2500);
    Tool2JCSH(d);
    // The second level is shifted by pic2Pos the same way: 5000 + 30 and 2500 + 30.
    EXPECT_EQ(d.lbl2[1], (Rect{5030, 2530, 2115, 375}));
}

TEST(DropdownTarget, ScrollZonesTurnTheLongLists)
{
    ScaleGuard scale(1, 1);
    FakeWindow w;
    w.MenuId = 407;
    w.RibbonTab = 4;
    w.ZhuIndex = 7;
    // Page names are the two-digit tab, then the two-digit pressed hotspot, then 77 for the page
    // Tool1JScroll(true) loads and 00 for the page false loads.
    w.pictures[QStringLiteral("040700")] = QSizeF(2490, 6600);
    w.pictures[QStringLiteral("040777")] = QSizeF(2490, 6600);
    Tool1JCSH(w);
    const auto opened = w.lbl1;

    ASSERT_TRUE(Tool1JScroll(w, true));
    EXPECT_EQ(w.loaded.back(), QStringLiteral("040777"));
    EXPECT_EQ(w.lbl1[20], (Rect{30, 765, 1920, 360}));
    // After scrolling with true, the items run 360 apart from item 18 at top 45, so item 20 is at
    // 45 + 2 × 360 = 765, while item 35 keeps its opened place.
    EXPECT_EQ(w.lbl1[18].top, 45);
    EXPECT_EQ(w.lbl1[35], opened.at(35));

    ASSERT_TRUE(Tool1JScroll(w, false));
    EXPECT_EQ(w.loaded.back(), QStringLiteral("040700"));
    // Scrolling back with false restores 1..17 as opened but sends 18..34 to top -600 and parks
    // 36, rather than restoring their opened rectangles.
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(w.lbl1[i], opened.at(i)) << i;
    for (int i = 18; i <= 34; ++i) EXPECT_EQ(w.lbl1[i], (Rect{30, -600, 1920, 360})) << i;
    EXPECT_EQ(w.lbl1[36], kParked);

    // A missing page picture still leaves a usable list.
    FakeWindow m;
    m.MenuId = 410;
    m.RibbonTab = 4;
    m.ZhuIndex = 10;
    Tool1JCSH(m);
    // No page picture is registered, so the load fails, yet the call still returns true and moves
    // the list.
    ASSERT_TRUE(Tool1JScroll(m, true));
    EXPECT_EQ(m.loaded.back(), QStringLiteral("041077"));
    EXPECT_EQ(m.lbl1[34].top, 30);

    // Another menu: the page picture of the pressed hotspot is still asked
    // for, and no item moves.
    FakeWindow other;
    other.MenuId = 405;
    other.RibbonTab = 4;
    other.ZhuIndex = 5;
    Tool1JCSH(other);
    // Reset after the layout, so only writes made by the scroll calls count.
    other.writes = 0;
    EXPECT_FALSE(Tool1JScroll(other, true));
    EXPECT_FALSE(Tool1JScroll(other, false));
    // Menu 405 still asks for both pages, 77 for true and then 00 for false, but returns false and
    // moves nothing.
    EXPECT_EQ(other.loaded, (std::vector<QString>{QStringLiteral("040577"), QStringLiteral("040500")}));
    EXPECT_EQ(other.writes, 0);
    other.ZhuIndex = -1;   // no hotspot pressed: no name to load
    EXPECT_FALSE(Tool1JScroll(other, true));
    EXPECT_EQ(other.loaded.size(), 2u);
    // The demonstration has no zones.
    FakeWindow demo(kDemoProfile);
    demo.MenuId = 407;
    demo.RibbonTab = 4;
    demo.ZhuIndex = 7;
    // The demonstration profile returns false before any page is asked for, even without a prior
    // Tool1JCSH.
    EXPECT_FALSE(Tool1JScroll(demo, true));
    EXPECT_TRUE(demo.loaded.empty());
}

TEST(DropdownTarget, StandalonePlacersWriteOnlyTheirItems)
{
    ScaleGuard scale(1, 1);
    FakeWindow w;
    // Tool1JFang writes only item 35 here: item 34 keeps the sentinel and the scroll zones stay
    // unset.
    Tool1JFang(w, 35, 35, 30, 6195, 2160, 375, 1);
    EXPECT_EQ(w.writes, 1);
    EXPECT_EQ(w.lbl1[35], (Rect{30, 6195, 2160, 375}));
    EXPECT_EQ(w.lbl1[34], (Rect{1, 2, 3, 4}));
    EXPECT_EQ(w.zones1.first, (Rect{7, 7, 7, 7}));

    w.writes = 0;
    Tool2JTop(w, "4D", 262, 24, 30, 390, 360, 0);
    // Tool2JTop writes 17 second-level items, leaves item 18 at the sentinel and also parks the
    // flyout zone.
    EXPECT_EQ(w.writes, 17);
    EXPECT_EQ(w.lbl2[5].top, 2190);
    EXPECT_EQ(w.lbl2[18], (Rect{1, 2, 3, 4}));
    EXPECT_EQ(w.zones2.first, (Rect{-300, -300, 15, 15}));

    w.writes = 0;
    Tool2JFang(w, 80, 95, 30, 30, 100, 100, 1);   // past Lbl2J(87): the rest places nothing
    // Items 80..87 give eight writes; had it tried 88, the fake's range assert would have failed
    // the test.
    EXPECT_EQ(w.writes, 8);
}
