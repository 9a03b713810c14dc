// The binding to the report library: texts as the library receives them, answers padded to their length, the
// RTF primitives' exact control words, paragraphs, close and the report switched off.
#include "../report/ReportRecorder.h"
#include "../report/ReportTestSupport.h"
#include "RtfCheck.h"

#include "platform/ruvavevu/ruvavevu_host.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/RtfPrimitives.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quarn;
using quarntest::ReportRecorder;
using quarntest::StopText;
using quarntest::Workspace;

namespace {

class ReportBinding : public quarntest::StartedRun {
protected:
    // One NUL, passed with its length, since the literal alone would make an empty string.
    void Open() { blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("\0", 1)); }
    std::string Rtf() const { return quarntest::ReadFile(ws.Folder() / "pos.rtf"); }
};

} // namespace

TEST_F(ReportBinding, AntwortenBlankAufgefuellt) {
    RUV_HostSetEnv("Common", "/data/kest");
    // Starts at -1 so that a length left unset by the call would show.
    int n = -1;
    // The reported length is that of the value, 10 for "/data/kest", while the text is padded to
    // the requested 12. An unknown key gives blanks and length 0.
    EXPECT_EQ(IKX_INFO("Common    ", 12, &n), "/data/kest  ");
    EXPECT_EQ(n, 10);
    EXPECT_EQ(IKX_INFO("Common", 4, &n), "/dat"); // cut to the answer's length
    EXPECT_EQ(IKX_INFO("gibt es nicht", 3, &n), "   ");
    EXPECT_EQ(n, 0);
    RUV_HostSetEnv("Option/alt", "1");
    IKX_INFO("Option/alt", 256, &n);
    EXPECT_EQ(n, 1);
}

TEST_F(ReportBinding, AbsaetzeUndSchliessen) {
    Open();
    ASSERT_TRUE(ReportIsOpen());
    IR_ABSC(0, "erste Zeile");
    // Zero and negative counts are accepted and add no paragraph.
    RTF_NEWPARAGRAPH(0);
    RTF_NEWPARAGRAPH(-2);
    RTF_NEWPARAGRAPH(2);
    IR_WRITE("roher Text");
    RTF_CLOSE(0);
    const std::string rtf = Rtf();
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const std::string text = rtfcheck::PlainText(rtf);
    EXPECT_NE(text.find("erste Zeile"), std::string::npos);
    EXPECT_NE(text.find("roher Text"), std::string::npos);
    EXPECT_EQ(blk::RTFSTATUS.IOPEN, 1); // the open result outlives the close
}

TEST_F(ReportBinding, BerichtAusSchreibtNichts) {
    Open();
    IR_ABSC(0, "vorher");
    // With the flag set, RTF_CLOSE leaves the library alone, so the report stays open and holds
    // the paragraph back until the second close below, made with the flag cleared.
    blk::KESTFLAGS.KEINERTF = 1;
    RTF_NEWPARAGRAPH(3);
    RTF_CLOSE(0);
    // Not closed: the paragraph has not reached the file.
    EXPECT_EQ(rtfcheck::PlainText(Rtf()).find("vorher"), std::string::npos);
    blk::KESTFLAGS.KEINERTF = 0;
    RTF_CLOSE(0);
    EXPECT_NE(rtfcheck::PlainText(Rtf()).find("vorher"), std::string::npos);
}

namespace {

using Calls = std::vector<std::string>;

// Here a recorder notes each library call as one line of text, so no document or started run is
// needed. The constructor resets the blocks itself because this fixture does not derive from
// StartedRun.
class Binding : public ::testing::Test {
protected:
    Binding() { ResetAllBlocks(); }
    // The pending text one primitive call leaves behind, from empty.
    static std::string Pending(const std::function<void()> &call) {
        // These counters are the state the primitives share: zeroing NTABTEXT empties the pending
        // text, and zeroing NGRUPPEN forgets groups an earlier case left open, so the cases do not
        // depend on their order.
        blk::RTFSTATUS.NTABTEXT = 0;
        blk::RTFSTATUS.NGRUPPEN = 0;
        call();
        return std::string(PendingText());
    }
    Workspace ws;
    ReportRecorder rec;
};

} // namespace

TEST_F(Binding, SchluesselOhneUndTexteMitEndleerzeichen) {
    ReportRecorder::Answers()["Projekt"] = "Halle 7";
    const std::string answer = IKX_INFO("Projekt   ", 10);
    // Keys lose their trailing blanks on the way to the library, texts keep theirs: "Projekt   "
    // is asked as "Projekt", but "Text   " arrives with its three blanks.
    EXPECT_EQ(answer, "Halle 7   ");
    IR_ABSC(2, "Text   ");
    IR_TT("Zelle  ");
    IR_WRITE("roh ");
    IR_RTFINCEX("kopf.rtf", "", 10, 0);
    // The first argument of IR_TDEF has to match the number of widths, since the array passes no
    // length of its own. The recorder shows the count first, then the widths: "TDEF 2 2 1.5".
    const double widths[] = {2.0, 1.5};
    IR_TDEF(2, widths);
    IR_TFRM(1);
    IR_EMF(3, 16.0, 0.0);
    IR_TP("bild.emf", 1, 8.0, 4.5);
    EXPECT_EQ(ReportRecorder::Calls(),
              (Calls{"INFO Projekt", "ABSC 2 Text   ", "TT Zelle  ", "WRITE roh ", "INC kopf.rtf||10|0", "TDEF 2 2 1.5",
                     "TFRM 1", "EMF 3 16 0", "TP bild.emf 1 8 4.5"}));
}

TEST_F(Binding, FormatierungsbausteineSchreibenIhreSteuerwoerter) {
    struct Fall {
        std::function<void()> call;
        std::string pending;
    };
    // Font sizes are doubled because RTF counts half points: 10 gives \fs20. Border values 1, 2, 4
    // and 8 stand for top, bottom, left and right; 3 and 15 combine them, but 5 writes nothing, so
    // not every sum works. Shading uses a field of four digits, hence the blank in "\shading 500".
    const Fall faelle[] = {
        {[] { F_RTFSETFONT(3); }, "\\f3 "},
        {[] { F_RTFSETFONT(12); }, "\\f12 "},
        {[] { F_RTFSETFONTSIZE(10); }, "\\fs20 "},
        {[] { F_RTFSETFONTSIZE(4); }, "\\fs8 "},
        {[] { F_RTFSETFONTSIZE(60); }, "\\fs120 "}, // every digit of 2p
        {[] { F_RTFBEGINBOLD(); }, "\\b "},
        {[] { F_RTFENDBOLD(); }, "\\b0"},
        {[] { F_RTFBEGINITALIC(); }, "\\i "}, // with its blank, so that a following text stays text
        {[] { F_RTFENDITALIC(); }, "\\i0"},
        {[] { F_RTFBEGINUNDERLINE(); }, "\\ul "},
        {[] { F_RTFENDUNDERLINE(); }, "\\ul0"},
        {[] { F_RTFALIGN(10); }, "\\ql "},
        {[] { F_RTFALIGN(11); }, "    "},
        {[] { F_RTFALIGN(12); }, "\\qc "},
        {[] { F_RTFALIGN(13); }, "\\qj "},
        {[] { F_RTFBORDER(1); }, "\\brdrt\\brdrs "},
        {[] { F_RTFBORDER(2); }, "\\brdrb\\brdrs "},
        {[] { F_RTFBORDER(3); }, "\\brdrt\\brdrs \\brdrb\\brdrs "},
        {[] { F_RTFBORDER(4); }, "\\brdrl\\brdrs "},
        {[] { F_RTFBORDER(8); }, "\\brdrr\\brdrs "},
        {[] { F_RTFBORDER(15); }, "\\brdrt\\brdrs \\brdrb\\brdrs \\brdrl\\brdrs \\brdrr\\brdrs "},
        {[] { F_RTFBORDER(5); }, ""},
        {[] { F_RTFBEGINSHADING(2500); }, "\\shading2500"},
        {[] { F_RTFBEGINSHADING(500); }, "\\shading 500"},
        {[] { F_RTFENDSHADING(); }, "\\shading0"},
        {[] { F_RTFCOLOR(2); }, "\\cf2 "},
        {[] { F_RTFCOLOR(12); }, "\\cf12 "},
        {[] { F_RTFHOCHTIEF(1); }, "\\super "},
        {[] { F_RTFHOCHTIEF(2); }, "\\sub "},
        {[] { F_RTFHOCHTIEF(0); }, " \\nosupersub "},
        {[] { F_RTFHOCHTIEF(5); }, ""},
        {[] { F_RTFEINSCHUB(2); }, ""},
        {[] { F_RTFEINSCHUB(3); }, ""},
        {[] {
             // A 2 on its own writes nothing, as no group is open; after two openings it closes
             // one of them.
             F_RTFEINSCHUB(1);
             F_RTFEINSCHUB(1);
             F_RTFEINSCHUB(2);
         },
         "{{}"},
        {[] { F_RTFBEGINFOOTNOTE(); }, "{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20\\r\\n"},
        {[] { F_RTFENDFOOTNOTE(); }, "}}\\r\\n"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Pending(f.call), f.pending);
    // The 62 counts the closing \r and \n as two characters each, because they are written as
    // backslash and letter, not as a line break. Two braces stay open until F_RTFENDFOOTNOTE
    // closes them.
    EXPECT_EQ(Pending([] { F_RTFBEGINFOOTNOTE(); }).size(), 62u);
    // The primitives above only extend the pending text; none of them calls the library.
    EXPECT_TRUE(ReportRecorder::Calls().empty());
}

TEST_F(Binding, GruppenzaehlerGehtNieUnterNull) {
    Pending([] {
        F_RTFEINSCHUB(1);
        F_RTFEINSCHUB(1);
        F_RTFEINSCHUB(2);
    });
    EXPECT_EQ(blk::RTFSTATUS.NGRUPPEN, 1);
    // A close without an open group has to leave the counter at zero, or a later opening would
    // start from a negative count.
    blk::RTFSTATUS.NGRUPPEN = 0;
    F_RTFEINSCHUB(2);
    EXPECT_EQ(blk::RTFSTATUS.NGRUPPEN, 0);
}

TEST_F(Binding, AbsatzKopfFussUndTabellenbausteine) {
    F_RTFNEWPARAGRAPH();
    F_RTFBEGINHEADER();
    F_RTFENDHEADER();
    F_RTFBEGINFOOTER();
    F_RTFENDFOOTER();
    F_RTFNEWPARAGRAPHTABELLE();
    F_RTFENDTABLE();
    // Unlike the formatting primitives, these call the library at once. Header and footer are
    // opened and closed by separate paragraphs, so a begin needs its end to keep the braces
    // balanced. A new paragraph is sent as a single blank.
    EXPECT_EQ(ReportRecorder::Calls(), (Calls{"ABSC 0  ", "ABSC 0 {\\header ", "ABSC 0 }\\r\\n", "ABSC 0 {\\footer ",
                                              "ABSC 0 }\\r\\n", "TT " + std::string(20, ' '), "TROW", "TEND"}));
}

TEST_F(Binding, AbsaetzeUndTabellenendeNurMitBericht) {
    RTF_NEWPARAGRAPH(0);
    RTF_NEWPARAGRAPH(-1);
    EXPECT_TRUE(ReportRecorder::Calls().empty());
    RTF_NEWPARAGRAPH(2);
    RTF_ENDTABLE();
    EXPECT_EQ(ReportRecorder::Calls(), (Calls{"ABSC 0  ", "ABSC 0  ", "TEND"}));
    ReportRecorder::Calls().clear();
    // The flag also covers the close: none of the three calls below reaches the library.
    blk::KESTFLAGS.KEINERTF = 1;
    RTF_NEWPARAGRAPH(2);
    RTF_ENDTABLE();
    RTF_CLOSE(0);
    EXPECT_TRUE(ReportRecorder::Calls().empty());
}

TEST_F(Binding, AusstehenderTextHoechstens1024Zeichen) {
    // The second argument is the length to write: "abc" with 2 gives "ab", "x" with 3 gives "x"
    // and two blanks, 0 and -1 give nothing, 5 characters in all. Another 1019 fill the limit of
    // 1024 exactly and are still accepted; one more character stops the run.
    RTFWRITETABTEXT("abc", 2);
    RTFWRITETABTEXT("x", 3); // the rest of a fixed text is blanks
    RTFWRITETABTEXT("y", 0);
    RTFWRITETABTEXT("y", -1);
    EXPECT_EQ(PendingText(), "abx  ");
    RTFWRITETABTEXT(std::string(1019, 'z'), 1019);
    EXPECT_EQ(PendingText().size(), 1024u);
    EXPECT_EQ(StopText([] { RTFWRITETABTEXT("!", 1); }), "F Fehler bei RTFWriteTabText");
}

TEST_F(Binding, StopMitZeileUndErsterVorlage) {
    // Marks the report as open without opening one, so that the stop has something to close.
    blk::RTFSTATUS.IOPEN = 1;
    // The line number and the Anf value are appended with leading blanks. Line number 0, as in the
    // second stop below, leaves out both parts, even though 251 is passed.
    EXPECT_EQ(StopText([] { F_RTFSTOP1("Fehler X", 3, 251); }), "F Fehler X / in Zeile  3   Anf =  251");
    // The report is closed before the stop writes into it.
    ASSERT_GE(ReportRecorder::Calls().size(), 3u);
    // The close asks for this option before it acts, so the query comes first in the list.
    EXPECT_EQ(ReportRecorder::Calls()[0], "INFO Option/alt");
    EXPECT_EQ(ReportRecorder::Calls()[1], "CLOSE 0");
    EXPECT_EQ(StopText([] { F_RTFSTOP1("ohne Zeile ", 0, 251); }), "F ohne Zeile");
    EXPECT_EQ(StopText([] { F_RTFSTOP("Fehler Y"); }), "F Fehler Y");
}

TEST_F(Binding, SchliessenMitStufeNullBeiAltemFormat) {
    RTF_CLOSE(3);
    // The answer "1" turns the requested level 3 into "CLOSE 0", while the first call, made
    // without an answer, keeps its 3. The last call passes 0 itself.
    ReportRecorder::Answers()["Option/alt"] = "1";
    RTF_CLOSE(3);
    ReportRecorder::Answers()["Option/alt"] = "0";
    RTF_CLOSE(0);
    // Filtering by prefix leaves out the option queries recorded between the closes.
    EXPECT_EQ(ReportRecorder::CallsStartingWith("CLOSE"), (Calls{"CLOSE 3", "CLOSE 0", "CLOSE 0"}));
}
