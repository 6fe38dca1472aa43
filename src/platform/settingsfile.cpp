#include "platform/settingsfile.h"

#include "base/errorhook.h"
#include "base/textfile.h"
#include "platform/vbtimer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QDebug>
#include <QSet>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/file.h>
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
    ReadNotRegular, ReadTooLarge, Unreadable, ReadDamaged,
    NotRegular, TooLarge, CannotRead, CannotWrite, Damaged, CannotPrepare,
    Locked, LockInTheWay, NoFolder, NoPermission, LockFailed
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
    case Refusal::ReadDamaged: text = QStringLiteral("设置文件已损坏（含有空字符），已原样保留，使用默认设置: "); break;
    case Refusal::Damaged: text = QStringLiteral("设置文件已损坏（含有空字符），已原样保留，本次不写入: "); break;
    case Refusal::CannotPrepare:
        text = QStringLiteral("设置文件的新内容无法在设置文件夹中写出（磁盘已满或文件夹无法写入），本次不写入: ");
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

// Whether the lock's place is free of anything that is no lock: a link, a
// folder, a FIFO, a file past any lock's size. Such a thing is left over as
// a lock once was, and goes once older than kStaleLockMs when it can be
// removed (a folder only when empty). Its age is taken against the timers'
// clock, the system's in a run, so a test decides it on its own clock.
bool placeClear(const QString &place)
{
    const Found f = inspect(place, false);
    if (f.kind == Kind::Missing) return true;
    if (f.kind == Kind::Regular && f.size <= kMaxLockBytes) return true;
    const qint64 age = f.modified.isValid() ? f.modified.msecsTo(VbClock::currentDateTime()) : 0;
    if (qAbs(age) <= kStaleLockMs) return false;
    const QByteArray name = QFile::encodeName(place);
#ifdef Q_OS_UNIX
    if (f.kind == Kind::Other && QFileInfo(place).isDir()) return ::rmdir(name.constData()) == 0;
    return ::unlink(name.constData()) == 0;
#else
    if (f.kind == Kind::Other && QFileInfo(place).isDir()) return QDir().rmdir(place);
    return QFile::remove(place);
#endif
}

// The settings' lock: an advisory lock on the open lock file, which the
// system lets go when its holder ends, however it ends. A lock file nobody
// holds (left by a kill, whatever it holds) never stops a write. The holder
// removes the file before letting go; a writer that locked a file already
// removed tries again on the new one.
class SettingsLock {
public:
    explicit SettingsLock(const QString &path) : m_path(path) {}
    ~SettingsLock()
    {
#ifdef Q_OS_UNIX
        if (m_fd < 0) return;
        if (m_held) ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
#endif
    }
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    // Tries for up to waitMs; nullopt when held, else why not.
    std::optional<Refusal> take(int waitMs)
    {
#ifdef Q_OS_UNIX
        const QByteArray name = QFile::encodeName(m_path);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            m_fd = textfile::openLockFile(m_path, kMaxLockBytes);
            if (m_fd < 0) {
                switch (errno) {
                case EACCES: case EPERM: case EROFS: return Refusal::NoPermission;
                case ENOENT: case ENOTDIR: return Refusal::NoFolder;
                case ELOOP: case EISDIR: case ENXIO: case EINVAL: return Refusal::LockInTheWay;
                default: return Refusal::LockFailed;
                }
            }
            struct stat st;
            if (::fstat(m_fd, &st) != 0) return close(Refusal::LockFailed);
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                // Still the file at the lock's place: not one its holder
                // removed while this one waited for it.
                struct stat now;
                if (::lstat(name.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
                    m_held = true;
                    return std::nullopt;
                }
                close(Refusal::Locked);
                continue;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) return close(Refusal::LockFailed);
            close(Refusal::Locked);
            if (waited.elapsed() >= waitMs) return Refusal::Locked;
            QThread::msleep(10);
        }
#else
        m_lock = std::make_unique<QLockFile>(m_path);
        m_lock->setStaleLockTime(kStaleLockMs);
        if (m_lock->tryLock(waitMs)) return std::nullopt;
        return m_lock->error() == QLockFile::PermissionError ? Refusal::NoPermission : Refusal::Locked;
#endif
    }

private:
#ifdef Q_OS_UNIX
    Refusal close(Refusal why)
    {
        ::close(m_fd);
        m_fd = -1;
        return why;
    }
    int m_fd = -1;
    bool m_held = false;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    QString m_path;
};

// A NUL in a settings file is damage: QSettings would cut the value there
// and the next write would keep it cut.
bool damaged(const QByteArray &bytes)
{
    return bytes.contains('\0');
}

}  // namespace

std::unique_ptr<QSettings> forReading(const QString &path)
{
    if (path.isEmpty()) return nullptr;
    if (const auto why = refusalOf(path, false)) {
        logOnce(path, *why);
        return nullptr;
    }
    if (inspect(path, true).kind == Kind::Regular) {
        const auto bytes = textfile::readBytes(path);
        if (bytes && damaged(*bytes)) {
            logOnce(path, Refusal::ReadDamaged);
            return nullptr;
        }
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

const QString kLeftoverPrefix = QStringLiteral(".kssave~");

// The file's text with the value set, made by QSettings in a folder of its
// own beside the file (never in a folder shared with others: it is the
// user's settings), named as the program's leftovers are, so one left by
// a kill goes at the next start. nullopt when it could not be made there.
std::optional<QByteArray> withValue(const QString &path, const QByteArray &old, const QString &key,
                                    const QVariant &value)
{
    const QFileInfo target(path);
    QTemporaryDir work(target.absolutePath() + u'/' + kLeftoverPrefix + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!work.isValid()) return std::nullopt;
    const QString staged = work.filePath(target.fileName());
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
    if (!placeClear(lockPath)) {
        logOnce(lockPath, Refusal::LockInTheWay);
        return false;
    }
    // A fresh account has no settings folder yet; the lock is made in it.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        logOnce(folder, Refusal::NoFolder);
        return false;
    }
    // Tried briefly and held for the write: a writer holds it for
    // milliseconds. When another holds it the file is left as it is: the
    // program runs on what it read.
    SettingsLock lock(lockPath);
    if (const auto why = lock.take(kLockWaitMs)) {
        logOnce(*why == Refusal::Locked ? path : (*why == Refusal::NoFolder ? folder : lockPath), *why);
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
        old = bytes.value_or(QByteArray());
        if (damaged(old)) {
            logOnce(path, Refusal::Damaged);
            return false;
        }
    }
    const auto text = withValue(path, old, key, value);
    if (!text) {
        logOnce(path, Refusal::CannotPrepare);
        return false;
    }
    if (!textfile::writeBytes(path, *text)) {
        logOnce(path, Refusal::CannotWrite);
        return false;
    }
    return true;
}

namespace {

// What a write leaves in the folder it makes the new text in: the staged
// copy, the lock QSettings takes beside it and the temporary file it saves
// through (the copy's name + "." + six letters or digits), and the
// program's own writer's temporary file of the copy.
bool leftByAWrite(const QString &name, const QString &own)
{
    static const QRegularExpression saved(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const auto m = saved.match(name);
    return name == own || name == own + QStringLiteral(".lock") || (m.hasMatch() && m.captured(1) == own)
           || textfile::leftoverOf(name) == own;
}

}  // namespace

void removeLeftovers(const QString &path)
{
    if (path.isEmpty()) return;
    const QString own = QFileInfo(path).fileName();
    const QString folder = QFileInfo(path).absolutePath();
    const auto ours = [own](const QString &name) { return name == own; };
    textfile::removeLeftovers(folder, ours);
    // The folder a killed write was making the new text in: a real folder
    // of that name. Judged from its whole listing first: it goes only when
    // every entry in it is a regular file such a write leaves; a folder
    // holding anything else is someone's own, and nothing in it is touched.
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!textfile::isLeftover(name, ours)) continue;
        const QString work = dir.filePath(name);
        if (textfile::isLink(work)) continue;
        const QDir inside(work);
        const QStringList entries = inside.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const bool onlyLeftByAWrite = std::all_of(entries.begin(), entries.end(), [&](const QString &f) {
            const QString p = inside.filePath(f);
            return leftByAWrite(f, own) && !textfile::isLink(p) && QFileInfo(p).isFile();
        });
        if (!onlyLeftByAWrite) continue;
        for (const QString &f : entries) QFile::remove(inside.filePath(f));
        if (!dir.rmdir(name)) qWarning().noquote() << "settings: cannot remove" << work;
    }
}

}  // namespace settingsfile
