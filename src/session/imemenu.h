#pragma once
// The entries of the question panel's input-method menu: the English entry
// and up to ten named entries, each with the layout it selects.
//
// Every entry carries the layout whose name it shows: a plain layout (no
// input-method name) is the English entry's, and the k-th named layout is
// mCn + k's. A plain layout read after a named one stays plain (its name is
// read on its own, never left over from the entry before).

#include "platform/ime.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace imemenu {

constexpr int kNamedItems = 10;

struct Item {
    QString caption;
    int32_t layout = 0;
};

struct Menu {
    Item english;          // "英语（美国）"
    QList<Item> named;     // mCn1 .. mCn10, in the order of the named layouts
    int menuCount = 1;     // 1 + every named layout (also those past the tenth)
};

// The English entry selects the first plain layout, or the list's first
// layout when none is plain (0 when the list is empty).
Menu build(const QList<ime::Layout> &layouts);

}  // namespace imemenu
