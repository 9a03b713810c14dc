// Order of the design points and the binding to the concrete-design library.
#include "quarn/base/DesignLibrary.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/base/Blocks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quarn;

// IPERM(span, rank) gives the point's own number: abscissae 1, 3, 2 rank as points 1, 3, 2.
TEST(DesignPoints, SortxMitAngehaengtemPunkt) {
    ResetAllBlocks();
    auto &sw = blk::SCHNITTWERTE;
    blk::STEUERUNG.NFELD = 2;
    sw.XPKT(1, 1) = 1.0f;
    sw.XPKT(1, 2) = 3.0f;
    sw.XPKT(1, 3) = 2.0f;
    sw.NPKT(1) = 3;
    sw.XPKT(2, 1) = 0.0f;
    sw.NPKT(2) = 1;
    SORTX();
    EXPECT_EQ(blk::QUERMATE.IPERM(1, 1), 1);
    EXPECT_EQ(blk::QUERMATE.IPERM(1, 2), 3);
    EXPECT_EQ(blk::QUERMATE.IPERM(1, 3), 2);
    // The span has three points, so no fourth rank may be filled.
    EXPECT_EQ(blk::QUERMATE.IPERM(1, 4), 0);
    sw.XPKT(1, 4) = 0.5f; // a point appended later, as the span extremes add one
    sw.NPKT(1) = 4;
    SORTX();
    // Abscissae 0.5, 1, 2, 3 belong to points 4, 1, 3, 2: the new point takes rank 1 and the
    // others move back without being renumbered.
    const int expected[] = {4, 1, 3, 2};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(blk::QUERMATE.IPERM(1, r), expected[r - 1]) << r;
    EXPECT_EQ(blk::QUERMATE.IPERM(2, 1), 1);
    ResetAllBlocks();
}

namespace {

std::vector<double> g_dims;
// Gives each result its own value, so swapped or skipped pointers show: kind 2 with d 0.25 yields
// 200.75, 201.75 and so on up to 208.75. The return value 7 shows that the status is passed
// through.
int FakeSectionValues(int kind, double d, const double dims[10], double *r1, double *r2, double *r3, double *r4,
                      double *r5, double *r6, double *r7, double *r8, double *r9) {
    g_dims.assign(dims, dims + 10);
    double *r[] = {r1, r2, r3, r4, r5, r6, r7, r8, r9};
    for (int k = 0; k < 9; ++k)
        *r[k] = kind * 100 + k + 0.5 + d;
    return 7;
}

} // namespace

TEST(DesignLibrary, BemequerUeberDieTabelle) {
    Petroxg().CalcBEMEQUERX = FakeSectionValues;
    const std::array<float, 9> dims{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<float, 9> results{};
    EXPECT_EQ(BEMEQUER(2, 0.25f, dims, results), 7);
    // Restored before the ASSERT, which could leave the test early with the fake still installed,
    // and before the second call, which needs the real library.
    ResetPetroxg();
    ASSERT_EQ(g_dims.size(), 10u);
    EXPECT_EQ(g_dims[0], 0.0); // the library counts dimensions from 1
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(g_dims[static_cast<size_t>(k)], k);
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(results[static_cast<size_t>(k)], 200.0f + k + 0.75f);

    // The library itself: a rectangle 30/60.
    EXPECT_EQ(BEMEQUER(1, 0.0f, {30, 60}, results), 0);
    EXPECT_NEAR(results[0], 60.0f, 1e-4);
    EXPECT_NEAR(results[1], 30.0f, 1e-4);
    // 30 · 60³ / 12 = 540000.
    EXPECT_NEAR(results[3], 540000.0f, 1.0f);
    // 30 · 60 = 1800.
    EXPECT_NEAR(results[4], 1800.0f, 1e-3);
}
