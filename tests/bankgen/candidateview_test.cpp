// The sample bank as a candidate meets it on the screen: every drag taken by
// the middle of what it moves and let go over the middle of its target is
// accepted; only the mini toolbar's B answers the bold step; no picture that
// shows on a step, other than an answer, stands by the step's target; every dialog
// stays clear of the docked question panel; a finished screen shows what
// the question left.
#include "samplepractice.h"
#include "bank.h"
#include "questions.h"

#include "ribbon/ribbonhotspots.h"

#include <QImageReader>
#include <cstdlib>

namespace {

using namespace bankgen::sample;

// A drag step of the sample bank (unit and question from 1, as the home
// screen counts them): where a candidate takes hold, where they let go,
// and where the moved object's corner stands once the question is done.
// Design pixels; -1 for a place that is not checked.
struct Drop {
    int unit, question, step;
    QPoint grab;         // (-1, -1): the middle of the dragged picture
    QRect target;        // the pointer is let go over its middle
    QPoint finished;     // the finished picture's corner
};

constexpr QPoint kMiddle{-1, -1};
const Drop kDrops[] = {
    {2, 5, 1, kMiddle, {84, 564, 60, 20}, {-1, -1}},          // Sheet3 onto Sheet1
    {2, 6, 1, kMiddle, {204, 564, 60, 20}, {-1, -1}},         // Sheet1 onto Sheet3
    {5, 1, 1, {72, 211}, {180, 274, 72, 18}, {-1, -1}},       // band from A1 to C5
    {5, 2, 1, {72, 211}, {324, 328, 72, 18}, {-1, -1}},       // band from A1 to E8 with Shift
    {5, 3, 1, {72, 202}, {180, 202, 72, 18}, {-1, -1}},       // A1:A6 by its top edge to C1
    {5, 4, 1, {180, 202}, {396, 202, 72, 18}, {-1, -1}},      // A1:D6 by its top edge's middle to F1, Ctrl
    {5, 5, 1, kMiddle, {262, 184, 20, 18}, {-1, -1}},         // C's right border twenty pixels right
    {5, 7, 1, kMiddle, {396, 202, 72, 18}, {-1, 202}},        // the chart up to row 1
    {5, 8, 1, kMiddle, {396, 364, 72, 18}, {-1, 364}},        // the picture down to row 10
    {5, 9, 1, kMiddle, {252, 364, 72, 18}, {252, 364}},       // to D10
    {5, 10, 1, kMiddle, {540, 364, 72, 18}, {540, 364}},      // to H10
    {5, 11, 1, kMiddle, {252, 202, 72, 18}, {252, 202}},      // to D1
    {5, 12, 1, kMiddle, {540, 202, 72, 18}, {540, 202}},      // to H1
};

bool isDragRecord(const StepRecord &r)
{
    const int v = r.stepCodeValue();
    return (v >= 8001 && v <= 8009 && v != 8005) || r.bandKind() == u"004" || r.bandKind() == u"005";
}

QRect pixelsOf(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

}  // namespace

class CandidateView : public SamplePractice {
protected:
    QWidget *control(const QString &name) const { return find(ws, name); }
    QPoint centreOn(QWidget *w) const { return w->mapTo(ws->PicMain, w->rect().center()); }
    QWidget *hitAt(QPoint p) const
    {
        QWidget *c = ws->PicMain->childAt(p);
        return c ? c : ws->PicMain;
    }
    static void move(QWidget *w, QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, held, m);
        QCoreApplication::sendEvent(w, &ev);
    }
    // A hand's drag: pressed at `from` on the control found there, carried
    // to `to` (sheet pixels) a few pixels a move, let go there. The control
    // pressed hears every move and the release, as the platform delivers them.
    void handDrag(QPoint from, QPoint to, Qt::KeyboardModifiers m, QWidget *expected)
    {
        QWidget *grabbed = hitAt(from);
        ASSERT_EQ(grabbed, expected) << "pressed on " << grabbed->objectName().toStdString();
        QTest::mousePress(grabbed, Qt::LeftButton, m, grabbed->mapFrom(ws->PicMain, from));
        const QPoint way = to - from;
        const int moves = std::max(std::abs(way.x()), std::abs(way.y())) / 3 + 1;
        for (int i = 1; i <= moves; ++i)
            move(grabbed, grabbed->mapFrom(ws->PicMain, from + way * i / moves), Qt::LeftButton, m);
        QTest::mouseRelease(grabbed, Qt::LeftButton, m, grabbed->mapFrom(ws->PicMain, to));
    }
    void clickOn(QWidget *w, QPoint at)
    {
        QWidget *t = hitAt(at);
        ASSERT_EQ(t, w) << "covered by " << t->objectName().toStdString();
        QTest::mouseClick(t, Qt::LeftButton, {}, t->mapFrom(ws->PicMain, at));
    }

    // Every drag of unit u (from 1), taken by the middle of what it moves and
    // let go over the middle of its target, is accepted; a moved picture then
    // stands at the place its text names.
    void playDrops(int u)
    {
        startUnit(u - 1);
        for (const Drop &d : kDrops) {
            if (d.unit != u) continue;
            SCOPED_TRACE(QStringLiteral("unit %1 question %2").arg(d.unit).arg(d.question).toStdString());
            nextUntil(d.question);
            ASSERT_EQ(d.step, 1);
            ASSERT_EQ(ModData::CurStepNo, 1);
            const StepRecord r(ModData::StepLine);
            ASSERT_TRUE(isDragRecord(r));
            const QPoint to = d.target.center();
            if (r.bandKind() == u"004" || r.bandKind() == u"005") {
                handDrag(d.grab, to, testutil::modifiersOf(r.bandShift()), control(QStringLiteral("Label4")));
            } else {
                QWidget *img = control(QStringLiteral("Image5"));
                handDrag(centreOn(img), to, {}, img);
            }
            EXPECT_EQ(ModData::CurStepNo, 2) << "the drop was refused";
            if (d.finished != QPoint(-1, -1)) {
                QWidget *img = control(QStringLiteral("Image5"));
                ASSERT_TRUE(img->isVisible());
                if (d.finished.x() >= 0) { EXPECT_EQ(img->x(), d.finished.x()); }
                EXPECT_EQ(img->y(), d.finished.y());
            }
        }
    }
};

TEST_F(CandidateView, EveryDragStepHasItsTargetInTheTable)
{
    int listed = 0;
    for (int u = 0; u < int(units().size()); ++u) {
        const auto steps = textfile::readLines(bankfiles::unitStepFile(bank->dataDir(), u));
        ASSERT_TRUE(steps);
        for (const QString &line : *steps)
            if (isDragRecord(StepRecord(line))) ++listed;
    }
    EXPECT_EQ(listed, int(std::size(kDrops)));
}

TEST_F(CandidateView, TheSheetTabDragsAreAcceptedWhereAHandLetsGo) { playDrops(2); }

TEST_F(CandidateView, TheObjectDragsAreAcceptedWhereAHandLetsGo) { playDrops(5); }

// The mini toolbar of the bold step: a click on its I or its font does
// nothing, one on its B is bold.
TEST_F(CandidateView, OnlyTheMiniToolbarsBAnswersTheBoldStep)
{
    startUnit(3);
    nextUntil(8);
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    ASSERT_EQ(ModData::CurStepNo, 2);
    QWidget *bar = control(QStringLiteral("Image3"));
    ASSERT_TRUE(bar->isVisible());
    const QRect r(bar->mapTo(ws->PicMain, QPoint(0, 0)), bar->size());
    for (const double share : {0.125, 0.375, 0.875}) {   // 宋体, 11, I
        const QPoint at(r.left() + int(r.width() * share), r.center().y());
        QTest::mouseClick(hitAt(at), Qt::LeftButton, {}, hitAt(at)->mapFrom(ws->PicMain, at));
        EXPECT_EQ(ModData::CurStepNo, 2) << "a click at " << share << " of the toolbar answered";
    }
    clickOn(control(QStringLiteral("Image4")), QPoint(r.left() + r.width() * 5 / 8, r.center().y()));
    EXPECT_EQ(ModData::CurStepNo, 3);
}

// Every dialog of the bank stands clear of the question panel docked at the
// workspace's corner, so its 取消 is whole.
TEST_F(CandidateView, EveryDialogStandsClearOfTheDockedPanel)
{
    startUnit(0);
    ASSERT_TRUE(panel->isVisible());
    const QRect docked = panel->frameGeometry();
    const auto onScreen = [this](const Rect &r) {
        const QRect p = pixelsOf(r.left, r.top, r.width, r.height);
        return QRect(ws->PicMain->mapToGlobal(p.topLeft()), p.size());
    };
    int dialogs = 0;
    for (size_t u = 0; u < units().size(); ++u)
        for (size_t q = 0; q < units()[u].questions.size(); ++q)
            for (const Step &s : units()[u].questions[q].steps) {
                SCOPED_TRACE(QStringLiteral("unit %1 question %2").arg(u + 1).arg(q + 1).toStdString());
                if (s.dialog) {
                    EXPECT_FALSE(onScreen(s.dialog->place).intersects(docked)) << s.dialog->title.toStdString();
                    ++dialogs;
                }
                if (s.tabs) {
                    EXPECT_FALSE(onScreen(s.tabs->place).intersects(docked)) << s.tabs->title.toStdString();
                    ++dialogs;
                }
            }
    EXPECT_GE(dialogs, 20);
}

// A picture laid over a step that is not itself an answer (no jump, not the
// dragged picture, not the dialog of a tab step) and not the object the step
// acts on keeps eight pixels from the step's targets: the hotspot, the
// second hotspot and the ribbon button an answer slot presses. A tip beside
// the button would show in a paper too.
TEST_F(CandidateView, NoPictureShownOnAStepStandsByItsTarget)
{
    int checked = 0;
    for (int u = 0; u < int(units().size()); ++u) {
        const auto questions = unitRecords(u);
        ASSERT_EQ(questions.size(), units()[size_t(u)].questions.size());
        for (size_t q = 0; q < questions.size(); ++q)
            for (size_t s = 0; s < questions[q].size(); ++s) {
                const StepRecord &r = questions[q][s];
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(q + 1).arg(s + 1).toStdString());
                QList<QRect> targets;
                if (r.hasLabel1()) targets << pixelsOf(r.label1().left, r.label1().top, r.label1().width, r.label1().height);
                if (r.hasLabel4()) targets << pixelsOf(r.label4().left, r.label4().top, r.label4().width, r.label4().height);
                for (int k = 1; k <= 4; ++k) {
                    const QString slot = r.answerSlot(k);
                    if (!slot.startsWith(u'H') && !slot.startsWith(u'D')) continue;
                    const int id = slot.mid(1, 4).toInt();
                    const int tab = id < 100 ? std::max(1, r.ribbonTab()) : id / 100;
                    if (const auto row = ribbon::findRow(tab, id < 100 ? id : id % 100))
                        targets << pixelsOf(row->left, row->top, row->width, row->height);
                }
                const int v = r.stepCodeValue();
                const bool dragged = v >= 8001 && v <= 8009;
                for (int k = 1; k <= 6; ++k) {
                    const OverlayField f = r.overlay(k);
                    const bool shown = k == 6 ? f.picture.toInt() != 0 : f.picture != u"000000";
                    if (!shown || (f.jump != u"0" && !f.jump.isEmpty()) || (k == 5 && dragged)) continue;
                    if (r.isTabStep() && k == r.tabCarrier()) continue;
                    QImageReader reader(bank->dataFile(f.picture));
                    reader.setDecideFormatFromContent(true);
                    const QSize size = reader.size();
                    ASSERT_TRUE(size.isValid()) << f.picture.toStdString();
                    const QRect picture(pixelsOf(f.left, f.top, 0, 0).topLeft(), size);
                    for (const QRect &t : targets) {
                        if (t == picture) continue;   // the object the step acts on
                        EXPECT_FALSE(picture.intersects(t.adjusted(-8, -8, 8, 8)))
                            << "Image" << k << " " << f.picture.toStdString() << " by the target at " << t.x() << ","
                            << t.y();
                    }
                    if (!targets.isEmpty()) ++checked;
                }
            }
    }
    EXPECT_GE(checked, 3);   // the sheet's picture, the chart, the mini toolbar
}

// What a question leaves shows on its finished screen: a formula in the
// formula bar over its value in the cell, a text being edited still in its
// cell, a dragged sheet tab the active one.
TEST_F(CandidateView, AFinishedScreenShowsWhatTheQuestionLeft)
{
    const QRectF formulaBar(238, 163, 766, 18);
    struct Left {
        int unit, question;
        const char16_t *bar;     // the formula bar's text
        const char16_t *cell;    // a cell that holds a value
    };
    static const Left kLeft[] = {
        {3, 1, u"=B1+C1", u"A1"},
        {3, 6, u"=SUM(B2:B6)", u"B7"},
        {3, 8, u"2023年销售报表", u"A8"},
    };
    const auto cellImage = [](const QImage &screen, const QString &name) {
        const Rect c = screen::cell(name.at(0).unicode() - u'A', name.mid(1).toInt());
        return screen.copy(pixelsOf(c.left, c.top, c.width, c.height).adjusted(2, 2, -2, -2));
    };
    for (const Left &l : kLeft) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2").arg(l.unit).arg(l.question).toStdString());
        const auto &question = units()[size_t(l.unit - 1)].questions[size_t(l.question - 1)];
        bankgen::Scene scene;
        const QImage done = bankgen::stepScreenshot(l.unit - 1, l.question, int(question.steps.size()), &scene);
        ASSERT_FALSE(done.isNull());
        bool inBar = false;
        for (const bankgen::Drawn &d : scene)
            inBar = inBar || (d.caption == QString::fromUtf16(l.bar) && formulaBar.contains(d.rect.center()));
        EXPECT_TRUE(inBar) << "the formula bar does not show " << QString::fromUtf16(l.bar).toStdString();
        EXPECT_NE(cellImage(done, QString::fromUtf16(l.cell)), cellImage(done, QStringLiteral("L20")))
            << "the cell is empty";
    }
    // Unit 2 question 5: Sheet3, dragged before Sheet1, is the active tab (white).
    const auto &moved = units()[1].questions[4];
    const QImage done = bankgen::stepScreenshot(1, 5, int(moved.steps.size()));
    const Rect first = screen::sheetTab(0), second = screen::sheetTab(1);
    const auto fill = [&](const Rect &t) { return done.pixel(t.left / 15 + 4, t.top / 15 + 4); };
    EXPECT_EQ(fill(first), qRgb(255, 255, 255)) << "Sheet3 is not the active tab";
    EXPECT_NE(fill(second), qRgb(255, 255, 255));
}
