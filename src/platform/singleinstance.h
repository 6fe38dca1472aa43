#pragma once
// One running copy per user: a lock file in a folder only this user can
// write (the user's runtime folder, else a private folder in the user's
// data folder). The lock is held for the object's lifetime. A lock no
// running copy holds is stale and taken over: an empty, garbled or
// unreadable lock file, or one whose process is gone or is another program.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // lockPath empty: <private folder>/<application name>.lock
    explicit SingleInstance(const QString &lockPath = QString());
    ~SingleInstance();

    // Takes the lock; false when another running copy holds it.
    bool tryAcquire();
    bool isHeld() const { return m_held; }
    QString lockPath() const { return m_path; }

    static QString defaultLockPath();
    // Whether the lock file at path belongs to no running copy of this
    // program (a missing file counts as stale).
    static bool isStale(const QString &path);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
