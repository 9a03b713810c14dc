// The report table of the moment zero points through the module's own templates (block 431) and the report
// writer, observed as the calls that reach the report library.
#include "quarn/analysis/ZeroPoints.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/ReportWriter.h"

#include "../base/QuarnTestSupport.h"
#include "../report/ReportRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

bool Contains(const std::vector<std::string> &calls, const std::string &text) {
    for (const auto &c : calls)
        if (c.find(text) != std::string::npos)
            return true;
    return false;
}

// The cells of the table rows written without frame (TFRM 0), each cell's text without "\ql" and blanks.
std::vector<std::vector<std::string>> DataRows(const std::vector<std::string> &calls) {
    std::vector<std::vector<std::string>> rows;
    bool data = false;
    for (const auto &c : calls) {
        if (c.rfind("TFRM", 0) == 0) {
            data = c == "TFRM 0";
            if (data)
                rows.emplace_back();
        } else if (data && c.rfind("TT ", 0) == 0) {
            std::string text = c.substr(3);
            if (text.rfind("\\ql", 0) == 0)
                text = text.substr(3);
            const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
            rows.back().push_back(first == std::string::npos ? "" : text.substr(first, last - first + 1));
        } else if (c.rfind("TDEF", 0) != 0) {
            data = false;
        }
    }
    return rows;
}

} // namespace

TEST(ZeroPointTable, TitleHeadsAndTwoLinesPerSpan) {
    Workspace ws;
    ReportRecorder rec;
    ResetAllBlocks();
    RTF_INIT2(-1, 0, 1, 1, "Olva5", kModuleInstance);
    blk::RTFSTATUS.IOPEN = 1;
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    st.NFELD = 1;
    st.IAUFL_L(1) = 1;
    st.IAUFL_R(1) = 2;
    st.XAUFL(2) = 4.0f;
    const float x[] = {0.0f, 2.0f, 4.0f}, m[] = {-2.0f, 2.0f, 6.0f};
    sw.NPKT(1) = 3;
    for (int p = 1; p <= 3; ++p) {
        sw.XPKT(1, p) = x[p - 1];
        sw.MMAXP(1, p) = m[p - 1];
        sw.MMINP(1, p) = m[p - 1];
        blk::QUERMATE.IPERM(1, p) = p;
    }
    st.PROTMOMENTENNULLPUNKTE = 0;
    TRAVNULL();
    EXPECT_TRUE(ReportRecorder::Calls().empty());

    st.PROTMOMENTENNULLPUNKTE = 1;
    TRAVNULL();
    const auto calls = ReportRecorder::Calls();
    EXPECT_TRUE(Contains(calls, "Momentennullpunkte"));
    EXPECT_TRUE(Contains(calls, "Feld"));
    EXPECT_TRUE(Contains(calls, "max"));
    EXPECT_TRUE(Contains(calls, "min"));
    EXPECT_TRUE(Contains(calls, "4.00")); // the span length less 0.001, two decimals
    EXPECT_TRUE(Contains(calls, "1.00")); // the zero point at 1 m from the left support
    EXPECT_TRUE(Contains(calls, "TEND"));
    // The data rows cell by cell (alignment marks and blanks aside): span, length less 0.001, the empty gap column,
    // the line, the left distance (the zero at 1 m) and the right one (none).
    const std::vector<std::vector<std::string>> expected = {{"1", "4.00", "", "max", "1.00", "-"},
                                                            {"1", "4.00", "", "min", "1.00", "-"}};
    EXPECT_EQ(DataRows(calls), expected);
    ResetAllBlocks();
}
