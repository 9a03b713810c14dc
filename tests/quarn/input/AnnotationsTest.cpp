// Annotations of the input written into the report: nothing without a printable character beyond the first, at
// most 1024 characters, the paragraph breaks around the text only when it is written.
#include "InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/RunFolder.h"
#include "quarn/input/Annotations.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

size_t Count(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The report after writing annotation "var" of the given document content (nothing written for an empty one).
std::string ReportWith(const std::string &annotations, bool write = true) {
    return quarntest::ReportOf(annotations, [&](int) {
        if (write) {
            EXPECT_EQ(ANNOTATE_WRITE_2005(blk::KESTMODUL.IHINPUT, "var", 1, 0), 0);
        }
        EXPECT_EQ(ANNOTATE_WRITE("LAST", 1, 0), 0);
    });
}

} // namespace

TEST(Annotations, NurMitDruckbaremZeichenHinterDemErsten) {
    const size_t base = Count(ReportWith("", false), "\\par");
    struct Case {
        std::string annotations;
        bool written;
    } cases[] = {
        {"", false},
        {"<annotations/>", false},
        {"<annotations var=\"x\"/>", false},
        {"<annotations var=\"   \"/>", false},
        {"<annotations var=\"&#228; &#246; &#252;\"/>", false}, // codes above 128 are no printable characters here
        {"<annotations var=\"xy\"/>", true},
        {"<annotations steu=\"Steuerung\"/>", false},
    };
    for (const auto &c : cases) {
        const std::string rtf = ReportWith(c.annotations);
        if (c.written) {
            EXPECT_GT(Count(rtf, "\\par"), base) << c.annotations;
            EXPECT_NE(rtf.find("xy"), std::string::npos);
        } else {
            EXPECT_EQ(Count(rtf, "\\par"), base) << c.annotations;
        }
    }
}

// An annotation reaches the report whole, however long.
TEST(Annotations, GanzWieLangAuchImmer) {
    const std::string rtf = ReportWith("<annotations var=\"" + std::string(1500, 'q') + "\"/>");
    EXPECT_NE(rtf.find(std::string(1500, 'q')), std::string::npos);
    EXPECT_EQ(rtf.find(std::string(1501, 'q')), std::string::npos);
}

TEST(Annotations, OhneAusgabeNichts) {
    Workspace ws;
    Document doc(Position("<annotations var=\"Text\"/>"), "pos.xml");
    ResetAllBlocks();
    blk::KESTFLAGS.KEINEAUSGABE = 1;
    EXPECT_EQ(ANNOTATE_WRITE_2005(ZIREV_GetRootElement(doc.Handle()), "var", 1, 0), 0);
}
