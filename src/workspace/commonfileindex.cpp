#include "workspace/commonfileindex.h"

#include "base/textfile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <vector>

namespace lineindex {

namespace {

// A lookup trusts the index when the file's stamp is unchanged and the
// index was last confirmed well after the file's last change (its times
// lie more than kClockTick before that moment): any write since then would
// carry a later time. Otherwise the stamp alone could miss a rewrite of the
// same size within one clock tick, so the blocks holding the line, its
// neighbouring bytes and a few blocks spread over the file must still hash
// as they did when the file was indexed; they catch such a rewrite wherever
// it touches them, and a file of up to kSampledBlocks blocks is checked
// whole. A bank installed before the program starts costs one stat and the
// line's own read a lookup.
constexpr qint64 kBlock = 4096;
constexpr qint64 kSampledBlocks = 8;
constexpr size_t kHashSeed = 0x9e3779b97f4a7c15u;   // nonzero: Qt's fastest hash
// Coarser than any file system's time stamps (FAT keeps two seconds).
constexpr qint64 kClockTickNs = 3'000'000'000;

struct Span {
    qint64 start;
    qint64 length;   // without the line end
    bool ended;      // a line end follows
};

struct Entry {
    textfile::FileStamp stamp;   // the default stamp matches no file: index again
    std::vector<size_t> blockHashes;
    std::vector<Span> lines;
    bool settled = false;        // confirmed more than a clock tick after the last change
};

QMutex g_mutex;
QHash<QString, Entry> g_cache;
QSet<QString> g_reportedDamaged;   // reported once until the file reads again
bool g_timesIgnored = false;
qint64 g_settleNs = kClockTickNs;

// Line ends are CR LF, CR or LF, as textfile::splitLines has them. Splitting
// the raw bytes is safe here: CR and LF never occur inside a GBK character.
std::vector<Span> indexLines(const QByteArray &bytes)
{
    std::vector<Span> spans;
    const qint64 n = bytes.size();
    qint64 start = 0;
    for (qint64 i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            spans.push_back({start, i - start, true});
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) spans.push_back({start, n - start, false});
    return spans;
}

bool sameStamp(const textfile::FileStamp &a, const textfile::FileStamp &b)
{
    if (a.size < 0 || b.size < 0) return false;
    if (!g_timesIgnored) return a == b;
    return a.size == b.size && a.device == b.device && a.inode == b.inode;
}

// Whether a confirmation of the file's content now lies more than a clock
// tick after the stamp's times. Never with times ignored: such a clock
// cannot tell a later write from the one that was checked.
bool settledNow(const textfile::FileStamp &stamp)
{
    if (g_timesIgnored || stamp.size < 0) return false;
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    return now - std::max(stamp.modifiedNs, stamp.changedNs) > g_settleNs;
}

size_t hashOf(const char *data, qint64 size)
{
    return qHashBits(data, size_t(size), kHashSeed);
}

Entry makeEntry(const QByteArray &bytes, const textfile::FileStamp &stamp)
{
    Entry e;
    e.stamp = stamp;
    e.lines = indexLines(bytes);
    for (qint64 at = 0; at < bytes.size(); at += kBlock)
        e.blockHashes.push_back(hashOf(bytes.constData() + at, std::min(kBlock, bytes.size() - at)));
    return e;
}

// Reads blocks first to last of the open file into *buf and checks each
// against the entry.
bool blocksMatch(QFile &f, const Entry &e, qint64 first, qint64 last, QByteArray *buf)
{
    if (first < 0 || last >= qint64(e.blockHashes.size())) return false;
    const qint64 from = first * kBlock;
    const qint64 to = std::min(e.stamp.size, (last + 1) * kBlock);
    buf->resize(to - from);
    if (!f.seek(from) || f.read(buf->data(), buf->size()) != buf->size()) return false;
    for (qint64 b = first; b <= last; ++b) {
        const qint64 at = (b - first) * kBlock;
        if (hashOf(buf->constData() + at, std::min(kBlock, buf->size() - at)) != e.blockHashes[size_t(b)])
            return false;
    }
    return true;
}

// The sampled blocks, spread evenly from the first to the last.
bool samplesMatch(QFile &f, const Entry &e)
{
    const qint64 blocks = qint64(e.blockHashes.size());
    QByteArray buf;
    if (blocks <= kSampledBlocks) return blocks == 0 || blocksMatch(f, e, 0, blocks - 1, &buf);
    for (qint64 i = 0; i < kSampledBlocks; ++i) {
        const qint64 b = i * (blocks - 1) / (kSampledBlocks - 1);
        if (!blocksMatch(f, e, b, b, &buf)) return false;
    }
    return true;
}

// Line n, or the last line when n lies outside; the entry holds a line.
const Span &pick(const Entry &e, int n)
{
    const qint64 count = qint64(e.lines.size());
    return (n >= 1 && n <= count) ? e.lines[size_t(n - 1)] : e.lines.back();
}

// The bytes of a line when its blocks, with the bytes on either side that
// end it, are as they were indexed.
bool lineMatches(QFile &f, const Entry &e, const Span &span, QByteArray *line)
{
    const qint64 from = std::max<qint64>(span.start - 1, 0);
    const qint64 to = span.start + span.length + (span.ended ? 1 : 0);
    const qint64 first = from / kBlock;
    QByteArray buf;
    if (!blocksMatch(f, e, first, (to - 1) / kBlock, &buf)) return false;
    *line = buf.mid(span.start - first * kBlock, span.length);
    return true;
}

struct Lookup {
    const Entry *entry = nullptr;   // nullptr: the file cannot be read
    QByteArray line;                // the raw bytes of the line asked for
    bool reportDamaged = false;
};

void forget(const QString &path, textfile::ReadError why, Lookup *out)
{
    g_cache.remove(path);
    if (why != textfile::ReadError::Damaged) {
        g_reportedDamaged.remove(path);
        return;
    }
    out->reportDamaged = !g_reportedDamaged.contains(path);
    g_reportedDamaged.insert(path);
}

// The file's entry, checked against the file or made again from a full
// read; with n, also the line a sequential read finds for n.
Lookup lookUp(const QString &path, std::optional<int> n)
{
    Lookup out;
    QFile f;
    textfile::FileStamp stamp;
    if (const auto why = textfile::openForRead(f, path, &stamp); why != textfile::ReadError::None) {
        forget(path, why, &out);
        return out;
    }
    g_reportedDamaged.remove(path);

    auto it = g_cache.find(path);
    if (it != g_cache.end() && sameStamp(it->stamp, stamp)) {
        if (it->settled && !g_timesIgnored) {
            out.entry = &*it;
            if (!n || it->lines.empty()) return out;
            const Span &span = pick(*it, *n);
            out.line.resize(span.length);
            if (f.seek(span.start) && f.read(out.line.data(), span.length) == span.length) return out;
            out.line.clear();   // shorter than its stamp says: index again
        } else if (samplesMatch(f, *it)
                   && (!n || it->lines.empty() || lineMatches(f, *it, pick(*it, *n), &out.line))) {
            it->settled = settledNow(stamp);
            out.entry = &*it;
            return out;
        }
        out.entry = nullptr;
    }

    QByteArray bytes;
    const auto why = f.seek(0) ? textfile::readOpened(f, &bytes) : textfile::ReadError::Missing;
    if (why != textfile::ReadError::None) {
        forget(path, why, &out);
        return out;
    }
    Entry e = makeEntry(bytes, stamp);
    // Changed while it was read: what was read is answered, and indexed again next time.
    if (bytes.size() != stamp.size || !(textfile::stampOf(f) == stamp)) e.stamp = {};
    e.settled = settledNow(e.stamp);
    out.entry = &*g_cache.insert(path, std::move(e));
    if (n && !out.entry->lines.empty()) {
        const Span &span = pick(*out.entry, *n);
        out.line = bytes.mid(span.start, span.length);
    }
    return out;
}

}  // namespace

QList<QByteArray> splitRawLines(const QByteArray &bytes)
{
    QList<QByteArray> out;
    for (const Span &s : indexLines(bytes)) out.append(bytes.mid(s.start, s.length));
    return out;
}

std::optional<QString> lineUpTo(const QString &path, int n)
{
    std::optional<QByteArray> line;
    bool damaged = false;
    {
        QMutexLocker lock(&g_mutex);
        const Lookup l = lookUp(path, n);
        damaged = l.reportDamaged;
        if (l.entry && !l.entry->lines.empty()) line = l.line;
    }
    // Reported outside the lock: a reporter may read files of its own.
    if (damaged) textfile::reportDamaged(path);
    if (!line) return std::nullopt;
    return textfile::decodeGbk(*line);
}

int lineCount(const QString &path)
{
    int count = 0;
    bool damaged = false;
    {
        QMutexLocker lock(&g_mutex);
        const Lookup l = lookUp(path, std::nullopt);
        damaged = l.reportDamaged;
        if (l.entry) count = int(l.entry->lines.size());
    }
    if (damaged) textfile::reportDamaged(path);
    return count;
}

void invalidate(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_cache.remove(path);
    g_reportedDamaged.remove(path);
}

void setSettleDelayMs(qint64 ms)
{
    QMutexLocker lock(&g_mutex);
    g_settleNs = ms < 0 ? kClockTickNs : ms * 1'000'000;
}

void setTimesIgnored(bool ignored)
{
    QMutexLocker lock(&g_mutex);
    g_timesIgnored = ignored;
}

void clear()
{
    QMutexLocker lock(&g_mutex);
    g_cache.clear();
    g_reportedDamaged.clear();
}

}  // namespace lineindex
