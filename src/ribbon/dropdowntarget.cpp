/*
 * Lays out the drop-down panels' hotspots on any DropdownTarget, always scaled by the shared
 * ModData::ScaleX/ScaleY. The full layouts Tool1JCSH and Tool2JCSH compute a whole level and write
 * every item through applyAll. The placers and Tool1JScroll take a snapshot of the window's
 * current rectangles, let a layout function change some of them, and write back only those through
 * applyTouched. The target's profile decides whether rectangles are shifted into window
 * coordinates, whether scroll zones exist and whether the checked-item overlay is shown.
 */
#include "ribbon/dropdowntarget.h"

#include "ribbon/dropdownnames.h"
#include "base/moddata.h"

namespace dropdown {

namespace {

// Read on every call, so the next layout sees a change to the shared scale.
Scale sharedScale()
{
    return Scale{ModData::ScaleX, ModData::ScaleY};
}

// Every hotspot of the level, moved by the panel's origin where the window
// keeps them outside the panel.
void applyAll(DropdownTarget &t, const LevelLayout &l)
{
    const Profile &p = t.profile();
    // When the profile keeps hotspots in window coordinates, the panel's position is added to each
    // item; otherwise the origin is (0,0) and rectangles stay panel-relative, e.g. an item at left
    // 120 on a panel at x 600 lands at 720.
    const QPointF origin = p.toWindowCoordinates ? t.panelPos(l.level()) : QPointF();
    // Items are numbered from 1 to count(), inclusive.
    for (int i = 1; i <= l.count(); ++i) {
        Rect r = l.item(i);
        // Passing the sum through float rounds it to single precision before it is stored back as
        // a double.
        r.left = double(float(r.left + origin.x()));
        r.top = double(float(r.top + origin.y()));
        t.setItemRect(l.level(), i, r);
    }
    // Scroll zones are written only for windows whose profile has them, and they are not shifted
    // by the origin.
    if (p.scrollZones) t.setScrollZones(l.level(), l.zoneUp, l.zoneDown);
}

// Only what a placer wrote.
void applyTouched(DropdownTarget &t, const LevelLayout &l)
{
    // Unlike applyAll, no origin shift is applied: rectangles go back exactly as the placer left
    // them.
    for (int i = 1; i <= l.count(); ++i)
        if (l.touched(i)) t.setItemRect(l.level(), i, l.item(i));
    // Zones go back only when a placer changed them and the window has zones.
    if (l.zonesTouched && t.profile().scrollZones) t.setScrollZones(l.level(), l.zoneUp, l.zoneDown);
}

// The window's hotspots as they stand, so a placer leaves the others alone.
LevelLayout snapshot(const DropdownTarget &t, Level level)
{
    LevelLayout l(level);
    for (int i = 1; i <= l.count(); ++i) l.preset(i, t.itemRect(level, i));
    return l;
}

PlaceContext placeContext(const DropdownTarget &t, Level level)
{
    return contextFor(level, t.profile(), sharedScale(), t.panelSize(level));
}

void listOn(DropdownTarget &t, Level level, const char *str1, int32_t dWith, int16_t dHeight, int16_t dLeft,
            int16_t dTop, int16_t dJianJu, int16_t isGun)
{
    // The order snapshot, place, write back lets the placer start from the window's current
    // rectangles and returns only its own changes.
    LevelLayout l = snapshot(t, level);
    placeList(l, placeContext(t, level), str1, dWith, dHeight, dLeft, dTop, dJianJu, isGun);
    applyTouched(t, l);
}

void gridOn(DropdownTarget &t, Level level, int16_t iStart, int16_t iEnd, int16_t iLeft, int16_t iTop,
            int16_t iWidth, int16_t iHeight, int16_t iGeS)
{
    LevelLayout l = snapshot(t, level);
    placeGrid(l, placeContext(t, level), iStart, iEnd, iLeft, iTop, iWidth, iHeight, iGeS);
    applyTouched(t, l);
}

}  // namespace

QString DropdownTarget::stepLine() const
{
    // Default record taken from shared state; a target can override stepLine.
    return ModData::StepLine;
}

void Tool1JCSH(DropdownTarget &t)
{
    const Profile &p = t.profile();
    // The old highlight is cleared before the new layout is written.
    t.clearHighlight(Level::First);
    const LevelLayout l = firstLevel(t.menuId(), t.zhuIndex(), p, sharedScale(), t.panelSize(Level::First));
    applyAll(t, l);

    // hideCheckedItem runs before the lookup, so no earlier mark survives when there is no checked
    // item or no picture name for it.
    if (!p.checkedOverlay) return;
    t.hideCheckedItem();
    const auto checked = checkedItem(t.stepLine(), t.menuId(), l);
    if (!checked) return;
    const QString name = checkedItemPictureName(checked->pictureNumber);
    // The position is used as the checked-item lookup gives it, with no origin shift; an empty
    // picture name leaves the overlay hidden, and showCheckedItem's result is ignored.
    if (!name.isEmpty()) t.showCheckedItem(QPointF(checked->left, checked->top), name);
}

void Tool2JCSH(DropdownTarget &t)
{
    t.clearHighlight(Level::Second);
    const int32_t key = flyoutKey(t.menuId(), t.item1J());
    applyAll(t, secondLevel(key, t.profile(), sharedScale(), t.panelSize(Level::Second)));
}

void Tool1JTop(DropdownTarget &t, const char *str1, int32_t dWith, int16_t dHeight, int16_t dLeft, int16_t dTop,
               int16_t dJianJu, int16_t isGun)
{
    listOn(t, Level::First, str1, dWith, dHeight, dLeft, dTop, dJianJu, isGun);
}

void Tool2JTop(DropdownTarget &t, const char *str1, int32_t dWith, int16_t dHeight, int16_t dLeft, int16_t dTop,
               int16_t dJianJu, int16_t isGun)
{
    listOn(t, Level::Second, str1, dWith, dHeight, dLeft, dTop, dJianJu, isGun);
}

void Tool1JFang(DropdownTarget &t, int16_t iStart, int16_t iEnd, int16_t iLeft, int16_t iTop, int16_t iWidth,
                int16_t iHeight, int16_t iGeS)
{
    gridOn(t, Level::First, iStart, iEnd, iLeft, iTop, iWidth, iHeight, iGeS);
}

void Tool2JFang(DropdownTarget &t, int16_t iStart, int16_t iEnd, int16_t iLeft, int16_t iTop, int16_t iWidth,
                int16_t iHeight, int16_t iGeS)
{
    gridOn(t, Level::Second, iStart, iEnd, iLeft, iTop, iWidth, iHeight, iGeS);
}

bool Tool1JScroll(DropdownTarget &t, bool bottomPage)
{
    // Windows without scroll zones return false before any picture is loaded.
    if (!t.profile().scrollZones) return false;
    // A page whose picture is missing still gets its hotspots: the list stays usable.
    const QString page = pagePictureName(t.ribbonTab(), t.zhuIndex(), bottomPage);
    // The page picture is loaded whatever the menu, and a failed load is ignored.
    if (!page.isEmpty()) t.loadPanelPicture(page);
    const int32_t menu = t.menuId();
    // A menu without scroll pages stops here with false, after its picture was already loaded.
    if (!hasScrollPages(menu)) return false;
    LevelLayout l = snapshot(t, Level::First);
    // When scrollPage declines, nothing is written and false is returned.
    if (!scrollPage(l, menu, bottomPage, t.profile(), sharedScale(), t.panelSize(Level::First))) return false;
    applyTouched(t, l);
    return true;
}

}  // namespace dropdown
