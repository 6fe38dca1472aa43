/*
 * Keeps decoded pictures in one process-wide QCache keyed by path and priced by byte size, and
 * decodes ahead on a pool of two threads. A prefetch decodes on a worker and queues the insertion
 * back onto the application object, so m_cache and m_pending change only in that queued call and
 * in direct calls. m_generation ties each queued result to the session that started it: release()
 * raises it, and results carrying an older value are dropped. An entry hands its pixels to
 * vbpic::recycle when QCache deletes it, unless release() cleared its flag.
 */
#include "workspace/picturestore.h"

#include "platform/vbpicture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

constexpr qint64 kDefaultCapacity = 16LL * 1024 * 1024;

// Cost is at least 1 and at most sixteen times the default capacity, so the int cannot overflow;
// QCache does not keep an entry whose cost exceeds maxCost.
int costOf(const QImage &image)
{
    return int(std::clamp<qint64>(image.sizeInBytes(), 1, kDefaultCapacity * 16));
}

}  // namespace

PictureStore &PictureStore::instance()
{
    static PictureStore store;
    return store;
}

PictureStore::PictureStore() : m_cache(int(kDefaultCapacity))
{
    m_pool.setMaxThreadCount(2);
    // A decode still running when the application ends would hand its
    // result to an application that is gone: drain the pool while it is whole.
    qAddPostRoutine([] { instance().m_pool.waitForDone(); });
}

PictureStore::~PictureStore() { m_pool.waitForDone(); }

void PictureStore::insert(const QString &path, const QImage &image, qint64 size, const QDateTime &modified)
{
    m_cache.insert(path, new Entry{image, size, modified}, costOf(image));
}

QImage PictureStore::load(const QString &path)
{
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    // A cached entry counts only while the file's size and modification time equal those stored;
    // otherwise the file is decoded again and the new entry replaces the old.
    if (const Entry *e = m_cache.object(path); e && e->size == size && e->modified == modified) {
        ++m_stats.hits;
        return e->image;
    }
    ++m_stats.misses;
    QImage image = vbpic::decodeFile(path);
    // A failed decode is not cached, so the next load of the path tries again.
    if (image.isNull()) return {};
    insert(path, image, size, modified);
    return image;
}

bool PictureStore::isCached(const QString &path) const { return m_cache.contains(path); }

void PictureStore::prefetch(const QStringList &paths)
{
    QCoreApplication *app = QCoreApplication::instance();
    for (const QString &path : paths) {
        if (path.isEmpty() || m_cache.contains(path) || m_pending.contains(path)) continue;
        const QFileInfo info(path);
        if (!info.isFile()) continue;
        if (!app) {   // no event loop to hand results back: decode here
            load(path);
            continue;
        }
        // Marked pending before the task starts, so the same path later in this list or in another
        // prefetch is skipped until the result arrives.
        m_pending.insert(path);
        const qint64 size = info.size();
        const QDateTime modified = info.lastModified();
        // Size and time are read here, so the entry records the file as it stood when the prefetch
        // began.
        m_pool.start([this, app, path, size, modified, generation = m_generation] {
            QImage image = vbpic::decodeFile(path);
            QMetaObject::invokeMethod(app, [this, path, image, size, modified, generation] {
                // A result from before a release() leaves m_pending alone, since release() already
                // cleared it.
                if (generation != m_generation) return;
                m_pending.remove(path);
                // A load() that finished first wins and the prefetched image is discarded.
                if (image.isNull() || m_cache.contains(path)) return;
                insert(path, image, size, modified);
                ++m_stats.prefetched;
            }, Qt::QueuedConnection);
        });
    }
}

bool PictureStore::waitForPrefetch(int timeoutMs)
{
    // Every decode, also one a release() disowned, has ended and handed its
    // result to the event loop.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Waits in 10 ms slices so queued insertions run between them; idle is read before
        // processEvents, so idle plus an empty m_pending means every result was delivered.
        const bool idle = m_pool.waitForDone(10);
        QCoreApplication::processEvents();
        if (idle && m_pending.isEmpty()) return true;
        if (deadline.hasExpired()) return false;
    }
}

void PictureStore::clear()
{
    // Every decode ends and its result is inserted first, so nothing arrives after the cache is
    // emptied.
    m_pool.waitForDone();
    QCoreApplication::processEvents();
    m_pending.clear();
    m_cache.clear();
}

void PictureStore::release()
{
    ++m_generation;
    m_pending.clear();
    const QList<QString> paths = m_cache.keys();
    // The flag is cleared on every entry before clear() deletes them, so no buffer reaches
    // vbpic::recycle.
    for (const QString &path : paths) m_cache.object(path)->recycle = false;
    m_cache.clear();
}

void PictureStore::setCapacityBytes(qint64 bytes)
{
    m_cache.setMaxCost(int(std::clamp<qint64>(bytes, 1, INT32_MAX)));
}

PictureStore::Entry::~Entry()
{
    if (recycle) vbpic::recycle(std::move(image));
}
