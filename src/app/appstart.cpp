#include "app/appstart.h"

#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/qtchinese.h"
#include "demo/frmyanshi.h"
#include "home/frmfengmian.h"
#include "home/updatehandoff.h"
#include "session/frmtm.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sessionwindows.h"
#include "session/workspacelink.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"

#include <QCoreApplication>
#include <optional>

namespace appstart {


void wire(const QString &appPath)
{
    QCoreApplication::setOrganizationName(QStringLiteral("qhyf"));
    QCoreApplication::setApplicationName(QStringLiteral("ksexcel"));
    qtchinese::install();
    ModData::AppPath = appPath;
    reporterror::install();

    // The session's windows reach the workspace and the home screen through
    // these links, so no lower layer includes a higher one.
    session::linkWorkspace();
    session::installSessionWindows();
    session::setCloseHome(&FrmFengmian::closeHome);
    session::setReturnHome(&FrmFengmian::returnHome);
    // The panel starts the demonstration; the demonstration gives the question back.
    session::setDemoHandOff(&FrmYanShi::start);
    FrmYanShi::setHandBack([] {
        if (FrmTm::isLoaded()) FrmTm::instance()->takeQuestionBack();
    });

    // Recovery runs once this copy holds the single-copy lock: saves cut
    // off, then a practice or a paper the last run left open. The home
    // screen is then built hidden while the splash waits for its tick, so
    // the tick only shows it: for speed, the build overlaps the splash's
    // wait instead of following it.
    FrmStart::setPrepare([] {
        // A folder that cannot be written is told once, as such; the saves
        // that then fail at start are not told again one by one.
        const bool writable = progress::canWrite(ModData::AppPath);
        if (!writable) progress::notice(progress::unwritableFolderText(ModData::AppPath));
        QStringList told;
        {
            std::optional<progress::NoticeCapture> quiet;
            if (!writable) quiet.emplace();
            progress::recoverAtStartup(ModData::AppPath);
            practicerecord::recoverAtStartup(ModData::AppPath, practicerecord::bankUnitQuestions());
            FrmFengmian::instance();
            if (quiet) told = quiet->texts();
        }
        for (const QString &text : told) progress::notice(text);
    });
    FrmStart::setHandOver([] { FrmFengmian::instance()->show(); });
}

bool showSplash()
{
    FrmStart *splash = FrmStart::instance();
    if (!FrmStart::isLoaded()) {   // another copy runs: the load unloaded the splash
        FrmStart::unloadInstance();
        return false;
    }
    splash->show();
    return true;
}

int finish(int rc)
{
    // A new program file waits for its updater: started only now that the
    // run has ended normally and saved what it had.
    if (rc == 0) updatehandoff::startArmed();
    // The reports that never went out are counted last, a failed start of
    // the updater's included.
    reporterror::endOfRun();
    return rc;
}

}  // namespace appstart
