/*
 * Turns pointer events on Image5 and Label4 into verdicts and new places. image5Dragged moves the
 * picture on the axes of its drag code by the pointer's travel, and image5Released judges the
 * place it reached against the scaled drop point. For Label4 the caller keeps one BandState
 * through label4Pressed, label4Moved and label4Released: the press marks it held and may start the
 * band, moves stretch the band and set the drag pointer, and the release reads both before
 * clearing them. Sheet drop-downs come from answer slots 1-4, chosen by their "H2x" prefix and the
 * button.
 */
#include "workspace/dragrules.h"

#include "base/stepcodes.h"
#include "base/vbtext.h"
#include "workspace/answerrules.h"

#include <cmath>

namespace dragrules {

namespace {

// Button numbers as the mouse events pass them; the middle button (4) has no constant and counts
// as neither.
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Only these two families use the band state; for any other kind the band parts of press, move and
// release do nothing.
bool isBandKind(const QString &kind) { return kind == stepcode::kBandFamily || kind == stepcode::kDragOntoFamily; }

// The band's shift digit matches the shift state of the event.
bool bandShiftMatches(const StepRecord &step, int shift) { return shift == step.bandShift(); }

// Label1 grows only to the right and downwards, by 120 design twips scaled. With left 1000, width
// 500 and scaleX 1, x from 1000 to 1620 counts as inside.
bool inWidenedLabel1(QPointF p, const QRectF &l1, double scaleX, double scaleY)
{
    return p.x() >= l1.left() && p.x() <= l1.left() + l1.width() + 120 * scaleX
        && p.y() >= l1.top() && p.y() <= l1.top() + l1.height() + 120 * scaleY;
}

// ImgElse: columns 167-172 unless "000000" or an "H" slot stands there.
SheetMenu sheetMenu(const StepRecord &step, const QString &slot, SheetMenu::Place place)
{
    const QString p = step.sheetMenuPic();
    SheetMenu m;
    // QString::mid is zero-based, so this reads characters 2-5 and skips the leading "H".
    m.menuId = vb::fieldInt(slot.mid(1, 4));
    m.place = place;
    m.showElse = !p.startsWith(u'H') && p != u"000000";
    m.elsePicture = m.showElse ? p : QString();
    return m;
}

}  // namespace

bool isDragCode(int code)
{
    // The drag codes form one range, and kDragNone lies inside it, so it is cut out by hand.
    return code >= stepcode::kDragLeft && code <= stepcode::kDragUpRight && code != stepcode::kDragNone;
}

bool movesHorizontally(int code)
{
    // The four diagonal codes lie at the end of the range and move on both axes, so
    // movesVertically also accepts them.
    return code == stepcode::kDragLeft || code == stepcode::kDragRight
        || (code >= stepcode::kDragDownLeft && code <= stepcode::kDragUpRight);
}

bool movesVertically(int code)
{
    return code == stepcode::kDragUp || code == stepcode::kDragDown
        || (code >= stepcode::kDragDownLeft && code <= stepcode::kDragUpRight);
}

// Other codes give (0, 0); image5Released checks isDragCode before it asks.
QPoint dropDirection(int code)
{
    switch (code) {
    case stepcode::kDragLeft: return {-1, 0};
    case stepcode::kDragRight: return {1, 0};
    case stepcode::kDragUp: return {0, -1};
    case stepcode::kDragDown: return {0, 1};
    case stepcode::kDragDownLeft: return {-1, 1};
    case stepcode::kDragDownRight: return {1, 1};
    case stepcode::kDragUpLeft: return {-1, -1};
    case stepcode::kDragUpRight: return {1, -1};
    default: return {};
    }
}

Image5Place image5Dragged(const StepRecord &step, int button, Image5Place drag, QPointF from, QPointF to)
{
    const int code = step.stepCodeValue();
    if (button != kLeft || !isDragCode(code)) return drag;
    // The travel is added to the current place rather than putting the corner at the pointer, so
    // the grip offset stays. Rounding is half to even: 100.5 becomes 100 and 101.5 becomes 102.
    if (movesHorizontally(code)) drag.left = vb::roundHalfEven(drag.left + (to.x() - from.x()));
    if (movesVertically(code)) drag.top = vb::roundHalfEven(drag.top + (to.y() - from.y()));
    return drag;
}

Image5Release image5Released(const StepRecord &step, Image5Place drag, double scaleX, double scaleY)
{
    const int code = step.stepCodeValue();
    if (!isDragCode(code)) return {Verdict::none(), drag};
    const double l = step.dropLeft() * scaleX;
    const double t = step.dropTop() * scaleY;
    const QPoint d = dropDirection(code);
    const int dx = d.x(), dy = d.y();
    const auto reached = [](double at, double target, int dir) {
        // An axis the code does not move counts as reached. DragLeft with drop left 2000 and
        // scaleX 0.5 gives a target of 1000: a left of 980 is accepted and 1010 is not.
        return dir == 0 || (dir < 0 ? at <= target : at >= target);
    };
    const bool accepted = reached(drag.left, l, dx) && reached(drag.top, t, dy);
    const OverlayField start = step.overlay(5);
    Image5Place place = drag;
    // Accepted, the picture snaps exactly onto the drop point; refused, it goes back to overlay
    // 5's start. The unmoved axis keeps its dragged place.
    if (dx) place.left = accepted ? l : start.left * scaleX;
    if (dy) place.top = accepted ? t : start.top * scaleY;
    return {accepted ? Verdict::next() : Verdict::none(), place};
}

Verdict label4Pressed(const StepRecord &step, int button, int shift, QPointF at, BandState &band)
{
    // Set before any early return, so every release clears it whatever the press decided.
    band.held = true;
    if (button == kLeft && step.stepCode() != stepcode::kTypeFormulaBar && step.label4().jump == u"0"
        && !step.noAdvance())
        return Verdict::next();
    const QString kind = step.bandKind();
    if (!isBandKind(kind) || !bandShiftMatches(step, shift)) return Verdict::none();
    // Only the band family shows Shape6, as a 15-twip square at the press point; the drag-onto
    // family only starts dragging.
    if (kind == stepcode::kBandFamily) {
        band.shown = true;
        band.rect = QRectF(at, QSizeF(15, 15));
    }
    band.dragging = true;
    return Verdict::none();
}

QList<SheetMenu> label4Moved(const StepRecord &step, int shift, QPointF at, BandState &band)
{
    const QString kind = step.bandKind();
    const bool expected = isBandKind(kind) && bandShiftMatches(step, shift);
    if (kind == stepcode::kBandFamily && expected) {
        // Here a hidden band ends the move early, so not even the "H20" drop-downs are returned.
        if (!band.shown) return {};
        // The left and top stay at the press point. A pointer 200 twips left of the start gives a
        // width of 200 and a rectangle still reaching rightwards from the start.
        band.rect.setWidth(std::abs(at.x() - band.rect.left()));
        band.rect.setHeight(std::abs(at.y() - band.rect.top()));
    }
    // A key held down once the drag is under way counts as well: Ctrl pressed
    // after the range was taken still copies it when it is let go.
    if (expected && band.held && kind == stepcode::kDragOntoFamily) band.dragging = true;
    // Set on each expected move of a drag. label4Released reads it to tell a real drag from a
    // press.
    if (expected && band.dragging) band.pointer = clickrules::pointerFor(step, true);

    QList<SheetMenu> menus;
    for (int k = 1; k <= 4; ++k) {
        const QString slot = step.answerSlot(k);
        if (slot.startsWith(u"H20")) {
            SheetMenu m = sheetMenu(step, slot, SheetMenu::AtLabel4);
            m.showElse = false;  // the hover panel hides ImgElse
            m.elsePicture.clear();
            menus.append(m);
        }
    }
    return menus;
}

Label4Release label4Released(const StepRecord &step, int button, int shift, QPointF at,
                             const QRectF &label1, double scaleX, double scaleY, BandState &band,
                             const QString &commonFile, const QString &text1)
{
    Label4Release out;
    band.held = false;
    // Drop-downs are gathered before any verdict, so they open whichever way the release is
    // judged.
    for (int k = 1; k <= 4; ++k) {
        const QString slot = step.answerSlot(k);
        if (slot.startsWith(u"H24") || (slot.startsWith(u"H21") && button == kLeft))
            out.menus.append(sheetMenu(step, slot, SheetMenu::BelowLabel4));
        else if (slot.startsWith(u"H23") && button == kRight)
            out.menus.append(sheetMenu(step, slot, SheetMenu::AtPointer));
    }

    const QString kind = step.bandKind();
    const bool expected = isBandKind(kind) && bandShiftMatches(step, shift);
    const bool inside = inWidenedLabel1(at, label1, scaleX, scaleY);
    // After the release the band goes back to its starting 15-twip square.
    if (kind == stepcode::kBandFamily && expected) band.rect.setSize(QSizeF(15, 15));
    if (band.shown && inside) {
        out.verdict = Verdict::next();
        return out;
    }
    // Any release that is not an accepted band hides the band.
    band.shown = false;

    if (expected) {
        band.dragging = false;
        // The drag pointer shows that the drag really moved; it ends with
        // the drag, so a stale one cannot accept a later step's release.
        const bool moved = !band.pointer.isDefault();
        band.pointer = {};
        if (inside && moved) {
            out.verdict = Verdict::hit(step.bandJump());
            return out;
        }
    }

    // When the formula bar gives no verdict, the release falls through to Label4's own jump.
    if (step.stepCode() == stepcode::kTypeFormulaBar) {
        out.verdict = answerrules::confirmedByClick(step, commonFile, text1);
        if (!out.verdict.isNone()) return out;
    }
    out.verdict = Verdict::jumpIfSet(step.label4().jump);
    return out;
}

QPointF keepPanelOnScreen(QPointF at, QSizeF panel, double scaleX, double scaleY)
{
    // This keeps a margin of 60 twips on the right and 75 at the bottom. With scale 1, a width of
    // 2000 and x at 14000, the sum 16000 passes 15360, so x becomes 13300.
    if (at.x() + panel.width() >= 15360 * scaleX) at.setX(15300 * scaleX - panel.width());
    if (at.y() + panel.height() >= 9000 * scaleY) at.setY(8925 * scaleY - panel.height());
    return at;
}

}  // namespace dragrules
