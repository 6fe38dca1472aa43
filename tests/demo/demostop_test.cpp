// Stopping a demonstration: a double click on the window, Enter, Space or
// Esc, or the user's close request (the window manager's, Alt+F4), in each
// phase of the player; 400 ms later the window has closed and the panel and
// the workspace are back at the step the candidate had reached, in practice
// again. Also after "see the answer" on the
// examination notice.
#include "demopractice.h"
#include "questions.h"

#include "base/twips.h"
#include "demo/frmyanshi.h"
#include "session/frmczts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <optional>

namespace {

using Phase = FrmYanShi::Phase;
using Act = bankgen::sample::Act;

enum class Gesture { DoubleClick, Enter, Space, Esc, CloseRequest, AltF4 };

// The first sample question (unit, question) whose first step is one of acts
// (and, for a ribbon step, names a first- or second-level item).
std::pair<int, int> firstQuestion(std::initializer_list<Act> acts, int itemLevel = 0)
{
    const auto &units = bankgen::sample::units();
    for (size_t u = 0; u < units.size(); ++u)
        for (size_t q = 0; q < units[u].questions.size(); ++q) {
            const bankgen::sample::Step &first = units[u].questions[q].steps.front();
            const bool items = itemLevel == 0 || (itemLevel == 1 ? first.item1 != 0 : first.item2 != 0);
            for (Act a : acts)
                if (first.act == a && items) return {int(u), int(q + 1)};
        }
    return {-1, -1};
}

}  // namespace

class DemoStop : public DemoPractice {
protected:
    // The clock until the player is in `phase` (the demonstration has
    // started), or, with `closing`, until its own end has started the close.
    FrmYanShi *playUntil(Phase phase, bool closing = false)
    {
        if (!FrmYanShi::isLoaded()) return nullptr;
        FrmYanShi *demo = FrmYanShi::instance();
        const auto reached = [&] { return closing ? demo->isClosing() : demo->phase() == phase; };
        for (int i = 0; i < 2000 && !reached() && FrmYanShi::isLoaded(); ++i) clock.clock.advance(100);
        return FrmYanShi::isLoaded() && reached() ? demo : nullptr;
    }

    // A point where the pointer reaches an overlay picture, or else the window itself.
    static QPoint stopPoint(FrmYanShi *demo)
    {
        const auto firstWhere = [demo](const QRect &area, QWidget *wanted) -> std::optional<QPoint> {
            for (int y = area.top() + 2; y < area.bottom(); y += 8)
                for (int x = area.left() + 2; x < area.right(); x += 8)
                    if (demo->childAt(x, y) == wanted) return QPoint(x, y);
            return std::nullopt;
        };
        for (int i = 1; i <= 5; ++i)
            if (VbPicture *img = demo->overlayImage(i); img->isVisible() && img->width() > 4 && img->height() > 4)
                if (const auto p = firstWhere(img->geometry(), img)) return *p;
        return firstWhere(demo->rect(), nullptr).value_or(QPoint(500, 400));
    }

    // The gesture as the candidate makes it: the double click goes to what
    // lies under the pointer, the key to the control with the keyboard.
    static void make(FrmYanShi *demo, Gesture g)
    {
        if (g == Gesture::DoubleClick) {
            // On an overlay picture where one shows (the dragged Image5), else on the
            // screen, at a point no other control covers: those keep a double click.
            const QPoint p = stopPoint(demo);
            QWidget *w = demo->childAt(p);
            if (!w) w = demo;
            const QPoint at = w->mapFrom(demo, p);
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            QTest::mouseRelease(w, Qt::LeftButton, {}, at);
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
            QTest::mouseRelease(w, Qt::LeftButton, {}, at);
            return;
        }
        if (g == Gesture::CloseRequest || g == Gesture::AltF4) {
            if (g == Gesture::CloseRequest) testutil::closeRequest(demo);
            else testutil::altF4(demo);
            return;
        }
        const Qt::Key key = g == Gesture::Enter ? Qt::Key_Return : g == Gesture::Space ? Qt::Key_Space : Qt::Key_Escape;
        QWidget *target = demo->focusWidget() ? demo->focusWidget() : demo;
        const QString before = demo->Text1->text();
        // A letter first: the boxes are the player's, the candidate's keys type nothing.
        const bool closing = demo->isClosing();
        QTest::keyClick(target, Qt::Key_A);
        EXPECT_EQ(demo->isClosing(), closing) << "only Enter, Space and Esc stop it";
        QTest::keyClick(target, key);
        EXPECT_EQ(demo->Text1->text(), before) << "the keys typed nothing";
    }

    // 400 ms after the stop (`elapsed` of them gone) the window has closed;
    // the panel reloads the question.
    void expectHandedBack(int step, const QString &line, int elapsed = 0)
    {
        clock.clock.advance(300 - elapsed);
        EXPECT_TRUE(FrmYanShi::isLoaded()) << "still closing 300 ms after the stop";
        clock.clock.advance(100);
        EXPECT_FALSE(FrmYanShi::isLoaded()) << "closed 400 ms after the stop";
        EXPECT_EQ(ModData::DemoRunning, ModData::kFalse);
        clock.clock.advance(100);   // the panel's TimerREDO
        clock.clock.advance(100);   // the workspace lays the step out again
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(ws->isVisible());
        EXPECT_EQ(ModData::CurStepNo, step);
        EXPECT_EQ(ModData::StepLine, line);
        EXPECT_EQ(ws->layoutQuestion(), ModData::CurTmNo);
        EXPECT_EQ(ModData::KsModel, ksmodel::kPractice);
    }
};

namespace {

struct PhaseCase {
    const char *phase;
    Phase wanted;
    std::initializer_list<Act> firstStep;
    int itemLevel = 0;
    bool closing = false;   // at the question's end, the close already counting down
};
const PhaseCase kPhases[] = {
    {"travelling", Phase::Travel, {Act::Click}},
    {"typing", Phase::Typing, {Act::Type, Act::TypeEnter}},
    {"dragging", Phase::Drag, {Act::DragPicture}},
    {"menu open", Phase::Menu, {Act::ContextMenu}},
    // The chosen entry's ring blinks on the menu and its result waits for it:
    // a stop then ends on the menu, the choice never made.
    {"a menu entry's ring held", Phase::Held, {Act::ContextMenu}},
    {"a double click's ring held", Phase::Held, {Act::DoubleClick}},
    {"pause", Phase::Pause, {Act::Key}},
    {"going to a drop-down item", Phase::Item, {Act::Ribbon}, 1},
    {"going to a flyout's item", Phase::Subitem, {Act::Ribbon}, 2},
    {"closing", Phase::Idle, {Act::Click}, 0, true},
};

}  // namespace

// One phase a test, so that each stays light on a loaded machine.
class DemoStopPhase : public DemoStop, public ::testing::WithParamInterface<int> {};

TEST_P(DemoStopPhase, EveryGestureStopsItAndTheQuestionComesBackAtTheCandidatesStep)
{
    const PhaseCase &c = kPhases[GetParam()];
    const auto [unit, question] = firstQuestion(c.firstStep, c.itemLevel);
    ASSERT_GE(unit, 0) << "the sample bank has a question for " << c.phase;
    for (Gesture g : {Gesture::DoubleClick, Gesture::Enter, Gesture::Space, Gesture::Esc, Gesture::CloseRequest,
                      Gesture::AltF4}) {
        SCOPED_TRACE(QStringLiteral("%1, gesture %2").arg(QLatin1String(c.phase)).arg(int(g)).toStdString());
        startUnit(unit);
        if (HasFatalFailure()) return;
        nextUntil(question);
        if (HasFatalFailure()) return;
        const int step = ModData::CurStepNo;
        const QString line = ModData::StepLine;
        clickPanelButton(QStringLiteral("CmdGN_7"));
        clock.clock.advance(200);
        FrmYanShi *demo = playUntil(c.wanted, c.closing);
        ASSERT_NE(demo, nullptr) << "the demonstration reached the phase";
        ASSERT_EQ(demo->isClosing(), c.closing);
        make(demo, g);
        EXPECT_TRUE(demo->isClosing());
        expectHandedBack(step, line);
        FrmTm::unloadInstance();
        FrmMain::unloadInstance();
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, DemoStopPhase, ::testing::Range(0, int(std::size(kPhases))));

TEST_F(DemoStop, TheCandidatesOwnStepComesBackAndASecondStopDoesNotDelayTheClose)
{
    // A question whose first step is a click and which has more steps.
    const auto &units = bankgen::sample::units();
    int unit = -1, question = -1;
    for (size_t u = 0; u < units.size() && unit < 0; ++u)
        for (size_t q = 0; q < units[u].questions.size(); ++q)
            if (units[u].questions[q].steps.size() > 2 && units[u].questions[q].steps[0].act == Act::Click &&
                units[u].questions[q].steps[0].jump == u'0') {
                unit = int(u);
                question = int(q + 1);
                break;
            }
    ASSERT_GE(unit, 0);
    startUnit(unit);
    if (HasFatalFailure()) return;
    nextUntil(question);
    if (HasFatalFailure()) return;
    // The candidate does step 1.
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    ASSERT_EQ(ModData::CurStepNo, 2);
    const QString line = ModData::StepLine;

    clickPanelButton(QStringLiteral("CmdGN_7"));
    clock.clock.advance(200);
    FrmYanShi *demo = playUntil(Phase::Travel);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->demoStep(), 1) << "the demonstration starts from step 1";
    EXPECT_EQ(ModData::StepLine, demo->stepRecord().line()) << "StepLine holds the demonstration's record";
    EXPECT_NE(ModData::StepLine, line);
    EXPECT_EQ(ModData::KsModel, ksmodel::kTeaching);
    make(demo, Gesture::Esc);
    clock.clock.advance(200);
    make(demo, Gesture::DoubleClick);   // during the countdown
    expectHandedBack(2, line, 200);
}

TEST_F(DemoStop, SeeingTheAnswerDemonstratesAndHandsThePaperBackAsAPractice)
{
    const auto [unit, question] = firstQuestion({Act::Click});
    startUnit(unit);
    if (HasFatalFailure()) return;
    nextUntil(question);
    if (HasFatalFailure()) return;
    ModData::KsModel = ksmodel::kExamination;
    const QString line = ModData::StepLine;
    modalseam::push([](QWidget *w) {
        // "see the answer now", then Yes to the warning.
        modalseam::push([](QWidget *box) {
            QTest::mouseClick(box->findChild<QAbstractButton *>(QStringLiteral("Yes")), Qt::LeftButton);
        });
        auto *b = w->findChild<qhyfButton *>(QStringLiteral("Command2"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
    });
    FrmCZTS::instance()->showModal();
    clock.clock.advance(200);
    FrmYanShi *demo = playUntil(Phase::Travel);
    ASSERT_NE(demo, nullptr) << "the notice started the demonstration";
    make(demo, Gesture::Enter);
    expectHandedBack(1, line);
}
