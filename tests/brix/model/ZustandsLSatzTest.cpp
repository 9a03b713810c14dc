// The 19 state lines of one state kept together: each line reads exactly as the same points put into a line of its
// own, whatever the order of the locations, the shear points, open faces filled later, or points that part them.
#include "brix/model/ZustandsLSatz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace zustands_lsatz_test {

namespace {

// Bit for bit, so that a NaN equals a NaN and -0.0 differs from 0.0.
bool gleich(double a, double b) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof a);
    std::memcpy(&y, &b, sizeof b);
    return x == y;
}

// Every field a reader sees, and the answers of the searches and the interpolation.
void erwarteGleich(const ZustandsLinie &ist, const ZustandsLinie &soll, const std::string &was) {
    ASSERT_EQ(ist.m_n, soll.m_n) << was;
    ASSERT_EQ(ist.m_X.size(), soll.m_X.size()) << was;
    ASSERT_EQ(ist.m_Z.size(), soll.m_Z.size()) << was;
    for (size_t i = 0; i < soll.m_X.size(); ++i) {
        ASSERT_TRUE(gleich(ist.m_X[i], soll.m_X[i])) << was << " x" << i;
        ASSERT_TRUE(gleich(ist.m_Z[i], soll.m_Z[i])) << was << " Z" << i << ": " << ist.m_Z[i] << " " << soll.m_Z[i];
    }
    EXPECT_TRUE(gleich(ist.Zmax, soll.Zmax)) << was;
    EXPECT_TRUE(gleich(ist.Zmin, soll.Zmin)) << was;
    EXPECT_TRUE(gleich(ist.xZmax, soll.xZmax)) << was;
    EXPECT_TRUE(gleich(ist.xZmin, soll.xZmin)) << was;
    EXPECT_EQ(ist.iZmax, soll.iZmax) << was;
    EXPECT_EQ(ist.iZmin, soll.iZmin) << was;
    EXPECT_TRUE(gleich(ist.m_xMax, soll.m_xMax)) << was;
    EXPECT_TRUE(gleich(ist.m_xMin, soll.m_xMin)) << was;
    EXPECT_EQ(ist.m_nMax, soll.m_nMax) << was;
    for (double x : {-1.0, 0.0, 0.0004, 0.001, 0.0123, 0.025, 0.05, 2.0})
        EXPECT_EQ(ist.FindX(x, 0.001), soll.FindX(x, 0.001)) << was << " x = " << x;
    ZustandsLinie a = ist, b = soll;
    for (double x : {0.0, 0.0101, 0.031, 0.07})
        EXPECT_TRUE(gleich(a.GetZVonX(x), b.GetZVonX(x))) << was << " x = " << x;
}

// The same operations on the set and on 19 lines of their own.
struct Paar {
    ZustandsLSatz satz;
    ZustandsLData einzeln;

    void ort(double x, const double w[19], const bool mit[19]) {
        satz.AddOrt(x, w, mit);
        for (size_t j = 0; j < 19; ++j)
            if (mit[j])
                einzeln.linie[j].AddPunkt(x, w[j], true, 0.001);
    }
    // The post-run's points of the links and the torsion steel at one location.
    void schub(double x, const double z[3]) {
        satz.AddSchub(x, z);
        for (size_t k = 0; k < 3; ++k)
            einzeln.linie[11 + k].AddPunkt(x, z[k], true, 0.001);
    }
    void pruefe(const std::string &was) const {
        const ZustandsLData d = satz.Daten();
        for (size_t j = 0; j < 19; ++j) {
            const std::string w = was + ", line " + std::to_string(j);
            erwarteGleich(satz.Linie(j), einzeln.linie[j], w);
            erwarteGleich(d.linie[j], einzeln.linie[j], w + " (Daten)");
            EXPECT_EQ(satz.Punkte(j), einzeln.linie[j].m_n) << w;
            for (int i = -1; i <= einzeln.linie[j].m_n; ++i) {
                EXPECT_TRUE(gleich(satz.GetX(j, i), einzeln.linie[j].GetX(i))) << w << " point " << i;
                EXPECT_TRUE(gleich(satz.GetZ(j, i), einzeln.linie[j].GetZ(i))) << w << " point " << i;
            }
        }
    }
};

// A small deterministic generator: the same values on every platform.
struct Zufall {
    uint64_t s;
    double wert() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(static_cast<int64_t>(s >> 33) % 20001 - 10000) / 37.0;
    }
};

} // namespace

TEST(ZustandsLSatz, EveryLineReadsAsIfFilledOnItsOwn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Locations 0.17 mm apart (each point within 1 mm of the last replaces it), 1 mm either side of a support, a
    // jump at the same x twice, a second pass in the same order, and a walk backwards and out of order.
    std::vector<double> hin;
    for (int i = 0; i < 40; ++i)
        hin.push_back(0.05 * (i + 0.5) / 298.0 * 7.0);
    for (double x : {0.0119, 0.0139, 0.02, 0.02, 0.0301, 0.05})
        hin.push_back(x);
    struct Fall {
        const char *name;
        std::vector<double> xs;
        int durchlaeufe;
    };
    const std::vector<Fall> faelle = {
        {"in x order, two passes", hin, 2},
        {"backwards", std::vector<double>(hin.rbegin(), hin.rend()), 1},
        {"out of order", {0.03, 0.001, 0.0305, 0.0002, 0.02, 0.0199, 0.05, 0.0, 0.02, 0.0311, 0.0004}, 2},
        {"one point", {0.025}, 3},
    };
    for (const Fall &f : faelle) {
        Paar p;
        Zufall z{17};
        int n = 0;
        for (int d = 0; d < f.durchlaeufe; ++d)
            for (double x : f.xs) {
                double w[19];
                bool mit[19];
                for (size_t j = 0; j < 19; ++j) {
                    w[j] = z.wert();
                    mit[j] = true;
                }
                // Open faces, equal values (the extremes move to the later point), links only at some locations.
                if (n % 5 == 1)
                    w[9] = w[10] = nan;
                if (n % 7 == 3)
                    w[1] = w[2] = 400.0;
                mit[11] = n % 3 != 0;
                mit[12] = n % 4 == 0;
                mit[13] = mit[11] || mit[12];
                p.ort(x, w, mit);
                ++n;
            }
        p.pruefe(f.name);
        // The open faces filled afterwards at each point's own abscissa keep the lines together.
        for (size_t j : {size_t{9}, size_t{10}})
            for (int i = 0; i < p.einzeln.linie[j].m_n; ++i)
                if (std::isnan(p.einzeln.linie[j].GetZ(i))) {
                    const double x = p.einzeln.linie[j].GetX(i);
                    p.satz.SetPunkt(j, i, x, 1000.0 + i);
                    p.einzeln.linie[j].SetPunkt(i, x, 1000.0 + i);
                }
        p.pruefe(std::string(f.name) + ", faces filled");
        // The post-run's link points.
        for (double x : f.xs) {
            p.satz.AddPunkt(11, x, 2.5, true, 0.001);
            p.einzeln.linie[11].AddPunkt(x, 2.5, true, 0.001);
        }
        p.pruefe(std::string(f.name) + ", links");
    }
}

TEST(ZustandsLSatz, PointsThatPartTheLinesKeepThemApart) {
    double w[19];
    bool mit[19];
    for (size_t j = 0; j < 19; ++j) {
        w[j] = static_cast<double>(j) - 9.0;
        mit[j] = true;
    }
    struct Fall {
        const char *name;
        void (*aendern)(ZustandsLSatz &, ZustandsLData &);
    };
    const Fall faelle[] = {
        {"a point of one line elsewhere",
         [](ZustandsLSatz &s, ZustandsLData &d) {
             s.AddPunkt(4, 0.7, 3.0, true, 0.001);
             d.linie[4].AddPunkt(0.7, 3.0, true, 0.001);
         }},
        {"a point set at another abscissa",
         [](ZustandsLSatz &s, ZustandsLData &d) {
             s.SetPunkt(9, 0, 0.4, -2.0);
             d.linie[9].SetPunkt(0, 0.4, -2.0);
         }},
        {"a point set beyond the last",
         [](ZustandsLSatz &s, ZustandsLData &d) {
             s.SetPunkt(18, 5, 0.9, 8.0);
             d.linie[18].SetPunkt(5, 0.9, 8.0);
         }},
        {"line N set at its own abscissa",
         [](ZustandsLSatz &s, ZustandsLData &d) {
             s.SetPunkt(0, 1, 0.5, -7.0);
             d.linie[0].SetPunkt(1, 0.5, -7.0);
         }},
        {"the shear lines alone",
         [](ZustandsLSatz &s, ZustandsLData &d) {
             s.SetPunkt(13, 3, 0.8, 1.0);
             d.linie[13].SetPunkt(3, 0.8, 1.0);
         }},
    };
    for (const Fall &f : faelle) {
        Paar p;
        for (double x : {0.1, 0.5, 0.2}) {
            p.ort(x, w, mit);
            for (double &v : w)
                v *= -1.5;
        }
        f.aendern(p.satz, p.einzeln);
        p.pruefe(f.name);
        // Further locations after the change.
        p.ort(0.5005, w, mit);
        p.ort(0.6, w, mit);
        p.pruefe(std::string(f.name) + ", then more locations");
        // A copy reads the same.
        const ZustandsLSatz kopie = p.satz;
        for (size_t j = 0; j < 19; ++j)
            erwarteGleich(kopie.Linie(j), p.einzeln.linie[j], std::string(f.name) + ", copy");
    }
    // Lines given whole are kept as they are.
    ZustandsLData d;
    d.linie[3].AddPunkt(1.0, 2.0, true, 0.001);
    d.linie[12].AddPunkt(3.0, 4.0, true, 0.001);
    Paar p{ZustandsLSatz(d), d};
    p.ort(1.0, w, mit);
    p.pruefe("given whole");
}

TEST(ZustandsLSatz, TheLinksLinesFilledByOneSearchReadAsIfFilledOnTheirOwn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // What comes between the post-run's points: locations whose links are all designed, some or none of them, a
    // point of one links line alone, a point set again, a point of a shared line elsewhere (parts all 19).
    enum Zwischen { Keiner, AlleMit, EinigeMit, KeinerMit, EinePunkt, Gesetzt, AllesGetrennt };
    struct Fall {
        const char *name;
        std::vector<double> xs;
        Zwischen zwischen;
        int ab; // the step from which on it comes
    };
    const std::vector<double> hin = {0.0, 0.0002, 0.0011, 0.0119, 0.0139, 0.02, 0.02, 0.0301, 0.05, 0.0504};
    const std::vector<double> durcheinander = {0.03, 0.001, 0.0305, 0.0002, 0.02, 0.0199, 0.05, 0.0, 0.02, 0.0311};
    const std::vector<Fall> faelle = {
        {"post-run alone, in x order", hin, Keiner, 0},
        {"post-run alone, out of order", durcheinander, Keiner, 0},
        {"locations with all links designed", durcheinander, AlleMit, 0},
        {"locations with some links designed", hin, EinigeMit, 4},
        {"locations without links", hin, KeinerMit, 0},
        {"a point of one links line", durcheinander, EinePunkt, 5},
        {"a point set again", hin, Gesetzt, 3},
        {"all lines apart", hin, AllesGetrennt, 6},
    };
    for (const Fall &f : faelle)
        for (int durchlaeufe = 1; durchlaeufe <= 2; ++durchlaeufe) {
            const std::string name = std::string(f.name) + ", passes " + std::to_string(durchlaeufe);
            Paar p;
            Zufall zufall{5};
            int n = 0;
            for (int d = 0; d < durchlaeufe; ++d)
                for (double x : f.xs) {
                    double w[19];
                    bool mit[19];
                    for (size_t j = 0; j < 19; ++j) {
                        w[j] = zufall.wert();
                        mit[j] = true;
                    }
                    // Equal values (the extremes move to the later point), a NaN that reaches no extreme.
                    if (n % 4 == 2)
                        w[12] = w[13] = 7.0;
                    if (n % 9 == 5)
                        w[11] = nan;
                    const bool dran = n >= f.ab;
                    if (f.zwischen == AlleMit || f.zwischen == KeinerMit || (f.zwischen == EinigeMit && dran)) {
                        mit[11] = f.zwischen != KeinerMit;
                        mit[12] = f.zwischen == AlleMit || n % 2 == 0;
                        mit[13] = f.zwischen != KeinerMit;
                        p.ort(x + 0.0003, w, mit);
                    }
                    if (f.zwischen == EinePunkt && n == f.ab) {
                        p.satz.AddPunkt(12, x, -3.0, true, 0.001);
                        p.einzeln.linie[12].AddPunkt(x, -3.0, true, 0.001);
                    }
                    if (f.zwischen == Gesetzt && n == f.ab) {
                        const double x0 = p.einzeln.linie[13].GetX(1);
                        p.satz.SetPunkt(13, 1, x0, 99.0);
                        p.einzeln.linie[13].SetPunkt(1, x0, 99.0);
                    }
                    if (f.zwischen == AllesGetrennt && n == f.ab) {
                        p.satz.AddPunkt(4, 0.7, 3.0, true, 0.001);
                        p.einzeln.linie[4].AddPunkt(0.7, 3.0, true, 0.001);
                    }
                    const double z[3] = {w[11], w[12], w[13]};
                    p.schub(x, z);
                    ++n;
                }
            p.pruefe(name);
            const ZustandsLSatz kopie = p.satz;
            for (size_t j = 11; j <= 13; ++j)
                erwarteGleich(kopie.Linie(j), p.einzeln.linie[j], name + ", copy");
        }
}

} // namespace zustands_lsatz_test
