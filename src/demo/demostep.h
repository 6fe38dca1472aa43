#pragma once
// What the demonstration does with a step (core): the kind of action its
// record asks for, where it ends (the jump the workspace would take for the
// same action), the text it types, the colour of its click marker and the
// context-menu entry it chooses. Every rule that decides whether the
// workspace accepts an action is the workspace's own, so the demonstration
// shows what the candidate can do.

#include "workspace/steprecord.h"

#include <QString>
#include <optional>

namespace demostep {

enum class Kind {
    Click,          // 0001, 0004 and 9SBB: a click on Label1
    DoubleClick,    // 0002
    RightClick,     // 0003
    Hover,          // 0030: the pointer onto Label1
    Band,           // 004S: a press on Label4 dragged to Label1, the band following
    DragOnto,       // 005S: the same without the band
    DragPicture,    // 8001-8009 but 8005: Image5 dragged to the drop point
    Type,           // 002x: the answer typed into the answer box
    ContextMenu,    // 3xxx-5xxx: a right click on Label1 and an entry of the drawn menu
    List,           // L: the expected entry of the dialog list
    Keystroke,      // 6SKK: nothing to point at, a pause
    SelfAdvancing,  // 8888: a pause
    Ribbon,         // 7000: the ribbon press and its drop-down items
    TabSwitch,      // a dialog tab to choose before the step's own action
    Last,           // 9999
    Unknown,        // any other code: a pause, so no step hangs
};

Kind kindOf(const StepRecord &rec);
// The step's own action, once the dialog tab it expects is in front.
Kind kindBehindTab(const StepRecord &rec);
// The kinds the pointer travels for; every other kind (but Last) pauses a second.
bool travels(Kind kind);
// A short name of the kind, for tables and logs.
const char *nameOf(Kind kind);

// The jump code the step takes once its action is done, as the workspace's
// hit rule takes it: Label1's (column 71) for a click, double-click and
// right click, the drag's (column 102) for a 005S drag, "0" (the next step)
// for every other kind.
QString jumpAfter(const StepRecord &rec, Kind kind);

// The text typed for a typing step: the answer line (columns 109-111) of
// the numbered text file, its first alternative ("0021": the whole line, as
// the password box is judged); "" when the line is "000", not a number or
// past the file's end.
QString answerToType(const StepRecord &rec, const QString &commonFile);

// The click marker's colour at an arrival: green for a double click, yellow
// for a right click and the context menus of families 1 and 2, red otherwise.
enum class Marker { Red, Green, Yellow };
Marker markerFor(const QString &stepCode);

// The context menu a right click on Label1 opens in the workspace, and the
// entry the step expects in it (group 1-9, element from 0; in a cascade
// group the element of its submenu). nullopt when the right click opens no
// menu.
struct MenuChoice {
    int code = 0;      // the context-menu code: family, menu digit, group, element
    int menuNo = 0;    // the menu digit the menu is opened with
    int group = 0;
    int element = 0;
};
std::optional<MenuChoice> menuChoice(const StepRecord &rec);

}  // namespace demostep
