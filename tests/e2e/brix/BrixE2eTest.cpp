// kest brix on whole documents: status and progress, the messages of missing chapters, the report library's
// version, developer mode, work files, an unexpected failure, and the document saved intact after every failure.
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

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

// Whether a run's status output went through the calculation: the status texts in order, then progress lines only.
bool DurchgerechnetOhneMeldung(const std::string &ausgabe) {
    if (ausgabe.rfind(kBisBerechnung, 0) != 0)
        return false;
    size_t pos = kBisBerechnung.size();
    while (pos < ausgabe.size()) {
        const size_t ende = ausgabe.find('\n', pos);
        const std::string zeile = ausgabe.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        if (zeile.empty() || zeile.front() != '[' || zeile.back() != ']')
            return false;
        pos = ende == std::string::npos ? ausgabe.size() : ende + 1;
    }
    return true;
}

} // namespace

TEST_F(BrixE2eTest, ZweifeldtraegerLaeuftSauberDurch) {
    const fs::path doc = Kopie(kBeispiele / "zweifeldtraeger.xml");
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_TRUE(DurchgerechnetOhneMeldung(e.ausgabe)) << e.ausgabe;
    // No result elements yet: the saved document is the input as it was.
    EXPECT_EQ(Lies(doc), Lies(kBeispiele / "zweifeldtraeger.xml"));
}

TEST_F(BrixE2eTest, KleinesDokumentLaeuftSauberDurch) {
    const fs::path doc = Kopie(kDaten / "einfeldtraeger.xml");
    const std::string vorher = Fingerabdruck(doc);
    const Ergebnis e = Lauf(doc);
    EXPECT_EQ(e.status, 0) << e.ausgabe;
    EXPECT_TRUE(DurchgerechnetOhneMeldung(e.ausgabe)) << e.ausgabe;
    EXPECT_EQ(Fingerabdruck(doc), vorher);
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
