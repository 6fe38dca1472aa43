/*
 * Turns pointer events on Label1 and the overlay pictures into verdicts by reading only the
 * current step record: most rules test the step code and answer none, Next, a hit by Label1's jump
 * code, a plain jump or an opened menu. The window asks menuAlternative before label1Released on a
 * release. The pointer rules turn the record's pointer kind and number into a PointerShape.
 */
#include "workspace/clickrules.h"

#include "base/stepcodes.h"
#include "workspace/answerrules.h"
#include "workspace/sysmenu.h"

namespace clickrules {

namespace {

// Button numbers as the window passes them; shift is a separate sum.
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Label1's jump code, shared by the hit and jump verdicts below.
QString label1Jump(const StepRecord &step) { return step.label1().jump; }

}  // namespace

Verdict overlayClicked(const StepRecord &step, int image)
{
    // Index is rejected before step.overlay() is read, so 0 or 7 answers none.
    if (image < 1 || image > 6) return Verdict::none();
    return Verdict::jumpIfSet(step.overlay(image).jump);
}

Verdict doubleClicked(const StepRecord &step)
{
    // Only the double-click step reacts here; label1Released gives nothing for it, so the release
    // does not answer too.
    if (step.stepCode() != stepcode::kDoubleClick) return Verdict::none();
    return Verdict::hit(label1Jump(step));
}

Verdict hovered(const StepRecord &step)
{
    return step.stepCode() == stepcode::kHover ? Verdict::next() : Verdict::none();
}

PointerShape pointerFor(const StepRecord &step, bool otherKindIsCursor)
{
    // 'S' is tested first, so a standard shape wins even when otherKindIsCursor is set; any other
    // kind without the flag gives Default with number 0.
    const QChar kind = step.pointerKind();
    const int n = step.pointerNumber();
    if (kind == u'S') return {PointerShape::Standard, n};
    if (kind == u'M' || otherKindIsCursor) return {PointerShape::Cursor, n};
    return {};
}

PointerShape label1Pointer(const StepRecord &step, const QString &judgedStepCode)
{
    // The step code judged by hovered() decides, not the record now current.
    if (judgedStepCode.startsWith(stepcode::kBandFamily) || judgedStepCode.startsWith(stepcode::kDragOntoFamily))
        return {};
    return pointerFor(step);
}

Verdict menuAlternative(const StepRecord &step, int button)
{
    // The key field must start with "R" and the button be the right one.
    if (button != kRight || step.slice(stepcol::KeyField1, 1) != u"R") return Verdict::none();
    // The four digits after the "R" are the menu code; a code outside the range gives none.
    const int c = step.number(stepcol::KeyField1 + 1, 4);
    if (c < stepcode::kContextMenuFirst || c > stepcode::kMenuAlternativeLast) return Verdict::none();
    return Verdict::openMenu(c, sysmenu::menuDigit(c));
}

Verdict label1Released(const StepRecord &step, int button, int shift, const QString &commonFile,
                       const QString &text1)
{
    using stepcode::valueOf;
    const int v = step.stepCodeValue();
    if (v >= stepcode::kButtonClickFirst && v <= stepcode::kButtonClickLast) {
        // 9SBB splits by digits: e.g. 9302 gives button 9302 % 100 = 2 and shift (9302 / 100) % 10
        // = 3, so right button with Shift+Ctrl.
        const bool ok = button == v % 100 && shift == (v / 100) % 10;
        return ok ? Verdict::hit(label1Jump(step)) : Verdict::none();
    }
    // Right click hits whatever shift is held.
    if (v == valueOf(stepcode::kRightClick)) return button == kRight ? Verdict::hit(label1Jump(step)) : Verdict::none();
    // The menu to open comes from the record via sysmenu::menuCode, its digit from v.
    if (v >= stepcode::kContextMenuFirst && v <= stepcode::kContextMenuLast) {
        return button == kRight
            ? Verdict::openMenu(sysmenu::menuCode(step), sysmenu::menuDigit(v))
            : Verdict::none();
    }
    if (v == valueOf(stepcode::kClick)) {
        // Plain click: left button with no Shift, Ctrl or Alt.
        return button == kLeft && shift == 0 ? Verdict::hit(label1Jump(step)) : Verdict::none();
    }
    if (v == valueOf(stepcode::kTypeEnterOrClick) || v == valueOf(stepcode::kTypeClick)
        || v == valueOf(stepcode::kTypeFormulaBar)) {
        // Typed-answer steps are confirmed by a left click that compares Text1 with the answer
        // read from commonFile.
        return button == kLeft ? answerrules::confirmedByClick(step, commonFile, text1)
                               : Verdict::none();
    }
    if (v == valueOf(stepcode::kDoubleClick)) return Verdict::none();
    // Any other step code jumps on any button when its jump code is set.
    return Verdict::jumpIfSet(label1Jump(step));
}

}  // namespace clickrules
