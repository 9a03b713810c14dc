// kest brix on whole documents: status and progress, the messages of missing chapters, the report library's
// version, developer mode, work files, an unexpected failure, and the document saved intact after every failure.
#include "platform/Cp1252.h"
#include "platform/zirev/zirev.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/ReportPages.h"
#include "tests/plot/PlotFixture.h"
#include "tests/support/EmfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines of a run's output that start with the prefix.
std::vector<std::string> ZeilenMit(const std::string &ausgabe, const std::string &anfang) {
    std::vector<std::string> r;
    std::istringstream s(ausgabe);
    for (std::string z; std::getline(s, z);)
        if (z.rfind(anfang, 0) == 0)
            r.push_back(z);
    return r;
}

std::string Lies(const fs::path &datei) {
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Ergebnis {
    int status = -1;
    std::string ausgabe; // stderr and stdout of kest, UTF-8
};

using Umgebung = e2e::Environment;

// Runs kest with the arguments; KESTUSER and BRIX_TEST_FAULT only as given.
Ergebnis Kest(const std::vector<std::string> &argumente, const Umgebung &umgebung, const fs::path &protokoll) {
    Ergebnis e;
    e.status = e2e::RunKest(argumente, protokoll, umgebung);
    e.ausgabe = Lies(protokoll);
    return e;
}

// The saved form of a document, as the document library would write it.
std::string Fingerabdruck(const fs::path &datei) {
    const int doc = ZIREV_OpenDoc(datei.c_str());
    if (doc <= 0)
        return "<unlesbar>";
    char text[ZIREV_FINGERPRINT_LENGTH + 1] = {};
    ZIREV_GetFingerPrintN(doc, text, sizeof text);
    ZIREV_CloseDoc(doc);
    return text;
}

class BrixE2eTest : public ::testing::Test {
protected:
    BrixE2eTest() {
        std::string vorlage = (fs::temp_directory_path() / "brix-e2e-XXXXXX").string();
        if (!::mkdtemp(vorlage.data()))
            throw std::runtime_error("no temporary folder");
        m_ordner = vorlage;
    }
    ~BrixE2eTest() override {
        std::error_code ec;
        fs::remove_all(m_ordner, ec);
    }

    // A copy of the document in the test's folder; the run works on the copy.
    fs::path Kopie(const fs::path &quelle) {
        const fs::path ziel = m_ordner / quelle.filename();
        fs::copy_file(quelle, ziel, fs::copy_options::overwrite_existing);
        return ziel;
    }

    Ergebnis Lauf(const fs::path &dokument, const std::vector<std::string> &optionen = {},
                  const Umgebung &umgebung = {}) {
        std::vector<std::string> argumente = {"brix", dokument.string()};
        argumente.insert(argumente.end(), optionen.begin(), optionen.end());
        return Kest(argumente, umgebung, m_ordner / "kest.log");
    }

    // Writes the text as the document name in the test's folder, runs it, expects a run without warnings and returns
    // its report.
    std::string BerichtOhneWarnung(const std::string &name, const std::string &text) {
        const fs::path doc = m_ordner / name;
        std::ofstream(doc, std::ios::binary) << text;
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 0) << e.ausgabe;
        EXPECT_TRUE(ZeilenMit(e.ausgabe, "Warnung: ").empty()) << e.ausgabe;
        fs::path rtf = doc;
        rtf.replace_extension(".rtf");
        return Lies(rtf);
    }

    fs::path m_ordner;
};

const fs::path kBeispiele = BRIX_EXAMPLES;
const fs::path kDaten = BRIX_E2E_DATA;

// Status texts up to the end of the input check; written to a file, kest prints no progress.
const std::string kBisEingabe = "Programmstart\nEingabedatei anlesen\n";
// ... and on into the calculation.
const std::string kBisBerechnung = kBisEingabe + "Berechnung starten\nBerechnung\n";

// Whether a run's output went through the calculation and the report without a message: the status texts in
// order, the report's status text, then the closing lines with the saved document, the report and the governing
// results.
bool DurchgerechnetOhneMeldung(const std::string &ausgabe) {
    if (ausgabe.rfind(kBisBerechnung + "Ausgabe erzeugen\ndocument: /", 0) != 0)
        return false;
    const size_t bericht = ausgabe.find(".xml\nreport: /");
    const size_t ergebnis = ausgabe.find(".rtf\nresults: ");
    return bericht != std::string::npos && ergebnis != std::string::npos && bericht < ergebnis &&
           ausgabe.find('\n', ergebnis + 5) == ausgabe.size() - 1;
}

// The "message" of root/"result" of a saved document; empty when there is none.
std::string Kurzinfo(const fs::path &datei) {
    const int doc = ZIREV_OpenDoc(datei.c_str());
    if (doc <= 0)
        return "<unlesbar>";
    const int h = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "result");
    const char *m = h ? ZIREV_GetString(h, "message") : nullptr;
    const std::string text = m ? m : "";
    ZIREV_CloseDoc(doc);
    return text;
}

} // namespace

TEST_F(BrixE2eTest, ZweifeldtraegerLaeuftSauberDurch) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_TRUE(DurchgerechnetOhneMeldung(e.ausgabe)) << e.ausgabe;
    // The report lies beside the document, with its page header, the title and the host's annotations.
    fs::path rtf = doc;
    rtf.replace_extension(".rtf");
    const std::string bericht = Lies(rtf);
    EXPECT_NE(bericht.find("KX-Brix"), std::string::npos);
    EXPECT_NE(bericht.find("Durchlauftr\\'e4ger"), std::string::npos);
    EXPECT_NE(bericht.find("Unterzug unter der Decke"), std::string::npos);
    EXPECT_NE(bericht.find("Biege- und Schubbemessung nach DIN EN 1992-1-1 mit den empfohlenen Werten."),
              std::string::npos);
    EXPECT_NE(bericht.find("Ausf\\'fchrungsplan"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_ordner / "vardef.temp.rtf"));
    // The document receives the summary of the governing values.
    EXPECT_NE(Kurzinfo(doc).find("My extremal"), std::string::npos) << Kurzinfo(doc);
}

TEST_F(BrixE2eTest, KleinesDokumentLaeuftSauberDurch) {
    const fs::path doc = Kopie(kDaten / "einfeldtraeger.xml");
    const std::string vorher = Fingerabdruck(doc);
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_TRUE(DurchgerechnetOhneMeldung(e.ausgabe)) << e.ausgabe;
    // The results are saved into the document.
    EXPECT_NE(Fingerabdruck(doc), vorher);
    EXPECT_NE(Kurzinfo(doc).find("Querschnitt"), std::string::npos);
}

TEST_F(BrixE2eTest, FehlendeKapitelInDenBeispielen) {
    struct Fall {
        const char *datei;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"ohne_ausg.xml", "Kapitel Ausg fehlt"},
        {"ohne_system.xml", "Kapitel SYST fehlt"},
        {"ohne_quer.xml", "Kapitel QUER fehlt"},
        {"ohne_mate.xml", "Kapitel MATE fehlt"},
    };
    for (const Fall &f : faelle) {
        const fs::path doc = Kopie(kBeispiele / f.datei);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1) << f.datei;
        EXPECT_EQ(e.ausgabe, kBisEingabe + f.meldung + "\n") << f.datei;
        EXPECT_EQ(Lies(doc), Lies(kBeispiele / f.datei)) << f.datei;
    }
}

TEST_F(BrixE2eTest, FehlerInDenTestdokumenten) {
    struct Fall {
        const char *datei;
        const char *meldung;
    };
    // Without "ausg" and "system" only the first missing chapter is reported; fields without a support count
    // no support.
    const Fall faelle[] = {
        {"ohne_ausg_und_system.xml", "Kapitel Ausg fehlt"},
        {"felder_ohne_support.xml", "Kapitel SYST fehlt"},
        // kest prints UTF-8
        {"falsche_norm.xml", "Eingaben: keine g\xC3\xBCltige Norm definiert: Kapitel Steu: Norm \"DIN 1045-1\" ist "
                             "nicht vorgesehen (\"EC2\", \"DIN 1045-I\", \"SIA 262:2003\", \"EC2 NA (DE)\", "
                             "\"EC2 NA (F)\" oder \"EC2 NA (GB)\")"},
        // self-weight and the program's small load at the start belong to action 1; loads name declared actions
        {"ohne_einwirkung_1.xml", "Die Einwirkung 1 ist nicht definiert worden: Kapitel Einwirkungen: Einwirkung 1 "
                                  "fehlt (definiert: 2)"},
        {"unbekannte_einwirkung.xml", "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden: Kapitel "
                                      "Lasten: Last 1: Einwirkung 3 ist nicht definiert (definiert: 1)"},
    };
    for (const Fall &f : faelle) {
        const fs::path doc = Kopie(kDaten / f.datei);
        const std::string vorher = Fingerabdruck(doc);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1) << f.datei;
        EXPECT_EQ(e.ausgabe, kBisEingabe + f.meldung + "\n") << f.datei;
        EXPECT_EQ(Fingerabdruck(doc), vorher) << f.datei;
    }
}

TEST_F(BrixE2eTest, FehlerDerBerechnung) {
    struct Fall {
        const char *datei;
        std::string alt, neu; // in the file, every alt becomes neu (none when alt is empty)
        const char *meldung;  // Windows-1252; kest prints it as UTF-8
    };
    const std::string ohneGelenke = "<gelenke />";
    const auto gelenk = [](const char *node, const char *offset) {
        return std::string("<gelenke><gelenk node=\"") + node + "\" offset=\"" + offset +
               "\" desc=\"Gelenk\" /></gelenke>";
    };
    // An unstable system names the degree of freedom and the place where the solver found it, and a hinge beside
    // it. A hinge a centimetre from a pinned end support is no mechanism: the span becomes a cantilever whose tip
    // the short piece holds, and the piece turns far beyond the 45 degrees of the linear analysis; the message gives
    // the rotation and the load case.
    const std::vector<Fall> faelle = {
        {"eine_vertikale_stuetze.xml", "", "",
         "System ist verschieblich oder zu weich: Verdrehung um y am Auflager 1 (x = 0.000 m) im Modul: ZADI\n"},
        {"zweifeldtraeger.xml", ohneGelenke, gelenk("0", "0.01"),
         "Verformung zu groß für eine lineare Berechnung (Lasten zu groß oder System zu weich): Verdrehung um y am "
         "Auflager 1 (x = 0.000 m) neben Gelenk 1 (x = 0.010 m): 2.233 rad (höchstens 0.785 rad = 45°) unter "
         "Lastfall 1 (Einwirkung 1: Ständige Lasten) im Modul: ZADI\n"},
        {"zweifeldtraeger.xml", ohneGelenke, gelenk("2", "-0.01"),
         "Verformung zu groß für eine lineare Berechnung (Lasten zu groß oder System zu weich): Verdrehung um y am "
         "Gelenk 1 (x = 9.590 m): 0.867 rad (höchstens 0.785 rad = 45°) unter Lastfall 1 (Einwirkung 1: Ständige "
         "Lasten) im Modul: ZADI\n"},
        // A hinge that close to a support is taken at it (here 1 cm before the support of the cantilever, which then
        // turns freely): the message gives the hinge with its own position.
        {"dreifeldtraeger_kragarm.xml", ohneGelenke, gelenk("3", "-0.01"),
         "System ist verschieblich oder zu weich: Verdrehung um y am Auflager 4 (x = 16.000 m) mit Gelenk 1 (x = "
         "15.990 m) im Modul: ZADI\n"},
        {"zweifeldtraeger.xml", R"(cz="-1.0")", R"(cz="0.0")",
         "System ist verschieblich oder zu weich: Verschiebung in z am Auflager 3 (x = 9.600 m) im Modul: ZADI\n"},
        // A line load of 30,000 kN/m on the 30/60 beam (EI = 33e6 · 0.3 · 0.6³ / 12 = 178,200 kNm²) is no
        // mechanism: in span 1 alone it turns support A by (q L1³/24 − q L1³/(8 (L1 + L2)) · L1/6) / EI =
        // (196,830 − 55,358) / 178,200 = 0.794 rad, beyond the 45° the linear analysis takes.
        {"zweifeldtraeger.xml", R"(qa="10.0" qe="10.0")", R"(qa="30000.0" qe="30000.0")",
         "Verformung zu groß für eine lineare Berechnung (Lasten zu groß oder System zu weich): Verdrehung um y am "
         "Auflager 1 (x = 0.000 m): 0.794 rad (höchstens 0.785 rad = 45°) unter Lastfall 2 (Einwirkung 2: Nutzlast "
         "Wohnräume) im Modul: ZADI\n"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.neu);
        const fs::path doc = Kopie((f.alt.empty() ? kDaten : kBeispiele) / f.datei);
        if (!f.alt.empty()) {
            std::string text = Lies(doc);
            ASSERT_NE(text.find(f.alt), std::string::npos) << f.alt;
            for (size_t pos = text.find(f.alt); pos != std::string::npos; pos = text.find(f.alt, pos + f.neu.size()))
                text.replace(pos, f.alt.size(), f.neu);
            std::ofstream(doc, std::ios::binary) << text;
        }
        const std::string vorher = Fingerabdruck(doc);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1) << f.datei;
        EXPECT_EQ(e.ausgabe.rfind(kBisBerechnung, 0), 0u) << e.ausgabe;
        const std::string ende = plat::Cp1252ToUtf8(f.meldung);
        ASSERT_GE(e.ausgabe.size(), ende.size()) << f.datei;
        EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - ende.size()), ende) << e.ausgabe;
        EXPECT_EQ(Fingerabdruck(doc), vorher) << f.datei;
    }
}

// A run that stops after the report was begun leaves no report beside the document, not even an empty one.
// The report header holds the program name in 31 bytes: a longer one stops at the input, before the calculation
// and before any report is begun.
TEST_F(BrixE2eTest, ZuLangerProgrammnameHaeltVorDemBerichtAn) {
    const fs::path doc = m_ordner / "langer_name.xml";
    std::string text = Lies(kBeispiele / "zweifeldtraeger.xml");
    const std::string alt = "progname=\"Brix\"";
    text.replace(text.find(alt), alt.size(), "progname=\"" + std::string(32, 'p') + "\"");
    std::ofstream(doc, std::ios::binary) << text;
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 1) << e.ausgabe;
    EXPECT_EQ(e.ausgabe, kBisEingabe +
                             plat::Cp1252ToUtf8("falsche Eingabe im Kapitel Dokument: Programmname \"" +
                                                std::string(32, 'p') + "\" ist zu lang (höchstens 31 Zeichen)") +
                             "\n");
    EXPECT_EQ(Lies(doc), text);
    EXPECT_FALSE(fs::exists(m_ordner / "langer_name.rtf"));
}

TEST_F(BrixE2eTest, GelenkeOhneSystemMeldenDasErsteFehlendeKapitel) {
    // A hinge needs the supports of "system"; when that chapter is missing, the chapter checks decide the message.
    struct Fall {
        const char *ausg;
        const char *meldung;
    };
    const Fall faelle[] = {{"", "Kapitel Ausg fehlt"}, {R"(<ausg protSyst="1" />)", "Kapitel SYST fehlt"}};
    for (const Fall &f : faelle) {
        const fs::path doc = m_ordner / "gelenk_ohne_system.xml";
        std::ofstream(doc) << R"(<?xml version="1.0" encoding="UTF-8"?>
<position version="2.0"><input><steu norm="EC2" nachweis="1" />)"
                           << f.ausg << R"(<gelenke><gelenk node="0" offset="1.0" /></gelenke>
<quer art="1" b="30.0" d="50.0" /><mate><beton><Objekt Name="C25/30" /></beton>
<stahl_biegebewehrung><Objekt Name="B500A" /></stahl_biegebewehrung>
<stahl_schubbewehrung><Objekt Name="B500A" /></stahl_schubbewehrung></mate></input></position>
)";
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1) << f.meldung;
        EXPECT_EQ(e.ausgabe, kBisEingabe + f.meldung + "\n");
    }
}

TEST_F(BrixE2eTest, ZuAlteReportBibliothekHaeltVorDemProgrammstartAn) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const Ergebnis e = Lauf(doc, {"--env", "KX-Version/ruvavevu=V1.9"});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.ausgabe, "ruvavevu.dll ist nicht korrekt\n");
    EXPECT_EQ(Lies(doc), Lies(kBeispiele / "zweifeldtraeger.xml"));

    const Ergebnis neu = Lauf(doc, {"--env", "KX-Version/ruvavevu=V2.0"});
    EXPECT_EQ(neu.status, 0) << neu.ausgabe;
}

TEST_F(BrixE2eTest, UnerwarteterFehlerBrichtDieBerechnungAb) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const Ergebnis e = Lauf(doc, {}, {{"BRIX_TEST_FAULT", "1"}});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.ausgabe, kBisEingabe + "Berechnung abgebrochen\n");
    EXPECT_EQ(Lies(doc), Lies(kBeispiele / "zweifeldtraeger.xml"));
}

TEST_F(BrixE2eTest, EntwicklerModusSchreibtDiagnosedateien) {
    struct Fall {
        const char *kestUser;
        bool dateien;
    };
    const Fall faelle[] = {{"ZAVEZ", true}, {"zavez", true}, {"Zavez", false}};
    for (const Fall &f : faelle) {
        const fs::path eltern = m_ordner / (std::string("arbeit-") + f.kestUser);
        fs::create_directory(eltern);
        const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
        const Ergebnis e = Lauf(doc, {"--workdir", eltern.string(), "--keep-workdir"}, {{"KESTUSER", f.kestUser}});
        EXPECT_EQ(e.status, 0) << e.ausgabe;
        std::vector<fs::path> arbeit;
        for (const auto &eintrag : fs::directory_iterator(eltern))
            arbeit.push_back(eintrag.path());
        ASSERT_EQ(arbeit.size(), 1u);
        EXPECT_EQ(fs::exists(arbeit[0] / "X.X"), f.dateien) << f.kestUser;
        EXPECT_EQ(fs::exists(arbeit[0] / "x.y"), f.dateien) << f.kestUser;
        if (f.dateien) {
            const std::string dump = Lies(arbeit[0] / "X.X");
            EXPECT_TRUE(dump.starts_with("X.X-Datei    erstellt am ")) << dump.substr(0, 60);
            EXPECT_NE(dump.find("C1KEST - Dump"), std::string::npos);
            EXPECT_NE(dump.find("C1Stab-Input (Dump)"), std::string::npos);
            EXPECT_NE(dump.find("xx=5.400000, Cx=0.000000, Cy=-1.000000, Cz=-1.000000"), std::string::npos);
        }
    }
}

TEST_F(BrixE2eTest, SusDateiNebenDemDokumentWirdGeloescht) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const fs::path sus = m_ordner / "zweifeldtraeger.sus";
    std::ofstream(sus) << "alt";
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_FALSE(fs::exists(sus));

    // A folder of that name is not ours to remove.
    fs::create_directory(sus);
    EXPECT_EQ(Lauf(doc).status, 0);
    EXPECT_TRUE(fs::is_directory(sus));
}

TEST_F(BrixE2eTest, OhneArbeitsdateienNachDemLauf) {
    const char *namen[] = {"x.z", ".emf", "querschnitt.emf", "PAVKO_GammaPsi.txt", "PAVKO_KombRegeln.txt"};
    const fs::path eltern = m_ordner / "arbeit";
    fs::create_directory(eltern);
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    // Files of the work files' names beside the document are the user's: the module works in its own folder and
    // deletes its work files there, never beside the document.
    for (const char *name : namen)
        std::ofstream(m_ordner / name) << "vom Benutzer";
    ASSERT_EQ(Lauf(doc, {"--workdir", eltern.string(), "--keep-workdir"}).status, 0);
    std::vector<fs::path> arbeit;
    for (const auto &eintrag : fs::directory_iterator(eltern))
        arbeit.push_back(eintrag.path());
    ASSERT_EQ(arbeit.size(), 1u);
    for (const char *name : namen) {
        EXPECT_FALSE(fs::exists(arbeit[0] / name)) << name;
        EXPECT_EQ(Lies(m_ordner / name), "vom Benutzer") << name;
    }
    // Without developer mode the run leaves nothing at all in its work folder.
    EXPECT_TRUE(fs::is_empty(arbeit[0]));
}

namespace {

// Runs a shell command line; its exit status (-1 when it did not end normally).
int Shell(const std::string &befehl) {
    const int s = std::system(befehl.c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

// Whether LibreOffice and pdftotext are installed.
bool PdfWerkzeugeDa() {
    return Shell("command -v soffice >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

// Converts the reports of the folder that match the shell pattern to PDF, with one LibreOffice start and a
// profile folder of its own; the exit status.
int NachPdf(const fs::path &ordner, const std::string &muster) {
    return Shell("cd '" + ordner.string() + "' && timeout 300 soffice -env:UserInstallation=file://" + ordner.string() +
                 "/lo --headless --convert-to pdf " + muster + " >/dev/null 2>&1");
}

// Whether every group of the RTF closes: braces counted outside escapes.
bool Ausgeglichen(const std::string &rtf) {
    int tiefe = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++tiefe;
        else if (rtf[i] == '}' && --tiefe < 0)
            return false;
    }
    return tiefe == 0;
}

} // namespace

TEST_F(BrixE2eTest, BerichtDesBeispielsAlsPdf) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    ASSERT_EQ(Lauf(doc).status, 0);
    fs::path rtf = doc;
    rtf.replace_extension(".rtf");
    ASSERT_TRUE(Ausgeglichen(Lies(rtf)));
    if (!PdfWerkzeugeDa())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const std::string ordner = m_ordner.string();
    ASSERT_EQ(NachPdf(m_ordner, "zweifeldtraeger.rtf"), 0);
    ASSERT_EQ(Shell("cd '" + ordner + "' && pdftotext -layout zweifeldtraeger.pdf bericht.txt"), 0);
    const std::string text = Lies(m_ordner / "bericht.txt");
    // The chapters in the order of the report (pdftotext writes UTF-8).
    size_t pos = 0;
    for (const char *titel :
         {"Systemskizze in der x-z-Ebene", "Expositionsklassen", "Auflagerbedingungen", "Querschnitt",
          "Kombinationsregeln", "Belastung",
          "Schnittgr\xC3\xB6\xC3\x9F"
          "en und Verformungen mit Design-Werten",
          "Momentenverlauf My", "Auflagerreaktionen mit charakteristischen Werten",
          "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "Biegebemessung", "Schubbemessung", "Momentennullpunkte"}) {
        const size_t p = text.find(titel, pos);
        EXPECT_NE(p, std::string::npos) << titel;
        if (p != std::string::npos)
            pos = p;
    }
    // Hand values: reactions under g 42.83 / 121.52 / 27.64 kN, q at B 60.76 kN, maximal at B the sum of the two
    // rows as printed, 182.28 kN (the unrounded 121.524 + 60.762 would print 182.29).
    for (const char *wert : {"42.83", "121.52", "27.64", "60.76", "182.28"})
        EXPECT_NE(text.find(wert), std::string::npos) << wert;
    // Nothing of the templates is left over.
    for (const char *rest : {"#Z", "#V", "@", "\\", "\x01", "%d", "%s", "%l", "%f"})
        EXPECT_EQ(text.find(rest), std::string::npos) << rest;
}

namespace {

// The (x, smallest, largest) records of root/result/Extremals/name of a saved document.
std::vector<std::array<float, 3>> Kurve(const fs::path &datei, const char *name) {
    std::vector<std::array<float, 3>> r;
    const int doc = ZIREV_OpenDoc(datei.c_str());
    if (doc <= 0)
        return r;
    const int h = ZIREV_FindFirstChild(
        ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "result"), "Extremals"), name);
    const int n = h ? ZIREV_GetBinDataLength(h, "data") : 0;
    r.resize(static_cast<size_t>(std::max(n, 0)) / sizeof(std::array<float, 3>));
    if (!r.empty())
        ZIREV_GetBinDataN(h, "data", r.data(), static_cast<int32_t>(r.size() * sizeof(r[0])));
    ZIREV_CloseDoc(doc);
    return r;
}

// A curve element of a saved document: its "type" and its float values, record after record; type −1 when the
// element is missing.
struct Kurvendaten {
    int typ = -1;
    std::vector<float> werte;
    size_t ProSatz() const { return typ == 2 || typ == 3 ? 3 : typ == 1 ? 7 : 2; }
    // Smallest and largest value of column c over all records.
    std::pair<float, float> Bereich(size_t c) const {
        std::pair<float, float> r{0.0f, 0.0f};
        for (size_t i = c; i < werte.size(); i += ProSatz()) {
            r.first = i == c ? werte[i] : std::min(r.first, werte[i]);
            r.second = i == c ? werte[i] : std::max(r.second, werte[i]);
        }
        return r;
    }
};

Kurvendaten KurveVon(int h) {
    Kurvendaten k;
    k.typ = ZIREV_GetInt(h, "type");
    k.werte.resize(static_cast<size_t>(std::max(ZIREV_GetBinDataLength(h, "data"), 0)) / sizeof(float));
    if (!k.werte.empty())
        ZIREV_GetBinDataN(h, "data", k.werte.data(), static_cast<int32_t>(k.werte.size() * sizeof(float)));
    return k;
}

Kurvendaten Kurvenelement(const fs::path &datei, const char *name) {
    Kurvendaten k;
    const int doc = ZIREV_OpenDoc(datei.c_str());
    if (doc <= 0)
        return k;
    const int h = ZIREV_FindFirstChild(
        ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "result"), "Extremals"), name);
    if (h)
        k = KurveVon(h);
    ZIREV_CloseDoc(doc);
    return k;
}

// A combination of root/result/"relevant" or "Kombinationen": its title and its curves by title.
struct Kombination {
    std::string titel;
    std::vector<std::pair<std::string, Kurvendaten>> kurven;
};

// A text of the document library (Windows-1252, here only its Latin-1 part) in UTF-8, as pdftotext writes.
std::string Utf8(const char *text) {
    std::string r;
    for (const char *c = text ? text : ""; *c; ++c) {
        const auto z = static_cast<unsigned char>(*c);
        if (z < 0x80) {
            r += *c;
        } else {
            r += static_cast<char>(0xC0 | (z >> 6));
            r += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return r;
}

std::vector<Kombination> Kombinationen(const fs::path &datei, const char *gruppe) {
    std::vector<Kombination> r;
    const int doc = ZIREV_OpenDoc(datei.c_str());
    if (doc <= 0)
        return r;
    const int g = ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "result"), gruppe);
    for (int k = g ? ZIREV_GetFirstChild(g) : 0; k; k = ZIREV_GetNextChild(k)) {
        r.push_back({Utf8(ZIREV_GetString(k, "title")), {}});
        for (int h = ZIREV_GetFirstChild(k); h; h = ZIREV_GetNextChild(h)) {
            r.back().kurven.emplace_back(Utf8(ZIREV_GetString(h, "title")), KurveVon(h));
        }
    }
    ZIREV_CloseDoc(doc);
    return r;
}

// The report switches of "ausg" of a saved document.
std::map<std::string, int> Schalter(const fs::path &datei) {
    std::map<std::string, int> s;
    const int doc = ZIREV_OpenDoc(datei.c_str());
    if (doc <= 0)
        return s;
    const int ausg = ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "input"), "ausg");
    static const char *const namen[] = {"plotSyst",
                                        "protSyst",
                                        "protQuer",
                                        "protKomb",
                                        "protLast",
                                        "protSchnittgr",
                                        "plotMy",
                                        "plotMz",
                                        "plotMx",
                                        "plotQz",
                                        "plotQy",
                                        "plotwz",
                                        "plotwy",
                                        "protAuflExtr",
                                        "protAuflEinw",
                                        "protBemess",
                                        "plotBiege",
                                        "plotSchub",
                                        "protMNullPkt",
                                        "plotZustandRelevant",
                                        "plotZustandAlleRTF"};
    for (const char *name : namen)
        s[name] = ZIREV_GetInt(ausg, name);
    ZIREV_CloseDoc(doc);
    return s;
}

// One title of the report: a chapter, a system picture or a diagram with the curve element it draws.
struct Titel {
    std::string text; // UTF-8, as pdftotext writes it
    bool bild = false;
    const char *kurve = nullptr;
    bool betrag = false; // the diagram labels magnitudes
    bool an = true;      // switched on
};

// An example: its file, its code heading, the dimension of the whole beam in its system pictures and whether it
// draws the x-y view.
struct Beispiel {
    const char *datei;
    const char *normTitel;
    const char *gesamtlaenge;
    bool xyAnsicht;
};

// The titles of the report in their order, each marked whether its switch is on.
std::vector<Titel> Abfolge(const fs::path &doc, const Beispiel &b) {
    std::map<std::string, int> s = Schalter(doc);
    auto an = [&](const char *name) { return s[name] != 0; };
    auto mitBuegeln = [&](const char *name) {
        const auto [klein, gross] = Kurvenelement(doc, name).Bereich(1);
        return std::fabs(klein) > 0.0001f || std::fabs(gross) > 0.0001f;
    };
    // A diagram whose two lines stay below 0.01 along the beam is said ("Mx = 0 kNm am ganzen Träger"), not drawn.
    auto mitWerten = [&](const char *name) {
        const Kurvendaten k = Kurvenelement(doc, name);
        for (size_t c : {size_t{1}, size_t{2}}) {
            const auto [klein, gross] = k.Bereich(c);
            if (std::fabs(klein) >= 0.01f || std::fabs(gross) >= 0.01f)
                return true;
        }
        return false;
    };
    return {
        {"Systemskizze in der x-z-Ebene", true, nullptr, false, an("plotSyst")},
        {"Systemskizze in der x-y-Ebene", true, nullptr, false, an("plotSyst") && b.xyAnsicht},
        {"Auflagerbedingungen", false, nullptr, false, an("protSyst")},
        {"Querschnitt", false, nullptr, false, an("protQuer")},
        {"Kombinationsregeln", false, nullptr, false, an("protKomb")},
        {"Belastung", false, nullptr, false, an("protLast")},
        {"Schnittgr\xC3\xB6\xC3\x9F"
         "en und Verformungen mit Design-Werten",
         false, nullptr, false, an("protSchnittgr")},
        {"Momentenverlauf My [kNm]", mitWerten("My"), "My", false, an("plotMy")},
        {"Momentenverlauf Mz [kNm]", mitWerten("Mz"), "Mz", false, an("plotMz")},
        {"Momentenverlauf Mx [kNm]", mitWerten("Mx"), "Mx", false, an("plotMx")},
        {"Querkraftverlauf Qz [kN]", mitWerten("Qz"), "Qz", false, an("plotQz")},
        {"Querkraftverlauf Qy [kN]", mitWerten("Qy"), "Qy", false, an("plotQy")},
        {"Verformungen wz im Zustand I [mm]", mitWerten("wz"), "wz", false, an("plotwz")},
        {"Verformungen wy im Zustand I [mm]", mitWerten("wy"), "wy", false, an("plotwy")},
        {"Auflagerreaktionen mit charakteristischen Werten", false, nullptr, false,
         an("protAuflExtr") || an("protAuflEinw")},
        {b.normTitel, false, nullptr, false, an("protBemess")},
        {"Biegebemessung", false, nullptr, false, an("protBemess")},
        {"Schubbemessung", false, nullptr, false, an("protBemess")},
        {"Annahmen der Bemessung", false, nullptr, false, an("protBemess")},
        {"Bewehrungslinie As,ges nach allen Nachweisen [cm\xC2\xB2]", true, "Biegebemessung", false, an("plotBiege")},
        // A direction without links gets no diagram.
        {"Schubbewehrung in z-Richtung [cm\xC2\xB2/m]", true, "Schubbemessungz", false,
         an("plotSchub") && mitBuegeln("Schubbemessungz")},
        {"Schubbewehrung in y-Richtung [cm\xC2\xB2/m]", true, "Schubbemessungy", false,
         an("plotSchub") && mitBuegeln("Schubbemessungy")},
        {"Momentennullpunkte", false, nullptr, false, an("protMNullPkt")},
        {"Zustandslinien infolge ma\xC3\x9F"
         "geblicher Kombination",
         false, nullptr, false, an("plotZustandRelevant")},
        {"Zustandslinien kombinationsweise", false, nullptr, false, an("plotZustandAlleRTF")},
    };
}

// Whether the text holds the word: bounded by white space or the ends of the text.
bool HatWort(const std::string &text, const std::string &wort) {
    for (size_t p = text.find(wort); p != std::string::npos; p = text.find(wort, p + 1)) {
        const bool davor = p == 0 || std::isspace(static_cast<unsigned char>(text[p - 1]));
        const size_t e = p + wort.size();
        if (davor && (e == text.size() || std::isspace(static_cast<unsigned char>(text[e]))))
            return true;
    }
    return false;
}

// Numbers of the report's table cells that the PDF does not show whole (a cell too narrow wraps "103.16" into
// "103.1" and "6").
std::vector<std::string> GeteilteZahlen(const std::string &rtf, const std::string &text) {
    std::vector<std::string> geteilt;
    const std::regex zelle(R"(\\intbl\\q[lrc]\\f1\\fs20(?:\\keepn)?(?:\\b)? (?:\\q[lrc] )?(-?[0-9]+\.[0-9]+)\\cell)");
    for (auto m = std::sregex_iterator(rtf.begin(), rtf.end(), zelle); m != std::sregex_iterator(); ++m)
        if (!HatWort(text, (*m)[1]))
            geteilt.push_back((*m)[1]);
    return geteilt;
}

// Whether a number of the text shows the value: equal to the digits it has, or within 0.1 %, because a
// diagram merges points closer than 0.1 % in x and value and labels the first of them.
bool HatBeschriftung(const std::string &text, float wert, bool betrag) {
    const double v = betrag ? std::fabs(wert) : wert;
    std::istringstream woerter(text);
    std::string wort;
    while (woerter >> wort) {
        char *ende = nullptr;
        const double zahl = std::strtod(wort.c_str(), &ende);
        const size_t punkt = wort.find('.');
        if (ende != wort.c_str() + wort.size() || punkt == std::string::npos)
            continue;
        const double stelle = 0.5 * std::pow(10.0, -static_cast<double>(wort.size() - punkt - 1));
        if (std::fabs(zahl - v) <= stelle + 0.001 * std::fabs(v) + 1e-9)
            return true;
    }
    return false;
}

// A printf conversion left in the text: "%" with optional flags, width, precision and length, then a conversion.
bool HatUmwandlung(const std::string &text) {
    for (size_t p = text.find('%'); p != std::string::npos; p = text.find('%', p + 1)) {
        size_t i = p + 1;
        while (i < text.size() && std::strchr("-+#0123456789.lh", text[i]))
            ++i;
        if (i < text.size() && std::strchr("dsfgeixuc", text[i]))
            return true;
    }
    return false;
}

// UTF-8 text as the report writes it: characters above 127 as \'hh of Windows-1252 (Latin-1 here).
std::string AlsRtf(const std::string &utf8) {
    std::string r;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            const int zeichen = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", zeichen);
            r += hex;
        } else {
            r += utf8[i];
        }
    }
    return r;
}

// The end of the paragraph from pos on: the control word \par (not \pard); npos when there is none.
size_t AbsatzEnde(const std::string &rtf, size_t pos) {
    size_t p = rtf.find("\\par", pos);
    while (p != std::string::npos && p + 4 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[p + 4])))
        p = rtf.find("\\par", p + 4);
    return p;
}

// Whether the paragraph after the caption's holds a picture.
bool BildNach(const std::string &rtf, const std::string &titel) {
    const std::string zeile = AlsRtf(titel) + "\\par";
    const size_t p = rtf.find(zeile);
    if (p == std::string::npos)
        return false;
    const size_t start = p + zeile.size();
    const size_t bild = rtf.find("{\\pict\\emfblip", start);
    return bild != std::string::npos && bild < AbsatzEnde(rtf, start);
}

// Tables whose head rows (\trhdr) are not followed by a row of the body; rows that follow one another with
// nothing but white space between them form one table.
int TabellenOhneZeilen(const std::string &rtf) {
    int ohne = 0;
    bool kopf = false, koerper = false;
    size_t ende = std::string::npos;
    for (size_t p = rtf.find("\\trowd"); p != std::string::npos; p = rtf.find("\\trowd", ende)) {
        if (ende == std::string::npos || rtf.find_first_not_of(" \r\n", ende) != p) {
            ohne += kopf && !koerper ? 1 : 0;
            kopf = koerper = false;
        }
        const size_t zeilenende = rtf.find("\\row", p);
        if (zeilenende == std::string::npos)
            return ohne + 1;
        (rtf.substr(p, zeilenende - p).find("\\trhdr") != std::string::npos ? kopf : koerper) = true;
        ende = zeilenende + 4;
    }
    return ohne + (kopf && !koerper ? 1 : 0);
}

// The value of a line "name =  value unit" of the summary, as text; empty when missing.
std::string Kurzwert(const std::string &kurzinfo, const std::string &name) {
    const size_t p = kurzinfo.find(name);
    if (p == std::string::npos)
        return "";
    std::istringstream zeile(kurzinfo.substr(kurzinfo.find('=', p) + 1));
    std::string wert;
    zeile >> wert;
    return wert;
}

// The value of the largest magnitude of a curve of (x, smallest, largest) records.
float GroessterBetrag(const Kurvendaten &k) {
    const auto [a, b] = k.Bereich(1);
    const auto [c, d] = k.Bereich(2);
    float r = 0.0f;
    for (float v : {a, b, c, d})
        if (std::fabs(v) >= std::fabs(r))
            r = v;
    return r;
}

// The combinations of the group whose diagrams in text[von, bis) lack a label of their curve's largest or smallest
// value. A combination's diagrams follow its text "Kombination: …" (or the text of the page that stands for it), each
// from its caption to the next; a title that repeats is the last one's (the document keeps the last).
std::vector<std::string> FehlendeKombinationsbilder(const std::string &text, size_t von, size_t bis,
                                                    const fs::path &doc, const char *gruppe) {
    const std::pair<const char *, const char *> beschriftungen[] = {
        {"My ", "Momentenverlauf My [kNm]"},
        {"Mz ", "Momentenverlauf Mz [kNm]"},
        {"Mx ", "Momentenverlauf Mx [kNm]"},
        {"Qz ", "Querkraftverlauf Qz [kN]"},
        {"Qy ", "Querkraftverlauf Qy [kN]"},
        {"Verformungsverlauf fz (Zustand I)", "Verformungsverlauf wz im Zustand I [mm]"},
        {"Verformungsverlauf fy (Zustand I)", "Verformungsverlauf wy im Zustand I [mm]"},
        {"Biegebewehrung unten ", "Biegebewehrung unten [cm\xC2\xB2]"},
        {"Biegebewehrung oben ", "Biegebewehrung oben [cm\xC2\xB2]"},
        {"Schubbewehrung in z-Richtung", "Schubbewehrung in z-Richtung [cm\xC2\xB2/m]"},
        {"Schubbewehrung in y-Richtung", "Schubbewehrung in y-Richtung [cm\xC2\xB2/m]"},
        {"Torsionsl\xC3\xA4ngsbewehrung", "Torsionsl\xC3\xA4ngsbewehrung [cm\xC2\xB2]"},
    };
    std::vector<std::string> fehlend;
    const std::string abschnitt = text.substr(von, bis - von);
    for (const Kombination &k : Kombinationen(doc, gruppe)) {
        std::string zeile = k.titel;
        zeile.erase(zeile.find_last_not_of(' ') + 1);
        zeile.replace(0, std::string("Kombination").size(), "Kombination:");
        size_t start = abschnitt.rfind("\n" + zeile + "\n");
        // A combination whose page repeats another's is named under that page's title: its diagrams are there.
        if (const size_t auch = abschnitt.rfind("\ngilt auch f\xC3\xBCr " + zeile + "\n");
            start == std::string::npos && auch != std::string::npos)
            start = abschnitt.rfind("\nKombination: ", auch);
        if (start == std::string::npos) {
            fehlend.push_back(zeile + ": no text");
            continue;
        }
        const size_t ende = std::min(abschnitt.find("\nKombination: ", start + 1), abschnitt.size());
        const std::string teil = abschnitt.substr(start, ende - start);
        for (const auto &[titel, kurve] : k.kurven) {
            const char *beschriftung = nullptr;
            for (const auto &[t, b] : beschriftungen)
                if (titel == t)
                    beschriftung = b;
            const size_t p = beschriftung ? teil.find(beschriftung) : std::string::npos;
            if (p == std::string::npos) {
                fehlend.push_back(zeile + ": " + titel + " has no diagram");
                continue;
            }
            size_t q = teil.size();
            for (const auto &[t, b] : beschriftungen)
                q = std::min(q, teil.find(b, p + 1));
            const std::string bild = teil.substr(p, q - p);
            // Extremes below a twentieth of the larger one are not labelled (the diagram's label threshold).
            const auto [kleinst, groesst] = kurve.Bereich(1);
            const float schwelle = std::max(0.01f, 0.05f * std::max(std::fabs(groesst), std::fabs(kleinst)));
            if ((groesst >= schwelle && !HatBeschriftung(bild, groesst, false)) ||
                (kleinst <= -schwelle && !HatBeschriftung(bild, kleinst, false)))
                fehlend.push_back(zeile + ": " + titel + "\n" + bild);
        }
    }
    return fehlend;
}

// The labels of the report's result pictures (every picture after the first n, the system pictures) that no text
// before the picture prints: the tables of the forces, the design tables and a combination's captions come before
// the diagrams of their values. Each as "picture k: label"; how many labels were read goes to gelesen.
std::vector<std::string> BeschriftungenOhneTabelle(const std::string &rtf, size_t systeme, int &gelesen) {
    std::vector<std::string> fehlend;
    const std::regex zahl(R"(-?[0-9]+\.[0-9]+)");
    const auto bilder = emftest::RtfPictures(rtf);
    // The numbers of the report's text up to each picture, the pictures' own data left out.
    std::set<std::string> gedruckt;
    size_t von = 0, k = 0;
    for (size_t bild = rtf.find("{\\pict"); bild != std::string::npos && k < bilder.size();
         bild = rtf.find("{\\pict", von), ++k) {
        const std::string davor = rtf.substr(von, bild - von);
        for (auto m = std::sregex_iterator(davor.begin(), davor.end(), zahl); m != std::sregex_iterator(); ++m)
            gedruckt.insert(m->str());
        int tiefe = 0;
        size_t ende = bild;
        for (; ende < rtf.size(); ++ende) {
            tiefe += rtf[ende] == '{' ? 1 : rtf[ende] == '}' ? -1 : 0;
            if (tiefe == 0)
                break;
        }
        von = ende + 1;
        if (k < systeme)
            continue;
        const emftest::EmfFile emf(bilder[k]);
        for (const plottest::TextBox &t : plottest::TextBoxes(emf)) {
            if (!std::regex_match(t.text, zahl))
                continue;
            ++gelesen;
            // A value the table prints with fewer decimals is the same value when the label's further digits are
            // zeros (a face's 5.50 cm² of the distribution text's "oben: 5.5 cm²").
            std::string kurz = t.text;
            while (kurz.back() == '0' && kurz[kurz.size() - 2] != '.')
                kurz.pop_back();
            if (!gedruckt.count(t.text) && !gedruckt.count(kurz))
                fehlend.push_back("picture " + std::to_string(k + 1) + ": " + t.text);
        }
    }
    return fehlend;
}

} // namespace

TEST_F(BrixE2eTest, JedesBeispielGibtEinenVollstaendigenBericht) {
    const std::vector<Beispiel> beispiele = {
        {"zweifeldtraeger.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "9.60", false},
        {"dreifeldtraeger_kragarm.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "17.50", false},
        {"einfeldtraeger_torsion.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "6.00", false},
        {"zweifeldtraeger_gedreht.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "9.60", true},
        {"zweifeldtraeger_din1045.xml", "Tragf\xC3\xA4higkeit DIN 1045-1", "9.60", false},
        {"zweifeldtraeger_sia262.xml", "Tragf\xC3\xA4higkeit SIA 262", "9.60", false},
        {"zweifeldtraeger_brand.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "9.60", false},
        // The two-span beam with chapters and diagrams switched off, Mz asked for on a beam bent in z only.
        {"zweifeldtraeger_auswahl.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "9.60", false},
        // The single span with two more permanent loads over the 10 kN/m of the whole span: 12 kN/m over 1-4 m and
        // a trapezoid 5 -> 18 kN/m over 2-5 m, each over the one before.
        {"einfeldtraeger_gestapelt.xml", "Tragf\xC3\xA4higkeit DIN EN 1992-1-1", "6.00", false},
    };
    {
        std::string gestapelt = Lies(kBeispiele / "einfeldtraeger_torsion.xml");
        const std::string vor = "<last feld=\"1\" richtung=\"3\"";
        ASSERT_NE(gestapelt.find(vor), std::string::npos);
        gestapelt.insert(gestapelt.find(vor),
                         "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"12.0\" qe=\"12.0\" "
                         "la=\"1.0\" ll=\"3.0\" Text=\"Zulage\" lastfallEG=\"0\" />\n      "
                         "<last feld=\"1\" richtung=\"1\" art=\"2\" einwirkung=\"1\" qa=\"5.0\" qe=\"18.0\" "
                         "la=\"2.0\" ll=\"3.0\" Text=\"Belag\" lastfallEG=\"0\" />\n      ");
        std::ofstream(m_ordner / "einfeldtraeger_gestapelt.xml") << gestapelt;
    }
    {
        std::string auswahl = Lies(kBeispiele / "zweifeldtraeger.xml");
        for (const char *schalter : {"protQuer", "protKomb", "plotMy", "plotwz", "plotSchub", "protMNullPkt"}) {
            const std::string an = std::string(schalter) + "=\"1\"";
            ASSERT_NE(auswahl.find(an), std::string::npos) << schalter;
            auswahl.replace(auswahl.find(an), an.size(), std::string(schalter) + "=\"0\"");
        }
        auswahl.replace(auswahl.find("plotMz=\"0\""), 10, "plotMz=\"1\"");
        std::ofstream(m_ordner / "zweifeldtraeger_auswahl.xml") << auswahl;
    }
    for (const Beispiel &b : beispiele) {
        SCOPED_TRACE(b.datei);
        const fs::path doc = fs::exists(m_ordner / b.datei) ? m_ordner / b.datei : Kopie(kBeispiele / b.datei);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 0) << e.ausgabe;
        // The fire example also says that no fire resistance is checked; nothing else is said.
        std::string ausgabe = e.ausgabe;
        const std::string hinweis = "Hinweis: Brandschutznachweis nicht gef\xC3\xBC"
                                    "hrt: der Feuerwiderstand ist gesondert nachzuweisen\n";
        if (std::string(b.datei) == "zweifeldtraeger_brand.xml" && ausgabe.find(hinweis) != std::string::npos)
            ausgabe.erase(ausgabe.find(hinweis), hinweis.size());
        EXPECT_TRUE(DurchgerechnetOhneMeldung(ausgabe)) << e.ausgabe;
        fs::path rtf = doc;
        rtf.replace_extension(".rtf");
        const std::string bericht = Lies(rtf);
        EXPECT_TRUE(Ausgeglichen(bericht));
        EXPECT_EQ(TabellenOhneZeilen(bericht), 0);
        for (const char *titel : {"Auflagerbedingungen", "Belastung", "Biegebemessung", "Schubbemessung"})
            EXPECT_NE(bericht.find(titel), std::string::npos) << titel;
        const bool auswahl = std::string(b.datei) == "zweifeldtraeger_auswahl.xml";
        for (const char *titel : {"Kombinationsregeln", "Momentennullpunkte"})
            EXPECT_EQ(bericht.find(titel) == std::string::npos, auswahl) << titel;
        EXPECT_NE(Kurzinfo(doc).find("My extremal"), std::string::npos);
        // Every picture caption is followed by its picture.
        for (const Titel &t : Abfolge(doc, b)) {
            if (t.an && t.bild) {
                EXPECT_TRUE(BildNach(bericht, t.text)) << t.text;
            }
        }
        // The system pictures come first: no value of a load touches a band, an arrow or another value.
        const auto bilder = emftest::RtfPictures(bericht);
        size_t systeme = 0;
        for (const Titel &t : Abfolge(doc, b))
            systeme += t.an && t.bild && !t.kurve ? 1 : 0;
        ASSERT_GE(bilder.size(), systeme);
        // A value ends at least 0.4 of its height before the next arrow or value.
        for (size_t k = 0; k < systeme; ++k) {
            const emftest::EmfFile emf(bilder[k]);
            EXPECT_EQ(plottest::LoadLabelClashes(emf, plottest::TextBoxes(emf), 0.4), std::vector<std::string>{})
                << "Bild " << k + 1;
        }
        // Every text of every picture keeps a fifth of its height clear of the support symbols.
        for (size_t k = 0; k < bilder.size(); ++k) {
            const emftest::EmfFile emf(bilder[k]);
            EXPECT_EQ(plottest::SymbolClashes(emf, plottest::TextBoxes(emf)), std::vector<std::string>{})
                << "Bild " << k + 1;
        }
        // Every label of a result picture is a value the report prints before it: in the table of its quantity
        // (both envelopes where the picture draws both, every point where a line peaks), or in the caption of a
        // combination's diagram.
        int gelesen = 0;
        EXPECT_EQ(BeschriftungenOhneTabelle(bericht, systeme, gelesen), std::vector<std::string>{});
        EXPECT_GE(gelesen, 4) << "the labels of the moment and the steel pictures";
    }

    if (!PdfWerkzeugeDa())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    // One LibreOffice start converts every report of the folder.
    ASSERT_EQ(NachPdf(m_ordner, "*.rtf"), 0);
    for (const Beispiel &b : beispiele) {
        SCOPED_TRACE(b.datei);
        const fs::path doc = m_ordner / b.datei;
        fs::path pdf = doc, txt = doc;
        pdf.replace_extension(".pdf");
        txt.replace_extension(".txt");
        ASSERT_EQ(Shell("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'"), 0);
        const std::string text = Lies(txt);

        // The titles in the order of the report, each there when switched on and only then; a picture's labels
        // lie between its caption and the next title.
        const std::vector<Titel> titel = Abfolge(doc, b);
        std::vector<std::pair<size_t, const Titel *>> gefunden;
        size_t pos = 0;
        for (const Titel &t : titel) {
            const size_t p = text.find(t.text, pos);
            if (!t.an) {
                EXPECT_EQ(text.find(t.text), std::string::npos) << t.text;
                continue;
            }
            EXPECT_NE(p, std::string::npos) << t.text;
            if (p == std::string::npos)
                continue;
            gefunden.emplace_back(p, &t);
            pos = p + t.text.size();
        }
        for (size_t i = 0; i < gefunden.size(); ++i) {
            const Titel &t = *gefunden[i].second;
            if (!t.bild)
                continue;
            const size_t von = gefunden[i].first + t.text.size();
            const size_t bis = i + 1 < gefunden.size() ? gefunden[i + 1].first : text.size();
            const std::string bild = text.substr(von, bis - von);
            if (!t.kurve) {
                // A system picture: its dimension of the whole beam.
                EXPECT_TRUE(HatWort(bild, b.gesamtlaenge)) << t.text << "\n" << bild;
                continue;
            }
            // A diagram: the largest value of line 1 and the smallest of line 2 of its curve are labelled, unless
            // they are below a twentieth of the other (the diagram's label threshold).
            const Kurvendaten k = Kurvenelement(doc, t.kurve);
            if (k.typ == 2) {
                const float groesst = k.Bereich(2).second, kleinst = k.Bereich(1).first;
                const float schwelle = std::max(0.01f, 0.05f * std::max(std::fabs(groesst), std::fabs(kleinst)));
                if (groesst >= schwelle) {
                    EXPECT_TRUE(HatBeschriftung(bild, groesst, t.betrag)) << t.text << " " << groesst << "\n" << bild;
                }
                if (kleinst <= -schwelle) {
                    EXPECT_TRUE(HatBeschriftung(bild, kleinst, t.betrag)) << t.text << " " << kleinst << "\n" << bild;
                }
            } else if (k.typ == 0 && bild.find("die obere, unter ihr die untere Lage") != std::string::npos) {
                // The steel line by face: the bottom face's largest value of the distribution texts is labelled.
                float unten = 0.0f;
                const std::regex flaeche(R"(unten: ([0-9]+\.[0-9]) cm)");
                for (auto m = std::sregex_iterator(text.begin(), text.end(), flaeche); m != std::sregex_iterator(); ++m)
                    unten = std::max(unten, std::stof((*m)[1].str()));
                EXPECT_GT(unten, 0.0f);
                EXPECT_TRUE(HatBeschriftung(bild, unten, false)) << t.text << " " << unten << "\n" << bild;
            } else if (k.typ == 0 && k.Bereich(1).second > 0.01f) {
                EXPECT_TRUE(HatBeschriftung(bild, k.Bereich(1).second, false)) << t.text << "\n" << bild;
            }
        }

        // The governing values of the summary equal the curves and stand in the report.
        const std::string kurz = Kurzinfo(doc);
        for (const auto &[zeile, kurve] : std::vector<std::pair<std::string, const char *>>{
                 {"My extremal", "My"}, {"Mz extremal", "Mz"}, {"Qz extremal", "Qz"}, {"Qy extremal", "Qy"}}) {
            const std::string wert = Kurzwert(kurz, zeile);
            ASSERT_FALSE(wert.empty()) << zeile;
            const Kurvendaten k = Kurvenelement(doc, kurve);
            if (std::stod(wert) == 0.0) {
                EXPECT_TRUE(k.typ == -1 || std::fabs(GroessterBetrag(k)) < 0.01f) << zeile;
                continue;
            }
            EXPECT_NEAR(GroessterBetrag(k), std::stod(wert), 0.006) << zeile;
            EXPECT_TRUE(HatWort(text, wert)) << zeile << " " << wert;
        }
        const std::string asMax = Kurzwert(kurz, "As max");
        const Kurvendaten as = Kurvenelement(doc, "Biegebemessung");
        if (as.typ == 0) {
            // The curve holds the total reinforcement.
            EXPECT_NEAR(as.Bereich(1).second, std::stod(asMax), 0.006);
        } else {
            // Bottom and top bending reinforcement, without torsion and minimum reinforcement.
            EXPECT_LE(std::max(as.Bereich(2).second, -as.Bereich(1).first), std::stod(asMax) + 0.006);
        }
        EXPECT_TRUE(HatWort(text, asMax)) << asMax;
        EXPECT_TRUE(HatWort(text, Kurzwert(kurz, "asw max"))) << kurz;

        // The combinations' diagrams show the curves of the document's combination elements.
        const std::string relevant = "Zustandslinien infolge ma\xC3\x9F"
                                     "geblicher Kombination",
                          alle = "Zustandslinien kombinationsweise";
        const size_t r = text.find(relevant), a = text.find(alle);
        if (r != std::string::npos) {
            EXPECT_EQ(FehlendeKombinationsbilder(text, r, std::min(a, text.size()), doc, "relevant"),
                      std::vector<std::string>{});
        }
        if (a != std::string::npos) {
            // The governing combination's page, and those of the combinations that draw the same, stand once:
            // before the chapter of every combination.
            EXPECT_EQ(
                FehlendeKombinationsbilder(text, r != std::string::npos ? r : a, text.size(), doc, "Kombinationen"),
                std::vector<std::string>{});
        }

        EXPECT_EQ(GeteilteZahlen(Lies(fs::path(doc).replace_extension(".rtf")), text), std::vector<std::string>{});
        // Tables go on under their header on every page, no page holds a single row, no value is parted.
        EXPECT_EQ(reportpages::Faults(Lies(fs::path(doc).replace_extension(".rtf")), text), std::vector<std::string>{});
        EXPECT_EQ(reportpages::TextSlips(text), std::vector<std::string>{});

        // Nothing of the templates is left over.
        for (const char *rest : {"#Z", "#V", "@", "\\", "\x01", "{", "}"})
            EXPECT_EQ(text.find(rest), std::string::npos) << rest;
        EXPECT_FALSE(HatUmwandlung(text));
    }
}

TEST_F(BrixE2eTest, ErsteSeitennummerAusDerEingabe) {
    // The report numbers its pages from "nPage" of "input" on (1 when missing): the section starts its page
    // numbers there and the page header shows it. Only the report carries it; a converted PDF may count from 1.
    struct Fall {
        const char *attribut;
        int seite;
    };
    const Fall faelle[] = {{R"(nPage="1")", 1}, {R"(nPage="12")", 12}, {"", 1}, {R"(nPage="0")", 1}};
    const std::string vorlage = Lies(kDaten / "einfeldtraeger.xml");
    const std::string original = R"(nPage="1")";
    ASSERT_NE(vorlage.find(original), std::string::npos);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.attribut);
        std::string text = vorlage;
        text.replace(text.find(original), original.size(), f.attribut);
        const fs::path doc = m_ordner / "seiten.xml";
        std::ofstream(doc) << text;
        ASSERT_EQ(Lauf(doc).status, 0);
        const std::string bericht = Lies(m_ordner / "seiten.rtf");
        const std::string nummer = std::to_string(f.seite);
        EXPECT_NE(bericht.find("\\pgnstarts" + nummer + "\\pgnrestart"), std::string::npos);
        EXPECT_NE(bericht.find("Seite {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {" + nummer + "}}}"),
                  std::string::npos);
        EXPECT_EQ(bericht.find("\\pgnstarts"), bericht.rfind("\\pgnstarts"));
    }
}

TEST_F(BrixE2eTest, KragarmmomentUndTorsionNachHandrechnung) {
    {
        // Cantilever c = 1.5 m under g = 20, q = 10 kN/m: M = −(1.35g + 1.5q)c²/2 = −47.25 kNm at its support
        // (x = 16.0). The listed point lies about 1 mm into the cantilever: V·Δx = 63 kN · 0.001 m, 0.1 kNm.
        const fs::path doc = Kopie(kBeispiele / "dreifeldtraeger_kragarm.xml");
        ASSERT_EQ(Lauf(doc).status, 0);
        bool gefunden = false;
        for (const auto &[x, kleinst, groesst] : Kurve(doc, "My"))
            if (std::fabs(x - 16.0f) < 0.01f) {
                gefunden = true;
                EXPECT_NEAR(kleinst, -47.25, 0.1);
            }
        EXPECT_TRUE(gefunden);
    }
    // Span L = 6 m, g = 10 kN/m, P = 50 kN and T = 20 kNm at midspan, both ends held against torsion:
    // My = 1.35gL²/8 + 1.5PL/4 = 173.25 kNm at L/2, designed and listed at the load itself (the rows 0.01 m
    // beside it lie V·0.01 = 0.38 kNm lower); Mx = ±1.5T/2 = ±15 kNm.
    const fs::path doc = Kopie(kBeispiele / "einfeldtraeger_torsion.xml");
    ASSERT_EQ(Lauf(doc).status, 0);
    float myMax = 0.0f, mxMax = 0.0f, mxMin = 0.0f;
    for (const auto &[x, kleinst, groesst] : Kurve(doc, "My"))
        myMax = std::max(myMax, groesst);
    for (const auto &[x, kleinst, groesst] : Kurve(doc, "Mx")) {
        mxMax = std::max(mxMax, groesst);
        mxMin = std::min(mxMin, kleinst);
    }
    EXPECT_NEAR(myMax, 173.25, 0.01);
    fs::path rtf = doc;
    rtf.replace_extension(".rtf");
    EXPECT_NE(Lies(rtf).find("173.25"), std::string::npos) << "the bending table prints the peak";
    EXPECT_NEAR(mxMax, 15.0, 0.01);
    EXPECT_NEAR(mxMin, -15.0, 0.01);
}

TEST_F(BrixE2eTest, VariantenDerBeispiele) {
    struct Fall {
        const char *datei;
        std::vector<std::string> texte; // in the RTF, Windows-1252 characters as \'hh
    };
    const std::vector<Fall> faelle = {
        {"zweifeldtraeger_din1045.xml", {"Tragf\\'e4higkeit DIN 1045-1"}},
        {"zweifeldtraeger_sia262.xml", {"Tragf\\'e4higkeit SIA 262"}},
        {"zweifeldtraeger_brand.xml", {"infolge Brandschutz"}},
        {"zweifeldtraeger_gedreht.xml",
         {"Systemskizze in der x-y-Ebene", "Momentenverlauf Mz", "Querkraftverlauf Qy", "Verformungen wy",
          "Verformungen und Schnittgr\\'f6\\'dfen werden auf gedrehten Querschnitt bezogen", "Momente um die z-Achse",
          "Zustandslinien kombinationsweise"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        const fs::path doc = Kopie(kBeispiele / f.datei);
        ASSERT_EQ(Lauf(doc).status, 0);
        fs::path rtf = doc;
        rtf.replace_extension(".rtf");
        const std::string bericht = Lies(rtf);
        for (const std::string &t : f.texte)
            EXPECT_NE(bericht.find(t), std::string::npos) << t;
    }
    // The turned beam's wind is an action of its own in the wind category: it enters the ultimate combinations
    // (psi0 = 0.6 beside the imposed load) and no quasi-permanent one (psi2 = 0, EN 1990, Table A.1.1).
    int windZeilen = 0;
    for (const reportpages::Row &row : reportpages::Rows(Lies(m_ordner / "zweifeldtraeger_gedreht.rtf"))) {
        if (row.cells.size() < 8 || row.cells[1] != "Wind")
            continue;
        ++windZeilen;
        EXPECT_EQ(row.cells.back(), "Tragf\xC3\xA4higkeit") << row.Line();
    }
    EXPECT_EQ(windZeilen, 2);
    // Redistribution and minimum moments on: their curves are in the document, as are the combinations.
    const fs::path doc = m_ordner / "zweifeldtraeger_gedreht.xml";
    const int d = ZIREV_OpenDoc(doc.c_str());
    ASSERT_GT(d, 0);
    const int result = ZIREV_FindFirstChild(ZIREV_GetRootElement(d), "result");
    const int extremals = ZIREV_FindFirstChild(result, "Extremals");
    for (const char *name : {"Mz", "Qy", "wy", "Muy", "Muz", "MMy", "MMz", "MuyE", "MuzE", "Verformung"})
        EXPECT_GT(ZIREV_GetInt(ZIREV_FindFirstChild(extremals, name), "dataLength"), 0) << name;
    EXPECT_NE(ZIREV_FindFirstChild(result, "Kombinationen"), 0);
    EXPECT_NE(ZIREV_FindFirstChild(result, "relevant"), 0);
    ZIREV_CloseDoc(d);
}

// The fire design adds an action of its own with a token load the load table does not list: the combination rules
// name it by its text as the other actions ("infolge Brandschutz", no number before it), and the reaction tables
// give it no rows, since it has no reaction anywhere. An action with loads keeps its rows, even where it gives only
// a torsional moment (every other cell a dash).
TEST_F(BrixE2eTest, BrandEinwirkungOhneLeereAuflagerzeilen) {
    const std::string brand = Lies(kBeispiele / "zweifeldtraeger_brand.xml");
    const std::string torsion =
        std::regex_replace(brand, std::regex(R"re(richtung="1" art="1" einwirkung="2" qa="10.0" qe="10.0")re"),
                           R"re(richtung="3" art="1" einwirkung="2" qa="2.0" qe="2.0")re");
    ASSERT_NE(torsion, brand);
    const struct {
        const char *name;
        std::string text;
        bool torsion; // action 2 gives torsion only
    } faelle[] = {{"brand.xml", brand, false}, {"brand_torsion.xml", torsion, true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string rtf = BerichtOhneWarnung(f.name, f.text);
        EXPECT_EQ(rtf.find(": infolge Brandschutz"), std::string::npos);
        std::map<std::string, std::vector<std::string>> zeilen; // support -> its action rows
        std::string lager;
        int regeln = 0;
        for (const reportpages::Row &r : reportpages::Rows(rtf)) {
            if (r.cells.size() > 1 && r.cells[1] == "infolge Brandschutz")
                ++regeln;
            if (r.header || r.cells.size() != 8)
                continue;
            if (!r.cells[0].empty())
                lager = r.cells[0];
            if (r.cells[1].rfind("Einwirkung ", 0) != 0)
                continue;
            // A variable action that raises and lowers the reaction has a row for each: one action.
            std::string einwirkung = r.cells[1];
            for (const char *seite : {" max", " min"})
                if (einwirkung.size() > 4 && einwirkung.compare(einwirkung.size() - 4, 4, seite) == 0)
                    einwirkung.resize(einwirkung.size() - 4);
            if (zeilen[lager].empty() || zeilen[lager].back() != einwirkung)
                zeilen[lager].push_back(einwirkung);
            if (f.torsion && einwirkung == "Einwirkung 2") {
                EXPECT_EQ(r.cells[3], "-") << "Az of the torsion, support " << lager;
                EXPECT_NE(r.cells[4], "-") << "Mx of the torsion, support " << lager;
            }
        }
        EXPECT_EQ(regeln, 1) << "the fire action in the combination rules";
        const std::vector<std::string> zwei = {"Einwirkung 1", "Einwirkung 2"};
        EXPECT_EQ(zeilen, (std::map<std::string, std::vector<std::string>>{{"A", zwei}, {"B", zwei}, {"C", zwei}}));
    }
}

namespace {

// Whether the RTF holds a footnote whose text begins with the given text (Windows-1252 characters as \'hh).
bool HatFussnote(const std::string &rtf, const std::string &text) {
    for (size_t p = rtf.find("\\footnote"); p != std::string::npos; p = rtf.find("\\footnote", p + 1)) {
        const size_t ende = rtf.find("}}", p);
        if (rtf.substr(p, ende - p).find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

// Design checks that fail are results: the two-span example with only its section changed. Each status text of
// the design library stands as a footnote in the table rows, once under the design heading and in the summary,
// and kest warns once per failed check kind, exit 0.
TEST_F(BrixE2eTest, NichtEingehalteneNachweiseWerdenGemeldet) {
    const std::string hoechst = "Biegebemessung: H\xC3\xB6"
                                "chstbewehrung \xC3\xBC"
                                "berschritten";
    // The maximum is said with the steel and the limit, As,max = 0.08·b·h (EN 1992-1-1 NA(DE), 9.2.1.1 (3)):
    // 0.08·15·25 = 30 cm², 0.08·10·25 = 20 cm².
    const auto werte = [](const char *as, const char *max) {
        return std::string(": As = ") + as + " cm\xC2\xB2 > As,max = 0.08\xC2\xB7" + "Ac = " + max + " cm\xC2\xB2";
    };
    const std::string hoechst15 = hoechst + werte("30.71", "30.00"), hoechst10 = hoechst + werte("23.22", "20.00");
    const std::string strebe = "Schubbemessung: Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten";
    struct Fall {
        const char *querschnitt;
        std::vector<std::string> warnungen; // kinds, UTF-8 as kest prints
        std::vector<std::string> fussnoten; // in the RTF
        std::vector<std::string> kurzinfo;  // Windows-1252, as the document library gives it
        std::vector<std::string> werte;     // numbers in the report
    };
    const std::vector<Fall> faelle = {
        // 15/25: As,max = 0.08 Ac = 30 cm² (EN 1992-1-1 NA(DE), 9.2.1.1 (3)); the continuous beam keeps x/d ≤ 0.45
        // (NA(DE), 5.4 (NA.5)), so the span takes compression steel too: As = 30.71 cm² first at 2.16 m. The links'
        // lever arm is bounded by the compression bars, z = max(20 − 5 − 3, 20 − 2·5) = 12 cm (NA(DE), 6.2.3 (1)):
        // beside the middle support the strut fails as well.
        {"b=\"15.0\" d=\"25.0\"",
         {hoechst15, strebe},
         {"H\\'f6chstbewehrung \\'fcberschritten: As = 30.71 cm\\'b2 > As,max = 0.08\\'b7Ac = 30.00 cm\\'b2",
          "Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten"},
         {"Biegebemessung: Höchstbewehrung überschritten: As = 30.71 cm² > As,max = 0.08·Ac = 30.00 cm²", strebe},
         {"30.71"}},
        // 10/25: both.
        {"b=\"10.0\" d=\"25.0\"",
         {hoechst10, strebe},
         {"H\\'f6chstbewehrung \\'fcberschritten", "Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten"},
         {"Biegebemessung: Höchstbewehrung überschritten: As = 23.22 cm² > As,max = 0.08·Ac = 20.00 cm²", strebe},
         {}},
        // 5/50: the concrete strut alone fails. Its largest resistance, at θ = 45° (EN 1992-1-1, 6.2.3 (3), NA(DE)
        // ν1 = 0.75), with z = max(45 − 5 − 3, 45 − 2·5) = 37 cm (NA(DE), 6.2.3 (1)): VRd,max = bw z ν1 fcd / 2 =
        // 0.05 · 0.37 · 0.75 · 17.0 / 2 = 117.94 kN, below the shear force VEd = 136.81 kN at the middle support,
        // which it must carry unreduced (6.2.2 (6)).
        {"b=\"5.0\" d=\"50.0\"",
         {strebe},
         {"Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten"},
         {strebe},
         {"117.94", "-136.81"}},
    };
    // The hand values above are those of the German annex: the code text selects it.
    std::string beispiel = Lies(kBeispiele / "zweifeldtraeger.xml");
    const std::string norm = "norm=\"EC2\"";
    ASSERT_NE(beispiel.find(norm), std::string::npos);
    beispiel.replace(beispiel.find(norm), norm.size(), "norm=\"EC2 NA (DE)\"");
    const std::string quer = "b=\"30.0\" d=\"60.0\"";
    ASSERT_NE(beispiel.find(quer), std::string::npos);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.querschnitt);
        std::string text = beispiel;
        text.replace(text.find(quer), quer.size(), f.querschnitt);
        const fs::path doc = m_ordner / "variante.xml";
        std::ofstream(doc, std::ios::binary) << text;
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 0) << e.ausgabe;
        // One warning per kind, naming the first point and the number of points, after the report was written.
        const std::vector<std::string> warnungen = ZeilenMit(e.ausgabe, "Warnung: ");
        ASSERT_EQ(warnungen.size(), f.warnungen.size()) << e.ausgabe;
        for (size_t i = 0; i < warnungen.size(); ++i) {
            const std::string &w = warnungen[i];
            EXPECT_EQ(w.rfind("Warnung: " + f.warnungen[i] + ", ", 0), 0u) << w;
            EXPECT_NE(w.find(" in Feld "), std::string::npos) << w;
            EXPECT_NE(w.find(" bei x = "), std::string::npos) << w;
            EXPECT_NE(w.find(" m, an "), std::string::npos) << w;
            EXPECT_GT(e.ausgabe.find(w), e.ausgabe.find("Ausgabe erzeugen")) << e.ausgabe;
        }
        EXPECT_TRUE(ZeilenMit(e.ausgabe, "Hinweis: ").empty());
        fs::path rtf = doc;
        rtf.replace_extension(".rtf");
        const std::string bericht = Lies(rtf);
        EXPECT_NE(bericht.find("Nicht eingehaltene Nachweise"), std::string::npos);
        for (const std::string &t : f.fussnoten)
            EXPECT_TRUE(HatFussnote(bericht, t)) << t;
        // A mark follows its value with no blank (nor a fixed one) between: the value and a two-digit mark stay on
        // one line of the cell.
        for (size_t p = bericht.find("{\\ftnbj"); p != std::string::npos; p = bericht.find("{\\ftnbj", p + 1)) {
            ASSERT_GE(p, 2u);
            EXPECT_NE(bericht[p - 1], ' ') << bericht.substr(p - 20, 40);
            EXPECT_NE(bericht.substr(p - 2, 2), "\\~") << bericht.substr(p - 20, 40);
        }
        for (const std::string &t : f.werte)
            EXPECT_NE(bericht.find(t), std::string::npos) << t;
        const std::string kurz = Kurzinfo(doc);
        for (const std::string &t : f.kurzinfo)
            EXPECT_NE(kurz.find(t + "\n"), std::string::npos) << kurz;
    }
    // The places of the first case: the span's rows with compression steel from 2.16 m on, the strut beside B.
    {
        std::string text = beispiel;
        text.replace(text.find(quer), quer.size(), faelle[0].querschnitt);
        const fs::path doc = m_ordner / "variante.xml";
        std::ofstream(doc, std::ios::binary) << text;
        EXPECT_EQ(ZeilenMit(Lauf(doc).ausgabe, "Warnung: "),
                  (std::vector<std::string>{
                      "Warnung: " + hoechst15 + ", zuerst in Feld 1 bei x = 2.16 m, an 7 Bemessungsstellen",
                      "Warnung: " + strebe + ", zuerst in Feld 1 bei x = 5.08 m, an 4 Bemessungsstellen"}));
    }
}

// The fire switch makes the fire action, but no fire resistance is checked: the report's fire chapter and the run
// say so; the example reports nothing else.
TEST_F(BrixE2eTest, BrandschalterOhneBrandschutznachweis) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger_brand.xml");
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_EQ(ZeilenMit(e.ausgabe, "Hinweis: "),
              std::vector<std::string>{"Hinweis: Brandschutznachweis nicht gef\xC3\xBC"
                                       "hrt: der Feuerwiderstand ist gesondert nachzuweisen"});
    EXPECT_TRUE(ZeilenMit(e.ausgabe, "Warnung: ").empty()) << e.ausgabe;
    fs::path rtf = doc;
    rtf.replace_extension(".rtf");
    const std::string bericht = Lies(rtf);
    const size_t kapitel = bericht.find("Brandschutz\\par");
    ASSERT_NE(kapitel, std::string::npos);
    EXPECT_NE(
        bericht.find("Brandschutznachweis nicht gef\\'fchrt: der Feuerwiderstand ist gesondert nachzuweisen", kapitel),
        std::string::npos);
    // The class and sides asked for ("brandKlasse" 1: 60 minutes) stand beside the note; the summary says that the
    // fire resistance is not verified.
    EXPECT_NE(bericht.find("Gefordert: Feuerwiderstandsklasse R 60, brandbeanspruchte Seiten: 1 (unten)", kapitel),
              std::string::npos);
    const std::vector<std::string> results = ZeilenMit(e.ausgabe, "results: ");
    ASSERT_EQ(results.size(), 1u) << e.ausgabe;
    EXPECT_NE(results[0].find("Brandschutz: Feuerwiderstand R 60 nicht nachgewiesen"), std::string::npos) << results[0];

    // Without the switch: neither.
    const fs::path ohne = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const Ergebnis o = Lauf(ohne);
    EXPECT_TRUE(ZeilenMit(o.ausgabe, "Hinweis: ").empty());
    fs::path rtfOhne = ohne;
    rtfOhne.replace_extension(".rtf");
    EXPECT_EQ(Lies(rtfOhne).find("Brandschutznachweis"), std::string::npos);
    for (const std::string &r : ZeilenMit(o.ausgabe, "results: "))
        EXPECT_EQ(r.find("Brandschutz"), std::string::npos) << r;
}
// The biaxial design places a bar in each corner, dl and dr from the sides: with dl = dr = 0 the bars lie on the
// outline and no point could be designed. The input stops at the region; designed about one axis only, the same
// distances are fine.
TEST_F(BrixE2eTest, ZweiachsigeBemessungBrauchtSeitlicheRandabstaende) {
    const std::string beispiel = Lies(kBeispiele / "zweifeldtraeger_gedreht.xml");
    const std::string alt = R"(dl="5.0" dr="5.0")";
    ASSERT_NE(beispiel.find(alt), std::string::npos);
    std::string text = beispiel;
    text.replace(text.find(alt), alt.size(), R"(dl="0.0" dr="0.0")");
    const fs::path doc = m_ordner / "ohne_seitenabstand.xml";
    std::ofstream(doc, std::ios::binary) << text;
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.ausgabe, kBisEingabe +
                             plat::Cp1252ToUtf8("falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstand "
                                                "dl 0 cm legt die Eckstäbe der zweiachsigen Bemessung auf den Rand "
                                                "(größer als 0 cm; sonst trag nur1achsig = 1)") +
                             "\n");
    EXPECT_EQ(Lies(doc), text);
    EXPECT_FALSE(fs::exists(fs::path(doc).replace_extension(".rtf")));

    const std::string einachsig = R"(nur1achsig="0")";
    text.replace(text.find(einachsig), einachsig.size(), R"(nur1achsig="1")");
    std::ofstream(doc, std::ios::binary) << text;
    EXPECT_EQ(Lauf(doc).status, 0);
}

// Input that no engineer means stops before the analysis: exit 1, one line that names chapter, element and value,
// the document byte for byte as it was and no report. Each case changes one value of the two-span example.
TEST_F(BrixE2eTest, UnmoeglicheEingabeHaeltVorDerBerechnungAn) {
    struct Fall {
        std::string alt, neu; // the first occurrence of alt in the example becomes neu
        std::string meldung;  // Windows-1252 like every literal here; kest prints it as UTF-8
    };
    const std::string feld1 =
        R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")";
    const std::vector<Fall> faelle = {
        {R"(<field length="5.4">)", R"(<field length="-5.4">)",
         "falsche Eingabe im Kapitel System: Feld 1: Länge -5.4 m ist nicht vorgesehen (0.001 bis 200 m)"},
        {R"(<field length="4.2">)", R"(<field length="0.0">)",
         "falsche Eingabe im Kapitel System: Feld 2: Länge 0 m ist nicht vorgesehen (0.001 bis 200 m)"},
        {R"(<field length="5.4">)", R"(<field length="5.4x">)",
         "falsche Eingabe im Kapitel System: Feld 1: Länge \"5.4x\" ist keine Zahl (0.001 bis 200 m)"},
        {R"(breite="24.0" />
      </field>
      <field length="4.2">)",
         R"(breite="600.0" />
      </field>
      <field length="4.2">)",
         "falsche Eingabe im Kapitel System: Auflager 2: Breite 600 cm ist nicht kleiner als die angrenzende "
         "Stützweite (5.4 m)"},
        {R"(breite="24.0")", R"(breite="-24.0")",
         "falsche Eingabe im Kapitel System: Auflager 1: Breite -24 cm ist nicht vorgesehen (0 bis 1000 cm)"},
        // a span whose support is left out, with loads on it: the support is named, not a load
        {R"(<field length="4.2">
        <support cx="0.0" cz="-1.0" cmy="0.0" cy="-1.0" cmz="0.0" cmx="-1.0" breite="24.0" />)",
         R"(<field length="4.2">)",
         "falsche Eingabe im Kapitel System: Feld 2: Auflager (support) fehlt (jedes Feld endet an seinem Auflager; "
         "Länge 4.2 m)"},
        {feld1, R"(<last feld="7" richtung="1" art="1" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Feld 7 ist nicht vorhanden (1 bis 2)"},
        {feld1, R"(<last feld="1" richtung="4" art="1" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Last: Richtung: Last 1: Richtung 4 ist nicht vorgesehen (1, 2 "
         "oder 3)"},
        {feld1, R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="-5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastlänge ll -5.4 m ist nicht vorgesehen (größer als 0 bis 200 m, "
         "-1 oder -2)"},
        {feld1, R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="20.0" qe="20.0" la="4.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastende la + ll 9.4 m liegt nicht im Feld (Feld 1: 0 bis 5.4 m)"},
        {feld1, R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="20.0" qe="20.0" la="-1.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastbeginn la -1 m ist nicht vorgesehen (0 bis 200 m)"},
        {feld1, R"(<last feld="1" richtung="1" art="3" einwirkung="1" qa="20.0" qe="0.0" la="5.5" ll="0.0")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastbeginn la 5.5 m liegt nicht im Feld (Feld 1: 0 bis 5.4 m)"},
        {feld1, R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="1.0e+30" qe="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastwert qa 1e+30 ist nicht vorgesehen (-100000 bis 100000)"},
        {feld1, R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="20,0" qe="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastwert qa \"20,0\" ist keine Zahl (-100000 bis 100000)"},
        {R"(<last feld="2" richtung="1" art="1" einwirkung="2")",
         R"(<last feld="4" richtung="1" art="5" einwirkung="2")",
         "falsche Eingabe im Kapitel Lasten: Last 4: Auflager (feld) 4 ist nicht vorhanden (1 bis 3)"},
        {R"(uFaktor="0")", R"(uFaktor="150")",
         "falsche Eingabe im Kapitel Trag: Momentenumlagerung 150 % ist nicht vorgesehen (0 bis 30 %)"},
        {R"(uFaktor="0")", R"(uFaktor="-5")",
         "falsche Eingabe im Kapitel Trag: Momentenumlagerung -5 % ist nicht vorgesehen (0 bis 30 %)"},
        {"<gelenke />", R"(<gelenke>
      <gelenk node="2" offset="1.0" desc="" />
    </gelenke>)",
         "falsche Eingabe im Kapitel Gelenke: Gelenk 1: Lage x 10.6 m liegt außerhalb des Trägers (0 bis 9.6 m)"},
        {R"(b="30.0" d="60.0")", R"(b="0.0" d="0.0")",
         "falsche Eingabe im Kapitel Quer: Breite b 0 cm ist nicht vorgesehen (5 bis 1000 cm)"},
        {R"(b="30.0" d="60.0")", R"(b="30.0" d="6000.0")",
         "falsche Eingabe im Kapitel Quer: Höhe d 6000 cm ist nicht vorgesehen (5 bis 1000 cm)"},
        {R"(b="30.0" d="60.0")", R"(b="30.0" d="abc")",
         "falsche Eingabe im Kapitel Quer: Höhe d \"abc\" ist keine Zahl (5 bis 1000 cm)"},
        {R"(<quer art="1")", R"(<quer art="2")",
         "falsche Eingabe im Kapitel Quer: Querschnittsart 2 ist nicht vorgesehen (1)"},
        {R"(alpha="0.0")", R"(alpha="120.0")",
         "falsche Eingabe im Kapitel Quer: Drehwinkel alpha 120 ° ist nicht vorgesehen (-90 bis 90 °)"},
        {R"(d1="5.0")", R"(d1="70.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: d1 + d2 75 cm ist nicht kleiner als die "
         "Querschnittshöhe (d = 60 cm)"},
        {R"(d1="5.0")", R"(d1="-5.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstand d1 -5 cm ist nicht vorgesehen (1 "
         "bis 100 cm)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="0.0")",
         "falsche Eingabe im Kapitel Mate: Beton: Druckfestigkeit fck 0 MN/m² ist nicht vorgesehen (12 bis 100 MN/m²)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="-30.0")",
         "falsche Eingabe im Kapitel Mate: Beton: Druckfestigkeit fck -30 MN/m² ist nicht vorgesehen (12 bis 100 "
         "MN/m²)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="120.0")",
         "falsche Eingabe im Kapitel Mate: Beton: Druckfestigkeit fck 120 MN/m² ist nicht vorgesehen (12 bis 100 "
         "MN/m²)"},
        {R"(Kurzname="fyk" Wert01="500.0")", R"(Kurzname="fyk" Wert01="0.0")",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Streckgrenze fyk 0 MN/m² ist nicht vorgesehen (400 bis 700 "
         "MN/m²)"},
        // Values that reached the analysis before and changed its result without a word: each field stops at
        // its declared range, each load names its action.
        {feld1, R"(<last feld="1" richtung="1" art="7" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastart 7 ist nicht vorgesehen (1, 2, 3 oder 5)"},
        {feld1, R"(<last feld="1" richtung="1" art="9" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastart 9 ist nicht vorgesehen (1, 2, 3 oder 5)"},
        {R"(gamma_g_unguenstig="1.35")", R"(gamma_g_unguenstig="-1.35")",
         "falsche Eingabe im Kapitel Sicherheitsbeiwerte: Teilsicherheitsbeiwert ständig ungünstig -1.35 ist nicht "
         "vorgesehen (1 bis 2)"},
        {R"(gamma_g_unguenstig="1.35")", R"(gamma_g_unguenstig="0.0")",
         "falsche Eingabe im Kapitel Sicherheitsbeiwerte: Teilsicherheitsbeiwert ständig ungünstig 0 ist nicht "
         "vorgesehen (1 bis 2)"},
        {R"(gamma_q_unguenstig="1.5")", R"(gamma_q_unguenstig="-1.5")",
         "falsche Eingabe im Kapitel Sicherheitsbeiwerte: Teilsicherheitsbeiwert veränderlich ungünstig -1.5 ist nicht "
         "vorgesehen (1 bis 2)"},
        {R"(Kurzname="gamma_sg" Wert01="1.15")", R"(Kurzname="gamma_sg" Wert01="0.0")",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Teilsicherheitsbeiwert gamma_s 0 ist nicht vorgesehen (1 "
         "bis 2)"},
        {R"(psi0="0.7" psi1="0.5")", R"(psi0="1.5" psi1="0.5")",
         "falsche Eingabe im Kapitel Sicherheitsbeiwerte: Kategorie 1: Kombinationsbeiwert psi0 1.5 ist nicht "
         "vorgesehen (0 bis 1)"},
        {R"(Kurzname="fctm" Wert01="2.9")", R"(Kurzname="fctm" Wert01="-2.6")",
         "falsche Eingabe im Kapitel Mate: Beton: Zugfestigkeit fctm -2.6 MN/m² ist nicht vorgesehen (1 bis 6 MN/m²)"},
        {R"(Kurzname="Ecm" Wert01="33000.0")", R"(Kurzname="Ecm" Wert01="0.0")",
         "falsche Eingabe im Kapitel Mate: Beton: Elastizitätsmodul Ecm 0 MN/m² ist nicht vorgesehen (3000 bis 60000 "
         "MN/m²)"},
        {R"(Kurzname="E" Wert01="200000.0")", R"(Kurzname="E" Wert01="-200000.0")",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Elastizitätsmodul Es -200000 MN/m² ist nicht vorgesehen "
         "(150000 bis 250000 MN/m²)"},
        {R"(cmy="0.0")", R"(cmy="-150.0")",
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung um y (cmy) -150 ist nicht vorgesehen (größer als "
         "0 bis 1e+15 kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {R"(cmy="0.0")", R"(cmy="150.0e+30")",
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung um y (cmy) 1.5e+32 ist nicht vorgesehen (größer "
         "als 0 bis 1e+15 kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {R"(cmy="0.0")", R"(cmy="-1.0e+308")",
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung um y (cmy) -1e+308 ist nicht vorgesehen (größer "
         "als 0 bis 1e+15 kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {R"(cz="-1.0")", R"(cz="-5.0")",
         "falsche Eingabe im Kapitel System: Auflager 1: Lagerung in z (cz) -5 ist nicht vorgesehen (größer als 0 bis "
         "1e+15 kN/m, -1 oder 0)"},
        {R"(indexKategorie="0" desc="Nutzlast)", R"(indexKategorie="99" desc="Nutzlast)",
         "falsche Eingabe im Kapitel Einwirkungen: Einwirkung 2: Kategorie (indexKategorie) 99 ist nicht vorgesehen (0 "
         "bis 49)"},
        {R"(indexKLED="1")", R"(indexKLED="99")",
         "falsche Eingabe im Kapitel Einwirkungen: Einwirkung 2: Lasteinwirkungsdauer (indexKLED) 99 ist nicht "
         "vorgesehen (0 bis 4)"},
        {R"(<bewe l="9.6")", R"(<bewe l="0.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Länge l 0 m ist nicht vorgesehen (größer als 0 bis "
         "8000 m)"},
        {R"(zulF_Feld="250.0")", R"(zulF_Feld="0.0")",
         "falsche Eingabe im Kapitel Norm: Durchbiegungsgrenze l/... im Feld 0 ist nicht vorgesehen (10 bis 10000)"},
        {R"(<field length="4.2">)", R"(<field length="1.0e+07">)",
         "falsche Eingabe im Kapitel System: Feld 2: Länge 10000000 m ist nicht vorgesehen (0.001 bis 200 m)"},
        {R"(norm="EC2")", R"(norm="XYZ")",
         "Eingaben: keine gültige Norm definiert: Kapitel Steu: Norm \"XYZ\" ist nicht vorgesehen (\"EC2\", \"DIN "
         "1045-I\", \"SIA 262:2003\", \"EC2 NA (DE)\", \"EC2 NA (F)\" oder \"EC2 NA (GB)\")"},
        {feld1, R"(<last feld="1" richtung="1" art="1" einwirkung="7" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden: Kapitel Lasten: Last 1: Einwirkung 7 "
         "ist nicht definiert (definiert: 1, 2)"},
    };
    const std::string beispiel = Lies(kBeispiele / "zweifeldtraeger.xml");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.neu);
        const size_t pos = beispiel.find(f.alt);
        ASSERT_NE(pos, std::string::npos) << f.alt;
        std::string text = beispiel;
        text.replace(pos, f.alt.size(), f.neu);
        const fs::path doc = m_ordner / "unmoeglich.xml";
        std::ofstream(doc, std::ios::binary) << text;
        fs::path rtf = doc;
        rtf.replace_extension(".rtf");
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.ausgabe, kBisEingabe + plat::Cp1252ToUtf8(f.meldung) + "\n");
        // Inserted elements are written as the document library writes them, so a save would show as a change.
        EXPECT_EQ(Lies(doc), text);
        EXPECT_FALSE(fs::exists(rtf));
    }
}

// A point load taken over from another position acts like the same load entered directly: Py 8 kN and Mz 6 kNm at
// 2.0 m of span 1 give the same "Mz extremal". A component the beam cannot carry (Px) is said on stderr and in the
// summary, as well as in the report.
TEST_F(BrixE2eTest, UebernommeneLastenWieDirektEingegeben) {
    const std::string beispiel = Lies(kBeispiele / "zweifeldtraeger.xml");
    const auto lauf = [&](const std::string &alt, const std::string &neu) {
        std::string text = beispiel;
        const size_t pos = text.find(alt);
        EXPECT_NE(pos, std::string::npos) << alt;
        text.replace(pos, alt.size(), neu);
        const fs::path doc = m_ordner / "uebernahme.xml";
        std::ofstream(doc, std::ios::binary) << text;
        return Lauf(doc);
    };
    const auto mz = [](const std::string &ausgabe) {
        const size_t von = ausgabe.find("Mz extremal");
        return von == std::string::npos ? std::string() : ausgabe.substr(von, ausgabe.find(';', von) - von);
    };
    const Ergebnis direkt =
        lauf("<lasten>", "<lasten>\n      <last feld=\"1\" richtung=\"2\" art=\"3\" einwirkung=\"1\" qa=\"8.0\" "
                         "qe=\"6.0\" la=\"2.0\" ll=\"0.0\" Text=\"P\" lastfallEG=\"0\" />");
    const Ergebnis uebernommen =
        lauf("<lastUebernahme />", "<lastUebernahme>\n      <lu xa=\"2.0\" xl=\"0.0\" position=\"Pos. 2\" "
                                   "auflager=\"A\" progModul=\"brixb1\" aktiv=\"1\">\n        <load lc=\"1\" "
                                   "ltype=\"10\" val0=\"3.0\" val1=\"8.0\" val5=\"6.0\" desc=\"P\" />\n      </lu>\n"
                                   "    </lastUebernahme>");
    ASSERT_EQ(direkt.status, 0) << direkt.ausgabe;
    ASSERT_EQ(uebernommen.status, 0) << uebernommen.ausgabe;
    EXPECT_NE(mz(direkt.ausgabe), "Mz extremal = 0.00 kNm") << direkt.ausgabe;
    EXPECT_EQ(mz(uebernommen.ausgabe), mz(direkt.ausgabe)) << uebernommen.ausgabe;
    const std::string px = plat::Cp1252ToUtf8("Lastübernahme: Px kann vom Programm NICHT verarbeitet werden");
    EXPECT_EQ(ZeilenMit(uebernommen.ausgabe, "Warnung: "), std::vector<std::string>{"Warnung: " + px});
    const std::vector<std::string> results = ZeilenMit(uebernommen.ausgabe, "results: ");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].find(px), std::string::npos) << results[0];
    EXPECT_TRUE(ZeilenMit(direkt.ausgabe, "Warnung: ").empty()) << direkt.ausgabe;
}

namespace {

// The cells of the first row of the table under the heading whose x cell (the second) reads x; empty when there is
// none. The table runs from the heading's paragraph to the next paragraph outside it.
std::vector<std::string> TabellenZeile(const std::string &rtf, const std::string &ueberschrift, const std::string &x) {
    const size_t kopf = rtf.find(ueberschrift);
    size_t von = kopf == std::string::npos ? kopf : rtf.find("\\par\n", kopf);
    const std::regex zelle(R"(\\fs20(?:\\keepn)?(?:\\b)? (?:\\q[lrc] )?([^\\]*)\\cell)");
    // A table that runs over a page goes on below its heading row repeated: each block of rows is searched.
    for (bool erste = true; von != std::string::npos; erste = false) {
        const size_t bis = rtf.find("\\par\n", von + 5);
        const std::string tabelle = rtf.substr(von + 5, bis == std::string::npos ? bis : bis - von - 5);
        if (!erste && tabelle.find("\\row") == std::string::npos)
            break;
        for (size_t p = 0, ende; (ende = tabelle.find("\\row", p)) != std::string::npos; p = ende + 4) {
            const std::string text = tabelle.substr(p, ende - p);
            std::vector<std::string> zeile;
            for (auto m = std::sregex_iterator(text.begin(), text.end(), zelle); m != std::sregex_iterator(); ++m)
                zeile.push_back((*m)[1]);
            if (zeile.size() > 1 && zeile[1] == x)
                return zeile;
        }
        von = bis;
    }
    return {};
}

} // namespace

// A point load near a direct support (EN 1992-1-1, 6.2.2 (6), 6.2.3 (8); DIN 1045-1, 10.3.2 (1)): its share of the
// link shear is reduced by β; the strut takes the shear without it. Span 6 m between supports 30 cm wide (face at
// 0.15 m), 30/60, d = 55 cm, C30/37, B500: g = 10 kN/m (1.35 → 13.5 kN/m), point load Q (1.5·Q) at the face + av.
// The links between the support and the load (or the face + d = 0.70 m, the farther) carry VEd = Vq(0.70) + β·C with
// Vq(0.70) = 13.5·(3 − 0.70) = 31.05 kN (the line load at d from the face, 6.2.1 (8)) and the load's share of the
// support's shear C = 1.5·Q·(6 − xQ)/6, whether the load lies before or beyond 0.70 m (beyond it the load is in V(0.70)
// whole and (1 − β)·C comes off). asw = VEd / (z·fywd·cot θ), z = 0.9·d = 49.5 cm, in the German rules at most
// max(55 − 5 − 3, 55 − 2·5) = 47 cm (NA(DE), 6.2.3 (1); DIN 1045-1, 10.3.4 (2)), fywd = 43.478 kN/cm²:
// - recommended values: β = av/2d within [0.25, 1], cot θ = 2.5: Q 300 at 0.50 m (av 0.35): β = 0.318,
//   VEd = 31.05 + 0.318·412.5 = 162.30 kN, asw = 3.02 cm²/m (the design at the face + d alone gave the minimum 2.63).
//   Without support width (av 0.50, face + d 0.55, Vq(0.55) = 33.08): β = 0.455, VEd = 220.58, asw 4.10.
// - German annex: β likewise; cot θ = 1.2/(1 − VRd,cc/VEd) within [1, 3], VRd,cc = 0.24·30^⅓·bw·z
//   (bw 30, z 47 cm: 105.15 kN): Q 380: VEd = 31.05 + 0.318·522.5 = 197.30, cot θ 2.569, asw 3.76 cm²/m.
// - DIN 1045-1: β = av/2.5d up to 1, cot θ = 1.2/(1 − VRd,c/VEd) within [0.58, 3], VRd,c = 0.24·30^⅓·bw·z.
// The table puts Q = 400 on a web 40 cm wide (C = 600·(6 − xQ)/6, VRd,cc 147.63 kN, with z = 47 cm 140.20 kN) at
// av = 0.5d … 2.5d; a value below the code's minimum prints the minimum (read at 5.30 m, where no load is near). The
// strut check takes the unreduced shear: at the face 40.5 + 600·0.93 = 598.5 kN stays below VRd,max (EC2 721 kN at
// cot θ 2.5, NA(DE) and DIN 719 kN at cot θ 3), so the angle is the links'. Printed values carry two decimals:
// 0.01 + 0.3 %.
TEST_F(BrixE2eTest, LastenNaheAmAuflagerNachHandrechnung) {
    std::string beispiel = Lies(kBeispiele / "einfeldtraeger_torsion.xml");
    const auto ersetze = [](std::string &text, const std::string &alt, const std::string &neu) {
        size_t pos = text.find(alt);
        EXPECT_NE(pos, std::string::npos) << alt;
        for (; pos != std::string::npos; pos = text.find(alt, pos + neu.size()))
            text.replace(pos, alt.size(), neu);
    };
    ersetze(beispiel, "breite=\"24.0\"", "breite=\"30.0\"");
    const size_t lasten = beispiel.find("<lasten>"), ende = beispiel.find("</lasten>");
    ASSERT_LT(lasten, ende);
    beispiel.replace(lasten, ende - lasten,
                     "<lasten>\n<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"10.0\" qe=\"10.0\" "
                     "la=\"0.0\" ll=\"6.0\" Text=\"g\" lastfallEG=\"0\" />\n<last feld=\"1\" richtung=\"1\" "
                     "art=\"3\" einwirkung=\"2\" qa=\"Q\" qe=\"0.0\" la=\"XQ\" ll=\"0.0\" Text=\"Q\" lastfallEG=\"0\" "
                     "/>\n");
    const auto wert = [](const std::string &zelle) { return std::strtod(zelle.c_str(), nullptr); };
    // asw of the rows at x (the column after VRd,max's five neighbours), from a run of the variant.
    const auto lauf = [&](const std::string &norm, double breite, double b, double Q, double xQ,
                          const std::vector<std::string> &stellen) {
        std::string text = beispiel;
        ersetze(text, "norm=\"EC2\"", "norm=\"" + norm + "\"");
        ersetze(text, "breite=\"30.0\"", "breite=\"" + std::to_string(breite) + "\"");
        ersetze(text, "b=\"30.0\" d=\"60.0\"", "b=\"" + std::to_string(b) + "\" d=\"60.0\"");
        ersetze(text, "qa=\"Q\"", "qa=\"" + std::to_string(Q) + "\"");
        ersetze(text, "la=\"XQ\"", "la=\"" + std::to_string(xQ) + "\"");
        const std::string bericht = BerichtOhneWarnung("nahe.xml", text);
        std::vector<double> asw;
        for (const std::string &x : stellen) {
            const std::vector<std::string> zeile = TabellenZeile(bericht, "Schubbemessung", x);
            EXPECT_EQ(zeile.size(), 12u) << x;
            asw.push_back(zeile.size() == 12u ? wert(zeile[9]) : -1.0);
        }
        return asw;
    };
    const auto genau = [](double hand) { return 0.01 + 0.003 * std::fabs(hand); };
    {
        SCOPED_TRACE("Handwerte");
        const std::vector<double> ec2 = lauf("EC2", 30.0, 30.0, 300.0, 0.5, {"0.00", "0.49", "0.50"});
        for (double a : ec2)
            EXPECT_NEAR(a, 3.02, genau(3.02));
        EXPECT_NEAR(lauf("EC2", 0.0, 30.0, 300.0, 0.5, {"0.00"}).at(0), 4.10, genau(4.10));
        EXPECT_NEAR(lauf("EC2 NA (DE)", 30.0, 30.0, 380.0, 0.5, {"0.00"}).at(0), 3.76, genau(3.76));
    }
    const double d = 0.55, fywd = 43.478, vq = 13.5 * (3.0 - 0.70);
    struct Norm {
        const char *name;
        double beta2;      // β = av/(beta2·d)
        double betaMin;    // lower bound of β
        bool festerWinkel; // cot θ 2.5, else 1.2/(1 − VRd,cc/VEd)
        double cotMin;
        double z; // m
    };
    const Norm normen[] = {{"EC2", 2.0, 0.25, true, 1.0, 0.495},
                           {"EC2 NA (DE)", 2.0, 0.25, false, 1.0, 0.47},
                           {"DIN 1045-I", 2.5, 0.0, false, 0.58, 0.47}};
    for (const Norm &n : normen) {
        const double z = n.z, vrdcc = 0.24 * std::cbrt(30.0) * 0.4 * z * 1000.0;
        for (const double avd : {0.5, 0.9, 1.5, 2.0, 2.5}) {
            SCOPED_TRACE(std::string(n.name) + " av/d " + std::to_string(avd));
            const double xQ = 0.15 + avd * d;
            const double beta = std::clamp(avd / n.beta2, n.betaMin, 1.0);
            const double ved = vq + beta * 600.0 * (6.0 - xQ) / 6.0;
            const double cot = n.festerWinkel || ved <= vrdcc ? (n.festerWinkel ? 2.5 : 3.0)
                                                              : std::clamp(1.2 / (1.0 - vrdcc / ved), n.cotMin, 3.0);
            const std::vector<double> asw = lauf(n.name, 30.0, 40.0, 400.0, xQ, {"0.00", "0.70", "5.30"});
            const double hand = std::max(ved / (z * fywd * cot), asw.at(2));
            EXPECT_NEAR(asw.at(0), hand, genau(hand));
            // Beyond the governing section the load lies in its shear; before it, the shear between the load and
            // the section is small and the links there take the minimum.
            EXPECT_NEAR(asw.at(1), xQ > 0.70 ? hand : asw.at(2), genau(hand));
        }
    }
}

// Torsion with shear is one truss: one box and one strut angle for links, longitudinal torsion steel and TRd,max at a
// point, for both directions and every combination, and the utilisation and its Mx of one combination. Span 5.5 m,
// supports 24 cm wide, 35/65, d1 = 5 cm, C35/45 (fcd 19.83), B500 (fyd 434.78): g = 36 kN/m + self-weight
// 0.35·0.65·25 = 5.69 kN/m and a line torsion of 12 kNm/m, all permanent, both ends held against torsion. At the
// shear section x = 0.12 + 0.60 = 0.72 m, in 1.35·G: TEd = 1.35·12·2.03 = 32.89 kNm, VEd = 1.35·41.69·2.03 =
// 114.24 kN. Each combination's strut angle follows from the wall shear TEd·zi/(2Ak) + VEd·tef/bw against
// VRd,cc = 0.24·35^⅓·tef·zi (German rules); the truss takes the steepest of them (1.0·G alone would choose a flatter
// one), then AsT = TEd·uk·cot θ/(2Ak·fyd), TRd,max = 2·0.525·fcd·Ak·tef·sin θ cos θ,
// utilisation √((TEd/TRd,max)² + (VEd/VRd,max)²) with VRd,max = bw·z·0.75·fcd·sin θ cos θ, z = 0.9·d at most
// max(d − cv,l − 3 cm, d − 2·cv,l) (NA(DE), 6.2.3 (1); DIN 1045-1, 10.3.4 (2)): 52 cm of d = 60 cm.
// - German annex: tef = A/u = 2275/200 = 11.375 cm ≥ 2·d1, Ak = 1266.9 cm², uk = 154.5 cm; wall 69.60 + 37.13 =
//   106.73 kN against 47.89 kN: cot θ = 2.177, AsT 10.04 cm², TRd,max 113.85 kNm, √(0.289² + 0.107²) = 0.31.
// - DIN 1045-1 (10.4.1 (3)) with its own wall tef = 2·d1 = 10 cm: Ak = 1375 cm², uk = 160 cm, cot θ = 2.138,
//   AsT 9.41 cm², TRd,max 109.89 kNm, utilisation 0.32.
// - The same with a lateral load of 40 kN/m (VEd,y = 109.62 kN), dl = dr = 4 cm: the designs share the thicker of
//   their walls, z's (DIN 1045-1: 2·5 against 2·4 cm); the wall of y (zi = 35 − tef, bw = 65) asks the steeper angle:
//   German annex cot θ = 2.081, AsT 9.60, TRd,max 117.17, utilisation 0.31; DIN 1045-1 cot θ = 2.068, AsT 9.10, TRd,max
//   112.22, utilisation 0.32.
// - German annex with the torsion variable (action 2) and a variable load of 150 kN/m (action 3), ψ0 = 0.7: the
//   largest shear 571.00 kN (with TEd = 1.05·12·2.03 = 25.58 kNm) sets cot θ = 1.500: TRd,max 138.53 kNm; its
//   utilisation √((25.58/138.53)² + (571.00/1249.5)²) = 0.49 exceeds that of the largest torsion
//   (TEd = 36.54 kNm, VEd = 433.97 kN, 0.43): the row names Mx = 25.58 beside it; AsT = 7.68 cm² for 36.54 kNm.
// Printed values carry two decimals: each is checked to half a unit of the last digit and 0.2 %.
TEST_F(BrixE2eTest, TorsionEinFachwerkNachHandrechnung) {
    std::string beispiel = Lies(kBeispiele / "einfeldtraeger_torsion.xml");
    const auto ersetze = [](std::string &text, const std::string &alt, const std::string &neu) {
        const size_t pos = text.find(alt);
        EXPECT_NE(pos, std::string::npos) << alt;
        if (pos != std::string::npos)
            text.replace(pos, alt.size(), neu);
    };
    ersetze(beispiel, "<field length=\"6.0\">", "<field length=\"5.5\">");
    ersetze(beispiel, "<bewe l=\"6.0\"", "<bewe l=\"5.5\"");
    ersetze(beispiel, "b=\"30.0\" d=\"60.0\"", "b=\"35.0\" d=\"65.0\"");
    ersetze(beispiel, "Name=\"C30/37\"", "Name=\"C35/45\"");
    ersetze(beispiel, "Kurzname=\"fck\" Wert01=\"30.0\"", "Kurzname=\"fck\" Wert01=\"35.0\"");
    ersetze(beispiel, "Kurzname=\"fctm\" Wert01=\"2.9\"", "Kurzname=\"fctm\" Wert01=\"3.2\"");
    ersetze(beispiel, "Wert01=\"33000.0\"", "Wert01=\"34000.0\"");
    const size_t lasten = beispiel.find("<lasten>"), ende = beispiel.find("</lasten>");
    ASSERT_LT(lasten, ende);
    beispiel.replace(lasten, ende - lasten,
                     "<lasten>\n"
                     "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"0.0\" qe=\"0.0\" la=\"0.0\" "
                     "ll=\"0.0\" Text=\"Eigengewicht\" lastfallEG=\"1\" />\n"
                     "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"36.0\" qe=\"36.0\" la=\"0.0\" "
                     "ll=\"5.5\" Text=\"Ausbau\" lastfallEG=\"0\" />\n"
                     "<last feld=\"1\" richtung=\"3\" art=\"1\" einwirkung=\"1\" qa=\"12.0\" qe=\"12.0\" la=\"0.0\" "
                     "ll=\"5.5\" Text=\"Torsion\" lastfallEG=\"0\" />\n");
    const std::string seitenlast = "<last feld=\"1\" richtung=\"2\" art=\"1\" einwirkung=\"1\" qa=\"40.0\" "
                                   "qe=\"40.0\" la=\"0.0\" ll=\"5.5\" Text=\"Seitenlast\" lastfallEG=\"0\" />\n";
    const std::string nutzlast = "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"3\" qa=\"150.0\" "
                                 "qe=\"150.0\" la=\"0.0\" ll=\"5.5\" Text=\"Nutzlast\" lastfallEG=\"0\" />\n";
    const std::string einwirkung2 = "<einwirkung einw=\"2\" ";
    const std::string einwirkung3 = "<einwirkung einw=\"3\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Nutzlast\" "
                                    "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\" />\n";
    enum Variante { Nur, Seitlich, Veraenderlich };
    struct Fall {
        const char *norm;
        Variante variante;
        double AsT, TRdmax, ausnutzung, Mx, MxSchub;
    };
    const Fall faelle[] = {
        {"EC2 NA (DE)", Nur, 10.04, 113.85, 0.308, 32.89, 32.89},
        {"DIN 1045-I", Nur, 9.41, 109.89, 0.317, 32.89, 32.89},
        {"EC2 NA (DE)", Seitlich, 9.60, 117.17, 0.310, 32.89, 32.89},
        {"DIN 1045-I", Seitlich, 9.10, 112.22, 0.320, 32.89, 32.89},
        {"EC2 NA (DE)", Veraenderlich, 7.68, 138.53, 0.493, 25.58, 36.54},
    };
    const auto wert = [](const std::string &zelle) { return std::strtod(zelle.c_str(), nullptr); };
    const auto genau = [](double hand) { return 0.005 + 0.002 * std::fabs(hand); };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.norm) + " " + std::to_string(f.variante));
        std::string text = beispiel;
        ersetze(text, "norm=\"EC2\"", std::string("norm=\"") + f.norm + "\"");
        if (f.variante == Seitlich) {
            ersetze(text, "</lasten>", seitenlast + "</lasten>");
            ersetze(text, "dl=\"0.0\" dr=\"0.0\"", "dl=\"4.0\" dr=\"4.0\"");
        } else if (f.variante == Veraenderlich) {
            ersetze(text, "</lasten>", nutzlast + "</lasten>");
            ersetze(text, "richtung=\"3\" art=\"1\" einwirkung=\"1\"", "richtung=\"3\" art=\"1\" einwirkung=\"2\"");
            ersetze(text, einwirkung2, einwirkung3 + einwirkung2);
        }
        const std::string bericht = BerichtOhneWarnung("torsion.xml", text);
        const std::vector<std::string> schub = TabellenZeile(bericht, "Schubbemessung", "0.72");
        EXPECT_EQ(schub.size(), 12u) << "a shear row at 0.72 without footnote marks";
        if (schub.size() == 12u) {
            EXPECT_NEAR(wert(schub[4]), f.MxSchub, genau(f.MxSchub)) << "Mx of the shear row";
            EXPECT_NEAR(wert(schub[11]), f.AsT, genau(f.AsT)) << "AsT";
        }
        const std::vector<std::string> torsion = TabellenZeile(bericht, "Druckstreben unter Querkraft", "0.72");
        ASSERT_EQ(torsion.size(), 5u);
        EXPECT_NEAR(wert(torsion[2]), f.Mx, genau(f.Mx)) << "Mx of the strut check";
        EXPECT_NEAR(wert(torsion[3]), f.TRdmax, genau(f.TRdmax)) << "TRd,max";
        EXPECT_NEAR(wert(torsion[4]), f.ausnutzung, genau(f.ausnutzung)) << "Ausnutzung";
    }
}

// The force to anchor at an end support, FE = |VEd|·al/z + NEd (EN 1992-1-1, 9.2.1.4 (2); DIN 1045-1, 13.2.2 with
// at least VEd/2), and the steel FE/fyd it needs. Span 6 m between supports 24 cm wide, 30/60, d = 55 cm, C30/37,
// B500 (fyd = 43.478 kN/cm²): g = 30 kN/m, q = 20 kN/m, 1.35·30 + 1.5·20 = 70.5 kN/m. The support's row lies at
// 0.001 m: VEd = 70.5·(3 − 0.001) = 211.43 kN; the links' shear at the face + d, 0.67 m, is 164.27 kN.
// z = 0.9·d = 49.5 cm, al = z·cot θ/2 (6.2.3 (7), 9.2.1.3 (2)):
// - recommended values: cot θ = 2.5 (VEd far below VRd,max): al = 61.88 cm, FE = 1.25·211.43 = 264.29 kN,
//   As = 6.08 cm² (the bending design prints the minimum steel there).
// - German annex and DIN 1045-1: z at most max(55 − 5 − 3, 55 − 2·5) = 47 cm (NA(DE), 6.2.3 (1); DIN 1045-1,
//   10.3.4 (2)); cot θ = 1.2/(1 − 110.72/164.27) = 3.68, within 3.0: al = 47·3/2 = 70.50 cm,
//   FE = 1.5·211.43 = 317.15 kN (above VEd/2), As = 7.29 cm².
// - SIA 262: its own al and z, the same relation.
// Both ends are end supports; a cantilever end is none: its support's bars run on. Values carry two decimals.
TEST_F(BrixE2eTest, EndverankerungNachHandrechnung) {
    std::string beispiel = Lies(kBeispiele / "einfeldtraeger_torsion.xml");
    const size_t lasten = beispiel.find("<lasten>"), ende = beispiel.find("</lasten>");
    ASSERT_LT(lasten, ende);
    beispiel.replace(lasten, ende - lasten,
                     "<lasten>\n<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"30.0\" qe=\"30.0\" "
                     "la=\"0.0\" ll=\"6.0\" Text=\"g\" lastfallEG=\"0\" />\n<last feld=\"1\" richtung=\"1\" art=\"1\" "
                     "einwirkung=\"2\" qa=\"20.0\" qe=\"20.0\" la=\"0.0\" ll=\"6.0\" Text=\"q\" lastfallEG=\"0\" />\n");
    const auto wert = [](const std::string &zelle) { return std::strtod(zelle.c_str(), nullptr); };
    const auto genau = [](double hand) { return 0.01 + 0.002 * std::fabs(hand); };
    const std::string tabelle = "Zu verankernde Zugkraft an den Endauflagern";
    struct Fall {
        const char *norm;
        double z, al, FE, As; // 0: the code's own values, checked by the relation alone
    };
    const Fall faelle[] = {{"EC2", 49.50, 61.88, 264.29, 6.08},
                           {"EC2 NA (DE)", 47.00, 70.50, 317.15, 7.29},
                           {"DIN 1045-I", 47.00, 70.50, 317.15, 7.29},
                           {"SIA 262:2003", 0.0, 0.0, 0.0, 0.0}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.norm);
        std::string text = beispiel;
        text.replace(text.find("norm=\"EC2\""), 10, std::string("norm=\"") + f.norm + "\"");
        // SIA 262 reads the concrete's design shear stress of its own (C30/37: 1.0 N/mm²).
        if (std::string(f.norm).starts_with("SIA"))
            text.replace(text.find("Wert01=\"0.34\""), 14, "Wert01=\"1.0\"");
        const std::string bericht = BerichtOhneWarnung("anker.xml", text);
        for (const auto &[x, lager] : {std::pair{"0.00", "A"}, std::pair{"6.00", "B"}}) {
            const std::vector<std::string> z = TabellenZeile(bericht, tabelle, x);
            ASSERT_EQ(z.size(), 9u) << x;
            EXPECT_EQ(z[0], lager);
            EXPECT_EQ(z[2], "z");
            EXPECT_NEAR(wert(z[3]), 211.43, genau(211.43)) << "VEd";
            EXPECT_EQ(wert(z[4]), 0.0) << "NEd";
            const double al = wert(z[5]), hebel = wert(z[6]), FE = wert(z[7]), As = wert(z[8]);
            EXPECT_NEAR(FE, 211.43 * al / hebel, genau(FE)) << "FE = VEd·al/z";
            EXPECT_NEAR(As, FE / 43.478, genau(As)) << "As = FE/fyd";
            if (f.FE > 0.0) {
                EXPECT_NEAR(hebel, f.z, genau(f.z)) << "z";
                EXPECT_NEAR(al, f.al, genau(f.al)) << "al";
                EXPECT_NEAR(FE, f.FE, genau(f.FE)) << "FE";
                EXPECT_NEAR(As, f.As, genau(f.As)) << "As";
            }
        }
    }
    // 12 m under g = 25, q = 15 kN/m (56.25 kN/m): VEd = 56.25·(6 − 0.001) = 337.44 kN, FE = 1.25·337.44 =
    // 421.80 kN, As = 9.70 cm², where the bending table prints the minimum steel at the support.
    {
        std::string zwoelf = beispiel;
        for (const auto &[alt, neu] : {std::pair{"<field length=\"6.0\">", "<field length=\"12.0\">"},
                                       std::pair{"<bewe l=\"6.0\"", "<bewe l=\"12.0\""},
                                       std::pair{"qa=\"30.0\" qe=\"30.0\" la=\"0.0\" ll=\"6.0\"",
                                                 "qa=\"25.0\" qe=\"25.0\" la=\"0.0\" ll=\"12.0\""},
                                       std::pair{"qa=\"20.0\" qe=\"20.0\" la=\"0.0\" ll=\"6.0\"",
                                                 "qa=\"15.0\" qe=\"15.0\" la=\"0.0\" ll=\"12.0\""}}) {
            const size_t p = zwoelf.find(alt);
            ASSERT_NE(p, std::string::npos) << alt;
            zwoelf.replace(p, std::string(alt).size(), neu);
        }
        const std::vector<std::string> z = TabellenZeile(BerichtOhneWarnung("zwoelf.xml", zwoelf), tabelle, "12.00");
        ASSERT_EQ(z.size(), 9u);
        EXPECT_NEAR(wert(z[3]), 337.44, genau(337.44)) << "VEd";
        EXPECT_NEAR(wert(z[7]), 421.80, genau(421.80)) << "FE";
        EXPECT_NEAR(wert(z[8]), 9.70, genau(9.70)) << "As";
    }
    // A cantilever beyond the second support: one end support only.
    std::string kragarm = beispiel;
    const std::string feld = "<field length=\"6.0\">";
    const size_t p = kragarm.find("</field>", kragarm.find(feld));
    ASSERT_NE(p, std::string::npos);
    kragarm.insert(p + 8, "\n<field length=\"1.5\"><support cx=\"0.0\" cz=\"0.0\" cmy=\"0.0\" cy=\"0.0\" cmz=\"0.0\" "
                          "cmx=\"0.0\" breite=\"0.0\" /></field>");
    kragarm.replace(kragarm.find("<bewe l=\"6.0\""), 13, "<bewe l=\"7.5\"");
    const std::string bericht = BerichtOhneWarnung("kragarm.xml", kragarm);
    EXPECT_EQ(TabellenZeile(bericht, tabelle, "0.00").size(), 9u);
    EXPECT_TRUE(TabellenZeile(bericht, tabelle, "6.00").empty());
    EXPECT_TRUE(TabellenZeile(bericht, tabelle, "1.50").empty());
}

// A stored SIA 262 position holds the τRd of older codes in "tau_cm" (0.34 MN/m² for C30/37) before its "tau_cd":
// the design takes τcd = 0.3·√fck/γc = 0.3·√30/1.5 = 1.10 MN/m² (SIA 262, 4.2.1.3), so the stored value is said,
// never refused, and the run computes.
TEST_F(BrixE2eTest, GespeicherteSiaPositionRechnet) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger_sia262.xml");
    std::string text = Lies(doc);
    const std::string alt = R"(Kurzname="tau_cm" Wert01="1.1")";
    ASSERT_NE(text.find(alt), std::string::npos);
    text.replace(text.find(alt), alt.size(), R"(Kurzname="tau_cm" Wert01="0.34")");
    std::ofstream(doc, std::ios::binary) << text;
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_NE(e.ausgabe.find(plat::Cp1252ToUtf8("Hinweis: Kapitel Mate: Beton: Schubspannung tau_cm 0.34 MN/m² weicht "
                                                "von tau_cd der Festigkeitsklasse ab (SIA 262: tau_cd = "
                                                "0.3·Wurzel(fck)/gamma_c = 1.1 MN/m², mit dem die Schubbemessung "
                                                "rechnet)")),
              std::string::npos)
        << e.ausgabe;
}

// The permanent action with the no-split flag: it stays permanent in both formats of the actions, so the results are
// those of the same document without the flag, and a note on the terminal says that the flag is not taken. (The
// older format once read the flag as "variable, not split over spans": the support moment fell by 4 %.)
TEST_F(BrixE2eTest, EineStaendigeEinwirkungBleibtMitAufteilungskennzeichenStaendig) {
    const std::string beispiel = Lies(kBeispiele / "zweifeldtraeger.xml");
    const auto ersetzt = [](std::string text, const std::string &alt, const std::string &neu) {
        const size_t pos = text.find(alt);
        EXPECT_NE(pos, std::string::npos) << alt;
        return pos == std::string::npos ? text : text.replace(pos, alt.size(), neu);
    };
    const std::string kennzeichen = R"(indexGruppeHHHH="0" einwNichtAufteilen=)";
    for (const bool version0 : {false, true}) {
        SCOPED_TRACE(version0 ? "version 0" : "version 1");
        std::string text = beispiel;
        if (version0) {
            // The older format: a header row before the categories, which count from 1.
            text = ersetzt(text, R"(<lastUeberlagerung version="1">)", R"(<lastUeberlagerung version="0">)");
            text = ersetzt(text, R"(indexKategorie="0" desc="Nutzlast)", R"(indexKategorie="1" desc="Nutzlast)");
            const size_t zeile = text.find("<kombinationsbeiwerte ");
            ASSERT_NE(zeile, std::string::npos);
            text.insert(zeile, R"(<kombinationsbeiwerte name="Kopf" psi0="9" psi1="9" psi2="9" />)");
        }
        std::string ergebnisse[2];
        for (const int flag : {0, 1}) {
            const fs::path doc = m_ordner / ("pos" + std::to_string(flag) + ".xml");
            std::ofstream(doc, std::ios::binary)
                << ersetzt(text, kennzeichen + R"("0")", kennzeichen + "\"" + std::to_string(flag) + "\"");
            const Ergebnis e = Lauf(doc);
            ASSERT_EQ(e.status, 0) << e.ausgabe;
            const std::vector<std::string> zeilen = ZeilenMit(e.ausgabe, "results: ");
            ASSERT_EQ(zeilen.size(), 1u) << e.ausgabe;
            ergebnisse[flag] = zeilen.front();
            const std::vector<std::string> hinweis =
                ZeilenMit(e.ausgabe, "Hinweis: Kapitel Einwirkungen: Einwirkung 1: nicht feldweise aufteilen 1 gilt "
                                     "nur f\xC3\xBCr ver\xC3\xA4nderliche Einwirkungen");
            EXPECT_EQ(hinweis.size(), static_cast<size_t>(flag)) << e.ausgabe;
        }
        EXPECT_EQ(ergebnisse[1], ergebnisse[0]);
    }
}

// Header switches that no result depends on (the layout switch "dickeLinie", "bModularisieren" of the info chapter)
// stop no run when they hold no number: each is said in a note and taken as off, and the results are those of the
// same document with the switches off.
TEST_F(BrixE2eTest, KopfschalterOhneZahlHaltenNichtAn) {
    const std::string beispiel = Lies(kBeispiele / "zweifeldtraeger.xml");
    std::string text = beispiel;
    for (const auto &[alt, neu] : std::vector<std::pair<std::string, std::string>>{
             {R"(dickeLinie="0")", R"(dickeLinie="dick")"}, {R"(bModularisieren="0")", R"(bModularisieren="ja")"}}) {
        const size_t pos = text.find(alt);
        ASSERT_NE(pos, std::string::npos) << alt;
        text.replace(pos, alt.size(), neu);
    }
    std::string ergebnisse[2];
    for (const int i : {0, 1}) {
        const fs::path doc = m_ordner / ("pos" + std::to_string(i) + ".xml");
        std::ofstream(doc, std::ios::binary) << (i == 0 ? beispiel : text);
        const Ergebnis e = Lauf(doc);
        ASSERT_EQ(e.status, 0) << e.ausgabe;
        ergebnisse[i] = ZeilenMit(e.ausgabe, "results: ").at(0);
        const std::vector<std::string> hinweise = ZeilenMit(e.ausgabe, "Hinweis: ");
        size_t genannt = 0;
        for (const std::string &h : hinweise)
            genannt += h.find("kein Ergebnis h\xC3\xA4ngt davon ab") != std::string::npos ? 1 : 0;
        EXPECT_EQ(genannt, i == 0 ? 0u : 2u) << e.ausgabe;
    }
    EXPECT_EQ(ergebnisse[1], ergebnisse[0]);
}

namespace {

// The pages of a PDF's text (pdftotext -layout), each without its head (the program's line with the page number, the
// position's two lines) and with its lines' blanks made single.
std::vector<std::string> Seiten(const std::string &text) {
    std::vector<std::string> seiten;
    std::istringstream ganz(text);
    for (std::string seite; std::getline(ganz, seite, '\f');) {
        std::istringstream zeilen(seite);
        std::string inhalt;
        int kopf = 0;
        for (std::string zeile; std::getline(zeilen, zeile);) {
            std::string z;
            for (const char c : zeile)
                if (c != ' ' || (!z.empty() && z.back() != ' '))
                    z += c;
            if (z.empty())
                continue;
            if (kopf++ < 3)
                continue;
            inhalt += z + "\n";
        }
        seiten.push_back(inhalt);
    }
    return seiten;
}

// The face values the distribution texts of the design table print ("unten: 5.5 cm², oben: 2.5 cm²").
std::pair<std::set<std::string>, std::set<std::string>> Flaechenwerte(const std::string &rtf) {
    std::set<std::string> unten, oben;
    const std::regex text(R"(unten: ([0-9]+\.[0-9]) cm\\'b2, oben: ([0-9]+\.[0-9]) cm)");
    for (auto m = std::sregex_iterator(rtf.begin(), rtf.end(), text); m != std::sregex_iterator(); ++m) {
        unten.insert((*m)[1].str());
        oben.insert((*m)[2].str());
    }
    return {unten, oben};
}

} // namespace

// A walk over the pages of generated documents: the examples that calculate and variants of them (a settlement,
// a beam designed at its corners, a cantilever on both ends, the governing combination among every combination's
// pages). No page stands twice; every label of a result picture is a value the report prints before it; the steel
// line draws each face on its own side, the top face's labels above the bottom face's.
TEST_F(BrixE2eTest, SeitengangUeberErzeugteDokumente) {
    struct Variante {
        const char *datei, *quelle;
        std::vector<std::pair<std::string, std::string>> ersetzt;
    };
    const std::string last = "<last feld=\"1\" richtung=\"1\"";
    const std::vector<Variante> varianten = {
        {"zweifeldtraeger.xml", "zweifeldtraeger.xml", {}},
        {"dreifeldtraeger_kragarm.xml", "dreifeldtraeger_kragarm.xml", {}},
        {"einfeldtraeger_torsion.xml", "einfeldtraeger_torsion.xml", {}},
        {"zweifeldtraeger_gedreht.xml", "zweifeldtraeger_gedreht.xml", {}},
        {"zweifeldtraeger_din1045.xml", "zweifeldtraeger_din1045.xml", {}},
        {"zweifeldtraeger_sia262.xml", "zweifeldtraeger_sia262.xml", {}},
        {"zweifeldtraeger_brand.xml", "zweifeldtraeger_brand.xml", {}},
        {"setzung.xml",
         "zweifeldtraeger.xml",
         {{last, "<last feld=\"2\" richtung=\"1\" art=\"5\" einwirkung=\"1\" qa=\"0.5\" qe=\"0.0\" la=\"0.0\" "
                 "ll=\"0.0\" Text=\"Setzung B\" lastfallEG=\"0\" />\n      " +
                     last}}},
        {"ecken.xml",
         "einfeldtraeger_torsion.xml",
         {{"nur1achsig=\"1\"", "nur1achsig=\"0\""}, {"dl=\"0.0\" dr=\"0.0\"", "dl=\"5.0\" dr=\"5.0\""}}},
        {"alle_kombinationen.xml",
         "zweifeldtraeger.xml",
         {{"plotZustandAlleRTF=\"0\"", "plotZustandAlleRTF=\"1\""},
          {"plotZustandRelevant=\"0\"", "plotZustandRelevant=\"1\""}}},
    };
    for (const Variante &v : varianten) {
        SCOPED_TRACE(v.datei);
        std::string xml = Lies(kBeispiele / v.quelle);
        for (const auto &[von, zu] : v.ersetzt) {
            const size_t at = xml.find(von);
            if (at != std::string::npos)
                xml.replace(at, von.size(), zu);
        }
        std::ofstream(m_ordner / v.datei, std::ios::binary) << xml;
        const Ergebnis e = Lauf(m_ordner / v.datei);
        ASSERT_EQ(e.status, 0) << e.ausgabe;
        const std::string rtf = Lies(fs::path(m_ordner / v.datei).replace_extension(".rtf"));

        // Every label of a result picture is printed before it. The system pictures come before the first
        // diagram's caption.
        size_t erstesDiagramm = rtf.size();
        for (const char *titel : {"Momentenverlauf", "Querkraftverlauf", "Verformungsverlauf", "Bewehrungslinie",
                                  "Schubbewehrung in", "Zustandslinien"})
            erstesDiagramm = std::min(erstesDiagramm, rtf.find(titel));
        size_t systeme = 0;
        for (size_t at = rtf.find("{\\pict"); at < erstesDiagramm; at = rtf.find("{\\pict", at + 1))
            ++systeme;
        int gelesen = 0;
        EXPECT_EQ(BeschriftungenOhneTabelle(rtf, systeme, gelesen), std::vector<std::string>{});
        EXPECT_GE(gelesen, 4);

        // The steel line by face: where the design table names the faces, the top face's labels stand above the
        // bottom face's (a value both faces print is left out).
        const size_t linie = rtf.find("Bewehrungslinie As,ges nach allen Nachweisen");
        const auto [unten, oben] = Flaechenwerte(rtf);
        if (linie != std::string::npos && !unten.empty()) {
            EXPECT_NE(rtf.find("die obere, unter ihr die untere Lage", linie), std::string::npos);
            size_t k = 0;
            for (size_t at = rtf.find("{\\pict"); at < linie; at = rtf.find("{\\pict", at + 1))
                ++k;
            const auto bilder = emftest::RtfPictures(rtf);
            ASSERT_LT(k, bilder.size());
            const emftest::EmfFile emf(bilder[k]);
            double obenTiefst = -1e300, untenHoechst = 1e300;
            int nOben = 0, nUnten = 0;
            for (const plottest::TextBox &t : plottest::TextBoxes(emf)) {
                std::string w = t.text;
                while (w.size() > 3 && w.back() == '0' && w[w.size() - 2] != '.')
                    w.pop_back();
                const bool o = oben.count(w) > 0, u = unten.count(w) > 0;
                if (o == u)
                    continue;
                const double y = t.corners[1];
                if (o) {
                    obenTiefst = std::max(obenTiefst, y);
                    ++nOben;
                } else {
                    untenHoechst = std::min(untenHoechst, y);
                    ++nUnten;
                }
            }
            if (nOben > 0 && nUnten > 0) {
                EXPECT_LT(obenTiefst, untenHoechst) << "the top face's labels above the bottom face's";
            }
            EXPECT_GT(nOben + nUnten, 0) << "the faces' labels";
        }
    }

    if (!PdfWerkzeugeDa())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ASSERT_EQ(NachPdf(m_ordner, "*.rtf"), 0);
    for (const Variante &v : varianten) {
        SCOPED_TRACE(v.datei);
        const fs::path pdf = fs::path(m_ordner / v.datei).replace_extension(".pdf");
        const fs::path txt = fs::path(pdf).replace_extension(".txt");
        ASSERT_EQ(Shell("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'"), 0);
        const std::vector<std::string> seiten = Seiten(Lies(txt));
        std::map<std::string, size_t> gesehen;
        for (size_t i = 0; i < seiten.size(); ++i) {
            if (seiten[i].size() < 200)
                continue;
            const auto [it, neu] = gesehen.emplace(seiten[i], i + 1);
            EXPECT_TRUE(neu) << "page " << i + 1 << " repeats page " << it->second;
        }
    }
}
