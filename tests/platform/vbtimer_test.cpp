/*
 * Tests VbTimer against a FakeClock that is moved forward by hand, checking that ticks come one
 * interval apart only while the timer is enabled, that enabling or changing the interval restarts
 * the countdown, and that handlers may disable, re-arm or delete timers during an advance. Each
 * test passes a clock to the timer's constructor, connects a handler to the Timer signal, then
 * advances the clock and compares the recorded tick times. The last tests use the real clock
 * through the Qt event loop.
 */
#include "platform/vbtimer.h"

#include "fakeclock.h"

#include <QSignalSpy>
#include <memory>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the fake-clock time of every tick of a timer.
struct TickLog {
    std::vector<int64_t> ticks;
    void attach(VbTimer &t, FakeClock &clock)
    {
        // Stamps each tick with the fake clock's time at the moment the signal is emitted.
        QObject::connect(&t, &VbTimer::Timer, [this, &clock]() { ticks.push_back(clock.now()); });
    }
};

TEST(VbTimer, TicksEveryIntervalWhileEnabled)
{
    FakeClock clock;
    VbTimer t(nullptr, &clock);
    TickLog log;
    log.attach(t, clock);
    t.setInterval(100);
    clock.advance(500);
    EXPECT_TRUE(log.ticks.empty()) << "disabled by default";
    t.setEnabled(true);
    // Enabled at 500 with interval 100, so ticks fall at 600, 700 and 800; the clock stops at 850,
    // before the next one.
    clock.advance(350);
    EXPECT_EQ(log.ticks, (std::vector<int64_t>{600, 700, 800}));
}

TEST(VbTimer, IntervalZeroNeverTicks)
{
    FakeClock clock;
    VbTimer t(nullptr, &clock);
    TickLog log;
    log.attach(t, clock);
    t.setEnabled(true);
    // No interval was set, so it stays zero and a full 1000 of advance yields nothing.
    clock.advance(1000);
    EXPECT_TRUE(log.ticks.empty());
}

TEST(VbTimer, EnablingRestartsTheInterval)
{
    FakeClock clock;
    VbTimer t(nullptr, &clock);
    TickLog log;
    log.attach(t, clock);
    t.configure(100, true);
    clock.advance(70);
    t.setEnabled(true);   // already enabled: restarts all the same
    // At 140 nothing fires because the restart at 70 moved the due time from 100 to 170.
    clock.advance(70);
    EXPECT_TRUE(log.ticks.empty());
    clock.advance(30);
    EXPECT_EQ(log.ticks, (std::vector<int64_t>{170}));

    t.setEnabled(false);
    clock.advance(50);
    // Disabled at 170, re-enabled at 220, so the next tick is a full interval later at 320.
    t.setEnabled(true);
    clock.advance(100);
    EXPECT_EQ(log.ticks, (std::vector<int64_t>{170, 320}));
}

TEST(VbTimer, IntervalChangeWhileEnabledRestartsWithTheNewInterval)
{
    FakeClock clock;
    VbTimer t(nullptr, &clock);
    TickLog log;
    log.attach(t, clock);
    t.configure(100, true);
    clock.advance(90);
    // At 90 the new interval counts from now: ticks at 140 and 190, and the advance ends at 210.
    t.setInterval(50);
    clock.advance(120);
    EXPECT_EQ(log.ticks, (std::vector<int64_t>{140, 190}));

    // While disabled an interval change does not start it.
    t.setEnabled(false);
    t.setInterval(10);
    clock.advance(100);
    EXPECT_EQ(log.ticks.size(), 2u);
}

TEST(VbTimer, HandlerThatDisablesItsTimerMakesAOneShot)
{
    FakeClock clock;
    VbTimer t(nullptr, &clock);
    int ticks = 0;
    QObject::connect(&t, &VbTimer::Timer, [&]() {
        ++ticks;
        t.setEnabled(false);
    });
    t.configure(100, true);
    clock.advance(1000);   // one advance over many intervals
    // The handler disables the timer at 100, so the remaining 900 of the same advance brings no
    // further ticks.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(t.isEnabled());
    // The clock no longer holds the timer once it is disabled.
    EXPECT_FALSE(clock.isArmed(&t));

    // Re-enabled by a caller: one more tick, one interval later.
    t.setEnabled(true);
    // Re-enabled at 1000, so the tick is due at 1100: 99 is one short and the next 1 reaches it.
    clock.advance(99);
    EXPECT_EQ(ticks, 1);
    clock.advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST(VbTimer, ActingOnTheSecondTick)
{
    // A handler that counts and stops itself on the second tick.
    FakeClock clock;
    VbTimer t(nullptr, &clock);
    int ticks = 0;
    int64_t actedAt = -1;
    QObject::connect(&t, &VbTimer::Timer, [&]() {
        if (++ticks == 2) {
            actedAt = clock.now();
            t.setEnabled(false);
        }
    });
    t.configure(100, true);
    clock.advance(1000);
    // Ticks at 100 and 200; the handler disables at the second, so the rest of the advance is
    // silent.
    EXPECT_EQ(actedAt, 200);
    EXPECT_EQ(ticks, 2);
}

TEST(VbTimer, DueTicksFireInTimeOrderAcrossTimers)
{
    FakeClock clock;
    VbTimer a(nullptr, &clock), b(nullptr, &clock), c(nullptr, &clock);
    std::vector<std::pair<char, int64_t>> order;
    QObject::connect(&a, &VbTimer::Timer, [&]() { order.push_back({'a', clock.now()}); });
    QObject::connect(&b, &VbTimer::Timer, [&]() {
        order.push_back({'b', clock.now()});
        b.setEnabled(false);
        c.configure(30, true);   // armed by a tick: fires within the same advance
    });
    QObject::connect(&c, &VbTimer::Timer, [&]() {
        order.push_back({'c', clock.now()});
        c.setEnabled(false);
    });
    a.configure(100, true);
    b.configure(100, true);   // same due time as a: armed later, fires later
    // Order: a and b at 100, c armed at 100 fires at 130, a again at 200; a's 300 lies past 250.
    clock.advance(250);
    const std::vector<std::pair<char, int64_t>> expected = {
        {'a', 100}, {'b', 100}, {'c', 130}, {'a', 200}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(clock.now(), 250);
}

TEST(VbTimer, DeletedTimerInsideAHandlerIsSafe)
{
    FakeClock clock;
    auto *victim = new VbTimer(nullptr, &clock);
    VbTimer killer(nullptr, &clock);
    int victimTicks = 0;
    QObject::connect(victim, &VbTimer::Timer, [&]() { ++victimTicks; });
    QObject::connect(&killer, &VbTimer::Timer, [&]() {
        delete victim;
        victim = nullptr;
        killer.setEnabled(false);
    });
    killer.configure(50, true);
    victim->configure(100, true);
    // The killer fires at 50, before the victim's due time of 100, and the advance must go on
    // without calling the deleted timer.
    clock.advance(300);
    EXPECT_EQ(victimTicks, 0);
}

TEST(VbTimer, DefaultClockIsUsedByNewTimers)
{
    // The scope's clock becomes the one used by timers built without a clock argument.
    FakeClockScope scope;
    VbTimer t;
    EXPECT_EQ(t.clock(), &scope.clock);
    int ticks = 0;
    QObject::connect(&t, &VbTimer::Timer, [&]() { ++ticks; });
    t.configure(100, true);
    scope.clock.advance(100);
    EXPECT_EQ(ticks, 1);
}

TEST(VbTimer, RealClockTicksThroughTheEventLoop)
{
    VbTimer t;
    QSignalSpy spy(&t, &VbTimer::Timer);
    int ticks = 0;
    QObject::connect(&t, &VbTimer::Timer, [&]() {
        ++ticks;
        t.setEnabled(false);   // one-shot on the real clock too
    });
    t.configure(10, true);
    // Waits up to 5000 ms of event-loop time for the 10 ms tick.
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(t.isEnabled());
}

}  // namespace

namespace {

TEST(VbTimer, TimerOutlivingItsFakeClockGoesOnWithTheRealClock)
{
    auto clock = std::make_unique<FakeClock>();
    VbTimer t(nullptr, clock.get());
    t.configure(10, true);
    // The fake clock is destroyed while the timer is still armed; the tick is still expected, from
    // the real clock.
    clock.reset();
    QSignalSpy spy(&t, &VbTimer::Timer);
    EXPECT_TRUE(spy.wait(5000));
    t.setEnabled(false);
}

}  // namespace
