#pragma once
// One running copy per user: a lock file in a folder only this user can
// write (the user's runtime folder, else a private folder in the user's
// data folder). The lock is held for the object's lifetime. A lock no
// running copy holds is stale and taken over: an empty, garbled, oversized
// or unreadable lock file, or one whose process is gone or is another
// program. Something no copy makes (a FIFO, a link, an empty folder) is
// removed first; when the place cannot be used at all (a folder with files
// in it, no right to write there) the lock is unavailable, which is not
// another copy running. A lock another computer made (a home folder shared
// between computers) is taken over only when it is old.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // lockPath empty: <private folder>/<application name>.lock
    explicit SingleInstance(const QString &lockPath = QString());
    ~SingleInstance();

    // Takes the lock; false when another running copy holds it or the lock
    // is unavailable.
    bool tryAcquire();
    bool isHeld() const { return m_held; }
    // After a failed tryAcquire: the lock could not be set up at all.
    bool unavailable() const { return m_unavailable; }
    // After a failed tryAcquire: the host the lock names when that is not
    // this computer (whose copies cannot be seen from here), else empty.
    QString otherHost() const { return m_otherHost; }

    // A lock file a copy writes is a few short lines; only so much is read.
    static constexpr qint64 kMaxLockBytes = 4096;
    QString lockPath() const { return m_path; }

    // A lock another computer made is taken over once it is this old (or
    // dated this far ahead): no practice runs that long, and a copy there
    // cannot be asked whether it still runs.
    static constexpr qint64 kOtherHostLockMaxAgeSecs = 12 * 3600;

    static QString defaultLockPath();
    // Whether the lock file at path belongs to no running copy of this
    // program (a missing file counts as stale). *otherHost is set to the
    // host a lock of another computer names.
    static bool isStale(const QString &path, QString *otherHost = nullptr);

private:
    // Clears the lock's place of what no copy makes; false when it cannot.
    bool clearPlace();

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
    bool m_unavailable = false;
    QString m_otherHost;
};
