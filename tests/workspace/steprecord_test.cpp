/*
 * Checks that StepRecord reads the fields of a fixed-column step line by name, and that
 * StepRecordBuilder writes those same columns. A record joined by hand pins the column map without
 * going through the builder, and the builder test then has to produce that exact text. The
 * remaining tests cover how fields are read: short and empty lines give empty or zero fields,
 * numbers stop at letters, jump and ribbon codes are decoded, and the answer-box columns are
 * shared with answer slots, keystrokes and the context menu.
 */
#include "workspace/steprecord.h"
#include "workspace/steprecordbuilder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A record written out field by field in column order, so the column map is
// checked against text that was not produced by the builder.
QString fullRecord()
{
    // Each piece fills exactly the columns in its trailing comment. An overlay takes 16 columns:
    // left (5), jump (1), top (4) and picture (6). For Image1, "01200", "5", "0300" and
    // "30010"+"1" give left 1200, jump 5, top 300 and picture "300101". Label1 and the answer box
    // take 20 columns: left (5), jump (1), top (4), width (5) and height (5).
    const QStringList pieces = {
        QStringLiteral("001"),                                   // 1-3
        QStringLiteral("EE"),                                    // 4-5
        QStringLiteral("A3"),                                    // 6-7
        QStringLiteral("0001"),                                  // 8-11
        QStringLiteral("300001"),                                // 12-17
        QStringLiteral("012005030030010"),  QStringLiteral("1"), // Image1 18-33
        QStringLiteral("001000020030010"),  QStringLiteral("2"), // Image2 34-49
        QStringLiteral("-0050B0010000000"),                      // Image3 50-65
        QStringLiteral("01800C30000100000300"),                  // Label1 66-85
        QStringLiteral("02000040000300000250"),                  // answer box 86-105
        QStringLiteral("012"),                                   // 106-108
        QStringLiteral("013"),                                   // 109-111
        QStringLiteral("00500"), QStringLiteral("06000"),        // hint place 112-121
        QStringLiteral("014"),                                   // 122-124
        QStringLiteral("Q0002"), QStringLiteral("XB2A3"),        // 125-134
        QStringLiteral("0200010500300104"),                      // Image4 135-150
        QStringLiteral("0300000600300105"),                      // Image5 151-166
        QStringLiteral("07000"), QStringLiteral("08000"),        // drop point 167-176
        QStringLiteral("09000210000050000200"),                  // Label4 177-196
        QStringLiteral("10000Z1100300106"),                      // Image6 197-212
        QStringLiteral("W3"),                                    // 213-214
    };
    // The pieces are joined with no separator, so a piece of the wrong width shifts every later
    // column, and the size check below fails.
    return pieces.join(QString());
}

}  // namespace

TEST(StepRecord, ReadsEveryFieldOfAFullRecordByName)
{
    const QString line = fullRecord();
    // 214 is the full record width, the same length the builder gives a default record.
    ASSERT_EQ(line.size(), 214);
    const StepRecord r(line);

    EXPECT_EQ(r.noAdvanceMark(), u"EE");
    EXPECT_TRUE(r.noAdvance());
    EXPECT_EQ(r.ribbonState(), u"A3");
    EXPECT_EQ(r.ribbonTab(), 3);
    EXPECT_EQ(r.stepCode(), u"0001");
    EXPECT_EQ(r.stepCodeValue(), 1);
    EXPECT_EQ(r.mainPic(), u"300001");

    // Each expected value here is the field split out of the matching piece of fullRecord(), so a
    // change to the column map must be made in both places.
    struct Ov { int index; int left; const char16_t *jump; int top; const char16_t *pic; };
    const Ov overlays[] = {
        {1, 1200, u"5", 300, u"300101"}, {2, 100, u"0", 200, u"300102"},
        {3, -50, u"B", 10, u"000000"},   {4, 2000, u"1", 500, u"300104"},
        {5, 3000, u"0", 600, u"300105"}, {6, 10000, u"Z", 1100, u"300106"},
    };
    for (const Ov &o : overlays) {
        SCOPED_TRACE(o.index);
        const OverlayField f = r.overlay(o.index);
        EXPECT_EQ(f.left, o.left);
        EXPECT_EQ(f.jump, QString::fromUtf16(o.jump));
        EXPECT_EQ(f.top, o.top);
        EXPECT_EQ(f.picture, QString::fromUtf16(o.pic));
    }
    // Jump codes past 9 are letters counted from 10, so "B" is step 11 and "Z" is step 35.
    EXPECT_EQ(StepRecord::jumpStep(r.overlay(3).jump), 11);
    EXPECT_EQ(StepRecord::jumpStep(r.overlay(6).jump), 35);

    EXPECT_TRUE(r.hasLabel1());
    const BoxField l1 = r.label1();
    EXPECT_EQ(l1.left, 1800);
    EXPECT_EQ(l1.jump, u"C");
    EXPECT_EQ(l1.top, 3000);
    EXPECT_EQ(l1.width, 1000);
    EXPECT_EQ(l1.height, 300);

    EXPECT_TRUE(r.hasAnswerBox());
    const BoxField box = r.answerBox();
    EXPECT_EQ(box.left, 2000);
    EXPECT_EQ(box.top, 4000);
    EXPECT_EQ(box.width, 3000);
    EXPECT_EQ(box.height, 250);
    // This full record sets no pointer, so pointerKind() is the null QChar and not a space or a
    // digit.
    EXPECT_EQ(r.pointerKind(), QChar());

    EXPECT_EQ(r.initialTextField(), u"012");
    EXPECT_EQ(r.answerField(), u"013");
    EXPECT_TRUE(r.hasHintPlace());
    EXPECT_EQ(r.hintLeft(), 500);
    EXPECT_EQ(r.hintTop(), 6000);
    EXPECT_EQ(r.hintField(), u"014");

    // Columns 125-134, "Q0002XB2A3", hold two codes: "Q0002" is a back step of 2, and "XB2A3" is a
    // tab step with row B, 2 tabs shown, tab 10 ("A") expected and carrier 3.
    EXPECT_TRUE(r.isBackStep());
    EXPECT_EQ(r.backSteps(), 2);
    EXPECT_TRUE(r.isTabStep());
    EXPECT_EQ(r.tabRow(), u"B");
    EXPECT_EQ(r.tabShown(), 2);
    EXPECT_EQ(r.tabExpected(), 10);
    EXPECT_EQ(r.tabCarrier(), 3);
    EXPECT_EQ(r.textFormat(), u"Q0002XB2A3");

    EXPECT_EQ(r.dropLeft(), 7000);
    EXPECT_EQ(r.dropTop(), 8000);
    // The sheet menu picture reads 6 columns from column 167, so it overlaps the drop point:
    // "07000" plus the first "0" of "08000".
    EXPECT_EQ(r.sheetMenuPic(), u"070000");

    EXPECT_TRUE(r.hasLabel4());
    const BoxField l4 = r.label4();
    EXPECT_EQ(l4.left, 9000);
    EXPECT_EQ(l4.jump, u"2");
    EXPECT_EQ(l4.top, 1000);
    EXPECT_EQ(l4.width, 500);
    EXPECT_EQ(l4.height, 200);

    // The Image6 tab field is a letter and a digit, and only the digit gives the tab number.
    EXPECT_EQ(r.image6Tab(), u"W3");
    EXPECT_EQ(r.image6TabNumber(), 3);
}

TEST(StepRecordBuilder, WritesTheSameRecordAsTheColumnMap)
{
    // The builder calls do not follow column order: each call writes its own columns, so the order
    // of calls does not change the text built.
    const QString built = StepRecordBuilder()
                              .raw(1, QStringLiteral("001"))
                              .noAdvanceMark()
                              .ribbonTab(3)
                              .stepCode(QStringLiteral("0001"))
                              .mainPic(QStringLiteral("300001"))
                              .overlay(1, 1200, 300, QStringLiteral("300101"), u'5')
                              .overlay(2, 100, 200, QStringLiteral("300102"))
                              .overlay(3, -50, 10, QStringLiteral("000000"), u'B')
                              .label1(1800, 3000, 1000, 300, u'C')
                              .answerBox(2000, 4000, 3000, 250)
                              .initialText(12)
                              .answer(13)
                              .hint(500, 6000, 14)
                              .backCode(2)
                              .tabCode(u'B', 2, 10, 3)
                              .overlay(4, 2000, 500, QStringLiteral("300104"), u'1')
                              .overlay(5, 3000, 600, QStringLiteral("300105"))
                              .dropPoint(7000, 8000)
                              .label4(9000, 1000, 500, 200, u'2')
                              .overlay(6, 10000, 1100, QStringLiteral("300106"), u'Z')
                              .image6Tab(3)
                              .build();
    EXPECT_EQ(built, fullRecord());
}

TEST(StepRecord, AnswerSlotsKeystrokesAndContextMenu)
{
    // Answer slots share columns 86-105 with the answer box. ribbonAction(201, 3, 0, '4') encodes
    // as "H020103004".
    const StepRecord slots = StepRecordBuilder()
                                 .stepCode(QStringLiteral("7000"))
                                 .answerSlot(1, StepRecordBuilder::ribbonAction(201, 3, 0, u'4'))
                                 .answerSlot(2, QStringLiteral("RA123P6013"))
                                 .answerSlot(3, StepRecordBuilder::checkedItem(301, 2, 5))
                                 .answerSlot(4, StepRecordBuilder::ribbonAction(2101))
                                 .record();
    EXPECT_EQ(slots.answerSlot(1), u"H020103004");
    EXPECT_EQ(slots.answerSlot(2), u"RA123P6013");
    EXPECT_EQ(slots.answerSlot(3), u"D030102005");
    EXPECT_EQ(slots.answerSlot(4), u"H210100000");
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(slots.answerSlotIsAction(s)) << s;
    // The context menu code is taken from slot 2's "RA123", which gives 6123, while the "P6013"
    // after it is that slot's keystroke.
    EXPECT_EQ(slots.contextMenuCode(), 6123);
    EXPECT_EQ(slots.keystrokeCode(1), QString());   // "RA123" is no keystroke
    EXPECT_EQ(slots.keystrokeCode(2), u"6013");
    // A letter at column 86 marks these columns as slots, so the record has no answer box.
    EXPECT_FALSE(slots.hasAnswerBox());               // cols 86-105 begin with a letter

    // Keystrokes and the pointer use the same shared columns with digit codes, so none of these
    // slots counts as an action.
    const StepRecord keys = StepRecordBuilder()
                                .keystroke(1, QStringLiteral("6113"))
                                .keystroke(2, QStringLiteral("6213"))
                                .keystroke(3, QStringLiteral("6013"))
                                .pointer(u'S', 3, u'5')
                                .record();
    EXPECT_EQ(keys.keystrokeCode(1), u"6113");
    EXPECT_EQ(keys.keystrokeCode(2), u"6213");
    EXPECT_EQ(keys.keystrokeCode(3), u"6013");
    EXPECT_EQ(keys.contextMenuCode(), 0);
    EXPECT_EQ(keys.pointerKind(), u'S');
    EXPECT_EQ(keys.pointerNumber(), 3);
    EXPECT_EQ(keys.bandJump(), u"5");
    EXPECT_FALSE(keys.answerSlotIsAction(1));        // digits of other fields

    const StepRecord menu = StepRecordBuilder().contextMenu(3120).record();
    EXPECT_EQ(menu.contextMenuCode(), 3120);
    // contextMenu(code, true) writes the "RA" form at column 86, the same form slot 2 holds above.
    EXPECT_EQ(StepRecordBuilder().contextMenu(6123, true).record().slice(86, 5), u"RA123");
}

TEST(StepRecord, DefaultRecordHasNoHotspotsBoxOrHint)
{
    const StepRecord r = StepRecordBuilder().record();
    EXPECT_EQ(r.line().size(), 214);
    // A default record fills its columns with placeholders: the main picture "888888", overlay
    // pictures "000000", and runs of "0" that leave the hotspots, the box and the hint unused.
    EXPECT_EQ(r.mainPic(), u"888888");
    EXPECT_FALSE(r.hasLabel1());
    EXPECT_FALSE(r.hasAnswerBox());
    EXPECT_FALSE(r.hasHintPlace());
    EXPECT_FALSE(r.hasLabel4());
    EXPECT_FALSE(r.isBackStep());
    EXPECT_FALSE(r.isTabStep());
    EXPECT_EQ(r.ribbonTab(), 0);
    EXPECT_EQ(r.image6TabNumber(), 0);
    EXPECT_EQ(r.overlay(1).picture, u"000000");
}

TEST(StepRecord, ShortRecordReadsMissingColumnsAsEmpty)
{
    // Ends at column 150: Image5, the drop point, Label4, Image6 and its tab are missing.
    const QString full = StepRecordBuilder()
                             .overlay(5, 3000, 600, QStringLiteral("300105"), u'3')
                             .label4(9000, 1000, 500, 200, u'2')
                             .overlay(6, 10000, 1100, QStringLiteral("300106"))
                             .image6Tab(3)
                             .label1(100, 100, 100, 100)
                             .build();
    // The line is cut at column 150, after Image4, so every later field lies past the end of the
    // line.
    const StepRecord r(full.left(150));
    const OverlayField i5 = r.overlay(5);
    EXPECT_EQ(i5.left, 0);
    EXPECT_EQ(i5.jump, QString());
    EXPECT_EQ(i5.top, 0);
    EXPECT_EQ(i5.picture, QString());
    EXPECT_EQ(r.overlay(6).picture, QString());
    EXPECT_EQ(r.dropLeft(), 0);
    EXPECT_EQ(r.label4().width, 0);
    // hasLabel4() is false only for a run of "0" in its columns, and empty columns are not such a
    // run.
    EXPECT_TRUE(r.hasLabel4()) << "missing columns are not the run of \"0\" that leaves Label4 unused";
    EXPECT_EQ(r.image6TabNumber(), 0);
    EXPECT_TRUE(r.hasLabel1());
    // slice() stops at the end of the line: only columns 149 and 150 exist, so 10 columns asked
    // for give 2 characters.
    EXPECT_EQ(r.slice(149, 10), u"00");

    // A default-constructed StepRecord has an empty line. Every field reads empty or zero, yet
    // hasHintPlace() is true, because missing hint columns are not the "0" run that marks no hint
    // place.
    const StepRecord empty;
    EXPECT_EQ(empty.stepCode(), QString());
    EXPECT_EQ(empty.stepCodeValue(), 0);
    EXPECT_TRUE(empty.hasHintPlace());
    EXPECT_EQ(empty.overlay(7).picture, QString());   // no such overlay
    EXPECT_EQ(empty.answerSlot(0), QString());
}

// Columns are counted in QChar units. Three Chinese characters fill columns 1-3 exactly and leave
// the step code at column 8 in place.
TEST(StepRecord, ColumnsAreCountedInCharacters)
{
    // A Chinese character in the columns not read moves nothing.
    const QString line = StepRecordBuilder().raw(1, QStringLiteral("一二三")).stepCode(QStringLiteral("0020"))
                             .answer(7).build();
    const StepRecord r(line);
    EXPECT_EQ(r.stepCode(), u"0020");
    EXPECT_EQ(r.answerField(), u"007");
}


// Spaces inside a number are skipped, so "0 1 0" reads 10. A decimal part is rounded to the even
// neighbour on a half: 7.5 reads 8 and 2.5 reads 2.
TEST(StepRecord, LettersInNumberFieldsEndTheNumber)
{
    // Each field read by name stops at its first letter; a letter first reads 0.
    const StepRecord r(StepRecordBuilder()
                           .raw(18, QStringLiteral("12A45"))         // Image1 left
                           .raw(24, QStringLiteral("X300"))          // Image1 top
                           .raw(66, QStringLiteral("0 1 0"))         // Label1 left
                           .raw(76, QStringLiteral("-1B00"))         // Label1 width
                           .raw(112, QStringLiteral("O0500"))        // hint left: letter O
                           .raw(172, QStringLiteral("7.5ab"))        // drop top
                           .raw(192, QStringLiteral("2.5  "))        // Label4 height
                           .build());
    EXPECT_EQ(r.overlay(1).left, 12);
    EXPECT_EQ(r.overlay(1).top, 0);
    EXPECT_EQ(r.label1().left, 10);
    EXPECT_EQ(r.label1().width, -1);
    EXPECT_EQ(r.hintLeft(), 0);
    // A letter in the hint-left columns reads 0 but is not the run of "0", so the hint place still
    // counts as present.
    EXPECT_TRUE(r.hasHintPlace());
    EXPECT_EQ(r.dropTop(), 8);
    EXPECT_EQ(r.label4().height, 2);
}


TEST(StepRecord, JumpCodes)
{
    struct Case { const char16_t *code; int step; };
    // Only a single digit or capital letter is a jump code. Lower case, blank, empty,
    // two-character and sign codes all read step 0.
    const Case cases[] = {
        {u"0", 0}, {u"1", 1}, {u"9", 9}, {u"A", 10}, {u"C", 12}, {u"Z", 35},
        {u"", 0},  {u"a", 0}, {u" ", 0}, {u"10", 0}, {u"-", 0},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf16(c.code);
        EXPECT_EQ(StepRecord::jumpStep(t), c.step) << t.toStdString();
    }
}

TEST(StepRecord, RibbonStateListAndBandSteps)
{
    struct Case { const char16_t *state; int tab; };
    // The ribbon state is "A" for tabs 1-9 or "B" for tabs 10-19 followed by a digit, so "B2" is
    // tab 12. Any other first letter, a missing digit, "00" and the "EE" no-advance mark all read
    // tab 0.
    const Case cases[] = {{u"A3", 3}, {u"B2", 12}, {u"00", 0}, {u"EE", 0}, {u"A", 0}, {u"C5", 0}};
    for (const Case &c : cases) {
        const StepRecord r(StepRecordBuilder().raw(6, QString::fromUtf16(c.state), 2).build());
        EXPECT_EQ(r.ribbonTab(), c.tab) << QString::fromUtf16(c.state).toStdString();
    }
    // Writing works the other way: tab 13 is written as "B" plus the digit 3.
    EXPECT_EQ(StepRecordBuilder().ribbonTab(13).record().ribbonState(), u"B3");
    EXPECT_TRUE(StepRecord(StepRecordBuilder().raw(6, QStringLiteral("EE")).build()).noAdvance());

    // A list step writes "L" and the three-digit line field as its step code. The initial and
    // expected list indices come from their own columns.
    const StepRecord list = StepRecordBuilder().listStep(12, 1, 3).record();
    EXPECT_TRUE(list.isListStep());
    EXPECT_EQ(list.stepCode(), u"L012");
    EXPECT_EQ(list.listLineField(), u"012");
    EXPECT_EQ(list.initialListIndex(), 1);
    EXPECT_EQ(list.expectedListIndex(), 3);

    // A band step code splits into a three-character kind and a one-digit shift.
    const StepRecord band = StepRecordBuilder().stepCode(QStringLiteral("0052")).record();
    EXPECT_EQ(band.bandKind(), u"005");
    EXPECT_EQ(band.bandShift(), 2);

    // A back step never goes back zero steps: a 0 or a blank count reads as one step.
    const StepRecord back0 = StepRecordBuilder().backCode(0).record();
    EXPECT_EQ(back0.backSteps(), 1);
    const StepRecord backBlank(StepRecordBuilder().raw(125, QStringLiteral("Q000 ")).build());
    EXPECT_EQ(backBlank.backSteps(), 1);
}

// One nonzero digit in the last of the 20 columns is enough to give the record an answer box.
TEST(StepRecord, AnswerBoxIsOneNumberOverTwentyColumns)
{
    // The answer box is judged on the whole 20 columns as one number.
    EXPECT_TRUE(StepRecord(StepRecordBuilder().raw(105, QStringLiteral("1")).build()).hasAnswerBox());
}
