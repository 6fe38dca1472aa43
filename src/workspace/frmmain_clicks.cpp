// Clicks, double clicks and hovers on the main hotspot Label1, clicks on the
// overlay pictures, and the right click that opens the context menu.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "workspace/clickrules.h"

void FrmMain::connectClicks()
{
    // Every press starts an action; the release and click that follow it
    // share its gate. The second press of a double click comes as the
    // DblClick alone, which starts an action too.
    connect(Label1->events(), &VbEvents::MouseDown, this, [this](int, int, double, double) { beginAction(); });
    connect(Label1->events(), &VbEvents::MouseUp, this,
            [this](int button, int shift, double, double) { Label1_MouseUp(button, shift); });
    connect(Label1->events(), &VbEvents::DblClick, this, &FrmMain::Label1_DblClick);
    connect(Label1->events(), &VbEvents::MouseMove, this,
            [this](int button, int, double, double) { Label1_MouseMove(button); });
    for (int i = 1; i <= 6; ++i) {
        VbPicture *p = overlayImage(i);
        connect(p->events(), &VbEvents::MouseDown, this, [this](int, int, double, double) { beginAction(); });
        connect(p->events(), &VbEvents::Click, this, [this, i]() { Image_Click(i); });
    }
}

void FrmMain::Label1_MouseUp(int button, int shift)
{
    // A context-menu alternative: an item that answers the step answers for
    // the release; a menu closed without a choice, or with an item that does
    // not answer, leaves the release to the step as it stands.
    const Verdict menu = clickrules::menuAlternative(StepRecord(ModData::StepLine), button);
    const bool menuShown = menu.kind == Verdict::OpenMenu && !m_gate.spent();
    if (menuShown) {
        StepCodeValue = int16_t(menu.menuCode);
        if (openContextMenu(menu.menuCode, menu.menuNo)) {
            m_gate.take(menu);
            return;
        }
    }
    const StepRecord rec(ModData::StepLine);
    StepCodeValue = rec.stepCodeValue();
    Verdict v = clickrules::label1Released(rec, button, shift, ModData::CommonFile, Text1->text());
    // One right click shows one menu: the step's own does not follow.
    if (menuShown && v.kind == Verdict::OpenMenu) v = Verdict::none();
    judge(v);
}

void FrmMain::Label1_DblClick()
{
    // Two quick clicks are two actions, unless a double-click step takes
    // them as one: then the release that ends the double click is spent.
    beginAction();
    judge(clickrules::doubleClicked(StepRecord(ModData::StepLine)));
}

void FrmMain::Label1_MouseMove(int button)
{
    // A move with no button held is an action of its own (a hover); a move
    // while a press is held belongs to that press.
    if (button == 0) beginAction();
    const StepRecord judged(ModData::StepLine);
    judge(clickrules::hovered(judged));
    // The pointer follows the record current now (the next one after a hover).
    const StepRecord now(ModData::StepLine);
    applyPointer(Label1, clickrules::label1Pointer(now, judged.stepCode()), now);
}

void FrmMain::Image_Click(int index)
{
    judge(clickrules::overlayClicked(StepRecord(ModData::StepLine), index));
}
