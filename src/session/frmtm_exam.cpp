// The question panel in an examination: the clock TimeKS and the hand-in.
#include "session/frmtm.h"

#include "session/examrules.h"
#include "session/frmchengji.h"
#include "session/frmczts.h"
#include "session/frmend.h"
#include "session/panelworkspace.h"
#include "platform/sysmsgbox.h"
#include "base/codes.h"
#include "base/moddata.h"

#include <QPointer>

void FrmTm::resetExamClock()
{
    using namespace ModData;
    TimeKS->setEnabled(false);
    LeftMinutes = examtime::kMinutes;
    LblTime->setCaption(examrules::timeLabel(LeftMinutes));
    LblTimeJD->setGeometry(0, 0, 0, PTime->height());
}

void FrmTm::stopExamClock()
{
    TimeKS->setEnabled(false);
}

void FrmTm::startExamClock()
{
    resetExamClock();
    TimeKS->setEnabled(true);
}

void FrmTm::TimeKS_Timer()
{
    using namespace ModData;
    // Outside a paper the clock has nothing to count.
    if (!setkind::isPaper(SetKind)) {
        TimeKS->setEnabled(false);
        return;
    }
    const examrules::ClockTick t = examrules::clockTick(LeftMinutes, PTime->width());
    LblTime->setCaption(t.label);
    LblTimeJD->setGeometry(0, 0, t.barWidth, PTime->height());
    LeftMinutes = t.leftAfter;
    if (!t.timeUp) return;
    // Stopped before the notice: no tick may come while it is open.
    TimeKS->setEnabled(false);
    // The examination notice, open over the panel, goes first: it must not
    // offer the answer of a paper being handed in.
    if (FrmCZTS::isLoaded()) FrmCZTS::instance()->closeForHandIn();
    QPointer<FrmTm> self(this);
    sysmsgbox::notice(QMessageBox::NoIcon, SubjectName, examrules::kTimeUpText);
    // A confirmation already open goes on; no second one is started.
    if (self && !m_handingIn) handIn();
}

void FrmTm::handIn()
{
    if (m_handingIn) return;
    m_handingIn = true;
    QPointer<FrmTm> self(this);
    move(0, 0);
    hide();
    const bool confirmed = FrmEnd1::confirm() && FrmEnd2::confirm();
    if (!self) return;
    m_handingIn = false;
    if (!confirmed) {
        // Back at the workspace's corner at the size it had: a minimised
        // panel stays minimised.
        dockPanel();
        show();
        return;
    }
    // The paper ends here: the clock stops with it, so it can never fire
    // over a later screen, and reads 50 minutes again with an empty bar,
    // which the reviews of this paper show.
    resetExamClock();
    close();   // refused while TmCanClose is False: the panel stays for the reviews
    if (PanelWorkspace *ws = workspace()) ws->closeWorkspace();
    FrmChengji::instance()->show();
}

void FrmTm::Form_CloseRequest()
{
    const int handIn = panelrules::indexOf(panelrules::FunctionButton::HandIn);
    if (CmdGN(handIn)->isVisibleTo(this)) CmdGN_Click(handIn);
}
