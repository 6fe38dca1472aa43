#pragma once
// The seam of every modal show (ui).
//
// A window shown modally (SkinnedWindow::showModal, or any dialog that calls
// modalseam::intercept before its nested loop) first asks the seam. When a
// handler is queued (or a fallback is set), the window is shown without a
// nested loop and the handler is called with it: the handler drives the
// window with real events (QTest::mouseClick, vbcontrols' sendClick) and
// normally closes it through one of its buttons; a window still visible
// after the handler is closed by the seam. With no handler the real nested
// loop runs. Tests set the answer beforehand, so no test hangs.

#include <QWidget>
#include <functional>

namespace modalseam {

using Handler = std::function<void(QWidget *window)>;

// Queues a handler for the next modal show (first in, first out).
void push(Handler handler);
// Handler for modal shows when the queue is empty (nullptr: real loop).
void setFallback(Handler handler);
// Removes queued handlers and the fallback.
void clear();
// Queued handlers not yet used.
int pending();
// Modal shows seen since the last clear() (handled by the seam or not).
int shownCount();

// Called by a window about to run its modal loop, after it is shown.
// true: a handler took the show (the window must not run its loop).
bool intercept(QWidget *window);

// Installs a fallback for a scope and clears the seam at its end (tests).
class Scope {
public:
    explicit Scope(Handler fallback = {}) { clear(); if (fallback) setFallback(std::move(fallback)); }
    ~Scope() { clear(); }
};

}  // namespace modalseam
