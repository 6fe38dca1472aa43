#include "workspace/frmmain.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "platform/keymap.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/picturestore.h"
#include "workspace/worktimers.h"

#include <QAction>
#include <QKeyEvent>

namespace {

QPointer<QWidget> &panelSlot()
{
    static QPointer<QWidget> panel;
    return panel;
}

const QColor kSheetBack(195, 217, 249);

// Window twips of a control inside its parent, as placed from a twips rectangle.
void placeRect(QWidget *w, const ribbon::TwipRect &r)
{
    placeWindowTwips(w, r.left, r.top, r.width, r.height);
}

}  // namespace

FrmMain::FrmMain(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setBackColor(Qt::white);
    setFocusPolicy(Qt::StrongFocus);

    // The sheet: everything but the timers and the menu lies inside PicMain.
    PicMain = new VbPicture(this, QStringLiteral("PicMain"), VbPicture::Fit::Clip);
    PicMain->setBackColor(kSheetBack);
    lblMove.set(1, new VbLabel(PicMain, QStringLiteral("lblMove_1")));
    buildAnswerScreen(PicMain, answerscreen::kWorkspace);
    buildRibbonStrip();
    buildSheetControls();
    buildDropDowns();
    buildContextMenu();
    buildTimers();
    connectWindow();

    // The checkers.
    connectClicks();
    connectDrags();
    connectTexts();
    connectMenu();
    connectRibbon();
    connectDropDowns();
}

void FrmMain::buildRibbonStrip()
{
    PicMenu->setBackColor(kSheetBack);
    lblMove.set(0, new VbLabel(PicMenu, QStringLiteral("lblMove_0")));
    ShapeMenu = answerscreen::makeShape(PicMenu, QStringLiteral("ShapeMenu"), QColor(255, 0, 0));
    ShapeMenu2 = answerscreen::makeShape(PicMenu, QStringLiteral("ShapeMenu2"), QColor(255, 0, 255));
    ribbon::stackRibbon(*this);
    ShapeMenu->raise();
    ShapeMenu2->raise();
}

void FrmMain::buildSheetControls()
{
    answerscreen::underneath(Text4, [this] {
        Label2 = new VbLabel(PicMain, QStringLiteral("Label2"));
        ImgLogo = new VbPicture(PicMain, QStringLiteral("ImgLogo"), VbPicture::Fit::Stretch);
    });
    Label2->setForeColor(QColor(255, 0, 0));
    // The multi-line box takes the keyboard's turn after the password box.
    answerscreen::underneath(LstLA, [this] { Text3 = new VbMultiTextBox(PicMain, QStringLiteral("Text3")); });
    setTabOrder(Text2, Text3);
    Text3->setFont(Text1->font());
    Text3->hide();
    answerscreen::underneath(Pic1J, [this] { LblSuccess = new VbLabel(PicMain, QStringLiteral("LblSuccess")); });
    LblSuccess->setCaption(QStringLiteral("操作成功！"));
    LblSuccess->setAutoSize(true);
    LblSuccess->setForeColor(QColor(255, 0, 0));
    LblSuccess->setFontName(QStringLiteral("宋体"));
    LblSuccess->setAttribute(Qt::WA_TransparentForMouseEvents);
    LblSuccess->hide();
    for (int i = 0; i <= 13; ++i) LblXXK(i)->setCaption(QStringLiteral("选项卡"));
}

void FrmMain::buildDropDowns()
{
    // Drop-down panels lie above the sheet; the checked item under the highlight.
    Pic1J->setBackColor(kSheetBack);
    answerscreen::underneath(Img1J, [this] { Img1jBK = new VbPicture(Pic1J, QStringLiteral("Img1jBK")); });
    for (int i = 1; i <= dropdown::kFirstItems; ++i)
        Lbl1J.set(i, new VbLabel(Pic1J, QStringLiteral("Lbl1J_%1").arg(i)));
    Lbl1JGunTop = new VbLabel(Pic1J, QStringLiteral("Lbl1JGunTop"));
    Lbl1JGunBottom = new VbLabel(Pic1J, QStringLiteral("Lbl1JGunBottom"));
    Shape1J = answerscreen::makeShape(Pic1J, QStringLiteral("Shape1J"), QColor(255, 0, 255));
    Pic2J->setBackColor(kSheetBack);
    Img2J = new VbPicture(Pic2J, QStringLiteral("Img2J"));
    for (int i = 1; i <= dropdown::kSecondItems; ++i)
        Lbl2J.set(i, new VbLabel(Pic2J, QStringLiteral("Lbl2J_%1").arg(i)));
    Lbl2jGunTop = new VbLabel(Pic2J, QStringLiteral("Lbl2jGunTop"));
    Lbl2jGunBottom = new VbLabel(Pic2J, QStringLiteral("Lbl2jGunBottom"));
}

void FrmMain::buildContextMenu()
{
    contextmenu::build(this, m_contextMenu);
    contextmenu::keepSubmenusPlaced(m_contextMenu);
    wm100 = m_contextMenu.menu;
    sQhyfMain = m_contextMenu.headers;
    sQhyfSub = m_contextMenu.sub;
    sQhyfInde = m_contextMenu.inde;
}

void FrmMain::buildTimers()
{
    // Disabled until a layout or the panel enables them.
    Timer2 = new VbTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(worktimer::kLayoutMs);
    Timer3 = new VbTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(worktimer::kSelfAdvanceMs);
    TimerDisFK = new VbTimer(this);
    TimerDisFK->setObjectName(QStringLiteral("TimerDisFK"));
    TimerDisFK->setInterval(worktimer::kTeachingFramesMs);
    connect(Timer2, &VbTimer::Timer, this, &FrmMain::Timer2_Timer);
    connect(Timer3, &VbTimer::Timer, this, &FrmMain::Timer3_Timer);
}

void FrmMain::connectWindow()
{
    // Drag strips: the dragger moves the window, this filter (installed
    // after it, so asked first) refuses the press where the window may not move.
    for (int i = 0; i <= 1; ++i) {
        makeDragHandle(lblMove(i));
        lblMove(i)->installEventFilter(this);
        connect(lblMove(i)->events(), &VbEvents::MouseDown, this,
                [this, i](int button, int, double, double) { lblMove_MouseDown(i, button); });
    }

    // Mouse movement over the sheet closes open drop-downs.
    connect(events(), &VbEvents::MouseMove, this, [this](int, int, double, double) { frmCsh(); });
    for (VbPicture *p : {Image3, Image4})
        connect(p->events(), &VbEvents::MouseMove, this, [this](int, int, double, double) { frmCsh(); });
    for (VbPicture *p : {PicMain, Image1, Image2})
        connect(p->events(), &VbEvents::MouseMove, this, [this](int, int, double x, double y) { closeOnMove(x, y, true); });

    // Keys of the window and its picture boxes go to the keystroke checker.
    installEventFilter(this);
    for (VbPicture *p : {Image6, Pic1J, Pic2J, PicBottom, PicLeft, PicMain, PicMenu, PicRight, PicTop}) {
        p->setFocusPolicy(Qt::ClickFocus);
        p->installEventFilter(this);
    }

    // Dialog tabs and list.
    LblXXK.connectIndexed(&VbEvents::Click, this, [this](int index) { LblXXK_Click(index); });
    connect(LstLA, &VbListBox::Click, this, &FrmMain::LstLA_Click);
}

FrmMain::~FrmMain() = default;

// ---- load and placement ---------------------------------------------------------------

void FrmMain::Form_Load()
{
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    placeWindow();
    placeWindowTwips(PicMain, 0, 0, 17655, 11655);
    dockPanel();
    Label1->setCaption(QString());
    moveTwips(PicMenu, 0, 0);
    placeTwips(ImgLogo, 13320, 8235, 1740, 345);
    ImgLogo->loadPicture(bankfiles::dataFile(picture::kWorkspaceLogo));
    PicExt = bankfiles::kExtension;
    FontColorRows = fontcolor::FontColorTable::read(bankfiles::dataFile(filenum::kFontColourTable));
    TabStripRows = TabStripTable::read(bankfiles::dataFile(filenum::kTabStripTable));
    for (int k = 1; k <= 40; ++k) ModData::TmStepNo[std::size_t(k)] = 1;
    scaleFonts();
    ExamDataPath = bankfiles::examDataDir(ModData::AppPath);
    for (int i = 0; i <= 1; ++i) placeTwips(lblMove(i), 2520, 0, 11655, 390);
    LblSuccess->setFontSize(scaledFontSize(72));
    moveTwips(LblSuccess, 4110, 4920);
    LblSuccess->hide();
    placeTwips(Label2, 13560, 9960, 735, 255);
    placeTwips(Shape2, 960, 11400, 1575, 375);
    ElseToolCSH();
}

void FrmMain::placeWindow() { openOnDesignScreen(); }

bool FrmMain::isDraggable() const
{
    const double h = twips::fromPxY(screenSize().height()) / twips::kPerPixel;
    return !(h < 650 * twips::scaleY());
}

void FrmMain::setQuestionPanel(QWidget *panel) { panelSlot() = panel; }

QWidget *FrmMain::questionPanel() { return panelSlot().data(); }

void FrmMain::restorePictures(int tm)
{
    if (tm < 1 || tm > ModData::kMaxTm) return;
    const auto &pics = ModData::TmPic[std::size_t(tm)];
    showDataPicture(PicMain, pics[0]);
    for (int k = 1; k <= 6; ++k) showDataPicture(overlayImage(k), pics[std::size_t(k)]);
}

void FrmMain::showTeaching()
{
    // The last step's layout hid the hint, whose caption is still that of
    // an earlier layout, maybe of another question: it stays hidden.
    if (!m_lastStepLaidOut) {
        LHelp->show();
        Shape1->show();
        Shape4->show();
        Shape2->show();
        TimerDisFK->setEnabled(true);
    }
    // The button was clicked on the panel: the keyboard comes back here, as
    // when a question loads, so the first shortcut answers the step.
    showInFront();
}

void FrmMain::keepPanelAbove()
{
    // Stay-on-top alone loses a race: the panel hidden for a demonstration
    // and shown again before a slow window manager has dealt with the hide
    // comes back without it, and the next raise of this window covers it.
    // As this window's own, the panel stays above it in every order.
    if (auto *panel = qobject_cast<SkinnedWindow *>(questionPanel()); panel && panel != this)
        panel->setOwnerWindow(this);
}

void FrmMain::showInFront()
{
    // Before the panel is shown again (a demonstration's end, a review), so
    // the window manager hears it then.
    keepPanelAbove();
    showNormalState();
    show();
    raise();
    activateWindow();
    // Stay-on-top is only a hint, which no window manager may be there to
    // keep: the panel is raised above the workspace itself.
    if (QWidget *panel = questionPanel(); panel && panel->isVisible()) panel->raise();
}

void FrmMain::showNormalState()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void FrmMain::dockPanel()
{
    QWidget *panel = questionPanel();
    if (!panel || panel == this) return;
    panel->move(x() + width() - panel->width(), y() + height() - panel->height());
}

void FrmMain::moveEvent(QMoveEvent *e)
{
    SkinnedWindow::moveEvent(e);
    // The panel follows every move of the window, a drag's included.
    if (isVisible()) dockPanel();
}

void FrmMain::lblMove_MouseDown(int, int)
{
    // The system (or the manual) move runs from the press; dock for any button.
    dockPanel();
}

void FrmMain::hideEvent(QHideEvent *e)
{
    // A late automatic advance never runs on a hidden workspace.
    Timer3->setEnabled(false);
    SkinnedWindow::hideEvent(e);
}

void FrmMain::windowOrder()
{
    if (QWidget *panel = questionPanel(); panel && panel->isVisible()) panel->raise();
    if (isVisible()) raise();
    if (QWidget *panel = questionPanel(); panel && panel->isVisible()) panel->raise();
}

// ---- mouse-move closers and key forwarding ---------------------------------------------

void FrmMain::closeOnMove(double x, double y, bool gated)
{
    if (gated && !(std::abs(x - LastMouseX) > twips::sx(3000) || std::abs(y - LastMouseY) > twips::sy(3000)))
        return;
    if (gated) {
        LastMouseX = int32_t(vb::roundHalfEven(x));
        LastMouseY = int32_t(vb::roundHalfEven(y));
    }
    frmCsh();
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && (watched == Lbl1JGunTop || watched == Lbl1JGunBottom)) {
        m_zoneDrag->hide();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if ((watched == lblMove(0) || watched == lblMove(1)) && !isDraggable()) return true;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // Only the control that has the focus forwards: a key that a text box
    // leaves unhandled must not reach the checker through its parents. A box
    // the layout hid while the window was inactive holds the focus no more.
    QWidget *focus = focusWidget();
    if (focus && !focus->isVisible()) focus = nullptr;
    const bool own = watched == this ? (focus == nullptr || focus == this) : watched == focus;
    if (!own) return false;
    auto *e = static_cast<QKeyEvent *>(event);
    const int code = vb::vbKeyCode(e->key(), e->modifiers());
    if (code != 0) {
        beginAction();
        KeyClick(code, vb::vbShiftState(e->modifiers()));
    }
    return true;
}

// ---- ribbon target ----------------------------------------------------------------------

void FrmMain::raiseLayer(const ribbon::RibbonLayer &layer)
{
    switch (layer.kind) {
    case ribbon::RibbonLayer::Hotspot:
        if (VbLabel *l = LblZHU(layer.index)) l->raise();
        break;
    case ribbon::RibbonLayer::DragStrip: lblMove(0)->raise(); break;
    case ribbon::RibbonLayer::ImgMenu: ImgMenu->raise(); break;
    }
}

void FrmMain::ToolCSH() { ribbon::ToolCSH(*this); }
void FrmMain::ToolCSHGeshi() { ribbon::ToolCSHGeshi(*this); }
void FrmMain::ElseToolCSH() { ribbon::ElseToolCSH(*this); }
void FrmMain::Tool1JCSH() { dropdown::Tool1JCSH(*this); }

// ---- drop-down target -------------------------------------------------------------------

QSizeF FrmMain::panelSize(dropdown::Level level) const
{
    const VbPicture *p = level == dropdown::Level::First ? Pic1J : Pic2J;
    return {widthTwips(p), heightTwips(p)};
}

QPointF FrmMain::panelPos(dropdown::Level level) const
{
    const VbPicture *p = level == dropdown::Level::First ? Pic1J : Pic2J;
    return {leftTwips(p), topTwips(p)};
}

dropdown::Rect FrmMain::itemRect(dropdown::Level level, int index) const
{
    const VbLabel *l = level == dropdown::Level::First ? Lbl1J(index) : Lbl2J(index);
    if (!l) return {};
    return {leftTwips(l), topTwips(l), widthTwips(l), heightTwips(l)};
}

void FrmMain::setItemRect(dropdown::Level level, int index, const dropdown::Rect &r)
{
    if (VbLabel *l = level == dropdown::Level::First ? Lbl1J(index) : Lbl2J(index)) placeRect(l, r);
}

void FrmMain::setScrollZones(dropdown::Level level, const dropdown::Rect &up, const dropdown::Rect &down)
{
    const bool first = level == dropdown::Level::First;
    placeRect(first ? Lbl1JGunTop : Lbl2jGunTop, up);
    placeRect(first ? Lbl1JGunBottom : Lbl2jGunBottom, down);
}

void FrmMain::clearHighlight(dropdown::Level level)
{
    (level == dropdown::Level::First ? Img1J : Img2J)->clearPicture();
}

void FrmMain::hideCheckedItem() { Img1jBK->hide(); }

bool FrmMain::showCheckedItem(const QPointF &topLeft, const QString &pictureName)
{
    if (!showPicture(Img1jBK, ExamDataPath + pictureName + picExt())) return false;
    moveWindowTwips(Img1jBK, topLeft.x(), topLeft.y());
    Img1jBK->show();
    return true;
}

bool FrmMain::loadPanelPicture(const QString &pictureName)
{
    return showPicture(Pic1J, ExamDataPath + pictureName + picExt());
}

// ---- pictures -------------------------------------------------------------------------

void FrmMain::Form_CloseRequest()
{
    if (auto *panel = qobject_cast<SkinnedWindow *>(questionPanel())) panel->answerCloseRequest();
}
