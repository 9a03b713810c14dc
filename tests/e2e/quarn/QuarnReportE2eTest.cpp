// kest quarn on every example as an engineer files it: the run ends without a message, leaves no work file, and
// its report, converted to PDF by one LibreOffice start and read back with pdftotext, holds its chapters in the
// order of the run, as switched on, with no template field, control text or overflow left over; the results in the
// document do not depend on the report mode.
#include "PlotGallery.h"
#include "QuarnE2eFixture.h"
#include "RtfCheck.h"
#include "platform/Cp1252.h"
#include "tests/e2e/ReportPages.h"
#include "tests/e2e/SavedSummary.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

// A namespace of its own: the test programs compile their sources in batches.
namespace quarn_report_e2e_test {

using namespace quarne2e;

namespace {

int Shell(const std::string &command) {
    return std::system(command.c_str());
}

bool PdfToolsAvailable() {
    return Shell("command -v soffice >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

// The element text of the saved document between <name and its end tag (empty when missing).
std::string ElementText(const std::string &xml, const std::string &name) {
    const size_t a = xml.find("<" + name);
    if (a == std::string::npos)
        return {};
    const size_t b = xml.find("</" + name + ">", a);
    if (b == std::string::npos) {
        const size_t c = xml.find("/>", a);
        return c == std::string::npos ? std::string() : xml.substr(a, c + 2 - a);
    }
    return xml.substr(a, b - a);
}

struct Example {
    const char *file;
    std::vector<std::string> titles; // in the order the report must show them
};

// Chapters and plot captions as the examples switch them on (examples/README.md says which example shows what).
std::vector<Example> Examples() {
    struct Row {
        const char *file;
        std::vector<const char8_t *> titles;
    };
    const std::vector<Row> rows = {
        {"zweifeldtraeger.xml",
         {u8"Bauvorhaben: Wohnhaus, Decke über EG",
          u8"System und Belastungen [kN]",
          u8"Felder und Auflager",
          u8"Expositionsklassen",
          u8"Querschnitt",
          u8"Materialien",
          u8"Querschnittsverlauf: Querschnitte [cm], Längen [m]",
          u8"Belastung",
          u8"Kombinationsregeln",
          u8"Schnittgrößen",
          u8"Stützmomente",
          u8"Schnittgrößen an signifikanten Stellen",
          u8"Momentenverlauf [kNm]",
          u8"Querkraftverlauf [kN]",
          u8"Auflagerkräfte",
          u8"Tragfähigkeit (DIN 1045-1)",
          u8"Längsbewehrung As [cm²]",
          u8"Schubbemessung",
          u8"Biegebewehrungslinie: Längsbewehrung nach allen Nachweisen [cm²]",
          u8"Schubbewehrungslinie [cm²/m]",
          u8"Gebrauchsfähigkeit",
          u8"Durchbiegungen",
          u8"Verformungsverlauf im Zustand I [mm]",
          u8"Beschränkung der Rissbreite",
          u8"Nachweis der Spannungen",
          u8"Momentennullpunkte"}},
        {"dreifeldtraeger_kragarm.xml",
         {u8"Bauvorhaben: Bürohaus, Unterzug Achse 3",
          u8"System und Belastungen [kN]",
          u8"Felder und Auflager",
          u8"Einspannungen",
          u8"Expositionsklassen",
          u8"Querschnitt",
          u8"Materialien",
          u8"Querschnittsverlauf: Querschnitte [cm], Längen [m]",
          u8"Belastung",
          u8"Kombinationsregeln",
          u8"Schnittgrößen",
          u8"Stützmomente",
          u8"Einspannmomente",
          u8"Schnittgrößen an signifikanten Stellen",
          u8"Momentenverlauf [kNm]",
          u8"Querkraftverlauf [kN]",
          u8"Torsions-Momentenverlauf [kNm]",
          u8"Auflagerkräfte",
          u8"Auflagermomente",
          u8"Torsionsauflagermomente",
          u8"Tragfähigkeit (DIN EN 1992-1-1)",
          u8"Längsbewehrung As [cm²]",
          u8"Statisch konstruktiver Brandschutz, Tabellen der DIN EN 1992-1-2",
          u8"Schubbemessung",
          u8"Ermüdungsnachweis",
          u8"Biegebewehrungslinie: Längsbewehrung nach allen Nachweisen [cm²]",
          u8"Schubbewehrungslinie [cm²/m]",
          u8"Vorhandene Bewehrung",
          u8"Gebrauchsfähigkeit",
          u8"Durchbiegungen",
          u8"Verformungsverlauf im Zustand I [mm]",
          u8"Beschränkung der Rissbreite",
          u8"Nachweis der Spannungen",
          u8"Momentennullpunkte",
          u8"Nicht eingehaltene Nachweise"}},
        {"plattenbalken.xml",
         {u8"Bauvorhaben: Wohnhaus, Unterzug über EG",
          u8"System und Belastungen [kN]",
          u8"Felder und Auflager",
          u8"Expositionsklassen",
          u8"Querschnitt",
          u8"Materialien",
          u8"Querschnittsverlauf: Querschnitte [cm], Längen [m]",
          u8"Belastung",
          u8"Kombinationsregeln",
          u8"Schnittgrößen",
          u8"Stützmomente",
          u8"Schnittgrößen an signifikanten Stellen",
          u8"Momentenverlauf [kNm]",
          u8"Querkraftverlauf [kN]",
          u8"Auflagerkräfte",
          u8"Tragfähigkeit (DIN 1045-1)",
          u8"Längsbewehrung As [cm²]",
          u8"Schubbemessung",
          u8"Biegebewehrungslinie: Längsbewehrung nach allen Nachweisen [cm²]",
          u8"Schubbewehrungslinie [cm²/m]",
          u8"Flanschbemessung",
          u8"Schubbewehrungslinie Flanschschub [cm²/m]",
          u8"Gebrauchsfähigkeit",
          u8"Durchbiegungen",
          u8"Verformungsverlauf im Zustand I [mm]",
          u8"Beschränkung der Rissbreite",
          u8"Nachweis der Spannungen",
          u8"Momentennullpunkte"}},
        // The two-span beam's chapters under its own title (filled in below).
        {"zweifeldtraeger_alternativgruppen.xml", {u8"Bauvorhaben: Wohn- und Geschäftshaus, Decke über EG"}},
        {"plattenbalken_loecher.xml",
         {u8"Ingenieurbüro Beispiel, Tragwerksplanung",
          u8"Bauvorhaben: Parkhaus, Unterzug Achse B",
          u8"System und Belastungen [kN]",
          u8"Felder und Auflager",
          u8"Querschnitte",
          u8"Materialien",
          u8"Querschnittsverlauf: Querschnitte [cm], Längen [m]",
          u8"Aussparungen",
          u8"Belastung",
          u8"Kombinationsregeln",
          u8"Schnittgrößen",
          u8"Stützmomente",
          u8"Schnittgrößen an signifikanten Stellen",
          u8"Momentenverlauf [kNm]",
          u8"Querkraftverlauf [kN]",
          u8"Auflagerkräfte",
          u8"Tragfähigkeit (SIA 262)",
          u8"Längsbewehrung As [cm²]",
          u8"Schubbemessung",
          u8"Schubfugen-Nachweis",
          u8"Biegebewehrungslinie: Längsbewehrung nach allen Nachweisen [cm²]",
          u8"Schubbewehrungslinie: Bügel, wo größer die Schubfugenbewehrung [cm²/m]",
          u8"Flanschbemessung",
          u8"Schubbewehrungslinie Flanschschub [cm²/m]",
          u8"Gebrauchsfähigkeit",
          u8"Durchbiegungen",
          u8"Verformungsverlauf im Zustand I [mm]",
          u8"Beschränkung der Rissbreite",
          u8"Nachweis der Spannungen",
          u8"Bemessung der Aussparungen",
          u8"Momentennullpunkte"}},
    };
    std::vector<Example> list;
    for (const Row &r : rows) {
        Example e{r.file, {}};
        for (const char8_t *t : r.titles)
            e.titles.push_back(U8(t));
        list.push_back(e);
    }
    for (Example &e : list)
        if (e.titles.size() == 1) {
            const std::string title = e.titles[0];
            e.titles = list.front().titles;
            e.titles[0] = title;
        }
    return list;
}

// Leftovers of the templates and the writer that no input text holds.
std::vector<std::string> Leftovers(const std::string &text) {
    std::vector<std::string> found;
    static const std::regex patterns[] = {
        std::regex(R"(@[IFA])"),
        std::regex(R"(@(\s|$))"),
        std::regex(R"(#[ZV])"),
        std::regex(R"(%[-0-9.]*[dfsgei])"),
        std::regex(R"([\\{}])"),
        std::regex(R"(\*\*\*)"),
        std::regex("[\x01-\x08\x0B\x0E-\x1F]"),
    };
    for (const std::regex &p : patterns) {
        std::smatch m;
        if (std::regex_search(text, m, p)) {
            const size_t at = static_cast<size_t>(m.position(0));
            found.push_back("'" + m.str(0) + "' in: " + text.substr(at < 40 ? 0 : at - 40, 80));
        }
    }
    return found;
}

// A curve of the saved document (path of element names below the root): its type and its float32 values.
std::vector<float> Curve(const fs::path &file, const std::vector<std::string> &path, int *type = nullptr) {
    std::vector<float> values;
    const int doc = ZIREV_OpenDoc(file.c_str());
    if (doc <= 0)
        return values;
    int element = ZIREV_GetRootElement(doc);
    for (const std::string &name : path)
        element = element > 0 ? ZIREV_FindFirstChild(element, name.c_str()) : 0;
    if (element > 0) {
        if (type)
            *type = ZIREV_GetInt(element, "type");
        const int length = ZIREV_GetBinDataLength(element, "data");
        if (length > 0) {
            std::vector<uint8_t> bytes(static_cast<size_t>(length));
            ZIREV_GetBinData(element, "data", bytes.data());
            values.resize(bytes.size() / 4);
            std::memcpy(values.data(), bytes.data(), values.size() * 4);
        }
    }
    ZIREV_CloseDoc(doc);
    return values;
}

// Values 1 and 2 of a curve of triples (x, value 2, value 1).
std::vector<float> TripleValues(const std::vector<float> &curve) {
    std::vector<float> v;
    for (size_t k = 0; k + 2 < curve.size(); k += 3) {
        v.push_back(curve[k + 1]);
        v.push_back(curve[k + 2]);
    }
    return v;
}

std::vector<std::string> Words(const std::string &line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool Number(const std::string &w) {
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    return std::regex_match(w, number);
}

// The lines of the report text after the first line holding the title, up to the first holding the end mark.
std::vector<std::string> Chapter(const std::string &text, const std::string &title, const std::string &end) {
    std::vector<std::string> lines;
    const size_t a = text.find(title);
    if (a == std::string::npos)
        return lines;
    std::istringstream in(text.substr(text.find('\n', a) + 1));
    for (std::string line; std::getline(in, line) && line.find(end) == std::string::npos;)
        lines.push_back(line);
    return lines;
}

// Smallest min.Me and largest max.Me of the table of significant points.
std::pair<float, float> TableMomentExtremes(const std::string &text) {
    float low = 0.0f, high = 0.0f;
    for (const std::string &line : Chapter(text,
                                           "Schnittgr\xC3\xB6\xC3\x9F"
                                           "en an signifikanten Stellen",
                                           "Momentenverlauf")) {
        std::vector<std::string> w = Words(line);
        if (w.size() < 8 || !Number(w[0]))
            continue;
        size_t i = w[0].find('.') == std::string::npos && w[1].find('.') != std::string::npos ? 2 : 1; // span, x
        if (i < w.size() && !Number(w[i]))
            ++i; // the mark
        std::vector<float> n;
        for (; i < w.size() && Number(w[i]); ++i)
            n.push_back(std::stof(w[i]));
        if (n.size() < 7)
            continue;
        low = std::min(low, n[4]);
        high = std::max(high, n[6]);
    }
    return {low, high};
}

// The value of an export: folder path of "desc" texts below "exports", then the value's "desc".
double ExportValue(const fs::path &file, const std::vector<std::string> &folders, const std::string &value) {
    double result = NAN;
    const int doc = ZIREV_OpenDoc(file.c_str());
    if (doc <= 0)
        return result;
    int element = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "exports");
    for (const std::string &desc : folders)
        element = element > 0 ? ZIREV_FindFirstChildWithAttr(element, "desc", desc.c_str()) : 0;
    if (element > 0) {
        const int v = ZIREV_FindFirstChildWithAttr(element, "desc", value.c_str());
        if (v > 0)
            result = ZIREV_GetDouble(v, "val");
    }
    ZIREV_CloseDoc(doc);
    return result;
}

class QuarnReportE2e : public QuarnE2e {
protected:
    // Writes an example with its replacements as NAME.xml, runs it and checks that every picture label stands in a
    // table before it.
    void LabelsOfAVariantInTables(const char *file, const char *name,
                                  const std::vector<std::pair<std::string, std::string>> &replacements);
};

} // namespace

// Numbers of the report's table cells that the PDF does not show whole (a cell too narrow wraps "-167.73" into
// "-" and "167.73").
std::vector<std::string> SplitNumbers(const std::string &rtf, const std::string &text) {
    std::vector<std::string> split;
    const std::regex cell(R"(\\intbl\\q[lrc]\\f1\\fs20(?:\\keepn)?(?:\\b)? (?:\\q[lrc] )?(-?[0-9]+\.[0-9]+)\\cell)");
    for (auto m = std::sregex_iterator(rtf.begin(), rtf.end(), cell); m != std::sregex_iterator(); ++m) {
        const std::string number = (*m)[1];
        bool whole = false;
        for (size_t p = text.find(number); p != std::string::npos && !whole; p = text.find(number, p + 1)) {
            const size_t e = p + number.size();
            whole = (p == 0 || std::isspace(static_cast<unsigned char>(text[p - 1]))) &&
                    (e == text.size() || std::isspace(static_cast<unsigned char>(text[e])));
        }
        if (!whole)
            split.push_back(number);
    }
    return split;
}

TEST_F(QuarnReportE2e, JedesBeispielGibtEinenVollstaendigenBericht) {
    const std::vector<Example> examples = Examples();
    size_t listed = 0;
    for (const auto &e : fs::directory_iterator(kExamples))
        listed += e.path().extension() == ".xml";
    EXPECT_EQ(listed, examples.size()) << "every example of examples/quarn has its chapters listed here";

    for (const Example &e : examples) {
        const fs::path doc = Copy(kExamples / e.file);
        const Outcome o = Run(doc);
        EXPECT_EQ(o.status, 0) << e.file << ": " << o.output;
        EXPECT_EQ(Shortened(WithoutWarnings(o.output)), ClosingLines(doc, true)) << e.file;
        const fs::path rtf = fs::path(doc).replace_extension(".rtf");
        ASSERT_TRUE(fs::exists(rtf)) << e.file;
        EXPECT_EQ(rtfcheck::BalanceError(Read(rtf)), "") << e.file;
        EXPECT_TRUE(fs::is_empty(m_folder / "tmp")) << e.file << ": a work file was left behind";
    }
    if (!PdfToolsAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const std::string folder = m_folder.string();
    ASSERT_EQ(Shell("cd '" + folder + "' && timeout 600 soffice -env:UserInstallation=file://" + folder +
                    "/lo --headless --convert-to pdf *.rtf >/dev/null 2>&1"),
              0);
    for (const Example &e : examples) {
        const fs::path pdf = (m_folder / e.file).replace_extension(".pdf");
        const fs::path txt = (m_folder / e.file).replace_extension(".txt");
        ASSERT_EQ(Shell("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'"), 0) << e.file;
        const std::string text = Read(txt);
        size_t at = 0;
        for (const std::string &title : e.titles) {
            const size_t found = text.find(title, at);
            EXPECT_NE(found, std::string::npos) << e.file << ": \"" << title << "\" missing or out of order";
            if (found != std::string::npos)
                at = found + title.size();
        }
        for (const std::string &leftover : Leftovers(text))
            ADD_FAILURE() << e.file << ": " << leftover;
        EXPECT_EQ(SplitNumbers(Read(fs::path(m_folder / e.file).replace_extension(".rtf")), text),
                  std::vector<std::string>{})
            << e.file;
        // Tables go on under their header on every page, no page holds a single row, no value is parted.
        EXPECT_EQ(reportpages::Faults(Read(fs::path(m_folder / e.file).replace_extension(".rtf")), text),
                  std::vector<std::string>{})
            << e.file;
        EXPECT_EQ(reportpages::TextSlips(text), std::vector<std::string>{}) << e.file;

        // Every picture legible: no two texts overlap, every text inside its frame.
        const fs::path doc = m_folder / e.file;
        const auto pictures = emftest::RtfPictures(Read(fs::path(doc).replace_extension(".rtf")));
        EXPECT_GE(pictures.size(), 7u) << e.file;
        for (size_t k = 0; k < pictures.size(); ++k) {
            const std::string name = fs::path(e.file).stem().string() + "-" + std::to_string(k + 1);
            const quarntest::PlotPicture picture = quarntest::Picture(pictures[k], name);
            quarntest::ExpectReadable(picture, name);
            // Every text keeps a fifth of its height clear of the support symbols.
            EXPECT_EQ(plottest::SymbolClashes(emftest::EmfFile(picture.bytes), picture.texts),
                      std::vector<std::string>{})
                << name;
            // The first picture is the system with its loads: no value touches a band, an arrow or a value, and
            // each ends at least 0.4 of its height before the next.
            if (k == 0) {
                EXPECT_EQ(plottest::LoadLabelClashes(emftest::EmfFile(picture.bytes), picture.texts, 0.4),
                          std::vector<std::string>{})
                    << name;
            }
        }

        // Governing values: the table's moment extremes are the "My" curve's, the largest shear of the summary
        // is the "Qz" curve's, the reactions of the first action are its "Auflager" curve's and its exports.
        const std::vector<float> my = TripleValues(Curve(doc, {"result", "Extremals", "My"}));
        ASSERT_FALSE(my.empty()) << e.file;
        const auto [low, high] = TableMomentExtremes(text);
        EXPECT_NEAR(low, *std::min_element(my.begin(), my.end()), 0.051) << e.file;
        EXPECT_NEAR(high, *std::max_element(my.begin(), my.end()), 0.051) << e.file;
        const std::vector<float> qz = TripleValues(Curve(doc, {"result", "Extremals", "Qz"}));
        float largest = 0.0f;
        for (const float v : qz)
            largest = std::max(largest, std::fabs(v));
        const std::string message = ElementText(Read(doc), "result");
        std::smatch shear;
        ASSERT_TRUE(std::regex_search(message, shear, std::regex(R"(max Bemessungsquerkraft +(-?[0-9.]+) kN)")))
            << e.file;
        EXPECT_NEAR(std::stof(shear[1]), largest, 0.006) << e.file;
        const int doc1 = ZIREV_OpenDoc(doc.c_str());
        const int firstAction = ZIREV_FindFirstChild(
            ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(doc1), "result"), "Auflager"), "Einw");
        const std::string action = firstAction > 0 ? ZIREV_GetString(firstAction, "title") : "";
        ZIREV_CloseDoc(doc1);
        const std::vector<float> az = Curve(doc, {"result", "Auflager", "Einw", "Az"});
        ASSERT_FALSE(az.empty()) << e.file;
        std::vector<std::string> reactions;
        for (const std::string &line : Chapter(text, U8(u8"Auflagerkräfte"), "Pressung"))
            if (Words(line).size() > 1 && Words(line)[0] == "1G")
                reactions = Words(line);
        ASSERT_GT(reactions.size(), 1u) << e.file;
        for (size_t s = 0; 3 * s + 2 < az.size(); ++s) {
            const char letter = static_cast<char>('A' + s);
            if (s + 1 < reactions.size()) {
                EXPECT_NEAR(std::stof(reactions[s + 1]), az[3 * s + 2], 0.006) << e.file << " " << letter;
            }
            EXPECT_NEAR(ExportValue(doc, {std::string("Auflager ") + letter, action}, "max Az"), az[3 * s + 2], 1e-3)
                << e.file << " " << letter;
        }
    }
}

namespace {

// The numbers a picture writes: its texts that read as a decimal number.
std::vector<std::string> Numbers(const quarntest::PlotPicture &picture) {
    static const std::regex decimal(R"(-?[0-9]+\.[0-9]+)");
    std::vector<std::string> numbers;
    for (const plottest::TextBox &t : picture.texts)
        if (std::regex_match(t.text, decimal))
            numbers.push_back(t.text);
    return numbers;
}

// A number a text prints as a word of its own (between blanks or bars), with its count of decimals.
struct PrintedNumber {
    double value = 0.0;
    size_t decimals = 0;
};

std::vector<PrintedNumber> PrintedNumbers(const std::string &text) {
    static const std::regex word(R"((^|[\s|])(-?[0-9]+\.([0-9]+))(?=[\s|]|$))");
    std::vector<PrintedNumber> numbers;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), word); m != std::sregex_iterator(); ++m)
        numbers.push_back({std::stod((*m)[2]), static_cast<size_t>((*m)[3].length())});
    return numbers;
}

// Whether the text prints the number as a word of its own, to its own decimals or to fewer (a table of one
// decimal prints 16.52 as 16.5).
bool HasNumber(const std::vector<PrintedNumber> &printed, const std::string &number) {
    const double value = std::stod(number);
    for (const PrintedNumber &p : printed) {
        if (p.decimals > number.size() - number.find('.') - 1)
            continue;
        const double half = 0.5 * std::pow(10.0, -static_cast<double>(p.decimals));
        if (std::fabs(p.value - value) <= half + 1e-9)
            return true;
    }
    return false;
}

// The labels of the result pictures of a document's report that no table before the picture prints, each with its
// caption, and how many labels were read.
std::pair<std::vector<std::string>, int> LabelsWithoutTable(const fs::path &doc) {
    const std::string rtf = Read(fs::path(doc).replace_extension(".rtf"));
    const std::string text = plat::Cp1252ToUtf8(rtfcheck::PlainText(rtf));
    const auto pictures = emftest::RtfPictures(rtf);
    // The caption each picture follows in the report: the last picture title before its group. The pictures of
    // the system and the sections draw the input; the state lines and the steel lines are checked.
    const std::vector<std::string> inputPictures = {"System und Belastungen", "Querschnitt"};
    size_t at = 0;
    int checked = 0;
    std::vector<std::string> missing;
    for (size_t k = 0; k < pictures.size(); ++k) {
        const size_t pict = rtf.find("{\\pict", at);
        if (pict == std::string::npos)
            break;
        at = pict + 1;
        // The caption that ends last before the picture, the longer on a tie ("Torsions-Momentenverlauf [kNm]"
        // holds "Momentenverlauf [kNm]").
        size_t best = 0;
        std::string caption;
        for (const char *c : {"Momentenverlauf [kNm]", "Querkraftverlauf [kN]", "Biegebewehrungslinie",
                              "Schubbewehrungslinie", "Verformungsverlauf", "System und Belastungen",
                              "Torsions-Momentenverlauf [kNm]", "Flanschschub", "Querschnitt"}) {
            const size_t p = rtf.rfind(c, pict);
            const size_t end = p == std::string::npos ? 0 : p + std::strlen(c);
            if (end > best || (end == best && end > 0 && std::strlen(c) > caption.size())) {
                best = end;
                caption = c;
            }
        }
        if (caption.empty() || std::find(inputPictures.begin(), inputPictures.end(), caption) != inputPictures.end())
            continue;
        // The tables before the picture print its values; the torsion moments, the shear design's table after it.
        const std::string before = caption == "Torsions-Momentenverlauf [kNm]"
                                       ? text
                                       : plat::Cp1252ToUtf8(rtfcheck::PlainText(rtf.substr(0, pict)));
        const quarntest::PlotPicture picture =
            quarntest::Picture(pictures[k], doc.stem().string() + "-label-" + std::to_string(k + 1));
        const std::vector<PrintedNumber> printed = PrintedNumbers(before);
        for (const std::string &number : Numbers(picture)) {
            if (!HasNumber(printed, number))
                missing.push_back(caption + ": " + number);
            ++checked;
        }
    }
    return {missing, checked};
}

// A generated document: the example with its text replacements, each of which must apply.
std::string Varied(std::string xml, const std::vector<std::pair<std::string, std::string>> &replacements) {
    for (const auto &[from, to] : replacements) {
        const size_t at = xml.find(from);
        if (at == std::string::npos)
            return {};
        xml.replace(at, from.size(), to);
    }
    return xml;
}

} // namespace

void QuarnReportE2e::LabelsOfAVariantInTables(const char *file, const char *name,
                                              const std::vector<std::pair<std::string, std::string>> &replacements) {
    const std::string xml = Varied(Read(kExamples / file), replacements);
    ASSERT_FALSE(xml.empty()) << "a replacement that does not apply";
    const fs::path doc = m_folder / (std::string(name) + ".xml");
    std::ofstream(doc, std::ios::binary) << xml;
    const Outcome o = Run(doc);
    ASSERT_EQ(o.status, 0) << o.output;
    const auto [missing, checked] = LabelsWithoutTable(doc);
    EXPECT_GE(checked, 4);
    EXPECT_EQ(missing, std::vector<std::string>{}) << "labels that stand in no table";
}

// Every value a picture of the results labels (moments, shear forces, torsion, flexural and shear steel, flange
// steel, deflections) is a value a table before it prints (the torsion moments: the shear design's table): the line of
// the flexural steel draws the resulting steel (assembly, ductility and minimum steel included), and the table of the
// longitudinal steel prints it wherever the line is drawn (the car park's plateau of 5.61 cm² over B and C, its
// assembly steel); where the shear design's torsion steel or the fatigue and fire checks raise the line, the table of
// the line's extremes prints the raised steel (the three-span example: 2.43 + 2.70 = 5.13 cm² bottom at B right,
// 7.39 + 2.09 = 9.48 cm² in span 2 at x = 5.20 m, 2.43 + 2.85 = 5.28 cm² top at C left); the shear joint table has a
// row at each peak of its steel along a span (the car park's 6.30 cm²/m at the start of span 2 beside 6.45 at its
// end); the deflection table a row for each upward peak the diagram labels beside a downward deflection (the two-span
// example's −0.07 mm in span 2).
TEST_F(QuarnReportE2e, BildbeschriftungenStehenInEinerTabelle) {
    for (const Example &e : Examples()) {
        SCOPED_TRACE(e.file);
        const fs::path doc = Copy(kExamples / e.file);
        ASSERT_EQ(Run(doc).status, 0);
        const auto [missing, checked] = LabelsWithoutTable(doc);
        EXPECT_GE(checked, 4) << "the labels of the moment and the steel picture";
        EXPECT_EQ(missing, std::vector<std::string>{}) << "labels that stand in no table";
    }
    // Generated documents: the fatigue check switched on where the examples leave it off (its raise and the steel
    // line's table), off where it is on, and the fire check on; with a T-beam, openings and a cantilever.
    const std::pair<std::string, std::string> fatigueOn[] = {
        {"protErmuedung=\"0\"", "protErmuedung=\"1\""},
        {"<ermuedungsnachweis t0=\"28\" dGs=\"0.0\" />",
         "<ermuedungsnachweis t0=\"28\" dGs=\"70.0\"><einw einw=\"2\" /></ermuedungsnachweis>"}};
    const std::pair<std::string, std::string> fireOn = {"protBrandNachweis=\"0\"", "protBrandNachweis=\"1\""};
    const struct {
        const char *file, *name;
        std::vector<std::pair<std::string, std::string>> replacements;
    } variants[] = {
        {"zweifeldtraeger.xml", "ermuedung_brand", {fatigueOn[0], fatigueOn[1], fireOn}},
        {"plattenbalken.xml", "plattenbalken_ermuedung", {fatigueOn[0], fatigueOn[1]}},
        {"plattenbalken_loecher.xml", "loecher_ermuedung", {fatigueOn[0], fatigueOn[1]}},
        {"dreifeldtraeger_kragarm.xml", "kragarm_ohne_ermuedung", {{"protErmuedung=\"1\"", "protErmuedung=\"0\""}}},
    };
    for (const auto &v : variants) {
        SCOPED_TRACE(v.name);
        LabelsOfAVariantInTables(v.file, v.name, v.replacements);
    }
}

namespace {

// The pages of a PDF's text (pdftotext -layout), each without its head (the program's line with the page number, the
// position's two lines) and with its lines' blanks made single.
std::vector<std::string> Pages(const std::string &text) {
    std::vector<std::string> pages;
    std::istringstream whole(text);
    for (std::string page; std::getline(whole, page, '\f');) {
        std::istringstream lines(page);
        std::string content;
        int head = 0;
        for (std::string line; std::getline(lines, line);) {
            std::string l;
            for (const char c : line)
                if (c != ' ' || (!l.empty() && l.back() != ' '))
                    l += c;
            if (l.empty() || head++ < 3)
                continue;
            content += l + "\n";
        }
        pages.push_back(content);
    }
    return pages;
}

} // namespace

// A walk over the pages of generated documents: each example and variants of them with a settlement at an end
// support, at an inner support and at the spring support of the three-span beam, and the two-span beam with its
// first span lengthened under its loads. Every label of a result picture is a value a table before it prints (the
// deflection diagram's too, with the support moving), and no page stands twice.
TEST_F(QuarnReportE2e, SeitengangUeberErzeugteDokumente) {
    const auto setzung = [](int stuetze, const char *cm) {
        return std::string("<lasten>\n      <last art=\"5\" feld=\"") + std::to_string(stuetze) +
               "\" einwirkung=\"1\" q1=\"" + cm +
               "\" q2=\"0.0\" la=\"0.0\" ll=\"0.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"Setzung\" />";
    };
    const struct {
        const char *file, *name;
        std::vector<std::pair<std::string, std::string>> replacements;
    } variants[] = {
        {"zweifeldtraeger.xml", "zweifeld", {}},
        {"dreifeldtraeger_kragarm.xml", "kragarm", {}},
        {"plattenbalken.xml", "plattenbalken", {}},
        {"plattenbalken_loecher.xml", "loecher", {}},
        {"zweifeldtraeger_alternativgruppen.xml", "alternativ", {}},
        {"zweifeldtraeger.xml", "setzung_a", {{"<lasten>", setzung(1, "0.5")}}},
        {"zweifeldtraeger.xml", "setzung_b", {{"<lasten>", setzung(2, "0.5")}}},
        {"zweifeldtraeger.xml", "setzung_c", {{"<lasten>", setzung(3, "1.0")}}},
        {"dreifeldtraeger_kragarm.xml", "kragarm_setzung_b", {{"<lasten>", setzung(2, "0.3")}}},
        {"zweifeldtraeger.xml", "laenger", {{"<field length=\"5.4\">", "<field length=\"6.0\">"}}},
    };
    for (const auto &v : variants) {
        SCOPED_TRACE(v.name);
        LabelsOfAVariantInTables(v.file, v.name, v.replacements);
    }
    if (!PdfToolsAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const std::string folder = m_folder.string();
    ASSERT_EQ(Shell("cd '" + folder + "' && timeout 600 soffice -env:UserInstallation=file://" + folder +
                    "/lo --headless --convert-to pdf *.rtf >/dev/null 2>&1"),
              0);
    for (const auto &v : variants) {
        SCOPED_TRACE(v.name);
        const fs::path pdf = m_folder / (std::string(v.name) + ".pdf");
        const fs::path txt = m_folder / (std::string(v.name) + ".txt");
        ASSERT_EQ(Shell("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'"), 0);
        const std::vector<std::string> pages = Pages(Read(txt));
        std::map<std::string, size_t> seen;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].size() < 200)
                continue;
            const auto [it, added] = seen.emplace(pages[i], i + 1);
            EXPECT_TRUE(added) << "page " << i + 1 << " repeats page " << it->second;
        }
    }
}

TEST_F(QuarnReportE2e, OhneBerichtDieselbenErgebnisse) {
    for (const Example &e : Examples()) {
        const fs::path doc = Copy(kExamples / e.file);
        ASSERT_EQ(Run(doc).status, 0) << e.file;
        const std::string withReport = Read(doc);
        const fs::path quiet = m_folder / (std::string("ohne_") + e.file);
        fs::copy_file(kExamples / e.file, quiet, fs::copy_options::overwrite_existing);
        const Outcome o = Run(quiet, {"--mode", "0"});
        EXPECT_EQ(o.status, 0) << e.file << ": " << o.output;
        EXPECT_FALSE(fs::exists(fs::path(quiet).replace_extension(".rtf"))) << e.file;
        const std::string without = Read(quiet);
        for (const char *element : {"result", "exports"}) {
            const std::string a = ElementText(withReport, element);
            EXPECT_FALSE(a.empty()) << e.file << ": no " << element;
            EXPECT_EQ(a, ElementText(without, element)) << e.file << ": " << element;
        }
    }
}

// The two-span beam with g = 20 kN/m (action 1) and q = 10 kN/m (action 2) on 5.40 m and 4.20 m, without the
// example's point load: M_B,g = −g (L1³ + L2³) / (8 (L1 + L2)) = −60.30 kNm; A_g = g L1/2 + M_B/L1 = 42.83 kN,
// B_g = g (L1 + L2)/2 − M_B/L1 − M_B/L2 = 121.52 kN, C_g = g L2/2 + M_B/L2 = 27.64 kN; with 1.35 g + 1.5 q = 42 kN/m
// on both spans min M_B = −126.63 kNm.
TEST_F(QuarnReportE2e, ZweifeldtraegerNachHandrechnung) {
    std::string xml = Read(kExamples / "zweifeldtraeger.xml");
    const size_t point = xml.find("<last art=\"10\"");
    ASSERT_NE(point, std::string::npos);
    xml.erase(point, xml.find("/>", point) + 2 - point);
    const fs::path doc = m_folder / "handrechnung.xml";
    std::ofstream(doc, std::ios::binary) << xml;
    ASSERT_EQ(Run(doc).status, 0);
    if (!PdfToolsAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const std::string folder = m_folder.string();
    ASSERT_EQ(Shell("cd '" + folder + "' && timeout 300 soffice -env:UserInstallation=file://" + folder +
                    "/lo --headless --convert-to pdf handrechnung.rtf >/dev/null 2>&1 && pdftotext -layout "
                    "handrechnung.pdf handrechnung.txt"),
              0);
    const std::string text = Read(m_folder / "handrechnung.txt");
    const auto row = [&](const std::string &start, const std::string &title) {
        const size_t chapter = text.find(title);
        const size_t a = chapter == std::string::npos ? std::string::npos : text.find("\n" + start, chapter);
        return a == std::string::npos ? std::string() : text.substr(a + 1, text.find('\n', a + 1) - a - 1);
    };
    const std::regex blanks(" +");
    const auto words = [&](const std::string &line) { return std::regex_replace(line, blanks, " "); };
    // The three supports of the beam, no columns for supports it does not have.
    EXPECT_EQ(words(row("1G", U8(u8"Stützmomente"))), "1G 0.00 -60.30 0.00");
    EXPECT_EQ(words(row("1G", U8(u8"Auflagerkräfte"))), "1G 42.83 121.52 27.64");
    // The support row of span 1 at B: min.Me of the governing combination.
    const std::string b = words(row("        5.400", U8(u8"Schnittgrößen an signifikanten Stellen")));
    EXPECT_NE(b.find(" -126.6 "), std::string::npos) << b;
}

namespace {

// The visible text of a saved document's report, UTF-8.
std::string ReportText(const fs::path &doc) {
    return plat::Cp1252ToUtf8(rtfcheck::PlainText(Read(fs::path(doc).replace_extension(".rtf"))));
}

} // namespace

namespace {

// The values of a failed-check line "kind: [zuerst ]place (values), an n Stelle[n]": the place has no parenthesis.
std::string LineValues(const std::string &line, const std::string &kind) {
    const std::string rest = line.substr(std::min(line.size(), kind.size() + 2));
    const size_t open = rest.find(" ("), close = rest.rfind("), an ");
    return open == std::string::npos || close == std::string::npos || close < open
               ? std::string()
               : rest.substr(open + 2, close - open - 2);
}

std::string RegexQuoted(const std::string &text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

} // namespace

// A check that is not satisfied is said in four places: its row carries a footnote with the check, the closing
// chapter "Nicht eingehaltene Nachweise" has a line per check kind with its first place and the number of places,
// the short summary repeats that line, and kest warns with it on stderr; the run ends with 0. The three-span beam
// (an office, ψ2 = 0.3), checked at the faces of its monolithic supports: at D lim ds 12 < 16 mm; the alternative
// groups (storage, ψ2 = 0.8) at B: lim ds 12 < 16 mm, in span 1 as well.
TEST_F(QuarnReportE2e, NichtEingehalteneNachweiseAnVierStellen) {
    const struct {
        const char *file;
        std::vector<std::string> lines;
    } cases[] = {
        {"dreifeldtraeger_kragarm.xml",
         {U8(u8"Grenzdurchmesser lim ds kleiner als der gewählte Stabdurchmesser (nach DIN EN 1992-1-1): Stütze D "
             u8"(lim ds = 12 mm < ds = 16 mm), an 1 Stelle")}},
        {"zweifeldtraeger_alternativgruppen.xml",
         {U8(u8"Grenzdurchmesser lim ds kleiner als der gewählte Stabdurchmesser (nach DIN 1045-1): zuerst Stütze B "
             u8"(lim ds = 12 mm < ds = 16 mm), an 2 Stellen")}},
        {"zweifeldtraeger.xml", {}},
    };
    for (const auto &c : cases) {
        const fs::path doc = Copy(kExamples / c.file);
        const Outcome o = Run(doc);
        EXPECT_EQ(o.status, 0) << c.file;
        EXPECT_EQ(Warnings(o.output), c.lines) << c.file;
        const std::string message = e2e::SavedSummary(doc);
        const std::string text = ReportText(doc);
        EXPECT_EQ(text.find("Nicht eingehaltene Nachweise") != std::string::npos, !c.lines.empty()) << c.file;
        for (const std::string &line : c.lines) {
            EXPECT_NE(message.find("\n" + line), std::string::npos) << c.file << ": " << line << "\n" << message;
            // Its own paragraph, from the margin.
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << c.file << ": " << line;
            // A row carries the kind with its values as its footnote.
            const std::string kind = line.substr(0, line.find(": "));
            EXPECT_NE(text.find("[^ " + kind + ": " + LineValues(line, kind) + "]"), std::string::npos)
                << c.file << ": " << kind;
        }
    }
}

// Every kind of failed check is said in four places with its values: a row of the report carries the check and
// its values as footnote, "Nicht eingehaltene Nachweise" has its line (first place, values, number of places), the
// summary repeats that line and kest warns with it; the run ends with 0. One case per kind, each a variant of the
// two-span example (30/60, C30/37, B500, DIN 1045-1, fyd = 500/1.15 = 434.8 MN/m²), checked against its hand value:
// - an opening 30 cm high at z 20 cm leaves a bottom chord 10 cm deep with both layers 5 cm inside it: the bending
//   design cannot take the tension chord; its steel N/fyd = N/43.48 cm²;
// - g 700 kN/m: the design's steel of both faces above 0.08·Ac = 0.08·30·60 = 144 cm², and the strut fails;
// - assembly steel of 150 cm² at the bottom: above 144 cm² where the design's own steel is not;
// - the T-beam example with a flange 5 cm thick and 300 cm wide under q 120 kN/m: the compression flange's strut
//   over the first stretch (av = 1.28 m, cot θ = 1.2) VRd,max = 0.75·1.7·5·128/(1.2 + 1/1.2) = 401.3 kN;
// - a very smooth joint has ν = 0 (DIN 1045-1, 10.3.6): vRdj,max = 0;
// - the rare steel stress with k3 = 0.2: limit 0.2·500 = 100 MN/m²;
// - a section 30/28 with d1 = 3 cm: the state-II deflection against l/250 = 5400/250 = 21.6 mm;
// - fatigue of a 30/50 section from 6 days with a fatigue action of 90 kN/m: the raise ends at 0.08·Ac = 120 cm²
//   for both faces, so the bottom may hold less than 120 cm²;
// - F 120-A on a 20 cm web with the bottom axis distance 2 cm;
// - the three-span example's lim ds 12 < 16 mm at support D.
TEST_F(QuarnReportE2e, JederNichtEingehalteneNachweisAnVierStellenMitSeinenWerten) {
    using Edits = std::vector<std::pair<std::string, std::string>>;
    const std::string g54 = R"(q1="20.0" q2="20.0" la="0.0" ll="5.4")";
    const std::string q54 = R"(q1="10.0" q2="10.0" la="0.0" ll="5.4")";
    const struct {
        const char *name, *example;
        Edits edits;
        std::string kind;
        std::string values; // a regular expression of the values
        std::function<bool(const std::smatch &)> hand;
    } cases[] = {
        {"gurt",
         "zweifeldtraeger.xml",
         {{"<loecher />",
           R"(<loecher><loch art="0" auflager="1" xa="2.4" z="20.0" b="40.0" h="30.0" d1o="5.0" )"
           R"(d2u="5.0" As1uMin="0.0" As2uMin="0.0" As1oMin="0.0" As2oMin="0.0" iModus="0" /></loecher>)"}},
         U8(u8"Gurt an einer Aussparung: Biegebemessung unzulässig (nach DIN 1045-1)"),
         U8(u8R"(N = ([0-9.]+) kN, Mc = -?[0-9.]+ kNm, As,erf = N/fyd = ([0-9.]+) cm²)"),
         [](const std::smatch &m) { return std::fabs(std::stod(m[1]) / 43.478 - std::stod(m[2])) < 0.006; }},
        {"biegung",
         "zweifeldtraeger.xml",
         {{g54, R"(q1="700.0" q2="700.0" la="0.0" ll="5.4")"}},
         U8(u8"Biegebemessung: Höchstbewehrung überschritten (nach DIN 1045-1)"),
         U8(u8R"(MEd = -?[0-9.]+ kNm, As = ([0-9.]+) \+ ([0-9.]+) = ([0-9.]+) cm² > As,max = 0\.08·Ac = 144\.00 cm²)"),
         [](const std::smatch &m) {
             return std::stod(m[3]) > 144.0 && std::fabs(std::stod(m[1]) + std::stod(m[2]) - std::stod(m[3])) < 0.015;
         }},
        {"montage",
         "zweifeldtraeger.xml",
         {{R"(as1="0.0")", R"(as1="150.0")"}},
         U8(u8"Höchstbewehrung überschritten (nach DIN 1045-1)"),
         U8(u8R"(As mit Montagebewehrung = 150\.00 \+ 0\.00 = 150\.00 cm² > As,max = 0\.08·Ac = 144\.00 cm²)"),
         [](const std::smatch &) { return true; }},
        {"schub",
         "zweifeldtraeger.xml",
         {{g54, R"(q1="700.0" q2="700.0" la="0.0" ll="5.4")"}},
         "Schubbemessung: Nachweis Betondruckstrebe nicht eingehalten (nach DIN 1045-1)",
         R"(VEd = ([0-9.]+) kN > VRd,max = ([0-9.]+) kN)",
         [](const std::smatch &m) { return std::stod(m[1]) > std::stod(m[2]); }},
        {"flansch",
         "plattenbalken.xml",
         {{R"(value2="100.0" value3="15.0")", R"(value2="300.0" value3="5.0")"},
          {R"(q1="15.0" q2="15.0" la="0.0" ll="6.0")", R"(q1="120.0" q2="120.0" la="0.0" ll="6.0")"}},
         U8(u8"Flanschschubbemessung unzulässig (nach DIN 1045-1)"),
         U8(u8R"(Betondruckstreben-Nachweis nicht erfüllt, Fd = ([0-9.]+) kN > VRd,max = ([0-9.]+) kN)"),
         [](const std::smatch &m) {
             const double strut = 0.75 * 1.7 * 5.0 * 128.0 / (1.2 + 1.0 / 1.2);
             return std::stod(m[1]) > std::stod(m[2]) && std::fabs(std::stod(m[2]) / strut - 1.0) < 0.005;
         }},
        {"fuge",
         "zweifeldtraeger.xml",
         {{R"(protFugenSchub="0")", R"(protFugenSchub="1")"}},
         U8(u8"Schubfugennachweis unzulässig (nach DIN 1045-1)"),
         R"(vEdj = ([0-9.]+) kN/m > vRdj,max = 0\.00 kN/m)",
         [](const std::smatch &m) { return std::stod(m[1]) > 0.0; }},
        {"spannung",
         "zweifeldtraeger.xml",
         {{R"(faktorZugspannungen="0.8")", R"(faktorZugspannungen="0.2")"}},
         U8(u8"Stahlspannung (selten) über dem zulässigen Wert (nach DIN 1045-1)"),
         U8(u8R"(([0-9.]+) > 100\.00 MN/m²)"),
         [](const std::smatch &m) { return std::stod(m[1]) > 100.0; }},
        {"durchbiegung",
         "zweifeldtraeger.xml",
         {{R"(value0="30.0" value1="60.0")", R"(value0="30.0" value1="28.0")"},
          {R"(d1="5.0" d2="5.0")", R"(d1="3.0" d2="3.0")"}},
         U8(u8"Durchbiegung im Zustand II über l/250 (nach DIN 1045-1)"),
         R"(([0-9.]+) mm > 21\.60 mm)",
         [](const std::smatch &m) { return std::stod(m[1]) > 21.6; }},
        {"ermuedung",
         "zweifeldtraeger.xml",
         {{R"(protErmuedung="0")", R"(protErmuedung="1")"},
          {R"(<ermuedungsnachweis t0="28" dGs="0.0" />)",
           R"(<ermuedungsnachweis t0="6" dGs="70.0"><einw einw="2" /></ermuedungsnachweis>)"},
          {R"(value0="30.0" value1="60.0")", R"(value0="30.0" value1="50.0")"},
          {q54, R"(q1="90.0" q2="90.0" la="0.0" ll="5.4")"}},
         U8(u8"Ermüdungsnachweis Biegung nicht erfüllt (nach DIN 1045-1)"),
         // The steel the check needs against what the faces may hold (at most 0.08·Ac = 120 cm²), or, where not
         // even the gross area 30 · 50 would do, that area.
         U8(u8R"(erf\. As (= |> Ac = )([0-9.]+) cm²(?: >|,) max\. As = ([0-9.]+) cm² \(0\.08·Ac mit der Gegenseite\))"),
         [](const std::smatch &m) {
             const double needed = std::stod(m[2]), cap = std::stod(m[3]);
             return needed > cap && cap <= 120.0 && (m[1] == "= " || needed == 1500.0);
         }},
        {"brand",
         "zweifeldtraeger.xml",
         {{R"(protBrandNachweis="0")", R"(protBrandNachweis="1")"},
          {R"(brandKlasse="1")", R"(brandKlasse="3")"},
          {R"(value0="30.0" value1="60.0")", R"(value0="20.0" value1="50.0")"},
          {R"(d1="5.0" d2="5.0")", R"(d1="2.0" d2="5.0")"}},
         "Brandschutz: Mindestachsabstand nicht eingehalten",
         R"(unten: erf\. u = ([0-9.]+) cm, vorh\. u = 2\.00 cm)",
         [](const std::smatch &m) { return std::stod(m[1]) > 2.0; }},
        {"risse",
         "dreifeldtraeger_kragarm.xml",
         {},
         U8(u8"Grenzdurchmesser lim ds kleiner als der gewählte Stabdurchmesser (nach DIN EN 1992-1-1)"),
         R"(lim ds = 12 mm < ds = 16 mm)",
         [](const std::smatch &) { return true; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = Read(kExamples / c.example);
        for (const auto &[from, to] : c.edits) {
            const size_t at = xml.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            xml.replace(at, from.size(), to);
        }
        const fs::path doc = m_folder / (std::string(c.name) + ".xml");
        std::ofstream(doc, std::ios::binary) << xml;
        const Outcome o = Run(doc);
        EXPECT_EQ(o.status, 0) << o.output;
        // stderr: "Warnung: kind: place (values), an n Stellen", with the hand values.
        const std::vector<std::string> warnings = Warnings(o.output);
        const auto said = std::find_if(warnings.begin(), warnings.end(),
                                       [&](const std::string &w) { return w.rfind(c.kind + ": ", 0) == 0; });
        ASSERT_NE(said, warnings.end()) << o.output;
        const std::string values = LineValues(*said, c.kind);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(values, m, std::regex(c.values))) << *said;
        EXPECT_TRUE(c.hand(m)) << *said;
        // The same line in the summary and, its own paragraph, under "Nicht eingehaltene Nachweise".
        EXPECT_NE(e2e::SavedSummary(doc).find("\n" + *said), std::string::npos) << *said;
        const std::string text = ReportText(doc);
        const size_t chapter = text.find("Nicht eingehaltene Nachweise");
        ASSERT_NE(chapter, std::string::npos);
        EXPECT_NE(text.find("\n" + *said + "\n", chapter), std::string::npos) << *said;
        // A row's footnote: the check with values of the same form.
        const std::regex footnote(R"(\[\^ )" + RegexQuoted(c.kind) + ": (" + c.values + R"() *\])");
        EXPECT_TRUE(std::regex_search(text, m, footnote)) << c.kind;
    }
}

namespace {

// The two-span example made a single span of 5 m with a web b/50 cm, the bottom steel at 2.0 cm from the edge,
// and the fire check of class k (0 F 30-A … 4 F 180-A) switched on or off.
std::string FireBeam(const std::string &example, float b, int fireClass, bool fire) {
    std::string xml = example;
    auto replace = [&xml](const std::string &from, const std::string &to) {
        const size_t at = xml.find(from);
        if (at != std::string::npos)
            xml.replace(at, from.size(), to);
    };
    const size_t second = xml.find("<field length=\"4.2\">");
    xml.erase(second, xml.find("</field>", second) + 8 - second);
    replace("<field length=\"5.4\">", "<field length=\"5.0\">");
    replace("value0=\"30.0\" value1=\"60.0\"", "value0=\"" + std::to_string(b) + "\" value1=\"50.0\"");
    for (const char *load : {"<last art=\"0\" feld=\"2\"", "<last art=\"0\" feld=\"2\"", "<last art=\"10\""}) {
        const size_t at = xml.find(load);
        xml.erase(at, xml.find("/>", at) + 2 - at);
    }
    replace("ll=\"5.4\"", "ll=\"5.0\"");
    replace("ll=\"5.4\"", "ll=\"5.0\"");
    replace("<bewe l=\"9.6\" d1=\"5.0\"", "<bewe l=\"5.0\" d1=\"2.0\"");
    replace("protBrandNachweis=\"0\"", fire ? "protBrandNachweis=\"1\"" : "protBrandNachweis=\"0\"");
    replace("<brand brandKlasse=\"1\"", "<brand brandKlasse=\"" + std::to_string(fireClass) + "\"");
    return xml;
}

// The number after a label of the summary.
double SummaryValue(const std::string &message, const std::string &label) {
    std::smatch m;
    return std::regex_search(message, m, std::regex(label + " +(-?[0-9.]+)")) ? std::stod(m[1]) : NAN;
}

} // namespace

// Steel cannot make up for too small a section or axis distance: the critical temperature counts up to 700 °C
// only, so F 120-A on a 20 cm web (u0 = 6.5 cm) needs at least 6.5 − 2.0 = 4.5 cm, and 2.0 cm fails; a web of 10 cm
// at F 90-A is below the smallest width (15 − 2.0 = 13 cm). Both are said in the four places, and the bottom steel
// of the summary is the design's, the same as without the fire check, within As,max = 0.04 Ac.
// The continuous T-beam of the examples to DIN EN 1992-1-1 with R 120: its web keeps a beam's minimum width of
// 24 cm less at most 2 cm for the critical temperature. A 12 cm web fails, said in the row's footnote, under the
// chapter, in "Nicht eingehaltene Nachweise", in the summary and on stderr; the 30 cm web of the example holds.
TEST_F(QuarnReportE2e, SchmalerStegDesPlattenbalkensImBrandfall) {
    std::string example = Read(kExamples / "plattenbalken.xml");
    for (const auto &[from, to] : {std::pair<std::string, std::string>{"info norm=\"1\"", "info norm=\"0\""},
                                   {"protBrandNachweis=\"0\"", "protBrandNachweis=\"1\""},
                                   {"brandKlasse=\"1\"", "brandKlasse=\"3\""}}) {
        const size_t at = example.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        example.replace(at, from.size(), to);
    }
    const std::string kind = "Brandschutz: Mindestquerschnittsabmessungen nicht eingehalten";
    for (const bool narrow : {true, false}) {
        std::string xml = example;
        if (narrow) {
            const std::string web = "value0=\"30.0\" value1=\"60.0\" value2=\"100.0\"";
            ASSERT_NE(xml.find(web), std::string::npos);
            xml.replace(xml.find(web), web.size(), "value0=\"12.0\" value1=\"60.0\" value2=\"100.0\"");
        }
        const fs::path doc = m_folder / (narrow ? "steg12.xml" : "steg30.xml");
        std::ofstream(doc, std::ios::binary) << xml;
        const Outcome o = Run(doc);
        EXPECT_EQ(o.status, 0) << doc;
        const std::vector<std::string> warnings = Warnings(o.output);
        const auto said =
            std::find_if(warnings.begin(), warnings.end(), [&](const std::string &w) { return w.rfind(kind, 0) == 0; });
        EXPECT_EQ(said != warnings.end(), narrow) << o.output;
        const std::string text = ReportText(doc);
        EXPECT_EQ(text.find("Der Nachweis der Mindestquerschnittsabmessungen wird nicht eingehalten") !=
                      std::string::npos,
                  narrow);
        EXPECT_EQ(text.find("[^ " + kind + ": ") != std::string::npos, narrow);
        if (!narrow)
            continue;
        EXPECT_NE(text.find("Nicht eingehaltene Nachweise"), std::string::npos);
        EXPECT_NE(e2e::SavedSummary(doc).find(*said), std::string::npos);
    }
}

TEST_F(QuarnReportE2e, BrandschutzVersagtOhneStahlAnzuhaeufen) {
    const std::string example = Read(kExamples / "zweifeldtraeger.xml");
    const struct {
        float b;
        int fireClass;
        std::string kind, chapterLine;
    } cases[] = {
        {20.0f, 3, "Brandschutz: Mindestachsabstand nicht eingehalten",
         "Der Nachweis des Mindestachstandes wird nicht eingehalten"},
        {10.0f, 2, "Brandschutz: Mindestquerschnittsabmessungen nicht eingehalten",
         "Der Nachweis der Mindestquerschnittsabmessungen wird nicht eingehalten"},
    };
    for (const auto &c : cases) {
        const std::string name = "brand" + std::to_string(static_cast<int>(c.b));
        const fs::path without = m_folder / (name + "_ohne.xml"), with = m_folder / (name + ".xml");
        std::ofstream(without, std::ios::binary) << FireBeam(example, c.b, c.fireClass, false);
        std::ofstream(with, std::ios::binary) << FireBeam(example, c.b, c.fireClass, true);
        ASSERT_EQ(Run(without).status, 0) << name;
        const Outcome o = Run(with);
        EXPECT_EQ(o.status, 0) << name;
        const std::vector<std::string> warnings = Warnings(o.output);
        const auto said = std::find_if(warnings.begin(), warnings.end(),
                                       [&](const std::string &w) { return w.rfind(c.kind, 0) == 0; });
        ASSERT_NE(said, warnings.end()) << name << "\n" << o.output;
        const std::string text = ReportText(with);
        EXPECT_NE(text.find(c.chapterLine), std::string::npos) << name;
        EXPECT_EQ(text.find("Alle Brandnachweise werden eingehalten"), std::string::npos) << name;
        EXPECT_NE(text.find("Nicht eingehaltene Nachweise"), std::string::npos) << name;
        EXPECT_NE(text.find("[^ " + c.kind + ": "), std::string::npos) << name;
        const std::string message = e2e::SavedSummary(with);
        EXPECT_NE(message.find(*said), std::string::npos) << name << "\n" << message;
        const double bottom = SummaryValue(message, "Biegebewehrung unten");
        EXPECT_NEAR(bottom, SummaryValue(e2e::SavedSummary(without), "Biegebewehrung unten"), 0.005) << name;
        EXPECT_LE(bottom, 0.04 * c.b * 50.0) << name;
        if (c.b == 20.0f) {
            std::smatch m;
            ASSERT_TRUE(std::regex_search(*said, m, std::regex(R"(erf\. u = ([0-9.]+) cm, vorh\. u = 2\.00 cm)")))
                << *said;
            EXPECT_GE(std::stod(m[1]), 4.5) << *said;
        }
    }
}

namespace {

// Two spans of 6 m, 30/60, g 30 + q 20 kN/m on both, DIN 1045-1, d = 55 cm; support B of the given input kind
// ("0" masonry, "1" concrete direct, "2" concrete indirect) and width.
std::string TwoSpansWithSupportB(const std::string &kind, const std::string &width) {
    std::string xml = Read(kExamples / "zweifeldtraeger.xml");
    const auto replaceAll = [&xml](const std::string &from, const std::string &to) {
        for (size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size()))
            xml.replace(at, from.size(), to);
    };
    replaceAll("<field length=\"5.4\">", "<field length=\"6.0\">");
    replaceAll("<field length=\"4.2\">", "<field length=\"6.0\">");
    const size_t a = xml.find("<lasten>"), e = xml.find("</lasten>");
    std::string loads = "<lasten>";
    for (const char *span : {"1", "2"})
        for (const auto &[action, q] : {std::pair{"1", "30.0"}, std::pair{"2", "20.0"}})
            loads += std::string("<last art=\"0\" feld=\"") + span + "\" einwirkung=\"" + action + "\" q1=\"" + q +
                     "\" q2=\"" + q + "\" la=\"0.0\" ll=\"6.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"q\" />";
    xml.replace(a, e - a, loads);
    replaceAll("<bewe l=\"9.6\"", "<bewe l=\"12.0\"");
    const std::string support = "<support art=\"1\" breite=\"24.0\"";
    const size_t b = xml.find(support, xml.find(support) + 1);
    xml.replace(b, support.size(), "<support art=\"" + kind + "\" breite=\"" + width + "\"");
    return xml;
}

} // namespace

// One design moment per kind of support, in the bending table, in the summary and in the stress and crack checks.
// Hands at B (M_B = −0.125·w·6², V_B = 0.625·w·6): indirect, the axis unreduced: w = 1.35·30 + 1.5·20 = 70.5,
// −317.25 kNm and 15.08 cm², not the face's −270.18 and 12.55. Monolithic 1 m wide, the face at 0.5 m: rare
// w = 50, M = −225 + 187.5·0.5 − 50·0.5²/2 = −137.50 kNm; quasi-permanent w = 36, −162 + 135·0.5 − 4.5 = −99.00 kNm,
// each with the face's steel (the rounded axis with that steel gave σs 474.81 > 400 and lim ds 9 < 16).
TEST_F(QuarnReportE2e, EinMomentJeAuflagerart) {
    const struct {
        const char *name, *kind, *width;
        std::string x, moment, steel, rare, quasi;
    } cases[] = {
        {"indirekt", "2", "24.0", "6.000", "-317.25", "15.08", "-225.00", "-162.00"},
        {"monolithisch", "1", "100.0", "5.500", "-193.87", "8.71", "-137.50", "-99.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path doc = m_folder / (std::string(c.name) + ".xml");
        std::ofstream(doc, std::ios::binary) << TwoSpansWithSupportB(c.kind, c.width);
        const Outcome o = Run(doc);
        ASSERT_EQ(o.status, 0) << o.output;
        const std::string summary = e2e::SavedSummary(doc);
        EXPECT_NEAR(SummaryValue(summary, "min Bemessungsmoment"), std::stod(c.moment), 0.005) << summary;
        EXPECT_NEAR(SummaryValue(summary, "erf. max Biegebewehrung oben"), std::stod(c.steel), 0.005) << summary;
        // Table cells come as "|"-separated text: the support's row of the bending table, the rare and the
        // quasi-permanent stress rows and the crack row of support B.
        const std::string text = ReportText(doc);
        const size_t row = text.find("|" + c.x + "|" + c.moment + "|", text.find("Biegebemessung"));
        ASSERT_NE(row, std::string::npos);
        EXPECT_NE(text.substr(row, text.find('\n', row) - row).find("|" + c.steel + "|o|"), std::string::npos);
        EXPECT_NE(text.find(U8(u8"Stütze B|selten|") + c.rare + "|"), std::string::npos) << c.rare;
        EXPECT_NE(text.find(U8(u8"Stütze B|quasi-ständig|") + c.quasi + "|"), std::string::npos) << c.quasi;
        EXPECT_NE(text.find(U8(u8"Stütze B|") + c.quasi + "|"), std::string::npos) << c.quasi;
        EXPECT_EQ(text.find(U8(u8"Stahlspannung (selten) über dem zulässigen Wert")), std::string::npos);
        EXPECT_EQ(text.find("Grenzdurchmesser lim ds kleiner"), std::string::npos);
    }
}

} // namespace quarn_report_e2e_test
