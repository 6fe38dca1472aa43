#pragma once
// qhyfButton: the picture button of every skinned window.
//
// A pink (&H00FF80FF) child widget holding ImgBack (the four-frame strip:
// normal, hover -W, pressed -2W, disabled -3W, chosen by its left), the
// caption LblCaption (transparent, centred: half the free space rounded half
// to even in twips, cut to a multiple of 15 twips towards zero; +15 x Scale
// twips right and down while pressed) and Timer1 (100 ms leave check,
// running from creation until its first tick with the pointer elsewhere).
// Any mouse button's release on ImgBack or LblCaption raises the Click of
// its events() (a VbEvents the button raises by this rule), also
// when released outside (the press grabs the mouse). Disabled
// (setButtonEnabled(false), or QWidget::setEnabled(false)) shows the disabled
// frame and takes no input. Without a picture ImgBack is an empty strip covering
// the button, so the button still reacts on its area.
//
// Arrays: keep buttons in a VbArray<qhyfButton> and connect their clicks with
// connectIndexed(&VbEvents::Click, ctx, [](int index) {...}), or use
// qhyf::connectClicks below.

#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class qhyfButton : public QWidget {
    Q_OBJECT
public:
    enum Frame { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    // The back colour &H00FF80FF.
    static QColor backColor() { return QColor(255, 128, 255); }

    explicit qhyfButton(QWidget *parent = nullptr, const QString &name = {});

    // Picture: the strip. false (face kept) when the file is missing or no picture.
    bool setPicture(const QString &file);
    void setPictureImage(const QImage &strip);
    QImage picture() const;
    QString pictureFile() const;
    QString caption() const;
    void setCaption(const QString &caption);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);
    QFont captionFont() const;
    void setCaptionFont(const QFont &font);
    QString fontName() const;
    void setFontName(const QString &name);
    double fontSize() const;
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontUnderline() const;
    void setFontUnderline(bool on);
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int code);       // 99 = custom (MouseIcon)
    bool setMouseIcon(const QString &file);
    void setMouseIconCursor(const QCursor &cursor);
    // The button's Enabled (own state, not the container's). setButtonEnabled
    // enables or disables the button and always shows the normal (true) or
    // disabled (false) frame, also when unchanged; QWidget::setEnabled shows
    // the frame only on a change.
    bool isButtonEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setButtonEnabled(bool on);
    // Centre the caption by captionColumnsWidth() instead of the font's own
    // width, so that captions padded to the same number of columns start at
    // the same x whatever the font makes of ASCII. Places the caption at rest.
    void setCentredByColumns(bool on);

    // Design twips placement (x ScaleX / ScaleY).
    void placeTwips(double left, double top, double width, double height);

    // Inspection (tests, logs).
    Frame frame() const;                  // by ImgBack's left; Normal when unknown
    int imgBackLeft() const;              // pixels
    QPoint captionPos() const;            // pixels
    // The caption's width in display columns (ASCII one, any other
    // character two) x half a Chinese character of its font, in pixels; of
    // the widest line.
    int captionColumnsWidth() const;
    VbPicture *imgBack() const { return m_imgBack; }
    VbLabel *lblCaption() const { return m_lblCaption; }
    VbTimer *timer1() const { return m_timer; }

    // Seam for Timer1's "window under the pointer is the button" test; the
    // default compares QApplication::widgetAt(QCursor::pos()). nullptr = default.
    using PointerProbe = std::function<bool(const qhyfButton *button)>;
    static void setPointerProbe(PointerProbe probe);

    // Raises only Click.
    VbEvents *events() const { return m_events; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    // The bare background takes the mouse without reacting (nothing reaches the window).
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void showFrame(int frame);
    void placeCaption(bool pressed);
    void onTick();
    bool cursorOnButton() const;
    void sizeEmptyStrip();

    VbEvents *m_events;
    VbPicture *m_imgBack;
    VbLabel *m_lblCaption;
    VbTimer *m_timer;
    QColor m_foreColor;
    int m_mousePointer = 0;
    QCursor m_mouseIcon;
    bool m_hasIcon = false;
    bool m_hasPicture = false;
    bool m_ownEnabled = true;
    bool m_byColumns = false;
};

namespace qhyf {
// Connects the Click of every button of an array to handler(index).
inline void connectClicks(const VbArray<qhyfButton> &buttons, QObject *context,
                          std::function<void(int)> handler)
{
    buttons.connectIndexed(&VbEvents::Click, context, std::move(handler));
}
}  // namespace qhyf
