// The sample report opened by LibreOffice: converted to PDF, its texts are all there. Skipped where LibreOffice
// is not installed.
#include "tests/platform/ruvavevu/RtfCheck.h"
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "tests/platform/ruvavevu/SampleReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FindProgram(const std::string &name) {
    const char *path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (!dir.empty() && std::filesystem::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

TEST(LibreOfficeTest, ConvertsTheReportToPdf) {
    const std::string soffice = FindProgram("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const sample::Report r = sample::WriteSampleReport();
    // A plain file name keeps the shell command simple; the content is what is tested.
    const std::string rtf = r.folder + "/bericht.rtf";
    std::filesystem::copy_file(r.rtf, rtf);
    const std::string command = "cd '" + r.folder + "' && timeout 180 '" + soffice +
                                "' --headless --norestore -env:UserInstallation=file://" + r.folder +
                                "/profile --convert-to pdf --outdir '" + r.folder + "' bericht.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string pdf = rtfcheck::ReadFile(r.folder + "/bericht.pdf");
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);

    const std::string pdftotext = FindProgram("pdftotext");
    if (pdftotext.empty())
        return;
    const std::string textFile = r.folder + "/bericht.txt";
    ASSERT_EQ(std::system(("'" + pdftotext + "' '" + r.folder + "/bericht.pdf' '" + textFile + "'").c_str()), 0);
    const std::string text = rtfcheck::ReadFile(textFile); // UTF-8
    for (const char *expected : {"KX-Brix", "Kapitel Eins", "Anmerkung Zeile 2", "Stelle x[m]", "Gelenk", "7.50",
                                 "9.99", "Fu\xC3\x9Fnotentext", "Systemskizze", "Eingebundener Text",
                                 "Fortsetzung nach dem Schlie\xC3\x9F"
                                 "en"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
}

// A table of two header rows and five data rows after n lines of text, in report "kopf<n>.rtf".
void WriteTableAfterLines(const std::string &folder, int n) {
    RUV_HostClearEnv();
    const std::string document = folder + "/kopf" + std::to_string(n) + ".xml";
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + document + "\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    for (int i = 0; i < n; ++i)
        RUV_7_Absc(0, ("Zeile " + std::to_string(i)).c_str());
    const double widths[] = {3.0, 3.0};
    for (const char *header : {"KOPF", "EINHEIT"}) {
        RUV_11_TDef(2, widths);
        RUV_12_TFrm(1);
        RUV_18_TT(header);
        RUV_18_TT("[m]");
    }
    for (int i = 0; i < 5; ++i) {
        RUV_11_TDef(2, widths);
        RUV_12_TFrm(0);
        RUV_18_TT(("WERT" + std::to_string(i)).c_str());
        RUV_18_TT("1.00");
    }
    RUV_14_TEnd();
    ASSERT_EQ(RUV_2_Close(0), 1);
}

// Wherever a page break falls, the header rows of a table stay together with its first data row.
TEST(LibreOfficeTest, TableHeaderStaysWithItsFirstRow) {
    const std::string soffice = FindProgram("soffice"), pdftotext = FindProgram("pdftotext");
    if (soffice.empty() || pdftotext.empty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    const std::string folder = sample::MakeTempDir();
    // Around the foot of the first page: a line more or less moves the break through the table.
    std::vector<int> counts;
    for (int n = 38; n <= 48; ++n) {
        WriteTableAfterLines(folder, n);
        counts.push_back(n);
    }
    const std::string command = "cd '" + folder + "' && timeout 300 '" + soffice +
                                "' --headless --norestore -env:UserInstallation=file://" + folder +
                                "/profile --convert-to pdf --outdir '" + folder + "' kopf*.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int broken = 0; // reports whose table starts on the second page
    for (int n : counts) {
        const std::string stem = folder + "/kopf" + std::to_string(n);
        ASSERT_EQ(std::system(("'" + pdftotext + "' -layout '" + stem + ".pdf' '" + stem + ".txt'").c_str()), 0);
        const std::string text = rtfcheck::ReadFile(stem + ".txt");
        auto page = [&](const std::string &what) {
            const size_t at = text.find(what);
            EXPECT_NE(at, std::string::npos) << what;
            return std::count(text.begin(), text.begin() + static_cast<long>(std::min(at, text.size())), '\f');
        };
        const long first = page("KOPF");
        EXPECT_EQ(page("EINHEIT"), first) << n;
        EXPECT_EQ(page("WERT0"), first) << n;
        broken += first > 0 ? 1 : 0;
    }
    // The lines did push the table over the break in some of the reports.
    EXPECT_GT(broken, 0);
    EXPECT_LT(broken, static_cast<int>(counts.size()));
}

// A titled table of one header row and rows data rows after n lines of text, then a closing line, in report
// "lang<n>_<rows>.rtf". Every tenth row holds a text that wraps in its cell: three lines high.
void WriteLongTable(const std::string &folder, int n, int rows) {
    RUV_HostClearEnv();
    const std::string document = folder + "/lang" + std::to_string(n) + "_" + std::to_string(rows) + ".xml";
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + document + "\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    for (int i = 0; i < n; ++i)
        RUV_7_Absc(0, ("Zeile " + std::to_string(i)).c_str());
    RUV_7_Absc(3, "TITEL");
    const double widths[] = {3.0, 3.0, 2.0};
    RUV_11_TDef(3, widths);
    RUV_12_TFrm(1);
    for (const char *header : {"KOPF", "EINHEIT", "X"})
        RUV_18_TT(header);
    for (int i = 0; i < rows; ++i) {
        RUV_11_TDef(3, widths);
        RUV_12_TFrm(0);
        RUV_18_TT(("W" + std::to_string(i)).c_str());
        RUV_18_TT("1.00");
        RUV_18_TT(i % 10 == 9 ? "lang lang lang lang lang" : "2.00");
    }
    RUV_14_TEnd();
    RUV_7_Absc(0, "ENDE");
    ASSERT_EQ(RUV_2_Close(0), 1);
}

// The lines of a page of pdftotext's layout text, blank lines left out, page header (its first three lines)
// included.
std::vector<std::string> PageLines(const std::string &page) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    std::string line;
    while (std::getline(in, line))
        if (line.find_first_not_of(' ') != std::string::npos)
            lines.push_back(line.substr(line.find_first_not_of(' ')));
    return lines;
}

// Wherever the pages break, a long table goes on under its header on every page, no page holds a single row of
// it, its last two rows share a page and its title stays with its first rows.
TEST(LibreOfficeTest, LongTablesGoOnUnderTheirHeader) {
    const std::string soffice = FindProgram("soffice"), pdftotext = FindProgram("pdftotext");
    if (soffice.empty() || pdftotext.empty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    const std::string folder = sample::MakeTempDir();
    // The rows end around the foot of a page, the table starts around the foot of the first.
    const std::vector<std::pair<int, int>> cases = {{0, 150}, {0, 100}, {0, 101}, {0, 102}, {0, 103},
                                                    {0, 104}, {40, 20}, {44, 20}, {45, 20}, {46, 8}};
    for (const auto &[n, rows] : cases)
        WriteLongTable(folder, n, rows);
    const std::string command = "cd '" + folder + "' && timeout 300 '" + soffice +
                                "' --headless --norestore -env:UserInstallation=file://" + folder +
                                "/profile --convert-to pdf --outdir '" + folder + "' lang*.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const auto &[n, rows] : cases) {
        SCOPED_TRACE(std::to_string(n) + " lines, " + std::to_string(rows) + " rows");
        const std::string stem = folder + "/lang" + std::to_string(n) + "_" + std::to_string(rows);
        ASSERT_EQ(std::system(("'" + pdftotext + "' -layout '" + stem + ".pdf' '" + stem + ".txt'").c_str()), 0);
        const std::string text = rtfcheck::ReadFile(stem + ".txt");
        std::vector<std::vector<std::string>> pages;
        for (size_t from = 0; from < text.size();) {
            const size_t to = std::min(text.find('\f', from), text.size());
            pages.push_back(PageLines(text.substr(from, to - from)));
            from = to + 1;
        }
        int seen = 0; // rows found so far
        bool tableStarted = false;
        for (size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::string> &lines = pages[p];
            int onPage = 0;
            for (size_t l = 0; l < lines.size(); ++l) {
                if (lines[l].rfind("KOPF", 0) == 0) {
                    if (!tableStarted) {
                        EXPECT_TRUE(l > 0 && lines[l - 1] == "TITEL") << "page " << p + 1;
                    }
                    tableStarted = true;
                }
                if (lines[l].rfind("W" + std::to_string(seen) + " ", 0) == 0) {
                    if (onPage == 0) {
                        // The page's first row stands under the header.
                        EXPECT_TRUE(l > 0 && lines[l - 1].rfind("KOPF", 0) == 0) << "page " << p + 1;
                    }
                    ++seen;
                    ++onPage;
                }
            }
            EXPECT_NE(onPage, 1) << "a single row on page " << p + 1;
        }
        EXPECT_EQ(seen, rows);
        EXPECT_NE(text.find("ENDE"), std::string::npos);
    }
}

// After n lines of text, in report "block<kind>_<n>.rtf", one of three things that must not be parted by a page
// break: kind 0, a chapter title, a combination title and three notes over a blank line and a closing line; kind 1,
// a chapter title over twenty lines of text; kind 2, a table whose rows each go on in a line of their own (the
// first cells blank, a value further right), as a design point's second moment does.
void WriteBlock(const std::string &folder, int kind, int n) {
    RUV_HostClearEnv();
    const std::string document = folder + "/block" + std::to_string(kind) + "_" + std::to_string(n) + ".xml";
    ASSERT_EQ(RUV_41_InitEx(("\"Brix.so\" \"" + document + "\"").c_str()), 1);
    static const char kHeader[] = "Name=KX-Brix\0Version=V 1.0\0";
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, kHeader, static_cast<int>(sizeof kHeader - 1)), 1);
    for (int i = 0; i < n; ++i)
        RUV_7_Absc(0, ("Zeile " + std::to_string(i)).c_str());
    if (kind == 0) {
        RUV_7_Absc(2, "KAPITEL");
        RUV_7_Absc(3, "KOMBINATION");
        for (int i = 1; i <= 3; ++i)
            RUV_7_Absc(0, ("NOTIZ" + std::to_string(i)).c_str());
        RUV_7_Absc(0, "");
        RUV_7_Absc(0, "ENDE");
    } else if (kind == 1) {
        RUV_7_Absc(2, "KAPITEL");
        for (int i = 0; i < 20; ++i)
            RUV_7_Absc(0, ("TEXT" + std::to_string(i)).c_str());
    } else {
        const double widths[] = {2.0, 2.0, 2.0, 2.0};
        RUV_11_TDef(4, widths);
        RUV_12_TFrm(1);
        for (const char *header : {"Feld", "x [m]", "M [kNm]", "As [cm2]"})
            RUV_18_TT(header);
        for (int i = 0; i < 12; ++i) {
            RUV_11_TDef(4, widths);
            RUV_12_TFrm(0);
            for (const std::string &cell : {i % 4 == 0 ? std::to_string(i / 4 + 1) : "", "X" + std::to_string(i),
                                            std::string("-12.34"), std::string("5.67")})
                RUV_18_TT(cell.c_str());
            RUV_11_TDef(4, widths);
            RUV_12_TFrm(0);
            for (const std::string &cell : {std::string(), std::string(), "F" + std::to_string(i), std::string()})
                RUV_18_TT(cell.c_str());
        }
        RUV_14_TEnd();
    }
    ASSERT_EQ(RUV_2_Close(0), 1);
}

// Wherever the page breaks: a title and the notes under it share a page, a title keeps at least the first two
// lines under it, and a row of a table the line that continues it.
TEST(LibreOfficeTest, BlocksStayTogetherOverPageBreaks) {
    const std::string soffice = FindProgram("soffice"), pdftotext = FindProgram("pdftotext");
    if (soffice.empty() || pdftotext.empty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    const std::string folder = sample::MakeTempDir();
    // Texts that stand on one page, by kind.
    const std::vector<std::vector<std::vector<std::string>>> together = {
        {{"KAPITEL", "KOMBINATION", "NOTIZ1", "NOTIZ2", "NOTIZ3"}},
        {{"KAPITEL", "TEXT0", "TEXT1"}},
        {{"X0 ", "F0"},
         {"X1 ", "F1"},
         {"X2 ", "F2"},
         {"X3 ", "F3"},
         {"X4 ", "F4"},
         {"X5 ", "F5"},
         {"X6 ", "F6"},
         {"X7 ", "F7"},
         {"X8 ", "F8"},
         {"X9 ", "F9"},
         {"X10 ", "F10"},
         {"X11 ", "F11"}}};
    const int from = 37, to = 49;
    for (int kind = 0; kind < 3; ++kind)
        for (int n = from; n <= to; ++n)
            WriteBlock(folder, kind, n);
    const std::string command = "cd '" + folder + "' && timeout 300 '" + soffice +
                                "' --headless --norestore -env:UserInstallation=file://" + folder +
                                "/profile --convert-to pdf --outdir '" + folder + "' block*.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int kind = 0; kind < 3; ++kind) {
        int broken = 0; // reports whose block begins on the second page
        for (int n = from; n <= to; ++n) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", " + std::to_string(n) + " lines");
            const std::string stem = folder + "/block" + std::to_string(kind) + "_" + std::to_string(n);
            ASSERT_EQ(std::system(("'" + pdftotext + "' -layout '" + stem + ".pdf' '" + stem + ".txt'").c_str()), 0);
            const std::string text = rtfcheck::ReadFile(stem + ".txt");
            auto page = [&](const std::string &what) {
                const size_t at = text.find(what);
                EXPECT_NE(at, std::string::npos) << what;
                return std::count(text.begin(), text.begin() + static_cast<long>(std::min(at, text.size())), '\f');
            };
            for (const auto &group : together[static_cast<size_t>(kind)])
                for (const std::string &what : group)
                    EXPECT_EQ(page(what), page(group.front())) << what << " apart from " << group.front();
            broken += page(together[static_cast<size_t>(kind)].front().front()) > 0 ? 1 : 0;
        }
        // The lines did push a title over the break in some of the reports, and not in all of them.
        if (kind < 2) {
            EXPECT_GT(broken, 0) << "kind " << kind;
            EXPECT_LT(broken, to - from + 1) << "kind " << kind;
        }
    }
}

} // namespace
