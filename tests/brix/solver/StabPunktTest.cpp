// Member results at points and the result walks: which points a member walk reports in each point mode, the
// output modes, the walk filters and the result kinds.
#include "tests/brix/solver/ModelBuilder.h"

#include "brix/solver/zadi_messages.h"
#include "platform/ResultCaches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace stab_punkt_test {

using namespace solvertest;

namespace {

constexpr double EIY = EI_IPE360; // kNm²

// The IPE 360 plane frame with a second, smaller section.
struct Plane : PlaneIpe360 {
    Plane() { quer(2, 1, 53.8, 8356.0); }
};

// A simple beam of length L from node 1 to node 2 as member 1, parts as given.
void simpleBeam(Plane &m, double L, const std::vector<std::pair<int, float>> &parts = {{1, 0.0f}}) {
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L, 0.0, 0.0, 2);
    m.stabTeile(1, 1, 2, parts);
}

std::vector<double> xs(const std::vector<WalkPoint> &points) {
    std::vector<double> out;
    for (const WalkPoint &p : points)
        out.push_back(p.x);
    return out;
}

void expectXs(const std::vector<WalkPoint> &points, const std::vector<double> &expected) {
    const std::vector<double> got = xs(points);
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-12) << "point " << i;
}

// Walks one member directly, collecting points.
std::vector<WalkPoint> punkte(int kind, int ausgabe, int lf, int anzahl, int modus, double x, int stab = 1) {
    StabRec s{};
    dbm_get(KAP_STAB, stab, &s);
    std::vector<WalkPoint> out;
    zadi_stab_punkt(kind, ausgabe, lf, anzahl, modus, x, s,
                    [&](int, int, int, int n, const int *lfs, const double *v, const ZadiErgPunkt *p) {
                        for (int r = 0; r < n; ++r) {
                            WalkPoint w;
                            w.x = p->x;
                            w.lf = lfs[r];
                            for (int i = 0; i < 6; ++i)
                                w.values[i] = v[6 * r + i];
                            out.push_back(w);
                        }
                        return 1;
                    });
    return out;
}

} // namespace

TEST(StabPunkt, PointModeZeroReportsStartSpacedPointsAndEnd) {
    const double L = 6.0;
    const double q = 10.0;
    Plane m;
    simpleBeam(m, L);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    const auto pts = m.walk(1, 1, ZADI_PUNKTE_GLEICH, 4, 0.0, ZADI_AUSGABE_KRAFT);
    expectXs(pts, {1e-6, L / 4, L / 2, 3 * L / 4, L});
    // The start carries the stored start state; the others follow the beam's moment line.
    StabRec s{};
    dbm_get(KAP_STAB, 1, &s);
    ErgRec e{};
    dbm_get(KAP_EVLB, s.first_erg[0], &e);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pts[0].values[i], e.group[1][i]);
    // The walk carries the start state from its first point 1e-6 m in, so a value may lag by its slope times
    // 1e-6 m: the shear (at most q·L/2 = 30 kN) for the moment, q for the shear.
    for (size_t i = 1; i < pts.size(); ++i) {
        const double x = pts[i].x;
        EXPECT_NEAR(pts[i].values[4], q * x * (L - x) / 2, 1e-4) << x;
        EXPECT_NEAR(pts[i].values[2], q * (L / 2 - x), 1e-4) << x;
    }
}

TEST(StabPunkt, PartsAndLoadsAddStopsByPointMode) {
    // Member of 5 m in two parts (2 m of section 1, 3 m of section 2); a line load from 1 to 3 m and a point load
    // at 4 m (stored from 4 to 4.00001 m).
    Plane m;
    simpleBeam(m, 5.0, {{1, 2.0f}, {2, 3.0f}});
    m.lastfall(1);
    m.stabLast(1, 1, 15, 1.0, 2.0, 6.0, 6.0);
    m.stabLast(1, 1, 9, 4.0, 0.0, 0.0, 0.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    const double b = 2.0 + 1e-6; // just behind the part change
    const double p1 = 4.0 + 1e-5;
    struct Case {
        int modus;
        int anzahl;
        std::vector<double> x;
    };
    const Case cases[] = {
        {ZADI_PUNKTE_GLEICH, 4, {1e-6, 1.25, b, 2.5, 3.75, 5.0}},
        {ZADI_PUNKTE_LASTEN, 1, {1e-6, 1.0, b, 3.0, 4.0, p1, 5.0}},
        {ZADI_PUNKTE_PROFILE, 2, {1e-6, 1.0, 2.0, b, 2.5, 3.0, 4.0, p1, 5.0}},
        {ZADI_PUNKTE_TEILENDEN, 4, {1e-6, 1.0, 1.25, 2.0, b, 2.5, 3.0, 3.75, 4.0, p1, 5.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modus);
        expectXs(m.walk(1, 1, c.modus, c.anzahl, 0.0, ZADI_AUSGABE_KRAFT), c.x);
    }
    // The point load shows as a jump of the shear between its two stops.
    const auto pts = m.walk(1, 1, ZADI_PUNKTE_LASTEN, 1, 0.0, ZADI_AUSGABE_KRAFT);
    EXPECT_NEAR(pts[4].values[2] - pts[5].values[2], 10.0, 1e-9);
    // The point behind the part change reports the section of the new part.
    std::vector<int> quer;
    zadi_erg_stab(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 1, 1, ZADI_PUNKTE_GLEICH, 4, 0.0,
                  [&](int, int, int, int, const int *, const double *, const ZadiErgPunkt *p) {
                      quer.push_back(p->quer->number);
                      EXPECT_EQ(p->mate->number, 1);
                      EXPECT_EQ(p->profil, -1);
                      return 1;
                  });
    EXPECT_EQ(quer, (std::vector<int>{1, 1, 2, 2, 2, 2}));
}

TEST(StabPunkt, RequestedPointOnABoundaryIsReportedOnce) {
    // Requested points that coincide with a load boundary, a part end or a spaced point are one stop each.
    const double q = 6.0;
    Plane m;
    simpleBeam(m, 5.0, {{1, 2.0f}, {2, 3.0f}});
    m.lastfall(1);
    m.stabLast(1, 1, 15, 1.0, 2.0, q, q);
    ASSERT_EQ(m.run(), 0);
    // Reactions of the partial load: A = q·2·(5 - 2)/5.
    const double A = q * 2.0 * 3.0 / 5.0;
    auto moment = [&](double x) {
        const double a = std::clamp(x - 1.0, 0.0, 2.0);
        return A * x - q * a * (x - 1.0 - a / 2);
    };
    for (double x : {1.0, 2.0, 3.0, 2.5}) {
        SCOPED_TRACE(x);
        const auto pts = punkte(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 1, 2, ZADI_PUNKTE_EINZELN, x);
        ASSERT_EQ(pts.size(), 1u);
        EXPECT_NEAR(pts[0].x, x, 1e-12);
        EXPECT_NEAR(pts[0].values[4], moment(x), 1e-4);
    }
}

TEST(StabPunkt, WalkPositionsAndPointCounts) {
    Plane m;
    simpleBeam(m, 9.0);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 1.0, 1.0);
    ASSERT_EQ(m.run(), 0);
    // Point mode 3 keeps 0.1 mm away from both ends.
    expectXs(m.walk(1, 1, ZADI_PUNKTE_EINZELN, 0, 0.0, ZADI_AUSGABE_KRAFT), {0.0001});
    expectXs(m.walk(1, 1, ZADI_PUNKTE_EINZELN, 0, 99.0, ZADI_AUSGABE_KRAFT), {9.0 - 0.0001});
    // Count −3 and spacing 2 on 9 m: five points; count 0 and spacing 20: one point.
    expectXs(m.walk(1, 1, ZADI_PUNKTE_GLEICH, -3, 2.0, ZADI_AUSGABE_KRAFT), {1e-6, 1.8, 3.6, 5.4, 7.2, 9.0});
    expectXs(m.walk(1, 1, ZADI_PUNKTE_GLEICH, 0, 20.0, ZADI_AUSGABE_KRAFT), {1e-6, 9.0});
    // A spacing of 0 or less counts as one point.
    expectXs(m.walk(1, 1, ZADI_PUNKTE_GLEICH, 0, 0.0, ZADI_AUSGABE_KRAFT), {1e-6, 9.0});
    expectXs(m.walk(1, 1, ZADI_PUNKTE_GLEICH, 0, -2.0, ZADI_AUSGABE_KRAFT), {1e-6, 9.0});

    struct Count {
        int anzahl;
        double x;
        double L;
        int punkte;
    };
    const Count counts[] = {{4, 0.0, 9.0, 4},         {-3, 2.0, 9.0, 5}, {-7, 2.0, 9.0, 7}, {0, 20.0, 9.0, 1},
                            {0, 2.0, 9.0, 5},         {0, 0.0, 9.0, 1},  {-3, 0.0, 9.0, 3}, {0, -1.0, 9.0, 1},
                            {0, 1e-300, 9.0, 100000}, {0, NAN, 9.0, 1}};
    for (const Count &c : counts)
        EXPECT_EQ(zadi_erg_punktzahl(c.anzahl, c.x, c.L), c.punkte) << c.anzahl << " " << c.x;
}

TEST(StabPunkt, OutputModesOnAnInclinedMember) {
    // Member from (0, 0, 0) to (3, 0, -4), pinned at both ends, a load along the member's z axis.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 3.0, 0.0, -4.0, 1);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 2.0, 2.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    const auto lokal = m.walk(1, 1, ZADI_PUNKTE_GLEICH, 2, 0.0, ZADI_AUSGABE_VERF_LOKAL);
    const auto global = m.walk(1, 1, ZADI_PUNKTE_GLEICH, 2, 0.0, ZADI_AUSGABE_VERF_GLOBAL);
    ASSERT_EQ(lokal.size(), global.size());
    // Member axes in global components: x = (0.6, 0, -0.8), z = (0.8, 0, 0.6).
    for (size_t i = 0; i < lokal.size(); ++i) {
        const Six &l = lokal[i].values;
        const Six &g = global[i].values;
        EXPECT_NEAR(g[0], 0.6 * l[0] + 0.8 * l[2], 1e-12);
        EXPECT_NEAR(g[2], -0.8 * l[0] + 0.6 * l[2], 1e-12);
        EXPECT_NEAR(g[4], l[4], 1e-15);
    }
    // Midspan deflection across the member: 5qL⁴/384EI.
    EXPECT_NEAR(lokal[1].values[2], 5 * 2.0 * std::pow(5.0, 4) / (384 * EIY), 1e-9);
    // The ends are nodes: the walk's global values there are the nodes' displacements (up to the 1e-6 m the walk
    // steps over at its start, times the end rotation).
    const Six tip = m.knotErg(2, 1, 1);
    EXPECT_NEAR(global.back().values[0], tip[0], 1e-9);
    EXPECT_NEAR(global.back().values[2], tip[2], 1e-9);
    // Forces referred to the deformed axis exist only in the nonlinear kind; the linear walk gives plain forces.
    int modeSeen = -1;
    Six f2{};
    zadi_erg_stab(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT_VERF, 1, 1, ZADI_PUNKTE_EINZELN, 0, 2.5,
                  [&](int, int mode, int, int, const int *, const double *v, const ZadiErgPunkt *) {
                      modeSeen = mode;
                      std::copy(v, v + 6, f2.begin());
                      return 1;
                  });
    EXPECT_EQ(modeSeen, ZADI_AUSGABE_KRAFT);
    EXPECT_EQ(f2, m.forces(1, 1, 2.5));
}

TEST(StabPunkt, CombinedModesGiveBothHalvesOfOneWalk) {
    // The inclined member with two load cases: the twelve values a row are exactly the six of the separate walks.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 3.0, 0.0, -4.0, 1);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.lastfall(2);
    m.stabLast(1, 1, 15, 0.0, 0.0, 2.0, 2.0);
    m.stabLast(2, 1, 15, 0.0, 0.0, 3.0, 1.0);
    ASSERT_EQ(m.run(), 0);
    auto zeilen = [](int ausgabe, size_t breite) {
        std::vector<double> out;
        const int r = zadi_erg_stab(ZADI_WALK_LINEAR, ausgabe, 1, 0, ZADI_PUNKTE_EINZELN, 0, 1.7,
                                    [&](int, int, int, int n, const int *, const double *v, const ZadiErgPunkt *) {
                                        out.assign(v, v + breite * static_cast<size_t>(n));
                                        return 1;
                                    });
        EXPECT_EQ(r, 1);
        return out;
    };
    const struct {
        int doppelt, verf, kraft;
    } faelle[] = {{ZADI_AUSGABE_VERF_KRAFT_LOKAL, ZADI_AUSGABE_VERF_LOKAL, ZADI_AUSGABE_KRAFT_VERF},
                  {ZADI_AUSGABE_VERF_KRAFT_GLOBAL, ZADI_AUSGABE_VERF_GLOBAL, ZADI_AUSGABE_KRAFT}};
    for (const auto &f : faelle) {
        const std::vector<double> beide = zeilen(f.doppelt, 12);
        const std::vector<double> verf = zeilen(f.verf, 6);
        const std::vector<double> kraft = zeilen(f.kraft, 6);
        ASSERT_EQ(beide.size(), 24u);
        ASSERT_EQ(verf.size(), 12u);
        ASSERT_EQ(kraft.size(), 12u);
        for (size_t r = 0; r < 2; ++r)
            for (size_t i = 0; i < 6; ++i) {
                EXPECT_EQ(beide[12 * r + i], verf[6 * r + i]) << f.doppelt << " row " << r << " value " << i;
                EXPECT_EQ(beide[12 * r + 6 + i], kraft[6 * r + i]) << f.doppelt << " row " << r << " value " << i;
            }
    }
}

TEST(StabPunkt, WalkFilters) {
    // Two members, three load cases; member 2 and node 3 belong to group 5.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.knot(3, 8.0, 0.0, 0.0);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1);
    for (int lf = 1; lf <= 3; ++lf) {
        m.lastfall(lf);
        m.knotLast(lf, 3, 5, 0.0, 0.0, lf);
    }
    ASSERT_EQ(m.run(), 0);

    struct Seen {
        int element;
        int n;
        int lf0;
    };
    std::vector<Seen> seen;
    auto sammeln = [&](int, int, int el, int n, const int *lfs, const double *, const ZadiErgPunkt *) {
        seen.push_back({el, n, lfs[0]});
        return 1;
    };
    // Load-case filter: one row with that load case.
    EXPECT_EQ(zadi_erg_knot(ZADI_WALK_LINEAR, 1, 3, 2, sammeln), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].n, 1);
    EXPECT_EQ(seen[0].lf0, 2);
    // All nodes, all rows; the reaction walk leaves out the node without support.
    seen.clear();
    zadi_erg_knot(ZADI_WALK_LINEAR, 1, 0, 0, sammeln);
    EXPECT_EQ(seen.size(), 3u);
    seen.clear();
    zadi_erg_knot(ZADI_WALK_LINEAR, 3, 0, 0, sammeln);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].n, 3);
    EXPECT_EQ(zadi_erg_knot(ZADI_WALK_LINEAR, 2, 3, 0, sammeln), 0);
    // Members: one, all, a missing one.
    seen.clear();
    zadi_erg_stab(ZADI_WALK_LINEAR, 3, 2, 3, ZADI_PUNKTE_GLEICH, 1, 0.0, sammeln);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].element, 2);
    EXPECT_EQ(seen[0].lf0, 3);
    seen.clear();
    zadi_erg_stab(ZADI_WALK_LINEAR, 3, 0, 0, ZADI_PUNKTE_GLEICH, 1, 0.0, sammeln);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].n, 3);
    EXPECT_EQ(zadi_erg_stab(ZADI_WALK_LINEAR, 3, 9, 0, ZADI_PUNKTE_GLEICH, 1, 0.0, sammeln), 0);
    // Kind 5 delivers nothing; so do the result kinds that hold no results.
    for (int kind : {5, ZADI_WALK_NICHTLINEAR, ZADI_WALK_DYNAMISCH, ZADI_WALK_ERSTE_ITER}) {
        EXPECT_EQ(zadi_erg_knot(kind, 1, 0, 0, sammeln), 0) << kind;
        EXPECT_EQ(zadi_erg_stab(kind, 3, 0, 0, ZADI_PUNKTE_GLEICH, 1, 0.0, sammeln), 0) << kind;
    }

    // The hidden group leaves out its elements.
    StabRec s{};
    dbm_get(KAP_STAB, 2, &s);
    s.groups[0] |= 1 << 5;
    dbm_put(KAP_STAB, 2, &s);
    KnotRec k{};
    dbm_get(KAP_KNOT, 3, &k);
    k.groups[0] |= 1 << 5;
    dbm_put(KAP_KNOT, 3, &k);
    ZadiRec z = m.zadi();
    z.hidden_group = 5;
    m.setZadi(z);
    seen.clear();
    zadi_erg_stab(ZADI_WALK_LINEAR, 3, 0, 0, ZADI_PUNKTE_GLEICH, 1, 0.0, sammeln);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].element, 1);
    seen.clear();
    zadi_erg_knot(ZADI_WALK_LINEAR, 1, 0, 0, sammeln);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(zadi_erg_knot(ZADI_WALK_LINEAR, 1, 3, 0, sammeln), 0);
    // Group numbers beyond the group words hide nothing.
    int words[ZADI_GRUPPEN_WORTE] = {};
    words[9] = -1;
    EXPECT_TRUE(zadi_gruppe_verborgen(words, 319));
    EXPECT_FALSE(zadi_gruppe_verborgen(words, 320));
    EXPECT_FALSE(zadi_gruppe_verborgen(words, -1));
}

TEST(StabPunkt, NegativeCallbackStopsTheWalk) {
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.knot(3, 8.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1);
    m.lastfall(1);
    m.knotLast(1, 2, 5, 0.0, 0.0, 1.0);
    ASSERT_EQ(m.run(), 0);
    int calls = 0;
    auto stopAfterTwo = [&](int, int, int, int, const int *, const double *, const ZadiErgPunkt *) {
        return ++calls == 2 ? -7 : 1;
    };
    EXPECT_EQ(zadi_erg_stab(ZADI_WALK_LINEAR, 3, 0, 0, ZADI_PUNKTE_GLEICH, 4, 0.0, stopAfterTwo), -7);
    EXPECT_EQ(calls, 2);
    calls = 0;
    EXPECT_EQ(zadi_erg_knot(ZADI_WALK_LINEAR, 1, 0, 0, stopAfterTwo), -7);
    EXPECT_EQ(calls, 2);
}

TEST(StabPunkt, ProfileHandleOfTheSectionAtX) {
    StabRec s{};
    s.nparts = 2;
    s.quer[0] = 1;
    s.quer[1] = 2;
    s.part_len[0] = 2.0f;
    s.part_len[1] = 4.0f;
    ModelBuilder m(ZADI_TYP_EBEN);
    QuerRec q{};
    q.number = 1;
    q.nprofile = 1;
    q.profile[0] = 17;
    dbm_put(KAP_QUER, 1, &q);
    q = QuerRec{};
    q.number = 2;
    q.nprofile = 3;
    q.profile[0] = 21;
    q.profile[1] = 22;
    q.profile[2] = 23;
    dbm_put(KAP_QUER, 2, &q);
    struct Case {
        double x;
        int profil;
    };
    // Part 2 runs from 2 to 6 m with profiles at 2, 4 and 6 m.
    const Case cases[] = {{1.0, 17}, {2.0, 17}, {2.00005, 21}, {4.00009, 22}, {5.99995, 23},
                          {6.0, 23}, {7.0, 23}, {3.0, -1},     {4.5, -1}};
    for (const Case &c : cases) {
        int created = 9;
        EXPECT_EQ(zadi_quer_polygon(c.x, s, &created), c.profil) << c.x;
        EXPECT_EQ(created, 0);
    }
    // The same handle at both ends needs no outline in between.
    q.profile[2] = 21;
    dbm_put(KAP_QUER, 2, &q);
    EXPECT_EQ(zadi_quer_polygon(3.0, s, nullptr), 21);
    // A prismatic part without profile.
    q = QuerRec{};
    q.number = 1;
    dbm_put(KAP_QUER, 1, &q);
    EXPECT_EQ(zadi_quer_polygon(1.0, s, nullptr), -1);
}

namespace {

// Copies the linear result rows of member 1 into another result chapter as rows of collectives (or modes), and
// points the member there.
void copyRows(int chap, int slot, const std::vector<int> &numbers, std::vector<ErgRec> rows) {
    StabRec s{};
    dbm_get(KAP_STAB, 1, &s);
    int first = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].lf = numbers[i];
        const int rec = dbm_put(chap, 0, &rows[i]);
        if (i == 0)
            first = rec;
    }
    s.first_erg[slot] = first;
    dbm_put(KAP_STAB, 1, &s);
}

void setFactor(int koll, int k, double f) {
    KollRec r{};
    dbm_get(KAP_KOLL, koll + 1, &r);
    r.factor[k] = f;
    dbm_put(KAP_KOLL, koll + 1, &r);
}

} // namespace

TEST(StabPunkt, NonlinearAndDynamicRowsTakeTheirLoadFactors) {
    // A simple beam of 6 m under 10 kN/m in load case 1. Its linear start state is handed to the other kinds;
    // their loads act with the collective's factors, so the shear falls by factor · q · x.
    const double L = 6.0;
    const double q = 10.0;
    Plane m;
    simpleBeam(m, L);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    StabRec s{};
    dbm_get(KAP_STAB, 1, &s);
    ErgRec row{};
    dbm_get(KAP_EVLB, s.first_erg[0], &row);

    // Collective 1: load case 1 at 1.0, the collective at 0.5; collective 2: load case 1 at 0.25, collective 1.0.
    setFactor(1, 0, 0.5);
    setFactor(1, 1, 1.0);
    setFactor(2, 0, 1.0);
    setFactor(2, 1, 0.25);
    ZadiRec z = m.zadi();
    z.evnb_sets = 2;
    z.evn1_sets = 2;
    z.axial_second_order = -1;
    m.setZadi(z);
    copyRows(KAP_EVNB, 2, {1, 2}, {row, row});
    copyRows(KAP_EVN1, 1, {1, 2}, {row, row});
    const double x = 4.0;
    for (int kind : {ZADI_WALK_NICHTLINEAR, ZADI_WALK_ERSTE_ITER}) {
        SCOPED_TRACE(kind);
        const auto pts = punkte(kind, ZADI_AUSGABE_KRAFT, 0, 1, ZADI_PUNKTE_EINZELN, x);
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_EQ(pts[0].lf, 1);
        EXPECT_NEAR(pts[0].values[2], q * L / 2 - 0.5 * q * x, 1e-4);
        EXPECT_NEAR(pts[1].values[2], q * L / 2 - 0.25 * q * x, 1e-4);
    }

    // Dynamic rows: with one eigenvalue the rows are mode 1 (no member loads) and 2 (loads of collective 0).
    DynaRec d{};
    dbm_put(KAP_DYNA, 1, &d);
    setFactor(0, 1, 1.0);
    copyRows(KAP_EVDB, 3, {1, 2}, {row, row});
    const auto dyn = punkte(ZADI_WALK_DYNAMISCH, ZADI_AUSGABE_KRAFT, 0, 1, ZADI_PUNKTE_EINZELN, x);
    ASSERT_EQ(dyn.size(), 2u);
    EXPECT_NEAR(dyn[0].values[2], q * L / 2, 1e-9);
    EXPECT_NEAR(dyn[1].values[2], q * L / 2 - q * x, 1e-4);
}

TEST(StabPunkt, SecondOrderRowsBendWithTheirAxialForce) {
    // A start state with only a moment M and an axial force N: under compression the moment line is M·cos(k·x),
    // k² = |N|/EI; the axial-force setting decides which forces count, the design switch divides EI by gammaM.
    const double L = 6.0;
    const double M = 10.0;
    Plane m;
    simpleBeam(m, L);
    m.lastfall(1);
    m.knotLast(1, 2, 5, 1.0, 0.0, 0.0);
    ASSERT_EQ(m.run(), 0);
    setFactor(1, 0, 1.0);
    ErgRec row{};
    row.klasse = ZADI_ERG_NICHTLINEAR;
    row.kind = ZADI_ELEM_STAB;
    row.element = 1;
    row.group[1][4] = M;
    const double x = 5.0;
    struct Case {
        int setting;
        int design;
        double n;
        double my;
    };
    const double k = std::sqrt(100.0 / EIY);
    const double kd = std::sqrt(100.0 * 1.1 / EIY);
    const Case cases[] = {{0, 0, -100.0, M * std::cos(k * x)},
                          {0, 0, 100.0, M},
                          {-1, 0, -100.0, M},
                          {1, 0, 100.0, M * std::cosh(k * x)},
                          {1, 0, -100.0, M * std::cos(k * x)},
                          {0, 1, -100.0, M * std::cos(kd * x)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        SCOPED_TRACE(c.design);
        SCOPED_TRACE(c.n);
        dbm_clear(KAP_EVNB);
        row.n2 = c.n;
        copyRows(KAP_EVNB, 2, {1}, {row});
        ZadiRec z = m.zadi();
        z.evnb_sets = 1;
        z.axial_second_order = c.setting;
        z.design_stiffness = c.design;
        m.setZadi(z);
        const auto pts = punkte(ZADI_WALK_NICHTLINEAR, ZADI_AUSGABE_KRAFT, 1, 1, ZADI_PUNKTE_EINZELN, x);
        ASSERT_EQ(pts.size(), 1u);
        EXPECT_NEAR(pts[0].values[4], c.my, 1e-6 * M);
    }
    // Forces referred to the deformed axis: at the start the axis is turned by phiy.
    dbm_clear(KAP_EVNB);
    row = ErgRec{};
    row.kind = ZADI_ELEM_STAB;
    row.element = 1;
    row.group[0][4] = 0.01;
    row.group[1][0] = -100.0;
    row.group[1][2] = 3.0;
    row.n2 = -100.0;
    copyRows(KAP_EVNB, 2, {1}, {row});
    ZadiRec z = m.zadi();
    z.axial_second_order = 0;
    m.setZadi(z);
    const auto pts = punkte(ZADI_WALK_NICHTLINEAR, ZADI_AUSGABE_KRAFT_VERF, 1, 1, ZADI_PUNKTE_GLEICH, 0.0);
    ASSERT_FALSE(pts.empty());
    EXPECT_NEAR(pts[0].values[0], std::cos(0.01) * -100.0 - std::sin(0.01) * 3.0, 1e-12);
    EXPECT_NEAR(pts[0].values[2], std::sin(0.01) * -100.0 + std::cos(0.01) * 3.0, 1e-12);
}

TEST(StabPunkt, WalkOverAMissingModelPartEndsQuietly) {
    // A section that became haunched after the run cannot be walked in this build: the walk ends with -1 and no
    // exception leaves it.
    Plane m;
    simpleBeam(m, 4.0);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 1.0, 1.0);
    ASSERT_EQ(m.run(), 0);
    QuerRec q{};
    dbm_get(KAP_QUER, 1, &q);
    q.nprofile = 2;
    dbm_put(KAP_QUER, 1, &q);
    int calls = 0;
    EXPECT_EQ(zadi_erg_stab(ZADI_WALK_LINEAR, 3, 0, 0, ZADI_PUNKTE_GLEICH, 2, 0.0,
                            [&](int, int, int, int, const int *, const double *, const ZadiErgPunkt *) {
                                ++calls;
                                return 1;
                            }),
              ZADI_RESULT_FATAL);
    EXPECT_EQ(calls, 0);
}

TEST(StabPunkt, SinglePointWalksAnswerAsFromTheStartInAnyOrder) {
    // Walks to single points of one member take up where an earlier walk of the member stopped on its way: every
    // value must be the very double a walk from the start gives, for points in any order, on stops, just beside
    // them and at the ends, and the values must follow a change of the model.
    const double q = 6.0;
    const double P = 10.0;
    Plane m;
    simpleBeam(m, 5.0, {{1, 2.0f}, {2, 3.0f}});
    m.lastfall(1);
    m.stabLast(1, 1, 15, 1.0, 2.0, q, q);
    m.stabLast(1, 1, 9, 4.0, 0.0, 0.0, 0.0, P);
    m.lastfall(2);
    m.stabLast(2, 1, 15, 0.0, 0.0, 1.0, 1.0);
    ASSERT_EQ(m.run(), 0);
    const double xs[] = {2.5,    0.5, 4.5, 1.0, 3.0, 2.0 + 1e-6, 2.0, 1.0 + 1e-10, 3.0 - 1e-10,
                         4.9999, 0.0, 5.0, 2.5, 4.0, 4.0 + 1e-5, 1.7, 3.3,         0.2};
    const auto gleich = [](const std::vector<WalkPoint> &a, const std::vector<WalkPoint> &b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].lf, b[i].lf);
            EXPECT_EQ(std::memcmp(&a[i].x, &b[i].x, sizeof a[i].x), 0) << i;
            EXPECT_EQ(std::memcmp(a[i].values.data(), b[i].values.data(), sizeof a[i].values), 0) << i;
        }
    };
    // Forces and deformations, all rows and each load case alone: the points in the order above, once after the
    // other walks and once each from the start.
    const auto vergleiche = [&] {
        for (int ausgabe : {ZADI_AUSGABE_KRAFT, ZADI_AUSGABE_VERF_LOKAL})
            for (int lf : {0, 1, 2}) {
                SCOPED_TRACE(ausgabe * 10 + lf);
                std::vector<std::vector<WalkPoint>> mit, ohne;
                for (double x : xs)
                    mit.push_back(punkte(ZADI_WALK_LINEAR, ausgabe, lf, 1, ZADI_PUNKTE_EINZELN, x));
                plat::SetResultCachesEnabled(false);
                for (double x : xs)
                    ohne.push_back(punkte(ZADI_WALK_LINEAR, ausgabe, lf, 1, ZADI_PUNKTE_EINZELN, x));
                plat::SetResultCachesEnabled(true);
                for (size_t i = 0; i < mit.size(); ++i) {
                    SCOPED_TRACE(xs[i]);
                    EXPECT_FALSE(mit[i].empty());
                    gleich(mit[i], ohne[i]);
                }
            }
    };
    vergleiche();

    // Hand values of load case 1: A = q·2·3/5 + P·1/5; M(x) = A·x − q·a·(x − 1 − a/2) with a = clamp(x − 1, 0, 2).
    const double A = q * 2.0 * 3.0 / 5.0 + P / 5.0;
    for (double x : {0.5, 1.7, 2.5, 3.3}) {
        const double a = std::clamp(x - 1.0, 0.0, 2.0);
        const auto p = punkte(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 1, 1, ZADI_PUNKTE_EINZELN, x);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].values[4], A * x - q * a * (x - 1.0 - a / 2), 1e-4) << x;
    }

    // The same member in a new model under twice the uniform load: the walks follow the new results, although the
    // member record and the walk's parameters are the same as before.
    const auto vorher = punkte(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 2, 1, ZADI_PUNKTE_EINZELN, 2.5);
    ASSERT_EQ(vorher.size(), 1u);
    EXPECT_NEAR(vorher[0].values[4], 1.0 * 2.5 * 2.5 / 2, 1e-4); // q·x·(L − x)/2
    Plane m2;
    simpleBeam(m2, 5.0, {{1, 2.0f}, {2, 3.0f}});
    m2.lastfall(1);
    m2.stabLast(1, 1, 15, 1.0, 2.0, q, q);
    m2.stabLast(1, 1, 9, 4.0, 0.0, 0.0, 0.0, P);
    m2.lastfall(2);
    m2.stabLast(2, 1, 15, 0.0, 0.0, 2.0, 2.0);
    ASSERT_EQ(m2.run(), 0);
    const auto nachher = punkte(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 2, 1, ZADI_PUNKTE_EINZELN, 2.5);
    ASSERT_EQ(nachher.size(), 1u);
    EXPECT_NEAR(nachher[0].values[4], 2.0 * 2.5 * 2.5 / 2, 1e-4);
    vergleiche();
}

TEST(StabPunkt, SinglePointWalksOfManyMembersAnswerAsFromTheStart) {
    // Three spans with other loads each, the third behind a hinge at its start: walks that go from
    // member to member and back, and from one load case to another, take up where each member's own earlier walks
    // stopped. Every value must be the very double a walk from the start gives.
    Plane m;
    m.gele(3, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.knot(3, 9.0, 0.0, 0.0, 2);
    m.knot(4, 12.0, 0.0, 0.0, 2);
    m.stabTeile(1, 1, 2, {{1, 0.0f}});
    m.stabTeile(2, 2, 3, {{1, 2.0f}, {2, 3.0f}});
    m.stabTeile(3, 3, 4, {{2, 0.0f}}, 3);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 1.0, 2.0, 6.0, 6.0);
    m.stabLast(1, 2, 9, 4.0, 0.0, 0.0, 0.0, 10.0);
    m.lastfall(2);
    m.stabLast(2, 2, 15, 0.5, 1.0, 3.0, 3.0);
    m.stabLast(2, 3, 15, 0.0, 0.0, 1.0, 1.0);
    m.lastfall(3);
    m.stabLast(3, 3, 9, 1.5, 0.0, 0.0, 0.0, 7.0);
    ASSERT_EQ(m.run(), 0);
    // The hinge carries no moment: member 3 at its start under its own point load.
    const auto gelenk = punkte(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 3, 1, ZADI_PUNKTE_EINZELN, 0.0, 3);
    ASSERT_EQ(gelenk.size(), 1u);
    EXPECT_NEAR(gelenk[0].values[4], 0.0, 1e-6);
    struct Frage {
        int stab;
        int lf;
        double x;
    };
    const std::vector<Frage> fragen = {
        {1, 0, 3.5}, {2, 0, 4.5}, {3, 0, 2.5}, {1, 0, 0.5}, {2, 0, 1.0},         {3, 0, 0.2},   {2, 0, 2.0 + 1e-6},
        {1, 0, 3.9}, {2, 2, 4.0}, {2, 0, 4.9}, {3, 3, 1.5}, {3, 0, 1.6},         {1, 1, 2.5},   {1, 0, 4.0},
        {2, 0, 0.0}, {3, 0, 3.0}, {2, 1, 3.3}, {2, 0, 3.3}, {1, 0, 1.0 + 1e-10}, {3, 0, 2.9999}};
    for (int ausgabe : {ZADI_AUSGABE_KRAFT, ZADI_AUSGABE_VERF_LOKAL}) {
        std::vector<std::vector<WalkPoint>> mit, ohne;
        for (const Frage &f : fragen)
            mit.push_back(punkte(ZADI_WALK_LINEAR, ausgabe, f.lf, 1, ZADI_PUNKTE_EINZELN, f.x, f.stab));
        plat::SetResultCachesEnabled(false);
        for (const Frage &f : fragen)
            ohne.push_back(punkte(ZADI_WALK_LINEAR, ausgabe, f.lf, 1, ZADI_PUNKTE_EINZELN, f.x, f.stab));
        plat::SetResultCachesEnabled(true);
        for (size_t i = 0; i < fragen.size(); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << ausgabe << " member " << fragen[i].stab << " lf " << fragen[i].lf << " x " << fragen[i].x);
            ASSERT_EQ(mit[i].size(), ohne[i].size());
            EXPECT_FALSE(mit[i].empty());
            for (size_t r = 0; r < mit[i].size(); ++r) {
                EXPECT_EQ(mit[i][r].lf, ohne[i][r].lf);
                EXPECT_EQ(std::memcmp(&mit[i][r].x, &ohne[i][r].x, sizeof mit[i][r].x), 0);
                EXPECT_EQ(std::memcmp(mit[i][r].values.data(), ohne[i][r].values.data(), sizeof mit[i][r].values), 0);
            }
        }
    }
}

} // namespace stab_punkt_test
