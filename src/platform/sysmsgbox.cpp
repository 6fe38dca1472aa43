/*
 * Shows the program's few system-style notices and gives framed dialogs their fixed frame.
 * setDialogFrame sets dialog flags and installs one KeepShown filter per window, found by object
 * name so repeated calls add no second filter. SystemBox uses that frame, re-centres itself on its
 * screen after QMessageBox has placed it, and turns Alt+F4 into a close. notice goes to the test
 * handler when one is set; otherwise it builds a SystemBox, widens it with fitCaption, shows it,
 * lets modalseam answer it and only then runs exec.
 */
#include "platform/sysmsgbox.h"

#include "platform/modalseam.h"
#include "base/moddata.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

namespace sysmsgbox {

namespace {
Handler &testHandler()
{
    // One handler shared by every notice; it stays empty until setTestHandler sets it.
    static Handler h;
    return h;
}

// Brings a minimised window back as soon as the state change is done.
class KeepShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && event->type() == QEvent::WindowStateChange && w->isMinimized()) {
            // The restore waits for the next loop turn so the state change finishes first; with w
            // as context, it never runs if w is deleted meanwhile.
            QTimer::singleShot(0, w, [w] {
                if (!w->isMinimized()) return;
                w->showNormal();
                w->raise();
                w->activateWindow();
            });
        }
        // Returning false lets the window still receive its own state-change event.
        return false;
    }
};
}  // namespace

void setDialogFrame(QWidget *window, Qt::WindowFlags extra)
{
    // Of extra, only the close-box and stay-on-top bits pass; any other flag in it is dropped.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::MSWindowsFixedSizeDialogHint
                           | (extra & (Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)));
    const QString keeper = QStringLiteral("KeepShown");
    if (!window->findChild<QObject *>(keeper, Qt::FindDirectChildrenOnly)) {
        auto *k = new KeepShown(window);
        k->setObjectName(keeper);
        window->installEventFilter(k);
    }
}

SystemBox::SystemBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                     QWidget *parent)
    : QMessageBox(icon, title, text, buttons, parent)
{
    setDialogFrame(this);
}

void SystemBox::showEvent(QShowEvent *e)
{
    QMessageBox::showEvent(e);   // sizes the box and centres it over its parent
    const QScreen *s = screen();
    if (!s) return;
    // move() places the frame, where the window manager has given one.
    const QSize frame = frameGeometry().size();
    // For example, an available area of 0..1919 by 0..1039 has centre (959, 519), so a 400x200
    // frame goes to (759, 419).
    move(s->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void SystemBox::keyPressEvent(QKeyEvent *e)
{
    // The keypad bit is masked out; Alt+Shift+F4 does not match.
    if (e->key() == Qt::Key_F4 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        // Auto-repeats of a held key are consumed without closing again.
        if (!e->isAutoRepeat()) close();   // the box's own answer to a close, as the system's
        return;
    }
    QMessageBox::keyPressEvent(e);
}

void setTestHandler(Handler handler)
{
    testHandler() = std::move(handler);
}

void fitCaption(QMessageBox &box)
{
    // Room for the caption's text and the title bar's icon and buttons.
    constexpr int kTitleBarExtras = 140;
    // For example, a caption 300 pixels wide asks for 440.
    const int wanted = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) return;
    // A zero-height spacer in a new bottom row spanning every column forces width only.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void information(const QString &title, const QString &text, QWidget *parent)
{
    notice(QMessageBox::Information, title, text, parent);
}

void notice(QMessageBox::Icon icon, const QString &title, const QString &text, QWidget *parent)
{
    const QString caption = title.isEmpty() ? ModData::AppTitle : title;
    if (testHandler()) {
        testHandler()(caption, text);
        return;
    }
    SystemBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("SysMsgBox"));
    fitCaption(box);
    box.show();
    if (modalseam::intercept(&box)) return;   // a test answers it
    box.exec();
}

}  // namespace sysmsgbox
