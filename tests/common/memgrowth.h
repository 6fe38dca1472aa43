#pragma once
// The resident memory a test adds: the peak since it began, less what the
// process held then. Whatever the process held before (other tests, a
// sanitizer's shadow) is not counted.
#include "testutil.h"

#include <QFile>

class MemoryGrowth {
public:
    MemoryGrowth()
    {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        m_ok = f.open(QIODevice::WriteOnly) && f.write("5") == 1;   // the peak starts again from here
        m_start = statusBytes("VmRSS:");
    }
    bool ok() const { return m_ok && m_start > 0; }
    qint64 bytes() const { return statusBytes("VmHWM:") - m_start; }

private:
    // A field of /proc/self/status in bytes (-1 unknown).
    static qint64 statusBytes(const QByteArray &field)
    {
        for (const QByteArray &line : testutil::readAll(QStringLiteral("/proc/self/status")).split('\n'))
            if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
        return -1;
    }
    bool m_ok = false;
    qint64 m_start = -1;
};
