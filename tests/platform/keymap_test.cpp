/*
 * Checks the mapping from Qt keys, modifiers and mouse buttons to numeric key, shift and button
 * codes in the vb namespace. A table of key cases is run through vbKeyCode, then loops check whole
 * ranges, and last the shift-state and button sums are checked. The tests keep no shared state and
 * can run in any order.
 */
#include "platform/keymap.h"

#include <gtest/gtest.h>

namespace {

// One expected mapping: vbKeyCode(qtKey, mods) must equal code.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers mods;
    int code;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// The same Qt key can map to different codes by modifier. Key_0 gives 48 plain but 96 with kPad,
// and Key_Minus gives 189 plain but 109 with kPad. A shifted punctuation key gives its unshifted
// key's code, so Key_Colon with Shift gives 186, the same as Key_Semicolon. Keys with no mapping
// give 0.
const KeyCase kCases[] = {
    {Qt::Key_A, kNone, 65},          {Qt::Key_Z, kShift, 90},
    {Qt::Key_0, kNone, 48},          {Qt::Key_9, kNone, 57},
    {Qt::Key_F1, kNone, 112},        {Qt::Key_F12, kNone, 123},
    {Qt::Key_Return, kNone, 13},     {Qt::Key_Enter, kPad, 13},
    {Qt::Key_Escape, kNone, 27},     {Qt::Key_Tab, kNone, 9},
    {Qt::Key_Backtab, kShift, 9},    {Qt::Key_Backspace, kNone, 8},
    {Qt::Key_Space, kNone, 32},      {Qt::Key_Left, kNone, 37},
    {Qt::Key_Up, kNone, 38},         {Qt::Key_Right, kNone, 39},
    {Qt::Key_Down, kNone, 40},       {Qt::Key_Insert, kNone, 45},
    {Qt::Key_Delete, kNone, 46},     {Qt::Key_Home, kNone, 36},
    {Qt::Key_End, kNone, 35},        {Qt::Key_PageUp, kNone, 33},
    {Qt::Key_PageDown, kNone, 34},
    // Keypad digits and operators.
    {Qt::Key_0, kPad, 96},           {Qt::Key_5, kPad, 101},
    {Qt::Key_9, kPad, 105},          {Qt::Key_Asterisk, kPad, 106},
    {Qt::Key_Plus, kPad, 107},       {Qt::Key_Minus, kPad, 109},
    {Qt::Key_Period, kPad, 110},     {Qt::Key_Slash, kPad, 111},
    // Punctuation keys, plain and shifted.
    {Qt::Key_Semicolon, kNone, 186}, {Qt::Key_Colon, kShift, 186},
    {Qt::Key_Equal, kNone, 187},     {Qt::Key_Plus, kShift, 187},
    {Qt::Key_Comma, kNone, 188},     {Qt::Key_Less, kShift, 188},
    {Qt::Key_Minus, kNone, 189},     {Qt::Key_Underscore, kShift, 189},
    {Qt::Key_Period, kNone, 190},    {Qt::Key_Greater, kShift, 190},
    {Qt::Key_Slash, kNone, 191},     {Qt::Key_Question, kShift, 191},
    {Qt::Key_QuoteLeft, kNone, 192}, {Qt::Key_AsciiTilde, kShift, 192},
    {Qt::Key_BracketLeft, kNone, 219}, {Qt::Key_BraceLeft, kShift, 219},
    {Qt::Key_Backslash, kNone, 220}, {Qt::Key_Bar, kShift, 220},
    {Qt::Key_BracketRight, kNone, 221}, {Qt::Key_BraceRight, kShift, 221},
    {Qt::Key_Apostrophe, kNone, 222}, {Qt::Key_QuoteDbl, kShift, 222},
    // Shifted digits give the digit key.
    {Qt::Key_Exclam, kShift, 49},    {Qt::Key_At, kShift, 50},
    {Qt::Key_Dollar, kShift, 52},    {Qt::Key_Asterisk, kShift, 56},
    {Qt::Key_ParenLeft, kShift, 57}, {Qt::Key_ParenRight, kShift, 48},
    // Modifier keys themselves.
    {Qt::Key_Shift, kShift, 16},     {Qt::Key_Control, Qt::ControlModifier, 17},
    {Qt::Key_Alt, Qt::AltModifier, 18},
    // No code.
    {Qt::Key_unknown, kNone, 0},     {Qt::Key_VolumeUp, kNone, 0},
};

TEST(KeyMap, QtKeysGiveVirtualKeyCodes)
{
    // The streamed hex key names the failing case, because the table has many entries.
    for (const KeyCase &c : kCases)
        EXPECT_EQ(vb::vbKeyCode(c.qtKey, c.mods), c.code) << "qt key 0x" << std::hex << c.qtKey;
}

TEST(KeyMap, LettersAndDigitsAreCompleteRanges)
{
    // Control must not change letter codes. Qt::Key_A is 0x41 (65), so each letter's expected code
    // equals its Qt key value.
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) EXPECT_EQ(vb::vbKeyCode(k, Qt::ControlModifier), k);
    for (int i = 0; i <= 9; ++i) {
        // This uses the default modifiers argument. Plain digits run from 48 and keypad digits
        // from 96, so Key_5 gives 53 plain and 101 on the keypad.
        EXPECT_EQ(vb::vbKeyCode(Qt::Key_0 + i), 48 + i);
        EXPECT_EQ(vb::vbKeyCode(Qt::Key_0 + i, Qt::KeypadModifier), 96 + i);
    }
    // Qt's F1 to F12 are consecutive and map to 112 to 123.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(vb::vbKeyCode(Qt::Key_F1 + i), 112 + i);
}

TEST(KeyMap, ShiftStateAndButtonsAreSums)
{
    EXPECT_EQ(vb::vbShiftState(Qt::NoModifier), 0);
    EXPECT_EQ(vb::vbShiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(vb::vbShiftState(Qt::ControlModifier), 2);
    EXPECT_EQ(vb::vbShiftState(Qt::AltModifier), 4);
    // KeypadModifier adds nothing to the sum: Shift 1 plus Control 2 gives 3.
    EXPECT_EQ(vb::vbShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier), 3);
    EXPECT_EQ(vb::vbShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);

    EXPECT_EQ(vb::vbButton(Qt::LeftButton), 1);
    EXPECT_EQ(vb::vbButton(Qt::RightButton), 2);
    EXPECT_EQ(vb::vbButton(Qt::MiddleButton), 4);
    // Buttons outside left, right and middle give 0.
    EXPECT_EQ(vb::vbButton(Qt::BackButton), 0);
    // vbButtons adds each pressed button's value: left 1 plus middle 4 gives 5.
    EXPECT_EQ(vb::vbButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(vb::vbButtons(Qt::NoButton), 0);
}

}  // namespace
