#pragma once
// KeyClick: whether a key pressed in the workspace answers the step. Key
// numbers and shift states are those of platform/keymap.h (vb::vbKeyCode,
// vb::vbShiftState). Reads only the step record.

#include "workspace/steprecord.h"
#include "workspace/verdict.h"

#include <QStringView>
#include <optional>

namespace keyrules {

// Commands of "H" answer slots that a keyboard shortcut also answers.
struct Shortcut {
    const char16_t *commandId;  // slot characters 2-7: menu id (4) + first-level item (2)
    int key;
    int shift;
};
inline constexpr Shortcut kShortcuts[] = {
    {u"008601", 78, 2},   // Ctrl+N: application menu, item 1
    {u"008602", 79, 2},   // Ctrl+O: application menu, item 2
    {u"008603", 83, 2},   // Ctrl+S: application menu, item 3
    {u"008605", 80, 2},   // Ctrl+P: application menu, item 5
    {u"008800", 90, 2},   // Ctrl+Z: fixed hotspot 88
    {u"008900", 89, 2},   // Ctrl+Y: fixed hotspot 89
    {u"010300", 88, 2},   // Ctrl+X: tab 1, hotspot 3
    {u"010400", 67, 2},   // Ctrl+C: tab 1, hotspot 4
    {u"010100", 86, 2},   // Ctrl+V: tab 1, hotspot 1
    {u"021500", 75, 2},   // Ctrl+K: tab 2, hotspot 15
    {u"010001", 65, 2},   // Ctrl+A: tab 1, hotspot 0, item 1
    {u"014301", 70, 2},   // Ctrl+F: tab 1, hotspot 43, item 1
    {u"014302", 72, 2},   // Ctrl+H: tab 1, hotspot 43, item 2
    {u"014303", 71, 2},   // Ctrl+G: tab 1, hotspot 43, item 3
    {u"009500", 112, 0},  // F1: fixed hotspot 95
};

// The shortcut row of a command id, or nullptr.
const Shortcut *shortcutFor(QStringView commandId);

// A keystroke code 6SKK decoded: key KK and shift S.
struct Keystroke {
    int key = 0;
    int shift = 0;
    friend bool operator==(const Keystroke &, const Keystroke &) = default;
};
// Where the code stands decides how KK maps to a key number.
enum class KeySource {
    StepCode,  // KK 12 -> 112 (F1)
    Field1,    // "P" field at 86-90: KK 0-20 -> KK + 100, then 86 -> 186
    Field2,    // "P" field at 91-95: as written
    Field3,    // "P" field at 96-100: KK 0-20 -> KK + 100
};
// nullopt when the code is not 6000-6999.
std::optional<Keystroke> decode(int code, KeySource source);
// Keystroke field 1-3 when it counts ("P" and a code 6000-6999).
std::optional<Keystroke> keyField(const StepRecord &step, int index);

// KeyDown in the window or one of its picture boxes. Tests in order the step
// code, keystroke fields 1, 2, 3 (each Next), then the "H" answer slots 1, 2, 3
// through the shortcut table (hit rule with the slot's tenth character); the
// first match decides, so one key answers one step.
Verdict keyClick(const StepRecord &step, int keyCode, int shift);

}  // namespace keyrules
