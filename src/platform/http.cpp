#include "platform/http.h"

#include "base/errorhook.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace http {

namespace {

int g_pending = 0;

// One manager for the run, owned by the application object.
QNetworkAccessManager *manager()
{
    static QPointer<QNetworkAccessManager> m;
    if (!m) {
        m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setObjectName(QStringLiteral("HttpManager"));
    }
    return m;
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

}  // namespace

QString timeoutText()
{
    return QStringLiteral("error-timeout，网络状况不好，请重试！");
}

void sendGetNoWait(const QUrl &url, int timeoutMs)
{
    if (!isWebUrl(url)) return;
    QNetworkReply *reply = manager()->get(makeRequest(url));
    ++g_pending;
    QTimer *limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply]() {
        --g_pending;
        reply->deleteLater();
    });
    limit->start(qMax(0, timeoutMs));
}

int pendingCount()
{
    return g_pending;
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
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&limit, &QTimer::timeout, &loop, [&]() {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Half a second over the whole seconds: more than t, at most t + 1.
    limit.start(qMax(0, timeoutSeconds) * 1000 + 500);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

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
    reply->deleteLater();
    return result;
}
