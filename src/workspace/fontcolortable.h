#pragma once
// The answer box's font and colour table (bank file 288905) and the text
// format field of a step record that picks its rows.
//
// Rows 0-9 are font names (the trimmed row from its 2nd character), rows
// 10-19 text colours and 20-29 back colours (characters 2-4, 5-7, 8-10 of the
// trimmed row: red, green, blue in decimal, above 255 = 255, empty or not a
// number = 0), rows 30-40 are read and not used. At most 41 lines are read; a
// missing file leaves every row empty.

#include <QString>
#include <array>
#include <optional>

namespace fontcolor {

constexpr int kRows = 41;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

class FontColorTable {
public:
    static FontColorTable read(const QString &path);
    static FontColorTable fromLines(const QStringList &lines);

    // Row r as read ("" outside 0-40 or past the file's end).
    QString row(int r) const;
    // Font row f (0-9): the trimmed row from its 2nd character.
    QString fontName(int fontRow) const;
    // Text colour digit d: row 10 + d; back colour digit d: row 20 + d.
    Rgb textColor(int digit) const { return colorOfRow(10 + digit); }
    Rgb backColor(int digit) const { return colorOfRow(20 + digit); }
    Rgb colorOfRow(int r) const { return colorOf(row(r)); }
    // A colour row: characters 2-4, 5-7, 8-10 of the trimmed text.
    static Rgb colorOf(const QString &row);

private:
    std::array<QString, kRows> m_rows;
};

// The text format of the answer box: columns 125-134 of a step record.
struct TextFormat {
    double points = 9;            // font size in points, before ScaleX
    int alignment = 0;            // 0 left, 1 right, 2 centre
    std::optional<int> style;     // sum of 1 bold, 2 italic, 4 underline; nullopt = keep (8, 9)
    int fontRow = 0;              // 0-9
    int textColorDigit = 0;       // row 10 + digit
    int backColorDigit = 0;       // row 20 + digit
};

// Each one-character position reads as its leading number (a blank or a
// letter counts 0); positions 2-4 are the size in tenths of a point (0 or
// below = 9 pt).
TextFormat parseTextFormat(const QString &field);

}  // namespace fontcolor
