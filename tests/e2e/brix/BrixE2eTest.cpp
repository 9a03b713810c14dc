// kest brix on whole documents: status and progress, the messages of missing chapters, the report library's
// version, developer mode, work files, an unexpected failure, and the document saved intact after every failure.
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

using Umgebung = std::vector<std::pair<std::string, std::string>>;

// Runs kest with the arguments; KESTUSER and BRIX_TEST_FAULT only as given.
Ergebnis Kest(const std::vector<std::string> &argumente, const Umgebung &umgebung, const fs::path &protokoll) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("KESTUSER");
        ::unsetenv("BRIX_TEST_FAULT");
        ::unsetenv("KEST_TRACE");
        ::setenv("KEST_MODULE_DIR", KEST_MODULE_DIR, 1);
        for (const auto &[name, wert] : umgebung)
            ::setenv(name.c_str(), wert.c_str(), 1);
        std::FILE *f = std::fopen(protokoll.c_str(), "w");
        if (!f)
            ::_exit(127);
        ::dup2(::fileno(f), 1);
        ::dup2(::fileno(f), 2);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(KEST_PROGRAM));
        for (const std::string &a : argumente)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KEST_PROGRAM, argv.data());
        ::_exit(127);
    }
    Ergebnis e;
    int status = 0;
    ::waitpid(pid, &status, 0);
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    fs::path m_ordner;
};

const fs::path kBeispiele = BRIX_EXAMPLES;
const fs::path kDaten = BRIX_E2E_DATA;

// Status texts and progress up to the end of the input check.
const std::string kBisEingabe = "Programmstart\n[  1%]\nEingabedatei anlesen\n[  2%]\n";
// ... and on into the calculation.
const std::string kBisBerechnung = kBisEingabe + "Berechnung starten\n[  3%]\n[  4%]\nBerechnung\n";

// Whether a run's status output went through the calculation and the report: the status texts in order, then
// progress lines only, the report's status text once and the closing progress of 100 %.
bool DurchgerechnetOhneMeldung(const std::string &ausgabe) {
    if (ausgabe.rfind(kBisBerechnung, 0) != 0)
        return false;
    size_t pos = kBisBerechnung.size();
    int bericht = 0;
    while (pos < ausgabe.size()) {
        const size_t ende = ausgabe.find('\n', pos);
        const std::string zeile = ausgabe.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        if (zeile == "Ausgabe erzeugen")
            ++bericht;
        else if (zeile.empty() || zeile.front() != '[' || zeile.back() != ']')
            return false;
        pos = ende == std::string::npos ? ausgabe.size() : ende + 1;
    }
    const std::string schluss = "[100%]\n";
    return bericht == 1 && ausgabe.size() >= schluss.size() &&
           ausgabe.compare(ausgabe.size() - schluss.size(), schluss.size(), schluss) == 0;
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
    EXPECT_NE(bericht.find("Bemessung nach EC2 mit Nationalem Anhang."), std::string::npos);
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
        EXPECT_EQ(e.ausgabe, kBisEingabe + f.meldung + "\n\n\n") << f.datei;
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
        {"falsche_norm.xml", "Eingaben: keine g\xC3\xBCltige Norm definiert"}, // kest prints UTF-8
    };
    for (const Fall &f : faelle) {
        const fs::path doc = Kopie(kDaten / f.datei);
        const std::string vorher = Fingerabdruck(doc);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1) << f.datei;
        EXPECT_EQ(e.ausgabe, kBisEingabe + f.meldung + "\n\n\n") << f.datei;
        EXPECT_EQ(Fingerabdruck(doc), vorher) << f.datei;
    }
}

TEST_F(BrixE2eTest, FehlerDerBerechnung) {
    struct Fall {
        const char *datei;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"ohne_einwirkung_1.xml", "Die Einwirkung 1 ist nicht definiert worden\n"},
        {"unbekannte_einwirkung.xml", "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden\n"},
        {"eine_vertikale_stuetze.xml", "System ist verschieblich oder zu weich\nim Modul: ZADI\n"},
    };
    for (const Fall &f : faelle) {
        const fs::path doc = Kopie(kDaten / f.datei);
        const std::string vorher = Fingerabdruck(doc);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 1) << f.datei;
        EXPECT_EQ(e.ausgabe.rfind(kBisBerechnung, 0), 0u) << e.ausgabe;
        const std::string ende = std::string(f.meldung) + "\n\n";
        ASSERT_GE(e.ausgabe.size(), ende.size()) << f.datei;
        EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - ende.size()), ende) << e.ausgabe;
        EXPECT_EQ(Fingerabdruck(doc), vorher) << f.datei;
    }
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
        EXPECT_EQ(e.ausgabe, kBisEingabe + f.meldung + "\n\n\n");
    }
}

TEST_F(BrixE2eTest, ZuAlteReportBibliothekHaeltVorDemProgrammstartAn) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const Ergebnis e = Lauf(doc, {"--env", "KX-Version/ruvavevu=V1.9"});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.ausgabe, "ruvavevu.dll ist nicht korrekt\n\n\n");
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
    if (Shell("command -v soffice >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const std::string ordner = m_ordner.string();
    ASSERT_EQ(Shell("cd '" + ordner + "' && timeout 300 soffice -env:UserInstallation=file://" + ordner +
                    "/lo --headless --convert-to pdf zweifeldtraeger.rtf >/dev/null 2>&1"),
              0);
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
    // Hand values: reactions under g 42.83 / 121.52 / 27.64 kN, maximal at B 182.29 kN.
    for (const char *wert : {"42.83", "121.52", "27.64", "182.29"})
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

} // namespace

TEST_F(BrixE2eTest, JedesBeispielGibtEinenVollstaendigenBericht) {
    for (const char *datei : {"zweifeldtraeger.xml", "dreifeldtraeger_kragarm.xml", "einfeldtraeger_torsion.xml",
                              "zweifeldtraeger_gedreht.xml", "zweifeldtraeger_din1045.xml",
                              "zweifeldtraeger_sia262.xml", "zweifeldtraeger_brand.xml"}) {
        SCOPED_TRACE(datei);
        const fs::path doc = Kopie(kBeispiele / datei);
        const Ergebnis e = Lauf(doc);
        EXPECT_EQ(e.status, 0) << e.ausgabe;
        EXPECT_TRUE(DurchgerechnetOhneMeldung(e.ausgabe)) << e.ausgabe;
        fs::path rtf = doc;
        rtf.replace_extension(".rtf");
        const std::string bericht = Lies(rtf);
        EXPECT_TRUE(Ausgeglichen(bericht));
        for (const char *titel : {"Auflagerbedingungen", "Kombinationsregeln", "Belastung", "Biegebemessung",
                                  "Schubbemessung", "Momentennullpunkte"})
            EXPECT_NE(bericht.find(titel), std::string::npos) << titel;
        EXPECT_NE(Kurzinfo(doc).find("My extremal"), std::string::npos);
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
    // My = 1.35gL²/8 + 1.5PL/4 = 173.25 kNm at L/2, listed 0.01 m beside the load: V·0.01 = 0.38 kNm;
    // Mx = ±1.5T/2 = ±15 kNm.
    const fs::path doc = Kopie(kBeispiele / "einfeldtraeger_torsion.xml");
    ASSERT_EQ(Lauf(doc).status, 0);
    float myMax = 0.0f, mxMax = 0.0f, mxMin = 0.0f;
    for (const auto &[x, kleinst, groesst] : Kurve(doc, "My"))
        myMax = std::max(myMax, groesst);
    for (const auto &[x, kleinst, groesst] : Kurve(doc, "Mx")) {
        mxMax = std::max(mxMax, groesst);
        mxMin = std::min(mxMin, kleinst);
    }
    EXPECT_NEAR(myMax, 173.25, 0.4);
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
