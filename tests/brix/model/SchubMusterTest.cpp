// The factor patterns that can govern the shear and torsion design of a location: the Pareto fronts of the forces
// the design reads, per sign quadrant, against every pattern; and whole designs against the walk over every pattern.
#include "brix/model/SchubMuster.h"
#include "platform/ResultCaches.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace modeltest;
using schubmuster::Bits;
using schubmuster::ParetoMuster;
using schubmuster::Vektor;

namespace {

Vektor Summe(const std::vector<Vektor> &g, const Vektor &basis, uint64_t wahl) {
    Vektor v = basis;
    for (size_t i = 0; i < g.size(); ++i)
        if (wahl >> i & 1)
            for (size_t c = 0; c < 3; ++c)
                v[c] += g[i][c];
    return v;
}

schubmuster::Vektor4 Summe4(const std::vector<schubmuster::Vektor4> &g, const schubmuster::Vektor4 &basis,
                            uint64_t wahl) {
    schubmuster::Vektor4 v = basis;
    for (size_t i = 0; i < g.size(); ++i)
        if (wahl >> i & 1)
            for (size_t c = 0; c < 4; ++c)
                v[c] += g[i][c];
    return v;
}

bool ImQuadranten(const Vektor &v, const Vektor &s, const Vektor &tol) {
    for (size_t c = 0; c < 3; ++c)
        if (s[c] != 0.0 && s[c] * v[c] < -tol[c])
            return false;
    return true;
}

// a matches or exceeds b in magnitude in every compared component, up to eps.
bool Deckt(const Vektor &a, const Vektor &b, const Vektor &s, double eps) {
    for (size_t c = 0; c < 3; ++c)
        if (s[c] != 0.0 && s[c] * a[c] < s[c] * b[c] - eps)
            return false;
    return true;
}

struct Zufall {
    int n;
    unsigned seed;
    bool schief; // generators mostly along one direction, as the shear at a point and at a section near it
};

} // namespace

TEST(SchubMuster, JedesMusterImQuadrantenHatEinenGleichGrossenOderGroesserenInDerFront) {
    // Every pattern inside a quadrant is matched or exceeded in every magnitude by a pattern of that quadrant's front,
    // and no pattern of the front is exceeded by another pattern of the quadrant: checked against all 2^n patterns.
    const std::vector<Zufall> faelle = {{1, 1, false}, {3, 2, false}, {5, 3, false}, {8, 4, false},  {10, 5, false},
                                        {10, 6, true}, {9, 7, true},  {6, 8, true},  {10, 9, false}, {7, 10, true}};
    for (const Zufall &f : faelle) {
        std::mt19937 rng(f.seed);
        std::uniform_real_distribution<double> w(-10.0, 10.0);
        std::vector<Vektor> g(static_cast<size_t>(f.n));
        for (Vektor &x : g) {
            if (f.schief) {
                const double a = w(rng);
                x = {a, a * (1.0 + 0.05 * w(rng) / 10.0), (f.seed % 2) ? 0.0 : 0.1 * w(rng)};
            } else {
                x = {w(rng), w(rng), w(rng)};
            }
        }
        const Vektor basis{w(rng), w(rng), w(rng)};
        const Vektor tol{1e-9, 1e-9, 1e-9};
        for (int q = 0; q < 8; ++q) {
            const Vektor s{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
            std::vector<Bits> front;
            ParetoMuster(g, basis, s, tol, front, 1u << 12);
            for (const Bits &b : front) {
                ASSERT_EQ(b[1], 0u);
                ASSERT_LT(b[0], uint64_t{1} << f.n);
                EXPECT_TRUE(ImQuadranten(Summe(g, basis, b[0]), s, tol)) << f.seed << " q" << q;
            }
            for (uint64_t p = 0; p < (uint64_t{1} << f.n); ++p) {
                const Vektor v = Summe(g, basis, p);
                if (!ImQuadranten(v, s, tol))
                    continue;
                bool gedeckt = false;
                for (const Bits &b : front)
                    gedeckt = gedeckt || Deckt(Summe(g, basis, b[0]), v, s, 1e-9);
                EXPECT_TRUE(gedeckt) << "seed " << f.seed << " quadrant " << q << " pattern " << p;
                for (const Bits &b : front) {
                    const Vektor u = Summe(g, basis, b[0]);
                    const bool groesser = Deckt(v, u, s, 0.0) && !Deckt(u, v, s, 0.0);
                    EXPECT_FALSE(groesser) << "front pattern " << b[0] << " exceeded by " << p;
                }
            }
        }
    }
}

TEST(SchubMuster, VierKomponentenJedesMusterGedeckt) {
    // The same over four components (elastic and redistributed moment about each axis), against all 2^n patterns of
    // random generators in every sign orthant.
    for (const unsigned seed : {11u, 12u, 13u, 14u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> w(-10.0, 10.0);
        const int n = 6 + static_cast<int>(seed % 4);
        std::vector<schubmuster::Vektor4> g(static_cast<size_t>(n));
        for (auto &x : g)
            x = {w(rng), w(rng), w(rng), w(rng)};
        const schubmuster::Vektor4 basis{w(rng), w(rng), w(rng), w(rng)}, tol{1e-9, 1e-9, 1e-9, 1e-9};
        const auto summe = [&](uint64_t p) { return Summe4(g, basis, p); };
        for (int q = 0; q < 16; ++q) {
            schubmuster::Vektor4 s{};
            for (size_t c = 0; c < 4; ++c)
                s[c] = (q >> c & 1) ? -1.0 : 1.0;
            std::vector<Bits> front;
            schubmuster::ParetoMuster4(g, basis, s, tol, front, 1u << 12);
            const auto deckt = [&s](const schubmuster::Vektor4 &a, const schubmuster::Vektor4 &b, double eps) {
                for (size_t c = 0; c < 4; ++c)
                    if (s[c] * a[c] < s[c] * b[c] - eps)
                        return false;
                return true;
            };
            for (uint64_t p = 0; p < (uint64_t{1} << n); ++p) {
                const schubmuster::Vektor4 v = summe(p);
                bool drin = true;
                for (size_t c = 0; c < 4; ++c)
                    drin = drin && s[c] * v[c] >= -tol[c];
                if (!drin)
                    continue;
                bool gedeckt = false;
                for (const Bits &b : front)
                    gedeckt = gedeckt || deckt(summe(b[0]), v, 1e-9);
                EXPECT_TRUE(gedeckt) << "seed " << seed << " orthant " << q << " pattern " << p;
                for (const Bits &b : front) {
                    const schubmuster::Vektor4 u = summe(b[0]);
                    EXPECT_FALSE(deckt(v, u, 0.0) && !deckt(u, v, 0.0)) << b[0] << " exceeded by " << p;
                }
            }
        }
    }
}

TEST(SchubMuster, VierKomponentenMeldenWasDasAusduennenNimmt) {
    // The fronts of the redistributed moments are thinned past a bound. Each given pattern raised by what the walk
    // reports covers every pattern of the orthant (all 2^12), and without the raise some pattern is not covered:
    // a state dropped would be designed for less than its moments.
    for (const unsigned seed : {21u, 22u, 23u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> w(-4.0, 6.0);
        std::vector<schubmuster::Vektor4> g(12);
        for (auto &x : g)
            x = {w(rng), w(rng), w(rng), w(rng)};
        const schubmuster::Vektor4 basis{1.0, 0.5, 2.0, 1.5}, s{1.0, 1.0, 1.0, 1.0}, tol{1e-9, 1e-9, 1e-9, 1e-9};
        const auto summe = [&](uint64_t p) { return Summe4(g, basis, p); };
        std::vector<Bits> front;
        schubmuster::Vektor4 mehr{-1.0, -1.0, -1.0, -1.0};
        schubmuster::ParetoMuster4(g, basis, s, tol, front, 16, &mehr);
        ASSERT_LE(front.size(), 16u);
        ASSERT_GT(mehr[0] + mehr[1] + mehr[2] + mehr[3], 0.0) << "seed " << seed << ": the front never passed its bound";
        const auto gedeckt = [&](const schubmuster::Vektor4 &v, bool mitMehr) {
            return std::any_of(front.begin(), front.end(), [&](const Bits &b) {
                const schubmuster::Vektor4 u = summe(b[0]);
                for (size_t c = 0; c < 4; ++c)
                    if (u[c] + (mitMehr ? mehr[c] : 0.0) < v[c] - 1e-9)
                        return false;
                return true;
            });
        };
        bool ohneKnapp = false;
        for (uint64_t p = 0; p < (uint64_t{1} << g.size()); ++p) {
            const schubmuster::Vektor4 v = summe(p);
            if (std::any_of(v.begin(), v.end(), [](double x) { return x < -1e-9; }))
                continue;
            ASSERT_TRUE(gedeckt(v, true)) << "seed " << seed << ", pattern " << p;
            ohneKnapp = ohneKnapp || !gedeckt(v, false);
        }
        EXPECT_TRUE(ohneKnapp) << "seed " << seed;
    }
    // Within its bound the front is exact and reports nothing.
    std::vector<schubmuster::Vektor4> g{{1.0, 2.0, 3.0, 0.5}, {-1.0, 2.0, 0.5, 1.0}};
    std::vector<Bits> front;
    schubmuster::Vektor4 mehr{1.0, 1.0, 1.0, 1.0};
    schubmuster::ParetoMuster4(g, {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, {1e-9, 1e-9, 1e-9, 1e-9}, front, 64,
                               &mehr);
    EXPECT_EQ(mehr, (schubmuster::Vektor4{0.0, 0.0, 0.0, 0.0}));
}

TEST(SchubMuster, GleichgerichteteLastfaelleGebenEinMusterJeQuadrant) {
    // Load cases far from the point move its shear and the shear at the other section alike: whatever the quadrant,
    // taking every load case that adds and none that takes away is the one pattern, not 2^n along a line.
    std::vector<Vektor> g;
    for (int i = 0; i < 40; ++i) {
        const double a = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + i);
        g.push_back({a, a, 0.0});
    }
    const Vektor basis{5.0, 5.0, 0.0};
    const Vektor tol{1e-9, 1e-9, 0.0};
    for (const Vektor &s : {Vektor{1, 1, 0}, Vektor{-1, -1, 0}, Vektor{1, -1, 0}, Vektor{-1, 1, 0}}) {
        std::vector<Bits> front;
        ParetoMuster(g, basis, s, tol, front, 1u << 12);
        EXPECT_LE(front.size(), 1u) << s[0] << " " << s[1];
    }
}

TEST(SchubMuster, NichtEndlicheKraefteGebenKeinMuster) {
    // A NaN or an infinite force lies in no quadrant: no pattern, and the walk's sorting never sees it.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<Bits> front;
    for (const Vektor &schlecht : {Vektor{nan, 1.0, 0.0}, Vektor{1.0, -inf, 0.0}}) {
        std::vector<Vektor> g(20, Vektor{1.0, -1.0, 0.5});
        g[7] = schlecht;
        ParetoMuster(g, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {1e-9, 1e-9, 1e-9}, front, 64);
        EXPECT_TRUE(front.empty());
        ParetoMuster(std::vector<Vektor>(3, Vektor{1.0, 1.0, 1.0}), schlecht, {1.0, 1.0, 1.0}, {1e-9, 1e-9, 1e-9},
                     front, 64);
        EXPECT_TRUE(front.empty());
        std::vector<schubmuster::Vektor4> g4(10, schubmuster::Vektor4{1.0, -1.0, 0.5, 2.0});
        g4[3] = {schlecht[0], schlecht[1], 0.0, 0.0};
        schubmuster::ParetoMuster4(g4, {0.0, 0.0, 0.0, 0.0}, {1.0, 1.0, 1.0, 1.0}, {1e-9, 1e-9, 1e-9, 1e-9}, front, 64);
        EXPECT_TRUE(front.empty());
    }
}

namespace {

// A family as FamilienMuster takes it, and each member's state for a choice of load cases (bit lf unfavourable).
struct Familie {
    std::vector<Vektor> kern;
    std::vector<size_t> kernLf;
    Vektor kernBasis{};
    std::vector<schubmuster::FamilienGlied> glieder;

    Vektor Zustand(size_t m, const Bits &lfs) const {
        Vektor v = kernBasis;
        const auto dazu = [&](const Vektor &x, size_t lf) {
            if (lfs[lf / 64] >> (lf % 64) & 1)
                for (size_t c = 0; c < 3; ++c)
                    v[c] += x[c];
        };
        for (size_t c = 0; c < 3; ++c)
            v[c] += glieder[m].basis[c];
        for (size_t i = 0; i < kern.size(); ++i)
            dazu(kern[i], kernLf[i]);
        for (size_t i = 0; i < glieder[m].g.size(); ++i)
            dazu(glieder[m].g[i], glieder[m].lf[i]);
        return v;
    }
    // Every state of member m: its load cases' choices, all of them.
    std::vector<Bits> Wahlen(size_t m) const {
        std::vector<size_t> lf = kernLf;
        lf.insert(lf.end(), glieder[m].lf.begin(), glieder[m].lf.end());
        std::vector<Bits> w;
        for (uint64_t p = 0; p < (uint64_t{1} << lf.size()); ++p) {
            Bits b{0, 0};
            for (size_t i = 0; i < lf.size(); ++i)
                if (p >> i & 1)
                    b[lf[i] / 64] |= uint64_t{1} << (lf[i] % 64);
            w.push_back(b);
        }
        return w;
    }
};

} // namespace

TEST(SchubMuster, FamilienFrontWieDieFrontenAllerMitglieder) {
    // Members that share load cases (kern) and differ in their own (some of one load case with other factors, as a
    // leading action and an accompanying one): every state of every member inside the quadrant is matched or
    // exceeded by a pattern of the family's front, no pattern of it is exceeded by any member's state, and of equal
    // states the lowest member's stands. Checked against every state of every member.
    struct Fall {
        int kern, mitglieder, eigene;
        unsigned seed;
        bool gleicheLf; // the members' own load cases are the same ones, with other factors
    };
    const std::vector<Fall> faelle = {{0, 2, 1, 11, false}, {3, 3, 2, 12, false}, {6, 4, 3, 13, true},
                                      {8, 5, 2, 14, false}, {5, 6, 1, 15, true},  {7, 3, 3, 16, true}};
    for (const Fall &f : faelle) {
        std::mt19937 rng(f.seed);
        std::uniform_real_distribution<double> w(-10.0, 10.0);
        Familie fam;
        for (int i = 0; i < f.kern; ++i) {
            fam.kern.push_back({w(rng), w(rng), w(rng)});
            fam.kernLf.push_back(static_cast<size_t>(i));
        }
        fam.kernBasis = {w(rng), w(rng), w(rng)};
        for (int m = 0; m < f.mitglieder; ++m) {
            schubmuster::FamilienGlied g;
            for (int i = 0; i < f.eigene; ++i) {
                g.g.push_back({w(rng), w(rng), w(rng)});
                g.lf.push_back(static_cast<size_t>(f.kern + (f.gleicheLf ? i : m * f.eigene + i)));
            }
            g.basis = {0.1 * w(rng), 0.1 * w(rng), 0.1 * w(rng)};
            fam.glieder.push_back(g);
        }
        // Two members with the same state: the second's own load case moves nothing the first's does not.
        fam.glieder.push_back(fam.glieder.front());
        const Vektor tol{1e-9, 1e-9, 1e-9};
        schubmuster::Arbeit arbeit;
        for (int q = 0; q < 8; ++q) {
            const Vektor s{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
            std::vector<std::pair<size_t, Bits>> front;
            ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12,
                                                    front, arbeit));
            for (const auto &[m, b] : front) {
                ASSERT_LT(m, fam.glieder.size());
                EXPECT_TRUE(ImQuadranten(fam.Zustand(m, b), s, tol)) << f.seed << " q" << q;
                EXPECT_NE(m, fam.glieder.size() - 1) << "the copy of the first member stands for it";
            }
            for (size_t m = 0; m < fam.glieder.size(); ++m)
                for (const Bits &wahl : fam.Wahlen(m)) {
                    const Vektor v = fam.Zustand(m, wahl);
                    if (!ImQuadranten(v, s, tol))
                        continue;
                    bool gedeckt = false;
                    for (const auto &[n, b] : front)
                        gedeckt = gedeckt || Deckt(fam.Zustand(n, b), v, s, 1e-9);
                    EXPECT_TRUE(gedeckt) << "seed " << f.seed << " quadrant " << q << " member " << m;
                    for (const auto &[n, b] : front) {
                        const Vektor u = fam.Zustand(n, b);
                        const bool groesser = Deckt(v, u, s, 0.0) && !Deckt(u, v, s, 0.0);
                        EXPECT_FALSE(groesser) << "seed " << f.seed << " front member " << n << " exceeded";
                        EXPECT_FALSE(u == v && m < n) << "seed " << f.seed << " equal state of a lower member";
                    }
                }
        }
    }
}

TEST(SchubMuster, EineZuGrosseFamilienFrontGibtKeineMuster) {
    // Past the bound the family gives nothing, and its members walk alone.
    Familie fam;
    for (int i = 0; i < 10; ++i) {
        fam.kern.push_back({1.0 + 0.37 * i, -(1.0 + 0.37 * i), 0.0});
        fam.kernLf.push_back(static_cast<size_t>(i));
    }
    fam.kernBasis = {0.0, 100.0, 0.0};
    fam.glieder.resize(2);
    fam.glieder[1].g.push_back({1.0, 1.0, 0.0});
    fam.glieder[1].lf.push_back(10);
    std::vector<std::pair<size_t, Bits>> front;
    schubmuster::Arbeit arbeit;
    EXPECT_FALSE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, {1.0, 1.0, 0.0},
                                             {1e-9, 1e-9, 0.0}, 16, front, arbeit));
    EXPECT_TRUE(front.empty());
    EXPECT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, {1.0, 1.0, 0.0},
                                            {1e-9, 1e-9, 0.0}, 1u << 12, front, arbeit));
    EXPECT_GT(front.size(), 16u);
}

namespace {

// A state of a compound's part with the place it leads with (-1: none) and the load cases taken (b).
Vektor VerbundZustand(const std::vector<schubmuster::LeitGenerator> &kern, const Vektor &kernBasis,
                      const schubmuster::VerbundTeil &teil, int platz, const Bits &b) {
    Vektor v = kernBasis;
    const auto dazu = [&](const Vektor &x, size_t l) {
        if (b[l / 64] >> (l % 64) & 1)
            for (size_t c = 0; c < 3; ++c)
                v[c] += x[c];
    };
    for (size_t c = 0; c < 3; ++c)
        v[c] += teil.glied.basis[c];
    for (const schubmuster::LeitGenerator &g : kern)
        dazu(g.fuehrt == platz && platz >= 0 ? g.y : g.x, g.lf);
    for (size_t i = 0; i < teil.glied.g.size(); ++i)
        dazu(teil.glied.g[i], teil.glied.lf[i]);
    return v;
}

// The load cases a bit pattern over the shared load cases and then the part's own takes.
Bits VerbundWahl(const std::vector<schubmuster::LeitGenerator> &kern, const schubmuster::VerbundTeil &teil,
                 uint64_t muster) {
    Bits b{0, 0};
    size_t i = 0;
    for (const schubmuster::LeitGenerator &g : kern)
        if (muster >> i++ & 1)
            b[g.lf / 64] |= uint64_t{1} << (g.lf % 64);
    for (const size_t l : teil.glied.lf)
        if (muster >> i++ & 1)
            b[l / 64] |= uint64_t{1} << (l % 64);
    return b;
}

} // namespace

TEST(SchubMuster, VerbundFrontWieDieFrontenAllerKombinationen) {
    // Combinations that share load cases with the same factors but for the one each leads (its larger factor), in
    // parts by their own load cases: a part comes with every shared leading load case, with every one and none, or
    // with none. Every state of every combination inside the quadrant is matched or exceeded by a given state (within
    // one raster step per walked load case), every given pattern is a state of a combination inside the quadrant, and
    // without a raster none is exceeded by a state of any combination. Load cases across bit 64; a leading load case
    // that moves nothing where it does not lead; against every state of every combination. Again with anchors (the
    // magnitudes of a few states of any quadrant): a state is then matched by a given one or by an anchor, within
    // the same steps; the walk leaves the given patterns' points in its front. A leading place may hold several load
    // cases (an action split over spans), scattered over the shared ones: its combination takes each with its
    // leading factor, the others each with theirs. Where the load cases move both shears alike (but the first shared
    // one), the quadrants of opposite shears bound each shear's reach by that of their sum. A raster without a step in
    // the second shear: its values compared as they are, whether they differ or are all 0.
    using Fuehrung = schubmuster::VerbundTeil::Fuehrung;
    struct Fall {
        int kern, leitende;
        std::vector<std::pair<int, Fuehrung>> teile; // own load cases, how they come with the leading ones
        double raster;
        unsigned seed;
        double faktorVon = 1.1, faktorBis = 1.8; // the leading factor over the others'
        int jePlatz = 1;                         // load cases per leading place
        bool gleich = false;                     // load cases moving both shears alike
        int ohneY = 0; // 1: no raster step in the second shear; 2: the same, and every state's second shear 0
    };
    const std::vector<Fall> faelle = {
        {6, 1, {{0, Fuehrung::Alle}}, 0.0, 30, 0.2, 0.6},
        {5, 2, {{1, Fuehrung::Alle}}, 0.0, 31, 0.2, 0.6},
        {6, 2, {{0, Fuehrung::Alle}}, 0.0, 21},
        {9, 4, {{0, Fuehrung::Alle}}, 0.0, 22},
        {10, 5, {{0, Fuehrung::AlleOderKeiner}}, 0.0, 23},
        {11, 8, {{0, Fuehrung::Alle}}, 0.0, 24},
        {10, 5, {{0, Fuehrung::Alle}}, 0.2, 25},
        {7, 3, {{2, Fuehrung::Alle}, {2, Fuehrung::Keiner}, {1, Fuehrung::Keiner}, {0, Fuehrung::Alle}}, 0.0, 26},
        {6, 2, {{3, Fuehrung::AlleOderKeiner}, {2, Fuehrung::Keiner}, {2, Fuehrung::Alle}}, 0.0, 27},
        {7, 0, {{2, Fuehrung::Keiner}, {3, Fuehrung::Keiner}, {1, Fuehrung::Keiner}}, 0.0, 28},
        {7, 3, {{2, Fuehrung::Alle}, {3, Fuehrung::Keiner}, {2, Fuehrung::AlleOderKeiner}}, 0.15, 29},
        {8, 2, {{0, Fuehrung::Alle}}, 0.0, 40, 1.1, 1.8, 3},
        {9, 3, {{1, Fuehrung::Alle}, {2, Fuehrung::Keiner}}, 0.0, 41, 1.1, 1.8, 2},
        {10, 2, {{0, Fuehrung::AlleOderKeiner}}, 0.0, 42, 1.1, 1.8, 4},
        {8, 3, {{1, Fuehrung::Alle}}, 0.0, 43, 0.2, 0.6, 2},
        {9, 2, {{2, Fuehrung::Alle}, {1, Fuehrung::AlleOderKeiner}}, 0.15, 44, 1.1, 1.8, 3},
        {8, 1, {{1, Fuehrung::Alle}, {2, Fuehrung::Keiner}}, 0.0, 45, 1.1, 1.8, 5},
        {8, 2, {{3, Fuehrung::Alle}, {2, Fuehrung::Keiner}}, 0.0, 46, 1.1, 1.8, 2, true},
        {7, 1, {{3, Fuehrung::AlleOderKeiner}, {3, Fuehrung::Keiner}}, 0.1, 47, 1.1, 1.8, 1, true},
        {10, 5, {{0, Fuehrung::Alle}}, 0.2, 48, 1.1, 1.8, 1, false, 1},
        {7, 3, {{2, Fuehrung::Alle}, {3, Fuehrung::Keiner}}, 0.15, 49, 1.1, 1.8, 1, false, 1},
        {7, 3, {{2, Fuehrung::Alle}, {3, Fuehrung::Keiner}}, 0.15, 50, 1.1, 1.8, 1, false, 2}};
    for (const bool mitAnker : {false, true})
        for (const Fall &f : faelle) {
            std::mt19937 rng(f.seed);
            std::uniform_real_distribution<double> w(-10.0, 10.0), faktor(f.faktorVon, f.faktorBis);
            std::vector<schubmuster::LeitGenerator> kern(static_cast<size_t>(f.kern));
            const auto generator = [&](bool gleich) {
                const double v = w(rng), y = gleich ? v : w(rng);
                return Vektor{v, f.ohneY == 2 ? 0.0 : y, w(rng)};
            };
            for (size_t i = 0; i < kern.size(); ++i) {
                kern[i].lf = 58 + i;
                kern[i].x = generator(f.gleich && i > 0);
            }
            // Places 0 … leitende-1 lead load cases 1, 3, 5, …; the first of them moves nothing where it does not lead.
            // Of several per place, the k-th load case leads place k mod leitende.
            for (size_t k = 0; k < static_cast<size_t>(f.leitende * f.jePlatz); ++k) {
                schubmuster::LeitGenerator &g = kern[f.jePlatz == 1 ? (2 * k + 1) % kern.size() : k];
                g.fuehrt = static_cast<int>(k % static_cast<size_t>(f.leitende));
                const double c = faktor(rng);
                g.y = {c * g.x[0], c * g.x[1], c * g.x[2]};
            }
            if (f.leitende > 1)
                kern[1].x = {0.0, 0.0, 0.0};
            Vektor kernBasis{w(rng), w(rng), w(rng)};
            if (f.ohneY == 2)
                kernBasis[1] = 0.0;
            std::vector<schubmuster::VerbundTeil> teile(f.teile.size());
            size_t lf = 20;
            for (size_t t = 0; t < teile.size(); ++t) {
                teile[t].fuehrung = f.teile[t].second;
                teile[t].glied.basis = {w(rng), w(rng), w(rng)};
                if (f.ohneY == 2)
                    teile[t].glied.basis[1] = 0.0;
                for (int i = 0; i < f.teile[t].first; ++i) {
                    teile[t].glied.g.push_back(generator(f.gleich));
                    teile[t].glied.lf.push_back(lf++);
                }
            }
            // The combinations: per part the places it comes with (-1: none).
            std::vector<std::pair<size_t, int>> kombinationen;
            for (size_t t = 0; t < teile.size(); ++t) {
                if (teile[t].fuehrung != Fuehrung::Alle)
                    kombinationen.emplace_back(t, -1);
                if (teile[t].fuehrung != Fuehrung::Keiner)
                    for (int p = 0; p < f.leitende; ++p)
                        kombinationen.emplace_back(t, p);
            }
            const auto zustand = [&](size_t t, int p, const Bits &b) {
                return VerbundZustand(kern, kernBasis, teile[t], p, b);
            };
            const auto wahl = [&](size_t t, uint64_t muster) { return VerbundWahl(kern, teile[t], muster); };
            const Vektor tol{1e-9, 1e-9, 1e-9}, raster{f.raster, f.ohneY ? 0.0 : f.raster, f.raster};
            // Anchors: the magnitudes of three states of the first combinations with random load cases.
            std::vector<Vektor> anker;
            for (size_t i = 0; mitAnker && i < 3; ++i) {
                const auto &[t, platz] = kombinationen[i % kombinationen.size()];
                const Vektor v = zustand(t, platz, wahl(t, rng()));
                anker.push_back({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
            }
            schubmuster::Arbeit arbeit;
            for (int q = 0; q < 8; ++q) {
                const Vektor s{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
                std::vector<schubmuster::VerbundPunkt> front;
                ASSERT_TRUE(schubmuster::VerbundMuster(kern, kernBasis, teile, s, tol, 1u << 14, front, arbeit, raster,
                                                       mitAnker ? &anker : nullptr));
                ASSERT_EQ(arbeit.front.size(), front.size());
                for (size_t i = 0; i < front.size(); ++i) {
                    const schubmuster::VerbundPunkt &p = front[i];
                    ASSERT_NE(std::find(kombinationen.begin(), kombinationen.end(), std::make_pair(p.teil, p.platz)),
                              kombinationen.end())
                        << f.seed << " part " << p.teil << " place " << p.platz;
                    const Vektor v = zustand(p.teil, p.platz, p.bits);
                    EXPECT_TRUE(ImQuadranten(v, s, tol)) << f.seed << " q" << q;
                    for (size_t c = 0; c < 3; ++c)
                        EXPECT_NEAR(arbeit.front[i].v[c], s[c] * v[c], 1e-9) << f.seed << " q" << q;
                }
                for (const auto &[t, platz] : kombinationen) {
                    const size_t n = kern.size() + teile[t].glied.g.size();
                    const double kurz = f.raster * static_cast<double>(n + 1) + 1e-9;
                    for (uint64_t m = 0; m < (uint64_t{1} << n); ++m) {
                        const Vektor v = zustand(t, platz, wahl(t, m));
                        if (!ImQuadranten(v, s, tol))
                            continue;
                        bool gedeckt = false;
                        for (const schubmuster::VerbundPunkt &p : front)
                            gedeckt = gedeckt || Deckt(zustand(p.teil, p.platz, p.bits), v, s, kurz);
                        for (const Vektor &a : anker)
                            gedeckt = gedeckt || Deckt({s[0] * a[0], s[1] * a[1], s[2] * a[2]}, v, s, kurz);
                        ASSERT_TRUE(gedeckt) << "seed " << f.seed << " quadrant " << q << " part " << t << " place "
                                             << platz << " pattern " << m << (mitAnker ? " with anchors" : "");
                        if (f.raster > 0.0 || mitAnker)
                            continue;
                        for (const schubmuster::VerbundPunkt &p : front) {
                            const Vektor u = zustand(p.teil, p.platz, p.bits);
                            EXPECT_FALSE(Deckt(v, u, s, 0.0) && !Deckt(u, v, s, 0.0))
                                << "seed " << f.seed << " given state of part " << p.teil << " exceeded";
                        }
                    }
                }
            }
        }
}

TEST(SchubMuster, WahlFrontWieDieFrontenAllerKombinationen) {
    // A compound whose combinations take one action of each alternative group: with each shared leading load case
    // every choice of every group, and each group's leading choices with every choice of the others (a choice taken
    // favourable takes no part). Walked as one step per group, the fronts hold every combination's states: every
    // state inside the quadrant is matched or exceeded by a given one (within one raster step per step), each given
    // pattern is a state of the combination its leader and choices name and lies inside the quadrant, and without a
    // raster none is exceeded. Load cases across bit 64; with and without anchors (a state is then matched by a
    // given one or by an anchor).
    struct Fall {
        int kern, leitende;
        std::vector<int> gruppen; // choices per group
        int leitendeWahlen;       // per group its first choices that lead
        double raster;
        unsigned seed;
    };
    const std::vector<Fall> faelle = {{4, 2, {2, 2}, 2, 0.0, 41},    {5, 3, {3}, 3, 0.0, 42},
                                      {3, 1, {2, 2, 2}, 2, 0.0, 43}, {4, 2, {2, 3}, 1, 0.0, 44},
                                      {6, 4, {2, 2}, 0, 0.0, 45},    {4, 2, {3, 2}, 2, 0.2, 46},
                                      {2, 0, {2, 2, 2}, 2, 0.0, 47}, {5, 5, {4}, 4, 0.1, 48}};
    for (const bool mitAnker : {false, true})
        for (const Fall &f : faelle) {
            std::mt19937 rng(f.seed);
            std::uniform_real_distribution<double> w(-10.0, 10.0), faktor(1.1, 1.8);
            std::vector<schubmuster::LeitGenerator> kern(static_cast<size_t>(f.kern));
            for (size_t i = 0; i < kern.size(); ++i) {
                kern[i].lf = 58 + i;
                kern[i].x = {w(rng), w(rng), w(rng)};
            }
            for (size_t p = 0; p < static_cast<size_t>(f.leitende); ++p) {
                schubmuster::LeitGenerator &g = kern[p];
                g.fuehrt = static_cast<int>(p);
                const double c = faktor(rng);
                g.y = {c * g.x[0], c * g.x[1], c * g.x[2]};
            }
            const Vektor kernBasis{w(rng), w(rng), w(rng)};
            std::vector<schubmuster::WahlGruppe> gruppen(f.gruppen.size());
            size_t lf = 20;
            size_t leiter = static_cast<size_t>(f.leitende);
            std::vector<std::pair<size_t, size_t>> leiterVon(leiter, {SIZE_MAX, 0}); // per leader: group, choice
            for (size_t g = 0; g < gruppen.size(); ++g)
                for (int o = 0; o < f.gruppen[g]; ++o) {
                    schubmuster::WahlGruppe &wg = gruppen[g];
                    wg.lf.push_back(lf++);
                    wg.x.push_back({w(rng), w(rng), w(rng)});
                    const bool leitet = o < f.leitendeWahlen;
                    const double c = faktor(rng);
                    wg.y.push_back(leitet ? Vektor{c * wg.x.back()[0], c * wg.x.back()[1], c * wg.x.back()[2]}
                                          : Vektor{});
                    wg.fuehrt.push_back(leitet ? o : -1);
                    if (leitet)
                        leiterVon.emplace_back(g, static_cast<size_t>(o));
                }
            // A combination: its leader and per group its choice (-1: its leader's group).
            using Kombination = std::pair<size_t, std::vector<int>>;
            std::vector<Kombination> kombinationen;
            const auto jedeWahl = [&](size_t ohne, size_t l) {
                std::vector<int> c(gruppen.size(), 0);
                if (ohne < c.size())
                    c[ohne] = -1;
                for (;;) {
                    kombinationen.emplace_back(l, c);
                    size_t g = 0;
                    for (; g < c.size(); ++g) {
                        if (g == ohne)
                            continue;
                        if (++c[g] < f.gruppen[g])
                            break;
                        c[g] = 0;
                    }
                    if (g == c.size())
                        break;
                }
            };
            for (size_t l = 0; l < leiterVon.size(); ++l)
                jedeWahl(leiterVon[l].first, l);
            // Its state with the load cases in b unfavourable.
            const auto zustand = [&](const Kombination &k, const Bits &b) {
                Vektor v = kernBasis;
                const auto dazu = [&](const Vektor &x, size_t l) {
                    if (b[l / 64] >> (l % 64) & 1)
                        for (size_t c = 0; c < 3; ++c)
                            v[c] += x[c];
                };
                for (size_t i = 0; i < kern.size(); ++i)
                    dazu(static_cast<size_t>(kern[i].fuehrt) == k.first && kern[i].fuehrt >= 0 ? kern[i].y : kern[i].x,
                         kern[i].lf);
                for (size_t g = 0; g < gruppen.size(); ++g) {
                    const bool fuehrt = leiterVon[k.first].first == g;
                    const size_t o = fuehrt ? leiterVon[k.first].second : static_cast<size_t>(k.second[g]);
                    dazu(fuehrt ? gruppen[g].y[o] : gruppen[g].x[o], gruppen[g].lf[o]);
                }
                return v;
            };
            // Its load cases, and a choice of them (bit i: the i-th) as bits.
            const auto lastfaelle = [&](const Kombination &k) {
                std::vector<size_t> l;
                for (const auto &g : kern)
                    l.push_back(g.lf);
                for (size_t g = 0; g < gruppen.size(); ++g)
                    l.push_back(gruppen[g].lf[leiterVon[k.first].first == g ? leiterVon[k.first].second
                                                                            : static_cast<size_t>(k.second[g])]);
                return l;
            };
            const auto wahl = [](const std::vector<size_t> &l, uint64_t m) {
                Bits b{0, 0};
                for (size_t i = 0; i < l.size(); ++i)
                    if (m >> i & 1)
                        b[l[i] / 64] |= uint64_t{1} << (l[i] % 64);
                return b;
            };
            // The combination a given pattern names: its leader, its choices by its load cases (none: the first).
            const auto benannt = [&](const schubmuster::WahlPunkt &p) {
                Kombination k{static_cast<size_t>(p.leitet), std::vector<int>(gruppen.size(), 0)};
                for (size_t g = 0; g < gruppen.size(); ++g) {
                    if (leiterVon[k.first].first == g) {
                        k.second[g] = -1;
                        continue;
                    }
                    for (size_t o = 0; o < gruppen[g].lf.size(); ++o)
                        if (p.bits[gruppen[g].lf[o] / 64] >> (gruppen[g].lf[o] % 64) & 1)
                            k.second[g] = static_cast<int>(o);
                }
                return k;
            };
            const Vektor tol{1e-9, 1e-9, 1e-9}, raster{f.raster, f.raster, f.raster};
            std::vector<Vektor> anker;
            for (size_t i = 0; mitAnker && i < 3; ++i) {
                const Kombination &k = kombinationen[i % kombinationen.size()];
                const Vektor v = zustand(k, wahl(lastfaelle(k), rng()));
                anker.push_back({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
            }
            schubmuster::Arbeit arbeit;
            const double kurz = f.raster * static_cast<double>(kern.size() + gruppen.size() + 1) + 1e-9;
            for (int q = 0; q < 8; ++q) {
                const Vektor s{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
                std::vector<schubmuster::WahlPunkt> front;
                ASSERT_TRUE(schubmuster::WahlMuster(kern, kernBasis, gruppen, s, tol, 1u << 14, front, arbeit, raster,
                                                    mitAnker ? &anker : nullptr));
                ASSERT_EQ(arbeit.front.size(), front.size());
                std::vector<Vektor> gegeben;
                for (size_t i = 0; i < front.size(); ++i) {
                    const Kombination k = benannt(front[i]);
                    ASSERT_NE(std::find(kombinationen.begin(), kombinationen.end(), k), kombinationen.end())
                        << f.seed << " leader " << k.first;
                    // Only the combination's own load cases.
                    Bits rest = front[i].bits;
                    for (const size_t l : lastfaelle(k))
                        rest[l / 64] &= ~(uint64_t{1} << (l % 64));
                    EXPECT_EQ(rest, (Bits{0, 0})) << f.seed;
                    gegeben.push_back(zustand(k, front[i].bits));
                    EXPECT_TRUE(ImQuadranten(gegeben.back(), s, tol)) << f.seed << " q" << q;
                    for (size_t c = 0; c < 3; ++c)
                        EXPECT_NEAR(arbeit.front[i].v[c], s[c] * gegeben.back()[c], 1e-9) << f.seed << " q" << q;
                }
                for (const Kombination &k : kombinationen) {
                    const std::vector<size_t> l = lastfaelle(k);
                    for (uint64_t m = 0; m < (uint64_t{1} << l.size()); ++m) {
                        const Vektor v = zustand(k, wahl(l, m));
                        if (!ImQuadranten(v, s, tol))
                            continue;
                        bool gedeckt = false;
                        for (const Vektor &u : gegeben)
                            gedeckt = gedeckt || Deckt(u, v, s, kurz);
                        for (const Vektor &a : anker)
                            gedeckt = gedeckt || Deckt({s[0] * a[0], s[1] * a[1], s[2] * a[2]}, v, s, kurz);
                        ASSERT_TRUE(gedeckt) << "seed " << f.seed << " quadrant " << q << " leader " << k.first
                                             << " pattern " << m << (mitAnker ? " with anchors" : "");
                        if (f.raster > 0.0 || mitAnker)
                            continue;
                        for (const Vektor &u : gegeben)
                            EXPECT_FALSE(Deckt(v, u, s, 0.0) && !Deckt(u, v, s, 0.0))
                                << "seed " << f.seed << " a given state exceeded";
                    }
                }
            }
        }
}

TEST(SchubMuster, EineZuGrosseVerbundFrontGibtKeineMuster) {
    std::vector<schubmuster::LeitGenerator> kern(10);
    for (size_t i = 0; i < kern.size(); ++i) {
        kern[i].lf = i;
        kern[i].x = {1.0 + 0.37 * static_cast<double>(i), -(1.0 + 0.37 * static_cast<double>(i)), 0.0};
    }
    kern[3].fuehrt = 0;
    kern[3].y = {5.0, 5.0, 0.0};
    const std::vector<schubmuster::VerbundTeil> teile(1, {{}, schubmuster::VerbundTeil::Fuehrung::AlleOderKeiner});
    std::vector<schubmuster::VerbundPunkt> front;
    schubmuster::Arbeit arbeit;
    EXPECT_FALSE(schubmuster::VerbundMuster(kern, {0.0, 100.0, 0.0}, teile, {1.0, 1.0, 0.0}, {1e-9, 1e-9, 0.0}, 16,
                                            front, arbeit));
    EXPECT_TRUE(front.empty());
    EXPECT_TRUE(schubmuster::VerbundMuster(kern, {0.0, 100.0, 0.0}, teile, {1.0, 1.0, 0.0}, {1e-9, 1e-9, 0.0}, 1u << 12,
                                           front, arbeit));
    EXPECT_GT(front.size(), 16u);
}

namespace {

// a matches or exceeds b in every magnitude, up to eps (the design reads magnitudes: a state of any quadrant stands
// for those it matches so).
bool DecktBetraege(const Vektor &a, const Vektor &b, double eps) {
    for (size_t c = 0; c < 3; ++c)
        if (std::fabs(a[c]) < std::fabs(b[c]) - eps)
            return false;
    return true;
}

} // namespace

TEST(SchubMuster, GegensinnigeQuerkraefteAmRandGebenDieGleichsinnigenQuadranten) {
    // Load cases that move the shear at the point and at the other section alike (those away from the stretch
    // between the two), beside a few that move them apart (loads between), and a base of either kind. Where the two
    // shears take opposite signs, a state whose sum of the two (signed by the quadrant) stays within the tolerances
    // lies at the edge of a quadrant of equal signs, whose walk gives one that matches it: the walks of opposite
    // shears leave such states out. Over all quadrants together every state is matched in every magnitude by a given
    // one, each given one lies in its quadrant, and where every load case and the base move both alike the quadrants
    // of opposite shears give nothing. Checked against every state of one combination (ParetoMuster), of every member
    // of a family (FamilienMuster) and of every combination of a compound with a split leading action
    // (VerbundMuster).
    struct Fall {
        int gleich, getrennt; // load cases moving both shears alike, and apart
        bool basisGleich;
        unsigned seed;
    };
    // The first: the two that cancel alone, whose state of both (no shear, the most torsion) only the edges hold.
    const std::vector<Fall> faelle = {{0, 0, true, 50},  {8, 0, true, 51},  {10, 0, true, 52}, {7, 2, true, 53},
                                      {6, 3, false, 54}, {9, 1, false, 55}, {5, 0, false, 56}};
    const Vektor tol{1e-9, 1e-9, 1e-9};
    const auto quadrant = [](int q) {
        return Vektor{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.seed);
        std::mt19937 rng(f.seed);
        std::uniform_real_distribution<double> w(-10.0, 10.0);
        std::vector<Vektor> g;
        for (int i = 0; i < f.gleich; ++i) {
            const double v = w(rng);
            g.push_back({v, v, i % 3 == 0 ? 0.0 : w(rng)});
        }
        // Two that cancel each other's shears: with a base of no shear, states of no shear and of torsion lie in every
        // quadrant's edge.
        const double aufheben = w(rng);
        g.push_back({aufheben, aufheben, 1.0 + std::fabs(w(rng))});
        g.push_back({-aufheben, -aufheben, 1.0 + std::fabs(w(rng))});
        for (int i = 0; i < f.getrennt; ++i)
            g.push_back({w(rng), w(rng), w(rng)});
        const double b = f.basisGleich ? 0.0 : w(rng);
        const Vektor basis{b, f.basisGleich ? b : w(rng), w(rng)};
        const bool alleGleich = f.getrennt == 0 && f.basisGleich;
        const size_t n = g.size();
        schubmuster::Arbeit arbeit;

        // One combination.
        std::vector<Vektor> gegeben;
        for (int q = 0; q < 8; ++q) {
            const Vektor s = quadrant(q);
            std::vector<Bits> front;
            const size_t punkte = arbeit.frontPunkte;
            ParetoMuster(g, basis, s, tol, front, 1u << 12, arbeit);
            // Not walked at all.
            if (alleGleich && s[0] * s[1] < 0.0) {
                EXPECT_TRUE(front.empty() && arbeit.frontPunkte == punkte) << "quadrant " << q;
            }
            for (const Bits &m : front) {
                const Vektor v = Summe(g, basis, m[0]);
                EXPECT_TRUE(ImQuadranten(v, s, tol)) << "quadrant " << q;
                gegeben.push_back(v);
            }
        }
        for (uint64_t p = 0; p < (uint64_t{1} << n); ++p) {
            const Vektor v = Summe(g, basis, p);
            ASSERT_TRUE(std::any_of(gegeben.begin(), gegeben.end(),
                                    [&](const Vektor &u) { return DecktBetraege(u, v, 1e-9); }))
                << "pattern " << p;
        }

        // A family: the load cases shared, and two members with one own load case each (one alike, one apart).
        Familie fam;
        fam.kern = g;
        for (size_t i = 0; i < n; ++i)
            fam.kernLf.push_back(i);
        fam.kernBasis = basis;
        fam.glieder.resize(2);
        const double e = w(rng);
        fam.glieder[0].g.push_back({e, e, w(rng)});
        fam.glieder[0].lf.push_back(n);
        fam.glieder[1].g.push_back(alleGleich ? Vektor{-e, -e, w(rng)} : Vektor{w(rng), w(rng), w(rng)});
        fam.glieder[1].lf.push_back(n + 1);
        gegeben.clear();
        for (int q = 0; q < 8; ++q) {
            const Vektor s = quadrant(q);
            std::vector<std::pair<size_t, Bits>> front;
            ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12,
                                                    front, arbeit));
            if (alleGleich && s[0] * s[1] < 0.0) {
                EXPECT_TRUE(front.empty()) << "family, quadrant " << q;
            }
            for (const auto &[m, bits] : front) {
                const Vektor v = fam.Zustand(m, bits);
                EXPECT_TRUE(ImQuadranten(v, s, tol)) << "family, quadrant " << q;
                gegeben.push_back(v);
            }
        }
        for (size_t m = 0; m < fam.glieder.size(); ++m)
            for (const Bits &wahl : fam.Wahlen(m)) {
                const Vektor v = fam.Zustand(m, wahl);
                ASSERT_TRUE(std::any_of(gegeben.begin(), gegeben.end(),
                                        [&](const Vektor &u) { return DecktBetraege(u, v, 1e-9); }))
                    << "family member " << m;
            }

        // A compound: the load cases shared, the first three of them one leading place (a split action, each with
        // its leading factor 1.5 times the others'), one part that comes with it and one that leads with its own.
        std::vector<schubmuster::LeitGenerator> kern(n);
        for (size_t i = 0; i < n; ++i) {
            kern[i].lf = i;
            kern[i].x = g[i];
            if (i < 3) {
                kern[i].fuehrt = 0;
                kern[i].y = {1.5 * g[i][0], 1.5 * g[i][1], 1.5 * g[i][2]};
            }
        }
        using Fuehrung = schubmuster::VerbundTeil::Fuehrung;
        std::vector<schubmuster::VerbundTeil> teile(2);
        teile[0].fuehrung = Fuehrung::Alle;
        teile[1].fuehrung = Fuehrung::Keiner;
        teile[1].glied = fam.glieder[0];
        const std::vector<std::pair<size_t, int>> kombinationen = {{0, 0}, {1, -1}};
        const auto zustand = [&](size_t t, int platz, const Bits &bits) {
            Vektor v = basis;
            const auto dazu = [&](const Vektor &x, size_t l) {
                if (bits[l / 64] >> (l % 64) & 1)
                    for (size_t c = 0; c < 3; ++c)
                        v[c] += x[c];
            };
            for (const schubmuster::LeitGenerator &k : kern)
                dazu(k.fuehrt == platz && platz >= 0 ? k.y : k.x, k.lf);
            for (size_t i = 0; i < teile[t].glied.g.size(); ++i)
                dazu(teile[t].glied.g[i], teile[t].glied.lf[i]);
            return v;
        };
        gegeben.clear();
        for (int q = 0; q < 8; ++q) {
            const Vektor s = quadrant(q);
            std::vector<schubmuster::VerbundPunkt> front;
            ASSERT_TRUE(schubmuster::VerbundMuster(kern, basis, teile, s, tol, 1u << 14, front, arbeit));
            if (alleGleich && s[0] * s[1] < 0.0) {
                EXPECT_TRUE(front.empty()) << "compound, quadrant " << q;
            }
            for (const schubmuster::VerbundPunkt &p : front) {
                const Vektor v = zustand(p.teil, p.platz, p.bits);
                EXPECT_TRUE(ImQuadranten(v, s, tol)) << "compound, quadrant " << q;
                gegeben.push_back(v);
            }
        }
        for (const auto &[t, platz] : kombinationen) {
            const size_t zahl = n + teile[t].glied.g.size();
            for (uint64_t m = 0; m < (uint64_t{1} << zahl); ++m) {
                Bits bits{0, 0};
                for (size_t i = 0; i < n; ++i)
                    if (m >> i & 1)
                        bits[0] |= uint64_t{1} << kern[i].lf;
                for (size_t i = 0; i < teile[t].glied.lf.size(); ++i)
                    if (m >> (n + i) & 1)
                        bits[0] |= uint64_t{1} << teile[t].glied.lf[i];
                const Vektor v = zustand(t, platz, bits);
                ASSERT_TRUE(std::any_of(gegeben.begin(), gegeben.end(),
                                        [&](const Vektor &u) { return DecktBetraege(u, v, 1e-9); }))
                    << "compound part " << t << " pattern " << m;
            }
        }
    }
}

TEST(SchubMuster, FamilienAnkerUndRasterDeckenJedesMuster) {
    // A family's walk with anchors (magnitudes of states that stand for all they match) and with or without a raster:
    // every state of every member inside the quadrant has a given one that falls short of it by less than one raster
    // step per thinning, or an anchor that holds it in magnitude; each given state lies in its quadrant. Load cases
    // mostly move the two shears alike, so that in the quadrants of opposite shears each shear's reach is bounded by
    // what their sum can reach. Checked against every state of every member.
    struct Fall {
        int gleich, getrennt; // shared load cases moving both shears alike, and apart
        double raster;
        unsigned seed;
    };
    const std::vector<Fall> faelle = {{7, 1, 0.0, 71}, {6, 2, 0.05, 72}, {8, 0, 0.0, 73}, {5, 3, 0.1, 74},
                                      {9, 1, 0.02, 75}};
    const Vektor tol{1e-9, 1e-9, 1e-9};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.seed);
        std::mt19937 rng(f.seed);
        std::uniform_real_distribution<double> w(-10.0, 10.0);
        Familie fam;
        for (int i = 0; i < f.gleich + f.getrennt; ++i) {
            const double v = w(rng);
            fam.kern.push_back(i < f.gleich ? Vektor{v, v, i % 3 == 0 ? 0.0 : w(rng)} : Vektor{v, w(rng), w(rng)});
            fam.kernLf.push_back(static_cast<size_t>(i));
        }
        fam.kernBasis = {w(rng), w(rng), w(rng)};
        const size_t n = fam.kern.size();
        for (size_t m = 0; m < 3; ++m) {
            schubmuster::FamilienGlied g;
            for (size_t i = 0; i < 2; ++i) {
                const double v = w(rng);
                g.g.push_back({v, m == 2 && i == 1 ? w(rng) : v, w(rng)});
                g.lf.push_back(n + 2 * m + i);
            }
            g.basis = {0.1 * w(rng), 0.1 * w(rng), 0.1 * w(rng)};
            fam.glieder.push_back(g);
        }
        // Anchors: the magnitudes of a few states of the members, a little raised.
        std::vector<Vektor> anker;
        for (size_t m = 0; m < fam.glieder.size(); ++m) {
            const std::vector<Bits> wahlen = fam.Wahlen(m);
            for (int k = 0; k < 2; ++k) {
                const Vektor v = fam.Zustand(m, wahlen[static_cast<size_t>(rng()) % wahlen.size()]);
                anker.push_back({std::fabs(v[0]) + 0.5, std::fabs(v[1]) + 0.5, std::fabs(v[2]) + 0.5});
            }
        }
        const Vektor raster{f.raster, f.raster, f.raster};
        const double kurz = f.raster * static_cast<double>(n + 3);
        schubmuster::Arbeit arbeit;
        size_t mitAnker = 0, ohneAnker = 0;
        for (int q = 0; q < 8; ++q) {
            const Vektor s{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
            std::vector<std::pair<size_t, Bits>> front, ohne;
            ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12,
                                                    ohne, arbeit, raster));
            ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12,
                                                    front, arbeit, raster, &anker));
            ohneAnker += ohne.size();
            mitAnker += front.size();
            // a.front holds the given patterns' points, signed by the quadrant.
            ASSERT_EQ(arbeit.front.size(), front.size());
            for (size_t i = 0; i < front.size(); ++i) {
                const Vektor v = fam.Zustand(front[i].first, front[i].second);
                EXPECT_TRUE(ImQuadranten(v, s, tol)) << "quadrant " << q;
                for (size_t c = 0; c < 3; ++c)
                    EXPECT_NEAR(arbeit.front[i].v[c], s[c] * v[c], 1e-9);
            }
            for (size_t m = 0; m < fam.glieder.size(); ++m)
                for (const Bits &wahl : fam.Wahlen(m)) {
                    const Vektor v = fam.Zustand(m, wahl);
                    if (!ImQuadranten(v, s, tol))
                        continue;
                    bool gedeckt = std::any_of(anker.begin(), anker.end(),
                                               [&](const Vektor &a) { return DecktBetraege(a, v, 1e-9); });
                    for (size_t i = 0; i < front.size() && !gedeckt; ++i)
                        gedeckt = Deckt(fam.Zustand(front[i].first, front[i].second), v, s, kurz + 1e-9);
                    ASSERT_TRUE(gedeckt) << "quadrant " << q << ", member " << m;
                }
        }
        EXPECT_LT(mitAnker, ohneAnker);
    }
}

TEST(SchubMuster, FamilienAnkerMitDerReichweiteDerSumme) {
    // Where the shears take opposite signs, load cases that move both alike leave their sum: here it never passes
    // 1.5 (the base's 0.5 and the one load case between, 1), so no state of that quadrant exceeds 1.5 in either
    // shear, however far each reaches alone (11). An anchor of 1.6 in both shears holds every state there: the walk
    // gives none and thins no point. An anchor of 1.4 holds the state of 1.5 at the point, 0 at the other section
    // (the base with the load between) in neither shear: it is given.
    Familie fam;
    fam.kern = {{3.0, 3.0, 0.0}, {5.0, 5.0, 0.0}, {-4.0, -4.0, 0.0}, {2.0, 2.0, 0.0}, {1.0, 0.0, 0.0}};
    fam.kernLf = {0, 1, 2, 3, 4};
    fam.kernBasis = {0.5, 0.0, 0.0};
    fam.glieder.resize(2);
    fam.glieder[0].g = {{0.5, 0.5, 0.0}};
    fam.glieder[0].lf = {5};
    fam.glieder[1].g = {{-1.0, -1.0, 0.0}};
    fam.glieder[1].lf = {6};
    const Vektor s{1.0, -1.0, 0.0}, tol{1e-9, 1e-9, 1e-9};
    schubmuster::Arbeit arbeit;
    std::vector<std::pair<size_t, Bits>> front;
    ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12, front,
                                            arbeit));
    EXPECT_FALSE(front.empty());
    const std::vector<Vektor> hoch{{1.6, 1.6, 0.0}}, knapp{{1.4, 1.6, 0.0}};
    const size_t punkte = arbeit.frontPunkte;
    ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12, front,
                                            arbeit, {}, &hoch));
    EXPECT_TRUE(front.empty());
    EXPECT_EQ(arbeit.frontPunkte, punkte);
    ASSERT_TRUE(schubmuster::FamilienMuster(fam.kern, fam.kernLf, fam.kernBasis, fam.glieder, s, tol, 1u << 12, front,
                                            arbeit, {}, &knapp));
    EXPECT_TRUE(std::any_of(front.begin(), front.end(), [&](const auto &p) {
        const Vektor v = fam.Zustand(p.first, p.second);
        return std::fabs(v[0] - 1.5) < 1e-9 && std::fabs(v[1]) < 1e-9;
    }));
}

TEST(SchubMuster, EineZuGrosseFrontWirdAufEinemRasterAusgeduennt) {
    // 14 generators along the anti-diagonal of the first quadrant: 2^14 patterns, none exceeding another. With room
    // for 64 the front keeps at most 64, and every pattern has one kept within an eighth of the span below it.
    std::vector<Vektor> g;
    for (int i = 0; i < 14; ++i)
        g.push_back({1.0 + 0.37 * i, -(1.0 + 0.37 * i), 0.0});
    const Vektor basis{0.0, 100.0, 0.0};
    const Vektor s{1.0, 1.0, 0.0};
    const Vektor tol{1e-9, 1e-9, 0.0};
    std::vector<Bits> front;
    ParetoMuster(g, basis, s, tol, front, 64);
    ASSERT_FALSE(front.empty());
    EXPECT_LE(front.size(), 64u);
    double spanne = 0.0;
    for (const Vektor &x : g)
        spanne += std::fabs(x[0]);
    for (uint64_t p = 0; p < (uint64_t{1} << g.size()); ++p) {
        const Vektor v = Summe(g, basis, p);
        bool gedeckt = false;
        for (const Bits &b : front)
            gedeckt = gedeckt || Deckt(Summe(g, basis, b[0]), v, s, spanne / 8.0);
        ASSERT_TRUE(gedeckt) << p;
    }
}

TEST(SchubMuster, RasterUndAnkerDeckenJedesMuster) {
    // A walk with a raster per step and anchors: every pattern in the quadrant has a given one that falls short of
    // it by less than one raster step per walked generator, or an anchor that holds it; the raster and the anchors
    // give fewer patterns than the exact front. Half the runs have no raster step in the second component: its values
    // are compared as they are.
    std::mt19937 zufall(11);
    std::uniform_real_distribution<double> wert(-4.0, 6.0);
    for (int lauf = 0; lauf < 12; ++lauf) {
        std::vector<Vektor> g(13);
        for (Vektor &x : g)
            x = {wert(zufall), wert(zufall), wert(zufall)};
        const Vektor basis{1.0, 2.0, 0.5}, s{1.0, 1.0, 1.0}, tol{1e-9, 1e-9, 1e-9};
        const Vektor raster{0.05, lauf % 2 == 0 ? 0.05 : 0.0, 0.05};
        // Anchors: two patterns' sums, signed by the quadrant.
        const std::vector<Vektor> anker{Summe(g, basis, 0x0F0F), Summe(g, basis, 0x1234)};
        std::vector<Bits> exakt, grob;
        schubmuster::Arbeit a;
        ParetoMuster(g, basis, s, tol, exakt, 1u << 12, a);
        ParetoMuster(g, basis, s, tol, grob, 1u << 12, a, raster, &anker);
        EXPECT_LE(grob.size(), exakt.size());
        const double kurz = 0.05 * static_cast<double>(g.size());
        for (uint64_t p = 0; p < (uint64_t{1} << g.size()); ++p) {
            const Vektor v = Summe(g, basis, p);
            if (!ImQuadranten(v, s, tol))
                continue;
            bool gedeckt =
                std::any_of(anker.begin(), anker.end(), [&](const Vektor &x) { return Deckt(x, v, s, 0.0); });
            for (size_t i = 0; i < grob.size() && !gedeckt; ++i)
                gedeckt = Deckt(Summe(g, basis, grob[i][0]), v, s, kurz);
            ASSERT_TRUE(gedeckt) << "run " << lauf << ", pattern " << p;
        }
    }
}

TEST(SchubMuster, EinUeberlaufDerFrontMeldetWasErUeberDasRasterAusduennt) {
    // 13 generators spread over the first quadrant: more patterns on the front than the bound of 16 holds, so the
    // walk thins on a raster coarser than the one asked for (0: exact, or a small one per step). A caller raises
    // each given pattern by the raster per step and by what the walk reports beyond it: then every pattern in the
    // quadrant has a given one at least as large in each magnitude, checked against all 2^13. The raise without the
    // report falls short for some pattern (a state dropped would be designed smaller than one kept).
    std::mt19937 zufall(5);
    std::uniform_real_distribution<double> wert(-4.0, 6.0);
    for (int lauf = 0; lauf < 6; ++lauf) {
        std::vector<Vektor> g(13);
        for (Vektor &x : g)
            x = {wert(zufall), wert(zufall), wert(zufall)};
        const Vektor basis{1.0, 2.0, 0.5}, s{1.0, 1.0, 1.0}, tol{1e-9, 1e-9, 1e-9};
        const Vektor raster = lauf % 2 == 0 ? Vektor{} : Vektor{0.002, 0.002, 0.002};
        std::vector<Bits> front;
        schubmuster::Arbeit a;
        Vektor mehr{-1.0, -1.0, -1.0};
        ParetoMuster(g, basis, s, tol, front, 16, a, raster, nullptr, &mehr);
        ASSERT_LE(front.size(), 16u);
        const double schritte = static_cast<double>(schubmuster::GemischteSchritte(g, s));
        ASSERT_GT(mehr[0] + mehr[1] + mehr[2], 0.0) << "run " << lauf << ": the front never passed its bound";
        std::vector<Vektor> gegeben;
        for (const Bits &b : front)
            gegeben.push_back(Summe(g, basis, b[0]));
        const auto gedeckt = [&](const Vektor &v, bool mitMehr) {
            return std::any_of(gegeben.begin(), gegeben.end(), [&](const Vektor &u) {
                for (size_t c = 0; c < 3; ++c)
                    if (u[c] + schritte * raster[c] + (mitMehr ? mehr[c] : 0.0) < v[c] - 1e-9)
                        return false;
                return true;
            });
        };
        bool ohneKnapp = false;
        for (uint64_t p = 0; p < (uint64_t{1} << g.size()); ++p) {
            const Vektor v = Summe(g, basis, p);
            if (!ImQuadranten(v, s, tol))
                continue;
            ASSERT_TRUE(gedeckt(v, true)) << "run " << lauf << ", pattern " << p;
            ohneKnapp = ohneKnapp || !gedeckt(v, false);
        }
        EXPECT_TRUE(ohneKnapp) << "run " << lauf;
    }
    // A front within its bound reports nothing beyond its raster.
    std::vector<Vektor> g{{1.0, 2.0, 3.0}, {-1.0, 2.0, 0.5}, {2.0, -1.0, 1.0}};
    Vektor mehr{1.0, 1.0, 1.0};
    std::vector<Bits> front;
    schubmuster::Arbeit a;
    ParetoMuster(g, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {1e-9, 1e-9, 1e-9}, front, 48, a, {0.01, 0.01, 0.01}, nullptr,
                 &mehr);
    EXPECT_EQ(mehr, (Vektor{0.0, 0.0, 0.0}));
}

TEST(SchubMuster, OrdnenWieSortieren) {
    // Keys as the thinning packs them (the high bytes mostly shared, the low ones spread), a few, many, repeated,
    // all equal and the whole range: in the order std::sort gives.
    std::mt19937_64 zufall(3);
    for (const size_t n : {0u, 1u, 255u, 256u, 3000u, 20000u})
        for (int art = 0; art < 4; ++art) {
            std::vector<uint64_t> k(n), puffer;
            for (uint64_t &x : k) {
                const uint64_t z = zufall();
                x = art == 0   ? (uint64_t{0x7F12} << 48) | (z & 0xFFFFFFFFFF)
                    : art == 1 ? z % 7
                    : art == 2 ? uint64_t{42}
                               : z;
            }
            std::vector<uint64_t> erwartet = k;
            std::sort(erwartet.begin(), erwartet.end());
            // Keys whose two low bytes ascend as they come (a list and a place) need no pass over those bytes.
            std::vector<uint64_t> geordnet = k;
            for (size_t i = 0; i < geordnet.size(); ++i)
                geordnet[i] = (geordnet[i] & ~uint64_t{0xFFFF}) | (i & 0xFFFF);
            std::vector<uint64_t> erwartetGeordnet = geordnet;
            std::sort(erwartetGeordnet.begin(), erwartetGeordnet.end());
            schubmuster::Ordnen(k, puffer);
            ASSERT_EQ(k, erwartet) << n << " keys, kind " << art;
            if (n <= 0x10000) {
                schubmuster::Ordnen(geordnet, puffer, 2);
                ASSERT_EQ(geordnet, erwartetGeordnet) << n << " keys in order below, kind " << art;
            }
            // By the two high bytes alone: keys equal there keep their order (the std::sort of fewer than 256
            // keys orders them whole, which keeps that order too).
            std::vector<uint64_t> hoch = erwartet;
            std::shuffle(hoch.begin(), hoch.end(), zufall);
            std::vector<uint64_t> erwartetHoch = hoch;
            if (n < 256)
                std::sort(erwartetHoch.begin(), erwartetHoch.end());
            else
                std::stable_sort(erwartetHoch.begin(), erwartetHoch.end(),
                                 [](uint64_t a, uint64_t b) { return a >> 48 < b >> 48; });
            schubmuster::Ordnen(hoch, puffer, 6);
            ASSERT_EQ(hoch, erwartetHoch) << n << " keys by their high bytes, kind " << art;
        }
}

TEST(SchubMuster, GehalteneMitSchlupf) {
    // With a slack a kept state also matches states up to the slack larger in magnitude, whatever their signs (the
    // design reads magnitudes); a force the kept state has as 0 matches only 0.
    schubmuster::Gehaltene gehalten;
    gehalten.Schlupf({0.5, 0.5, 0.5, 0.5, 0.5});
    gehalten.Dazu(1, {10.0, -5.0, 2.0, 0.0, 1.0});
    struct Fall {
        schubmuster::Kraefte f;
        int art;
        bool erwartet;
    };
    const Fall faelle[] = {
        {{10.0, -5.0, 2.0, 0.0, 1.0}, 1, true},  // itself
        {{10.4, -5.4, 2.4, 0.0, 1.4}, 1, true},  // within the slack
        {{10.6, -5.0, 2.0, 0.0, 1.0}, 1, false}, // past it in one force
        {{-10.0, 5.0, 2.0, 0.0, -1.0}, 1, true}, // other signs
        {{10.0, -5.0, 2.0, 0.3, 1.0}, 1, false}, // a force the kept state has as 0
        {{3.0, -1.0, 0.0, 0.0, 0.0}, 1, true},   // smaller, zeros
        {{10.0, -5.0, 2.0, 0.0, 1.0}, 2, false}, // another kind
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(gehalten.Uebertroffen(f.art, f.f, f.f), f.erwartet)
            << f.f[0] << " " << f.f[1] << " " << f.f[2] << " " << f.f[3] << " " << f.f[4];
}

TEST(SchubMuster, GehalteneWieGegenJedenFrueheren) {
    // Random states of two kinds with forces of both signs and many zeros, kept one by one as the walk keeps them,
    // against the plain rule: a state is kept unless an earlier kept one of its kind has, in every force, at least its
    // magnitude, of either sign. A state with a force that is not finite is matched by none; the walk keeps it
    // without letting it match others.
    // Runs of one sign and kind keep long lists, whose blocks of entries are passed over by their largest forces.
    std::mt19937 zufall(7);
    std::uniform_int_distribution<int> stufe(-3, 3), artVon(1, 2), positiv(1, 7);
    for (int lauf = 0; lauf < 46; ++lauf) {
        const bool einerlei = lauf >= 40;
        const size_t n = einerlei ? 400 : 1 + static_cast<size_t>(lauf) * 7;
        schubmuster::Gehaltene gehalten;
        std::vector<std::pair<int, schubmuster::Kraefte>> behalten;
        for (size_t i = 0; i < n; ++i) {
            const int art = einerlei ? 1 : artVon(zufall);
            schubmuster::Kraefte f;
            for (double &x : f)
                x = (einerlei ? positiv(zufall) : stufe(zufall)) * 1.5;
            if (i % 17 == 5 && !einerlei)
                f[i % 5] = std::numeric_limits<double>::quiet_NaN();
            bool endlich = true;
            for (const double x : f)
                endlich = endlich && std::isfinite(x);
            bool erwartet = false;
            for (const auto &[a, t] : behalten) {
                bool ueber = a == art && endlich;
                for (size_t c = 0; c < 5 && ueber; ++c)
                    ueber = std::fabs(t[c]) >= std::fabs(f[c]);
                erwartet = erwartet || ueber;
            }
            ASSERT_EQ(gehalten.Uebertroffen(art, f, f), erwartet) << "run " << lauf << ", state " << i;
            // The walk keeps every state that is not matched, one with a force that is not finite too.
            if (!erwartet)
                gehalten.Dazu(art, f);
            if (!erwartet && endlich)
                behalten.emplace_back(art, f);
        }
    }
}

TEST(SchubMuster, VieleGehalteneUndKraefteInSchrankenWieGegenJedenFrueheren) {
    // Thousands of states of one kind near a surface of equal sums (most of them are kept: their cells are made
    // anew several times as the list grows and its range widens), with forces of both signs, zeros, and whole runs
    // of states repeating an earlier one. Each state is asked within bounds first: no kept state matches any force
    // within the bounds (Keiner), one matches them all (Uebertroffen), or it depends (Unklar); then with its exact
    // forces, against the plain rule over every earlier kept state.
    std::mt19937 zufall(11);
    std::uniform_real_distribution<double> anteil(0.0, 1.0);
    std::uniform_int_distribution<int> zeichen(0, 5);
    for (const double breite : {1e-9, 0.3}) {
        schubmuster::Gehaltene gehalten;
        std::vector<schubmuster::Kraefte> behalten;
        const auto matcht = [&behalten](const schubmuster::Kraefte &, const schubmuster::Kraefte &betrag) {
            for (const schubmuster::Kraefte &t : behalten) {
                bool ueber = true;
                for (size_t c = 0; c < 5 && ueber; ++c)
                    ueber = std::fabs(t[c]) >= betrag[c];
                if (ueber)
                    return true;
            }
            return false;
        };
        size_t keiner = 0, uebertroffen = 0, neu = 0;
        for (size_t i = 0; i < 4000; ++i) {
            schubmuster::Kraefte f;
            if (i % 10 == 9 && !behalten.empty()) {
                f = behalten[i % behalten.size()];
            } else {
                // Magnitudes a hundred apart in range, their sum near 1, 2 or 3 (scaled): a large front.
                double summe = 0.0;
                for (double &x : f) {
                    x = anteil(zufall);
                    summe += x;
                }
                const double ziel = 1.0 + static_cast<double>(i % 3);
                for (size_t c = 0; c < 5; ++c) {
                    f[c] *= ziel / summe * (c == 2 ? 100.0 : 1.0);
                    const int z = zeichen(zufall);
                    if (z == 0 && c >= 3)
                        f[c] = 0.0;
                    else if (z == 1 && c != 2)
                        f[c] = -f[c];
                }
            }
            schubmuster::Kraefte lo = f, hi = f, klein{}, gross{};
            for (size_t c = 0; c < 5; ++c) {
                const double d = f[c] == 0.0 ? 0.0 : breite * std::fabs(f[c]) * anteil(zufall);
                lo[c] = f[c] - (f[c] > 0.0 ? d : 0.0);
                hi[c] = f[c] + (f[c] < 0.0 ? d : 0.0);
                klein[c] = std::min(std::fabs(lo[c]), std::fabs(hi[c]));
                gross[c] = std::max(std::fabs(lo[c]), std::fabs(hi[c]));
            }
            using B = schubmuster::Gehaltene::Befund;
            const B befund = gehalten.Pruefe(1, lo, hi);
            if (befund == B::Keiner) {
                ASSERT_FALSE(matcht(f, klein)) << "state " << i;
                ++keiner;
            } else if (befund == B::Uebertroffen) {
                ASSERT_TRUE(matcht(f, gross)) << "state " << i;
                ++uebertroffen;
            } else {
                ASSERT_TRUE(matcht(f, klein) && !matcht(f, gross)) << "state " << i;
            }
            schubmuster::Kraefte betrag;
            for (size_t c = 0; c < 5; ++c)
                betrag[c] = std::fabs(f[c]);
            const bool erwartet = matcht(f, betrag);
            ASSERT_EQ(gehalten.Uebertroffen(1, f, f), erwartet) << "state " << i;
            if (!erwartet) {
                gehalten.Dazu(1, f);
                behalten.push_back(f);
                ++neu;
            }
        }
        // The runs must have reached the cases they are for.
        EXPECT_GT(neu, 1000u);
        EXPECT_GT(keiner, 400u);
        EXPECT_GT(uebertroffen, 300u);
    }
}

TEST(SchubMuster, GehalteneJeRichtungWieGegenJedenFrueheren) {
    // Per direction designed the plain rule on the three forces that direction reads (shear at the point and at the
    // other section, torsion): a state is kept in a direction unless an earlier state has at least its magnitudes
    // there, and designed where it is kept in one. Both directions, z alone, y alone.
    std::mt19937 zufall(5);
    std::uniform_int_distribution<int> stufe(-9, 9);
    for (const auto &[z, y] : {std::pair{true, true}, std::pair{true, false}, std::pair{false, true}}) {
        schubmuster::GehalteneJeRichtung gehalten(z, y);
        std::vector<schubmuster::Kraefte> frueher;
        size_t nurEine = 0;
        for (size_t i = 0; i < 600; ++i) {
            schubmuster::Kraefte f;
            for (double &x : f)
                x = stufe(zufall) * 1.25;
            std::array<bool, 2> erwartet{true, true};
            for (size_t r = 0; r < 2; ++r) {
                if (!(r == 0 ? z : y))
                    continue;
                const size_t kraft[3] = {r, 2, 3 + r};
                erwartet[r] = std::any_of(frueher.begin(), frueher.end(), [&](const schubmuster::Kraefte &t) {
                    return std::all_of(std::begin(kraft), std::end(kraft),
                                       [&](size_t c) { return std::fabs(t[c]) >= std::fabs(f[c]); });
                });
            }
            ASSERT_EQ(gehalten.UebertroffenJe(1, f), erwartet) << "state " << i;
            ASSERT_EQ(gehalten.Uebertroffen(1, f, f), erwartet[0] && erwartet[1]) << "state " << i;
            nurEine += erwartet[0] != erwartet[1] ? 1 : 0;
            if (!erwartet[0] || !erwartet[1])
                gehalten.Dazu(1, f, {!erwartet[0], !erwartet[1]});
            frueher.push_back(f);
        }
        // Both directions: states matched in one direction only must have come.
        if (z && y) {
            EXPECT_GT(nurEine, 20u);
        }
    }
}

TEST(SchubMuster, GehalteneBeiUnsicherenKraeften) {
    // Forces known only within bounds: matched only where every force within them is. A bound across 0 is matched
    // by none, a force of exactly 0 by any.
    schubmuster::Gehaltene g;
    g.Dazu(1, {10.0, -5.0, 2.0, 0.0, 0.0});
    const auto frage = [&g](const schubmuster::Kraefte &lo, const schubmuster::Kraefte &hi) {
        return g.Uebertroffen(1, lo, hi);
    };
    EXPECT_TRUE(frage({9.9, -5.0, 0.0, 0.0, 0.0}, {10.0, -4.9, 0.0, 0.0, 0.0}));
    EXPECT_FALSE(frage({9.9, -5.0, 0.0, 0.0, 0.0}, {10.1, -4.9, 0.0, 0.0, 0.0})) << "upper bound above 10";
    EXPECT_FALSE(frage({9.9, -5.0, -0.1, 0.0, 0.0}, {10.0, -4.9, 0.1, 0.0, 0.0})) << "torsion bound across 0";
    EXPECT_FALSE(frage({9.9, -5.0, 0.0, 0.0, 0.1}, {10.0, -4.9, 0.0, 0.0, 0.1})) << "a force where the kept one has 0";
    EXPECT_TRUE(frage({-1.0, 1.0, -1.0, 0.0, 0.0}, {-1.0, 1.0, -1.0, 0.0, 0.0})) << "other signs, smaller";
    EXPECT_FALSE(g.Uebertroffen(2, {1.0, -1.0, 1.0, 0.0, 0.0}, {1.0, -1.0, 1.0, 0.0, 0.0})) << "the other kind";
}

namespace {

// One 3 m span (supports 24 cm wide, 30/60, C30/37, links and bars B500B) under 10 kN/m permanent and seven variable
// actions, each a point load, some with a torsional moment, several within d of a support: the shear at the point
// and at the section d from the face come from different patterns.
std::string Balken(const std::string &norm, const std::string &lasten, const std::vector<double> &felder = {3.0},
                   bool umlagern = false) {
    std::string xml = lies("einfeldtraeger_torsion.xml");
    const auto ersetze = [&xml](const std::string &von, const std::string &bis, const std::string &neu) {
        const size_t a = xml.find(von);
        const size_t b = xml.find(bis, a);
        EXPECT_NE(a, std::string::npos) << von;
        xml.replace(a, b + bis.size() - a, neu);
    };
    ersetze("<steu ", "/>", "<steu norm=\"" + norm + "\" nachweis=\"1\" />");
    std::string felderXml;
    double summe = 0.0;
    for (const double l : felder) {
        summe += l;
        felderXml += "<field length=\"" + std::to_string(l) +
                     "\"><support cx=\"0.0\" cz=\"-1.0\" cmy=\"0.0\" cy=\"-1.0\" cmz=\"0.0\" cmx=\"-1.0\" "
                     "breite=\"24.0\" /></field>";
    }
    ersetze("<field length=\"6.0\">", "</field>", felderXml);
    ersetze("<lasten>", "</lasten>",
            "<lasten><last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"10.0\" qe=\"10.0\" la=\"0.0\" "
            "ll=\"-2.0\" />" +
                lasten + "</lasten>");
    ersetze("<bewe l=\"6.0\"", "/>",
            "<bewe l=\"" + std::to_string(summe) +
                "\" d1=\"5.0\" d2=\"5.0\" dl=\"0.0\" dr=\"0.0\" form=\"0.0\" asmin=\"0.0\" sform=\"\" "
                "indextheta=\"0\" theta=\"0.0\" />");
    if (umlagern)
        ersetze("<trag ", "/>",
                "<trag einzelLast=\"0\" umlagerungY=\"1\" umlagerungZ=\"0\" uFaktor=\"15\" uEingeschraenkt=\"0\" "
                "mindestM=\"1\" nur1achsig=\"1\" indexDubi=\"0\" />");
    std::string einw = "<einwirkungen><einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                       "alternativgruppe=\"0\" indexGruppeHHHH=\"0\" einwNichtAufteilen=\"0\" />";
    for (int e = 2; e <= 8; ++e)
        einw += "<einwirkung einw=\"" + std::to_string(e) + "\" indexKLED=\"1\" indexKategorie=\"" +
                std::to_string((e - 2) % 3) + "\" desc=\"Q" + std::to_string(e) +
                "\" alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\" />";
    ersetze("<einwirkungen>", "</einwirkungen>", einw + "</einwirkungen>");
    return xml;
}

std::string Last(int einw, int richtung, double q, double a, int feld = 1) {
    return "<last feld=\"" + std::to_string(feld) + "\" richtung=\"" + std::to_string(richtung) +
           "\" art=\"3\" einwirkung=\"" + std::to_string(einw) + "\" qa=\"" + std::to_string(q) +
           "\" qe=\"0.0\" la=\"" + std::to_string(a) + "\" ll=\"0.0\" />";
}

struct Stelle {
    double x, aswz, aswy, AsT, ausnutzung, winkel, Asu, Aso, AsGes;
    // The governing state's links and torsion steel at the location (NaN without a point).
    std::array<double, 3> linie;
    std::string massgebend;
};

// The design of every location, walking the states the design picks or (alle) every factor pattern.
std::vector<Stelle> Bemessen(const std::string &xml, bool alle) {
    plat::SetGoverningStatesOnly(!alle);
    std::vector<Stelle> v;
    {
        Rechnung r(xml);
        if (alle)
            r.zadi->m_nExaktGrenze = std::numeric_limits<int64_t>::max();
        r.fuellen();
        // The lines the report draws, of the state of the largest utilisation: its links have a point at every
        // location (within the lines' 1 mm).
        ZustandsLData linien;
        const bool gibt = r.zadi->GetZustandsL(1, r.zadi->m_iKombMaxAusn, 1, r.zadi->m_KombStrMaxAusn, &linien);
        EXPECT_TRUE(gibt);
        const std::string massgebend = std::to_string(r.zadi->m_iKombMaxAusn) + " " + r.zadi->m_KombStrMaxAusn;
        for (const Ort &o : r.orte()) {
            const OrtBewehrung &b = o.Erg.Bewe;
            std::array<double, 3> linie;
            linie.fill(std::numeric_limits<double>::quiet_NaN());
            for (size_t j = 0; j < 3 && gibt; ++j) {
                const int p = linien.linie[11 + j].FindX(o.x, 0.0011);
                if (p >= 0)
                    linie[j] = linien.linie[11 + j].GetZ(p);
            }
            v.push_back({o.x, b.aswz, b.aswy, b.AsT, b.SchubAusnutzung, b.Druckstrebenwinkel, b.Asu, b.Aso, b.AsGes,
                         linie, massgebend});
            if (gibt) {
                EXPECT_GE(linien.linie[11].FindX(o.x, 0.0011), 0) << "links of the governing state at x = " << o.x;
            }
        }
    }
    plat::SetGoverningStatesOnly(true);
    return v;
}

} // namespace

TEST(SchubMuster, BemessungWieUeberJedesMuster) {
    // Links, torsion steel, utilisation and strut angle of every location as the walk over all 7·2^8 patterns gives
    // them. The vertices of each combination's patterns alone fell short here by up to 17 % (EC2, torsion), 27 %
    // (DIN 1045-1) and 4 % (SIA 262 without torsion).
    const std::string mitTorsion = Last(2, 1, 43.18, 1.188) + Last(3, 1, 79.70, 0.641) + Last(4, 1, 20.61, 0.661) +
                                   Last(4, 3, -2.35, 0.661) + Last(5, 1, -67.65, 0.154) + Last(6, 1, 37.65, 2.552) +
                                   Last(6, 3, 23.52, 2.552) + Last(7, 1, 40.53, 0.821) + Last(7, 3, 13.67, 0.821) +
                                   Last(8, 1, 73.29, 0.423);
    const std::string ohneTorsion = Last(2, 1, -35.27, 0.671) + Last(3, 1, 52.48, 0.576) + Last(4, 1, 70.22, 1.244) +
                                    Last(5, 1, 70.97, 0.292) + Last(6, 1, -21.51, 1.317) + Last(7, 1, 45.72, 0.717) +
                                    Last(8, 1, 61.41, 2.418);
    const struct {
        const char *norm;
        const std::string &lasten;
    } faelle[] = {{"EC2", mitTorsion}, {"DIN 1045-I", mitTorsion}, {"SIA 262:2003", ohneTorsion}};
    for (const auto &f : faelle) {
        const std::string xml = Balken(f.norm, f.lasten);
        const std::vector<Stelle> gewaehlt = Bemessen(xml, false);
        const std::vector<Stelle> alle = Bemessen(xml, true);
        ASSERT_EQ(gewaehlt.size(), alle.size()) << f.norm;
        int mitBuegeln = 0;
        for (size_t i = 0; i < alle.size(); ++i) {
            const Stelle &a = gewaehlt[i], &b = alle[i];
            ASSERT_EQ(a.x, b.x) << f.norm;
            EXPECT_EQ(a.aswz, b.aswz) << f.norm << " x = " << a.x;
            EXPECT_EQ(a.aswy, b.aswy) << f.norm << " x = " << a.x;
            EXPECT_EQ(a.AsT, b.AsT) << f.norm << " x = " << a.x;
            EXPECT_EQ(a.ausnutzung, b.ausnutzung) << f.norm << " x = " << a.x;
            EXPECT_EQ(a.winkel, b.winkel) << f.norm << " x = " << a.x;
            // The governing state's line holds its own design at each location, as the walk over every pattern
            // designs it there.
            if (a.massgebend == b.massgebend) {
                for (size_t j = 0; j < 3; ++j)
                    EXPECT_EQ(a.linie[j], b.linie[j]) << f.norm << " line " << 11 + j << ", x = " << a.x;
            }
            mitBuegeln += b.aswz > 0.0 ? 1 : 0;
        }
        EXPECT_GT(mitBuegeln, 10) << f.norm;
    }
}

TEST(SchubMuster, UmgelagerteBiegungWieUeberJedesMuster) {
    // Spans of 3.0 and 2.5 m, moments about y redistributed (δ from uFaktor 15), seven variable point loads with
    // torsion and lateral parts: every state takes its own redistributed moment, and the largest of those lies on a
    // state whose elastic moments are no extreme. The faces of every location as the walk over all 7·2^8 patterns
    // gives them; taking only the states of the elastic extremes left 19.5 % of a face out.
    const std::string lasten = Last(2, 1, -53.80, 2.385) + Last(2, 3, 21.26, 2.385) + Last(3, 1, 37.80, 2.606) +
                               Last(3, 3, 5.49, 2.606) + Last(4, 1, 67.65, 0.154) + Last(5, 1, 41.12, 1.050, 2) +
                               Last(5, 2, 8.40, 1.050, 2) + Last(6, 1, 39.48, 2.737) + Last(7, 1, 69.95, 0.430, 2) +
                               Last(7, 2, 26.52, 0.430, 2) + Last(8, 1, -28.70, 2.296) + Last(8, 3, 16.69, 2.296) +
                               Last(8, 2, 25.01, 2.296);
    const std::string xml = Balken("EC2", lasten, {3.0, 2.5}, true);
    const std::vector<Stelle> gewaehlt = Bemessen(xml, false);
    const std::vector<Stelle> alle = Bemessen(xml, true);
    ASSERT_EQ(gewaehlt.size(), alle.size());
    int mitStahl = 0;
    for (size_t i = 0; i < alle.size(); ++i) {
        const Stelle &a = gewaehlt[i], &b = alle[i];
        ASSERT_EQ(a.x, b.x);
        EXPECT_EQ(a.Asu, b.Asu) << "x = " << a.x;
        EXPECT_EQ(a.Aso, b.Aso) << "x = " << a.x;
        EXPECT_EQ(a.AsGes, b.AsGes) << "x = " << a.x;
        EXPECT_EQ(a.aswz, b.aswz) << "x = " << a.x;
        mitStahl += b.Asu > 0.0 && b.Aso > 0.0 ? 1 : 0;
    }
    EXPECT_GT(mitStahl, 5);
}

TEST(SchubMuster, SchubTreppeHandfall) {
    // Shears of opposite signs: one load case moves the shear at the point by 10 (a load between the two sections),
    // one adds 4 of torsion. The states' magnitudes reach 10 at the point, 0 at the other section, 4 of torsion; the
    // sum of the shears' magnitudes D reaches 10, and the staircase bounds each shear by it. An anchor of
    // (10.001, 10.001, 4.001) holds them all. One of (9.9, 10.001, 4.001) holds not the state of 10, nor two anchors
    // that hold (10, 0) and (0, 4) the state of both load cases. One of (10.001, 9.9, 4.001) holds every state, but
    // the staircase, which knows D alone, cannot tell: it says no.
    const Vektor s{1.0, -1.0, 1.0}, tol{1e-12, 1e-12, 1e-12};
    const std::vector<Vektor> g{{10.0, 0.0, 0.0}, {0.0, 0.0, 4.0}};
    const Vektor basis{0.0, 0.0, 0.0};
    EXPECT_TRUE(schubmuster::SchubTreppe({{10.001, 10.001, 4.001}}, s, tol).Haelt(basis, g));
    EXPECT_FALSE(schubmuster::SchubTreppe({{9.9, 10.001, 4.001}}, s, tol).Haelt(basis, g));
    EXPECT_FALSE(schubmuster::SchubTreppe({{10.001, 10.001, 0.001}, {0.001, 0.001, 4.001}}, s, tol).Haelt(basis, g));
    EXPECT_FALSE(schubmuster::SchubTreppe({{10.001, 9.9, 4.001}}, s, tol).Haelt(basis, g));
    // Two steps: the hull's upper right edge runs from (D 2, torsion 4) by two load cases that each add 4 of D and
    // take 2 of torsion to (10, 0). Steps of (6, 4) and (10, 2) hold it (at D 6 the edge is down to 2); with (10, 1.5)
    // the edge just past D 6 stands above the second step.
    const std::vector<Vektor> g3{{2.0, 0.0, 4.0}, {4.0, 0.0, -2.0}, {4.0, 0.0, -2.0}};
    EXPECT_TRUE(schubmuster::SchubTreppe({{10.001, 10.001, 2.001}, {6.001, 6.001, 4.001}}, s, tol).Haelt(basis, g3));
    EXPECT_FALSE(schubmuster::SchubTreppe({{10.001, 10.001, 1.5}, {6.001, 6.001, 4.001}}, s, tol).Haelt(basis, g3));
    // The edge takes the flatter load case first: from (0, 10) by (8, -2) to (8, 8), the state of both, then by
    // (2, -8) to (10, 0). Steps of (2, 10) and (10, 2) hold (0, 10), (2, 2) and (10, 0) but not (8, 8).
    const std::vector<Vektor> g4{{0.0, 0.0, 10.0}, {2.0, 0.0, -8.0}, {8.0, 0.0, -2.0}};
    EXPECT_FALSE(schubmuster::SchubTreppe({{2.001, 2.001, 10.001}, {10.001, 10.001, 2.001}}, s, tol).Haelt(basis, g4));
    EXPECT_TRUE(schubmuster::SchubTreppe({{8.001, 8.001, 10.001}, {10.001, 10.001, 8.001}}, s, tol).Haelt(basis, g4));
    // Torsion not compared (no load case moves it): D alone.
    const Vektor s2{-1.0, 1.0, 0.0};
    const std::vector<Vektor> g2{{-3.0, 2.0, 0.0}, {1.0, 1.0, 0.0}};
    EXPECT_TRUE(schubmuster::SchubTreppe({{6.0, 6.0, 0.0}}, s2, tol).Haelt({0.0, 0.0, 0.0}, g2));
    EXPECT_FALSE(schubmuster::SchubTreppe({{4.0, 4.0, 0.0}}, s2, tol).Haelt({0.0, 0.0, 0.0}, g2));
    // Shears of equal signs and torsion: a staircase per shear, of anchors thinned to a chain whose shears rise as
    // the torsion falls. One load case adds (9, 3) of shear, the other 10 of torsion: the states (0, 0, 0),
    // (9, 3, 0), (0, 0, 10) and (9, 3, 10). One anchor above all holds them, as do (9, 3, 10) and (9.5, 9, 5).
    const Vektor sg{1.0, 1.0, 1.0};
    const std::vector<Vektor> g7{{9.0, 3.0, 0.0}, {0.0, 0.0, 10.0}};
    EXPECT_TRUE(schubmuster::SchubTreppe({{99.0, 99.0, 99.0}}, sg, tol).Haelt(basis, g7));
    EXPECT_TRUE(schubmuster::SchubTreppe({{9.001, 3.001, 10.001}, {9.5, 9.0, 5.0}}, sg, tol).Haelt(basis, g7));
    // (9, 2, 10) and (9, 9, 5) hold not (9, 3, 10): the second shear's staircase says so.
    EXPECT_FALSE(schubmuster::SchubTreppe({{9.001, 2.0, 10.001}, {9.001, 9.001, 5.0}}, sg, tol).Haelt(basis, g7));
    // Each shear's staircase alone would hold (9, 3, 10) by two anchors, (9, 0, 10) and (0, 3, 10); the chain
    // keeps the first alone and says no.
    EXPECT_FALSE(schubmuster::SchubTreppe({{9.001, 0.0, 10.001}, {0.0, 3.001, 10.0}}, sg, tol).Haelt(basis, g7));
    // Equal signs without torsion: one staircase in the two shears. The states' magnitudes (0, 0), (9, 3) and
    // (10, 1) (and (1, -2), outside the quadrant).
    const Vektor sg2{-1.0, -1.0, 0.0};
    const std::vector<Vektor> g8{{-9.0, -3.0, 0.0}, {-1.0, 2.0, 0.0}};
    EXPECT_TRUE(schubmuster::SchubTreppe({{10.001, 3.001, 0.0}}, sg2, tol).Haelt(basis, g8));
    EXPECT_FALSE(schubmuster::SchubTreppe({{10.001, 2.9, 0.0}}, sg2, tol).Haelt(basis, g8));
    // One shear compared (no load case moves the other): D is its magnitude. The edge of g4 again, from (0, 10) over
    // (8, 8) to (10, 0); the anchors' second shear is not read.
    const Vektor s1{1.0, 0.0, 1.0};
    const std::vector<Vektor> g5{{0.0, 0.0, 10.0}, {2.0, 0.0, -8.0}, {8.0, 0.0, -2.0}};
    EXPECT_TRUE(schubmuster::SchubTreppe({{8.001, 0.0, 10.001}, {10.001, 0.0, 8.001}}, s1, tol).Haelt(basis, g5));
    EXPECT_FALSE(schubmuster::SchubTreppe({{2.001, 0.0, 10.001}, {10.001, 0.0, 2.001}}, s1, tol).Haelt(basis, g5));
    EXPECT_FALSE(schubmuster::SchubTreppe({{7.9, 0.0, 10.001}, {10.001, 0.0, 7.9}}, s1, tol).Haelt(basis, g5));
    // Anchors that hold 0.2 beyond their own magnitudes reach (8, 8).
    EXPECT_TRUE(
        schubmuster::SchubTreppe({{7.9, 0.0, 10.001}, {10.001, 0.0, 7.9}}, s1, tol, {0.2, 0.0, 0.2}).Haelt(basis, g5));
    // The same with the shear at the other section compared alone, and of negative sign.
    const std::vector<Vektor> g6{{0.0, 0.0, 10.0}, {0.0, -2.0, -8.0}, {0.0, -8.0, -2.0}};
    EXPECT_TRUE(
        schubmuster::SchubTreppe({{0.0, 8.001, 10.001}, {0.0, 10.001, 8.001}}, {0.0, -1.0, 1.0}, tol).Haelt(basis, g6));
    EXPECT_FALSE(
        schubmuster::SchubTreppe({{0.0, 2.001, 10.001}, {0.0, 10.001, 2.001}}, {0.0, -1.0, 1.0}, tol).Haelt(basis, g6));
}

TEST(SchubMuster, SchubTreppeHaeltNurWasEinAnkerHaelt) {
    // Random small sets: where the staircase says every state of the quadrant is held, each is held by an anchor in
    // every compared magnitude; and an anchor beyond every state's D and torsion it always takes.
    std::mt19937 zufall(20261218);
    std::uniform_real_distribution<double> wert(-6.0, 6.0), klein(0.0, 12.0);
    const double tol = 1e-9;
    size_t gehalten = 0, faelle = 0, gesagt = 0, gesagtGleich = 0;
    for (int fall = 0; fall < 3000; ++fall) {
        const size_t n = 1 + static_cast<size_t>(fall % 9);
        std::vector<Vektor> g(n);
        for (Vektor &x : g) {
            x = {wert(zufall), wert(zufall), fall % 4 == 0 ? 0.0 : wert(zufall)};
            if (fall % 3 == 0)
                x[1] = x[0] * 0.9; // both shears moved alike, as by the loads of another span
        }
        const Vektor basis{wert(zufall), wert(zufall), fall % 4 == 0 ? 0.0 : wert(zufall)};
        // Opposite shears, the shear at the other section not compared, or shears of equal signs, in turn.
        const bool eine = fall % 3 == 1, gleich = fall % 3 == 2;
        const double s0 = fall % 2 ? 1.0 : -1.0;
        const Vektor s{s0, eine ? 0.0 : gleich ? s0 : -s0, fall % 4 == 0 ? 0.0 : (fall % 8 < 4 ? 1.0 : -1.0)};
        // The states of the quadrant, by magnitude.
        std::vector<Vektor> zustaende;
        double dAlle = 0.0, tAlle = 0.0, m0 = 0.0, m1 = 0.0;
        for (size_t m = 0; m < (size_t{1} << n); ++m) {
            Vektor v = basis;
            for (size_t j = 0; j < n; ++j)
                if (m >> j & 1)
                    for (size_t c = 0; c < 3; ++c)
                        v[c] += g[j][c];
            dAlle = std::max(dAlle, s[0] * v[0] + s[1] * v[1]);
            m0 = std::max(m0, s[0] * v[0]);
            m1 = std::max(m1, s[1] * v[1]);
            tAlle = std::max(tAlle, s[2] * v[2]);
            bool drin = true;
            for (size_t c = 0; c < 3; ++c)
                drin = drin && (s[c] == 0.0 || s[c] * v[c] >= -tol);
            if (!drin)
                continue;
            zustaende.push_back({std::fabs(v[0]), std::fabs(v[1]), s[2] == 0.0 ? 0.0 : std::fabs(v[2])});
        }
        // Anchors at random, or (every other case) near the largest D (with equal signs: each shear's largest) and
        // torsion, so that many are held.
        const double b0 = gleich ? m0 : dAlle, b1 = gleich ? m1 : dAlle;
        std::vector<Vektor> anker;
        for (int i = 0; i < 1 + fall % 5; ++i) {
            if (fall % 2 == 0)
                anker.push_back({klein(zufall), klein(zufall), klein(zufall)});
            else
                anker.push_back({b0 * (0.8 + 0.03 * klein(zufall)), b1 * (0.8 + 0.03 * klein(zufall)),
                                 tAlle * (0.5 + 0.06 * klein(zufall))});
        }
        const Vektor tolV{tol, tol, tol};
        // Every fourth case the anchors hold a little beyond their own magnitudes.
        const Vektor zu = fall % 4 == 3 ? Vektor{0.3, 0.2, 0.1} : Vektor{};
        const schubmuster::SchubTreppe treppe(anker, s, tolV, zu);
        const bool haelt = treppe.Haelt(basis, g);
        gesagt += haelt ? 1 : 0;
        for (const Vektor &z : zustaende) {
            const bool einer = std::any_of(anker.begin(), anker.end(), [&](const Vektor &a) {
                return a[0] + zu[0] >= z[0] && (s[1] == 0.0 || a[1] + zu[1] >= z[1]) &&
                       (s[2] == 0.0 || a[2] + zu[2] >= z[2]);
            });
            EXPECT_TRUE(!haelt || einer) << "fall " << fall;
        }
        // One anchor a little above the largest D and torsion of every state (of any quadrant): the hull reaches
        // no further, so it holds it.
        ++faelle;
        gehalten += schubmuster::SchubTreppe({{b0 + 1e-6, b1 + 1e-6, tAlle + 1e-6}}, s, tolV).Haelt(basis, g);
        gesagtGleich += haelt && gleich ? 1 : 0;
    }
    EXPECT_EQ(gehalten, faelle);
    EXPECT_GT(gesagt, 300u);
    EXPECT_GT(gesagtGleich, 50u);
}

TEST(SchubMuster, EinGehaltenerVerbundTeilWirdNichtGewandert) {
    // A compound of three parts, each with every leading place: part 0 marked as held (its states' magnitudes given as
    // anchors) gives no pattern, and every state of the other parts' combinations is still matched by a given one.
    using Fuehrung = schubmuster::VerbundTeil::Fuehrung;
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> w(-10.0, 10.0);
    std::vector<schubmuster::LeitGenerator> kern(6);
    for (size_t i = 0; i < kern.size(); ++i) {
        kern[i].lf = 40 + i;
        kern[i].x = {w(rng), w(rng), w(rng)};
    }
    kern[1].fuehrt = 0;
    kern[1].y = {1.5 * kern[1].x[0], 1.5 * kern[1].x[1], 1.5 * kern[1].x[2]};
    const Vektor kernBasis{w(rng), w(rng), w(rng)};
    std::vector<schubmuster::VerbundTeil> teile(3);
    size_t lf = 10;
    // The other parts' own load cases larger: part 0's anchors do not hold all their states.
    for (size_t p = 0; p < teile.size(); ++p) {
        schubmuster::VerbundTeil &t = teile[p];
        const double f = p == 0 ? 1.0 : 4.0;
        t.fuehrung = Fuehrung::Alle;
        t.glied.basis = {w(rng), w(rng), w(rng)};
        for (int i = 0; i < 2; ++i) {
            t.glied.g.push_back({f * w(rng), f * w(rng), f * w(rng)});
            t.glied.lf.push_back(lf++);
        }
    }
    const auto zustand = [&](size_t t, int platz, const Bits &b) {
        return VerbundZustand(kern, kernBasis, teile[t], platz, b);
    };
    const auto wahl = [&](size_t t, uint64_t m) { return VerbundWahl(kern, teile[t], m); };
    const size_t n = kern.size() + 2;
    std::vector<Vektor> anker;
    for (uint64_t m = 0; m < (uint64_t{1} << n); ++m)
        for (const int platz : {-1, 0}) {
            const Vektor v = zustand(0, platz, wahl(0, m));
            anker.push_back({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
        }
    teile[0].gehalten = true;
    const Vektor tol{1e-9, 1e-9, 1e-9};
    schubmuster::Arbeit arbeit;
    size_t gegeben = 0;
    for (int q = 0; q < 8; ++q) {
        const Vektor s{(q & 1) ? -1.0 : 1.0, (q & 2) ? -1.0 : 1.0, (q & 4) ? -1.0 : 1.0};
        std::vector<schubmuster::VerbundPunkt> front;
        ASSERT_TRUE(schubmuster::VerbundMuster(kern, kernBasis, teile, s, tol, 1u << 14, front, arbeit, {}, &anker));
        for (const schubmuster::VerbundPunkt &p : front)
            EXPECT_NE(p.teil, 0u) << "q" << q;
        gegeben += front.size();
        for (size_t t = 1; t < teile.size(); ++t)
            for (uint64_t m = 0; m < (uint64_t{1} << n); ++m) {
                const Vektor v = zustand(t, 0, wahl(t, m));
                if (!ImQuadranten(v, s, tol))
                    continue;
                bool gedeckt = false;
                for (const schubmuster::VerbundPunkt &p : front)
                    gedeckt = gedeckt || Deckt(zustand(p.teil, p.platz, p.bits), v, s, 1e-9);
                for (const Vektor &a : anker)
                    gedeckt = gedeckt || Deckt({s[0] * a[0], s[1] * a[1], s[2] * a[2]}, v, s, 1e-9);
                EXPECT_TRUE(gedeckt) << "q" << q << " part " << t << " pattern " << m;
            }
    }
    EXPECT_GT(gegeben, 0u);
}
