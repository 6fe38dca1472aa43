#pragma once
// The transfer engine's module (ks_transfer): libcurl's multi interface on
// this thread's event loop (one notifier per socket direction, one timer
// for libcurl's own time-outs), and the transfers on it with their caps.
// Only this module links libcurl; the program opens it through
// transferloader.h.

#include "platform/transfer.h"

#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class QSocketNotifier;

namespace transfer {

class CurlEngine;

class CurlTransfer final : public Transfer {
public:
    CurlTransfer(CurlEngine *engine, const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks);
    ~CurlTransfer() override;
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    bool start() override;
    void stop() override;
    Stop stopped() const override { return m_stop; }
    bool inHead() const override { return m_inHead; }
    int status() const override { return m_status; }
    int responseCode() const override;
    bool requestSent() const override;
    qint64 announcedLength() const override;
    QString errorText() const override;

    // Called by the engine when libcurl is done with it.
    void ended(CURLcode code);
    // Called by the engine when it closes for good.
    void detach();
    CURL *easy() const { return m_easy; }

private:
    qint64 wireBytes() const;

    static size_t headerCallback(char *data, size_t size, size_t count, void *self);
    static size_t writeCallback(char *data, size_t size, size_t count, void *self);
    static int progressCallback(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int sockoptCallback(void *self, curl_socket_t s, curlsocktype purpose);
    static int closeSocketCallback(void *self, curl_socket_t s);
    static int prereqCallback(void *self, char *, char *, int, int);

    CurlEngine *m_engine;
    CURL *m_easy;
    curl_slist *m_headers = nullptr;
    Hooks m_hooks;
    Kind m_kind;
    qint64 m_wireLimit;                     // once a head has ended
    std::vector<curl_socket_t> m_sockets;   // open, for the wire count
    qint64 m_closedBytes = 0;               // of those already closed (redirects)
    qint64 m_headBytes = 0;
    bool m_inHead = false;
    bool m_headEnded = false;
    int m_status = 0;
    bool m_secure = false;     // an https address came on the way
    bool m_running = false;
    Stop m_stop = Stop::None;
    CURLcode m_code = CURLE_OK;   // how libcurl ended it
    char m_error[CURL_ERROR_SIZE] = {};
};

class CurlEngine final : public QObject, public Engine {
public:
    CurlEngine();
    ~CurlEngine() override;

    std::unique_ptr<Transfer> make(const QUrl &url, Kind kind, qint64 maxBody, Hooks hooks) override;
    int live() const override { return int(m_live.size()); }
    void setTrustedCa(const QString &file) override { m_trustedCa = file.toLocal8Bit(); }

    const QByteArray &trustedCa() const { return m_trustedCa; }
    void add(CurlTransfer *t);
    void remove(CurlTransfer *t);

private:
    static int socketCallback(CURL *, curl_socket_t s, int what, void *self, void *);
    static int timerCallback(CURLM *, long ms, void *self);
    void watch(curl_socket_t s, int what);
    void act(curl_socket_t s, int events);
    void collect();

    struct Watch {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };
    CURLM *m_multi;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, Watch> m_watches;
    std::unordered_set<CurlTransfer *> m_live;
    QByteArray m_trustedCa;
};

}  // namespace transfer
