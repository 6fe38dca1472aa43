#pragma once
// HTTP GET over QNetworkAccessManager (ui).

#include <QString>
#include <QUrl>

// The text of a page: its body read as GBK with the blanks around it removed.
//  - a reply whose HTTP status is not 2xx gives "error-http " + status;
//  - no reply within the time-out (more than t, at most t + 1 seconds), or no
//    connection at all, gives "error-timeout，网络状况不好，请重试！".
// While it waits, timers, painting and network events go on, but user input
// waits until it returns, so no handler is re-entered by a click or a key.
// Network failures are reported under "getHtmlStr".
QString getHtmlStr(const QString &url, int timeoutSeconds);

namespace http {

// The time-out text of getHtmlStr.
QString timeoutText();

// Sends a GET and returns at once; the reply is dropped. The request is
// aborted when it has not finished after timeoutMs. Reports nothing.
void sendGetNoWait(const QUrl &url, int timeoutMs);

// Requests sent by sendGetNoWait that have not finished yet.
int pendingCount();

}  // namespace http
