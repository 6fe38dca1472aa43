/*
 * Performs one GET and keeps its body in memory up to maxBytes, under an idle timer and a total
 * timer. The constructor defers begin through transferloader::whenFree. begin asks the engine for
 * a Fetch transfer whose hooks record the status, collect the body and deliver the end. onEnd
 * turns the transfer's stop reason and end code into a Result. Every path finishes in end, which
 * stops both timers, drops the body on failure, releases the transfer and emits finished unless
 * the download was cancelled.
 */
#include "platform/download.h"

#include "platform/http.h"
#include "platform/transferloader.h"
#include "platform/vbtimer.h"

namespace http {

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
        failLater(Result::NetworkError, QStringLiteral("not a web address: ") + m_url.toString());
        return;
    }
    transferloader::whenFree(this, [this] { begin(); });
}

Download::~Download()
{
    // A download still running when it is deleted ends as Cancelled, so no signal is emitted and
    // its connection is closed.
    cancel();
}

void Download::begin()
{
    if (m_result != Result::Running) return;   // cancelled while it waited
    transfer::Engine *engine = transferloader::engine();
    if (!engine) {
        failLater(Result::NoEngine, QStringLiteral("no transfer engine: ") + transferloader::loadError());
        return;
    }
    // The hooks capture this, and the transfer lives in m_transfer, which end resets; the hooks
    // therefore never outlive the download.
    m_transfer = engine->make(
        m_url, transfer::Kind::Fetch, m_limits.maxBytes,
        transfer::Hooks{[this](QByteArrayView) {
                            // The status counts once its head has ended.
                            if (!m_transfer->inHead()) m_status = m_transfer->status();
                            return true;
                        },
                        [this](const char *data, size_t size) { return onBody(data, size); },
                        [this](transfer::End how) { onEnd(how); }});
    if (!m_transfer->start()) {
        m_transfer.reset();
        failLater(Result::NetworkError, QStringLiteral("no transfer could start"));
        return;
    }
    // The timers start only once a transfer is running, so a failure queued above is never raced
    // by a time-out.
    m_idle->configure(qMax(1, m_limits.idleMs), true);
    m_total->configure(qMax(1, m_limits.totalMs), true);
}

// Told on the next turn of the loop, once the caller has connected.
void Download::failLater(Result result, const QString &why)
{
    QMetaObject::invokeMethod(
        this, [this, result, why]() { if (m_result == Result::Running) end(result, why); }, Qt::QueuedConnection);
}

void Download::cancel()
{
    if (m_result == Result::Running) end(Result::Cancelled, QStringLiteral("cancelled"));
}

bool Download::onBody(const char *data, size_t size)
{
    // The whole body is checked against the cap, not the piece alone. With maxBytes 100, 90 bytes
    // held and 20 arriving, 110 exceeds 100, so nothing is stored, m_overCap is set and the
    // transfer stops ByHook, which onEnd reports as TooLarge.
    if (m_body.size() + qint64(size) > m_limits.maxBytes) {
        m_overCap = true;
        return false;
    }
    m_idle->setEnabled(true);   // restarts the wait for more
    m_received += qint64(size);
    m_body.append(data, qsizetype(size));
    return true;
}

void Download::onEnd(transfer::End how)
{
    using transfer::End;
    using transfer::Stop;
    // libcurl's response code replaces whatever the head hook recorded.
    m_status = m_transfer->responseCode();
    const QString engineText = m_transfer->errorText();
    // An error status counts first, whatever else its reply would have broken.
    if (m_status >= 400) return end(Result::HttpError, QStringLiteral("HTTP status %1").arg(m_status));
    switch (m_transfer->stopped()) {
    case Stop::HeadTooLarge:
        return end(Result::BadReply, QStringLiteral("a head of more than %1 bytes").arg(transfer::kMaxHeadBytes));
    case Stop::WireTooLarge:
        return end(Result::TooLarge, QStringLiteral("more than %1 bytes on the connection").arg(m_limits.maxBytes));
    case Stop::Downgrade:
        return end(Result::BadReply, QStringLiteral("led from https to http"));
    case Stop::ByHook:
        // A ByHook stop without the cap flag falls through to the end code.
        if (m_overCap) return end(Result::TooLarge, QStringLiteral("more than %1 bytes").arg(m_limits.maxBytes));
        break;
    case Stop::None: break;
    }
    switch (how) {
    case End::Done: {
        // The engine ends a reply closed inside its head without a word.
        if (m_transfer->inHead()) return end(Result::BadReply, QStringLiteral("the head broke off"));
        if (m_status < 200 || m_status >= 300)
            return end(Result::HttpError, QStringLiteral("HTTP status %1").arg(m_status));
        // Chunks that end short of the length the head announced too.
        const qint64 bytes = m_transfer->announcedLength();
        // A result of -1 means no usable Content-Length, so there is nothing to compare. A head
        // announcing 1000 bytes with 800 received ends as NetworkError "800 of 1000 bytes".
        if (bytes >= 0 && m_body.size() != bytes)
            return end(Result::NetworkError, QStringLiteral("%1 of %2 bytes").arg(m_body.size()).arg(bytes));
        return end(Result::Ok, QString());
    }
    case End::AnnouncedTooLarge:
        return end(Result::TooLarge, QStringLiteral("%1 bytes announced, at most %2")
                                         .arg(m_transfer->announcedLength())
                                         .arg(m_limits.maxBytes));
    case End::HeadLineTooLong:
        return end(Result::BadReply, QStringLiteral("a head line of more than libcurl takes"));
    case End::NotHttp:   // no HTTP, or a redirect elsewhere
        return end(Result::BadReply, engineText);
    case End::CertificateRefused:
        return end(Result::CertificateRefused, QStringLiteral("the server's certificate was refused: ") + engineText);
    case End::Failed: break;
    }
    // A head that broke off counts as a bad reply, not as no connection.
    return end(m_transfer->inHead() ? Result::BadReply : Result::NetworkError, engineText);
}

void Download::end(Result result, const QString &error)
{
    m_result = result;
    m_error = error;
    m_idle->setEnabled(false);
    m_total->setEnabled(false);
    // A failed download never exposes a partial body.
    if (result != Result::Ok) m_body = QByteArray();
    // Its connection is closed now, before anyone hears of the end.
    m_transfer.reset();
    // Cancellation is silent, so cancelling from the destructor or in reply to another signal
    // emits nothing.
    if (result != Result::Cancelled) Q_EMIT finished();
}

}  // namespace http
