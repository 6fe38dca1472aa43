// The end of a practice where its saves meet an unusual set or file: a
// second end after going back to the practice, a review after a hand-in,
// a flags line with a character that is neither flag, a whole unit with no
// progress file yet, and the order of the Yes/No answers.
#include "examfixture.h"

#include "session/endpractice.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <map>

using namespace ModData;
using namespace tmstate;

namespace {

QString paperWrong(int slot) { return filenum::kPaperWrongPrefix + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')); }

class EndCases : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(DataDir), {QStringLiteral("0004"), QStringLiteral("10101010")}));
    }
    QString ks(const QString &number) const { return bankfiles::ksDataFile(AppPath, number); }
    void write(const QString &number, const QByteArray &bytes)
    {
        QFile f(ks(number));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void answerPaperQuestion(bool yes)
    {
        modalseam::push([yes](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
        });
    }
};

}  // namespace

// The candidate said Yes, but a save failed and 取消 took him back to the
// practice; a question done correctly after that is dropped from the
// paper's wrong list at the next end as well, not kept against his answer.
TEST_F(EndCases, ALaterEndDropsWhatWasDoneCorrectlySinceTheCandidateSaidYes)
{
    write(paperWrong(4), "030100050302\r\n");
    start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
    TmState[1] = kVisited | kMarked | kDone;
    const QString favourites = ks(filenum::kFavouriteList);
    textfile::setWriteHook([favourites](const QString &path) { return path != favourites; });
    answerPaperQuestion(true);
    boxAnswer = 0;   // 取消: back to the practice
    clickButton(QStringLiteral("CmdGN_5"));
    textfile::setWriteHook(nullptr);
    ASSERT_EQ(asked.size(), 1);
    ASSERT_TRUE(FrmTm::isLoaded());
    ASSERT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("00050302\r\n"));

    TmState[3] |= kVisited | kDone;
    panel->questionCompleted(3);
    // The answer holds: the question is not put again.
    const int shown = modalseam::shownCount();
    asked.clear();
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_EQ(modalseam::shownCount(), shown);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(returnPages, QList<int>{0});
    EXPECT_EQ(testutil::readAll(favourites), QByteArray("0301\r\n"));
    EXPECT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("0005\r\n"));
}

// The not-reviewed favourites of a flags line holding a character that is
// neither "T" nor "F" (the home screen takes it as not reviewed): each
// question's flag is found by its code, so a question done correctly turns
// its own entry "T", not the next "F" of the line.
TEST_F(EndCases, ANotReviewedFlagThatIsNoFIsStillTheQuestionsOwn)
{
    struct Case { const char *what; int kind; QString list, flags; QByteArray after; };
    const Case cases[] = {
        {"favourites", setkind::kFavouritesNotReviewed, filenum::kFavouriteList, filenum::kFavouriteFlags, "TTF\r\n"},
        {"wrong book", setkind::kWrongBookNotReviewed, filenum::kWrongBookList, filenum::kWrongBookFlags, "TTF\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(AppPath)));
        write(c.list, "010101020103\r\n");
        write(c.flags, "TXF\r\n");
        start(c.kind, {102, 103});   // the entries not "T", in list order
        TmState[1] |= kVisited | kDone;
        TmState[2] |= kVisited;
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_EQ(testutil::readAll(ks(c.flags)), c.after);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;
    }
}

// A whole unit of thirty questions with no progress file yet: questions 3
// and 7 done give a line of thirty flags, "T" at 3 and 7; the other units'
// lines are written empty.
TEST_F(EndCases, AWholeUnitWithoutAProgressFileWritesItsWholeLine)
{
    UnitCount = 3;
    QList<int> codes;
    for (int q = 1; q <= 30; ++q) codes.append(100 + q);
    QStringList lines;
    for (int k = 1; k <= 30; ++k) lines.append(questionLine(k));
    start(setkind::kWholeUnit, codes, 1, 0, lines);
    TmState[3] |= kVisited | kDone;
    TmState[7] |= kDone;
    TmState[9] |= kVisited;
    clickButton(QStringLiteral("CmdGN_5"));
    QByteArray line(30, 'F');
    line[2] = 'T';
    line[6] = 'T';
    EXPECT_EQ(testutil::readAll(ks(filenum::kUnitProgress)), "\r\n" + line + "\r\n\r\n");
    EXPECT_EQ(returnPages, QList<int>{16});
}

// The question about the paper's wrong list offers Yes before No, as the
// system box does.
TEST_F(EndCases, ThePaperQuestionOffersYesThenNo)
{
    write(paperWrong(4), "03010005\r\n");
    start(setkind::kPaperWrong, {301, 5}, 0, 4);
    TmState[1] |= kVisited | kDone;
    int yesX = -1, noX = -1;
    modalseam::push([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        QAbstractButton *yes = box->button(QMessageBox::Yes), *no = box->button(QMessageBox::No);
        ASSERT_TRUE(yes && no);
        yesX = yes->mapTo(box, QPoint()).x();
        noX = no->mapTo(box, QPoint()).x();
        QTest::mouseClick(no, Qt::LeftButton);
    });
    clickButton(QStringLiteral("CmdGN_5"));
    ASSERT_EQ(modalseam::pending(), 0);
    EXPECT_LT(yesX, noX);
    EXPECT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("03010005\r\n"));
}

// The review of a handed-in paper: its end adds the questions marked and
// removes the favourites unmarked (also one the exam left unmarked), writes
// no unit progress and no wrong-question book, and opens no page.
class ReviewEnd : public ExamTest {};

TEST_F(ReviewEnd, TheEndOfAPaperReviewChangesOnlyTheFavourites)
{
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteList), {code(12)}));
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteFlags), {QStringLiteral("T")}));
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited | kDone;
    TmState[12] = kVisited;                     // unmarked in the exam, and wrong
    TmState[5] = kVisited | kMarked | kDone;    // marked in the exam
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), (code(12) + code(5) + QStringLiteral("\r\n")).toLatin1());
    const QByteArray book = testutil::readAll(ks(filenum::kWrongBookList));
    const QByteArray bookFlags = testutil::readAll(ks(filenum::kWrongBookFlags));
    EXPECT_EQ(book, (code(12) + QStringLiteral("\r\n")).toLatin1());

    click(report->Command1);   // review this paper
    ASSERT_TRUE(FrmTm::isLoaded());
    clock.clock.advance(600);
    TmState[7] |= kMarked;     // marked in the review
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_EQ(returnPages, QList<int>{0});
    EXPECT_EQ(ReturnPage, 0);
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), (code(5) + code(7) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteFlags)), QByteArray("FF\r\n"));
    EXPECT_EQ(testutil::readAll(ks(filenum::kWrongBookList)), book);
    EXPECT_EQ(testutil::readAll(ks(filenum::kWrongBookFlags)), bookFlags);
    EXPECT_FALSE(QFile::exists(ks(filenum::kUnitProgress)));
}
