#pragma once
// A FIFO at a path, watched from a thread: whenever a reader of this process
// is blocked opening it (a writer can then open it without waiting), the
// watch counts it and lets the reader go on (it reads an empty file). A test
// that would hang on the FIFO ends, and fails on blockedReaders().
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoWatch {
public:
    explicit FifoWatch(const QString &path) : m_name(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_name.constData(), 0600) == 0;
        if (m_made) m_thread = std::thread([this] { watch(); });
    }
    ~FifoWatch()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    FifoWatch(const FifoWatch &) = delete;
    FifoWatch &operator=(const FifoWatch &) = delete;

    bool made() const { return m_made; }
    int blockedReaders() const { return m_blocked; }

private:
    void watch()
    {
        while (!m_stop) {
            // Without a reader waiting this fails at once (ENXIO).
            const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++m_blocked;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QByteArray m_name;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_blocked{0};
    std::thread m_thread;
};
