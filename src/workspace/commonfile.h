#pragma once
// The numbered text file of the bank (answers, hints, initial texts, list
// items): line n holds a three-character number and then its text. A record
// names a line by its three-digit line number field.

#include <QString>
#include <QStringList>

namespace commonfile {

// The whole line named by a line number field, its own number included.
// "000" gives "" without opening the file; a number past the end (or below 1)
// gives the file's last line; an unreadable or empty file gives "".
QString lineFor(const QString &path, const QString &field);

// The text of that line: the line from its 4th character on.
QString textFor(const QString &path, const QString &field);
// The same for a line number already read as a number (0 and below: last line).
QString textOfLine(const QString &path, int n);

// An answer's two alternatives: the part before the first "|" and everything
// after it; without a "|" both are the whole text.
struct Alternatives {
    QString first;
    QString second;
};
Alternatives alternatives(const QString &text);

// The initial text of an answer box named by a line number field: the line
// cut before its first "|", from its 4th character on ("000": "").
QString initialTextFor(const QString &path, const QString &field);

// List items: every "|"-separated piece, empty pieces included.
QStringList items(const QString &text);

}  // namespace commonfile
