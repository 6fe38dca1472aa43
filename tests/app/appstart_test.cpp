// The program's own start and end, as main runs them: the splash recovers
// what a killed save left, and a practice or a paper a killed run left open,
// before the home screen shows; an armed updater starts only after a normal end.
#include "appstartfixture.h"
#include "childprocess.h"
#include "fakeclock.h"
#include "killpoint.h"
#include "loopbackserver.h"
#include "testutil.h"

#include "app/appstart.h"
#include "base/bankfiles.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "home/frmfengmian.h"
#include "home/homerules.h"
#include "home/updatehandoff.h"
#include "shell/reportqueue.h"
#include "platform/modalseam.h"
#include "platform/registry.h"
#include "platform/vbcontrols.h"
#include "platform/singleinstance.h"
#include "platform/sysmsgbox.h"
#include "session/papertable.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <fstream>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AppStart : public AppStartFixture {
protected:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    // As an install has it: the bank ships a paper history of papers never
    // examined. Then the start.
    void startProgram()
    {
        const QString history = progress::PaperHistory::path(programDir);
        if (!QFile::exists(history)) {
            ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
            ASSERT_TRUE(progress::PaperHistory().write(history));
        }
        AppStartFixture::startProgram();
    }
};

// The sample bank's unit count.
int bankUnits(const QString &programDir)
{
    return home::readTableHead(bankfiles::paperTableFile(programDir + QStringLiteral("/exceldata/"))).unitCount;
}

// A unit of the sample bank as a whole-unit practice in the shared state.
int beginUnitPractice(const QString &programDir, int unit)
{
    using namespace ModData;
    ModData::resetAll();
    AppPath = programDir;
    const QString dataDir = programDir + QStringLiteral("/exceldata/");
    const home::TableHead head = home::readTableHead(bankfiles::paperTableFile(dataDir));
    const int count = PaperTable::unitCountOn(head.unitCountsLine, unit).questions;
    SetKind = 20;
    SetIndex = int16_t(unit);
    KsModel = 2;
    UnitCount = int16_t(head.unitCount);
    TmCount = int16_t(count);
    for (int i = 1; i <= count; ++i) TmCode[size_t(i)] = int16_t(unit * 100 + i);
    return count;
}

// The killed run of a unit practice (args: the program folder, the unit):
// questions 1, 2 and 4 done, question 3 marked, each change as the panel
// records it; then its end, killed at the save the caller names. Run as a
// fresh process: the test's own has started threads by then.
const bool gKilledUnitPractice = testutil::registerKillable(QStringLiteral("killedUnitPractice"), [](const QStringList &args) {
    if (beginUnitPractice(args.value(0), args.value(1).toInt()) < 4) _exit(1);
    practicerecord::begin();
    for (int q : {1, 2, 4}) {
        ModData::TmState[size_t(q)] = 5;
        practicerecord::save();
    }
    ModData::TmState[3] = 3;
    practicerecord::save();
    practicerecord::saveAtEnd();
});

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
    prepareStart();
    // Recovered while the splash still shows, the home screen built hidden.
    ASSERT_TRUE(FrmFengmian::isLoaded());
    EXPECT_FALSE(FrmFengmian::instance()->isVisible());
    EXPECT_FALSE(QFile::exists(progress::journalPath(fav)));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(testutil::readAll(fav.listPath), QByteArray("0102\r\n"));
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("F\r\n"));
    tick();
    EXPECT_EQ(ended, 0);
}

// The other start tests give the splash its tick on the fake clock; as
// installed, the system's clock gives it, and the home screen shows.
TEST_F(AppStart, OnTheSystemsClockTheSplashHandsOverByItself)
{
    VbClock::setDefault(nullptr);
    appstart::wire(programDir);
    ASSERT_TRUE(appstart::showSplash());
    ASSERT_TRUE(testutil::waitUntil([] { return FrmFengmian::isLoaded() && FrmFengmian::instance()->isVisible(); }))
        << boxes.join(u'\n').toStdString();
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
    ASSERT_TRUE(testutil::waitUntil([&] { return testutil::readAll(started) == "started\n"; }));
}

// The end counts in the log the reports that never went out: a flood
// against a server that never answers, ended before its turn came.
TEST_F(AppStart, TheEndCountsTheReportsThatNeverWentOut)
{
    LoopbackServer server;
    server.silent = true;
    QSettings(reporterror::settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("report/server"), server.base());
    ModData::SessionLog = tmp.path(QStringLiteral("session.txt"));
    reporterror::install();
    for (int i = 1; i <= 150; ++i) errorhook::raise(QStringLiteral("tkup"), i, QStringLiteral("x"));
    EXPECT_EQ(appstart::finish(0), 0);
    const QString log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n46 条错误报告因等待发送的报告过多而未发送\r\n"))) << log.right(300).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n104 条错误报告在程序结束时仍未发送\r\n"))) << log.right(300).toStdString();
    EXPECT_EQ(reportqueue::pendingCount(), 0);
}

// An updater that cannot run is reported at the very end, after the other
// reports were counted: that report too is counted, not lost unsent.
TEST_F(AppStart, AReportOfAnUpdaterThatCannotRunIsCountedAtTheEnd)
{
    LoopbackServer server;
    server.silent = true;
    QSettings(reporterror::settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("report/server"), server.base());
    ModData::SessionLog = tmp.path(QStringLiteral("session.txt"));
    reporterror::install();
    updatehandoff::arm(programDir + QStringLiteral("/no-updater"), programDir);
    EXPECT_EQ(appstart::finish(0), 0);
    const QString log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    EXPECT_TRUE(log.contains(QStringLiteral("升级程序无法运行"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n1 条错误报告在程序结束时仍未发送\r\n"))) << log.toStdString();
    EXPECT_EQ(reportqueue::pendingCount(), 0) << "nothing left to go out after the end";
    reportqueue::dropPending();
}

namespace {

// Whether this process has libcurl loaded.
bool curlLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}

// The program's start, in a process of its own, on a bank whose home screen
// reports a missing picture while it is built under the splash (args: the
// program folder, a scratch folder). Writes what it saw to the scratch
// folder's seen.txt, a line a stage: at its start, once the home screen is
// built (the splash's tick held back by the fake clock), and once the home
// screen shows.
const bool gStartWithAReport = testutil::registerChild(QStringLiteral("startWithAReport"), [](const QStringList &args) {
    const QString programDir = args.value(0), scratch = args.value(1);
    QStringList seen;
    const auto stage = [&](const char *name) {
        seen << QString::fromLatin1(name) + (curlLoaded() ? QStringLiteral(": libcurl") : QStringLiteral(": no libcurl"));
    };
    stage("start");
    FakeClockScope fake;
    LoopbackServer server;
    reporterror::setSettingsPath(scratch + QStringLiteral("/settings.ini"));
    QSettings(reporterror::settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("report/server"), server.base());
    registry::setStorePath(scratch + QStringLiteral("/registry.ini"));
    FrmStart::setLockPath(scratch + QStringLiteral("/ks.lock"));
    sysmsgbox::setTestHandler([](const QString &, const QString &) {});
    modalseam::setFallback([](QWidget *) {});
    FrmFengmian::setProgramEnd([] {});
    appstart::wire(programDir);
    if (appstart::showSplash() && testutil::waitUntil([] { return FrmFengmian::isLoaded(); })) {
        stage("built");
        seen.last() += QStringLiteral(", shown %1, asked %2, waiting %3")
                           .arg(FrmFengmian::instance()->isVisible())
                           .arg(server.requestLines.size())
                           .arg(reportqueue::pendingCount());
        const int waiting = reportqueue::pendingCount();
        fake.clock.advance(100);   // the splash's tick: the home screen shows
        if (testutil::waitUntil([&] { return server.requestLines.size() >= waiting; })) {
            stage("shown");
            seen.last() += QStringLiteral(", asked %1").arg(server.requestLines.size());
        }
    }
    reportqueue::dropPending();
    QFile out(scratch + QStringLiteral("/seen.txt"));
    if (out.open(QIODevice::WriteOnly)) out.write(seen.join(u'\n').toUtf8());
});

}  // namespace

// Start-up pays nothing for the network: the program does not link libcurl,
// and no transfer starts (nor is its engine loaded) before the home screen
// shows. A report raised while the home screen is built waits, and goes out
// once it has shown.
TEST_F(AppStart, NoTransferStartsBeforeTheHomeScreenShowsAndAReportRaisedMeanwhileWaits)
{
    ASSERT_TRUE(QFile::remove(programDir + QStringLiteral("/exceldata/l20060.mxy")));   // the home screen's background
    ASSERT_EQ(testutil::runInChild(QStringLiteral("startWithAReport"), {programDir, tmp.path()}), 0);
    const QStringList seen = QString::fromUtf8(testutil::readAll(tmp.path(QStringLiteral("seen.txt")))).split(u'\n');
    ASSERT_EQ(seen.size(), 3) << seen.join(u'\n').toStdString();
    EXPECT_EQ(seen[0].toStdString(), "start: no libcurl");
    const QStringList built = seen[1].split(QStringLiteral(", "));
    ASSERT_EQ(built.size(), 4) << seen[1].toStdString();
    EXPECT_EQ(built[0].toStdString(), "built: no libcurl");
    EXPECT_EQ(built[1].toStdString(), "shown 0");
    EXPECT_EQ(built[2].toStdString(), "asked 0");
    const int waiting = built[3].mid(8).toInt();
    EXPECT_GE(waiting, 1) << "the missing picture's report";
    EXPECT_EQ(seen[2].toStdString(), "shown: libcurl, asked " + std::to_string(waiting));
}

TEST_F(AppStart, APracticeKilledBeforeItsEndIsSavedAtTheNextStartAndToldOnce)
{
    // The bank's first unit and its last: every unit of the bank is one a record may name.
    const int units = bankUnits(programDir);
    ASSERT_EQ(units, 6);
    for (const int unit : {0, 5}) {
        SCOPED_TRACE(unit);
        QDir(bankfiles::ksDataDir(programDir)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
        write(ks(QStringLiteral("288893")), "FFFFF\r\n");
        // Killed in its end, at the first save.
        ASSERT_TRUE(testutil::killedAtWriteInChild(5, QStringLiteral("killedUnitPractice"),
                                                   {programDir, QString::number(unit)}));
        const int count = beginUnitPractice(programDir, unit);
        ModData::resetAll();
        ASSERT_TRUE(QFile::exists(ks(QStringLiteral("288897-0001"))));

        told.clear();
        errors.clear();
        cutTitles.clear();
        startProgram();
        EXPECT_EQ(told, QStringList{QStringLiteral("上次未能保存的进度（做对的题目、收藏的题目）现已保存。")});
        EXPECT_TRUE(cutTitles.isEmpty()) << "the notice's title runs under its close button: " << cutTitles.join(u'\n').toStdString();
        const auto lines = textfile::readLines(ks(QStringLiteral("288893")));
        ASSERT_TRUE(lines && lines->size() > unit);
        EXPECT_EQ(lines->at(unit), QStringLiteral("TTFT") + QString(count - 4, u'F'));
        EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288862"))), QByteArray::number(unit * 100 + 3).rightJustified(4, '0') + "\r\n");
        EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288872"))), QByteArray("F\r\n"));
        EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0001"))));
        EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0001.kept1")))) << "not set aside";
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        closeStart();
    }
}

// A second copy shows no splash and recovers nothing: the copy that runs
// owns the records.
TEST_F(AppStart, ASecondCopyShowsNoSplashAndLeavesTheRecordsToTheCopyThatRuns)
{
    SingleInstance other(tmp.path(QStringLiteral("ks.lock")));
    ASSERT_TRUE(other.tryAcquire());
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
    const QByteArray record = "practice\r\n20 0 0 2\r\n00010002\r\n55\r\nend\r\n";
    write(ks(QStringLiteral("288897")), record);

    appstart::wire(programDir);
    EXPECT_FALSE(appstart::showSplash());
    EXPECT_FALSE(FrmStart::isLoaded());
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("系统提示|考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。")});
    EXPECT_FALSE(FrmFengmian::isLoaded());
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288897"))), record);
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288893"))));
}

TEST_F(AppStart, ARecordThatIsNoRecordIsKeptAsideAndNothingIsApplied)
{
    const QByteArray pastLast =
        QByteArray::number(PaperTable::read(bankfiles::paperTableFile(programDir + QStringLiteral("/exceldata/"))).unitQuestionCount(0) + 1)
            .rightJustified(4, '0');
    const struct {
        const char *number;
        QByteArray bytes;
    } cases[] = {
        {"288897", "practice\r\n20 0 0 2\r\n0001\r\n"},                          // short
        {"288897", "practice\r\n20 0 0 2\r\n00010002\r\n55\r\nend"},              // no last line end
        {"288897", "practice\r\n20 0 0 2\r\n00010002\r\n55\r\nEND\r\n"},        // its last line not "end"
        {"288897", "practice\r\n20 0 0 3\r\n00010002\r\n55\r\nend\r\n"},          // counts differ
        {"288897", "practice\r\n20 0 0 2\r\n00010002\r\n59\r\nend\r\n"},          // a state past 7
        {"288897", "practice\r\n20 0 0 2\r\n0001\xb5\xa5\r\n55\r\nend\r\n"},     // other text
        {"288897", "practice\r\n20 0 0 2\r\n0001\xff\xff\r\n55\r\nend\r\n"},     // no GBK text
        {"288897", "practice\r\n20 0 0 2\r\n00011901\r\n55\r\nend\r\n"},          // unit 19: not in the bank
        {"288897", "practice\r\n6 0 0 2\r\n0001" + pastLast + "\r\n55\r\nend\r\n"}, // one past unit 0's last question
        {"288897", "practice\r\n6 0 0 2\r\n00010000\r\n55\r\nend\r\n"},        // question 00: no unit set holds it
        {"288897", "practice\r\n20 0 0 2\r\n00020001\r\n55\r\nend\r\n"},        // a whole unit's questions out of place
        {"288897", "practice\r\n20 19 0 2\r\n00010002\r\n55\r\nend\r\n"},         // whole unit 19
        {"288898", "paper\r\n1\r\n2026-12-15 16:00:00\r\nEND\r\n"},                // its last line not "end"
        {"288898", "paper\r\nx\r\n2026-12-15 16:00:00\r\nend\r\n"},                // no paper slot
        {"288898", ""},                                                              // empty, as a power cut may leave it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const QString number = QString::fromLatin1(c.number);
        QDir(bankfiles::ksDataDir(programDir)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
        write(ks(QStringLiteral("288893")), "FFFFF\r\n");
        write(ks(number), c.bytes);
        told.clear();
        errors.clear();
        startProgram();
        // A practice's record kept aside is told as such; a paper's, damaged,
        // still says a paper was sat and not handed in.
        if (number == QStringLiteral("288897")) {
            ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
            EXPECT_TRUE(told[0].startsWith(QStringLiteral("进度文件夹 ksdata 中的 288897.mxy（上次未能保存的进度）\r\n")));
            EXPECT_TRUE(told[0].endsWith(QStringLiteral("，未能保存，已原样保留为 288897.kept1。")));
        } else {
            EXPECT_EQ(told, QStringList{QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。")});
        }
        // The home screen pads the line to the unit; nothing was learned.
        EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288893"))).left(6), QByteArray("FFFFFF"));
        EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288862"))));
        EXPECT_FALSE(QFile::exists(ks(number)));
        EXPECT_EQ(testutil::readAll(bankfiles::ksDataDir(programDir) + number + QStringLiteral(".kept1")), c.bytes);
        ASSERT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
        EXPECT_TRUE(errors[0].contains(number)) << errors[0].toStdString();
        closeStart();
    }
}

// A record naming a unit's first and last questions is applied.
TEST_F(AppStart, ARecordOfAUnitsFirstAndLastQuestionsIsApplied)
{
    const int last = PaperTable::read(bankfiles::paperTableFile(programDir + QStringLiteral("/exceldata/"))).unitQuestionCount(0);
    ASSERT_GE(last, 3);
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
    write(ks(QStringLiteral("288893")), "FFFFF\r\n");
    // Unit 0's not-learned questions: its first and its last, both done.
    write(ks(QStringLiteral("288897")),
          "practice\r\n6 0 0 2\r\n0001" + QByteArray::number(last).rightJustified(4, '0') + "\r\n55\r\nend\r\n");
    startProgram();
    EXPECT_EQ(told, QStringList{QStringLiteral("上次未能保存的进度（做对的题目、收藏的题目）现已保存。")});
    const auto lines = textfile::readLines(ks(QStringLiteral("288893")));
    ASSERT_TRUE(lines && !lines->isEmpty());
    EXPECT_EQ(lines->at(0), QStringLiteral("T") + QString(last - 2, u'F') + QStringLiteral("T"));
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897"))));
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897.kept1"))));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A record whose flags would land on questions of another unit than the one
// its set was built from names no question of that unit: a not-learned set
// of unit 0 holding unit 1's question 3, a whole unit 0 holding unit 1's
// questions. Each is kept aside; unit 0's flags stay as they were.
TEST_F(AppStart, ARecordNamingAnotherUnitsQuestionsIsKeptAsideNotApplied)
{
    const QByteArray cases[] = {
        "practice\r\n6 0 0 1\r\n0103\r\n4\r\nend\r\n",
        "practice\r\n20 0 0 3\r\n010101020103\r\n444\r\nend\r\n",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        QDir(bankfiles::ksDataDir(programDir)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
        write(ks(QStringLiteral("288893")), "FFFFF\r\nFFFFF\r\n");
        write(ks(QStringLiteral("288897")), bytes);
        told.clear();
        startProgram();
        EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288893"))).left(5), QByteArray("FFFFF"))
            << "unit 0 got flags of questions never done in it";
        EXPECT_EQ(testutil::readAll(bankfiles::ksDataDir(programDir) + QStringLiteral("288897.kept1")), bytes);
        closeStart();
    }
}

// A copy of the program in a folder the candidate cannot write: the start
// says so once, naming the folder, and tells no failed save.
TEST_F(AppStart, AFolderThatCannotBeWrittenIsToldOnceAtStart)
{
    ASSERT_TRUE(testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}));
    const QString ksdata = bankfiles::ksDataDir(programDir);
    ASSERT_TRUE(QDir().mkpath(ksdata));
    ASSERT_TRUE(progress::PaperHistory().write(progress::PaperHistory::path(programDir)));
    ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0555), 0);
    startProgram();
    ::chmod(QFile::encodeName(ksdata).constData(), 0755);
    EXPECT_EQ(told, QStringList{progress::unwritableFolderText(programDir)});
    EXPECT_TRUE(told.value(0).contains(QDir::toNativeSeparators(QDir::cleanPath(ksdata)))) << told.value(0).toStdString();
    EXPECT_EQ(ended, 0);
}

TEST_F(AppStart, APaperKilledBeforeItsHandInIsToldOnceAndNotScored)
{
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
    const QByteArray history = "2026-12-15 15:45:00\r\n10\r\nE\r\n";
    write(ks(QStringLiteral("288892")), history);
    ModData::AppPath = programDir;
    ASSERT_TRUE(practicerecord::markPaperSat(1, QStringLiteral("2026-12-15 16:00:00")));
    ModData::resetAll();

    startProgram();
    EXPECT_EQ(told, QStringList{QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。")});
    EXPECT_TRUE(cutTitles.isEmpty()) << "the notice's title runs under its close button: " << cutTitles.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288898"))));
    EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288892"))), history);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A folder or a link at the paper record's name is no record of a paper
// sat: left alone, and no start tells an unscored paper for it.
TEST_F(AppStart, AFolderOrALinkNamedLikeThePaperRecordIsNoPaperSat)
{
    enum Kind { Folder, Link, Fifo };
    for (const Kind kind : {Folder, Link, Fifo}) {
        SCOPED_TRACE(kind == Folder ? "a folder" : kind == Link ? "a link" : "a FIFO");
        QDir(bankfiles::ksDataDir(programDir)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(programDir)));
        const QString paper = ks(QStringLiteral("288898"));
        if (kind == Folder) {
            ASSERT_TRUE(QDir().mkpath(paper));
        } else if (kind == Link) {
            write(tmp.path(QStringLiteral("elsewhere")), "paper\r\n1\r\n2026-12-15 16:00:00\r\nend\r\n");
            ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("elsewhere")), paper));
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(paper).constData(), 0600), 0);
        }
        for (int start = 0; start < 2; ++start) {
            told.clear();
            startProgram();
            EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
            closeStart();
        }
        EXPECT_EQ(QFileInfo(paper).isDir(), kind == Folder);
        EXPECT_EQ(QFileInfo(paper).isSymLink(), kind == Link);
        EXPECT_EQ(QFileInfo(paper).isFile(), kind == Link);   // a link to a file; a FIFO is none
        EXPECT_TRUE(QFileInfo::exists(paper));
    }
}

}  // namespace

namespace {

// Names like the program's own planted in ksdata, and records damaged past
// reading: the start goes on to the home screen, a record that can be read
// is applied, anything else is kept whole (aside, or where it is) and
// nothing is applied from it.
TEST_F(AppStart, PlantedNamesAndDamagedRecordsNeitherStopTheStartNorApplyAnything)
{
    const QByteArray good = "practice\r\n6 0 0 1\r\n0001\r\n4\r\nend\r\n";
    QByteArray lines;
    while (lines.size() < 10 * 1024 * 1024) lines += "practice\r\n";
    const struct {
        const char *what;
        QByteArray record;   // written at the record's place; empty: a folder there
        QByteArray kept1;    // already at 288897.kept1 when not empty
        bool readOnly;
        QByteArray unit0;    // unit 0's flags after the start
        QString keptAt;      // where the record's bytes are then ("" : gone, applied)
    } cases[] = {
        {"a kept copy already there", "practice\r\nx\r\n", "mine\r\n", false, "FFFFF", QStringLiteral("288897.kept2")},
        {"a read-only record", good, {}, true, "TFFFF", {}},
        {"a folder named like the record", {}, {}, false, "FFFFF", QStringLiteral("288897.mxy")},
        {"NULs", QByteArray("practice\r\n6 0 0 1\r\n00\0001\r\n4\r\nend\r\n", 33), {}, false, "FFFFF", QStringLiteral("288897.kept1")},
        {"GBK text", "practice\r\n6 0 0 1\r\n\xd6\xd0\xce\xc4\r\n4\r\nend\r\n", {}, false, "FFFFF", QStringLiteral("288897.kept1")},
        {"10 MB of lines", lines, {}, false, "FFFFF", QStringLiteral("288897.kept1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = bankfiles::ksDataDir(programDir);
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        write(ks(QStringLiteral("288893")), "FFFFF\r\n");
        const QString record = ks(QStringLiteral("288897"));
        if (c.record.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(record + QStringLiteral("/inner")));
        } else {
            write(record, c.record);
        }
        if (!c.kept1.isEmpty()) write(dir + QStringLiteral("288897.kept1"), c.kept1);
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(record, QFile::ReadOwner));
        }
        told.clear();
        errors.clear();
        startProgram();
        EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288893"))).left(5), c.unit0);
        if (c.keptAt.isEmpty()) {
            EXPECT_EQ(told, QStringList{QStringLiteral("上次未能保存的进度（做对的题目、收藏的题目）现已保存。")});
            EXPECT_FALSE(QFileInfo::exists(record));
        } else {
            // A record kept aside is told; what is no file of ours is left unsaid.
            if (c.keptAt.endsWith(QStringLiteral(".mxy")))
                EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
            else
                EXPECT_EQ(told, QStringList{QStringLiteral("进度文件夹 ksdata 中的 288897.mxy（上次未能保存的进度）\r\n"
                                                           "已损坏，未能保存，已原样保留为 %1。").arg(c.keptAt)});
            EXPECT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
            const QString inner = c.record.isEmpty() ? QStringLiteral("/inner") : QString();
            EXPECT_TRUE(QFileInfo::exists(dir + c.keptAt + inner));
            EXPECT_EQ(testutil::readAll(dir + c.keptAt), c.record);
        }
        if (!c.kept1.isEmpty()) {
            EXPECT_EQ(testutil::readAll(dir + QStringLiteral("288897.kept1")), c.kept1);
        }
        closeStart();
    }
}

// A practice killed inside a rewrite of its record may leave the rewrite's
// temporary file (where the file system names it before it is whole); the
// next start removes it, as it removes those of every other file of its
// own, and leaves alone what only looks like one: a link of that name (its
// target untouched), a FIFO, a name of no file it writes.
TEST_F(AppStart, AKillInsideARecordsRewriteLeavesNoTemporaryFileAfterTheNextStart)
{
    const QString dir = bankfiles::ksDataDir(programDir);
    const struct {
        int k;
        QByteArray unit0;   // what the record held before the kill, saved
    } cases[] = {{2, "TF"}, {4, "TTFT"}};
    for (const auto &[k, unit0] : cases) {
        SCOPED_TRACE(k);
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        write(ks(QStringLiteral("288893")), "FFFFF\r\n");
        // Killed at the k-th write of its record, its temporary file left as a kill leaves it.
        ASSERT_TRUE(testutil::killedAtWriteInChild(k, QStringLiteral("killedUnitPractice"), {programDir, QStringLiteral("0")}));
        ModData::resetAll();
        ASSERT_TRUE(QFile::exists(ks(QStringLiteral("288897-0001"))));
        const QStringList left = {QStringLiteral(".kssave~288897-0001.mxy.AbC123"), QStringLiteral(".kssave~288897-9999.mxy.x1Y2z3")};
        for (const QString &name : left) write(dir + name, "half");
        write(tmp.path(QStringLiteral("target")), "target");
        ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("target")), dir + QStringLiteral(".kssave~288897-0002.mxy.LnK123")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral(".kssave~288897-0003.mxy.FiF012")).constData(), 0600), 0);
        const QStringList notOurs = {QStringLiteral(".kssave~288897-0001.kept1.AbC123"), QStringLiteral(".kssave~288897-01.mxy.AbC123"),
                                     QStringLiteral(".kssave~288897-0001.mxy.AbC12")};
        for (const QString &name : notOurs) write(dir + name, "keep");

        startProgram();
        for (const QString &name : left) EXPECT_FALSE(QFile::exists(dir + name)) << name.toStdString();
        const QStringList now = QDir(dir).entryList({QStringLiteral(".kssave~*")}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
        QStringList expected = notOurs + QStringList{QStringLiteral(".kssave~288897-0002.mxy.LnK123"), QStringLiteral(".kssave~288897-0003.mxy.FiF012")};
        expected.sort();
        EXPECT_EQ(now, expected);
        EXPECT_EQ(testutil::readAll(tmp.path(QStringLiteral("target"))), QByteArray("target"));
        EXPECT_EQ(testutil::readAll(ks(QStringLiteral("288893"))).left(unit0.size()), unit0);
        FrmStart::unloadInstance();
        FrmFengmian::unloadInstance();
    }
}

}  // namespace
