#include "shell/tickclass.h"

#include "platform/vbtimer.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <limits>

P_Cls_Tick::P_Cls_Tick(QObject *parent, VbClock *clock)
    : QObject(parent), m_clock(clock ? clock : VbClock::defaultClock())
{
    m_startTick = m_lastEventTick = m_clock->tickCount();
}

int32_t P_Cls_Tick::CrossedTick() const
{
    const int64_t crossed = m_clock->tickCount() - m_startTick;
    return int32_t(std::min<int64_t>(crossed, std::numeric_limits<int32_t>::max()));
}

bool P_Cls_Tick::InitTick(bool bResetPauseAndStop)
{
    if (m_busy) return false;
    m_startTick = m_lastEventTick = m_clock->tickCount();
    m_busy = true;
    if (bResetPauseAndStop) {
        m_pause = false;
        Q_EMIT HavePause(false);
        m_stop = false;
    }
    Q_EMIT Busy(true);
    return true;
}

void P_Cls_Tick::OverTick()
{
    m_busy = false;
    Q_EMIT Busy(false);
}

bool P_Cls_Tick::DoTickEvents(int32_t lTicks, bool bWaitPauseOrStopForOver, int32_t lWaitPauseOrStopWaitTime)
{
    const int64_t now = m_clock->tickCount();
    if (now - m_lastEventTick < lTicks) return false;
    m_lastEventTick = now;
    Q_EMIT TickOk();
    if (bWaitPauseOrStopForOver) WaitPauseOrStop(lWaitPauseOrStopWaitTime);
    QCoreApplication::processEvents();
    return true;
}

void P_Cls_Tick::WaitPauseOrStop(int32_t lWaitTime)
{
    while (m_pause && !m_stop) PumpWait(lWaitTime);
}

void P_Cls_Tick::setOPause(bool vNewValue)
{
    m_pause = vNewValue;
    Q_EMIT HavePause(vNewValue);
}

void P_Cls_Tick::setOStop(bool vNewValue)
{
    m_stop = vNewValue;
    Q_EMIT HaveStop(vNewValue);
}

void P_Cls_Tick::PumpWait(int32_t milliseconds)
{
    // Pending events run at least once, also for a wait of 0 ms: a paused
    // loop that never let a handler run could never be lifted.
    const int64_t noted = m_clock->tickCount();
    QTimer slice;
    slice.setSingleShot(true);
    do {
        // Sleeps until an event comes or the slice is over, then runs what came.
        slice.start(std::clamp(milliseconds, 0, 10));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } while (m_clock->tickCount() - noted < milliseconds);
}
