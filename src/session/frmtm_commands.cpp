// The question panel's commands: loading a question (DqExam), the number
// grid's pages (dqYeMian), the function buttons, the start of a
// demonstration and the question's return from it, and the button set of a
// practice or an examination.
#include "session/frmtm.h"

#include "session/frmczts.h"
#include "session/frmtm_internal.h"
#include "session/panelrules.h"
#include "session/panelworkspace.h"
#include "session/practicerecord.h"
#include "session/sessionhooks.h"
#include "shell/frmpicture.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/vbtext.h"

#include <QFontMetrics>

using namespace frmtm;

namespace {

// The unfinished list as its one-line box shows it: whole when it fits,
// else cut with "…" at the box's edge. The caption, and with it the
// tooltip, keeps the whole list.
void showUnfinished(VbLabel *label, int room)
{
    label->setCaption(panelrules::unfinishedList());
    const QFontMetrics fm(label->font());
    if (fm.horizontalAdvance(label->text()) <= room) return;
    const QString shown = fm.elidedText(label->text(), Qt::ElideRight, room);
    label->setText(shown);
    label->resize(std::min(fm.horizontalAdvance(shown), room), label->height());
}

} // namespace

// Without raw, each "|" in the text becomes a line break (a copy is edited, so text itself stays
// as passed); raw keeps the "|" marks, as startYanShi needs.
void FrmTm::showQuestionText(const QString &text, bool raw)
{
    RtbTM->setPlainText(raw ? text : QString(text).replace(u'|', u'\n'));
}

void FrmTm::hidePicture()
{
    FrmPicture::instance()->hide();
    Image2->setCaption(kShowPicture);
}

// Called by the question moves, the grid, TimerREDO and a redo alike; it reads CurTmNo afresh each
// time, so callers set CurTmNo or TmStepNo first and then call.
void FrmTm::DqExam()
{
    using namespace ModData;
    const int q = CurTmNo;
    PanelWorkspace *ws = workspace();
    // With one question, or TmCount at zero, both Previous and Next end up disabled.
    functionButton(panelrules::FunctionButton::Previous)->setButtonEnabled(q > 1);
    functionButton(panelrules::FunctionButton::Next)->setButtonEnabled(q < TmCount);

    QString line;
    // When the line cannot be read, the previous TmLine stays and its text is shown again.
    if (panelrules::readTmLine(q, &line)) TmLine = line;
    const QString text = vb::Mid(TmLine, 7);
    showQuestionText(text, false);
    // The picture window and its toggle are hidden first, so a question without a picture never
    // shows the last question's.
    FrmPicture::instance()->hide();
    Image2->hide();
    // "picture" is 7 characters and the code after it 6, so the code sits at position 8 and the
    // text resumes at 14; the toggle shows even when the code fails vb::isPictureCode and nothing
    // is loaded.
    if (text.left(7) == u"picture") {
        const QString name = vb::Mid(text, 8, 6);
        if (vb::isPictureCode(name)) FrmPicture::instance()->Image1->loadPicture(bankfiles::dataFile(name));
        Image2->setCaption(kShowPicture);
        showQuestionText(vb::Mid(text, 14), false);
        Image2->show();
    }

    if (ws) {
        ws->restorePictures(q);
        ws->layoutStep();
    }
    bool keep = false;
    const QString title = panelrules::title(q, &keep);
    // With keep set, the title already shown stays as it is.
    if (!keep) LblBiao->setCaption(title);
    showUnfinished(LblUnit, PicUnit->width() - 4);
    if (stateInRange(q)) {
        int16_t &state = TmState[size_t(q)];
        // The visited flag is added, not or-ed, so the test keeps a second visit from adding it
        // twice and spilling into another flag.
        if (!(state & tmstate::kVisited)) state += tmstate::kVisited;
        // The workspace resumes question q at its recorded step; a redo set this to 1 just before.
        CurStepNo = TmStepNo[size_t(q)];
    }
    // Any mode but examination, the teaching mode included, is practice again once a question
    // loads.
    if (KsModel != ksmodel::kExamination) KsModel = ksmodel::kPractice;
    // An out-of-range question counts as marked here, so the Unmark button is the one shown.
    const bool unmarked = stateInRange(q) && panelrules::isUnmarked(TmState[size_t(q)]);
    functionButton(panelrules::FunctionButton::Mark)->setVisible(unmarked);
    functionButton(panelrules::FunctionButton::Unmark)->setVisible(!unmarked);
    // A fixed paper in practice asks for the button set again, kButtonSetMs after this.
    if (SetKind == setkind::kFixedPaper && KsModel == ksmodel::kPractice) TimKsModel->setEnabled(true);
    if (ws) ws->showWorkspace();
}

void FrmTm::dqYeMian()
{
    // The count is clamped so the TmState reads below stay within 0..kMaxTm.
    const int count = std::clamp(int(ModData::TmCount), 0, ModData::kMaxTm);
    const bool paged = count > panelrules::kGridButtons;
    CmdSelLast->setVisible(paged);
    CmdSelNext->setVisible(paged);
    GridLastPage = panelrules::gridLastPage(count);
    // Question numbers run on by page: page 1, button 3 is question kGridButtons + 3.
    const int n = panelrules::gridNumbersOn(GridPage, count);
    for (int i = 1; i <= n; ++i) {
        const int q = GridPage * panelrules::kGridButtons + i;
        CmTNO(i)->setCaption(QString::number(q));
        CmTNO(i)->setPicture(bankfiles::dataFile(panelrules::gridFace(ModData::TmState[size_t(q)])));
        CmTNO(i)->show();
    }
    // A page with no numbers leaves FrmSelect as it was.
    if (n > 0) {
        FrmSelect->show();
        FrmSelect->raise();
    }
    for (int i = n + 1; i <= panelrules::kGridButtons; ++i) CmTNO(i)->hide();
}

void FrmTm::questionCompleted(int tm)
{
    // Done from now on: loaded again (a redo, the next and back), its title
    // says so, as the unfinished list does.
    if (stateInRange(tm)) ModData::TmDone[size_t(tm)] = QStringLiteral("T");
    showUnfinished(LblUnit, PicUnit->width() - 4);
    // Only a title carrying the unfinished mark changes; the practice record is saved after.
    LblBiao->setCaption(LblBiao->caption().replace(QStringLiteral("(未完成)"), QStringLiteral("(已完成)")));
    practicerecord::save();
}

void FrmTm::CmdGN_Click(int index)
{
    using namespace ModData;
    using panelrules::FunctionButton;
    const std::optional<FunctionButton> role = panelrules::roleOf(index);
    if (!role) return;
    const int q = CurTmNo;
    switch (*role) {
    case FunctionButton::Previous:
        // Never below question 1.
        CurTmNo = int16_t(std::max(q - 1, 1));
        DqExam();
        break;
    case FunctionButton::Next:
        // min before max: with TmCount at zero CurTmNo still lands on 1; on the last question it
        // stays and the question reloads.
        CurTmNo = int16_t(std::max(std::min(q + 1, int(TmCount)), 1));
        DqExam();
        break;
    case FunctionButton::Redo:
        // Redo only resets the step; DqExam then starts the question from step 1.
        if (stateInRange(q)) TmStepNo[size_t(q)] = 1;
        DqExam();
        break;
    case FunctionButton::Mark:
    case FunctionButton::Unmark: {
        const bool mark = *role == FunctionButton::Mark;
        if (stateInRange(q)) {
            int16_t &state = TmState[size_t(q)];
            // The guards make a repeated Mark or Unmark a no-op on the state, though the record is
            // still touched and saved.
            if (mark && panelrules::isUnmarked(state)) state += tmstate::kMarked;
            if (!mark && panelrules::isMarked(state)) state -= tmstate::kMarked;
            practicerecord::markTouched(q);
            practicerecord::save();
        }
        // The buttons swap even when q is out of range and nothing was stored.
        functionButton(FunctionButton::Unmark)->setVisible(mark);
        functionButton(FunctionButton::Mark)->setVisible(!mark);
        break;
    }
    case FunctionButton::Grid:
        dqYeMian();
        break;
    case FunctionButton::EndPractice:
        endLianXi();
        break;
    case FunctionButton::Teaching:
        // Teaching lasts until the next DqExam turns the mode back to practice.
        KsModel = ksmodel::kTeaching;
        if (PanelWorkspace *ws = workspace()) ws->showTeaching();
        break;
    case FunctionButton::Demonstration:
        startYanShi();
        break;
    case FunctionButton::CandidateInfo:
        FrmKSXX->show();
        FrmKSXX->raise();
        break;
    case FunctionButton::HandIn:
        handIn();
        break;
    case FunctionButton::ExamNotice:
        hidePicture();
        FrmCZTS::instance()->showModal();
        // The notice is unloaded once its modal loop returns.
        if (FrmCZTS::isLoaded()) FrmCZTS::unloadInstance();
        break;
    }
}

void FrmTm::CmTNO_Click(int index)
{
    const int q = GridPage * panelrules::kGridButtons + index;
    // A number outside the set leaves the grid open and the question unchanged.
    if (q < 1 || q > ModData::TmCount) return;
    ModData::CurTmNo = int16_t(q);
    FrmSelect->hide();
    DqExam();
}

void FrmTm::CmdSelLast_Click()
{
    GridPage = std::max(GridPage - 1, 0);
    dqYeMian();
}

void FrmTm::CmdSelNext_Click()
{
    // GridLastPage comes from the last dqYeMian or placeGrid, so paging needs one of them run
    // first.
    GridPage = std::min(GridPage + 1, GridLastPage);
    dqYeMian();
}

void FrmTm::startYanShi()
{
    using namespace ModData;
    hidePicture();
    DemoRunning = kTrue;
    QString line;
    if (panelrules::readTmLine(CurTmNo, &line)) TmLine = line;
    // The demonstration takes this raw text, "|" included, as its caption.
    const QString text = vb::Mid(TmLine, 7);
    // The raw text keeps its "|" marks, which the demonstration takes as its caption.
    showQuestionText(text, true);
    Image2->hide();
    if (text.startsWith(u"picture")) {
        const QString name = vb::Mid(text, 8, 6);
        if (vb::isPictureCode(name)) FrmPicture::instance()->Image1->loadPicture(bankfiles::dataFile(name));
        Image2->setCaption(kShowPicture);
        showQuestionText(vb::Mid(text, 14), true);
        Image2->show();
    }
    // The hand-off itself waits for the second tick of TimStartYS.
    TimStartYS->setEnabled(true);
}

void FrmTm::TimerREDO_Timer()
{
    DqExam();
    // One-shot: the timer stops itself after the single load.
    TimerREDO->setEnabled(false);
}

void FrmTm::applyButtonSet()
{
    // The teaching mode gets the practice set, like a practice.
    const bool practice = ModData::KsModel != ksmodel::kExamination;
    PicUnit->setVisible(practice);
    for (const panelrules::FunctionButtonRow &row : panelrules::functionButtons()) {
        // Rows in the Always set are left as they are.
        if (row.set == panelrules::ButtonSet::Practice) functionButton(row.role)->setVisible(practice);
        if (row.set == panelrules::ButtonSet::Examination) functionButton(row.role)->setVisible(!practice);
    }
}

void FrmTm::awaitButtonSet()
{
    // Neither set shows before the tick: a practice never offers the
    // hand-in, an examination never the teaching buttons.
    for (const panelrules::FunctionButtonRow &row : panelrules::functionButtons())
        if (row.set != panelrules::ButtonSet::Always) functionButton(row.role)->hide();
    // The first tick shows the set KsModel then calls for.
    TimKsModel->setEnabled(true);
}

void FrmTm::TimKsModel_Timer()
{
    applyButtonSet();
    TimKsModel->setEnabled(false);
}

void FrmTm::TimStartYS_Timer()
{
    // The first tick only counts: with kDemoStartMs at 100, the hand-off comes about 200 ms after
    // the timer starts. The reset makes the next demonstration wait two ticks again.
    if (++DemoStartTicks < 2) return;
    DemoStartTicks = 0;
    TimStartYS->setEnabled(false);
    PanelWorkspace *ws = workspace();
    ModData::DemoRunning = ModData::kTrue;
    if (session::hasDemoHandOff()) {
        // The demonstration opens over the workspace before the workspace
        // and the panel go: the screen never shows what lies under them.
        session::demoHandOff();
        if (ws) ws->hideWorkspace();
        hide();
        return;
    }
    if (ws) ws->hideWorkspace();
    hide();
    // No demonstration window: the question comes straight back.
    ModData::DemoRunning = ModData::kFalse;
    takeQuestionBack();
}

void FrmTm::takeQuestionBack()
{
    if (PanelWorkspace *ws = workspace()) ws->showWorkspace();
    // The question reloads kRedoMs later, after the panel and the workspace show, at the step
    // stored in TmStepNo.
    TimerREDO->setEnabled(true);
    show();
}
