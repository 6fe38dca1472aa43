// http::Download against a server on 127.0.0.1: a body counts only when it
// arrived whole, within its cap and its time-outs; cancelling tells nothing.
#include "fifowatch.h"
#include "loopbackserver.h"
#include "tlsserver.h"

#include "childprocess.h"
#include "fakeclock.h"
#include "testutil.h"
#include "platform/download.h"
#include "platform/transferloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

using Result = http::Download::Result;

struct Outcome {
    Result result = Result::Running;
    QByteArray body;
    int finishedCount = 0;
};

int liveReplies()
{
    return transferloader::liveTransfers();
}

// Starts a download and waits until it finished (the fake clock, when
// given, is moved on in steps while it waits).
Outcome fetch(const QUrl &url, const http::Download::Limits &limits, FakeClock *clock = nullptr)
{
    Outcome o;
    const int before = liveReplies();
    http::Download d(url, limits);
    QObject::connect(&d, &http::Download::finished, [&] {
        ++o.finishedCount;
        o.result = d.result();
        o.body = d.body();
    });
    const bool done = QTest::qWaitFor([&] {
        if (clock) clock->advance(50);
        return o.finishedCount > 0;
    }, 20000);
    EXPECT_TRUE(done);
    // Nothing more is told afterwards: once the reply is gone, nothing is left to tell it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return liveReplies() == before; }, 20000));
    EXPECT_EQ(o.finishedCount, 1);
    return o;
}

}  // namespace

TEST(DownloadTest, TheBodyCountsOnlyWhenWholeAndWithinItsCap)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    const http::Download::Limits limits{1000, 5000, 20000};
    const QByteArray full(1000, 'x');
    const struct {
        const char *name;
        LoopbackServer::Reply reply;
        Result result;
    } cases[] = {
        {"whole, at the cap", {200, full}, Result::Ok},
        {"empty", {200, QByteArray()}, Result::Ok},
        {"error page", {404, "<html>20260101</html>"}, Result::HttpError},
        {"server error", {500, "x"}, Result::HttpError},
        {"more announced than the cap", {200, "small", 0, false, 1001}, Result::TooLarge},
        {"more sent than the cap, no length", {200, full + "y", 0, false, -1}, Result::TooLarge},
        {"cut short", {200, QByteArray(50, 'z'), 0, false, 100}, Result::NetworkError},
        // Whole as chunks go, and the network layer takes it: short of what the head announced.
        {"shorter than announced, in chunks", {200, QByteArray(50, 'z'), 0, false, 100, 0, true}, Result::NetworkError},
        // Refused as the bytes past the cap arrive, not when the server gives up.
        {"past the cap, then silent", {200, full + "y", 0, false, -1, 0, false, true}, Result::TooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.routes["/f"] = c.reply;
        const Outcome o = fetch(QUrl(server.base() + QStringLiteral("/f")), limits);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.body, c.result == Result::Ok ? c.reply.body : QByteArray());
        ASSERT_EQ(server.requestHeads.size(), 1);
        EXPECT_TRUE(server.requestHeads[0].toLower().contains("accept-encoding: identity"));
    }
}

TEST(DownloadTest, SilenceAndSlownessTimeOut)
{
    FakeClockScope fake;
    const struct {
        const char *name;
        http::Download::Limits limits;
        int replyAfterMs;
        Result result;
    } cases[] = {
        {"silent past the wait", {100, 2000, 60000}, -1, Result::TimedOut},
        {"answers before the wait ends", {100, 2000, 60000}, 1000, Result::Ok},
        {"slower than the whole", {100, 60000, 3000}, 4000, Result::TimedOut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.routes["/slow"] = {200, "body", c.replyAfterMs, c.replyAfterMs < 0};
        const int64_t start = fake.clock.now();
        const Outcome o = fetch(QUrl(server.base() + QStringLiteral("/slow")), c.limits, &fake.clock);
        EXPECT_EQ(o.result, c.result);
        if (c.result == Result::TimedOut) {
            const int limit = std::min(c.limits.idleMs, c.limits.totalMs);
            EXPECT_GE(fake.clock.now() - start, limit);
            EXPECT_LE(fake.clock.now() - start, limit + 200);
        }
    }
}

// The wait for more starts again with every piece of the body: a download
// still receiving is not ended by the wait, however long it takes in all.
TEST(DownloadTest, TheWaitForMoreStartsAgainWithEachPiece)
{
    FakeClockScope fake;
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost, 0));
    QTcpSocket *s = nullptr;
    QObject::connect(&slow, &QTcpServer::newConnection, [&] {
        s = slow.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n");
        });
    });
    const int before = liveReplies();
    http::Download d(QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(slow.serverPort())), {100, 1000, 60000});
    ASSERT_TRUE(QTest::qWaitFor([&] { return s && s->bytesToWrite() == 0 && d.httpStatus() == 200; }));
    for (int piece = 1; piece <= 4; ++piece) {
        SCOPED_TRACE(piece);
        fake.clock.advance(800);   // within the wait of 1000 ms, 3200 ms in all
        QCoreApplication::processEvents();
        ASSERT_EQ(d.result(), Result::Running);
        s->write("x");
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.received() == piece || d.result() != Result::Running; }));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.result() != Result::Running; }));
    EXPECT_EQ(d.result(), Result::Ok);
    EXPECT_EQ(d.body(), "xxxx");
    EXPECT_TRUE(QTest::qWaitFor([&] { return liveReplies() == before; }));
}

TEST(DownloadTest, CancellingTellsNothingAndFreesTheRequest)
{
    LoopbackServer server;
    server.silent = true;
    const int before = liveReplies();
    int finished = 0;
    auto d = std::make_unique<http::Download>(QUrl(server.base() + QStringLiteral("/x")),
                                              http::Download::Limits{100, 60000, 60000});
    QObject::connect(d.get(), &http::Download::finished, [&] { ++finished; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestLines.size() == 1; }));
    d->cancel();
    EXPECT_EQ(d->result(), Result::Cancelled);
    d.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveReplies() == before; }));
    EXPECT_EQ(finished, 0);
}

// Collects the warnings of Qt while it lives.
class WarningCapture {
public:
    WarningCapture() { s_seen = &seen; m_previous = qInstallMessageHandler(&WarningCapture::handle); }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_seen = nullptr;
    }
    QStringList seen;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_seen) s_seen->append(text);
    }
    static inline QStringList *s_seen = nullptr;
    QtMessageHandler m_previous;
};

// A download ended early, by its caller or by its own checks, ends quietly:
// Qt's network layer has nothing to warn about, and the transfer stops.
TEST(DownloadTest, EndingADownloadEarlyWarnsNothingAndStopsTheTransfer)
{
    // The head and a tenth of the announced body, then the server holds on.
    QTcpServer holding;
    ASSERT_TRUE(holding.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> sockets;
    QObject::connect(&holding, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = holding.nextPendingConnection();
        sockets << s;
        QObject::connect(s, &QTcpSocket::readyRead, [s] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(100, 'x'));
        });
    });
    LoopbackServer server;
    server.routes["/missing"] = {404, "<html>no</html>"};
    server.routes["/big"] = {200, "small", 0, false, 1001};
    server.routes["/flush"] = {200, "x"};

    const struct {
        const char *name;
        QString url;
        bool cancel;   // cancelled by the caller once the body is coming
        Result result;
    } cases[] = {
        {"error page", server.base() + QStringLiteral("/missing"), false, Result::HttpError},
        {"more announced than the cap", server.base() + QStringLiteral("/big"), false, Result::TooLarge},
        {"cancelled while the body comes",
         QStringLiteral("http://127.0.0.1:%1/slow").arg(holding.serverPort()), true, Result::Cancelled},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = liveReplies();
        WarningCapture warnings;
        {
            http::Download d(QUrl(c.url), {1000, 60000, 60000});
            if (c.cancel) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !sockets.isEmpty() && sockets.last()->bytesToWrite() == 0; }));
                ASSERT_TRUE(QTest::qWaitFor([&] { return !d.body().isEmpty(); }))
                    << "the head and the first bytes are in";
                d.cancel();
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return d.result() != Result::Running; }));
            }
            EXPECT_EQ(d.result(), c.result);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return liveReplies() == before; }));
        {
            // A round trip through the network layer: whatever it still had
            // to say about the ended download, it said before this one ends.
            http::Download flush(QUrl(server.base() + QStringLiteral("/flush")), {10, 60000, 60000});
            ASSERT_TRUE(QTest::qWaitFor([&] { return flush.result() != Result::Running; }));
            EXPECT_EQ(flush.result(), Result::Ok);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return liveReplies() == before; }));
        EXPECT_TRUE(warnings.seen.isEmpty()) << warnings.seen.join(QLatin1Char('\n')).toStdString();
        if (c.cancel) {
            QTcpSocket *s = sockets.last();
            EXPECT_TRUE(QTest::qWaitFor([s] { return s->state() == QAbstractSocket::UnconnectedState; }))
                << "the connection is closed, the rest of the body not fetched";
        }
    }
}

// A download refused for its size, or failed, has let go of its reply when it
// tells so: a caller that then waits (a modal box) reads nothing more, and
// the server sees the connection closed.
TEST(DownloadTest, ARefusedDownloadIsStoppedBeforeItTellsSo)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    constexpr qint64 k1GiB = 1024 * 1024 * 1024;
    constexpr qint64 k1MB = 1000 * 1000;
    constexpr qint64 k256MiB = 256 * 1024 * 1024;
    const struct {
        const char *name;
        LoopbackServer::Reply reply;
        qint64 cap;
        Result result;
    } cases[] = {
        {"announced past the cap", {200, "", 0, false, k1GiB, k1GiB}, k1MB, Result::TooLarge},
        {"sent past the cap, no length", {200, "", 0, false, -1, k1GiB}, k1MB, Result::TooLarge},
        {"an error page that goes on", {404, "", 0, false, k1GiB, k1GiB}, k1MB, Result::HttpError},
        {"a bad-request page that goes on", {400, "", 0, false, k1GiB, k1GiB}, k1MB, Result::HttpError},
        // No length to refuse and a cap far away: only the status stops these.
        {"an error page without a length, under a large cap", {404, "", 0, false, -1, k1GiB}, k256MiB, Result::HttpError},
        {"a server error without a length, under a large cap", {503, "", 0, false, -1, k1GiB}, k256MiB, Result::HttpError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.routes["/f"] = c.reply;
        const int before = liveReplies();
        http::Download d(QUrl(server.base() + QStringLiteral("/f")), {c.cap, 60000, 60000});
        int finished = 0;
        int repliesThen = -1;
        bool closed = false;
        bool flushed = false;
        qint64 streamedThen = -1;
        QObject::connect(&d, &http::Download::finished, [&] {
            ++finished;
            repliesThen = liveReplies();
            // Waits as a modal box would.
            closed = QTest::qWaitFor([&] { return server.openConnections() == 0 || server.streamed > 256 * 1024 * 1024; },
                                     10000)
                     && server.openConnections() == 0;
            streamedThen = server.streamed;
            // A round trip to the server: whatever it still had to send went out meanwhile.
            http::Download flush(QUrl(server.base() + QStringLiteral("/flush")), {10, 60000, 60000});
            flushed = QTest::qWaitFor([&] { return flush.result() != Result::Running; }, 10000);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 20000));
        EXPECT_EQ(d.result(), c.result);
        EXPECT_EQ(repliesThen, before);
        EXPECT_TRUE(closed) << server.streamed << " bytes sent so far";
        EXPECT_LT(streamedThen, 32 * 1024 * 1024);
        EXPECT_TRUE(flushed);
        EXPECT_EQ(server.streamed, streamedThen) << "nothing more sent once it was told";
    }
}

// A download given up for its time-out has stopped its transfer too when it
// tells so: a caller that then waits (a modal box) keeps no connection open.
TEST(DownloadTest, ATimedOutDownloadIsStoppedBeforeItTellsSo)
{
    FakeClockScope fake;
    const struct {
        const char *name;
        LoopbackServer::Reply reply;
    } cases[] = {
        {"silent", {200, "", 0, true}},
        {"a head and a few bytes, then nothing", {200, "abc", 0, false, 100, 0, false, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.routes["/f"] = c.reply;
        const int before = liveReplies();
        http::Download d(QUrl(server.base() + QStringLiteral("/f")), {1000, 500, 60000});
        int finished = 0;
        int repliesThen = -1;
        bool closed = false;
        QObject::connect(&d, &http::Download::finished, [&] {
            ++finished;
            repliesThen = liveReplies();
            // Waits as a modal box would.
            closed = QTest::qWaitFor([&] { return server.openConnections() == 0; }, 5000);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 1; }));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            fake.clock.advance(50);
            return finished > 0;
        }, 20000));
        EXPECT_EQ(d.result(), Result::TimedOut);
        EXPECT_EQ(repliesThen, before);
        EXPECT_TRUE(closed);
    }
}

namespace {

// A server on a thread of its own that sends as fast as the connection
// takes it, whatever this thread does: it counts what it handed to the
// network and sees when the client hangs up.
class FloodServer : public QThread {
public:
    std::atomic<qint64> sent{0};
    std::atomic<bool> closed{false};
    std::atomic<bool> stalled{false};   // the client took nothing for a while
    std::atomic<quint16> port{0};

protected:
    void run() override
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) return;
        port = server.serverPort();
        QTcpSocket *s = nullptr;
        bool headSent = false;
        int idleRounds = 0;
        while (!closed && !isInterruptionRequested()) {
            if (!s) {
                if (server.waitForNewConnection(20)) s = server.nextPendingConnection();
                continue;
            }
            if (!headSent) {
                if (!s->waitForReadyRead(20)) continue;
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\nConnection: close\r\n\r\n");
                headSent = true;
            }
            if (s->bytesToWrite() < 256 * 1024) {
                s->write(QByteArray(256 * 1024, 'x'));
                sent += 256 * 1024;
                idleRounds = 0;
            }
            if (!s->waitForBytesWritten(20) && ++idleRounds >= 10) stalled = true;
            if (s->state() != QAbstractSocket::ConnectedState) closed = true;
        }
        delete s;
    }
};

}  // namespace

// A download refused by the length its head announces reads no further:
// a server sending as fast as it can sees the connection closed after at
// most what the sockets hold on the way and the read-ahead, even while
// this thread is busy and reads nothing.
TEST(DownloadTest, ARefusedHeadStopsTheReadingAtOnce)
{
    FloodServer server;
    server.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.port != 0; }));
    http::Download d(QUrl(QStringLiteral("http://127.0.0.1:%1/big").arg(server.port.load())), {1000 * 1000, 60000, 60000});
    int finished = 0;
    QObject::connect(&d, &http::Download::finished, [&] { ++finished; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.sent > 0; }, 20000));
    // This thread busy (as while it writes a large file): nothing is read
    // meanwhile, so the server soon waits on the connection, unless the
    // head was refused already.
    while (server.sent < 16 * 1024 * 1024 && !server.stalled && !server.closed) QThread::yieldCurrentThread();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 20000));
    EXPECT_EQ(d.result(), Result::TooLarge);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closed.load(); }, 20000)) << server.sent << " bytes sent so far";
    EXPECT_LT(server.sent.load(), 16 * 1024 * 1024) << "sent before the close";
    server.requestInterruption();
    server.closed = true;
    server.wait();
}

// A redirect is followed to another http or https address, but not
// elsewhere and not on and on.
TEST(DownloadTest, RedirectsLeadToWebAddressesOnly)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    LoopbackServer server;
    const auto movedTo = [](const QByteArray &to) {
        LoopbackServer::Reply r{302, "moved"};
        r.headers = "Location: " + to + "\r\n";
        return r;
    };
    server.routes["/here"] = {200, "arrived"};
    server.routes["/web"] = movedTo(server.base().toLatin1() + "/here");
    server.routes["/ftp"] = movedTo("ftp://127.0.0.1:21/x");
    server.routes["/file"] = movedTo("file:///etc/passwd");
    server.routes["/loop"] = movedTo("/loop");
    const struct {
        const char *path;
        Result result;
        QByteArray body;
    } cases[] = {
        {"/web", Result::Ok, "arrived"},
        {"/ftp", Result::BadReply, {}},
        {"/file", Result::BadReply, {}},
        {"/loop", Result::BadReply, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome o = fetch(QUrl(server.base() + QString::fromLatin1(c.path)), {1000, 20000, 20000});
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.body, c.body);
    }
    EXPECT_EQ(server.paths().count("/loop"), 51) << "the first request and fifty redirects";
}

TEST(DownloadTest, AnAddressThatIsNoWebAddressFailsLater)
{
    for (const char *address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", ""}) {
        SCOPED_TRACE(address);
        http::Download d(QUrl(QString::fromLatin1(address)), {100, 1000, 1000});
        int finished = 0;
        QObject::connect(&d, &http::Download::finished, [&] { ++finished; });
        EXPECT_EQ(finished, 0) << "told after the caller connected";
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }));
        EXPECT_EQ(d.result(), Result::NetworkError);
    }
}

// Replies written as they stand, piece by piece, the connection closed after
// the last: a head may end with the connection, a body may be empty or end
// with it, and a chunked body's trailer lines come after the body.
TEST(DownloadTest, ARawReplyCountsOnlyWhenItsHeadAndBodyEndedWhole)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    QList<QByteArray> byByte;
    for (char c : QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc")) byByte << QByteArray(1, c);
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n";
    const struct {
        const char *name;
        QList<QByteArray> pieces;
        Result result;
        QByteArray body;
    } cases[] = {
        {"an empty file, ending with its head", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, Result::Ok, {}},
        {"no content", {"HTTP/1.1 204 No Content\r\n\r\n"}, Result::Ok, {}},
        {"a byte at a time", byByte, Result::Ok, "abc"},
        {"HTTP/1.0, the body ending with the connection", {"HTTP/1.0 200 OK\r\n\r\n", "ab", "c"}, Result::Ok, "abc"},
        {"chunks and a trailer", {chunked + "X-Sum: 1\r\n\r\n"}, Result::Ok, "hello"},
        {"chunks, their trailer cut", {chunked + "X-Sum: 1\r\n"}, Result::NetworkError, {}},
        {"chunks, the last line cut", {chunked}, Result::NetworkError, {}},
        {"not a byte", {}, Result::NetworkError, {}},
        // A reply whose head breaks off is no reply at all: not an empty body that arrived whole.
        {"a status line only", {"HTTP/1.1 200 OK\r\n"}, Result::BadReply, {}},
        {"a head line cut", {"HTTP/1.1 200 OK\r\nContent-Le"}, Result::BadReply, {}},
        {"a head without its end", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n"}, Result::BadReply, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket *s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [s, &c] {
                s->readAll();
                // Once: the request may come in more than one piece.
                s->disconnect();
                for (int i = 0; i < c.pieces.size(); ++i)
                    QTimer::singleShot(2 * i, s, [s, piece = c.pieces[i]] { s->write(piece); s->flush(); });
                QTimer::singleShot(2 * c.pieces.size() + 2, s, [s] { s->disconnectFromHost(); });
            });
        });
        const Outcome o = fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(server.serverPort())), {1000, 5000, 5000});
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.body, c.body);
    }
}

namespace {

// Header lines that bring the head of LoopbackServer's 200 reply with the
// body "ok" to exactly `bytes`, its status line and blank line included.
QByteArray headerLinesFor(qint64 bytes)
{
    // "HTTP/1.1 200 X", "Content-Length: 2", "Connection: close" and the blank line.
    qint64 left = bytes - (16 + 19 + 19 + 2);
    QByteArray lines;
    while (left > 0) {
        const qint64 n = left >= 2048 ? 1024 : left;   // no line shorter than a name and its end
        lines += "X-Filler: " + QByteArray(n - 12, 'a') + "\r\n";
        left -= n;
    }
    return lines;
}

}  // namespace

// A head that ends is taken up to 64 KiB, status line and blank line
// included, and not a byte more.
TEST(DownloadTest, AHeadThatEndsIsTakenUpTo64KiB)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    const struct {
        const char *name;
        qint64 headBytes;
        Result result;
    } cases[] = {
        {"63 KiB", 63 * 1024, Result::Ok},
        {"64 KiB", 64 * 1024, Result::Ok},
        {"a byte past 64 KiB", 64 * 1024 + 1, Result::BadReply},
        {"65 KiB", 65 * 1024, Result::BadReply},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        LoopbackServer::Reply reply{200, "ok"};
        reply.headers = headerLinesFor(c.headBytes);
        server.routes["/f"] = reply;
        const Outcome o = fetch(QUrl(server.base() + QStringLiteral("/f")), {1000, 20000, 20000});
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.body, c.result == Result::Ok ? QByteArray("ok") : QByteArray());
    }
}

// https is verified, the server's name included, against the authorities
// trusted (the system's, or the test's own where the test says so), and a
// transfer that reached https is never led down to http.
TEST(DownloadTest, HttpsIsVerifiedAndNeverLedDownToHttp)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    ASSERT_TRUE(TlsServer::available()) << "Qt has no TLS here";
    using Certificate = TlsServer::Certificate;
    LoopbackServer plain;
    plain.routes["/here"] = {200, "plain"};
    const struct {
        const char *name;
        Certificate certificate;
        bool trustTheTestAuthority;
        QByteArray path;
        Result result;
        QByteArray body;
        int asked;   // requests the https server took
    } cases[] = {
        {"signed by a trusted authority", Certificate::Trusted, true, "/f", Result::Ok, "secure", 1},
        {"signed by an authority not trusted", Certificate::Trusted, false, "/f", Result::CertificateRefused, {}, 0},
        {"signed by itself", Certificate::SelfSigned, true, "/f", Result::CertificateRefused, {}, 0},
        {"for another name", Certificate::OtherName, true, "/f", Result::CertificateRefused, {}, 0},
        {"redirected on https", Certificate::Trusted, true, "/again", Result::Ok, "secure", 2},
        {"redirected down to http", Certificate::Trusted, true, "/down", Result::BadReply, {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        transferloader::setTrustedCa(c.trustTheTestAuthority ? TlsServer::authorityFile() : QString());
        TlsServer server(c.certificate);
        ASSERT_TRUE(server.listening());
        const auto movedTo = [](const QString &to) {
            return "HTTP/1.1 302 Found\r\nLocation: " + to.toLatin1() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        };
        server.routes["/f"] = TlsServer::ok("secure");
        server.routes["/again"] = movedTo(server.base() + QStringLiteral("/f"));
        server.routes["/down"] = movedTo(plain.base() + QStringLiteral("/here"));
        const Outcome o = fetch(QUrl(server.base() + QString::fromLatin1(c.path)), {1000, 20000, 20000});
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.body, c.body);
        EXPECT_EQ(server.requestLines.size(), c.asked);
    }
    EXPECT_TRUE(plain.requestLines.isEmpty()) << "asked over http after https";
}

namespace {

// Sets environment variables for its life, and puts back what was there.
class EnvironmentScope {
public:
    ~EnvironmentScope()
    {
        for (const auto &[name, value] : m_saved)
            if (value.isNull()) qunsetenv(name.constData());
            else qputenv(name.constData(), value);
    }
    void set(const QByteArray &name, const QByteArray &value)
    {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name.constData()) : QByteArray());
        if (value.isNull()) qunsetenv(name.constData());
        else qputenv(name.constData(), value);
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};

}  // namespace

// The environment's proxy variables are not followed: every transfer, http
// or https, goes straight to its server, and a proxy hears of none.
TEST(DownloadTest, TheEnvironmentsProxiesAreNotUsed)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost, 0));
    int proxied = 0;
    QObject::connect(&proxy, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = proxy.nextPendingConnection()) {
            ++proxied;
            s->setParent(&proxy);
            s->abort();
        }
    });
    LoopbackServer plain;
    plain.routes["/f"] = {200, "plain"};
    TlsServer secure(TlsServer::Certificate::Trusted);
    ASSERT_TRUE(secure.listening());
    secure.routes["/f"] = TlsServer::ok("secure");
    transferloader::setTrustedCa(TlsServer::authorityFile());

    EnvironmentScope environment;
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(proxy.serverPort());
    for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.set(name, address);
    for (const char *name : {"no_proxy", "NO_PROXY"}) environment.set(name, QByteArray());

    const Outcome overHttp = fetch(QUrl(plain.base() + QStringLiteral("/f")), {1000, 20000, 20000});
    EXPECT_EQ(overHttp.result, Result::Ok);
    EXPECT_EQ(overHttp.body, "plain");
    const Outcome overHttps = fetch(QUrl(secure.base() + QStringLiteral("/f")), {1000, 20000, 20000});
    EXPECT_EQ(overHttps.result, Result::Ok);
    EXPECT_EQ(overHttps.body, "secure");
    QCoreApplication::processEvents();
    EXPECT_EQ(proxied, 0);
}

// Without its engine (a module that cannot be loaded: missing, no library, a
// folder, a FIFO or a link to one, a library without the engine's entry, the
// engine's module cut short, a name that is no full path) every transfer
// fails at once, told as a missing engine, and the program goes on; with the
// module back, transfers go out again.
TEST(DownloadTest, WithoutItsEngineATransferFailsAtOnceAndSaysSo)
{
    FakeClockScope fake;   // no time-out falls due: each result comes from the reply alone
    testutil::TempDir tmp;
    const QString notAModule = tmp.path(QStringLiteral("libks_transfer.so"));
    {
        QFile f(notAModule);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("folder.so"))));
    // Opening a FIFO waits for a writer: the watch lets such a wait go and counts it.
    FifoWatch fifo(tmp.path(QStringLiteral("fifo.so")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("fifo.so")), tmp.path(QStringLiteral("link.so"))));
    // A real library, loaded already, that has no engine in it.
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&qVersion), &qtCore), 0);
    // The engine's own module cut short, as a copy broken off leaves it:
    // loading maps it past its end, and a touch there would kill the process.
    const QByteArray engine = testutil::readAll(QCoreApplication::applicationDirPath() + QStringLiteral("/libks_transfer.so"));
    ASSERT_GT(engine.size(), 16384);
    QStringList cut;
    for (int bytes : {64, 4096, 16384}) {
        cut << tmp.path(QStringLiteral("cut%1.so").arg(bytes));
        QFile f(cut.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(engine.left(bytes));
    }
    LoopbackServer server;
    server.routes["/f"] = {200, "body"};
    for (const QString &module : QStringList{tmp.path(QStringLiteral("missing.so")), notAModule, tmp.path(QStringLiteral("folder.so")),
                                             tmp.path(QStringLiteral("fifo.so")), tmp.path(QStringLiteral("link.so")),
                                             QString::fromLocal8Bit(qtCore.dli_fname), QStringLiteral("libks_transfer.so")}
                                     + cut) {
        SCOPED_TRACE(module.toStdString());
        transferloader::setModulePath(module);
        const Outcome o = fetch(QUrl(server.base() + QStringLiteral("/f")), {1000, 20000, 20000});
        EXPECT_EQ(o.result, Result::NoEngine);
        EXPECT_FALSE(transferloader::loadError().isEmpty());
        EXPECT_EQ(fifo.blockedReaders(), 0) << "waited on a FIFO in place of the module";
    }
    EXPECT_TRUE(server.requestLines.isEmpty());
    transferloader::setModulePath({});
    const Outcome o = fetch(QUrl(server.base() + QStringLiteral("/f")), {1000, 20000, 20000});
    EXPECT_EQ(o.result, Result::Ok);
    EXPECT_EQ(o.body, "body");
}

namespace {

// Loads the engine as the update would, and writes what came of it to the
// file named by the first argument: "loaded", or "none" and why.
const bool gLoadEngine = testutil::registerChild(QStringLiteral("loadEngine"), [](const QStringList &args) {
    QFile out(args.value(0));
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(transferloader::engine() ? "loaded" : "none: " + transferloader::loadError().toUtf8());
});

}  // namespace

// The engine comes from the module beside the program alone, by its full
// path and only when it is a whole library: whatever the system's library
// search would find under that name (a copy cut short, a FIFO, a whole copy
// elsewhere) is never loaded. Each case runs in a copy of this program in a
// folder of its own, with a folder of the search path (LD_LIBRARY_PATH, read
// when a process starts) holding what the case puts there.
TEST(DownloadTest, TheEngineIsTakenFromTheProgramsFolderAlone)
{
    const QByteArray engine = testutil::readAll(QCoreApplication::applicationDirPath() + QStringLiteral("/libks_transfer.so"));
    ASSERT_GT(engine.size(), 20000);
    enum class Put { Nothing, Whole, CutShort, Fifo };
    const struct {
        const char *name;
        Put beside;   // in the program's folder
        Put found;    // in a folder of the search path
        bool loaded;
    } cases[] = {
        {"whole beside the program", Put::Whole, Put::Nothing, true},
        {"none beside, one cut short on the search path", Put::Nothing, Put::CutShort, false},
        {"none beside, a FIFO on the search path", Put::Nothing, Put::Fifo, false},
        {"none beside, a whole one on the search path", Put::Nothing, Put::Whole, false},
        {"a FIFO beside, a whole one on the search path", Put::Fifo, Put::Whole, false},
        {"one cut short beside, a whole one on the search path", Put::CutShort, Put::Whole, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir tmp;
        const QString program = tmp.path(QStringLiteral("prog"));
        const QString search = tmp.path(QStringLiteral("lib"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(search));
        const QString copy = program + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        std::optional<FifoWatch> fifos[2];
        const auto put = [&](Put what, const QString &folder, std::optional<FifoWatch> &fifo) {
            const QString path = folder + QStringLiteral("/libks_transfer.so");
            if (what == Put::Fifo) {
                fifo.emplace(path);
                ASSERT_TRUE(fifo->made());
            } else if (what != Put::Nothing) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(what == Put::Whole ? engine : engine.left(20000));
            }
        };
        ASSERT_NO_FATAL_FAILURE(put(c.beside, program, fifos[0]));
        ASSERT_NO_FATAL_FAILURE(put(c.found, search, fifos[1]));
        EnvironmentScope environment;
        environment.set("LD_LIBRARY_PATH", search.toLocal8Bit() + ':' + qgetenv("LD_LIBRARY_PATH"));
        const QString told = tmp.path(QStringLiteral("told"));
        EXPECT_EQ(testutil::runInChild(QStringLiteral("loadEngine"), {told}, copy), 0) << "the child was killed or hung";
        const QByteArray outcome = testutil::readAll(told);
        EXPECT_EQ(outcome.startsWith("loaded"), c.loaded) << outcome.toStdString();
        for (const auto &fifo : fifos) {
            if (fifo) {
                EXPECT_EQ(fifo->blockedReaders(), 0) << "waited on a FIFO";
            }
        }
    }
}

// A program in a folder whose name is not UTF-8 (a GBK name, as an archive
// from elsewhere leaves it) cannot name its own folder: the module is then
// refused, never looked for at the root.
TEST(DownloadTest, AProgramFolderWithAnUnreadableNameTakesNoModuleFromTheRoot)
{
    testutil::TempDir tmp;
    const QByteArray folder = QFile::encodeName(tmp.path(QString())) + "/\xbf\xbc\xca\xd4";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray program = folder + '/' + QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const auto removal = qScopeGuard([&] {   // Qt cannot name these to remove them
        ::unlink(program.constData());
        ::unlink((folder + "/libks_transfer.so").constData());
        ::rmdir(folder.constData());
    });
    const QByteArray engine = testutil::readAll(QCoreApplication::applicationDirPath() + QStringLiteral("/libks_transfer.so"));
    for (const auto &[name, bytes] : {std::pair{program, testutil::readAll(QCoreApplication::applicationFilePath())},
                                      std::pair{folder + "/libks_transfer.so", engine}}) {
        FILE *f = std::fopen(name.constData(), "wb");   // a name QFile cannot hold
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f), size_t(bytes.size()));
        std::fclose(f);
    }
    ASSERT_EQ(::chmod(program.constData(), 0700), 0);
    // Started through a link of a readable name; the process's own file is
    // still the one in that folder.
    const QString link = tmp.path(QStringLiteral("run"));
    ASSERT_EQ(::symlink(program.constData(), QFile::encodeName(link).constData()), 0);
    const QString told = tmp.path(QStringLiteral("told"));
    EXPECT_EQ(testutil::runInChild(QStringLiteral("loadEngine"), {told}, link), 0);
    const QByteArray outcome = testutil::readAll(told);
    EXPECT_TRUE(outcome.startsWith("none: ")) << outcome.toStdString();
    EXPECT_FALSE(outcome.contains("/libks_transfer.so")) << "looked for at the root: " << outcome.toStdString();
}

namespace {

// Loads the module named by the second argument as the update would, the
// file named by the third put in its place (a rename) between the check and
// the load; writes what came of it to the file named by the first.
const bool gLoadSwapped = testutil::registerChild(QStringLiteral("loadEngineSwapped"), [](const QStringList &args) {
    QFile out(args.value(0));
    if (!out.open(QIODevice::WriteOnly)) return;
    const QByteArray module = QFile::encodeName(args.value(1));
    const QByteArray replacement = QFile::encodeName(args.value(2));
    transferloader::setModulePath(args.value(1));
    transferloader::setBeforeLoad([module, replacement] { ::rename(replacement.constData(), module.constData()); });
    out.write(transferloader::engine() ? "loaded" : "none: " + transferloader::loadError().toUtf8());
});

}  // namespace

// What is loaded is the file that was checked: another put in its place
// between the check and the load (a copy cut short, a FIFO) is never read.
TEST(DownloadTest, AModuleSwappedAfterItsCheckIsNeverRead)
{
    const QByteArray engine = testutil::readAll(QCoreApplication::applicationDirPath() + QStringLiteral("/libks_transfer.so"));
    ASSERT_GT(engine.size(), 20000);
    for (const bool fifoInstead : {false, true}) {
        SCOPED_TRACE(fifoInstead ? "a FIFO" : "a copy cut short");
        testutil::TempDir tmp;
        const QString module = tmp.path(QStringLiteral("libks_transfer.so"));
        const QString replacement = tmp.path(QStringLiteral("replacement"));
        QFile whole(module);
        ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
        whole.write(engine);
        whole.close();
        if (fifoInstead) {
            // Nothing writes to it: a load that opened it would wait for good.
            ASSERT_EQ(::mkfifo(QFile::encodeName(replacement).constData(), 0600), 0);
        } else {
            QFile cut(replacement);
            ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
            cut.write(engine.left(20000));
        }
        const QString told = tmp.path(QStringLiteral("told"));
        EXPECT_EQ(testutil::runInChild(QStringLiteral("loadEngineSwapped"), {told, module, replacement}), 0)
            << "the child was killed or hung";
        ASSERT_FALSE(QFileInfo::exists(replacement)) << "nothing was put in the module's place";
        const QByteArray outcome = testutil::readAll(told);
        EXPECT_EQ(outcome, "loaded");
    }
}

// A download asked for while transfers are held (start-up) waits: nothing
// goes out until the release, and one cancelled meanwhile never goes out.
TEST(DownloadTest, ADownloadAskedForWhileTransfersAreHeldStartsAtTheRelease)
{
    LoopbackServer server;
    server.routes["/f"] = {200, "body"};
    transferloader::hold();
    http::Download waiting(QUrl(server.base() + QStringLiteral("/f")), {1000, 20000, 20000});
    auto deleted = std::make_unique<http::Download>(QUrl(server.base() + QStringLiteral("/f")),
                                                    http::Download::Limits{1000, 20000, 20000});
    // Cancelled and kept: it still waits among the held, but must not start.
    http::Download cancelled(QUrl(server.base() + QStringLiteral("/f")), {1000, 20000, 20000});
    int cancelledFinished = 0;
    QObject::connect(&cancelled, &http::Download::finished, [&] { ++cancelledFinished; });
    QCoreApplication::processEvents();
    EXPECT_EQ(waiting.result(), Result::Running);
    EXPECT_EQ(liveReplies(), 0);
    deleted.reset();
    cancelled.cancel();
    transferloader::release();
    EXPECT_EQ(liveReplies(), 1) << "only the one still wanted went out";
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting.result() != Result::Running; }));
    EXPECT_EQ(waiting.result(), Result::Ok);
    EXPECT_EQ(waiting.body(), "body");
    // A round trip to the server: a request sent before it has arrived.
    http::Download flush(QUrl(server.base() + QStringLiteral("/f")), {1000, 20000, 20000});
    ASSERT_TRUE(QTest::qWaitFor([&] { return flush.result() != Result::Running; }));
    EXPECT_EQ(server.requestLines.size(), 2);
    EXPECT_EQ(cancelled.result(), Result::Cancelled);
    EXPECT_EQ(cancelledFinished, 0);
}
