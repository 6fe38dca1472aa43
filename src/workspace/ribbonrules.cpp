/*
 * Decides what the ribbon does when the candidate hovers, presses and chooses in it, and whether
 * that answers the step. Each decision reads answer slots 1 to 4 as ten-character texts whose
 * first letter names the action and whose tenth character goes to Verdict::hit. ribbonReleased
 * turns a release on a hotspot into a Press carrying the command id, pictures, panel and its
 * place, a tab switch and the verdict; hintFrames picks the hotspots the frames mark; the click
 * functions test the first and second levels of a drop-down; the position helpers keep panels and
 * flyouts within 15360 and 9000 twips times the window's scale.
 */
#include "workspace/ribbonrules.h"

#include "base/vbtext.h"
#include "ribbon/dropdownlayout.h"
#include "ribbon/ribbonhotspots.h"

#include <algorithm>
#include <iterator>

namespace ribbonrules {

namespace {

// Command ids of the buttons that open their panel below the pressed
// picture, as ranges of consecutive ids.
struct IdRange {
    int first;
    int last;
};
// Inclusive ranges; any() scans them all, so their order does not matter.
constexpr IdRange kPanelButtons[] = {
    {102, 102}, {107, 108}, {113, 113}, {117, 117}, {121, 121}, {123, 123}, {125, 125}, {130, 130},
    {132, 132}, {136, 136}, {142, 144}, {146, 146}, {148, 148}, {151, 156}, {159, 159},
    {201, 201}, {204, 204}, {207, 207}, {209, 214}, {218, 218}, {220, 220}, {224, 224}, {235, 235},
    {301, 309}, {313, 314}, {325, 325}, {327, 327}, {329, 331},
    {403, 411}, {413, 414}, {419, 419}, {422, 422}, {425, 425},
    {504, 504}, {507, 507}, {521, 521}, {523, 523}, {525, 525}, {527, 527},
    {616, 616}, {620, 620},
    {716, 716}, {724, 724}, {726, 726},
    {1110, 1110}, {1118, 1118},
    {1202, 1202}, {1207, 1224},
    {1302, 1302}, {1310, 1313}, {1319, 1319}, {1321, 1321}, {1323, 1324}, {1326, 1326}, {1328, 1328},
    {1330, 1332},
    {1403, 1403}, {1415, 1415}, {1417, 1419}, {1422, 1422},
    {1501, 1504}, {1518, 1518},
};

// Used both as hotspot indices and as command ids in ribbonReleased.
constexpr int kAppButton = 86;
constexpr int kQuickAccessLast = 91;
constexpr int kBand = 96;
// Header indices 61 to 75 switch tabs: ribbonReleased takes index 63 to tab 3.
constexpr int kFirstHeader = 61;
constexpr int kLastHeader = 75;

// A slot as the checks read it: ten characters, or nothing (a record that
// ends inside the slot answers no action).
QString slotText(const StepRecord &step, int k)
{
    // Any other length gives an empty text, so every prefix test on it fails.
    const QString s = step.answerSlot(k);
    return s.size() == 10 ? s : QString();
}

double num(const QString &s, int start, int len) { return vb::fieldVal(vb::Mid(s, start, len)); }

// A checked-item field ("D" + menu id + item) naming this item of this menu.
bool checkedSlotNames(const StepRecord &step, int menuId, int item)
{
    const std::optional<CheckedSlot> d = checkedSlot(step);
    return d && d->menuId == menuId && d->item == item;
}

}  // namespace

std::optional<CheckedSlot> checkedSlot(const StepRecord &step)
{
    const QString d = slotText(step, 3);
    if (!d.startsWith(u'D')) return std::nullopt;
    // Only slot 3, read as menu id in characters 2-5, item in 6-7 and picture text in 8-10:
    // "D0143" then "02" gives menu 143, item 2.
    return CheckedSlot{int(num(d, 2, 4)), int(num(d, 6, 2)), vb::Mid(d, 8, 3)};
}

bool isContextualShown(int tab) { return tab >= 11 && tab <= 19; }

bool opensPanelBelow(int menuId)
{
    return std::any_of(std::begin(kPanelButtons), std::end(kPanelButtons),
                       [menuId](const IdRange &r) { return menuId >= r.first && menuId <= r.last; });
}

Verdict ribbonHit(const StepRecord &step, int menuId)
{
    for (int k = 1; k <= 4; ++k) {
        const QString s = slotText(step, k);
        // Characters 6-9 "0000" mean a button with no item; characters 2-5 compare as a number, so
        // "0143" matches 143. The first matching slot decides.
        if (!s.startsWith(u'H') || vb::Mid(s, 6, 4) != u"0000" || num(s, 2, 4) != menuId) continue;
        return Verdict::hit(vb::Mid(s, 10, 1));
    }
    return Verdict::none();
}

Press ribbonReleased(const StepRecord &step, int ribbonTab, int index, int button)
{
    Press p;
    p.zhuIndex = index;
    p.menuId = ribbon::menuIdOf(ribbonTab, index);
    // Any button but the left one computes no verdict; only the band index opens its panel.
    if (button != 1) {
        if (index == kBand) {
            p.panel = PanelPlace::Band;
            p.panelPicture = dropdown::panelPictureName(kBand);
        }
        return p;
    }
    p.pressedPicture = ribbon::pressedPictureName(ribbonTab, index);
    // The hover placed ImgMenu (at a split button's partner for its second
    // half); only the application button and the last quick-access button
    // move it themselves.
    if (index == kAppButton || index == kQuickAccessLast) p.pictureAt = index;
    p.hidePanel = true;
    const int id = p.menuId;
    // The last quick-access id opens below like the table's ids; header ids switch tabs only while
    // no contextual tab shows.
    if (opensPanelBelow(id) || id == kQuickAccessLast) {
        p.panel = PanelPlace::BelowPicture;
    } else if (id == kAppButton) {
        p.panel = PanelPlace::AppMenu;
    } else if (id >= kFirstHeader && id <= kLastHeader && !isContextualShown(ribbonTab)) {
        p.newTab = index - 60;
        // With "W" at Image6Tab, Image6 shows exactly when the next digit equals the new tab.
        if (step.slice(stepcol::Image6Tab, 1) == u"W")
            p.image6Visible = step.number(stepcol::Image6Tab + 1, 1) == p.newTab;
    }
    // A panel picture is named only when a panel opens.
    if (p.panel != PanelPlace::None) p.panelPicture = dropdown::panelPictureName(id);
    p.armHintFrames = true;
    p.verdict = ribbonHit(step, id);
    return p;
}

QPointF keepPanelOnScreen(QPointF at, QSizeF panel, double scaleX, double scaleY)
{
    // A panel past 15360 twips, scaled, is moved to end at 15300, and one past 9000 to end at
    // 8970: at scale 1, width 3000 at x 13000 moves to 12300.
    if (float(at.x() + panel.width()) > float(15360 * scaleX)) at.setX(15300 * scaleX - panel.width());
    if (float(at.y() + panel.height()) > float(9000 * scaleY)) at.setY(8970 * scaleY - panel.height());
    return at;
}

QPointF keepBandPanelOnScreen(QPointF at, QSizeF panel, double scaleX)
{
    // The band panel ends flush at 15360 and is never moved vertically.
    if (float(at.x() + panel.width()) > float(15360 * scaleX)) at.setX(15360 * scaleX - panel.width());
    return at;
}

Hover ribbonHovered(int ribbonTab, int zhuIndex, int index)
{
    Hover h;
    // Hovering the pressed hotspot is ignored; hovering the band returns an empty, not ignored,
    // Hover.
    if (index == zhuIndex) {
        h.ignored = true;
        return h;
    }
    if (index == kBand) return h;
    h.picture = ribbon::hoverPictureName(ribbonTab, index);
    h.pictureAt = ribbon::pictureAnchor(ribbonTab, index);
    return h;
}

namespace {
// A frame named by a slot shows; it moves only onto a target that exists.
void name(FrameTarget &frame, int target, int first, int last)
{
    // A slot names its frame even when its target is out of range; the frame's index then stays as
    // it was.
    frame.named = true;
    if (target >= first && target <= last) frame.index = target;
}
}  // namespace

HintFrames hintFrames(const StepRecord &step, int ribbonTab, int menuId)
{
    HintFrames f;
    // Slot 1 is read after slot 3, so its in-range target overwrites slot 3's in shapeMenu.
    const struct {
        int slot;
        FrameTarget HintFrames::*frame;
    } order[] = {{3, &HintFrames::shapeMenu}, {2, &HintFrames::shapeMenu2}, {1, &HintFrames::shapeMenu}};
    for (const auto &o : order) {
        const QString s = slotText(step, o.slot);
        const QString code = s.left(2);
        // "D0" and "D1" mark ribbon buttons only in slots 2 and 3.
        const bool ribbonCode = code == u"H0" || code == u"H1" || (o.slot != 1 && (code == u"D0" || code == u"D1"));
        if (ribbonCode) {
            const int tab = int(num(s, 2, 2));
            const int hot = int(num(s, 4, 2));
            std::optional<int> target;
            // Characters 2-3 give the tab, 4-5 the hotspot. A slot on another tab 1-9 points at
            // that tab's header, tab + 60; e.g. tab 3 gives 63, replacing even a hotspot of 86 or
            // more.
            if (hot >= 86 || tab == ribbonTab) target = hot;
            if (tab != ribbonTab && tab >= 1 && tab <= 9) target = tab + 60;
            if (target) name(f.*o.frame, *target, 0, ribbon::kLastHotspot);
        }
        // Above 2000 an "H20" slot names the item in characters 6-7; at exactly 2000 neither item
        // rule applies.
        if (menuId > 2000 && s.startsWith(u"H20")) name(f.shape1J, int(num(s, 6, 2)), 1, dropdown::kFirstItems);
        // The drop-down of the slot's own button or menu, open: its item.
        const int item = int(num(s, 6, 2));
        // Later slots in the order overwrite shape1J, so slot 1's item wins.
        if (ribbonCode && menuId > 0 && menuId < 2000 && int(num(s, 2, 4)) == menuId && item >= 1)
            name(f.shape1J, item, 1, dropdown::kFirstItems);
    }
    // Slot 4 frames no ribbon button; where the answer box takes slots 1-3
    // (a font typed or chosen from its list) it alone names the item.
    const QString s4 = slotText(step, 4);
    if (s4.startsWith(u"H0") || s4.startsWith(u"H1")) {
        const int item = int(num(s4, 6, 2));
        // Slot 4 names the item only when no earlier slot did.
        if (menuId > 0 && menuId < 2000 && int(num(s4, 2, 4)) == menuId && item >= 1 && !f.shape1J.named)
            name(f.shape1J, item, 1, dropdown::kFirstItems);
    }
    return f;
}

ribbon::TwipRect frameRect(const ribbon::TwipRect &hotspot, double scaleY)
{
    // The frame starts 15 twips, scaled, below the hotspot's top and keeps its bottom edge.
    return {hotspot.left, hotspot.top + 15 * scaleY, hotspot.width, hotspot.height - 15 * scaleY};
}

Verdict firstLevelClicked(const StepRecord &step, int menuId, int item)
{
    const QString key = dropdown::flyoutKeyText(menuId, item);
    for (int k = 1; k <= 4; ++k) {
        const QString s = slotText(step, k);
        // Characters 8-9 "00" mark a first-level item; characters 2-7 must equal the text
        // flyoutKeyText builds.
        if (!s.startsWith(u'H') || vb::Mid(s, 8, 2) != u"00" || vb::Mid(s, 2, 6) != key) continue;
        return Verdict::hit(vb::Mid(s, 10, 1));
    }
    // A checked-item slot naming this item answers Next instead of a hit.
    if (checkedSlotNames(step, menuId, item)) return Verdict::next();
    return Verdict::none();
}

Verdict secondLevelClicked(const StepRecord &step, int menuId, int item1J, int item)
{
    for (int k = 1; k <= 4; ++k) {
        const QString s = slotText(step, k);
        // Menu id in characters 2-5, first-level item in 6-7 and second-level item in 8-9, each
        // compared as a number.
        if (!s.startsWith(u'H') || num(s, 2, 4) != menuId || num(s, 6, 2) != item1J || num(s, 8, 2) != item)
            continue;
        return Verdict::hit(vb::Mid(s, 10, 1));
    }
    return Verdict::none();
}

QPointF flyoutPos(dropdown::FlyoutPlace place, const ribbon::TwipRect &panel, const ribbon::TwipRect &item,
                  QSizeF flyout, double scaleX, double scaleY)
{
    switch (place) {
    case dropdown::FlyoutPlace::BelowItem:
        return {panel.left + item.left, panel.top + item.top + item.height};
    case dropdown::FlyoutPlace::Fixed:
        return {2010 * scaleX, 660 * scaleY};
    case dropdown::FlyoutPlace::BesidePanel:
        break;
    }
    // Beside the panel, overlapping its right edge by 15 scaled twips; past the bottom it is
    // lifted to end at 8940, past the right edge it flips to the panel's left side.
    QPointF at(panel.left + panel.width - 15 * scaleX, panel.top + item.top);
    if (float(at.y() + flyout.height()) > float(8940 * scaleY)) at.setY(8940 * scaleY - flyout.height());
    if (float(at.x() + flyout.width()) > float(15360 * scaleX)) at.setX(panel.left - flyout.width() + 15 * scaleX);
    return at;
}

int highlightLeftItem(int zhuIndex, int item)
{
    // On the application button, items 12 and 13 highlight left items 4 and 5.
    if (zhuIndex == kAppButton && (item == 12 || item == 13)) return item - 8;
    return item;
}

QStringList firstLevelHighlights(const StepRecord &step, int ribbonTab, int zhuIndex, int menuId, int item)
{
    QStringList names;
    const bool shared = ((zhuIndex == 25 || zhuIndex == 46) && ribbonTab == 1)
                        || ((zhuIndex == 11 || zhuIndex == 12 || zhuIndex == 21 || zhuIndex == 23) && ribbonTab == 13)
                        || menuId == 2099;
    names << (shared ? QStringLiteral("0101") + dropdown::digits2(item) : dropdown::itemPictureName(menuId, item));
    // On tab 2 or 12, hotspot 7 adds pictures named from item % 100, so item 105 uses 5 for both
    // "0207" and "0208".
    if ((ribbonTab == 2 || ribbonTab == 12) && zhuIndex == 7) {
        const QString two = dropdown::digits2(item % 100);
        names << QStringLiteral("0207") + two;
        if (item == 88 || item == 99) names << QStringLiteral("0207") + two + QStringLiteral("01");
        if (item > 99) names << QStringLiteral("0208") + two;
    }
    if (checkedSlotNames(step, menuId, item))
        names << dropdown::checkedItemPictureName(checkedSlot(step)->picture, true);
    // A name function that gives an empty text adds nothing to the list.
    names.removeAll(QString());
    return names;
}

Zone zoneAt(QPointF at, const ribbon::TwipRect &top, const ribbon::TwipRect &bottom)
{
    // Top is tested first, so a point inside both zones counts as Top.
    if (top.contains(at.x(), at.y())) return Zone::Top;
    if (bottom.contains(at.x(), at.y())) return Zone::Bottom;
    return Zone::None;
}

}  // namespace ribbonrules
