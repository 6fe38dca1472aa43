#pragma once
// What both windows do alike when they apply a step plan (stepplan.h) to
// their controls of the same names (ui). Each window calls these stages in
// its own order, with its own additions between them.

#include "platform/vbcontrols.h"
#include "platform/vbextracontrols.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/stepplan.h"

#include <QCursor>
#include <QHash>

#include <array>
#include <functional>

namespace planapply {

// The controls a step plan lays out, by the names both windows give them.
struct Controls {
    std::array<VbPicture *, 7> images{};   // Image1..Image6 (0 unused)
    VbTextBox *Text1 = nullptr;
    VbTextBox *Text2 = nullptr;
    VbTextBox *Text4 = nullptr;
    VbLabel *LHelp = nullptr;
    VbLabel *Label1 = nullptr;
    VbLabel *Label4 = nullptr;
    VbShape *Shape1 = nullptr;
    VbShape *Shape2 = nullptr;
    VbShape *Shape4 = nullptr;
    const VbArray<VbLabel> *LblXXK = nullptr;
    VbListBox *LstLA = nullptr;
    std::array<QWidget *, 4> listFrame{};   // PicLeft, PicRight, PicTop, PicBottom
    VbPicture *PicMenu = nullptr;
    VbPicture *ImgElse = nullptr;
};

// Gives a hotspot the pointer of its step: a standard shape, or the cursor
// file "ico" + number + ".CUR"; a missing or refused file keeps the custom
// pointer the hotspot last had (remembered in `shown`).
void applyPointer(QWidget *hotspot, const PointerShape &shape, const QString &cursorNumber,
                  QHash<QWidget *, QCursor> &shown);

// Loads a picture code of the data folder into a control; false (the
// control unchanged) when the code or the file is refused.
using PictureLoader = std::function<bool(VbPicture *, const QString &code)>;

// A control at a plan's rectangle (window twips).
void place(QWidget *w, const stepplan::Rect &r);
// Where the controls a step may keep stand now.
void readPlaces(stepplan::Carried &c, const Controls &controls);

// The stages.
void placeOverlays(const Controls &c, const stepplan::Plan &p, const PictureLoader &load);
// Text1 with its initial text, the keyboard, the caret and its look; or
// Text1 and Text2 hidden.
void placeAnswerBox(const Controls &c, const stepplan::Plan &p);
void placeHotspots(const Controls &c, const stepplan::Plan &p);
// The hint and the frames shown or hidden as the plan ends them.
void showHintAndFrames(const Controls &c, const stepplan::Plan &p);
// The dialog tab labels 0..13 at their rectangles, without captions.
void placeTabLabels(const Controls &c, const stepplan::Plan &p);
void placePasswordBox(const Controls &c, const stepplan::Plan &p);
void placeFormulaBar(const Controls &c, const stepplan::Plan &p);
// The list box with its frame strips and the caption box, or both hidden.
void placeList(const Controls &c, const stepplan::Plan &p);
// The ribbon tab (the window's ribbon layout), Image6 by its tab, ImgElse hidden on Label4.
void placeRibbon(const Controls &c, const stepplan::Plan &p, ribbon::RibbonTarget &target,
                 const ribbon::RibbonProfile &profile);

// The picture files of step `step` of question tm of the current set (its
// screenshot and overlays); none when the question has no such step.
QStringList stepPicturePaths(int tm, int step);
// Decodes those pictures ahead in the background.
void prefetchStep(int tm, int step);

// A control's rectangle as the ribbon layout reads it.
ribbon::TwipRect twipRect(const QWidget *w);

}  // namespace planapply
