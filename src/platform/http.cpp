#include "platform/http.h"

#include "base/errorhook.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "platform/vbtimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <deque>
#include <memory>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

namespace http {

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

// What this thread takes of a reply of sendGetNoWait before it hangs up:
// the socket reads no more than this, and the first byte of the head ends
// the request.
constexpr qint64 kNoWaitReadBytes = 64;
// The system's receive buffer of such a connection.
constexpr int kNoWaitSocketBuffer = 4096;

QHash<QString, HostLine> g_lines;
int g_pending = 0;
bool g_closing = false;
QPointer<QNetworkAccessManager> g_manager;
// The connections of sendGetNoWait.
QPointer<QObject> g_wire;

// Frees the manager while the application is still whole: left to the
// application's last steps, the network thread never frees what an aborted
// request held there.
void closeManager()
{
    g_closing = true;   // replies going now start nothing new
    g_lines.clear();
    g_pending = 0;
    delete g_manager.data();
    if (g_wire) {
        // Closed unheard: a socket going tells nothing of itself now.
        for (QAbstractSocket *socket : g_wire->findChildren<QAbstractSocket *>(Qt::FindDirectChildrenOnly))
            socket->disconnect();
        delete g_wire.data();
    }
    g_closing = false;
}

void closeAtTheEnd()
{
    static bool once = [] {
        qAddPostRoutine(closeManager);
        return true;
    }();
    (void)once;
}

// One manager for the run, freed when the application ends.
QNetworkAccessManager *manager()
{
    if (!g_manager) {
        g_manager = new QNetworkAccessManager(QCoreApplication::instance());
        g_manager->setObjectName(QStringLiteral("HttpManager"));
        closeAtTheEnd();
    }
    return g_manager;
}

QObject *wire()
{
    if (!g_wire) {
        g_wire = new QObject(QCoreApplication::instance());
        g_wire->setObjectName(QStringLiteral("HttpNoWait"));
        closeAtTheEnd();
    }
    return g_wire;
}

QNetworkRequest makeRequest(const QUrl &url)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    return req;
}

QString lineKey(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(url.port());
}

// The request line and head of a GET that asks the server to close the
// connection once it has answered.
QByteArray getRequest(const QUrl &url)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty()) target = "/";
    const bool https = url.scheme().toLower() == u"https";
    const int port = url.port(https ? 443 : 80);
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    if (port != (https ? 443 : 80)) host += ':' + QByteArray::number(port);
    return "GET " + target + " HTTP/1.1\r\nHost: " + host
           + "\r\nAccept: */*\r\nConnection: close\r\nUser-Agent: Mozilla/5.0\r\n\r\n";
}

void startWaiting(const QString &key);

// Sends one request on a connection of its own; its time-out starts now.
// The reply is not used: the connection is closed at the first byte of its
// head. The socket lives on this thread, so nothing of a reply is read while
// this thread is busy, and then no more than a few bytes: a server that
// answers with an endless body costs neither memory nor traffic, however
// loaded the machine is.
void send(const QString &key, const QUrl &url, int timeoutMs)
{
    const bool https = url.scheme().toLower() == u"https";
    QTcpSocket *socket = nullptr;
#if QT_CONFIG(ssl)
    if (https && QSslSocket::supportsSsl()) socket = new QSslSocket(wire());
#endif
    if (!socket) socket = new QTcpSocket(wire());
    socket->setReadBufferSize(kNoWaitReadBytes);
    auto *limit = new VbTimer(socket);
    auto done = std::make_shared<bool>(false);
    const auto finish = [socket, limit, key, done]() {
        if (*done) return;
        *done = true;
        limit->setEnabled(false);
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
        if (g_closing) return;
        --g_pending;
        const auto it = g_lines.find(key);
        if (it != g_lines.end()) --it->onWire;
        startWaiting(key);
    };
    const QByteArray request = getRequest(url);
    const auto sendRequest = [socket, request]() {
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kNoWaitSocketBuffer);
        socket->write(request);
    };
    QObject::connect(socket, &QAbstractSocket::readyRead, socket, finish);
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, finish);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, finish);
    QObject::connect(limit, &VbTimer::Timer, socket, finish);
    // The time-out runs from this thread's next turn, when the connection
    // goes on: a request sent while this thread is kept busy is not given up
    // before it had its time.
    QMetaObject::invokeMethod(
        limit, [limit, timeoutMs, done]() { if (!*done) limit->configure(qMax(1, timeoutMs), true); },
        Qt::QueuedConnection);
    const int port = url.port(https ? 443 : 80);
#if QT_CONFIG(ssl)
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, sendRequest);
        ssl->connectToHostEncrypted(url.host(), quint16(port));
        return;
    }
#endif
    if (https) {
        // No encryption to be had: told as a failed connection, on the next turn.
        QMetaObject::invokeMethod(socket, finish, Qt::QueuedConnection);
        return;
    }
    QObject::connect(socket, &QAbstractSocket::connected, socket, sendRequest);
    socket->connectToHost(url.host(), quint16(port));
}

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
        send(key, next.url, next.timeoutMs);
    }
}

void freeReply(QNetworkReply *reply)
{
    // Deleting an unfinished reply aborts its request and closes its
    // connection. No abort() first: the network thread's own error for the
    // reply may already be on its way, and after an abort() the network
    // layer warns that the reply's error came twice; once the reply is
    // deleted, that error is dropped unheard.
    delete reply;
}

// Marks the time spent inside one of a reply's signals (they may nest).
class InReply {
public:
    explicit InReply(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~InReply() { m_flag = m_was; }
    InReply(const InReply &) = delete;
    InReply &operator=(const InReply &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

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
    if (!isWebUrl(url)) return;
    const QString key = lineKey(url);
    g_lines[key].waiting.push_back({url, timeoutMs});
    ++g_pending;
    startWaiting(key);
}

int pendingCount()
{
    return g_pending;
}

void dropPending()
{
    if (g_pending > 0) closeManager();
}

int queuedCount()
{
    int n = 0;
    for (const HostLine &line : std::as_const(g_lines)) n += int(line.waiting.size());
    return n;
}

constexpr qint64 kReadAheadBytes = 1024 * 1024;
// Until its head is judged, a download's body is read no further than this:
// a head refused however late this thread gets to it costs no more.
constexpr qint64 kHeadReadAheadBytes = 16 * 1024;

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
    if (!isWebUrl(url)) {
        // Told on the next turn of the loop, once the caller has connected.
        QMetaObject::invokeMethod(
            this, [this]() { end(Result::NetworkError, QStringLiteral("not a web address: ") + m_url.toString()); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest req = makeRequest(url);
    // Uncompressed, so the cap and the announced length count what we keep.
    req.setRawHeader("Accept-Encoding", "identity");
    m_reply = manager()->get(req);
    // The network thread reads no further ahead than this, however slow
    // this thread is: a server that keeps sending waits on the connection,
    // not in memory. A few bytes until the head is accepted.
    m_reply->setReadBufferSize(kHeadReadAheadBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Download::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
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

void Download::onMetaData()
{
    if (m_result != Result::Running || !m_reply) return;
    const InReply inReply(m_inReply);
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    m_status = status.toInt();
    // A redirect that is followed brings its own head later.
    if (m_status >= 400) {
        end(Result::HttpError, QStringLiteral("HTTP status %1").arg(m_status));
        return;
    }
    if (m_status < 200 || m_status >= 300) return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_announced = length.isValid() ? length.toLongLong() : -1;
    if (m_announced > m_limits.maxBytes)
        end(Result::TooLarge, QStringLiteral("%1 bytes announced, at most %2").arg(m_announced).arg(m_limits.maxBytes));
    else
        m_reply->setReadBufferSize(kReadAheadBytes);
}

void Download::onReadyRead()
{
    if (m_result != Result::Running || !m_reply) return;
    const InReply inReply(m_inReply);
    m_idle->setEnabled(true);   // restarts the wait for more
    const qint64 more = m_reply->bytesAvailable();
    if (m_body.size() + more > m_limits.maxBytes) {
        end(Result::TooLarge, QStringLiteral("more than %1 bytes").arg(m_limits.maxBytes));
        return;
    }
    const QByteArray bytes = m_reply->readAll();
    m_received += bytes.size();
    m_body += bytes;
}

void Download::onFinished()
{
    if (m_result != Result::Running || !m_reply) return;
    const InReply inReply(m_inReply);
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_status = status.isValid() ? status.toInt() : 0;
    if (m_status >= 200 && m_status < 300) {
        onReadyRead();
        if (m_result != Result::Running) return;
    }
    if (status.isValid() && (m_status < 200 || m_status >= 300))
        end(Result::HttpError, QStringLiteral("HTTP status %1").arg(m_status));
    else if (m_reply->error() != QNetworkReply::NoError || !status.isValid())
        end(Result::NetworkError, m_reply->errorString());
    else if (m_announced >= 0 && m_body.size() != m_announced)
        end(Result::NetworkError, QStringLiteral("%1 of %2 bytes").arg(m_body.size()).arg(m_announced));
    else
        end(Result::Ok, QString());
}

void Download::end(Result result, const QString &error)
{
    m_result = result;
    m_error = error;
    m_idle->setEnabled(false);
    m_total->setEnabled(false);
    if (result != Result::Ok) m_body.clear();
    QNetworkReply *reply = m_reply.data();
    m_reply = nullptr;
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        if (m_inReply) {
            // Inside one of the reply's own signals it may not be deleted
            // yet. A deleteLater would wait for this loop to come round
            // again, and a modal box opened meanwhile would let the reply
            // read on; a queued call runs in the next loop, a box's own
            // included. finished() follows once the reply is gone.
            QMetaObject::invokeMethod(reply, [reply]() { delete reply; }, Qt::QueuedConnection);
            if (result != Result::Cancelled)
                QMetaObject::invokeMethod(this, [this]() { Q_EMIT finished(); }, Qt::QueuedConnection);
            return;
        }
        freeReply(reply);
    }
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

    QNetworkReply *reply = http::manager()->get(http::makeRequest(u));
    // The body is taken as it comes, and the network layer reads no further
    // ahead than the cap: however long the server sends, a body that passes
    // the cap is refused at once.
    reply->setReadBufferSize(http::kMaxPageBytes);
    QEventLoop loop;
    VbTimer limit;
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray body;
    QObject::connect(&limit, &VbTimer::Timer, &loop, [&]() {
        limit.setEnabled(false);
        timedOut = true;
        loop.quit();
    });
    const auto judge = [&]() {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!tooLarge) body += reply->readAll();
        if (body.size() > http::kMaxPageBytes || (length.isValid() && length.toLongLong() > http::kMaxPageBytes)) {
            tooLarge = true;
            loop.quit();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, judge);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, judge);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.configure(http::waitMs(timeoutSeconds), true);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.setEnabled(false);

    QString result;
    const bool finished = reply->isFinished();
    if (!tooLarge) {
        body += reply->readAll();   // what came with the end
        tooLarge = body.size() > http::kMaxPageBytes;
    }
    if (!finished) {
        QObject::disconnect(reply, nullptr, &loop, nullptr);
        reply->abort();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
    if (tooLarge && success) {
        errorhook::raise(QStringLiteral("getHtmlStr"), errorhook::kOverflow,
                         QStringLiteral("more than %1 bytes: ").arg(http::kMaxPageBytes) + url);
        result = QStringLiteral("error-toolarge");
    } else if (!finished && !tooLarge) {
        result = http::timeoutText();
    } else if (status.isValid()) {
        result = success ? vb::Trim(textfile::decodeGbk(body))
                         : QStringLiteral("error-http ") + QString::number(status.toInt());
    } else {
        errorhook::raise(QStringLiteral("getHtmlStr"), int32_t(reply->error()), reply->errorString());
        result = http::timeoutText();
    }
    // Freed now, not at some later turn of the event loop: a timed-out
    // request holds nothing once this returns. Safe here: no signal of the
    // reply is being delivered.
    delete reply;
    return result;
}
