// Every sample question played to its last step in a whole-unit practice
// (see sampleplayer.h for how each step is played), and teaching mode's
// frames on the ribbon unit.
#include "sampleplayer.h"

namespace {

// Questions that cannot be played yet (a step the test cannot answer). It
// must follow the program: empty while every question plays.
const QSet<QString> kNotPlayableYet{};

}  // namespace

class PlaySample : public SamplePlayer, public ::testing::WithParamInterface<int> {};

TEST_P(PlaySample, EveryQuestionOfTheUnitIsPlayedToItsLastStep)
{
    const int unit = GetParam();
    startUnit(unit);
    if (HasFatalFailure()) return;
    const int count = ModData::TmCount;
    QSet<QString> notPlayable;
    QStringList report;
    for (int tm = 1; tm <= count; ++tm) {
        const QString code = question::codeText(ModData::TmCode[size_t(tm)]);
        SCOPED_TRACE("question " + code.toStdString());
        if (tm > 1) {
            clickPanelButton(QStringLiteral("CmdGN_1"));
            clock.clock.advance(100);   // Timer2 lays the question out
        }
        ASSERT_EQ(ModData::CurTmNo, tm) << "the next button did not move to the question";
        ASSERT_EQ(ws->layoutQuestion(), tm);
        ASSERT_EQ(step(), 1);
        const auto records = recordsOf(tm);
        ASSERT_FALSE(records.empty());
        EXPECT_TRUE(find<VbLabel>(panel, QStringLiteral("LblBiao"))->caption().contains(QStringLiteral("(未完成)")));

        const int16_t before = ModData::TmState[size_t(tm)];
        QSet<int> visited;
        QSet<QString> routesTaken;
        pointer = farFromHotspot();
        if (play(tm, records, Route{}, &visited, routesTaken) == Outcome::Unplayable) {
            notPlayable.insert(code);
            report << code + QStringLiteral(" not playable yet (step %1 is answered on the ribbon)").arg(step());
            EXPECT_EQ(ModData::TmState[size_t(tm)], before);
            continue;
        }
        if (HasFatalFailure()) return;
        expectDone(tm, before);

        // Other routes: redo the question and take them, until a redo finds
        // none left.
        for (qsizetype taken = -1; hasOtherRoutes(records) && taken != routesTaken.size();) {
            taken = routesTaken.size();
            clickPanelButton(QStringLiteral("CmdGN_2"));
            clock.clock.advance(100);
            ASSERT_EQ(step(), 1) << "redo starts the question again";
            play(tm, records, Route{true, false}, &visited, routesTaken);
            if (HasFatalFailure()) return;
            expectDone(tm, before);
        }
        // Typed answers once more, each as one commit of the input method
        // right after the step before it: nothing of the box is selected or
        // pressed first.
        if (hasTypedAnswer(records)) {
            clickPanelButton(QStringLiteral("CmdGN_2"));
            clock.clock.advance(100);
            ASSERT_EQ(step(), 1) << "redo starts the question again";
            play(tm, records, Route{false, false, true}, &visited, routesTaken);
            if (HasFatalFailure()) return;
            expectDone(tm, before);
        }
        QStringList missed;
        for (int s = 1; s <= int(records.size()); ++s)
            if (!visited.contains(s)) missed << QString::number(s);
        EXPECT_TRUE(missed.isEmpty()) << "steps never reached: " << missed.join(u',').toStdString();
        report << code + QStringLiteral(" played");
    }
    for (const QString &line : report) std::cout << "  " << line.toStdString() << '\n';

    QSet<QString> expectedNotPlayable;
    for (const QString &c : kNotPlayableYet)
        if (c.left(2).toInt() == unit) expectedNotPlayable.insert(c);
    EXPECT_EQ(notPlayable, expectedNotPlayable) << "the table of questions not playable yet must follow the program";
    QString unfinished = QStringLiteral("未完成的题目");
    for (int tm = 1; tm <= count; ++tm)
        if (notPlayable.contains(question::codeText(ModData::TmCode[size_t(tm)]))) unfinished += u' ' + QString::number(tm);
    EXPECT_EQ(find<VbLabel>(panel, QStringLiteral("LblUnit"))->caption(), unfinished);
}

INSTANTIATE_TEST_SUITE_P(Units, PlaySample, ::testing::Range(0, int(bankgen::sample::units().size())));

// Teaching mode on the ribbon unit: the panel's teaching button shows the
// frames, which stand on the tab header, then (after the header's press) on
// the button; on a sheet menu opened from Label4, on the expected item.
class PlaySampleTeaching : public PlaySample {
protected:
    // The first question of the ribbon unit whose step 1 `is`.
    static int questionWhere(const std::function<bool(const bankgen::sample::Step &)> &is)
    {
        const auto &qs = bankgen::sample::units()[kRibbonUnit].questions;
        for (size_t q = 0; q < qs.size(); ++q)
            if (is(qs[q].steps[0])) return int(q + 1);
        return 0;
    }
    // A frame marks a control: same left and bottom edge, same width.
    static void expectFrames(const QWidget *frame, const QWidget *target)
    {
        EXPECT_TRUE(frame->isVisible()) << frame->objectName().toStdString();
        EXPECT_EQ(frame->parentWidget(), target->parentWidget());
        EXPECT_EQ(frame->geometry().left(), target->geometry().left()) << target->objectName().toStdString();
        EXPECT_EQ(frame->geometry().bottom(), target->geometry().bottom()) << target->objectName().toStdString();
        EXPECT_EQ(frame->width(), target->width()) << target->objectName().toStdString();
    }
    static constexpr int kRibbonUnit = 5;
};

TEST_F(PlaySampleTeaching, TheFramesStandOnTheTabHeaderTheButtonAndTheSheetMenuItem)
{
    const int tabSwitch = questionWhere([](const bankgen::sample::Step &s) {
        return s.menuId > 0 && s.menuId < 2000 && s.menuId / 100 != s.ribbonTab && s.item1 == 0;
    });
    const int sheetMenu = questionWhere([](const bankgen::sample::Step &s) { return s.menuId >= 2000; });
    ASSERT_GT(tabSwitch, 0);
    ASSERT_GT(sheetMenu, tabSwitch);
    startUnit(kRibbonUnit);
    if (HasFatalFailure()) return;
    nextUntil(tabSwitch);
    clickPanelButton(QStringLiteral("CmdGN_6"));
    clock.clock.advance(100);
    ASSERT_FALSE(ws->LHelp->isHidden()) << "the teaching button shows the hint";

    const RibbonTarget t = ribbonTargets(StepRecord(ModData::StepLine)).at(0);
    ASSERT_NE(t.tab(), ws->RibbonTab);
    expectFrames(ws->ShapeMenu, ws->LblZHU(60 + t.tab()));
    pointer = farFromHotspot();
    handClick(ws->LblZHU(60 + t.tab()));
    ASSERT_EQ(ws->RibbonTab, t.tab());
    clock.clock.advance(100);
    expectFrames(ws->ShapeMenu, ws->LblZHU(t.hotspot()));
    handClick(ws->LblZHU(t.hotspot()));
    EXPECT_EQ(step(), 2);

    nextUntil(sheetMenu);
    const RibbonTarget m = ribbonTargets(StepRecord(ModData::StepLine)).at(0);
    ASSERT_TRUE(m.sheet());
    pointer = farFromHotspot();
    openPanel(m);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(ws->Shape1J->isHidden()) << "no frame before a tick finds the sheet menu open";
    clickPanelButton(QStringLiteral("CmdGN_6"));
    clock.clock.advance(100);
    ASSERT_TRUE(ws->Pic1J->isVisible()) << "the teaching button leaves the sheet menu open";
    expectFrames(ws->Shape1J, ws->Lbl1J(m.item1));
    clickItems(m.item1, 0);
    EXPECT_EQ(step(), 2);
}
