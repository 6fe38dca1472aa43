// The question-bank update against a server the test starts on 127.0.0.1:
// a full update into the four folders, failed checks told as failures, a
// failed file, a hostile list, closing the window mid-download, a declined
// offer, and the banner. The window is opened and closed by real clicks.
#include "homefixture.h"

#include "fakeclock.h"
#include "fifowatch.h"
#include "home/frmupdata.h"
#include "home/updatehandoff.h"
#include "home/updaterun.h"
#include "loopbackserver.h"
#include "memgrowth.h"
#include "platform/download.h"
#include "platform/transferloader.h"
#include "reportcapture.h"
#include "shell/reporterror.h"
#include "streamserver.h"
#include "tlsserver.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

#include <functional>
#include <map>

namespace {

const QByteArray kListPath = "/up/qhyf/Excel%202007/exceldata/288895.txt";
const QByteArray kFileRoot = "/up/qhyf/Excel%202007/";
const QByteArray kBannerPath = "/up/ad/qhyf/170100.rar";

using Snapshot = std::map<QString, QByteArray>;

class UpdateTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        ModData::SubjectName = bankgen::sampleSubject();
        settings = tmp.path(QStringLiteral("settings.ini"));
        reporterror::setSettingsPath(settings);
        setSetting(QStringLiteral("update/server"), server.base());
        update::setProgramFile(programFile());
        updatehandoff::disarm();
        // Nothing is served but what a test routes.
        server.status = 404;
        server.body = "not here";
        // The program folder's own files, as an installation has them.
        write(programFile(), "old program");
        write(bank.programDir + QStringLiteral("/ver.txt"), "old ver");
        write(bank.programDir + QStringLiteral("/sMenu.sys"), "old menu");
        ASSERT_TRUE(QDir().mkpath(bankfiles::examDataDir(bank.programDir)));
        write(bankfiles::examDataDir(bank.programDir) + QStringLiteral("000001.mxy"), "old tab");
        write(ksFile(filenum::kBanner), "old banner\r\n");
        installedList = testutil::readAll(dataFile(filenum::kBankVersion));
    }
    void TearDown() override
    {
        FrmUpdata::unloadInstance();
        reporterror::setSettingsPath({});
        update::setProgramFile({});
        update::setMaxUpdateBytes(0);
        updatehandoff::disarm();
        HomeFixture::TearDown();
    }

    QString programFile() const { return bank.programDir + QStringLiteral("/ksexcel"); }
    void setSetting(const QString &key, const QString &value) const
    {
        QSettings s(settings, QSettings::IniFormat);
        s.setValue(key, value);
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void route(const QByteArray &path, const QByteArray &body, int status = 200)
    {
        server.routes[path] = {status, body};
    }
    // Every name gets body from the server (but the banner, which is not there).
    void serveEveryName(const QByteArray &body)
    {
        server.status = 200;
        server.body = body;
        route(kBannerPath, "", 404);
    }
    int requestsOf(const QByteArray &path) const { return int(server.paths().count(path)); }
    // An executable updater in the program folder, named by the setting.
    QString installUpdater(const QString &name, const QByteArray &script) const
    {
        const QString path = bank.programDir + QLatin1Char('/') + name;
        write(path, script);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        setSetting(QStringLiteral("update/updater"), name);
        return path;
    }
    // The update button, Yes to the offer, and the program's end.
    void acceptUpdate()
    {
        answer(true);
        openUpdate();
        ASSERT_TRUE(QTest::qWaitFor([this] { return exited == 1; }, kHangMs));
    }

    // Every file below the test's folder, hidden ones included.
    Snapshot snapshot() const
    {
        Snapshot s;
        QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileName() == u"settings.ini") continue;
            s[it.filePath().mid(tmp.path().size() + 1)] = it.fileInfo().isSymLink() ? QByteArray("link") : testutil::readAll(it.filePath());
        }
        return s;
    }
    // The files that differ between two snapshots, by their path within the
    // program folder, sorted and joined.
    static std::string changed(const Snapshot &before, const Snapshot &after)
    {
        QStringList out;
        for (const auto &[path, bytes] : after) {
            const auto was = before.find(path);
            if (was == before.end() || was->second != bytes) out << path.mid(5);   // without "prog/"
        }
        for (const auto &[path, bytes] : before)
            if (!after.count(path)) out << QStringLiteral("gone: ") + path;
        out.sort();
        return out.join(QStringLiteral(", ")).toStdString();
    }
    static std::string files(const QStringList &paths) { return paths.join(QStringLiteral(", ")).toStdString(); }

    // The home screen, loaded before a snapshot: its refresh writes the progress file.
    Snapshot homeAndSnapshot()
    {
        home();
        return snapshot();
    }
    // Opens the update window by the home screen's button, and lets the
    // 100 ms pass after which its check starts.
    FrmUpdata *openUpdate()
    {
        FrmFengmian *w = home();
        clickButton(w, 8);
        EXPECT_TRUE(FrmUpdata::isLoaded());
        fake.clock.advance(100);
        return FrmUpdata::isLoaded() ? FrmUpdata::instance() : nullptr;
    }
    // Waits until the check has told its result (or the window closed).
    static bool checked()
    {
        return QTest::qWaitFor([] {
            return !FrmUpdata::isLoaded() || FrmUpdata::instance()->Label2->caption() != FrmUpdata::checkingText();
        }, 20000);
    }
    static void clickIn(QWidget *control)
    {
        QWidget *w = control->window();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(w, control->rect().center()));
    }
    void answer(bool yes)
    {
        modalseam::push([this, yes](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            questions << box->text();
            auto *b = box->findChild<QAbstractButton *>(yes ? QStringLiteral("Yes") : QStringLiteral("No"));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        });
    }

    // Every timer of the update runs on this clock, moved on only where a
    // test says so: no time-out falls due because the machine is slow, and
    // each wait below ends by its condition.
    FakeClockScope fake;
    // The limit of a wait on a long transfer: there only so that a hang
    // fails, and past the test's own time limit, which ends a hang first.
    static constexpr int kHangMs = 120000;
    LoopbackServer server;
    QString settings;
    QByteArray installedList;
    QStringList questions;
};

}  // namespace

TEST_F(UpdateTest, AFullUpdateFillsTheFourFoldersInstallsTheListAndHandsOverTheProgram)
{
    const QByteArray list = "202701011200\r\n"
                            "D209912312359l38184\r\n"
                            "K209912312359170100\r\n"
                            "E209912312359000001\r\n"
                            "M209912312359sMenu.sys\r\n"
                            "M209912312359ksexcel.exe\r\n";
    route(kListPath, list);
    route(kFileRoot + "exceldata/l38184.rar", "<p>new help</p>");
    route(kFileRoot + "ksdata/170100.rar", "new banner\r\n");
    route(kFileRoot + "examdata/000001.rar", "new tab");
    route(kFileRoot + "sMenu.rar", "new menu");
    route(kFileRoot + "ksexcel.rar", "new program");
    // The updater: a script that tells how it was started.
    const QString updater = installUpdater(QStringLiteral("updater.sh"), "#!/bin/sh\necho \"$# $(pwd)\" > started.txt\n");
    const Snapshot before = homeAndSnapshot();

    ASSERT_NO_FATAL_FAILURE(acceptUpdate());

    EXPECT_EQ(questions, QStringList{QStringLiteral("题库有新文件，是否要进行升级？")});
    EXPECT_EQ(notices, QStringList{QStringLiteral("已更新5/5文件。请重新打开软件！\r\n新版程序将在软件退出后由升级程序安装。")});
    EXPECT_FALSE(FrmUpdata::isLoaded());
    EXPECT_EQ(requestsOf(kListPath), 1) << "the list is fetched once";
    const QStringList expected{QStringLiteral("examdata/000001.mxy"), QStringLiteral("exceldata/288895.mxy"),
                               QStringLiteral("exceldata/l38184.mxy"), QStringLiteral("ksdata/170100.mxy"),
                               QStringLiteral("ksdata/288895.mxy"), QStringLiteral("ksexcel_bak"),
                               QStringLiteral("sMenu.sys"), QStringLiteral("uprun.dll")};
    EXPECT_EQ(changed(before, snapshot()), files(expected));
    EXPECT_EQ(testutil::readAll(dataFile(QStringLiteral("l38184"))), "<p>new help</p>");
    EXPECT_EQ(testutil::readAll(ksFile(filenum::kBanner)), "new banner\r\n");
    EXPECT_EQ(testutil::readAll(bankfiles::examDataDir(bank.programDir) + QStringLiteral("000001.mxy")), "new tab");
    EXPECT_EQ(testutil::readAll(bank.programDir + QStringLiteral("/sMenu.sys")), "new menu");
    EXPECT_EQ(testutil::readAll(programFile()), "old program");
    EXPECT_EQ(testutil::readAll(programFile() + QStringLiteral("_bak")), "new program");
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), list);
    EXPECT_EQ(testutil::readAll(ksFile(filenum::kUpdateList)), list);
    EXPECT_EQ(testutil::readAll(bank.programDir + QStringLiteral("/uprun.dll")),
              QDir::toNativeSeparators(programFile() + QStringLiteral("_bak")).toUtf8() + "\r\n");

    // The updater waits for the program's normal end, then starts without a shell.
    ASSERT_TRUE(updatehandoff::armed());
    EXPECT_EQ(updatehandoff::armedUpdater(), updater);
    EXPECT_TRUE(updatehandoff::startArmed());
    EXPECT_FALSE(updatehandoff::armed());
    const QString started = bank.programDir + QStringLiteral("/started.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return testutil::readAll(started).endsWith('\n'); }, kHangMs));
    EXPECT_EQ(testutil::readAll(started), "0 " + QDir(bank.programDir).canonicalPath().toUtf8() + "\n");

    // The next start shows the new version.
    FrmFengmian::unloadInstance();
    EXPECT_EQ(FrmFengmian::instance()->LblInfo(0)->caption(), QStringLiteral("题库版本：V202701011200"));
}

TEST_F(UpdateTest, WithoutAnUpdaterTheProgramFileStaysBesideTheProgram)
{
    route(kListPath, "202701011200\r\nM209912312359ksexcel.exe\r\n");
    route(kFileRoot + "ksexcel.rar", "new program");
    for (const QString &updater : {QString(), QStringLiteral("missing.sh")}) {
        SCOPED_TRACE(updater.toStdString());
        QFile::remove(programFile() + QStringLiteral("_bak"));
        setSetting(QStringLiteral("update/updater"), updater);
        exited = 0;
        notices.clear();
        ASSERT_NO_FATAL_FAILURE(acceptUpdate());
        ASSERT_EQ(notices.size(), 1);
        const QString bak = QDir::toNativeSeparators(programFile() + QStringLiteral("_bak"));
        EXPECT_TRUE(notices[0].contains(bak)) << notices[0].toStdString();
        EXPECT_FALSE(updatehandoff::armed());
        EXPECT_EQ(testutil::readAll(programFile() + QStringLiteral("_bak")), "new program");
        // The next check finds the installed list current.
        textfile::writeBytes(dataFile(filenum::kBankVersion), installedList);
        FrmFengmian::unloadInstance();
    }
}

TEST_F(UpdateTest, AProgramFileIsDatedByTheRunningProgramNotByItsDownload)
{
    // The running program is newer than the listed one, and no download lies
    // beside it (the updater took the last one away): nothing to fetch.
    route(kListPath, "202701011200\r\nM200001010000ksexcel.exe\r\nD209912312359l38184\r\n");
    route(kFileRoot + "ksexcel.rar", "old listed program");
    route(kFileRoot + "exceldata/l38184.rar", "<p>new help</p>");
    QFile::remove(programFile() + QStringLiteral("_bak"));
    ASSERT_NO_FATAL_FAILURE(acceptUpdate());
    EXPECT_EQ(requestsOf(kFileRoot + "ksexcel.rar"), 0);
    EXPECT_EQ(requestsOf(kFileRoot + "exceldata/l38184.rar"), 1);
    EXPECT_FALSE(QFile::exists(programFile() + QStringLiteral("_bak")));
    EXPECT_EQ(testutil::readAll(programFile()), "old program");
}

TEST_F(UpdateTest, AWindowWithoutItsPicturesReportsEachAndStillChecks)
{
    route(kListPath, "202001011200\r\n");
    const QStringList names{picture::kAppIcon, picture::kMessageBoxBackground, picture::kLogo, picture::kOkButton};
    for (const QString &name : names) QFile::remove(dataFile(name));
    home();
    ReportCapture reports;
    FrmUpdata *w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked());
    QStringList told;
    for (const auto &r : reports.reports)
        if (r.tag == QStringLiteral("upload")) told << r.text;
    for (const QString &name : names) EXPECT_TRUE(told.contains(QStringLiteral("文件未找到: ") + name)) << name.toStdString();
    EXPECT_EQ(told.size(), 4);
    EXPECT_FALSE(w->Command1->size().isEmpty());
}

TEST_F(UpdateTest, AFailedCheckIsToldAsAFailureAndTheNextPressChecksAgain)
{
    const QByteArray good = "202701011200\r\nD209912312359l38184\r\n";
    const struct {
        const char *name;
        LoopbackServer::Reply list;
        QString says;
        QString newest;
    } cases[] = {
        {"error page with a list in it", {500, good}, FrmUpdata::badReplyText(), QString()},
        {"not found", {404, "<html>not found</html>"}, FrmUpdata::badReplyText(), QString()},
        {"a stamp too short", {200, "2027010112\r\nD209912312359l38184\r\n"}, FrmUpdata::badReplyText(), QString()},
        {"no stamp", {200, "<html><body>maintenance</body></html>"}, FrmUpdata::badReplyText(), QString()},
        {"empty", {200, ""}, FrmUpdata::badReplyText(), QString()},
        {"larger than 1 MiB", {200, good, 0, false, 1024 * 1024 + 1}, FrmUpdata::badReplyText(), QString()},
        {"cut short", {200, good, 0, false, good.size() + 10}, QStringLiteral("检测失败：升级服务器回复不完整。"), QString()},
        {"the installed version", {200, "202612011200\r\nD209912312359l38184\r\n"}, FrmUpdata::upToDateText(),
         QStringLiteral("202612011200")},
        {"an older version", {200, "202501011200\r\n"}, FrmUpdata::upToDateText(), QStringLiteral("202501011200")},
    };
    const Snapshot before = homeAndSnapshot();
    ReportCapture reports;
    int checks = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.routes[kListPath] = c.list;
        FrmUpdata *u = openUpdate();
        ASSERT_NE(u, nullptr);
        ASSERT_TRUE(checked());
        EXPECT_EQ(requestsOf(kListPath), ++checks);
        EXPECT_EQ(u->Label2->caption(), c.says);
        EXPECT_EQ(u->Label1->caption(), QStringLiteral("最新题库版本是：") + c.newest);
        EXPECT_EQ(u->LblVer->caption(), ModData::BankVersion);
        EXPECT_TRUE(u->isVisible());
        EXPECT_EQ(modalseam::shownCount(), 0) << "nothing is offered";
        clickIn(u->Command1);
        EXPECT_FALSE(FrmUpdata::isLoaded());
    }
    EXPECT_EQ(changed(before, snapshot()), "");
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(reports.count(QStringLiteral("tkup")), 0) << "a failed check reports nothing";

    // No server at all.
    setSetting(QStringLiteral("update/server"), QStringLiteral("http://127.0.0.1:1"));
    FrmUpdata *u = openUpdate();
    ASSERT_TRUE(checked());
    EXPECT_EQ(u->Label2->caption(), FrmUpdata::unreachableText());
}

TEST_F(UpdateTest, ASilentServerTimesOut)
{
    server.routes[kListPath] = {200, "", 0, true};
    FrmUpdata *u = openUpdate();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsOf(kListPath) == 1; }));
    ReportCapture reports;
    // The time-out of a page of 2 s: more than 2, at most 3 seconds.
    fake.clock.advance(2400);
    QCoreApplication::processEvents();   // what the clock's ticks posted; the time-out is on the clock
    EXPECT_EQ(u->Label2->caption(), FrmUpdata::checkingText());
    fake.clock.advance(200);
    ASSERT_TRUE(checked());
    // It took the connection: told as not answering in time, not as unreachable.
    EXPECT_EQ(u->Label2->caption(), QStringLiteral("检测失败：升级服务器没有及时回复。"));
    EXPECT_EQ(modalseam::shownCount(), 0);
    EXPECT_EQ(reports.count(QStringLiteral("tkup")), 0) << "a failed check reports nothing";
}

// A file whose server takes the request and never answers is told by the
// same cause as a list that never comes.
TEST_F(UpdateTest, AFileWhoseServerNeverAnswersIsToldSo)
{
    route(kListPath, "202701011200\r\nD209912312359l38183\r\nD209912312359l38184\r\n");
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    server.routes[kFileRoot + "exceldata/l38184.rar"] = {200, "", 0, true};   // connects, never answers
    answer(true);
    ASSERT_NE(openUpdate(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsOf(kFileRoot + "exceldata/l38184.rar") == 1; }, 20000));
    // Nothing for 15 s: the file is given up.
    fake.clock.advance(14000);
    QCoreApplication::processEvents();
    EXPECT_EQ(exited, 0);
    fake.clock.advance(1500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return exited == 1; }, 20000));
    EXPECT_EQ(notices, QStringList{QStringLiteral("已更新1/2文件，1个文件下载失败：升级服务器没有及时回复，题库版本不变。"
                                                  "请重新打开软件后再次升级！")});
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
}

TEST_F(UpdateTest, AFailedFileKeepsTheInstalledListAndAProgramFileThatFailedHandsNothingOver)
{
    const QByteArray list = "202701011200\r\n"
                            "D209912312359l38183\r\n"
                            "D209912312359l38184\r\n"
                            "K209912312359170100\r\n"
                            "M209912312359ksexcel.exe\r\n";
    route(kListPath, list);
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    // l38184 and the program file are not there (404).
    route(kFileRoot + "ksdata/170100.rar", "new banner\r\n");
    installUpdater(QStringLiteral("updater.sh"), "#!/bin/sh\n");
    const Snapshot before = homeAndSnapshot();

    ASSERT_NO_FATAL_FAILURE(acceptUpdate());
    EXPECT_EQ(notices, QStringList{QStringLiteral("已更新2/4文件，2个文件下载失败，题库版本不变。请重新打开软件后再次升级！")});
    EXPECT_EQ(changed(before, snapshot()),
              files(QStringList{QStringLiteral("exceldata/l38183.mxy"), QStringLiteral("ksdata/170100.mxy"),
                                QStringLiteral("ksdata/288895.mxy")}));
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
    EXPECT_FALSE(updatehandoff::armed());

    // The next start checks again, and offers the same list.
    FrmFengmian::unloadInstance();
    answer(false);
    openUpdate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return questions.size() == 2; }, 20000));
}

TEST_F(UpdateTest, AHostileListWritesOnlyWhereItMay)
{
    const QByteArray list = "202701011200\r\n"
                            "M209912312359esc\x1b[2Jape.mxy\r\n"
                            "M209912312359../outside.mxy\r\n"
                            "M209912312359..\\outside.mxy\r\n"
                            "D209912312359../../outside.mxy\r\n"
                            "K209912312359a/b/c.mxy\r\n"
                            "M209912312359/tmp/absolute\r\n"
                            "M209912312359C:\\absolute.mxy\r\n"
                            "M209912312359qhitpk.rar\r\n"
                            "M209912312359uprun.dll\r\n"
                            "M209912312359ver.txt\r\n"
                            "D209912312359288895\r\n"
                            "K209912312359288895\r\n"
                            "E209912312359start.sh\r\n"
                            "D209912312359helper.dll\r\n"
                            "M209912312359KSEXCEL.EXE\r\n"
                            "D209912312359l38183\r\n"
                            "D209912312359l38184\r\n";
    route(kListPath, list);
    serveEveryName("hostile");
    route(kFileRoot + "KSEXCEL.rar", "new program");
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    server.routes[kFileRoot + "exceldata/l38184.rar"] = {200, "x", 0, false, update::kMaxFileBytes + 1};
    // The configured updater, and files outside the program folder.
    installUpdater(QStringLiteral("qhitpk.rar"), "updater");
    write(tmp.path(QStringLiteral("outside.mxy")), "outside");
    const Snapshot before = homeAndSnapshot();
    ReportCapture reports;

    ASSERT_NO_FATAL_FAILURE(acceptUpdate());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("已更新2/3文件，1个文件大于64MB，未下载"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有7个文件的名称不安全，已跳过。"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有2个文件是可执行程序，升级不会下载，已跳过。"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有5个文件是本程序自己的文件，升级不会替换，已跳过。")))
        << notices[0].toStdString();
    // The refusals are logged once, with their count and the first of them,
    // without the control characters of any name.
    int refusals = 0;
    for (const auto &r : reports.reports) {
        if (!r.text.contains(QStringLiteral("refused"))) continue;
        ++refusals;
        EXPECT_TRUE(r.text.contains(QStringLiteral("14 entries refused"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral("esc?[2Jape.mxy"))) << r.text.toStdString();
        for (QChar c : r.text) EXPECT_NE(c.category(), QChar::Other_Control) << r.text.toStdString();
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(changed(before, snapshot()),
              files(QStringList{QStringLiteral("exceldata/l38183.mxy"), QStringLiteral("ksdata/288895.mxy"),
                           QStringLiteral("ksexcel_bak"), QStringLiteral("uprun.dll")}));
    EXPECT_EQ(testutil::readAll(programFile() + QStringLiteral("_bak")), "new program");
    // Only the listed files were asked for: nothing refused went out.
    const QList<QByteArray> asked = server.paths();
    EXPECT_EQ(asked.count(kListPath), 1);
    QList<QByteArray> files;
    for (const QByteArray &p : asked)
        if (p.startsWith(kFileRoot) && p != kListPath) files << p;
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (QList<QByteArray>{kFileRoot + "KSEXCEL.rar", kFileRoot + "exceldata/l38183.rar",
                                        kFileRoot + "exceldata/l38184.rar"}));
}

TEST_F(UpdateTest, ClosingTheWindowMidDownloadLeavesNothingHalfWritten)
{
    route(kListPath, "202701011200\r\nD209912312359l38183\r\nD209912312359l38184\r\n");
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    server.routes[kFileRoot + "exceldata/l38184.rar"] = {200, "", 0, true};   // never answers
    const Snapshot before = homeAndSnapshot();

    answer(true);
    FrmUpdata *u = openUpdate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsOf(kFileRoot + "exceldata/l38184.rar") == 1; }, 20000));
    ASSERT_TRUE(FrmUpdata::isLoaded());
    EXPECT_TRUE(u->isVisible());
    EXPECT_EQ(u->Label2->caption(), QStringLiteral("正在下载2/2……"));
    const QPointer<FrmUpdata> window(u);
    clickIn(u->Command1);
    EXPECT_FALSE(FrmUpdata::isLoaded());
    // The window takes its run and downloads with it: once it is gone,
    // nothing is left to tell but the stop itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.openConnections() == 0; })) << "the download is stopped";
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(notices, QStringList{FrmUpdata::stoppedText(1)});
    // The whole file stays; nothing else, no temporary file, no new list.
    EXPECT_EQ(changed(before, snapshot()),
              files(QStringList{QStringLiteral("exceldata/l38183.mxy"), QStringLiteral("ksdata/288895.mxy")}));
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
}

// Replies whose head or chunk lines never end, each sent as fast as it is
// taken, for the list, a listed file and the banner in turn. Each transfer
// is cut at its cap long before its time-out (the clock stands still here, so
// no time-out falls due), the window goes on, the server sees its connection
// closed, and this side's memory stays flat.
namespace {

using Endless = StreamServer::Endless;
const struct {
    const char *name;
    Endless kind;
} kEndlessReplies[] = {
    {"a header line that never ends", Endless::HeaderLine},
    {"header lines that never end", Endless::HeaderLines},
    {"a chunk line that never ends", Endless::ChunkLine},
};

}  // namespace

TEST_F(UpdateTest, TransfersWhoseRepliesNeverEndAreCutAtTheirCaps)
{
    const std::string list = "202701011200\r\nD209912312359l38184\r\n";
    const std::string listPath = kListPath.toStdString();
    const struct {
        const char *name;
        std::map<std::string, std::string> whole;   // the rest never ends
        QString says;                               // Label2 once checked
        bool accept;                                // Yes to the offer
        qint64 mostTaken;   // the transfer's cap, and what the sockets hold on the way
    } transfers[] = {
        {"the list (and the banner)", {}, FrmUpdata::badReplyText(), false, 4 * 1024 * 1024},
        {"a listed file (and the banner)", {{listPath, list}}, QString(), true, 80 * 1024 * 1024},
        {"the banner", {{listPath, "202612011200\r\n"}}, FrmUpdata::upToDateText(), false, 4 * 1024 * 1024},
    };
    home();
    for (const auto &t : transfers) {
        for (const auto &r : kEndlessReplies) {
            SCOPED_TRACE(std::string(t.name) + ", " + r.name);
            const int64_t start = fake.clock.now();
            StreamServer endless(r.kind, t.whole);
            ASSERT_TRUE(endless.listening());
            setSetting(QStringLiteral("update/server"), endless.base());
            write(ksFile(filenum::kBanner), "old banner\r\n");
            const MemoryGrowth growth;
            ASSERT_TRUE(growth.ok());
            exited = 0;
            notices.clear();
            if (t.accept) answer(true);
            FrmUpdata *u = openUpdate();
            ASSERT_NE(u, nullptr);
            if (t.accept) {
                ASSERT_TRUE(QTest::qWaitFor([this] { return exited == 1; }, kHangMs));
                ASSERT_EQ(notices.size(), 1);
                EXPECT_TRUE(notices[0].startsWith(QStringLiteral("已更新0/1文件，1个文件"))) << notices[0].toStdString();
                EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
            } else {
                ASSERT_TRUE(checked());
                EXPECT_EQ(u->Label2->caption(), t.says);
                EXPECT_TRUE(QTest::qWaitFor([u] { return u->findChildren<http::Download *>().isEmpty(); }))
                    << "the banner is given up";
            }
            EXPECT_EQ(fake.clock.now() - start, 100);
            EXPECT_EQ(testutil::readAll(ksFile(filenum::kBanner)), "old banner\r\n");
            EXPECT_TRUE(QTest::qWaitFor([&] { return endless.openReplies() == 0; }, kHangMs))
                << endless.openReplies() << " replies still going out";
            EXPECT_EQ(transferloader::liveTransfers(), 0);
            EXPECT_LT(endless.mostToOne(), t.mostTaken) << "bytes taken of one reply";
            EXPECT_LT(growth.bytes(), 16 * 1024 * 1024);
            FrmUpdata::unloadInstance();
            FrmFengmian::unloadInstance();
            home();
        }
    }
}

// Closing the window stops whatever it still fetches, the check or an
// accepted update's downloads, however it is closed (its 关闭, the frame's
// close box, Alt+F4): the server sees every connection closed at once.
TEST_F(UpdateTest, ClosingTheWindowStopsItsTransfers)
{
    const struct {
        const char *name;
        std::function<void(FrmUpdata *)> close;
    } closes[] = {
        {"关闭", [](FrmUpdata *u) { clickIn(u->Command1); }},
        {"the frame's close box", [](FrmUpdata *u) { testutil::closeRequest(u); }},
        {"Alt+F4", [](FrmUpdata *u) { testutil::altF4(u); }},
    };
    server.routes[kBannerPath] = {200, "", 0, true};   // never answers
    server.routes[kFileRoot + "exceldata/l38184.rar"] = {200, "", 0, true};   // never answers
    for (const auto &c : closes) {
        for (const bool downloading : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (downloading ? ", while downloading" : ", while checking"));
            server.routes[kListPath] = downloading ? LoopbackServer::Reply{200, "202701011200\r\nD209912312359l38184\r\n"}
                                                   : LoopbackServer::Reply{200, "", 0, true};   // never answers
            notices.clear();
            const int listAsked = requestsOf(kListPath);
            const int fileAsked = requestsOf(kFileRoot + "exceldata/l38184.rar");
            if (downloading) answer(true);
            FrmUpdata *u = openUpdate();
            ASSERT_NE(u, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return downloading ? requestsOf(kFileRoot + "exceldata/l38184.rar") == fileAsked + 1
                                   : requestsOf(kListPath) == listAsked + 1;
            }, 20000));
            ASSERT_TRUE(QTest::qWaitFor([this] { return server.openConnections() == 2; }, 20000))
                << "the banner, and the list or the file";
            ASSERT_TRUE(u->isVisible());
            c.close(u);
            const bool closed = !FrmUpdata::isLoaded();
            const int live = transferloader::liveTransfers();
            FrmUpdata::unloadInstance();   // a window left open would hold on to its transfers
            EXPECT_TRUE(closed);
            EXPECT_EQ(live, 0) << "transfers go on behind the closed window";
            EXPECT_TRUE(QTest::qWaitFor([this] { return server.openConnections() == 0; }, 20000));
            EXPECT_EQ(notices, downloading ? QStringList{FrmUpdata::stoppedText(0)} : QStringList{});
            EXPECT_EQ(exited, 0);
        }
    }
}

TEST_F(UpdateTest, TheBannerIsReplacedOnlyByAWholeOne)
{
    const QByteArray banner = textfile::encodeGbk(QStringLiteral("新横幅\r\n&HFF\r\nhttps://www.qhyf.example/\r\n"));
    const struct {
        const char *name;
        LoopbackServer::Reply reply;
        bool replaced;
    } cases[] = {
        {"whole", {200, banner}, true},
        {"not found", {404, banner}, false},
        {"too large", {200, banner, 0, false, update::kMaxBannerBytes + 1}, false},
        {"cut short", {200, banner, 0, false, banner.size() + 5}, false},
    };
    route(kListPath, "202612011200\r\n");   // up to date
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(ksFile(filenum::kBanner), "old banner\r\n");
        server.routes[kBannerPath] = c.reply;
        FrmUpdata *u = openUpdate();
        ASSERT_NE(u, nullptr);
        ASSERT_TRUE(checked());
        ASSERT_TRUE(QTest::qWaitFor([u] { return u->findChildren<http::Download *>().isEmpty(); }));
        EXPECT_EQ(testutil::readAll(ksFile(filenum::kBanner)), c.replaced ? banner : QByteArray("old banner\r\n"));
        clickIn(u->Command1);
    }
    // The home screen shows the new banner when it is next built.
    server.routes[kBannerPath] = {200, banner};
    FrmUpdata *u = openUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return testutil::readAll(ksFile(filenum::kBanner)) == banner; }));
    clickIn(u->Command1);
    FrmFengmian::unloadInstance();
    EXPECT_EQ(FrmFengmian::instance()->LblAD->caption(), QStringLiteral("新横幅"));
}

TEST_F(UpdateTest, DecliningClosesTheWindowAndTheNextPressChecksAgain)
{
    const QByteArray list = "202701011200\r\nD209912312359l38184\r\n";
    route(kListPath, list);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        answer(false);
        openUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return questions.size() == press; }, 20000));
        EXPECT_FALSE(FrmUpdata::isLoaded());
        EXPECT_EQ(requestsOf(kListPath), press);
    }
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
    EXPECT_EQ(testutil::readAll(ksFile(filenum::kUpdateList)), list);
    EXPECT_EQ(requestsOf(kFileRoot + "exceldata/l38184.rar"), 0);
}

TEST_F(UpdateTest, AListNamingTheCandidatesFilesLeavesThemByteForByte)
{
    // What the candidate did, in ksdata: progress, history, both lists with
    // their flags, the saved papers, wrong lists and the input-method setting.
    const char *const own[] = {"288893", "288892", "288862", "288872", "288863",
                               "288873", "288891", "182400", "182421", "288890"};
    for (const char *number : own) write(ksFile(QString::fromLatin1(number)), QByteArray("mine ") + number + "\r\n");
    // A damaged unit progress kept aside: the only copy of earlier progress.
    const QString kept = bankfiles::ksDataDir(bank.programDir) + QStringLiteral("288893.kept1");
    write(kept, QByteArray("TTTT\0\r\n", 7));
    const QByteArray list = "202701011200\r\n"
                            "K209912312359288893\r\n"
                            "K209912312359288892\r\n"
                            "K209912312359288862\r\n"
                            "K209912312359288872\r\n"
                            "K209912312359288863\r\n"
                            "K209912312359288873\r\n"
                            "K209912312359288891\r\n"
                            "K209912312359182400\r\n"
                            "K209912312359182421\r\n"
                            "K209912312359182455\r\n"
                            "K209912312359288890\r\n"
                            "K209912312359288862.jnl\r\n"
                            "K209912312359288863.jnl\r\n"
                            "K209912312359288891.jnl\r\n"
                            "K209912312359288893.kept1\r\n"
                            "M209912312359qhitpk.rar\r\n"
                            "K209912312359288894\r\n";
    route(kListPath, list);
    serveEveryName("server's bytes\r\n");
    // No updater is configured: its usual name stays reserved all the same.
    setSetting(QStringLiteral("update/updater"), QString());
    const Snapshot before = homeAndSnapshot();
    for (const char *number : own)
        ASSERT_EQ(before.count(QStringLiteral("prog/ksdata/") + QString::fromLatin1(number) + QStringLiteral(".mxy")), 1u) << number;
    ReportCapture reports;

    ASSERT_NO_FATAL_FAILURE(acceptUpdate());

    // Only the folder's other file came; the new list is installed.
    EXPECT_EQ(changed(before, snapshot()),
              files(QStringList{QStringLiteral("exceldata/288895.mxy"), QStringLiteral("ksdata/288894.mxy"),
                                QStringLiteral("ksdata/288895.mxy")}));
    EXPECT_EQ(testutil::readAll(ksFile(QStringLiteral("288894"))), "server's bytes\r\n");
    EXPECT_EQ(testutil::readAll(kept), QByteArray("TTTT\0\r\n", 7));
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), list);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("已更新1/1文件。"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有15个文件是考生自己的练习记录，升级不会替换，已跳过。")))
        << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有1个文件是本程序自己的文件，升级不会替换，已跳过。")))
        << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(QStringLiteral("名称不安全"))) << notices[0].toStdString();
    int refusals = 0;
    for (const auto &r : reports.reports) refusals += r.text.contains(QStringLiteral("16 entries refused"));
    EXPECT_EQ(refusals, 1);
    // Nothing refused was even asked for.
    for (const QByteArray &p : server.paths())
        EXPECT_TRUE(p == kListPath || p == kBannerPath || p == kFileRoot + "ksdata/288894.rar") << p.toStdString();
}

TEST_F(UpdateTest, NoPracticeOrPaperStartsWhileTheUpdateRuns)
{
    // The list comes only when the test lets it; the file never comes.
    route(kListPath, "202701011200\r\nD209912312359l38184\r\n");
    server.routes[kListPath].silent = true;
    server.routes[kFileRoot + "exceldata/l38184.rar"] = {200, "", 0, true};
    FrmFengmian *w = home();
    QStringList told;
    // The program's box, answered by its OK button.
    const auto answerBox = [&] {
        modalseam::push([&](QWidget *box) {
            auto *prompt = box->findChild<VbLabel *>(QStringLiteral("LblPrompt"));
            told << (prompt ? prompt->caption() : QString());
            auto *ok = box->findChild<qhyfButton *>(QStringLiteral("LblClick_1"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok->imgBack(), Qt::LeftButton, {}, ok->rect().center() - ok->imgBack()->pos());
        });
    };

    // While the list is awaited.
    FrmUpdata *u = openUpdate();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsOf(kListPath) == 1; }, 20000));
    clickButton(w, 4);    // the unit page
    clickButton(w, 50);   // unit 1
    answerBox();
    clickButton(w, 20);   // start
    EXPECT_FALSE(started.has_value());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], FrmUpdata::busyText());
    clickIn(u->Command1);

    // While the accepted update downloads: the practice, and a paper from its row.
    server.routes[kListPath].silent = false;
    answer(true);
    clickButton(w, 15);   // the start page, where the update button is
    u = openUpdate();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsOf(kFileRoot + "exceldata/l38184.rar") == 1; }, 20000));
    clickButton(w, 4);
    answerBox();
    clickButton(w, 20);
    EXPECT_FALSE(started.has_value());
    EXPECT_EQ(told.size(), 2);
    clickButton(w, 17);   // the paper page
    answerBox();
    clickButton(w, 70);   // its first paper
    EXPECT_FALSE(started.has_value());
    EXPECT_EQ(told.size(), 3);
    EXPECT_EQ(told.value(2), FrmUpdata::busyText());
    EXPECT_EQ(exited, 0);

    // Closed, the update is cancelled and the practice starts.
    clickIn(u->Command1);
    ASSERT_FALSE(FrmUpdata::isLoaded());
    clickButton(w, 16);   // the unit page
    clickButton(w, 20);
    EXPECT_EQ(started, session::StartTarget::Practice);
    EXPECT_EQ(told.size(), 3);
}

// A file refused for its size, or failed, stops its transfer before the
// result box opens: while the box waits for the candidate, nothing more is
// read, and the server sees the connection closed.
TEST_F(UpdateTest, ARefusedLastFileIsStoppedBeforeTheResultBoxOpens)
{
    constexpr qint64 k2GiB = 2147483648;
    const struct {
        const char *name;
        LoopbackServer::Reply reply;
        const char *told;
        qint64 mostSent;   // a head refused at once; a body read up to the file's cap
    } cases[] = {
        {"announces 2 GiB", {200, "", 0, false, k2GiB, k2GiB}, "已更新1/2文件，1个文件大于64MB，未下载", 8 * 1024 * 1024},
        {"grows past the cap without a length", {200, "", 0, false, -1, k2GiB}, "已更新1/2文件，1个文件大于64MB，未下载",
         96 * 1024 * 1024},
    };
    route(kListPath, "202701011200\r\nD209912312359l38183\r\nD209912312359l38184\r\n");
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    // The real box, answered through the modal seam.
    sysmsgbox::setTestHandler(nullptr);
    ModData::AppTitle = QStringLiteral("练习");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataFile(QStringLiteral("l38183")));
        server.routes[kFileRoot + "exceldata/l38184.rar"] = c.reply;
        server.streamed = 0;
        exited = 0;
        QString told;
        QString title;
        QMessageBox::Icon icon = QMessageBox::Critical;
        QMessageBox::StandardButtons buttons;
        int repliesWhileOpen = -1;
        bool closedWhileOpen = false;
        qint64 streamedWhileOpen = -1;
        qint64 streamedLater = -1;
        answer(true);
        modalseam::push([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            told = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            repliesWhileOpen = transferloader::liveTransfers();
            // As long as a candidate may leave the box open.
            closedWhileOpen = QTest::qWaitFor([this] {
                return server.openConnections() == 0 || server.streamed > 256 * 1024 * 1024;
            }, kHangMs);
            closedWhileOpen = closedWhileOpen && server.openConnections() == 0;
            streamedWhileOpen = server.streamed;
            // A round trip to the server: whatever it still had to send went out meanwhile.
            http::Download flush(QUrl(server.base() + QStringLiteral("/flush")), {10, 60000, 60000});
            EXPECT_TRUE(QTest::qWaitFor([&] { return flush.result() != http::Download::Result::Running; }, kHangMs));
            streamedLater = server.streamed;
            auto *ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
        openUpdate();
        ASSERT_TRUE(QTest::qWaitFor([this] { return exited == 1; }, kHangMs));
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.told))) << told.toStdString();
        // The result box: an OK button under the application title, no icon.
        EXPECT_EQ(title, QStringLiteral("练习"));
        EXPECT_EQ(buttons, QMessageBox::Ok);
        EXPECT_EQ(icon, QMessageBox::NoIcon);
        EXPECT_EQ(repliesWhileOpen, 0) << "the refused reply is gone before the box opens";
        EXPECT_TRUE(closedWhileOpen) << "the server still sends, " << server.streamed << " bytes so far";
        // What the sockets hold on the way, and for a body the file's cap.
        EXPECT_LT(streamedWhileOpen, c.mostSent);
        EXPECT_EQ(streamedLater, streamedWhileOpen);
        EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
        FrmFengmian::unloadInstance();
    }
}

// A list of tens of thousands of refused entries is told once, with the
// count, in the log and to the candidate.
TEST_F(UpdateTest, ThousandsOfRefusedEntriesAreToldOnceWithTheirCount)
{
    QByteArray list = "202701011200\r\n";
    for (int i = 0; i < 43000; ++i)
        list += i % 2 ? "K209912312359288893\r\n" : "M209912312359../out" + QByteArray::number(i % 10) + "\r\n";
    list += "D209912312359l38183\r\n";
    ASSERT_LT(list.size(), 1024 * 1024);
    route(kListPath, list);
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    ReportCapture reports;

    ASSERT_NO_FATAL_FAILURE(acceptUpdate());

    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("已更新1/1文件。"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有21500个文件的名称不安全，已跳过。"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("有21500个文件是考生自己的练习记录，升级不会替换，已跳过。")))
        << notices[0].toStdString();
    QStringList refusals;
    for (const auto &r : reports.reports)
        if (r.text.contains(QStringLiteral("refused"))) refusals << r.text;
    ASSERT_EQ(refusals.size(), 1) << refusals.size();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("43000 entries refused"))) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("line 2 (not a plain file name): ../out0")))
        << refusals[0].toStdString();
    EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), list);
}

// The files of one update together stay under a cap: once it is spent the
// rest are not even asked for, and the bank's list stays as it was.
TEST_F(UpdateTest, TheFilesOfOneUpdateStayUnderATotalCap)
{
    const QByteArray forty(40, 'f');
    const QByteArray three = "202701011200\r\n"
                             "D209912312359l38181\r\n"
                             "D209912312359l38182\r\n"
                             "D209912312359l38183\r\n";
    const struct {
        const char *name;
        LoopbackServer::Reply third;
        bool last;   // the refused file is the list's last
    } cases[] = {
        {"announced past what is left", {200, forty}, false},
        {"sent past what is left, no length", {200, forty, 0, false, -1}, false},
        {"the last file announced past what is left", {200, forty}, true},
        {"the last file sent past what is left", {200, forty, 0, false, -1}, true},
    };
    route(kFileRoot + "exceldata/l38181.rar", forty);
    route(kFileRoot + "exceldata/l38182.rar", forty);
    route(kFileRoot + "exceldata/l38184.rar", "small");
    update::setMaxUpdateBytes(100);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        route(kListPath, c.last ? three : three + "D209912312359l38184\r\n");
        server.routes[kFileRoot + "exceldata/l38183.rar"] = c.third;
        server.requestLines.clear();
        const Snapshot before = homeAndSnapshot();
        exited = 0;
        notices.clear();
        ASSERT_NO_FATAL_FAILURE(acceptUpdate());
        ASSERT_EQ(notices.size(), 1);
        // Told once, by the cap's own line: not counted again as failed downloads.
        const QString told = c.last ? QStringLiteral("已更新2/3文件，题库版本不变。请重新打开软件后再次升级！\r\n"
                                                     "本次升级的文件总量超过0MB，其余1个文件未下载。")
                                    : QStringLiteral("已更新2/4文件，题库版本不变。请重新打开软件后再次升级！\r\n"
                                                     "本次升级的文件总量超过0MB，其余2个文件未下载。");
        EXPECT_EQ(notices[0], told);
        EXPECT_FALSE(notices[0].contains(QStringLiteral("下载失败"))) << notices[0].toStdString();
        EXPECT_EQ(requestsOf(kFileRoot + "exceldata/l38183.rar"), 1);
        EXPECT_EQ(requestsOf(kFileRoot + "exceldata/l38184.rar"), 0) << "nothing is asked for past the cap";
        EXPECT_EQ(changed(before, snapshot()),
                  files(QStringList{QStringLiteral("exceldata/l38181.mxy"), QStringLiteral("exceldata/l38182.mxy"),
                                    QStringLiteral("ksdata/288895.mxy")}));
        EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
        // The next run starts afresh.
        for (const char *n : {"l38181", "l38182"}) QFile::remove(dataFile(QString::fromLatin1(n)));
        QFile::remove(ksFile(filenum::kUpdateList));
        FrmFengmian::unloadInstance();
    }
}

// Every way a file of the list is not put in place is told by its cause, in
// the box the candidate reads at the end.
TEST_F(UpdateTest, EachFileNotPutInPlaceIsToldByItsCause)
{
    const QString longName = QString(300, QLatin1Char('n'));
    const QString elsewhere = tmp.path(QStringLiteral("elsewhere.txt"));
    write(elsewhere, "not the program's");
    const QString l38184 = dataFile(QStringLiteral("l38184"));
    const auto none = [] {};
    const struct {
        const char *name;
        QByteArray entry;                 // the list's line besides l38183, which always comes
        std::function<void()> before;     // what the folder holds when the update starts
        bool linkDuringDownload;          // a link put at l38184 while it downloads
        const char16_t *told;
    } cases[] = {
        {"not on the server", "D209912312359l38185", none, false,
         u"已更新1/2文件，1个文件下载失败，题库版本不变。请重新打开软件后再次升级！"},
        {"a name too long to be saved", "D209912312359" + longName.toLatin1(), none, false, nullptr},
        {"a link put in its place while it downloads", "D209912312359l38184", none, true,
         u"已更新1/2文件，1个文件下载后未能保存（l38184.mxy），题库版本不变。请重新打开软件后再次升级！"},
        {"an unsafe name", "M209912312359../outside.mxy", none, false,
         u"已更新1/1文件。请重新打开软件！\r\n有1个文件的名称不安全，已跳过。"},
        {"a program's extension", "M209912312359setup.exe", none, false,
         u"已更新1/1文件。请重新打开软件！\r\n有1个文件是可执行程序，升级不会下载，已跳过。"},
        {"larger than a file may be", "D209912312359l38186", none, false,
         u"已更新1/2文件，1个文件大于64MB，未下载，题库版本不变。请重新打开软件后再次升级！"},
        // What stands in a file's place leaves it missing: the version stays, as after a failed download.
        {"a folder in its place", "D209912312359l38184", [&] { ASSERT_TRUE(QDir().mkpath(l38184)); }, false,
         u"已更新1/2文件，题库版本不变。请重新打开软件后再次升级！\r\n有1个文件的位置被链接或文件夹占用，未能替换。"},
        {"a link in its place", "D209912312359l38184", [&] { ASSERT_TRUE(QFile::link(elsewhere, l38184)); }, false,
         u"已更新1/2文件，题库版本不变。请重新打开软件后再次升级！\r\n有1个文件的位置被链接或文件夹占用，未能替换。"},
        {"an executable file in its place", "D209912312359l38184",
         [&] {
             write(l38184, "#!/bin/sh\n");
             QFile::setPermissions(l38184, QFile::permissions(l38184) | QFileDevice::ExeOwner);
         },
         false, u"已更新1/2文件，题库版本不变。请重新打开软件后再次升级！\r\n有1个文件的位置已有可执行文件，未能替换。"},
        {"the program's own file", "M209912312359ver.txt", none, false,
         u"已更新1/1文件。请重新打开软件！\r\n有1个文件是本程序自己的文件，升级不会替换，已跳过。"},
        {"the candidate's progress", "K209912312359288893", none, false,
         u"已更新1/1文件。请重新打开软件！\r\n有1个文件是考生自己的练习记录，升级不会替换，已跳过。"},
    };
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    route(kFileRoot + "exceldata/l38184.rar", "<p>four</p>");
    route(kFileRoot + "exceldata/" + longName.toLatin1() + ".rar", "<p>long</p>");
    server.routes[kFileRoot + "exceldata/l38186.rar"] = {200, "x", 0, false, 64 * 1024 * 1024 + 1};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray list = "202701011200\r\nD209912312359l38183\r\n" + c.entry + "\r\n";
        route(kListPath, list);
        c.before();
        server.onRequest = [&] {
            if (c.linkDuringDownload && server.paths().last() == kFileRoot + "exceldata/l38184.rar")
                QFile::link(elsewhere, l38184);
        };
        exited = 0;
        notices.clear();
        ASSERT_NO_FATAL_FAILURE(acceptUpdate());
        ASSERT_EQ(notices.size(), 1);
        const QString told = c.told ? QString::fromUtf16(c.told)
                                    : QStringLiteral("已更新1/2文件，1个文件下载后未能保存（%1.mxy），题库版本不变。"
                                                     "请重新打开软件后再次升级！").arg(longName);
        EXPECT_EQ(notices[0], told);
        EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)),
                  told.contains(QStringLiteral("题库版本不变")) ? installedList : list);
        EXPECT_EQ(testutil::readAll(elsewhere), "not the program's");
        // Afresh for the next row.
        server.onRequest = nullptr;
        QFile::remove(l38184);
        QDir().rmdir(l38184);
        QFile::remove(dataFile(QStringLiteral("l38183")));
        textfile::writeBytes(dataFile(filenum::kBankVersion), installedList);
        FrmFengmian::unloadInstance();
    }
}

// The close button, pressed while an accepted update downloads, stops it at
// once and says what was already replaced: nothing goes on behind the box.
TEST_F(UpdateTest, StoppingAnUpdateSaysSoAndWhatWasReplaced)
{
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    // Comes a second after it is asked for: while the box is open.
    server.routes[kFileRoot + "exceldata/l38184.rar"] = {200, "<p>four</p>", 1000};
    const struct {
        const char *name;
        QByteArray list;
        const char16_t *told;
    } cases[] = {
        {"after one file", "202701011200\r\nD209912312359l38183\r\nD209912312359l38184\r\n",
         u"升级已停止：已替换1个文件，题库版本不变。下次升级时会补齐其余文件。"},
        {"at the first file", "202701011200\r\nD209912312359l38184\r\n", u"升级已停止，没有文件被替换，题库版本不变。"},
    };
    int liveWhenTold = -1;
    bool replacedBehindTheBox = false;
    sysmsgbox::setTestHandler([&](const QString &, const QString &text) {
        notices << text;
        liveWhenTold = transferloader::liveTransfers();
        // The candidate reads the box; time goes on behind it.
        fake.clock.advance(2000);
        replacedBehindTheBox =
            QTest::qWaitFor([&] { return testutil::readAll(dataFile(QStringLiteral("l38184"))) == "<p>four</p>"; }, 1000);
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        route(kListPath, c.list);
        notices.clear();
        liveWhenTold = -1;
        const int asked = requestsOf(kFileRoot + "exceldata/l38184.rar");
        answer(true);
        FrmUpdata *u = openUpdate();
        ASSERT_NE(u, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(kFileRoot + "exceldata/l38184.rar") == asked + 1; }, 20000));
        clickIn(u->Command1);
        EXPECT_FALSE(FrmUpdata::isLoaded());
        EXPECT_EQ(notices, QStringList{QString::fromUtf16(c.told)});
        EXPECT_EQ(liveWhenTold, 0) << "transfers still running while the box is open";
        EXPECT_FALSE(replacedBehindTheBox);
        EXPECT_EQ(exited, 0);
        EXPECT_EQ(testutil::readAll(dataFile(filenum::kBankVersion)), installedList);
    }
    // A check, not an update, closes without a word.
    route(kListPath, "202612011200\r\n");
    notices.clear();
    FrmUpdata *u = openUpdate();
    ASSERT_TRUE(checked());
    clickIn(u->Command1);
    EXPECT_TRUE(notices.isEmpty());
}

// Without the transfer engine (its module missing, or a FIFO in its place)
// the home screen works on, and the update window says, at once, that the
// update's own parts are missing or damaged (not that the server cannot be
// reached): nothing is asked of the server and nothing waits.
TEST_F(UpdateTest, WithoutTheTransferEngineTheCheckSaysItsPartsAreMissing)
{
    route(kListPath, "202701011200\r\n");
    FifoWatch fifo(tmp.path(QStringLiteral("fifo.so")));
    ASSERT_TRUE(fifo.made());
    for (const QString &module : {tmp.path(QStringLiteral("missing.so")), tmp.path(QStringLiteral("fifo.so"))}) {
        SCOPED_TRACE(module.toStdString());
        transferloader::setModulePath(module);
        FrmUpdata *u = openUpdate();
        ASSERT_NE(u, nullptr);
        ASSERT_TRUE(checked());
        EXPECT_EQ(u->Label2->caption(), QStringLiteral("升级组件缺失或已损坏，请重新安装。"));
        clickIn(u->Command1);
        EXPECT_FALSE(FrmUpdata::isLoaded());
    }
    EXPECT_EQ(fifo.blockedReaders(), 0) << "waited on a FIFO in place of the module";
    EXPECT_TRUE(server.requestLines.isEmpty());
    EXPECT_TRUE(FrmFengmian::instance()->isVisible());
}

// An update server on https whose certificate is not verified is told as
// such, not as one that cannot be reached, and nothing is asked of it.
TEST_F(UpdateTest, AServerWhoseCertificateIsRefusedIsToldSo)
{
    ASSERT_TRUE(TlsServer::available()) << "Qt has no TLS here";
    using Certificate = TlsServer::Certificate;
    const struct {
        const char *name;
        Certificate certificate;
        QString says;
    } cases[] = {
        {"signed by itself", Certificate::SelfSigned, QStringLiteral("检测失败：升级服务器的证书未通过验证。")},
        {"for another name", Certificate::OtherName, QStringLiteral("检测失败：升级服务器的证书未通过验证。")},
        {"signed by a trusted authority", Certificate::Trusted, FrmUpdata::upToDateText()},
    };
    transferloader::setTrustedCa(TlsServer::authorityFile());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TlsServer tls(c.certificate);
        ASSERT_TRUE(tls.listening());
        tls.routes[kListPath] = TlsServer::ok("202612011200\r\n");
        setSetting(QStringLiteral("update/server"), tls.base());
        FrmUpdata *u = openUpdate();
        ASSERT_NE(u, nullptr);
        ASSERT_TRUE(checked());
        EXPECT_EQ(u->Label2->caption(), c.says);
        EXPECT_EQ(tls.requestLines.contains("GET " + kListPath + " HTTP/1.1"), c.certificate == Certificate::Trusted);
        clickIn(u->Command1);
    }
}

// A file refused for the length its head announces is reported with that
// length and the cap it is past.
TEST_F(UpdateTest, AFileRefusedForTheLengthItAnnouncesIsReportedWithIt)
{
    route(kListPath, "202701011200\r\nD209912312359l38186\r\n");
    server.routes[kFileRoot + "exceldata/l38186.rar"] = {200, "x", 0, false, 64 * 1024 * 1024 + 1};
    ReportCapture reports;
    ASSERT_NO_FATAL_FAILURE(acceptUpdate());
    QStringList told;
    for (const ReportCapture::Report &r : reports.reports)
        if (r.tag == u"tkup") told << r.text;
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("67108865 bytes announced, at most 67108864: "))) << told[0].toStdString();
}

// No file's bytes stay in memory while the result box waits for the
// candidate: when the downloads end no download holds a body, and once the
// box is open no download is left at all.
TEST_F(UpdateTest, NoFilesBytesStayInMemoryWhileTheResultBoxIsOpen)
{
    route(kListPath, "202701011200\r\nD209912312359l38183\r\nD209912312359l38184\r\n");
    route(kFileRoot + "exceldata/l38183.rar", "<p>three</p>");
    route(kFileRoot + "exceldata/l38184.rar", "<p>four</p>");
    qint64 heldAtTheEnd = -1;
    int downloadsWhileOpen = -1;
    // Yes to the offer, with the end of the downloads watched.
    modalseam::push([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        auto *run = FrmUpdata::instance()->findChild<update::Run *>();
        ASSERT_NE(run, nullptr);
        QObject::connect(run, &update::Run::installed, run, [&heldAtTheEnd, run] {
            heldAtTheEnd = 0;
            for (const http::Download *d : run->findChildren<http::Download *>()) heldAtTheEnd += d->body().size();
        });
        auto *yes = box->findChild<QAbstractButton *>(QStringLiteral("Yes"));
        ASSERT_NE(yes, nullptr);
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
    });
    sysmsgbox::setTestHandler([&](const QString &, const QString &text) {
        notices << text;
        downloadsWhileOpen = int(FrmUpdata::instance()->findChildren<http::Download *>().size());
    });
    openUpdate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return exited == 1; }, 20000));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("已更新2/2文件。"))) << notices[0].toStdString();
    EXPECT_EQ(heldAtTheEnd, 0) << "a download still holds its body";
    EXPECT_EQ(downloadsWhileOpen, 0) << "a download outlives the downloads' end";
}
