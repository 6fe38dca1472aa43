#pragma once
// The answer screen both windows show: the screenshot's overlays, the
// hotspots Label1 and Label4, the hint and its frames, the dialog tab
// labels, the answer boxes and the list with its frame strips, the ribbon
// picture with its hotspots and the drop-down panels. The workspace and the
// demonstration build it here, each with its profile: where the controls
// lie, in which order they stack, whether they take input. Each window adds
// its own controls around them.

#include "platform/vbcontrols.h"
#include "platform/vbextracontrols.h"
#include "ribbon/ribbontarget.h"
#include "workspace/planapply.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace answerscreen {

// The screen's controls; ListFrame is the four strips PicLeft, PicRight,
// PicTop and PicBottom, PicMenu comes with its hotspots LblZHU 0..96.
enum class Part : uint8_t {
    Image1, Image2, Image3, Image4, Image5, Image6,
    Label1, Label4, Shape1, Shape2, Shape4, Shape6, LblXXK, LHelp,
    Text1, Text2, Text4, LstLA, ListFrame,
    PicMenu, ImgMenu, Pic1J, Pic2J, ImgElse, Img1J,
};
inline constexpr std::size_t kPartCount = std::size_t(Part::Img1J) + 1;

struct Profile {
    // Every part once, bottom first: each control lies above those built
    // before it, and the answer boxes take the keyboard's turn in this order.
    std::span<const Part> order;
    // ImgMenu lies inside PicMenu and Img1J inside Pic1J, so they move with
    // their panel; else both lie on the screen itself.
    bool nested = false;
    // Shown only: the hotspots, boxes and panels keep the pointer to
    // themselves and do nothing with it (a double click on them reaches
    // neither the overlay beneath nor the window), the boxes take no typing
    // and the list no focus. The overlays Image1 to Image5 still hear the
    // pointer.
    bool inert = false;
};

inline constexpr Part kWorkspaceOrder[] = {
    Part::PicMenu, Part::ImgMenu, Part::Image1, Part::Image2, Part::Image3, Part::Image4, Part::Image6,
    Part::ImgElse, Part::Shape2, Part::Text4, Part::Text1, Part::Text2, Part::LstLA, Part::ListFrame,
    Part::LblXXK, Part::Label4, Part::Shape4, Part::Image5, Part::Label1, Part::Shape1, Part::Shape6,
    Part::LHelp, Part::Pic1J, Part::Img1J, Part::Pic2J,
};
// The demonstration's boxes and list lie in front of everything.
inline constexpr Part kDemoOrder[] = {
    Part::Image1, Part::Image2, Part::Image3, Part::Image4, Part::Image5, Part::Label1, Part::Label4,
    Part::Shape2, Part::Shape4, Part::LblXXK, Part::LHelp, Part::PicMenu, Part::ImgMenu, Part::Pic1J,
    Part::Pic2J, Part::ImgElse, Part::Img1J, Part::Shape1, Part::Shape6, Part::Image6, Part::Text1,
    Part::Text2, Part::Text4, Part::LstLA, Part::ListFrame,
};
inline constexpr Profile kWorkspace{kWorkspaceOrder, true, false};
inline constexpr Profile kDemo{kDemoOrder, false, true};

// Whether an order names every part exactly once.
constexpr bool namesEveryPartOnce(std::span<const Part> order)
{
    std::array<int, kPartCount> seen{};
    for (Part p : order) ++seen[std::size_t(p)];
    for (int n : seen)
        if (n != 1) return false;
    return true;
}
static_assert(namesEveryPartOnce(kWorkspaceOrder) && namesEveryPartOnce(kDemoOrder));

// A frame drawn with the pen of that colour and width, hidden.
VbShape *makeShape(QWidget *parent, const QString &name, const QColor &color, int width = 2);
// Runs `make`, which builds controls on above's parent, and stacks them, in
// the order it built them, right under `above`.
void underneath(QWidget *above, const std::function<void()> &make);

}  // namespace answerscreen

// The controls of the answer screen, by the names both windows give them.
// The ribbon layouts (ribbonhotspots.h) land on its hotspots, ribbon
// picture and drop-downs; each window answers the values of its own.
class AnswerScreen : public ribbon::RibbonTarget {
public:
    VbPicture *Image1 = nullptr;
    VbPicture *Image2 = nullptr;
    VbPicture *Image3 = nullptr;
    VbPicture *Image4 = nullptr;
    VbPicture *Image5 = nullptr;
    VbPicture *Image6 = nullptr;
    VbLabel *Label1 = nullptr;
    VbLabel *Label4 = nullptr;
    VbShape *Shape1 = nullptr;
    VbShape *Shape2 = nullptr;
    VbShape *Shape4 = nullptr;
    VbShape *Shape6 = nullptr;
    VbArray<VbLabel> LblXXK;            // 0..13
    VbLabel *LHelp = nullptr;
    VbTextBox *Text1 = nullptr;
    VbTextBox *Text2 = nullptr;
    VbTextBox *Text4 = nullptr;
    VbListBox *LstLA = nullptr;
    VbPicture *PicLeft = nullptr;
    VbPicture *PicRight = nullptr;
    VbPicture *PicTop = nullptr;
    VbPicture *PicBottom = nullptr;
    VbPicture *PicMenu = nullptr;
    VbArray<VbLabel> LblZHU;            // 0..96
    VbPicture *ImgMenu = nullptr;
    VbPicture *Pic1J = nullptr;
    VbPicture *Pic2J = nullptr;
    VbPicture *ImgElse = nullptr;
    VbPicture *Img1J = nullptr;

    // Overlay Image1..Image6 by number (nullptr outside).
    VbPicture *overlayImage(int index) const;
    // The controls a step plan lays out.
    planapply::Controls layoutControls() const;
    // The fonts that follow the screen's scale, set once it is known.
    void scaleFonts();

    // ---- RibbonTarget: the controls ---------------------------------------
    ribbon::TwipRect hotspot(int index) const override;
    void setHotspot(int index, const ribbon::TwipRect &rect) override;
    bool showTabPicture(const QString &path) override;
    void clearTabPicture() override;
    void clearImgMenu() override;
    void hideDropDowns() override;

    // A picture file into a control; a missing file, or one that is no
    // picture, leaves the control as it was (false).
    static bool showPicture(VbPicture *control, const QString &path);
    // The same for a picture code of the data folder; a code that is not one
    // (vb::isPictureCode) is refused.
    static bool showDataPicture(VbPicture *control, const QString &code);

protected:
    // Builds the controls on `sheet` as the profile says.
    void buildAnswerScreen(QWidget *sheet, const answerscreen::Profile &profile);
};
