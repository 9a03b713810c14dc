// Speed of quarnDINr's analysis chain on a large beam: 20 spans of 6 m, action 1 permanent, action 2 divided over
// all spans (20 load cases), ten undivided variable actions in two alternative groups of five, two more, three
// accidental actions: 36 load cases. One iteration runs the system set-up, the loads, the combinations, the
// analysis, the extremes, the span maxima and the minimum moments, the design points with the transfer file, the
// redistribution (normal ductility, ratios from the sections) and the zero points (their report off) on a fresh
// document; the time per stage is reported as counters (seconds per run).
#include "bench/BenchDocuments.h"
#include "platform/zirev/zirev.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/analysis/MinimumMoments.h"
#include "quarn/analysis/Redistribution.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/analysis/SpanExtremes.h"
#include "quarn/analysis/SupportTorsion.h"
#include "quarn/analysis/ZeroPoints.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/WorkFiles.h"
#include "quarn/input/AnalysisInput.h"
#include "quarn/input/SystemSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point &from) {
    const auto now = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(now - from).count();
    from = now;
    return s;
}

void BM_QuarnAnalysisChain(benchmark::State &state) {
    using namespace quarn;
    const char *oldTmp = std::getenv("TMPDIR");
    const std::string keptTmp = oldTmp ? oldTmp : "";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarn-bench";
    std::filesystem::create_directories(folder / "tmp");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    {
        std::ofstream out("bench.xml", std::ios::binary);
        out << bench::QuarnBeam();
    }
    double setup = 0, loads = 0, combinations = 0, analysis = 0, extremes = 0, maxima = 0, points = 0,
           redistribution = 0, zeroPoints = 0;
    for (auto _ : state) {
        const int doc = ZIREV_OpenDoc("bench.xml");
        if (doc <= 0) {
            state.SkipWithError("the document does not load");
            break;
        }
        ResetAllBlocks();
        blk::KESTMODUL.MODULNAME = "QuarnDINr";
        MKEST_INIT(doc, 0, kModuleInstance);
        blk::SUSIAUSTAUSCH.LSTABMEM = kTrue;
        blk::SYSTGEOM.IMELDBASIS = 560;
        blk::SYSTGEOM.ISCRBASIS = 530;
        INITRAV();
        INIT_WERTE();
        auto t = std::chrono::steady_clock::now();
        try {
            LIESXML();
            TRAVSYST(0, 0, 0, 1);
            setup += Seconds(t);
            TRAVLAST();
            SETSYSTEMANDLASTEN4TORSION();
            loads += Seconds(t);
            ERMITTLELASTKOMBINATIONEN();
            CALC_TORSIONAUFLAGERMOMENTE();
            combinations += Seconds(t);
            TRAVUP(0, 0);
            DEDIZI();
            analysis += Seconds(t);
            FELDMQ();
            extremes += Seconds(t);
            MAXFELD();
            MINDESTM();
            maxima += Seconds(t);
            SORTX();
            blk::STEUERUNG.IUNG1 = kTransferFileUnit;
            QUERSPRUNG();
            WriteTransferFile(HBEMESS, BEWE);
            points += Seconds(t);
            UMLAGERN();
            redistribution += Seconds(t);
            blk::KESTFLAGS.KEINERTF = 1; // no report is open
            TRAVNULL();
            zeroPoints += Seconds(t);
        } catch (const QuarnStop &) {
            state.SkipWithError("the run stopped");
        }
        benchmark::DoNotOptimize(blk::SCHNITTWERTE.MFELDMAX(1));
        benchmark::DoNotOptimize(blk::SCHNITTWERTE.MSTUML(2));
        CloseAllUnits();
        EndRunTempFolder(false);
        ZIREV_CloseDoc(doc);
    }
    const double n = static_cast<double>(state.iterations());
    int loadCases = 0;
    for (int lf = 1; lf <= 42; ++lf)
        loadCases += blk::EINWIRKUNG.LFART(lf) != 0 ? 1 : 0;
    state.counters["loadCases"] = loadCases;
    state.counters["combinations"] = blk::EINWIRKUNG.NKOMB;
    state.counters["setup_s"] = setup / n;
    state.counters["loads_s"] = loads / n;
    state.counters["combinations_s"] = combinations / n;
    state.counters["analysis_s"] = analysis / n;
    state.counters["extremes_s"] = extremes / n;
    state.counters["maxima_s"] = maxima / n;
    state.counters["designPoints_s"] = points / n;
    state.counters["redistribution_s"] = redistribution / n;
    state.counters["zeroPoints_s"] = zeroPoints / n;
    state.counters["deltaSupport2"] = blk::SCHNITTWERTE.DELTAUML(2);
    std::filesystem::current_path(before);
    if (keptTmp.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", keptTmp.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(BM_QuarnAnalysisChain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
