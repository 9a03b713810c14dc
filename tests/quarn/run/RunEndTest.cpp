// How a run ends: a stop, a C1Exception and any other failure each end it in order with result 0, the files
// closed and the run's folder removed; the next run starts afresh.
#include "../base/QuarnTestSupport.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/run/MainRoutine.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"
#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quarn;
using quarntest::Document;
using quarntest::FilesBelow;
using quarntest::Position;
using quarntest::Workspace;

namespace {

// Each test gets its own workspace and document and reads the outcome from the message boxes, the
// report file and what remains in the folders.
class RunEnd : public ::testing::Test {
protected:
    RunEnd() : doc(Position(), "pos.xml") {}
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto &b : Workspace::Boxes())
            texts.push_back(b.text);
        return texts;
    }
    // Nothing left open, nothing left in the temporary folder.
    void ExpectClean() const {
        for (const int unit : {5, 6, 9, 10, 14, 20, 26})
            EXPECT_FALSE(UnitIsOpen(unit)) << unit;
        EXPECT_TRUE(FilesBelow(ws.Temp()).empty());
    }
    // Declared before doc because members are constructed in this order: doc puts pos.xml into the
    // folder that ws sets up, and is destroyed before ws.
    Workspace ws;
    Document doc;
};

} // namespace

TEST_F(RunEnd, ErsteFehlendeStufeStopptGeordnet) {
    EXPECT_EQ(QuarnCalc(doc.Handle(), 1), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Kapitel Material nicht vorhanden"});
    EXPECT_EQ(Workspace::Boxes()[0].flags, 0u); // the reader's own box: OK button, no icon
    EXPECT_EQ(doc.Count("result"), 1);
    ExpectClean();
    EXPECT_EQ(FilesBelow(ws.Folder()), std::vector<std::string>{"pos.xml"});
}

TEST_F(RunEnd, AndererFehlerHeisstBerechnungAbgebrochen) {
    ::setenv("QUARN_TEST_FAULT", "1", 1);
    EXPECT_EQ(QuarnCalc(doc.Handle(), 1), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Berechnung abgebrochen"});
    ExpectClean();

    ::unsetenv("QUARN_TEST_FAULT");
    // The box list is static and keeps the first run's text, which the comparison below would
    // otherwise find as well.
    Workspace::Boxes().clear();
    EXPECT_EQ(QuarnCalc(doc.Handle(), 1), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Kapitel Material nicht vorhanden"});
    ExpectClean();
}

TEST_F(RunEnd, IndexAusserhalbEndetWieJederAndereFehler) {
    // GuardedRun is called directly: an index that IPKT1 does not hold raises an exception inside
    // the lambda, which becomes the general text and result 0.
    EXPECT_EQ(GuardedRun([] { return static_cast<int>(blk::STEUERUNG.IPKT1(21)); }), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Berechnung abgebrochen"});
}

TEST_F(RunEnd, C1ExceptionZeigtIhrenTextInFensterUndBericht) {
    const int result = GuardedRun([&] {
        // The lambda sets up just enough of a run for the exception's text to reach pos.rtf: the
        // document is bound first, then the report is opened.
        blk::KESTMODUL.MODULNAME = "QuarnDINr";
        MKEST_INIT(doc.Handle(), 1, kModuleInstance);
        // The explicit length gives a string holding one NUL character; the literal alone would
        // give an empty string.
        blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("\0", 1));
        throw C1Exception("Test");
        // Not reached; it gives the lambda the return type int, and a result of 1 would show that
        // the exception had not ended the run.
        return 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Test"});
    EXPECT_NE(quarntest::ReadFile("pos.rtf").find("Test"), std::string::npos);
    ExpectClean();

    ::setenv("QUARN_TEST_FAULT", "C1Exception", 1);
    Workspace::Boxes().clear();
    EXPECT_EQ(QuarnCalc(doc.Handle(), 1), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Test"});
    ExpectClean();
}

TEST_F(RunEnd, EntwicklerBehaeltDenLaufordner) {
    Workspace::Developer(true);
    EXPECT_EQ(QuarnCalc(doc.Handle(), 1), 0);
    const auto files = FilesBelow(ws.Temp());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]).filename(), "NG1_HNeu.TMP");
    EXPECT_EQ(FilesBelow(ws.Folder()).size(), 3u); // pos.xml, X.X and the kept member-record file
    EXPECT_TRUE(std::filesystem::exists("X.X"));
}

TEST(Schalter, RissbreitenklasseUndUmlagerung) {
    struct Fall {
        float wk;
        int klasse;
    };
    // Each bound belongs to the lower class: 0.2 gives 2, 0.21 gives 3, 0.3 still gives 3 and 0.31
    // gives 4. The comparison has to hold in float, since 0.2f is slightly larger than the double
    // 0.2 and would slip into class 3.
    for (const Fall f : {Fall{0.2f, 2}, Fall{0.21f, 3}, Fall{0.3f, 3}, Fall{0.31f, 4}, Fall{0.4f, 4}}) {
        ResetAllBlocks();
        blk::NACHWEISE.WK = f.wk;
        DeriveInputSwitches();
        EXPECT_EQ(blk::NACHWEISE.RISSKLASSE, f.klasse) << f.wk;
    }
    struct Umlagerung {
        int normal, duktil, mindest;
        int iumlag, imindm;
    };
    // UMLNORMAL 1 or UMLDUKTIL 15 alone switches IUMLAG on, while MINDESTSTUETZMOMENT sets IMINDM
    // at 1 but not at 0 or -1.
    for (const Umlagerung u : {Umlagerung{0, 0, 1, 0, 1}, Umlagerung{1, 0, 0, 1, 0}, Umlagerung{0, 15, -1, 1, 0}}) {
        ResetAllBlocks();
        blk::STEUERUNG.UMLNORMAL = u.normal;
        blk::STEUERUNG.UMLDUKTIL = u.duktil;
        blk::STEUERUNG.MINDESTSTUETZMOMENT = u.mindest;
        // Preset to 1 so that the 0 expected below can only come from DeriveInputSwitches.
        blk::STEUERUNG.BIEGEOPTA = 1;
        DeriveInputSwitches();
        EXPECT_EQ(blk::LASTSTEU.IUMLAG, u.iumlag);
        EXPECT_EQ(blk::LASTSTEU.IMINDM, u.imindm);
        EXPECT_EQ(blk::STEUERUNG.BIEGEOPTA, 0);
        EXPECT_EQ(blk::STEUERUNG.SCHUBWINKEL, 90.0f);
    }
}

TEST(Schalter, EinFeldOderEinLastfall) {
    struct Fall {
        int nfeld, nol;
        bool mindest, umlagerung;
    };
    // The switches start at 1, so the cases show what is taken away: one span clears them all,
    // three spans with NOL 1 clear only IUMLAG and UMLNORMAL, two spans with NOL 4 clear none.
    for (const Fall f : {Fall{1, 5, false, false}, Fall{3, 1, true, false}, Fall{2, 4, true, true}}) {
        ResetAllBlocks();
        blk::STEUERUNG.NFELD = f.nfeld;
        blk::STEUERUNG.NOL = f.nol;
        blk::STEUERUNG.MINDESTSTUETZMOMENT = 1;
        blk::LASTSTEU.IMINDM = 1;
        blk::STEUERUNG.UMLNORMAL = 1;
        blk::LASTSTEU.IUMLAG = 1;
        RestrictSwitchesToSystem();
        EXPECT_EQ(blk::LASTSTEU.IMINDM == 1, f.mindest) << f.nfeld << " " << f.nol;
        EXPECT_EQ(blk::LASTSTEU.IUMLAG == 1, f.umlagerung) << f.nfeld << " " << f.nol;
        EXPECT_EQ(blk::STEUERUNG.UMLNORMAL == 1, f.umlagerung);
    }
}
