#include "demo/demoribbon.h"

#include "base/twips.h"
#include "base/vbtext.h"
#include "ribbon/dropdownnames.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/dragrules.h"
#include "workspace/ribbonrules.h"
#include "workspace/stepplan.h"

#include <algorithm>
#include <iterator>

namespace demoribbon {

namespace {

constexpr int kAppButton = 86;
constexpr int kQuickAccessLast = 91;
constexpr int kBand = 96;
constexpr int kFirstHeader = 61;
constexpr int kLastHeader = 75;
// The menus of the sheet, opened on Label4: 2099 at Label4's corner, those
// below it where the frame over Label4 begins, those above it under the frame.
constexpr int kFirstSheetMenu = 2000;
constexpr int kLastMenuOnFrame = 2098;
constexpr int kMenuOnLabel4 = 2099;
constexpr int kFirstMenuBelowFrame = 2100;
constexpr int kLastMenuBelowFrame = 2199;
// The command whose panel opens at a place of its own, though it is one of
// the commands whose panel opens below the pressed picture.
constexpr int kOwnPlace = 155;

// LblZHU(60 + n) is the header of main tab n (61 the first).
constexpr int headerOf(int tab) { return kFirstHeader - 1 + tab; }

// The flyout shared by the items whose flyout hangs below them.
const QString kSharedFlyout = QStringLiteral("012300");

// The palette buttons whose items all light up with the shared pictures.
struct PaletteButton {
    int tab;
    int zhuIndex;
};
constexpr PaletteButton kSharedPalettes[] = {{1, 25}, {1, 46}, {3, 16}, {11, 16}, {11, 21}, {13, 17}, {14, 1}, {14, 2}};

}  // namespace

Answer answerOf(const StepRecord &rec)
{
    const stepplan::RibbonClick c = stepplan::ribbonClickOf(rec);
    return {c.menuId, c.zhuIndex, c.item1, c.item2, c.jump};
}

QPointF pressPoint(std::span<const ribbon::TwipRect, ribbon::kHotspotCount> hotspots, int index, int tab)
{
    if (index < 0 || index > ribbon::kLastHotspot) return {};
    ribbon::TwipRect r = hotspots[std::size_t(index)];
    // The layers above the hotspot come first in the stacking order.
    for (const ribbon::RibbonLayer &layer : ribbon::stackingOrder()) {
        if (layer.kind != ribbon::RibbonLayer::Hotspot) continue;
        if (layer.index == index) break;
        const ribbon::TwipRect &o = hotspots[std::size_t(layer.index)];
        if (!o.hasArea() || o.left >= r.right() || o.right() <= r.left || o.top >= r.bottom() || o.bottom() <= r.top)
            continue;
        const bool acrossHeight = o.top <= r.top && o.bottom() >= r.bottom();
        const bool acrossWidth = o.left <= r.left && o.right() >= r.right();
        if (acrossHeight && o.left > r.left && o.right() >= r.right()) {
            r.width = o.left - r.left;
        } else if (acrossHeight && o.left <= r.left && o.right() < r.right()) {
            r.width = r.right() - o.right();
            r.left = o.right();
        } else if (acrossWidth && o.top > r.top && o.bottom() >= r.bottom()) {
            r.height = o.top - r.top;
        } else if (acrossWidth && o.top <= r.top && o.bottom() < r.bottom()) {
            r.height = r.bottom() - o.bottom();
            r.top = o.bottom();
        }
    }
    if (ribbon::isTextBox(tab, index) && r.hasArea())
        return {std::max(r.left + r.width / 2, r.right() - twips::sx(ribbon::kTextBoxArrowInset)), r.top + r.height / 2};
    return {r.left + r.width / 2, r.top + r.height / 2};
}

Aim aimOf(const Answer &a, int shownTab)
{
    if (a.menuId >= kFirstSheetMenu) return {Aim::Label4};
    // Below 100 the slot names its hotspot by ZhuIndex: a fixed one, or a
    // button hotspot of the tab shown.
    if (a.menuId < 100) {
        if (a.zhuIndex >= 1 && a.zhuIndex <= ribbon::kLastHotspot) return {Aim::Hotspot, a.zhuIndex};
        return {};
    }
    const int tab = a.menuId / 100;
    const int index = a.zhuIndex;
    if (index < 1 || index > ribbon::kLastTabHotspot) return {};
    if (tab == shownTab) return {Aim::Hotspot, index};
    // The workspace switches to a main tab by its header, but not while a
    // contextual tab is shown; a contextual tab has no header to switch by.
    if (ribbon::isMainTab(tab) && !ribbonrules::isContextualShown(shownTab)) return {Aim::TabHeader, headerOf(tab), tab};
    return {};
}

bool isTabHeader(int menuId) { return menuId >= kFirstHeader && menuId <= kLastHeader; }

std::optional<int> tabByHeader(int menuId, int shownTab)
{
    if (!isTabHeader(menuId) || ribbonrules::isContextualShown(shownTab)) return std::nullopt;
    return menuId % (kFirstHeader - 1);
}

// A panel that opens under its button kept on the design screen: moved up
// to end 30 twips above the bottom, then left to end 60 twips inside the
// right edge. Every limit here scales with ScaleX alone; a panel ending
// exactly at a limit stays.
QPointF keepListedPanelOnScreen(QPointF at, QSizeF panel, double scaleX)
{
    if (float(at.y() + panel.height()) > float(9000 * scaleX)) at.setY(8970 * scaleX - panel.height());
    if (float(at.x() + panel.width()) > float(15360 * scaleX)) at.setX(15300 * scaleX - panel.width());
    return at;
}

std::optional<QPointF> panelPos(int menuId, const ribbon::TwipRect &pressed, const ribbon::TwipRect &label4,
                                const ribbon::TwipRect &target, QSizeF panel, double scaleX, double scaleY)
{
    const auto onScreen = [&](QPointF at) { return keepListedPanelOnScreen(at, panel, scaleX); };
    if (menuId == kOwnPlace) return onScreen({9765 * scaleX, 930 * scaleY});
    if (ribbonrules::opensPanelBelow(menuId)) return onScreen({pressed.left, pressed.bottom()});
    if (menuId == kAppButton) return QPointF(0, 390 * scaleY);
    if (menuId == kQuickAccessLast) return QPointF(pressed.left, pressed.bottom());
    if (isTabHeader(menuId)) return std::nullopt;
    if (menuId == kBand) return QPointF(7680 * scaleX, 600 * scaleY);
    if (menuId == kMenuOnLabel4) return QPointF(label4.left, label4.top);
    if (menuId >= kFirstSheetMenu && menuId <= kLastMenuOnFrame) return QPointF(target.left, target.top);
    if (menuId >= kFirstMenuBelowFrame && menuId <= kLastMenuBelowFrame) return QPointF(target.left, target.bottom());
    return dragrules::keepPanelOnScreen({target.left + target.width / 2, target.top + target.height / 2}, panel,
                                        scaleX, scaleY);
}

Highlight itemHighlight(const QString &slot2, int ribbonTab, int zhuIndex, int menuId, int item)
{
    const bool shared = std::any_of(std::begin(kSharedPalettes), std::end(kSharedPalettes), [&](PaletteButton b) {
        return b.tab == ribbonTab && b.zhuIndex == zhuIndex;
    });
    Highlight h{shared ? QStringLiteral("0101") + dropdown::digits2(item) : dropdown::itemPictureName(menuId, item),
                std::nullopt};
    if (slot2.startsWith(u'D') && vb::fieldVal(vb::Mid(slot2, 2, 2)) == zhuIndex
        && vb::fieldVal(vb::Mid(slot2, 4, 2)) == item) {
        // The stem becomes part of a file name: plain letters and digits only.
        const QString overlay = vb::Mid(slot2, 7, 4) + QStringLiteral("00");
        h.overlay = vb::isPictureCode(overlay) ? overlay : QString();
    }
    return h;
}

QString flyoutPicture(int menuId, int item1)
{
    if (dropdown::flyoutPlace(menuId, item1) == dropdown::FlyoutPlace::BelowItem) return kSharedFlyout;
    return dropdown::flyoutPictureName(menuId, item1);
}

}  // namespace demoribbon
