// The calculation environment: construction and its failures, the report library's command line, the answers of
// the host, the localisation stem, status and progress, the diagnostic files and the error exit.
#include "Testumgebung.h"

#include "brix/base/Diagnose.h"
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/wendal/wendal.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

using namespace brixtest;

namespace {

// Sets KESTUSER for the life of the object.
class Entwickler {
public:
    // The old value is copied before the change, because the pointer from getenv need not stay
    // valid after setenv. A null wert removes the variable, which is a different case from setting
    // it to an empty text.
    explicit Entwickler(const char *wert) {
        if (const char *alt = std::getenv("KESTUSER"))
            m_alt = alt;
        if (wert)
            ::setenv("KESTUSER", wert, 1);
        else
            ::unsetenv("KESTUSER");
    }
    // Puts back what was there before: a variable that was not set is removed again, not left
    // behind as an empty one.
    ~Entwickler() {
        if (m_alt)
            ::setenv("KESTUSER", m_alt->c_str(), 1);
        else
            ::unsetenv("KESTUSER");
    }

private:
    std::optional<std::string> m_alt;
};

class C1KESTTest : public ::testing::Test {
protected:
    // The answers set with RUV_HostSetEnv outlive the environment object. Without this, a version
    // such as "V1.9" would still be answered in the next test.
    ~C1KESTTest() override { RUV_HostClearEnv(); }
    Arbeitsordner ordner;
};

const std::string kDokument = Position(Grundkapitel());

} // namespace

TEST_F(C1KESTTest, OhneDokumentHandleIstEinInternerFehler) {
    try {
        C1KEST kest("", "", 0, 1, 1, 1);
        FAIL();
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "C1KEST::ctor()  hDoc =null");
        // "debug" marks the internal error; the refused document name further down leaves m_Modul
        // empty.
        EXPECT_EQ(e.m_Modul, "debug");
    }
}

TEST_F(C1KESTTest, FehlerDerPlattformDiensteBeimAufbau) {
    Dokument dok(kDokument);
    struct Fall {
        C1KEST::Dienste dienste;
        const char *meldung;
    };
    const auto handle = [](const void *) -> const void * { return "modul"; };
    const auto name = [](const void *) { return std::string("libBrix.so"); };
    const auto init = [](const char *) { return 1; };
    const auto lauf = [](int, int, const char *) { return 1; };
    // Each case breaks one service and leaves the others working, so the message shows at which
    // step the construction stopped: no module handle, an empty module name, a module name with a
    // quotation mark, an init that answers 0. The two bad names end in the same message.
    const Fall faelle[] = {
        {{[](const void *) -> const void * { return nullptr; }, name, init, lauf}, "C1KEST::ctor()  m_hDLL =null"},
        {{handle, [](const void *) { return std::string(); }, init, lauf}, "C1KEST::ctor()  m_DLLName =null"},
        {{handle, [](const void *) { return std::string("lib\"Brix.so"); }, init, lauf},
         "C1KEST::ctor()  m_DLLName =null"},
        {{handle, name, [](const char *) { return 0; }, lauf}, "Fehler bei kx-init()"},
    };
    for (const Fall &fall : faelle) {
        // The services are replaced for the class, not for one object, so they are taken back
        // before the next case. EXPECT_EQ goes on after a failure, so the line that does it is
        // still reached.
        C1KEST::SetDienste(&fall.dienste);
        EXPECT_EQ(Fehlertext([&] { C1KEST kest("", "", dok.Handle(), 1, 1, 1); }), fall.meldung);
        C1KEST::SetDienste(nullptr);
    }
}

TEST_F(C1KESTTest, DokumentnameMitAnfuehrungszeichenWirdAbgewiesen) {
    Dokument dok(kDokument, "pos\"1.xml");
    // The file system accepts the quotation mark and the document opens, so the exception below
    // comes from the construction of C1KEST and not from a missing handle.
    ASSERT_GT(dok.Handle(), 0);
    try {
        C1KEST kest("", "", dok.Handle(), 1, 1, 1);
        FAIL();
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "C1KEST::ctor()  PosName ist leer");
        EXPECT_EQ(e.m_Modul, "");
    }
}

TEST_F(C1KESTTest, KommandozeileSetztModulUndDokumentInAnfuehrungszeichen) {
    // The quotation marks keep a path with a blank, such as "/a b/pos.xml", together as one
    // argument. A mark inside a name would end the argument early, so such a name gives an empty
    // command line. The last parameter appends /noform.
    EXPECT_EQ(C1KEST::MakeKommandozeile("libBrix.so", "/a b/pos.xml", false), "\"libBrix.so\" \"/a b/pos.xml\"");
    EXPECT_EQ(C1KEST::MakeKommandozeile("libBrix.so", "/a b/pos.xml", true), "\"libBrix.so\" \"/a b/pos.xml\" /noform");
    EXPECT_EQ(C1KEST::MakeKommandozeile("lib\"Brix.so", "/p.xml", false), "");
    EXPECT_EQ(C1KEST::MakeKommandozeile("libBrix.so", "/p\".xml", false), "");
}

TEST_F(C1KESTTest, EntwicklerModusNurMitDemNamenInGrossOderKleinschrift) {
    struct Fall {
        const char *wert;
        int erwartet;
    };
    const Fall faelle[] = {{nullptr, 0}, {"ZAVEZ", 1}, {"zavez", 1}, {"Zavez", 0}, {"ZAVEZ ", 0}, {"", 0}};
    for (const Fall &fall : faelle) {
        // Ends with each round and puts the variable back, so no case sees the value of the one
        // before.
        Entwickler e(fall.wert);
        EXPECT_EQ(is_developer_mode(), fall.erwartet) << (fall.wert ? fall.wert : "(unset)");
    }
}

TEST_F(C1KESTTest, EntwicklerModusSchreibtDiagnosedateienUndNoform) {
    Dokument dok(kDokument);
    {
        // Declared before kest, so the variable is still set while kest is destroyed. The block
        // ends both before the files are removed below.
        Entwickler e("ZAVEZ");
        C1KEST kest("", "", dok.Handle(), 1, 1, 1);
        EXPECT_TRUE(kest.m_Kommandozeile.ends_with("\" /noform"));
        // An empty name stands for the default, here X.X for the dump and x.y for the test file;
        // another test passes a name of its own.
        ASSERT_NE(kest.OpenDumpDatei(""), nullptr);
        ASSERT_NE(kest.OpenTestDatei(""), nullptr);
        kest.Dump("Titel");
        // The dump is read back while kest still lives, so the file has to be closed first to have
        // its text on disk.
        kest.CloseDateien();
        const std::string dump = LiesDatei("X.X");
        EXPECT_TRUE(dump.starts_with("X.X-Datei    erstellt am ")) << dump;
        EXPECT_NE(dump.find("C1KEST - Dump \nTitel \n"), std::string::npos);
        EXPECT_NE(dump.find("Filedpf:               " + kest.m_FileDpf + " \n"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists("x.y"));
    }
    // The files of the first half must go, or the checks at the end would find them and say
    // nothing about the second half.
    std::filesystem::remove("X.X");
    std::filesystem::remove("x.y");
    {
        Entwickler e("Zavez");
        C1KEST kest("", "", dok.Handle(), 1, 1, 1);
        EXPECT_FALSE(kest.m_Kommandozeile.ends_with("/noform"));
        EXPECT_NE(kest.OpenDumpDatei(""), nullptr); // the null device
        EXPECT_NE(kest.OpenTestDatei(""), nullptr);
        kest.Dump("Titel");
    }
    EXPECT_FALSE(std::filesystem::exists("X.X"));
    EXPECT_FALSE(std::filesystem::exists("x.y"));
}

TEST_F(C1KESTTest, DatumUndZeitImKopfDerDumpdatei) {
    Dokument dok(kDokument);
    Entwickler e("zavez");
    ::setenv("KEST_FIXED_TIME", "2024-03-07 09:05:02", 1);
    {
        C1KEST kest("", "", dok.Handle(), 1, 1, 1);
        kest.OpenDumpDatei("eigen.txt");
    }
    ::unsetenv("KEST_FIXED_TIME");
    // The fixed time replaces the clock; the date is written as month/day/year with two digits
    // each. The file is read after the block, without a CloseDateien: the end of kest has to have
    // closed it.
    EXPECT_EQ(LiesDatei("eigen.txt"), "X.X-Datei    erstellt am 03/07/24 um 09:05:02 \n \n");
}

TEST_F(C1KESTTest, ThrowErrorSchliesstDieDateienUndLoeschtDieModulweitenKopien) {
    Dokument dok(kDokument);
    C1KEST kest("", "", dok.Handle(), 1, 1, 1);
    // The module-wide variables are plain copies of the pointers that kest manages. Once kest
    // closes the files the copies would point to closed ones, so ThrowError has to clear them too,
    // before the exception leaves.
    g_DumpDatei = kest.OpenDumpDatei("");
    g_TestDatei = kest.OpenTestDatei("");
    try {
        kest.ThrowError("Kapitel Ausg fehlt");
        FAIL();
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "Kapitel Ausg fehlt");
        EXPECT_EQ(e.m_Modus, 1);
    }
    EXPECT_EQ(kest.GetDumpDatei(), nullptr);
    EXPECT_EQ(kest.GetTestDatei(), nullptr);
    EXPECT_EQ(g_DumpDatei, nullptr);
    EXPECT_EQ(g_TestDatei, nullptr);
    kest.CloseDateien(); // a second close does nothing
}

TEST_F(C1KESTTest, ErneutesOeffnenLaesstKeineKopieAufEineGeschlosseneDatei) {
    Dokument dok(kDokument);
    C1KEST kest("", "", dok.Handle(), 1, 1, 1);
    g_DumpDatei = kest.OpenDumpDatei("");
    g_TestDatei = kest.OpenTestDatei("");
    ASSERT_NE(g_DumpDatei, nullptr);
    ASSERT_NE(g_TestDatei, nullptr);
    // Opening again closes the first files: the copies must not keep naming them.
    EXPECT_NE(kest.OpenDumpDatei(""), nullptr);
    EXPECT_NE(kest.OpenTestDatei(""), nullptr);
    // The copies become null, they do not move on to the new files: whoever opens again must
    // assign the return value again.
    EXPECT_EQ(g_DumpDatei, nullptr);
    EXPECT_EQ(g_TestDatei, nullptr);
}

TEST_F(C1KESTTest, StatusUndFortschrittAnDenHost) {
    Dokument dok(kDokument);
    // Has to exist before kest, since it records what reaches the host from the construction to
    // the end.
    LaufRecorder recorder;
    {
        C1KEST kest("", "", dok.Handle(), 1, 1, 1);
        kest.SetStatusText("Programmstart");
        EXPECT_EQ(kest.SetProgress(0), 1);
        kest.SetProgress(70);
        kest.SetProgress(50);
        kest.SetProgress(100);
        kest.SetProgress(0);
    }
    // What the progress calls send: 0 goes out as 1, 70 as itself, the step back to 50 repeats 70,
    // 100 as itself, and a new 0 starts again at 1. The closing "e" comes with the end of kest,
    // which is why the block ends before the comparison.
    const std::vector<std::string> erwartet = {"1 Programmstart", "2 ",        "p 1/100", "p 70/100",
                                               "p 70/100",        "p 100/100", "p 1/100", "e"};
    EXPECT_EQ(LaufRecorder::Zeilen(), erwartet);
}

TEST_F(C1KESTTest, OhneHostkanalGehtNichtsAnDenHost) {
    Dokument dok(kDokument);
    LaufRecorder recorder;
    {
        // The fifth argument is the switch to the host: with 0 nothing is sent, not even at the
        // end of the object. The progress is still kept in m_iProzent.
        C1KEST kest("", "", dok.Handle(), 1, 0, 1);
        kest.SetStatusText("Programmstart");
        kest.SetProgress(10);
        EXPECT_EQ(kest.m_iProzent, 10);
    }
    EXPECT_TRUE(LaufRecorder::Zeilen().empty());
}

TEST_F(C1KESTTest, AntwortenDesHosts) {
    Dokument dok(kDokument);
    RUV_HostSetEnv("Projekt", "Neubau   ");
    RUV_HostSetEnv("File/dpfe", "/p/pos x  y");
    RUV_HostSetEnv("gets/LanguageOutput", "2");
    RUV_HostSetEnv("File/dpf", "/p/pos");
    // The answers are set before the construction, which takes them into the members. The fourth
    // argument arrives turned round in m_bPlotGross: 0 here gives 1, the 1 of the second object
    // gives 0.
    C1KEST kest("", "", dok.Handle(), 0, 1, 1);
    EXPECT_EQ(kest.m_Auftrag, "Neubau");
    // The last character goes, and the blanks that stood before it.
    EXPECT_EQ(kest.m_FileDpfe, "/p/pos x");
    EXPECT_EQ(kest.m_LanguageOutput, 2);
    EXPECT_EQ(kest.GetFileDpf(), "/p/pos");
    EXPECT_EQ(kest.m_bPlotGross, 1);
    EXPECT_EQ(kest.m_DLLName.empty(), false);

    RUV_HostSetEnv("File/dpfe", "");
    C1KEST zweite("", "", dok.Handle(), 1, 1, 1);
    // An empty answer has no last character to cut off and stays empty.
    EXPECT_EQ(zweite.m_FileDpfe, "");
    EXPECT_EQ(zweite.m_bPlotGross, 0);
}

TEST_F(C1KESTTest, StammDerLokalisierungsdateien) {
    struct Fall {
        const char *info;
        const char *rootAttribute;
        const char *prog;
        const char *modul;
        const char *stamm;
    };
    // Without bModularisieren="1" the names of the root element are ignored. With it they are
    // taken without outer blanks, and the stem is program plus module: Brix and B4 give BrixB4,
    // while Brix and B2 give Brix alone. A character that does not belong in a file stem, such as
    // the dots and slash of "../x" or the blank in "Br ix", empties the stem but leaves the
    // program name as it was read.
    const Fall faelle[] = {
        {"", R"(progname="Brix" modulename="B2")", "", "", ""},
        {R"(<info bModularisieren="0"/>)", R"(progname="Brix" modulename="B2")", "", "", ""},
        {R"(<info bModularisieren="1"/>)", R"(progname=" Brix " modulename="B2 ")", "Brix", "B2", "Brix"},
        {R"(<info bModularisieren="1"/>)", R"(progname="Brix" modulename="B4")", "Brix", "B4", "BrixB4"},
        {R"(<info bModularisieren="1"/>)", R"(progname="Foo" modulename="Bar")", "Foo", "Bar", "FooBar"},
        {R"(<info bModularisieren="1"/>)", R"(progname="../x" modulename="B1")", "../x", "B1", ""},
        {R"(<info bModularisieren="1"/>)", R"(progname="Br ix" modulename="B1")", "Br ix", "B1", ""},
    };
    for (const Fall &fall : faelle) {
        Dokument dok(Position(Grundkapitel(), fall.rootAttribute, fall.info));
        C1KEST kest("", "", dok.Handle(), 1, 1, 1);
        EXPECT_EQ(kest.m_ProgName, fall.prog);
        EXPECT_EQ(kest.m_ModulName, fall.modul);
        EXPECT_EQ(kest.m_LocFileName, fall.stamm) << fall.rootAttribute;
    }
    // B1 and B3 add nothing to the stem, like B2 above, but this holds for the exact spelling
    // "Brix": with "brix" the module is appended. Underscore, hyphen and digits are allowed in a
    // stem.
    EXPECT_EQ(C1KEST::MakeLocFileName("Brix", "B1"), "Brix");
    EXPECT_EQ(C1KEST::MakeLocFileName("Brix", "B3"), "Brix");
    EXPECT_EQ(C1KEST::MakeLocFileName("brix", "B1"), "brixB1");
    EXPECT_EQ(C1KEST::MakeLocFileName("a_b-1", ""), "a_b-1");
    EXPECT_EQ(C1KEST::MakeLocFileName("a\xE4", ""), ""); // CP1252 ä
    EXPECT_EQ(C1KEST::MakeLocFileName("", ""), "");
}

TEST_F(C1KESTTest, UebersetzungenUeberDieWoerterbuecher) {
    {
        std::ofstream("Statik_o_Brix.txt") << "[KEST Ausgabe]\nLager\tSupport\n";
        std::ofstream("Statik_i_common.txt") << "[KEST Eingabe]\nLager\tBearing\n";
        std::ofstream("Statik_o_.txt") << "[KEST Ausgabe]\nLager\tAppui\n";
    }
    LOC_SetDirectory(ordner.Pfad().string().c_str());
    Dokument modular(Position(Grundkapitel(), R"(progname="Brix" modulename="B1")", R"(<info bModularisieren="1"/>)"));
    C1KEST kest("", "", modular.Handle(), 1, 1, 1);
    // The stem is Brix, so Statik_o_Brix.txt answers. "Feld" is not in it and comes back
    // unchanged.
    EXPECT_EQ(kest.LOC_TranslateX("Lager"), "Support");
    EXPECT_EQ(kest.LOC_TranslateX("Feld"), "Feld");
    // The last parameter chooses the dictionary: true the input one, Statik_i_common.txt, false
    // the output one. There is no Statik_o_common.txt in the folder, so the second call returns
    // its text as it is.
    EXPECT_EQ(kest.LOC_TranslateFile("common", "Lager", true), "Bearing");
    EXPECT_EQ(kest.LOC_TranslateFile("common", "Lager", false), "Lager");

    Dokument einfach(kDokument, "einfach.xml");
    C1KEST ohneStamm("", "", einfach.Handle(), 1, 1, 1);
    // Without modules the stem is empty and the name shrinks to Statik_o_.txt, which is why that
    // file gives the answer.
    EXPECT_EQ(ohneStamm.LOC_TranslateX("Lager"), "Appui");
    LOC_SetDirectory(nullptr);
}

TEST_F(C1KESTTest, VersionDerReportBibliothek) {
    Dokument dok(kDokument);
    C1KEST kest("", "", dok.Handle(), 1, 1, 1);
    EXPECT_EQ(kest.CheckRtfVersion(2.0, 1), 1); // the library's own answer
    struct Fall {
        const char *antwort;
        int ergebnis;
    };
    // An answer needs the leading V and a number of at least the 2.0 asked for: V2.5 passes, V1.9
    // does not. An empty answer, a V alone and a number without V count as not sufficient.
    const Fall faelle[] = {{"V2.0", 1}, {"V2.5", 1}, {"V1.9", 0}, {"", 0}, {"V", 0}, {"2.0", 0}};
    for (const Fall &fall : faelle) {
        RUV_HostSetEnv("KX-Version/ruvavevu", fall.antwort);
        EXPECT_EQ(kest.CheckRtfVersion(2.0, 0), fall.ergebnis) << fall.antwort;
    }
    RUV_HostSetEnv("KX-Version/ruvavevu", "V1.9");
    kest.OpenDumpDatei("");
    // The second argument decides what a version too old leads to: with 0 above the result is 0,
    // with 1 it is an exception. The dump file is opened before to show that this way out closes
    // it.
    EXPECT_EQ(Fehlertext([&] { kest.CheckRtfVersion(2.0, 1); }), "ruvavevu.dll ist nicht korrekt");
    EXPECT_EQ(kest.GetDumpDatei(), nullptr);
}

TEST_F(C1KESTTest, AltesErgebnisWirdBeimAufbauGeloescht) {
    Dokument dok(Position(Grundkapitel()));
    const int root = ZIREV_GetRootElement(dok.Handle());
    ZIREV_SetInt(ZIREV_AddChildElement(root, "result"), "nr", 1);
    ZIREV_SetInt(ZIREV_AddChildElement(root, "result"), "nr", 2);
    { C1KEST kest("", "", dok.Handle(), 1, 1, 1); }
    // Only the first one goes.
    const int rest = ZIREV_FindFirstChild(root, "result");
    // Number 1 was added first, so finding 2 shows that the older entry went; the line below shows
    // that no other is left.
    EXPECT_EQ(ZIREV_GetInt(rest, "nr"), 2);
    EXPECT_EQ(ZIREV_FindNextChild(rest, "result"), 0);
    { C1KEST kest("", "", dok.Handle(), 1, 1, 0); }
    // With 0 as the last argument the construction leaves the result in place.
    EXPECT_GT(ZIREV_FindFirstChild(root, "result"), 0);
}

TEST_F(C1KESTTest, EndeLoeschtDieKombinationsdateien) {
    Dokument dok(kDokument);
    // Both files are there before kest is built and must be gone once it has ended, although this
    // run did not write them.
    std::ofstream("PAVKO_GammaPsi.txt") << "x";
    std::ofstream("PAVKO_KombRegeln.txt") << "x";
    { C1KEST kest("", "", dok.Handle(), 1, 1, 1); }
    EXPECT_FALSE(std::filesystem::exists("PAVKO_GammaPsi.txt"));
    EXPECT_FALSE(std::filesystem::exists("PAVKO_KombRegeln.txt"));
}
