#include "waituntil.h"
#include "fakeclock.h"
#include "loopbackserver.h"
#include "memgrowth.h"
#include "streamserver.h"
#include "platform/download.h"
#include "platform/transferloader.h"
#include "shell/reportqueue.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/reporterror.h"
#include "fifowatch.h"
#include "shell/sessionlog.h"
#include "base/textfile.h"
#include "platform/vbtimer.h"
#include "testutil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTcpServer>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <chrono>
#include <set>
#include <thread>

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
        EXPECT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
        ModData::resetAll();
    }
    // The reports the session log counts as not sent.
    static int countedInLog()
    {
        static const QRegularExpression count(QStringLiteral("\\r\\n(\\d+) 条错误报告"));
        int n = 0;
        const QString log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
        for (auto it = count.globalMatch(log); it.hasNext();) n += it.next().captured(1).toInt();
        return n;
    }
    // The query of the request line "GET /path?query HTTP/1.1".
    static QByteArray queryOf(const QByteArray &line)
    {
        const QByteArray target = line.split(' ').at(1);
        return target.mid(target.indexOf('?') + 1);
    }
    // The decoded value of key in a query.
    static QString valueOf(const QByteArray &query, const QByteArray &key)
    {
        for (const QByteArray &pair : query.split('&'))
            if (pair.startsWith(key + '=')) return QUrl::fromPercentEncoding(pair.mid(key.size() + 1));
        return QStringLiteral("<missing>");
    }
};

}  // namespace

TEST_F(ReportErrorTest, SendsTheQueryEncodedAndInOrder)
{
    ReportError(QStringLiteral("fmload"), -2147024891, QStringLiteral("对象 & 变量 a=b+c"), QStringLiteral(" 附加"));
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 1; }));
    const QByteArray line = server.requestLines.first();
    ASSERT_TRUE(line.startsWith("GET /up/error/submit.asp?")) << line.constData();
    const QByteArray query = queryOf(line);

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

TEST_F(ReportErrorTest, EmptyValuesKeepTheirEqualsSign)
{
    // Before the home screen has built its pages there is no bank version.
    ModData::BankVersion.clear();
    ModData::OsVersion.clear();
    ReportError(QStringLiteral("startload"), 0, QString(), QString());
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 1; }));
    EXPECT_EQ(queryOf(server.requestLines.first()).toStdString(),
              "pronm=Excel%202007&pver=&osver=&errsub=startload&errno=0&errdescript=");

    EXPECT_EQ(sessionlog::reportUrl(QStringLiteral("http://h"), {}, {}, {}, {}, -1, {}).toEncoded().toStdString(),
              "http://h/up/error/submit.asp?pronm=&pver=&osver=&errsub=&errno=-1&errdescript=");
}

TEST_F(ReportErrorTest, EveryReportOfABurstReachesASlowServer)
{
    // One server slower than the time-out, one that answers in time but not
    // fast enough for the whole burst within one time-out.
    for (const int answerMs : {5000, 300}) {
        SCOPED_TRACE(answerMs);
        FakeClockScope fake;
        server.requestLines.clear();
        server.answerDelayMs = answerMs;
        constexpr int kBurst = 39;
        for (int i = 1; i <= kBurst; ++i) ReportError(QStringLiteral("fmload"), i, QStringLiteral("x"), QString());
        // Four on the wire to one host; the rest wait their turn.
        EXPECT_EQ(reportqueue::pendingCount() - reportqueue::queuedCount(), 4);

        // Time moves only once every report sent so far has reached the server.
        for (int step = 0; step < 2000 && reportqueue::pendingCount() > 0; ++step) {
            ASSERT_TRUE(testutil::waitUntil(
                [&] { return server.requestLines.size() == kBurst - reportqueue::queuedCount(); }))
                << "step " << step << ", received " << server.requestLines.size();
            // A finished report's slot went to the next one waiting.
            if (reportqueue::queuedCount() > 0) {
                ASSERT_EQ(reportqueue::pendingCount() - reportqueue::queuedCount(), 4) << "step " << step;
            }
            fake.clock.advance(100);
        }
        EXPECT_EQ(reportqueue::pendingCount(), 0);
        std::set<QString> numbers;
        for (const QByteArray &line : std::as_const(server.requestLines))
            numbers.insert(valueOf(queryOf(line), "errno"));
        EXPECT_EQ(numbers.size(), size_t(kBurst));
    }
}

TEST_F(ReportErrorTest, ReportNamesFilesWithinTheBankAndTheLogKeepsThePath)
{
    ModData::AppPath = tmp.path(QStringLiteral("考试 题库"));
    ModData::DataDir = ModData::AppPath + QStringLiteral("/data/");
    const QString file = bankfiles::setTmFile(ModData::DataDir, 1);
    ReportError(QStringLiteral("startlianxi"), 53, QStringLiteral("File not found: ") + file,
                QStringLiteral(" (") + QDir::homePath() + QStringLiteral("/.config/settings.ini)"));
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 1; }));
    EXPECT_EQ(valueOf(queryOf(server.requestLines.first()), "errdescript").toStdString(),
              (QStringLiteral("File not found: data/") + QFileInfo(file).fileName() + QStringLiteral(" (settings.ini)"))
                  .toStdString());
    if (QDir::homePath() != u"/") {
        EXPECT_FALSE(server.requestLines.first().contains(QUrl::toPercentEncoding(QDir::homePath())));
    }
    EXPECT_TRUE(textfile::decodeGbk(testutil::readAll(ModData::SessionLog)).contains(file));
}

TEST(ReportWithoutPaths, AbsolutePathsBecomeNamesWithinTheBank)
{
    const QString app = QStringLiteral("/home/张 三/ks bank");
    const QString home = QStringLiteral("/home/张 三");
    // <tm> a bank file's name, <up> the update list's.
    const QString tm = bankfiles::setTmFile(QString(), 1), up = filenum::kUpdateList + QStringLiteral(".txt");
    const auto named = [&](const char *s) {
        return QString::fromUtf8(s).replace(QStringLiteral("<tm>"), tm).replace(QStringLiteral("<up>"), up);
    };
    const struct {
        const char *dataDir, *in, *out;
    } cases[] = {
        {"/home/张 三/ks bank/data/", "文件未找到: /home/张 三/ks bank/data/<tm>", "文件未找到: data/<tm>"},
        {"/home/张 三/ks bank/data/", "/home/张 三/ks bank/ksdata/1.txt 无法写入", "ksdata/1.txt 无法写入"},
        {"/mnt/题库/", "路径/文件访问错误: /mnt/题库/l20059.mxy", "路径/文件访问错误: 题库/l20059.mxy"},
        {"", "无法打开 /home/张 三/My Docs/a.xlsx", "无法打开 a.xlsx"},
        {"", "(/tmp/qt-1/settings.ini)", "(settings.ini)"},
        {"", "/home/张 三/ks bank/data//1.mxy, //srv/x.txt", "data//1.mxy, x.txt"},
        {"", "无效的网址: file:///home/张 三/a.htm", "无效的网址: a.htm"},
        {"", "C:\\Users\\li\\a.txt 丢失", "a.txt 丢失"},
        {"", "/home/张 三/ks bankx/y.txt", "y.txt"},
        // No absolute path: the text stays as it is.
        {"", "对象 & 变量 a=b+c 1/2 and/or", "对象 & 变量 a=b+c 1/2 and/or"},
        {"", "无效的网址: http://127.0.0.1:8088/up/<up>", "无效的网址: http://127.0.0.1:8088/up/<up>"},
        {"", "data/<tm> / 2", "data/<tm> / 2"},
    };
    for (const auto &c : cases) {
        const QString out = reporterror::withoutPaths(named(c.in), app, QString::fromUtf8(c.dataDir), home);
        EXPECT_EQ(out.toStdString(), named(c.out).toStdString()) << c.in;
    }
}

TEST_F(ReportErrorTest, LogEntryLayoutAndTwoEntriesInOneFile)
{
    FakeClockScope fake;
    fake.clock.setDateTime(QDateTime(QDate(2027, 2, 3), QTime(4, 5, 6)));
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
    EXPECT_EQ(l[1], QStringLiteral("2027-02-03 04:05:06"));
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
    EXPECT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 2; }));   // the server still hears of both
}

TEST_F(ReportErrorTest, AFloodWaitsBoundedAndTheRestIsCountedNotSent)
{
    server.silent = true;
    const int droppedBefore = reportqueue::droppedReports();
    for (int i = 1; i <= 1000; ++i) ReportError(QStringLiteral("readInfo"), i, QStringLiteral("x"), QString());
    // Four on the wire, a hundred waiting, the rest only counted.
    EXPECT_EQ(reportqueue::queuedCount(), 100);
    EXPECT_EQ(reportqueue::pendingCount(), 104);
    EXPECT_EQ(reportqueue::droppedReports() - droppedBefore, 896);
    // Every one is in the log all the same.
    QString log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    EXPECT_EQ(log.count(QStringLiteral("软件运行提示:readInfox")), 1000);

    // Once there is room, the next report goes out and the log says how many did not.
    reportqueue::dropPending();
    ReportError(QStringLiteral("fmload"), 1, QStringLiteral("y"), QString());
    EXPECT_EQ(reportqueue::pendingCount(), 1);
    log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    EXPECT_EQ(log.count(QStringLiteral("896 条错误报告因等待发送的报告过多而未发送")), 1);
    ReportError(QStringLiteral("fmload"), 2, QStringLiteral("y"), QString());
    log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    EXPECT_EQ(log.count(QStringLiteral("条错误报告因等待发送的报告过多而未发送")), 1) << "told once";
    reportqueue::dropPending();
}

TEST_F(ReportErrorTest, EntriesBeforeTheLogIsNamedWaitForIt)
{
    FakeClockScope fake;
    fake.clock.setDateTime(QDateTime(QDate(2027, 2, 3), QTime(4, 5, 6)));
    const QString logPath = ModData::SessionLog;
    ModData::SessionLog.clear();
    ReportError(QStringLiteral("readInfo"), 5, QStringLiteral("文件已损坏"), QString());
    fake.clock.advance(2000);
    ReportError(QStringLiteral("settings"), 75, QStringLiteral("设置文件"), QString());
    EXPECT_FALSE(QFile::exists(logPath));
    sessionlog::writeHeld(QString(), fake.clock.dateTime());   // no log yet: still held

    fake.clock.advance(1000);
    sessionlog::writeHeld(logPath, fake.clock.dateTime());
    const QString text = textfile::decodeGbk(testutil::readAll(logPath));
    const QStringList l = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 11) << qPrintable(text);
    EXPECT_EQ(l[1], QStringLiteral("2027-02-03 04:05:06")) << "each at its own time";
    EXPECT_EQ(l[2], QStringLiteral("软件运行提示:readInfo文件已损坏"));
    EXPECT_EQ(l[6], QStringLiteral("2027-02-03 04:05:08"));
    EXPECT_EQ(l[7], QStringLiteral("软件运行提示:settings设置文件"));
    sessionlog::writeHeld(logPath, fake.clock.dateTime());
    EXPECT_EQ(textfile::decodeGbk(testutil::readAll(logPath)), text) << "written once";

    // Only so many are held; the others are counted in one entry.
    QFile::remove(logPath);
    for (int i = 1; i <= 250; ++i) sessionlog::holdEntry(QString::number(i), fake.clock.dateTime());
    sessionlog::writeHeld(logPath, fake.clock.dateTime());
    const QString many = textfile::decodeGbk(testutil::readAll(logPath));
    EXPECT_TRUE(many.contains(QStringLiteral("\r\n200\r\n")));
    EXPECT_FALSE(many.contains(QStringLiteral("\r\n201\r\n")));
    EXPECT_TRUE(many.contains(QStringLiteral("启动期间另有 50 条记录未能保留")));
}

TEST_F(ReportErrorTest, ReportReturnsAtOnceAndGivesUpOnASilentServer)
{
    FakeClockScope fake;
    server.silent = true;
    bool reentered = false;
    // A report never spins an event loop in its caller: a queued call cannot run inside it.
    QMetaObject::invokeMethod(qApp, [&]() { reentered = true; }, Qt::QueuedConnection);
    ReportError(QStringLiteral("fmload"), 1, QStringLiteral("x"), QString());
    EXPECT_FALSE(reentered);
    EXPECT_EQ(reportqueue::pendingCount(), 1);
    EXPECT_FALSE(testutil::readAll(ModData::SessionLog).isEmpty());
    // The server has it and says nothing: the report waits out its second, no less.
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 1; }));
    EXPECT_TRUE(reentered);
    fake.clock.advance(999);
    QCoreApplication::processEvents();
    EXPECT_EQ(reportqueue::pendingCount(), 1);
    fake.clock.advance(1);
    EXPECT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
}

// The reply to a report is not used: a server answering each with an endless
// body gets the connection closed at its head, and nothing piles up here.
TEST_F(ReportErrorTest, AReportReadsNoneOfAnEndlessReply)
{
    constexpr int kReports = 30;
    server.announced = 2147483648;   // 2 GiB after each head
    server.stream = 2147483648;
    server.streamChunk = 64 * 1024;
    const MemoryGrowth growth;
    ASSERT_TRUE(growth.ok());
    for (int i = 0; i < kReports; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
    ASSERT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
    // A round trip to the server: whatever it still had to send went out meanwhile.
    server.routes["/flush"] = {200, "x"};
    http::Download flush(QUrl(server.base() + QStringLiteral("/flush")), {10, 60000, 60000});
    ASSERT_TRUE(testutil::waitUntil([&] { return flush.result() != http::Download::Result::Running; }));
    EXPECT_EQ(server.requestLines.size(), kReports + 1);
    EXPECT_LT(growth.bytes(), 64 * 1024 * 1024);
    EXPECT_LT(server.streamed, kReports * qint64(1024 * 1024)) << "filler handed to the network";
}

// However long this thread is kept from the reply (a loaded machine), the
// reply is read to its head and no further: a server on its own thread
// streams 2 GiB to each report and counts what was taken.
TEST_F(ReportErrorTest, AReportReadsOnlyTheHeadOfAnEndlessReplyHoweverBusyThisThreadIs)
{
    StreamServer endless;
    ASSERT_TRUE(endless.listening());
    {
        QSettings s(reporterror::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("report/server"), endless.base());
    }
    constexpr int kReports = 8;
    const MemoryGrowth growth;
    ASSERT_TRUE(growth.ok());
    for (int i = 0; i < kReports; ++i) {
        ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
        // Busy elsewhere for longer than a report may wait: the server has its head out meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(i < 4 ? 1500 : 0));
    }
    ASSERT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
    EXPECT_TRUE(testutil::waitUntil([&] { return endless.openReplies() == 0; }))
        << endless.openReplies() << " replies still going out";
    EXPECT_EQ(endless.requests(), kReports);
    EXPECT_LT(endless.mostToOne(), 1024 * 1024) << "bytes taken of one reply";
    EXPECT_LT(endless.sent(), kReports * 1024 * 1024LL);
    EXPECT_LT(growth.bytes(), 64 * 1024 * 1024);
}

// A reply whose head never ends, sent as fast as it is taken, ends a report
// all the same: its status line at most is read (an endless one is cut at
// the head's cap), the connection is closed and nothing piles up here. The
// report's time-out never falls due here: the head alone stops it.
TEST_F(ReportErrorTest, AReplyWhoseHeadNeverEndsIsCutAndClosed)
{
    using Endless = StreamServer::Endless;
    const struct {
        const char *name;
        Endless kind;
    } cases[] = {
        {"a status line that never ends", Endless::StatusLine},
        {"a header line that never ends", Endless::HeaderLine},
        {"header lines that never end", Endless::HeaderLines},
        {"a chunk line that never ends", Endless::ChunkLine},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeClockScope fake;
        StreamServer endless(c.kind, {});
        ASSERT_TRUE(endless.listening());
        {
            QSettings s(reporterror::settingsPath(), QSettings::IniFormat);
            s.setValue(QStringLiteral("report/server"), endless.base());
        }
        const MemoryGrowth growth;
        ASSERT_TRUE(growth.ok());
        ReportError(QStringLiteral("tkup"), 1, QStringLiteral("x"), QString());
        ASSERT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
        EXPECT_TRUE(testutil::waitUntil([&] { return endless.openReplies() == 0; })) << "the connection is closed";
        EXPECT_EQ(endless.requests(), 1);
        EXPECT_LT(endless.mostToOne(), 1024 * 1024) << "bytes taken of the reply";
        EXPECT_LT(growth.bytes(), 16 * 1024 * 1024);
    }
}

// A flood against a server that never answers, then the program's end: each
// report either went out or is counted in the log, those dropped while the
// flood went on and those the end kept from going out alike.
TEST_F(ReportErrorTest, EveryReportIsSentOrCountedByTheEnd)
{
    server.silent = true;
    constexpr int kRaised = 200;
    for (int i = 1; i <= kRaised; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
    // The first four go out; the end comes while they wait for an answer.
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 4; }));
    reportqueue::endOfRun();
    EXPECT_EQ(countedInLog(), kRaised - 4);
    EXPECT_EQ(reportqueue::pendingCount(), 0) << "nothing goes out after the end";

    // Ended before any went out: all of them counted.
    ModData::SessionLog = tmp.path(QStringLiteral("ksdata/20260101130000.txt"));
    for (int i = 1; i <= kRaised; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
    reportqueue::endOfRun();
    EXPECT_EQ(countedInLog(), kRaised);
    EXPECT_EQ(server.requestLines.size(), 4);
}

// A server that is gone refuses every report, and an address that is no web
// address takes none: those that had their turn did not go out either, and
// are counted by the end like those still waiting.
TEST_F(ReportErrorTest, ReportsThatFoundNoServerAreCountedByTheEnd)
{
    quint16 port = 0;
    {
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
        port = gone.serverPort();
    }
    for (const QString &server : {QStringLiteral("http://127.0.0.1:%1").arg(port), QStringLiteral("ftp://127.0.0.1:21")}) {
        SCOPED_TRACE(server.toStdString());
        ModData::SessionLog = tmp.path(QStringLiteral("ksdata/%1.txt").arg(QUrl(server).scheme()));
        QSettings(reporterror::settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("report/server"), server);
        for (int i = 1; i <= 1000; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
        ASSERT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
        reportqueue::endOfRun();
        const QString log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
        EXPECT_EQ(log.count(QStringLiteral("软件运行提示:tkupx")), 1000);
        EXPECT_EQ(countedInLog(), 1000) << "none reached a server";
    }
}

// Reports raised while transfers are held (start-up, until the home screen
// shows) wait their turn, bounded as ever: at the release they go out, and
// those the end finds still waiting are counted.
TEST_F(ReportErrorTest, HeldReportsWaitForTheReleaseAndAreSentOrCounted)
{
    transferloader::hold();
    for (int i = 1; i <= 3; ++i) ReportError(QStringLiteral("fmload"), i, QStringLiteral("x"), QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestLines.isEmpty());
    EXPECT_EQ(reportqueue::queuedCount(), 3) << "all three wait";
    transferloader::release();
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 3; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));

    transferloader::hold();
    for (int i = 1; i <= 150; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
    EXPECT_EQ(reportqueue::queuedCount(), 100);
    reportqueue::endOfRun();
    EXPECT_EQ(countedInLog(), 150) << "fifty dropped, a hundred still waiting";
    EXPECT_EQ(server.requestLines.size(), 3);
}

// Without the transfer engine (a module that cannot be loaded) no report
// goes out, and each is counted by the end.
TEST_F(ReportErrorTest, WithoutTheEngineEveryReportIsCountedByTheEnd)
{
    transferloader::setModulePath(tmp.path(QStringLiteral("missing.so")));
    for (int i = 1; i <= 10; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
    ASSERT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
    reportqueue::endOfRun();
    EXPECT_EQ(countedInLog(), 10);
    EXPECT_TRUE(server.requestLines.isEmpty());
}

// A server that takes each report and then resets the connection, and one
// that answers just within the time-out: what reached them is not counted
// again at the end, and sent and counted add up to what was raised.
TEST_F(ReportErrorTest, ReportsThatReachedAServerAreNotCountedAgain)
{
    QTcpServer resetting;
    ASSERT_TRUE(resetting.listen(QHostAddress::LocalHost, 0));
    int taken = 0;
    QObject::connect(&resetting, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = resetting.nextPendingConnection()) {
            s->setParent(&resetting);
            QObject::connect(s, &QTcpSocket::readyRead, [&taken, s] {
                if (s->readAll().contains("\r\n\r\n")) ++taken;
                s->abort();
            });
        }
    });
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "answers after 0.9 s" : "resets");
        FakeClockScope fake;
        server.answerDelayMs = 900;
        ModData::SessionLog = tmp.path(QStringLiteral("ksdata/%1.txt").arg(slow));
        const QString address = slow ? server.base() : QStringLiteral("http://127.0.0.1:%1").arg(resetting.serverPort());
        QSettings(reporterror::settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("report/server"), address);
        for (int i = 1; i <= 1000; ++i) ReportError(QStringLiteral("tkup"), i, QStringLiteral("x"), QString());
        const auto received = [&] { return slow ? int(server.requestLines.size()) : taken; };
        // Time moves only once every report that had its turn reached its server.
        for (int step = 0; step < 1000 && reportqueue::pendingCount() > 0; ++step) {
            ASSERT_TRUE(testutil::waitUntil([&] { return received() == 104 - reportqueue::queuedCount(); })) << step;
            fake.clock.advance(100);
        }
        reportqueue::endOfRun();
        EXPECT_EQ(received(), 104) << "four on the wire and a hundred waiting went out";
        EXPECT_EQ(countedInLog(), 896);
    }
}

// The head of the reply ends a report's request: a server that sends a head
// and then nothing holds no report until the time-out (which never comes here).
TEST_F(ReportErrorTest, TheHeadOfTheReplyEndsAReport)
{
    FakeClockScope fake;
    server.announced = 100;
    server.body = "";
    server.hold = true;
    ReportError(QStringLiteral("tkup"), 1, QStringLiteral("x"), QString());
    ASSERT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 1; }));
    EXPECT_TRUE(testutil::waitUntil([&] { return reportqueue::pendingCount() == 0; }));
    EXPECT_TRUE(testutil::waitUntil([&] { return server.openConnections() == 0; })) << "the connection is closed";
}

TEST_F(ReportErrorTest, InstalledAsTheErrorProtocolsReporter)
{
    reporterror::install();
    errorhook::raise(QStringLiteral("startload"), 75, QStringLiteral("路径错误"));
    errorhook::setReporter(nullptr);
    EXPECT_TRUE(textfile::decodeGbk(testutil::readAll(ModData::SessionLog)).contains(QStringLiteral("软件运行提示:startload路径错误")));
    EXPECT_EQ(ModData::ErrProcTag, QStringLiteral("startload"));
    EXPECT_TRUE(testutil::waitUntil([&] { return server.requestLines.size() == 1; }));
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

    // A FIFO there: the default, at once.
    const QString fifoPath = tmp.path(QStringLiteral("fifo.ini"));
    FifoWatch fifo(fifoPath);
    ASSERT_TRUE(fifo.made());
    reporterror::setSettingsPath(fifoPath);
    EXPECT_EQ(reporterror::reportServer(), QString::fromUtf16(reporterror::kDefaultServer));
    EXPECT_EQ(fifo.blockedReaders(), 0);
    reporterror::setSettingsPath({});
    QCoreApplication::processEvents();   // its log goes out in this test
}
