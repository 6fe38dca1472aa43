// The drop-down pictures of the ribbon picture folder, drawn from the same
// layouts the program lays its hotspots with, so every item's picture lies
// under its hotspot: first-level panels, the scrolled pages of the two long
// lists, flyouts, item and sub-item highlights, and the checked-item marks.
#include "bank.h"

#include "icons.h"
#include "menulook.h"

#include "ribbon/dropdownlayout.h"
#include "ribbon/dropdownnames.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace bankgen {

namespace {

using dropdown::Level;
using dropdown::LevelLayout;
using dropdown::Op;
using dropdown::Rect;

constexpr int kMargin = 30;          // twips of panel around the items
constexpr int kScrollStrip = 270;    // the long lists' scroll bar
constexpr int kCheckedMarks = 30;    // "977001" ... "977030"

// Panels the ribbon opens although no item of them is laid out.
constexpr int kBarePanels[] = {1217, 1218, 1223, 1518};
// Menus whose item highlights are shared under "0101".
constexpr int kPaletteMenus[] = {125, 146, 1311, 1312, 1321, 1323, 2099};

const QColor kPanelBack(0xFA, 0xFA, 0xFA);
const QColor kPanelBorder(0x86, 0x86, 0x86);
const QColor kGutter(0xE9, 0xEE, 0xF4);
const QColor kText(0x20, 0x20, 0x20);
const QColor kHotBack(0xFF, 0xE7, 0xA2);
const QColor kHotBorder(0xE8, 0xB9, 0x4B);
const QColor kCellBorder(0xB8, 0xC4, 0xD4);
const QColor kTick(0x1E, 0x5A, 0x9E);

QString caption(int32_t owner, int item) { return menulook::caption(owner, item); }

QRectF toPixels(const Rect &r)
{
    return twipsToPixels(r.left, r.top, r.width, r.height);
}

int pixels(double twips)
{
    return std::max(1, int(std::ceil(twipsToPixels(twips) - 1e-9)));
}

enum class Look { Swatch, SmallCell, Cell, Row, Tall, CheckRow };

// A hovered swatch names its colour in a tip under it, as the pointer's tip
// would: the tip lies right and below the swatch's corner (where the hover
// picture is shown), so a palette panel is wide enough for the tips of its
// right-hand column. A long name breaks after a "，".
constexpr double kTipLine = 100;   // widest line of a tip, pixels
constexpr double kTipPad = 4;

QFont tipFont() { return captionFont(12); }

struct Tip {
    QRectF rect;         // pixels from the swatch's corner
    QStringList lines;
};

Tip swatchTip(const QString &name, const QSizeF &swatch)
{
    const QFontMetricsF fm(tipFont());
    QStringList parts;
    QString part;
    for (const QChar c : name) {
        part += c;
        if (c == u'，') {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty()) parts << part;
    Tip tip;
    for (const QString &p : parts) {
        if (!tip.lines.isEmpty() && fm.horizontalAdvance(tip.lines.last() + p) <= kTipLine) tip.lines.last() += p;
        else tip.lines << p;
    }
    double width = 0;
    for (const QString &l : tip.lines) width = std::max(width, fm.horizontalAdvance(l));
    tip.rect = QRectF(4, swatch.height() + 3, std::ceil(width) + 2 * kTipPad,
                      std::ceil(fm.height() * tip.lines.size()) + kTipPad);
    return tip;
}

// How far a palette item's hover picture reaches (twips), tip included.
Rect hoverReach(const LevelLayout &l, int i, int32_t owner)
{
    Rect r = l.item(i);
    if (l.kind(i) != Op::Palette) return r;
    const QRectF tip = swatchTip(menulook::caption(owner, i), QSizeF(twipsToPixels(r.width), twipsToPixels(r.height))).rect;
    r.width = std::max(r.width, (tip.right() + 1) * 15);
    r.height = std::max(r.height, (tip.bottom() + 1) * 15);
    return r;
}

// A sheet's filter drop-down: from "(全选)" on, its rows are the column's
// values, each with a ticked check box, and 确定 and 取消 stand under them.
constexpr int kFilterButtons = 540;   // twips of the strip that holds 确定 and 取消
constexpr int kFootRow = 330;         // twips of a foot row (无颜色), under a separator of 60
bool isFilterPanel(int32_t owner) { return owner >= 2001 && owner <= 2003; }
int firstValueRow(const LevelLayout &l, int32_t owner)
{
    if (!isFilterPanel(owner)) return 0;
    for (int i = 1; i <= l.count(); ++i)
        if (caption(owner, i) == QStringLiteral("(全选)")) return i;
    return 0;
}
bool isValueRow(const LevelLayout &l, int32_t owner, int i)
{
    const int first = firstValueRow(l, owner);
    return first > 0 && i >= first && l.kind(i) != Op::Palette && caption(owner, i) != QStringLiteral("滚动条");
}

Look lookOf(const LevelLayout &l, int i, int32_t owner)
{
    const Rect r = l.item(i);
    if (isValueRow(l, owner, i)) return Look::CheckRow;
    if (l.kind(i) == Op::Palette) return Look::Swatch;
    if (l.kind(i) == Op::TallList) return Look::Tall;
    if (r.width < 600) return Look::SmallCell;
    if (r.height >= 600 && r.width <= 2 * r.height) return Look::Cell;
    return Look::Row;
}

// How a caption fits a box's width: its font made smaller (down to 9
// pixels) until the text fits on one line, else broken into lines at 9.
struct Fit {
    QFont font;
    int flags;
    QRectF rect;   // where the text lies in the box
};

Fit fitCaption(const QRectF &box, Qt::Alignment align, const QString &text, int size, bool bold = false)
{
    QFont font = captionFont(size, bold);
    while (size > 9 && QFontMetricsF(font).horizontalAdvance(text) > box.width()) font = captionFont(--size, bold);
    int flags = int(align);
    if (QFontMetricsF(font).horizontalAdvance(text) > box.width()) flags |= Qt::TextWrapAnywhere;
    return {font, flags, QFontMetricsF(font).boundingRect(box, flags, text)};
}

// A list row's caption: the box right of its icon gutter, and the size its
// height suggests.
double rowIconSide(const QRectF &rect) { return std::min(rect.height() - 6, rect.height() >= 40 ? 32.0 : 16.0); }
QRectF rowTextBox(const QRectF &rect) { return rect.adjusted(std::max(rowIconSide(rect), 16.0) + 12, 0, -2, 0); }
int rowTextSize(const QRectF &rect) { return std::clamp(int(rect.height() * 0.5), 9, 13); }

// Draws the caption fitted into the box. Returns where the text is drawn.
QRectF drawCaption(QPainter &p, const QRectF &box, Qt::Alignment align, const QString &text, int size,
                   bool bold = false)
{
    const Fit fit = fitCaption(box, align, text, size, bold);
    p.setFont(fit.font);
    p.drawText(box, fit.flags, text);
    return fit.rect;
}

// One item drawn into rect (pixels); hot = the highlighted form. Returns
// where its caption is drawn (null when it shows none).
// A row whose click opens a flyout (the application menu's split arrows are
// arrows of their own).
bool opensFlyout(int32_t owner, int item)
{
    if (owner == 86 && item >= 12) return false;
    const auto keys = dropdown::flyoutKeys();
    return std::find(keys.begin(), keys.end(), owner * 100 + item) != keys.end();
}

QRectF drawItem(QPainter &p, const QRectF &rect, Look look, int32_t owner, int item, bool hot, int rowCap = 13)
{
    QRectF shown;
    const QString text = caption(owner, item);
    const QString icon = menulook::icon(owner, item);
    p.save();
    p.setClipRect(rect);
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    switch (look) {
    case Look::Swatch:
        p.fillRect(rect, swatchColour(item));
        p.setPen(hot ? QColor(0xE2, 0x77, 0x12) : kCellBorder);
        p.drawRect(inner);
        break;
    case Look::SmallCell:
        p.fillRect(rect, hot ? kHotBack : QColor(0xFF, 0xFF, 0xFF));
        if (!icon.isEmpty()) icons::draw(p, rect.adjusted(3, 3, -3, -3), icon);
        else {
            p.setPen(kText);
            shown = drawCaption(p, rect, Qt::AlignCenter, text, std::clamp(int(rect.height() * 0.5), 9, 13));
        }
        p.setPen(hot ? kHotBorder : kCellBorder);
        p.drawRect(inner);
        break;
    case Look::Cell: {
        p.fillRect(rect, hot ? kHotBack : QColor(0xFF, 0xFF, 0xFF));
        p.setPen(hot ? kHotBorder : kCellBorder);
        p.drawRect(inner);
        // The caption under the sample; a long one in lines takes room from the sample.
        QRectF box = rect.adjusted(2, rect.height() * 0.62, -2, -1);
        const Fit fit = fitCaption(box, Qt::AlignCenter, text, std::clamp(int(rect.height() / 5), 9, 12));
        if (fit.rect.height() > box.height()) box.setTop(std::max(rect.top() + 2, box.bottom() - std::ceil(fit.rect.height())));
        const double sampleBottom = std::min(rect.top() + rect.height() * 0.6, box.top() - 1);
        const QRectF sample = QRectF(rect.left() + rect.width() * 0.2, rect.top() + rect.height() * 0.15,
                                     rect.width() * 0.6, sampleBottom - rect.top() - rect.height() * 0.15);
        if (sample.height() >= 4) {
            if (!icon.isEmpty())
                icons::draw(p, sample, icon);
            else
                p.fillRect(sample, QColor::fromHsv((item * 53) % 360, 90, 220));
        }
        p.setPen(kText);
        shown = drawCaption(p, box, Qt::AlignCenter, text, std::clamp(int(rect.height() / 5), 9, 12));
        break;
    }
    case Look::Row: {
        if (hot) {
            p.fillRect(rect, kHotBack);
            p.setPen(kHotBorder);
            p.drawRect(inner);
        }
        const double side = rowIconSide(rect);
        if (side >= 6 && !icon.isEmpty()) icons::draw(p, QRectF(rect.left() + 5, rect.center().y() - side / 2, side, side), icon);
        p.setPen(kText);
        shown = drawCaption(p, rowTextBox(rect), Qt::AlignVCenter | Qt::AlignLeft, text,
                            std::min(rowTextSize(rect), rowCap));
        if (opensFlyout(owner, item)) {   // the submenu's arrow at the row's right end
            const double x = rect.right() - 10, y = rect.center().y();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(kText);
            p.drawPolygon(QPolygonF({QPointF(x, y - 4), QPointF(x + 4, y), QPointF(x, y + 4)}));
        }
        break;
    }
    case Look::CheckRow: {
        if (hot) {
            p.fillRect(rect, kHotBack);
            p.setPen(kHotBorder);
            p.drawRect(inner);
        }
        const QRectF box(rect.left() + 8, rect.center().y() - 6.5, 13, 13);
        p.fillRect(box, Qt::white);
        p.setPen(QColor(0x55, 0x6b, 0x8a));
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kTick, 2));
        p.drawPolyline(QPolygonF({box.topLeft() + QPointF(3, 6.5), box.topLeft() + QPointF(5.5, 9.5),
                                  box.topLeft() + QPointF(10, 3.5)}));
        p.setPen(kText);
        shown = drawCaption(p, rect.adjusted(28, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text,
                            std::min(rowTextSize(rect), rowCap));
        break;
    }
    case Look::Tall: {
        if (hot) {
            p.fillRect(rect, kHotBack);
            p.setPen(kHotBorder);
            p.drawRect(inner);
        }
        icons::draw(p, QRectF(rect.left() + 8, rect.top() + 12, 32, 32), icon);
        p.setPen(kText);
        shown = drawCaption(p, rect.adjusted(48, 8, -4, -rect.height() / 2), Qt::AlignLeft | Qt::AlignVCenter, text,
                            13, true);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.setFont(captionFont(11));
        p.drawText(rect.adjusted(48, rect.height() / 2, -4, -6), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("将工作簿%1。").arg(text));
        break;
    }
    }
    p.restore();
    return shown;
}

// One size for the rows of a panel: a row whose caption needs a smaller
// font than its neighbours takes them down with it, so a list reads evenly.
// Where a row is drawn (pixels): its item, but a filter drop-down's row
// whose caption would not fit at the row's size runs on to the right, as
// the spreadsheet's wider menu shows it; its hotspot stays the item.
QRectF drawnRow(const LevelLayout &l, int i, int32_t owner)
{
    QRectF r = toPixels(l.item(i));
    if (!isFilterPanel(owner) || lookOf(l, i, owner) != Look::Row) return r;
    const double need = QFontMetricsF(captionFont(rowTextSize(r))).horizontalAdvance(caption(owner, i));
    const QRectF box = rowTextBox(r);
    if (need > box.width()) r.setRight(r.right() + std::ceil(need - box.width()) + 4);
    return r;
}

int rowCaptionCap(const LevelLayout &l, int32_t owner)
{
    int cap = 13;
    for (int i = 1; i <= l.count(); ++i) {
        if (!l.touched(i) || (lookOf(l, i, owner) != Look::Row && lookOf(l, i, owner) != Look::CheckRow)) continue;
        const QRectF r = drawnRow(l, i, owner);
        cap = std::min(cap, fitCaption(rowTextBox(r), Qt::AlignLeft, caption(owner, i), rowTextSize(r)).font.pixelSize());
    }
    return cap;
}

class Writer {
public:
    explicit Writer(const Bank &bank) : m_bank(bank) {}

    bool ok = true;
    int written = 0;

    // A name is written once; the first drawing of a shared name stands.
    bool has(const QString &name) const { return m_names.contains(name); }
    void write(const QString &name, const QImage &image)
    {
        if (name.isEmpty() || has(name)) return;
        m_names.insert(name);
        ok = m_bank.writePicture(m_bank.examFile(name), image) && ok;
        ++written;
    }

private:
    const Bank &m_bank;
    QSet<QString> m_names;
};

// 格式's 重命名工作表 (item 7) would open under the question panel docked at
// the screen's foot (242 pixels high). Drawn tall enough to reach the foot
// from where the item clears the panel, the workspace's keep-on-screen rule
// lifts the whole menu; the added foot lies under the panel.
struct Lifted {
    int32_t owner;
    int item;
};
constexpr Lifted kLifted[] = {{152, 7}};
constexpr double kPanelTop = 9000 - 3630, kLowestTop = 8970, kClearance = 120;

double liftedHeight(const LevelLayout &l, int32_t owner)
{
    for (const Lifted &m : kLifted)
        if (m.owner == owner && l.touched(m.item)) {
            const Rect r = l.item(m.item);
            return kLowestTop - (kPanelTop - kClearance - (r.top + r.height));
        }
    return 0;
}

// The smallest panel that holds every item, in twips.
QSizeF panelSize(const LevelLayout &l, int32_t owner, bool scrollStrip)
{
    double right = 0, bottom = 0;
    for (int i = 1; i <= l.count(); ++i) {
        if (!l.touched(i)) continue;
        const Rect r = hoverReach(l, i, owner);
        right = std::max(right, r.left + r.width);
        bottom = std::max(bottom, r.top + r.height);
        right = std::max(right, r.left + drawnRow(l, i, owner).width() * 15);
    }
    if (right <= 0 || bottom <= 0) return QSizeF(2400, 1200);   // a panel without items
    const qsizetype feet = menulook::footRows(owner).size();
    const double buttons = (firstValueRow(l, owner) > 0 ? kFilterButtons : 0) + (feet ? 60 + feet * kFootRow : 0);
    return QSizeF(right + kMargin + (scrollStrip ? kScrollStrip : 0),
                  std::max(bottom + kMargin + buttons, liftedHeight(l, owner)));
}

QImage drawCheckMark(bool hovered);

// The font list ticks the font in use, 宋体, its first entry, with the mark
// a checked-item step lays over it: the list looks one way whichever step
// opens it, and a step that asks for the ticked entry adds nothing to it.
bool ticksFontInUse(int32_t owner, int i) { return owner == 107 && i == 1; }

QImage drawPanel(const LevelLayout &l, QSizeF twips, int32_t owner, bool scrollStrip, Scene *scene = nullptr)
{
    QImage img(pixels(twips.width()), pixels(twips.height()), QImage::Format_RGB32);
    img.fill(kPanelBack);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A gutter for the icons of text rows.
    bool rows = false;
    for (int i = 1; i <= l.count() && !rows; ++i) rows = l.touched(i) && lookOf(l, i, owner) == Look::Row;
    if (rows) p.fillRect(QRectF(1, 1, 26, img.height() - 2), kGutter);
    for (const menulook::Heading &h : menulook::headings(owner)) {
        if (h.text.isEmpty()) continue;
        const QRectF band(1, twipsToPixels(h.top), img.width() - 2, 22);
        p.fillRect(band, QColor(0xDD, 0xE7, 0xEE));
        p.setPen(kText);
        p.setFont(captionFont(12, true));
        p.drawText(band.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, h.text);
    }
    const int rowCap = rowCaptionCap(l, owner);
    QRectF values;   // the filter's value list, framed as a list box
    for (int i = 1; i <= l.count(); ++i)
        if (l.touched(i) && isValueRow(l, owner, i)) values |= toPixels(l.item(i));
    if (!values.isEmpty()) {
        const QRectF frame = values.adjusted(-2, -2, 2, 2);
        p.fillRect(frame, Qt::white);
        p.setPen(kCellBorder);
        p.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    for (int i = 1; i <= l.count(); ++i) {
        if (!l.touched(i)) continue;
        const QRectF row = drawnRow(l, i, owner);
        const QRectF shown = drawItem(p, row, lookOf(l, i, owner), owner, i, false, rowCap);
        if (ticksFontInUse(owner, i)) p.drawImage(toPixels(l.item(i)).topLeft(), drawCheckMark(false));
        if (scene) scene->push_back({row, caption(owner, i), QString::number(owner), shown});
    }
    // Rows under a separator at the panel's foot.
    const QStringList feet = menulook::footRows(owner);
    if (!feet.isEmpty()) {
        const double row = twipsToPixels(kFootRow), top = img.height() - twipsToPixels(kMargin) - row * feet.size();
        p.setPen(QColor(0xC5, 0xC5, 0xC5));
        p.drawLine(QPointF(1, top - 2.5), QPointF(img.width() - 1, top - 2.5));
        p.setPen(kText);
        p.setFont(captionFont(12));
        for (int k = 0; k < feet.size(); ++k) {
            const QRectF r(1, top + row * k, img.width() - 2, row);
            const QRectF text = p.boundingRect(r.adjusted(28, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, feet[k]);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, feet[k]);
            if (scene) scene->push_back({r, feet[k], QString::number(owner), text});
        }
    }
    if (isFilterPanel(owner) && !values.isEmpty()) {
        const double top = img.height() - twipsToPixels(kFilterButtons) + 6;
        const double width = std::min(70.0, (img.width() - 18) / 2.0);
        const QRectF cancel(img.width() - 6 - width, top, width, 24), ok(cancel.left() - 6 - width, top, width, 24);
        for (const auto &[button, text] : {std::pair{ok, QStringLiteral("确定")}, std::pair{cancel, QStringLiteral("取消")}}) {
            p.fillRect(button, QColor(0xF0, 0xF0, 0xF0));
            p.setPen(QColor(0x70, 0x70, 0x70));
            p.drawRect(button.adjusted(0.5, 0.5, -0.5, -0.5));
            p.setPen(kText);
            p.setFont(captionFont(12));
            p.drawText(button, Qt::AlignCenter, text);
        }
    }
    if (scrollStrip) {
        const double w = twipsToPixels(kScrollStrip);
        const QRectF strip(img.width() - w - 1, 1, w, img.height() - 2);
        p.fillRect(strip, QColor(0xEE, 0xEE, 0xEE));
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setFont(captionFont(10));
        p.drawText(QRectF(strip.left(), strip.top(), w, w), Qt::AlignCenter, QStringLiteral("▲"));
        p.drawText(QRectF(strip.left(), strip.bottom() - w, w, w), Qt::AlignCenter, QStringLiteral("▼"));
    }
    p.setPen(kPanelBorder);
    p.drawRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1));
    return img;
}

// A hovered swatch: lit, with its tip; the rest of the picture is clear, so
// the swatches under the picture's rectangle still show.
QImage drawSwatchHighlight(int i, int32_t owner, const Rect &r, Scene *scene)
{
    const QSizeF swatch(twipsToPixels(r.width), twipsToPixels(r.height));
    const Tip tip = swatchTip(caption(owner, i), swatch);
    QImage img(int(std::ceil(std::max(swatch.width(), tip.rect.right()))),
               int(std::ceil(std::max(swatch.height(), tip.rect.bottom()))), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawItem(p, QRectF(QPointF(0, 0), swatch), Look::Swatch, owner, i, true);
    p.fillRect(tip.rect, QColor(0xFF, 0xFF, 0xE1));
    p.setPen(QColor(0x76, 0x76, 0x76));
    p.drawRect(tip.rect.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(kText);
    p.setFont(tipFont());
    const QFontMetricsF fm(p.font());
    for (int k = 0; k < tip.lines.size(); ++k) {
        const QRectF line(tip.rect.left() + kTipPad, tip.rect.top() + kTipPad / 2 + fm.height() * k,
                          tip.rect.width() - 2 * kTipPad, fm.height());
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, tip.lines[k]);
        if (scene) scene->push_back({line, tip.lines[k], QString::number(owner)});
    }
    return img;
}

QImage drawHighlight(int i, int32_t owner, const Rect &r, Look look, int rowCap)
{
    if (look == Look::Swatch) return drawSwatchHighlight(i, owner, r, nullptr);
    QImage img(pixels(r.width), pixels(r.height), QImage::Format_RGB32);
    img.fill(kPanelBack);
    QPainter p(&img);
    drawItem(p, QRectF(0, 0, twipsToPixels(r.width), twipsToPixels(r.height)), look, owner, i, true, rowCap);
    if (ticksFontInUse(owner, i)) p.drawImage(QPointF(0, 0), drawCheckMark(true));
    return img;
}

QImage drawHighlight(const LevelLayout &l, int i, int32_t owner)
{
    return drawHighlight(i, owner, l.item(i), lookOf(l, i, owner), rowCaptionCap(l, owner));
}

// The application menu's split arrows (items 12 and 13) light up from the left
// edge of their command (items 4 and 5): the highlight spans the whole row.
QImage drawFirstLevelHighlight(const LevelLayout &l, int i, int32_t menuId)
{
    if (menuId == 86 && (i == 12 || i == 13)) {
        const Rect arrow = l.item(i);
        const Rect command = l.item(i - 8);
        const Rect row{command.left, arrow.top, arrow.left + arrow.width - command.left, arrow.height};
        return drawHighlight(i, menuId, row, lookOf(l, i - 8, menuId), rowCaptionCap(l, menuId));
    }
    return drawHighlight(l, i, menuId);
}

QImage drawCheckMark(bool hovered)
{
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(hovered ? kHotBack : kPanelBack);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hovered ? kHotBorder : kCellBorder, 1));
    p.drawRect(QRectF(2.5, 2.5, 19, 19));
    p.setPen(QPen(QColor(0x1E, 0x5A, 0x9E), 2.2));
    p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(10.5, 16), QPointF(17, 8)}));
    return img;
}

// Six-character names ending in 00, 88 or 99 are a button's panel, hover and
// pressed pictures; items 88, 99 and 100 must not overwrite them (the gallery
// has its own names for those items).
bool reservedName(const QString &name)
{
    return name.size() == 6
        && (name.endsWith(QLatin1String("00")) || name.endsWith(QLatin1String("88"))
            || name.endsWith(QLatin1String("99")));
}

void writeItemPictures(Writer &w, const LevelLayout &l, int32_t menuId)
{
    const bool palette = std::find(std::begin(kPaletteMenus), std::end(kPaletteMenus), menuId)
                         != std::end(kPaletteMenus);
    const bool gallery = menuId == 207 || menuId == 1207;
    for (int i = 1; i <= l.count(); ++i) {
        if (!l.touched(i) || l.item(i).width <= 0 || l.item(i).height <= 0) continue;
        // Palettes and the cell gallery light up with shared pictures only.
        QStringList names;
        if (!palette && !gallery) names << dropdown::itemPictureName(menuId, i);
        if (palette) names << QStringLiteral("0101") + dropdown::digits2(i);
        if (gallery) {
            names << (i > 99 ? QStringLiteral("0208") : QStringLiteral("0207")) + dropdown::digits2(i);
            if (i == 88 || i == 99) names << QStringLiteral("0207") + dropdown::digits2(i) + QStringLiteral("01");
        }
        QImage img;
        for (const QString &name : names) {
            if (w.has(name) || reservedName(name)) continue;
            if (img.isNull()) img = drawFirstLevelHighlight(l, i, menuId);
            w.write(name, img);
        }
    }
}

// The scrolled page of a long list: the same panel with the list's lower rows.
LevelLayout scrolledLayout(int32_t menuId, const LevelLayout &opened, QSizeF size)
{
    LevelLayout page = opened;
    dropdown::scrollPage(page, menuId, true, dropdown::kWorkspaceProfile, dropdown::Scale{}, size);
    LevelLayout shown(Level::First);
    for (int i = 1; i <= page.count(); ++i) {
        const Rect r = page.item(i);
        if (page.touched(i) && r.top + r.height > 0) shown.setItem(i, r, page.kind(i));
    }
    return shown;
}

void writeFirstLevel(Writer &w, int32_t menuId, int32_t zhuIndex)
{
    const dropdown::Scale one;
    const bool scroll = dropdown::hasScrollPages(menuId);
    const LevelLayout opened = dropdown::firstLevel(menuId, zhuIndex, dropdown::kWorkspaceProfile, one, {});
    const QSizeF size = panelSize(opened, menuId, scroll);
    w.write(dropdown::panelPictureName(menuId), drawPanel(opened, size, menuId, scroll));
    writeItemPictures(w, opened, menuId);
    if (!scroll) return;

    const LevelLayout shown = scrolledLayout(menuId, opened, size);
    w.write(dropdown::scrolledPictureName(menuId), drawPanel(shown, size, menuId, true));
    LevelLayout inside(Level::First);
    for (int i = 1; i <= shown.count(); ++i)
        if (shown.touched(i) && shown.item(i).top >= 0) inside.setItem(i, shown.item(i), shown.kind(i));
    writeItemPictures(w, inside, menuId);
}

void writeFlyout(Writer &w, int32_t key)
{
    const int32_t menuId = key / 100;
    const int32_t item1J = key % 100;
    const LevelLayout l = dropdown::secondLevel(key, dropdown::kWorkspaceProfile, dropdown::Scale{});
    w.write(dropdown::flyoutPictureName(menuId, item1J), drawPanel(l, panelSize(l, key, false), key, false));
    for (int i = 1; i <= l.count(); ++i) {
        if (!l.touched(i) || l.item(i).width <= 0 || l.item(i).height <= 0) continue;
        const QString name = dropdown::subItemPictureName(menuId, item1J, i);
        if (!w.has(name)) w.write(name, drawHighlight(l, i, key));
    }
}

}  // namespace

QSizeF firstLevelPanelSize(int32_t menuId, int32_t zhuIndex)
{
    const dropdown::Scale one;
    const LevelLayout opened = dropdown::firstLevel(menuId, zhuIndex, dropdown::kWorkspaceProfile, one, {});
    return panelSize(opened, menuId, dropdown::hasScrollPages(menuId));
}

// Swatch colours: a row of base hues, five rows of tints and shades, and a
// row of plain colours.
QColor swatchColour(int item)
{
    static const QColor base[10] = {
        QColor(255, 255, 255), QColor(0, 0, 0), QColor(238, 236, 225), QColor(31, 73, 125),
        QColor(79, 129, 189), QColor(192, 80, 77), QColor(155, 187, 89), QColor(128, 100, 162),
        QColor(75, 172, 198), QColor(247, 150, 70),
    };
    static const QColor plain[10] = {
        QColor(192, 0, 0), QColor(255, 0, 0), QColor(255, 192, 0), QColor(255, 255, 0),
        QColor(146, 208, 80), QColor(0, 176, 80), QColor(0, 176, 240), QColor(0, 112, 192),
        QColor(0, 32, 96), QColor(112, 48, 160),
    };
    const int col = (item - 1) % 10;
    const int row = (item - 1) / 10;
    if (row <= 0) return base[col];
    if (row >= 6) return plain[col];
    // Rows 1-3 mix towards white, rows 4-5 towards black; white itself only darkens.
    const QColor c = base[col];
    const bool white = c == QColor(255, 255, 255);
    const double towardsWhite = white ? 0 : (row <= 3 ? 0.8 - 0.2 * (row - 1) : 0);
    const double towardsBlack = white ? 0.05 + 0.1 * row : (row >= 4 ? 0.25 * (row - 3) : 0);
    auto mix = [&](int v) {
        const double w = v + (255 - v) * towardsWhite;
        return int(w * (1 - towardsBlack));
    };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

QImage panelPicture(int32_t menuId, int32_t zhuIndex, bool scrolled, Scene *scene)
{
    const bool scroll = dropdown::hasScrollPages(menuId);
    const LevelLayout opened = dropdown::firstLevel(menuId, zhuIndex, dropdown::kWorkspaceProfile, dropdown::Scale{}, {});
    const QSizeF size = panelSize(opened, menuId, scroll);
    if (scrolled && scroll) return drawPanel(scrolledLayout(menuId, opened, size), size, menuId, true, scene);
    return drawPanel(opened, size, menuId, scroll, scene);
}

QImage flyoutPicture(int32_t key, Scene *scene)
{
    const LevelLayout l = dropdown::secondLevel(key, dropdown::kWorkspaceProfile, dropdown::Scale{});
    return drawPanel(l, panelSize(l, key, false), key, false, scene);
}

QImage paletteHoverPicture(int item, Scene *scene)
{
    const LevelLayout l = dropdown::firstLevel(125, -1, dropdown::kWorkspaceProfile, dropdown::Scale{}, {});
    if (item < 1 || item > l.count() || l.kind(item) != Op::Palette) return {};
    return drawSwatchHighlight(item, 125, l.item(item), scene);
}

bool writeDropdownPart(const Bank &bank)
{
    Writer w(bank);
    for (int32_t menuId : dropdown::tableIds(dropdown::firstLevelTable())) writeFirstLevel(w, menuId, -1);
    for (int32_t zhu : dropdown::tableIds(dropdown::chromeTable())) writeFirstLevel(w, zhu, zhu);
    for (int32_t menuId : kBarePanels) writeFirstLevel(w, menuId, -1);
    for (int32_t key : dropdown::flyoutKeys()) writeFlyout(w, key);

    const QImage mark = drawCheckMark(false);
    const QImage hovered = drawCheckMark(true);
    for (int n = 1; n <= kCheckedMarks; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        w.write(dropdown::checkedItemPictureName(number), mark);
        w.write(dropdown::checkedItemPictureName(number, true), hovered);
    }
    return w.ok;
}

}  // namespace bankgen
