#pragma once
// An HTTPS server on 127.0.0.1 (a random port) for tests, with one of the
// certificates of tests/common/tls (made by its make.sh): signed by the
// tests' own authority for 127.0.0.1, signed by it for another name, or
// signed by itself. A transfer trusts the authority only when the test says
// so (transferloader::setTrustedCa(TlsServer::authorityFile())). Each request
// is answered with the whole reply routed to its path (a 404 otherwise), and
// the connection closed.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

class TlsServer : public QObject {
public:
    enum class Certificate { Trusted, OtherName, SelfSigned };

    static QString authorityFile() { return QStringLiteral(KS_TLS_DIR "/ca.pem"); }
    // Whether Qt can serve TLS here at all.
    static bool available() { return QSslSocket::supportsSsl(); }

    explicit TlsServer(Certificate certificate)
    {
        const char *name = certificate == Certificate::Trusted     ? "trusted"
                           : certificate == Certificate::OtherName ? "othername"
                                                                   : "selfsigned";
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(read(QString::fromLatin1(name) + QStringLiteral(".pem"))));
        config.setPrivateKey(QSslKey(read(QStringLiteral("server.key")), QSsl::Ec));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);   // no client certificate
        m_server.setSslConfiguration(config);
        m_server.setHandshakeTimeout(10000);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                onRead(s);
            }
        });
        m_listening = !config.localCertificate().isNull() && !config.privateKey().isNull()
                      && m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return m_listening; }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Whole replies by path, as the request line has it.
    QHash<QByteArray, QByteArray> routes;
    QList<QByteArray> requestLines;

    // A whole 200 reply with this body.
    static QByteArray ok(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
               + body;
    }

private:
    static QByteArray read(const QString &name)
    {
        QFile f(QStringLiteral(KS_TLS_DIR "/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void onRead(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n")) return;
        const QByteArray line = buf.left(buf.indexOf("\r\n"));
        buf.clear();
        requestLines << line;
        s->write(routes.value(line.split(' ').value(1),
                              "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        s->disconnectFromHost();
    }

    QSslServer m_server;
    bool m_listening = false;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
