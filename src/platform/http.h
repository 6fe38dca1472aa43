#pragma once
// getHtmlStr: the text of a page, waited for (ui); and the rules every
// transfer of the program shares. The transfers themselves are
// http::Download (download.h) and the error reports' queue (shell).

#include <QString>
#include <QUrl>

// The text of a page: its body read as GBK with the blanks around it removed.
//  - a reply whose HTTP status is not 2xx gives "error-http " + status;
//  - a body of more than http::kMaxPageBytes gives "error-toolarge": a page
//    is short text, and no more than that is read of a longer one;
//  - no reply within the time-out (more than t, at most t + 1 seconds), or no
//    connection at all, gives "error-timeout，网络状况不好，请重试！".
// While it waits, timers, painting and network events go on, but user input
// waits until it returns, so no handler is re-entered by a click or a key.
// A timed-out request is stopped before it returns.
// Network failures are reported under "getHtmlStr".
QString getHtmlStr(const QString &url, int timeoutSeconds);

namespace http {

// The time-out text of getHtmlStr.
QString timeoutText();
// The most of a body that getHtmlStr takes.
constexpr qint64 kMaxPageBytes = 1024 * 1024;
// The wait of a time-out of so many whole seconds, as getHtmlStr counts it:
// more than the seconds, at most one more.
constexpr int waitMs(int seconds)
{
    return (seconds < 0 ? 0 : seconds) * 1000 + 500;
}

// An http or https address with a host.
bool isWebUrl(const QUrl &url);

}  // namespace http
