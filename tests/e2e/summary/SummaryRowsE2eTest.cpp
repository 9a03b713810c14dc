// What a run tells without the report must be read in the report: kest runs every example of both modules and a
// few positions with a point load, raised fire steel and failed checks; every value with its place that the short
// summary, the results line and the "Warnung" lines name stands in a printed row of the report at that place, and a
// failed check is marked in as many rows as the warning counts.
#include "RtfCheck.h"
#include "platform/Cp1252.h"
#include "platform/zirev/zirev.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/TextFiles.h"
#include "tests/e2e/summary/ExamplesReadme.h"
#include "tests/e2e/SavedSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBrix = BRIX_EXAMPLES;
const fs::path kQuarn = QUARN_EXAMPLES;

using e2e_text::Read;
using e2e_text::U8;

// The text with each run of blanks made one blank.
std::string Words(const std::string &s) {
    static const std::regex blanks(" +");
    return std::regex_replace(s, blanks, " ");
}

std::string Trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t\xC2\xA0");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\xC2\xA0") - a + 1);
}

// A table row of the report as a reader sees it: the span and x it stands at (a row without them goes on at those
// of the row before), its label ("Stütze Bl", "Feld 2"), its cells without footnotes and its footnotes.
struct Row {
    int span = 0;
    bool hasX = false;
    double x = 0.0;
    std::string label;
    std::vector<std::string> cells;
    std::vector<std::string> notes;
    std::string text;
};

bool Integer(const std::string &s) {
    return !s.empty() && s.size() < 3 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool Number(const std::string &s) {
    static const std::regex number(R"(-?[0-9]+\.[0-9]+)");
    return std::regex_match(s, number);
}

std::vector<Row> Rows(const std::string &text) {
    static const std::regex spanLabel(R"(Feld ([0-9]+))");
    std::vector<Row> rows;
    std::istringstream in(text);
    Row last;
    for (std::string line; std::getline(in, line);) {
        if (line.find('|') == std::string::npos) {
            last = Row();
            continue;
        }
        Row r;
        r.text = line;
        std::string rest = line;
        for (size_t a = rest.find("[^"); a != std::string::npos; a = rest.find("[^")) {
            const size_t e = rest.find(']', a);
            r.notes.push_back(rest.substr(a + 2, e == std::string::npos ? std::string::npos : e - a - 2));
            rest.erase(a, e == std::string::npos ? std::string::npos : e + 1 - a);
        }
        std::istringstream cells(rest);
        for (std::string c; std::getline(cells, c, '|');)
            r.cells.push_back(Trim(c));
        if (r.cells.empty())
            continue;
        const std::string &first = r.cells[0];
        std::smatch feld;
        r.span = last.span;
        if (Integer(first)) {
            r.span = std::stoi(first);
        } else if (std::regex_match(first, feld, spanLabel)) {
            r.span = std::stoi(feld[1]);
            r.label = first;
        } else if (!first.empty()) {
            r.span = 0;
            r.label = first;
        }
        if (r.cells.size() > 1 && Number(r.cells[1])) {
            r.hasX = true;
            r.x = std::stod(r.cells[1]);
        } else if (r.cells.size() > 1 && r.cells[1].empty() && first.empty()) {
            r.hasX = last.hasX;
            r.x = last.x;
        }
        rows.push_back(r);
        last = r;
    }
    return rows;
}

// A place as the texts name it: "Feld 2, x = 0.12 m", "in Feld 1 bei x = 2.30 m", "Stütze B" or "Feld 3".
struct Place {
    int span = 0;
    bool hasX = false;
    double x = 0.0;
    char support = 0;
    std::string text;
};

bool At(const Row &r, const Place &p) {
    if (p.support) {
        // "Stütze B", "B", "Bl" or "Br" for support B.
        std::string label = r.label;
        if (label.rfind("St\xC3\xBCtze ", 0) == 0)
            label.erase(0, 8);
        return !label.empty() && label[0] == p.support &&
               (label.size() == 1 || (label.size() == 2 && (label[1] == 'l' || label[1] == 'r')));
    }
    if (r.span != p.span)
        return false;
    return !p.hasX || (r.hasX && std::fabs(r.x - p.x) <= 0.0051);
}

// Whether the cell prints the value, as far as its own decimals show it (magnitudes: the summary's largest shear
// force has no sign).
bool CellPrints(const std::string &c, double value) {
    const std::regex number(R"(-?[0-9]+(\.([0-9]+))?)");
    for (auto m = std::sregex_iterator(c.begin(), c.end(), number); m != std::sregex_iterator(); ++m) {
        const double v = std::stod((*m)[0]);
        const double half = 0.5 * std::pow(10.0, -static_cast<double>((*m)[2].length()));
        if (std::fabs(std::fabs(v) - std::fabs(value)) <= half + 0.0051)
            return true;
    }
    return false;
}

bool Prints(const Row &r, double value) {
    for (size_t k = 0; k < r.cells.size(); ++k)
        if (!(k == 1 && r.hasX) && CellPrints(r.cells[k], value))
            return true;
    return false;
}

// Whether the row prints the value at the place: in a row at the place, or in a row of the place's span right
// after a column of abscissae that prints the place's x (a table of a span's extremes with their places).
bool PrintsAt(const Row &r, const Place &p, double value) {
    if (At(r, p) && Prints(r, value))
        return true;
    if (!p.hasX || r.span != p.span)
        return false;
    for (size_t k = 1; k + 1 < r.cells.size(); ++k)
        if (Number(r.cells[k]) && std::fabs(std::stod(r.cells[k]) - p.x) <= 0.0051 && CellPrints(r.cells[k + 1], value))
            return true;
    return false;
}

std::vector<Place> Places(const std::string &text, size_t &at) {
    static const std::regex place(
        R"((?:in )?Feld ([0-9]+)(?:,| bei) x = ([0-9.]+) m|St\xC3\xBCtze ([A-Z])\b|Feld ([0-9]+)\b)");
    std::vector<Place> places;
    std::smatch m;
    std::string rest = text.substr(at);
    if (std::regex_search(rest, m, place)) {
        Place p;
        p.text = m[0];
        if (m[1].matched) {
            p.span = std::stoi(m[1]);
            p.hasX = true;
            p.x = std::stod(m[2]);
        } else if (m[3].matched) {
            p.support = std::string(m[3])[0];
        } else {
            p.span = std::stoi(m[4]);
        }
        places.push_back(p);
        at += static_cast<size_t>(m.position(0) + m.length(0));
    }
    return places;
}

// "value unit (place)" of a summary line.
struct Claim {
    double value = 0.0;
    Place place;
    std::string line;
};

std::vector<Claim> Claims(const std::string &summary) {
    std::vector<Claim> claims;
    const std::regex claim(R"((-?[0-9]+\.[0-9]+) (?:kNm|kN|cm\xC2\xB2/m|cm\xC2\xB2|mm) \(([^)]*)\))");
    for (auto m = std::sregex_iterator(summary.begin(), summary.end(), claim); m != std::sregex_iterator(); ++m) {
        size_t at = 0;
        const std::vector<Place> p = Places((*m)[2], at);
        if (p.empty())
            continue;
        claims.push_back({std::stod((*m)[1]), p.front(), (*m)[0]});
    }
    return claims;
}

// A warning: what failed (the text a marked row carries as its footnote), its first place, the numbers of its first
// place's values and the number of places.
struct Warning {
    std::string kind, line;
    Place place;
    std::vector<double> values;
    int count = 0;
};

Warning Parse(const std::string &line) {
    Warning w;
    w.line = line;
    size_t at = 0;
    const std::vector<Place> p = Places(line, at);
    if (!p.empty()) {
        w.place = p.front();
        const size_t start = line.find(p.front().text);
        std::string kind = line.substr(0, start);
        for (const char *cut : {": zuerst ", ", zuerst ", ", ", ": "})
            if (kind.size() >= std::strlen(cut) &&
                kind.compare(kind.size() - std::strlen(cut), std::string::npos, cut) == 0) {
                kind.erase(kind.size() - std::strlen(cut));
                break;
            }
        // A design names its chapter before the status text; the row's footnote holds the status text.
        // The line names the code the design followed after it; the footnote has the library's text alone.
        for (const char *chapter : {"Biegebemessung: ", "Schubbemessung: "})
            if (kind.rfind(chapter, 0) == 0) {
                kind.erase(0, std::strlen(chapter));
                const size_t code = kind.rfind(" (nach ");
                if (code != std::string::npos && kind.back() == ')')
                    kind.erase(code);
            }
        w.kind = kind;
        std::smatch d;
        const std::string after = line.substr(at);
        if (std::regex_search(after, d, std::regex(R"(^ \(([^)]*)\))"))) {
            const std::string detail = d[1];
            const std::regex number(R"(= (-?[0-9]+\.?[0-9]*)|(-?[0-9]+\.[0-9]+) >)");
            std::smatch n;
            if (std::regex_search(detail, n, number))
                w.values.push_back(std::stod(n[1].matched ? n[1] : n[2]));
        }
    }
    std::smatch c;
    if (std::regex_search(line, c, std::regex(R"(an ([0-9]+) (?:Stelle|Bemessungsstelle))")))
        w.count = std::stoi(c[1]);
    return w;
}

class SummaryRowsE2e : public ::testing::Test {
protected:
    SummaryRowsE2e() {
        std::string pattern = (fs::temp_directory_path() / "summary-e2e-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
    }
    ~SummaryRowsE2e() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    // Runs kest on the document (module "brix" or "quarn") and checks what it names against the report's rows.
    // Returns the summary; empty when the document gave no report.
    std::string Check(const std::string &module, const std::string &name, const std::string &xml) {
        const fs::path doc = m_folder / name;
        std::ofstream(doc, std::ios::binary) << xml;
        const fs::path log = m_folder / (name + ".log");
        const int status = e2e::RunKest({module, doc.string()}, log);
        const fs::path rtf = fs::path(doc).replace_extension(".rtf");
        if (status != 0 || !fs::exists(rtf))
            return {};
        const std::string output = Read(log);
        const std::vector<Row> rows = Rows(plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(rtf))));
        const std::string summary = e2e::SavedSummary(doc);
        std::string results;
        std::vector<std::string> warnings;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("results: ", 0) == 0)
                results = line.substr(9);
            if (line.rfind("Warnung: ", 0) == 0)
                warnings.push_back(line.substr(9));
        }
        for (const std::string &text : {summary, results})
            for (const Claim &c : Claims(text)) {
                bool found = false;
                for (const Row &r : rows)
                    found = found || PrintsAt(r, c.place, c.value);
                EXPECT_TRUE(found) << name << ": \"" << c.line << "\" stands in no row at " << c.place.text;
            }
        for (const std::string &line : warnings) {
            const Warning w = Parse(line);
            if (w.place.text.empty())
                continue;
            EXPECT_FALSE(w.kind.empty()) << name << ": " << line;
            bool found = false;
            int marked = 0;
            for (const Row &r : rows) {
                bool mark = false;
                for (const std::string &note : r.notes)
                    mark = mark || note.find(w.kind) != std::string::npos;
                marked += mark;
                bool values = At(r, w.place) || w.values.empty();
                for (const double v : w.values)
                    values = values && PrintsAt(r, w.place, v);
                found = found || (mark && values);
            }
            EXPECT_TRUE(found) << name << ": \"" << line << "\": no marked row at " << w.place.text
                               << " with its values";
            EXPECT_EQ(marked, w.count) << name << ": \"" << line << "\": rows marked";
        }
        return summary;
    }

    fs::path m_folder;
};

std::string Replaced(std::string xml, const std::vector<std::pair<std::string, std::string>> &changes) {
    for (const auto &[from, to] : changes) {
        const size_t at = xml.find(from);
        if (at == std::string::npos)
            throw std::runtime_error("not in the document: " + from);
        xml.replace(at, from.size(), to);
    }
    return xml;
}

// Every example of both modules; the same runs print the values examples/README.md says they print.
TEST_F(SummaryRowsE2e, JedesBeispielNenntNurGedruckteZeilen) {
    const std::vector<e2e::ReadmeValue> readme =
        e2e::ReadmeValues(Read(fs::path(KEST_SOURCE_DIR) / "examples" / "README.md"));
    int reports = 0;
    for (const auto &[module, folder] : {std::pair{"brix", kBrix}, std::pair{"quarn", kQuarn}})
        for (const auto &e : fs::directory_iterator(folder)) {
            if (e.path().extension() != ".xml")
                continue;
            const std::string name = std::string(module) + "_" + e.path().filename().string();
            const bool report = !Check(module, name, Read(e.path())).empty();
            reports += report;
            if (!report)
                continue;
            const std::string text =
                plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(fs::path(m_folder / name).replace_extension(".rtf"))));
            EXPECT_EQ(e2e::ReadmeValueFaults(readme, std::string(module) + "/" + e.path().filename().string(), text),
                      std::vector<std::string>{})
                << "values of examples/README.md that the report does not print";
        }
    EXPECT_GE(reports, 12);
}

// A simply supported beam of 5 m with g = 12 kN/m and a permanent point load P = 100 kN at a = 2.30 m: the design
// moment at the load 1.35 (g a (L - a) / 2 + P a (L - a) / L) = 1.35 (37.26 + 124.20) = 217.97 kNm stands in the
// row at 2.30 m, the summary names it there. With P = 400 kN the section cannot carry the load: the failed bending
// design is marked in every row the warning counts.
TEST_F(SummaryRowsE2e, EinzellastHatIhreZeile) {
    const std::string beam = R"(<?xml version="1.0" encoding="UTF-8"?>
<position version="2.0">
  <input freeText="Einfeldtraeger" nPage="1">
    <steu norm="DIN 1045-I" nachweis="1" />
    <ausg protSyst="1" protLast="1" protSchnittgr="1" protBemess="1" />
    <system>
      <field length="0.0"><support cz="-1.0" cy="-1.0" cmx="-1.0" breite="20.0" /></field>
      <field length="5.0"><support cz="-1.0" cy="-1.0" breite="20.0" /></field>
    </system>
    <lasten>
      <last feld="1" richtung="1" art="1" einwirkung="1" qa="12.0" la="0.0" ll="5.0" Text="Eigenlast" />
      <last feld="1" richtung="1" art="3" einwirkung="1" qa="100.0" la="2.3" ll="0.0" Text="P" />
    </lasten>
    <quer art="1" b="25.0" d="45.0" />
    <bewehrungsangaben><bewe l="5.0" d1="4.0" d2="4.0" dl="4.0" dr="4.0" /></bewehrungsangaben>
    <mate>
      <beton><Objekt Name="C25/30" /></beton>
      <stahl_biegebewehrung><Objekt Name="B500A" /></stahl_biegebewehrung>
      <stahl_schubbewehrung><Objekt Name="B500A" /></stahl_schubbewehrung>
    </mate>
    <lastUeberlagerung version="1">
      <einwirkungen>
        <einwirkung einw="1" indexKLED="0" indexKategorie="0" desc="Eigenlast" indexGruppeHHHH="0" />
      </einwirkungen>
    </lastUeberlagerung>
  </input>
</position>
)";
    const std::string summary = Check("brix", "einzellast.xml", beam);
    EXPECT_NE(Words(summary).find("My extremal = 217.97 kNm (Feld 1, x = 2.30 m)\n"), std::string::npos) << summary;
    const fs::path rtf = m_folder / "einzellast.rtf";
    int atLoad = 0;
    for (const Row &r : Rows(plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(rtf)))))
        atLoad += r.span == 1 && r.hasX && r.cells[1] == "2.30";
    EXPECT_EQ(atLoad, 3) << "one row at the load in the tables of forces, bending and shear";
    int at231 = 0;
    for (const Row &r : Rows(plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(rtf)))))
        at231 += r.span == 1 && r.hasX && r.cells[1] == "2.31";
    EXPECT_LE(at231, 3) << "one row per printed x";

    EXPECT_FALSE(Check("brix", "einzellast_versagt.xml", Replaced(beam, {{"qa=\"100.0\"", "qa=\"400.0\""}})).empty());
}

// The two-span example of quarnDINr as a web 25/45 with the steel 3 cm from the edges under fire: F 120-A raises
// the steel of many points (every raise stands in a row of the fire table), F 180-A fails everywhere (no raise is
// kept, every failed point is a marked row).
TEST_F(SummaryRowsE2e, BrandschutzNenntNurGedruckteZeilen) {
    const std::string example = Read(kQuarn / "zweifeldtraeger.xml");
    const auto fire = [&](int fireClass) {
        return Replaced(example, {{"value0=\"30.0\" value1=\"60.0\"", "value0=\"25.0\" value1=\"45.0\""},
                                  {"d1=\"5.0\" d2=\"5.0\"", "d1=\"3.0\" d2=\"3.0\""},
                                  {"protBrandNachweis=\"0\"", "protBrandNachweis=\"1\""},
                                  {"brandKlasse=\"1\"", "brandKlasse=\"" + std::to_string(fireClass) + "\""}});
    };
    const std::string raised = Check("quarn", "f120.xml", fire(3));
    EXPECT_NE(Words(raised).find(U8(u8"erf. max Biegebewehrung oben 11.45 cm² (Feld 1, x = 5.40 m)")),
              std::string::npos)
        << raised;
    const std::string failed = Check("quarn", "f180.xml", fire(4));
    const std::string without =
        Check("quarn", "f180_ohne.xml", Replaced(fire(4), {{"protBrandNachweis=\"1\"", "protBrandNachweis=\"0\""}}));
    // A failed fire check keeps no raise: the steel is the design's.
    const auto line = [](const std::string &summary, const std::string &key) {
        const size_t at = summary.find(key);
        return at == std::string::npos ? std::string() : summary.substr(at, summary.find('\n', at) - at);
    };
    for (const char *key : {"erf. max Biegebewehrung unten", "erf. max Biegebewehrung oben"}) {
        EXPECT_FALSE(line(failed, key).empty()) << failed;
        EXPECT_EQ(line(failed, key), line(without, key));
    }
}

// The two-span example of quarnDINr on a web of 15/22 cm: the library refuses the bending design where the moments
// are large, also at points the table does not list for their kind; each refused point is a marked row of the
// bending table, and the deflection and stress checks fail at rows of their tables.
TEST_F(SummaryRowsE2e, VerweigerteBiegebemessungHatIhreZeilen) {
    const std::string xml = Replaced(Read(kQuarn / "zweifeldtraeger.xml"),
                                     {{"value0=\"30.0\" value1=\"60.0\"", "value0=\"15.0\" value1=\"22.0\""}});
    const std::string summary = Check("quarn", "biegung.xml", xml);
    EXPECT_NE(summary.find("\nBiegebemessung: "), std::string::npos) << summary;
}

namespace {

// The value an export holds: exports/"Auflager B"/"y-y"/"Extremal"/value varName -> val; none when not exported.
std::optional<double> Exported(const fs::path &doc, const std::vector<std::string> &folders, const std::string &name) {
    const int d = ZIREV_OpenDoc(doc.c_str());
    int h = d > 0 ? ZIREV_FindFirstChild(ZIREV_GetRootElement(d), "exports") : 0;
    for (const std::string &f : folders)
        h = h > 0 ? ZIREV_FindFirstChildWithAttr(h, "desc", f.c_str()) : 0;
    const int v = h > 0 ? ZIREV_FindFirstChildWithAttr(h, "varName", name.c_str()) : 0;
    std::optional<double> value;
    if (v > 0)
        value = ZIREV_GetDouble(v, "val");
    if (d > 0)
        ZIREV_CloseDoc(d);
    return value;
}

} // namespace

// A support's "maximal" and "minimal" rows print the extremes the document exports for other positions, the
// permanent part and every small force included: Ay, Az, Mx, My and Mz of every support, as they round.
TEST_F(SummaryRowsE2e, AuflagerExtremeSindDieExportiertenWerte) {
    for (const char *file : {"zweifeldtraeger_gedreht.xml", "zweifeldtraeger.xml", "einfeldtraeger_torsion.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_FALSE(Check("brix", file, Read(kBrix / file)).empty());
        const fs::path doc = m_folder / file;
        const fs::path rtf = fs::path(doc).replace_extension(".rtf");
        // The columns of the reaction table and the export's direction and name of each.
        const struct {
            size_t cell;
            const char *direction;
            const char *name;
        } columns[] = {{2, "y-y", "y"}, {3, "z-z", "z"}, {4, "x-x", "Mx"}, {5, "y-y", "My"}, {6, "z-z", "Mz"}};
        std::set<std::string> seen;
        std::string support;
        int checked = 0;
        for (const Row &r : Rows(plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(rtf))))) {
            if (r.cells.size() != 8)
                continue;
            // The support's letter stands on its first row, an action's or the maximal one.
            if (!r.cells[0].empty() && r.cells[0].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos)
                support = r.cells[0];
            if (r.cells[1] != "maximal" && r.cells[1] != "minimal")
                continue;
            // The first table only: the characteristic values (a second one per metre may follow).
            if (!seen.insert(support + r.cells[1]).second)
                continue;
            const bool max = r.cells[1] == "maximal";
            for (const auto &c : columns) {
                const std::string name =
                    std::string(c.name).size() == 1 ? support + c.name : std::string("M") + support + (c.name + 1);
                const std::optional<double> v =
                    Exported(doc, {"Auflager " + support, c.direction, "Extremal"}, (max ? "max" : "min") + name);
                const std::string printed = r.cells[c.cell];
                if (!v || std::fabs(*v) <= 0.001) {
                    EXPECT_TRUE(printed == "-" || printed == "0.00") << support << " " << r.cells[1] << " " << name;
                    continue;
                }
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", std::fabs(*v) < 0.005 ? 0.0 : *v);
                EXPECT_EQ(printed, text) << support << " " << r.cells[1] << " " << name << " exported " << *v;
                ++checked;
            }
        }
        EXPECT_GE(checked, 6) << "the supports' Az at least";
    }
}

// The governing steel of a support is the largest any row prints there, the fatigue raise included: the three-span
// example's support B needs 16.47 cm² on top after the fatigue check, more than the bending table at B's face (a
// monolithic support with columns is designed at its faces); the two-span example's top steel stands at its row,
// Feld 2, x = 0.120.
TEST_F(SummaryRowsE2e, StuetzbewehrungMitErhoehungen) {
    const struct {
        const char *file;
        const char8_t *line;
    } cases[] = {
        {"dreifeldtraeger_kragarm.xml", u8"gew. max Biegebewehrung oben 16.47 cm² (Stütze B)"},
        {"zweifeldtraeger.xml", u8"erf. max Biegebewehrung oben 5.39 cm² (Feld 2, x = 0.12 m)"},
    };
    for (const auto &c : cases) {
        const std::string summary = Check("quarn", c.file, Read(kQuarn / c.file));
        EXPECT_NE(Words(summary).find(U8(c.line)), std::string::npos) << c.file << "\n" << summary;
    }
}

} // namespace
