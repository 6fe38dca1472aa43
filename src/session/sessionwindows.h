#pragma once
// The window layer's part of the session start: installs the hand-over of
// startLianXi (the question panel and the workspace on the first question)
// and the notice of a failed save (the program's message box). The program
// calls it once at start-up, after setting the panel's workspace.

namespace session {

void installSessionWindows();

}  // namespace session
