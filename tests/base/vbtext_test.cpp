/*
 * Tests of Basic-style helpers: Val, CInt, Trim and Mid, access-key captions, twips-to-pixel
 * conversion, and the field number rules. The twips tests set the global ModData::ScaleX and
 * ScaleY and set both back to 1 at the end, since other tests read them. Rounding throughout is
 * half to even, checked with worked values.
 */
#include "base/vbtext.h"
#include "base/twips.h"
#include "base/moddata.h"

#include <gtest/gtest.h>

struct ValCase { const char16_t *text; double value; };

TEST(Val, ReadsTheLeadingNumber)
{
    // Spaces inside a number are skipped ("1 2" gives 12). &HFFFF gives -1, so four hex digits are
    // read as signed 16-bit (65535 - 65536), while &H666666 keeps its full value.
    const ValCase cases[] = {
        {u"", 0}, {u"abc", 0}, {u"12", 12}, {u"  12  ", 12}, {u"1 2", 12},
        {u"-3", -3}, {u"+4", 4}, {u"2.5x", 2.5}, {u".5", 0.5}, {u"1.2.3", 1.2},
        {u"12ab", 12}, {u"1e3", 1000}, {u"1e", 1}, {u"&H666666", 6710886},
        {u"&HFFFF", -1}, {u"&O17", 15}, {u"0007", 7}, {u"-", 0},
        // "D" writes the exponent as "E" does.
        {u"1D2", 100}, {u"1d-1", 0.1}, {u"2.5D+1", 25}, {u"1D", 1}, {u"3 D 2", 300},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(Val, RoundsHalfToEvenWithinRange)
{
    EXPECT_EQ(vb::CInt(2.5), 2);
    EXPECT_EQ(vb::CInt(3.5), 4);
    EXPECT_EQ(vb::CInt(-2.5), -2);
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    // 32767.5 rounds half to even to 32768, outside the 16-bit range, so there is no value; -32769
    // is outside too.
    EXPECT_FALSE(vb::CInt(32767.5).has_value());
    EXPECT_FALSE(vb::CInt(-32769).has_value());
}

TEST(Trim, RemovesSpacesOnly)
{
    EXPECT_EQ(vb::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Only spaces are trimmed, so tabs stay. Mid counts from 1; a start of 0 or one past the end
    // gives an empty string.
    EXPECT_EQ(vb::Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(vb::Mid(QStringLiteral("abcdef"), 3, 2), QStringLiteral("cd"));
    EXPECT_EQ(vb::Mid(QStringLiteral("abc"), 5, 2), QString());
    EXPECT_EQ(vb::Mid(QStringLiteral("abc"), 0, 2), QString());
}

TEST(AccessKey, AnAmpersandIsNotDrawnAndMarksTheNextCharacter)
{
    const struct {
        const char16_t *caption;
        const char16_t *drawn;
        QList<qsizetype> underlined;
    } cases[] = {
        {u"复制(&C)", u"复制(C)", {3}},
        {u"&a&b", u"ab", {0, 1}},
        {u"R&&D", u"R&D", {}},
        {u"end&", u"end", {}},
        {u"plain", u"plain", {}},
    };
    for (const auto &c : cases) {
        // && draws one ampersand and marks nothing, and a trailing & is dropped. Indices are into
        // the drawn text: in "复制(C)" the C is at 3.
        const vb::AccessKeyText t = vb::accessKeyText(QString::fromUtf16(c.caption));
        EXPECT_EQ(t.text, QString::fromUtf16(c.drawn));
        EXPECT_EQ(t.underlined, c.underlined) << QString::fromUtf16(c.caption).toStdString();
    }
}

TEST(Twips, ConvertsWithTheScaleFactors)
{
    ModData::ScaleX = 1; ModData::ScaleY = 1;
    // At scale 1 a pixel is 15 twips: 5550 / 15 = 370 and 3750 / 15 = 250.
    EXPECT_EQ(twips::xPx(5550), 370);
    EXPECT_EQ(twips::yPx(3750), 250);
    // At 120 dots per inch the screen has 12 twips a pixel: pixel sizes stay.
    ModData::ScaleX = 0.8; ModData::ScaleY = 0.8;
    // 5550 × 0.8 = 4440 scaled twips, and 4440 / 12 = 370, the same pixels as at scale 1.
    EXPECT_DOUBLE_EQ(twips::sx(5550), 4440);
    EXPECT_EQ(twips::xPx(5550), 370);
    EXPECT_EQ(twips::yPx(3750), 250);
    ModData::ScaleX = 1; ModData::ScaleY = 1;
}

// At 120 dots per inch (12 twips a pixel) most design values fall between
// pixels: they round to the nearest, a half to the even one, never down.
TEST(Twips, PixelsRoundHalfToEvenAt120Dpi)
{
    ModData::ScaleX = 0.8; ModData::ScaleY = 0.8;
    struct Case { int got; int expected; const char *what; };
    const Case cases[] = {
        {twips::xPx(100), 7, "xPx 100 (6.67)"},   {twips::yPx(190), 13, "yPx 190 (12.67)"},
        {twips::xPx(-100), -7, "xPx -100"},       {twips::pxX(90), 8, "pxX 90 (7.5)"},
        {twips::pxX(78), 6, "pxX 78 (6.5)"},      {twips::pxY(102), 8, "pxY 102 (8.5)"},
        {twips::pxY(114), 10, "pxY 114 (9.5)"},   {twips::pxY(89), 7, "pxY 89 (7.42)"},
    };
    // For example xPx(100) is 100 × 0.8 / 12 = 6.67, which gives 7, while the half values 7.5 and
    // 6.5 go to the even 8 and 6.
    for (const Case &c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    // Width 110 × 0.8 / 12 = 7.33 gives 7, and height 170 × 0.8 / 12 = 11.33 gives 11.
    EXPECT_EQ(twips::rectPx(100, 190, 110, 170), QRect(7, 13, 7, 11));
    ModData::ScaleX = 1.25; ModData::ScaleY = 1;
    EXPECT_EQ(twips::xPx(100), 7);   // 125 twips at 18.75 a pixel: 6.67
    EXPECT_EQ(twips::yPx(100), 7);   // 100 twips at 15 a pixel: 6.67
    ModData::ScaleX = 1; ModData::ScaleY = 1;
}

TEST(FieldNumber, NumberRule)
{
    struct Case { const char16_t *text; int expected; };
    // Unlike Val, the field rule reads no exponent ("1E2" gives 1) and no &H prefix. It rounds
    // half to even (12.5 to 12, 13.5 to 14), and it gives 0 when the result is outside the 16-bit
    // range.
    const Case cases[] = {
        {u"", 0},        {u"00000", 0},   {u"01200", 1200}, {u" 12 ", 12},
        {u"1 2", 12},    {u"12A45", 12},  {u"A1234", 0},    {u"-0050", -50},
        {u"+7", 7},      {u"12.5", 12},   {u"13.5", 14},    {u"2.51", 3},
        {u".5", 0},      {u"1.5", 2},     {u" - 3", -3},    {u"1E2", 1},
        {u"&H10", 0},    {u"32767", 32767}, {u"-32768", -32768},
        {u"99999", 0},   // out of the 16-bit range
        {u"1.2.3", 1},   {u"--1", 0},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf16(c.text);
        EXPECT_EQ(vb::fieldInt(t), c.expected) << t.toStdString();
    }
    // fieldCInt tells the out-of-range case apart with no value where fieldInt gives 0; fieldVal
    // keeps the fraction.
    EXPECT_FALSE(vb::fieldCInt(QStringLiteral("99999")).has_value());
    EXPECT_DOUBLE_EQ(vb::fieldVal(QStringLiteral("97.5")), 97.5);
}

TEST(FieldNumber, PictureCodesThatMayNameAFile)
{
    // Accepted cases are six ASCII letters or digits; refused ones are five long, or hold dots,
    // slashes, a space or a CJK character.
    EXPECT_TRUE(vb::isPictureCode(QStringLiteral("300001")));
    EXPECT_TRUE(vb::isPictureCode(QStringLiteral("l20071")));
    EXPECT_FALSE(vb::isPictureCode(QStringLiteral("../x01")));
    EXPECT_FALSE(vb::isPictureCode(QStringLiteral("30000")));
    EXPECT_FALSE(vb::isPictureCode(QStringLiteral("30 001")));
    EXPECT_FALSE(vb::isPictureCode(QStringLiteral("三00001")));
}
