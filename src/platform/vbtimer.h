#pragma once
// Timers with Interval and Enabled (core, no screen needed).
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
// Timers are driven by a VbClock. The real clock (the default) uses QTimer;
// tests install their own clock (VbClock::setDefault) before the windows are
// built, or pass one to the constructor.

#include <QDateTime>
#include <QObject>
#include <vector>

class VbTimer;

class VbClock {
public:
    virtual ~VbClock();
    // (Re)starts periodic ticks of timer every intervalMs (> 0).
    virtual void arm(VbTimer *timer, int intervalMs) = 0;
    // Stops the ticks of timer (no-op when not armed).
    virtual void disarm(VbTimer *timer) = 0;
    // The date and time of day by this clock: the system's for the real
    // clock; a test clock gives its own, so stamped records can be compared.
    virtual QDateTime dateTime() const;
    // Milliseconds of a steady count that never goes back, for measuring
    // elapsed time: the system's for the real clock; a test clock gives its own.
    virtual qint64 tickCount() const;

    // The clock new timers use: the installed one, else the real clock.
    static VbClock *defaultClock();
    // Installs a clock for timers created from now on; nullptr = real clock.
    // The caller keeps ownership and must reset it before deleting it.
    static void setDefault(VbClock *clock);
    // The default clock's date and time: what records and logs are stamped with.
    static QDateTime currentDateTime();

protected:
    static void deliver(VbTimer *timer);   // raises the timer's tick

private:
    friend class VbTimer;
    // Timers using this clock; a clock that goes away hands them to the real clock.
    std::vector<VbTimer *> m_users;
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
    // The Timer event.
    void Timer();

private:
    friend class VbClock;
    void rearm();
    void fire();

    VbClock *m_clock;
    int m_interval = 0;
    bool m_enabled = false;
};
