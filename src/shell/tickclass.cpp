#include "shell/tickclass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

P_Cls_Tick::P_Cls_Tick(QObject *parent, Clock clock)
    : QObject(parent), m_clock(std::move(clock))
{
    m_startTick = m_lastEventTick = now();
}

int64_t P_Cls_Tick::now() const
{
    if (m_clock) return m_clock();
    static QElapsedTimer base = [] { QElapsedTimer t; t.start(); return t; }();
    return base.elapsed();
}

int32_t P_Cls_Tick::CrossedTick() const
{
    return int32_t(now() - m_startTick);
}

bool P_Cls_Tick::InitTick(bool bResetPauseAndStop)
{
    if (m_busy) return false;
    m_startTick = m_lastEventTick = now();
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
    const int64_t t = now();
    if (t - m_lastEventTick < lTicks) return false;
    m_lastEventTick = t;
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
    // Waits in slices of at most 10 ms, running events as they arrive. Always
    // uses the real clock: a fake one would never move on here.
    QElapsedTimer waited;
    waited.start();
    const int64_t total = std::max<int64_t>(0, milliseconds);
    do {
        const int slice = int(std::min<int64_t>(10, std::max<int64_t>(1, total - waited.elapsed())));
        QEventLoop loop;
        QTimer::singleShot(slice, &loop, &QEventLoop::quit);
        loop.exec();
    } while (waited.elapsed() < total);
}
