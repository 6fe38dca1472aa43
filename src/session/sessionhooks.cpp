/*
 * Keeps three optional callbacks in one function-local static; each setter replaces its callback
 * and each caller runs it only when set, so calls made before start-up installs them do nothing.
 */
#include "session/sessionhooks.h"

namespace session {

namespace {
struct Hooks {
    std::function<void()> closeHome;
    std::function<void(int)> returnHome;
    std::function<void()> demo;
};
Hooks &hooks()
{
    static Hooks h;
    return h;
}
}  // namespace

void setCloseHome(std::function<void()> hook) { hooks().closeHome = std::move(hook); }
void closeHome()
{
    if (hooks().closeHome) hooks().closeHome();
}

void setReturnHome(std::function<void(int)> hook) { hooks().returnHome = std::move(hook); }
void returnHome(int returnPage)
{
    if (hooks().returnHome) hooks().returnHome(returnPage);
}

void setDemoHandOff(std::function<void()> hook) { hooks().demo = std::move(hook); }
bool hasDemoHandOff() { return bool(hooks().demo); }
void demoHandOff()
{
    if (hooks().demo) hooks().demo();
}

}  // namespace session
