// Every press and release the demonstration shows, copied by a candidate:
// each sample question demonstrated from step 1 on the screens candidates
// have (1024x768, where the windows fill the width, 1280x800 and 1366x768,
// the windows centred away from the corner; 1024x768 and 1280x800 at 120
// dots an inch), the windows placed by the program's own placement rule.
// Wherever the click marker blinks, the drawn pointer's hot spot (the
// arrow's tip, the drag cursor's own hot spot) stands on the same point and
// is seen there, in front of the answer box or list it may stand on. That
// point, given to the workspace laid out at the same step as real mouse
// events through its window (a click with the step's button and keys, a
// double click, a hover, a drag with the step's keys held, a selection
// dragged across the answer box, the click into the box the answer is typed
// into, a ribbon, drop-down or dialog-tab press, a dialog list's entry),
// lands on what the step names as the workspace draws it (the control the
// real window finds under the pixel, the entry the real list draws there,
// the context menu's entry where the workspace pops it up), 3 pixels in
// from its edges, clear of the docked question panel, and takes the
// question where the demonstration went on. A dragged picture is let go
// where it was last seen carried, and a hand 3 pixels short of that still
// takes the drop. Each question is copied twice from one demonstration: in
// practice, then in teaching mode (手把手教), where the hint and the frames
// show over the screen and must take none of those presses.
#include "demopractice.h"
#include "questions.h"

#include "base/stepcodes.h"
#include "base/twips.h"
#include "demo/demoribbon.h"
#include "demo/frmyanshi.h"
#include "workspace/answerrules.h"
#include "workspace/contextmenu.h"
#include "workspace/dragrules.h"
#include "workspace/sysmenu.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <ostream>

namespace {

using Kind = demostep::Kind;
using testutil::buttonOf;
using testutil::modifiersOf;

struct Screen {
    const char *name;
    QSize size;
    double scale;   // ScaleX and ScaleY: 1 at 96 dots an inch, 0.8 at 120
};
const Screen kScreens[] = {
    {"1024x768", {1024, 768}, 1.0},
    {"1280x800", {1280, 800}, 1.0},
    {"1366x768", {1366, 768}, 1.0},
    {"1024x768at120dpi", {1024, 768}, 0.8},
    {"1280x800at120dpi", {1280, 800}, 0.8},
};

struct Case {
    int unit;   // from 0
    Screen screen;
};
// The name CTest lists the case under.
void PrintTo(const Case &c, std::ostream *os) { *os << "unit " << c.unit + 1 << " on " << c.screen.name; }

// A hand copies a point this far off either way on each axis.
constexpr int kHand = 3;

int apart(QPoint a, QPoint b) { return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())); }

// What a press or release names on the workspace: a control by its
// objectName, or an entry of the dialog list.
struct Named {
    QString control;
    int listEntry = -1;
    std::string text() const
    {
        return (listEntry >= 0 ? QStringLiteral("LstLA entry %1").arg(listEntry) : control).toStdString();
    }
};

}  // namespace

class DemoPoints : public DemoPractice, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        DemoPractice::SetUp();
        ModData::ScaleX = ModData::ScaleY = GetParam().screen.scale;
        FrmMain::setScreenSizeOverride(GetParam().screen.size);
    }

    // ---- the candidate's hand on the workspace's window ----------------------------------

    bool teaching = false;   // the copy is made in teaching mode
    int copied = 0;          // presses and releases checked, in the current mode
    int underHint = 0;       // of them, those within a hand's reach of the shown hint
    QRect hintOnScreen() const { return QRect(ws->LHelp->mapToGlobal(QPoint(0, 0)), ws->LHelp->size()); }

    QWindow *win() const { return ws->window()->windowHandle(); }
    QPoint local(QPoint global) const { return win()->mapFromGlobal(global); }
    QWidget *under(QPoint global) const { return ws->window()->childAt(local(global)); }

    // What the candidate finds under a screen pixel: the docked panel where
    // it stands over the workspace, else the control the real window finds
    // there, or the entry the real list draws there.
    std::string seenAt(QPoint g) const
    {
        if (panel->isVisible() && panel->frameGeometry().contains(g)) return "the question panel";
        QWidget *w = under(g);
        if (!w) return "nothing";
        auto *list = ws->LstLA;
        if (w == list->viewport() || w == list) {
            const QListWidgetItem *item = list->itemAt(list->viewport()->mapFromGlobal(g));
            return item ? QStringLiteral("LstLA entry %1").arg(list->row(item)).toStdString() : "LstLA, off its entries";
        }
        // A box's own inner parts (a multi-line box's viewport) are the box.
        for (QWidget *up = w; up && up != ws; up = up->parentWidget())
            if (up == ws->Text3) return "Text3";
        return w->objectName().toStdString();
    }
    // The press lands on what it names, a hand's 3 pixels either way too.
    void expectOn(QPoint g, const Named &n)
    {
        ++copied;
        if (ws->LHelp->isVisible() && hintOnScreen().adjusted(-kHand, -kHand, kHand, kHand).contains(g)) ++underHint;
        const std::string want = n.text();
        for (int dx = -kHand; dx <= kHand; ++dx)
            for (int dy = -kHand; dy <= kHand; ++dy)
                if (const std::string seen = seenAt(g + QPoint(dx, dy)); seen != want) {
                    ADD_FAILURE() << "at " << g.x() << ", " << g.y() << " (" << dx << ", " << dy << " from the point shown) on "
                                  << seen << ", not on " << want;
                    return;
                }
    }
    void press(QPoint g, const Named &n, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        expectOn(g, n);
        QTest::mouseMove(win(), local(g));
        QTest::mousePress(win(), b, m, local(g), 1000);
    }
    void release(QPoint g, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(win(), b, m, local(g));
    }
    void click(QPoint g, const Named &n, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        press(g, n, b, m);
        release(g, b, m);
    }
    void carry(QPoint from, const Named &grabbed, QPoint to, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        press(from, grabbed, b, m);
        const QPoint way = to - from;
        const int moves = std::max(std::abs(way.x()), std::abs(way.y())) / 4 + 1;
        for (int i = 1; i <= moves; ++i)
            QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, m, local(from + way * i / moves));
        release(to, b, m);
    }

    // ---- each kind of action, done where the demonstration showed it -------------------

    static QPoint onScreen(const Demonstrated &p, QPoint twipsAt) { return p.origin + pixelsOf(twipsAt); }
    // The point a press or release was shown at: the demonstration's pointer
    // there, on the screen, where the marker blinked on it, the question's
    // last press too, as the window closes (a drag that ends the question is
    // let go where the drawn pointer shows it). A ring is a press: green for
    // a double click and for nothing else, so a hand copies the press it saw.
    QPoint shown(const Demonstrated &p, size_t index, QPoint twipsAt) const
    {
        const DemoAction &a = p.actions[index];
        const QPoint at = onScreen(p, twipsAt);
        const bool twice = a.kind == Kind::DoubleClick && a.part == DemoAction::Part::Whole;
        const bool blinked = std::any_of(p.sightings.begin(), p.sightings.end(), [&](const Sighting &s) {
            return apart(p.origin + s.marker, at) <= 1 && (s.colour == QColor(0, 255, 0)) == twice;
        });
        const bool drag = a.kind == Kind::Band || a.kind == Kind::DragOnto || a.kind == Kind::DragPicture;
        const bool lastDrag = drag && index + 1 == p.actions.size() && twipsAt == a.at;
        EXPECT_TRUE(blinked || (lastDrag && apart(p.origin + p.drawnAt[index].at, at) <= 1))
            << "no " << (twice ? "green" : "red or yellow") << " marker blinked at " << at.x() << ", " << at.y();
        return at;
    }
    // Where the pointer only comes onto a place: seen there, and no ring
    // there, which a hand would copy as a click on whatever is drawn there.
    QPoint pointedAt(const Demonstrated &p, size_t index, QPoint twipsAt) const
    {
        const QPoint at = onScreen(p, twipsAt);
        EXPECT_TRUE(p.drawnAt[index].seen && apart(p.origin + p.drawnAt[index].at, at) <= 1)
            << "the pointer is not seen at " << at.x() << ", " << at.y();
        const bool ringed = std::any_of(p.sightings.begin(), p.sightings.end(), [&](const Sighting &s) {
            return s.step == p.actions[index].step && apart(p.origin + s.marker, at) <= 1;
        });
        EXPECT_FALSE(ringed) << "a ring marks a click at " << at.x() << ", " << at.y() << ", on " << seenAt(at)
                             << ", where the pointer need only come";
        return at;
    }

    // The box the step's answer is typed into.
    QWidget *answerBox(const StepRecord &r) const
    {
        if (r.stepCode() == stepcode::kTypePassword) return ws->Text2;
        if (r.stepCode() == stepcode::kTypeMultiLine) return ws->Text3;
        return ws->Text1;
    }

    // The control a part of a ribbon or dialog-tab step names, read from the
    // step record: the header of the button's tab, the button (Label4 for a
    // menu of the sheet), the first- or second-level item, the expected tab.
    static Named partNamed(const DemoAction &a, const StepRecord &r)
    {
        using Part = DemoAction::Part;
        const demoribbon::Answer answer = demoribbon::answerOf(r);
        switch (a.part) {
        case Part::TabHeader: return {QStringLiteral("LblZHU_%1").arg(answer.menuId / 100 + 60)};
        case Part::Press:
            if (answer.menuId > 2000) return {QStringLiteral("Label4")};
            return {QStringLiteral("LblZHU_%1").arg(answer.menuId < 100 ? answer.menuId : answer.zhuIndex)};
        case Part::FirstItem: return {QStringLiteral("Lbl1J_%1").arg(answer.item1)};
        case Part::SecondItem: return {QStringLiteral("Lbl2J_%1").arg(answer.item2)};
        case Part::DialogTab: return {QStringLiteral("LblXXK_%1").arg(r.tabExpected())};
        case Part::Whole: break;
        }
        return {};
    }

    void replay(const Demonstrated &p, size_t index, const StepRecord &r)
    {
        const DemoAction &a = p.actions[index];
        const int v = r.stepCodeValue();
        const Named label1{QStringLiteral("Label1")}, label4{QStringLiteral("Label4")};
        if (a.part != DemoAction::Part::Whole) {
            const Named n = partNamed(a, r);
            if (n.control == u"Label4") {
                // A menu of the sheet opens as the pointer comes onto Label4.
                const QPoint at = pointedAt(p, index, a.at);
                expectOn(at, n);
                QTest::mouseMove(win(), local(at));
                return;
            }
            click(shown(p, index, a.at), n, Qt::LeftButton);
            return;
        }
        switch (a.kind) {
        case Kind::Click: {
            const QPoint at = shown(p, index, a.at);
            const bool nine = v >= 9000 && v <= 9999;
            click(at, label1, nine ? buttonOf(v % 100) : Qt::LeftButton, nine ? modifiersOf((v / 100) % 10) : Qt::KeyboardModifiers());
            break;
        }
        case Kind::RightClick: click(shown(p, index, a.at), label1, Qt::RightButton); break;
        case Kind::DoubleClick: {
            const QPoint at = shown(p, index, a.at);
            expectOn(at, label1);
            QTest::mouseMove(win(), local(at));
            QTest::mouseDClick(win(), Qt::LeftButton, {}, local(at), 1000);
            break;
        }
        case Kind::Hover: {
            const QPoint at = shown(p, index, a.at);
            expectOn(at, label1);
            QTest::mouseMove(win(), local(at));
            break;
        }
        case Kind::Band:
        case Kind::DragOnto: {
            const QPoint to = shown(p, index, a.at);
            expectOn(to, label1);
            carry(shown(p, index, a.from), label4, to, Qt::LeftButton, modifiersOf(r.bandShift()));
            break;
        }
        case Kind::DragPicture: replayPictureDrag(p, index, r); break;
        case Kind::ContextMenu: replayMenu(p, index); break;
        case Kind::Type: replayTyping(p, index, r); break;
        case Kind::List: click(shown(p, index, a.at), {{}, r.expectedListIndex()}, Qt::LeftButton); break;
        default: ADD_FAILURE() << "no replay for " << demostep::nameOf(a.kind);
        }
    }

    // The right click opens the workspace's menu where it pops up on this
    // screen; the entry the demonstration chose is where it drew it in that
    // menu (its submenu for a cascade), a hand's 3 pixels either way too,
    // and the menu lies on the screen, so nothing moves it from there.
    void replayMenu(const Demonstrated &p, size_t index)
    {
        const DemoAction &a = p.actions[index];
        const QString name = QString::fromUtf16(sysmenu::kGroupRows[a.group - 1].items) + QStringLiteral("_%1").arg(a.element);
        const QPoint chosen = shown(p, index, a.at);
        const QRect screen(QPoint(0, 0), GetParam().screen.size);
        int opened = 0;
        FrmMain::setMenuPicker([&](QMenu *menu) -> QAction * {
            ++opened;
            auto *item = menu->findChild<QAction *>(name);
            EXPECT_NE(item, nullptr) << name.toStdString();
            if (!item) return nullptr;
            menu->resize(menu->sizeHint());
            EXPECT_TRUE(screen.contains(menu->geometry())) << "the menu pops up off the screen";
            auto *sub = qobject_cast<QMenu *>(item->parent());
            const bool cascade = sub && sub != menu;
            QPoint subAt;
            if (cascade) {
                sub->resize(sub->sizeHint());
                subAt = contextmenu::placeSubmenu(menu, menu->pos(), sub);
                EXPECT_TRUE(screen.contains(QRect(subAt, sub->size()))) << "the submenu opens off the screen";
            }
            for (int dx = -kHand; dx <= kHand; ++dx)
                for (int dy = -kHand; dy <= kHand; ++dy) {
                    const QPoint g = chosen + QPoint(dx, dy);
                    const QAction *hit = cascade ? sub->actionAt(g - subAt) : menu->actionAt(g - menu->pos());
                    if (hit == item) continue;
                    ADD_FAILURE() << "the demonstration chose " << a.text.toStdString() << " at " << chosen.x() << ", "
                                  << chosen.y() << "; " << dx << ", " << dy << " from there the workspace's menu has "
                                  << (hit ? hit->text().toStdString() : "nothing");
                    return item;
                }
            return item;
        });
        // The menu pops up at the pointer: it stands where the right click is.
        const QPoint from = shown(p, index, a.from);
        QCursor::setPos(from);
        click(from, {QStringLiteral("Label1")}, Qt::RightButton);
        EXPECT_EQ(opened, 1) << "the right click opened no menu";
        FrmMain::setMenuPicker(nullptr);
    }

    // Let go where the picture was last seen carried (no marker blinks
    // there), by a hand 3 pixels short of it and by one 3 pixels past it,
    // the way the drag goes: a let-go on the threshold takes only one.
    void replayPictureDrag(const Demonstrated &p, size_t index, const StepRecord &r)
    {
        const DemoAction &a = p.actions[index];
        const QPoint to = onScreen(p, a.at);
        EXPECT_LE(apart(to, p.origin + p.drawnAt[index].at), 1) << "the picture is let go off the drawn pointer";
        const auto held = p.carriedAt.find(a.step);
        ASSERT_NE(held, p.carriedAt.end()) << "the picture was never seen carried";
        const QPoint carried = p.origin + held->second;
        EXPECT_LE(apart(carried, to), 1) << "let go at " << to.x() << ", " << to.y() << ", last seen carried at "
                                         << carried.x() << ", " << carried.y();
        const QPoint way = dragrules::dropDirection(r.stepCodeValue());
        for (const int off : {-kHand, kHand}) {
            SCOPED_TRACE("let go " + std::to_string(off) + " px the way the drag goes");
            layOutCopied(a.step);
            carry(shown(p, index, a.from), {QStringLiteral("Image5")}, carried + way * off, Qt::LeftButton);
            if (off < 0) {
                EXPECT_NE(ModData::CurStepNo, a.step) << "the workspace refused the drop";
            }
        }
    }

    // The workspace at step s as the candidate finds it: in teaching mode
    // with the ribbon's frames placed too, a tick after the layout.
    void layOutCopied(int s)
    {
        layOut(s);
        if (teaching) clock.clock.advance(100);
    }

    // Copies the current question's demonstration step by step on the workspace, each
    // step laid out as the demonstration went on to it.
    void copyDemonstration(const std::vector<StepRecord> &records, const Demonstrated &p)
    {
        // The hand comes from the panel's buttons, not from where the last
        // copy left it (a hover there would be no move at all).
        if (auto *button = panel->findChild<QWidget *>(QStringLiteral("CmdGN_6")))
            QTest::mouseMove(win(), local(button->mapToGlobal(button->rect().center())));
        size_t next = 0;
        for (size_t i = 0; i + 1 < p.steps.size(); ++i) {
            const int s = p.steps[i];
            const StepRecord &r = records[size_t(s - 1)];
            SCOPED_TRACE(QStringLiteral("step %1 (%2)").arg(s).arg(r.stepCode()).toStdString());
            // A step the demonstration only pauses on is the candidate's keystroke or passes by itself.
            if (next < p.actions.size() && p.actions[next].step == s && p.actions[next].paused) {
                ++next;
                continue;
            }
            layOutCopied(s);
            if (teaching) {
                ASSERT_EQ(ModData::KsModel, 1);
            }
            for (; next < p.actions.size() && p.actions[next].step == s; ++next) {
                replay(p, next, r);
                if (HasFatalFailure()) return;
                if (p.actions[next].partial) {
                    EXPECT_EQ(ModData::CurStepNo, s) << "a part of the step does not end it";
                }
            }
            EXPECT_EQ(ModData::CurStepNo, p.steps[i + 1]) << "the workspace took the step where the demonstration went on";
        }
    }

    void replayTyping(const Demonstrated &p, size_t index, const StepRecord &r)
    {
        const DemoAction &a = p.actions[index];
        const QString code = r.stepCode();
        QWidget *expected = answerBox(r);
        const Named box{expected->objectName()};
        if (code == stepcode::kSelectText) {
            // The text to select is shown selected before the step ends.
            const auto selected = p.selectedAt.find(a.step);
            ASSERT_NE(selected, p.selectedAt.end()) << "the step ended before its selection was shown";
            const auto word = answerrules::answerText(ModData::CommonFile, r.hintField());
            ASSERT_TRUE(word.has_value());
            EXPECT_EQ(selected->second.text, *word) << "another text is shown selected";
            EXPECT_TRUE(selected->second.drawn) << "the selection is not drawn";
            carry(shown(p, index, a.from), box, shown(p, index, a.at), Qt::LeftButton);
            return;
        }
        // Where the pointer stood while it typed lies on the box the text
        // goes in: clicked there, the rest of the answer typed after what the
        // box holds, as the demonstration typed it.
        const auto typed = p.typedAt.find(a.step);
        ASSERT_NE(typed, p.typedAt.end()) << "the answer was not typed";
        EXPECT_TRUE(typed->second.seen) << "the pointer is hidden where it types";
        click(p.origin + typed->second.at, box, Qt::LeftButton);
        EXPECT_EQ(ModData::CurStepNo, a.step) << "the click into the box took the step";
        const QString held = expected == ws->Text3 ? ws->Text3->toPlainText() : static_cast<QLineEdit *>(expected)->text();
        QTest::keyClick(expected, Qt::Key_End, Qt::ControlModifier);
        if (!a.text.startsWith(held)) QTest::keyClick(expected, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(a.text.startsWith(held) ? a.text.mid(held.size()) : a.text);
        QCoreApplication::sendEvent(expected, &commit);
        if (code == stepcode::kTypeEnter || code == stepcode::kTypeFormulaBar)
            QTest::keyClick(expected, Qt::Key_Return);
        if (code == stepcode::kTypeEnterOrClick || code == stepcode::kTypeClick)
            click(shown(p, index, a.at), {QStringLiteral("Label1")}, Qt::LeftButton);
    }
};

TEST_P(DemoPoints, EveryPressAndReleaseShownIsWhereThePointerStandsAndLandsOnWhatTheStepNames)
{
    const int unit = GetParam().unit;
    startUnit(unit);
    if (HasFatalFailure()) return;
    int practised = 0, taught = 0, taughtByHint = 0;
    for (int tm = 1; tm <= ModData::TmCount; ++tm) {
        SCOPED_TRACE("question " + std::to_string(tm));
        nextUntil(tm);
        if (HasFatalFailure()) return;
        const auto records = recordsOf(tm);
        const Demonstrated p = demonstrate(int(records.size()));
        if (HasFatalFailure()) return;
        for (size_t i = 0; i < p.actions.size(); ++i)
            if (!p.actions[i].paused) {
                EXPECT_TRUE(p.drawnAt[i].seen) << "step " << p.actions[i].step << " (" << demostep::nameOf(p.actions[i].kind)
                                               << "): the pointer is hidden where it acts, at " << p.drawnAt[i].at.x() << ", "
                                               << p.drawnAt[i].at.y();
            }
        for (const Sighting &s : p.sightings) {
            EXPECT_LE(apart(s.marker, s.pointer.at), 2)
                << "step " << s.step << ": marker at " << s.marker.x() << ", " << s.marker.y() << ", pointer at "
                << s.pointer.at.x() << ", " << s.pointer.at.y();
            EXPECT_TRUE(s.pointer.seen) << "step " << s.step << ": the pointer is hidden where the marker blinks, at "
                                        << s.pointer.at.x() << ", " << s.pointer.at.y();
        }
        {
            SCOPED_TRACE("in practice");
            teaching = false;
            copied = 0;
            copyDemonstration(records, p);
            practised += copied;
            if (HasFatalFailure()) return;
        }
        {
            // The candidate asks to be taught the question the demonstration showed.
            SCOPED_TRACE("in teaching mode");
            clickPanelButton(QStringLiteral("CmdGN_6"));
            if (HasFatalFailure()) return;
            teaching = true;
            copied = underHint = 0;
            copyDemonstration(records, p);
            taught += copied;
            taughtByHint += underHint;
            if (HasFatalFailure()) return;
        }
    }
    // What the teaching-mode copies checked, for the record of the run.
    RecordProperty("practiceCopies", practised);
    RecordProperty("teachingCopies", taught);
    RecordProperty("teachingCopiesByTheHint", taughtByHint);
    std::cout << "copied: " << practised << " in practice, " << taught << " in teaching mode, " << taughtByHint
              << " of them within reach of the hint\n";
}

// One test a unit and a screen, so each stays short on a loaded machine.
INSTANTIATE_TEST_SUITE_P(Units, DemoPoints, ::testing::ValuesIn([] {
                             std::vector<Case> out;
                             for (const Screen &s : kScreens)
                                 for (int u = 0; u < int(bankgen::sample::units().size()); ++u) out.push_back({u, s});
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Case> &i) {
                             return "unit" + std::to_string(i.param.unit + 1) + "_" + i.param.screen.name;
                         });
