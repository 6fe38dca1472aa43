/*
 * Tests FrmPicture, the single pop-up that shows one picture framed by a red border. A picture is
 * loaded into Image1 and popUp is called. Then Timer1, armed when the window loads, fires once on
 * the fake clock, sizes the window to the picture plus the border and centres it on its screen.
 * The tests also cover load-once and unload rules, dragging by any point, keeping the last picture
 * when a load fails, and a border that stays the same in pixels at any scale.
 */
#include "waituntil.h"
#include "shell/frmpicture.h"

#include "platform/vbpicture.h"
#include "base/moddata.h"
#include "fakeclock.h"
#include "testutil.h"

#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Each test starts at scale 1 with an empty picture cache. It gets two pictures in its own temp
// folder: a white 200×100 PNG and a blue 50×40 BMP.
class FrmPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::ScaleX = 1;
        ModData::ScaleY = 1;
        vbpic::clearCache();
        QImage img(200, 100, QImage::Format_RGB32);   // 3000 x 1500 twips
        img.fill(Qt::white);
        // Both files end in .mxy but hold different formats, so loading both shows the picture is
        // recognised by its content.
        ASSERT_TRUE(img.save(dir.path(QStringLiteral("A00001.mxy")), "PNG"));
        img = QImage(50, 40, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(dir.path(QStringLiteral("A00002.mxy")), "BMP"));
    }
    void TearDown() override
    {
        // Unloading after each test lets the next one's instance() build a fresh window with
        // Timer1 armed again.
        FrmPicture::unloadInstance();
        ModData::resetAll();
    }
    // Where a window of w's size sits when centred on w's screen; odd leftovers are halved down by
    // integer division.
    QPoint centred(const QWidget &w) const
    {
        const QRect g = w.screen()->geometry();
        return g.topLeft() + QPoint((g.width() - w.width()) / 2, (g.height() - w.height()) / 2);
    }

    FakeClockScope clock;
    testutil::TempDir dir;
};

TEST_F(FrmPictureTest, TimerSizesTheWindowAroundThePictureWithARedBorder)
{
    FrmPicture *p = FrmPicture::instance();
    EXPECT_EQ(FrmPicture::instance(), p) << "one pop-up per run";
    EXPECT_TRUE(p->Timer1->isEnabled()) << "armed by the load";
    EXPECT_EQ(p->Image1->pos(), QPoint(4, 4));
    ASSERT_TRUE(p->Image1->loadPicture(dir.path(QStringLiteral("A00001.mxy"))));
    p->popUp();
    ASSERT_TRUE(testutil::waitExposed(p));
    // 100 ms on the fake clock is enough for Timer1 to fire and lay the window out.
    clock.clock.advance(100);
    EXPECT_FALSE(p->Timer1->isEnabled()) << "one-shot";
    // The picture's 200×100 pixels plus a 4-pixel border on each side.
    EXPECT_EQ(p->size(), QSize(208, 108));   // 3120 x 1620 twips
    EXPECT_EQ(p->pos(), centred(*p));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(p->windowType(), Qt::Tool);
    const QImage shot = p->grab().toImage();
    // Border samples are two opposite corners, the innermost column of the left band (x = 3) and a
    // point in the bottom band.
    for (QPoint border : {QPoint(0, 0), QPoint(3, 50), QPoint(207, 107), QPoint(100, 105)})
        EXPECT_EQ(shot.pixelColor(border), QColor(255, 0, 0)) << border.x() << "," << border.y();
    // The first picture pixel sits just inside the border, at Image1's offset.
    EXPECT_EQ(shot.pixelColor(4, 4), QColor(Qt::white));
}

TEST_F(FrmPictureTest, FirstReferenceLoadsOnceAndAnUnloadLetsTheNextReferenceLoadAnew)
{
    EXPECT_FALSE(FrmPicture::isLoaded());
    QPointer<FrmPicture> first = FrmPicture::instance();
    ASSERT_TRUE(FrmPicture::isLoaded());
    EXPECT_TRUE(first->Timer1->isEnabled()) << "the load ran";
    first->Timer1->setEnabled(false);
    // A second load() on a loaded window leaves Timer1 off, so the load step runs once per window.
    first->load();
    EXPECT_FALSE(first->Timer1->isEnabled()) << "a window loads once";

    first->unload();
    EXPECT_FALSE(FrmPicture::isLoaded()) << "unloaded at once, deleted later";
    FrmPicture *second = FrmPicture::instance();
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->Timer1->isEnabled());
    // The unloaded window is deleted later from the event loop, and instance() keeps returning the
    // new one.
    ASSERT_TRUE(testutil::waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(FrmPicture::instance(), second);
}

TEST_F(FrmPictureTest, DragByPressAndShowAgainRecentres)
{
    FrmPicture *p = FrmPicture::instance();
    p->Image1->loadPicture(dir.path(QStringLiteral("A00001.mxy")));
    p->popUp();
    ASSERT_TRUE(testutil::waitExposed(p));
    clock.clock.advance(100);
    QCoreApplication::processEvents();   // the platform window learns its new place
    const QPoint home = p->pos();

    // Drag by the picture, then by the border.
    QTest::mousePress(p->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(p->windowHandle(), QPoint(70, 40));
    // The window moved along: the pointer is back over the point it pressed.
    QTest::mouseRelease(p->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // Pressing at (50,50) and moving to (70,40) shifts the window by (20,−10). The release is
    // given at the pressed point because the window followed the pointer.
    EXPECT_EQ(p->pos(), home + QPoint(20, -10));
    QCoreApplication::processEvents();
    const QPoint dragged = p->pos();
    QTest::mousePress(p->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseMove(p->windowHandle(), QPoint(11, 6));
    QTest::mouseRelease(p->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // The border drags the same way: from (1,1) to (11,6) moves the window by (10,5).
    EXPECT_EQ(p->pos(), dragged + QPoint(10, 5));

    p->hide();
    ASSERT_TRUE(p->Image1->loadPicture(dir.path(QStringLiteral("A00002.mxy"))));
    p->popUp();
    clock.clock.advance(100);
    // After hiding and loading the smaller picture, popUp sizes to 50+8 by 40+8 and centres again,
    // which drops the dragged position.
    EXPECT_EQ(p->size(), QSize(58, 48));
    EXPECT_EQ(p->pos(), centred(*p));
}

TEST_F(FrmPictureTest, MissingPictureKeepsThePreviousOne)
{
    FrmPicture *p = FrmPicture::instance();
    ASSERT_TRUE(p->Image1->loadPicture(dir.path(QStringLiteral("A00002.mxy"))));
    // A missing file makes loadPicture fail and leaves Image1 on the picture it had.
    EXPECT_FALSE(p->Image1->loadPicture(dir.path(QStringLiteral("ZZZZZZ.mxy"))));
    p->popUp();
    clock.clock.advance(100);
    EXPECT_EQ(p->size(), QSize(58, 48));
    EXPECT_EQ(p->Image1->pictureFile(), dir.path(QStringLiteral("A00002.mxy")));
}

TEST_F(FrmPictureTest, BorderKeepsItsPixelSizeAtEveryScale)
{
    // 0: the scale is not computed yet and counts as 1.
    for (double scale : {0.8, 0.0}) {
        // Scale 0.8 and the unset 0 both give the same pixel layout as scale 1.
        ModData::ScaleX = scale;
        ModData::ScaleY = scale;
        FrmPicture *p = FrmPicture::instance();
        ASSERT_TRUE(p->Image1->loadPicture(dir.path(QStringLiteral("A00001.mxy"))));
        p->popUp();
        clock.clock.advance(100);
        // Design twips give the same pixels at every scale, like the rest of the layout.
        EXPECT_EQ(p->Image1->pos(), QPoint(4, 4)) << scale;
        EXPECT_EQ(p->size(), QSize(208, 108)) << scale;
        FrmPicture::unloadInstance();
    }
}

}  // namespace
