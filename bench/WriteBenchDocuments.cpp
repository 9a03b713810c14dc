// Writes the position documents of the benchmarks into a folder, to run them with kest (references before a
// change, profiles): bench_documents FOLDER.
#include "bench/BenchDocuments.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Collects pairs of a file name stem and a document text in one list, then writes each pair as an
// .xml file into the folder given on the command line. The texts come from the generators in the
// bench namespace; this code only picks their parameters and builds names that tell them apart.
// Nothing is written until every document has been generated. The stems must be unique, since two
// equal ones would end up in the same file.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "bench_documents FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // An existing folder is fine here, and files in it with the same names are overwritten; a
    // folder that cannot be created ends the program with an exception.
    std::filesystem::create_directories(folder);
    std::vector<std::pair<std::string, std::string>> docs;
    for (const int spans : {5, 10, 20, 39})
        docs.emplace_back("brix_run_" + std::to_string(spans), bench::BrixBeam(false, spans, true));
    // Differs from brix_run_39 only in the first argument, so the two can be compared directly.
    docs.emplace_back("brix_run_biaxial_39", bench::BrixBeam(true, 39, true));
    for (const int spans : {5, 10, 20})
        docs.emplace_back("quarn_run_" + std::to_string(spans), bench::QuarnBeam(spans));
    for (const int groups : {0, 1, 2, 3})
        docs.emplace_back("brix_many_loads_" + std::to_string(groups), bench::BrixManyLoads(298, 24, groups));
    for (const int actions : {8, 14, 24})
        docs.emplace_back("brix_many_actions_" + std::to_string(actions), bench::BrixManyActionsSpans(actions));
    // The last argument is 0 here and 3 in the brix_many_actions_groups_24_4 document below; with
    // 24 actions the two differ in nothing else. The 4 in the names is the second argument.
    for (const int actions : {8, 16, 24})
        docs.emplace_back("brix_many_actions_nogroups_" + std::to_string(actions) + "_4",
                          bench::BrixManyActionsSpans(actions, 4, 0));
    docs.emplace_back("brix_many_actions_groups_24_4", bench::BrixManyActionsSpans(24, 4, 3));
    for (const int actions : {16, 24})
        docs.emplace_back("brix_many_point_actions_" + std::to_string(actions), bench::BrixManyPointActions(actions));
    // The name repeats the tuple in its order: {16, 3, 6} becomes brix_torsion_16_3_6. Most rows
    // change one value against another row, so keep the order of the three when adding one.
    for (const auto &[actions, groups, spans] : std::vector<std::tuple<int, int, int>>{{8, 0, 3},
                                                                                       {16, 0, 3},
                                                                                       {24, 0, 3},
                                                                                       {8, 1, 3},
                                                                                       {16, 3, 3},
                                                                                       {24, 1, 3},
                                                                                       {24, 2, 3},
                                                                                       {24, 3, 3},
                                                                                       {24, 0, 1},
                                                                                       {24, 1, 1},
                                                                                       {24, 1, 4},
                                                                                       {16, 3, 6}})
        docs.emplace_back("brix_torsion_" + std::to_string(actions) + "_" + std::to_string(groups) + "_" +
                              std::to_string(spans),
                          bench::BrixTorsionActions(actions, groups, spans));
    for (const int actions : {4, 6})
        docs.emplace_back("quarn_fatigue_torsion_" + std::to_string(actions), bench::QuarnFatigueTorsion(actions));
    for (const auto &[actions, spans] : std::vector<std::pair<int, int>>{{4, 3}, {6, 3}, {6, 15}})
        docs.emplace_back("quarn_shear_torsion_" + std::to_string(actions) + "_" + std::to_string(spans),
                          bench::QuarnTorsion(actions, false, spans));
    docs.emplace_back("brix_short_span_276", bench::BrixShortSpan(276, 24));
    for (const int spans : {10, 20, 39})
        docs.emplace_back("brix_all_states_" + std::to_string(spans), bench::BrixAllStates(spans));
    // The number in the name is the position in RandomFamily(), so an entry inserted at the front
    // shifts the names of all later documents.
    for (size_t i = 0; i < bench::RandomFamily().size(); ++i)
        docs.emplace_back("brix_random_" + std::to_string(i), bench::BrixRandomLoads(bench::RandomFamily()[i]));
    // The binding is not const so that the text can be moved into the list; with a const one
    // std::move would quietly copy.
    for (auto &[name, text] : bench::PlacesDocuments())
        docs.emplace_back("brix_" + name, std::move(text));
    for (auto &[name, text] : bench::WideDocuments())
        docs.emplace_back("brix_wide_" + name, std::move(text));
    // Binary mode keeps the line ends as generated. The stream is a temporary, so each file is
    // flushed and closed before the next one is opened.
    for (const auto &[name, text] : docs)
        std::ofstream(folder / (name + ".xml"), std::ios::binary) << text;
    return 0;
}
