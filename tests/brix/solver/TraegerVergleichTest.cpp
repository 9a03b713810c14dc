// The frame solver against the statics library's continuous beam (three-moment equation): support moments of
// multi-span beams under span-wise loads, and a table of beams with every load kind both of them know.

#include "brix/solver/zadi_linear.h"
#include "statics/C1Traeger.h"
#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace traeger_vergleich_test {

using namespace solvertest;

namespace {

struct Feld {
    double l;
    double q;
};

// Support moments of a continuous beam on hinged supports from the three-moment equation.
std::vector<double> traegerMomente(const std::vector<Feld> &felder) {
    C1Traeger t;
    const int n = static_cast<int>(felder.size());
    t.SetnFeld(n);
    t.m_E = 21000.0;
    for (int i = 1; i <= n; ++i) {
        C1Feld &f = t.GetFeld(i);
        f.SetLaenge(felder[i - 1].l);
        f.SetIy(16270.0);
        f.SetE(21000.0);
    }
    t.CalcLaengen();
    for (int i = 1; i <= n; ++i)
        t.m_Lasten.AddTrapezLast(1, i, 0.0, felder[i - 1].l, felder[i - 1].q, felder[i - 1].q);
    t.Calc();
    std::vector<double> mom;
    for (int i = 1; i < n; ++i)
        mom.push_back(t.GetFeld(i).GetMB(1, 2));
    return mom;
}

// The same beam through the frame solver: the moment just before each inner support.
std::vector<double> zadiMomente(const std::vector<Feld> &felder) {
    ModelBuilder m(ZADI_TYP_EBEN);
    m.mate(1);
    m.quer(1, 1, 72.7, 16270.0);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    m.gele(2, {FREE, RIGID, RIGID, RIGID, FREE, RIGID});
    double x = 0.0;
    const int n = static_cast<int>(felder.size());
    m.knot(1, 0.0, 0.0, 0.0, 1);
    for (int i = 1; i <= n; ++i) {
        x += felder[i - 1].l;
        m.knot(i + 1, x, 0.0, 0.0, 2);
        m.stab(i, i, i + 1, 1);
    }
    m.lastfall(1);
    for (int i = 1; i <= n; ++i)
        m.stabLast(1, i, 15, 0.0, 0.0, felder[i - 1].q, felder[i - 1].q);
    EXPECT_EQ(m.run(), 0);
    std::vector<double> mom;
    for (int i = 1; i < n; ++i) {
        // Moment at the member end, taken 0.1 mm before the support and carried to it with the end shear.
        const double l = felder[i - 1].l;
        const Six f = m.forces(i, 1, l);
        mom.push_back(f[4] + f[2] * 0.0001 - felder[i - 1].q * 0.0001 * 0.0001 / 2);
    }
    return mom;
}

} // namespace

TEST(TraegerVergleich, SupportMomentsAgreeWithTheThreeMomentEquation) {
    const std::vector<std::vector<Feld>> cases = {
        {{5.0, 10.0}, {5.0, 10.0}},
        {{4.0, 8.0}, {6.0, 12.0}, {5.0, 0.0}},
        {{3.0, 5.0}, {7.5, 20.0}, {4.0, 5.0}, {6.0, 15.0}},
    };
    for (const auto &felder : cases) {
        const std::vector<double> soll = traegerMomente(felder);
        const std::vector<double> ist = zadiMomente(felder);
        ASSERT_EQ(soll.size(), ist.size());
        for (size_t i = 0; i < soll.size(); ++i)
            EXPECT_NEAR(ist[i], soll[i], 1e-5 * std::max(1.0, std::fabs(soll[i]))) << "support " << i + 2;
    }
    // The classic case: two equal spans, -qL²/8 over the middle support.
    EXPECT_NEAR(traegerMomente({{5.0, 10.0}, {5.0, 10.0}})[0], -31.25, 1e-9);
}

namespace {

enum class Ende { Gelenk, Eingespannt, Kragarm, Feder };
enum class Art { Trapez, Einzel, Moment, Setzung, Temperatur };

// A beam load: span (0: positions from the beam's start; a settlement names its support), start or position a,
// length b, values v1, v2 (q [kN/m], P [kN], M [kNm], s [cm], Ke [1/m]).
struct Last {
    Art art;
    int lf, feld;
    double a, b, v1, v2;
};

struct Fall {
    const char *name;
    std::vector<double> l, iy;
    Ende anfang, ende;
    double cM; // rotational spring of an elastic end [kNm/rad]
    std::vector<Last> lasten;
};

// Results of one load case: support moments and reactions at supports 1..n+1, moments at l/7 … 6l/7 of each span.
struct Ergebnis {
    std::vector<double> ms, r, mx;
};

constexpr double kH = 36.0;     // section depth [cm]
constexpr double kAlpha = 1e-5; // thermal coefficient of the solver's material

std::vector<Ergebnis> traegerRechnen(const Fall &f, int nlf) {
    const int n = static_cast<int>(f.l.size());
    C1Traeger t;
    t.SetnFeld(n);
    t.m_E = E_STAHL / 10.0;
    for (int i = 1; i <= n; ++i) {
        t.GetFeld(i).SetLaenge(f.l[i - 1]);
        t.GetFeld(i).SetIy(f.iy[i - 1]);
    }
    if (f.anfang == Ende::Kragarm)
        t.GetFeld(1).SetAuflAnf(0, 0.0);
    if (f.ende == Ende::Kragarm)
        t.GetFeld(n).SetAuflEnd(0, 0.0);
    t.Aufl_1 = f.anfang == Ende::Eingespannt ? 1 : 0;
    t.Aufl_n = f.ende == Ende::Eingespannt ? 1 : 0;
    t.Aufl1_cM = f.anfang == Ende::Feder ? f.cM : 0.0;
    t.Aufln_cM = f.ende == Ende::Feder ? f.cM : 0.0;
    t.CalcLaengen();
    for (const Last &q : f.lasten) {
        switch (q.art) {
        case Art::Trapez:
            t.m_Lasten.AddTrapezLast(q.lf, q.feld, q.a, q.b, q.v1, q.v2);
            break;
        case Art::Einzel:
            t.m_Lasten.AddEinzelLast(q.lf, q.feld, q.a, q.v1);
            break;
        case Art::Moment:
            t.m_Lasten.AddMomentLast(q.lf, q.feld, q.a, q.v1);
            break;
        case Art::Setzung:
            t.m_Lasten.AddStsLast(q.lf, q.feld, q.v1);
            break;
        case Art::Temperatur:
            t.m_Lasten.AddTempLast(q.lf, q.feld, 0.0, f.l[q.feld - 1], q.v1);
            break;
        }
    }
    t.Calc();
    std::vector<Ergebnis> erg(nlf + 1);
    for (int lf = 1; lf <= nlf; ++lf) {
        for (int k = 1; k <= n + 1; ++k) {
            erg[lf].ms.push_back(k <= n ? t.GetFeld(k).GetMB(lf, 1) : t.GetFeld(n).GetMB(lf, 2));
            const double rechts = k <= n ? t.GetFeld(k).GetQ0(lf, 1) : 0.0;
            const double links = k > 1 ? t.GetFeld(k - 1).GetQ0(lf, 2) : 0.0;
            erg[lf].r.push_back(rechts - links);
        }
        for (int i = 1; i <= n; ++i) {
            const C1Feld &feld = t.GetFeld(i);
            for (int j = 1; j <= 6; ++j)
                erg[lf].mx.push_back(feld.Mx(lf, feld.GetMB(lf, 1), feld.GetMB(lf, 2), j * f.l[i - 1] / 7));
        }
    }
    return erg;
}

std::vector<Ergebnis> zadiRechnen(const Fall &f, int nlf) {
    const int n = static_cast<int>(f.l.size());
    ModelBuilder m(ZADI_TYP_EBEN);
    m.mate(1, E_STAHL, G_STAHL, kAlpha);
    for (int i = 1; i <= n; ++i) {
        // No shear areas: the three-moment equation knows bending deformation only.
        const QuerRec q = makeQuer(i, 1, IPE360_A, f.iy[i - 1], 1040.0, 37.3, 17.0, kH, 0.0, 0.0);
        dbm_put(KAP_QUER, i, &q);
    }
    // One joint type per supported node, numbered like the node; only the first support holds ux.
    auto gelenk = [&](int nr, bool haelt_x, Ende e) {
        const double phi = e == Ende::Eingespannt ? RIGID : e == Ende::Feder ? f.cM : FREE;
        m.gele(nr, {haelt_x ? RIGID : FREE, RIGID, RIGID, RIGID, phi, RIGID});
    };
    const bool kragA = f.anfang == Ende::Kragarm;
    double x = 0.0;
    for (int k = 1; k <= n + 1; ++k) {
        int g = 0;
        if (k == 1 && !kragA) {
            gelenk(k, true, f.anfang);
            g = k;
        } else if (k == n + 1 && f.ende != Ende::Kragarm) {
            gelenk(k, false, f.ende);
            g = k;
        } else if (k > 1 && k <= n) {
            gelenk(k, kragA && k == 2, Ende::Gelenk);
            g = k;
        }
        m.knot(k, x, 0.0, 0.0, g);
        if (k <= n) {
            x += f.l[k - 1];
        }
    }
    for (int i = 1; i <= n; ++i)
        m.stab(i, i, i + 1, i);
    for (int lf = 1; lf <= nlf; ++lf)
        m.lastfall(lf);
    for (const Last &q : f.lasten) {
        switch (q.art) {
        case Art::Trapez: {
            // A beam load is cut into its members here.
            double xa = 0.0;
            for (int i = 1; i <= n; ++i) {
                const double a = q.feld == 0 ? q.a - xa : (q.feld == i ? q.a : -1e9);
                const double s = std::max(a, 0.0);
                const double e = std::min(a + q.b, f.l[i - 1]);
                xa += f.l[i - 1];
                if (e - s <= 1e-9)
                    continue;
                auto wert = [&](double y) { return q.v1 + (q.v2 - q.v1) * (y - a) / q.b; };
                m.stabLast(q.lf, i, 15, s, e - s, wert(s), wert(e));
            }
            break;
        }
        case Art::Einzel:
            m.stabLast(q.lf, q.feld, 9, q.a, 0.0, 0.0, 0.0, q.v1);
            break;
        case Art::Moment: // a sagging jump in the statics is a negative moment about the solver's y axis
            m.stabLast(q.lf, q.feld, 10, q.a, 0.0, 0.0, -q.v1, 0.0);
            break;
        case Art::Setzung:
            m.knotLast(q.lf, q.feld, 1, 0.0, 0.0, q.v1 / 100.0);
            break;
        case Art::Temperatur: // curvature Ke = alpha dT / h
            m.stabLast(q.lf, q.feld, 25, 0.0, 0.0, 0.0, 0.0, q.v1 * (kH / 100.0) / kAlpha);
            break;
        }
    }
    EXPECT_EQ(m.run(), 0) << f.name;
    std::vector<Ergebnis> erg(nlf + 1);
    for (int lf = 1; lf <= nlf; ++lf) {
        EXPECT_EQ(m.stlb(lf).status, ZADI_LF_GERECHNET) << f.name;
        std::vector<std::vector<WalkPoint>> w(n + 1);
        for (int i = 1; i <= n; ++i) {
            // Start (reported just behind it), l/7 … 6l/7 and the end.
            w[i] = m.walk(i, lf, ZADI_PUNKTE_GLEICH, 7, 0.0, ZADI_AUSGABE_KRAFT);
            if (w[i].size() != 8) {
                ADD_FAILURE() << f.name << ": member " << i << " walked " << w[i].size() << " points";
                return erg;
            }
        }
        for (int k = 1; k <= n + 1; ++k) {
            erg[lf].ms.push_back(k <= n ? w[k].front().values[4] : w[n].back().values[4]);
            int geliefert = 0;
            const Six r = m.knotErg(k, lf, 3, &geliefert);
            erg[lf].r.push_back(geliefert ? r[2] : 0.0);
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= 6; ++j)
                erg[lf].mx.push_back(w[i][j].values[4]);
    }
    return erg;
}

} // namespace

// Tolerances: moments 2e-4 of the load case's largest moment + 0.002 kNm (the statics' shear factors 0.3333 and
// 0.6666, the solver's point loads acting 0.01 mm behind their position); reactions 2e-4 of the largest reaction
// + 0.02 kN, since the solver's reactions are spring forces of rigid supports (1e15 kN/m): a settled support's
// reaction is resolved to about 1e15 times the rounding of its displacement.
TEST(TraegerVergleich, BeamsWithEveryLoadKindAgree) {
    const double g = IPE360_IY; // any stiffness; most cases use varying ones
    const std::vector<Fall> faelle = {
        {"varying EI, partial trapezoids, a load across the supports",
         {6.0, 9.5, 4.0},
         {20000, 60000, 30000},
         Ende::Gelenk,
         Ende::Gelenk,
         0.0,
         {{Art::Trapez, 1, 2, 7.5, 2.0, 0.0, 30.0},
          {Art::Trapez, 1, 1, 1.0, 3.0, 12.0, 4.0},
          {Art::Trapez, 2, 0, 3.0, 14.0, 5.0, 20.0}}},
        {"cantilever start, clamped end, point loads and a moment",
         {2.5, 8.0, 7.0},
         {g, 3 * g, 2 * g},
         Ende::Kragarm,
         Ende::Eingespannt,
         0.0,
         {{Art::Einzel, 1, 1, 0.0, 0.0, 15.0, 0.0},
          {Art::Einzel, 1, 2, 3.2, 0.0, 40.0, 0.0},
          {Art::Moment, 1, 3, 2.0, 0.0, 25.0, 0.0},
          {Art::Trapez, 2, 0, 0.0, 17.5, 8.0, 8.0}}},
        {"spring start, cantilever end, settlement and temperature",
         {7.0, 5.0, 9.0, 2.0},
         {4 * g, 4 * g, 4 * g, 4 * g},
         Ende::Feder,
         Ende::Kragarm,
         20000.0,
         {{Art::Setzung, 1, 2, 0.0, 0.0, 1.5, 0.0},
          {Art::Temperatur, 2, 2, 0.0, 0.0, 0.001, 0.0},
          {Art::Temperatur, 2, 3, 0.0, 0.0, -0.0005, 0.0},
          {Art::Trapez, 3, 4, 0.0, 2.0, 10.0, 10.0},
          {Art::Moment, 3, 2, 1.5, 0.0, -30.0, 0.0}}},
        {"point load 2 cm before a support of a long span",
         {40.0, 12.0},
         {600000, 100000},
         Ende::Gelenk,
         Ende::Gelenk,
         0.0,
         {{Art::Einzel, 1, 1, 39.98, 0.0, 100.0, 0.0}, {Art::Einzel, 1, 2, 6.0, 0.0, 50.0, 0.0}}},
    };
    for (const Fall &f : faelle) {
        int nlf = 0;
        for (const Last &q : f.lasten)
            nlf = std::max(nlf, q.lf);
        const std::vector<Ergebnis> soll = traegerRechnen(f, nlf);
        const std::vector<Ergebnis> ist = zadiRechnen(f, nlf);
        for (int lf = 1; lf <= nlf; ++lf) {
            const Ergebnis &s = soll[lf];
            const Ergebnis &z = ist[lf];
            ASSERT_EQ(z.ms.size(), s.ms.size()) << f.name;
            double mmax = 10.0;
            double rmax = 10.0;
            for (double v : s.ms)
                mmax = std::max(mmax, std::fabs(v));
            for (double v : s.mx)
                mmax = std::max(mmax, std::fabs(v));
            for (double v : s.r)
                rmax = std::max(rmax, std::fabs(v));
            const std::string wo = std::string(f.name) + ", load case " + std::to_string(lf);
            for (size_t k = 0; k < s.ms.size(); ++k) {
                EXPECT_NEAR(z.ms[k], s.ms[k], 2e-4 * mmax + 0.002) << wo << ", support moment " << k + 1;
                EXPECT_NEAR(z.r[k], s.r[k], 2e-4 * rmax + 0.02) << wo << ", reaction " << k + 1;
            }
            for (size_t j = 0; j < s.mx.size(); ++j)
                EXPECT_NEAR(z.mx[j], s.mx[j], 2e-4 * mmax + 0.002)
                    << wo << ", span " << j / 6 + 1 << " at " << j % 6 + 1 << "/7";
        }
    }
}

} // namespace traeger_vergleich_test
