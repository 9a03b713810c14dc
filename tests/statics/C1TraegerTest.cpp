#include "statics/C1Traeger.h"

#include "statics/C1Exception.h"

#include "DumpCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace c1_traeger_test {

namespace {

// Tolerances relative to max(1, |expected|), each as tight as the method allows:
// - support moments and shears come from the direct solution of the three-moment equations; they meet the closed
//   forms within rounding;
// - with every span clamped the fixed-end moments multiply by 0.3333333 in place of 1/3 (1e-7 relative);
// - lengths of fictitious spans and the ordinates of cut loads are exact.
constexpr double kIteration = 1e-7;
constexpr double kFixedEnd = 1e-6;
constexpr double kExact = 1e-12;
#define EXPECT_REL(actual, expected, rel) EXPECT_NEAR((actual), (expected), (rel)*std::fmax(1.0, std::fabs(expected)))

constexpr double q = 10.0;
constexpr double P = 20.0;
constexpr double EI = 3000.0 * 1e4 * 100000.0 * 1e-8; // 30000 kNm2: E 3000 kN/cm2, Iy 100000 cm4

C1Traeger Beam(const std::vector<double> &lengths) {
    C1Traeger t;
    t.SetnFeld(static_cast<int>(lengths.size()));
    for (size_t i = 0; i < lengths.size(); ++i) {
        C1Feld &f = t.GetFeld(static_cast<int>(i) + 1);
        f.SetLaenge(lengths[i]);
        f.SetIy(100000.0);
        f.SetAuflAnf(1, 24.0);
        f.SetAuflEnd(1, 24.0);
    }
    t.m_E = 3000.0;
    return t;
}

// Support moment of support k (1..nFeld + 1) of load case Lf.
double SupportMoment(const C1Traeger &t, int Lf, int k) {
    return k <= t.nFeld ? t.GetFeld(k).GetMB(Lf, 1) : t.GetFeld(t.nFeld).GetMB(Lf, 2);
}

// Sum of the point loads of load case Lf that the spans received.
double PointLoadsInSpans(const C1Traeger &t, int Lf) {
    double sum = 0.0;
    for (int i = 1; i <= t.nFeld; ++i) {
        const C1Feld &f = t.GetFeld(i);
        for (int j = 1; j <= f.CountEinzelLast(); ++j) {
            int lf = 0, iArt = 0;
            double c = 0, p = 0;
            std::string text;
            if (f.GetEinzelLast(j, lf, c, p, text, iArt) && lf == Lf)
                sum += p;
        }
    }
    return sum;
}

} // namespace

TEST(C1Traeger, TextbookBeams) {
    struct Case {
        const char *name;
        std::vector<double> lengths;
        std::function<void(C1Traeger &)> setup;
        std::vector<double> M; // support moments 1..n+1
        double QA, QE;         // shear at the beam's start and at its end
    };
    const double L = 6.0;
    const double qL2 = q * L * L;
    auto uniformAll = [](C1Traeger &t) { t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q); }; // b 0: to the end
    const Case cases[] = {
        {"two equal spans", {L, L}, uniformAll, {0, -0.125 * qL2, 0}, 0.375 * q * L, -0.375 * q * L},
        {"three equal spans", {L, L, L}, uniformAll, {0, -0.1 * qL2, -0.1 * qL2, 0}, 0.4 * q * L, -0.4 * q * L},
        {"propped cantilever",
         {L},
         [&](C1Traeger &t) {
             uniformAll(t);
             t.Aufl_1 = 1;
         },
         {-qL2 / 8, 0},
         0.625 * q * L,
         -0.375 * q * L},
        {"both ends clamped",
         {L},
         [&](C1Traeger &t) {
             uniformAll(t);
             t.Aufl_1 = 1;
             t.Aufl_n = 1;
         },
         {-qL2 / 12, -qL2 / 12},
         q * L / 2,
         -q * L / 2},
        {"point load at midspan of the first of two spans",
         {L, L},
         [](C1Traeger &t) { t.m_Lasten.AddEinzelLast(1, 1, 3.0, P); },
         {0, -3 * P * L / 32, 0},
         13 * P / 32,
         3 * P / 32},
        {"middle support settles 1 cm", // 3 EI delta / L^2, sagging
         {L, L},
         [](C1Traeger &t) { t.m_Lasten.AddStsLast(1, 2, 1.0); },
         {0, 3 * EI * 0.01 / (L * L), 0},
         3 * EI * 0.01 / (L * L) / L,
         -3 * EI * 0.01 / (L * L) / L},
        {"spring 3EI/L at the start", // ql^2/8 / (1 + 3EI/(c L)) = ql^2/16
         {L},
         [&](C1Traeger &t) {
             uniformAll(t);
             t.Aufl1_cM = 3 * EI / L;
         },
         {-qL2 / 16, 0},
         q * L / 2 + qL2 / 16 / L,
         -q * L / 2 + qL2 / 16 / L},
        {"fixity 50 % at the start",
         {L},
         [&](C1Traeger &t) {
             uniformAll(t);
             t.Aufl1_Einspanngrad = 50.0;
         },
         {-qL2 / 16, 0},
         q * L / 2 + qL2 / 16 / L,
         -q * L / 2 + qL2 / 16 / L},
        {"springs 3EI/L at both ends", // ql^2/12 / (1 + 2EI/(c L)) = ql^2/20
         {L},
         [&](C1Traeger &t) {
             uniformAll(t);
             t.Aufl1_cM = 3 * EI / L;
             t.Aufln_cM = 3 * EI / L;
         },
         {-qL2 / 20, -qL2 / 20},
         q * L / 2,
         -q * L / 2},
        {"overhang of 2 m at a free start",
         {2.0, L},
         [](C1Traeger &t) {
             t.GetFeld(1).SetAuflAnf(0, 0.0);
             t.m_Lasten.AddTrapezLast(1, 1, 0.0, 2.0, q, q);
         },
         {0, -q * 2.0 * 2.0 / 2, 0},
         0.0,
         q * 2.0 * 2.0 / 2 / L},
        {"overhang of 2 m at a free end", // M2 = -q 2^2/2 = -20; no shear at the tip
         {L, 2.0},
         [](C1Traeger &t) {
             t.GetFeld(2).SetAuflEnd(0, 0.0);
             t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
         },
         {0, -q * 2.0 * 2.0 / 2, 0},
         q * L / 2 - q * 2.0 * 2.0 / 2 / L,
         0.0},
        {"overhang feeding two spans", // 6 M2 + 24 M3 = -(qL^2/4) 2L with M2 = -20: M3 = -40
         {2.0, L, L},
         [&](C1Traeger &t) {
             uniformAll(t);
             t.GetFeld(1).SetAuflAnf(0, 0.0);
         },
         {0, -20.0, -40.0, 0},
         0.0,
         -q * L / 2 + 40.0 / L},
        {"second span twice as stiff, first span loaded", // reduced length L/2: 3L M2 = -(qL^2/4) L
         {L, L},
         [&](C1Traeger &t) {
             t.GetFeld(2).SetIy(200000.0);
             t.m_Lasten.AddTrapezLast(1, 1, 0.0, L, q, q);
         },
         {0, -qL2 / 12, 0},
         5 * q * L / 12,
         q * L / 12},
        {"curvature 0.001/m on two spans", // restraint 3 EI Ke / L at the middle: M2 = -1.5 EI Ke
         {L, L},
         [](C1Traeger &t) { t.m_Lasten.AddTempLast(1, 0, 0.0, 0.0, 0.001); },
         {0, -1.5 * EI * 0.001, 0},
         -1.5 * EI * 0.001 / L,
         1.5 * EI * 0.001 / L},
        {"moment 12 kNm on the middle support", // equal stiffness each side: half of it to each span
         {L, L},
         [&](C1Traeger &t) { t.m_Lasten.AddMomentLast(1, 0, L, 12.0); },
         {0, -6.0, 0},
         -6.0 / L,
         -6.0 / L},
        {"middle support settles 1 cm, second span twice as stiff", // 6 delta/L^2 * EI1 EI2 / (EI1 + EI2)
         {L, L},
         [](C1Traeger &t) {
             t.GetFeld(2).SetIy(200000.0);
             t.m_Lasten.AddStsLast(1, 2, 1.0);
         },
         {0, 4 * EI * 0.01 / (L * L), 0},
         4 * EI * 0.01 / (L * L) / L,
         -4 * EI * 0.01 / (L * L) / L},
    };
    for (const Case &c : cases) {
        C1Traeger t = Beam(c.lengths);
        c.setup(t);
        ASSERT_EQ(t.Calc(), 1) << c.name;
        const int n = t.GetnFeld();
        ASSERT_EQ(n, static_cast<int>(c.lengths.size())) << c.name;
        for (int k = 1; k <= n + 1; ++k)
            EXPECT_REL(SupportMoment(t, 1, k), c.M[static_cast<size_t>(k - 1)], kIteration)
                << c.name << ", support " << k;
        EXPECT_REL(t.GetFeld(1).GetQ0(1, 1), c.QA, kIteration) << c.name;
        EXPECT_REL(t.GetFeld(n).GetQ0(1, 2), c.QE, kIteration) << c.name;
    }
}

TEST(C1Traeger, InteriorReactionsAndSpanMoment) {
    const double L = 6.0;
    C1Traeger t = Beam({L, L, L});
    t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
    t.m_Lasten.AddEinzelLast(2, 1, 3.0, P);
    t.Calc();
    // Three equal spans: interior reaction 1.1 qL.
    EXPECT_REL(t.GetFeld(2).GetQ0(1, 1) - t.GetFeld(1).GetQ0(1, 2), 1.1 * q * L, kIteration);
    // Moment under a midspan point load of the first of three spans: P L/4 + M2/2 with M2 = -0.1 P L.
    const C1Feld &f = t.GetFeld(1);
    EXPECT_REL(f.Mx(2, f.GetMB(2, 1), f.GetMB(2, 2), 3.0), P * L / 4 - 0.05 * P * L, kIteration);
    EXPECT_REL(f.GetMB(2, 2), -0.1 * P * L, kIteration);
}

TEST(C1Traeger, SupportReactionsOfEqualSpans) {
    // Reaction of support k: shear right of it minus shear left of it.
    auto reactions = [](const C1Traeger &t) {
        std::vector<double> r;
        for (int k = 1; k <= t.nFeld + 1; ++k) {
            const double right = k <= t.nFeld ? t.GetFeld(k).GetQ0(1, 1) : 0.0;
            const double left = k > 1 ? t.GetFeld(k - 1).GetQ0(1, 2) : 0.0;
            r.push_back(right - left);
        }
        return r;
    };
    const double L = 6.0;
    struct Case {
        std::vector<double> lengths;
        std::vector<double> factors; // of qL
    };
    const Case cases[] = {{{L, L}, {0.375, 1.25, 0.375}}, {{L, L, L}, {0.4, 1.1, 1.1, 0.4}}};
    for (const Case &c : cases) {
        C1Traeger t = Beam(c.lengths);
        t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
        t.Calc();
        const std::vector<double> r = reactions(t);
        ASSERT_EQ(r.size(), c.factors.size());
        for (size_t k = 0; k < r.size(); ++k)
            EXPECT_REL(r[k], c.factors[k] * q * L, kIteration) << c.lengths.size() << " spans, support " << k + 1;
    }
}

TEST(C1Traeger, FirstSweepLeavingTheLastMomentAtZeroIsNoConvergence) {
    // Four spans of 4 m: 16 kN/m down on span 1, 1 kN/m up on span 4. Per unit length the equations read
    // 4 M2 + M3 = -64, M2 + 4 M3 + M4 = 0, M3 + 4 M4 = 4, so M2 = -239/14, M3 = 60/14, M4 = -1/14.
    // A first sweep from zero gives M2 = -16, M3 = 4 and exactly M4 = 0, the value it started from.
    C1Traeger t = Beam({4.0, 4.0, 4.0, 4.0});
    t.m_Lasten.AddTrapezLast(1, 1, 0.0, 4.0, 16.0, 16.0);
    t.m_Lasten.AddTrapezLast(1, 4, 0.0, 4.0, -1.0, -1.0);
    t.Calc();
    EXPECT_NEAR(SupportMoment(t, 1, 2), -239.0 / 14, 1e-6);
    EXPECT_NEAR(SupportMoment(t, 1, 3), 60.0 / 14, 1e-6);
    EXPECT_NEAR(SupportMoment(t, 1, 4), -1.0 / 14, 1e-6);
}

TEST(C1Traeger, LengthOfTheFictitiousSpan) {
    C1Traeger t = Beam({6.0, 4.0});
    struct Case {
        bool atStart;
        double cM, grad, length;
    };
    const Case cases[] = {
        {true, 0.0, 50.0, 6.0},                                     // (1 - g) l / g
        {false, 0.0, 50.0, 4.0},                                    // the end's span
        {true, 0.0, 80.0, 1.5},          {true, 15000.0, 0.0, 6.0}, // 3EI / cM
        {true, 30000.0, 50.0, 3.0},                                 // a spring overrides the degree of fixity
        {true, 0.005, 0.005, 9999999.0},                            // neither counts
        {true, 0.0, 100.0, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_REL(t.CalcEinspanngradFromCM(c.atStart, c.cM, c.grad), c.length, kExact) << c.cM << " " << c.grad;

    t.m_E = 0.5;
    try {
        t.CalcEinspanngradFromCM(true, 1000.0, 0.0);
        FAIL();
    } catch (C1Exception e) {
        EXPECT_EQ(e.m_Text, "C1Traeger::CalcEinspanngradFromCM: E=0");
    }
    C1Traeger empty;
    empty.m_E = 3000.0;
    try {
        empty.CalcEinspanngradFromCM(true, 1000.0, 0.0);
        FAIL();
    } catch (C1Exception e) {
        EXPECT_EQ(e.m_Text, "C1Traeger::CalcEinspanngradFromCM: nFeld=0");
    }
}

TEST(C1Traeger, FixityBelowThresholdIsIgnoredAndTheRealBeamComesBack) {
    for (double small : {0.05, 0.1}) {
        C1Traeger t = Beam({6.0});
        t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
        t.Aufl1_Einspanngrad = small;
        t.Aufln_cM = small;
        t.Calc();
        EXPECT_EQ(t.GetFeld(1).GetMB(1, 1), 0.0) << small;
        EXPECT_EQ(t.GetFeld(1).GetMB(1, 2), 0.0) << small;
    }

    C1Traeger t = Beam({6.0, 4.0});
    t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
    t.Aufl1_cM = 20000.0;
    t.Aufln_Einspanngrad = 30.0;
    t.Calc();
    EXPECT_EQ(t.GetnFeld(), 2);
    EXPECT_EQ(t.m_Felder.size(), 3u);
    EXPECT_EQ(t.TL, 10.0);
    EXPECT_EQ(t.GetFeldLaenge(1), 6.0);
    EXPECT_EQ(t.GetXEnd(2), 10.0);
    EXPECT_EQ(t.Aufl_1, 0);
    EXPECT_EQ(t.Aufl_n, 0);
    EXPECT_LT(SupportMoment(t, 1, 1), 0.0);
    EXPECT_LT(SupportMoment(t, 1, 3), 0.0);
}

TEST(C1Traeger, EndRestraintFromFreeToRigid) {
    // One span of 6 m under q with an elastic restraint c at one end: M = -(qL^2/8) / (1 + 3EI/(cL)); a degree of
    // fixity g stands for c = 3EI g / ((1 - g) L), so M = -(qL^2/8) g. Rigid and very stiff springs give the clamped
    // -qL^2/8, very soft ones tend to the hinged 0; both ends restrained alike: -(qL^2/12) / (1 + 2EI/(cL)).
    const double L = 6.0;
    const double qL2 = q * L * L;
    const auto spring = [&](double c) { return -qL2 / 8 / (1 + 3 * EI / (c * L)); };
    struct Case {
        double cM, grad, M;
    };
    const Case cases[] = {
        {1.0, 0.0, spring(1.0)},   {3 * EI / L, 0.0, -qL2 / 16}, {1e9, 0.0, spring(1e9)},
        {1e10, 0.0, spring(1e10)}, {1e15, 0.0, -qL2 / 8},        {1e300, 0.0, -qL2 / 8},
        {0.0, 1.0, -qL2 / 800},    {0.0, 50.0, -qL2 / 16},       {0.0, 99.99, -qL2 / 8 * 0.9999},
        {0.0, 100.0, -qL2 / 8},
    };
    for (const Case &c : cases) {
        for (bool atStart : {true, false}) {
            C1Traeger t = Beam({L});
            t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
            (atStart ? t.Aufl1_cM : t.Aufln_cM) = c.cM;
            (atStart ? t.Aufl1_Einspanngrad : t.Aufln_Einspanngrad) = c.grad;
            ASSERT_EQ(t.Calc(), 1) << c.cM << " " << c.grad;
            EXPECT_REL(SupportMoment(t, 1, atStart ? 1 : 2), c.M, kIteration)
                << c.cM << " " << c.grad << " " << atStart;
            EXPECT_EQ(SupportMoment(t, 1, atStart ? 2 : 1), 0.0);
            EXPECT_EQ(t.GetnFeld(), 1);
            EXPECT_EQ(t.GetFeldLaenge(1), L);
        }
        C1Traeger both = Beam({L});
        both.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
        both.Aufl1_cM = both.Aufln_cM = c.cM;
        both.Aufl1_Einspanngrad = both.Aufln_Einspanngrad = c.grad;
        both.Calc();
        const double cEff = c.cM > 0.1 ? c.cM : 3 * EI * c.grad / std::fmax(100.0 - c.grad, 1e-300) / L;
        EXPECT_REL(SupportMoment(both, 1, 1), -qL2 / 12 / (1 + 2 * EI / (cEff * L)), kIteration) << c.cM << c.grad;
        EXPECT_REL(SupportMoment(both, 1, 2), SupportMoment(both, 1, 1), kIteration);
    }
}

TEST(C1Traeger, AnyRatioOfSpanLengths) {
    // Uniform q on every span, hinged ends. Two spans a, b: M2 = -q (a^3 + b^3) / (8 (a + b)); three spans a, b, a:
    // M2 = M3 = -q (a^3 + b^3) / (4 (2a + 3b)). The loads are given per span and end one rounding step beyond it, as
    // lengths read back from single precision do.
    const auto zwei = [](double a, double b) { return -q * (a * a * a + b * b * b) / (8 * (a + b)); };
    const auto drei = [](double a, double b) { return -q * (a * a * a + b * b * b) / (4 * (2 * a + 3 * b)); };
    struct Case {
        std::vector<double> lengths;
        std::vector<double> M;
    };
    const Case cases[] = {
        {{0.05, 5.0}, {0, zwei(0.05, 5.0), 0}},
        {{5.0, 0.05}, {0, zwei(5.0, 0.05), 0}},
        {{0.001, 20.0}, {0, zwei(0.001, 20.0), 0}},
        {{20.0, 0.001}, {0, zwei(20.0, 0.001), 0}},
        {{5.0, 0.05, 5.0}, {0, drei(5.0, 0.05), drei(5.0, 0.05), 0}},
        {{0.05, 5.0, 0.05}, {0, drei(0.05, 5.0), drei(0.05, 5.0), 0}},
    };
    for (const Case &c : cases) {
        C1Traeger t = Beam(c.lengths);
        for (size_t i = 0; i < c.lengths.size(); ++i)
            t.m_Lasten.AddTrapezLast(1, static_cast<int>(i) + 1, 0.0, std::nextafter(c.lengths[i], 1e9), q, q);
        ASSERT_EQ(t.Calc(), 1) << c.lengths[0] << " " << c.lengths[1];
        for (int k = 1; k <= t.nFeld + 1; ++k)
            EXPECT_REL(SupportMoment(t, 1, k), c.M[static_cast<size_t>(k - 1)], kIteration)
                << c.lengths[0] << " " << c.lengths[1] << ", support " << k;
    }
}

TEST(C1Traeger, LoadCaseThatDoesNotConvergeIsAnError) {
    C1Traeger t = Beam({6.0, 6.0});
    t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
    t.m_Lasten.AddEinzelLast(2, 1, 3.0, std::numeric_limits<double>::quiet_NaN());
    try {
        t.Calc();
        FAIL() << "no throw";
    } catch (C1Exception e) {
        EXPECT_NE(e.m_Text.find("C1Traeger::CalcLastfall"), std::string::npos) << e.m_Text;
        EXPECT_NE(e.m_Text.find("Lastfall 2"), std::string::npos) << e.m_Text;
    }
    // The load case before it was solved; nothing stale was stored for load case 2.
    EXPECT_REL(SupportMoment(t, 1, 2), -0.125 * q * 36.0, kIteration);
    EXPECT_EQ(t.GetFeld(1).GetnLf(), 1);
}

TEST(C1Traeger, PartOfAStretchInASpan) {
    C1Traeger t = Beam({4.0, 4.0});
    t.CalcLaengen();
    struct Case {
        int i;
        double a, b;
        int result;
        double p, q;
    };
    const Case cases[] = {
        {1, 0.0, 0.0, 2, 0.0, 0.0}, // the beam's very start
        {2, 8.0, 8.0, 2, 4.0, 4.0}, // its very end
        {2, 4.0, 4.0, 1, 0.0, 0.0}, // a point on an interior support goes to the span that begins there
        {1, 4.0, 4.0, 0, 0.0, 0.0}, {1, 2.0, 6.0, 1, 2.0, 4.0},
        {2, 2.0, 6.0, 1, 0.0, 2.0}, {2, 6.0, 2.0, 1, 0.0, 2.0},  // ends given the other way round
        {1, 5.0, 7.0, 0, 0.0, 0.0}, {2, 3.0, 12.0, 1, 0.0, 4.0}, // limited to the span
    };
    for (const Case &c : cases) {
        double p = -1, qq = -1;
        EXPECT_EQ(t.GetLastAnteil(c.i, c.a, c.b, &p, &qq), c.result) << c.i << " " << c.a << " " << c.b;
        EXPECT_EQ(p, c.p) << c.i << " " << c.a << " " << c.b;
        EXPECT_EQ(qq, c.q) << c.i << " " << c.a << " " << c.b;
    }
}

TEST(C1Traeger, LoadsAreCutIntoTheSpans) {
    C1Traeger t = Beam({4.0, 4.0});
    t.m_Lasten.AddTrapezLast(1, 0, 2.0, 4.0, 10.0, 30.0); // across the middle support
    t.m_Lasten.AddTrapezLast(2, 2, 1.0, 0.0, 5.0, 5.0);   // from 1 m into span 2 to the beam's end
    t.m_Lasten.AddEinzelLast(3, 2, 0.0, P);               // on support 2
    t.m_Lasten.AddEinzelLast(3, 0, 8.0, P);               // at the beam's end
    t.m_Lasten.AddMomentLast(4, 1, 1.5, 7.0);
    t.m_Lasten.AddTempLast(5, 0, 0.0, 0.0, 0.002);
    t.m_Lasten.AddEinzelLast(9, 0, 1.0, 0.0); // carries no load but names a load case
    int maxLf = 0;
    t.CalcLaengen();
    EXPECT_EQ(t.LastenAufFelder(&maxLf), 1);
    EXPECT_EQ(maxLf, 9);

    struct Segment {
        int span, index, Lf;
        double a, b, q1, q2;
    };
    const Segment segments[] = {
        {1, 1, 1, 2.0, 2.0, 10.0, 20.0}, {2, 1, 1, 0.0, 2.0, 20.0, 30.0}, {2, 2, 2, 1.0, 3.0, 5.0, 5.0}};
    for (const Segment &e : segments) {
        int Lf = 0, iArt = 0;
        double a = 0, b = 0, q1 = 0, q2 = 0;
        std::string text = "x";
        ASSERT_EQ(t.GetFeld(e.span).GetTrapezLast(e.index, Lf, a, b, q1, q2, text, iArt), 1);
        EXPECT_EQ(Lf, e.Lf);
        EXPECT_REL(a, e.a, kExact);
        EXPECT_REL(b, e.b, kExact);
        EXPECT_REL(q1, e.q1, kExact);
        EXPECT_REL(q2, e.q2, kExact);
        EXPECT_TRUE(text.empty());
    }
    EXPECT_EQ(t.GetFeld(1).CountTrapezLast(), 1);

    int Lf = 0, iArt = 0;
    double c = 0, p = 0;
    std::string text;
    ASSERT_EQ(t.GetFeld(2).GetEinzelLast(1, Lf, c, p, text, iArt), 1);
    EXPECT_EQ(c, 0.0);
    ASSERT_EQ(t.GetFeld(2).GetEinzelLast(2, Lf, c, p, text, iArt), 1);
    EXPECT_EQ(c, 4.0);
    EXPECT_EQ(t.GetFeld(1).CountEinzelLast(), 0);
    ASSERT_EQ(t.GetFeld(1).GetMomentLast(1, Lf, c, p, text), 1);
    EXPECT_EQ(c, 1.5);
    double a = 0, b = 0, ke = 0;
    ASSERT_EQ(t.GetFeld(2).GetTempLast(1, Lf, a, b, ke, text), 1);
    EXPECT_EQ(ke, 0.002);
    EXPECT_EQ(b, 4.0);
}

TEST(C1Traeger, PointJustBeforeASupportIsCountedOnce) {
    C1Traeger t = Beam({10.0, 10.0});
    t.m_Lasten.AddEinzelLast(1, 0, 9.995, P); // within 0.1 % of support 2
    t.m_Lasten.AddMomentLast(1, 0, 9.995, 5.0);
    t.Calc();
    EXPECT_EQ(PointLoadsInSpans(t, 1), P);
    EXPECT_EQ(t.GetFeld(1).CountMomentLast() + t.GetFeld(2).CountMomentLast(), 1);
}

TEST(C1Traeger, PointSomeCentimetresBeforeASupportStaysInItsSpan) {
    // 2 cm before support 2 of a 40 m span lies within 0.1 % of the abscissa, yet it is not on the support.
    C1Traeger t = Beam({40.0, 10.0});
    t.CalcLaengen();
    double p = -1, qq = -1;
    EXPECT_EQ(t.GetLastAnteil(1, 39.98, 39.98, &p, &qq), 1);
    EXPECT_NEAR(p, 39.98, 1e-12);
    EXPECT_EQ(t.GetLastAnteil(2, 39.98, 39.98, &p, &qq), 0);
    // Within a millimetre a point still counts as lying on the support.
    EXPECT_EQ(t.GetLastAnteil(2, 39.9995, 39.9995, &p, &qq), 1);
    EXPECT_EQ(p, 0.0);

    t.m_Lasten.AddEinzelLast(1, 0, 39.98, 100.0);
    t.Calc();
    // Support 2: M = -R1 l1 / (2 (l1 + l2)) with R1 = P a b (l1 + a) / l1^2, a = 39.98, b = 0.02.
    const double R1 = 100.0 * 39.98 * 0.02 * (40.0 + 39.98) / (40.0 * 40.0);
    EXPECT_NEAR(SupportMoment(t, 1, 2), -R1 * 40.0 / 100.0, 1e-9);
}

TEST(C1Traeger, NonFiniteLoadIsAnError) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        std::vector<double> lengths;
        bool freeStart;
        double c, P;
    };
    // Neither case leaves an unknown to iterate: a single hinged span, and two spans of which the first is a
    // cantilever whose root moment is taken as it is.
    const Case cases[] = {{"infinite point load", {6.0}, false, 3.0, inf},
                          {"position not a number", {2.0, 6.0}, true, nan, P}};
    for (const Case &c : cases) {
        C1Traeger t = Beam(c.lengths);
        if (c.freeStart)
            t.GetFeld(1).SetAuflAnf(0, 0.0);
        t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
        t.m_Lasten.AddEinzelLast(2, 0, c.c, c.P);
        try {
            t.Calc();
            ADD_FAILURE() << "no throw: " << c.name;
        } catch (C1Exception e) {
            EXPECT_EQ(e.m_Text, "C1Traeger::Calc, kein endliches Ergebnis im Lastfall 2") << c.name;
        }
        EXPECT_TRUE(std::isfinite(t.GetFeld(1).GetQ0(1, 1))) << c.name;
    }
}

TEST(C1Traeger, SettlementsGoToTheAdjacentSpans) {
    struct Case {
        int support;
        std::vector<int> span1, span2, span3; // settled ends per span: 1 start, 2 end
    };
    const Case cases[] = {
        {1, {1}, {}, {}},                   // span 1's start only
        {2, {2}, {1}, {}},                  // both spans at support 2
        {4, {}, {}, {2}},                   // the last span's end only
        {0, {}, {}, {}},                    // no such support
        {-1, {}, {}, {}},  {5, {}, {}, {}}, // beyond the last support
    };
    for (const Case &c : cases) {
        C1Traeger t = Beam({5.0, 5.0, 5.0});
        t.m_Lasten.AddStsLast(1, c.support, 1.0, "s");
        t.Calc();
        auto ends = [&](int span) {
            std::vector<int> found;
            const C1Feld &f = t.GetFeld(span);
            for (int j = 1; j <= f.CountStsLast(); ++j) {
                int Lf = 0, end = 0;
                double s = 0;
                std::string text;
                f.GetStsLast(j, Lf, end, s, text);
                EXPECT_EQ(text, "s");
                found.push_back(end);
            }
            return found;
        };
        EXPECT_EQ(ends(1), c.span1) << c.support;
        EXPECT_EQ(ends(2), c.span2) << c.support;
        EXPECT_EQ(ends(3), c.span3) << c.support;
    }
}

TEST(C1Traeger, AllSpansClamped) {
    C1Traeger t = Beam({2.0, 6.0, 4.0});
    t.GetFeld(1).SetAuflAnf(0, 0.0); // overhang at the start
    t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
    t.m_bAlleEingespannt = true;
    t.Calc();
    EXPECT_EQ(t.GetFeld(1).GetMB(1, 1), 0.0);
    EXPECT_REL(t.GetFeld(1).GetMB(1, 2), -q * 4.0 / 2, kExact);
    EXPECT_REL(t.GetFeld(2).GetMB(1, 1), -q * 36.0 / 12, kFixedEnd);
    EXPECT_REL(t.GetFeld(2).GetMB(1, 2), -q * 36.0 / 12, kFixedEnd);
    EXPECT_REL(t.GetFeld(3).GetMB(1, 1), -q * 16.0 / 12, kFixedEnd);
    EXPECT_REL(t.GetFeld(3).GetMB(1, 2), -q * 16.0 / 12, kFixedEnd);

    // An overhang at the end: its root moment at the span's start, nothing at its tip.
    C1Traeger end = Beam({6.0, 3.0});
    end.GetFeld(2).SetAuflEnd(0, 0.0);
    end.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, q, q);
    end.m_bAlleEingespannt = true;
    end.Calc();
    EXPECT_REL(end.GetFeld(1).GetMB(1, 1), -q * 36.0 / 12, kFixedEnd);
    EXPECT_REL(end.GetFeld(1).GetMB(1, 2), -q * 36.0 / 12, kFixedEnd);
    EXPECT_REL(end.GetFeld(2).GetMB(1, 1), -q * 9.0 / 2, kExact);
    EXPECT_EQ(end.GetFeld(2).GetMB(1, 2), 0.0);
}

TEST(C1Traeger, AccessorsAndSizes) {
    C1Traeger t;
    EXPECT_EQ(t.Calc(), 0);
    EXPECT_EQ(t.SetnFeld(0), 0);
    EXPECT_EQ(t.GetAufl(1), -1);
    EXPECT_THROW(t.GetFeld(1), C1Exception);

    t = Beam({3.0, 5.0});
    t.GetFeld(2).SetAuflEnd(0, 0.0);
    EXPECT_EQ(t.CalcLaengen(), 8.0);
    EXPECT_EQ(t.GetXAnf(2), 3.0);
    EXPECT_EQ(t.GetXEnd(2), 8.0);
    EXPECT_EQ(t.GetXAnf(3), 0.0);
    EXPECT_EQ(t.GetXAufl(1), 0.0);
    EXPECT_EQ(t.GetXAufl(2), 3.0);
    EXPECT_EQ(t.GetXAufl(3), 8.0);
    EXPECT_EQ(t.GetXAufl(4), 0.0);
    EXPECT_EQ(t.GetAufl(1), 1);
    EXPECT_EQ(t.GetAufl(3), 0);
    EXPECT_EQ(t.GetAufl(4), -1);
    EXPECT_EQ(t.GetFeldLaenge(0), 0.0);

    // Growing keeps the spans already there.
    EXPECT_EQ(t.SetnFeld(3), 1);
    EXPECT_EQ(t.GetFeld(2).GetLaenge(), 5.0);
    EXPECT_EQ(t.m_l.size(), 4u);

    const C1Traeger copy = t;
    t.GetFeld(1).SetLaenge(9.0);
    EXPECT_EQ(copy.GetFeld(1).GetLaenge(), 3.0);
    EXPECT_EQ(copy.GetnFeld(), 3);
}

TEST(C1Traeger, DumpHeading) {
    C1Traeger t = Beam({6.0});
    t.Calc();
    const std::string text = CaptureDump([&](std::FILE *f) { t.Dump(f); });
    const std::string head = "\n\nC1Tr\xE4ger-Dump\n"
                             "TL=   6.000,  nFeld=1,  m_E=   3000.00\n"
                             "Aufl_1=0,  Aufl_n=0,  Aufl1_Einspanngrad=      0.00,  Aufln_Einspanngrad=      0.00,  "
                             "Aufl1_cM=      0.00,  Aufln_cM=      0.00\n"
                             "\n\nC1Feld-Dump\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST(C1Traeger, SpanOfAPoint) {
    // The first span whose ends hold the point: a point on an interior support belongs to the span that ends there.
    C1Traeger t = Beam({4.0, 3.0, 5.0});
    t.CalcLaengen();
    const std::pair<double, int> cases[] = {{0.0, 1}, {2.0, 1},  {4.0, 1},    {4.0000001, 2}, {7.0, 2},
                                            {9.5, 3}, {12.0, 3}, {-0.001, 0}, {12.001, 0}};
    for (const auto &[x, feld] : cases)
        EXPECT_EQ(t.FeldVon(x), feld) << x;
    EXPECT_EQ(C1Traeger().FeldVon(0.0), 0) << "no spans";
    // Length arrays shorter than the spans fail as the single reads do.
    C1Traeger kurz = t;
    kurz.m_xEnd.resize(2);
    EXPECT_EQ(kurz.FeldVon(2.0), 1);
    EXPECT_THROW(kurz.FeldVon(9.5), std::out_of_range);
}

} // namespace c1_traeger_test
#undef EXPECT_REL
