#pragma once
// Helpers the record files share among themselves; others include
// session/practicerecord.h only.

#include "session/practicerecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace practicerecord {

// The lines of a record: ASCII text, CRLF after each line, nothing after the
// last; `count` lines, the first `head`, the last "end".
std::optional<QStringList> recordLines(const QByteArray &bytes, const QString &head, int count);

// Appends a code unless the list holds it already.
void addOnce(QStringList &list, const QString &code);

// The groups whose kinds of change a record's bytes name with codes, read
// line by line as far as they can be: what a damaged record was to save.
std::vector<Group> groupsNamedIn(const QByteArray &bytes);

}  // namespace practicerecord
