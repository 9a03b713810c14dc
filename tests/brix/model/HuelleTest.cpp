// The hulls of sums of options against brute force over every choice: in the plane the sum of the options' hulls
// against the hull of every sum, in space the zonotope's vertices against every subset's sum. Small integer
// coordinates make the degenerate cases common (repeated points, parallel edges, parallel and coplanar generators)
// and keep the sums exact.
#include "brix/model/Huelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using huelle::Bits;
using huelle::Punkt2;
using huelle::Punkt3;

namespace {

double Kreuz(const Punkt2 &o, const Punkt2 &a, const Punkt2 &b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Every sum of one option per action.
std::vector<Punkt2> AlleSummen(const std::vector<std::vector<Punkt2>> &optionen) {
    std::vector<Punkt2> summen{{0.0, 0.0}};
    for (const std::vector<Punkt2> &o : optionen) {
        std::vector<Punkt2> neu;
        for (const Punkt2 &s : summen)
            for (const Punkt2 &p : o)
                neu.push_back({s[0] + p[0], s[1] + p[1]});
        summen.swap(neu);
    }
    return summen;
}

Punkt3 Summe(const std::vector<Punkt3> &g, const Bits &b) {
    Punkt3 s{};
    for (size_t k = 0; k < g.size(); ++k)
        if (b[k / 64] >> (k % 64) & 1)
            for (size_t c = 0; c < 3; ++c)
                s[c] += g[k][c];
    return s;
}

} // namespace

TEST(Huelle, KonvexeHuelleHaeltJedenPunktUndIstStrengKonvex) {
    // Every point lies inside or on the hull, every vertex is one of the points, every turn is a left turn, and the
    // hull starts at the lowest point (of equal ones the leftmost).
    std::mt19937 zufall(7);
    for (int fall = 0; fall < 400; ++fall) {
        std::uniform_int_distribution<int> anzahl(1, 12), wert(-3, 3);
        std::vector<Punkt2> p(static_cast<size_t>(anzahl(zufall)));
        for (Punkt2 &q : p)
            q = {static_cast<double>(wert(zufall)), static_cast<double>(wert(zufall))};
        const std::vector<Punkt2> h = huelle::KonvexeHuelle(p);
        ASSERT_FALSE(h.empty());
        for (const Punkt2 &q : h)
            EXPECT_NE(std::find(p.begin(), p.end(), q), p.end());
        for (const Punkt2 &q : p) {
            EXPECT_TRUE(q[1] > h[0][1] || (q[1] == h[0][1] && q[0] >= h[0][0]));
            for (size_t i = 0; h.size() > 2 && i < h.size(); ++i)
                EXPECT_GE(Kreuz(h[i], h[(i + 1) % h.size()], q), 0.0) << "case " << fall;
        }
        for (size_t i = 0; h.size() > 2 && i < h.size(); ++i)
            EXPECT_GT(Kreuz(h[i], h[(i + 1) % h.size()], h[(i + 2) % h.size()]), 0.0) << "case " << fall;
        if (h.size() == 2) { // a segment: every point on it
            for (const Punkt2 &q : p)
                EXPECT_EQ(Kreuz(h[0], h[1], q), 0.0);
        }
    }
}

TEST(Huelle, SummenHuelleIstDieHuelleJederSumme) {
    // The hull of the sums of one option per action, from the options' hulls alone, is the hull of every one of the
    // product's sums, vertex by vertex in the same order; each vertex's choice of options sums to it.
    std::mt19937 zufall(11);
    for (int fall = 0; fall < 600; ++fall) {
        std::uniform_int_distribution<int> aktionen(1, 5), anzahl(1, 5), wert(-4, 4);
        std::vector<std::vector<Punkt2>> optionen(static_cast<size_t>(aktionen(zufall)));
        for (std::vector<Punkt2> &o : optionen) {
            o.resize(static_cast<size_t>(anzahl(zufall)));
            // Some actions as in a combination: none, or a load case's forces at one factor or another.
            const bool lastfall = fall % 3 == 0;
            const Punkt2 r{static_cast<double>(wert(zufall)), static_cast<double>(wert(zufall))};
            for (size_t i = 0; i < o.size(); ++i)
                o[i] = lastfall ? Punkt2{r[0] * static_cast<double>(i), r[1] * static_cast<double>(i)}
                                : Punkt2{static_cast<double>(wert(zufall)), static_cast<double>(wert(zufall))};
        }
        const std::vector<huelle::Ecke2> ecken = huelle::SummenHuelle(optionen);
        const std::vector<Punkt2> erwartet = huelle::KonvexeHuelle(AlleSummen(optionen));
        ASSERT_EQ(ecken.size(), erwartet.size()) << "case " << fall;
        for (size_t i = 0; i < ecken.size(); ++i) {
            EXPECT_EQ(ecken[i].p, erwartet[i]) << "case " << fall << " vertex " << i;
            ASSERT_EQ(ecken[i].wahl.size(), optionen.size());
            Punkt2 s{0.0, 0.0};
            for (size_t a = 0; a < optionen.size(); ++a) {
                ASSERT_LT(ecken[i].wahl[a], optionen[a].size());
                s[0] += optionen[a][ecken[i].wahl[a]][0];
                s[1] += optionen[a][ecken[i].wahl[a]][1];
            }
            EXPECT_EQ(s, ecken[i].p) << "case " << fall << " vertex " << i;
        }
    }
}

TEST(Huelle, ZonotopEckenGebenJedeRichtungsGroessteSumme) {
    // In every direction the largest sum over all 2^n subsets is reached by a listed vertex: directions at random and
    // those normal to each pair of generators turned a little (where the faces' vertices govern). A convex function
    // of the sums (here the largest of a few magnitudes of linear forms, as links of shear and torsion) takes its
    // largest value over every subset at a listed vertex. The list holds no set twice, and no more vertices than a
    // zonotope of n segments has (n(n − 1) + 2).
    std::mt19937 zufall(5);
    for (int fall = 0; fall < 300; ++fall) {
        std::uniform_int_distribution<int> anzahl(0, 8), wert(-2, 2), art(0, 3);
        std::vector<Punkt3> g(static_cast<size_t>(anzahl(zufall)));
        for (Punkt3 &x : g) {
            x = {static_cast<double>(wert(zufall)), static_cast<double>(wert(zufall)),
                 static_cast<double>(wert(zufall))};
            if (art(zufall) == 0) // in the plane of the first two axes, as loads without torsion
                x[2] = 0.0;
        }
        if (fall % 5 == 0 && g.size() > 2) // a generator repeated and one reversed
            g[1] = g[0], g[2] = {-g[0][0], -g[0][1], -g[0][2]};
        std::vector<Bits> ecken;
        huelle::ZonotopEcken(g, ecken);
        ASSERT_FALSE(ecken.empty());
        EXPECT_TRUE(std::adjacent_find(ecken.begin(), ecken.end()) == ecken.end());
        EXPECT_LE(ecken.size(), g.size() * (g.size() - std::min<size_t>(g.size(), 1)) + 2);
        std::vector<Punkt3> alle;
        for (uint64_t w = 0; w < (uint64_t{1} << g.size()); ++w)
            alle.push_back(Summe(g, {w, 0}));
        std::vector<Punkt3> gelistet;
        for (const Bits &b : ecken)
            gelistet.push_back(Summe(g, b));
        std::vector<Punkt3> richtungen;
        std::normal_distribution<double> n(0.0, 1.0);
        for (int i = 0; i < 200; ++i)
            richtungen.push_back({n(zufall), n(zufall), n(zufall)});
        for (size_t i = 0; i < g.size(); ++i)
            for (size_t j = 0; j < g.size(); ++j) {
                const Punkt3 d{g[i][1] * g[j][2] - g[i][2] * g[j][1], g[i][2] * g[j][0] - g[i][0] * g[j][2],
                               g[i][0] * g[j][1] - g[i][1] * g[j][0]};
                for (int k = 0; k < 4; ++k)
                    richtungen.push_back({d[0] + 1e-3 * n(zufall), d[1] + 1e-3 * n(zufall), d[2] + 1e-3 * n(zufall)});
            }
        const auto groesste = [](const std::vector<Punkt3> &p, const auto &f) {
            double m = -std::numeric_limits<double>::infinity();
            for (const Punkt3 &x : p)
                m = std::max(m, f(x));
            return m;
        };
        for (const Punkt3 &d : richtungen) {
            const auto f = [&d](const Punkt3 &x) { return d[0] * x[0] + d[1] * x[1] + d[2] * x[2]; };
            EXPECT_NEAR(groesste(gelistet, f), groesste(alle, f), 1e-9) << "case " << fall;
        }
        for (int i = 0; i < 20; ++i) {
            const Punkt3 a{n(zufall), n(zufall), n(zufall)}, b{n(zufall), n(zufall), n(zufall)};
            const double c = n(zufall);
            const auto f = [&](const Punkt3 &x) {
                return std::max(std::fabs(a[0] * x[0] + a[1] * x[1] + a[2] * x[2] + c),
                                std::fabs(x[0]) + 0.5 * std::fabs(x[2]) + std::fabs(b[0] * x[1] + b[1] * x[2]));
            };
            EXPECT_NEAR(groesste(gelistet, f), groesste(alle, f), 1e-9) << "case " << fall;
        }
    }
}
