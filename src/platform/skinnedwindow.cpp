#include "platform/skinnedwindow.h"

#include "platform/modalseam.h"
#include "platform/vbpicture.h"
#include "base/twips.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

// ---- WindowDragger -------------------------------------------------------------------

namespace {
WindowDragger::SystemMove &systemMove()
{
    static WindowDragger::SystemMove start;
    return start;
}
// A pointer that moves less than this between press and release is a tap,
// not a drag (a touchpad's tap wobbles a pixel or two).
constexpr int kDragStart = 3;
}

WindowDragger::WindowDragger(QWidget *handle) : QObject(handle)
{
    handle->installEventFilter(this);
}

WindowDragger *WindowDragger::attach(QWidget *handle)
{
    return handle ? new WindowDragger(handle) : nullptr;
}

void WindowDragger::setSystemMove(SystemMove start) { systemMove() = std::move(start); }

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *handle = qobject_cast<QWidget *>(watched);
    if (!handle) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The drag starts when the pointer moves: the platform's move taken
        // on a press that is released at once (a tap) would go on after the
        // release, the window following the pointer until the next click.
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton) break;
        m_pressed = true;
        m_dragging = false;
        m_pressGlobal = e->globalPosition().toPoint();
        m_windowStart = handle->window()->pos();
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!e->buttons().testFlag(Qt::LeftButton)) {
            m_pressed = m_dragging = false;
            break;
        }
        const QPoint delta = e->globalPosition().toPoint() - m_pressGlobal;
        if (m_pressed && !m_dragging) {
            if (delta.manhattanLength() < kDragStart) break;
            m_pressed = false;
            QWindow *wh = handle->window()->windowHandle();
            const bool platformDrags =
                wh && (systemMove() ? systemMove()(wh) : wh->startSystemMove());
            if (platformDrags) break;
            m_dragging = true;
        }
        if (m_dragging) handle->window()->move(m_windowStart + delta);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) m_pressed = m_dragging = false;
        break;
    }
    default:
        break;
    }
    return false;   // the handle's own events still run
}

// ---- close requests ---------------------------------------------------------------------

namespace {

// Alt+F4 reaches the program as a key when no window manager takes it: it
// makes the same request as the window manager's close.
class CloseKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto *e = static_cast<QKeyEvent *>(event);
        if (e->key() != Qt::Key_F4 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
        auto *window = qobject_cast<SkinnedWindow *>(static_cast<QWidget *>(watched)->window());
        if (!window) return false;
        if (!e->isAutoRepeat()) window->requestClose();
        return true;
    }
};

void installCloseKey()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance()) return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new CloseKeyFilter(QCoreApplication::instance()));
}

}  // namespace

// ---- SkinnedWindow --------------------------------------------------------------------

SkinnedWindow::SkinnedWindow(QWidget *parent, Qt::WindowFlags extraFlags)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | extraFlags), m_events(new VbEvents(this))
{
    setAutoFillBackground(true);
    installCloseKey();
}

bool SkinnedWindow::event(QEvent *e)
{
    // The program's own closes are not spontaneous; the system's are the
    // user's request, answered by the window's route.
    if (e->type() == QEvent::Close && e->spontaneous() && !m_unloaded) {
        e->ignore();
        requestClose();
        return true;
    }
    return QWidget::event(e);
}

void SkinnedWindow::requestClose()
{
    if (m_closeRequested) return;
    m_closeRequested = true;
    // After the event: the route may ask its question in a modal loop.
    QMetaObject::invokeMethod(this, [this] { runCloseRoute(); }, Qt::QueuedConnection);
}

void SkinnedWindow::answerCloseRequest()
{
    if (m_closeRequested) return;
    m_closeRequested = true;
    runCloseRoute();
}

void SkinnedWindow::runCloseRoute()
{
    QPointer<SkinnedWindow> self(this);
    Form_CloseRequest();
    if (self) m_closeRequested = false;
}

SkinnedWindow::~SkinnedWindow() = default;

bool SkinnedWindow::setBackgroundPicture(const QString &file)
{
    if (!vbpic::readHeader(file, nullptr, nullptr)) return false;
    m_background = QImage();
    m_backgroundPending = file;
    update();
    return true;
}

void SkinnedWindow::setBackgroundImage(const QImage &image)
{
    m_background = image;
    m_backgroundPending.clear();
    update();
}

const QImage &SkinnedWindow::backgroundImage() const
{
    return vbpic::decodeOnFirstUse(m_backgroundPending, m_background);
}

void SkinnedWindow::setBackColor(const QColor &c)
{
    m_backColor = c;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}

bool SkinnedWindow::setIconFile(const QString &file)
{
    QImage image;
    if (!vbpic::loadPicture(file, &image)) return false;
    setWindowIcon(QIcon(QPixmap::fromImage(image)));
    return true;
}

void SkinnedWindow::setSizeTwips(double designWidth, double designHeight)
{
    resize(twips::xPx(designWidth), twips::yPx(designHeight));
}

void SkinnedWindow::setStayOnTop(bool on)
{
    if (stayOnTop() == on) return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);   // hides a visible window
    if (wasVisible) show();
}

bool SkinnedWindow::stayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void SkinnedWindow::setTaskbarEntry(bool on)
{
    const bool wasVisible = isVisible();
    Qt::WindowFlags f = windowFlags() & ~Qt::WindowType_Mask;
    f |= on ? Qt::Window : Qt::Tool;
    setWindowFlags(f);
    if (wasVisible) show();
}

void SkinnedWindow::setOwnerWindow(QWidget *owner)
{
    QWidget *top = owner ? owner->window() : nullptr;
    if (top == this) return;
    // Both windows need their window-system windows to be named.
    if (top) top->winId();
    winId();
    QWindow *parent = top ? top->windowHandle() : nullptr;
    if (QWindow *h = windowHandle(); h && h->transientParent() != parent) h->setTransientParent(parent);
    m_owner = top;
}

QWidget *SkinnedWindow::ownerWindow() const
{
    // Only while the window system still knows it so.
    const QWindow *h = windowHandle();
    return m_owner && h && h->transientParent() == m_owner->windowHandle() ? m_owner.data() : nullptr;
}

namespace {
QSize &screenOverride()
{
    static QSize size;
    return size;
}
}  // namespace

void SkinnedWindow::setScreenSizeOverride(QSize size) { screenOverride() = size; }

QSize SkinnedWindow::screenSize() const
{
    if (!screenOverride().isEmpty()) return screenOverride();
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 600);
}

void SkinnedWindow::centreOnScreen()
{
    QPoint origin;
    if (screenOverride().isEmpty())
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) origin = s->geometry().topLeft();
    const QSize screenPx = screenSize();
    // The frame (a window manager's caption and border) is part of what is
    // centred; move() places the frame's corner.
    const QSize outer = frameGeometry().size();
    // In twips, (screen - window) / 2: centred alike at every scale.
    const double left = (twips::fromPxX(screenPx.width()) - twips::fromPxX(outer.width())) / 2;
    const double top = (twips::fromPxY(screenPx.height()) - twips::fromPxY(outer.height())) / 2;
    move(origin.x() + twips::pxX(left), origin.y() + twips::pxY(top));
    m_centredAt = pos();
    m_recentre = !isVisible();
}

bool SkinnedWindow::smallScreen() const
{
    // H: the screen height in pixels at the design resolution.
    const double h = twips::fromPxY(screenSize().height()) / twips::kPerPixel;
    return h <= 650 * twips::scaleY();
}

void SkinnedWindow::openOnDesignScreen()
{
    if (smallScreen()) {
        setGeometry(QRect(QPoint(0, 0), screenSize()));
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setSizeTwips(15360, 9000);
    centreOnScreen();
}

void SkinnedWindow::makeDragHandle(QWidget *handle) { WindowDragger::attach(handle); }

void SkinnedWindow::showModal()
{
    QPointer<SkinnedWindow> self(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    if (modalseam::intercept(this)) {
        if (self && self->isVisible()) self->close();
        if (self) self->setWindowModality(Qt::NonModal);
        return;
    }
    if (!self || !isVisible()) return;
    QEventLoop loop;
    connect(this, &SkinnedWindow::hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    m_inLoop = true;
    loop.exec(QEventLoop::DialogExec);
    if (self) {
        m_inLoop = false;
        setWindowModality(Qt::NonModal);
    }
}

void SkinnedWindow::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void SkinnedWindow::unload()
{
    m_unloaded = true;
    close();
    deleteLater();
}

void SkinnedWindow::paintEvent(QPaintEvent *)
{
    const QImage &background = backgroundImage();
    if (background.isNull()) return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), background);
}

void SkinnedWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_recentre) return;
    m_recentre = false;
    // A window manager frames the window once it is mapped: centre the frame
    // then, unless the window was moved meanwhile.
    QPointer<SkinnedWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->pos() == self->m_centredAt && self->frameGeometry().size() != self->size())
            self->centreOnScreen();
    });
}

void SkinnedWindow::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous()) Q_EMIT hidden();
}

void SkinnedWindow::keyPressEvent(QKeyEvent *e)
{
    // No Escape-closes: the windows close only through their own buttons.
    e->ignore();
}
