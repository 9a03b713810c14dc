// Shear and torsion design of a 30/60 beam: one call per iteration, the sign of the shear and the shear itself
// changing from call to call as when every sign variant of a combination is designed. Figure: under 5 µs per call.
#include "platform/petroxg/petroxg.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

PXG_SchubIn beam(int code, int country, float theta, float ted) {
    PXG_SchubIn in;
    std::memset(&in, 0, sizeof in);
    in.iNorm = code;
    in.iLand = country;
    in.Med = 150.0f;
    in.Ted = ted;
    in.zeta = 0.9f;
    in.art = 'N';
    in.fck = 30.0f;
    in.fywk = 500.0f;
    in.gamma_c = 1.5f;
    in.gamma_s = 1.15f;
    in.typ = 1;
    in.quer[0] = 30.0f;
    in.quer[1] = 60.0f;
    in.d1 = in.d2 = 5.0f;
    in.Asl_u = 16.5f;
    in.alpha = 90.0f;
    in.theta = theta;
    return in;
}

void design(benchmark::State &state, PXG_SchubIn in) {
    PXG_SchubOut out;
    int k = 0;
    for (auto _ : state) {
        in.Ved = static_cast<float>((k % 2 == 0 ? 1 : -1) * (50 + 37 * (k % 23)));
        ++k;
        benchmark::DoNotOptimize(SchubCalc(&in, &out));
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(design, ec2_chosen_angle, beam(PXG_CODE_EC2, 0, 0.0f, 0.0f));
BENCHMARK_CAPTURE(design, ec2_torsion, beam(PXG_CODE_EC2, 0, 0.0f, 40.0f));
BENCHMARK_CAPTURE(design, din_chosen_angle, beam(PXG_CODE_DIN1045_1, 0, 0.0f, 0.0f));
BENCHMARK_CAPTURE(design, din_torsion, beam(PXG_CODE_DIN1045_1, 0, 0.0f, 40.0f));
BENCHMARK_CAPTURE(design, din_given_angle, beam(PXG_CODE_DIN1045_1, 0, 39.8f, 0.0f));
BENCHMARK_CAPTURE(design, sia_chosen_angle, beam(PXG_CODE_SIA262, 0, 0.0f, 0.0f));

} // namespace
