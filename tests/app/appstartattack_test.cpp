// The start over a progress folder that is not there or not a folder of its
// own: what the candidate is told is true of what the program then does.
#include "testutil.h"

#include "app/appstart.h"
#include "base/bankfiles.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "home/frmfengmian.h"
#include "home/updatehandoff.h"
#include "platform/modalseam.h"
#include "platform/registry.h"
#include "platform/sysmsgbox.h"
#include "platform/vbcontrols.h"
#include "session/progress.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AppStartAttack : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        programDir = tmp.path(QStringLiteral("prog"));
        QString why;
        ASSERT_TRUE(testutil::copySampleBank(programDir, &why)) << why.toStdString();
        reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
        registry::setStorePath(tmp.path(QStringLiteral("registry.ini")));
        FrmStart::setLockPath(tmp.path(QStringLiteral("ks.lock")));
        sysmsgbox::setTestHandler([this](const QString &title, const QString &text) { told << title + u'|' + text; });
        FrmFengmian::setProgramEnd([] {});
        updatehandoff::disarm();
    }
    void TearDown() override
    {
        FrmStart::unloadInstance();
        FrmFengmian::unloadInstance();
        reporterror::setSettingsPath({});
    }
    void startProgram()
    {
        modalseam::setFallback([this](QWidget *box) {
            auto *prompt = box->findChild<VbLabel *>(QStringLiteral("LblPrompt"));
            told << (prompt ? prompt->caption() : QStringLiteral("?"));
        });
        appstart::wire(programDir);
        errorhook::setReporter([](const QString &, int32_t, const QString &) {});
        ASSERT_TRUE(appstart::showSplash());
        ASSERT_TRUE(QTest::qWaitFor([] { return FrmFengmian::isLoaded() && FrmFengmian::instance()->isVisible(); }, 20000));
        modalseam::clear();
    }
    testutil::TempDir tmp;
    QString programDir;
    QStringList told;
};

}  // namespace

// No ksdata at all (the candidate removed it to start afresh) in a program
// folder that can be written: the saves make it. The start does not say the
// progress cannot be kept; a save then indeed keeps it.
TEST_F(AppStartAttack, AMissingProgressFolderIsNotToldAsOneThatCannotBeWritten)
{
    const QString ksdata = bankfiles::ksDataDir(programDir);
    ASSERT_TRUE(QDir(ksdata).removeRecursively());
    startProgram();
    const bool toldUnwritable = told.join(u'|').contains(QStringLiteral("本软件所在的文件夹不能写入"));
    const bool saves = progress::appendCodes(progress::favourites(programDir), {QStringLiteral("0101")});
    EXPECT_TRUE(saves);
    EXPECT_FALSE(toldUnwritable && saves) << "told: " << told.join(u'|').toStdString() << "\nthen a save "
                                          << (saves ? "wrote " : "failed ") << ksdata.toStdString();
}

// ksdata a link to a folder elsewhere: the program either keeps progress
// there (and does not say it cannot), or says it cannot and writes nothing
// through the link.
TEST_F(AppStartAttack, AProgressFolderThatIsALinkIsToldAsWhatTheSavesThenDo)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(programDir));
    const QString elsewhere = tmp.path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir(ksdata).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, ksdata));
    startProgram();
    const bool toldUnwritable = told.join(u'|').contains(QStringLiteral("本软件所在的文件夹不能写入"));
    const bool saves = progress::appendCodes(progress::favourites(programDir), {QStringLiteral("0101")});
    const bool wroteElsewhere = QFile::exists(elsewhere + QStringLiteral("/288862.mxy"));
    EXPECT_FALSE(toldUnwritable && (saves || wroteElsewhere))
        << "told: " << told.join(u'|').toStdString() << "\nthen a save " << (saves ? "succeeded" : "failed")
        << (wroteElsewhere ? ", writing through the link into " : ", nothing in ") << elsewhere.toStdString();
}
