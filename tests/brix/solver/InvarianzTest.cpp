// Invariance of the linear path on a few fixed structures: the physical results must not depend on how the model is
// numbered, where it stands in space, how a member is divided, how often it is run or how loads are grouped into
// load cases, and the reactions must balance the loads. Transformations are drawn from a seeded generator, so every
// run checks the same cases.
#include "brix/solver/zadi_matrix.h"
#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

using namespace solvertest;

namespace {

struct Knoten {
    int nr;
    double x, y, z;
    int gele = 0, kosy = 0;
};
struct Stab {
    int nr, a, b;
    int relA = 0, relB = 0;
    double roll = 0.0;
};
struct Last {
    int klasse, element, lf, type;
    double a, b; // metres along the member (reference 7); 0, 0 for node loads
    double q[3];
};
struct Modell {
    int systyp;
    std::vector<Knoten> knoten;
    std::vector<Stab> staebe;
    std::vector<Last> lasten;
    std::vector<int> lfs;
    std::map<int, std::array<double, 3>> kosy; // angles in degrees
};

using Schluessel = std::pair<int, int>; // element, load case
struct Ergebnis {
    int rc = -1, status = -1;
    std::map<Schluessel, Six> verf, reakt;          // global node values
    std::map<Schluessel, std::array<Six, 2>> kraft; // member end forces at A and B, member axes
    std::map<int, Six> resultante;
};

Ergebnis rechne(const Modell &md, int wiederholung = 0) {
    ModelBuilder m(md.systyp);
    m.mate(1);
    m.quer(1, 1, 72.7, 16270.0, 1040.0, 37.3);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
    m.gele(2, {RIGID, RIGID, RIGID, FREE, FREE, FREE});
    m.gele(3, {2e4, 5e4, RIGID, 3e3, 8e3, 6e3});
    m.gele(4, {RIGID, RIGID, RIGID, RIGID, 500.0, 900.0}); // semi-rigid joint
    m.gele(5, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});  // hinge about y
    for (const auto &[nr, w] : md.kosy)
        m.kosy(nr, w[0], w[1], w[2]);
    for (const Knoten &k : md.knoten)
        m.knot(k.nr, k.x, k.y, k.z, k.gele, k.kosy);
    for (const Stab &s : md.staebe) {
        StabRec r = makeStab(s.nr, s.a, s.b, {{1, 0.0f}}, s.relA, s.relB);
        r.angle[0] = s.roll;
        dbm_put(KAP_STAB, s.nr, &r);
    }
    for (const Last &l : md.lasten) {
        if (l.klasse == ZADI_LAST_KNOT)
            m.knotLast(l.lf, l.element, l.type, l.q[0], l.q[1], l.q[2]);
        else
            m.stabLast(l.lf, l.element, l.type, l.a, l.b, l.q[0], l.q[1], l.q[2]);
    }
    for (int lf : md.lfs)
        m.lastfall(lf);

    Ergebnis e;
    e.rc = m.run();
    if (wiederholung == 1)
        e.rc = m.run();
    if (wiederholung == 2 && zadi_calc(ZADI_MODUS_RESET) == 0)
        e.rc = m.run();
    e.status = m.zadi().status_linear;
    if (e.rc != 0 || e.status != 0)
        return e;
    for (int lf : md.lfs) {
        for (const Knoten &k : md.knoten) {
            e.verf[{k.nr, lf}] = m.knotErg(k.nr, lf, 1);
            if (k.gele > 0)
                e.reakt[{k.nr, lf}] = m.knotErg(k.nr, lf, 3);
        }
        const StlbRec l = m.stlb(lf);
        std::copy(l.resultant, l.resultant + 6, e.resultante[lf].begin());
    }
    for (const Stab &s : md.staebe) {
        StabRec r{};
        dbm_get(KAP_STAB, s.nr, &r);
        for (int i = 0; i < static_cast<int>(md.lfs.size()); ++i) {
            ErgRec g{};
            if (dbm_get(KAP_EVLB, r.first_erg[0] + i, &g) == 0 || g.element != s.nr)
                continue;
            auto &f = e.kraft[{s.nr, g.lf}];
            std::copy(g.group[1], g.group[1] + 6, f[0].begin());
            std::copy(g.group[3], g.group[3] + 6, f[1].begin());
        }
    }
    return e;
}

// The three structures of the table. Member 1 is split by the splitting check; its loads lie inside it.
Modell rahmen() {
    // Plane portal with a cantilever arm: fixed and pinned column feet, a semi-rigid beam end, a hinged column head.
    Modell m{ZADI_TYP_EBEN, {}, {}, {}, {1, 2}, {}};
    m.knoten = {{1, 0, 0, 0, 1}, {2, 0, 0, 4}, {3, 6, 0, 5}, {4, 6, 0, 0, 2}, {5, 9, 0, 5.5}};
    m.staebe = {{1, 2, 3, 4, 0}, {2, 1, 2}, {3, 4, 3, 0, 5}, {4, 3, 5}};
    m.lasten = {{2, 1, 1, 15, 0.5, 4.0, {8, 14, 0}},  {2, 1, 1, 9, 2.3, 0, {1, 0, -12}},
                {2, 2, 1, 13, 1.0, 2.0, {3, 3, 0}},   {1, 3, 2, 5, 0, 0, {10, 0, -4}},
                {2, 1, 2, 23, 1.2, 3.5, {0, 4, 0}},   {2, 4, 2, 18, 0, 0, {-6, -6, 0}},
                {2, 1, 2, 25, 0.4, 5.0, {20, 0, 15}}, {2, 3, 1, 10, 3.3, 0, {0, 7, 0}}};
    return m;
}

Modell rost() {
    // Grillage of two crossing beams on spring and pinned supports, one support in a rotated system.
    Modell m{ZADI_TYP_ROST, {}, {}, {}, {1, 2}, {{1, {0, 0, 30}}}};
    m.knoten = {{1, 0, 0, 0, 1}, {2, 4, 0.5, 0}, {3, 8, 0, 0, 3, 1}, {4, 4, -3, 0, 2}, {5, 4.5, 3.5, 0, 2}};
    m.staebe = {{1, 1, 2}, {2, 2, 3, 0, 4}, {3, 4, 2}, {4, 2, 5}};
    m.lasten = {{2, 1, 1, 15, 0.3, 3.0, {-10, -4, 0}}, {2, 1, 2, 22, 0.5, 2.5, {3, 1, 0}},
                {1, 2, 2, 3, 0, 0, {0, 0, -25}},       {2, 3, 1, 14, 0, 0, {0, 6, 0}},
                {2, 1, 2, 9, 2.9, 0, {0, 0, 11}},      {1, 3, 1, 1, 0, 0, {0, 0, 0.004}}};
    return m;
}

Modell raum() {
    // Space frame with members in general directions, a rotated member, end springs and supports in own systems.
    Modell m{ZADI_TYP_RAUM, {}, {}, {}, {1, 2}, {{1, {20, -35, 60}}, {2, {-10, 15, 100}}}};
    m.knoten = {{1, 0, 0, 0, 1},       {2, 1, 0.5, 3.5},  {3, 5, 1, 4, 0, 2},
                {4, 4.5, -2, 0, 3, 1}, {5, 6, 3, 0.5, 2}, {6, 3, 4, 2}};
    m.staebe = {{1, 2, 3, 0, 0, 0.4}, {2, 1, 2}, {3, 4, 3, 4, 0}, {4, 3, 5, 0, 4, -1.1}, {5, 2, 6}, {6, 6, 3}};
    m.lasten = {{2, 1, 1, 14, 0.3, 3.2, {5, -3, 0}},    {2, 1, 1, 11, 1.7, 0, {4, -6, 9}},
                {1, 6, 1, 6, 0, 0, {2, -3, 5}},         {2, 1, 2, 24, 0.8, 2.0, {6, 2, 0}},
                {2, 1, 2, 17, 0.2, 3.0, {-7, -2, 0}},   {2, 5, 2, 13, 0.5, 1.0, {9, 9, 0}},
                {1, 3, 2, 3, 0, 0, {-8, 12, 3}},        {2, 1, 1, 22, 0.0, 4.0, {1.5, 1.5, 0}},
                {2, 6, 2, 25, 0.0, 0.0, {-15, 10, 20}}, {1, 4, 1, 2, 0, 0, {0.002, -0.001, 0.003}}};
    return m;
}

// Node displacements and member forces, relative to the largest of their kind in the load case.
constexpr double kVerf = 1e-7;
// Reactions are forces of 1e15 springs, less 1e15 times a prescribed displacement: they carry an absolute
// round-off of about 1e-16 · 1e15 · (displacements and prescribed values), here below 0.02.
constexpr double kReakt = 1e-5;
constexpr double kReaktAbs = 2e-2;

double groesste(const std::map<Schluessel, Six> &werte, int lf, int von) {
    double s = 0.0;
    for (const auto &[k, v] : werte)
        if (k.second == lf)
            for (int i = von; i < von + 3; ++i)
                s = std::max(s, std::fabs(v[i]));
    return s;
}

using Abbildung = std::map<int, int>;
using Drehung = std::array<double, 9>;

Six drehe(const Drehung *R, const Six &v) {
    if (R == nullptr)
        return v;
    Six o{};
    for (int b = 0; b < 6; b += 3)
        for (int r = 0; r < 3; ++r)
            o[b + r] = (*R)[3 * r] * v[b] + (*R)[3 * r + 1] * v[b + 1] + (*R)[3 * r + 2] * v[b + 2];
    return o;
}

// Compares b against the expected values of a: node numbers mapped by kn, member numbers by st (missing: same
// number), node values turned by R. Only the nodes and members a holds are compared.
void vergleiche(const Ergebnis &a, const Ergebnis &b, const Abbildung &kn = {}, const Abbildung &st = {},
                const Drehung *R = nullptr) {
    ASSERT_EQ(a.rc, 0);
    ASSERT_EQ(b.rc, 0);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    auto nr = [](const Abbildung &m, int n) { return m.count(n) ? m.at(n) : n; };
    auto knotenwerte = [&](const std::map<Schluessel, Six> &wa, const std::map<Schluessel, Six> &wb, double rel,
                           double abs) {
        for (const auto &[k, va] : wa) {
            const auto it = wb.find({nr(kn, k.first), k.second});
            ASSERT_NE(it, wb.end()) << "node " << k.first;
            const Six soll = drehe(R, va);
            for (int i = 0; i < 6; ++i) {
                const double s = std::max(groesste(wa, k.second, i / 3 * 3), groesste(wb, k.second, i / 3 * 3));
                EXPECT_NEAR(it->second[i], soll[i], rel * s + abs)
                    << "node " << k.first << " lf " << k.second << " " << i;
            }
        }
    };
    knotenwerte(a.verf, b.verf, kVerf, 1e-12);
    knotenwerte(a.reakt, b.reakt, kReakt, kReaktAbs);
    double s = 0.0;
    for (const auto &[k, f] : a.kraft)
        for (const Six &e : f)
            for (double v : e)
                s = std::max(s, std::fabs(v));
    for (const auto &[k, fa] : a.kraft) {
        const auto it = b.kraft.find({nr(st, k.first), k.second});
        ASSERT_NE(it, b.kraft.end()) << "member " << k.first;
        for (int e = 0; e < 2; ++e)
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(it->second[e][i], fa[e][i], kVerf * s + 1e-9)
                    << "member " << k.first << " lf " << k.second << " end " << e << " " << i;
    }
}

// Numbers with gaps in a shuffled order, loads and load cases given in shuffled order.
Modell umnummeriert(Modell m, std::mt19937 &zufall, Abbildung &kn, Abbildung &st) {
    std::vector<int> pool(40);
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), zufall);
    for (size_t i = 0; i < m.knoten.size(); ++i)
        kn[m.knoten[i].nr] = pool[i];
    std::shuffle(pool.begin(), pool.end(), zufall);
    for (size_t i = 0; i < m.staebe.size(); ++i)
        st[m.staebe[i].nr] = pool[i];
    for (Knoten &k : m.knoten)
        k.nr = kn[k.nr];
    for (Stab &s : m.staebe) {
        s.nr = st[s.nr];
        s.a = kn[s.a];
        s.b = kn[s.b];
    }
    for (Last &l : m.lasten)
        l.element = l.klasse == ZADI_LAST_KNOT ? kn[l.element] : st[l.element];
    std::shuffle(m.knoten.begin(), m.knoten.end(), zufall);
    std::shuffle(m.staebe.begin(), m.staebe.end(), zufall);
    std::shuffle(m.lasten.begin(), m.lasten.end(), zufall);
    std::shuffle(m.lfs.begin(), m.lfs.end(), zufall);
    return m;
}

// Member 1 divided at fraction t by node 99 and member 99; its loads follow their pieces.
Modell geteilt(Modell m, double t) {
    Stab &s = m.staebe.front();
    const auto knoten = [&](int nr) {
        return *std::find_if(m.knoten.begin(), m.knoten.end(), [nr](const Knoten &k) { return k.nr == nr; });
    };
    const Knoten A = knoten(s.a), B = knoten(s.b);
    const double L = std::hypot(B.x - A.x, B.y - A.y, B.z - A.z);
    const double xt = t * L;
    m.knoten.push_back({99, A.x + t * (B.x - A.x), A.y + t * (B.y - A.y), A.z + t * (B.z - A.z)});
    m.staebe.push_back({99, 99, s.b, 0, s.relB, s.roll});
    m.staebe.front().b = 99;
    m.staebe.front().relB = 0;
    std::vector<Last> neu;
    for (Last l : m.lasten) {
        if (l.klasse != ZADI_LAST_STAB || l.element != 1) {
            neu.push_back(l);
            continue;
        }
        const double x0 = l.a, x1 = l.type < 13 ? l.a : l.a + l.b;
        const bool linear = l.type != 25;
        const double qt = linear && x1 > x0 ? l.q[0] + (l.q[1] - l.q[0]) * (xt - x0) / (x1 - x0) : l.q[1];
        if (x1 <= xt) {
            neu.push_back(l);
        } else if (x0 >= xt) {
            l.element = 99;
            l.a -= xt;
            neu.push_back(l);
        } else {
            Last l1 = l, l2 = l;
            l1.b = xt - x0;
            l2.element = 99;
            l2.a = 0.0;
            l2.b = x1 - xt;
            if (linear) {
                l1.q[1] = qt;
                l2.q[0] = qt;
            }
            neu.push_back(l1);
            neu.push_back(l2);
        }
    }
    m.lasten = neu;
    return m;
}

// Member axes (columns) as the plausibility check derives them from the end nodes and the roll angle.
void stabachsen(const Knoten &a, const Knoten &b, double roll, double T[9]) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const double w[3] = {roll, -std::asin(dz / std::sqrt(dx * dx + dy * dy + dz * dz)),
                         std::hypot(dx, dy) < 0.0005 ? 0.0 : std::atan2(dy, dx)};
    zadi_stab_rotation(T, w);
}

// The space frame turned by R and moved by t, with its loads and supports: every node gets a system turned with it,
// every member the roll angle that turns its axes with it, global loads are turned.
Modell gedreht(const Modell &m, const Drehung &R, const double t[3]) {
    Modell r = m;
    auto dreh = [&](double *v) {
        const double o[3] = {R[0] * v[0] + R[1] * v[1] + R[2] * v[2], R[3] * v[0] + R[4] * v[1] + R[5] * v[2],
                             R[6] * v[0] + R[7] * v[1] + R[8] * v[2]};
        std::copy(o, o + 3, v);
    };
    r.kosy.clear();
    for (Knoten &k : r.knoten) {
        double p[3] = {k.x, k.y, k.z};
        dreh(p);
        double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (k.kosy > 0) {
            const auto &w = m.kosy.at(k.kosy);
            zadi_rot_winkel(w[0] * M_PI / 180, w[1] * M_PI / 180, w[2] * M_PI / 180, T);
        }
        double Tn[9]; // rows: the node system's axes, turned: T·Rᵀ
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Tn[3 * i + j] = T[3 * i] * R[3 * j] + T[3 * i + 1] * R[3 * j + 1] + T[3 * i + 2] * R[3 * j + 2];
        k.kosy = 10 + k.nr;
        r.kosy[k.kosy] = {std::atan2(Tn[5], Tn[8]) * 180 / M_PI, -std::asin(std::clamp(Tn[2], -1.0, 1.0)) * 180 / M_PI,
                          std::atan2(Tn[1], Tn[0]) * 180 / M_PI};
        k.x = p[0] + t[0];
        k.y = p[1] + t[1];
        k.z = p[2] + t[2];
    }
    auto knoten = [](const Modell &md, int nr) {
        return *std::find_if(md.knoten.begin(), md.knoten.end(), [nr](const Knoten &k) { return k.nr == nr; });
    };
    for (size_t i = 0; i < m.staebe.size(); ++i) {
        const Stab &s = m.staebe[i];
        double T[9], T0[9];
        stabachsen(knoten(m, s.a), knoten(m, s.b), s.roll, T);
        double y[3] = {T[1], T[4], T[7]};
        dreh(y);
        stabachsen(knoten(r, s.a), knoten(r, s.b), 0.0, T0);
        r.staebe[i].roll =
            std::atan2(y[0] * T0[2] + y[1] * T0[5] + y[2] * T0[8], y[0] * T0[1] + y[1] * T0[4] + y[2] * T0[7]);
    }
    r.lasten.clear();
    for (Last l : m.lasten) {
        if ((l.klasse == ZADI_LAST_KNOT && (l.type == 5 || l.type == 6)) || l.type == 11 || l.type == 12) {
            dreh(l.q);
        } else if (l.klasse == ZADI_LAST_STAB && l.type >= 16 && l.type <= 18) {
            double e[3] = {0, 0, 0};
            e[l.type - 16] = 1.0;
            dreh(e);
            for (int c = 0; c < 3; ++c)
                r.lasten.push_back({l.klasse, l.element, l.lf, 16 + c, l.a, l.b, {l.q[0] * e[c], l.q[1] * e[c], 0}});
            continue;
        }
        r.lasten.push_back(l);
    }
    return r;
}

// Sum of the applied forces of a load case in global axes, worked out from the loads as given (node forces, point
// forces, line loads); only the directions the system type carries.
std::array<double, 3> kraftsumme(const Modell &m, int lf) {
    std::array<double, 3> s{};
    auto knoten = [&](int nr) {
        return *std::find_if(m.knoten.begin(), m.knoten.end(), [nr](const Knoten &k) { return k.nr == nr; });
    };
    for (const Last &l : m.lasten) {
        if (l.lf != lf)
            continue;
        double F[3] = {0, 0, 0};
        double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // columns: the axes the load is given in
        if (l.klasse == ZADI_LAST_KNOT) {
            if (l.type != 3 && l.type != 5)
                continue;
            std::copy(l.q, l.q + 3, F);
            const Knoten k = knoten(l.element);
            if (l.type == 3 && k.kosy > 0) {
                std::array<double, 3> w = m.kosy.at(k.kosy);
                if (m.systyp == ZADI_TYP_EBEN)
                    w[0] = w[2] = 0.0;
                if (m.systyp == ZADI_TYP_ROST)
                    w[0] = w[1] = 0.0;
                double Rw[9];
                zadi_rot_winkel(w[0] * M_PI / 180, w[1] * M_PI / 180, w[2] * M_PI / 180, Rw);
                for (int i = 0; i < 9; ++i)
                    T[i] = Rw[3 * (i % 3) + i / 3];
            }
        } else {
            const Stab &st =
                *std::find_if(m.staebe.begin(), m.staebe.end(), [&](const Stab &x) { return x.nr == l.element; });
            const bool lokal = l.type == 9 || (l.type >= 13 && l.type <= 15);
            if (lokal)
                stabachsen(knoten(st.a), knoten(st.b), st.roll, T);
            if (l.type == 9 || l.type == 11) {
                std::copy(l.q, l.q + 3, F);
            } else if (l.type >= 13 && l.type <= 18) {
                const Knoten a = knoten(st.a), b = knoten(st.b);
                const double laenge = l.b > 0.0 ? l.b : std::hypot(b.x - a.x, b.y - a.y, b.z - a.z) - l.a;
                F[(l.type - 13) % 3] = (l.q[0] + l.q[1]) / 2 * laenge;
            } else {
                continue;
            }
        }
        for (int r = 0; r < 3; ++r)
            s[r] += T[3 * r] * F[0] + T[3 * r + 1] * F[1] + T[3 * r + 2] * F[2];
    }
    if (m.systyp != ZADI_TYP_RAUM)
        s[1] = 0.0;
    if (m.systyp == ZADI_TYP_ROST)
        s[0] = 0.0;
    return s;
}

Drehung zufallsdrehung(std::mt19937 &zufall) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    double q[4] = {u(zufall), u(zufall), u(zufall), u(zufall)};
    const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    const double w = q[0] / n, x = q[1] / n, y = q[2] / n, z = q[3] / n;
    return {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
            2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
            2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
}

} // namespace

TEST(Invarianz, ResultsDoNotDependOnNumberingPlacementDivisionRunsOrLoadGrouping) {
    std::mt19937 zufall(20240611u);
    const std::vector<std::pair<const char *, Modell>> tabelle = {
        {"plane frame", rahmen()}, {"grillage", rost()}, {"space frame", raum()}};
    for (const auto &[name, modell] : tabelle) {
        SCOPED_TRACE(name);
        const Ergebnis basis = rechne(modell);
        ASSERT_EQ(basis.rc, 0);
        ASSERT_EQ(basis.status, 0);

        // Equilibrium: the reactions balance the applied loads of each load case, moments about the origin.
        for (int lf : modell.lfs) {
            Six summe{};
            for (const auto &[k, r] : basis.reakt) {
                if (k.second != lf)
                    continue;
                const Knoten &p = *std::find_if(modell.knoten.begin(), modell.knoten.end(),
                                                [&](const Knoten &n) { return n.nr == k.first; });
                for (int i = 0; i < 3; ++i)
                    summe[i] += r[i];
                summe[3] += r[3] + p.y * r[2] - p.z * r[1];
                summe[4] += r[4] + p.z * r[0] - p.x * r[2];
                summe[5] += r[5] + p.x * r[1] - p.y * r[0];
            }
            const Six &res = basis.resultante.at(lf);
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(summe[i], res[i], kReakt * std::fabs(res[i]) + kReaktAbs) << "lf " << lf << " " << i;
            const std::array<double, 3> kraft = kraftsumme(modell, lf);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(summe[i], kraft[i], kReakt * std::fabs(kraft[i]) + kReaktAbs) << "lf " << lf << " " << i;
        }
        {
            SCOPED_TRACE("renumbered");
            Abbildung kn, st;
            vergleiche(basis, rechne(umnummeriert(modell, zufall, kn, st)), kn, st);
        }
        for (int wiederholung : {1, 2}) {
            SCOPED_TRACE(wiederholung == 1 ? "run twice" : "reset and run again");
            vergleiche(basis, rechne(modell, wiederholung));
        }
        {
            SCOPED_TRACE("divided member");
            Ergebnis teil = rechne(geteilt(modell, std::uniform_real_distribution<double>(0.3, 0.7)(zufall)));
            for (int lf : modell.lfs) {
                auto &a = teil.kraft[{1, lf}];
                a[1] = teil.kraft.at({99, lf})[1];
            }
            vergleiche(basis, teil);
        }
        {
            SCOPED_TRACE("load case 3 = 1 + 2");
            Modell summe = modell;
            for (const Last &l : modell.lasten) {
                summe.lasten.push_back(l);
                summe.lasten.back().lf = 3;
            }
            summe.lfs.push_back(3);
            const Ergebnis s = rechne(summe);
            Ergebnis soll = basis;
            for (auto *werte : {&soll.verf, &soll.reakt}) {
                const std::map<Schluessel, Six> alt = *werte;
                for (const auto &[k, v] : alt) {
                    if (k.second != 1)
                        continue;
                    Six w{};
                    for (int i = 0; i < 6; ++i)
                        w[i] = v[i] + alt.at({k.first, 2})[i];
                    (*werte)[{k.first, 3}] = w;
                }
            }
            for (const auto &[k, f] : basis.kraft)
                if (k.second == 1)
                    for (int e = 0; e < 2; ++e)
                        for (int i = 0; i < 6; ++i)
                            soll.kraft[{k.first, 3}][e][i] = f[e][i] + basis.kraft.at({k.first, 2})[e][i];
            vergleiche(soll, s);
        }
        if (modell.systyp == ZADI_TYP_RAUM) {
            SCOPED_TRACE("turned and moved");
            const Drehung R = zufallsdrehung(zufall);
            std::uniform_real_distribution<double> u(-20.0, 20.0);
            const double t[3] = {u(zufall), u(zufall), u(zufall)};
            vergleiche(basis, rechne(gedreht(modell, R, t)), {}, {}, &R);
        }
    }
}
