// How long a numbered-text lookup takes on a large bank file: the line index
// should make a lookup near the end cost about as much as one near the start,
// and checking that the file is unchanged should cost far less than reading
// it whole.
#include "base/bankfiles.h"
#include "base/textfile.h"
#include "workspace/commonfile.h"
#include "workspace/commonfileindex.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString &bigCommonFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = bankfiles::commonFile(dir.path() + QLatin1Char('/'));
        QStringList lines;
        for (int i = 1; i <= 20000; ++i)
            lines << QStringLiteral("%1答案文本%2|备选%2|列表项").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i);
        textfile::writeLines(p, lines);
        return p;
    }();
    return path;
}

void BM_CommonFileLookup(benchmark::State &state)
{
    const QString &path = bigCommonFile();
    const QString field = QStringLiteral("%1").arg(state.range(0), 3, 10, QLatin1Char('0'));
    for (auto _ : state)
        benchmark::DoNotOptimize(commonfile::textFor(path, field));
}
BENCHMARK(BM_CommonFileLookup)->Arg(1)->Arg(500)->Arg(999);

// Lines past 999, which no number field reaches, as step files have them.
void BM_LineIndexLookup(benchmark::State &state)
{
    const QString &path = bigCommonFile();
    const int n = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(lineindex::lineUpTo(path, n));
}
BENCHMARK(BM_LineIndexLookup)->Arg(10000)->Arg(20000);

// For comparison: reading the whole file, what a lookup must not do.
void BM_WholeFileRead(benchmark::State &state)
{
    const QString &path = bigCommonFile();
    for (auto _ : state) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(f.readAll());
    }
}
BENCHMARK(BM_WholeFileRead);

}  // namespace
