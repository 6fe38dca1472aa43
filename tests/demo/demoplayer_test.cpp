// The player on small questions of its own: no step hangs, jumps that name
// no step or go round in circles end, typing takes the answer the workspace
// judges, a record's names pass the program's checks before a path is built,
// and the phases are states at any scale.
#include "waituntil.h"
#include "demo/frmyanshi.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/twips.h"
#include "ribbon/dropdownnames.h"
#include "session/frmtm.h"
#include "workspace/commonfileindex.h"
#include "workspace/contextmenu.h"
#include "workspace/picturestore.h"
#include "workspace/steprecordbuilder.h"
#include "workspace/sysmenu.h"

#include "fakeclock.h"
#include "tempbank.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

class DemoPlayer : public ::testing::Test {
protected:
    FakeClockScope clockScope;
    testutil::TempDir tmp;
    int handedBack = 0;
    std::vector<int> laidOut;
    std::vector<DemoAction> actions;

    void SetUp() override
    {
        testutil::useTempBank(tmp);
        FrmYanShi::setHandBack([this] { ++handedBack; });
    }
    void TearDown() override
    {
        FrmYanShi::unloadInstance();
        FrmYanShi::setHandBack(nullptr);
    }

    // One question of these steps, and numbered texts 1..n.
    void writeQuestion(const QList<StepRecordBuilder> &steps, const QStringList &texts = {})
    {
        QStringList lines;
        for (const StepRecordBuilder &s : steps) lines << s.build();
        ModData::TmStepStart[1] = 1;
        ModData::TmCount = 1;
        ModData::CurTmNo = 1;
        ASSERT_TRUE(textfile::writeLines(bankfiles::unitStepFile(ModData::DataDir, 0), lines));
        ASSERT_TRUE(textfile::writeLines(bankfiles::unitTmFile(ModData::DataDir, 0),
                                         {QStringLiteral("0001%1题目").arg(steps.size(), 2, 10, QLatin1Char('0'))}));
        QStringList numbered;
        for (int i = 0; i < texts.size(); ++i) numbered << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + texts[i];
        ASSERT_TRUE(textfile::writeLines(ModData::CommonFile, numbered));
    }

    FrmYanShi *start()
    {
        ModData::DemoRunning = ModData::kTrue;
        FrmYanShi::start();
        FrmYanShi *demo = FrmYanShi::instance();
        laidOut.push_back(demo->demoStep());
        QObject::connect(demo, &FrmYanShi::stepLaidOut, [this](int s) { laidOut.push_back(s); });
        QObject::connect(demo, &FrmYanShi::performed, [this](const DemoAction &a) { actions.push_back(a); });
        return demo;
    }
    // The clock until the window has closed; the milliseconds it took (-1: it did not).
    int playToEnd(int limitMs = 120000)
    {
        for (int t = 0; t <= limitMs; t += 100) {
            if (!FrmYanShi::isLoaded()) return t;
            clockScope.clock.advance(100);
        }
        return -1;
    }

    // A picture of one colour in the data folder, or with `exam` in examdata.
    void picture(const QString &name, const QColor &color, bool exam = false)
    {
        const QString dir = exam ? tmp.path(QStringLiteral("examdata")) + QLatin1Char('/') : ModData::DataDir;
        QDir().mkpath(dir);
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(dir + name + QStringLiteral(".mxy"), "PNG"));
    }
    static QColor colorOf(const VbPicture *p) { return p->hasPicture() ? p->picture().pixelColor(0, 0) : QColor(); }
    // The clock in 100 ms ticks while the demonstration plays step `s`, calling f after each.
    template <class F>
    void whileOnStep(FrmYanShi *demo, int s, F f)
    {
        for (int i = 0; i < 400 && FrmYanShi::isLoaded() && demo->demoStep() == s; ++i) {
            clockScope.clock.advance(100);
            if (FrmYanShi::isLoaded() && demo->demoStep() == s) f();
        }
    }

    static StepRecordBuilder step(const char *code) { return StepRecordBuilder().stepCode(QString::fromLatin1(code)); }
    static StepRecordBuilder ribbon(int tab, int menuId, int item1, int item2 = 0)
    {
        return step("7000").ribbonTab(tab).answerSlot(1, StepRecordBuilder::ribbonAction(menuId, item1, item2));
    }
    static StepRecordBuilder click(QChar jump = u'0')
    {
        return step("0001").label1(3000, 3000, 900, 300, jump);
    }
};

}  // namespace

TEST_F(DemoPlayer, AStepWithoutAnActionPausesAndTheQuestionPlaysToItsEnd)
{
    // Codes the player has no action for, 8005 (no drag code), a keystroke,
    // and a context-menu entry the menu does not show: each a second's pause.
    QFile menu(tmp.path(QStringLiteral("sMenu.sys")));
    ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
    menu.write("x\r\n0\r\n0\r\na|-|b\r\n");   // family 1, menu 1: group 2 "a", a separator, "b"
    menu.close();
    writeQuestion({step("K001"), step("0010"), step("8005").overlay(5, 300, 300, QStringLiteral("000000")),
                   step("6283"), step("3121").label1(3000, 3000, 900, 300), step("3125").label1(3000, 3000, 900, 300),
                   step("9999")});
    start();
    const int ms = playToEnd();
    ASSERT_GE(ms, 0) << "the demonstration ended";
    EXPECT_EQ(laidOut, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(ModData::DemoRunning, ModData::kFalse);
    ASSERT_EQ(actions.size(), 6u);
    // Entry 1 of group 2 is the separator, entry 5 does not exist: they pause too.
    for (const DemoAction &a : actions) EXPECT_TRUE(a.paused) << a.step;
}

TEST_F(DemoPlayer, EachLayoutWritesStepLineAndLeavesTheTopUntilThePointerIsDrawn)
{
    const QList<StepRecordBuilder> steps{click(), step("0001").label1(6000, 1500, 900, 300), step("9999")};
    writeQuestion(steps);
    ModData::StepLine = QStringLiteral("the candidate's record");
    const auto topmost = [](const QWidget *w) {
        return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
               w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    FrmYanShi *demo = start();
    EXPECT_EQ(ModData::StepLine, steps[0].build());
    EXPECT_FALSE(topmost(demo)) << "laid out below the question panel";
    for (int i = 0; i <= 7; ++i) EXPECT_GE(demo->LPoint(i)->ends().y1(), 9000) << "no arrow before it is drawn";
    for (int i = 0; i <= 5; ++i) EXPECT_GE(demo->LPoinB(i)->ends().y1(), 9000) << "no arrow before it is drawn";
    clockScope.clock.advance(100);
    EXPECT_TRUE(topmost(demo)) << "the pointer's redraw makes it topmost again";
    std::map<int, std::pair<QString, bool>> atLayout;
    QObject::connect(demo, &FrmYanShi::stepLaidOut,
                     [&](int s) { atLayout[s] = {ModData::StepLine, topmost(demo)}; });
    ASSERT_GE(playToEnd(), 0);
    ASSERT_EQ(atLayout.count(2), 1u);
    EXPECT_EQ(atLayout[2].first, steps[1].build());
    EXPECT_FALSE(atLayout[2].second);
    EXPECT_EQ(atLayout[3].first, steps[2].build());
}

TEST_F(DemoPlayer, JumpsThatNameNoStepOrGoRoundInCirclesEnd)
{
    struct Case {
        const char *what;
        QList<StepRecordBuilder> steps;
        std::vector<int> laidOut;
    };
    const Case cases[] = {
        {"a code that names no step goes on with the next", {click(u'a'), step("9999")}, {1, 2}},
        {"a jump past the question's steps ends it", {click(u'9'), click(), step("9999")}, {1}},
        {"the next step past the last ends it", {click(), click()}, {1, 2}},
        {"a jump forward", {click(u'3'), click(), step("9999")}, {1, 3}},
        {"a step that jumps to itself ends after four times the step count",
         {click(), click(u'2'), step("9999")},
         {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        laidOut.clear();
        handedBack = 0;
        writeQuestion(c.steps);
        lineindex::clear();
        start();
        EXPECT_GE(playToEnd(), 0) << "the demonstration ended";
        EXPECT_EQ(laidOut, c.laidOut);
        EXPECT_EQ(handedBack, 1);
    }
}

TEST_F(DemoPlayer, TypingTakesTheAnswerTheWorkspaceJudges)
{
    const QString longAnswer(400, u'x');
    writeQuestion({step("0020").answerBox(1500, 3000, 1080, 270).initialText(1).answer(2),
                   step("0020").answerBox(1500, 3000, 1080, 270).answer(9),
                   step("0023").answerBox(1500, 3000, 1080, 270).initialText(1).answer(4).hint(1500, 2700, 1),
                   step("0021").answerBox(1500, 3000, 1080, 270).answer(5), step("9999")},
                  {QStringLiteral("=B"), QStringLiteral("=B1+C1|=C1+B1"), QStringLiteral("abc"), longAnswer,
                   QStringLiteral("12|3")});
    FrmYanShi *demo = start();
    // Step 1: the box shows "=B" of the answer, so typing goes on after it.
    while (demo->phase() != FrmYanShi::Phase::Typing) clockScope.clock.advance(100);
    EXPECT_EQ(demo->Text1->text(), QStringLiteral("=B"));
    clockScope.clock.advance(500);
    EXPECT_EQ(demo->Text1->text(), QStringLiteral("=B1"));
    EXPECT_EQ(demo->Text1->cursorPosition(), 3);
    ASSERT_GE(playToEnd(), 0);
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].text, QStringLiteral("=B1+C1")) << "the first alternative";
    EXPECT_EQ(actions[1].text, QString()) << "a line past the numbered texts types nothing";
    EXPECT_EQ(actions[3].text, QStringLiteral("12|3")) << "the password box is judged on its whole line";
}

TEST_F(DemoPlayer, SelectingEndsOnTheFirstTickWhateverTheAnswersLength)
{
    writeQuestion({step("0023").answerBox(1500, 3000, 1080, 270).initialText(1).answer(2).hint(1500, 2700, 1),
                   step("9999")},
                  {QStringLiteral("abc"), QString(400, u'x')});
    FrmYanShi *demo = start();
    while (demo->phase() != FrmYanShi::Phase::Typing) clockScope.clock.advance(100);
    clockScope.clock.advance(500);
    EXPECT_EQ(demo->demoStep(), 2);
    EXPECT_EQ(demo->Text1->text(), QStringLiteral("abc")) << "nothing typed";
}

TEST_F(DemoPlayer, ARecordsNamesPassTheChecksBeforeAPathIsBuilt)
{
    // A picture code and a cursor number that would lead into a folder:
    // the files are there, and neither is read.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(ModData::DataDir + QStringLiteral("a"));
    ASSERT_TRUE(image.save(ModData::DataDir + QStringLiteral("a/bcde.mxy"), "PNG"));
    QDir().mkpath(tmp.path(QStringLiteral("ico")));
    ASSERT_TRUE(image.save(tmp.path(QStringLiteral("ico/a.CUR")), "PNG"));
    writeQuestion({step("0040").overlay(2, 300, 300, QStringLiteral("a/bcde")).label1(3000, 3000, 900, 300)
                       .label4(600, 600, 300, 300).raw(stepcol::PointerCode, QStringLiteral("M00/a")),
                   step("9999")});
    FrmYanShi *demo = start();
    EXPECT_FALSE(demo->Image2->hasPicture());
    while (FrmYanShi::isLoaded() && demo->phase() == FrmYanShi::Phase::Travel && demo->demoStep() == 1) {
        clockScope.clock.advance(100);
        if (!demo->ImgICO->isHidden()) break;
    }
    ASSERT_FALSE(demo->ImgICO->isHidden()) << "the drag shows its cursor picture";
    EXPECT_FALSE(demo->ImgICO->hasPicture());
}

TEST_F(DemoPlayer, BothLegsOfABandAndOfAConfirmedAnswerPlayAtAnyScale)
{
    for (double scale : {1.0, 2.0 / 3}) {
        SCOPED_TRACE(scale);
        ModData::ScaleX = ModData::ScaleY = scale;
        actions.clear();
        writeQuestion({step("0040").label1(3000, 3000, 900, 300).label4(600, 600, 300, 300).pointer(u'S', 2),
                       step("0022").answerBox(1500, 3000, 1080, 270).answer(1).label1(6000, 6000, 900, 300),
                       step("9999")},
                      {QStringLiteral("ab")});
        lineindex::clear();
        start();
        ASSERT_GE(playToEnd(), 0);
        ASSERT_EQ(actions.size(), 2u);
        // The band: pressed at Label4's centre, released at Label1's.
        EXPECT_EQ(actions[0].from, QPoint(qRound(750 * scale), qRound(750 * scale)));
        EXPECT_EQ(actions[0].at, QPoint(qRound(3450 * scale), qRound(3150 * scale)));
        // The typed answer, then the click on the red box.
        EXPECT_EQ(actions[1].text, QStringLiteral("ab"));
        EXPECT_EQ(actions[1].at, QPoint(qRound(6450 * scale), qRound(6150 * scale)));
    }
}

TEST_F(DemoPlayer, APauseIsItsOwnPhaseAndLastsItsSecondWhileTheMarkerBlinks)
{
    // Each pause follows a click, whose marker still blinks when it starts.
    for (const char *code : {"6283", "8888", "0010"}) {
        SCOPED_TRACE(code);
        laidOut.clear();
        writeQuestion({click(), step(code), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        std::map<int, int64_t> laidAt;
        QObject::connect(demo, &FrmYanShi::stepLaidOut, [&](int s) { laidAt[s] = clockScope.clock.now(); });
        whileOnStep(demo, 1, [] {});
        ASSERT_EQ(laidAt.count(2), 1u);
        EXPECT_EQ(demo->phase(), FrmYanShi::Phase::Pause);
        EXPECT_TRUE(demo->Timer5->isEnabled()) << "the click's marker blinks on into the pause";
        whileOnStep(demo, 2, [&] { EXPECT_EQ(demo->phase(), FrmYanShi::Phase::Pause); });
        ASSERT_EQ(laidAt.count(3), 1u);
        EXPECT_EQ(laidAt[3] - laidAt[2], 1000) << "five ticks of 200 ms, however often the marker blinked";
        EXPECT_GE(playToEnd(), 0);
    }
}

// The question comes back under the window before the window goes, at its
// last step and at a stop: the screen never shows what lies under both.
TEST_F(DemoPlayer, TheQuestionComesBackUnderTheWindowBeforeItCloses)
{
    writeQuestion({click(), step("9999")});
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "played to its end");
        lineindex::clear();
        bool shownAtHandBack = false;
        FrmYanShi::setHandBack([&] {
            ++handedBack;
            shownAtHandBack = FrmYanShi::isLoaded() && FrmYanShi::instance()->isVisible();
        });
        handedBack = 0;
        FrmYanShi *demo = start();
        if (stopped) QTest::keyClick(demo, Qt::Key_Escape);
        ASSERT_GE(playToEnd(), 0);
        EXPECT_EQ(handedBack, 1);
        EXPECT_TRUE(shownAtHandBack) << "the window went before the question came back";
    }
}

TEST_F(DemoPlayer, EnterSpaceAndEscStopItAndNoOtherKeyDoes)
{
    writeQuestion({click(), click(), step("9999")});
    struct Case {
        Qt::Key key;
        bool stops;
    };
    const Case cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, true},
                          {Qt::Key_Escape, true}, {Qt::Key_A, false},    {Qt::Key_Tab, false},
                          {Qt::Key_F4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        handedBack = 0;
        lineindex::clear();
        FrmYanShi *demo = start();
        ASSERT_EQ(demo->phase(), FrmYanShi::Phase::Travel);
        QTest::keyClick(demo->focusWidget() ? demo->focusWidget() : demo, c.key);
        EXPECT_EQ(demo->isClosing(), c.stops);
        clockScope.clock.advance(400);
        EXPECT_EQ(FrmYanShi::isLoaded(), !c.stops);
        EXPECT_EQ(handedBack, c.stops ? 1 : 0);
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, ADialogTabComesToTheFrontInTheTickItsClickArrives)
{
    // Row A: two tabs, their pictures red and green; the step shows tab 1
    // and expects tab 2, whose page with the step's own controls is blue.
    ASSERT_TRUE(textfile::writeLines(bankfiles::dataFile(filenum::kTabStripTable),
                                     {QStringLiteral("020450300T000010150T000021200")}));
    picture(QStringLiteral("T00001"), Qt::red);
    picture(QStringLiteral("T00002"), Qt::green);
    picture(QStringLiteral("T00009"), Qt::blue);
    writeQuestion({click().overlay(1, 600, 600, QStringLiteral("T00009")).tabCode(u'A', 1, 2, 1), step("9999")});
    FrmYanShi *demo = start();
    ASSERT_EQ(colorOf(demo->Image1), QColor(Qt::red)) << "the strip shows tab 1";
    const QRect tab = demo->LblXXK(2)->geometry();
    const QPoint onTab(qRound(twips::fromPxX(tab.x()) + twips::fromPxX(tab.width()) / 2),
                       qRound(twips::fromPxY(tab.y()) + twips::fromPxY(tab.height()) / 2));
    bool switched = false;
    whileOnStep(demo, 1, [&] {
        if (switched) return;
        if (colorOf(demo->Image1) != QColor(Qt::blue)) {
            EXPECT_EQ(colorOf(demo->Image1), QColor(Qt::red));
            EXPECT_NE(demo->pointerPos(), onTab) << "the pointer reached the tab and it stayed behind";
            return;
        }
        switched = true;
        // The click's marker is placed on the tab and has yet to blink.
        EXPECT_TRUE(demo->Timer5->isEnabled()) << "the tab came to the front after its click's blink";
        EXPECT_TRUE(demo->Shape5->geometry().contains(tab.center()));
        EXPECT_EQ(demo->LblXXK(2)->geometry(), tab) << "the strip's rows stay where they were";
        EXPECT_EQ(demo->pointerPos(), onTab) << "the pointer stays on the tab while the marker shows its click";
        EXPECT_EQ(demo->phase(), FrmYanShi::Phase::Travel) << "the step's own leg is aimed at once";
    });
    EXPECT_TRUE(switched);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].part, DemoAction::Part::DialogTab);
    EXPECT_EQ(actions[0].at, onTab);
    EXPECT_EQ(actions[1].kind, demostep::Kind::Click) << "then the step's own click";
}

// The expected tab's label is travelled to and clicked whatever its width:
// a label 1 pixel or 0 pixels wide (the next tab starts where it starts) is
// aimed at like a wide one, at its place in the strip.
TEST_F(DemoPlayer, ATabLabelOfAnyWidthIsTravelledTo)
{
    picture(QStringLiteral("T00001"), Qt::red);
    picture(QStringLiteral("T00002"), Qt::green);
    picture(QStringLiteral("T00009"), Qt::blue);
    // Three tabs at 150, 1200 and 1200 + the width of tab 2, 450 below the dialog's top.
    for (int width : {900, 15, 0}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(textfile::writeLines(bankfiles::dataFile(filenum::kTabStripTable),
                                         {QStringLiteral("030450300T000010150T000021200T00003%1").arg(1200 + width, 4, 10,
                                                                                                      QLatin1Char('0'))}));
        writeQuestion({click().overlay(1, 600, 600, QStringLiteral("T00009")).tabCode(u'A', 1, 2, 1), step("9999")});
        lineindex::clear();
        actions.clear();
        FrmYanShi *demo = start();
        const QRect tab = demo->LblXXK(2)->geometry();
        EXPECT_EQ(tab.width(), width / 15);
        EXPECT_EQ(tab.x(), (600 + 1200) / 15);
        const QPoint onTab(qRound(twips::fromPxX(tab.x()) + twips::fromPxX(tab.width()) / 2),
                           qRound(twips::fromPxY(tab.y()) + twips::fromPxY(tab.height()) / 2));
        ASSERT_GE(playToEnd(), 0);
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].part, DemoAction::Part::DialogTab);
        EXPECT_EQ(actions[0].at, onTab) << "the tab was clicked off its label";
        EXPECT_EQ(actions[1].kind, demostep::Kind::Click) << "then the step's own click";
    }
}

// The click marker blinks where a step's click landed in that click's
// colour, green for a double click, yellow for a right click, red for a
// click, though the next step is laid out while it blinks (a double
// click's result waits for its ring).
TEST_F(DemoPlayer, TheClickMarkerBlinksInTheColourOfTheClickItMarks)
{
    struct Case {
        const char *code;
        QColor colour;
    };
    const Case cases[] = {{"0002", QColor(0, 255, 0)}, {"0003", QColor(255, 255, 0)}, {"0001", QColor(255, 0, 0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        writeQuestion({step(c.code).label1(3000, 3000, 900, 300), step("0004").label1(6000, 1500, 900, 300), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        bool marked = false;
        QObject::connect(demo, &FrmYanShi::performed, [&](const DemoAction &a) { marked = marked || a.step == 1; });
        int seen = 0;
        for (int i = 0; i < 100 && FrmYanShi::isLoaded(); ++i) {
            clockScope.clock.advance(100);
            if (!FrmYanShi::isLoaded()) continue;
            if (!marked && demo->phase() != FrmYanShi::Phase::Held) continue;
            if (!demo->Timer5->isEnabled() && !demo->Shape5->isVisible()) break;   // the blink is over
            if (!demo->Shape5->isVisible()) continue;
            // The ring as the window draws it, in the one colour (the target's
            // red frame, under a ring that shows before its step ends, aside).
            const bool frame = demo->Shape1->isVisible();
            demo->Shape1->hide();
            const QImage ring = demo->grab(demo->Shape5->geometry()).toImage();
            demo->Shape1->setVisible(frame);
            int inColour = 0, inOther = 0;
            for (int y = 0; y < ring.height(); ++y)
                for (int x = 0; x < ring.width(); ++x) {
                    const QColor px = ring.pixelColor(x, y);
                    if (px == c.colour) ++inColour;
                    else if (px == QColor(255, 0, 0) || px == QColor(0, 255, 0) || px == QColor(255, 255, 0)) ++inOther;
                }
            EXPECT_GT(inColour, 20) << "the marker is not drawn in its click's colour";
            EXPECT_EQ(inOther, 0) << "the marker is drawn in another click's colour";
            ++seen;
        }
        EXPECT_GT(seen, 0) << "the marker never showed";
        FrmYanShi::unloadInstance();
    }
}

// A double click shows its green ring on the screen it presses, before its
// result is laid out: copied as the ring shows it, a dialog's double-clicked
// entry is pressed twice. A click's result comes at once, its ring on it.
TEST_F(DemoPlayer, ADoubleClicksRingShowsBeforeItsResult)
{
    struct Case {
        const char *code;
        bool ringOnItsOwnScreen;
    };
    for (const Case c : {Case{"0002", true}, Case{"0001", false}}) {
        SCOPED_TRACE(c.code);
        writeQuestion({step(c.code).label1(3000, 3000, 900, 300), step("0004").label1(6000, 1500, 900, 300), step("9999")});
        lineindex::clear();
        actions.clear();
        FrmYanShi *demo = start();
        int ringOnStep1 = 0, ringOnStep2 = 0;
        bool performedBeforeRing = false;
        for (int i = 0; i < 100 && FrmYanShi::isLoaded() && demo->demoStep() <= 2; ++i) {
            clockScope.clock.advance(100);
            if (!FrmYanShi::isLoaded() || !demo->Shape5->isVisible()) continue;
            if (demo->demoStep() == 1) {
                ++ringOnStep1;
                performedBeforeRing = performedBeforeRing || !actions.empty();
            } else if (ringOnStep1 == 0) {
                ++ringOnStep2;
            }
        }
        if (c.ringOnItsOwnScreen) {
            EXPECT_GT(ringOnStep1, 0) << "the ring showed only over the next step's screen";
            EXPECT_EQ(ringOnStep2, 0);
            EXPECT_FALSE(performedBeforeRing) << "the double click acted before its ring showed";
        } else {
            EXPECT_EQ(ringOnStep1, 0);
            EXPECT_GT(ringOnStep2, 0) << "a click's ring shows on its result";
        }
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions[0].step, 1);
        EXPECT_GE(playToEnd(), 0);
        FrmYanShi::unloadInstance();
    }
}

// The ring of an entry chosen from the drawn menu blinks on that entry while
// the menu still stands, and the choice's result comes as it goes out: the
// next layout closes the menu, and a ring left blinking there would be read
// as a click on whatever the choice opens under it. A click's ring, on a
// screen the next layout leaves in place, blinks on into the next step.
TEST_F(DemoPlayer, AMenuEntrysRingBlinksOnTheMenuBeforeItsResult)
{
    // Family 1, menu 1: group 1 a cascade "h" with the submenu "p|q", group 2 "a", "-", "b".
    QFile menu(tmp.path(QStringLiteral("sMenu.sys")));
    ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
    menu.write("x\r\nh\r\np|q\r\na|-|b\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    menu.close();
    struct Case {
        const char *code;
        bool ringOnTheMenu;
    };
    for (const Case c : {Case{"3122", true}, Case{"3111", true}, Case{"0001", false}}) {
        SCOPED_TRACE(c.code);
        writeQuestion({step(c.code).label1(3000, 3000, 900, 300), step("0004").label1(6000, 1500, 900, 300), step("9999")});
        lineindex::clear();
        actions.clear();
        FrmYanShi *demo = start();
        int ringOnMenu = 0, ringOnStep2 = 0;
        bool performedBeforeRing = false;
        for (int i = 0; i < 200 && FrmYanShi::isLoaded() && demo->demoStep() <= 2; ++i) {
            clockScope.clock.advance(100);
            if (!FrmYanShi::isLoaded() || !demo->Shape5->isVisible()) continue;
            // The entry's ring, not the right click's: in the red frame on
            // the chosen row of the menu that stands.
            const QWidget *body = demo->LRightSub->isVisible() ? demo->LRightSub : demo->LRightMMenu;
            if (demo->demoStep() == 1 && body->isVisible() && body->geometry().contains(demo->Shape1->geometry().center()) &&
                demo->Shape1->geometry().contains(demo->Shape5->geometry().center())) {
                ++ringOnMenu;
                performedBeforeRing = performedBeforeRing || !actions.empty();
            } else if (demo->demoStep() == 2 && actions.size() == 1) {
                ++ringOnStep2;
            }
        }
        if (c.ringOnTheMenu) {
            EXPECT_GT(ringOnMenu, 0) << "the entry's ring never showed on its menu";
            EXPECT_EQ(ringOnStep2, 0) << "the entry's ring showed over the next step's screen";
            EXPECT_FALSE(performedBeforeRing) << "the choice acted before its ring showed";
        } else {
            EXPECT_EQ(ringOnMenu, 0);
            EXPECT_GT(ringOnStep2, 0) << "a click's ring shows on its result";
        }
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions[0].step, 1);
        EXPECT_GE(playToEnd(), 0);
        FrmYanShi::unloadInstance();
    }
}

// A stop as the pointer comes onto a menu entry, or while its ring blinks
// there, ends the demonstration on the menu within 400 ms: the entry may be
// marked, but the choice is never made and nothing of the next step is laid
// out. In a cascade the submenu stays drawn beside the menu.
TEST_F(DemoPlayer, AStopAroundAMenuEntrysRingEndsOnTheMenuWithoutTheChoice)
{
    // Family 1, menu 1: group 1 a cascade "h" with the submenu "p|q", group 2 "a", "-", "b".
    QFile menu(tmp.path(QStringLiteral("sMenu.sys")));
    ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
    menu.write("x\r\nh\r\np|q\r\na|-|b\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    menu.close();
    for (const char *code : {"3111", "3122"}) {
        writeQuestion({step(code).label1(3000, 3000, 900, 300), click(), step("9999")});
        // The tick the pointer reaches the entry, the demonstration played undisturbed.
        lineindex::clear();
        FrmYanShi *demo = start();
        int reached = 0;
        while (reached < 400 && demo->phase() != FrmYanShi::Phase::Held) {
            clockScope.clock.advance(100);
            ++reached;
        }
        ASSERT_LT(reached, 400);
        FrmYanShi::unloadInstance();
        // Stopped a tick before it arrives, as it arrives, and as its ring goes out.
        for (const int ticks : {reached - 1, reached, reached + 2}) {
            SCOPED_TRACE(QStringLiteral("%1, stopped at tick %2 of %3").arg(QLatin1String(code)).arg(ticks).arg(reached).toStdString());
            lineindex::clear();
            actions.clear();
            handedBack = 0;
            demo = start();
            for (int i = 0; i < ticks; ++i) clockScope.clock.advance(100);
            ASSERT_TRUE(actions.empty());
            QTest::keyClick(demo, Qt::Key_Escape);
            ASSERT_TRUE(demo->isClosing());
            for (int ms = 100; ms <= 300; ms += 100) {
                clockScope.clock.advance(100);
                ASSERT_TRUE(FrmYanShi::isLoaded()) << "closed " << ms << " ms after the stop";
                EXPECT_EQ(demo->demoStep(), 1) << "the next step was laid out after the stop";
                EXPECT_TRUE(demo->LRightMMenu->isVisible()) << "the menu went before the window";
                EXPECT_EQ(demo->LRightSub->isVisible(), code[2] == '1') << "the submenu stays beside its menu";
                if (demo->Shape5->isVisible())
                    EXPECT_TRUE(demo->Shape1->geometry().contains(demo->Shape5->geometry().center())) << "a ring off the entry";
            }
            clockScope.clock.advance(100);
            EXPECT_FALSE(FrmYanShi::isLoaded()) << "closed 400 ms after the stop";
            EXPECT_EQ(handedBack, 1);
            EXPECT_TRUE(actions.empty()) << "the entry was chosen after the stop";
        }
    }
}

// While a drag shows its cursor picture at the pointer, the arrow is drawn
// nowhere in the window: a band on both legs, a drag onto Label1 on its
// second.
TEST_F(DemoPlayer, TheArrowIsHiddenWhileTheDragCursorShows)
{
    for (const char *code : {"0040", "0050"}) {
        SCOPED_TRACE(code);
        writeQuestion({step(code).label1(6000, 3000, 900, 300).label4(1500, 1500, 900, 300).raw(stepcol::PointerCode,
                                                                                                 QStringLiteral("M0001")),
                       step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        const QRectF window(0, 0, twips::fromPxX(demo->width()), twips::fromPxY(demo->height()));
        const auto arrowDrawn = [&] {
            for (int i = 0; i <= 7; ++i) {
                const QLineF e = demo->LPoint(i)->ends();
                if (demo->LPoint(i)->isVisible() && (window.contains(e.p1()) || window.contains(e.p2()))) return true;
            }
            for (int i = 0; i <= 5; ++i) {
                const QLineF e = demo->LPoinB(i)->ends();
                if (demo->LPoinB(i)->isVisible() && (window.contains(e.p1()) || window.contains(e.p2()))) return true;
            }
            return false;
        };
        int dragging = 0;
        whileOnStep(demo, 1, [&] {
            if (!demo->ImgICO->isVisible()) return;
            ++dragging;
            EXPECT_FALSE(arrowDrawn()) << "the arrow shows beside the drag's cursor";
        });
        EXPECT_GT(dragging, 3) << "the drag showed its cursor";
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, ARibbonItemIsClickedWhereTheDropDownLeavesItPlacedOrParked)
{
    struct Case {
        const char *what;
        int tab, menuId, item1;
        bool panelPicture;
        bool clicked;
        bool parked;
    };
    const Case cases[] = {
        {"a palette item", 1, 125, 3, true, true, false},
        {"no panel picture: the panel opens without one, its item is clicked", 1, 125, 3, false, true, false},
        {"the quick-access list's last item", 1, 91, 13, true, true, false},
        // Items the drop-down leaves parked: clicked 100 twips left of and
        // above the panel's corner; a long list's page is not turned.
        {"item 14 of the quick-access list", 1, 91, 14, true, true, true},
        {"item 29 of a long list", 4, 407, 29, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        QDir(tmp.path(QStringLiteral("examdata"))).removeRecursively();
        PictureStore::instance().clear();
        if (c.panelPicture) picture(dropdown::panelPictureName(c.menuId), Qt::gray, true);
        picture(dropdown::scrolledPictureName(c.menuId), Qt::red, true);
        writeQuestion({ribbon(c.tab, c.menuId, c.item1), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        dropdown::Rect item;
        QPointF panel;
        QObject::connect(demo, &FrmYanShi::performed, [&](const DemoAction &a) {
            if (a.part != DemoAction::Part::FirstItem) return;
            item = demo->itemRect(dropdown::Level::First, c.item1);
            panel = QPointF(twips::fromPxX(demo->Pic1J->x()), twips::fromPxY(demo->Pic1J->y()));
        });
        bool panelShown = false, pageShown = false;
        whileOnStep(demo, 1, [&] {
            panelShown = panelShown || demo->Pic1J->isVisible();
            pageShown = pageShown || (demo->Pic1J->isVisible() && colorOf(demo->Pic1J) == QColor(Qt::red));
        });
        ASSERT_GE(actions.size(), 2u);
        EXPECT_EQ(actions[0].part, DemoAction::Part::Press);
        EXPECT_TRUE(panelShown);
        EXPECT_FALSE(pageShown) << "the scrolled page's picture is never shown";
        const DemoAction &last = actions.back();
        EXPECT_EQ(last.part == DemoAction::Part::FirstItem, c.clicked);
        EXPECT_EQ(last.paused, !c.clicked);
        if (c.clicked) {
            const QPointF centre(item.left + item.width / 2, item.top + item.height / 2);
            EXPECT_LT(QLineF(centre, QPointF(last.at)).length(), 30) << "clicked at " << last.at.x() << ", " << last.at.y();
            EXPECT_EQ(!item.hasArea(), c.parked);
            if (c.parked) {
                EXPECT_NEAR(item.left, panel.x() - 100, 1);
                EXPECT_NEAR(item.top, panel.y() - 100, 1);
            }
        }
        EXPECT_GE(playToEnd(), 0);
    }
}

TEST_F(DemoPlayer, AFlyoutItemIsClickedWhereItIsParkedOrWhereThePointerStandsWhenItNamesNone)
{
    // Menu 136, item 1: a flyout of 8 items.
    picture(dropdown::panelPictureName(136), Qt::gray, true);
    picture(dropdown::flyoutPictureName(136, 1), Qt::gray, true);
    struct Case {
        const char *what;
        int item2;
        bool parked;   // else: no item hotspot, the first-level item's place
    };
    const Case cases[] = {
        {"an item the flyout leaves parked", 20, true},
        {"a number beyond the flyout's hotspots", 99, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        laidOut.clear();
        writeQuestion({ribbon(1, 136, 1, c.item2), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        QPointF want;
        QObject::connect(demo, &FrmYanShi::performed, [&](const DemoAction &a) {
            if (a.part == DemoAction::Part::FirstItem) want = QPointF(a.at);
            if (a.part == DemoAction::Part::SecondItem && c.parked)
                want = QPointF(twips::fromPxX(demo->Pic2J->x()) - 100, twips::fromPxY(demo->Pic2J->y()) - 100);
        });
        EXPECT_GE(playToEnd(), 0);
        EXPECT_EQ(laidOut, (std::vector<int>{1, 2})) << "the click ended the step";
        ASSERT_FALSE(actions.empty());
        const DemoAction &last = actions.back();
        EXPECT_EQ(last.part, DemoAction::Part::SecondItem);
        EXPECT_FALSE(last.paused);
        EXPECT_LT(QLineF(want, QPointF(last.at)).length(), 30) << "clicked at " << last.at.x() << ", " << last.at.y();
    }
}

// Where the demonstration opens a flyout: the application button's at a fixed
// place, the others beside the panel over its right edge, on its left when it
// would pass the screen's right edge, moved up when it would pass the bottom.
TEST_F(DemoPlayer, TheFlyoutOpensWhereItsGroupPlacesIt)
{
    enum Where { Fixed, Beside, Left, Up };
    const struct {
        const char *what;
        int tab, menuId, item1;
        QSize flyout;   // pixels
        Where where;
    } cases[] = {
        {"the application button's", 1, 86, 6, {60, 40}, Fixed},
        {"beside the panel", 1, 136, 1, {60, 40}, Beside},
        {"too wide: left of the panel", 1, 136, 1, {1000, 40}, Left},
        {"too high: moved up", 1, 136, 1, {60, 700}, Up},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        picture(dropdown::panelPictureName(c.menuId), Qt::gray, true);
        QImage image(c.flyout, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        ASSERT_TRUE(image.save(tmp.path(QStringLiteral("examdata/")) + dropdown::flyoutPictureName(c.menuId, c.item1) +
                                   QStringLiteral(".mxy"),
                               "PNG"));
        writeQuestion({ribbon(c.tab, c.menuId, c.item1, 1), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        QPoint flyoutAt, panelAt;
        QSize panelSize;
        QRect item;
        bool seen = false;
        whileOnStep(demo, 1, [&] {
            if (seen || !demo->Pic2J->isVisible()) return;
            seen = true;
            flyoutAt = demo->Pic2J->pos();
            panelAt = demo->Pic1J->pos();
            panelSize = demo->Pic1J->size();
            const dropdown::Rect r = demo->itemRect(dropdown::Level::First, c.item1);
            item = QRect(twips::pxX(r.left), twips::pxY(r.top), twips::pxX(r.width), twips::pxY(r.height));
        });
        ASSERT_TRUE(seen) << "the flyout opened";
        switch (c.where) {
        case Fixed: EXPECT_EQ(flyoutAt, QPoint(134, 44)); break;
        case Beside: EXPECT_EQ(flyoutAt, QPoint(panelAt.x() + panelSize.width() - 1, item.top())); break;
        case Left: EXPECT_EQ(flyoutAt, QPoint(panelAt.x() - 1000 + 1, item.top())); break;
        case Up: EXPECT_EQ(flyoutAt, QPoint(panelAt.x() + panelSize.width() - 1, 596 - 700)); break;
        }
        EXPECT_GE(playToEnd(), 0);
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, AFixedHotspotIsLaidOutAgainBeforeItIsFramed)
{
    // The application button (command 86), and a tab button for contrast.
    const struct {
        int menuId, index;
        QRect table;   // pixels at ScaleX = ScaleY = 1
    } cases[] = {{86, 86, {2, 2, 40, 41}}, {305, 5, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuId);
        writeQuestion({ribbon(c.menuId / 100 ? c.menuId / 100 : 1, c.menuId, 3), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        const QRect laid = demo->LblZHU(c.index)->geometry();
        demo->LblZHU(c.index)->setGeometry(500, 300, 20, 20);
        demo->MuBiaoWei();
        const QRect want = c.table.isNull() ? QRect(500, 300, 20, 20) : c.table;
        if (!c.table.isNull()) {
            EXPECT_EQ(laid, c.table);
        }
        EXPECT_EQ(demo->LblZHU(c.index)->geometry(), want);
        EXPECT_EQ(demo->Shape1->geometry(), want) << "framed where the hotspot stands";
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, APictureIsCarriedByItsCornerAndLetGoHalfARowPastEachDropCoordinateThatIsNotZero)
{
    // Image5 at (3000, 3000), 900 x 600 twips at scale 1: taken 120 twips
    // inside its corner, at (3120, 3120), as the workspace carries it.
    picture(QStringLiteral("400005"), Qt::blue);
    const struct {
        const char *code;
        double scale;
        int dropX, dropY;
        int wayX, wayY;           // 135 design twips past the drop point: -1 less, +1 more, 0 on it
        int cornerX, cornerY;     // where it is let go, scaled to the nearest twip; -1: the axis stays
    } cases[] = {
        {"8001", 1, 1500, 0, -1, 0, 1365, -1},
        {"8004", 1, 0, 6000, 0, 1, -1, 6135},
        {"8008", 1, 1500, 1200, -1, -1, 1365, 1065},
        {"8007", 1, 4500, 4200, 1, 1, 4635, 4335},
        // A leftward drag whose drop y is not 0 goes there too, on it: the code does not judge y.
        {"8001", 1, 1500, 2000, -1, 0, 1365, 2000},
        // 7636 x 2/3 = 5090.67, 1366 x 2/3 = 910.67 and 1364 x 2/3 = 909.33:
        // the nearest whole twip on either axis.
        {"8002", 2.0 / 3, 7501, 0, 1, 0, 5091, -1},
        {"8003", 2.0 / 3, 0, 1501, 0, -1, -1, 911},
        {"8003", 2.0 / 3, 0, 1499, 0, -1, -1, 909},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.dropX << "," << c.dropY << " at " << c.scale);
        ModData::ScaleX = ModData::ScaleY = c.scale;
        actions.clear();
        laidOut.clear();
        writeQuestion({step(c.code).overlay(5, 3000, 3000, QStringLiteral("400005")).dropPoint(c.dropX, c.dropY),
                       step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        const QPointF size(widthTwips(demo->Image5), heightTwips(demo->Image5));
        QPointF shownAt;   // where the picture stands when it is let go
        QObject::connect(demo, &FrmYanShi::performed,
                         [&] { shownAt = QPointF(leftTwips(demo->Image5), topTwips(demo->Image5)); });
        // Moved sideways only (drop y 0, a sheet tab), it is taken by its middle.
        const double gx = c.dropY == 0 ? size.x() / 2 : 120;
        const QPoint grab(qRound(leftTwips(demo->Image5) + gx), qRound(topTwips(demo->Image5) + 120));
        EXPECT_GE(playToEnd(), 0);
        EXPECT_EQ(laidOut, (std::vector<int>{1, 2}));
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].kind, demostep::Kind::DragPicture);
        EXPECT_EQ(actions[0].from, grab) << "taken just inside its corner";
        // The pointer, still just inside the corner, is let go past the drop point.
        const QPoint release(c.cornerX < 0 ? grab.x() : qRound(c.cornerX + gx), c.cornerY < 0 ? grab.y() : c.cornerY + 120);
        EXPECT_EQ(actions[0].at, release) << "let go just inside the corner";
        const QPointF corner(c.dropX ? (c.dropX + 135 * c.wayX) * c.scale : release.x() - gx,
                             c.dropY ? (c.dropY + 135 * c.wayY) * c.scale : release.y() - 120.0);
        EXPECT_EQ(actions[0].imageAt, corner) << "the picture's corner half a row past the drop point";
        // To the pixel it is shown on.
        EXPECT_NEAR(shownAt.x(), actions[0].imageAt.x(), 15 * c.scale);
        EXPECT_NEAR(shownAt.y(), actions[0].imageAt.y(), 15 * c.scale);
    }
}

TEST_F(DemoPlayer, AClickedItemLightsUpAtItsOwnCornerWithThePictureItsButtonAndSlot2Name)
{
    // Each item has a second level but no flyout, so its highlight shows,
    // no pointer goes on and the demonstration waits on the step until it
    // is stopped. Blue: the shared palette picture; red: the item's own;
    // green: the item-state overlay named by columns 86-95.
    struct Case {
        const char *what;
        int tab, menuId, item1;
        const char *slot2;
        QColor want;   // invalid: no highlight
    };
    const Case cases[] = {
        {"command 125 shares the palette picture", 1, 125, 3, "", Qt::blue},
        {"slot 2 names hotspot 25 and item 3: the overlay", 1, 125, 3, "D2503xAB12", Qt::green},
        {"slot 2 names item 4: the palette picture stays", 1, 125, 3, "D2504xAB12", Qt::blue},
        {"tab 13's fill palette takes its items' own", 13, 1311, 3, "", Qt::red},
        {"the application button's item 3 at its own place", 1, 86, 3, "", Qt::red},
        {"an overlay that cannot be loaded: none", 1, 125, 3, "D2503xZZ99", QColor()},
        {"an item picture that cannot be loaded: none, the overlay neither", 1, 125, 5, "D2505xAB12", QColor()},
    };
    picture(QStringLiteral("010103"), Qt::blue, true);
    picture(QStringLiteral("010112"), Qt::blue, true);
    picture(QStringLiteral("AB1200"), Qt::green, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        PictureStore::instance().clear();
        picture(dropdown::panelPictureName(c.menuId), Qt::gray, true);
        picture(dropdown::itemPictureName(c.menuId, c.item1), Qt::red, true);
        StepRecordBuilder s = ribbon(c.tab, c.menuId, c.item1, 1);
        if (*c.slot2) s.answerSlot(2, QString::fromLatin1(c.slot2));
        writeQuestion({s, step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        QColor shown;
        QPoint at, item;
        // The click, then five seconds.
        for (int i = 0; i < 150 && FrmYanShi::isLoaded(); ++i) {
            clockScope.clock.advance(100);
            if (!FrmYanShi::isLoaded() || !demo->Img1J->isVisible() || shown.isValid()) continue;
            shown = colorOf(demo->Img1J);
            at = demo->Img1J->pos();
            const dropdown::Rect r = demo->itemRect(dropdown::Level::First, c.item1);
            item = QPoint(twips::pxX(r.left), twips::pxY(r.top));
        }
        EXPECT_EQ(shown, c.want);
        if (c.want.isValid()) {
            EXPECT_EQ(at, item) << "the highlight stands at the item's left and top";
        }
        ASSERT_TRUE(FrmYanShi::isLoaded()) << "the demonstration waits";
        EXPECT_EQ(demo->demoStep(), 1);
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back().part, DemoAction::Part::FirstItem);
        EXPECT_FALSE(actions.back().paused);
        EXPECT_FALSE(demo->Timer7->isEnabled() || demo->Timer6->isEnabled() || demo->Timer4->isEnabled());
        QTest::keyClick(demo, Qt::Key_Escape);
        EXPECT_GE(playToEnd(), 0);
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, ATabHeaderPressedWithAnItemSwitchesTheTabAndTheDemonstrationWaitsOnTheStep)
{
    const struct {
        const char *what;
        int shownTab;
        int tabAfter;
    } cases[] = {
        {"the header of tab 3 while tab 1 is shown", 1, 3},
        {"while a contextual tab is shown no tab switches", 13, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        writeQuestion({ribbon(c.shownTab, 63, 2), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        for (int i = 0; i < 80 && FrmYanShi::isLoaded(); ++i) clockScope.clock.advance(100);
        ASSERT_TRUE(FrmYanShi::isLoaded()) << "the demonstration waits";
        EXPECT_EQ(demo->demoStep(), 1);
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back().part, DemoAction::Part::Press);
        EXPECT_FALSE(actions.back().paused);
        EXPECT_EQ(demo->RibbonTab, c.tabAfter);
        for (const VbTimer *t : {demo->Timer1, demo->Timer2, demo->Timer3, demo->Timer4, demo->Timer6, demo->Timer7,
                                 demo->TimerRM, demo->TimerRS, demo->TimerDqMenu})
            EXPECT_FALSE(t->isEnabled()) << t->objectName().toStdString();
        QTest::keyClick(demo, Qt::Key_Escape);
        EXPECT_GE(playToEnd(), 0);
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, APanelPictureThatCannotBeLoadedLeavesTheOneShownAtTheNewPlaceAndItsItemIsClicked)
{
    // Command 125's panel is grey; command 136 has no panel picture.
    picture(dropdown::panelPictureName(125), Qt::gray, true);
    writeQuestion({ribbon(1, 125, 3), ribbon(1, 136, 2), step("9999")});
    FrmYanShi *demo = start();
    QPoint firstPlace, secondPlace;
    QColor secondColor;
    whileOnStep(demo, 1, [&] {
        if (demo->Pic1J->isVisible()) firstPlace = demo->Pic1J->pos();
    });
    ASSERT_EQ(demo->demoStep(), 2);
    whileOnStep(demo, 2, [&] {
        if (!demo->Pic1J->isVisible() || secondColor.isValid()) return;
        secondColor = colorOf(demo->Pic1J);
        secondPlace = demo->Pic1J->pos();
    });
    EXPECT_EQ(secondColor, QColor(Qt::gray)) << "the picture it had";
    EXPECT_NE(secondPlace, firstPlace) << "at command 136's place";
    EXPECT_GE(playToEnd(), 0);
    EXPECT_EQ(laidOut, (std::vector<int>{1, 2, 3}));
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back().step, 2);
    EXPECT_EQ(actions.back().part, DemoAction::Part::FirstItem) << "the item was clicked";
    EXPECT_FALSE(actions.back().paused);
}

// A list step points at the entry the step expects, in the middle of its
// row where the list draws it (18 pixels a row, the first 2 pixels below
// the top), and chooses nothing: the entry is the candidate's to pick. An
// entry below the rows in sight leaves the list's centre to point at.
TEST_F(DemoPlayer, AListStepPointsAtTheExpectedEntrysRowAndChoosesNothing)
{
    // The list takes the answer box's place: pixels (100, 200), 100 x 60, three rows in sight.
    const struct {
        int expected;
        QPoint target;
    } cases[] = {
        {0, {2250, 3165}},   // row 0: pixels 202 to 219
        {2, {2250, 3705}},   // row 2: pixels 238 to 255
        {5, {2250, 3450}},   // out of sight: the list's centre
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        writeQuestion({StepRecordBuilder().listStep(1, 0, c.expected).answerBox(1500, 3000, 1500, 900), step("9999")},
                      {QStringLiteral("a|b|c|d|e|f")});
        lineindex::clear();
        laidOut.clear();
        actions.clear();
        FrmYanShi *demo = start();
        EXPECT_EQ(demo->targetPos(), c.target);
        int chosen = -2;
        QObject::connect(demo, &FrmYanShi::performed, [&] { chosen = demo->LstLA->listIndex(); });
        EXPECT_GE(playToEnd(), 0);
        EXPECT_EQ(laidOut, (std::vector<int>{1, 2}));
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].kind, demostep::Kind::List);
        EXPECT_EQ(chosen, 0) << "the entry selected at the start stays";
    }
}

TEST_F(DemoPlayer, AStepStartsWithTheBandsCornerShownAndABlankRecordLaidOutAsEmpty)
{
    const QList<StepRecordBuilder> steps{step("0040").label1(3000, 3000, 900, 300).label4(600, 600, 300, 300),
                                         click(), click(), step("9999")};
    writeQuestion(steps);
    // Step 3's record is a blank line.
    ASSERT_TRUE(textfile::writeLines(bankfiles::unitStepFile(ModData::DataDir, 0),
                                     {steps[0].build(), steps[1].build(), QString(), steps[3].build()}));
    lineindex::clear();
    FrmYanShi *demo = start();
    std::map<int, QString> lines;
    bool bandShown = false;
    QPoint bandAt;
    QObject::connect(demo, &FrmYanShi::stepLaidOut, [&](int s) {
        lines[s] = ModData::StepLine;
        if (s == 2) {
            bandShown = demo->Shape6->isVisible();
            bandAt = demo->Shape6->pos();
        }
    });
    EXPECT_GE(playToEnd(), 0);
    EXPECT_EQ(laidOut, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(bandShown) << "the band's corner is left shown";
    EXPECT_EQ(bandAt, QPoint(40, 40)) << "at Label4's corner";
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], steps[3].build());
}

// The blank record's other side: a steps file that cannot be read leaves
// StepLine, and the step before is laid out again.
TEST_F(DemoPlayer, AStepsFileThatCannotBeReadKeepsTheRecordBefore)
{
    const QList<StepRecordBuilder> steps{click(), click(), step("9999")};
    writeQuestion(steps);
    FrmYanShi *demo = start();
    ASSERT_EQ(ModData::StepLine, steps[0].build());
    ASSERT_TRUE(QFile::remove(bankfiles::unitStepFile(ModData::DataDir, 0)));
    lineindex::clear();
    std::map<int, QString> lines;
    QObject::connect(demo, &FrmYanShi::stepLaidOut, [&](int s) { lines[s] = ModData::StepLine; });
    EXPECT_GE(playToEnd(), 0);
    ASSERT_TRUE(lines.count(2));
    EXPECT_EQ(lines[2], steps[0].build());
}

TEST_F(DemoPlayer, ThePointersRedrawLeavesTheDragPictureAndATravelTickWithoutDragHidesIt)
{
    writeQuestion({click(), step("9999")});
    FrmYanShi *demo = start();
    ASSERT_EQ(demo->phase(), FrmYanShi::Phase::Travel);
    demo->ImgICO->show();
    demo->pointMove();
    EXPECT_FALSE(demo->ImgICO->isHidden()) << "pointMove draws the arrow only";
    clockScope.clock.advance(100);
    EXPECT_TRUE(demo->ImgICO->isHidden());
}

TEST_F(DemoPlayer, CSHClearsMenusAndDropDownsKeepsThePanelUnder33And34AndDoesNothingWhenStopped)
{
    writeQuestion({click(), step("9999")});
    FrmYanShi *demo = start();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const auto leaveOpen = [&] {
        for (VbLabel *l : {demo->LRM4(3), demo->LRMJL(5), demo->LRS(2)}) {
            l->setCaption(QStringLiteral("x"));
            l->show();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{demo->LRightMMenu, demo->LRightSub, demo->LRFGX(1),
                                                           demo->LRSFgx(0), demo->ImgJLSanjiao(5), demo->Pic1J,
                                                           demo->Pic2J})
            w->show();
        demo->ImgMenu->setPicture(image);
        demo->ImgElse->setPicture(image);
    };
    const struct {
        int zhuIndex;
        bool panelKept;
    } cases[] = {{0, false}, {32, false}, {33, true}, {34, true}, {35, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zhuIndex);
        leaveOpen();
        demo->ZhuIndex = int16_t(c.zhuIndex);
        demo->CSH();
        for (const VbLabel *l : {demo->LRM4(3), demo->LRMJL(5), demo->LRS(2)}) {
            EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();
            EXPECT_EQ(l->caption(), QString());
        }
        for (const QWidget *w : std::initializer_list<const QWidget *>{demo->LRightMMenu, demo->LRightSub,
                                                                       demo->LRFGX(1), demo->LRSFgx(0),
                                                                       demo->ImgJLSanjiao(5), demo->Pic2J})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(!demo->Pic1J->isHidden(), c.panelKept);
        EXPECT_FALSE(demo->ImgMenu->hasPicture());
        EXPECT_FALSE(demo->ImgElse->hasPicture());
    }
    // Stopped: nothing changes.
    leaveOpen();
    demo->ZhuIndex = 0;
    ModData::DemoRunning = ModData::kFalse;
    demo->CSH();
    EXPECT_FALSE(demo->LRM4(3)->isHidden());
    EXPECT_EQ(demo->LRM4(3)->caption(), QStringLiteral("x"));
    EXPECT_FALSE(demo->Pic1J->isHidden());
    EXPECT_FALSE(demo->Pic2J->isHidden());
    EXPECT_TRUE(demo->ImgMenu->hasPicture());
}

// The layout's first clearing still sees the step before: a drop-down opened
// by hotspot 33 or 34 is still open when the next step is announced, whatever
// that step presses; one opened by another hotspot is closed by then. The
// second clearing sees the new step: the drop-down stays into the next step,
// before that step's own press, only when both steps press 33 or 34 (the
// next step on a contextual tab, whose layout leaves drop-downs open).
TEST_F(DemoPlayer, TheLayoutsFirstClearingSeesThePreviousStepsHotspot)
{
    const struct {
        int first, second;
        bool kept, keptAfter;
    } cases[] = {{133, 1334, true, true},
                 {134, 1333, true, true},
                 {133, 1335, true, false},
                 {125, 1334, false, false},
                 {125, 1333, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 then %2").arg(c.first).arg(c.second).toStdString());
        writeQuestion({ribbon(1, c.first, 2), ribbon(13, c.second, 2), step("9999")});
        FrmYanShi *demo = start();
        bool openBefore = false;
        int laidOutTwo = 0;
        bool openWhileLaidOut = false;
        // Announced by the layout between its two clearings.
        QObject::connect(demo, &FrmYanShi::stepLaidOut, [&](int s) {
            if (s != 2) return;
            ++laidOutTwo;
            openWhileLaidOut = demo->Pic1J->isVisible();
        });
        whileOnStep(demo, 1, [&] { openBefore = demo->Pic1J->isVisible(); });
        ASSERT_EQ(demo->demoStep(), 2);
        // Step 2 is laid out and its pointer has not reached its button yet.
        const bool openAfter = demo->Pic1J->isVisible();
        ASSERT_TRUE(openBefore) << "step 1 opened its drop-down";
        EXPECT_EQ(laidOutTwo, 1);
        EXPECT_EQ(openWhileLaidOut, c.kept);
        EXPECT_EQ(openAfter, c.keptAfter);
        EXPECT_GE(playToEnd(), 0);
        FrmYanShi::unloadInstance();
    }
}

TEST_F(DemoPlayer, ThePointerToAMenuOrSubmenuEntryStaysWhereItArrivedAndTheMarkerBlinksThere)
{
    // Family 1, menu 1: group 1 a cascade "h" with the submenu "p|q", group 2 "a", "-", "b".
    QFile menu(tmp.path(QStringLiteral("sMenu.sys")));
    ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
    menu.write("x\r\nh\r\np|q\r\na|-|b\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    menu.close();
    for (const char *code : {"3122", "3111"}) {
        SCOPED_TRACE(code);
        actions.clear();
        writeQuestion({step(code).label1(3000, 3000, 900, 300), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        QPoint target, marker, header;
        QObject::connect(demo, &FrmYanShi::performed, [&] {
            target = demo->targetPos();
            marker = QPoint(qRound(twips::fromPxX(demo->Shape5->x())), qRound(twips::fromPxY(demo->Shape5->y())));
            header = demo->LRMJL(1)->geometry().center();
        });
        EXPECT_GE(playToEnd(), 0);
        ASSERT_EQ(actions.size(), 1u);
        const DemoAction &a = actions[0];
        EXPECT_EQ(a.kind, demostep::Kind::ContextMenu);
        EXPECT_FALSE(a.paused);
        EXPECT_EQ(a.text, QString::fromLatin1(code[3] == '2' ? "b" : "q"));
        EXPECT_NE(a.at, target) << "not set onto the entry";
        EXPECT_LT(QLineF(QPointF(a.at), QPointF(target)).length(), 60);
        EXPECT_NEAR(marker.x(), a.at.x() - 180, 15);
        EXPECT_NEAR(marker.y(), a.at.y() - 180, 15);

        // The workspace's menu for the step, opened at the right click in the
        // same window: at the demonstration's point it has the entry, in the
        // submenu where it opens that; the drawn header is on its header row.
        contextmenu::Controls ws;
        QWidget owner;
        contextmenu::build(&owner, ws);
        contextmenu::fill(ws, sysmenu::menuFromBlock(QStringList{QStringLiteral("x"), QStringLiteral("h"), QStringLiteral("p|q"),
                                                                 QStringLiteral("a|-|b"), QStringLiteral("0"), QStringLiteral("0"),
                                                                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        QMenu *main = ws.menu;
        main->resize(main->sizeHint());
        const QPoint at = sysmenu::placeMenu(QPoint(twips::pxX(a.from.x()), twips::pxY(a.from.y())), main->sizeHint(),
                                             demo->rect(), twips::scaleY());
        const QPoint chosen(twips::pxX(a.at.x()), twips::pxY(a.at.y()));
        const bool cascade = code[2] == '1';
        QMenu *menuHit = main;
        QPoint corner = at;
        if (cascade) {
            main->actionGeometry(ws.headers[1]->menuAction());
            EXPECT_EQ(main->actionAt(header - at), ws.headers[1]->menuAction()) << "the drawn header stands on the header row";
            menuHit = ws.headers[1];
            menuHit->resize(menuHit->sizeHint());
            corner = contextmenu::placeSubmenu(main, at, menuHit);
        }
        QAction *expected = contextmenu::item(ws, cascade ? 1 : 2, cascade ? 1 : 2);
        ASSERT_NE(expected, nullptr);
        menuHit->actionGeometry(expected);
        EXPECT_EQ(menuHit->actionAt(chosen - corner), expected)
            << "chosen at " << chosen.x() << ", " << chosen.y() << " with the menu at " << corner.x() << ", " << corner.y();
    }
}

// Label1 shows the pointer its step names, as in the workspace; the question
// text in the corner is cut of blanks only, so its line breaks count.
TEST_F(DemoPlayer, Label1TakesItsStepsPointer)
{
    writeQuestion({click().pointer(u'S', 3), click(), step("9999")});
    FrmTm::instance()->RtbTM->setPlainText(QStringLiteral(" 第一行\n "));
    FrmYanShi *demo = start();
    EXPECT_EQ(demo->ImgLogo->caption(), QStringLiteral("第一行\n"));
    Qt::CursorShape shown = Qt::ArrowCursor;
    QObject::connect(demo, &FrmYanShi::stepLaidOut, [&](int s) {
        if (s == 2) shown = demo->Label1->cursor().shape();
    });
    EXPECT_GE(playToEnd(), 0);
    EXPECT_EQ(shown, Qt::IBeamCursor);
    FrmTm::instance()->unload();
}

// The question text in the corner: one 180-twip line for every 14
// characters, and taller when the text wraps to more lines than that.
TEST_F(DemoPlayer, TheQuestionTextLabelHasALineForEvery14CharactersAndGrowsToItsText)
{
    writeQuestion({click(), step("9999")});
    struct Case {
        QString text;
        int height;   // pixels; 0: as tall as the wrapped text, past the rule's
    };
    const Case cases[] = {
        {QString(14, u'a'), 25},   // (14 \ 14 + 1) * 180 + 15 = 375 twips
        {QString(27, u'a'), 25},
        {QString(28, u'a'), 37},   // 555 twips
        {QStringLiteral("第一行\n第二行\n第三行\n第四行\n第五行"), 0},   // 19 characters: 375 twips, five lines
    };
    for (const Case &c : cases) {
        FrmTm::instance()->RtbTM->setPlainText(c.text);
        FrmYanShi *demo = start();
        const VbLabel *label = demo->ImgLogo;
        EXPECT_EQ(label->width(), 2535 / 15);
        if (c.height > 0) {
            EXPECT_EQ(label->height(), c.height) << c.text.toStdString();
        } else {
            EXPECT_GT(label->height(), 25);
            EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
        }
        FrmYanShi::unloadInstance();
    }
    FrmTm::instance()->unload();
}

TEST_F(DemoPlayer, TheFinishedScreenClosesFourHundredMsAfterTheLastLayoutAndAStopThenDoesNotDelayIt)
{
    writeQuestion({click(), step("9999")});
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        handedBack = 0;
        lineindex::clear();
        FrmYanShi *demo = start();
        for (int i = 0; i < 400 && demo->demoStep() < 2; ++i) clockScope.clock.advance(100);
        ASSERT_EQ(demo->demoStep(), 2);
        ASSERT_TRUE(demo->isClosing());
        EXPECT_EQ(demo->LHelp->caption(), QStringLiteral("操作成功！"));
        clockScope.clock.advance(200);
        if (stopped) QTest::keyClick(demo->focusWidget() ? demo->focusWidget() : demo, Qt::Key_Escape);
        clockScope.clock.advance(100);
        EXPECT_TRUE(FrmYanShi::isLoaded()) << "300 ms after the last layout";
        clockScope.clock.advance(100);
        EXPECT_FALSE(FrmYanShi::isLoaded()) << "closed 400 ms after the last layout";
        EXPECT_EQ(handedBack, 1);
        FrmYanShi::unloadInstance();
    }
}

// A stop while the pointer travels closes the window 400 ms later, unless a
// step is laid out meanwhile: each layout starts the countdown again.
TEST_F(DemoPlayer, ALayoutDuringTheCountdownStartsItAgain)
{
    writeQuestion({click(), step("9999")});
    // A first run counts the ticks up to the last step's layout.
    FrmYanShi *demo = start();
    int ticks = 0;
    for (; ticks < 400 && demo->demoStep() < 2; ++ticks) clockScope.clock.advance(100);
    ASSERT_EQ(demo->demoStep(), 2);
    ASSERT_GE(ticks, 3);
    FrmYanShi::unloadInstance();

    handedBack = 0;
    lineindex::clear();
    demo = start();
    clockScope.clock.advance(100 * (ticks - 2));
    ASSERT_EQ(demo->demoStep(), 1);
    QTest::keyClick(demo->focusWidget() ? demo->focusWidget() : demo, Qt::Key_Escape);
    ASSERT_TRUE(demo->isClosing());
    clockScope.clock.advance(200);
    ASSERT_EQ(demo->demoStep(), 2) << "the step advanced during the countdown";
    clockScope.clock.advance(200);
    EXPECT_TRUE(FrmYanShi::isLoaded()) << "400 ms after the stop, 200 ms after the layout";
    clockScope.clock.advance(200);
    EXPECT_FALSE(FrmYanShi::isLoaded()) << "closed 400 ms after the layout";
    EXPECT_EQ(handedBack, 1);
    FrmYanShi::unloadInstance();
}

// A double click as the platform delivers it, to whatever lies under the point.
static void doubleClickAt(QWidget *window, QPoint p)
{
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
}

TEST_F(DemoPlayer, OnlyADoubleClickOnTheWindowOrAnOverlayStopsIt)
{
    writeQuestion({click(), step("9999")});
    for (const char *stopper : {"FrmYanShi", "Image3"}) {
        SCOPED_TRACE(stopper);
        FrmYanShi *demo = start();
        ASSERT_TRUE(testutil::waitExposed(demo));
        ASSERT_EQ(demo->phase(), FrmYanShi::Phase::Travel);
        const QRect spot(200, 200, 80, 40);
        // Every other control, shown there in front of the rest, keeps the double click.
        for (const char *name : {"Label1", "Label4", "LHelp", "ImgLogo", "Text1", "Text2", "Text4", "LstLA",
                                 "PicMenu", "ImgMenu", "Pic1J", "Pic2J", "ImgElse", "Img1J", "Image6", "LblXXK_0",
                                 "PicLeft", "LRightMMenu", "LRM2_0", "LRS_0", "ImgICO"}) {
            SCOPED_TRACE(name);
            auto *w = demo->findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(w, nullptr);
            w->setGeometry(spot);
            w->show();
            w->raise();
            doubleClickAt(demo, spot.center());
            EXPECT_FALSE(demo->isClosing()) << "a double click on a control does nothing";
            w->hide();
        }
        // The window itself where nothing lies, or an overlay picture.
        if (auto *img = demo->findChild<QWidget *>(QLatin1String(stopper))) {
            img->setGeometry(spot);
            img->show();
            img->raise();
        }
        doubleClickAt(demo, spot.center());
        EXPECT_TRUE(demo->isClosing());
        EXPECT_GE(playToEnd(500), 0) << "closed 400 ms later";
    }
}

// ---- where a step goes on, and what each leg leaves on the screen --------------------------

// A click, double click, right click or button click on Label1, and a drag
// onto it, go on where the workspace's hit rule takes the same action: to
// the step the jump code names. A band always goes on with the next step.
TEST_F(DemoPlayer, AnActionOnLabel1GoesOnWhereTheWorkspaceTakesIt)
{
    const auto onLabel1 = [](const char *code) { return step(code).label1(3000, 3000, 900, 300, u'3'); };
    const auto drag = [](const char *code) {
        return step(code).label1(3000, 3000, 900, 300).label4(600, 600, 300, 300).pointer(u'S', 2, u'3');
    };
    const struct {
        const char *what;
        StepRecordBuilder first;
        std::vector<int> laidOut;
    } cases[] = {
        {"a click", onLabel1("0001"), {1, 3}},
        {"a double click", onLabel1("0002"), {1, 3}},
        {"a right click", onLabel1("0003"), {1, 3}},
        {"a click of any button", onLabel1("0004"), {1, 3}},
        {"the left button with Ctrl", onLabel1("9201"), {1, 3}},
        {"a drag onto Label1 by its own jump code", drag("0050"), {1, 3}},
        {"a band", drag("0040"), {1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        laidOut.clear();
        actions.clear();
        writeQuestion({c.first, click(), step("9999")});
        lineindex::clear();
        start();
        EXPECT_GE(playToEnd(), 0);
        EXPECT_EQ(laidOut, c.laidOut);
        ASSERT_FALSE(actions.empty());
        EXPECT_FALSE(actions[0].paused);
    }
}

// A jump leaves nothing of the step it leaves running: the travel that
// clicked does not arrive again on the finished screen it jumps to.
TEST_F(DemoPlayer, AJumpStopsTheTimersOfTheStepItLeaves)
{
    writeQuestion({click(u'3'), click(), step("9999")});
    FrmYanShi *demo = start();
    whileOnStep(demo, 1, [] {});
    ASSERT_EQ(demo->demoStep(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(demo->Timer2->isEnabled());
        EXPECT_EQ(demo->phase(), FrmYanShi::Phase::Idle) << "a step action on the finished screen";
        clockScope.clock.advance(100);
        ASSERT_TRUE(FrmYanShi::isLoaded());
    }
    EXPECT_GE(playToEnd(), 0);
    EXPECT_EQ(actions.size(), 1u);
}

// A typed answer is typed with the pointer 300 twips (at any scale) inside
// the box's left edge, on its middle line.
TEST_F(DemoPlayer, TheAnswerIsTypedWithThePointerThreeHundredTwipsIntoTheBox)
{
    // The box stands on whole pixels at both scales.
    const struct {
        double scale;
        QPoint at;
    } cases[] = {{1.0, {1800 + 300, 2700 + 135}}, {2.0 / 3, {1200 + 300, 1800 + 90}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        ModData::ScaleX = ModData::ScaleY = c.scale;
        writeQuestion({step("0020").answerBox(1800, 2700, 1080, 270).answer(1), step("9999")}, {QStringLiteral("ab")});
        lineindex::clear();
        FrmYanShi *demo = start();
        EXPECT_EQ(demo->targetPos(), c.at);
        for (int i = 0; i < 30 && demo->phase() == FrmYanShi::Phase::Travel; ++i) clockScope.clock.advance(100);
        ASSERT_EQ(demo->phase(), FrmYanShi::Phase::Typing);
        EXPECT_EQ(demo->pointerPos(), c.at);
        EXPECT_GE(playToEnd(), 0);
    }
}

// A dialog tab step: the pointer chooses the expected tab wherever the strip
// leaves its label, then plays the step's own action on the page the tab
// shows, as the workspace asks for it there.
TEST_F(DemoPlayer, ADialogTabStepChoosesTheTabThenPlaysItsOwnAction)
{
    // Row A: two tabs; row B: one, so its tab 2 is a label the strip does not place.
    ASSERT_TRUE(textfile::writeLines(bankfiles::dataFile(filenum::kTabStripTable),
                                     {QStringLiteral("020450300T000010150T000021200"),
                                      QStringLiteral("010450300T000010150")}));
    picture(QStringLiteral("T00001"), Qt::red);
    picture(QStringLiteral("T00009"), Qt::blue);
    const struct {
        const char *what;
        StepRecordBuilder step;
        demostep::Kind kind;
        QString text;
    } cases[] = {
        {"a typed answer", step("0020").answerBox(1500, 4500, 1080, 270).answer(1).tabCode(u'A', 1, 2, 1),
         demostep::Kind::Type, QStringLiteral("ab")},
        {"a click on a tab the strip leaves unplaced", click().tabCode(u'B', 1, 2, 1), demostep::Kind::Click, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        writeQuestion({StepRecordBuilder(c.step).overlay(1, 600, 600, QStringLiteral("T00009")), step("9999")},
                      {QStringLiteral("ab")});
        lineindex::clear();
        FrmYanShi *demo = start();
        bool blue = false;
        whileOnStep(demo, 1, [&] { blue = blue || colorOf(demo->Image1) == QColor(Qt::blue); });
        EXPECT_TRUE(blue) << "the step's own page came to the front";
        EXPECT_GE(playToEnd(), 0);
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].part, DemoAction::Part::DialogTab);
        EXPECT_EQ(actions[1].kind, c.kind);
        EXPECT_FALSE(actions[1].paused);
        EXPECT_EQ(actions[1].text, c.text);
    }
}

// The green frame stands on Label4 until the pointer is done with it: it is
// gone, whole, from a band's press, from the last typed character before the
// red box is clicked, and from the start of the way to another tab's header.
TEST_F(DemoPlayer, TheGreenFrameLeavesLabel4WhenThePointerIsDoneWithIt)
{
    const struct {
        const char *what;
        StepRecordBuilder step;
        bool goneAtOnce;
    } cases[] = {
        {"a band, from its press", step("0040").label1(6000, 6000, 900, 300), false},
        {"a confirmed answer, after typing",
         step("0022").answerBox(1500, 3000, 1080, 270).answer(1).label1(6000, 6000, 900, 300), false},
        {"a button of another ribbon tab", ribbon(1, 305, 0), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // 1500 twips wide: a frame moved by its left alone would still show.
        writeQuestion({StepRecordBuilder(c.step).label4(600, 600, 1500, 300), step("9999")}, {QStringLiteral("ab")});
        lineindex::clear();
        FrmYanShi *demo = start();
        const QRect label4 = demo->Label4->geometry();
        ASSERT_GT(label4.width(), 90);
        const auto gone = [&] { return demo->Shape4->geometry().right() < 0; };
        EXPECT_EQ(gone(), c.goneAtOnce);
        int framed = 0, goneOnSecondLeg = 0, secondLeg = 0;
        whileOnStep(demo, 1, [&] {
            if (demo->leg() == FrmYanShi::Leg::First && demo->Shape4->geometry() == label4) ++framed;
            if (demo->leg() == FrmYanShi::Leg::Second) {
                ++secondLeg;
                if (gone()) ++goneOnSecondLeg;
            }
            if (c.goneAtOnce) {
                EXPECT_TRUE(gone());
            }
        });
        EXPECT_TRUE(demo->Shape4->isVisible());
        if (!c.goneAtOnce) {
            EXPECT_GT(framed, 0) << "on Label4 on the way there";
            EXPECT_GT(secondLeg, 0);
            EXPECT_EQ(goneOnSecondLeg, secondLeg);
        }
        EXPECT_GE(playToEnd(), 0);
    }
}

// A flyout whose picture cannot be loaded ends the item's click as a pause:
// a second, then the next step.
TEST_F(DemoPlayer, AFlyoutPictureThatCannotBeLoadedEndsTheClickAsAPause)
{
    picture(dropdown::panelPictureName(136), Qt::gray, true);
    writeQuestion({ribbon(1, 136, 1, 2), step("9999")});
    FrmYanShi *demo = start();
    int64_t clicked = -1, next = -1;
    QObject::connect(demo, &FrmYanShi::performed, [&](const DemoAction &a) {
        if (a.part == DemoAction::Part::FirstItem) clicked = clockScope.clock.now();
    });
    QObject::connect(demo, &FrmYanShi::stepLaidOut, [&](int s) {
        if (s == 2) next = clockScope.clock.now();
    });
    EXPECT_GE(playToEnd(), 0);
    EXPECT_EQ(laidOut, (std::vector<int>{1, 2}));
    ASSERT_FALSE(actions.empty());
    EXPECT_TRUE(actions.back().paused);
    EXPECT_EQ(actions.back().step, 1);
    ASSERT_GE(clicked, 0);
    EXPECT_EQ(next - clicked, 1000);
}

// The finished screen: the pointer over Label1 stays the one of the step
// before, and a dialog shown on another tab than its record expects is not
// played: the demonstration ends.
TEST_F(DemoPlayer, TheLastStepKeepsLabel1sPointerAndPlaysNoDialogTab)
{
    ASSERT_TRUE(textfile::writeLines(bankfiles::dataFile(filenum::kTabStripTable),
                                     {QStringLiteral("020450300T000010150T000021200")}));
    writeQuestion({click().pointer(u'S', 3), step("9999").label1(3000, 3000, 900, 300).tabCode(u'A', 1, 2, 1)});
    FrmYanShi *demo = start();
    whileOnStep(demo, 1, [] {});
    ASSERT_TRUE(FrmYanShi::isLoaded());
    ASSERT_EQ(demo->demoStep(), 2);
    EXPECT_EQ(demo->Label1->cursor().shape(), Qt::IBeamCursor);
    EXPECT_TRUE(demo->isClosing());
    EXPECT_EQ(demo->LHelp->caption(), QStringLiteral("操作成功！"));
    const QPoint at = demo->pointerPos();
    int ms = 0;
    for (; ms < 1000 && FrmYanShi::isLoaded(); ms += 100) {
        EXPECT_EQ(demo->pointerPos(), at) << "the pointer moved on the finished screen";
        clockScope.clock.advance(100);
    }
    EXPECT_EQ(ms, 400) << "closed 400 ms after the last layout";
    EXPECT_EQ(laidOut, (std::vector<int>{1, 2}));
    EXPECT_EQ(actions.size(), 1u) << "only step 1's click";
}

// An entry's "&" is not drawn and underlines the character after it, in the
// drawn menu and in its submenu, as the workspace's menu shows the entry:
// drawn plain beside it, the entry differs only under that character.
TEST_F(DemoPlayer, AnEntrysAccessKeyIsUnderlinedInTheDrawnMenuAndSubmenu)
{
    QStringList block{QStringLiteral("x"), QStringLiteral("粘贴(&P)"), QStringLiteral("值(&V)|q"),
                      QStringLiteral("复制(&C)|-|b")};
    while (block.size() < 15) block << QStringLiteral("0");
    ASSERT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("sMenu.sys")), block));
    const struct {
        const char *code;
        const char *label;
        QString caption;
    } cases[] = {{"3120", "LRM2_0", QStringLiteral("复制(&C)")}, {"3110", "LRS_0", QStringLiteral("值(&V)")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        actions.clear();
        writeQuestion({step(c.code).label1(3000, 3000, 900, 300), step("9999")});
        lineindex::clear();
        FrmYanShi *demo = start();
        QImage drawn, plain;
        QFontMetrics fm(demo->font());
        QObject::connect(demo, &FrmYanShi::performed, [&] {
            auto *entry = demo->findChild<VbLabel *>(QLatin1String(c.label));
            ASSERT_NE(entry, nullptr);
            ASSERT_TRUE(entry->isVisible());
            // Both drawn on white, as the menu's body lies under its entries.
            const auto onWhite = [](QWidget *w) {
                QImage img(w->size(), QImage::Format_RGB32);
                img.fill(Qt::white);
                w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
                return img;
            };
            drawn = onWhite(entry);
            VbLabel same(nullptr);
            same.setFont(entry->font());
            same.resize(entry->size());
            same.setCaption(QString(c.caption).remove(u'&'));
            plain = onWhite(&same);
            fm = QFontMetrics(entry->font());
        });
        EXPECT_GE(playToEnd(), 0);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].text, c.caption) << "the workspace's entry";
        ASSERT_FALSE(drawn.isNull());
        ASSERT_EQ(drawn.size(), plain.size());
        const qsizetype key = c.caption.indexOf(u'&');
        const int from = fm.horizontalAdvance(c.caption.left(key)), to = from + fm.horizontalAdvance(c.caption.at(key + 1));
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) == plain.pixel(x, y)) continue;
                ++differing;
                EXPECT_TRUE(x >= from - 1 && x <= to && y >= fm.ascent()) << "drawn otherwise at " << x << ", " << y;
            }
        EXPECT_GT(differing, 0) << "no underline";
    }
}

// Separators first, last and side by side each keep a line of their own, in
// the drawn menu as in the workspace's: none folds into its neighbour or
// vanishes at an edge.
TEST_F(DemoPlayer, EverySeparatorOfAGroupIsDrawnOnItsOwnRowAsTheWorkspacesMenuShowsIt)
{
    QStringList block{QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-|a|-|-|b|-")};
    while (block.size() < 15) block << QStringLiteral("0");
    ASSERT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("sMenu.sys")), block));
    writeQuestion({step("3124").label1(3000, 3000, 900, 300), step("9999")});
    FrmYanShi *demo = start();
    std::vector<double> lines;   // the drawn separators' y, window twips
    double a = 0, b = 0, body = 0;
    QObject::connect(demo, &FrmYanShi::performed, [&] {
        for (int n = 0; n <= 9; ++n)
            if (demo->LRFGX(n)->isVisible()) lines.push_back(demo->LRFGX(n)->ends().y1());
        a = twips::fromPxY(demo->LRM2(1)->geometry().center().y());
        b = twips::fromPxY(demo->LRM2(4)->geometry().center().y());
        body = twips::fromPxY(demo->LRightMMenu->y());
    });
    EXPECT_GE(playToEnd(), 0);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].text, QStringLiteral("b"));

    // The workspace's menu of the same block: a row for each separator.
    contextmenu::Controls ws;
    QWidget owner;
    contextmenu::build(&owner, ws);
    contextmenu::fill(ws, sysmenu::menuFromBlock(block));
    std::vector<double> rows;
    for (int k : {0, 2, 3, 5}) {
        const QRect r = ws.menu->actionGeometry(contextmenu::item(ws, 2, k));
        EXPECT_GT(r.height(), 0) << "separator " << k << " has a row";
        rows.push_back(body + twips::fromPxY(r.top()) + twips::fromPxY(r.height()) / 2);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_LT(lines[0], a);
    EXPECT_GT(lines[1], a);
    EXPECT_GT(lines[2], lines[1]);
    EXPECT_LT(lines[2], b);
    EXPECT_GT(lines[3], b);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(lines[i], rows[i], 15) << "separator " << i;
}

// A right-click step with an "R" alternative: the demonstration draws the
// menu the alternative opens (family 1, menu 2: lines 16-30), as the
// workspace pops it up before the release, and chooses the entry it accepts.
TEST_F(DemoPlayer, AContextMenuAlternativesMenuIsDrawnAndItsEntryChosen)
{
    QStringList lines;
    for (int i = 0; i < 15; ++i) lines << QStringLiteral("m1");   // menu 1: every group "m1"
    QStringList block{QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("a|b|c|d|e|f")};
    while (block.size() < 15) block << QStringLiteral("0");
    ASSERT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("sMenu.sys")), lines + block));
    writeQuestion({step("3121").label1(3000, 3000, 900, 300).contextMenu(3225), step("9999")});
    FrmYanShi *demo = start();
    QStringList drawn;
    QObject::connect(demo, &FrmYanShi::performed, [&] {
        for (int k = 0; k <= 9; ++k)
            if (demo->LRM2(k)->isVisible()) drawn << demo->LRM2(k)->caption();
    });
    EXPECT_GE(playToEnd(), 0);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, demostep::Kind::ContextMenu);
    EXPECT_FALSE(actions[0].paused);
    EXPECT_EQ(actions[0].text, QStringLiteral("f"));
    EXPECT_EQ(drawn, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                  QStringLiteral("e"), QStringLiteral("f")}));
}

TEST_F(DemoPlayer, AStopWhileTheDraggedPictureIsHeldClosesItAndTheNextDemonstrationPlaysTheDragWhole)
{
    // The picture is held a tick where it is let go before the release: a
    // stop early in that tick closes before it, one late in it sees the
    // release and the next step laid out first. Either way the next
    // demonstration carries the picture from its own place to the same corner.
    picture(QStringLiteral("400005"), Qt::blue);
    ModData::ScaleX = ModData::ScaleY = 1;
    writeQuestion({step("8001").overlay(5, 3000, 3000, QStringLiteral("400005")).dropPoint(1500, 0),
                   click(), step("9999")});
    for (const int intoHeld : {0, 300, 800}) {
        SCOPED_TRACE(intoHeld);
        actions.clear();
        laidOut.clear();
        handedBack = 0;
        lineindex::clear();
        FrmYanShi *demo = start();
        const QPointF home(leftTwips(demo->Image5), topTwips(demo->Image5));
        // Until the picture stands where it is let go, not yet released.
        int i = 0;
        for (; i < 400 && actions.empty() && qAbs(leftTwips(demo->Image5) - 1365) > 1; ++i) clockScope.clock.advance(100);
        ASSERT_TRUE(actions.empty());
        ASSERT_EQ(demo->phase(), FrmYanShi::Phase::Drag);
        clockScope.clock.advance(intoHeld);
        QTest::keyClick(demo, Qt::Key_Escape);
        ASSERT_TRUE(demo->isClosing());
        const int ms = playToEnd(2000);
        ASSERT_GE(ms, 0);
        EXPECT_LE(ms, 800) << "closed soon after the stop";
        EXPECT_EQ(handedBack, 1);
        EXPECT_EQ(actions.size(), intoHeld < 600 ? 0u : 1u) << "released only where the tick ends before the close";
        EXPECT_EQ(ModData::DemoRunning, ModData::kFalse);

        // Again, to the end.
        actions.clear();
        handedBack = 0;
        demo = start();
        EXPECT_EQ(QPointF(leftTwips(demo->Image5), topTwips(demo->Image5)), home) << "the picture starts at its own place";
        EXPECT_GE(playToEnd(), 0);
        EXPECT_EQ(handedBack, 1);
        ASSERT_GE(actions.size(), 1u);
        EXPECT_EQ(actions[0].kind, demostep::Kind::DragPicture);
        EXPECT_EQ(actions[0].imageAt.x(), 1365.0);
        EXPECT_EQ(actions.size(), 2u) << "the drag once, then the click";
    }
}

// A formula typed into the cell shows in the formula bar too: "0028" grows
// the same text with the same caret in Text1 and Text4, tick by tick.
TEST_F(DemoPlayer, AFormulaTypedIntoTheCellGrowsInTheFormulaBarToo)
{
    writeQuestion({step("0028").answerBox(1500, 3000, 1080, 270).answer(1), step("9999")},
                  {QStringLiteral("=A1*2|=2*A1")});
    FrmYanShi *demo = start();
    for (int i = 0; i < 400 && demo->phase() != FrmYanShi::Phase::Typing; ++i) clockScope.clock.advance(100);
    ASSERT_EQ(demo->phase(), FrmYanShi::Phase::Typing);
    const QString answer = QStringLiteral("=A1*2");
    for (int n = 1; n < int(answer.size()); ++n) {
        clockScope.clock.advance(500);
        EXPECT_EQ(demo->Text1->text(), answer.left(n));
        EXPECT_EQ(demo->Text4->text(), answer.left(n));
        EXPECT_EQ(demo->Text4->cursorPosition(), n);
        EXPECT_EQ(demo->Text1->cursorPosition(), n);
    }
    EXPECT_EQ(demo->demoStep(), 1);
    clockScope.clock.advance(500);
    EXPECT_EQ(demo->demoStep(), 2) << "the step ends on the last character's tick";
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back().text, answer);
}
