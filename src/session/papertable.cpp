#include "session/papertable.h"

#include "base/textfile.h"
#include "base/vbtext.h"
#include "workspace/steprecord.h"

PaperTable PaperTable::read(const QString &path)
{
    PaperTable t;
    const auto lines = textfile::readLines(path);
    if (!lines || lines->isEmpty()) return t;
    const QString head = vb::Trim(lines->at(0));
    t.paperCount = vb::fieldInt(vb::Mid(head, 1, 2));
    t.unitCount = vb::fieldInt(vb::Mid(head, 3, 2));
    if (lines->size() > 1) t.unitCountsLine = lines->at(1);
    for (qsizetype i = 2; i < lines->size(); ++i) t.paperLines.append(lines->at(i));
    return t;
}

int PaperTable::unitQuestionCount(int unit) const
{
    if (unit < 0) return 0;
    return vb::fieldInt(vb::Mid(unitCountsLine, unit * 2 + 1, 2));
}

QString PaperTable::paperCodes(int paper) const
{
    if (paper < 0 || paper >= paperLines.size()) return {};
    return paperLines.at(paper);
}
