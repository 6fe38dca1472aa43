#include "platform/transferloader.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QPointer>

#include <sys/stat.h>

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

transfer::OpenEngine openFunction(const QString &path, QString *error)
{
    // A file in place of the module is loaded only when it is a regular
    // file (through links): loading reads it, and reading a FIFO or a device
    // may wait for ever. A bare name is left to the system's search.
    struct stat st {};
    if (path.contains(u'/') && (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))) {
        *error = path + QStringLiteral(": no library file");
        return nullptr;
    }
    // Never unloaded: libcurl's global set-up stays for the process.
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const auto open = reinterpret_cast<transfer::OpenEngine>(module.resolve(transfer::kOpenEngineSymbol));
    if (!open) *error = module.errorString();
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
    transfer::OpenEngine open = nullptr;
    if (!s.modulePath.isEmpty()) {
        open = openFunction(s.modulePath, &error);
    } else {
        // Beside the program; else where the system finds libraries.
        open = openFunction(QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf16(kModuleName), &error);
        if (!open) open = openFunction(QString::fromUtf16(kModuleName), &error);
    }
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

void reset()
{
    State &s = state();
    s.held = false;
    s.waiting.clear();
    setModulePath({});
    setTrustedCa({});
}

}  // namespace transferloader
