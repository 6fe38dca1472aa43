// Image5 drags, Label4's press, band and drag, and the drop-downs opened from
// the sheet, on the real window with real events.
#include "frmmainwire.h"

#include "base/twips.h"

using Drags = FrmMainWire;

namespace {

// Image5 at (1000, 3000) twips; drop point left 5000 (design twips).
StepRecordBuilder dragStep(const char16_t *code)
{
    StepRecordBuilder b;
    b.stepCode(QString::fromUtf16(code)).overlay(5, 1000, 3000, QStringLiteral("400005")).dropPoint(5000, 5000);
    return b;
}

}  // namespace

TEST_F(Drags, Image5IsAcceptedAtTheDropPointOrReturnsToItsStart)
{
    picture(QStringLiteral("400005"), Qt::blue, QSize(30, 20));
    struct Case {
        const char16_t *code;
        int stride;      // pixels the pointer goes right on each move
        int moves;
        int after;
        int left;        // Image5's left afterwards (twips)
    };
    const Case cases[] = {
        {u"8002", 50, 6, 2, 5000},    // 300 px: the corner past the drop point
        {u"8002", 300, 1, 2, 5000},   // the same in one move
        {u"8002", 50, 5, 1, 1000},    // 250 px: the corner short of it, back to its start
        {u"8001", 50, 6, 1, 1000},    // carried right past a leftward drop point
        {u"8005", 50, 6, 1, 1000},    // no drag code: never moves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + " moves " + std::to_string(c.moves));
        FrmMain *w = play(dragStep(c.code));
        const QPoint press = w->Image5->pos() + QPoint(2, 2);   // in the window
        QTest::mousePress(w->Image5, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QPoint pointer = press;
        for (int i = 0; i < c.moves; ++i) {
            pointer.rx() += c.stride;
            QTest::mouseMove(w->Image5, pointer - w->Image5->pos());
        }
        // The picture keeps the place where it was taken: it goes as far as the pointer.
        if (c.code == std::u16string_view(u"8005")) {
            EXPECT_EQ(w->DragLeft, 1000);
        } else {
            EXPECT_EQ(w->DragLeft, 1000 + c.stride * c.moves * 15);
        }
        QTest::mouseRelease(w->Image5, Qt::LeftButton, Qt::NoModifier, pointer - w->Image5->pos());
        EXPECT_EQ(stepNo(), c.after);
        if (c.after == 1) { EXPECT_EQ(w->DragLeft, c.left); }
        FrmMain::unloadInstance();
    }
}

// DragTop is a 16-bit field: a picture carried far below stops at its end,
// never wraps to a place above, and a refused drop brings it back.
TEST_F(Drags, APictureCarriedFarDownStopsAtTheEndOfItsField)
{
    picture(QStringLiteral("400005"), Qt::blue, QSize(30, 20));
    FrmMain *w = play(dragStep(u"8004"));
    QTest::mousePress(w->Image5, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    const QPoint far = w->Image5->pos() + QPoint(2, 2500);   // 37500 twips below
    QTest::mouseMove(w->Image5, far - w->Image5->pos());
    EXPECT_EQ(w->DragTop, 32767);
    QTest::mouseRelease(w->Image5, Qt::LeftButton, Qt::NoModifier, far - w->Image5->pos());
    EXPECT_EQ(stepNo(), 2);   // far beyond the drop point below
    FrmMain::unloadInstance();
}

TEST_F(Drags, Label4PressAdvancesOnceUnlessTheRecordForbidsIt)
{
    struct Case {
        const char16_t *code;
        bool ee;
        QChar jump4;
        Qt::MouseButton button;
        int after;
    };
    const Case cases[] = {
        {u"0001", false, u'0', Qt::LeftButton, 2},
        {u"0001", true, u'0', Qt::LeftButton, 1},
        {u"0001", false, u'4', Qt::LeftButton, 4},   // no plain press; the release jumps
        {u"0028", false, u'0', Qt::LeftButton, 1},
        {u"0001", false, u'0', Qt::RightButton, 1},
    };
    writeCommon({QStringLiteral("=A1")});   // 0028's answer, which the empty bar does not match
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + (c.ee ? " EE" : ""));
        StepRecordBuilder b = at(c.code).label4(1000, 5000, 600, 300, c.jump4).answer(1);
        if (c.ee) b.noAdvanceMark();
        // Step 2 jumps on any release on Label4: the release of the press
        // that answered step 1 must not reach it.
        FrmMain *w = play({b.build(), at(u"0001").label4(1000, 5000, 600, 300, u'6').noAdvanceMark().build()});
        QTest::mouseClick(w->Label4, c.button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(stepNo(), c.after);
        FrmMain::unloadInstance();
    }
}

TEST_F(Drags, BandAndDragEndOnLabel1)
{
    // Label4 at 66 px, Label1 at 100..140 px, 200..220 px: Label1 is 34 px
    // right of Label4's left; Label4 at the same top.
    struct Case {
        const char16_t *code;
        QChar pointerKind;
        int pointerNo;
        QChar bandJump;
        Qt::KeyboardModifiers mods;
        QPoint release;   // relative to Label4
        int after;
    };
    const Case cases[] = {
        {u"0041", u'S', 2, u'0', Qt::ShiftModifier, {40, 10}, 2},
        {u"0041", u'S', 2, u'0', Qt::ShiftModifier, {82, 10}, 2},    // 120 twips right is inside
        {u"0041", u'S', 2, u'0', Qt::ShiftModifier, {40, 29}, 1},         // 135 twips below
        {u"0041", u'S', 2, u'0', Qt::NoModifier, {40, 10}, 1},                // no band without Shift
        {u"0050", u'S', 2, u'0', Qt::NoModifier, {40, 10}, 2},
        {u"0050", u'S', 2, u'3', Qt::NoModifier, {40, 10}, 3},
        {u"0050", u'S', 0, u'0', Qt::NoModifier, {40, 10}, 1},                // default pointer: no drag
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + " release " + std::to_string(c.release.x()) + "," +
                     std::to_string(c.release.y()));
        FrmMain *w = play(at(c.code).noAdvanceMark().label4(990, 3000, 300, 300)
                              .pointer(c.pointerKind, c.pointerNo, c.bandJump));
        QTest::mousePress(w->Label4, Qt::LeftButton, c.mods, QPoint(5, 5));
        if (c.code == std::u16string_view(u"0041") && c.mods == Qt::ShiftModifier) {
            EXPECT_TRUE(w->Shape6->isVisible());
        }
        QTest::mouseMove(w->Label4, c.release);
        QTest::mouseRelease(w->Label4, Qt::LeftButton, c.mods, c.release);
        EXPECT_EQ(stepNo(), c.after);
        if (c.after == 1) { EXPECT_FALSE(w->Shape6->isVisible()); }
        FrmMain::unloadInstance();
    }
}

TEST_F(Drags, SheetDropDownsOpenAtLabel4)
{
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("examdata"))));
    for (const char *id : {"210100", "230100", "240100", "200100"}) {
        QImage panel(QSize(60, 40), QImage::Format_RGB32);
        panel.fill(Qt::gray);
        ASSERT_TRUE(panel.save(tmp.path(QStringLiteral("examdata/") + QString::fromLatin1(id) + QStringLiteral(".mxy")), "PNG"));
    }
    picture(QStringLiteral("500001"), Qt::green);
    struct Case {
        int menuId;
        Qt::MouseButton button;
        bool opens;
    };
    const Case cases[] = {{2101, Qt::LeftButton, true}, {2101, Qt::RightButton, false},
                          {2401, Qt::RightButton, true}, {2301, Qt::RightButton, true},
                          {2301, Qt::LeftButton, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menuId);
        FrmMain *w = play(at(u"0001").noAdvanceMark().label4(1500, 6000, 600, 300)
                              .answerSlot(1, StepRecordBuilder::ribbonAction(c.menuId)));
        QTest::mouseClick(w->Label4, c.button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(w->Pic1J->isVisible(), c.opens);
        EXPECT_EQ(stepNo(), 1);
        if (c.opens) {
            EXPECT_EQ(w->MenuId, c.menuId);
            const int top = c.menuId == 2301 ? 400 + 5 : 400 + 20;   // at the pointer, else below Label4
            EXPECT_EQ(w->Pic1J->y(), top);
        }
        FrmMain::unloadInstance();
    }
    // The release of a press that answered step 1 opens nothing of step 2.
    FrmMain *w = play({at(u"0001").label4(1500, 6000, 600, 300).build(),
                       at(u"0001").noAdvanceMark().label4(1500, 6000, 600, 300)
                           .answerSlot(1, StepRecordBuilder::ribbonAction(2401)).build()});
    QTest::mouseClick(w->Label4, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(stepNo(), 2);
    EXPECT_FALSE(w->Pic1J->isVisible());
    FrmMain::unloadInstance();
    // "H20": the hover opens the panel at Label4's corner.
    w = play(at(u"0001").noAdvanceMark().label4(1500, 6000, 600, 300)
                          .answerSlot(2, StepRecordBuilder::ribbonAction(2001)));
    hover(w->Label4, QPoint(3, 3));
    EXPECT_TRUE(w->Pic1J->isVisible());
    EXPECT_EQ(w->Pic1J->pos(), w->Label4->pos());
}

TEST_F(Drags, FormulaBarConfirmedOnLabel4)
{
    writeCommon({QStringLiteral("=SUM(A1:A3)")});
    FrmMain *w = play(at(u"0028").answerBox(1500, 1500, 900, 240).answer(1).label4(6000, 6000, 600, 300, u'5'));
    QTest::keyClicks(w->Text4, QStringLiteral("=sum(a1:a2)"));
    QTest::mouseClick(w->Label4, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(stepNo(), 5);   // a mismatch: Label4's own jump
    w->GoStep(QStringLiteral("1"));
    QTest::keyClicks(w->Text4, QStringLiteral("=sum(a1:a3)"));
    QTest::mouseClick(w->Label4, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(stepNo(), 2);
}

TEST_F(Drags, ADragNeverOutlivesTheLayout)
{
    // A drag with Shift (0051) whose Label4 ends 60 twips right of Label1, so
    // a press and release on it without a move lands in Label1's margin.
    // Image1 lays the same step out again.
    picture(QStringLiteral("400001"), Qt::red, QSize(30, 20));
    FrmMain *w = play(at(u"0051").noAdvanceMark().label4(2160, 3000, 300, 300).pointer(u'S', 2)
                          .overlay(1, 6000, 6000, QStringLiteral("400001"), u'1'));
    // Dragged with Shift, released without it: no drop, the drag pointer shown.
    QTest::mousePress(w->Label4, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    QTest::mouseMove(w->Label4, QPoint(5, 5));
    sendMouse(w->Label4, QEvent::MouseMove, Qt::NoButton, QPoint(6, 6), Qt::ShiftModifier);
    QTest::mouseRelease(w->Label4, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    ASSERT_EQ(stepNo(), 1);
    ASSERT_EQ(w->Label4->cursor().shape(), Qt::CrossCursor);
    QTest::mouseClick(w->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(stepNo(), 1);
    // A Shift click on Label4 is no drag.
    QTest::mousePress(w->Label4, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    QTest::mouseRelease(w->Label4, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    EXPECT_EQ(stepNo(), 1);
}
