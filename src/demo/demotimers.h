#pragma once
// The demonstration's timers: each one's interval, and how many of its ticks
// a phase lasts.

namespace demotimer {
constexpr int kTypingMs = 500;       // Timer1: one more character of the answer a tick
constexpr int kTravelMs = 100;       // Timer2: the pointer's travel
constexpr int kTravelTicks = 15;     // a tick moves the pointer a fifteenth of the distance
constexpr int kDragMs = 1000;        // Timer3: the Image5 drag
constexpr int kPauseMs = 200;        // Timer4: the pause before the next step
constexpr int kPauseTicks = 5;       // a second
constexpr int kBlinkMs = 100;        // Timer5: the click marker
constexpr int kBlinkTicks = 3;       // shown, hidden, shown; then gone
constexpr int kBlinkShownTicks = 2;  // the ticks until it has been shown and hidden: the pointer waits
constexpr int kMenuMs = 100;         // TimerRM, TimerRS: the pointer to a menu entry
constexpr int kClosingMs = 100;      // TimEnd: the countdown after the last step or a stop
constexpr int kClosingTicks = 4;     // 400 ms
constexpr int kItemMs = 100;         // Timer6: the pointer to a first-level item
constexpr int kSubitemMs = 200;      // Timer7: the pointer to a second-level item
constexpr int kTabSwitchMs = 100;    // TimerDqMenu: the ribbon tab switch
}  // namespace demotimer
