// Template lines through the real report library: a table with a header, rows, a footnote and a bold value,
// user texts read back unchanged; the report as LibreOffice shows it; the quick output's short info.
#include "ReportTestSupport.h"
#include "RtfCheck.h"
#include "TemplateTable.h"

#include "platform/ruvavevu/ruvavevu_host.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/QuickOutput.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/report/ShortInfo.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/UserText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace quarn;
using quarntest::TemplateTable;

namespace {

const std::map<unsigned, std::string> kLoadTable = {
    {1, "Lasten #Z 1 #V 1 002"},
    {2, "Nr | Text | Wert #Z 2 #V11 001-10-40 20"},
    {3, "@I | @AAAAAAAAAAAAAAAAAAAAAAA | @FFF.FF #Z 3 #V13 000"},
    {4, "Ende der Tabelle #Z 4 #V 1 000"},
};

// Holds the cell separator, something that looks like a line mark, and RTF's own braces and
// backslash. It comes back unchanged only if ProtectUserText shields them from both the template
// reader and the RTF output.
const std::string kUserText = "a|b #Z3 {x}\\ .5";
// The last brace has no partner, so an unprotected footnote would upset the group balance that the
// test checks.
const std::string kFootnote = "Last {a} aus Pos. 2}";

class ReportLines : public quarntest::StartedRun {
protected:
    // The table member is built before the body runs, so the test's template lines exist by the
    // time RTF_INIT2 is given their instance.
    ReportLines() : table(kLoadTable) {
        RTF_INIT2(-1, 0, 1, 1, "Olva5", TemplateTable::kInstance);
        // The header is a list of entries, each ended by a NUL, with one more NUL closing the
        // list: 12 + 1 + 10 + 2 = 25 bytes. The length must be passed and must follow any change
        // of the text, because the literal alone would end at the first NUL.
        blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("Name=KX-OLVA\0Titel=Test\0\0", 25));
    }
    // The load table: header, a row with a user text and a footnote on its value, a row with a bold value.
    std::string WriteLoadTable() {
        LIESFORMAT(1, 4);
        FormatTemplateLine(1, {});
        WRILIN74(2);
        FormatTemplateLine(2, {});
        WRILIN74(1);
        // Set before the row is written. It belongs to this one row: the test expects the 7.25 of
        // the next row, in the same column, without a note.
        blk::RTFSTATUS.FUSSNOTE(3) = ProtectUserText(kFootnote);
        const std::string text = ProtectUserText(kUserText);
        FormatTemplateLine(3, {1, text, 12.5});
        WRILIN74(1);
        // Changed after the first row has gone out, so 12.50 stays plain and the 7.25 below it
        // turns bold.
        blk::TEXTZEILEN.LAYOUT(3).FELD(3).colour = 6;
        const std::string name = ProtectUserText("Eigengewicht");
        FormatTemplateLine(3, {2, name, 7.25});
        WRILIN74(1);
        RTF_ENDTABLE();
        FormatTemplateLine(4, {});
        WRILIN74(1);
        // The close comes before the read, since paragraphs may not be in the file until then.
        RTF_CLOSE(0);
        return quarntest::ReadFile(ws.Folder() / "pos.rtf");
    }
    TemplateTable table;
};

// Asks the shell, whose exit status 0 means the program was found. Returns the name itself, or an
// empty string when it is missing.
std::string FindProgram(const std::string &name) {
    const std::string command = "command -v " + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? name : std::string();
}

} // namespace

TEST_F(ReportLines, TabelleMitFussnoteUndFettemWert) {
    const std::string rtf = WriteLoadTable();
    ASSERT_FALSE(rtf.empty());
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const std::string text = rtfcheck::PlainText(rtf);
    // The four blanks of the default alignment and those after the bold word do not reach the cells.
    const size_t header = text.find("Nr|Text|Wert|");
    // PlainText ends a cell with a bar and shows a footnote as [^text]. The search text stops at
    // 12.50 because the note follows before the bar.
    const size_t row1 = text.find("1|" + kUserText + "|12.50");
    const size_t row2 = text.find("2|Eigengewicht|7.25|");
    const size_t end = text.find("Ende der Tabelle");
    EXPECT_NE(header, std::string::npos) << text;
    EXPECT_NE(row1, std::string::npos) << text;
    EXPECT_NE(row2, std::string::npos) << text;
    EXPECT_LT(header, row1);
    EXPECT_LT(row1, row2);
    EXPECT_LT(row2, end);
    EXPECT_NE(text.find("12.50[^" + kFootnote + "]|"), std::string::npos) << text;
    // The bold value: its cell switches bold on, the other cells do not.
    const size_t value = rtf.find("7.25");
    ASSERT_NE(value, std::string::npos);
    // The nearest cell mark before the value ends the previous cell, so the text from there to the
    // value holds just this cell's formatting. The blank in the searched bold word keeps longer
    // control words that start with the same letter from matching.
    const size_t cellStart = rtf.rfind("\\cell", value);
    EXPECT_NE(rtf.substr(cellStart, value - cellStart).find("\\b "), std::string::npos);
    const size_t other = rtf.find("12.50");
    const size_t otherStart = rtf.rfind("\\cell", other);
    EXPECT_EQ(rtf.substr(otherStart, other - otherStart).find("\\b "), std::string::npos);
}

TEST_F(ReportLines, LibreOfficeZeigtZellenUndFussnote) {
    const std::string soffice = FindProgram("soffice");
    if (soffice.empty() || FindProgram("pdftotext").empty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    WriteLoadTable();
    const std::string folder = ws.Folder().string();
    // The profile inside the test folder keeps the run apart from the user's own LibreOffice
    // settings. The steps are chained, so a failed conversion or one stopped after 180 seconds
    // gives a nonzero status and the assertion below fails.
    const std::string command =
        "cd '" + folder + "' && timeout 180 soffice --headless --norestore " + "-env:UserInstallation=file://" +
        folder + "/profile --convert-to pdf pos.rtf >/dev/null 2>&1 && pdftotext -layout pos.pdf pos.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string text = quarntest::ReadFile(ws.Folder() / "pos.txt"); // UTF-8
    const size_t header = text.find("Nr");
    const size_t row1 = text.find(kUserText);
    const size_t row2 = text.find("Eigengewicht");
    const size_t end = text.find("Ende der Tabelle");
    const size_t footnote = text.find(kFootnote);
    ASSERT_NE(row1, std::string::npos) << text;
    ASSERT_NE(footnote, std::string::npos) << text;
    EXPECT_LT(header, row1);
    EXPECT_LT(row1, row2);
    EXPECT_LT(row2, end);
    EXPECT_LT(end, footnote) << "the footnote stands at the page bottom:\n" << text;
    EXPECT_NE(text.find("12.50"), std::string::npos);
    EXPECT_NE(text.find("7.25"), std::string::npos);
}

namespace {

class ShortInfo : public quarntest::StartedRun {
protected:
    ShortInfo() : StartedRun(3) { RTF_INIT2(-1, 0, 1, 1, "Olva5", kModuleInstance); }
    // Both settings must be in place before IQ_INIT is called. In these tests F1 gives the name of
    // the output file without its ending, and O1 chooses what is written.
    static void Options(const char *options) {
        RUV_HostSetEnv("Option/Quick", "1");
        RUV_HostSetEnv("Optionen", options);
        IQ_INIT();
    }
    // Design points (mEdMax, mEdMin, vMax, vMin, asOben, asUnten, asw) of one span from record 5 on.
    static void Points(const std::vector<std::array<float, 7>> &points) {
        ASSERT_TRUE(OpenUnit(kTransferFileUnit, "pos.kxc", UnitAccess::Direct, kTransferRecordBytes));
        auto &st = blk::STEUERUNG;
        st.IUNG1 = kTransferFileUnit;
        st.NFELD = 1;
        st.IPKT1(1) = 5;
        // The point count and the first record number above must agree with the records written
        // below: two points fill records 5 and 6 of span 1.
        blk::SCHNITTWERTE.NPKT(1) = static_cast<int16_t>(points.size());
        int r = 5;
        for (const auto &p : points) {
            DesignPointRecord rec;
            rec.mEdMax = p[0];
            rec.mEdMin = p[1];
            rec.vMax = p[2];
            rec.vMin = p[3];
            rec.asOben = p[4];
            rec.asUnten = p[5];
            rec.asw = p[6];
            WriteTransferRecord(r++, rec);
        }
    }
};

} // namespace

TEST_F(ShortInfo, GroessteWerteDesTraegers) {
    Options("/F1=KURZ/O1=TEXT: KURZINFO");
    // All moments positive: min M stays 0; the largest shear by magnitude over both fields of all points.
    Points({{12.5f, 3.0f, -120.0f, 80.0f, 1.2f, 4.5f, 2.1f}, {40.25f, 7.0f, 95.0f, -60.0f, 3.4f, 2.0f, 5.6f}});
    SHORTTXT();
    // The short info leaves the flag set that turns the normal report's paragraph and close calls
    // off.
    EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 1);
    const std::string rtf = quarntest::ReadFile("KURZ.rtf");
    ASSERT_FALSE(rtf.empty());
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const std::string text = rtfcheck::PlainText(rtf);
    // B2 is the superscript two as a single byte, as it stands in the RTF text, not its UTF-8
    // form.
    for (const char *row :
         {"KurzInfo\n", "max M|40.25|kNm|", "min M|0.00|kNm|", "max Q|120.00|kN|", "max Asu|4.50|cm\xB2|",
          "max Aso|3.40|cm\xB2|", "max asB|5.60|cm\xB2/m|"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\nin:\n" << text;
}

TEST_F(ShortInfo, OhneToDoNichtsGelesenUndNichtsGeschrieben) {
    // F1 still names the file, so it is the O1 text alone that keeps the short info from being
    // written.
    Options("/F1=KURZ/O1=ANDERES");
    // No transfer file is open: a read would throw.
    SHORTTXT();
    EXPECT_FALSE(std::filesystem::exists("KURZ.rtf"));
}
