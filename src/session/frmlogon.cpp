/*
 * A mock login in two steps that starts a paper. The constructor builds two page pictures with
 * their live controls, two timers and the ID box's key filter. Form_Load places everything, loads
 * the pages and leaves them hidden until Timer1's single tick shows the login page. CmdLog copies
 * the typed values into ModData, fills the confirmation page and starts Timer2. Timer2 widens the
 * bar LJD on each tick, and once it is wider than P2 it unloads the window and opens the panel for
 * question 1 with the clock running.
 */
#include "session/frmlogon.h"

#include "session/examrules.h"
#include "session/frmtm.h"
#include "session/panelworkspace.h"
#include "session/practicerecord.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "session/sysquestion.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"

#include <QDateTime>
#include <QKeyEvent>

namespace {


const QString kFont = QStringLiteral("宋体");
// VB colours are written as &H00BBGGRR and QColor takes red first, so FE F9 F6 becomes (F6, F9,
// FE).
const QColor kPageColour(0xF6, 0xF9, 0xFE);   // &H00FEF9F6

}  // namespace

FrmLogon::FrmLogon(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmLogon"));
    setTaskbarEntry(false);
    // The same byte swap: &H00808040 gives red 0x40 = 64, green and blue 0x80 = 128.
    setBackColor(QColor(64, 128, 128));   // &H00808040
    Picture1 = new VbPicture(this, QStringLiteral("Picture1"));
    Picture1->setBackColor(kPageColour);
    TxtZwh = new VbTextBox(Picture1, QStringLiteral("TxtZwh"));
    TxtSFZ = new VbTextBox(Picture1, QStringLiteral("TxtSFZ"));
    CmdLog = new VbLabel(Picture1, QStringLiteral("CmdLog"));
    CmdExit = new VbLabel(Picture1, QStringLiteral("CmdExit"));
    Picture2 = new VbPicture(this, QStringLiteral("Picture2"));
    Picture2->setBackColor(kPageColour);
    LblName = new VbLabel(Picture2, QStringLiteral("LblName"));
    LblZwh = new VbLabel(Picture2, QStringLiteral("LblZwh"));
    LblCC = new VbLabel(Picture2, QStringLiteral("LblCC"));
    LblKm = new VbLabel(Picture2, QStringLiteral("LblKm"));
    LblSfz = new VbLabel(Picture2, QStringLiteral("LblSfz"));
    LblDah = new VbLabel(Picture2, QStringLiteral("LblDah"));
    LblDate = new VbLabel(Picture2, QStringLiteral("LblDate"));
    // Clipping cuts off the last step of the bar, which ends wider than P2.
    P2 = new VbPicture(Picture2, QStringLiteral("P2"), VbPicture::Fit::Clip);
    LJD = new VbLabel(P2, QStringLiteral("LJD"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kPlacePagesMs);
    Timer2 = new VbTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kProgressMs);

    // Every typed character passes the ID box's filter first; nothing is
    // pasted past it.
    TxtSFZ->installEventFilter(this);
    TxtSFZ->setContextMenuPolicy(Qt::NoContextMenu);
    // Typing through the input method and pasting from the menu do not arrive as key presses, so
    // both are turned off to keep every character going through the filter.
    TxtSFZ->setAttribute(Qt::WA_InputMethodEnabled, false);

    connect(CmdLog->events(), &VbEvents::Click, this, &FrmLogon::CmdLog_Click);
    connect(CmdExit->events(), &VbEvents::Click, this, &FrmLogon::CmdExit_Click);
    connect(Timer1, &VbTimer::Timer, this, &FrmLogon::Timer1_Timer);
    connect(Timer2, &VbTimer::Timer, this, &FrmLogon::Timer2_Timer);
}

void FrmLogon::Form_Load()
{
    using namespace ModData;
    // Icon and places: lefts and tops scale, sizes stay.
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    // Every left moves by the same shift, which sets the form in the page's middle.
    const auto left = [](double design) { return twips::pxX(twips::sx(design + examrules::kLoginFormShift)); };
    // Top is scaled and width and height are converted without scaling. For example, TxtZwh's left
    // is 5070 + kLoginFormShift, scaled by sx and then turned into pixels.
    const auto place = [left](QWidget *w, double l, double top, double width, double height) {
        w->setGeometry(left(l), twips::pxY(twips::sy(top)), twips::pxX(width), twips::pxY(height));
    };
    for (VbTextBox *box : {TxtZwh, TxtSFZ}) {
        box->setFontName(kFont);
        box->setFontSize(12);
        box->setFontBold(true);
    }
    place(TxtZwh, 5070, 4440, 3255, 360);
    place(TxtSFZ, 5070, 4905, 3255, 360);
    // Both boxes start filled: the seat number with "18" (at most 3 characters) and the ID box
    // with the sample number (at most 18).
    TxtZwh->setMaxLength(3);
    TxtZwh->setText(QStringLiteral("18"));
    TxtSFZ->setMaxLength(18);
    TxtSFZ->setText(examrules::kSampleIdNumber);
    place(CmdLog, 4275, 5640, 1335, 495);
    place(CmdExit, 6660, 5640, 1335, 495);
    for (VbLabel *hotspot : {CmdLog, CmdExit}) hotspot->setMouseIcon(QCursor(Qt::PointingHandCursor));

    const struct { VbLabel *label; double left, top; } labels[] = {
        {LblName, 4080, 2610}, {LblZwh, 4080, 2940}, {LblCC, 4080, 3300}, {LblKm, 2505, 4215},
        {LblSfz, 2505, 4590},  {LblDah, 2505, 4950}, {LblDate, 2505, 5250},
    };
    for (const auto &l : labels) {
        l.label->setAutoSize(true);
        l.label->setFontName(kFont);
        l.label->setFontSize(12);
        l.label->setFontBold(true);
        l.label->move(left(l.left), twips::pxY(twips::sy(l.top)));
    }
    P2->setGeometry(left(1110), twips::pxY(twips::sy(7980)), twips::xPx(10335), twips::pxY(180));
    P2->setBackColor(palette().color(QPalette::Base));
    // The bar starts 255 twips wide and opaque blue, and Timer2 only ever widens it.
    LJD->setBackStyle(1);
    LJD->setBackColor(QColor(0, 0, 255));
    LJD->setGeometry(0, 0, twips::pxX(255), twips::pxY(375));

    // The pages.
    Picture1->loadPicture(bankfiles::dataFile(picture::kLoginPage));
    Picture2->loadPicture(bankfiles::dataFile(picture::kLoginConfirmPage));

    // The set's files, as the session start named them.
    session::nameSetFiles();

    // The design screen's size, where the workspace opens: the page fills it
    // (maximised on a screen of the design size, as designed).
    openOnDesignScreen();
    // Both pages stay hidden through the load, and Timer1's first tick, kPlacePagesMs later, puts
    // them at the corner.
    Picture1->hide();
    Picture2->hide();
    Timer1->setEnabled(true);
}

void FrmLogon::Timer1_Timer()
{
    Picture1->move(0, 0);
    Picture2->move(0, 0);
    Picture1->show();
    Picture2->hide();
    // Turning itself off makes the timer fire only once.
    Timer1->setEnabled(false);
}

bool FrmLogon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtSFZ && event->type() == QEvent::KeyPress) {
        const auto *e = static_cast<QKeyEvent *>(event);
        if (e->key() == Qt::Key_Backspace) return false;
        // Keys without a character (arrows, Delete) move or edit as usual.
        if (e->text().isEmpty()) return false;
        const QString typed = e->text();
        // Returning true swallows the key. A text of more than one character is always swallowed,
        // and one character passes only if idKeyAccepted allows it at the box's current length,
        // for example (c, 17) for the last of 18.
        return !(typed.size() == 1 && examrules::idKeyAccepted(typed[0], int(TxtSFZ->text().size())));
    }
    return SkinnedWindow::eventFilter(watched, event);
}

void FrmLogon::CmdLog_Click()
{
    using namespace ModData;
    // KsName is not taken from this page, so LblName shows whatever ModData already holds.
    TmCanClose = kFalse;
    KsZwh = examrules::seatNumber(TxtZwh->text());
    KsCC = QStringLiteral("18");
    KsSfz = examrules::idNumber(TxtSFZ->text());
    KsDah = QStringLiteral("888888");
    LblName->setCaption(KsName);
    LblZwh->setCaption(KsZwh);
    LblCC->setCaption(KsCC);
    LblKm->setCaption(SubjectName);
    LblSfz->setCaption(KsSfz);
    LblDah->setCaption(KsDah);
    LblDate->setCaption(VbClock::currentDateTime().date().toString(QString::fromUtf16(examrules::kDateFormat)));
    Picture1->hide();
    Picture2->show();
    // The bar starts only now, with the confirmation page already showing.
    Timer2->setEnabled(true);
}

void FrmLogon::Timer2_Timer()
{
    using namespace ModData;
    LJD->resize(LJD->width() + twips::pxX(twips::sx(1500)), LJD->height());
    // In twips at the design scale, 255 + 7 × 1500 = 10755 passes P2's 10335, so the seventh tick
    // ends the bar.
    if (LJD->width() <= P2->width()) return;
    Timer2->setEnabled(false);
    // The login window goes before the panel appears. Everything after this uses shared state, not
    // this window's controls.
    unload();
    ExamStartTime = VbClock::currentDateTime().toString(QString::fromUtf16(examrules::kTimeFormat));
    // The paper is recorded as sat, with the same start stamp as ExamStartTime.
    practicerecord::markPaperSat(CurPaper, ExamStartTime);
    CurTmNo = 1;
    FrmTm *panel = FrmTm::instance();
    panel->newPractice();
    // TimerREDO's tick reloads the question once the panel shows, and awaitButtonSet hides both
    // button sets until TimKsModel picks one.
    panel->TimerREDO->setEnabled(true);
    panel->awaitButtonSet();
    if (PanelWorkspace *ws = FrmTm::workspace()) ws->showWorkspace();
    panel->show();
    // The paper's 50 minutes start now, whatever an earlier paper left.
    panel->startExamClock();
}

void FrmLogon::CmdExit_Click()
{
    using namespace ModData;
    const bool yes = sysquestion::ask(MakerInfo[makerinfo::kBrand] + QStringLiteral("晋级电脑"),
                                      QStringLiteral("确实要退出考试系统吗？"), sysquestion::Icon::Question, false,
                                      this);
    if (!yes) return;
    unload();
    // Home is reached only after a yes and after this window has unloaded.
    session::returnHome(0);
}

void FrmLogon::Form_CloseRequest()
{
    // While the confirmation page shows, CmdExit is hidden, so the system's close does nothing.
    if (CmdExit->isVisibleTo(this)) CmdExit_Click();
}
