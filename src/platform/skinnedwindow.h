#pragma once
// Window pattern, the same for every window of the program:
//  - class FrmX : public SkinnedWindow, public DefaultInstance<FrmX>.
//  - Controls are public pointer members named as the screen names them
//    (VbLabel *Label1; VbArray<qhyfButton> LblClick;), each created in the
//    constructor with that objectName. The constructor also sets the window
//    flags, drag handles and event connections, and reads no shared state.
//  - Form_Load() (protected override) is the load: layout, pictures, captions,
//    start values. FrmX::instance() builds the window and runs it on the first
//    reference, and again after unload(); isLoaded() asks without loading.
//  - Handlers are private and named Control_Event (Timer1_Timer, LblClick_Click).
//  - No method hides a QWidget method with another meaning.
//  - A close the user asks of the system (the window manager's close,
//    Alt+F4) never closes a window by itself: Form_CloseRequest() runs after
//    the event and goes where the window's own close or return button goes.
//    A window without such a button keeps the default, which refuses.
//
// Frameless skinned windows (ui).
//
// SkinnedWindow is the base of the program's borderless windows: a top-level,
// frameless QWidget with a background picture drawn at its pixel size at
// (0, 0) over the back colour, an optional icon, stay-on-top as a window flag,
// centring on the screen, drag handles (lblMove) and a modal show.
//  - setBackgroundPicture(file): any picture file (QImageReader decides from
//    the content); false keeps the previous picture. Decoded when first
//    drawn, so a background wholly under opaque controls is never decoded.
//  - setSizeTwips(w, h): design twips (x ScaleX / ScaleY).
//  - openOnDesignScreen(): the design screen's size (15360 x 9000 twips),
//    centred, or the whole screen, maximised, on a screen at most 650 pixels
//    high at the design resolution. centreOnScreen(): centred, its frame
//    included where the window manager gives it one.
//  - makeDragHandle(w): a left press on w that then moves drags the window:
//    startSystemMove, else (offscreen, or when the platform refuses) a manual
//    move by the mouse deltas until the release. A press released without
//    moving (a tap) drags nothing.
//  - showModal(): shows the window application-modal and runs a nested loop
//    until it is hidden, closed or deleted (QDialog::exec-like); goes through
//    modalseam first, so tests never hang.
//  - load(): runs Form_Load once. unload(): closes the window and deletes it
//    later; from then on the window counts as unloaded.
// The window's own mouse and key events are raised like a control's, by the
// VbEvents it owns (events()).
// Escape does not close the window.

#include "platform/vbcontrols.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

class QWindow;

// Drags the top-level window of the handles it is attached to.
class WindowDragger : public QObject {
    Q_OBJECT
public:
    // Attaches a dragger to handle (a press with the left button drags handle->window()).
    static WindowDragger *attach(QWidget *handle);
    // Test seam: what starts the platform's move of a window (true: the
    // platform drags it now); nullptr: QWindow::startSystemMove.
    using SystemMove = std::function<bool(QWindow *)>;
    static void setSystemMove(SystemMove start);
    bool isManualDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowDragger(QWidget *handle);
    bool m_pressed = false;    // the left button went down on the handle
    bool m_dragging = false;   // moving the window by the mouse deltas
    QPoint m_pressGlobal;
    QPoint m_windowStart;
};

class SkinnedWindow : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedWindow(QWidget *parent = nullptr, Qt::WindowFlags extraFlags = {});
    ~SkinnedWindow() override;

    bool setBackgroundPicture(const QString &file);
    void setBackgroundImage(const QImage &image);
    const QImage &backgroundImage() const;
    void setBackColor(const QColor &c);
    QColor backColor() const { return m_backColor; }
    bool setIconFile(const QString &file);

    void setSizeTwips(double designWidth, double designHeight);
    void setStayOnTop(bool on);          // keeps visibility
    bool stayOnTop() const;
    void setTaskbarEntry(bool on);       // false: a tool window without task-bar entry
    // The window that this one floats over (nullptr: none). The window
    // manager is told it as this window's owner, so it keeps this window
    // above it whatever order the raises reach it in, even when a late
    // answer has cost this window its stay-on-top. Told when this window is
    // next shown; a window shown meanwhile keeps what it was told before.
    void setOwnerWindow(QWidget *owner);
    QWidget *ownerWindow() const;
    // Centred on the screen, frame included; once more after the first show,
    // when a window manager has framed it, unless it was moved meanwhile.
    void centreOnScreen();
    // Opens as the workspace does (see above).
    void openOnDesignScreen();
    // The screen at most 650 pixels high at the design resolution: windows
    // of the design screen's size fill it.
    bool smallScreen() const;
    void makeDragHandle(QWidget *handle);

    // The screen the placement rules see (test seam: an override for every
    // window; empty = the real one).
    QSize screenSize() const;
    static void setScreenSizeOverride(QSize size);

    // Modal show; returns when the window is hidden, closed or deleted.
    void showModal();
    bool isInModalLoop() const { return m_inLoop; }
    // Runs Form_Load, once per window.
    void load();
    // Closes the window and deletes it later; a load may unload its own window.
    void unload();
    // The user's close request, as the system's close or Alt+F4 makes it:
    // runs Form_CloseRequest once the current event is done. A request while
    // one is still being answered (its question open) is dropped.
    void requestClose();
    // The same request answered now, for a window that hands its own
    // request on (it is already past the event).
    void answerCloseRequest();
    bool isUnloaded() const { return m_unloaded; }

    VbEvents *events() const { return m_events; }

Q_SIGNALS:
    // Hidden or closed (ends a modal loop).
    void hidden();

protected:
    // The window's load (see the pattern above); nothing by default.
    virtual void Form_Load() {}
    // The route of the user's close request (see the pattern above); refused
    // by default.
    virtual void Form_CloseRequest() {}
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    VbEvents *m_events;
    mutable QImage m_background;
    mutable QString m_backgroundPending;   // loaded, not decoded yet
    QColor m_backColor;
    bool m_inLoop = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    QPoint m_centredAt;         // where centreOnScreen put the window
    bool m_recentre = false;    // centre again once framed
    bool m_closeRequested = false;   // queued or being answered
    QPointer<QWidget> m_owner;       // see setOwnerWindow

    void runCloseRoute();
};

// The one instance of window W, reached as W::instance().
template <class W>
class DefaultInstance {
public:
    // The window, built and loaded on the first reference and after an unload.
    static W *instance()
    {
        QPointer<W> &w = slot();
        if (!w || w->isUnloaded()) {
            w = new W;
            w->load();   // a reference from inside the load finds w already
        }
        return w.data();
    }
    // Whether the window is loaded, without loading it.
    static bool isLoaded() { return slot() && !slot()->isUnloaded(); }
    // Deletes the window now (tests; a refused start); the next reference loads it anew.
    static void unloadInstance() { delete slot().data(); }

private:
    static QPointer<W> &slot()
    {
        static QPointer<W> w;
        return w;
    }
};
