#pragma once
// Deterministic clock for VbTimer in tests. Install it as the default
// (FakeClockScope, or VbClock::setDefault) before the windows are built, or
// pass it to a timer's constructor, and call advance(ms): the due ticks fire
// in time order (ties in the order the timers were armed), each with now()
// set to its due time, so a handler may arm other timers that fire within
// the same advance.

#include "platform/vbtimer.h"

#include <QPointer>
#include <cstdint>
#include <vector>

class FakeClock final : public VbClock {
public:
    FakeClock() = default;
    ~FakeClock() override;
    void arm(VbTimer *timer, int intervalMs) override;
    void disarm(VbTimer *timer) override;

    // Moves the time forward by ms, firing every tick that falls due on the way.
    void advance(int64_t ms);
    int64_t now() const { return m_now; }
    // The date and time moves with now(); it starts at a fixed moment, not
    // the machine's, and setDateTime puts it anywhere.
    QDateTime dateTime() const override { return m_epoch.addMSecs(m_now); }
    void setDateTime(const QDateTime &t) { m_epoch = t.addMSecs(-m_now); }
    qint64 tickCount() const override { return m_now; }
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
    QDateTime m_epoch{QDate(2026, 3, 4), QTime(9, 30, 0)};
    uint64_t m_seq = 0;
};

// Installs a FakeClock as the default for its lifetime.
class FakeClockScope {
public:
    FakeClockScope() { VbClock::setDefault(&clock); }
    ~FakeClockScope() { VbClock::setDefault(nullptr); }
    FakeClock clock;
};
