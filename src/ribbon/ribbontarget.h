#pragma once
// What the ribbon layout needs of a window: the hotspot array LblZHU (0..96),
// the ribbon picture PicMenu, the pressed/hover image ImgMenu and the two
// drop-downs. The answer screen that the workspace and the demonstration
// window share implements it over its controls, so both are laid out by the
// same code (ribbonhotspots.h). Rectangles are window twips: design twips already
// multiplied by ScaleX/ScaleY, unrounded.

#include <QString>

namespace ribbon {

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool hasArea() const { return width > 0 && height > 0; }
    // Left and top edges inside, right and bottom edges outside.
    bool contains(double x, double y) const
    {
        return hasArea() && x >= left && x < right() && y >= top && y < bottom();
    }
    friend bool operator==(const TwipRect &, const TwipRect &) = default;
};

// One control of PicMenu that can take the pointer, for the stacking order.
struct RibbonLayer {
    enum Kind { Hotspot, DragStrip, ImgMenu };
    Kind kind = Hotspot;
    int index = 0;  // the LblZHU index for Hotspot; 0 otherwise
    friend bool operator==(const RibbonLayer &, const RibbonLayer &) = default;
};

class RibbonTarget {
public:
    virtual ~RibbonTarget() = default;

    // Window-level values the layout reads.
    virtual int ribbonTab() const = 0;          // RibbonTab
    virtual QString examDataPath() const = 0;   // ExamDataPath, ends with "/"
    virtual QString picExt() const { return QStringLiteral(".mxy"); }  // PicExt

    // LblZHU(index), 0..96. The layout never passes another index; a target
    // still ignores one out of range (and answers an empty rectangle).
    virtual TwipRect hotspot(int index) const = 0;
    virtual void setHotspot(int index, const TwipRect &rect) = 0;

    // PicMenu's picture. showTabPicture returns false when the file is missing
    // or is no picture; the layout then calls clearTabPicture, so a tab is
    // never shown over the previous tab's screenshot.
    virtual bool showTabPicture(const QString &path) = 0;
    virtual void clearTabPicture() = 0;
    // Moves PicMenu to the window's origin (the demonstration's PicMenu is an
    // image on the window; the workspace's picture box is never moved).
    virtual void movePicMenuToOrigin() {}

    virtual void clearImgMenu() = 0;   // ImgMenu shows no picture
    virtual void hideDropDowns() = 0;  // hides Pic1J and Pic2J

    // Puts a control above all the other controls of PicMenu. stackRibbon()
    // calls it bottom first, once, when the window creates its controls.
    virtual void raiseLayer(const RibbonLayer &) {}
};

}  // namespace ribbon
