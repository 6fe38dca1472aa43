#pragma once
// P_Cls_Tick: a helper for long work on the user-interface thread. It
// measures elapsed milliseconds, raises TickOk at most once per interval
// while letting pending events run, and offers pause and stop switches that
// the work can wait on. Event handlers that run while it pumps may write
// oPause and oStop to steer a waiting loop.
//
// Its tick count comes from a VbClock: the one given, else the default clock
// when it is created (a test's fake clock moves it on by hand). The clock
// must outlive it.

#include <QObject>
#include <cstdint>

class VbClock;

class P_Cls_Tick : public QObject {
    Q_OBJECT
public:
    explicit P_Cls_Tick(QObject *parent = nullptr, VbClock *clock = nullptr);

    // Milliseconds since the start tick; the two give the same value.
    int32_t CrossedTick() const;
    int32_t CrossedTicks() const { return CrossedTick(); }

    // false, and nothing changed, while busy.
    bool InitTick(bool bResetPauseAndStop);
    void OverTick();
    // false at once when fewer than lTicks ms passed since the last TickOk.
    bool DoTickEvents(int32_t lTicks, bool bWaitPauseOrStopForOver, int32_t lWaitPauseOrStopWaitTime);
    // Waits lWaitTime ms at a time, running events, while paused and not stopped.
    void WaitPauseOrStop(int32_t lWaitTime);

    bool oPause() const { return m_pause; }
    void setOPause(bool vNewValue);
    bool oStop() const { return m_stop; }
    void setOStop(bool vNewValue);
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    void TickOk();
    void Busy(bool bBusy);
    void HavePause(bool bPause);
    void HaveStop(bool bStop);

private:
    void PumpWait(int32_t milliseconds);

    VbClock *m_clock;
    int64_t m_startTick = 0;
    int64_t m_lastEventTick = 0;
    bool m_pause = false;
    bool m_stop = false;
    bool m_busy = false;
};
