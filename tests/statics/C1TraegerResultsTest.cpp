// Results of a continuous beam at a global abscissa and per support: span look-up, moment, shear and axial force
// along the beam, reactions and support moments. Oracles are closed forms of clamped spans (every span fixed at
// both ends): under uniform q the end shears are ±ql/2, under a point load P at a (b = l - a) the start shear is
// P·b²(3a + b)/l³. The fixed-end moments use the factor 0.3333333 for 1/3, hence the tolerance 1e-6 relative.
#include "statics/C1Traeger.h"

#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace c1_traeger_results_test {

namespace {

constexpr double kTol = 1e-6;
#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), kTol *std::fmax(1.0, std::fabs(expected)))

C1Traeger Clamped(const std::vector<double> &lengths) {
    C1Traeger t;
    t.SetnFeld(static_cast<int>(lengths.size()));
    for (size_t i = 0; i < lengths.size(); ++i) {
        C1Feld &f = t.GetFeld(static_cast<int>(i) + 1);
        f.SetLaenge(lengths[i]);
        f.SetIy(1000.0);
        f.SetAuflAnf(1, 0.0);
        f.SetAuflEnd(1, 0.0);
    }
    t.m_bAlleEingespannt = true;
    return t;
}

} // namespace

TEST(C1TraegerResults, GetFeldFindsTheFirstSpanHoldingX) {
    C1Traeger t = Clamped({4.0, 6.0});
    t.Calc();
    struct Case {
        double x;
        int ok, span;
        double local;
    } cases[] = {{0.0, 1, 1, 0.0},  {2.5, 1, 1, 2.5},  {4.0, 1, 1, 4.0}, {4.5, 1, 2, 0.5},
                 {10.0, 1, 2, 6.0}, {-0.1, 0, 0, 0.0}, {10.1, 0, 0, 0.0}};
    for (const Case &c : cases) {
        int i = 0;
        double xl = 0.0;
        EXPECT_EQ(t.GetFeld(c.x, i, xl), c.ok) << c.x;
        if (c.ok) {
            EXPECT_EQ(i, c.span) << c.x;
            EXPECT_NEAR(xl, c.local, 1e-12) << c.x;
        }
    }
    C1Traeger empty;
    int i = 0;
    double xl = 0.0;
    EXPECT_EQ(empty.GetFeld(0.0, i, xl), 0);
    EXPECT_EQ(empty.GetAnzLastfaelle(), 0);
}

TEST(C1TraegerResults, UniformLoadOnClampedSpans) {
    const double q = 10.0, l = 5.0;
    C1Traeger t = Clamped({l, l});
    t.m_Lasten.AddTrapezLast(1, 1, 0.0, l, q, q);
    t.m_Lasten.AddTrapezLast(1, 2, 0.0, l, q, q);
    t.Calc();
    EXPECT_EQ(t.GetAnzLastfaelle(), 1);
    const C1Feld &f1 = t.GetFeld(1);
    EXPECT_REL(f1.GetQ0(1, 1), q * l / 2);
    EXPECT_REL(f1.GetQ0(1, 2), -q * l / 2);
    // Reactions: ql/2 at the ends, ql at the interior support; the first is span 1's start shear, the last minus
    // span n's end shear.
    EXPECT_REL(t.CalcA(1, 1), f1.GetQ0(1, 1));
    EXPECT_REL(t.CalcA(1, 2), q * l);
    EXPECT_REL(t.CalcA(1, 3), -t.GetFeld(2).GetQ0(1, 2));
    EXPECT_REL(t.CalcA(1, 3), q * l / 2);
    // Moment -ql²/12 at the ends, +ql²/24 at mid-span; shear 0 at mid-span; support moment difference 0.
    EXPECT_REL(t.Mx(1, 0.0), -q * l * l / 12);
    EXPECT_REL(t.Mx(1, 2.5), q * l * l / 24);
    EXPECT_REL(t.Qx(1, 2.5), 0.0);
    EXPECT_REL(t.Qx(1, 6.0), q * l / 2 - q * 1.0);
    EXPECT_REL(t.CalcMA(1, 2), 0.0);
    EXPECT_REL(t.CalcMA(1, 1), q * l * l / 12);
    // Load case 0 and one above the highest give 0.
    EXPECT_EQ(t.Mx(0, 2.5), 0.0);
    EXPECT_EQ(t.Qx(2, 2.5), 0.0);
    EXPECT_EQ(t.CalcA(2, 2), 0.0);
}

TEST(C1TraegerResults, PointLoadOnAClampedSpan) {
    // P at a of a clamped span l: start shear P·b²(3a + b)/l³, end reaction P·a²(a + 3b)/l³.
    const double P = 12.0, l = 6.0, a = 2.0, b = l - a;
    C1Traeger t = Clamped({l});
    t.m_Lasten.AddEinzelLast(1, 1, a, P);
    t.Calc();
    const double A = P * b * b * (3 * a + b) / (l * l * l);
    const double B = P * a * a * (a + 3 * b) / (l * l * l);
    EXPECT_REL(t.CalcA(1, 1), A);
    EXPECT_REL(t.CalcA(1, 2), B);
    // At the load the shear is the value just left of it.
    const C1Feld &f = t.GetFeld(1);
    EXPECT_REL(f.Qx(1, f.GetQ0(1, 1), f.GetQ0(1, 2), a), A);
    EXPECT_REL(f.Qx(1, f.GetQ0(1, 1), f.GetQ0(1, 2), a + 1e-9), A - P);
}

TEST(C1TraegerResults, TrapezoidShearAndAxialForce) {
    // Span 4 m, load rising 0 -> 6 kN/m over 1..4 m: at x = 2.5 the load passed is 0.5·1.5·(0 + 3) = 2.25.
    C1Feld f;
    f.SetLaenge(4.0);
    f.AddTrapezLast(1, 1.0, 3.0, 0.0, 6.0);
    EXPECT_NEAR(f.Qx(1, 10.0, 0.0, 2.5), 10.0 - 2.25, 1e-12);
    EXPECT_NEAR(f.Qx(1, 10.0, 0.0, 1.0), 10.0, 1e-12);
    EXPECT_NEAR(f.Qx(1, 10.0, 0.0, 4.0), 10.0 - 9.0, 1e-12);
    // Axial force 10 -> 20 over 1..3 m; outside it 0; the later record wins where two cover x.
    f.AddNormalKraft(1, 1.0, 2.0, 10.0, 20.0);
    EXPECT_NEAR(f.Nx(1, 2.0), 15.0, 1e-12);
    EXPECT_NEAR(f.Nx(1, 0.5), 0.0, 1e-12);
    f.AddNormalKraft(1, 1.5, 1.0, 7.0, 7.0);
    EXPECT_NEAR(f.Nx(1, 2.0), 7.0, 1e-12);
    EXPECT_NEAR(f.Nx(2, 2.0), 0.0, 1e-12);
    int lf = 0;
    double a = 0, len = 0, n1 = 0, n2 = 0;
    std::string text;
    EXPECT_EQ(f.GetNormalKraft(1, lf, a, len, n1, n2, text), 1);
    EXPECT_EQ(lf, 1);
    EXPECT_EQ(n2, 20.0);
    EXPECT_EQ(f.GetNormalKraft(3, lf, a, len, n1, n2, text), 0);
}

TEST(C1TraegerResults, ShortSpansRaise) {
    C1Feld f;
    f.SetLaenge(0.00005);
    for (auto call : {+[](const C1Feld &g) { g.Qx(1, 0, 0, 0); }, +[](const C1Feld &g) { g.Nx(1, 0); }}) {
        EXPECT_THROW(call(f), C1Exception);
    }
    try {
        f.Qx(1, 0, 0, 0);
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "C1Feld::Qx,  Feldlänge <= 0");
    }
}

} // namespace c1_traeger_results_test
#undef EXPECT_REL
