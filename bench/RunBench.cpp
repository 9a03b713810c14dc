// Whole runs as kest does them, in process: the document is read, the module (libBrix.so, libquarnDINr.so) is
// loaded once and called with the report on, the document is saved. The time of each stage is reported as a
// counter in seconds per run: "input" reading the document and the module's input stage, then one counter per status
// text the module shows (Brix: "calc" from "Berechnung starten" to "Ausgabe erzeugen", "report" from there to its
// end; quarnDINr: "analysis" from "Berechnung", "design" from "Bemessung", "report" from "Ausgabe abschließen" to the
// end; its "input" holds the report's input chapters), and "save". The pictures are drawn inside the report stages.
// "max_rss_MB" is the peak resident memory of the process while the benchmark's runs go on, "page_faults" the page
// faults per run (getrusage, minor and major).
// Targets (Release, one core): Brix 39 spans < 0.15 s, biaxial < 0.8 s, 5 spans no slower than 10; quarnDINr 20
// spans < 0.25 s; the Brix run grows by at most 2.0x from 20 to 39 spans. Unusual positions: Brix one 0.05 m span
// with 298 loads in 24 actions < 2 s and < 300 MB (also with the actions in three alternative groups); Brix spans
// that each of 24 actions loads (three spans with alternative groups, four without) < 1.5 s and < 300 MB; quarnDINr
// fatigue with torsion, 6 actions < 1 s; quarnDINr shear with torsion, 6 actions on 3 and on 15 spans, every sign
// variant of the ultimate combinations walked < 1 s. The torsion family (8-24 actions, 0-3 groups, 1-6 spans)
// <= 2 s and < 300 MB; the short span with 276 loads of every kind < 2 s and < 300 MB; reports of every state
// < 400 MB for every span count, 20 spans < 10 s; the 39-span beam fewer than 6,000 page faults. The family with
// loads at random places (8-24 actions, 0-6 groups, 1-6 spans) and the documents with loads where a user put them
// <= 2 s and < 300 MB.
#include "bench/BenchDocuments.h"
#include "host/EnvironmentAnswers.h"
#include "host/ModuleLibrary.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "platform/zirev/zirev.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Stage names by the status text that starts them, per module.
const std::map<std::string, std::string> kBrixStages = {{"Programmstart", "input"},
                                                        {"Eingabedatei anlesen", "input"},
                                                        {"Berechnung starten", "calc"},
                                                        {"Berechnung", "calc"},
                                                        {"Ausgabe erzeugen", "report"}};
const std::map<std::string, std::string> kQuarnStages = {{"Programmstart", "input"},
                                                         {"Eingabedatei anlesen", "input"},
                                                         {"Berechnung", "analysis"},
                                                         {"Bemessung", "design"},
                                                         {"Ausgabe abschlie\xDF"
                                                          "en",
                                                          "report"}}; // Windows-1252, as the module passes it

struct StageClock {
    const std::map<std::string, std::string> *stages = nullptr;
    std::string stage = "input";
    Clock::time_point since;
    std::map<std::string, double> seconds;

    void Switch(const std::string &next, Clock::time_point now) {
        seconds[stage] += std::chrono::duration<double>(now - since).count();
        stage = next;
        since = now;
    }
};

void OnStatus(void *user, int kind, const char *text, int) {
    auto *clock = static_cast<StageClock *>(user);
    if (kind != 0 || !text)
        return;
    const auto it = clock->stages->find(text);
    if (it != clock->stages->end() && it->second != clock->stage)
        clock->Switch(it->second, Clock::now());
}

int OnMessageBox(void *, const char *, const char *, unsigned int) {
    return 1;
}

using BrixCalc = void (*)(int, int);
using QuarnCalc = int (*)(int, int);

std::string ProgramPath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}

void WholeRun(benchmark::State &state, kest::ModuleKind kind, const std::string &document) {
    std::string pattern = (fs::temp_directory_path() / "kest-run-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    fs::create_directory(folder / "work");
    const fs::path input = folder / "position.xml";
    std::ofstream(input, std::ios::binary) << document;
    const fs::path before = fs::current_path();
    {
        const std::string program = ProgramPath();
        const kest::ModuleLibrary module(kind, kest::ModuleLibrary::Folder(std::getenv("KEST_MODULE_DIR"), program));
        void *entry = module.Export(kind == kest::ModuleKind::Brix ? "BRIX_Calc" : "QUARN_Calc");
        kest::HostFacts facts;
        facts.module = kind;
        facts.document = input.string();
        facts.programDir = fs::path(program).parent_path().string();
        facts.resourceDir = kest::ModuleLibrary::Folder(nullptr, program);
        RUV_HostClearEnv();
        for (const auto &[key, value] : kest::EnvironmentAnswers(facts))
            RUV_HostSetEnv(key.c_str(), value.c_str());
        StageClock clock;
        clock.stages = kind == kest::ModuleKind::Brix ? &kBrixStages : &kQuarnStages;
        RUV_HostSetStatusCallback(&OnStatus, &clock);
        RUV_HostSetMessageBoxCallback(&OnMessageBox, nullptr);
        fs::current_path(folder / "work");
        const auto run = [&](int doc) {
            if (kind == kest::ModuleKind::Brix)
                reinterpret_cast<BrixCalc>(entry)(doc, 1);
            else
                reinterpret_cast<QuarnCalc>(entry)(doc, 1);
        };
        // One run first, untimed: the libraries the module loads on its way are mapped then.
        const int first = ZIREV_OpenDoc(input.c_str());
        run(first);
        ZIREV_CloseDoc(first);
        clock.seconds.clear();
        // The peak resident memory from here on: the heap gives back what earlier runs freed, and the kernel's
        // high-water mark starts again at what is resident then.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        rusage start{};
        ::getrusage(RUSAGE_SELF, &start);
        for (auto _ : state) {
            clock.stage = "input";
            clock.since = Clock::now();
            const int doc = ZIREV_OpenDoc(input.c_str());
            run(doc);
            clock.Switch("save", Clock::now());
            ZIREV_SaveDocAs(doc, (folder / "saved.xml").c_str());
            ZIREV_CloseDoc(doc);
            clock.Switch("input", Clock::now());
        }
        RUV_HostSetStatusCallback(nullptr, nullptr);
        RUV_HostSetMessageBoxCallback(nullptr, nullptr);
        fs::current_path(before);
        for (const auto &[stage, seconds] : clock.seconds)
            if (seconds > 0)
                state.counters[stage + "_s"] = seconds / static_cast<double>(state.iterations());
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        state.counters["max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["page_faults"] =
            static_cast<double>(usage.ru_minflt + usage.ru_majflt - start.ru_minflt - start.ru_majflt) /
            static_cast<double>(state.iterations());
        state.counters["report_bytes"] = static_cast<double>(fs::file_size(folder / "position.rtf"));
    }
    fs::remove_all(folder);
}

void BM_BrixRun(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixBeam(false, static_cast<int>(state.range(0)), true));
}
void BM_BrixRunBiaxial(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixBeam(true, static_cast<int>(state.range(0)), true));
}
void BM_QuarnRun(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Quarn, bench::QuarnBeam(static_cast<int>(state.range(0))));
}

// The argument: the number of alternative groups of four variable actions.
void BM_BrixManyLoads(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixManyLoads(298, 24, static_cast<int>(state.range(0))));
}
// The argument: the number of actions (12 in three alternative groups of four).
void BM_BrixManyActionsSpans(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixManyActionsSpans(static_cast<int>(state.range(0))));
}
// The arguments: the number of actions and of spans, none of the actions alternatives.
void BM_BrixManyActionsSpansNoGroups(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix,
             bench::BrixManyActionsSpans(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0));
}
// The arguments: the number of actions and of spans, twelve of the actions in three alternative groups of four.
void BM_BrixManyActionsSpansGroups(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix,
             bench::BrixManyActionsSpans(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 3));
}
// The argument: the number of actions on three spans, in point loads of both senses.
void BM_BrixManyPointActions(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixManyPointActions(static_cast<int>(state.range(0))));
}
// The torsion family. The arguments: the number of actions, of alternative groups of four and of spans.
void BM_BrixTorsionActions(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix,
             bench::BrixTorsionActions(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                       static_cast<int>(state.range(2))));
}
// The argument: the number of loads on the short span.
void BM_BrixShortSpan(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixShortSpan(static_cast<int>(state.range(0))));
}
// The argument: the number of 5 m spans drawn with every state and every combination.
void BM_BrixAllStates(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix, bench::BrixAllStates(static_cast<int>(state.range(0))));
}
// The family of documents with loads at random places. The argument: the member (bench::RandomFamily).
void BM_BrixRandomLoads(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Brix,
             bench::BrixRandomLoads(bench::RandomFamily().at(static_cast<size_t>(state.range(0)))));
}
// Documents whose loads stand where a user put them. The argument: the document (bench::PlacesDocuments).
void BM_BrixPlaces(benchmark::State &state) {
    const auto documents = bench::PlacesDocuments();
    const auto &[name, text] = documents.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(name);
    WholeRun(state, kest::ModuleKind::Brix, text);
}
// Documents of the shapes neither family above holds. The argument: the document (bench::WideDocuments).
void BM_BrixWide(benchmark::State &state) {
    const auto documents = bench::WideDocuments();
    const auto &[name, text] = documents.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(name);
    WholeRun(state, kest::ModuleKind::Brix, text);
}
void BM_QuarnFatigueTorsion(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Quarn, bench::QuarnFatigueTorsion(static_cast<int>(state.range(0))));
}
void BM_QuarnShearTorsion(benchmark::State &state) {
    WholeRun(state, kest::ModuleKind::Quarn,
             bench::QuarnTorsion(static_cast<int>(state.range(0)), false, static_cast<int>(state.range(1))));
}

} // namespace

// The scaling series: 5, 10, 20 and 39 spans (quarnDINr holds at most 20).
BENCHMARK(BM_BrixRun)->Arg(5)->Arg(10)->Arg(20)->Arg(39)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BrixRunBiaxial)->Arg(39)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QuarnRun)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK(BM_BrixManyLoads)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BrixManyActionsSpans)->Arg(8)->Arg(14)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixManyActionsSpansNoGroups)
    ->Args({8, 4})
    ->Args({16, 4})
    ->Args({24, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BrixManyActionsSpansGroups)->Args({24, 4})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixManyPointActions)->Arg(16)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixTorsionActions)
    ->ArgsProduct({{8, 16, 24}, {0, 1, 3}, {3}})
    ->Args({24, 2, 3})
    ->Args({24, 0, 1})
    ->Args({24, 1, 1})
    ->Args({24, 1, 4})
    ->Args({16, 3, 6})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BrixShortSpan)->Arg(276)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixRandomLoads)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixPlaces)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixWide)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BrixAllStates)->Arg(10)->Arg(20)->Arg(39)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QuarnFatigueTorsion)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Actions and spans: 6 actions on 15 spans are the most loads the input holds for them.
BENCHMARK(BM_QuarnShearTorsion)->Args({4, 3})->Args({6, 3})->Args({6, 15})->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
