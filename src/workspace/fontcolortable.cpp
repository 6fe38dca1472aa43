/*
 * Loads the font and colour table into a fixed array of rows and parses the text format field
 * whose digits pick those rows. read goes through fromLines, so both ways fill the rows alike.
 */
#include "workspace/fontcolortable.h"

#include "base/textfile.h"
#include "base/vbtext.h"

#include <algorithm>

namespace fontcolor {

FontColorTable FontColorTable::read(const QString &path)
{
    // An unreadable file gives an empty list, so every row stays empty.
    return fromLines(textfile::readLines(path).value_or(QStringList()));
}

FontColorTable FontColorTable::fromLines(const QStringList &lines)
{
    FontColorTable t;
    // Lines past row 40 are ignored.
    const int n = std::min<int>(kRows, int(lines.size()));
    for (int r = 0; r < n; ++r) t.m_rows[std::size_t(r)] = lines.at(r);
    return t;
}

QString FontColorTable::row(int r) const
{
    return r >= 0 && r < kRows ? m_rows[std::size_t(r)] : QString();
}

QString FontColorTable::fontName(int fontRow) const
{
    return vb::Mid(vb::Trim(row(fontRow)), 2);
}

Rgb FontColorTable::colorOf(const QString &rowText)
{
    const QString t = vb::Trim(rowText);
    const auto component = [&t](int start) {
        const double v = vb::fieldVal(vb::Mid(t, start, 3));
        // "300" gives 255 and "-5" gives 0.
        return v > 255 ? 255 : v < 0 ? 0 : int(v);
    };
    return {component(2), component(5), component(8)};
}

TextFormat parseTextFormat(const QString &field)
{
    const auto digit = [&field](int pos) { return int(vb::fieldVal(vb::Mid(field, pos, 1))); };
    TextFormat f;
    const QString align = vb::Mid(field, 5, 1);
    if (align == u"R" || align == u"r") f.alignment = 1;
    if (align == u"M" || align == u"m") f.alignment = 2;
    // A size that is not positive (0, or "-99" in a damaged record) takes 9 points.
    const double size = vb::fieldVal(vb::Mid(field, 2, 3)) / 10;
    f.points = size > 0 ? size : 9;
    const int style = digit(7);
    // Digits 8 and 9 leave the style unset, so the current style is kept.
    if (style >= 0 && style <= 7) f.style = style;
    f.fontRow = digit(8);
    f.textColorDigit = digit(9);
    f.backColorDigit = digit(10);
    return f;
}

}  // namespace fontcolor
