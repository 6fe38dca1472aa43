// The workspace's tables and layout rules that need no window.
#include "base/textfile.h"
#include "workspace/fontcolortable.h"
#include "workspace/layoutrules.h"
#include "workspace/tabstriptable.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <array>

using namespace fontcolor;

// Rows 0-40 are read and the rest of the 45-line file is dropped. A missing file gives empty rows,
// whose colours read as the default Rgb.
TEST(FontColorTable, ReadsAtMost41RowsAndMissingFileGivesEmptyRows)
{
    testutil::TempDir tmp;
    QStringList lines;
    for (int i = 0; i < 45; ++i) lines << QStringLiteral("x%1").arg(i);
    ASSERT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("t.mxy")), lines));
    const FontColorTable t = FontColorTable::read(tmp.path(QStringLiteral("t.mxy")));
    EXPECT_EQ(t.row(40), QStringLiteral("x40"));
    EXPECT_EQ(t.row(41), QString());
    const FontColorTable missing = FontColorTable::read(tmp.path(QStringLiteral("none.mxy")));
    EXPECT_EQ(missing.row(0), QString());
    EXPECT_EQ(missing.textColor(3), Rgb{});
}

TEST(FontColorTable, FontNamesAndColours)
{
    // Font names come from row 0 on and text colours from row 10 on, since textColor(0) reads row
    // 10. A colour row is trimmed, its first character skipped and three 3-digit fields read. "
    // a255128001 " gives 255, 128, 1, while "a999 12abc" caps 999 at 255, reads " 12" as 12 and
    // "abc" as 0.
    const FontColorTable t = FontColorTable::fromLines(
        {QStringLiteral("  0宋体  "), QStringLiteral("1黑体"), QString(), QString(), QString(), QString(),
         QString(), QString(), QString(), QString(),
         QStringLiteral(" a255128001 "),   // row 10
         QStringLiteral("a999 12abc"),     // row 11: over 255, blanks, letters
         QString()});
    // A font name is the trimmed row without its first character.
    EXPECT_EQ(t.fontName(0), QStringLiteral("宋体"));
    EXPECT_EQ(t.fontName(1), QStringLiteral("黑体"));
    EXPECT_EQ(t.fontName(2), QString());
    EXPECT_EQ(t.textColor(0), (Rgb{255, 128, 1}));
    EXPECT_EQ(t.textColor(1), (Rgb{255, 12, 0}));
    EXPECT_EQ(t.backColor(0), Rgb{});   // empty row: black
}

TEST(FontColorTable, TextFormatField)
{
    struct Case {
        const char *field;
        double points;
        int alignment;
        std::optional<int> style;
        int font, fore, back;
    };
    // As the cases use it, the field holds a lead character, three size digits in tenths of a
    // point, an alignment letter, two style digits, then one digit each for font row, text colour
    // and back colour. Size 120 is 12 points and 105 is 10.5. A size of 0 or below, or an empty
    // field, gives 9 points. X, R or r, and m give alignments 0, 1 and 2.
    const Case cases[] = {
        {"H000X00000", 9, 0, 0, 0, 0, 0},     // size 0 is 9 points; "X" left
        {"H120m05123", 12, 2, 5, 1, 2, 3},    // "m" centres, 5 bold + underline
        {"H105R08000", 10.5, 1, std::nullopt, 0, 0, 0},   // 8 keeps the style
        {"H  9r0 A  ", 0.9, 1, 0, 0, 0, 0},   // blanks and letters count 0
        {"\x81-999R9-x", 9, 0, std::nullopt, 0, 0, 0},   // a size below 0 ("-99") is 9 points
        {"", 9, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const TextFormat f = parseTextFormat(QString::fromUtf8(c.field));
        EXPECT_DOUBLE_EQ(f.points, c.points);
        EXPECT_EQ(f.alignment, c.alignment);
        EXPECT_EQ(f.style, c.style);
        EXPECT_EQ(f.fontRow, c.font);
        EXPECT_EQ(f.textColorDigit, c.fore);
        EXPECT_EQ(f.backColorDigit, c.back);
    }
}

namespace {

// A tab-strip row: count, top, height, then per tab a picture id and a left.
QString tabRow(QChar count, int top, int height, const QList<std::pair<QString, int>> &tabs)
{
    // Top, height and each left are zero-padded to fixed widths, so every field sits at a fixed
    // offset after the leading "0" and the count character.
    QString s = QStringLiteral("0") + count + QStringLiteral("%1").arg(top, 4, 10, QLatin1Char('0')) +
                QStringLiteral("%1").arg(height, 3, 10, QLatin1Char('0'));
    for (const auto &[id, left] : tabs) s += id + QStringLiteral("%1").arg(left, 4, 10, QLatin1Char('0'));
    return s;
}

}  // namespace

TEST(TabStripTable, TabWidthsAndCount)
{
    const TabStripRow five(tabRow(u'5', 120, 255, {{QStringLiteral("a00001"), 100}, {QStringLiteral("a00002"), 800},
                                                  {QStringLiteral("a00003"), 1500}, {QStringLiteral("a00004"), 2200},
                                                  {QStringLiteral("a00005"), 2900}}));
    EXPECT_EQ(five.tabCount(), 5);
    EXPECT_EQ(five.labelTop(), 120);
    EXPECT_EQ(five.labelHeight(), 255);
    EXPECT_EQ(five.pictureId(2), QStringLiteral("a00002"));
    // Each width is the next tab's left minus its own, as in 800 − 100 = 700. The last tab's
    // difference comes out negative and becomes 990.
    const std::array<int, 5> widths{700, 700, 700, 700, 990};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(five.tabWidth(k), widths[std::size_t(k - 1)]) << k;

    const TabStripRow equal(tabRow(u'2', 0, 0, {{QStringLiteral("b00001"), 300}, {QStringLiteral("b00002"), 300}}));
    EXPECT_EQ(equal.tabWidth(1), 0);   // only a negative width becomes 990
    // The count character D gives 13, while X gives 0.
    EXPECT_EQ(TabStripRow(QStringLiteral("0D")).tabCount(), 13);
    EXPECT_EQ(TabStripRow(QStringLiteral("0X")).tabCount(), 0);
}

TEST(TabStripTable, BackHotspotHeightOverlapsLeftAndTop)
{
    // The 139 filler characters put the 12 digits at positions 140-151, counting from 1.
    QString s = QString(139, u'0');
    s += QStringLiteral("006001200900");   // 140-143 left, 144-147 top, 148-151 width
    const TabStripRow row(s);
    EXPECT_EQ(row.backLeft(), 60);
    EXPECT_EQ(row.backTop(), 120);
    EXPECT_EQ(row.backWidth(), 900);
    // The height is read from positions 142-145: the last two digits of the left ("60") and the
    // first two of the top ("01"), giving 6001.
    EXPECT_EQ(row.backHeight(), 6001);
}

TEST(TabStripTable, RowsByLetterUpTo21)
{
    QStringList lines;
    for (int i = 0; i < 25; ++i) lines << QStringLiteral("row%1").arg(i);
    // Only the first 21 lines become rows, named by the capital letters A to U. A lower-case
    // letter, or a letter past the rows read, finds nothing.
    const TabStripTable t = TabStripTable::fromLines(lines);
    EXPECT_EQ(t.rowCount(), 21);
    EXPECT_EQ(t.rowByLetter(QStringLiteral("A"))->text(), QStringLiteral("row0"));
    EXPECT_EQ(t.rowByLetter(QStringLiteral("U"))->text(), QStringLiteral("row20"));
    EXPECT_FALSE(t.rowByLetter(QStringLiteral("V")));
    EXPECT_FALSE(t.rowByLetter(QStringLiteral("a")));
    EXPECT_FALSE(TabStripTable::fromLines({QStringLiteral("only")}).rowByLetter(QStringLiteral("B")));
}

TEST(LayoutRules, TypedTextHints)
{
    struct Case {
        const char *code;
        const char *caption;
        bool frame;
        bool cut;
    };
    // The typed items "A1|B1" are joined with 或 and two blanks. Codes 0022, 0026 and 0028 make the
    // frame follow the hint. Only 0029, which shows the items alone, leaves the selection uncut.
    const Case cases[] = {
        {"0020", "输入 A1或  B1", false, true},
        {"0022", "输入 A1或  B1 并按回车键或点红色方框处", true, true},
        {"0023", "请选中 A1或  B1", false, true},
        {"0024", "输入 A1或  B1 并按回车键", false, true},
        {"0026", "输入 A1或  B1 并点击红色方框处", true, true},
        {"0028", "在单元格或编辑栏中输入 A1或  B1 并按回车键或点编辑区或点“√”", true, true},
        {"0029", "A1或  B1", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const auto h = layoutrules::typedHint(QString::fromUtf8(c.code), QStringLiteral("A1|B1"));
        EXPECT_EQ(h.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(h.frameFollowsHint, c.frame);
        EXPECT_EQ(h.cutSelection, c.cut);
    }
    // Each bar becomes a CRLF pair.
    EXPECT_EQ(layoutrules::withLineBreaks(QStringLiteral("a|b|c")), QStringLiteral("a\r\nb\r\nc"));
}

TEST(LayoutRules, StepsInsideTheQuestionAndCursorNumbers)
{
    // A step is inside the question from 1 up to the step count; with a count of 0, even step 30
    // counts as inside.
    EXPECT_TRUE(layoutrules::insideQuestion(4, 4));
    EXPECT_FALSE(layoutrules::insideQuestion(5, 4));
    EXPECT_FALSE(layoutrules::insideQuestion(0, 4));
    EXPECT_TRUE(layoutrules::insideQuestion(30, 0));
    // A cursor number is exactly two digits, so "/." and a single digit both fail.
    EXPECT_TRUE(layoutrules::isCursorNumber(QStringLiteral("07")));
    EXPECT_FALSE(layoutrules::isCursorNumber(QStringLiteral("/.")));
    EXPECT_FALSE(layoutrules::isCursorNumber(QStringLiteral("7")));
}
