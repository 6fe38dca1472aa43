// Every press and release the demonstration shows, copied by a candidate:
// each sample question demonstrated from step 1 on a wide screen (the
// windows centred away from its corner), on the same at 120 dots an inch,
// and at the design size. Wherever the click marker blinks, the drawn
// pointer's hot spot (the arrow's tip, the drag cursor's own hot spot)
// stands on the same point and is seen there, in front of the answer box
// it may stand on. That point, given to the workspace laid out at the same
// step as real mouse events through its window (a click with the step's
// button and keys, a double click, a hover, a drag with the step's keys
// held, a selection dragged across the answer box, the click into the box
// the answer is typed into, a ribbon, drop-down or dialog-tab press),
// lands on the same control a hand's two pixels either way and takes the
// question where the demonstration went on. A dragged picture is let go
// where it was last seen carried, and a hand 3 pixels short of that still
// takes the drop.
#include "demopractice.h"
#include "questions.h"

#include "base/stepcodes.h"
#include "base/twips.h"
#include "demo/frmyanshi.h"
#include "platform/vbpicture.h"
#include "workspace/dragrules.h"
#include "workspace/sysmenu.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

using Kind = demostep::Kind;
using testutil::buttonOf;
using testutil::modifiersOf;

struct Screen {
    const char *name;
    QSize size;
    double scale;   // ScaleX and ScaleY
};
const Screen kScreens[] = {
    {"wide", {1280, 800}, 1.0},
    {"wide120dpi", {1280, 800}, 0.8},
    {"design", {1024, 768}, 1.0},
};

struct Case {
    int unit;
    Screen screen;
};

// Where a blinking marker was seen, with the drawn pointer at that tick:
// screen pixels.
struct Sighting {
    int step = 0;
    QPoint marker;
    QPoint hotSpot;
    bool seen = false;   // the pointer is seen there, not hidden under a control
};

int apart(QPoint a, QPoint b) { return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())); }

}  // namespace

class DemoPoints : public DemoPractice, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        DemoPractice::SetUp();
        ModData::ScaleX = ModData::ScaleY = GetParam().screen.scale;
        FrmMain::setScreenSizeOverride(GetParam().screen.size);
    }

    struct Played {
        std::vector<int> steps;
        std::vector<DemoAction> actions;
        std::vector<QPoint> drawnAt;             // by action: the hot spot as drawn when it was performed
        std::vector<Sighting> sightings;
        std::map<int, QPoint> typedAt;           // by step: the hot spot while the answer was typed
        std::map<int, QPoint> heldAt;            // by step: the hot spot last seen carrying the picture
        QPoint origin;                           // the demonstration window's corner on the screen
    };

    // The drawn pointer's hot spot, on the screen, and whether it is seen
    // there: the screen round it changes when the pointer is taken away.
    struct Drawn {
        QPoint at;
        bool seen = false;
    };
    static Drawn drawnPointer(FrmYanShi *demo)
    {
        QPoint at;
        std::vector<QWidget *> pointer;
        if (demo->ImgICO->isVisible()) {
            const StepRecord r(ModData::StepLine);
            const QString number = r.pointerKind() == u'S' ? QStringLiteral("00") : r.pointerNumberText();
            QCursor cursor;
            EXPECT_TRUE(vbpic::cursorFromFile(ModData::AppPath + QStringLiteral("/ico") + number + QStringLiteral(".CUR"), &cursor));
            at = demo->ImgICO->pos() + cursor.hotSpot();
            pointer.push_back(demo->ImgICO);
        } else {
            const QLineF tip = demo->LPoint(0)->ends();
            at = QPoint(twips::pxX(tip.x1()), twips::pxY(tip.y1()));
            for (int i = 0; i <= 7; ++i) pointer.push_back(demo->LPoint(i));
            for (int i = 0; i <= 5; ++i) pointer.push_back(demo->LPoinB(i));
        }
        const QRect around(at - QPoint(2, 2), QSize(5, 5));
        const QImage with = demo->grab(around).toImage();
        for (QWidget *w : pointer) w->setVisible(false);
        const QImage without = demo->grab(around).toImage();
        for (QWidget *w : pointer) w->setVisible(true);
        return {demo->mapToGlobal(at), with != without};
    }
    static QPoint markerCentre(FrmYanShi *demo)
    {
        const QRect r = demo->Shape5->geometry();
        return demo->mapToGlobal(r.topLeft() + QPoint(r.width() / 2, r.height() / 2));
    }

    Played demonstrate(int stepCount)
    {
        Played out;
        clickPanelButton(QStringLiteral("CmdGN_7"));
        clock.clock.advance(200);
        EXPECT_TRUE(FrmYanShi::isLoaded()) << "the demonstration window opened";
        if (!FrmYanShi::isLoaded()) return out;
        FrmYanShi *demo = FrmYanShi::instance();
        out.origin = demo->mapToGlobal(QPoint(0, 0));
        out.steps.push_back(demo->demoStep());
        QObject::connect(demo, &FrmYanShi::stepLaidOut, [&out](int s) { out.steps.push_back(s); });
        QObject::connect(demo, &FrmYanShi::performed, [&out, demo](const DemoAction &a) {
            out.actions.push_back(a);
            if (a.paused) {
                out.drawnAt.emplace_back();   // nothing is done at a point
                return;
            }
            const Drawn d = drawnPointer(demo);
            out.drawnAt.push_back(d.at);
            EXPECT_TRUE(d.seen) << "step " << a.step << " (" << demostep::nameOf(a.kind) << "): the pointer is hidden where it acts, at "
                                << d.at.x() << ", " << d.at.y();
        });
        const int bound = 400 * stepCount;
        for (int ticks = 0; FrmYanShi::isLoaded() && ticks < bound; ++ticks) {
            clock.clock.advance(100);
            if (!FrmYanShi::isLoaded()) break;
            // A marker seen in the window (the last step puts it out of sight).
            if (demo->Shape5->isVisible() && demo->rect().contains(demo->Shape5->geometry().center())) {
                const Drawn d = drawnPointer(demo);
                out.sightings.push_back({demo->demoStep(), markerCentre(demo), d.at, d.seen});
            }
            // The tick that lets the picture go lays out the next screen: the
            // drag's last frame on the screen is the one a hand copies.
            if (demo->phase() == FrmYanShi::Phase::Drag) out.heldAt[demo->demoStep()] = drawnPointer(demo).at;
            if (demo->phase() == FrmYanShi::Phase::Typing && !out.typedAt.count(demo->demoStep())) {
                const Drawn d = drawnPointer(demo);
                EXPECT_TRUE(d.seen) << "step " << demo->demoStep() << ": the pointer is hidden where it types";
                out.typedAt[demo->demoStep()] = d.at;
            }
        }
        EXPECT_FALSE(FrmYanShi::isLoaded()) << "the demonstration ended within " << bound << " ticks";
        clock.clock.advance(100);
        clock.clock.advance(100);
        return out;
    }

    void layOut(int s)
    {
        ModData::CurStepNo = int16_t(s);
        ws->setData();
    }

    // ---- the candidate's hand on the workspace's window ----------------------------------

    QWindow *win() const { return ws->window()->windowHandle(); }
    QPoint local(QPoint global) const { return win()->mapFromGlobal(global); }
    QWidget *under(QPoint global) const { return ws->window()->childAt(local(global)); }
    // A hand that copies the point a pixel or two off lands on the same control.
    void expectSteady(QPoint g) const
    {
        QWidget *w = under(g);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (QWidget *off = under(g + QPoint(dx, dy)); off != w) {
                    ADD_FAILURE() << "at " << g.x() << ", " << g.y() << " on " << (w ? w->objectName().toStdString() : "nothing")
                                  << "; " << dx << ", " << dy << " from there on "
                                  << (off ? off->objectName().toStdString() : "nothing");
                    return;
                }
    }
    void press(QPoint g, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        expectSteady(g);
        QTest::mouseMove(win(), local(g));
        QTest::mousePress(win(), b, m, local(g), 1000);
    }
    void release(QPoint g, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(win(), b, m, local(g));
    }
    void click(QPoint g, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        press(g, b, m);
        release(g, b, m);
    }
    void carry(QPoint from, QPoint to, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        press(from, b, m);
        const QPoint way = to - from;
        const int moves = std::max(std::abs(way.x()), std::abs(way.y())) / 4 + 1;
        for (int i = 1; i <= moves; ++i)
            QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, m, local(from + way * i / moves));
        release(to, b, m);
    }

    // ---- each kind of action, done where the demonstration showed it -------------------

    // The point a press or release was shown at: the demonstration's pointer
    // there, on the screen, where the marker blinked on it. The question's
    // last action blinks as the window closes, the marker put out of sight:
    // there the drawn pointer shows it.
    static QPoint onScreen(const Played &p, QPoint twipsAt)
    {
        return p.origin + QPoint(twips::pxX(twipsAt.x()), twips::pxY(twipsAt.y()));
    }
    QPoint shown(const Played &p, size_t index, QPoint twipsAt) const
    {
        const QPoint at = onScreen(p, twipsAt);
        const bool blinked = std::any_of(p.sightings.begin(), p.sightings.end(),
                                         [&](const Sighting &s) { return apart(s.marker, at) <= 1; });
        const bool last = index + 1 == p.actions.size() && twipsAt == p.actions[index].at;
        EXPECT_TRUE(blinked || (last && apart(p.drawnAt[index], at) <= 1))
            << "no marker blinked at " << at.x() << ", " << at.y();
        return at;
    }

    // The box the step's answer is typed into.
    QWidget *answerBox(const StepRecord &r) const
    {
        if (r.stepCode() == stepcode::kTypePassword) return ws->Text2;
        if (r.stepCode() == stepcode::kTypeMultiLine) return ws->Text3;
        return ws->Text1;
    }

    void replay(const Played &p, size_t index, const StepRecord &r)
    {
        const DemoAction &a = p.actions[index];
        const int v = r.stepCodeValue();
        switch (a.part != DemoAction::Part::Whole ? Kind::Ribbon : a.kind) {
        case Kind::Click: {
            const QPoint at = shown(p, index, a.at);
            const bool nine = v >= 9000 && v <= 9999;
            click(at, nine ? buttonOf(v % 100) : Qt::LeftButton, nine ? modifiersOf((v / 100) % 10) : Qt::KeyboardModifiers());
            break;
        }
        case Kind::RightClick: click(shown(p, index, a.at), Qt::RightButton); break;
        case Kind::DoubleClick: {
            const QPoint at = shown(p, index, a.at);
            expectSteady(at);
            QTest::mouseMove(win(), local(at));
            QTest::mouseDClick(win(), Qt::LeftButton, {}, local(at), 1000);
            break;
        }
        case Kind::Hover: {
            const QPoint at = shown(p, index, a.at);
            expectSteady(at);
            QTest::mouseMove(win(), local(at));
            break;
        }
        case Kind::Band:
        case Kind::DragOnto: carry(shown(p, index, a.from), shown(p, index, a.at), Qt::LeftButton, modifiersOf(r.bandShift())); break;
        case Kind::DragPicture: replayPictureDrag(p, index, r); break;
        case Kind::ContextMenu: {
            // The entry is judged where it was chosen by the other sweep; here
            // the right click must open the workspace's menu.
            int opened = 0;
            const QString name = QString::fromUtf16(sysmenu::kGroupRows[a.group - 1].items) + QStringLiteral("_%1").arg(a.element);
            FrmMain::setMenuPicker([&](QMenu *menu) -> QAction * {
                ++opened;
                return menu->findChild<QAction *>(name);
            });
            click(shown(p, index, a.from), Qt::RightButton);
            EXPECT_EQ(opened, 1) << "the right click opened no menu";
            FrmMain::setMenuPicker(nullptr);
            break;
        }
        case Kind::Type: replayTyping(p, index, r); break;
        case Kind::Ribbon: {
            const QPoint at = shown(p, index, a.at);
            if (under(at) == ws->Label4) {
                // A menu of the sheet opens as the pointer comes onto Label4.
                expectSteady(at);
                QTest::mouseMove(win(), local(at));
                break;
            }
            click(at, Qt::LeftButton);
            break;
        }
        case Kind::List: break;   // the entry is the candidate's to choose
        default: ADD_FAILURE() << "no replay for " << demostep::nameOf(a.kind);
        }
    }

    // Let go where the picture was last seen carried (no marker blinks
    // there), by a hand 3 pixels short of it and by one 3 pixels past it,
    // the way the drag goes: a let-go on the threshold takes only one.
    void replayPictureDrag(const Played &p, size_t index, const StepRecord &r)
    {
        const DemoAction &a = p.actions[index];
        const QPoint to = onScreen(p, a.at);
        EXPECT_LE(apart(to, p.drawnAt[index]), 1) << "the picture is let go off the drawn pointer";
        const auto held = p.heldAt.find(a.step);
        ASSERT_NE(held, p.heldAt.end()) << "the picture was never seen carried";
        EXPECT_LE(apart(held->second, to), 1) << "let go at " << to.x() << ", " << to.y() << ", last seen carried at "
                                              << held->second.x() << ", " << held->second.y();
        const QPoint way = dragrules::dropDirection(r.stepCodeValue());
        for (const int off : {-3, 3}) {
            SCOPED_TRACE("let go " + std::to_string(off) + " px the way the drag goes");
            layOut(a.step);
            carry(shown(p, index, a.from), held->second + way * off, Qt::LeftButton);
            if (off < 0) {
                EXPECT_NE(ModData::CurStepNo, a.step) << "the workspace refused the drop";
            }
        }
    }

    void replayTyping(const Played &p, size_t index, const StepRecord &r)
    {
        const DemoAction &a = p.actions[index];
        const QString code = r.stepCode();
        if (code == stepcode::kSelectText) {
            carry(shown(p, index, a.from), shown(p, index, a.at), Qt::LeftButton);
            return;
        }
        // Where the pointer stood while it typed lies on the box the text
        // goes in: clicked there, the rest of the answer typed after what the
        // box holds, as the demonstration typed it.
        const auto typed = p.typedAt.find(a.step);
        ASSERT_NE(typed, p.typedAt.end()) << "the answer was not typed";
        QWidget *expected = answerBox(r);
        QWidget *box = under(typed->second);
        EXPECT_TRUE(box && (box == expected || expected->isAncestorOf(box)))
            << "typed with the pointer on " << (box ? box->objectName().toStdString() : "nothing");
        click(typed->second, Qt::LeftButton);
        EXPECT_EQ(ModData::CurStepNo, a.step) << "the click into the box took the step";
        const QString held = expected == ws->Text3 ? ws->Text3->toPlainText() : static_cast<QLineEdit *>(expected)->text();
        QTest::keyClick(expected, Qt::Key_End, Qt::ControlModifier);
        if (!a.text.startsWith(held)) QTest::keyClick(expected, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(a.text.startsWith(held) ? a.text.mid(held.size()) : a.text);
        QCoreApplication::sendEvent(expected, &commit);
        if (code == stepcode::kTypeEnter || code == stepcode::kTypeFormulaBar)
            QTest::keyClick(expected, Qt::Key_Return);
        if (code == stepcode::kTypeEnterOrClick || code == stepcode::kTypeClick) click(shown(p, index, a.at), Qt::LeftButton);
    }
};

TEST_P(DemoPoints, EveryPressAndReleaseShownIsWhereThePointerStandsAndTheWorkspaceTakesIt)
{
    const int unit = GetParam().unit;
    startUnit(unit);
    if (HasFatalFailure()) return;
    for (int tm = 1; tm <= ModData::TmCount; ++tm) {
        SCOPED_TRACE("question " + std::to_string(tm));
        nextUntil(tm);
        if (HasFatalFailure()) return;
        const auto records = recordsOf(tm);
        const Played p = demonstrate(int(records.size()));
        if (HasFatalFailure()) return;
        for (const Sighting &s : p.sightings) {
            EXPECT_LE(apart(s.marker, s.hotSpot), 2)
                << "step " << s.step << ": marker at " << s.marker.x() << ", " << s.marker.y() << ", pointer at "
                << s.hotSpot.x() << ", " << s.hotSpot.y();
            EXPECT_TRUE(s.seen) << "step " << s.step << ": the pointer is hidden where the marker blinks, at "
                                << s.hotSpot.x() << ", " << s.hotSpot.y();
        }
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
            layOut(s);
            for (; next < p.actions.size() && p.actions[next].step == s; ++next) {
                replay(p, next, r);
                if (HasFatalFailure()) return;
                if (p.actions[next].partial) {
                    EXPECT_EQ(ModData::CurStepNo, s) << "a part of the step does not end it";
                }
            }
            if (demostep::kindOf(r) != Kind::List) {
                EXPECT_EQ(ModData::CurStepNo, p.steps[i + 1]) << "the workspace took the step where the demonstration went on";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Units, DemoPoints, ::testing::ValuesIn([] {
                             std::vector<Case> out;
                             for (const Screen &s : kScreens)
                                 for (int u = 0; u < int(bankgen::sample::units().size()); ++u) out.push_back({u, s});
                             return out;
                         }()),
                         [](const ::testing::TestParamInfo<Case> &i) {
                             return std::string(i.param.screen.name) + "_unit" + std::to_string(i.param.unit + 1);
                         });
