// The linear frame solver on a long continuous beam: 40 spans of 10 members each, 80 load cases (a uniform load
// on each span, a point load in the middle of each span), solved through zadi_calc(11); and the member walk that
// reads the results back.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_ergebnis.h"
#include "brix/solver/zadi_records.h"
#include "brix/solver/zadi_stab_punkt.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a 40-span beam as records through dbm_put, solves it with zadi_calc(11) and times either
// the solving or the reading of the results. Both benchmarks work on the same record store, so
// each one calls build_model before it solves and ends a good run with dbm_free. The first
// rebuilds the model off the clock in each iteration; the second solves once, before its loop, and
// times only the walk over the finished results.
constexpr int kFelder = 40;
constexpr int kTeile = 10;
constexpr double kFeldLaenge = 6.0;
constexpr int kLastfaelle = 2 * kFelder;

// Only the springs at indices 0, 2 and 4 are set, for ux, uz and phiy; the others stay zero from
// the initialisation.
void put_gele(int nr, double ux, double uz, double phiy) {
    GeleRec g{};
    g.number = nr;
    g.spring[0] = ux;
    g.spring[2] = uz;
    g.spring[4] = phiy;
    dbm_put(KAP_GELE, nr, &g);
}

void build_model() {
    zadi_init(ZADI_TYP_EBEN);
    MateRec mate{};
    mate.number = 1;
    mate.e = 210000.0;
    mate.g = 81000.0;
    mate.alpha_t = 1e-5;
    mate.unit_weight = 78.5;
    mate.gamma_m = 1.1;
    dbm_put(KAP_MATE, 1, &mate);
    QuerRec quer{};
    quer.number = 1;
    quer.material = 1;
    quer.a = 72.7;
    quer.iy = 16270.0;
    quer.iz = 1040.0;
    quer.it = 37.3;
    quer.b = 17.0;
    quer.h = 36.0;
    dbm_put(KAP_QUER, 1, &quer);
    put_gele(1, -1.0, -1.0, 0.0); // pinned
    put_gele(2, 0.0, -1.0, 0.0);  // roller

    const int nknot = kFelder * kTeile + 1;
    // 401 nodes at a spacing of 0.6. Each tenth one is a support: i = 10 gives node 11 at x = 6.0.
    // Only node 1 gets the pinned record, so it alone holds the beam along its axis.
    for (int i = 0; i < nknot; ++i) {
        KnotRec k{};
        k.number = i + 1;
        k.x = kFeldLaenge * i / kTeile;
        if (i % kTeile == 0)
            k.gele = i == 0 ? 1 : 2;
        dbm_put(KAP_KNOT, k.number, &k);
    }
    for (int i = 1; i < nknot; ++i) {
        StabRec s{};
        s.number = i;
        s.node_a = i;
        s.node_b = i + 1;
        s.quer[0] = 1;
        dbm_put(KAP_STAB, i, &s);
    }
    for (int lf = 1; lf <= kLastfaelle; ++lf) {
        StlbRec l{};
        l.number = lf;
        dbm_put(KAP_STLB, lf, &l);
        // Load cases 1 to 40 and 41 to 80 both run through the spans 0 to 39: lf = 41 gives feld 0
        // again.
        const int feld = (lf - 1) % kFelder;
        for (int t = 0; t < kTeile; ++t) {
            const bool gleich = lf <= kFelder;
            if (!gleich && t != kTeile / 2)
                continue;
            LastRec last{};
            last.klasse = ZADI_LAST_STAB;
            // Load case 41 passes only t = 5 and so loads member 6, which starts at node 6, x =
            // 3.0, the middle of the first span.
            last.element = feld * kTeile + t + 1;
            last.lf = lf;
            last.type = gleich ? 15 : 9;
            last.ref = 7;
            if (gleich) {
                last.q[0] = 10.0;
                last.q[1] = 10.0;
            } else {
                last.q[2] = 50.0;
            }
            dbm_put(KAP_LAST, 0, &last);
        }
    }
}

void BM_Linear40Spans80LoadCases(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        build_model();
        state.ResumeTiming();
        const int r = zadi_calc(11);
        ZadiRec z{};
        dbm_get(KAP_ZADI, 1, &z);
        if (r != 0 || z.status_linear != 0) {
            // SkipWithError only marks the benchmark as failed; the loop has to be left by hand.
            state.SkipWithError("linear run failed");
            break;
        }
        benchmark::DoNotOptimize(dbm_nrec(KAP_EVLB));
    }
    dbm_free();
}
BENCHMARK(BM_Linear40Spans80LoadCases)->Unit(benchmark::kMillisecond);

void BM_MemberWalk40Spans80LoadCases(benchmark::State &state) {
    build_model();
    if (zadi_calc(11) != 0) {
        state.SkipWithError("linear run failed");
        return;
    }
    double summe = 0.0;
    for (auto _ : state) {
        zadi_erg_stab(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 0, 0, ZADI_PUNKTE_LASTEN, 4, 0.0,
                      [&](int, int, int, int n, const int *, const double *v, const ZadiErgPunkt *) {
                          // n counts from 1 and each point takes six values, so n = 3 reads v[16].
                          // The sum keeps the values in use.
                          summe += v[6 * (n - 1) + 4];
                          return 1;
                      });
    }
    benchmark::DoNotOptimize(summe);
    dbm_free();
}
BENCHMARK(BM_MemberWalk40Spans80LoadCases)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
