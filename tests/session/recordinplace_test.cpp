// A practice's record when the progress folder stops taking new names while
// the record file itself may still be written (or not), as an ordinary user
// meets it: the candidate turns a mark one way, the folder becomes
// read-only, he turns it back. No start may apply a state he did not leave
// unless the end's box said so, and the start's box then says the same.
#include "permrecordfixture.h"

#include "session/practicerecord.h"

#include <QFileInfo>
#include <linux/capability.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ModData;
using namespace tmstate;

namespace {

class RecordInPlace : public PermRecordFixture {
protected:
    void SetUp() override
    {
        PermRecordFixture::SetUp();
    }
    void TearDown() override
    {
        chmodTo(bankfiles::ksDataDir(AppPath), 0755);
        PermRecordFixture::TearDown();
    }
};

}  // namespace

TEST_F(RecordInPlace, AMarkTurnedBackWhileTheFolderIsReadOnlyEndsAsTheCandidateLeftItOrAsTheBoxSaid)
{
    const struct {
        const char *name;
        bool favourite;        // question 1 a favourite when the practice starts
        bool recordWritable;   // the record file itself, while the folder is read-only
        bool favouriteAfter;   // after the end and the next start
        const char *endSays;
    } cases[] = {
        {"unmark, then mark: rewritten in place", true, true, true, "未保存的已另行记下，下次启动时保存"},
        {"mark, then unmark: rewritten in place", false, true, false, "未保存的已另行记下，下次启动时保存"},
        {"unmark, then mark: nothing can be written", true, false, false, "只记下了较早的部分，下次启动时保存，其后的将丢失"},
        {"mark, then unmark: nothing can be written", false, false, true, "只记下了较早的部分，下次启动时保存，其后的将丢失"},
    };
    const QString ksdata = bankfiles::ksDataDir(AppPath);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(ksdata).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ksdata));
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        write(ks(kFavList), c.favourite ? "0001\r\n" : "\r\n");
        write(ks(kFavFlags), c.favourite ? "F\r\n" : "\r\n");
        startUnit();
        if (c.favourite) unmark(1);
        else mark(1);
        ASSERT_TRUE(QFileInfo(record(1)).isFile());
        if (!c.recordWritable) chmodTo(record(1), 0444);
        chmodTo(ksdata, 0555);
        if (c.favourite) mark(1);
        else unmark(1);
        const QStringList box = end(1);
        chmodTo(ksdata, 0755);
        ASSERT_EQ(box.size(), 1) << box.join(u'\n').toStdString();
        EXPECT_TRUE(box[0].contains(QString::fromUtf8(c.endSays))) << box[0].toStdString();
        notices.clear();
        restart();
        EXPECT_EQ(isFavourite(QStringLiteral("0001")), c.favouriteAfter) << "favourites: " << file(kFavList).toStdString();
        // The start tells what it saved, as the end's box said it would.
        EXPECT_EQ(notices, QStringList{QStringLiteral("上次未能保存的进度（收藏的题目）现已保存。")});
        EXPECT_FALSE(QFileInfo::exists(record(1)));
    }
}

TEST_F(RecordInPlace, ARecordNameLinkedHardToAProgressFileNeverWritesIntoThatFile)
{
    // The record's name made a second name of the favourites list mid-practice
    // (then the folder read-only): the list's bytes stay the list's.
    const QString ksdata = bankfiles::ksDataDir(AppPath);
    write(ks(kUnits), "FFFFFFFFFF\r\n");
    write(ks(kFavList), "0001\r\n");
    write(ks(kFavFlags), "F\r\n");
    startUnit();
    unmark(1);
    ASSERT_TRUE(QFileInfo(record(1)).isFile());
    ASSERT_TRUE(QFile::remove(record(1)));
    ASSERT_EQ(::link(QFile::encodeName(ks(kFavList)).constData(), QFile::encodeName(record(1)).constData()), 0);
    chmodTo(ksdata, 0555);
    mark(1);
    unmark(1);
    EXPECT_EQ(file(kFavList), QByteArray("0001\r\n"));
    end(1);
    EXPECT_EQ(file(kFavList), QByteArray("0001\r\n"));
}

TEST_F(RecordInPlace, AMarkTurnedBackOverAnOlderRecordThatWaitsEndsAsTheCandidateLeftItOrAsTheBoxSaid)
{
    // An older practice's record waits with the other word on question 1's
    // mark (and a mark on question 5); the folder takes no write, so neither
    // the favourites nor a record of this practice can be written.
    const struct {
        const char *name;
        bool favourite;        // question 1 a favourite; the older record says the other way
        bool recordWritable;   // the older record's file
        bool favouriteAfter;   // after the end and the next start
        const char *endSays;
    } cases[] = {
        {"unmarked waits, unmark then mark: the older record rewritten", true, true, true, "未保存的将丢失"},
        {"marked waits, mark then unmark: the older record rewritten", false, true, false, "未保存的将丢失"},
        {"unmarked waits, unmark then mark: nothing can be written", true, false, false,
         "只记下了较早的部分，下次启动时保存，其后的将丢失"},
        {"marked waits, mark then unmark: nothing can be written", false, false, true,
         "只记下了较早的部分，下次启动时保存，其后的将丢失"},
    };
    const QString ksdata = bankfiles::ksDataDir(AppPath);
    const QString q1 = QStringLiteral("0001"), q5 = QStringLiteral("0005");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(ksdata).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ksdata));
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        write(ks(kFavList), c.favourite ? "0001\r\n" : "\r\n");
        write(ks(kFavFlags), c.favourite ? "F\r\n" : "\r\n");
        practicerecord::Changes older;
        older.marked << q5;
        (c.favourite ? older.unmarked : older.marked) << q1;
        write(record(1), practicerecord::bytesOf(older));
        if (!c.recordWritable) chmodTo(record(1), 0444);
        chmodTo(ksdata, 0555);
        startUnit();
        if (c.favourite) {
            unmark(1);
            mark(1);
        } else {
            mark(1);
            unmark(1);
        }
        const QStringList box = end(1);
        chmodTo(ksdata, 0755);
        ASSERT_EQ(box.size(), 1) << box.join(u'\n').toStdString();
        EXPECT_TRUE(box[0].contains(QString::fromUtf8(c.endSays))) << box[0].toStdString();
        EXPECT_EQ(recordNames(AppPath), QStringList{QFileInfo(record(1)).fileName()});
        notices.clear();
        restart();
        EXPECT_EQ(isFavourite(q1), c.favouriteAfter) << "favourites: " << file(kFavList).toStdString();
        // The rest of the older record is still saved, and the start says so.
        EXPECT_TRUE(isFavourite(q5)) << "favourites: " << file(kFavList).toStdString();
        EXPECT_EQ(notices, QStringList{QStringLiteral("上次未能保存的进度（收藏的题目）现已保存。")});
        EXPECT_FALSE(QFileInfo::exists(record(1)));
    }
}

// An older version's record that the start keeps aside (question 5 standing
// at place 1 of the unit) is neither weighed nor written anew by an end that
// touched a mark in a read-only folder: the next start still keeps it aside
// and applies nothing of it.
TEST_F(RecordInPlace, AnOldRecordTheStartKeepsAsideIsNotWrittenAnewByAnEnd)
{
    const QString ksdata = bankfiles::ksDataDir(AppPath);
    fresh();
    write(ks(kUnits), "FFFFFFFFFF\r\n");
    write(ks(kFavList), "0001\r\n");
    write(ks(kFavFlags), "F\r\n");
    const QByteArray legacy = practicerecord::bytesOf(practicerecord::Record{20, 0, 0, {5, 1}, {3, 1}});
    const QString legacyFile = QDir(ksdata).filePath(QStringLiteral("288897.mxy"));
    write(legacyFile, legacy);
    chmodTo(ksdata, 0555);
    startUnit();
    unmark(1);
    mark(1);
    end(1);
    chmodTo(ksdata, 0755);
    EXPECT_EQ(testutil::readAll(legacyFile), legacy) << "the refused record was written anew";
    restart();
    EXPECT_TRUE(isFavourite(QStringLiteral("0001")));
    EXPECT_FALSE(isFavourite(QStringLiteral("0005"))) << "a record the start refuses was applied";
}

// The favourites list a folder in the way, and ksdata read-only from the
// second mark on (the record rewritten in place): the end's box names the
// file and the folder, since clearing the file alone would save nothing.
TEST_F(RecordInPlace, AnEndOverAFileInTheWayOfAReadOnlyFolderNamesBoth)
{
    const QString ksdata = bankfiles::ksDataDir(AppPath);
    write(ks(kUnits), "FFFFFFFFFF\r\n");
    ASSERT_TRUE(QDir().mkpath(ks(kFavList)));
    startUnit();
    mark(1);
    ASSERT_TRUE(QFileInfo(record(1)).isFile());
    chmodTo(ksdata, 0555);
    mark(2);
    const QStringList box = end(1);
    chmodTo(ksdata, 0755);
    ASSERT_EQ(box.size(), 1) << box.join(u'\n').toStdString();
    EXPECT_TRUE(box[0].contains(QStringLiteral("\r\n原因：ksdata 中的 288862.mxy（收藏的题目）不是本程序的文件。进度文件夹 ksdata 不能写入。\r\n")))
        << box[0].toStdString();
}
