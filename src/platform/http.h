#pragma once
// HTTP GET over libcurl (ui). The transfers run on this thread's event loop
// (socket notifiers and a timer drive libcurl's multi interface), so no
// transfer ever holds the loop: a time-out, a cancel or a refusal stops its
// transfer at once, and the connection is closed there and then. Every
// transfer:
//  - goes to http and https only, redirects included, and is never led from
//    https down to http; certificates are verified; no proxy is used;
//  - goes on a connection of its own, closed when it ends;
//  - takes at most kMaxHeadBytes of head lines, and reads from its
//    connection no more than that (and a TLS handshake) until a head has
//    ended, and no more than that, its body's cap and a share for chunk
//    lines in all, give or take what libcurl reads in one stretch (1.6 MiB
//    at most): a reply whose head or chunk lines never end is cut there,
//    however fast it comes.
// Time-outs run on the VbTimer clock in use when a request starts: under a
// test's FakeClock they fall due only as the test advances it.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class VbTimer;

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

class Transfer;

// The time-out text of getHtmlStr.
QString timeoutText();
// The most of a body that getHtmlStr takes.
constexpr qint64 kMaxPageBytes = 1024 * 1024;
// The most of a reply's head that any transfer takes.
constexpr qint64 kMaxHeadBytes = 64 * 1024;
// The wait of a time-out of so many whole seconds, as getHtmlStr counts it:
// more than the seconds, at most one more.
constexpr int waitMs(int seconds)
{
    return (seconds < 0 ? 0 : seconds) * 1000 + 500;
}

// Requests of sendGetNoWait on the wire at once to one scheme, host and port;
// the others wait their turn, so a burst never opens more connections than
// this to one server.
constexpr int kMaxPerHost = 4;

// Queues a GET and returns at once; the reply is dropped. The request goes
// out when fewer than kMaxPerHost of these are on the wire to its host; its
// time-out of timeoutMs starts then, not when it was queued, so a burst is
// never dropped unsent. The reply's status line ends the request: nothing of
// a reply is read past it, and little is read ahead of it, however busy this
// thread is. Reports nothing.
void sendGetNoWait(const QUrl &url, int timeoutMs);

// Requests of sendGetNoWait that have not finished yet (queued or on the wire).
int pendingCount();
// Of those, the ones still waiting for their turn.
int queuedCount();
// Forgets every request of sendGetNoWait, waiting or on the wire (those on
// the wire are stopped), so none goes out later: at the program's end, and
// between tests. Returns how many of them never went out (still waiting, or
// with no request written yet), and how many ended without going out since
// the last call (the server refused, or took no connection in time, or
// the address was no web address).
int dropPending();

// Transfers under way, of every kind (tests: none is left behind).
int liveTransfers();

// An http or https address with a host.
bool isWebUrl(const QUrl &url);

// One GET whose body is kept in memory, asynchronously: the caller's loop
// goes on, and finished() comes once. The body counts only when it arrived
// whole: a 2xx status, no network error, no more than maxBytes, and as many
// bytes as the reply announced. It is never compressed on the way, so the
// cap counts the bytes the caller gets.
//  - idleMs: the longest wait for the reply to start or for more of its body;
//  - totalMs: the longest the whole download may take.
// Time-outs run on the VbTimer clock in use when the download starts.
// A download that ends in any way but Ok has stopped its transfer and closed
// its connection before finished() comes, so nothing more is read while the
// caller, say, shows a modal box.
// Cancelling (cancel(), or deleting the object) stops the transfer; no
// finished() follows. A finished() handler that is done with the download
// frees it with deleteLater(), not delete: finished() may come from inside
// one of its own timers.
class Download : public QObject {
    Q_OBJECT
public:
    // BadReply: the server answered with something that is no reply this
    // program takes: a head past kMaxHeadBytes or one that breaks off, no
    // HTTP at all, a redirect elsewhere than http or https, down from https,
    // or on and on.
    enum class Result { Running, Ok, NetworkError, HttpError, TimedOut, TooLarge, BadReply, Cancelled };
    struct Limits {
        qint64 maxBytes;
        int idleMs;
        int totalMs;
    };

    Download(const QUrl &url, const Limits &limits, QObject *parent = nullptr);
    ~Download() override;

    void cancel();
    Result result() const { return m_result; }
    bool ok() const { return m_result == Result::Ok; }
    // The reply's HTTP status (0 when there was none).
    int httpStatus() const { return m_status; }
    // What went wrong, for the log ("" when it went well).
    QString errorText() const { return m_error; }
    // The body (whole only when ok()).
    const QByteArray &body() const { return m_body; }
    QByteArray takeBody() { return std::move(m_body); }
    const QUrl &url() const { return m_url; }
    // Body bytes received, kept or not.
    qint64 received() const { return m_received; }

Q_SIGNALS:
    void finished();

private:
    bool onBody(const char *data, size_t size);
    void onEnd(int code);
    void end(Result result, const QString &error);

    QUrl m_url;
    Limits m_limits;
    std::unique_ptr<Transfer> m_transfer;
    VbTimer *m_idle;
    VbTimer *m_total;
    QByteArray m_body;
    qint64 m_received = 0;
    int m_status = 0;
    bool m_overCap = false;
    Result m_result = Result::Running;
    QString m_error;
};

}  // namespace http
