/*
 * Runs libcurl's multi interface on the Qt event loop. libcurl reports the sockets it wants
 * watched through socketCallback and its next deadline through timerCallback; the engine turns
 * these into socket notifiers and one single-shot timer. Each wake-up goes to act, which drives
 * curl_multi_socket_action, and then collect hands each finished transfer its end code. A transfer
 * joins through add when it starts and leaves through remove, and m_live holds exactly the added
 * ones. The exported ks_transfer_open_engine builds the engine only for the matching interface
 * version.
 */
#include "platform/curlengine.h"

#include <QSocketNotifier>

namespace transfer {

CurlEngine::CurlEngine()
    : m_multi(curl_multi_init())
{
    setObjectName(QStringLiteral("HttpEngine"));
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlEngine::socketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlEngine::timerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlEngine::~CurlEngine()
{
    // This is a copy because detach calls stop, which calls remove, which erases from m_live;
    // looping over m_live itself would break as it shrinks.
    const std::unordered_set<CurlTransfer *> live = m_live;
    for (CurlTransfer *t : live) t->detach();
    // The notifiers are deleted only after cleanup, because libcurl's cleanup may still report
    // sockets through watch.
    curl_multi_cleanup(m_multi);
    for (const auto &[s, w] : m_watches) {
        delete w.read;
        delete w.write;
    }
}

std::unique_ptr<Transfer> CurlEngine::make(const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks)
{
    return std::make_unique<CurlTransfer>(this, url, kind, maxBody, std::move(hooks));
}

void CurlEngine::add(CurlTransfer *t)
{
    m_live.insert(t);
    curl_multi_add_handle(m_multi, t->easy());
}

void CurlEngine::remove(CurlTransfer *t)
{
    m_live.erase(t);
    curl_multi_remove_handle(m_multi, t->easy());
}

int CurlEngine::socketCallback(CURL *, curl_socket_t s, int what, void *self, void *)
{
    static_cast<CurlEngine *>(self)->watch(s, what);
    return 0;
}

int CurlEngine::timerCallback(CURLM *, long ms, void *self)
{
    auto *e = static_cast<CurlEngine *>(self);
    // A negative value means libcurl wants no time-out at all.
    if (ms < 0) e->m_timer.stop();
    else e->m_timer.start(int(qMin<long>(ms, 24L * 3600 * 1000)));
    return 0;
}

// The notifiers of a socket are kept, only switched: libcurl says when it is
// about to close one, and a notifier is never deleted while it may be
// delivering.
void CurlEngine::watch(curl_socket_t s, int what)
{
    Watch &w = m_watches[s];
    const auto make = [this, s](QSocketNotifier::Type type, int events) {
        auto *n = new QSocketNotifier(qintptr(s), type, this);
        connect(n, &QSocketNotifier::activated, this, [this, s, events] { act(s, events); });
        return n;
    };
    if (!w.read) w.read = make(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (!w.write) w.write = make(QSocketNotifier::Write, CURL_CSELECT_OUT);
    // CURL_POLL_REMOVE enables neither direction, so both notifiers of a closing socket fall
    // silent but stay.
    w.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    w.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlEngine::act(curl_socket_t s, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, s, events, &running);
    collect();
}

void CurlEngine::collect()
{
    int left = 0;
    // Each end may run the owner's code, and a nested loop there may collect too.
    while (CURLMsg *msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode code = msg->data.result;
        CurlTransfer *t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // A transfer already removed or detached is no longer in m_live, so its late message is
        // ignored.
        if (t && m_live.count(t)) t->ended(code);
    }
}

}  // namespace transfer

extern "C" Q_DECL_EXPORT transfer::Engine *ks_transfer_open_engine(int interfaceVersion)
{
    // On a version mismatch the result is null, and the program then has no engine.
    if (interfaceVersion != transfer::kInterfaceVersion) return nullptr;
    // libcurl's global set-up, once for the process: the module is never unloaded.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready ? new transfer::CurlEngine : nullptr;
}
