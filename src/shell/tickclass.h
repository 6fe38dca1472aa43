#pragma once
// P_Cls_Tick: helper for long work on the user-interface thread. It measures
// elapsed milliseconds, raises TickOk at most once per interval while letting
// pending events run, and offers pause and stop switches the work can wait on.

#include <QObject>
#include <cstdint>
#include <functional>

class P_Cls_Tick : public QObject {
    Q_OBJECT
public:
    // clock: milliseconds of a monotonic clock (tests pass a fake one).
    using Clock = std::function<int64_t()>;
    explicit P_Cls_Tick(QObject *parent = nullptr, Clock clock = {});

    int32_t CrossedTick() const;
    int32_t CrossedTicks() const { return CrossedTick(); }

    bool InitTick(bool bResetPauseAndStop);
    void OverTick();
    bool DoTickEvents(int32_t lTicks, bool bWaitPauseOrStopForOver, int32_t lWaitPauseOrStopWaitTime);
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
    int64_t now() const;

    Clock m_clock;
    int64_t m_startTick = 0;
    int64_t m_lastEventTick = 0;
    bool m_pause = false;
    bool m_stop = false;
    bool m_busy = false;
};
