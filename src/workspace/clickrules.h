#pragma once
// Clicks, double clicks and hovers on the main hotspot Label1 and clicks on
// the overlay pictures. Buttons are 1 left, 2 right, 4 middle; shift is the
// sum of 1 Shift, 2 Ctrl, 4 Alt (platform/keymap.h). Each function reads only
// the step record it is given (and the answer file where it says so).

#include "workspace/steprecord.h"
#include "workspace/verdict.h"

#include <QString>

// The pointer a hotspot shows.
struct PointerShape {
    enum Kind { Default, Standard, Cursor };
    Kind kind = Default;
    int number = 0;  // Standard: shape 0-15; Cursor: the file "ico" + two digits + ".CUR"
    // Standard shape 0 is the default pointer too.
    bool isDefault() const { return kind == Default || (kind == Standard && number == 0); }
    friend bool operator==(const PointerShape &, const PointerShape &) = default;
};

namespace clickrules {

// Click on overlay picture Image1-Image6: a jump by that picture's jump code;
// "0" (and an index outside 1-6) does not react. No step code is tested.
Verdict overlayClicked(const StepRecord &step, int image);

// DblClick on Label1: on 0002 the hit rule with Label1's jump code.
Verdict doubleClicked(const StepRecord &step);

// MouseMove on Label1: on 0030, Next (never a jump).
Verdict hovered(const StepRecord &step);

// Label1's pointer. The window calls it after hovered() has been carried
// out, with judgedStepCode the step code of the record hovered() saw and step
// the record now current: band steps (004x, 005x) show the default pointer.
PointerShape label1Pointer(const StepRecord &step, const QString &judgedStepCode);

// The pointer of a PointerCode: "S" standard shape, "M" cursor file; any
// other kind gives the default, or the cursor file when otherKindIsCursor
// (Label4's drag pointer).
PointerShape pointerFor(const StepRecord &step, bool otherKindIsCursor = false);

// MouseUp on Label1, first: a context-menu alternative "R" + 3000..6999 at
// columns 86-90 and the right button: OpenMenu for that code, else None.
// The window pops the menu up; an item chosen in it answers for the release,
// a menu closed without a choice leaves the release to label1Released.
Verdict menuAlternative(const StepRecord &step, int button);

// MouseUp on Label1 with button and shift, by the step code's number v,
// first matching row only:
//    9SBB: button BB and shift S -> hit rule (column 71);
//    3: right button -> hit rule;  3000-6000: right button -> OpenMenu;
//    1: left button without shift -> hit rule;
//    22, 26, 28: left button -> Text1 against the answer, ignoring case -> Next;
//    2: nothing (the double click decides);
//    anything else: a jump by column 71 when it is not "0", any button.
// commonFile and text1 are read only for the confirmation rows.
Verdict label1Released(const StepRecord &step, int button, int shift,
                       const QString &commonFile = {}, const QString &text1 = {});

}  // namespace clickrules
