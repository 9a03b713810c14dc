// Quick output: the to-do table from the option string, finding a to-do and writing it into a file of its own.
#include "QuarnTestSupport.h"

#include "RtfCheck.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/QuickOutput.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/ReportBinding.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

class QuickOutput : public quarntest::StartedRun {
protected:
    QuickOutput() : StartedRun(3) {}
    void Options(const char *quick, const char *options) {
        RUV_HostSetEnv("Option/Quick", quick);
        RUV_HostSetEnv("Optionen", options);
    }
};

} // namespace

TEST_F(QuickOutput, OhneSchnellmodusBleibtDerBerichtAn) {
    ASSERT_EQ(blk::KESTFLAGS.KEINERTF, 1); // mode 3
    Options("0", "/F1=KURZ/O1=TEXT");
    EXPECT_EQ(IQ_INIT(), 0);
    EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 0);
    EXPECT_EQ(blk::KESTFLAGS.KEINEAUSGABE, 0);
}

TEST_F(QuickOutput, SchnellmodusUndZaehlung) {
    Options("1", "/f1=kurz/O1=ERSTES/F3=DRITT/O2=ZWEITES/O3=DRITTES");
    EXPECT_EQ(IQ_INIT(), 1);
    EXPECT_EQ(blk::KESTFLAGS.KEINEAUSGABE, 1);
    EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 1);
    EXPECT_EQ(QuickToDoCount(), 2);
    EXPECT_EQ(IQ_FINDINDEXOFTODO("ZWEITES"), 2);
    EXPECT_EQ(IQ_FINDINDEXOFTODO("DRITTES"), 0); // only O1 and O2 are searched
    // The option string is upper-cased: "/f1=kurz" names the file KURZ.
    EXPECT_EQ(IQ_OPENTEXT("ERSTES"), 1);
    IQ_CLOSETEXT();
    EXPECT_TRUE(std::filesystem::exists("KURZ.rtf"));
}

TEST_F(QuickOutput, EinToDoInEigeneDatei) {
    Options("1", "/F1=KURZ/O1=TEXT: KURZINFO");
    IQ_INIT();
    for (const char *name : {"TEXT: KURZINFO", "TEXT"}) {
        std::filesystem::remove("KURZ.rtf");
        EXPECT_EQ(IQ_OPENTEXT(name), 1) << name;
        EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 0);
        IR_ABSC(0, "Kurzinfo der Position");
        EXPECT_EQ(IQ_CLOSETEXT(), 1);
        EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 1);
        const std::string rtf = quarntest::ReadFile("KURZ.rtf");
        EXPECT_EQ(rtfcheck::BalanceError(rtf), "") << name;
        EXPECT_NE(rtfcheck::PlainText(rtf).find("Kurzinfo der Position"), std::string::npos) << name;
    }
    EXPECT_EQ(IQ_OPENTEXT("ANDERES"), 0);
}

TEST_F(QuickOutput, DateinameNurAusDemLetztenBestandteil) {
    // A Windows path: "/" would end the value, "\\" does not.
    Options("1", "/F1=..\\..\\x\\KURZ/O1=A/F2=..\\/O2=B");
    IQ_INIT();
    EXPECT_EQ(IQ_OPENTEXT("A"), 1);
    IQ_CLOSETEXT();
    EXPECT_TRUE(std::filesystem::exists("KURZ.rtf"));
    EXPECT_FALSE(std::filesystem::exists(ws.Folder().parent_path().parent_path() / "x"));
    EXPECT_EQ(IQ_OPENTEXT("B"), 0); // "..\\" names no file
    EXPECT_EQ(IQ_OPENTEXTINDEX(0), 0);
    EXPECT_EQ(IQ_OPENTEXTINDEX(33), 0);
    EXPECT_EQ(IQ_OPENTEXTINDEX(5), 0); // a blank file name opens nothing
}

TEST_F(QuickOutput, Vergleiche) {
    Options("1", "/F1=K/O1=abc");
    IQ_INIT();
    EXPECT_EQ(IQ_STRINGSAREEQUAL("ABCD", "ABCDEF"), 1);
    EXPECT_EQ(IQ_STRINGSAREEQUAL("ABCD", "ABCE"), 0);
    EXPECT_EQ(IQ_STRINGSAREEQUAL("AB  ", "AB"), 1);
    EXPECT_EQ(IQ_ISTODOOFI_EQUAL(1, "ABC"), 1);
    EXPECT_EQ(IQ_ISTODOOFI_EQUAL(1, "abc"), 0); // the table is upper-cased, the name is not
    EXPECT_EQ(IQ_ISTODOOFI_EQUAL(0, "ABC"), 0);
    EXPECT_EQ(IQ_ISTODOOFI_EQUAL(33, "ABC"), 0);
    EXPECT_EQ(IQ_ISTODOOFI_EQUAL(1, "   "), 0);
}
