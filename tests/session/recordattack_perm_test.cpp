// Records and progress met with permissions, as an ordinary user meets them
// (this program gives up the right to pass them): a record made read-only
// while its practice runs, one that cannot be opened, a hand-in into a
// progress folder that cannot be written.
#include "examfixture.h"
#include "permrecordfixture.h"
#include "reportcapture.h"

#include "session/practicerecord.h"
#include "session/questionline.h"

#include <QFile>
#include <QFileInfo>
#include <linux/capability.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ModData;
using namespace tmstate;

namespace {

using PermRecordAttack = PermRecordFixture;

}  // namespace

// The practice's record made read-only while the practice runs (as a file
// manager or a backup tool may leave it), and the unit's progress read-only
// too. The candidate marks question 1, does question 2 and takes the mark
// off again; the end saves the favourites as the candidate left them and
// names the unit's progress alone as unsaved. The next start, with the
// files writable again, must not bring back the mark taken off.
TEST_F(PermRecordAttack, AMarkTakenOffIsNotBroughtBackWhenTheRecordIsReadOnly)
{
    write(ks(filenum::kUnitProgress), "FFFFFFFFFF\r\n");
    start(setkind::kWholeUnit, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    show(1);
    clickButton(QStringLiteral("CmdGN_3"));
    ASSERT_TRUE(QFileInfo(record(1)).isFile());
    chmodTo(record(1), 0444);
    chmodTo(ks(filenum::kUnitProgress), 0444);
    TmState[2] = kVisited | kDone;
    panel->questionCompleted(2);
    clickButton(QStringLiteral("CmdGN_11"));
    ASSERT_FALSE(TmState[1] & kMarked);
    boxAnswer = 1;
    asked.clear();
    clickButton(QStringLiteral("CmdGN_5"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("未能保存：做对的题目。"))) << asked[0].toStdString();
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), QByteArray("\r\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    chmodTo(ks(filenum::kUnitProgress), 0644);
    {
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, {10});
    }
    EXPECT_FALSE(question::codes(QString::fromLatin1(testutil::readAll(ks(filenum::kFavouriteList)).trimmed()))
                     .contains(QStringLiteral("0001")))
        << "favourites after the next start: " << testutil::readAll(ks(filenum::kFavouriteList)).toStdString()
        << "\nthe box said: " << asked[0].toStdString();
}

// A record that cannot be opened (write-only) is neither applied nor lost:
// its bytes are kept aside whole, under a name of its own, and reported.
TEST_F(PermRecordAttack, ARecordThatCannotBeOpenedIsKeptAsideWhole)
{
    const QByteArray bytes = "changes\r\nlearned 0001\r\nmarked\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\nwrongadded\r\ncheck 26446\r\nend\r\n";
    write(ks(filenum::kUnitProgress), "FFFFFFFFFF\r\n");
    write(record(1), bytes);
    chmodTo(record(1), 0200);
    const ReportCapture reports;
    {
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, {10});
    }
    EXPECT_EQ(testutil::readAll(ks(filenum::kUnitProgress)), QByteArray("FFFFFFFFFF\r\n"));
    const QString kept = ks(QStringLiteral("288897-0001")).chopped(4) + QStringLiteral(".kept1");
    ASSERT_TRUE(QFileInfo::exists(kept));
    chmodTo(kept, 0600);
    EXPECT_EQ(testutil::readAll(kept), bytes);
    EXPECT_EQ(reports.count(QStringLiteral("recovery")), 1);
    // A later practice's record takes a number past it.
    start(setkind::kWholeUnit, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    show(3);
    clickButton(QStringLiteral("CmdGN_3"));
    EXPECT_TRUE(QFileInfo(record(2)).isFile());
    EXPECT_EQ(testutil::readAll(kept), bytes);
}

namespace {

class PermHandIn : public ExamTest {
protected:
    void SetUp() override
    {
        ExamTest::SetUp();
        ASSERT_TRUE(gCapabilitiesDropped);
    }
    // A paper with its first ten questions done handed in on a read-only
    // progress folder, question 20 marked or not: what the candidate is told.
    QStringList handInReadOnly(bool marked)
    {
        const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 10 ? kVisited | kDone : kVisited);
        if (marked) TmState[20] = kVisited | kMarked;
        QStringList told;
        progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
        chmodTo(ksdata, 0555);
        FrmChengji *report = handIn();
        chmodTo(ksdata, 0755);
        progress::setWriteFailedNotice(nullptr);
        EXPECT_NE(report, nullptr);
        return told;
    }
};

}  // namespace

// A hand-in into a progress folder that cannot be written: one box, and what
// it says is true (nothing is kept for the next start).
TEST_F(PermHandIn, AHandInIntoAFolderThatCannotBeWrittenIsToldOnceAndTruly)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    startAndLogIn();
    const QStringList told = handInReadOnly(true);
    EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_FALSE(told.join(u'|').contains(QStringLiteral("已另行记下"))) << told.join(u'|').toStdString();
    QStringList records;
    for (const QString &name : QDir(ksdata).entryList(QDir::Files))
        if (name.startsWith(QStringLiteral("288897"))) records << name;
    EXPECT_TRUE(records.isEmpty()) << records.join(u' ').toStdString();
}

// The same hand-in after the start told the folder: its one box names what
// is lost in the candidate's words and the folder as the cause, not a disk.
TEST_F(PermHandIn, AHandInIntoAFolderThatCannotBeWrittenNamesTheScoreAndTheFolder)
{
    startAndLogIn();
    const QStringList told = handInReadOnly(false);
    EXPECT_EQ(told, QStringList{QStringLiteral("未能保存：本次考试的成绩和错题。\r\n原因：进度文件夹 ksdata 不能写入。")});
}

TEST_F(PermHandIn, AHandInWithAMarkIntoAFolderThatCannotBeWrittenNamesTheFavouritesToo)
{
    startAndLogIn();
    const QStringList told = handInReadOnly(true);
    EXPECT_EQ(told,
              QStringList{QStringLiteral("未能保存：本次考试的成绩、错题和收藏的题目。\r\n原因：进度文件夹 ksdata 不能写入。")});
}

// The folder could be written at the login (the paper's record went in) and
// not at the hand-in, whose box said the score is not saved. No later start,
// on that folder as it is or writable again, tells the candidate the paper
// was never handed in.
TEST_F(PermHandIn, APaperHandedInOnAFolderThatTurnedReadOnlyIsNeverToldAsNotHandedIn)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    startAndLogIn();
    ASSERT_TRUE(QFileInfo(practicerecord::paperPath(AppPath)).isFile());
    const QStringList handInBox = handInReadOnly(false);
    ASSERT_EQ(handInBox.size(), 1);
    for (const mode_t mode : {mode_t(0555), mode_t(0755)}) {
        SCOPED_TRACE(mode == 0555 ? "the next start on the read-only folder" : "then on the folder writable again");
        QStringList told;
        progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
        chmodTo(ksdata, mode);
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
        }
        chmodTo(ksdata, 0755);
        progress::setWriteFailedNotice(nullptr);
        EXPECT_FALSE(told.join(u'|').contains(QStringLiteral("没有交卷")))
            << "the hand-in said: " << handInBox.join(u'|').toStdString() << "\nthe start: " << told.join(u'|').toStdString();
    }
}

// The program killed during a paper after the folder turned read-only: the
// next start tells the paper was not handed in, and the starts after it,
// on the same folder, do not tell it again.
TEST_F(PermHandIn, APaperLeftOnAFolderThatTurnedReadOnlyIsToldAtOneStartOnly)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    startAndLogIn();
    ASSERT_TRUE(QFileInfo(practicerecord::paperPath(AppPath)).isFile());
    chmodTo(ksdata, 0555);
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    for (int start = 1; start <= 2; ++start) {
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    }
    chmodTo(ksdata, 0755);
    progress::setWriteFailedNotice(nullptr);
    EXPECT_EQ(told.filter(QStringLiteral("没有交卷")).size(), 1) << told.join(u'|').toStdString();
}

// Two papers in a row: the first handed in on a folder that turned read-only,
// its record settled where it stands. The second, sat on that folder still
// read-only or writable again, is told at the next start when it was left
// without its hand-in, and not when it was handed in.
TEST_F(PermHandIn, APaperSatAfterOneSettledInPlaceIsToldOnlyWhenLeft)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    const struct {
        mode_t mode;
        bool handedIn;
    } cases[] = {{0555, false}, {0555, true}, {0755, false}, {0755, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode == 0555 ? "read-only" : "writable") + (c.handedIn ? ", handed in" : ", left"));
        startAndLogIn();
        ASSERT_EQ(handInReadOnly(false).size(), 1);
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        ASSERT_TRUE(QFileInfo(practicerecord::paperPath(AppPath)).isFile());
        clock.clock.advance(60000);
        chmodTo(ksdata, c.mode);
        startAndLogIn();
        if (c.handedIn) {
            handInReadOnly(false);
            FrmChengji::unloadInstance();
        }
        FrmTm::unloadInstance();
        QStringList told;
        progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
        chmodTo(ksdata, c.mode);
        for (int start = 1; start <= 2; ++start) {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
        }
        chmodTo(ksdata, 0755);
        progress::setWriteFailedNotice(nullptr);
        EXPECT_EQ(told.filter(QStringLiteral("没有交卷")).size(), c.handedIn ? 0 : 1) << told.join(u'|').toStdString();
    }
}

// The marked question of the paper is a favourite already: the box does not
// name the favourites, which lose nothing.
TEST_F(PermHandIn, AHandInWhoseMarkIsAFavouriteAlreadyDoesNotNameTheFavourites)
{
    ASSERT_TRUE(textfile::writeBytes(ks(filenum::kFavouriteList), "01010110\r\n"));
    ASSERT_TRUE(textfile::writeBytes(ks(filenum::kFavouriteFlags), "TF\r\n"));
    startAndLogIn();
    const QStringList told = handInReadOnly(true);
    EXPECT_EQ(told, QStringList{QStringLiteral("未能保存：本次考试的成绩和错题。\r\n原因：进度文件夹 ksdata 不能写入。")});
}

// A record that cannot be read waits with question 20's mark taken off; the
// hand-in marks it again. The hand-in's lists wait behind that record and
// say so, and the start that can read it again applies both in order: the
// mark the candidate left stands.
TEST_F(PermHandIn, AHandInOverARecordThatCannotBeReadLeavesItsListsBehindIt)
{
    startAndLogIn();
    const QString code = question::codeText(TmCode[20]);
    practicerecord::Changes unmarking;
    unmarking.unmarked << code;
    const QString record = practicerecord::recordPath(AppPath, 1);
    {
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(practicerecord::bytesOf(unmarking)), practicerecord::bytesOf(unmarking).size());
    }
    chmodTo(record, 0200);
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 10 ? kVisited | kDone : kVisited);
    TmState[20] = kVisited | kMarked;
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    FrmChengji *report = handIn();
    progress::setWriteFailedNotice(nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.join(u'|').contains(QStringLiteral("已另行记下，下次启动本软件时会再保存。"))) << told.join(u'|').toStdString();
    chmodTo(record, 0644);
    {
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    }
    const QString favourites = QString::fromLatin1(testutil::readAll(bankfiles::ksDataFile(AppPath, filenum::kFavouriteList)));
    EXPECT_TRUE(question::codes(favourites.trimmed()).contains(code)) << favourites.toStdString();
}

// Question 20 is a favourite on disk, but a record waits with its mark taken
// off (readable, or not until later); the paper marks it again and is handed
// in on a read-only folder. The mark the candidate left is either kept by
// the start after, or the hand-in's box names the favourites as not saved.
TEST_F(PermHandIn, AMarkTakenOffInAWaitingRecordAndSetAgainIsNotLostUnseen)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "the waiting record readable" : "the waiting record unreadable until the next start");
        startAndLogIn();
        const QString code = question::codeText(TmCode[20]);
        ASSERT_TRUE(textfile::writeBytes(ks(filenum::kFavouriteList), code.toLatin1() + "\r\n"));
        ASSERT_TRUE(textfile::writeBytes(ks(filenum::kFavouriteFlags), "F\r\n"));
        practicerecord::Changes unmarking;
        unmarking.unmarked << code;
        const QString record = practicerecord::recordPath(AppPath, 1);
        ASSERT_TRUE(textfile::writeBytes(record, practicerecord::bytesOf(unmarking)));
        if (!readable) chmodTo(record, 0200);
        const QStringList box = handInReadOnly(true);
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        if (QFileInfo::exists(record)) chmodTo(record, 0644);
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
        }
        const QString favourites = QString::fromLatin1(testutil::readAll(ks(filenum::kFavouriteList)));
        const bool kept = question::codes(favourites.trimmed()).contains(code);
        EXPECT_TRUE(kept || box.join(u'|').contains(QStringLiteral("收藏的题目")))
            << "the hand-in said: " << box.join(u'|').toStdString() << "\nfavourites after the next start: "
            << favourites.toStdString();
        for (const QString &name : QDir(ksdata).entryList(QDir::Files))
            if (name.startsWith(QStringLiteral("288897"))) QFile::remove(ksdata + u'/' + name);
    }
}

// The paper record with a second name outside ksdata (a hard link, as a
// backup tool may leave one). Where ksdata takes no removal, no hand-in,
// start or login writes the record in place: that would write the other
// file too.
TEST_F(PermHandIn, APaperRecordWithASecondNameIsNeverWrittenInPlace)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    const QString paper = practicerecord::paperPath(AppPath);
    const QString other = QDir(AppPath).filePath(QStringLiteral("other.txt"));
    const auto startAgain = [&] {
        chmodTo(ksdata, 0555);
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    };
    progress::setWriteFailedNotice([](const QString &) {});
    // Sat, then handed in and started again.
    startAndLogIn();
    const QByteArray sat = testutil::readAll(paper);
    ASSERT_EQ(::link(QFile::encodeName(paper).constData(), QFile::encodeName(other).constData()), 0);
    handInReadOnly(false);
    FrmChengji::unloadInstance();
    FrmTm::unloadInstance();
    EXPECT_EQ(testutil::readAll(other), sat);
    startAgain();
    chmodTo(ksdata, 0755);
    EXPECT_EQ(testutil::readAll(other), sat);
    // A settled record's second name, then a login.
    ASSERT_TRUE(QFile::remove(paper) && QFile::remove(other));
    const QByteArray settled = "paper\r\n1\r\n-1\r\nend\r\n";
    ASSERT_TRUE(textfile::writeBytes(paper, settled));
    ASSERT_EQ(::link(QFile::encodeName(paper).constData(), QFile::encodeName(other).constData()), 0);
    chmodTo(ksdata, 0555);
    startAndLogIn();
    chmodTo(ksdata, 0755);
    EXPECT_EQ(testutil::readAll(other), settled);
    progress::setWriteFailedNotice(nullptr);
}

// A file at the paper record's name that only looks settled, its slot no
// paper's, is no record of this program's: a login leaves its bytes for the
// start to keep aside.
TEST_F(PermHandIn, ALoginLeavesAFileThatOnlyLooksSettled)
{
    const QString paper = practicerecord::paperPath(AppPath);
    const QByteArray planted = "paper\r\n1x\r\n-1\r\nend\r\n";
    ASSERT_TRUE(textfile::writeBytes(paper, planted));
    startAndLogIn();
    EXPECT_EQ(testutil::readAll(paper), planted);
}

// Question 20 is a favourite on disk and the paper marks it again; a record
// waits that cannot take that mark off (it marks, reviews a favourite or
// changes only the wrong-question book), or takes it off before a later one
// puts it back. The hand-in on a read-only folder
// loses nothing of the favourites, and its box does not say it does.
TEST_F(PermHandIn, AWaitingRecordThatTakesNoMarkOffLeavesTheFavouritesUnnamed)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    struct Case {
        const char *what;
        void (*fill)(practicerecord::Changes &, const QString &code, const QString &other);
        void (*then)(practicerecord::Changes &, const QString &code) = nullptr;   // a later record
    };
    const Case cases[] = {
        {"marks another question", [](auto &c, const auto &, const auto &other) { c.marked << other; }},
        {"marks the same question", [](auto &c, const auto &code, const auto &) { c.marked << code; }},
        {"reviews the favourite", [](auto &c, const auto &code, const auto &) { c.favReviewed << code; }},
        {"changes only the wrong book", [](auto &c, const auto &code, const auto &) { c.wrongAdded << code; }},
        {"takes the mark off, a later one puts it back", [](auto &c, const auto &code, const auto &) { c.unmarked << code; },
         [](auto &c, const auto &code) { c.marked << code; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startAndLogIn();
        const QString code = question::codeText(TmCode[20]);
        ASSERT_TRUE(textfile::writeBytes(ks(filenum::kFavouriteList), code.toLatin1() + "\r\n"));
        ASSERT_TRUE(textfile::writeBytes(ks(filenum::kFavouriteFlags), "F\r\n"));
        practicerecord::Changes waiting;
        c.fill(waiting, code, question::codeText(TmCode[21]));
        ASSERT_TRUE(textfile::writeBytes(practicerecord::recordPath(AppPath, 1), practicerecord::bytesOf(waiting)));
        if (c.then) {
            practicerecord::Changes later;
            c.then(later, code);
            ASSERT_TRUE(textfile::writeBytes(practicerecord::recordPath(AppPath, 2), practicerecord::bytesOf(later)));
        }
        const QStringList box = handInReadOnly(true);
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        EXPECT_FALSE(box.join(u'|').contains(QStringLiteral("收藏的题目"))) << box.join(u'|').toStdString();
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
        }
        const QString favourites = QString::fromLatin1(testutil::readAll(ks(filenum::kFavouriteList)));
        EXPECT_TRUE(question::codes(favourites.trimmed()).contains(code)) << favourites.toStdString();
        for (const QString &name : QDir(ksdata).entryList(QDir::Files))
            if (name.startsWith(QStringLiteral("288897"))) QFile::remove(ksdata + u'/' + name);
    }
}

// A second copy of the program logs in while this one's paper runs, and its
// record now stands at the paper record's name. This paper's hand-in leaves
// that record as it is, folder writable or not, and the start after tells
// the second paper as not handed in.
TEST_F(PermHandIn, AHandInLeavesTheRecordOfAnotherCopysPaper)
{
    const QString paper = practicerecord::paperPath(AppPath);
    const QByteArray others = "paper\r\n2\r\n2026-12-17 05:00:00\r\nend\r\n";
    progress::setWriteFailedNotice([](const QString &) {});
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "ksdata read-only at the hand-in" : "ksdata writable");
        startAndLogIn();
        ASSERT_NE(testutil::readAll(paper), others);
        ASSERT_TRUE(textfile::writeBytes(paper, others));
        if (readOnly) {
            handInReadOnly(false);
        } else {
            for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited;
            ASSERT_NE(handIn(), nullptr);
        }
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        EXPECT_EQ(testutil::readAll(paper), others);
        QStringList told;
        progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
        }
        progress::setWriteFailedNotice([](const QString &) {});
        EXPECT_EQ(told.filter(QStringLiteral("没有交卷")).size(), 1) << told.join(u'|').toStdString();
        QFile::remove(paper);
    }
    progress::setWriteFailedNotice(nullptr);
}
