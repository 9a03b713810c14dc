#include "statics/C1Feld.h"

#include "statics/C1Exception.h"

#include "DumpCapture.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tolerances relative to max(1, |expected|), each as tight as the method allows:
// - load terms, span moments and cantilever moments are closed forms evaluated in double;
// - the fixed-end moments multiply by 0.3333333 in place of 1/3 (1e-7 relative);
// - the simple-beam shears of a triangular load use 0.3333 and 0.6666 in place of 1/3 and 2/3 (2e-4 relative).
// A factor rounded to 0.3333 in the load terms would shift a triangular load's terms by 2.5e-4; kExact sees it.
constexpr double kExact = 1e-12;
constexpr double kFixedEnd = 1e-6;
constexpr double kTriangleShear = 3e-4;
#define EXPECT_REL(actual, expected, rel) EXPECT_NEAR((actual), (expected), (rel)*std::fmax(1.0, std::fabs(expected)))

constexpr double l = 6.0;
constexpr double q = 10.0;
constexpr double P = 20.0;

C1Feld Span(double length = l) {
    C1Feld f;
    f.SetLaenge(length);
    f.SetIy(100000.0);
    f.SetE(3000.0);
    return f;
}

} // namespace

TEST(C1Feld, LoadTermsOfTextbookLoads) {
    struct Case {
        const char *name;
        std::function<void(C1Feld &)> load;
        double L, R;
    };
    const Case cases[] = {
        {"uniform", [](C1Feld &f) { f.AddTrapezLast(1, 0, l, q, q); }, q * l * l / 4, q * l * l / 4},
        {"uniform in two halves",
         [](C1Feld &f) {
             f.AddTrapezLast(1, 0, l / 2, q, q);
             f.AddTrapezLast(1, l / 2, l / 2, q, q);
         },
         q * l * l / 4, q * l * l / 4},
        {"uniform, length beyond the span", [](C1Feld &f) { f.AddTrapezLast(1, 0, 2 * l, q, q); }, q * l * l / 4,
         q * l * l / 4},
        {"rising triangle", [](C1Feld &f) { f.AddTrapezLast(1, 0, l, 0, q); }, 7.0 / 60 * q * l * l,
         8.0 / 60 * q * l * l},
        {"falling triangle", [](C1Feld &f) { f.AddTrapezLast(1, 0, l, q, 0); }, 8.0 / 60 * q * l * l,
         7.0 / 60 * q * l * l},
        {"point load at midspan", [](C1Feld &f) { f.AddEinzelLast(1, l / 2, P); }, 3 * P * l / 8, 3 * P * l / 8},
        {"point load at a third", [](C1Feld &f) { f.AddEinzelLast(1, l / 3, P); },
         // P a b (l + b) / l^2 and P a b (l + a) / l^2 with a = l/3, b = 2l/3
         P * (l / 3) * (2 * l / 3) * (l + 2 * l / 3) / (l * l), P * (l / 3) * (2 * l / 3) * (l + l / 3) / (l * l)},
        {"moment at midspan", [](C1Feld &f) { f.AddMomentLast(1, l / 2, 8.0); }, -2.0, 2.0},
        {"other load case only", [](C1Feld &f) { f.AddTrapezLast(2, 0, l, q, q); }, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        C1Feld f = Span();
        c.load(f);
        double L = -1, R = -1;
        EXPECT_EQ(f.Lastglieder(1, 1, 1, &L, &R), 1);
        EXPECT_REL(L, c.L, kExact) << c.name;
        EXPECT_REL(R, c.R, kExact) << c.name;
        // A side that is not wanted stays 0.
        f.Lastglieder(1, 0, 1, &L, &R);
        EXPECT_EQ(L, 0.0) << c.name;
        f.Lastglieder(1, 1, -1, &L, &R);
        EXPECT_EQ(R, 0.0) << c.name;
    }
}

TEST(C1Feld, LoadTermsOfAShortTriangleAtTheSpanEnd) {
    // 0 at 9.8 m rising to 30 kN/m at 10 m on a 10 m span. R = (1/l^2) int q(s) s (l^2 - s^2) ds and
    // L = (1/l^2) int q(s) (l - s) (2 l s - s^2) ds, integrated exactly: 49253/125000 and 24997/125000.
    C1Feld f = Span(10.0);
    f.AddTrapezLast(1, 9.8, 0.2, 0.0, 30.0);
    double L = 0, R = 0;
    f.Lastglieder(1, 1, 1, &L, &R);
    // The terms of a short load near the end nearly cancel: double rounding leaves a few 1e-12.
    EXPECT_NEAR(R, 49253.0 / 125000, 1e-9);
    EXPECT_NEAR(L, 24997.0 / 125000, 1e-9);
}

TEST(C1Feld, TemperatureAndSettlementNeedStiffness) {
    C1Feld f = Span();
    f.AddTempLast(1, 0, l, 0.001);
    f.AddStsLast(2, 2, 1.0); // end settles 1 cm
    double L = 0, R = 0;
    f.Lastglieder(1, 1, 1, &L, &R);
    // 3 Ke EI with EI = 3000e4 kN/m2 * 1e-3 m4 = 30000 kNm2
    EXPECT_REL(L, 3 * 0.001 * 30000, kExact);
    EXPECT_REL(R, 3 * 0.001 * 30000, kExact);
    // 6 EI delta / l^2 with delta = 0.01 m; the sign follows the settled end.
    f.Lastglieder(2, 1, 1, &L, &R);
    EXPECT_REL(L, 6 * 30000 * 0.01 / (l * l), kExact);
    EXPECT_REL(R, -6 * 30000 * 0.01 / (l * l), kExact);

    struct Case {
        double Iy, E;
        int lf;
        const char *text;
    };
    const Case cases[] = {{0.0, 3000.0, 1, "C1Feld::Lastglieder; Iy = 0"},
                          {100000.0, 0.5, 1, "C1Feld::Lastglieder; E  = 0"},
                          {0.0, 3000.0, 2, "C1Feld::Lastglieder; Iy = 0"},
                          {100000.0, 0.0, 2, "C1Feld::Lastglieder; E  = 0"}};
    for (const Case &c : cases) {
        C1Feld g = f;
        g.SetIy(c.Iy);
        g.SetE(c.E);
        try {
            g.Lastglieder(c.lf, 1, 1, &L, &R);
            ADD_FAILURE() << "no throw for " << c.text;
        } catch (C1Exception e) {
            EXPECT_EQ(e.m_Text, c.text);
        }
    }

    // Without temperature or settlement a span without stiffness still has load terms.
    C1Feld soft = Span();
    soft.SetIy(0.0);
    soft.SetE(0.0);
    soft.AddTrapezLast(1, 0, l, q, q);
    soft.AddEinzelLast(1, 2.0, P);
    soft.AddMomentLast(1, 1.0, 5.0);
    EXPECT_NO_THROW(soft.Lastglieder(1, 1, 1, &L, &R));
    EXPECT_EQ(soft.GetIy(), 1.0);
}

TEST(C1Feld, FixedEndMoments) {
    struct Case {
        int clampA, clampB;
        double MA, MB;
    };
    const double ql2 = q * l * l;
    const Case cases[] = {
        {1, 1, -ql2 / 12, -ql2 / 12}, {1, 0, -ql2 / 8, 0.0}, {0, 1, 0.0, -ql2 / 8}, {0, 0, 0.0, 0.0}, {2, 1, 0.0, 0.0}};
    C1Feld f = Span();
    f.AddTrapezLast(1, 0, l, q, q);
    f.AddEinzelLast(2, l / 2, P);
    for (const Case &c : cases) {
        double MA = 99, MB = 99;
        EXPECT_EQ(f.EinspM(1, c.clampA, c.clampB, &MA, &MB), 1);
        EXPECT_REL(MA, c.MA, kFixedEnd) << c.clampA << c.clampB;
        EXPECT_REL(MB, c.MB, kFixedEnd) << c.clampA << c.clampB;
    }
    double MA = 0, MB = 0;
    f.EinspM(2, 1, 1, &MA, &MB);
    EXPECT_REL(MA, -P * l / 8, kFixedEnd);
    EXPECT_REL(MB, -P * l / 8, kFixedEnd);
}

TEST(C1Feld, SimpleBeamShearsAndMoments) {
    C1Feld f = Span();
    f.AddTrapezLast(1, 0, l, q, q);
    f.AddEinzelLast(2, 2.0, P);
    f.AddTrapezLast(3, 0, l, 0, q);
    f.AddMomentLast(4, 2.0, 12.0);
    f.AddTrapezLast(5, 1.0, 2.0, q, q); // 20 kN at x = 2: A = 20 * 4 / 6, B = 20 * 2 / 6
    f.AddTrapezLast(6, 1.0, 3.0, 0, q); // 15 kN at x = 3 (2/3 of the way): A = B = 7.5

    struct Case {
        int lf;
        double A, B, rel;
    };
    const Case shears[] = {{1, q * l / 2, -q * l / 2, kExact},         {2, P * (l - 2.0) / l, -P * 2.0 / l, kExact},
                           {3, q * l / 6, -q * l / 3, kTriangleShear}, {4, -12.0 / l, -12.0 / l, kExact},
                           {5, 40.0 / 3, -20.0 / 3, kExact},           {6, 7.5, -7.5, kTriangleShear}};
    for (const Case &c : shears) {
        double A = 0, B = 0;
        EXPECT_EQ(f.Q0(c.lf, &A, &B), 1);
        EXPECT_REL(A, c.A, c.rel) << c.lf;
        EXPECT_REL(B, c.B, c.rel) << c.lf;
    }

    struct MxCase {
        int lf;
        double MA, MB, x, M;
    };
    const MxCase moments[] = {
        {1, -30.0, -60.0, 0.0, -30.0},
        {1, -30.0, -60.0, l, -60.0},
        {1, -30.0, -60.0, l / 2, q * l * l / 8 - 45.0},
        {1, 0.0, 0.0, 1.5, q * 1.5 * (l - 1.5) / 2},
        {2, 0.0, 0.0, 2.0, P * 2.0 * 4.0 / l},
        {2, 0.0, 0.0, 5.0, P * 2.0 * 1.0 / l},
        {3, 0.0, 0.0, l / 2, q * l * l / 16},
        {4, 0.0, 0.0, 1.0, -12.0 / l},            // left of the moment
        {4, 0.0, 0.0, 3.0, 12.0 * (l - 3.0) / l}, // right of it: the jump is +M
        // A load on part of the span, left of it, on it and right of it: A x; A x - q (x - 1)^2 / 2; B (l - x).
        {5, 0.0, 0.0, 0.5, 40.0 / 3 * 0.5},
        {5, 0.0, 0.0, 2.0, 40.0 / 3 * 2.0 - q * 1.0 * 1.0 / 2},
        {5, 0.0, 0.0, 4.5, 20.0 / 3 * 1.5},
        // The rising triangle on [1, 4]: the load up to x = 2.5 is (q/3) 1.5^2/2 with its centroid 0.5 m left of x.
        {6, 0.0, 0.0, 0.5, 7.5 * 0.5},
        {6, 0.0, 0.0, 2.5, 7.5 * 2.5 - q / 3 * 1.5 * 1.5 / 2 * 0.5},
        {6, 0.0, 0.0, 5.0, 7.5 * 1.0},
    };
    for (const MxCase &c : moments)
        EXPECT_REL(f.Mx(c.lf, c.MA, c.MB, c.x), c.M, kExact) << c.lf << " x=" << c.x;
}

TEST(C1Feld, MomentAtTheEndsIsTheSupportMoment) {
    C1Feld f = Span();
    f.AddTrapezLast(1, 1.0, 2.5, 3.0, 7.0);
    f.AddTrapezLast(1, 4.0, 9.0, -2.0, 5.0); // runs past the span's end
    f.AddEinzelLast(1, 0.7, 11.0);
    f.AddMomentLast(1, 3.3, -4.0);
    f.AddMomentLast(1, l, 9.0); // at the very end: adds nothing left of it
    EXPECT_NEAR(f.Mx(1, -17.0, -23.0, 0.0), -17.0, 1e-9);
    EXPECT_NEAR(f.Mx(1, -17.0, -23.0, l), -23.0, 1e-9);
}

TEST(C1Feld, CantileverMoments) {
    struct Case {
        std::function<void(C1Feld &)> load;
        int side;
        double M;
    };
    const Case cases[] = {
        {[](C1Feld &f) { f.AddTrapezLast(1, 0, l, q, q); }, 2, -q * l * l / 2},
        {[](C1Feld &f) { f.AddTrapezLast(1, 0, l, q, q); }, 1, -q * l * l / 2},
        {[](C1Feld &f) { f.AddTrapezLast(1, 0, l, 0, q); }, 2, -q * l * l / 3},
        {[](C1Feld &f) { f.AddTrapezLast(1, 0, l, 0, q); }, 1, -q * l * l / 6},
        {[](C1Feld &f) { f.AddTrapezLast(1, 0, l, q, 0); }, 1, -q * l * l / 3},
        {[](C1Feld &f) { f.AddTrapezLast(1, 0, l, q, 0); }, 2, -q * l * l / 6},
        // Loads on part of the span: resultant times its distance from the fixed end (the far end for side 1).
        {[](C1Feld &f) { f.AddTrapezLast(1, 1.0, 2.0, q, q); }, 2, -2 * q * 2.0},         // 20 kN at x = 2
        {[](C1Feld &f) { f.AddTrapezLast(1, 1.0, 2.0, q, q); }, 1, -2 * q * (l - 2.0)},   // 4 m from the end
        {[](C1Feld &f) { f.AddTrapezLast(1, 0.5, 3.0, 0, q); }, 2, -1.5 * q * 2.5},       // 15 kN at x = 2.5
        {[](C1Feld &f) { f.AddTrapezLast(1, 0.5, 3.0, 0, q); }, 1, -1.5 * q * (l - 2.5)}, // 3.5 m from the end
        {[](C1Feld &f) { f.AddTrapezLast(1, 0.5, 3.0, q, 0); }, 2, -1.5 * q * 1.5},       // 15 kN at x = 1.5
        {[](C1Feld &f) { f.AddTrapezLast(1, 0.5, 3.0, q, 0); }, 1, -1.5 * q * (l - 1.5)}, // 4.5 m from the end
        {[](C1Feld &f) { f.AddTrapezLast(1, 1.0, 2.0, 10, 30); }, 2, -40.0 * 13 / 6},     // 40 kN at x = 13/6
        {[](C1Feld &f) { f.AddTrapezLast(1, 1.0, 2.0, 10, 30); }, 1, -40.0 * (l - 13.0 / 6)},
        // 10 falling to -5 on [1, 3]: int q ds = 5, int q s ds = 5.
        {[](C1Feld &f) { f.AddTrapezLast(1, 1.0, 2.0, 10, -5); }, 2, -5.0},
        {[](C1Feld &f) { f.AddTrapezLast(1, 1.0, 2.0, 10, -5); }, 1, -(l * 5.0 - 5.0)},
        {[](C1Feld &f) { f.AddEinzelLast(1, 2.0, P); }, 1, -P * (l - 2.0)},
        {[](C1Feld &f) { f.AddEinzelLast(1, 2.0, P); }, 2, -P * 2.0},
        {[](C1Feld &f) { f.AddMomentLast(1, 2.0, 5.0); }, 1, 5.0},
        {[](C1Feld &f) { f.AddMomentLast(1, 2.0, 5.0); }, 2, -5.0},
        {[](C1Feld &f) { f.AddEinzelLast(1, 2.0, P); }, 3, 0.0},
    };
    for (const Case &c : cases) {
        C1Feld f = Span();
        c.load(f);
        EXPECT_REL(f.Kragmoment(1, c.side), c.M, kExact) << "side " << c.side;
    }
}

TEST(C1Feld, LoadOfNoLengthAddsNothing) {
    C1Feld f = Span();
    f.AddTrapezLast(1, 2.0, 0.0, q, q); // no length
    f.AddTrapezLast(1, 7.0, 1.0, q, q); // beyond the span
    f.AddTrapezLast(1, l, 1.0, q, q);   // starts at the span's end
    double L = 1, R = 1, A = 1, B = 1;
    f.Lastglieder(1, 1, 1, &L, &R);
    f.Q0(1, &A, &B);
    EXPECT_EQ(L, 0.0);
    EXPECT_EQ(R, 0.0);
    EXPECT_EQ(A, 0.0);
    EXPECT_EQ(B, 0.0);
    EXPECT_EQ(f.Mx(1, 0, 0, 2.0), 0.0);
    EXPECT_EQ(f.Kragmoment(1, 2), 0.0);
}

TEST(C1Feld, LoadCasesWithoutSpanLoadGiveTheLineBetweenTheEndMoments) {
    C1Feld f = Span();
    f.AddTrapezLast(1, 0, l, q, q);
    f.AddEinzelLast(2, 2.0, P);
    f.AddMomentLast(3, 1.0, 5.0);
    f.AddTempLast(4, 0, l, 0.001);      // no span moment of its own
    f.AddStsLast(5, 2, 1.0);            // nor a settlement
    f.AddTrapezLast(6, 2.0, 0.0, q, q); // no length
    f.AddEinzelLast(7, 3.0, 1e-7);      // below the no-load bound
    f.AddTrapezLast(8, l, 1.0, q, q);   // starts at the span's end
    const std::vector<char> mit = f.MxLastfaelle(9);
    const std::vector<char> erwartet = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(mit, erwartet);
    // Every load case without a flag: Mx gives the same bits as the line between the end moments.
    for (int lf = 0; lf <= 9; ++lf) {
        if (mit[static_cast<size_t>(lf)])
            continue;
        for (const double x : {0.0, 1.7, l / 2, l})
            for (const auto &[MA, MB] : {std::pair{-10.0, -20.0}, std::pair{-0.0, 0.0}, std::pair{3.5, -0.0}}) {
                const double a = f.Mx(lf, MA, MB, x), b = f.MxOhneLast(MA, MB, x);
                EXPECT_EQ(std::signbit(a), std::signbit(b)) << lf << " " << x;
                EXPECT_EQ(a, b) << lf << " " << x;
            }
    }
    // Midway between −10 and −20 kNm: −15 kNm.
    EXPECT_EQ(f.MxOhneLast(-10.0, -20.0, l / 2), -15.0);
    // A uniform load of its own adds q l² / 8 at midspan.
    EXPECT_REL(f.Mx(1, -10.0, -20.0, l / 2), q * l * l / 8 - 15.0, kExact);
    EXPECT_THROW(C1Feld().MxOhneLast(0.0, 0.0, 0.0), C1Exception);
}

TEST(C1Feld, ZeroLengthIsRejectedWithEachOperationsText) {
    C1Feld f; // length 0
    double a = 0, b = 0;
    struct Case {
        std::function<void()> call;
        const char *text;
    };
    const Case cases[] = {
        {[&] { f.SetMB(1, 1, 1.0); }, "C1Feld::SetMB,  Feldlänge <= 0"},
        {[&] { f.SetQ0(1, 1, 1.0); }, "C1Feld::SetQ0, FeldLänge <= 0"},
        {[&] { f.GetMB(1, 1); }, "C1Feld::GetMB, FeldLänge <= 0"},
        {[&] { f.GetQ0(1, 1); }, "C1Feld::GetQ0,  Feldlänge <= 0"},
        {[&] { f.EinspM(1, 1, 1, &a, &b); }, "C1Feld::EinspM,  Feldlänge <= 0"},
        {[&] { f.Lastglieder(1, 1, 1, &a, &b); }, "C1Feld::Lastglieder,  Feldlänge <= 0"},
        {[&] { f.Mx(1, 0, 0, 0); }, "C1Feld::Mx,  Feldlänge <= 0"},
        {[&] { f.Q0(1, &a, &b); }, "C1Feld::Q0,  Feldlänge <= 0"},
    };
    for (const Case &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no throw: " << c.text;
        } catch (C1Exception e) {
            EXPECT_EQ(e.m_Text, c.text);
            EXPECT_EQ(e.m_Modus, 1);
        }
    }
}

TEST(C1Feld, LengthOfExactlyOneTenthMillimetreSplitsTheOperations) {
    // Some operations reject l < 1e-4, others l <= 1e-4; at the bound itself only the latter throw.
    C1Feld f = Span(1e-4);
    double a = 0, b = 0;
    struct Case {
        const char *name;
        std::function<void()> call;
        bool throws;
    };
    const Case cases[] = {
        {"SetMB", [&] { f.SetMB(1, 1, 1.0); }, false},
        {"SetQ0", [&] { f.SetQ0(1, 1, 1.0); }, true},
        {"GetMB", [&] { f.GetMB(1, 1); }, true},
        {"GetQ0", [&] { f.GetQ0(1, 1); }, false},
        {"EinspM", [&] { f.EinspM(1, 1, 1, &a, &b); }, false},
        {"Lastglieder", [&] { f.Lastglieder(1, 1, 1, &a, &b); }, false},
        {"Mx", [&] { f.Mx(1, 0, 0, 0); }, false},
        {"Q0", [&] { f.Q0(1, &a, &b); }, false},
    };
    for (const Case &c : cases) {
        if (c.throws)
            EXPECT_THROW(c.call(), C1Exception) << c.name;
        else
            EXPECT_NO_THROW(c.call()) << c.name;
    }
}

TEST(C1Feld, ResultArraysGrowToHoldAnyLoadCase) {
    C1Feld f = Span();
    EXPECT_EQ(f.GetMB(1, 1), 0.0);
    EXPECT_EQ(f.GetMB(25, 2), 0.0);

    EXPECT_EQ(f.SetMB(23, 1, -7.5), 1);
    EXPECT_EQ(f.m_maxLf, 25);
    EXPECT_EQ(f.m_MB.size(), 26u);
    EXPECT_EQ(f.m_Q0.size(), 26u);
    EXPECT_EQ(f.GetnLf(), 23);
    EXPECT_EQ(f.GetMB(23, 1), -7.5);
    EXPECT_EQ(f.GetMB(22, 1), 0.0);
    EXPECT_EQ(f.GetMB(24, 1), 0.0); // above the highest stored load case

    // Far beyond the arrays: they grow in steps of 5 until the load case fits.
    EXPECT_EQ(f.SetQ0(42, 2, 3.25), 1);
    EXPECT_EQ(f.m_maxLf, 45);
    EXPECT_EQ(f.m_MB.size(), 46u);
    EXPECT_EQ(f.GetQ0(42, 2), 3.25);
    EXPECT_EQ(f.GetnLf(), 42);

    EXPECT_EQ(f.SetMB(2, 3, 1.0), 0); // no such end
    EXPECT_EQ(f.GetMB(2, 3), 0.0);
    EXPECT_EQ(f.GetMB(0, 1), 0.0);

    EXPECT_THROW(f.SetMB(-1, 1, 1.0), C1Exception);
    EXPECT_THROW(f.SetQ0(-3, 2, 1.0), C1Exception);
    // An absurd load case number is refused instead of allocating (or overflowing the growth).
    EXPECT_THROW(f.SetMB(std::numeric_limits<int>::max(), 1, 1.0), C1Exception);
    EXPECT_EQ(f.m_maxLf, 45);

    // A copy takes the results and the sizes.
    const C1Feld copy = f;
    EXPECT_EQ(copy.m_maxLf, 45);
    EXPECT_EQ(copy.GetMB(23, 1), -7.5);
}

TEST(C1Feld, DumpListsLoadCaseRowsBelowMaxLf) {
    C1Feld f = Span();
    f.SetMB(1, 1, -12.5);
    f.SetQ0(1, 2, 4.0);
    f.AddEinzelLast(1, 2.0, 5.0);
    const std::string text = CaptureDump([&](std::FILE *file) { f.Dump(file); });
    const std::string head =
        "\n\nC1Feld-Dump\n"
        "m_maxLf=20,  Iy= 100000.00,  E=   3000.00\n"
        "Lf= 0,  MB(Lf).Anf=    0.00,  MB(Lf).End=    0.00,  Q0(Lf).Anf=    0.00,  Q0(Lf).End=    0.00\n"
        "Lf= 1,  MB(Lf).Anf=  -12.50,  MB(Lf).End=    0.00,  Q0(Lf).Anf=    0.00,  Q0(Lf).End=    4.00\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\nLf=19,"), std::string::npos);
    EXPECT_EQ(text.find("\nLf=20,"), std::string::npos);
    EXPECT_NE(text.find("\nC1Last-Dump \nP -Last: i= 0,"), std::string::npos);
}
#undef EXPECT_REL
