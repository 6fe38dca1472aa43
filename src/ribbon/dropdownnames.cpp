/*
 * Builds base names of drop-down picture files from zero-padded digit groups and tells which
 * first-level items open a flyout and where that flyout opens. Names join digits4 (menu id modulo
 * 10000) and digits2 (item modulo 100) with fixed suffixes, and a negative input gives an empty
 * name. Keys are matched in their text form through textKey, so only those trailing digits count.
 * kKeys lists the flyout keys, kSharedSubItems points some keys at another name prefix, and
 * flyoutPlace picks a placement from fixed key sets.
 */
#include "ribbon/dropdownnames.h"

#include "ribbon/dropdownlayout.h"

#include <algorithm>

namespace dropdown {

namespace {

// Keys in textKey form; opensFlyout searches the array linearly.
constexpr int32_t kKeys[] = {
    8606, 8607, 8608, 8612, 8613, 10209, 13601, 13602, 13603, 13604, 13605, 13607, 14817, 14818,
    15206, 15209, 41101, 121001, 121002, 121401, 121402, 121501, 121502, 131175, 131176, 131280,
    131281, 131282, 131301, 131302, 131303, 131304, 131305, 131306, 131307, 132175, 132176, 132380,
    132381, 132401, 132402, 132403, 132404, 132405, 132406, 230108, 230109, 230208, 230209, 230216,
    230217, 230220, 230227, 230228, 230229, 231207,
};

// Flyouts whose hover pictures are filed under another menu or key.
struct SharedPrefix {
    int32_t key;
    const char *prefix;
};
// Searched linearly in subItemPicturePrefix, and the first match wins. Example: key 14817 with
// second-level item 5 gives "0101" + "05" = "010105".
constexpr SharedPrefix kSharedSubItems[] = {
    {14817, "0101"},    {15209, "0101"},    {230228, "0101"},   {230229, "0101"},   {231207, "0101"},
    {131175, "010175"}, {132175, "010175"}, {131176, "010176"}, {132176, "010176"}, {131280, "010180"},
    {132380, "010180"}, {131281, "010181"}, {132381, "010181"}, {131282, "010182"}, {131301, "010101"},
    {131302, "010102"}, {132401, "010102"}, {131303, "010103"}, {132402, "010103"}, {131304, "010104"},
    {132403, "010104"}, {131305, "010105"}, {131306, "010106"}, {132404, "010106"}, {131307, "010107"},
    {132405, "010107"}, {132406, "010116"}, {230208, "230108"}, {230209, "230109"}, {230216, "0107"},
    {230217, "0108"},   {230220, "0132"},
};

// The key of a flyout as its text form reads (last digits of each part).
int32_t textKey(int32_t menuId, int32_t item1J)
{
    // Example: menu 10148 and item 117 give 148 * 100 + 17 = 14817, the same key as menu 148 with
    // item 17.
    return (menuId % 10000) * 100 + item1J % 100;
}

bool validNumbers(int32_t menuId, int32_t item)
{
    // Zero passes; only negative numbers are rejected.
    return menuId >= 0 && item >= 0;
}

}  // namespace

QString digits4(int32_t n)
{
    if (n < 0) return {};
    // Example: 123456 keeps 3456 and gives "3456"; 86 gives "0086".
    return QStringLiteral("%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
}

QString digits2(int32_t n)
{
    if (n < 0) return {};
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

QString flyoutKeyText(int32_t menuId, int32_t item1J)
{
    if (!validNumbers(menuId, item1J)) return {};
    return digits4(menuId) + digits2(item1J);
}

QString panelPictureName(int32_t menuId)
{
    // Example: menu 86 gives "008600".
    return menuId < 0 ? QString() : digits4(menuId) + QStringLiteral("00");
}

QString scrolledPictureName(int32_t menuId)
{
    return menuId < 0 ? QString() : digits4(menuId) + QStringLiteral("77");
}

QString itemPictureName(int32_t menuId, int32_t item)
{
    if (!validNumbers(menuId, item)) return {};
    return digits4(menuId) + digits2(item);
}

QString flyoutPictureName(int32_t menuId, int32_t item1J)
{
    const QString key = flyoutKeyText(menuId, item1J);
    // An empty key stays empty, so invalid input gets no suffix.
    return key.isEmpty() ? key : key + QStringLiteral("00");
}

QString pagePictureName(int32_t ribbonTab, int32_t zhuIndex, bool bottomPage)
{
    if (ribbonTab < 0 || zhuIndex < 0) return {};   // no hotspot pressed: no page picture
    // Example: tab 3, hotspot 91, bottom page gives "039177".
    return digits2(ribbonTab) + digits2(zhuIndex) + (bottomPage ? QStringLiteral("77") : QStringLiteral("00"));
}

QString subItemPicturePrefix(int32_t menuId, int32_t item1J)
{
    if (!validNumbers(menuId, item1J)) return {};
    // The lookup uses the text key, so any menu id sharing the same last four digits gets the
    // shared prefix too; otherwise the name falls back to the key's own text.
    const int32_t key = textKey(menuId, item1J);
    for (const SharedPrefix &s : kSharedSubItems)
        if (s.key == key) return QString::fromLatin1(s.prefix);
    return flyoutKeyText(menuId, item1J);
}

QString subItemPictureName(int32_t menuId, int32_t item1J, int32_t item2J)
{
    const QString prefix = subItemPicturePrefix(menuId, item1J);
    if (prefix.isEmpty() || item2J < 0) return {};
    return prefix + digits2(item2J);
}

QString checkedItemPictureName(const QString &number3, bool hovered)
{
    // The same three-plain-ASCII-character check that checkedItem applies to the picture number.
    const bool plain = number3.size() == 3
        && std::all_of(number3.begin(), number3.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
    if (!plain) return {};
    // Example: "12C" while hovered gives "98812C".
    return (hovered ? QStringLiteral("988") : QStringLiteral("977")) + number3;
}

std::span<const int32_t> flyoutKeys()
{
    return kKeys;
}

bool opensFlyout(int32_t menuId, int32_t item1J)
{
    if (!validNumbers(menuId, item1J)) return false;
    const int32_t key = textKey(menuId, item1J);
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

FlyoutPlace flyoutPlace(int32_t menuId, int32_t item1J)
{
    // Invalid numbers give -1, which matches no case and so falls through to BesidePanel.
    const int32_t key = validNumbers(menuId, item1J) ? textKey(menuId, item1J) : -1;
    switch (key) {
    case 8606: case 8607: case 8608: case 8612: case 8613:
        return FlyoutPlace::Fixed;
    case 230216: case 230217: case 230220: case 230227: case 230228: case 230229:
        return FlyoutPlace::BelowItem;
    default:
        return FlyoutPlace::BesidePanel;
    }
}

}  // namespace dropdown
