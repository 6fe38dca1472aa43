// The question panel's making: its controls, timers and input-method
// items, their events, and the load that lays it out and shows question
// CurTmNo. Where the controls lie is frmtm_face.cpp; what the buttons do,
// frmtm_commands.cpp; the panel as a window, frmtm_window.cpp.
#include "session/frmtm.h"

#include "session/frmtm_internal.h"
#include "session/panelrules.h"
#include "platform/vbpicture.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"

using namespace frmtm;

namespace {

PanelWorkspace *&workspaceSlot()
{
    static PanelWorkspace *w = nullptr;
    return w;
}

}  // namespace

void FrmTm::setWorkspace(PanelWorkspace *workspace) { workspaceSlot() = workspace; }
PanelWorkspace *FrmTm::workspace() { return workspaceSlot(); }

FrmTm::FrmTm(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmTm"));
    setTaskbarEntry(false);
    setBackColor(kBackColour);
    buildMainFace();
    buildPages();
    buildTimers();
    buildImeItems();
    connectControls();
}

void FrmTm::buildMainFace()
{
    ImgLogo1 = new VbPicture(this, QStringLiteral("ImgLogo1"));
    LblBiao = new VbLabel(this, QStringLiteral("LblBiao"));
    FrmZhuYa = new VbPicture(this, QStringLiteral("FrmZhuYa"), VbPicture::Fit::Clip);
    for (int i = 0; i <= 11; ++i)
        CmdGN.set(i, new qhyfButton(FrmZhuYa, QStringLiteral("CmdGN_%1").arg(i)));
    RtbTM = new QTextEdit(FrmZhuYa);
    RtbTM->setObjectName(QStringLiteral("RtbTM"));
    RtbTM->setReadOnly(true);
    Image2 = new qhyfButton(FrmZhuYa, QStringLiteral("Image2"));
    PicUnit = new VbPicture(FrmZhuYa, QStringLiteral("PicUnit"), VbPicture::Fit::Clip);
    PicUnit->setFocusPolicy(Qt::ClickFocus);
    LblUnit = new VbLabel(PicUnit, QStringLiteral("LblUnit"));
    LblTime = new VbLabel(FrmZhuYa, QStringLiteral("LblTime"));
    PTime = new VbPicture(FrmZhuYa, QStringLiteral("PTime"), VbPicture::Fit::Clip);
    LblTimeJD = new VbLabel(PTime, QStringLiteral("LblTimeJD"));
    LblName = new VbLabel(FrmZhuYa, QStringLiteral("LblName"));
    LblIME = new VbLabel(FrmZhuYa, QStringLiteral("LblIME"));
    CmdEn = new qhyfButton(FrmZhuYa, QStringLiteral("CmdEn"));
}

void FrmTm::buildPages()
{
    // The number grid, the candidate page and the minimised face.
    FrmSelect = new VbPicture(this, QStringLiteral("FrmSelect"), VbPicture::Fit::Clip);
    FrmSelect->setBackColor(kBackColour);
    for (int i = 1; i <= panelrules::kGridButtons; ++i)
        CmTNO.set(i, new qhyfButton(FrmSelect, QStringLiteral("CmTNO_%1").arg(i)));
    CmdSelFH = new qhyfButton(FrmSelect, QStringLiteral("CmdSelFH"));
    CmdSelLast = new qhyfButton(FrmSelect, QStringLiteral("CmdSelLast"));
    CmdSelNext = new qhyfButton(FrmSelect, QStringLiteral("CmdSelNext"));

    FrmKSXX = new VbPicture(this, QStringLiteral("FrmKSXX"), VbPicture::Fit::Clip);
    FrmKSXX->setBackColor(kBackColour);
    Image1 = new VbPicture(FrmKSXX, QStringLiteral("Image1"), VbPicture::Fit::Stretch);
    for (int k = 0; k <= 5; ++k) Label1.set(k, new VbLabel(FrmKSXX, QStringLiteral("Label1_%1").arg(k)));
    KsName1 = new VbLabel(FrmKSXX, QStringLiteral("KsName1"));
    KsZWH1 = new VbLabel(FrmKSXX, QStringLiteral("KsZWH1"));
    KsCC1 = new VbLabel(FrmKSXX, QStringLiteral("KsCC1"));
    KsDAH1 = new VbLabel(FrmKSXX, QStringLiteral("KsDAH1"));
    KsKM1 = new VbLabel(FrmKSXX, QStringLiteral("KsKM1"));
    KsSFZ1 = new VbLabel(FrmKSXX, QStringLiteral("KsSFZ1"));
    CmdKSFH = new qhyfButton(FrmKSXX, QStringLiteral("CmdKSFH"));

    FrmZXH = new VbPicture(this, QStringLiteral("FrmZXH"));
    Label2 = new VbLabel(FrmZXH, QStringLiteral("Label2"));
    Command2 = new VbLabel(FrmZXH, QStringLiteral("Command2"));

    // The title strip lies over the main face; its buttons over the strip.
    lblMove = new VbLabel(this, QStringLiteral("lblMove"));
    LblZXH = new qhyfButton(this, QStringLiteral("LblZXH"));
    LblClose = new qhyfButton(this, QStringLiteral("LblClose"));
}

void FrmTm::buildTimers()
{
    TimerREDO = new VbTimer(this);
    TimerREDO->setObjectName(QStringLiteral("TimerREDO"));
    TimerREDO->setInterval(kRedoMs);
    TimKsModel = new VbTimer(this);
    TimKsModel->setObjectName(QStringLiteral("TimKsModel"));
    TimKsModel->configure(kButtonSetMs, true);
    TimStartYS = new VbTimer(this);
    TimStartYS->setObjectName(QStringLiteral("TimStartYS"));
    TimStartYS->setInterval(kDemoStartMs);
    TimeKS = new VbTimer(this);
    TimeKS->setObjectName(QStringLiteral("TimeKS"));
    TimeKS->setInterval(examtime::kClockTickMs);
}

void FrmTm::buildImeItems()
{
    mIme = new QMenu(QStringLiteral("输入法"), this);
    mIme->setObjectName(QStringLiteral("mIme"));
    mEng = mIme->addAction(QStringLiteral("英语（美国）"));
    mEng->setObjectName(QStringLiteral("mEng"));
    for (int k = 1; k <= 10; ++k) {
        QAction *a = mIme->addAction(QStringLiteral("中文%1").arg(k));
        a->setObjectName(QStringLiteral("mCn%1").arg(k));
        mCn.set(k, a);
    }
}

void FrmTm::connectControls()
{
    makeDragHandle(lblMove);
    makeDragHandle(Label2);
    makeDragHandle(FrmZXH);

    CmdGN.connectIndexed(&VbEvents::Click, this, [this](int i) { CmdGN_Click(i); });
    CmTNO.connectIndexed(&VbEvents::Click, this, [this](int i) { CmTNO_Click(i); });
    connect(CmdSelLast->events(), &VbEvents::Click, this, &FrmTm::CmdSelLast_Click);
    connect(CmdSelNext->events(), &VbEvents::Click, this, &FrmTm::CmdSelNext_Click);
    connect(CmdSelFH->events(), &VbEvents::Click, FrmSelect, &QWidget::hide);
    connect(CmdKSFH->events(), &VbEvents::Click, FrmKSXX, &QWidget::hide);
    connect(LblZXH->events(), &VbEvents::Click, this, &FrmTm::minimisePanel);
    connect(Command2->events(), &VbEvents::Click, this, &FrmTm::restorePanel);
    connect(Command2->events(), &VbEvents::MouseMove, this, [this] { setHoverMark(true); });
    connect(FrmZXH->events(), &VbEvents::MouseMove, this, [this] { setHoverMark(false); });
    connect(FrmZXH->events(), &VbEvents::MouseDown, this, [this] { setHoverMark(false); });
    connect(Label2->events(), &VbEvents::MouseDown, this, [this] {
        setHoverMark(false);
        handKeyboardBack();
    });
    connect(lblMove->events(), &VbEvents::MouseDown, this, &FrmTm::handKeyboardBack);
    connect(Image2->events(), &VbEvents::Click, this, &FrmTm::Image2_Click);
    const auto unitTip = [this] { LblUnit->setToolTip(LblUnit->caption()); };
    connect(LblUnit->events(), &VbEvents::Click, this, unitTip);
    connect(LblUnit->events(), &VbEvents::MouseMove, this, unitTip);
    // The panel never keeps the keyboard: the workspace's key checks listen.
    auto *rtbMouse = new VbEvents(RtbTM->viewport());
    auto *rtbKeys = new VbEvents(RtbTM);
    connect(rtbMouse, &VbEvents::Click, this, &FrmTm::handKeyboardBack);
    connect(rtbKeys, &VbEvents::KeyUp, this, &FrmTm::handKeyboardBack);
    connect(PicUnit->events(), &VbEvents::KeyUp, this, &FrmTm::handKeyboardBack);
    connect(events(), &VbEvents::KeyUp, this, &FrmTm::handKeyboardBack);
    connect(LblIME->events(), &VbEvents::Click, this, &FrmTm::LblIME_Click);
    connect(CmdEn->events(), &VbEvents::Click, this, &FrmTm::CmdEn_Click);
    connect(mIme, &QMenu::triggered, this, &FrmTm::imeItem_Click);

    connect(TimerREDO, &VbTimer::Timer, this, &FrmTm::TimerREDO_Timer);
    connect(TimKsModel, &VbTimer::Timer, this, &FrmTm::TimKsModel_Timer);
    connect(TimStartYS, &VbTimer::Timer, this, &FrmTm::TimStartYS_Timer);
    connect(TimeKS, &VbTimer::Timer, this, &FrmTm::TimeKS_Timer);
}

void FrmTm::Form_Load()
{
    using namespace ModData;
    // Icon, size, background, logo.
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setSizeTwips(4980, 3630);
    const QString background = bankfiles::dataFile(picture::kPanelBackground);
    setBackgroundPicture(background);
    // Decoded on the pool while the practice's windows are built, not on
    // the first paint inside TimerREDO's wait.
    vbpic::prefetch({background});
    moveTwips(ImgLogo1, 60, 30);
    ImgLogo1->loadPicture(bankfiles::dataFile(picture::kLogo));

    // Every question of a new panel starts at its first step.
    DemoStartTicks = 0;
    for (int q = 1; q <= kMaxTm; ++q) TmStepNo[size_t(q)] = 1;

    // Bottom-right corner of the design screen, until the workspace docks it.
    moveWindowTwips(this, twips::sx(15360) - widthTwips(this), twips::sy(9000) - heightTwips(this));

    placeControls();
    styleControls();
    placeFunctionButtons();
    fillCandidatePage();

    // The clock row; the clock itself starts with an examination.
    resetExamClock();
    LblName->setCaption(KsName);
    placeGrid();

    // Hidden pages, hidden face; the title strip on top.
    FrmSelect->hide();
    FrmKSXX->hide();
    FrmZXH->hide();
    lblMove->raise();
    LblZXH->raise();
    LblClose->raise();

    // Question 1 counts as visited.
    if (!(TmState[1] & tmstate::kVisited)) TmState[1] += tmstate::kVisited;

    // The input-method menu, the question, and the button set after the load.
    buildImeMenu();
    DqExam();
    awaitButtonSet();
}

