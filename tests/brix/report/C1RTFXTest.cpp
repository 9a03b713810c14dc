// The report writer: template lines loaded, their fields converted, lines written as paragraphs and table rows,
// the report opened with its header and closed, and the host's annotations.
#include "ReportRecorder.h"
#include "brix/report/C1RTFX.h"
#include "tests/brix/base/Testumgebung.h"

#include "platform/wendal/wendal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using brixtest::ReportRecorder;
using Aufrufe = std::vector<std::string>;

namespace {

class C1RTFXTest : public ::testing::Test {
protected:
    C1RTFXTest() : lauf(brixtest::Position(brixtest::Grundkapitel())), rtf(lauf.kest.get()) {}

    // Loads the lines as block 100 and writes work text t; returns the calls it made.
    Aufrufe Schreibe(const std::vector<std::string> &zeilen, const std::string &t) {
        rtf.LiesFormatAus(100, zeilen);
        ReportRecorder::Aufrufe().clear();
        rtf.m_sText = t;
        rtf.Zeile(1);
        return ReportRecorder::Aufrufe();
    }

    brixtest::Arbeitsordner ordner;
    ReportRecorder recorder;
    brixtest::Lauf lauf;
    C1RTFX rtf;
};

TEST_F(C1RTFXTest, FieldsBecomeTheirPrintfConversions) {
    struct Fall {
        const char *feld;
        const char *format;
        int art;
    };
    const Fall faelle[] = {
        {"@I", "%2d", 0},      {"@II", "%3d", 0},     {"@FF.FF", "%6.2lf", 1},
        {"@FFF", "%4.4lf", 1}, {"@FF.", "%4.0lf", 1}, {"@FF.FFF", "%7.3lf", 1},
        {"@A", "%s", 2},       {"@", "%s", 2},        {"@AAAA", "%s", 2},
    };
    for (const Fall &f : faelle) {
        std::string feld = f.feld;
        EXPECT_EQ(C1RTFX::FeldFormat(feld), f.art) << f.feld;
        EXPECT_EQ(feld, f.format) << f.feld;
    }
    std::string keinFeld = "x";
    EXPECT_EQ(C1RTFX::FeldFormat(keinFeld), -1);
}

TEST_F(C1RTFXTest, LoadedLinesHoldConversionsLayoutsAndTheirTail) {
    rtf.LiesFormatAus(
        41, {"Momentengelenke                                     #Z 1 #V1  002",
             "Nr|Stelle x[m] | |\\ql Beschreibung                 #Z 2 #V11 001 15 25  5115",
             "@I|@FF.FF      | |\\ql @A                           #Z 3 #V13 000",
             "Die eingegebenen Lasten wurden mit dem Balkenabstand e = @FF.FFF m  multipliziert #Z4  #V 1 000",
             "@II %% fest    #Z5  #V1  000"});
    ASSERT_EQ(rtf.m_aZeilen.size(), 6u);
    EXPECT_EQ(rtf.m_aZeilen[1].nArt, 1);
    EXPECT_EQ(rtf.m_aZeilen[1].nStyle, 2);
    EXPECT_EQ(rtf.m_aZeilen[2].nArt, 11);
    EXPECT_EQ(rtf.m_aZeilen[2].nStyle, 1);
    ASSERT_EQ(rtf.m_aZeilen[2].aSpalten.size(), 4u);
    const int breiten[] = {15, 25, 5, 115};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rtf.m_aZeilen[2].aSpalten[static_cast<size_t>(i)].nBreite, breiten[i]);
    EXPECT_EQ(rtf.m_aZeilen[3].nArt, 13);
    EXPECT_EQ(rtf.m_aZeilen[3].aSpalten.size(), 4u);
    EXPECT_EQ(rtf.m_aZeilen[3].aSpalten[0].nStyle, 1) << "columns are copied from the head";

    EXPECT_EQ(rtf.Vorlage(3).substr(0, 31), "%2d | %6.2lf |      | \\ql %s   ");
    EXPECT_NE(rtf.m_Zeilen[3].find("#Z 3 #V13 000"), std::string::npos);
    EXPECT_NE(rtf.m_Zeilen[4].find("e = %7.3lf m"), std::string::npos);
    EXPECT_EQ(rtf.m_Zeilen[5].substr(0, 12), "%3d %% fest ");
}

TEST_F(C1RTFXTest, WidthGroupsReadSignsAndLeftAlignment) {
    const auto aufrufe = Schreibe({"a|b|c #Z1 #V11 000 20- 9 30"}, "x|y|z #Z1");
    ASSERT_EQ(rtf.m_aZeilen[1].aSpalten.size(), 3u);
    EXPECT_EQ(rtf.m_aZeilen[1].aSpalten[1].nBreite, -9);
    EXPECT_EQ(aufrufe, (Aufrufe{"TDEF 3 2 0.9 3", "TFRM 0", "TT x", "TT \\ql y", "TT z"}));
}

// A cell is its column's text without the blanks around it; a left-aligned column keeps the blanks between its
// mark and the text (the report library drops them) and loses those after it, a blank one down to the mark.
TEST_F(C1RTFXTest, CellsLoseTheBlanksAroundTheirText) {
    const std::vector<std::string> zeilen = {"a|b|c #Z1 #V11 000 20- 9 30"};
    const struct {
        const char *text;
        Aufrufe zellen;
    } faelle[] = {
        {"  x  | y  |  z   #Z1", {"TT x", "TT \\ql  y", "TT z"}},
        {"a|   |b #Z1", {"TT a", "TT \\ql", "TT b"}},
        {"\tx\t|\ty\t|z\t #Z1", {"TT x", "TT \\ql \ty", "TT z"}},
        {"|| #Z1", {"TT ", "TT \\ql", "TT "}},
        {"\r\nx\v|\fy\r|\x01z\xA0 #Z1", {"TT x", "TT \\ql \fy", "TT \x01z\xA0"}},
        {"1.5|Lager B |-0.25 #Z1", {"TT 1.5", "TT \\ql Lager B", "TT -0.25"}},
    };
    for (const auto &f : faelle) {
        Aufrufe erwartet{"TDEF 3 2 0.9 3", "TFRM 0"};
        erwartet.insert(erwartet.end(), f.zellen.begin(), f.zellen.end());
        EXPECT_EQ(Schreibe(zeilen, f.text), erwartet) << f.text;
    }
}

TEST_F(C1RTFXTest, RowsFillColumnsAsTheSeparatorsAllow) {
    const std::vector<std::string> vier = {"k|l|m|n #Z1 #V11 000 10 10 10 10"};
    EXPECT_EQ(Schreibe(vier, "a|b #Z1"), (Aufrufe{"TDEF 4 1 1 1 1", "TFRM 0", "TT a", "TT ", "TT ", "TT b"}));
    const std::vector<std::string> zwei = {"k|l #Z1 #V11 000 10 10"};
    EXPECT_EQ(Schreibe(zwei, "a|b|c #Z1"), (Aufrufe{"TDEF 2 1 1", "TFRM 0", "TT a", "TT b|c"}));
    // A first column without any separator: the message, no row at all, the work text kept.
    EXPECT_EQ(Schreibe(zwei, "abc #Z1"),
              (Aufrufe{"BOX Liesformat: iAnf=100, iZeile=1 : zuwenig Tabellenspaltenlängen definiert"}));
    EXPECT_EQ(rtf.m_sText, "abc #Z1");
}

TEST_F(C1RTFXTest, LinesThatSelectNoLayoutWriteNothing) {
    const std::vector<std::string> zeilen = {"Titel #Z1 #V1  002", "\x01 fest #Z2"};
    EXPECT_EQ(Schreibe(zeilen, "Titel #Z1"), (Aufrufe{"ABSC 2 Titel"}));
    for (const char *t : {"x #Z0", "x #Z3", "x #Z2"}) {
        EXPECT_TRUE(Schreibe(zeilen, t).empty()) << t;
        EXPECT_EQ(rtf.Zeile(1), 0) << "work text emptied";
    }
    rtf.m_sText = "x #Z7";
    EXPECT_EQ(rtf.Zeile(1), 1);
    rtf.m_sText = "   ";
    EXPECT_EQ(rtf.Zeile(1), 0);
}

TEST_F(C1RTFXTest, EmptyCellsAndSeparatorsAtTheEdges) {
    rtf.LiesFormatAus(1, {"a||b #Z1 #V11 000 10 10 10", "|||c| #Z2 #V13 000"});
    EXPECT_EQ(rtf.Vorlage(1).substr(0, 13), "a |      | b ");
    EXPECT_EQ(rtf.Vorlage(2).substr(0, 9), "     | c ") << "one cell of blanks, the leading separator lost";
}

TEST_F(C1RTFXTest, Kind13WithoutHeadSendsAnEmptyRow) {
    EXPECT_EQ(Schreibe({"a|b #Z1 #V13 000"}, "x|y #Z1"), (Aufrufe{"TDEF 0", "TFRM 0"}));
}

TEST_F(C1RTFXTest, FootnotesAndBoldAreOneShot) {
    rtf.LiesFormatAus(1, {"a|b #Z1 #V11 000 10 10"});
    EXPECT_EQ(rtf.SetFussnote(1, 3, "zu weit"), 0);
    EXPECT_EQ(rtf.SetFussnote(1, 2, " "), 0);
    EXPECT_EQ(rtf.SetFussnote(2, 1, "keine Zeile"), 0);
    EXPECT_EQ(rtf.SetFussnote(1, 2, "aus Position 3"), 1);
    rtf.m_aZeilen[1].aSpalten[0].nFett = 1;
    ReportRecorder::Aufrufe().clear();
    rtf.m_sText = "x|y #Z1";
    rtf.Zeile(1);
    rtf.m_sText = "x|y #Z1";
    rtf.Zeile(1);
    EXPECT_EQ(ReportRecorder::Aufrufe(),
              (Aufrufe{"TDEF 2 1 1", "TFRM 0", "TT \\b x",
                       "TT y{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20 aus Position 3}}",
                       "TDEF 2 1 1", "TFRM 0", "TT x", "TT y"}));
}

TEST_F(C1RTFXTest, FormattingCutsBeforeTheTailAndNeverInsideAConversion) {
    rtf.LiesFormatAus(1, {std::string(10, 'x') + "@FF.FF|b #Z1 #V11 000 10 10"});
    EXPECT_EQ(rtf.Vorlage(1, 12), std::string(10, 'x') + rtf.Vorlage(1).substr(rtf.Vorlage(1).find("#Z")));
    EXPECT_EQ(rtf.SchreibeZeile(1, {3.14159}), 1);
    EXPECT_EQ(ReportRecorder::Aufrufe().back(), "TT b");
    EXPECT_EQ(ReportRecorder::Aufrufe()[2], "TT xxxxxxxxxx  3.14");
    // A value that is not passed leaves its field empty; a value of another kind is never read as text.
    rtf.SchreibeZeile(1, {});
    EXPECT_EQ(ReportRecorder::Aufrufe()[6], "TT xxxxxxxxxx");
}

TEST_F(C1RTFXTest, DeveloperModeKeepsWordLinesAsWritten) {
    ::setenv("KESTUSER", "ZAVEZ", 1);
    rtf.LiesFormatAus(1, {std::string("\x01 fest    #Z11")});
    ::unsetenv("KESTUSER");
    EXPECT_EQ(rtf.m_Zeilen[1], " fest" + std::string(17, ' ') + "#Z11" + std::string(9, ' '));
    EXPECT_TRUE(rtf.m_aZeilen[1].bText);
    EXPECT_EQ(rtf.m_aZeilen[1].nArt, 0);
}

TEST_F(C1RTFXTest, TranslationsAreUsedOnlyWithTheKeysConversions) {
    const auto ordnerLoc = ordner.Pfad() / "loc";
    std::filesystem::create_directories(ordnerLoc);
    std::ofstream(ordnerLoc / "statik_o_probe.txt")
        << "[KEST Ausgabe]\nBreite\tWidth\nWert @FF.FF\tValue @FF.FF\nZahl @I\tNumber %s\nText @A\tText @A %n\n"
        << "Lang\t" << std::string(2000, 'L') << "\n";
    LOC_SetDirectory(ordnerLoc.string().c_str());
    lauf.kest->m_LocFileName = "probe";
    rtf.LiesFormatAus(1, {"Breite|Wert @FF.FF|Zahl @I|Text @A #Z1 #V11 000 10 10 10 10", "Lang|x #Z2 #V13 000"});
    LOC_SetDirectory("");
    EXPECT_EQ(rtf.Vorlage(1).substr(0, 48), "Width | Value %6.2lf | Zahl %2d | Text %s       ");
    EXPECT_EQ(rtf.m_aZeilen[1].aSpalten.size(), 4u);
    const std::string lang = rtf.Vorlage(2);
    EXPECT_LE(lang.size(), 1023u + 9u);
    EXPECT_NE(lang.find("#Z2 #V13 000"), std::string::npos) << "the layout survives a long translation";
}

TEST_F(C1RTFXTest, UserTextStaysInOneCellAndReadsUnchanged) {
    rtf.LiesFormatAus(1, {"a|@A #Z1 #V11 000 10 10"});
    const std::string text = EscapeForReport("a|b #Z3 {x}\\");
    EXPECT_EQ(text, "a\\'7cb \\'23Z3 \\{x\\}\\\\");
    rtf.SchreibeZeile(1, {text});
    EXPECT_EQ(ReportRecorder::Aufrufe(), (Aufrufe{"TDEF 2 1 1", "TFRM 0", "TT a", "TT a\\'7cb \\'23Z3 \\{x\\}\\\\"}));
    EXPECT_EQ(EscapeForReport("abcdef", 3), "abc");
}

TEST_F(C1RTFXTest, AbsatzAndTableEnd) {
    rtf.Absatz(2);
    rtf.TableEnd();
    EXPECT_EQ(ReportRecorder::Aufrufe(), (Aufrufe{"ABSC 0  ", "ABSC 0  ", "TEND"}));
}

TEST(C1RTFXOhneUmgebung, NullEnvironmentThrows) {
    EXPECT_EQ(brixtest::Fehlertext([] { C1RTFX rtf(nullptr); }), "C1RTFX::ctor, pKEST=null");
}

TEST(TempPath, JoinsWithTheSeparator) {
    const std::string ordner = temp_path("");
    EXPECT_EQ(ordner.back(), '/');
    EXPECT_EQ(temp_path("a.txt"), ordner + "a.txt");
}

} // namespace
