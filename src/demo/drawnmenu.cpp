/*
 * Moves a menu's rows, given relative to its top-left corner, to a window position and finds rows
 * in the result.
 */
#include "demo/drawnmenu.h"

namespace drawnmenu {

namespace {

constexpr double kLineIndent = 60;    // separators' start inside the body
constexpr double kArrowInset = 180;   // the cascade arrows' left from the right edge
constexpr double kShortcutInset = 210;   // a shortcut's right end from its row's right edge

}  // namespace

Menu placed(const std::vector<RowPlace> &rows, QSizeF size, QPointF at)
{
    Menu m;
    m.body = QRectF(at, size);
    m.arrowLeft = m.body.right() - kArrowInset;
    int separators = 0;
    for (const RowPlace &p : rows) {
        const QRectF r = p.rect.translated(at);
        if (p.kind == Row::Separator) {
            m.rows.push_back({Row::Separator, p.group, separators++, QString(), m.body.left() + kLineIndent,
                              r.center().y(), m.body.width() - 2 * kLineIndent, 0});
            continue;
        }
        Row row{p.kind, p.group, p.index, p.caption, r.left() + p.captionIndent, r.top(), p.captionWidth, r.height()};
        if (!p.shortcut.isEmpty()) {
            row.shortcut = p.shortcut;
            row.shortcutWidth = p.shortcutWidth;
            // A row whose right edge is at 3000 with a 400-wide shortcut puts the shortcut's left
            // at 2390.
            row.shortcutLeft = r.right() - kShortcutInset - p.shortcutWidth;
        }
        m.rows.push_back(row);
    }
    return m;
}

const Row *entry(const Menu &menu, int group, int index)
{
    // The first matching row wins; header and separator rows never match here.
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
