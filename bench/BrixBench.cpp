// A whole Brix calculation up to the end of the design passes (driver steps 1–14) on the input's largest beam:
// 39 spans of 5.4 and 4.2 m alternating on 40 supports, a permanent load, an imposed load span by span (39 load
// cases), snow and a second imposed load over all spans (42 load cases). Second case: the second imposed load as
// horizontal wind, which makes the design biaxial and walks every load state. Targets: 0.3 s and 3 s on one core.
#include "brix/design/C1Bemessung.h"
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "bench/BenchDocuments.h"
#include "platform/zirev/zirev.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void Lauf(benchmark::State &state, bool wind) {
    std::string ordner = (std::filesystem::temp_directory_path() / "brixbench-XXXXXX").string();
    if (!::mkdtemp(ordner.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(ordner);
    std::ofstream("position.xml") << bench::BrixBeam(wind);
    std::array<double, 5> zeiten{};
    for (auto _ : state) {
        const int doc = ZIREV_OpenDoc("position.xml");
        {
            C1KEST kest("", "", doc, 1, 1, 1);
            C1StabInput input(kest);
            input.LiesRoot();
            input.LiesInfo();
            input.LiesAusg();
            input.LiesNormTrag();
            input.LiesSystem();
            input.LiesGelenke();
            input.LiesLasten();
            input.LiesMate();
            input.LiesQuer();
            input.LiesBewehrungsangaben();
            input.LiesEinwirkungen();
            input.LiesSicherheitsbeiwerte();
            input.LiesBrand();
            auto zadi = std::make_unique<C1ZadiXX>();
            auto basis = std::make_unique<C1Bemessung>();
            C1Stab stab(&kest, zadi.get(), basis.get());
            zadi->m_pInput = &input;
            stab.Calc(&input);
            zeiten = stab.m_Zeiten;
        }
        ZIREV_CloseDoc(doc);
    }
    const char *namen[5] = {"analysis_s", "locations_s", "pass1_s", "redistribution_s", "pass2_s"};
    for (int i = 0; i < 5; ++i)
        state.counters[namen[i]] = zeiten[static_cast<size_t>(i)];
    std::filesystem::current_path(vorher);
    std::filesystem::remove_all(ordner);
}

// The reduced load-state list at a span point of the beam above (kind-1 combinations of 42 entries).
void BM_SchnittgrKombListe(benchmark::State &state) {
    std::string ordner = (std::filesystem::temp_directory_path() / "brixbench-XXXXXX").string();
    if (!::mkdtemp(ordner.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(ordner);
    std::ofstream("position.xml") << bench::BrixBeam(false);
    const int doc = ZIREV_OpenDoc("position.xml");
    {
        C1KEST kest("", "", doc, 1, 1, 1);
        C1StabInput input(kest);
        input.LiesRoot();
        input.LiesInfo();
        input.LiesAusg();
        input.LiesNormTrag();
        input.LiesSystem();
        input.LiesGelenke();
        input.LiesLasten();
        input.LiesMate();
        input.LiesQuer();
        input.LiesBewehrungsangaben();
        input.LiesEinwirkungen();
        input.LiesSicherheitsbeiwerte();
        input.LiesBrand();
        auto zadi = std::make_unique<C1ZadiXX>();
        auto basis = std::make_unique<C1Bemessung>();
        C1Stab stab(&kest, zadi.get(), basis.get());
        zadi->m_pInput = &input;
        stab.Calc(&input);
        size_t anzahl = 0;
        double x = 1.7;
        for (auto _ : state) {
            // A fresh point each time, so nothing comes from the caches.
            x += 0.0003;
            anzahl = zadi->GetSchnittgrKombListe(20, x, 1, 1, C1ZadiX::ZustandsAuswahl()).size();
            benchmark::DoNotOptimize(anzahl);
        }
        state.counters["states"] = static_cast<double>(anzahl);
    }
    ZIREV_CloseDoc(doc);
    std::filesystem::current_path(vorher);
    std::filesystem::remove_all(ordner);
}

void BM_Brix39FelderEinachsig(benchmark::State &state) {
    Lauf(state, false);
}
void BM_Brix39FelderMitWind(benchmark::State &state) {
    Lauf(state, true);
}

} // namespace

BENCHMARK(BM_SchnittgrKombListe)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Brix39FelderEinachsig)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Brix39FelderMitWind)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
