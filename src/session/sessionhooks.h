#pragma once
// Hooks through which the session reaches windows of higher layers: the home
// screen (closed when a set starts, shown again when a practice ends) and the
// demonstration window. The program sets them at start-up; unset hooks do
// nothing, but for the demonstration's, which until then gives the question
// straight back (see demoHandOff).

#include <functional>

namespace session {

// Closes the home screen (a session starts).
void setCloseHome(std::function<void()> hook);
void closeHome();

// Shows the home screen again; with returnPage not 0 it enables its TimFH,
// which reopens that page (16 units, 18 favourites, 19 wrong-question book).
void setReturnHome(std::function<void(int returnPage)> hook);
void returnHome(int returnPage);

// Shows the demonstration window for the current question; the panel and
// the workspace are hidden by then. Without a hook the question is handed
// straight back: DemoRunning false, the workspace and the panel shown, the
// panel's TimerREDO enabled (what the demonstration does when it ends).
void setDemoHandOff(std::function<void()> hook);
bool hasDemoHandOff();
void demoHandOff();

}  // namespace session
