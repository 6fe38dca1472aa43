// The question panel driven by real clicks: the start of a practice,
// question loading, navigation, marks, redo, the number grid, teaching mode,
// the demonstration hand-off and the window behaviour.
#include "panelfixture.h"

#include "session/panelrules.h"

#include <QTextEdit>

using namespace ModData;
using namespace tmstate;

// Starts a whole-unit practice of three questions and checks what the start leaves on the panel,
// the workspace and the shared state.
TEST_F(PanelTest, PracticeStartShowsPanelAndWorkspaceOnTheFirstQuestion)
{
    // SetIndex 2 is shown as "3单元" in the title, so the unit shown is SetIndex + 1. LblUnit lists
    // question numbers 1 2 3, not the codes 201 to 203.
    start(setkind::kWholeUnit, {201, 202, 203}, 2);
    // homeClosed counts calls to the setCloseHome hook, so the home screen was closed exactly once
    // by the start.
    EXPECT_EQ(homeClosed, 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GE(ws.shown, 1);
    // The 500 ms that start lets the clock run has already passed. Both timers are expected to
    // have switched themselves off by then.
    EXPECT_FALSE(panel->TimerREDO->isEnabled());
    EXPECT_FALSE(panel->TimKsModel->isEnabled());
    // The "|" in the line "000002第1题|第二行" becomes a line break in the text box. The leading six
    // digits, the step count, are not shown.
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("第1题\n第二行"));
    EXPECT_EQ(panel->LblBiao->caption(), QStringLiteral("电子 3单元1/3题(未完成)"));
    EXPECT_EQ(panel->LblUnit->caption(), QStringLiteral("未完成的题目 1 2 3"));
    // Loading a question adds kVisited to its entry in TmState.
    EXPECT_EQ(TmState[1], tmstate::kVisited);
    // The load and TimerREDO each load question 1 into the workspace.
    EXPECT_EQ(ws.restored, (QList<int>{1, 1}));
    // Each load calls layoutStep once, which matches the two restorePictures calls above.
    EXPECT_EQ(ws.layouts, 2);
    // The practice set of buttons; the examination set exists, hidden.
    for (int i : {5, 6, 7}) EXPECT_TRUE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    for (int i : {8, 9, 10}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    EXPECT_TRUE(shown(QStringLiteral("PicUnit")));
    // TimeKS stays off in a practice.
    EXPECT_FALSE(panel->TimeKS->isEnabled());
}

// Switching KsModel to examination after the start and letting TimKsModel run once swaps the
// practice buttons for the examination ones.
TEST_F(PanelTest, TimKsModelShowsTheExaminationSetInAnExamination)
{
    start(setkind::kWholeUnit, {1, 2});
    KsModel = ksmodel::kExamination;
    panel->TimKsModel->setEnabled(true);
    // 500 ms is enough for the re-enabled TimKsModel to fire.
    clock.clock.advance(500);
    for (int i : {5, 6, 7}) EXPECT_FALSE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    for (int i : {8, 9, 10}) EXPECT_TRUE(shown(QStringLiteral("CmdGN_%1").arg(i))) << i;
    EXPECT_FALSE(shown(QStringLiteral("PicUnit")));
}

// CmdGN_0 and CmdGN_1 step one question back and forward. Each is disabled at its end of the set.
TEST_F(PanelTest, PreviousAndNextMoveWithinTheSet)
{
    start(setkind::kWholeUnit, {1, 2, 3});
    qhyfButton *prev = button(QStringLiteral("CmdGN_0")), *next = button(QStringLiteral("CmdGN_1"));
    EXPECT_FALSE(prev->isButtonEnabled());
    EXPECT_TRUE(next->isButtonEnabled());
    click(next);
    EXPECT_EQ(CurTmNo, 2);
    EXPECT_EQ(TmState[2], tmstate::kVisited);
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("第2题\n第二行"));
    // The title follows the current question, here 2 of 3.
    EXPECT_EQ(panel->LblBiao->caption(), QStringLiteral("电子 1单元2/3题(未完成)"));
    click(next);
    EXPECT_EQ(CurTmNo, 3);
    EXPECT_FALSE(next->isButtonEnabled());
    EXPECT_TRUE(prev->isButtonEnabled());
    // A disabled picture button ignores a real click, so CurTmNo stays 3.
    click(next);   // disabled: nothing happens
    EXPECT_EQ(CurTmNo, 3);
    click(prev);
    EXPECT_EQ(CurTmNo, 2);
    // Going back reloads question 2 into the workspace.
    EXPECT_EQ(ws.restored.last(), 2);
}

// CmdGN_3 marks and CmdGN_11 unmarks the current question. Only one of the two is visible at a
// time.
TEST_F(PanelTest, MarkAndUnmarkSwapTheirButtons)
{
    start(setkind::kWholeUnit, {1, 2});
    TmState[1] = kVisited | kDone;
    // Marking ORs kMarked into the state and keeps kVisited and kDone.
    clickButton(QStringLiteral("CmdGN_3"));
    EXPECT_EQ(TmState[1], kVisited | kMarked | kDone);
    EXPECT_FALSE(shown(QStringLiteral("CmdGN_3")));
    EXPECT_TRUE(shown(QStringLiteral("CmdGN_11")));
    clickButton(QStringLiteral("CmdGN_11"));
    EXPECT_EQ(TmState[1], kVisited | kDone);
    EXPECT_TRUE(shown(QStringLiteral("CmdGN_3")));
    EXPECT_FALSE(shown(QStringLiteral("CmdGN_11")));
    // A marked question shows the unmark button when it is loaded.
    TmState[2] = kMarked | kDone;
    // Loading question 2 adds kVisited. Because kMarked is set, the unmark button comes up.
    clickButton(QStringLiteral("CmdGN_1"));
    EXPECT_EQ(TmState[2], kVisited | kMarked | kDone);
    EXPECT_TRUE(shown(QStringLiteral("CmdGN_11")));
}

// CmdGN_2 restarts the current question at step 1 without touching its state bits.
TEST_F(PanelTest, RedoStartsAtTheFirstStepAndKeepsTheState)
{
    start(setkind::kWholeUnit, {1, 2});
    TmState[1] = kVisited | kDone;
    TmStepNo[1] = 4;
    CurStepNo = 4;
    // Both the live step and the step stored for question 1 drop from 4 to 1.
    clickButton(QStringLiteral("CmdGN_2"));
    EXPECT_EQ(CurStepNo, 1);
    EXPECT_EQ(TmStepNo[1], 1);
    EXPECT_EQ(TmState[1], kVisited | kDone);
    // Loading a question goes on at the step it had reached.
    TmStepNo[2] = 3;
    // CurStepNo is taken from TmStepNo of the loaded question, here 3.
    clickButton(QStringLiteral("CmdGN_1"));
    EXPECT_EQ(CurStepNo, 3);
}

// A current question outside the per-question arrays (1-500): loading it,
// redoing it and unmarking it write no state and no step reached.
TEST_F(PanelTest, AQuestionNumberOutsideOneTo500WritesNoStateOrStep)
{
    // Each out-of-range value is tried with a reload, a redo and an unmark, and the arrays must
    // come out unchanged.
    start(setkind::kWholeUnit, {1, 2, 3});
    TmState[1] = kVisited | kMarked;
    TmStepNo[1] = 2;
    // These are copies of the whole arrays, compared with == after each round.
    const auto states = TmState;
    const auto reached = TmStepNo;
    for (const int q : {501, 32767, 0, -1}) {
        SCOPED_TRACE(q);
        // 32767 is the largest int16_t, and 0 and -1 fall below the range.
        CurTmNo = int16_t(q);
        CurStepNo = 5;
        // TimerREDO is re-enabled and given 100 ms, so it also reloads the out-of-range question.
        panel->TimerREDO->setEnabled(true);
        clock.clock.advance(100);
        clickButton(QStringLiteral("CmdGN_2"));   // redo
        // The unmark click only tests something if the button is visible. The ASSERT ends the test
        // otherwise.
        ASSERT_TRUE(shown(QStringLiteral("CmdGN_11")));
        clickButton(QStringLiteral("CmdGN_11"));  // unmark
        EXPECT_TRUE(TmState == states);
        EXPECT_TRUE(TmStepNo == reached);
        // On a valid question the redo sets CurStepNo to 1. Here it is left at 5.
        EXPECT_EQ(CurStepNo, 5);
    }
}

// A 45-question set fills the number grid over two pages of 40.
TEST_F(PanelTest, NumberGridPagesThroughTheSet)
{
    QList<int> codes;
    for (int k = 1; k <= 45; ++k) codes.append(k);
    // Writes a 30x30 grey PNG for each of the three grid faces, so the grid buttons have picture
    // files to show.
    for (const QString &face : {picture::kGridNotVisited, picture::kGridVisited, picture::kGridMarked}) {
        QImage img(30, 30, QImage::Format_RGB32);
        img.fill(Qt::gray);
        ASSERT_TRUE(img.save(bankfiles::numberedFile(DataDir, face), "PNG"));
    }
    start(setkind::kWholeUnit, codes);
    // Question 2 gets the marked face. Question 1 is visited by the start, and question 3 is
    // untouched.
    TmState[2] = kMarked | kDone;   // marked
    // CmdGN_4 opens the grid FrmSelect.
    clickButton(QStringLiteral("CmdGN_4"));
    EXPECT_TRUE(shown(QStringLiteral("FrmSelect")));
    EXPECT_TRUE(shown(QStringLiteral("CmdSelNext")));
    // 45 questions give a last page of (45 - 1) / 40 = 1.
    EXPECT_EQ(panel->gridLastPage(), 1);
    EXPECT_EQ(button(QStringLiteral("CmTNO_40"))->caption(), QStringLiteral("40"));
    EXPECT_EQ(button(QStringLiteral("CmTNO_1"))->pictureFile(), bankfiles::numberedFile(DataDir, picture::kGridVisited));
    EXPECT_EQ(button(QStringLiteral("CmTNO_2"))->pictureFile(), bankfiles::numberedFile(DataDir, picture::kGridMarked));
    EXPECT_EQ(button(QStringLiteral("CmTNO_3"))->pictureFile(), bankfiles::numberedFile(DataDir, picture::kGridNotVisited));
    // CmdSelLast on page 0 does not go below 0.
    clickButton(QStringLiteral("CmdSelLast"));   // stays on page 0
    EXPECT_EQ(panel->gridPage(), 0);
    clickButton(QStringLiteral("CmdSelNext"));
    EXPECT_EQ(panel->gridPage(), 1);
    // On page 1, button k stands for question 40 + k, so button 5 is question 45.
    EXPECT_EQ(button(QStringLiteral("CmTNO_5"))->caption(), QStringLiteral("45"));
    EXPECT_TRUE(shown(QStringLiteral("CmTNO_5")));
    // Button 6 would be question 46, past the set, so it is hidden.
    EXPECT_FALSE(shown(QStringLiteral("CmTNO_6")));
    clickButton(QStringLiteral("CmdSelNext"));   // stays on the last page
    EXPECT_EQ(panel->gridPage(), 1);
    // Button 3 on page 1 is question 43. Choosing it loads that question and closes the grid.
    clickButton(QStringLiteral("CmTNO_3"));
    EXPECT_EQ(CurTmNo, 43);
    EXPECT_FALSE(shown(QStringLiteral("FrmSelect")));
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("第43题\n第二行"));
    clickButton(QStringLiteral("CmdGN_4"));
    clickButton(QStringLiteral("CmdSelLast"));
    EXPECT_EQ(panel->gridPage(), 0);
    // Back on page 0, button 6, hidden on the last page, shows question 6 again.
    EXPECT_EQ(button(QStringLiteral("CmTNO_6"))->caption(), QStringLiteral("6"));
    EXPECT_TRUE(shown(QStringLiteral("CmTNO_6")));
    // CmdSelFH closes the grid without loading anything.
    clickButton(QStringLiteral("CmdSelFH"));
    EXPECT_FALSE(shown(QStringLiteral("FrmSelect")));
}

// With 7 questions everything fits on page 0. The page buttons hide, as do the number buttons past
// 7.
TEST_F(PanelTest, GridOfASmallSetHidesItsPageButtons)
{
    start(setkind::kWholeUnit, {1, 2, 3, 4, 5, 6, 7});
    clickButton(QStringLiteral("CmdGN_4"));
    EXPECT_FALSE(shown(QStringLiteral("CmdSelLast")));
    EXPECT_FALSE(shown(QStringLiteral("CmdSelNext")));
    EXPECT_TRUE(shown(QStringLiteral("CmTNO_7")));
    EXPECT_FALSE(shown(QStringLiteral("CmTNO_8")));
}

TEST_F(PanelTest, GridFacesFollowVisitedAndMarked)
{
    // The state values are fed straight in. 0 gives the not-visited face.
    EXPECT_EQ(panelrules::gridFace(0), picture::kGridNotVisited);
    EXPECT_EQ(panelrules::gridFace(5), picture::kGridVisited);
    // Every state here with the 2 bit set gets the marked face, ahead of visited. 5 lacks that bit
    // and gets the visited face.
    for (int s : {2, 3, 6, 7}) EXPECT_EQ(panelrules::gridFace(s), picture::kGridMarked) << s;
    const std::pair<int, int> pages[] = {{7, 0}, {40, 0}, {41, 1}, {80, 1}, {81, 2}};
    // The pairs trace (count - 1) / 40: 40 gives 0, 41 gives 1, and 81 gives 2.
    for (auto [count, last] : pages) EXPECT_EQ(panelrules::gridLastPage(count), last) << count;
}

// panelrules::title builds the title from SetKind, SetIndex, CurPaper, TmCount, TmCode and TmDone.
// It clears *keep for the kinds that have a title of their own.
TEST_F(PanelTest, TitlesFollowTheSetKind)
{
    // done is the TmDone text of the question. title is the expected caption.
    struct Case { int kind, setIndex, curPaper, q, count, code; const char16_t *done, *title; };
    const Case cases[] = {
        {setkind::kWholeUnit, 2, 0, 5, 12, 205, u"F", u"电子 3单元5/12题(未完成)"},
        {setkind::kFixedPaper, 0, 0, 7, 40, 1203, u"F", u"电子 1套第7题(1303)"},
        {setkind::kRandomPaper, 11, 20, 3, 40, 5, u"T", u"电子 随1-3(0105)"},
        {setkind::kPaperWrong, 17, 4, 2, 9, 312, u"T", u"电子 错5-2/9(0412)(已完成)"},
        {setkind::kFavouritesReviewed, 8, 0, 1, 3, 101, u"F", u"电子 藏1/3(0201)(未完成)"},
        {setkind::kWrongBookNotReviewed, 6, 0, 1, 3, 101, u"F", u"电子 复1/3(0201)(未完成)"},
        {setkind::kUnitNotLearned, 13, 1, 2, 4, 103, u"F", u"电子 未2/4(0203)(未完成)"},
    };
    // Each title starts with only the first two characters of SubjectName, here 电子 of 电子表格.
    SubjectName = QStringLiteral("电子表格");
    for (const Case &c : cases) {
        SetKind = int16_t(c.kind);
        SetIndex = int16_t(c.setIndex);
        CurPaper = int16_t(c.curPaper);
        TmCount = int16_t(c.count);
        // The code is shown as four digits: code / 100 + 1, then code % 100, each in two places.
        // So 1203 gives 1303 and 5 gives 0105.
        TmCode[size_t(c.q)] = int16_t(c.code);
        // "T" gives (已完成) and "F" gives (未完成). The fixed-paper and random-paper titles carry
        // neither.
        TmDone[size_t(c.q)] = QString::fromUtf16(c.done);
        bool keep = true;
        EXPECT_EQ(panelrules::title(c.q, &keep), QString::fromUtf16(c.title)) << c.kind;
        EXPECT_FALSE(keep);
    }
    // SetKind 3 has no title of its own, so title sets *keep.
    SetKind = 3;   // no title of its own
    // keep starts false so that the true seen afterwards can only come from title.
    bool keep = false;
    panelrules::title(1, &keep);
    EXPECT_TRUE(keep);
}

// questionCompleted rebuilds the unfinished list from the kDone bits and marks the title as done.
TEST_F(PanelTest, CompletedQuestionLeavesTheListAndMarksTheTitle)
{
    start(setkind::kWholeUnit, {1, 2, 3, 4});
    TmState[1] = kVisited | kDone;
    TmState[3] = kDone;
    // Questions 1 and 3 both carry kDone, so only 2 and 4 remain in the list.
    panel->questionCompleted(3);
    EXPECT_EQ(panel->LblUnit->caption(), QStringLiteral("未完成的题目 2 4"));
    EXPECT_EQ(panel->LblBiao->caption(), QStringLiteral("电子 1单元1/4题(已完成)"));
    // Loading a question again follows TmDone, which the completion turned "T".
    clickButton(QStringLiteral("CmdGN_2"));
    EXPECT_EQ(panel->LblBiao->caption(), QStringLiteral("电子 1单元1/4题(未完成)"));
    EXPECT_EQ(TmDone[3], QStringLiteral("T"));
    // Pointing CurTmNo at question 3 and redoing reloads it with TmDone "T", so the title shows
    // (已完成).
    CurTmNo = 3;
    clickButton(QStringLiteral("CmdGN_2"));
    EXPECT_EQ(panel->LblBiao->caption(), QStringLiteral("电子 1单元3/4题(已完成)"));
}

// A list longer than its box shows the numbers as the caption lists them,
// one by one, cut with "…" at the box's edge; the tooltip holds them all.
TEST_F(PanelTest, ALongUnfinishedListIsCutAtItsBoxAndWholeInItsTooltip)
{
    // Sixty questions make a caption far wider than PicUnit.
    QList<int> codes;
    for (int k = 1; k <= 60; ++k) codes.append(k);
    start(setkind::kWholeUnit, codes);
    // Questions 1 and 2 are done, so the list starts at 3.
    TmState[1] = kDone;
    TmState[2] = kDone;
    panel->questionCompleted(2);
    QString whole = QStringLiteral("未完成的题目");
    for (int k = 3; k <= 60; ++k) whole += u' ' + QString::number(k);
    VbLabel *list = panel->LblUnit;
    EXPECT_EQ(list->caption(), whole);
    // text() is what the label displays. caption() keeps the full string.
    const QString shown = list->text();
    ASSERT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
    // Dropping the "…" must leave a prefix of the full caption.
    EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("未完成的题目 3 4 5"))) << shown.toStdString();
    // The label must not grow past the strip it sits in.
    EXPECT_LE(list->width(), control(QStringLiteral("PicUnit"))->width());

    // Hovering the label brings up the tooltip, which holds the uncut list.
    QTest::mouseMove(list, QPoint(5, 5));
    EXPECT_EQ(list->toolTip(), whole);
}

// CmdGN_6 calls showTeaching once and sets KsModel to 1. Loading the next question sets KsModel to
// 2.
TEST_F(PanelTest, TeachingModeLastsUntilTheNextQuestion)
{
    start(setkind::kWholeUnit, {1, 2});
    clickButton(QStringLiteral("CmdGN_6"));
    EXPECT_EQ(KsModel, 1);
    EXPECT_EQ(ws.teaching, 1);
    clickButton(QStringLiteral("CmdGN_1"));
    EXPECT_EQ(KsModel, 2);
}

// The demonstration hand-off runs on the second 100 ms tick of TimStartYS. The panel and the
// workspace hide only after the hook has run.
TEST_F(PanelTest, DemonstrationSwitchesOnTheSecondTick)
{
    start(setkind::kWholeUnit, {1, 2});
    int demos = 0;
    bool coveredAtHandOff = false;
    // The demonstration opens over the panel and the workspace, which go after it.
    session::setDemoHandOff([&] {
        ++demos;
        coveredAtHandOff = panel->isVisible() && ws.hidden == 0;
    });
    // CmdGN_7 sets DemoRunning. The text box then shows the line with its "|" kept.
    clickButton(QStringLiteral("CmdGN_7"));
    EXPECT_EQ(DemoRunning, kTrue);
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("第1题|第二行"));
    clock.clock.advance(100);
    // Re-enabling the timer between ticks must not restart its count, or the hand-off would slip.
    panel->TimStartYS->setEnabled(true);   // enabled again before the second tick
    EXPECT_TRUE(panel->isVisible());
    clock.clock.advance(100);
    EXPECT_EQ(demos, 1);
    EXPECT_TRUE(coveredAtHandOff) << "the panel or the workspace went before the demonstration opened";
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(ws.hidden, 1);
    // A further second brings no second hand-off.
    clock.clock.advance(1000);
    EXPECT_EQ(demos, 1);
}

// No hand-off hook is installed here, because the hooks are reset after every test. The workspace
// is hidden once, the panel stays, DemoRunning is cleared and TimerREDO is re-armed.
TEST_F(PanelTest, WithoutADemonstrationWindowTheQuestionComesBack)
{
    start(setkind::kWholeUnit, {1, 2});
    clickButton(QStringLiteral("CmdGN_7"));
    clock.clock.advance(200);
    EXPECT_EQ(ws.hidden, 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(DemoRunning, kFalse);
    EXPECT_TRUE(panel->TimerREDO->isEnabled());
    // TimerREDO's reload restores the text with its line break.
    clock.clock.advance(100);
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("第1题\n第二行"));
}

// Minimising shrinks the panel to FrmZXH, docked at the workspace's bottom-left. Restoring docks
// it at the bottom-right of wherever the workspace now is.
TEST_F(PanelTest, MinimiseAndRestoreFollowTheWorkspace)
{
    start(setkind::kWholeUnit, {1, 2});
    const QSize full = panel->size();
    clickButton(QStringLiteral("LblZXH"));
    EXPECT_EQ(panel->size(), panel->FrmZXH->size());
    // With the workspace at (100, 40) and 560 high, the minimised panel sits at x 100, y 600 -
    // height.
    EXPECT_EQ(panel->pos(), QPoint(100, 40 + 560 - panel->height()));
    EXPECT_TRUE(shown(QStringLiteral("FrmZXH")));
    // The workspace moved meanwhile: the panel comes back to its new corner.
    ws.win.move(200, 80);
    const int before = ws.shown;
    // Hovering Command2 draws its box frame.
    QTest::mouseMove(control(QStringLiteral("Command2")));
    EXPECT_EQ(control<VbLabel>(QStringLiteral("Command2"))->frameShape(), QFrame::Box);
    QTest::mouseClick(control(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(panel->size(), full);
    // At (200, 80), 800 by 560, the restored panel lands at x 1000 - width, y 640 - height.
    EXPECT_EQ(panel->pos(), QPoint(200 + 800 - full.width(), 80 + 560 - full.height()));
    EXPECT_FALSE(shown(QStringLiteral("FrmZXH")));
    EXPECT_GT(ws.shown, before);
}

TEST_F(PanelTest, IllustrationToggleShowsAndHidesThePicture)
{
    // The first question's line carries a picture. The second is a plain line.
    start(setkind::kWholeUnit, {1, 2},
          0, 0, {QStringLiteral("000002picturep00001看图|再做"), questionLine(2)});
    // Only the part after the picture entry reaches the text box.
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("RtbTM"))->toPlainText(), QStringLiteral("看图\n再做"));
    qhyfButton *toggle = button(QStringLiteral("Image2"));
    EXPECT_TRUE(shown(QStringLiteral("Image2")));
    EXPECT_EQ(toggle->caption(), QStringLiteral("显示图片"));
    click(toggle);
    EXPECT_TRUE(FrmPicture::instance()->isVisible());
    EXPECT_EQ(toggle->caption(), QStringLiteral("隐藏图片"));
    click(toggle);
    EXPECT_FALSE(FrmPicture::instance()->isVisible());
    // The picture is shown again so that the next load has one to hide.
    click(toggle);
    // Question 2 has no picture, so loading it hides both the picture and its toggle.
    clickButton(QStringLiteral("CmdGN_1"));   // another question hides it
    EXPECT_FALSE(FrmPicture::instance()->isVisible());
    EXPECT_FALSE(shown(QStringLiteral("Image2")));
}

// A click or a key in the question text hands the keyboard back by calling showWorkspace again.
TEST_F(PanelTest, KeyboardGoesBackToTheWorkspace)
{
    start(setkind::kWholeUnit, {1, 2});
    auto *rtb = control<QTextEdit>(QStringLiteral("RtbTM"));
    int before = ws.shown;
    QTest::mouseClick(rtb->viewport(), Qt::LeftButton);
    EXPECT_EQ(ws.shown, before + 1);
    before = ws.shown;
    QTest::keyClick(rtb, Qt::Key_A);
    EXPECT_GT(ws.shown, before);
    // A right press on the drag strip moves nothing but hands the keyboard back.
    before = ws.shown;
    const QPoint pos = panel->pos();
    QWidget *strip = control(QStringLiteral("lblMove"));
    // A right press and drag on lblMove must not move the panel.
    QTest::mousePress(strip, Qt::RightButton, {}, QPoint(20, 10));
    QTest::mouseMove(strip, QPoint(80, 40));
    QTest::mouseRelease(strip, Qt::RightButton, {}, QPoint(80, 40));
    EXPECT_EQ(panel->pos(), pos);
    EXPECT_EQ(ws.shown, before + 1);
}

// While a session runs, close() is refused and the instance stays loaded.
TEST_F(PanelTest, PanelRefusesToCloseDuringASession)
{
    start(setkind::kWholeUnit, {1, 2});
    panel->close();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(FrmTm::isLoaded());
    // LblClose is only a face: clicking it neither closes nor hides the panel.
    clickButton(QStringLiteral("LblClose"));   // a face only
    EXPECT_TRUE(panel->isVisible());
}
