#include "platform/vbpicture.h"

#include "base/textfile.h"

#include <QBuffer>
#include <QCache>
#include <QDeadlineTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPixmap>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QtEndian>
#include <array>
#include <atomic>
#include <memory>
#include <utility>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace vbpic {

namespace {

struct Cached {
    QImage image;
    qint64 size = 0;
    QDateTime modified;
    ~Cached() { recycle(std::move(image)); }
};

// Spare pixel buffers for decodes. Smaller pictures gain little: malloc
// serves them from its free lists anyway.
constexpr qsizetype kSpareMinBytes = 256 * 1024;
constexpr int kMaxSpares = 3;

QMutex g_spareMutex;
std::vector<QImage> g_spares;

QImage takeSpare(const QSize &size, QImage::Format format)
{
    if (!size.isValid() || format == QImage::Format_Invalid) return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    QMutexLocker lock(&g_spareMutex);
    for (auto it = g_spares.begin(); it != g_spares.end(); ++it) {
        // A picture made opaque after its decode left the same pixel size.
        if (it->size() == size && it->depth() == depth) {
            QImage image = std::move(*it);
            g_spares.erase(it);
            if (image.format() != format) image.reinterpretAsFormat(format);
            return image;
        }
    }
    return {};
}

// Pictures saved with an alpha channel that they do not use: every pixel
// opaque. Drawn as such they need no blending, and a control showing one
// hides what lies under it.
bool everyPixelOpaque(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// The colours of a picture of at most 256 (alpha included), each with its
// index in the colour table; open addressing, kept under a quarter full.
class Palette {
public:
    // false when the picture (RGB32 or ARGB32) has more colours.
    bool collect(const QImage &image)
    {
        m_fill = image.format() == QImage::Format_RGB32 ? 0xff000000u : 0u;
        QRgb last = 0;
        bool any = false;
        for (int y = 0; y < image.height(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = in[x] | m_fill;
                if (any && pixel == last) continue;
                any = true;
                last = pixel;
                const uint slot = find(pixel);
                if (m_index[slot] >= 0) continue;
                if (m_colours.size() == kMaxColours) return false;
                m_keys[slot] = pixel;
                m_index[slot] = int(m_colours.size());
                m_colours.append(pixel);
            }
        }
        return true;
    }
    const QList<QRgb> &colours() const { return m_colours; }
    // Writes the index of every pixel (a line at dst every bytesPerLine);
    // dst may be the picture's own pixels.
    void write(const QImage &image, uchar *dst, qsizetype bytesPerLine) const
    {
        for (int y = 0; y < image.height(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            uchar *out = dst + y * bytesPerLine;
            for (int x = 0; x < image.width(); ++x) out[x] = uchar(m_index[find(in[x] | m_fill)]);
        }
    }

private:
    static constexpr int kMaxColours = 256;
    static constexpr uint kSlots = 1024;
    uint find(QRgb pixel) const
    {
        uint slot = (pixel * 2654435761u) >> 22;
        while (m_index[slot] >= 0 && m_keys[slot] != pixel) slot = (slot + 1) & (kSlots - 1);
        return slot;
    }
    QRgb m_fill = 0;
    std::array<QRgb, kSlots> m_keys{};
    std::array<int, kSlots> m_index = [] {
        std::array<int, kSlots> a;
        a.fill(-1);
        return a;
    }();
    QList<QRgb> m_colours;
};

// Three bytes a pixel of an opaque picture; dst may be its own pixels.
void writeRgb888(const QImage &image, uchar *dst, qsizetype bytesPerLine)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *out = dst + y * bytesPerLine;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = in[x];
            *out++ = uchar(qRed(pixel));
            *out++ = uchar(qGreen(pixel));
            *out++ = uchar(qBlue(pixel));
        }
    }
}

qsizetype alignedBytesPerLine(int width, int depth) { return (qsizetype(width) * depth + 31) / 32 * 4; }

// Pixels of a cached picture mapped straight from the system: what the
// picture gives back when it is compacted or dropped is returned at once.
// From malloc, a large decode buffer freed on a worker thread stays with
// that thread's arena, under the pictures allocated after it.
struct Mapping {
    uchar *base = nullptr;
    size_t length = 0;
};
using MappingRef = std::shared_ptr<Mapping>;

void unmapPixels(void *info)
{
    auto *ref = static_cast<MappingRef *>(info);
    if ((*ref)->base) ::munmap((*ref)->base, (*ref)->length);
    (*ref)->base = nullptr;
    delete ref;
}

QImage mappedImage(uchar *base, size_t length, QSize size, qsizetype bytesPerLine, QImage::Format format,
                   MappingRef *mapping)
{
    *mapping = std::make_shared<Mapping>(Mapping{base, length});
    return QImage(base, size.width(), size.height(), bytesPerLine, format, unmapPixels, new MappingRef(*mapping));
}

QImage newMappedImage(QSize size, QImage::Format format, MappingRef *mapping)
{
    const qsizetype bytesPerLine = alignedBytesPerLine(size.width(), QImage::toPixelFormat(format).bitsPerPixel());
    const size_t length = size_t(bytesPerLine) * size_t(size.height());
    void *base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return {};
    return mappedImage(static_cast<uchar *>(base), length, size, bytesPerLine, format, mapping);
}

// What the cache keeps: the least memory that draws the same pixels. Pages
// and bars of a few flat colours take one byte a pixel, other opaque
// pictures three; drawing converts a line at a time, well under a
// millisecond for a whole page. A picture whose pixels are `mapping` is
// compacted in place and the rest of its pages given back.
QImage compact(QImage image, const MappingRef &mapping = {})
{
    const QImage::Format from = image.format();
    if (from != QImage::Format_RGB32 && from != QImage::Format_ARGB32) return image;
    Palette palette;
    const bool indexed = palette.collect(image);
    if (!indexed && from != QImage::Format_RGB32) return image;
    const QImage::Format to = indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888;
    const QSize size = image.size();
    const int dpmX = image.dotsPerMeterX();
    const int dpmY = image.dotsPerMeterY();
    const auto write = [&](uchar *dst, qsizetype bytesPerLine) {
        if (indexed) palette.write(image, dst, bytesPerLine);
        else writeRgb888(image, dst, bytesPerLine);
    };
    QImage out;
    if (mapping && mapping->base && image.constBits() == mapping->base && image.isDetached()) {
        uchar *base = mapping->base;
        const qsizetype bytesPerLine = alignedBytesPerLine(size.width(), indexed ? 8 : 24);
        write(base, bytesPerLine);
        const size_t page = size_t(::sysconf(_SC_PAGESIZE));
        const size_t used = (size_t(bytesPerLine) * size_t(size.height()) + page - 1) / page * page;
        const size_t length = mapping->length;
        mapping->base = nullptr;   // the pixels now belong to the compact picture
        image = QImage();
        if (used < length) ::munmap(base + used, length - used);
        MappingRef compacted;
        out = mappedImage(base, std::min(used, length), size, bytesPerLine, to, &compacted);
    } else {
        out = QImage(size, to);
        if (out.isNull()) return image;
        write(out.bits(), out.bytesPerLine());
    }
    if (indexed) out.setColorTable(palette.colours());
    out.setDotsPerMeterX(dpmX);
    out.setDotsPerMeterY(dpmY);
    return out;
}

// Cost in KiB; a screenshot of the design screen is about 2.4 MiB.
QCache<QString, Cached> &cache()
{
    static QCache<QString, Cached> c(16 * 1024);
    return c;
}

struct Header {
    QSize size;
    bool opaque = false;
    qint64 fileSize = 0;
    QDateTime modified;
};

// Headers of the files read so far: a few bytes each, kept for every file
// (a bank's pictures are a few hundred).
QHash<QString, Header> &headers()
{
    static QHash<QString, Header> h;
    return h;
}

// Decodes on their way, by path (UI thread only). A finished one joins the
// cache when a load, isCached or waitForPrefetch next looks.
// Whoever claims a job first decodes it: a worker, or a load that finds it
// still waiting in the queue.
struct Job {
    std::atomic<bool> claimed{false};
    QPromise<QImage> promise;
};

struct InFlight {
    std::shared_ptr<Job> job;
    QFuture<QImage> future;
    qint64 size = 0;
    QDateTime modified;
};

QHash<QString, InFlight> &inFlight()
{
    static QHash<QString, InFlight> h;
    return h;
}

std::function<void()> &claimHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()> &loadWaitHook()
{
    static std::function<void()> hook;
    return hook;
}

// Joined at exit, before the spare buffers its decodes use are gone.
QThreadPool &decodePool()
{
    static QThreadPool pool;
    static const bool sized = (pool.setMaxThreadCount(2), true);
    Q_UNUSED(sized);
    return pool;
}

void insertCached(const QString &path, const QImage &image, qint64 size, const QDateTime &modified)
{
    cache().insert(path, new Cached{image, size, modified}, int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
}

void adoptFinished()
{
    for (auto it = inFlight().begin(); it != inFlight().end();) {
        if (!it->job->claimed || !it->future.isFinished()) {
            ++it;
            continue;
        }
        const QImage image = it->future.result();
        if (!image.isNull()) insertCached(it.key(), image, it->size, it->modified);
        it = inFlight().erase(it);
    }
}

// The bank's picture files have an extension of their own, so a reader left
// to find their format loads every image format plugin to ask it. PNG and BMP,
// told by their first bytes, go straight to the built-in handlers.
QByteArray builtInFormat(const QByteArray &head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("png");
    if (head.startsWith("BM")) return QByteArrayLiteral("bmp");
    return {};
}

// A reader of the device's picture: the format asked for, or the built-in one
// that its first bytes name, or else whatever its content shows.
void chooseFormat(QImageReader &reader, const QByteArray &format)
{
    const QByteArray known = format.isEmpty() ? builtInFormat(reader.device()->peek(8)) : format;
    if (!known.isEmpty()) {
        reader.setFormat(known);
        reader.setAutoDetectImageFormat(false);   // else every plugin is asked first
    } else {
        reader.setDecideFormatFromContent(true);
    }
    reader.setAutoTransform(false);
}

// Decodes into a spare buffer, or with `mapping` into pixels mapped from the
// system (large pictures of 32 bits a pixel).
QImage decode(const QByteArray &bytes, const QByteArray &format = {}, MappingRef *mapping = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    chooseFormat(reader, format);
    const QSize size = reader.size();
    const QImage::Format pixels = reader.imageFormat();
    QImage image;
    if (!mapping)
        image = takeSpare(size, pixels);
    else if (size.isValid() && QImage::toPixelFormat(pixels).bitsPerPixel() == 32
             && qsizetype(size.width()) * size.height() * 4 >= kSpareMinBytes)
        image = newMappedImage(size, pixels, mapping);
    if (!reader.read(&image)) return {};
    // The same bits: an opaque ARGB32 pixel is an RGB32 one. (A conversion
    // would also wake a thread pool of Qt's for a picture this large.)
    if (everyPixelOpaque(image)) image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

// A picture as the cache keeps it (see compact).
QImage decodeCompact(const QString &path)
{
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readBytes(path, &error);
    if (!bytes) return {};
    MappingRef mapping;
    QImage image = decode(*bytes, {}, &mapping);
    return compact(std::move(image), mapping);
}

}  // namespace

QImage decodeFile(const QString &path, const QByteArray &format)
{
    // Asked for, so not reported here: decodes also run off the UI thread.
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readBytes(path, &error);
    return bytes ? decode(*bytes, format) : QImage();
}

void recycle(QImage &&image)
{
    QImage taken = std::move(image);
    // Decoders write 32 bits a pixel: a compacted picture's buffer fits none.
    if (taken.isNull() || taken.depth() != 32 || taken.sizeInBytes() < kSpareMinBytes || !taken.isDetached())
        return;
    QMutexLocker lock(&g_spareMutex);
    if (g_spares.size() >= size_t(kMaxSpares)) g_spares.erase(g_spares.begin());   // the oldest goes
    g_spares.push_back(std::move(taken));
}

QImage readImage(const QString &path) { return decodeFile(path); }

bool loadPicture(const QString &path, QImage *out)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    if (Cached *c = cache().object(path); c && c->size == size && c->modified == modified) {
        if (out) *out = c->image;
        return true;
    }
    QImage image;
    if (const auto it = inFlight().find(path); it != inFlight().end()) {
        const InFlight pending = *it;
        inFlight().erase(it);
        // Already being decoded from the file as it stands now: wait for it.
        if (pending.job->claimed.exchange(true) && pending.size == size && pending.modified == modified) {
            if (const auto &hook = loadWaitHook()) hook();
            image = pending.future.result();
        }
    }
    if (image.isNull()) image = decodeCompact(path);
    if (image.isNull()) return false;
    insertCached(path, image, size, modified);
    if (out) *out = image;
    return true;
}

const QImage &decodeOnFirstUse(QString &pending, QImage &image)
{
    if (!pending.isEmpty()) {
        const QString path = std::exchange(pending, QString());
        if (!loadPicture(path, &image)) image = QImage();
    }
    return image;
}

void prefetch(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (path.isEmpty() || inFlight().contains(path)) continue;
        const QFileInfo info(path);
        if (!info.isFile()) continue;
        const qint64 size = info.size();
        const QDateTime modified = info.lastModified();
        if (const Cached *c = cache().object(path); c && c->size == size && c->modified == modified) continue;
        auto job = std::make_shared<Job>();
        // Started here, so that a load waiting for it from the moment a
        // worker claims it gets the result, not an empty future.
        job->promise.start();
        inFlight().insert(path, InFlight{job, job->promise.future(), size, modified});
        decodePool().start([job, path] {
            if (job->claimed.exchange(true)) return;
            if (const auto &hook = claimHook()) hook();
            job->promise.addResult(decodeCompact(path));
            job->promise.finish();
        });
    }
}

void setPrefetchClaimHook(std::function<void()> hook) { claimHook() = std::move(hook); }

void setLoadWaitHook(std::function<void()> hook) { loadWaitHook() = std::move(hook); }

bool waitForPrefetch(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        adoptFinished();
        if (inFlight().isEmpty()) return true;
        if (deadline.hasExpired()) return false;
        decodePool().waitForDone(10);
    }
}

bool readHeader(const QString &path, QSize *size, bool *opaque)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const qint64 fileSize = info.size();
    const QDateTime modified = info.lastModified();
    auto it = headers().find(path);
    if (it == headers().end() || it->fileSize != fileSize || it->modified != modified) {
        Header h{{}, false, fileSize, modified};
        if (const Cached *c = cache().object(path); c && c->size == fileSize && c->modified == modified) {
            h.size = c->image.size();
            h.opaque = !c->image.hasAlphaChannel();
        } else {
            QFile file;
            if (textfile::openForRead(file, path) != textfile::ReadError::None) return false;
            QImageReader reader(&file);
            chooseFormat(reader, {});
            if (!reader.canRead()) return false;
            h.size = reader.size();
            const QImage::Format format = reader.imageFormat();
            h.opaque = format != QImage::Format_Invalid
                       && QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::IgnoresAlpha;
            if (!h.size.isValid()) {   // a format whose header gives no size: decode it
                QImage image;
                if (!loadPicture(path, &image)) return false;
                h.size = image.size();
                h.opaque = !image.hasAlphaChannel();
            }
        }
        if (!h.size.isValid() || h.size.isEmpty()) return false;
        it = headers().insert(path, h);
    }
    if (size) *size = it->size;
    if (opaque) *opaque = it->opaque;
    return true;
}

QImage picture(const QString &path)
{
    QImage image;
    loadPicture(path, &image);
    return image;
}

bool isCached(const QString &path)
{
    adoptFinished();
    return cache().contains(path);
}

void clearCache()
{
    cache().clear();
    headers().clear();
    inFlight().clear();
}

bool cursorFromFile(const QString &path, QCursor *out)
{
    const auto bytes = textfile::readBytes(path);
    if (!bytes) return false;
    const QByteArray head = bytes->left(16);
    const bool isCur = head.size() >= 14 && head.at(0) == 0 && head.at(1) == 0 && head.at(2) == 2 &&
                       head.at(3) == 0;
    // A cursor goes to the icon reader at once: finding it by its content
    // would load every image format plugin first.
    QImage image = isCur ? decode(*bytes, "ico") : decode(*bytes);
    if (image.isNull() && isCur) image = decode(*bytes);
    if (image.isNull()) return false;
    int hx = image.width() / 2;
    int hy = image.height() / 2;
    if (isCur) {
        // First directory entry: the hotspot stands where an icon keeps planes / bit count.
        hx = qFromLittleEndian<quint16>(head.constData() + 10);
        hy = qFromLittleEndian<quint16>(head.constData() + 12);
    }
    if (out) *out = QCursor(QPixmap::fromImage(image), hx, hy);
    return true;
}

QCursor standardCursor(int mousePointer)
{
    switch (mousePointer) {
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 5: case 15: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace vbpic
