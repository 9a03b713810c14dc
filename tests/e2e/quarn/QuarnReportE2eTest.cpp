// kest quarn on every example as an engineer files it: the run ends without a message, leaves no work file, and
// its report, converted to PDF by one LibreOffice start and read back with pdftotext, holds its chapters in the
// order of the run, as switched on, with no template field, control text or overflow left over; the results in the
// document do not depend on the report mode.
#include "QuarnE2eFixture.h"

#include <map>
#include <regex>

using namespace quarne2e;

namespace {

const fs::path kExamples = QUARN_EXAMPLES;

// UTF-8 text whatever the execution character set of the test.
std::string U8(const char8_t *text) {
    return reinterpret_cast<const char *>(text);
}

int Shell(const std::string &command) {
    return std::system(command.c_str());
}

bool PdfToolsAvailable() {
    return Shell("command -v soffice >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

// Groups of an RTF text close in order: braces balance, escaped ones and picture data aside.
bool Balanced(const std::string &rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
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

// Chapters as the examples switch them on (examples/README.md says which example shows what).
std::vector<Example> Examples() {
    const std::vector<std::string> loads = {U8(u8"Belastung"), U8(u8"Kombinationsregeln"), U8(u8"Schnittgrößen"),
                                            U8(u8"Stützmomente")};
    std::vector<Example> list;
    {
        Example e{"zweifeldtraeger.xml", {}};
        e.titles = {U8(u8"Bauvorhaben: Wohnhaus, Decke über EG"), U8(u8"Felder und Auflager"),
                    U8(u8"Expositionsklassen"), U8(u8"Querschnitt"), U8(u8"Materialien")};
        e.titles.insert(e.titles.end(), loads.begin(), loads.end());
        for (const char8_t *t :
             {u8"Schnittgrößen an signifikanten Stellen", u8"Auflagerkräfte", u8"Tragfähigkeit (DIN 1045-1)",
              u8"Schubbemessung", u8"Gebrauchsfähigkeit", u8"Durchbiegungen", u8"Beschränkung der Rissbreite",
              u8"Nachweis der Spannungen", u8"Momentennullpunkte"})
            e.titles.push_back(U8(t));
        list.push_back(e);
    }
    {
        Example e{"dreifeldtraeger_kragarm.xml", {}};
        e.titles = {U8(u8"Bauvorhaben: Bürohaus, Unterzug Achse 3"), U8(u8"Felder und Auflager"),
                    U8(u8"Einspannungen"), U8(u8"Expositionsklassen"), U8(u8"Querschnitt"), U8(u8"Materialien")};
        e.titles.insert(e.titles.end(), loads.begin(), loads.end());
        for (const char8_t *t :
             {u8"Einspannmomente", u8"Schnittgrößen an signifikanten Stellen", u8"Auflagerkräfte",
              u8"Auflagermomente", u8"Torsionsauflagermomente", u8"Tragfähigkeit",
              u8"Statisch konstruktiver Brandschutz nach DIN 4102-22", u8"Schubbemessung", u8"Ermüdungsnachweis",
              u8"Vorhandene Bewehrung", u8"Gebrauchsfähigkeit", u8"Durchbiegungen", u8"Beschränkung der Rissbreite",
              u8"Nachweis der Spannungen", u8"Momentennullpunkte"})
            e.titles.push_back(U8(t));
        list.push_back(e);
    }
    {
        Example e{"plattenbalken.xml", {}};
        e.titles = {U8(u8"Bauvorhaben: Wohnhaus, Unterzug über EG"), U8(u8"Felder und Auflager"),
                    U8(u8"Expositionsklassen"), U8(u8"Querschnitt"), U8(u8"Materialien")};
        e.titles.insert(e.titles.end(), loads.begin(), loads.end());
        for (const char8_t *t :
             {u8"Schnittgrößen an signifikanten Stellen", u8"Auflagerkräfte", u8"Tragfähigkeit (DIN 1045-1)",
              u8"Schubbemessung", u8"Flanschbemessung", u8"Gebrauchsfähigkeit", u8"Durchbiegungen",
              u8"Beschränkung der Rissbreite", u8"Nachweis der Spannungen", u8"Momentennullpunkte"})
            e.titles.push_back(U8(t));
        list.push_back(e);
    }
    {
        Example e{"plattenbalken_loecher.xml", {}};
        e.titles = {U8(u8"Ingenieurbüro Beispiel, Tragwerksplanung"), U8(u8"Bauvorhaben: Parkhaus, Unterzug Achse B"),
                    U8(u8"Felder und Auflager"), U8(u8"Querschnitte"), U8(u8"Materialien"), U8(u8"Aussparungen")};
        e.titles.insert(e.titles.end(), loads.begin(), loads.end());
        for (const char8_t *t :
             {u8"Schnittgrößen an signifikanten Stellen", u8"Auflagerkräfte", u8"Tragfähigkeit (SIA 262)",
              u8"Schubbemessung", u8"Schubfugen-Nachweis", u8"Flanschbemessung", u8"Gebrauchsfähigkeit",
              u8"Durchbiegungen", u8"Beschränkung der Rissbreite", u8"Nachweis der Spannungen",
              u8"Bemessung der Aussparungen", u8"Momentennullpunkte"})
            e.titles.push_back(U8(t));
        list.push_back(e);
    }
    return list;
}

// Leftovers of the templates and the writer that no input text holds.
std::vector<std::string> Leftovers(const std::string &text) {
    std::vector<std::string> found;
    static const std::regex patterns[] = {
        std::regex(R"(@[IFA])"),          std::regex(R"(@(\s|$))"),        std::regex(R"(#[ZV])"),
        std::regex(R"(%[-0-9.]*[dfsgei])"), std::regex(R"([\\{}])"),       std::regex(R"(\*\*\*)"),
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

class QuarnReportE2e : public QuarnE2e {};

} // namespace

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
        EXPECT_EQ(o.output, "") << e.file;
        const fs::path rtf = fs::path(doc).replace_extension(".rtf");
        ASSERT_TRUE(fs::exists(rtf)) << e.file;
        EXPECT_TRUE(Balanced(Read(rtf))) << e.file;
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
    EXPECT_EQ(words(row("1G", U8(u8"Stützmomente"))), "1G 0.00 -60.30 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(words(row("1G", U8(u8"Auflagerkräfte"))), "1G 42.83 121.52 27.64");
    // The support row of span 1 at B: min.Me of the governing combination.
    const std::string b = words(row("        5.400", U8(u8"Schnittgrößen an signifikanten Stellen")));
    EXPECT_NE(b.find(" -126.6 "), std::string::npos) << b;
}
