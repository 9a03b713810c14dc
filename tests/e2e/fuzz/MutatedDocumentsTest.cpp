// Mutated example documents and extreme values through kest, as a careless or hostile user might hand them over.
// Whatever the input, a run ends with status 0, 1 or 2 and no sanitizer report, the document stays well-formed, a
// refused document (2) and a module's error (1) leave it byte for byte as it was, and a finished run (0) leaves a whole
// report. The mutations are drawn from a fixed seed per batch, so a failure comes back on every run.
#include "RtfCheck.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/TextFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Batches run in parallel under ctest; together they make about a hundred documents, about a minute on two cores
// in the sanitizer build.
constexpr int kBatches = 4;
constexpr int kDocumentsPerBatch = 24;
// A run that takes longer than this hangs.
constexpr int kRunLimitSeconds = 120;

using e2e_text::Read;

struct Example {
    const char *module; // kest's name of the module
    fs::path file;
};

std::vector<Example> Examples() {
    std::vector<Example> examples;
    for (const char *module : {"brix", "quarn"}) {
        std::vector<fs::path> files;
        for (const auto &e : fs::directory_iterator(fs::path(KEST_EXAMPLES) / module))
            if (e.path().extension() == ".xml")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path &f : files)
            examples.push_back({module, f});
    }
    return examples;
}

// Values that break assumptions: zero, signs, magnitudes far beyond any structure, no number, codes out of range.
const char *const kValues[] = {"0",    "-1",     "1e7",  "1e9",  "-1e9",        "1e300", "-1e300", "1e-300", "nan",
                               "inf",  "-inf",   "abc",  "",     "2147483648",  "99",    "-5",     "0.0001", "1.5",
                               "-0.0", "123456", "1e38", "3e38", "-2147483649", "4",     "  7  ",  "1,5",    "0x10"};

class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    // One to three changes to values, attributes and elements below the root.
    void Mutate(pugi::xml_document &doc) {
        std::vector<pugi::xml_node> elements;
        Collect(doc.document_element(), elements);
        if (elements.empty())
            return;
        const int changes = 1 + Below(3);
        for (int i = 0; i < changes; ++i) {
            pugi::xml_node e = elements[static_cast<size_t>(Below(static_cast<int>(elements.size())))];
            const int kind = Below(10);
            std::vector<pugi::xml_attribute> attrs;
            for (pugi::xml_attribute a : e.attributes())
                attrs.push_back(a);
            if (kind < 7 && !attrs.empty()) {
                pugi::xml_attribute a = attrs[static_cast<size_t>(Below(static_cast<int>(attrs.size())))];
                if (kind < 5)
                    a.set_value(kValues[Below(static_cast<int>(std::size(kValues)))]);
                else if (kind == 5)
                    a.set_value(Scaled(a.as_double()).c_str());
                else
                    e.remove_attribute(a);
            } else if (kind == 7 && e.parent() != doc.document_element().parent()) {
                e.parent().remove_child(e);
                return; // the collected nodes may be gone now
            } else if (kind == 8 && e.parent()) {
                e.parent().insert_copy_after(e, e);
                return;
            } else if (!attrs.empty()) {
                // A value cut short, as an editor might leave it.
                pugi::xml_attribute a = attrs[static_cast<size_t>(Below(static_cast<int>(attrs.size())))];
                const std::string v = a.value();
                a.set_value(v.substr(0, v.size() / 2).c_str());
            }
        }
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string Scaled(double v) {
        static const double kFactors[] = {-1.0, 10.0, 1000.0, 1e6, 1e-6, 0.0};
        std::ostringstream s;
        s << v * kFactors[Below(static_cast<int>(std::size(kFactors)))];
        return s.str();
    }

    static void Collect(pugi::xml_node node, std::vector<pugi::xml_node> &out) {
        for (pugi::xml_node c : node.children()) {
            if (c.type() != pugi::node_element)
                continue;
            out.push_back(c);
            Collect(c, out);
        }
    }

    std::mt19937 m_random;
};

struct Outcome {
    int status = -1; // -1: ended by a signal or hung
    std::string output;
};

class MutatedDocuments : public ::testing::TestWithParam<int> {
protected:
    MutatedDocuments() {
        std::string pattern = (fs::temp_directory_path() / "kest-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
        fs::create_directory(m_folder / "tmp");
        fs::create_directory(m_folder / "docs");
    }
    ~MutatedDocuments() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    Outcome Run(const char *module, const fs::path &doc, const std::vector<std::string> &options = {}) {
        const fs::path log = m_folder / "kest.log";
        // A sanitizer's report ends the run with a status of its own, never mistaken for the module's 1; a hanging
        // run ends by SIGALRM and fails below.
        const e2e::Environment env = {{"TMPDIR", (m_folder / "tmp").string()},
                                      {"ASAN_OPTIONS", "exitcode=86"},
                                      {"UBSAN_OPTIONS", "exitcode=87:print_stacktrace=1"}};
        std::vector<std::string> args = {module, doc.string(), "--quiet"};
        args.insert(args.end(), options.begin(), options.end());
        const int status = e2e::RunKest(args, log, env, kRunLimitSeconds);
        return {status, Read(log)};
    }

    fs::path m_folder;
};

TEST_P(MutatedDocuments, EndInOrderAndKeepTheirFiles) {
    const std::vector<Example> examples = Examples();
    ASSERT_FALSE(examples.empty());
    Mutator mutator(static_cast<unsigned>(7919 * (GetParam() + 1)));
    int finished = 0, errors = 0, refused = 0;
    for (int i = 0; i < kDocumentsPerBatch; ++i) {
        const Example &example = examples[static_cast<size_t>(GetParam() * kDocumentsPerBatch + i) % examples.size()];
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file(example.file.c_str(), pugi::parse_default | pugi::parse_declaration));
        mutator.Mutate(xml);
        // Every sixth document declares its permanent actions "not split over spans", a flag that only variable
        // actions take.
        if (i % 6 == 1)
            for (const pugi::xpath_node &n : xml.select_nodes("//einwirkung[@indexGruppeHHHH='0']"))
                n.node().attribute("einwNichtAufteilen").set_value("1");
        const fs::path doc = m_folder / "docs" / ("pos" + std::to_string(i) + ".xml");
        xml.save_file(doc.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
        const fs::path report = fs::path(doc).replace_extension(".rtf");
        // Every sixth document is read-only, every sixth after it saved with -o into a read-only file: the run is
        // refused before it starts and neither file changes.
        const fs::path output = m_folder / "docs" / "alt.xml";
        const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        std::vector<std::string> options;
        if (i % 6 == 2)
            fs::permissions(doc, readOnly);
        if (i % 6 == 3) {
            std::ofstream(output, std::ios::binary) << "alt";
            fs::permissions(output, readOnly);
            options = {"-o", output.string()};
        }
        const std::string before = Read(doc);

        const Outcome o = Run(example.module, doc, options);
        std::ostringstream what;
        what << example.module << " " << example.file.filename().string() << ", batch " << GetParam() << ", document "
             << i << ":\n"
             << before << "\n--- kest said:\n"
             << o.output;
        SCOPED_TRACE(what.str());
        ASSERT_TRUE(o.status == 0 || o.status == 1 || o.status == 2);
        EXPECT_EQ(o.output.find("Sanitizer"), std::string::npos);
        EXPECT_EQ(o.output.find("runtime error"), std::string::npos);
        pugi::xml_document after;
        EXPECT_TRUE(after.load_file(doc.c_str())) << "the document is no longer well-formed XML";
        if (i % 6 == 2 || i % 6 == 3) {
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(Read(doc), before);
            EXPECT_EQ(fs::status(i % 6 == 2 ? doc : output).permissions(), readOnly);
            if (i % 6 == 3) {
                EXPECT_EQ(Read(output), "alt");
            }
            EXPECT_FALSE(fs::exists(report));
            EXPECT_FALSE(fs::exists(fs::path(output).replace_extension(".rtf")));
        }
        if (o.status == 0) {
            ++finished;
            ASSERT_TRUE(fs::is_regular_file(report));
            const std::string rtf = Read(report);
            EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
            EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
        } else {
            (o.status == 1 ? errors : refused) += 1;
            EXPECT_EQ(Read(doc), before);
            EXPECT_FALSE(fs::exists(report));
        }
        EXPECT_TRUE(fs::is_empty(m_folder / "tmp")) << "a work folder was left behind";
        std::error_code ec;
        fs::remove(doc, ec);
        fs::remove(report, ec);
        fs::remove(output, ec);
    }
    // Both sides are reached: mutated documents that still compute, and ones the modules refuse.
    RecordProperty("finished", finished);
    RecordProperty("errors", errors);
    RecordProperty("refused", refused);
}

INSTANTIATE_TEST_SUITE_P(Batches, MutatedDocuments, ::testing::Range(0, kBatches));

// Values at the edge of what a double holds, which once drove the drawings' integer coordinates past int: each
// run ends in order (computed, or refused by the input checks) without a sanitizer's report.
struct ExtremeCase {
    const char *name;
    const char *module;
    const char *example;
    const char *xpath; // the attribute to change
    const char *value;
};

const ExtremeCase kExtremeCases[] = {
    {"BrixSpan1e7", "brix", "zweifeldtraeger.xml", "//system/field[2]/@length", "1e7"},
    {"BrixCantilever1e7", "brix", "zweifeldtraeger.xml", "//system/field[1]/@length", "1e7"},
    {"BrixSectionDepth1e9", "brix", "zweifeldtraeger.xml", "//quer/@d", "1e9"},
    {"QuarnSpan1e7", "quarn", "zweifeldtraeger.xml", "//system/field[2]/@length", "1e7"},
    {"QuarnSectionLength1e9", "quarn", "zweifeldtraeger.xml", "//querschnitte/quer/@l", "1e9"},
    {"QuarnReinforcementLength1e9", "quarn", "zweifeldtraeger.xml", "//bewehrungsangaben/bewe/@l", "1e9"},
    {"QuarnHoleAt1e9", "quarn", "plattenbalken_loecher.xml", "//loecher/loch[1]/@xa", "1e9"},
    // Values of the fire check, which is off in these examples: no int holds them, and no reader converts them.
    {"QuarnFireSides1e300", "quarn", "zweifeldtraeger.xml", "//brand/@brandSeiten", "1e300"},
    {"QuarnFireClassBelowInt", "quarn", "zweifeldtraeger.xml", "//brand/@brandKlasse", "-2147483649"},
    {"BrixFireSides1e300", "brix", "zweifeldtraeger.xml", "//brand/@brandSeiten", "1e300"},
    {"BrixFireClassBelowInt", "brix", "zweifeldtraeger.xml", "//brand/@brandKlasse", "-2147483649"},
};

class ExtremeValues : public MutatedDocuments {};

TEST_P(ExtremeValues, EndInOrder) {
    const int index = GetParam();
    const ExtremeCase &c = kExtremeCases[index];
    SCOPED_TRACE(c.name);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file((fs::path(KEST_EXAMPLES) / c.module / c.example).c_str(),
                              pugi::parse_default | pugi::parse_declaration));
    pugi::xml_attribute a = xml.select_node(c.xpath).attribute();
    ASSERT_TRUE(a) << c.xpath;
    a.set_value(c.value);
    const fs::path doc = m_folder / "docs" / "pos.xml";
    xml.save_file(doc.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string before = Read(doc);
    const Outcome o = Run(c.module, doc);
    SCOPED_TRACE(o.output);
    ASSERT_TRUE(o.status == 0 || o.status == 1);
    EXPECT_EQ(o.output.find("Sanitizer"), std::string::npos);
    EXPECT_EQ(o.output.find("runtime error"), std::string::npos);
    if (o.status == 0)
        EXPECT_EQ(rtfcheck::BalanceError(Read(m_folder / "docs" / "pos.rtf")), "");
    else
        EXPECT_EQ(Read(doc), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeValues, ::testing::Range(0, static_cast<int>(std::size(kExtremeCases))),
                         [](const ::testing::TestParamInfo<int> &info) { return kExtremeCases[info.param].name; });

} // namespace
