#include "waituntil.h"
#include "fifowatch.h"
#include "loopbackserver.h"
#include "reportcapture.h"
#include "platform/download.h"
#include "platform/http.h"
#include "platform/transferloader.h"
#include "platform/modalseam.h"
#include "platform/osversion.h"
#include "platform/registry.h"
#include "platform/settingsfile.h"
#include "platform/singleinstance.h"
#include "platform/sysmsgbox.h"
#include "platform/vbtimer.h"
#include "fakeclock.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QStandardPaths>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

// ---- registry -----------------------------------------------------------------

class RegistryTest : public ::testing::Test {
protected:
    testutil::TempDir tmp;
    void SetUp() override { registry::setStorePath(tmp.path(QStringLiteral("reg.ini"))); }
    void TearDown() override { registry::setStorePath({}); }
    static constexpr uint32_t HKCU = registry::HKEY_CURRENT_USER_;
    const QString key = QStringLiteral("Software\\qhyf");
};

TEST_F(RegistryTest, StringsKeepTheirTextAndCountGbkBytes)
{
    QVariant data = QStringLiteral("C:/考试/ks**");
    int32_t count = 0;
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("ProPath07"), 1, data, count), 0);
    EXPECT_EQ(count, textfile::encodeGbk(QStringLiteral("C:/考试/ks**")).size() + 1);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("ProPath07")).toString(), QStringLiteral("C:/考试/ks**"));

    // A fresh store object sees the value: it is on disk.
    QVariant again = QStringLiteral("x");
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("Other"), 2, again, count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("ProPath07")).toString(), QStringLiteral("C:/考试/ks**"));
}

TEST_F(RegistryTest, NumbersAndOtherTypes)
{
    QVariant data = QStringLiteral("123abc");
    int32_t count = 99;
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("n"), 4, data, count), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(data.toInt(), 123) << "the integer is stored back";
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("n")).toInt(), 123);

    // Binary: never more than the integer's four bytes.
    data = 0x01020304;
    count = 1000;
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("b"), 3, data, count), 0);
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("b")).toByteArray(), QByteArray("\x04\x03\x02\x01", 4));
    data = 0x01020304;
    count = 2;
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("b2"), 3, data, count), 0);
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("b2")).toByteArray(), QByteArray("\x04\x03", 2));

    data = QStringLiteral("t");
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("u"), 7, data, count), 0);
    EXPECT_FALSE(registry::readValue(HKCU, key, QStringLiteral("u")).isValid());
}

TEST_F(RegistryTest, BadKeysAreRefused)
{
    QVariant data = QStringLiteral("t");
    int32_t count = 0;
    EXPECT_NE(WriteRegValue(0x12345678u, key, QStringLiteral("a"), 1, data, count), 0);
    EXPECT_NE(WriteRegValue(HKCU, QStringLiteral("Software\\..\\x"), QStringLiteral("a"), 1, data, count), 0);
    EXPECT_NE(WriteRegValue(HKCU, QStringLiteral("Software\\a/b"), QStringLiteral("a"), 1, data, count), 0);
    EXPECT_NE(WriteRegValue(HKCU, key, QStringLiteral("a/b"), 1, data, count), 0);
}

// ---- settings files -------------------------------------------------------------

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The reports of the settings files, once the queued ones have come.
int settingsReports(const ReportCapture &cap)
{
    QCoreApplication::processEvents();
    return cap.count(QStringLiteral("settings"));
}

}  // namespace

TEST(SettingsFileTest, OnlyARegularFileWithinTheCapIsRead)
{
    testutil::TempDir tmp;
    ReportCapture cap;
    const QByteArray ini = "[report]\nserver=http://127.0.0.1:9\n";
    writeFile(tmp.path(QStringLiteral("target.ini")), ini);
    struct Case {
        const char *what;
        std::function<void(const QString &)> plant;
        bool read;
    };
    const Case cases[] = {
        {"a regular file", [&](const QString &p) { writeFile(p, ini); }, true},
        {"a link to a regular file", [&](const QString &p) { ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("target.ini")), p)); }, true},
        {"missing", [](const QString &) {}, false},
        {"a link to an endless device", [](const QString &p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }, false},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }, false},
        {"larger than the cap", [&](const QString &p) {
             writeFile(p, ini);
             ASSERT_TRUE(QFile::resize(p, settingsfile::kMaxBytes + 1));
         }, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tmp.path(QStringLiteral("s%1.ini").arg(++n));
        c.plant(path);
        EXPECT_EQ(settingsfile::value(path, QStringLiteral("report/server")).toString(),
                  c.read ? QStringLiteral("http://127.0.0.1:9") : QString());
    }
    EXPECT_EQ(settingsReports(cap), 3) << "each refused file is logged";

    // A FIFO: no reader waits on it, and it is logged once however often it is read.
    const QString fifoPath = tmp.path(QStringLiteral("fifo.ini"));
    FifoWatch fifo(fifoPath);
    ASSERT_TRUE(fifo.made());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(settingsfile::value(fifoPath, QStringLiteral("report/server")).isValid());
    EXPECT_EQ(fifo.blockedReaders(), 0);
    EXPECT_EQ(settingsReports(cap), 4);
}

TEST_F(RegistryTest, TheStoreIsNeverWrittenThroughALinkNorWaitedFor)
{
    ReportCapture cap;
    QVariant data = QStringLiteral("v");
    int32_t count = 0;
    const QString store = tmp.path(QStringLiteral("store.ini"));
    registry::setStorePath(store);

    // A link: the file it points to keeps its bytes.
    const QString target = tmp.path(QStringLiteral("elsewhere.txt"));
    writeFile(target, "not the program's\n");
    ASSERT_TRUE(QFile::link(target, store));
    EXPECT_NE(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
    EXPECT_EQ(testutil::readAll(target), "not the program's\n");
    EXPECT_TRUE(QFileInfo(store).isSymLink());
    QFile::remove(store);

    // A FIFO at the store or at its lock: refused at once, nobody waits on it.
    for (const QString &at : {store, store + QStringLiteral(".lock")}) {
        SCOPED_TRACE(at.toStdString());
        FifoWatch fifo(at);
        ASSERT_TRUE(fifo.made());
        EXPECT_NE(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
        EXPECT_FALSE(registry::readValue(HKCU, key, QStringLiteral("a")).isValid());
        EXPECT_EQ(fifo.blockedReaders(), 0);
        QFile::remove(at);
    }
    EXPECT_GE(settingsReports(cap), 2);

    // The place cleared, the value is written.
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("a")).toString(), QStringLiteral("v"));
}

// A settings lock left behind (empty, garbled, dated in the future, naming
// a running program) never holds a write up: only a lock its holder still
// holds does, and that one is tried briefly; when it is not free the store
// is left as it was and that is logged once.
TEST_F(RegistryTest, AWriteNeverWaitsOnTheStoresLock)
{
    ReportCapture cap;
    const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray liveLock = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + self + '\n'
                                + QSysInfo::machineHostName().toUtf8() + '\n';
    struct Case {
        const char *what;
        QByteArray bytes;
        int ageSeconds;   // negative: dated in the future
        bool held;        // its holder still holds it
        bool written;
    };
    const Case cases[] = {
        {"empty, just made", QByteArray(), 0, false, true},
        {"garbled, just made", QByteArray("\x01\xff lock?"), 0, false, true},
        {"naming a running program, nobody holding it", liveLock, 0, false, true},
        {"held by a running program", liveLock, 0, true, false},
        {"empty, held", QByteArray(), 60, true, false},
        {"empty, a minute old", QByteArray(), 60, false, true},
        {"garbled, dated a day ahead", QByteArray("\x01\xff lock?"), -86400, false, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString store = tmp.path(QStringLiteral("store%1.ini").arg(++n));
        registry::setStorePath(store);
        const QString lock = store + QStringLiteral(".lock");
        writeFile(lock, c.bytes);
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
        f.close();
        // Held as a writer holds it: an advisory lock on its own open file.
        const int holder = c.held ? ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CLOEXEC) : -1;
        if (c.held) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        const int before = settingsReports(cap);

        QVariant data = QStringLiteral("v");
        int32_t count = 0;
        // The write on a thread of its own, so a write that waits on the lock
        // fails here instead of holding the test; what it shares is its own.
        struct Write {
            std::atomic<bool> done{false};
            int32_t status = -1;
        };
        const auto write = std::make_shared<Write>();
        std::thread([write, k = key] {
            QVariant v = QStringLiteral("v");
            int32_t n = 0;
            write->status = WriteRegValue(HKCU, k, QStringLiteral("a"), 1, v, n);
            write->done = true;
        }).detach();
        // The write gives up on a held lock within a fraction of a second; ten
        // seconds is the bound that tells a write that waits on it, even on a
        // loaded machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return write->done.load(); }, 10000)) << "waited on the lock";
        const int32_t status = write->status;
        EXPECT_EQ(status == 0, c.written);
        EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("a")).isValid(), c.written);
        // A second write finds the same lock: no second log line.
        if (!c.written) WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count);
        EXPECT_EQ(settingsReports(cap) - before, c.written ? 0 : 1);
        if (c.written) {
            EXPECT_FALSE(QFile::exists(lock)) << "the stale lock is gone";
        } else {
            EXPECT_EQ(testutil::readAll(lock), c.bytes) << "a lock not taken is left alone";
        }
        if (holder >= 0) ::close(holder);
    }
}

namespace {

// The settings reports since `from`, once the queued ones have come.
QStringList settingsTexts(const ReportCapture &cap, int from = 0)
{
    QCoreApplication::processEvents();
    QStringList out;
    for (int i = from; i < cap.reports.size(); ++i)
        if (cap.reports[i].tag == u"settings") out << cap.reports[i].text;
    return out;
}

// The entry's own times set to `ageMs` before `now` (negative: after),
// to the millisecond; a link's own, not its target's.
void dateBefore(const QString &path, const QDateTime &now, qint64 ageMs)
{
    const qint64 at = now.toMSecsSinceEpoch() - ageMs;
    const struct timespec t{time_t(at / 1000), long(at % 1000) * 1000000};
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

}  // namespace

// What stands at the lock's place and is no lock (a folder, a link, a file
// past a lock's size) is taken over by the lock's own age rule where it can
// be removed; else the log names the lock, not the settings file.
TEST_F(RegistryTest, SomethingInPlaceOfTheLockIsTakenOverOnceOldAndNamedElse)
{
    // Ages are taken on the program's clock: the test's fake one, never
    // moved, so a stalled machine cannot age an entry on the way.
    FakeClockScope fake;
    ReportCapture cap;
    const QString target = tmp.path(QStringLiteral("kept.txt"));
    writeFile(target, "kept\n");
    const auto folder = [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); };
    struct Case {
        const char *what;
        std::function<void(const QString &)> plant;
        qint64 ageMs;   // negative: dated ahead
        bool written;
    };
    const Case cases[] = {
        {"an empty folder, ten seconds old", folder, 10000, true},
        {"an empty folder, just made", folder, 0, false},
        {"an empty folder, 4 s old", folder, 4000, false},
        {"an empty folder, 5 s old", folder, 5000, false},
        {"an empty folder, 5.001 s old", folder, 5001, true},
        {"an empty folder, 6 s old", folder, 6000, true},
        {"an empty folder, dated 5 s ahead", folder, -5000, false},
        {"an empty folder, dated 5.001 s ahead", folder, -5001, true},
        {"a folder with a file in it, a day old",
         [](const QString &p) {
             ASSERT_TRUE(QDir().mkpath(p));
             writeFile(p + QStringLiteral("/inside"), "x");
         },
         86400000, false},
        {"5,000 bytes, ten seconds old", [](const QString &p) { writeFile(p, QByteArray(5000, 'L')); }, 10000, true},
        {"5,000 bytes, just made", [](const QString &p) { writeFile(p, QByteArray(5000, 'L')); }, 0, false},
        {"a link, ten seconds old", [&](const QString &p) { ASSERT_TRUE(QFile::link(target, p)); }, 10000, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString store = tmp.path(QStringLiteral("taken%1.ini").arg(++n));
        registry::setStorePath(store);
        const QString lock = store + QStringLiteral(".lock");
        c.plant(lock);
        dateBefore(lock, fake.clock.dateTime(), c.ageMs);
        const int before = int(cap.reports.size());
        QVariant data = QStringLiteral("v");
        int32_t count = 0;
        EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count) == 0, c.written);
        EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("a")).isValid(), c.written);
        const QStringList texts = settingsTexts(cap, before);
        if (c.written) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(u'\n').toStdString();
            EXPECT_FALSE(QFileInfo::exists(lock) || QFileInfo(lock).isSymLink());
        } else {
            // Every case runs: a failed one does not end the loop.
            EXPECT_EQ(texts.size(), 1);
            if (texts.size() != 1) continue;
            EXPECT_TRUE(texts[0].endsWith(lock)) << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains(QStringLiteral("锁文件"))) << texts[0].toStdString();
            EXPECT_TRUE(QFileInfo::exists(lock)) << "left as it was";
        }
    }
    EXPECT_EQ(testutil::readAll(target), "kept\n") << "a link's target is never touched";
}

// This thread's file accesses checked as another user's while it lives, so
// a folder shut to the user is shut to a test run as root too (the file
// system user id of one thread; a normal user keeps its own).
class NotRoot {
public:
    NotRoot() : m_was(::setfsuid(::geteuid() == 0 ? 65534 : uid_t(-1))) {}
    ~NotRoot() { ::setfsuid(m_was); }
    NotRoot(const NotRoot &) = delete;
    NotRoot &operator=(const NotRoot &) = delete;

private:
    int m_was;
};

// A fresh account has no settings folder: the first write makes it. A
// folder that cannot be made, or a lock that may not be made, is told by
// its cause, not as a lock held by another program.
TEST_F(RegistryTest, TheSettingsFolderIsMadeAndAFailedLockToldByItsCause)
{
    ReportCapture cap;
    QVariant data = QStringLiteral("v");
    int32_t count = 0;

    registry::setStorePath(tmp.path(QStringLiteral("home/.config/qhyf/registry.ini")));
    EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
    EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("a")).toString(), QStringLiteral("v"));
    EXPECT_TRUE(settingsTexts(cap).isEmpty()) << settingsTexts(cap).join(u'\n').toStdString();

    // A file stands where the folder goes.
    writeFile(tmp.path(QStringLiteral("plain")), "x");
    const QString under = tmp.path(QStringLiteral("plain/qhyf"));
    registry::setStorePath(under + QStringLiteral("/registry.ini"));
    int before = int(cap.reports.size());
    EXPECT_NE(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
    QStringList texts = settingsTexts(cap, before);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("设置文件夹无法创建"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(under)) << texts[0].toStdString();

    // A folder this user may not write in. Root may write anywhere: the test
    // then takes this thread's file accesses as another user's.
    const QString shut = tmp.path(QStringLiteral("shut"));
    ASSERT_TRUE(QDir().mkpath(shut));
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shut).constData(), 0555), 0);
    {
        const NotRoot notRoot;
        QFile probe(shut + QStringLiteral("/probe"));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is open to this thread";
        registry::setStorePath(shut + QStringLiteral("/registry.ini"));
        before = int(cap.reports.size());
        EXPECT_NE(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
    }
    texts = settingsTexts(cap, before);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("没有权限"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(shut + QStringLiteral("/registry.ini.lock"))) << texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(shut + QStringLiteral("/registry.ini")));
    ::chmod(QFile::encodeName(shut).constData(), 0700);
}

// A write killed in its commit leaves ".kssave~registry.ini.AbC123" beside
// the file: removed at start, and nothing else there, whatever its name.
TEST_F(RegistryTest, LeftoversOfAKilledCommitAreRemoved)
{
    const QString store = tmp.path(QStringLiteral("cfg/registry.ini"));
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("cfg"))));
    const QStringList gone{QStringLiteral(".kssave~registry.ini.AbC123"), QStringLiteral(".kssave~registry.ini.000000")};
    const QStringList kept{QStringLiteral("registry.ini"), QStringLiteral("registry.ini.lock"),
                           QStringLiteral("registry.ini.AbC123"), QStringLiteral("registry.ini.backup"),
                           QStringLiteral("settings.ini.backup"), QStringLiteral(".kssave~registry.ini.AbC12"),
                           QStringLiteral(".kssave~registry.ini.AbC1234"), QStringLiteral("x.kssave~registry.ini.AbC123")};
    for (const QString &name : gone + kept) writeFile(tmp.path(QStringLiteral("cfg/") + name), "x");
    settingsfile::removeLeftovers(store);
    for (const QString &name : gone) EXPECT_FALSE(QFile::exists(tmp.path(QStringLiteral("cfg/") + name))) << name.toStdString();
    for (const QString &name : kept) EXPECT_TRUE(QFile::exists(tmp.path(QStringLiteral("cfg/") + name))) << name.toStdString();
    settingsfile::removeLeftovers(tmp.path(QStringLiteral("no/such/registry.ini")));   // no folder: nothing to do
}

// ---- single running copy ---------------------------------------------------------

TEST(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("app.lock"));
    {
        SingleInstance first(path);
        ASSERT_TRUE(first.tryAcquire());
        SingleInstance second(path);
        EXPECT_FALSE(second.tryAcquire());
    }
    SingleInstance third(path);
    EXPECT_TRUE(third.tryAcquire());
}

namespace {

// A lock file as a copy writes it: pid, program name, host name.
QByteArray lockOf(qint64 pid, const QByteArray &program)
{
    return QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() + "\n\n";
}

qint64 deadPid()
{
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

TEST(SingleInstanceTest, ALockNoRunningCopyHoldsIsTakenOver)
{
    testutil::TempDir tmp;
    QProcess other;   // a running program that is not this one
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    struct Case { const char *what; std::function<void(const QString &)> plant; bool taken; };
    const auto bytes = [](const QByteArray &b) {
        return [b](const QString &p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write(b); };
    };
    const Case cases[] = {
        {"empty", bytes(""), true},
        {"garbled", bytes("\x01\xff lock?\n"), true},
        {"no pid", bytes("0\nksexcel\n"), true},
        {"of a copy that died", bytes(lockOf(deadPid(), self)), true},
        // Read as another computer's by the lock class itself, as ours here.
        {"of a copy that died, a blank after its host",
         bytes(QByteArray::number(deadPid()) + '\n' + self + '\n' + QSysInfo::machineHostName().toUtf8() + " \n\n"), true},
        {"of another program", bytes(lockOf(other.processId(), self)), true},
        {"a FIFO", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, true},
        {"a link to an endless file", [](const QString &p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }, true},
        {"an empty folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }, true},
        {"of a running copy", bytes(lockOf(QCoreApplication::applicationPid(), self)), false},
    };
    for (const Case &c : cases) {
        const QString path = tmp.path(QStringLiteral("ks.lock"));
        c.plant(path);
        {
            SingleInstance lock(path);
            EXPECT_EQ(lock.tryAcquire(), c.taken) << c.what;
            if (c.taken) {
                EXPECT_TRUE(textfile::readBytes(path).value_or(QByteArray())
                                .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n')) << c.what;
                // Held now: a second copy is refused.
                SingleInstance second(path);
                EXPECT_FALSE(second.tryAcquire()) << c.what;
            }
        }
        QFile::remove(path);
    }
    other.kill();
    other.waitForFinished();
}

// A lock another computer made (a home folder shared between computers)
// cannot be checked from here: it is kept, and its host told, until it is
// older than any run (or dated as far ahead), then taken over.
TEST(SingleInstanceTest, ALockOfAnotherComputerIsToldAndTakenOnceOld)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("ks.lock"));
    struct Case { const char *what; QByteArray host; qint64 ageSecs; bool taken; QString told; };
    const Case cases[] = {
        {"made a minute ago", "pc-17.lab", 60, false, QStringLiteral("pc-17.lab")},
        {"made eleven hours ago", "pc-17.lab", 11 * 3600, false, QStringLiteral("pc-17.lab")},
        {"made thirteen hours ago", "pc-17.lab", 13 * 3600, true, QString()},
        {"dated thirteen hours ahead", "pc-17.lab", -13 * 3600, true, QString()},
        {"a host name with markup", "<b>pc</b>\x01", 60, false, QStringLiteral("bpcb")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("4242\nksexcel\n" + c.host + "\n\n"); }
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSecs), QFileDevice::FileModificationTime));
        }
        {
            SingleInstance lock(path);
            EXPECT_EQ(lock.tryAcquire(), c.taken);
            EXPECT_FALSE(lock.unavailable());
            EXPECT_EQ(lock.otherHost(), c.told);
            if (!c.taken) {
                EXPECT_TRUE(textfile::readBytes(path).value_or(QByteArray()).startsWith("4242\n"));
            }
        }
        QFile::remove(path);
    }
}

TEST(SingleInstanceTest, ALockFileLargerThanACopyWritesIsNotRead)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("ks.lock"));
    // No line end in it: a reader of its first line reads it all (a 2 GiB
    // one held the start for over a minute).
    { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("123"); }
    ASSERT_TRUE(QFile::resize(path, 1024 * 1024));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS), 0);

    SingleInstance lock(path);
    EXPECT_TRUE(lock.tryAcquire());

    int reads = 0;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;) {
        for (char *p = buf; p < buf + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(p)->len)
            reads += (reinterpret_cast<inotify_event *>(p)->mask & (IN_OPEN | IN_ACCESS)) != 0;
    }
    ::close(watch);
    EXPECT_EQ(reads, 0) << "the old lock file was opened or read";
    EXPECT_LE(QFileInfo(path).size(), SingleInstance::kMaxLockBytes);
}

TEST(SingleInstanceTest, APlaceThatCannotHoldALockIsNotAnotherCopy)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("ks.lock"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/kept")));
    SingleInstance lock(path);
    EXPECT_FALSE(lock.tryAcquire());
    EXPECT_TRUE(lock.unavailable());
    EXPECT_TRUE(QDir(path + QStringLiteral("/kept")).exists()) << "nothing of the folder is removed";

    // Once the folder is gone the lock is taken; a second copy is then refused
    // as another copy, not as an unavailable lock.
    ASSERT_TRUE(QDir(path).removeRecursively());
    ASSERT_TRUE(lock.tryAcquire());
    EXPECT_FALSE(lock.unavailable());
    SingleInstance second(path);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.unavailable());
}

TEST(SingleInstanceTest, LockLivesInAFolderOnlyThisUserCanWrite)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    testutil::TempDir tmp;
    const QString shared = tmp.path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
    const QString privateRuntime = tmp.path(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(privateRuntime));
    ASSERT_TRUE(QFile::setPermissions(privateRuntime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    struct Case { const char *what; QByteArray runtime; bool inRuntime; };
    const Case cases[] = {
        {"the user's runtime folder", QFile::encodeName(privateRuntime), true},
        {"no runtime folder", QByteArray(), false},
        {"a runtime folder others can write", QFile::encodeName(shared), false},
    };
    for (const Case &c : cases) {
        if (c.runtime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", c.runtime);
        const QString lock = SingleInstance::defaultLockPath();
        const QString folder = QFileInfo(lock).absolutePath();
        EXPECT_EQ(folder == QFileInfo(QFile::decodeName(c.runtime)).absoluteFilePath(), c.inRuntime) << c.what;
        // Else in the user's own home, never a shared name in /tmp.
        EXPECT_TRUE(c.inRuntime || folder.startsWith(QDir::homePath() + u'/')) << c.what << ": " << folder.toStdString();
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0) << c.what;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_uid, ::getuid()) << c.what;
        EXPECT_EQ(st.st_mode & 022, 0u) << c.what << ": " << folder.toStdString();
    }
    if (runtime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", runtime);
}

// ---- OS version ---------------------------------------------------------------------

TEST(OsVersionTest, MajorPointMinor)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {{"6.1.0-13-amd64", "6.1"}, {"10", "10.0"}, {"10.0.19045", "10.0"}, {"", "Unknown"},
                 {"abc", "Unknown"}, {"007.02", "7.2"}};
    for (const auto &c : cases)
        EXPECT_EQ(osversion::fromVersionText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    const QString v = GetOSVersionOF();
    EXPECT_TRUE(v == u"Unknown" || QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(v).hasMatch()) << qPrintable(v);
}

// ---- system message box ----------------------------------------------------------------

TEST(SysMsgBoxTest, SeamReceivesTitleAndTextAndDefaultTitle)
{
    QStringList seen;
    sysmsgbox::setTestHandler([&](const QString &t, const QString &x) { seen << t << x; });
    ModData::AppTitle = QStringLiteral("标题");
    sysmsgbox::information(QStringLiteral("系统提示"), QStringLiteral("正文"));
    sysmsgbox::information(QString(), QStringLiteral("二"));
    sysmsgbox::setTestHandler(nullptr);
    ModData::AppTitle.clear();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("系统提示"), QStringLiteral("正文"), QStringLiteral("标题"), QStringLiteral("二")}));
}

// ---- HTTP GET ----------------------------------------------------------------------------

TEST(GetHtmlStrTest, BodyIsGbkAndTrimmed)
{
    LoopbackServer server;
    server.body = "  " + textfile::encodeGbk(QStringLiteral("版本 2026.12.01")) + "  ";
    const QString path = QStringLiteral("/up/") + filenum::kUpdateList + QStringLiteral(".txt");
    EXPECT_EQ(getHtmlStr(server.base() + path, 2), QStringLiteral("版本 2026.12.01"));
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(server.requestLines.first(), "GET " + path.toLatin1() + " HTTP/1.1");

    server.body = "    ";
    EXPECT_EQ(getHtmlStr(server.base() + QStringLiteral("/a"), 2), QString());
}

TEST(GetHtmlStrTest, NonSuccessStatusIsAnError)
{
    LoopbackServer server;
    for (int status : {404, 500, 302}) {
        server.status = status;
        server.body = "<html>not found</html>";
        const QString r = getHtmlStr(server.base() + QStringLiteral("/x"), 2);
        EXPECT_TRUE(r.startsWith(QStringLiteral("error"))) << status << qPrintable(r);
        EXPECT_FALSE(r.contains(QStringLiteral("html")));
    }
}

// A page is short text: a longer reply, announced or endless, is refused
// once it passes 1 MiB, and no more of it is read.
TEST(GetHtmlStrTest, AReplyPastOneMebibyteIsAnErrorAndIsNotReadOn)
{
    LoopbackServer server;
    ReportCapture cap;
    const struct {
        const char *name;
        QByteArray body;
        qint64 announced;   // -2 the body's size, -1 none
        qint64 stream;      // filler after the body
        const char *told;   // nullptr: the body itself
    } cases[] = {
        {"endless, no length", "20270101", -1, 2147483648, "error-toolarge"},
        {"announces 2 GiB", "20270101", 2147483648, 2147483648, "error-toolarge"},
        {"one byte past, no length", QByteArray(1048577, 'a'), -1, 0, "error-toolarge"},
        {"exactly 1 MiB", QByteArray(1048576, 'a'), -2, 0, nullptr},
    };
    int refused = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.body = c.body;
        server.announced = c.announced;
        server.stream = c.stream;
        server.streamed = 0;
        const QString r = getHtmlStr(server.base() + QStringLiteral("/big"), 5);
        EXPECT_EQ(r, c.told ? QString::fromLatin1(c.told) : QString::fromLatin1(c.body));
        refused += c.told != nullptr;
        EXPECT_EQ(cap.count(QStringLiteral("getHtmlStr")), refused);
        // The server sees the connection closed, with no more than the sockets hold on the way.
        ASSERT_TRUE(testutil::waitUntil([&] { return server.openConnections() == 0; }));
        EXPECT_LT(server.streamed, 32 * 1024 * 1024);
    }
}

TEST(GetHtmlStrTest, SilentServerTimesOutWhileTimersGoOn)
{
    FakeClockScope fake;
    LoopbackServer server;
    server.silent = true;
    const auto replies = [] { return transferloader::liveTransfers(); };
    const int repliesBefore = replies();

    // Once the request is in, a real timer moves the clock 100 ms a tick: it
    // ticks only because timers go on while getHtmlStr waits. The guard ends a
    // wait that would otherwise hang.
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&] { fake.clock.advance(100); });
    server.onRequest = [&] { stepper.start(); };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { fake.clock.advance(1000000); });
    guard.start(30000);

    const QString r = getHtmlStr(server.base() + QStringLiteral("/slow"), 2);
    stepper.stop();
    guard.stop();
    EXPECT_EQ(r, QStringLiteral("error-timeout，网络状况不好，请重试！"));
    EXPECT_EQ(server.requestLines.size(), 1);
    // More than t and at most t + 1 seconds.
    EXPECT_GT(fake.clock.now(), 2000);
    EXPECT_LE(fake.clock.now(), 3000);
    // Nothing of the timed-out request is left once it returns.
    EXPECT_EQ(replies(), repliesBefore);
}

TEST(GetHtmlStrTest, RefusedConnectionIsReportedAndAnError)
{
    // A port that was just free: nothing listens there.
    quint16 port;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    ReportCapture cap;
    const QString r = getHtmlStr(QStringLiteral("http://127.0.0.1:%1/x").arg(port), 2);
    EXPECT_TRUE(r.startsWith(QStringLiteral("error"))) << qPrintable(r);
    EXPECT_EQ(cap.count(QStringLiteral("getHtmlStr")), 1);

    EXPECT_TRUE(getHtmlStr(QStringLiteral("file:///etc/passwd"), 1).startsWith(QStringLiteral("error")));
    EXPECT_EQ(cap.count(QStringLiteral("getHtmlStr")), 2);
}

// The caption bar with no minimise, maximise or close box, as the window asks it.
static void expectBareFrame(const QWidget *w)
{
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint) && f.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
}

// Wherever the window it belongs to stands, the box opens framed without
// boxes in the middle of the screen; the close the system makes, or Alt+F4
// as a key, answers it with its one button; a minimised box comes back.
TEST(SysMsgBoxTest, TheBoxOpensInTheMiddleOfTheScreenAndAClosePressesItsButton)
{
    QWidget corner;
    corner.setGeometry(0, QGuiApplication::primaryScreen()->availableGeometry().bottom() - 60, 120, 40);
    corner.show();
    ASSERT_TRUE(testutil::waitExposed(&corner));
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const auto close : {testutil::closeRequest, testutil::altF4}) {
        bool answered = false, cameBack = false;
        modalseam::push([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_TRUE(box);
            expectBareFrame(box);
            EXPECT_LE((box->frameGeometry().center() - middle).manhattanLength(), 2)
                << box->frameGeometry().center().x() << "," << box->frameGeometry().center().y();
            box->setWindowState(Qt::WindowMinimized);
            cameBack = testutil::waitUntil([box] { return !box->isMinimized() && box->isVisible(); });
            close(box);
            answered = !box->isVisible() && box->clickedButton() == box->button(QMessageBox::Ok);
        });
        sysmsgbox::information(QStringLiteral("系统提示"), QStringLiteral("正文"), &corner);
        EXPECT_EQ(modalseam::pending(), 0);
        EXPECT_TRUE(cameBack);
        EXPECT_TRUE(answered);
    }
    modalseam::clear();
}

TEST(SysMsgBoxTest, RealBoxGoesThroughTheModalSeam)
{
    QString seenText;
    modalseam::push([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_TRUE(box);
        seenText = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("系统提示"));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    sysmsgbox::information(QStringLiteral("系统提示"), QStringLiteral("正文"));
    EXPECT_EQ(seenText, QStringLiteral("正文"));
    EXPECT_EQ(modalseam::pending(), 0);
    modalseam::clear();
}

// Every refused settings write is logged once by its true cause, and leaves
// the file as it was.
TEST_F(RegistryTest, ARefusedWriteIsLoggedByItsCause)
{
    FakeClockScope fake;   // the lock ages below are on the program's clock
    ReportCapture cap;
    std::unique_ptr<QLockFile> holder;   // a lock this running program holds
    struct Case {
        const char *what;
        std::function<void(const QString &store)> plant;
        const char *cause;   // nullptr: written, nothing logged
        const char *names;   // the place the log names, after the store's path
    };
    const auto lockAged = [&](qint64 ageMs) {
        return [&, ageMs](const QString &store) {
            writeFile(store + QStringLiteral(".lock"), QByteArray());
            dateBefore(store + QStringLiteral(".lock"), fake.clock.dateTime(), ageMs);
        };
    };
    const Case cases[] = {
        {"2 MB", [](const QString &s) { writeFile(s, QByteArray(2 * 1024 * 1024, '#')); }, "设置文件过大", ""},
        {"held by a running program", [&](const QString &s) {
             holder = std::make_unique<QLockFile>(s + QStringLiteral(".lock"));
             ASSERT_TRUE(holder->tryLock());
         },
         "设置文件被锁定", ""},
        // A lock nobody holds, whatever its age, is no writer's: a kill's.
        {"an empty lock, 4 s old", lockAged(4000), nullptr, ""},
        {"an empty lock, 6 s old", lockAged(6000), nullptr, ""},
        {"an empty lock, just made", lockAged(0), nullptr, ""},
        // Its value would be cut at the NUL: named, and kept as it is.
        {"a NUL in a value", [](const QString &s) { writeFile(s, QByteArray("[x]\nb=1\0 2\n", 11)); },
         "设置文件已损坏", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString store = tmp.path(QStringLiteral("cause%1.ini").arg(++n));
        registry::setStorePath(store);
        c.plant(store);
        const QByteArray before = QFileInfo(store).isFile() ? testutil::readAll(store) : QByteArray();
        const int from = int(cap.reports.size());
        QVariant data = QStringLiteral("v");
        int32_t count = 0;
        EXPECT_EQ(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count) == 0, c.cause == nullptr);
        const QStringList texts = settingsTexts(cap, from);
        if (!c.cause) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(u'\n').toStdString();
            EXPECT_EQ(registry::readValue(HKCU, key, QStringLiteral("a")).toString(), QStringLiteral("v"));
            continue;
        }
        // Every case runs: a failed one does not end the loop.
        EXPECT_EQ(texts.size(), 1);
        if (texts.size() != 1) continue;
        EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.cause)))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(store + QString::fromLatin1(c.names))) << texts[0].toStdString();
        EXPECT_EQ(QFileInfo(store).isFile() ? testutil::readAll(store) : QByteArray(), before) << "left as it was";
    }
}

// A store that cannot be written: logged, and the old file kept.
TEST_F(RegistryTest, AStoreThatCannotBeWrittenIsLogged)
{
    ReportCapture cap;
    const QString store = tmp.path(QStringLiteral("shut.ini"));
    registry::setStorePath(store);
    writeFile(store, "[x]\nb=1\n");
    textfile::setWriteHook([store](const QString &p) { return p != store; });
    QVariant data = QStringLiteral("v");
    int32_t count = 0;
    EXPECT_NE(WriteRegValue(HKCU, key, QStringLiteral("a"), 1, data, count), 0);
    textfile::setWriteHook(nullptr);
    const QStringList texts = settingsTexts(cap);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], QStringLiteral("设置文件无法写入，本次不写入: ") + store);
    EXPECT_EQ(testutil::readAll(store), "[x]\nb=1\n");
}
