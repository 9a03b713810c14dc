// The two-span example through the stages built so far, in the order of the main routine: input, system, loads,
// combinations, then the design points sorted, the support faces added and the transfer file written.
// Spans 5.40 and 4.20 m, G1 20 kN/m, Q1 10 kN/m on both spans and 15 kN at 2.0 m of span 1.
#include "InputRun.h"

#include "quarn/analysis/SectionValues.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/TransferFile.h"
#include "quarn/input/Combinations.h"
#include "quarn/input/LoadPreparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace quarn;
using namespace quarntest;

TEST(ExampleRun, BisZurUebergabedatei) {
    InputRun run(ExampleXml());
    ASSERT_EQ(run.System(), 0);
    ASSERT_EQ(TRAVLAST(), 0);
    ASSERT_EQ(ERMITTLELASTKOMBINATIONEN(), 0);

    // G1 in load case 1, Q1 divided: span 1 in 2, span 2 in 3; unit loads 43 and 44. Per record number the line
    // load comes before the point load.
    const std::string file = [] {
        const std::string name = UnitFileName(blk::STEUERUNG.IULAST);
        CloseUnit(blk::STEUERUNG.IULAST, false);
        return ReadFile(name);
    }();
    EXPECT_EQ(file, "   1\n"
                    "   1   1   2     0.00000     5.40000       20.00       20.00\n"
                    "   2   2   2     2.00000     0.00000       15.00        0.00\n"
                    "   2   1   2     0.00000     5.40000       10.00       10.00\n"
                    "  43   2   2     2.70000     0.00000        1.00        0.00\n"
                    " \n"
                    "   2\n"
                    "   1   1   2     0.00000     4.20000       20.00       20.00\n"
                    "  44   2   2     2.10000     0.00000        1.00        0.00\n"
                    "   3   1   2     0.00000     4.20000       10.00       10.00\n"
                    " \n");
    EXPECT_EQ(blk::STEUERUNG.NOL, 3);
    // One permanent and one variable action: per kind 1, 3, 4 (leading Q1, G alone), kind 5 two: 8.
    EXPECT_EQ(blk::EINWIRKUNG.NKOMB, 8);
    EXPECT_EQ(blk::LASTFALL.KDURCHB1, 7);
    EXPECT_EQ(blk::LASTFALL.KDURCHB2, 8);

    SORTX();
    blk::STEUERUNG.IUNG1 = kTransferFileUnit;
    QUERSPRUNG();
    WriteTransferFile(HBEMESS, BEWE);
    EXPECT_EQ(blk::STEUERUNG.IPKT1(1), 5);
    EXPECT_EQ(blk::STEUERUNG.IPKT1(2), 5 + blk::SCHNITTWERTE.NPKT(1));
    const DesignPointRecord first = ReadTransferRecord(5);
    EXPECT_EQ(first.feld, 1);
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    EXPECT_EQ(first.querArt, 1);
    EXPECT_FLOAT_EQ(first.h, 60.0f);
    EXPECT_FLOAT_EQ(first.d1, 5.0f);
    // Faces of the three supports (half width 0.12 m) as jump pieces behind the one constant piece.
    EXPECT_EQ(blk::QUERMATE.NQTEIL, 1);
    EXPECT_EQ(blk::QUERMATE.NQTEIL2, 7);
    EXPECT_NEAR(blk::QUERMATE.QXA(4), 5.4f - 0.121f, 1e-5);
}

// The fire action's token load adds no design points: the two-span example has the same points in span 1 with the
// fire check on as without it.
TEST(ExampleRun, BrandschutzLastOhneEigeneBemessungsstellen) {
    std::vector<float> xs[2];
    for (const int fire : {0, 1}) {
        std::string xml = ExampleXml();
        const std::string off = "protBrandNachweis=\"0\"";
        ASSERT_NE(xml.find(off), std::string::npos);
        xml.replace(xml.find(off), off.size(), "protBrandNachweis=\"" + std::to_string(fire) + "\"");
        InputRun run(xml);
        ASSERT_EQ(run.System(), 0);
        ASSERT_EQ(TRAVLAST(), 0);
        ASSERT_EQ(ERMITTLELASTKOMBINATIONEN(), 0);
        SORTX();
        for (int p = 1; p <= blk::SCHNITTWERTE.NPKT(1); ++p)
            xs[fire].push_back(blk::SCHNITTWERTE.XPKT(1, p));
        std::sort(xs[fire].begin(), xs[fire].end());
    }
    EXPECT_EQ(xs[1], xs[0]);
}
