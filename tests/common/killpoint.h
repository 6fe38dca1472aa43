#pragma once
// A change killed in the middle: `change` runs in a child process that dies
// just before its k-th file write (counted from 1) is put in place; with
// fewer writes it finishes. True when it was killed.

#include "base/textfile.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

inline bool killedAtWrite(int k, const std::function<void()> &change)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int n = 0;
        textfile::setWriteHook([&](const QString &) {
            if (++n == k) _exit(3);
            return true;
        });
        change();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

}  // namespace testutil
