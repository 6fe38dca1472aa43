#pragma once
// Opening a session on the current set: the set's file names, the current
// question and step, each question's first step line and the favourite
// marks. The windows' part (closing the home screen, showing the mock login
// or the question panel with the workspace) is handed over through a seam the
// window layer installs.

#include <QString>
#include <functional>

namespace session {

enum class StartTarget {
    MockLogin,   // a paper (setkind::isPaper): the login opens the panel later
    Practice,    // every other kind: question panel and answer workspace
};

// StepFile / TmFile / CommonFile for SetKind + SetIndex.
void nameSetFiles();

// TmStepStart(1) = 1, then the running sum of the step counts of TmFile's
// lines, up to its end or its first blank line (at most 500 entries). The
// last line read stays in TmLine.
void computeStepStarts();

// Adds the mark tmstate::kMarked to every question 1..TmCount whose code is in the
// favourites list (once; a question already marked stays as it is).
void markFavourites();

// The state part of startLianXi. Failures are reported as "startlianxi".
StartTarget startLianXiState();

// The window layer's part of the start.
using HandOver = std::function<void(StartTarget)>;
void setStartHandOver(HandOver handOver);

// startLianXiState, then the hand-over (when one is installed). A set
// without questions (InitShiTi could not write its files) is not started:
// reported as "startlianxi", nothing changes, false.
bool startLianXi();

}  // namespace session
