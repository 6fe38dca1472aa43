#include "platform/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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
    QString dir;
#ifdef Q_OS_UNIX
    // Without XDG_RUNTIME_DIR Qt warns on stderr; take the same per-user
    // fallback quietly.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !QStandardPaths::isTestModeEnabled())
        dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
#endif
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty()) app = QStringLiteral("ksexcel");
    return dir + QLatin1Char('/') + app + QStringLiteral(".lock");
}

bool SingleInstance::tryAcquire()
{
    if (m_held) return true;
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never treat a live copy's lock as stale, however long it has run.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
    return m_held;
}
