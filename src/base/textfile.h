#pragma once
// Text files of the bank and of the user's progress: GBK (code page 936),
// CRLF line ends, written atomically.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace textfile {

QString decodeGbk(const QByteArray &bytes);
QByteArray encodeGbk(const QString &text);

// Splits decoded text into lines at CRLF, CR or LF. A final line end does
// not start another line.
QStringList splitLines(const QString &text);

// All lines of a GBK text file; nullopt when the file cannot be opened.
std::optional<QStringList> readLines(const QString &path);
// First line of a file, or nullopt when it is missing or empty.
std::optional<QString> readFirstLine(const QString &path);

// Writes lines, each followed by CRLF, through a temporary file and a rename,
// so a crash in the middle leaves the old file whole. False when the file
// could not be written whole (a full disk, a folder that cannot be written);
// the old file is then left as it was.
bool writeLines(const QString &path, const QStringList &lines);
// Writes bytes atomically, as writeLines.
bool writeBytes(const QString &path, const QByteArray &bytes);

// Test seam: called with the path of every file writeBytes is about to put
// in place, its new bytes already on disk; false fails that write there, as
// a full disk would. Not set in the program.
using WriteHook = std::function<bool(const QString &path)>;
void setWriteHook(WriteHook hook);

// Appends GBK text to a file, creating it when missing (logs only).
bool appendText(const QString &path, const QString &text);

}  // namespace textfile
