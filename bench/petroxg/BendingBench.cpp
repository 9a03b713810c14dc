// BiegeCalc per call (target: under 50 µs): a rectangle with one layer, a T-beam with its compression zone in the
// web, a rectangle needing compression steel, a compressed column section and a circle.
#include "platform/petroxg/petroxg.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>

namespace {

// Fills one input record per section shape and times BiegeCalc on it, with the same record in each
// iteration. All cases share code, materials and steel distances; they differ only in section
// kind, dimensions, moment, axial force and the limit xd_max. The record is cleared first, so that
// fields not named here are zero and not random stack contents.
PXG_BiegeIn record(int kind, std::initializer_list<float> q, float M, float N, float limit) {
    PXG_BiegeIn in;
    std::memset(&in, 0, sizeof in);
    in.iNorm = 3;
    in.Med = M;
    in.Ned = N;
    in.fcd = 17.0f;
    in.fyd = 434.8f;
    in.Es = 200000.0f;
    in.eps_su = 25.0f;
    in.eps_cu = 3.5f;
    in.typ = kind;
    int i = 0;
    // The dimensions go into quer in list order from index 0, so the list must not be longer than
    // that array.
    for (float v : q) {
        in.quer[i++] = v;
    }
    in.d1 = 5.0f;
    in.d2 = 5.0f;
    in.xd_max = limit;
    return in;
}

void run(benchmark::State &state, const PXG_BiegeIn &in) {
    PXG_BiegeOut out;
    for (auto _ : state) {
        BiegeCalc(&in, &out);
        benchmark::DoNotOptimize(out);
    }
}

void BM_BiegeCalcRectangle(benchmark::State &state) {
    run(state, record(1, {30, 60}, 250, 0, 0));
}
void BM_BiegeCalcTBeamWeb(benchmark::State &state) {
    run(state, record(2, {100, 15, 30, 45, 0}, 1100, 0, 0));
}
// The only case with a limit other than 0: together with the doubled moment it sets this run apart
// from the plain rectangle.
void BM_BiegeCalcCompressionSteel(benchmark::State &state) {
    run(state, record(1, {30, 60}, 500, 0, 0.45f));
}
void BM_BiegeCalcColumn(benchmark::State &state) {
    run(state, record(1, {30, 60}, 300, -4000, 0));
}
void BM_BiegeCalcCircle(benchmark::State &state) {
    run(state, record(7, {40}, 100, -500, 0));
}

BENCHMARK(BM_BiegeCalcRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BiegeCalcTBeamWeb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BiegeCalcCompressionSteel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BiegeCalcColumn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BiegeCalcCircle)->Unit(benchmark::kMicrosecond);

} // namespace
