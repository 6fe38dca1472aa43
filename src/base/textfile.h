#pragma once
// Text files of the bank and of the user's progress: GBK (code page 936),
// CRLF line ends, written atomically.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QFile;

namespace textfile {

// A broken character decodes as U+FFFD, a lead byte alone at the very end
// included: a decode never drops bytes.
QString decodeGbk(const QByteArray &bytes);
QByteArray encodeGbk(const QString &text);

// Whether bytes are GBK text: no NUL, no byte that is not part of a GBK
// character. A file of the user's progress that is not is damaged.
bool isText(const QByteArray &bytes);

// Splits decoded text into lines at CRLF, CR or LF. A final line end does
// not start another line.
QStringList splitLines(const QString &text);

// Readers take regular files only (a symlink is followed), up to this size,
// far above any bank or progress file. Anything else (a device, a FIFO, a
// folder, a larger file) is damaged: read as if missing, and reported.
inline constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

enum class ReadError { None, Missing, Damaged };

// What the file system says about an open file. A rewrite changes at least
// one field, unless it keeps the size and falls within one tick of the file
// system's clock.
struct FileStamp {
    qint64 size = -1;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};

// Opens path read-only when it is a regular file of at most kMaxReadBytes;
// Missing when it cannot be opened, Damaged when it is something else.
// Reports nothing: the caller reports (reportDamaged). Never blocks on a FIFO.
ReadError openForRead(QFile &file, const QString &path, FileStamp *stamp = nullptr);
FileStamp stampOf(const QFile &file);
// Reads an open file from its current position to the end, stopping past
// kMaxReadBytes (Damaged: the file grew); Missing on a read error.
ReadError readOpened(QFile &file, QByteArray *out);
// The report of a damaged file (errorhook, path access).
void reportDamaged(const QString &path);

// The readers give nullopt for a missing, unreadable or damaged file. Damage
// is reported here unless the caller asks for the error to report it itself.
std::optional<QByteArray> readBytes(const QString &path, ReadError *error = nullptr);
// The bytes of a regular file standing at path itself, never read through a
// link: a link, a FIFO, a folder or anything past kMaxReadBytes is Damaged.
// Reports nothing.
std::optional<QByteArray> readOwnBytes(const QString &path, ReadError *error = nullptr);
// All lines of a GBK text file.
std::optional<QStringList> readLines(const QString &path, ReadError *error = nullptr);
// readLines of a file that must be text (isText): one that is not is damaged.
std::optional<QStringList> readTextLines(const QString &path, ReadError *error = nullptr);
// First line of a file, or nullopt when it is missing, damaged or empty.
std::optional<QString> readFirstLine(const QString &path);

// Opens a lock file for an advisory lock, making it when missing: never
// through a link, never a FIFO, a device or a folder, nor a file past
// maxBytes. The descriptor, or -1 with errno set (EINVAL for something that
// is no lock file). Unix only; -1 (ENOSYS) elsewhere.
int openLockFile(const QString &path, qint64 maxBytes);

// Whether path itself is a symbolic link (a dangling one included).
bool isLink(const QString &path);

// Writes lines, each followed by CRLF, through a temporary file and a rename,
// so a crash in the middle leaves the old file whole; the folder is synced
// after the rename, so a power cut keeps the new file. False when the file
// could not be written whole (a full disk, a folder that cannot be written);
// the old file is then left as it was. A path that is a symbolic link is
// never written (false, reported): the program writes only its own files.
bool writeLines(const QString &path, const QStringList &lines);
// Writes bytes atomically, as writeLines.
bool writeBytes(const QString &path, const QByteArray &bytes);
// Rewrites a regular file that is there in place, for a folder that takes
// no new name (no temporary file can be made in it): the new bytes go over
// the old, the file is cut to them and synced. Never through a link, never a
// FIFO or anything else, never a file with a second name; a read-only
// file stays unwritten, as writeBytes
// leaves it. A kill in the middle leaves a mix of old and new, which only a
// file with a check of its own may take; a write that fails puts the old
// bytes back. The write hook is asked first, as writeBytes asks it.
bool rewriteInPlace(const QString &path, const QByteArray &bytes);

// The writers' temporary files carry a name of the program's own:
// ".kssave~" + the file's name + "." + six letters or digits. leftoverOf
// gives that file's name, or "" for any other name.
QString leftoverOf(const QString &fileName);
// Whether a name is one a writer of the program puts in the folder at hand.
using OwnName = std::function<bool(const QString &name)>;
// Whether fileName is the temporary file of a write of one of those names
// cut off by a kill; a user's ".kssave~notes.backup" never is.
bool isLeftover(const QString &fileName, const OwnName &own);
// Removes the leftovers of cut-off writes in a folder: regular files that
// isLeftover names, nothing else (no link, no FIFO, no folder). At start,
// before anything there is written.
void removeLeftovers(const QString &folder, const OwnName &own);

// Keeps a file's bytes under a new name in its folder, its name without the
// last extension + ".kept" + n (n from 1; "288893.mxy" -> "288893.kept1"): a
// second name for the same file where the file system allows, so the bytes
// are at both names until the file is written over, else the file is moved.
// A kill at any moment leaves the bytes whole under one name or both. A kept
// name already naming the same file is taken again, so a try repeated after a
// failed save keeps no second copy. Only a regular file is kept (never a
// link). The kept file's path, or "" when it could not be kept.
QString keepCopy(const QString &path);
// The name of the file a kept copy keeps, without its extension, from the
// copy's name ("288893.kept1" -> "288893"); "" for any other name.
QString keptStemOf(const QString &fileName);

// Test seam: called with the path of every file writeBytes is about to put
// in place, its new bytes already on disk; false fails that write there, as
// a full disk would. Not set in the program.
using WriteHook = std::function<bool(const QString &path)>;
void setWriteHook(WriteHook hook);

// Appends GBK text to a file, creating it when missing (logs only); false
// for a link, a FIFO or anything else that is not a regular file.
bool appendText(const QString &path, const QString &text);

}  // namespace textfile
