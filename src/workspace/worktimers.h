#pragma once
// The workspace's timers: each one's interval. All three start disabled and
// act once per enabling (a layout or the question panel enables them).

namespace worktimer {
constexpr int kLayoutMs = 100;          // Timer2: lays out the current step
constexpr int kSelfAdvanceMs = 1000;    // Timer3: a step coded 8888 advances by itself
constexpr int kTeachingFramesMs = 100;  // TimerDisFK: the teaching-mode frames of the ribbon
}  // namespace worktimer
