// Minimum support moments, redistribution, the support moment rounded over the support width, moment zero points
// and factor patterns. Hand values on two spans of 5 m, type 2 supports 30 cm wide, g = 10 kN/m (load case 1,
// combination 1 = 1.35/1.0):
// - minimum moment at the middle support 0.65·(−1.35·g·4.7²/8) = −24.2303 kNm (clear spans 4.7 m, only the inner
//   ends fixed), end supports 0;
// - redistribution 15 % (normal ductility): MSTUML(2) = 0.85·(−42.1875) = −35.8594; at mid-span of span 1 the
//   simply supported 1.35·g·l²/8 = 42.1875 plus half the end moment: MMAXU = 42.1875 − 35.8594/2 = 24.258 (elastic
//   21.094), MMINU = 31.25 − 0.85·31.25/2 = 17.969 (factor 1.0);
// - rounding: M + F·b/8, −100 + 400·0.30/8 = −85;
// - zero points of P at both mid-spans: M = P(L/2 − 11x/16) in the second half, zero at 8L/11, 3L/11 = 1.36 m from
//   the middle support.
// Relative tolerance 1e-4 (single precision) unless stated.
#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/analysis/MinimumMoments.h"
#include "quarn/analysis/Redistribution.h"
#include "quarn/analysis/SpanExtremes.h"
#include "quarn/analysis/ZeroPoints.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/analysis/SupportMoment.h"
#include "quarn/base/Blocks.h"

#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

using namespace quarn;
using namespace quarntest;

namespace {

#define EXPECT_REL(actual, expected)                                                                                   \
    EXPECT_NEAR((actual), (expected), 1e-4 * std::fmax(1.0, std::fabs(static_cast<double>(expected))))

// Load case 1 permanent in one combination 1.35/1.0, its span loads as the load preparation stores them.
void PermanentCombination(std::initializer_list<float> spans, float g) {
    auto &ew = blk::EINWIRKUNG;
    ew.LFART(1) = 'G';
    ew.LFEINW(1) = 1;
    ew.ART(1) = "G";
    ew.LF(1, 1) = 1;
    ew.ANZLF(1) = 1;
    int i = 0;
    for (const float l : spans) {
        ++i;
        blk::FELDLAST.TRAPLAST(i, 1) = {0.0f, l, g, g, 1};
        blk::SCHNITTWERTE.NTRAP(i) = 1;
    }
    ew.NKOMB = 1;
    auto &kt = blk::KOMBTAB;
    kt.ART(1) = 1;
    kt.ANZ(1) = 1;
    kt.LF(1, 1) = 1, kt.GA_O(1, 1) = 1.35f, kt.GA_U(1, 1) = 1.0f, kt.KSI(1, 1) = 1.0f;
}

// Span values and extremes, then redistribution by a given 15 % with normal ductility.
void RedistributeFifteenPercent() {
    FELDMQ();
    MAXFELD();
    auto &st = blk::STEUERUNG;
    st.UMLEINGABE = 1;
    st.UMLNORMAL = 15;
    blk::QUERMATE.DUK = 2;
    UMLAGERN();
}

std::vector<std::vector<Line>> Uniform(int spans, double g) {
    return std::vector<std::vector<Line>>(static_cast<size_t>(spans), {{1, 1, 0.0, 5.0, g, g}});
}

} // namespace

TEST(MinimumMoments, TwoSpansOnConcreteSupports) {
    AnalysisRun run(Beam({5.0, 5.0}));
    ASSERT_EQ(run.Solve(Uniform(2, 10.0)), 0);
    PermanentCombination({5.0f, 5.0f}, 10.0f);
    FELDMQ();
    MAXFELD();
    blk::STEUERUNG.MINDESTSTUETZMOMENT = 0;
    MINDESTM(); // option off: nothing
    EXPECT_EQ(SW().MMINDESTAUF(2), 0.0f);
    blk::STEUERUNG.MINDESTSTUETZMOMENT = 1;
    MINDESTM();
    const double expected = 0.65 * (-1.35 * 10.0 * 4.7 * 4.7 / 8.0);
    EXPECT_REL(SW().MMINDESTAUF(2), expected);
    EXPECT_EQ(SW().MMINDESTAUF(1), 0.0f);
    EXPECT_EQ(SW().MMINDESTAUF(3), 0.0f);
    const auto &st = blk::STEUERUNG;
    EXPECT_REL(SW().MMINDEST(1, st.IPKTAUF1(1)), expected);
    EXPECT_REL(SW().MMINDEST(2, st.IPKTAUF4(2)), expected);
    EXPECT_REL(SW().MMINDEST(1, st.IPKTAUF2(1)), expected);
    EXPECT_REL(SW().MMINDEST(2, st.IPKTAUF3(2)), expected);
}

TEST(MinimumMoments, MasonryMiddleSupportNeedsASpring) {
    // The middle support on masonry (type 1): no entry beside it unless it has a rotational spring.
    for (const float spring : {0.0f, 0.01f}) {
        SCOPED_TRACE(spring);
        AnalysisRun run(Field(0.0, Support()) + Field(5.0, "art=\"0\" breite=\"30\" cz=\"-1\"") +
                        Field(5.0, Support()));
        ASSERT_EQ(run.Solve(Uniform(2, 10.0)), 0);
        PermanentCombination({5.0f, 5.0f}, 10.0f);
        blk::STEUERUNG.CMY(2) = spring;
        FELDMQ();
        blk::STEUERUNG.MINDESTSTUETZMOMENT = 1;
        MINDESTM();
        const float value = SW().MMINDEST(1, blk::STEUERUNG.IPKTAUF1(1));
        if (spring > 0.0f)
            EXPECT_LT(value, -1.0f);
        else
            EXPECT_EQ(value, 0.0f);
    }
}

TEST(MinimumMoments, ACantileverHoldsTheSpanBesideIt) {
    // Cantilever a, spans of 5 m (clear 4.7 m), g = 10 on every span, combination 1.35/1.0. The cantilever holds
    // span 2 at support 2 as the interior support 3 does: both ends fixed, 0.65·1.35·(−g·4.7²/12) = −16.153 at
    // each, whatever the cantilever's length (DIN 1045-1, 7.3.2 (3); EN 1992-1-1, 5.3.2.2 (3)). Span 3 turns
    // freely at the end support 4: 0.65·1.35·(−g·4.7²/8) = −24.230 at support 3, the more hogging side there.
    const double g = 10.0, ln = 4.7;
    const double bothFixed = 0.65 * 1.35 * (-g * ln * ln / 12.0), oneFixed = 0.65 * 1.35 * (-g * ln * ln / 8.0);
    for (const double a : {3.0, 1.0}) {
        SCOPED_TRACE(a);
        AnalysisRun run(Beam({a, 5.0, 5.0}, "art=\"0\" breite=\"0\" cz=\"0\""));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, a, g, g}}, {{1, 1, 0.0, 5.0, g, g}}, {{1, 1, 0.0, 5.0, g, g}}}), 0);
        PermanentCombination({static_cast<float>(a), 5.0f, 5.0f}, static_cast<float>(g));
        FELDMQ();
        MAXFELD();
        blk::STEUERUNG.MINDESTSTUETZMOMENT = 1;
        MINDESTM();
        const auto &st = blk::STEUERUNG;
        EXPECT_REL(SW().MMINDEST(2, st.IPKTAUF4(2)), bothFixed);
        EXPECT_REL(SW().MMINDEST(2, st.IPKTAUF1(2)), bothFixed);
        EXPECT_REL(SW().MMINDESTAUF(2), bothFixed);
        EXPECT_REL(SW().MMINDESTAUF(3), oneFixed);
        EXPECT_EQ(SW().MMINDESTAUF(1), 0.0f);
        EXPECT_EQ(SW().MMINDESTAUF(4), 0.0f);
    }
}

TEST(MinimumMoments, NeverASaggingOne) {
    // Span 2 of 5 m between cantilevers of 3 m under an upward load: its fixed-end moments sag; the supports get
    // no minimum moment.
    const double g = -10.0;
    const std::string free = "art=\"0\" breite=\"0\" cz=\"0\"";
    AnalysisRun run(Beam({3.0, 5.0, 3.0}, free, free));
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, 3.0, g, g}}, {{1, 1, 0.0, 5.0, g, g}}, {{1, 1, 0.0, 3.0, g, g}}}), 0);
    PermanentCombination({3.0f, 5.0f, 3.0f}, static_cast<float>(g));
    FELDMQ();
    MAXFELD();
    blk::STEUERUNG.MINDESTSTUETZMOMENT = 1;
    MINDESTM();
    EXPECT_EQ(SW().MMINDESTAUF(2), 0.0f);
    EXPECT_EQ(SW().MMINDESTAUF(3), 0.0f);
}

TEST(Redistribution, RatioTable) {
    struct Case {
        float mu;
        bool high;
        float fck, delta;
    } cases[] = {{0.05f, true, 30.0f, 0.7f}, {0.2f, true, 30.0f, 0.8696f}, {0.35f, true, 30.0f, 1.0f},
                 {0.05f, true, 55.0f, 1.0f}, {0.1f, false, 30.0f, 0.85f},  {0.265f, false, 30.0f, 0.925f},
                 {0.3f, false, 30.0f, 1.0f}};
    for (const auto &c : cases)
        EXPECT_NEAR(RedistributionRatio(c.mu, c.high, c.fck), c.delta, 1e-4) << c.mu << " " << c.high;
}

TEST(Redistribution, UserPercentageSmallMomentsAndMinimumMoment) {
    ResetAllBlocks();
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    st.NFELD = 2;
    st.UMLEINGABE = 1;
    st.UMLNORMAL = 15;
    blk::QUERMATE.FCK = 30.0f;
    const float M[] = {-100.0f, -0.005f, -100.0f};
    const float minimum[] = {0.0f, 0.0f, -90.0f};
    for (int s = 1; s <= 3; ++s) {
        sw.MSLMIN(s) = sw.MSRMIN(s) = M[s - 1];
        sw.MMINDESTAUF(s) = minimum[s - 1];
    }
    UMLAGERN_DELTA();
    EXPECT_NEAR(sw.DELTAUML(1), 0.85f, 1e-6);
    EXPECT_NEAR(sw.DELTAUML(2), 1.0f, 1e-6); // |M| < 0.01
    EXPECT_NEAR(sw.DELTAUML(3), 0.9f, 1e-6); // the minimum moment keeps 90 %
    ResetAllBlocks();
}

TEST(Redistribution, MinimumMomentBoundsTheCodeRatio) {
    // High ductility, C30/37, no design point at the supports (mu = 0): delta 0.7 from the code rule; a minimum
    // moment of 80 % of |M| raises it to 0.8.
    ResetAllBlocks();
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    st.NFELD = 1;
    st.UMLDUKTIL = 1;
    blk::QUERMATE.FCK = 30.0f;
    blk::QUERMATE.DUK = 1;
    const float minimum[] = {0.0f, -80.0f};
    for (int s = 1; s <= 2; ++s) {
        sw.MSLMIN(s) = sw.MSRMIN(s) = -100.0f;
        sw.MMINDESTAUF(s) = minimum[s - 1];
    }
    UMLAGERN_DELTA();
    EXPECT_NEAR(sw.DELTAUML(1), 0.7f, 1e-6);
    EXPECT_NEAR(sw.DELTAUML(2), 0.8f, 1e-6);
    ResetAllBlocks();
}

TEST(Redistribution, FifteenPercentOnTwoSpans) {
    AnalysisRun run(Beam({5.0, 5.0}));
    ASSERT_EQ(run.Solve(Uniform(2, 10.0)), 0);
    PermanentCombination({5.0f, 5.0f}, 10.0f);
    RedistributeFifteenPercent();
    const auto &sw = SW();
    EXPECT_REL(sw.DELTAUML(2), 0.85);
    EXPECT_REL(sw.MSTUML(2), 0.85 * -42.1875);
    const int support = PointAt(1, 5.0f), mid = PointAt(1, 2.5f);
    ASSERT_GT(support, 0);
    ASSERT_GT(mid, 0);
    EXPECT_REL(sw.MMINU(1, support), 0.85 * -42.1875);
    EXPECT_REL(sw.MMAXP(1, mid), 21.09375);
    EXPECT_REL(sw.MMAXU(1, mid), 42.1875 - 0.85 * 42.1875 / 2);
    EXPECT_REL(sw.MMINU(1, mid), 31.25 - 0.85 * 31.25 / 2);
    // Everywhere: the point's largest-moment combination (factor f = 1.35 or 1.0 by its text) with its end moment
    // f·(−31.25) raised to no less than MSTUML(2), as a straight line plus f times the simply supported moment; and
    // never below the elastic maximum.
    for (int p = 1; p <= sw.NPKT(1); ++p) {
        const double x = sw.XPKT(1, p);
        const double f = blk::EXTREMWERTE.TMMAXP(1, p)(1) == '1' ? 1.35 : 1.0;
        const double end = std::max<double>(f * -31.25, sw.MSTUML(2));
        const double redistributed = f * 10.0 * x * (5.0 - x) / 2.0 + end * x / 5.0;
        EXPECT_GE(sw.MMAXU(1, p), sw.MMAXP(1, p) - 1e-4) << x;
        EXPECT_NEAR(sw.MMAXU(1, p), std::max<double>(sw.MMAXP(1, p), redistributed), 1e-2) << x;
        // The smallest-moment combination (factor f' by its text): its end moment f'·(−31.25) reduced by 0.85, as a
        // straight line plus f' times the simply supported moment (not bounded by the elastic value).
        const double g = blk::EXTREMWERTE.TMMINP(1, p)(1) == '1' ? 1.35 : 1.0;
        EXPECT_NEAR(sw.MMINU(1, p), g * 10.0 * x * (5.0 - x) / 2.0 + 0.85 * g * -31.25 * x / 5.0, 1e-2) << x;
    }
}

TEST(Redistribution, SingleSpan) {
    // One span of 5 m under g = 10 (combination 1.35/1.0), 15 % given.
    // - Simply supported: both support moments vanish (|M| < 0.01 keeps delta 1), nothing is redistributed.
    // - Rotational springs k = 1e9 kNm/rad at both ends: end moment M_e = −gL²/12 / (1 + 2EI/(kL)) (equal end
    //   rotations qL³/24EI − M·L/2EI = M/k); MSTUML = 0.85·1.35·M_e at both ends; at mid-span the largest-moment
    //   combination takes 1.35: MMAXU = 1.35·(gL²/8 + 0.85·M_e), the smallest takes 1.0: MMINU = gL²/8 + 0.85·M_e.
    const double g = 10.0, L = 5.0, k = 1e9;
    for (const bool clamped : {false, true}) {
        SCOPED_TRACE(clamped);
        const std::string end = clamped ? Support(" cmy=\"1e9\"") : Support();
        AnalysisRun run(Beam({L}, end, end));
        ASSERT_EQ(run.Solve(Uniform(1, g)), 0);
        PermanentCombination({5.0f}, static_cast<float>(g));
        RedistributeFifteenPercent();
        const auto &sw = SW();
        const double Me = clamped ? -g * L * L / 12.0 / (1.0 + 2.0 * AnalysisRun::EI() / (k * L)) : 0.0;
        const double delta = clamped ? 0.85 : 1.0;
        for (const int s : {1, 2}) {
            EXPECT_REL(sw.DELTAUML(s), delta);
            EXPECT_REL(sw.MSTUML(s), delta * 1.35 * Me);
        }
        const int mid = PointAt(1, 2.5f);
        ASSERT_GT(mid, 0);
        EXPECT_REL(sw.MMAXP(1, mid), 1.35 * (g * L * L / 8.0 + Me));
        EXPECT_REL(sw.MMAXU(1, mid), 1.35 * (g * L * L / 8.0 + delta * Me));
        EXPECT_REL(sw.MMINU(1, mid), g * L * L / 8.0 + delta * Me);
        for (int p = 1; p <= sw.NPKT(1) && !clamped; ++p) {
            // Recomputed from the load cases: equal up to the float ordinates (1e-3 kNm at the supports).
            EXPECT_NEAR(sw.MMAXU(1, p), sw.MMAXP(1, p), 1e-3 + 1e-4 * std::fabs(sw.MMAXP(1, p))) << p;
            EXPECT_NEAR(sw.MMINU(1, p), sw.MMINP(1, p), 1e-3 + 1e-4 * std::fabs(sw.MMINP(1, p))) << p;
        }
    }
}

TEST(Redistribution, CantileverMomentIsNotReduced) {
    // Cantilever a = 2 m, spans 5, 5 m, g = 10 (1.35/1.0), 15 % given. Cantilever moment −g·a²/2 = −20; three-moment
    // equation at support 3: −20·5 + 2·M·10 = −2·g·5³/4, M = −26.25. The smallest moments take 1.35.
    // - MSTUML(2) = 1.35·(−20) = −27 (a cantilever's moment is not redistributed), MSTUML(3) = 0.85·1.35·(−26.25).
    // - Span 2 keeps its end at the cantilever: MMINU at its left support point −27 (the 0.001 of the ratio aside).
    // - The cantilever's support point takes span 2's values there.
    // - Mid-span of span 3: MMINU = g·L²/8 + 0.85·(−26.25)/2 = 20.094 (factor 1.0); MMAXU = 1.35·g·L²/8 + MSTUML(3)/2
    //   = 27.127 (the largest-moment combination's end moment −35.44 raised to MSTUML(3)), elastic 24.469.
    const double g = 10.0;
    AnalysisRun run(Beam({2.0, 5.0, 5.0}, "art=\"0\" breite=\"0\" cz=\"0\""));
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, 2.0, g, g}}, {{1, 1, 0.0, 5.0, g, g}}, {{1, 1, 0.0, 5.0, g, g}}}), 0);
    PermanentCombination({2.0f, 5.0f, 5.0f}, static_cast<float>(g));
    RedistributeFifteenPercent();
    const auto &sw = SW();
    const auto &st = blk::STEUERUNG;
    EXPECT_REL(sw.MSTUML(2), 1.35 * -20.0);
    EXPECT_REL(sw.MSTUML(3), 0.85 * 1.35 * -26.25);
    EXPECT_NEAR(sw.MSTUML(4), 0.0, 1e-3);
    ASSERT_GT(st.IPKTAUF3(2), 0);
    EXPECT_NEAR(sw.MMINU(2, st.IPKTAUF3(2)), -27.0, 2e-3);
    ASSERT_GT(st.IPKTAUF2(1), 0);
    EXPECT_EQ(sw.MMAXU(1, st.IPKTAUF2(1)), sw.MMAXU(2, st.IPKTAUF3(2)));
    EXPECT_EQ(sw.MMINU(1, st.IPKTAUF2(1)), sw.MMINU(2, st.IPKTAUF3(2)));
    const int mid = PointAt(3, 2.5f);
    ASSERT_GT(mid, 0);
    EXPECT_REL(sw.MMINU(3, mid), 31.25 + 0.85 * -26.25 / 2);
    EXPECT_REL(sw.MMAXP(3, mid), 1.35 * (31.25 - 26.25 / 2));
    EXPECT_REL(sw.MMAXU(3, mid), 1.35 * 31.25 + 0.85 * 1.35 * -26.25 / 2);
}

TEST(SupportMoment, RoundedOverTheSupportWidth) {
    ResetAllBlocks();
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    auto &ex = blk::EXTREMWERTE;
    st.NFELD = 1;
    blk::EINGABE.AUFL(1).BREITE = 30.0f;
    // Combination 1 gives the reaction 400, combination 2 gives 800; both sides show −50 (equal: the left side).
    auto &kt = blk::KOMBTAB;
    for (int k = 1; k <= 2; ++k) {
        kt.ANZ(k) = 1;
        kt.LF(1, k) = 1;
        kt.GA_O(1, k) = static_cast<float>(k);
        kt.GA_U(1, k) = static_cast<float>(k);
        kt.KSI(1, k) = 1.0f;
    }
    sw.ALF(1, 1) = 400.0f;
    sw.MLFA(1, 1) = -25.0f;
    sw.KMSLMIN(1) = 1; // left of support 1: no span, moment 0
    sw.KMSRMIN(1) = 2; // right: 2 · (−25) = −50
    ex.TMSLMIN(1) = "1";
    ex.TMSRMIN(1) = "1";
    struct Case {
        int type, variant;
        float M, expected;
    } cases[] = {{1, 1, -100.0f, -100.0f + 800.0f * 0.3f / 8.0f}, // the right side is smaller: 800
                 {1, 1, -10.0f, 0.0f},
                 {3, 1, -100.0f, -100.0f},
                 {1, 1, 50.0f, 50.0f},
                 {2, 3, -100.0f, -100.0f}};
    for (const auto &c : cases) {
        st.IAUFART(1) = c.type;
        blk::LASTSTEU.NORMVAR = c.variant;
        EXPECT_NEAR(MB_AUSGERUNDET(c.M, 1), c.expected, 1e-4) << c.type << " " << c.M;
    }
    // Equal moments on both sides: the left side's combination (reaction 400): −100 + 400·0.3/8 = −85.
    sw.MLFE(1, 1) = 0.0f;
    sw.MLFA(1, 1) = 0.0f;
    st.IAUFART(1) = 1;
    blk::LASTSTEU.NORMVAR = 1;
    EXPECT_NEAR(MB_AUSGERUNDET(-100.0f, 1), -85.0f, 1e-4);
    ResetAllBlocks();
}

TEST(ZeroPoints, PointLoadsAtBothMidSpans) {
    const double P = 20.0;
    AnalysisRun run(Beam({5.0, 5.0}));
    ASSERT_EQ(run.Solve({{{1, 2, 2.5, 0.0, P, 0.0}}, {{1, 2, 2.5, 0.0, P, 0.0}}}), 0);
    auto &ew = blk::EINWIRKUNG;
    ew.NKOMB = 1;
    auto &kt = blk::KOMBTAB;
    kt.ART(1) = 1;
    kt.ANZ(1) = 1;
    kt.LF(1, 1) = 1, kt.GA_O(1, 1) = 1.0f, kt.GA_U(1, 1) = 1.0f, kt.KSI(1, 1) = 1.0f;
    blk::FELDLAST.EINZLAST(1, 1) = {2.5f, static_cast<float>(P), 1, 0};
    blk::FELDLAST.EINZLAST(2, 1) = {2.5f, static_cast<float>(P), 1, 0};
    blk::SCHNITTWERTE.NEINZ(1) = blk::SCHNITTWERTE.NEINZ(2) = 1;
    FELDMQ();
    SORTX();
    for (int c = 1; c <= 2; ++c) {
        std::string left, right;
        MNULLPKT(1, c, left, right);
        EXPECT_EQ(left, "  -  ");
        EXPECT_EQ(right, " 1.36");
        MNULLPKT(2, c, left, right);
        EXPECT_EQ(left, " 1.36");
        EXPECT_EQ(right, "  -  ");
    }
}

TEST(ZeroPoints, ThreeEqualSpansUnderUniformLoad) {
    // Three spans of L = 5 m under q = 10 (support moments −qL²/10):
    // - end span 1: M(x) = 0.4qLx − qx²/2, zero at 0.8L, so 0.2L = 1.00 m from support 2 (distance measured from
    //   L − 0.001); span 3 mirrors it;
    // - middle span: M(x) = −0.1qL² + qx(L − x)/2, zeros at x = L(1 ∓ √0.2)/2: 0.2764L = 1.382 m from either
    //   support.
    // The zero point is the linear interpolation between the design points around it: the exact moments there,
    // interpolated, give the expected distance within the text's rounding (0.005 and the float ordinates). And it
    // lies within the interpolation error h²q/(8|M'|) of the exact zero.
    const double q = 10.0, L = 5.0;
    AnalysisRun run(Beam({L, L, L}));
    ASSERT_EQ(run.Solve(Uniform(3, q)), 0);
    PermanentCombination({5.0f, 5.0f, 5.0f}, static_cast<float>(q));
    blk::KOMBTAB.GA_O(1, 1) = 1.0f; // both lines are the moment line itself
    FELDMQ();
    SORTX();
    auto exact = [&](int i, double x) {
        const double ML = i == 1 ? 0.0 : -0.1 * q * L * L, MR = i == 3 ? 0.0 : -0.1 * q * L * L;
        return ML + (MR - ML) * x / L + q * x * (L - x) / 2.0;
    };
    // The interpolated zero of the exact moment line between the design points bracketing x0, and their spacing.
    auto interpolated = [&](int i, double x0, double &h) {
        double below = 0.0, above = L;
        for (int p = 1; p <= SW().NPKT(i); ++p) {
            const double x = SW().XPKT(i, p);
            if (x <= x0 + 1e-6 && x > below)
                below = x;
            if (x >= x0 + 1e-6 && x < above)
                above = x;
        }
        h = above - below;
        const double m1 = exact(i, below), m2 = exact(i, above);
        return std::fabs(m1) <= 0.001 ? below : below - m1 * (above - below) / (m2 - m1);
    };
    const double zeroEnd = 0.8 * L, zeroMid = L * (1.0 - std::sqrt(0.2)) / 2.0;
    EXPECT_NEAR(zeroMid / L, 0.2764, 1e-4);
    struct Case {
        int span;
        double x0;     // exact zero, abscissa in the span
        bool fromLeft; // distance from the left support (else from the right one)
    } cases[] = {{1, zeroEnd, false}, {2, zeroMid, true}, {2, L - zeroMid, false}, {3, L - zeroEnd, true}};
    for (const int c : {1, 2})
        for (const auto &z : cases) {
            SCOPED_TRACE(std::to_string(c) + " span " + std::to_string(z.span) + " at " + std::to_string(z.x0));
            std::string left, right;
            MNULLPKT(z.span, c, left, right);
            const std::string &text = z.fromLeft ? left : right;
            ASSERT_NE(text, "  -  ");
            const double shown = std::stod(text);
            double h = 0.0;
            const double x = interpolated(z.span, z.x0, h);
            EXPECT_NEAR(shown, z.fromLeft ? x : L - 0.001 - x, 0.0051);
            const double slope = std::fabs(z.span == 2 ? q * (L / 2 - z.x0) : 0.4 * q * L - q * z.x0);
            const double bound = h * h * q / (8.0 * slope) + 0.0051 + 0.001;
            EXPECT_NEAR(shown, z.fromLeft ? z.x0 : L - z.x0, bound);
            // The other side of an end span is the simply supported end: no zero point.
            if (z.span != 2) {
                EXPECT_EQ(z.fromLeft ? right : left, "  -  ");
            }
        }
}

TEST(ZeroPoints, ExactZerosAndSupports) {
    ResetAllBlocks();
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    st.NFELD = 1;
    st.IAUFL_L(1) = 1;
    st.IAUFL_R(1) = 2;
    st.XAUFL(2) = 4.0f;
    // Hogging −2 at the left end rising to +2: an exact 0 at x = 2 is the zero point itself. It ends the hogging
    // stretch at the left support; the line is sagging towards the right support, which has no zero point.
    const float x[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, m[] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    sw.NPKT(1) = 5;
    for (int p = 1; p <= 5; ++p) {
        sw.XPKT(1, p) = x[p - 1];
        sw.MMAXP(1, p) = m[p - 1];
        sw.MMINP(1, p) = 5.0f; // no crossing
        blk::QUERMATE.IPERM(1, p) = p;
    }
    std::string left, right;
    MNULLPKT(1, 1, left, right);
    EXPECT_EQ(left, " 2.00");
    EXPECT_EQ(right, "  -  ");
    // The mirror: sagging at the left, hogging towards the right support, the same zero 2 m from it (3.999 − 2).
    for (int p = 1; p <= 5; ++p)
        sw.MMAXP(1, p) = -m[p - 1];
    MNULLPKT(1, 1, left, right);
    EXPECT_EQ(left, "  -  ");
    EXPECT_EQ(right, " 2.00");
    for (int p = 1; p <= 5; ++p)
        sw.MMAXP(1, p) = m[p - 1];
    MNULLPKT(1, 2, left, right);
    EXPECT_EQ(left, "  -  ");
    EXPECT_EQ(right, "  -  ");
    // A crossing within 1 mm of a support is ignored.
    sw.MMAXP(1, 1) = 0.0f;
    sw.MMAXP(1, 2) = 1.0f;
    sw.MMAXP(1, 3) = 1.0f;
    MNULLPKT(1, 1, left, right);
    EXPECT_EQ(left, "  -  ");
    EXPECT_EQ(right, "  -  ");
    ResetAllBlocks();
}

TEST(FactorPatterns, OrderCountsAndLimits) {
    std::array<uint8_t, 2> p{};
    const std::array<uint8_t, 2> expected[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (int j = 1; j <= 4; ++j) {
        FINDE_KOMB_I1(2, j, p);
        EXPECT_EQ(p, expected[j - 1]) << j;
    }
    ResetAllBlocks();
    auto &kt = blk::KOMBTAB;
    blk::EINWIRKUNG.NKOMB = 2;
    kt.ART(1) = 1;
    kt.ANZ(1) = 0; // one pattern of zeros
    kt.ART(2) = 1;
    kt.ANZ(2) = 31;
    for (int m = 1; m <= 31; ++m)
        kt.LF(m, 2) = m, kt.GA_O(m, 2) = 1.5f, kt.GA_U(m, 2) = 1.0f, kt.KSI(m, 2) = 1.0f;
    auto &st = blk::STEUERUNG;
    st.NFELD = 1;
    st.IAUFL_L(1) = 1;
    st.IAUFL_R(1) = 2;
    st.XAUFL(2) = 4.0f;
    blk::SCHNITTWERTE.NPKT(1) = 1;
    for (int lf = 1; lf <= 31; ++lf)
        blk::SCHNITTWERTE.MLFA(1, lf) = blk::SCHNITTWERTE.MLFE(1, lf) = 1.0f;
    float M = 9, V = 9, Z = 9, T = 9;
    int k = 0;
    FixedText<64> text;
    EXPECT_EQ(IFINDNEXTSCHNITTGRKOMB(1, 1, 1, 0, 1, M, V, Z, T, k, text), 0);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(M, 0.0f);
    // The last pattern of 31 entries, number 1 + 2^31: every entry at its lower factor.
    const int64_t last = 1 + (int64_t{1} << 31);
    EXPECT_EQ(IFINDNEXTSCHNITTGRKOMB(last, 1, 1, 0, 1, M, V, Z, T, k, text), 0);
    EXPECT_EQ(k, 2);
    EXPECT_NEAR(M, 31.0f, 1e-4);
    EXPECT_EQ(text.View().substr(0, 31), std::string(31, '0'));
    EXPECT_EQ(IFINDNEXTSCHNITTGRKOMB(2, 1, 1, 0, 1, M, V, Z, T, k, text), 0);
    EXPECT_NEAR(M, 31.0f * 1.5f, 1e-3);
    // Beyond the last: 1 and zeros, k kept.
    EXPECT_EQ(IFINDNEXTSCHNITTGRKOMB(last + 1, 1, 1, 0, 1, M, V, Z, T, k, text), 1);
    EXPECT_EQ(M, 0.0f);
    EXPECT_EQ(k, 2);
    // With the redistribution flag the moment is the larger in magnitude of the redistributed pair.
    blk::SCHNITTWERTE.MMAXU(1, 1) = 12.0f;
    blk::SCHNITTWERTE.MMINU(1, 1) = -20.0f;
    IFINDNEXTSCHNITTGRKOMB(1, 1, 1, 1, 1, M, V, Z, T, k, text);
    EXPECT_EQ(M, -20.0f);
    ResetAllBlocks();
}
#undef EXPECT_REL
