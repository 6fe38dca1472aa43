// Hostile orders of saves, kills and restarts over the practices' records of
// changes: after every one, each change the candidate was promised kept is
// in the progress files, no older change undoes a later one, nothing the
// candidate did not do is applied, and what the candidate reads is true.
#include "examfixture.h"
#include "fulldisk.h"
#include "handinrun.h"
#include "killpoint.h"
#include "recordfixture.h"

#include "session/practicerecord.h"
#include "session/questionline.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <memory>
#include <vector>
#include <QFileInfo>
#include <sys/stat.h>

using namespace ModData;
using namespace tmstate;

namespace {

class RecordAttack : public RecordFixture {};

}  // namespace

// A mark kept by an end that could not save (a folder stood at the
// favourites' flags file), then a later practice, started while the folder
// still stood there, in which the candidate (the folder moved away by now)
// marks the same question, shown unmarked since the mark was not saved yet,
// and takes the mark off again: the candidate's last word is "not a
// favourite". And the reverse: an unmark kept, then the question, still
// shown marked, unmarked and marked again.
TEST_F(RecordAttack, ALaterPracticesLastMarkIsNotUndoneByAnOlderRecord)
{
    for (const bool firstMarks : {true, false}) {
        SCOPED_TRACE(firstMarks ? "mark kept, later mark and unmark" : "unmark kept, later unmark and mark");
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        if (!firstMarks) write(ks(kFavList), "0001\r\n");
        startUnit();
        if (firstMarks)
            mark(1);
        else
            unmark(1);
        ASSERT_TRUE(QFile::exists(record(1)));
        QFile::remove(ks(kFavFlags));
        ASSERT_TRUE(QDir().mkpath(ks(kFavFlags)));
        const QStringList told = end(1);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("已另行记下"))) << told[0].toStdString();

        // The home screen's start button saves what waits first: it still cannot.
        EXPECT_FALSE(practicerecord::applyWaiting());
        startUnit();
        EXPECT_EQ((TmState[1] & kMarked) != 0, !firstMarks) << "question 1 as the files hold it";
        ASSERT_TRUE(QDir(ks(kFavFlags)).removeRecursively());
        if (firstMarks) {
            mark(1);
            unmark(1);
        } else {
            unmark(1);
            mark(1);
        }
        EXPECT_TRUE(end(1).isEmpty());
        EXPECT_EQ(isFavourite(QStringLiteral("0001")), !firstMarks) << "after the end: " << file(kFavList).toStdString();
        restart();
        EXPECT_EQ(isFavourite(QStringLiteral("0001")), !firstMarks) << "after the next start: " << file(kFavList).toStdString();
    }
}

// The practice's record holds an earlier mark of question 1 that it could not
// rewrite (the disk full for the longer record); the candidate took the mark
// off, and the end saved the favourites without it. The unit's progress
// cannot be written: the box names it alone. The next start must not bring
// back the mark the candidate took off.
TEST_F(RecordAttack, AMarkTakenOffAfterTheRecordLastFitIsNotBroughtBackByTheNextStart)
{
    // Unit progress with a long line of a unit past the bank: it no longer fits the disk.
    write(ks(kUnits), "FFFFFFFFFF\r\n" + QByteArray(200, 'F') + "\r\n");
    startUnit();
    mark(1);
    ASSERT_EQ(QFileInfo(record(1)).size(), 99);
    QStringList told;
    {
        testutil::FullDisk disk(103);
        ASSERT_TRUE(disk.active());
        for (int k = 2; k <= 5; ++k) done(k);
        unmark(1);
        told = end(1);
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("未能保存：做对的题目。"))) << told[0].toStdString();
    EXPECT_EQ(file(kFavList), QByteArray("\r\n")) << "the favourites were saved as the candidate left them";
    restart();
    EXPECT_FALSE(isFavourite(QStringLiteral("0001"))) << "favourites after the next start: " << file(kFavList).toStdString()
                                                  << "\nthe box said: " << told[0].toStdString();
}

// The candidate said Yes to dropping the questions done correctly from the
// paper's wrong list; the favourites could not be saved, 取消 went back to the
// practice and another question was done correctly. The end that then saves
// drops that one too (asking again, or taking the Yes given).
TEST_F(RecordAttack, AQuestionDoneAfterCancelLeavesThePapersWrongListAsTheYesSaid)
{
    const QString wrongList = bankfiles::paperWrongFile(AppPath, 4);
    write(wrongList, "030100050302\r\n");
    start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
    mark(1);
    done(1);
    const QString favourites = ks(kFavList);
    textfile::setWriteHook([favourites](const QString &path) { return path != favourites; });
    const auto yes = [](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    };
    modalseam::push(yes);
    const QStringList told = end(0);
    textfile::setWriteHook(nullptr);
    ASSERT_EQ(told.size(), 1);
    ASSERT_TRUE(FrmTm::isLoaded()) << "取消 goes back to the practice";
    EXPECT_EQ(testutil::readAll(wrongList), QByteArray("00050302\r\n"));
    done(3);
    modalseam::push(yes);   // should the end ask again
    EXPECT_TRUE(end(1).isEmpty());
    modalseam::clear();
    EXPECT_EQ(testutil::readAll(wrongList), QByteArray("0005\r\n"))
        << "question 3, done correctly in this practice, stays on the wrong list and nobody asked";
}

// Something that is no file of ours planted at the running practice's own
// record place (a FIFO, a link to a file outside ksdata): left alone, never
// written through, never replaced nor removed.
TEST_F(RecordAttack, ANamePlantedAtTheRunningRecordsPlaceIsLeftAlone)
{
    const QString outside = tmp.path(QStringLiteral("outside.txt"));
    struct Case {
        const char *what;
        std::function<void(const QString &)> plant;
        std::function<bool(const QString &)> stillThere;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         [](const QString &p) {
             struct stat st;
             return ::lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"a link to a file outside", [&](const QString &p) { ASSERT_TRUE(QFile::link(outside, p)); },
         [&](const QString &p) { return textfile::isLink(p) && QFileInfo(p).symLinkTarget() == outside; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        write(outside, "not yours\r\n");
        startUnit();
        mark(1);
        ASSERT_TRUE(QFileInfo(record(1)).isFile());
        ASSERT_TRUE(QFile::remove(record(1)));
        c.plant(record(1));
        mark(2);
        EXPECT_TRUE(c.stillThere(record(1))) << "after the next change";
        EXPECT_TRUE(end(1).isEmpty());
        EXPECT_EQ(file(kFavList), QByteArray("00010002\r\n"));
        EXPECT_TRUE(c.stillThere(record(1))) << "after the end";
        EXPECT_EQ(testutil::readAll(outside), QByteArray("not yours\r\n"));
        QFile::remove(record(1));
    }
}

// A name like a kept copy of the last record number, planted in ksdata: the
// practices still keep their records, so a kill loses nothing.
TEST_F(RecordAttack, AKeptCopyOfTheLastNumberDoesNotStopTheRecords)
{
    for (const char *name : {"288897-9999.kept1", "288897-9999.mxy.bak"}) {
        SCOPED_TRACE(name);
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        write(bankfiles::ksDataDir(AppPath) + QString::fromLatin1(name), "changes\r\n");
        startUnit();
        mark(1);
        done(2);
        restart();   // killed before its end
        EXPECT_EQ(file(kFavList), QByteArray("0001\r\n")) << "the mark made before the kill";
        EXPECT_TRUE(file(kUnits).startsWith("FT")) << file(kUnits).toStdString();
    }
}

// A damaged favourites file (a NUL) met by an end whose disk is full: one
// failure of one save, told in one box; 取消 and the retry tell it once again,
// in one box.
TEST_F(RecordAttack, ADamagedFileOnAFullDiskIsToldInOneBoxAtEachTry)
{
    write(ks(kFavList), "0001\r\n");
    write(ks(kFavFlags), QByteArray("F\0\r\n", 4));
    startUnit();
    mark(2);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        notices.clear();
        QStringList told;
        {
            testutil::FullDisk disk(4);
            ASSERT_TRUE(disk.active());
            told = end(0);
        }
        ASSERT_TRUE(FrmTm::isLoaded());
        EXPECT_EQ(told.size() + notices.size(), 1) << "the end's box: " << told.join(u'|').toStdString()
                                                   << "\nthen: " << notices.join(u'|').toStdString();
        if (attempt == 1 && told.size() == 1) {
            EXPECT_TRUE(told[0].contains(QStringLiteral("288872.mxy 已损坏"))) << "the box tells of the damaged file: " << told[0].toStdString();
        }
    }
}

namespace {

class HandInAttack : public ExamTest {
protected:
    // The hand-in's favourites or wrong-question book could not be written.
    QStringList handInFailing(const QString &failing)
    {
        startAndLogIn();
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n == 1 ? kVisited | kDone : kVisited);
        TmState[33] = kVisited | kMarked;
        textfile::setWriteHook([failing](const QString &path) { return path != failing; });
        QStringList told;
        progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
        EXPECT_NE(handIn(), nullptr);
        textfile::setWriteHook(nullptr);
        progress::setWriteFailedNotice(nullptr);
        return told;
    }
};

// A hand-in the candidate reads about: when its favourites alone could not
// be written, the box does not say the wrong-question book was not saved,
// and the reverse.
TEST_F(HandInAttack, TheHandInsBoxNamesOnlyWhatWasNotSaved)
{
    {
        SCOPED_TRACE("favourites fail, the wrong-question book is saved");
        const QStringList told = handInFailing(ks(kFavList));
        QString wrong;
        for (int n = 2; n <= 40; ++n) wrong += code(n);
        ASSERT_EQ(testutil::readAll(ks(kBookList)), (wrong + QStringLiteral("\r\n")).toLatin1());
        ASSERT_EQ(told.size(), 1);
        EXPECT_FALSE(told[0].contains(QStringLiteral("错题本"))) << told[0].toStdString();
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
    }
    for (const QString &f : {kFavList, kFavFlags, kBookList, QStringLiteral("288873")}) QFile::remove(ks(f));
    QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
    QDir().mkpath(bankfiles::ksDataDir(AppPath));
    {
        SCOPED_TRACE("the wrong-question book fails, favourites are saved");
        const QStringList told = handInFailing(ks(kBookList));
        ASSERT_EQ(testutil::readAll(ks(kFavList)), (code(33) + QStringLiteral("\r\n")).toLatin1());
        ASSERT_EQ(told.size(), 1);
        EXPECT_FALSE(told[0].contains(QStringLiteral("收藏"))) << told[0].toStdString();
    }
}

// A hand-in from the login on (args: the program folder, the data folder).
const bool gKilledHandIn = testutil::registerKillable(QStringLiteral("recordAttackHandIn"), [](const QStringList &args) {
    ModData::resetAll();
    AppPath = args.value(0);
    DataDir = args.value(1);
    UnitCount = 4;
    if (!handinrun::sitAndHandIn()) _exit(1);
});

// A hand-in killed at each of its writes, then the start: what the start
// tells is one box and true; no practice ran, so none is said to have ended
// badly.
TEST_F(HandInAttack, AHandInKilledAtEachWriteIsToldTrulyAtTheNextStart)
{
    // A few runs at a time, each in a program folder of its own.
    constexpr int kAtOnce = 4;
    int k = 1;
    for (bool finished = false; !finished;) {
        ASSERT_LT(k, 40);
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < kAtOnce; ++i) {
            const QString prog = tmp.path(QStringLiteral("prog%1").arg(k + i));
            QDir(prog).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(prog)));
            auto child = std::make_unique<QProcess>();
            child->setProgram(QCoreApplication::applicationFilePath());
            child->setArguments({QStringLiteral("--ks-test-child"), QStringLiteral("recordAttackHandIn"), QString::number(k + i),
                                 prog, DataDir});
            child->setProcessChannelMode(QProcess::ForwardedChannels);
            child->start();
            runs.push_back(std::move(child));
        }
        for (int i = 0; i < kAtOnce && !finished; ++i, ++k) {
            SCOPED_TRACE(k);
            QProcess &child = *runs[size_t(i)];
            ASSERT_TRUE(child.waitForFinished(30000));
            const int rc = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
            ASSERT_TRUE(rc == 0 || rc == 3) << "the run ended with " << rc;
            if (rc == 0) {
                finished = true;
                break;
            }
            AppPath = tmp.path(QStringLiteral("prog%1").arg(k));
            const QByteArray wrongBook = testutil::readAll(ks(kBookList)), favourites = testutil::readAll(ks(kFavList));
            const QByteArray history = testutil::readAll(progress::PaperHistory::path(AppPath));
            notices.clear();
            {
                const progress::NoticeOnce once;
                practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
            }
            EXPECT_FALSE(notices.join(u'|').contains(QStringLiteral("练习")))
                << "told at the start: " << notices.join(u'|').toStdString() << "\nkilled with the wrong book "
                << (wrongBook.isEmpty() ? "unwritten" : "written") << ", the favourites "
                << (favourites.isEmpty() ? "unwritten" : "written") << ", the history " << (history.isEmpty() ? "unwritten" : "written");
            EXPECT_LE(notices.size(), 1) << notices.join(u'|').toStdString();
        }
        for (auto &child : runs) child->waitForFinished(30000);
    }
    EXPECT_GT(k, 5) << "the hand-in's writes";
}

}  // namespace

// A record damaged byte by byte (each byte replaced by a digit, a letter, a
// blank, a NUL or a line end): either it is kept aside whole and nothing is
// applied, or what is applied is what the candidate did. A damage that still
// reads as a record of other questions would apply changes nobody made.
TEST_F(RecordAttack, ARecordDamagedInAnyByteAppliesNothingTheCandidateDidNotDo)
{
    const QByteArray good = practicerecord::bytesOf(practicerecord::Changes{
        {QStringLiteral("0001")}, {QStringLiteral("0002")}, {QStringLiteral("0007")}, {}, {}, {}});
    const QByteArray unitsBefore = "FFFFFFFFFF\r\n", favBefore = "0007\r\n";
    const QByteArray unitsAfter = "TFFFFFFFFF\r\n", favAfter = "0002\r\n";
    int keptAside = 0, appliedRight = 0;
    QStringList wrong;
    for (qsizetype i = 0; i < good.size(); ++i) {
        for (const char v : {'0', '1', '3', '9', 'x', ' ', '\0', '\n'}) {
            if (good[i] == v) continue;
            QByteArray damaged = good;
            damaged[i] = v;
            QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
            QDir().mkpath(bankfiles::ksDataDir(AppPath));
            write(ks(kUnits), unitsBefore);
            write(ks(kFavList), favBefore);
            write(ks(kFavFlags), "F\r\n");
            write(record(1), damaged);
            {
                const progress::NoticeOnce once;
                practicerecord::recoverAtStartup(AppPath, {10});
            }
            const QString kept = ks(QStringLiteral("288897-0001")).chopped(4) + QStringLiteral(".kept1");
            if (testutil::readAll(kept) == damaged && file(kUnits) == unitsBefore && file(kFavList) == favBefore) {
                ++keptAside;
            } else if (file(kUnits) == unitsAfter && file(kFavList) == favAfter) {
                ++appliedRight;
            } else {
                wrong << QStringLiteral("byte %1 '%2' -> '%3': units %4, favourites %5")
                             .arg(i)
                             .arg(QString::fromLatin1(QByteArray(1, good[i]).toPercentEncoding()),
                                  QString::fromLatin1(QByteArray(1, v).toPercentEncoding()),
                                  QString::fromLatin1(file(kUnits).trimmed()), QString::fromLatin1(file(kFavList).trimmed()));
            }
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " damaged records applied changes nobody made (" << keptAside
                                 << " kept aside, " << appliedRight << " applied as written), e.g.:\n"
                                 << wrong.mid(0, 8).join(u'\n').toStdString();
}

// Names like the records' own, holding a record's bytes: none is applied,
// changed or removed, at the start or at a practice's end, and the practice's
// own record takes a number past every name that counts.
TEST_F(RecordAttack, NamesLikeTheRecordsOwnAreNeitherAppliedNorTouched)
{
    const QByteArray bytes = practicerecord::bytesOf(practicerecord::Changes{{QStringLiteral("0001")}, {QStringLiteral("0009")}, {}, {}, {}, {}});
    const struct {
        const char *name;
        int ownNumber;   // the number the next practice's record takes
    } cases[] = {
        {"288897-0001.kept1", 2},   {"288897-00001.mxy", 1}, {"288897-abcd.mxy", 1}, {"288897-0001.MXY", 2},
        {"288897-1.mxy", 1},        {"288897-0003.mxy~", 4}, {"288897-0001.mxy.kept1", 2}, {"288897.kept1", 1},
        {".288897-0001.mxy", 1},    {"288897-0002 .mxy", 1}, {"288897-000١.mxy", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString ksdata = bankfiles::ksDataDir(AppPath);
        QDir(ksdata).removeRecursively();
        QDir().mkpath(ksdata);
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        const QString planted = QDir(ksdata).filePath(QString::fromUtf8(c.name));
        write(planted, bytes);
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(AppPath, {10});
        }
        EXPECT_EQ(file(kUnits), QByteArray("FFFFFFFFFF\r\n"));
        EXPECT_FALSE(QFile::exists(ks(kFavList)));
        startUnit();
        mark(2);
        EXPECT_TRUE(QFileInfo(record(c.ownNumber)).isFile());
        EXPECT_TRUE(end(1).isEmpty());
        EXPECT_EQ(file(kFavList), QByteArray("0002\r\n"));
        EXPECT_EQ(testutil::readAll(planted), bytes);
        QStringList names = QDir(ksdata).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("288893.mxy"));
        names.removeAll(kFavList + QStringLiteral(".mxy"));
        names.removeAll(kFavFlags + QStringLiteral(".mxy"));
        EXPECT_EQ(names, QStringList{QString::fromUtf8(c.name)});
    }
}

// The start after an end that could not save, whose box said the unsaved
// marks were kept for the next start: what the start then says is true (the
// practice was ended, and what was kept were marks, not questions done).
TEST_F(RecordAttack, TheStartAfterAnEndWithoutItsSavesSaysWhatHappened)
{
    write(ks(kFavList), "0001000300040005000600070008\r\n");
    write(ks(kFavFlags), "FFFFFFF\r\n");
    startUnit();
    mark(2);
    QStringList told;
    {
        testutil::FullDisk disk(8);
        ASSERT_TRUE(disk.active());
        told = end(1);
    }
    ASSERT_EQ(told.size(), 1);
    ASSERT_TRUE(told[0].contains(QStringLiteral("已另行记下"))) << told[0].toStdString();
    notices.clear();
    restart();
    ASSERT_TRUE(isFavourite(QStringLiteral("0002")));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_FALSE(notices[0].contains(QStringLiteral("没有正常结束"))) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(QStringLiteral("完成的题目"))) << notices[0].toStdString();
}

// A hand-in killed after it recorded the paper's score but before it took
// away the note of the paper being sat: the start does not say the paper
// was not scored; a note whose paper the history does not hold says so.
TEST_F(RecordAttack, APaperWhoseScoreWasRecordedIsNotToldUnscored)
{
    for (const bool scored : {true, false}) {
        SCOPED_TRACE(scored ? "scored" : "not scored");
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        write(practicerecord::paperPath(AppPath), "paper\r\n2\r\n2026-12-15 16:00:00\r\nend\r\n");
        progress::PaperHistory history;
        history.setTime(2, scored ? QStringLiteral("2026-12-15 16:00:00") : QStringLiteral("2026-12-14 09:00:00"));
        history.recordScore(2, 75);
        ASSERT_TRUE(history.write(progress::PaperHistory::path(AppPath)));
        notices.clear();
        restart();
        EXPECT_EQ(notices, scored ? QStringList() : QStringList{QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。")});
        EXPECT_FALSE(QFile::exists(practicerecord::paperPath(AppPath)));
    }
}

// The practice's record holds a question done and a mark; the candidate
// takes the mark off, and the record cannot be rewritten. The stale record
// goes so that it cannot bring the mark back, but the rewrite fails too: a
// kill then must not lose the question done, which that record alone held.
TEST_F(RecordAttack, AMarkTakenOffWhileTheRecordCannotBeWrittenLosesNoQuestionDone)
{
    startUnit();
    done(1);
    mark(2);
    ASSERT_TRUE(QFile::exists(record(1)));
    const QString own = record(1);
    textfile::setWriteHook([own](const QString &path) { return path != own; });
    unmark(2);
    textfile::setWriteHook(nullptr);
    restart();
    EXPECT_TRUE(file(kUnits).startsWith("T")) << "unit progress after the kill and the next start: "
                                              << file(kUnits).toStdString();
}
