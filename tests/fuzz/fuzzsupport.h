#pragma once
// Shared pieces of the fuzz targets: quiet logs, a private folder for the
// files a target reads, and a check that stops the run loudly.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzz {

// Once per process: drops Qt's log output (the parsers log every bad field,
// which would drown the fuzzer's own output and slow it down).
void setUp();

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// This process's own folder, removed at exit.
QString dir();
// Writes bytes to dir()/name (plain write, no rename) and drops the line
// index's record of the file, so every input is read afresh.
QString writeFile(const QString &name, const QByteArray &bytes);
// Removes dir()/name when it exists (and the line index's record of it).
void removeFile(const QString &name);

// The input cut at NUL bytes into at most n parts (n >= 1; the last part
// keeps any further NULs). Parts after the last NUL are absent, not empty.
QList<QByteArray> parts(const QByteArray &data, int n);

[[noreturn]] void fail(const char *what, const char *file, int line);

}  // namespace fuzz

// A property every input must keep; a broken one aborts like a crash, so the
// fuzzer keeps the input.
#define FUZZ_CHECK(cond) ((cond) ? void() : fuzz::fail(#cond, __FILE__, __LINE__))
