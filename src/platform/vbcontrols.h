#pragma once
// The control layer every window stands on (ui).
//
//  - vbColor: colour numbers as the bank files write them (&H00BBGGRR, system colours &H800000xx).
//  - place/move/resizeTwips: put a widget at design twips (left/width x ScaleX,
//    top/height x ScaleY; twips::rectPx); left/top/width/heightTwips read back
//    window twips (as Left/Top/Width/Height read).
//  - VbEvents: an event filter that gives any widget the mouse and key
//    events: MouseDown/MouseMove/MouseUp(button, shift, x, y) with button 1 left,
//    2 right, 4 middle, shift the sum of 1 Shift, 2 Ctrl, 4 Alt, x/y in window
//    twips relative to the widget; Click after the release (left or right
//    button, released over the widget); for a double click MouseDown, MouseUp,
//    Click, DblClick, MouseUp; MouseMove on every movement (mouse tracking on);
//    KeyDown/KeyUp(keyCode, shift) with virtual-key codes (vb::vbKeyCode).
//  - VbLabel (Label), VbPicture (Image / PictureBox), VbTextBox (TextBox): the
//    controls, each raising its events through the VbEvents it owns (events()).
//  - VbArray<T>: a control array with VB-style indexes and connectIndexed().
//  - sendMouse/sendClick: deliver real QMouseEvents to a widget (modal seams
//    use them; tests may use QTest instead).
// Every control's objectName is its code name ("Label1", "LblZHU_12").

#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

// ---- colours --------------------------------------------------------------

// &H00BBGGRR -> QColor; system colours (&H80000000 + index) map to the palette
// (&H80000012 button text, &H8000000F button face, &H80000005 window,
// &H80000008 window text, other indexes: black).
QColor vbColor(uint32_t vbColorValue);
// QColor -> &H00BBGGRR.
uint32_t vbColorValue(const QColor &color);

// ---- geometry in design twips ----------------------------------------------

// Places w at a design rectangle (left, top, width, height in twips).
void placeTwips(QWidget *w, double left, double top, double width, double height);
void moveTwips(QWidget *w, double left, double top);
void resizeTwips(QWidget *w, double width, double height);
// Current geometry in window twips (pixels x 15 x Scale).
double leftTwips(const QWidget *w);
double topTwips(const QWidget *w);
double widthTwips(const QWidget *w);
double heightTwips(const QWidget *w);
// Places w at window twips (already multiplied by Scale), e.g.
// "left = window width - 420 x ScaleX".
void placeWindowTwips(QWidget *w, double left, double top, double width, double height);
void moveWindowTwips(QWidget *w, double left, double top);
// A design font size in points times ScaleX (the size Qt is given).
double scaledFontSize(double designPoints);

// ---- events ------------------------------------------------------------------

// The one declaration of the mouse and key events: every control (and every
// skinned window) owns a VbEvents, reached by its events(), and its events
// are connected there: connect(Label1->events(), &VbEvents::MouseUp, ...).
class VbEvents : public QObject {
    Q_OBJECT
public:
    enum class Source {
        Filter,   // installs itself on the target and turns mouse tracking on
        Owner,    // the owner raises the signals itself, by its own rule
    };
    // A child of target.
    explicit VbEvents(QWidget *target, Source source = Source::Filter);
    QWidget *target() const { return m_target; }
    // Raises the key events of `source` too (a scroll area's keys go to the
    // area itself, its mouse events to its viewport, the target).
    void watchKeysOf(QWidget *source);

Q_SIGNALS:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
    QWidget *m_keySource = nullptr;
    bool m_afterDblClick = false;   // the release after DblClick raises no Click
};

// Shown only: w and its parts keep the pointer's presses, moves, wheel turns
// and context-menu requests to themselves and do nothing with them, so a
// click on it reaches neither its own events nor what lies beneath.
void keepMouseInert(QWidget *w);

// Real mouse events for seams: press (or move/release) at pos in w's pixels.
void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press and release of one button at pos (default: the centre of w).
void sendClick(QWidget *w, Qt::MouseButton button = Qt::LeftButton, QPoint pos = QPoint(-1, -1),
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// ---- Label --------------------------------------------------------------------

// A Label: caption (CR LF or LF line ends), alignment 0 left / 1 right /
// 2 centre, AutoSize (fits its caption; with WordWrap only the height grows),
// WordWrap, BackStyle 0 transparent (default) / 1 opaque with BackColor,
// ForeColor, font, UseMnemonic (off unless set: on, an "&" is not drawn and
// underlines the next character). Text outside its rectangle is clipped.
class VbLabel : public QLabel {
    Q_OBJECT
public:
    explicit VbLabel(QWidget *parent = nullptr, const QString &name = {});

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int vbAlignment() const { return m_alignment; }
    void setVbAlignment(int alignment);   // 0 left, 1 right, 2 centre
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool vbWordWrap() const { return m_wordWrap; }
    void setVbWordWrap(bool on);
    bool useMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool on);
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int style);         // 0 transparent, 1 opaque
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &c);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &c);
    void setFontName(const QString &name);
    void setFontSize(double points);      // as given (callers scale: scaledFontSize)
    void setFontBold(bool on);
    void setFontUnderline(bool on);
    void setMousePointer(int code);       // vbpic::standardCursor
    void setMouseIcon(const QCursor &cursor);
    VbEvents *events() const { return m_events; }

protected:
    void changeEvent(QEvent *e) override;

private:
    void refresh();
    void fit();
    VbEvents *m_events;
    QString m_caption;
    int m_alignment = 0;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_useMnemonic = false;
    QString m_shown;   // the caption as drawn, line feeds for line ends
    int m_backStyle = 0;
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
};

// ---- Image / PictureBox -------------------------------------------------------

// Shows a picture. Fit AutoSize (default): the control takes the picture's
// pixel size on every load (Image with Stretch off, PictureBox with AutoSize);
// Stretch: drawn scaled to the control; Clip: drawn at (0, 0) at its size.
// Without a BackColor the control is transparent (Image); with one it is
// opaque (PictureBox). A failed load keeps the previous picture. A loaded
// file is decoded when the control is first drawn or its picture() asked
// for, so pictures of hidden pages cost nothing until shown; the size comes
// from the file's header at once. A picture
// box that takes the keyboard (KeyDown) needs setFocusPolicy(Qt::ClickFocus).
class VbPicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { AutoSize, Stretch, Clip };
    explicit VbPicture(QWidget *parent = nullptr, const QString &name = {}, Fit fit = Fit::AutoSize);

    // Loads a picture file (any extension). false: missing or no picture, the
    // previous picture stays.
    bool loadPicture(const QString &path);
    void setPicture(const QImage &image);
    void clearPicture();
    const QImage &picture() const;
    bool hasPicture() const { return !m_image.isNull() || !m_pending.isEmpty(); }
    QString pictureFile() const { return m_file; }   // last file loaded ("" after setPicture/clear)
    QString pendingFile() const { return m_pending; }   // loaded, not decoded yet ("" when none)
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    void setBackColor(const QColor &c);            // opaque with this colour
    void setTransparent();                         // no back colour
    void setMousePointer(int code);
    void setMouseIcon(const QCursor &cursor);
    VbEvents *events() const { return m_events; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // Marks the control opaque when it paints every pixel, so what lies
    // under it (a window's background) is neither drawn nor decoded.
    void updateOpaque();

    VbEvents *m_events;
    mutable QImage m_image;
    mutable QString m_pending;   // a file loaded but not decoded yet
    QSize m_pendingSize;
    bool m_pendingOpaque = false;
    QString m_file;
    Fit m_fit;
    QColor m_backColor;   // invalid = transparent
};

// The files that the pictures in root (root included) have loaded but not
// decoded yet, each once: what to decode ahead before root is shown.
QStringList pendingPictureFiles(const QWidget *root);

// ---- TextBox -------------------------------------------------------------------

// A single-line TextBox: Change on every change of the text, programmatic
// ones (setText) included; Edited just before the Change of a change the
// user made (a key, an input method's commit, a paste, a drop); KeyDown/KeyUp
// with virtual-key codes; the mouse events of VbEvents.
class VbTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit VbTextBox(QWidget *parent = nullptr, const QString &name = {});
    void setForeColor(const QColor &c);
    void setBackColor(const QColor &c);
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setVbAlignment(int alignment);   // 0 left, 1 right, 2 centre
    void setBorderStyle(int style);       // 0 none, 1 fixed single
    VbEvents *events() const { return m_events; }

Q_SIGNALS:
    void Change();
    void Edited();

private:
    VbEvents *m_events;
};

// ---- control arrays ------------------------------------------------------------

// A control array: controls by index (indexes need not be contiguous).
// LblClick(2) reads like the screen names it. The array does not own the controls.
template <class T>
class VbArray {
public:
    T *operator()(int index) const { return m_items.value(index); }
    T *at(int index) const { return m_items.value(index); }
    void set(int index, T *control) { m_items.insert(index, control); }
    bool contains(int index) const { return m_items.contains(index) && m_items.value(index); }
    QList<int> indexes() const { return m_items.keys(); }
    int lbound() const { return m_items.isEmpty() ? 0 : m_items.firstKey(); }
    int ubound() const { return m_items.isEmpty() ? -1 : m_items.lastKey(); }
    int count() const { return int(m_items.size()); }

    // Connects an event without arguments (e.g. &VbEvents::Click) of every
    // control to handler(index), in context's thread and lifetime.
    template <class Handler>
    void connectIndexed(void (VbEvents::*signal)(), QObject *context, Handler handler) const
    {
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            if (!it.value()) continue;
            const int index = it.key();
            QObject::connect(it.value()->events(), signal, context, [handler, index]() { handler(index); });
        }
    }

private:
    QMap<int, QPointer<T>> m_items;
};
