#include "shell/frmstart.h"

#include "platform/osversion.h"
#include "platform/registry.h"
#include "platform/settingsfile.h"
#include "platform/singleinstance.h"
#include "platform/sysmsgbox.h"
#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/readinfo.h"
#include "shell/reporterror.h"
#include "shell/sessionlog.h"
#include "base/twips.h"
#include "base/bankfiles.h"
#include "base/codes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

const QString kTag = QStringLiteral("startload");

QString &lockPathOverride()
{
    static QString p;
    return p;
}

// Held from the first start-up to the end of the run.
std::unique_ptr<SingleInstance> &heldLock()
{
    static std::unique_ptr<SingleInstance> lock;
    return lock;
}

enum class Copy { Only, AnotherRuns, OtherComputer, Unknown };

// Unknown: the lock could not be set up, so whether another copy runs
// cannot be told; path says where. OtherComputer: the lock names another
// computer (*host), whose copies cannot be seen from here.
Copy acquireSingleInstance(QString *path, QString *host)
{
    *path = lockPathOverride().isEmpty() ? SingleInstance::defaultLockPath() : lockPathOverride();
    auto &lock = heldLock();
    if (lock && lock->isHeld() && lock->lockPath() == *path) return Copy::Only;
    auto next = std::make_unique<SingleInstance>(*path);
    if (!next->tryAcquire()) {
        if (next->unavailable()) return Copy::Unknown;
        *host = next->otherHost();
        return host->isEmpty() ? Copy::AnotherRuns : Copy::OtherComputer;
    }
    lock = std::move(next);
    return Copy::Only;
}

QElapsedTimer &processClock()
{
    static QElapsedTimer t;
    return t;
}

}  // namespace

namespace startup {
void markProcessStart()
{
    processClock().start();
}
}  // namespace startup

void computeScaleFactors()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    // twips per pixel = 1440 / dpi; divided by 15 that is 96 / dpi.
    ModData::ScaleX = dpiX > 0 ? 96.0 / dpiX : 1.0;
    ModData::ScaleY = dpiY > 0 ? 96.0 / dpiY : 1.0;
}

FrmStart::FrmStart(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmStart"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new VbLabel(this, QStringLiteral("Label1"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->configure(100, false);
    connect(Timer1, &VbTimer::Timer, this, &FrmStart::Timer1_Timer);
}

void FrmStart::setLockPath(const QString &path)
{
    lockPathOverride() = path;
}

void FrmStart::releaseLock()
{
    heldLock().reset();
}

QString FrmStart::alreadyRunningText()
{
    return QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。");
}

QString FrmStart::lockUnavailableText(const QString &lockPath)
{
    return QStringLiteral("无法确认考试练习系统是否已在运行：运行标记文件“%1”无法建立"
                          "（该位置被一个文件夹占用，或没有写入权限）。请删除或修正它后重新打开软件。")
        .arg(QDir::toNativeSeparators(lockPath));
}

QString FrmStart::otherComputerText(const QString &host, const QString &lockPath)
{
    return QStringLiteral("考试练习系统可能正在另一台计算机“%1”上运行：运行标记文件“%2”是那台计算机建立的。"
                          "如果那里没有在运行，请删除这个文件后重新打开软件。")
        .arg(host, QDir::toNativeSeparators(lockPath));
}

void FrmStart::Form_Load()
{
    using namespace ModData;

    // One running copy.
    QString lockPath, host;
    const Copy copy = acquireSingleInstance(&lockPath, &host);
    if (copy != Copy::Only) {
        const QString text = copy == Copy::AnotherRuns     ? alreadyRunningText()
                             : copy == Copy::OtherComputer ? otherComputerText(host, lockPath)
                                                           : lockUnavailableText(lockPath);
        sysmsgbox::information(QStringLiteral("系统提示"), text);
        unload();
        return;
    }
    // The user's folder; reports and progress files need it.
    if (!QDir().mkpath(bankfiles::ksDataDir(AppPath)))
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("无法创建 ksdata 文件夹"));

    // A settings write killed in its commit leaves its temporary file beside
    // the settings; this copy alone writes them now. (The other settings
    // file is only read.)
    settingsfile::removeLeftovers(registry::storePath());

    // Configuration and screen scale.
    readInfo();
    computeScaleFactors();

    // Splash layout.
    setSizeTwips(6000, 3000);
    if (!setBackgroundPicture(bankfiles::dataFile(picture::kSplash)))
        errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + picture::kSplash);
    Label1->setAutoSize(true);
    Label1->setBackStyle(0);
    Label1->setForeColor(Qt::white);
    Label1->setFontSize(scaledFontSize(11));
    Label1->setCaption(QStringLiteral("正在启动") + ModuleTitle + QStringLiteral("，请稍候..."));
    moveWindowTwips(Label1, (widthTwips(this) - widthTwips(Label1)) / 2, twips::sy(2160));

    // Start values of the session.
    SetIndex = 0;
    DemoRunning = 0;
    KsName = MakerInfo[makerinfo::kCandidateName];

    // Icon and caption (the long title's built-in text).
    if (!setIconFile(bankfiles::dataFile(picture::kAppIcon)))
        errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + picture::kAppIcon);
    setWindowTitle(readinfo::makerInfoDefaults()[makerinfo::kLongTitle]);

    // Hand over on the first tick.
    OsVersion = GetOSVersionOF();
    m_firstTick = true;
    Timer1->setEnabled(true);
}

void FrmStart::Timer1_Timer()
{
    if (!m_firstTick) return;
    m_firstTick = false;
    Timer1->setEnabled(false);
    // A box shown by the preparation runs its own event loop, where this
    // tick can come: the hand-over waits until the preparation is done.
    if (m_preparing) {
        m_handOverDue = true;
        return;
    }
    UpdataExe();
}

namespace {
FrmStart::HandOver &handOver()
{
    static FrmStart::HandOver h;
    return h;
}

FrmStart::HandOver &prepare()
{
    static FrmStart::HandOver p;
    return p;
}
}  // namespace

void FrmStart::setHandOver(HandOver h)
{
    handOver() = std::move(h);
}

void FrmStart::setPrepare(HandOver p)
{
    prepare() = std::move(p);
}

void FrmStart::paintEvent(QPaintEvent *e)
{
    SkinnedWindow::paintEvent(e);
    if (m_prepareArmed) return;
    m_prepareArmed = true;
    // Queued, so the splash reaches the screen before the work starts.
    QTimer::singleShot(0, this, &FrmStart::prepareHandOver);
}

void FrmStart::prepareHandOver()
{
    if (m_prepared) return;
    m_prepared = true;
    if (!prepare()) return;
    const QPointer<FrmStart> self(this);
    m_preparing = true;
    prepare()();
    if (!self) return;   // closed meanwhile
    m_preparing = false;
    if (m_handOverDue) UpdataExe();
}

void FrmStart::UpdataExe()
{
    prepareHandOver();
    if (handOver()) handOver()();
    ModData::SessionLog = sessionlog::sessionLogPath(ModData::AppPath, VbClock::currentDateTime());
    // What start-up reported so far had no log to go to: it goes there now.
    sessionlog::writeHeld(ModData::SessionLog, VbClock::currentDateTime());
    unload();
}

void FrmStart::showEvent(QShowEvent *e)
{
    SkinnedWindow::showEvent(e);
    if (!m_shownOnce) centreOnScreen();
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Start-up timing, only when asked for: "1" prints, "exit" prints and ends.
    const QByteArray timing = qgetenv("KS_STARTUP_TIMING");
    if (!timing.isEmpty() && processClock().isValid()) {
        // The monotonic reading lets an outside launcher measure from exec.
        QElapsedTimer now;
        now.start();
        std::fprintf(stderr, "first window after %lld ms (monotonic %lld ms)\n",
                     static_cast<long long>(processClock().elapsed()),
                     static_cast<long long>(now.msecsSinceReference()));
        if (timing == "exit") QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
}
