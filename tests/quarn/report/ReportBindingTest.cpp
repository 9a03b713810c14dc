// The thin binding to the report library and the report writer's paragraph and close routines.
#include "../frame/QuarnTestSupport.h"

#include "RtfCheck.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "quarn/frame/Blocks.h"
#include "quarn/report/ReportBinding.h"
#include "quarn/report/ReportWriter.h"

#include <gtest/gtest.h>

using namespace quarn;

namespace {

class ReportBinding : public quarntest::StartedRun {
protected:
    // The length of 1 keeps the NUL in the header text; without it the string would be empty.
    void Open() { blk::RTFSTATUS.IOPEN = IR_OPEN("", 0, 0, 1, std::string("\0", 1)); }
    std::string Rtf() const { return quarntest::ReadFile(ws.Folder() / "pos.rtf"); }
};

} // namespace

TEST_F(ReportBinding, AntwortenBlankAufgefuellt) {
    RUV_HostSetEnv("Common", "/data/kest");
    int n = -1;
    // The blanks after the key do not keep it from matching. The answer has 10 characters, so two
    // blanks fill it to the 12 asked for, and n gives the length without the fill.
    EXPECT_EQ(IKX_INFO("Common    ", 12, &n), "/data/kest  ");
    EXPECT_EQ(n, 10);
    EXPECT_EQ(IKX_INFO("Common", 4, &n), "/dat"); // cut to the answer's length
    // An unknown key gives an answer of blanks and the length 0.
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
    // With the flag at 1, the paragraph and the close that follow have no effect on the report,
    // which stays open.
    blk::KESTFLAGS.KEINERTF = 1;
    RTF_NEWPARAGRAPH(3);
    RTF_CLOSE(0);
    // Not closed: the paragraph has not reached the file.
    EXPECT_EQ(rtfcheck::PlainText(Rtf()).find("vorher"), std::string::npos);
    // With the flag back at 0 the same close goes through, and the paragraph written earlier
    // reaches the file.
    blk::KESTFLAGS.KEINERTF = 0;
    RTF_CLOSE(0);
    EXPECT_NE(rtfcheck::PlainText(Rtf()).find("vorher"), std::string::npos);
}
