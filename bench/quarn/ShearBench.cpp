// Shear design of a whole beam at the exact-mode bound: 20 spans of 50 design points, 3331 sign variants at every
// point (3 · 3331 + 6 = 9999 list records), one concrete-design library call per variant.
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/ShearDesign.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/TransferFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace quarn;

namespace {

// Fills the global blocks with a 20-span beam, replaces the seams of the design code by fixed
// functions and times one TRAVQBEM run over it. The blocks and seams are shared state, so
// SetUpBeam resets both before it fills them and the benchmark resets the seams at the end.
// TRAVQBEM takes its input from there, not from arguments. The replaced seams return constants or
// simple formulas, which keeps the cost of finding real internal forces out of the measured time.
constexpr int kVariants = 3331;

void SetUpBeam() {
    ResetAllBlocks();
    ResetSeams();
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    auto &qm = blk::QUERMATE;
    blk::KESTFLAGS.KEINERTF = 1; // no report
    qm.FCK = 30.0f;
    qm.FYK = qm.FYK_S = 500.0f;
    qm.GAMMA_CG = 1.5f;
    qm.GAMMA_SG = qm.GAMMA_SG_S = 1.15f;
    qm.BETONKAT = "N";
    // 2^11 + 2^10 + 2^8 + 2^1 + 2^0 = 3331 variants.
    const int entries[5] = {11, 10, 8, 1, 0};
    blk::EINWIRKUNG.NKOMB = 5;
    for (int k = 1; k <= 5; ++k) {
        blk::KOMBTAB.ART(k) = 1;
        blk::KOMBTAB.ANZ(k) = entries[k - 1];
    }
    st.NFELD = 20;
    for (int i = 1; i <= 20; ++i) {
        // Span i lies between supports i and i + 1. Each support position builds on the one
        // before, so the loop has to run upwards.
        st.IAUFL_L(i) = i;
        st.IAUFL_R(i) = i + 1;
        st.XAUFL(i + 1) = st.XAUFL(i) + 5.0f;
        st.IARTL(i) = st.IARTR(i) = 2;
        sw.NPKT(i) = 50;
        // Points lie 0.1 apart, from 0 to 4.9 in a span of 5.0, and IPERM keeps them in their
        // natural order.
        for (int k = 1; k <= 50; ++k) {
            sw.XPKT(i, k) = 0.1f * static_cast<float>(k - 1);
            qm.IPERM(i, k) = k;
            blk::EXTREMWERTE.PKTART(i, k) = "0000000000";
        }
    }
    qm.UEBERGABEDATEI = "bench.kxc";
    st.IUNG1 = kTransferFileUnit;
    WriteTransferFile(
        [](int, int, int &typ, Array1<float, 9> &q, float &h, float &a, int &slab, float &hz) {
            typ = 1;
            q(1) = 30.0f;
            q(2) = 60.0f;
            h = 60.0f;
            a = 1800.0f;
            slab = 2;
            hz = 0.0f;
        },
        [](float, float &d2, float &d1, float &as2, float &as1, int &ranges, float &z1, float &z2, int &ai,
           float &angle) {
            d2 = d1 = 5.0f;
            as2 = as1 = 0.0f;
            ranges = ai = 0;
            z1 = z2 = angle = 0.0f;
        });
    auto &s = Seams();
    s.effectiveDepthAt = [](float) { return 55.0f; };
    s.sectionAt = [](float) {
        QuerAnStelle q;
        q.kind = 1;
        q.dims[0] = 30.0f;
        q.dims[1] = 60.0f;
        q.h = 60.0f;
        return q;
    };
    s.combinationMoment = [](int, int, std::string_view, int) { return 100.0f; };
    s.combinationTorsion = [](int, int, std::string_view, int) { return 0.0f; };
    s.combinationShear = [](int, int point, std::string_view, int k) { return 100.0f + point + 0.01f * k; };
    s.nextVariant = [](int n, int, int point, int, int, float &m, float &v, float &t, int &k, std::string &) {
        // n counts from 1: the return value 0 delivers a variant and 1 ends the list, so n = 3331
        // is the last one delivered.
        if (n > kVariants)
            return 1;
        m = 100.0f;
        t = 0.0f;
        k = 1 + n % 5;
        // The shear changes with point and variant: point 10 and n = 250 give 100 + 10 + 0.5 =
        // 110.5. It repeats after 100 variants.
        v = 100.0f + point + 0.01f * static_cast<float>(n % 100);
        return 0;
    };
}

void BM_TravqbemExactBound(benchmark::State &state) {
    const auto folder = std::filesystem::temp_directory_path() / "quarn_shear_bench";
    std::filesystem::create_directories(folder);
    // The transfer file has a name without a folder, so the current folder is moved to a temporary
    // one before SetUpBeam writes it.
    std::filesystem::current_path(folder);
    SetUpBeam();
    for (auto _ : state)
        benchmark::DoNotOptimize(TRAVQBEM());
    CloseAllUnits();
    ResetSeams();
}
// One iteration already covers 20 · 50 · 3331 = 3,331,000 variants, so the library is told not to
// look for a repeat count.
BENCHMARK(BM_TravqbemExactBound)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
