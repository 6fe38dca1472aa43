#include "session/sessionwindows.h"

#include "session/frmtm.h"
#include "session/panelworkspace.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "shell/frmqhmsgbox.h"
#include "base/moddata.h"

#include <QDebug>

namespace session {

namespace {

void handOver(StartTarget target)
{
    if (target == StartTarget::MockLogin) {
        // The mock login comes with the examination windows; the home
        // screen stays until then.
        qWarning().noquote() << "session: the mock login is not available; the paper is not opened";
        return;
    }
    closeHome();
    // The first reference loads the panel on question 1; TimerREDO loads it
    // again once this handler has ended, TimKsModel shows the practice set.
    FrmTm *panel = FrmTm::instance();
    panel->newPractice();
    panel->TimerREDO->setEnabled(true);
    panel->TimKsModel->setEnabled(true);
    panel->show();
    if (PanelWorkspace *ws = FrmTm::workspace()) ws->showWorkspace();
}

}  // namespace

void installSessionWindows()
{
    setStartHandOver(handOver);
    progress::setWriteFailedNotice([](const QString &text) {
        FrmQHMSGBOX::ask(ModData::AppTitle, FrmQHMSGBOX::informationIcon(), text);
    });
}

}  // namespace session
