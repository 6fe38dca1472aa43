#include "demo/drawnmenu.h"

#include "base/vbtext.h"

#include <algorithm>

namespace drawnmenu {

namespace {

constexpr double kRow = 270;          // an entry's row
constexpr double kSeparatorGap = 135;
constexpr double kTextIndent = 300;   // entries' left inside the body
constexpr double kLineIndent = 60;    // separators' start inside the body
constexpr double kExtraWidth = 690;   // the body's width beyond its widest entry

// Entries of one items line, separators counted in `separators`.
double addItems(Menu &m, const QStringList &items, int group, double y, int &separators, double &widest,
                const WidthOf &widthOf)
{
    for (int i = 0; i < items.size() && i < sysmenu::kItemsPerGroup; ++i) {
        const QString &item = items.at(i);
        if (sysmenu::isSeparator(item)) {
            m.rows.push_back({Row::Separator, group, separators++, QString(), m.body.left() + kLineIndent, y, 0});
            y += kSeparatorGap;
            continue;
        }
        const double w = widthOf(item);
        m.rows.push_back({Row::Entry, group, i, item, m.body.left() + kTextIndent, y, w});
        widest = std::max(widest, w);
        y += kRow;
    }
    return y;
}

void finish(Menu &m, double y, double widest)
{
    m.body.setWidth(widest + kExtraWidth);
    m.body.setHeight(y - m.body.top());
    m.arrowLeft = m.body.right() - 180;
    for (Row &r : m.rows)
        if (r.kind == Row::Separator) r.width = m.body.width() - 2 * kLineIndent;
}

void shift(Menu &m, double dx, double dy)
{
    m.body.translate(dx, dy);
    m.arrowLeft += dx;
    for (Row &r : m.rows) {
        r.left += dx;
        r.top += dy;
    }
}

}  // namespace

Menu mainMenu(const sysmenu::Menu &menu, QPointF pointer, const WidthOf &widthOf, QSizeF window, double scaleY)
{
    Menu m;
    m.body = QRectF(pointer, QSizeF(0, 0));
    double y = vb::roundHalfEven(m.body.top() + 90);
    double widest = 0;
    int separators = 0;
    for (int g = 1; g <= sysmenu::kGroupCount; ++g) {
        const sysmenu::Group &group = menu.groups[std::size_t(g - 1)];
        if (!group.shown) continue;
        if (group.cascade) {
            // A header takes no part in the menu's width.
            m.rows.push_back({Row::Header, g, 0, group.header, m.body.left() + kTextIndent, y, widthOf(group.header)});
            y += kRow;
        } else {
            y = addItems(m, group.items, g, y, separators, widest, widthOf);
        }
    }
    finish(m, y, widest);
    // Kept inside the window: to the pointer's left, lifted above the bottom edge.
    if (m.body.left() + m.body.width() >= window.width() - m.body.width()) shift(m, -m.body.width(), 0);
    if (m.body.bottom() >= window.height() - 300 * scaleY)
        shift(m, 0, -(m.body.bottom() - (window.height() - 600 * scaleY)));
    return m;
}

Menu submenu(const QStringList &items, const Menu &main, double headerTop, const WidthOf &widthOf)
{
    Menu m;
    m.body = QRectF(main.body.right() - 60, headerTop, 0, 0);
    double widest = 0;
    int separators = 0;
    const double y = addItems(m, items, 0, vb::roundHalfEven(headerTop + 135), separators, widest,
                              [&widthOf](const QString &c) { return vb::roundHalfEven(widthOf(c)); });
    finish(m, y, widest);
    return m;
}

const Row *entry(const Menu &menu, int group, int index)
{
    for (const Row &r : menu.rows)
        if (r.kind == Row::Entry && r.group == group && r.index == index) return &r;
    return nullptr;
}

const Row *header(const Menu &menu, int group)
{
    for (const Row &r : menu.rows)
        if (r.kind == Row::Header && r.group == group) return &r;
    return nullptr;
}

}  // namespace drawnmenu
