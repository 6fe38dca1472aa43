// The ribbon press, the drop-down items and the dialog tab strip in the
// demonstration: the pointer goes to the button (after the header of its tab
// when another main tab is shown, or to Label4 for a menu of the sheet),
// presses it, opens the panel where the command opens it, and clicks the
// expected item, turning the page of a long list first and clicking the
// flyout's item after. Whatever the pointer cannot reach (a hotspot, panel,
// item or flyout that is not there) ends the step as a pause does: the
// pointer never aims outside what is shown.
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

// Frames r, aims the pointer at its centre and starts the phase's timer.
void FrmYanShi::aimTarget(const ribbon::TwipRect &r, Phase phase)
{
    placeWindowTwips(Shape1, r.left, r.top, r.width, r.height);
    Shape1->setVisible(ModData::KsModel == ksmodel::kTeaching);
    const QPoint centre(int(vb::roundHalfEven(r.left + r.width / 2)), int(vb::roundHalfEven(r.top + r.height / 2)));
    if (phase == Phase::Travel) {
        travelTo(centre, Leg::First);
        return;
    }
    m_travel = pointer::Travel(pointerPos(), centre, twips::scaleX());
    m_phase = phase;
    (phase == Phase::Item ? Timer6 : Timer7)->setEnabled(true);
}

// ---- the press ---------------------------------------------------------------------------

void FrmYanShi::aimRibbon()
{
    m_ribbon = demoribbon::answerOf(m_step);
    MenuId = int16_t(m_ribbon.menuId);
    ZhuIndex = int16_t(m_ribbon.zhuIndex);
    Item1J = int16_t(m_ribbon.item1);
    Item2J = int16_t(m_ribbon.item2);
    JumpStep = m_ribbon.jump;
    m_pageTurned = false;
    m_ribbonLeg = RibbonLeg::Press;
    const demoribbon::Aim aim = demoribbon::aimOf(m_ribbon, RibbonTab);
    ribbon::TwipRect r;
    switch (aim.kind) {
    case demoribbon::Aim::Pause: pauseStep(); return;
    case demoribbon::Aim::Label4: r = rectOf(Label4); break;
    case demoribbon::Aim::TabHeader: m_ribbonLeg = RibbonLeg::Header; [[fallthrough]];
    case demoribbon::Aim::Hotspot: r = hotspot(aim.hotspot); break;
    }
    if (!demoribbon::reachable(r)) {
        pauseStep();
        return;
    }
    aimTarget(r, Phase::Travel);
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
    aimTarget(r, Phase::Travel);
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
    if (MenuId < 2000) {
        const ribbon::TwipRect anchor = hotspot(ribbon::pictureAnchor(RibbonTab, ZhuIndex));
        moveWindowTwips(ImgMenu, anchor.left, anchor.top);
        if (showRibbonPicture(ImgMenu, ExamDataPath, dropdown::digits4(MenuId) + QStringLiteral("99"), PicExt))
            ImgMenu->show();
    }
    Pic1J->hide();
    // No panel picture, no panel: the items are not shown, so the step pauses.
    if (!showRibbonPicture(Pic1J, ExamDataPath, dropdown::panelPictureName(MenuId), PicExt)) {
        pauseStep();
        return;
    }
    const std::optional<QPointF> at =
        demoribbon::panelPos(MenuId, rectOf(ImgMenu), rectOf(Label4), target,
                             {widthTwips(Pic1J), heightTwips(Pic1J)}, ModData::ScaleX, ModData::ScaleY);
    if (!at) {
        // A tab header with an item: the tab is the answer, there is nothing to click.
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

void FrmYanShi::aimFirstItem()
{
    const dropdown::Rect r = itemRect(dropdown::Level::First, Item1J);
    if (r.hasArea()) {
        m_ribbonLeg = RibbonLeg::Press;
        aimTarget(r, Phase::Item);
        return;
    }
    // A long list keeps its further items on the next page: the pointer
    // turns it on the lower scroll zone, as the candidate does.
    if (demoribbon::turnsPage(MenuId) && !m_pageTurned) {
        dropdown::Rect zone = demoribbon::pageTurnZone(MenuId, ZhuIndex, {widthTwips(Pic1J), heightTwips(Pic1J)},
                                                       ModData::ScaleX, ModData::ScaleY);
        zone.left += leftTwips(Pic1J);
        zone.top += topTwips(Pic1J);
        if (zone.hasArea()) {
            m_ribbonLeg = RibbonLeg::PageTurn;
            aimTarget(zone, Phase::Item);
            return;
        }
    }
    pauseStep();
}

void FrmYanShi::turnPage()
{
    ribbonPart(DemoAction::Part::PageTurn, true);
    m_pageTurned = true;
    const QSizeF first(widthTwips(Pic1J), heightTwips(Pic1J));
    // A page picture that cannot be loaded keeps the first view's picture; the items still turn.
    showRibbonPicture(Pic1J, ExamDataPath, dropdown::scrolledPictureName(MenuId), PicExt);
    const dropdown::LevelLayout page = demoribbon::turnedPage(
        MenuId, ZhuIndex, first, {widthTwips(Pic1J), heightTwips(Pic1J)}, ModData::ScaleX, ModData::ScaleY);
    const double left = leftTwips(Pic1J), top = topTwips(Pic1J);
    for (int i = 1; i <= dropdown::kFirstItems; ++i) {
        dropdown::Rect r = page.item(i);
        // What the page leaves outside the panel is not shown.
        const bool shown = r.hasArea() && r.top >= 0 && r.bottom() <= heightTwips(Pic1J) + 1;
        r = shown ? dropdown::Rect{r.left + left, r.top + top, r.width, r.height}
                  : dropdown::Rect{left - 100, top - 100, 0, 0};
        m_items1[std::size_t(i)] = r;
    }
    aimFirstItem();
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
    if (!itemPointerArrived(Timer6)) return;
    if (m_ribbonLeg == RibbonLeg::PageTurn)
        turnPage();
    else
        Press1J();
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
    // The clicked item's highlight, at the item's own corner.
    const dropdown::Rect item = itemRect(dropdown::Level::First, Item1J);
    Img1J->clearPicture();
    moveWindowTwips(Img1J, item.left, item.top);
    for (const QString &name : demoribbon::itemHighlights(m_step.answerSlot(2), RibbonTab, ZhuIndex, MenuId, Item1J))
        showRibbonPicture(Img1J, ExamDataPath, name, PicExt);
    Img1J->setVisible(Img1J->hasPicture());

    // The flyout, with its own picture; one that cannot be opened ends the step as a pause.
    if (!dropdown::opensFlyout(MenuId, Item1J) ||
        !showRibbonPicture(Pic2J, ExamDataPath, dropdown::flyoutPictureName(MenuId, Item1J), PicExt)) {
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
    const dropdown::Rect r = itemRect(dropdown::Level::Second, Item2J);
    if (!r.hasArea()) {
        pauseStep();
        return;
    }
    aimTarget(r, Phase::Subitem);
}

void FrmYanShi::Press2J()
{
    ribbonPart(DemoAction::Part::SecondItem, false);
    Img1J->hide();
    finishStep(JumpStep);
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
