// The ribbon and drop-downs of the workspace on small fixture banks, driven
// by real mouse events on LblZHU_n, Lbl1J_n and the scroll zones.
#include "frmmainfixture.h"

#include <QTest>

namespace {

QString H(int menuId, int item1 = 0, int item2 = 0, QChar jump = u'0')
{
    return StepRecordBuilder::ribbonAction(menuId, item1, item2, jump);
}

class RibbonWindow : public FrmMainFixture {
protected:
    // A ribbon picture in examdata.
    void examPicture(const QString &name, const QColor &color, QSize size = QSize(20, 10))
    {
        QDir().mkpath(tmp.path(QStringLiteral("examdata")));
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(tmp.path(QStringLiteral("examdata/")) + name + QStringLiteral(".mxy"), "PNG"));
    }
    static void press(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(w);
        QTest::mouseClick(w, button);
    }
};

}  // namespace

TEST_F(RibbonWindow, OnePressOrClickAnswersOneStep)
{
    const QString s = step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(1, H(107)).build();
    const QString t = step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(2, H(107)).build();
    const QString i1 = step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(1, H(107, 2)).build();
    const QString i2 = step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(3, H(107, 2)).build();
    writeSet({{s, t, i1, i2, step().stepCode(QStringLiteral("9999")).build()}});
    FrmMain *w = open();
    press(w->LblZHU(7));
    EXPECT_EQ(ModData::CurStepNo, 2);   // not 3, though step 2 names the same button
    press(w->LblZHU(7));
    EXPECT_EQ(ModData::CurStepNo, 3);
    press(w->LblZHU(7));
    ASSERT_TRUE(w->Pic1J->isVisible());
    press(w->Lbl1J(2));
    EXPECT_EQ(ModData::CurStepNo, 4);   // not 5
}

TEST_F(RibbonWindow, MissingPicturesNeverStopAPressOrHover)
{
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(1, H(107, 2)).build(),
               step().stepCode(QStringLiteral("9999")).build()}});
    FrmMain *w = open();   // no examdata at all
    press(w->LblZHU(7));
    EXPECT_FALSE(w->ImgMenu->hasPicture());
    EXPECT_TRUE(w->Pic1J->isVisible());   // the panel opens with its items all the same
    QTest::mouseMove(w->Lbl1J(2));
    EXPECT_FALSE(w->Img1J->hasPicture());
    press(w->Lbl1J(2));
    EXPECT_EQ(ModData::CurStepNo, 2);
}

TEST_F(RibbonWindow, HoverClearsTheHighlightBeforeLoading)
{
    examPicture(QStringLiteral("000001"), Qt::white, QSize(1024, 161));
    examPicture(QStringLiteral("010700"), Qt::gray, QSize(270, 300));
    examPicture(QStringLiteral("010701"), Qt::red);
    examPicture(QStringLiteral("010788"), Qt::green, QSize(131, 26));   // the button's size
    examPicture(QStringLiteral("010799"), Qt::darkGreen, QSize(131, 26));
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).build()}});
    FrmMain *w = open();
    QTest::mouseMove(w->LblZHU(7));
    EXPECT_EQ(colorOf(w->ImgMenu), QColor(Qt::green));
    press(w->LblZHU(7));
    EXPECT_EQ(colorOf(w->ImgMenu), QColor(Qt::darkGreen));
    EXPECT_EQ(w->Pic1J->pos(), QPoint(82, 68 + 26));   // below the pressed picture
    QTest::mouseMove(w->Lbl1J(1));
    EXPECT_EQ(colorOf(w->Img1J), QColor(Qt::red));
    QTest::mouseMove(w->Lbl1J(2));   // no picture for item 2
    EXPECT_FALSE(w->Img1J->hasPicture());
    EXPECT_EQ(w->Img1J->pos(), w->Lbl1J(2)->pos());
    QTest::mouseMove(w->LblZHU(7));  // the pressed hotspot keeps its panel
    EXPECT_TRUE(w->Pic1J->isVisible());
    QTest::mouseMove(w->LblZHU(8));
    EXPECT_FALSE(w->Pic1J->isVisible());
    EXPECT_FALSE(w->ImgMenu->hasPicture());   // 8 has no hover picture: nothing stays
}

// A press shows its picture where the hover put ImgMenu; only the
// application button and the last quick-access button move it themselves.
TEST_F(RibbonWindow, APressKeepsThePictureWhereTheHoverPutItSaveOnTheAppButtonAndButton91)
{
    examPicture(QStringLiteral("000001"), Qt::white, QSize(1024, 161));
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).build()}});
    FrmMain *w = open();
    const auto at = [w](QWidget *c) { return c->mapTo(w, QPoint(0, 0)); };
    // Over 42, the second half of the split button 33/42, the hover puts
    // it on 33, and there the press shows its picture.
    QTest::mouseMove(w->LblZHU(42));
    EXPECT_EQ(at(w->ImgMenu), at(w->LblZHU(33)));
    QTest::mouseClick(w->LblZHU(42), Qt::LeftButton);
    EXPECT_EQ(at(w->ImgMenu), at(w->LblZHU(33)));

    struct Case {
        int pressed;
        int movedTo;   // the hotspot ImgMenu moves to; -1: it stays
    };
    const Case cases[] = {{5, -1}, {42, -1}, {86, 86}, {91, 91}, {63, -1}};   // 63 last: it switches the tab
    for (const Case &c : cases) {
        QTest::mouseMove(w->LblZHU(7));   // from another button onto 4
        QTest::mouseMove(w->LblZHU(4));
        const QPoint hovered = at(w->ImgMenu);
        ASSERT_EQ(hovered, at(w->LblZHU(4))) << c.pressed;
        // A press without a move of its own over the button.
        QTest::mouseClick(w->LblZHU(c.pressed), Qt::LeftButton);
        EXPECT_EQ(at(w->ImgMenu), c.movedTo < 0 ? hovered : at(w->LblZHU(c.movedTo))) << c.pressed;
        if (c.pressed == 91) {
            EXPECT_TRUE(w->Pic1J->isVisible());
            EXPECT_EQ(at(w->Pic1J), at(w->ImgMenu) + QPoint(0, w->ImgMenu->height()));
        }
    }
}

// A right release on the bare ribbon band opens the band's panel at the
// pointer: its left at the pointer's X, its top at the band's top plus the
// pointer's Y; a panel already open takes that picture and place.
TEST_F(RibbonWindow, TheBandPanelOpensAtThePointerBelowTheBandsTop)
{
    examPicture(QStringLiteral("000001"), Qt::white, QSize(1024, 161));
    examPicture(QStringLiteral("009600"), Qt::gray, QSize(120, 90));
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(1, H(96)).build(),
               step().stepCode(QStringLiteral("9999")).build()}});
    FrmMain *w = open();
    VbLabel *band = w->LblZHU(96);
    ASSERT_GT(band->y(), 0) << "the band's top tells in the panel's place";
    press(w->LblZHU(7));   // a panel already open
    ASSERT_TRUE(w->Pic1J->isVisible());
    // A spot of the band no button covers.
    QPoint spot(-1, -1);
    for (int x = band->width() - 200; x > 0 && spot.x() < 0; x -= 7)   // the panel ends inside the screen
        for (int y = band->height() - 3; y > 0 && spot.x() < 0; y -= 5)
            if (w->childAt(band->mapTo(w, QPoint(x, y))) == band) spot = QPoint(x, y);
    ASSERT_GE(spot.x(), 0);
    QTest::mouseMove(band, spot);
    QTest::mouseClick(band, Qt::RightButton, {}, spot);
    EXPECT_TRUE(w->Pic1J->isVisible());
    EXPECT_EQ(colorOf(w->Pic1J), QColor(Qt::gray));
    EXPECT_EQ(w->Pic1J->pos(), QPoint(spot.x(), band->y() + spot.y()));
    EXPECT_EQ(ModData::CurStepNo, 1) << "no answer check";
}

TEST_F(RibbonWindow, ScrollZonesDragAnOutlineAndNameThePageByThePressedHotspot)
{
    examPicture(QStringLiteral("040700"), Qt::gray, QSize(150, 430));
    examPicture(QStringLiteral("040777"), Qt::blue, QSize(150, 430));
    examPicture(QStringLiteral("040577"), Qt::red, QSize(150, 430));
    examPicture(QStringLiteral("048677"), Qt::green, QSize(150, 430));
    writeSet({{step().ribbonTab(4).stepCode(QStringLiteral("7000")).answerSlot(1, H(407, 20)).build(),
               step().stepCode(QStringLiteral("9999")).build()}});
    FrmMain *w = open();
    press(w->LblZHU(7));
    ASSERT_TRUE(w->Pic1J->isVisible());
    EXPECT_LT(w->Lbl1J(20)->y(), 0);

    // A left press on the upper zone drags an outline of its size with the
    // pointer; released over the lower zone it turns to the bottom page.
    VbLabel *top = w->Lbl1JGunTop;
    auto *outline = w->findChild<QWidget *>(QStringLiteral("ZoneDragOutline"));
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isHidden());
    const QPoint grip(3, 4);
    QTest::mousePress(top, Qt::LeftButton, {}, grip);
    ASSERT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->geometry(), QRect(top->mapTo(w, QPoint(0, 0)), top->size()));
    const QPoint over = top->mapFrom(w->Pic1J, w->Lbl1JGunBottom->geometry().center());
    for (const QPoint at : {QPoint(-40, 30), over}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(top->mapToGlobal(at)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(top, &move);
        EXPECT_EQ(outline->geometry(), QRect(top->mapTo(w, at) - grip, top->size()));
    }
    EXPECT_EQ(top->pos(), QPoint(150 - 18, 0));   // the zone itself stays
    QTest::mouseRelease(top, Qt::LeftButton, {}, over);
    EXPECT_TRUE(outline->isHidden());
    EXPECT_EQ(colorOf(w->Pic1J), QColor(Qt::blue));
    EXPECT_EQ(w->Lbl1J(20)->y(), 765 / 15);

    // A right release on another button names it without closing the panel:
    // the zones then ask for that hotspot's page and move no item.
    QTest::mouseClick(w->LblZHU(5), Qt::RightButton);
    EXPECT_EQ(w->MenuId, 405);
    ASSERT_TRUE(w->Pic1J->isVisible());
    QTest::mouseClick(w->Lbl1JGunTop, Qt::LeftButton);   // 040500 is missing: the picture stays
    EXPECT_EQ(colorOf(w->Pic1J), QColor(Qt::blue));
    QTest::mouseClick(w->Lbl1JGunBottom, Qt::LeftButton);
    EXPECT_EQ(colorOf(w->Pic1J), QColor(Qt::red));
    EXPECT_EQ(w->Lbl1J(20)->y(), 765 / 15);
    // The name is the tab's and the hotspot's, not the menu id's (0086).
    QTest::mouseClick(w->LblZHU(86), Qt::RightButton);
    EXPECT_EQ(w->MenuId, 86);
    QTest::mouseClick(w->Lbl1JGunBottom, Qt::LeftButton);
    EXPECT_EQ(colorOf(w->Pic1J), QColor(Qt::green));
}

TEST_F(RibbonWindow, AZoneOutlineEndsWhenItsPanelOrTheWindowCloses)
{
    examPicture(QStringLiteral("040700"), Qt::gray, QSize(150, 430));
    writeSet({{step().ribbonTab(4).stepCode(QStringLiteral("7000")).answerSlot(1, H(407, 20)).build()}});
    FrmMain *w = open();
    auto *outline = w->findChild<QWidget *>(QStringLiteral("ZoneDragOutline"));
    ASSERT_TRUE(outline);
    const std::function<void()> closes[] = {[w] { w->frmCsh(); }, [w] {
                                                w->hide();
                                                w->show();
                                            }};
    for (const auto &close : closes) {
        press(w->LblZHU(7));
        ASSERT_TRUE(w->Pic1J->isVisible());
        QTest::mousePress(w->Lbl1JGunTop, Qt::LeftButton, {}, QPoint(3, 4));
        ASSERT_TRUE(outline->isVisible());
        close();   // no move or release follows: the drag went with the zone
        EXPECT_TRUE(outline->isHidden());
        QTest::mouseRelease(w->Lbl1JGunTop, Qt::LeftButton, {}, QPoint(3, 4));
    }
}

TEST_F(RibbonWindow, AFrameNamingNoHotspotStaysWhereItStood)
{
    ModData::KsModel = ksmodel::kTeaching;
    writeCommon({QStringLiteral("提示")});
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(3, H(110)).hint(100, 100, 1).build(),
               step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(2, H(103)).answerSlot(3, H(97))
                   .hint(100, 100, 1).build(),
               step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(3, H(104)).answerSlot(1, H(99))
                   .hint(100, 100, 1).build(),
               step().stepCode(QStringLiteral("9999")).build()}});
    FrmMain *w = open();
    clockScope.clock.advance(100);
    ASSERT_FALSE(w->ShapeMenu->isHidden());
    EXPECT_EQ(w->ShapeMenu->x(), w->LblZHU(10)->x());
    press(w->LblZHU(10));
    ASSERT_EQ(ModData::CurStepNo, 2);
    clockScope.clock.advance(100);
    EXPECT_FALSE(w->ShapeMenu->isHidden());   // not moved, still shown
    EXPECT_EQ(w->ShapeMenu->geometry().topLeft(), w->LblZHU(10)->geometry().topLeft() + QPoint(0, 1));
    EXPECT_EQ(w->ShapeMenu2->x(), w->LblZHU(3)->x());
    press(w->LblZHU(3));
    ASSERT_EQ(ModData::CurStepNo, 3);
    clockScope.clock.advance(100);
    // Slot 3 places the red frame; slot 1, naming no hotspot, leaves it there.
    EXPECT_FALSE(w->ShapeMenu->isHidden());
    EXPECT_EQ(w->ShapeMenu->geometry().topLeft(), w->LblZHU(4)->geometry().topLeft() + QPoint(0, 1));
}

// A press that finishes the question arms the frames while the hint still
// shows; the finished screen hides the hint, and the tick that follows shows
// no frame there, though the last record still names a button in each slot.
TEST_F(RibbonWindow, TheFramesShowOnlyWhileTheHintDoes)
{
    ModData::KsModel = ksmodel::kTeaching;
    writeCommon({QStringLiteral("提示")});
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(3, H(110)).answerSlot(2, H(103))
                   .hint(100, 100, 1).build(),
               step().ribbonTab(1).stepCode(QStringLiteral("9999")).answerSlot(3, H(104)).answerSlot(2, H(105))
                   .build()}});
    FrmMain *w = open();
    clockScope.clock.advance(100);
    ASSERT_TRUE(w->ShapeMenu->isVisible());
    ASSERT_TRUE(w->ShapeMenu2->isVisible());
    press(w->LblZHU(10));
    ASSERT_EQ(ModData::CurStepNo, 2);
    ASSERT_TRUE(w->LHelp->isHidden());
    ASSERT_TRUE(w->TimerDisFK->isEnabled()) << "the press armed the frames";
    clockScope.clock.advance(100);
    EXPECT_TRUE(w->ShapeMenu->isHidden());
    EXPECT_TRUE(w->ShapeMenu2->isHidden());
}

// Over a drop-down, the item whose flyout is open keeps it; coming onto
// another item closes it, and coming back does not open it again: only a
// click does.
TEST_F(RibbonWindow, HoveringAnotherItemClosesTheFlyout)
{
    examPicture(QStringLiteral("010200"), Qt::gray, QSize(160, 260));     // menu 102's panel
    examPicture(QStringLiteral("01020900"), Qt::blue, QSize(120, 80));   // the flyout of its item 9
    writeSet({{step().ribbonTab(1).stepCode(QStringLiteral("7000")).answerSlot(1, H(102, 9, 2)).build(),
               step().stepCode(QStringLiteral("9999")).build()}});
    FrmMain *w = open();
    press(w->LblZHU(2));
    ASSERT_TRUE(w->Pic1J->isVisible());
    press(w->Lbl1J(9));
    ASSERT_TRUE(w->Pic2J->isVisible()) << "item 9 opened no flyout";
    ASSERT_EQ(w->Item1J, 9);
    QTest::mouseMove(w->Lbl1J(9), QPoint(2, 2));   // moving within the item
    EXPECT_TRUE(w->Pic2J->isVisible());
    QTest::mouseMove(w->Lbl1J(8));
    EXPECT_TRUE(w->Pic2J->isHidden()) << "another item leaves the flyout open";
    EXPECT_EQ(w->Item1J, 9);
    QTest::mouseMove(w->Lbl1J(9));
    EXPECT_TRUE(w->Pic2J->isHidden()) << "coming back opened the flyout";
    press(w->Lbl1J(9));
    ASSERT_TRUE(w->Pic2J->isVisible());
    press(w->Lbl2J(2));
    EXPECT_EQ(ModData::CurStepNo, 2);
}
