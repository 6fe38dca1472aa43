#include "platform/http.h"

#include "base/errorhook.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "platform/vbtimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace http {

namespace {

// What a connection may carry beyond a head and a body: the TLS handshake
// with its certificates, and the records around the data.
constexpr qint64 kWireSlackBytes = 32 * 1024;
// The receive buffer of a report's connection, and what libcurl reads of it
// at a time: a report takes no more than its reply's status line.
constexpr int kReportSocketBuffer = 4096;
constexpr long kReportReadBytes = 1024;
// Redirects followed at most.
constexpr long kMaxRedirects = 50;

// Bytes read from a TCP connection so far: what the system took in, less
// what still waits in its buffer (0 when it cannot tell).
qint64 socketBytes(curl_socket_t s)
{
    tcp_info info{};
    socklen_t len = sizeof info;
    int waiting = 0;
    if (getsockopt(s, IPPROTO_TCP, TCP_INFO, &info, &len) != 0
        || len < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received
        || ioctl(s, FIONREAD, &waiting) != 0)
        return 0;
    return qint64(info.tcpi_bytes_received) - waiting;
}

}  // namespace

// ---- Transfer ------------------------------------------------------------------------

// One GET on the engine, on a connection of its own. Its hooks run inside
// libcurl's calls: they only take what comes and say whether to go on;
// onEnd comes once the transfer has left the engine and closed its
// connection, never inside libcurl.
class Transfer {
public:
    enum class Kind {
        Fetch,    // a body up to maxBody, non-2xx an error, redirects followed
        Report,   // the reply's status line ends it
    };
    // Why the transfer itself stopped the reply: past kMaxHeadBytes before a
    // head ended, past the head and the body's cap afterwards, led down from
    // https, or one of its hooks said so.
    enum class Stop { None, HeadTooLarge, WireTooLarge, Downgrade, ByHook };
    struct Hooks {
        // Each line of a head as it comes, line end included; false stops the transfer.
        std::function<bool(QByteArrayView line)> onHeadLine;
        // Each piece of the body; false stops the transfer.
        std::function<bool(const char *data, size_t size)> onBody;
        std::function<void(CURLcode code)> onEnd;
    };

    Transfer(const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks);
    ~Transfer();
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    // On the engine from the next turn of the loop; false when there is no engine (the end).
    bool start();
    // Ends it without onEnd: the connection is closed at once.
    void stop();
    // Called by the engine when libcurl is done with it.
    void ended(CURLcode code);
    // Called by the engine when it closes for good.
    void detach();

    CURL *easy() const { return m_easy; }
    bool running() const { return m_running; }
    Stop stopped() const { return m_stop; }
    // A head has begun and not ended.
    bool inHead() const { return m_inHead; }
    // The status of the last head that ended (0 none).
    int status() const { return m_status; }
    // Whether its request has been written to the connection.
    bool requestSent() const
    {
        long bytes = 0;
        return m_easy && curl_easy_getinfo(m_easy, CURLINFO_REQUEST_SIZE, &bytes) == CURLE_OK && bytes > 0;
    }
    // libcurl's words for its last failure.
    QString errorText() const { return QString::fromUtf8(m_error); }

private:
    qint64 wireBytes() const;

    static size_t headerCallback(char *data, size_t size, size_t count, void *self);
    static size_t writeCallback(char *data, size_t size, size_t count, void *self);
    static int progressCallback(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int sockoptCallback(void *self, curl_socket_t s, curlsocktype purpose);
    static int closeSocketCallback(void *self, curl_socket_t s);
    static int prereqCallback(void *self, char *, char *, int, int);

    CURL *m_easy;
    curl_slist *m_headers = nullptr;
    Hooks m_hooks;
    Kind m_kind;
    qint64 m_wireLimit;                     // once a head has ended
    std::vector<curl_socket_t> m_sockets;   // open, for the wire count
    qint64 m_closedBytes = 0;               // of those already closed (redirects)
    qint64 m_headBytes = 0;
    bool m_inHead = false;
    bool m_headEnded = false;
    int m_status = 0;
    bool m_secure = false;   // an https address came on the way
    bool m_running = false;
    Stop m_stop = Stop::None;
    char m_error[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl's multi interface on this thread's event loop: one notifier per
// socket direction, one timer for libcurl's own time-outs.
class Engine : public QObject {
public:
    static Engine *instance();
    // Closes every transfer for good (the application's end).
    static void close();

    void add(Transfer *t);
    void remove(Transfer *t);
    int live() const { return int(m_live.size()); }

private:
    Engine();
    ~Engine() override;
    static int socketCallback(CURL *, curl_socket_t s, int what, void *self, void *);
    static int timerCallback(CURLM *, long ms, void *self);
    void watch(curl_socket_t s, int what);
    void act(curl_socket_t s, int events);
    void collect();

    struct Watch {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };
    CURLM *m_multi;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, Watch> m_watches;
    std::unordered_set<Transfer *> m_live;
};

Engine *g_engine = nullptr;
bool g_closed = false;

Engine *Engine::instance()
{
    if (!g_engine && !g_closed && QCoreApplication::instance()) {
        static const bool once = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            qAddPostRoutine(&Engine::close);
            return true;
        }();
        (void)once;
        g_engine = new Engine;
    }
    return g_engine;
}

void Engine::close()
{
    dropPending();
    delete g_engine;
    g_engine = nullptr;
    g_closed = true;
}

Engine::Engine()
    : m_multi(curl_multi_init())
{
    setObjectName(QStringLiteral("HttpEngine"));
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &Engine::socketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &Engine::timerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

Engine::~Engine()
{
    const std::unordered_set<Transfer *> live = m_live;
    for (Transfer *t : live) t->detach();
    curl_multi_cleanup(m_multi);
    for (const auto &[s, w] : m_watches) {
        delete w.read;
        delete w.write;
    }
}

void Engine::add(Transfer *t)
{
    m_live.insert(t);
    curl_multi_add_handle(m_multi, t->easy());
}

void Engine::remove(Transfer *t)
{
    m_live.erase(t);
    curl_multi_remove_handle(m_multi, t->easy());
}

int Engine::socketCallback(CURL *, curl_socket_t s, int what, void *self, void *)
{
    static_cast<Engine *>(self)->watch(s, what);
    return 0;
}

int Engine::timerCallback(CURLM *, long ms, void *self)
{
    auto *e = static_cast<Engine *>(self);
    if (ms < 0) e->m_timer.stop();
    else e->m_timer.start(int(qMin<long>(ms, 24L * 3600 * 1000)));
    return 0;
}

// The notifiers of a socket are kept, only switched: libcurl says when it is
// about to close one, and a notifier is never deleted while it may be
// delivering.
void Engine::watch(curl_socket_t s, int what)
{
    Watch &w = m_watches[s];
    const auto make = [this, s](QSocketNotifier::Type type, int events) {
        auto *n = new QSocketNotifier(qintptr(s), type, this);
        connect(n, &QSocketNotifier::activated, this, [this, s, events] { act(s, events); });
        return n;
    };
    if (!w.read) w.read = make(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (!w.write) w.write = make(QSocketNotifier::Write, CURL_CSELECT_OUT);
    w.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    w.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void Engine::act(curl_socket_t s, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, s, events, &running);
    collect();
}

void Engine::collect()
{
    int left = 0;
    // Each end may run the owner's code, and a nested loop there may collect too.
    while (CURLMsg *msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode code = msg->data.result;
        Transfer *t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t && m_live.count(t)) t->ended(code);
    }
}

}  // namespace

Transfer::Transfer(const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks)
    : m_easy(curl_easy_init()), m_hooks(std::move(hooks)), m_kind(kind),
      m_wireLimit(kMaxHeadBytes + kWireSlackBytes
                  + (kind == Kind::Fetch ? maxBody + maxBody / 8 : 0))   // a body and its chunk lines
{
    if (!m_easy) return;
    const QByteArray address = url.toEncoded(QUrl::RemoveFragment);
    curl_easy_setopt(m_easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    // Uncompressed, so a cap counts the bytes the caller gets.
    m_headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up is left to its lookup, not waited for.
    curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &Transfer::headerCallback);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Transfer::writeCallback);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &Transfer::progressCallback);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_SOCKOPTFUNCTION, &Transfer::sockoptCallback);
    curl_easy_setopt(m_easy, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETFUNCTION, &Transfer::closeSocketCallback);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &Transfer::prereqCallback);
    curl_easy_setopt(m_easy, CURLOPT_PREREQDATA, this);
    if (kind == Kind::Fetch) {
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // A head that announces more than the cap, or an error status, ends it at once.
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
        curl_easy_setopt(m_easy, CURLOPT_FAILONERROR, 1L);
    } else {
        curl_easy_setopt(m_easy, CURLOPT_BUFFERSIZE, kReportReadBytes);
    }
}

Transfer::~Transfer()
{
    stop();
    if (m_easy) curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

bool Transfer::start()
{
    Engine *e = Engine::instance();
    if (!e || !m_easy) return false;
    m_running = true;
    e->add(this);
    return true;
}

void Transfer::stop()
{
    if (!m_running) return;
    m_running = false;
    if (g_engine) g_engine->remove(this);
}

void Transfer::ended(CURLcode code)
{
    stop();
    // The hook may free this transfer: nothing of it is touched afterwards.
    const auto onEnd = std::move(m_hooks.onEnd);
    m_hooks.onEnd = nullptr;
    if (onEnd) onEnd(code);
}

void Transfer::detach()
{
    m_hooks.onEnd = nullptr;
    stop();
}

qint64 Transfer::wireBytes() const
{
    qint64 n = m_closedBytes;
    for (curl_socket_t s : m_sockets) n += socketBytes(s);
    return n;
}

size_t Transfer::headerCallback(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<Transfer *>(self);
    const size_t n = size * count;
    // Counted line by line: libcurl reads a stretch of many lines at a time.
    t->m_headBytes += qint64(n);
    if (t->m_headBytes > kMaxHeadBytes) {
        t->m_stop = Stop::HeadTooLarge;
        return 0;
    }
    const QByteArrayView line(data, qsizetype(n));
    // Past a 2xx head (no redirect follows one) only a chunked body's
    // trailer lines come here, without a blank line after them: they open no head.
    const bool trailer = t->m_headEnded && t->m_status >= 200 && t->m_status < 300;
    if (!trailer) {
        t->m_inHead = !(line == "\r\n" || line == "\n");
        if (!t->m_inHead) {
            t->m_headEnded = true;
            long status = 0;
            curl_easy_getinfo(t->m_easy, CURLINFO_RESPONSE_CODE, &status);
            t->m_status = int(status);
        }
    }
    if (t->m_hooks.onHeadLine && !t->m_hooks.onHeadLine(line)) {
        t->m_stop = Stop::ByHook;
        return 0;
    }
    return n;
}

size_t Transfer::writeCallback(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<Transfer *>(self);
    const size_t n = size * count;
    if (!t->m_hooks.onBody || !t->m_hooks.onBody(data, n)) {
        t->m_stop = Stop::ByHook;
        return 0;
    }
    return n;
}

// libcurl calls it as the transfer goes on, after each stretch it reads (up
// to a hundred reads of 16 KiB). It bounds what no other callback sees: a
// head line that never ends (libcurl refuses one past 100 KiB by itself),
// a chunk line that never ends.
int Transfer::progressCallback(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(self);
    const qint64 limit = t->m_headEnded ? t->m_wireLimit : kMaxHeadBytes + kWireSlackBytes;
    if (t->wireBytes() <= limit) return 0;
    t->m_stop = t->m_headEnded ? Stop::WireTooLarge : Stop::HeadTooLarge;
    return 1;
}

int Transfer::sockoptCallback(void *self, curl_socket_t s, curlsocktype)
{
    auto *t = static_cast<Transfer *>(self);
    t->m_sockets.push_back(s);
    if (t->m_kind == Kind::Report) {
        const int size = kReportSocketBuffer;
        setsockopt(s, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    return CURL_SOCKOPT_OK;
}

int Transfer::closeSocketCallback(void *self, curl_socket_t s)
{
    auto *t = static_cast<Transfer *>(self);
    const auto it = std::find(t->m_sockets.begin(), t->m_sockets.end(), s);
    if (it != t->m_sockets.end()) {
        t->m_closedBytes += socketBytes(s);
        t->m_sockets.erase(it);
    }
    return ::close(s);
}

// Before each request, redirects included: once on https, never back to http.
int Transfer::prereqCallback(void *self, char *, char *, int, int)
{
    auto *t = static_cast<Transfer *>(self);
    const char *address = nullptr;
    curl_easy_getinfo(t->m_easy, CURLINFO_EFFECTIVE_URL, &address);
    const bool secure = address && qstrnicmp(address, "https:", 6) == 0;
    if (t->m_secure && !secure) {
        t->m_stop = Stop::Downgrade;
        return CURL_PREREQFUNC_ABORT;
    }
    t->m_secure = t->m_secure || secure;
    return CURL_PREREQFUNC_OK;
}

// ---- the requests sent without waiting -----------------------------------------------

namespace {

// The requests of sendGetNoWait to one scheme, host and port.
struct HostLine {
    struct Waiting {
        QUrl url;
        int timeoutMs;
    };
    std::deque<Waiting> waiting;
    int onWire = 0;
};

QHash<QString, HostLine> g_lines;
int g_pending = 0;
// Requests that ended without going out (refused, or no connection in
// time), since dropPending last counted them.
int g_endedUnsent = 0;
// The requests on the wire, each with its time-out; freed at the next turn
// of the loop once done.
QPointer<QObject> g_wire;

QObject *wire()
{
    if (!g_wire) {
        g_wire = new QObject(QCoreApplication::instance());
        g_wire->setObjectName(QStringLiteral("HttpNoWait"));
    }
    return g_wire;
}

QString lineKey(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(url.port());
}

void startWaiting(const QString &key);

// A request of sendGetNoWait on the wire.
class Report : public QObject {
public:
    Report(const QString &key, const QUrl &url, int timeoutMs)
        : QObject(wire()), m_key(key), m_limit(new VbTimer(this)),
          m_transfer(url, Transfer::Kind::Report, 0,
                     {[](QByteArrayView) { return false; }, nullptr, [this](CURLcode) { finish(); }})
    {
        connect(m_limit, &VbTimer::Timer, this, &Report::finish);
        // The time-out runs from this thread's next turn, when the
        // connection goes on: a request sent while this thread is kept busy
        // is not given up before it had its time.
        QMetaObject::invokeMethod(
            m_limit, [this, timeoutMs] { if (!m_done) m_limit->configure(qMax(1, timeoutMs), true); },
            Qt::QueuedConnection);
        if (!m_transfer.start()) QMetaObject::invokeMethod(this, &Report::finish, Qt::QueuedConnection);
    }
    // Stops it unheard (the end, or between tests); whether it had gone out
    // (a finished one counts so).
    bool drop()
    {
        const bool sent = m_done || m_transfer.requestSent();
        m_done = true;
        m_transfer.stop();
        delete this;
        return sent;
    }

private:
    void finish()
    {
        if (m_done) return;
        m_done = true;
        if (!m_transfer.requestSent() && g_endedUnsent < INT_MAX) ++g_endedUnsent;
        m_limit->setEnabled(false);
        m_transfer.stop();
        deleteLater();
        --g_pending;
        const auto it = g_lines.find(m_key);
        if (it != g_lines.end()) --it->onWire;
        startWaiting(m_key);
    }

    QString m_key;
    VbTimer *m_limit;
    Transfer m_transfer;
    bool m_done = false;
};

// Sends what the line has room for; forgets an idle line.
void startWaiting(const QString &key)
{
    for (;;) {
        // Looked up again each time: a send may come back here.
        const auto it = g_lines.find(key);
        if (it == g_lines.end()) return;
        if (it->waiting.empty()) {
            if (it->onWire == 0) g_lines.erase(it);
            return;
        }
        if (it->onWire >= kMaxPerHost) return;
        const HostLine::Waiting next = it->waiting.front();
        it->waiting.pop_front();
        ++it->onWire;
        new Report(key, next.url, next.timeoutMs);
    }
}

}  // namespace

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString timeoutText()
{
    return QStringLiteral("error-timeout，网络状况不好，请重试！");
}

void sendGetNoWait(const QUrl &url, int timeoutMs)
{
    if (!isWebUrl(url)) {
        // Never goes out: counted as such.
        if (g_endedUnsent < INT_MAX) ++g_endedUnsent;
        return;
    }
    const QString key = lineKey(url);
    g_lines[key].waiting.push_back({url, timeoutMs});
    ++g_pending;
    startWaiting(key);
}

int pendingCount()
{
    return g_pending;
}

int queuedCount()
{
    int n = 0;
    for (const HostLine &line : std::as_const(g_lines)) n += int(line.waiting.size());
    return n;
}

int dropPending()
{
    int unsent = queuedCount() + g_endedUnsent;
    g_endedUnsent = 0;
    g_lines.clear();
    g_pending = 0;
    if (g_wire) {
        const QObjectList reports = g_wire->children();
        for (QObject *child : reports)
            if (auto *r = dynamic_cast<Report *>(child)) unsent += r->drop() ? 0 : 1;
    }
    return unsent;
}

int liveTransfers()
{
    return g_engine ? g_engine->live() : 0;
}

// ---- Download ------------------------------------------------------------------------

Download::Download(const QUrl &url, const Limits &limits, QObject *parent)
    : QObject(parent), m_url(url), m_limits(limits), m_idle(new VbTimer(this)), m_total(new VbTimer(this))
{
    connect(m_idle, &VbTimer::Timer, this, [this]() {
        end(Result::TimedOut, QStringLiteral("nothing arrived for %1 ms").arg(m_limits.idleMs));
    });
    connect(m_total, &VbTimer::Timer, this, [this]() {
        end(Result::TimedOut, QStringLiteral("not complete after %1 ms").arg(m_limits.totalMs));
    });
    const auto failLater = [this](const QString &why) {
        // Told on the next turn of the loop, once the caller has connected.
        QMetaObject::invokeMethod(this, [this, why]() { end(Result::NetworkError, why); }, Qt::QueuedConnection);
    };
    if (!isWebUrl(url)) {
        failLater(QStringLiteral("not a web address: ") + m_url.toString());
        return;
    }
    m_transfer = std::make_unique<Transfer>(
        url, Transfer::Kind::Fetch, limits.maxBytes,
        Transfer::Hooks{[this](QByteArrayView) {
                            // The status counts once its head has ended.
                            if (!m_transfer->inHead()) m_status = m_transfer->status();
                            return true;
                        },
                        [this](const char *data, size_t size) { return onBody(data, size); },
                        [this](CURLcode code) { onEnd(code); }});
    if (!m_transfer->start()) {
        failLater(QStringLiteral("no transfer could start"));
        return;
    }
    m_idle->configure(qMax(1, m_limits.idleMs), true);
    m_total->configure(qMax(1, m_limits.totalMs), true);
}

Download::~Download()
{
    cancel();
}

void Download::cancel()
{
    if (m_result == Result::Running) end(Result::Cancelled, QStringLiteral("cancelled"));
}

bool Download::onBody(const char *data, size_t size)
{
    if (m_body.size() + qint64(size) > m_limits.maxBytes) {
        m_overCap = true;
        return false;
    }
    m_idle->setEnabled(true);   // restarts the wait for more
    m_received += qint64(size);
    m_body.append(data, qsizetype(size));
    return true;
}

void Download::onEnd(int code)
{
    long status = 0;
    curl_easy_getinfo(m_transfer->easy(), CURLINFO_RESPONSE_CODE, &status);
    m_status = int(status);
    const QString curlText = m_transfer->errorText().isEmpty()
                                 ? QString::fromUtf8(curl_easy_strerror(CURLcode(code)))
                                 : m_transfer->errorText();
    // An error status counts first, whatever else its reply would have broken.
    if (m_status >= 400) return end(Result::HttpError, QStringLiteral("HTTP status %1").arg(m_status));
    switch (m_transfer->stopped()) {
    case Transfer::Stop::HeadTooLarge:
        return end(Result::BadReply, QStringLiteral("a head of more than %1 bytes").arg(kMaxHeadBytes));
    case Transfer::Stop::WireTooLarge:
        return end(Result::TooLarge, QStringLiteral("more than %1 bytes on the connection").arg(m_limits.maxBytes));
    case Transfer::Stop::Downgrade:
        return end(Result::BadReply, QStringLiteral("led from https to http"));
    case Transfer::Stop::ByHook:
        if (m_overCap) return end(Result::TooLarge, QStringLiteral("more than %1 bytes").arg(m_limits.maxBytes));
        break;
    case Transfer::Stop::None: break;
    }
    switch (CURLcode(code)) {
    case CURLE_OK: {
        // libcurl ends a reply closed inside its head without a word.
        if (m_transfer->inHead()) return end(Result::BadReply, QStringLiteral("the head broke off"));
        if (m_status < 200 || m_status >= 300)
            return end(Result::HttpError, QStringLiteral("HTTP status %1").arg(m_status));
        // Chunks that end short of the length the head announced too.
        curl_header *length = nullptr;
        bool announced = false;
        const qint64 bytes =
            curl_easy_header(m_transfer->easy(), "Content-Length", 0, CURLH_HEADER, -1, &length) == CURLHE_OK
                ? QByteArray(length->value).trimmed().toLongLong(&announced)
                : -1;
        if (announced && m_body.size() != bytes)
            return end(Result::NetworkError, QStringLiteral("%1 of %2 bytes").arg(m_body.size()).arg(bytes));
        return end(Result::Ok, QString());
    }
    case CURLE_FILESIZE_EXCEEDED: {
        curl_off_t announced = -1;
        curl_easy_getinfo(m_transfer->easy(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        return end(Result::TooLarge,
                   QStringLiteral("%1 bytes announced, at most %2").arg(announced).arg(m_limits.maxBytes));
    }
    case CURLE_OUT_OF_MEMORY:   // libcurl's word for a head line longer than it takes
        return end(Result::BadReply, QStringLiteral("a head line of more than libcurl takes"));
    case CURLE_UNSUPPORTED_PROTOCOL:   // no HTTP, or a redirect elsewhere
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
        return end(Result::BadReply, curlText);
    default:
        // A head that broke off counts as a bad reply, not as no connection.
        return end(m_transfer->inHead() ? Result::BadReply : Result::NetworkError, curlText);
    }
}

void Download::end(Result result, const QString &error)
{
    m_result = result;
    m_error = error;
    m_idle->setEnabled(false);
    m_total->setEnabled(false);
    if (result != Result::Ok) m_body = QByteArray();
    // Its connection is closed now, before anyone hears of the end.
    m_transfer.reset();
    if (result != Result::Cancelled) Q_EMIT finished();
}

}  // namespace http

QString getHtmlStr(const QString &url, int timeoutSeconds)
{
    const QUrl u(url);
    if (!http::isWebUrl(u)) {
        errorhook::raise(QStringLiteral("getHtmlStr"), errorhook::kInvalidCall,
                         QStringLiteral("无效的网址: ") + url);
        return http::timeoutText();
    }
    using Result = http::Download::Result;
    const int waitMs = http::waitMs(timeoutSeconds);
    http::Download page(u, {http::kMaxPageBytes, waitMs, waitMs});
    QEventLoop loop;
    QObject::connect(&page, &http::Download::finished, &loop, &QEventLoop::quit);
    if (page.result() == Result::Running) loop.exec(QEventLoop::ExcludeUserInputEvents);
    switch (page.result()) {
    case Result::Ok: return vb::Trim(textfile::decodeGbk(page.body()));
    case Result::HttpError: return QStringLiteral("error-http ") + QString::number(page.httpStatus());
    case Result::TooLarge:
        errorhook::raise(QStringLiteral("getHtmlStr"), errorhook::kOverflow,
                         QStringLiteral("more than %1 bytes: ").arg(http::kMaxPageBytes) + url);
        return QStringLiteral("error-toolarge");
    case Result::TimedOut: return http::timeoutText();
    default:
        errorhook::raise(QStringLiteral("getHtmlStr"), errorhook::kInvalidCall, page.errorText());
        return http::timeoutText();
    }
}
