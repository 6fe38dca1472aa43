#pragma once
// One HTTP GET as the program asks for it and hears of it, between the
// program and the transfer engine. The engine (libcurl on this thread's event
// loop, curlengine.h) is a module of its own, loaded when the first transfer
// starts (transferloader.h): a run that sends nothing never loads libcurl and
// the TLS, directory and other libraries it brings, and the program starts
// without them. Nothing here names libcurl, so the program builds without its
// headers. Every transfer:
//  - goes to http and https only, redirects included, and is never led from
//    https down to http; certificates are verified; no proxy is used;
//  - goes on a connection of its own, closed when it ends;
//  - takes at most kMaxHeadBytes of head lines, and reads from its
//    connection no more than that (and a TLS handshake) until a head has
//    ended, and no more than that, its body's cap and a share for chunk
//    lines in all, give or take what libcurl reads in one stretch (1.6 MiB
//    at most): a reply whose head or chunk lines never end is cut there,
//    however fast it comes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <functional>
#include <memory>

namespace transfer {

// The most of a reply's head that any transfer takes.
constexpr qint64 kMaxHeadBytes = 64 * 1024;

enum class Kind {
    Fetch,    // a body up to maxBody, non-2xx an error, redirects followed
    Report,   // the reply's status line ends it
};

// Why the transfer itself stopped the reply: past kMaxHeadBytes before a
// head ended, past the head and the body's cap afterwards, led down from
// https, or one of its hooks said so.
enum class Stop { None, HeadTooLarge, WireTooLarge, Downgrade, ByHook };

// How a transfer ended, as the engine saw it.
enum class End {
    Done,                 // the connection ended the reply (its head may have broken off)
    AnnouncedTooLarge,    // the head announced more than the body's cap
    HeadLineTooLong,      // a head line longer than the engine takes
    NotHttp,              // no HTTP reply, a redirect elsewhere than http or https, or on and on
    CertificateRefused,   // the server's certificate was not verified
    Failed,               // no connection, cut off, stopped, or anything else
};

struct Hooks {
    // Each line of a head as it comes, line end included; false stops the transfer.
    std::function<bool(QByteArrayView line)> onHeadLine;
    // Each piece of the body; false stops the transfer.
    std::function<bool(const char *data, size_t size)> onBody;
    // Once the transfer has left the engine and closed its connection, never
    // inside the engine's own calls. The hook may free the transfer.
    std::function<void(End end)> onEnd;
};

// One GET on the engine. Its hooks run inside the engine's calls: they only
// take what comes and say whether to go on.
class Transfer {
public:
    virtual ~Transfer() = default;
    // On the engine from the next turn of the loop; false when it cannot go (no engine).
    virtual bool start() = 0;
    // Ends it without onEnd: the connection is closed at once.
    virtual void stop() = 0;
    virtual Stop stopped() const = 0;
    // A head has begun and not ended.
    virtual bool inHead() const = 0;
    // The status of the last head that ended (0 none).
    virtual int status() const = 0;
    // The last status the engine read, of a head that ended or not (0 none).
    virtual int responseCode() const = 0;
    // Whether its request has been written to the connection.
    virtual bool requestSent() const = 0;
    // The length the last head announced (-1 none).
    virtual qint64 announcedLength() const = 0;
    // The engine's words for its last failure.
    virtual QString errorText() const = 0;
};

class Engine {
public:
    // Stops every transfer still on it; their onEnd never comes.
    virtual ~Engine() = default;
    virtual std::unique_ptr<Transfer> make(const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks) = 0;
    // Transfers under way.
    virtual int live() const = 0;
    // The certificate authorities the transfers made from now on trust
    // instead of the system's (tests); empty restores the system's.
    virtual void setTrustedCa(const QString &file) = 0;
};

// The module's one entry: a new engine, or nullptr when the caller was built
// for another version of this interface.
constexpr int kInterfaceVersion = 1;
using OpenEngine = Engine *(*)(int interfaceVersion);
inline constexpr char kOpenEngineSymbol[] = "ks_transfer_open_engine";

}  // namespace transfer
