// Applies the ribbon hotspot table to a window (see ribbonhotspots.h).
#include "ribbon/ribbonhotspots.h"

#include "base/twips.h"

#include <QLoggingCategory>

namespace ribbon {
namespace {

// Warnings about out-of-range indexes and unloadable pictures go to the "ribbon" logging category.
Q_LOGGING_CATEGORY(lcRibbon, "ribbon")

bool validIndex(int index)
{
    // Valid indexes are 0..96 inclusive, the whole LblZHU range.
    return index >= 0 && index <= kLastHotspot;
}

void setChecked(RibbonTarget &target, int index, const TwipRect &rect)
{
    // An out-of-range index is logged and dropped, so the target is never called with it.
    if (!validIndex(index)) {
        qCWarning(lcRibbon) << "hotspot index out of range:" << index;
        return;
    }
    target.setHotspot(index, rect);
}

TwipRect readChecked(const RibbonTarget &target, int index)
{
    if (!validIndex(index)) {
        qCWarning(lcRibbon) << "hotspot index out of range:" << index;
        // An out-of-range read answers a zero rectangle, so a row copying from it gets a left or
        // width of 0.
        return {};
    }
    return target.hotspot(index);
}

// Shows the tab's screenshot. A tab whose picture cannot be shown gets no
// picture at all: the previous tab's screenshot under the new hotspots would
// put every button in the wrong place.
void showPicture(RibbonTarget &target, int tab)
{
    const QString name = tabPictureName(tab);
    if (name.isEmpty()) {
        qCWarning(lcRibbon) << "no picture name for ribbon tab" << tab;
        target.clearTabPicture();
        return;
    }
    // For example, tab 3 gives examDataPath() + "000003" + picExt(); examDataPath already ends
    // with "/".
    const QString path = target.examDataPath() + name + target.picExt();
    if (!target.showTabPicture(path)) {
        qCWarning(lcRibbon) << "ribbon tab picture cannot be loaded:" << path;
        target.clearTabPicture();
    }
}

void parkTabHotspots(RibbonTarget &target)
{
    // Every tab hotspot 0..60 gets the parking rectangle first, so hotspots a tab does not list
    // stay out of reach.
    const TwipRect parked = scaledRect(kParked);
    for (int i = 0; i <= kLastTabHotspot; ++i)
        setChecked(target, i, parked);
}

void placeRow(RibbonTarget &target, const HotspotRow &row)
{
    TwipRect rect = scaledRect(row);
    // Precedence for Left: keepLeft keeps the hotspot's own current left, then leftFrom copies
    // another hotspot's left, then leftTerm splits the value; otherwise the scaled row.left stays.
    // Read-backs query the target, so a source hotspot must already have been placed.
    if (row.keepLeft)
        rect.left = readChecked(target, row.index).left;
    else if (row.leftFrom >= 0)
        rect.left = readChecked(target, row.leftFrom).left;
    else if (row.leftTerm != 0)
        rect.left = twips::sx(row.leftTerm) + twips::sx(row.left - row.leftTerm);
    if (row.widthFrom >= 0)
        rect.width = readChecked(target, row.widthFrom).width;
    setChecked(target, row.index, rect);
}

void placeRows(RibbonTarget &target, std::span<const HotspotRow> rows)
{
    for (const HotspotRow &row : rows)
        placeRow(target, row);
}

}  // namespace

Shape shapeOf(int top, int height)
{
    // Exact design-twip matches only: top 1200 with height 330 gives Row2, and any combination not
    // listed gives None.
    if (top == 870 && height == 1170)
        return Shape::Big;
    if (height == 330) {
        if (top == 870)
            return Shape::Row1;
        if (top == 1200)
            return Shape::Row2;
        if (top == 1530)
            return Shape::Row3;
    }
    if (top == 2055 && height == 210)
        return Shape::Launcher;
    return Shape::None;
}

TwipRect scaledRect(double left, double top, double width, double height)
{
    return {twips::sx(left), twips::sy(top), twips::sx(width), twips::sy(height)};
}

TwipRect scaledRect(const HotspotRow &row)
{
    return scaledRect(row.left, row.top, row.width, row.height);
}

int menuIdOf(int tab, int index)
{
    // Fixed hotspots 61..96 are their own id whatever the tab; tab 3 index 5 gives 305, index 70
    // gives 70, and a tab outside 0..99 with index 0..60 gives -1.
    if (index > kLastTabHotspot && index <= kLastHotspot)
        return index;
    if (index >= 0 && index <= kLastTabHotspot && tab >= 0 && tab <= 99)
        return tab * 100 + index;
    return -1;
}

QString pictureId(int menuId)
{
    if (menuId < 0 || menuId > 9999)
        return {};
    // Zero-padded to four digits, e.g. 305 becomes "0305".
    return QStringLiteral("%1").arg(menuId, 4, 10, QLatin1Char('0'));
}

QString pictureId(int tab, int index)
{
    return pictureId(menuIdOf(tab, index));
}

QString hoverPictureName(int tab, int index)
{
    const QString id = pictureId(tab, index);
    // An empty id passes through, so an out-of-range hotspot has no name at all rather than a bare
    // "88".
    return id.isEmpty() ? id : id + QStringLiteral("88");
}

QString pressedPictureName(int tab, int index)
{
    const QString id = pictureId(tab, index);
    return id.isEmpty() ? id : id + QStringLiteral("99");
}

QString tabPictureName(int tab)
{
    if (tab < 0 || tab > 99)
        return {};
    // Two-digit tab after "0000", e.g. tab 7 gives "000007".
    return QStringLiteral("0000%1").arg(tab, 2, 10, QLatin1Char('0'));
}

QString splitPairList(int tab)
{
    switch (tab) {
    case 1: return QStringLiteral("0102-4748-4546-2425-1213-2223-3132-5859-3342-5051-1617-");
    case 2: return QStringLiteral("0201-1620-1924-");
    case 3: return QStringLiteral("2425-2627-");
    case 4: return QStringLiteral("0203-1213-1819-2122-");
    case 5: return QStringLiteral("0607-2021-2425-2627-");
    case 7: return QStringLiteral("2526-");
    case 12: return QStringLiteral("0102-0608-");
    case 13: return QStringLiteral("0102-2021-2223-2526-2728-3334-3335-3637-3638-");
    case 14: return QStringLiteral("0203-1415-1617-");
    default: return {};
    }
}

int pictureAnchor(int tab, int index)
{
    int anchor = index;
    const QString pairs = splitPairList(tab);
    // Each group is five characters: AA at k and BB at k+2. For tab 2, index 20 matches "1620" and
    // gets anchor 16. A later match overwrites an earlier one, and a trailing group shorter than
    // four characters is skipped.
    for (qsizetype k = 0; k + 4 <= pairs.size(); k += 5) {
        if (pairs.mid(k + 2, 2).toInt() == index)
            anchor = pairs.mid(k, 2).toInt();
    }
    // Hotspot 89 always maps to 88, overriding any pair anchor.
    if (index == 89)
        anchor = 88;
    return anchor;
}

void ToolCSH(RibbonTarget &target, const RibbonProfile &profile)
{
    const int tab = target.ribbonTab();
    // ImgMenu is cleared and the drop-downs hidden before the picture changes; parking comes after
    // the picture, and rows come last so each listed hotspot replaces its parked rectangle.
    target.clearImgMenu();
    target.hideDropDowns();
    if (profile.moveMenuToOrigin)
        target.movePicMenuToOrigin();
    showPicture(target, tab);
    parkTabHotspots(target);
    // A non-main tab number still gets its picture and parked hotspots, but no rows.
    if (isMainTab(tab))
        placeRows(target, tabRows(tab));
}

void ToolCSHGeshi(RibbonTarget &target, const RibbonProfile &)
{
    const int tab = target.ribbonTab();
    showPicture(target, tab);
    parkTabHotspots(target);
    // Only a contextual tab places rows; any other tab is left with every hotspot 0..60 parked.
    if (isContextualTab(tab))
        placeRows(target, tabRows(tab));
}

void ElseToolCSH(RibbonTarget &target, const RibbonProfile &)
{
    // Independent of the tab: no picture is shown and nothing is parked.
    placeRows(target, fixedRows());
}

const std::array<RibbonLayer, 99> &stackingOrder()
{
    // Built once on first use; 15 + 1 + 1 + 70 + 10 + 1 + 1 entries fill all 99 slots.
    static const std::array<RibbonLayer, 99> order = [] {
        std::array<RibbonLayer, 99> o{};
        std::size_t n = 0;
        for (int i = 95; i >= 81; --i)
            o[n++] = {RibbonLayer::Hotspot, i};
        o[n++] = {RibbonLayer::Hotspot, 0};
        o[n++] = {RibbonLayer::DragStrip, 0};
        for (int i = 80; i >= 11; --i)
            o[n++] = {RibbonLayer::Hotspot, i};
        for (int i = 1; i <= 10; ++i)
            o[n++] = {RibbonLayer::Hotspot, i};
        o[n++] = {RibbonLayer::ImgMenu, 0};
        o[n++] = {RibbonLayer::Hotspot, 96};
        return o;
    }();
    return order;
}

void stackRibbon(RibbonTarget &target)
{
    const auto &order = stackingOrder();
    // Raised bottom first, so the first entry of the order, hotspot 95, is raised last and ends on
    // top.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        target.raiseLayer(*it);
}

std::optional<RibbonLayer> layerAt(std::span<const TwipRect, kHotspotCount> hotspots, double x, double y,
                                   const TwipRect &dragStrip, const TwipRect &imgMenu)
{
    // The first match from the top wins; a drag strip or ImgMenu rectangle left at its default has
    // no area and never matches.
    for (const RibbonLayer &layer : stackingOrder()) {
        const TwipRect &r = layer.kind == RibbonLayer::Hotspot  ? hotspots[std::size_t(layer.index)]
                            : layer.kind == RibbonLayer::DragStrip ? dragStrip
                                                                   : imgMenu;
        if (r.contains(x, y))
            return layer;
    }
    return std::nullopt;
}

}  // namespace ribbon
