/*
 * Tests the VB-style controls and the vbpic picture loader behind them. A control reports its
 * events through events(): mouse events carry a button code (1 left, 2 right, 4 middle), a shift
 * state (1 Shift, 2 Ctrl, 4 Alt) and coordinates in twips. Recorder turns these into short
 * strings, so each test compares the whole sequence. The VbControls fixture shows a 400 x 300
 * window at ModData scale 1 and puts the scale back to zero afterwards. The VbPictureFiles tests
 * drive the shared decode cache, background prefetch, buffer recycling and the test hooks
 * directly; most clear the cache first, so an earlier test's entries cannot decide a result.
 */
#include "waituntil.h"
#include "platform/vbcontrols.h"

#include "platform/keymap.h"
#include "platform/vbextracontrols.h"
#include "platform/vbpicture.h"
#include "base/moddata.h"
#include "testutil.h"

#include <QDateTime>
#include <QFile>
#include <QInputMethodEvent>
#include <QPainter>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <QWindow>
#include <functional>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Mouse input through the window, as the platform delivers it (grabs, double clicks).
QWindow *handleOf(QWidget *w) { return w->window()->windowHandle(); }
// Maps a point in the control's pixels into the top-level window, where the events are sent.
QPoint inWindow(QWidget *w, QPoint p) { return w->mapTo(w->window(), p); }

// Records the events of a control as short texts.
template <class Control>
struct Recorder {
    // One entry per event, in arrival order, e.g. "Down 1 0 150 300" for a left press with no
    // shift keys at 150, 300 twips.
    QStringList log;
    explicit Recorder(Control *c)
    {
        // Builds one slot per event name; each slot formats the event's button, shift state and x,
        // y coordinates into the log.
        auto mouse = [this](const char *name) {
            return [this, name](int b, int s, double x, double y) {
                log << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(QLatin1String(name))
                           .arg(b)
                           .arg(s)
                           .arg(x)
                           .arg(y);
            };
        };
        // The control is the connection's context, so the slots stop being called once the control
        // is deleted.
        QObject::connect(c->events(), &VbEvents::MouseDown, c, mouse("Down"));
        QObject::connect(c->events(), &VbEvents::MouseMove, c, mouse("Move"));
        QObject::connect(c->events(), &VbEvents::MouseUp, c, mouse("Up"));
        QObject::connect(c->events(), &VbEvents::Click, c, [this]() { log << QStringLiteral("Click"); });
        QObject::connect(c->events(), &VbEvents::DblClick, c, [this]() { log << QStringLiteral("DblClick"); });
        QObject::connect(c->events(), &VbEvents::KeyDown, c,
                         [this](int k, int s) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
    }
    // The log without the moves (the platform adds moves of its own).
    QStringList withoutMoves() const
    {
        // Keeps every entry except those beginning "Move", in their original order.
        QStringList out;
        for (const QString &l : log)
            if (!l.startsWith(QStringLiteral("Move"))) out << l;
        return out;
    }
};

class VbControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::ScaleX = 1;
        ModData::ScaleY = 1;
        // The window has to be shown and exposed before any mouse event is sent, or the window
        // handle would have nothing to deliver to.
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(testutil::waitExposed(&window));
    }
    void TearDown() override
    {
        ModData::ScaleX = 0;
        ModData::ScaleY = 0;
    }
    QWidget window;
};

TEST_F(VbControls, SingleClickGivesDownUpClickWithTwipCoordinates)
{
    auto *lbl = new VbLabel(&window, QStringLiteral("LblZHU_12"));
    // At scale 1, 15 twips make a pixel, so the label covers 100 x 50 px at (100, 100). The click
    // at (10, 20) px inside it is reported as 150, 300 twips.
    placeTwips(lbl, 1500, 1500, 1500, 750);   // 100,100 100x50 px
    lbl->show();
    Recorder<VbLabel> rec(lbl);
    QTest::mouseClick(handleOf(lbl), Qt::LeftButton, Qt::NoModifier, inWindow(lbl, QPoint(10, 20)));
    EXPECT_EQ(rec.withoutMoves(), (QStringList{QStringLiteral("Down 1 0 150 300"), QStringLiteral("Up 1 0 150 300"),
                                               QStringLiteral("Click")}));
    // The name given to the constructor becomes the objectName, which findChild looks up.
    EXPECT_EQ(window.findChild<VbLabel *>(QStringLiteral("LblZHU_12")), lbl);
}

TEST_F(VbControls, RightClickWithShiftStates)
{
    auto *lbl = new VbLabel(&window, QStringLiteral("Label1"));
    placeTwips(lbl, 0, 0, 1500, 1500);
    lbl->show();
    Recorder<VbLabel> rec(lbl);
    const QPoint p = inWindow(lbl, QPoint(5, 5));
    // The shift state adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Shift+Ctrl gives 3; the
    // middle button reports button 4 with Alt's 4.
    QTest::mouseClick(handleOf(lbl), Qt::RightButton, Qt::ShiftModifier, p);
    QTest::mouseClick(handleOf(lbl), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, p);
    QTest::mouseClick(handleOf(lbl), Qt::MiddleButton, Qt::AltModifier, p);
    EXPECT_EQ(rec.withoutMoves(),
              (QStringList{QStringLiteral("Down 2 1 75 75"), QStringLiteral("Up 2 1 75 75"), QStringLiteral("Click"),
                           QStringLiteral("Down 2 3 75 75"), QStringLiteral("Up 2 3 75 75"), QStringLiteral("Click"),
                           // The middle button raises no Click.
                           QStringLiteral("Down 4 4 75 75"), QStringLiteral("Up 4 4 75 75")}));
}

TEST_F(VbControls, DoubleClickGivesDownUpClickDblClickUp)
{
    auto *lbl = new VbLabel(&window, QStringLiteral("Label1"));
    placeTwips(lbl, 0, 0, 1500, 1500);
    lbl->show();
    Recorder<VbLabel> rec(lbl);
    // The second press of a double click raises DblClick in place of a second Down, and its
    // release still raises Up. The point (1, 2) px is 15, 30 twips.
    QTest::mouseDClick(handleOf(lbl), Qt::LeftButton, Qt::NoModifier, inWindow(lbl, QPoint(1, 2)));
    EXPECT_EQ(rec.withoutMoves(),
              (QStringList{QStringLiteral("Down 1 0 15 30"), QStringLiteral("Up 1 0 15 30"), QStringLiteral("Click"),
                           QStringLiteral("DblClick"), QStringLiteral("Up 1 0 15 30")}));
}

TEST_F(VbControls, MouseMoveOnEveryMovementWithButtonsHeld)
{
    // 15 x 0.8 = 12 twips a pixel, so (10, 10) px is 120, 120 and (11, 10) px is 132, 120.
    ModData::ScaleX = 0.8;   // 12 twips a pixel
    ModData::ScaleY = 0.8;
    auto *pic = new VbPicture(&window, QStringLiteral("PicMain"), VbPicture::Fit::Clip);
    pic->setGeometry(0, 0, 200, 200);
    pic->show();
    Recorder<VbPicture> rec(pic);
    QTest::mouseMove(handleOf(pic), inWindow(pic, QPoint(10, 10)));
    QTest::mouseMove(handleOf(pic), inWindow(pic, QPoint(11, 10)));
    QTest::mousePress(handleOf(pic), Qt::LeftButton, Qt::NoModifier, inWindow(pic, QPoint(11, 10)));
    QTest::mouseMove(handleOf(pic), inWindow(pic, QPoint(20, 25)));
    QTest::mouseRelease(handleOf(pic), Qt::LeftButton, Qt::NoModifier, inWindow(pic, QPoint(20, 25)));
    // The full log, moves included: moves with no button held report button 0, and the move during
    // the press reports 1.
    EXPECT_EQ(rec.log, (QStringList{QStringLiteral("Move 0 0 120 120"), QStringLiteral("Move 0 0 132 120"),
                                    QStringLiteral("Down 1 0 132 120"), QStringLiteral("Move 1 0 240 300"),
                                    QStringLiteral("Up 1 0 240 300"), QStringLiteral("Click")}));
}

TEST_F(VbControls, ReleaseOutsideGivesMouseUpButNoClick)
{
    auto *lbl = new VbLabel(&window, QStringLiteral("Label1"));
    lbl->setGeometry(10, 10, 50, 50);
    lbl->show();
    Recorder<VbLabel> rec(lbl);
    // The press at window point (20, 20) lands inside the label at 10..60; the release at (200,
    // 200) is outside it. The label still gets its Up, since the press grabbed the mouse, but no
    // Click; only two entries remain once moves are dropped.
    QTest::mousePress(handleOf(lbl), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(handleOf(lbl), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    const QStringList got = rec.withoutMoves();
    ASSERT_EQ(got.size(), 2) << got.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(got[1].startsWith(QStringLiteral("Up 1 0")));
}

TEST_F(VbControls, ControlEventsDoNotReachTheWindowBehind)
{
    // The label is a child of the picture, so a click on the label must be handled by the label
    // alone.
    auto *frm = new VbPicture(&window, QStringLiteral("Form"), VbPicture::Fit::Clip);
    frm->setGeometry(0, 0, 300, 300);
    auto *lbl = new VbLabel(frm, QStringLiteral("Label1"));
    lbl->setGeometry(10, 10, 50, 50);
    frm->show();
    Recorder<VbPicture> behind(frm);
    Recorder<VbLabel> rec(lbl);
    QTest::mouseClick(handleOf(lbl), Qt::LeftButton, Qt::NoModifier, inWindow(lbl, QPoint(5, 5)));
    EXPECT_TRUE(behind.withoutMoves().isEmpty());
    // Down, Up and Click on the label itself.
    EXPECT_EQ(rec.withoutMoves().size(), 3);
}

TEST_F(VbControls, TextBoxRaisesChangeOnEveryChangeAndKeyDownCodes)
{
    auto *txt = new VbTextBox(&window, QStringLiteral("Text1"));
    txt->setGeometry(0, 0, 200, 24);
    txt->show();
    int changes = 0;
    QObject::connect(txt, &VbTextBox::Change, [&]() { ++changes; });
    // A text set by the program raises Change, and so does clear(); the count reaches 2 before any
    // typing.
    txt->setText(QStringLiteral("A1"));   // programmatic
    EXPECT_EQ(changes, 1);
    txt->clear();
    EXPECT_EQ(changes, 2);

    // The recorder is attached only after the programmatic changes, so its log holds only the keys
    // typed below.
    Recorder<VbTextBox> rec(txt);
    txt->setFocus();
    QTest::keyClick(txt, Qt::Key_B);
    QTest::keyClick(txt, Qt::Key_Exclam, Qt::ShiftModifier);
    QTest::keyClick(txt, Qt::Key_Return);
    QTest::keyClick(txt, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(txt, Qt::Key_Semicolon, Qt::ControlModifier);
    // The modifier keys go down first, as on the desktop.
    EXPECT_EQ(rec.log, (QStringList{QStringLiteral("KeyDown 66 0"), QStringLiteral("KeyDown 16 1"),
                                    QStringLiteral("KeyDown 49 1"), QStringLiteral("KeyDown 13 0"),
                                    QStringLiteral("KeyDown 18 4"), QStringLiteral("KeyDown 115 4"),
                                    QStringLiteral("KeyDown 17 2"), QStringLiteral("KeyDown 186 2")}));
    // Only B and Shift+! insert text; with no Shift held, B types a lowercase b.
    EXPECT_EQ(txt->text(), QStringLiteral("b!"));
    EXPECT_EQ(changes, 4);   // two typed characters
}

TEST_F(VbControls, BothTextBoxesTellTheUsersChangesFromTheProgramsAndRaiseTheirKeys)
{
    // Each change logs "Change", preceded by "Edited" when the user made it.
    const auto check = [](QWidget *box, auto *control, const std::function<void(const QString &)> &setText) {
        SCOPED_TRACE(box->objectName().toStdString());
        QStringList log;
        using Control = std::remove_pointer_t<decltype(control)>;
        QObject::connect(control, &Control::Edited, box, [&log] { log << QStringLiteral("Edited"); });
        QObject::connect(control, &Control::Change, box, [&log] { log << QStringLiteral("Change"); });
        QObject::connect(control->events(), &VbEvents::KeyDown, box,
                         [&log](int k, int) { log << QStringLiteral("KeyDown %1").arg(k); });
        // A text set by the program raises Change with no Edited before it.
        setText(QStringLiteral("A1"));
        EXPECT_EQ(log, QStringList{QStringLiteral("Change")});
        log.clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_B);
        // A typed key raises KeyDown first, then Edited followed by Change.
        EXPECT_EQ(log.first(), QStringLiteral("KeyDown 66"));
        EXPECT_EQ(log.mid(1, 2), (QStringList{QStringLiteral("Edited"), QStringLiteral("Change")}));
        log.clear();
        // An input method commit of two characters, sent straight to the box; however many changes
        // it makes, each one must be an Edited followed by a Change, hence the loop in steps of
        // two.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("合计"));
        QCoreApplication::sendEvent(box, &commit);
        ASSERT_FALSE(log.isEmpty());
        for (qsizetype i = 0; i < log.size(); i += 2)
            EXPECT_EQ(log.mid(i, 2), (QStringList{QStringLiteral("Edited"), QStringLiteral("Change")}));
    };
    auto *line = new VbTextBox(&window, QStringLiteral("Text1"));
    auto *multi = new VbMultiTextBox(&window, QStringLiteral("Text3"));
    line->setGeometry(0, 0, 200, 24);
    multi->setGeometry(0, 40, 200, 60);
    line->show();
    multi->show();
    check(line, line, [line](const QString &t) { line->setText(t); });
    check(multi, multi, [multi](const QString &t) { multi->setText(t); });
}

TEST_F(VbControls, LabelCaptionAutoSizeWrapAndBackStyle)
{
    auto *lbl = new VbLabel(&window, QStringLiteral("LblPrompt"));
    lbl->setGeometry(0, 0, 100, 20);
    // With autoSize on, setting a caption resizes the label to fit its text.
    lbl->setAutoSize(true);
    lbl->setCaption(QStringLiteral("正在启动"));
    const QSize one = lbl->size();
    EXPECT_GT(one.width(), 0);
    // The caption keeps its \r\n while the shown text has \n. Both lines are the same text, so the
    // width stays as before and only the height grows.
    lbl->setCaption(QStringLiteral("正在启动\r\n正在启动"));
    EXPECT_EQ(lbl->text(), QStringLiteral("正在启动\n正在启动"));
    EXPECT_EQ(lbl->caption(), QStringLiteral("正在启动\r\n正在启动"));
    EXPECT_EQ(lbl->width(), one.width());
    EXPECT_GT(lbl->height(), one.height());

    // Fixed size with wrapping: the text wraps, the size stays (the rest is cut off).
    auto *fixed = new VbLabel(&window, QStringLiteral("Fixed"));
    fixed->setVbWordWrap(true);
    fixed->setGeometry(0, 0, 60, 30);
    // 200 copies of one character in a 60 x 30 label: the label keeps its size, and
    // heightForWidth(60) being over 30 shows that the wrapped text needs more height than the
    // label has.
    fixed->setCaption(QString(200, QChar(0x5B57)));
    EXPECT_EQ(fixed->size(), QSize(60, 30));
    EXPECT_GT(fixed->heightForWidth(60), 30);

    // Transparent by default: the window shows through.
    EXPECT_FALSE(lbl->autoFillBackground());
    // Back style 1 makes the label fill its own background.
    lbl->setBackStyle(1);
    EXPECT_TRUE(lbl->autoFillBackground());
}

TEST_F(VbControls, PictureLoadsAnyExtensionSizesItselfAndKeepsItOnFailure)
{
    testutil::TempDir dir;
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // PNG content under a .mxy name; the load has to go by the file's content.
    ASSERT_TRUE(img.save(dir.path(QStringLiteral("l20067.mxy")), "PNG"));
    QFile junk(dir.path(QStringLiteral("junk.mxy")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();

    auto *pic = new VbPicture(&window, QStringLiteral("Image1"));
    // The label starts at 5 x 5; a successful load sizes it to the picture's 30 x 20.
    pic->resize(5, 5);
    EXPECT_TRUE(pic->loadPicture(dir.path(QStringLiteral("l20067.mxy"))));
    EXPECT_EQ(pic->size(), QSize(30, 20));
    // A file that is not a picture and a file that does not exist both fail, and neither changes
    // the picture or the recorded file name.
    EXPECT_FALSE(pic->loadPicture(dir.path(QStringLiteral("junk.mxy"))));
    EXPECT_FALSE(pic->loadPicture(dir.path(QStringLiteral("missing.mxy"))));
    EXPECT_EQ(pic->picture().size(), QSize(30, 20));
    EXPECT_EQ(pic->pictureFile(), dir.path(QStringLiteral("l20067.mxy")));

    // Stretch keeps the control's size and draws the picture over it.
    auto *stretched = new VbPicture(&window, QStringLiteral("ImgStretch"), VbPicture::Fit::Stretch);
    stretched->resize(60, 40);
    ASSERT_TRUE(stretched->loadPicture(dir.path(QStringLiteral("l20067.mxy"))));
    EXPECT_EQ(stretched->size(), QSize(60, 40));
    // The picture is stretched over the full 60 x 40, so its bottom-right pixel (59, 39) is blue
    // as well.
    EXPECT_EQ(stretched->grab().toImage().pixelColor(59, 39), QColor(Qt::blue));

    // A rewritten file is read again, not served from the cache.
    img = QImage(7, 9, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.path(QStringLiteral("l20067.mxy")), "BMP"));
    QFile f(dir.path(QStringLiteral("l20067.mxy")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Moves the modification time 5 s ahead, so it differs from the first write's even where the
    // two writes land within the file system's time resolution.
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    EXPECT_TRUE(pic->loadPicture(dir.path(QStringLiteral("l20067.mxy"))));
    EXPECT_EQ(pic->size(), QSize(7, 9));
}

// A picture control that paints every pixel is opaque, so the window under
// it (a background picture) is neither drawn nor decoded there.
TEST_F(VbControls, PictureIsOpaqueOnlyWhereItPaintsEveryPixel)
{
    testutil::TempDir dir;
    // Saves a 30 x 20 PNG of one blue with the given alpha, in the given pixel format.
    const auto save = [&](const char16_t *name, QImage::Format format, int alpha) {
        QImage img(30, 20, format);
        img.fill(QColor(0, 0, 255, alpha));
        const QString path = dir.path(QString::fromUtf16(name));
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    };
    const QString solid = save(u"solid.mxy", QImage::Format_RGB32, 255);
    const QString seeThrough = save(u"alpha.mxy", QImage::Format_ARGB32, 128);
    // An ARGB32 file whose alpha is 255 in every pixel: it has an alpha channel, but every pixel
    // is opaque.
    const QString unusedAlpha = save(u"unused.mxy", QImage::Format_ARGB32, 255);
    using Fit = VbPicture::Fit;
    struct Case { const char *what; QString file; Fit fit; QSize size; QColor back; bool opaque; };
    // A picture makes the control opaque only where it covers every pixel with opaque colour, or
    // where a back colour fills what it leaves. A 30 x 20 picture in a 40 x 20 box leaves a 10 px
    // column uncovered, so it is opaque only with the white back colour; clipped to 10 x 10, it is
    // covered throughout.
    const Case cases[] = {
        {"solid, sized to it", solid, Fit::AutoSize, {}, {}, true},
        {"solid, stretched", solid, Fit::Stretch, {90, 60}, {}, true},
        {"solid, clipped to a smaller box", solid, Fit::Clip, {10, 10}, {}, true},
        {"solid, in a larger box", solid, Fit::Clip, {40, 20}, {}, false},
        {"solid, in a larger box with a back colour", solid, Fit::Clip, {40, 20}, Qt::white, true},
        {"see-through", seeThrough, Fit::AutoSize, {}, {}, false},
        {"an alpha channel that every pixel leaves opaque", unusedAlpha, Fit::AutoSize, {}, {}, true},
        {"no picture", QString(), Fit::Clip, {40, 20}, {}, false},
    };
    for (const Case &c : cases) {
        auto *pic = new VbPicture(&window, QString(), c.fit);
        pic->show();
        if (c.size.isValid()) pic->resize(c.size);
        if (c.back.isValid()) pic->setBackColor(c.back);
        else pic->setTransparent();
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(pic->loadPicture(c.file)) << c.what;
        }
        EXPECT_EQ(pic->testAttribute(Qt::WA_OpaquePaintEvent), c.opaque) << c.what;
        pic->clearPicture();
        // Once the picture is cleared, only a back colour keeps the control opaque.
        EXPECT_EQ(pic->testAttribute(Qt::WA_OpaquePaintEvent), c.back.isValid()) << c.what << ", cleared";
        delete pic;
    }
}

// A step laid out again sets the pictures it shows already: those are not
// drawn again, while another picture or a clear still is.
TEST_F(VbControls, PictureSetAgainIsNotDrawnAgain)
{
    auto *pic = new VbPicture(&window, QStringLiteral("pic"), VbPicture::Fit::Clip);
    pic->setGeometry(0, 0, 40, 30);
    pic->show();
    // Counts paint events on the picture; returning false lets each paint go through.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    pic->installEventFilter(&counter);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Three rounds of posting and processing, so repaints that take more than one event round are
    // done before counting starts or stops.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    struct Step { const char *what; std::function<void()> change; bool drawn; };
    const Step steps[] = {
        {"a picture", [&] { pic->setPicture(image); }, true},
        {"the same picture", [&] { pic->setPicture(image); }, false},
        {"a copy of it", [&] { pic->setPicture(image.copy()); }, true},
        {"cleared", [&] { pic->clearPicture(); }, true},
        {"cleared again", [&] { pic->clearPicture(); }, false},
        {"the picture after a clear", [&] { pic->setPicture(image); }, true},
    };
    for (const Step &step : steps) {
        settle();
        // The count starts at zero after settling, so it holds only the paints this step caused.
        counter.paints = 0;
        step.change();
        settle();
        EXPECT_EQ(counter.paints > 0, step.drawn) << step.what;
    }
    delete pic;
}

TEST_F(VbControls, ColoursAndGeometryInTwips)
{
    // vbColor reads the value as 0x00BBGGRR: 0x0000FF is red 255, and 0x00FF80FF gives red 0xFF,
    // green 0x80, blue 0xFF. vbColorValue turns a colour back into that form.
    EXPECT_EQ(vbColor(0x00FF80FFu), QColor(255, 128, 255));
    EXPECT_EQ(vbColor(0x0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(vbColorValue(QColor(0x66, 0x66, 0x66)), 0x666666u);

    ModData::ScaleX = 0.8;
    ModData::ScaleY = 1.25;
    QWidget w(&window);
    placeTwips(&w, 3960, 2880, 1350, 450);
    // placeTwips divides design twips by 15 whatever the scale: 3960/15 = 264, 2880/15 = 192,
    // 1350/15 = 90, 450/15 = 30. Reading back with leftTwips and heightTwips multiplies by the
    // scale.
    EXPECT_EQ(w.geometry(), QRect(264, 192, 90, 30));   // design twips / 15 at any scale
    EXPECT_DOUBLE_EQ(leftTwips(&w), 3960 * 0.8);
    EXPECT_DOUBLE_EQ(heightTwips(&w), 450 * 1.25);
    // placeWindowTwips takes scaled twips, 15 x 0.8 = 12 a pixel across and 15 x 1.25 = 18.75
    // down: x is (widthTwips(&window) − 336)/12 = 400 − 28, y is 112.5/18.75 = 6, and both sides
    // are 264/12 = 412.5/18.75 = 22 px.
    placeWindowTwips(&w, widthTwips(&window) - 420 * 0.8, 90 * 1.25, 330 * 0.8, 330 * 1.25);
    EXPECT_EQ(w.geometry(), QRect(400 - 28, 6, 22, 22));
    // 10 x 0.8 = 8, with ScaleX at 0.8 and ScaleY at 1.25.
    EXPECT_DOUBLE_EQ(scaledFontSize(10), 8.0);
}

TEST_F(VbControls, ControlArrayConnectsClicksWithTheirIndex)
{
    // A sparse array: index 2 is never set, so arr(2) is null, indexes() lists only 0, 1 and 3,
    // and ubound() is the highest index set.
    VbArray<VbLabel> arr;
    for (int i : {0, 1, 3}) {
        auto *l = new VbLabel(&window, QStringLiteral("LblClick_%1").arg(i));
        l->setGeometry(i * 60, 0, 50, 50);
        l->show();
        arr.set(i, l);
    }
    EXPECT_EQ(arr.indexes(), (QList<int>{0, 1, 3}));
    EXPECT_EQ(arr.ubound(), 3);
    EXPECT_EQ(arr(2), nullptr);
    QList<int> clicked;
    // Every control's Click reaches the slot with that control's index; the right-button click on
    // index 0 counts too, since the right button raises Click.
    arr.connectIndexed(&VbEvents::Click, &window, [&](int i) { clicked << i; });
    QTest::mouseClick(handleOf(arr(3)), Qt::LeftButton, Qt::NoModifier, inWindow(arr(3), QPoint(5, 5)));
    QTest::mouseClick(handleOf(arr(0)), Qt::RightButton, Qt::NoModifier, inWindow(arr(0), QPoint(5, 5)));
    EXPECT_EQ(clicked, (QList<int>{3, 0}));
}

TEST_F(VbControls, SendClickDeliversRealEvents)
{
    auto *lbl = new VbLabel(&window, QStringLiteral("Label1"));
    lbl->setGeometry(0, 0, 40, 40);
    Recorder<VbLabel> rec(lbl);
    // sendClick delivers a real press and release: the right button with Shift at (2, 3) px gives
    // button 2, state 1 at 30, 45 twips.
    sendClick(lbl, Qt::RightButton, QPoint(2, 3), Qt::ShiftModifier);
    EXPECT_EQ(rec.log, (QStringList{QStringLiteral("Down 2 1 30 45"), QStringLiteral("Up 2 1 30 45"),
                                    QStringLiteral("Click")}));
}

TEST(VbPictureFiles, CursorHotspotComesFromTheCurHeader)
{
    testutil::TempDir dir;
    // A 32 x 32 icon saved by Qt, turned into a cursor with hotspot (5, 7).
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::black);
    const QString path = dir.path(QStringLiteral("ico01.CUR"));
    // Without an image plugin that writes ICO, the test file cannot be made, so the test is
    // skipped.
    if (!img.save(path, "ICO")) GTEST_SKIP() << "no ico image plugin";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // In the icon and cursor layout, the field at offset 2 is the file type; in a cursor, the
    // first directory entry's 16-bit little-endian fields at offsets 10 and 12 hold the hotspot,
    // written here as 5 and 7.
    bytes[2] = 2;   // type: cursor
    bytes[10] = 5;
    bytes[11] = 0;
    bytes[12] = 7;
    bytes[13] = 0;
    f.seek(0);
    f.write(bytes);
    f.close();
    QCursor c;
    ASSERT_TRUE(vbpic::cursorFromFile(path, &c));
    EXPECT_EQ(c.hotSpot(), QPoint(5, 7));
    // A missing file fails.
    EXPECT_FALSE(vbpic::cursorFromFile(dir.path(QStringLiteral("none.CUR")), &c));
}

// A 640 x 480 picture of one colour, saved as PNG under the given name.
QString savePlainPicture(testutil::TempDir &dir, const char16_t *name, const QColor &colour)
{
    // A large picture of one colour, so a pixel far from the origin, such as (600, 400), shows
    // which file a buffer holds.
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.path(QString::fromUtf16(name));
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
}

}  // namespace

// Decodes reuse the pixels of a picture handed back, but never those of
// one that is still shown somewhere.
TEST(VbPictureFiles, DecodesReuseAFreeBufferButNeverOneStillShown)
{
    testutil::TempDir dir;
    const auto save = [&](const char16_t *name, const QColor &colour) { return savePlainPicture(dir, name, colour); };
    const QString red = save(u"red.mxy", Qt::red);
    const QString blue = save(u"blue.mxy", Qt::blue);

    QImage shown = vbpic::decodeFile(red);
    ASSERT_EQ(shown.size(), QSize(640, 480));
    // handedBack shares its pixels with shown, so recycling it hands back a buffer that is still
    // shown; the blue decode must use other memory, and shown must stay red.
    QImage handedBack = shown;
    vbpic::recycle(std::move(handedBack));
    const QImage other = vbpic::decodeFile(blue);
    EXPECT_NE(other.constBits(), shown.constBits());
    EXPECT_EQ(shown.pixelColor(600, 400), QColor(Qt::red));
    EXPECT_EQ(other.pixelColor(600, 400), QColor(Qt::blue));

    const uchar *pixels = shown.constBits();
    // This time the last reference is handed back, so the buffer is free for the next decode of
    // the same size.
    vbpic::recycle(std::move(shown));
    // Takes the freed block if the buffer had gone back to malloc instead.
    QImage newcomer(640, 480, QImage::Format_RGB32);
    newcomer.fill(Qt::green);
    const QImage reused = vbpic::decodeFile(blue);
    EXPECT_EQ(reused.constBits(), pixels);
    EXPECT_EQ(reused.pixelColor(600, 400), QColor(Qt::blue));
    // The pixel at (0, 0) is blue as well, so the decode filled the whole reused buffer.
    EXPECT_EQ(reused.pixelColor(0, 0), QColor(Qt::blue));
}

// Pictures decoded ahead in the background join the cache; a load of one
// still on its way gets it; a cache emptied meanwhile stays empty.
TEST(VbPictureFiles, PrefetchedPicturesJoinTheCacheUnlessItWasEmptiedMeanwhile)
{
    // Cleared first, so entries from earlier tests cannot make isCached true.
    vbpic::clearCache();
    testutil::TempDir dir;
    const auto save = [&](const char16_t *name, const QColor &colour) { return savePlainPicture(dir, name, colour); };
    const QString red = save(u"red.mxy", Qt::red);
    const QString blue = save(u"blue.mxy", Qt::blue);
    const QString missing = dir.path(QStringLiteral("none.mxy"));

    // The list holds a missing file and a duplicate: the missing file is never cached, and the
    // duplicate still leaves red decoded and cached.
    vbpic::prefetch({red, missing, red});
    QImage image;
    ASSERT_TRUE(vbpic::loadPicture(red, &image));   // on its way or done: taken, not lost
    EXPECT_EQ(image.pixelColor(600, 400), QColor(Qt::red));
    EXPECT_TRUE(vbpic::isCached(red));

    vbpic::prefetch({blue});
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    EXPECT_TRUE(vbpic::isCached(blue));
    EXPECT_FALSE(vbpic::isCached(missing));

    // A cache cleared while a prefetch is under way must stay empty: the decode that finishes
    // afterwards is not added.
    vbpic::clearCache();
    vbpic::prefetch({red});
    vbpic::clearCache();
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    EXPECT_FALSE(vbpic::isCached(red));
}

// A load of a file that a worker has just taken to decode ahead waits for
// that decode instead of taking an empty result.
TEST(VbPictureFiles, ALoadWaitsForTheDecodeAWorkerHasJustTaken)
{
    vbpic::clearCache();
    testutil::TempDir dir;
    const QString red = savePlainPicture(dir, u"red.mxy", Qt::red);
    QSemaphore taken, loadWaits;
    // The worker decodes only once the load is about to wait for it, so the
    // load comes in between whatever the machine's load.
    vbpic::setPrefetchClaimHook([&] {
        taken.release();
        loadWaits.tryAcquire(1, 10000);
    });
    bool waited = false;
    // Called when the load decides to wait for the worker's decode; it records that and lets the
    // held decode go on.
    vbpic::setLoadWaitHook([&] {
        waited = true;
        loadWaits.release();
    });
    vbpic::prefetch({red});
    // The load starts only after the worker has taken the file, so it meets the file while its
    // decode is still pending.
    const bool workerTookIt = taken.tryAcquire(1, 10000);
    QImage image;
    const bool loaded = vbpic::loadPicture(red, &image);
    // Both hooks are removed before any ASSERT, so a failing check that returns early cannot leave
    // them installed for later tests.
    vbpic::setPrefetchClaimHook(nullptr);
    vbpic::setLoadWaitHook(nullptr);
    ASSERT_TRUE(workerTookIt);
    EXPECT_TRUE(waited) << "the load waited for the worker's decode";
    ASSERT_TRUE(loaded);
    EXPECT_EQ(image.pixelColor(600, 400), QColor(Qt::red));
}

// The cache keeps each picture in the least memory that draws the same
// pixels, whether it was decoded on the spot or ahead: one byte a pixel up
// to 256 colours, three for other opaque pictures, four for the rest.
TEST(VbPictureFiles, CachedPicturesTakeTheLeastMemoryThatDrawsTheSame)
{
    testutil::TempDir dir;
    struct Case {
        const char *what;
        QSize size;
        std::function<QColor(int, int)> colour;
        int depth;
    };
    // The odd width 641 gives rows whose byte length is not a multiple of four at one and three
    // bytes a pixel. In the 257-colour case, i = 256 gives (0, 255, 9), a colour no other i makes,
    // so there are 257 colours. A few colours with some alpha still fit in one byte a pixel; many
    // see-through colours need four.
    const Case cases[] = {
        {"a page of two flat colours", {640, 480}, [](int x, int) { return x < 320 ? QColor(Qt::white) : QColor(0, 120, 60); }, 8},
        {"256 colours, odd width", {641, 401}, [](int x, int y) { const int i = (x + 3 * y) % 256; return QColor(i, 40, 255 - i); }, 8},
        {"257 colours, odd width", {641, 401}, [](int x, int y) { const int i = (x + 3 * y) % 257; return QColor(i % 256, i / 256 * 255, 9); }, 24},
        {"a few colours, partly see-through", {640, 480}, [](int x, int) { return QColor(0, 0, 255, x < 100 ? 128 : 255); }, 8},
        {"many colours, see-through", {300, 300}, [](int x, int y) { return QColor(x % 256, y % 256, 0, 128); }, 32},
        {"a small flat button", {30, 20}, [](int, int) { return QColor(Qt::blue); }, 8},
        {"a small picture of many colours", {50, 40}, [](int x, int y) { return QColor(x * 5, y * 6, 7); }, 24},
    };
    // Drawn at an offset over a grey canvas, as a window draws it.
    const auto drawn = [](const QImage &image) {
        // Drawn at (3, 2) over grey, so wrong alpha or row layout shows in the drawn pixels even
        // when the kept format differs from the decoded one.
        QImage canvas(image.width() + 5, image.height() + 4, QImage::Format_RGB32);
        canvas.fill(QColor(90, 90, 90));
        QPainter p(&canvas);
        p.drawImage(QPoint(3, 2), image);
        p.end();
        return canvas;
    };
    int n = 0;
    for (const Case &c : cases) {
        QImage source(c.size, QImage::Format_ARGB32);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) source.setPixelColor(x, y, c.colour(x, y));
        const QString path = dir.path(QStringLiteral("p%1.mxy").arg(++n));
        ASSERT_TRUE(source.save(path, "PNG")) << c.what;
        // The reference is a plain decode drawn the same way; a kept picture must draw the same
        // pixels at a smaller depth.
        const QImage expected = drawn(vbpic::decodeFile(path));
        // Each picture is checked once decoded on the spot and once taken from a prefetch.
        for (const bool ahead : {false, true}) {
            vbpic::clearCache();
            if (ahead) {
                vbpic::prefetch({path});
                ASSERT_TRUE(vbpic::waitForPrefetch(10000));
                EXPECT_TRUE(vbpic::isCached(path)) << c.what;
            }
            QImage kept;
            ASSERT_TRUE(vbpic::loadPicture(path, &kept)) << c.what;
            EXPECT_EQ(kept.depth(), c.depth) << c.what << (ahead ? ", decoded ahead" : "");
            EXPECT_TRUE(drawn(kept) == expected) << c.what << (ahead ? ", decoded ahead" : "");
        }
    }
    vbpic::clearCache();
}

// A picture loaded into a window still being built is decoded in the
// background, not on the UI thread, and is ready when the window shows,
// before its first paint; in a window already on screen it is decoded at once.
TEST(VbPictureFiles, AWindowBeingBuiltHasItsPicturesDecodedInTheBackground)
{
    vbpic::clearCache();
    testutil::TempDir dir;
    const QString red = savePlainPicture(dir, u"red.mxy", Qt::red);
    const QString blue = savePlainPicture(dir, u"blue.mxy", Qt::blue);

    QWidget building;
    // The parent has never been shown, so the picture counts as part of a window still being
    // built.
    auto *pic = new VbPicture(&building, QStringLiteral("Pic"));
    ASSERT_TRUE(pic->loadPicture(red));
    EXPECT_EQ(pic->pendingFile(), red) << "decoded on the UI thread while the window is built";
    // Once the prefetch is done the picture is cached, while pendingFile still names it, since the
    // control takes it only when the window shows.
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    EXPECT_TRUE(vbpic::isCached(red)) << "not decoded ahead";
    EXPECT_EQ(pic->pendingFile(), red);

    // Showing the window takes the cached picture before any event runs, so the first paint
    // already has it and the control is already opaque.
    building.show();   // no event processed yet: nothing painted
    EXPECT_TRUE(pic->pendingFile().isEmpty()) << "still to decode when the window shows";
    EXPECT_EQ(pic->picture().pixelColor(600, 400), QColor(Qt::red));
    EXPECT_TRUE(pic->testAttribute(Qt::WA_OpaquePaintEvent));

    // In a window already on screen the load is done at once, leaving nothing pending.
    ASSERT_TRUE(pic->loadPicture(blue));
    EXPECT_TRUE(pic->pendingFile().isEmpty()) << "a shown window's picture waits for a thread";
    EXPECT_EQ(pic->picture().pixelColor(600, 400), QColor(Qt::blue));
}

// The bank's PNG and BMP pictures, whatever their file names, are read by the
// built-in handlers: no image format plugin is loaded for them, which would
// cost start-up its loading and memory. Other formats are still found by
// their content.
TEST(VbPictureFiles, PngAndBmpAreReadWithoutLoadingAFormatPlugin)
{
    const auto pluginsMapped = [] {
        // Lists the process's mapped files (a file Linux provides) and looks for any path with
        // /imageformats/ in it.
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    };
    if (pluginsMapped()) {
        // An earlier test in this process loaded one: the test runs again,
        // alone, in a process of its own, where one mapped already fails it.
        const char *const kAlone = "KS_TEST_PLUGIN_FREE";
        // In the child run the variable is set; a plugin mapped there means one was loaded before
        // this test began, which fails it.
        ASSERT_FALSE(qEnvironmentVariableIsSet(kAlone)) << "a format plugin was loaded before the test began";
        QProcess alone;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kAlone), QStringLiteral("1"));
        // A sharded run's shard would leave the child's one test out.
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_STATUS_FILE"));
        alone.setProcessEnvironment(env);
        alone.setProcessChannelMode(QProcess::MergedChannels);
        // The filter names this one test as Suite.Name, so the child runs it alone.
        const QString self = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())
                             + u'.' + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        alone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + self});
        ASSERT_TRUE(alone.waitForFinished(60000));
        const QByteArray out = alone.readAll();
        EXPECT_EQ(alone.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(alone.exitCode(), 0) << out.toStdString();
        // The child's output must show exactly one test passed.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        return;
    }
    vbpic::clearCache();
    testutil::TempDir dir;
    // Written byte by byte: saving through Qt would load the plugins itself.
    // Both are 4 x 3, green 128; the PNG has alpha 100.
    static const char kPng[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x03\x08\x06"
        "\x00\x00\x00\xb4\xf4\xae\xc6\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x60\x68\x60\x48\x41\xc1\x04"
        "\x05\x00\x0c\xc2\x0a\xb1\xa1\xef\x08\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    static const char kBmpHead[] =
        "\x42\x4d\x5a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x04\x00\x00\x00\x03\x00"
        "\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x24\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00";
    // Four 3-byte pixels make a 12-byte row, already a multiple of four, so the rows need no
    // padding; three rows follow the header.
    const QByteArray bmpRow = QByteArray("\x00\x80\x00", 3).repeated(4);
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.path(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    };
    // sizeof minus one leaves out the string literal's closing NUL.
    const QString png = write("l20001.mxy", QByteArray(kPng, sizeof kPng - 1));
    const QString bmp = write("l20002.mxy", QByteArray(kBmpHead, sizeof kBmpHead - 1) + bmpRow.repeated(3));

    for (const QString &file : {png, bmp}) {
        QSize size;
        // readHeader gives the size from the file's header alone; the full decode comes next.
        ASSERT_TRUE(vbpic::readHeader(file, &size, nullptr)) << qPrintable(file);
        EXPECT_EQ(size, QSize(4, 3));
        QImage loaded;
        ASSERT_TRUE(vbpic::loadPicture(file, &loaded)) << qPrintable(file);
        EXPECT_EQ(loaded.pixelColor(2, 1).green(), 128);
    }
    // The PNG's alpha of 100 is kept in the decoded pixel.
    EXPECT_EQ(vbpic::decodeFile(png).pixelColor(1, 1), QColor(0, 128, 0, 100));
    // Header reads, loads and decodes of both files mapped no format plugin.
    EXPECT_FALSE(pluginsMapped());

    // A cursor (2 x 2, hotspot 1, 1) loads the icon plugin alone.
    static const char kCur[] =
        "\x00\x00\x02\x00\x01\x00\x02\x02\x00\x00\x01\x00\x01\x00\x40\x00\x00\x00\x16\x00\x00\x00\x28\x00"
        "\x00\x00\x02\x00\x00\x00\x04\x00\x00\x00\x01\x00\x20\x00";
    const QString cur = write("ico01.CUR", QByteArray(kCur, sizeof kCur - 1) + QByteArray(24, '\0') +
                                               QByteArray("\x00\x00\xff\xff", 4).repeated(4) + QByteArray(8, '\0'));
    QCursor cursor;
    ASSERT_TRUE(vbpic::cursorFromFile(cur, &cursor));
    EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Loading the cursor may map the icon plugin, but none of these others.
    for (const char *other : {"libqsvg", "libqjpeg", "libqgif"}) EXPECT_FALSE(mapped.contains(other)) << other;

    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString jpeg = dir.path(QStringLiteral("l20003.mxy"));
    // Saving a JPEG loads the JPEG plugin, so this comes after every check that no such plugin is
    // mapped.
    ASSERT_TRUE(img.save(jpeg, "JPEG"));
    // With no extension to go by, the JPEG is found by its content and decoded at its 40 x 30
    // size.
    EXPECT_EQ(vbpic::decodeFile(jpeg).size(), QSize(40, 30)) << "found by its content";
}
