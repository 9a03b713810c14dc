#include "statics/ZustandsLinie.h"

#include "statics/C1Traeger.h"
#include "statics/NumericHelpers.h"

#include "DumpCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <string>
#include <utility>
#include <vector>

namespace {

ZustandsLinie Line(const std::vector<std::pair<double, double>> &points) {
    ZustandsLinie z;
    for (const auto &[x, Z] : points)
        z.SetPunkt(z.m_n, x, Z);
    return z;
}

std::vector<std::pair<double, double>> Points(const ZustandsLinie &z) {
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < z.m_n; ++i)
        p.emplace_back(z.GetX(i), z.GetZ(i));
    return p;
}

// Moment line of two spans of 6 m under 10 kN/m, sampled every 0.25 m, as the beam model fills it.
ZustandsLinie TwoSpanMomentLine() {
    C1Traeger t;
    t.SetnFeld(2);
    for (int i = 1; i <= 2; ++i) {
        t.GetFeld(i).SetLaenge(6.0);
        t.GetFeld(i).SetIy(100000.0);
    }
    t.m_E = 3000.0;
    t.m_Lasten.AddTrapezLast(1, 0, 0.0, 0.0, 10.0, 10.0);
    t.Calc();
    ZustandsLinie z;
    for (int i = 1; i <= 2; ++i) {
        const C1Feld &f = t.GetFeld(i);
        for (int k = 0; k <= 24; ++k) {
            const double x = 0.25 * k;
            z.AddPunkt(t.GetXAnf(i) + x, f.Mx(1, f.GetMB(1, 1), f.GetMB(1, 2), x), true, 0.001);
        }
    }
    return z;
}

} // namespace

TEST(ZustandsLinie, NewLineReadsZeroEverywhere) {
    ZustandsLinie z;
    EXPECT_EQ(z.m_n, 0);
    EXPECT_EQ(z.m_nMax, 50);
    EXPECT_EQ(z.Zmax, -999999.0);
    EXPECT_EQ(z.Zmin, 999999.0);
    for (double x : {-1e9, 0.0, 5.0, 999999.8, 1e9})
        EXPECT_EQ(z.GetZVonX(x), 0.0) << x;
    for (int i : {-1, 0, 10, 49, 50, 1000})
        EXPECT_EQ(z.GetZ(i), 0.0) << i;
}

TEST(ZustandsLinie, ArraysGrowToHoldAnyIndex) {
    ZustandsLinie z;
    EXPECT_EQ(z.SetPunkt(-1, 1.0, 1.0), 0);
    EXPECT_EQ(z.SetPunkt(55, 3.0, 4.0), 1);
    EXPECT_EQ(z.m_nMax, 60);
    EXPECT_EQ(z.m_n, 56);
    // The arrays hold the points stored (a design keeps thousands of short lines), at least m_n of them.
    EXPECT_GE(z.m_X.size(), 56u);
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(z.GetZ(i), 0.0);
    EXPECT_EQ(z.GetZ(55), 4.0);

    // Far beyond the capacity: the arrays grow in steps of 10 until the index fits.
    EXPECT_EQ(z.SetPunkt(200, 9.0, -2.0), 1);
    EXPECT_EQ(z.m_nMax, 210);
    // An absurd index is refused like a negative one instead of allocating (or overflowing the growth).
    EXPECT_EQ(z.SetPunkt(std::numeric_limits<int>::max(), 1.0, 1.0), 0);
    EXPECT_EQ(z.m_nMax, 210);
    EXPECT_EQ(z.m_n, 201);
    EXPECT_GE(z.m_Z.size(), 201u);
    EXPECT_EQ(z.GetZ(200), -2.0);
    EXPECT_EQ(z.iZmin, 200);
}

TEST(ZustandsLinie, ExtremesAreWidenedNeverNarrowed) {
    ZustandsLinie z = Line({{0, 1.0}, {1, 8.0}, {2, -3.0}});
    EXPECT_EQ(z.Zmax, 8.0);
    EXPECT_EQ(z.iZmax, 1);
    EXPECT_EQ(z.xZmin, 2.0);
    z.SetPunkt(1, 1.0, 2.0); // the old maximum stays until the line is sorted
    EXPECT_EQ(z.Zmax, 8.0);
    z.Sort();
    EXPECT_EQ(z.Zmax, 2.0);
    EXPECT_EQ(z.iZmax, 1);

    // Sorting: the last of equal extremes wins.
    ZustandsLinie e = Line({{0, 5.0}, {1, 5.0}, {2, -1.0}, {3, -1.0}});
    e.Sort();
    EXPECT_EQ(e.iZmax, 1);
    EXPECT_EQ(e.iZmin, 3);

    ZustandsLinie empty;
    empty.Sort();
    EXPECT_EQ(empty.Zmax, -9999999.0);
    EXPECT_EQ(empty.Zmin, 9999999.0);
    EXPECT_EQ(empty.iZmax, -1);
}

TEST(ZustandsLinie, InterpolationAndJumps) {
    ZustandsLinie jump = Line({{0, 0}, {0, 5}, {4, 5}, {4, 0}});
    struct Case {
        double x, Z;
    };
    const Case cases[] = {{-1.0, 0.0}, {0.0, 0.0}, {2.0, 5.0}, {4.0, 5.0}, {5.0, 0.0}};
    for (const Case &c : cases)
        EXPECT_EQ(jump.GetZVonX(c.x), c.Z) << c.x;
    // Sorting keeps the order of the points at a jump.
    EXPECT_EQ(Points(jump), (std::vector<std::pair<double, double>>{{0, 0}, {0, 5}, {4, 5}, {4, 0}}));

    ZustandsLinie unsorted = Line({{4, 8}, {0, 0}, {2, 2}});
    EXPECT_EQ(unsorted.GetZVonX(1.0), 1.0);
    EXPECT_EQ(unsorted.GetZVonX(3.0), 5.0);
    EXPECT_EQ(unsorted.GetX(0), 0.0);

    // A line filled from its end: beyond either end the value of the nearer end point.
    ZustandsLinie backward = Line({{4, 8}, {2, 2}, {0, 1}});
    EXPECT_EQ(backward.GetZVonX(-1.0), 1.0);
    EXPECT_EQ(backward.GetZVonX(5.0), 8.0);
}

TEST(ZustandsLinie, ResetForgetsTheOldStretch) {
    ZustandsLinie z = Line({{0, 1}, {5, 2}, {10, 3}});
    z.Reset();
    EXPECT_EQ(z.m_n, 0);
    EXPECT_EQ(z.m_xMax, -999999.9);
    z.SetPunkt(0, 0.0, 4.0);
    z.SetPunkt(1, 4.0, 6.0);
    EXPECT_EQ(z.GetZVonX(8.0), 6.0);
}

TEST(ZustandsLinie, RemovingDuplicates) {
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> in, out;
    };
    const Case cases[] = {
        {"jump with zero points at both ends", {{0, 0}, {0, 5}, {4, 5}, {4, 0}}, {{0, 5}, {4, 5}}},
        {"within 0.1 % in x and Z: the larger magnitude stays", {{1, 2}, {1.0005, 2.001}}, {{1, 2.001}}},
        {"a support's two values: the one a table designs with", {{5.4, -126.49}, {5.4, -126.51}}, {{5.4, -126.51}}},
        {"three near-equal values", {{3, -1.0}, {3, -1.0009}, {3, -1.0005}}, {{3, -1.0009}}},
        {"zero is never near a non-zero value", {{0, 0}, {1e-9, 0}}, {{0, 0}, {1e-9, 0}}},
        {"repeated points", {{0, 1}, {0, 1}, {2, 3}, {2, 3}, {2, 3}}, {{0, 1}, {2, 3}}},
        {"a single zero point stays", {{2, 0}, {2, 0}}, {{2, 0}}},
        {"a jump inside the line stays", {{0, 1}, {3, 4}, {3, -2}, {6, 1}}, {{0, 1}, {3, 4}, {3, -2}, {6, 1}}},
        // Positions are metres: 0.1 % of 120 m would make points 12 cm apart one point. At most 2.5 mm apart they
        // are one, as the point just beside a support (x + 0.001) and the support itself.
        {"the end zero of a long beam stays", {{119.88, 0.077}, {120, 0}}, {{119.88, 0.077}, {120, 0}}},
        {"distinct points of a long beam stay", {{101.4, 3}, {101.47, 3.001}}, {{101.4, 3}, {101.47, 3.001}}},
        {"a point beside a support of a long beam", {{100, 3}, {100.002, 3}}, {{100, 3}}},
        {"the end zero beside the last support", {{16.0, 2}, {17.499, 0.5}, {17.5, 0}}, {{16.0, 2}, {17.499, 0.5}}},
    };
    for (const Case &c : cases) {
        ZustandsLinie z = Line(c.in);
        EXPECT_EQ(z.EntferneDubletten(), static_cast<int>(c.out.size())) << c.name;
        EXPECT_EQ(Points(z), c.out) << c.name;
        EXPECT_EQ(z.m_nMax, 50) << c.name;
    }
    ZustandsLinie z = Line({{0, 0}, {0, 5}, {4, 7}, {4, 0}});
    z.EntferneDubletten();
    EXPECT_EQ(z.Zmax, 7.0);
    EXPECT_EQ(z.iZmax, 1);
    EXPECT_EQ(z.Zmin, 5.0);
    EXPECT_EQ(z.iZmin, 0);
}

TEST(ZustandsLinie, AddFindAndCompare) {
    ZustandsLinie z;
    z.AddPunkt(1.0, 10.0, true, 0.01);
    z.AddPunkt(1.005, 11.0, true, 0.01);  // replaces
    z.AddPunkt(1.005, 12.0, false, 0.01); // appends
    z.AddPunkt(2.0, 13.0, true, 0.01);
    EXPECT_EQ(z.m_n, 3);
    EXPECT_EQ(z.GetZ(0), 11.0);
    EXPECT_EQ(z.FindX(1.995, 0.01), 2);
    EXPECT_EQ(z.FindX(1.5, 0.01), -1);

    ZustandsLinie a = Line({{0, 0}, {2, 10}, {4, 0}});
    ZustandsLinie b = Line({{0, 0}, {4, 0}, {2, 10.005}});
    ZustandsLinie c = Line({{0, 0}, {2, 10.2}, {4, 0}});
    ZustandsLinie empty;
    EXPECT_EQ(a.IsGleich(b), 1); // within 0.1 % at every point of a
    EXPECT_EQ(a.IsGleich(c), 0);
    EXPECT_EQ(empty.IsGleich(a), 1);

    const double r1[] = {7.0, 2.0}, r2[] = {1.0, 3.0};
    EXPECT_EQ(ZustandsLinie::CompareX(r1, r2), -1);
    EXPECT_EQ(ZustandsLinie::CompareX(r2, r1), 1);
    EXPECT_EQ(ZustandsLinie::ComparePunkt({1.0, 9.0}, {1.0, -9.0}), 0);
    EXPECT_EQ(ZustandsLinie::ComparePunkt({0.5, 9.0}, {1.0, -9.0}), -1);
}

TEST(ZustandsLinie, FindXAtTheEndsAndOverSkippedSlots) {
    ZustandsLinie z;
    EXPECT_EQ(z.FindX(0.0, 0.01), -1) << "an empty line holds no point";
    z.AddPunkt(3.0, 1.0, true, 0.01);
    z.AddPunkt(5.0, 2.0, true, 0.01);
    // Within tol of the first and the last point, and just beyond.
    const struct {
        double x;
        int index;
    } faelle[] = {{2.99, 0}, {2.98, -1}, {5.01, 1}, {5.02, -1}, {4.0, -1}, {0.0, -1}};
    for (const auto &f : faelle)
        EXPECT_EQ(z.FindX(f.x, 0.0100001), f.index) << f.x;
    // Setting index 4 makes the slots 2 and 3 points of the line, at x = 0: they are found like any other.
    z.SetPunkt(4, 6.0, 3.0);
    ASSERT_EQ(z.m_n, 5);
    EXPECT_EQ(z.FindX(0.0, 0.001), 2);
    EXPECT_EQ(z.FindX(6.0, 0.001), 4);
    // After a reset the old stretch is not searched.
    z.Reset();
    EXPECT_EQ(z.FindX(0.0, 0.001), -1);
}

TEST(ZustandsLinie, FindXGivesTheFirstPointWithinTol) {
    // Lines in ascending x (with a jump: two points at 2.0, and neighbours closer than tol), overwritten in place,
    // filled out of order, and sorted again: the answer is always the first index i with |x_i − x| <= tol.
    const auto erster = [](const ZustandsLinie &z, double x, double tol) {
        for (int i = 0; i < z.m_n; ++i)
            if (z.GetX(i) - tol <= x && x <= z.GetX(i) + tol)
                return i;
        return -1;
    };
    const std::vector<double> aufsteigend = {0.0, 0.5, 1.0, 1.005, 2.0, 2.0, 2.009, 3.5, 5.0};
    const std::vector<double> durcheinander = {2.0, 0.5, 5.0, 1.0, 2.0, 0.0, 3.5, 1.005, 2.009};
    for (const auto &punkte : {aufsteigend, durcheinander}) {
        ZustandsLinie z;
        for (double x : punkte)
            z.SetPunkt(z.m_n, x, x * x);
        for (int runde = 0; runde < 3; ++runde) {
            for (double tol : {0.0, 0.001, 0.01, 0.6})
                for (double x = -0.7; x <= 5.7; x += 0.0005)
                    ASSERT_EQ(z.FindX(x, tol), erster(z, x, tol)) << "x " << x << " tol " << tol << " runde " << runde;
            if (runde == 0)
                z.SetPunkt(3, 4.0, 0.0); // overwritten: 4.0 now lies out of order in the ascending line
            else
                z.Sort();
        }
    }
    // Hand cases on the ascending line: the first of the two points at the jump, and the nearer-than-tol pair.
    ZustandsLinie z;
    for (double x : aufsteigend)
        z.SetPunkt(z.m_n, x, 0.0);
    EXPECT_EQ(z.FindX(2.0, 0.001), 4);
    EXPECT_EQ(z.FindX(2.0095, 0.001), 6);
    EXPECT_EQ(z.FindX(1.003, 0.01), 2);
    EXPECT_EQ(z.FindX(1.5, 0.01), -1);
}

TEST(ZustandsLinie, EachPassReplacesItsOwnPointsInAnyOrder) {
    // A design fills a line (two points 1 mm either side of a support, a jump at 4.2) in x order or, when a state
    // first governs at a later location, out of it; then walks it again: forwards, backwards, out of order, or asks
    // the same x twice. Every pass replaces the point at its x and adds none, and FindX gives the first index within
    // tol as a walk over the points does.
    for (const std::vector<double> &xs : {std::vector<double>{0.0, 0.5, 1.0, 2.699, 2.701, 3.5, 4.2, 4.2, 5.4},
                                          std::vector<double>{2.699, 3.5, 4.2, 4.2, 5.4, 0.0, 0.5, 2.701, 1.0}}) {
        const auto erster = [](const ZustandsLinie &z, double x, double tol) {
            for (int i = 0; i < z.m_n; ++i)
                if (z.GetX(i) - tol <= x && x <= z.GetX(i) + tol)
                    return i;
            return -1;
        };
        const std::vector<std::vector<int>> durchlaeufe = {
            {0, 1, 2, 3, 4, 5, 6, 8}, {8, 6, 5, 4, 3, 2, 1, 0}, {3, 0, 8, 4, 4, 1, 6, 2, 5}, {2, 2, 7, 3, 3, 0}};
        ZustandsLinie z;
        for (double x : xs)
            z.SetPunkt(z.m_n, x, 0.0);
        double wert = 0.0;
        for (const auto &folge : durchlaeufe)
            for (int i : folge) {
                wert += 1.0;
                const double x = xs[static_cast<size_t>(i)];
                const int soll = erster(z, x, 0.001); // the first point at the jump takes a value at 4.2
                z.AddPunkt(x, wert, true, 0.001);
                ASSERT_EQ(z.m_n, 9) << x;
                ASSERT_EQ(z.GetZ(soll), wert) << x;
                for (double probe : {x - 0.0011, x - 0.001, x, x + 0.0009, x + 0.0015, 2.7, 4.2, 5.4011})
                    for (double tol : {0.0, 0.001, 0.6})
                        ASSERT_EQ(z.FindX(probe, tol), erster(z, probe, tol)) << x << " " << probe << " " << tol;
            }
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(z.GetX(static_cast<int>(i)), xs[i]) << "every point keeps its place";
    }
}

TEST(ZustandsLinie, APointSetAgainAtItsXChangesOnlyItsValueAndTheExtremes) {
    // Lines in and out of x order (the second one asked by FindX, which orders its points), each point set again
    // at its own x: the count, the places and FindX stay; the value is the new one; an extreme reached is taken,
    // one left keeps its value; -0 set again at 0 is stored as given.
    const struct {
        std::vector<double> xs;
        int i;    // the point set again
        double Z; // its new value
        double zmax, xzmax, zmin, xzmin;
        int izmax, izmin;
    } faelle[] = {
        {{0.0, 1.0, 2.0}, 1, 50.0, 50.0, 1.0, 10.0, 0.0, 1, 0},      // a new largest value
        {{0.0, 1.0, 2.0}, 2, -5.0, 30.0, 2.0, -5.0, 2.0, 2, 2},      // a new smallest; the largest was its own
        {{2.0, 0.0, 1.0}, 0, 20.0, 30.0, 1.0, 10.0, 2.0, 2, 0},      // out of order, between the extremes
        {{2.0, 0.0, 1.0}, 1, 10.0, 30.0, 1.0, 10.0, 0.0, 2, 1},      // equal to the smallest: the last one reaching it
        {{1.0, 0.0, 2.0, 0.5}, 3, 30.0, 30.0, 0.5, 10.0, 1.0, 3, 0}, // equal to the largest
    };
    for (const auto &f : faelle) {
        ZustandsLinie z;
        const double werte[] = {10.0, 20.0, 30.0, 25.0};
        for (size_t k = 0; k < f.xs.size(); ++k)
            z.SetPunkt(static_cast<int>(k), f.xs[k], werte[k]);
        const int n = z.m_n;
        EXPECT_EQ(z.FindX(f.xs[0], 0.001), 0);
        EXPECT_EQ(z.SetPunkt(f.i, f.xs[static_cast<size_t>(f.i)], f.Z), 1);
        EXPECT_EQ(z.m_n, n);
        EXPECT_EQ(z.GetZ(f.i), f.Z);
        EXPECT_EQ(z.Zmax, f.zmax);
        EXPECT_EQ(z.xZmax, f.xzmax);
        EXPECT_EQ(z.iZmax, f.izmax);
        EXPECT_EQ(z.Zmin, f.zmin);
        EXPECT_EQ(z.xZmin, f.xzmin);
        EXPECT_EQ(z.iZmin, f.izmin);
        for (size_t k = 0; k < f.xs.size(); ++k) {
            EXPECT_EQ(z.GetX(static_cast<int>(k)), f.xs[k]);
            EXPECT_EQ(z.FindX(f.xs[k], 0.001), static_cast<int>(k));
        }
    }
    ZustandsLinie z = Line({{0.0, 1.0}, {1.0, 2.0}});
    z.SetPunkt(0, -0.0, 3.0);
    EXPECT_TRUE(std::signbit(z.GetX(0)));
    EXPECT_TRUE(std::signbit(z.m_xMin));
    EXPECT_EQ(z.FindX(0.0, 0.0), 0);
    z.SetPunkt(2, 0.5, 4.0); // appended between its neighbours' x: the line is out of order from now on
    EXPECT_EQ(z.FindX(0.5, 0.0), 2);
    z.SetPunkt(1, 1.0, 5.0);
    EXPECT_EQ(z.FindX(1.0, 0.6), 1);
    EXPECT_EQ(z.FindX(0.0, 0.6), 0);
}

TEST(ZustandsLinie, SortingFindsTheExtremesOfThePointsAsTheyStand) {
    // Overwriting a point widens the extremes only; sorting finds them again from the points, also when the line
    // was sorted before and is still in order.
    ZustandsLinie z = Line({{0.0, 1.0}, {1.0, 5.0}, {2.0, -3.0}});
    z.Sort();
    EXPECT_EQ(z.Zmax, 5.0);
    EXPECT_EQ(z.Zmin, -3.0);
    z.SetPunkt(1, 1.0, 2.0);
    z.SetPunkt(2, 2.0, 0.5);
    EXPECT_EQ(z.Zmax, 5.0) << "not narrowed by the overwrite";
    z.Sort();
    EXPECT_EQ(z.Zmax, 2.0);
    EXPECT_EQ(z.iZmax, 1);
    EXPECT_EQ(z.Zmin, 0.5);
    EXPECT_EQ(z.xZmin, 2.0);
    EXPECT_EQ(z.GetZVonX(1.5), 1.25);
    z.SetPunkt(0, 0.0, 7.0);
    EXPECT_EQ(z.GetZVonX(0.5), 4.5);
    EXPECT_EQ(z.Zmax, 7.0);
    EXPECT_EQ(z.Zmin, 0.5);
}

TEST(ZustandsLinie, LongFillingsOutOfOrderFindAndInterpolateAsByWalkingThePoints) {
    // Points added in and out of x order, replaced, overwritten, sorted and thinned in a long random sequence:
    // FindX always gives the first index within tol, GetZVonX the value of the first stretch that holds x (or
    // the point before a jump), as a walk over all points finds them.
    const auto erster = [](const ZustandsLinie &z, double x, double tol) {
        for (int i = 0; i < z.m_n; ++i)
            if (z.GetX(i) - tol <= x && x <= z.GetX(i) + tol)
                return i;
        return -1;
    };
    const auto zVonX = [](ZustandsLinie z, double x) {
        z.Sort();
        if (x < z.m_xMin)
            return z.GetZ(0);
        if (x > z.m_xMax)
            return z.GetZ(z.m_n - 1);
        for (int i = 0; i + 1 < z.m_n; ++i) {
            const double x0 = z.GetX(i), x1 = z.GetX(i + 1);
            if (x0 <= x && x <= x1)
                return x0 == x1 ? z.GetZ(i) : z.GetZ(i) + (z.GetZ(i + 1) - z.GetZ(i)) * (x - x0) / (x1 - x0);
        }
        // x between points of the line no longer there: the point before a jump at x, else 0.
        for (int j = 0; j + 1 < z.m_n; ++j)
            if (is_equal_rel(z.GetX(j), z.GetX(j + 1)) && is_equal_rel(x, z.GetX(j)))
                return z.GetZ(j);
        return 0.0;
    };
    unsigned zufall = 12345;
    const auto wuerfel = [&](int n) {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<int>((zufall >> 8) % static_cast<unsigned>(n));
    };
    ZustandsLinie z;
    for (int schritt = 0; schritt < 3000; ++schritt) {
        // Positions on a 2.5 mm grid of 0 … 10 m, so that neighbours, jumps and points within tol all occur.
        const double x = 0.0025 * wuerfel(4001);
        const double Z = wuerfel(2001) - 1000.0;
        const int was = wuerfel(100);
        if (was < 60)
            z.AddPunkt(x, Z, true, 0.001);
        else if (was < 85)
            z.AddPunkt(x, Z, false, 0.001);
        else if (was < 97 && z.m_n > 0)
            z.SetPunkt(wuerfel(z.m_n), x, Z);
        else if (was < 99)
            z.Sort();
        else
            z.EntferneDubletten();
        const double probe = 0.0025 * wuerfel(4001) - 0.5 + 0.001 * wuerfel(3);
        for (double tol : {0.0, 0.001, 0.05})
            ASSERT_EQ(z.FindX(probe, tol), erster(z, probe, tol)) << schritt << " " << probe << " " << tol;
        if (z.m_n > 0 && schritt % 7 == 0) {
            const double soll = zVonX(z, probe);
            ASSERT_EQ(z.GetZVonX(probe), soll) << schritt << " " << probe;
        }
        if (z.m_n > 0 && schritt % 5 == 0) {
            // The extremes after sorting are those of the points as they stand.
            z.Sort();
            double zmax = z.GetZ(0), zmin = z.GetZ(0);
            for (int i = 1; i < z.m_n; ++i) {
                zmax = std::max(zmax, z.GetZ(i));
                zmin = std::min(zmin, z.GetZ(i));
            }
            EXPECT_EQ(z.Zmax, zmax) << schritt;
            EXPECT_EQ(z.Zmin, zmin) << schritt;
        }
    }
}

TEST(ZustandsLinie, NextExtremumOnATwoSpanMomentLine) {
    ZustandsLinie z = TwoSpanMomentLine();
    ASSERT_EQ(z.m_n, 49); // the support point is shared by both spans
    const int first = z.NextExtremum(-1, 1, 1, 2);
    ASSERT_GE(first, 0);
    EXPECT_DOUBLE_EQ(z.GetX(first), 2.25); // 3/8 L
    EXPECT_NEAR(z.GetZ(first), 9.0 / 128 * 10.0 * 36.0, 1e-6);
    const int second = z.NextExtremum(first, 1, 1, 2);
    ASSERT_GE(second, 0);
    EXPECT_DOUBLE_EQ(z.GetX(second), 9.75);
    EXPECT_EQ(z.NextExtremum(second, 1, 1, 2), -1);

    const int support = z.NextExtremum(-1, 2, 1, 2);
    ASSERT_GE(support, 0);
    EXPECT_DOUBLE_EQ(z.GetX(support), 6.0);
    EXPECT_NEAR(z.GetZ(support), -45.0, 1e-6);
    EXPECT_EQ(z.NextExtremum(support, 2, 1, 2), -1);
}

TEST(ZustandsLinie, SmallExtremesArePassedOver) {
    // A bump of 0.5 is below 1 % of the largest magnitude 100; the search ends at the real maximum.
    ZustandsLinie z = Line({{0, 0}, {1, 0.5}, {2, 0.2}, {3, 50}, {4, 100}, {5, 60}, {6, 0}});
    EXPECT_EQ(z.NextExtremum(-1, 1, 1, 2), 4);
    EXPECT_EQ(z.NextExtremum(4, 1, 1, 2), -1);
    // Backward from the end finds the same maximum.
    EXPECT_EQ(z.NextExtremum(7, 1, 2, 2), 4);
    // The dip is passed over as well, and the smallest value 0 gives no fallback.
    EXPECT_EQ(z.NextExtremum(-1, 2, 1, 2), -1);
    // A line without any local extreme falls back to the index of its largest or smallest value.
    ZustandsLinie flat = Line({{0, 3}, {1, 3}, {2, 3}});
    EXPECT_EQ(flat.NextExtremum(-1, 1, 1, 2), 2);
    EXPECT_EQ(flat.NextExtremum(-1, 2, 1, 2), 2);
    EXPECT_EQ(flat.NextExtremum(0, 1, 1, 2), -1);
    // No step, no search.
    EXPECT_EQ(z.NextExtremum(-1, 0, 0, 2), -1);
    EXPECT_EQ(z.NextPunkt(-1, 0), -1);
}

TEST(ZustandsLinie, NextPunktFindsStepsAboveThreePercent) {
    ZustandsLinie z = Line({{0, 0}, {1, 0}, {2, 10}, {3, 10.2}, {4, 20}, {5, 20}});
    struct Case {
        int i, dir, next;
    };
    const Case cases[] = {{-1, 1, 2}, {2, 1, 4}, {4, 1, -1}, {5, 2, 3}, {6, 2, 5}};
    for (const Case &c : cases)
        EXPECT_EQ(z.NextPunkt(c.i, c.dir), c.next) << c.i << " dir " << c.dir;
    EXPECT_EQ(z.NextExtremum(-1, 4, 1, 2), 2); // kind 4 is NextPunkt
}

TEST(ZustandsLinie, Dump) {
    ZustandsLinie z = Line({{0, 1.5}, {2.25, -3.0}});
    const std::string text = CaptureDump([&](std::FILE *f) { EXPECT_EQ(z.Dump(f, "delta MByl"), 1); });
    EXPECT_EQ(text, "\n ZustandsLinie.Dump   \n"
                    "delta MByl \n"
                    "iZmax =  0     xZmax =   0.000      Zmax =      1.5000   \n"
                    "iZmin =  1     xZmin =   2.250      Zmin =     -3.0000   \n"
                    "i=  0    x =   0.000    Z =     1.50000  \n"
                    "i=  1    x =   2.250    Z =    -3.00000  \n");
}

namespace {

uint64_t Bits(double v) {
    return std::bit_cast<uint64_t>(v);
}

// Every value a line shows, bit for bit, and the answers of FindX at probes (which also move its memory alike).
void ExpectSameLine(const ZustandsLinie &a, const ZustandsLinie &b, const std::string &what) {
    ASSERT_EQ(a.m_n, b.m_n) << what;
    EXPECT_EQ(a.m_nMax, b.m_nMax) << what;
    for (int i = 0; i < a.m_n; ++i) {
        EXPECT_EQ(Bits(a.GetX(i)), Bits(b.GetX(i))) << what << " x " << i;
        EXPECT_EQ(Bits(a.GetZ(i)), Bits(b.GetZ(i))) << what << " Z " << i;
    }
    for (const auto &[p, q] :
         {std::pair{a.Zmax, b.Zmax}, std::pair{a.Zmin, b.Zmin}, std::pair{a.xZmax, b.xZmax},
          std::pair{a.xZmin, b.xZmin}, std::pair{a.m_xMax, b.m_xMax}, std::pair{a.m_xMin, b.m_xMin}})
        EXPECT_EQ(Bits(p), Bits(q)) << what;
    EXPECT_EQ(a.iZmax, b.iZmax) << what;
    EXPECT_EQ(a.iZmin, b.iZmin) << what;
}

} // namespace

// SetzeNahe is AddPunkt(x, Z, true, tol) with the index of the point: the same line, bit for bit, after every step,
// for walks that find their last point again or the next one, and for those that miss it (new points beyond the
// ends, a point that leaves its place between its neighbours, lines out of x order, NaN, points skipped over).
TEST(ZustandsLinie, SetzeNaheSetztWieAddPunkt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tol = 0.001;
    struct Fall {
        const char *name;
        std::vector<std::pair<double, double>> punkte;
    };
    std::vector<Fall> faelle = {
        {"a pass, then the same x again", {{0.0, 1}, {1.0, 2}, {2.0, 3}, {0.0, 4}, {1.0, 5}, {2.0, 6}, {2.0, -1}}},
        {"locations closer than tol",
         {{0.0, 1}, {0.0002, 2}, {0.0004, 3}, {0.0011, 4}, {0.0013, 5}, {0.0021, 6}, {0.0, 7}, {0.0003, 8}}},
        {"backwards", {{3.0, 1}, {2.0, 2}, {1.0, 3}, {3.0005, 4}, {2.0, 5}, {1.0, 6}, {0.0, 7}}},
        {"a point across its neighbour",
         {{0.0, 1}, {0.0015, 2}, {0.0, 3}, {0.0009, 4}, {0.0017, 5}, {0.0006, 6}, {0.0, 7}, {0.0016, 8}}},
        {"between its neighbours", {{0.0, 1}, {0.0015, 2}, {0.003, 3}, {0.0, 4}, {0.0019, 5}, {0.0011, 6}}},
        {"beyond either end", {{1.0, 1}, {1.0, 2}, {0.5, 3}, {2.0, 4}, {1.0009, 5}, {2.0011, 6}, {0.4995, 7}}},
        {"equal values and zeros", {{0.0, 0.0}, {1.0, 0.0}, {0.0, -0.0}, {1.0, 0.0}, {0.0, 0.0}}},
        {"NaN", {{0.0, 1}, {1.0, nan}, {1.0, 2}, {nan, 3}, {0.0, 4}, {1.0, 5}}},
        {"just outside tol", {{0.0, 1}, {0.001, 2}, {0.0010000001, 3}, {-0.001, 4}, {-0.0010000001, 5}}},
    };
    // A long walk: 300 locations within 5 cm, each setting every line again, twice over.
    Fall lang{"300 locations within 5 cm", {}};
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 300; ++k)
            lang.punkte.emplace_back(0.05 * k / 299, std::sin(0.1 * k + pass));
    faelle.push_back(lang);
    for (const Fall &f : faelle) {
        ZustandsLinie a, b;
        for (size_t s = 0; s < f.punkte.size(); ++s) {
            const auto [x, Z] = f.punkte[s];
            const int erwartet = [&] {
                ZustandsLinie c = a;
                const int i = c.FindX(x, tol);
                return i < 0 ? c.m_n : i;
            }();
            a.AddPunkt(x, Z, true, tol);
            EXPECT_EQ(b.SetzeNahe(x, Z, tol), erwartet) << f.name << " " << s;
            ExpectSameLine(a, b, std::string(f.name) + " step " + std::to_string(s));
            for (const double probe : {x, x + 0.0005, x - 0.0015, 0.0, 1.0})
                EXPECT_EQ(a.FindX(probe, tol), b.FindX(probe, tol)) << f.name << " " << s << " " << probe;
        }
        // The same after sorting, which the reading of the lines does.
        a.Sort();
        b.Sort();
        ExpectSameLine(a, b, std::string(f.name) + " sorted");
        a.AddPunkt(0.0, 9.0, true, tol);
        b.SetzeNahe(0.0, 9.0, tol);
        ExpectSameLine(a, b, std::string(f.name) + " sorted and set");
    }
}
