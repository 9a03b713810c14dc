// The report chapters of the two-span example written through the report library into an RTF document, in the
// main routine's order, as an engineer opens it: balanced, no template field or layout mark left over, and in
// LibreOffice's PDF the titles in order with the hand values (see ForceChaptersTest for their derivation).
#include "ChapterRun.h"
#include "RtfCheck.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/report/ForceChapters.h"
#include "quarn/report/InputChapters.h"
#include "quarn/report/LoadChapters.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace quarn;
using namespace quarntest;

namespace {

bool Installed(const std::string &name) {
    const std::string command = "command -v " + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class ChaptersDocument : public ::testing::Test {
protected:
    ChaptersDocument() : run(Example("zweifeldtraeger.xml"), false) {}
    // Writes every chapter of this branch into pos.rtf; its text.
    std::string Write() {
        EXPECT_EQ(run.Analyse(), 0);
        RTF_INIT2(-1, 0, 1, 1, "Olva5", kModuleInstance);
        blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("Name=KX-OLVA\0Titel=Test\0\0", 25));
        AUSGANF();
        AUSGFELD();
        AUSGEISP();
        AUSGEXPO_DIN();
        AUSGQUER();
        AUSGMATE();
        AUSGLOCH();
        AUSGLAST();
        AUSGLASTKOMB();
        MBAUSG();
        MFAUSG();
        AUFLAUSG();
        AUFLAUSGTORSION();
        RTF_CLOSE(0);
        return ReadFile("pos.rtf");
    }
    ChapterRun run;
};

} // namespace

TEST_F(ChaptersDocument, RtfOhneReste) {
    const std::string rtf = Write();
    ASSERT_FALSE(rtf.empty());
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    const std::string text = rtfcheck::PlainText(rtf);
    for (const char *rest : {"@I", "@F", "@A", "#Z", "#V", "%d", "%f", "***"})
        EXPECT_EQ(text.find(rest), std::string::npos) << rest;
    for (const char c : text)
        EXPECT_FALSE(c >= 0x10 && c <= 0x15) << "reserved byte left in the text";
    // The hand values of the example in the text of the document.
    for (const char *value : {"9.600", "-60.30", "42.83", "121.52", "27.64", "190.92", "-137.5", "2.652"})
        EXPECT_NE(text.find(value), std::string::npos) << value;
}

TEST_F(ChaptersDocument, LibreOfficeZeigtKapitelInReihenfolge) {
    if (!Installed("soffice") || !Installed("pdftotext"))
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    Write();
    const std::string folder = std::filesystem::current_path().string();
    const std::string command =
        "timeout 180 soffice --headless --norestore -env:UserInstallation=file://" + folder +
        "/profile --convert-to pdf pos.rtf >/dev/null 2>&1 && pdftotext -layout pos.pdf pos.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string text = ReadFile("pos.txt"); // UTF-8
    size_t at = 0;
    for (const char *title :
         {"Felder und Auflager", "Expositionsklassen", "Querschnitt", "Materialien", "Belastung", "Kombinationsregeln",
          "Schnittgr\xc3\xb6\xc3\x9f"
          "en",
          "St\xc3\xbctzmomente", "signifikanten Stellen",
          "Auflagerkr\xc3\xa4"
          "fte"}) {
        const size_t found = text.find(title, at);
        EXPECT_NE(found, std::string::npos) << title << "\n" << text;
        if (found != std::string::npos)
            at = found;
    }
    std::filesystem::copy_file("pos.rtf", std::string(KEST_BUILD_DIR) + "/quarn-chapters.rtf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file("pos.pdf", std::string(KEST_BUILD_DIR) + "/quarn-chapters.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}
