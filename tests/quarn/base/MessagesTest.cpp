// Stop messages: the caller's text or the numbered message of the string table, into the open report and a
// message box; the work files closed and the run ended.
#include "QuarnTestSupport.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

// The number passed to a stop is an offset into the string table: with the basis 560, message 5 is
// entry 565 and message 19 is entry 579. The basis is set in this constructor because the base
// constructor resets the blocks before this body runs.
class Messages : public quarntest::StartedRun {
protected:
    Messages() { blk::SYSTGEOM.IMELDBASIS = 560; }
    // The length 14 is given so that the two closing NULs (12 characters + 2) belong to the
    // string; without it the string would end at the first NUL.
    void OpenReport() { blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("Name=KX-OLVA\0\0", 14)); }
    std::string Report() const { return quarntest::ReadFile(ws.Folder() / "pos.rtf"); }
};

} // namespace

TEST_F(Messages, NummerOderEigenerText) {
    struct Fall {
        int n;
        std::string box;
    };
    // Zero, a negative number and a number without a usable entry fall back to the caller's text,
    // which the box shows without its trailing blanks.
    const Fall faelle[] = {
        {12, "eigener Text"}, // marker "X": the caller's text
        {0, "eigener Text"},
        {-3, "eigener Text"},
        {19, "eigener Text"}, // no entry 579
        {5, "zuviele Felder"},
        {1, "Fehler beim Öffnen der Übergabedatei"},
        {26, "Es wurde nicht das richtige Rechenprogramm gestartet"},
    };
    for (const Fall &f : faelle) {
        // The recorder is shared by all passes, so it is emptied to make index 0 the box of this
        // case.
        Workspace::Boxes().clear();
        EXPECT_THROW(MELDSTOP1(f.n, "eigener Text   "), QuarnStop);
        ASSERT_EQ(Workspace::Boxes().size(), 1u) << f.n;
        EXPECT_EQ(Workspace::Boxes()[0].text, f.box) << f.n;
        EXPECT_EQ(Workspace::Boxes()[0].flags, kStopBoxStyle);
    }
}

TEST_F(Messages, NummerierteMeldungImOffenenBericht) {
    OpenReport();
    ASSERT_TRUE(ReportIsOpen());
    EXPECT_THROW(MELDSTOP1(5, "t"), QuarnStop);
    const std::string rtf = Report();
    EXPECT_NE(rtf.find("zuviele Felder"), std::string::npos);
    EXPECT_EQ(rtf.find("W zuviele"), std::string::npos);
    ASSERT_EQ(Workspace::Boxes().size(), 1u);
    EXPECT_EQ(Workspace::Boxes()[0].text, "zuviele Felder");
}

TEST_F(Messages, StoppMitEigenemTextImBericht) {
    OpenReport();
    EXPECT_THROW(MELDSTOP("Noch nicht verfügbar: LIESXML   "), QuarnStop);
    // The search ends before the umlaut, since RTF may store such a character as an escape
    // sequence.
    EXPECT_NE(Report().find("Noch nicht verf"), std::string::npos);
    ASSERT_EQ(Workspace::Boxes().size(), 1u);
    EXPECT_EQ(Workspace::Boxes()[0].text, "Noch nicht verfügbar: LIESXML");
    EXPECT_EQ(Workspace::Boxes()[0].flags, 0x1010u);
}

TEST_F(Messages, VorDemOeffnenNurDasMeldungsfenster) {
    EXPECT_THROW(MELDSTOP1(5, "t"), QuarnStop);
    EXPECT_FALSE(std::filesystem::exists(ws.Folder() / "pos.rtf"));
    ASSERT_EQ(Workspace::Boxes().size(), 1u);

    // A later run starts with no open report, although the run before opened one.
    OpenReport();
    // Repeats the start made by the base fixture within the same process. The basis has to be set
    // again after the reset, and the file left by OpenReport has to go, or the last exists check
    // would find the old report.
    ResetAllBlocks();
    blk::KESTMODUL.MODULNAME = "QuarnDINr";
    ASSERT_EQ(MKEST_INIT(doc.Handle(), 1, kModuleInstance), 1);
    blk::SYSTGEOM.IMELDBASIS = 560;
    std::filesystem::remove(ws.Folder() / "pos.rtf");
    Workspace::Boxes().clear();
    EXPECT_THROW(MELDSTOP1(5, "t"), QuarnStop);
    EXPECT_FALSE(std::filesystem::exists(ws.Folder() / "pos.rtf"));
    EXPECT_EQ(Workspace::Boxes().size(), 1u);
}

TEST_F(Messages, OhneAusgabeWederBerichtNochFensterAberStopp) {
    OpenReport();
    // This flag silences the report and the box, but the exception still has to end the run.
    blk::KESTFLAGS.KEINEAUSGABE = 1;
    EXPECT_THROW(MELDSTOP("still"), QuarnStop);
    EXPECT_THROW(MELDSTOP1(5, "still"), QuarnStop);
    EXPECT_TRUE(Workspace::Boxes().empty());
    EXPECT_EQ(Report().find("still"), std::string::npos);
}

TEST_F(Messages, StoppSchliesstDieArbeitsdateien) {
    blk::STEUERUNG.IUNG5 = 5;
    blk::STEUERUNG.IULIST = 10;
    // The stop does more than close unit 5: NG5.TMP is gone from the work folder afterwards.
    ASSERT_TRUE(OpenUnit(5, "NG5.TMP", UnitAccess::Direct, 16));
    ASSERT_TRUE(OpenUnit(10, "NUL", UnitAccess::Sequential));
    EXPECT_THROW(MELDSTOP("x"), QuarnStop);
    EXPECT_FALSE(UnitIsOpen(5));
    EXPECT_FALSE(UnitIsOpen(10));
    EXPECT_FALSE(std::filesystem::exists("NG5.TMP"));
}

TEST_F(Messages, VariantenOhneAufrufer) {
    EXPECT_EQ(MELDWARN1("Hinweis   "), 0);
    EXPECT_THROW(MELDSTOP2("abc"), QuarnStop);
    EXPECT_THROW(MELDSTOP3("datei.txt  ", 7), QuarnStop);
    EXPECT_THROW(MELDSTOP4("datei.txt", 12), QuarnStop);
    std::vector<std::string> texts;
    for (const auto &b : Workspace::Boxes())
        texts.push_back(b.text);
    // The boxes are recorded in call order. MELDWARN1 returns 0 and lets its caller go on, the
    // other three throw. The file name is trimmed before three blanks and the number follow.
    EXPECT_EQ(texts, (std::vector<std::string>{"Hinweis", "Fehler in Eingabedatei: abc",
                                               "Fehler beim Öffnen der Eingabedatei: datei.txt   7",
                                               "Fehler beim Öffnen der Datei: datei.txt   12"}));
    // The warning keeps the report open.
    OpenReport();
    // MELDWARN throws as well, so its caller cannot go on the way it can after MELDWARN1.
    EXPECT_THROW(MELDWARN(5, "w"), QuarnStop);
    EXPECT_TRUE(ReportIsOpen());
    EXPECT_EQ(TRACEWRITE("vor rtf_init"), 0);
}

TEST_F(Messages, FortschrittGehtAnDieStatuszeile) {
    // Only the trimmed text is expected on the status line; the 3 and the two float values do not
    // appear in it.
    EXPECT_EQ(MELDSCR(3, "Gleichungssystem   ", 1.0f, 2.0f), 0);
    ASSERT_FALSE(Workspace::StatusLines().empty());
    EXPECT_EQ(Workspace::StatusLines().back(), "Gleichungssystem");
}
