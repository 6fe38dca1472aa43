#pragma once
// Pictures and mouse pointers from files (ui).
//
// Every picture file is an ordinary image whatever its extension (".mxy"):
// QImageReader decides from the content. Decoded pictures are cached by path
// and re-read when the file's size or modification time changes.

#include <QCursor>
#include <QImage>
#include <QString>

namespace vbpic {

// Decodes a picture file read through the guarded open (regular files only,
// never blocking, capped size); a null image when it is missing or no picture.
// Not cached; safe off the UI thread.
QImage readImage(const QString &path);

// Loads a picture file. false (and *out untouched) when the file is missing
// or holds no picture.
bool loadPicture(const QString &path, QImage *out);

// Same as loadPicture, bypassing nothing; returns a null image on failure.
QImage picture(const QString &path);

// Empties the cache (tests that rewrite files with the same time stamp).
void clearCache();

// A custom mouse pointer from a cursor (.CUR, hotspot read from the file
// header) or any picture file (hotspot at its centre). false when unreadable.
bool cursorFromFile(const QString &path, QCursor *out);

// Standard MousePointer values: 0 default, 1 arrow, 2 cross,
// 3 I-beam, 4 icon, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE,
// 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow+hourglass,
// 14 arrow+question, 15 size all, 99 custom (returns the arrow; use MouseIcon).
QCursor standardCursor(int mousePointer);

}  // namespace vbpic
