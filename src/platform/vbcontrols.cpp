/*
 * Implements the control layer: colour numbers to QColor and back, twips geometry helpers, font
 * setters, the VbEvents filter that turns Qt mouse and key events into VB-style signals, and the
 * label, picture and text box controls. Each control creates a VbEvents as its child, and the
 * property vbPassMouse decides whether that filter keeps mouse events from the widget. VbPicture
 * keeps a loaded file pending, with its size and opacity taken from the header, and hands it to
 * vbpic::decodeOnFirstUse when it is drawn, shown or asked for; updateOpaque recomputes
 * WA_OpaquePaintEvent after every change of picture, size, fit or back colour. sendMouse and
 * sendClick deliver events through sendEvent, so they pass the same filters as real input.
 */
#include "platform/vbcontrols.h"

#include "platform/keymap.h"
#include "platform/vbpicture.h"
#include "base/twips.h"
#include "base/vbtext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <utility>

// ---- colours --------------------------------------------------------------

QColor vbColor(uint32_t v)
{
    // The high bit marks a system colour, and the low byte picks the palette role: 0x8000000F
    // gives the Button colour. Any index without a case, and any bits between, give black.
    if (v & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (v & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);             // window
        case 0x08: return pal.color(QPalette::Text);             // window text
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);           // button face
        case 0x12: return pal.color(QPalette::ButtonText);       // button text
        default: return QColor(Qt::black);
        }
    }
    // Bytes run red, green, blue from the low end: 0x00FF8000 gives red 0x00, green 0x80, blue
    // 0xFF. The top byte is ignored here.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

uint32_t vbColorValue(const QColor &c)
{
    // Inverse of the plain branch of vbColor only: alpha is dropped, and a palette colour comes
    // back as its RGB number, not as its system index.
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// ---- geometry ------------------------------------------------------------------

void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    // A null widget is ignored. Design twips go through twips::rectPx, unlike the window-twips
    // functions below, which use pxX/pxY.
    if (w) w->setGeometry(twips::rectPx(left, top, width, height));
}

void moveTwips(QWidget *w, double left, double top)
{
    if (w) w->move(twips::xPx(left), twips::yPx(top));
}

void resizeTwips(QWidget *w, double width, double height)
{
    if (w) w->resize(twips::xPx(width), twips::yPx(height));
}

// A null widget reads as 0 twips.
double leftTwips(const QWidget *w) { return w ? twips::fromPxX(w->x()) : 0; }
double topTwips(const QWidget *w) { return w ? twips::fromPxY(w->y()) : 0; }
double widthTwips(const QWidget *w) { return w ? twips::fromPxX(w->width()) : 0; }
double heightTwips(const QWidget *w) { return w ? twips::fromPxY(w->height()) : 0; }

void placeWindowTwips(QWidget *w, double left, double top, double width, double height)
{
    // Width and height are clamped at 0, since a computed size such as "window width - 420 x
    // ScaleX" can go negative on a narrow window.
    if (w)
        w->setGeometry(twips::pxX(left), twips::pxY(top), std::max(0, twips::pxX(width)),
                       std::max(0, twips::pxY(height)));
}

void moveWindowTwips(QWidget *w, double left, double top)
{
    if (w) w->move(twips::pxX(left), twips::pxY(top));
}

double scaledFontSize(double designPoints)
{
    // Only the horizontal scale applies: 8 points at ScaleX 1.5 become 12.
    return designPoints * twips::scaleX();
}

// ---- fonts -------------------------------------------------------------------------

// The controls' font setters: one property of the widget's font changed.
namespace vbfont {
namespace {

template <class Change>
void changeFont(QWidget *w, Change change)
{
    // QWidget::font returns a copy, so it is changed and set back whole; setting it raises
    // FontChange, which VbLabel uses to refit.
    QFont f = w->font();
    change(f);
    w->setFont(f);
}

void setName(QWidget *w, const QString &name)
{
    changeFont(w, [&name](QFont &f) { f.setFamily(name); });
}

// A size of 0 or less is no size: the font keeps its own.
void setSize(QWidget *w, double points)
{
    // 0 from an unset size leaves the font as it is.
    if (points > 0) changeFont(w, [points](QFont &f) { f.setPointSizeF(points); });
}

void setBold(QWidget *w, bool on)
{
    changeFont(w, [on](QFont &f) { f.setBold(on); });
}

}  // namespace
}  // namespace vbfont

// ---- events ----------------------------------------------------------------------

VbEvents::VbEvents(QWidget *target, Source source) : QObject(target), m_target(target)
{
    // With Owner nothing is installed and mouse tracking stays as it was; the owner emits the
    // signals itself.
    if (source == Source::Owner) return;
    // Tracking makes MouseMove arrive with no button held.
    target->setMouseTracking(true);
    target->installEventFilter(this);
}

void VbEvents::watchKeysOf(QWidget *source)
{
    m_keySource = source;
    // Only this source's key events are reported; its mouse events are ignored by the check in
    // eventFilter.
    source->installEventFilter(this);
}

bool VbEvents::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Events of any other object pass through untouched.
    if (watched != m_target && !(key && watched == m_keySource)) return false;
    // Controls that have a behaviour of their own (text boxes) still get the event.
    const bool consume = !m_target->property("vbPassMouse").toBool();
    // Lets the release branch see whether a MouseUp handler deleted this object before Click is
    // raised.
    QPointer<VbEvents> self(this);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // A button that maps to 0 is passed on unreported.
        const int b = vb::vbButton(e->button());
        if (b == 0) return false;
        // A fresh press clears a double-click flag left by an earlier sequence.
        m_afterDblClick = false;
        const QPointF p = e->position();
        // The position is rounded to whole pixels, then converted to twips relative to the widget.
        Q_EMIT MouseDown(b, vb::vbShiftState(e->modifiers()), twips::fromPxX(qRound(p.x())),
                         twips::fromPxY(qRound(p.y())));
        return consume;
    }
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        const int b = vb::vbButton(e->button());
        if (b == 0) return false;
        // A left or right double click raises DblClick in place of a second MouseDown and marks
        // the next release, so that release raises MouseUp but no Click. A middle double click is
        // reported as one more MouseDown.
        if (b == 1 || b == 2) {
            m_afterDblClick = true;
            Q_EMIT DblClick();
        } else {
            const QPointF p = e->position();
            Q_EMIT MouseDown(b, vb::vbShiftState(e->modifiers()), twips::fromPxX(qRound(p.x())),
                             twips::fromPxY(qRound(p.y())));
        }
        return consume;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPointF p = e->position();
        // The held buttons are reported as a sum, as MouseDown and MouseUp report a single button.
        Q_EMIT MouseMove(vb::vbButtons(e->buttons()), vb::vbShiftState(e->modifiers()),
                         twips::fromPxX(qRound(p.x())), twips::fromPxY(qRound(p.y())));
        return consume;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        const int b = vb::vbButton(e->button());
        if (b == 0) return false;
        const QPointF p = e->position();
        // Click needs the release inside the widget: pressed inside and released after dragging
        // out gives MouseUp only.
        const bool inside = m_target->rect().contains(p.toPoint());
        // Read and cleared before the emit, because a handler may delete this object; only the
        // QPointer is touched afterwards.
        const bool afterDbl = m_afterDblClick;
        m_afterDblClick = false;
        Q_EMIT MouseUp(b, vb::vbShiftState(e->modifiers()), twips::fromPxX(qRound(p.x())),
                       twips::fromPxY(qRound(p.y())));
        // A handler may have unloaded the control.
        if (self && !afterDbl && inside && (b == 1 || b == 2)) Q_EMIT Click();
        return consume;
    }
    case QEvent::KeyPress: {
        auto *e = static_cast<QKeyEvent *>(event);
        const int code = vb::vbKeyCode(e->key(), e->modifiers());
        if (code != 0) Q_EMIT KeyDown(code, vb::vbShiftState(e->modifiers()));
        // Key events are never consumed, so the widget still receives its typing.
        return false;
    }
    case QEvent::KeyRelease: {
        auto *e = static_cast<QKeyEvent *>(event);
        // Auto-repeated releases are dropped, so a held key repeats KeyDown, whose presses are not
        // filtered, but ends with one KeyUp.
        if (e->isAutoRepeat()) return false;
        const int code = vb::vbKeyCode(e->key(), e->modifiers());
        if (code != 0) Q_EMIT KeyUp(code, vb::vbShiftState(e->modifiers()));
        return false;
    }
    default:
        return false;
    }
}

namespace {

class MouseInert : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        // Returning true stops delivery of every pointer event, wheel and context-menu request.
        case QEvent::ContextMenu: return true;
        default: return false;
        }
    }
};

}  // namespace

void keepMouseInert(QWidget *w)
{
    if (!w) return;
    // Installed last, the filter runs before the control's own events.
    auto *filter = new MouseInert(w);
    w->installEventFilter(filter);
    for (QWidget *part : w->findChildren<QWidget *>()) part->installEventFilter(filter);
}

void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos,
               Qt::KeyboardModifiers modifiers)
{
    if (!w) return;
    // The held buttons follow Qt's rule of the state after the event: the button on press and
    // double click, none on release and move.
    const Qt::MouseButtons held =
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) ? Qt::MouseButtons(button)
                                                                                : Qt::MouseButtons();
    QMouseEvent ev(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                   type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    // sendEvent delivers synchronously and through the event filters, so VbEvents reports these
    // events as real ones.
    QCoreApplication::sendEvent(w, &ev);
}

void sendClick(QWidget *w, Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (!w) return;
    // (-1, -1) means the centre, so a click at exactly that point cannot be asked for.
    if (pos == QPoint(-1, -1)) pos = w->rect().center();
    // A MouseDown handler may delete w; the release is then skipped.
    QPointer<QWidget> guard(w);
    sendMouse(w, QEvent::MouseButtonPress, button, pos, modifiers);
    if (guard) sendMouse(w, QEvent::MouseButtonRelease, button, pos, modifiers);
}

// ---- Label -----------------------------------------------------------------------

VbLabel::VbLabel(QWidget *parent, const QString &name) : QLabel(parent), m_events(new VbEvents(this))
{
    if (!name.isEmpty()) setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    // Applies the default colours and the transparent background.
    refresh();
}

void VbLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = caption;
    // CR LF is replaced first, so "a\r\nb" becomes one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!m_useMnemonic) {
        m_shown = shown;
        setTextFormat(Qt::PlainText);
        setText(shown);
        fit();
        return;
    }
    // The markers are removed, each character is HTML-escaped, line feeds become <br>, and the
    // characters at underlined positions are wrapped in <u>.
    const vb::AccessKeyText keyed = vb::accessKeyText(shown);
    m_shown = keyed.text;
    QString html;
    for (qsizetype i = 0; i < keyed.text.size(); ++i) {
        const QChar c = keyed.text.at(i);
        const QString piece = c == u'\n' ? QStringLiteral("<br>") : QString(c).toHtmlEscaped();
        html += keyed.underlined.contains(i) ? QStringLiteral("<u>") + piece + QStringLiteral("</u>") : piece;
    }
    setTextFormat(Qt::RichText);
    // white-space:pre keeps runs of spaces, as plain text would.
    setText(QStringLiteral("<span style=\"white-space:pre\">") + html + QStringLiteral("</span>"));
    fit();
}

void VbLabel::setUseMnemonic(bool on)
{
    m_useMnemonic = on;
    setCaption(m_caption);
}

void VbLabel::setVbAlignment(int alignment)
{
    m_alignment = alignment;
    Qt::Alignment h = Qt::AlignLeft;
    // Values other than 1 and 2 give left.
    if (alignment == 1) h = Qt::AlignRight;
    if (alignment == 2) h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignTop);
}

void VbLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fit();
}

void VbLabel::setVbWordWrap(bool on)
{
    m_wordWrap = on;
    setWordWrap(on);
    fit();
}

void VbLabel::setBackStyle(int style)
{
    m_backStyle = style;
    refresh();
}

void VbLabel::setBackColor(const QColor &c)
{
    m_backColor = c;
    refresh();
}

void VbLabel::setForeColor(const QColor &c)
{
    m_foreColor = c;
    refresh();
}

void VbLabel::setFontName(const QString &name) { vbfont::setName(this, name); }
void VbLabel::setFontSize(double points) { vbfont::setSize(this, points); }
void VbLabel::setFontBold(bool on) { vbfont::setBold(this, on); }
void VbLabel::setFontUnderline(bool on) { vbfont::changeFont(this, [on](QFont &f) { f.setUnderline(on); }); }

void VbLabel::setMousePointer(int code) { setCursor(vbpic::standardCursor(code)); }

void VbLabel::setMouseIcon(const QCursor &cursor) { setCursor(cursor); }

void VbLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) fit();
}

void VbLabel::refresh()
{
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, m_foreColor);
        pal.setColor(group, QPalette::Window, m_backColor);
    }
    setPalette(pal);
    // BackStyle 0 draws no background; the colour is kept for a later switch to 1.
    setAutoFillBackground(m_backStyle == 1);
    setAttribute(Qt::WA_TranslucentBackground, false);
    update();
}

void VbLabel::fit()
{
    // Without AutoSize the size is left alone, which is why setAutoSize calls fit again.
    if (!m_autoSize) return;
    if (m_wordWrap) {
        // The width is kept and the height follows the wrapped text, but it is never less than one
        // line, even for an empty caption.
        resize(width(), std::max(heightForWidth(width()), fontMetrics().height()));
    } else {
        const QFontMetrics fm(font());
        const QStringList lines = m_shown.split(QLatin1Char('\n'));
        int w = 0;
        for (const QString &l : lines) w = std::max(w, fm.horizontalAdvance(l));
        // Uses the caption as drawn, "&" markers removed: "ab\ncdef" takes the width of "cdef" and
        // two line heights.
        resize(w, fm.height() * int(lines.size()));
    }
}

// ---- Image / PictureBox ----------------------------------------------------------

VbPicture::VbPicture(QWidget *parent, const QString &name, Fit fit)
    : QWidget(parent), m_events(new VbEvents(this)), m_fit(fit)
{
    if (!name.isEmpty()) setObjectName(name);
}

bool VbPicture::loadPicture(const QString &path)
{
    QSize size;
    bool opaque = false;
    // A failed header read returns before any state changes, so the previous picture stays.
    if (!vbpic::readHeader(path, &size, &opaque)) return false;
    m_image = QImage();
    m_pending = path;
    m_pendingSize = size;
    m_pendingOpaque = opaque;
    m_file = path;
    // The size is known from the header, so the control is resized before any decode.
    if (m_fit == Fit::AutoSize) resize(size);
    // Shown with its window: decoded before the window is first drawn, so
    // that whether it hides what lies under it is known by then. A window
    // still being built has it decoded in the background until it shows.
    if (isVisibleTo(window())) {
        if (window()->isVisible())
            picture();
        else
            vbpic::prefetch({path});
    }
    // Opacity comes from the header until the pixels are decoded.
    updateOpaque();
    update();
    return true;
}

const QImage &VbPicture::picture() const
{
    // The members are mutable so that this const accessor can decode.
    return vbpic::decodeOnFirstUse(m_pending, m_image);
}

void VbPicture::setPicture(const QImage &image)
{
    // The picture it shows already (a step laid out again): nothing to draw.
    const bool same = m_pending.isEmpty() && !m_image.isNull() && image.cacheKey() == m_image.cacheKey();
    m_image = image;
    m_pending.clear();
    m_file.clear();
    // A null image leaves the size as it is.
    if (m_fit == Fit::AutoSize && !m_image.isNull()) resize(m_image.size());
    updateOpaque();
    if (!same) update();
}

void VbPicture::clearPicture()
{
    // Repaints only when there was something shown.
    const bool empty = m_pending.isEmpty() && m_image.isNull();
    m_image = QImage();
    m_pending.clear();
    m_file.clear();
    updateOpaque();
    if (!empty) update();
}

void VbPicture::setFit(Fit fit)
{
    m_fit = fit;
    // A pending file gives the header's size, a decoded image its own.
    const QSize size = m_pending.isEmpty() ? m_image.size() : m_pendingSize;
    if (m_fit == Fit::AutoSize && !size.isEmpty()) resize(size);
    updateOpaque();
    update();
}

void VbPicture::updateOpaque()
{
    const bool pending = !m_pending.isEmpty();
    const QSize size = pending ? m_pendingSize : m_image.size();
    const bool pictureOpaque = pending ? m_pendingOpaque : (!m_image.isNull() && !m_image.hasAlphaChannel());
    // A picture covers only when stretched or at least the widget's size: Clip with a 100x50
    // picture on a 120x50 widget does not cover.
    const bool covers = !size.isEmpty() && (m_fit == Fit::Stretch || (size.width() >= width() && size.height() >= height()));
    const bool backOpaque = m_backColor.isValid() && m_backColor.alpha() == 255;
    // Qt skips drawing what lies under an opaque widget, so the flag is set only when the paint
    // fills every pixel: an alpha-255 back colour, or an opaque picture that covers.
    setAttribute(Qt::WA_OpaquePaintEvent, backOpaque || (pictureOpaque && covers));
}

void VbPicture::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A new size can change whether the picture covers.
    updateOpaque();
}

void VbPicture::setBackColor(const QColor &c)
{
    m_backColor = c;
    updateOpaque();
    update();
}

void VbPicture::setTransparent()
{
    // An invalid colour is the transparent state.
    m_backColor = QColor();
    updateOpaque();
    update();
}

void VbPicture::setMousePointer(int code) { setCursor(vbpic::standardCursor(code)); }

void VbPicture::setMouseIcon(const QCursor &cursor) { setCursor(cursor); }

void VbPicture::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Decoding on show settles opacity before the first paint.
    if (m_pending.isEmpty()) return;
    picture();
    updateOpaque();
}

void VbPicture::paintEvent(QPaintEvent *)
{
    const bool pending = !m_pending.isEmpty();
    const QImage &image = picture();
    // Captured before picture(), since the decode empties the pending file.
    if (pending) updateOpaque();   // the decoded pixels may prove opaque
    QPainter p(this);
    if (m_backColor.isValid()) p.fillRect(rect(), m_backColor);
    if (image.isNull()) return;
    // AutoSize and Clip both draw at natural size from the top left; only Stretch scales.
    if (m_fit == Fit::Stretch)
        p.drawImage(rect(), image);
    else
        p.drawImage(QPoint(0, 0), image);
}

QStringList pendingPictureFiles(const QWidget *root)
{
    QStringList files;
    const auto add = [&files](const VbPicture *p) {
        // A file shared by several pictures is listed once.
        if (const QString f = p->pendingFile(); !f.isEmpty() && !files.contains(f)) files << f;
    };
    // findChildren leaves out root itself, so root is checked apart.
    if (const auto *self = qobject_cast<const VbPicture *>(root)) add(self);
    for (const VbPicture *p : root->findChildren<VbPicture *>()) add(p);
    return files;
}

// ---- TextBox ----------------------------------------------------------------------

VbTextBox::VbTextBox(QWidget *parent, const QString &name) : QLineEdit(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    // The filter reads this on each event: mouse events are still reported but not consumed, so
    // the line edit keeps its cursor placing and selection.
    setProperty("vbPassMouse", true);
    m_events = new VbEvents(this);
    // Qt raises textEdited before textChanged, so Edited comes first.
    connect(this, &QLineEdit::textEdited, this, [this]() { Q_EMIT Edited(); });
    connect(this, &QLineEdit::textChanged, this, [this]() { Q_EMIT Change(); });
}

void VbTextBox::setForeColor(const QColor &c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, c);
    // Only the Text role changes; setting it without a group sets every group.
    setPalette(pal);
}

void VbTextBox::setBackColor(const QColor &c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, c);
    setPalette(pal);
}

void VbTextBox::setFontName(const QString &name) { vbfont::setName(this, name); }
void VbTextBox::setFontSize(double points) { vbfont::setSize(this, points); }
void VbTextBox::setFontBold(bool on) { vbfont::setBold(this, on); }

void VbTextBox::setVbAlignment(int alignment)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (alignment == 1) h = Qt::AlignRight;
    if (alignment == 2) h = Qt::AlignHCenter;
    // Vertically centred, unlike the label's top alignment.
    setAlignment(h | Qt::AlignVCenter);
}

// Any nonzero style gives a frame.
void VbTextBox::setBorderStyle(int style) { setFrame(style != 0); }
