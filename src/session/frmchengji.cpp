/*
 * Builds and runs the score report shown after a hand-in. Form_Load closes the workspace and the
 * question panel and lays out the sheet. It then calls examrecord::recordExam once and keeps the
 * score, the saved flag and the paper's wrong list; each grid button takes its correct or wrong
 * face from the same result. A grid click shows that question's requirement text from ReqText. The
 * two review buttons prepare their set through examrecord and hand over to the panel through
 * openReview; Command2 and the close request tear the panel down and return to the papers page.
 */
#include "session/frmchengji.h"

#include "session/examrecord.h"
#include "session/examrules.h"
#include "session/frmtm.h"
#include "session/panelrules.h"
#include "session/panelworkspace.h"
#include "session/sessionhooks.h"
#include "shell/frmqhmsgbox.h"
#include "shell/readinfo.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"

namespace {


const QString kFont = QStringLiteral("宋体");

}  // namespace

FrmChengji::FrmChengji(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmChengji"));
    setTaskbarEntry(false);
    setBackColor(QColor(0xF6, 0xF9, 0xFE));   // &H00FEF9F6
    Picture1 = new VbPicture(this, QStringLiteral("Picture1"));
    Command3 = new qhyfButton(Picture1, QStringLiteral("Command3"));
    Command1 = new qhyfButton(Picture1, QStringLiteral("Command1"));
    Command2 = new qhyfButton(Picture1, QStringLiteral("Command2"));
    Label1 = new VbLabel(Picture1, QStringLiteral("Label1"));
    Frame1 = new VbPicture(Picture1, QStringLiteral("Frame1"), VbPicture::Fit::Clip);
    for (int n = 1; n <= examrules::kPaperQuestions; ++n)
        CmTNO.set(n, new qhyfButton(Frame1, QStringLiteral("CmTNO_%1").arg(n)));
    LblTiMuYQ = new VbLabel(Picture1, QStringLiteral("LblTiMuYQ"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kCentreMs);

    connect(Command1->events(), &VbEvents::Click, this, &FrmChengji::Command1_Click);
    connect(Command2->events(), &VbEvents::Click, this, &FrmChengji::Command2_Click);
    connect(Command3->events(), &VbEvents::Click, this, &FrmChengji::InitShiTi);
    CmTNO.connectIndexed(&VbEvents::Click, this, [this](int n) { CmTNO_Click(n); });
    connect(Timer1, &VbTimer::Timer, this, &FrmChengji::Timer1_Timer);
}

void FrmChengji::Form_Load()
{
    using namespace ModData;
    // The workspace and the panel go (the panel refuses while TmCanClose
    // is False and stays hidden for the reviews).
    if (PanelWorkspace *ws = FrmTm::workspace()) ws->closeWorkspace();
    // Closing the panel here is only a request; Command2_Click sets TmCanClose and unloads it when
    // the report is left for good.
    if (FrmTm::isLoaded()) FrmTm::instance()->close();

    // The window.
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setWindowTitle(readinfo::appTitle(MakerInfo, SubjectName));
    Picture1->loadPicture(bankfiles::dataFile(picture::kScoreSheet));
    // The three buttons stand in one row with 120-twip gaps: Command3 at x 3480, Command1 at 5520,
    // Command2 at 7560.
    Command3->placeTwips(3480, 4080, 1920, 450);
    Command1->placeTwips(3480 + 1920 + 120, 4080, 1920, 450);
    Command2->placeTwips(3480 + 2 * (1920 + 120), 4080, 870, 450);
    Command3->setPicture(bankfiles::dataFile(picture::kReviewWrongButton));
    Command1->setPicture(bankfiles::dataFile(picture::kReviewExamButton));
    Command2->setPicture(bankfiles::dataFile(picture::kReturnButton));
    Command3->show();
    Label1->setAutoSize(true);
    Label1->setFontName(kFont);
    Label1->setFontSize(scaledFontSize(12));
    Label1->setFontBold(true);
    moveTwips(Label1, 5010, 5040);

    // Score and records.
    const examrecord::Result r = examrecord::recordExam(VbClock::currentDateTime());
    // This load is where the exam is scored and recorded; the result is kept for score(),
    // recordsSaved() and the wrong review.
    m_score = r.score;
    m_saved = r.saved;
    // InitShiTi hands this copy to prepareWrongReview, so the review follows this exam's result
    // even when the wrong-list file could not be written.
    m_paperWrong = r.paperWrong;
    for (int n = 1; n <= examrules::kPaperQuestions; ++n) {
        qhyfButton *b = CmTNO(n);
        // Ten buttons a row on a 480-twip pitch: n 1 at (0, 0), n 10 at (4320, 0), n 11 at (0,
        // 480), n 40 at (4320, 1440).
        b->placeTwips(((n - 1) % 10) * 480, ((n - 1) / 10) * 480, 450, 450);
        b->setPicture(bankfiles::dataFile(r.correct[size_t(n)] ? picture::kGridCorrect : picture::kGridWrong));
        b->setCaption(QString::number(n));
        b->setFontName(kFont);
        b->setFontBold(true);
        b->setForeColor(Qt::black);
    }

    // The grid's frame and the requirement text under it.
    const QRect last = CmTNO(examrules::kPaperQuestions)->geometry();
    // Question 40 is the bottom-right button of the grid, so its rectangle bounds the frame; the
    // +1 is needed because QRect's right and bottom are inclusive.
    Frame1->resize(last.right() + 1, last.bottom() + 1);
    Frame1->move((Picture1->width() - Frame1->width()) / 2, twips::yPx(5520));
    placeTwips(LblTiMuYQ, 0, 0, 9855, 855);
    // The text is centred across the sheet and starts 360 twips below the grid's frame.
    LblTiMuYQ->move((Picture1->width() - LblTiMuYQ->width()) / 2, Frame1->geometry().bottom() + 1 + twips::yPx(360));
    LblTiMuYQ->setVbWordWrap(true);
    LblTiMuYQ->setFontName(kFont);
    LblTiMuYQ->setFontSize(scaledFontSize(10));

    // The score line.
    Label1->setCaption(examrules::scoreLine(SetKind, SetIndex, r.score));

    // Requirement texts.
    ReqText = examrecord::requirementTexts();

    // The sheet's size, centred; where the sheet does not fit, the whole
    // screen, maximised, with the sheet in its middle (Timer1). No sheet:
    // the design screen.
    const QSize sheet = Picture1->size();
    // The sheet is compared with the whole screen. When the window is maximised, its final size
    // may come only after this load, which is why Timer1 does the centring later.
    const QSize screenPx = screenSize();
    if (sheet.isEmpty()) {
        openOnDesignScreen();
    } else if (sheet.width() <= screenPx.width() && sheet.height() <= screenPx.height()) {
        resize(sheet);
        centreOnScreen();
    } else {
        setGeometry(QRect(QPoint(0, 0), screenPx));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // Timer1 fires once, kCentreMs after the load, and then switches itself off.
    Timer1->setEnabled(true);
}

void FrmChengji::Timer1_Timer()
{
    // The picture is centred in the window's size at that moment, so a maximised window has its
    // sheet in the middle.
    Picture1->move((width() - Picture1->width()) / 2, (height() - Picture1->height()) / 2);
    Timer1->setEnabled(false);
}

void FrmChengji::CmTNO_Click(int n)
{
    // value() gives an empty text when the file held fewer than n lines, so the caption then shows
    // just the number.
    LblTiMuYQ->setCaption(examrules::requirementCaption(n, ReqText.value(n - 1)));
}

void FrmChengji::Command2_Click()
{
    using namespace ModData;
    PanelWorkspace *ws = FrmTm::workspace();
    if (ws) ws->closeWorkspace();
    // The paper is over: its panel goes too, so no clock of it runs on.
    if (FrmTm::isLoaded()) {
        FrmTm *panel = FrmTm::instance();
        // The exam clock is reset before the unload, so no tick of this paper arrives afterwards.
        panel->resetExamClock();
        // With TmCanClose set, the panel accepts the unload it would otherwise refuse.
        TmCanClose = kTrue;
        panel->unload();
    }
    unload();
    // ReturnPage is set after the report is unloaded, and returnHome is given the papers page from
    // it.
    ReturnPage = homepage::kPapers;
    session::returnHome(ReturnPage);
}

void FrmChengji::openReview()
{
    FrmTm *panel = FrmTm::instance();
    // The exam clock is stopped before the panel is turned into a practice, so no automatic
    // hand-in can fire during the review.
    panel->stopExamClock();
    panel->newPractice();
    // The panel showed the examination's buttons: they wait for the practice set.
    panel->awaitButtonSet();
    panel->LblUnit->setCaption(QString());
    panel->TimerREDO->setEnabled(true);
    // The report goes before the workspace and the panel are shown, so the two windows never stand
    // together.
    unload();
    if (PanelWorkspace *ws = FrmTm::workspace()) ws->showWorkspace();
    panel->restorePanel();
    panel->show();
}

void FrmChengji::Command1_Click()
{
    examrecord::prepareExamReview();
    openReview();
}

void FrmChengji::InitShiTi()
{
    using namespace ModData;
    // Each of the three outcomes is handled. Empty explains itself to the candidate; NotBuilt
    // leaves the report open without a second message.
    switch (examrecord::prepareWrongReview(m_paperWrong)) {
    case examrecord::Review::Empty:
        FrmQHMSGBOX::ask(AppTitle, FrmQHMSGBOX::informationIcon(), examrules::kNoWrongQuestions);
        return;
    case examrecord::Review::NotBuilt:
        return;   // the candidate was told; the report stays
    case examrecord::Review::Started:
        break;
    }
    FrmTm *panel = FrmTm::instance();
    // Grid buttons beyond TmCount are hidden, so the panel shows only as many numbers as the
    // review set holds.
    for (int i = 1; i <= panelrules::kGridButtons; ++i) panel->CmTNO(i)->setVisible(i <= TmCount);
    openReview();
}

void FrmChengji::Form_CloseRequest()
{
    // Closing the window does the same as Command2: the panel is unloaded and the home screen
    // returns.
    Command2_Click();
}
