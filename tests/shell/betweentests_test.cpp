// What one test leaves behind never reaches the next one in the same test
// program: the reset the test main runs between two tests, tried on what
// tests leave behind.
#include "fakeclock.h"
#include "loopbackserver.h"
#include "reportcapture.h"
#include "testhooks.h"
#include "testutil.h"

#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/reportqueue.h"
#include "platform/vbtimer.h"
#include "shell/reporterror.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

TEST(BetweenTests, NoReportOfOneTestReachesTheNext)
{
    FakeClockScope fake;
    testutil::TempDir tmp;
    LoopbackServer server;
    server.silent = true;
    ModData::resetAll();

    // The first test: a window left loaded whose timer reports, ...
    QPointer<QWidget> window = new QWidget;
    window->setObjectName(QStringLiteral("LeftLoaded"));
    auto *timer = new VbTimer(window);
    QObject::connect(timer, &VbTimer::Timer, [] {
        errorhook::raise(QStringLiteral("leftTimer"), 5, QStringLiteral("from the first test"));
    });
    timer->configure(100, true);
    // ... a settings file that cannot be read, whose report goes out on the
    // next turn of the event loop, ...
    const QString folder = tmp.path(QStringLiteral("settings.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    reporterror::setSettingsPath(folder);
    reporterror::reportServer();
    // ... and a report still on its way to a server that does not answer.
    const QString settings = tmp.path(QStringLiteral("server.ini"));
    {
        QSettings s(settings, QSettings::IniFormat);
        s.setValue(QStringLiteral("report/server"), server.base());
    }
    reporterror::setSettingsPath(settings);
    ReportError(QStringLiteral("inFlight"), 1, QStringLiteral("x"), QString());
    ASSERT_EQ(reportqueue::pendingCount(), 1);

    testhooks::betweenTests();

    // The next test: none of it comes.
    ReportCapture cap;
    EXPECT_TRUE(window.isNull()) << "the window left loaded";
    EXPECT_EQ(reportqueue::pendingCount(), 0) << "the report on its way";
    fake.clock.advance(1000);
    QCoreApplication::processEvents();
    QStringList came;
    for (const ReportCapture::Report &r : cap.reports) came << r.tag + u' ' + r.text;
    EXPECT_TRUE(came.isEmpty()) << came.join(u'\n').toStdString();
    delete window.data();
    ModData::resetAll();
}
