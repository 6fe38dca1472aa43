#include "session/sessionwindows.h"

#include "session/frmlogon.h"
#include "session/frmtm.h"
#include "session/panelworkspace.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "shell/frmqhmsgbox.h"
#include "base/moddata.h"

namespace session {

namespace {

void handOver(StartTarget target)
{
    closeHome();
    if (target == StartTarget::MockLogin) {
        // A paper opens behind the mock login; the panel and the workspace
        // come when the login is complete. A login still open is replaced.
        FrmLogon::unloadInstance();
        FrmLogon::instance()->show();
        return;
    }
    // The first reference loads the panel on question 1; TimerREDO loads it
    // again once this handler has ended, TimKsModel shows the practice set.
    FrmTm *panel = FrmTm::instance();
    panel->newPractice();
    panel->TimerREDO->setEnabled(true);
    panel->awaitButtonSet();
    panel->show();
    if (PanelWorkspace *ws = FrmTm::workspace()) ws->showWorkspace();
}

}  // namespace

void installSessionWindows()
{
    setStartHandOver(handOver);
    // The program's long title would run under the box's close button: a
    // notice says what it is in one word.
    progress::setWriteFailedNotice([](const QString &text) {
        FrmQHMSGBOX::ask(QStringLiteral("提示"), FrmQHMSGBOX::informationIcon(), text);
    });
}

}  // namespace session
