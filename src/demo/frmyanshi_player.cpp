// The player: where the pointer goes for a step, its travel, what it does on
// arrival, typing, the Image5 drag, the pause, the click marker and the step
// clock. One phase runs at a time; the blink of the marker and the closing
// countdown run beside it, each timer counting its own ticks.
//
// The ribbon press, its drop-down items and the dialog tab strip are played
// by frmyanshi_ribbon.cpp.
#include "demo/frmyanshi.h"

#include <algorithm>

#include "base/stepcodes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "demo/demotimers.h"
#include "base/vbtext.h"
#include "platform/vbpicture.h"
#include "workspace/answerrules.h"
#include "workspace/dragrules.h"
#include "demo/demoribbon.h"
#include "workspace/layoutrules.h"

#include <QLineEdit>


namespace {

using Kind = demostep::Kind;

bool demoRunning() { return ModData::DemoRunning != 0; }

QColor markerColor(demostep::Marker m)
{
    switch (m) {
    case demostep::Marker::Green: return QColor(0, 255, 0);
    case demostep::Marker::Yellow: return QColor(255, 255, 0);
    case demostep::Marker::Red: break;
    }
    return QColor(255, 0, 0);
}

}  // namespace

QPoint FrmYanShi::centreOf(const QWidget *w) const
{
    return {int(vb::roundHalfEven(leftTwips(w) + widthTwips(w) / 2)),
            int(vb::roundHalfEven(topTwips(w) + heightTwips(w) / 2))};
}

QPoint FrmYanShi::listEntryPoint() const
{
    // The entry the step expects, on its row where the list draws it: the
    // press a candidate copies chooses that entry, not whichever row the
    // list's middle happens to cross. An entry out of sight (or none) leaves
    // the list as a whole to point at.
    const int expected = m_step.expectedListIndex();
    const QModelIndex top = LstLA->indexAt(QPoint(0, 0));
    const int row = expected - (top.isValid() ? top.row() : 0);
    const stepplan::Rect list{leftTwips(LstLA), topTwips(LstLA), widthTwips(LstLA), heightTwips(LstLA)};
    const stepplan::Rect r = stepplan::listRow(list, row);
    if (expected < 0 || expected >= LstLA->count() || row < 0 || r.top + r.height > list.top + list.height)
        return centreOf(LstLA);
    return {int(vb::roundHalfEven(r.left + r.width / 2)), int(vb::roundHalfEven(r.top + r.height / 2))};
}

// ---- aiming -----------------------------------------------------------------------------

void FrmYanShi::MuBiaoWei()
{
    if (!demoRunning()) return;
    m_selectLeg = 0;
    switch (m_kind) {
    case Kind::Click:
    case Kind::DoubleClick:
    case Kind::RightClick:
    case Kind::Hover:
    case Kind::ContextMenu: travelTo(centreOf(Label1), Leg::First); break;
    case Kind::Band:
    case Kind::DragOnto: travelTo(centreOf(Label4), Leg::First); break;
    case Kind::Type:
        // Text to select is come at from under its box, so the pointer does
        // not pass over it before it drags across it.
        if (m_step.stepCode() == stepcode::kSelectText) {
            m_selectLeg = 1;
            travelTo(selectionPoint(false) + QPoint(0, int(heightTwips(Text1))), Leg::First);
            break;
        }
        travelTo({int(vb::roundHalfEven(leftTwips(Text1))) + demoplace::kTypingInset, centreOf(Text1).y()}, Leg::First);
        break;
    case Kind::DragPicture: {
        const QPointF grab = pictureGrab();
        travelTo({int(vb::roundHalfEven(leftTwips(Image5) + grab.x())), int(vb::roundHalfEven(topTwips(Image5) + grab.y()))},
                 Leg::First);
        break;
    }
    case Kind::Ribbon: aimRibbon(); break;
    case Kind::TabSwitch:
        // The expected tab's label first, wherever the strip leaves it; a tab
        // number no label carries leaves the aim where it was.
        if (const VbLabel *tab = LblXXK(Laid.expectedTab))
            travelTo(centreOf(tab), Leg::First);
        else
            travelTo(m_travel.target(), Leg::First);
        break;
    case Kind::List: travelTo(listEntryPoint(), Leg::First); break;
    // Nothing to point at (keystrokes, 8888, unknown codes): a second's
    // pause, then the next step.
    default: pauseStep(); break;
    }
}

void FrmYanShi::travelTo(QPoint target, Leg leg)
{
    m_travel = pointer::Travel(pointerPos(), target, twips::scaleX());
    m_leg = leg;
    m_phase = Phase::Travel;
    Timer4->setEnabled(false);
    Timer2->setEnabled(true);
}

void FrmYanShi::pauseStep()
{
    m_phase = Phase::Pause;
    m_pauseTicks = 0;
    Timer2->setEnabled(false);
    Timer4->setEnabled(true);
}

void FrmYanShi::parkGreenFrame(double left)
{
    // A sliver wide, so no part of a wide frame is left at the window's edge.
    placeWindowTwips(Shape4, left, topTwips(Shape4), demoplace::kParkedFrameWidth, heightTwips(Shape4));
}

void FrmYanShi::stopStepTimers()
{
    for (VbTimer *t : {Timer1, Timer2, Timer3, Timer4, TimerRM, TimerRS, Timer6, Timer7, TimerDqMenu})
        t->setEnabled(false);
}

// ---- the pointer ----------------------------------------------------------------------

void FrmYanShi::pointMove()
{
    keepOnTop();
    const pointer::Arrow a = pointer::arrowAt(pointerPos(), twips::scaleX(), twips::scaleY());
    for (int i = 0; i <= 7; ++i) {
        const pointer::Line &l = a.outline[std::size_t(i)];
        LPoint(i)->setEnds(l.x1, l.y1, l.x2, l.y2);
    }
    for (int i = 0; i <= 5; ++i) {
        const pointer::Line &l = a.filling[std::size_t(i)];
        LPoinB(i)->setEnds(l.x1, l.y1, l.x2, l.y2);
    }
}

// A drag shows the cursor file's picture at the pointer instead of the arrow.
void FrmYanShi::showDragLook()
{
    const QString number = m_step.pointerKind() == u'S' ? QStringLiteral("00") : m_step.pointerNumberText();
    QCursor cursor;
    if (layoutrules::isCursorNumber(number) &&
        vbpic::cursorFromFile(ModData::AppPath + QStringLiteral("/ico") + number + QStringLiteral(".CUR"), &cursor)) {
        ImgICO->setPicture(cursor.pixmap().toImage());
        m_cursorHotSpot = cursor.hotSpot();
    }
    // The picture's hot spot (the four-way arrow's centre, the cross's
    // middle) stands on the point the drag acts on.
    ImgICO->move(QPoint(twips::pxX(PointerX), twips::pxY(PointerY)) - m_cursorHotSpot);
    ImgICO->show();
    for (int i = 0; i <= 7; ++i) {
        const QLineF e = LPoint(i)->ends();
        LPoint(i)->setEnds(demoplace::kArrowParkedX, e.y1(), demoplace::kArrowParkedX, e.y2());
    }
    for (int i = 0; i <= 5; ++i) {
        const QLineF e = LPoinB(i)->ends();
        LPoinB(i)->setEnds(demoplace::kArrowParkedX, e.y1(), demoplace::kArrowParkedX, e.y2());
    }
}

bool FrmYanShi::markerShowing() const
{
    // From the arrival until the marker has been shown and hidden again.
    return Timer5->isEnabled() && m_blinkTicks < demotimer::kBlinkShownTicks;
}

bool FrmYanShi::moveAlong()
{
    // The pointer stays on the point it pressed while the marker shows it.
    if (markerShowing()) return false;
    QPoint at = pointerPos();
    const bool arrived = m_travel.tick(at);
    PointerX = at.x();
    PointerY = at.y();
    pointMove();
    return arrived;
}

void FrmYanShi::blinkAt()
{
    // In the colour of the click it marks, kept while it blinks though the
    // next step is laid out meanwhile. Centred on the pointer at every
    // scale: its offset scales with its size.
    Shape5->setBorderColor(markerColor(demostep::markerFor(m_step.stepCode())));
    using namespace demoplace;
    placeWindowTwips(Shape5, PointerX - twips::sx(kMarkerOffset), PointerY - twips::sy(kMarkerOffset), twips::sx(kMarkerSize),
                     twips::sy(kMarkerSize));
    m_blinkTicks = 0;
    // A dragged picture lands where it was let go; the drawn pointer comes
    // back off the drag's hot spot, so that ring goes with the window.
    m_ringOutlivesStep = m_kind != Kind::Band && m_kind != Kind::DragOnto && m_kind != Kind::DragPicture;
    Timer5->setEnabled(true);
}

void FrmYanShi::parkMarker()
{
    // The ring of the press that ended the question blinks out first: a
    // double click that closes a dialog is seen as one.
    if (Timer5->isEnabled() && m_ringOutlivesStep) return;
    Shape5->move(twips::pxX(demoplace::kOffWindow), twips::pxY(demoplace::kOffWindow));
}

void FrmYanShi::Timer5_Timer()
{
    if (!demoRunning()) return;
    Shape5->setVisible(m_blinkTicks % 2 == 0);
    if (++m_blinkTicks >= demotimer::kBlinkTicks) {
        Shape5->hide();
        Timer5->setEnabled(false);
        // A stop while the ring shows ends the demonstration on this screen.
        if (m_held && m_phase == Phase::Held && !m_closing) {
            const DemoAction held = *m_held;
            m_held.reset();
            perform(held);
            finishStep(m_kind == Kind::ContextMenu ? QStringLiteral("0") : demostep::jumpAfter(m_step, m_kind));
        }
    }
}

// ---- travel and arrival (Timer2) ---------------------------------------------------------

void FrmYanShi::Timer2_Timer()
{
    if (!Timer5->isEnabled()) Shape5->setBorderColor(markerColor(demostep::markerFor(m_step.stepCode())));
    if (!demoRunning()) {
        Timer2->setEnabled(false);
        return;
    }
    placeWindowTwips(Shape6, leftTwips(Shape6), topTwips(Shape6), 1, 1);
    QPoint at = pointerPos();
    // The pointer stays on the point it pressed while the marker shows it.
    const bool arrived = !markerShowing() && m_travel.tick(at);
    PointerX = at.x();
    PointerY = at.y();
    const bool dragging = m_kind == Kind::Band || (m_kind == Kind::DragOnto && m_leg == Leg::Second);
    if (m_kind == Kind::Type && m_selectLeg == 3) {
        // The text selected from the press to the pointer.
        const QPoint from(twips::pxX(m_pressAt.x() - leftTwips(Text1)), Text1->height() / 2);
        const QPoint to(twips::pxX(PointerX - leftTwips(Text1)), Text1->height() / 2);
        const int a = Text1->cursorPositionAt(from), b = Text1->cursorPositionAt(to);
        Text1->setSelection(a, b - a);
    }
    if (dragging) {
        if (m_kind == Kind::Band && BandActive) {
            const double w = PointerX - leftTwips(Shape6) + twips::sx(demoplace::kBandBeyond);
            const double h = PointerY - topTwips(Shape6) + twips::sy(demoplace::kBandBeyond);
            placeWindowTwips(Shape6, leftTwips(Shape6), topTwips(Shape6), w > 0 ? w : 1, h > 0 ? h : 1);
        }
        showDragLook();
    } else {
        ImgICO->hide();
        pointMove();
    }
    if (arrived) arrive();
}

QPoint FrmYanShi::selectionPoint(bool end) const
{
    const auto word = answerrules::answerText(ModData::CommonFile, m_step.hintField());
    const QString text = Text1->text();
    const int at = word && !word->isEmpty() ? int(text.indexOf(*word, 0, Qt::CaseInsensitive)) : -1;
    const int position = at < 0 ? 0 : at + (end ? int(word->size()) : 0);
    // The caret's place at that position, without moving the box's own caret.
    QLineEdit probe(Text1->text(), nullptr);
    probe.setFont(Text1->font());
    probe.setFrame(Text1->hasFrame());
    probe.setAlignment(Text1->alignment());
    probe.resize(Text1->size());
    probe.setCursorPosition(position);
    const QRect caret = probe.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {int(vb::roundHalfEven(leftTwips(Text1) + twips::fromPxX(caret.center().x()))), centreOf(Text1).y()};
}

// The legs of a select step: under the text, up to its start, pressed there
// and dragged across it, the text selected as the pointer passes. False
// once the drag has reached the text's end.
bool FrmYanShi::nextSelectionLeg()
{
    switch (m_selectLeg) {
    case 1:
        m_selectLeg = 2;
        travelTo(selectionPoint(false), Leg::First);
        return true;
    case 2:
        m_selectLeg = 3;
        m_pressAt = pointerPos();
        travelTo(selectionPoint(true), Leg::First);
        return true;
    default:
        m_selectLeg = 0;
        return false;
    }
}

void FrmYanShi::arrive()
{
    if (m_kind == Kind::Type && m_selectLeg == 1) {
        nextSelectionLeg();
        return;
    }
    // A menu of the sheet opens as the pointer comes onto Label4: a ring
    // there would read as a click on whatever the open menu draws there.
    const bool ontoLabel4 = m_kind == Kind::Ribbon && m_ribbonLeg != RibbonLeg::Header &&
                            demoribbon::aimOf(m_ribbon, RibbonTab).kind == demoribbon::Aim::Label4;
    if (!ontoLabel4) blinkAt();
    DemoAction action{m_kind, DemoStep, pointerPos(), {}, {}, 0, 0, {}};
    switch (m_kind) {
    case Kind::Band:
    case Kind::DragOnto:
        if (m_leg == Leg::First) {
            // Pressed on Label4: the second leg carries the press to Label1.
            m_pressAt = pointerPos();
            BandActive = true;
            placeWindowTwips(Shape6, leftTwips(Shape4), topTwips(Shape4), 1, 1);
            if (m_kind == Kind::Band) Shape6->show();
            parkGreenFrame(demoplace::kFrameParkedLeft);
            travelTo(centreOf(Label1), Leg::Second);
            Timer2_Timer();
            return;
        }
        action.from = m_pressAt;
        perform(action);
        finishStep(demostep::jumpAfter(m_step, m_kind));
        return;
    case Kind::DoubleClick:
        // A double click often closes what it presses (a dialog's entry): its
        // green ring shows on that screen first, and the result comes as the
        // ring goes out, so it is never read as a single click.
        Timer2->setEnabled(false);
        m_phase = Phase::Held;
        m_held = action;
        return;
    case Kind::Click:
    case Kind::RightClick:
    case Kind::Hover:
        perform(action);
        finishStep(demostep::jumpAfter(m_step, m_kind));
        return;
    case Kind::List:
        // Nothing is chosen on the list: the entry is the candidate's to pick.
        action.element = m_step.expectedListIndex();
        perform(action);
        finishStep(QStringLiteral("0"));
        return;
    case Kind::Type:
        if (m_leg == Leg::Second) {
            // The typed answer confirmed by a click on the red box.
            action.text = Text1->text();
            perform(action);
            finishStep(QStringLiteral("0"));
            return;
        }
        if (m_selectLeg && nextSelectionLeg()) return;
        Shape6->hide();
        startTyping();
        return;
    case Kind::ContextMenu:
        Shape6->hide();
        Timer2->setEnabled(false);
        m_pressAt = pointerPos();
        RightKeyMenu();
        return;
    case Kind::DragPicture:
        Shape6->hide();
        startPictureDrag();
        return;
    case Kind::Ribbon:
        Shape6->hide();
        Timer2->setEnabled(false);
        if (m_ribbonLeg == RibbonLeg::Header) {
            ribbonPart(DemoAction::Part::TabHeader, true);
            m_phase = Phase::TabSwitch;
            TimerDqMenu->setEnabled(true);
        } else {
            PressZHU();
        }
        return;
    case Kind::TabSwitch:
        // The tab comes to the front in the tick of its click, while the
        // marker blinks where it was clicked (the strip's rows stay put), and
        // the step's own leg starts moving at once.
        Timer2->setEnabled(false);
        chooseDialogTab();
        if (Timer2->isEnabled()) Timer2_Timer();
        return;
    default:
        // Every other kind pauses instead of travelling.
        pauseStep();
        return;
    }
}

void FrmYanShi::perform(DemoAction action)
{
    Q_EMIT performed(action);
}

void FrmYanShi::finishStep(const QString &jump)
{
    m_phase = Phase::Idle;
    if (jump.isEmpty() || jump == u"0")
        doNext();
    else
        GoStep(jump);
}

// ---- typing (Timer1) ----------------------------------------------------------------------

void FrmYanShi::startTyping()
{
    AnswerText = demostep::answerToType(m_step, ModData::CommonFile);
    TypedLen = 0;
    // Typing goes on after what the box already shows of the answer.
    if (AnswerText.startsWith(Text1->text())) TypedLen = int16_t(Text1->text().size());
    m_phase = Phase::Typing;
    Timer2->setEnabled(false);
    Timer1->setEnabled(true);
}

void FrmYanShi::Timer1_Timer()
{
    if (!demoRunning()) {
        Timer1->setEnabled(false);
        return;
    }
    ++TypedLen;
    const QString code = m_step.stepCode();
    const QString shown = AnswerText.left(TypedLen);
    // "0023" (select the hint's text) types nothing and ends on this tick.
    const bool selecting = code == stepcode::kSelectText;
    if (!selecting) {
        VbTextBox *box = code == stepcode::kTypePassword ? Text2 : Text1;
        box->setText(shown);
        box->setCursorPosition(int(shown.size()));
        if (code == stepcode::kTypeFormulaBar) {
            Text4->setText(shown);
            Text4->setCursorPosition(int(shown.size()));
        }
        if (TypedLen < AnswerText.size()) return;
    }
    TypedLen = 0;
    Timer1->setEnabled(false);
    if (code == stepcode::kTypeEnterOrClick || code == stepcode::kTypeClick) {
        parkGreenFrame(demoplace::kFrameParkedLeft);
        travelTo(centreOf(Label1), Leg::Second);
        return;
    }
    // Where the pointer stands in the box; a selection's press and release.
    perform({Kind::Type, DemoStep, pointerPos(), selecting ? m_pressAt : QPoint(),
             code == stepcode::kTypePassword ? Text2->text() : Text1->text(), 0, 0, {}});
    finishStep(QStringLiteral("0"));
}

// ---- the Image5 drag (Timer3) -------------------------------------------------------------

// The workspace judges a dragged picture by where its top-left corner
// lands, so the demonstration takes it just inside that corner and lets go
// with the corner past the drop point, half a row further the way the drag
// goes: a drop point is a threshold, often a cell's far edge, and a corner
// let go on it would be seen on the next cell and copied a pixel short.
QPointF FrmYanShi::pictureGrab() const
{
    // A picture moved sideways only (a sheet tab) is taken by its middle, so
    // the pointer lets go over the half of the tab that names the place.
    const double x = DragTargetY == 0 ? widthTwips(Image5) / 2 : std::min(demoplace::kGrabInset, widthTwips(Image5) / 2);
    return {x, std::min(demoplace::kGrabInset, heightTwips(Image5) / 2)};
}

QPointF FrmYanShi::pictureLetGo(QPointF corner) const
{
    const QPoint way = dragrules::dropDirection(m_step.stepCodeValue());
    if (DragTargetX != 0) corner.setX(twips::sx(DragTargetX + way.x() * demoplace::kLetGoBeyond));
    if (DragTargetY != 0) corner.setY(twips::sy(DragTargetY + way.y() * demoplace::kLetGoBeyond));
    return corner;
}

void FrmYanShi::startPictureDrag()
{
    // The drop point takes over each coordinate that is not 0, so an axis
    // the bank writes 0 on stays put.
    const QPointF grab = pictureGrab();
    const QPointF corner = pictureLetGo(QPointF(m_travel.target()) - grab);
    const QPoint target(int(vb::roundHalfEven(corner.x() + grab.x())), int(vb::roundHalfEven(corner.y() + grab.y())));
    m_pressAt = pointerPos();
    m_letGo.reset();
    m_travel = pointer::Travel(pointerPos(), target, twips::scaleX());
    m_phase = Phase::Drag;
    // A step whose pointer is a cursor file (a column border's sizing
    // pointer) drags under that picture, as the candidate's pointer shows it.
    m_pictureDragLook = m_step.pointerKind() == u'M';
    if (m_pictureDragLook) showDragLook();
    Timer2->setEnabled(false);
    Timer3->setEnabled(true);
}

void FrmYanShi::Timer3_Timer()
{
    if (!demoRunning()) return;
    // The release lays out the next screen in its own tick: the picture is
    // held a tick where it is let go, so the drag's last frame on the screen
    // is the release and not a tick short of it, near the threshold.
    if (m_letGo) {
        Timer3->setEnabled(false);
        if (m_pictureDragLook) {
            m_pictureDragLook = false;
            ImgICO->hide();
            pointMove();
        }
        perform({Kind::DragPicture, DemoStep, pointerPos(), m_pressAt, {}, 0, 0, *m_letGo});
        finishStep(QStringLiteral("0"));
        return;
    }
    // Image5 travels held just inside its corner.
    const bool arrived = moveAlong();
    if (m_pictureDragLook) showDragLook();
    const QPointF grab = pictureGrab();
    const double left = PointerX - grab.x(), top = PointerY - grab.y();
    moveWindowTwips(Image5, left, top);
    if (!arrived) return;
    // Held where it was aimed (the travel may stop a little short of its
    // target), on each axis the drop point names.
    m_letGo = pictureLetGo(QPointF(left, top));
    moveWindowTwips(Image5, m_letGo->x(), m_letGo->y());
}

// ---- the pause (Timer4) --------------------------------------------------------------------

void FrmYanShi::Timer4_Timer()
{
    if (++m_pauseTicks < demotimer::kPauseTicks) return;
    m_pauseTicks = 0;
    Timer4->setEnabled(false);
    perform({m_kind, DemoStep, pointerPos(), {}, {}, 0, 0, {}, true});
    finishStep(QStringLiteral("0"));
}

// ---- the step clock -----------------------------------------------------------------------

void FrmYanShi::doNext()
{
    if (!demoRunning()) return;
    stopStepTimers();
    m_phase = Phase::Idle;
    if (m_kind == Kind::Last) {
        parkMarker();
        PointerX = PointerY = demoplace::kOffWindow;
        startClosing();
        return;
    }
    ++DemoStep;
    setData();
}

void FrmYanShi::GoStep(const QString &cStep)
{
    if (cStep == u"0") return;
    const int step = StepRecord::jumpStep(cStep);
    // A code that names no step goes on with the next one.
    if (step == 0) {
        doNext();
        return;
    }
    stopStepTimers();
    m_phase = Phase::Idle;
    DemoStep = int16_t(step);
    setData();
}
