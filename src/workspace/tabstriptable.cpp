/*
 * Loads the tab-strip table into at most 21 rows and cuts each row's fields out of its text by
 * 1-based character position. Rows are found by number, or by letter through that number.
 */
#include "workspace/tabstriptable.h"

#include "base/textfile.h"
#include "base/vbtext.h"
#include "workspace/steprecord.h"

#include <algorithm>

int16_t TabStripRow::num(int col, int width) const { return vb::fieldInt(vb::Mid(m_text, col, width)); }

int TabStripRow::tabCount() const { return StepRecord::tabNumber(vb::Mid(m_text, 2, 1)); }

QString TabStripRow::pictureId(int k) const
{
    return k >= 1 && k <= 13 ? vb::Mid(m_text, 10 * k, 6) : QString();
}

int16_t TabStripRow::tabLeft(int k) const { return k >= 1 && k <= 13 ? num(10 * k + 6, 4) : 0; }

int TabStripRow::tabWidth(int k) const
{
    if (k < 1 || k > 13) return 0;
    // Tab k's right edge is read as the left of tab k+1, which starts ten characters later: for
    // tab 2, characters 26-29 minus 36-39.
    const int width = int(num(10 * k + 16, 4)) - int(tabLeft(k));
    return width < 0 ? 990 : width;
}

TabStripTable TabStripTable::read(const QString &path)
{
    return fromLines(textfile::readLines(path).value_or(QStringList()));
}

TabStripTable TabStripTable::fromLines(const QStringList &lines)
{
    TabStripTable t;
    // Lines past the 21st are dropped; m_count is what row() checks, so rows the file lacks read
    // as nullopt.
    t.m_count = std::min<int>(kRows, int(lines.size()));
    for (int r = 0; r < t.m_count; ++r) t.m_rows[std::size_t(r)] = lines.at(r);
    return t;
}

std::optional<TabStripRow> TabStripTable::row(int index) const
{
    if (index < 0 || index >= m_count) return std::nullopt;
    return TabStripRow(m_rows[std::size_t(index)]);
}

std::optional<TabStripRow> TabStripTable::rowByLetter(const QString &letter) const
{
    if (letter.size() != 1) return std::nullopt;
    const QChar c = letter[0];
    if (c < u'A' || c > u'U') return std::nullopt;
    // "C" gives index 2; a letter past the file's last line still fails in row().
    return row(c.unicode() - u'A');
}
