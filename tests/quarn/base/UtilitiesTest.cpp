// Small routines of the common library: texts, characters of code page 850, line intersections, the date text.
#include "QuarnTestSupport.h"

#include "platform/DateTime.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/Utilities.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quarn;

TEST(Datumstext, FestesDatumInDerSpaltenordnung) {
    plat::SetFixedLocalTime(plat::LocalTime{2007, 3, 5, 9, 7, 3, 45, 1});
    const std::string text = GETDATUMZEIT(64);
    plat::SetFixedLocalTime(std::nullopt);
    EXPECT_EQ("|" + text.substr(0, 27) + "|", "| 5. 3.2007 um  9. 7. 3:  45|");
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(text.find_first_not_of(' ', 27), std::string::npos);
}

TEST(Textlaengen, FuellzeichenJeRegel) {
    struct Fall {
        std::string text;
        int mkestLen, icharLen, lenTrim1;
    };
    const Fall faelle[] = {
        {"Maß  ", 2, 2, 3},                 // ß (223) is filler for the first two rules only
        {"Tür\xfc   ", 3, 3, 4},            // ü of the Windows code page (252)
        {"     ", 0, 0, 0},                 // blanks
        {std::string("\0abc", 4), 4, 4, 0}, // a leading NUL
        {"  ab ", 4, 4, 4},
        {"", 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(MKEST_LEN(f.text), f.mkestLen) << quarntest::Utf8(f.text);
        EXPECT_EQ(ICHAR_LEN(f.text), f.icharLen) << quarntest::Utf8(f.text);
        EXPECT_EQ(LEN_TRIM1(f.text), f.lenTrim1) << quarntest::Utf8(f.text);
    }
    EXPECT_EQ(CHAR_TRIM("Maß  "), "Ma   ");
}

TEST(Grossbuchstaben, NurCodeseite850) {
    EXPECT_EQ(IGROSS('a'), 'A');
    EXPECT_EQ(IGROSS('Z'), 'Z');
    EXPECT_EQ(IGROSS(132), 142);
    EXPECT_EQ(IGROSS(148), 153);
    EXPECT_EQ(IGROSS(129), 154);
    EXPECT_EQ(IGROSS(228), 228); // ä of the Windows code page stays
    EXPECT_EQ(GROSS("kestUser 1"), "KESTUSER 1");
    EXPECT_EQ(IBUCHSTABE('q'), 1);
    EXPECT_EQ(IBUCHSTABE(154), 1);
    EXPECT_EQ(IBUCHSTABE(228), 0);
    EXPECT_EQ(IBUCHSTABE('1'), 0);
    EXPECT_EQ(ZIFFER('7'), -1);
    EXPECT_EQ(ZIFFER('x'), 0);
}

TEST(Schnittpunkt, FaelleDerGeraden) {
    int found = -1;
    float xs = -1.0f, ys = -1.0f;
    // y = x and y = -x + 4 meet at (2, 2).
    SCHNITTPUNKT(0.0f, 4.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 4.0f, found, xs, ys);
    EXPECT_EQ(found, 1);
    EXPECT_FLOAT_EQ(xs, 2.0f);
    EXPECT_FLOAT_EQ(ys, 2.0f);
    // Slopes 1.0 and 1.0005 count as parallel.
    SCHNITTPUNKT(0.0f, 4.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0005f, 1.0f, found, xs, ys);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(xs, 0.0f);
    // Exactly at x1: not inside, but the coordinates come back.
    SCHNITTPUNKT(2.0f, 4.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 4.0f, found, xs, ys);
    EXPECT_EQ(found, 0);
    EXPECT_FLOAT_EQ(xs, 2.0f);
    // A vertical line at x1 = 1 from y 0 to 3 meets y = x at (1, 1); from 2 to 3 it does not.
    SCHNITTPUNKT(1.0f, 1.0f, 0.0f, 3.0f, 1.0f, 0.0f, 99999.9f, 0.0f, found, xs, ys);
    EXPECT_EQ(found, 1);
    EXPECT_FLOAT_EQ(ys, 1.0f);
    SCHNITTPUNKT(1.0f, 1.0f, 2.0f, 3.0f, 1.0f, 0.0f, 99999.9f, 0.0f, found, xs, ys);
    EXPECT_EQ(found, 0);
}

TEST(Nulldurchgang, GeradeUndGrenzen) {
    EXPECT_FLOAT_EQ(XNULLDURCHGANG(-2.0f, 6.0f, 4.0f), 1.0f); // slope 2, zero at 1
    EXPECT_EQ(XNULLDURCHGANG(1.0f, 2.0f, 0.0001f), 0.0f);
    EXPECT_EQ(XNULLDURCHGANG(1.0f, 1.0f, 2.0f), 0.0f);
    EXPECT_EQ(RMAXABS(-3.0f, 3.0f), -3.0f);
    EXPECT_EQ(RMAXABS(2.0f, -5.0f), -5.0f);
}

TEST(Umgebung, NameUndWertInGrossbuchstaben) {
    ::setenv("KESTUSER", "zavez1", 1);
    EXPECT_EQ(TrimRight(F_GETENV("KestUser", 8)), "ZAVEZ1");
    EXPECT_EQ(F_GETENV("KestUser", 8).size(), 8u);
    ::unsetenv("KESTUSER");
    EXPECT_EQ(F_GETENV("KestUser", 8), "        ");
}

TEST(FreierKanal, ErsterNichtGeoeffneter) {
    quarntest::Workspace ws;
    EXPECT_EQ(FREIERKANAL(), 101);
    ASSERT_TRUE(OpenUnit(101, "a.txt", UnitAccess::Sequential));
    EXPECT_EQ(IFREIERKANAL(), 102);
    CloseAllUnits();
}

TEST(Temporaer, OrdnerMitBlanksBleibtGanz) {
    quarntest::Workspace ws;
    const auto folder = ws.Folder() / "tmp mit blank";
    std::filesystem::create_directory(folder);
    ::setenv("TMPDIR", folder.c_str(), 1);
    const std::string name = TEMP_("x.tmp   ");
    EXPECT_EQ(name.size(), 256u);
    EXPECT_EQ(name.rfind(folder.string() + "/quarn-", 0), 0u) << name;
    EXPECT_EQ(TrimRight(name).substr(TrimRight(name).size() - 6), "/x.tmp");
    EndRunTempFolder(false);
    EXPECT_TRUE(quarntest::FilesBelow(folder).empty());
}

TEST(Datumstext, ZeileMitDatumAufEinerEinheit) {
    quarntest::Workspace ws;
    plat::SetFixedLocalTime(plat::LocalTime{2007, 3, 5, 9, 7, 3, 45, 1});
    ASSERT_TRUE(OpenUnit(30, "d.txt", UnitAccess::Sequential));
    WRITEDATUMZEIT(30, "Lauf: ");
    plat::SetFixedLocalTime(std::nullopt);
    CloseAllUnits();
    const std::string line = quarntest::ReadFile("d.txt");
    EXPECT_EQ(line, "Lauf:  5. 3.2007 um  9. 7. 3:  45" + std::string(128 - 33, ' ') + "\n");
}
