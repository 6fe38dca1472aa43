/*
 * Computes hotspot geometry for drop-down panels by running rows of Step records over a
 * LevelLayout. A table row starts with an Op::Row header holding 0-terminated ids; findRow returns
 * the steps between the matching header and the next one, and applySteps dispatches each step to a
 * placer (list, tall list, grid, palette or single-property setters). Placers scale design units
 * by the PlaceContext and write through setItem, which narrows values to float and records each
 * item as touched along with its kind. firstLevel and secondLevel start from parked items and
 * zones, and a profile's override rows take precedence over the shared table. scrollPage applies a
 * page row over an existing layout, and checkedItem reads back a placed item's position.
 */
#include "ribbon/dropdownlayout.h"

#include "base/vbtext.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDropdown, "ribbon.dropdown")

namespace dropdown {

namespace {

// The controls keep single-precision twips.
double sng(double v) { return double(float(v)); }
double rhe(double v) { return vb::roundHalfEven(v); }

bool isRow(const Step &s) { return s.op == Op::Row; }

// Ids are read up to the first 0; anything after it in a[] is ignored, and a row with nine nonzero
// ids is scanned in full.
bool rowHolds(const Step &row, int32_t id)
{
    for (int32_t v : row.a) {
        if (v == 0) break;
        if (v == id) return true;
    }
    return false;
}

}  // namespace

// ---- LevelLayout -----------------------------------------------------------------

LevelLayout::LevelLayout(Level level)
    : m_level(level),
      m_items(size_t(itemCount(level)) + 1, kParked),
      m_touched(size_t(itemCount(level)) + 1, 0),
      m_kind(size_t(itemCount(level)) + 1, Op::Row)
{
}

// An index out of range reads as kParked rather than failing.
Rect LevelLayout::item(int index) const
{
    return valid(index) ? m_items[size_t(index)] : kParked;
}

bool LevelLayout::touched(int index) const
{
    return valid(index) && m_touched[size_t(index)];
}

Op LevelLayout::kind(int index) const
{
    return valid(index) ? m_kind[size_t(index)] : Op::Row;
}

bool LevelLayout::setItem(int index, const Rect &r, Op kind)
{
    if (!valid(index)) {
        qCDebug(lcDropdown) << "item" << index << "out of range, not placed";
        return false;
    }
    // Each value is narrowed to float and widened back, so stored values match the controls'
    // single precision; the item is then marked as written and its kind recorded.
    m_items[size_t(index)] = Rect{sng(r.left), sng(r.top), sng(r.width), sng(r.height)};
    m_touched[size_t(index)] = 1;
    m_kind[size_t(index)] = kind;
    return true;
}

// Stored as given, without float narrowing, and neither touched nor kind is changed.
void LevelLayout::preset(int index, const Rect &r)
{
    if (valid(index)) m_items[size_t(index)] = r;
}

// ---- Placers -------------------------------------------------------------------------

int groupSize(char c, bool dollar)
{
    // Digits give 0 to 9 and A to W give 10 to 32, e.g. 'C' gives 12; '$' gives 54 only when
    // dollar is set; any other character gives 0.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'W') return 10 + (c - 'A');
    switch (c) {
    case 'X': return 34;   // no character stands for 33
    case 'Y': return 35;
    case 'Z': return 36;
    case '%': return 37;
    case '$': return dollar ? 54 : 0;
    default: return 0;
    }
}

int listLength(const char *str1, bool dollar)
{
    int n = 0;
    // A null string gives 0; e.g. "3A" gives 3 + 10 = 13 items.
    for (const char *p = str1; p && *p; ++p) n += groupSize(*p, dollar);
    return n;
}

void placeList(LevelLayout &l, const PlaceContext &c, const char *str1, int32_t dWith, int dHeight,
               int dLeft, int dTop, int dJianJu, int isGun)
{
    // At least one position, so pos[1] always exists.
    const int positions = std::max(c.listPositions, 1);
    // Each position is rounded as it is added, so errors carry down the list.
    std::vector<double> pos(size_t(positions) + 1, 0.0);
    pos[1] = rhe(dTop * c.scale.y);
    // Each position is the previous rounded one plus one item height (design pixels times 15).
    // Example with dTop 270, dHeight 24 and scale 1: positions 270, 630, 990, ...
    for (int k = 2; k <= positions; ++k) pos[size_t(k)] = rhe(pos[size_t(k) - 1] + dHeight * 15.0 * c.scale.y);

    int n = 0;
    for (const char *p = str1; p && *p; ++p) {
        n += groupSize(*p, c.dollar);
        // After each group, every position past the group's last item moves down by the gap.
        // Example: str1 "23" with gap 30 shifts positions 3 and up by 30 and positions 6 and up by
        // another 30, so position 3 becomes 1020.
        for (int k = n + 1; k <= positions; ++k) pos[size_t(k)] = rhe(pos[size_t(k)] + dJianJu * c.scale.y);
    }

    for (int i = 1; i <= n; ++i) {
        // Items beyond the computed positions or beyond the level's count stop the loop; items
        // already placed stay placed.
        if (i > positions || !l.valid(i)) {
            qCDebug(lcDropdown) << "list of" << n << "items: item" << i << "has no position, not placed";
            break;
        }
        l.setItem(i, Rect{dLeft * c.scale.x, pos[size_t(i)], dWith * 15.0 * c.scale.x, dHeight * 15.0 * c.scale.y},
                  Op::List);
    }

    // isGun -1 puts the scroll zones on the panel's right edge, each 270 scaled twips wide and
    // half the panel high, with up above down; any other value parks both zones at -300 with the
    // context's parked size.
    if (isGun == -1) {
        const double w = 270 * c.scale.x;
        const double h = c.panel.height() / 2;
        l.zoneUp = Rect{sng(c.panel.width() - w), 0, sng(w), sng(h)};
        l.zoneDown = Rect{l.zoneUp.left, sng(h), sng(w), sng(h)};
    } else {
        l.zoneUp = Rect{sng(-300 * c.scale.x), sng(-300 * c.scale.y), sng(c.zoneParkSize * c.scale.x),
                        sng(c.zoneParkSize * c.scale.y)};
        l.zoneDown = l.zoneUp;
    }
    l.zonesTouched = true;
}

void placeGrid(LevelLayout &l, const PlaceContext &c, int iStart, int iEnd, int iLeft, int iTop, int iWidth,
               int iHeight, int iGeS)
{
    // A count below 1 would make the column and row division below invalid.
    if (iGeS < 1) {
        qCDebug(lcDropdown) << "grid with" << iGeS << "cells a row, not placed";
        return;
    }
    // Only indexes of the array; the rest of the run places nothing.
    const int from = std::max(iStart, 1);
    const int to = std::min(iEnd, l.count());
    for (int i = from; i <= to; ++i) {
        // Column and row are counted from iStart, not from the clamped start, so cells keep the
        // places the full run would give them. Example: iStart 3 and iGeS 4 put item 7 in column 0
        // of row 1.
        const int col = (i - iStart) % iGeS;
        const int row = (i - iStart) / iGeS;
        l.setItem(i,
                  Rect{iLeft * c.scale.x + double(col) * iWidth * c.scale.x,
                       iTop * c.scale.y + double(row) * iHeight * c.scale.y, iWidth * c.scale.x,
                       iHeight * c.scale.y},
                  Op::Grid);
    }
}

namespace {

void placePalette(LevelLayout &l, const PlaceContext &c, int t0, int t1, int t6)
{
    // Seventy items in ten columns, 255 twips apart from left 60, each 195 square. Example: item
    // 23 is in column 2, row 2, so left is 570 and top is T0 + 390 (unscaled).
    for (int i = 1; i <= 70; ++i) {
        const int col = (i - 1) % 10;
        const int row = (i - 1) / 10;
        const double top = row == 0 ? t1 * c.scale.y
                         : row == 6 ? t6 * c.scale.y
                                    : t0 * c.scale.y + 195.0 * row * c.scale.y;
        l.setItem(i, Rect{60 * c.scale.x + 255.0 * col * c.scale.x, top, 195 * c.scale.x, 195 * c.scale.y},
                  Op::Palette);
    }
}

void placeTallList(LevelLayout &l, const PlaceContext &c, const char *str1)
{
    // Places a list with fixed arguments; isGun 0 parks the zones. Tops and heights are then
    // replaced, and n is capped by the same limits that stopped placeList. Example at scale 1:
    // item 1 gets top 435 and item 2 gets top 1395, each 960 high.
    placeList(l, c, str1, 319, 24, 30, 270, 30, 0);
    const int n = std::min(listLength(str1, c.dollar), std::min(c.listPositions, l.count()));
    for (int i = 1; i <= n; ++i) {
        Rect r = l.item(i);
        r.top = (960.0 * i - 525) * c.scale.y;
        r.height = 960 * c.scale.y;
        l.setItem(i, r, Op::TallList);
    }
}

// One property of one item; an item out of range is left alone.
void setProperty(LevelLayout &l, const PlaceContext &c, Op op, int index, int value)
{
    if (!l.valid(index)) {
        qCDebug(lcDropdown) << "item" << index << "out of range, not placed";
        return;
    }
    Rect r = l.item(index);
    switch (op) {
    case Op::SetLeft: r.left = value * c.scale.x; break;
    case Op::SetTop: r.top = value * c.scale.y; break;
    case Op::SetWidth: r.width = value * c.scale.x; break;
    case Op::SetHeight: r.height = value * c.scale.y; break;
    // Any other op leaves the item unchanged.
    default: return;
    }
    // An item not written before is recorded as Grid; a written item keeps its earlier kind.
    l.setItem(index, r, l.touched(index) ? l.kind(index) : Op::Grid);
}

}  // namespace

void applySteps(LevelLayout &l, const PlaceContext &c, std::span<const Step> steps)
{
    for (const Step &s : steps) {
        const auto &a = s.a;
        switch (s.op) {
        // A Row header ends the run, so steps of a following row are never applied.
        case Op::Row: return;
        case Op::List: placeList(l, c, s.s, a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case Op::TallList: placeTallList(l, c, s.s); break;
        case Op::Grid: placeGrid(l, c, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); break;
        case Op::Palette: placePalette(l, c, a[0], a[1], a[2]); break;
        case Op::SetLeft:
        case Op::SetTop:
        case Op::SetWidth:
        case Op::SetHeight: setProperty(l, c, s.op, a[0], a[1]); break;
        case Op::TopOf:
            // Reads the other item's top as earlier steps left it, so step order decides the
            // result; both indexes must be valid or nothing changes.
            if (l.valid(a[0]) && l.valid(a[1])) {
                Rect r = l.item(a[0]);
                r.top = l.item(a[1]).top + a[2] * c.scale.y;
                l.setItem(a[0], r, l.touched(a[0]) ? l.kind(a[0]) : Op::Grid);
            }
            break;
        case Op::TopRange:
            // The range is clamped to the level's items; items not written before are recorded as
            // List.
            for (int i = std::max(a[0], 1); i <= std::min(a[1], l.count()); ++i) {
                Rect r = l.item(i);
                r.top = a[2] * c.scale.y;
                l.setItem(i, r, l.touched(i) ? l.kind(i) : Op::List);
            }
            break;
        }
    }
}

// ---- Table lookup ---------------------------------------------------------------------

std::span<const Step> findRow(std::span<const Step> table, int32_t id)
{
    if (id == 0) return {};   // 0 ends a row's id list, never an id
    for (size_t i = 0; i < table.size(); ++i) {
        if (!isRow(table[i]) || !rowHolds(table[i], id)) continue;
        size_t end = i + 1;
        while (end < table.size() && !isRow(table[end])) ++end;
        return table.subspan(i + 1, end - i - 1);
    }
    return {};
}

std::vector<int32_t> tableIds(std::span<const Step> table)
{
    std::vector<int32_t> ids;
    for (const Step &s : table) {
        if (!isRow(s)) continue;
        // Ids are collected in table order, and duplicates are kept.
        for (int32_t v : s.a) {
            if (v == 0) break;
            ids.push_back(v);
        }
    }
    return ids;
}

std::span<const Step> menuRow(const Profile &p, int32_t menuId)
{
    // The first override with a matching id replaces the shared table's row for this profile.
    for (const RowOverride &o : p.menuOverrides)
        if (o.id == menuId) return o.steps;
    return findRow(firstLevelTable(), menuId);
}

std::span<const Step> chromeRow(const Profile &p, int32_t zhuIndex)
{
    for (const RowOverride &o : p.chromeOverrides)
        if (o.id == zhuIndex) return o.steps;
    return findRow(chromeTable(), zhuIndex);
}

// ---- Whole layouts ------------------------------------------------------------------

PlaceContext contextFor(Level level, const Profile &p, Scale s, QSizeF panel)
{
    PlaceContext c;
    c.scale = s;
    c.panel = panel;
    // The first level takes the profile's '$' setting and a parked zone size of 150; the second
    // level never counts '$' as a group and uses a zone size of 15.
    if (level == Level::First) {
        c.listPositions = p.firstListPositions;
        c.dollar = p.dollarFirstLevel;
        c.zoneParkSize = 150;
    } else {
        c.listPositions = p.secondListPositions;
        c.dollar = false;
        c.zoneParkSize = 15;
    }
    return c;
}

LevelLayout firstLevel(int32_t menuId, int32_t zhuIndex, const Profile &p, Scale s, QSizeF panel)
{
    LevelLayout l(Level::First);
    // Items start parked from the constructor; these parked zones remain unless a list step with
    // isGun places them.
    l.zoneUp = Rect{sng(-60 * s.x), sng(-60 * s.y), sng(30 * s.x), sng(30 * s.y)};
    l.zoneDown = l.zoneUp;
    const PlaceContext c = contextFor(Level::First, p, s, panel);
    applySteps(l, c, menuRow(p, menuId));
    // The chrome menus go by the pressed hotspot, whatever the menu id.
    if (zhuIndex == 86 || zhuIndex == 91 || zhuIndex == 96) applySteps(l, c, chromeRow(p, zhuIndex));
    return l;
}

LevelLayout secondLevel(int32_t key, const Profile &p, Scale s, QSizeF panel)
{
    LevelLayout l(Level::Second);
    l.zoneUp = Rect{sng(-300 * s.x), sng(-300 * s.y), sng(15 * s.x), sng(15 * s.y)};
    l.zoneDown = l.zoneUp;
    applySteps(l, contextFor(Level::Second, p, s, panel), findRow(secondLevelTable(), key));
    return l;
}

bool hasScrollPages(int32_t menuId)
{
    return menuId == 407 || menuId == 410;
}

bool scrollPage(LevelLayout &l, int32_t menuId, bool bottomPage, const Profile &p, Scale s, QSizeF panel)
{
    if (!hasScrollPages(menuId) || !p.scrollZones) return false;
    // Page rows are keyed by menu id times 100, plus 77 for the bottom page: menu 407's bottom
    // page is 40777 and its top page 40700.
    const auto steps = findRow(scrollPageTable(), menuId * 100 + (bottomPage ? 77 : 0));
    if (steps.empty()) return false;
    // Uses the first-level context; items the page row does not write keep their current geometry.
    applySteps(l, contextFor(Level::First, p, s, panel), steps);
    return true;
}

// ---- Checked-item overlay ---------------------------------------------------------------

std::optional<CheckedItem> checkedItem(const QString &stepLine, int32_t menuId, const LevelLayout &first)
{
    // Within the field, position 1 is 'D', 2 to 5 hold the menu id (compared numerically), 6 and 7
    // the item, and 8 to 10 the picture number; e.g. "D04070312C" names item 3 of menu 407 with
    // picture number "12C".
    const QString field = vb::Mid(stepLine, 96, 10);
    if (!field.startsWith(u'D')) return std::nullopt;
    if (vb::Val(vb::Mid(field, 2, 4)) != double(menuId)) return std::nullopt;
    const auto item = vb::CInt(vb::Val(vb::Mid(field, 6, 2)));
    // Fails when the two characters do not convert to an int or name no first-level item.
    if (!item || !first.valid(*item)) {
        qCDebug(lcDropdown) << "checked item names no item:" << field;
        return std::nullopt;
    }
    // The picture number becomes part of a file name: three plain characters only.
    const QString number = vb::Mid(field, 8, 3);
    if (number.size() != 3
        || !std::all_of(number.begin(), number.end(), [](QChar ch) {
               return ch.unicode() < 128 && ch.isLetterOrNumber();
           })) {
        qCDebug(lcDropdown) << "checked item with a bad picture number:" << field;
        return std::nullopt;
    }
    // Takes the item's current geometry, so first must already be laid out.
    const Rect r = first.item(*item);
    return CheckedItem{*item, r.left, r.top, number};
}

}  // namespace dropdown
