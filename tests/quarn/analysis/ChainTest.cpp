// The stages of a run from the input reader to the minimum moments on the example document "zweifeldtraeger.xml":
// spans 5.4 and 4.2 m, g = 20 kN/m (action 1), q = 10 kN/m (action 2, divided by span) and P = 15 kN at 2 m of span 1
// (action 2). Three-moment equation for two spans, middle support moment M_B = −(Σ load terms)/(2·(L1 + L2)), with
// the load term w·L³/4 of a uniform load and P·a·(L1² − a²)/L1 of a point load:
//   g on both: −20·(5.4³ + 4.2³)/76.8 = −60.3000; span 1 (q and P): −10·5.4³/76.8 − 15·2·(5.4² − 4)/(5.4·19.2)
//   = −20.5031 − 7.2800; span 2: −10·4.2³/76.8 = −9.6469.
// Fundamental combination 1.35·g + 1.5·q: MSLMIN(2) = −81.405 − 56.145 = −137.550. Relative tolerance 1e-4.
#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/analysis/MinimumMoments.h"
#include "quarn/analysis/SpanExtremes.h"
#include "quarn/analysis/SupportTorsion.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/input/AnalysisInput.h"

#include "../input/InputRun.h"
#include "../report/ChapterRun.h"

#include <gtest/gtest.h>

#include <cmath>

// A namespace of its own: the test programs compile their sources in batches.
namespace chain_test {

using namespace quarn;
using namespace quarntest;

#define EXPECT_REL(actual, expected)                                                                                   \
    EXPECT_NEAR((actual), (expected), 1e-4 * std::fmax(1.0, std::fabs(static_cast<double>(expected))))

TEST(Chain, ExampleFromTheInputToTheMinimumMoments) {
    InputRun run(ReadFile(std::string(QUARN_EXAMPLES) + "/zweifeldtraeger.xml"));
    ASSERT_EQ(run.System(), 0);
    try {
        TRAVLAST();
        SETSYSTEMANDLASTEN4TORSION();
        ERMITTLELASTKOMBINATIONEN();
        CALC_TORSIONAUFLAGERMOMENTE();
        TRAVUP(0, 0);
        SUSITEST();
        DEDIZI();
        FELDMQ();
        MAXFELD();
        MINDESTM();
    } catch (const QuarnStop &) {
        FAIL() << "the run stopped";
    }
    const auto &sw = blk::SCHNITTWERTE;
    const auto &ew = blk::EINWIRKUNG;
    ASSERT_EQ(ew.LFART(1) & 0xFF, 'G');
    EXPECT_REL(sw.MLFE(1, 1), -60.3);
    EXPECT_REL(sw.MLFA(2, 1), -60.3);
    const double span1 = -10.0 * 5.4 * 5.4 * 5.4 / 76.8 - 15.0 * 2.0 * (5.4 * 5.4 - 4.0) / (5.4 * 19.2);
    const double span2 = -10.0 * 4.2 * 4.2 * 4.2 / 76.8;
    EXPECT_REL(sw.MLFE(1, 2), span1);
    EXPECT_REL(sw.MLFE(1, 3), span2);
    EXPECT_REL(sw.MSLMIN(2), 1.35 * -60.3 + 1.5 * (span1 + span2));
    // The unit loads of the load transfer (load cases 43, 44) keep only their end moments.
    EXPECT_NE(sw.MLFE2(1, 1), 0.0f);
    EXPECT_LT(sw.MMINDESTAUF(2), 0.0f);
}

// The accidental combinations of the same beam with the fire check on: permanent load with 1.0, the leading variable
// action with ψ1 = 0.5 only on the spans where it raises the value sought (EN 1990, (6.11b)). At x = 2.0 m of span 1
// (M(x) = simple-beam moment + M_B·x/L1):
//   g: 20·2·3.4/2 − 60.3·2/5.4 = 45.6667; q and P on span 1: 10·2·3.4/2 + 15·2·3.4/5.4 − 27.7831·2/5.4 = 42.5989;
//   q on span 2: −9.6469·2/5.4 = −3.5729 (relieves).
// Largest accidental moment 45.6667 + 0.5·42.5989 = 66.966; span 2 loaded as well would give 65.180.
// Support B hogs under both spans: −60.3 − 0.5·(27.7831 + 9.6469) = −79.015.
// Smallest reaction at A: g 20·5.4/2 − 60.3/5.4 = 42.8333, q on span 2 −9.6469/5.4 = −1.7865 with ψ1, the load on
// span 1 left out: 42.8333 − 0.5·1.7865 = 41.940 (both spans loaded it would be no less than 42.8333).
TEST(Chain, AccidentalCombinationsTakeVariableActionsOnlyWhereUnfavourable) {
    std::string xml = ExampleXml();
    const std::string off = "protBrandNachweis=\"0\"";
    ASSERT_NE(xml.find(off), std::string::npos);
    xml.replace(xml.find(off), off.size(), "protBrandNachweis=\"1\"");
    ChapterRun run(xml, false);
    ASSERT_EQ(run.Analyse(), 0);
    FixedText<64> text;
    int k = 0;
    EXPECT_NEAR(MX_LFK(1, 2.0f, 2, 1, text, k), 45.6667 + 0.5 * 42.5989, 0.01);
    EXPECT_EQ(blk::KOMBTAB.ART(k), 2);
    EXPECT_NEAR(MX_LFK(1, 5.4f, 2, 2, text, k), -60.3 - 0.5 * (27.7831 + 9.6469), 0.01);
    const float reaction = ExtremeOverKind(2, 2, text, k, [](int lf) { return blk::SCHNITTWERTE.ALF(1, lf); });
    EXPECT_NEAR(reaction, 42.8333 - 0.5 * 1.7865, 0.01);
}

} // namespace chain_test
#undef EXPECT_REL
