// Support torsion by the clamped-girder analogy and the girder interface. Every span of the auxiliary girder is
// clamped at both ends, so each span carries its own torsion load to its two supports. Hand values (exact up to
// the fixed-end factor 0.3333333 for 1/3 of the statics library; tolerance 1e-4 in single precision):
// - uniform m over a span l: m·l/2 at each of its supports;
// - uniform q over the first c of a clamped span l: far reaction q·c³(2l − c)/(2l³);
// - a torque T at a (b = l − a): T·b²(3a + b)/l³ at the start, T·a²(a + 3b)/l³ at the end.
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
    // q·c³(2l − c)/(2l³) = 3·27·9/432 = 1.6875; all supports together carry 3·5 = 15.
    Spans({4.0f, 6.0f});
    Load(1, 1, 2.0f, 5.0f, 3.0f, 0.0f, 1);
    Solve("G");
    EXPECT_NEAR(T(3, 1), 1.6875f, kTol);
    EXPECT_NEAR(T(1, 1) + T(2, 1) + T(3, 1), 15.0f, kTol);
}

TEST_F(SupportTorsion, ConcentratedTorqueSplitsAsClampedEndReactions) {
    // T = 12 at a = 2 of a 6 m span (b = 4): 12·16·10/216 and 12·4·14/216.
    Spans({6.0f, 5.0f});
    Load(1, 5, 2.0f, 0.0f, 12.0f, 0.0f, 2);
    Solve("GQ");
    EXPECT_NEAR(T(1, 2), 12.0f * 16 * 10 / 216, kTol);
    EXPECT_NEAR(T(2, 2), 12.0f * 4 * 14 / 216, kTol);
    EXPECT_NEAR(T(3, 2), 0.0f, kTol);
    // A variable action enters row 19 when positive; rows 18 and 20 stay 0 (action 1 has no load).
    EXPECT_NEAR(T(1, 19), 12.0f * 16 * 10 / 216, kTol);
    EXPECT_NEAR(T(1, 18), 0.0f, kTol);
    EXPECT_NEAR(T(1, 20), 0.0f, kTol);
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
    auto &kt = blk::KOMBTAB;
    blk::EINWIRKUNG.NKOMB = 1;
    kt.ART(1) = 1;
    kt.ANZ(1) = 2;
    kt.LF(1, 1) = 1;
    kt.GA_O(1, 1) = 1.35f;
    kt.GA_U(1, 1) = 1.0f;
    kt.KSI(1, 1) = 1.0f;
    kt.LF(2, 1) = 2;
    kt.GA_O(2, 1) = 1.5f;
    kt.GA_U(2, 1) = 0.0f;
    kt.KSI(2, 1) = 1.0f;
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
    auto &kt = blk::KOMBTAB;
    blk::EINWIRKUNG.NKOMB = 1;
    kt.ART(1) = 1;
    kt.ANZ(1) = 1;
    kt.LF(1, 1) = 1;
    kt.GA_O(1, 1) = 1.35f;
    kt.GA_U(1, 1) = 1.0f;
    kt.KSI(1, 1) = 1.0f;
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
