// The ribbon press, the drop-down items and the dialog tab strip in the
// demonstration: the pointer goes to the button (after the header of its tab
// when another main tab is shown, or to Label4 for a menu of the sheet),
// presses it, opens the panel where the command opens it, and clicks the
// expected item, then the flyout's item. A button the pointer cannot reach
// (a hotspot that is not placed) or a flyout picture that is not there ends
// the step as a pause does. An item the drop-down leaves parked is aimed at
// where it is parked, beside the panel's corner; a tab header pressed with
// an item, and an item without a flyout of its own, leave the demonstration
// waiting on its step until it is stopped.
#include "demo/frmyanshi.h"

#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "ribbon/dropdownnames.h"
#include "ribbon/dropdowntarget.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/picturestore.h"
#include "workspace/ribbonrules.h"
#include "workspace/tabrules.h"

namespace {

bool demoRunning() { return ModData::DemoRunning != 0; }

ribbon::TwipRect rectOf(const QWidget *w) { return planapply::twipRect(w); }

}  // namespace

// The drop-down layouts on the demonstration's item hotspots: kept as
// rectangles in window twips (the pointer only aims at them).
class DemoDropdowns : public dropdown::DropdownTarget {
public:
    explicit DemoDropdowns(FrmYanShi &w) : m_w(w) {}
    const dropdown::Profile &profile() const override { return dropdown::kDemoProfile; }
    int16_t menuId() const override { return m_w.MenuId; }
    int16_t zhuIndex() const override { return m_w.ZhuIndex; }
    int16_t item1J() const override { return m_w.Item1J; }
    QString stepLine() const override { return m_w.m_step.line(); }
    QSizeF panelSize(dropdown::Level l) const override
    {
        const VbPicture *p = l == dropdown::Level::First ? m_w.Pic1J : m_w.Pic2J;
        return {widthTwips(p), heightTwips(p)};
    }
    QPointF panelPos(dropdown::Level l) const override
    {
        const VbPicture *p = l == dropdown::Level::First ? m_w.Pic1J : m_w.Pic2J;
        return {leftTwips(p), topTwips(p)};
    }
    dropdown::Rect itemRect(dropdown::Level l, int i) const override { return m_w.itemRect(l, i); }
    void setItemRect(dropdown::Level l, int i, const dropdown::Rect &r) override
    {
        if (l == dropdown::Level::First && i >= 1 && i <= dropdown::kFirstItems) m_w.m_items1[std::size_t(i)] = r;
        if (l == dropdown::Level::Second && i >= 1 && i <= dropdown::kSecondItems) m_w.m_items2[std::size_t(i)] = r;
    }
    void clearHighlight(dropdown::Level l) override
    {
        if (l == dropdown::Level::First) m_w.Img1J->clearPicture();
    }

private:
    FrmYanShi &m_w;
};

dropdown::Rect FrmYanShi::itemRect(dropdown::Level level, int index) const
{
    if (level == dropdown::Level::First && index >= 1 && index <= dropdown::kFirstItems)
        return m_items1[std::size_t(index)];
    if (level == dropdown::Level::Second && index >= 1 && index <= dropdown::kSecondItems)
        return m_items2[std::size_t(index)];
    return dropdown::kParked;
}

namespace {

// A drop-down picture of the ribbon folder; false when it cannot be loaded.
bool showRibbonPicture(VbPicture *control, const QString &folder, const QString &name, const QString &ext)
{
    if (name.isEmpty()) return false;
    const QImage image = PictureStore::instance().load(folder + name + ext);
    if (image.isNull()) return false;
    control->setPicture(image);
    return true;
}

}  // namespace

void FrmYanShi::ribbonPart(DemoAction::Part part, bool partial)
{
    DemoAction a{m_kind, DemoStep, pointerPos(), {}, {}, 0, 0, {}};
    a.part = part;
    a.partial = partial;
    perform(a);
}

// Frames r, aims the pointer at its centre (or at `at`) and starts the phase's timer.
void FrmYanShi::aimTarget(const ribbon::TwipRect &r, Phase phase, std::optional<QPointF> at)
{
    placeWindowTwips(Shape1, r.left, r.top, r.width, r.height);
    Shape1->setVisible(ModData::KsModel == ksmodel::kTeaching);
    const QPointF aim = at.value_or(QPointF(r.left + r.width / 2, r.top + r.height / 2));
    const QPoint centre(int(vb::roundHalfEven(aim.x())), int(vb::roundHalfEven(aim.y())));
    if (phase == Phase::Travel) {
        travelTo(centre, Leg::First);
        return;
    }
    m_travel = pointer::Travel(pointerPos(), centre, twips::scaleX());
    m_phase = phase;
    (phase == Phase::Item ? Timer6 : Timer7)->setEnabled(true);
}

// ---- the press ---------------------------------------------------------------------------

QPointF FrmYanShi::pressPointOf(int index) const
{
    std::array<ribbon::TwipRect, ribbon::kHotspotCount> rects;
    for (int i = 0; i <= ribbon::kLastHotspot; ++i) rects[std::size_t(i)] = hotspot(i);
    return demoribbon::pressPoint(rects, index, MenuId >= 100 && MenuId < 2000 ? MenuId / 100 : RibbonTab);
}

void FrmYanShi::aimRibbon()
{
    m_ribbon = demoribbon::answerOf(m_step);
    MenuId = int16_t(m_ribbon.menuId);
    ZhuIndex = int16_t(m_ribbon.zhuIndex);
    Item1J = int16_t(m_ribbon.item1);
    Item2J = int16_t(m_ribbon.item2);
    JumpStep = m_ribbon.jump;
    m_ribbonLeg = RibbonLeg::Press;
    // A fixed hotspot is laid out again before it is framed, so the frame
    // and the target are the table's.
    if (MenuId < 100) ElseToolCSH();
    const demoribbon::Aim aim = demoribbon::aimOf(m_ribbon, RibbonTab);
    ribbon::TwipRect r;
    switch (aim.kind) {
    case demoribbon::Aim::Pause: pauseStep(); return;
    case demoribbon::Aim::Label4: r = rectOf(Label4); break;
    case demoribbon::Aim::TabHeader:
        m_ribbonLeg = RibbonLeg::Header;
        parkGreenFrame(twips::sx(demoplace::kFrameAtHeaderLeft));
        [[fallthrough]];
    case demoribbon::Aim::Hotspot: r = hotspot(aim.hotspot); break;
    }
    if (!demoribbon::reachable(r)) {
        pauseStep();
        return;
    }
    if (aim.kind == demoribbon::Aim::Label4)
        aimTarget(r, Phase::Travel);
    else
        aimTarget(r, Phase::Travel, pressPointOf(aim.hotspot));
}

// TimerDqMenu: the pointer stands on the header; the button's tab is shown and
// the pointer goes on to the button. A tab picture that cannot be loaded
// still gets its hotspots (the shared layout); a button the tab does not
// place ends the step as a pause.
void FrmYanShi::TimerDqMenu_Timer()
{
    TimerDqMenu->setEnabled(false);
    RibbonTab = int16_t(MenuId / 100);
    if (m_step.image6Tab().startsWith(u'W')) Image6->setVisible(m_step.number(stepcol::Image6Tab + 1, 1) == RibbonTab);
    PicMenu->show();
    ToolCSH();
    m_ribbonLeg = RibbonLeg::Press;
    const ribbon::TwipRect r = hotspot(ZhuIndex);
    if (!demoribbon::reachable(r)) {
        pauseStep();
        return;
    }
    aimTarget(r, Phase::Travel, pressPointOf(ZhuIndex));
}

void FrmYanShi::PressZHU()
{
    const bool items = Item1J != 0 || Item2J != 0;
    ribbonPart(DemoAction::Part::Press, items);
    ImgMenu->clearPicture();
    ImgElse->clearPicture();
    if (!items) {
        finishStep(JumpStep);
        return;
    }
    const ribbon::TwipRect target = rectOf(Shape1);
    // The pressed picture, at the corner of the button (of a split button's first half).
    const int anchor = ribbon::pictureAnchor(RibbonTab, ZhuIndex);
    if (anchor >= 0 && anchor <= ribbon::kLastHotspot) {
        const ribbon::TwipRect at = hotspot(anchor);
        moveWindowTwips(ImgMenu, at.left, at.top);
    }
    if (showRibbonPicture(ImgMenu, ExamDataPath, dropdown::digits4(MenuId) + QStringLiteral("99"), PicExt))
        ImgMenu->show();
    Pic1J->hide();
    if (demoribbon::isTabHeader(MenuId)) {
        // A tab header with an item: the header switches the tab (not while a
        // contextual tab is shown) and nothing follows: no timer runs, so the
        // demonstration waits on the step until it is stopped.
        if (const std::optional<int> tab = demoribbon::tabByHeader(MenuId, RibbonTab)) {
            RibbonTab = int16_t(*tab);
            if (m_step.image6Tab().startsWith(u'W'))
                Image6->setVisible(m_step.number(stepcol::Image6Tab + 1, 1) == RibbonTab);
            ToolCSH();
        }
        m_phase = Phase::Idle;
        return;
    }
    // A panel picture that cannot be loaded leaves the picture Pic1J had,
    // shown at the new place; its items are laid out and clicked all the same.
    showRibbonPicture(Pic1J, ExamDataPath, dropdown::panelPictureName(MenuId), PicExt);
    const std::optional<QPointF> at =
        demoribbon::panelPos(MenuId, rectOf(ImgMenu), rectOf(Label4), target,
                             {widthTwips(Pic1J), heightTwips(Pic1J)}, ModData::ScaleX, ModData::ScaleY);
    if (!at) {
        pauseStep();
        return;
    }
    moveWindowTwips(Pic1J, at->x(), at->y());
    Pic1J->show();
    DemoDropdowns dd(*this);
    dropdown::Tool1JCSH(dd);
    aimFirstItem();
}

// ---- the items -----------------------------------------------------------------------------

// The expected item, placed or parked; a number that names no item hotspot
// leaves the aim where it was, so the pointer clicks where it stands.
void FrmYanShi::aimFirstItem()
{
    const bool named = Item1J >= 1 && Item1J <= dropdown::kFirstItems;
    m_ribbonLeg = RibbonLeg::Press;
    aimTarget(named ? itemRect(dropdown::Level::First, Item1J) : rectOf(Shape1), Phase::Item);
}

// One tick of an item pointer (Timer6, Timer7); true when it arrived, the
// marker blinking and the timer stopped.
bool FrmYanShi::itemPointerArrived(VbTimer *timer)
{
    if (!demoRunning() || !moveAlong()) return false;
    blinkAt();
    timer->setEnabled(false);
    return true;
}

void FrmYanShi::Timer6_Timer()
{
    if (itemPointerArrived(Timer6)) Press1J();
}

void FrmYanShi::Timer7_Timer()
{
    if (itemPointerArrived(Timer7)) Press2J();
}

void FrmYanShi::Press1J()
{
    ribbonPart(DemoAction::Part::FirstItem, Item2J != 0);
    if (Item2J == 0) {
        finishStep(JumpStep);
        return;
    }
    const bool named = Item1J >= 1 && Item1J <= dropdown::kFirstItems;
    const dropdown::Rect item = itemRect(dropdown::Level::First, Item1J);

    // The flyout, with its own picture; one that cannot be opened ends the
    // click there, as a pause. An item without a flyout opens none and
    // starts no pointer: the demonstration waits on the step.
    if (dropdown::opensFlyout(MenuId, Item1J)) {
        if (!showRibbonPicture(Pic2J, ExamDataPath, demoribbon::flyoutPicture(MenuId, Item1J), PicExt)) {
            pauseStep();
            return;
        }
        const ribbon::TwipRect panel = rectOf(Pic1J);
        const ribbon::TwipRect inPanel{item.left - panel.left, item.top - panel.top, item.width, item.height};
        const QPointF at = ribbonrules::flyoutPos(dropdown::flyoutPlace(MenuId, Item1J), panel, inPanel,
                                                  {widthTwips(Pic2J), heightTwips(Pic2J)}, ModData::ScaleX,
                                                  ModData::ScaleY);
        moveWindowTwips(Pic2J, at.x(), at.y());
        Pic2J->show();
        DemoDropdowns dd(*this);
        dropdown::Tool2JCSH(dd);
        const bool named2 = Item2J >= 1 && Item2J <= dropdown::kSecondItems;
        aimTarget(named2 ? itemRect(dropdown::Level::Second, Item2J) : rectOf(Shape1), Phase::Subitem);
    }

    // The clicked item's highlight, at the item's own corner: its picture,
    // or the item-state overlay instead; a picture that cannot be loaded
    // leaves the item without one.
    if (named) moveWindowTwips(Img1J, item.left, item.top);
    const demoribbon::Highlight h =
        demoribbon::itemHighlight(m_step.answerSlot(2), RibbonTab, ZhuIndex, MenuId, Item1J);
    if (!showRibbonPicture(Img1J, ExamDataPath, h.picture, PicExt)) return;
    if (h.overlay && !showRibbonPicture(Img1J, ExamDataPath, *h.overlay, QStringLiteral(".mxy"))) return;
    Img1J->show();
}

void FrmYanShi::Press2J()
{
    if (Item2J == 0) return;
    ribbonPart(DemoAction::Part::SecondItem, false);
    finishStep(JumpStep);
    Img1J->hide();
}

// ---- the dialog tab strip ------------------------------------------------------------------

// The click has blinked on the expected tab: the dialog shows it in front, as the
// workspace shows it for that click, and the step's own action follows.
void FrmYanShi::chooseDialogTab()
{
    ribbonPart(DemoAction::Part::DialogTab, true);
    const tabrules::TabClick click =
        tabrules::tabClicked(m_step, tabrules::rowValues(TabStripRow(Laid.tabRow)), Laid.expectedTab, Laid.hintText);
    if (!click.carrierPicture.isEmpty()) showDataPicture(overlayImage(Laid.carrier), click.carrierPicture);
    Label1->show();
    placeWindowTwips(Label1, leftTwips(Label1), topTwips(Label1), twips::sx(Laid.label1Width),
                     twips::sy(Laid.label1Height));
    Shape1->setGeometry(Label1->geometry());
    LHelp->setCaption(click.hint);
    m_kind = demostep::kindBehindTab(m_step);
    m_leg = Leg::First;
    MuBiaoWei();
}
