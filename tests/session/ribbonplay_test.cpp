// The ribbon unit of the sample bank played to its last step by real mouse
// events on the ribbon hotspots and drop-down items, with the bank's own
// ribbon and drop-down pictures (their sizes place the panels).
#include "waituntil.h"
#include "bank.h"
#include "questions.h"

#include "base/codes.h"
#include "base/moddata.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "workspace/commonfileindex.h"
#include "platform/vbcontrols.h"
#include "workspace/frmmain.h"
#include "workspace/keyrules.h"
#include "workspace/picturestore.h"
#include "workspace/steprecord.h"

#include "fakeclock.h"
#include "samplebank.h"
#include "testutil.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kUnit = 5;

class RibbonPlay : public SampleBankSuite {
protected:
    void SetUp() override
    {
        SampleBankSuite::SetUp();
        if (HasFatalFailure()) return;
        useBank();
        ModData::UnitCount = 6;
        useUnit(kUnit);
    }
    static void useUnit(int unit)
    {
        questionset::setWholeUnit(unit, int(bankgen::sample::units()[size_t(unit)].questions.size()));
        ModData::SetKind = setkind::kWholeUnit;
        ModData::SetIndex = int16_t(unit);
        session::startLianXiState();
        ModData::KsModel = ksmodel::kPractice;
        PictureStore::instance().clear();
        lineindex::clear();
    }
    void TearDown() override { FrmMain::unloadInstance(); }

    FrmMain *open(int tm)
    {
        ModData::CurTmNo = int16_t(tm);
        ModData::CurStepNo = 1;
        FrmMain *w = FrmMain::instance();
        w->show();
        w->setData();
        return w;
    }
    static bool done(int tm) { return ModData::TmState[std::size_t(tm)] & tmstate::kDone; }

    // Moves onto a control and clicks it, as a hand on the mouse does.
    static void press(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(w);
        QTest::mouseClick(w, button);
    }

    // Plays the current step from its answer slots: the button (after its
    // tab's header), a long list's page, the first-level item, the flyout item.
    void playStep(FrmMain *w)
    {
        const StepRecord r(ModData::StepLine);
        QString slot;
        for (int k = 1; k <= 4 && slot.isEmpty(); ++k)
            if (r.answerSlot(k).startsWith(u'H') || r.answerSlot(k).startsWith(u'D')) slot = r.answerSlot(k);
        ASSERT_FALSE(slot.isEmpty()) << r.line().toStdString();
        const int menu = slot.mid(1, 4).toInt(), item1 = slot.mid(5, 2).toInt(), item2 = slot.mid(7, 2).toInt();
        if (menu >= 2000) {
            // A pointer movement over Label4 opens the sheet's drop-down.
            sendMouse(w->Label4, QEvent::MouseMove, Qt::NoButton, w->Label4->rect().center());
            ASSERT_TRUE(w->Pic1J->isVisible()) << r.line().toStdString();
        } else {
            const int tab = menu / 100, index = menu < 100 ? menu : menu % 100;
            if (menu >= 100 && tab != w->RibbonTab) press(w->LblZHU(60 + tab));
            ASSERT_EQ(w->RibbonTab, menu < 100 ? w->RibbonTab : tab);
            press(w->LblZHU(index));
        }
        if (item1 == 0) return;
        ASSERT_TRUE(w->Pic1J->isVisible()) << menu;
        if (w->Lbl1J(item1)->y() < 0) press(w->Lbl1JGunBottom);   // on the long list's second page
        QWidget *first = w->Lbl1J(item1);
        ASSERT_TRUE(w->Pic1J->rect().contains(first->geometry().center())) << menu << '/' << item1;
        press(first);
        if (item2 == 0) return;
        ASSERT_TRUE(w->Pic2J->isVisible()) << menu << '/' << item1;
        press(w->Lbl2J(item2));
    }

    void playQuestion(int tm);
};

}  // namespace

// The question whose drop-down opens from the sheet at Label4.
int sheetQuestion()
{
    const auto &qs = bankgen::sample::units()[kUnit].questions;
    for (size_t q = 0; q < qs.size(); ++q)
        if (qs[q].steps[0].menuId >= 2000) return int(q + 1);
    return 0;
}

void RibbonPlay::playQuestion(int tm)
{
    FrmMain *w = open(tm);
    const int steps = w->questionStepCount();
    ASSERT_GE(steps, 2);
    // Each ribbon action answers its step, going on at the next step or the
    // one its slot names; a step not on the ribbon (a dialog's tab, the
    // save's moment) is passed.
    while (ModData::CurStepNo < steps) {
        const int s = ModData::CurStepNo;
        const StepRecord r(ModData::StepLine);
        bool ribbon = false;
        for (int k = 1; k <= 4; ++k) ribbon = ribbon || r.answerSlot(k).startsWith(u'H') || r.answerSlot(k).startsWith(u'D');
        if (!ribbon) {
            w->doNext();
            continue;
        }
        playStep(w);
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_GT(ModData::CurStepNo, s);
    }
    ASSERT_EQ(ModData::CurStepNo, steps);
    w->doNext();                             // the last step
    EXPECT_TRUE(done(tm));
}

TEST_F(RibbonPlay, EveryQuestionOfTheUnitPlaysToItsLastStep)
{
    const int count = int(bankgen::sample::units()[kUnit].questions.size());
    for (int tm = 1; tm <= count; ++tm) {
        if (tm == sheetQuestion()) continue;
        SCOPED_TRACE(tm);
        playQuestion(tm);
        FrmMain::unloadInstance();
    }
}

TEST_F(RibbonPlay, SheetDropDownFromLabel4)
{
    ASSERT_GT(sheetQuestion(), 0);
    playQuestion(sheetQuestion());
}

TEST_F(RibbonPlay, SaveAnswersByTheMenuTheQuickAccessBarOrItsShortcut)
{
    const int count = int(bankgen::sample::units()[kUnit].questions.size());
    FrmMain *w = open(count);
    const StepRecord r(ModData::StepLine);
    EXPECT_TRUE(r.answerSlot(1).startsWith(u"H008603"));
    EXPECT_TRUE(r.answerSlot(2).startsWith(u"H0087"));
    EXPECT_EQ(keyrules::keyClick(r, 83, 2), Verdict::next());   // Ctrl+S
    press(w->LblZHU(87));
    EXPECT_EQ(ModData::CurStepNo, 2);

    // The shortcut pressed on the window answers the same step.
    w = open(count);
    w->activateWindow();
    w->PicMain->setFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return w->PicMain->hasFocus(); }));
    QTest::keyClick(w->PicMain, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ModData::CurStepNo, 2);
}

TEST_F(RibbonPlay, TeachingModeFramesTheHeaderThenTheButton)
{
    FakeClockScope clock;
    ModData::KsModel = ksmodel::kTeaching;
    FrmMain *w = open(10);   // the tab switch before the button
    const int button = bankgen::sample::units()[kUnit].questions[9].steps[0].menuId % 100;
    ASSERT_FALSE(w->LHelp->isHidden());
    clock.clock.advance(100);
    ASSERT_FALSE(w->ShapeMenu->isHidden());
    EXPECT_EQ(w->ShapeMenu->geometry().left(), w->LblZHU(63)->geometry().left());
    EXPECT_FALSE(w->Image6->isVisible());
    press(w->LblZHU(63));
    EXPECT_EQ(w->RibbonTab, 3);
    EXPECT_FALSE(w->Image6->isVisible()) << "no tip beside the button: it would show in a paper too";
    clock.clock.advance(100);
    EXPECT_EQ(w->ShapeMenu->geometry().left(), w->LblZHU(button)->geometry().left());
    EXPECT_EQ(w->ShapeMenu->geometry().bottom(), w->LblZHU(button)->geometry().bottom());
    press(w->LblZHU(button));
    EXPECT_EQ(ModData::CurStepNo, 3);   // past the launcher's own step
}

// The formatting questions that name no route take the dialog's way and the
// ribbon's: the ribbon button (or its drop-down entry) answers at once and
// goes on to the question's last step.
TEST_F(RibbonPlay, FormatQuestionsAlsoTakeTheRibbonButton)
{
    struct Route {
        int question;
        bool clickB2First;   // the question's first step selects the cell
        int hotspot, item;
        int lands;           // the step the route reaches: the last, but for the sort
    };
    static const Route kRoutes[] = {{1, false, 14, 0, 5}, {2, false, 40, 0, 6}, {3, false, 48, 7, 5}, {8, true, 14, 0, 3}};
    useUnit(3);
    for (const Route &r : kRoutes) {
        SCOPED_TRACE(r.question);
        FrmMain *w = open(r.question);
        if (r.clickB2First) {
            press(w->Label1);
            ASSERT_EQ(ModData::CurStepNo, 2);
        }
        ASSERT_EQ(w->RibbonTab, 1);
        ASSERT_TRUE(w->LblZHU(r.hotspot)->isVisible());   // the ribbon is live on this step
        press(w->LblZHU(r.hotspot));
        if (r.item) {
            ASSERT_TRUE(w->Pic1J->isVisible());
            press(w->Lbl1J(r.item));
        }
        EXPECT_EQ(ModData::CurStepNo, r.lands);
        FrmMain::unloadInstance();
    }
}
