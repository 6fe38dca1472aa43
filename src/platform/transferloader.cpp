#include "platform/transferloader.h"

#include "base/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QPointer>

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <utility>
#include <vector>

namespace transferloader {

namespace {

constexpr char16_t kModuleName[] = u"libks_transfer.so";

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> then;
};

struct State {
    QString modulePath;   // "" the one beside the program
    QString trustedCa;
    transfer::Engine *engine = nullptr;
    bool loaded = false;
    bool failed = false;   // for the module path in use
    bool closed = false;   // the application's end
    bool held = false;
    QString error;
    std::vector<Waiting> waiting;
    std::function<void()> beforeLoad;
};

State &state()
{
    static State s;
    return s;
}

void closeEngine()
{
    State &s = state();
    delete s.engine;
    s.engine = nullptr;
}

// The application's end: the engine goes before the event loop's objects.
void closeForGood()
{
    closeEngine();
    state().closed = true;
}

// Whether path holds a whole library: a regular file (through links; a
// FIFO or a device in its place would hold the thread, as loading reads it)
// that holds every segment loading maps. A library cut short (a copy or an
// update broken off) would be mapped past its end, and the first touch there
// kills the process.
bool wholeLibrary(QFile &file, const QString &path, QString *error)
{
    textfile::FileStamp stamp;
    if (textfile::openForRead(file, path, &stamp) != textfile::ReadError::None) {
        *error = path + QStringLiteral(": no library file");
        return false;
    }
    const quint64 size = quint64(stamp.size);
    const auto within = [size](quint64 offset, quint64 bytes) { return offset <= size && bytes <= size - offset; };
    ElfW(Ehdr) head{};
    bool whole = file.read(reinterpret_cast<char *>(&head), sizeof head) == qint64(sizeof head)
                 && std::memcmp(head.e_ident, ELFMAG, SELFMAG) == 0
                 && head.e_ident[EI_CLASS] == (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32)
                 && head.e_phentsize == sizeof(ElfW(Phdr))
                 && within(head.e_phoff, quint64(head.e_phnum) * sizeof(ElfW(Phdr))) && file.seek(qint64(head.e_phoff));
    for (int i = 0; whole && i < head.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        whole = file.read(reinterpret_cast<char *>(&segment), sizeof segment) == qint64(sizeof segment)
                && within(segment.p_offset, segment.p_filesz);
    }
    if (!whole) *error = path + QStringLiteral(": not a whole library");
    return whole;
}

// Only a whole library at a full path is handed to the system's loader, by
// that path: a bare name would send the loader through its search path
// (LD_LIBRARY_PATH and the like), where none of these checks ran and any
// file of that name may stand.
transfer::OpenEngine openFunction(const QString &path, QString *error)
{
    if (!QDir::isAbsolutePath(path)) {
        *error = path + QStringLiteral(": not a full path");
        return nullptr;
    }
    QFile file;
    if (!wholeLibrary(file, path, error)) return nullptr;
    if (state().beforeLoad) state().beforeLoad();
    // The loader opens the very file checked, through its descriptor: one put
    // in its place since (a FIFO, a copy cut short) is never read.
    // The loader hands back whatever it loaded before under the same name,
    // so each attempt names the descriptor its own way.
    static int attempts = 0;
    QByteArray checked = QByteArrayLiteral("/proc/self/fd/") + QByteArrayLiteral("./").repeated(attempts++)
                         + QByteArray::number(file.handle());
    // Never unloaded: libcurl's global set-up stays for the process.
    void *module = ::dlopen(checked.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        const char *why = ::dlerror();
        *error = path + QStringLiteral(": cannot be loaded") + (why ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(why)) : QString());
        return nullptr;
    }
    const auto open = reinterpret_cast<transfer::OpenEngine>(::dlsym(module, transfer::kOpenEngineSymbol));
    if (!open) *error = path + QStringLiteral(": no transfer engine in it");
    return open;
}

}  // namespace

transfer::Engine *engine()
{
    State &s = state();
    if (s.engine || s.failed || s.closed || !QCoreApplication::instance()) return s.engine;
    static const bool atTheEnd = [] {
        qAddPostRoutine(&closeForGood);
        return true;
    }();
    (void)atTheEnd;
    QString error;
    // Beside the program and nowhere else. A folder whose name Qt cannot
    // decode comes back empty, and the module would be taken from the root.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString path = !s.modulePath.isEmpty() ? s.modulePath
                         : folder.isEmpty()      ? QString()
                                                 : folder + u'/' + QString::fromUtf16(kModuleName);
    const transfer::OpenEngine open = path.isEmpty() ? nullptr : openFunction(path, &error);
    if (path.isEmpty()) error = QStringLiteral("the program's folder has no name that can be read");
    s.engine = open ? open(transfer::kInterfaceVersion) : nullptr;
    if (!s.engine) {
        s.failed = true;
        s.error = open ? QStringLiteral("the transfer engine is of another version") : error;
        qWarning("No transfer engine: %s", qUtf8Printable(s.error));
        return nullptr;
    }
    s.loaded = true;
    s.error.clear();
    if (!s.trustedCa.isEmpty()) s.engine->setTrustedCa(s.trustedCa);
    return s.engine;
}

bool loaded()
{
    return state().loaded;
}

QString loadError()
{
    return state().error;
}

void hold()
{
    state().held = true;
}

void release()
{
    State &s = state();
    s.held = false;
    // Each may start a transfer, or ask to wait again.
    std::vector<Waiting> waiting = std::exchange(s.waiting, {});
    for (Waiting &w : waiting)
        if (w.context && !s.held) w.then();
        else if (w.context) s.waiting.push_back(std::move(w));
}

bool held()
{
    return state().held;
}

void whenFree(QObject *context, std::function<void()> then)
{
    State &s = state();
    if (!s.held) {
        then();
        return;
    }
    s.waiting.push_back({context, std::move(then)});
}

int liveTransfers()
{
    return state().engine ? state().engine->live() : 0;
}

void setModulePath(const QString &path)
{
    State &s = state();
    if (path == s.modulePath) return;
    closeEngine();
    s.modulePath = path;
    s.failed = false;
    s.error.clear();
}

void setTrustedCa(const QString &file)
{
    State &s = state();
    s.trustedCa = file;
    if (s.engine) s.engine->setTrustedCa(file);
}

void setBeforeLoad(std::function<void()> hook)
{
    state().beforeLoad = std::move(hook);
}

void reset()
{
    State &s = state();
    s.held = false;
    s.beforeLoad = nullptr;
    s.waiting.clear();
    setModulePath({});
    setTrustedCa({});
}

}  // namespace transferloader
