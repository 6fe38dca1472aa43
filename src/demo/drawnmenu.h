#pragma once
// The demonstration's drawn context menu and its cascade submenu (core):
// where its rows stand, from the menu the workspace would show (sysmenu) and
// the width of each caption. Its geometry is unscaled twips, but for the
// fit against the window's bottom edge.

#include "workspace/sysmenu.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace drawnmenu {

struct Row {
    enum Kind { Header, Entry, Separator };
    Kind kind = Entry;
    int group = 0;      // 1-9
    int index = 0;      // the entry's label index in its group (or submenu); a separator's line number
    QString caption;
    double left = 0;    // label left; a separator's start
    double top = 0;     // label top; a separator's y
    double width = 0;   // label width; a separator's length
};

struct Menu {
    QRectF body;
    std::vector<Row> rows;
    double arrowLeft = 0;   // the arrows beside the cascade headers
};

using WidthOf = std::function<double(const QString &caption)>;

// The main menu opened at the pointer (window twips) in a window of the
// given size; it opens to the pointer's left, or is lifted, where it would
// not fit.
Menu mainMenu(const sysmenu::Menu &menu, QPointF pointer, const WidthOf &widthOf, QSizeF window,
              double scaleY);
// The submenu of a cascade group beside the main menu's header row.
Menu submenu(const QStringList &items, const Menu &main, double headerTop, const WidthOf &widthOf);

// The row of an entry (group, label index), or of a cascade group's header;
// nullptr when the menu does not show it.
const Row *entry(const Menu &menu, int group, int index);
const Row *header(const Menu &menu, int group);

}  // namespace drawnmenu
