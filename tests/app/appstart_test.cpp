// The program's own start and end, as main runs them: the splash recovers
// what a killed save left before the home screen shows, and an armed updater
// starts only after a normal end.
#include "killpoint.h"
#include "testutil.h"

#include "app/appstart.h"
#include "base/bankfiles.h"
#include "base/moddata.h"
#include "home/frmfengmian.h"
#include "home/updatehandoff.h"
#include "platform/registry.h"
#include "platform/sysmsgbox.h"
#include "session/progress.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AppStart : public ::testing::Test {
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
        sysmsgbox::setTestHandler([this](const QString &title, const QString &text) { boxes << title + u'|' + text; });
        FrmFengmian::setProgramEnd([this] { ++ended; });
        updatehandoff::disarm();
    }
    void TearDown() override
    {
        FrmStart::unloadInstance();
        FrmFengmian::unloadInstance();
        updatehandoff::disarm();
        reporterror::setSettingsPath({});
        QCoreApplication::setOrganizationName({});
        QCoreApplication::setApplicationName({});
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    testutil::TempDir tmp;
    QString programDir;
    QStringList boxes;
    int ended = 0;
};

TEST_F(AppStart, AStartRecoversWhatAKilledSaveLeftBeforeTheHomeScreenShows)
{
    const QString ksdata = bankfiles::ksDataDir(programDir);
    ASSERT_TRUE(QDir().mkpath(ksdata));
    const progress::ListFiles fav = progress::favourites(programDir);
    write(fav.listPath, "01010102\r\n");
    write(fav.flagsPath, "TF\r\n");
    // Killed once the journal is whole, before the list is written.
    ASSERT_TRUE(testutil::killedAtWrite(3, [&] { progress::removeCodes(fav, {QStringLiteral("0101")}); }));
    ASSERT_TRUE(QFile::exists(progress::journalPath(fav)));
    const QString leftover = ksdata + QStringLiteral(".kssave~") + QFileInfo(fav.listPath).fileName()
                             + QStringLiteral(".AbC123");
    write(leftover, "half");

    appstart::wire(programDir);
    EXPECT_EQ(ModData::AppPath, programDir);
    ASSERT_TRUE(appstart::showSplash());
    ASSERT_TRUE(QTest::qWaitFor([] { return FrmFengmian::isLoaded() && FrmFengmian::instance()->isVisible(); },
                                20000))
        << boxes.join(u'\n').toStdString();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(QFile::exists(progress::journalPath(fav)));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(testutil::readAll(fav.listPath), QByteArray("0102\r\n"));
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("F\r\n"));
}

TEST_F(AppStart, TheUpdaterStartsOnlyAfterANormalEnd)
{
    const QString started = programDir + QStringLiteral("/started.txt");
    const QString updater = programDir + QStringLiteral("/updater.sh");
    write(updater, "#!/bin/sh\necho started > started.txt\n");
    ASSERT_TRUE(QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    updatehandoff::arm(updater, programDir);

    // An abnormal end leaves it unstarted (a start would have disarmed it).
    EXPECT_EQ(appstart::finish(1), 1);
    EXPECT_TRUE(updatehandoff::armed());
    EXPECT_EQ(appstart::finish(-1), -1);
    EXPECT_TRUE(updatehandoff::armed());

    EXPECT_EQ(appstart::finish(0), 0);
    EXPECT_FALSE(updatehandoff::armed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return testutil::readAll(started) == "started\n"; }, 10000));
}

}  // namespace
