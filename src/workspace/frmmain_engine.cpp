// The step clock: doNext, GoStep, frmCsh, the hit rule, Timer2, Timer3, the
// pointer of the hotspots and the carrying out of verdicts.
#include "workspace/frmmain.h"

#include "base/stepcodes.h"
#include "base/moddata.h"
#include "platform/vbpicture.h"
#include "workspace/clickrules.h"
#include "workspace/layoutrules.h"

void FrmMain::doNext()
{
    frmCsh();
    ZhuIndex = -1;
    Item1J = 0;
    const int tm = ModData::CurTmNo;
    if (StepRecord(ModData::StepLine).stepCode() == stepcode::kLast) {
        markOwnDone(tm);
    } else {
        const int next = ModData::CurStepNo + 1;
        if (layoutrules::insideQuestion(next, questionStepCount())) {
            ModData::CurStepNo = int16_t(next);
            setData();
        }
    }
    windowOrder();
}

void FrmMain::GoStep(const QString &cStep)
{
    // "0", and any code that names no step, does nothing.
    const int step = StepRecord::jumpStep(cStep);
    if (step == 0) return;
    // A jump never leaves the question.
    if (!layoutrules::insideQuestion(step, questionStepCount())) return;
    ModData::CurStepNo = int16_t(step);
    setData();
}

void FrmMain::hit(const QString &jump) { carryOut(Verdict::hit(jump)); }

void FrmMain::frmCsh()
{
    if (ZhuIndex != 33 && ZhuIndex != 34) {
        Pic1J->hide();
        ZhuIndex = -1;
    }
    Pic2J->hide();
    ImgMenu->clearPicture();
    ImgElse->clearPicture();
}

void FrmMain::questionLoading()
{
    Timer3->setEnabled(false);
    m_gate.begin();
}

void FrmMain::Timer2_Timer()
{
    setData();
    Timer2->setEnabled(false);
}

void FrmMain::Timer3_Timer()
{
    // The timer runs until a layout of another code stops it: a tick that
    // finds StepCodeValue changed for a moment leaves the advance to the next one.
    if (StepCodeValue != stepcode::valueOf(stepcode::kSelfAdvancing)) return;
    // A tick never advances another question or step than the one that armed it.
    if (ModData::CurTmNo != m_timer3Tm || ModData::CurStepNo != m_timer3Step || m_layoutTm != m_timer3Tm) return;
    doNext();
}

void FrmMain::judge(const Verdict &v) { carryOut(m_gate.take(v)); }

void FrmMain::carryOut(const Verdict &v)
{
    switch (v.kind) {
    case Verdict::None: break;
    case Verdict::Next: doNext(); break;
    case Verdict::Jump: GoStep(QString(v.jump)); break;
    case Verdict::OpenMenu: openContextMenu(v.menuCode, v.menuNo); break;
    case Verdict::ClearAnswer: Text1->clear(); break;
    }
}

void FrmMain::applyPointer(QWidget *hotspot, const StepRecord &record, bool label4Rule)
{
    applyPointer(hotspot, clickrules::pointerFor(record, label4Rule), record);
}

void FrmMain::applyPointer(QWidget *hotspot, const PointerShape &shape, const StepRecord &record)
{
    planapply::applyPointer(hotspot, shape, record.pointerNumberText(), m_customIcons);
}
