// The ribbon: presses and hovers of the hotspots LblZHU, and the frames that
// teaching mode puts round the expected button (TimerDisFK). What an event
// means is decided by ribbonrules; this file shows it.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "workspace/ribbonrules.h"

#include <optional>

namespace {

// A frame whose slot names no hotspot or item is not moved, but still shows
// (where it stood) when the hint label does.
void placeFrame(VbShape *frame, std::optional<ribbon::TwipRect> target, bool visible)
{
    if (target) {
        const ribbon::TwipRect r = ribbonrules::frameRect(*target, ModData::ScaleY);
        placeWindowTwips(frame, r.left, r.top, r.width, r.height);
    }
    frame->setVisible(visible);
    frame->raise();
}

}  // namespace

void FrmMain::connectRibbon()
{
    for (int i : LblZHU.indexes()) {
        connect(LblZHU(i)->events(), &VbEvents::MouseUp, this,
                [this, i](int button, int, double x, double y) { LblZHU_MouseUp(i, button, x, y); });
        connect(LblZHU(i)->events(), &VbEvents::MouseMove, this, [this, i](int, int, double, double) { LblZHU_MouseMove(i); });
    }
    connect(TimerDisFK, &VbTimer::Timer, this, &FrmMain::TimerDisFK_Timer);
}

void FrmMain::LblZHU_MouseUp(int index, int button, double x, double y)
{
    beginAction();
    const ribbonrules::Press p = ribbonrules::ribbonReleased(StepRecord(ModData::StepLine), RibbonTab, index, button);
    ZhuIndex = int16_t(p.zhuIndex);
    MenuId = int16_t(p.menuId);

    if (p.panel == ribbonrules::PanelPlace::Band) {
        // An open panel simply takes the band panel's picture and place.
        loadPanelPicture(p.panelPicture);
        const QPointF at(x * ModData::ScaleX, topTwips(LblZHU(index)) + y * ModData::ScaleY);
        openFirstLevel(ribbonrules::keepBandPanelOnScreen(at, panelSize(dropdown::Level::First), ModData::ScaleX));
        return;
    }
    if (p.pressedPicture.isEmpty()) return;   // not the left button

    // A pressed picture that cannot be loaded leaves ImgMenu empty.
    ImgMenu->clearPicture();
    if (p.pictureAt >= 0) {
        const ribbon::TwipRect anchor = hotspot(p.pictureAt);
        moveWindowTwips(ImgMenu, anchor.left, anchor.top);
    }
    showPicture(ImgMenu, ExamDataPath + p.pressedPicture + picExt());

    if (p.hidePanel) Pic1J->hide();
    if (p.panel != ribbonrules::PanelPlace::None) {
        // A panel picture that cannot be loaded keeps the one Pic1J had; the
        // panel still opens and its items are still placed.
        loadPanelPicture(p.panelPicture);
        const QPointF at = p.panel == ribbonrules::PanelPlace::AppMenu
                               ? QPointF(0, 390 * ModData::ScaleY)
                               : QPointF(leftTwips(PicMenu) + leftTwips(ImgMenu),
                                         topTwips(PicMenu) + topTwips(ImgMenu) + heightTwips(ImgMenu));
        openFirstLevel(ribbonrules::keepPanelOnScreen(at, panelSize(dropdown::Level::First), ModData::ScaleX,
                                                      ModData::ScaleY));
    }
    if (p.newTab) {
        RibbonTab = int16_t(p.newTab);
        if (p.image6Visible) Image6->setVisible(*p.image6Visible);
        ToolCSH();
    }
    if (p.armHintFrames && !LHelp->isHidden()) TimerDisFK->setEnabled(true);
    judge(p.verdict);
}

void FrmMain::LblZHU_MouseMove(int index)
{
    const ribbonrules::Hover h = ribbonrules::ribbonHovered(RibbonTab, ZhuIndex, index);
    if (h.ignored) return;
    ZhuIndex = -1;
    Pic1J->hide();
    Pic2J->hide();
    ImgMenu->clearPicture();
    if (h.pictureAt < 0) return;   // the bare ribbon band
    const ribbon::TwipRect anchor = hotspot(h.pictureAt);
    moveWindowTwips(ImgMenu, anchor.left, anchor.top);
    showPicture(ImgMenu, ExamDataPath + h.picture + picExt());
}

void FrmMain::TimerDisFK_Timer()
{
    TimerDisFK->setEnabled(false);
    ShapeMenu->hide();
    ShapeMenu2->hide();
    Shape1J->hide();
    const bool on = !LHelp->isHidden();
    const ribbonrules::HintFrames f = ribbonrules::hintFrames(StepRecord(ModData::StepLine), RibbonTab, MenuId);
    using Rect = std::optional<ribbon::TwipRect>;
    const auto onHotspot = [this](const ribbonrules::FrameTarget &t) {
        return t.placed() ? Rect(hotspot(t.index)) : std::nullopt;
    };
    if (f.shapeMenu.named) placeFrame(ShapeMenu, onHotspot(f.shapeMenu), on);
    if (f.shapeMenu2.named) placeFrame(ShapeMenu2, onHotspot(f.shapeMenu2), on);
    if (f.shape1J.named)
        placeFrame(Shape1J, f.shape1J.placed() ? Rect(itemRect(dropdown::Level::First, f.shape1J.index)) : std::nullopt,
                   on);
}
