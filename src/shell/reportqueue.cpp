#include "shell/reportqueue.h"

#include "platform/http.h"
#include "platform/transferloader.h"
#include "platform/vbtimer.h"
#include "shell/sessionlog.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <climits>
#include <deque>
#include <memory>

namespace reportqueue {

namespace {

// The reports to one scheme, host and port.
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
// Reports that ended without going out (refused, no connection in time, no
// web address, no engine), since dropPending last counted them.
int g_endedUnsent = 0;
// Reports dropped in a flood: this run, and since the log last counted them.
int g_dropped = 0;
int g_droppedInBurst = 0;
// Whether the lines wait for the release of held transfers.
bool g_resumeAsked = false;
// The reports on the wire, each with its time-out; freed at the next turn
// of the loop once done.
QPointer<QObject> g_wire;

void bump(int &counter)
{
    if (counter < INT_MAX) ++counter;
}

QObject *wire()
{
    if (!g_wire) {
        g_wire = new QObject(QCoreApplication::instance());
        g_wire->setObjectName(QStringLiteral("HttpNoWait"));
    }
    return g_wire;
}

QString lineKey(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(url.port());
}

void startWaiting(const QString &key);

// A report on the wire.
class Report : public QObject {
public:
    Report(const QString &key, const QUrl &url, int timeoutMs)
        : QObject(wire()), m_key(key), m_limit(new VbTimer(this))
    {
        connect(m_limit, &VbTimer::Timer, this, &Report::finish);
        // The time-out runs from this thread's next turn, when the
        // connection goes on: a report sent while this thread is kept busy
        // is not given up before it had its time.
        QMetaObject::invokeMethod(
            m_limit, [this, timeoutMs] { if (!m_done) m_limit->configure(qMax(1, timeoutMs), true); },
            Qt::QueuedConnection);
        if (transfer::Engine *engine = transferloader::engine())
            m_transfer = engine->make(url, transfer::Kind::Report, 0,
                                      {[](QByteArrayView) { return false; }, nullptr,
                                       [this](transfer::End) { finish(); }});
        if (!m_transfer || !m_transfer->start())
            QMetaObject::invokeMethod(this, &Report::finish, Qt::QueuedConnection);
    }
    // Stops it unheard (the end, or between tests); whether it had gone out
    // (a finished one counts so).
    bool drop()
    {
        const bool sent = m_done || (m_transfer && m_transfer->requestSent());
        m_done = true;
        m_transfer.reset();
        delete this;
        return sent;
    }

private:
    void finish()
    {
        if (m_done) return;
        m_done = true;
        if (!m_transfer || !m_transfer->requestSent()) bump(g_endedUnsent);
        m_limit->setEnabled(false);
        if (m_transfer) m_transfer->stop();
        deleteLater();
        --g_pending;
        const auto it = g_lines.find(m_key);
        if (it != g_lines.end()) --it->onWire;
        startWaiting(m_key);
    }

    QString m_key;
    VbTimer *m_limit;
    std::unique_ptr<transfer::Transfer> m_transfer;
    bool m_done = false;
};

// Every line that waited for the release of held transfers.
void resumeAll()
{
    g_resumeAsked = false;
    const QStringList keys = g_lines.keys();
    for (const QString &key : keys) startWaiting(key);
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
        if (transferloader::held()) {
            if (!g_resumeAsked) {
                g_resumeAsked = true;
                transferloader::whenFree(wire(), &resumeAll);
            }
            return;
        }
        const HostLine::Waiting next = it->waiting.front();
        it->waiting.pop_front();
        ++it->onWire;
        new Report(key, next.url, next.timeoutMs);
    }
}

// The reports dropped since the last count, counted in the log.
void countDropped()
{
    if (g_droppedInBurst == 0) return;
    sessionlog::logEntry(QStringLiteral("%1 条错误报告因等待发送的报告过多而未发送").arg(g_droppedInBurst));
    g_droppedInBurst = 0;
}

}  // namespace

// A flood of reports must not pile up in memory behind a slow or absent
// server: past the bound they are dropped and counted, and the log says how
// many once the flood is over, or at the end.
void send(const QUrl &url, int timeoutMs)
{
    if (queuedCount() >= kMaxWaiting) {
        bump(g_dropped);
        bump(g_droppedInBurst);
        return;
    }
    if (!http::isWebUrl(url)) {
        bump(g_endedUnsent);   // never goes out: counted as such
    } else {
        const QString key = lineKey(url);
        g_lines[key].waiting.push_back({url, timeoutMs});
        ++g_pending;
        startWaiting(key);
    }
    countDropped();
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

int droppedReports()
{
    return g_dropped;
}

int dropPending()
{
    int unsent = queuedCount() + g_endedUnsent;
    g_endedUnsent = 0;
    g_lines.clear();
    g_pending = 0;
    g_resumeAsked = false;
    if (g_wire) {
        const QObjectList reports = g_wire->children();
        for (QObject *child : reports)
            if (auto *r = dynamic_cast<Report *>(child)) unsent += r->drop() ? 0 : 1;
    }
    return unsent;
}

void endOfRun()
{
    const int unsent = dropPending();
    countDropped();
    if (unsent > 0) sessionlog::logEntry(QStringLiteral("%1 条错误报告在程序结束时仍未发送").arg(unsent));
}

}  // namespace reportqueue
