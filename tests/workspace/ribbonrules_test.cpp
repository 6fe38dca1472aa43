// What presses, hovers and clicks on the ribbon and its drop-downs mean:
// tables of cases over the rules alone.
#include "verdicttest.h"

#include "workspace/ribbonrules.h"
#include "workspace/steprecordbuilder.h"

#include <gtest/gtest.h>
#include <set>

using namespace ribbonrules;

namespace {

// A record with answer slots 1-4 (an empty text leaves the slot as digits).
StepRecord slots(const QString &s1, const QString &s2 = {}, const QString &s3 = {}, const QString &s4 = {})
{
    StepRecordBuilder b;
    const QString all[] = {s1, s2, s3, s4};
    // Slot k + 1 gets all[k], so passing {} for earlier arguments lets a case fill slot 3 or 4
    // alone.
    for (int k = 0; k < 4; ++k)
        if (!all[k].isEmpty()) b.answerSlot(k + 1, all[k]);
    return b.record();
}

QString H(int menuId, int item1 = 0, int item2 = 0, QChar jump = u'0')
{
    // With jump '0' a matched slot gives a plain Next; any other character, such as 'A', gives
    // jumpTo of that character.
    return StepRecordBuilder::ribbonAction(menuId, item1, item2, jump);
}

}  // namespace

TEST(RibbonPress, PicturesPanelsAndTabSwitches)
{
    struct Case {
        int tab, index;
        const char *pressed;
        int at;   // the hotspot ImgMenu moves to; -1: it stays where the hover put it
        PanelPlace panel;
        const char *panelPicture;
        int newTab;
    };
    const Case cases[] = {
        {1, 4, "010499", -1, PanelPlace::None, "", 0},
        {1, 42, "014299", -1, PanelPlace::BelowPicture, "014200", 0},   // split button, second half
        {1, 25, "012599", -1, PanelPlace::BelowPicture, "012500", 0},
        {1, 22, "012299", -1, PanelPlace::None, "", 0},                  // 122 opens nothing
        {2, 1, "020199", -1, PanelPlace::BelowPicture, "020100", 0},
        {13, 35, "133599", -1, PanelPlace::None, "", 0},
        {13, 38, "133899", -1, PanelPlace::None, "", 0},
        {12, 17, "121799", -1, PanelPlace::BelowPicture, "121700", 0},   // panel without items
        {1, 86, "008699", 86, PanelPlace::AppMenu, "008600", 0},         // these two move ImgMenu
        {4, 91, "009199", 91, PanelPlace::BelowPicture, "009100", 0},
        {1, 89, "008999", -1, PanelPlace::None, "", 0},
        {1, 63, "006399", -1, PanelPlace::None, "", 3},
        {12, 63, "006399", -1, PanelPlace::None, "", 0},                 // no switch on a contextual tab
        {4, 7, "040799", -1, PanelPlace::BelowPicture, "040700", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << '/' << c.index);
        const Press p = ribbonReleased(StepRecord(QString()), c.tab, c.index, 1);
        EXPECT_EQ(p.zhuIndex, c.index);
        // Indices above 60 keep their own number as the menu id on every tab, so 86 gives 86.
        // Lower indices get tab * 100 + index, so tab 13, index 35 gives 1335.
        EXPECT_EQ(p.menuId, c.index > 60 ? c.index : c.tab * 100 + c.index);
        // The pressed picture is the menu id in four digits followed by 99, and an opened panel's
        // picture is the same followed by 00: 1335 gives 133599, and 91 gives 009199 and 009100.
        EXPECT_EQ(p.pressedPicture, QString::fromLatin1(c.pressed));
        EXPECT_EQ(p.pictureAt, c.at);
        EXPECT_EQ(p.panel, c.panel);
        EXPECT_EQ(p.panelPicture, QString::fromLatin1(c.panelPicture));
        EXPECT_EQ(p.newTab, c.newTab);
        // Every press with button 1 hides an open panel and arms the hint frames, whatever it
        // opens.
        EXPECT_TRUE(p.hidePanel);
        EXPECT_TRUE(p.armHintFrames);
    }
}

// The buttons whose press opens their panel below the pressed picture,
// tab by tab; every other button of tabs 1-8 and 11-15 opens none.
TEST(RibbonPress, ExactlyTheListedButtonsOpenTheirPanelBelowThePicture)
{
    const std::pair<int, const char *> listed[] = {
        {1, "102, 107, 108, 113, 117, 121, 123, 125, 130, 132, 136, 142, 143, 144, 146, 148, 151 to 156, 159"},
        {2, "201, 204, 207, 209 to 214, 218, 220, 224, 235"},
        {3, "301 to 309, 313, 314, 325, 327, 329, 330, 331"},
        {4, "403 to 411, 413, 414, 419, 422, 425"},
        {5, "504, 507, 521, 523, 525, 527"},
        {6, "616, 620"},
        {7, "716, 724, 726"},
        {8, ""},
        {11, "1110, 1118"},
        {12, "1202, 1207 to 1224"},
        {13, "1302, 1310 to 1313, 1319, 1321, 1323, 1324, 1326, 1328, 1330, 1331, 1332"},
        {14, "1403, 1415, 1417, 1418, 1419, 1422"},
        {15, "1501 to 1504, 1518"},
    };
    int total = 0;
    for (const auto &[tab, text] : listed) {
        std::set<int> ids;
        // Each part is split on " to ", so "151 to 156" adds 151 through 156, while a single
        // number gives one element whose first and last are the same. SkipEmptyParts makes tab 8's
        // empty text add nothing.
        for (const QString &part : QString::fromLatin1(text).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QStringList range = part.split(QStringLiteral(" to "));
            for (int id = range.first().toInt(); id <= range.last().toInt(); ++id) ids.insert(id);
        }
        total += int(ids.size());
        for (int index = 0; index <= 60; ++index) {
            const Press p = ribbonReleased(StepRecord(QString()), tab, index, 1);
            // Each listed id must open its panel below the picture with a panel picture; every
            // other index 0-60 must open nothing and leave the picture empty.
            const bool below = ids.count(tab * 100 + index) > 0;
            EXPECT_EQ(p.panel, below ? PanelPlace::BelowPicture : PanelPlace::None) << tab * 100 + index;
            EXPECT_EQ(p.panelPicture.isEmpty(), !below) << tab * 100 + index;
        }
    }
    // This is the count of distinct ids after ranges are expanded, so a mistyped range in the
    // table changes it.
    EXPECT_EQ(total, 123);
}

TEST(RibbonPress, OtherButtonsOnlyNameTheHotspotExceptOnTheBand)
{
    const StepRecord step = slots(H(105));
    // Button 2 on hotspot 105, with slot 1 naming 105, only records the hotspot and menu id. It
    // keeps any panel open, arms nothing and passes no answer check.
    const Press right = ribbonReleased(step, 1, 5, 2);
    EXPECT_EQ(right.zhuIndex, 5);
    EXPECT_EQ(right.menuId, 105);
    EXPECT_TRUE(right.pressedPicture.isEmpty());
    EXPECT_EQ(right.panel, PanelPlace::None);
    EXPECT_FALSE(right.hidePanel);
    EXPECT_FALSE(right.armHintFrames);
    EXPECT_EQ(right.verdict, Verdict::none());   // no answer check

    // On the band (96), button 2 still gives no verdict but opens the band panel with picture
    // 009600 and no pressed picture.
    const Press band = ribbonReleased(slots(H(96)), 1, 96, 2);
    EXPECT_EQ(band.panel, PanelPlace::Band);
    EXPECT_EQ(band.panelPicture, QStringLiteral("009600"));
    EXPECT_TRUE(band.pressedPicture.isEmpty());
    EXPECT_EQ(band.verdict, Verdict::none());
}

TEST(RibbonPress, Image6FollowsTheNewTabOnlyWithW)
{
    const StepRecord w3 = StepRecordBuilder().image6Tab(3).record();
    // The record asks for tab 3: header 63 pressed on tab 1 switches to tab 3 and shows Image6,
    // while header 62 pressed on tab 3 gives false.
    EXPECT_EQ(ribbonReleased(w3, 1, 63, 1).image6Visible, std::optional<bool>(true));
    EXPECT_EQ(ribbonReleased(w3, 3, 62, 1).image6Visible, std::optional<bool>(false));
    EXPECT_EQ(ribbonReleased(w3, 1, 5, 1).image6Visible, std::nullopt);       // no tab switch
    EXPECT_EQ(ribbonReleased(w3, 12, 63, 1).image6Visible, std::nullopt);     // contextual tab shown
    EXPECT_EQ(ribbonReleased(StepRecord(QString()), 1, 63, 1).image6Visible, std::nullopt);
}

TEST(RibbonPress, AnswerCheckTakesTheFirstHitOnly)
{
    struct Case {
        StepRecord step;
        int menuId;
        Verdict want;
    };
    // A matching slot must name the bare menu id with no item. A lowercase h, a P field, or a
    // record cut to its first 132 characters matches nothing. Slots are read in order, and a later
    // plain match cannot override an earlier jump.
    const Case cases[] = {
        {slots(H(104)), 104, Verdict::next()},
        {slots({}, {}, {}, H(104, 0, 0, u'A')), 104, Verdict::jumpTo(u'A')},
        {slots(H(104, 1)), 104, Verdict::none()},                       // names an item
        {slots(H(105)), 104, Verdict::none()},
        {slots(H(63)), 63, Verdict::next()},                            // "0063" reads as 63
        {slots(H(104, 0, 0, u'5'), H(104)), 104, Verdict::jumpTo(u'5')},   // first hit decides
        {slots(QStringLiteral("h010400000")), 104, Verdict::none()},
        {slots(QStringLiteral("P6267")), 104, Verdict::none()},
        {StepRecord(StepRecordBuilder().answerSlot(1, H(104)).build().left(132)), 104, Verdict::none()},
    };
    for (const Case &c : cases) EXPECT_EQ(ribbonHit(c.step, c.menuId), c.want) << c.step.answerSlot(1).toStdString();
    // A header press switches the tab and is judged by the header's id.
    EXPECT_EQ(ribbonReleased(slots(H(63)), 1, 63, 1).verdict, Verdict::next());
    EXPECT_EQ(ribbonReleased(slots(H(63)), 12, 63, 1).verdict, Verdict::next());
}

TEST(RibbonPress, PanelsStayOnTheDesignScreen)
{
    const QSizeF size(2000, 3000);
    // Here x 14000 plus width 2000 passes the right limit, and the panel moves to 15300 − 2000 =
    // 13300. The check is made against 15360 and 9000, so 13360 and 6000 stay, while one twip more
    // moves x to 13300 and y to 8970 − 3000 = 5970.
    EXPECT_EQ(keepPanelOnScreen({14000, 1000}, size, 1, 1), QPointF(13300, 1000));
    EXPECT_EQ(keepPanelOnScreen({13360, 6000}, size, 1, 1), QPointF(13360, 6000));   // exactly at the limits
    EXPECT_EQ(keepPanelOnScreen({13361, 6001}, size, 1, 1), QPointF(13300, 5970));
    // At scales 1.5 and 1.2 the limits scale but the size does not, so 14000 stays and 22000 moves
    // to 15300 × 1.5 − 2000.
    EXPECT_EQ(keepPanelOnScreen({14000, 1000}, size, 1.5, 1.2), QPointF(14000, 1000));
    EXPECT_EQ(keepPanelOnScreen({22000, 10000}, size, 1.5, 1.2), QPointF(15300 * 1.5 - 2000, 8970 * 1.2 - 3000));
    // The band panel clamps x to 15360 − 2000 = 13360 and leaves y as given.
    EXPECT_EQ(keepBandPanelOnScreen({14000, 9000}, size, 1), QPointF(13360, 9000));
    EXPECT_EQ(keepBandPanelOnScreen({13000, 9000}, size, 1), QPointF(13000, 9000));
}

TEST(RibbonHover, PicturesAndSplitButtonAnchors)
{
    struct Case {
        int tab, zhu, index;
        const char *picture;
        int at;
    };
    // Hover pictures are the menu id in four digits followed by 88, and pictureAt is where ImgMenu
    // goes. A second half anchors on its partner, so 42 goes to 33, 89 to 88 and, on tab 2, 1 to
    // 2. The middle value is the pressed hotspot, and -1 means none.
    const Case cases[] = {
        {1, -1, 42, "014288", 33}, {1, -1, 33, "013388", 33}, {13, -1, 34, "133488", 33},
        {13, -1, 37, "133788", 36}, {2, -1, 1, "020188", 2}, {6, -1, 5, "060588", 5},
        {11, -1, 2, "110288", 2}, {1, -1, 89, "008988", 88}, {4, -1, 63, "006388", 63},
        {1, 5, 96, "", -1},   // the bare band shows nothing
    };
    for (const Case &c : cases) {
        const Hover h = ribbonHovered(c.tab, c.zhu, c.index);
        EXPECT_FALSE(h.ignored);
        EXPECT_EQ(h.picture, QString::fromLatin1(c.picture)) << c.index;
        EXPECT_EQ(h.pictureAt, c.at) << c.index;
    }
    EXPECT_TRUE(ribbonHovered(1, 42, 42).ignored);   // inside the pressed hotspot
}

TEST(HintFrames, SlotsFrameButtonsHeadersAndItems)
{
    // A frame placed on a target, one a slot named without a target to move
    // to (it shows where it stood), and one no slot names (hidden).
    const auto on = [](int index) { return FrameTarget{index, true}; };
    const FrameTarget stays{-1, true};
    const FrameTarget off{};
    struct Case {
        StepRecord step;
        int tab, menuId;
        FrameTarget red, magenta, item;
    };
    // Slot 3 owns the red frame and slot 2 the magenta one, while slot 1 takes the red frame when
    // it names a hotspot. A button on another main tab is framed by the header that switches to
    // it, here 63 for tab 3 seen from tab 1. Here the item frame shows only when the menuId
    // argument is 2001.
    const Case cases[] = {
        {slots({}, {}, H(305)), 1, 0, on(63), off, off},          // button on another main tab: its header
        {slots({}, {}, H(305)), 3, 0, on(5), off, off},
        {slots({}, {}, H(1205)), 1, 0, off, off, off},            // contextual tab not shown
        {slots({}, {}, H(86)), 4, 0, on(86), off, off},           // fixed hotspots on any tab
        {slots({}, {}, H(63)), 1, 0, off, off, off},              // a header is not framed
        {slots({}, H(104), H(305)), 3, 0, on(5), on(61), off},    // slot 2 magenta, slot 3 red
        {slots(H(110), {}, H(305)), 1, 0, on(10), off, off},      // slot 1 takes the red frame
        {slots({}, StepRecordBuilder::checkedItem(144, 3, 1)), 1, 0, off, on(44), off},
        {slots(StepRecordBuilder::checkedItem(144, 3, 1)), 1, 0, off, off, off},   // "D" not read in slot 1
        {slots(QStringLiteral("P6267"), QStringLiteral("R3221")), 1, 0, off, off, off},
        {slots({}, {}, H(2001, 4)), 1, 2001, off, off, on(4)},
        {slots({}, {}, H(2001, 4)), 1, 107, off, off, off},       // a ribbon panel is open
        {slots(H(2101, 4)), 1, 2101, off, off, off},              // other sheet menus frame nothing
        {slots({}, {}, H(97)), 1, 0, stays, off, off},            // no such hotspot: shows where it stood
        {slots(H(99), {}, H(305)), 3, 0, on(5), off, off},        // slot 1 names none: slot 3's frame stays
        {slots({}, {}, H(2001, 0)), 1, 2001, off, off, stays},    // item 0
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        const HintFrames f = hintFrames(c.step, c.tab, c.menuId);
        EXPECT_EQ(f.shapeMenu, c.red);
        EXPECT_EQ(f.shapeMenu2, c.magenta);
        EXPECT_EQ(f.shape1J, c.item);
    }
    // At scale 1.5, x and width stay while y moves down 22.5 and the height shrinks by twice that:
    // 200 becomes 222.5 and 400 becomes 377.5.
    EXPECT_EQ(frameRect({100, 200, 300, 400}, 1.5), (ribbon::TwipRect{100, 222.5, 300, 377.5}));
}

TEST(DropDownClick, FirstLevelSlotsAndCheckedItem)
{
    const QString d = StepRecordBuilder::checkedItem(144, 3, 1);
    struct Case {
        StepRecord step;
        int menuId, item;
        Verdict want;
    };
    // A click matches a slot naming the menu and that item with no flyout item, and only the
    // item's last two digits count, so 105 matches 5. A D slot counts only in slot 3, read at its
    // own positions, and an earlier H slot naming the same click wins with its jump.
    const Case cases[] = {
        {slots(H(107, 2)), 107, 2, Verdict::next()},
        {slots({}, {}, {}, H(107, 2, 0, u'4')), 107, 2, Verdict::jumpTo(u'4')},
        {slots(H(107, 5)), 107, 105, Verdict::next()},      // last two digits
        {slots(H(107, 2, 3)), 107, 2, Verdict::none()},     // names a flyout item
        {slots(H(107)), 107, 2, Verdict::none()},
        {slots(H(86, 3)), 86, 3, Verdict::next()},
        {slots({}, {}, d), 144, 3, Verdict::next()},        // menu id 2-5, item 6-7
        {slots({}, {}, d), 144, 4, Verdict::none()},
        {slots({}, {}, d), 103, 3, Verdict::none()},        // not the ribbon-tab reading of 2-3 / 4-5
        {slots(H(144, 3, 0, u'5'), {}, d), 144, 3, Verdict::jumpTo(u'5')},   // one step only
        {slots({}, d), 144, 3, Verdict::none()},            // "D" counts in slot 3 only
    };
    int n = 0;
    for (const Case &c : cases) EXPECT_EQ(firstLevelClicked(c.step, c.menuId, c.item), c.want) << n++;
}

TEST(DropDownClick, SecondLevelComparesNumbers)
{
    EXPECT_EQ(secondLevelClicked(slots(H(136, 1, 3)), 136, 1, 3), Verdict::next());
    EXPECT_EQ(secondLevelClicked(slots(H(86, 6, 2, u'B')), 86, 6, 2), Verdict::jumpTo(u'B'));
    EXPECT_EQ(secondLevelClicked(slots(H(136, 1, 3)), 136, 2, 3), Verdict::none());
    // Slot 1 names flyout item 4 and misses; slot 2 matches with jump 7 and decides before slot
    // 3's plain match.
    EXPECT_EQ(secondLevelClicked(slots(H(136, 1, 4), H(136, 1, 3, u'7'), H(136, 1, 3)), 136, 1, 3),
              Verdict::jumpTo(u'7'));
    // A D slot never answers a second-level click, even with matching digits.
    EXPECT_EQ(secondLevelClicked(slots(QStringLiteral("D013601030")), 136, 1, 3), Verdict::none());
}

TEST(DropDownClick, FlyoutPlacementGroups)
{
    using dropdown::FlyoutPlace;
    const ribbon::TwipRect panel{1000, 2000, 3000, 4000};
    const ribbon::TwipRect item{30, 390, 2900, 360};
    const QSizeF small(1500, 1200);
    // Fixed scales the one point 2010, 660 by the two factors: 2010 × 1.5 = 3015 and 660 × 2 =
    // 1320.
    EXPECT_EQ(flyoutPos(FlyoutPlace::Fixed, panel, item, small, 1, 1), QPointF(2010, 660));
    EXPECT_EQ(flyoutPos(FlyoutPlace::Fixed, panel, item, small, 1.5, 2), QPointF(3015, 1320));
    // BelowItem places the flyout at panel x + item x = 1030 and panel y + item y + item height =
    // 2750, and does not move even a 9000-twip flyout.
    EXPECT_EQ(flyoutPos(FlyoutPlace::BelowItem, panel, item, QSizeF(9000, 9000), 1, 1), QPointF(1030, 2750));
    // BesidePanel starts 15 twips inside the panel's right edge, at 1000 + 3000 − 15 = 3985, level
    // with the item's top at 2000 + 390 = 2390.
    EXPECT_EQ(flyoutPos(FlyoutPlace::BesidePanel, panel, item, small, 1, 1), QPointF(3985, 2390));
    // Too tall: moved up to end at 8940; too wide: to the panel's left side.
    EXPECT_EQ(flyoutPos(FlyoutPlace::BesidePanel, panel, item, QSizeF(1500, 7000), 1, 1), QPointF(3985, 1940));
    const ribbon::TwipRect right{12000, 2000, 3000, 4000};
    EXPECT_EQ(flyoutPos(FlyoutPlace::BesidePanel, right, item, QSizeF(1500, 7000), 1, 1), QPointF(10515, 1940));
    // Exactly at the limits it stays.
    const ribbon::TwipRect edge{10000, 1550, 3000, 4000};
    // Here 12985 + 2375 = 15360 and 1940 + 7000 = 8940 reach the limits exactly, so the flyout
    // keeps its place.
    EXPECT_EQ(flyoutPos(FlyoutPlace::BesidePanel, edge, item, QSizeF(2375, 7000), 1, 1), QPointF(12985, 1940));
    // flyoutPlace picks the group from the menu id and item of the flyout being opened.
    EXPECT_EQ(dropdown::flyoutPlace(86, 12), FlyoutPlace::Fixed);
    EXPECT_EQ(dropdown::flyoutPlace(2302, 16), FlyoutPlace::BelowItem);
    EXPECT_EQ(dropdown::flyoutPlace(136, 1), FlyoutPlace::BesidePanel);
}

TEST(DropDownHover, HighlightPicturesInRuleOrder)
{
    const QString d = StepRecordBuilder::checkedItem(144, 3, 12);
    struct Case {
        StepRecord step;
        int tab, zhu, menuId, item;
        QStringList want;
    };
    const StepRecord none(QString{});
    // Each highlight is the menu id in four digits plus the item's last two digits, so item 105 on
    // menu 107 gives 010705, and menus 125, 1321 and 2099 share 010103. Tabs 2 and 12 add tab 2's
    // picture, item 99 adds 02079901, and item 105 adds the next menu's 020805. The D slot adds a
    // second picture only for its checked item 3.
    const Case cases[] = {
        {none, 1, 7, 107, 2, {QStringLiteral("010702")}},
        {none, 1, 7, 107, 105, {QStringLiteral("010705")}},
        {none, 1, 25, 125, 3, {QStringLiteral("010103")}},
        {none, 13, 21, 1321, 3, {QStringLiteral("010103")}},
        {none, 1, -1, 2099, 3, {QStringLiteral("010103")}},
        {none, 2, 7, 207, 5, {QStringLiteral("020705"), QStringLiteral("020705")}},
        {none, 12, 7, 1207, 5, {QStringLiteral("120705"), QStringLiteral("020705")}},
        {none, 2, 7, 207, 99, {QStringLiteral("020799"), QStringLiteral("020799"), QStringLiteral("02079901")}},
        {none, 2, 7, 207, 105, {QStringLiteral("020705"), QStringLiteral("020705"), QStringLiteral("020805")}},
        {slots({}, {}, d), 1, 44, 144, 3, {QStringLiteral("014403"), QStringLiteral("988012")}},
        {slots({}, {}, d), 1, 44, 144, 4, {QStringLiteral("014404")}},
    };
    int n = 0;
    for (const Case &c : cases) EXPECT_EQ(firstLevelHighlights(c.step, c.tab, c.zhu, c.menuId, c.item), c.want) << n++;
    // On menu 86, items 12 and 13 map to 4 and 5; other items and menus keep their own number.
    EXPECT_EQ(highlightLeftItem(86, 12), 4);
    EXPECT_EQ(highlightLeftItem(86, 13), 5);
    EXPECT_EQ(highlightLeftItem(86, 11), 11);
    EXPECT_EQ(highlightLeftItem(25, 12), 12);
}

TEST(ScrollZones, PointsOverTheZones)
{
    const ribbon::TwipRect top{1650, 0, 270, 3000}, bottom{1650, 3000, 270, 3000};
    // The top zone covers y from 0 up to but not including 3000, so y 3000 falls in the bottom
    // zone. The bottom zone likewise excludes y 6000, and x 1600 lies left of both zones.
    EXPECT_EQ(zoneAt({1700, 10}, top, bottom), Zone::Top);
    EXPECT_EQ(zoneAt({1700, 3000}, top, bottom), Zone::Bottom);
    EXPECT_EQ(zoneAt({1600, 3000}, top, bottom), Zone::None);
    EXPECT_EQ(zoneAt({1700, 6000}, top, bottom), Zone::None);
}
