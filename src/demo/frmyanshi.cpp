#include "demo/frmyanshi.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "demo/demotimers.h"
#include "ribbon/ribbonhotspots.h"
#include "session/frmtm.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace {

std::function<void()> &handBackHook()
{
    static std::function<void()> hook;
    return hook;
}

const QColor kMenuGrey(0xC0, 0xC0, 0xC0);

VbLabel *makeLabel(QWidget *parent, const QString &name)
{
    auto *l = new VbLabel(parent, name);
    keepMouseInert(l);
    return l;
}

// The small black arrow beside a cascade header, 4 x 7 pixels on white.
QImage cascadeArrow()
{
    QImage image(4, 7, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 4; ++x)
        for (int y = x; y < 7 - x; ++y) image.setPixelColor(x, y, Qt::black);
    return image;
}

// A window into or out of the topmost band, told to the window system alone:
// the window is not made again, so it neither flashes nor loses the keyboard.
void setTopmost(QWidget *w, bool on)
{
    Qt::WindowFlags f = w->windowFlags();
    if (f.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    f.setFlag(Qt::WindowStaysOnTopHint, on);
    w->overrideWindowFlags(f);
    if (QWindow *h = w->windowHandle()) h->setFlags(f);
}

bool isStopKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Escape; }

}  // namespace

FrmYanShi::FrmYanShi(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmYanShi"));
    setBackColor(QColor(0xC3, 0xD9, 0xF9));
    setFocusPolicy(Qt::StrongFocus);

    // The screen lies on the window itself, shown only; the player's
    // menus and pointer lie between its layers.
    buildAnswerScreen(this, answerscreen::kDemo);
    answerscreen::underneath(PicMenu, [this] { LRightMMenu = makeLabel(this, QStringLiteral("LRightMMenu")); });
    answerscreen::underneath(Shape1, [this] { buildMenus(); });
    answerscreen::underneath(Image6, [this] { buildPointer(); });
    answerscreen::underneath(Text1, [this] { ImgLogo = makeLabel(this, QStringLiteral("ImgLogo")); });
    // The pointer is drawn in front of every control, the answer boxes and
    // the list included: a candidate copies the point it shows.
    for (QWidget *w : std::initializer_list<QWidget *>{ImgICO, Shape5}) w->raise();
    for (int i = 0; i <= 5; ++i) LPoinB(i)->raise();
    for (int i = 0; i <= 7; ++i) LPoint(i)->raise();
    for (VbPicture *p : {PicMenu, ImgElse, Img1J}) p->hide();
    // The stop keys also stop on a box.
    for (VbTextBox *t : {Text1, Text2, Text4}) t->installEventFilter(this);
    installEventFilter(this);
    buildTimers();

    // Stop gestures: a double click on the window or on Image1..Image5;
    // every other control keeps a double click to itself.
    connect(events(), &VbEvents::DblClick, this, &FrmYanShi::stop);
    for (int i = 1; i <= 5; ++i) connect(overlayImage(i)->events(), &VbEvents::DblClick, this, &FrmYanShi::stop);
}

void FrmYanShi::buildMenus()
{
    // The drawn context menu with its cascade arrows and separators, then its submenu.
    ShapeRMain = answerscreen::makeShape(this, QStringLiteral("ShapeRMain"), kMenuGrey, 1);
    const QImage arrow = cascadeArrow();
    for (int g : {1, 3, 5, 7, 8}) {
        auto *a = new VbPicture(this, QStringLiteral("ImgJLSanjiao_%1").arg(g));
        a->setPicture(arrow);
        a->hide();
        ImgJLSanjiao.set(g, a);
    }
    for (int i = 0; i <= 9; ++i) LRFGX.set(i, new DrawnLine(this, QStringLiteral("LRFGX_%1").arg(i), kMenuGrey, 1));
    for (auto [array, name] : {std::pair{&LRM9, "LRM9"}, {&LRM6, "LRM6"}, {&LRM4, "LRM4"}, {&LRM2, "LRM2"}})
        for (int i = 0; i <= 9; ++i) array->set(i, makeLabel(this, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i)));
    for (int g : {1, 3, 5, 7, 8}) LRMJL.set(g, makeLabel(this, QStringLiteral("LRMJL_%1").arg(g)));
    for (int i = 0; i <= 9; ++i) LRMKey.set(i, makeLabel(this, QStringLiteral("LRMKey_%1").arg(i)));
    LRightSub = makeLabel(this, QStringLiteral("LRightSub"));
    ShapeRSUB = answerscreen::makeShape(this, QStringLiteral("ShapeRSUB"), kMenuGrey, 1);
    for (int i = 0; i <= 9; ++i) LRS.set(i, makeLabel(this, QStringLiteral("LRS_%1").arg(i)));
    contextmenu::build(this, m_menuModel);
    for (int i = 0; i <= 5; ++i) LRSFgx.set(i, new DrawnLine(this, QStringLiteral("LRSFgx_%1").arg(i), kMenuGrey, 1));
    ImgICO = new VbPicture(this, QStringLiteral("ImgICO"));
    keepMouseInert(ImgICO);
    ImgICO->hide();
    // An entry's "&" underlines its access key, as the workspace's menu shows it.
    for (int i = 0; i <= 9; ++i)
        for (VbLabel *l : {LRM2(i), LRM4(i), LRM6(i), LRM9(i), LRS(i)}) l->setUseMnemonic(true);
    for (int g : {1, 3, 5, 7, 8}) LRMJL(g)->setUseMnemonic(true);
    for (VbLabel *l : {LRightMMenu, LRightSub}) {
        l->setBackStyle(1);
        l->setBackColor(Qt::white);
        l->hide();
    }
}

void FrmYanShi::buildPointer()
{
    // The click marker, the arrow's white outline and its black body.
    Shape5 = new MarkerCircle(this, QStringLiteral("Shape5"));
    Shape5->hide();
    // Until the first redraw the strokes wait below the screen.
    for (int i = 0; i <= 5; ++i) {
        LPoinB.set(i, new DrawnLine(this, QStringLiteral("LPoinB_%1").arg(i), Qt::white, 2));
        LPoinB(i)->setEnds(twips::sx(1440), twips::sy(9720), twips::sx(1440), twips::sy(10080));
    }
    for (int i = 0; i <= 7; ++i) {
        LPoint.set(i, new DrawnLine(this, QStringLiteral("LPoint_%1").arg(i), Qt::black, 1));
        LPoint(i)->setEnds(twips::sx(1560), twips::sy(9720), twips::sx(1560), twips::sy(10080));
    }
}

void FrmYanShi::buildTimers()
{
    // All disabled until the player starts them.
    const auto timer = [this](const char *name, int ms) {
        auto *t = new VbTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    using namespace demotimer;
    Timer1 = timer("Timer1", kTypingMs);
    Timer2 = timer("Timer2", kTravelMs);
    Timer3 = timer("Timer3", kDragMs);
    Timer4 = timer("Timer4", kPauseMs);
    Timer5 = timer("Timer5", kBlinkMs);
    TimerRM = timer("TimerRM", kMenuMs);
    TimerRS = timer("TimerRS", kMenuMs);
    TimEnd = timer("TimEnd", kClosingMs);
    Timer6 = timer("Timer6", kItemMs);
    Timer7 = timer("Timer7", kSubitemMs);
    TimerDqMenu = timer("TimerDqMenu", kTabSwitchMs);
    connect(Timer1, &VbTimer::Timer, this, &FrmYanShi::Timer1_Timer);
    connect(Timer2, &VbTimer::Timer, this, &FrmYanShi::Timer2_Timer);
    connect(Timer3, &VbTimer::Timer, this, &FrmYanShi::Timer3_Timer);
    connect(Timer4, &VbTimer::Timer, this, &FrmYanShi::Timer4_Timer);
    connect(Timer5, &VbTimer::Timer, this, &FrmYanShi::Timer5_Timer);
    connect(TimerRM, &VbTimer::Timer, this, &FrmYanShi::TimerRM_Timer);
    connect(TimerRS, &VbTimer::Timer, this, &FrmYanShi::TimerRS_Timer);
    connect(TimEnd, &VbTimer::Timer, this, &FrmYanShi::TimEnd_Timer);
    connect(Timer6, &VbTimer::Timer, this, &FrmYanShi::Timer6_Timer);
    connect(Timer7, &VbTimer::Timer, this, &FrmYanShi::Timer7_Timer);
    connect(TimerDqMenu, &VbTimer::Timer, this, &FrmYanShi::TimerDqMenu_Timer);
}

FrmYanShi::~FrmYanShi() = default;

void FrmYanShi::setHandBack(std::function<void()> hook) { handBackHook() = std::move(hook); }

void FrmYanShi::start()
{
    // A window left from an earlier demonstration never plays on.
    unloadInstance();
    FrmYanShi *w = instance();
    if (!w->isUnloaded()) w->show();
}

void FrmYanShi::Form_Load()
{
    using namespace ModData;
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    PointerX = int32_t(vb::roundHalfEven(twips::sx(7680)));
    PointerY = int32_t(vb::roundHalfEven(twips::sy(5760)));
    // Teaching mode: every layout shows the hint and its frames. The panel's
    // reload at the end turns it into practice again.
    KsModel = ksmodel::kTeaching;
    Label1->setCaption(QString());
    setSizeTwips(15360, 9000);

    // The question text in the corner: one 180-twip line for every 14
    // characters, or as many lines as the text takes in the font at hand.
    // Only blanks are cut: line breaks count towards the lines.
    const QString text = FrmTm::isLoaded() ? vb::Trim(FrmTm::instance()->RtbTM->toPlainText()) : QString();
    ImgLogo->setBackStyle(1);
    ImgLogo->setBackColor(QColor(255, 255, 192));
    ImgLogo->setVbWordWrap(true);
    ImgLogo->setFontSize(scaledFontSize(9));
    ImgLogo->setCaption(text);
    placeTwips(ImgLogo, 9420 + 3360, 7620, 2535, (text.size() / 14 + 1) * 180 + 15);
    const int wrapped = ImgLogo->heightForWidth(ImgLogo->width());
    if (wrapped > ImgLogo->height()) ImgLogo->resize(ImgLogo->width(), wrapped);
    // The yellow frame's design place, below the screen as in the workspace.
    placeTwips(Shape2, 960, 11400, 1575, 375);

    PicExt = bankfiles::kExtension;
    FontRows = fontcolor::FontColorTable::read(bankfiles::dataFile(filenum::kFontColourTable));
    TabRows = TabStripTable::read(bankfiles::dataFile(filenum::kTabStripTable));
    PicMenu->move(0, 0);
    // Over the workspace when it stands in its normal state, else centred.
    centreOnScreen();
    if (FrmMain::isLoaded()) {
        const FrmMain *ws = FrmMain::instance();
        if (!(ws->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) move(ws->pos());
    }
    scaleFonts();
    ExamDataPath = bankfiles::examDataDir(ModData::AppPath);
    DemoStep = 1;
    setData();
    ElseToolCSH();
    CSH();
}

void FrmYanShi::lowerBelowPanel()
{
    if (FrmTm::isLoaded()) setTopmost(FrmTm::instance(), true);
    setTopmost(this, false);
}

void FrmYanShi::keepOnTop() { setTopmost(this, true); }

void FrmYanShi::stop()
{
    startClosing();
}

bool FrmYanShi::eventFilter(QObject *watched, QEvent *event)
{
    // Enter, Space and Esc stop the demonstration wherever the keyboard is.
    if (event->type() == QEvent::KeyRelease) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (!e->isAutoRepeat() && isStopKey(e->key())) {
            stop();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched != this && isStopKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return SkinnedWindow::eventFilter(watched, event);
}

void FrmYanShi::Form_CloseRequest()
{
    stop();
}

void FrmYanShi::closeEvent(QCloseEvent *e)
{
    // Closed by the program while it plays: the question comes back.
    if (ModData::DemoRunning && !isUnloaded()) {
        e->ignore();
        startClosing();
        return;
    }
    SkinnedWindow::closeEvent(e);
}

// ---- the step's end and the hand-back (TimEnd) --------------------------------------

void FrmYanShi::startClosing()
{
    // A second start (a stop during the countdown) does not delay the close.
    if (m_closing) return;
    m_closing = true;
    m_endTicks = 0;
    TimEnd->setEnabled(true);
}

void FrmYanShi::TimEnd_Timer()
{
    parkMarker();
    if (++m_endTicks < demotimer::kClosingTicks) return;
    stopStepTimers();
    Timer5->setEnabled(false);
    TimEnd->setEnabled(false);
    m_phase = Phase::Idle;
    DemoStep = 1;
    ModData::DemoRunning = ModData::kFalse;
    // The workspace and the panel come back under this window before it
    // goes, so the screen never shows what lies under them.
    const QPointer<FrmYanShi> self(this);
    if (handBackHook()) handBackHook()();
    if (self && !self->isUnloaded()) unload();
}

// ---- ribbon target -------------------------------------------------------------------

void FrmYanShi::movePicMenuToOrigin() { PicMenu->move(0, 0); }

void FrmYanShi::ToolCSH() { ribbon::ToolCSH(*this, ribbon::kDemoProfile); }
void FrmYanShi::ToolCSHGeshi() { ribbon::ToolCSHGeshi(*this, ribbon::kDemoProfile); }
void FrmYanShi::ElseToolCSH() { ribbon::ElseToolCSH(*this, ribbon::kDemoProfile); }
