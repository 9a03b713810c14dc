// Support torsion by the girder analogy and the girder interface. Each span of the auxiliary girder twists as a bar
// of constant GIt held against twisting at both ends, so each span carries its own torsion load to its two supports
// as a simple span carries a transverse load. Hand values (tolerance 1e-4 in single precision):
// - uniform m over a span l: m·l/2 at each of its supports;
// - uniform q over the first c of a span l: far reaction q·c²/(2l);
// - a torque T at a (b = l − a): T·b/l at the start, T·a/l at the end (twist compatibility: the two parts of the
//   bar twist by the same angle, T_A·a = T_B·b);
// - a torque on a cantilever: all of it at the cantilever's support.
#include "quarn/analysis/GirderInterface.h"
#include "quarn/analysis/SupportTorsion.h"
#include "quarn/base/Blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quarn;

namespace {

constexpr float kTol = 1e-4f;

class SupportTorsion : public ::testing::Test {
protected:
    SupportTorsion() { ResetAllBlocks(); }
    ~SupportTorsion() override {
        Traeger_Close();
        ResetAllBlocks();
    }

    // Spans of the given lengths on rigid supports.
    void Spans(const std::vector<float> &lengths) {
        auto &st = blk::STEUERUNG;
        st.NFELD = static_cast<int>(lengths.size());
        float x = 0.0f;
        for (int i = 1; i <= st.NFELD; ++i) {
            st.IAUFL_L(i) = i;
            st.IAUFL_R(i) = i + 1;
            st.XAUFL(i) = x;
            x += lengths[static_cast<size_t>(i - 1)];
            blk::EINGABE.FELD(i).XA = st.XAUFL(i);
            blk::EINGABE.FELD(i).L = lengths[static_cast<size_t>(i - 1)];
        }
        st.XAUFL(st.NFELD + 1) = x;
        for (int s = 1; s <= st.NFELD + 1; ++s)
            blk::EINGABE.AUFL(s).CZART = 1;
    }

    // A torsion load: kind 1 uniform, 2 trapezoid, 5 concentrated; the value goes to the permanent part of
    // action 1 (g) or to the variable part of the given action.
    void Load(int span, int kind, float la, float ll, float v1, float v2, int action) {
        auto &in = blk::EINGABE;
        LASTSATZ &l = in.LAST(++in.NLAST);
        l.FELD = static_cast<int16_t>(span);
        l.ART = static_cast<int16_t>(kind);
        l.TORS = 1;
        l.LA = la;
        l.LL = ll;
        const int row = action == 1 ? 1 : 2;
        l.Q(row, 1) = v1;
        l.Q(row, 3) = v2;
        (action == 1 ? l.EINWG : l.EINWQ) = static_cast<int16_t>(action);
    }

    // One load case per action, numbered as the action, with its letter.
    void Solve(const std::string &letters) {
        auto &ew = blk::EINWIRKUNG;
        for (size_t e = 1; e <= letters.size(); ++e) {
            const int action = static_cast<int>(e);
            ew.ART(action) = std::string(1, letters[e - 1]);
            ew.LF(1, action) = action;
            ew.ANZLF(action) = 1;
            ew.LFART(action) = letters[e - 1];
        }
        SetTorsionGirder([](char, int, int &action) { return action; });
        CALC_TORSIONAUFLAGERMOMENTE();
    }

    static float T(int s, int row) { return blk::SCHNITTWERTE.TAUFEINW(s, row); }

    // One ultimate combination of load cases 1, 2, … with their upper and lower factors and ψ.
    struct Entry {
        float upper, lower, psi;
    };
    static void Combination(const std::vector<Entry> &entries) {
        auto &kt = blk::KOMBTAB;
        blk::EINWIRKUNG.NKOMB = 1;
        kt.ART(1) = 1;
        kt.ANZ(1) = static_cast<int>(entries.size());
        for (int m = 1; m <= kt.ANZ(1); ++m) {
            const Entry &e = entries[static_cast<size_t>(m - 1)];
            kt.LF(m, 1) = m;
            kt.GA_O(m, 1) = e.upper;
            kt.GA_U(m, 1) = e.lower;
            kt.KSI(m, 1) = e.psi;
        }
    }
};

} // namespace

TEST_F(SupportTorsion, UniformTorsionOnAnInteriorSpanGoesToItsTwoSupports) {
    Spans({4.0f, 5.0f, 4.0f});
    Load(2, 1, 0.0f, 5.0f, 2.0f, 0.0f, 1);
    Solve("G");
    EXPECT_NEAR(T(1, 1), 0.0f, kTol);
    EXPECT_NEAR(T(2, 1), 5.0f, kTol); // m·l/2 = 2·5/2
    EXPECT_NEAR(T(3, 1), 5.0f, kTol);
    EXPECT_NEAR(T(4, 1), 0.0f, kTol);
    EXPECT_EQ(blk::EINWIRKUNG.ART(18).View(), "0");
    EXPECT_EQ(blk::EINWIRKUNG.ART(19).View(), "1");
    EXPECT_EQ(blk::EINWIRKUNG.ART(20).View(), "2");
    EXPECT_EQ(blk::SCHNITTWERTE.NEINWAUF, 1);
}

TEST_F(SupportTorsion, ALoadCrossingASupportIsSplitBetweenTheSpans) {
    // q = 3 over 2..7 m on spans of 4 and 6 m: span 2 carries 0..3 m of it; its far support gets
    // q·c²/(2l) = 3·9/12 = 2.25; all supports together carry 3·5 = 15.
    Spans({4.0f, 6.0f});
    Load(1, 1, 2.0f, 5.0f, 3.0f, 0.0f, 1);
    Solve("G");
    EXPECT_NEAR(T(3, 1), 2.25f, kTol);
    EXPECT_NEAR(T(1, 1) + T(2, 1) + T(3, 1), 15.0f, kTol);
}

TEST_F(SupportTorsion, ConcentratedTorqueSplitsAsATorsionBar) {
    // T at a in a span l (b = l − a): T·b/l and T·a/l, never the fixed-end shears T·b²(l + 2a)/l³ (12 kNm at 1.8 m
    // of 4.6 m: 7.30 / 4.70 kNm, where fixed-end shears give 7.93 / 4.07).
    const struct {
        float l, a, t;
    } cases[] = {{4.6f, 1.8f, 12.0f}, {6.0f, 2.0f, 12.0f}, {5.0f, 4.5f, -8.0f}, {5.0f, 2.5f, 10.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a);
        ResetAllBlocks();
        Spans({c.l, 5.0f});
        Load(1, 5, c.a, 0.0f, c.t, 0.0f, 2);
        Solve("GQ");
        EXPECT_NEAR(T(1, 2), c.t * (c.l - c.a) / c.l, kTol);
        EXPECT_NEAR(T(2, 2), c.t * c.a / c.l, kTol);
        EXPECT_NEAR(T(3, 2), 0.0f, kTol);
    }
    EXPECT_NEAR(T(1, 2), 5.0f, kTol); // the last case by hand: 10 · 2.5 / 5
    // A variable action enters row 19 when positive; rows 18 and 20 stay 0 (action 1 has no load).
    EXPECT_NEAR(T(1, 19), 5.0f, kTol);
    EXPECT_NEAR(T(1, 18), 0.0f, kTol);
    EXPECT_NEAR(T(1, 20), 0.0f, kTol);
}

TEST_F(SupportTorsion, TorsionLineOfAPointTorqueAndOfATrapezoid) {
    // 12 kNm at 1.8 m of 4.6 m (load case 2, factor 1): the torsion moment is 12·2.8/4.6 = 7.30 left of the torque
    // and −12·1.8/4.6 = −4.70 right of it. A trapezoid 0 → 6 kNm/m over a 6 m span: 6 and 12 kNm at its supports
    // (1/3 and 2/3 of the 18 kNm resultant; the girder takes the ordinates in single precision, 0.01 kNm), where
    // fixed-end shears would give 5.4 / 12.6.
    Spans({4.6f, 6.0f});
    Load(1, 5, 1.8f, 0.0f, 12.0f, 0.0f, 2);
    Load(2, 2, 0.0f, 6.0f, 0.0f, 6.0f, 1);
    Solve("GQ");
    Combination({{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}});
    auto &sw = blk::SCHNITTWERTE;
    const struct {
        int span;
        float x, expected;
        float tolerance;
    } cases[] = {{1, 1.0f, 12.0f * 2.8f / 4.6f, 1e-4f},
                 {1, 3.0f, -12.0f * 1.8f / 4.6f, 1e-4f},
                 {2, 0.0f, 6.0f, 0.01f},
                 {2, 6.0f, -12.0f, 0.01f}};
    for (const auto &c : cases) {
        sw.XPKT(c.span, 1) = c.x;
        EXPECT_NEAR(KOMBMTX(c.span, 1, "11", 1), c.expected, c.tolerance) << c.span << " " << c.x;
    }
    sw.XPKT(1, 1) = 1.0f;
    EXPECT_NEAR(KOMBMTX(1, 1, "11", 1), 7.30f, 0.005f); // 7.30 / 4.70 kNm
    EXPECT_NEAR(T(2, 1), 6.0f, 0.01f);
    EXPECT_NEAR(T(3, 1), 12.0f, 0.01f);
}

TEST_F(SupportTorsion, ATorqueOnACantileverGoesWhollyToItsSupport) {
    // Spans of 4 m and a cantilever of 2 m (support 3 free): 5 kNm at 1.5 m of the cantilever all to support 2.
    Spans({4.0f, 2.0f});
    blk::EINGABE.AUFL(3).CZART = 0;
    Load(2, 5, 1.5f, 0.0f, 5.0f, 0.0f, 1);
    Solve("G");
    EXPECT_NEAR(T(1, 1), 0.0f, kTol);
    EXPECT_NEAR(T(2, 1), 5.0f, kTol);
    EXPECT_NEAR(T(3, 1), 0.0f, kTol);
}

TEST_F(SupportTorsion, SignsOfVariableActionsAndTotals) {
    // g = 2 over span 1 (6 m): 6 at each support. Action 2 pushes +1 kNm/m, action 3 −0.5 kNm/m, action 4 is
    // accidental (1 kNm/m).
    Spans({6.0f});
    Load(1, 1, 0.0f, 6.0f, 2.0f, 0.0f, 1);
    Load(1, 1, 0.0f, 6.0f, 1.0f, 0.0f, 2);
    Load(1, 1, 0.0f, 6.0f, -0.5f, 0.0f, 3);
    Load(1, 1, 0.0f, 6.0f, 1.0f, 0.0f, 4);
    Solve("GQQA");
    EXPECT_NEAR(T(1, 1), 6.0f, kTol);
    EXPECT_NEAR(T(1, 2), 3.0f, kTol);  // only positive: S− = 0, S+ stored
    EXPECT_NEAR(T(1, 3), -1.5f, kTol); // only negative: S−
    EXPECT_NEAR(T(1, 18), 6.0f, kTol);
    EXPECT_NEAR(T(1, 19), 9.0f, kTol);
    EXPECT_NEAR(T(1, 20), 4.5f, kTol); // the accidental action stays out of rows 18..20
    EXPECT_NEAR(T(2, 19), 9.0f, kTol);
}

TEST_F(SupportTorsion, CombinedTorsionAtAPointAndItsExtremes) {
    // One span of 6 m, g = 2 (load case 1, 1.35/1.0) and q = 1 (load case 2, 1.5/0), ψ 1: at x = 0 the torsion
    // moments are 6 and 3, at x = 6 m −6 and −3.
    Spans({6.0f});
    Load(1, 1, 0.0f, 6.0f, 2.0f, 0.0f, 1);
    Load(1, 1, 0.0f, 6.0f, 1.0f, 0.0f, 2);
    Solve("GQ");
    Combination({{1.35f, 1.0f, 1.0f}, {1.5f, 0.0f, 1.0f}});
    struct Case {
        float x;
        int mode;
        float expected;
    } cases[] = {{0.0f, 1, 12.6f}, {0.0f, 2, 6.0f}, {6.0f, 1, -6.0f}, {6.0f, 2, -12.6f}};
    for (const Case &c : cases) {
        FixedText<64> text;
        int k = 0;
        EXPECT_NEAR(MTX_LFK(1, c.x, 1, c.mode, text, k), c.expected, kTol) << c.x << " " << c.mode;
        EXPECT_EQ(k, 1);
    }
    FixedText<64> text;
    int k = 0;
    MTX_LFK(1, 0.0f, 1, 1, text, k);
    EXPECT_EQ(text.View().substr(0, 3), "110");
    blk::SCHNITTWERTE.XPKT(1, 1) = 0.0f;
    EXPECT_NEAR(KOMBMTX(1, 1, text.View(), k), 12.6f, kTol);
    int none = 7;
    EXPECT_EQ(MTX_LFK(1, 0.0f, 3, 1, text, none), 0.0f);
    EXPECT_EQ(none, 7);
}

TEST_F(SupportTorsion, EachSideOfASupportReadsItsOwnSpan) {
    // Spans of 4 and 5 m, m = 3 kNm/m on span 2 only (load case 1, 1.35): span 2 starts with 1.35·3·5/2 = 10.125
    // and ends with −10.125; span 1 carries nothing, also at its end where span 2 begins; span 3 of 4 m starts
    // with 0 although span 2 ends there with −10.125.
    Spans({4.0f, 5.0f, 4.0f});
    Load(2, 1, 0.0f, 5.0f, 3.0f, 0.0f, 1);
    Solve("G");
    Combination({{1.35f, 1.0f, 1.0f}});
    auto &sw = blk::SCHNITTWERTE;
    const struct {
        int span;
        float x, expected;
    } cases[] = {{1, 4.0f, 0.0f}, {2, 0.0f, 10.125f}, {2, 5.0f, -10.125f}, {3, 0.0f, 0.0f}};
    for (const auto &c : cases) {
        sw.XPKT(c.span, 1) = c.x;
        EXPECT_NEAR(KOMBMTX(c.span, 1, "1", 1), c.expected, kTol) << c.span << " " << c.x;
        FixedText<64> text;
        int k = 0;
        const float high = MTX_LFK(c.span, c.x, 1, 1, text, k), low = MTX_LFK(c.span, c.x, 1, 2, text, k);
        EXPECT_NEAR(std::fabs(high) > std::fabs(low) ? high : low, c.expected, kTol) << c.span << " " << c.x;
    }
}

TEST(GirderInterface, LoadsWithoutValueAndErrorsInside) {
    Traeger_Init();
    Traeger_SetnFeld(2);
    Traeger_SetFeldL(1, 4.0f);
    Traeger_SetFeldL(2, 0.00005f); // too short: the girder raises, the entry points swallow it
    Traeger_SetFeldL(3, 9.0f);     // no such span: ignored
    for (int i = 1; i <= 2; ++i) {
        Traeger_SetAufl_l(i, 1);
        Traeger_SetAufl_r(i, 1);
        Traeger_SetIy(i, 1000.0f);
    }
    Traeger_SetAlleLagerEingespannt(1);
    EXPECT_EQ(Traeger_SetLast(1, 1, 0.0f, 4.0f, 0.0f, 0.0f, 1), 0);
    EXPECT_EQ(Traeger_SetLast(1, 1, 0.0f, 4.0f, 10.0f, 10.0f, 1), 1);
    EXPECT_EQ(Traeger_Calc(), 1);
    float r = 77.0f;
    EXPECT_EQ(Traeger_CalcQx(1, 4.00002f, r), 1);
    EXPECT_EQ(r, 77.0f);
    EXPECT_EQ(DTR_CALCQX(0, 1.0f), 0.0f);
    EXPECT_EQ(DTR_CALCQX(5, 1.0f), 0.0f);
    Traeger_Close();
    EXPECT_EQ(CurrentGirder(), nullptr);
    EXPECT_EQ(Traeger_SetnFeld(3), 1); // nothing happens without a girder
    EXPECT_EQ(DTR_CALCA(1, 1), 0.0f);
}
