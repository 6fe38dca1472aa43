// Every sample question demonstrated from step 1 to its end, started from
// the panel's "操作演示" as the candidate starts it, on the fake clock. Each
// action the demonstration performs is then done on the workspace laid out
// at the same step, and the workspace must take it to the step the
// demonstration went on with: a click at the demonstration's point lands on
// the hotspot the workspace judges, a typed text passes its answer rule, a
// context-menu entry is the one it accepts, the list the pointer stands on
// holds the entry the step names, a dragged picture is let go where
// it accepts it, a ribbon press and every drop-down item click lands on the
// hotspot or item the workspace takes (the tab header first, the flyout's
// item), a dialog tab is chosen on its label.
// The table below says how each kind of step is checked; a step the
// demonstration only pauses on is named there, not skipped.
#include "demopractice.h"
#include "questions.h"

#include "base/twips.h"
#include "demo/frmyanshi.h"
#include "workspace/answerrules.h"
#include "workspace/contextmenu.h"
#include "workspace/dragrules.h"
#include "workspace/sysmenu.h"
#include "platform/vbpicture.h"

#include <QAction>
#include <QListWidgetItem>
#include <QMenu>
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <tuple>

namespace {

using Kind = demostep::Kind;

// How the check treats each kind of step.
enum class Check {
    Replayed,     // done on the workspace at the demonstration's point or with its text
    Keystroke,    // the demonstration pauses: the keystroke is the candidate's
    Pause,        // 8888: the workspace advances by itself too
    Last,         // 9999: the demonstration ends
};
const std::map<Kind, Check> kChecks{
    {Kind::Click, Check::Replayed},        {Kind::DoubleClick, Check::Replayed},
    {Kind::RightClick, Check::Replayed},   {Kind::Hover, Check::Replayed},
    {Kind::Band, Check::Replayed},         {Kind::DragOnto, Check::Replayed},
    {Kind::DragPicture, Check::Replayed},  {Kind::Type, Check::Replayed},
    {Kind::ContextMenu, Check::Replayed},  {Kind::List, Check::Replayed},
    {Kind::Keystroke, Check::Keystroke},   {Kind::Ribbon, Check::Replayed},
    {Kind::TabSwitch, Check::Replayed},    {Kind::SelfAdvancing, Check::Pause},
    {Kind::Last, Check::Last},
};

using testutil::buttonOf;
using testutil::modifiersOf;

}  // namespace

class DemoSample : public DemoPractice, public ::testing::WithParamInterface<int> {
protected:
    QPoint m_pictureSeen;   // the dragged picture's corner as drawn when the demonstration let it go
    std::optional<QPoint> m_headerSeen;   // where the pointer stood on a cascade's header

    // Window twips of the screen to a widget of the workspace's sheet.
    QWidget *hitAt(QPoint twipsAt, QPoint *local) const
    {
        const QPoint px(twips::pxX(twipsAt.x()), twips::pxY(twipsAt.y()));
        QWidget *w = ws->PicMain->childAt(px);
        if (!w) w = ws->PicMain;
        *local = w->mapFrom(ws->PicMain, px);
        return w;
    }
    static void move(QWidget *w, QPoint pos, Qt::MouseButtons held = {}, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, held, m);
        QCoreApplication::sendEvent(w, &ev);
    }

    // A part of a ribbon or dialog-tab step, clicked on the workspace where
    // the demonstration clicked it: the control there must be the kind the
    // part names (the item's own index is for the workspace to judge), and
    // for a dialog tab the label of the tab the step expects.
    void replayPart(const DemoAction &a, const StepRecord &r)
    {
        using Part = DemoAction::Part;
        QPoint local;
        QWidget *w = hitAt(a.at, &local);
        const QString name = w->objectName();
        const QString prefix = a.part == Part::TabHeader || a.part == Part::Press ? QStringLiteral("LblZHU_")
                               : a.part == Part::FirstItem                         ? QStringLiteral("Lbl1J_")
                               : a.part == Part::SecondItem                        ? QStringLiteral("Lbl2J_")
                                                                                   : QStringLiteral("LblXXK_");
        if (a.part == Part::Press && w == ws->Label4) {
            // A menu of the sheet opens as the pointer comes onto Label4.
            move(w, local);
            return;
        }
        EXPECT_TRUE(name.startsWith(prefix)) << "the " << int(a.part) << " part lands on " << name.toStdString()
                                             << " at " << a.at.x() << ", " << a.at.y();
        if (a.part == Part::DialogTab) {
            EXPECT_EQ(name.toStdString(), (prefix + QString::number(r.tabExpected())).toStdString())
                << "the click lands on the expected tab";
        }
        // The hand comes onto a ribbon button before it presses: the press
        // shows its picture, and opens its panel, where the hover put them.
        if (a.part == Part::TabHeader || a.part == Part::Press) move(w, local);
        QTest::mouseClick(w, Qt::LeftButton, {}, local);
    }

    // Does action a on the workspace laid out at its step.
    void replay(const DemoAction &a, const StepRecord &r)
    {
        const int v = r.stepCodeValue();
        QPoint local;
        if (a.part != DemoAction::Part::Whole) {
            replayPart(a, r);
            return;
        }
        switch (a.kind) {
        case Kind::Click:
        case Kind::RightClick: {
            QWidget *w = hitAt(a.at, &local);
            EXPECT_EQ(w, ws->Label1) << "the click lands on " << w->objectName().toStdString() << " at " << a.at.x() << ", " << a.at.y();
            const bool nine = v >= 9000 && v <= 9999;
            const Qt::MouseButton b = a.kind == Kind::RightClick ? Qt::RightButton : nine ? buttonOf(v % 100) : Qt::LeftButton;
            QTest::mouseClick(w, b, nine ? modifiersOf((v / 100) % 10) : Qt::KeyboardModifiers(), local);
            break;
        }
        case Kind::DoubleClick: {
            QWidget *w = hitAt(a.at, &local);
            EXPECT_EQ(w, ws->Label1) << "the double click lands on " << w->objectName().toStdString();
            QTest::mousePress(w, Qt::LeftButton, {}, local);
            QTest::mouseRelease(w, Qt::LeftButton, {}, local);
            QTest::mouseDClick(w, Qt::LeftButton, {}, local);
            QTest::mouseRelease(w, Qt::LeftButton, {}, local);
            break;
        }
        case Kind::Hover: {
            QWidget *w = hitAt(a.at, &local);
            EXPECT_EQ(w, ws->Label1) << "the pointer comes onto " << w->objectName().toStdString();
            move(w, local);
            break;
        }
        case Kind::Band:
        case Kind::DragOnto: {
            QWidget *from = hitAt(a.from, &local);
            EXPECT_EQ(from, ws->Label4) << "the drag starts on " << from->objectName().toStdString();
            const Qt::KeyboardModifiers m = modifiersOf(r.bandShift());
            QTest::mousePress(ws->Label4, Qt::LeftButton, m, local);
            const QPoint start = local;
            const QPoint end = ws->Label4->mapFrom(ws->PicMain, QPoint(twips::pxX(a.at.x()), twips::pxY(a.at.y())));
            for (int i = 1; i <= 4; ++i) move(ws->Label4, start + (end - start) * i / 4, Qt::LeftButton, m);
            QTest::mouseRelease(ws->Label4, Qt::LeftButton, m, end);
            break;
        }
        case Kind::DragPicture: {
            // The workspace judges the picture's corner, which follows the
            // pointer: a candidate who lets the picture go where the
            // demonstration was seen to leave it, a hand's two pixels
            // either way on each axis, has it accepted.
            const dragrules::Image5Release letGo = dragrules::image5Released(
                r, {a.imageAt.x(), a.imageAt.y()}, ModData::ScaleX, ModData::ScaleY);
            EXPECT_EQ(letGo.verdict.kind, Verdict::Next)
                << "let go at " << a.imageAt.x() << ", " << a.imageAt.y() << ", where the workspace refuses the drop";
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const QPointF copied((m_pictureSeen.x() + dx) * 15.0, (m_pictureSeen.y() + dy) * 15.0);
                    EXPECT_EQ(dragrules::image5Released(r, {copied.x(), copied.y()}, ModData::ScaleX, ModData::ScaleY)
                                  .verdict.kind,
                              Verdict::Next)
                        << "seen let go at pixel " << m_pictureSeen.x() << ", " << m_pictureSeen.y()
                        << "; copied at " << dx << ", " << dy << " from there the workspace refuses the drop";
                }
            if (letGo.verdict.kind == Verdict::Next) layOut(a.step + 1);
            break;
        }
        case Kind::Type: replayTyping(a, r); break;
        case Kind::ContextMenu: {
            const QString name = QString::fromUtf16(sysmenu::kGroupRows[a.group - 1].items) +
                                 QStringLiteral("_%1").arg(a.element);
            int opened = 0;
            // Where the demonstration chose the entry, on the screen.
            const QPoint chosen = ws->PicMain->mapToGlobal(QPoint(twips::pxX(a.at.x()), twips::pxY(a.at.y())));
            FrmMain::setMenuPicker([&](QMenu *menu) -> QAction * {
                ++opened;
                auto *item = menu->findChild<QAction *>(name);
                EXPECT_NE(item, nullptr) << name.toStdString();
                if (!item) return nullptr;
                EXPECT_EQ(item->text(), a.text) << "the drawn entry is the workspace's";
                // The menu the workspace opens, judged by its own hit rule
                // at the demonstration's point: the entry, in the submenu
                // where the workspace opens it for a cascade.
                auto *sub = qobject_cast<QMenu *>(item->parent());
                const bool cascade = sub && sub != menu;
                // Laid out at the size it pops up with.
                menu->resize(menu->sizeHint());
                menu->actionGeometry(item);
                if (cascade) {
                    sub->resize(sub->sizeHint());
                    sub->actionGeometry(item);
                }
                EXPECT_EQ(cascade, m_headerSeen.has_value()) << "a submenu opened exactly for a cascade's entry";
                if (cascade && m_headerSeen) {
                    const QPoint header = ws->PicMain->mapToGlobal(QPoint(twips::pxX(m_headerSeen->x()), twips::pxY(m_headerSeen->y())));
                    EXPECT_EQ(menu->actionAt(header - menu->pos()), sub->menuAction())
                        << "the demonstration opened the submenu at " << header.x() << ", " << header.y()
                        << ", off the workspace's header row";
                }
                const QAction *hit = cascade ? sub->actionAt(chosen - contextmenu::placeSubmenu(menu, menu->pos(), sub))
                                             : menu->actionAt(chosen - menu->pos());
                EXPECT_EQ(hit, item) << "the demonstration chose " << a.text.toStdString() << " at " << chosen.x()
                                     << ", " << chosen.y() << "; there the workspace's menu at " << menu->pos().x()
                                     << ", " << menu->pos().y() << " has " << (hit ? hit->text().toStdString() : "nothing");
                return item;
            });
            QWidget *w = hitAt(a.from, &local);
            EXPECT_EQ(w, ws->Label1) << "the right click lands on " << w->objectName().toStdString();
            // The menu opens at the pointer: it stands where the right click is.
            QCursor::setPos(w->mapToGlobal(local));
            QTest::mouseClick(w, Qt::RightButton, {}, local);
            EXPECT_EQ(opened, 1) << "the right click opened the workspace's menu";
            FrmMain::setMenuPicker(nullptr);
            break;
        }
        case Kind::List: {
            // The demonstration points at the list and chooses nothing: the
            // candidate clicks the entry the step names.
            auto *list = find<VbListBox>(ws, QStringLiteral("LstLA"));
            const QPoint px(twips::pxX(a.at.x()), twips::pxY(a.at.y()));
            EXPECT_TRUE(list->geometry().contains(list->parentWidget()->mapFrom(ws->PicMain, px)))
                << "the pointer stands on the list";
            QListWidgetItem *item = list->item(a.element);
            ASSERT_NE(item, nullptr) << "the step names an entry of the list";
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            break;
        }
        default: ADD_FAILURE() << "no replay for " << demostep::nameOf(a.kind);
        }
    }

    // The typed text against the workspace's answer rule for the step, and
    // the confirming click on the red box where the step asks for one.
    void replayTyping(const DemoAction &a, const StepRecord &r)
    {
        const QString code = r.stepCode();
        const QString common = ModData::CommonFile;
        Verdict v;
        if (code == u"0020" || code == u"0025") v = answerrules::text1Changed(r, common, a.text);
        else if (code == u"0021") v = answerrules::text2Changed(r, common, a.text);
        else if (code == u"0027") v = answerrules::text3Changed(r, common, a.text);
        else if (code == u"0024" || code == u"0028") v = answerrules::enterPressed(r, common, 13, a.text);
        else if (code == u"0023") v = Verdict::next();   // nothing typed: the selection is the candidate's
        if (code == u"0022" || code == u"0026") {
            QPoint local;
            QWidget *w = hitAt(a.at, &local);
            EXPECT_EQ(w, ws->Label1) << "the confirming click lands on " << w->objectName().toStdString();
            v = answerrules::confirmedByClick(r, common, a.text);
        }
        EXPECT_EQ(v.kind, Verdict::Next) << "typed \"" << a.text.toStdString() << "\" on " << code.toStdString();
        if (v.kind == Verdict::Next) layOut(a.step + 1);
    }
};

TEST_P(DemoSample, EveryQuestionIsDemonstratedToItsEndAndEachActionIsOneTheWorkspaceTakes)
{
    const int unit = GetParam();
    startUnit(unit);
    if (HasFatalFailure()) return;
    std::map<Kind, int> seen;
    int highlights = 0;
    for (int tm = 1; tm <= ModData::TmCount; ++tm) {
        const QString code = question::codeText(ModData::TmCode[size_t(tm)]);
        SCOPED_TRACE("question " + code.toStdString());
        nextUntil(tm);
        if (HasFatalFailure()) return;
        const auto records = recordsOf(tm);
        ASSERT_FALSE(records.empty());
        const int16_t stepBefore = ModData::CurStepNo;
        const QString lineBefore = ModData::StepLine;
        const auto questionState = [] {
            return std::tuple(ModData::TmState, ModData::TmDone, ModData::TmStepNo, ModData::TmPic);
        };
        const auto stateBefore = questionState();

        const Demonstrated p = demonstrate(int(records.size()));
        if (HasFatalFailure()) return;
        // What is drawn at the pointer acts with its hot spot: the cursor
        // file's own, or the arrow's tip.
        for (size_t i = 0; i < p.actions.size(); ++i) {
            if (p.actions[i].paused) continue;
            EXPECT_EQ(p.drawnAt[i].at, p.heldAt[i]) << "step " << p.actions[i].step << ": the pointer is drawn with its hot spot at "
                                                    << p.drawnAt[i].at.x() << ", " << p.drawnAt[i].at.y() << ", off the point it acts on";
        }
        // Handed back at the candidate's step, in practice again.
        EXPECT_EQ(ModData::DemoRunning, ModData::kFalse);
        EXPECT_EQ(ModData::CurStepNo, stepBefore);
        EXPECT_EQ(ModData::StepLine, lineBefore);
        EXPECT_EQ(ModData::KsModel, ksmodel::kPractice);
        EXPECT_TRUE(questionState() == stateBefore) << "the demonstration wrote question state";
        EXPECT_TRUE(panel->isVisible() && ws->isVisible());
        ASSERT_FALSE(p.steps.empty());
        EXPECT_EQ(p.dragsWithoutLook, 0) << "a drag's pointer vanished: its cursor file is missing";
        EXPECT_EQ(p.highlightsMissing, 0) << "a clicked item's highlight is not in the bank";
        highlights += p.highlights;
        EXPECT_EQ(records[size_t(p.steps.back() - 1)].stepCode(), QStringLiteral("9999"))
            << "the demonstration ended at the question's last step";

        // Every step laid out has its kind in the table, and every action is checked.
        size_t next = 0;
        for (size_t i = 0; i < p.steps.size(); ++i) {
            const int s = p.steps[i];
            const StepRecord &r = records[size_t(s - 1)];
            const Kind kind = demostep::kindOf(r);
            ++seen[kind];
            SCOPED_TRACE(QStringLiteral("step %1 (%2, %3)").arg(s).arg(r.stepCode(), QString::fromLatin1(demostep::nameOf(kind))).toStdString());
            const auto row = kChecks.find(kind);
            ASSERT_NE(row, kChecks.end()) << "a kind of step the table does not name";
            if (row->second == Check::Last) continue;
            if (row->second == Check::Replayed) layOut(s);
            // The parts that do not end the step, each taken by the workspace without advancing.
            while (next < p.actions.size() && p.actions[next].partial) {
                const DemoAction &part = p.actions[next++];
                EXPECT_EQ(part.step, s);
                replayPart(part, r);
                if (HasFatalFailure()) return;
                EXPECT_EQ(ModData::CurStepNo, s) << "a part of the step does not end it";
            }
            ASSERT_LT(next, p.actions.size()) << "the step ended without an action";
            const DemoAction &a = p.actions[next++];
            EXPECT_EQ(a.step, s);
            EXPECT_EQ(a.kind, kind == Kind::TabSwitch ? demostep::kindBehindTab(r) : kind);
            EXPECT_EQ(a.paused, row->second != Check::Replayed) << "the demonstration acts exactly where the table says";
            if (row->second != Check::Replayed) continue;
            ASSERT_LT(i + 1, p.steps.size());
            if (const auto seen = p.picturesSeen.find(next - 1); seen != p.picturesSeen.end()) m_pictureSeen = seen->second;
            m_headerSeen.reset();
            if (const auto seen = p.headersSeen.find(next - 1); seen != p.headersSeen.end()) m_headerSeen = seen->second;
            replay(a, r);
            if (HasFatalFailure()) return;
            EXPECT_EQ(ModData::CurStepNo, p.steps[i + 1]) << "the workspace took the action to the demonstration's next step";
        }
        EXPECT_EQ(next, p.actions.size());
    }
    // A unit with an item that opens a second level lights that item up.
    const auto steps = [&] {
        std::vector<const bankgen::sample::Step *> out;
        for (const auto &q : bankgen::sample::units()[size_t(unit)].questions)
            for (const auto &st : q.steps) out.push_back(&st);
        return out;
    }();
    if (std::any_of(steps.begin(), steps.end(), [](const auto *st) { return st->item2 != 0; })) {
        EXPECT_GT(highlights, 0) << "no item's highlight was looked at";
    }
    std::cout << "  unit " << unit << ":";
    for (const auto &[kind, n] : seen) std::cout << ' ' << demostep::nameOf(kind) << ' ' << n;
    std::cout << '\n';
}

INSTANTIATE_TEST_SUITE_P(Units, DemoSample, ::testing::Range(0, int(bankgen::sample::units().size())));

// ---- units 4-6 ------------------------------------------------------------------

class DemoDrop : public DemoSample {};

// Unit 5 question 12: the demonstration lets the picture go with its corner
// in H1 (540 to 611, 202 to 219 pixels), half a row past H's left edge and
// row 1's foot, not centred on the pointer half over the formula bar.
TEST_F(DemoDrop, ThePictureDraggedToH1EndsWithItsCornerInH1)
{
    startUnit(4);
    if (HasFatalFailure()) return;
    nextUntil(12);
    if (HasFatalFailure()) return;
    const Demonstrated p = demonstrate(int(recordsOf(12).size()));
    const auto drag = std::find_if(p.actions.begin(), p.actions.end(),
                                   [](const DemoAction &a) { return a.kind == Kind::DragPicture; });
    ASSERT_NE(drag, p.actions.end());
    EXPECT_EQ(twips::pxX(drag->imageAt.x()), 549);
    EXPECT_EQ(twips::pxY(drag->imageAt.y()), 211);
}

// Unit 5 question 5: the column border is taken where a hand grabs it, on
// C's right edge (pixel 252) in the header row, and carried far enough to be
// seen: let go 45 pixels on, the widening the finished screen shows, past
// the half column (36 pixels) the text names and the workspace judges.
TEST_F(DemoDrop, TheColumnBorderIsTakenOnTheBorderAndWidenedAsTheFinishedScreenShows)
{
    startUnit(4);
    if (HasFatalFailure()) return;
    nextUntil(5);
    if (HasFatalFailure()) return;
    const auto records = recordsOf(5);
    const Demonstrated p = demonstrate(int(records.size()));
    const auto drag = std::find_if(p.actions.begin(), p.actions.end(),
                                   [](const DemoAction &a) { return a.kind == Kind::DragPicture; });
    ASSERT_NE(drag, p.actions.end());
    EXPECT_EQ(twips::pxX(drag->from.x()), 252) << "pressed off the border";
    EXPECT_GE(twips::pxY(drag->from.y()), 184) << "pressed off the header row";
    EXPECT_LT(twips::pxY(drag->from.y()), 202) << "pressed off the header row";
    const int start = 248;   // the border picture's left, four pixels before the edge
    EXPECT_EQ(twips::pxX(drag->imageAt.x()) - start, 45) << "the demonstration widens C by another width";
    const auto &last = bankgen::sample::units()[4].questions[4].steps.back();
    EXPECT_TRUE(last.formats.contains(QStringLiteral("C=width:45"))) << last.formats.join(u' ').toStdString();
    // The workspace's rule: 36 pixels or more.
    const StepRecord &r = records[size_t(drag->step - 1)];
    for (const auto &[widened, accepted] : {std::pair{35, false}, {36, true}, {45, true}}) {
        const dragrules::Image5Place at{(start + widened) * 15.0, drag->imageAt.y()};
        EXPECT_EQ(dragrules::image5Released(r, at, ModData::ScaleX, ModData::ScaleY).verdict.kind == Verdict::Next, accepted)
            << "widened by " << widened;
    }
}

// Unit 1 question 2: Enter ends the entry; the finished screen's formula bar
// is the screenshot's (C6, empty), not the box the answer was typed into.
TEST_F(DemoDrop, TheFinishedScreensFormulaBarFollowsTheNameBox)
{
    startUnit(0);
    if (HasFatalFailure()) return;
    nextUntil(2);
    if (HasFatalFailure()) return;
    const int last = int(recordsOf(2).size());
    clickPanelButton(QStringLiteral("CmdGN_7"));
    clock.clock.advance(200);
    ASSERT_TRUE(FrmYanShi::isLoaded());
    FrmYanShi *demo = FrmYanShi::instance();
    bool seen = false;
    for (int tick = 0; tick < 2000 && FrmYanShi::isLoaded(); ++tick) {
        clock.clock.advance(100);
        if (!FrmYanShi::isLoaded() || demo->demoStep() != last) continue;
        seen = true;
        EXPECT_TRUE(demo->Text4->isHidden()) << "the formula bar still shows " << demo->Text4->text().toStdString();
        break;
    }
    EXPECT_TRUE(seen) << "the finished screen was not shown";
}

// Unit 3 question 8: the pointer comes to 销售 from under it and drags
// across it; it passes over no letter of the word before the word is being
// selected, and the word ends selected.
TEST_F(DemoDrop, ThePointerSelectsTheWordWithoutCrossingItFirst)
{
    startUnit(2);
    if (HasFatalFailure()) return;
    nextUntil(8);
    if (HasFatalFailure()) return;
    clickPanelButton(QStringLiteral("CmdGN_7"));
    clock.clock.advance(200);
    ASSERT_TRUE(FrmYanShi::isLoaded());
    FrmYanShi *demo = FrmYanShi::instance();
    const QString word = QStringLiteral("销售");
    int crossed = 0, inside = 0;
    QString selected;
    QPoint last(twips::pxX(demo->pointerPos().x()), twips::pxY(demo->pointerPos().y()));
    for (int tick = 0; tick < 2000 && FrmYanShi::isLoaded() && demo->demoStep() == 1; ++tick) {
        clock.clock.advance(100);
        if (!FrmYanShi::isLoaded() || demo->demoStep() != 1) break;
        const QPoint at(twips::pxX(demo->pointerPos().x()), twips::pxY(demo->pointerPos().y()));
        const int start = int(demo->Text1->text().indexOf(word));
        ASSERT_GE(start, 0);
        // Every pixel of the way since the last tick: over the word's middle?
        const int pixels = std::max(std::abs(at.x() - last.x()), std::abs(at.y() - last.y()));
        bool over = false;
        for (int i = 1; i <= pixels && !over; ++i) {
            const QPoint local = demo->Text1->mapFrom(demo, last + (at - last) * i / pixels);
            const int pos = demo->Text1->rect().contains(local) ? demo->Text1->cursorPositionAt(local) : -1;
            over = pos > start && pos < start + word.size();
        }
        if (over) {
            ++inside;
            if (demo->Text1->selectedText().isEmpty()) ++crossed;
        }
        last = at;
        if (!demo->Text1->selectedText().isEmpty()) selected = demo->Text1->selectedText();
    }
    EXPECT_EQ(crossed, 0) << "the pointer passed over the word before selecting it";
    EXPECT_GT(inside, 0) << "the pointer never dragged across the word";
    EXPECT_EQ(selected, word);
}
