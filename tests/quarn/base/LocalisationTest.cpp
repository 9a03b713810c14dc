// Translation of report texts with a test dictionary (Feld -> Span): the dictionary name, keys, template lines
// cell by cell and the wrappers.
#include "QuarnTestSupport.h"

#include "platform/wendal/wendal.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

// Each test gets its own dictionary folder inside the workspace. The constructor body runs after
// ws is built, so the relative path "loc" already lies in the private folder. The destructor body
// runs before ws removes that folder, so the lookup is detached while the folder still exists.
class Localisation : public ::testing::Test {
protected:
    Localisation() {
        std::filesystem::create_directory("loc");
        // The key with one leading blank is an entry separate from "Feld". The file name is
        // lower-case although the lookups below ask for "statik_o_Brix".
        std::ofstream("loc/statik_o_brix.txt") << "[KEST Ausgabe]\nFeld\tSpan\n Feld\tone blank span\n"
                                                  "Auflager\tSupport\nlang\t"
                                               << std::string(511, 'L') << "\n";
        std::ofstream("loc/statik_o_common.txt")
            << "[KEST Ausgabe]\nEigengewicht\tDead load\n"
               "St\xC3\xA4ndige Lasten\tPermanent loads\n[KEST Eingabe]\nFeld\tInput span\n";
        LOC_SetDirectory((ws.Folder() / "loc").c_str());
        ResetLocalisationFileName();
    }
    ~Localisation() override {
        LOC_SetDirectory(nullptr);
        ResetLocalisationFileName();
    }
    // Returns just the used part of the answer: the call fills a 512-character buffer and reports
    // the length, which may include trailing blanks.
    static std::string Line(std::string_view line) {
        std::string out;
        const int n = ID_LOCTRANSLATEX("KEST Ausgabe", "statik_o_Brix", "rtf", line, out);
        EXPECT_EQ(out.size(), 512u);
        return out.substr(0, static_cast<size_t>(n));
    }
    Workspace ws;
};

} // namespace

TEST_F(Localisation, WoerterbuchnameAusDenProgrammcodes) {
    struct Fall {
        std::string prog, modul, name, progAfter, modulAfter;
    };
    // OLVA with Z7 gives the fixed ending "Brix", also in lower case or with trailing blanks.
    // Other codes are joined in their original case, so "Abcd" and "x9" give "Abcdx9", although
    // the arguments themselves come back upper-cased. Codes with path characters add nothing to
    // the prefix.
    const Fall faelle[] = {
        {"olva", "z7", "statik_o_Brix", "OLVA", "Z7"},
        {"OLVA  ", "Z7 ", "statik_o_Brix", "OLVA  ", "Z7 "},
        {"Abcd", "x9", "statik_o_Abcdx9", "ABCD", "X9"},
        {"a/..", "/b", "statik_o_", "A/..", "/B"},
        {"", "", "statik_o_", "", ""},
    };
    for (const Fall &f : faelle) {
        // Copies, because the call upper-cases its arguments in place and the table row is const.
        std::string prog = f.prog, modul = f.modul, name(512, ' ');
        EXPECT_EQ(ID_LOCGETFILENAME(prog, modul, name), static_cast<int>(f.name.size())) << f.prog;
        EXPECT_EQ(TrimRight(name), f.name) << f.prog;
        EXPECT_EQ(prog, f.progAfter);
        EXPECT_EQ(modul, f.modulAfter);
    }
}

TEST_F(Localisation, NameEinmalJeGeladenemModul) {
    Document a(Position("", "progname=\"olva\" modulename=\"z7\""), "a.xml");
    Document b(Position("", "progname=\"Abcd\" modulename=\"x9\""), "b.xml");
    CALCRTF_NAMELOCFILE(a.Handle());
    EXPECT_EQ(blk::RTFSTATUS.LOCFILE.Trimmed(), "statik_o_Brix");
    CALCRTF_NAMELOCFILE(b.Handle());
    // Neither the second document nor handle 0 replaces the name set by the first call.
    CALCRTF_NAMELOCFILE(0);
    EXPECT_EQ(blk::RTFSTATUS.LOCFILE.Trimmed(), "statik_o_Brix");
    ResetAllBlocks(); // a new run keeps it
    EXPECT_EQ(blk::RTFSTATUS.LOCFILE.Trimmed(), "statik_o_Brix");
    ResetLocalisationFileName();
    // Path characters stand only in the program code here, yet the plain "b" is dropped with it.
    Document c(Position("", "progname=\"a/..\" modulename=\"b\""), "c.xml");
    CALCRTF_NAMELOCFILE(c.Handle());
    EXPECT_EQ(blk::RTFSTATUS.LOCFILE.Trimmed(), "statik_o_");
}

TEST_F(Localisation, Schluessel) {
    std::string out;
    EXPECT_EQ(ID_LOCTRANSLATE("KEST Ausgabe", "statik_o_Brix  ", "rtf", "Feld   ", out), 4);
    EXPECT_EQ(out.substr(0, 4), "Span");
    // Two leading blanks match the entry that has one, so they count as a single blank in the key,
    // while trailing blanks are ignored.
    EXPECT_EQ(ID_LOCTRANSLATE("KEST Ausgabe", "statik_o_Brix", "rtf", "  Feld", out), 14);
    EXPECT_EQ(out.substr(0, 14), "one blank span");
    EXPECT_EQ(ID_LOCTRANSLATE("KEST Ausgabe", "statik_o_Brix", "rtf", "    ", out), 0);
    EXPECT_EQ(out, std::string(512, ' '));
    // An unknown key reports its own length: "unbekannt" has 9 characters.
    EXPECT_EQ(ID_LOCTRANSLATE("KEST Ausgabe", "statik_o_Brix", "rtf", "unbekannt", out), 9);
    // 511 bytes: the whole translation with its NUL.
    EXPECT_EQ(ID_LOCTRANSLATE("KEST Ausgabe", "statik_o_Brix", "rtf", "lang", out), 511);
}

TEST_F(Localisation, SchluesselInKleinenPuffern) {
    char buffer[5];
    // The NUL is not counted: five bytes hold "Supp" and its end, so 4 is returned for the
    // 7-letter "Support".
    EXPECT_EQ(loc_translate_key("KEST Ausgabe", "statik_o_Brix", "rtf", "Auflager", buffer, 5), 4);
    EXPECT_STREQ(buffer, "Supp");
    EXPECT_EQ(loc_translate_key("KEST Ausgabe", "statik_o_Brix", "rtf", "", buffer, 5), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(Localisation, VorlagenzeilenZelleFuerZelle) {
    const std::string tail = "#Z 3 #V11 001-10-30-62 25 25";
    struct Fall {
        std::string line, expected;
    };
    // Cells are trimmed, translated one by one and joined with " | "; a cell without an entry,
    // such as "Feldlänge", stays. An empty cell becomes four blanks, and a run of bars counts as
    // one empty cell, so "A||B" and "A|||B" agree. A leading bar vanishes. Text from "#" on is
    // copied untouched behind 17 blanks, so the "Feld" in "#Z 1 Feld" is not translated.
    const Fall faelle[] = {
        {"Feld | Feldlänge     |       Auflager       |      Senk-Feder |Dreh-Feder     " + tail,
         "Span | Feldlänge | Support | Senk-Feder | Dreh-Feder" + std::string(17, ' ') + tail},
        {"A||B " + tail, "A |      | B" + std::string(17, ' ') + tail},
        {"A|||B " + tail, "A |      | B" + std::string(17, ' ') + tail},
        {"Tragfähigkeit        6", "Tragfähigkeit        6" + std::string(17, ' ')},
        {"|Feld|   |Auflager| " + tail, "Span |      | Support |     " + std::string(17, ' ') + tail},
        {"|Feld|   |Auflager|" + tail, "Span |      | Support" + std::string(17, ' ') + tail},
        {"#Z 1 Feld", std::string(17, ' ') + "#Z 1 Feld"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Line(f.line), f.expected) << f.line;
    EXPECT_EQ(Line(""), "");
}

TEST_F(Localisation, ZuLangeUebersetzteZeileBleibtWieGeladen) {
    // Translated, the line would need 511 + 3 + 4 + 17 + 9 = 544 characters, more than the 512 of
    // the buffer, so the input comes back with its own blanks and no cell replaced.
    const std::string line = "lang | Feld " + std::string(8, ' ') + "#Z 2 #V11";
    EXPECT_EQ(Line(line), line);
}

TEST_F(Localisation, Huellen) {
    // The last argument is the exact length of the result: "Span" is padded to 6 or cut to 2.
    EXPECT_EQ(SD_LOCTRANLATE("statik_o_brix ", "Feld  ", 6), "Span  ");
    EXPECT_EQ(SD_LOCTRANLATE("statik_o_brix", "Feld", 2), "Sp");
    EXPECT_EQ(SD_LOCTRANLATEINPUT("statik_o_common", "Feld", 12), "Input span  ");
    EXPECT_EQ(SD_LOCTRANLATECOMMON("Eigengewicht", 10), "Dead load ");
    EXPECT_EQ(SD_LOCTRANLATECOMMON("   ", 4), "    ");
    // The label up to the colon is dropped before the lookup, so "G1: Eigengewicht" is looked up
    // as "Eigengewicht" and "Q:" leaves nothing but blanks. A text without a colon is used whole.
    EXPECT_EQ(SD_LOCTRANLATEEINW("G1: Eigengewicht   ", 12), "Dead load   ");
    EXPECT_EQ(SD_LOCTRANLATEEINW("Ständige Lasten", 16), "Permanent loads ");
    EXPECT_EQ(SD_LOCTRANLATEEINW("Q:", 4), "    ");
}
