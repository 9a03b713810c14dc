// The linear analysis path: run status, load-case outcome, stored results of nodes, members and couplings, the
// equilibrium sums and the member-start release check.
#include "tests/brix/solver/ModelBuilder.h"

#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_linear.h"
#include "brix/solver/zadi_messages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvertest;

namespace {

constexpr double EIY = EI_IPE360; // kNm²

// The IPE 360 plane frame with joint types 3 fixed and 4 hinge (phiy free) added.
struct Plane : PlaneIpe360 {
    Plane() {
        gele(3, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
        gele(4, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    }
};

ErgRec evlb(int rec) {
    ErgRec e{};
    dbm_get(KAP_EVLB, rec, &e);
    return e;
}

KnotRec knotRec(int nr) {
    KnotRec k{};
    dbm_get(KAP_KNOT, nr, &k);
    return k;
}

StabRec stabRec(int nr) {
    StabRec s{};
    dbm_get(KAP_STAB, nr, &s);
    return s;
}

} // namespace

TEST(Linear, MechanismMarksTheFirstLoadCaseAndStoresNothing) {
    // Two rollers leave the beam free to slide along x.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 2);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.lastfall(3);
    m.lastfall(5);
    m.stabLast(3, 1, 15, 0.0, 0.0, 10.0, 10.0);
    m.stabLast(5, 1, 15, 0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.zadi().status_linear, 3); // record number of load case 3
    const StlbRec first = m.stlb(3);
    EXPECT_EQ(first.status, ZADI_LF_SINGULAER);
    // The band numbering keeps the chain's order: node 1 comes first, and eliminating its ux leaves node 2's ux row
    // empty, so the code names node 2 and its ux (DOF 1).
    EXPECT_EQ(first.code, 21);
    EXPECT_EQ(m.stlb(5).status, ZADI_LF_GERECHNET);
    EXPECT_EQ(m.stlb(5).code, 0);
    EXPECT_EQ(dbm_nrec(KAP_EVLB), 0);
    int rows = -1;
    m.knotErg(1, 3, 1, &rows);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(m.walk(1, 0, ZADI_PUNKTE_GLEICH, 2, 0.0, ZADI_AUSGABE_KRAFT).empty());
}

TEST(Linear, MemberThatCannotBeFormedFailsTheRunInsteadOfSolvingAPartialSystem) {
    // A material without stiffness leaves the member's transfer equations singular.
    Plane m;
    m.mate(2, 0.0, 0.0);
    m.quer(2, 2, 72.7, 16270.0);
    m.knot(1, 0.0, 0.0, 0.0, 3);
    m.knot(2, 4.0, 0.0, 0.0, 3);
    m.knot(3, 8.0, 0.0, 0.0, 3);
    m.stab(1, 1, 2, 2);
    m.stab(2, 2, 3, 1);
    m.lastfall(1);
    m.stabLast(1, 2, 15, 0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    EXPECT_NE(m.zadi().status_linear, 0);
    EXPECT_EQ(m.stlb(1).status, ZADI_LF_SINGULAER);
    EXPECT_EQ(m.stlb(1).code, 10);
    EXPECT_EQ(dbm_nrec(KAP_EVLB), 0);
}

TEST(Linear, LoadCasesShareOneSolutionAndKeepTheirNumbers) {
    // Load cases 1001, 7 and 2 (2 without loads) on a simple beam of 4 m.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.lastfall(1001);
    m.lastfall(7);
    m.lastfall(2);
    m.stabLast(1001, 1, 15, 0.0, 0.0, 5.0, 5.0);
    m.stabLast(7, 1, 9, 2.0, 0.0, 0.0, 0.0, 8.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(m.zadi().seconds_linear, 0);
    for (int lf : {1001, 7, 2})
        EXPECT_EQ(m.stlb(lf).status, ZADI_LF_GERECHNET) << lf;

    EXPECT_NEAR(m.knotErg(2, 1001, 3)[2], 10.0, 1e-6);
    // A point load acts at the end of its 0.01 mm stretch, here at x = 2.00001.
    const double xp = 2.00001;
    EXPECT_NEAR(m.knotErg(2, 7, 3)[2], 8.0 * xp / 4.0, 1e-6);
    EXPECT_NEAR(m.knotErg(2, 2, 3)[2], 0.0, 1e-9);
    // P·L/4 and q·L²/8 at midspan; the point load stands 1e-5 m behind midspan, so the moment there is
    // P·(L - xp)/L · 2. The walk reports its start 1e-6 m in: the shear times 1e-6 is all it may lose.
    EXPECT_NEAR(m.forces(1, 7, 2.0)[4], 8.0 * (4.0 - xp) / 4.0 * 2.0, 1e-5);
    EXPECT_NEAR(m.forces(1, 1001, 2.0)[4], 10.0, 1e-5);

    // One record per load case and element, consecutive, in sorted load-case order.
    const KnotRec k = knotRec(1);
    ASSERT_GT(k.first_erg[0], 0);
    const int order[3] = {2, 7, 1001};
    for (int i = 0; i < 3; ++i) {
        const ErgRec e = evlb(k.first_erg[0] + i);
        EXPECT_EQ(e.klasse, ZADI_ERG_LINEAR);
        EXPECT_EQ(e.kind, ZADI_ELEM_KNOT);
        EXPECT_EQ(e.element, 1);
        EXPECT_EQ(e.lf, order[i]);
    }
    EXPECT_EQ(dbm_nrec(KAP_EVLB), 3 * 3);

    // The resultant of the point load: 8 kN down at xp gives My = -xp·Fz about the origin.
    EXPECT_NEAR(m.stlb(7).resultant[2], 8.0, 1e-9);
    EXPECT_NEAR(m.stlb(7).resultant[4], -8.0 * xp, 1e-9);
    for (double r : m.stlb(2).resultant)
        EXPECT_EQ(r, 0.0);
}

TEST(Linear, MemberRecordsHoldEndDisplacementsAndEndValuesInMemberAxes) {
    const double L = 4.0;
    const double q = 6.0;
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    const StabRec s = stabRec(1);
    ASSERT_GT(s.first_erg[0], 0);
    const ErgRec e = evlb(s.first_erg[0]);
    EXPECT_EQ(e.kind, ZADI_ELEM_STAB);
    EXPECT_EQ(e.element, 1);
    // End A: the section forces at the start (shear qL/2, no moment), the node's rotation.
    EXPECT_NEAR(e.group[1][2], q * L / 2, 1e-6);
    EXPECT_NEAR(e.group[1][4], 0.0, 1e-6);
    EXPECT_NEAR(e.group[0][4], -q * std::pow(L, 3) / (24 * EIY), 1e-12);
    EXPECT_NEAR(e.group[2][4], q * std::pow(L, 3) / (24 * EIY), 1e-12);
    // End B: the forces the member exerts there, with the opposite sign of those acting on it.
    EXPECT_NEAR(e.group[3][2], q * L / 2, 1e-6);
    EXPECT_NEAR(e.group[3][4], 0.0, 1e-6);
}

TEST(Linear, SpringSupportReactionIsSpringTimesDisplacementAndFreeNodesStoreNone) {
    // Simple beam of two members whose right support is a spring of k in z.
    const double L = 6.0;
    const double q = 10.0;
    const double k = 5000.0;
    Plane m;
    m.gele(5, {FREE, RIGID, k, RIGID, FREE, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L / 2, 0.0, 0.0);
    m.knot(3, L, 0.0, 0.0, 5);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    m.stabLast(1, 2, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    const double u = m.knotErg(3, 1, 1)[2];
    EXPECT_NEAR(u, q * L / (2 * k), 1e-12);
    EXPECT_DOUBLE_EQ(m.knotErg(3, 1, 3)[2], k * u);

    // The free middle node: its record holds zero reactions, and a reaction walk skips it.
    const ErgRec mid = evlb(knotRec(2).first_erg[0]);
    EXPECT_EQ(mid.element, 2);
    for (double r : mid.group[1])
        EXPECT_EQ(r, 0.0);
    EXPECT_GT(mid.group[0][2], 0.0);
    int rows = -1;
    m.knotErg(2, 1, 3, &rows);
    EXPECT_EQ(rows, 0);
    m.knotErg(2, 1, 1, &rows);
    EXPECT_EQ(rows, 1);
}

TEST(Linear, RotationBehindAStartReleaseBeyondAQuarterTurnFailsItsLoadCase) {
    // A very soft beam, clamped at its right end and hinged to a clamped node at its left end: the hinge turns by
    // q·L³/(48·EI). Load case 1 stays small, 2 and 3 exceed pi/4; only the first failure is recorded.
    const double L = 4.0;
    Plane m;
    m.quer(2, 1, 72.7, 1.0);
    m.knot(1, 0.0, 0.0, 0.0, 3);
    m.knot(2, L, 0.0, 0.0, 3);
    m.stab(1, 1, 2, 2, 4, 0);
    const double ei = E_STAHL * 1.0 * 1e-5;
    const double qs[4] = {0, 0.1, 2.0, 3.0};
    for (int lf = 1; lf <= 3; ++lf) {
        m.lastfall(lf);
        m.stabLast(lf, 1, 15, 0.0, 0.0, qs[lf], qs[lf]);
    }
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.zadi().status_linear, 2);
    EXPECT_EQ(m.stlb(1).status, ZADI_LF_GERECHNET);
    const StlbRec bad = m.stlb(2);
    EXPECT_EQ(bad.status, ZADI_LF_GELENK);
    EXPECT_EQ(bad.code, 15); // member 1, rotation about y
    // The sagging beam falls away from the hinge (w' > 0), so it turns negatively about y.
    EXPECT_NEAR(bad.value, -qs[2] * std::pow(L, 3) / (48 * ei), 1e-6);
    EXPECT_GT(std::fabs(bad.value), std::atan(1.0));
    EXPECT_EQ(m.stlb(3).status, ZADI_LF_GERECHNET);
    // Results are stored for every load case all the same.
    EXPECT_EQ(dbm_nrec(KAP_EVLB), 3 * 3);
    EXPECT_NEAR(m.knotErg(2, 3, 3)[2], 5 * qs[3] * L / 8, 1e-6);
}

TEST(Linear, HingeRotationBelowAQuarterTurnMarksNothing) {
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 3);
    m.knot(2, 4.0, 0.0, 0.0, 3);
    m.stab(1, 1, 2, 1, 4, 0);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(m.stlb(1).status, ZADI_LF_GERECHNET);
    EXPECT_EQ(m.stlb(1).code, 0);
}

TEST(Linear, CouplingForcesFollowTheSpringStretch) {
    // A cantilever whose tip node hangs on a coupling: spring k in z (joint type 6), or rigid without joint type.
    const double P = 12.0;
    const double k = 2000.0;
    for (int gele : {6, 0}) {
        SCOPED_TRACE(gele);
        Plane m;
        m.gele(6, {1e10, RIGID, k, RIGID, 1e10, RIGID});
        m.knot(1, 0.0, 0.0, 0.0, 3);
        m.knot(2, 3.0, 0.0, 0.0);
        m.knot(3, 3.5, 0.0, 0.0);
        m.stab(1, 1, 2, 1);
        m.kopp(1, 2, 3, gele, 0.5);
        m.lastfall(1);
        m.knotLast(1, 3, 5, 0.0, 0.0, P);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        KoppRec kopp{};
        ASSERT_NE(dbm_get(KAP_KOPP, 1, &kopp), 0);
        ASSERT_GT(kopp.first_erg[0], 0);
        const ErgRec e = evlb(kopp.first_erg[0]);
        EXPECT_EQ(e.kind, ZADI_ELEM_KOPP);
        EXPECT_EQ(e.element, 1);
        // The spring carries the tip load: -k·(wB - wA) = -P.
        EXPECT_NEAR(e.group[1][2], -P, 1e-6 * P);
        EXPECT_NEAR(e.group[1][0], 0.0, 1e-6);
        if (gele == 6) {
            // Stretch of the spring point: B carried back by 0.25 m, A forward by 0.25 m, tip rotation shared.
            const double wA = m.knotErg(2, 1, 1)[2];
            const double wB = m.knotErg(3, 1, 1)[2];
            const double phiA = m.knotErg(2, 1, 1)[4];
            const double phiB = m.knotErg(3, 1, 1)[4];
            EXPECT_NEAR((wB + 0.25 * phiB) - (wA - 0.25 * phiA), P / k, 1e-9);
        }
        for (double r : e.group[3])
            EXPECT_EQ(r, 0.0);
    }
}

TEST(Linear, InclinedCouplingForcesFollowTheSpringsAsAssembled) {
    // Node 2 at (3, 0, 4) hangs only on a coupling from the clamped node 1 (length 5, axis (0.6, 0, 0.8)), its
    // spring at node 2 (xi = 1): 1000 kN/m in x, practically rigid otherwise. A force of 10 kN along global x at
    // node 2. Without a coordinate system the springs act in global axes: node 2 moves 10/1000 along x. With a
    // system turned onto the coupling axis they act along and across the coupling: only the axial part 6 kN
    // stretches the soft spring, by 0.006 along the axis. Either way the coupling holds node 2 with -10 kN along
    // global x, which in coupling axes is (-6, 0, 8).
    const double kx = 1000.0;
    const double beta = -std::atan2(4.0, 3.0) * 45.0 / std::atan(1.0); // the coupling's inclination in degrees
    for (int kosy : {0, 1}) {
        SCOPED_TRACE(kosy);
        Plane m;
        m.gele(6, {kx, RIGID, 1e9, RIGID, 1e9, RIGID});
        m.kosy(1, 0.0, beta, 0.0);
        m.knot(1, 0.0, 0.0, 0.0, 3);
        m.knot(2, 3.0, 0.0, 4.0);
        m.knot(3, 9.0, 0.0, 0.0, 3);
        m.stab(1, 1, 3, 1); // keeps the model a frame; it carries nothing
        m.kopp(1, 1, 2, 6, 1.0, kosy);
        m.lastfall(1);
        m.knotLast(1, 2, 5, 10.0, 0.0, 0.0);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        const Six u = m.knotErg(2, 1, 1);
        EXPECT_NEAR(u[0], kosy ? 0.006 * 0.6 : 0.01, 1e-7);
        EXPECT_NEAR(u[2], kosy ? 0.006 * 0.8 : 0.0, 1e-7);
        KoppRec kopp{};
        ASSERT_NE(dbm_get(KAP_KOPP, 1, &kopp), 0);
        const ErgRec e = evlb(kopp.first_erg[0]);
        ASSERT_EQ(e.kind, ZADI_ELEM_KOPP);
        EXPECT_NEAR(e.group[1][0], -6.0, 1e-5);
        EXPECT_NEAR(e.group[1][2], 8.0, 1e-5);
        EXPECT_NEAR(e.group[1][4], 0.0, 1e-5);
        // The clamped node takes what the coupling hands on: 10 kN along x and the moment 10 · 4 about y.
        const Six r = m.knotErg(1, 1, 3);
        EXPECT_NEAR(r[0], 10.0, 1e-5);
        EXPECT_NEAR(r[2], 0.0, 1e-5);
        EXPECT_NEAR(r[4], 40.0, 1e-4);
    }
}

TEST(Linear, EquilibriumSumsLeaveOutPrescribedDisplacements) {
    // Node force, node moment and a line load on a cantilever; the clamped node also settles.
    Plane m;
    m.knot(1, 1.0, 0.0, 0.0, 3);
    m.knot(2, 4.0, 0.0, 0.0);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.knotLast(1, 2, 5, 2.0, 0.0, 3.0);
    m.knotLast(1, 2, 6, 0.0, 5.0, 0.0);
    m.stabLast(1, 1, 15, 1.0, 1.0, 4.0, 4.0);
    m.knotLast(1, 1, 1, 0.0, 0.0, 0.002);
    ASSERT_EQ(m.run(), 0);
    const StlbRec l = m.stlb(1);
    // Forces: 2 along x; 3 + 4·1 down. Moments about y: 5 - 4·3 (node) - 4·(2.5) (line load from x = 2 to 3).
    EXPECT_NEAR(l.resultant[0], 2.0, 1e-9);
    EXPECT_NEAR(l.resultant[2], 7.0, 1e-9);
    EXPECT_NEAR(l.resultant[4], 5.0 - 12.0 - 10.0, 1e-9);
    EXPECT_NEAR(l.resultant[1], 0.0, 1e-12);
    EXPECT_NEAR(l.resultant[3], 0.0, 1e-12);
    EXPECT_NEAR(l.resultant[5], 0.0, 1e-12);
}

TEST(Linear, ReactionsInTheNodesCoordinateSystem) {
    // The pinned left support of a simple beam lies in a system turned by 90° about y: its reactions come in that
    // system for the even modes and in global axes for the odd ones.
    Plane m;
    m.kosy(1, 0.0, 90.0, 0.0);
    m.knot(1, 0.0, 0.0, 0.0, 1, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 10.0, 10.0);
    m.knotLast(1, 2, 5, -3.0, 0.0, 0.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    const Six g = m.knotErg(1, 1, 3);
    EXPECT_NEAR(g[0], -3.0, 1e-6);
    EXPECT_NEAR(g[2], 20.0, 1e-6);
    KosyRec kosy{};
    ASSERT_NE(dbm_get(KAP_KOSY, 1, &kosy), 0);
    const Six local = m.knotErg(1, 1, 2);
    for (int i = 0; i < 3; ++i) {
        double expect = 0.0;
        for (int j = 0; j < 3; ++j)
            expect += kosy.m[3 * j + i] * g[j];
        EXPECT_NEAR(local[i], expect, 1e-6) << i;
    }
    // Turned by +90° about y, the system's x axis is global -z and its z axis global +x.
    EXPECT_NEAR(local[0], -20.0, 1e-6);
    EXPECT_NEAR(local[2], -3.0, 1e-6);
}

TEST(Linear, ASecondRunStartsEveryLoadCaseAfresh) {
    // The first run fails on a mechanism; with the missing support added the second run clears status and code.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 2);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.stlb(1).status, ZADI_LF_SINGULAER);
    m.knot(1, 0.0, 0.0, 0.0, 1);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(m.stlb(1).status, ZADI_LF_GERECHNET);
    EXPECT_EQ(m.stlb(1).code, 0);
    EXPECT_NEAR(m.knotErg(2, 1, 3)[2], 20.0, 1e-6);
}

TEST(Linear, WithoutLoadCaseRecordsNothingIsStored) {
    // Loads of a load case without its record have no column: the system is solved for no column at all.
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.stabLast(4, 1, 15, 0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(dbm_nrec(KAP_EVLB), 0);
    EXPECT_EQ(knotRec(1).first_erg[0], 0);
    EXPECT_EQ(zadi_erg_knot(ZADI_WALK_LINEAR, 1, 0, 0,
                            [](int, int, int, int, const int *, const double *, const ZadiErgPunkt *) { return 1; }),
              0);
}

TEST(Linear, CancelEndsTheRunAndFreesTheWorkingState) {
    Plane m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 4.0, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(m.run(), 0);
    // Results exist, so the second run goes straight to the linear path, where the pending cancel strikes.
    zadi_status(-1, 0, 0, "");
    EXPECT_EQ(m.run(), ZADI_RESULT_CANCEL);
    EXPECT_EQ(zadi_dim.neq, 0);
    EXPECT_TRUE(zadi_band.empty());
    EXPECT_TRUE(zadi_stabk.empty());
    // The next run goes through again.
    ASSERT_EQ(m.run(), 0);
    EXPECT_NEAR(m.knotErg(2, 1, 3)[2], 20.0, 1e-6);
}
