// What a practice's record keeps when its end cannot save, played through
// the panel over progress the candidate cannot write (permissions, as an
// ordinary user meets them): later practices keep records of their own, a
// promised mark is not dropped by a later end, the box says truly what is
// kept, and a record is read only at its own place.
#include "panelfixture.h"

#include "session/practicerecord.h"
#include "reportcapture.h"

#include <QFile>
#include <QFileInfo>
#include <linux/capability.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ModData;
using namespace tmstate;

namespace {

const bool gDropped = testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});

class WaitingRecords : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(gDropped);
        UnitCount = 1;
        // The bank: one unit of three questions (a record naming another is kept aside).
        ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(DataDir), {QStringLiteral("0001"), QStringLiteral("03")}));
        write(ks(filenum::kUnitProgress), "FFF\r\n");
    }
    QString ks(const QString &number) const { return bankfiles::ksDataFile(AppPath, number); }
    QString record(int n) const { return practicerecord::recordPath(AppPath, n); }
    QString ksdata() const { return QDir::cleanPath(bankfiles::ksDataDir(AppPath)); }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static void chmodTo(const QString &path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }
    // Ends the running practice with its saves failing (the progress folder
    // made read-only), answering 确定; the folder is writable again after.
    void endUnsaved()
    {
        chmodTo(ksdata(), 0555);
        boxAnswer = 1;
        asked.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        chmodTo(ksdata(), 0755);
        ASSERT_EQ(asked.size(), 1);
        ASSERT_EQ(returnPages, QList<int>{16});
        finish();
    }
    void finish()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;
    }
    QByteArray units() const { return testutil::readAll(ks(filenum::kUnitProgress)); }
    QByteArray favourites() const { return testutil::readAll(ks(filenum::kFavouriteList)); }
};

}  // namespace

// After one end that could not save, the run goes on keeping records: a
// later practice killed before its end loses nothing at the next start.
TEST_F(WaitingRecords, ALaterPracticeOfTheRunKeepsARecordOfItsOwn)
{
    start(setkind::kWholeUnit, {1, 2, 3});
    clickButton(QStringLiteral("CmdGN_3"));   // question 1 marked, recorded
    endUnsaved();
    ASSERT_TRUE(QFile::exists(record(1)));

    start(setkind::kWholeUnit, {1, 2, 3});
    TmState[2] = kVisited | kDone;
    panel->questionCompleted(2);
    ASSERT_TRUE(QFile::exists(record(2))) << "the later practice's own record";
    // Killed here: the next start saves both, in their order.
    FrmTm::unloadInstance();
    practicerecord::leaveForNextStart();
    practicerecord::recoverAtStartup(AppPath, {3});
    EXPECT_EQ(units(), QByteArray("FTF\r\n"));
    EXPECT_EQ(favourites(), QByteArray("0001\r\n"));
    EXPECT_FALSE(QFile::exists(record(1)));
    EXPECT_FALSE(QFile::exists(record(2)));
}

// A mark the box promised to keep is saved by the next end that can write,
// before that practice's own changes; a later practice that never touched
// the question does not take it back, shown unmarked or marked.
TEST_F(WaitingRecords, AMarkKeptByAnUnsavedEndIsNotDroppedByALaterEnd)
{
    for (const bool appliedAtStart : {false, true}) {
        SCOPED_TRACE(appliedAtStart);
        QFile::remove(ks(filenum::kFavouriteList));
        QFile::remove(ks(filenum::kFavouriteFlags));
        start(setkind::kWholeUnit, {1, 2, 3});
        clickButton(QStringLiteral("CmdGN_3"));   // question 1 marked, recorded
        endUnsaved();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("未保存的已另行记下"))) << asked[0].toStdString();

        // The home screen saves what waits before it starts the next practice.
        if (appliedAtStart) {
            EXPECT_TRUE(practicerecord::applyWaiting());
        }
        start(setkind::kWholeUnit, {1, 2, 3});
        EXPECT_EQ((TmState[1] & kMarked) != 0, appliedAtStart);
        TmState[2] = kVisited | kDone;
        clickButton(QStringLiteral("CmdGN_5"));
        ASSERT_EQ(returnPages, QList<int>{16});
        finish();
        EXPECT_EQ(favourites(), QByteArray("0001\r\n"));
        practicerecord::recoverAtStartup(AppPath, {3});
        EXPECT_EQ(favourites(), QByteArray("0001\r\n"));
        EXPECT_FALSE(QFile::exists(record(1)));
    }
}

// Something else at the practice's record place: nothing can be kept there,
// and the box says what is lost, not "kept".
TEST_F(WaitingRecords, NothingKeptIsToldAsLost)
{
    start(setkind::kWholeUnit, {1, 2, 3});
    TmState[2] = kVisited | kDone;
    panel->questionCompleted(2);
    ASSERT_TRUE(QFile::remove(record(1)));
    ASSERT_TRUE(QDir().mkpath(record(1)));
    chmodTo(ks(filenum::kUnitProgress), 0444);
    // No record can be written under any other number either.
    textfile::setWriteHook([](const QString &path) { return !QFileInfo(path).fileName().startsWith(QStringLiteral("288897")); });
    boxAnswer = 1;
    clickButton(QStringLiteral("CmdGN_5"));
    textfile::setWriteHook(nullptr);
    EXPECT_EQ(asked, QStringList{QStringLiteral("未能保存：做对的题目。\r\n原因：ksdata 中的 288893.mxy（各单元的学习进度）是只读的。\r\n"
                                                "点“确定”结束练习：未保存的将丢失。"
                                                "点“取消”回到练习，稍后再试。")});
    EXPECT_EQ(returnPages, QList<int>{16});
    EXPECT_TRUE(QFileInfo(record(1)).isDir());
}

// Records are read only as files at their own place: a link to a record
// elsewhere, a FIFO or a folder is neither read nor applied nor removed,
// and is reported; a new record takes a number past them.
TEST_F(WaitingRecords, ARecordIsNeverReadThroughALink)
{
    const QString outside = tmp.path(QStringLiteral("outside.mxy"));
    const QByteArray learnedOne = "changes\r\nlearned 0001\r\nmarked\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\n"
                                  "wrongadded\r\ncheck 26446\r\nend\r\n";
    write(outside, learnedOne);
    ASSERT_TRUE(QFile::link(outside, practicerecord::path(AppPath)));
    ASSERT_TRUE(QFile::link(outside, record(1)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(record(2)).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(record(3)));
    const ReportCapture reports;
    notices.clear();
    practicerecord::recoverAtStartup(AppPath, {3});
    EXPECT_EQ(units(), QByteArray("FFF\r\n"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(reports.count(QStringLiteral("recovery")), 4);
    EXPECT_TRUE(textfile::isLink(practicerecord::path(AppPath)));
    EXPECT_TRUE(textfile::isLink(record(1)));
    EXPECT_EQ(testutil::readAll(outside), learnedOne);

    start(setkind::kWholeUnit, {1, 2, 3});
    clickButton(QStringLiteral("CmdGN_3"));
    EXPECT_TRUE(QFileInfo(record(4)).isFile());
    EXPECT_EQ(testutil::readAll(outside), learnedOne);
}
