// The open drop-downs: item clicks and hovers of the first-level panel Pic1J
// (Lbl1J) and the flyout Pic2J (Lbl2J), and the two pages of the long lists
// turned by the scroll zones. What an event means is decided by ribbonrules.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "base/twips.h"
#include "ribbon/dropdownnames.h"
#include "workspace/ribbonrules.h"

namespace {

ribbon::TwipRect rectOf(const QWidget *w) { return {leftTwips(w), topTwips(w), widthTwips(w), heightTwips(w)}; }

}  // namespace

void FrmMain::connectDropDowns()
{
    for (int k : Lbl1J.indexes()) {
        connect(Lbl1J(k)->events(), &VbEvents::Click, this, [this, k] { Lbl1J_Click(k); });
        connect(Lbl1J(k)->events(), &VbEvents::MouseMove, this, [this, k](int, int, double, double) { Lbl1J_MouseMove(k); });
    }
    for (int k : Lbl2J.indexes()) {
        connect(Lbl2J(k)->events(), &VbEvents::Click, this, [this, k] { Lbl2J_Click(k); });
        connect(Lbl2J(k)->events(), &VbEvents::MouseMove, this, [this, k](int, int, double, double) { Lbl2J_MouseMove(k); });
    }
    // Pressing the lower zone or passing over the upper one clears the highlight.
    connect(Lbl1JGunBottom->events(), &VbEvents::MouseDown, this, [this](int, int, double, double) { Img1J->clearPicture(); });
    connect(Lbl1JGunTop->events(), &VbEvents::MouseMove, this, [this](int, int, double, double) { Img1J->clearPicture(); });
    // The zones are drag sources: the left button held after a press on one
    // drags an outline of its size; the zone itself stays.
    m_zoneDrag = new VbShape(this, QStringLiteral("ZoneDragOutline"));
    m_zoneDrag->setBorderColor(Qt::darkGray);
    m_zoneDrag->setBorderWidth(1);
    m_zoneDrag->setDotted(true);
    m_zoneDrag->hide();
    for (VbLabel *zone : {Lbl1JGunTop, Lbl1JGunBottom}) {
        // A zone hidden under the drag (its panel or the window closed) ends it.
        zone->installEventFilter(this);
        connect(zone->events(), &VbEvents::MouseDown, this, [this, zone](int button, int, double x, double y) {
            if (button == 1) zoneDragBegin(zone, x, y);
        });
        connect(zone->events(), &VbEvents::MouseMove, this, [this, zone](int button, int, double x, double y) {
            if (button & 1) zoneDragMove(zone, x, y);
        });
        connect(zone->events(), &VbEvents::MouseUp, this,
                [this, zone](int button, int, double x, double y) { scrollZone_MouseUp(zone, button, x, y); });
    }
}

void FrmMain::zoneDragBegin(const VbLabel *zone, double x, double y)
{
    m_zoneGrab = QPoint(twips::pxX(x), twips::pxY(y));
    m_zoneDrag->setGeometry(QRect(zone->mapTo(this, QPoint(0, 0)), zone->size()));
    m_zoneDrag->show();
    m_zoneDrag->raise();
}

void FrmMain::zoneDragMove(const VbLabel *zone, double x, double y)
{
    if (!zone->isVisible()) return;
    m_zoneDrag->move(zone->mapTo(this, QPoint(twips::pxX(x), twips::pxY(y)) - m_zoneGrab));
}

void FrmMain::openFirstLevel(QPointF at)
{
    moveWindowTwips(Pic1J, at.x(), at.y());
    Pic1J->show();
    Pic1J->raise();
    Tool1JCSH();
}

void FrmMain::Lbl1J_Click(int item)
{
    beginAction();
    Item1J = int16_t(item);
    if (dropdown::opensFlyout(MenuId, item)) {
        // A flyout whose picture cannot be loaded stays closed rather than
        // showing the previous flyout's picture under this one's items.
        if (showPicture(Pic2J, ExamDataPath + dropdown::flyoutPictureName(MenuId, item) + picExt())) {
            const QPointF at = ribbonrules::flyoutPos(dropdown::flyoutPlace(MenuId, item), rectOf(Pic1J),
                                                      itemRect(dropdown::Level::First, item),
                                                      panelSize(dropdown::Level::Second), ModData::ScaleX,
                                                      ModData::ScaleY);
            moveWindowTwips(Pic2J, at.x(), at.y());
            Pic2J->show();
            Pic2J->raise();
            dropdown::Tool2JCSH(*this);
        } else {
            Pic2J->hide();
        }
    }
    judge(ribbonrules::firstLevelClicked(StepRecord(ModData::StepLine), MenuId, item));
}

void FrmMain::Lbl2J_Click(int item)
{
    beginAction();
    judge(ribbonrules::secondLevelClicked(StepRecord(ModData::StepLine), MenuId, Item1J, item));
}

void FrmMain::Lbl1J_MouseMove(int item)
{
    // Cleared first: a picture that fails to load never shows the previous
    // item's highlight at this item's place.
    Img1J->clearPicture();
    const VbLabel *leftFrom = Lbl1J(ribbonrules::highlightLeftItem(ZhuIndex, item));
    moveWindowTwips(Img1J, leftTwips(leftFrom ? leftFrom : Lbl1J(item)), topTwips(Lbl1J(item)));
    const QStringList names =
        ribbonrules::firstLevelHighlights(StepRecord(ModData::StepLine), RibbonTab, ZhuIndex, MenuId, item);
    for (const QString &name : names) showPicture(Img1J, ExamDataPath + name + picExt());
    if (item != Item1J) Pic2J->hide();
}

void FrmMain::Lbl2J_MouseMove(int item)
{
    Img2J->clearPicture();
    moveWindowTwips(Img2J, leftTwips(Lbl2J(item)), topTwips(Lbl2J(item)));
    showPicture(Img2J, ExamDataPath + dropdown::subItemPictureName(MenuId, Item1J, item) + picExt());
}

void FrmMain::scrollZone_MouseUp(const VbLabel *zone, int button, double x, double y)
{
    // The zones drag themselves: a left press ends where it is released, and
    // only a release over a zone turns the page (a click is a drag released
    // where it began).
    if (button != 1) return;
    m_zoneDrag->hide();
    const QPointF at(leftTwips(zone) + x, topTwips(zone) + y);
    const ribbonrules::Zone z = ribbonrules::zoneAt(at, rectOf(Lbl1JGunTop), rectOf(Lbl1JGunBottom));
    if (z == ribbonrules::Zone::None) return;
    dropdown::Tool1JScroll(*this, z == ribbonrules::Zone::Bottom);
}
