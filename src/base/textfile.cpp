#include "base/textfile.h"

#include "base/errorhook.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace textfile {

QString decodeGbk(const QByteArray &bytes)
{
    QStringDecoder dec("GBK");
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    QString text = dec.decode(bytes);
    // The decoder holds a lead byte at the very end back for a trail byte
    // that never comes. A line end is never a trail byte, so decoding one
    // more gives that lead byte out as U+FFFD.
    text += QString(dec.decode(QByteArrayView("\n", 1)));
    if (text.endsWith(u'\n')) text.chop(1);
    return text;
}

bool isText(const QByteArray &bytes)
{
    if (bytes.contains('\0')) return false;
    QStringDecoder dec("GBK");
    if (!dec.isValid()) return true;
    // A lead byte at the very end is held back for a trail byte: the line
    // end decoded after it shows it broken. Two statements, as the two sides
    // of a "+" may be decoded in either order.
    QString text = dec.decode(bytes);
    text += QString(dec.decode(QByteArrayView("\n", 1)));
    return !dec.hasError() && !text.contains(QChar::ReplacementCharacter);
}

QByteArray encodeGbk(const QString &text)
{
    QStringEncoder enc("GBK");
    if (!enc.isValid()) return text.toLatin1();
    return enc.encode(text);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

namespace {

ReadError openRegular(QFile &file, const QString &path, FileStamp *stamp, bool followLinks)
{
    if (path.isEmpty()) return ReadError::Missing;
#ifdef Q_OS_UNIX
    // Checked before opening, as opening a FIFO or a device can block or act;
    // checked again on the open file, which may not be the one stat saw.
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) return ReadError::Missing;
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxReadBytes) return ReadError::Damaged;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return ReadError::Missing;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxReadBytes) {
        ::close(fd);
        return ReadError::Damaged;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadError::Missing;
    }
#else
    const QFileInfo info(path);
    if (!info.exists()) return ReadError::Missing;
    if (!info.isFile() || info.size() > kMaxReadBytes || (!followLinks && info.isSymLink())) return ReadError::Damaged;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ReadError::Missing;
#endif
    if (stamp) *stamp = stampOf(file);
    return ReadError::None;
}

}  // namespace

ReadError openForRead(QFile &file, const QString &path, FileStamp *stamp)
{
    return openRegular(file, path, stamp, true);
}

FileStamp stampOf(const QFile &file)
{
    FileStamp s;
#ifdef Q_OS_UNIX
    struct stat st;
    if (::fstat(file.handle(), &st) != 0) return s;
    s.size = st.st_size;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
#ifdef Q_OS_DARWIN
    const timespec m = st.st_mtimespec, c = st.st_ctimespec;
#else
    const timespec m = st.st_mtim, c = st.st_ctim;
#endif
    s.modifiedNs = qint64(m.tv_sec) * 1000000000 + m.tv_nsec;
    s.changedNs = qint64(c.tv_sec) * 1000000000 + c.tv_nsec;
#else
    const QFileInfo info(file.fileName());
    s.size = info.size();
    s.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    s.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

ReadError readOpened(QFile &file, QByteArray *out)
{
    // The size stat gave is only a hint: a file may grow while it is read,
    // and some regular files (under /proc) say 0 and have content.
    QByteArray bytes;
    qint64 want = std::min(std::max<qint64>(file.size() - file.pos(), 0) + 1, kMaxReadBytes + 1);
    for (;;) {
        QByteArray chunk = file.read(want);
        if (chunk.isEmpty()) break;
        bytes += chunk;
        if (bytes.size() > kMaxReadBytes) return ReadError::Damaged;
        want = std::min<qint64>(64 * 1024, kMaxReadBytes + 1 - bytes.size());
    }
    if (file.error() != QFileDevice::NoError) return ReadError::Missing;
    *out = std::move(bytes);
    return ReadError::None;
}

void reportDamaged(const QString &path)
{
    errorhook::raise(QStringLiteral("readFile"), errorhook::kPathAccess,
                     QStringLiteral("文件已损坏: ") + path);
}

std::optional<QByteArray> readBytes(const QString &path, ReadError *error)
{
    QFile f;
    QByteArray bytes;
    ReadError e = openForRead(f, path);
    if (e == ReadError::None) e = readOpened(f, &bytes);
    if (error) *error = e;
    else if (e == ReadError::Damaged) reportDamaged(path);
    if (e != ReadError::None) return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readOwnBytes(const QString &path, ReadError *error)
{
    QFile f;
    QByteArray bytes;
    ReadError e = openRegular(f, path, nullptr, false);
    if (e == ReadError::None) e = readOpened(f, &bytes);
    if (error) *error = e;
    if (e != ReadError::None) return std::nullopt;
    return bytes;
}

std::optional<QStringList> readLines(const QString &path, ReadError *error)
{
    const auto bytes = readBytes(path, error);
    if (!bytes) return std::nullopt;
    return splitLines(decodeGbk(*bytes));
}

std::optional<QStringList> readTextLines(const QString &path, ReadError *error)
{
    ReadError e = ReadError::None;
    auto bytes = readBytes(path, &e);
    if (bytes && !isText(*bytes)) {
        bytes.reset();
        e = ReadError::Damaged;
    }
    if (error) *error = e;
    else if (e == ReadError::Damaged) reportDamaged(path);
    if (!bytes) return std::nullopt;
    return splitLines(decodeGbk(*bytes));
}

std::optional<QString> readFirstLine(const QString &path)
{
    auto lines = readLines(path);
    if (!lines || lines->isEmpty()) return std::nullopt;
    return lines->first();
}

namespace {

WriteHook &writeHook()
{
    static WriteHook h;
    return h;
}

}  // namespace

void setWriteHook(WriteHook hook)
{
    writeHook() = std::move(hook);
}

int openLockFile(const QString &path, qint64 maxBytes)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
#else
    Q_UNUSED(path);
    Q_UNUSED(maxBytes);
    errno = ENOSYS;
    return -1;
#endif
}

bool isLink(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
#else
    return QFileInfo(path).isSymLink();
#endif
}

namespace {

// A write through a link would land wherever the link points, outside the
// program's folders: refused, and logged.
bool refusedAsLink(const QString &path)
{
    if (!isLink(path)) return false;
    errorhook::raise(QStringLiteral("savefile"), errorhook::kPathAccess,
                     QStringLiteral("拒绝写入链接: ") + path);
    return true;
}

// The rename lives in the folder: until the folder is synced, a power cut
// may bring back the old name's old file.
void syncFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

}  // namespace

namespace {

const QString kLeftoverPrefix = QStringLiteral(".kssave~");

#ifdef Q_OS_UNIX
// The bytes in a temporary file of the program's own name beside the file,
// synced, then renamed over it: a kill leaves the old file whole and a
// temporary file only isLeftover names.
bool replaceWith(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    // As an editor would: a file its owner made read-only stays unwritten.
    if (target.exists() && !target.isWritable()) return false;
    QTemporaryFile f(target.absolutePath() + u'/' + kLeftoverPrefix + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!f.open()) return false;
    // A new file gets what the user's umask allows; a rewrite keeps its mode.
    if (target.exists()) {
        f.setPermissions(target.permissions());
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(f.handle(), 0666 & ~mask);
    }
    const bool whole = f.write(bytes) == bytes.size() && f.flush() && (::fsync(f.handle()) == 0 || errno == EINVAL)
                       && f.error() == QFileDevice::NoError && (!writeHook() || writeHook()(path));
    if (!whole) return false;   // the temporary file goes with f
    if (::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    f.setAutoRemove(false);
    return true;
}
#else
bool replaceWith(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Every step is checked before commit(): Qt 6.4's commit() flushes its
    // buffer while closing, ignores a failure there and puts the short file
    // in place of the old one.
    const bool whole = f.write(bytes) == bytes.size() && f.flush()
                       && f.error() == QFileDevice::NoError && (!writeHook() || writeHook()(path));
    if (!whole) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
#endif

}  // namespace

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    if (refusedAsLink(path)) return false;
    if (!replaceWith(path, bytes)) return false;
    syncFolder(path);
    return true;
}

bool rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty()) return false;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxReadBytes) return false;
    // As an editor would: a file its owner made read-only stays unwritten.
    if (!QFileInfo(path).isWritable()) return false;
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    QFile f;
    // A second name is another file's too: written in place, that file
    // would take these bytes.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size > kMaxReadBytes
        || !f.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QByteArray old;
    if (readOpened(f, &old) != ReadError::None) return false;
    if (writeHook() && !writeHook()(path)) return false;
    const auto put = [&f](const QByteArray &b) {
        return f.seek(0) && f.write(b) == b.size() && f.resize(b.size()) && ::fsync(f.handle()) == 0;
    };
    if (put(bytes)) return true;
    put(old);
    return false;
#else
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || !info.isWritable() || info.size() > kMaxReadBytes) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    QByteArray old;
    if (readOpened(f, &old) != ReadError::None) return false;
    if (writeHook() && !writeHook()(path)) return false;
    const auto put = [&f](const QByteArray &b) { return f.seek(0) && f.write(b) == b.size() && f.resize(b.size()) && f.flush(); };
    if (put(bytes)) return true;
    put(old);
    return false;
#endif
}

QString leftoverOf(const QString &fileName)
{
    static const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(kLeftoverPrefix)
                                       + QStringLiteral("(.+)\\.[A-Za-z0-9]{6}$"));
    const auto m = re.match(fileName);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isLeftover(const QString &fileName, const OwnName &own)
{
    const QString name = leftoverOf(fileName);
    return !name.isEmpty() && own && own(name);
}

void removeLeftovers(const QString &folder, const OwnName &own)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isLeftover(name, own)) continue;
        const QString path = dir.filePath(name);
#ifdef Q_OS_UNIX
        // What a writer leaves is a regular file; a link or a FIFO of that
        // name is someone else's.
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
#else
        if (QFileInfo(path).isSymLink() || !QFileInfo(path).isFile()) continue;
#endif
        if (!QFile::remove(path)) qWarning().noquote() << "textfile: cannot remove" << path;
    }
}

namespace {
const QString kKeptInfix = QStringLiteral(".kept");
}  // namespace

QString keptStemOf(const QString &fileName)
{
    static const QRegularExpression re(QStringLiteral("^(.+)") + QRegularExpression::escape(kKeptInfix)
                                       + QStringLiteral("[0-9]+$"));
    const auto m = re.match(fileName);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString keepCopy(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || isLink(path) || !info.isFile()) return {};
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + kKeptInfix;
    // Every free number is tried: kept copies and a user's files of such
    // names pile up, and a save that found no name would stay undone.
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        const QString kept = stem + QString::number(n);
#ifdef Q_OS_UNIX
        const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(kept);
        struct stat a, b;
        if (::lstat(to.constData(), &b) == 0) {
            if (S_ISREG(b.st_mode) && ::lstat(from.constData(), &a) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
                return kept;
            continue;
        }
        // link() never replaces what stands at the new name.
        if (::link(from.constData(), to.constData()) == 0) {
            syncFolder(kept);
            return kept;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK) return {};
#else
        if (QFileInfo::exists(kept) || isLink(kept)) continue;
#endif
        // No second names here: the file is moved.
        if (!QFile::rename(path, kept)) return {};
        syncFolder(kept);
        return kept;
    }
    return {};
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        out += encodeGbk(l);
        out += "\r\n";
    }
    return writeBytes(path, out);
}

bool appendText(const QString &path, const QString &text)
{
    if (path.isEmpty()) return false;
    QFile f;
#ifdef Q_OS_UNIX
    // Never through a link, never into a FIFO or a device.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
#else
    if (isLink(path)) return false;
    f.setFileName(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
#endif
    const QByteArray b = encodeGbk(text);
    // The buffer is flushed here so a full disk is seen, not lost in close().
    return f.write(b) == b.size() && f.flush();
}

}  // namespace textfile
