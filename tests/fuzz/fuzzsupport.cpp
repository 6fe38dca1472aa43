/*
 * Shared helpers for the fuzz targets: setUp silences Qt logging once per process, dir gives one
 * temporary folder per process, writeFile and removeFile put a target's input files in it, parts
 * cuts an input at NUL bytes, and fail reports a broken check and aborts. writeFile and removeFile
 * also invalidate the line index's record of the path, so a later read does not reuse line
 * positions cached for an earlier input.
 */
#include "fuzzsupport.h"

#include "workspace/commonfileindex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
// Discards every message, whatever its type.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}
}  // namespace

void setUp()
{
    // A function-local static runs its initializer once; a non-empty KS_FUZZ_LOG leaves Qt's
    // handler in place so logs stay visible.
    static const bool done = [] {
        if (qEnvironmentVariableIsEmpty("KS_FUZZ_LOG")) qInstallMessageHandler(dropMessage);
        return true;
    }();
    (void)done;
}

QString dir()
{
    // Created on the first call and deleted with its contents when the static is destroyed at
    // exit.
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/ks_fuzz_XXXXXX"));
    if (!d.isValid()) fail("no temporary folder", __FILE__, __LINE__);
    return d.path();
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir() + QLatin1Char('/') + name;
    // Parent folders are made first so names with subfolders, such as data/..., can be written.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write the input file", __FILE__, __LINE__);
    f.close();
    lineindex::invalidate(path);
    return path;
}

void removeFile(const QString &name)
{
    const QString path = dir() + QLatin1Char('/') + name;
    QFile::remove(path);
    lineindex::invalidate(path);
}

QList<QByteArray> parts(const QByteArray &data, int n)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    // Makes at most n - 1 cuts: "a\0b\0c" with n = 2 gives "a" and "b\0c"; input with no NUL, or n
    // = 1, gives the whole input as one part.
    while (out.size() < n - 1) {
        const qsizetype nul = data.indexOf('\0', start);
        if (nul < 0) break;
        out.append(data.mid(start, nul - start));
        start = nul + 1;
    }
    out.append(data.mid(start));
    return out;
}

void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    // Aborting makes a failed check look like a crash, so the fuzzer keeps the input.
    std::abort();
}

}  // namespace fuzz
