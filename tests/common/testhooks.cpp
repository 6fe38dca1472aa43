/*
 * Puts every global hook of the linked layers back to the program's own by passing null or an
 * empty value to each setter, then clears what a test leaves alive. The preprocessor blocks keep
 * each call to the layers this test program links, so a program of the lower layers compiles
 * without the upper ones. betweenTests calls resetAll once before the teardown and once after it.
 */
#include "testhooks.h"

// Compiled into each test program with KS_HOOKS_<LAYER> set for the layers it
// links (tests/CMakeLists.txt).
#include "base/errorhook.h"
#include "base/textfile.h"
#ifdef KS_HOOKS_PLATFORM
#include "platform/transferloader.h"
#include "platform/ime.h"
#include "platform/modalseam.h"
#include "platform/openlink.h"
#include "platform/registry.h"
#include "platform/sysmsgbox.h"
#include "platform/vbtimer.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#endif
#ifdef KS_HOOKS_SHELL
#include "shell/frmstart.h"
#include "shell/qhyfbutton.h"
#include "shell/reportqueue.h"
#include "shell/reporterror.h"
#endif
#ifdef KS_HOOKS_WORKSPACE
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#endif
#ifdef KS_HOOKS_SESSION
#include "session/frmtm.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#endif
#ifdef KS_HOOKS_DEMO
#include "demo/frmyanshi.h"
#endif
#ifdef KS_HOOKS_HOME
#include "home/frmfengmian.h"
#include "home/updaterun.h"
#endif

namespace testhooks {

void resetAll()
{
    errorhook::setReporter(nullptr);
    textfile::setWriteHook(nullptr);
#ifdef KS_HOOKS_PLATFORM
    VbClock::setDefault(nullptr);
    modalseam::clear();
    sysmsgbox::setTestHandler(nullptr);
    openlink::setOpener(nullptr);
    registry::setStorePath({});
    ime::setService(nullptr);
#endif
#ifdef KS_HOOKS_SHELL
    // Released before the lock path is cleared, while the path it was taken under is still the one
    // set.
    FrmStart::releaseLock();
    FrmStart::setLockPath({});
    FrmStart::setHandOver(nullptr);
    FrmStart::setPrepare(nullptr);
    reporterror::setSettingsPath({});
    qhyfButton::setPointerProbe(nullptr);
#endif
#ifdef KS_HOOKS_WORKSPACE
    lineindex::setTimesIgnored(false);
    FrmMain::setQuestionPanel(nullptr);
    FrmMain::setMenuPicker(nullptr);
    FrmMain::setScreenSizeOverride({});
#endif
#ifdef KS_HOOKS_SESSION
    FrmTm::setWorkspace(nullptr);
    progress::setWriteFailedNotice(nullptr);
    session::setStartHandOver(nullptr);
    session::setCloseHome(nullptr);
    session::setReturnHome(nullptr);
    session::setDemoHandOff(nullptr);
#endif
#ifdef KS_HOOKS_DEMO
    FrmYanShi::setHandBack(nullptr);
#endif
#ifdef KS_HOOKS_HOME
    FrmFengmian::setProgramEnd(nullptr);
    FrmFengmian::setExitHook(nullptr);
    update::setProgramFile({});
#endif
}

void betweenTests()
{
    resetAll();
#ifdef KS_HOOKS_PLATFORM
    // Top-level windows only: a popup menu goes with its window.
    QList<QPointer<QWidget>> windows;
    // Guarded pointers are collected first: if deleting one window also deletes another, the later
    // entry reads null, and deleting null does nothing.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parent()) windows << w;
    for (const QPointer<QWidget> &w : windows) delete w.data();
    // Only calls posted to the application object are dropped, so a report queued for the next
    // event-loop turn never fires in the following test.
    QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    transferloader::reset();
#endif
#ifdef KS_HOOKS_SHELL
    reportqueue::dropPending();
#endif
#ifdef KS_HOOKS_WORKSPACE
    lineindex::clear();
#endif
    // Run again so that no hook installed while the windows closed or the queues emptied survives
    // into the next test.
    resetAll();
}

}  // namespace testhooks
