// The README's sample runs are what the examples print: every block that starts with a kest command line on an
// example is run as written (its -o file in a folder of the test), and its lines must be kest's output, line for
// line, with that folder read as the one the README names. examples/README.md's table of the values the reports
// print names examples that exist, each row with its table and its value; the runs of every example check them
// (SummaryRowsE2e.JedesBeispielNenntNurGedruckteZeilen).
#include "tests/e2e/KestChild.h"
#include "tests/e2e/summary/ExamplesReadme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace readme_samples_e2e_test {

namespace fs = std::filesystem;

namespace {

struct Sample {
    std::vector<std::string> args; // after the program
    std::vector<std::string> lines;
};

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string &line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The blocks of the README whose first line is "$ build/release/bin/kest MODULE examples/…".
std::vector<Sample> Samples(const std::string &readme) {
    const std::string prompt = "$ build/release/bin/kest ";
    std::vector<Sample> samples;
    const std::vector<std::string> lines = Lines(readme);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prompt, 0) != 0 || i == 0 || lines[i - 1] != "```")
            continue;
        Sample s;
        s.args = Words(lines[i].substr(prompt.size()));
        if (s.args.size() < 2 || s.args[1].rfind("examples/", 0) != 0)
            continue;
        for (++i; i < lines.size() && lines[i] != "```"; ++i)
            s.lines.push_back(lines[i]);
        samples.push_back(s);
    }
    return samples;
}

std::string ReadFile(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Replaced(std::string text, const std::string &from, const std::string &to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(ReadmeSamplesE2e, TheSampleLinesAreWhatTheExamplesPrint) {
    const fs::path source = KEST_SOURCE_DIR;
    const std::vector<Sample> samples = Samples(ReadFile(source / "README.md"));
    // A Brix run, a quarnDINr run and the warnings of a failed check.
    ASSERT_GE(samples.size(), 3u);
    const fs::path folder = fs::temp_directory_path() / ("kest_readme_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Sample &sample : samples) {
        std::string shown;
        for (const std::string &a : sample.args)
            shown += " " + a;
        SCOPED_TRACE("kest" + shown);
        std::vector<std::string> args = sample.args;
        args[1] = (source / args[1]).string();
        std::string named; // the folder the README names for the saved document
        for (size_t k = 2; k + 1 < args.size(); ++k)
            if (args[k] == "-o") {
                named = fs::path(args[k + 1]).parent_path().string();
                args[k + 1] = (folder / fs::path(args[k + 1]).filename()).string();
            }
        const fs::path log = folder / "kest.log";
        EXPECT_EQ(e2e::RunKest(args, log), 0);
        const std::string output = named.empty() ? ReadFile(log) : Replaced(ReadFile(log), folder.string(), named);
        EXPECT_EQ(Lines(output), sample.lines);
    }
    fs::remove_all(folder);
}

TEST(ReadmeSamplesE2e, TheExamplesReadmeNamesItsValuesCheckably) {
    const fs::path source = KEST_SOURCE_DIR;
    const std::vector<e2e::ReadmeValue> values = e2e::ReadmeValues(ReadFile(source / "examples" / "README.md"));
    ASSERT_GE(values.size(), 20u);
    for (const e2e::ReadmeValue &v : values) {
        SCOPED_TRACE(v.line);
        EXPECT_TRUE(fs::exists(source / "examples" / v.example)) << v.example;
        EXPECT_FALSE(v.table.empty());
        EXPECT_FALSE(v.value.empty());
    }
}

} // namespace

} // namespace readme_samples_e2e_test
