// Label1's release, double click and hover, and the overlay pictures, on the
// real window with real events.
#include "frmmainwire.h"

namespace {

// Act picks which real event sequence a case sends to Label1: a QTest click, or the fixture's
// doubleClick and hover helpers.
enum class Act { Click, DoubleClick, Hover };

}  // namespace

using Clicks = FrmMainWire;

// Each case plays a one-step record with the given code and jump and acts once on Label1 at (20,
// 10). It then checks the step number that follows. The step starts at 1, so an expected 1 means
// the action was refused and 2 means it advanced; a larger number is the record's jump column, as
// in 0001 with jump '5' going to 5.
TEST_F(Clicks, Label1ActionsByStepCode)
{
    struct Case {
        const char16_t *code;
        QChar jump;
        Act act;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        // The step number expected once the action has been handled.
        int after;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Modifiers are judged per code: 9102 takes a right click with Shift alone, and refuses it
    // with no modifier or with Shift and Ctrl.
    const Case cases[] = {
        {u"0001", u'0', Act::Click, Qt::LeftButton, none, 2},
        {u"0001", u'0', Act::Click, Qt::LeftButton, Qt::ControlModifier, 1},
        {u"0001", u'5', Act::Click, Qt::RightButton, none, 1},
        {u"0001", u'5', Act::Click, Qt::LeftButton, none, 5},
        {u"9102", u'0', Act::Click, Qt::RightButton, Qt::ShiftModifier, 2},
        {u"9102", u'0', Act::Click, Qt::RightButton, none, 1},
        {u"9102", u'0', Act::Click, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, 1},
        {u"0003", u'0', Act::Click, Qt::RightButton, none, 2},
        {u"0003", u'0', Act::Click, Qt::LeftButton, none, 1},
        {u"0004", u'5', Act::Click, Qt::MiddleButton, none, 5},
        {u"0004", u'0', Act::Click, Qt::LeftButton, none, 1},
        {u"0002", u'0', Act::Click, Qt::LeftButton, none, 1},
        {u"0002", u'0', Act::DoubleClick, Qt::LeftButton, none, 2},
        {u"0002", u'4', Act::DoubleClick, Qt::LeftButton, none, 4},
        // two quick clicks are two actions, one step each; a double click
        // is one action only where 0002 takes it (its last release does not
        // answer the 0001 step after it)
        {u"0001", u'0', Act::DoubleClick, Qt::LeftButton, none, 3},
        {u"0030", u'0', Act::Hover, Qt::NoButton, none, 2},
        {u"0001", u'0', Act::Hover, Qt::NoButton, none, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + " jump " + QString(c.jump).toStdString() + " act " +
                     std::to_string(int(c.act)) + " button " + std::to_string(int(c.button)));
        // The ASSERT makes sure no step moved before the action itself.
        FrmMain *w = play(at(c.code, c.jump));
        ASSERT_EQ(stepNo(), 1);
        const QPoint p(20, 10);
        switch (c.act) {
        case Act::Click: QTest::mouseClick(w->Label1, c.button, c.mods, p); break;
        case Act::DoubleClick: doubleClick(w->Label1, c.button, c.mods, p); break;
        case Act::Hover: hover(w->Label1, p); break;
        }
        EXPECT_EQ(stepNo(), c.after);
        // Each case unloads the window so the next play starts from its own record.
        FrmMain::unloadInstance();
    }
}

// Two hovers at different points are two movements, so each one answers its own 0030 step.
TEST_F(Clicks, HoverAdvancesOneStepPerMoveAndThePointerFollowsTheNextStep)
{
    FrmMain *w = play({at(u"0030").build(), at(u"0030").pointer(u'S', 3).build()});
    hover(w->Label1, QPoint(5, 5));
    EXPECT_EQ(stepNo(), 2);
    // After the first hover, Label1 already shows the cursor that step 2's pointer columns ask
    // for.
    EXPECT_EQ(w->Label1->cursor().shape(), Qt::IBeamCursor);
    hover(w->Label1, QPoint(6, 5));
    EXPECT_EQ(stepNo(), 3);
}

// The typed answer is compared with the common file's line. A left click accepts b1, and " a1 "
// with its spaces, but refuses c1. A right click never confirms 0022, and 0024 refuses every
// click.
TEST_F(Clicks, ConfirmingClickComparesTheAnswerBox)
{
    writeCommon({QStringLiteral("A1|B1")});
    struct Case {
        const char16_t *code;
        const char16_t *typed;
        Qt::MouseButton button;
        int after;
    };
    const Case cases[] = {
        {u"0022", u"b1", Qt::LeftButton, 2},
        {u"0022", u"b1", Qt::RightButton, 1},
        {u"0026", u" a1 ", Qt::LeftButton, 2},
        {u"0028", u"B1", Qt::LeftButton, 2},
        {u"0022", u"c1", Qt::LeftButton, 1},
        {u"0024", u"b1", Qt::LeftButton, 1},   // Enter only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        FrmMain *w = play(at(c.code).answerBox(1500, 1500, 900, 240).answer(1));
        QTest::keyClicks(w->Text1, QString::fromUtf16(c.typed));
        // Typing alone must leave the step at 1; only the click can answer it.
        ASSERT_EQ(stepNo(), 1);
        QTest::mouseClick(w->Label1, c.button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(stepNo(), c.after);
        FrmMain::unloadInstance();
    }
}

// Each overlay picture carries its own jump column; a click goes to that step, and '0' leaves it
// at 1.
TEST_F(Clicks, OverlayPicturesJumpByTheirOwnCode)
{
    picture(QStringLiteral("400001"), Qt::red, QSize(30, 20));
    struct Case {
        int image;
        QChar jump;
        int after;
    };
    const Case cases[] = {{1, u'3', 3}, {2, u'6', 6}, {3, u'0', 1}, {4, u'4', 4}, {6, u'5', 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.image);
        FrmMain *w = play(StepRecordBuilder().stepCode(QStringLiteral("0001"))
                              .overlay(c.image, 6000, 6000, QStringLiteral("400001"), c.jump));
        // (3, 3) lies inside the 30 x 20 picture, so the click lands on it.
        QTest::mouseClick(w->overlayImage(c.image), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(stepNo(), c.after);
        FrmMain::unloadInstance();
    }
}
