#include "waituntil.h"
#include "bank.h"
#include "fakeclock.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"
#include "platform/modalseam.h"
#include "platform/sysmsgbox.h"
#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"
#include "reportcapture.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"
#include "shell/reportqueue.h"
#include "base/textfile.h"
#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "testutil.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FrmStartTest : public ::testing::Test {
protected:
    testutil::TempDir tmp;
    FakeClockScope fake;
    ReportCapture cap;
    QStringList boxes;
    int handOvers = 0;
    QStringList order;   // prepare and hand-over, in the order they ran
    QPointer<QWidget> next;   // stands in for the home screen main hands over to

    void SetUp() override
    {
        ModData::resetAll();
        bankgen::Bank bank;
        bank.programDir = tmp.path(QStringLiteral("prog"));
        ASSERT_TRUE(bank.prepare());
        ASSERT_TRUE(bankgen::writeShellPart(bank));
        ModData::AppPath = bank.programDir;
        registry::setStorePath(tmp.path(QStringLiteral("reg.ini")));
        FrmStart::setLockPath(tmp.path(QStringLiteral("ks.lock")));
        FrmStart::setPrepare([this] { order << QStringLiteral("prepare"); });
        FrmStart::setHandOver([this] {
            order << QStringLiteral("hand over");
            ++handOvers;
            next = new QWidget;
            next->show();
        });
        sysmsgbox::setTestHandler([this](const QString &t, const QString &x) { boxes << t << x; });
    }
    void TearDown() override
    {
        FrmStart::unloadInstance();
        delete next;
        FrmStart::releaseLock();
        FrmStart::setHandOver(nullptr);
        FrmStart::setPrepare(nullptr);
        FrmStart::setLockPath({});
        sysmsgbox::setTestHandler(nullptr);
        registry::setStorePath({});
        ModData::resetAll();
    }
};

}  // namespace

TEST_F(FrmStartTest, LoadLaysOutTheSplashAndHandsOverOnTheFirstTick)
{
    QPointer<FrmStart> w = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    w->show();
    ASSERT_TRUE(testutil::waitExposed(w));

    EXPECT_TRUE(QDir(ModData::AppPath + QStringLiteral("/ksdata")).exists()) << "created when missing";
    EXPECT_GT(ModData::ScaleX, 0);
    EXPECT_EQ(w->size(), QSize(twips::xPx(6000), twips::yPx(3000)));
    EXPECT_FALSE(w->backgroundImage().isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("计算机应用能力考试模拟练习系统"));

    auto *label = w->findChild<VbLabel *>(QStringLiteral("Label1"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->caption(), QStringLiteral("正在启动中文电子表格，请稍候..."));
    EXPECT_EQ(label->foreColor(), QColor(Qt::white));
    EXPECT_EQ(label->y(), twips::yPx(2160));
    EXPECT_LE(std::abs(label->x() * 2 + label->width() - w->width()), 1) << "centred";

    EXPECT_EQ(ModData::KsName, QStringLiteral("青禾1"));
    EXPECT_EQ(ModData::ModuleNo, 7);
    EXPECT_FALSE(ModData::OsVersion.isEmpty());
    EXPECT_TRUE(ModData::SessionLog.isEmpty());
    for (const auto &r : cap.reports) ADD_FAILURE() << qPrintable(r.tag + r.text);

    fake.clock.setDateTime(QDateTime(QDate(2027, 2, 3), QTime(8, 7, 5, 950)));
    fake.clock.advance(99);
    EXPECT_EQ(handOvers, 0);
    fake.clock.advance(1);
    ASSERT_EQ(handOvers, 1);
    EXPECT_TRUE(next && next->isVisible());
    EXPECT_EQ(ModData::SessionLog, ModData::AppPath + QStringLiteral("/ksdata/20270203080706.txt"));
    EXPECT_TRUE(testutil::waitUntil([&] { return w.isNull(); })) << "the splash closes";

    // A further tick would find nothing to do; the timer is off anyway.
    fake.clock.advance(500);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(boxes.isEmpty());

    // The single-copy lock outlives the splash: it is held for the whole run.
    SingleInstance second(tmp.path(QStringLiteral("ks.lock")));
    EXPECT_FALSE(second.tryAcquire()) << "a second copy started now would run beside this one";
}

TEST_F(FrmStartTest, LaterTickWithFirstTickClearedDoesNothing)
{
    QPointer<FrmStart> w = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    fake.clock.advance(100);
    ASSERT_EQ(handOvers, 1);
    const QString log = ModData::SessionLog;
    if (w) {
        EXPECT_FALSE(w->firstTick());
        w->Timer1->setEnabled(true);   // even re-armed, the tick hands over only once
        fake.clock.advance(100);
    }
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(ModData::SessionLog, log);
}

// The next window is built while the splash waits: once the splash is on
// screen, before the tick, and only once; a splash that never painted has the
// tick build it just before the hand-over.
TEST_F(FrmStartTest, TheNextWindowIsPreparedWhileTheSplashWaits)
{
    {
        QPointer<FrmStart> w = FrmStart::instance();
        ASSERT_TRUE(FrmStart::isLoaded());
        EXPECT_TRUE(order.isEmpty()) << "prepared before the splash is on screen";
        w->show();
        ASSERT_TRUE(testutil::waitUntil([&] { return !order.isEmpty(); }));
        EXPECT_EQ(order, QStringList{QStringLiteral("prepare")});
        EXPECT_EQ(handOvers, 0);
        w->repaint();
        QCoreApplication::processEvents();
        fake.clock.advance(100);
        EXPECT_EQ(order, (QStringList{QStringLiteral("prepare"), QStringLiteral("hand over")}));
        ASSERT_TRUE(testutil::waitUntil([&] { return w.isNull(); }));
    }
    FrmStart::releaseLock();
    delete next;
    order.clear();

    QPointer<FrmStart> hidden = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    fake.clock.advance(100);
    EXPECT_EQ(order, (QStringList{QStringLiteral("prepare"), QStringLiteral("hand over")}));
}

// A box shown while preparing (a bank error, say) runs an event loop in which
// the tick can come: the hand-over still waits for the preparation's end.
TEST_F(FrmStartTest, ATickDuringThePreparationHandsOverOnlyAfterIt)
{
    FrmStart::setPrepare([this] {
        order << QStringLiteral("prepare begins");
        fake.clock.advance(150);
        order << QStringLiteral("prepare ends");
    });
    QPointer<FrmStart> w = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    w->show();
    ASSERT_TRUE(testutil::waitUntil([&] { return order.size() >= 2; }));
    EXPECT_EQ(order, (QStringList{QStringLiteral("prepare begins"), QStringLiteral("prepare ends"),
                                  QStringLiteral("hand over")}));
    EXPECT_EQ(handOvers, 1);
    fake.clock.advance(500);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(testutil::waitUntil([&] { return w.isNull(); })) << "the splash closes";
}

TEST_F(FrmStartTest, SecondCopyShowsTheNoticeAndReadsNothing)
{
    SingleInstance other(tmp.path(QStringLiteral("ks.lock")));
    ASSERT_TRUE(other.tryAcquire());
    QPointer<FrmStart> w = FrmStart::instance();
    EXPECT_FALSE(FrmStart::isLoaded()) << "the load unloads the splash";
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("系统提示"),
                                  QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。")}));
    EXPECT_TRUE(ModData::MakerInfo[0].isEmpty());
    EXPECT_FALSE(QDir(ModData::AppPath + QStringLiteral("/ksdata")).exists());
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isEnabled());
}

// The real notice: the system's caption without minimise, maximise or close
// box; a close, the system's or Alt+F4, does what its OK does.
TEST_F(FrmStartTest, ACloseOfTheSecondCopyNoticeEndsTheStartAsItsButtonDoes)
{
    sysmsgbox::setTestHandler(nullptr);
    SingleInstance other(tmp.path(QStringLiteral("ks.lock")));
    ASSERT_TRUE(other.tryAcquire());
    for (const auto close : {testutil::closeRequest, testutil::altF4}) {
        Qt::WindowFlags flags;
        bool answered = false;
        modalseam::push([&](QWidget *w) {
            flags = w->windowFlags();
            close(w);
            auto *box = qobject_cast<QMessageBox *>(w);
            answered = !w->isVisible() && box && box->clickedButton() == box->button(QMessageBox::Ok);
        });
        FrmStart::instance();
        EXPECT_EQ(modalseam::pending(), 0);
        EXPECT_TRUE(answered);
        EXPECT_FALSE(FrmStart::isLoaded()) << "the start ends after the notice";
        EXPECT_FALSE(QDir(ModData::AppPath + QStringLiteral("/ksdata")).exists());
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
        FrmStart::unloadInstance();
    }
    modalseam::clear();
}

// A lock another computer made is no proof that a copy runs here: the
// notice names that computer and the file; once old, the lock is taken.
TEST_F(FrmStartTest, ALockOfAnotherComputerIsToldAsSuchAndTakenOnceOld)
{
    const QString lock = tmp.path(QStringLiteral("ks.lock"));
    const auto plant = [&](qint64 ageSecs) {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("4242\nksexcel\npc-17.lab\n\n");
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSecs), QFileDevice::FileModificationTime));
    };
    plant(600);
    FrmStart::instance();
    EXPECT_FALSE(FrmStart::isLoaded());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], FrmStart::otherComputerText(QStringLiteral("pc-17.lab"), lock));
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("另一台计算机“pc-17.lab”")));
    EXPECT_TRUE(boxes[1].contains(lock));
    EXPECT_NE(boxes[1], FrmStart::alreadyRunningText());
    FrmStart::unloadInstance();

    boxes.clear();
    plant(2 * 24 * 3600);
    FrmStart::instance();
    EXPECT_TRUE(FrmStart::isLoaded());
    EXPECT_TRUE(boxes.isEmpty());
}

// A first start whose settings store has an empty lock beside it (left by a
// writer that never finished) comes up at once; the lock is left alone.
TEST_F(FrmStartTest, AnEmptySettingsLockDoesNotHoldTheStartUp)
{
    ASSERT_TRUE(textfile::writeBytes(bankfiles::firstRunFile(bankfiles::dataDir(ModData::AppPath, QStringLiteral("exceldata"))), "0\r\n"));
    const QString regLock = tmp.path(QStringLiteral("reg.ini.lock"));
    { QFile f(regLock); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    // Nobody holds it (a kill's): taken at once, the first run's values
    // written under it, and gone with the write.
    EXPECT_FALSE(QFile::exists(regLock));
    EXPECT_TRUE(testutil::readAll(tmp.path(QStringLiteral("reg.ini"))).contains("ProPath")) << "the first run's values";
    fake.clock.advance(100);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(FrmStartTest, ALockPlaceTakenByAFolderIsToldAsSuch)
{
    // A folder with something in it: nothing is removed, and the notice says
    // what is wrong, not that another copy runs.
    const QString lock = tmp.path(QStringLiteral("ks.lock"));
    ASSERT_TRUE(QDir().mkpath(lock + QStringLiteral("/kept")));
    FrmStart::instance();
    EXPECT_FALSE(FrmStart::isLoaded());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], QStringLiteral("系统提示"));
    EXPECT_EQ(boxes[1], FrmStart::lockUnavailableText(lock));
    EXPECT_TRUE(boxes[1].contains(lock)) << boxes[1].toStdString();
    EXPECT_TRUE(QDir(lock + QStringLiteral("/kept")).exists());
    FrmStart::unloadInstance();

    // An empty folder holds nothing: the start goes on.
    boxes.clear();
    ASSERT_TRUE(QDir(lock + QStringLiteral("/kept")).removeRecursively());
    FrmStart::instance();
    EXPECT_TRUE(FrmStart::isLoaded());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FrmStartTest, MissingPicturesAreReportedAndTheSplashStillComesUp)
{
    QFile::remove(ModData::AppPath + QStringLiteral("/exceldata/l20059.mxy"));
    QFile::remove(ModData::AppPath + QStringLiteral("/exceldata/l62011.mxy"));
    FrmStart *w = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    EXPECT_EQ(cap.count(QStringLiteral("startload")), 2);
    EXPECT_TRUE(w->Timer1->isEnabled());
}

// A ver.txt with megabytes of garbage on its last line: the start reads a
// bounded part of it, reports it once, and that report, raised before the
// session log has a name, is in the log once the hand-over names it.
TEST_F(FrmStartTest, AGarbledVerTxtIsReportedOnceAndLoggedAfterTheHandOver)
{
    const QString ver = ModData::AppPath + QStringLiteral("/ver.txt");
    const auto bytes = textfile::readBytes(ver);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(textfile::writeBytes(ver, *bytes + QByteArray(4 << 20, '9')));
    QSettings(tmp.path(QStringLiteral("settings.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("report/server"), QStringLiteral("http://127.0.0.1:9"));
    reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
    reporterror::install();

    // Reported in one second, handed over in the next.
    fake.clock.setDateTime(QDateTime(QDate(2027, 2, 3), QTime(8, 7, 5, 950)));
    QPointer<FrmStart> w = FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    EXPECT_EQ(ModData::ModuleNo, 7);
    EXPECT_LE(reportqueue::pendingCount(), 2) << "one report for the file, not one a group";
    EXPECT_EQ(ModData::HeldLogEntries.size(), 1);

    fake.clock.advance(100);
    ASSERT_EQ(handOvers, 1);
    const QString log = textfile::decodeGbk(testutil::readAll(ModData::SessionLog));
    EXPECT_EQ(log.count(QStringLiteral("软件运行提示:readInfo文件已损坏")), 1) << qPrintable(log.left(2000));
    EXPECT_TRUE(log.contains(QStringLiteral("ver.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n2027-02-03 08:07:05\r\n软件运行提示:readInfo文件已损坏")))
        << "stamped with the time it was reported, not the hand-over's";
    EXPECT_TRUE(ModData::HeldLogEntries.isEmpty());

    errorhook::setReporter(nullptr);
    reporterror::setSettingsPath({});
    reportqueue::dropPending();
}

// A settings write killed in its commit leaves its temporary file, named as
// the program names its own: the start removes it before anything is
// written, and nothing of the user's beside the settings, however named.
TEST_F(FrmStartTest, AStartRemovesOnlyTheLeftoversOfItsOwnWrites)
{
    reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
    const QStringList users{QStringLiteral("settings.ini.backup"), QStringLiteral("reg.ini.backup"),
                            QStringLiteral("reg.ini.Xy12Z9"), QStringLiteral(".kssave~notes.backup")};
    for (const QString &name : users) ASSERT_TRUE(textfile::writeBytes(tmp.path(name), "the user's\n"));
    const QString leftover = tmp.path(QStringLiteral(".kssave~reg.ini.Xy12Z9"));
    ASSERT_TRUE(textfile::writeBytes(leftover, "half"));

    FrmStart::instance();
    ASSERT_TRUE(FrmStart::isLoaded());
    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString &name : users) EXPECT_EQ(testutil::readAll(tmp.path(name)), "the user's\n") << name.toStdString();
    reporterror::setSettingsPath({});
}
