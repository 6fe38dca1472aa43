// A paper under examination conditions, by real events: the mock login, the
// 50-minute clock, the two-stage hand-in, the score report with its records,
// the reviews and the examination notice.
#include "waituntil.h"
#include "examfixture.h"
#include "fulldisk.h"

#include "base/twips.h"
#include "base/vbtext.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using namespace ModData;
using namespace tmstate;

namespace {
// Anchored to the whole string, so a start or history time passes only in the full "yyyy-MM-dd
// hh:mm:ss" shape; the "-1" that ExamStartTime takes after a hand-in or after the answer is seen
// does not match.
const QRegularExpression kTimeStamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
// Builds the exact bytes a line file is expected to hold: lines joined by CRLF, one CRLF after the
// last, then GBK-encoded. For example {"a", "b"} gives "a\r\nb\r\n", and both an empty list and
// {QString()} give just "\r\n", which is what the empty wrong list holds later.
QByteArray gbkLines(const QStringList &lines) { return textfile::encodeGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }
}  // namespace

// ---- mock login ---------------------------------------------------------------------

TEST_F(ExamTest, LoginOpensTheExaminationWhenTheBarIsFull)
{
    // The override sets the screen the login and report lay themselves out on. At 1280 x 800 the
    // 1024 x 600 login fits, so it is centred rather than maximised: (1280 - 1024) / 2 = 128 and
    // (800 - 600) / 2 = 100.
    SkinnedWindow::setScreenSizeOverride(QSize(1280, 800));
    // startPaper closes the home screen once and shows the login; the examination panel is not
    // loaded until the login's bar has filled.
    startPaper();
    EXPECT_EQ(homeClosed, 1);
    EXPECT_FALSE(FrmTm::isLoaded());
    EXPECT_TRUE(logon->isVisible());
    // The design screen (15360 x 9000 twips), centred, where the workspace opens.
    EXPECT_FALSE(logon->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(logon->geometry(), QRect(128, 100, 1024, 600));
    EXPECT_TRUE(logon->Picture1->isVisible());
    EXPECT_FALSE(logon->Picture2->isVisible());
    EXPECT_EQ(logon->TxtSFZ->text(), examrules::kSampleIdNumber);

    // The key filter, by typed keys: "X" only from 17 characters on.
    VbTextBox *id = logon->TxtSFZ;
    // Clearing first means the typed keys alone decide the text. Below 17 characters only digits
    // get through, so from "1a2 3-4X" the letter, space, dash and X are all dropped, leaving
    // "1234".
    id->selectAll();
    QTest::keyClick(id, Qt::Key_Backspace);
    QTest::keyClicks(id, QStringLiteral("1a2 3-4X"));
    EXPECT_EQ(id->text(), QStringLiteral("1234"));
    // Thirteen more digits bring the text to 4 + 13 = 17 characters, the length from which an X is
    // accepted.
    QTest::keyClicks(id, QStringLiteral("4403041999010"));
    EXPECT_EQ(id->text().size(), 17);
    // A lowercase x typed as the eighteenth character is kept as typed.
    QTest::keyClicks(id, QStringLiteral("x"));
    EXPECT_EQ(id->text(), QStringLiteral("12344403041999010x"));
    // Fourteen backspaces take the 18 characters back to the first four.
    for (int k = 0; k < 14; ++k) QTest::keyClick(id, Qt::Key_Backspace);
    EXPECT_EQ(id->text(), QStringLiteral("1234"));
    logon->TxtZwh->setText(QStringLiteral("7"));

    // Half a second before nine. The bar fills within the next 700 ms, so the recorded start rolls
    // over to 09:00:00 (08:59:59.500 + 0.700 = 09:00:00.200, kept to the second).
    clock.clock.setDateTime(QDateTime(QDate(2027, 2, 3), QTime(8, 59, 59, 500)));
    clickWidget(logon->CmdLog);
    // The seat number "7" comes back padded to two digits.
    EXPECT_EQ(KsZwh, QStringLiteral("07"));
    // Only four digits were typed, and the value held is the sample number's first 14 characters
    // followed by them.
    EXPECT_EQ(KsSfz, examrules::kSampleIdNumber.left(14) + QStringLiteral("1234"));
    EXPECT_EQ(KsCC, QStringLiteral("18"));
    EXPECT_EQ(KsDah, QStringLiteral("888888"));
    EXPECT_EQ(TmCanClose, kFalse);
    EXPECT_FALSE(logon->Picture1->isVisible());
    EXPECT_TRUE(logon->Picture2->isVisible());
    EXPECT_EQ(logon->LblName->caption(), QStringLiteral("张三"));
    EXPECT_EQ(logon->LblSfz->caption(), KsSfz);
    EXPECT_EQ(logon->LblDate->caption(), QStringLiteral("2027年02月03日"));

    // At 600 ms the login is still up; the next 100 ms completes the bar, unloads the login and
    // loads the panel.
    clock.clock.advance(600);   // six widenings: not full yet
    EXPECT_TRUE(FrmLogon::isLoaded());
    EXPECT_FALSE(FrmTm::isLoaded());
    clock.clock.advance(100);
    EXPECT_FALSE(FrmLogon::isLoaded());
    ASSERT_TRUE(FrmTm::isLoaded());
    panel = FrmTm::instance();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(ExamStartTime, QStringLiteral("2027-02-03 09:00:00"));   // when the bar filled
    EXPECT_TRUE(panel->TimeKS->isEnabled());
    EXPECT_EQ(LeftMinutes, 50);
    // No teaching or demonstration button, not even before TimKsModel's tick.
    for (int i : {5, 6, 7}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    clock.clock.advance(500);
    for (int i : {5, 6, 7}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    for (int i : {8, 9, 10}) EXPECT_TRUE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
}

TEST_F(ExamTest, ExitAsksAndReturnsHomeWithoutAClock)
{
    startPaper();
    logon->TxtZwh->setText(QStringLiteral("33"));
    QStringList texts;
    // answerYesNo queues the reply for the next yes/no question and collects its text. "No" must
    // leave the login loaded, keep the typed seat and request no return page.
    answerYesNo(false, &texts);
    clickWidget(logon->CmdExit);
    ASSERT_EQ(texts, QStringList{QStringLiteral("确实要退出考试系统吗？")});
    EXPECT_TRUE(FrmLogon::isLoaded());
    EXPECT_EQ(logon->TxtZwh->text(), QStringLiteral("33"));
    EXPECT_TRUE(returnPages.isEmpty());

    // "Yes" closes the login and asks for return page 0 without loading the panel.
    answerYesNo(true);
    clickWidget(logon->CmdExit);
    EXPECT_FALSE(FrmLogon::isLoaded());
    EXPECT_EQ(returnPages, QList<int>{0});
    EXPECT_FALSE(FrmTm::isLoaded());
    // Fifty-one minutes is longer than the 50-minute paper, so any clock that had started would
    // have raised its time-up notice by now.
    clock.clock.advance(51 * 60000);   // nothing may come up (the fallback fails the test)
    // Only the two exit questions were shown.
    EXPECT_EQ(modalseam::shownCount(), 2);
}

TEST_F(ExamTest, TypedIdNumberIsNeverLoggedNorReported)
{
    // Static, because qInstallMessageHandler accepts only a plain function pointer, so the lambda
    // may not capture; the list is cleared so an earlier run leaves nothing in it.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        logged.append(m);
    });
    errorhook::setReporter([](const QString &tag, int32_t, const QString &text) { logged.append(tag + text); });
    // Failing every write forces every record of the hand-in down its error path. Each failure is
    // then logged, reported and told, so the check covers every text those paths produce.
    textfile::setWriteHook([](const QString &) { return false; });   // every record fails and is told
    startPaper();
    logon->TxtSFZ->clear();
    // Seventeen digits, typed by keys so that the login's own filter takes them in.
    const QString typed = QStringLiteral("44030419990101123");
    QTest::keyClicks(logon->TxtSFZ, typed);
    logIn();
    handIn();
    // The old handler is restored before the checks, so the assertions' own output is not
    // collected.
    qInstallMessageHandler(old);
    EXPECT_FALSE(notices.isEmpty());
    EXPECT_FALSE(logged.isEmpty());
    // No log line, report or notice may hold the typed digits.
    for (const QString &m : logged) EXPECT_FALSE(m.contains(typed)) << m.toStdString();
    for (const QString &m : notices) EXPECT_FALSE(m.contains(typed));
}

// ---- clock and hand-in -----------------------------------------------------------------

TEST_F(ExamTest, FiftyMinutesDownToTheTimeUpNoticeAndTheHandIn)
{
    startAndLogIn();
    // The width of the whole bar. The elapsed part grows by a fiftieth of it each minute.
    const int box = panel->PTime->width();
    EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余50分钟"));
    clock.clock.advance(60000);
    // The minutes that remain after the minute that passed.
    EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余49分钟"));
    EXPECT_EQ(panel->LblTimeJD->width(), box / 50);
    EXPECT_EQ(LeftMinutes, 49);
    clock.clock.advance(48 * 60000);
    EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余1分钟"));
    EXPECT_EQ(panel->LblTimeJD->width(), 49 * box / 50);
    EXPECT_EQ(LeftMinutes, 1);
    EXPECT_FALSE(FrmChengji::isLoaded());

    QStringList notice, seen;
    bool clockRan = true;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    // answerNotice records the time-up notice's text, whether the clock was still enabled when it
    // showed, its icon and its buttons.
    answerNotice(&notice, &clockRan, &icon, &buttons);
    // Two queued "Command1" answers confirm FrmEnd1 and then FrmEnd2, in the order they are
    // pushed.
    answerWith(QStringLiteral("Command1"), {}, &seen);
    answerWith(QStringLiteral("Command1"), {}, &seen);
    // The fiftieth minute ends here and starts the hand-in by itself.
    clock.clock.advance(60000);
    EXPECT_EQ(notice, QStringList{examrules::kTimeUpText});
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_FALSE(clockRan);   // stopped before the notice
    EXPECT_EQ(seen, (QStringList{QStringLiteral("FrmEnd1"), QStringLiteral("FrmEnd2")}));
    ASSERT_TRUE(FrmChengji::isLoaded());
    EXPECT_FALSE(panel->TimeKS->isEnabled());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(ws.win.isVisible());
    // Stopped, and set back to the whole time.
    EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(panel->LblTimeJD->width(), 0);
    EXPECT_EQ(LeftMinutes, 50);
}

TEST_F(ExamTest, DecliningEitherConfirmationReturnsToThePanel)
{
    // Declining FrmEnd1 at once (Command2), or confirming it and then declining FrmEnd2, must both
    // leave the paper exactly as it was.
    for (const bool atSecond : {false, true}) {
        SCOPED_TRACE(atSecond);
        startAndLogIn();
        // Three minutes pass, so 50 - 3 = 47 minutes remain, and the running clock is checked
        // against that later.
        clock.clock.advance(3 * 60000);
        QStringList seen;
        if (atSecond) answerWith(QStringLiteral("Command1"), {}, &seen);
        answerWith(QStringLiteral("Command2"), {}, &seen);
        // CmdGN_8 opens the two-stage confirmation.
        clickButton(QStringLiteral("CmdGN_8"));
        EXPECT_EQ(seen.size(), atSecond ? 2 : 1);
        EXPECT_FALSE(FrmChengji::isLoaded());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(panel->handingIn());
        // Docked at the workspace's bottom-right corner, the clock running on.
        EXPECT_EQ(panel->frameGeometry().bottomRight(), ws.win.frameGeometry().bottomRight());
        EXPECT_TRUE(panel->TimeKS->isEnabled());
        EXPECT_EQ(LeftMinutes, 47);
        // Unloading the panel lets the next pass log in afresh.
        FrmTm::unloadInstance();
    }
}

// The two confirmations, one window in two roles, and the examination
// notice stand in the system's caption bar without minimise and maximise
// boxes (the confirmations without a close box either); one that a window
// manager minimises all the same comes straight back.
TEST_F(ExamTest, TheConfirmationsAndTheNoticeStandInFramesWithoutBoxes)
{
    startAndLogIn();
    struct Seen {
        QString name, caption, question;
        Qt::WindowFlags flags;
        QSize size;
        bool cameBack;
    };
    QList<Seen> seen;
    // Returns a handler that captures the window's name, title, question, flags and size. It then
    // minimises the window and waits for it to come back by itself before clicking the named
    // button.
    const auto look = [&](const char *button) {
        return [&, button](QWidget *w) {
            Seen s{w->objectName(), w->windowTitle(), QString(), w->windowFlags(), w->size(), false};
            if (auto *question = w->findChild<VbLabel *>(QStringLiteral("Label1"))) s.question = question->caption();
            w->setWindowState(Qt::WindowMinimized);
            // waitUntil polls the window; cameBack stays false if it remains minimised or hidden.
            s.cameBack = testutil::waitUntil([w] { return !w->isMinimized() && w->isVisible(); });
            seen << s;
            click(w->findChild<qhyfButton *>(QString::fromLatin1(button)));
        };
    };
    // The handlers are taken in the order they are pushed: FrmEnd1 is confirmed, FrmEnd2 is
    // declined, and so no hand-in follows.
    modalseam::push(look("Command1"));
    modalseam::push(look("Command2"));
    clickButton(QStringLiteral("CmdGN_8"));
    modalseam::push(look("Command1"));
    // CmdGN_10 opens FrmCZTS, which Command1 then closes.
    clickButton(QStringLiteral("CmdGN_10"));

    const struct {
        const char16_t *name, *caption, *question;
        bool closeBox, onTop;
    } expected[] = {
        {u"FrmEnd1", u"重要提示", u"您还有题目未做或仍处于标识状态！\r\n\r\n您是否确定交卷?", false, false},
        {u"FrmEnd2", u"重要提示", u"按“交卷”后您将退出本场考试，并且不能重新登录!\r\n\r\n是否确定交卷?", false, false},
        {u"FrmCZTS", nullptr, nullptr, true, true},
    };
    ASSERT_EQ(seen.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto &e = expected[i];
        const Seen &s = seen[i];
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_EQ(s.name, QString::fromUtf16(e.name));
        if (e.caption) {
            EXPECT_EQ(s.caption, QString::fromUtf16(e.caption));
            EXPECT_EQ(s.question, QString::fromUtf16(e.question));
            // The caption, question text and the 294 x 178 size are checked only for the two
            // confirmations.
            EXPECT_EQ(s.size, QSize(294, 178));
        }
        // The masked window type must be a plain dialog, with a caption bar made by the customise
        // and title hints.
        EXPECT_EQ(s.flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(s.flags.testFlag(Qt::CustomizeWindowHint) && s.flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(s.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(s.flags.testFlag(Qt::WindowCloseButtonHint), e.closeBox);
        EXPECT_EQ(s.flags.testFlag(Qt::WindowStaysOnTopHint), e.onTop);
        EXPECT_TRUE(s.cameBack);
    }
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(ExamTest, AMinimisedPanelComesBackMinimisedFromADeclinedHandIn)
{
    startAndLogIn();
    // Forty-nine minutes pass, so the next minute ends the paper.
    clock.clock.advance(49 * 60000);
    // LblZXH shrinks the panel to its FrmZXH face. The face must differ from the full 4980 x 3630
    // twips size, or the size check below would prove nothing.
    clickButton(QStringLiteral("LblZXH"));
    const QSize face = panel->size();
    ASSERT_TRUE(shown(QStringLiteral("FrmZXH")));
    ASSERT_NE(face, QSize(twips::xPx(4980), twips::yPx(3630)));
    QStringList notice;
    answerNotice(&notice);
    answerWith(QStringLiteral("Command2"));
    // The time-up notice is answered and FrmEnd1 is declined; the panel must come back in its
    // shrunken face, docked at the corner.
    clock.clock.advance(60000);   // the time's end hands in; FrmEnd1 is declined
    ASSERT_EQ(notice.size(), 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), face);
    EXPECT_TRUE(shown(QStringLiteral("FrmZXH")));
    EXPECT_EQ(panel->frameGeometry().bottomRight(), ws.win.frameGeometry().bottomRight());
}

TEST_F(ExamTest, TimeUpWhileAConfirmationIsOpenStartsNoSecondHandIn)
{
    // The time runs out while FrmEnd1 is open (openAt 1) or while FrmEnd2 is (openAt 2); in both
    // cases the open confirmation carries on.
    for (const int openAt : {1, 2}) {
        SCOPED_TRACE(openAt);
        startAndLogIn();
        // Forty-five minutes here plus the five inside the confirmation make the full 50.
        clock.clock.advance(45 * 60000);
        QStringList notice, seen;
        bool clockRan = true;
        const auto timeUp = [this] { clock.clock.advance(5 * 60000); };
        // Clearing the queue and failing on any window that is not queued proves that no second
        // FrmEnd1 appears for the time's end.
        modalseam::clear();
        modalseam::setFallback([](QWidget *w) { ADD_FAILURE() << "unexpected modal " << w->objectName().toStdString(); });
        // The notice comes while FrmEnd1 (or FrmEnd2) is open; that one goes on.
        answerWith(QStringLiteral("Command1"), openAt == 1 ? std::function<void()>(timeUp) : nullptr, &seen);
        // The notice's answer is queued right after the confirmation whose handler lets the time
        // run out, so it is the next window taken from the queue.
        if (openAt == 1) answerNotice(&notice, &clockRan);
        answerWith(QStringLiteral("Command2"), openAt == 2 ? std::function<void()>(timeUp) : nullptr, &seen);
        if (openAt == 2) answerNotice(&notice, &clockRan);
        clickButton(QStringLiteral("CmdGN_8"));
        EXPECT_EQ(notice, QStringList{examrules::kTimeUpText});
        EXPECT_FALSE(clockRan);
        EXPECT_EQ(seen, (QStringList{QStringLiteral("FrmEnd1"), QStringLiteral("FrmEnd2")}));
        // Three windows: the two confirmations and one notice.
        EXPECT_EQ(modalseam::shownCount(), 3);
        // Declined: back on the panel, the clock stopped at its end.
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(panel->TimeKS->isEnabled());
        // Declined at the time's end: nothing is left and the bar is full, so its width equals the
        // whole box.
        EXPECT_EQ(LeftMinutes, 0);
        EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余0分钟"));
        EXPECT_EQ(panel->LblTimeJD->width(), panel->PTime->width());
        FrmTm::unloadInstance();
    }
}

TEST_F(ExamTest, ReturnStopsThePaperSoItsClockNeverFiresOverALaterScreen)
{
    startAndLogIn();
    clock.clock.advance(10 * 60000);
    // handIn drives the whole confirmation and returns the score report, or null if none loaded.
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(panel->TimeKS->isEnabled());
    click(report->Command2);
    EXPECT_FALSE(FrmChengji::isLoaded());
    // Command2 asks for return page 17 and sets ReturnPage to it.
    EXPECT_EQ(returnPages, QList<int>{17});
    EXPECT_EQ(ReturnPage, 17);
    // An hour passes with no modal window. Any confirmation or notice would raise shownCount
    // beyond the two checked at the end.
    clock.clock.advance(60 * 60000);   // no notice, no confirmation
    EXPECT_FALSE(FrmTm::isLoaded());

    // The next paper sits on its login for an hour; its clock starts at the login.
    startPaper();
    // An hour waits at the next paper's login before logIn, yet the clock shows 50, so it starts
    // only at the login.
    clock.clock.advance(60 * 60000);
    logIn();
    EXPECT_EQ(LeftMinutes, 50);
    clock.clock.advance(60000);
    EXPECT_EQ(LeftMinutes, 49);
    EXPECT_EQ(modalseam::shownCount(), 2);   // the two confirmations of the first paper
}

TEST_F(ExamTest, LoginAndScoreReportFillAScreenTooSmallForThem)
{
    // A 600 x 500 sheet, larger than the 640 x 480 screen allows, saved where the report loads its
    // picture.
    QImage sheet(600, 500, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    ASSERT_TRUE(sheet.save(bankfiles::numberedFile(DataDir, picture::kScoreSheet), "PNG"));
    // 480 pixels high: below the design screen's 650, and below the sheet.
    SkinnedWindow::setScreenSizeOverride(QSize(640, 480));
    startPaper();
    EXPECT_TRUE(logon->windowState() & Qt::WindowMaximized);
    logIn();
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->windowState() & Qt::WindowMaximized);
}

// ---- score report and records --------------------------------------------------------------

TEST_F(ExamTest, ScoreAndEveryRecordByteForByte)
{
    // Before the exam the favourites list holds question 3 flagged T, and the wrong-question book
    // holds 40 and 2 flagged T and F.
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteList), {code(3)}));
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteFlags), {QStringLiteral("T")}));
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kWrongBookList), {code(40) + code(2)}));
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kWrongBookFlags), {QStringLiteral("TF")}));
    QImage sheet(600, 500, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    ASSERT_TRUE(sheet.save(bankfiles::numberedFile(DataDir, picture::kScoreSheet), "PNG"));
    SkinnedWindow::setScreenSizeOverride(QSize(1280, 800));
    startAndLogIn();
    const QString started = ExamStartTime;
    // 1-30 done; 3 and 31 marked (3 is a favourite already); 32-40 only shown.
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 30 ? kVisited | kDone : kVisited);
    TmState[3] = kVisited | kMarked | kDone;
    TmState[31] = kVisited | kMarked;
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    // Thirty questions done at 2.5 points each give 30 × 2.5 = 75.
    EXPECT_DOUBLE_EQ(report->score(), 75);
    EXPECT_TRUE(report->recordsSaved());
    EXPECT_EQ(report->Label1->caption(), QStringLiteral("第2套得分：75分"));
    // The sheet's size, centred.
    EXPECT_FALSE(report->windowState() & Qt::WindowMaximized);
    // The sheet's 600 x 500 centred on 1280 x 800: (1280 - 600) / 2 = 340, (800 - 500) / 2 = 150.
    EXPECT_EQ(report->geometry(), QRect(340, 150, 600, 500));
    for (int n : {1, 30, 31, 40})
        EXPECT_EQ(report->CmTNO(n)->pictureFile(),
                  bankfiles::numberedFile(DataDir, n <= 30 ? picture::kGridCorrect : picture::kGridWrong)) << n;

    QString wrong;
    for (int n = 31; n <= 40; ++n) wrong += code(n);
    // Question 3 is already a favourite and so is not added twice; 31 is appended with flag F
    // while 3 keeps its T.
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), gbkLines({code(3) + code(31)}));
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteFlags)), gbkLines({QStringLiteral("TF")}));
    EXPECT_EQ(testutil::readAll(bankfiles::paperWrongFile(AppPath, kPaper)), gbkLines({wrong}));
    QString book = code(40) + code(2);
    for (int n = 31; n <= 39; ++n) book += code(n);
    // The book keeps 40 and 2 with their flags, even though 2 was done in this exam. Of the wrong
    // questions 31 to 40, 40 is already listed, so only 31 to 39 are added: 2 + 9 = 11 entries and
    // flags "T" plus ten "F".
    EXPECT_EQ(testutil::readAll(ks(filenum::kWrongBookList)), gbkLines({book}));
    EXPECT_EQ(testutil::readAll(ks(filenum::kWrongBookFlags)), gbkLines({QStringLiteral("TFFFFFFFFFF")}));
    QStringList history;
    for (int k = 1; k <= 93; ++k) history << progress::PaperHistory::neverExamined(k);
    history[3] = started;
    history[4] = QStringLiteral("75");
    EXPECT_EQ(testutil::readAll(progress::PaperHistory::path(AppPath)), gbkLines(history));
    // After the hand-in ExamStartTime holds "-1".
    EXPECT_EQ(ExamStartTime, QStringLiteral("-1"));

    // Clicking a grid cell of the report shows that question's requirement text.
    click(report->CmTNO(12));
    EXPECT_EQ(report->LblTiMuYQ->caption(), QStringLiteral("第12题： 第12题|要求"));
}

// The hand-in saves the records that wait before its own marks: a record
// of an earlier practice cannot drop a question marked in this exam.
TEST_F(ExamTest, TheHandInSavesTheRecordsThatWaitBeforeItsMarks)
{
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(AppPath)));
    QFile record(ks(QStringLiteral("288897-0001")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    // The waiting record holds code(31) and code(32) in its third group. The exam marks 31, so the
    // record goes first and the mark after it: 31 ends listed, 32 does not, and the record file is
    // gone.
    record.write(practicerecord::bytesOf(practicerecord::Changes{{}, {}, {code(31), code(32)}, {}, {}, {}}));
    record.close();
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited;
    TmState[31] = kVisited | kMarked;
    ASSERT_NE(handIn(), nullptr);
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), gbkLines({code(31)}));
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0001"))));
}

// A hand-in while an earlier record waits and the favourites cannot be
// written: the exam's marks wait behind it as a record of their own, the
// candidate hears they are kept, and the next start saves both in order.
TEST_F(ExamTest, AHandInWhoseMarksCannotBeSavedKeepsThemBehindTheRecordThatWaits)
{
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(AppPath)));
    QFile record(ks(QStringLiteral("288897-0001")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    // This time the record holds the two questions in its second group; the write hook lets every
    // file be written except the favourites list.
    record.write(practicerecord::bytesOf(practicerecord::Changes{{}, {code(31), code(32)}, {}, {}, {}, {}}));
    record.close();
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n == 1 ? kVisited | kDone : kVisited);
    TmState[33] = kVisited | kMarked;
    const QString favourites = ks(filenum::kFavouriteList);
    textfile::setWriteHook([favourites](const QString &path) { return path != favourites; });
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    ASSERT_NE(handIn(), nullptr);
    textfile::setWriteHook(nullptr);
    progress::setWriteFailedNotice(nullptr);
    // The favourites' failure is told as kept for the next start, while the wrong book, which was
    // writable, is written at once: question 1 is done, so it holds 2 to 40.
    EXPECT_EQ(told, QStringList{QStringLiteral("\r\n收藏的题目未能保存（磁盘已满或文件夹无法写入），\r\n已另行记下，下次启动本软件时会再保存。")});
    EXPECT_FALSE(QFile::exists(favourites));
    QString wrong;
    for (int n = 2; n <= 40; ++n) wrong += code(n);
    EXPECT_EQ(testutil::readAll(ks(filenum::kWrongBookList)), gbkLines({wrong})) << "the wrong-question book is saved";
    // The exam's mark of 33 is queued as a second record, "-0002", behind "-0001".
    ASSERT_TRUE(QFile::exists(ks(QStringLiteral("288897-0002"))));

    // Recovery applies "-0001" (31 and 32) and then "-0002" (33) in that order, and removes both.
    practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    EXPECT_EQ(testutil::readAll(favourites), gbkLines({code(31) + code(32) + code(33)}));
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0001"))));
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0002"))));
}

// A record applied at the hand-in that could not be rewritten is applied
// again at the next start: the hand-in's marks wait behind it, so that it
// cannot take back a question marked in this exam.
TEST_F(ExamTest, AHandInsMarkIsNotUndoneByARecordAppliedAgainAtTheNextStart)
{
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(AppPath)));
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteList), {code(31)}));
    const QString units = ks(filenum::kUnitProgress), first = ks(QStringLiteral("288897-0001"));
    QFile record(first);
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    // The record carries a unit entry and code(31) in its third group. The hook fails both the
    // unit progress file and the record itself, so the record is applied at the hand-in but cannot
    // be rewritten.
    record.write(practicerecord::bytesOf(practicerecord::Changes{{QStringLiteral("0101")}, {}, {code(31)}, {}, {}, {}}));
    record.close();
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited;
    TmState[31] = kVisited | kMarked;
    textfile::setWriteHook([units, first](const QString &path) { return path != units && path != first; });
    ASSERT_NE(handIn(), nullptr);
    textfile::setWriteHook(nullptr);
    // Recovery applies the record again and then the exam's mark, so 31 stays a favourite and the
    // record is removed.
    practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), gbkLines({code(31)}));
    EXPECT_FALSE(QFile::exists(first));
}

// The paper's last question counts as any other: done alone, it is the
// score's 2.5 points and no wrong question.
TEST_F(ExamTest, ThePapersLastQuestionDoneCountsAndIsNotFiledAsWrong)
{
    startAndLogIn();
    // Only question 40 is done: 1 × 2.5 = 2.5, and the wrong lists hold 1 to 39 with no 40.
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n == 40 ? kVisited | kDone : kVisited);
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    EXPECT_DOUBLE_EQ(report->score(), 2.5);
    EXPECT_EQ(report->CmTNO(40)->pictureFile(), bankfiles::numberedFile(DataDir, picture::kGridCorrect));
    EXPECT_EQ(report->CmTNO(39)->pictureFile(), bankfiles::numberedFile(DataDir, picture::kGridWrong));
    QString wrong;
    for (int n = 1; n <= 39; ++n) wrong += code(n);
    EXPECT_EQ(testutil::readAll(bankfiles::paperWrongFile(AppPath, kPaper)), gbkLines({wrong}));
    EXPECT_EQ(testutil::readAll(ks(filenum::kWrongBookList)), gbkLines({wrong}));
}

TEST_F(ExamTest, APaperBeingSatIsRecordedFromTheLoginToTheHandIn)
{
    // The sitting file exists only between the login and the hand-in; it holds "paper", the paper
    // number and the start time, each on its own CRLF line, then "end".
    const QString sitting = ks(QStringLiteral("288898"));
    const QString practice = ks(QStringLiteral("288897-0001"));
    startPaper();
    EXPECT_FALSE(QFile::exists(sitting));
    logIn();
    EXPECT_EQ(testutil::readAll(sitting),
              "paper\r\n" + QByteArray::number(kPaper) + "\r\n" + ExamStartTime.toLatin1() + "\r\nend\r\n");
    // Under examination conditions the states are not kept for a recovery.
    clickButton(QStringLiteral("CmdGN_3"));
    EXPECT_FALSE(QFile::exists(practice));
    ASSERT_NE(handIn(), nullptr);
    EXPECT_FALSE(QFile::exists(sitting));
}

TEST_F(ExamTest, TheScoreReadsThePapersLineAsItsStartDid)
{
    // A blank before the paper's line is no part of it, for the start and
    // for the score alike: no shifted code is scored or recorded.
    auto table = textfile::readLines(bankfiles::paperTableFile(DataDir));
    // The paper table must have four lines; the fourth is rewritten with a leading blank in front
    // of the fixture's codes.
    ASSERT_TRUE(table && table->size() == 4);
    (*table)[3] = QStringLiteral(" ") + codes;
    ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(DataDir), *table));
    // With 40 done the score is 100 and the wrong list empty; with 39 it is 97.5 and only code(40)
    // is wrong, so the codes were not read shifted by the blank.
    for (const int done : {40, 39}) {
        SCOPED_TRACE(done);
        startAndLogIn();
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= done ? kVisited | kDone : kVisited);
        FrmChengji *report = handIn();
        ASSERT_NE(report, nullptr);
        EXPECT_DOUBLE_EQ(report->score(), done * 2.5);
        EXPECT_EQ(testutil::readAll(bankfiles::paperWrongFile(AppPath, kPaper)),
                  gbkLines({done == 40 ? QString() : code(40)}));
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
    }
}

TEST_F(ExamTest, TheBestScoreIsKept)
{
    // Each case gives the stored best, the questions done, whether the answer was seen, and the
    // best expected after: 39 done scores 97.5 and 20 done scores 50, so 97.5 stays; 40 done
    // scores 100, which beats 50 unless the answer was seen.
    struct Case { const char16_t *best; int done; bool viewed; const char16_t *bestAfter; };
    const Case cases[] = {
        {u"97.5", 39, false, u"97.5"}, {u"97.5", 20, false, u"97.5"}, {u"50", 40, false, u"100"},
        {u"50", 40, true, u"50"},   // the answer was seen: the score does not count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.done);
        progress::PaperHistory h;
        // A history with an old time and a best score for this paper, written before the login.
        h.setTime(kPaper, QStringLiteral("2020-01-01 08:00:00"));
        h.recordScore(kPaper, vb::Val(QString::fromUtf16(c.best)));
        ASSERT_TRUE(h.write(progress::PaperHistory::path(AppPath)));
        startAndLogIn();
        const QString started = ExamStartTime;
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= c.done ? kVisited | kDone : kVisited);
        // A "-1" start stands for an answer that was seen; the score then does not count and the
        // time recorded is the hand-in's.
        if (c.viewed) ExamStartTime = QStringLiteral("-1");
        // The clock is moved to a known moment so the hand-in's time can be compared exactly.
        clock.clock.setDateTime(QDateTime(QDate(2027, 2, 3), QTime(10, 20, 30)));
        FrmChengji *report = handIn();
        ASSERT_NE(report, nullptr);
        const auto after = progress::PaperHistory::read(progress::PaperHistory::path(AppPath));
        EXPECT_EQ(after.bestScore(kPaper), QString::fromUtf16(c.bestAfter));
        // The examination's start; after the answer was seen, the hand-in.
        EXPECT_EQ(after.time(kPaper), c.viewed ? QStringLiteral("2027-02-03 10:20:30") : started);
        EXPECT_TRUE(kTimeStamp.match(started).hasMatch());
        // Paper 0's best stays "0" in every case.
        EXPECT_EQ(after.bestScore(0), QStringLiteral("0"));
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
    }
}

TEST_F(ExamTest, ARecordThatCannotBeWrittenIsToldAndTheScoreStillShown)
{
    // One favourite with flag T, read back as bytes so the unchanged files can be compared
    // exactly.
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteList), {code(40)}));
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteFlags), {QStringLiteral("T")}));
    const QByteArray oldList = testutil::readAll(ks(filenum::kFavouriteList));
    const QByteArray oldFlags = testutil::readAll(ks(filenum::kFavouriteFlags));
    startAndLogIn();
    // Ten done scores 10 × 2.5 = 25, and 20 marked makes a change to the favourites.
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 10 ? kVisited | kDone : kVisited);
    TmState[20] = kVisited | kMarked;
    // The first record (the favourites, at their flags) and the last (the
    // paper history) cannot be written.
    textfile::setWriteHook([](const QString &path) {
        // Every write goes through except those whose path ends in the favourites-flags or
        // paper-history name with its extension.
        return !path.endsWith(filenum::kFavouriteFlags + bankfiles::kExtension)
               && !path.endsWith(filenum::kPaperHistory + bankfiles::kExtension);
    });
    FrmChengji *report = handIn();
    textfile::setWriteHook(nullptr);
    ASSERT_NE(report, nullptr);
    // The favourites wait as a record for the next start; the history is lost.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("\r\n收藏的题目未能保存（磁盘已满或文件夹无法写入），\r\n已另行记下，下次启动本软件时会再保存。"),
                                    progress::writeFailedText()}));
    // The favourites' change waits as the "-0001" record.
    EXPECT_TRUE(QFile::exists(ks(QStringLiteral("288897-0001"))));
    EXPECT_FALSE(report->recordsSaved());
    EXPECT_EQ(report->Label1->caption(), QStringLiteral("第2套得分：25分"));
    // The favourites both as before, no history at all; the records between written.
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteList)), oldList);
    EXPECT_EQ(testutil::readAll(ks(filenum::kFavouriteFlags)), oldFlags);
    EXPECT_FALSE(QFile::exists(progress::PaperHistory::path(AppPath)));
    // Thirty wrong questions (11 to 40) reach both the paper's wrong list and the book, because
    // those records come between the two failures.
    EXPECT_EQ(question::codeCount(progress::readPaperWrong(AppPath, kPaper)), 30);
    EXPECT_EQ(question::codeCount(progress::readList(progress::wrongBook(AppPath)).list), 30);
    // No temporary or journal file may be left in the folder after the failed writes.
    const QStringList leftovers = QDir(bankfiles::ksDataDir(AppPath)).entryList({QStringLiteral("*.mxy.*"), QStringLiteral("*.jnl")}, QDir::Files);
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(u' ').toStdString();
}

TEST_F(ExamTest, EachRecordOfTheHandInThatCannotBeWrittenIsTold)
{
    // One file fails: the favourites, their flags, the paper's wrong list,
    // the wrong-question book, its flags, the paper history. The candidate
    // is told, the report knows, and the records after it are written.
    // A folder in a file's place is named, not taken for a full disk.
    const char *const files[] = {"288862", "288872", "182401", "288863", "288873", "288892"};
    for (const bool folder : {false, true}) {
        for (const char *failing : files) {
            SCOPED_TRACE(std::string(failing) + (folder ? " a folder" : " a failed write"));
            // Removing each path both as a folder and as a file clears what the previous case
            // planted.
            for (const char *f : files) {
                QDir(ks(QString::fromLatin1(f))).removeRecursively();
                QFile::remove(ks(QString::fromLatin1(f)));
            }
            QFile::remove(ks(QStringLiteral("288897-0001")));
            startAndLogIn();
            for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 10 ? kVisited | kDone : kVisited);
            TmState[20] = kVisited | kMarked;
            notices.clear();
            const QString path = ks(QString::fromLatin1(failing));
            if (folder)
                ASSERT_TRUE(QDir().mkpath(path));
            else
                textfile::setWriteHook([path](const QString &p) { return p != path; });
            FrmChengji *report = handIn();
            textfile::setWriteHook(nullptr);
            ASSERT_NE(report, nullptr);
            // The lists' changes wait as a record; the others' are lost.
            const bool list = std::strncmp(failing, "2888", 4) == 0 && std::strcmp(failing, "288892") != 0;
            // A folder is told by the file's name; a failed write is told as a full disk or a
            // folder that cannot be written.
            const QString reason = folder ? QStringLiteral("ksdata 中的 ") + QFileInfo(path).fileName() + QStringLiteral(" 不是本程序的文件")
                                          : QStringLiteral("磁盘已满或文件夹无法写入");
            EXPECT_EQ(notices, QStringList{list ? practicerecord::handInWaitText({failing[5] == '2' ? practicerecord::Group::Favourites : practicerecord::Group::WrongBook}, {reason})
                                                : folder ? progress::fileInTheWayText(path) : progress::writeFailedText()});
            EXPECT_EQ(QFile::exists(ks(QStringLiteral("288897-0001"))), list);
            EXPECT_FALSE(report->recordsSaved());
            // Whichever file failed, the paper history and the paper's wrong list are still
            // written as files unless they are the one that failed.
            EXPECT_EQ(QFileInfo(ks(QStringLiteral("288892"))).isFile(), std::strcmp(failing, "288892") != 0);
            EXPECT_EQ(QFileInfo(ks(QStringLiteral("182401"))).isFile(), std::strcmp(failing, "182401") != 0);
            EXPECT_EQ(QFileInfo(path).isDir(), folder);
            FrmChengji::unloadInstance();
            FrmTm::unloadInstance();
        }
    }
}

// A record that is not text (a NUL, bytes that are no GBK character) is
// damaged: kept byte for byte under a new name at the hand-in, told as the
// candidate's own damaged file, and the exam saved afresh.
TEST_F(ExamTest, ARecordThatIsNotTextIsKeptAsideAndTheHandInSaved)
{
    // Each damaged content is planted in each of the six files in turn.
    const char *const files[] = {"182401", "288862", "288872", "288863", "288873", "288892"};
    // The last: a GBK lead byte cut off at the very end.
    const QByteArray damaged[] = {QByteArray("01\0\r\n", 5), QByteArray("0101\x81\x20\r\n"), QByteArray("0101\xb0")};
    for (const QByteArray &bytes : damaged) {
        for (const char *failing : files) {
            SCOPED_TRACE(std::string(failing) + (bytes.contains('\0') ? " a NUL" : " no GBK"));
            // Only the planted file exists when the hand-in starts.
            for (const char *f : files) QFile::remove(ks(QString::fromLatin1(f)));
            const QString path = ks(QString::fromLatin1(failing));
            ASSERT_TRUE(textfile::writeBytes(path, bytes));
            startAndLogIn();
            for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 10 ? kVisited | kDone : kVisited);
            TmState[20] = kVisited | kMarked;
            notices.clear();
            FrmChengji *report = handIn();
            ASSERT_NE(report, nullptr);
            // The kept copy's name drops the path's last four characters and adds ".kept1".
            const QString kept = path.chopped(4) + QStringLiteral(".kept1");
            EXPECT_EQ(notices, QStringList{progress::keptText(path, kept, true)});
            // Once the damaged file is set aside the records all save, so the report counts them
            // as saved.
            EXPECT_TRUE(report->recordsSaved());
            // The kept file holds the planted bytes unchanged, while the original path now holds a
            // newly written record.
            EXPECT_EQ(testutil::readAll(kept), bytes);
            EXPECT_NE(testutil::readAll(path), bytes);
            QFile::remove(kept);
            FrmChengji::unloadInstance();
            FrmTm::unloadInstance();
        }
    }
}

TEST_F(ExamTest, AFullDiskAtTheHandInIsToldOnce)
{
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 10 ? kVisited | kDone : kVisited);
    TmState[20] = kVisited | kMarked;
    notices.clear();
    FrmChengji *report = nullptr;
    {
        // FullDisk(0) leaves no space for as long as the block lasts, so the report, its notice
        // and the Command2 click all happen on a full disk.
        testutil::FullDisk disk(0);
        ASSERT_TRUE(disk.active());
        report = handIn();
        ASSERT_NE(report, nullptr);
        // Every record fails, yet a single notice is shown.
        EXPECT_EQ(notices, QStringList{progress::writeFailedText()});
        EXPECT_FALSE(report->recordsSaved());
        EXPECT_EQ(report->Label1->caption(), QStringLiteral("第2套得分：25分"));
        // Nothing keeps the candidate there: the report goes back to the papers.
        click(report->Command2);
    }
    EXPECT_EQ(returnPages, QList<int>{17});
    EXPECT_FALSE(FrmChengji::isLoaded());
    // Once the disk is released no history file exists, because none was written while it was
    // full.
    EXPECT_FALSE(QFile::exists(progress::PaperHistory::path(AppPath)));
}

// A FIFO is no file of ours and stops the save; a file past the size a
// reader takes is ours, damaged: kept aside whole and the history written afresh.
TEST_F(ExamTest, AnUnreadablePaperHistoryIsNeverOverwritten)
{
    const QString path = progress::PaperHistory::path(AppPath);
    struct Case { const char *what; std::function<void()> plant; };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"past the size a reader takes", [&] {
             QFile f(path);   // sparse: no disk space taken
             // Resized one byte past kMaxReadBytes, which is more than the reader takes.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(textfile::kMaxReadBytes + 1));
         }},
    };
    for (const Case &c : cases) {
        QFile::remove(path);
        c.plant();
        // Type, size and modification time are taken before the hand-in so they can be compared
        // with whatever stands afterwards.
        const QFileInfo before(path);
        const bool isFile = before.isFile();
        const qint64 size = before.size();
        const QDateTime modified = before.lastModified();
        notices.clear();
        startAndLogIn();
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n <= 30 ? kVisited | kDone : kVisited);
        FrmChengji *report = handIn();
        ASSERT_NE(report, nullptr) << c.what;
        const QString kept = path.chopped(4) + QStringLiteral(".kept1");
        // Only the oversized regular file can be set aside and a new history written; the FIFO
        // stops the save and is told as a file in the way.
        EXPECT_EQ(report->recordsSaved(), isFile) << c.what;
        EXPECT_EQ(notices, QStringList{isFile ? progress::keptText(path, kept, true)
                                              : progress::fileInTheWayText(path)}) << c.what;
        // Afterwards the FIFO must still be at its path, and the oversized file must be at the
        // kept name, each with its size and time unchanged.
        const QFileInfo after(isFile ? kept : path);
        EXPECT_EQ(after.isFile(), isFile) << c.what;
        EXPECT_EQ(after.size(), size) << c.what;
        EXPECT_EQ(after.lastModified(), modified) << c.what;
        QFile::remove(kept);
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
    }
}

// ---- reviews ---------------------------------------------------------------------------------

TEST_F(ExamTest, ReviewOfThisExamKeepsItsStatesAsAPractice)
{
    startAndLogIn();
    clock.clock.advance(10 * 60000);
    ASSERT_EQ(panel->LblTime->caption(), QStringLiteral("剩余40分钟"));
    // Odd questions are done and even ones only visited, so question 3's state can be checked
    // after the review.
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = int16_t(n % 2 ? kVisited | kDone : kVisited);
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    // Command1 opens the paper's own review.
    click(report->Command1);
    EXPECT_FALSE(FrmChengji::isLoaded());
    // The hand-in set the clock back to the whole time and stopped it; the
    // review shows it so and it stays so.
    EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(panel->LblTimeJD->width(), 0);
    EXPECT_EQ(LeftMinutes, 50);
    EXPECT_FALSE(panel->TimeKS->isEnabled());
    EXPECT_TRUE(panel->isVisible());
    // The examination's buttons are gone before TimKsModel's tick shows the practice's.
    for (int i : {8, 9, 10}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    // The review runs with KsModel 2 on the same 40-question fixed paper, and TmState[3] still
    // shows visited and done.
    EXPECT_EQ(KsModel, 2);
    EXPECT_FALSE(panel->TimeKS->isEnabled());
    EXPECT_EQ(SetKind, setkind::kFixedPaper);
    EXPECT_EQ(TmCount, 40);
    EXPECT_EQ(TmState[3], kVisited | kDone);
    clock.clock.advance(600);   // loading a fixed paper's question in practice mode re-arms TimKsModel
    // Practice buttons 5 to 7 appear, and the examination's 8 to 10 stay hidden.
    for (int i : {5, 6, 7}) EXPECT_TRUE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    for (int i : {8, 9, 10}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    EXPECT_EQ(CurTmNo, 1);
    EXPECT_EQ(TmDone[1], QStringLiteral("F"));
    // An hour passes and the stopped clock does not move.
    clock.clock.advance(60 * 60000);   // the clock stays stopped
    EXPECT_EQ(panel->LblTime->caption(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(LeftMinutes, 50);
    EXPECT_FALSE(FrmChengji::isLoaded());
}

TEST_F(ExamTest, ReviewOfTheWrongQuestionsPlaysThemAsASetOfKind2)
{
    // Question 12 is a favourite before the exam.
    ASSERT_TRUE(textfile::writeLines(ks(filenum::kFavouriteList), {code(12)}));
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited | kDone;
    // Only 12, 25 and 33 are left undone, so they are the three wrong questions.
    for (int n : {12, 25, 33}) TmState[size_t(n)] = kVisited;
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    // Command3 builds a set of kind kPaperWrong from the wrong questions in their order and loads
    // it from the shared set file.
    click(report->Command3);
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_EQ(SetKind, setkind::kPaperWrong);
    EXPECT_EQ(SetIndex, 17);
    EXPECT_EQ(TmCount, 3);
    EXPECT_EQ(TmCode[1], question::codeNumber(code(12)));
    EXPECT_EQ(TmCode[3], question::codeNumber(code(33)));
    EXPECT_EQ(TmFile, bankfiles::setTmFile(DataDir, setslot::kShared));
    // Position 1 is question 12, a favourite, so it starts marked; 25 at position 2 starts at 0.
    EXPECT_EQ(TmState[1], tmstate::kMarked);   // a favourite starts marked
    EXPECT_EQ(TmState[2], 0);
    EXPECT_EQ(KsModel, 2);
    EXPECT_FALSE(panel->TimeKS->isEnabled());
    EXPECT_EQ(LeftMinutes, 50);
    // Grid cells up to the set's size of 3 are shown, and the fourth is hidden.
    EXPECT_TRUE(shown(QStringLiteral("CmTNO_3")));
    EXPECT_FALSE(shown(QStringLiteral("CmTNO_4")));
    clock.clock.advance(500);
    EXPECT_TRUE(panel->isVisible());
    // The first question's text is on screen after 500 ms, and practice button 5 is shown.
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("单元1第2题"));
    EXPECT_TRUE(shown(QStringLiteral("CmdGN_5")));
}

TEST_F(ExamTest, ReviewOfTheWrongQuestionsTakesThisExamsEvenWhenTheirListWasNotWritten)
{
    // The file still holds the wrong questions of the exam before.
    const QString wrong = bankfiles::paperWrongFile(AppPath, kPaper);
    struct Case { const char *what; std::function<void()> plant; bool saved; };
    // Three cases: the wrong list is written, its write fails, or a folder stands at its path. The
    // review must use this exam's 12 and 25 even when the file still holds 1 to 4.
    const Case cases[] = {
        {"written", [] {}, true},
        {"a failed write", [&] { textfile::setWriteHook([wrong](const QString &p) { return p != wrong; }); }, false},
        {"a folder", [&] {
             QFile::remove(wrong);
             ASSERT_TRUE(QDir().mkpath(wrong));
         }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(wrong).removeRecursively();
        // Each case starts with the earlier exam's four codes in the file.
        ASSERT_TRUE(textfile::writeLines(wrong, {code(1) + code(2) + code(3) + code(4)}));
        startAndLogIn();
        for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited | kDone;
        for (int n : {12, 25}) TmState[size_t(n)] = kVisited;
        // The case plants its failure after the login and before the hand-in.
        c.plant();
        notices.clear();
        FrmChengji *report = handIn();
        textfile::setWriteHook(nullptr);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->recordsSaved(), c.saved);
        // A failed write or a folder gives exactly one notice; the written case gives none.
        EXPECT_EQ(notices.size(), c.saved ? 0 : 1);
        click(report->Command3);
        EXPECT_FALSE(FrmChengji::isLoaded());
        EXPECT_EQ(SetKind, setkind::kPaperWrong);
        ASSERT_EQ(TmCount, 2);
        EXPECT_EQ(TmCode[1], question::codeNumber(code(12)));
        EXPECT_EQ(TmCode[2], question::codeNumber(code(25)));
        FrmTm::unloadInstance();
    }
}

TEST_F(ExamTest, ReviewOfAnEmptyWrongListIsRefusedWithItsOwnMessage)
{
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited | kDone;
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    // All 40 done, so the paper's wrong list is written as one empty line.
    EXPECT_EQ(testutil::readAll(bankfiles::paperWrongFile(AppPath, kPaper)), QByteArray("\r\n"));
    QString prompt;
    modalseam::push([&](QWidget *w) {
        prompt = w->findChild<VbLabel *>(QStringLiteral("LblPrompt"))->caption();
        // LblClick_1 closes the prompt.
        click(w->findChild<qhyfButton *>(QStringLiteral("LblClick_1")));
    });
    click(report->Command3);
    EXPECT_EQ(prompt, examrules::kNoWrongQuestions);
    // The report stays and the panel stays hidden, even after a second, with the fixed 40-question
    // paper still loaded.
    EXPECT_TRUE(FrmChengji::isLoaded());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(SetKind, setkind::kFixedPaper);
    EXPECT_EQ(TmCount, 40);
    clock.clock.advance(1000);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ExamTest, AWrongReviewThatCannotBeBuiltLeavesThePaperForItsOwnReview)
{
    startAndLogIn();
    for (int n = 1; n <= 40; ++n) TmState[size_t(n)] = kVisited | kDone;
    TmState[7] = kVisited;
    FrmChengji *report = handIn();
    ASSERT_NE(report, nullptr);
    // A copy of the loaded codes, compared after the failed build.
    const auto codes = TmCode;
    // Every write fails while the wrong review is built; the prompt that follows is closed with
    // LblClick_1.
    textfile::setWriteHook([](const QString &) { return false; });
    modalseam::push([&](QWidget *w) { click(w->findChild<qhyfButton *>(QStringLiteral("LblClick_1"))); });
    click(report->Command3);
    textfile::setWriteHook(nullptr);
    ASSERT_TRUE(FrmChengji::isLoaded());
    EXPECT_EQ(TmCount, 40);
    // The paper's 40 codes remain, so Command1 can still review it.
    EXPECT_EQ(TmCode, codes);
    click(report->Command1);   // the paper's own review still has its 40 questions
    EXPECT_EQ(TmCount, 40);
    EXPECT_EQ(SetKind, setkind::kFixedPaper);
}

// ---- examination notice ------------------------------------------------------------------------

TEST_F(ExamTest, NoticeClosesWithoutChangeUnlessTheAnswerIsChosen)
{
    startAndLogIn();
    QStringList seen;
    // The first opening is closed with Command1 and changes nothing.
    answerWith(QStringLiteral("Command1"), {}, &seen);
    clickButton(QStringLiteral("CmdGN_10"));
    // "No" to the warning keeps the notice open; its close button then closes it.
    modalseam::push([&](QWidget *w) {
        seen.append(w->objectName());
        answerYesNo(false);
        click(w->findChild<qhyfButton *>(QStringLiteral("Command2")));
        EXPECT_TRUE(w->isVisible());
        clickWidget(w->findChild<VbLabel *>(QStringLiteral("Label2")));
    });
    clickButton(QStringLiteral("CmdGN_10"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("FrmCZTS"), QStringLiteral("FrmCZTS")}));
    // KsModel stays 3, the start time is still a real timestamp, and the hand-in button is still
    // shown.
    EXPECT_EQ(KsModel, 3);
    EXPECT_TRUE(kTimeStamp.match(ExamStartTime).hasMatch());
    EXPECT_TRUE(shown(QStringLiteral("CmdGN_8")));
}

TEST_F(ExamTest, SeeingTheAnswerTurnsThePaperIntoAPracticeAndStartsTheDemonstration)
{
    int demos = 0;
    // The hand-off is counted rather than run, so the test sees when the demonstration would
    // begin.
    session::setDemoHandOff([&] { ++demos; });
    startAndLogIn();
    clock.clock.advance(5 * 60000);
    QStringList warning;
    modalseam::push([&](QWidget *w) {
        // "Yes" to the warning given after Command2.
        answerYesNo(true, &warning);
        click(w->findChild<qhyfButton *>(QStringLiteral("Command2")));
    });
    clickButton(QStringLiteral("CmdGN_10"));
    ASSERT_EQ(warning.size(), 1);
    EXPECT_TRUE(warning[0].startsWith(QStringLiteral("立即看答案将不能测试您的实际水平")));
    EXPECT_FALSE(FrmCZTS::isLoaded() && FrmCZTS::instance()->isVisible());
    EXPECT_EQ(KsModel, 2);
    // Seeing the answer sets KsModel to 2, clears the start to "-1" and starts the demonstration
    // at step 1.
    EXPECT_EQ(ExamStartTime, QStringLiteral("-1"));
    EXPECT_EQ(DemoRunning, kTrue);
    EXPECT_EQ(CurStepNo, 1);
    for (int i : {5, 6, 7}) EXPECT_TRUE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    for (int i : {8, 9, 10}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    // Two buttons take their practice pictures, named by these numbered files.
    EXPECT_EQ(button(QStringLiteral("CmdGN_3"))->pictureFile(), bankfiles::numberedFile(DataDir, QStringLiteral("l01003")));
    EXPECT_EQ(button(QStringLiteral("CmdGN_11"))->pictureFile(), bankfiles::numberedFile(DataDir, QStringLiteral("l01011")));
    // One 100 ms tick is not enough; the hand-off comes on the second.
    clock.clock.advance(100);
    EXPECT_EQ(demos, 0);
    clock.clock.advance(100);   // the second tick of TimStartYS
    EXPECT_EQ(demos, 1);
    EXPECT_TRUE(panel->TimeKS->isEnabled());   // the clock goes on

    // The time's end still hands in; the score is not recorded.
    QStringList notice;
    answerNotice(&notice);
    answerWith(QStringLiteral("Command1"));
    answerWith(QStringLiteral("Command1"));
    // Five minutes have already passed, so 45 more end the paper and the queued notice and two
    // confirmations answer the hand-in.
    clock.clock.advance(45 * 60000);
    EXPECT_EQ(notice.size(), 1);
    ASSERT_TRUE(FrmChengji::isLoaded());
    const auto h = progress::PaperHistory::read(progress::PaperHistory::path(AppPath));
    // The best score stays "0", though the time recorded still has the timestamp shape.
    EXPECT_EQ(h.bestScore(kPaper), QStringLiteral("0"));
    EXPECT_TRUE(kTimeStamp.match(h.time(kPaper)).hasMatch());
}

TEST_F(ExamTest, TheTimesEndClosesTheNoticeAndOffersNoAnswerOverTheHandIn)
{
    // The time runs out while the notice is open, or while its "see the
    // answer" question is: the notice is gone before the hand-in, and a Yes
    // the candidate could still give shows nothing of a handed-in paper.
    for (const bool asking : {false, true}) {
        SCOPED_TRACE(asking);
        startAndLogIn();
        clock.clock.advance(49 * 60000);
        QStringList notice;
        bool noticeAtHandIn = true;
        // After forty-nine minutes, one more ends the paper. Before that, the notice's answer and
        // both confirmations are queued; the first confirmation records whether FrmCZTS is still
        // visible.
        const auto timeUp = [&] {
            answerNotice(&notice);
            answerWith(QStringLiteral("Command1"),
                       [&] { noticeAtHandIn = FrmCZTS::isLoaded() && FrmCZTS::instance()->isVisible(); });
            answerWith(QStringLiteral("Command1"));
            clock.clock.advance(60000);
        };
        // With asking false the time runs out while the notice itself is open. With asking true,
        // Command2 opens the answer question and the time runs out inside it; Yes is clicked only
        // if that question is still showing.
        modalseam::push([&](QWidget *w) {
            if (!asking) {
                timeUp();
                return;
            }
            modalseam::push([&](QWidget *question) {
                timeUp();
                if (question->isVisible())
                    clickWidget(question->findChild<QAbstractButton *>(QStringLiteral("Yes")));
            });
            click(w->findChild<qhyfButton *>(QStringLiteral("Command2")));
        });
        clickButton(QStringLiteral("CmdGN_10"));
        EXPECT_EQ(notice, QStringList{examrules::kTimeUpText});
        EXPECT_FALSE(noticeAtHandIn);
        ASSERT_TRUE(FrmChengji::isLoaded());
        EXPECT_FALSE(FrmCZTS::isLoaded() && FrmCZTS::instance()->isVisible());
        // KsModel stays 3 and TimStartYS stays disabled, so no late Yes turned the paper into a
        // practice or started a demonstration.
        EXPECT_EQ(KsModel, 3);
        EXPECT_FALSE(panel->TimStartYS->isEnabled());
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
    }
}
