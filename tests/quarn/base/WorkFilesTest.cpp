// Work files of a run and the defaults of the blocks: where each file lies, which ones survive the end of a run,
// and the default values.
#include "QuarnTestSupport.h"

#include "platform/DateTime.h"
#include "platform/ResultCaches.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/run/MainRoutine.h"
#include "quarn/base/Messages.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/WorkFiles.h"
#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarn;
using quarntest::Document;
using quarntest::FilesBelow;
using quarntest::Position;
using quarntest::Workspace;

namespace {

class WorkFiles : public ::testing::Test {
protected:
    WorkFiles() : doc(Position(), "pos.xml") {}
    ~WorkFiles() override {
        CloseAllUnits();
        EndRunTempFolder(false);
    }
    // The run up to the work files, as the main routine starts it.
    void Start() {
        ResetAllBlocks();
        blk::KESTMODUL.MODULNAME = "QuarnDINr";
        ASSERT_EQ(MKEST_INIT(doc.Handle(), 1, kModuleInstance), 1);
        blk::SUSIAUSTAUSCH.LSTABMEM = kTrue;
        INITRAV();
    }
    std::vector<std::string> TempFiles() const { return FilesBelow(ws.Temp()); }

    Workspace ws;
    Document doc;
};

} // namespace

TEST_F(WorkFiles, NormalerLaufLegtAllesInDenLaufordner) {
    Start();
    const std::string folder = RunTempFolder();
    const std::string run = std::filesystem::path(folder).parent_path().filename().string();
    EXPECT_EQ(TempFiles(),
              (std::vector<std::string>{run + "/DUZI_HNeu.TMP", run + "/NG1_HNeu.TMP", run + "/NG5_HNeu.TMP",
                                        run + "/NG7_HNeu.TMP", run + "/TRAVLAST.TMP"}));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(FilesBelow(ws.Folder() / "tmp").size(), 5u);
    EXPECT_FALSE(std::filesystem::exists("X.X"));
    EXPECT_EQ(blk::QUERMATE.UEBERGABEDATEI.Trimmed(), "pos.kxc");
    EXPECT_EQ(UnitFileName(26), "NUL");
    EXPECT_EQ(UnitFileName(10), "NUL");

    CLOSEDAT();
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_TRUE(UnitIsOpen(26)); // the null device stays until the end of the run
    EXPECT_FALSE(UnitIsOpen(20));
}

TEST_F(WorkFiles, EntwicklerBehaeltDieSatzdateiUndDasProtokoll) {
    Workspace::Developer(true);
    plat::SetFixedLocalTime(plat::LocalTime{2007, 3, 5, 9, 7, 3, 45, 1});
    Start();
    plat::SetFixedLocalTime(std::nullopt);
    EXPECT_TRUE(std::filesystem::exists("TRAVLAST.TMP"));
    CLOSEDAT();
    const std::string run = std::filesystem::path(RunTempFolder()).parent_path().filename().string();
    EXPECT_EQ(TempFiles(), std::vector<std::string>{run + "/NG1_HNeu.TMP"});
    EXPECT_FALSE(std::filesystem::exists("TRAVLAST.TMP"));
    EXPECT_EQ(quarntest::ReadFile("X.X"),
              "Datei X.X         Kanal    10    erstellt am:  5. 3.2007 um  9. 7. 3:  45\n");
}

TEST_F(WorkFiles, UebrigeDateienWerdenWiederverwendet) {
    Workspace::Developer(true);
    { std::ofstream("TRAVLAST.TMP") << "alt"; }
    { std::ofstream("X.X") << "alt\nalt\n"; }
    Start();
    EXPECT_EQ(quarntest::ReadFile("TRAVLAST.TMP"), "");
    EXPECT_EQ(quarntest::ReadFile("X.X").rfind("Datei X.X", 0), 0u);
    EXPECT_EQ(quarntest::ReadFile("X.X").find("alt"), std::string::npos);
}

TEST_F(WorkFiles, UnbeschreibbarerTemporaererOrdnerStopptDenLauf) {
    // A temporary "folder" that is a file: no folder can be made below it, whoever runs the test.
    { std::ofstream("kein_ordner") << "x"; }
    ::setenv("TMPDIR", (ws.Folder() / "kein_ordner").c_str(), 1);
    EXPECT_THROW(Start(), QuarnStop);
    ASSERT_EQ(Workspace::Boxes().size(), 1u);
    EXPECT_EQ(Workspace::Boxes()[0].text, "Fehler beim öffnen der Hilfs-Dateien: Ordner " +
                                              (ws.Folder() / "kein_ordner").string() + "/: Not a directory");
    for (const int unit : {20, 5, 6, 14, 9})
        EXPECT_FALSE(UnitIsOpen(unit)) << unit;
    EXPECT_EQ(FilesBelow(ws.Folder()), (std::vector<std::string>{"kein_ordner", "pos.xml"}));
}

// A work file that cannot take a record (a full disk; here the device that is always full) names the file and the
// system's reason instead of ending the run with a general message.
TEST_F(WorkFiles, VollePlatteNenntDieDateiUndDenGrund) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "bytes kept in memory" : "file only");
        plat::SetResultCachesEnabled(kept);
        ASSERT_TRUE(OpenUnit(120, "/dev/full", UnitAccess::Direct, 8));
        try {
            WriteUnitRecord(120, 1, "abcdefgh", 8);
            ADD_FAILURE() << "the write succeeded";
        } catch (const C1Exception &e) {
            EXPECT_EQ(e.m_Text, "Die Hilfsdatei /dev/full kann nicht geschrieben werden: No space left on device");
        }
        CloseUnit(120, false);
    }
    plat::SetResultCachesEnabled(true);
}

TEST_F(WorkFiles, VorgabewerteDerBloecke) {
    ResetAllBlocks();
    blk::STEUERUNG.PSI0(7) = 0.9f;
    INIT_WERTE();
    const auto &qm = blk::QUERMATE;
    EXPECT_EQ(qm.BETONNAME.Str(), "C20/25");
    EXPECT_EQ(qm.BETONKAT.Str(), "N");
    EXPECT_EQ(std::vector<float>({qm.FCK, qm.FCTM, qm.TAU, qm.EPSILON_C1U, qm.ECM, qm.GAMMA_CG, qm.GAMMA_CA}),
              std::vector<float>({20.0f, 2.2f, 0.28f, 3.5f, 29000.0f, 1.5f, 1.3f}));
    EXPECT_EQ(qm.STAHLNAME.Trimmed(), "BSt 500S");
    EXPECT_EQ(qm.STAHLNAME_S.Trimmed(), "BSt 500S");
    EXPECT_EQ(std::vector<float>({qm.FYK, qm.FTK, qm.ES, qm.EPSILON_YD, qm.EPSILON_SZUL, qm.GAMMA_SG, qm.GAMMA_SA}),
              std::vector<float>({500.0f, 550.0f, 200000.0f, 2.17f, 20.0f, 1.15f, 1.0f}));
    EXPECT_EQ(std::vector<float>(
                  {qm.FYK_S, qm.FTK_S, qm.ES_S, qm.EPSILON_YD_S, qm.EPSILON_SZUL_S, qm.GAMMA_SG_S, qm.GAMMA_SA_S}),
              std::vector<float>({500.0f, 550.0f, 200000.0f, 2.17f, 20.0f, 1.15f, 1.0f}));
    EXPECT_EQ(qm.DUK, 1);
    EXPECT_EQ(qm.DUK_S, 1);

    const auto &st = blk::STEUERUNG;
    EXPECT_EQ(std::vector<int>({st.UMLEINGABE, st.UMLDUKTIL, st.UMLNORMAL, st.MINDESTSTUETZMOMENT, st.BIEGEOPTE,
                                st.DRUCKZONENBEGRENZUNG, st.BIEGEOPTA, st.BIEGEOPTB, st.BIEGEOPTC, st.BIEGEOPTD,
                                st.VERAENDERLICHEHOEHE, st.AUFLAGERNAHEEINZELLASTEN, st.FELDBEWEHRUNGSTAFFELN,
                                st.SCHUBOPTA, st.SCHUBOPTB, st.SCHUBOPTC}),
              std::vector<int>({0, 20, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(st.SCHUBWINKEL, 90.0f);

    const auto &nw = blk::NACHWEISE;
    EXPECT_EQ(std::vector<float>({nw.GAMMA_G_UNGUENSTIG, nw.GAMMA_G_GUENSTIG, nw.GAMMA_Q_UNGUENSTIG,
                                  nw.GAMMA_Q_GUENSTIG, nw.GAMMA_P_UNGUENSTIG, nw.GAMMA_P_GUENSTIG, nw.GAMMA_A,
                                  nw.GAMMA_G_SUP, nw.GAMMA_G_INF, nw.PHI, nw.EPS, nw.FCTEFF, nw.FAKTORDRUCKSELTEN,
                                  nw.FAKTORDRUCKQUASI, nw.FAKTORZUG, nw.FAKTORZUG2}),
              std::vector<float>({1.35f, 1.0f, 1.5f, 0.0f, 1.0f, 1.0f, 1.0f, 1.1f, 0.9f, 1.66f, 0.00032f, 3.0f, 0.6f,
                                  0.45f, 0.8f, 0.8f}));
    EXPECT_EQ(std::vector<int>({nw.ZUSTANDI, nw.ZUSTANDII, nw.RISSLAST, nw.ZWANG, nw.RISSKLASSE,
                                nw.STABDURCHMESSERGESCHAETZT, nw.STABBUENDEL, nw.KOMBINATIONSART}),
              std::vector<int>({1, 2, 1, 2, 4, 10, 0, 3}));

    const float psi[6][3] = {{0.7f, 0.5f, 0.3f}, {0.8f, 0.8f, 0.5f}, {0.8f, 0.8f, 0.8f},
                             {0.6f, 0.5f, 0.0f}, {0.7f, 0.2f, 0.0f}, {0.8f, 0.7f, 0.5f}};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(st.PSI0(row), psi[row - 1][0]) << row;
        EXPECT_EQ(st.PSI1(row), psi[row - 1][1]) << row;
        EXPECT_EQ(st.PSI2(row), psi[row - 1][2]) << row;
    }
    EXPECT_EQ(st.PSI0(7), 0.9f); // rows 7 to 30 are not defaults
    for (int s = 1; s <= 21; ++s)
        EXPECT_EQ(blk::SCHNITTWERTE.DELTAUML(s), 1.0f);
    for (int e = 1; e <= 20; ++e) {
        EXPECT_EQ(blk::EINWIRKUNG.KATEGORIE(e), 1);
        EXPECT_EQ(blk::EINWIRKUNG.ANZLF(e), 0);
    }
    for (int k = 1; k <= 1000; ++k)
        EXPECT_EQ(blk::KOMBTAB.ANZ(k), 0);
    EXPECT_EQ(blk::LASTSTEU.IPLOTINIT, 0);
}

TEST_F(WorkFiles, SatzdateiVerweigertSaetzeHinterDemEnde) {
    ASSERT_TRUE(OpenUnit(5, "d.bin", UnitAccess::Direct, 8));
    const char rec[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    WriteUnitRecord(5, 2, rec, sizeof rec);
    char back[8] = {};
    ReadUnitRecord(5, 2, back, sizeof back);
    EXPECT_EQ(std::string(back, 8), std::string(rec, 8));
    ReadUnitRecord(5, 1, back, sizeof back); // the gap before record 2 reads as zeros
    EXPECT_EQ(std::string(back, 8), std::string(8, '\0'));
    EXPECT_THROW(ReadUnitRecord(5, 3, back, sizeof back), std::runtime_error);
    EXPECT_THROW(ReadUnitRecord(5, 0, back, sizeof back), std::runtime_error);
    EXPECT_THROW(ReadUnitRecord(7, 1, back, sizeof back), std::runtime_error);
    EXPECT_EQ(std::filesystem::file_size("d.bin"), 16u);
}

// The records read back are the bytes on disk, whether the unit keeps the file's bytes in memory or reads the file
// each time: an existing file's records, a write beyond the end (the gap reads as zeros), a write shorter than a
// record, and the refusal of a record beyond the end.
TEST_F(WorkFiles, SatzdateiMitUndOhneZwischenspeicherGleich) {
    const bool before = plat::ResultCachesEnabled();
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "with caches" : "without caches");
        plat::SetResultCachesEnabled(keep);
        {
            std::ofstream old("e.bin", std::ios::binary);
            old << "aaaabbbbcccc";
        }
        ASSERT_TRUE(OpenUnit(6, "e.bin", UnitAccess::Direct, 4));
        char back[4] = {};
        ReadUnitRecord(6, 2, back, sizeof back);
        EXPECT_EQ(std::string(back, 4), "bbbb");
        WriteUnitRecord(6, 5, "eeee", 4);
        WriteUnitRecord(6, 1, "xy", 2);
        ReadUnitRecord(6, 1, back, sizeof back);
        EXPECT_EQ(std::string(back, 4), "xyaa");
        ReadUnitRecord(6, 4, back, sizeof back);
        EXPECT_EQ(std::string(back, 4), std::string(4, '\0'));
        ReadUnitRecord(6, 5, back, sizeof back);
        EXPECT_EQ(std::string(back, 4), "eeee");
        EXPECT_THROW(ReadUnitRecord(6, 6, back, sizeof back), std::runtime_error);
        CloseUnit(6, false);
        EXPECT_EQ(quarntest::ReadFile("e.bin"), std::string("xyaabbbbcccc") + std::string(4, '\0') + "eeee");
        ASSERT_TRUE(OpenUnit(6, "e.bin", UnitAccess::ReadOnly, 4));
        ReadUnitRecord(6, 5, back, sizeof back);
        EXPECT_EQ(std::string(back, 4), "eeee");
        CloseUnit(6, true);
    }
    plat::SetResultCachesEnabled(before);
}
