#pragma once
// One GET whose body is kept in memory (ui), on the transfer engine
// (transfer.h, whose promises every download keeps).

#include "platform/transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class VbTimer;

namespace http {

// One GET whose body is kept in memory, asynchronously: the caller's loop
// goes on, and finished() comes once. The body counts only when it arrived
// whole: a 2xx status, no network error, no more than maxBytes, and as many
// bytes as the reply announced. It is never compressed on the way, so the
// cap counts the bytes the caller gets.
//  - idleMs: the longest wait for the reply to start or for more of its body;
//  - totalMs: the longest the whole download may take.
// Time-outs run on the VbTimer clock in use when the download starts: under
// a test's FakeClock they fall due only as the test advances it. A download
// asked for while transfers are held (start-up) starts at their release.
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
    // program takes: a head past transfer::kMaxHeadBytes or one that breaks
    // off, no HTTP at all, a redirect elsewhere than http or https, down from
    // https, or on and on. CertificateRefused: the server's certificate was
    // not verified, so nothing was asked of it. NoEngine: the transfer module
    // beside the program is missing or damaged, so nothing was sent.
    enum class Result { Running, Ok, NetworkError, HttpError, TimedOut, TooLarge, BadReply, CertificateRefused, NoEngine,
                        Cancelled };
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
    void begin();
    void failLater(Result result, const QString &why);
    bool onBody(const char *data, size_t size);
    void onEnd(transfer::End how);
    void end(Result result, const QString &error);

    QUrl m_url;
    Limits m_limits;
    std::unique_ptr<transfer::Transfer> m_transfer;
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
