#include "platform/singleinstance.h"

#include "base/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QDateTime>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A folder no other user can put a file into: ours, a real folder, not
// writable by group or others. Made (mode 700) when missing; with `own`,
// the program's own folder, its mode is set to 700 when it is ours.
bool privateFolder(const QString &dir, bool own)
{
    if (dir.isEmpty()) return false;
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(dir);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        if (!QDir().mkpath(dir)) return false;
        own = true;
        if (::lstat(name.constData(), &st) != 0) return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if (own && (st.st_mode & 077) != 0 && QFile::setPermissions(dir, ownerOnly)) return true;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#else
    Q_UNUSED(own);
    return QDir().mkpath(dir);
#endif
}

// The running program's file name, as the system names a process's program.
QString programName(qint64 pid)
{
#ifdef Q_OS_LINUX
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
#else
    Q_UNUSED(pid);
    return {};
#endif
}

bool processRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid <= 0 || pid != qint64(pid_t(pid))) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

}  // namespace

SingleInstance::SingleInstance(const QString &lockPath)
    : m_path(lockPath.isEmpty() ? defaultLockPath() : lockPath)
{
}

SingleInstance::~SingleInstance()
{
    if (m_lock && m_held) m_lock->unlock();
}

QString SingleInstance::defaultLockPath()
{
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty()) app = QStringLiteral("ksexcel");
    // Without a private runtime folder Qt would fall back to a name in /tmp
    // that another user may have made first: the lock goes to the user's
    // own data folder instead.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!privateFolder(dir, false)) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + app;
        privateFolder(dir, true);
    }
    return dir + QLatin1Char('/') + app + QStringLiteral(".lock");
}

bool SingleInstance::isStale(const QString &path, QString *otherHost)
{
    QFile file;
    if (textfile::openForRead(file, path) != textfile::ReadError::None) return true;   // gone, or no lock a copy writes
    const QByteArray bytes = file.read(kMaxLockBytes + 1);
    if (bytes.size() > kMaxLockBytes) return true;
    // The lock file: pid, program name, host name, one a line.
    const QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0) return true;
    const QString host = QString::fromUtf8(lines.value(2).trimmed());
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        // A copy elsewhere, or one that ended there long ago.
        if (otherHost) {
            // Shown to the candidate: a host name's own characters only.
            otherHost->clear();
            for (const QChar c : host.left(64))
                if (c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u'_') otherHost->append(c);
            if (otherHost->isEmpty()) *otherHost = QStringLiteral("?");
        }
        const qint64 made = textfile::stampOf(file).modifiedNs / 1000000000;
        return qAbs(QDateTime::currentSecsSinceEpoch() - made) > kOtherHostLockMaxAgeSecs;
    }
    // QLockFile has already taken a lock of a dead copy that it reads the
    // same way; it reads the fields untrimmed, so a lock of this computer
    // with a blank around its host name or pid comes here, and would
    // otherwise stop every start.
    if (!processRuns(pid)) return true;
    const QString runs = programName(pid);
    const QString ours = programName(QCoreApplication::applicationPid());
    return !runs.isEmpty() && !ours.isEmpty() && runs != ours;
}

bool SingleInstance::clearPlace()
{
    // QLockFile reads a lock file it finds with a plain open and reads its
    // first line whole: a FIFO waits for ever, a link to a device or a huge
    // file reads without end. No copy writes anything but a short regular
    // file: anything else goes first.
    const QFileInfo there(m_path);
    if (textfile::isLink(m_path)) return QFile::remove(m_path);
    if (!there.exists()) return true;
    if (there.isDir()) return QDir().rmdir(m_path);   // an empty one only: nothing in it is lost
    if (!there.isFile() || there.size() > kMaxLockBytes) return QFile::remove(m_path);
    return true;
}

bool SingleInstance::tryAcquire()
{
    if (m_held) return true;
    m_unavailable = false;
    m_otherHost.clear();
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!clearPlace()) {
        m_unavailable = true;
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never treat a live copy's lock as stale, however long it has run.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
    if (m_held) return true;
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_unavailable = true;   // no right to write there, or another fault: no copy holds it
        return false;
    }
    QString host;
    if (!isStale(m_path, &host)) {
        m_otherHost = host;
        return false;
    }
    // Removed under its own lock, so a copy that holds it keeps it; one we
    // cannot even read was written by no copy.
    const bool removed = QFileInfo(m_path).isReadable() ? m_lock->removeStaleLockFile() : QFile::remove(m_path);
    // Not removed: a copy still holds it under the system's lock.
    if (!removed) return false;
    m_held = m_lock->tryLock(0);
    if (!m_held && m_lock->error() != QLockFile::LockFailedError) m_unavailable = true;
    return m_held;
}
