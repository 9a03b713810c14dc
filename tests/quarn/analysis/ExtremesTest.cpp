// Extremes over the combinations on a hand table: two spans of 5 m, G = 10 kN/m (action 1, load case 1), Q = 5
// kN/m divided (action 2, load cases 2 on span 1 and 3 on span 2). Combination 1: 1.35/1.0 for G, 1.5/0 for Q;
// combination 2: G alone (1.35/1.0). Load-case values (three-moment equation, L = 5):
//   G: middle-support moment −qL²/8 = −31.25, reactions 18.75 / 62.5 / 18.75;
//   Q on one span: middle-support moment −qL²/16 = −7.8125, reactions 10.9375 / 15.625 / −1.5625 (and mirrored).
// Hence MSLMIN = 1.35·(−31.25) + 1.5·(−15.625) = −65.625 (combination 1, "111"), MSLMAX = −31.25; end reactions
// 1.35·18.75 + 1.5·10.9375 = 41.71875 and 18.75 − 1.5·1.5625 = 16.40625; middle 131.25 and 62.5. Largest span
// moment of span 1 at R_A/21 = 1.98661 m: R_A²/42 = 41.439 kNm. Relative tolerance 1e-4 (single precision).
#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/analysis/SpanExtremes.h"
#include "quarn/base/Blocks.h"

#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarn;
using namespace quarntest;

namespace {

#define EXPECT_REL(actual, expected)                                                                                   \
    EXPECT_NEAR((actual), (expected), 1e-4 * std::fmax(1.0, std::fabs(static_cast<double>(expected))))

void Entry(int k, int m, int lf, float up, float low) {
    auto &kt = blk::KOMBTAB;
    kt.LF(m, k) = lf;
    kt.GA_O(m, k) = up;
    kt.GA_U(m, k) = low;
    kt.KSI(m, k) = 1.0f;
    kt.ANZ(k) = std::max(kt.ANZ(k), m);
}

// Load cases, actions, span loads and the two combinations of the hand table.
void HandTable() {
    auto &ew = blk::EINWIRKUNG;
    ew.LFART(1) = 'G';
    ew.LFART(2) = ew.LFART(3) = 'Q';
    ew.LFEINW(1) = 1;
    ew.LFEINW(2) = ew.LFEINW(3) = 2;
    ew.ART(1) = "G";
    ew.ART(2) = "Q";
    ew.LF(1, 1) = 1;
    ew.ANZLF(1) = 1;
    ew.LF(1, 2) = 2;
    ew.LF(2, 2) = 3;
    ew.ANZLF(2) = 2;
    auto &fl = blk::FELDLAST;
    auto &sw = blk::SCHNITTWERTE;
    for (int i = 1; i <= 2; ++i) {
        fl.TRAPLAST(i, 1) = {0.0f, 5.0f, 10.0f, 10.0f, 1};
        fl.TRAPLAST(i, 2) = {0.0f, 5.0f, 5.0f, 5.0f, i + 1};
        sw.NTRAP(i) = 2;
    }
    ew.NKOMB = 2;
    auto &kt = blk::KOMBTAB;
    kt.ART(1) = kt.ART(2) = 1;
    Entry(1, 1, 1, 1.35f, 1.0f);
    Entry(1, 2, 2, 1.5f, 0.0f);
    Entry(1, 3, 3, 1.5f, 0.0f);
    Entry(2, 1, 1, 1.35f, 1.0f);
    // A serviceability combination: it enters only the deflections.
    ew.NKOMB = 3;
    kt.ART(3) = 3;
    Entry(3, 1, 1, 100.0f, 100.0f);
    blk::LASTFALL.KDURCHB1 = 3;
    blk::LASTFALL.KDURCHB2 = 3;
}

std::vector<std::vector<Line>> HandLoads() {
    return {{{1, 1, 0.0, 5.0, 10.0, 10.0}, {2, 1, 0.0, 5.0, 5.0, 5.0}},
            {{1, 1, 0.0, 5.0, 10.0, 10.0}, {3, 1, 0.0, 5.0, 5.0, 5.0}}};
}

} // namespace

TEST(Extremes, HandTableOfTwoSpans) {
    AnalysisRun run(Beam({5.0, 5.0}));
    ASSERT_EQ(run.Solve(HandLoads()), 0);
    HandTable();
    FELDMQ();
    const auto &sw = SW();
    const auto &ex = blk::EXTREMWERTE;
    EXPECT_REL(sw.MSLMIN(2), -65.625);
    EXPECT_EQ(sw.KMSLMIN(2), 1);
    EXPECT_EQ(ex.TMSLMIN(2).View().substr(0, 4), "111 ");
    EXPECT_REL(sw.MSLMAX(2), -31.25);
    EXPECT_REL(sw.MSRMIN(2), -65.625);
    EXPECT_REL(sw.ALKMAX(1), 41.71875);
    EXPECT_REL(sw.ALKMIN(1), 16.40625);
    EXPECT_REL(sw.ALKMAX(3), 41.71875);
    EXPECT_REL(sw.ALKMAX(2), 131.25);
    EXPECT_REL(sw.ALKMIN(2), 62.5);
    // At the middle-support point of span 1 combinations 1 and 2 tie on the largest moment: the later wins.
    const int p = PointAt(1, 5.0f);
    ASSERT_GT(p, 0);
    EXPECT_REL(sw.MMAXP(1, p), -31.25);
    EXPECT_EQ(sw.KMMAXP(1, p), 2);
    // A value re-formed from its combination and text equals the stored extreme.
    EXPECT_REL(KOMBMX(1, p, ex.TMMINP(1, p).View(), sw.KMMINP(1, p)), sw.MMINP(1, p));
    EXPECT_REL(KOMBMBL(2, ex.TMSLMIN(2).View(), 1), -65.625);
    EXPECT_REL(KOMBAUFZ(2, "111", 1), 131.25);
    // Deflections take only the serviceability range (100 × G).
    for (int q = 1; q <= sw.NPKT(1); ++q) {
        EXPECT_REL(sw.WMAXP(1, q), 100.0f * ex.WLF(1, q, 1));
        EXPECT_EQ(ex.KWMAXP(1, q), 3);
    }

    MAXFELD();
    EXPECT_NEAR(sw.MFELDMAX(1), 41.44f, 0.01f);
    EXPECT_NEAR(sw.XFELDMAX(1), 41.71875f / 21.0f, 2e-3f);

    // g, max and min are the sums of the actions' values as printed, to 0.01: at A 18.75 + 10.94 (10.9375) =
    // 29.69 and 18.75 − 1.56 (−1.5625) = 17.19, so that the table's rows add up.
    ERMITTLE_AUF_EINW();
    EXPECT_REL(sw.EINW_AUFZ(2, 1), 62.5);
    EXPECT_REL(sw.EINW_AUFZ(2, 2), 31.25);
    EXPECT_REL(sw.EINW_AUFZ(2, 18), 62.5);
    EXPECT_REL(sw.EINW_AUFZ(2, 19), 93.75);
    EXPECT_REL(sw.EINW_AUFZ(2, 20), 62.5);
    EXPECT_REL(sw.EINW_AUFZ(1, 18), 18.75);
    EXPECT_REL(sw.EINW_AUFZ(1, 19), 29.69);
    EXPECT_REL(sw.EINW_AUFZ(1, 20), 17.19);
    EXPECT_EQ(sw.NEINWAUF, 2);
    float mx = 0.0f, mn = 0.0f;
    AUFLMAXMINPROEINW(1, 2, 1, mx, mn);
    EXPECT_REL(mx, 10.9375);
    EXPECT_REL(mn, -1.5625);
    AUFLMAXMINPROEINW(2, 21, 1, mx, mn);
    EXPECT_REL(mx, 131.25);
    EXPECT_REL(mn, 62.5);
    AUFLMAXMINPROEINW(1, 19, 1, mx, mn); // the row lettered "1"
    EXPECT_REL(mx, 29.69);
    EXPECT_REL(mn, 29.69);
    MBMAXMINPROEINW(2, 21, 1, mx, mn);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(mn, 0.0f);
}

TEST(Extremes, SmallValuesAndTorsionRows) {
    ResetAllBlocks();
    auto &st = blk::STEUERUNG;
    st.NFELD = 1;
    st.IAUFL_L(1) = 1;
    st.IAUFL_R(1) = 2;
    st.XAUFL(2) = 4.0f;
    auto &sw = blk::SCHNITTWERTE;
    sw.MLFE(1, 1) = -0.0005f; // adds nothing and writes "0" in both texts
    sw.MLFE(1, 2) = -10.0f;
    blk::EINWIRKUNG.NKOMB = 1;
    auto &kt = blk::KOMBTAB;
    kt.ART(1) = 1;
    Entry(1, 1, 1, 1.35f, 1.0f);
    Entry(1, 2, 2, 1.5f, 0.0f);
    FELDMQ();
    EXPECT_NEAR(sw.MSLMIN(2), -15.0f, 1e-5);
    EXPECT_EQ(blk::EXTREMWERTE.TMSLMIN(2).View().substr(0, 3), "01 ");
    // A support moment beyond 10 MNm still gets its combination.
    sw.MLFE(1, 2) = -200000.0f;
    FELDMQ();
    EXPECT_NEAR(sw.MSLMIN(2), -300000.0f, 1.0f);
    EXPECT_EQ(sw.KMSLMIN(2), 1);

    // Torsion rows per action.
    auto &ew = blk::EINWIRKUNG;
    ew.ART(1) = "G";
    ew.ART(2) = "Q";
    ew.ART(18) = "0";
    sw.TAUFEINW(1, 1) = 4.0f;
    sw.TAUFEINW(1, 2) = -3.0f;
    sw.TAUFEINW(1, 18) = 7.0f;
    float mx = 0.0f, mn = 0.0f;
    AUFLMAXMINPROEINW(1, 1, 3, mx, mn);
    EXPECT_EQ(mx, 4.0f);
    EXPECT_EQ(mn, 4.0f);
    AUFLMAXMINPROEINW(1, 2, 3, mx, mn);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(mn, -3.0f);
    AUFLMAXMINPROEINW(1, 18, 3, mx, mn);
    EXPECT_EQ(mx, 7.0f);
    EXPECT_EQ(mn, 7.0f);
    AUFLMAXMINPROEINW(1, 21, 3, mx, mn);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(mn, 0.0f);
    ResetAllBlocks();
}
#undef EXPECT_REL
