#pragma once
// The entries of every drop-down the ribbon opens: first-level panels by
// menu id (the window-chrome menus 86, 91 and 96 by their hotspot) and
// flyouts by key (menu id x 100 + item), each with the headings that stand in
// its gaps. Each menu has its own list; an item outside it has no caption.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace bankgen::menulook {

// The caption of item `item` of menu or flyout `owner`; empty when none.
QString caption(int32_t owner, int item);
// All captions of the menu, in item order, its foot rows last.
QStringList entries(int32_t owner);
// Rows a panel shows under its items that have no item of their own (the
// sheet tab palette's 无颜色 and 其他颜色...).
QStringList footRows(int32_t owner);
// The icon shown beside an entry (a theme icon name), empty for none.
QString icon(int32_t owner, int item);

// A heading in a panel's gap, design twips from the panel's top.
struct Heading {
    int top;
    QString text;
};
std::vector<Heading> headings(int32_t owner);

}  // namespace bankgen::menulook
