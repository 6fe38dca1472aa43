#pragma once
// A tiny HTTP server on 127.0.0.1 (a random port) for tests: records each
// request's head and answers it by the route of its path, else with the
// default reply (status, body, answerDelayMs, silent). A reply comes at once,
// delayMs later on the VbTimer clock (a test's FakeClock), or never (silent);
// it may announce another length than it sends, or none (the body then ends
// when the connection closes). A reply may go on streaming filler after its
// body, a chunk whenever the client has taken the last, so a test sees how
// much a client read and whether it hung up. A body may come in chunks, or
// be followed by nothing, the connection held open.
#include "platform/vbtimer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <functional>
#include <memory>

class LoopbackServer : public QObject {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        bool silent = false;
        qint64 announced = -2;   // Content-Length sent: -2 the body's size, -1 none
        qint64 stream = 0;       // filler bytes sent after the body, as the client reads
        bool chunked = false;    // the body in one chunk, beside whatever length is announced
        bool hold = false;       // the connection stays open once the body is sent
        qint64 chunk = 1024 * 1024;   // filler bytes handed over at a time
        QByteArray headers = {};      // more header lines, each with its line end
    };

    // The default reply.
    int status = 200;
    QByteArray body = "ok";
    bool silent = false;
    int answerDelayMs = 0;
    qint64 announced = -2;            // as Reply::announced
    qint64 stream = 0;                // filler after the default reply's body
    qint64 streamChunk = 1024 * 1024;
    bool hold = false;                // as Reply::hold
    // Replies by path, as the request line has it ("/up/a%20b/x.rar").
    QHash<QByteArray, Reply> routes;

    QList<QByteArray> requestLines;   // "GET /path?query HTTP/1.1"
    QList<QByteArray> requestHeads;   // the whole head of each request
    std::function<void()> onRequest;   // called after each request is recorded
    qint64 streamed = 0;               // filler bytes handed to the network so far

    // Connections still open at both ends (a client that hung up counts out).
    int openConnections() const
    {
        int n = 0;
        for (const QTcpSocket *s : findChildren<QTcpSocket *>())
            n += s->state() == QAbstractSocket::ConnectedState;
        return n;
    }

    LoopbackServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s]() { onRead(s); });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The paths requested, in order.
    QList<QByteArray> paths() const
    {
        QList<QByteArray> out;
        for (const QByteArray &l : requestLines) out << l.split(' ').value(1);
        return out;
    }

private:
    void onRead(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray line = buf.left(buf.indexOf("\r\n"));
        requestLines << line;
        requestHeads << buf.left(end);
        buf.clear();
        if (onRequest) onRequest();
        Reply fallback{status, body, answerDelayMs, silent};
        fallback.announced = announced;
        fallback.stream = stream;
        fallback.chunk = streamChunk;
        fallback.hold = hold;
        const Reply r = routes.value(line.split(' ').value(1), fallback);
        if (r.silent) return;
        if (r.delayMs <= 0) return answer(s, r);
        auto *later = new VbTimer(s);
        QObject::connect(later, &VbTimer::Timer, s, [this, s, later, r]() {
            later->setEnabled(false);
            answer(s, r);
        });
        later->configure(r.delayMs, true);
    }
    void answer(QTcpSocket *s, const Reply &r)
    {
        const qint64 length = r.announced == -2 ? r.body.size() : r.announced;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n" + r.headers;
        if (length >= 0) reply += "Content-Length: " + QByteArray::number(length) + "\r\n";
        if (r.chunked) {
            reply += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            if (!r.body.isEmpty()) reply += QByteArray::number(r.body.size(), 16) + "\r\n" + r.body + "\r\n";
            reply += "0\r\n\r\n";
        } else {
            reply += "Connection: close\r\n\r\n" + r.body;
        }
        s->write(reply);
        if (r.hold) return;
        if (r.stream <= 0) {
            s->disconnectFromHost();
            return;
        }
        auto left = std::make_shared<qint64>(r.stream);
        const qint64 chunk = r.chunk;
        const auto more = [this, s, left, chunk]() {
            if (s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() >= chunk) return;
            if (*left <= 0) {
                s->disconnectFromHost();
                return;
            }
            const qint64 n = std::min(chunk, *left);
            s->write(QByteArray(n, 'x'));
            *left -= n;
            streamed += n;
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
        more();
    }
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
