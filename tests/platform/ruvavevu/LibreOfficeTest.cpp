// The sample report opened by LibreOffice: converted to PDF, its texts are all there. Skipped where LibreOffice
// is not installed.
#include "tests/platform/ruvavevu/RtfCheck.h"
#include "tests/platform/ruvavevu/SampleReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

} // namespace
