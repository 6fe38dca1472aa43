#pragma once
// One running copy per user: a lock file in the user's runtime folder. The
// lock is held for the object's lifetime; a stale lock of a crashed copy is
// taken over.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // lockPath empty: <runtime folder>/<application name>.lock
    explicit SingleInstance(const QString &lockPath = QString());
    ~SingleInstance();

    // Takes the lock; false when another running copy holds it.
    bool tryAcquire();
    bool isHeld() const { return m_held; }
    QString lockPath() const { return m_path; }

    static QString defaultLockPath();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
