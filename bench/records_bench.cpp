// The start applying the practices' records that wait: 10, 100, 1000 and
// 9999 (the cap) records over one unit of ten questions, each record a
// question learned, a mark set or taken off and a reviewed flag, as runs of
// ends that could not save leave them. The files live on the disk the
// temporary folder is on, so every write pays for its sync.
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/questionline.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString code(int q)
{
    return question::codeText(q);
}

// Record k: question k % 10 + 1 learned, marked on odd k and taken off on
// even ones, the favourite reviewed.
practicerecord::Changes changesOf(int k)
{
    practicerecord::Changes c;
    const QString q = code(k % 10 + 1);
    c.learned << q;
    (k % 2 ? c.marked : c.unmarked) << q;
    c.favReviewed << q;
    return c;
}

void plant(const QString &appPath, int records)
{
    QDir(bankfiles::ksDataDir(appPath)).removeRecursively();
    QDir().mkpath(bankfiles::ksDataDir(appPath));
    textfile::writeLines(bankfiles::ksDataFile(appPath, filenum::kUnitProgress), {QStringLiteral("FFFFFFFFFF")});
    for (int k = 1; k <= records; ++k) {
        QFile f(practicerecord::recordPath(appPath, k));
        if (f.open(QIODevice::WriteOnly)) f.write(practicerecord::bytesOf(changesOf(k)));
    }
}

void BM_StartAppliesRecords(benchmark::State &state)
{
    QTemporaryDir dir;
    ModData::resetAll();
    ModData::AppPath = dir.path();
    progress::setWriteFailedNotice([](const QString &) {});
    errorhook::setReporter([](const QString &, int32_t, const QString &) {});
    const int records = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        plant(dir.path(), records);
        state.ResumeTiming();
        practicerecord::recoverAtStartup(dir.path(), {10});
    }
    state.SetComplexityN(records);
    if (QFile::exists(practicerecord::recordPath(dir.path(), 1))) state.SkipWithError("records left waiting");
}
BENCHMARK(BM_StartAppliesRecords)->Arg(10)->Arg(100)->Arg(1000)->Arg(9999)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
