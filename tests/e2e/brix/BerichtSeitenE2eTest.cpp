// kest brix on generated documents and the examples: where the report's pages break. The two rows of a trapezoid
// load stand on one page wherever the table breaks, and a page of state lines is printed once however many
// combinations give it.
#include "tests/e2e/KestChild.h"
#include "tests/e2e/ReportPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace bericht_seiten_e2e_test {

namespace fs = std::filesystem;

namespace {

const fs::path kBeispiele = BRIX_EXAMPLES;

std::string Lies(const fs::path &datei) {
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Shell(const std::string &befehl) {
    const int s = std::system(befehl.c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

bool PdfWerkzeugeDa() {
    return Shell("command -v soffice >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

class BerichtSeitenE2eTest : public ::testing::Test {
protected:
    BerichtSeitenE2eTest() {
        std::string vorlage = (fs::temp_directory_path() / "brix-seiten-XXXXXX").string();
        if (!::mkdtemp(vorlage.data()))
            throw std::runtime_error("no temporary folder");
        m_ordner = vorlage;
    }
    ~BerichtSeitenE2eTest() override {
        std::error_code ec;
        fs::remove_all(m_ordner, ec);
    }

    // Runs kest on every document of the folder that matches the shell pattern, four at a time; the number of
    // runs that did not end with status 0.
    int AlleRechnen(const std::string &muster) const {
        const std::string befehl =
            "cd '" + m_ordner.string() + "' && for f in " + muster +
            "; do echo \"$f\"; done | xargs -P 4 -I{} sh -c 'env -u KESTUSER -u KEST_TRACE -u BRIX_TEST_FAULT "
            "-u KEST_NO_CACHE -u KEST_ALL_STATES KEST_MODULE_DIR=\"" KEST_MODULE_DIR "\" \"" KEST_PROGRAM
            "\" brix {} >{}.log 2>&1 || echo {} >>fehler.txt'";
        EXPECT_EQ(Shell(befehl), 0);
        const std::string fehler = Lies(m_ordner / "fehler.txt");
        return static_cast<int>(std::count(fehler.begin(), fehler.end(), '\n'));
    }

    fs::path m_ordner;
};

// The report's table rows, each with whether a page break stands before it (the table breaks, its header rows
// stand again, the rows go on).
struct SeitenZeile {
    reportpages::Row zeile;
    bool neueSeite = false;
};

std::vector<SeitenZeile> ZeilenMitUmbruechen(const std::string &rtf) {
    const std::vector<reportpages::Row> zeilen = reportpages::Rows(rtf);
    std::vector<SeitenZeile> r;
    size_t vorher = 0, k = 0;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos && k < zeilen.size();
         at = rtf.find("\\trowd", at + 1), ++k) {
        const std::string luecke = rtf.substr(vorher, at - vorher);
        r.push_back({zeilen[k], luecke.find("\\pagebb") != std::string::npos ||
                                    std::regex_search(luecke, std::regex(R"(\\page[^a-z])"))});
        vorher = rtf.find("\\row\n", at);
    }
    return r;
}

// The loads of a generated document, as "last" elements of the input.
std::string Last(int feld, int richtung, int art, double qa, double qe, double la, double ll, const std::string &text) {
    std::ostringstream s;
    s << "      <last feld=\"" << feld << "\" richtung=\"" << richtung << "\" art=\"" << art
      << "\" einwirkung=\"2\" qa=\"" << qa << "\" qe=\"" << qe << "\" la=\"" << la << "\" ll=\"" << ll << "\" Text=\""
      << text << "\" lastfallEG=\"0\" />\n";
    return s.str();
}

// A trapezoid of direction 1 (z), 2 (y) or 3 (torsion), over 2 m of span 2.
std::string Trapez(int richtung, int i) {
    static const char *const name[] = {"", "Trapez z", "Trapez y", "Trapez Torsion"};
    return Last(2, richtung, 2, 1.0 + 0.1 * i, 2.0 + 0.1 * i, 0.5, 2.0, name[richtung]);
}

// The extra load i: of one row (a point load in z, a uniform load in y, a uniform torsion, a point torsion) or of
// two (a trapezoid in z, y, torsion), in turn. 0 ... 20 of them shift the loads after them by 0 ... 28 rows, by
// every remainder of the six rows of a z, y, torsion cycle of trapezoids.
std::string ZusatzLast(int i) {
    switch (i % 7) {
    case 0:
        return Last(1, 1, 3, 5.0, 0.0, 0.5 + 0.1 * i, 0.0, "Einzellast");
    case 1:
        return Last(1, 2, 1, 1.0, 1.0, 0.0, 5.4, "Gleichlast y");
    case 2:
        return Last(1, 3, 1, 0.5, 0.5, 0.0, 5.4, "Torsion");
    case 3:
        return Last(2, 3, 3, 2.0, 0.0, 1.0, 0.0, "Einzeltorsion");
    default:
        return Trapez(i % 7 - 3, i);
    }
}

} // namespace

// The two-span beam with a 36.5/50 section, with 0 ... 20 extra loads of every kind before a block of 36
// trapezoids (z, y, torsion in turn) that runs over a page break: whatever the kind at the break and wherever it
// falls, "Trapezlast l" and its "Trapezlast r" share a page.
TEST_F(BerichtSeitenE2eTest, TrapezzeilenBleibenAufEinerSeite) {
    std::string basis = Lies(kBeispiele / "zweifeldtraeger.xml");
    basis = std::regex_replace(basis, std::regex(R"(b="30.0" d="60.0")"), R"(b="36.5" d="50.0")");
    // Only the input chapters: the runs stay short, the load table lies as in the full report.
    basis = std::regex_replace(
        basis, std::regex(R"(((prot(Schnittgr|Aufl\w+|Bemess|MNullPkt))|plot(M|Q|w|Biege|Schub)\w*)="1")"), "$1=\"0\"");
    const size_t ende = basis.find("    </lasten>");
    ASSERT_NE(ende, std::string::npos);
    std::string block;
    for (int i = 0; i < 36; ++i)
        block += Trapez(1 + i % 3, i);
    for (int zusatz = 0; zusatz <= 20; ++zusatz) {
        std::string doc = basis, lasten;
        for (int i = 0; i < zusatz; ++i)
            lasten += ZusatzLast(i);
        doc.insert(ende, lasten + block);
        std::ofstream(m_ordner / ("trapez_" + std::to_string(zusatz) + ".xml"), std::ios::binary) << doc;
    }
    ASSERT_EQ(AlleRechnen("trapez_*.xml"), 0) << Lies(m_ordner / "fehler.txt");

    std::set<std::string> ersteAufNeuerSeite; // directions of trapezoids that begin a page in some report
    for (const auto &eintrag : fs::directory_iterator(m_ordner)) {
        if (eintrag.path().extension() != ".rtf")
            continue;
        SCOPED_TRACE(eintrag.path().filename().string());
        const std::vector<SeitenZeile> zeilen = ZeilenMitUmbruechen(Lies(eintrag.path()));
        int paare = 0;
        bool umbruch = false; // a page break since the last data row
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const reportpages::Row &z = zeilen[i].zeile;
            umbruch = umbruch || zeilen[i].neueSeite;
            if (z.header)
                continue;
            const bool links = std::find(z.cells.begin(), z.cells.end(), "Trapezlast l") != z.cells.end();
            if (links) {
                ASSERT_LT(i + 1, zeilen.size());
                const reportpages::Row &r = zeilen[i + 1].zeile;
                EXPECT_TRUE(std::find(r.cells.begin(), r.cells.end(), "Trapezlast r") != r.cells.end())
                    << "not followed by its second row: " << z.Line();
                EXPECT_FALSE(zeilen[i + 1].neueSeite) << "page break between the rows of: " << z.Line();
                if (umbruch && z.cells.size() > 4)
                    ersteAufNeuerSeite.insert(z.cells[4]);
                ++paare;
            }
            umbruch = false;
        }
        EXPECT_GE(paare, 36);
    }
    // The breaks fell right before a trapezoid of every direction, so each was kept with its second row there.
    EXPECT_EQ(ersteAufNeuerSeite, (std::set<std::string>{"Torsion", "y-Richtung", "z-Richtung"}));

    if (!PdfWerkzeugeDa())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    // As a reader sees it, where the break falls at each of the six rows of a z, y, torsion cycle (0, 1, 2, 3, 4
    // and 11 rows before the block).
    const std::vector<int> zusaetze = {0, 1, 2, 3, 4, 8};
    std::string rtfs;
    for (const int zusatz : zusaetze)
        rtfs += " trapez_" + std::to_string(zusatz) + ".rtf";
    ASSERT_EQ(Shell("cd '" + m_ordner.string() + "' && timeout 300 soffice -env:UserInstallation=file://" +
                    m_ordner.string() + "/lo --headless --convert-to pdf" + rtfs + " >/dev/null 2>&1"),
              0);
    for (const int zusatz : zusaetze) {
        const std::string stamm = (m_ordner / ("trapez_" + std::to_string(zusatz))).string();
        SCOPED_TRACE(stamm);
        ASSERT_EQ(Shell("pdftotext -layout '" + stamm + ".pdf' '" + stamm + ".txt'"), 0);
        const std::string text = Lies(stamm + ".txt");
        std::istringstream zeilen(text);
        int seite = 1, seiteLinks = 0, paare = 0;
        for (std::string zeile; std::getline(zeilen, zeile);) {
            seite += static_cast<int>(std::count(zeile.begin(), zeile.end(), '\f'));
            if (zeile.find("Trapezlast l") != std::string::npos) {
                seiteLinks = seite;
            } else if (zeile.find("Trapezlast r") != std::string::npos) {
                EXPECT_EQ(seite, seiteLinks) << zeile;
                ++paare;
            }
        }
        EXPECT_GE(paare, 36);
    }
}

namespace {

// A combination's page, the governing combination's and those of the chapter of every combination: its title, the
// combinations it stands for and what it prints below them (captions and pictures, page breaks left out).
struct KombinationsSeite {
    std::string titel;
    std::vector<std::string> auch;
    std::string inhalt;
};

std::vector<KombinationsSeite> KombinationsSeiten(const std::string &rtf) {
    std::vector<KombinationsSeite> seiten;
    // The governing combination's page stands before the chapter of every combination, once.
    const size_t relevant = rtf.find("Zustandslinien infolge ma\\'dfgeblicher Kombination");
    const size_t kapitel = relevant != std::string::npos ? relevant : rtf.find("Zustandslinien kombinationsweise");
    if (kapitel == std::string::npos)
        return seiten;
    const std::regex titel(R"(\\pard\\plain(\\pagebb)?\\s3[^ ]* ([^\n]*)\\par\n)");
    const std::string rest = rtf.substr(kapitel);
    std::vector<std::pair<size_t, size_t>> koepfe; // where each title begins and ends
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), titel); it != std::sregex_iterator(); ++it) {
        koepfe.emplace_back(static_cast<size_t>(it->position(0)), static_cast<size_t>(it->position(0) + it->length(0)));
        seiten.push_back({reportpages::CellText((*it)[2].str()), {}, {}});
    }
    const std::string auch = "gilt auch f\xC3\xBCr ";
    for (size_t i = 0; i < seiten.size(); ++i) {
        const size_t bis = i + 1 < koepfe.size() ? koepfe[i + 1].first : rest.size();
        std::istringstream absaetze(rest.substr(koepfe[i].second, bis - koepfe[i].second));
        for (std::string absatz; std::getline(absaetze, absatz);) {
            const std::string text = reportpages::CellText(absatz);
            if (text.rfind(auch, 0) == 0) {
                seiten[i].auch.push_back(text.substr(auch.size()));
                continue;
            }
            if (absatz.find("\\sl-20") != std::string::npos)
                continue; // a page break inside a table
            for (size_t at; (at = absatz.find("\\pagebb")) != std::string::npos;)
                absatz.erase(at, std::strlen("\\pagebb"));
            seiten[i].inhalt += absatz + "\n";
        }
    }
    return seiten;
}

} // namespace

// The rotated two-span beam prints the state lines of every combination. Where two combinations give the same
// lines number for number, the page stands once and names the other: the quasi-permanent combinations take the
// permanent load with 1.00 favourable and unfavourable (combination 3 four times, combination 4 twice the same
// as combination 3 without imposed loads), and the ultimate combinations 1 and 2 differ only in the leading
// variable action, so they agree where every variable action is favourable (factor 0). 42 combinations, 34 pages.
TEST_F(BerichtSeitenE2eTest, GleicheKombinationsseitenStehenEinmal) {
    const fs::path doc = m_ordner / "zweifeldtraeger_gedreht.xml";
    fs::copy_file(kBeispiele / doc.filename(), doc);
    ASSERT_EQ(e2e::RunKest({"brix", doc.string()}, m_ordner / "kest.log"), 0) << Lies(m_ordner / "kest.log");
    const std::vector<KombinationsSeite> seiten = KombinationsSeiten(Lies(fs::path(doc).replace_extension(".rtf")));

    // No two pages print the same.
    for (size_t i = 0; i < seiten.size(); ++i)
        for (size_t j = i + 1; j < seiten.size(); ++j)
            EXPECT_NE(seiten[i].inhalt, seiten[j].inhalt) << seiten[i].titel << " and " << seiten[j].titel;

    // Every combination the document holds is named once: as a page's title or under the page that stands for it.
    const std::string xml = Lies(doc);
    const size_t von = xml.find("<Kombinationen"), bis = xml.find("</Kombinationen>");
    ASSERT_NE(von, std::string::npos);
    std::multiset<std::string> imDokument, genannt;
    const std::regex titel(R"re(title="Kombination (\d+ [^"]*?) *")re");
    const std::string kombinationen = xml.substr(von, bis - von);
    for (auto it = std::sregex_iterator(kombinationen.begin(), kombinationen.end(), titel);
         it != std::sregex_iterator(); ++it)
        imDokument.insert((*it)[1].str());
    const auto name = [](const std::string &text) {
        return std::regex_replace(text, std::regex("^Kombination: "), "");
    };
    std::map<std::string, std::vector<std::string>> steht; // page -> the combinations it stands for
    for (const KombinationsSeite &s : seiten) {
        genannt.insert(name(s.titel));
        for (const std::string &a : s.auch) {
            genannt.insert(name(a));
            steht[name(s.titel)].push_back(name(a));
        }
    }
    EXPECT_EQ(imDokument.size(), 42u);
    EXPECT_EQ(genannt, imDokument);
    EXPECT_EQ(seiten.size(), 34u);

    const std::string g = "g\xC3\xBCnstig", u = "ung\xC3\xBCnstig", t = "(Tragf\xC3\xA4higkeit)",
                      q = "(quasi-st\xC3\xA4ndig)";
    const auto lf = [](int n, const std::string &wie) { return "LF " + std::to_string(n) + " " + wie; };
    const std::map<std::string, std::vector<std::string>> erwartet = {
        {"1 " + t + " " + lf(1, g) + " " + lf(2, g) + " " + lf(3, g) + " " + lf(4, g),
         {"2 " + t + " " + lf(1, g) + " " + lf(2, g) + " " + lf(3, g) + " " + lf(4, g)}},
        {"1 " + t + " " + lf(1, u) + " " + lf(2, g) + " " + lf(3, g) + " " + lf(4, g),
         {"2 " + t + " " + lf(1, u) + " " + lf(2, g) + " " + lf(3, g) + " " + lf(4, g)}},
        {"3 " + q + " " + lf(1, g) + " " + lf(2, g) + " " + lf(3, g),
         {"3 " + q + " " + lf(1, u) + " " + lf(2, g) + " " + lf(3, g), "4 " + q + " " + lf(1, g),
          "4 " + q + " " + lf(1, u)}},
        {"3 " + q + " " + lf(1, g) + " " + lf(2, g) + " " + lf(3, u),
         {"3 " + q + " " + lf(1, u) + " " + lf(2, g) + " " + lf(3, u)}},
        {"3 " + q + " " + lf(1, g) + " " + lf(2, u) + " " + lf(3, g),
         {"3 " + q + " " + lf(1, u) + " " + lf(2, u) + " " + lf(3, g)}},
        {"3 " + q + " " + lf(1, g) + " " + lf(2, u) + " " + lf(3, u),
         {"3 " + q + " " + lf(1, u) + " " + lf(2, u) + " " + lf(3, u)}},
    };
    EXPECT_EQ(steht, erwartet);
}

} // namespace bericht_seiten_e2e_test
