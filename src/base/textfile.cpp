#include "base/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace textfile {

QString decodeGbk(const QByteArray &bytes)
{
    QStringDecoder dec("GBK");
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray encodeGbk(const QString &text)
{
    QStringEncoder enc("GBK");
    if (!enc.isValid()) return text.toLatin1();
    return enc.encode(text);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return splitLines(decodeGbk(f.readAll()));
}

std::optional<QString> readFirstLine(const QString &path)
{
    auto lines = readLines(path);
    if (!lines || lines->isEmpty()) return std::nullopt;
    return lines->first();
}

namespace {

WriteHook &writeHook()
{
    static WriteHook h;
    return h;
}

// Forces the bytes to the disk; a failure here (a full disk on some file
// systems) means the file would not be whole.
bool syncToDisk(QSaveFile &f)
{
#ifdef Q_OS_UNIX
    const int fd = f.handle();
    return fd < 0 || ::fsync(fd) == 0 || errno == EINVAL;   // EINVAL: cannot be synced
#else
    Q_UNUSED(f);
    return true;
#endif
}

}  // namespace

void setWriteHook(WriteHook hook)
{
    writeHook() = std::move(hook);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Every step is checked before commit(): Qt 6.4's commit() flushes its
    // buffer while closing, ignores a failure there and puts the short file
    // in place of the old one.
    const bool whole = f.write(bytes) == bytes.size() && f.flush() && syncToDisk(f)
                       && f.error() == QFileDevice::NoError
                       && (!writeHook() || writeHook()(path));
    if (!whole) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        out += encodeGbk(l);
        out += "\r\n";
    }
    return writeBytes(path, out);
}

bool appendText(const QString &path, const QString &text)
{
    if (path.isEmpty()) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray b = encodeGbk(text);
    // The buffer is flushed here so a full disk is seen, not lost in close().
    return f.write(b) == b.size() && f.flush();
}

}  // namespace textfile
