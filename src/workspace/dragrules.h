#pragma once
// Drags of the overlay picture Image5 to the drop point, and the second
// hotspot Label4: plain press, rubber band (004S) and drag (005S) ending on
// Label1, sheet drop-downs opened from it, confirmation of the formula bar,
// its own jump. Places are window twips (already scaled) unless named design
// twips; scaleX / scaleY are ScaleX / ScaleY. Buttons 1 left, 2 right,
// 4 middle; shift the sum of 1 Shift, 2 Ctrl, 4 Alt.

#include "workspace/clickrules.h"
#include "workspace/steprecord.h"
#include "workspace/verdict.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace dragrules {

// --- Image5 ---------------------------------------------------------------

// 8001-8004 and 8006-8009 (8005 is none).
bool isDragCode(int code);
bool movesHorizontally(int code);  // 8001, 8002, 8006-8009
bool movesVertically(int code);    // 8003, 8004, 8006-8009
// The way a drag code takes the picture on each axis: -1 towards smaller
// left or top, +1 towards larger, 0 an axis it does not move. A drop is
// accepted at its drop point or beyond it this way.
QPoint dropDirection(int code);

// Image5's place: DragLeft, DragTop.
struct Image5Place {
    double left = 0;
    double top = 0;
    friend bool operator==(const Image5Place &, const Image5Place &) = default;
};

// MouseMove of Image5 while only the left button is held (button 1): the
// picture keeps the place where the hand took it, as any dragged object
// does, so on the axes of the code it moves by the pointer's travel from
// `from` to `to` (window twips), rounded half to even to whole twips. Its
// corner, judged at the release, is where the candidate sees it. Any other
// button or code leaves the place.
Image5Place image5Dragged(const StepRecord &step, int button, Image5Place drag, QPointF from, QPointF to);

struct Image5Release {
    Verdict verdict;     // Next when accepted, else None
    Image5Place place;   // where Image5 and DragLeft/DragTop go
};
// MouseUp of Image5 (any button), the code being the step code: accepted
// when the picture reached the drop point (design twips at columns 167-176,
// scaled) in the code's direction; it is set there on the code's axes and the
// step advances. Otherwise it returns on those axes to its start (columns
// 151-155 and 157-160, scaled). Other codes: None, place unchanged.
Image5Release image5Released(const StepRecord &step, Image5Place drag, double scaleX, double scaleY);

// --- Label4 ---------------------------------------------------------------

// Band and drag state the window keeps between press, moves and release.
struct BandState {
    bool shown = false;       // Shape6 visible
    QRectF rect;              // Shape6 (window twips)
    bool dragging = false;    // BandDragging
    bool held = false;        // a press on Label4 not yet released
    PointerShape pointer;     // Label4's pointer
    // The step layout hides the band (Shape6) and gives Label4 the default
    // pointer at every step: no drag carries over into another layout, so a
    // later press without a move is never taken for a drag.
    void stepLaidOut() { *this = {}; }
};

// A drop-down opened from the sheet at Label4.
struct SheetMenu {
    enum Place { AtLabel4, BelowLabel4, AtPointer };
    int menuId = 0;       // MenuId: slot characters 2-5
    Place place = AtLabel4;
    bool showElse = false;      // ImgElse shows elsePicture, else it is hidden
    QString elsePicture;        // columns 167-172
    friend bool operator==(const SheetMenu &, const SheetMenu &) = default;
};

// MouseDown on Label4 at `at` (PicMain coordinates: Label4's left + x, top +
// y). A plain left press advances (Next) unless the step is 0028, Label4's
// jump code (column 182) is not "0" or "EE" stands at columns 4-5 or 6-7.
// Otherwise a press with the band's shift state starts the band (004S) and
// the drag (004S, 005S) in `band`.
Verdict label4Pressed(const StepRecord &step, int button, int shift, QPointF at, BandState &band);

// MouseMove over Label4 at `at` (PicMain coordinates) with shift: stretches
// the band from its start, gives Label4 the drag pointer while a band or drag
// is under way, and returns the "H20" drop-downs to open at Label4's corner
// (every movement). A 004S move while the band is hidden does nothing.
QList<SheetMenu> label4Moved(const StepRecord &step, int shift, QPointF at, BandState &band);

struct Label4Release {
    QList<SheetMenu> menus;  // opened first, whatever the verdict
    Verdict verdict;
};
// MouseUp on Label4 at `at` (PicMain coordinates) with button and shift.
// label1 is Label1's current rectangle (window twips). In order: "H24" (any
// button), "H21" (left) and "H23" (right) drop-downs open; an accepted band
// (released within Label1 widened by 120 twips right and down) advances; an
// accepted drag (same place, Label4's pointer not the default) takes the hit
// rule with column 102; on 0028 Text1 is confirmed against the answer
// (commonFile); else a jump by column 182 when it is not "0".
Label4Release label4Released(const StepRecord &step, int button, int shift, QPointF at,
                             const QRectF &label1, double scaleX, double scaleY, BandState &band,
                             const QString &commonFile = {}, const QString &text1 = {});

// Where an "H23" panel opened at the pointer goes so that it stays on the
// design screen (15360 x 9000 twips, scaled).
QPointF keepPanelOnScreen(QPointF at, QSizeF panel, double scaleX, double scaleY);

}  // namespace dragrules
