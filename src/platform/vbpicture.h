#pragma once
// Pictures and mouse pointers from files (ui).
//
// Every picture file is an ordinary image whatever its extension (".mxy"):
// QImageReader decides from the content. Decoded pictures are cached by path
// and re-read when the file's size or modification time changes. The cache
// keeps each in the least memory that draws the same pixels: one of at most
// 256 colours at a byte a pixel (a colour table), other opaque ones at three.

#include <QCursor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace vbpic {

// Decodes a picture file read through the guarded open (regular files only,
// never blocking, capped size); a null image when it is missing or no picture.
// Not cached; safe off the UI thread.
QImage readImage(const QString &path);

// Loads a picture file. false (and *out untouched) when the file is missing
// or holds no picture.
bool loadPicture(const QString &path, QImage *out);

// A picture loaded now and decoded when it is first used: while `pending`
// names a file, decodes it into `image` and forgets the name. A file that no
// longer decodes leaves `image` null. Returns `image`.
const QImage &decodeOnFirstUse(QString &pending, QImage &image);

// Same as loadPicture, bypassing nothing; returns a null image on failure.
QImage picture(const QString &path);

// What a picture file's header tells without decoding it: the pixel size
// and whether every pixel is opaque. false when the file is missing or holds
// no picture. Lets a control take its size now and decode when it is drawn.
bool readHeader(const QString &path, QSize *size, bool *opaque);

// Decodes picture files in the background, two at a time (UI thread only):
// a control that draws one later takes it from there, or waits for it when
// it is still on its way, instead of decoding the file again. Files already
// cached or on their way are skipped.
void prefetch(const QStringList &paths);
// Test seam: runs on the worker that has just taken a file to decode ahead,
// before it decodes it (nullptr: nothing).
void setPrefetchClaimHook(std::function<void()> hook);
// Test seam: runs on the UI thread when a load is about to wait for a
// worker's decode (nullptr: nothing).
void setLoadWaitHook(std::function<void()> hook);
// Waits until every prefetched file has joined the cache (tests, benches);
// false when timeoutMs passed first.
bool waitForPrefetch(int timeoutMs);

// Empties the cache (tests that rewrite files with the same time stamp);
// decodes still on their way are dropped when they end.
void clearCache();
// Whether the file's decoded picture is in the cache (tests).
bool isCached(const QString &path);

// Decodes a picture file, the format decided from the content; a null image
// when the file is missing or holds no picture. Safe on any thread. The
// pixels go into a spare buffer of the same size and format when one was
// handed back by recycle(), so screenshots that come and go with the steps
// reuse their memory instead of taking fresh pages from the system.
QImage decodeFile(const QString &path, const QByteArray &format = {});

// Offers the buffer of an image that is no longer wanted for the next
// decode of its size and format. Kept only when no one else holds the
// image and it is large enough to matter; at most a few are kept.
void recycle(QImage &&image);

// A custom mouse pointer from a cursor (.CUR, hotspot read from the file
// header) or any picture file (hotspot at its centre). false when unreadable.
bool cursorFromFile(const QString &path, QCursor *out);

// Standard MousePointer values: 0 default, 1 arrow, 2 cross,
// 3 I-beam, 4 icon, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE,
// 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow+hourglass,
// 14 arrow+question, 15 size all, 99 custom (returns the arrow; use MouseIcon).
QCursor standardCursor(int mousePointer);

}  // namespace vbpic
