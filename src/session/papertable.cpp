/*
 * Parses the paper table text. Characters 1-2 of the trimmed first line give the paper count and
 * characters 3-4 the unit count, the second line holds two characters per unit's question count,
 * and each later line is one paper's codes.
 */
#include "session/papertable.h"

#include "base/textfile.h"
#include "base/vbtext.h"

#include <algorithm>

namespace {

// A count of the table: the leading number of its characters, rounded.
int16_t countOf(const QString &field)
{
    return vb::CInt(vb::Val(field)).value_or(0);
}

}  // namespace

PaperTable PaperTable::read(const QString &path)
{
    PaperTable t;
    const auto lines = textfile::readLines(path);
    if (!lines || lines->isEmpty()) return t;
    const QString head = vb::Trim(lines->at(0));
    t.paperCount = countOf(vb::Mid(head, 1, 2));
    t.unitCount = countOf(vb::Mid(head, 3, 2));
    if (lines->size() > 1) t.unitCountsLine = lines->at(1);
    for (qsizetype i = 2; i < lines->size(); ++i) t.paperLines.append(lines->at(i));
    return t;
}

PaperTable::UnitCount PaperTable::unitCountOn(const QString &countsLine, int unit)
{
    if (unit < 0) return {};
    // Unit u's pair sits at characters 2u+1 and 2u+2, counted from 1, so unit 3 reads characters
    // 7-8.
    const QString pair = vb::Mid(countsLine, unit * 2 + 1, 2);
    UnitCount c;
    c.questions = std::max<int>(0, countOf(pair));
    const QString digits = vb::Trim(pair);
    // A blank pair, or one holding a non-digit, is marked unreadable even though questions still
    // takes its leading number.
    c.readable = !digits.isEmpty();
    for (QChar ch : digits)
        if (ch < u'0' || ch > u'9') c.readable = false;
    return c;
}

QString PaperTable::paperCodes(int paper) const
{
    if (paper < 0 || paper >= paperLines.size()) return {};
    return paperLines.at(paper);
}
