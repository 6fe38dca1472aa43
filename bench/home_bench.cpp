// The home screen's refresh (FengMainCsh) and its first paint (load, show,
// one rendering of the window) on the sample bank and on a full bank: 20
// units of 99 questions (the paper table's two digits a unit allow no more;
// the stored progress lines hold 500 flags and are cut), 20 fixed papers
// with history and wrong lists, 10 saved random papers. Also the refresh of
// a bank without its hand cursor, every failing load reported as the program
// reports it (server queue and session log).
#include "bank.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "home/frmfengmian.h"
#include "questions.h"
#include "shell/readinfo.h"
#include "shell/reporterror.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The sample bank, written by bankgen into a temporary folder that lives as long as the object.
// The full variant then overwrites the paper table and the stored progress, random-paper, history
// and wrong-list files with larger ones.
struct BenchBank {
    QTemporaryDir dir;
    bankgen::Bank bank;

    explicit BenchBank(bool full)
    {
        bank.programDir = dir.path();
        bank.prepare();
        QDir().mkpath(bankfiles::ksDataDir(bank.programDir));
        bankgen::writeShellPart(bank);
        bankgen::writeQuestionPart(bank);
        bankgen::writeHomePart(bank);
        // The sample bank stops here, with only the files bankgen writes.
        if (!full) return;
        QString counts;
        QStringList progress, random, history;
        // Twenty units: the counts line becomes forty characters of "99" pairs, and each progress
        // line holds 500 flags, 'F' for units 0, 3, 6 and so on, and 'T' for the rest.
        for (int u = 0; u < 20; ++u) {
            counts += QStringLiteral("99");
            progress << QString(500, u % 3 ? u'T' : u'F');
        }
        QString paper;
        // Forty four-digit entries, each the unit k % 20 then the number k + 1, both zero-padded:
        // k = 0 gives "0001" and k = 21 gives "0122", so the line is 160 characters.
        for (int k = 0; k < 40; ++k) paper += QStringLiteral("%1%2").arg(k % 20, 2, 10, QLatin1Char('0')).arg(k + 1, 2, 10, QLatin1Char('0'));
        QStringList table{QStringLiteral("2020"), counts};
        for (int p = 0; p < 20; ++p) table << paper;
        for (int r = 0; r < 10; ++r) random << paper;
        for (int s = 0; s < 30; ++s) history << QStringLiteral("2026-01-02 10:20:30") << QStringLiteral("87.5") << QStringLiteral("E");
        textfile::writeLines(bank.dataFile(filenum::kPaperTable), table);
        const auto ks = [this](const QString &n) { return bankfiles::ksDataFile(bank.programDir, n); };
        textfile::writeLines(ks(filenum::kUnitProgress), progress);
        textfile::writeLines(ks(filenum::kRandomPapers), random);
        textfile::writeLines(ks(filenum::kPaperHistory), history);
        // Wrong lists for slots 0 to 29, inside the 0..99 range paperWrongFile accepts, each
        // holding the paper's first ten entries (40 characters).
        for (int r = 0; r < 30; ++r) textfile::writeLines(bankfiles::paperWrongFile(bank.programDir, r), {paper.left(40)});
    }

    void use() const
    {
        using namespace ModData;
        // Cleared first so that state left by an earlier benchmark does not carry into this bank.
        resetAll();
        AppPath = bank.programDir;
        DataDir = bank.dataDir();
        ModuleNo = 7;
        const auto &info = readinfo::makerInfoDefaults();
        std::copy(info.begin(), info.end(), MakerInfo.begin());
        for (int u = 0; u < 20; ++u) UnitTable[size_t(u)][1] = QStringLiteral("第%1单元的名称").arg(u + 1);
    }
};

BenchBank &benchBank(bool full)
{
    // Both banks are built on the first call, whichever one is asked for, so that call pays for
    // writing both.
    static BenchBank sample(false);
    static BenchBank fullBank(true);
    return full ? fullBank : sample;
}

void BM_Refresh(benchmark::State &state)
{
    benchBank(state.range(0) != 0).use();
    // Loaded once outside the loop, so only the refresh itself is timed.
    FrmFengmian *w = FrmFengmian::instance();
    for (auto _ : state) w->FengMainCsh();
    FrmFengmian::unloadInstance();
}

void BM_RefreshWithoutCursor(benchmark::State &state)
{
    BenchBank &b = benchBank(true);
    b.use();
    const QString cursor = b.bank.dataFile(homepic::kHandCursor);
    // Moved aside before the window loads, so every load of the cursor fails and goes through the
    // reporter installed below.
    QFile::rename(cursor, cursor + QStringLiteral(".away"));
    ModData::SessionLog = bankfiles::ksDataFile(b.bank.programDir, QStringLiteral("bench-log"));
    reporterror::setSettingsPath(b.dir.filePath(QStringLiteral("settings.ini")));
    reporterror::install();
    FrmFengmian *w = FrmFengmian::instance();
    for (auto _ : state) w->FengMainCsh();
    FrmFengmian::unloadInstance();
    // Undone in turn so that later benchmarks, the full-bank first paint among them, find the
    // cursor again and report nothing.
    errorhook::setReporter(nullptr);
    reporterror::setSettingsPath({});
    QFile::remove(ModData::SessionLog);
    QFile::rename(cursor + QStringLiteral(".away"), cursor);
}

void BM_FirstPaint(benchmark::State &state)
{
    benchBank(state.range(0) != 0).use();
    for (auto _ : state) {
        FrmFengmian *w = FrmFengmian::instance();
        w->show();
        // grab renders the shown window into a pixmap, the one paint counted; unloading then makes
        // the next round build the window anew.
        QPixmap shot = w->grab();
        benchmark::DoNotOptimize(shot);
        FrmFengmian::unloadInstance();
    }
}

}  // namespace

BENCHMARK(BM_Refresh)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshWithoutCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
