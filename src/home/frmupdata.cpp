/*
 * Runs the question-bank update check in a top-most window and, if the candidate agrees, the
 * install. Form_Load lays the window out, hides it and enables Timer1. The timer's tick shows the
 * window only when UpdateVisible is set, then TKUP creates an update::Run and starts the check.
 * The Run's signals drive onChecked, which shows the result and, for a newer bank, queues
 * askAndInstall; onProgress, which counts downloads; and onInstalled, which queues tellOutcome,
 * and that ends the program. The static isUpdating and refuseWhileUpdating let other screens
 * refuse to start work while a check is pending, running or has found a newer bank.
 */
#include "home/frmupdata.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "home/frmfengmian.h"
#include "home/updaterun.h"
#include "platform/download.h"
#include "platform/sysmsgbox.h"
#include "platform/vbtimer.h"
#include "session/sysquestion.h"
#include "shell/frmqhmsgbox.h"
#include "shell/readinfo.h"

// Every child is created here, but laid out and captioned in Form_Load. Dragging the lblMove strip
// moves the window, and the OK button is wired to Command1_Click.
FrmUpdata::FrmUpdata(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmUpdata"));
    ImgLogo1 = new VbPicture(this, QStringLiteral("ImgLogo1"));
    const auto label = [this](const char16_t *name) {
        auto *l = new VbLabel(this, QString::fromUtf16(name));
        l->setBackStyle(0);
        return l;
    };
    Label4 = label(u"Label4");
    Label3 = label(u"Label3");
    LblVer = label(u"LblVer");
    Label1 = label(u"Label1");
    Label2 = label(u"Label2");
    lblMove = label(u"lblMove");
    Command1 = new qhyfButton(this, QStringLiteral("Command1"));
    makeDragHandle(lblMove);
    connect(Command1->events(), &VbEvents::Click, this, &FrmUpdata::Command1_Click);

    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->configure(100, false);
    connect(Timer1, &VbTimer::Timer, this, &FrmUpdata::Timer1_Timer);
}

// Each of these is a Label2 text for one result of the check, chosen in onChecked.
QString FrmUpdata::checkingText() { return QStringLiteral("正在检测新版本……"); }
QString FrmUpdata::upToDateText() { return QStringLiteral("已是最新版本，无需升级。"); }
QString FrmUpdata::unreachableText() { return QStringLiteral("检测失败：无法连接升级服务器。"); }
QString FrmUpdata::badReplyText() { return QStringLiteral("检测失败：升级服务器回复无效。"); }
QString FrmUpdata::noAnswerText() { return QStringLiteral("检测失败：升级服务器没有及时回复。"); }
QString FrmUpdata::incompleteText() { return QStringLiteral("检测失败：升级服务器回复不完整。"); }
QString FrmUpdata::certificateText() { return QStringLiteral("检测失败：升级服务器的证书未通过验证。"); }
// The fault is this installation's, not the network's: only reinstalling mends it.
QString FrmUpdata::noEngineText() { return QStringLiteral("升级组件缺失或已损坏，请重新安装。"); }

// For example, 3 gives "升级已停止：已替换3个文件…"; zero or a negative count gives the nothing-replaced text.
QString FrmUpdata::stoppedText(int replaced)
{
    if (replaced <= 0) return QStringLiteral("升级已停止，没有文件被替换，题库版本不变。");
    return QStringLiteral("升级已停止：已替换%1个文件，题库版本不变。下次升级时会补齐其余文件。").arg(replaced);
}

QString FrmUpdata::busyText()
{
    return QStringLiteral("\r\n\r\n正在检测或升级题库，升级完成后软件将退出。\r\n请等待升级结束后再开始练习或考试。");
}

// This is false when the window is not loaded. It is true while Timer1 is still enabled, or while
// the run's check is running or has found a newer bank. m_run is a guarded pointer, so once TKUP
// or cancelAll deletes the run this reads as null and gives false.
bool FrmUpdata::isUpdating()
{
    if (!isLoaded()) return false;
    const FrmUpdata *w = instance();
    if (w->Timer1->isEnabled()) return true;   // the check is about to start
    if (!w->m_run) return false;
    const auto check = w->m_run->checkResult();
    return check == update::Run::Check::Running || check == update::Run::Check::Newer;
}

bool FrmUpdata::refuseWhileUpdating()
{
    if (!isUpdating()) return false;
    FrmQHMSGBOX::ask(QStringLiteral("升级软件"), FrmQHMSGBOX::informationIcon(), busyText());
    return true;
}

void FrmUpdata::Form_Load()
{
    using namespace ModData;
    // A picture that cannot be loaded is reported, and the layout goes on without it.
    const auto loaded = [](bool ok, const QString &name) {
        if (!ok)
            errorhook::raise(QStringLiteral("upload"), errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + name);
    };
    setSizeTwips(5550, 3750);
    loaded(setIconFile(bankfiles::dataFile(picture::kAppIcon)), picture::kAppIcon);
    setWindowTitle(MakerInfo[makerinfo::kLongTitle]);
    loaded(setBackgroundPicture(bankfiles::dataFile(picture::kMessageBoxBackground)), picture::kMessageBoxBackground);

    moveTwips(ImgLogo1, 120, 90);
    loaded(ImgLogo1->loadPicture(bankfiles::dataFile(picture::kLogo)), picture::kLogo);
    placeTwips(lblMove, 0, 0, 5580, 540);

    for (VbLabel *l : {Label3, Label1, Label2, Label4}) l->setAutoSize(true);
    Label3->setFontSize(scaledFontSize(9));
    moveTwips(Label3, 360, 960);
    Label1->setFontSize(scaledFontSize(9));
    moveTwips(Label1, 360, 1440);
    // The version's box keeps its design size in window twips.
    LblVer->setFontSize(scaledFontSize(9));
    // The left is scaled, while the width and height stay 1935 by 255 window twips. The top
    // follows Label3, so the version reads on the same line as its heading.
    placeWindowTwips(LblVer, twips::sx(1800), topTwips(Label3), 1935, 255);
    Label2->setFontSize(scaledFontSize(14));
    Label2->setForeColor(Qt::red);
    moveTwips(Label2, 360, 1920);
    Label4->setFontSize(scaledFontSize(10));
    Label4->setForeColor(Qt::white);
    moveTwips(Label4, 600, 150);
    Label4->setCaption(QStringLiteral("新版本检测——") + ModuleTitle);

    Command1->placeTwips(3480, 2880, 1350, 450);
    loaded(Command1->setPicture(bankfiles::dataFile(picture::kOkButton)), picture::kOkButton);

    Label3->setCaption(QStringLiteral("当前题库版本是："));
    LblVer->setCaption(BankVersion);
    Label1->setCaption(QStringLiteral("最新题库版本是："));
    Label2->setCaption(checkingText());
    // The drag strip and the button are raised above the labels and the logo, so the mouse reaches
    // them where they overlap.
    lblMove->raise();
    Command1->raise();
    centreOnScreen();

    // The window stays hidden until Timer1's tick. The tick shows it only when UpdateVisible is
    // nonzero, so the check can run unseen.
    hide();
    Timer1->setEnabled(true);
    m_banner = update::fetchBanner(this);
}

// The tick disables the timer, so each load starts exactly one check.
void FrmUpdata::Timer1_Timer()
{
    setVisible(ModData::UpdateVisible != 0);
    Timer1->setEnabled(false);
    TKUP();
}

void FrmUpdata::TKUP()
{
    // Deleting any earlier run first means only one run's signals reach the handlers.
    delete m_run.data();
    m_run = new update::Run(this);
    connect(m_run, &update::Run::checked, this, &FrmUpdata::onChecked);
    connect(m_run, &update::Run::progress, this, &FrmUpdata::onProgress);
    connect(m_run, &update::Run::installed, this, &FrmUpdata::onInstalled);
    Label2->setCaption(checkingText());
    m_run->check();
}

void FrmUpdata::onChecked()
{
    using Check = update::Run::Check;
    switch (m_run->checkResult()) {
    // Running is not a final result and changes nothing. Every failure leaves its text on show
    // until the candidate closes the window.
    case Check::Running: return;
    case Check::Unreachable: Label2->setCaption(unreachableText()); return;
    case Check::TimedOut: Label2->setCaption(noAnswerText()); return;
    case Check::BadReply: Label2->setCaption(badReplyText()); return;
    case Check::Incomplete: Label2->setCaption(incompleteText()); return;
    case Check::CertificateRefused: Label2->setCaption(certificateText()); return;
    case Check::NoEngine: Label2->setCaption(noEngineText()); return;
    case Check::UpToDate:
        Label1->setCaption(QStringLiteral("最新题库版本是：") + m_run->serverVersion());
        Label2->setCaption(upToDateText());
        return;
    case Check::Newer:
        Label1->setCaption(QStringLiteral("最新题库版本是：") + m_run->serverVersion());
        Label2->setCaption(QStringLiteral("发现新版本。"));
        // Asked once the download's signal has returned.
        QMetaObject::invokeMethod(this, &FrmUpdata::askAndInstall, Qt::QueuedConnection);
        return;
    }
}

// The window hides while the question is open. Afterwards self shows whether the window still
// exists, and m_run whether the run was cancelled meanwhile; in either case there is nothing left
// to do.
void FrmUpdata::askAndInstall()
{
    QPointer<FrmUpdata> self(this);
    hide();
    const bool yes = sysquestion::ask(QStringLiteral("升级软件"), QStringLiteral("题库有新文件，是否要进行升级？"),
                                      sysquestion::Icon::Question, true);
    if (!self || !m_run) return;
    if (!yes) {
        // Closed, so the next press of the update button checks again.
        cancelAll();
        unload();
        return;
    }
    show();
    m_run->install();
}

void FrmUpdata::onProgress(int done, int total)
{
    // For example, done 2 of total 5 reads "正在下载3/5……". Once done reaches total, the finishing
    // text is shown.
    Label2->setCaption(done < total ? QStringLiteral("正在下载%1/%2……").arg(done + 1).arg(total)
                                    : QStringLiteral("正在完成升级……"));
}

void FrmUpdata::onInstalled()
{
    // Told once the last download's call has returned, so nothing of it
    // stays alive while the box waits for the candidate.
    QMetaObject::invokeMethod(this, &FrmUpdata::tellOutcome, Qt::QueuedConnection);
}

// When the run has already been cancelled this does nothing. Otherwise the outcome is shown and
// the whole program quits after the box.
void FrmUpdata::tellOutcome()
{
    if (!m_run) return;
    const QString text = update::outcomeText(m_run->outcome());
    hide();
    // An OK button and the application title, nothing more.
    sysmsgbox::notice(QMessageBox::NoIcon, QString(), text);
    unload();
    FrmFengmian::quitProgram();
}

void FrmUpdata::Command1_Click()
{
    // Stopping downloads under way leaves the files replaced so far under
    // the old version: the candidate is told so.
    const bool stopsUpdate = m_run && m_run->installing();
    // The replaced count has to be read before cancelAll, because deleting the run leaves m_run
    // null.
    const int replaced = stopsUpdate ? m_run->outcome().succeeded : 0;
    cancelAll();
    if (stopsUpdate) {
        hide();
        sysmsgbox::information(QString(), stoppedText(replaced));
    }
    unload();
}

// Both pointers are guarded, so after the deletes isUpdating reports false, and a queued
// askAndInstall or tellOutcome returns without acting.
void FrmUpdata::cancelAll()
{
    delete m_run.data();
    delete m_banner.data();
}

// Closing the window is handled as a press of the OK button: any run is stopped, with the same
// notice.
void FrmUpdata::Form_CloseRequest()
{
    Command1_Click();
}
