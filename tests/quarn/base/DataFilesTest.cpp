// The suite's data files: the common folder, the file names of both layouts and the read-only openers.
#include "QuarnTestSupport.h"

#include "platform/ruvavevu/ruvavevu_host.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DataFiles.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/Utilities.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

class DataFiles : public quarntest::StartedRun {
protected:
    // An empty list gives "" because back() on an empty vector is undefined; a missing box then
    // shows as a failed comparison.
    std::string LastBox() const { return Workspace::Boxes().empty() ? "" : Workspace::Boxes().back().text; }
};

} // namespace

TEST_F(DataFiles, GemeinsamerOrdner) {
    // The separator is added when the folder has none at its end, so both spellings give one path,
    // and the blanks after the file name are dropped.
    for (const char *common : {"/data/kest", "/data/kest/"}) {
        RUV_HostSetEnv("Common", common);
        EXPECT_EQ(TrimRight(GETKESTPATH("Mate.Kest  ")), "/data/kest/Mate.Kest") << common;
    }
    // Two characters are the shortest folder accepted here; the loop below shows that one
    // character or none stops the run.
    RUV_HostSetEnv("Common", "ab");
    EXPECT_EQ(TrimRight(GETKESTPATH("x")), "ab/x");
    for (const char *common : {"/", "a", ""}) {
        // The expected message is the same in each pass, so a box left from the pass before would
        // hide a missing one.
        Workspace::Boxes().clear();
        RUV_HostSetEnv("Common", common);
        EXPECT_THROW(GETKESTPATH("Mate.Kest"), QuarnStop) << common;
        EXPECT_EQ(LastBox(), "Fehler in GetKestPath !!");
    }
    // 251 characters of folder, a separator and the 9 of "Mate.Kest" make 261.
    RUV_HostSetEnv("Common", ("/" + std::string(250, 'd')).c_str());
    EXPECT_THROW(GETKESTPATH("Mate.Kest"), QuarnStop); // would not fit 256 characters
}

TEST_F(DataFiles, DateinamenBeiderAblagen) {
    RUV_HostSetEnv("Common", "/data/kest");
    RUV_HostSetEnv("gets/Material", "/neu/Material.db  ");
    RUV_HostSetEnv("gets/Profil", "/neu/Profile.db");
    // With the option at 1 the names are built from the common folder, although gets/Material and
    // gets/Profil are set; with 0 those two entries are used.
    RUV_HostSetEnv("Option/alt", "1");
    EXPECT_EQ(TrimRight(GETMATEFILENAME()), "/data/kest/Mate.Kest");
    EXPECT_EQ(TrimRight(GETPROFILFILENAME()), "/data/kest/Profil.Kest");
    EXPECT_EQ(TrimRight(GETNAGELFILENAME()), "/data/kest/Nagel.Kest");
    EXPECT_EQ(TrimRight(GETDUEBELFILENAME()), "/data/kest/Duebel.Kest");
    EXPECT_EQ(TrimRight(GETBSTFILENAME()), "/data/kest/Bst.Kest");
    RUV_HostSetEnv("Option/alt", "0");
    // The entry's own trailing blanks are cut before the name is filled up to 256 characters.
    EXPECT_EQ(GETMATEFILENAME(), Padded("/neu/Material.db", 256));
    EXPECT_EQ(TrimRight(GETPROFILFILENAME()), "/neu/Profile.db");
    // Where no name is found the result is 256 blanks and not a stop, so a caller has to test for
    // a blank name.
    EXPECT_EQ(GETBSTFILENAME(), std::string(256, ' '));
}

TEST_F(DataFiles, OeffnerLesenNur) {
    { std::ofstream("gegeben.dat") << "gegeben"; }
    { std::ofstream("vorgabe.dat") << "vorgabe"; }
    // Taken before the first opening and compared at the end, to show that opening and reopening
    // leave the file's time unchanged.
    const auto stamp = std::filesystem::last_write_time("gegeben.dat");
    RUV_HostSetEnv("gets/Profil", "vorgabe.dat");
    RUV_HostSetEnv("gets/Nagel", "vorgabe.dat");
    RUV_HostSetEnv("gets/Duebel", "fehlt.dat");

    int unit = 0;
    // The result tells which file was opened: 1 for the one named by the caller, 2 for the default
    // from the gets entry. A unit of 0 asks for a free one.
    EXPECT_EQ(IOPENPROFILFILE(unit, "gegeben.dat   "), 1);
    EXPECT_EQ(unit, 101); // a free unit, written back
    EXPECT_EQ(UnitFileName(101), "gegeben.dat");
    // Unit 101 is still connected to gegeben.dat here; the opener moves it to the default file
    // instead of failing.
    EXPECT_EQ(IOPENPROFILFILE(unit, "   "), 2);
    EXPECT_EQ(UnitFileName(101), "vorgabe.dat");
    int nagel = 7;
    EXPECT_EQ(IOPENNAGELFILE(nagel, "fehlt.dat"), 2);
    EXPECT_EQ(nagel, 7);
    int duebel = 8;
    // Both the named file and the default are missing, which stops the run. The checks below make
    // sure that neither was created by the attempt.
    EXPECT_THROW(IOPENDUEBELFILE(duebel, "auchfehlt.dat"), QuarnStop);
    EXPECT_EQ(LastBox(), "Fehler in OpenDuebelFile");
    EXPECT_FALSE(std::filesystem::exists("auchfehlt.dat"));
    EXPECT_FALSE(std::filesystem::exists("fehlt.dat"));
    EXPECT_EQ(quarntest::ReadFile("gegeben.dat"), "gegeben");
    EXPECT_EQ(std::filesystem::last_write_time("gegeben.dat"), stamp);
    // The unit was opened for reading, so a write must raise instead of changing the suite's data.
    EXPECT_THROW(WriteUnitRecord(101, 1, "x", 1), std::runtime_error);
}

TEST_F(DataFiles, MeldungenDerOeffner) {
    struct Fall {
        int (*opener)(int &, std::string_view);
        const char *message;
    };
    const Fall faelle[] = {{IOPENPROFILFILE, "Fehler in OpenProfilFile"},
                           {IOPENNAGELFILE, "Fehler in OpenNagelFile"},
                           {IOPENDUEBELFILE, "Fehler in OpenDuebelFile"}};
    // Unit 5 stands for a work file that is open when the error comes. It is opened anew in each
    // pass because the stop in the pass before has closed it.
    for (const Fall &f : faelle) {
        blk::STEUERUNG.IUNG5 = 5;
        ASSERT_TRUE(OpenUnit(5, "NG5.TMP", UnitAccess::Direct, 16));
        int unit = 0;
        EXPECT_THROW(f.opener(unit, ""), QuarnStop);
        EXPECT_EQ(LastBox(), f.message);
        EXPECT_FALSE(UnitIsOpen(5)); // the stop closed the work files
    }
}

TEST_F(DataFiles, EntwicklerProtokoll) {
    int unit = 40;
    // Without developer mode the log is connected to "NUL" and the result is −1: writing to the
    // unit still works, but liste.txt is not created.
    EXPECT_EQ(IOPENXXXFILE(unit, "liste.txt"), -1);
    EXPECT_EQ(UnitFileName(40), "NUL");
    EXPECT_EQ(IOPENXXXFILE(unit, "liste.txt"), 0); // the unit is connected already
    EXPECT_FALSE(std::filesystem::exists("liste.txt"));

    Workspace::Developer(true);
    int zero = 0;
    EXPECT_EQ(IOPENXXXFILE(zero, "liste.txt"), 1);
    EXPECT_EQ(zero, 101);
    int other = 41;
    EXPECT_EQ(IOPENXXXFILE(other, "liste.txt"), 0); // the file is open on a unit
    // The file has to be released first: while it is open on a unit, a further opening returns 0,
    // as just shown.
    CloseAllUnits();
    int blank = 42;
    EXPECT_EQ(IOPENXXXFILE(blank, "   "), 2);
    EXPECT_EQ(UnitFileName(42), "X.X");
    CloseAllUnits();
    // A folder of that name cannot be opened as a file, which forces the fallback without relying
    // on access rights.
    std::filesystem::create_directory("ordner");
    int folder = 43;
    EXPECT_EQ(IOPENXXXFILE(folder, "ordner"), 2); // cannot be opened: "X.X" instead
    // rfind with position 0 tests for a prefix, so the time that follows is left out of the
    // comparison. The unit in the heading is the 101 assigned above, not the 0 passed in.
    EXPECT_EQ(quarntest::ReadFile("liste.txt").rfind("Datei liste.txt   Kanal   101    erstellt am: ", 0), 0u);
}
