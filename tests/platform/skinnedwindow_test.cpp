/*
 * Exercises SkinnedWindow, a frameless top-level window sized in twips: its background picture,
 * dragging through a label made a drag handle, placement on the screen, owner tracking across
 * hides and shows, close requests, and modal showing through modalseam. The fixture sets ModData's
 * scale to 1, so 15 twips make one pixel, and clears modalseam's queued handlers before and after
 * each test, so one test's pushed handler never answers another's modal show. Mouse input goes to
 * the top-level QWindow at points mapped into that window, which is how the platform delivers it
 * and how grabs and drags are set up.
 */
#include "waituntil.h"
#include "platform/skinnedwindow.h"

#include "platform/modalseam.h"
#include "base/moddata.h"
#include "testutil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// QTest's window overloads need the top-level QWindow; a child control has none of its own, so the
// handle is taken from its window().
QWindow *handleOf(QWidget *w) { return w->window()->windowHandle(); }
// Turns a point given in the control's own pixels into the top-level window's pixels, where the
// events are delivered.
QPoint inWindow(QWidget *w, QPoint p) { return w->mapTo(w->window(), p); }

// A 400 x 200 window at (100, 100) with a drag strip along its top.
VbLabel *showWithDragStrip(SkinnedWindow &w)
{
    // At scale 1 this is 6000/15 by 3000/15 = 400 x 200 px, and the strip below is 4500/15 by
    // 540/15 = 300 x 36 px at the window's top-left.
    w.setSizeTwips(6000, 3000);
    auto *lblMove = new VbLabel(&w, QStringLiteral("lblMove"));
    placeTwips(lblMove, 0, 0, 4500, 540);
    w.makeDragHandle(lblMove);
    w.move(100, 100);
    w.show();
    return lblMove;
}

class SkinnedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::ScaleX = 1;
        ModData::ScaleY = 1;
        modalseam::clear();
    }
    void TearDown() override
    {
        // Removes any platform-move hook a test installed, so later tests drag with the window's
        // own move.
        WindowDragger::setSystemMove(nullptr);
        modalseam::clear();
        // Scale goes back to zero, the same value the VbControls fixture leaves behind.
        ModData::ScaleX = 0;
        ModData::ScaleY = 0;
    }
};

TEST_F(SkinnedWindowTest, BackgroundPictureWhateverItsExtensionAndFailureKeepsIt)
{
    testutil::TempDir dir;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    // JPG content under a .mxy name, so the load has to find the format from the bytes and not
    // from the extension.
    ASSERT_TRUE(img.save(dir.path(QStringLiteral("l20059.mxy")), "JPG", 100));

    SkinnedWindow w;
    // The 60 x 40 window is larger than the 40 x 30 picture; the green back colour shows in the
    // uncovered strip checked at (50, 35).
    w.setBackColor(QColor(0, 255, 0));
    w.setSizeTwips(900, 600);   // 60 x 40 px
    EXPECT_EQ(w.size(), QSize(60, 40));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_TRUE(w.setBackgroundPicture(dir.path(QStringLiteral("l20059.mxy"))));
    // A failed load must leave the earlier picture in place; the 40 x 30 size checked next is that
    // picture's.
    EXPECT_FALSE(w.setBackgroundPicture(dir.path(QStringLiteral("missing.mxy"))));
    EXPECT_EQ(w.backgroundImage().size(), QSize(40, 30));

    const QImage shot = w.grab().toImage();
    const QColor inside = shot.pixelColor(5, 5);
    // JPG is lossy even at quality 100, so each channel is allowed 4 away from the saved 10, 20,
    // 30.
    EXPECT_NEAR(inside.red(), 10, 4);
    EXPECT_NEAR(inside.blue(), 30, 4);
    EXPECT_EQ(shot.pixelColor(50, 35), QColor(0, 255, 0)) << "back colour where the picture ends";
}

TEST_F(SkinnedWindowTest, DragStripMovesTheWindowByTheMouseDeltas)
{
    SkinnedWindow w;
    VbLabel *lblMove = showWithDragStrip(w);
    ASSERT_TRUE(testutil::waitExposed(&w));
    // Adds each MouseDown's button code; one left press gives 1, and the check comes before the
    // right-button press below.
    int downs = 0;
    QObject::connect(lblMove->events(), &VbEvents::MouseDown, [&](int b, int, double, double) { downs += b; });

    const QPoint start = w.pos();
    // Press at (10, 10) and move to (40, 25): the window should follow by (30, 15). waitUntil
    // allows for the move landing after a later event round.
    QTest::mousePress(handleOf(lblMove), Qt::LeftButton, Qt::NoModifier, inWindow(lblMove, QPoint(10, 10)));
    QTest::mouseMove(handleOf(lblMove), inWindow(lblMove, QPoint(40, 25)));
    ASSERT_TRUE(testutil::waitUntil([&] { return w.pos() == start + QPoint(30, 15); }))
        << "window at " << w.x() << "," << w.y();
    // The window moved along: the pointer is back over the point it pressed.
    QTest::mouseRelease(handleOf(lblMove), Qt::LeftButton, Qt::NoModifier, inWindow(lblMove, QPoint(10, 10)));
    EXPECT_EQ(w.pos(), start + QPoint(30, 15));
    EXPECT_EQ(downs, 1) << "the strip still raises its own MouseDown";

    // The right button does not drag.
    const QPoint after = w.pos();
    // Right button: pressing, moving 50 px and releasing must leave the position unchanged.
    QTest::mousePress(handleOf(lblMove), Qt::RightButton, Qt::NoModifier, inWindow(lblMove, QPoint(10, 10)));
    QTest::mouseMove(handleOf(lblMove), inWindow(lblMove, QPoint(60, 30)));
    QTest::mouseRelease(handleOf(lblMove), Qt::RightButton, Qt::NoModifier, inWindow(lblMove, QPoint(60, 30)));
    EXPECT_EQ(w.pos(), after);
}

TEST_F(SkinnedWindowTest, ATapOnTheDragStripStartsNoMove)
{
    // The platform's move, once started, follows the pointer until the next
    // click: it may start only when the pressed pointer moves.
    int platformMoves = 0;
    // The hook counts calls and returns true, so the drag counts as taken by the platform; the
    // window's position staying at (100, 100) below shows nothing else moved it.
    WindowDragger::setSystemMove([&](QWindow *) { ++platformMoves; return true; });
    SkinnedWindow w;
    VbLabel *lblMove = showWithDragStrip(w);
    ASSERT_TRUE(testutil::waitExposed(&w));
    QWindow *wh = handleOf(lblMove);
    const QPoint at = inWindow(lblMove, QPoint(10, 10));

    // A press and release with no movement at all.
    QTest::mouseClick(wh, Qt::LeftButton, Qt::NoModifier, at);
    // A touchpad's tap may wobble a pixel.
    QTest::mousePress(wh, Qt::LeftButton, Qt::NoModifier, at);
    // A one-pixel move while pressed must still count as a tap, not as the start of a drag.
    QTest::mouseMove(wh, at + QPoint(1, 1));
    QTest::mouseRelease(wh, Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 1));
    EXPECT_EQ(platformMoves, 0);
    EXPECT_EQ(w.pos(), QPoint(100, 100));

    // A real drag hands the move to the platform once, and moves nothing itself.
    QTest::mousePress(wh, Qt::LeftButton, Qt::NoModifier, at);
    // Two moves within one press: the hook must be called for the first only.
    QTest::mouseMove(wh, at + QPoint(20, 5));
    QTest::mouseMove(wh, at + QPoint(40, 10));
    QTest::mouseRelease(wh, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 10));
    EXPECT_EQ(platformMoves, 1);
    EXPECT_EQ(w.pos(), QPoint(100, 100));
}

TEST_F(SkinnedWindowTest, DesignScreenSizeCentredOrTheWholeSmallScreen)
{
    // Each case gives a screen size and the expected result. The centred geometry is 1024 x 600 in
    // every case: on 1280 x 800 it sits at ((1280 − 1024)/2, (800 − 600)/2) = (128, 100); on 1024
    // x 651 at (0, 26). A 1366 x 650 screen, wider but one pixel shorter than 651, gets a
    // maximised window instead.
    struct Case {
        QSize screen;
        bool maximised;
        QRect geometry;   // when not maximised
    } const cases[] = {
        {{1280, 800}, false, {128, 100, 1024, 600}},
        {{1024, 651}, false, {0, 26, 1024, 600}},
        {{1366, 650}, true, {}},
        {{1024, 600}, true, {}},
    };
    for (const Case &c : cases) {
        SkinnedWindow::setScreenSizeOverride(c.screen);
        SkinnedWindow w;
        // Starts maximised, so the centred cases also prove that openOnDesignScreen takes the
        // maximised state away.
        w.setWindowState(Qt::WindowMaximized);
        w.openOnDesignScreen();
        EXPECT_EQ(bool(w.windowState() & Qt::WindowMaximized), c.maximised) << c.screen.height();
        if (!c.maximised) {
            EXPECT_EQ(w.geometry(), c.geometry) << c.screen.height();
        }
    }
    // An empty size drops the override, so later tests see the real screen.
    SkinnedWindow::setScreenSizeOverride({});
}

TEST_F(SkinnedWindowTest, CentresOnTheScreenAndStaysOnTop)
{
    SkinnedWindow w;
    w.setSizeTwips(6000, 3000);   // 400 x 200
    w.centreOnScreen();
    const QRect screen = w.screen()->geometry();
    // Centring puts the 400 x 200 window at half of the screen's spare width and height, measured
    // from the screen's top-left.
    EXPECT_EQ(w.pos(), screen.topLeft() + QPoint((screen.width() - 400) / 2, (screen.height() - 200) / 2));

    w.show();
    w.setStayOnTop(true);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Leaving the taskbar turns the window into a Qt::Tool window; it must still stay on top and
    // stay frameless.
    w.setTaskbarEntry(false);
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_TRUE(w.stayOnTop());
}

// The window manager keeps a window above its owner whatever the order of
// raises, and reads the owner when the window is shown: the owner outlasts
// every hide and show, a child of the owner names the owner's window, and an
// owner that is deleted leaves nothing behind.
TEST_F(SkinnedWindowTest, TheOwnerOutlastsHidesAndShowsAndGoesWithTheOwner)
{
    SkinnedWindow panel(nullptr, Qt::WindowStaysOnTopHint);
    panel.setTaskbarEntry(false);
    auto *owner = new SkinnedWindow;
    auto *inside = new QWidget(owner);
    panel.show();
    owner->show();
    EXPECT_EQ(panel.ownerWindow(), nullptr);

    // A widget inside the owner is given; the owner recorded is its top-level window, and the
    // panel's transient parent is that window's handle.
    panel.setOwnerWindow(inside);
    EXPECT_EQ(panel.ownerWindow(), owner);
    ASSERT_NE(panel.windowHandle(), nullptr);
    EXPECT_EQ(panel.windowHandle()->transientParent(), owner->windowHandle());
    // Three rounds of hiding and showing both windows: after each show the panel's transient
    // parent must still be the owner's handle.
    for (int i = 0; i < 3; ++i) {
        panel.hide();
        owner->hide();
        owner->show();
        panel.show();
        EXPECT_EQ(panel.windowHandle()->transientParent(), owner->windowHandle()) << "show " << i;
    }
    EXPECT_TRUE(panel.stayOnTop());

    // Asking for the panel as its own owner leaves the earlier owner in place.
    panel.setOwnerWindow(&panel);   // never its own owner
    EXPECT_EQ(panel.ownerWindow(), owner);

    // Deleting the owner clears both the recorded owner and the transient parent, and the panel
    // can still hide and show afterwards.
    delete owner;
    EXPECT_EQ(panel.ownerWindow(), nullptr);
    EXPECT_EQ(panel.windowHandle()->transientParent(), nullptr);
    panel.hide();
    panel.show();
    EXPECT_TRUE(panel.isVisible());
    panel.setOwnerWindow(nullptr);
    EXPECT_EQ(panel.ownerWindow(), nullptr);
}

TEST_F(SkinnedWindowTest, ModalShowGoesThroughTheSeam)
{
    SkinnedWindow w;
    w.setSizeTwips(1500, 1500);
    auto *btn = new VbLabel(&w, QStringLiteral("LblClick_1"));
    btn->setGeometry(10, 10, 30, 30);
    QObject::connect(btn->events(), &VbEvents::Click, &w, &QWidget::close);
    bool sawModal = false;
    // The handler runs for showModal with the window already shown and modal, then closes it by
    // clicking the label wired to close. pending() at 0 means the pushed handler was used, and
    // shownCount() counts that one modal show.
    modalseam::push([&](QWidget *window) {
        sawModal = window == &w && window->isVisible() && window->isModal();
        auto *b = window->findChild<VbLabel *>(QStringLiteral("LblClick_1"));
        QTest::mouseClick(handleOf(b), Qt::LeftButton, Qt::NoModifier, inWindow(b, QPoint(5, 5)));
    });
    w.showModal();
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_EQ(modalseam::shownCount(), 1);

    // A handler that leaves the window open: the seam closes it.
    modalseam::setFallback([](QWidget *) {});
    w.showModal();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SkinnedWindowTest, ModalLoopRunsUntilTheWindowCloses)
{
    SkinnedWindow w;
    w.setSizeTwips(1500, 1500);
    bool ranInsideLoop = false;
    // A zero-time timer fires only once showModal's loop is running events, so the lambda observes
    // the window inside its modal loop.
    QTimer::singleShot(0, &w, [&]() {
        ranInsideLoop = w.isInModalLoop();
        // Escape does not close the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        w.close();
    });
    // If close fails, the guard hides the window after 10 s; a guard still active afterwards
    // proves the handler's close ended the loop.
    QTimer guard;   // never hang: a failing close still ends the loop
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &w, &QWidget::hide);
    guard.start(10000);
    w.showModal();
    EXPECT_TRUE(guard.isActive()) << "closed by the guard, not by the handler";
    EXPECT_TRUE(ranInsideLoop);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isInModalLoop());
}

TEST_F(SkinnedWindowTest, UnloadInsideTheModalLoopEndsItAndDeletesTheWindow)
{
    QPointer<SkinnedWindow> w = new SkinnedWindow();
    w->setSizeTwips(1500, 1500);
    // unload is called from inside the modal loop; the QPointer goes null once the window is
    // deleted, and waitUntil allows for that happening after showModal returns.
    QTimer::singleShot(0, w.data(), [&]() { w->unload(); });
    w->showModal();
    ASSERT_TRUE(testutil::waitUntil([&] { return w.isNull(); }));
}

}  // namespace

namespace {

// A window whose close route asks a question (a modal box of its own).
class RoutedWindow : public SkinnedWindow {
public:
    // Counts the calls to the close route.
    int routes = 0;
    // Whether the window was still visible while its route ran.
    bool visibleInRoute = false;
    // When set, the route shows this window modally, which holds the route open while the test
    // sends more requests.
    SkinnedWindow *question = nullptr;

protected:
    // Runs for a close request from the user; the base window would refuse the request, as the
    // plain window below shows.
    void Form_CloseRequest() override
    {
        ++routes;
        visibleInRoute = isVisible();
        if (question) question->showModal();
    }
};

}  // namespace

TEST_F(SkinnedWindowTest, TheUsersCloseRequestTakesTheWindowsRouteOnly)
{
    using Request = void (*)(QWidget *);
    // The same checks run for the platform's close request and for Alt+F4.
    const struct { const char *how; Request request; } ways[] = {
        {"the platform's close", testutil::closeRequest},
        {"Alt+F4", testutil::altF4},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        // Without a route of its own, a window refuses.
        SkinnedWindow plain;
        plain.show();
        ASSERT_TRUE(testutil::waitExposed(&plain));
        way.request(&plain);
        EXPECT_TRUE(plain.isVisible());

        RoutedWindow w;
        w.show();
        ASSERT_TRUE(testutil::waitExposed(&w));
        way.request(&w);
        EXPECT_EQ(w.routes, 1);
        EXPECT_TRUE(w.visibleInRoute);
        EXPECT_TRUE(w.isVisible()) << "the route decides, the request closes nothing";

        // A request while the route's question is open is dropped.
        SkinnedWindow question;
        w.question = &question;
        int asked = 0;
        // While the question is showing modally, this handler sends one more request; it must be
        // dropped, so routes ends at 2 and not 3.
        modalseam::push([&](QWidget *) {
            ++asked;
            way.request(&w);
        });
        way.request(&w);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(w.routes, 2);
        w.question = nullptr;
        way.request(&w);
        EXPECT_EQ(w.routes, 3) << "answered, the next request is heard";

        // The program's own close still closes.
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.routes, 3);
    }
}
