#pragma once

// Helpers the progress files share among themselves; others include
// session/progress.h only.

#include "session/progress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace progress {

// Writes `lines` to `path`, making its folder; a failure is told.
bool writeFileLines(const QString &path, const QStringList &lines);

QString firstLineOf(const QByteArray &bytes);

std::optional<std::vector<FileBytes>> readJournal(const QString &journal, const QStringList &names);

// The names of a list's two files, as its journal names them.
QStringList fileNames(const ListFiles &files);

}  // namespace progress
