#pragma once
// A disk that is full past a given file size, for one scope: the process's
// file size limit (RLIMIT_FSIZE) makes every write past `bytes` of a file
// fail through the real system calls, as a full disk does.

#include <csignal>
#include <sys/resource.h>

namespace testutil {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);   // report EFBIG, do not kill
        if (getrlimit(RLIMIT_FSIZE, &m_old) != 0) return;
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    ~FullDisk()
    {
        if (m_active) setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
    bool m_active = false;
};

}  // namespace testutil
