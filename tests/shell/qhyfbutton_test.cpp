/*
 * Tests qhyfButton, a picture button whose face is one frame of a horizontal strip: normal, hover,
 * pressed and disabled, in that order, each as wide as the button. imgBackLeft() is the strip's
 * left offset, so frame n at width 90 shows at -90×n. A fake clock drives the button's Timer1
 * leave check, and a pointer probe set in SetUp answers that check from the pointerOn field
 * instead of the real cursor. Mouse input goes through the real window with QTest, so the button's
 * own event handling runs. The caption is placed by a twip rule: half the free space is rounded
 * and cut to whole pixels of 15 twips, at scale 1 and at 0.8.
 */
#include "waituntil.h"
#include "shell/qhyfbutton.h"

#include "platform/vbtimer.h"
#include "base/moddata.h"
#include "fakeclock.h"
#include "testutil.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The four frame colours in strip order; face() compares a single pixel against them to tell which
// frame is shown.
const QColor kNormal(255, 0, 0), kHover(0, 255, 0), kPressed(0, 0, 255), kDisabled(255, 255, 0);

// A strip of `frames` frames of w x h, in the colours above.
QImage strip(int w, int h, int frames = 4)
{
    // Frame f fills columns f×w to f×w+w-1, so a strip of two frames holds only normal and hover.
    QImage img(w * frames, h, QImage::Format_RGB32);
    const QColor colours[] = {kNormal, kHover, kPressed, kDisabled};
    for (int f = 0; f < frames; ++f)
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) img.setPixelColor(f * w + x, y, colours[f]);
    return img;
}

class QhyfButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::ScaleX = 1;
        ModData::ScaleY = 1;
        // Every leave check in these tests asks this probe; flipping pointerOn is how a test moves
        // the pointer off a button without a mouse event.
        qhyfButton::setPointerProbe([this](const qhyfButton *) { return pointerOn; });
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(testutil::waitExposed(&window));
        // The platform drops a move to the point it already knows: start away from the buttons.
        QTest::mouseMove(window.windowHandle(), QPoint(398, 298));
        button = new qhyfButton(&window, QStringLiteral("ClickBotn_4"));
        button->setGeometry(50, 50, 90, 30);
        button->setPictureImage(strip(90, 30));
        button->show();
    }
    void TearDown() override
    {
        qhyfButton::setPointerProbe(nullptr);
        ModData::ScaleX = 0;
        ModData::ScaleY = 0;
    }

    QWindow *handle() { return window.windowHandle(); }
    // QTest events go to the window, so button-local points are mapped into window coordinates
    // first.
    QPoint at(int x, int y) { return button->mapTo(&window, QPoint(x, y)); }
    // Pixel (2,2) lies inside the button's top-left corner, clear of any caption.
    QColor face() { return button->grab().toImage().pixelColor(2, 2); }

    // Members are destroyed in reverse order, so the window and its child button go before the
    // clock they rely on.
    FakeClockScope clock;   // before the button: its Timer1 runs on the fake clock
    bool pointerOn = true;
    QWidget window;
    qhyfButton *button = nullptr;
};

TEST_F(QhyfButtonTest, ShowsTheFourFramesOfItsStrip)
{
    QSignalSpy clicks(button->events(), &VbEvents::Click);
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
    EXPECT_EQ(face(), kNormal);

    QTest::mouseMove(handle(), at(3, 3));
    EXPECT_EQ(button->frame(), qhyfButton::Hover);
    // Hover is frame 1: -90 at width 90; pressed and disabled follow at -180 and -270.
    EXPECT_EQ(button->imgBackLeft(), -90);
    EXPECT_EQ(face(), kHover);

    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    EXPECT_EQ(button->imgBackLeft(), -180);
    EXPECT_EQ(face(), kPressed);
    // A press alone raises nothing; Click comes from the release.
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    // After the release the normal frame shows, not hover, though the pointer is still on the
    // button.
    EXPECT_EQ(face(), kNormal);
    EXPECT_EQ(clicks.count(), 1);

    button->setButtonEnabled(false);
    EXPECT_EQ(button->imgBackLeft(), -270);
    EXPECT_EQ(face(), kDisabled);
    button->setButtonEnabled(true);
    EXPECT_EQ(face(), kNormal);
}

TEST_F(QhyfButtonTest, AnyMouseButtonReleaseRaisesClick)
{
    QSignalSpy clicks(button->events(), &VbEvents::Click);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(handle(), b, Qt::NoModifier, at(10, 10));
    EXPECT_EQ(clicks.count(), 3);
    // On the caption too.
    button->setCaption(QStringLiteral("开始"));
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier,
                      button->lblCaption()->mapTo(&window, button->lblCaption()->rect().center()));
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(QhyfButtonTest, ReleaseOutsideTheButtonStillClicks)
{
    QSignalSpy clicks(button->events(), &VbEvents::Click);
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(5, 5));
    EXPECT_EQ(button->frame(), qhyfButton::Pressed);
    pointerOn = false;
    // The leave check drops the pressed frame and stops its own timer, yet the later release far
    // from the button still raises Click.
    clock.clock.advance(100);   // the leave check sees the pointer elsewhere
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
    EXPECT_FALSE(button->timer1()->isEnabled());
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
}

TEST_F(QhyfButtonTest, LeaveCheckKeepsTheHoverWhileThePointerIsOnTheButton)
{
    QTest::mouseMove(handle(), at(3, 3));
    // Three checks with the pointer on the button leave the hover and keep the timer running; it
    // stops only when the pointer is gone.
    clock.clock.advance(300);
    EXPECT_EQ(button->frame(), qhyfButton::Hover);
    EXPECT_TRUE(button->timer1()->isEnabled());
    pointerOn = false;
    clock.clock.advance(100);
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
    EXPECT_FALSE(button->timer1()->isEnabled());
}

// Every button checks once, 100 ms after it is built, whether the pointer
// left it; a hidden one (a page not shown) is known not to be under it.
TEST_F(QhyfButtonTest, AHiddenButtonsLeaveCheckDoesNotAskWhereThePointerIs)
{
    QList<const qhyfButton *> asked;
    qhyfButton::setPointerProbe([&](const qhyfButton *b) {
        asked << b;
        return false;
    });
    auto *page = new QWidget(&window);
    auto *hidden = new qhyfButton(page, QStringLiteral("CmTNO_1"));
    hidden->setGeometry(0, 0, 90, 30);
    hidden->setPictureImage(strip(90, 30));
    // The hidden button's check must skip the probe; the visible fixture button still asks it.
    page->hide();
    clock.clock.advance(100);
    EXPECT_TRUE(asked.contains(button));
    EXPECT_FALSE(asked.contains(hidden));
}

TEST_F(QhyfButtonTest, WidthChangeKeepsTheOldOffsetUntilTheLeaveCheck)
{
    QTest::mouseMove(handle(), at(3, 3));
    ASSERT_EQ(button->imgBackLeft(), -90);
    button->resize(120, 30);
    // The resize does not recompute the offset, so it stays at 1×90 though the frames are now 120
    // wide.
    EXPECT_EQ(button->imgBackLeft(), -90) << "the frame is not changed by a resize";
    QTest::mouseMove(handle(), at(4, 4));
    EXPECT_EQ(button->imgBackLeft(), -90) << "a hovered button keeps its frame";

    // The pointer leaves: the hovered button goes back to normal, whatever its width.
    pointerOn = false;
    clock.clock.advance(100);
    // The leave check shows the normal frame, offset 0 at any width.
    EXPECT_EQ(button->imgBackLeft(), 0);
    EXPECT_FALSE(button->timer1()->isEnabled());

    // Disabled, then resized: the leave check keeps the disabled face.
    button->setButtonEnabled(false);
    button->resize(90, 30);
    pointerOn = true;
    QTest::mouseMove(handle(), at(3, 3));
    button->timer1()->setEnabled(true);
    pointerOn = false;
    clock.clock.advance(100);
    EXPECT_EQ(button->imgBackLeft(), -360);
}

TEST_F(QhyfButtonTest, DisabledButtonTakesNoInputAndKeepsItsFrame)
{
    QSignalSpy clicks(button->events(), &VbEvents::Click);
    button->setButtonEnabled(false);
    QTest::mouseMove(handle(), at(3, 3));
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    QTest::mouseClick(handle(), Qt::RightButton, Qt::NoModifier, at(3, 3));
    // Neither mouse button gets through while disabled, and the frame stays Disabled.
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button->frame(), qhyfButton::Disabled);

    // Disabled before the first tick of its timer: the tick keeps the disabled frame.
    auto *fresh = new qhyfButton(&window, QStringLiteral("CmdGN_2"));
    fresh->setGeometry(0, 0, 90, 30);
    fresh->setPictureImage(strip(90, 30));
    // The button is disabled before its first 100 ms check, and that check must keep the disabled
    // frame and stop the timer.
    fresh->setButtonEnabled(false);
    pointerOn = false;
    clock.clock.advance(100);
    EXPECT_EQ(fresh->frame(), qhyfButton::Disabled);
    EXPECT_FALSE(fresh->timer1()->isEnabled());

    // QWidget::setEnabled shows the frame too, on a change.
    fresh->setEnabled(true);
    EXPECT_EQ(fresh->frame(), qhyfButton::Normal);
    // The container's state is not the button's.
    window.setEnabled(false);
    EXPECT_EQ(fresh->frame(), qhyfButton::Normal);
    window.setEnabled(true);
}

TEST_F(QhyfButtonTest, EnabledTrueOnAHoveredButtonShowsTheNormalFrame)
{
    QTest::mouseMove(handle(), at(3, 3));
    ASSERT_EQ(button->frame(), qhyfButton::Hover);
    // A hovered button set enabled again drops to Normal rather than keeping Hover.
    button->setButtonEnabled(true);
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
}

TEST_F(QhyfButtonTest, EnablingSwitchesTheFrameAndLeavesTheCaption)
{
    button->setCaption(QStringLiteral("确定"));
    const QPoint rest = button->captionPos();
    // The press moves the caption; the enable calls then change only the frame and leave the
    // caption at its pressed place, until the release.
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    const QPoint pressed = button->captionPos();
    ASSERT_NE(pressed, rest);
    button->setButtonEnabled(true);
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
    EXPECT_EQ(button->captionPos(), pressed);
    button->setButtonEnabled(false);
    button->setEnabled(true);   // the widget's own switch, on a change
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
    EXPECT_EQ(button->captionPos(), pressed);
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
}

TEST_F(QhyfButtonTest, CaptionIsCentredByTheTwipRuleAndMovesWhilePressed)
{
    button->setCaption(QStringLiteral("确定"));
    const QSize cap = button->lblCaption()->size();
    // 41 px free: 307.5 twips rounds to 308 and is cut to 300 (20 px, not 21).
    // 7 px free: 52.5 twips rounds to 52 and is cut to 45 (3 px, not 4).
    button->resize(cap.width() + 41, cap.height() + 7);
    // Pressed, the caption moves one pixel right and one down.
    EXPECT_EQ(button->captionPos(), QPoint(20, 3));
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    EXPECT_EQ(button->captionPos(), QPoint(21, 4));
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    EXPECT_EQ(button->captionPos(), QPoint(20, 3));

    // Wider than the button: a negative left, cut towards zero.
    button->setCaption(QStringLiteral("确定确定确定确定确定"));
    // The free space is -41 px, -307.5 twips; cut towards zero that is -300 twips, so the left is
    // -20 rather than -21.
    button->resize(button->lblCaption()->width() - 41, cap.height() + 7);
    EXPECT_EQ(button->captionPos().x(), -20);
    button->setCaption(QStringLiteral("确定"));

    // At 120 dpi the pressed offset is still one pixel.
    ModData::ScaleX = 0.8;
    ModData::ScaleY = 0.8;
    // 40 px = 480 twips free: 240 (20 px); 6 px = 72 twips: 36 cut to 30 (2.5 px, 2 by
    // half to even); pressed +12 twips: 252 (21 px) and 42 (3.5 px, 4).
    button->resize(cap.width() + 40, cap.height() + 6);
    EXPECT_EQ(button->captionPos(), QPoint(20, 2));
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    EXPECT_EQ(button->captionPos(), QPoint(21, 4));
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    // 13 px = 156 twips free: 78 cut to 75 (6.25 px, 6); pressed 87 twips (7.25 px, 7),
    // where an unscaled 15 twips would give 90 (7.5 px, 8).
    button->resize(cap.width() + 13, cap.height() + 6);
    EXPECT_EQ(button->captionPos(), QPoint(6, 2));
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    EXPECT_EQ(button->captionPos(), QPoint(7, 4));
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
}

// Captions padded to 12 display columns (ASCII one, Chinese two) start at one
// x, where an all-Chinese caption of 12 columns stands by its font's width,
// whatever the font makes of ASCII and spaces.
TEST_F(QhyfButtonTest, CaptionsCentredByColumnsStartWhereAChineseOneOfTheirColumnsDoes)
{
    // The all-Chinese caption of 12 columns sets the reference left and width that every padded
    // caption must match.
    button->resize(150, 30);
    button->setCaption(QStringLiteral("确定确定确定"));
    const int chineseLeft = button->captionPos().x();
    const int chineseWidth = button->lblCaption()->width();
    button->setCentredByColumns(true);
    EXPECT_EQ(button->captionPos().x(), chineseLeft);
    EXPECT_EQ(button->captionColumnsWidth(), chineseWidth);

    // Each caption fills 12 columns, an ASCII character counting one and a Chinese one two, spaces
    // included.
    const QString padded[] = {
        QStringLiteral("1.Ab        "),
        QStringLiteral("2.图表      "),
        QStringLiteral("13.Excel函数"),
        QStringLiteral("4.数据输入  "),
    };
    QSet<int> fontWidths;
    for (const QString &caption : padded) {
        button->setCaption(caption);
        fontWidths.insert(button->lblCaption()->width());
        EXPECT_EQ(button->captionPos().x(), chineseLeft) << caption.toStdString();
        EXPECT_EQ(button->captionColumnsWidth(), chineseWidth) << caption.toStdString();
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        // Pressed, a column-centred caption still moves by one pixel.
        EXPECT_EQ(button->captionPos().x(), chineseLeft + 1) << caption.toStdString();
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    }
    // The font draws them at different widths, or this shows nothing.
    EXPECT_GT(fontWidths.size(), 1);

    // Two lines: the wider one counts.
    button->setCaption(QStringLiteral("Ab\n确定确定确定"));
    EXPECT_EQ(button->captionColumnsWidth(), chineseWidth);

    // Off again: centred by the font's width.
    button->setCaption(padded[0]);
    button->setCentredByColumns(false);
    // Back to width centring: half the free width, cut by integer division.
    EXPECT_EQ(button->captionPos().x(), (150 - button->lblCaption()->width()) / 2);
}

TEST_F(QhyfButtonTest, NarrowStripAndNoPictureShowThePinkBackground)
{
    // A two-frame strip is 180 wide: hover at -90 exists, but pressed at -180 lies past its end,
    // so the back colour shows there.
    button->setPictureImage(strip(90, 30, 2));
    QTest::mouseMove(handle(), at(3, 3));
    EXPECT_EQ(face(), kHover);
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
    EXPECT_EQ(face(), qhyfButton::backColor());
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(3, 3));

    auto *bare = new qhyfButton(&window, QStringLiteral("Bare"));
    bare->setGeometry(200, 200, 60, 20);
    bare->show();
    // A button with no picture at all shows this pink back colour.
    EXPECT_EQ(bare->grab().toImage().pixelColor(1, 1), QColor(255, 128, 255));
    QSignalSpy clicks(bare->events(), &VbEvents::Click);
    // 205,205 lies inside the bare button at 200,200, so the click reaches it though nothing is
    // drawn.
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(205, 205));
    EXPECT_EQ(clicks.count(), 1) << "a button without a picture still reacts on its area";
}

TEST_F(QhyfButtonTest, PictureFromAFileAndAFailedLoadKeepsTheFace)
{
    testutil::TempDir dir;
    ASSERT_TRUE(strip(90, 30).save(dir.path(QStringLiteral("l20001.mxy")), "PNG"));
    QFile junk(dir.path(QStringLiteral("junk.mxy")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("GIF89a broken");
    junk.close();

    // The picture is cleared first, so the 360x30 size afterwards can only come from the file.
    button->setPictureImage(QImage());
    EXPECT_TRUE(button->setPicture(dir.path(QStringLiteral("l20001.mxy"))));
    EXPECT_EQ(button->picture().size(), QSize(360, 30));
    EXPECT_EQ(button->imgBack()->size(), QSize(360, 30));
    // A missing file and a file that does not decode both return false and keep the picture loaded
    // before, and the face with it.
    EXPECT_FALSE(button->setPicture(dir.path(QStringLiteral("missing.mxy"))));
    EXPECT_FALSE(button->setPicture(dir.path(QStringLiteral("junk.mxy"))));
    EXPECT_EQ(button->picture().size(), QSize(360, 30));
    EXPECT_EQ(face(), kNormal);
}

TEST_F(QhyfButtonTest, PropertiesOfTheCaption)
{
    // A new button's caption font is 宋体 at 9 points.
    EXPECT_EQ(button->fontName(), QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(button->fontSize(), 9);
    button->setForeColor(vbColor(0xFFFFFF));
    button->setFontSize(12);
    button->setFontBold(true);
    button->setFontUnderline(true);
    button->setCaption(QStringLiteral("下一题"));
    EXPECT_EQ(button->caption(), QStringLiteral("下一题"));
    EXPECT_EQ(button->foreColor(), QColor(Qt::white));
    EXPECT_TRUE(button->fontBold());
    EXPECT_TRUE(button->fontUnderline());
    EXPECT_DOUBLE_EQ(button->fontSize(), 12);
    button->setMousePointer(99);
    button->setMouseIconCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // The pointer value is kept as set, while the cursor shown comes from the icon cursor.
    EXPECT_EQ(button->mousePointer(), 99);
}

TEST_F(QhyfButtonTest, ArraysConnectTheirClicksWithTheIndex)
{
    VbArray<qhyfButton> CmdGN;
    // Array indices may be sparse: 1 and 7 here, with nothing between.
    CmdGN.set(1, button);
    auto *other = new qhyfButton(&window, QStringLiteral("CmdGN_7"));
    other->setGeometry(200, 50, 90, 30);
    other->show();
    CmdGN.set(7, other);
    QList<int> got;
    qhyf::connectClicks(CmdGN, &window, [&](int i) { got << i; });
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(210, 60));
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at(5, 5));
    // 210,60 lies in the button at index 7 and the second click in index 1, so indices arrive in
    // click order.
    EXPECT_EQ(got, (QList<int>{7, 1}));
}

TEST_F(QhyfButtonTest, DoubleClickRaisesClickForEachRelease)
{
    QSignalSpy clicks(button->events(), &VbEvents::Click);
    QTest::mouseDClick(handle(), Qt::LeftButton, Qt::NoModifier, at(5, 5));
    // Each of the two releases of a double click raises Click, and the button ends on the normal
    // frame.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(button->frame(), qhyfButton::Normal);
}

}  // namespace
