// The system picture of a long beam: 20 spans, 200 loads in two groups. Aim: under 100 ms per picture (Release).
#include "platform/gdi/kestgdi.h"
#include "plot/PlotT.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Sets up 21 supports at a spacing of 5 and 200 loads once, then times drawing the picture and
// deleting it again. Each handle is released within its iteration, so pictures do not pile up over
// a long run.
void SetUpBeam() {
    PlotT_Init(1, 4.0f, 0.7f, 0);
    for (int i = 1; i <= 21; ++i)
        PlotT_SetAufl(1, i, i == 1 ? "A" : "", 5.0f * (i - 1), 1, 0, i == 1 ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    // Each span gets ten loads of one kind and group, because 20 is a multiple of 4: k = 2, 22, 42
    // all give span 3, group 0 and the second kind.
    for (int k = 0; k < 200; ++k) {
        const int span = 1 + k % 20;
        const int group = k % 2;
        if (k % 4 < 2)
            PlotT_SetLast(1, 1, span, 0.5f * (k % 5), 2.0f, 5.0f + k % 7, 8.0f + k % 3, group, 2 + group,
                          group ? "q" : "g", "", 0);
        else
            PlotT_SetLast(1, 2, span, 0.7f * (k % 6), 0.0f, 20.0f + k % 11, 0.0f, group, 2 + group, group ? "q" : "g",
                          "", 0);
    }
}

void SystemPicture20Spans200Loads(benchmark::State &state) {
    setenv("KEST_NO_SLEEP", "1", 1);
    SetUpBeam();
    for (auto _ : state) {
        const int32_t h = PlotT_Last(1, "", 160.0f, 0.0f, 0, 3, 1, 1, "/dev/null", "", nullptr);
        benchmark::DoNotOptimize(h);
        PlotT_DeleteMetaFile(h);
    }
    PlotT_Close();
}
BENCHMARK(SystemPicture20Spans200Loads)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
