#pragma once
// Timers of the original toolkit (core, no screen needed).
//
// VbTimer has an Interval (ms) and an Enabled switch and raises Timer() every
// Interval ms while enabled and Interval > 0:
//  - setEnabled(true) always restarts the interval (also when already enabled);
//  - setInterval(ms) while enabled restarts the interval with the new value;
//  - a Timer() handler that calls setEnabled(false) on its own timer makes it
//    a one-shot (no further tick is delivered, even one already due).
// A timer starts disabled with Interval 0 (the toolkit's defaults are the
// designer's values; set them in the window's constructor). Timers that
// outlive their fake clock carry on with the real clock.
//
// Timers are driven by a VbClock. The real clock (the default) uses QTimer.
// Tests install a FakeClock (VbClock::setDefault) before the windows are
// built, or pass one to the constructor, and call advance(ms): the due ticks
// fire in time order (ties in the order the timers were armed), each with
// now() set to its due time, so a handler may arm other timers that fire
// within the same advance.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>
#include <vector>

class VbTimer;

class VbClock {
public:
    virtual ~VbClock();
    // (Re)starts periodic ticks of timer every intervalMs (> 0).
    virtual void arm(VbTimer *timer, int intervalMs) = 0;
    // Stops the ticks of timer (no-op when not armed).
    virtual void disarm(VbTimer *timer) = 0;

    // The clock new timers use: the installed one, else the real clock.
    static VbClock *defaultClock();
    // Installs a clock for timers created from now on; nullptr = real clock.
    // The caller keeps ownership and must reset it before deleting it.
    static void setDefault(VbClock *clock);

protected:
    static void deliver(VbTimer *timer);   // raises the timer's tick

private:
    friend class VbTimer;
    // Timers using this clock; a clock that goes away hands them to the real clock.
    std::vector<VbTimer *> m_users;
};

// Deterministic clock for tests.
class FakeClock final : public VbClock {
public:
    FakeClock() = default;
    ~FakeClock() override;
    void arm(VbTimer *timer, int intervalMs) override;
    void disarm(VbTimer *timer) override;

    // Moves the time forward by ms, firing every tick that falls due on the way.
    void advance(int64_t ms);
    int64_t now() const { return m_now; }
    // Whether timer is armed on this clock, and when its next tick is due.
    bool isArmed(const VbTimer *timer) const;
    int64_t dueAt(const VbTimer *timer) const;   // -1 when not armed

private:
    struct Entry {
        QPointer<VbTimer> timer;
        int interval = 0;
        int64_t due = 0;
        uint64_t seq = 0;   // arming order, breaks ties
    };
    std::vector<Entry> m_entries;
    int64_t m_now = 0;
    uint64_t m_seq = 0;
};

// Installs a FakeClock as the default for its lifetime (RAII, tests).
class FakeClockScope {
public:
    FakeClockScope() { VbClock::setDefault(&clock); }
    ~FakeClockScope() { VbClock::setDefault(nullptr); }
    FakeClock clock;
};

class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(QObject *parent = nullptr, VbClock *clock = nullptr);
    ~VbTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    VbClock *clock() const { return m_clock; }

    // Convenience: setInterval + setEnabled(enabled) in one call.
    void configure(int ms, bool enabled);

Q_SIGNALS:
    // The original Timer event.
    void Timer();

private:
    friend class VbClock;
    void rearm();
    void fire();

    VbClock *m_clock;
    int m_interval = 0;
    bool m_enabled = false;
};
