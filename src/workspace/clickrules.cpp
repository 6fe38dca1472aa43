#include "workspace/clickrules.h"

#include "workspace/answerrules.h"
#include "workspace/sysmenu.h"

namespace clickrules {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

QString label1Jump(const StepRecord &step) { return step.label1().jump; }

}  // namespace

Verdict overlayClicked(const StepRecord &step, int image)
{
    if (image < 1 || image > 6) return Verdict::none();
    return Verdict::jumpIfSet(step.overlay(image).jump);
}

Verdict doubleClicked(const StepRecord &step)
{
    if (step.stepCode() != u"0002") return Verdict::none();
    return Verdict::hit(label1Jump(step));
}

Verdict hovered(const StepRecord &step)
{
    return step.stepCode() == u"0030" ? Verdict::next() : Verdict::none();
}

PointerShape pointerFor(const StepRecord &step, bool otherKindIsCursor)
{
    const QChar kind = step.pointerKind();
    const int n = step.pointerNumber();
    if (kind == u'S') return {PointerShape::Standard, n};
    if (kind == u'M' || otherKindIsCursor) return {PointerShape::Cursor, n};
    return {};
}

PointerShape label1Pointer(const StepRecord &step, const QString &judgedStepCode)
{
    const QString kind = judgedStepCode.left(3);
    if (kind == u"004" || kind == u"005") return {};
    return pointerFor(step);
}

Verdict menuAlternative(const StepRecord &step, int button)
{
    if (button != kRight || step.slice(stepcol::KeyField1, 1) != u"R") return Verdict::none();
    const int c = step.number(stepcol::KeyField1 + 1, 4);
    if (c < 3000 || c > 6999) return Verdict::none();
    return Verdict::openMenu(c, sysmenu::menuDigit(c));
}

Verdict label1Released(const StepRecord &step, int button, int shift, const QString &commonFile,
                       const QString &text1)
{
    const int v = step.stepCodeValue();
    if (v >= 9000 && v <= 9999) {
        const bool ok = button == v % 100 && shift == (v / 100) % 10;
        return ok ? Verdict::hit(label1Jump(step)) : Verdict::none();
    }
    if (v == 3) return button == kRight ? Verdict::hit(label1Jump(step)) : Verdict::none();
    if (v >= 3000 && v <= 6000) {
        return button == kRight
            ? Verdict::openMenu(sysmenu::menuCode(step), sysmenu::menuDigit(v))
            : Verdict::none();
    }
    if (v == 1) {
        return button == kLeft && shift == 0 ? Verdict::hit(label1Jump(step)) : Verdict::none();
    }
    if (v == 22 || v == 26 || v == 28) {
        return button == kLeft ? answerrules::confirmedByClick(step, commonFile, text1)
                               : Verdict::none();
    }
    if (v == 2) return Verdict::none();
    return Verdict::jumpIfSet(label1Jump(step));
}

}  // namespace clickrules
