#pragma once
// The demonstration's drawn context menu and its cascade submenu (core):
// the rows of the menu the workspace pops up (their places inside it, read
// from the workspace's own menu), laid where that menu opens. Window twips.

#include <QRectF>
#include <QString>
#include <vector>

namespace drawnmenu {

// A caption's left inside its row where the menu does not tell its own.
inline constexpr double kCaptionIndent = 300;

struct Row {
    enum Kind { Header, Entry, Separator };
    Kind kind = Entry;
    int group = 0;      // 1-9 (0 in a submenu)
    int index = 0;      // the entry's label index in its group (or submenu); a separator's line number
    QString caption;
    double left = 0;    // the caption's left; a separator's start
    double top = 0;     // the row's top; a separator's y
    double width = 0;   // the caption's width; a separator's length
    double height = 0;  // the row's height (0 for a separator)
    // What the entry's text holds after a tab (a shortcut, an arrow), drawn
    // at the row's right end as the menu draws it; empty when nothing.
    QString shortcut{};
    double shortcutLeft = 0;
    double shortcutWidth = 0;
    // The entry's whole text: the caption, then a tab and the shortcut.
    QString text() const { return shortcut.isEmpty() ? caption : caption + u'\t' + shortcut; }
};

struct Menu {
    QRectF body;
    std::vector<Row> rows;
    double arrowLeft = 0;   // the arrows beside the cascade headers
};

// One row as the workspace's menu lays it out, relative to the menu's
// top-left corner.
struct RowPlace {
    Row::Kind kind = Row::Entry;
    int group = 0;
    int index = 0;
    QString caption;
    QRectF rect;
    double captionWidth = 0;
    QString shortcut{};
    double shortcutWidth = 0;
    // Where the menu draws the caption, from the row's left.
    double captionIndent = kCaptionIndent;
};

// The menu of the given size and rows with its top-left corner at `at`:
// captions where the menu draws them inside their rows, separators 60 twips inside the body at
// their row's middle, arrows 180 twips inside the right edge, a shortcut's
// text ending 210 twips inside its row's right edge.
Menu placed(const std::vector<RowPlace> &rows, QSizeF size, QPointF at);

// The row of an entry (group, label index), or of a cascade group's header;
// nullptr when the menu does not show it.
const Row *entry(const Menu &menu, int group, int index);
const Row *header(const Menu &menu, int group);

}  // namespace drawnmenu
