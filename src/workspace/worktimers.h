#pragma once
// The workspace's timers: each one's interval. All three start disabled; a
// layout or the question panel enables them. Timer2 and TimerDisFK act once
// per enabling, Timer3 ticks until a layout disables it.

namespace worktimer {
constexpr int kLayoutMs = 100;          // Timer2: lays out the current step
constexpr int kSelfAdvanceMs = 1000;    // Timer3: a step coded 8888 advances by itself
constexpr int kTeachingFramesMs = 100;  // TimerDisFK: the teaching-mode frames of the ribbon
}  // namespace worktimer
