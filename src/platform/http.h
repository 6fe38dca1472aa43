#pragma once
// HTTP GET over QNetworkAccessManager (ui). Time-outs run on the VbTimer
// clock in use when a request starts: under a test's FakeClock they fall due
// only as the test advances it.

#include <QString>
#include <QUrl>

// The text of a page: its body read as GBK with the blanks around it removed.
//  - a reply whose HTTP status is not 2xx gives "error-http " + status;
//  - no reply within the time-out (more than t, at most t + 1 seconds), or no
//    connection at all, gives "error-timeout，网络状况不好，请重试！".
// While it waits, timers, painting and network events go on, but user input
// waits until it returns, so no handler is re-entered by a click or a key.
// A timed-out request is aborted and freed before it returns.
// Network failures are reported under "getHtmlStr".
QString getHtmlStr(const QString &url, int timeoutSeconds);

namespace http {

// The time-out text of getHtmlStr.
QString timeoutText();

// Requests of sendGetNoWait on the wire at once to one scheme, host and port;
// the others wait their turn. Fewer than the network layer's own connections
// per host, so a request handed over is sent at once, even while the
// connections of aborted ones are still closing, and getHtmlStr finds one free.
constexpr int kMaxPerHost = 4;

// Queues a GET and returns at once; the reply is dropped. The request goes
// out when fewer than kMaxPerHost of these are on the wire to its host; its
// time-out of timeoutMs starts then, not when it was queued, so a burst is
// never dropped unsent. Reports nothing.
void sendGetNoWait(const QUrl &url, int timeoutMs);

// Requests of sendGetNoWait that have not finished yet (queued or on the wire).
int pendingCount();
// Of those, the ones still waiting for their turn.
int queuedCount();

}  // namespace http
