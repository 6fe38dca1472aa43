// The wrappers may not meet the C library's inline checked forms.
#undef _FORTIFY_SOURCE
#include "openrecorder.h"

#include <QFile>

#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// g_mutex guards g_on, g_folder and g_seen, since open calls can come from any thread; note, start
// and stop each take it.
std::mutex g_mutex;
bool g_on = false;
std::string g_folder;
std::vector<std::string> g_seen;

void note(const char *path, int flags)
{
    // Only read-only opens of non-folders are counted, and these checks need no lock.
    if (!path || (flags & O_ACCMODE) != O_RDONLY || (flags & O_DIRECTORY)) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    // g_folder ends in '/', so a folder "/a/b" matches "/a/b/x" but not "/a/bc/x"; a relative
    // path, as openat may get, is compared as given.
    if (!g_on || std::strncmp(path, g_folder.c_str(), g_folder.size()) != 0) return;
    // The linear scan drops repeats, so g_seen keeps each path once, in first-open order.
    for (const std::string &s : g_seen)
        if (s == path) return;
    g_seen.emplace_back(path);
}

template <class F>
F real(const char *name)
{
    // RTLD_NEXT finds the next definition after this library's, the C library's, so a wrapper
    // never calls itself.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args)
{
    // A mode argument exists only with O_CREAT or O_TMPFILE; O_TMPFILE shares bits with
    // O_DIRECTORY, hence the whole-mask compare. Otherwise no argument is read and 0 is passed.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

}  // namespace

namespace openrecorder {

void start(const QString &folder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder = QFile::encodeName(folder).toStdString() + '/';
    g_seen.clear();
    g_on = true;
}

QStringList stop()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_on = false;
    QStringList out;
    for (const std::string &s : g_seen) out << QFile::decodeName(QByteArray::fromStdString(s));
    return out;
}

}  // namespace openrecorder

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    note(path, flags);
    // The static is resolved once, on first call, with thread-safe initialisation.
    static const auto f = real<int (*)(const char *, int, ...)>("open");
    return f(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    note(path, flags);
    static const auto f = real<int (*)(const char *, int, ...)>("open64");
    return f(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    note(path, flags);
    static const auto f = real<int (*)(int, const char *, int, ...)>("openat");
    return f(dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    note(path, flags);
    static const auto f = real<int (*)(int, const char *, int, ...)>("openat64");
    return f(dir, path, flags, mode);
}

// The checked forms take no mode, so flags alone are passed on.
int __open_2(const char *path, int flags)
{
    note(path, flags);
    static const auto f = real<int (*)(const char *, int)>("__open_2");
    return f(path, flags);
}

int __open64_2(const char *path, int flags)
{
    note(path, flags);
    static const auto f = real<int (*)(const char *, int)>("__open64_2");
    return f(path, flags);
}

}  // extern "C"
