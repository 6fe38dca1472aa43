// The sample bank as a candidate meets it on the screen: every drag taken by
// the middle of what it moves and let go over the middle of its target is
// accepted; no picture that
// shows on a step, other than an answer, stands by the step's target; every dialog
// stays clear of the docked question panel; a finished screen shows what
// the question left.
#include "samplepractice.h"
#include "bank.h"
#include "questions.h"
#include "ribbonlook.h"

#include "home/homerules.h"
#include "platform/vbextracontrols.h"
#include "ribbon/dropdownlayout.h"
#include "ribbon/ribbonhotspots.h"
#include "session/examrules.h"
#include "session/panelrules.h"
#include "workspace/sysmenu.h"

#include <QImageReader>
#include <QInputMethodEvent>
#include <QMenu>
#include <QRegularExpression>
#include <array>
#include <climits>
#include <cstdlib>
#include <set>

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
    {2, 5, 1, kMiddle, {140, 564, 30, 20}, {-1, -1}},          // Sheet3 onto Sheet1's left half
    {2, 6, 1, kMiddle, {290, 564, 30, 20}, {-1, -1}},         // Sheet1 onto Sheet3's right half
    {5, 1, 1, {72, 211}, {180, 274, 72, 18}, {-1, -1}},       // band from A1 to C5
    {5, 2, 1, {72, 211}, {324, 328, 72, 18}, {-1, -1}},       // band from A1 to E8 with Shift
    {5, 3, 1, {72, 202}, {180, 202, 72, 18}, {-1, -1}},       // A1:A6 by its top edge to C1
    {5, 4, 1, {72, 202}, {396, 202, 72, 18}, {-1, -1}},       // A1:D6 by the edge above A1 to F1, Ctrl
    {5, 5, 1, kMiddle, {282, 184, 20, 18}, {-1, -1}},         // C's right border forty pixels right, past half a column
    {5, 7, 1, kMiddle, {396, 202, 72, 18}, {-1, 202}},        // the chart up to row 1
    {5, 8, 1, kMiddle, {396, 364, 72, 18}, {-1, 364}},        // the picture down to row 10
    {5, 9, 1, kMiddle, {36, 364, 72, 18}, {36, 364}},         // to A10
    {5, 10, 1, kMiddle, {468, 364, 72, 18}, {468, 364}},      // to G10
    {5, 11, 1, kMiddle, {36, 202, 72, 18}, {36, 202}},        // to A1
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

std::string rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

}  // namespace

class CandidateView : public SamplePractice {
protected:
    // Every step of every question of the bank in teaching mode, laid out
    // at the step directly (the steps before it are played elsewhere); check
    // gets the record and number of each step `wanted` picks by its record,
    // where the hint label shows. A question none of whose steps is wanted
    // is not opened.
    template <class Wanted, class Check>
    void teachSteps(Wanted wanted, Check check)
    {
        for (int u = 0; u < int(units().size()); ++u) {
            const auto questions = unitRecords(u);
            const auto any = [&](const std::vector<StepRecord> &steps) {
                return std::any_of(steps.begin(), steps.end(), [&](const StepRecord &r) { return wanted(r); });
            };
            if (std::none_of(questions.begin(), questions.end(), any)) continue;
            startUnit(u);
            taughtUnit = u;
            for (int q = 1; q <= int(questions.size()); ++q) {
                if (!any(questions[size_t(q - 1)])) continue;
                nextUntil(q);
                clickPanelButton(QStringLiteral("CmdGN_6"));   // 手把手教
                clock.clock.advance(300);
                const std::vector<StepRecord> steps = recordsOf(q);
                for (int s = 1; s <= int(steps.size()); ++s) {
                    const StepRecord &r = steps[size_t(s - 1)];
                    if (r.stepCodeValue() == 9999) continue;
                    SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(q).arg(s).toStdString());
                    // The next step's pictures, decoded ahead, are taken as
                    // they are, not decoded a second time.
                    PictureStore::instance().waitForPrefetch();
                    QCoreApplication::processEvents();
                    ModData::CurStepNo = int16_t(s);
                    ws->setData();
                    // Every step of the question is laid out: a step may keep what the one before left.
                    if (!wanted(r) || ws->LHelp->isHidden() || ws->LHelp->caption().isEmpty()) continue;
                    check(r, s);
                }
            }
        }
    }
    template <class Check>
    void teachEveryStep(Check check)
    {
        teachSteps([](const StepRecord &) { return true; }, check);
    }

    int taughtUnit = 0;   // the unit teachSteps walks (from 0)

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
    // A ribbon button pressed as a hand presses it: the pointer comes onto
    // it first, which puts the pressed picture, and the panel below it, there.
    static void pressRibbon(QWidget *button)
    {
        move(button, button->rect().center(), Qt::NoButton);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    void clickOn(QWidget *w, QPoint at)
    {
        QWidget *t = hitAt(at);
        ASSERT_EQ(t, w) << "covered by " << t->objectName().toStdString();
        QTest::mouseClick(t, Qt::LeftButton, {}, t->mapFrom(ws->PicMain, at));
    }

    // Every drag of unit u (from 1), taken by the middle of what it moves and
    // let go with the band's end, or the moved picture's corner, over the
    // middle of its target, is accepted; a moved picture then stands at the
    // place its text names.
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
            } else if (d.unit == 2) {
                // A sheet tab taken at its middle and let go with the pointer on
                // the target's half; the other half of the same tab puts it on
                // the other side, and is refused.
                QWidget *img = control(QStringLiteral("Image5"));
                const QPoint wrong = to + QPoint(d.question == 5 ? 30 : -30, 0);   // tabs 60 pixels wide
                handDrag(centreOn(img), wrong, {}, img);
                EXPECT_EQ(ModData::CurStepNo, 1) << "a drop on the tab's other half was taken";
                handDrag(centreOn(img), to, {}, img);
            } else {
                // Taken at its middle, let go with its corner over the target's middle.
                QWidget *img = control(QStringLiteral("Image5"));
                handDrag(centreOn(img), to + img->rect().center(), {}, img);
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

// Every dialog of the bank stands clear of the question panel docked at the
// workspace's corner, so its 取消 is whole; so does every chart and picture a
// question moves or works on.
TEST_F(CandidateView, EveryDialogStandsClearOfTheDockedPanel)
{
    startUnit(0);
    ASSERT_TRUE(panel->isVisible());
    const QRect docked = panel->frameGeometry();
    const auto onScreen = [this](const Rect &r) {
        const QRect p = pixelsOf(r.left, r.top, r.width, r.height);
        return QRect(ws->PicMain->mapToGlobal(p.topLeft()), p.size());
    };
    int dialogs = 0, objects = 0;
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
                // A chart or picture the question works on, where it starts and where it ends.
                std::vector<Overlay> things = s.objects;
                things.insert(things.end(), s.overlays.begin(), s.overlays.end());
                for (const Overlay &o : things)
                    if (o.look == Look::Chart || o.look == Look::LineChart || o.look == Look::Picture) {
                        EXPECT_FALSE(onScreen(o.place).intersects(docked)) << o.text.toStdString();
                        ++objects;
                    }
            }
    EXPECT_GE(dialogs, 20);
    EXPECT_GE(objects, 10);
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
    EXPECT_GE(checked, 2);   // the sheet's picture, the chart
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
        {3, 1, u"", u"A1"},   // Enter has made A2 active: the bar shows A2's nothing
        {3, 6, u"", u"B7"},   // Enter has made B8 active, as in question 1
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
        EXPECT_TRUE(inBar || !*l.bar) << "the formula bar does not show " << QString::fromUtf16(l.bar).toStdString();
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
    // Unit 2 question 2: the right-clicked Sheet2 was active; Sheet3, after it, takes its place.
    const QImage deleted = bankgen::stepScreenshot(1, 2, int(units()[1].questions[1].steps.size()));
    EXPECT_EQ(deleted.pixel(second.left / 15 + 4, second.top / 15 + 4), qRgb(255, 255, 255)) << "Sheet3 is not active";
    EXPECT_NE(deleted.pixel(first.left / 15 + 4, first.top / 15 + 4), qRgb(255, 255, 255));
}

// Outside teaching mode no picture of a step marks its own target: no red
// frame round the hotspot or the button that confirms a typed answer, and a
// dragged picture of something the sheet itself shows (a sheet tab, a column
// border) looks like what lies under it.
TEST_F(CandidateView, NoStepMarksItsOwnTarget)
{
    const auto red = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; };
    int rings = 0, drags = 0;
    for (int u = 0; u < int(units().size()); ++u) {
        const auto &questions = units()[size_t(u)].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            const auto placed = placedOverlays(u, int(q + 1));
            for (size_t s = 0; s < questions[q].steps.size(); ++s) {
                const Step &step = questions[q].steps[s];
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(q + 1).arg(s + 1).toStdString());
                const QImage screen = bankgen::stepScreenshot(u, int(q + 1), int(s + 1));
                ASSERT_FALSE(screen.isNull());
                for (const Rect &t : {step.place, step.confirm, step.second}) {
                    if (t.empty()) continue;
                    // The two pixels round the target: a frame there is a mark.
                    const QRect inner = pixelsOf(t.left, t.top, t.width, t.height);
                    const QRect outer = inner.adjusted(-2, -2, 2, 2) & screen.rect();
                    int marked = 0;
                    for (int y = outer.top(); y <= outer.bottom(); ++y)
                        for (int x = outer.left(); x <= outer.right(); ++x)
                            if (!inner.contains(x, y) && red(screen.pixel(x, y))) ++marked;
                    EXPECT_LT(marked, 10) << "a red frame round the target at " << inner.x() << "," << inner.y();
                    ++rings;
                }
                if (step.act != Act::DragPicture) continue;
                for (const PlacedOverlay &o : placed[s]) {
                    if (o.overlay.look != Look::SheetTab && o.overlay.look != Look::Border) continue;
                    const QImage picture = bankgen::overlayPictureImage(o);
                    const QRect at = pixelsOf(o.overlay.place.left, o.overlay.place.top, o.overlay.place.width, o.overlay.place.height);
                    ASSERT_EQ(picture.size(), at.size());
                    const QImage under = screen.copy(at);
                    int differ = 0;
                    for (int y = 0; y < picture.height(); ++y)
                        for (int x = 0; x < picture.width(); ++x) {
                            const QRgb a = picture.pixel(x, y), b = under.pixel(x, y);
                            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60)
                                ++differ;
                        }
                    EXPECT_LT(differ * 50, picture.width() * picture.height())
                        << o.overlay.text.toStdString() << ": the dragged picture stands out from the sheet under it";
                    ++drags;
                }
            }
        }
    }
    EXPECT_GE(rings, 80);
    EXPECT_EQ(drags, 3);   // two sheet tabs, one column border
}

// The finished screens and dialogs as the spreadsheet shows them: a taller
// row and a wider column, the chosen font in the font box, the saved name in
// the title bar, the active cell in the Name Box after Tab and after a
// Ctrl+click, the ribbon on the tab whose button the text names, an edited
// text whole; 另存为's button reads 保存, 查找 confirms on 查找下一个.
TEST_F(CandidateView, FinishedScreensAndDialogsLookAsTheSpreadsheetShowsThem)
{
    constexpr QRgb kGridLine = qRgb(0xd0, 0xd7, 0xe5);
    const auto screenOf = [](int unit, int question, int step, bankgen::Scene *scene = nullptr) {
        const auto &q = units()[size_t(unit - 1)].questions[size_t(question - 1)];
        return bankgen::stepScreenshot(unit - 1, question, step > 0 ? step : int(q.steps.size()) + step, scene);
    };
    const auto captionIn = [](const bankgen::Scene &scene, const QString &caption, const QRectF &area) {
        for (const bankgen::Drawn &d : scene)
            if (d.caption == caption && area.contains(d.rect.center())) return true;
        return false;
    };
    {
        SCOPED_TRACE("unit 3 question 9: row 3 is 9 pixels taller");
        const QImage before = screenOf(3, 9, 1), done = screenOf(3, 9, 0);
        EXPECT_EQ(before.pixel(5, 256), kGridLine);
        EXPECT_NE(done.pixel(5, 256), kGridLine);
        EXPECT_EQ(done.pixel(5, 265), kGridLine);
        // A3's frame takes the row's new height.
        bool framed = false;
        for (int y = 262; y <= 266; ++y) framed = framed || done.pixel(72, y) == qRgb(0x1e, 0x5a, 0xa8);
        EXPECT_TRUE(framed) << "the selection frame stops at the row's old bottom";
    }
    {
        SCOPED_TRACE("unit 3 question 11: column C is 31 pixels wider");
        const QImage before = screenOf(3, 11, 1), done = screenOf(3, 11, 0);
        EXPECT_EQ(before.pixel(252, 300), kGridLine);
        EXPECT_NE(done.pixel(252, 300), kGridLine);
        EXPECT_EQ(done.pixel(283, 300), kGridLine);
    }
    {
        SCOPED_TRACE("unit 6 question 12: the font box reads 黑体");
        bankgen::Scene scene;
        screenOf(6, 12, 0, &scene);
        EXPECT_TRUE(captionIn(scene, QStringLiteral("黑体"), QRectF(0, 54, 1024, 107)));
    }
    {
        SCOPED_TRACE("unit 2 question 4: the title bar names the saved workbook; the box's button reads 保存");
        bankgen::Scene scene, box;
        screenOf(2, 4, 0, &scene);
        EXPECT_TRUE(captionIn(scene, QStringLiteral("成绩表 - 电子表格"), QRectF(0, 0, 1024, 24)));
        screenOf(2, 4, 3, &box);
        const Rect &ok = units()[1].questions[3].steps[2].confirm;
        EXPECT_TRUE(captionIn(box, QStringLiteral("保存"), pixelsOf(ok.left, ok.top, ok.width, ok.height)));
        EXPECT_FALSE(captionIn(box, QStringLiteral("确定"), QRectF(0, 0, 1024, 600)));
    }
    {
        SCOPED_TRACE("unit 3 question 7: the find box confirms on 查找下一个, and stays open on the cell it found");
        bankgen::Scene box, found;
        screenOf(3, 7, 2, &box);
        const Rect &confirm = units()[2].questions[6].steps[1].confirm;
        const QRect next = pixelsOf(confirm.left, confirm.top, confirm.width, confirm.height);
        EXPECT_TRUE(captionIn(box, QStringLiteral("查找下一个"), next));
        screenOf(3, 7, 0, &found);
        EXPECT_TRUE(captionIn(found, QStringLiteral("查找下一个"), next));
        EXPECT_TRUE(captionIn(found, QStringLiteral("张三"), QRectF(372, 260, 200, 22)))
            << "the box no longer holds what was sought";
        EXPECT_TRUE(captionIn(found, QStringLiteral("A2"), QRectF(0, 162, 114, 20))) << "the found cell is not active";
    }
    const QRectF nameBox(0, 162, 114, 20);
    for (const auto &[unit, question, active] : {std::tuple{3, 2, u"B7"}, std::tuple{1, 10, u"D4"}, std::tuple{1, 12, u"A1"}}) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2: the Name Box").arg(unit).arg(question).toStdString());
        bankgen::Scene scene;
        screenOf(unit, question, 0, &scene);
        EXPECT_TRUE(captionIn(scene, QString::fromUtf16(active), nameBox));
    }
    {
        SCOPED_TRACE("unit 4 question 9: the ribbon stays on 数据, whose 降序 the text names");
        bankgen::Scene scene;
        screenOf(4, 9, 0, &scene);
        EXPECT_TRUE(captionIn(scene, QStringLiteral("降序"), QRectF(0, 54, 1024, 107)));
    }
    {
        SCOPED_TRACE("unit 3 question 8: the edited text stands whole, over B8");
        const QImage done = screenOf(3, 8, 0);
        int dark = 0;
        for (int y = 330; y < 344; ++y)
            for (int x = 110; x < 178; ++x) dark += qGray(done.pixel(x, y)) < 128;
        EXPECT_GT(dark, 10);
    }
}

// ---- units 4-6 ------------------------------------------------------------------

// Where a range's copy lands follows from where its border is taken: taken
// above C1 and let go over F1, the copy would stand at D1, so it is not
// accepted; the finished screen shows the copy where it was judged.
TEST_F(CandidateView, ARangeCopiedByItsBorderCountsOnlyWhereItsCopyLands)
{
    startUnit(4);
    nextUntil(4);
    ASSERT_EQ(ModData::CurStepNo, 1);
    const QPoint from(180, 202), to(432, 211);
    QWidget *grabbed = hitAt(from);
    QTest::mousePress(grabbed, Qt::LeftButton, Qt::ControlModifier, grabbed->mapFrom(ws->PicMain, from));
    for (int i = 1; i <= 84; ++i)
        move(grabbed, grabbed->mapFrom(ws->PicMain, from + (to - from) * i / 84), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(grabbed, Qt::LeftButton, Qt::ControlModifier, grabbed->mapFrom(ws->PicMain, to));
    EXPECT_EQ(ModData::CurStepNo, 1) << "taken above C1, the copy would not land at F1";
    const auto &q = units()[4].questions[3];
    EXPECT_EQ(q.steps.back().select, QStringLiteral("F1:I6"));
    EXPECT_TRUE(q.text.contains(QStringLiteral("A1单元格上方的边框")));
}

// Each question opens on the tab a candidate finds open: 开始, with no
// contextual tab unless a chart is selected on the sheet.
TEST_F(CandidateView, TheRibbonQuestionsOpenOnTheHomeTab)
{
    for (int question = 2; question <= 8; ++question) {
        SCOPED_TRACE(question);
        bankgen::Scene scene;
        bankgen::stepScreenshot(5, question, 1, &scene);
        bool home = false;
        for (const bankgen::Drawn &d : scene) home = home || (d.caption == QStringLiteral("粘贴") && d.rect.top() > 54);
        EXPECT_TRUE(home) << "the first screen does not show 开始";
    }
    // The chart the 设计 tab belongs to lies on the sheet, its bars drawn.
    const QImage chart = bankgen::stepScreenshot(5, 9, 1);
    int bars = 0;
    for (int y = 300; y < 430; ++y)
        for (int x = 420; x < 620; ++x) bars += chart.pixel(x, y) == qRgb(0x4f, 0x81, 0xbd);
    EXPECT_GT(bars, 100) << "the chart tools show with no chart on the sheet";
}

// ---- units 1-3 -------------------------------------------------------------------

// What units 1-3 leave on their finished screens, as the spreadsheet shows
// it: the copied range in its moving border, the selected word in the cell
// being edited, the group of all sheets in the title bar, the active cell
// after Enter and after a right click, the sheet the ribbon inserts before
// the active one, the save-as box with its folders.
TEST_F(CandidateView, UnitsOneToThreeShowWhatTheSpreadsheetShows)
{
    const auto sceneOf = [](int unit, int question, int step) {
        const auto &q = units()[size_t(unit - 1)].questions[size_t(question - 1)];
        bankgen::Scene scene;
        bankgen::stepScreenshot(unit - 1, question, step > 0 ? step : int(q.steps.size()) + step, &scene);
        return scene;
    };
    const auto drawn = [](const bankgen::Scene &scene, const QString &caption, const QRectF &area,
                          const QString &owner = {}) {
        for (const bankgen::Drawn &d : scene)
            if (d.caption == caption && area.contains(d.rect.center()) && (owner.isEmpty() || d.owner == owner))
                return true;
        return false;
    };
    const QRectF sheet(0, 184, 1024, 380), nameBox(0, 162, 114, 20);
    for (const auto &[unit, question, range] : {std::tuple{1, 3, u"A1:D6"}, std::tuple{1, 8, u"B2"}}) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2: the copied range's moving border").arg(unit).arg(question).toStdString());
        EXPECT_TRUE(drawn(sceneOf(unit, question, 0), QString::fromUtf16(range), sheet, QStringLiteral("复制区域")));
    }
    {
        SCOPED_TRACE("unit 3 question 8: 销售 shown selected in A8");
        EXPECT_TRUE(drawn(sceneOf(3, 8, 0), QStringLiteral("销售"), QRectF(36, 328, 300, 18), QStringLiteral("选中的文字")));
    }
    {
        SCOPED_TRACE("unit 2 question 9: the title bar names the group");
        EXPECT_TRUE(drawn(sceneOf(2, 9, 0), QStringLiteral("工作簿1 [工作组] - 电子表格"), QRectF(0, 0, 1024, 24)));
    }
    for (const auto &[unit, question, active] :
         {std::tuple{3, 1, u"A2"}, std::tuple{3, 4, u"B3"}, std::tuple{3, 5, u"A2"}, std::tuple{3, 6, u"B8"}, std::tuple{3, 13, u"A8"}}) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2: the Name Box").arg(unit).arg(question).toStdString());
        EXPECT_TRUE(drawn(sceneOf(unit, question, 0), QString::fromUtf16(active), nameBox));
    }
    {
        SCOPED_TRACE("unit 2 question 3: the ribbon's 插入工作表 goes on to a screen with Sheet4 first");
        const Step &first = units()[1].questions[2].steps[0];
        ASSERT_EQ(first.slots.size(), 1);
        EXPECT_TRUE(first.slots[0].startsWith(QStringLiteral("H0159")));
        EXPECT_TRUE(first.slots[0].endsWith(u'3')) << first.slots[0].toStdString();
        const Rect tab = screen::sheetTab(0);
        EXPECT_TRUE(drawn(sceneOf(2, 3, 3), QStringLiteral("Sheet4"), pixelsOf(tab.left, tab.top, tab.width, tab.height)));
        EXPECT_TRUE(drawn(sceneOf(2, 3, 2), QStringLiteral("Sheet1"), pixelsOf(tab.left, tab.top, tab.width, tab.height)));
    }
    {
        SCOPED_TRACE("unit 2 question 4: 另存为 shows its folders");
        const Step &box = units()[1].questions[3].steps[2];
        const bankgen::Scene scene = sceneOf(2, 4, 3);
        const QRectF left = pixelsOf(box.place.left - 90 * 15, box.place.top - 130 * 15, 90 * 15, 130 * 15);
        bool folders = false;
        for (const bankgen::Drawn &d : scene)
            folders = folders || (d.caption.split(u'|').contains(QStringLiteral("桌面")) && left.contains(d.rect.center()));
        EXPECT_TRUE(folders) << "no folder pane left of the name box";
    }
}

// Unit 3 question 5 is a cell entry: a wrong text confirmed with Enter is
// cleared, as the help page says, and the right one then ends the question.
TEST_F(CandidateView, AWrongEntryConfirmedWithEnterIsClearedInUnitThree)
{
    startUnit(2);
    nextUntil(5);
    auto *box = qobject_cast<QLineEdit *>(control(QStringLiteral("Text1")));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box, QStringLiteral("2042"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, 1);
    EXPECT_EQ(box->text(), QString()) << "the wrong entry stays";
    QTest::keyClicks(box, QStringLiteral("2024"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_GE(ModData::TmState[5], tmstate::kDone);
}

// Unit 2 question 10, the password as the help page's 答题技巧 tells it: a
// wrong password confirmed with Enter stays as typed and nothing happens;
// the right one finishes the typing step at once, and the dialog's 确定 (or
// Enter) is a step of its own.
TEST_F(CandidateView, APasswordIsJudgedAsTheHelpSays)
{
    const QString tips = bankgen::sampleHelpPage(3).join(u'\n');
    EXPECT_FALSE(tips.contains(QStringLiteral("不必再按回车键"))) << "the help says no 确定 is needed";
    startUnit(1);
    nextUntil(10);
    FrmMain::setMenuPicker([](QMenu *menu) -> QAction * {
        for (QAction *a : menu->findChildren<QAction *>())
            if (a->text().startsWith(QStringLiteral("保护工作表"))) return a;
        return nullptr;
    });
    QTest::mouseClick(ws->Label1, Qt::RightButton, {}, ws->Label1->rect().center());
    FrmMain::setMenuPicker(nullptr);
    ASSERT_EQ(ModData::CurStepNo, 2);
    auto *password = qobject_cast<QLineEdit *>(control(QStringLiteral("Text2")));
    ASSERT_TRUE(password && password->isVisible());
    QTest::keyClicks(password, QStringLiteral("12"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, 2);
    EXPECT_EQ(password->text(), QStringLiteral("12")) << "the wrong password was cleared";
    EXPECT_TRUE(tips.contains(QStringLiteral("密码或批注输错时不会清空"))) << "the help says a wrong password is cleared";
    QTest::keyClick(password, Qt::Key_Backspace);
    QTest::keyClick(password, Qt::Key_Backspace);
    QTest::keyClicks(password, QStringLiteral("123"));
    EXPECT_EQ(ModData::CurStepNo, 3) << "the right password did not finish its step at once";
    EXPECT_TRUE(tips.contains(QStringLiteral("密码输对的同时这一步就完成了，接着单击对话框的“确定”或按回车键，是单独的下一步")))
        << "the help does not name the dialog's 确定 as a step of its own";
    QTest::keyClick(ws, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, 4) << "Enter did not take the dialog's 确定";
}

// The help page, read before a paper: a dragged picture goes by its
// top-left corner (常见问题), teaching a done question starts after
// 重做本题 (答题技巧), an action that does not fit is silently ignored
// (常见问题), and each paper's title is named with its 第N套 (备考指南).
TEST(SampleHelp, TheHelpSaysHowDragsTeachingAndPaperNamesWork)
{
    EXPECT_TRUE(bankgen::sampleHelpPage(4).join(u'\n').contains(QStringLiteral("练习中不提示，也不算错")));
    EXPECT_TRUE(bankgen::sampleHelpPage(4).join(u'\n').contains(QStringLiteral("按它的左上角所在的位置判断")));
    EXPECT_TRUE(bankgen::sampleHelpPage(3).join(u'\n').contains(QStringLiteral("先按“重做本题”")));
    // Which teaching steps carry a frame and which are only named; when Esc,
    // 取消 and × close a dialog, and what 重做本题 does.
    const QString faq = bankgen::sampleHelpPage(4).join(u'\n');
    for (const char *said : {"下拉菜单或颜色面板打开后，要单击的命令或颜色用紫色框标出", "右键菜单中的命令、下一级菜单中的命令和要按的键",
                             "提示写在打开的菜单旁边", "题目没有要求关闭的对话框，单击“取消”、“×”或按 Esc 键都不起作用",
                             "按“重做本题”，题目回到第一步重新开始"})
        EXPECT_TRUE(faq.contains(QString::fromUtf8(said))) << said;
    EXPECT_FALSE(bankgen::sampleHelpPage(3).join(u'\n').contains(QStringLiteral("关闭对话框时单击“关闭”、标题栏的“×”或按 Esc 键")))
        << "the help promises Esc closes every dialog";
    // The panel's and the score report's 第N套 against the paper page's titles.
    const QString guide = bankgen::sampleHelpPage(1).join(u'\n');
    for (const char *name : {"冲刺试卷一即第1套", "冲刺试卷二即第2套", "模拟试卷一即第3套", "模拟试卷二即第4套"})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(name))) << name;
}

// A fixed paper chosen on the paper page under its category: the question
// panel's title and the score report call it by its place in the paper
// table (第3套), and the category's face names the places its papers hold.
TEST(SamplePapers, EachCategoryNamesThePlacesItsPapersAreCalledBy)
{
    const int count = int(papers().size());
    const int lastSprint = home::lastSprintRow(count);
    const auto places = [](const QString &note) {   // 第3套, 第3、4套, 第3～6套
        QList<int> out;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^第(\\d+)(?:([、～])(\\d+))?套$")).match(note);
        if (!m.hasMatch()) return out;
        const int first = m.captured(1).toInt(), last = m.captured(3).isEmpty() ? first : m.captured(3).toInt();
        if (m.captured(2) == u"、") return QList<int>{first, last};
        for (int k = first; k <= last; ++k) out << k;
        return out;
    };
    ModData::resetAll();
    ModData::SubjectName = bankgen::sampleSubject();
    ModData::SetKind = setkind::kFixedPaper;
    ModData::TmCount = 40;
    for (int row = 0; row < count; ++row) {
        const QString chosen = home::paperTitle(row, lastSprint);
        SCOPED_TRACE(chosen.toStdString());
        ModData::SetIndex = int16_t(row);
        bool keep = false;
        const QString title = panelrules::title(1, &keep);
        const QString report = examrules::scoreLine(setkind::kFixedPaper, row, 100);
        const QRegularExpression place(QStringLiteral("(\\d+)套"));
        const int called = place.match(title).captured(1).toInt();
        EXPECT_EQ(place.match(report).captured(1).toInt(), called) << report.toStdString();
        const int category = row <= lastSprint ? 28 : 29;
        const QString note = bankgen::homeFaceNote(category);
        EXPECT_TRUE(places(note).contains(called))
            << "the category's face " << note.toStdString() << " does not name " << title.toStdString();
    }
}

// A plain click on a cell shows no mini toolbar: the bold step that follows
// it shows no picture over the sheet.
TEST_F(CandidateView, APlainClickOnACellShowsNoMiniToolbar)
{
    startUnit(3);
    nextUntil(8);
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    ASSERT_EQ(ModData::CurStepNo, 2);
    for (const char *name : {"Image1", "Image2", "Image3", "Image4", "Image5"}) {
        QWidget *w = control(QString::fromLatin1(name));
        EXPECT_TRUE(!w || !w->isVisible()) << name << " shows after a plain click";
    }
    EXPECT_FALSE(units()[3].questions[7].steps[1].hint.contains(QStringLiteral("浮动工具栏")));
}

// The finished screen of a ribbon question shows what its button opened,
// the ribbon still on the button's tab; where the dialog's 确定 does the
// work, the dialog shows on the step after the button and the finished
// screen shows what 确定 made.
TEST_F(CandidateView, AFinishedRibbonQuestionShowsWhatItsButtonOpened)
{
    struct Opened {
        int question, tab, index;    // the ribbon button the text names
        int step;                    // 0: the finished screen
        const char16_t *shown;       // a caption of the dialog or menu it opens, or of what it made
    };
    static const Opened kOpened[] = {
        {2, 2, 2, 2, u"新工作表"},          {2, 2, 2, 0, u"数据透视表字段列表"}, {2, 2, 2, 0, u"Sheet4"},
        {3, 3, 11, 2, u"顶端标题行："},     {4, 4, 1, 0, u"选择函数："},         {8, 8, 1, 0, u"加载项管理..."},
        {9, 11, 1, 0, u"折线图"},           {10, 3, 11, 3, u"顶端标题行："},     {16, 4, 7, 0, u"Num_chars"},
        {5, 5, 1, 0, u"Access 数据库"},     {6, 6, 1, 0, u"已完成对整个工作表的拼写检查。"},
        {7, 7, 11, 0, u"恰好容纳选定区域"},
    };
    const QRectF ribbonArea(0, 54, 1024, 107), screenArea(0, 54, 1024, 530);
    for (const Opened &o : kOpened) {
        SCOPED_TRACE(QStringLiteral("unit 6 question %1 step %2: %3").arg(o.question).arg(o.step).arg(QString::fromUtf16(o.shown)).toStdString());
        const auto &q = units()[5].questions[size_t(o.question - 1)];
        bankgen::Scene scene;
        bankgen::stepScreenshot(5, o.question, o.step ? o.step : int(q.steps.size()), &scene);
        bool shown = false, onTab = false;
        for (const bankgen::Drawn &d : scene) {
            shown = shown || (d.caption.split(u'|').contains(QString::fromUtf16(o.shown)) && screenArea.contains(d.rect.center()));
            onTab = onTab || (d.caption == bankgen::ribbonlook::caption(o.tab, o.index) && ribbonArea.contains(d.rect.center()));
        }
        EXPECT_TRUE(shown) << "nothing opened on the finished screen";
        EXPECT_TRUE(onTab) << "the ribbon left the button's tab";
    }
}

// 更改图表类型 as the spreadsheet shows it: its chart categories in a list
// down its left, beside it the types of the first categories, each a
// picture (bars, lines, pies); the chart's own type framed and its category
// marked when it opens, the line chart once it is chosen.
TEST_F(CandidateView, TheChartTypeDialogListsItsCategoriesAndShowsTheirTypesBeside)
{
    const QStringList categories{QStringLiteral("柱形图"), QStringLiteral("折线图"), QStringLiteral("饼图"), QStringLiteral("条形图"), QStringLiteral("面积图"), QStringLiteral("XY(散点图)"),
                                 QStringLiteral("股价图"), QStringLiteral("曲面图"), QStringLiteral("圆环图"), QStringLiteral("气泡图"), QStringLiteral("雷达图")};
    const auto &steps = units()[3].questions[6].steps;
    for (const auto &[step, marked, framed] : {std::tuple{2, QStringLiteral("柱形图"), QStringLiteral("簇状柱形图")}, std::tuple{3, QStringLiteral("折线图"), QStringLiteral("折线图")}}) {
        SCOPED_TRACE(step);
        const Step &s = steps[size_t(step - 1)];
        ASSERT_TRUE(s.dialog);
        const QImage screen = bankgen::stepScreenshot(3, 7, step);
        const Widget *list = nullptr;
        int pictures = 0, listRight = 0, galleryLeft = INT_MAX;
        QStringList chosen;
        for (const Widget &w : s.dialog->widgets) {
            if (w.kind == Widget::List) {
                list = &w;
                listRight = w.place.left + w.place.width;
            }
            if (w.kind != Widget::ChartPick) continue;
            galleryLeft = std::min(galleryLeft, w.place.left);
            if (w.on) chosen << w.text;
            const QRect r = pixelsOf(w.place.left, w.place.top, w.place.width, w.place.height);
            int blue = 0;
            for (int y = r.top(); y < r.bottom(); ++y)
                for (int x = r.left(); x < r.right(); ++x) {
                    const QRgb c = screen.pixel(x, y);
                    blue += std::abs(qRed(c) - 0x4f) + std::abs(qGreen(c) - 0x81) + std::abs(qBlue(c) - 0xbd) < 40;   // the chart's blue
                }
            EXPECT_GT(blue, 30) << w.text.toStdString() << " has no picture";
            ++pictures;
        }
        ASSERT_NE(list, nullptr) << "no list of categories";
        QStringList items = list->text.split(u'|');
        EXPECT_EQ(items.filter(QStringLiteral("*")), QStringList{u'*' + marked});
        items.replaceInStrings(QStringLiteral("*"), QString());
        EXPECT_EQ(items, categories);
        EXPECT_LE(listRight, galleryLeft) << "the types stand beside the list";
        EXPECT_GE(pictures, 12);
        EXPECT_EQ(chosen, QStringList{framed});
    }
    // The line chart the question asks for is what the step's hotspot takes.
    const Rect &line = steps[1].place;
    bool named = false;
    for (const Widget &w : steps[1].dialog->widgets)
        named = named || (w.kind == Widget::ChartPick && w.text == QStringLiteral("折线图") && w.place.left == line.left && w.place.top == line.top);
    EXPECT_TRUE(named);
}

// A chart is grabbed anywhere on its area: pressed on its title strip, the
// middle of its plot or a bar low in the plot, and carried a few pixels a
// move until its top stands in row 1, it is taken there.
class ChartGrab : public CandidateView, public ::testing::WithParamInterface<QPointF> {};

TEST_P(ChartGrab, AChartIsTakenWhereverItIsPressed)
{
    const QPointF share = GetParam();
    startUnit(4);
    nextUntil(7);
    ASSERT_EQ(ModData::CurStepNo, 1);
    QWidget *img = control(QStringLiteral("Image5"));
    const QPoint from = img->mapTo(ws->PicMain, QPoint(int(img->width() * share.x()), int(img->height() * share.y())));
    // Carried until its top stands in row 1 (202 to 220).
    QWidget *pressed = handCarry(from, QPoint(from.x(), from.y() - img->y() + 205), 3);
    ASSERT_EQ(pressed, img) << "pressed on " << (pressed ? pressed->objectName().toStdString() : "nothing");
    EXPECT_EQ(ModData::CurStepNo, 2) << "the drop was refused";
    EXPECT_EQ(img->y(), 202);
}

// Shares of the chart's width and height: its title strip, its plot's
// middle, a bar low in the plot.
INSTANTIATE_TEST_SUITE_P(Places, ChartGrab, ::testing::Values(QPointF(0.5, 0.06), QPointF(0.5, 0.5), QPointF(0.2, 0.85)));

// A picture keeps the place where it was taken: taken anywhere on it, carried
// a few pixels a move, in long moves or in one, and let go with its corner
// just inside the named cell, it is taken, its corner on that cell.
struct CornerDrop {
    int question;
    QPoint cell;        // the named cell's corner (sheet pixels); x -1: the row only
    QPointF grab;       // share of the picture's width and height
    int stride;         // pixels a move, 0 for one move
};

class CornerDrops : public CandidateView, public ::testing::WithParamInterface<CornerDrop> {};

TEST_P(CornerDrops, APictureLetGoAtItsCellsCornerLandsThere)
{
    const CornerDrop d = GetParam();
    startUnit(4);
    nextUntil(d.question);
    ASSERT_EQ(ModData::CurStepNo, 1);
    QWidget *img = control(QStringLiteral("Image5"));
    const QPoint grab(int(img->width() * d.grab.x()), int(img->height() * d.grab.y()));
    const QPoint from = img->mapTo(ws->PicMain, grab);
    const QPoint to(d.cell.x() < 0 ? from.x() : d.cell.x() + 3 + grab.x(), d.cell.y() + 3 + grab.y());
    ASSERT_EQ(handCarry(from, to, d.stride), img);
    EXPECT_EQ(ModData::CurStepNo, 2) << "the drop was refused";
    if (d.cell.x() >= 0) { EXPECT_EQ(img->x(), d.cell.x()); }
    EXPECT_EQ(img->y(), d.cell.y());
}

INSTANTIATE_TEST_SUITE_P(Cells, CornerDrops,
                         ::testing::Values(CornerDrop{11, {36, 202}, {0.5, 0.5}, 3},     // A1, a few pixels a move
                                           CornerDrop{11, {36, 202}, {0.5, 0.5}, 40},    // A1, long moves
                                           CornerDrop{11, {36, 202}, {0.5, 0.06}, 0},    // A1 by the title, one move
                                           CornerDrop{12, {540, 202}, {0.5, 0.5}, 3},    // H1
                                           CornerDrop{12, {540, 202}, {0.5, 0.5}, 40},
                                           CornerDrop{7, {-1, 202}, {0.5, 0.5}, 40},     // row 1, by the plot
                                           CornerDrop{8, {-1, 364}, {0.5, 0.5}, 40},     // row 10
                                           CornerDrop{9, {36, 364}, {0.5, 0.5}, 40},     // A10
                                           CornerDrop{10, {468, 364}, {0.5, 0.5}, 0}),   // G10
                         [](const auto &info) {
                             const CornerDrop &d = info.param;
                             return QStringLiteral("Q%1_grab%2_%3px").arg(d.question).arg(qRound(d.grab.y() * 100)).arg(d.stride).toStdString();
                         });

// Each text names where the corner may go, and only there is a drop taken:
// beyond row 1 or column A the sheet ends and the picture stays in it; a row
// or column named "或以下"/"或以右" takes anything further; short of the
// place, or past a named cell's column, the picture goes back.
TEST_F(CandidateView, OnlyThePlaceATextNamesTakesTheDrop)
{
    struct Try {
        int question;
        QPoint corner;     // sheet pixels the corner is let go at
        bool taken;
        QPoint finished;   // where the picture then stands (x -1: unchecked)
    };
    // A refused try leaves the question as it was: each question's refused
    // tries come before the one that is taken.
    static const Try kTries[] = {
        {7, {420, 190}, true, {-1, 202}},    // over the column headers: row 1
        {8, {420, 350}, false, {-1, 280}},   // row 9
        {8, {420, 420}, true, {-1, 364}},    // row 13: row 10 or below
        {9, {183, 367}, false, {420, 280}},  // C10
        {9, {12, 420}, true, {36, 364}},     // over the row headers, row 13: A10
        {10, {399, 367}, false, {420, 280}}, // F10
        {10, {615, 420}, true, {468, 364}},  // J13: G10 or beyond
        {11, {111, 205}, false, {420, 280}}, // B1
        {11, {12, 190}, true, {36, 202}},    // over both headers: A1
        {12, {471, 205}, false, {420, 280}}, // G1
        {12, {615, 205}, true, {540, 202}},  // J1: H column or right of it
    };
    startUnit(4);
    for (const Try &t : kTries) {
        SCOPED_TRACE(QStringLiteral("question %1 at %2,%3").arg(t.question).arg(t.corner.x()).arg(t.corner.y()).toStdString());
        nextUntil(t.question);
        ASSERT_EQ(ModData::CurStepNo, 1);
        QWidget *img = control(QStringLiteral("Image5"));
        const QPoint from = img->mapTo(ws->PicMain, QPoint(3, 3));
        ASSERT_EQ(handCarry(from, t.corner + QPoint(3, 3), 3), img);
        EXPECT_EQ(ModData::CurStepNo, t.taken ? 2 : 1);
        if (t.finished.x() >= 0) { EXPECT_EQ(img->x(), t.finished.x()); }
        EXPECT_EQ(img->y(), t.finished.y());
    }
}

// A range is moved or copied by the border above A1, the place the texts
// name: taken anywhere along it and let go at the same place over the
// target cell, it is taken; the border over C1 holds nothing to take, so a
// press there shows nothing and the question stays as it was.
TEST_F(CandidateView, ARangeIsTakenByTheBorderAboveA1)
{
    struct Grab {
        int question;
        int grabX, letGoX;   // sheet pixels, on the top border (y 202)
        bool ctrl, taken;
        bool late = false;   // Ctrl pressed once the border is taken
    };
    static const Grab kGrabs[] = {
        {3, 38, 182, false, true},   {3, 106, 250, false, true},   // A1:A6 to C1
        {4, 38, 398, true, true},    {4, 106, 466, true, true},    // A1:D6 copied to F1
        {4, 216, 576, true, false},                                // over C1, let go over H1
        {4, 38, 398, true, true, true},                            // Ctrl pressed on the way
    };
    startUnit(4);
    for (const Grab &g : kGrabs) {
        SCOPED_TRACE(QStringLiteral("question %1 from %2").arg(g.question).arg(g.grabX).toStdString());
        if (ModData::CurTmNo != g.question) nextUntil(g.question);
        clickPanelButton(QStringLiteral("CmdGN_2"));   // 重做本题
        clock.clock.advance(100);
        ASSERT_EQ(ModData::CurStepNo, 1);
        QWidget *border = control(QStringLiteral("Label4"));
        QWidget *pressed =
            handCarry({g.grabX, 202}, {g.letGoX, 202}, 3, g.ctrl ? Qt::ControlModifier : Qt::NoModifier, g.late);
        EXPECT_EQ(pressed == border, g.taken);
        EXPECT_EQ(ModData::CurStepNo, g.taken ? 2 : 1);
        EXPECT_FALSE(control(QStringLiteral("Shape6"))->isVisible());
    }
}

// Excel 选项 lists its categories down its left side and no tab strip
// reshuffles: the category is chosen in that list, as a candidate clicks
// it, and the page beside it follows with the category marked.
TEST_F(CandidateView, ExcelOptionsTakesItsCategoryFromTheListDownTheLeft)
{
    startUnit(3);
    for (const auto &[question, category] : {std::pair{4, u"高级"}, std::pair{5, u"公式"}}) {
        SCOPED_TRACE(QStringLiteral("unit 4 question %1").arg(question).toStdString());
        nextUntil(question);
        const auto &steps = units()[3].questions[size_t(question - 1)].steps;
        for (const Step &s : steps) EXPECT_EQ(s.tabs, nullptr) << "a tab strip";
        // The Office button, then its Excel 选项.
        for (int step = 1; step <= 2; ++step) {
            ASSERT_EQ(ModData::CurStepNo, step);
            QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
        }
        ASSERT_EQ(ModData::CurStepNo, 3);
        const Step &choose = steps[2];
        ASSERT_TRUE(choose.dialog);
        const QRect dialog = pixelsOf(choose.dialog->place.left, choose.dialog->place.top, choose.dialog->place.width,
                                      choose.dialog->place.height);
        auto *list = find<VbListBox>(ws, QStringLiteral("LstLA"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        const QRect box(list->mapTo(ws->PicMain, QPoint(0, 0)), list->size());
        EXPECT_LT(box.right(), dialog.left() + dialog.width() / 4) << "not down the dialog's left side";
        EXPECT_GT(box.height(), 2 * box.width());
        EXPECT_TRUE(dialog.contains(box));
        ASSERT_EQ(list->count(), 9);
        QListWidgetItem *wrong = list->item(list->count() - 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(wrong).center());
        EXPECT_EQ(ModData::CurStepNo, 3) << "a wrong category was taken";
        const auto found = list->findItems(QString::fromUtf16(category), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Each row stands where the dialog's pictures draw it (18 pixels a
        // row, 2 in), so a click where a category was seen takes that one.
        ASSERT_TRUE(steps[3].dialog);
        QRect drawn;
        for (const Widget &w : steps[3].dialog->widgets)
            if (w.kind == Widget::List) drawn = pixelsOf(w.place.left, w.place.top, w.place.width, w.place.height);
        ASSERT_FALSE(drawn.isNull());
        for (int i = 0; i < list->count(); ++i) {
            const QRect row = list->visualItemRect(list->item(i)).translated(list->viewport()->mapTo(ws->PicMain, QPoint(0, 0)));
            EXPECT_EQ(row.top(), drawn.top() + 2 + 18 * i) << list->item(i)->text().toStdString();
            EXPECT_EQ(row.height(), 18);
        }
        list->setCurrentItem(nullptr);
        const int at = list->row(found.front());
        const QPoint seen(drawn.left() + 20, drawn.top() + 2 + 18 * at + 9);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFrom(ws->PicMain, seen));
        EXPECT_EQ(ModData::CurStepNo, 4) << "the category's choice was refused";
        // The next page shows the list with the category chosen.
        bool marked = false;
        for (const Widget &w : steps[3].dialog->widgets)
            marked = marked || (w.kind == Widget::List && w.text.split(u'|').contains(u'*' + QString::fromUtf16(category)));
        EXPECT_TRUE(marked);
    }
}

// The filter drop-down opened on the sheet shows the column's values each
// with its ticked check box, and 确定 and 取消 under them, all in the picture
// the workspace shows.
TEST_F(CandidateView, TheFilterDropDownShowsItsCheckBoxesAndButtons)
{
    bankgen::Scene scene;
    const QImage panel = bankgen::panelPicture(2001, -1, false, &scene);
    const auto drawnAt = [&scene](const QString &caption) {
        for (const bankgen::Drawn &d : scene)
            if (d.caption == caption && d.owner == u"2001") return d.rect;
        return QRectF();
    };
    double lastRow = 0;
    for (const char16_t *value : {u"(全选)", u"一月", u"二月"}) {
        SCOPED_TRACE(QString::fromUtf16(value).toStdString());
        const QRectF row = drawnAt(QString::fromUtf16(value));
        ASSERT_FALSE(row.isEmpty());
        lastRow = std::max(lastRow, row.bottom());
        int tick = 0;
        for (int y = int(row.top()); y < int(row.bottom()); ++y)
            for (int x = int(row.left()); x < int(row.left()) + 26; ++x)
                tick += panel.pixel(x, y) == qRgb(0x1e, 0x5a, 0x9e);
        EXPECT_GT(tick, 4) << "no ticked check box";
    }
    // Two buttons under the list, side by side at the panel's foot.
    int buttonFace = 0;
    for (int y = int(lastRow) + 4; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x) buttonFace += panel.pixel(x, y) == qRgb(0xf0, 0xf0, 0xf0);
    EXPECT_GT(buttonFace, 2 * 40 * 16) << "no 确定 and 取消 under the values";
    // Opened by the candidate from A1's filter button: the whole picture shows.
    startUnit(5);
    nextUntil(17);
    move(ws->Label4, ws->Label4->rect().center(), Qt::NoButton);
    QWidget *opened = control(QStringLiteral("Pic1J"));
    ASSERT_TRUE(opened && opened->isVisible());
    EXPECT_GE(opened->height(), panel.height());
}

// The conditional-formatting menu opened from its ribbon button: each of
// its kinds of rule with its own picture, and every entry unit 6 question 13
// needs (the menu's 突出显示单元格规则 and its flyout's 大于...) clear of the
// docked question panel, where the candidate can reach them.
TEST_F(CandidateView, TheConditionalFormattingMenuShowsItsPicturesClearOfThePanel)
{
    bankgen::Scene scene;
    const QImage menu = bankgen::panelPicture(136, -1, false, &scene);
    QSet<QByteArray> pictures;
    for (const bankgen::Drawn &d : scene) {
        if (d.owner != u"136" || d.rect.height() < 40) continue;
        const QImage icon = menu.copy(QRect(int(d.rect.left()) + 4, int(d.rect.top()) + 4, 34, 36));
        pictures.insert(QByteArray(reinterpret_cast<const char *>(icon.constBits()), int(icon.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), 5) << "the five kinds of rule share a picture";

    startUnit(5);
    nextUntil(13);
    const QRect docked = panel->frameGeometry();
    const auto onScreen = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    QWidget *button = ws->LblZHU(36);
    pressRibbon(button);
    ASSERT_TRUE(control(QStringLiteral("Pic1J"))->isVisible());
    QWidget *rules = ws->Lbl1J(1);
    EXPECT_FALSE(onScreen(rules).intersects(docked)) << "突出显示单元格规则 lies under the panel";
    QTest::mouseClick(rules, Qt::LeftButton, {}, rules->rect().center());
    ASSERT_TRUE(control(QStringLiteral("Pic2J"))->isVisible());
    QWidget *greater = ws->Lbl2J(1);
    EXPECT_FALSE(onScreen(greater).intersects(docked)) << "大于... lies under the panel";
    QTest::mouseClick(greater, Qt::LeftButton, {}, greater->rect().center());
    EXPECT_EQ(ModData::CurStepNo, 2) << "大于... was refused";
}

// The sheet tab's colour is chosen on a palette, as the spreadsheet shows
// it: the tab menu's 工作表标签颜色, then the red swatch of the palette drawn
// on the next screen, under its hotspot. The menu stays open there with
// that entry lit, the palette its submenu beside it; all clear of the
// docked panel.
TEST_F(CandidateView, TheTabColourIsChosenOnAPalette)
{
    const auto &steps = units()[1].questions[6].steps;
    ASSERT_EQ(steps.size(), 3u);
    // The red swatch where the palette drop-down opens (Label4's corner).
    const dropdown::LevelLayout swatches = dropdown::firstLevel(kTabPaletteMenu, -1, dropdown::kWorkspaceProfile, {}, {});
    const Rect &live = steps[1].second;
    const dropdown::Rect red = swatches.item(62);
    bankgen::Scene scene;
    const QImage screen = bankgen::stepScreenshot(1, 7, 2, &scene);
    const QRect swatch = pixelsOf(live.left + int(red.left), live.top + int(red.top), int(red.width), int(red.height));
    EXPECT_EQ(screen.pixel(swatch.center()), qRgb(255, 0, 0)) << "the hotspot is not on the red swatch";
    // The palette's swatches: many colours in rows around the red one.
    QSet<QRgb> colours;
    for (int y = swatch.center().y() - 130; y <= swatch.center().y() + 10; y += 2)
        for (int x = swatch.center().x() - 40; x <= swatch.center().x() + 150; x += 2) colours.insert(screen.pixel(x, y));
    EXPECT_GT(colours.size(), 40) << "no palette around the swatch";

    QRect menu, palette;
    for (const Widget &w : steps[1].marks) {
        const QRect at = pixelsOf(w.place.left, w.place.top, w.place.width, w.place.height);
        (w.kind == Widget::Menu ? menu : palette) = at;
    }
    ASSERT_FALSE(menu.isEmpty()) << "the tab menu is not shown";
    ASSERT_FALSE(palette.isEmpty());
    const auto row = [&](const QString &caption) {
        for (const bankgen::Drawn &d : scene)
            if (d.caption == caption && menu.contains(d.rect.center().toPoint())) return d.rect.toRect();
        ADD_FAILURE() << caption.toStdString() << " is not in the menu";
        return QRect();
    };
    const QRect colour = row(QStringLiteral("工作表标签颜色")), insert = row(QStringLiteral("插入..."));
    row(QStringLiteral("选定全部工作表"));
    EXPECT_NE(screen.pixel(colour.left() + 12, colour.center().y()), screen.pixel(insert.left() + 12, insert.center().y()))
        << "工作表标签颜色 is not lit";
    // The submenu's side touches the menu's (overlapping it a little), and
    // it stands level with its entry.
    EXPECT_GE(palette.left(), menu.right() - 6);
    EXPECT_LE(palette.left(), menu.right() + 1);
    EXPECT_TRUE(palette.top() <= colour.top() && palette.bottom() >= colour.bottom()) << "the palette is not beside its entry";
    // The menu opens up from the tab row, which stays in sight.
    EXPECT_LT(menu.bottom(), 564);
    EXPECT_LT(palette.bottom(), 564);

    startUnit(1);
    const QRect docked = panel->frameGeometry();
    for (const QRect &r : {swatch, menu, palette})
        EXPECT_FALSE(QRect(ws->PicMain->mapToGlobal(r.topLeft()), r.size()).intersects(docked)) << rectText(r);
}

// 删除 (unit 3 question 13, and the papers that take it) shows its four
// choices one a line, in the spreadsheet's order, clear of its buttons.
TEST_F(CandidateView, TheDeleteBoxShowsOneChoiceALine)
{
    const char16_t *const kOrder[] = {u"右侧单元格左移", u"下方单元格上移", u"整行", u"整列"};
    for (const int step : {2, 3}) {
        SCOPED_TRACE(step);
        bankgen::Scene scene;
        bankgen::stepScreenshot(2, 13, step, &scene);
        const auto placeOf = [&](const QString &caption) {
            for (const bankgen::Drawn &d : scene)
                if (d.caption == caption) return d.rect;
            ADD_FAILURE() << caption.toStdString() << " is not shown";
            return QRectF();
        };
        const QRectF ok = placeOf(QStringLiteral("确定")), cancel = placeOf(QStringLiteral("取消"));
        QRectF above;
        for (const char16_t *caption : kOrder) {
            const QRectF r = placeOf(QString::fromUtf16(caption));
            if (!above.isNull()) {
                EXPECT_GE(r.top(), above.bottom()) << "shares a line with the choice before it, or stands above it";
                EXPECT_EQ(r.left(), above.left());
            }
            EXPECT_FALSE(r.intersects(ok) || r.intersects(cancel)) << "lies on a button";
            above = r;
        }
    }
}

// 升序 and 降序 show their marks as the spreadsheet does, A over Z and Z over
// A: in 开始's 排序和筛选, in a filter button's drop-down and on 数据.
TEST_F(CandidateView, TheSortEntriesShowWhichWayTheySort)
{
    // Where the mark's blue letter (A) stands against its red one (Z):
    // negative above, positive below.
    const auto aBelowZ = [](const QImage &img, const QRect &area) {
        double blue = 0, red = 0;
        int blues = 0, reds = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.blue() > 140 && c.red() < 90 && c.green() < 130) blue += y, ++blues;
                if (c.red() > 140 && c.green() < 90 && c.blue() < 90) red += y, ++reds;
            }
        EXPECT_GT(blues, 3) << "no A";
        EXPECT_GT(reds, 3) << "no Z";
        return blues && reds ? blue / blues - red / reds : 0.0;
    };
    const auto find = [](const bankgen::Scene &scene, const QString &caption) {
        for (const bankgen::Drawn &d : scene)
            if (d.caption == caption) return d.rect.toAlignedRect();
        ADD_FAILURE() << caption.toStdString() << " is not shown";
        return QRect();
    };
    for (const int menu : {155, 2001}) {
        SCOPED_TRACE(menu);
        bankgen::Scene scene;
        const QImage img = bankgen::panelPicture(menu, -1, false, &scene);
        // The mark stands in the row's gutter, left of its caption.
        const auto gutter = [&](const QString &caption) {
            const QRect row = find(scene, caption);
            return QRect(row.left(), row.top(), 28, row.height()) & img.rect();
        };
        EXPECT_LT(aBelowZ(img, gutter(QStringLiteral("升序"))), -2) << "升序 shows no A over Z";
        EXPECT_GT(aBelowZ(img, gutter(QStringLiteral("降序"))), 2) << "降序 shows no Z over A";
    }
    bankgen::Scene scene;
    const QImage data = bankgen::tabPicture(5, &scene);
    EXPECT_LT(aBelowZ(data, find(scene, QStringLiteral("升序"))), -2) << "数据's 升序 shows no A over Z";
    EXPECT_GT(aBelowZ(data, find(scene, QStringLiteral("降序"))), 2) << "数据's 降序 shows no Z over A";
}

// The drop-down entries units 2-4 judge, opened from their ribbon buttons on
// the question's first screen: each stands clear of the docked question
// panel, where the candidate sees it, and is accepted.
TEST_F(CandidateView, TheDropDownEntriesAQuestionNeedsOpenClearOfThePanel)
{
    struct Needed {
        int unit, question, button, item;
        const char *what;
    };
    const Needed needed[] = {
        {2, 1, 52, 7, "格式 › 重命名工作表"},       {2, 3, 59, 4, "插入 › 插入工作表"},
        {3, 3, 54, 3, "清除 › 清除内容"},           {3, 7, 43, 1, "查找和选择 › 查找..."},
        {3, 9, 52, 1, "格式 › 行高..."},            {3, 11, 52, 3, "格式 › 列宽..."},
        {3, 12, 59, 2, "插入 › 插入工作表行"},      {4, 3, 48, 7, "边框 › 外侧框线"},
        {4, 3, 48, 19, "边框 › 其他边框..."},
    };
    const auto onScreen = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    int unit = 0;
    for (const Needed &n : needed) {
        SCOPED_TRACE(n.what);
        if (n.unit != unit || ModData::CurTmNo > n.question) {
            startUnit(n.unit - 1);
            unit = n.unit;
        }
        nextUntil(n.question);
        const QRect docked = panel->frameGeometry();
        QWidget *button = ws->LblZHU(n.button);
        pressRibbon(button);
        ASSERT_TRUE(control(QStringLiteral("Pic1J"))->isVisible());
        QWidget *item = ws->Lbl1J(n.item);
        EXPECT_FALSE(onScreen(item).intersects(docked)) << "under the panel";
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        EXPECT_GT(ModData::CurStepNo, 1) << "refused";
    }
}

// Every drop-down of the seven main tabs opens down from its button, as the
// spreadsheet opens it, and the whole of it lies inside the window: none is
// lifted over the ribbon to keep on screen (边框 was).
TEST_F(CandidateView, EveryRibbonDropDownOpensBelowItsButtonInsideTheWindow)
{
    startUnit(4);   // question 1 starts on a band: no press answers it
    if (HasFatalFailure()) return;
    const auto onScreen = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const QRect window = onScreen(ws);
    QWidget *panelPicture = control(QStringLiteral("Pic1J"));
    int opened = 0;
    for (int tab = 1; tab <= 7; ++tab) {
        QWidget *header = ws->LblZHU(60 + tab);
        pressRibbon(header);
        for (int index = 1; index <= 60; ++index) {
            QWidget *button = ws->LblZHU(index);
            if (!button || button->isHidden() || button->width() < 2 || button->height() < 2) continue;
            panelPicture->hide();
            pressRibbon(button);
            ASSERT_EQ(ModData::CurStepNo, 1) << "tab " << tab << " button " << index << " answered the band";
            if (!panelPicture->isVisible()) continue;
            ++opened;
            SCOPED_TRACE(QStringLiteral("tab %1 button %2").arg(tab).arg(index).toStdString());
            const QRect b = onScreen(button), p = onScreen(panelPicture);
            // Tall lists no question opens, still lifted by the keep-on-screen rule.
            static const std::set<std::pair<int, int>> kLiftedStill{{1, 8},  {1, 30}, {1, 44}, {2, 7}, {3, 2},
                                                                    {3, 7}, {4, 5},  {4, 8},  {4, 10}};
            if (!kLiftedStill.count({tab, index})) {
                EXPECT_GE(p.top(), b.bottom() - 1) << "opens over its button, at " << p.top();
                EXPECT_LE(p.top(), b.bottom() + 3) << "opens away from its button, at " << p.top();
            }
            EXPECT_TRUE(window.contains(p)) << "runs out of the window: " << p.bottom() << " against " << window.bottom();
            if (tab != ws->RibbonTab) {
                pressRibbon(header);
            }
        }
    }
    EXPECT_GT(opened, 20) << "few drop-downs were opened";
}

// The minimised panel's face sits at the workspace's bottom-left corner: the
// sheet tabs' scroll arrows and the status text are drawn right of it.
TEST_F(CandidateView, TheMinimisedPanelLeavesTheTabArrowsAndStatusInSight)
{
    startUnit(1);
    clickPanelButton(QStringLiteral("LblZXH"));
    const QRect face = panel->frameGeometry();
    ASSERT_LT(face.width(), 100);
    const QImage screen = bankgen::stepScreenshot(2, 1, 1);
    const auto inkLeft = [&screen](int top, int height) {
        for (int x = 0; x < screen.width(); ++x)
            for (int y = top; y < top + height; ++y)
                if (qGray(screen.pixel(x, y)) < 140) return x;
        return -1;
    };
    const QPoint origin = ws->PicMain->mapToGlobal(QPoint(0, 0));
    const int arrows = inkLeft(564, 20), status = inkLeft(586, 12);
    ASSERT_GE(arrows, 0);
    ASSERT_GE(status, 0);
    EXPECT_GE(origin.x() + arrows, face.right() + 1) << "the scroll arrows start under the face";
    EXPECT_GE(origin.x() + status, face.right() + 1) << "the status text starts under the face";
}

// Unit 3 question 6 names the formula bar: a formula typed into the selected
// B7 itself is not taken (Enter and all); clicked into, the formula bar takes
// it, shows it whole, its "=" too, and Enter confirms it.
TEST_F(CandidateView, AFormulaTheTextPutsInTheFormulaBarIsTakenThereOnly)
{
    startUnit(2);
    nextUntil(6);
    const Rect b7 = screen::cell(1, 7);
    clickOn(ws->Label1, pixelsOf(b7.left, b7.top, b7.width, b7.height).center());
    ASSERT_EQ(ModData::CurStepNo, 2);
    auto *box = qobject_cast<QLineEdit *>(control(QStringLiteral("Text1")));
    ASSERT_NE(box, nullptr);
    QWidget *typedInto = box->isVisible() ? static_cast<QWidget *>(box) : ws;
    QTest::keyClicks(typedInto, QStringLiteral("=SUM(B2:B6)"));
    QTest::keyClick(typedInto, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, 2) << "a formula typed into the cell was taken";

    const Rect bar = screen::formulaEdit();
    const QRect barPixels = pixelsOf(bar.left, bar.top, bar.width, bar.height);
    clickOn(ws->Label1, barPixels.center());
    ASSERT_EQ(ModData::CurStepNo, 3) << "the formula bar is not clicked into";
    // Typed into the bar, the formula shows in B7 as well.
    auto *formulaBar = qobject_cast<QLineEdit *>(control(QStringLiteral("Text4")));
    ASSERT_NE(formulaBar, nullptr);
    ASSERT_TRUE(formulaBar->isVisible());
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(barPixels.contains(QRect(formulaBar->mapTo(ws->PicMain, QPoint(0, 0)), formulaBar->size())))
        << "the formula bar's box is not on the formula bar";
    EXPECT_TRUE(pixelsOf(b7.left, b7.top, b7.width, b7.height).contains(QRect(box->mapTo(ws->PicMain, QPoint(0, 0)), box->size())))
        << "the cell's box is not in B7";
    QTest::keyClicks(formulaBar, QStringLiteral("=SUM(B2:B6)"));
    ASSERT_EQ(formulaBar->text(), QStringLiteral("=SUM(B2:B6)"));
    EXPECT_EQ(box->text(), QStringLiteral("=SUM(B2:B6)")) << "B7 does not show what the formula bar takes";
    EXPECT_LE(formulaBar->fontMetrics().horizontalAdvance(formulaBar->text()) + 6, formulaBar->width())
        << "the bar scrolls the formula";
    QTest::keyClick(formulaBar, Qt::Key_Return);
    EXPECT_EQ(StepRecord(ModData::StepLine).stepCodeValue(), 9999) << "Enter in the formula bar did not confirm";
    EXPECT_TRUE(bankgen::sampleHelpPage(3).join(u'\n').contains(QStringLiteral("题目要求用编辑栏时，先单击编辑栏再输入，按回车键或单击“√”确认")))
        << "the help does not say how the formula bar is used";
}

// Unit 4 question 1: the font page's preview turns bold once 加粗 is chosen.
TEST_F(CandidateView, TheFontPreviewShowsTheChosenStyle)
{
    const auto &steps = units()[3].questions[0].steps;
    ASSERT_EQ(steps.size(), 5u);
    // The preview box, in pixels from the dialog's corner.
    const auto preview = [&](int step) { return bankgen::tabPagePicture(steps[size_t(step - 1)]).copy(336, 252, 80, 40); };
    EXPECT_NE(preview(3), preview(4)) << "the preview does not change";
    EXPECT_EQ(preview(2), preview(3));
}

// Unit 2 question 4, played to its box: 工作簿1 opens selected, so the name
// an input method commits replaces it and is the whole name; Enter saves it.
TEST_F(CandidateView, TheSaveAsNameCommittedByTheInputMethodIsTheWholeName)
{
    startUnit(1);
    nextUntil(4);
    for (int s = 1; s <= 2; ++s) {
        clickOn(ws->Label1, centreOn(ws->Label1));
        ASSERT_EQ(ModData::CurStepNo, s + 1);
    }
    auto *box = qobject_cast<QLineEdit *>(control(QStringLiteral("Text1")));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("成绩表"));
    QCoreApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), QStringLiteral("成绩表"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, 4) << "the name was refused";
    clock.clock.advance(3000);   // the status bar's 正在保存 goes on by itself
    EXPECT_GE(ModData::TmState[4], tmstate::kDone);
}

// ---- finished screens that show what was done ------------------------------------

// What a step leaves on the sheet, probed where the spreadsheet shows it: the
// other sheet made active shows its own (empty) grid; the widened column's
// selection frame reaches its new edge; the row chosen by its header lights
// the header and runs across the sheet; after a Ctrl+click the cells are
// shaded and only the active one is framed.
TEST_F(CandidateView, AFinishedScreenDrawsTheSelectionAndSheetTheStepsLeft)
{
    enum How { Is, IsNot };
    struct Probe {
        int unit, question, step;   // step 0: the finished screen
        QPoint at;
        How how;
        QRgb colour;
        const char *what;
    };
    constexpr QRgb kFrame = qRgb(0x1e, 0x5a, 0xa8), kWhite = qRgb(255, 255, 255), kLit = qRgb(0xf9, 0xd9, 0x9f);
    static const Probe kProbes[] = {
        {3, 11, 0, {282, 211}, Is, kFrame, "C1's frame stands at the widened column's right edge"},
        {3, 11, 0, {251, 211}, IsNot, kFrame, "C1's frame stops at the column's old edge"},
        // Row 3 by its header's menu (steps 2, 3), by 开始 › 格式 (steps 4, 5).
        {3, 9, 3, {5, 247}, Is, kLit, "the right-clicked row header is lit"},
        {3, 9, 2, {5, 247}, Is, kLit, "the row header is lit while 行高 is open"},
        {3, 9, 3, {910, 250}, IsNot, kWhite, "row 3 is not selected across the sheet"},
        {3, 9, 4, {5, 247}, IsNot, kLit, "the ribbon's 行高 lights the row header"},
        {3, 9, 0, {5, 247}, IsNot, kLit, "the ribbon's 行高 leaves the row header lit"},
        {3, 9, 0, {910, 250}, Is, kWhite, "the ribbon's 行高 leaves row 3 selected"},
        {3, 11, 2, {245, 190}, Is, kLit, "the right-clicked column header is lit while 列宽 is open"},
        {3, 11, 3, {245, 190}, Is, kLit, "the right-clicked column header is lit"},
        {3, 11, 0, {245, 190}, IsNot, kLit, "the ribbon's 列宽 leaves the column header lit"},
        {3, 12, 2, {5, 247}, Is, kLit, "the row inserted by the header's menu is not selected"},
        {3, 12, 0, {5, 247}, IsNot, kLit, "the ribbon's 插入工作表行 selects the whole row"},
        {1, 10, 0, {114, 224}, IsNot, kWhite, "B2 is not shaded as a selected cell"},
        {1, 10, 0, {108, 229}, IsNot, kFrame, "B2 is framed as if it were the active cell"},
        {1, 10, 0, {262, 262}, Is, kWhite, "the active D4 is shaded"},
        {1, 10, 0, {252, 265}, Is, kFrame, "the active D4 has no frame"},
    };
    for (const Probe &p : kProbes) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3: %4").arg(p.unit).arg(p.question).arg(p.step).arg(QString::fromLatin1(p.what)).toStdString());
        const auto &q = units()[size_t(p.unit - 1)].questions[size_t(p.question - 1)];
        const QImage screen = bankgen::stepScreenshot(p.unit - 1, p.question, p.step ? p.step : int(q.steps.size()));
        ASSERT_FALSE(screen.isNull());
        const QRgb c = screen.pixel(p.at);
        if (p.how == Is) { EXPECT_EQ(c, p.colour) << std::hex << c; }
        else { EXPECT_NE(c, p.colour) << std::hex << c; }
    }
    // Sheet3 made active (Sheet2 deleted, Sheet3 moved first): the grid is
    // Sheet3's, empty, not Sheet1's table.
    for (const int question : {2, 5}) {
        SCOPED_TRACE(QStringLiteral("unit 2 question %1: Sheet3's grid").arg(question).toStdString());
        const auto &q = units()[1].questions[size_t(question - 1)];
        const QImage done = bankgen::stepScreenshot(1, question, int(q.steps.size()));
        const auto cellImage = [&](int column, int row) {
            const Rect c = screen::cell(column, row);
            return done.copy(pixelsOf(c.left, c.top, c.width, c.height).adjusted(2, 2, -2, -2));
        };
        EXPECT_EQ(cellImage(0, 1), cellImage(11, 20)) << "A1 shows Sheet1's 月份";
        EXPECT_EQ(cellImage(1, 2), cellImage(11, 20)) << "B2 shows Sheet1's 1200";
    }
}

// A finished screen's ribbon shows what was done to the active cell: 加粗 and
// 居中 pressed for a bold or centred cell still selected, 字体颜色's bar in
// the colour chosen last; and a function chosen from a list stands in the
// cell and the formula bar while its arguments are asked for.
TEST_F(CandidateView, AFinishedScreensRibbonAndFormulaBarShowWhatWasDone)
{
    // Where a button stands on the screen, read from the captions drawn there.
    const auto ribbonButton = [](const bankgen::Scene &scene, const QString &caption) {
        for (const bankgen::Drawn &d : scene)
            if (d.caption == caption && QRectF(0, 54, 1024, 107).contains(d.rect.center())) return d.rect.toAlignedRect();
        return QRect();
    };
    const auto finished = [this](int unit, int question, bankgen::Scene *scene) {
        const auto &q = units()[size_t(unit - 1)].questions[size_t(question - 1)];
        return bankgen::stepScreenshot(unit - 1, question, int(q.steps.size()), scene);
    };
    struct Pressed {
        int unit, question;
        const char16_t *button;
    };
    static const Pressed kPressed[] = {
        {6, 1, u"加粗"},   // A1:D1 made bold by the button
        {4, 1, u"加粗"},   // C3 made bold in the dialog or by the button
        {4, 8, u"加粗"},   // B2 by Ctrl+B or the button
        {4, 2, u"居中"},   // C3 centred
    };
    for (const Pressed &c : kPressed) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2: %3").arg(c.unit).arg(c.question).arg(QString::fromUtf16(c.button)).toStdString());
        bankgen::Scene scene;
        const QImage screen = finished(c.unit, c.question, &scene);
        const QRect r = ribbonButton(scene, QString::fromUtf16(c.button));
        ASSERT_FALSE(r.isEmpty()) << "the button is not on the ribbon";
        // Pressed: the warm orange of a pressed button inside its edge, not the band's blue.
        const QRgb inside = screen.pixel(r.left() + 2, r.top() + 2);
        EXPECT_GT(qRed(inside), qBlue(inside) + 60) << "not pressed: " << std::hex << inside;
    }
    {
        SCOPED_TRACE("unit 6 question 11: 字体颜色's bar after 黑色，文字 1");
        bankgen::Scene scene;
        const QImage screen = finished(6, 11, &scene);
        const QRect r = ribbonButton(scene, QStringLiteral("字体颜色"));
        ASSERT_FALSE(r.isEmpty());
        int red = 0, black = 0;
        for (int y = r.bottom() - 7; y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = screen.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
                black += qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) < 30;
            }
        EXPECT_EQ(red, 0) << "the bar is still red";
        EXPECT_GE(black, 20) << "no black bar";
    }
    {
        SCOPED_TRACE("unit 6 question 16: =LEFT() while 函数参数 is open");
        bankgen::Scene scene;
        finished(6, 16, &scene);
        bool inBar = false, inCell = false;
        for (const bankgen::Drawn &d : scene) {
            if (d.caption != QStringLiteral("=LEFT()")) continue;
            inBar = inBar || QRectF(238, 162, 766, 20).contains(d.rect.center());
            inCell = inCell || QRectF(36, 202, 72, 18).contains(d.rect.topLeft() + QPointF(4, 4));
        }
        EXPECT_TRUE(inBar) << "the formula bar does not show =LEFT()";
        EXPECT_TRUE(inCell) << "A1 does not show =LEFT()";
    }
}

// What a step's screen shows, read from the captions it draws: the save of a
// never-saved workbook asks for its name; 大于... ends on its dialog; a
// question taken by 审阅's button keeps 审阅 on its later screens; the
// dialogs and the tab palette show what the spreadsheet's show.
TEST_F(CandidateView, AStepsScreenShowsWhatTheSpreadsheetShowsThere)
{
    struct Shown {
        int unit, question, step;    // step 0: the finished screen
        const char16_t *caption;     // one of the "|"-separated lines of a drawn text
        QRectF area;
    };
    const QRectF screenArea(0, 0, 1024, 600), ribbonArea(0, 54, 1024, 107);
    const Shown kShown[] = {
        {1, 4, 0, u"工作簿1", screenArea},                               // 另存为 with the workbook's name
        {1, 4, 0, u"文件名：", screenArea},
        {6, 13, 0, u"为大于以下值的单元格设置格式：", screenArea},
        {2, 10, 7, u"保护工作表", ribbonArea},                          // 审阅's button, on 审阅's steps,
        {2, 10, 11, u"撤销工作表保护", ribbonArea},                      // and once the sheet is protected
        {3, 10, 4, u"新建批注", ribbonArea},
        {3, 10, 5, u"新建批注", ribbonArea},
        {2, 10, 2, u"允许此工作表的所有用户进行：", screenArea},       // 保护工作表's permissions
        {2, 10, 2, u"选定锁定单元格", screenArea},
        {2, 10, 2, u"保护工作表及锁定的单元格内容", screenArea},
        {3, 7, 2, u"替换", screenArea},                                  // 查找和替换's tabs and 选项
        {3, 7, 2, u"选项(T) >>", screenArea},
        {3, 10, 2, u"考生:", screenArea},                                 // the note's author while it is typed
        {2, 7, 2, u"无颜色", screenArea},                                 // the tab palette
    };
    for (const Shown &s : kShown) {
        SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3: %4").arg(s.unit).arg(s.question).arg(s.step).arg(QString::fromUtf16(s.caption)).toStdString());
        const auto &q = units()[size_t(s.unit - 1)].questions[size_t(s.question - 1)];
        bankgen::Scene scene;
        const QImage img = bankgen::stepScreenshot(s.unit - 1, s.question, s.step ? s.step : int(q.steps.size()), &scene);
        ASSERT_FALSE(img.isNull());
        bool shown = false;
        for (const bankgen::Drawn &d : scene)
            shown = shown || (d.caption.split(u'|').contains(QString::fromUtf16(s.caption)) && s.area.contains(d.rect.center()));
        EXPECT_TRUE(shown);
    }
    {
        SCOPED_TRACE("unit 2 question 10: the protected sheet's 审阅 no longer offers 保护工作表");
        bankgen::Scene before, after;
        const QImage open = bankgen::stepScreenshot(1, 10, 7, &before), done = bankgen::stepScreenshot(1, 10, 11, &after);
        QRectF button;
        for (const bankgen::Drawn &d : before)
            if (d.caption == QStringLiteral("保护工作表") && ribbonArea.contains(d.rect.center())) button = d.rect;
        ASSERT_FALSE(button.isEmpty());
        for (const bankgen::Drawn &d : after)
            EXPECT_FALSE(d.caption == QStringLiteral("保护工作表") && ribbonArea.contains(d.rect.center()));
        const QRect r = button.toAlignedRect();
        EXPECT_NE(open.copy(r), done.copy(r)) << "the button's picture is the same";
    }
    // The same questions answered by the menu keep 开始 to their end.
    for (const auto &[unit, question, step] : {std::tuple{2, 10, 6}, std::tuple{3, 10, 3}}) {
        bankgen::Scene scene;
        bankgen::stepScreenshot(unit - 1, question, step, &scene);
        bool home = false;
        for (const bankgen::Drawn &d : scene) home = home || (d.caption == QStringLiteral("粘贴") && ribbonArea.contains(d.rect.center()));
        EXPECT_TRUE(home) << "unit " << unit << " question " << question << " step " << step;
    }
}

// A dialog's box opens with the value the spreadsheet puts there, selected,
// so what the candidate types (here as one input method's commit) replaces
// it and Enter takes it: the sheet's name, 另存为's 工作簿1, 行高, 列宽 and
// the ribbon's font box.
struct OpeningBox {
    int unit, question, step;
    const char16_t *initial, *typed;
};
class OpeningBoxes : public CandidateView, public ::testing::WithParamInterface<OpeningBox> {
protected:
    // The box's step laid out directly: the steps before it are played elsewhere.
    QLineEdit *openBox(const OpeningBox &b)
    {
        startUnit(b.unit - 1);
        nextUntil(b.question);
        ModData::CurStepNo = int16_t(b.step);
        ws->setData();
        auto *box = qobject_cast<QLineEdit *>(control(QStringLiteral("Text1")));
        return box && box->isVisible() ? box : nullptr;
    }
};

TEST_P(OpeningBoxes, ABoxOpensWithItsValueSelectedAndTypingReplacesIt)
{
    const OpeningBox &b = GetParam();
    QLineEdit *box = openBox(b);
    ASSERT_NE(box, nullptr) << "no answer box shown";
    EXPECT_EQ(box->text(), QString::fromUtf16(b.initial));
    EXPECT_EQ(box->selectedText(), QString::fromUtf16(b.initial)) << "the value is not selected";
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(b.typed));
    QCoreApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), QString::fromUtf16(b.typed));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, b.step + 1) << "the typed value was refused";
}

// A candidate who first clicks into the box finds the value selected whole
// again, as the spreadsheet's boxes do, so typing still replaces it; once
// something is typed, a click only places the caret.
TEST_P(OpeningBoxes, AClickIntoTheUntouchedBoxSelectsItsValueAndTypingReplacesIt)
{
    const OpeningBox &b = GetParam();
    QLineEdit *box = openBox(b);
    ASSERT_NE(box, nullptr) << "no answer box shown";
    const QString initial = QString::fromUtf16(b.initial), typed = QString::fromUtf16(b.typed);
    // Into the text, then after it: both select it whole.
    for (const QPoint at : {QPoint(box->fontMetrics().horizontalAdvance(initial.left(1)) + 2, box->height() / 2),
                            QPoint(box->width() - 3, box->height() / 2)}) {
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        EXPECT_EQ(box->selectedText(), initial) << "a click at " << at.x() << " left the value unselected";
    }
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QCoreApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), typed);
    // Typed over: a click is a caret again.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_FALSE(box->hasSelectedText()) << "a click selected what the candidate typed";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, b.step + 1) << "the typed value was refused";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OpeningBoxes,
                         ::testing::Values(OpeningBox{2, 1, 2, u"Sheet1", u"一月"}, OpeningBox{2, 4, 3, u"工作簿1", u"成绩表"},
                                           OpeningBox{3, 9, 2, u"13.5", u"20"}, OpeningBox{3, 11, 2, u"8.38", u"12"},
                                           OpeningBox{6, 12, 1, u"宋体", u"黑体"}));

// Unit 4 question 2: the open 水平对齐 list leaves 文本控制's 自动换行 in sight.
TEST_F(CandidateView, TheAlignmentListLeavesWrapTextInSight)
{
    const Step &listStep = units()[3].questions[1].steps[3];
    ASSERT_EQ(listStep.act, Act::List);
    const Rect &list = listStep.place;
    const auto page = tabPageWidgets(*tabStrips().front(), 2);
    const auto wrap = std::find_if(page.begin(), page.end(), [](const Widget &w) { return w.text == QStringLiteral("自动换行"); });
    ASSERT_NE(wrap, page.end());
    EXPECT_LE(list.top + list.height, wrap->place.top) << "the list covers 自动换行";
    EXPECT_GE(list.height, (3 * 18 + 4) * 15) << "居中 is not among the rows shown";
}

// Unit 6 has 18 questions: the unfinished list stays inside its one-line box,
// and the caption (the tooltip) still names every question.
TEST_F(CandidateView, TheUnfinishedListStaysInsideItsBox)
{
    startUnit(5);
    auto *list = find<QLabel>(panel, QStringLiteral("LblUnit"));
    auto *box = find<QWidget>(panel, QStringLiteral("PicUnit"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_LE(list->geometry().right(), box->width() - 1) << list->text().toStdString();
    EXPECT_TRUE(static_cast<VbLabel *>(list)->caption().endsWith(QStringLiteral(" 17 18")));
}

// A cell typed into keeps its frame on its four sides round the box the
// answer is typed into (unit 1 question 2, C5, as paper question 0102 shows it).
TEST_F(CandidateView, TheCellTypedIntoKeepsItsFrameOnFourSides)
{
    startUnit(0);
    nextUntil(2);
    QWidget *box = control(QStringLiteral("Text1"));
    ASSERT_TRUE(box && box->isVisible());
    const QImage shown = ws->PicMain->grab().toImage();
    const Rect c5 = screen::cell(2, 5);
    const QRect cell = pixelsOf(c5.left, c5.top, c5.width, c5.height);
    const QPoint middle = cell.center();
    const struct {
        QPoint at;
        const char *side;
    } kSides[] = {{{cell.left() - 1, middle.y()}, "left"}, {{cell.right(), middle.y()}, "right"},
                  {{middle.x(), cell.top() - 1}, "top"}, {{middle.x(), cell.bottom()}, "bottom"}};
    for (const auto &s : kSides)
        EXPECT_EQ(shown.pixel(s.at), qRgb(0x1e, 0x5a, 0xa8)) << s.side << " side of C5's frame is covered";
}

// An entry that opens a submenu shows its arrow: 格式's 隐藏和取消隐藏 and
// 工作表标签颜色 (drawn by the bank), and the tab menu's 工作表标签颜色 (the
// arrow after a tab, where a menu shows an entry's shortcut).
TEST_F(CandidateView, AnEntryThatOpensASubmenuShowsItsArrow)
{
    bankgen::Scene scene;
    const QImage menu = bankgen::panelPicture(152, 52, false, &scene);
    ASSERT_FALSE(menu.isNull());
    const auto arrowIn = [&](const QString &caption) {
        for (const bankgen::Drawn &d : scene) {
            if (d.caption != caption) continue;
            int dark = 0;
            const QRect end = d.rect.toAlignedRect().adjusted(d.rect.width() - 14, 2, -2, -2) & menu.rect();
            for (int y = end.top(); y <= end.bottom(); ++y)
                for (int x = end.left(); x <= end.right(); ++x) dark += qGray(menu.pixel(x, y)) < 100;
            return dark;
        }
        ADD_FAILURE() << caption.toStdString() << " is not in the menu";
        return 0;
    };
    EXPECT_GT(arrowIn(QStringLiteral("隐藏和取消隐藏")), 4);
    EXPECT_GT(arrowIn(QStringLiteral("工作表标签颜色")), 4);
    EXPECT_EQ(arrowIn(QStringLiteral("行高...")), 0);
    // The tab menu, read from the bank's menu file as the menu fill reads it.
    const sysmenu::Menu tabMenu = sysmenu::readMenu(bank->contextMenuFile(), 3226, 2);
    const QStringList items = tabMenu.groups[1].items;
    ASSERT_GT(items.size(), 6);
    EXPECT_EQ(items[6].section(u'\t', 0, 0), QStringLiteral("工作表标签颜色"));
    EXPECT_EQ(items[6].section(u'\t', 1), QStringLiteral("→"));
}

// Unit 6 question 12: the answer box lies on the white of the font box left
// of its arrow and shows what the box shows, 宋体, so nothing marks the
// target; a name the input method commits in front of it is taken with
// Enter. The list its arrow opens looks as question 15's does, 宋体 ticked.
TEST_F(CandidateView, TheFontBoxShowsItsFontAndItsListLooksOneWayInBothFontQuestions)
{
    const auto onWindow = [this](QWidget *w) { return QRect(w->mapTo(ws, QPoint(0, 0)), w->size()); };
    const auto openList = [&](QPoint at) -> QImage {
        QWidget *fontBox = ws->LblZHU(7);
        QTest::mouseClick(fontBox, Qt::LeftButton, {}, at);
        QWidget *list = control(QStringLiteral("Pic1J"));
        EXPECT_TRUE(list->isVisible()) << "the list did not open";
        return ws->grab(onWindow(list)).toImage();
    };
    startUnit(5);
    nextUntil(12);
    auto *box = qobject_cast<QLineEdit *>(control(QStringLiteral("Text1")));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("宋体"));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0x15, 0x42, 0x8b)) << "not in the ribbon's text colour";
    const QRect hot = onWindow(ws->LblZHU(7)), answer = onWindow(box);
    // Two pixels in at the sides, three at the top and foot, the arrow's 13 pixels free.
    EXPECT_EQ(answer, hot.adjusted(2, 3, -15, -3)) << "the answer box stands off the box's white";
    const QImage typedOver = openList(QPoint(hot.width() - 6, hot.height() / 2));

    nextUntil(15);
    EXPECT_EQ(openList(ws->LblZHU(7)->rect().center()), typedOver) << "the two questions show the list two ways";

    startUnit(5);
    nextUntil(12);
    box = qobject_cast<QLineEdit *>(control(QStringLiteral("Text1")));
    ASSERT_NE(box, nullptr);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("黑体"));
    QCoreApplication::sendEvent(box, &commit);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ModData::CurStepNo, 2) << "黑体 typed over the selected 宋体 was refused";
}

// Teaching mode on the steps that open a menu: the hint stands clear of it,
// left of the pointer above the target for a context menu (which opens right
// of the pointer, down or up), off the palette, left of the ribbon button
// whose drop-down and flyout open below and right of it; the palette's
// colour has its red frame, the drop-down's item its magenta one.
TEST_F(CandidateView, TeachingHintsStandClearOfTheMenusTheirStepsOpen)
{
    const auto onSheet = [this](QWidget *w) { return QRect(w->mapTo(ws->PicMain, QPoint(0, 0)), w->size()); };
    const auto teach = [this] {
        SCOPED_TRACE(ModData::CurTmNo);
        clickPanelButton(QStringLiteral("CmdGN_6"));
        clock.clock.advance(300);
        ASSERT_FALSE(ws->LHelp->isHidden()) << "no teaching hint ";
    };
    // The right click on the step's target opens its menu: the hint laid out
    // before it lies outside where the menu opens, right of the pointer, down
    // or up.
    QSize menuSize;
    const auto rightClickClear = [&](const char *what) {
        SCOPED_TRACE(what);
        const QRect hint = onSheet(ws->LHelp), target = onSheet(ws->Label1);
        EXPECT_FALSE(hint.isEmpty());
        menuSize = {};
        QTest::mouseClick(ws->Label1, Qt::RightButton, {}, ws->Label1->rect().center());
        ASSERT_FALSE(menuSize.isEmpty()) << "no menu opened";
        const QRect menu(target.center().x(), target.center().y() - menuSize.height(), menuSize.width(),
                         2 * menuSize.height());
        EXPECT_FALSE(hint.intersects(menu)) << "the hint lies under the menu";
    };
    // The menu's entry the step names.
    FrmMain::setMenuPicker([&menuSize](QMenu *menu) -> QAction * {
        menuSize = menu->sizeHint();
        const int code = StepRecord(ModData::StepLine).stepCodeValue();
        const int group = (code / 10) % 10, element = code % 10;
        if (group < 1 || group > sysmenu::kGroupCount) return nullptr;
        return menu->findChild<QAction *>(QString::fromUtf16(sysmenu::kGroupRows[group - 1].items)
                                          + QStringLiteral("_%1").arg(element));
    });

    startUnit(5);
    nextUntil(13);
    teach();
    QWidget *button = ws->LblZHU(36);
    pressRibbon(button);
    clock.clock.advance(300);
    QWidget *dropDown = control(QStringLiteral("Pic1J"));
    ASSERT_TRUE(dropDown->isVisible());
    EXPECT_FALSE(onSheet(ws->LHelp).intersects(onSheet(dropDown))) << "the hint lies under the drop-down";
    QWidget *frame = control(QStringLiteral("Shape1J"));
    EXPECT_TRUE(!frame->isHidden() && onSheet(frame).contains(onSheet(ws->Lbl1J(1)).center()))
        << "突出显示单元格规则 has no frame";
    QTest::mouseClick(ws->Lbl1J(1), Qt::LeftButton, {}, ws->Lbl1J(1)->rect().center());
    QWidget *flyout = control(QStringLiteral("Pic2J"));
    ASSERT_TRUE(flyout->isVisible());
    EXPECT_FALSE(onSheet(ws->LHelp).intersects(onSheet(flyout))) << "the hint lies under the flyout";

    startUnit(1);
    nextUntil(7);
    teach();
    rightClickClear("Sheet2's menu");
    clock.clock.advance(300);
    ASSERT_EQ(ModData::CurStepNo, 2);
    QRect palette;
    for (const Widget &w : units()[1].questions[6].steps[1].marks) {
        const QRect at = pixelsOf(w.place.left, w.place.top, w.place.width, w.place.height);
        EXPECT_FALSE(onSheet(ws->LHelp).intersects(at)) << "the hint lies on the " << (w.kind == Widget::Menu ? "menu" : "palette");
        if (w.kind == Widget::Palette) palette = at;
    }
    ASSERT_FALSE(palette.isEmpty());
    // The pointer onto the palette: the live drop-down opens over its drawn
    // place, the red swatch framed.
    move(ws->Label4, ws->Label4->rect().center(), Qt::NoButton);
    clock.clock.advance(300);
    QWidget *opened = control(QStringLiteral("Pic1J"));
    ASSERT_TRUE(opened->isVisible());
    EXPECT_EQ(onSheet(opened).topLeft(), onSheet(ws->Label4).topLeft());
    EXPECT_TRUE(palette.contains(onSheet(opened))) << "the palette opens off its drawn place";
    QWidget *swatchFrame = control(QStringLiteral("Shape1J"));
    EXPECT_TRUE(!swatchFrame->isHidden() && onSheet(swatchFrame).contains(onSheet(ws->Lbl1J(62)).center()))
        << "the red swatch has no frame";

    startUnit(2);
    nextUntil(13);
    teach();
    rightClickClear("C5's menu");
    ASSERT_EQ(ModData::CurStepNo, 2);
    for (const int step : {3, 4}) {   // 下方单元格上移, then 确定
        QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
        clock.clock.advance(300);
        ASSERT_EQ(ModData::CurStepNo, step);
    }
    rightClickClear("A8's menu");
    EXPECT_EQ(ModData::CurStepNo, 5);

    FrmMain::setMenuPicker(nullptr);
}

// Every taught step's screen as one walk of the whole bank in teaching mode
// left it: what the hint tests below look at. The walk is made once and
// shared by them (they run in one process).
struct TaughtScreen {
    int unit = 0, question = 0, step = 0;   // unit from 0, question and step from 1
    QString caption;
    QRect hint;                 // the hint label on the screen
    QRect hintOnSheet;          // the same on the sheet
    std::vector<int> lines;     // each line of the caption, as wide as the hint's font draws it
    QRect window;               // the sheet on the screen
    QRect docked;               // the question panel's frame
    QRect target;               // Label1 on the screen; empty while hidden
    StepRecord record;
    bool redFrame = false;      // Shape1 shown
    bool redOnTarget = false;   // ... round Label1's middle
    bool greenFrame = false;    // Shape4 shown
};

class TaughtScreens : public CandidateView {
protected:
    void SetUp() override
    {
        CandidateView::SetUp();
        if (HasFatalFailure() || walked) return;
        walked = true;
        teachEveryStep([this](const StepRecord &, int s) {
            TaughtScreen t;
            t.unit = taughtUnit;
            t.question = ModData::CurTmNo;
            t.step = s;
            t.caption = ws->LHelp->caption();
            t.hint = QRect(ws->LHelp->mapToGlobal(QPoint(0, 0)), ws->LHelp->size());
            t.hintOnSheet = QRect(ws->LHelp->mapTo(ws->PicMain, QPoint(0, 0)), ws->LHelp->size());
            const QFontMetrics fm(ws->LHelp->font());
            for (const QString &line : t.caption.split(u'\n')) t.lines.push_back(fm.horizontalAdvance(line));
            t.window = QRect(ws->PicMain->mapToGlobal(QPoint(0, 0)), ws->PicMain->size());
            t.docked = panel->frameGeometry();
            if (!ws->Label1->isHidden()) t.target = QRect(ws->Label1->mapToGlobal(QPoint(0, 0)), ws->Label1->size());
            t.record = StepRecord(ModData::StepLine);
            const auto shown = [](QWidget *w) { return !w->isHidden() && w->width() > 2; };
            t.redFrame = shown(ws->Shape1);
            t.redOnTarget = t.redFrame && QRect(ws->Shape1->mapToGlobal(QPoint(0, 0)), ws->Shape1->size())
                                              .contains(QRect(ws->Label1->mapToGlobal(QPoint(0, 0)), ws->Label1->size()).center());
            t.greenFrame = shown(control(QStringLiteral("Shape4")));
            taught.push_back(t);
        });
    }
    static std::string where(const TaughtScreen &t)
    {
        return QStringLiteral("unit %1 question %2 step %3: ").arg(t.unit + 1).arg(t.question).arg(t.step).toStdString() +
               t.caption.toStdString();
    }
    static inline bool walked = false;
    static inline std::vector<TaughtScreen> taught;
};

// Every teaching hint of the bank reads whole: inside the window, and clear
// of the question panel docked at its corner.
TEST_F(TaughtScreens, EveryTeachingHintStandsInsideTheWindowAndClearOfThePanel)
{
    for (const TaughtScreen &t : taught) {
        EXPECT_TRUE(t.window.contains(t.hint)) << where(t) << " runs past the window";
        EXPECT_FALSE(t.hint.intersects(t.docked)) << where(t) << " lies under the panel";
    }
    EXPECT_GE(taught.size(), 100u);
}

// Every teaching hint of the bank reads whole where a dialog shows: wholly
// inside the box and on none of its controls, or wholly outside it, never
// across its edge (unit 2 Q4's name stood over 保存类型 and half out of the
// box); its text fits the strip that carries it.
TEST_F(TaughtScreens, EveryTeachingHintStandsOffItsDialogsControlsAndAcrossNoEdge)
{
    int dialogs = 0;
    for (const TaughtScreen &t : taught) {
        const Step &step = units()[size_t(t.unit)].questions[size_t(t.question - 1)].steps[size_t(t.step - 1)];
        const QRect &hint = t.hintOnSheet;
        for (const int width : t.lines) EXPECT_LE(width, hint.width()) << where(t) << " is cut";
        if (!step.dialog && !step.tabs) continue;
        ++dialogs;
        // A dialog with tabs shows the page it opens on, then the tab's own
        // page: the hint stays through both, off the tab headers too.
        const Rect &d = step.dialog ? step.dialog->place : step.tabs->place;
        const QString title = step.dialog ? step.dialog->title : step.tabs->title;
        std::vector<Widget> widgets = step.dialog ? step.dialog->widgets : step.tabPage;
        if (step.tabs) {
            for (const int tab : {step.tabShown, step.tabExpected})
                for (const Widget &w : tabPageWidgets(*step.tabs, tab)) widgets.push_back(w);
            widgets.push_back({Widget::Label, Rect{d.left, d.top + 30 * 15, d.width, (step.tabs->tabs.size() > 7 ? 40 : 20) * 15}, QStringLiteral("the tabs")});
        }
        const QRect box = pixelsOf(d.left, d.top, d.width, d.height);
        if (!hint.intersects(box)) continue;
        EXPECT_TRUE(box.contains(hint)) << where(t) << " crosses the edge of " << title.toStdString() << " "
                                        << rectText(hint) << " " << rectText(box);
        for (const Widget &w : widgets) {
            const QRect at = pixelsOf(w.place.left, w.place.top, w.place.width, w.place.height);
            EXPECT_FALSE(hint.intersects(at)) << where(t) << " lies on " << w.text.toStdString() << " " << rectText(hint)
                                              << " " << rectText(at);
        }
    }
    EXPECT_GE(dialogs, 20);
}

// Every teaching hint of the bank leaves the place it names in sight: it
// lies over neither the step's target nor the red frame round it.
TEST_F(TaughtScreens, EveryTeachingHintLeavesItsTargetInSight)
{
    int targets = 0;
    for (const TaughtScreen &t : taught) {
        if (t.target.width() <= 2 || t.target.height() <= 2) continue;
        EXPECT_FALSE(t.hint.intersects(t.target)) << where(t) << " lies over its target " << rectText(t.hint) << " "
                                                  << rectText(t.target);
        ++targets;
    }
    EXPECT_GE(targets, 70);
}

// Every teaching hint of the bank reads as one sentence once the workspace
// has worded it: a typed step's hint ("输入 " + hint + " 并按回车键" and the
// like) holds only what is typed, so no way is asked for twice, nothing is
// typed "单击", and no part is empty or left hanging.
TEST_F(TaughtScreens, EveryTeachingHintReadsAsOneCleanSentence)
{
    for (const TaughtScreen &t : taught) {
        const QString &c = t.caption;
        const std::string text = where(t);
        EXPECT_LE(c.count(QStringLiteral("回车")), 1) << text << ": Enter asked for twice";
        EXPECT_LE(c.count(QStringLiteral("输入")), 1) << text << ": typing asked for twice";
        static const QRegularExpression wordedTwice(QStringLiteral("输入 *(单击|右击|双击|选择|按|在|输入|点|用)"));
        EXPECT_FALSE(wordedTwice.match(c).hasMatch()) << text << ": an action is typed";
        EXPECT_FALSE(c.contains(QStringLiteral("输入  ")) || c.contains(QStringLiteral("  并"))) << text << ": nothing to type";
        static const QRegularExpression hanging(QStringLiteral("[，、；：或]$|^[，、；）]|，，|或或|，或，|。，"));
        // A line may break after a comma; the sentence ends whole.
        const QStringList lines = c.split(QStringLiteral("\r\n"));
        for (const QString &line : lines) EXPECT_FALSE(line.trimmed().isEmpty()) << text << ": an empty line";
        EXPECT_FALSE(hanging.match(lines.join(QString()).trimmed()).hasMatch()) << text << ": a part left hanging";
        // Brackets and quotation marks close in the order they open.
        int round = 0, quoted = 0;
        for (const QChar ch : c) {
            round += ch == u'（' ? 1 : ch == u'）' ? -1 : 0;
            quoted += ch == u'“' ? 1 : ch == u'”' ? -1 : 0;
            EXPECT_TRUE(round >= 0 && quoted >= 0 && round <= 1 && quoted <= 1) << text << ": a mark closes unopened";
            if (round < 0 || quoted < 0) break;
        }
        EXPECT_EQ(round, 0) << text << ": a bracket left open";
        EXPECT_EQ(quoted, 0) << text << ": a quotation left open";
    }
    EXPECT_GE(taught.size(), 100u);
}

// A colour palette a step shows beside its menu is the live drop-down once
// the pointer comes onto it: it opens over its drawn place, and every
// swatch names its colour on hover, as the ribbon's palettes do.
TEST_F(CandidateView, EveryPaletteAStepShowsNamesItsColoursOnHover)
{
    // The steps whose screens show a palette, by their screenshots' names.
    QSet<QString> shown;
    for (size_t u = 0; u < units().size(); ++u)
        for (size_t q = 0; q < units()[u].questions.size(); ++q)
            for (size_t s = 0; s < units()[u].questions[q].steps.size(); ++s)
                for (const Widget &w : units()[u].questions[q].steps[s].marks)
                    if (w.kind == Widget::Palette) shown.insert(screenshot(int(u), int(q + 1), int(s + 1)));
    int palettes = 0;
    teachSteps([&](const StepRecord &r) { return shown.contains(r.mainPic()); }, [&](const StepRecord &, int s) {
        const Step &step = units()[size_t(taughtUnit)].questions[size_t(ModData::CurTmNo - 1)].steps[size_t(s - 1)];
        for (const Widget &w : step.marks) {
            if (w.kind != Widget::Palette) continue;
            ++palettes;
            const QRect drawn = pixelsOf(w.place.left, w.place.top, w.place.width, w.place.height);
            // The swatches' middle: a colour of the third row.
            const QPoint onto(drawn.left() + drawn.width() / 3, drawn.top() + 60);
            QWidget *under = hitAt(onto);
            ASSERT_EQ(under, ws->Label4) << "the palette is a picture only: " << under->objectName().toStdString();
            move(under, under->mapFrom(ws->PicMain, onto), Qt::NoButton);
            QWidget *panel = control(QStringLiteral("Pic1J"));
            ASSERT_TRUE(panel->isVisible());
            const QRect opened(panel->mapTo(ws->PicMain, QPoint(0, 0)), panel->size());
            EXPECT_TRUE(drawn.contains(opened)) << "it opens off its drawn place " << rectText(opened);
            const QImage screen = bankgen::stepScreenshot(taughtUnit, ModData::CurTmNo, s);
            EXPECT_EQ(screen.copy(opened).convertToFormat(QImage::Format_RGB32),
                      panel->grab().toImage().convertToFormat(QImage::Format_RGB32))
                << "the open palette looks other than the drawn one";
            for (int i = 1; i <= 70; ++i) {
                SCOPED_TRACE(i);
                QWidget *swatch = ws->Lbl1J(i);
                ASSERT_TRUE(swatch->isVisible());
                move(swatch, swatch->rect().center(), Qt::NoButton);
                // The lit swatch with the tip that names it, at the swatch.
                EXPECT_EQ(ws->Img1J->pos(), swatch->pos());
                EXPECT_EQ(ws->Img1J->picture().size(), bankgen::paletteHoverPicture(i).size()) << "no name under the swatch";
            }
        }
    });
    EXPECT_EQ(palettes, 1);   // unit 2 question 7's tab colour
}

// The hint of a step answered in a drop-down stays in sight once the
// candidate opens that drop-down: a ribbon's (a palette, a list, a
// gallery), one opened on the sheet (a filter arrow), or a dialog's list;
// the item the step names has its magenta frame in the open drop-down.
TEST_F(CandidateView, EveryDropDownStepsHintStaysClearOfItsOpenDropDown)
{
    const auto onSheet = [this](QWidget *w) { return QRect(w->mapTo(ws->PicMain, QPoint(0, 0)), w->size()); };
    int opened = 0, sheetMenus = 0, lists = 0, framed = 0;
    // A dialog's list, or an answer slot that names a drop-down's item.
    const auto dropDownStep = [](const StepRecord &r) {
        if (r.isListStep()) return true;
        for (int k = 1; k <= 4; ++k) {
            const QString slot = r.answerSlot(k);
            if (slot.startsWith(u'H') && slot.mid(5, 2).toInt() > 0 && slot.mid(1, 4).toInt() >= 100) return true;
        }
        return false;
    };
    teachSteps(dropDownStep, [&](const StepRecord &r, int s) {
        QWidget *list = control(QStringLiteral("LstLA"));
        if (list->isVisible()) {
            EXPECT_FALSE(onSheet(ws->LHelp).intersects(onSheet(list)))
                << ws->LHelp->caption().toStdString() << " lies under the dialog's list";
            ++lists;
            return;
        }
        int menuId = 0, item = 0;
        QString kind;
        for (int k = 1; k <= 4 && !menuId; ++k) {
            const QString slot = r.answerSlot(k);
            if (slot.startsWith(u'H') && slot.mid(5, 2).toInt() > 0) {
                menuId = slot.mid(1, 4).toInt();
                item = slot.mid(5, 2).toInt();
                kind = slot.left(3);
            }
        }
        if (menuId < 100) return;
        clock.clock.advance(300);   // the candidate looks before opening it
        if (menuId < 2000) {
            QWidget *button = ws->LblZHU(menuId % 100);
            if (!button->isVisible()) return;
            pressRibbon(button);
        } else {
            // A sheet's drop-down opens from the second hotspot: "H20" as the
            // pointer comes over it, the others for a press.
            QWidget *from = ws->Label4;
            if (!from->isVisible()) return;
            if (kind == u"H20")
                move(from, from->rect().center(), Qt::NoButton);
            else
                QTest::mouseClick(from, kind == u"H23" ? Qt::RightButton : Qt::LeftButton, {}, from->rect().center());
            ++sheetMenus;
        }
        clock.clock.advance(300);
        QWidget *dropDown = control(QStringLiteral("Pic1J"));
        if (!dropDown->isVisible() || ModData::CurStepNo != s) return;
        EXPECT_FALSE(onSheet(ws->LHelp).intersects(onSheet(dropDown)))
            << ws->LHelp->caption().toStdString() << " lies under the drop-down " << rectText(onSheet(ws->LHelp)) << " "
            << rectText(onSheet(dropDown));
        QWidget *itemSpot = ws->Lbl1J(item);
        QWidget *frame = control(QStringLiteral("Shape1J"));
        if (itemSpot && itemSpot->isVisible() && onSheet(dropDown).contains(onSheet(itemSpot).center())) {
            EXPECT_TRUE(frame->isVisible() && onSheet(frame).contains(onSheet(itemSpot).center()))
                << ws->LHelp->caption().toStdString() << ": item " << item << " of menu " << menuId << " has no frame";
            ++framed;
        }
        ++opened;
    });
    EXPECT_GE(opened, 5);
    EXPECT_GE(sheetMenus, 1);
    EXPECT_GE(lists, 2);
    EXPECT_GE(framed, 5);
}

// Every step answered in a context menu, in teaching mode: the right click
// on its target opens the menu where the workspace places it (lifted near
// the window's foot, turned left near its right edge), and the hint laid
// out before stays in sight beside it.
TEST_F(CandidateView, EveryContextMenuStepsHintStaysClearOfTheOpenMenu)
{
    int menus = 0;
    const auto menuStep = [](const StepRecord &r) {
        const QString code = r.stepCode();
        return code.startsWith(u'3') || code.startsWith(u'4') || code.startsWith(u'5') || r.slice(stepcol::KeyField1, 1) == u"R";
    };
    teachSteps(menuStep, [&](const StepRecord &, int s) {
        if (!ws->Label1->isVisible()) return;
        QRect opened;
        FrmMain::setMenuPicker([&opened](QMenu *menu) -> QAction * {
            opened = QRect(menu->pos(), menu->sizeHint());
            return nullptr;
        });
        const QPoint at = ws->Label1->rect().center();
        QCursor::setPos(ws->Label1->mapToGlobal(at));
        QTest::mouseClick(ws->Label1, Qt::RightButton, {}, at);
        FrmMain::setMenuPicker(nullptr);
        if (opened.isEmpty()) return;
        ++menus;
        const QRect hint(ws->LHelp->mapToGlobal(QPoint(0, 0)), ws->LHelp->size());
        EXPECT_FALSE(hint.intersects(opened)) << ws->LHelp->caption().toStdString() << " lies under the menu "
                                              << rectText(hint) << " " << rectText(opened) << " at step " << s;
    });
    EXPECT_GE(menus, 10);
}

// Unit 3 question 3: the teaching hint names the keys that clear B2 and
// nothing after them, for each of them alone finishes the question.
TEST_F(CandidateView, TheClearingHintNamesTheKeysThatClearAlone)
{
    startUnit(2);
    nextUntil(3);
    for (const auto &[key, name] : {std::pair{Qt::Key_Delete, "Delete"}, std::pair{Qt::Key_Backspace, "Backspace"}}) {
        SCOPED_TRACE(name);
        clickPanelButton(QStringLiteral("CmdGN_2"));   // 重做本题
        clock.clock.advance(300);
        ASSERT_EQ(ModData::CurStepNo, 1);
        clickPanelButton(QStringLiteral("CmdGN_6"));
        clock.clock.advance(300);
        const QString hint = ws->LHelp->caption();
        EXPECT_TRUE(hint.contains(QString::fromLatin1(name) + QStringLiteral("键"))) << hint.toStdString();
        EXPECT_FALSE(hint.contains(QStringLiteral("回车"))) << hint.toStdString() << ": asks for Enter after a key that clears alone";
        QTest::keyClick(ws, key);
        EXPECT_EQ(StepRecord(ModData::StepLine).stepCodeValue(), 9999) << name << " alone did not clear B2";
    }
}

// Unit 5 question 5 in teaching mode: the column border to drag has the
// green frame round it, and the hint stands by it, not across the sheet;
// a press on the frame's edge answers nothing.
TEST_F(CandidateView, TheColumnBorderToDragIsFramedAndHintedByIt)
{
    const auto onSheet = [this](QWidget *w) { return QRect(w->mapTo(ws->PicMain, QPoint(0, 0)), w->size()); };
    startUnit(4);
    nextUntil(5);
    clickPanelButton(QStringLiteral("CmdGN_6"));
    clock.clock.advance(300);
    QWidget *border = control(QStringLiteral("Image5"));
    QWidget *frame = control(QStringLiteral("Shape4"));
    ASSERT_TRUE(border->isVisible());
    EXPECT_TRUE(frame->isVisible() && onSheet(frame).contains(onSheet(border)) &&
                onSheet(border).adjusted(-4, -4, 4, 4).contains(onSheet(frame)))
        << "the border has no frame of its own";
    const QRect hint = onSheet(ws->LHelp), near = onSheet(border).adjusted(-40, -40, 40, 40);
    EXPECT_TRUE(hint.intersects(near)) << "the hint stands far from the border " << rectText(hint);
    QTest::mouseClick(ws->Label4, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(ModData::CurStepNo, 1) << "a press by the border answered the drag";
}

// Teaching mode frames what the help page says it frames and only names
// the rest: a tab still to choose, a list's item, a key alone, a typed
// answer's box and a dragged tab, chart or picture carry no frame; a click,
// right click or hover on the sheet or in a dialog has its red frame.
TEST_F(TaughtScreens, TeachingFramesWhatTheHelpSaysItFrames)
{
    const QString tips = bankgen::sampleHelpPage(3).join(u'\n'), faq = bankgen::sampleHelpPage(4).join(u'\n');
    EXPECT_FALSE(tips.contains(QStringLiteral("下一步的位置会用红框标出"))) << "the help promises every step a red frame";
    EXPECT_TRUE(tips.contains(QStringLiteral("哪些加框、哪些只写在提示中")));
    EXPECT_TRUE(faq.contains(QStringLiteral("要单击、双击、右击或指向的单元格、行号、列标、工作表标签、图表，对话框中的按钮和选项")));
    enum Kind { TabToChoose, ListItem, KeyAlone, TypedBox, Dragged, Clicked, kKinds };
    const char *const named[] = {"对话框中要选的选项卡", "列表框或打开的下拉列表中要选的项目", "要按的键", "要输入的内容",
                                 "要拖动的工作表标签、图表和图片"};
    const QString unframed = faq.section(QStringLiteral("以下不加框，只在提示中写出名称"), 1).section(QStringLiteral("</p>"), 0, 0);
    for (const char *n : named) EXPECT_TRUE(unframed.contains(QString::fromUtf8(n))) << n;
    std::array<int, kKinds> seen{};
    for (const TaughtScreen &t : taught) {
        const StepRecord &r = t.record;
        bool ribbon = false;
        for (int k = 1; k <= 4; ++k) ribbon = ribbon || r.answerSlot(k).startsWith(u'H');
        const int code = r.stepCodeValue();
        const bool typed = code == 20 || code == 21 || code == 23 || code == 24 || code == 25 || code == 27;
        Kind kind = kKinds;
        if (r.isTabStep() && r.tabShown() != r.tabExpected()) kind = TabToChoose;
        else if (r.isListStep()) kind = ListItem;
        else if (code >= 6000 && code < 7000 && !ribbon && !r.hasLabel1()) kind = KeyAlone;
        else if (typed) kind = TypedBox;
        else if (code >= 8001 && code <= 8009 && !r.hasLabel4()) kind = Dragged;
        else if ((code == 1 || code == 2 || code == 3 || code == 30 || (code >= 3000 && code < 6000) || code >= 9000)
                 && r.hasLabel1())
            kind = Clicked;
        if (kind == kKinds) continue;
        ++seen[size_t(kind)];
        switch (kind) {
        case Clicked: EXPECT_TRUE(t.redOnTarget) << where(t) << ": no red frame round its target"; break;
        case ListItem:
        case TypedBox: EXPECT_FALSE(t.redFrame) << where(t); break;
        default: EXPECT_FALSE(t.redFrame || t.greenFrame) << where(t); break;
        }
    }
    for (int k = 0; k < kKinds; ++k) EXPECT_GE(seen[size_t(k)], 1) << "no step of kind " << k;
}

// A dialog step whose tab is not yet in front names the tab to choose and
// hides the frame (the shrunk hotspot frames nothing); the tab to choose is
// a real target. A step shown on its own tab frames the hotspot, and a wrong
// tab chosen there moves that visible frame onto the tab to come back to.
TEST_F(CandidateView, EveryDialogTabStepNamesAndFramesTheTabToChoose)
{
    const auto onSheet = [this](QWidget *w) { return QRect(w->mapTo(ws->PicMain, QPoint(0, 0)), w->size()); };
    int away = 0, wrongClicks = 0;
    teachSteps([](const StepRecord &r) { return r.isTabStep(); }, [&](const StepRecord &r, int) {
        if (r.tabExpected() < 1 || r.tabExpected() > ws->TabCount) return;
        const int expected = r.tabExpected();
        const QString hint = QStringLiteral("请选择第%1个选项卡").arg(expected);
        QWidget *tab = ws->LblXXK(expected);
        ASSERT_NE(tab, nullptr);
        EXPECT_GT(tab->width(), 1);
        EXPECT_GT(tab->height(), 1);
        if (r.tabShown() != expected) {
            ++away;
            EXPECT_EQ(ws->LHelp->caption(), hint);
            EXPECT_TRUE(ws->Shape1->isHidden()) << "a frame stands round a hotspot shrunk to nothing";
            return;
        }
        if (ws->Shape1->isHidden()) return;
        const int other = expected == 1 ? 2 : 1;
        if (other > ws->TabCount) return;
        ++wrongClicks;
        QTest::mouseClick(ws->LblXXK(other), Qt::LeftButton);
        EXPECT_EQ(ws->LHelp->caption(), hint);
        EXPECT_TRUE(!ws->Shape1->isHidden() && onSheet(ws->Shape1).contains(onSheet(tab).center()))
            << "tab " << expected << " to come back to is not framed";
    });
    EXPECT_GE(away, 1);
    EXPECT_GE(wrongClicks, 1);
}
