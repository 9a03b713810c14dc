// The design chapters through the real template reader and line writer with the module's own templates: what the
// report library receives.
#include "DesignFixture.h"

#include "../report/ReportRecorder.h"
#include "quarn/design/BendingDesign.h"
#include "quarn/design/FireResistance.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace quarn;
using namespace designtest;

namespace {

// Lets one point show both outcomes: a positive moment succeeds with 12.34 cm² at the bottom, a
// negative one fails with status 3 and no steel.
int FailingBending(const PXG_BiegeIn *in, PXG_BiegeOut *out) {
    std::memset(out, 0, sizeof *out);
    out->As_u = in->Med > 0.0f ? 12.34f : 0.0f;
    out->d = 55.0f;
    out->zeta = 0.9f;
    out->status = in->Med < 0.0f ? 3 : 0;
    return out->status;
}

class Chapter : public DesignFixture {
protected:
    Chapter() {
        ResetSeams(); // the real report path
        // Has to follow ResetSeams, which would otherwise discard it; the support moment passes
        // through unchanged.
        Seams().roundedSupportMoment = [](float m, int) { return m; };
        RTF_INIT2(-1, 0, 1, 1, "Olva5", kModuleInstance);
        blk::RTFSTATUS.IOPEN = 1;
        blk::RTFSTATUS.LOCFILE = "keine";
        blk::STEUERUNG.PROTBIEGE = 1;
    }
    // Joins the recorded calls with line breaks, so a test can look for a text without knowing
    // which call carried it.
    std::string All() const {
        std::string all;
        for (const std::string &c : quarntest::ReportRecorder::Calls())
            all += c + "\n";
        return all;
    }
    // As a member it is constructed before the constructor's body runs, so it already exists when
    // RTF_INIT2 is called.
    quarntest::ReportRecorder rec;
};

} // namespace

TEST_F(Chapter, TragfaehigkeitMitZeilenUndFussnote) {
    Beam({{10.0f, {{4.0f}}}});
    WriteRecords();
    Moments(1, 1, 100.0f, -50.0f);
    Petroxg().BiegeCalc = FailingBending;
    TRAVMBEM();
    const std::string all = All();
    EXPECT_NE(all.find("Tragfähigkeit (DIN 1045-1)"), std::string::npos) << all;
    EXPECT_NE(all.find("C30/37"), std::string::npos);
    // The area comes from the sagging design that succeeds; "siehe" and the footnote text below
    // come from the hogging design of the same point, which fails.
    EXPECT_NE(all.find("12.34"), std::string::npos);
    EXPECT_NE(all.find("siehe"), std::string::npos);
    EXPECT_NE(all.find("Höchstbewehrung überschritten"), std::string::npos);
}
