// The question panel as a window: minimise and restore, docking, the
// keyboard hand-back, the illustration toggle, the input-method menu and
// the end of a practice.
#include "session/frmtm.h"

#include "session/endpractice.h"
#include "session/frmime.h"
#include "session/frmtm_internal.h"
#include "session/imemenu.h"
#include "session/panelworkspace.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sysquestion.h"
#include "shell/frmpicture.h"
#include "shell/frmqhmsgbox.h"
#include "platform/ime.h"
#include "base/moddata.h"
#include "base/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

using namespace frmtm;

QRect FrmTm::workspaceRect() const
{
    PanelWorkspace *ws = workspace();
    // Outer edges: the panel's corner sits on the workspace's frame corner.
    if (QWidget *w = ws ? ws->window() : nullptr) return w->frameGeometry();
    // No workspace: the design screen stands in for it.
    return QRect(0, 0, twips::xPx(15360), twips::yPx(9000));
}

void FrmTm::dockPanel()
{
    const QRect r = workspaceRect();
    move(r.x() + r.width() - width(), r.y() + r.height() - height());
}

void FrmTm::handKeyboardBack()
{
    if (PanelWorkspace *ws = workspace()) ws->showWorkspace();
}

void FrmTm::minimisePanel()
{
    resize(FrmZXH->size());
    const QRect r = workspaceRect();
    move(r.x(), r.y() + r.height() - height());
    FrmZXH->show();
    FrmZXH->raise();
}

void FrmTm::restorePanel()
{
    handKeyboardBack();
    setSizeTwips(4980, 3630);
    dockPanel();
    FrmZXH->hide();
}

void FrmTm::setHoverMark(bool on)
{
    Command2->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void FrmTm::Image2_Click()
{
    if (Image2->caption() == kShowPicture) {
        FrmPicture::instance()->popUp();
        Image2->setCaption(kHidePicture);
    } else {
        FrmPicture::instance()->hide();
        Image2->setCaption(kShowPicture);
    }
}

void FrmTm::closeEvent(QCloseEvent *e)
{
    if (ModData::TmCanClose == ModData::kFalse) {
        e->ignore();
        return;
    }
    SkinnedWindow::closeEvent(e);
}

// ---- input method ------------------------------------------------------------

void FrmTm::buildImeMenu()
{
    const imemenu::Menu menu = imemenu::build(ime::service()->layouts());
    ImeMenuCount = menu.menuCount;
    mEng->setText(menu.english.caption);
    mEng->setData(menu.english.layout);
    for (int k = 1; k <= imemenu::kNamedItems; ++k) {
        const bool named = k <= menu.named.size();
        if (named) {
            mCn(k)->setText(menu.named[k - 1].caption);
            mCn(k)->setData(menu.named[k - 1].layout);
        }
        mCn(k)->setVisible(named);
    }
}

void FrmTm::LblIME_Click()
{
    if (ModData::ImeEnabled == ModData::kFalse) return;
    // Right-aligned at the label's left, raised by a row per entry.
    const QPoint at = FrmZhuYa->mapTo(this, LblIME->pos())
                      - QPoint(0, twips::pxY(twips::sy(300) * ImeMenuCount));
    const QPoint global = mapToGlobal(at);
    mIme->popup(QPoint(global.x() - mIme->sizeHint().width(), global.y()));
}

void FrmTm::imeItem_Click(QAction *item)
{
    if (!item) return;
    ModData::ImeLayout = item->data().toInt();
    if (PanelWorkspace *ws = workspace()) {
        ws->showWorkspace();
        ws->focusAnswerBox();
    }
}

void FrmTm::CmdEn_Click()
{
    minimisePanel();
    FrmIME *box = FrmIME::instance();
    box->showModal();
    if (FrmIME::isLoaded() && box->isVisible()) box->close();
    FrmIME::unloadInstance();
}

// ---- end of a practice ---------------------------------------------------------

void FrmTm::newPractice()
{
    m_paperWrongYes.reset();
}

bool FrmTm::endLianXi()
{
    using namespace ModData;
    if (FrmPicture::isLoaded()) FrmPicture::instance()->hide();
    Image2->setCaption(kShowPicture);
    minimisePanel();

    // A save that failed is told to the candidate, who then ends the
    // practice without it or goes back to it; the next try carries on
    // where this one stopped.
    if (!saveAtEnd()) {
        restorePanel();
        return false;
    }
    practicerecord::dropPaperSat();

    TimeKS->setEnabled(false);
    TimStartYS->setEnabled(false);
    TimerREDO->setEnabled(false);
    TmCanClose = kTrue;
    if (PanelWorkspace *ws = workspace()) ws->closeWorkspace();
    unload();

    ReturnPage = endpractice::returnPageFor(SetKind);
    session::returnHome(ReturnPage);
    return true;
}

bool FrmTm::saveAtEnd()
{
    QStringList told;
    bool ends = true;
    {
        // Every step runs, whatever an earlier one met; what they met is
        // told once, below, not as each file fails.
        const progress::NoticeCapture capture;
        const practicerecord::EndResult saved = practicerecord::saveAtEnd();
        bool paperWrongUnsaved = false;
        if (endpractice::asksPaperWrong()) {
            if (!m_paperWrongYes) {
                const QString prompt = QStringLiteral("本次答对的题目要从“错题复习”中去掉吗？\r\n"
                                                      "如果你认为掌握的还不太好，建议你点“否”，把它们保留在错题记录中。");
                m_paperWrongYes = sysquestion::ask(ModData::AppTitle, prompt, sysquestion::Icon::Question, false, this);
            }
            // A later end after going back drops what was done correctly since.
            paperWrongUnsaved = *m_paperWrongYes && !endpractice::dropCorrectFromPaperWrong();
        }
        told = capture.texts();
        if (!saved.saved() || paperWrongUnsaved) {
            endpractice::EndFailure failure;
            failure.left = saved.left;
            failure.paperWrong = paperWrongUnsaved;
            failure.held = saved.saved() ? practicerecord::Held::Nothing : practicerecord::held();
            // A record left unread holds the lists back: named when nothing
            // else failed, or the box would give no cause to act on.
            QStringList failed = capture.failedFiles();
            if (failed.isEmpty()) failed = practicerecord::unreadRecords();
            failure.reasons = progress::reasonSentences(ModData::AppPath, failed);
            // One box for all the end met: a damaged file kept aside in a line.
            failure.also = capture.keptLines();
            told = capture.textsButKept();
            // 确定 ends the practice without them; 取消 or × go back to it.
            ends = FrmQHMSGBOX::ask(endpractice::endUnsavedTitle(), FrmQHMSGBOX::questionIcon(),
                                    endpractice::endUnsavedText(failure))
                   == FrmQHMSGBOX::kOk;
            // Ended without them: the practice's record waits for the next save.
            if (ends && !saved.saved()) practicerecord::leaveForNextStart();
        }
    }
    // The rest of what the saves met (a damaged file kept aside).
    for (const QString &text : told) progress::notice(text);
    return ends;
}
