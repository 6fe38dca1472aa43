#pragma once
// Decoded pictures of the workspace (ui), cached and decoded ahead.
//
// load(path) answers from a memory-bounded cache (cost in bytes, 16 MiB by
// default) keyed by path, re-reading a file whose size or time changed; a
// miss decodes with vbpic::decodeFile, the format decided from the content
// (bank pictures are named .mxy), into the buffer of an evicted screenshot
// when one is free. prefetch(paths) decodes files not yet cached on a
// worker thread (QThreadPool, at most two at a time); the results enter the
// cache on the UI thread when its event loop runs, so the cache itself is
// only ever touched there. A path that is missing or holds no picture gives
// a null image and is not cached. release() ends a session's pictures: the
// memory goes back at once, decodes still on their way are dropped when they
// finish.

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

class PictureStore {
public:
    static PictureStore &instance();
    ~PictureStore();

    QImage load(const QString &path);
    void prefetch(const QStringList &paths);
    // Waits until the decodes started so far are done and cached (tests, bench).
    bool waitForPrefetch(int timeoutMs = 5000);
    bool isCached(const QString &path) const;
    void clear();
    // Drops every picture, and hands no buffer on for reuse, without waiting
    // for decodes on their way (a session's end: the home screen decodes next).
    void release();
    void setCapacityBytes(qint64 bytes);
    qint64 capacityBytes() const { return m_cache.maxCost(); }

    struct Stats {
        int hits = 0;
        int misses = 0;
        int prefetched = 0;
    };
    Stats stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

private:
    PictureStore();
    struct Entry {
        QImage image;
        qint64 size = 0;
        QDateTime modified;
        bool recycle = true;
        ~Entry();   // hands the pixels back for the next decode
    };
    void insert(const QString &path, const QImage &image, qint64 size, const QDateTime &modified);

    QCache<QString, Entry> m_cache;
    QSet<QString> m_pending;
    int m_generation = 0;   // decodes started before a release() are not cached
    QThreadPool m_pool;
    Stats m_stats;
};
