#include "platform/settingsfile.h"

#include "base/errorhook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace settingsfile {

namespace {

// QSettings' lock file, read by QLockFile when it is already there; a lock
// of a running program is a few short lines.
constexpr qint64 kMaxLockBytes = 4096;

enum class Kind { Missing, Regular, Link, Other };

struct Found {
    Kind kind = Kind::Missing;
    qint64 size = 0;
    QDateTime modified{};   // of the entry itself, a link's own time for a link
};

// What stands at path; a link is not followed when `follow` is false.
Found inspect(const QString &path, bool follow)
{
#ifdef Q_OS_UNIX
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) {
        // A dangling link is still a link.
        if (follow && ::lstat(name.constData(), &st) == 0) return {Kind::Other, 0};
        return {};
    }
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(
        qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::UTC);
    if (S_ISLNK(st.st_mode)) return {Kind::Link, 0, modified};
    if (!S_ISREG(st.st_mode)) return {Kind::Other, 0, modified};
    return {Kind::Regular, qint64(st.st_size), modified};
#else
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified(Qt::UTC);
    if (!follow && info.isSymLink()) return {Kind::Link, 0, modified};
    if (!info.exists()) return info.isSymLink() ? Found{Kind::Other, 0, modified} : Found{};
    if (!info.isFile()) return {Kind::Other, 0, modified};
    return {Kind::Regular, info.size(), modified};
#endif
}

enum class Refusal { Read, Write, Locked, LockInTheWay, NoFolder, NoPermission, LockFailed };

// Once per file and refusal; after the report under way, if any, so it is
// never dropped as a report raised inside another.
void logOnce(const QString &path, Refusal why)
{
    static QSet<QString> logged;
    const QString key = QString::number(int(why)) + path;
    if (logged.contains(key)) return;
    logged.insert(key);
    QString text;
    switch (why) {
    case Refusal::Read: text = QStringLiteral("设置文件不是普通文件或过大，使用默认设置: "); break;
    case Refusal::Write: text = QStringLiteral("设置文件不是普通文件，不写入: "); break;
    case Refusal::Locked: text = QStringLiteral("设置文件被锁定，本次不写入: "); break;
    case Refusal::LockInTheWay: text = QStringLiteral("设置文件的锁文件不是普通文件或过大，本次不写入: "); break;
    case Refusal::NoFolder: text = QStringLiteral("设置文件夹无法创建，本次不写入: "); break;
    case Refusal::NoPermission: text = QStringLiteral("没有权限在设置文件夹中建立锁文件，本次不写入: "); break;
    case Refusal::LockFailed: text = QStringLiteral("设置文件的锁文件无法建立，本次不写入: "); break;
    }
    text += path;
    const auto raise = [text] { errorhook::raise(QStringLiteral("settings"), errorhook::kPathAccess, text); };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, raise, Qt::QueuedConnection);
    else
        raise();
}

bool readable(const QString &path)
{
    const Found f = inspect(path, true);
    return f.kind == Kind::Missing || (f.kind == Kind::Regular && f.size <= kMaxBytes);
}

bool writable(const QString &path)
{
    const Found file = inspect(path, false);
    return file.kind == Kind::Missing || (file.kind == Kind::Regular && file.size <= kMaxBytes);
}

// Whether the lock's place is free of anything QLockFile cannot take over
// itself: a link, a folder, a FIFO, a file past any lock's size. Such a
// thing is left over as a lock is, and goes by the same age rule when it
// can be removed (a folder only when empty).
bool lockPlaceClear(const QString &lock)
{
    const Found f = inspect(lock, false);
    if (f.kind == Kind::Missing || (f.kind == Kind::Regular && f.size <= kMaxLockBytes)) return true;
    const qint64 age = f.modified.isValid() ? f.modified.msecsTo(QDateTime::currentDateTimeUtc()) : 0;
    if (qAbs(age) <= kStaleLockMs) return false;
    const QByteArray name = QFile::encodeName(lock);
#ifdef Q_OS_UNIX
    if (f.kind == Kind::Other && QFileInfo(lock).isDir()) return ::rmdir(name.constData()) == 0;
    return ::unlink(name.constData()) == 0;
#else
    if (f.kind == Kind::Other && QFileInfo(lock).isDir()) return QDir().rmdir(lock);
    return QFile::remove(lock);
#endif
}

}  // namespace

std::unique_ptr<QSettings> forReading(const QString &path)
{
    if (path.isEmpty()) return nullptr;
    if (!readable(path)) {
        logOnce(path, Refusal::Read);
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QVariant value(const QString &path, const QString &key)
{
    const auto s = forReading(path);
    return s ? s->value(key) : QVariant();
}

std::unique_ptr<QSettings> forWriting(const QString &path)
{
    if (path.isEmpty()) return nullptr;
    if (!writable(path)) {
        logOnce(path, Refusal::Write);
        return nullptr;
    }
    const QString lockPath = path + QStringLiteral(".lock");
    if (!lockPlaceClear(lockPath)) {
        logOnce(lockPath, Refusal::LockInTheWay);
        return nullptr;
    }
    // A fresh account has no settings folder yet; the lock is made in it.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        logOnce(folder, Refusal::NoFolder);
        return nullptr;
    }
    // QSettings waits on the lock beside the file until it counts as stale:
    // half a minute and more for an empty, garbled or future-dated one. The
    // lock is tried here instead, briefly; a writer holds it for
    // milliseconds, so one older than kStaleLockMs is left over and taken.
    // When it is not free the file is left as it is: the program runs on
    // what it read.
    QLockFile probe(lockPath);
    probe.setStaleLockTime(kStaleLockMs);
    if (!probe.tryLock(kLockWaitMs)) {
        switch (probe.error()) {
        case QLockFile::LockFailedError: logOnce(path, Refusal::Locked); break;
        case QLockFile::PermissionError: logOnce(lockPath, Refusal::NoPermission); break;
        default: logOnce(lockPath, Refusal::LockFailed); break;
        }
        return nullptr;
    }
    probe.unlock();
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void removeLeftovers(const QString &path)
{
    if (path.isEmpty()) return;
    const QFileInfo file(path);
    const QDir dir = file.absoluteDir();
    if (!dir.exists()) return;
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(file.fileName())
                                      + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.match(name).hasMatch() && !QFile::remove(dir.filePath(name)))
            qWarning().noquote() << "settings: cannot remove" << dir.filePath(name);
    }
}

}  // namespace settingsfile
