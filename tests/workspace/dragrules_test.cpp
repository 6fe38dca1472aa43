#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/dragrules.h"
#include "workspace/steprecordbuilder.h"
#include "testutil.h"
#include "verdicttest.h"

#include <gtest/gtest.h>

using dragrules::BandState;
using dragrules::Image5Place;
using dragrules::SheetMenu;

namespace {

constexpr int L = 1, R = 2, M = 4;
constexpr int Shift = 1;

// Image5 starts at (1000, 2000); the drop point is (5000, 6000).
StepRecord dragStep(int code)
{
    return StepRecordBuilder().stepCode(QString::number(code))
        .overlay(5, 1000, 2000, QStringLiteral("123456")).dropPoint(5000, 6000).record();
}

}  // namespace

TEST(DragRules, Image5ReleasedAtOrBeyondTheDropPoint)
{
    struct Case { int code; Image5Place drag; bool accepted; Image5Place place; };
    const Case cases[] = {
        {8001, {4900, 3000}, true, {5000, 3000}},
        {8001, {5000, 3000}, true, {5000, 3000}},
        {8001, {5200, 3000}, false, {1000, 3000}},   // back on its axis only
        {8002, {5200, 3000}, true, {5000, 3000}},
        {8002, {4900, 3000}, false, {1000, 3000}},
        {8003, {3000, 5900}, true, {3000, 6000}},
        {8003, {3000, 6100}, false, {3000, 2000}},
        {8004, {3000, 6100}, true, {3000, 6000}},
        {8004, {3000, 5900}, false, {3000, 2000}},
        {8006, {4900, 6100}, true, {5000, 6000}},    // down and left
        {8006, {5100, 6100}, false, {1000, 2000}},
        {8007, {5100, 6100}, true, {5000, 6000}},    // down and right
        {8007, {5100, 5900}, false, {1000, 2000}},   // one axis reached: both return
        {8007, {4900, 6100}, false, {1000, 2000}},
        {8008, {4900, 5900}, true, {5000, 6000}},    // up and left
        {8008, {4900, 6100}, false, {1000, 2000}},
        {8009, {5100, 5900}, true, {5000, 6000}},    // up and right
        {8009, {4900, 5900}, false, {1000, 2000}},
    };
    for (const Case &c : cases) {
        const dragrules::Image5Release r = dragrules::image5Released(dragStep(c.code), c.drag, 1, 1);
        EXPECT_EQ(r.verdict, c.accepted ? Verdict::next() : Verdict::none()) << c.code;
        EXPECT_EQ(r.place, c.place) << c.code << " " << r.place.left << "," << r.place.top;
    }
    // A drop point with 0 on the axis the code does not move: that axis is
    // neither judged nor touched.
    struct Axis { int code; int dropLeft, dropTop; Image5Place drag; Image5Place place; };
    const Axis axes[] = {
        {8001, 5000, 0, {4900, 3000}, {5000, 3000}},
        {8002, 5000, 0, {5200, 3000}, {5000, 3000}},
        {8003, 0, 6000, {3000, 5900}, {3000, 6000}},
        {8004, 0, 6000, {3000, 6100}, {3000, 6000}},
    };
    for (const Axis &a : axes) {
        const StepRecord rec = StepRecordBuilder().stepCode(QString::number(a.code))
            .overlay(5, 1000, 2000, QStringLiteral("123456")).dropPoint(a.dropLeft, a.dropTop).record();
        const dragrules::Image5Release r = dragrules::image5Released(rec, a.drag, 1, 1);
        EXPECT_EQ(r.verdict, Verdict::next()) << a.code;
        EXPECT_EQ(r.place, a.place) << a.code;
    }
    // 8005 and other codes: nothing moves, nothing happens.
    for (int code : {8005, 8000, 8010, 1}) {
        const auto r = dragrules::image5Released(dragStep(code), {5200, 6200}, 1, 1);
        EXPECT_TRUE(r.verdict.isNone()) << code;
        EXPECT_EQ(r.place, (Image5Place{5200, 6200})) << code;
    }
    // The drop point and the start are design twips, scaled.
    const auto scaled = dragrules::image5Released(dragStep(8002), {7400, 0}, 1.5, 2);
    EXPECT_TRUE(scaled.verdict.isNone());
    EXPECT_EQ(scaled.place.left, 1500);
    EXPECT_EQ(dragrules::image5Released(dragStep(8004), {0, 12000}, 1.5, 2).place.top, 12000);
}

// The picture keeps the place where it was taken: on the axes of its code
// it goes as far as the pointer, in one long move as in a short one.
TEST(DragRules, Image5MovesWithThePointerOnItsAxes)
{
    struct Case { int code; int button; QPointF from, to; Image5Place after; };
    const Case cases[] = {
        {8002, L, {1100, 2100}, {1200, 2140}, {1100, 2000}},
        {8001, L, {1100, 2100}, {1000, 2140}, {900, 2000}},
        {8003, L, {1100, 2100}, {1200, 2060}, {1000, 1960}},
        {8007, L, {1100, 2100}, {1200, 2140}, {1100, 2040}},
        {8008, L, {3100, 3100}, {100, 600}, {-2000, -500}},    // one long move, up and left
        {8002, L, {1100, 2100}, {1100.5, 2100}, {1000, 2000}}, // 1000.5 rounds to even
        {8002, L, {1100, 2100}, {1101.5, 2100}, {1002, 2000}}, // 1001.5 rounds to even
        {8002, L | R, {1100, 2100}, {1200, 2100}, {1000, 2000}},  // the left button alone
        {8002, R, {1100, 2100}, {1200, 2100}, {1000, 2000}},
        {8005, L, {1100, 2100}, {1200, 2140}, {1000, 2000}},
        {1, L, {1100, 2100}, {1200, 2140}, {1000, 2000}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dragrules::image5Dragged(dragStep(c.code), c.button, {1000, 2000}, c.from, c.to), c.after)
            << c.code << " to " << c.to.x() << "," << c.to.y();
}

namespace {

// Label1 at (1000, 1000) 600 x 300; Label4 elsewhere.
const QRectF kLabel1(1000, 1000, 600, 300);

StepRecordBuilder bandStep(const char16_t *code, bool ee = true, QChar jump4 = u'0')
{
    StepRecordBuilder b;
    b.stepCode(QString::fromUtf16(code)).label1(1000, 1000, 600, 300)
        .label4(5000, 5000, 900, 300, jump4).pointer(u'S', 2);
    if (ee) b.noAdvanceMark();
    return b;
}

Verdict releaseAt(const StepRecord &s, QPointF at, int shift, BandState &band, int button = L)
{
    return dragrules::label4Released(s, button, shift, at, kLabel1, 1, 1, band).verdict;
}

}  // namespace

TEST(DragRules, RubberBandEndsOnLabel1WithinItsMargin)
{
    const StepRecord s = bandStep(u"0041").record();
    struct Case { QPointF release; bool accepted; };
    const Case cases[] = {
        {{1300, 1100}, true},
        {{1720, 1420}, true},    // 120 twips right of and below Label1
        {{1721, 1100}, false},
        {{1300, 1421}, false},
        {{999, 1100}, false},    // no margin on the left
    };
    for (const Case &c : cases) {
        BandState band;
        EXPECT_TRUE(dragrules::label4Pressed(s, L, Shift, {5100, 5100}, band).isNone());
        ASSERT_TRUE(band.shown);
        EXPECT_EQ(band.rect, QRectF(5100, 5100, 15, 15));
        dragrules::label4Moved(s, Shift, {4800, 5500}, band);
        EXPECT_EQ(band.rect, QRectF(5100, 5100, 300, 400));  // size from the press point
        EXPECT_EQ(releaseAt(s, c.release, Shift, band), c.accepted ? Verdict::next() : Verdict::none())
            << c.release.x() << "," << c.release.y();
        EXPECT_EQ(band.shown, c.accepted);  // a refused band is hidden
    }

    // Without the band's shift state no band starts and nothing is accepted.
    BandState band;
    dragrules::label4Pressed(s, L, 0, {5100, 5100}, band);
    EXPECT_FALSE(band.shown);
    EXPECT_FALSE(band.dragging);
    dragrules::label4Moved(s, 0, {1300, 1100}, band);
    EXPECT_TRUE(releaseAt(s, {1300, 1100}, 0, band).isNone());
    // Once the layout has hidden the band, a move with the shift state is
    // ignored altogether: no stretch, no drag pointer, no drop-down.
    const StepRecord hover = bandStep(u"0041").answerSlot(1, StepRecordBuilder::ribbonAction(2003, 1)).record();
    dragrules::label4Pressed(hover, L, Shift, {5100, 5100}, band);
    band.stepLaidOut();
    const QRectF laidOut = band.rect;
    EXPECT_TRUE(dragrules::label4Moved(hover, Shift, {4800, 5500}, band).isEmpty());
    EXPECT_TRUE(band.pointer.isDefault());
    EXPECT_EQ(band.rect, laidOut);
    EXPECT_EQ(dragrules::label4Moved(hover, 0, {4800, 5500}, band).size(), 1);
}

TEST(DragRules, PlainPressOnLabel4)
{
    struct Case { const char16_t *code; bool ee; QChar jump4; int button; bool advances; };
    const Case cases[] = {
        {u"0041", false, u'0', L, true},    // before any band can start
        {u"0041", true, u'0', L, false},    // "EE" at columns 4-5
        {u"0041", false, u'3', L, false},   // Label4 jumps on release instead
        {u"0001", false, u'0', R, false},
        {u"0001", false, u'0', M, false},
        {u"0028", false, u'0', L, false},
        {u"0001", false, u'0', L, true},
    };
    for (const Case &c : cases) {
        BandState band;
        EXPECT_EQ(dragrules::label4Pressed(bandStep(c.code, c.ee, c.jump4).record(), c.button, 0, {}, band)
                      .advances(), c.advances) << QString::fromUtf16(c.code).toStdString();
    }
    // "EE" in the ribbon-state columns stops it too.
    BandState band;
    const StepRecord ribbonEE = bandStep(u"0001", false).raw(stepcol::RibbonState, QStringLiteral("EE")).record();
    EXPECT_TRUE(dragrules::label4Pressed(ribbonEE, L, 0, {}, band).isNone());
}

TEST(DragRules, DragOnLabel4NeedsTheDragPointer)
{
    struct Case { QChar kind; int number; QChar jump; Verdict expected; };
    const Case cases[] = {
        {u'S', 2, u'0', Verdict::next()},
        {u'S', 2, u'3', Verdict::jumpTo(u'3')},   // column 102
        {u'M', 7, u'0', Verdict::next()},
        {u'X', 7, u'0', Verdict::next()},         // any other kind: a cursor file
        {u'S', 0, u'0', Verdict::none()},         // the default pointer: never accepted
    };
    for (const Case &c : cases) {
        const StepRecord s = bandStep(u"0050").pointer(c.kind, c.number, c.jump).record();
        BandState band;
        dragrules::label4Pressed(s, L, 0, {5100, 5100}, band);
        EXPECT_TRUE(band.dragging);
        EXPECT_FALSE(band.shown);  // 005x draws no band
        dragrules::label4Moved(s, 0, {1300, 1100}, band);
        EXPECT_EQ(releaseAt(s, {1300, 1100}, 0, band), c.expected) << char(c.kind.unicode()) << c.number;
        EXPECT_FALSE(band.dragging);
        EXPECT_TRUE(band.pointer.isDefault());
    }
    // A release without a move since the press is no drag.
    const StepRecord s = bandStep(u"0050").record();
    BandState band;
    dragrules::label4Pressed(s, L, 0, {5100, 5100}, band);
    EXPECT_TRUE(releaseAt(s, {1300, 1100}, 0, band).isNone());
    // Released away from Label1: the pointer returns to the default.
    dragrules::label4Pressed(s, L, 0, {5100, 5100}, band);
    dragrules::label4Moved(s, 0, {3000, 3000}, band);
    EXPECT_FALSE(band.pointer.isDefault());
    EXPECT_TRUE(releaseAt(s, {3000, 3000}, 0, band).isNone());
    EXPECT_TRUE(band.pointer.isDefault());
}

// Ctrl pressed once the range is taken still copies it: a move with the
// step's keys during the press starts the drag. Without the keys held on a
// move, or after the release, nothing starts.
TEST(DragRules, ACopyDragTakesCtrlPressedAfterThePress)
{
    constexpr int kCtrl = 2;
    const StepRecord s = bandStep(u"0052").record();
    BandState band;
    dragrules::label4Pressed(s, L, 0, {5100, 5100}, band);
    EXPECT_FALSE(band.dragging);
    dragrules::label4Moved(s, 0, {3000, 3000}, band);
    EXPECT_FALSE(band.dragging);
    dragrules::label4Moved(s, kCtrl, {1300, 1100}, band);
    EXPECT_TRUE(band.dragging);
    EXPECT_EQ(releaseAt(s, {1300, 1100}, kCtrl, band), Verdict::next());
    // Let go without Ctrl: refused.
    dragrules::label4Pressed(s, L, 0, {5100, 5100}, band);
    dragrules::label4Moved(s, kCtrl, {1300, 1100}, band);
    EXPECT_TRUE(releaseAt(s, {1300, 1100}, 0, band).isNone());
    // Ctrl held over the range after a plain click: no press, no drag.
    BandState clicked;
    dragrules::label4Pressed(s, L, 0, {5100, 5100}, clicked);
    EXPECT_TRUE(releaseAt(s, {5100, 5100}, 0, clicked).isNone());
    dragrules::label4Moved(s, kCtrl, {1300, 1100}, clicked);
    EXPECT_FALSE(clicked.dragging);
}

TEST(DragRules, ReleaseOnLabel4ConfirmsTheFormulaBarOrJumps)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString file = tmp.path(filenum::kCommonFile + bankfiles::kExtension);
    ASSERT_TRUE(textfile::writeLines(file, {QStringLiteral("001=SUM(A1:A3)")}));
    struct Case { const char16_t *code; QChar jump4; int button; const char16_t *text; Verdict expected; };
    const Case cases[] = {
        {u"0028", u'0', L, u"=sum(a1:a3)", Verdict::next()},
        {u"0028", u'0', M, u"=SUM(A1:A3)", Verdict::next()},   // any button
        {u"0028", u'4', R, u"=SUM(A1:A3)", Verdict::next()},
        {u"0028", u'4', L, u"=SUM(A1:A2)", Verdict::jumpTo(u'4')},
        {u"0028", u'0', L, u"=SUM(A1:A2)", Verdict::none()},
        {u"0001", u'6', R, u"", Verdict::jumpTo(u'6')},
        {u"0001", u'0', R, u"", Verdict::none()},
    };
    for (const Case &c : cases) {
        const StepRecord s = bandStep(c.code, false, c.jump4).answer(1).record();
        BandState band;
        EXPECT_EQ(dragrules::label4Released(s, c.button, 0, {5100, 5100}, kLabel1, 1, 1, band, file,
                                            QString::fromUtf16(c.text)).verdict, c.expected)
            << QString::fromUtf16(c.code).toStdString() << " " << c.button;
    }
}

TEST(DragRules, SheetDropDownsOpenFromLabel4)
{
    const auto slotStep = [](const QString &slot, const QString &elsePic) {
        return bandStep(u"7000", false).answerSlot(1, slot).sheetMenuPic(elsePic).record();
    };
    const QString h21 = StepRecordBuilder::ribbonAction(2105, 2);
    const QString h23 = StepRecordBuilder::ribbonAction(2301, 1);
    const QString h24 = StepRecordBuilder::ribbonAction(2402, 1);
    struct Case { QString slot; int button; QList<SheetMenu> menus; };
    const SheetMenu below21{2105, SheetMenu::BelowLabel4, true, QStringLiteral("654321")};
    const SheetMenu pointer23{2301, SheetMenu::AtPointer, true, QStringLiteral("654321")};
    const SheetMenu below24{2402, SheetMenu::BelowLabel4, true, QStringLiteral("654321")};
    const Case cases[] = {
        {h21, L, {below21}}, {h21, R, {}},
        {h23, R, {pointer23}}, {h23, L, {}},
        {h24, L, {below24}}, {h24, R, {below24}}, {h24, M, {below24}},
    };
    for (const Case &c : cases) {
        BandState band;
        const auto r = dragrules::label4Released(slotStep(c.slot, QStringLiteral("654321")), c.button, 0,
                                                 {5100, 5100}, kLabel1, 1, 1, band);
        EXPECT_EQ(r.menus, c.menus) << c.slot.toStdString() << " " << c.button;
        EXPECT_TRUE(r.verdict.isNone());  // the item chosen answers the step
    }
    // ImgElse is hidden for "000000" and for columns that hold an "H" slot.
    BandState band;
    const auto hidden = dragrules::label4Released(slotStep(h21, QStringLiteral("000000")), L, 0, {},
                                                  kLabel1, 1, 1, band);
    ASSERT_EQ(hidden.menus.size(), 1);
    EXPECT_FALSE(hidden.menus[0].showElse);
    const StepRecord inSlot4 = bandStep(u"7000", false).answerSlot(4, h24).record();
    const auto fromSlot4 = dragrules::label4Released(inSlot4, L, 0, {}, kLabel1, 1, 1, band);
    ASSERT_EQ(fromSlot4.menus.size(), 1);
    EXPECT_EQ(fromSlot4.menus[0].menuId, 2402);
    EXPECT_FALSE(fromSlot4.menus[0].showElse);

    // "H20" opens on every movement, at Label4's corner, with ImgElse hidden.
    const StepRecord hover = slotStep(StepRecordBuilder::ribbonAction(2003, 1), QStringLiteral("654321"));
    const QList<SheetMenu> opened = dragrules::label4Moved(hover, 0, {5100, 5100}, band);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].menuId, 2003);
    EXPECT_EQ(opened[0].place, SheetMenu::AtLabel4);
    EXPECT_FALSE(opened[0].showElse);
    EXPECT_TRUE(dragrules::label4Moved(slotStep(h21, QStringLiteral("654321")), 0, {}, band).isEmpty());

    // The "H23" panel stays on the design screen.
    EXPECT_EQ(dragrules::keepPanelOnScreen({15000, 8800}, {2000, 1000}, 1, 1), QPointF(13300, 7925));
    EXPECT_EQ(dragrules::keepPanelOnScreen({1000, 1000}, {2000, 1000}, 1, 1), QPointF(1000, 1000));
    EXPECT_EQ(dragrules::keepPanelOnScreen({13360, 8000}, {2000, 1000}, 1, 1), QPointF(13300, 7925));
}
