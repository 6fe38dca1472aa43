#pragma once
// Waiting on what the fake clock cannot drive (another thread, another
// process, a socket, the window system): the condition decides, not the
// time it took. The limit only turns a hang into a failure with the test's
// own words, a little before CTest's time-out (60 s) would kill it. A slow
// or loaded machine takes longer and still passes; what a test must not
// take that long for shows in the run's times, not in its results.

#include <QTest>

namespace testutil {

inline constexpr int kHangMs = 45000;

// Turns the event loop until cond() holds; false only on a hang.
template <typename Condition>
bool waitUntil(Condition cond)
{
    return QTest::qWaitFor(cond, kHangMs);
}

#ifdef QT_WIDGETS_LIB
// The window exposed, however long the window system takes.
inline bool waitExposed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, kHangMs);
}
// The window active, however long the window system takes.
inline bool waitActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window, kHangMs);
}
#endif

}  // namespace testutil
