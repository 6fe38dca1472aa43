#pragma once
// The drop-down layouts applied to a window. Both the answer workspace and the
// demonstration window implement DropdownTarget over their own controls
// (Pic1J/Lbl1J, Pic2J/Lbl2J, Img1J/Img2J, the scroll zones, Img1jBK) and
// call the same procedures; the target's profile says how the window differs.
//
// Scale factors come from the shared state (ModData::ScaleX/ScaleY).

#include "ribbon/dropdownlayout.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>

namespace dropdown {

class DropdownTarget {
public:
    virtual ~DropdownTarget() = default;

    virtual const Profile &profile() const { return kWorkspaceProfile; }

    // Window-level state the layouts read.
    virtual int16_t menuId() const = 0;
    virtual int16_t zhuIndex() const = 0;
    virtual int16_t item1J() const = 0;
    // RibbonTab: with ZhuIndex it names a long list's page pictures. Only a
    // window with scroll zones reads it.
    virtual int ribbonTab() const { return 0; }
    // The current step record (the checked-item field); the shared StepLine by default.
    virtual QString stepLine() const;

    // Pic1J / Pic2J: size (window twips); origin in the hotspots' parent, which
    // only matters when the profile asks for window coordinates.
    virtual QSizeF panelSize(Level level) const = 0;
    virtual QPointF panelPos(Level level) const { Q_UNUSED(level); return {}; }

    // Lbl1J / Lbl2J.
    virtual Rect itemRect(Level level, int index) const = 0;
    virtual void setItemRect(Level level, int index, const Rect &r) = 0;
    // Lbl1JGunTop/Bottom, Lbl2jGunTop/Bottom.
    virtual void setScrollZones(Level level, const Rect &up, const Rect &down)
    {
        Q_UNUSED(level); Q_UNUSED(up); Q_UNUSED(down);
    }
    // Img1J / Img2J lose their picture.
    virtual void clearHighlight(Level level) { Q_UNUSED(level); }

    // Img1jBK. show returns false when the picture cannot be loaded (it stays hidden).
    virtual void hideCheckedItem() {}
    virtual bool showCheckedItem(const QPointF &topLeft, const QString &pictureName)
    {
        Q_UNUSED(topLeft); Q_UNUSED(pictureName);
        return false;
    }

    // Loads a picture into Pic1J (which takes its size); false when it cannot.
    virtual bool loadPanelPicture(const QString &pictureName) { Q_UNUSED(pictureName); return false; }
};

// The first-level panel of MenuId (and of the pressed chrome hotspot), with
// the checked-item overlay of the current step.
void Tool1JCSH(DropdownTarget &t);
// The flyout of key MenuId x 100 + Item1J.
void Tool2JCSH(DropdownTarget &t);

// The placers on their own: they write only the hotspots they lay out (and
// the level's scroll zones, when the window has them).
void Tool1JTop(DropdownTarget &t, const char *str1, int32_t dWith, int16_t dHeight, int16_t dLeft,
               int16_t dTop, int16_t dJianJu, int16_t isGun);
void Tool2JTop(DropdownTarget &t, const char *str1, int32_t dWith, int16_t dHeight, int16_t dLeft,
               int16_t dTop, int16_t dJianJu, int16_t isGun);
void Tool1JFang(DropdownTarget &t, int16_t iStart, int16_t iEnd, int16_t iLeft, int16_t iTop,
                int16_t iWidth, int16_t iHeight, int16_t iGeS);
void Tool2JFang(DropdownTarget &t, int16_t iStart, int16_t iEnd, int16_t iLeft, int16_t iTop,
                int16_t iWidth, int16_t iHeight, int16_t iGeS);

// A scroll zone of the first-level panel: loads the page picture named by
// RibbonTab and ZhuIndex into Pic1J, whatever the menu; for the long lists
// (MenuId 407 and 410) it then lays that page's items over it. Windows
// without scroll zones are left alone. Returns whether it laid out a page.
bool Tool1JScroll(DropdownTarget &t, bool bottomPage);

}  // namespace dropdown
