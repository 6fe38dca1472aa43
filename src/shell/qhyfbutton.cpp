#include "shell/qhyfbutton.h"

#include "platform/vbpicture.h"
#include "base/twips.h"
#include "base/vbtext.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
qhyfButton::PointerProbe g_probe;

// Half the free space, rounded half to even, then cut to whole pixels at the
// design resolution (15 twips) towards zero.
double centredTwips(double outer, double inner)
{
    const double half = vb::roundHalfEven((outer - inner) / 2);
    return std::trunc(half / 15) * 15;
}

// Display columns of one line; a surrogate pair is one character.
int lineColumns(QStringView line)
{
    int columns = 0;
    for (QChar c : line)
        if (!c.isLowSurrogate()) columns += vb::displayColumns(c);
    return columns;
}
}  // namespace

qhyfButton::qhyfButton(QWidget *parent, const QString &name)
    : QWidget(parent), m_events(new VbEvents(this, VbEvents::Source::Owner))
{
    if (!name.isEmpty()) setObjectName(name);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, backColor());
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);

    m_imgBack = new VbPicture(this, QStringLiteral("ImgBack"), VbPicture::Fit::AutoSize);
    m_lblCaption = new VbLabel(this, QStringLiteral("LblCaption"));
    m_lblCaption->setAutoSize(true);
    m_lblCaption->setBackStyle(0);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(9);
    m_lblCaption->setFont(f);
    m_foreColor = vbColor(0x80000012u);
    m_lblCaption->setForeColor(m_foreColor);
    m_imgBack->installEventFilter(this);
    m_lblCaption->installEventFilter(this);

    m_timer = new VbTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer, &VbTimer::Timer, this, &qhyfButton::onTick);
    m_timer->configure(100, true);

    sizeEmptyStrip();
    placeCaption(false);
    showFrame(Normal);
}

void qhyfButton::setPointerProbe(PointerProbe probe) { g_probe = std::move(probe); }

// ---- properties -----------------------------------------------------------------

bool qhyfButton::setPicture(const QString &file)
{
    // Decoded when the button is first drawn: faces of hidden pages cost nothing.
    if (!m_imgBack->loadPicture(file)) return false;
    m_hasPicture = true;
    m_imgBack->setProperty("pictureFile", file);
    return true;
}

void qhyfButton::setPictureImage(const QImage &strip)
{
    if (strip.isNull()) {
        m_hasPicture = false;
        m_imgBack->clearPicture();
        sizeEmptyStrip();
    } else {
        m_hasPicture = true;
        m_imgBack->setPicture(strip);   // sized to the strip
    }
    m_imgBack->setProperty("pictureFile", QString());
}

QImage qhyfButton::picture() const { return m_imgBack->picture(); }

QString qhyfButton::pictureFile() const { return m_imgBack->property("pictureFile").toString(); }

QString qhyfButton::caption() const { return m_lblCaption->caption(); }

void qhyfButton::setCaption(const QString &caption)
{
    m_lblCaption->setCaption(caption);
    placeCaption(false);
}

void qhyfButton::setForeColor(const QColor &color)
{
    m_foreColor = color;
    m_lblCaption->setForeColor(color);
}

QFont qhyfButton::captionFont() const { return m_lblCaption->font(); }

void qhyfButton::setCaptionFont(const QFont &font) { m_lblCaption->setFont(font); }

QString qhyfButton::fontName() const { return m_lblCaption->font().family(); }

void qhyfButton::setFontName(const QString &name) { m_lblCaption->setFontName(name); }

double qhyfButton::fontSize() const { return m_lblCaption->font().pointSizeF(); }

void qhyfButton::setFontSize(double points) { m_lblCaption->setFontSize(points); }

bool qhyfButton::fontBold() const { return m_lblCaption->font().bold(); }

void qhyfButton::setFontBold(bool on) { m_lblCaption->setFontBold(on); }

bool qhyfButton::fontUnderline() const { return m_lblCaption->font().underline(); }

void qhyfButton::setFontUnderline(bool on) { m_lblCaption->setFontUnderline(on); }

void qhyfButton::setMousePointer(int code)
{
    m_mousePointer = code;
    if (code == 99)
        setCursor(m_hasIcon ? m_mouseIcon : QCursor(Qt::ArrowCursor));
    else if (code == 0)
        unsetCursor();
    else
        setCursor(vbpic::standardCursor(code));
}

bool qhyfButton::setMouseIcon(const QString &file)
{
    QCursor c;
    if (!vbpic::cursorFromFile(file, &c)) return false;
    setMouseIconCursor(c);
    return true;
}

void qhyfButton::setMouseIconCursor(const QCursor &cursor)
{
    m_mouseIcon = cursor;
    m_hasIcon = true;
    if (m_mousePointer == 99) setCursor(m_mouseIcon);
}

void qhyfButton::setButtonEnabled(bool on)
{
    QWidget::setEnabled(on);
    m_ownEnabled = isButtonEnabled();
    // The frame only: the caption stays where the last state change put it.
    showFrame(on ? Normal : Disabled);
}

void qhyfButton::placeTwips(double left, double top, double width, double height)
{
    ::placeTwips(this, left, top, width, height);
}

// ---- state ---------------------------------------------------------------------------

qhyfButton::Frame qhyfButton::frame() const
{
    const int w = width();
    const int x = m_imgBack->x();
    if (w <= 0 || x == 0) return Normal;
    if (x == -w) return Hover;
    if (x == -2 * w) return Pressed;
    if (x == -3 * w) return Disabled;
    return Normal;
}

int qhyfButton::imgBackLeft() const { return m_imgBack->x(); }

QPoint qhyfButton::captionPos() const { return m_lblCaption->pos(); }

void qhyfButton::showFrame(int frame)
{
    m_imgBack->move(-frame * width(), 0);
}

int qhyfButton::captionColumnsWidth() const
{
    // A column is what an ASCII character takes in the windows' own font;
    // the fonts at hand draw ASCII narrower or wider. An all-Chinese caption
    // is as wide as the font draws it.
    const double column = QFontMetricsF(m_lblCaption->font()).horizontalAdvance(QStringLiteral("中")) / 2;
    const QString text = m_lblCaption->text();
    int columns = 0;
    for (QStringView line : QStringView(text).split(u'\n'))
        columns = std::max(columns, lineColumns(line));
    return qRound(columns * column);
}

void qhyfButton::setCentredByColumns(bool on)
{
    m_byColumns = on;
    placeCaption(false);
}

void qhyfButton::placeCaption(bool pressed)
{
    const int captionWidth = m_byColumns ? captionColumnsWidth() : m_lblCaption->width();
    double left = centredTwips(twips::fromPxX(width()), twips::fromPxX(captionWidth));
    double top = centredTwips(twips::fromPxY(height()), twips::fromPxY(m_lblCaption->height()));
    if (pressed) {
        left += twips::sx(15);
        top += twips::sy(15);
    }
    m_lblCaption->move(twips::pxX(left), twips::pxY(top));
}

void qhyfButton::sizeEmptyStrip()
{
    // Without a picture the empty strip still covers every frame, so the button
    // reacts on its whole area.
    if (!m_hasPicture) m_imgBack->resize(4 * width(), height());
}

bool qhyfButton::cursorOnButton() const
{
    // A hidden button is never under the pointer: no need to ask the
    // display server (a window's buttons all tick once 100 ms after it is
    // built, most of them on hidden pages).
    if (!isVisible()) return false;
    if (g_probe) return g_probe(this);
    QWidget *w = QApplication::widgetAt(QCursor::pos());
    return w && (w == this || isAncestorOf(w));
}

void qhyfButton::onTick()
{
    if (cursorOnButton()) return;
    // An enabled button shows only normal, hover or pressed: any other offset
    // is hover or pressed at a width from before a resize, and goes back too.
    if (isButtonEnabled() && m_imgBack->x() != 0) {
        showFrame(Normal);
        placeCaption(false);
    }
    m_timer->setEnabled(false);
}

// ---- events -------------------------------------------------------------------------

bool qhyfButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_imgBack && watched != m_lblCaption) return QWidget::eventFilter(watched, event);
    // Filters see events before a disabled widget drops them.
    if (!isEnabled()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        showFrame(Pressed);
        placeCaption(true);
        m_timer->setEnabled(true);
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click is no MouseDown of the parts.
        return true;
    case QEvent::MouseMove:
        if (m_imgBack->x() == 0) {
            showFrame(Hover);
            placeCaption(false);
        }
        m_timer->setEnabled(true);
        return true;
    case QEvent::MouseButtonRelease: {
        showFrame(Normal);
        placeCaption(false);
        m_timer->setEnabled(false);
        Q_EMIT m_events->Click();
        return true;
    }
    default:
        return false;
    }
}

void qhyfButton::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    sizeEmptyStrip();
    placeCaption(false);
    m_imgBack->move(m_imgBack->x(), 0);
}

void qhyfButton::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    const bool own = isButtonEnabled();
    if (own == m_ownEnabled) return;   // the container was enabled or disabled
    m_ownEnabled = own;
    showFrame(own ? Normal : Disabled);
}

void qhyfButton::mousePressEvent(QMouseEvent *e) { e->accept(); }
void qhyfButton::mouseReleaseEvent(QMouseEvent *e) { e->accept(); }
void qhyfButton::mouseDoubleClickEvent(QMouseEvent *e) { e->accept(); }
void qhyfButton::mouseMoveEvent(QMouseEvent *e) { e->accept(); }
