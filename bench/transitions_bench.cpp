#include "runtime/media/Transition.h"

#include <benchmark/benchmark.h>

namespace {

// The finale's case: pictures of 446 x 447 brought into a box of 443 x 456, scaled to
// cover it once, as the layer does when a picture is assigned.
const QSize Box(443, 456);

QImage picture(QRgb colour)
{
    QImage image(446, 447, QImage::Format_RGB32);
    image.fill(colour);
    return Transition::covering(image, Box);
}

// One iteration renders one frame; progress walks through the transition so every
// frame of the effect is measured, not only one position of its edge.
void renderFrame(benchmark::State& state)
{
    const int effect = static_cast<int>(state.range(0));
    const QImage from = picture(qRgb(200, 40, 40));
    const QImage to = picture(qRgb(30, 90, 220));
    QImage target(Box, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    constexpr int Steps = 32;
    for (auto _ : state) {
        Transition::render(effect, from, to, double(step) / Steps, target);
        step = (step + 1) % (Steps + 1);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(effect == 1 ? "crossfade" : "effect " + std::to_string(effect));
}

// Once per picture the finale puts: scaling it to cover the box.
void coverBox(benchmark::State& state)
{
    QImage image(446, 447, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    for (auto _ : state)
        benchmark::DoNotOptimize(Transition::covering(image, Box).constBits());
}

BENCHMARK(coverBox)->Unit(benchmark::kMillisecond);
BENCHMARK(renderFrame)->Arg(24)->Arg(64)->Arg(39)->Arg(68)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
