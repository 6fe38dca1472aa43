#pragma once
// Keyboard and mouse codes as the event handlers see them (core, no screen needed).
//
//  - vbKeyCode: Qt key + modifiers -> the Windows virtual-key code that the
//    KeyDown/KeyUp events report (65-90 letters, 48-57 digits,
//    112-123 F1-F12, 13 Enter, 186 ";" ...). Shifted symbols map back to the
//    key that carries them ("!" -> 49, ":" -> 186). With Qt::KeypadModifier
//    digits give 96-105 and * + - . / give 106 107 109 110 111. 0 = unknown.
//  - vbShiftState: the shift argument of every handler, sum of 1 Shift, 2 Ctrl, 4 Alt.
//  - vbButton: the Button argument of MouseDown/MouseUp for one
//    button (1 left, 2 right, 4 middle, 0 other); vbButtons: the sum for the
//    buttons held (MouseMove's Button argument).

#include <Qt>

namespace vb {

// Virtual-key code of a key event; 0 when the key has none.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Sum of 1 Shift, 2 Ctrl, 4 Alt.
int vbShiftState(Qt::KeyboardModifiers modifiers);

// 1 left, 2 right, 4 middle; 0 for any other button.
int vbButton(Qt::MouseButton button);

// Sum of the codes of the buttons held.
int vbButtons(Qt::MouseButtons buttons);

// Virtual-key codes used by callers (vbKey...).
enum VbKey : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13,
    vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18, vbKeyPause = 19,
    vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46,
    vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109,
    vbKeyDecimal = 110, vbKeyDivide = 111, vbKeyF1 = 112, vbKeyF12 = 123,
    vbKeyNumlock = 144, vbKeyScrollLock = 145,
};

}  // namespace vb
