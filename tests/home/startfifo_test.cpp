// A start on a damaged bank while the settings file is a FIFO: the error
// reports of the start read the settings for their server, and none may wait
// on the FIFO; the candidate gets the damaged bank's message.
#include "waituntil.h"
#include "fifowatch.h"
#include "testutil.h"

#include "base/bankfiles.h"
#include "base/moddata.h"
#include "home/frmfengmian.h"
#include "platform/registry.h"
#include "platform/sysmsgbox.h"
#include "session/progress.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(StartFifoTest, ADamagedBankIsToldWhileTheSettingsFileIsAFifo)
{
    testutil::TempDir tmp;
    ModData::resetAll();
    const QString programDir = tmp.path(QStringLiteral("prog"));
    QString why;
    ASSERT_TRUE(testutil::copySampleBank(programDir, &why)) << why.toStdString();
    ModData::AppPath = programDir;
    // The module-number file cannot be read: the home screen refuses the bank.
    const QString moduleFile = programDir + QStringLiteral("/exceldata/288899.mxy");
    ASSERT_TRUE(QFile::remove(moduleFile));
    ASSERT_TRUE(QDir().mkpath(moduleFile));

    FifoWatch settings(tmp.path(QStringLiteral("settings.ini")));
    ASSERT_TRUE(settings.made());
    FifoWatch store(tmp.path(QStringLiteral("registry.ini")));
    ASSERT_TRUE(store.made());
    reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
    registry::setStorePath(tmp.path(QStringLiteral("registry.ini")));
    reporterror::install();

    QStringList boxes;
    int ended = 0;
    sysmsgbox::setTestHandler([&](const QString &title, const QString &text) { boxes << title + u'|' + text; });
    FrmFengmian::setProgramEnd([&] { ++ended; });
    FrmStart::setLockPath(tmp.path(QStringLiteral("ks.lock")));
    FrmStart::setPrepare([] {
        progress::recoverAtStartup(ModData::AppPath);
        FrmFengmian::instance();
    });
    FrmStart::setHandOver([] {
        if (FrmFengmian::isLoaded()) FrmFengmian::instance()->show();
    });

    FrmStart *splash = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    splash->show();
    ASSERT_TRUE(testutil::waitUntil([&] { return ended > 0; })) << boxes.join(u'\n').toStdString();

    EXPECT_EQ(settings.blockedReaders(), 0) << "a report waited on the settings FIFO";
    EXPECT_EQ(store.blockedReaders(), 0) << "the first run waited on the registry FIFO";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("题库错误|题库无法使用"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("288899.mxy"))) << boxes[0].toStdString();
    FrmStart::unloadInstance();
    FrmFengmian::unloadInstance();
    // The settings' queued log goes out in this test.
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}
