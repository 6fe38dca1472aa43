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
#include <QUrl>
#include <deque>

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

QHash<QString, HostLine> g_lines;
int g_pending = 0;
bool g_closing = false;
QPointer<QNetworkAccessManager> g_manager;

// Frees the manager while the application is still whole: left to the
// application's last steps, the network thread never frees what an aborted
// request held there.
void closeManager()
{
    g_closing = true;   // replies going now start nothing new
    g_lines.clear();
    g_pending = 0;
    delete g_manager.data();
    g_closing = false;
}

// One manager for the run, freed when the application ends.
QNetworkAccessManager *manager()
{
    if (!g_manager) {
        g_manager = new QNetworkAccessManager(QCoreApplication::instance());
        g_manager->setObjectName(QStringLiteral("HttpManager"));
        qAddPostRoutine(closeManager);
    }
    return g_manager;
}

QNetworkRequest makeRequest(const QUrl &url)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    return req;
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString lineKey(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(url.port());
}

void startWaiting(const QString &key);

// Hands one request to the manager; its time-out starts now.
void send(const QString &key, const QUrl &url, int timeoutMs)
{
    QNetworkReply *reply = manager()->get(makeRequest(url));
    auto *limit = new VbTimer(reply);
    QObject::connect(limit, &VbTimer::Timer, reply, [limit, reply]() {
        limit->setEnabled(false);
        reply->abort();   // finishes the reply at once
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [limit, reply, key]() {
        limit->setEnabled(false);
        reply->deleteLater();
        if (g_closing) return;
        --g_pending;
        const auto it = g_lines.find(key);
        if (it != g_lines.end()) --it->onWire;
        startWaiting(key);
    });
    limit->configure(qMax(1, timeoutMs), true);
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

}  // namespace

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

int queuedCount()
{
    int n = 0;
    for (const HostLine &line : std::as_const(g_lines)) n += int(line.waiting.size());
    return n;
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
    QEventLoop loop;
    VbTimer limit;
    bool timedOut = false;
    QObject::connect(&limit, &VbTimer::Timer, &loop, [&]() {
        limit.setEnabled(false);
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Half a second over the whole seconds: more than t, at most t + 1.
    limit.configure(qMax(0, timeoutSeconds) * 1000 + 500, true);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.setEnabled(false);

    QString result;
    if (timedOut && !reply->isFinished()) {
        QObject::disconnect(reply, nullptr, &loop, nullptr);
        reply->abort();
        result = http::timeoutText();
    } else {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            const int code = status.toInt();
            if (code >= 200 && code < 300)
                result = vb::Trim(textfile::decodeGbk(reply->readAll()));
            else
                result = QStringLiteral("error-http ") + QString::number(code);
        } else {
            errorhook::raise(QStringLiteral("getHtmlStr"), int32_t(reply->error()), reply->errorString());
            result = http::timeoutText();
        }
    }
    // Freed now, not at some later turn of the event loop: a timed-out
    // request holds nothing once this returns. Safe here: no signal of the
    // reply is being delivered.
    delete reply;
    return result;
}
