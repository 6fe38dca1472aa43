/*
 * Keeps the seam's state in file-level globals: a first-in-first-out queue of one-shot handlers, a
 * reusable fallback, and a count of modal shows. intercept uses the queue first, then the
 * fallback.
 */
#include "platform/modalseam.h"

#include <deque>

namespace modalseam {

namespace {
std::deque<Handler> g_queue;
Handler g_fallback;
int g_shown = 0;
}  // namespace

void push(Handler handler)
{
    if (handler) g_queue.push_back(std::move(handler));
}

void setFallback(Handler handler) { g_fallback = std::move(handler); }

void clear()
{
    g_queue.clear();
    g_fallback = nullptr;
    g_shown = 0;
}

int pending() { return int(g_queue.size()); }

int shownCount() { return g_shown; }

bool intercept(QWidget *window)
{
    // Counted even when no handler takes the show.
    ++g_shown;
    Handler h;
    if (!g_queue.empty()) {
        h = std::move(g_queue.front());
        g_queue.pop_front();
    } else if (g_fallback) {
        h = g_fallback;
    } else {
        return false;
    }
    h(window);
    return true;
}

}  // namespace modalseam
