/*
 * The floating question panel of a practice or examination. The constructor builds its layers in a
 * fixed order: the main face FrmZhuYa, then the number grid, the candidate page and the minimised
 * face, then the title strip with its buttons. Form_Load places and styles them, resets the step
 * numbers and shows the current question through DqExam. DqExam is the centre of the panel: it
 * reads CurTmNo's line, shows its text and picture, updates the title, the unfinished list and the
 * question's flags in ModData, and tells the workspace if one was set through setWorkspace. The
 * function buttons reach it by their role from panelrules. The timers put work off by a tick:
 * TimKsModel picks the button set, TimerREDO reloads the question, and TimStartYS waits two ticks
 * before handing a demonstration over.
 */
#include "session/frmtm.h"

#include "session/frmczts.h"
#include "session/panelrules.h"
#include "session/panelworkspace.h"
#include "session/practicerecord.h"
#include "session/sessionhooks.h"
#include "shell/frmpicture.h"
#include "platform/vbpicture.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"

#include <QFontMetrics>
#include <QPainter>

namespace {


const QString kShowPicture = QStringLiteral("显示图片");
const QString kFont = QStringLiteral("宋体");
// All three bytes are F0, so VB's reversed byte order changes nothing here.
const QColor kBackColour(0xF0, 0xF0, 0xF0);   // &H00F0F0F0

// The unfinished list as its one-line box shows it: whole when it fits;
// else runs of numbers as "3-18", then cut with "…" at the box's edge. The
// caption, and with it the tooltip, keeps the whole list.
void showUnfinished(VbLabel *label, int room)
{
    label->setCaption(panelrules::unfinishedList());
    const QFontMetrics fm(label->font());
    QString shown = label->text();
    if (fm.horizontalAdvance(shown) <= room) return;
    // The first word is kept on its own and never joins a run.
    QStringList words = shown.split(u' ');
    QStringList runs{words.takeFirst()};
    for (int i = 0; i < words.size();) {
        int j = i;
        while (j + 1 < words.size() && words[j + 1].toInt() == words[j].toInt() + 1) ++j;
        // Runs of three or more become "a-b", and a pair stays as two numbers. For example, 3 4 5
        // 6 9 10 12 gives "3-6 9 10 12".
        runs.append(j > i + 1 ? words[i] + u'-' + words[j] : words[i]);
        if (j == i + 1) runs.append(words[j]);
        i = j + 1;
    }
    shown = fm.elidedText(runs.join(u' '), Qt::ElideRight, room);
    label->setText(shown);
    // The label shrinks to the text shown, never wider than room.
    label->resize(std::min(fm.horizontalAdvance(shown), room), label->height());
}

PanelWorkspace *&workspaceSlot()
{
    // Starts null, and a null slot leaves every workspace call in this file skipped. Only the
    // pointer is held here.
    static PanelWorkspace *w = nullptr;
    return w;
}

// The minimised face: 810 x 870 twips at the design scale, drawn here.
QImage minimisedFace()
{
    // At 15 twips to the pixel, 810 × 870 twips is 54 × 58 pixels. The outline runs along the last
    // column and row, 53 and 57.
    QImage img(54, 58, QImage::Format_RGB32);
    img.fill(QColor(0x1E, 0x5A, 0xA8));
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawRect(0, 0, 53, 57);
    QFont f(kFont);
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 17, 54, 36), Qt::AlignCenter, QStringLiteral("题目"));
    return img;
}

// The candidate photo: a plain outline of a head and shoulders.
QImage candidatePhoto()
{
    // 97 × 116 pixels is Image1's 1455 × 1740 twips at 15 twips to the pixel. The shoulders'
    // rectangle runs past the bottom edge and is cut there.
    QImage img(97, 116, QImage::Format_RGB32);
    img.fill(QColor(0xDD, 0xE6, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x90, 0xA0, 0xB4));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(30, 18, 37, 44));
    p.drawRoundedRect(QRect(14, 70, 69, 60), 20, 20);
    return img;
}

// Guards every index into TmState and TmStepNo in this file, so out-of-range question numbers
// leave both untouched.
bool stateInRange(int q) { return q >= 1 && q <= ModData::kMaxTm; }

// A single border around a picture box, drawn over its content.
void singleBorder(QWidget *box)
{
    // The frame is a child set to the box's current rect, raised over the content and transparent
    // to the mouse, so clicks still reach the box.
    auto *frame = new QFrame(box);
    frame->setObjectName(box->objectName() + QStringLiteral("Border"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(box->rect());
    frame->show();
    frame->raise();
}

// A button's face with a white 9-point caption.
void styleButton(qhyfButton *b, const QString &face)
{
    b->setPicture(bankfiles::dataFile(face));
    b->setForeColor(Qt::white);
    b->setFontName(kFont);
    b->setFontSize(scaledFontSize(9));
}

}  // namespace

void FrmTm::setWorkspace(PanelWorkspace *workspace) { workspaceSlot() = workspace; }
PanelWorkspace *FrmTm::workspace() { return workspaceSlot(); }

// Stays above other windows, the workspace included.
FrmTm::FrmTm(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmTm"));
    setTaskbarEntry(false);
    setBackColor(kBackColour);
    // Later siblings are drawn above earlier ones, so the pages must be built after the main face,
    // and the strip and its buttons last. connectControls needs every control, so it runs after
    // all the builders.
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
    // The box can take focus when clicked, and its KeyUp hands the keyboard back below.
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
    // Closing a page only hides it, which uncovers the main face.
    connect(CmdSelFH->events(), &VbEvents::Click, FrmSelect, &QWidget::hide);
    connect(CmdKSFH->events(), &VbEvents::Click, FrmKSXX, &QWidget::hide);
    connect(LblZXH->events(), &VbEvents::Click, this, &FrmTm::minimisePanel);
    connect(Command2->events(), &VbEvents::Click, this, &FrmTm::restorePanel);
    // The hover mark goes on over the restore hotspot and off anywhere else on the face.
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
    // Clicks land on the text edit's viewport and keys on the edit itself, so each gets its own
    // event hook.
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
    // Index 0 is left as it is, because questions are numbered from 1.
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
    // The question shows first, and then the set-specific buttons hide until TimKsModel's tick
    // picks a set.
    awaitButtonSet();
}

void FrmTm::placeControls()
{
    // Design twips of the panel's controls; the grid's buttons and the
    // function buttons follow their own rule.
    const struct {
        QWidget *control;
        double left, top, width, height;
    } places[] = {
        {lblMove, 0, 0, 4980, 450},          // the drag strip
        {FrmSelect, 0, 450, 4980, 4035},     // the layers
        {FrmKSXX, 0, 450, 4980, 4035},
        {FrmZhuYa, 0, 450, 4980, 4125},
        {RtbTM, 90, 450, 4770, 1815},        // the requirement text
        {LblTime, 90, 2760, 1215, 285},      // the clock row, the unfinished list over it
        {PTime, 1365, 2760, 2055, 285},
        {LblName, 3450, 2760, 735, 285},
        {LblIME, 4230, 2760, 615, 285},
        {PicUnit, 90, 2760, 4080, 285},
        {Image1, 120, 120, 1455, 1740},      // the candidate photo
    };
    for (const auto &p : places) placeTwips(p.control, p.left, p.top, p.width, p.height);

    // The buttons with their faces: minimise and close on the strip, the
    // picture toggle, the input-method button at the right end of LblIME,
    // the grid's close and page buttons and the candidate page's close.
    const double fhLeft = (4980 - 825) / 2.0, fhTop = 150 + 3 * 480 + 450 + 540;
    const struct {
        qhyfButton *button;
        double left, top, width, height;
        const QString &face;
        bool captioned;   // a white 9-point caption on the face
    } buttons[] = {
        {LblZXH, 4980 - 795, 30, 330, 330, picture::kMinimiseButton, false},
        {LblClose, 4980 - 390, 30, 330, 330, picture::kCloseButton, false},
        {Image2, 3720, 1800, 870, 330, picture::kPictureToggle, true},
        {CmdEn, 4230 + 615 - 240, 2760, 240, 270, picture::kImeButton, false},
        {CmdSelFH, fhLeft, fhTop, 825, 330, picture::kGridClose, true},
        {CmdSelLast, fhLeft - 1.5 * 825, fhTop, 825, 330, picture::kGridPreviousPage, true},
        {CmdSelNext, fhLeft + 1.5 * 825, fhTop, 825, 330, picture::kGridNextPage, true},
        {CmdKSFH, fhLeft, fhTop, 825, 330, picture::kGridClose, true},
    };
    for (const auto &b : buttons) {
        b.button->placeTwips(b.left, b.top, b.width, b.height);
        if (b.captioned)
            styleButton(b.button, b.face);
        else
            b.button->setPicture(bankfiles::dataFile(b.face));
    }
    // The toggle alone gets a black caption, overriding styleButton's white.
    Image2->setForeColor(Qt::black);
    Image2->setCaption(kShowPicture);

    // The minimised face keeps design pixels; its restore hotspot lies across it.
    FrmZXH->setPicture(minimisedFace());
    FrmZXH->move(0, 0);
    Command2->resize(twips::xPx(645), twips::yPx(540));
    // Centred across the face, 270 twips down. Label2 is a 17-pixel strip along the top edge that
    // starts 8 pixels left of it.
    Command2->move((FrmZXH->width() - Command2->width()) / 2, twips::yPx(270));
    Label2->setGeometry(-8, 0, 57, 17);
}

void FrmTm::styleControls()
{
    // Fonts and the title.
    for (VbLabel *l : {LblUnit, LblTime, LblIME, LblName}) {
        l->setFontName(kFont);
        l->setFontSize(scaledFontSize(9));
    }
    LblBiao->setAutoSize(true);
    LblBiao->setFontName(kFont);
    LblBiao->setFontSize(scaledFontSize(10));
    LblBiao->setFontBold(true);
    LblBiao->setForeColor(Qt::white);
    moveTwips(LblBiao, 510, 90);
    QFont rtbFont(kFont);
    rtbFont.setPointSizeF(scaledFontSize(11));
    RtbTM->setFont(rtbFont);

    // The clock row.
    LblTime->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblName->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblIME->setFrameStyle(QFrame::Box | QFrame::Plain);
    singleBorder(PTime);
    singleBorder(PicUnit);
    LblIME->setBackStyle(1);
    LblIME->setBackColor(QColor(0, 0, 255));
    LblIME->setForeColor(Qt::white);
    LblIME->setCaption(QStringLiteral("EN"));
    PicUnit->setBackColor(kBackColour);
    LblUnit->setAutoSize(true);
    LblUnit->move(0, 0);
    // The unfinished list covers the clock row while it shows; LblIME and
    // CmdEn lie beyond its right edge.
    PicUnit->raise();
    LblTimeJD->setBackStyle(1);
    LblTimeJD->setBackColor(QColor(0, 0, 255));
}

void FrmTm::placeFunctionButtons()
{
    using panelrules::FunctionButton;
    for (int i = 0; i < panelrules::kFunctionButtons; ++i) {
        const panelrules::FunctionButtonRow &row = panelrules::functionButtons()[std::size_t(i)];
        // A bottom-row button sits at top 2355 and a top-row one at 15. Narrow buttons are 720
        // twips wide, the others 870.
        CmdGN(i)->placeTwips(row.left, row.bottomRow ? 2355 : 15, row.narrow ? 720 : 870, 330);
        styleButton(CmdGN(i), panelrules::functionFace(row.role));
    }
    // In an examination, mark and unmark get their own faces over those from panelrules.
    if (ModData::KsModel == ksmodel::kExamination) {
        functionButton(FunctionButton::Mark)->setPicture(bankfiles::dataFile(picture::kExamMarkButton));
        functionButton(FunctionButton::Unmark)->setPicture(bankfiles::dataFile(picture::kExamUnmarkButton));
    }
}

void FrmTm::fillCandidatePage()
{
    using namespace ModData;
    Image1->setPicture(candidatePhoto());
    static const char16_t *const kFields[] = {u"姓    名：", u"座 位 号：", u"场    次：",
                                              u"档 案 号：", u"报考科目：", u"身份证号："};
    VbLabel *const values[] = {KsName1, KsZWH1, KsCC1, KsDAH1, KsKM1, KsSFZ1};
    const QString texts[] = {KsName, KsZwh, KsCC, KsDah, SubjectName, KsSfz};
    for (int k = 0; k <= 5; ++k) {
        for (VbLabel *l : {Label1(k), values[k]}) {
            l->setAutoSize(true);
            l->setFontName(kFont);
            l->setFontSize(scaledFontSize(9));
        }
        Label1(k)->setCaption(QString::fromUtf16(kFields[k]));
        // Row k sits at 120 + 315k twips, so the sixth row (k = 5) is at 1695. Field names go at
        // left 1680 and values at 2640.
        moveTwips(Label1(k), 1680, 120 + 315 * k);
        moveTwips(values[k], 2640, 120 + 315 * k);
        values[k]->setCaption(texts[k]);
    }
}

void FrmTm::placeGrid()
{
    using ModData::TmCount;
    // Rows of ten; the page buttons only when the set needs more than one page.
    for (int i = 1; i <= panelrules::kGridButtons; ++i) {
        // For button 23: column (22 % 10) = 2 gives left 60 + 960 = 1020, and row 22 / 10 = 2
        // gives top 150 + 960 = 1110.
        CmTNO(i)->placeTwips(60 + 480 * ((i - 1) % 10), 150 + 480 * ((i - 1) / 10), 450, 450);
        styleButton(CmTNO(i), picture::kGridNotVisited);
        CmTNO(i)->setForeColor(Qt::black);
        CmTNO(i)->setCaption(QString::number(i));
    }
    GridPage = 0;
    const bool paged = TmCount > panelrules::kGridButtons;
    CmdSelLast->setVisible(paged);
    CmdSelNext->setVisible(paged);
    // Only an unpaged set hides its unused buttons. std::max keeps the first index at 1 or more,
    // so a TmCount of 0 or less hides them all.
    for (int i = std::max(1, TmCount + 1); !paged && i <= panelrules::kGridButtons; ++i) CmTNO(i)->hide();
    GridLastPage = panelrules::gridLastPage(TmCount);
}

void FrmTm::showQuestionText(const QString &text, bool raw)
{
    // The raw text keeps its "|". Otherwise each one becomes a line break, and the copy leaves the
    // caller's string untouched.
    RtbTM->setPlainText(raw ? text : QString(text).replace(u'|', u'\n'));
}

void FrmTm::hidePicture()
{
    FrmPicture::instance()->hide();
    Image2->setCaption(kShowPicture);
}

void FrmTm::DqExam()
{
    using namespace ModData;
    const int q = CurTmNo;
    PanelWorkspace *ws = workspace();
    // For question 1, Previous is disabled, and for question TmCount, Next is disabled.
    functionButton(panelrules::FunctionButton::Previous)->setButtonEnabled(q > 1);
    functionButton(panelrules::FunctionButton::Next)->setButtonEnabled(q < TmCount);

    QString line;
    // When the read fails, TmLine keeps its last value and that text shows again.
    if (panelrules::readTmLine(q, &line)) TmLine = line;
    // Mid counts from 1, so the shown text starts at TmLine's seventh character.
    const QString text = vb::Mid(TmLine, 7);
    showQuestionText(text, false);
    FrmPicture::instance()->hide();
    Image2->hide();
    // A picture question has "picture" at characters 1–7, a six-character name at 8–13, and its
    // text from 14 on.
    if (text.left(7) == u"picture") {
        const QString name = vb::Mid(text, 8, 6);
        // A name that fails isPictureCode loads nothing, yet the toggle still shows.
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
    if (!keep) LblBiao->setCaption(title);
    // Four pixels are taken off PicUnit's width, leaving room for the border drawn over it.
    showUnfinished(LblUnit, PicUnit->width() - 4);
    if (stateInRange(q)) {
        int16_t &state = TmState[size_t(q)];
        if (!(state & tmstate::kVisited)) state += tmstate::kVisited;
        CurStepNo = TmStepNo[size_t(q)];
    }
    // Any mode but examination becomes practice here, teaching included.
    if (KsModel != ksmodel::kExamination) KsModel = ksmodel::kPractice;
    // An out-of-range question counts as not unmarked, so Unmark shows.
    const bool unmarked = stateInRange(q) && panelrules::isUnmarked(TmState[size_t(q)]);
    functionButton(panelrules::FunctionButton::Mark)->setVisible(unmarked);
    functionButton(panelrules::FunctionButton::Unmark)->setVisible(!unmarked);
    // In a fixed paper's practice, the button set is chosen again on the next TimKsModel tick.
    if (SetKind == setkind::kFixedPaper && KsModel == ksmodel::kPractice) TimKsModel->setEnabled(true);
    if (ws) ws->showWorkspace();
}

void FrmTm::dqYeMian()
{
    // Clamping keeps every q below within TmState's 1..kMaxTm.
    const int count = std::clamp(int(ModData::TmCount), 0, ModData::kMaxTm);
    const bool paged = count > panelrules::kGridButtons;
    CmdSelLast->setVisible(paged);
    CmdSelNext->setVisible(paged);
    GridLastPage = panelrules::gridLastPage(count);
    const int n = panelrules::gridNumbersOn(GridPage, count);
    for (int i = 1; i <= n; ++i) {
        // Numbers continue across pages: on page 1, button i shows kGridButtons + i.
        const int q = GridPage * panelrules::kGridButtons + i;
        CmTNO(i)->setCaption(QString::number(q));
        CmTNO(i)->setPicture(bankfiles::dataFile(panelrules::gridFace(ModData::TmState[size_t(q)])));
        CmTNO(i)->show();
    }
    // With no numbers on the page, the grid stays hidden.
    if (n > 0) {
        FrmSelect->show();
        FrmSelect->raise();
    }
    for (int i = n + 1; i <= panelrules::kGridButtons; ++i) CmTNO(i)->hide();
}

void FrmTm::questionCompleted(int)
{
    showUnfinished(LblUnit, PicUnit->width() - 4);
    // Only the unfinished marker changes, so a title without it stays as it is.
    LblBiao->setCaption(LblBiao->caption().replace(QStringLiteral("(未完成)"), QStringLiteral("(已完成)")));
    practicerecord::save();
}

void FrmTm::CmdGN_Click(int index)
{
    using namespace ModData;
    using panelrules::FunctionButton;
    const std::optional<FunctionButton> role = panelrules::roleOf(index);
    // An index without a role does nothing.
    if (!role) return;
    const int q = CurTmNo;
    switch (*role) {
    case FunctionButton::Previous:
        CurTmNo = int16_t(std::max(q - 1, 1));
        DqExam();
        break;
    case FunctionButton::Next:
        // Clamped both ways: from question TmCount it stays put, and with TmCount 0 it gives
        // max(min(q+1, 0), 1) = 1.
        CurTmNo = int16_t(std::max(std::min(q + 1, int(TmCount)), 1));
        DqExam();
        break;
    case FunctionButton::Redo:
        if (stateInRange(q)) TmStepNo[size_t(q)] = 1;
        DqExam();
        break;
    case FunctionButton::Mark:
    case FunctionButton::Unmark: {
        const bool mark = *role == FunctionButton::Mark;
        if (stateInRange(q)) {
            int16_t &state = TmState[size_t(q)];
            // The flag changes only when its test agrees, so a second click neither adds nor takes
            // it twice. The buttons still swap for an out-of-range question.
            if (mark && panelrules::isUnmarked(state)) state += tmstate::kMarked;
            if (!mark && panelrules::isMarked(state)) state -= tmstate::kMarked;
            practicerecord::save();
        }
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
        // The next DqExam turns teaching back into practice.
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
        // The notice unloads once it has closed.
        if (FrmCZTS::isLoaded()) FrmCZTS::unloadInstance();
        break;
    }
}

void FrmTm::CmTNO_Click(int index)
{
    const int q = GridPage * panelrules::kGridButtons + index;
    // Numbers past TmCount, such as those of hidden buttons, are ignored.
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
    // Kept between page 0 and GridLastPage.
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
    showQuestionText(text, true);
    Image2->hide();
    if (text.startsWith(u"picture")) {
        const QString name = vb::Mid(text, 8, 6);
        if (vb::isPictureCode(name)) FrmPicture::instance()->Image1->loadPicture(bankfiles::dataFile(name));
        Image2->setCaption(kShowPicture);
        showQuestionText(vb::Mid(text, 14), true);
        Image2->show();
    }
    // The hand-over waits for TimStartYS's second tick.
    TimStartYS->setEnabled(true);
}

void FrmTm::TimerREDO_Timer()
{
    DqExam();
    // A single reload: the timer turns itself off.
    TimerREDO->setEnabled(false);
}

void FrmTm::applyButtonSet()
{
    const bool practice = ModData::KsModel != ksmodel::kExamination;
    // The unfinished list shows only outside an examination.
    PicUnit->setVisible(practice);
    for (const panelrules::FunctionButtonRow &row : panelrules::functionButtons()) {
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
    TimKsModel->setEnabled(true);
}

void FrmTm::TimKsModel_Timer()
{
    // A single tick: the set is applied once per awaitButtonSet.
    applyButtonSet();
    TimKsModel->setEnabled(false);
}

void FrmTm::TimStartYS_Timer()
{
    // DemoStartTicks counts ticks, so the first tick returns and the second goes on, about two
    // kDemoStartMs after the start.
    if (++DemoStartTicks < 2) return;
    DemoStartTicks = 0;
    TimStartYS->setEnabled(false);
    PanelWorkspace *ws = workspace();
    if (ws) ws->hideWorkspace();
    hide();
    ModData::DemoRunning = ModData::kTrue;
    if (session::hasDemoHandOff()) {
        session::demoHandOff();
        // After a hand-over the panel stays hidden and DemoRunning stays set.
        return;
    }
    // No demonstration window: the question comes straight back.
    ModData::DemoRunning = ModData::kFalse;
    takeQuestionBack();
}

void FrmTm::takeQuestionBack()
{
    if (PanelWorkspace *ws = workspace()) ws->showWorkspace();
    // The question reloads on TimerREDO's tick, after the panel is shown again.
    TimerREDO->setEnabled(true);
    show();
}
