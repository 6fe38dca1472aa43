#include "shell/tickclass.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct FakeTicks {
    int64_t now = 1000;
    P_Cls_Tick::Clock clock() { return [this] { return now; }; }
};
}  // namespace

TEST(TickClass, SecondInitTickWhileBusyChangesNothing)
{
    FakeTicks t;
    P_Cls_Tick tick(nullptr, t.clock());
    QSignalSpy busy(&tick, &P_Cls_Tick::Busy), pause(&tick, &P_Cls_Tick::HavePause),
        stop(&tick, &P_Cls_Tick::HaveStop);
    tick.setOPause(true);
    tick.setOStop(true);
    pause.clear();
    stop.clear();

    ASSERT_TRUE(tick.InitTick(true));
    EXPECT_TRUE(tick.isBusy());
    EXPECT_FALSE(tick.oPause());
    EXPECT_FALSE(tick.oStop());
    EXPECT_EQ(pause.size(), 1);        // HavePause(False) is raised ...
    EXPECT_EQ(stop.size(), 0);         // ... HaveStop is not
    ASSERT_EQ(busy.size(), 1);
    EXPECT_TRUE(busy.first().first().toBool());

    t.now += 500;
    EXPECT_EQ(tick.CrossedTick(), 500);
    tick.setOPause(true);
    pause.clear();
    EXPECT_FALSE(tick.InitTick(true));
    EXPECT_EQ(busy.size(), 1);
    EXPECT_EQ(pause.size(), 0);
    EXPECT_TRUE(tick.oPause());
    EXPECT_EQ(tick.CrossedTicks(), 500) << "the start tick is kept";

    tick.OverTick();
    EXPECT_FALSE(tick.isBusy());
    ASSERT_EQ(busy.size(), 2);
    EXPECT_FALSE(busy.last().first().toBool());
    EXPECT_TRUE(tick.InitTick(false));
    EXPECT_TRUE(tick.oPause()) << "no reset asked";
    EXPECT_EQ(tick.CrossedTick(), 0);
}

TEST(TickClass, DoTickEventsHonoursTheInterval)
{
    FakeTicks t;
    P_Cls_Tick tick(nullptr, t.clock());
    QSignalSpy ok(&tick, &P_Cls_Tick::TickOk);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tick.DoTickEvents(0, false, 0));
    EXPECT_EQ(ok.size(), 3);

    EXPECT_FALSE(tick.DoTickEvents(100, false, 0));
    t.now += 99;
    EXPECT_FALSE(tick.DoTickEvents(100, false, 0));
    t.now += 1;
    EXPECT_TRUE(tick.DoTickEvents(100, false, 0));
    EXPECT_FALSE(tick.DoTickEvents(100, false, 0));
    EXPECT_EQ(ok.size(), 4);
}

TEST(TickClass, WaitPauseOrStopReturnsAtOnceUnlessPaused)
{
    // Returning at once means not a single event runs. A queued event that
    // also lifts the pause and sets stop ends a wrong wait, so a fault shows
    // as a failure, not a hang.
    struct Case {
        bool pause, stop;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        P_Cls_Tick tick;
        tick.setOPause(c.pause);
        tick.setOStop(c.stop);
        bool eventRan = false;
        QTimer::singleShot(0, &tick, [&] {
            eventRan = true;
            tick.setOPause(false);
            tick.setOStop(true);
        });
        tick.WaitPauseOrStop(1000);
        EXPECT_FALSE(eventRan) << "pause " << c.pause << ", stop " << c.stop;
    }
}

TEST(TickClass, WaitEndsWhenAnEventHandlerStopsIt)
{
    P_Cls_Tick tick;
    tick.setOPause(true);
    bool ran = false;
    QTimer::singleShot(0, &tick, [&] {
        ran = true;
        tick.setOStop(true);
    });
    tick.WaitPauseOrStop(5);
    EXPECT_TRUE(ran);
}
