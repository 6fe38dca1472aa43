#pragma once
// FrmStart: the splash window and the program's start-up. Its load refuses a
// second running copy (it shows the notice and unloads the splash; a lock
// that cannot be set up is told as such, not as another copy), reads the
// configuration, computes the scale factors and lays out the splash; 100 ms
// later UpdataExe opens the next window through the hand-over, names the
// session log and closes the splash.

#include "platform/skinnedwindow.h"

#include <functional>

class VbLabel;
class VbTimer;

// ScaleX / ScaleY from the primary screen: its twips per pixel / 15
// (1 at 96 dots per inch).
void computeScaleFactors();

class FrmStart : public SkinnedWindow, public DefaultInstance<FrmStart> {
    Q_OBJECT
public:
    explicit FrmStart(QWidget *parent = nullptr);

    VbLabel *Label1;
    VbTimer *Timer1;

    void UpdataExe();
    bool firstTick() const { return m_firstTick; }

    // The single-copy lock's file (tests); empty: the user's runtime folder.
    static void setLockPath(const QString &path);
    // Releases the single-copy lock (tests).
    static void releaseLock();

    static QString alreadyRunningText();
    // When the single-copy lock cannot be set up at all.
    static QString lockUnavailableText(const QString &lockPath);
    // When the lock names another computer.
    static QString otherComputerText(const QString &host, const QString &lockPath);

    // What UpdataExe opens next (the home screen); main sets it, so the
    // splash needs no window above it.
    using HandOver = std::function<void()>;
    static void setHandOver(HandOver handOver);
    // What the hand-over can do while the splash waits (building the home
    // screen hidden, so the tick only shows it). Runs once: after the
    // splash's first paint, or by the tick when the splash never painted.
    static void setPrepare(HandOver prepare);

protected:
    // The start-up sequence. When another copy runs it unloads the splash:
    // the caller ends the program without showing anything.
    void Form_Load() override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Timer1_Timer();
    void prepareHandOver();

    bool m_firstTick = false;
    bool m_shownOnce = false;
    bool m_prepareArmed = false;
    bool m_prepared = false;
    bool m_preparing = false;
    bool m_handOverDue = false;   // the tick came while preparing
};

namespace startup {
// Marks the process start (main calls it first) for the start-up timing that
// KS_STARTUP_TIMING asks for.
void markProcessStart();
}  // namespace startup
