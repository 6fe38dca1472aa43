/*
 * Checks how keyrules::keyClick judges a key and shift state against a step record. The sources it
 * tests are the step code's own keystroke, the keystroke fields with their per-field adjustments,
 * and the shortcuts of ribbon commands named in answer slots. Later cases fix the order among
 * them: a step code or field wins over a slot's jump, and slots are tried from slot 1. One table
 * pins each of fifteen shortcut commands to exactly one key and shift state.
 */
#include "platform/keymap.h"
#include "workspace/keyrules.h"
#include "workspace/steprecordbuilder.h"
#include "verdicttest.h"

#include <gtest/gtest.h>

namespace {

// These are bit values of keyClick's shift argument; Ctrl | Alt is 6, which code 6283 rejects, so
// an extra bit breaks a match.
constexpr int Ctrl = 2, Alt = 4;

struct KeyCase {
    int key, shift;
    bool answers;
};

// Each failure message reports the key and shift together with the label, because one assertion
// site runs many cases.
void expectKeys(const StepRecord &step, std::initializer_list<KeyCase> cases, const char *what)
{
    for (const KeyCase &c : cases)
        EXPECT_EQ(keyrules::keyClick(step, c.key, c.shift).advances(), c.answers)
            << what << ": key " << c.key << " shift " << c.shift;
}

}  // namespace

TEST(KeyRules, StepCodeKeystrokes)
{
    const auto code = [](const char16_t *c) {
        return StepRecordBuilder().stepCode(QString::fromUtf16(c)).record();
    };
    // A 6xyy step code reads as shift x and key yy, so 6283 wants key 83 with Ctrl (2) alone and
    // 6412 wants F1 with Alt (4).
    expectKeys(code(u"6283"), {{83, Ctrl, true}, {83, 0, false}, {83, Ctrl | Alt, false}}, "6283");
    // Unlike the field-1 reading below, 6013 answers key 13 (Return) and not 113, while 6012
    // answers F1 (112) and not 12, and 6086 keeps 86.
    expectKeys(code(u"6013"), {{vb::vbKeyReturn, 0, true}, {113, 0, false}}, "6013");
    expectKeys(code(u"6012"), {{vb::vbKeyF1, 0, true}, {12, 0, false}}, "6012");
    expectKeys(code(u"6412"), {{vb::vbKeyF1, Alt, true}, {vb::vbKeyF1, 0, false}}, "6412");
    expectKeys(code(u"6086"), {{86, 0, true}, {186, 0, false}}, "6086");
    // Codes outside the 6000s, such as 7013 and 0001, are not keystrokes and answer nothing.
    expectKeys(code(u"7013"), {{13, 0, false}}, "7013");
    expectKeys(code(u"0001"), {{1, 0, false}}, "0001");
}

TEST(KeyRules, KeystrokeFieldsAndTheirAdjustments)
{
    struct Case {
        int field;
        const char16_t *code;
        std::optional<keyrules::Keystroke> decoded;
    };
    // Field 1 adds 100 to keys 0-20 and turns 86 into 186, field 3 adds only the 100, and field 2
    // takes the digits as written. The second digit is the shift state, so 6400 in field 1 is key
    // 100 with Alt.
    const Case cases[] = {
        {1, u"6013", keyrules::Keystroke{113, 0}},   // 0-20 -> +100
        {2, u"6013", keyrules::Keystroke{13, 0}},    // as written
        {3, u"6013", keyrules::Keystroke{113, 0}},
        {1, u"6020", keyrules::Keystroke{120, 0}},
        {1, u"6021", keyrules::Keystroke{21, 0}},
        {1, u"6286", keyrules::Keystroke{186, 2}},   // 86 -> 186 in field 1 only
        {2, u"6286", keyrules::Keystroke{86, 2}},
        {3, u"6286", keyrules::Keystroke{86, 2}},
        {1, u"6400", keyrules::Keystroke{100, 4}},
        {1, u"5999", std::nullopt},                  // outside 6000-6999
        {2, u"7000", std::nullopt},
        {3, u"    ", std::nullopt},                  // blanks
        {1, u"6A13", std::nullopt},                  // reads 6
    };
    for (const Case &c : cases) {
        // Step code 0001 answers no key, so the field under test is the only thing keyClick can
        // match.
        const StepRecord s = StepRecordBuilder().stepCode(QStringLiteral("0001"))
            .keystroke(c.field, QString::fromUtf16(c.code)).record();
        EXPECT_EQ(keyrules::keyField(s, c.field), c.decoded)
            << c.field << " " << QString::fromUtf16(c.code).toStdString();
        // Each decoded keystroke, pressed exactly as decoded, must give a plain Next.
        if (c.decoded) {
            EXPECT_EQ(keyrules::keyClick(s, c.decoded->key, c.decoded->shift), Verdict::next());
        }
    }
    // Another letter than "P" never counts.
    const StepRecord q = StepRecordBuilder().raw(stepcol::KeyField2, QStringLiteral("Q6013")).record();
    EXPECT_FALSE(keyrules::keyField(q, 2));
    EXPECT_TRUE(keyrules::keyClick(q, 13, 0).isNone());
}

TEST(KeyRules, ShortcutsOfCommandSlots)
{
    const auto slots = [](std::initializer_list<QString> codes) {
        StepRecordBuilder b;
        b.stepCode(QStringLiteral("7000"));
        int k = 1;
        for (const QString &c : codes) b.answerSlot(k++, c);
        return b.record();
    };
    // The jump argument other than '0' turns a match into a jump, as copyTo5 shows with Ctrl+C
    // (67).
    const QString save = StepRecordBuilder::ribbonAction(86, 3);
    const QString copyTo5 = StepRecordBuilder::ribbonAction(104, 0, 0, u'5');
    const QString cut = StepRecordBuilder::ribbonAction(103);
    const QString help = StepRecordBuilder::ribbonAction(95);
    const QString unknown = StepRecordBuilder::ribbonAction(105);

    EXPECT_EQ(keyrules::keyClick(slots({save}), 83, Ctrl), Verdict::next());
    EXPECT_EQ(keyrules::keyClick(slots({copyTo5}), 67, Ctrl), Verdict::jumpTo(u'5'));
    EXPECT_EQ(keyrules::keyClick(slots({help}), vb::vbKeyF1, 0), Verdict::next());
    EXPECT_TRUE(keyrules::keyClick(slots({help}), vb::vbKeyF1, Ctrl).isNone());
    EXPECT_TRUE(keyrules::keyClick(slots({unknown}), 67, Ctrl).isNone());
    // Slots 1-3 are tried in turn; slot 4 has no shortcut.
    EXPECT_EQ(keyrules::keyClick(slots({cut, copyTo5}), 67, Ctrl), Verdict::jumpTo(u'5'));
    EXPECT_EQ(keyrules::keyClick(slots({cut, unknown, save}), 83, Ctrl), Verdict::next());
    EXPECT_TRUE(keyrules::keyClick(slots({unknown, unknown, unknown, save}), 83, Ctrl).isNone());
    // "D" and "P" fields are not command slots.
    EXPECT_TRUE(keyrules::keyClick(slots({QStringLiteral("D008603001")}), 83, Ctrl).isNone());

    // Every row of the table is found, and answers its own key only.
    for (const keyrules::Shortcut &row : keyrules::kShortcuts) {
        // The slot text is H, then the six-digit command id, then 000, the same form the
        // fifteen-row test below builds.
        const QString id = QString::fromUtf16(row.commandId);
        const StepRecord s = slots({QStringLiteral("H") + id + QStringLiteral("000")});
        EXPECT_EQ(keyrules::shortcutFor(id), &row);
        EXPECT_EQ(keyrules::keyClick(s, row.key, row.shift), Verdict::next()) << id.toStdString();
        // shift ^ 1 flips the lowest bit, so Ctrl (2) is also tried as 3 and no shift as 1, and
        // neither may answer.
        EXPECT_TRUE(keyrules::keyClick(s, row.key, row.shift ^ 1).isNone()) << id.toStdString();
    }
}

TEST(KeyRules, OneKeyAnswersOneStep)
{
    // The key matches the step code, a field and a slot: the step code
    // decides and the verdict is a single Next, not a jump by the slot.
    const StepRecord s = StepRecordBuilder().stepCode(QStringLiteral("6283"))
        .keystroke(2, QStringLiteral("6283"))
        .answerSlot(1, StepRecordBuilder::ribbonAction(86, 3, 0, u'9')).record();
    EXPECT_EQ(keyrules::keyClick(s, 83, Ctrl), Verdict::next());
    // A field before a slot.
    const StepRecord f = StepRecordBuilder().stepCode(QStringLiteral("7000"))
        .keystroke(2, QStringLiteral("6283"))
        .answerSlot(1, StepRecordBuilder::ribbonAction(86, 3, 0, u'9')).record();
    EXPECT_EQ(keyrules::keyClick(f, 83, Ctrl), Verdict::next());
}

// The shortcut table as the checker runs it: each of the fifteen commands
// answers its own key with its own shift state and no other key or state,
// and no other command id has a shortcut.
TEST(KeyRules, TheFifteenShortcutsAnswerTheirKeyAlone)
{
    struct Row {
        const char16_t *id;
        int key, shift;
    };
    // Row 008603 answers Ctrl+S (83, 2), just as the save slot in ShortcutsOfCommandSlots does;
    // only 009500, F1 (112), takes no shift.
    const Row rows[] = {
        {u"008601", 78, 2}, {u"008602", 79, 2}, {u"008603", 83, 2}, {u"008605", 80, 2},
        {u"008800", 90, 2}, {u"008900", 89, 2}, {u"010300", 88, 2}, {u"010400", 67, 2},
        {u"010100", 86, 2}, {u"021500", 75, 2}, {u"010001", 65, 2}, {u"014301", 70, 2},
        {u"014302", 72, 2}, {u"014303", 71, 2}, {u"009500", 112, 0},
    };
    const auto slotStep = [](const QString &id) {
        return StepRecordBuilder().stepCode(QStringLiteral("7000"))
            .answerSlot(1, QStringLiteral("H") + id + QStringLiteral("000")).record();
    };
    for (const Row &row : rows) {
        const QString id = QString::fromUtf16(row.id);
        const StepRecord s = slotStep(id);
        int answered = 0;
        // All 256 key codes times shift states 0-7 make 2048 presses per row; exactly one may
        // answer, and it must be a plain Next with the row's key and shift.
        for (int key = 0; key <= 255; ++key)
            for (int shift = 0; shift <= 7; ++shift) {
                const Verdict v = keyrules::keyClick(s, key, shift);
                if (v.isNone()) continue;
                ++answered;
                EXPECT_EQ(v, Verdict::next()) << id.toStdString();
                EXPECT_EQ(key, row.key) << id.toStdString();
                EXPECT_EQ(shift, row.shift) << id.toStdString();
            }
        EXPECT_EQ(answered, 1) << id.toStdString();
    }
    // Ids next to the table's: the other items and buttons of the same places.
    for (const char16_t *other : {u"008604", u"008606", u"008700", u"010200", u"010500", u"010000", u"014300",
                                  u"014304", u"021400", u"009400", u"009501", u"110400"}) {
        const StepRecord s = slotStep(QString::fromUtf16(other));
        int answered = 0;
        for (int key = 0; key <= 255; ++key)
            for (int shift = 0; shift <= 7; ++shift) answered += !keyrules::keyClick(s, key, shift).isNone();
        EXPECT_EQ(answered, 0) << QString::fromUtf16(other).toStdString();
    }
}
