#pragma once
// The user's settings files (settings.ini, registry.ini), INI files that
// QSettings reads and writes. QSettings opens the file by itself, outside the
// guarded open, so every use goes through here: a file is read only when it
// is missing or a regular file of at most kMaxBytes (a FIFO would block the
// reader for ever, a link to a device read without end), and written only
// when neither it nor its lock beside it is a link or anything but a
// regular file. A refused file is logged once; the caller runs on its
// defaults. No use waits on the lock of a settings file for more than a
// moment.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace settingsfile {

// Far above any settings file the program writes.
inline constexpr qint64 kMaxBytes = 1024 * 1024;

// The file's values (a missing file has none), or nullptr when it may not be read.
std::unique_ptr<QSettings> forReading(const QString &path);
// One value; invalid when the file has none or may not be read.
QVariant value(const QString &path, const QString &key);
// The longest wait for the lock beside the file before a write.
inline constexpr int kLockWaitMs = 200;
// Something that is no lock at the lock's place (a folder, a link, a file
// far past a lock's size) is taken over once this old.
inline constexpr int kStaleLockMs = 5000;

// Sets one value and writes the file; false when it may not be written, or
// when its lock is not free within kLockWaitMs (logged once, by its cause;
// the file is left as it is). The lock is an advisory lock on the open
// lock file (file name + ".lock"), which the system lets go when its holder
// ends: a lock file left by a kill, nobody holding it, never stops a write.
// The file's folder is made when missing. A file holding a NUL is damaged:
// never written (nor read: its values would be cut). The new text is made
// in a folder of its own beside the file and goes in place as every file of
// the program does (textfile), so a write cut off by a kill leaves the old
// file whole, and beside it only what removeLeftovers takes.
bool setValue(const QString &path, const QString &key, const QVariant &value);

// Removes what a write cut off by a kill leaves beside the file (the
// program's own temporary files of this file and the folder its new text
// was made in, nothing else). At start, before anything
// is written.
void removeLeftovers(const QString &path);

}  // namespace settingsfile
