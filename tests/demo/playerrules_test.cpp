// The player's rules that need no window: the pointer's travel and arrival,
// the arrow it is drawn with, the kind of action a record asks for, the
// rows of the drawn context menu, and what a ribbon step presses and where
// its panel opens.
#include "demo/demoribbon.h"
#include "demo/demostep.h"
#include "demo/drawnmenu.h"
#include "demo/pointermotion.h"

#include "base/moddata.h"
#include "workspace/steprecordbuilder.h"
#include "workspace/sysmenu.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ticks until the pointer arrives (the travel always ends).
int ticksToArrive(QPoint from, QPoint to, double scaleX, QPoint *at, pointer::Arrival arrival)
{
    pointer::Travel t(from, to, scaleX, arrival);
    *at = from;
    for (int n = 1; n <= 100; ++n)
        if (t.tick(*at)) return n;
    return -1;
}

}  // namespace

TEST(PointerTravel, ArrivesInAtMostFifteenTicksOnItsTargetOrBesideAMenuEntry)
{
    constexpr pointer::Arrival On = pointer::Arrival::OnTarget, Stays = pointer::Arrival::WhereItStands;
    struct Case {
        const char *what;
        QPoint from, to;
        double scaleX;
        pointer::Arrival arrival;
        int ticks;
        QPoint end;
    };
    const Case cases[] = {
        // One fifteenth of the distance a tick: 3000 twips take 15 ticks.
        {"3000 twips across", {0, 0}, {3000, 0}, 1, On, 15, {3000, 0}},
        {"3000 twips up", {500, 4000}, {500, 1000}, 1, On, 15, {500, 1000}},
        // The 30-twip rule ends a short travel a tick early, 20 twips short.
        {"300 twips", {0, 0}, {300, 0}, 1, On, 14, {300, 0}},
        {"300 twips to an entry", {0, 0}, {300, 0}, 1, Stays, 14, {280, 0}},
        // Already there: no motion, arrival at the next tick.
        {"on its target", {700, 800}, {700, 800}, 1, On, 1, {700, 800}},
        {"on its entry", {700, 800}, {700, 800}, 1, Stays, 1, {700, 800}},
        {"zero distance at scale 2/3", {10, 10}, {10, 10}, 2.0 / 3, On, 1, {10, 10}},
        // A target behind the pointer; on a slope the longer axis moves a
        // fifteenth of the whole distance, so it arrives sooner, within half
        // a step of the target (12 x (-361, -240)): put on a target, left
        // beside an entry.
        {"behind it", {6000, 2000}, {3000, 2000}, 1, On, 15, {3000, 2000}},
        {"behind it on a slope", {6000, 5000}, {1500, 2000}, 1, On, 12, {1500, 2000}},
        {"an entry behind it on a slope", {6000, 5000}, {1500, 2000}, 1, Stays, 12, {1668, 2120}},
        // 11 x (189, 189): 79 twips past the entry on each axis.
        {"an entry on a diagonal", {0, 0}, {2000, 2000}, 1, Stays, 11, {2079, 2079}},
        // The rounded motion carries the pointer past the target without
        // meeting the arrival test: the tick that takes it farther away
        // puts it on the target, an entry's too.
        {"overshoot", {0, 0}, {1148, 1380}, 1, On, 12, {1148, 1380}},
        {"overshoot of a menu entry", {0, 0}, {510, 600}, 1, Stays, 12, {510, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPoint at;
        EXPECT_EQ(ticksToArrive(c.from, c.to, c.scaleX, &at, c.arrival), c.ticks);
        EXPECT_EQ(at, c.end);
    }
}

TEST(PointerTravel, AimsAlongTheLongerAxis)
{
    const pointer::Motion m = pointer::aim({0, 0}, {-3000, 0});
    EXPECT_EQ(m.moveLen, 200);
    EXPECT_EQ(m.moveX, -200);
    EXPECT_EQ(m.moveY, 0);
    const pointer::Motion d = pointer::aim({1000, 1000}, {1000 - 600, 1000 + 1200});
    EXPECT_EQ(d.moveY, 89);   // 1341.64 / 15 = 89.44
    EXPECT_EQ(d.moveX, -45);  // 600 x 89.44 / 1200 = 44.72
}

TEST(PointerArrow, FourteenLinesWithTheTipOnThePointerScaledPerAxis)
{
    // The tip is the point the arrow acts on: it stands on the pointer.
    const pointer::Arrow a = pointer::arrowAt({1000, 2000}, 1, 1);
    EXPECT_EQ(a.outline[0], (pointer::Line{1000, 2000, 1000, 2240}));
    EXPECT_EQ(a.outline[5], (pointer::Line{1000, 1985, 1180, 2165}));
    // The last outline line closes the gap between lines 2 and 6.
    EXPECT_EQ(a.outline[7].x1, a.outline[2].x2);
    EXPECT_EQ(a.outline[7].y1, a.outline[2].y2);
    EXPECT_EQ(a.outline[7].x2, a.outline[6].x1);
    EXPECT_EQ(a.outline[7].y2, a.outline[6].y1);
    EXPECT_EQ(a.filling[5], (pointer::Line{1075, 2165, 1150, 2300}));
    const pointer::Arrow s = pointer::arrowAt({0, 0}, 2, 0.5);
    EXPECT_EQ(s.outline[0], (pointer::Line{0, 0, 0, 120}));
    // At the parking place every line lies off the window.
    for (const pointer::Line &l : pointer::arrowAt({-500, -500}, 1, 1).outline) {
        EXPECT_LT(std::max(l.x1, l.x2), 0);
        EXPECT_LT(std::max(l.y1, l.y2), 0);
    }
}

TEST(DemoStepKind, EachCodeHasItsActionAndNoneHangs)
{
    using K = demostep::Kind;
    struct Case {
        const char *code;
        K kind;
    };
    const Case cases[] = {
        {"0001", K::Click},   {"0004", K::Click},       {"9201", K::Click},     {"0002", K::DoubleClick},
        {"0003", K::RightClick}, {"0030", K::Hover},    {"0040", K::Band},      {"0052", K::DragOnto},
        {"0020", K::Type},    {"0028", K::Type},        {"8001", K::DragPicture}, {"8009", K::DragPicture},
        {"8005", K::Unknown}, {"3222", K::ContextMenu}, {"4125", K::ContextMenu}, {"6283", K::Keystroke},
        {"8888", K::SelfAdvancing}, {"7000", K::Ribbon}, {"L012", K::List},    {"9999", K::Last},
        {"K001", K::Unknown}, {"0010", K::Unknown},     {"ABCD", K::Unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const StepRecord rec = StepRecordBuilder().stepCode(QString::fromLatin1(c.code)).record();
        EXPECT_EQ(demostep::kindOf(rec), c.kind);
        EXPECT_EQ(demostep::travels(c.kind), c.kind != K::Unknown && c.kind != K::Keystroke &&
                                                 c.kind != K::SelfAdvancing && c.kind != K::Last);
    }
    // A tab to choose first is the tab strip's to play.
    EXPECT_EQ(demostep::kindOf(StepRecordBuilder().stepCode(QStringLiteral("0001")).tabCode(u'A', 1, 3, 1).record()),
              K::TabSwitch);
    EXPECT_EQ(demostep::kindOf(StepRecordBuilder().stepCode(QStringLiteral("0001")).tabCode(u'A', 3, 3, 1).record()),
              K::Click);
    // The last step ends the demonstration, whatever tab its dialog shows.
    EXPECT_EQ(demostep::kindOf(StepRecordBuilder().stepCode(QStringLiteral("9999")).tabCode(u'A', 1, 3, 1).record()),
              K::Last);
}

TEST(DemoStepKind, TheClickMarkerIsGreenForADoubleClickYellowForRightClicksAndFamilies1And2)
{
    using M = demostep::Marker;
    const struct {
        const char *code;
        M marker;
    } cases[] = {
        {"0002", M::Green}, {"0003", M::Yellow}, {"3222", M::Yellow}, {"4125", M::Yellow},
        {"5121", M::Red},   {"6283", M::Red},    {"0001", M::Red},    {"7000", M::Red},
        {"9201", M::Red},   {"0040", M::Red},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(demostep::markerFor(QString::fromLatin1(c.code)), c.marker);
    }
}

TEST(DemoStepKind, TheStepEndsWhereTheWorkspacesHitRuleGoes)
{
    using K = demostep::Kind;
    // Label1's jump code for every click on it, the 005 drag's own.
    for (const char *code : {"0001", "0002", "0003", "9102"}) {
        SCOPED_TRACE(code);
        const StepRecord rec = StepRecordBuilder().stepCode(QString::fromLatin1(code)).label1(100, 100, 300, 300, u'5').record();
        EXPECT_EQ(demostep::jumpAfter(rec, demostep::kindOf(rec)), QStringLiteral("5"));
    }
    const StepRecord drag = StepRecordBuilder().stepCode(QStringLiteral("0050")).pointer(u'M', 3, u'C').record();
    EXPECT_EQ(demostep::jumpAfter(drag, K::DragOnto), QStringLiteral("C"));
    EXPECT_EQ(demostep::jumpAfter(drag, K::Band), QStringLiteral("0"));
}

TEST(DemoStepKind, TheMenuAndEntryAreTheOnesTheWorkspaceOpensAndAccepts)
{
    // A plain code: family, menu, group and element from its digits.
    auto c = demostep::menuChoice(StepRecordBuilder().stepCode(QStringLiteral("3222")).record());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, 3222);
    EXPECT_EQ(c->menuNo, 2);
    EXPECT_EQ(c->group, 2);
    EXPECT_EQ(c->element, 2);
    // An "RA" alternative names the menu of family 4 and its entry; the
    // step code's own digits (group 0) name none.
    c = demostep::menuChoice(StepRecordBuilder().stepCode(QStringLiteral("3100")).contextMenu(6161, true).record());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, 6161);
    EXPECT_EQ(c->menuNo, 1);
    EXPECT_EQ(c->group, 6);
    EXPECT_EQ(c->element, 1);
    // An "R" alternative's menu opens before the release is judged, and is
    // the one menu of the right click: menu 2 and its entry, not the step
    // code's menu 1. Its family is the alternative's too, as the workspace opens it.
    for (const char *stepCode : {"3121", "4121"}) {
        c = demostep::menuChoice(StepRecordBuilder().stepCode(QString::fromLatin1(stepCode)).contextMenu(3225).record());
        ASSERT_TRUE(c) << stepCode;
        EXPECT_EQ(c->code, 3225);
        EXPECT_EQ(c->menuNo, 2);
        EXPECT_EQ(c->group, 2);
        EXPECT_EQ(c->element, 5);
    }
    // No menu opens for a right click: nothing to choose.
    EXPECT_FALSE(demostep::menuChoice(StepRecordBuilder().stepCode(QStringLiteral("6283")).record()));
}

TEST(DemoStepKind, TypesTheFirstAlternativeOfAnAnswerThatExists)
{
    // Written through the test's own file: the answer rule reads it fresh.
    QTemporaryDir dir;
    const QString common = dir.filePath(QStringLiteral("288890.mxy"));
    QFile f(common);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("001=B1+C1|=C1+B1\r\n002123|456\r\n");
    f.close();
    const auto typed = [&](const char *code, int line) {
        return demostep::answerToType(StepRecordBuilder().stepCode(QString::fromLatin1(code)).answer(line).record(), common);
    };
    EXPECT_EQ(typed("0020", 1), QStringLiteral("=B1+C1"));
    EXPECT_EQ(typed("0021", 2), QStringLiteral("123|456")) << "the password box is judged on the whole line";
    EXPECT_EQ(typed("0020", 0), QString());
    EXPECT_EQ(typed("0020", 3), QString()) << "a line past the end types nothing";
}

TEST(DrawnMenu, OpensAtThePointerToItsLeftNearTheRightEdgeAndLiftedNearTheFoot)
{
    // One rule for the workspace's menu and the drawn one: pixels of a window.
    const QRect window(100, 50, 1280, 800);
    const QSize size(120, 200);
    EXPECT_EQ(sysmenu::placeMenu({300, 200}, size, window, 1.25), QPoint(300, 200));
    // Right edge 1380: a menu 120 wide whose right edge reaches 1260 opens to the left.
    EXPECT_EQ(sysmenu::placeMenu({1139, 200}, size, window, 1.25), QPoint(1139, 200));
    EXPECT_EQ(sysmenu::placeMenu({1140, 200}, size, window, 1.25), QPoint(1020, 200));
    // Foot 850: a foot within 20 x 4/3 of it lifts the menu's foot to 40 x 4/3 above it.
    EXPECT_EQ(sysmenu::placeMenu({300, 623}, size, window, 4.0 / 3), QPoint(300, 623));
    EXPECT_EQ(sysmenu::placeMenu({300, 624}, size, window, 4.0 / 3), QPoint(300, 850 - 53 - 200));
    EXPECT_EQ(sysmenu::placeMenu({1200, 780}, size, window, 1), QPoint(1080, 850 - 40 - 200));
}

TEST(DrawnMenu, RowsStandWhereTheMenuLaysThemOut)
{
    using drawnmenu::Row;
    const std::vector<drawnmenu::RowPlace> rows{
        {Row::Header, 1, 0, QStringLiteral("排序"), QRectF(45, 60, 1500, 330), 450},
        {Row::Entry, 2, 0, QStringLiteral("复制"), QRectF(45, 390, 1500, 330), 450},
        {Row::Separator, 2, 1, QString(), QRectF(45, 720, 1500, 150), 0},
        {Row::Entry, 2, 2, QStringLiteral("粘贴"), QRectF(45, 870, 1500, 330), 450},
        {Row::Entry, 2, 3, QStringLiteral("颜色"), QRectF(45, 1200, 1500, 330), 450, QStringLiteral("→"), 150},
    };
    const drawnmenu::Menu m = drawnmenu::placed(rows, {1590, 1260}, {1000, 2000});
    EXPECT_EQ(m.body, QRectF(1000, 2000, 1590, 1260));
    EXPECT_EQ(m.arrowLeft, 1000 + 1590 - 180);
    const Row *paste = drawnmenu::entry(m, 2, 2);
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->top, 2870);
    EXPECT_EQ(paste->height, 330);
    EXPECT_EQ(paste->left, 1045 + 300);
    ASSERT_NE(drawnmenu::header(m, 1), nullptr);
    EXPECT_EQ(drawnmenu::header(m, 1)->top, 2060);
    EXPECT_EQ(drawnmenu::entry(m, 2, 1), nullptr) << "a separator is no entry";
    const Row &line = m.rows[2];
    EXPECT_EQ(line.kind, Row::Separator);
    EXPECT_EQ(line.top, 2795);
    EXPECT_EQ(line.left, 1060);
    EXPECT_EQ(line.width, 1590 - 120);
    // What follows a tab ends 210 twips inside the row's right end, as the
    // menu draws a shortcut; the entry keeps its whole text.
    const Row *colour = drawnmenu::entry(m, 2, 3);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->caption, QStringLiteral("颜色"));
    EXPECT_EQ(colour->shortcutLeft, 1045 + 1500 - 210 - 150);
    EXPECT_EQ(colour->shortcutWidth, 150);
    EXPECT_EQ(colour->text(), QStringLiteral("颜色\t→"));
    EXPECT_EQ(paste->text(), QStringLiteral("粘贴"));
}

TEST(DemoRibbon, TheAnswerIsColumns125To134WhenTheyBeginWithHElseColumns86To95)
{
    using demoribbon::Answer;
    const auto rec = [](const QString &slot1, const QString &slot2, const QString &slot3) {
        StepRecordBuilder b;
        b.stepCode(QStringLiteral("7000"));
        if (!slot1.isEmpty()) b.answerSlot(1, slot1);
        if (!slot2.isEmpty()) b.answerSlot(2, slot2);
        if (!slot3.isEmpty()) b.answerSlot(3, slot3);
        return b.record();
    };
    const QString d = StepRecordBuilder::checkedItem(107, 1, 1);
    EXPECT_EQ(demoribbon::answerOf(rec(QStringLiteral("H012502005"), {}, {})), (Answer{125, 25, 2, 0, QStringLiteral("5")}));
    EXPECT_EQ(demoribbon::answerOf(rec(QStringLiteral("H008603000"), QStringLiteral("H008700000"), {})).menuId, 86);
    EXPECT_EQ(demoribbon::answerOf(rec({}, QStringLiteral("H110100000"), d)), (Answer{1101, 1, 0, 0, QStringLiteral("0")}));
    // Columns 86-95 are read whatever they hold; a checked item in columns
    // 96-105 is no ribbon answer.
    EXPECT_EQ(demoribbon::answerOf(rec({}, QStringLiteral("D2503xAB12"), {})), (Answer{2503, 3, 0, 0, QStringLiteral("2")}));
    EXPECT_EQ(demoribbon::answerOf(rec({}, {}, d)).menuId, 0);
    EXPECT_EQ(demoribbon::answerOf(rec(QStringLiteral("H010701000"), {}, d)), (Answer{107, 7, 1, 0, QStringLiteral("0")}));
}

TEST(DemoRibbon, AClickedItemLightsUpWithItsOwnOrThePalettesPictureOrTheItemStateOverlay)
{
    using demoribbon::Highlight;
    const std::optional<QString> none;
    const struct {
        const char *slot2;
        int tab, zhu, menuId, item;
        Highlight want;
    } cases[] = {
        // The palette buttons of the table share "0101" + item, whatever the item's own picture.
        {"", 1, 25, 125, 3, {QStringLiteral("010103"), none}},
        {"", 1, 46, 146, 64, {QStringLiteral("010164"), none}},
        {"", 3, 16, 316, 2, {QStringLiteral("010102"), none}},
        {"", 11, 21, 1121, 5, {QStringLiteral("010105"), none}},
        {"", 13, 17, 1317, 12, {QStringLiteral("010112"), none}},
        {"", 14, 2, 1402, 1, {QStringLiteral("010101"), none}},
        // Every other button's item takes its own: tab 13's other palettes, a
        // palette hotspot on another tab, the application button's items.
        {"", 13, 11, 1311, 75, {QStringLiteral("131175"), none}},
        {"", 13, 23, 1323, 80, {QStringLiteral("132380"), none}},
        {"", 2, 25, 225, 3, {QStringLiteral("022503"), none}},
        {"", 1, 86, 86, 12, {QStringLiteral("008612"), none}},
        // Slot 2 names hotspot 25 and item 3 (character 6 unread): the overlay replaces it.
        {"D2503xAB12", 1, 25, 125, 3, {QStringLiteral("010103"), QStringLiteral("AB1200")}},
        {"D2504xAB12", 1, 25, 125, 3, {QStringLiteral("010103"), none}},
        {"D2603xAB12", 1, 25, 125, 3, {QStringLiteral("010103"), none}},
        {"H2503xAB12", 1, 25, 125, 3, {QStringLiteral("010103"), none}},
        {"D0701 AB12", 1, 7, 107, 1, {QStringLiteral("010701"), QStringLiteral("AB1200")}},
        // The workspace's form (menu id, item, mark number) names another hotspot and item.
        {"D010701001", 1, 7, 107, 1, {QStringLiteral("010701"), none}},
        // A stem that could leave the folder, or a short one, names a picture that cannot be loaded.
        {"D2503x../a", 1, 25, 125, 3, {QStringLiteral("010103"), QString()}},
        {"D2503xAB", 1, 25, 125, 3, {QStringLiteral("010103"), QString()}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(demoribbon::itemHighlight(QString::fromLatin1(c.slot2), c.tab, c.zhu, c.menuId, c.item), c.want)
            << c.slot2 << " on " << c.menuId << " item " << c.item;
}

TEST(DemoRibbon, AFlyoutThatHangsBelowItsItemSharesOnePicture)
{
    // The sheet's mini toolbar items: the shared flyout.
    for (int item : {16, 17, 20, 27, 28, 29}) EXPECT_EQ(demoribbon::flyoutPicture(2302, item), QStringLiteral("012300"));
    // Every other flyout its key's own, the application button's too.
    EXPECT_EQ(demoribbon::flyoutPicture(2302, 8), QStringLiteral("23020800"));
    EXPECT_EQ(demoribbon::flyoutPicture(86, 12), QStringLiteral("00861200"));
    EXPECT_EQ(demoribbon::flyoutPicture(136, 1), QStringLiteral("01360100"));
}

TEST(DemoRibbon, ThePointerGoesToTheButtonOrFirstToItsTabsHeader)
{
    using demoribbon::Aim;
    struct Case {
        const char *what;
        int menuId, zhuIndex, shownTab;
        Aim aim;
    };
    const Case cases[] = {
        {"button of the tab shown", 305, 5, 3, {Aim::Hotspot, 5}},
        {"another main tab: its header first", 305, 5, 1, {Aim::TabHeader, 63, 3}},
        {"from no ribbon", 702, 2, 0, {Aim::TabHeader, 67, 7}},
        // A contextual tab's button where it stands, never a header parked above the window.
        {"contextual tab shown", 1101, 1, 11, {Aim::Hotspot, 1}},
        {"contextual tab not shown", 1101, 1, 1, {}},
        {"main tab while a contextual one is shown", 305, 5, 12, {}},
        {"application button", 86, 86, 1, {Aim::Hotspot, 86}},
        {"quick-access save", 87, 87, 13, {Aim::Hotspot, 87}},
        {"below 100 a hotspot named by its index", 5, 5, 3, {Aim::Hotspot, 5}},
        {"a menu of the sheet", 2001, 1, 1, {Aim::Label4}},
        {"hotspot 0 is never pressed", 100, 0, 1, {}},
        {"nothing named", 0, 0, 1, {}},
        {"a tab without hotspots", 905, 5, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(demoribbon::aimOf({c.menuId, c.zhuIndex, 1, 0, QStringLiteral("0")}, c.shownTab), c.aim);
    }
}

TEST(DemoRibbon, AButtonIsPressedAtTheCentreOfThePartNoHotspotLiesOver)
{
    using ribbon::TwipRect;
    // Hotspot 24 with 23..26 round it; of 11..80 the higher index lies over the lower.
    struct Case {
        const char *what;
        TwipRect over;      // hotspot 25, over 24
        TwipRect under;     // hotspot 23, under 24
        QPointF press;
    };
    const TwipRect button{3555, 1560, 495, 330};
    const Case cases[] = {
        {"nothing over it: its centre", {}, {}, {3802.5, 1725}},
        {"a split button's arrow over its right end", {3840, 1560, 210, 330}, {}, {3697.5, 1725}},
        {"an arrow taller than the button", {3840, 1500, 300, 450}, {}, {3697.5, 1725}},
        {"over its left end", {3500, 1560, 200, 330}, {}, {3875, 1725}},
        {"over its lower end", {3555, 1800, 495, 90}, {}, {3802.5, 1680}},
        {"over a part of it, not edge to edge", {3600, 1600, 60, 60}, {}, {3802.5, 1725}},
        {"a hotspot under it changes nothing", {}, {3840, 1560, 210, 330}, {3802.5, 1725}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::array<TwipRect, ribbon::kHotspotCount> rects{};
        rects[23] = c.under;
        rects[24] = button;
        rects[25] = c.over;
        const QPointF at = demoribbon::pressPoint(rects, 24);
        EXPECT_EQ(at, c.press);
        // The workspace's hit rule gives the press to the button, and does so
        // a hand's two pixels (30 twips) either way.
        for (const QPointF d : {QPointF(0, 0), QPointF(-30, -30), QPointF(30, -30), QPointF(-30, 30), QPointF(30, 30)}) {
            const auto layer = ribbon::layerAt(rects, at.x() + d.x(), at.y() + d.y());
            ASSERT_TRUE(layer.has_value());
            EXPECT_EQ(layer->index, 24) << d.x() << ", " << d.y();
        }
    }
}

// A box with a text part is pressed on its arrow, eight pixels in from its
// right edge: its text part would take a caret. Another button on the same
// place of another tab keeps its middle.
TEST(DemoRibbon, ABoxWithATextPartIsPressedOnItsArrow)
{
    const ribbon::TwipRect box{1230, 1755, 1950, 330};
    struct Case {
        int tab, index;
        QPointF press;
    };
    const Case cases[] = {{1, 7, {1230 + 1950 - 120, 1920}}, {1, 8, {1230 + 1950 - 120, 1920}}, {3, 13, {1230 + 1950 - 120, 1920}},
                          {2, 7, {1230 + 975, 1920}}, {1, 9, {1230 + 975, 1920}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab * 100 + c.index);
        std::array<ribbon::TwipRect, ribbon::kHotspotCount> rects{};
        rects[std::size_t(c.index)] = box;
        EXPECT_EQ(demoribbon::pressPoint(rects, c.index, c.tab), c.press);
    }
}

TEST(DemoRibbon, AHeaderPressedWithAnItemSwitchesToItsMainTabUnlessAContextualTabIsShown)
{
    EXPECT_EQ(demoribbon::tabByHeader(61, 3), std::optional<int>(1));
    EXPECT_EQ(demoribbon::tabByHeader(68, 0), std::optional<int>(8));
    EXPECT_EQ(demoribbon::tabByHeader(75, 1), std::optional<int>(15));
    EXPECT_EQ(demoribbon::tabByHeader(63, 11), std::nullopt);
    EXPECT_EQ(demoribbon::tabByHeader(63, 19), std::nullopt);
    EXPECT_EQ(demoribbon::tabByHeader(63, 20), std::optional<int>(3));
    EXPECT_EQ(demoribbon::tabByHeader(60, 1), std::nullopt);
    EXPECT_EQ(demoribbon::tabByHeader(76, 1), std::nullopt);
}

TEST(DemoRibbon, OnlyAPlacedHotspotIsAimedAt)
{
    struct Case {
        const char *what;
        ribbon::TwipRect r;
        bool reachable;
    };
    const Case cases[] = {
        {"placed", {300, 120, 450, 900}, true},
        {"at the picture's corner", {0, 0, 15, 15}, true},
        // A parked hotspot keeps its 15 x 15 twips above and left of the picture.
        {"parked", {-15, -15, 15, 15}, false},
        {"parked to the left only", {-15, 120, 15, 15}, false},
        {"parked above only", {300, -15, 15, 15}, false},
        {"no area", {300, 120, 0, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(demoribbon::reachable(c.r), c.reachable);
    }
}

TEST(DemoRibbon, ThePanelOpensWhereTheCommandOpensIt)
{
    const ribbon::TwipRect pressed{3555, 1560, 690, 330};
    const ribbon::TwipRect label4{4000, 5000, 1000, 300};
    const ribbon::TwipRect button{3840, 1560, 210, 330};
    const QSizeF panel(3000, 2000);
    struct Case {
        const char *what;
        int menuId;
        ribbon::TwipRect target;
        QSizeF size;
        QPointF at;
    };
    const Case cases[] = {
        {"below the pressed picture", 125, button, panel, {3555, 1890}},
        // 155 opens at its own place, though it is one of the commands above.
        {"command 155", 155, button, panel, {9765, 930}},
        {"kept on the screen", 125, button, {12000, 8000}, {15300 - 12000, 8970 - 8000}},
        {"right edge exactly at 15360 stays", 125, {}, {15360 - 3555, 100}, {3555, 1890}},
        {"application button", 86, button, panel, {0, 390}},
        {"ribbon band", 96, button, panel, {7680, 600}},
        {"sheet menu at Label4", 2001, label4, panel, {4000, 5000}},
        {"sheet menu below Label4", 2105, label4, panel, {4000, 5300}},
        {"2099 at Label4 itself", 2099, button, panel, {4000, 5000}},
        // Any other command: at the target's centre, moved in at 15300 / 8925.
        {"at the centre", 2301, label4, panel, {4500, 5150}},
        {"at the centre, moved in", 2301, label4, {11000, 4000}, {15300 - 11000, 8925 - 4000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = demoribbon::panelPos(c.menuId, pressed, label4, c.target, c.size, 1, 1);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(*at, c.at);
    }
    // A tab header opens no panel.
    EXPECT_FALSE(demoribbon::panelPos(63, pressed, label4, button, panel, 1, 1).has_value());
    // Scaled: the bottom clamp of a panel under its button follows ScaleX,
    // not ScaleY; the centre's clamp follows ScaleY.
    struct Scaled {
        int menuId;
        double scaleX, scaleY;
        QSizeF size;
        QPointF at;
    };
    const Scaled scaled[] = {
        {125, 1, 0.5, {1000, 8000}, {3555, 8970 - 8000}},
        {125, 0.8, 1, {1000, 6000}, {3555, 8970 * 0.8 - 6000}},
        {125, 0.8, 1, {1000, 7200 - 1890}, {3555, 1890}},   // ends exactly at 9000 x 0.8: stays
        {155, 0.8, 1, {1000, 6600}, {9765 * 0.8, 8970 * 0.8 - 6600}},
        {2301, 1, 0.5, {1000, 4000}, {4500, 8925 * 0.5 - 4000}},
    };
    for (const Scaled &c : scaled) {
        SCOPED_TRACE(c.menuId);
        EXPECT_EQ(*demoribbon::panelPos(c.menuId, pressed, label4, label4, c.size, c.scaleX, c.scaleY), c.at);
    }
}
