#include "loopbackserver.h"
#include "platform/http.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/reporterror.h"
#include "shell/sessionlog.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class ReportErrorTest : public ::testing::Test {
protected:
    testutil::TempDir tmp;
    LoopbackServer server;

    void SetUp() override
    {
        ModData::resetAll();
        reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
        QSettings s(reporterror::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("report/server"), server.base());
        s.sync();
        ModData::SubjectName = QStringLiteral("Excel 2007");
        ModData::BankVersion = QStringLiteral("2026.12.01");
        ModData::OsVersion = QStringLiteral("6.1");
        QDir().mkpath(tmp.path(QStringLiteral("ksdata")));
        ModData::SessionLog = tmp.path(QStringLiteral("ksdata/20260101120000.txt"));
    }
    void TearDown() override
    {
        reporterror::setSettingsPath({});
        EXPECT_TRUE(QTest::qWaitFor([&] { return http::pendingCount() == 0; }));
        ModData::resetAll();
    }
};

}  // namespace

TEST_F(ReportErrorTest, SendsTheQueryEncodedAndInOrder)
{
    ReportError(QStringLiteral("fmload"), -2147024891, QStringLiteral("对象 & 变量 a=b+c"), QStringLiteral(" 附加"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestLines.size() == 1; }));
    const QByteArray line = server.requestLines.first();
    ASSERT_TRUE(line.startsWith("GET /up/error/submit.asp?")) << line.constData();
    const QByteArray target = line.split(' ').at(1);
    const QByteArray query = target.mid(target.indexOf('?') + 1);

    // Keys in order, every reserved character of a value encoded.
    const QList<QByteArray> pairs = query.split('&');
    ASSERT_EQ(pairs.size(), 6) << query.constData();
    const char *keys[] = {"pronm", "pver", "osver", "errsub", "errno", "errdescript"};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(pairs[i].startsWith(QByteArray(keys[i]) + '=')) << pairs[i].constData();
    EXPECT_EQ(pairs[0], "pronm=Excel%202007");
    EXPECT_EQ(pairs[4], "errno=-2147024891");
    EXPECT_FALSE(query.contains(' '));
    EXPECT_FALSE(query.contains('+'));

    const QString descript = QUrl::fromPercentEncoding(pairs[5].mid(pairs[5].indexOf('=') + 1));
    EXPECT_EQ(descript, QStringLiteral("对象 & 变量 a=b+c 附加"));
    EXPECT_EQ(QUrl::fromPercentEncoding(pairs[1].mid(5)), QStringLiteral("2026.12.01"));
}

TEST_F(ReportErrorTest, LogEntryLayoutAndTwoEntriesInOneFile)
{
    ReportError(QStringLiteral("readInfo"), -5, QStringLiteral("无效的过程调用"), QStringLiteral("extra"));
    // The entry is written at once, before any reply.
    const QByteArray first = testutil::readAll(ModData::SessionLog);
    ASSERT_FALSE(first.isEmpty());
    ReportError(QStringLiteral("tkup"), 53, QStringLiteral("文件未找到"), QString());

    const QString text = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    const QStringList l = text.split(QStringLiteral("\r\n"));
    // "" time line3 line4 "" | "" time line3 line4 "" | (end)
    ASSERT_EQ(l.size(), 11) << qPrintable(text);
    EXPECT_EQ(l[0], QString());
    EXPECT_TRUE(QDateTime::fromString(l[1], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << qPrintable(l[1]);
    EXPECT_EQ(l[2], QStringLiteral("软件运行提示:readInfo无效的过程调用"));
    EXPECT_EQ(l[3], QStringLiteral("系统版本:6.1,软件版本:2026.12.01,-5"));
    EXPECT_EQ(l[4], QString());
    EXPECT_EQ(l[5], QString());
    EXPECT_EQ(l[7], QStringLiteral("软件运行提示:tkup文件未找到"));
    EXPECT_EQ(l[8], QStringLiteral("系统版本:6.1,软件版本:2026.12.01,53"));
    EXPECT_EQ(l[10], QString());
    EXPECT_FALSE(text.contains(QStringLiteral("extra"))) << "the extra text goes to the server only";
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(textfile::decodeGbk(first).startsWith(QStringLiteral("\r\n")));
}

TEST_F(ReportErrorTest, NothingLoggedWithoutSessionLogOrFolder)
{
    ModData::SessionLog.clear();
    ReportError(QStringLiteral("fmload"), 1, QStringLiteral("x"), QString());
    ModData::SessionLog = tmp.path(QStringLiteral("missing/log.txt"));
    ReportError(QStringLiteral("fmload"), 1, QStringLiteral("x"), QString());
    EXPECT_FALSE(QFile::exists(ModData::SessionLog));
    EXPECT_EQ(QDir(tmp.path(QStringLiteral("ksdata"))).entryList(QDir::Files).size(), 0);
    EXPECT_FALSE(QFile::exists(tmp.path(QStringLiteral("missing"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestLines.size() == 2; }));   // the server still hears of both
}

TEST_F(ReportErrorTest, ReportReturnsAtOnceAndGivesUpOnASilentServer)
{
    server.silent = true;
    bool reentered = false;
    // A report never spins an event loop in its caller: a queued call cannot run inside it.
    QMetaObject::invokeMethod(qApp, [&]() { reentered = true; }, Qt::QueuedConnection);
    ReportError(QStringLiteral("fmload"), 1, QStringLiteral("x"), QString());
    EXPECT_FALSE(reentered);
    EXPECT_EQ(http::pendingCount(), 1);
    EXPECT_FALSE(testutil::readAll(ModData::SessionLog).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return http::pendingCount() == 0; }, 5000));
    EXPECT_TRUE(reentered);
}

TEST_F(ReportErrorTest, InstalledAsTheErrorProtocolsReporter)
{
    reporterror::install();
    errorhook::raise(QStringLiteral("startload"), 75, QStringLiteral("路径错误"));
    errorhook::setReporter(nullptr);
    EXPECT_TRUE(textfile::decodeGbk(testutil::readAll(ModData::SessionLog)).contains(QStringLiteral("软件运行提示:startload路径错误")));
    EXPECT_EQ(ModData::ErrProcTag, QStringLiteral("startload"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestLines.size() == 1; }));
}

TEST(SessionLog, PathNamesTheLocalTime)
{
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(sessionlog::sessionLogPath(QStringLiteral("/p"), t), QStringLiteral("/p/ksdata/20260304050607.txt"));
}

TEST(SessionLog, AppendTrimsBlanksAndWritesGbk)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("log.txt"));
    sessionlog::appendLogAt(path, QStringLiteral("  中文  "), QDateTime(QDate(2026, 1, 2), QTime(13, 4, 5)));
    EXPECT_EQ(testutil::readAll(path), QByteArray("\r\n2026-01-02 13:04:05\r\n") + textfile::encodeGbk(QStringLiteral("中文")) + "\r\n");
}

TEST(ReportServer, DefaultUntilTheSettingNamesAnother)
{
    testutil::TempDir tmp;
    reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
    EXPECT_EQ(reporterror::reportServer(), QString::fromUtf16(reporterror::kDefaultServer));
    {
        QSettings s(reporterror::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("report/server"), QStringLiteral("https://report.qhyf.example"));
    }
    EXPECT_EQ(reporterror::reportServer(), QStringLiteral("https://report.qhyf.example"));
    reporterror::setSettingsPath({});
}
