#include "fakeclock.h"

#include <algorithm>

FakeClock::~FakeClock() { m_entries.clear(); }

void FakeClock::arm(VbTimer *timer, int intervalMs)
{
    disarm(timer);
    m_entries.push_back(Entry{timer, intervalMs, m_now + intervalMs, m_seq++});
}

void FakeClock::disarm(VbTimer *timer)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [timer](const Entry &e) { return e.timer == timer || !e.timer; }),
                    m_entries.end());
}

bool FakeClock::isArmed(const VbTimer *timer) const { return dueAt(timer) >= 0; }

int64_t FakeClock::dueAt(const VbTimer *timer) const
{
    for (const Entry &e : m_entries)
        if (e.timer == timer) return e.due;
    return -1;
}

void FakeClock::advance(int64_t ms)
{
    const int64_t target = m_now + std::max<int64_t>(ms, 0);
    for (;;) {
        // The earliest due tick (ties: the one armed first).
        auto next = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (!it->timer) continue;
            if (next == m_entries.end() || it->due < next->due ||
                (it->due == next->due && it->seq < next->seq))
                next = it;
        }
        if (next == m_entries.end() || next->due > target) break;
        m_now = next->due;
        VbTimer *timer = next->timer;
        // Periodic: the next tick is due one interval later (re-armed before the
        // handler runs, so a handler that disables or re-arms the timer wins).
        next->due += next->interval;
        next->seq = m_seq++;
        deliver(timer);
    }
    m_now = target;
    disarm(nullptr);   // drops entries of deleted timers
}
