/*
 * Turns the platform's layouts, at most ime::kMaxLayouts of them, into the menu: a layout with a
 * blank name feeds the English entry, and any other layout a named entry.
 */
#include "session/imemenu.h"

#include "base/vbtext.h"

namespace imemenu {

Menu build(const QList<ime::Layout> &layouts)
{
    Menu m;
    m.english.caption = QStringLiteral("英语（美国）");
    bool plainSeen = false;
    for (int i = 0; i < layouts.size() && i < ime::kMaxLayouts; ++i) {
        const ime::Layout &l = layouts[i];
        if (vb::Trim(l.description).isEmpty()) {
            if (!plainSeen) m.english.layout = l.handle;
            plainSeen = true;
            continue;
        }
        // Past the tenth, a named layout only raises menuCount.
        if (m.named.size() < kNamedItems) m.named.append({l.description, l.handle});
        ++m.menuCount;
    }
    if (!plainSeen && !layouts.isEmpty()) m.english.layout = layouts.first().handle;
    return m;
}

}  // namespace imemenu
