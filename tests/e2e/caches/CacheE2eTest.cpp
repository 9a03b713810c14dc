// Shortcuts that must change nothing, each with the switch that turns it off: the result caches of both modules
// (node results per load case, load-case values per point; KEST_NO_CACHE=1 computes every value where it is
// asked) and the walks over the governing load states only (KEST_ALL_STATES=1 walks every factor pattern). Every
// example and the small benchmark documents are calculated with and without, and the saved documents and the
// reports are compared byte for byte (the documents' raw data to a thousandth where the order of the work differs).
#include "bench/BenchDocuments.h"
#include "platform/zirev/ValueText.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/TextFiles.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A temporary folder of the test's own, removed with all it holds when the test ends, also after a failed assertion.
class Ordner {
public:
    explicit Ordner(const std::string &name) {
        std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_pfad = pattern;
    }
    ~Ordner() {
        std::error_code ec;
        fs::remove_all(m_pfad, ec);
    }
    Ordner(const Ordner &) = delete;
    Ordner &operator=(const Ordner &) = delete;
    const fs::path &Pfad() const { return m_pfad; }

private:
    fs::path m_pfad;
};

using e2e_text::Read;

// A saved document as its text with each raw data array (float32, base64) left out, and the arrays' values.
struct Zerlegt {
    std::string text;
    std::vector<float> werte;
};
Zerlegt Zerlege(const std::string &doc) {
    static const std::string kDaten = "data.b64=\"";
    Zerlegt z;
    size_t pos = 0;
    for (size_t a = doc.find(kDaten); a != std::string::npos; a = doc.find(kDaten, pos)) {
        a += kDaten.size();
        const size_t e = doc.find('"', a);
        if (e == std::string::npos)
            break;
        const std::optional<std::string> bytes = zirev::DecodeBase64(std::string_view(doc).substr(a, e - a));
        if (!bytes || bytes->size() % sizeof(float) != 0)
            break;
        z.text.append(doc, pos, a - pos);
        for (size_t i = 0; i < bytes->size(); i += sizeof(float)) {
            float v = 0.0f;
            std::memcpy(&v, bytes->data() + i, sizeof v);
            z.werte.push_back(v);
        }
        pos = e;
    }
    z.text.append(doc, pos, std::string::npos);
    return z;
}

// kest MODULE DOC in the document's folder, with the switch set when asked. Returns the exit status.
int Kest(const std::string &module, const fs::path &doc, const char *switchOff) {
    e2e::Environment env = {{"TMPDIR", doc.parent_path().string()}};
    if (switchOff)
        env.emplace_back(switchOff, "1");
    return e2e::RunKest({module, doc.string()}, doc.parent_path() / "kest.log", env);
}

struct Example {
    std::string module; // "brix" or "quarn"
    std::string name;   // file name
    std::string text;   // the document
    const char *switchOff = nullptr;
    // Set where the two runs design states in another order: the reports must still be the same bytes, the saved
    // documents the same but for the digits below the printed ones of their raw data.
    bool gedruckt = false;
};

// Shown in the test list and in failures.
void PrintTo(const Example &e, std::ostream *os) {
    *os << e.module << " " << e.name << " " << e.switchOff;
}

std::vector<Example> Examples() {
    std::vector<Example> list;
    for (const char *off : {"KEST_NO_CACHE", "KEST_ALL_STATES"}) {
        std::vector<Example> some;
        for (const auto &[folder, module] : {std::pair{"brix", "brix"}, std::pair{"quarn", "quarn"}})
            for (const auto &e : fs::directory_iterator(fs::path(KEST_EXAMPLES) / folder))
                if (e.path().extension() == ".xml")
                    some.push_back({module, e.path().filename().string(), Read(e.path()), off});
        std::sort(some.begin(), some.end(), [](const Example &a, const Example &b) { return a.name < b.name; });
        list.insert(list.end(), some.begin(), some.end());
    }
    // Fewer than 1,024 states per point: the Brix post-run designs the governing ones and those with state lines.
    list.push_back({"brix", "balken5.xml", bench::BrixBeam(false, 5, true), "KEST_ALL_STATES"});
    // The same beam with wind, designed for biaxial bending: every state's bending walked.
    list.push_back({"brix", "balken2wind.xml", bench::BrixBeam(true, 2, true), "KEST_ALL_STATES"});
    // Many loads in alternative groups: most states of a point repeat the forces of another.
    list.push_back({"brix", "vieleLasten.xml", bench::BrixManyLoads(20, 14, 3), "KEST_NO_CACHE"});
    // Spans that each action loads in z, y and torsion, with and without alternative groups: the walks note the
    // states and make the governing state's lines afterwards.
    list.push_back({"brix", "vieleEinwirkungen.xml", bench::BrixManyActionsSpans(8), "KEST_NO_CACHE"});
    list.push_back({"brix", "vierFelder.xml", bench::BrixManyActionsSpans(8, 4, 0), "KEST_NO_CACHE"});
    // The same beams and a few small documents of many loads walked over every state: where several states need
    // the same links, the shear table names the same one. The walk over every state designs the governing state's
    // bending where it comes, the other walk afterwards: its state lines agree to the printed digits.
    list.push_back({"brix", "vieleEinwirkungen.xml", bench::BrixManyActionsSpans(8), "KEST_ALL_STATES", true});
    list.push_back({"brix", "vierFelder.xml", bench::BrixManyActionsSpans(8, 4, 0), "KEST_ALL_STATES"});
    list.push_back({"brix", "zehnLasten.xml", bench::BrixManyLoads(10, 6, 2), "KEST_ALL_STATES"});
    list.push_back({"brix", "zehnLastenZwoelfEinwirkungen.xml", bench::BrixManyLoads(10, 12, 0), "KEST_ALL_STATES"});
    list.push_back({"brix", "zwanzigLasten.xml", bench::BrixManyLoads(20, 6, 3), "KEST_ALL_STATES"});
    // Four spans with the alternative groups, and point loads of both senses.
    list.push_back({"brix", "vierFelderGruppen.xml", bench::BrixManyActionsSpans(8, 4, 3), "KEST_ALL_STATES", true});
    list.push_back({"brix", "punktLasten.xml", bench::BrixManyPointActions(8), "KEST_ALL_STATES", true});
    // Point loads in z and y and torsion line loads of every action, with and without a group (the two walks design
    // the governing bending state in another order: the saved lines agree to the printed digits); a short span
    // under loads of every kind, each action in every direction; spans drawn with every state.
    list.push_back({"brix", "torsion.xml", bench::BrixTorsionActions(8, 0, 2), "KEST_ALL_STATES", true});
    list.push_back({"brix", "torsionGruppe.xml", bench::BrixTorsionActions(8, 1, 2), "KEST_ALL_STATES", true});
    list.push_back({"brix", "kurzesFeld.xml", bench::BrixShortSpan(24, 8), "KEST_ALL_STATES"});
    list.push_back({"brix", "alleZustaende.xml", bench::BrixAllStates(3), "KEST_ALL_STATES"});
    return list;
}

class CacheE2e : public ::testing::TestWithParam<Example> {
protected:
    const Ordner m_ordner{"cache-e2e"};
    const fs::path &m_folder = m_ordner.Pfad();
};

TEST_P(CacheE2e, SameDocumentAndReportWithAndWithoutShortcut) {
    const Example &e = GetParam();
    fs::path saved[2], report[2];
    int status[2] = {};
    for (int without = 0; without < 2; ++without) {
        const fs::path folder = m_folder / (without ? "ohne" : "mit");
        fs::create_directories(folder);
        saved[without] = folder / e.name;
        std::ofstream(saved[without], std::ios::binary) << e.text;
        status[without] = Kest(e.module, saved[without], without == 1 ? e.switchOff : nullptr);
        report[without] = fs::path(saved[without]).replace_extension(".rtf");
    }
    // Every document but the examples of a chapter left out computes: two runs that stop alike compare nothing.
    if (e.name.rfind("ohne_", 0) != 0) {
        EXPECT_EQ(status[0], 0) << Read(saved[0].parent_path() / "kest.log");
    }
    EXPECT_EQ(status[0], status[1]);
    EXPECT_EQ(fs::exists(report[0]), fs::exists(report[1]));
    // Compared as strings, so a difference shows where it starts.
    const std::string doc0 = Read(saved[0]), doc1 = Read(saved[1]);
    if (e.gedruckt) {
        // Raw data values a thousandth apart, a tenth of the digits the report prints, count as the same.
        const Zerlegt z0 = Zerlege(doc0), z1 = Zerlege(doc1);
        EXPECT_TRUE(z0.text == z1.text)
            << "documents differ from byte "
            << std::mismatch(z0.text.begin(), z0.text.end(), z1.text.begin(), z1.text.end()).first - z0.text.begin()
            << " of their text without raw data";
        EXPECT_EQ(z0.werte.size(), z1.werte.size());
        size_t i = 0;
        while (i < std::min(z0.werte.size(), z1.werte.size()) && std::fabs(z0.werte[i] - z1.werte[i]) <= 1e-3f)
            ++i;
        EXPECT_EQ(i, std::min(z0.werte.size(), z1.werte.size())) << "raw data values differ from value " << i;
    } else {
        EXPECT_TRUE(doc0 == doc1) << "documents differ from byte "
                                  << std::mismatch(doc0.begin(), doc0.end(), doc1.begin(), doc1.end()).first -
                                         doc0.begin();
    }
    if (fs::exists(report[0])) {
        const std::string rtf0 = Read(report[0]), rtf1 = Read(report[1]);
        EXPECT_GT(rtf0.size(), 1000u);
        EXPECT_TRUE(rtf0 == rtf1) << "reports differ from byte "
                                  << std::mismatch(rtf0.begin(), rtf0.end(), rtf1.begin(), rtf1.end()).first -
                                         rtf0.begin();
    }
}

INSTANTIATE_TEST_SUITE_P(Beispiele, CacheE2e, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<Example> &info) {
                             std::string name = std::string(info.param.switchOff) + "_" + info.param.module + "_" +
                                                fs::path(info.param.name).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// The steel along the beam a saved document holds (total bending steel, links in z and in y): per array its
// values at the design points, the x of each left out.
// The curves of the saved document's extremals that it holds of names (as "<Name "), each as its values, x and
// value interleaved.
std::vector<std::vector<float>> Kurven(const std::string &doc, std::initializer_list<const char *> namen) {
    std::vector<std::vector<float>> out;
    const size_t anfang = doc.find("<Extremals"), ende = doc.find("</Extremals>");
    if (anfang == std::string::npos || ende == std::string::npos)
        return out;
    const std::string teil = doc.substr(anfang, ende - anfang);
    for (const char *name : namen) {
        const size_t a = teil.find(name);
        if (a != std::string::npos)
            out.push_back(Zerlege(teil.substr(a, teil.find('>', a) - a)).werte);
    }
    return out;
}

std::vector<std::vector<float>> Bewehrung(const std::string &doc) {
    std::vector<std::vector<float>> out;
    for (const std::vector<float> &kurve : Kurven(doc, {"<Biegebemessung ", "<Schubbemessungz ", "<Schubbemessungy "})) {
        std::vector<float> werte;
        for (size_t i = 1; i < kurve.size(); i += 2)
            werte.push_back(kurve[i]);
        out.push_back(std::move(werte));
    }
    return out;
}

// The steel of a walk with slack (stahl[0]: bending, links in z and in y) against a walk without (stahl[1]): never
// less, at most 1 % more. The largest excess.
double Mehrstahl(const std::vector<std::vector<float>> (&stahl)[2]) {
    double mehr = 0.0;
    EXPECT_EQ(stahl[0].size(), 3u);
    EXPECT_EQ(stahl[1].size(), 3u);
    for (size_t k = 0; k < 3 && k < stahl[0].size() && k < stahl[1].size(); ++k) {
        EXPECT_EQ(stahl[0][k].size(), stahl[1][k].size());
        for (size_t i = 0; i < stahl[0][k].size() && i < stahl[1][k].size(); ++i) {
            const double s = stahl[0][k][i], r = stahl[1][k][i];
            EXPECT_GE(s, r - 1e-5 * std::max(1.0, r)) << "array " << k << ", design point " << i;
            EXPECT_LE(s, 1.01 * r + 1e-4) << "array " << k << ", design point " << i;
            mehr = std::max(mehr, s - r);
        }
    }
    return mehr;
}

// The steel of text saved as name by a run with the environment env (stahl[0], in ordner/schranke) and by one that
// walks every state besides (stahl[1], in ordner/alle).
void StahlGegenJedenZustand(const fs::path &ordner, const std::string &name, const std::string &text,
                            const e2e::Environment &env, std::vector<std::vector<float>> (&stahl)[2]) {
    for (int alle = 0; alle < 2; ++alle) {
        const fs::path folder = ordner / (alle ? "alle" : "schranke");
        fs::create_directories(folder);
        const fs::path doc = folder / name;
        std::ofstream(doc, std::ios::binary) << text;
        e2e::Environment e = env;
        e.emplace_back("TMPDIR", folder.string());
        if (alle)
            e.emplace_back("KEST_ALL_STATES", "1");
        ASSERT_EQ(e2e::RunKest({"brix", doc.string()}, folder / "kest.log", e), 0);
        stahl[alle] = Bewehrung(Read(doc));
    }
}

// The document with the report's pages of the system left out (the tests below compare the saved steel).
std::string OhneSystemseiten(std::string text) {
    const size_t ausg = text.find("<ausg ");
    EXPECT_NE(ausg, std::string::npos);
    if (ausg != std::string::npos)
        text.replace(ausg, text.find("/>", ausg) + 2 - ausg, "<ausg protSyst=\"0\"/>");
    return text;
}

// Where a location has far more states to design than a beam of few actions, the shear walk keeps a state for those
// that exceed it by a little and designs it with its forces raised: the steel is then never less than the walk over
// every state gives, and at most 1 % more.
TEST(SchrankeE2e, NieWenigerStahlAlsJederZustandHoechstensEinProzentMehr) {
    const Ordner tmp("schranke-e2e");
    const fs::path &ordner = tmp.Pfad();
    struct Fall {
        const char *name;
        std::string text;
        const char *schwelle; // the states the walk designs here before it takes the slack
    };
    // 14 actions with torsion on one span: some locations have more than 64 states to design. The same with twelve
    // of 16 actions in three alternative groups (the combinations then walk as parts by the groups' choices), whose
    // locations keep fewer: the slack from 16 on.
    const Fall faelle[] = {{"torsion14.xml", bench::BrixTorsionActions(14, 0, 1), "64"},
                           {"torsionGruppen16.xml", bench::BrixTorsionActions(16, 3, 1), "16"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::vector<float>> stahl[2];
        for (int alle = 0; alle < 2; ++alle) {
            const fs::path folder = ordner / (alle ? "alle" : "schranke");
            fs::create_directories(folder);
            const fs::path doc = folder / f.name;
            std::ofstream(doc, std::ios::binary) << f.text;
            e2e::Environment env = {{"TMPDIR", folder.string()}, {"KEST_SHEAR_EXACT_UP_TO", f.schwelle}};
            if (alle)
                env.emplace_back("KEST_ALL_STATES", "1");
            ASSERT_EQ(e2e::RunKest({"brix", doc.string()}, folder / "kest.log", env), 0);
            stahl[alle] = Bewehrung(Read(doc));
        }
        // The raised forces show: the walk with slack ran.
        EXPECT_GT(Mehrstahl(stahl), 1e-4);
    }
}

// A front of the redistributed moments past its bound is thinned on a raster: the states it keeps are designed with
// their moments raised by what the thinning took. Against the whole fronts (KEST_MOMENT_FRONT_UP_TO=0) on ten spans
// with redistribution, whose fronts pass the bound at some locations: the redistributed moments and the steel never
// less, the moments more where a front was thinned, at most by a few percent.
TEST(SchrankeE2e, DuenneFrontDerUmgelagertenMomenteNieWeniger) {
    const Ordner tmp("momentfront-e2e");
    const fs::path &ordner = tmp.Pfad();
    std::vector<float> werte[2];
    for (int ganz = 0; ganz < 2; ++ganz) {
        const fs::path folder = ordner / (ganz ? "ganz" : "duenn");
        fs::create_directories(folder);
        const fs::path doc = folder / "balken10.xml";
        std::ofstream(doc, std::ios::binary) << bench::BrixBeam(false, 10, true);
        e2e::Environment env = {{"TMPDIR", folder.string()}};
        if (ganz)
            env.emplace_back("KEST_MOMENT_FRONT_UP_TO", "0");
        ASSERT_EQ(e2e::RunKest({"brix", doc.string()}, folder / "kest.log", env), 0);
        for (const std::vector<float> &kurve : Kurven(Read(doc), {"<Muy ", "<Muz ", "<Biegebemessung "}))
            werte[ganz].insert(werte[ganz].end(), kurve.begin(), kurve.end());
    }
    ASSERT_EQ(werte[0].size(), werte[1].size());
    ASSERT_GT(werte[0].size(), 100u);
    double mehr = 0.0;
    for (size_t i = 0; i < werte[0].size(); ++i) {
        const double d = werte[0][i], g = werte[1][i];
        EXPECT_GE(std::fabs(d), std::fabs(g) - 1e-5 * std::max(1.0, std::fabs(g))) << "value " << i;
        EXPECT_LE(std::fabs(d), 1.05 * std::fabs(g) + 1e-3) << "value " << i;
        mehr = std::max(mehr, std::fabs(d) - std::fabs(g));
    }
    // The raise shows: a front was thinned.
    EXPECT_GT(mehr, 1e-3);
}

// Loads at random places, of every kind in z, y and torsion, in a small member of each shape of the benchmarks'
// family: one large group on a long span beside a short one, groups of two sizes that hold every variable action,
// groups of 2 on the short span, six spans without a group; torsion point moments at scattered places in two groups
// of 2. The shear walk takes the slack
// from 4 states on (where the combinations are the groups' choices, each group walked as one step): against the walk
// over every state never less steel, at most 1 % more, and more somewhere. The report is left out: the saved steel is
// compared.
TEST(SchrankeE2e, LastenAnZufaelligenStellenNieWenigerHoechstensEinProzentMehr) {
    const Ordner tmp("zufall-e2e");
    const fs::path &ordner = tmp.Pfad();
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"gross.xml", bench::BrixRandomLoads({103, 6, {4}, {3.0, 0.3}})},
        {"gemischt.xml", bench::BrixRandomLoads({104, 6, {3, 2}, {3.0}})},
        {"kurz.xml", bench::BrixRandomLoads({105, 5, {2, 2}, {0.05}})},
        {"sechs.xml", bench::BrixRandomLoads({106, 3, {}, {1.0, 0.3, 1.0, 0.3, 1.0, 0.3}})},
        {"momente.xml", bench::BrixTorsionPlaces(5, {2, 2}, 1, 107, true)}};
    double mehr = 0.0;
    for (const auto &[name, dokument] : faelle) {
        SCOPED_TRACE(name);
        const std::string text = OhneSystemseiten(dokument);
        std::vector<std::vector<float>> stahl[2];
        StahlGegenJedenZustand(ordner, name, text, {{"KEST_SHEAR_EXACT_UP_TO", "4"}}, stahl);
        ASSERT_FALSE(HasFatalFailure());
        mehr = std::max(mehr, Mehrstahl(stahl));
    }
    // The raised forces show: the walk with slack ran.
    EXPECT_GT(mehr, 1e-4);
}

// Variable actions split over spans: each span's load case is taken or not on its own, so a combination holds a load
// case per span an action loads. Small members of each shape of the benchmarks' wide family: the torsion family at
// scattered places on two spans with one group of 2 beside two independent actions, with torsion point moments and
// no group; loads of every kind on three spans in a group of 2; the short span with one action not split. The shear
// walk takes the slack from 4 states on: against the walk over every state never less steel, at most 1 % more.
TEST(SchrankeE2e, GeteilteEinwirkungenNieWenigerHoechstensEinProzentMehr) {
    const Ordner tmp("geteilt-e2e");
    const fs::path &ordner = tmp.Pfad();
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"gruppe.xml", bench::BrixTorsionPlaces(5, {2}, 2, 121, false, 10.0, 4, 6)},
        {"momente.xml", bench::BrixTorsionPlaces(5, {}, 2, 122, true, 10.0, 2, 6)},
        {"felder.xml", bench::BrixRandomLoads({123, 5, {2}, {3.0, 4.0, 2.0}}, 6)},
        {"kurz.xml", bench::BrixShortSpanMixed(24, 124, 5, 5)}};
    for (const auto &[name, dokument] : faelle) {
        SCOPED_TRACE(name);
        std::vector<std::vector<float>> stahl[2];
        StahlGegenJedenZustand(ordner, name, OhneSystemseiten(dokument), {{"KEST_SHEAR_EXACT_UP_TO", "4"}}, stahl);
        ASSERT_FALSE(HasFatalFailure());
        Mehrstahl(stahl);
    }
}

// Point loads alone at scattered places: between two loads each load case's forces stay, and a location takes the
// patterns of the one before where its states' forces differ from theirs there by little. Six actions on three
// spans, the slack from 4 states on: against the walk over every state never less steel, at most 1 % more.
TEST(SchrankeE2e, PunktlastenNehmenDieMusterDesOrtsDavorNieWeniger) {
    const Ordner tmp("vorlage-e2e");
    const fs::path &ordner = tmp.Pfad();
    const std::string text = OhneSystemseiten(bench::BrixScatteredPoints(3, 6));
    std::vector<std::vector<float>> stahl[2];
    StahlGegenJedenZustand(ordner, "punkte.xml", text, {{"KEST_SHEAR_EXACT_UP_TO", "4"}}, stahl);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(Mehrstahl(stahl), 1e-4);
}

// A rectangle with the same steel at each face resists alike about both axes: past the bound of states a location's
// bending walk compares the states by the magnitudes of their moments, and leaves out whole the combinations whose
// moments change sign (eight actions, three groups of 2, loads at random places: from the second location on, each
// list holds some 450 states, some combinations of which are left out so). The section is small enough that the
// moments, not the minimum steel, govern. The steel is that of the walk over every state: never less, and more only
// by the rounding of the saved values.
TEST(SchrankeE2e, BiegungNachBetraegenGleicherStahlWieJederZustand) {
    const Ordner tmp("betraege-e2e");
    const fs::path &ordner = tmp.Pfad();
    std::string text = bench::BrixRandomLoads({117, 8, {2, 2, 2}, {4.0}});
    const std::string quer = "<quer art=\"1\" b=\"30.0\" d=\"60.0\"/>";
    const size_t q = text.find(quer);
    ASSERT_NE(q, std::string::npos);
    text.replace(q, quer.size(), "<quer art=\"1\" b=\"20.0\" d=\"30.0\"/>");
    text = OhneSystemseiten(text);
    std::vector<std::vector<float>> stahl[2];
    StahlGegenJedenZustand(ordner, "gruppen.xml", text, {{"KEST_BENDING_EXACT_UP_TO", "1"}}, stahl);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(Mehrstahl(stahl), 1e-4);
}

// Actions with torsion on one span keep fewer states to design than the walk takes exactly (here up to 100,000), but
// with 24 actions their fronts grow large: the location takes the slack all the same. Against the exact walk (no
// slack, the same steel as the walk over every state): never less, at most 1 % more, and somewhere more. With 20
// actions the fronts stay small (the walks where the two shears take opposite signs leave out the states at the
// edge of their quadrant): the same steel as the exact walk.
TEST(SchrankeE2e, GrosseFrontenNehmenDenSchlupf) {
    const Ordner tmp("fronten-e2e");
    const fs::path &ordner = tmp.Pfad();
    for (const int aktionen : {24, 20}) {
        SCOPED_TRACE(aktionen);
        std::vector<std::vector<float>> stahl[2];
        for (int genau = 0; genau < 2; ++genau) {
            const fs::path folder = ordner / (genau ? "genau" : "schlupf");
            fs::create_directories(folder);
            const fs::path doc = folder / ("torsion" + std::to_string(aktionen) + ".xml");
            std::ofstream(doc, std::ios::binary) << bench::BrixTorsionActions(aktionen, 0, 1);
            e2e::Environment env = {{"TMPDIR", folder.string()},
                                    {"KEST_SHEAR_EXACT_UP_TO", genau ? "0" : "100000"}};
            ASSERT_EQ(e2e::RunKest({"brix", doc.string()}, folder / "kest.log", env), 0);
            stahl[genau] = Bewehrung(Read(doc));
        }
        if (aktionen == 24)
            EXPECT_GT(Mehrstahl(stahl), 1e-4);
        else
            EXPECT_LE(Mehrstahl(stahl), 1e-4);
    }
}

} // namespace
