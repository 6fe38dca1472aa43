/*
 * Translates Qt key and mouse events into the numeric codes the event handlers receive. vbKeyCode
 * tries ranges first (letters, digits, function keys), then three tables in order. Keypad
 * operators are checked only when the keypad modifier is set, then named keys, then punctuation. A
 * key that appears in two tables takes the first match.
 */
#include "platform/keymap.h"

namespace vb {

namespace {

// Punctuation keys of a US layout: the plain and the shifted character both
// give the virtual-key code of the key.
struct SymbolKey {
    int qtKey;
    int code;
};
// Both characters of one US key share its code, so ':' and ';' both give 186.
constexpr SymbolKey kSymbols[] = {
    {Qt::Key_Semicolon, 186},   {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},       {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},       {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},       {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},   {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},   {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
    // Shifted digits.
    {Qt::Key_Exclam, 49},       {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},   {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},      {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},    {Qt::Key_ParenRight, 48},
};

// Checked before the other tables when the keypad flag is set: keypad '*' gives 106, while '*' off
// the keypad falls through to kSymbols and gives 56.
constexpr SymbolKey kKeypadOperators[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

constexpr SymbolKey kNamed[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},     {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},     {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},       {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},        {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},      {Qt::Key_Print, 44},     {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},    {Qt::Key_Help, 47},      {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},      {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145},
};

int lookup(const SymbolKey *begin, const SymbolKey *end, int key)
{
    // A linear scan in which the first entry with the key wins; 0 means not found, so no entry may
    // map a key to 0.
    for (const SymbolKey *p = begin; p != end; ++p)
        if (p->qtKey == key) return p->code;
    return 0;
}

}  // namespace

int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's letter key values equal the virtual-key codes, so they pass through unchanged whatever
    // the shift state.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;   // 65-90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;      // 96-105 or 48-57
    // Qt's function-key values are consecutive, so F1 gives 112 and F12 gives 123, and F13 to F24
    // continue up to 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    if (keypad) {
        if (int code = lookup(std::begin(kKeypadOperators), std::end(kKeypadOperators), qtKey))
            return code;
    }
    if (int code = lookup(std::begin(kNamed), std::end(kNamed), qtKey)) return code;
    return lookup(std::begin(kSymbols), std::end(kSymbols), qtKey);
}

int vbShiftState(Qt::KeyboardModifiers modifiers)
{
    int s = 0;
    // Each modifier adds its own bit, so Shift+Alt gives 5; Meta is not counted.
    if (modifiers.testFlag(Qt::ShiftModifier)) s += 1;
    if (modifiers.testFlag(Qt::ControlModifier)) s += 2;
    if (modifiers.testFlag(Qt::AltModifier)) s += 4;
    return s;
}

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int vbButtons(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons.testFlag(Qt::LeftButton)) b += 1;
    if (buttons.testFlag(Qt::RightButton)) b += 2;
    if (buttons.testFlag(Qt::MiddleButton)) b += 4;
    return b;
}

}  // namespace vb
