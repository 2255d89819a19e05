// One hour of the opening cycle under the virtual clock: the wall time it takes and the
// pictures decoded after load (the show must decode none per tick).
#include "app/Run.h"
#include "app/RunMode.h"
#include "fakes/FakePlatform.h"
#include "runtime/controls/Picture.h"
#include "runtime/time/VirtualScheduler.h"
#include "show/TavoForm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void OneHourOfShow(benchmark::State& state)
{
    constexpr int64_t Hour_ms = 60 * 60 * 1000;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    int decodesAfterLoad = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FakePlatform platform;
        platform.process().arguments = "/S";
        platform.desktop().screen_px = { 1920, 1080 };
        VirtualScheduler scheduler(QDateTime(QDate(2026, 1, 14), QTime(20, 0)));
        Run run(platform, scheduler);
        run.start(RunMode::of(platform.process().arguments));
        run.forms.tavoForm->Xform().finishLoading();
        run.forms.tavoForm->X2Form().finishLoading();
        const int loaded = Pictures::decodeCount();
        state.ResumeTiming();

        for (int64_t t = 0; t < Hour_ms; t += 1000) {
            scheduler.advanceTo(t);
            // Paint what the ticks changed, as the real event loop would.
            QCoreApplication::sendPostedEvents();
        }

        decodesAfterLoad += Pictures::decodeCount() - loaded;
    }
    state.counters["decodes_after_load"] = decodesAfterLoad;
}

BENCHMARK(OneHourOfShow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
