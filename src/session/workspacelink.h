#pragma once
// The question panel's link to the answer workspace FrmMain: the panel's
// PanelWorkspace calls become FrmMain calls, the panel is docked and kept on
// top by the workspace, and a question the workspace completes reaches the
// panel. The program installs it once at start-up.

namespace session {
void linkWorkspace();
}  // namespace session
