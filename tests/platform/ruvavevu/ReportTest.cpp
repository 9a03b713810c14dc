// The RTF report written through the C API: structure, prolog, texts in order, tables, footnotes, pictures,
// inclusion, closing and continuing.
#include "platform/gdi/kestgdi.h"
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "tests/platform/ruvavevu/RtfCheck.h"
#include "tests/platform/ruvavevu/SampleReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

size_t Count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

long NumberAfter(const std::string &text, const std::string &word) {
    const size_t p = text.find(word);
    return p == std::string::npos ? -1 : std::stol(text.substr(p + word.size()));
}

// Every fragment occurs, each after the one before.
void ExpectInOrder(const std::string &text, const std::vector<std::string> &fragments) {
    size_t pos = 0;
    for (const std::string &f : fragments) {
        const size_t p = text.find(f, pos);
        ASSERT_NE(p, std::string::npos) << "missing or out of order: \"" << f << "\"\nin:\n" << text;
        pos = p + f.size();
    }
}

// The line of the RTF source that starts a paragraph of the style and holds the text.
std::string ParagraphLine(const std::string &rtf, int style, const std::string &text) {
    std::istringstream in(rtf);
    std::string line;
    const std::string start = "\\pard\\plain\\s" + std::to_string(style) + "\\";
    while (std::getline(in, line))
        if (line.compare(0, start.size(), start) == 0 && line.find(text) != std::string::npos)
            return line;
    return {};
}

class ReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_report = new sample::Report(sample::WriteSampleReport());
        s_rtf = new std::string(rtfcheck::ReadFile(s_report->rtf));
    }
    static void TearDownTestSuite() {
        delete s_report;
        delete s_rtf;
    }
    static sample::Report *s_report;
    static std::string *s_rtf;
};

sample::Report *ReportTest::s_report = nullptr;
std::string *ReportTest::s_rtf = nullptr;

TEST_F(ReportTest, IsOneBalancedRtfDocumentWithValidProlog) {
    const std::string &rtf = *s_rtf;
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_EQ(rtf.compare(0, 23, "{\\rtf1\\ansi\\ansicpg1252"), 0);
    EXPECT_EQ(Count(rtf, "{\\rtf1"), 1u) << "continuing must not start a second document";
    for (const char *table : {"{\\fonttbl", "{\\colortbl", "{\\stylesheet", "\\paperw"})
        EXPECT_EQ(Count(rtf, table), 1u) << table;
    // A4 with at least 16 cm of text width (567 twips per cm).
    EXPECT_EQ(NumberAfter(rtf, "\\paperw"), 11906);
    EXPECT_EQ(NumberAfter(rtf, "\\paperh"), 16838);
    const long textWidth = NumberAfter(rtf, "\\paperw") - NumberAfter(rtf, "\\margl") - NumberAfter(rtf, "\\margr");
    EXPECT_GE(textWidth, 16 * 567);
}

TEST_F(ReportTest, PageHeaderAndFirstPage) {
    const std::string header = rtfcheck::HeaderText(*s_rtf);
    ExpectInOrder(header, {"KX-Brix", "V 1.0", "Seite", "3", "Durchlauftr\xE4ger", "Freier Text"});
    EXPECT_NE(s_rtf->find("\\pgnstarts3\\pgnrestart"), std::string::npos);
}

TEST_F(ReportTest, ParagraphStylesAndTheirTexts) {
    const std::string &rtf = *s_rtf;
    EXPECT_NE(ParagraphLine(rtf, 2, "Kapitel Eins"), "");
    EXPECT_NE(ParagraphLine(rtf, 3, "Unterkapitel"), "");
    EXPECT_NE(ParagraphLine(rtf, 1, "Fette Zeile"), "");
    // Control words pass through; Windows-1252 letters become \'hh.
    EXPECT_NE(ParagraphLine(rtf, 0, "Text mit \\b fett\\b0  und \\'e4 \\'f6 \\'fc \\'df"), "");
    // The host annotation keeps its line break.
    EXPECT_NE(ParagraphLine(rtf, 5, "Anmerkung Zeile 1\\line Anmerkung Zeile 2"), "");
}

TEST_F(ReportTest, EveryTextAndCellInOrder) {
    ExpectInOrder(rtfcheck::PlainText(*s_rtf),
                  {"Kapitel Eins\n", "Unterkapitel\n", "Text mit fett und \xE4 \xF6 \xFC \xDF\n", "Fette Zeile\n",
                   "Anmerkung Zeile 1\nAnmerkung Zeile 2\n",
                   // header row, row with footnote, short row padded, row started by its first cell, overflow
                   "Nr|Stelle x[m]||Beschreibung|\n", "1|2.50||Gelenk[^", "Fu\xDFnotentext]|\n", "2|5.00|||\n",
                   "3|7.50|x|Ende|\n", "9.99||||\n", "Eingebundener Text\n", "Zweite Zeile\n",
                   "Fortsetzung nach dem Schlie\xDF"
                   "en\n"});
}

TEST_F(ReportTest, HeaderRowIsBoldRuledAndRepeated) {
    const std::string &rtf = *s_rtf;
    EXPECT_EQ(Count(rtf, "\\trhdr"), 1u);
    const size_t row = rtf.find("\\trhdr");
    const size_t rowEnd = rtf.find("\\row", row);
    const std::string headerRow = rtf.substr(row, rowEnd - row);
    EXPECT_EQ(Count(headerRow, "\\clbrdrb"), 4u);
    EXPECT_NE(headerRow.find("\\keepn\\b Nr\\cell"), std::string::npos); // kept with the next row
    EXPECT_NE(headerRow.find("\\trkeep"), std::string::npos);            // never split
    // Widths of 1.5, 2.5, 0.5 and 11.5 cm (1440/2.54 twips per cm: 850, 1417, 283 and 6520 twips) as cumulative
    // cell edges of a row that starts 28 twips left of the margin.
    const size_t rowStart = rtf.rfind("\\trowd", row);
    EXPECT_NE(rtf.substr(rowStart, row - rowStart).find("\\trleft-28"), std::string::npos);
    ExpectInOrder(headerRow, {"\\cellx822", "\\cellx2239", "\\cellx2522", "\\cellx9042"});
}

TEST_F(ReportTest, FootnoteIsARealFootnoteInsideItsCell) {
    const std::string &rtf = *s_rtf;
    const size_t note = rtf.find("{\\footnote");
    ASSERT_NE(note, std::string::npos);
    const size_t cellStart = rtf.rfind("\\pard\\plain\\intbl", note);
    const size_t cellEnd = rtf.find("\\cell", note);
    EXPECT_LT(rtf.find("Gelenk", cellStart), note);
    EXPECT_LT(rtf.find("Fu\\'dfnotentext", note), cellEnd);
    EXPECT_EQ(rtf.find("\\r\\n"), std::string::npos);
}

TEST_F(ReportTest, PicturesTakeTheMissingSideFromTheirFrame) {
    const std::string &rtf = *s_rtf;
    EXPECT_EQ(Count(rtf, "\\emfblip"), 2u);
    // 8 cm x 4 cm drawing: placed 16 cm wide it is 8 cm high; placed 4 cm high it is 8 cm wide (1440/2.54 twips
    // per cm).
    EXPECT_NE(rtf.find("\\picw8000\\pich4000\\picwgoal9071\\pichgoal4535"), std::string::npos);
    EXPECT_NE(rtf.find("\\picw8000\\pich4000\\picwgoal4535\\pichgoal2268"), std::string::npos);
    // The embedded bytes are the metafile: header record type 1 and the signature " EMF".
    const size_t hex = rtf.find('\n', rtf.find("\\emfblip")) + 1;
    EXPECT_EQ(rtf.substr(hex, 8), "01000000");
    EXPECT_EQ(rtf.substr(hex + 80, 8), "20454d46");
}

TEST_F(ReportTest, IncludedFileKeepsItsFontsAndColoursButNotItsFrame) {
    const std::string &rtf = *s_rtf;
    const std::string fonts = rtf.substr(0, rtf.find("{\\colortbl"));
    const size_t serif = fonts.find("Liberation Serif");
    ASSERT_NE(serif, std::string::npos);
    const long serifNumber = NumberAfter(fonts.substr(fonts.rfind("{\\f", serif)), "{\\f");
    const std::string colors = rtf.substr(rtf.find("{\\colortbl"), rtf.find("{\\stylesheet") - rtf.find("{\\colortbl"));
    const long colorNumber = Count(colors.substr(0, colors.find("\\red12\\green34\\blue56")), ";");
    ASSERT_NE(colors.find("\\red12\\green34\\blue56"), std::string::npos);
    // The included body uses its default font (Liberation Serif) and its colour under their new numbers.
    ExpectInOrder(rtf, {"\\f" + std::to_string(serifNumber) + " ", "{\\cf" + std::to_string(colorNumber) + " ",
                        "Eingebundener Text"});
    EXPECT_EQ(rtf.find("Fremdkopf"), std::string::npos);
    EXPECT_EQ(rtf.find("\\paperw12240"), std::string::npos);
}

// Operations other than the session start need an open report.
TEST(ReportWithoutOpen, OperationsAnswerZero) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/P.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    const double w[] = {2.0};
    EXPECT_EQ(RUV_7_Absc(0, "x"), 0);
    EXPECT_EQ(RUV_3_Write("x"), 0);
    EXPECT_EQ(RUV_11_TDef(1, w), 0);
    EXPECT_EQ(RUV_18_TT("x"), 0);
    EXPECT_EQ(RUV_2_Close(0), 0);
    // A folder that does not exist cannot take the report.
    EXPECT_EQ(RUV_1_Open((dir + "/missing/R.rtf").c_str(), 0, 0, 1, "", 0), 0);
    EXPECT_EQ(RUV_7_Absc(0, "x"), 0);
}

struct HeaderCase {
    const char *name;
    const char *options; // appended to the command line
    std::string block;
    bool headerExpected;
};

class ReportHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReportHeaderTest, HeaderShownOrSuppressed) {
    const HeaderCase &c = GetParam();
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "QuarnDINr.dll \"" + dir + "/Pos.xml\"" + c.options;
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, c.block.data(), static_cast<int>(c.block.size())), 1);
    RUV_7_Absc(0, "Inhalt");
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/Pos.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_EQ(rtf.find("{\\header") != std::string::npos, c.headerExpected);
    if (c.headerExpected) {
        const std::string header = rtfcheck::HeaderText(rtf);
        ExpectInOrder(header, {"KX-Olva", "V 5", "Titel"});
        EXPECT_EQ(header.find("nologo"), std::string::npos);
    }
}

std::string PaddedBlock() {
    std::string b("Name=KX-Olva\0Version=V 5\0Titel=Titel\0@T=", 40);
    b += std::string(72, ' ') + '\0';
    b.resize(1024, ' ');
    return b;
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReportHeaderTest,
                         ::testing::Values(HeaderCase{"padded", "", PaddedBlock(), true},
                                           HeaderCase{"noform", " /noform", PaddedBlock(), false},
                                           HeaderCase{"nohead", "", std::string("nologo\0nohead\0", 14) + PaddedBlock(),
                                                      false},
                                           HeaderCase{"empty", "", std::string(), false}),
                         [](const ::testing::TestParamInfo<HeaderCase> &i) { return std::string(i.param.name); });

// Texts that would break the document's structure are made safe; it stays one balanced document.
TEST(ReportRobustness, BracesAndBackslashesCannotBreakTheDocument) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    RUV_7_Absc(0, "zu viel } zu");
    RUV_7_Absc(0, "offen {\\b bleibt");
    const double w[] = {3.0, 3.0};
    RUV_11_TDef(2, w);
    RUV_12_TFrm(0);
    RUV_18_TT("a}}");
    RUV_18_TT("{\\i b");
    // Texts at their full declared length: the blank padding does not reach the report.
    RUV_12_TFrm(0);
    RUV_18_TT(("c" + std::string(1000, ' ')).c_str());
    RUV_18_TT("\\qc d   ");
    // A tab becomes a tab stop; other control characters and line breaks of a body paragraph vanish.
    RUV_7_Absc(0, "Spalte\tzwei\x01"
                  "drei\r\nvier");
    RUV_7_Absc(0, "Ende mit Backslash \\");
    RUV_3_Write("{\\header ");
    RUV_7_Absc(0, "Kopf");
    RUV_3_Write("}");
    RUV_11_TDef(0, nullptr);
    RUV_12_TFrm(0); // a row without columns and cells writes nothing
    RUV_14_TEnd();
    EXPECT_EQ(RUV_6_Emf(987654, 5.0, 0.0), 0);                          // unknown metafile
    EXPECT_EQ(RUV_19_TP((dir + "/none.emf").c_str(), 1, 5.0, 0.0), 0);  // missing picture file
    EXPECT_EQ(RUV_35_RtfIncEx((dir + "/R.xml").c_str(), "", 10, 0), 0); // missing include
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    ExpectInOrder(rtfcheck::PlainText(rtf), {"zu viel zu\n", "offen bleibt\n", "a|b|\n", "c|d|\n",
                                             "Spalte zweidreivier\n", "Ende mit Backslash \\\n"});
}

// Cells cut from fixed-column lines carry the blanks of their columns: a right-aligned number keeps none of them,
// neither before its text nor after a leading control word, so it stays in its narrow column.
TEST(ReportTables, CellTextLosesTheBlanksAroundIt) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const double w[] = {1.0, 1.0, 1.0, 3.0};
    RUV_11_TDef(4, w);
    RUV_12_TFrm(0);
    RUV_18_TT("    5.400   ");
    RUV_18_TT("\\b    7.25");
    RUV_18_TT("    ");
    RUV_18_TT("\\ql Beton-direkt");
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_NE(rtf.find(" 5.400\\cell"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("  5.400"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\b 7.25\\cell"), std::string::npos) << rtf;
    ExpectInOrder(rtfcheck::PlainText(rtf), {"5.400|7.25||Beton-direkt|\n"});
}

// The dash of an empty value keeps its place in a right-aligned number column: it stood where the numbers of its
// fixed-width field have their decimal point ("   -    " beside "   0.869", "  -  " beside " 0.70"), so it is
// followed by the width of the digits after the point (two non-breaking blanks a digit, less half the point and
// half the dash: 6 for three decimals, 2 for two). A dash at the end of its field and a left-aligned one stay as
// they are.
TEST(ReportTables, ADashSitsWhereItsNumbersHaveTheirPoint) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const double w[] = {2.0, 2.0, 2.0, 2.0, 2.0};
    RUV_11_TDef(5, w);
    RUV_12_TFrm(0);
    RUV_18_TT("   -    ");
    RUV_18_TT("  -  ");
    RUV_18_TT("       -");
    RUV_18_TT("\\ql    -    ");
    RUV_18_TT("   0.869");
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const std::string nb = "\\~";
    EXPECT_NE(rtf.find("\\fs20 -" + nb + nb + nb + nb + nb + nb + "\\cell\n"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs20 -" + nb + nb + "\\cell\n"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs20 -\\cell\n"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\ql -\\cell\n"), std::string::npos) << rtf;
}

// A support's name and its letter stay on one line like a number and its unit: the blank before a lone capital
// becomes a non-breaking one; blanks between plain words and after a comma still break.
TEST(ReportTables, ANameAndItsLetterStayTogether) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const struct {
        const char *cell, *rtf;
    } cases[] = {
        {"Setzung Stuetze C", "Setzung Stuetze\\~C\\cell"},
        {"Lager B, Feld 2", "Lager\\~B, Feld\\~2\\cell"},
        {"Eigengewicht und Ausbau", "Eigengewicht und Ausbau\\cell"},
        {"Schnee Cr", "Schnee Cr\\cell"},
    };
    const double w[] = {4.0, 4.0, 4.0, 4.0};
    RUV_11_TDef(4, w);
    RUV_12_TFrm(0);
    for (const auto &c : cases)
        RUV_18_TT(c.cell);
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    for (const auto &c : cases)
        EXPECT_NE(rtf.find(c.rtf), std::string::npos) << c.cell << "\n" << rtf;
}

// Blanks that aligned words in a fixed-width line are no alignment in a proportional font: a run of them in a
// paragraph or a cell shows as one blank, whether control words stand inside the run or not, and in groups too.
// The blank that ends a control word is kept (it is no text), and so are tabs, non-breaking blanks and a text's
// single blanks.
TEST(ReportText, ARunOfBlanksShowsAsOne) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const struct {
        const char *text, *rtf;
    } paragraphs[] = {
        {"Eigengewicht  des Traegers wird beruecksichtigt", " Eigengewicht des Traegers wird beruecksichtigt\\par"},
        {"Belastung  \\f1           la - Lastanfang,  ll", " Belastung \\f1 la - Lastanfang, ll\\par"},
        {"Biegebemessung\\tab \\f1 Bemessungsmomente", " Biegebemessung\\tab \\f1 Bemessungsmomente\\par"},
        {"{\\b fett   }  und  {\\i schraeg}", " {\\b fett }und {\\i schraeg}\\par"},
        {"um maximal  15 %", " um maximal 15 %\\par"},
        {"Lastl\xE4nge  und \xE4  \xF6", " Lastl\\'e4nge und \\'e4 \\'f6\\par"},
    };
    for (const auto &p : paragraphs)
        RUV_7_Absc(0, p.text);
    const double w[] = {3.0, 3.0};
    RUV_11_TDef(2, w);
    RUV_12_TFrm(0);
    RUV_18_TT("\\ql Platte  oben");
    RUV_18_TT("\\ql 1 G  \tlinks");
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    for (const auto &p : paragraphs)
        EXPECT_NE(rtf.find(p.rtf), std::string::npos) << p.text << "\n" << rtf;
    EXPECT_NE(rtf.find("\\ql Platte oben\\cell"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\ql 1\\~G \\tab links\\cell"), std::string::npos) << rtf;
}

// The cells of the table rows in the RTF, in order: the text between a row cell's "\fs20 " and its "\cell".
std::vector<std::string> CellsOf(const std::string &rtf) {
    std::vector<std::string> cells;
    std::istringstream in(rtf);
    std::string line;
    const std::string start = "\\pard\\plain\\intbl", font = "\\fs20 ", end = "\\cell";
    while (std::getline(in, line)) {
        if (line.compare(0, start.size(), start) != 0 || line.size() < end.size() ||
            line.compare(line.size() - end.size(), end.size(), end) != 0)
            continue;
        const size_t at = line.find(font) + font.size();
        cells.push_back(line.substr(at, line.size() - end.size() - at));
    }
    return cells;
}

// Cell texts of plain characters (most numbers and words of a report) and those with RTF of their own take two
// ways through the cell conversion. An empty group after the leading control words sends a text the long way and
// changes nothing else, so each text, written both ways, must give the same cell: blanks around and inside it,
// digits and single capitals beside blanks, commas, leading control words with and without parameters, letters
// above 127.
TEST(ReportTables, PlainCellsAreConvertedLikeAnyOther) {
    const std::vector<std::string> prefixes{"", "\\ql ", "\\b  \\ql ", "\\fs16 ", "\\b\\i ", "  \\qc "};
    std::vector<std::string> bodies{"5.400",
                                    "  -12.75  ",
                                    "Lager B, Feld 2",
                                    "Setzung Stuetze C",
                                    "Schnee Cr",
                                    "1 G  links",
                                    "4.4 cm\xB2",
                                    "A",
                                    "a  b   c",
                                    "Feld  2 ,  3",
                                    "x1 ,B",
                                    "St\xFCtze  C",
                                    "Au\xDF"
                                    "ergew. Kombination",
                                    "- 3",
                                    "--",
                                    "2 - 3",
                                    "B ,C",
                                    ",",
                                    "K  L  M",
                                    "12   ",
                                    "@I  x",
                                    "  ",
                                    "",
                                    "%d %%"};
    std::mt19937 random(87);
    const std::string alphabet = " 19aZB,.-\xE4";
    for (int n = 0; n < 300; ++n) {
        std::string body;
        const int length = std::uniform_int_distribution<int>(1, 12)(random);
        for (int k = 0; k < length; ++k)
            body += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        bodies.push_back(body);
    }
    std::vector<std::pair<std::string, std::string>> pairs; // the plain way, the long way
    for (const std::string &prefix : prefixes) {
        for (const std::string &body : bodies) {
            size_t lead = 0;
            while (lead < body.size() && body[lead] == ' ')
                ++lead;
            const std::string trimmed = body.substr(lead);
            if (trimmed.find_first_not_of(' ') == std::string::npos ||
                trimmed.substr(0, trimmed.find_last_not_of(' ') + 1) == "-")
                continue; // a blank cell and a lone dash are checked by hand values
            pairs.emplace_back(prefix + body, prefix + "{}" + trimmed);
        }
    }
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const double w[] = {1.0, 6.0, 6.0};
    RUV_11_TDef(3, w);
    for (size_t k = 0; k < pairs.size(); ++k) {
        RUV_12_TFrm(0);
        RUV_18_TT(std::to_string(k + 1).c_str());
        RUV_18_TT(pairs[k].first.c_str());
        RUV_18_TT(pairs[k].second.c_str());
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const std::vector<std::string> cells = CellsOf(rtf);
    ASSERT_EQ(cells.size(), 3 * pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        std::string longWay = cells[3 * k + 2];
        const size_t group = longWay.find("{}");
        ASSERT_NE(group, std::string::npos) << longWay;
        longWay.erase(group, 2);
        EXPECT_EQ(cells[3 * k + 1], longWay) << "\"" << pairs[k].first << "\"";
    }
    // Hand values of the plain way.
    EXPECT_EQ(cells[1], "5.400");
    EXPECT_EQ(cells[3 * 2 + 1], "Lager\\~B, Feld\\~2");
    EXPECT_EQ(cells[3 * 12 + 1], "Au\\'dfergew. Kombination");
}

// A lone dash and a cell of control words alone, the plain way: the dash is followed by the width of its column's
// digits unless the cell is aligned; control words keep their blank.
TEST(ReportTables, ALoneDashAndBareControlWords) {
    const struct {
        const char *cell, *rtf;
    } cases[] = {
        {"  -   ", "-\\~\\~\\~\\~"},
        {"-", "-"},
        {"-\t", "-"},
        {"- \t", "-\\~\\~"},
        {"\\b  -   ", "\\b -\\~\\~\\~\\~"},
        {"\\qc -  ", "\\qc -"},
        {"\\b\\qj -  ", "\\b \\qj -"},
        {"\\ql", "\\ql "},
        {"\\b \\fs16  ", "\\b \\fs16 "},
        {"    ", ""},
        {"\\fs16 -- ", "\\fs16 --"},
    };
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const double w[] = {2.0, 2.0};
    RUV_11_TDef(2, w);
    for (const auto &c : cases) {
        RUV_12_TFrm(0);
        RUV_18_TT("x");
        RUV_18_TT(c.cell);
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::vector<std::string> cells = CellsOf(rtfcheck::ReadFile(dir + "/R.rtf"));
    ASSERT_EQ(cells.size(), 2 * std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(cells[2 * k + 1], cases[k].rtf) << "\"" << cases[k].cell << "\"";
}

// A caption written right before its picture is kept on the picture's page; other paragraphs are not tied.
TEST(ReportPictures, CaptionStaysWithItsPicture) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const int32_t dc = GDI_CreateMetafileDC((dir + "/bild.emf").c_str(), 8000, 4000);
    ASSERT_NE(dc, 0);
    GDI_Rectangle(dc, 100, 100, 7900, 3900);
    const int32_t metafile = GDI_CloseMetafileDC(dc);
    RUV_7_Absc(0, "Vorher");
    const double w[] = {3.0};
    RUV_11_TDef(1, w);
    RUV_12_TFrm(0);
    RUV_18_TT("Zelle");
    RUV_14_TEnd();
    RUV_7_Absc(0, "Momentenverlauf");
    ASSERT_EQ(RUV_6_Emf(metafile, 16.0, 0.0), 1);
    GDI_DeleteMetafile(metafile);
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/R.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const size_t caption = rtf.find("Momentenverlauf");
    ASSERT_NE(caption, std::string::npos);
    const size_t start = rtf.rfind("\\pard", caption);
    EXPECT_EQ(rtf.compare(start, 17, "\\pard\\plain\\keepn"), 0) << rtf.substr(start, 40);
    EXPECT_EQ(rtf.substr(0, start).find("\\keepn\\s0"), std::string::npos); // "Vorher" is not tied
}

// A file to include that is cut off or malformed cannot break the report: a reader still finds every text of the
// report after it, and the font table stays one group.
TEST(ReportRobustness, AMalformedIncludeCannotBreakTheReport) {
    struct Case {
        const char *name;
        std::string include;
        std::string expectedRtf; // a piece of the written report
    };
    const Case cases[] = {
        // A ';' inside a group of a font definition does not end the definition.
        {"semicolon_in_font_group", "{\\rtf1{\\fonttbl\\f1\\froman{\\*\\falt x;y}Serif;}\\pard\\f1 Eingebunden\\par}",
         "\\froman{\\*\\falt x;y}Serif;}"},
        // A font table cut off inside a definition.
        {"cut_font_table", "{\\rtf1{\\fonttbl{\\f1\\froman{\\*\\panose 02", ""},
        // \bin100 with only three bytes left would take 97 bytes of the report as its data.
        {"cut_bin", "{\\rtf1\\pard Eingebunden\\par{\\*\\blob\\bin100 abc", "\\bin3 abc"},
        // \' without hex digits: the brace after it stays a brace.
        {"cut_hex", "{\\rtf1\\pard Eingebunden\\'}\\par}", ""},
        // A file cut off right after a backslash: it must not escape the brace that closes the open group.
        {"cut_after_backslash", "{\\rtf1\\pard Eingebunden{\\b fett\\", "Eingebunden{\\b fett}"},
        // A font definition ending in the control symbol "\ " keeps its backslash away from the closing brace.
        {"font_ends_in_control_space", "{\\rtf1{\\fonttbl{\\f1\\froman Serif\\ }}\\pard\\f1 Eingebunden\\par}",
         "{\\f5\\froman Serif\\ }"},
        // A font name that starts with a digit does not run into the font number.
        {"font_name_starts_with_digit", "{\\rtf1{\\fonttbl{\\f1 3 of 9;}}\\pard\\f1 Eingebunden\\par}",
         "{\\f5 3 of 9;}"},
        // A '-' right after a word of a font definition stays text, not the sign of a parameter.
        {"font_word_before_minus", "{\\rtf1{\\fonttbl{\\f1\\fnil-Mono;}}\\pard\\f1 Eingebunden\\par}",
         "{\\f5\\fnil -Mono;}"},
        // A word left out of a font definition does not join the word before it to the name after it.
        {"font_word_before_dropped_data", "{\\rtf1{\\fonttbl{\\f1\\fnil\\bin2 xyMono;}}\\pard\\f1 Eingebunden\\par}",
         "{\\f5\\fnil Mono;}"},
        // Page setup and a page header inside a font definition stay out of the report's font table.
        {"frame_in_font_definition",
         "{\\rtf1{\\fonttbl{\\f1\\froman\\paperw5000{\\header x}Serif;}}\\pard\\f1 Eingebunden\\par}",
         "{\\f5\\froman Serif;}"},
        // A footer word that does not open its group: a reader could take the rest of the report for the footer.
        {"footer_word_inside_group", "{\\rtf1\\pard Eingebunden{\\b fett\\footer Fuss}\\par}", "{\\b fettFuss}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = sample::MakeTempDir();
        const std::string cmd = "\"Brix.so\" \"" + dir + "/M.xml\"";
        ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
        ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
        RUV_7_Absc(0, "Davor");
        std::ofstream(dir + "/inc.rtf", std::ios::binary) << c.include;
        EXPECT_EQ(RUV_35_RtfIncEx((dir + "/inc.rtf").c_str(), "", 10, 0), 1);
        RUV_7_Absc(0, "Danach");
        ASSERT_EQ(RUV_2_Close(0), 1);
        const std::string rtf = rtfcheck::ReadFile(dir + "/M.rtf");
        EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
        const size_t fonts = rtf.find("{\\fonttbl");
        EXPECT_EQ(rtfcheck::BalanceError(rtf.substr(fonts, rtf.find("\n{\\colortbl") - fonts)), "");
        EXPECT_NE(rtf.find(c.expectedRtf), std::string::npos);
        ExpectInOrder(rtfcheck::PlainText(rtf), {"Davor\n", "Danach\n"});
    }
}

// Page header, footer and page setup of an included file stay out of the report even inside nested groups,
// where a reader would still take them for the report's own; the included text itself arrives.
TEST(ReportRobustness, AnIncludeCannotReplaceThePageFrame) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/K.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Titel=Eigener Titel\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, sizeof kHeader), 1);
    std::ofstream(dir + "/inc.rtf", std::ios::binary)
        << "{\\rtf1\\pard {{\\header Fremder Kopf}{\\*\\footer Fremder Fuss}\\paperw5000\\margl9000 Eingebunden}\\par}";
    EXPECT_EQ(RUV_35_RtfIncEx((dir + "/inc.rtf").c_str(), "", 10, 0), 1);
    RUV_7_Absc(0, "Danach");
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/K.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_EQ(rtf.find("Fremder"), std::string::npos);
    EXPECT_EQ(Count(rtf, "\\paperw"), 1u);
    EXPECT_EQ(rtf.find("\\margl9000"), std::string::npos);
    EXPECT_NE(rtfcheck::HeaderText(rtf).find("Eigener Titel"), std::string::npos);
    ExpectInOrder(rtfcheck::PlainText(rtf), {"Eingebunden\n", "Danach\n"});
}

// A module text cannot make a reader take the report's own RTF as binary data.
TEST(ReportRobustness, BinaryDataWordsInTextsAreDropped) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/B.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    RUV_7_Absc(0, "vor \\bin50 nach");
    RUV_11_TDef(0, nullptr);
    RUV_18_TT("Zelle \\bin80 x");
    RUV_7_Absc(0, "Danach");
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/B.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_EQ(rtf.find("\\bin"), std::string::npos);
    ExpectInOrder(rtfcheck::PlainText(rtf), {"vor nach\n", "Zelle x|\n", "Danach\n"});
}

// A report that is continued under another file name than the one it was closed with starts that file anew,
// keeping what another writer left in it.
TEST(ReportContinue, ModeOneOnAnotherFileContinuesItsContent) {
    const std::string dir = sample::MakeTempDir();
    const std::string cmd = "\"Brix.so\" \"" + dir + "/P.xml\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    const std::string other = dir + "/fremd.rtf";
    std::ofstream(other) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Vorher\\par}";
    ASSERT_EQ(RUV_1_Open(other.c_str(), 1, 0, 1, "", 0), 1);
    RUV_7_Absc(0, "Nachher");
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(other);
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    ExpectInOrder(rtfcheck::PlainText(rtf), {"Vorher\n", "Nachher\n"});
}

// A table longer than a page: where a page is full the table ends, the next page begins with a page break and the
// header row again; the rows of a page fill it (an A4 body of 24.7 cm holds about 60 rows of 10 pt), and the last
// page holds at least two rows.
TEST(ReportPages, LongTableGoesOnUnderItsHeader) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/lang.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    RUV_7_Absc(3, "TITEL");
    const double widths[] = {3.0, 3.0};
    RUV_11_TDef(2, widths);
    RUV_12_TFrm(1);
    RUV_18_TT("KOPF");
    RUV_18_TT("[m]");
    const int rows = 150;
    for (int i = 0; i < rows; ++i) {
        RUV_12_TFrm(0);
        RUV_18_TT(("W" + std::to_string(i)).c_str());
        RUV_18_TT("1.00");
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/lang.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    // The pieces of the table: each begins with the header row, all but the first after a page break.
    std::vector<int> perPage;
    size_t at = rtf.find("KOPF");
    while (at != std::string::npos) {
        const size_t next = rtf.find("KOPF", at + 1);
        perPage.push_back(
            static_cast<int>(Count(rtf.substr(at, next == std::string::npos ? std::string::npos : next - at), "W")));
        if (next != std::string::npos) {
            const std::string between = rtf.substr(at, next - at);
            EXPECT_NE(between.find("\\pagebb"), std::string::npos);
        }
        at = next;
    }
    ASSERT_EQ(perPage.size(), 3u);
    EXPECT_EQ(perPage[0] + perPage[1] + perPage[2], rows);
    for (int n : {perPage[0], perPage[1]}) {
        EXPECT_GE(n, 50);
        EXPECT_LE(n, 61);
    }
    EXPECT_GE(perPage[2], 2);
}

// A font size set inside a group ends with the group, however deep the groups nest: a cell whose big letter
// stands in twenty groups takes the pages that the same cell with one group takes, and the line after the
// groups is set in the cell's own size (were it set in the big one, the pages would break sooner).
TEST(ReportPages, FontSizesEndWithTheirGroupsAtAnyDepth) {
    const auto pageBreaks = [](int depth, const std::string &after) {
        const std::string folder = sample::MakeTempDir();
        EXPECT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/R.xml\"").c_str()), 1);
        EXPECT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
        const std::string cell = std::string(static_cast<size_t>(depth), '{') + "\\fs48 X" +
                                 std::string(static_cast<size_t>(depth), '}') + after;
        const double widths[] = {3.0, 3.0};
        RUV_11_TDef(2, widths);
        for (int i = 0; i < 120; ++i) {
            RUV_12_TFrm(0);
            RUV_18_TT(("W" + std::to_string(i)).c_str());
            RUV_18_TT(cell.c_str());
        }
        RUV_14_TEnd();
        EXPECT_EQ(RUV_2_Close(0), 1);
        const std::string rtf = rtfcheck::ReadFile(folder + "/R.rtf");
        EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
        return Count(rtf, "\\pagebb");
    };
    const size_t shallow = pageBreaks(1, "\\line y\\line y");
    EXPECT_GE(shallow, 2u);
    EXPECT_EQ(pageBreaks(20, "\\line y\\line y"), shallow);
    EXPECT_EQ(pageBreaks(40, "\\line y\\line y"), shallow);
    EXPECT_GT(pageBreaks(1, "\\line {\\fs48 y}\\line {\\fs48 y}"), shallow);
}

// A row whose first cell is empty continues the row above it (the second line of a trapezoid load): the page
// never breaks between the two, so each page holds whole pairs.
TEST(ReportPages, ARowAndTheLineThatContinuesItShareAPage) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/paare.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    RUV_7_Absc(3, "TITEL");
    const double widths[] = {1.5, 3.0, 3.0};
    RUV_11_TDef(3, widths);
    RUV_12_TFrm(1);
    RUV_18_TT("KOPF");
    RUV_18_TT("Lastart");
    RUV_18_TT("[kN/m]");
    const int pairs = 75;
    for (int i = 0; i < pairs; ++i) {
        RUV_12_TFrm(0);
        RUV_18_TT(std::to_string(i % 3 + 1).c_str());
        RUV_18_TT("LIQ");
        RUV_18_TT("1.00");
        RUV_12_TFrm(0);
        RUV_18_TT("");
        RUV_18_TT("REQ");
        RUV_18_TT("2.00");
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/paare.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    int pieces = 0;
    for (size_t at = rtf.find("KOPF"); at != std::string::npos;) {
        const size_t next = rtf.find("KOPF", at + 1);
        const std::string piece = rtf.substr(at, next == std::string::npos ? std::string::npos : next - at);
        EXPECT_EQ(Count(piece, "LIQ"), Count(piece, "REQ")) << "page " << pieces + 1;
        ++pieces;
        at = next;
    }
    EXPECT_GE(pieces, 3);
    // A reader that breaks the pages itself keeps each row with its continuation too.
    EXPECT_EQ(Count(rtf, "\\intbl\\keepn\\qr\\f1\\fs20 LIQ\\cell"), static_cast<size_t>(pairs));
}

// Rows grouped under a key in their first cell (a span's design points, a support's reactions) run over pages:
// the first row of each page names its group again, the rows in between stay as they were.
TEST(ReportPages, AGroupGoingOnOnANewPageNamesItsKeyAgain) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/gruppen.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    const double widths[] = {2.0, 3.0, 3.0};
    RUV_11_TDef(3, widths);
    RUV_12_TFrm(1);
    RUV_18_TT("KOPF");
    RUV_18_TT("x");
    RUV_18_TT("M");
    const int groups = 12, rowsPerGroup = 9;
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < rowsPerGroup; ++i) {
            RUV_12_TFrm(0);
            // An empty first cell comes as nothing or as a left-aligned nothing.
            RUV_18_TT(i == 0 ? ("GRUPPE" + std::to_string(g) + "X").c_str() : i % 2 ? "" : "\\ql ");
            RUV_18_TT(("ZEILE" + std::to_string(g * rowsPerGroup + i)).c_str());
            RUV_18_TT("1.00");
        }
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/gruppen.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    // The pages as the table's pieces under its header; in each, the group of every row is the last key above it.
    int pages = 0;
    for (size_t at = rtf.find("KOPF"); at != std::string::npos; ++pages) {
        const size_t next = rtf.find("KOPF", at + 1);
        const std::string page = rtf.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const size_t firstRow = page.find("ZEILE");
        ASSERT_NE(firstRow, std::string::npos);
        const int row = std::stoi(page.substr(firstRow + 5));
        const std::string key = "GRUPPE" + std::to_string(row / rowsPerGroup) + "X";
        const size_t keyAt = page.find("GRUPPE");
        ASSERT_NE(keyAt, std::string::npos) << "page " << pages + 1 << " names no group";
        EXPECT_LT(keyAt, firstRow) << "page " << pages + 1;
        EXPECT_EQ(page.substr(keyAt, key.size()), key) << "page " << pages + 1;
        at = next;
    }
    EXPECT_GE(pages, 2);
    // Each key stands once, and once more at most on each page after the first.
    EXPECT_GE(Count(rtf, "GRUPPE"), static_cast<size_t>(groups));
    EXPECT_LE(Count(rtf, "GRUPPE"), static_cast<size_t>(groups + pages - 1));
}

// Captioned pictures take on the page what the reader gives them: a 5.5 cm picture its 3118 twips and no more, its
// bold 10 pt caption a 230-twip line and 60 after. The A4 body under the page header is 14003 twips: four blocks
// of 3408 twips (13632) share a page, with room to spare for the rounding of a reader.
TEST(ReportPages, FourCaptionedPicturesShareAPage) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/bilder.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    const int32_t dc = GDI_CreateMetafileDC((folder + "/bild.emf").c_str(), 16500, 5500);
    ASSERT_NE(dc, 0);
    GDI_Rectangle(dc, 100, 100, 16400, 5400);
    const int32_t metafile = GDI_CloseMetafileDC(dc);
    for (int i = 1; i <= 9; ++i) {
        RUV_7_Absc(1, ("Bild" + std::to_string(i)).c_str());
        ASSERT_EQ(RUV_6_Emf(metafile, 16.5, 5.5), 1);
    }
    GDI_DeleteMetafile(metafile);
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/bilder.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_EQ(NumberAfter(rtf, "\\pichgoal"), 3118);
    std::vector<int> breaks;
    for (int i = 1; i <= 9; ++i) {
        const size_t caption = rtf.find("Bild" + std::to_string(i) + "\\par");
        ASSERT_NE(caption, std::string::npos) << i;
        const size_t start = rtf.rfind("\\pard", caption);
        if (rtf.substr(start, caption - start).find("\\pagebb") != std::string::npos)
            breaks.push_back(i);
    }
    EXPECT_EQ(breaks, (std::vector<int>{5, 9}));
}

// A row's footnote stands at the foot of the row's page, a 290-twip line there: a page of rows that each carry one
// holds about half as many rows (230 twips each) as without, so that a reader does not push rows over the page on
// its own (they would go on without their header). 13823 twips / 520 = 26 rows.
TEST(ReportPages, FootnotesOfRowsTakeTheirRoomOnThePage) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/fussnoten.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    const double widths[] = {3.0, 3.0};
    RUV_11_TDef(2, widths);
    RUV_12_TFrm(1);
    RUV_18_TT("KOPF");
    RUV_18_TT("As");
    for (int i = 0; i < 80; ++i) {
        RUV_12_TFrm(0);
        RUV_18_TT("ZEILE");
        RUV_18_TT("1.00{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20 Bewehrung der Gegenseite}}");
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/fussnoten.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    std::vector<size_t> perPage;
    for (size_t at = rtf.find("KOPF"); at != std::string::npos;) {
        const size_t next = rtf.find("KOPF", at + 1);
        perPage.push_back(Count(rtf.substr(at, next == std::string::npos ? std::string::npos : next - at), "ZEILE"));
        at = next;
    }
    ASSERT_GE(perPage.size(), 3u);
    for (size_t p = 0; p + 1 < perPage.size(); ++p) {
        EXPECT_LE(perPage[p], 26u) << "page " << p + 1;
        EXPECT_GE(perPage[p], 22u) << "page " << p + 1;
    }
}

// A picture's caption stands apart from what is above it: under running text and under a table it has the space
// a table leaves (240 twips), under a title or a picture none of its own.
TEST(ReportPages, ACaptionHasSpaceAboveUnderTextAndTables) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/abstand.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    const int32_t dc = GDI_CreateMetafileDC((folder + "/bild.emf").c_str(), 16500, 3000);
    ASSERT_NE(dc, 0);
    GDI_Rectangle(dc, 100, 100, 16400, 2900);
    const int32_t metafile = GDI_CloseMetafileDC(dc);
    RUV_7_Absc(0, "Brandschutznachweis nicht gefuehrt");
    RUV_7_Absc(1, "UnterText");
    ASSERT_EQ(RUV_6_Emf(metafile, 16.5, 3.0), 1);
    RUV_7_Absc(1, "UnterBild");
    ASSERT_EQ(RUV_6_Emf(metafile, 16.5, 3.0), 1);
    const double widths[] = {3.0, 3.0};
    RUV_11_TDef(2, widths);
    RUV_12_TFrm(0);
    RUV_18_TT("a");
    RUV_18_TT("1.00");
    RUV_14_TEnd();
    RUV_7_Absc(1, "UnterTabelle");
    ASSERT_EQ(RUV_6_Emf(metafile, 16.5, 3.0), 1);
    RUV_7_Absc(3, "Titel");
    RUV_7_Absc(1, "UnterTitel");
    ASSERT_EQ(RUV_6_Emf(metafile, 16.5, 3.0), 1);
    GDI_DeleteMetafile(metafile);
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/abstand.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const struct {
        const char *caption;
        bool spaced;
    } cases[] = {{"UnterText", true}, {"UnterBild", false}, {"UnterTabelle", true}, {"UnterTitel", false}};
    for (const auto &c : cases) {
        const size_t at = rtf.find(std::string(c.caption) + "\\par");
        ASSERT_NE(at, std::string::npos) << c.caption;
        const size_t start = rtf.rfind("\\pard", at);
        const std::string paragraph = rtf.substr(start, at - start);
        EXPECT_EQ(paragraph.find("\\sb240") != std::string::npos, c.spaced) << paragraph;
        EXPECT_NE(paragraph.find("\\keepn"), std::string::npos) << paragraph;
    }
}

// An empty paragraph that no longer fits on a page is left out: the next page begins with text, not with a gap
// (a reader would carry the empty line over and begin the page with it). 47 lines of 290 twips fill the 13823
// twips a page keeps for text (14003 less the reserve at its foot), the 48th does not fit.
TEST(ReportPages, NoPageBeginsWithAnEmptyParagraph) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/leer.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    for (int i = 1; i <= 47; ++i)
        RUV_7_Absc(0, ("Zeile" + std::to_string(i)).c_str());
    RUV_7_Absc(0, "   ");
    RUV_7_Absc(0, "Danach");
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/leer.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const size_t last = rtf.find("Zeile47\\par\n");
    const size_t after = rtf.find("Danach");
    ASSERT_NE(last, std::string::npos);
    ASSERT_NE(after, std::string::npos);
    const std::string between = rtf.substr(last, after - last);
    EXPECT_EQ(Count(between, "\\pard"), 1u) << between;
    EXPECT_NE(between.find("\\pagebb"), std::string::npos) << between;
    EXPECT_EQ(rtf.substr(0, last).find("\\pagebb"), std::string::npos);
}

// An empty paragraph before a table is no caption of it: where the table goes to the next page, the empty line
// stays behind (46 lines and the empty one fill 13630 twips, the two rows of 230 do not fit) and the table begins
// the page.
// The one-line notes under a title that introduce a table or a picture ("Mindestbewehrung ... wird
// ber\xfccksichtigt", "Lastfall 1 geh\xf6rt zur Einwirkung 1") stay with the title and the table's first rows or the
// captioned picture: wherever the page ends, no break parts them, so no note stands alone at the top of a page or
// under its title at the foot of the one before.
TEST(ReportPages, TheNotesOverATableOrAPictureGoWithItAndItsTitle) {
    for (const bool picture : {false, true}) {
        for (int lines = 20; lines <= 46; ++lines) {
            SCOPED_TRACE(std::to_string(lines) + " lines before a " + (picture ? "picture" : "table"));
            RUV_HostClearEnv();
            const std::string folder = sample::MakeTempDir();
            ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/noten.xml\"").c_str()), 1);
            static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
            ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
            for (int i = 1; i <= lines; ++i)
                RUV_7_Absc(0, ("Zeile" + std::to_string(i)).c_str());
            RUV_7_Absc(3, "Biegebemessung");
            for (int i = 1; i <= 4; ++i)
                RUV_7_Absc(0, ("Hinweis" + std::to_string(i)).c_str());
            if (picture) {
                const int32_t dc = GDI_CreateMetafileDC((folder + "/bild.emf").c_str(), 8000, 4000);
                ASSERT_NE(dc, 0);
                GDI_Rectangle(dc, 100, 100, 7900, 3900);
                const int32_t metafile = GDI_CloseMetafileDC(dc);
                RUV_7_Absc(0, "Momentenverlauf");
                ASSERT_EQ(RUV_6_Emf(metafile, 16.0, 0.0), 1);
                GDI_DeleteMetafile(metafile);
            } else {
                const double widths[] = {3.0, 3.0};
                RUV_11_TDef(2, widths);
                RUV_12_TFrm(1);
                RUV_18_TT("x");
                RUV_18_TT("As");
                for (int r = 0; r < 8; ++r) {
                    RUV_12_TFrm(0);
                    RUV_18_TT(std::to_string(r).c_str());
                    RUV_18_TT("1.00");
                }
                RUV_14_TEnd();
            }
            ASSERT_EQ(RUV_2_Close(0), 1);
            const std::string rtf = rtfcheck::ReadFile(folder + "/noten.rtf");
            EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
            const size_t title = rtf.rfind("\\pard", rtf.find("Biegebemessung"));
            const size_t what = rtf.find(picture ? "{\\pict" : "\\trowd", title);
            ASSERT_NE(title, std::string::npos);
            ASSERT_NE(what, std::string::npos);
            // A break before the title stands in the title's own paragraph properties.
            const size_t pageBreak = rtf.find("\\pagebb", rtf.find("Biegebemessung"));
            EXPECT_TRUE(pageBreak == std::string::npos || pageBreak > what) << rtf.substr(title, what - title);
        }
    }
}

TEST(ReportPages, AnEmptyParagraphDoesNotGoWithTheTableAfterIt) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/vor.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    for (int i = 1; i <= 46; ++i)
        RUV_7_Absc(0, ("Zeile" + std::to_string(i)).c_str());
    RUV_7_Absc(0, " ");
    const double widths[] = {3.0, 3.0};
    RUV_11_TDef(2, widths);
    RUV_12_TFrm(0);
    RUV_18_TT("Querschnitt");
    RUV_18_TT("b");
    RUV_12_TFrm(0);
    RUV_18_TT("Balken");
    RUV_18_TT("30.0");
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/vor.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    EXPECT_EQ(Count(rtf, "\\pagebb"), 1u);
    const size_t table = rtf.find("\\trowd");
    ASSERT_NE(table, std::string::npos);
    const size_t pageBreak = rtf.rfind("\\pagebb", table);
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_EQ(rtf.substr(pageBreak, 11), "\\pagebb\\sb0") << rtf.substr(pageBreak - 40, 120);
}

// An included table takes a line a row on the page, not a line a cell: 30 lines of 290 twips, an included table
// of a heading, 7 rows and an empty line (9 lines of 230, with a fifth more for the spacing of its document: 2484)
// and 9 more lines fill 13794 of the 13823 twips a page keeps for text; the 10th line after it begins the next
// page.
TEST(ReportPages, AnIncludedTableTakesALineARow) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/inc.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    std::string table = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\fs20 Kopf\\par\n";
    for (int r = 0; r < 7; ++r)
        table += "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl A\\cell\\pard\\intbl B\\cell\\pard\\intbl "
                 "C\\cell\\row\n";
    table += "\\pard\\plain\\fs20 \\par}\n";
    std::ofstream(folder + "/tabelle.rtf", std::ios::binary) << table;
    for (int i = 1; i <= 30; ++i)
        RUV_7_Absc(0, ("Vor" + std::to_string(i)).c_str());
    ASSERT_EQ(RUV_35_RtfIncEx((folder + "/tabelle.rtf").c_str(), "", 10, 0), 1);
    for (int i = 1; i <= 12; ++i)
        RUV_7_Absc(0, ("Nach" + std::to_string(i)).c_str());
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/inc.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    std::vector<int> breaks;
    for (int i = 1; i <= 12; ++i) {
        const size_t at = rtf.find("Nach" + std::to_string(i) + "\\par");
        ASSERT_NE(at, std::string::npos);
        if (rtf.substr(rtf.rfind("\\pard", at), 20).find("\\pagebb") != std::string::npos)
            breaks.push_back(i);
    }
    EXPECT_EQ(breaks, std::vector<int>{10});
    EXPECT_EQ(rtf.substr(0, rtf.find("Nach1\\par")).find("\\pagebb"), std::string::npos);
}

// An included document that no longer fits begins the next page: the break stands in a paragraph of its own
// before it, where the included document's first paragraph cannot reset it (40 lines of 290 twips and the
// included 2484 are more than the 13823 a page keeps for text).
TEST(ReportPages, AnIncludeThatDoesNotFitBeginsTheNextPage) {
    RUV_HostClearEnv();
    const std::string folder = sample::MakeTempDir();
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + folder + "/inc2.xml\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    std::string table = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard \\plain\\fs20 Kopf\\par\n";
    for (int r = 0; r < 7; ++r)
        table += "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell\\pard\\intbl B\\cell\\row\n";
    table += "\\pard\\plain\\fs20 \\par}\n";
    std::ofstream(folder + "/tabelle.rtf", std::ios::binary) << table;
    for (int i = 1; i <= 40; ++i)
        RUV_7_Absc(0, ("Vor" + std::to_string(i)).c_str());
    ASSERT_EQ(RUV_35_RtfIncEx((folder + "/tabelle.rtf").c_str(), "", 10, 0), 1);
    RUV_7_Absc(0, "Nach");
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(folder + "/inc2.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const size_t last = rtf.find("Vor40\\par");
    const size_t head = rtf.find("Kopf");
    ASSERT_LT(last, head);
    // The break's paragraph ends before the included document's first paragraph begins.
    const std::string between = rtf.substr(last, head - last);
    const size_t pageBreak = between.find("\\pagebb");
    ASSERT_NE(pageBreak, std::string::npos) << between;
    EXPECT_NE(between.find("\\par\n", pageBreak), std::string::npos) << between;
    EXPECT_LT(between.find("\\par\n", pageBreak), between.rfind("\\pard")) << between;
}

} // namespace

namespace {

// A report of n numbered body paragraphs, each of the same height, written as file R.rtf in dir; with hold, held
// and then written by the host's call. Returns the report's bytes; fd gets the held report's file (-1: in memory).
std::string NumberedReport(const std::string &dir, int n, bool hold, int *fd = nullptr) {
    const std::string cmd = "\"Brix.so\" \"" + dir + "/R.xml\"";
    EXPECT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    if (hold)
        RUV_HostHoldReports(1);
    EXPECT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    const std::string filler(1000, 'x');
    for (int i = 0; i < n; ++i)
        RUV_7_Absc(0, ("Absatz " + std::to_string(i) + " " + filler).c_str());
    EXPECT_EQ(RUV_2_Close(0), 1);
    if (hold) {
        int64_t size = 0;
        EXPECT_EQ(RUV_HostHeldReportCount(), 1);
        EXPECT_EQ(RUV_HostHeldReportFile(0, fd, &size), 1);
        char error[256] = "";
        EXPECT_EQ(RUV_HostWriteHeldReports(error, sizeof error), 1) << error;
        RUV_HostHoldReports(0);
    }
    return rtfcheck::ReadFile(dir + "/R.rtf");
}

// The numbers of the paragraphs that begin a page.
std::vector<int> PageStarts(const std::string &rtf) {
    std::vector<int> starts;
    for (size_t p = rtf.find("\\pagebb"); p != std::string::npos; p = rtf.find("\\pagebb", p + 1)) {
        const size_t a = rtf.find("Absatz ", p);
        starts.push_back(a == std::string::npos ? -1 : std::stoi(rtf.substr(a + 7)));
    }
    return starts;
}

} // namespace

// A report far longer than the part kept in memory (tens of megabytes): every paragraph in its place, the pages
// broken as in a short report of the same paragraphs, and the report held by the host in a file of its own, written
// with the same bytes as the report written directly.
TEST(LongReport, WrittenAsItIsMadeWithEveryParagraphAndPageInPlace) {
    const std::string dir = sample::MakeTempDir();
    const std::vector<int> kurz = PageStarts(NumberedReport(dir, 100, false));
    ASSERT_GE(kurz.size(), 2u);
    const int proSeite = kurz[0]; // paragraphs 0 … proSeite - 1 fill the first page
    ASSERT_GT(proSeite, 0);
    for (size_t i = 0; i < kurz.size(); ++i)
        EXPECT_EQ(kurz[i], proSeite * static_cast<int>(i + 1));

    constexpr int kAbsaetze = 5000; // about 5 MB of RTF
    const std::string lang = NumberedReport(dir, kAbsaetze, false);
    EXPECT_GT(lang.size(), size_t{4} << 20);
    EXPECT_EQ(rtfcheck::BalanceError(lang), "");
    size_t pos = 0;
    for (int i = 0; i < kAbsaetze; ++i) {
        const size_t p = lang.find("Absatz " + std::to_string(i) + " ", pos);
        ASSERT_NE(p, std::string::npos) << "paragraph " << i;
        pos = p;
    }
    const std::vector<int> seiten = PageStarts(lang);
    ASSERT_EQ(seiten.size(), static_cast<size_t>((kAbsaetze - 1) / proSeite));
    for (size_t i = 0; i < seiten.size(); ++i)
        ASSERT_EQ(seiten[i], proSeite * static_cast<int>(i + 1)) << "page " << i + 2;

    int fd = -2;
    EXPECT_TRUE(NumberedReport(dir, kAbsaetze, true, &fd) == lang);
    EXPECT_GE(fd, 0);
    // A short report is held in memory.
    const std::string direkt = NumberedReport(dir, 100, false);
    EXPECT_TRUE(NumberedReport(dir, 100, true, &fd) == direkt);
    EXPECT_EQ(fd, -1);
}
