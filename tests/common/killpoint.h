#pragma once
// A change killed in the middle: it runs in a child process that dies just
// before its k-th file write (counted from 1) is put in place; with fewer
// writes it finishes. True when it was killed. killedAtWrite forks, for a
// process that has started no thread yet; killedAtWriteInChild starts the
// test program afresh.

#include "childprocess.h"

#include "base/textfile.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

namespace killpoint {
// Dies (exit 3) just before the k-th file write from now is put in place.
inline void dieAtWrite(int k)
{
    textfile::setWriteHook([k, n = 0](const QString &) mutable {
        if (++n == k) _exit(3);
        return true;
    });
}
}  // namespace killpoint

// The same in a fresh process (childprocess.h), for a process that has
// started threads: the change is registered under a name, at static
// initialisation, and run with the arguments given.
inline bool registerKillable(const QString &name, const ChildPart &change)
{
    return registerChild(name, [change](const QStringList &args) {
        killpoint::dieAtWrite(args.value(0).toInt());
        change(args.mid(1));
    });
}
inline bool killedAtWriteInChild(int k, const QString &name, const QStringList &args = {})
{
    return runInChild(name, QStringList{QString::number(k)} + args) == 3;
}

inline bool killedAtWrite(int k, const std::function<void()> &change)
{
    const pid_t pid = fork();
    if (pid == 0) {
        killpoint::dieAtWrite(k);
        change();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

}  // namespace testutil
