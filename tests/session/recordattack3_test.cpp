// Hostile orders of failed ends, 取消, changes, 确定 and restarts over the
// practices' records of changes, in the sets whose marks and reviewed flags
// are their whole point (the favourites, the wrong-question book) and in the
// reviews after a hand-in whose lists could not be written. After each order
// the favourites and the flags are what the candidate last saw, and every
// box says truly what is kept.
#include "examfixture.h"
#include "recordfixture.h"

#include "session/practicerecord.h"
#include "session/questionline.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace ModData;
using namespace tmstate;

namespace {

// The files whose writes fail while set: each a ksdata file number.
void failWrites(const QString &appPath, const QStringList &numbers)
{
    QSet<QString> paths;
    for (const QString &n : numbers) paths.insert(bankfiles::ksDataFile(appPath, n));
    textfile::setWriteHook([paths](const QString &path) { return !paths.contains(path); });
}

class RecordAttack3 : public RecordFixture {
protected:
    // The program killed where it stands and started again, its disk sound.
    void restart()
    {
        textfile::setWriteHook(nullptr);
        RecordFixture::restart();
    }
};

// What a question's grid shows, for a message: "1:m+d" marked and done.
QString shownStates(int count)
{
    QStringList out;
    for (int k = 1; k <= count; ++k)
        out << QStringLiteral("%1:%2%3").arg(k).arg(TmState[size_t(k)] & kMarked ? u'm' : u'-').arg(TmState[size_t(k)] & kDone ? u'd' : u'-');
    return out.join(u' ');
}

}  // namespace

// A favourites or wrong-question book practice whose ends fail, each
// answered 取消, with marks set and taken off and questions done between
// them; the files that fail change from one end to the next, so that some
// ends save one list and not the other. The last end then saves, or fails
// and is answered 确定 with a restart after. Either way the favourites and
// the flags are exactly what the candidate last saw.
//
// Script: m<k> mark, u<k> unmark, d<k> done, C<f> an end answered 取消 with
// f failing: F the favourites' list, B the wrong-question book's list, A both.
TEST_F(RecordAttack3, ListPracticesEndAsTheCandidateLastSawThemAfterManyCancels)
{
    struct Case {
        int kind;
        const char *script;
        QByteArray favBefore, favFlagsBefore, bookFlagsBefore;
        QByteArray favAfter, favFlagsAfter, bookFlagsAfter;
    };
    // Favourites kinds: every question starts marked. The candidate's last
    // view: 1 marked and done, 2 unmarked and done, 3 marked, not done.
    // Wrong-question book kinds: question 2 starts marked; the last view:
    // 1 unmarked and done, 2 unmarked and done, 3 marked, not done.
    const Case cases[] = {
        {setkind::kFavourites, "u1 d2 CF m1 d1 u3 CF CF m3 u2", "000100020003", "FFF", "", "00010003", "TF", ""},
        {setkind::kFavouritesNotReviewed, "u1 d2 CF m1 d1 u3 CF CF m3 u2", "000100020003", "FFF", "", "00010003", "TF", ""},
        {setkind::kFavouritesReviewed, "u1 d2 CF m1 d1 u3 CF CF m3 u2", "000100020003", "TTT", "", "00010003", "TT", ""},
        {setkind::kWrongBook, "m1 d2 CA u2 d1 CB m3 CF u1", "0002", "F", "FFF", "0003", "F", "TTF"},
        {setkind::kWrongBookNotReviewed, "m1 d2 CA u2 d1 CB m3 CF u1", "0002", "F", "FFF", "0003", "F", "TTF"},
        // The reviewed part: no flag to write, so only the favourites fail an end.
        {setkind::kWrongBookReviewed, "m1 d2 CA u2 d1 CF m3 CA u1", "0002", "F", "TTT", "0003", "F", "TTT"},
    };
    for (const Case &c : cases) {
        for (const bool lastSaves : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.script
                                            << (lastSaves ? ", the last end saves" : ", 确定 and a restart"));
            fresh();
            write(ks(kUnits), "FFFFFFFFFF\r\n");
            write(ks(kFavList), c.favBefore + "\r\n");
            write(ks(kFavFlags), c.favFlagsBefore + "\r\n");
            if (!c.bookFlagsBefore.isEmpty()) {
                write(ks(kBookList), "000100020003\r\n");
                write(ks(kBookFlags), c.bookFlagsBefore + "\r\n");
            }
            start(c.kind, {1, 2, 3});
            int cancels = 0;
            for (const QString &step : QString::fromLatin1(c.script).split(u' ')) {
                const int k = step.mid(1).toInt();
                switch (step[0].toLatin1()) {
                case 'm': mark(k); break;
                case 'u': unmark(k); break;
                case 'd': done(k); break;
                case 'C': {
                    const char f = step[1].toLatin1();
                    QStringList failing;
                    if (f == 'F' || f == 'A') failing << kFavList;
                    if (f == 'B' || f == 'A') failing << kBookList;
                    failWrites(AppPath, failing);
                    const QStringList told = end(0);
                    textfile::setWriteHook(nullptr);
                    ++cancels;
                    ASSERT_EQ(told.size(), 1) << "end " << cancels << " (" << step.toStdString() << ")";
                    ASSERT_TRUE(FrmTm::isLoaded()) << "取消 goes back to the practice";
                    break;
                }
                }
            }
            const QString seen = shownStates(3);
            if (lastSaves) {
                EXPECT_TRUE(end(1).isEmpty());
            } else {
                failWrites(AppPath, {kFavList, kBookList});
                const QStringList told = end(1);
                ASSERT_EQ(told.size(), 1);
                EXPECT_TRUE(told[0].contains(QStringLiteral("未保存的已另行记下"))) << told[0].toStdString();
                restart();
            }
            EXPECT_EQ(file(kFavList), c.favAfter + "\r\n") << "the candidate last saw " << seen.toStdString();
            EXPECT_EQ(file(kFavFlags), c.favFlagsAfter + "\r\n") << "the candidate last saw " << seen.toStdString();
            if (!c.bookFlagsAfter.isEmpty()) {
                EXPECT_EQ(file(kBookList), QByteArray("000100020003\r\n"));
                EXPECT_EQ(file(kBookFlags), c.bookFlagsAfter + "\r\n") << "the candidate last saw " << seen.toStdString();
            }
            EXPECT_EQ(recordNames(AppPath), QStringList());
        }
    }
}

// The practice's record could not be rewritten after a question was done
// and one marked (it still holds both); the unit's progress is saved and
// the favourites are not, at two ends answered 取消 with another question
// done between. The record holds every change still unsaved, the mark:
// the second box must not say that part of it is lost, and the next start
// indeed saves the mark.
TEST_F(RecordAttack3, TheBoxDoesNotCallLostAMarkTheRecordStillHolds)
{
    write(ks(kUnits), "FFFFFFFFFF\r\n");
    start(setkind::kWholeUnit, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    done(1);
    mark(2);
    ASSERT_TRUE(QFileInfo(record(1)).isFile());
    failWrites(AppPath, {kFavList, QStringLiteral("288897-0001")});
    QStringList told = end(0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("未保存的已另行记下"))) << told[0].toStdString();
    done(3);
    told = end(1);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(file(kUnits), QByteArray("TFTFFFFFFF\r\n"));
    restart();
    ASSERT_EQ(file(kFavList), QByteArray("0002\r\n")) << "the mark was kept after all";
    EXPECT_TRUE(told[0].contains(QStringLiteral("未保存的已另行记下")))
        << "the box said: " << told[0].toStdString();
    EXPECT_FALSE(told[0].contains(QStringLiteral("将丢失"))) << "the box said: " << told[0].toStdString();
}

// A mark flipped again and again between ends answered 取消, while the
// practice's first record cannot be rewritten (it moves to a later number
// whenever it would take a mark back) and the favourites cannot be written:
// after 确定 and the next start, the mark is as the candidate last left it
// and no record is left behind.
TEST_F(RecordAttack3, AMarkFlippedBetweenCancelsWhileTheRecordMovesEndsAsLastLeft)
{
    for (const bool lastMarked : {false, true}) {
        SCOPED_TRACE(lastMarked ? "left marked" : "left unmarked");
        fresh();
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        start(setkind::kWholeUnit, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        mark(1);
        done(2);
        ASSERT_TRUE(QFileInfo(record(1)).isFile());
        failWrites(AppPath, {kFavList, QStringLiteral("288897-0001")});
        ASSERT_EQ(end(0).size(), 1);
        unmark(1);
        ASSERT_EQ(end(0).size(), 1);
        mark(1);
        done(3);
        ASSERT_EQ(end(0).size(), 1);
        if (!lastMarked) unmark(1);
        const QStringList told = end(1);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("未保存的已另行记下"))) << told[0].toStdString();
        restart();
        EXPECT_EQ(file(kFavList), lastMarked ? QByteArray("0001\r\n") : QByteArray("\r\n"));
        EXPECT_EQ(file(kUnits), QByteArray("FTTFFFFFFF\r\n"));
        EXPECT_EQ(recordNames(AppPath), QStringList());
    }
}

// ---- reviews after a hand-in whose lists wait as a record ----------------------------------

namespace {

class ReviewAttack3 : public ExamTest {
protected:
    void TearDown() override
    {
        textfile::setWriteHook(nullptr);
        progress::setWriteFailedNotice(nullptr);
        ExamTest::TearDown();
    }
    QByteArray file(const QString &number) const { return testutil::readAll(ks(number)); }
    QStringList favourites() const { return question::codes(QString::fromLatin1(file(kFavList).trimmed())); }
    // A hand-in whose favourites cannot be written: questions 1-10 done,
    // 33 and 34 marked, 7 a favourite from before. The hand-in's box says
    // what waits.
    void handInWithFavouritesFailing()
    {
        ASSERT_TRUE(textfile::writeLines(ks(kFavList), {code(7)}));
        ASSERT_TRUE(textfile::writeLines(ks(kFavFlags), {QStringLiteral("T")}));
        startAndLogIn();
        ASSERT_TRUE(TmState[7] & kMarked);
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t((TmState[size_t(n)] & kMarked) | kVisited | (n <= 10 ? kDone : 0));
        TmState[33] |= kMarked;
        TmState[34] |= kMarked;
        failWrites(AppPath, {kFavList});
        told.clear();
        progress::setWriteFailedNotice([this](const QString &text) { told << text; });
        report = handIn();
        ASSERT_NE(report, nullptr);
        ASSERT_EQ(told.size(), 1);
        ASSERT_TRUE(told[0].contains(QStringLiteral("已另行记下"))) << told[0].toStdString();
    }
    void show(int k)
    {
        CurTmNo = int16_t(k);
        panel->DqExam();
    }
    void setMark(int k, bool on)
    {
        show(k);
        clickButton(on ? QStringLiteral("CmdGN_3") : QStringLiteral("CmdGN_11"));
        ASSERT_EQ((TmState[size_t(k)] & kMarked) != 0, on) << k;
    }
    // The review's end; its box, if any, answered 确定 and kept in endBox.
    void endReview()
    {
        endBox.clear();
        modalseam::setFallback([this](QWidget *w) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(w);
            ASSERT_NE(box, nullptr) << "unexpected modal " << w->objectName().toStdString();
            endBox << box->LblPrompt->caption();
            click(box->findChild<qhyfButton *>(QStringLiteral("LblClick_1")));
        });
        clickButton(QStringLiteral("CmdGN_5"));
        modalseam::setFallback([](QWidget *w) { ADD_FAILURE() << "unexpected modal " << w->objectName().toStdString(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TmCanClose = kFalse;
    }
    void restart()
    {
        textfile::setWriteHook(nullptr);
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        practicerecord::leaveForNextStart();
        TmCanClose = kFalse;
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    }

    QStringList told, endBox;
    FrmChengji *report = nullptr;
};

}  // namespace

// The paper's own review after such a hand-in: the candidate takes the
// marks off 33 and the old favourite 7 and marks 5. The review then ends
// and saves, or cannot save and is answered 确定, or the program is killed
// in it; after the next start the favourites are 34 and 5, and the wrong
// questions the hand-in kept are in the wrong-question book.
TEST_F(ReviewAttack3, ThePapersReviewAfterAHandInWhoseFavouritesWaitEndsAsLeft)
{
    enum class Ending { Saves, Confirmed, Killed };
    for (const Ending ending : {Ending::Saves, Ending::Confirmed, Ending::Killed}) {
        SCOPED_TRACE(ending == Ending::Saves ? "the review's end saves"
                                             : ending == Ending::Confirmed ? "the review's end fails, 确定" : "killed in the review");
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        handInWithFavouritesFailing();
        textfile::setWriteHook(nullptr);
        failWrites(AppPath, {kFavList});   // still so when the review starts
        click(report->Command1);
        clock.clock.advance(600);
        ASSERT_EQ(KsModel, ksmodel::kPractice);
        for (int n : {7, 33, 34}) ASSERT_TRUE(TmState[size_t(n)] & kMarked) << n;
        setMark(33, false);
        setMark(7, false);
        setMark(5, true);
        if (ending == Ending::Saves) {
            textfile::setWriteHook(nullptr);
            endReview();
            EXPECT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
            EXPECT_EQ(favourites(), QStringList({code(34), code(5)})) << "after the review's end";
        } else if (ending == Ending::Confirmed) {
            endReview();
            ASSERT_EQ(endBox.size(), 1);
            EXPECT_TRUE(endBox[0].contains(QStringLiteral("未保存的已另行记下"))) << endBox[0].toStdString();
        }
        restart();
        EXPECT_EQ(favourites(), QStringList({code(34), code(5)})) << "after the next start";
        QString wrong;
        for (int n = 11; n <= 40; ++n) wrong += code(n);
        EXPECT_EQ(file(kBookList), (wrong + QStringLiteral("\r\n")).toLatin1());
        EXPECT_EQ(recordNames(AppPath), QStringList());
    }
}

// The review of the wrong questions after such a hand-in: question 33,
// marked at the hand-in and wrong, is one of them. Whatever the review
// shows of its mark, the candidate leaves untouched; once the review ends
// and saves, 33 is a favourite exactly when the review showed it marked.
TEST_F(ReviewAttack3, TheWrongReviewShowsTheMarksTheHandInKept)
{
    handInWithFavouritesFailing();
    textfile::setWriteHook(nullptr);
    failWrites(AppPath, {kFavList});   // still so when the review starts
    click(report->Command3);
    ASSERT_EQ(SetKind, setkind::kPaperWrong);
    int k33 = 0;
    for (int k = 1; k <= TmCount; ++k)
        if (TmCode[size_t(k)] == question::codeNumber(code(33))) k33 = k;
    ASSERT_GT(k33, 0);
    clock.clock.advance(600);
    const bool shownMarked = TmState[size_t(k33)] & kMarked;
    textfile::setWriteHook(nullptr);
    endReview();
    ASSERT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
    EXPECT_EQ(favourites().contains(code(33)), shownMarked)
        << "the review showed question 33 " << (shownMarked ? "marked" : "unmarked") << "; the favourites after its end: "
        << file(kFavList).toStdString();
}
