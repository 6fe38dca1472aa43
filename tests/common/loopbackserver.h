#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: records each request's head and
// answers with a fixed status and body, at once or answerDelayMs later on the
// VbTimer clock (a test's FakeClock), or never (silent).
#include "platform/vbtimer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

class LoopbackServer : public QObject {
public:
    int status = 200;
    QByteArray body = "ok";
    bool silent = false;
    int answerDelayMs = 0;
    QList<QByteArray> requestLines;   // "GET /path?query HTTP/1.1"
    std::function<void()> onRequest;   // called after each request is recorded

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

private:
    void onRead(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        requestLines << buf.left(buf.indexOf("\r\n"));
        buf.clear();
        if (onRequest) onRequest();
        if (silent) return;
        if (answerDelayMs <= 0) return answer(s);
        auto *later = new VbTimer(s);
        QObject::connect(later, &VbTimer::Timer, s, [this, s, later]() {
            later->setEnabled(false);
            answer(s);
        });
        later->configure(answerDelayMs, true);
    }
    void answer(QTcpSocket *s)
    {
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        s->write(reply);
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
