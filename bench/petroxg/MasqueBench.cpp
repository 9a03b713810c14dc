// Biaxial design of a rectangle 30/60 and a circle D 40 (360-gon, 36 bars): one call per iteration, with the moment
// direction turning from call to call so that no two calls design the same action. Figure: under 2 ms per call.
#include "tests/platform/petroxg/MasqueRecords.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void design(benchmark::State &state, PXG_MasqueIn in, double n, double m) {
    PXG_MasqueOut out;
    int k = 0;
    for (auto _ : state) {
        const double a = 0.37 * (k++ % 17);
        in.N = float(n);
        in.My = float(m * std::cos(a));
        in.Mz = float(0.5 * m * std::sin(a));
        CalcBEMEMASQUE(0, 0, &in, &out);
        benchmark::DoNotOptimize(out);
    }
}

void Rectangle(benchmark::State &state) {
    design(state, masquetest::record(1, {30.0F, 60.0F}), -400.0, 250.0);
}
void Circle(benchmark::State &state) {
    design(state, masquetest::record(7, {40.0F}), -300.0, 150.0);
}

BENCHMARK(Rectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(Circle)->Unit(benchmark::kMicrosecond);

} // namespace
