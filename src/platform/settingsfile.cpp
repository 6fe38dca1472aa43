#include "platform/settingsfile.h"

#include "base/errorhook.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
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
    if (S_ISLNK(st.st_mode)) return {Kind::Link, 0};
    if (!S_ISREG(st.st_mode)) return {Kind::Other, 0};
    return {Kind::Regular, qint64(st.st_size)};
#else
    const QFileInfo info(path);
    if (!follow && info.isSymLink()) return {Kind::Link, 0};
    if (!info.exists()) return info.isSymLink() ? Found{Kind::Other, 0} : Found{};
    if (!info.isFile()) return {Kind::Other, 0};
    return {Kind::Regular, info.size()};
#endif
}

enum class Refusal { Read, Write, Locked };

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
    const Found lock = inspect(path + QStringLiteral(".lock"), false);
    return (file.kind == Kind::Missing || (file.kind == Kind::Regular && file.size <= kMaxBytes))
           && (lock.kind == Kind::Missing || (lock.kind == Kind::Regular && lock.size <= kMaxLockBytes));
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
    // QSettings waits on the lock beside the file until it counts as stale:
    // half a minute and more for an empty, garbled or future-dated one. The
    // lock is tried here instead, briefly; a writer holds it for
    // milliseconds, so one older than kStaleLockMs is left over and taken.
    // When it is not free the file is left as it is: the program runs on
    // what it read.
    QLockFile probe(path + QStringLiteral(".lock"));
    probe.setStaleLockTime(kStaleLockMs);
    if (!probe.tryLock(kLockWaitMs)) {
        logOnce(path, Refusal::Locked);
        return nullptr;
    }
    probe.unlock();
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace settingsfile
