/*
 * Drives VbTimer ticks through a replaceable VbClock. Every setter stores its value and calls
 * rearm, which asks the timer's clock to arm or disarm it; the clock later calls deliver, which
 * reaches fire and emits Timer(). The real clock keeps one named QTimer child per VbTimer, made on
 * the first arm. Each clock lists its timers in m_users: a timer joins the list in the VbTimer
 * constructor and leaves it in its destructor.
 */
#include "platform/vbtimer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace {

// The real clock: one QTimer per armed VbTimer, owned by the VbTimer.
class RealClock final : public VbClock {
public:
    void arm(VbTimer *timer, int intervalMs) override
    {
        QTimer *qt = qtTimer(timer, true);
        qt->start(intervalMs);   // start() on a running QTimer restarts it
    }
    void disarm(VbTimer *timer) override
    {
        if (QTimer *qt = qtTimer(timer, false)) qt->stop();
    }

private:
    static QTimer *qtTimer(VbTimer *timer, bool create)
    {
        static const QString kName = QStringLiteral("vbtimer_qtimer");
        // Looked up by object name among direct children on every call, so no pointer is stored;
        // disarm passes create as false, so it never makes one.
        QTimer *qt = timer->findChild<QTimer *>(kName, Qt::FindDirectChildrenOnly);
        if (!qt && create) {
            qt = new QTimer(timer);
            qt->setObjectName(kName);
            // The QTimer is a child of timer and the connection's receiver is timer, so both go
            // away with it.
            QObject::connect(qt, &QTimer::timeout, timer, [timer]() { RealClock::deliver(timer); });
        }
        return qt;
    }
};

RealClock &realClock()
{
    static RealClock clock;
    return clock;
}

// Read by file checks on any thread (a settings lock's age), set by tests.
std::atomic<VbClock *> g_default{nullptr};

}  // namespace

VbClock::~VbClock()
{
    // The real clock is a function-local static and keeps its own users.
    if (this == &realClock()) return;
    // Timers that outlive this clock go on with the real one.
    const std::vector<VbTimer *> users = m_users;
    for (VbTimer *t : users) {
        t->m_clock = &realClock();
        realClock().m_users.push_back(t);
        t->rearm();
    }
    VbClock *self = this;
    // Clears the default only while it still points at this clock; a different installed clock
    // stays installed.
    g_default.compare_exchange_strong(self, nullptr);
}

VbClock *VbClock::defaultClock()
{
    VbClock *clock = g_default.load();
    return clock ? clock : &realClock();
}

void VbClock::setDefault(VbClock *clock) { g_default = clock; }

QDateTime VbClock::dateTime() const { return QDateTime::currentDateTime(); }

qint64 VbClock::tickCount() const
{
    QElapsedTimer t;
    t.start();
    // The reference reading of a just-started QElapsedTimer serves as the steady millisecond
    // count.
    return t.msecsSinceReference();
}

QDateTime VbClock::currentDateTime() { return defaultClock()->dateTime(); }

void VbClock::deliver(VbTimer *timer)
{
    if (timer) timer->fire();
}

// ---- VbTimer --------------------------------------------------------------------

VbTimer::VbTimer(QObject *parent, VbClock *clock)
    : QObject(parent), m_clock(clock ? clock : VbClock::defaultClock())
{
    m_clock->m_users.push_back(this);
}

VbTimer::~VbTimer()
{
    m_clock->disarm(this);
    auto &users = m_clock->m_users;
    users.erase(std::remove(users.begin(), users.end(), this), users.end());
}

void VbTimer::setInterval(int ms)
{
    // Negative values become 0, which rearm treats as disarmed.
    m_interval = std::max(ms, 0);
    rearm();
}

void VbTimer::setEnabled(bool on)
{
    m_enabled = on;
    rearm();
}

void VbTimer::configure(int ms, bool enabled)
{
    m_interval = std::max(ms, 0);
    m_enabled = enabled;
    rearm();
}

void VbTimer::rearm()
{
    if (m_enabled && m_interval > 0)
        m_clock->arm(this, m_interval);
    else
        m_clock->disarm(this);
}

void VbTimer::fire()
{
    if (!m_enabled || m_interval <= 0) return;
    Q_EMIT Timer();
}
