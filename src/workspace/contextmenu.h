#pragma once
// The simulated context menu wm100 as a widget: its controls (five headers
// with their items, four groups of items), their fill from a sysmenu menu,
// and where the menu and a header's submenu open. The workspace pops it up;
// the demonstration draws its rows from a copy of it, so both stand alike.

#include "platform/vbcontrols.h"
#include "workspace/sysmenu.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <array>

namespace contextmenu {

struct Controls {
    QMenu *menu = nullptr;                     // wm100
    std::array<QMenu *, 6> headers{};          // sQhyfMain1-5
    std::array<VbArray<QAction>, 6> sub;       // sQhyfSub1-5, items 0..10
    std::array<VbArray<QAction>, 5> inde;      // sQhyfInde1-4, items 0..10
};

// The menu and its controls, every item hidden, owned by parent.
void build(QWidget *parent, Controls &c);
// Shows the groups and items of a menu, hides the rest.
void fill(Controls &c, const sysmenu::Menu &menu);
// Item `element` of the group at position 1-9 (for a cascade group, of its
// submenu); the header of a cascade group. nullptr when there is none.
QAction *item(const Controls &c, int group, int element);
QMenu *header(const Controls &c, int group);

// Where a header's submenu opens, the main menu standing at mainAt: its
// left edge overlapping the main menu's right edge by 4 pixels, its first
// row level with the header's row.
QPoint placeSubmenu(const QMenu *main, QPoint mainAt, const QMenu *sub);

// Where the menu, at its size hint, draws the text of each shown entry and
// header: the caption's left in menu pixels, read from the style's own
// painting. An entry whose text the style draws otherwise is missing.
QHash<const QAction *, int> captionLefts(QMenu *menu);

// Keeps a header's submenu where placeSubmenu puts it whenever it opens.
void keepSubmenusPlaced(const Controls &c);

}  // namespace contextmenu
