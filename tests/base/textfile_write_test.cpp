// Writes that fail: a full disk through the real system calls, and the
// writer's test seam.
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "fulldisk.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void writeOld(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct ResetHook {
    ~ResetHook() { textfile::setWriteHook(nullptr); }
};

}  // namespace

TEST(TextFileWrite, FullDiskFailsAndLeavesTheOldFileWhole)
{
    struct Case { const char *what; int oldSize; int newSize; rlim_t room; };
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
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
