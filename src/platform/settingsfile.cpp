#include "platform/settingsfile.h"

#include "base/errorhook.h"
#include "base/textfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <optional>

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

enum class Refusal {
    ReadNotRegular, ReadTooLarge, Unreadable,
    NotRegular, TooLarge, CannotRead, CannotWrite,
    Locked, EmptyLock, LockInTheWay, NoFolder, NoPermission, LockFailed
};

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
    case Refusal::ReadNotRegular: text = QStringLiteral("设置文件不是普通文件，使用默认设置: "); break;
    case Refusal::ReadTooLarge: text = QStringLiteral("设置文件过大，使用默认设置: "); break;
    case Refusal::Unreadable: text = QStringLiteral("设置文件无法读取，使用默认设置: "); break;
    case Refusal::NotRegular: text = QStringLiteral("设置文件不是普通文件，不写入: "); break;
    case Refusal::TooLarge: text = QStringLiteral("设置文件过大，不写入: "); break;
    case Refusal::CannotRead: text = QStringLiteral("设置文件无法读取，本次不写入: "); break;
    case Refusal::CannotWrite: text = QStringLiteral("设置文件无法写入，本次不写入: "); break;
    case Refusal::Locked: text = QStringLiteral("设置文件被锁定，本次不写入: "); break;
    case Refusal::EmptyLock:
        text = QStringLiteral("设置文件的锁文件为空（上次写入被中断），稍后自动清除，本次不写入: ");
        break;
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

// Why a file may not be read or written; nullopt when it may. A missing one may.
std::optional<Refusal> refusalOf(const QString &path, bool writing)
{
    const Found f = inspect(path, !writing);
    if (f.kind == Kind::Missing) return std::nullopt;
    if (f.kind != Kind::Regular) return writing ? Refusal::NotRegular : Refusal::ReadNotRegular;
    if (f.size > kMaxBytes) return writing ? Refusal::TooLarge : Refusal::ReadTooLarge;
    return std::nullopt;
}

// Whether the lock's place is free of anything QLockFile cannot take over
// itself: a link, a folder, a FIFO, a file past any lock's size. Such a
// thing is left over as a lock is, and goes by the same age rule when it
// can be removed (a folder only when empty). With `lockToo` a lock itself
// goes by that rule as well: QLockFile gives one at the place where it
// removes a stale lock half a minute when it is empty.
bool placeClear(const QString &place, bool lockToo)
{
    const Found f = inspect(place, false);
    if (f.kind == Kind::Missing) return true;
    const bool lockLike = f.kind == Kind::Regular && f.size <= kMaxLockBytes;
    if (lockLike && !lockToo) return true;
    const qint64 age = f.modified.isValid() ? f.modified.msecsTo(QDateTime::currentDateTimeUtc()) : 0;
    if (qAbs(age) <= kStaleLockMs) return lockLike;
    const QByteArray name = QFile::encodeName(place);
#ifdef Q_OS_UNIX
    if (f.kind == Kind::Other && QFileInfo(place).isDir()) return ::rmdir(name.constData()) == 0;
    return ::unlink(name.constData()) == 0;
#else
    if (f.kind == Kind::Other && QFileInfo(place).isDir()) return QDir().rmdir(place);
    return QFile::remove(place);
#endif
}

}  // namespace

std::unique_ptr<QSettings> forReading(const QString &path)
{
    if (path.isEmpty()) return nullptr;
    if (const auto why = refusalOf(path, false)) {
        logOnce(path, *why);
        return nullptr;
    }
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Runs on its defaults then, as for a refused file, but says why.
    if (s->status() == QSettings::AccessError) logOnce(path, Refusal::Unreadable);
    return s;
}

QVariant value(const QString &path, const QString &key)
{
    const auto s = forReading(path);
    return s ? s->value(key) : QVariant();
}

namespace {

// The file's text with the value set, made by QSettings in a folder of its
// own; nullopt when QSettings could not.
std::optional<QByteArray> withValue(const QByteArray &old, const QString &key, const QVariant &value)
{
    const QTemporaryDir work;
    if (!work.isValid()) return std::nullopt;
    const QString staged = work.filePath(QStringLiteral("settings.ini"));
    if (!textfile::writeBytes(staged, old)) return std::nullopt;
    {
        QSettings s(staged, QSettings::IniFormat);
        s.setValue(key, value);
        s.sync();
        if (s.status() != QSettings::NoError) return std::nullopt;
    }
    return textfile::readBytes(staged);
}

}  // namespace

bool setValue(const QString &path, const QString &key, const QVariant &value)
{
    if (path.isEmpty()) return false;
    if (const auto why = refusalOf(path, true)) {
        logOnce(path, *why);
        return false;
    }
    const QString lockPath = path + QStringLiteral(".lock");
    for (const QString &place : {lockPath, lockPath + QStringLiteral(".rmlock")}) {
        if (placeClear(place, place != lockPath)) continue;
        logOnce(place, Refusal::LockInTheWay);
        return false;
    }
    // A fresh account has no settings folder yet; the lock is made in it.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        logOnce(folder, Refusal::NoFolder);
        return false;
    }
    // QSettings would wait on the lock beside the file until it counts as
    // stale: half a minute and more for an empty, garbled or future-dated
    // one. The lock is tried here instead, briefly, and held for the write;
    // a writer holds it for milliseconds, so one older than kStaleLockMs is
    // left over and taken. When it is not free the file is left as it is:
    // the program runs on what it read.
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            // A holder writes its line at once: an empty lock is a kill's.
            if (inspect(lockPath, false).size == 0) logOnce(lockPath, Refusal::EmptyLock);
            else logOnce(path, Refusal::Locked);
            break;
        case QLockFile::PermissionError: logOnce(lockPath, Refusal::NoPermission); break;
        default: logOnce(lockPath, Refusal::LockFailed); break;
        }
        return false;
    }
    // Read under the lock; what cannot be read is not written over.
    QByteArray old;
    if (inspect(path, false).kind != Kind::Missing) {
        textfile::ReadError error = textfile::ReadError::None;
        const auto bytes = textfile::readBytes(path, &error);
        if (!bytes) {
            logOnce(path, error == textfile::ReadError::Damaged ? Refusal::NotRegular : Refusal::CannotRead);
            return false;
        }
        old = *bytes;
    }
    const auto text = withValue(old, key, value);
    if (!text) {
        logOnce(path, Refusal::CannotRead);
        return false;
    }
    if (!textfile::writeBytes(path, *text)) {
        logOnce(path, Refusal::CannotWrite);
        return false;
    }
    return true;
}

void removeLeftovers(const QString &path)
{
    if (path.isEmpty()) return;
    textfile::removeLeftovers(QFileInfo(path).absolutePath());
}

}  // namespace settingsfile
