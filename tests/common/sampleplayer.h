#pragma once
// A sample question played to its last step by real events derived from its
// step records as the program reads them: the
// action each step code asks for, at the place the record names. Before each
// step a wrong action (a click far from the hotspot, a wrong key, a wrong
// text, button, shift, item or drop) must leave the step where it is. A
// question that offers other routes (a picture's jump, the back hotspot, a
// context-menu or keystroke alternative, a second answer, a confirming
// click, another ribbon slot or its command's shortcut) is redone along
// each of them. A question with a typed answer is redone once more, each
// answer (but a password) entered as one input method's commit right after
// the step before it. Typing never selects the box's text first: what it
// holds is deleted key by key. Ribbon steps are played by hand: the pointer
// is carried over the controls it passes, the tab header pressed before a
// button of another tab, a long list paged by its scroll zone.
#include "samplepractice.h"
#include "questions.h"

#include "platform/keymap.h"
#include "workspace/answerrules.h"
#include "workspace/commonfile.h"
#include "workspace/keyrules.h"
#include "workspace/sysmenu.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QListWidgetItem>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <climits>
#include <functional>
#include <iostream>

namespace {

using testutil::buttonOf;
using testutil::modifiersOf;

// The key that gives a virtual-key code (0 when none of these does).
inline int qtKeyFor(int vk)
{
    static const std::vector<int> keys = [] {
        std::vector<int> k;
        for (int c = Qt::Key_A; c <= Qt::Key_Z; ++c) k.push_back(c);
        for (int c = Qt::Key_0; c <= Qt::Key_9; ++c) k.push_back(c);
        for (int c = Qt::Key_F1; c <= Qt::Key_F24; ++c) k.push_back(c);
        for (int c : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_Tab, Qt::Key_Escape,
                      Qt::Key_Space, Qt::Key_Semicolon, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                      Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            k.push_back(c);
        return k;
    }();
    for (int k : keys)
        if (vb::vbKeyCode(k) == vk) return k;
    return 0;
}

struct Keystroke {
    int vk = 0;
    int shift = 0;
    bool operator==(const Keystroke &) const = default;
};

// A keystroke code 6SKK read from the record, with the key adjustment of
// its field: the step code makes KK 12 F1; keystroke fields 1 and 3 add 100
// to KK up to 20, field 1 also reads 86 as the semicolon key.
inline std::optional<Keystroke> decodeKey(const QString &code, int field)
{
    bool ok = false;
    const int v = code.toInt(&ok);
    if (!ok || v / 1000 != 6) return std::nullopt;
    Keystroke k{v % 100, (v / 100) % 10};
    if (field == 0 && k.vk == 12) k.vk = 112;
    if ((field == 1 || field == 3) && k.vk <= 20) k.vk += 100;
    if (field == 1 && k.vk == 86) k.vk = 186;
    return k;
}

// The keystrokes a record accepts: [0] its step code, [1..3] its "P" fields.
inline std::array<std::optional<Keystroke>, 4> keystrokes(const StepRecord &r)
{
    std::array<std::optional<Keystroke>, 4> out;
    out[0] = decodeKey(r.stepCode(), 0);
    for (int f = 1; f <= 3; ++f)
        if (r.keyField(f).startsWith(u'P')) out[size_t(f)] = decodeKey(r.keyField(f).mid(1, 4), f);
    return out;
}

// A context-menu code names its item: tens digit the group, units the element.
inline QString menuItemName(int code)
{
    const int group = (code / 10) % 10, element = code % 10;
    if (group < 1 || group > sysmenu::kGroupCount) return {};
    return QString::fromUtf16(sysmenu::kGroupRows[group - 1].items) + QStringLiteral("_%1").arg(element);
}

inline bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

struct Route {
    bool alternatives = false;   // take another route where a step offers one
    bool wrongFirst = true;      // try wrong actions before each step
    bool committed = false;      // typed answers come as one input method's commit
};

}  // namespace

class SamplePlayer : public SamplePractice {
protected:
    void SetUp() override
    {
        SamplePractice::SetUp();
        FrmMain::setMenuPicker([this](QMenu *menu) -> QAction * {
            ++menusOpened;
            return pick ? pick(menu) : nullptr;
        });
    }

    // ---- where things are -------------------------------------------------------------

    QWidget *control(const QString &name) const { return find(ws, name); }
    VbTextBox *box(const QString &name) const { return find<VbTextBox>(ws, name); }
    QPoint centreOn(QWidget *w) const { return w->mapTo(ws->PicMain, w->rect().center()); }

    // What the pointer meets at a point of the sheet.
    QWidget *hitAt(QPoint p) const
    {
        QWidget *c = ws->PicMain->childAt(p);
        return c ? c : ws->PicMain;
    }
    // A click at the centre of a control: the event goes to whatever lies
    // there, and that must be the control.
    void clickOn(QWidget *w, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->isHidden()) << w->objectName().toStdString() << " is hidden";
        ASSERT_FALSE(w->rect().isEmpty()) << w->objectName().toStdString() << " has no size";
        const QPoint p = centreOn(w);
        QWidget *t = hitAt(p);
        EXPECT_EQ(t, w) << w->objectName().toStdString() << " is covered by " << t->objectName().toStdString();
        QTest::mouseClick(t, b, m, t->mapFrom(ws->PicMain, p));
    }
    void doubleClickOn(QWidget *w)
    {
        const QPoint p = centreOn(w);
        QWidget *t = hitAt(p);
        EXPECT_EQ(t, w) << w->objectName().toStdString() << " is covered by " << t->objectName().toStdString();
        const QPoint at = t->mapFrom(ws->PicMain, p);
        QTest::mousePress(t, Qt::LeftButton, {}, at);
        QTest::mouseRelease(t, Qt::LeftButton, {}, at);
        // The second press goes to what lies there now: the first click may
        // have laid out the next step.
        QWidget *again = hitAt(p);
        const QPoint at2 = again->mapFrom(ws->PicMain, p);
        QTest::mouseDClick(again, Qt::LeftButton, {}, at2);
        QTest::mouseRelease(again, Qt::LeftButton, {}, at2);
    }
    static void move(QWidget *w, QPoint pos, Qt::MouseButtons held = {}, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, held, m);
        QCoreApplication::sendEvent(w, &ev);
    }
    // A point of the bare sheet, as far from the main hotspot as the screen allows.
    QPoint farFromHotspot() const
    {
        const QPoint hot = centreOn(ws->Label1);
        QPoint best(-1, -1);
        int bestDistance = -1;
        for (int y = 10; y < 600; y += 23)
            for (int x = 10; x < 1024; x += 37) {
                const QPoint p(x, y);
                if (hitAt(p) != ws->PicMain) continue;
                const int d = (p - hot).manhattanLength();
                if (d > bestDistance) {
                    bestDistance = d;
                    best = p;
                }
            }
        return best;
    }

    // ---- typing -------------------------------------------------------------------------

    // What a box holds is deleted key by key, unless the layout left it all
    // selected, so that typing replaces it.
    static void clearByKeys(QWidget *b)
    {
        QString held, selected;
        if (auto *l = qobject_cast<QLineEdit *>(b)) {
            held = l->text();
            selected = l->selectedText();
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(b)) {
            held = p->toPlainText();
            selected = p->textCursor().selectedText();
        }
        if (held.isEmpty() || selected == held) return;
        QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
        for (qsizetype i = 0; i < held.size(); ++i) QTest::keyClick(b, Qt::Key_Backspace);
    }
    // Typed as the candidate does, over what the box holds: letters and signs
    // as keys, Chinese through the input method's commit.
    static void typeInto(QWidget *b, const QString &text)
    {
        clearByKeys(b);
        QString run;
        const auto commit = [&] {
            if (run.isEmpty()) return;
            QInputMethodEvent e;
            e.setCommitString(run);
            QCoreApplication::sendEvent(b, &e);
            run.clear();
        };
        for (QChar c : text) {
            if (c.unicode() < 128) {
                commit();
                QTest::keyClicks(b, QString(c));
            } else {
                run += c;
            }
        }
        commit();
    }
    // The whole answer as one input method's commit into the box as the
    // layout left it: no key, no press, no selection of the box's own first.
    static void commitInto(QWidget *b, const QString &text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(b, &e);
    }
    void pressKey(const Keystroke &k)
    {
        const int key = qtKeyFor(k.vk);
        ASSERT_NE(key, 0) << "no key gives virtual-key code " << k.vk;
        // A control that hid with the focus has lost it on the desktop (the
        // offscreen window, never active, keeps it): the window takes the key.
        QWidget *f = ws->focusWidget();
        QWidget *target = f && f->isVisible() ? f : ws;
        QTest::keyClick(target, Qt::Key(key), modifiersOf(k.shift));
    }
    // Press on character `from` of a line box, drag to character `to`, release.
    static void selectByMouse(QLineEdit *b, int from, int to)
    {
        const auto xOf = [b](int pos) {
            for (int x = 0; x < b->width(); ++x)
                if (b->cursorPositionAt(QPoint(x, b->height() / 2)) >= pos) return x;
            return b->width() - 1;
        };
        const QPoint a(xOf(from), b->height() / 2), z(xOf(to), b->height() / 2);
        QTest::mousePress(b, Qt::LeftButton, {}, a);
        move(b, z, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton, {}, z);
    }

    // 0023: selects in Text1 the text of the hint line, `shortBy` characters fewer.
    void selectHintText(const StepRecord &r, int shortBy)
    {
        auto *t1 = box(QStringLiteral("Text1"));
        const QString wanted = commonfile::textFor(ModData::CommonFile, r.hintField());
        const int at = int(t1->text().indexOf(wanted, 0, Qt::CaseInsensitive));
        ASSERT_GE(at, 0) << "the text to select is not in the box";
        selectByMouse(t1, at, at + int(wanted.size()) - shortBy);
    }

    // ---- the step under play ------------------------------------------------------------

    int step() const { return ModData::CurStepNo; }
    void expectStill(int tm, int s, int16_t state, const StepRecord &r, const char *what)
    {
        EXPECT_EQ(ModData::CurTmNo, tm) << what;
        EXPECT_EQ(step(), s) << "a wrong action moved the step: " << what;
        EXPECT_EQ(ModData::TmState[size_t(tm)], state) << what;
        EXPECT_EQ(ModData::StepLine, r.line()) << what;
    }
    static int next(int s, const QString &jump)
    {
        const int j = StepRecord::jumpStep(jump);
        return j ? j : s + 1;
    }
    // The answer box a typing code types into.
    QWidget *answerBoxFor(const QString &code) const
    {
        if (code == u"0021") return control(QStringLiteral("Text2"));
        if (code == u"0027") return control(QStringLiteral("Text3"));
        if (code == u"0028") return control(QStringLiteral("Text4"));
        return control(QStringLiteral("Text1"));
    }
    static bool confirmedByEnter(const QString &c) { return c == u"0022" || c == u"0024" || c == u"0028"; }
    static bool confirmedByClick(const QString &c) { return c == u"0022" || c == u"0026" || c == u"0028"; }
    // A click confirms where the step has its red box or check mark: a cell
    // entry whose text names Enter has none.
    bool clickConfirms(const QString &c) const
    {
        return confirmedByClick(c) && !(c == u"0028" && (ws->Label1->isHidden() || ws->Label1->rect().isEmpty()));
    }

    // The Image5 drag of a drag code: the pointer pressed on the picture goes
    // to the drop point (plus `overshoot` pixels) on the axes of the code, or
    // only `share` of the way.
    void dragImage5(const StepRecord &r, double share, int overshoot)
    {
        const int code = r.stepCodeValue();
        const bool horizontal = code != 8003 && code != 8004;
        const bool vertical = code != 8001 && code != 8002;
        const int dx = (code == 8001 || code == 8006 || code == 8008) ? -1 : 1;
        const int dy = (code == 8003 || code == 8008 || code == 8009) ? -1 : 1;
        QWidget *img = control(QStringLiteral("Image5"));
        const QPoint start = img->pos();
        const QPoint drop(qRound(r.dropLeft() * ModData::ScaleX / 15), qRound(r.dropTop() * ModData::ScaleY / 15));
        QPoint target = start;
        if (horizontal) target.rx() = start.x() + int((drop.x() - start.x()) * share) + dx * overshoot;
        if (vertical) target.ry() = start.y() + int((drop.y() - start.y()) * share) + dy * overshoot;
        const QPoint grip(2, 2);
        QTest::mousePress(hitAt(start + grip), Qt::LeftButton, {}, grip);
        for (int i = 0; i < 40; ++i) move(img, target + grip - img->pos(), Qt::LeftButton);
        QTest::mouseRelease(img, Qt::LeftButton, {}, target + grip - img->pos());
    }
    // A press on Label4 with the step's shift state, moved and released at `to` (sheet pixels).
    void dragFromLabel4(int shift, QPoint to)
    {
        QWidget *l4 = control(QStringLiteral("Label4"));
        const QPoint from = centreOn(l4);
        QWidget *t = hitAt(from);
        EXPECT_EQ(t, l4) << "Label4 is covered by " << t->objectName().toStdString();
        const Qt::KeyboardModifiers m = modifiersOf(shift);
        QTest::mousePress(l4, Qt::LeftButton, m, l4->mapFrom(ws->PicMain, from));
        for (int i = 1; i <= 4; ++i)
            move(l4, l4->mapFrom(ws->PicMain, from + (to - from) * i / 4), Qt::LeftButton, m);
        QTest::mouseRelease(l4, Qt::LeftButton, m, l4->mapFrom(ws->PicMain, to));
    }
    void clickListItem(int index)
    {
        auto *list = find<VbListBox>(ws, QStringLiteral("LstLA"));
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->isHidden());
        QListWidgetItem *item = list->item(index);
        ASSERT_NE(item, nullptr) << "no list item " << index;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // The right click that opens the context menu, with the item `pick` chooses.
    void rightClickMenu(const QString &itemName)
    {
        pick = [itemName](QMenu *menu) -> QAction * {
            auto *a = menu->findChild<QAction *>(itemName);
            EXPECT_NE(a, nullptr) << itemName.toStdString();
            if (a) {
                EXPECT_TRUE(a->isVisible()) << itemName.toStdString() << " is not shown";
                EXPECT_FALSE(a->text().isEmpty()) << itemName.toStdString() << " has no caption";
            }
            return a;
        };
        const int before = menusOpened;
        clickOn(ws->Label1, Qt::RightButton);
        EXPECT_EQ(menusOpened, before + 1) << "the right click opened no context menu";
        pick = nullptr;
    }
    // Any shown item but the named one.
    void rightClickWrongItem(const QString &rightName)
    {
        pick = [rightName](QMenu *menu) -> QAction * {
            for (QAction *a : menu->findChildren<QAction *>()) {
                const QString n = a->objectName();
                if (n == rightName || !a->isVisible() || a->isSeparator() || a->text().isEmpty()) continue;
                if (!n.startsWith(QStringLiteral("sQhyfSub")) && !n.startsWith(QStringLiteral("sQhyfInde"))) continue;
                return a;
            }
            return nullptr;
        };
        clickOn(ws->Label1, Qt::RightButton);
        pick = nullptr;
    }

    // ---- one step ---------------------------------------------------------------------

    // Wrong actions for the step: each leaves it where it is.
    void tryWrong(int tm, const StepRecord &r)
    {
        const int s = step();
        const int16_t state = ModData::TmState[size_t(tm)];
        const QString code = r.stepCode();
        const int v = r.stepCodeValue();

        const QPoint far = farFromHotspot();
        ASSERT_NE(far, QPoint(-1, -1)) << "no bare sheet to click";
        QTest::mouseClick(ws->PicMain, Qt::LeftButton, {}, far);
        expectStill(tm, s, state, r, "a click far from the hotspot");
        move(ws->PicMain, far);
        pointer = far;
        expectStill(tm, s, state, r, "a move far from the hotspot");

        const auto accepted = keystrokes(r);
        Keystroke wrongKey{120, 0};   // F9, which no sample step asks for
        if (accepted[0]) wrongKey = {accepted[0]->vk, accepted[0]->shift == 0 ? 2 : 0};
        bool taken = false;
        for (const auto &k : accepted) taken = taken || (k && *k == wrongKey);
        if (!taken) {
            pressKey(wrongKey);
            expectStill(tm, s, state, r, "a wrong key");
        }

        if (r.isTabStep() && r.tabShown() != r.tabExpected()) {
            const int wrongTab = r.tabExpected() == 1 ? 2 : 1;
            clickOn(control(QStringLiteral("LblXXK_%1").arg(wrongTab)));
            expectStill(tm, s, state, r, "a wrong tab");
            return;   // Label1 waits for the expected tab
        }

        if (code == u"0001") {
            clickOn(ws->Label1, Qt::LeftButton, Qt::ControlModifier);
            expectStill(tm, s, state, r, "Ctrl + left click on a plain click step");
        } else if (code == u"0002" || code == u"0003") {
            clickOn(ws->Label1, Qt::LeftButton, code == u"0002" ? Qt::KeyboardModifiers() : Qt::ShiftModifier);
            if (code == u"0003") clickOn(ws->Label1, Qt::LeftButton);
            expectStill(tm, s, state, r, "a single left click");
        } else if (inRange(v, 9000, 9999)) {
            const int shift = (v / 100) % 10, button = v % 100;
            clickOn(ws->Label1, buttonOf(button), modifiersOf(shift == 0 ? 2 : 0));
            expectStill(tm, s, state, r, "the right button with the wrong shift");
            clickOn(ws->Label1, button == 1 ? Qt::RightButton : Qt::LeftButton, modifiersOf(shift));
            expectStill(tm, s, state, r, "the wrong button with the right shift");
        } else if (inRange(v, 3000, 6000)) {
            clickOn(ws->Label1, Qt::LeftButton);
            expectStill(tm, s, state, r, "a left click on a context-menu step");
            rightClickWrongItem(menuItemName(sysmenu::menuCode(r)));
            expectStill(tm, s, state, r, "a wrong context-menu item");
        } else if (code.startsWith(QStringLiteral("002"))) {
            QWidget *b = answerBoxFor(code);
            ASSERT_FALSE(b->isHidden()) << b->objectName().toStdString() << " is not shown";
            if (code == u"0023") {
                selectHintText(r, 1);
                expectStill(tm, s, state, r, "a selection one character short");
            } else {
                const auto answer = answerrules::answerAlternatives(ModData::CommonFile, r.answerField());
                ASSERT_TRUE(answer.has_value());
                // 0025 counts letter case: the right letters in the wrong case.
                const QString wrong = code == u"0025" && answer->first.toLower() != answer->first
                                          ? answer->first.toLower()
                                          : QStringLiteral("zq9");
                typeInto(b, wrong);
                expectStill(tm, s, state, r, "a wrong text");
                if (confirmedByEnter(code)) {
                    QTest::keyClick(b, Qt::Key_Return);
                    expectStill(tm, s, state, r, "a wrong text and Enter");
                    EXPECT_TRUE(box(QStringLiteral("Text1"))->text().isEmpty())
                        << "a wrong entry confirmed with Enter is emptied";
                }
                if (clickConfirms(code)) {
                    typeInto(b, wrong);
                    clickOn(ws->Label1);
                    expectStill(tm, s, state, r, "a wrong text confirmed by a click");
                }
            }
        } else if (r.bandKind() == u"004" || r.bandKind() == u"005") {
            dragFromLabel4(r.bandShift(), centreOn(control(QStringLiteral("Label4"))) + QPoint(0, 1));
            expectStill(tm, s, state, r, "a drag released on its own start");
            EXPECT_TRUE(ws->Shape6->isHidden()) << "the band stays after a wrong release";
            if (r.bandShift() != 0) {
                dragFromLabel4(0, centreOn(ws->Label1));
                expectStill(tm, s, state, r, "a drag without its shift state");
            }
        } else if (inRange(v, 8001, 8009) && v != 8005) {
            const QPoint start = control(QStringLiteral("Image5"))->pos();
            dragImage5(r, 0.4, 0);
            expectStill(tm, s, state, r, "a drag short of the drop point");
            EXPECT_EQ(control(QStringLiteral("Image5"))->pos(), start) << "the picture returns to its start";
        } else if (r.isListStep()) {
            clickListItem(r.expectedListIndex() == 0 ? 1 : 0);
            expectStill(tm, s, state, r, "a wrong list item");
        } else if (v == 8888) {
            clock.clock.advance(999);
            expectStill(tm, s, state, r, "the automatic advance before its second");
        } else if (isRibbonStep(r)) {
            tryWrongRibbon(tm, r);
        }
    }

    enum class Outcome { Moved, Unplayable };

    // The step's answer, read from its record; `expected` is the step it leads to.
    Outcome answer(const StepRecord &r, const Route &route, QSet<QString> &routesTaken, int *expected)
    {
        const int s = step();
        const QString code = r.stepCode();
        const int v = r.stepCodeValue();
        const auto take = [&](const QString &what) {
            if (!route.alternatives || routesTaken.contains(what)) return false;
            routesTaken.insert(what);
            return true;
        };

        if (r.isTabStep() && r.tabShown() != r.tabExpected()) {
            clickOn(control(QStringLiteral("LblXXK_%1").arg(r.tabExpected())));
            EXPECT_EQ(step(), s) << "choosing the tab answers no step";
        }

        // Other routes first: a picture's jump, the back hotspot.
        for (int i = 1; i <= 6; ++i) {
            const OverlayField f = r.overlay(i);
            if (f.jump.isEmpty() || f.jump == u"0" || f.picture == u"000000") continue;
            if (!take(QStringLiteral("image%1@%2").arg(i).arg(s))) continue;
            clickOn(control(QStringLiteral("Image%1").arg(i)));
            *expected = StepRecord::jumpStep(f.jump);
            return Outcome::Moved;
        }
        if (r.isBackStep() && take(QStringLiteral("back@%1").arg(s))) {
            clickOn(control(QStringLiteral("LblXXK_0")));
            *expected = std::max(1, s - r.backSteps());
            return Outcome::Moved;
        }
        if (const int alt = r.contextMenuCode(); alt && r.keyField(1).mid(1, 1) != u"A" &&
                                                 take(QStringLiteral("menu@%1").arg(s))) {
            rightClickMenu(menuItemName(alt));
            *expected = s + 1;
            return Outcome::Moved;
        }
        // A ribbon slot that jumps, on a step answered otherwise, leads to
        // steps of its own.
        if (!isRibbonStep(r)) {
            const auto targets = ribbonTargets(r);
            for (size_t i = 0; i < targets.size(); ++i)
                if (jumps(targets[i]) && take(QStringLiteral("jump%1@%2").arg(i).arg(s)))
                    return ribbonAnswer(r, QStringLiteral("slot%1").arg(i), expected) ? Outcome::Moved : Outcome::Unplayable;
        }

        // A ribbon command besides a step of another kind (a group's dialog launcher).
        if (!isRibbonStep(r)) {
            const auto targets = ribbonTargets(r);
            for (size_t i = 0; i < targets.size(); ++i)
                if (take(QStringLiteral("slot%1@%2").arg(i).arg(s)))
                    return ribbonAnswer(r, QStringLiteral("slot%1").arg(i), expected) ? Outcome::Moved : Outcome::Unplayable;
        }

        *expected = s + 1;
        const auto keys = keystrokes(r);
        if (keys[0]) {
            for (int f = 1; f <= 3; ++f)
                if (keys[size_t(f)] && take(QStringLiteral("key%1@%2").arg(f).arg(s))) {
                    pressKey(*keys[size_t(f)]);
                    return Outcome::Moved;
                }
            pressKey(*keys[0]);
        } else if (code == u"0001") {
            clickOn(ws->Label1);
            *expected = next(s, r.label1().jump);
        } else if (code == u"0002") {
            doubleClickOn(ws->Label1);
            *expected = next(s, r.label1().jump);
        } else if (code == u"0003") {
            clickOn(ws->Label1, Qt::RightButton);
            *expected = next(s, r.label1().jump);
        } else if (code == u"0030") {
            move(ws->Label1, ws->Label1->rect().center());
        } else if (inRange(v, 9000, 9999)) {
            clickOn(ws->Label1, buttonOf(v % 100), modifiersOf((v / 100) % 10));
            *expected = next(s, r.label1().jump);
        } else if (inRange(v, 3000, 6000)) {
            rightClickMenu(menuItemName(sysmenu::menuCode(r)));
        } else if (code.startsWith(QStringLiteral("002"))) {
            answerTyped(r, take(QStringLiteral("typed@%1").arg(s)), route.committed);
        } else if (r.bandKind() == u"004" || r.bandKind() == u"005") {
            dragFromLabel4(r.bandShift(), centreOn(ws->Label1));
            if (r.bandKind() == u"005") *expected = next(s, r.bandJump());
        } else if (inRange(v, 8001, 8009) && v != 8005) {
            dragImage5(r, 1.0, 10);
            // The picture stands at the drop point, or where the next step shows the finished object.
            const StepRecord now(ModData::StepLine);
            const OverlayField finished = now.overlay(5);
            const bool shown = now.line() != r.line() && finished.picture != u"000000";
            const QPoint drop(qRound((shown ? finished.left : r.dropLeft()) * ModData::ScaleX / 15),
                              qRound((shown ? finished.top : r.dropTop()) * ModData::ScaleY / 15));
            const QPoint at = control(QStringLiteral("Image5"))->pos();
            if (v != 8003 && v != 8004) { EXPECT_EQ(at.x(), drop.x()) << "the picture stands at the drop point"; }
            if (v != 8001 && v != 8002) { EXPECT_EQ(at.y(), drop.y()) << "the picture stands at the drop point"; }
        } else if (r.isListStep()) {
            clickListItem(r.expectedListIndex());
        } else if (v == 8888) {
            clock.clock.advance(1000);
        } else if (isRibbonStep(r)) {
            const QStringList routes = ribbonRoutes(r);
            QString way = routes.value(0);
            for (const QString &x : routes)
                if (x != way && take(QStringLiteral("%1@%2").arg(x).arg(s))) {
                    way = x;
                    break;
                }
            if (!ribbonAnswer(r, way, expected)) return Outcome::Unplayable;
        } else {
            return Outcome::Unplayable;
        }
        return Outcome::Moved;
    }

    // Typing steps: the first answer (or the second, on another route), then
    // the confirmation the code asks for (Enter, or the click on the red box
    // on another route). `committed`: the answer comes as one commit of the
    // input method.
    void answerTyped(const StepRecord &r, bool otherRoute, bool committed)
    {
        const QString code = r.stepCode();
        QWidget *b = answerBoxFor(code);
        ASSERT_FALSE(b->isHidden()) << b->objectName().toStdString() << " is not shown";
        if (code == u"0023") {
            selectHintText(r, 0);
            return;
        }
        if (code == u"0021") {
            // A password box takes no input method: its answer is always keys.
            typeInto(b, answerrules::answerText(ModData::CommonFile, r.answerField()).value_or(QString()).trimmed());
            return;
        }
        const auto answer = answerrules::answerAlternatives(ModData::CommonFile, r.answerField());
        ASSERT_TRUE(answer.has_value());
        // A second answer that is the first in front of the box's own text
        // (the font box's 宋体) is what typing the first gives: no text of its own.
        const QString shown = commonfile::initialTextFor(ModData::CommonFile, r.initialTextField());
        const bool second = otherRoute && !answer->second.isEmpty() && answer->second != answer->first
                            && (shown.isEmpty() || answer->second.trimmed() != answer->first.trimmed() + shown);
        // The formula bar's other route is the cell itself.
        if (otherRoute && code == u"0028") b = control(QStringLiteral("Text1"));
        if (committed)
            commitInto(b, answer->first.trimmed());
        else
            typeInto(b, second ? answer->second : answer->first);
        if (clickConfirms(code) && (otherRoute || !confirmedByEnter(code)))
            clickOn(ws->Label1);
        else if (confirmedByEnter(code))
            QTest::keyClick(b, Qt::Key_Return);
    }

    // ---- the ribbon ----------------------------------------------------------------------

    // The pointer carried to `to` (sheet pixels) as a hand does: a move at
    // every few pixels, each to whatever lies there.
    void movePointer(QPoint to)
    {
        const QPoint from = pointer;
        const int n = std::max(1, (to - from).manhattanLength() / 4);
        for (int i = 1; i <= n; ++i) {
            const QPoint p = from + (to - from) * i / n;
            QWidget *t = hitAt(p);
            move(t, t->mapFrom(ws->PicMain, p));
        }
        pointer = to;
    }
    void moveOnto(QWidget *w) { movePointer(centreOn(w)); }
    // Carried onto `w` in a panel: a hand outside the panel first enters it
    // straight down (through its top edge) or straight across (through its
    // left edge), so it passes over nothing that closes the panel.
    void enterThenMove(QWidget *panel, QWidget *w, Qt::Orientation way)
    {
        const QRect r(panel->mapTo(ws->PicMain, QPoint(0, 0)), panel->size());
        if (!r.contains(pointer)) {
            if (way == Qt::Vertical)
                movePointer(QPoint(std::clamp(pointer.x(), r.left() + 2, r.right() - 2), r.top() + 2));
            else
                movePointer(QPoint(r.left() + 2, std::clamp(pointer.y(), r.top() + 2, r.bottom() - 2)));
        }
        moveOnto(w);
    }
    void handClick(QWidget *w, Qt::MouseButton b = Qt::LeftButton)
    {
        moveOnto(w);
        clickOn(w, b);
    }
    // A ribbon button part of which an answer box covers (the font box's
    // name): the hand takes the part in sight nearest its middle, the arrow.
    void handClickInSight(QWidget *w, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPoint c = centreOn(w);
        if (hitAt(c) == w) {
            handClick(w, b);
            return;
        }
        const QRect r(w->mapTo(ws->PicMain, QPoint(0, 0)), w->size());
        QPoint seen(-1, -1);
        for (int d = 1; d < r.width() && seen.x() < 0; ++d)
            for (const QPoint p : {QPoint(c.x() + d, c.y()), QPoint(c.x() - d, c.y())})
                if (r.contains(p) && hitAt(p) == w) {
                    seen = p;
                    break;
                }
        ASSERT_GE(seen.x(), 0) << w->objectName().toStdString() << " is covered whole";
        movePointer(seen);
        QTest::mouseClick(w, b, {}, w->mapFrom(ws->PicMain, seen));
    }

    // What an "H" or "D" answer slot names: command (or sheet menu) id,
    // first-level item, flyout item.
    struct RibbonTarget {
        int menu = 0, item1 = 0, item2 = 0;
        QString slot;
        bool sheet() const { return menu >= 2000; }
        int tab() const { return menu >= 100 && !sheet() ? menu / 100 : 0; }
        int hotspot() const { return menu >= 100 ? menu % 100 : menu; }
    };
    static std::vector<RibbonTarget> ribbonTargets(const StepRecord &r)
    {
        std::vector<RibbonTarget> out;
        for (int k = 1; k <= 4; ++k) {
            const QString slot = r.answerSlot(k);
            if (slot.startsWith(u'H'))
                out.push_back({slot.mid(1, 4).toInt(), slot.mid(5, 2).toInt(), slot.mid(7, 2).toInt(), slot});
            else if (slot.startsWith(u'D'))
                out.push_back({slot.mid(1, 4).toInt(), slot.mid(5, 2).toInt(), 0, slot});
        }
        return out;
    }
    static bool isRibbonStep(const StepRecord &r) { return r.stepCode() == u"7000"; }
    static bool jumps(const RibbonTarget &t) { return t.slot.startsWith(u'H') && t.slot.mid(9, 1) != u"0"; }
    // The keyboard shortcut of a slot's command, if it has one.
    static std::optional<Keystroke> shortcutOf(const RibbonTarget &t)
    {
        if (!t.slot.startsWith(u'H')) return std::nullopt;
        const keyrules::Shortcut *s = keyrules::shortcutFor(t.slot.mid(1, 6));
        if (!s) return std::nullopt;
        return Keystroke{s->key, s->shift};
    }

    // The button of a target pressed by hand: its tab's header first when
    // another main tab is on show, then the button itself.
    void pressButton(const RibbonTarget &t, Qt::MouseButton b = Qt::LeftButton)
    {
        if (t.tab() >= 1 && t.tab() <= 8 && t.tab() != ws->RibbonTab) {
            handClick(ws->LblZHU(60 + t.tab()));
            ASSERT_EQ(ws->RibbonTab, t.tab()) << "the header switched the tab";
        }
        VbLabel *h = ws->LblZHU(t.hotspot());
        ASSERT_NE(h, nullptr);
        handClickInSight(h, b);
    }
    // Opens the target's first-level panel: its button, or Label4 for a sheet menu.
    void openPanel(const RibbonTarget &t)
    {
        if (t.sheet()) {
            moveOnto(ws->Label4);
        } else {
            pressButton(t);
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(ws->Pic1J->isVisible()) << "no panel opened for " << t.menu;
    }
    // The item's hotspot, on the long list's second page when the first does
    // not show it (the lower scroll zone turns it).
    VbLabel *itemOnShow(int item)
    {
        VbLabel *l = ws->Lbl1J(item);
        if (!l) return nullptr;
        if (!ws->Pic1J->rect().contains(l->geometry().center()) && !ws->Lbl1JGunBottom->rect().isEmpty() &&
            ws->Pic1J->rect().contains(ws->Lbl1JGunBottom->geometry().center())) {
            enterThenMove(ws->Pic1J, ws->Lbl1JGunBottom, Qt::Vertical);
            clickOn(ws->Lbl1JGunBottom);
        }
        EXPECT_TRUE(ws->Pic1J->rect().contains(l->geometry().center())) << "item " << item << " is not in its panel";
        return l;
    }
    // Clicks first-level item `item1` of the open panel, then the flyout's `item2`.
    void clickItems(int item1, int item2)
    {
        VbLabel *first = itemOnShow(item1);
        ASSERT_NE(first, nullptr);
        enterThenMove(ws->Pic1J, first, Qt::Vertical);
        const int s = step();
        clickOn(first);
        if (item2 == 0 || step() != s) return;
        ASSERT_TRUE(ws->Pic2J->isVisible()) << "item " << item1 << " opened no flyout";
        VbLabel *second = ws->Lbl2J(item2);
        ASSERT_NE(second, nullptr);
        enterThenMove(ws->Pic2J, second, Qt::Horizontal);
        clickOn(second);
    }
    void playTarget(const RibbonTarget &t)
    {
        if (t.item1 == 0) {
            pressButton(t);
            return;
        }
        openPanel(t);
        if (::testing::Test::HasFatalFailure()) return;
        clickItems(t.item1, t.item2);
    }

    // The ribbon routes of a step: each slot's target, each shortcut.
    static QStringList ribbonRoutes(const StepRecord &r)
    {
        QStringList out;
        const auto targets = ribbonTargets(r);
        for (size_t i = 0; i < targets.size(); ++i) out << QStringLiteral("slot%1").arg(i);
        for (size_t i = 0; i < targets.size(); ++i)
            if (shortcutOf(targets[i])) out << QStringLiteral("shortcut%1").arg(i);
        return out;
    }

    // A step answered on the ribbon, along `route` (see ribbonRoutes).
    bool ribbonAnswer(const StepRecord &r, const QString &route, int *expected)
    {
        const int s = step();
        const auto targets = ribbonTargets(r);
        if (targets.empty()) return false;
        const size_t i = size_t(route.right(1).toInt());
        if (i >= targets.size()) return false;
        // A checked item ("D") always goes to the next step; its tenth character is a picture's.
        *expected = targets[i].slot.startsWith(u'D') ? s + 1 : next(s, targets[i].slot.mid(9, 1));
        if (route.startsWith(QStringLiteral("shortcut"))) {
            // A click on the bare sheet gives it the focus; the key goes
            // to the control that has it.
            const QPoint bare = farFromHotspot();
            movePointer(bare);
            QTest::mouseClick(ws->PicMain, Qt::LeftButton, {}, bare);
            EXPECT_EQ(ws->focusWidget(), ws->PicMain) << "the click gave the sheet the focus";
            pressKey(*shortcutOf(targets[i]));
        } else {
            playTarget(targets[i]);
        }
        return step() != s;
    }

    // Wrong actions on the ribbon: the right button released with the right
    // mouse button, the nearest other button, a wrong item, a wrong flyout item.
    void tryWrongRibbon(int tm, const StepRecord &r)
    {
        const int s = step();
        const int16_t state = ModData::TmState[size_t(tm)];
        const auto targets = ribbonTargets(r);
        if (targets.empty()) return;
        const RibbonTarget &t = targets.front();
        QSet<int> named;
        for (const RibbonTarget &x : targets) named.insert(x.menu);

        if (!t.sheet()) {
            pressButton(t, Qt::RightButton);
            expectStill(tm, s, state, r, "the right mouse button on the button");
            VbLabel *right = ws->LblZHU(t.hotspot());
            VbLabel *wrong = nullptr;
            int best = INT_MAX;
            for (int i = 0; i <= 60; ++i) {
                VbLabel *h = ws->LblZHU(i);
                if (!h || h == right || h->isHidden() || h->rect().isEmpty()) continue;
                if (named.contains(ws->RibbonTab * 100 + i) || hitAt(centreOn(h)) != h) continue;
                const int d = (centreOn(h) - centreOn(right)).manhattanLength();
                if (d < best) best = d, wrong = h;
            }
            if (wrong) {
                handClick(wrong);
                expectStill(tm, s, state, r, qPrintable(QStringLiteral("a wrong button, ") + wrong->objectName()));
                leave();
            }
        }
        if (t.item1 == 0) return;
        openPanel(t);
        if (::testing::Test::HasFatalFailure()) return;
        if (t.item2 == 0) {
            // An item on show other than the right one.
            for (int k = 1; k <= dropdown::kFirstItems; ++k) {
                VbLabel *l = ws->Lbl1J(k);
                if (k == t.item1 || !l || l->rect().isEmpty() || !ws->Pic1J->rect().contains(l->geometry().center()))
                    continue;
                enterThenMove(ws->Pic1J, l, Qt::Vertical);
                clickOn(l);
                expectStill(tm, s, state, r, qPrintable(QStringLiteral("a wrong item, ") + l->objectName()));
                break;
            }
        } else {
            clickItems(t.item1, t.item2 == 1 ? 2 : 1);
            expectStill(tm, s, state, r, "a wrong flyout item");
        }
        leave();
    }
    // The hand leaves for the bare sheet, which closes what a wrong press opened.
    void leave()
    {
        movePointer(farFromHotspot());
        EXPECT_FALSE(ws->Pic1J->isVisible()) << "a move over the sheet closes the panel";
        EXPECT_FALSE(ws->Pic2J->isVisible()) << "a move over the sheet closes the flyout";
    }

    // Plays the current question from its current step to the last one.
    Outcome play(int tm, const std::vector<StepRecord> &records, const Route &route, QSet<int> *visited,
                 QSet<QString> &routesTaken)
    {
        for (int guard = 0; guard < 4 * int(records.size()) + 4; ++guard) {
            const int s = step();
            SCOPED_TRACE(QStringLiteral("question %1 step %2%3")
                             .arg(tm)
                             .arg(s)
                             .arg(route.alternatives ? QStringLiteral(" (other routes)") : QString())
                             .toStdString());
            if (s < 1 || s > int(records.size())) {
                ADD_FAILURE() << "step " << s << " is outside the question";
                return Outcome::Moved;
            }
            const StepRecord &r = records[size_t(s - 1)];
            if (ModData::StepLine != r.line()) {
                ADD_FAILURE() << "the workspace did not lay out this step's record";
                return Outcome::Moved;
            }
            visited->insert(s);
            if (r.stepCode() == u"9999") return Outcome::Moved;
            if (route.wrongFirst) tryWrong(tm, r);
            if (::testing::Test::HasFatalFailure()) return Outcome::Moved;
            int expected = 0;
            if (stepAnswer && stepAnswer(r, &expected)) {
                // the test answered the step its own way
            } else if (answer(r, route, routesTaken, &expected) == Outcome::Unplayable) {
                return Outcome::Unplayable;
            }
            if (step() != expected || ModData::CurTmNo != tm) {
                ADD_FAILURE() << "code " << r.stepCode().toStdString() << ": step " << step() << " of question "
                              << ModData::CurTmNo << ", expected step " << expected;
                return Outcome::Moved;
            }
        }
        ADD_FAILURE() << "the question did not end";
        return Outcome::Moved;
    }

    // The question counts as done: state, the panel's list and title, the success text.
    void expectDone(int tm, int16_t stateBefore)
    {
        EXPECT_EQ(ModData::TmState[size_t(tm)], stateBefore < tmstate::kDone ? stateBefore + tmstate::kDone : stateBefore);
        const QStringList unfinished = find<VbLabel>(panel, QStringLiteral("LblUnit"))->caption().split(u' ');
        EXPECT_FALSE(unfinished.contains(QString::number(tm))) << unfinished.join(u' ').toStdString();
        EXPECT_TRUE(find<VbLabel>(panel, QStringLiteral("LblBiao"))->caption().contains(QStringLiteral("(已完成)")));
        auto *success = find<VbLabel>(ws, QStringLiteral("LblSuccess"));
        EXPECT_TRUE(success->isVisible());
        EXPECT_EQ(success->caption(), QStringLiteral("操作成功！"));
    }

    // A step whose answer is typed into a box (not the selection step).
    static bool hasTypedAnswer(const std::vector<StepRecord> &records)
    {
        for (const StepRecord &r : records)
            if (r.stepCode().startsWith(QStringLiteral("002")) && r.stepCode() != u"0023") return true;
        return false;
    }

    static bool hasOtherRoutes(const std::vector<StepRecord> &records)
    {
        for (const StepRecord &r : records) {
            for (int i = 1; i <= 6; ++i)
                if (const OverlayField f = r.overlay(i); !f.jump.isEmpty() && f.jump != u"0" && f.picture != u"000000")
                    return true;
            if (r.isBackStep() || (r.contextMenuCode() && r.keyField(1).mid(1, 1) != u"A")) return true;
            if (isRibbonStep(r) ? ribbonRoutes(r).size() > 1 : !ribbonTargets(r).empty()) return true;
            const auto keys = keystrokes(r);
            if (keys[0] && (keys[1] || keys[2] || keys[3])) return true;
            const QString c = r.stepCode();
            if (confirmedByEnter(c) && confirmedByClick(c)) return true;
            if (c.startsWith(QStringLiteral("002")) && c != u"0021" && c != u"0023") {
                const auto a = answerrules::answerAlternatives(ModData::CommonFile, r.answerField());
                if (a && !a->second.isEmpty() && a->second != a->first) return true;
            }
        }
        return false;
    }

    std::function<QAction *(QMenu *)> pick;
    // When set and it returns true, it has answered the step in play (and
    // named the step it leads to); otherwise the step's own answer is played.
    std::function<bool(const StepRecord &, int *)> stepAnswer;
    int menusOpened = 0;
    QPoint pointer;   // where the hand left the pointer (sheet pixels)
};
