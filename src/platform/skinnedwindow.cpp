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
#include <QWindow>

// ---- WindowDragger -------------------------------------------------------------------

namespace {
bool g_systemMoveAllowed = true;
}

WindowDragger::WindowDragger(QWidget *handle) : QObject(handle)
{
    handle->installEventFilter(this);
}

WindowDragger *WindowDragger::attach(QWidget *handle)
{
    return handle ? new WindowDragger(handle) : nullptr;
}

void WindowDragger::setSystemMoveAllowed(bool allowed) { g_systemMoveAllowed = allowed; }

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    auto *handle = qobject_cast<QWidget *>(watched);
    if (!handle) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton) break;
        QWidget *win = handle->window();
        QWindow *wh = win->windowHandle();
        if (g_systemMoveAllowed && wh && wh->startSystemMove()) {
            m_dragging = false;
            break;
        }
        m_dragging = true;
        m_pressGlobal = e->globalPosition().toPoint();
        m_windowStart = win->pos();
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_dragging) break;
        if (!e->buttons().testFlag(Qt::LeftButton)) {
            m_dragging = false;
            break;
        }
        handle->window()->move(m_windowStart + (e->globalPosition().toPoint() - m_pressGlobal));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) m_dragging = false;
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
    forwardVbEvents(m_events, this);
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
    QImage image;
    if (!vbpic::loadPicture(file, &image)) return false;
    setBackgroundImage(image);
    return true;
}

void SkinnedWindow::setBackgroundImage(const QImage &image)
{
    m_background = image;
    update();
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

void SkinnedWindow::centreOnScreen()
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect g = s->geometry();
    // In twips, (screen - window) / 2: centred alike at every scale.
    const double left = (twips::fromPxX(g.width()) - twips::fromPxX(width())) / 2;
    const double top = (twips::fromPxY(g.height()) - twips::fromPxY(height())) / 2;
    move(g.x() + twips::pxX(left), g.y() + twips::pxY(top));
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
    if (m_background.isNull()) return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_background);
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
