#pragma once
// An HTTP server on a thread of its own for tests: each request is answered
// with a head announcing `announced` bytes, then filler as fast as the client
// takes it, until the client hangs up or `announced` bytes are out; or with
// a reply that never ends where a client must find an end (see Endless).
// Paths given whole replies get them, then the connection closes. It goes
// on while the test's own thread is busy, as a real server does. Its send
// buffer is small, so what it has handed over is what the client took, give
// or take that buffer.
#include <QString>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class StreamServer {
public:
    // What follows the request, sent as fast as the client takes it.
    enum class Endless {
        Body,          // a head announcing `announced` bytes, then filler up to them
        StatusLine,    // "HTTP/1.1 200 " and a reason phrase that never ends
        HeaderLine,    // one header line that never ends
        HeaderLines,   // short header lines, one after another
        ChunkLine,     // a chunked body whose first chunk-size line never ends
    };

    explicit StreamServer(long long announced = 2147483648LL) : StreamServer(Endless::Body, {}, announced) {}
    // whole: path as the request line has it -> the body of a whole 200 reply.
    StreamServer(Endless endless, std::map<std::string, std::string> whole, long long announced = 2147483648LL)
        : m_endless(endless), m_whole(std::move(whole)), m_announced(announced)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::listen(m_listen, 64) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) != 0
            || ::pipe2(m_stop, O_CLOEXEC) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~StreamServer()
    {
        if (m_thread.joinable()) {
            const char c = 'x';
            (void)!::write(m_stop[1], &c, 1);
            m_thread.join();
        }
        for (int fd : {m_listen, m_stop[0], m_stop[1]})
            if (fd >= 0) ::close(fd);
    }
    StreamServer(const StreamServer &) = delete;
    StreamServer &operator=(const StreamServer &) = delete;

    bool listening() const { return m_thread.joinable(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    int requests() const { return m_requests; }
    // Replies still going out (a connection that never asked for one, which
    // the client may keep for later, is not counted).
    int openReplies() const { return m_open; }
    // Body bytes handed to the network in all, and to the one client that took most.
    long long sent() const { return m_sent; }
    long long mostToOne() const { return m_most; }

private:
    struct Client {
        int fd = -1;
        std::string head;
        bool answered = false;
        bool whole = false;    // a whole reply: closed once it is out
        bool out = false;      // the whole reply is out
        std::string pending;   // what is left of the head
        long long body = 0;
    };

    // The head's fixed start and the unit repeated after it.
    std::string headOf(bool whole, const std::string &body) const
    {
        switch (whole ? Endless::Body : m_endless) {
        case Endless::Body:
            return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(whole ? body.size() : m_announced)
                   + "\r\nConnection: close\r\n\r\n" + (whole ? body : std::string());
        case Endless::StatusLine: return "HTTP/1.1 200 ";
        case Endless::HeaderLine: return "HTTP/1.1 200 OK\r\nX-Filler: ";
        case Endless::HeaderLines: return "HTTP/1.1 200 OK\r\n";
        case Endless::ChunkLine: return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n1;";
        }
        return {};
    }
    std::string fillerUnit() const
    {
        return m_endless == Endless::HeaderLines ? std::string("X-A: b\r\n") : std::string("x");
    }

    void run()
    {
        std::vector<Client> clients;
        std::string filler;
        while (filler.size() < 16 * 1024) filler += fillerUnit();
        const bool endless = m_endless != Endless::Body;
        for (;;) {
            std::vector<pollfd> fds{{m_stop[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
            for (const Client &c : clients)
                fds.push_back({c.fd, short(c.answered && !c.out ? POLLIN | POLLOUT : POLLIN), 0});
            if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) return closeAll(clients);
            if (fds[0].revents) return closeAll(clients);
            if (fds[1].revents & POLLIN) {
                const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0) {
                    const int small = 16 * 1024;
                    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
                    Client c;
                    c.fd = fd;
                    clients.push_back(c);
                }
            }
            for (size_t i = 0; i < clients.size(); ++i) {
                Client &c = clients[i];
                const short ev = fds.size() > i + 2 ? fds[i + 2].revents : 0;
                bool gone = ev & (POLLERR | POLLHUP | POLLNVAL);
                if (!gone && (ev & POLLIN)) {
                    char buf[4096];
                    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
                    if (n <= 0) {
                        gone = n == 0 || (errno != EAGAIN && errno != EINTR);
                    } else if (!c.answered) {
                        c.head.append(buf, size_t(n));
                        if (c.head.find("\r\n\r\n") != std::string::npos) {
                            c.answered = true;
                            ++m_requests;
                            ++m_open;
                            const size_t from = c.head.find(' ') + 1;
                            const auto w = m_whole.find(c.head.substr(from, c.head.find(' ', from) - from));
                            c.whole = w != m_whole.end();
                            c.pending = headOf(c.whole, c.whole ? w->second : std::string());
                        }
                    }
                }
                while (!gone && c.answered && (ev & POLLOUT)) {
                    const bool inHead = !c.pending.empty();
                    if (!inHead && c.whole) {
                        ::shutdown(c.fd, SHUT_WR);
                        c.out = true;
                        --m_open;
                        break;
                    }
                    if (!inHead && !endless && c.body >= m_announced) break;
                    const std::string &out = inHead ? c.pending : filler;
                    const size_t want = inHead || endless ? out.size()
                                                          : size_t(std::min<long long>(out.size(), m_announced - c.body));
                    const ssize_t n = ::send(c.fd, out.data(), want, MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n < 0) {
                        gone = errno != EAGAIN && errno != EINTR;
                        break;
                    }
                    if (inHead) {
                        c.pending.erase(0, size_t(n));
                    } else {
                        c.body += n;
                        m_sent += n;
                        m_most = std::max<long long>(m_most, c.body);
                    }
                }
                if (gone) {
                    ::close(c.fd);
                    if (c.answered && !c.out) --m_open;
                    clients.erase(clients.begin() + long(i));
                    fds.erase(fds.begin() + long(i) + 2);
                    --i;
                }
            }
        }
    }
    void closeAll(std::vector<Client> &clients)
    {
        for (const Client &c : clients) ::close(c.fd);
        m_open = 0;
    }

    Endless m_endless;
    std::map<std::string, std::string> m_whole;
    long long m_announced;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<int> m_requests{0};
    std::atomic<int> m_open{0};
    std::atomic<long long> m_sent{0};
    std::atomic<long long> m_most{0};
};
