#pragma once
// Frameless skinned windows (ui).
//
// SkinnedWindow is the base of the program's borderless windows: a top-level,
// frameless QWidget with a background picture drawn at its pixel size at
// (0, 0) over the back colour, an optional icon, stay-on-top as a window flag,
// centring on the screen, drag handles (lblMove) and a modal show.
//  - setBackgroundPicture(file): any picture file (QImageReader decides from
//    the content); false keeps the previous picture.
//  - setSizeTwips(w, h): design twips (x ScaleX / ScaleY).
//  - makeDragHandle(w): a left press on w drags the window: startSystemMove,
//    else (offscreen, or when the platform refuses) a manual move by the
//    mouse deltas until the release.
//  - showModal(): shows the window application-modal and runs a nested loop
//    until it is hidden, closed or deleted (QDialog::exec-like); goes through
//    modalseam first, so tests never hang.
//  - unload(): the original Unload: close and delete later.
// The window's own mouse and key events are raised like a control's (VbEvents).
// Escape does not close the window.

#include "platform/vbcontrols.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// Drags the top-level window of the handles it is attached to.
class WindowDragger : public QObject {
    Q_OBJECT
public:
    // Attaches a dragger to handle (a press with the left button drags handle->window()).
    static WindowDragger *attach(QWidget *handle);
    // Test seam: false makes the dragger skip startSystemMove (always manual).
    static void setSystemMoveAllowed(bool allowed);
    bool isManualDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowDragger(QWidget *handle);
    bool m_dragging = false;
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
    const QImage &backgroundImage() const { return m_background; }
    void setBackColor(const QColor &c);
    QColor backColor() const { return m_backColor; }
    bool setIconFile(const QString &file);

    void setSizeTwips(double designWidth, double designHeight);
    void setStayOnTop(bool on);          // keeps visibility
    bool stayOnTop() const;
    void setTaskbarEntry(bool on);       // false: a tool window without task-bar entry
    void centreOnScreen();
    void makeDragHandle(QWidget *handle);

    // Modal show; returns when the window is hidden, closed or deleted.
    void showModal();
    bool isInModalLoop() const { return m_inLoop; }
    // The original Unload: closes the window and deletes it later.
    void unload();

    VbEvents *events() const { return m_events; }

Q_SIGNALS:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    // Hidden or closed (ends a modal loop).
    void hidden();

protected:
    void paintEvent(QPaintEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    VbEvents *m_events;
    QImage m_background;
    QColor m_backColor;
    bool m_inLoop = false;
};
