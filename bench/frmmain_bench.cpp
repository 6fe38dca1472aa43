// The step layout of the workspace on generated sets of 10 and 500 questions:
// a step laid out with its pictures cached, the first (cold) decode of a
// screenshot, a hit to the next screen painted and a change to the next
// question painted, with and without the look-ahead decode of the pictures;
// and the window built and loaded, as the start of a practice does it.
// The program sets no allocator or cache options of its own, so these run
// with the ones it ships with.
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"
#include "workspace/steprecordbuilder.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSteps = 6;   // steps of every question, the last one 9999

// A screenshot-like picture: a grid and a coloured band, 1024 x 600.
void writeScreen(const QString &path, int seed)
{
    QImage image(1024, 600, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    p.setPen(QColor(208, 215, 229));
    for (int x = 0; x < 1024; x += 64) p.drawLine(x, 0, x, 600);
    for (int y = 0; y < 600; y += 20) p.drawLine(0, y, 1024, y);
    p.fillRect(0, 0, 1024, 150, QColor(195, 217, 249));
    p.fillRect(40 + seed * 13 % 800, 200 + seed * 7 % 300, 120, 40, QColor(seed * 37 % 255, 90, 160));
    p.end();
    image.save(path, "PNG");
}

QString code(int tm, int step) { return QStringLiteral("%1%2").arg(tm, 4, 10, QLatin1Char('0')).arg(step, 2, 10, QLatin1Char('0')); }

// A bank of `count` questions in a temporary folder; pictures only for the
// walked question (the middle one) and the next, so both sets lay out the
// same screens.
struct Bank {
    QTemporaryDir dir;
    int count = 0;
    int walked = 0;

    explicit Bank(int n) : count(n), walked(n / 2 + 1)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        const QString data = dir.path() + QStringLiteral("/data/");
        QStringList steps, questions, common;
        for (int q = 1; q <= n; ++q) {
            for (int s = 1; s <= kSteps; ++s) {
                StepRecordBuilder b;
                b.stepCode(s == kSteps ? QStringLiteral("9999") : QStringLiteral("0001"))
                    .mainPic(code(q, s))
                    .overlay(1, 3000, 3000, s % 2 ? code(q, 50 + s) : QStringLiteral("000000"))
                    .label1(1500 + 150 * s, 3000, 900, 300)
                    .hint(1500, 2700, 1 + s)
                    .ribbonTab(s % 3 == 0 ? 1 : 0);
                steps << b.build();
            }
            questions << QStringLiteral("%1%2题目").arg(q, 4, 10, QLatin1Char('0')).arg(kSteps, 2, 10, QLatin1Char('0'));
        }
        for (int i = 1; i <= 100; ++i) common << QStringLiteral("%1提示%1").arg(i, 3, 10, QLatin1Char('0'));
        textfile::writeLines(bankfiles::unitStepFile(data, 0), steps);
        textfile::writeLines(bankfiles::unitTmFile(data, 0), questions);
        textfile::writeLines(bankfiles::commonFile(data), common);
        QDir().mkpath(dir.path() + QStringLiteral("/examdata"));
        QImage ribbonTab(1024, 160, QImage::Format_RGB32);
        ribbonTab.fill(QColor(195, 217, 249));
        ribbonTab.save(dir.path() + QStringLiteral("/examdata/000001.mxy"), "PNG");
        for (int q : {walked, walked + 1}) {
            for (int s = 1; s <= kSteps; ++s) {
                writeScreen(data + code(q, s) + QStringLiteral(".mxy"), s + q);
                QImage overlay(300, 200, QImage::Format_RGB32);
                overlay.fill(QColor(240, 240, 240));
                overlay.save(data + code(q, 50 + s) + QStringLiteral(".mxy"), "PNG");
            }
        }
    }

    void activate() const
    {
        ModData::resetAll();
        ModData::ScaleX = ModData::ScaleY = 1;
        ModData::AppPath = dir.path();
        ModData::DataDir = dir.path() + QStringLiteral("/data/");
        ModData::SetKind = setkind::kWholeUnit;
        ModData::KsModel = 2;
        ModData::CommonFile = bankfiles::commonFile(ModData::DataDir);
        ModData::TmCount = int16_t(count);
        for (int q = 1; q <= count; ++q) ModData::TmStepStart[std::size_t(q)] = 1 + (q - 1) * kSteps;
        ModData::CurTmNo = int16_t(walked);
        ModData::CurStepNo = 1;
    }
};

const Bank &bank(int n)
{
    static Bank small(10), large(500);
    // A bank is installed long before a practice: files written seconds
    // ago are still checked block by block (a rewrite within the file
    // system's clock tick would keep their times).
    static const bool settled = [] { QThread::sleep(4); return true; }();
    Q_UNUSED(settled);
    return n <= 10 ? small : large;
}

FrmMain *workspace(const Bank &b)
{
    FrmMain::unloadInstance();
    lineindex::clear();
    PictureStore::instance().clear();
    b.activate();
    FrmMain *w = FrmMain::instance();
    w->show();
    return w;
}

// Steps 1..5 in turn, every picture already decoded.
void BM_StepCached(benchmark::State &state)
{
    FrmMain *w = workspace(bank(int(state.range(0))));
    for (int s = 1; s < kSteps; ++s) {
        ModData::CurStepNo = int16_t(s);
        w->setData();
    }
    PictureStore::instance().waitForPrefetch();
    PictureStore::instance().resetStats();
    int s = 0;
    for (auto _ : state) {
        ModData::CurStepNo = int16_t(1 + s++ % (kSteps - 1));
        w->setData();
    }
    state.counters["misses"] = PictureStore::instance().stats().misses;
}
BENCHMARK(BM_StepCached)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

// The first layout of a step whose screenshot is not decoded yet.
void BM_StepCold(benchmark::State &state)
{
    FrmMain *w = workspace(bank(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        PictureStore::instance().clear();
        ModData::CurStepNo = 2;
        state.ResumeTiming();
        w->setData();
        state.PauseTiming();
        PictureStore::instance().waitForPrefetch();   // the look-ahead's decode is not this step's
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepCold)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

// The first step of question tm laid out, then (paused: the candidate's
// think time) either the look-ahead's decodes finished or every picture
// dropped from the store.
void showFirstStep(FrmMain *w, int tm, bool lookAhead)
{
    PictureStore::instance().clear();
    ModData::CurTmNo = int16_t(tm);
    ModData::CurStepNo = 1;
    w->setData();
    if (lookAhead)
        PictureStore::instance().waitForPrefetch();
    else
        PictureStore::instance().clear();
}

void questionsAndLookAhead(benchmark::internal::Benchmark *b)
{
    b->Args({10, 1})->Args({500, 1})->Args({10, 0})->Args({500, 0})->ArgNames({"questions", "lookahead"});
    b->Unit(benchmark::kMicrosecond);
}

// A hit (doNext) until the next screen is painted.
void BM_HitToNextScreen(benchmark::State &state)
{
    const Bank &b = bank(int(state.range(0)));
    FrmMain *w = workspace(b);
    for (auto _ : state) {
        state.PauseTiming();
        showFirstStep(w, b.walked, state.range(1) != 0);
        state.ResumeTiming();
        w->doNext();
        w->repaint();
    }
}
BENCHMARK(BM_HitToNextScreen)->Apply(questionsAndLookAhead);

// Timer2's layout of the next question's first step until painted.
void BM_NextQuestion(benchmark::State &state)
{
    const Bank &b = bank(int(state.range(0)));
    FrmMain *w = workspace(b);
    for (auto _ : state) {
        state.PauseTiming();
        showFirstStep(w, b.walked, state.range(1) != 0);
        ModData::CurTmNo = int16_t(b.walked + 1);
        state.ResumeTiming();
        w->setData();
        w->repaint();
        state.PauseTiming();
        PictureStore::instance().waitForPrefetch();   // its own look-ahead is not this change's
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextQuestion)->Apply(questionsAndLookAhead);

// The workspace built and loaded (the start of a practice, before Timer2
// is armed), then unloaded.
void BM_LoadWorkspace(benchmark::State &state)
{
    bank(10).activate();
    for (auto _ : state) {
        FrmMain::instance();
        state.PauseTiming();
        FrmMain::unloadInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWorkspace)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FrmMain::unloadInstance();
    return 0;
}
