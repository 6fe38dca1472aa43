// The tick helper on a fake clock: the busy state, the interval between
// TickOk events, and a paused wait that event handlers lift or stop while
// it pumps.
#include "fakeclock.h"

#include "shell/tickclass.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every event the helper raises, in order: "TickOk", "Busy(1)", "HavePause(0)"...
struct EventLog {
    QStringList events;
    explicit EventLog(P_Cls_Tick &tick)
    {
        const auto add = [this](const char *name, bool value) {
            events << QString::fromLatin1(name) + (value ? QStringLiteral("(1)") : QStringLiteral("(0)"));
        };
        QObject::connect(&tick, &P_Cls_Tick::TickOk, [this] { events << QStringLiteral("TickOk"); });
        QObject::connect(&tick, &P_Cls_Tick::Busy, [add](bool b) { add("Busy", b); });
        QObject::connect(&tick, &P_Cls_Tick::HavePause, [add](bool b) { add("HavePause", b); });
        QObject::connect(&tick, &P_Cls_Tick::HaveStop, [add](bool b) { add("HaveStop", b); });
    }
    QStringList take() { return std::exchange(events, {}); }
};

QStringList list(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names) out << QString::fromLatin1(n);
    return out;
}

// An event handler that runs again and again while the helper pumps: the
// step-th run (from 1) calls act(step).
struct Driver {
    QTimer timer;
    int steps = 0;
    explicit Driver(std::function<void(int)> act)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, act] { act(++steps); });
        timer.start();
    }
};

}  // namespace

TEST(TickClass, InitTickRefusesWhileBusyAndChangesNothing)
{
    FakeClockScope fake;
    P_Cls_Tick tick;
    EventLog log(tick);
    tick.setOPause(true);
    tick.setOStop(true);
    EXPECT_EQ(log.take(), list({"HavePause(1)", "HaveStop(1)"}));

    fake.clock.advance(300);
    ASSERT_TRUE(tick.InitTick(true));
    EXPECT_EQ(log.take(), list({"HavePause(0)", "Busy(1)"})) << "the stop is cleared without an event";
    EXPECT_TRUE(tick.isBusy());
    EXPECT_FALSE(tick.oPause());
    EXPECT_FALSE(tick.oStop());
    EXPECT_EQ(tick.CrossedTick(), 0);

    fake.clock.advance(500);
    tick.setOPause(true);
    tick.setOStop(true);
    log.take();
    EXPECT_FALSE(tick.InitTick(true));
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_TRUE(tick.isBusy());
    EXPECT_TRUE(tick.oPause());
    EXPECT_TRUE(tick.oStop());
    EXPECT_EQ(tick.CrossedTick(), 500) << "the start tick is kept";
    EXPECT_EQ(tick.CrossedTicks(), 500);
    EXPECT_TRUE(tick.DoTickEvents(500, false, 0)) << "the last event tick is kept";
    EXPECT_EQ(tick.CrossedTick(), 500) << "counted from the start, not from the last TickOk";
    log.take();

    tick.OverTick();
    EXPECT_EQ(log.take(), list({"Busy(0)"}));
    EXPECT_FALSE(tick.isBusy());
    EXPECT_TRUE(tick.InitTick(false));
    EXPECT_EQ(log.take(), list({"Busy(1)"}));
    EXPECT_TRUE(tick.oPause()) << "no reset asked";
    EXPECT_TRUE(tick.oStop());
}

TEST(TickClass, DoTickEventsRaisesTickOkAtMostOncePerInterval)
{
    FakeClockScope fake;
    P_Cls_Tick tick;
    EventLog log(tick);
    // At each time, whether the call raises TickOk; the interval counts from
    // the last TickOk (the creation at first), not from the last call.
    const struct {
        int64_t at;
        bool raised;
    } calls[] = {{0, false}, {99, false}, {100, true}, {150, false}, {199, false}, {200, true}, {200, false}};
    for (const auto &c : calls) {
        fake.clock.advance(c.at - fake.clock.now());
        bool eventRan = false;
        QTimer::singleShot(0, [&eventRan] { eventRan = true; });
        EXPECT_EQ(tick.DoTickEvents(100, false, 0), c.raised) << "at " << c.at;
        EXPECT_EQ(log.take(), c.raised ? list({"TickOk"}) : QStringList()) << "at " << c.at;
        EXPECT_EQ(eventRan, c.raised) << "pending events run after a TickOk only, at " << c.at;
        QCoreApplication::processEvents();
    }

    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tick.DoTickEvents(0, false, 0));
    EXPECT_EQ(log.take().size(), 3) << "no interval: every call";

    fake.clock.advance(250);
    ASSERT_TRUE(tick.InitTick(false));
    fake.clock.advance(99);
    EXPECT_FALSE(tick.DoTickEvents(100, false, 0)) << "counted from InitTick";
    fake.clock.advance(1);
    EXPECT_TRUE(tick.DoTickEvents(100, false, 0));
}

TEST(TickClass, APauseHoldsTheWaitUntilItIsLiftedOrAStopComes)
{
    // The handler moves the clock 5 ms a run and ends the pause (or stops)
    // at 30 ms. The wait tests the switches after each 20 ms of waiting: the
    // one that began at 20 ms ends at 40 ms. At 200 ms a handler frees a
    // wait that went wrong, so a fault fails instead of hanging.
    for (const bool lift : {true, false}) {
        SCOPED_TRACE(lift ? "pause lifted" : "stopped");
        FakeClockScope fake;
        P_Cls_Tick tick;
        tick.setOPause(true);
        Driver driver([&](int) {
            fake.clock.advance(5);
            if (fake.clock.now() == 30) {
                if (lift) tick.setOPause(false);
                else tick.setOStop(true);
            }
            if (fake.clock.now() == 200) {
                tick.setOPause(false);
                tick.setOStop(true);
            }
        });

        tick.WaitPauseOrStop(20);

        EXPECT_GE(fake.clock.now(), 40) << "held while paused, to the end of the wait the change came in";
        EXPECT_LE(fake.clock.now(), 50) << "and no longer";
        EXPECT_EQ(tick.oPause(), !lift);
    }
}

TEST(TickClass, WaitReturnsAtOnceWhenNotPausedOrStopped)
{
    // Returning at once means not a single event runs; the event would also
    // end a wrong wait, so a fault fails instead of hanging.
    const struct {
        bool pause, stop;
    } cases[] = {{false, false}, {false, true}, {true, true}};
    for (const auto &c : cases) {
        FakeClockScope fake;
        P_Cls_Tick tick;
        tick.setOPause(c.pause);
        tick.setOStop(c.stop);
        bool eventRan = false;
        QTimer::singleShot(0, &tick, [&] {
            eventRan = true;
            fake.clock.advance(100);
            tick.setOStop(true);
        });
        tick.WaitPauseOrStop(10);
        EXPECT_FALSE(eventRan) << "pause " << c.pause << ", stop " << c.stop;
        QCoreApplication::processEvents();
    }
}

TEST(TickClass, DoTickEventsRaisesTickOkBeforeItWaitsOutAPause)
{
    FakeClockScope fake;
    P_Cls_Tick tick;
    EventLog log(tick);
    tick.setOPause(true);
    log.take();

    EXPECT_TRUE(tick.DoTickEvents(0, false, 10)) << "not asked to wait";
    EXPECT_EQ(log.take(), list({"TickOk"}));

    // The second run of the handler lifts the pause, after one wait of 10 ms.
    Driver driver([&](int step) {
        fake.clock.advance(10);
        if (step == 2) tick.setOPause(false);
    });
    EXPECT_TRUE(tick.DoTickEvents(0, true, 10));
    EXPECT_EQ(log.take(), list({"TickOk", "HavePause(0)"}));
    EXPECT_GE(driver.steps, 2) << "the pause was waited out";
}

TEST(TickClass, AWaitOfNoTimeStillRunsTheHandlerThatLiftsThePause)
{
    // A wait of 0 ms while paused: the handler that lifts the pause must get
    // its turn, or the loop never ends (the test's time-out then fails it).
    FakeClockScope fake;
    P_Cls_Tick tick;
    tick.setOPause(true);
    int runs = 0;
    QTimer::singleShot(0, &tick, [&] {
        ++runs;
        tick.setOPause(false);
    });
    tick.WaitPauseOrStop(0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(tick.oPause());
}
