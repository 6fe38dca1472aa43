/*
 * Holds the address check and the time-out text shared with the transfers, and getHtmlStr.
 * getHtmlStr runs one Download in a nested event loop that keeps user input out, then maps the
 * download's result to page text or to an error string.
 */
#include "platform/http.h"

#include "base/errorhook.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "platform/download.h"

#include <QEventLoop>

namespace http {

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString timeoutText()
{
    return QStringLiteral("error-timeout，网络状况不好，请重试！");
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
    // Both limits get the same wait: 3 seconds gives 3500 ms for the reply to start, for each
    // pause in the body, and for the whole download.
    const int waitMs = http::waitMs(timeoutSeconds);
    http::Download page(u, {http::kMaxPageBytes, waitMs, waitMs});
    QEventLoop loop;
    QObject::connect(&page, &http::Download::finished, &loop, &QEventLoop::quit);
    // The loop runs only while the result is still Running, because a download that has already
    // ended would leave no finished() to quit it.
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
