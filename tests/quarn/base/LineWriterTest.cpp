// Template lines written as paragraphs and table rows: the calls the report library receives, cells and column
// layouts, footnotes and bold values on fields, the faulty lines that stop, the number clean-up, styled
// segments, and user texts that stay text.
#include "../report/ReportRecorder.h"
#include "../report/ReportTestSupport.h"
#include "../report/TemplateTable.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/RtfPrimitives.h"
#include "quarn/base/SegmentCodes.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/UserText.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::ReportRecorder;
using quarntest::StopText;
using quarntest::TemplateTable;
using quarntest::Workspace;

namespace {

using Calls = std::vector<std::string>;

const std::string kFootnoteBegin = "{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20\\r\\n";
const std::string kFootnoteEnd = "}}\\r\\n";

const std::map<unsigned, std::string> kLines = {
    {1, "Einspannungen #Z 1 #V 1 002"},
    {2, "Text #Z 2 #V 1 101"},
    {3, "Art 20 #Z 3 #V20 000"},
    {4, "Wert @FFF.FF kN #Z 4 #V 1 000"},
    {5, "Text fett #Z 5 #V 1 000 S  6C 24"},
    {6, "ohne V #Z 6"},
    {10, "A | B | C | D | E | F | G | H #Z 1 #V11 001-20 15 15 25 15 15 25 15"},
    {11, "@I | @I | @I | @I | @I | @I | @I | @I #Z 2 #V13 000"},
    {12, "@I | @I | @I | @I | @I #Z 3 #V13 000"},
    {13, "@I | @I | @I | @I | @I #Z 4 #V13 011"},
    {20, "@I @I @AAAAAA | @FF.F #Z 1 #V13 000-30 20"},
    {21, "@I|@I|@I|@I|@I|@I|@I|@I|@I|@I #Z 2 #V13 000 10 10 10 10 10 10 10 10 10 10"},
    {22, "@AAAAAAAAAAAAAAAAAAAAAAA | @AAAAAAAAAAAAAAAAAAAAAAA | @I | @I #Z 3 #V13 000-40 40 10 10"},
    {23, "a{|b | c #Z 4 #V13 000 20 20"},
    {24, "x |    | y #Z 5 #V13 000 20 20 20"},
    {25, "a | b fett #Z 6 #V13 000 20 20 S  7C 21"},
    {26, "@AAAAAAA|@AAAA | @AAAAAAA|  -   #Z 7 #V13 000 20 20 20 20"},
    {30, "Zeile #Z 1 #V 1 000"},
};

class LineWriter : public ::testing::Test {
protected:
    LineWriter() : table(kLines) {
        ResetAllBlocks();
        RTF_INIT2(-1, 0, 1, 1, "Olva5", TemplateTable::kInstance);
        blk::RTFSTATUS.IOPEN = 1;
    }
    // Loads a block untranslated (its columns as written here); the report is on afterwards.
    static void Load(int first, int count) {
        blk::KESTFLAGS.KEINERTF = 1;
        LIESFORMAT(first, count);
        blk::KESTFLAGS.KEINERTF = 0;
    }
    static void Write(int k, std::initializer_list<plat::FormatArg> values, int lineFeeds = 1) {
        FormatTemplateLine(k, values);
        WRILIN74(lineFeeds, 1, 0);
    }
    static Calls Take() {
        Calls c = ReportRecorder::Calls();
        ReportRecorder::Calls().clear();
        return c;
    }
    Workspace ws;
    ReportRecorder rec;
    TemplateTable table;
};

} // namespace

TEST_F(LineWriter, AbsatzMitStilUndZeilenvorschub) {
    Load(1, 6);
    Write(1, {}, 1);
    EXPECT_EQ(Take(), (Calls{"ABSC 2 Einspannungen"}));
    Write(1, {}, 2);
    EXPECT_EQ(Take(), (Calls{"ABSC 2 Einspannungen", "ABSC 0  "}));
    Write(2, {});
    EXPECT_EQ(Take(), (Calls{"ABSC 1 Text \\keepend"}));
    Write(3, {}, 3); // a kind without action: only the paragraph ends
    EXPECT_EQ(Take(), (Calls{"ABSC 0  ", "ABSC 0  "}));
    Write(6, {}); // "#Z" without "#V": the text is still written
    EXPECT_EQ(Take(), (Calls{"ABSC 0 ohne V"}));
    EXPECT_TRUE(blk::STEUERUNG.AUSGABEZEILE.IsBlank());
}

// In running text a number narrower than its field stands one blank after the word before it, not after the
// field's padding as well; a field with a footnote keeps its columns.
TEST_F(LineWriter, ZahlImFliesstextOhneDoppeltesLeerzeichen) {
    Load(1, 6);
    Write(4, {5.0});
    EXPECT_EQ(Take(), (Calls{"ABSC 0 Wert 5.00 kN"}));
    Write(4, {-125.5});
    EXPECT_EQ(Take(), (Calls{"ABSC 0 Wert -125.50 kN"}));
}

TEST_F(LineWriter, LeereUndFreieZeilen) {
    Load(1, 1);
    blk::STEUERUNG.AUSGABEZEILE = "";
    WRILIN74(2);
    EXPECT_TRUE(Take().empty());
    blk::STEUERUNG.AUSGABEZEILE = "freie Zeile mit Wert .5 " + std::string(70, 'x');
    WRILIN74(1);
    EXPECT_EQ(Take(), (Calls{"WRITE freie Zeile mit Wert0.5 " + std::string(48, 'x'), "ABSC 0  "}));
    EXPECT_TRUE(blk::STEUERUNG.AUSGABEZEILE.IsBlank());
    blk::KESTFLAGS.KEINERTF = 1;
    blk::STEUERUNG.AUSGABEZEILE = "Einspannungen #Z 1";
    WRILIN74(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(blk::STEUERUNG.AUSGABEZEILE.IsBlank()); // the report off leaves the line as it is
}

TEST_F(LineWriter, TabellenzeilenUebernehmenDieSpaltenDesKopfes) {
    Load(10, 4);
    Write(1, {});
    const std::string tdef8 = "TDEF 8 2 1.5 1.5 2.5 1.5 1.5 2.5 1.5";
    EXPECT_EQ(Take(), (Calls{tdef8, "TFRM 1", "TT \\ql A", "TT     B", "TT     C", "TT     D", "TT     E", "TT     F",
                             "TT     G", "TT     H"}));
    Write(2, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Take(), (Calls{tdef8, "TFRM 0", "TT \\ql 1", "TT     2", "TT     3", "TT     4", "TT     5", "TT     6",
                             "TT     7", "TT     8"}));
    // Five cells lower the columns to five for this and the following rows.
    Write(3, {1, 2, 3, 4, 5});
    EXPECT_EQ(Take()[0], "TDEF 5 2 1.5 1.5 2.5 1.5");
    Write(4, {1, 2, 3, 4, 5}); // style 11: one paragraph after the row
    EXPECT_EQ(Take(), (Calls{"TDEF 5 2 1.5 1.5 2.5 1.5", "TFRM 11", "TT \\ql 1", "TT     2", "TT     3", "TT     4",
                             "TT     5", "ABSC 0  "}));
    EXPECT_EQ(StopText([] {
                  Write(2, {1, 2, 3, 4, 5, 6, 7, 8});
              }),
              "F  Fehler in SucheTabSpalten in Zeile   2    iAnf   10");
}

TEST_F(LineWriter, ZeileOhneSpaltenSeitDemStartHaelt) {
    Load(10, 4);
    EXPECT_EQ(StopText([] { Write(3, {1, 2, 3, 4, 5}); }), "F  Fehler in SucheTabSpalten in Zeile   3    iAnf   10");
}

TEST_F(LineWriter, TrennzeichenNachKlammerUndLeereZelle) {
    Load(20, 5);
    Write(4, {});
    EXPECT_EQ(Take(), (Calls{"TDEF 2 2 2", "TFRM 0", "TT     a{|b", "TT     c"}));
    Write(5, {});
    EXPECT_EQ(Take(), (Calls{"TDEF 3 2 2 2", "TFRM 0", "TT     x", "TT      ", "TT     y"}));
}

// The dash of an empty value keeps the blanks after it up to the end of its field (not those after the field): the
// report library sets it where the numbers of the field have their point. A dash in a template's text and
// every other cell lose their blanks.
TEST_F(LineWriter, StrichEinesLeerenWertsBehaeltSeinenPlatzImFeld) {
    Load(20, 7);
    Write(7, {"   -    ", "  -  ", "   0.869"});
    EXPECT_EQ(Take(), (Calls{"TDEF 4 2 2 2 2", "TFRM 0", "TT     -    ", "TT     -  ", "TT     0.869", "TT     -"}));
}

TEST_F(LineWriter, SegmentInEinerZelle) {
    Load(20, 6);
    Write(6, {});
    EXPECT_EQ(Take(), (Calls{"TDEF 2 2 2", "TFRM 0", "TT     a", "TT     b{\\b fett}"}));
}

TEST_F(LineWriter, FussnoteAnFeldDreiEinerZeile) {
    Load(20, 5);
    blk::RTFSTATUS.FUSSNOTE(3) = "Hinweis";
    Write(1, {11, 22, "abcdefg", 1.5});
    EXPECT_EQ(Take(), (Calls{"TDEF 2 3 2", "TFRM 0",
                             "TT \\ql \\cf2 11 22 abcdef" + kFootnoteBegin + " Hinweis" + kFootnoteEnd + "\\cf2 g",
                             "TT     1.5"}));
    EXPECT_TRUE(blk::RTFSTATUS.FUSSNOTE(3).IsBlank());
    Write(1, {11, 22, "abcdefg", 1.5});
    EXPECT_EQ(Take(), (Calls{"TDEF 2 3 2", "TFRM 0", "TT \\ql 11 22 abcdefg", "TT     1.5"}));
}

TEST_F(LineWriter, FussnoteImAbsatzTeiltBeiBMinusA) {
    Load(1, 6);
    blk::RTFSTATUS.FUSSNOTE(1) = "Anm.";
    Write(4, {12.5});
    EXPECT_EQ(Take(), (Calls{"ABSC 0 \\cf2 Wert   12.50 " + kFootnoteBegin + " Anm." + kFootnoteEnd + "\\cf2 kN"}));
}

// A failed check's footnote ends with its values: a note of 180 characters is written whole; one beyond 320 is cut
// there.
TEST_F(LineWriter, LangeFussnoteBleibtGanz) {
    for (const size_t length : {180u, 400u}) {
        Load(1, 6);
        std::string note;
        for (size_t i = 0; note.size() < length; ++i)
            note += static_cast<char>('a' + i % 26);
        blk::RTFSTATUS.FUSSNOTE(1) = note;
        Write(4, {12.5});
        const std::string written = note.substr(0, std::min<size_t>(length, 320));
        EXPECT_EQ(Take(),
                  (Calls{"ABSC 0 \\cf2 Wert   12.50 " + kFootnoteBegin + " " + written + kFootnoteEnd + "\\cf2 kN"}))
            << length;
    }
}

TEST_F(LineWriter, FettAufFeldZehnNurEinmal) {
    Load(20, 5);
    blk::TEXTZEILEN.LAYOUT(2).FELD(10).colour = 6;
    Write(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const Calls bold = Take();
    ASSERT_EQ(bold.size(), 12u);
    EXPECT_EQ(bold[10], "TT     9");
    EXPECT_EQ(bold[11], "TT     \\b    10");
    Write(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(Take()[11], "TT     10");
}

TEST_F(LineWriter, FussnoteOderFarbeOhneFeldGiltNichtImNaechstenKapitel) {
    Load(1, 6);
    blk::RTFSTATUS.FUSSNOTE(5) = "verirrt";
    blk::TEXTZEILEN.LAYOUT(1).FELD(5).colour = 6;
    Write(1, {});
    EXPECT_EQ(Take(), (Calls{"ABSC 2 Einspannungen"}));
    EXPECT_FALSE(blk::RTFSTATUS.FUSSNOTE(5).IsBlank());
    Load(20, 5);
    EXPECT_TRUE(blk::RTFSTATUS.FUSSNOTE(5).IsBlank());
    EXPECT_EQ(blk::TEXTZEILEN.LAYOUT(1).FELD(5).colour, 0);
    Write(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(Take()[6], "TT     5");
}

TEST_F(LineWriter, FehlerhafteZeilennummerHaelt) {
    Load(30, 1);
    const std::string lines[] = {"Zeile #Z 0", "Zeile #Z 2", "Zeile #Z41", "Zeile #V 1 #Z 1", "Zeile #Zab"};
    for (const std::string &line : lines) {
        blk::STEUERUNG.AUSGABEZEILE = line;
        EXPECT_EQ(StopText([] { WRILIN74(1); }), "F  Fehler in Wrilin74 in Zeile " + line) << line;
    }
    blk::STEUERUNG.AUSGABEZEILE = std::string(50, 'L') + " #Z 5";
    EXPECT_EQ(StopText([] { WRILIN74(1); }), "F  Fehler in Wrilin74 in Zeile " + std::string(40, 'L'));
}

TEST(Druzlkor, NullVorDemPunkt) {
    struct Fall {
        std::string in, out;
    };
    const Fall faelle[] = {
        {" .5", "0.5"},         {" -.5", "-0.5"}, {"1.5", "1.5"},         {"10.5", "10.5"},
        {"x .25 y", "x0.25 y"}, {" . ", " . "},   {"a -.7 b", "a-0.7 b"}, {" .", " ."},
        {".5", ".5"},           {"-.5", "-.5"},   {" .5 -.5", "0.5-0.5"}, {"-- .5  -.25 .", "--0.5 -0.25 ."},
    };
    for (const Fall &f : faelle) {
        std::string t = f.in;
        DRUZLKOR(t);
        EXPECT_EQ(t, f.out) << f.in;
        EXPECT_EQ(t.size(), f.in.size());
    }
}

namespace {

class Segments : public LineWriter {
protected:
    // The pending text that one code of segment 1 of line 1 leaves, from empty.
    static std::string Code(int code, int a1 = 0, int a2 = 0, int a3 = 0) {
        blk::RTFSTATUS.NTABTEXT = 0;
        blk::RTFSTATUS.NGRUPPEN = 0;
        SegmentCode &c = blk::TEXTZEILEN.LAYOUT(1).SEG(1).codes(1);
        c.code = static_cast<int16_t>(code);
        c.args(1) = static_cast<int16_t>(a1);
        c.args(2) = static_cast<int16_t>(a2);
        c.args(3) = static_cast<int16_t>(a3);
        RTF_WRITECODE(1, 1, 1);
        return std::string(PendingText());
    }
};

} // namespace

TEST_F(Segments, StilcodesSchreibenIhreWoerter) {
    struct Fall {
        int code, a1, a2, a3;
        std::string pending;
    };
    const Fall faelle[] = {
        {0, 0, 0, 0, "{"},
        {4, 0, 0, 0, "{\\f3 "},
        {11, 2, 12, 65, "\\f2 {\\f2 \\fs24 A"},
        {12, 3, 66, 0, "{\\f3 B"},
        {13, 9, 0, 0, "{\\fs18 "},
        {16, 0, 0, 0, "{\\fs28 "},
        {20, 2, 0, 0, "\\b0"},
        {20, 1, 1, 2, "{\\b \\i \\ul0"},
        {24, 0, 0, 0, "{\\b \\ul "},
        {29, 0, 0, 0, "{\\b \\ul \\i "},
        {27, 0, 0, 0, ""},
        {30, 7, 0, 0, ""},
        {30, 3, 0, 0, "\\qc "},
        {33, 0, 0, 0, "\\qc "},
        {40, 405, 0, 0, "{\\fs24 \\brdrr\\brdrs "},
        {40, 412, 0, 0, "{\\b \\brdrr\\brdrs "},
        {45, 0, 0, 0, "\\fs24 "},
        {40, 956, 0, 0, "{\\fs28 \\b \\i \\brdrt\\brdrs \\brdrb\\brdrs \\brdrl\\brdrs \\brdrr\\brdrs "},
        {40, 1500, 0, 0, ""},
        {61, 0, 0, 0, kFootnoteBegin},
        {62, 0, 0, 0, kFootnoteEnd},
        {71, 2500, 0, 0, "{\\shading2500"},
        {72, 0, 0, 0, "\\shading0"},
        {81, 12, 0, 0, "{\\cf12 "},
        {90, 0, 0, 0, "{ \\nosupersub "},
        {91, 0, 0, 0, "{\\super "},
        {93, 2, 0, 0, "{\\sub "},
        {99, 1, 1, 1, ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Code(f.code, f.a1, f.a2, f.a3), f.pending) << f.code << " " << f.a1;
    EXPECT_TRUE(Take().empty());
}

TEST_F(Segments, StandardstilZweiBeendetDenAbsatz) {
    RTFWRITETABTEXT("bis hier", 8);
    SegmentCode &c = blk::TEXTZEILEN.LAYOUT(1).SEG(1).codes(1);
    c.code = 42;
    RTF_WRITECODE(1, 1, 1);
    EXPECT_EQ(Take(), (Calls{"ABSC 2 bis hier"}));
    EXPECT_TRUE(PendingText().empty());
}

TEST_F(Segments, GruppenSchliessenBeimAbgeben) {
    Load(1, 6);
    Write(5, {});
    EXPECT_EQ(Take(), (Calls{"ABSC 0 Text {\\b \\ul fett}"}));
    EXPECT_EQ(blk::RTFSTATUS.NGRUPPEN, 0);
    F_RTFEINSCHUB(1);
    F_RTFEINSCHUB(1);
    RTFWRITETABTEXT("z", 1);
    RTF_SCHREIBRAUS(2, 0);
    EXPECT_EQ(Take(), (Calls{"TT {{z}}"}));
}

TEST_F(LineWriter, BenutzertextBleibtInSeinerZelle) {
    Load(20, 5);
    const std::string text = ProtectUserText("a|b #Z3 {x}\\ .5");
    EXPECT_EQ(text.size(), 15u);
    Write(3, {text, ProtectUserText("Last"), 1, 2});
    EXPECT_EQ(Take(), (Calls{"TDEF 4 4 4 1 1", "TFRM 0", "TT \\ql a|b #Z3 \\{x\\}\\\\ .5", "TT     Last", "TT     1",
                             "TT     2"}));
    // Cut to its field's 24 characters, a text ends on a whole character.
    const std::string longText = ProtectUserText(std::string(23, 'x') + "{" + std::string(40, 'y'));
    Write(3, {longText, "", 1, 2});
    EXPECT_EQ(Take()[2], "TT \\ql " + std::string(23, 'x') + "\\{");
}

// A text of the document printed whole: its mark fits any field, the cell receives the whole text (here 2,000
// characters, beyond the 1,024 of a line's pending text), protected as any user text; marks hold for one line only.
TEST_F(LineWriter, GanzerTextInSeinerZelle) {
    Load(20, 5);
    std::string whole = "a|b #Z3 {x}\\ .5 Äußere ";
    while (whole.size() < 2000)
        whole += "Prüfung ";
    whole += "Ende";
    Write(3, {WholeTextMark(whole), WholeTextMark("zweiter"), 1, 2});
    const Calls calls = Take();
    ASSERT_EQ(calls.size(), 6u);
    const std::string head = "a|b #Z3 {x}\\ .5 ";
    EXPECT_EQ(calls[2], "TT \\ql a|b #Z3 \\{x\\}\\\\ .5 " + whole.substr(head.size()));
    EXPECT_EQ(calls[3], "TT     zweiter");
    // The line is written: its marks are gone, a stale one writes nothing.
    const std::string stale = WholeTextMark("x");
    ClearWholeTexts();
    EXPECT_EQ(ExpandUserText("a" + stale + "b"), "ab");
}

TEST(UserText, ReservierteZeichenUndSteuerzeichen) {
    EXPECT_EQ(ProtectUserText("a\\b{c}d|e#f.g\x01h\ti"), "a\x10"
                                                         "b\x11"
                                                         "c\x12"
                                                         "d\x13"
                                                         "e\x14"
                                                         "f\x15"
                                                         "g h i");
    EXPECT_EQ(ExpandUserText(ProtectUserText("a\\b{c}d|e#f.g")), "a\\\\b\\{c\\}d|e#f.g");
    EXPECT_EQ(ExpandUserText("Feld {\\b 1}"), "Feld {\\b 1}"); // template RTF passes as it stands
}
