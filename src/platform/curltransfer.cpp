// One GET on the engine with its caps: the head's, the connection's and the
// body's, and never from https down to http.
#include "platform/curlengine.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace transfer {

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

End endOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return End::Done;
    case CURLE_FILESIZE_EXCEEDED: return End::AnnouncedTooLarge;
    case CURLE_OUT_OF_MEMORY: return End::HeadLineTooLong;   // libcurl's word for a head line longer than it takes
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS: return End::NotHttp;
    case CURLE_PEER_FAILED_VERIFICATION:   // no chain to a trusted authority, or another name
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS: return End::CertificateRefused;
    default: return End::Failed;
    }
}

}  // namespace

CurlTransfer::CurlTransfer(CurlEngine *engine, const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks)
    : m_engine(engine), m_easy(curl_easy_init()), m_hooks(std::move(hooks)), m_kind(kind),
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
    // An empty proxy: none, whatever the environment names.
    curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    if (!engine->trustedCa().isEmpty()) curl_easy_setopt(m_easy, CURLOPT_CAINFO, engine->trustedCa().constData());
    // Uncompressed, so a cap counts the bytes the caller gets.
    m_headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up is left to its lookup, not waited for.
    curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::headerCallback);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::writeCallback);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::progressCallback);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_SOCKOPTFUNCTION, &CurlTransfer::sockoptCallback);
    curl_easy_setopt(m_easy, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlTransfer::closeSocketCallback);
    curl_easy_setopt(m_easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::prereqCallback);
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

CurlTransfer::~CurlTransfer()
{
    stop();
    if (m_easy) curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

bool CurlTransfer::start()
{
    if (!m_engine || !m_easy) return false;
    m_running = true;
    m_engine->add(this);
    return true;
}

void CurlTransfer::stop()
{
    if (!m_running) return;
    m_running = false;
    if (m_engine) m_engine->remove(this);
}

void CurlTransfer::ended(CURLcode code)
{
    stop();
    m_code = code;
    // The hook may free this transfer: nothing of it is touched afterwards.
    const auto onEnd = std::move(m_hooks.onEnd);
    m_hooks.onEnd = nullptr;
    if (onEnd) onEnd(endOf(code));
}

void CurlTransfer::detach()
{
    m_hooks.onEnd = nullptr;
    stop();
    m_engine = nullptr;
}

int CurlTransfer::responseCode() const
{
    long status = 0;
    if (m_easy) curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    return int(status);
}

bool CurlTransfer::requestSent() const
{
    long bytes = 0;
    return m_easy && curl_easy_getinfo(m_easy, CURLINFO_REQUEST_SIZE, &bytes) == CURLE_OK && bytes > 0;
}

// From the last head as libcurl kept it: its own count of the length is
// not set when it refused the head for that length.
qint64 CurlTransfer::announcedLength() const
{
    curl_header *length = nullptr;
    if (!m_easy || curl_easy_header(m_easy, "Content-Length", 0, CURLH_HEADER, -1, &length) != CURLHE_OK) return -1;
    bool ok = false;
    const qint64 bytes = QByteArray(length->value).trimmed().toLongLong(&ok);
    return ok ? bytes : -1;
}

QString CurlTransfer::errorText() const
{
    return m_error[0] ? QString::fromUtf8(m_error) : QString::fromUtf8(curl_easy_strerror(m_code));
}

qint64 CurlTransfer::wireBytes() const
{
    qint64 n = m_closedBytes;
    for (curl_socket_t s : m_sockets) n += socketBytes(s);
    return n;
}

size_t CurlTransfer::headerCallback(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<CurlTransfer *>(self);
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

size_t CurlTransfer::writeCallback(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<CurlTransfer *>(self);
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
int CurlTransfer::progressCallback(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *t = static_cast<CurlTransfer *>(self);
    const qint64 limit = t->m_headEnded ? t->m_wireLimit : kMaxHeadBytes + kWireSlackBytes;
    if (t->wireBytes() <= limit) return 0;
    t->m_stop = t->m_headEnded ? Stop::WireTooLarge : Stop::HeadTooLarge;
    return 1;
}

int CurlTransfer::sockoptCallback(void *self, curl_socket_t s, curlsocktype)
{
    auto *t = static_cast<CurlTransfer *>(self);
    t->m_sockets.push_back(s);
    if (t->m_kind == Kind::Report) {
        const int size = kReportSocketBuffer;
        setsockopt(s, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    return CURL_SOCKOPT_OK;
}

int CurlTransfer::closeSocketCallback(void *self, curl_socket_t s)
{
    auto *t = static_cast<CurlTransfer *>(self);
    const auto it = std::find(t->m_sockets.begin(), t->m_sockets.end(), s);
    if (it != t->m_sockets.end()) {
        t->m_closedBytes += socketBytes(s);
        t->m_sockets.erase(it);
    }
    return ::close(s);
}

// Before each request, redirects included: once on https, never back to http.
int CurlTransfer::prereqCallback(void *self, char *, char *, int, int)
{
    auto *t = static_cast<CurlTransfer *>(self);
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

}  // namespace transfer
