// The ribbon pictures of the sample bank, drawn from the program's own hotspot
// table so that every button lies exactly under its hotspot: one screenshot
// per tab ("0000" + tab + ".mxy"), and a hover (id4 + "88") and a pressed
// (id4 + "99") picture for every button hotspot with an area (not the band 96).
#include "bank.h"

#include "icons.h"
#include "ribbonlook.h"

#include "ribbon/ribbonhotspots.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bankgen {
namespace {

using ribbon::HotspotRow;

// PicMenu is 15360 x 2400 design twips; the ribbon band (hotspot 96) reaches
// 2415, so the screenshot is one pixel taller to hold every hotspot.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 161;

const QColor kTitleTop(0xdf, 0xeb, 0xf8);
const QColor kTitleBottom(0xc4, 0xd8, 0xf0);
const QColor kTabRow(0xbf, 0xd6, 0xf2);
const QColor kBandTop(0xf3, 0xf8, 0xfe);
const QColor kBandBottom(0xd5, 0xe4, 0xf6);
const QColor kText(0x15, 0x42, 0x8b);
const QColor kGroupText(0x3e, 0x6a, 0xaa);
const QColor kSeparator(0xa9, 0xc4, 0xe6);
const QColor kContextual(0xf2, 0xc7, 0x4d);

enum class Look { Normal, Hover, Pressed };

QRectF pixelRect(double left, double top, double width, double height)
{
    return twipsToPixels(left, top, width, height);
}

QRectF pixelRect(const HotspotRow &r)
{
    return twipsToPixels(r.left, r.top, r.width, r.height);
}

QString captionOf(int tab, int index) { return ribbonlook::caption(tab, index); }

void drawLauncher(QPainter &p, const QRectF &r)
{
    const QRectF box = QRectF(0, 0, 8, 8).translated(r.center() - QPointF(4, 4));
    p.setPen(QPen(kGroupText, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.drawLine(box.topLeft() + QPointF(2, 2), box.bottomRight() - QPointF(1, 1));
}

void drawArrowMark(QPainter &p, const QPointF &centre)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    const QPointF tri[] = {centre + QPointF(-3, -1.5), centre + QPointF(3, -1.5), centre + QPointF(0, 1.5)};
    p.drawPolygon(tri, 3);
    p.restore();
}

// A caption drawn whole: its font made smaller, down to `smallest` pixels,
// until it fits the box (in lines where the flags wrap). Returns where it
// lies, or a null rectangle when it fits at no size and is not drawn.
QRectF drawWhole(QPainter &p, const QRectF &box, int flags, const QString &text, int size, int smallest)
{
    for (; size >= smallest; --size) {
        const QFont font = captionFont(size);
        const QRectF at = QFontMetricsF(font).boundingRect(box, flags, text);
        if (at.width() <= box.width() + 0.01 && at.height() <= box.height() + 0.01) {
            p.setFont(font);
            p.drawText(box, flags, text);
            return at;
        }
    }
    return {};
}

void drawCheckBox(QPainter &p, const QRectF &box, bool ticked)
{
    p.setPen(QPen(QColor(0x55, 0x6a, 0x8a), 1));
    p.setBrush(Qt::white);
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    if (ticked) {
        p.setPen(QPen(QColor(0x1e, 0x5a, 0x9e), 1.8));
        const QPointF tick[] = {box.topLeft() + QPointF(2.5, box.height() / 2), box.topLeft() + QPointF(box.width() * 0.42, box.height() - 3),
                                box.topLeft() + QPointF(box.width() - 2.5, 3)};
        p.drawPolyline(tick, 3);
    }
}

// A colour button's icon over the bar of the colour it applies.
void drawColourIcon(QPainter &p, const QRectF &r, const ribbonlook::Look &l)
{
    const QRectF icon = r.adjusted(2, 1, -2, -6);
    icons::draw(p, icon, l.icon);
    const double side = std::floor(std::min(icon.width(), icon.height()));
    const QRectF bar(std::round(icon.center().x() - side / 2), r.bottom() - 6, side, 4);
    p.fillRect(bar, QColor(l.bar));
    p.setPen(QPen(QColor(l.bar).darker(140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar.adjusted(0.5, 0.5, -0.5, -0.5));
}

// One control inside its rectangle `r` (pixels), in the given look; `own` is
// the part of r its icon takes (a split button's arrow may lie over the rest).
QRectF drawButton(QPainter &p, const QRectF &r, const QRectF &own, const ribbonlook::Look &l, Look look)
{
    using K = ribbonlook::Kind;
    QRectF shown;   // where the caption is drawn
    p.save();
    p.setClipRect(r);
    if (look != Look::Normal) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (look == Look::Hover) {
            g.setColorAt(0, QColor(0xff, 0xf6, 0xd0));
            g.setColorAt(1, QColor(0xff, 0xd9, 0x6e));
        } else {
            g.setColorAt(0, QColor(0xf9, 0xc0, 0x6a));
            g.setColorAt(1, QColor(0xf5, 0x9a, 0x3c));
        }
        p.setPen(QPen(look == Look::Hover ? QColor(0xdb, 0xa8, 0x3d) : QColor(0xc2, 0x76, 0x1a), 1));
        p.setBrush(g);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QString text = l.shown.isEmpty() ? l.caption : l.shown;
    p.setPen(kText);
    p.setFont(captionFont(12));
    switch (l.kind) {
    case K::None: break;
    case K::Launcher: drawLauncher(p, r); break;
    case K::Big:
    case K::BigTop: {
        // Icon above, caption below (a split button's upper part holds the icon only).
        const double side = std::min(32.0, std::min(r.width() - 4, l.kind == K::BigTop ? r.height() - 6 : r.height() * 0.5));
        const QRectF icon(r.center().x() - side / 2, r.top() + (l.kind == K::BigTop ? (r.height() - side) / 2 + 2 : 4), side, side);
        icons::draw(p, icon, l.icon);
        if (l.kind == K::Big) {
            p.setPen(kText);
            const QRectF rest(r.left() + 1, icon.bottom() + 2, r.width() - 2, r.bottom() - icon.bottom() - 2);
            shown = drawWhole(p, rest, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text, 12, 9);
        }
        break;
    }
    case K::BigBottom: {
        shown = drawWhole(p, r.adjusted(1, 1, -1, -12), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text, 12, 9);
        drawArrowMark(p, QPointF(r.center().x(), r.bottom() - 7));
        break;
    }
    case K::Icon:
        if (l.bar.isEmpty()) icons::draw(p, own.adjusted(2, 2, -2, -2), l.icon);
        else drawColourIcon(p, own, l);
        break;
    case K::Small:
    case K::Menu: {
        const double side = std::min(16.0, r.height() - 4);
        const QRectF icon(r.left() + 3, r.center().y() - side / 2, side, side);
        icons::draw(p, icon, l.icon);
        const double arrow = l.kind == K::Menu ? 10 : 0;
        // The caption where it fits whole; else the icon alone, as a narrow button shows it.
        const double room = r.right() - icon.right() - 4 - arrow;
        if (room > 0) shown = drawWhole(p, QRectF(icon.right() + 3, r.top(), room, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text, 12, 10);
        if (arrow > 0) drawArrowMark(p, QPointF(r.right() - 6, r.center().y() + 1));
        break;
    }
    case K::Arrow: drawArrowMark(p, r.center() + QPointF(0, 1)); break;
    case K::Field:
    case K::Box: {
        p.setPen(QPen(kSeparator.darker(120), 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(1.5, 2.5, -1.5, -2.5));
        p.setPen(kText);
        const double arrow = l.kind == K::Field ? 11 : 0;
        shown = drawWhole(p, r.adjusted(4, 0, -2 - arrow, 0), Qt::AlignLeft | Qt::AlignVCenter, text, 11, 8);
        if (arrow > 0) drawArrowMark(p, QPointF(r.right() - 8, r.center().y() + 1));
        break;
    }
    case K::Check:
    case K::Uncheck: {
        const QRectF box(r.left() + 3, r.center().y() - 6, 12, 12);
        drawCheckBox(p, box, l.kind == K::Check);
        p.setPen(kText);
        shown = drawWhole(p, QRectF(box.right() + 4, r.top(), r.right() - box.right() - 4, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          text, 12, 9);
        break;
    }
    case K::Cell: {
        p.setPen(QPen(kSeparator, 1));
        p.setBrush(Qt::white);
        const QRectF cell = r.adjusted(2.5, 2.5, -2.5, -2.5);
        p.drawRect(cell);
        if (!l.icon.isEmpty()) {
            icons::draw(p, cell.adjusted(4, 4, -4, -4), l.icon);
        } else if (!l.shown.isEmpty()) {
            p.setFont(captionFont(int(cell.height() * 0.6), true));
            p.setPen(QColor::fromHsv(int(qHash(l.caption) % 360), 160, 170));
            p.drawText(cell, Qt::AlignCenter, l.shown);
        } else {
            // A style sample: a header band and rows in the style's colour.
            const QColor c = QColor::fromHsv(int(qHash(l.caption) % 360), 120, 200);
            p.fillRect(QRectF(cell.left() + 3, cell.top() + 3, cell.width() - 6, cell.height() * 0.3), c);
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRectF(cell.left() + 3, cell.top() + 4 + cell.height() * (0.3 + 0.2 * i), cell.width() - 6, cell.height() * 0.12), c.lighter(150));
        }
        break;
    }
    case K::Scroll:
    case K::Spin:
        p.setFont(captionFont(8));
        p.drawText(r, Qt::AlignCenter, l.shown);
        break;
    case K::Label:
        shown = drawWhole(p, r, Qt::AlignCenter, text, 12, 9);
        break;
    }
    p.restore();
    return shown;
}

// The part of a button (drawn at r) that its own icon takes: all of it, but
// where the arrow of its split button (the next hotspot) lies over its right end.
QRectF ownPart(int tab, const HotspotRow &row, const QRectF &r)
{
    const auto next = ribbon::findRow(tab, row.index + 1);
    if (!next || next->isZero() || ribbonlook::look(tab, row.index + 1).kind != ribbonlook::Kind::Arrow) return r;
    const QRectF at = pixelRect(row), arrow = pixelRect(*next);
    if (arrow.left() <= at.left() || arrow.left() >= at.right() || arrow.right() < at.right() - 0.5) return r;
    return QRectF(r.left(), r.top(), arrow.left() - at.left(), r.height());
}

void drawButton(QPainter &p, const QRectF &r, const HotspotRow &row, int tab, Look look, Scene *scene)
{
    const ribbonlook::Look l = ribbonlook::look(tab, row.index);
    const QRectF shown = drawButton(p, r, ownPart(tab, row, r), l, look);
    if (scene && l.kind != ribbonlook::Kind::None && !l.caption.isEmpty()) scene->push_back({r, l.caption, {}, shown});
}

QString contextualTitle(int tab)
{
    return tab <= 13 ? QStringLiteral("图表工具") : QStringLiteral("数据透视表工具");
}

QStringList contextualHeaders(int tab)
{
    if (tab <= 13) return {QStringLiteral("设计"), QStringLiteral("布局"), QStringLiteral("格式")};
    return {QStringLiteral("选项"), QStringLiteral("设计")};
}

void drawOfficeButton(QPainter &p, const QRectF &rect, Look look)
{
    QRadialGradient g(rect.center(), rect.width() / 2);
    g.setColorAt(0, look == Look::Normal ? QColor(0xfd, 0xe9, 0x9c) : QColor(0xff, 0xf3, 0xc0));
    g.setColorAt(1, look == Look::Normal ? QColor(0x3a, 0x6f, 0xb8) : QColor(0xe8, 0x8a, 0x1c));
    p.setPen(QPen(QColor(0x2a, 0x4f, 0x88), 1));
    p.setBrush(g);
    p.drawEllipse(rect.adjusted(1, 1, -1, -1));
    icons::draw(p, rect.adjusted(10, 10, -10, -10), QStringLiteral("x-office-spreadsheet"));
}

void drawChrome(QPainter &p, int tab, Scene *scene)
{
    // Title bar.
    QLinearGradient title(0, 0, 0, 24);
    title.setColorAt(0, kTitleTop);
    title.setColorAt(1, kTitleBottom);
    p.fillRect(QRectF(0, 0, kPictureWidth, 24), title);
    p.setPen(kText);
    p.setFont(captionFont(12));
    // Left of centre, so a contextual tab's title never covers it.
    p.drawText(QRectF(200, 0, 300, 24), Qt::AlignCenter, QStringLiteral("工作簿1 - 电子表格"));
    // Tab row and band.
    p.fillRect(QRectF(0, 24, kPictureWidth, 30), kTabRow);
    QLinearGradient band(0, 54, 0, kPictureHeight);
    band.setColorAt(0, kBandTop);
    band.setColorAt(1, kBandBottom);
    p.fillRect(QRectF(0, 54, kPictureWidth, kPictureHeight - 54), band);
    p.setPen(kSeparator);
    p.drawLine(QPointF(0, 54.5), QPointF(kPictureWidth, 54.5));

    // Fixed hotspots: tab headers, application button, quick-access bar, caption buttons.
    for (const HotspotRow &r : ribbon::fixedRows()) {
        if (r.keepLeft || r.index == ribbon::kLastHotspot)
            continue;
        const QRectF rect = pixelRect(r);
        if (r.index == 86) {
            drawOfficeButton(p, rect, Look::Normal);
            if (scene) scene->push_back({rect, captionOf(tab, 86), {}});
            continue;
        }
        if (r.index >= 61 && r.index <= 68 && r.index == 60 + tab) {
            p.setPen(QPen(kSeparator, 1));
            p.setBrush(kBandTop);
            p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, 3), 3, 3);
        }
        drawButton(p, rect, r, tab, Look::Normal, scene);
    }
    // Contextual headers, right of the main ones.
    if (ribbon::isContextualTab(tab)) {
        const QStringList headers = contextualHeaders(tab);
        const int first = tab <= 13 ? 11 : 14;
        const QRectF header(twipsToPixels(7650), 0, 48.0 * headers.size(), 54);
        p.fillRect(header, QColor(kContextual.red(), kContextual.green(), kContextual.blue(), 90));
        p.setPen(kText);
        p.setFont(captionFont(11));
        p.drawText(QRectF(header.left(), 4, header.width(), 18), Qt::AlignCenter, contextualTitle(tab));
        for (int i = 0; i < headers.size(); ++i) {
            const QRectF cell(header.left() + 48.0 * i, 28, 48, 26);
            if (first + i == tab) {
                p.setPen(QPen(kSeparator, 1));
                p.setBrush(kBandTop);
                p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, 3), 3, 3);
            }
            p.setPen(kText);
            p.setFont(captionFont(12));
            p.drawText(cell, Qt::AlignCenter, headers[i]);
        }
    }
}

// The second part of a split button (and hotspot 89) shows its pictures from
// its anchor's corner, so its picture spans both parts: the anchor as it is,
// the part itself lit. Returns the anchor's row, or nullopt for a plain button.
std::optional<HotspotRow> anchorRow(int tab, const HotspotRow &row)
{
    const int anchor = ribbon::pictureAnchor(tab, row.index);
    if (anchor == row.index)
        return std::nullopt;
    const auto found = ribbon::findRow(tab, anchor);
    if (!found || found->isZero())
        return std::nullopt;
    return found;
}

// The pixel size of a picture shown from `origin`'s corner that reaches `row`.
QSize pictureSize(const QRectF &origin, const QRectF &r)
{
    const double right = std::max(origin.right(), r.right());
    const double bottom = std::max(origin.bottom(), r.bottom());
    return {std::max(1, int(std::lround(right - origin.left()))), std::max(1, int(std::lround(bottom - origin.top())))};
}

QImage buttonPicture(int tab, const HotspotRow &row, Look look)
{
    const auto anchor = anchorRow(tab, row);
    const QRectF r = pixelRect(row);
    const QRectF origin = anchor ? pixelRect(*anchor) : r;
    const QSize size = pictureSize(origin, r);
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBandTop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (anchor) {
        const QPointF shift = -origin.topLeft();
        drawButton(p, origin.translated(shift), *anchor, tab, Look::Normal, nullptr);
        drawButton(p, r.translated(shift), row, tab, look, nullptr);
        return image;
    }
    const QRectF local(0, 0, size.width(), size.height());
    if (row.index == 86) {
        drawOfficeButton(p, local, look);
        return image;
    }
    drawButton(p, local, row, tab, look, nullptr);
    // A button lit over its split arrow still shows the arrow.
    const QRectF own = ownPart(tab, row, local);
    if (own.width() < local.width()) drawArrowMark(p, QPointF((own.right() + local.right()) / 2, local.center().y() + 1));
    return image;
}

}  // namespace

QImage tabPicture(int tab, Scene *scene)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(kBandBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawChrome(p, tab, scene);

    // Groups: separators and names in the label row under the buttons.
    const auto groups = ribbonlook::groups(tab);
    for (size_t i = 0; i < groups.size(); ++i) {
        const ribbonlook::Group &g = groups[i];
        p.setPen(kGroupText);
        // A group's launcher stands at the right end of its name's row: the
        // name keeps clear of it.
        double right = g.right;
        for (const HotspotRow &r : ribbon::tabRows(tab))
            if (ribbonlook::look(tab, r.index).kind == ribbonlook::Kind::Launcher && r.left >= g.left && r.left < g.right)
                right = std::min<double>(right, r.left);
        const QRectF place = pixelRect(g.left, 2040, right - g.left, 225);
        const QRectF shown = drawWhole(p, place, Qt::AlignCenter, g.name, 11, 8);
        if (scene) scene->push_back({place, g.name, {}, shown});
        if (i + 1 < groups.size()) {
            const double x = twipsToPixels((g.right + groups[i + 1].left) / 2.0);
            p.setPen(kSeparator);
            p.drawLine(QPointF(x, 58), QPointF(x, kPictureHeight - 4));
        }
    }
    for (const ribbonlook::Extra &e : ribbonlook::extras(tab)) {
        const QRectF r = pixelRect(e.left, e.top, e.width, e.height);
        drawButton(p, r, r, e.look, Look::Normal);
    }

    // Buttons, lowest in the stacking order first, so the one that takes the
    // pointer is also the one on top.
    const auto &order = ribbon::stackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (it->kind != ribbon::RibbonLayer::Hotspot || it->index > ribbon::kLastTabHotspot)
            continue;
        const auto row = ribbon::findRow(tab, it->index);
        if (!row || row->isZero())
            continue;
        drawButton(p, pixelRect(*row), *row, tab, Look::Normal, scene);
    }
    return image;
}

QRectF drawRibbonButtonState(QPainter &p, int tab, int index, bool pressed, const QColor &bar, const QString &caption)
{
    const auto row = ribbon::findRow(tab, index);
    if (!row || row->isZero()) return {};
    ribbonlook::Look l = ribbonlook::look(tab, index);
    if (bar.isValid() && !l.bar.isEmpty()) l.bar = bar.name();
    if (!caption.isEmpty()) {
        l.caption = caption;
        l.shown.clear();
    }
    const QRectF r = pixelRect(*row);
    const QRectF own = ownPart(tab, *row, r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The band under the button first, as the tab picture has it, so the
    // button is drawn afresh rather than over itself.
    QLinearGradient band(0, 54, 0, kPictureHeight);
    band.setColorAt(0, kBandTop);
    band.setColorAt(1, kBandBottom);
    p.fillRect(own, band);
    drawButton(p, own, own, l, pressed ? Look::Pressed : Look::Normal);
    p.restore();
    return own;
}

bool writeRibbonPart(const Bank &bank)
{
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    int pictures = 0;
    auto write = [&](const QString &name, const QImage &image) {
        ok = bank.writePicture(bank.examFile(name), image) && ok;
        ++pictures;
    };
    // The ribbon band (96) is no button: it has no hover picture, and a pressed
    // picture would be painted over the whole ribbon from the corner of the
    // button hovered last. Without one, a press on the bare band shows nothing.
    auto writeButton = [&](int tab, const HotspotRow &row) {
        if (row.isZero() || row.keepLeft || row.index == ribbon::kLastHotspot)
            return;
        write(ribbon::hoverPictureName(tab, row.index), buttonPicture(tab, row, Look::Hover));
        write(ribbon::pressedPictureName(tab, row.index), buttonPicture(tab, row, Look::Pressed));
    };
    for (int tab : ribbon::kRibbonTabs) {
        write(ribbon::tabPictureName(tab), tabPicture(tab));
        for (const HotspotRow &row : ribbon::tabRows(tab))
            writeButton(tab, row);
    }
    // The fixed hotspots' pictures do not depend on the tab.
    for (const HotspotRow &row : ribbon::fixedRows())
        writeButton(1, row);
    qInfo().noquote() << QStringLiteral("bankgen: ribbon part, %1 pictures in %2 ms").arg(pictures).arg(clock.elapsed());
    return ok;
}

}  // namespace bankgen
