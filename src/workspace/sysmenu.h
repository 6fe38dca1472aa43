#pragma once
// The simulated context menu: its captions come from sMenu.sys (program
// folder), one block of 15 lines per menu, and its item clicks are judged
// against the step's context-menu code.
//
// A code names one item: thousands digit 3-6 = family 1-4, hundreds = menu
// digit, tens = group position 1-9, units = element (0 = first item).

#include "workspace/steprecord.h"
#include "workspace/verdict.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

namespace sysmenu {

constexpr int kBlockLines = 15;
constexpr int kGroupCount = 9;
constexpr int kItemsPerGroup = 10;

// The nine groups of the menu, in menu order (row g - 1 = group position g):
// block lines of the header (0 = a direct group) and of the items, and the
// names of the window's menu entries.
struct GroupRow {
    int headerLine;
    int itemsLine;
    const char16_t *header;  // nullptr for a direct group
    const char16_t *items;
};
inline constexpr GroupRow kGroupRows[kGroupCount] = {
    {2, 3, u"sQhyfMain1", u"sQhyfSub1"},
    {0, 4, nullptr, u"sQhyfInde1"},
    {5, 6, u"sQhyfMain2", u"sQhyfSub2"},
    {0, 7, nullptr, u"sQhyfInde2"},
    {8, 9, u"sQhyfMain3", u"sQhyfSub3"},
    {0, 10, nullptr, u"sQhyfInde3"},
    {11, 12, u"sQhyfMain4", u"sQhyfSub4"},
    {13, 14, u"sQhyfMain5", u"sQhyfSub5"},
    {0, 15, nullptr, u"sQhyfInde4"},
};

// One group as the menu shows it.
struct Group {
    bool cascade = false;  // a header entry whose items form its submenu
    bool shown = false;    // false: its line (direct) or its header (cascade) is "0"
    QString header;        // the cascade's caption
    QStringList items;     // captions of elements 0.., "-" is a separator
};

struct Menu {
    std::array<Group, kGroupCount> groups;  // groups[g - 1]: group position g
};

// Digits of a code.
int family(int code);      // 1-4 for thousands digit 3-6, else 0
int menuDigit(int code);   // hundreds digit
// File line (1-based) of the block's first line for a family code and menu
// digit; a negative threshold reads from line 1.
int firstLine(int code, int menuNo);
// An items line: at most 10 captions between "|", untrimmed; at least one.
QStringList splitItems(const QString &line);
bool isSeparator(const QString &caption);

// The menu of one block (lines 1-15; missing lines read empty).
Menu menuFromBlock(const QStringList &blockLines);
// The menu systemMenu shows for a code and menu digit. A missing or
// unreadable file gives empty captions (logged).
Menu readMenu(const QString &sysMenuPath, int code, int menuNo);

// The step's context-menu code: the step code; an "R" + 4 digits at columns
// 86-90 overrides it, "RA" + 3 digits gives 6000 + the digits.
int menuCode(const StepRecord &step);

// Click on element `element` (0-9) of the group at position `group` (1-9)
// of the menu opened with menu digit menuNo: Next when the units, tens and
// hundreds digits of the step's code name it (never a jump), else None.
Verdict itemClicked(const StepRecord &step, int menuNo, int group, int element);

// Where a menu of the given size opens for a right click at `pointer`, in a
// window (both in one frame's pixels): at the pointer; to its left when its
// right edge would come within its width of the window's right edge; lifted
// to 40 x ScaleY pixels above the window's foot when its foot would come
// within 20 x ScaleY of it. The workspace pops its menu up there and the
// demonstration draws it there.
QPoint placeMenu(QPoint pointer, QSize size, QRect window, double scaleY);

}  // namespace sysmenu
