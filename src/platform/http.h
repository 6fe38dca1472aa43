#pragma once
// HTTP GET over QNetworkAccessManager (ui); the requests sent without
// waiting go on sockets of their own. Time-outs run on the VbTimer clock in
// use when a request starts: under a test's FakeClock they fall due only as
// the test advances it.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;
class VbTimer;

// The text of a page: its body read as GBK with the blanks around it removed.
//  - a reply whose HTTP status is not 2xx gives "error-http " + status;
//  - a body of more than http::kMaxPageBytes gives "error-toolarge": a page
//    is short text, and no more than that is read of a longer one;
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
// The most of a body that getHtmlStr takes.
constexpr qint64 kMaxPageBytes = 1024 * 1024;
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
// never dropped unsent. Each goes on a connection of its own, served on this
// thread, that is closed at the first byte of the reply's head: nothing of a
// reply is read past it, however busy this thread is. Reports nothing.
void sendGetNoWait(const QUrl &url, int timeoutMs);

// Requests of sendGetNoWait that have not finished yet (queued or on the wire).
int pendingCount();
// Of those, the ones still waiting for their turn.
int queuedCount();
// Tests: forgets every request of sendGetNoWait, waiting or on the wire (those
// on the wire are aborted and freed), so none of one test's reports goes out
// in the next.
void dropPending();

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
// A download that ends in any way but Ok stops its transfer at once: the
// reply is deleted (which closes its connection) before finished() comes,
// so nothing more is read while the caller, say, shows a modal box.
// Cancelling (cancel(), or deleting the object) aborts the request; no
// finished() follows. A finished() handler that is done with the download
// frees it with deleteLater(), not delete: finished() may come from inside
// one of its own timers.
class Download : public QObject {
    Q_OBJECT
public:
    enum class Result { Running, Ok, NetworkError, HttpError, TimedOut, TooLarge, Cancelled };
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
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void end(Result result, const QString &error);

    QUrl m_url;
    Limits m_limits;
    QPointer<QNetworkReply> m_reply;
    VbTimer *m_idle;
    VbTimer *m_total;
    QByteArray m_body;
    qint64 m_announced = -1;
    qint64 m_received = 0;
    int m_status = 0;
    Result m_result = Result::Running;
    QString m_error;
    bool m_inReply = false;   // inside one of the reply's signals
};

}  // namespace http
