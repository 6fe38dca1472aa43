// Drags: the overlay picture Image5, the second hotspot Label4 with its
// rubber band Shape6, and the drop-downs opened from the sheet at Label4.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"

#include <algorithm>
#include <cstdint>

namespace {

QPointF pointOn(const QWidget *w, double x, double y) { return {leftTwips(w) + x, topTwips(w) + y}; }

// DragTop is a 16-bit field: a picture carried past it (a tall screen, a
// pointer far below) stops at its end instead of wrapping.
int16_t topField(double top)
{
    return int16_t(std::clamp(vb::roundHalfEven(top), double(INT16_MIN), double(INT16_MAX)));
}

}  // namespace

void FrmMain::connectDrags()
{
    connect(Image5->events(), &VbEvents::MouseDown, this, [this](int, int, double x, double y) {
        m_image5Pointer = pointOn(Image5, x, y);
    });
    connect(Image5->events(), &VbEvents::MouseMove, this,
            [this](int button, int, double x, double y) { Image5_MouseMove(button, x, y); });
    connect(Image5->events(), &VbEvents::MouseUp, this, [this](int, int, double, double) {
        m_image5Pointer.reset();
        Image5_MouseUp();
    });
    connect(Label4->events(), &VbEvents::MouseDown, this, &FrmMain::Label4_MouseDown);
    connect(Label4->events(), &VbEvents::MouseMove, this,
            [this](int, int shift, double x, double y) { Label4_MouseMove(shift, x, y); });
    connect(Label4->events(), &VbEvents::MouseUp, this, &FrmMain::Label4_MouseUp);
}

// ---- Image5 ----------------------------------------------------------------------------

void FrmMain::Image5_MouseMove(int button, double x, double y)
{
    const dragrules::Image5Place now{double(DragLeft), double(DragTop)};
    const QPointF at = pointOn(Image5, x, y);
    const dragrules::Image5Place to =
        dragrules::image5Dragged(StepRecord(ModData::StepLine), button, now, m_image5Pointer.value_or(at), at);
    // Every move of a held picture is the new start, also one made with another
    // button down, which moves nothing: no later move makes up for it.
    if (m_image5Pointer || button == 1) m_image5Pointer = at;
    if (to == now) return;
    DragLeft = int32_t(vb::roundHalfEven(to.left));
    DragTop = topField(to.top);
    moveWindowTwips(Image5, DragLeft, DragTop);
}

void FrmMain::Image5_MouseUp()
{
    const dragrules::Image5Release r = dragrules::image5Released(
        StepRecord(ModData::StepLine), {double(DragLeft), double(DragTop)}, ModData::ScaleX, ModData::ScaleY);
    DragLeft = int32_t(vb::roundHalfEven(r.place.left));
    DragTop = topField(r.place.top);
    moveWindowTwips(Image5, r.place.left, r.place.top);
    judge(r.verdict);
}

// ---- Label4 ----------------------------------------------------------------------------

void FrmMain::showBand()
{
    BandDragging = m_band.dragging ? -1 : 0;
    BandLeft = int32_t(vb::roundHalfEven(m_band.rect.left()));
    BandTop = int32_t(vb::roundHalfEven(m_band.rect.top()));
    if (m_band.shown) {
        placeWindowTwips(Shape6, m_band.rect.left(), m_band.rect.top(), m_band.rect.width(), m_band.rect.height());
        Shape6->show();
        Shape6->raise();
    } else {
        Shape6->hide();
    }
}

void FrmMain::Label4_MouseDown(int button, int shift, double x, double y)
{
    beginAction();
    const Verdict v = dragrules::label4Pressed(StepRecord(ModData::StepLine), button, shift,
                                               pointOn(Label4, x, y), m_band);
    showBand();
    judge(v);
}

void FrmMain::Label4_MouseMove(int shift, double x, double y)
{
    const StepRecord rec(ModData::StepLine);
    const QPointF at = pointOn(Label4, x, y);
    const QList<dragrules::SheetMenu> menus = dragrules::label4Moved(rec, shift, at, m_band);
    showBand();
    if (m_band.dragging) applyPointer(Label4, m_band.pointer, rec);
    for (const dragrules::SheetMenu &m : menus) openSheetMenu(m, at);
}

void FrmMain::Label4_MouseUp(int button, int shift, double x, double y)
{
    // The release of a press that already answered the step belongs to that
    // spent action: it opens nothing and judges nothing.
    if (m_gate.spent()) return;
    const StepRecord rec(ModData::StepLine);
    const QPointF at = pointOn(Label4, x, y);
    const QRectF label1(leftTwips(Label1), topTwips(Label1), widthTwips(Label1), heightTwips(Label1));
    const dragrules::Label4Release r =
        dragrules::label4Released(rec, button, shift, at, label1, ModData::ScaleX, ModData::ScaleY, m_band,
                                  ModData::CommonFile, Text1->text());
    showBand();
    applyPointer(Label4, m_band.pointer, rec);
    for (const dragrules::SheetMenu &m : r.menus) openSheetMenu(m, at);
    judge(r.verdict);
}

// ---- drop-downs opened from the sheet ---------------------------------------------------

void FrmMain::openSheetMenu(const dragrules::SheetMenu &menu, QPointF pointer)
{
    if (menu.showElse && showDataPicture(ImgElse, menu.elsePicture)) {
        ImgElse->show();
        ImgElse->raise();
    } else {
        ImgElse->hide();
    }
    MenuId = int16_t(menu.menuId);
    loadPanelPicture(QStringLiteral("%1").arg(menu.menuId, 4, 10, QLatin1Char('0')) + QStringLiteral("00"));
    QPointF at(leftTwips(Label4), topTwips(Label4));
    if (menu.place == dragrules::SheetMenu::BelowLabel4) at.ry() += heightTwips(Label4);
    if (menu.place == dragrules::SheetMenu::AtPointer)
        at = dragrules::keepPanelOnScreen(pointer, panelSize(dropdown::Level::First), ModData::ScaleX,
                                          ModData::ScaleY);
    moveWindowTwips(Pic1J, at.x(), at.y());
    Pic1J->show();
    Pic1J->raise();
    Tool1JCSH();
    // Teaching mode: the item the step names gets its frame once its menu is open.
    if (!LHelp->isHidden()) TimerDisFK->setEnabled(true);
}
