/*
 * Loads one block of context-menu captions from a text file and judges menu item clicks by the
 * decimal digits of a code. readMenu finds the block's first line from the code's family and the
 * menu digit. menuFromBlock then lays the block's lines out into nine groups using the kGroupRows
 * table. itemClicked compares a click's menu, group and element with the digits of menuCode, and
 * placeMenu keeps the popup inside the window rectangle.
 */
#include "workspace/sysmenu.h"

#include "base/textfile.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcSysMenu, "workspace.sysmenu")

namespace sysmenu {

int family(int code)
{
    // For example, 4105 has thousands digit 4, giving family 2.
    const int thousands = code / 1000;
    return thousands >= 3 && thousands <= 6 ? thousands - 2 : 0;
}

int menuDigit(int code) { return (code / 100) % 10; }

int firstLine(int code, int menuNo)
{
    const int threshold = 135 * (family(code) - 1) + kBlockLines * (menuNo - 1);
    return std::max(threshold, 0) + 1;
}

QStringList splitItems(const QString &line)
{
    QStringList items = line.split(u'|');
    // A line without "|" gives one item, and captions past the tenth are dropped.
    if (items.size() > kItemsPerGroup) items.resize(kItemsPerGroup);
    return items;
}

bool isSeparator(const QString &caption) { return caption == u"-"; }

Menu menuFromBlock(const QStringList &blockLines)
{
    // Lines past the block's end read as empty, which is not "0", so their groups show with empty
    // captions.
    const auto line = [&](int n) { return n >= 1 && n <= blockLines.size() ? blockLines[n - 1] : QString(); };
    Menu menu;
    for (int g = 0; g < kGroupCount; ++g) {
        const GroupRow &row = kGroupRows[g];
        Group &group = menu.groups[g];
        group.cascade = row.headerLine != 0;
        // Only the line that decides presence is tested for "0": a present
        // header shows its items line as it stands.
        const QString decides = line(group.cascade ? row.headerLine : row.itemsLine);
        group.shown = decides != u"0";
        if (!group.shown) continue;
        if (group.cascade) group.header = decides;
        group.items = splitItems(line(row.itemsLine));
    }
    return menu;
}

Menu readMenu(const QString &sysMenuPath, int code, int menuNo)
{
    const auto lines = textfile::readLines(sysMenuPath);
    if (!lines) qCWarning(lcSysMenu).noquote() << "context menu captions cannot be read:" << sysMenuPath;
    // An unreadable file leaves an empty list, so the slice is empty and every group shows with
    // empty captions.
    const QStringList all = lines.value_or(QStringList());
    const int first = firstLine(code, menuNo);
    return menuFromBlock(all.mid(first - 1, kBlockLines));
}

int menuCode(const StepRecord &step)
{
    const QString field = step.slice(stepcol::KeyField1, 5);
    // The step code is used whenever cols 86-90 do not start with "R".
    if (field.startsWith(u'R')) return step.contextMenuCode();
    return step.stepCodeValue();
}

Verdict itemClicked(const StepRecord &step, int menuNo, int group, int element)
{
    const int code = menuCode(step);
    // Code 4125 matches menu digit 1, group 2 and element 5; the family digit is not compared.
    const bool hit = code % 10 == element && menuDigit(code) == menuNo && (code / 10) % 10 == group;
    return hit ? Verdict::next() : Verdict::none();
}

QPoint placeMenu(QPoint pointer, QSize size, QRect window, double scaleY)
{
    QPoint at = pointer;
    // Flips the menu to the left of the pointer when its right edge would come within one menu
    // width of the window's right edge.
    if (at.x() + size.width() >= window.left() + window.width() - size.width()) at.rx() -= size.width();
    const double foot = window.top() + window.height();
    // Lifts the menu so its foot sits 40 × scaleY above the window's foot.
    if (at.y() + size.height() >= foot - 20 * scaleY) at.ry() = int(std::lround(foot - 40 * scaleY)) - size.height();
    return at;
}

}  // namespace sysmenu
