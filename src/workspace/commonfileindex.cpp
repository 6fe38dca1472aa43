#include "workspace/commonfileindex.h"

#include "base/textfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <vector>

namespace lineindex {

namespace {

struct Span {
    qint64 start;
    qint64 length;   // without the line end
    bool ended;      // a line end follows
};

struct Entry {
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;
    std::vector<Span> lines;
};

QMutex g_mutex;
QHash<QString, Entry> g_cache;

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

bool sameFile(const Entry &e, const QFileInfo &fi)
{
    return e.size == fi.size() && e.modified == fi.lastModified()
        && e.changed == fi.metadataChangeTime();
}

// Brings the file's entry up to date; returns nullptr when it cannot be read.
const Entry *entryFor(const QString &path)
{
    QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) {
        g_cache.remove(path);
        return nullptr;
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && sameFile(*it, fi)) return &*it;

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        g_cache.remove(path);
        return nullptr;
    }
    Entry e;
    e.size = fi.size();
    e.modified = fi.lastModified();
    e.changed = fi.metadataChangeTime();
    const QByteArray bytes = f.readAll();
    e.size = bytes.size();
    e.lines = indexLines(bytes);
    return &*g_cache.insert(path, std::move(e));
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
    QMutexLocker lock(&g_mutex);
    const Entry *e = entryFor(path);
    if (!e || e->lines.empty()) return std::nullopt;
    const int count = int(e->lines.size());
    const Span span = (n >= 1 && n <= count) ? e->lines[size_t(n - 1)] : e->lines.back();

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != e->size || !f.seek(span.start)) {
        g_cache.remove(path);
        return std::nullopt;
    }
    // The line end is decoded with the line, so a broken character just
    // before it reads as it does in a read of the whole file.
    const qint64 want = span.length + (span.ended ? 1 : 0);
    const QByteArray bytes = f.read(want);
    if (bytes.size() != want) {
        g_cache.remove(path);
        return std::nullopt;
    }
    QString text = textfile::decodeGbk(bytes);
    if (span.ended && !text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n')) text.chop(1);
    return text;
}

int lineCount(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    const Entry *e = entryFor(path);
    return e ? int(e->lines.size()) : 0;
}

void invalidate(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_cache.remove(path);
}

void clear()
{
    QMutexLocker lock(&g_mutex);
    g_cache.clear();
}

}  // namespace lineindex
