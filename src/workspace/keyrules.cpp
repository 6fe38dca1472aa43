/*
 * Turns a step record into a verdict for a pressed key. decode unpacks a keystroke code, keyFields
 * feed it the record's P fields, and keyClick tries the step code, then the three key fields, then
 * the H answer slots' shortcut rows.
 */
#include "workspace/keyrules.h"

#include "base/stepcodes.h"
#include "base/vbtext.h"
#include "platform/keymap.h"

namespace keyrules {

const Shortcut *shortcutFor(QStringView commandId)
{
    for (const Shortcut &s : kShortcuts)
        if (commandId == QStringView(s.commandId)) return &s;
    return nullptr;
}

std::optional<Keystroke> decode(int code, KeySource source)
{
    // Example: a code whose last two digits are 65 and whose hundreds digit is 1 gives key 65 with
    // shift 1.
    if (code / 1000 != stepcode::kKeystrokeThousands) return std::nullopt;
    Keystroke k{code % 100, (code / 100) % 10};
    switch (source) {
    case KeySource::StepCode:
        if (k.key == 12) k.key = vb::vbKeyF1;
        break;
    case KeySource::Field1:
        if (k.key <= 20) k.key += 100;
        if (k.key == 86) k.key = 186;
        break;
    case KeySource::Field2:
        break;
    case KeySource::Field3:
        if (k.key <= 20) k.key += 100;
        break;
    }
    return k;
}

std::optional<Keystroke> keyField(const StepRecord &step, int index)
{
    static constexpr KeySource sources[] = {KeySource::Field1, KeySource::Field2, KeySource::Field3};
    if (index < 1 || index > 3) return std::nullopt;
    const QString field = step.keyField(index);
    // Any field not starting with P, or any index outside 1 to 3, yields no keystroke, which never
    // equals a press.
    if (!field.startsWith(u'P')) return std::nullopt;
    return decode(vb::fieldInt(field.mid(1)), sources[index - 1]);
}

Verdict keyClick(const StepRecord &step, int keyCode, int shift)
{
    const Keystroke pressed{keyCode, shift};
    if (decode(step.stepCodeValue(), KeySource::StepCode) == pressed) return Verdict::next();
    for (int i = 1; i <= 3; ++i)
        if (keyField(step, i) == pressed) return Verdict::next();

    for (int slot = 1; slot <= 3; ++slot) {
        const QString s = step.answerSlot(slot);
        // An H slot holds a six-character command id after the H, and the jump code at position 9
        // for hit.
        if (!s.startsWith(u'H')) continue;
        const Shortcut *row = shortcutFor(QStringView(s).mid(1, 6));
        if (row && row->key == keyCode && row->shift == shift)
            return Verdict::hit(s.mid(9, 1));
    }
    return Verdict::none();
}

}  // namespace keyrules
