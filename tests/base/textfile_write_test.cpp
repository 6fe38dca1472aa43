// Writes that fail: a full disk through the real system calls, and the
// writer's test seam.
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "fulldisk.h"
#include "testutil.h"

#include "base/errorhook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// Every fsync and rename of this process, in order, by the path they act on:
// what a power cut would find depends on it.
namespace {
// The log is a function-local static, so it exists even if the first fsync arrives during static
// initialisation.
QStringList &diskEvents()
{
    static QStringList events;
    return events;
}
// Off by default, so only the window a test opens explicitly is recorded.
bool &recordDisk()
{
    static bool on = false;
    return on;
}
}  // namespace

// Defined in the test program, this fsync is found before the C library's; dlsym with RTLD_NEXT
// finds the next definition, resolved once, and every call is passed on to it.
extern "C" int fsync(int fd)
{
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (recordDisk()) {
        char target[4096] = {};
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        // readlink does not terminate its result and returns -1 on failure, so exactly n bytes are
        // taken, and a failure gives an empty path.
        const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
        diskEvents().append(QStringLiteral("fsync ") + QFile::decodeName(QByteArray(target, n > 0 ? int(n) : 0)));
    }
    return real(fd);
}

extern "C" int rename(const char *from, const char *to)
{
    static auto real = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    // Only the destination is logged, since that is the path the test looks for after the write.
    if (recordDisk()) diskEvents().append(QStringLiteral("rename ") + QFile::decodeName(to));
    return real(from, to);
}

namespace {

// Writes the old contents straight through QFile, so neither the write hook nor the writer's
// checks apply to the setup.
void writeOld(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Clears the write hook when the test leaves, even after a failed assertion.
struct ResetHook {
    ~ResetHook() { textfile::setWriteHook(nullptr); }
};

}  // namespace

TEST(TextFileWrite, FullDiskFailsAndLeavesTheOldFileWhole)
{
    struct Case { const char *what; int oldSize; int newSize; rlim_t room; };
    // Each case writes newSize bytes over an oldSize-byte file with room bytes of room; the last
    // one also exceeds the writer's buffer, so the failure comes after bytes were already written.
    const Case cases[] = {
        {"one-line file, disk full", 100, 30, 0},
        {"paper history, disk full", 279, 2790, 0},
        {"unit progress, 4 KB free", 2000, 8040, 4096},
        {"larger than the write buffer", 2000, 40000, 4096},
    };
    const QString name = filenum::kUnitProgress + bankfiles::kExtension;
    for (const Case &c : cases) {
        testutil::TempDir tmp;
        const QString p = tmp.path(name);
        const QByteArray old(c.oldSize, 'o');
        writeOld(p, old);
        bool ok = true;
        {
            testutil::FullDisk disk(c.room);
            ASSERT_TRUE(disk.active());
            ok = textfile::writeBytes(p, QByteArray(c.newSize, 'n'));
        }
        EXPECT_FALSE(ok) << c.what;
        const QByteArray now = testutil::readAll(p);
        EXPECT_TRUE(now == old) << c.what << ": " << now.size() << " bytes, first " << now.left(1).constData();
        // Hidden files are listed too, so a leftover temporary with a dot name would show up
        // beside the target.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name})
            << c.what;
    }

    // A file that did not exist is not created empty.
    testutil::TempDir tmp;
    const QString fresh = tmp.path(filenum::kPaperHistory + bankfiles::kExtension);
    {
        testutil::FullDisk disk(0);
        ASSERT_TRUE(disk.active());
        EXPECT_FALSE(textfile::writeLines(fresh, {QStringLiteral("您还未考试！")}));
    }
    EXPECT_FALSE(QFile::exists(fresh));
    // With room again the same write goes through.
    EXPECT_TRUE(textfile::writeLines(fresh, {QStringLiteral("0")}));
    EXPECT_EQ(testutil::readAll(fresh), QByteArray("0\r\n"));
}

TEST(TextFileWrite, AppendOnAFullDiskSaysSo)
{
    testutil::TempDir tmp;
    const QString p = tmp.path(QStringLiteral("log.txt"));
    writeOld(p, "0123456789");
    {
        // The room equals the ten bytes already in the file, so the append cannot add anything;
        // afterwards, with room again, a one-byte append succeeds.
        testutil::FullDisk disk(10);
        ASSERT_TRUE(disk.active());
        EXPECT_FALSE(textfile::appendText(p, QStringLiteral("entry\r\n")));
    }
    EXPECT_EQ(testutil::readAll(p), QByteArray("0123456789"));
    EXPECT_TRUE(textfile::appendText(p, QStringLiteral("x")));
    EXPECT_EQ(testutil::readAll(p), QByteArray("0123456789x"));
}

TEST(TextFileWrite, HookFailsOneWriteBeforeItsFileIsReplaced)
{
    ResetHook reset;
    testutil::TempDir tmp;
    const QString a = tmp.path(QStringLiteral("a.mxy")), b = tmp.path(QStringLiteral("b.mxy"));
    writeOld(a, "old a\r\n");
    QStringList seen;
    // The hook gets the target path of each write; returning false for a makes that write fail,
    // while b's succeeds.
    textfile::setWriteHook([&](const QString &path) {
        seen.append(QFileInfo(path).fileName());
        // The new bytes are on disk, the old file still in place.
        EXPECT_EQ(testutil::readAll(a), QByteArray("old a\r\n"));
        return path != a;
    });
    EXPECT_FALSE(textfile::writeLines(a, {QStringLiteral("new a")}));
    EXPECT_TRUE(textfile::writeLines(b, {QStringLiteral("new b")}));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a.mxy"), QStringLiteral("b.mxy")}));
    EXPECT_EQ(testutil::readAll(a), QByteArray("old a\r\n"));
    EXPECT_EQ(testutil::readAll(b), QByteArray("new b\r\n"));
    // Exactly two files: the refused write of a left no temporary behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(TextFileWrite, TheFolderIsSyncedAfterTheRename)
{
    testutil::TempDir tmp;
    // The canonical path, so the paths compared match what readlink reports even if the temporary
    // folder lies behind a link.
    const QString folder = QFileInfo(tmp.path()).canonicalFilePath();
    const QString p = folder + QStringLiteral("/288893.mxy");
    writeOld(p, "old\r\n");
    diskEvents().clear();
    recordDisk() = true;
    const bool ok = textfile::writeLines(p, {QStringLiteral("TTF")});
    recordDisk() = false;
    ASSERT_TRUE(ok);
    const QStringList events = diskEvents();
    const qsizetype renamed = events.indexOf(QStringLiteral("rename ") + p);
    ASSERT_GE(renamed, 0) << events.join(u'\n').toStdString();
    ASSERT_FALSE(events.isEmpty());
    // The folder's fsync must be the last event and come after the rename; without it the rename
    // itself might not survive a power cut.
    EXPECT_EQ(events.last().toStdString(), (QStringLiteral("fsync ") + folder).toStdString());
    EXPECT_GT(events.lastIndexOf(QStringLiteral("fsync ") + folder), renamed);
}

namespace {
struct Reports {
    QStringList texts;
    Reports()
    {
        // Keeps only the text of each report.
        errorhook::setReporter([this](const QString &, int32_t, const QString &text) { texts.append(text); });
    }
    ~Reports() { errorhook::setReporter(nullptr); }
};
}  // namespace

TEST(TextFileWrite, NeverWritesThroughALink)
{
    testutil::TempDir inside, outside;
    const QString target = outside.path(QStringLiteral("target.txt"));
    writeOld(target, "not ours\n");
    const QString dangling = outside.path(QStringLiteral("nothing-yet.txt"));
    struct Case { const char *what; QString linkTo; };
    const Case cases[] = {
        {"a link to a file elsewhere", target},
        {"a link to no file", dangling},
    };
    for (const Case &c : cases) {
        // Names are built from the case index, two digits wide: 288800 and 288801.
        const QString p = inside.path(QStringLiteral("2888%1.mxy").arg(int(&c - cases), 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::link(c.linkTo, p));
        Reports reports;
        EXPECT_FALSE(textfile::writeLines(p, {QStringLiteral("new")})) << c.what;
        EXPECT_FALSE(textfile::appendText(p, QStringLiteral("log\r\n"))) << c.what;
        // Both calls are refused, yet exactly one report is expected per case.
        EXPECT_EQ(reports.texts.size(), 1) << c.what << ": the refused write is logged";
        EXPECT_TRUE(QFileInfo(p).isSymLink()) << c.what;
    }
    EXPECT_EQ(testutil::readAll(target), QByteArray("not ours\n"));
    EXPECT_FALSE(QFileInfo::exists(dangling));
    // System also lists broken links and special files, so anything created through the links
    // would appear here.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("target.txt")});
    // A FIFO is no log file: the append neither waits nor writes.
    const QString fifo = inside.path(QStringLiteral("session.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO with no reader could block; the append must refuse it and return at once.
    EXPECT_FALSE(textfile::appendText(fifo, QStringLiteral("entry")));
}
