/*
 * Shows the examination notice and, on request, turns the running paper into a practice. The
 * constructor wires every click except Command2's to unload, so those clicks close the notice with
 * nothing changed. Command2 asks once more through sysquestion. When the candidate agrees and the
 * paper was not handed in meanwhile, it switches to practice mode, resets the panel's mark buttons
 * and button set, closes the notice and starts the panel's demonstration timers. closeForHandIn
 * sets m_handedIn before it closes, so a question still open when it returns is ignored.
 */
#include "session/frmczts.h"

#include "session/frmtm.h"
#include "session/panelworkspace.h"
#include "session/sysquestion.h"
#include "shell/readinfo.h"
#include "platform/sysmsgbox.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"

#include <QMessageBox>

namespace {


const QString kFont = QStringLiteral("宋体");

}  // namespace

FrmCZTS::FrmCZTS(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmCZTS"));
    // A caption with its close box alone.
    sysmsgbox::setDialogFrame(this, Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    Shape1 = new VbShape(this, QStringLiteral("Shape1"));
    Shape2 = new VbShape(this, QStringLiteral("Shape2"));
    Label3 = new VbLabel(this, QStringLiteral("Label3"));
    Label2 = new VbLabel(this, QStringLiteral("Label2"));
    Command1 = new qhyfButton(this, QStringLiteral("Command1"));
    Command2 = new qhyfButton(this, QStringLiteral("Command2"));

    // Anything but "see the answer" closes the notice and changes nothing.
    connect(Command1->events(), &VbEvents::Click, this, &SkinnedWindow::unload);
    connect(Label2->events(), &VbEvents::Click, this, &SkinnedWindow::unload);
    connect(Label3->events(), &VbEvents::Click, this, &SkinnedWindow::unload);
    connect(events(), &VbEvents::Click, this, &SkinnedWindow::unload);
    connect(Command2->events(), &VbEvents::Click, this, &FrmCZTS::Command2_Click);
}

QString FrmCZTS::noticeText()
{
    return QStringLiteral("1.正式考试时不能看答案。\r\n\r\n"
                          "2.如果有不会做的题目，在结束考试后，可以点“本次错题复习”或者“本次考题复习”，"
                          "这时，所有试题都可以查看答案（手把手教和操作演示都可以）。\r\n\r\n"
                          "3.如果你实在等不及了，可以点“我想立即看答案”。");
}

void FrmCZTS::Form_Load()
{
    using namespace ModData;
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setWindowTitle(readinfo::appTitle(MakerInfo, SubjectName));
    // The size is set from twips first and then frozen, so the dialog cannot be resized.
    setSizeTwips(4815, 5130);
    setFixedSize(size());

    // Two frames of the same size, offset by 15 twips, give a grey line and a white line around
    // the notice.
    placeTwips(Shape1, 60, 60, 4695, 5010);
    Shape1->setBorderColor(QColor(0x80, 0x80, 0x80));
    placeTwips(Shape2, 75, 75, 4695, 5010);
    Shape2->setBorderColor(Qt::white);

    for (VbLabel *l : {Label3, Label2}) {
        l->setFontName(kFont);
        l->setFontSize(scaledFontSize(12));
    }
    Label3->setAutoSize(true);
    Label3->setForeColor(QColor(0, 0, 255));
    moveTwips(Label3, 240, 360);
    Label3->setCaption(QStringLiteral("请注意!!!"));
    placeTwips(Label2, 240, 840, 4380, 3540);
    Label2->setVbWordWrap(true);
    Label2->setForeColor(QColor(255, 0, 0));
    Label2->setCaption(noticeText());

    Command1->placeTwips(360, 4440, 1920, 450);
    Command2->placeTwips(2520, 4440, 1920, 450);
    Command1->setPicture(bankfiles::dataFile(picture::kNoticeCloseButton));
    Command2->setPicture(bankfiles::dataFile(picture::kSeeAnswerButton));
    centreOnScreen();
}

void FrmCZTS::closeForHandIn()
{
    m_handedIn = true;
    // sysquestion::ask is given this window as its parent. A QMessageBox it opened is therefore
    // found here as a child and rejected, which makes the ask return; m_handedIn is already set by
    // then, so Command2_Click stops there.
    for (QMessageBox *box : findChildren<QMessageBox *>()) box->reject();
    close();
}

void FrmCZTS::Command2_Click()
{
    using namespace ModData;
    const bool yes = sysquestion::ask(
        QStringLiteral("不建议您立即看答案"),
        QStringLiteral("立即看答案将不能测试您的实际水平，如果你坚持现在看答案，成绩将不记入本次练习记录！\r\n"
                       "您现在就要看答案吗？"),
        sysquestion::Icon::None, true, this);
    // A paper handed in while the question was open has no answer to show.
    if (!yes || m_handedIn) return;

    // The rest of the paper is a practice; its score will not be recorded.
    KsModel = ksmodel::kPractice;
    // The panel's Mark and Unmark buttons take their practice faces before the practice button set
    // is applied.
    FrmTm *panel = FrmTm::instance();
    for (const auto role : {panelrules::FunctionButton::Mark, panelrules::FunctionButton::Unmark})
        panel->functionButton(role)->setPicture(bankfiles::dataFile(panelrules::functionFace(role)));
    panel->applyButtonSet();
    TmCanClose = kFalse;
    // recordExam reads "-1" as "answer viewed": the paper history then takes the hand-in time and
    // keeps its best score.
    ExamStartTime = QStringLiteral("-1");
    // The notice is unloaded before the workspace is shown, so it is not left on top of the
    // practice.
    unload();
    if (PanelWorkspace *ws = FrmTm::workspace()) ws->showWorkspace();
    // The demonstration flag and step 1 are set before the panel's timers are enabled, so the
    // demonstration starts from the first step of the current question.
    DemoRunning = kTrue;
    CurStepNo = 1;
    panel->TimStartYS->setEnabled(true);
    panel->TimKsModel->setEnabled(true);
}

void FrmCZTS::Form_CloseRequest()
{
    unload();
}
