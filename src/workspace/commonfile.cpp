/*
 * Reads lines of the bank's numbered text file through lineindex, which caches where each line
 * starts, and cuts them into texts, answer alternatives and list items. Every text drops the
 * line's first three characters, its number, by taking Mid from position 4.
 */
#include "workspace/commonfile.h"

#include "base/vbtext.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecord.h"

namespace commonfile {

QString lineFor(const QString &path, const QString &field)
{
    // "000" names no line and returns before the file is opened.
    if (field == u"000") return {};
    const int n = vb::fieldInt(field);
    // nullopt (file unreadable or without lines) becomes an empty line.
    return lineindex::lineUpTo(path, n).value_or(QString());
}

QString textFor(const QString &path, const QString &field)
{
    return vb::Mid(lineFor(path, field), 4);
}

QString textOfLine(const QString &path, int n)
{
    return vb::Mid(lineindex::lineUpTo(path, n).value_or(QString()), 4);
}

Alternatives alternatives(const QString &text)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0) return {text, text};
    return {text.left(bar), text.mid(bar + 1)};
}

QString initialTextFor(const QString &path, const QString &field)
{
    const QString line = lineFor(path, field);
    const qsizetype bar = line.indexOf(u'|');
    // The cut at the first "|" comes before the number is dropped: "012abc|def" gives "abc".
    return vb::Mid(bar < 0 ? line : line.left(bar), 4);
}

QStringList items(const QString &text)
{
    return text.split(u'|');
}

}  // namespace commonfile
