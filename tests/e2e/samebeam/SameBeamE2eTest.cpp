// The same rectangular beam to the same code gets the same design from both modules. Generated beams (1 to 3
// spans, cantilevers, uniform and point loads, a point load between a support and its shear section, every code
// both modules share) run through kest brix and kest quarn; their reports give the design reactions, the design
// moments and the bending steel of each face at the points both list, the links and VRd,max. Each pair agrees
// within 1 % (or half a unit of the coarser printed digit), or the difference is one the table "Where the two
// modules differ" of quarn/README.md lists with its reason; a difference it does not list fails.
// Hand values beside them: the cases the modules once designed apart, each with the value an engineer computes.
#include "RtfCheck.h"
#include "platform/Cp1252.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/TextFiles.h"
#include "tests/e2e/samebeam/SameBeam.h"
#include "tests/support/RectangleBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace samebeam;

namespace {

using e2e_text::Read;

std::string Trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t\xC2\xA0");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\xC2\xA0") - a + 1);
}

std::optional<double> Number(const std::string &s) {
    static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
    if (!std::regex_match(s, number))
        return std::nullopt;
    return std::stod(s);
}

// A cell without its footnotes.
std::string Bare(const std::string &cell) {
    static const std::regex note(R"(\[\^[^\]]*\])");
    return Trim(std::regex_replace(cell, note, ""));
}

// Rows of the tables under each heading: a heading is a line without cells; each row its cells, trimmed, footnotes
// left out.
struct Table {
    std::string title;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> lines; // each row as printed, footnotes included
};

std::vector<Table> Tables(const std::string &text) {
    std::vector<Table> tables;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find('|') == std::string::npos) {
            if (!Trim(line).empty())
                tables.push_back({Trim(line), {}, {}});
            continue;
        }
        if (tables.empty())
            tables.push_back({});
        std::istringstream cells(line);
        std::vector<std::string> row;
        for (std::string c; std::getline(cells, c, '|');)
            row.push_back(Bare(c));
        tables.back().rows.push_back(row);
        tables.back().lines.push_back(line);
    }
    return tables;
}

const Table *Find(const std::vector<Table> &tables, const std::string &start) {
    for (const Table &t : tables)
        if (t.title.rfind(start, 0) == 0)
            return &t;
    return nullptr;
}

// One design point: its moment(s), the steel of each face, the links and VRd,max; NaN where a report has none.
struct PointDesign {
    double mTop = NAN, mBottom = NAN; // design moment of the face in tension
    double top = 0.0, bottom = 0.0;   // cm²
    double v = NAN, asw = NAN, vrdmax = NAN;
};

struct Design {
    std::map<char, double> reactionMax, reactionMin;            // design values per support letter
    std::map<std::pair<int, long>, PointDesign> bending, shear; // (span, x in mm)
};

long Mm(double x) {
    return std::lround(x * 1000.0);
}

// The value's cell, NaN for none.
double Cell(const std::vector<std::string> &row, size_t i) {
    if (i >= row.size())
        return NAN;
    const auto v = Number(Bare(row[i]));
    return v ? *v : NAN;
}

Design ReadBrix(const std::string &text) {
    Design d;
    const std::vector<Table> tables = Tables(text);
    if (const Table *t = Find(tables, "Auflagerreaktionen mit charakteristischen Werten")) {
        char support = 0;
        for (const auto &row : t->rows) {
            if (row.size() < 4)
                continue;
            if (row[0].size() == 1 && std::isupper(static_cast<unsigned char>(row[0][0])))
                support = row[0][0];
            if (row[1] == "maximal (Design)")
                d.reactionMax[support] = Cell(row, 3);
            if (row[1] == "minimal (Design)")
                d.reactionMin[support] = Cell(row, 3);
        }
    }
    int span = 0;
    bool inBending = false, inShear = false;
    for (const Table &t : tables) {
        // The bending table goes on under the design's notes; a table's heading row starts with "Feld".
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const std::vector<std::string> &row = t.rows[r];
            if (!row.empty() && row[0] == "Feld") {
                inBending = row.size() > 4 && row[4] == "Aserf.";
                inShear = row.size() > 9 && row[9] == "asw,z";
                continue;
            }
            if (row.size() < 2)
                continue;
            if (const auto s = Number(row[0]))
                span = static_cast<int>(*s);
            const double x = Cell(row, 1);
            if (std::isnan(x))
                continue;
            if (inBending && row.size() >= 11) {
                // Aserf. is the design's steel of both faces; the placement text gives each face with 1 decimal and
                // the minimum steel added, and a footnote the moment of the other face where that has steel too.
                static const std::regex faces(R"(unten: *([0-9.]+) cm[^,]*, oben: *([0-9.]+) cm)");
                static const std::regex other(R"(Gegenseite f.*My = *(-?[0-9.]+))");
                std::smatch m, o;
                const double my = Cell(row, 2), as = Cell(row, 4), asmin = Cell(row, 7);
                if (std::isnan(as) || std::isnan(my))
                    continue;
                PointDesign &p = d.bending[{span, Mm(x)}];
                double &own = my < 0.0 ? p.top : p.bottom, &opposite = my < 0.0 ? p.bottom : p.top;
                own = as;
                (my < 0.0 ? p.mTop : p.mBottom) = my;
                if (std::regex_search(t.lines[r], o, other) && std::regex_search(row[10], m, faces)) {
                    const double face = std::stod(m[my < 0.0 ? 2 : 1]);
                    if (face > asmin + 0.05) {
                        own = face;
                        opposite = as - face;
                    }
                    (my < 0.0 ? p.mBottom : p.mTop) = std::stod(o[1]);
                } else if (std::regex_search(row[10], m, faces)) {
                    // Compression steel: both faces hold the design's steel alone.
                    const double unten = std::stod(m[1]), oben = std::stod(m[2]);
                    if (unten > 0.0 && oben > 0.0 && std::fabs(unten + oben - as) <= 0.1) {
                        p.bottom = unten;
                        p.top = oben;
                    }
                }
            } else if (inShear && row.size() >= 10) {
                PointDesign &p = d.shear[{span, Mm(x)}];
                p.v = Cell(row, 2);
                p.vrdmax = Cell(row, 5);
                p.asw = Cell(row, 9);
            }
        }
    }
    return d;
}

Design ReadQuarn(const std::string &text) {
    Design d;
    const std::vector<Table> tables = Tables(text);
    if (const Table *t = Find(tables, "Auflagerkr\xC3\xA4"
                                      "fte")) {
        std::vector<char> supports;
        for (const auto &row : t->rows) {
            if (!row.empty() && row[0] == "Einwirkung")
                for (size_t i = 1; i < row.size(); ++i)
                    if (row[i].size() == 1)
                        supports.push_back(row[i][0]);
            for (size_t i = 0; i < supports.size(); ++i) {
                if (!row.empty() && row[0] == "max (design)")
                    d.reactionMax[supports[i]] = Cell(row, i + 1);
                if (!row.empty() && row[0] == "min (design)")
                    d.reactionMin[supports[i]] = Cell(row, i + 1);
            }
        }
    }
    // The tables are told by their heading rows ("As" in the bending, "asw" in the shear table); a row without
    // a span or an x goes on at those of the row before.
    enum class Kind { None, Bending, Shear } kind = Kind::None;
    int span = 0;
    double x = NAN, m = NAN;
    for (const Table &t : tables)
        for (const auto &row : t.rows) {
            if (!row.empty() && row[0] == "Feld") {
                kind = row.size() > 8 && row[8] == "As"    ? Kind::Bending
                       : row.size() > 7 && row[7] == "asw" ? Kind::Shear
                                                           : Kind::None;
                continue;
            }
            if (kind == Kind::None || row.size() < 9 || row[1] == "[m]")
                continue;
            if (const auto s = Number(row[0]))
                span = static_cast<int>(*s);
            if (const auto xs = Number(row[1]))
                x = *xs;
            if (kind == Kind::Bending) {
                if (const auto ms = Number(row[2]))
                    m = *ms;
                const double as = Cell(row, 8);
                if (std::isnan(as) || row.size() < 10)
                    continue;
                PointDesign &p = d.bending[{span, Mm(x)}];
                if (row[9] == "o") {
                    p.top += as;
                    if (!row[2].empty())
                        p.mTop = m;
                } else if (row[9] == "u") {
                    p.bottom += as;
                    if (!row[2].empty())
                        p.mBottom = m;
                }
            } else {
                PointDesign &p = d.shear[{span, Mm(x)}];
                p.v = Cell(row, 2);
                p.vrdmax = Cell(row, 6);
                p.asw = Cell(row, 7);
            }
        }
    return d;
}

// kest on a document in the folder; the report's visible text in UTF-8, or what went wrong.
std::string RunModule(const fs::path &folder, const std::string &module, const std::string &name,
                      const std::string &xml) {
    const fs::path doc = folder / (name + ".xml");
    std::ofstream(doc, std::ios::binary) << xml;
    const fs::path log = folder / (name + ".log");
    const int status = e2e::RunKest({module, doc.string()}, log, {{"TMPDIR", folder.string()}});
    if (status != 0)
        return "exit " + std::to_string(status) + ": " + Read(log);
    return plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(fs::path(doc).replace_extension(".rtf"))));
}

class SameBeam : public ::testing::Test {
protected:
    SameBeam() {
        std::string pattern = (fs::temp_directory_path() / "samebeam-e2e-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
    }
    ~SameBeam() override {
        std::error_code ec;
        if (!m_keep)
            fs::remove_all(m_folder, ec);
    }
    std::pair<Design, Design> Both(const Beam &b, const std::string &name) {
        const std::string brix = RunModule(m_folder, "brix", name + "_brix", BrixDocument(b));
        const std::string quarn = RunModule(m_folder, "quarn", name + "_quarn", QuarnDocument(b));
        EXPECT_EQ(brix.rfind("exit ", 0), std::string::npos) << brix;
        EXPECT_EQ(quarn.rfind("exit ", 0), std::string::npos) << quarn;
        if (std::getenv("SAMEBEAM_KEEP")) {
            std::ofstream(m_folder / (name + "_brix.txt")) << brix;
            std::ofstream(m_folder / (name + "_quarn.txt")) << quarn;
            std::cerr << "kept in " << m_folder << "\n";
            m_keep = true;
        }
        return {ReadBrix(brix), ReadQuarn(quarn)};
    }
    // quarnDINr alone; its report's text where text is given.
    Design Quarn(const Beam &b, const std::string &name, std::string *text = nullptr) {
        const std::string quarn = RunModule(m_folder, "quarn", name + "_quarn", QuarnDocument(b));
        EXPECT_EQ(quarn.rfind("exit ", 0), std::string::npos) << quarn;
        if (text)
            *text = quarn;
        if (std::getenv("SAMEBEAM_KEEP")) {
            std::ofstream(m_folder / (name + "_quarn.txt")) << quarn;
            m_keep = true;
        }
        return ReadQuarn(quarn);
    }
    fs::path m_folder;
    bool m_keep = false;
};

const char *CodeName(Code c) {
    return c == Code::Din1045 ? "DIN 1045-1" : c == Code::Ec2De ? "DIN EN 1992-1-1 NA(DE)" : "SIA 262";
}

// A pair agrees within 1 %, or within half a unit of the coarser of the two printed digits.
bool Agree(double a, double b, double unit) {
    if (std::isnan(a) && std::isnan(b))
        return true;
    if (std::isnan(a) || std::isnan(b))
        return false;
    return std::fabs(a - b) <= std::max(0.01 * std::max(std::fabs(a), std::fabs(b)), 0.5 * unit + 1e-9);
}

// One compared value: what it is, where, and the two modules' numbers.
struct Compared {
    std::string what;
    double brix, quarn;
    double unit;
};

std::vector<Compared> Compare(const Beam &beam, const Design &brix, const Design &quarn) {
    std::vector<Compared> out;
    for (const auto &[s, v] : quarn.reactionMax)
        out.push_back({std::string("max design reaction ") + s,
                       brix.reactionMax.count(s) ? brix.reactionMax.at(s) : NAN, v, 0.01});
    const std::vector<double> spans = AllSpans(beam);
    for (const auto &[key, q] : quarn.bending) {
        const auto it = brix.bending.find(key);
        if (it == brix.bending.end())
            continue;
        const PointDesign &b = it->second;
        const std::string at = "span " + std::to_string(key.first) + ", x " + Fixed(key.second / 1000.0) + ": ";
        out.push_back({at + "top steel", b.top, q.top, 0.1});
        out.push_back({at + "bottom steel", b.bottom, q.bottom, 0.1});
        if (!std::isnan(q.mTop) && q.top > 0.0)
            out.push_back({at + "hogging design moment", b.mTop, q.mTop, 0.01});
        if (!std::isnan(q.mBottom) && q.bottom > 0.0 && q.mBottom > 0.0)
            out.push_back({at + "sagging design moment", b.mBottom, q.mBottom, 0.01});
    }
    for (const auto &[key, q] : quarn.shear) {
        const auto it = brix.shear.find(key);
        if (it == brix.shear.end())
            continue;
        const PointDesign &b = it->second;
        const double x = key.second / 1000.0, l = spans.at(static_cast<size_t>(key.first - 1));
        const std::string at = "span " + std::to_string(key.first) + ", x " + Fixed(x) + ": ";
        // At an axis the modules print different shears (quarnDINr the shear section's), both design the same.
        if (x > 0.001 && x < l - 0.001)
            out.push_back({at + "shear", std::fabs(b.v), std::fabs(q.v), 0.01});
        out.push_back({at + "links", b.asw, q.asw, 0.01});
        out.push_back({at + "VRd,max", b.vrdmax, q.vrdmax, 0.1});
    }
    return out;
}

// The rows of the table of differences in quarn/README.md: a case and a value pattern (in backticks) that the
// comparison accepts; rows without them are differences the test does not compare.
struct Documented {
    std::regex kase, value;
};

std::vector<Documented> DocumentedDifferences(size_t &rows) {
    std::ifstream in(fs::path(KEST_SOURCE_DIR) / "quarn" / "README.md");
    std::vector<Documented> out;
    rows = 0;
    bool inSection = false;
    static const std::regex pattern(R"(^`(.+)`$)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## The same beam in Brix and quarnDINr";
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("| case", 0) == 0)
            continue;
        std::istringstream cells(line.substr(1));
        std::vector<std::string> c;
        for (std::string cell; std::getline(cells, cell, '|');)
            c.push_back(Trim(cell));
        if (c.size() < 4)
            continue;
        ++rows;
        std::smatch a, b;
        if (std::regex_match(c[0], a, pattern) && std::regex_match(c[1], b, pattern))
            out.push_back({std::regex(a[1].str()), std::regex(b[1].str())});
    }
    return out;
}

struct Case {
    std::string name;
    Beam beam;
};

// The generated family: 1 to 3 spans, cantilevers at either end, uniform loads of two actions, point loads in a
// span and between a support and its shear section, every code both modules share.
std::vector<Case> Family() {
    std::vector<Case> cases;
    for (const Code code : {Code::Din1045, Code::Ec2De, Code::Sia262}) {
        const std::string c = code == Code::Din1045 ? "din" : code == Code::Ec2De ? "ec2de" : "sia";
        Beam one;
        one.code = code;
        one.spans = {6.0};
        one.g = 45.0;
        one.q = 35.0;
        cases.push_back({c + "_einfeld", one});
        Beam two = one;
        two.spans = {5.4, 4.2};
        two.g = 25.0;
        two.q = 15.0;
        two.points = {{1, 2.0, 40.0, 2}};
        cases.push_back({c + "_zweifeld", two});
        Beam three = one;
        three.spans = {5.0, 6.5, 4.5};
        three.g = 30.0;
        three.q = 20.0;
        three.cantileverRight = 1.8;
        three.points = {{4, 1.8, 20.0, 2}};
        cases.push_back({c + "_dreifeld_kragarm", three});
        Beam left = one;
        left.spans = {6.0, 5.0};
        left.g = 30.0;
        left.q = 20.0;
        left.cantileverLeft = 2.0;
        cases.push_back({c + "_kragarm_links", left});
        // Short cantilevers: the minimum support moment governs at their supports.
        Beam shortRight = one;
        shortRight.cantileverRight = 0.6;
        cases.push_back({c + "_einfeld_kurzer_kragarm", shortRight});
        Beam shortBoth = shortRight;
        shortBoth.cantileverLeft = 0.6;
        cases.push_back({c + "_kragarme_beidseits", shortBoth});
        // A support moment beyond x/d = 0.45 of the section.
        Beam heavy = one;
        heavy.spans = {6.5, 6.5};
        cases.push_back({c + "_zweifeld_schwer", heavy});
        Beam near = one;
        near.points = {{1, 0.45, 100.0, 2}, {1, 5.2, 80.0, 2}};
        cases.push_back({c + "_einzellast_auflagernah", near});
    }
    return cases;
}

} // namespace

TEST_F(SameBeam, GeneratedBeamsGetTheSameDesignOrADocumentedDifference) {
    size_t rows = 0;
    const std::vector<Documented> documented = DocumentedDifferences(rows);
    ASSERT_GT(rows, 0u) << "no table of differences in quarn/README.md";
    const auto listed = [&](const std::string &kase, const std::string &what) {
        return std::any_of(documented.begin(), documented.end(), [&](const Documented &d) {
            return std::regex_search(kase, d.kase) && std::regex_search(what, d.value);
        });
    };
    for (const Case &c : Family()) {
        const auto [brix, quarn] = Both(c.beam, c.name);
        EXPECT_FALSE(quarn.bending.empty()) << c.name;
        EXPECT_FALSE(quarn.shear.empty()) << c.name;
        const std::vector<Compared> values = Compare(c.beam, brix, quarn);
        if (std::getenv("SAMEBEAM_KEEP"))
            for (const Compared &v : values)
                std::cerr << c.name << " " << v.what << ": " << v.brix << " / " << v.quarn << "\n";
        for (const Compared &v : values)
            EXPECT_TRUE(Agree(v.brix, v.quarn, v.unit) || listed(c.name, v.what))
                << c.name << " (" << CodeName(c.beam.code) << "), " << v.what << ": Brix " << v.brix << ", quarnDINr "
                << v.quarn;
    }
}

namespace {

// The value of a point of a design, NaN where the report has none.
double At(const std::map<std::pair<int, long>, PointDesign> &points, int span, double x, double PointDesign::*value) {
    const auto it = points.find({span, Mm(x)});
    return it == points.end() ? NAN : it->second.*value;
}

} // namespace

// Hand values, each printed alike by both modules (within 0.5 % or the last printed digit). One span 6 m, 30/60,
// d1 = d2 = 5 cm, C30/37, B500, supports 24 cm wide, g 45 + q 35 kN/m: the design load is
// 1.35·45 + 1.5·35 = 113.25 kN/m, the clear span 6 − 0.24 = 5.76 m, d = 55 cm.
TEST_F(SameBeam, HandValuesOfTheCasesTheModulesOnceDesignedApart) {
    const auto expectBoth = [](const Design &brix, const Design &quarn, int span, double x, double PointDesign::*value,
                               double hand, const std::string &what) {
        for (const auto &[module, d] : {std::pair{"Brix", &brix}, std::pair{"quarnDINr", &quarn}}) {
            const auto &points = value == &PointDesign::asw || value == &PointDesign::vrdmax ? d->shear : d->bending;
            const double v = At(points, span, x, value);
            EXPECT_NEAR(v, hand, std::max(0.005 * std::fabs(hand), 0.011)) << module << ": " << what;
        }
    };
    Beam one;
    one.spans = {6.0};
    one.g = 45.0;
    one.q = 35.0;
    {
        // DIN 1045-1, 10.3.4 (2): z = 0.9·55 = 49.5 cm is bounded by max(55 − 5 − 3, 55 − 2·5) = 47 cm. VRd,max =
        // b·z·αc·fcd/(cot θ + tan θ) = 0.30·0.47·0.75·17.0/(1.997 + 0.501) = 0.7202 MN at θ = 26.6°; the links
        // carry VEd = 263.87 kN at the shear section: asw = VEd/(z·fywd·cot θ) = 263.87/(47·43.48·1.997) = 6.47.
        const auto [brix, quarn] = Both(one, "hebelarm");
        expectBoth(brix, quarn, 1, 0.67, &PointDesign::vrdmax, 720.2, "VRd,max with z = 47 cm");
        expectBoth(brix, quarn, 1, 0.67, &PointDesign::asw, 6.47, "links with z = 47 cm");
    }
    {
        // A cantilever of 0.6 m holds the span at B, the end support A lets it turn: the minimum support moment
        // at B's face is 0.65 of the fixed-end moment of a span fixed at one end (DIN 1045-1, 7.3.2 (3);
        // EN 1992-1-1, 5.3.2.2 (3)): −0.65·113.25·5.76²/8 = −305.29 kNm (the elastic moment there is −13 kNm).
        Beam b = one;
        b.cantileverRight = 0.6;
        const auto [brix, quarn] = Both(b, "endfeld");
        expectBoth(brix, quarn, 1, 5.88, &PointDesign::mTop, -305.29, "minimum moment beside a cantilever, end span");
        // Cantilevers at both ends hold the span at both: −0.65·113.25·5.76²/12 = −203.53 kNm at each face.
        b.cantileverLeft = 0.6;
        const auto [brix2, quarn2] = Both(b, "beidseits");
        expectBoth(brix2, quarn2, 2, 0.12, &PointDesign::mTop, -203.53, "minimum moment, cantilevers at both ends");
        expectBoth(brix2, quarn2, 2, 5.88, &PointDesign::mTop, -203.53, "minimum moment, cantilevers at both ends");
    }
    {
        // Two spans of 6.5 m: −543.71 kNm at B's face exceeds the moment at x/d = 0.45 (DIN 1045-1, 8.2 (3)):
        // x = 24.75 cm, Fc = 0.8095·0.30·0.2475·17.0 = 1.0218 MN at 0.416·x from the top, Mlim = 1.0218·(0.55 −
        // 0.1030) = 456.7 kNm; the rest 87.0 kNm by a couple over 50 cm: As2 = 0.0870/(0.50·434.8) = 4.00 cm²,
        // As1 = (1.0218 + 0.0870/0.50)/434.8 = 27.50 cm².
        Beam b = one;
        b.spans = {6.5, 6.5};
        const auto [brix, quarn] = Both(b, "druckzone");
        expectBoth(brix, quarn, 2, 0.12, &PointDesign::top, 27.50, "tension steel at x/d = 0.45");
        expectBoth(brix, quarn, 2, 0.12, &PointDesign::bottom, 4.00, "compression steel at x/d = 0.45");
    }
    {
        // P = 150 kN (imposed) at 0.50 m, between A's face (0.12 m) and its shear section (0.67 m): the links
        // carry the shear section's 245.12 kN and the load, its share 1 − 0.5/6 at A reduced by β = av/(2.5·d)
        // = 0.38/1.375 (DIN 1045-1, 10.3.2 (1)): 245.12 + 225·(1 − (1 − 0.2764)·0.9167) = 320.87 kN; at θ = 29.3°
        // asw = 320.87/(47·43.48·1.782) = 8.81 cm²/m.
        Beam b = one;
        b.points = {{1, 0.5, 150.0, 2}};
        const auto [brix, quarn] = Both(b, "auflagernah");
        expectBoth(brix, quarn, 1, 0.0, &PointDesign::asw, 8.80, "links before a load near the support");
    }
}

namespace {

// A class as a document gives it: fck, fctm, Ecm and the ultimate strain of its code's table (DIN 1045-1, Table 9;
// EN 1992-1-1, Table 3.1).
ConcreteClass Class(const char *name, double fck, double fctm, double Ecm, double epsCu) {
    ConcreteClass c;
    c.name = name;
    c.fck = fck;
    c.fctm = fctm;
    c.Ecm = Ecm;
    c.epsCu = epsCu;
    return c;
}

// Lightweight concrete LC30/33 of density rho with the values the document gives.
ConcreteClass Lightweight(double rho, double fctm, double Ecm, double epsCu) {
    ConcreteClass c = Class("LC30/33", 30.0, fctm, Ecm, epsCu);
    c.lightweight = true;
    c.rho = rho;
    return c;
}

// The single span of the hand values: 6 m, 30/60, g 45 + q 35 kN/m, DIN 1045-1.
Beam OneSpan() {
    Beam b;
    b.spans = {6.0};
    b.g = 45.0;
    b.q = 35.0;
    return b;
}

} // namespace

// High-strength concrete in the law of its class through both modules: one span of 6 m, 30/60, d1 = d2 = 5 cm,
// each class of both codes under two loads, the midspan moment M = mu·b·d²·fcd with mu = 0.25 and 0.40, the
// second beyond the compression zone's limit so that both faces carry steel. The oracle is the closed form of the
// parabola-rectangle block (RectangleBlock.h) with the law of the class (DIN 1045-1, Table 9; EN 1992-1-1,
// Table 3.1). fcd = 0.85·fck/(1.5·gamma_c'), gamma_c' = 1/(1.1 − fck/500) (DIN 1045-1, 9.1.6 (2)), the German
// annex designed alike in both modules; both modules give the same steel of each face within 1 %.
TEST_F(SameBeam, HighStrengthClassesInTheLawOfTheirClassInBothModules) {
    const struct {
        Code code;
        ConcreteClass concrete;
        rectangle_block::Law law; // fcd filled below
    } classes[] = {
        {Code::Din1045, Class("C55/67", 55.0, 4.2, 35700.0, 3.1), {0.0, 2.03, 3.1, 2.0}},
        {Code::Din1045, Class("C70/85", 70.0, 4.6, 39700.0, 2.5), {0.0, 2.1, 2.5, 1.8}},
        {Code::Din1045, Class("C90/105", 90.0, 5.0, 43800.0, 2.3), {0.0, 2.17, 2.3, 1.6}},
        {Code::Ec2De, Class("C55/67", 55.0, 4.2, 38000.0, 3.1), {0.0, 2.2, 3.1, 1.75}},
        {Code::Ec2De, Class("C70/85", 70.0, 4.6, 41000.0, 2.7), {0.0, 2.4, 2.7, 1.45}},
        {Code::Ec2De, Class("C90/105", 90.0, 5.0, 44000.0, 2.6), {0.0, 2.6, 2.6, 1.4}},
    };
    for (const auto &c : classes)
        for (const double mu : {0.25, 0.40}) {
            const double fck = c.concrete.fck;
            const double withGammaC = 0.85 * fck / 1.5 * (1.1 - fck / 500.0);
            const double M = mu * 0.30 * 0.55 * 0.55 * withGammaC * 1000.0; // kNm
            Beam b = OneSpan();
            b.code = c.code;
            b.concrete = c.concrete;
            b.g = 8.0 * M / 36.0 / (1.35 + 1.5 * 0.5); // q = g / 2: the design load 8·M/l²
            b.q = b.g / 2.0;
            const std::string name = std::string(c.code == Code::Din1045 ? "din" : "ec2de") + "_" +
                                     c.concrete.name.substr(1, 2) + "_" + std::to_string(static_cast<int>(mu * 100));
            SCOPED_TRACE(name);
            const auto [brix, quarn] = Both(b, name);
            const auto hand = [&](double fcd) {
                rectangle_block::Law law = c.law;
                law.fcd = fcd;
                return rectangle_block::Design(law, 30.0, 60.0, 5.0, M, 0.0);
            };
            const rectangle_block::Steel steel = hand(withGammaC);
            for (const auto &[module, d] : {std::pair{"Brix", &brix}, std::pair{"quarnDINr", &quarn}}) {
                EXPECT_NEAR(At(d->bending, 1, 3.0, &PointDesign::mBottom), M, 0.005 * M) << module;
                EXPECT_NEAR(At(d->bending, 1, 3.0, &PointDesign::bottom), steel.bottom, 0.005 * steel.bottom + 0.01)
                    << module << " bottom";
                EXPECT_NEAR(At(d->bending, 1, 3.0, &PointDesign::top), steel.top, 0.005 * steel.top + 0.01)
                    << module << " top";
            }
            if (mu > 0.3) {
                EXPECT_GT(steel.top, 1.0) << "the heavy load asks for compression steel";
            }
            for (const auto &[key, q] : quarn.bending) {
                const auto it = brix.bending.find(key);
                if (it == brix.bending.end())
                    continue;
                EXPECT_TRUE(Agree(it->second.bottom, q.bottom, 0.1) && Agree(it->second.top, q.top, 0.1))
                    << "x " << Fixed(key.second / 1000.0) << ": Brix " << it->second.bottom << " / "
                    << it->second.top << ", quarnDINr " << q.bottom << " / " << q.top;
            }
        }
}

// Lightweight concrete LC30/33 in quarnDINr, DIN 1045-1, the one span of the hand values (VEd = 113.25·(3.0 −
// 0.67) = 263.87 kN at the shear section, z = 47 cm by 10.3.4 (2)); eta1 = 0.40 + 0.60·rho/2200 (9.1.6):
// VRd,c = 2.4·0.10·eta1·30^(1/3)·0.30·0.47 (10.3.4 (5)), cot theta = 1.2/(1 − VRd,c/VEd) ≤ 2.0 for lightweight
// concrete (10.3.4 (3)), flcd = 0.75·30/1.5 = 15.0 MN/m² (9.1.6 (2)), VRd,max = 0.30·0.47·0.75·eta1·flcd/(cot θ
// + tan θ) (10.3.4 (6)), asw = VEd/(z·fywd·cot θ):
//   rho  900: eta1 0.6455, VRd,c  67.87 kN, cot θ 1.616, VRd,max 458.2 kN, asw 7.99 cm²/m;
//   rho 1800: eta1 0.8909, VRd,c  93.68 kN, cot θ 1.861, VRd,max 589.3 kN, asw 6.94 cm²/m.
// (η1 of a fixed 1000 kg/m³ gives 474.4 kN at both.)
TEST_F(SameBeam, LightweightShearWithTheEta1OfItsDensity) {
    const struct {
        double rho;
        ConcreteClass concrete;
        double vrdmax, asw;
    } cases[] = {
        {900.0, Lightweight(900.0, 1.9, 4700.0, 2.26), 458.2, 7.99},
        {1800.0, Lightweight(1800.0, 2.6, 18900.0, 3.12), 589.3, 6.94},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rho);
        Beam b = OneSpan();
        b.concrete = c.concrete;
        const Design d = Quarn(b, "leicht_" + std::to_string(static_cast<int>(c.rho)));
        const double vrdmax = At(d.shear, 1, 0.67, &PointDesign::vrdmax);
        const double asw = At(d.shear, 1, 0.67, &PointDesign::asw);
        EXPECT_NEAR(vrdmax, c.vrdmax, 0.005 * c.vrdmax);
        EXPECT_NEAR(asw, c.asw, 0.005 * c.asw + 0.005);
    }
}

// Lightweight concrete of 2200 kg/m³ has eta1 = etaE = 1 and the strains of normal concrete: where DIN 1045-1
// gives both the same rules, quarnDINr gives the same design. Bending: flcd = 0.75·flck/γc (9.1.6 (2)) against
// fcd = 0.85·fck/γc, so LC30/33 designs as normal concrete of fck = 30·0.75/0.85 = 26.47 MN/m², both faces at every
// point. Shear of LC30/33 against C30/37: the same VRd,c and cot θ (1.997 < 2.0, the lightweight limit), so the
// same links; VRd,max in the ratio of the design strengths 0.75/0.85.
TEST_F(SameBeam, LightweightAtFullDensityIsNormalConcreteWhereTheCodesCoincide) {
    Beam light = OneSpan();
    light.concrete = Lightweight(2200.0, 2.9, 28300.0, 3.5);
    Beam sameFcd = OneSpan();
    sameFcd.concrete = Class("C25/30", 30.0 * 0.75 / 0.85, 2.9, 28300.0, 3.5);
    const Beam normal = OneSpan();
    const Design l = Quarn(light, "leicht_2200"), f = Quarn(sameFcd, "normal_fcd"), n = Quarn(normal, "normal_30");
    ASSERT_FALSE(l.bending.empty());
    for (const auto &[key, p] : l.bending) {
        const auto it = f.bending.find(key);
        ASSERT_NE(it, f.bending.end());
        EXPECT_TRUE(Agree(p.bottom, it->second.bottom, 0.01) && Agree(p.top, it->second.top, 0.01))
            << "x " << key.second << " mm: LC " << p.bottom << " / " << p.top << ", C " << it->second.bottom << " / "
            << it->second.top;
    }
    EXPECT_GT(At(l.bending, 1, 3.0, &PointDesign::top), 0.0) << "the midspan moment asks for both faces";
    ASSERT_FALSE(l.shear.empty());
    for (const auto &[key, p] : l.shear) {
        const auto it = n.shear.find(key);
        ASSERT_NE(it, n.shear.end());
        EXPECT_TRUE(Agree(p.asw, it->second.asw, 0.01)) << "x " << key.second << " mm: " << p.asw << " / "
                                                         << it->second.asw;
        EXPECT_NEAR(p.vrdmax, it->second.vrdmax * 0.75 / 0.85, 0.005 * p.vrdmax) << "x " << key.second << " mm";
    }
}

// The serviceability checks of lightweight concrete take the values of its density (EN 1992-1-1, 11.3.1 and
// 11.3.2; DIN 1045-1, 9.1.6): LC30/33 at 900 kg/m³ has flctm = 0.645·2.9 = 1.9 MN/m² and Elcm = (900/2200)²·28300
// = 4700 MN/m². A document with the values of normal concrete (2.9 and 28300, far outside the band of the class)
// and one without them print the same deflections, crack widths and stresses as one with the class's values; a
// modulus within the band (4000 MN/m², the aggregate's −15 %) is the document's and changes the deflections.
// Hand value: g 20 + q 15 kN/m, psi2 0.3, the quasi-permanent 24.5 kN/m on 6 m, I = 0.30·0.60³/12 = 0.0054 m⁴:
// fI = 5·24.5·6⁴/(384·4700·10³·0.0054) = 16.29 mm (with the Ecm of normal concrete 2.71 mm).
TEST_F(SameBeam, LightweightServiceabilityWithTheValuesOfItsDensity) {
    const auto report = [this](double fctm, double Ecm, const std::string &name) {
        Beam b = OneSpan();
        b.g = 20.0;
        b.q = 15.0;
        b.serviceability = true;
        b.concrete = Lightweight(900.0, fctm, Ecm, 2.26);
        std::string text;
        Quarn(b, name, &text);
        // The checks from the shear design on; the notes on the input stand before them.
        const size_t from = text.find("Schubbemessung");
        EXPECT_NE(from, std::string::npos) << name;
        return from == std::string::npos ? text : text.substr(from);
    };
    const std::string own = report(1.9, 4700.0, "eigene");
    for (const char *check : {"Durchbiegung", "Riss", "Spannung"})
        EXPECT_NE(own.find(check), std::string::npos) << check;
    const size_t table = own.find("Durchbiegungen");
    const size_t row = own.find("\n1|3.000|", table);
    ASSERT_NE(row, std::string::npos) << "no deflection at midspan";
    std::istringstream cells(own.substr(row + 1, own.find('\n', row + 1) - row - 1));
    std::vector<std::string> c;
    for (std::string cell; std::getline(cells, cell, '|');)
        c.push_back(Bare(cell));
    ASSERT_GT(c.size(), 2u);
    EXPECT_NEAR(Number(c[2]).value_or(NAN), 16.29, 0.02) << "state I";
    EXPECT_EQ(report(2.9, 28300.0, "normalbeton"), own);
    EXPECT_EQ(report(0.0, 0.0, "ohne"), own);
    EXPECT_NE(report(1.9, 4000.0, "gestein"), own);
}

// Brix takes the class's fctm where the document's lies outside its band (0.7 to 1.3 times the class's mean, EN
// 1992-1-1, Table 3.1): C30/37 with fctm 4.5 MN/m² designs as with 2.9 MN/m² (minimum steel fctm·W/(0.9·d·fyk),
// the German annex 9.2.1.1 (1)); 3.5 MN/m² lies within the band and is the document's, so the minimum steel grows.
TEST_F(SameBeam, BrixTakesTheTensileStrengthOfTheClassOutsideItsBand) {
    const auto design = [this](double fctm, const std::string &name) {
        Beam b = OneSpan();
        b.code = Code::Ec2De;
        b.concrete.fctm = fctm;
        const std::string text = RunModule(m_folder, "brix", name, BrixDocument(b));
        EXPECT_EQ(text.rfind("exit ", 0), std::string::npos) << text;
        const size_t from = text.find("Biegebemessung");
        EXPECT_NE(from, std::string::npos) << name;
        return from == std::string::npos ? text : text.substr(from);
    };
    const std::string own = design(2.9, "fctm_klasse");
    EXPECT_EQ(design(4.5, "fctm_ausserhalb"), own);
    EXPECT_NE(design(3.5, "fctm_innerhalb"), own);
}
