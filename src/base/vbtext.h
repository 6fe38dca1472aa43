#pragma once
// Text rules the whole program shares: how numbers are read out of text,
// how blanks are trimmed, how values are rounded to whole numbers.

#include <QList>
#include <QString>
#include <optional>
#include <cstdint>

namespace vb {

// The leading number of a text: blanks, tabs and line feeds are skipped
// wherever they stand; an optional sign, digits, one point and an exponent
// (E or D) are read up to the first other character; "&H"/"&O" introduce
// hexadecimal/octal whole numbers. No number gives 0, and so does a number
// too large for a double; *overflow tells that case apart.
double Val(const QString &text, bool *overflow = nullptr);

// Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double v);

// Val rounded half to even into the 16-bit range; nullopt when it overflows.
std::optional<int16_t> CInt(double v);
// Val rounded half to even into the 32-bit range; nullopt when it overflows.
std::optional<int32_t> CLng(double v);

// The number rule of the bank's fixed-width fields: like Val, but only a
// plain decimal number counts (blanks skipped, an optional sign, digits, one
// point); no exponent and no "&H"/"&O", so "1E3" reads 1 and "&H10" reads 0.
double fieldVal(const QString &text);
// fieldVal rounded half to even into the 16-bit range; nullopt when it overflows.
std::optional<int16_t> fieldCInt(const QString &text);
// fieldCInt, or 0 with a log entry when the value is out of range.
int16_t fieldInt(const QString &text);

// A picture code that may name a file: six characters 0-9, A-Z, a-z.
bool isPictureCode(const QString &code);

// Removes leading and trailing blanks (spaces only, as the data files use).
QString Trim(const QString &s);

// Mid(s, start, len) with 1-based start; out-of-range parts read empty.
// len < 0 means "to the end".
QString Mid(const QString &s, int start, int len = -1);

// A caption with access keys, as a label or menu shows it: an "&" is not
// drawn and underlines the character after it ("&&" draws one "&").
struct AccessKeyText {
    QString text;               // as drawn
    QList<qsizetype> underlined;   // positions in `text`
};
AccessKeyText accessKeyText(const QString &caption);

// Display columns of a character as the bank's code page lays text out: one
// for ASCII, two for any other (a double-byte character).
inline int displayColumns(QChar c)
{
    return c.unicode() < 0x80 ? 1 : 2;
}

}  // namespace vb
