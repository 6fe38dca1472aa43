// What an ordinary user meets: files their permissions keep from this
// program, and another user's running program. This program gives up the
// rights to read and write past a file's permissions and to signal another
// user's process before anything starts, so the tests hold under root too.
#include "reportcapture.h"
#include "platform/settingsfile.h"
#include "platform/singleinstance.h"
#include "base/textfile.h"
#include "testutil.h"
#include "waituntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drops the capabilities that override file permissions and signal any
// process from this thread's sets; threads started later inherit that. An
// ordinary user holds none of them. The right to change user stays, for a
// process of another user.
bool dropOverrides()
{
    return testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_KILL});
}
const bool gDropped = dropOverrides();

void writeFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QByteArray readAsOwner(const QString &path)
{
    ::chmod(QFile::encodeName(path).constData(), 0600);
    return testutil::readAll(path);
}

}  // namespace

// A settings file its owner may write but not read: what it holds cannot be
// kept, so it is not written over with the new key alone.
TEST(NoRights, ASettingsFileThatCannotBeReadIsNotWrittenOver)
{
    ASSERT_TRUE(gDropped);
    testutil::TempDir tmp;
    ReportCapture cap;
    const QString store = tmp.path(QStringLiteral("registry.ini"));
    const QByteArray old = "[Software%5Cqhyf]\nProPath07=/opt/ks\n";
    writeFile(store, old, 0200);
    QFile probe(store);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the file can still be read";
    EXPECT_FALSE(settingsfile::setValue(store, QStringLiteral("Software\\qhyf/a"), 1));
    QCoreApplication::processEvents();
    ASSERT_EQ(cap.count(QStringLiteral("settings")), 1);
    EXPECT_TRUE(cap.reports.last().text.contains(QStringLiteral("无法读取"))) << cap.reports.last().text.toStdString();
    EXPECT_EQ(readAsOwner(store), old);
}

// A file its owner made read-only stays as it is, as an editor leaves it.
TEST(NoRights, AReadOnlyFileIsNotReplaced)
{
    ASSERT_TRUE(gDropped);
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("288893.mxy"));
    writeFile(path, "TF\r\n", 0444);
    EXPECT_FALSE(textfile::writeLines(path, {QStringLiteral("TT")}));
    EXPECT_EQ(readAsOwner(path), QByteArray("TF\r\n"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("288893.mxy")});
}

// A lock naming a process of another user that runs: the system will not
// let this program signal it, which says it runs; the lock is not taken.
TEST(NoRights, ALockOfAnotherUsersLiveProcessIsNotLeftOver)
{
    ASSERT_TRUE(gDropped);
    pid_t other = 1;   // an ordinary user: the system's first process is another user's
    // This program may not signal the child once it is another user's: the
    // child ends when the pipe's writing end closes, at the latest with us.
    int pipeFds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeFds), 0);
    if (::getuid() == 0) {
        other = ::fork();
        if (other == 0) {
            ::close(pipeFds[1]);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(1);
            char c;
            while (::read(pipeFds[0], &c, 1) != 0) {}
            _exit(0);
        }
        ASSERT_GT(other, 0);
        // Running as the other user once this program may no longer signal
        // it, however long the child takes; only a hang is bounded.
        for (QDeadlineTimer hang(testutil::kHangMs); !hang.hasExpired() && ::kill(other, 0) == 0;) ::usleep(10000);
    }
    ASSERT_NE(::kill(other, 0), 0);
    ASSERT_EQ(errno, EPERM);
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("ks.lock"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(other) + '\n' + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8()
            + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    f.close();
    EXPECT_FALSE(SingleInstance::isStale(path));
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (other != 1) ::waitpid(other, nullptr, 0);
}
