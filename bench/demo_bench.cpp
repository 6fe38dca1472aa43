// The demonstration on the sample bank: one step laid out with its pictures
// cached (goal: under 1 ms), and a whole unit demonstrated from the panel on
// the real clock, with the lateness of a 100 ms tick beside it (goal: under
// 10 ms; on a busy machine the scheduler adds its own, so the longest
// processor time of one event is reported too) and the resident memory
// (the practice's limit: 80 MiB).
#include "bank.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "demo/frmyanshi.h"
#include "session/frmtm.h"
#include "session/papertable.h"
#include "session/questionset.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "session/sessionwindows.h"
#include "session/workspacelink.h"
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The application, timing the processor time of every event it dispatches
// from the event loop: the longest one is the most a tick can be made late
// by the program itself, whatever else the machine runs.
class BenchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        const double start = cpuMs();
        const bool r = QApplication::notify(receiver, event);
        m_longest = std::max(m_longest, cpuMs() - start);
        --m_depth;
        return r;
    }
    double takeLongest()
    {
        const double l = m_longest;
        m_longest = 0;
        return l;
    }

private:
    static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    }
    int m_depth = 0;
    double m_longest = 0;
};

// The sample bank in a temporary folder, and the session wired as the program wires it.
struct SampleBank {
    QTemporaryDir dir;
    bankgen::Bank bank;
    SampleBank()
    {
        bank.programDir = dir.path();
        bankgen::writeAll(bank);
    }
    void use() const
    {
        ModData::resetAll();
        ModData::ScaleX = ModData::ScaleY = 1;
        ModData::AppPath = bank.programDir;
        ModData::DataDir = bank.dataDir();
        session::linkWorkspace();
        session::installSessionWindows();
        session::setCloseHome([] {});
        session::setReturnHome([](int) {});
        session::setDemoHandOff(&FrmYanShi::start);
        FrmYanShi::setHandBack([] { FrmTm::instance()->takeQuestionBack(); });
    }
    // The unit's question count, as the program reads it from the paper table.
    static int questions(int unit)
    {
        return PaperTable::read(bankfiles::paperTableFile(ModData::DataDir)).unitQuestionCount(unit);
    }
    // A whole-unit practice, as the home screen starts it.
    static void startUnit(int unit)
    {
        ModData::SetKind = setkind::kWholeUnit;
        ModData::SetIndex = int16_t(unit);
        ModData::KsModel = ksmodel::kPractice;
        questionset::setWholeUnit(unit, questions(unit));
        questionset::presetStates(QString());
        session::startLianXi();
    }
};

SampleBank &sample()
{
    static SampleBank b;
    return b;
}

void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident memory of the process in MiB: "VmRSS" now, "VmHWM" its peak.
double residentMiB(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts the peak over from the present resident size.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void closeAll()
{
    FrmYanShi::unloadInstance();
    FrmTm::unloadInstance();
    FrmMain::unloadInstance();
}

// The two first steps of a question (a context menu, then typing in a
// dialog) laid out in turn, their pictures in the cache after the first
// round. A new window every few layouts: a demonstration bounds its layouts.
void BM_DemoStepLayout(benchmark::State &state)
{
    sample().use();
    SampleBank::startUnit(2);
    pump(600);
    ModData::CurTmNo = int16_t(std::min<int>(10, ModData::TmCount));
    ModData::DemoRunning = ModData::kTrue;
    FrmYanShi *demo = nullptr;
    int64_t n = 0;
    for (auto _ : state) {
        if (n % 4 == 0) {
            state.PauseTiming();
            FrmYanShi::start();
            demo = FrmYanShi::instance();
            state.ResumeTiming();
        }
        demo->DemoStep = int16_t(1 + n++ % 2);
        demo->setData();
    }
    ModData::DemoRunning = ModData::kFalse;
    closeAll();
}
BENCHMARK(BM_DemoStepLayout)->Unit(benchmark::kMicrosecond);

// Every question of a unit demonstrated from the panel, on the real clock,
// a precise 100 ms timer measuring how late its ticks come meanwhile.
void BM_DemoUnit(benchmark::State &state)
{
    const int unit = int(state.range(0));
    for (auto _ : state) {
        sample().use();
        PictureStore::instance().clear();
        lineindex::clear();
        resetPeak();
        state.counters["start_MiB"] = residentMiB("VmRSS:");
        SampleBank::startUnit(unit);
        pump(600);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, worst = 0;
        std::vector<qint64> late;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(100);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (last) late.push_back(std::max<qint64>(0, now - last - 100));
            last = now;
        });
        probe.start();
        static_cast<BenchApp *>(qApp)->takeLongest();
        FrmTm *panel = FrmTm::instance();
        const int count = ModData::TmCount;
        for (int tm = 1; tm <= count; ++tm) {
            if (ModData::CurTmNo != tm) {
                ModData::CurTmNo = int16_t(tm);
                panel->DqExam();
                pump(200);
            }
            QMetaObject::invokeMethod(panel->CmdGN(7), "Click");
            pump(300);
            while (FrmYanShi::isLoaded()) pump(50);
            pump(150);
        }
        probe.stop();
        std::sort(late.begin(), late.end());
        worst = late.empty() ? 0 : late.back();
        state.counters["ticks"] = double(late.size());
        state.counters["max_late_ms"] = double(worst);
        state.counters["p99_late_ms"] = late.empty() ? 0 : double(late[late.size() * 99 / 100]);
        state.counters["longest_event_cpu_ms"] = static_cast<BenchApp *>(qApp)->takeLongest();
        state.counters["peak_MiB"] = residentMiB("VmHWM:");
        state.counters["seconds"] = double(clock.elapsed()) / 1000;
        closeAll();
    }
}
BENCHMARK(BM_DemoUnit)->Arg(2)->ArgName("unit")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // As the program does: decoded screenshots in mappings of their own.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
