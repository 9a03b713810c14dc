// A whole Brix calculation up to the end of the design passes (driver steps 1–14) on the input's largest beam:
// 39 spans of 5.4 and 4.2 m alternating on 40 supports, a permanent load, an imposed load span by span (39 load
// cases), snow and a second imposed load over all spans (42 load cases). Second case: the second imposed load as
// horizontal wind, which makes the design biaxial and walks every load state. Targets: 0.3 s and 3 s on one core.
#include "brix/design/C1Bemessung.h"
#include "brix/frame/C1KEST.h"
#include "brix/frame/C1StabInput.h"
#include "brix/frame/Diagnose.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "platform/zirev/zirev.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string dokument(bool wind) {
    std::string system = "<system>\n";
    for (int i = 0; i <= 39; ++i) {
        const double l = i == 0 ? 0.0 : (i % 2 == 1 ? 5.4 : 4.2);
        system += "<field length=\"" + std::to_string(l) +
                  "\"><support cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" breite=\"24.0\"/></field>\n";
    }
    system += "</system>\n";
    std::string lasten = "<lasten>\n";
    for (int f = 1; f <= 39; ++f) {
        lasten += "<last feld=\"" + std::to_string(f) +
                  "\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"20.0\" la=\"0.0\" ll=\"-1.0\"/>\n";
        lasten += "<last feld=\"" + std::to_string(f) +
                  "\" richtung=\"1\" art=\"1\" einwirkung=\"2\" qa=\"10.0\" la=\"0.0\" ll=\"-1.0\"/>\n";
    }
    lasten += "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"3\" qa=\"3.0\" la=\"0.0\" ll=\"-2.0\"/>\n";
    lasten += std::string("<last feld=\"1\" richtung=\"") + (wind ? "2" : "1") +
              "\" art=\"1\" einwirkung=\"4\" qa=\"4.0\" la=\"0.0\" ll=\"-2.0\"/>\n";
    lasten += "</lasten>\n";
    const char *einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"0\" einwNichtAufteilen=\"0\"/>\n"
                       "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
                       "<einwirkung einw=\"3\" indexKLED=\"1\" indexKategorie=\"4\" desc=\"S\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n"
                       "<einwirkung einw=\"4\" indexKLED=\"1\" indexKategorie=\"1\" desc=\"Q2\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n";
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2.0\"><input>\n") +
           "<steu norm=\"EC2\" nachweis=\"1\"/>\n<ausg protSyst=\"1\"/>\n"
           "<trag einzelLast=\"1\" umlagerungY=\"1\" uFaktor=\"15\" mindestM=\"1\" indexDubi=\"2\"/>\n" +
           system + "<gelenke/>\n" + lasten + "<quer art=\"1\" b=\"30.0\" d=\"60.0\"/>\n" +
           "<mate><beton><Objekt Name=\"C30/37\"/></beton><stahl_biegebewehrung><Objekt Name=\"B500B\"/>"
           "</stahl_biegebewehrung><stahl_schubbewehrung><Objekt Name=\"B500B\"/></stahl_schubbewehrung></mate>\n"
           "<bewehrungsangaben><bewe l=\"187.2\" d1=\"5.0\" d2=\"5.0\"/></bewehrungsangaben>\n"
           "<lastUeberlagerung version=\"1\"><einwirkungen>" +
           einw + "</einwirkungen></lastUeberlagerung>\n</input></position>\n";
}

void Lauf(benchmark::State &state, bool wind) {
    std::string ordner = (std::filesystem::temp_directory_path() / "brixbench-XXXXXX").string();
    if (!::mkdtemp(ordner.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(ordner);
    std::ofstream("position.xml") << dokument(wind);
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
    std::ofstream("position.xml") << dokument(false);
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
