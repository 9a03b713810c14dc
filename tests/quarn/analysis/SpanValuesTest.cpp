// Values inside a span per load case and combination values. Oracles by hand:
// - simply supported uniform q: M(l/2) = ql²/8, V(0) = V_A, V(l) = V_A − ql;
// - fixed-end moments of uniform q: −ql²/12 at both ends (the factor 0.3333333 for 1/3: 1e-6), right end fixed
//   only: 0 and −ql²/8;
// - a load rising 0 → 30 kN/m over 9.8..10 m of a 10 m span: load terms (1/l²)∫q(s)s(l² − s²)ds, exact integrals
//   L = 24997/125000 (mirrored from the right end), R = 49253/125000; fixed-end moments −(2L − R)/3 = −0.001976,
//   −(2R − L)/3 = −0.196024, right end fixed only −R/2 = −0.197012 kNm (tolerance 2e-6 in single precision inputs);
// - combination of 10 and −4 kNm, factors 1.35/1.0 (ψ 1) and 1.5/0 (ψ 0.7): "max" 13.5, "min" 5.8.
// - extremes of a combination without the walk: the same, and 10 kNm with factors 0.9/1.1: 11 and 9.
#include "platform/ResultCaches.h"
#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/SpanExtremes.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/base/Blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace quarn;

namespace {

class SpanValues : public ::testing::Test {
protected:
    SpanValues() {
        ResetAllBlocks();
        Span(10.0f);
    }
    ~SpanValues() override { ResetAllBlocks(); }

    static void Span(float l) {
        auto &st = blk::STEUERUNG;
        st.NFELD = 1;
        st.IAUFL_L(1) = 1;
        st.IAUFL_R(1) = 2;
        st.XAUFL(1) = 0.0f;
        st.XAUFL(2) = l;
        st.BHALBL(1) = 0.15f;
        st.IARTL(1) = st.IARTR(1) = 1;
    }
    static void Trap(float a, float b, float qa, float qb, int lf) {
        auto &n = blk::SCHNITTWERTE.NTRAP(1);
        blk::FELDLAST.TRAPLAST(1, ++n) = {a, b, qa, qb, lf};
    }
    static void Point(float a, float P, int lf) {
        auto &n = blk::SCHNITTWERTE.NEINZ(1);
        blk::FELDLAST.EINZLAST(1, ++n) = {a, P, lf, 0};
    }
    // Simply supported 10 m span, 10 kN/m as load case 1 (start shear 50 kN), combination 1 = 1.5 × load case 1.
    static void SimpleSpanUnderFactoredQ() {
        Trap(0.0f, 10.0f, 10.0f, 10.0f, 1);
        blk::SCHNITTWERTE.QLFA(1, 1) = 50.0f;
        auto &kt = blk::KOMBTAB;
        kt.ANZ(1) = 1;
        kt.LF(1, 1) = 1, kt.GA_O(1, 1) = 1.5f, kt.GA_U(1, 1) = 1.0f, kt.KSI(1, 1) = 1.0f;
    }
    // Entry m of combination k: load case lf with its upper and lower factor and ψ.
    static void Entry(int m, int k, int lf, float up, float down, float psi) {
        auto &kt = blk::KOMBTAB;
        kt.LF(m, k) = lf, kt.GA_O(m, k) = up, kt.GA_U(m, k) = down, kt.KSI(m, k) = psi;
    }
    // Moments 10 and −4 kNm along the whole span (end moments only) as load cases 1 and 2, a design point at 3 m,
    // and combination 1 (kind 1): load case 1 with 1.35 / 1.0, load case 2 with 1.5 / 0 and ψ 0.7.
    static void TwoCaseCombination() {
        auto &sw = blk::SCHNITTWERTE;
        sw.MLFA(1, 1) = sw.MLFE(1, 1) = 10.0f;
        sw.MLFA(1, 2) = sw.MLFE(1, 2) = -4.0f;
        sw.XPKT(1, 1) = 3.0f;
        auto &kt = blk::KOMBTAB;
        blk::EINWIRKUNG.NKOMB = 1;
        kt.ART(1) = 1;
        kt.ANZ(1) = 2;
        Entry(1, 1, 1, 1.35f, 1.0f, 1.0f);
        Entry(2, 1, 2, 1.5f, 0.0f, 0.7f);
    }
    static void Moment(float a, float M, int lf, int node) {
        auto &n = blk::SCHNITTWERTE.NMOM(1);
        blk::FELDLAST.MOMLAST(1, ++n) = {a, M, lf, node};
    }
};

} // namespace

TEST_F(SpanValues, MomentAndShearOfAUniformLoad) {
    const float q = 10.0f, l = 10.0f;
    Trap(0.0f, l, q, q, 1);
    EXPECT_NEAR(FELDMX(1, 1, 0.0f, 0.0f, l, l / 2), q * l * l / 8, 1e-3);
    EXPECT_NEAR(FELDQX(1, 1, 50.0f, 0.0f, l, 0.0f), 50.0f, 1e-4);
    EXPECT_NEAR(FELDQX(1, 1, 50.0f, 0.0f, l, l), 50.0f - q * l, 1e-3);
    EXPECT_EQ(FELDMX(1, 1, 0.0f, 0.0f, l, l + 0.1f), 0.0f);
    // End moments add their straight line.
    EXPECT_NEAR(FELDMX(1, 1, -20.0f, -40.0f, l, l / 2), q * l * l / 8 - 30.0f, 1e-3);
    // A trapezoid across x equals its two pieces.
    Trap(2.0f, 8.0f, 4.0f, 16.0f, 2);
    Trap(2.0f, 5.0f, 4.0f, 10.0f, 3);
    Trap(5.0f, 8.0f, 10.0f, 16.0f, 3);
    for (const float x : {1.0f, 3.0f, 5.0f, 6.5f, 9.0f})
        EXPECT_NEAR(FELDMX(1, 2, 0.0f, 0.0f, l, x), FELDMX(1, 3, 0.0f, 0.0f, l, x), 1e-3) << x;
}

TEST_F(SpanValues, ClearSpanShiftAndLoadsNearSupports) {
    const float l = 10.0f, P = 20.0f;
    Point(5.0f, P, 1);
    // Clear span 9.7 m: the load stands at 4.85 m of it.
    const float lc = 9.7f;
    EXPECT_NEAR(FELDMX(1, 1, 0.0f, 0.0f, lc, 4.85f), P * 4.85f * 4.85f / lc, 1e-3);
    // A point load exactly at x is in the shear at x; one within 1 mm of a supported end is not.
    EXPECT_NEAR(FELDQX(1, 1, 10.0f, 0.0f, l, 5.0f), -10.0f, 1e-4);
    Point(0.0005f, 100.0f, 2);
    EXPECT_NEAR(FELDQX(1, 2, 0.0f, 0.0f, l, 3.0f), 0.0f, 1e-6);
    float ML = 1.0f, MR = 1.0f;
    EINSPMOM(1, 2, l, 1, 1, ML, MR);
    EXPECT_EQ(ML, 0.0f);
    EXPECT_EQ(MR, 0.0f);
    // A moment marked as applied at a node is already in the end values.
    Moment(4.0f, 30.0f, 3, 1);
    EXPECT_EQ(FELDMX(1, 3, 0.0f, 0.0f, l, 6.0f), 0.0f);
    Moment(4.0f, 30.0f, 4, 0);
    EXPECT_NEAR(FELDMX(1, 4, 0.0f, 0.0f, l, 6.0f), 30.0f * 4.0f / l, 1e-4);
}

TEST_F(SpanValues, FixedEndMoments) {
    const float q = 10.0f, l = 10.0f;
    Trap(0.0f, l, q, q, 1);
    float ML = 0.0f, MR = 0.0f;
    EINSPMOM(1, 1, l, 1, 1, ML, MR);
    EXPECT_NEAR(ML, -q * l * l / 12, 1e-6 * q * l * l);
    EXPECT_NEAR(MR, -q * l * l / 12, 1e-6 * q * l * l);
    EINSPMOM(1, 1, l, 0, 1, ML, MR);
    EXPECT_EQ(ML, 0.0f);
    EXPECT_NEAR(MR, -q * l * l / 8, 1e-6 * q * l * l);

    Trap(9.8f, 10.0f, 0.0f, 30.0f, 2);
    EXPECT_NEAR(ETAR(0.0, 0.2, 30.0, 0.0, 10.0), 24997.0 / 125000, 2e-7);
    EXPECT_NEAR(ETAR(9.8, 10.0, 0.0, 30.0, 10.0), 49253.0 / 125000, 2e-6);
    EINSPMOM(1, 2, l, 1, 1, ML, MR);
    EXPECT_NEAR(ML, -0.001976, 2e-6);
    EXPECT_NEAR(MR, -0.196024, 2e-6);
    EINSPMOM(1, 2, l, 0, 1, ML, MR);
    EXPECT_NEAR(MR, -0.197012, 2e-6);
}

TEST_F(SpanValues, CombinationOfTwoLoadCases) {
    TwoCaseCombination();
    blk::SCHNITTWERTE.NPKT(1) = 1;
    struct Case {
        std::string text;
        float expected;
    } cases[] = {{"max", 13.5f}, {"min", 5.8f}, {"10", 13.5f}, {"01", 5.8f}};
    for (const auto &c : cases)
        EXPECT_NEAR(KOMBMX(1, 1, c.text, 1), c.expected, 1e-5) << c.text;
    EXPECT_THROW(KOMBMX(1, 1, "1x", 1), std::logic_error);
    FixedText<64> text;
    int k = 0;
    EXPECT_NEAR(MX_LFK(1, 3.0f, 1, 1, text, k), 13.5f, 1e-5);
    EXPECT_EQ(text.View().substr(0, 3), "100");
    EXPECT_EQ(k, 1);
    EXPECT_NEAR(MX_LFK(1, 3.0f, 1, 2, text, k), 5.8f, 1e-5);
    EXPECT_EQ(text.View().substr(0, 3), "010");
    // No combination of the kind: the start value, text and k untouched.
    int none = 9;
    EXPECT_EQ(MX_LFK(1, 3.0f, 3, 1, text, none), -9999990.0f);
    EXPECT_EQ(none, 9);
    // Permanent moment: γG,sup · the G load cases.
    blk::EINWIRKUNG.LFART(1) = 'G';
    blk::EINWIRKUNG.LFART(2) = 'Q';
    blk::NACHWEISE.GAMMA_G_UNGUENSTIG = 1.35f;
    EXPECT_NEAR(KOMBMG(1, 1), 13.5f, 1e-5);
}

// The extremes over a combination kind by hand, asked in turn for both kinds and both extremes, then under new
// load-case values: combination 1 (kind 1) takes load case 1 with 1.35 / 1.0 and load case 2 with 1.5 / 0 and
// psi 0.7; combination 2 (kind 2) takes both with 1.0. Values 10 and -4: A = 13.5, B = 10 - 4.2 = 5.8; kind 2
// A = B = 6 (a tie goes to A for the largest, to B for the smallest). The sums kept between calls must give the same
// results as none kept, and a changed value must never find the sums of the old ones.
TEST_F(SpanValues, KeptCombinationSumsGiveTheSameExtremes) {
    TwoCaseCombination();
    auto &kt = blk::KOMBTAB;
    blk::EINWIRKUNG.NKOMB = 2;
    kt.ART(2) = 2;
    kt.ANZ(2) = 2;
    Entry(1, 2, 1, 1.0f, 1.0f, 1.0f);
    Entry(2, 2, 2, 1.0f, 1.0f, 1.0f);
    struct Call {
        int kind, mode;
        float lf1, lf2;
        float expected;
        const char *text;
        int k;
    };
    const Call calls[] = {
        {1, 1, 10.0f, -4.0f, 13.5f, "10", 1}, {2, 1, 10.0f, -4.0f, 6.0f, "10", 2},  {1, 2, 10.0f, -4.0f, 5.8f, "01", 1},
        {2, 2, 10.0f, -4.0f, 6.0f, "01", 2},  {1, 1, 20.0f, -4.0f, 27.0f, "10", 1}, // 1.35 · 20
        {1, 2, 20.0f, 4.0f, 20.0f, "00", 1},                                        // A = 27 + 4.2, B = 20
        {1, 2, 20.0f, -4.0f, 15.8f, "01", 1},                                       // 20 - 4.2
    };
    const bool before = plat::ResultCachesEnabled();
    for (const bool caches : {true, false})
        for (const bool kept : {true, false}) {
            SCOPED_TRACE(std::string(caches ? "caches on" : "caches off") + (kept ? ", sums kept" : ""));
            plat::SetResultCachesEnabled(caches);
            std::optional<CombinationSumsKept> scope;
            if (kept)
                scope.emplace();
            for (const Call &c : calls) {
                FixedText<64> text;
                int k = 0;
                const float v = ExtremeOverKind(c.kind, c.mode, text, k, [&](int lf) {
                    return lf == 1 ? c.lf1 : lf == 2 ? c.lf2 : 0.0f;
                });
                EXPECT_NEAR(v, c.expected, 1e-5) << c.kind << " " << c.mode << " " << c.lf1 << " " << c.lf2;
                EXPECT_EQ(text.View().substr(0, 3), std::string(c.text) + "0");
                EXPECT_EQ(k, c.k);
            }
        }
    plat::SetResultCachesEnabled(before);
}

TEST_F(SpanValues, LargestSpanMomentOfACombination) {
    // Simply supported 10 m span under 10 kN/m with factor 1.5: maximum 1.5·125 at 5 m (within the 41-point and
    // five-pass bracket of 10/40/40⁴ m).
    SimpleSpanUnderFactoredQ();
    auto &sw = blk::SCHNITTWERTE;
    float M = -1.0f, x = -1.0f;
    FELDM(1, 1, "1", 10.0f, M, x);
    EXPECT_NEAR(x, 5.0f, 1e-3);
    EXPECT_NEAR(M, 187.5f, 1e-2);
    // A shear without sign change: 0 and 0; k = 0 leaves the outputs.
    sw.QLFA(1, 1) = 200.0f;
    FELDM(1, 1, "1", 10.0f, M, x);
    EXPECT_EQ(M, 0.0f);
    EXPECT_EQ(x, 0.0f);
    M = 7.0f;
    FELDM(1, 0, "1", 10.0f, M, x);
    EXPECT_EQ(M, 7.0f);
}

TEST_F(SpanValues, FullSpanTakesNoFurtherPoint) {
    // 50 points at 0, 0.1, ..., 4.9 m; the maximum of 1.5·q·l²/8 lies at 5 m, off every point.
    SimpleSpanUnderFactoredQ();
    auto &sw = blk::SCHNITTWERTE;
    sw.KFELDMAX(1) = 1;
    blk::EXTREMWERTE.TFELDMAX(1) = "1";
    sw.NPKT(1) = 50;
    for (int p = 1; p <= 50; ++p) {
        sw.XPKT(1, p) = 0.1f * static_cast<float>(p - 1);
        blk::EXTREMWERTE.PKTART(1, p) = "1000000000";
    }
    MAXFELD();
    EXPECT_EQ(sw.NPKT(1), 50);
    EXPECT_NEAR(sw.MFELDMAX(1), 187.5f, 1e-2);
    EXPECT_NEAR(sw.XFELDMAX(1), 5.0f, 1e-3);
    EXPECT_EQ(blk::EXTREMWERTE.PKTART(1, 50).View(), "1100010000");
}

// The extremes of one combination over its 2^n factor patterns, without walking them, by hand and against the
// walk itself: the same float, bit for bit, for the moment and the shear at a point.
TEST_F(SpanValues, ExtremesOfACombinationWithoutTheWalk) {
    auto &sw = blk::SCHNITTWERTE;
    sw.NPKT(1) = 1;
    sw.XPKT(1, 1) = 3.0f;
    auto &kt = blk::KOMBTAB;
    blk::EINWIRKUNG.NKOMB = 1;
    kt.ART(1) = 4;
    const auto moment = [](int lf) { return blk::SCHNITTWERTE.MLFA(1, lf); };
    struct Case {
        std::vector<std::array<float, 4>> entries; // load case value, upper and lower factor, ψ
        float largest, smallest;
    } cases[] = {
        {{{10.0f, 1.35f, 1.0f, 1.0f}, {-4.0f, 1.5f, 0.0f, 0.7f}}, 13.5f, 5.8f},
        {{{10.0f, 0.9f, 1.1f, 1.0f}}, 11.0f, 9.0f}, // the lower factor is the larger one
        {{}, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        kt.ANZ(1) = static_cast<int>(c.entries.size());
        for (int m = 1; m <= kt.ANZ(1); ++m) {
            const auto &e = c.entries[static_cast<size_t>(m - 1)];
            kt.LF(m, 1) = m, kt.GA_O(m, 1) = e[1], kt.GA_U(m, 1) = e[2], kt.KSI(m, 1) = e[3];
            sw.MLFA(1, m) = sw.MLFE(1, m) = e[0];
        }
        EXPECT_NEAR(ExtremeOfCombination(1, true, moment).value(), c.largest, 1e-5);
        EXPECT_NEAR(ExtremeOfCombination(1, false, moment).value(), c.smallest, 1e-5);
    }

    // Nine load cases of mixed sign and factors, shares of a point load beside end moments: every pattern walked.
    kt.ANZ(1) = 9;
    for (int m = 1; m <= 9; ++m) {
        kt.LF(m, 1) = m;
        kt.GA_O(m, 1) = m % 3 == 0 ? 1.0f : 1.35f + 0.015f * m;
        kt.GA_U(m, 1) = m % 3 == 0 ? 1.2f : (m % 2 ? 0.0f : 1.0f);
        kt.KSI(m, 1) = m % 4 == 0 ? 0.7f : 1.0f;
        sw.MLFA(1, m) = (m % 2 ? 1.0f : -1.0f) * (2.0f + 0.7f * static_cast<float>(m));
        sw.MLFE(1, m) = (m % 3 ? 1.0f : -1.0f) * (1.0f + 0.3f * static_cast<float>(m));
        sw.QLFA(1, m) = 7.3f - 1.9f * static_cast<float>(m);
        Point(1.0f + 0.8f * static_cast<float>(m), m % 2 ? 3.0f : -3.0f, m);
    }
    float mMax = -1e30f, mMin = 1e30f, vMax = -1e30f, vMin = 1e30f;
    std::array<uint8_t, 9> pattern{};
    for (int64_t j = 1; j <= 512; ++j) {
        FINDE_KOMB_I1(9, j, pattern);
        std::string text(64, '0');
        for (int m = 1; m <= 9; ++m)
            text[static_cast<size_t>(m - 1)] = pattern[static_cast<size_t>(m - 1)] ? '1' : '0';
        mMax = std::max(mMax, KOMBMX(1, 1, text, 1));
        mMin = std::min(mMin, KOMBMX(1, 1, text, 1));
        vMax = std::max(vMax, KOMBQX(1, 1, text, 1));
        vMin = std::min(vMin, KOMBQX(1, 1, text, 1));
    }
    const float l = SpanLength(1);
    const auto m = [&](int lf) { return FELDMX(1, lf, sw.MLFA(1, lf), sw.MLFE(1, lf), l, 3.0f); };
    const auto v = [&](int lf) { return FELDQX(1, lf, sw.QLFA(1, lf), sw.QLFE(1, lf), l, 3.0f); };
    EXPECT_EQ(ExtremeOfCombination(1, true, m), mMax);
    EXPECT_EQ(ExtremeOfCombination(1, false, m), mMin);
    EXPECT_EQ(ExtremeOfCombination(1, true, v), vMax);
    EXPECT_EQ(ExtremeOfCombination(1, false, v), vMin);
    EXPECT_LT(mMin, 0.0f);
    EXPECT_GT(mMax, 0.0f);

    // Patterns that cannot choose per entry: a load case twice, one outside 1 … 64, no combination.
    kt.LF(2, 1) = 1;
    EXPECT_FALSE(ExtremeOfCombination(1, true, m).has_value());
    kt.LF(2, 1) = 65;
    EXPECT_FALSE(ExtremeOfCombination(1, true, m).has_value());
    EXPECT_FALSE(ExtremeOfCombination(0, true, m).has_value());
}

// The load-case values kept at the design points while a VariantValuesKept lives: every combination value and sign
// variant at two points of the span (the variants' sums carried from pattern to pattern) is the same, bit for bit,
// as formed without them and with the caches off;
// a value changed after the scope ends is found by the next scope. Hand values at x = 3 m: 10 and −4 kNm give
// "10" 13.5, "01" 5.8 (see CombinationOfTwoLoadCases).
TEST_F(SpanValues, KeptPointValuesGiveTheSameCombinations) {
    TwoCaseCombination();
    auto &sw = blk::SCHNITTWERTE;
    sw.MLFA(1, 3) = -3.1f, sw.MLFE(1, 3) = 2.7f;
    sw.QLFA(1, 1) = 3.3f, sw.QLFA(1, 2) = -1.7f, sw.QLFA(1, 3) = 0.9f;
    Trap(0.0f, 10.0f, 2.0f, 2.0f, 3);
    Point(4.0f, 5.0f, 3);
    sw.NPKT(1) = 2;
    sw.XPKT(1, 2) = 7.5f;
    auto &kt = blk::KOMBTAB;
    kt.ANZ(1) = 3;
    Entry(3, 1, 3, 1.5f, 0.0f, 0.9f);
    // Combination 2 (kind 2) names load case 2 twice: both entries take the factor its text holds. Combination 3
    // (kind 3) is beyond the walk.
    blk::EINWIRKUNG.NKOMB = 3;
    kt.ART(2) = 2, kt.ANZ(2) = 2;
    Entry(1, 2, 2, 1.3f, 0.2f, 1.0f);
    Entry(2, 2, 2, 1.1f, 0.4f, 0.5f);
    kt.ART(3) = 3, kt.ANZ(3) = 1;
    Entry(1, 3, 1, 1.0f, 1.0f, 1.0f);
    struct Values {
        std::vector<float> all;
        bool operator==(const Values &) const = default;
    };
    const auto form = [] {
        Values v;
        for (int n = 1; n <= 2; ++n) {
            for (const char *text : {"max", "min", "100", "011", "110"}) {
                v.all.push_back(KOMBMX(1, n, text, 1));
                v.all.push_back(KOMBQX(1, n, text, 1));
            }
            for (int64_t j = 1;; ++j) {
                float m = 0.0f, q = 0.0f, zero = 0.0f, t = 0.0f;
                int k = 0;
                FixedText<64> text;
                if (IFINDNEXTSCHNITTGRKOMB(j, 1, n, 0, 2, m, q, zero, t, k, text) == 1)
                    break;
                v.all.insert(v.all.end(), {m, q, t});
            }
        }
        return v;
    };
    const bool before = plat::ResultCachesEnabled();
    plat::SetResultCachesEnabled(false);
    const Values plain = form();
    plat::SetResultCachesEnabled(true);
    ASSERT_EQ(plain.all.size(), 2u * (10u + 3u * (8u + 4u)));
    {
        const VariantValuesKept kept;
        EXPECT_EQ(form(), plain);
        EXPECT_EQ(form(), plain); // from the kept values
    }
    EXPECT_EQ(form(), plain);
    sw.MLFA(1, 2) = sw.MLFE(1, 2) = -2.0f;
    {
        const VariantValuesKept kept;
        EXPECT_NEAR(KOMBMX(1, 1, "010", 1), 7.9f, 1e-5); // 10 − 1.5 · 2 · 0.7
        EXPECT_NE(form(), plain);
    }
    sw.MLFA(1, 2) = sw.MLFE(1, 2) = -4.0f;
    {
        const VariantValuesKept kept;
        EXPECT_NEAR(KOMBMX(1, 1, "100", 1), 13.5f, 1e-5);
        EXPECT_NEAR(KOMBMX(1, 1, "010", 1), 5.8f, 1e-5);
    }
    plat::SetResultCachesEnabled(before);
}
