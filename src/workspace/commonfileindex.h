#pragma once
// Random access to the lines of a bank text file. The first lookup of a file
// records where each line starts; later lookups seek straight to the line.
// The record is made again when the file's identity, size or times change,
// or when a writer of this program calls invalidate(). While the file's last
// change is recent (within a few seconds), a write could keep its times, so
// the bytes around the line and a few sampled blocks must also hash as they
// did; a file that changed long before costs one stat a lookup. What stays
// unnoticed: a rewrite of a large file that keeps its size and times (within
// one clock tick) and shifts line ends only between the blocks checked.
// Damaged files (see textfile::openForRead) read as missing and are reported
// once until they read again.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace lineindex {

// The line a sequential read finds when it reads from the start, counting
// lines from 1, until line n has been read or the file ends: line n, the
// file's last line when n lies past the end or is below 1. nullopt when the
// file cannot be read or holds no line.
std::optional<QString> lineUpTo(const QString &path, int n);

// Number of lines of the file (0 when it cannot be read).
int lineCount(const QString &path);

// Splits raw bytes into lines at CR LF, CR or LF, as textfile::splitLines
// does with decoded text (CR and LF never occur inside a GBK character). A
// final line end does not start another line.
QList<QByteArray> splitRawLines(const QByteArray &bytes);

// Forgets what is known about one file / about every file.
void invalidate(const QString &path);
void clear();

// Tests: how long after a file's last change a lookup trusts its stamp
// alone (3000 ms unless set).
void setSettleDelayMs(qint64 ms);

// Tests: takes file times as unchanged, as on a file system whose clock ticks
// too coarsely to tell two quick rewrites apart.
void setTimesIgnored(bool ignored);

}  // namespace lineindex
