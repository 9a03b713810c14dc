// Whole linear path against closed-form beam and frame results: records in, zadi_calc(11), results out through
// the result walks. Supports are penalty springs of 1e15, so reactions carry a relative error of the order
// EI/(1e15 L³) plus round-off: node values are checked to 1e-6 relative. A member walk reports its start 1e-6 m
// into the member and carries on from there, so values along a member are checked to 1e-5 relative (and 1e-4
// absolute for values that vanish).
#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvertest;

namespace {

constexpr double kRel = 1e-6;  // node values
constexpr double kWalk = 1e-5; // values along a member
constexpr double kAbs = 1e-4;  // values that vanish

// E·I in kNm² for E in N/mm² and I in cm⁴.
constexpr double ei(double e, double i) {
    return e * i * 1e-5;
}

constexpr double IY = 16270.0;
constexpr double EIY = ei(E_STAHL, IY);

#define EXPECT_REL(actual, expected, rel) EXPECT_NEAR((actual), (expected), (rel)*std::max(1.0, std::fabs(expected)))

// Plane frame with one material and one section (IPE 360 values), supports:
// 1 pinned, 2 roller (uz only), 3 fixed.
struct PlaneModel : ModelBuilder {
    PlaneModel() : ModelBuilder(ZADI_TYP_EBEN) {
        mate(1);
        quer(1, 1, 72.7, IY);
        gele(1, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
        gele(2, {FREE, RIGID, RIGID, RIGID, FREE, RIGID});
        gele(3, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
    }
};

// A horizontal beam of n members between nodes 1 … n+1 at x = i·L/n.
void beam(ModelBuilder &m, double L, int n, int supportA, int supportB) {
    for (int i = 0; i <= n; ++i)
        m.knot(i + 1, L * i / n, 0.0, 0.0, i == 0 ? supportA : (i == n ? supportB : 0));
    for (int i = 1; i <= n; ++i)
        m.stab(i, i, i + 1, 1);
}

// The support reactions of the given nodes balance the load resultant of the load case: forces, and moments about
// the origin.
void expectEquilibrium(const ModelBuilder &m, int lf, std::initializer_list<int> nodes) {
    Six sum{};
    for (int node : nodes) {
        KnotRec k{};
        ASSERT_NE(dbm_get(KAP_KNOT, node, &k), 0);
        const Six r = m.knotErg(node, lf, 3);
        for (int i = 0; i < 3; ++i)
            sum[i] += r[i];
        sum[3] += r[3] + k.y * r[2] - k.z * r[1];
        sum[4] += r[4] + k.z * r[0] - k.x * r[2];
        sum[5] += r[5] + k.x * r[1] - k.y * r[0];
    }
    const StlbRec l = m.stlb(lf);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(sum[i], l.resultant[i], 1e-6 * std::max(1.0, std::fabs(l.resultant[i]))) << "component " << i;
}

// Portal frame: columns of height h at x = 0 and x = b (feet at z = 0, z points down), beam at z = -h; nodes 1–4
// from the left foot round to the right foot, members 1 and 3 the columns (running upwards), 2 the beam. Members
// are axially rigid (large area). footPhi is the feet's rotational restraint.
void portal(ModelBuilder &m, double h, double b, double Ic, double Ib, double footPhi) {
    m.mate(1);
    m.quer(1, 1, 1e6, Ic);
    m.quer(2, 1, 1e6, Ib);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, footPhi, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, 0.0, 0.0, -h);
    m.knot(3, b, 0.0, -h);
    m.knot(4, b, 0.0, 0.0, 1);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 2);
    m.stab(3, 4, 3, 1);
    m.lastfall(1);
}

} // namespace

TEST(ClosedForm, SimplySupportedBeamUnderUniformLoad) {
    const double L = 6.0;
    const double q = 10.0;
    PlaneModel m;
    beam(m, L, 1, 1, 2);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(m.stlb(1).status, 1);

    // Reactions in global z (downwards positive, like the load).
    EXPECT_REL(m.knotErg(1, 1, 3)[2], q * L / 2, kRel);
    EXPECT_REL(m.knotErg(2, 1, 3)[2], q * L / 2, kRel);
    EXPECT_NEAR(m.knotErg(1, 1, 3)[0], 0.0, 1e-6);
    // The load resultant of the load case.
    EXPECT_REL(m.stlb(1).resultant[2], q * L, kRel);
    EXPECT_REL(m.stlb(1).resultant[4], -q * L * L / 2, kRel);

    const Six mitte = m.forces(1, 1, L / 2);
    EXPECT_REL(mitte[4], q * L * L / 8, kWalk);
    EXPECT_NEAR(mitte[2], 0.0, kAbs);
    // x = 0 is evaluated 0.1 mm into the member.
    EXPECT_REL(m.forces(1, 1, 0.0)[2], q * (L / 2 - 0.0001), kWalk);
    EXPECT_REL(m.displacements(1, 1, L / 2)[2], 5 * q * std::pow(L, 4) / (384 * EIY), kWalk);
    // End rotation qL³/24EI; phiy = -dw/dx, so the start turns negative.
    EXPECT_REL(m.knotErg(1, 1, 1)[4], -q * std::pow(L, 3) / (24 * EIY), kRel);
}

TEST(ClosedForm, FixedFixedBeamUnderUniformLoad) {
    const double L = 5.0;
    const double q = 12.0;
    PlaneModel m;
    beam(m, L, 2, 3, 3);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    m.stabLast(1, 2, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    EXPECT_REL(m.knotErg(1, 1, 3)[2], q * L / 2, kRel);
    EXPECT_REL(m.knotErg(3, 1, 3)[2], q * L / 2, kRel);
    // The fixed ends take the hogging end moments qL²/12.
    EXPECT_REL(m.knotErg(1, 1, 3)[4], -q * L * L / 12, kRel);
    EXPECT_REL(m.knotErg(3, 1, 3)[4], q * L * L / 12, kRel);
    expectEquilibrium(m, 1, {1, 3});

    EXPECT_REL(m.forces(1, 1, 0.0)[4], -q * L * L / 12 + q * L / 2 * 0.0001, kWalk);
    EXPECT_REL(m.forces(1, 1, L / 2)[4], q * L * L / 24, kWalk);
    // The end of member 2 is evaluated 0.1 mm before the support.
    EXPECT_REL(m.forces(2, 1, L / 2)[4], -q * L * L / 12 + q * L / 2 * 0.0001, kWalk);
    EXPECT_REL(m.knotErg(2, 1, 1)[2], q * std::pow(L, 4) / (384 * EIY), kRel);
    EXPECT_NEAR(m.knotErg(2, 1, 1)[4], 0.0, 1e-12);
}

TEST(ClosedForm, ProppedCantileverWithAndWithoutSettlement) {
    // Fixed at x = 0, propped at x = L. Load case 1: uniform load; 2: the prop settles by d; 3: both.
    const double L = 8.0;
    const double q = 5.0;
    const double d = 0.01;
    PlaneModel m;
    beam(m, L, 1, 3, 2);
    for (int lf = 1; lf <= 3; ++lf)
        m.lastfall(lf);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    m.stabLast(3, 1, 15, 0.0, 0.0, q, q);
    m.knotLast(2, 2, 1, 0.0, 0.0, d);
    m.knotLast(3, 2, 1, 0.0, 0.0, d);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    // The settlement acts as the penalty force 1e15·d, and its reaction is what is left of 1e15·(u − d): that
    // difference keeps about 2e-3 kN of absolute precision.
    const double tol[4] = {0, kRel * 15, 5e-3, 5e-3};
    const double rq = 3 * q * L / 8;                 // prop reaction of the load
    const double rd = -3 * EIY * d / std::pow(L, 3); // the settled prop pulls the beam down
    const double mq = -q * L * L / 8;                // clamping moment of the load
    const double md = -3 * EIY * d / (L * L);        // the settlement hogs the clamped end as well
    const double rProp[4] = {0, rq, rd, rq + rd};
    const double mFix[4] = {0, mq, md, mq + md};
    const double rFix[4] = {0, q * L - rq, -rd, q * L - rq - rd};
    for (int lf = 1; lf <= 3; ++lf) {
        SCOPED_TRACE(lf);
        EXPECT_EQ(m.stlb(lf).status, 1);
        EXPECT_NEAR(m.knotErg(2, lf, 3)[2], rProp[lf], tol[lf]);
        EXPECT_NEAR(m.knotErg(1, lf, 3)[2], rFix[lf], kRel * 30);
        EXPECT_NEAR(m.knotErg(1, lf, 3)[4], mFix[lf], kRel * 40);
        // Section moment at the clamped end (0.1 mm into the member), and the prop follows its settlement.
        EXPECT_NEAR(m.forces(1, lf, 0.0)[4], mFix[lf] + rFix[lf] * 0.0001, kWalk * 40);
        EXPECT_NEAR(m.knotErg(2, lf, 1)[2], lf == 1 ? 0.0 : d, 1e-12);
    }
    expectEquilibrium(m, 1, {1, 2});
    // Without load the resultant of the settlement case is zero: the penalty forces are no applied loads.
    for (double r : m.stlb(2).resultant)
        EXPECT_NEAR(r, 0.0, 1e-6);
}

TEST(ClosedForm, PrescribedRotationOfAClampedEnd) {
    // Both ends clamped, the support at x = 0 turned by theta (load code 2): slope-deflection gives the end moments
    // 4EI·theta/L and 2EI·theta/L and the shear 6EI·theta/L² that balances them. Turning node 1 by +theta about y
    // lifts the beam (w' = -theta); the supports hold it with -4EI·theta/L at node 1 and -2EI·theta/L at node 2 as
    // reactions, and the section moment runs linearly from -4EI·theta/L to +2EI·theta/L.
    const double L = 5.0;
    const double theta = 0.002;
    const double m1 = 4 * EIY * theta / L;
    const double m2 = 2 * EIY * theta / L;
    const double v = 6 * EIY * theta / (L * L);
    PlaneModel m;
    beam(m, L, 1, 3, 3);
    m.lastfall(1);
    m.knotLast(1, 1, 2, 0.0, theta, 0.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(m.stlb(1).status, 1);

    EXPECT_NEAR(m.knotErg(1, 1, 1)[4], theta, 1e-12);
    EXPECT_NEAR(m.knotErg(2, 1, 1)[4], 0.0, 1e-12);
    // The reactions of the turned support are what is left of 1e15·(phi - theta): some 1e-3 kNm of absolute
    // precision, as for a settlement.
    const Six r1 = m.knotErg(1, 1, 3);
    const Six r2 = m.knotErg(2, 1, 3);
    EXPECT_NEAR(r1[4], -m1, 5e-3);
    EXPECT_NEAR(r1[2], v, 5e-3);
    EXPECT_REL(r2[4], -m2, kRel);
    EXPECT_REL(r2[2], -v, kRel);
    EXPECT_NEAR(r1[2] + r2[2], 0.0, 5e-3);
    // Section moments come from the node displacements: they are exact to the walk.
    EXPECT_REL(m.forces(1, 1, 0.0)[4], -m1 + v * 0.0001, kWalk);
    EXPECT_REL(m.forces(1, 1, L / 2)[4], (m2 - m1) / 2, kWalk);
    EXPECT_REL(m.forces(1, 1, L / 2)[2], v, kWalk);
    EXPECT_REL(m.forces(1, 1, L)[4], m2 - v * 0.0001, kWalk);
    // Midspan deflection of the clamped beam whose end turns: -theta·L/8 (upwards).
    EXPECT_REL(m.displacements(1, 1, L / 2)[2], -theta * L / 8, kWalk);
}

TEST(ClosedForm, CantileverWithTipLoad) {
    const double L = 3.0;
    const double P = 20.0;
    PlaneModel m;
    beam(m, L, 1, 3, 0);
    m.lastfall(1);
    m.knotLast(1, 2, 5, 0.0, 0.0, P);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    const Six tip = m.knotErg(2, 1, 1);
    EXPECT_REL(tip[2], P * std::pow(L, 3) / (3 * EIY), kRel);
    EXPECT_REL(tip[4], -P * L * L / (2 * EIY), kRel);
    EXPECT_REL(m.knotErg(1, 1, 3)[2], P, kRel);
    EXPECT_REL(m.knotErg(1, 1, 3)[4], -P * L, kRel);
    expectEquilibrium(m, 1, {1});
    for (double x : {0.5, 1.5, 2.9}) {
        const Six f = m.forces(1, 1, x);
        EXPECT_REL(f[2], P, kWalk);
        EXPECT_REL(f[4], -P * (L - x), kWalk);
        EXPECT_REL(m.displacements(1, 1, x)[2], P * x * x * (3 * L - x) / (6 * EIY), kWalk);
    }
}

TEST(ClosedForm, CantileverWithShearDeformation) {
    // With the shear switch on, a tip load P deflects the cantilever by P·L³/(3EI) + P·L/(GA) with the shear area of
    // its direction (az 43 cm² for z, ay 24 cm² for y); the tip rotation P·L²/(2EI) stays. GA in kN is G·A·0.1.
    const double L = 2.0;
    const double Pz = 30.0;
    const double Py = 8.0;
    const double Iz = 1040.0;
    ModelBuilder m(ZADI_TYP_RAUM);
    ZadiRec z = m.zadi();
    z.shear = 1;
    m.setZadi(z);
    m.mate(1);
    m.quer(1, 1, 72.7, IY, Iz);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L, 0.0, 0.0);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.knotLast(1, 2, 5, 0.0, Py, Pz);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    const double EIz = ei(E_STAHL, Iz);
    const double GAz = G_STAHL * 43.0 * 0.1;
    const double GAy = G_STAHL * 24.0 * 0.1;
    const Six tip = m.knotErg(2, 1, 1);
    EXPECT_REL(tip[2], Pz * L * L * L / (3 * EIY) + Pz * L / GAz, kRel);
    EXPECT_REL(tip[1], Py * L * L * L / (3 * EIz) + Py * L / GAy, kRel);
    EXPECT_REL(tip[4], -Pz * L * L / (2 * EIY), kRel);
    EXPECT_REL(tip[5], Py * L * L / (2 * EIz), kRel);
    // The shear part shows along the member as well: w(x) = P·x²(3L - x)/(6EI) + P·x/(GA).
    EXPECT_REL(m.displacements(1, 1, 1.2)[2], Pz * 1.44 * (3 * L - 1.2) / (6 * EIY) + Pz * 1.2 / GAz, kWalk);
    expectEquilibrium(m, 1, {1});
}

TEST(ClosedForm, TwoSpanContinuousBeam) {
    // Equal spans under uniform load: support moment -qL²/8, reactions 3qL/8, 10qL/8, 3qL/8.
    const double L = 5.0;
    const double q = 10.0;
    PlaneModel m;
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L, 0.0, 0.0, 2);
    m.knot(3, 2 * L, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    m.stabLast(1, 2, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    EXPECT_REL(m.knotErg(1, 1, 3)[2], 3 * q * L / 8, kRel);
    EXPECT_REL(m.knotErg(2, 1, 3)[2], 10 * q * L / 8, kRel);
    EXPECT_REL(m.knotErg(3, 1, 3)[2], 3 * q * L / 8, kRel);
    expectEquilibrium(m, 1, {1, 2, 3});
    EXPECT_REL(m.forces(1, 1, L)[4], -q * L * L / 8 + 5 * q * L / 8 * 0.0001, kWalk);
    EXPECT_REL(m.forces(2, 1, 0.0)[4], -q * L * L / 8 + 5 * q * L / 8 * 0.0001, kWalk);
    // Largest span moment 9qL²/128 at 3L/8.
    EXPECT_REL(m.forces(1, 1, 3 * L / 8)[4], 9 * q * L * L / 128, kWalk);
}

TEST(ClosedForm, BeamWithHinge) {
    // Fixed at x = 0, hinge at x = a (start release of member 2), roller at x = L, uniform load q: the part behind
    // the hinge is a simple beam, the part before it a cantilever carrying the hinge force.
    const double a = 2.0;
    const double L = 6.0;
    const double b = L - a;
    const double q = 10.0;
    PlaneModel m;
    m.gele(4, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 3);
    m.knot(2, a, 0.0, 0.0);
    m.knot(3, L, 0.0, 0.0, 2);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1, 4, 0);
    m.lastfall(1);
    m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
    m.stabLast(1, 2, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    EXPECT_EQ(m.stlb(1).status, 1);

    const double V = q * b / 2;
    EXPECT_REL(m.knotErg(3, 1, 3)[2], V, kRel);
    EXPECT_REL(m.knotErg(1, 1, 3)[2], q * a + V, kRel);
    EXPECT_REL(m.knotErg(1, 1, 3)[4], -(q * a * a / 2 + V * a), kRel);
    expectEquilibrium(m, 1, {1, 3});
    // No moment at the hinge (evaluated 0.1 mm beside it).
    EXPECT_NEAR(m.forces(2, 1, 0.0)[4], (V - q * 0.0001 / 2) * 0.0001, 5e-5);
    EXPECT_NEAR(m.forces(1, 1, a)[4], -(V + q * 0.0001 / 2) * 0.0001, 5e-5);
    EXPECT_REL(m.forces(2, 1, b / 2)[4], q * b * b / 8, kWalk);
    // The hinge point: both members meet at the same deflection, the cantilever's tip deflection.
    const double wHinge = q * std::pow(a, 4) / (8 * EIY) + V * std::pow(a, 3) / (3 * EIY);
    EXPECT_REL(m.knotErg(2, 1, 1)[2], wHinge, kRel);
    EXPECT_REL(m.displacements(2, 1, 0.0)[2], wHinge, 1e-4);
}

TEST(ClosedForm, TemperatureGradientOnFixedAndSimplySupportedBeams) {
    // A difference dT across the depth h curves the free beam by k = alpha·dT/h; the fixed beam answers with the
    // constant moment E·I·k and no deflection, the simple beam bends freely without moment. A uniform change T
    // in the fixed beam gives the axial force -E·A·alpha·T.
    const double L = 6.0;
    const double dT = 20.0;
    const double T = 15.0;
    const double alpha = 1e-5;
    const double h = 36.0;                   // cm
    const double k = alpha * dT / (h / 100); // 1/m
    const double EA = E_STAHL * 72.7 / 10;   // kN
    for (int fixed = 0; fixed <= 1; ++fixed) {
        SCOPED_TRACE(fixed);
        PlaneModel m;
        beam(m, L, 2, fixed ? 3 : 1, fixed ? 3 : 2);
        m.lastfall(1);
        m.stabLast(1, 1, 25, 0.0, 0.0, fixed ? T : 0.0, 0.0, dT);
        m.stabLast(1, 2, 25, 0.0, 0.0, fixed ? T : 0.0, 0.0, dT);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        const Six f = m.forces(1, 1, L / 4);
        const double w = m.knotErg(2, 1, 1)[2];
        if (fixed) {
            EXPECT_REL(f[4], -EIY * k, kWalk);
            EXPECT_REL(f[0], -EA * alpha * T, kWalk);
            EXPECT_NEAR(w, 0.0, 1e-12);
            EXPECT_REL(m.knotErg(1, 1, 3)[4], -EIY * k, kRel);
        } else {
            EXPECT_NEAR(f[4], 0.0, kAbs);
            // A positive difference sags the free beam: w = k·L²/8 at midspan; phiy = -w' = -k·L/2 at the start.
            EXPECT_REL(w, k * L * L / 8, kRel);
            EXPECT_REL(m.knotErg(1, 1, 1)[4], -k * L / 2, kRel);
            EXPECT_NEAR(m.knotErg(1, 1, 3)[2], 0.0, 1e-6);
        }
    }
}

TEST(ClosedForm, UniformTemperatureLengthensAFreeBeamWithoutForce) {
    // Pinned and roller supports let the beam expand: the roller moves by alpha·T·L, the midspan node by half of it,
    // and no axial force or reaction arises.
    const double L = 6.0;
    const double T = 25.0;
    const double alpha = 1e-5;
    PlaneModel m;
    beam(m, L, 2, 1, 2);
    m.lastfall(1);
    m.stabLast(1, 1, 25, 0.0, 0.0, T, 0.0, 0.0);
    m.stabLast(1, 2, 25, 0.0, 0.0, T, 0.0, 0.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);
    EXPECT_REL(m.knotErg(3, 1, 1)[0], alpha * T * L, kRel);
    EXPECT_REL(m.knotErg(2, 1, 1)[0], alpha * T * L / 2, kRel);
    EXPECT_NEAR(m.knotErg(2, 1, 1)[2], 0.0, 1e-12);
    EXPECT_NEAR(m.forces(1, 1, L / 4)[0], 0.0, kAbs);
    EXPECT_NEAR(m.forces(2, 1, L / 4)[0], 0.0, kAbs);
    for (int node : {1, 3})
        for (double r : m.knotErg(node, 1, 3))
            EXPECT_NEAR(r, 0.0, 1e-6) << node;
}

TEST(ClosedForm, PinnedPortalFrameUnderHorizontalLoad) {
    // Columns of height h at x = 0 and x = b, pinned at their feet (z = 0; z points down), beam at z = -h; load H
    // at the left corner. Members are made axially rigid (large area), so the frame sways antisymmetrically: each
    // foot takes H/2, the corners carry H·h/2, the feet the overturning pair ±H·h/b.
    const double h = 4.0;
    const double b = 6.0;
    const double H = 10.0;
    const double Ic = 8360.0;
    const double Ib = 23130.0;
    ModelBuilder m(ZADI_TYP_EBEN);
    portal(m, h, b, Ic, Ib, FREE);
    m.knotLast(1, 2, 5, H, 0.0, 0.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    const double eps = 1e-4; // what the large but finite area leaves of the symmetric part
    EXPECT_REL(m.knotErg(1, 1, 3)[0], H / 2, eps);
    EXPECT_REL(m.knotErg(4, 1, 3)[0], H / 2, eps);
    EXPECT_REL(m.knotErg(1, 1, 3)[2], -H * h / b, kRel);
    EXPECT_REL(m.knotErg(4, 1, 3)[2], H * h / b, kRel);
    expectEquilibrium(m, 1, {1, 4});
    // Both columns run upwards, their member z axis along global +x: each foot pushes its column back by H/2, which
    // bends it with tension on the +x face, +H·h/2 at the head. The left corner carries that tension round into the
    // beam's bottom face (+H·h/2 at its start); the right one onto its top face (-H·h/2 at its end).
    EXPECT_REL(m.forces(1, 1, h)[4], H * h / 2, eps);
    EXPECT_REL(m.forces(3, 1, h)[4], H * h / 2, eps);
    EXPECT_REL(m.forces(2, 1, 0.0)[4], H * h / 2, eps);
    EXPECT_REL(m.forces(2, 1, b)[4], -H * h / 2, eps);
    EXPECT_NEAR(m.forces(2, 1, b / 2)[4], 0.0, 1e-3);
    // Sway of the beam: the columns bend as pinned-fixed members on the beam's joint rotation.
    const double sway = H * h * h / 2 * (b / (6 * ei(E_STAHL, Ib)) + h / (3 * ei(E_STAHL, Ic)));
    EXPECT_REL(m.knotErg(2, 1, 1)[0], sway, eps);
    EXPECT_REL(m.knotErg(3, 1, 1)[0], sway, eps);
}

TEST(ClosedForm, FixedBasePortalFrameUnderBeamLoad) {
    // Columns of height h clamped at their feet, a beam of span b with a uniform load q; axially rigid members, so
    // the symmetric frame does not sway. Slope-deflection: the corners turn by theta = (q·b²/12)/(4·ic + 2·ib)
    // (ic = EIc/h, ib = EIb/b), the corner moment is Mc = 4·ic·theta, the feet take Mc/2 and the horizontal thrust
    // 3·Mc/(2h), and the beam's midspan moment is q·b²/8 - Mc.
    const double h = 4.0;
    const double b = 6.0;
    const double q = 10.0;
    const double Ic = 8360.0;
    const double Ib = 23130.0;
    ModelBuilder m(ZADI_TYP_EBEN);
    portal(m, h, b, Ic, Ib, RIGID);
    m.stabLast(1, 2, 15, 0.0, 0.0, q, q);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    const double ic = ei(E_STAHL, Ic) / h;
    const double ib = ei(E_STAHL, Ib) / b;
    const double theta = q * b * b / 12 / (4 * ic + 2 * ib);
    const double Mc = 4 * ic * theta;
    const double H = 3 * Mc / (2 * h);
    const double eps = 1e-6; // what the large but finite areas leave
    // The sagging beam turns the left corner negatively about y (w' > 0), the right one positively.
    EXPECT_REL(m.knotErg(2, 1, 1)[4], -theta, eps);
    EXPECT_REL(m.knotErg(3, 1, 1)[4], theta, eps);
    EXPECT_NEAR(m.knotErg(2, 1, 1)[0], -m.knotErg(3, 1, 1)[0], 1e-12);
    // The frame spreads its feet: the supports receive the thrust outwards, and the clamping moments.
    const Six r1 = m.knotErg(1, 1, 3);
    const Six r4 = m.knotErg(4, 1, 3);
    EXPECT_REL(r1[2], q * b / 2, eps);
    EXPECT_REL(r4[2], q * b / 2, eps);
    EXPECT_REL(r1[0], -H, eps);
    EXPECT_REL(r4[0], H, eps);
    // Both columns run upwards with their member z axis along global +x: the left foot has tension inside (+),
    // the right foot outside (-).
    EXPECT_REL(r1[4], Mc / 2, eps);
    EXPECT_REL(r4[4], -Mc / 2, eps);
    expectEquilibrium(m, 1, {1, 4});
    EXPECT_REL(m.forces(2, 1, b / 2)[4], q * b * b / 8 - Mc, kWalk);
    // Corners, 0.1 mm away: the beam hogs by Mc; the tension of its top face runs into the outer column faces.
    // A walk point 0.1 mm from a node differs by the shear times 0.1 mm.
    EXPECT_NEAR(m.forces(2, 1, 0.0)[4], -Mc, q * b / 2 * 1e-4 + kWalk * Mc);
    EXPECT_NEAR(m.forces(2, 1, b)[4], -Mc, q * b / 2 * 1e-4 + kWalk * Mc);
    EXPECT_NEAR(m.forces(1, 1, h)[4], -Mc, H * 1e-4 + kWalk * Mc);
    EXPECT_NEAR(m.forces(3, 1, h)[4], Mc, H * 1e-4 + kWalk * Mc);
}

TEST(ClosedForm, TorsionAndBiaxialBendingOfASpaceFrameCantilever) {
    // Cantilever along x, fixed at x = 0; at the tip a torque T about x and a force P along y.
    const double L = 4.0;
    const double T = 3.0;
    const double P = 2.0;
    const double It = 37.3;
    const double Iz = 1040.0;
    ModelBuilder m(ZADI_TYP_RAUM);
    m.mate(1);
    m.quer(1, 1, 72.7, IY, Iz, It);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L, 0.0, 0.0);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.knotLast(1, 2, 6, T, 0.0, 0.0);
    m.knotLast(1, 2, 5, 0.0, P, 0.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    const double GIt = ei(G_STAHL, It);
    const double EIz = ei(E_STAHL, Iz);
    const Six tip = m.knotErg(2, 1, 1);
    EXPECT_REL(tip[3], T * L / GIt, kRel);
    EXPECT_REL(tip[1], P * std::pow(L, 3) / (3 * EIz), kRel);
    EXPECT_REL(tip[5], P * L * L / (2 * EIz), kRel);
    EXPECT_NEAR(tip[2], 0.0, 1e-12);
    const Six r = m.knotErg(1, 1, 3);
    EXPECT_REL(r[3], T, kRel);
    EXPECT_REL(r[1], P, kRel);
    EXPECT_REL(r[5], P * L, kRel);
    expectEquilibrium(m, 1, {1});
    for (double x : {1.0, 2.5}) {
        const Six f = m.forces(1, 1, x);
        EXPECT_REL(f[3], T, kWalk);
        EXPECT_REL(f[1], P, kWalk);
        EXPECT_REL(f[5], P * (L - x), kWalk);
        EXPECT_REL(m.displacements(1, 1, x)[3], T * x / GIt, kWalk);
    }
}

TEST(ClosedForm, TorsionOfAShaftClampedAtBothEnds) {
    // A point torque T at c on a member clamped against twist at both ends: the ends share T in the ratio of the far
    // lengths (T·(L - c)/L at x = 0, T·c/L at x = L), the section torque jumps by T at c, and the shaft turns there
    // by T·c·(L - c)/(L·GIt). The load acts at the end of its stretch, c = a + 1e-5.
    const double L = 5.0;
    const double a = 2.0;
    const double T = 3.0;
    const double It = 37.3;
    const double GIt = ei(G_STAHL, It);
    const double c = a + 1e-5;
    ModelBuilder m(ZADI_TYP_RAUM);
    m.mate(1);
    m.quer(1, 1, 72.7, IY, 1040.0, It);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
    m.knot(1, 0.0, 0.0, 0.0, 1);
    m.knot(2, L, 0.0, 0.0, 1);
    m.stab(1, 1, 2, 1);
    m.lastfall(1);
    m.stabLast(1, 1, 10, a, 0.0, T, 0.0, 0.0);
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.zadi().status_linear, 0);

    EXPECT_REL(m.knotErg(1, 1, 3)[3], T * (L - c) / L, kRel);
    EXPECT_REL(m.knotErg(2, 1, 3)[3], T * c / L, kRel);
    expectEquilibrium(m, 1, {1, 2});
    EXPECT_REL(m.forces(1, 1, 1.0)[3], T * (L - c) / L, kWalk);
    EXPECT_REL(m.forces(1, 1, 4.0)[3], -T * c / L, kWalk);
    // The twist grows linearly to c and falls back linearly to 0 at L.
    EXPECT_REL(m.displacements(1, 1, c)[3], T * c * (L - c) / (L * GIt), kWalk);
    EXPECT_REL(m.displacements(1, 1, 4.0)[3], T * c * (L - 4.0) / (L * GIt), kWalk);
    // Nothing bends.
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_NEAR(m.knotErg(1, 1, 3)[i], 0.0, 1e-9) << i;
}

TEST(ClosedForm, InclinedMemberAgainstItsRotatedCopy) {
    // A cantilever with a line load and a tip force across it, once along x and once turned by 30° in the x-z
    // plane: member values agree, global displacements and reactions are the member ones turned.
    const double L = 5.0;
    const double q = 4.0;
    const double P = 7.0;
    const double th = 30.0 * std::acos(-1.0) / 180.0;
    const double c = std::cos(th);
    const double s = std::sin(th);
    struct Run {
        Six f1, f2, dLocal, dGlobal, tip, reaction;
    };
    auto solve = [&](double cs, double sn) {
        PlaneModel m;
        m.knot(1, 0.0, 0.0, 0.0, 3);
        m.knot(2, L * cs, 0.0, L * sn);
        m.stab(1, 1, 2, 1);
        m.lastfall(1);
        m.stabLast(1, 1, 15, 0.0, 0.0, q, q);
        // Force along the member's z axis (-sin, 0, cos) in global components.
        m.knotLast(1, 2, 5, -P * sn, 0.0, P * cs);
        EXPECT_EQ(m.run(), 0);
        EXPECT_EQ(m.zadi().status_linear, 0);
        return Run{m.forces(1, 1, 1.5),        m.forces(1, 1, 4.0),
                   m.displacements(1, 1, 3.0), m.stabErg(1, 1, 3.0, ZADI_AUSGABE_VERF_GLOBAL),
                   m.knotErg(2, 1, 1),         m.knotErg(1, 1, 3)};
    };
    const Run flat = solve(1.0, 0.0);
    const Run tilt = solve(c, s);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(tilt.f1[i], flat.f1[i], 1e-7 * std::max(1.0, std::fabs(flat.f1[i]))) << i;
        EXPECT_NEAR(tilt.f2[i], flat.f2[i], 1e-7 * std::max(1.0, std::fabs(flat.f2[i]))) << i;
        EXPECT_NEAR(tilt.dLocal[i], flat.dLocal[i], 1e-9) << i;
    }
    // The flat member's values in its own axes equal its global ones; the tilted member's global values are turned.
    auto turned = [&](const Six &v) {
        Six g = v;
        g[0] = c * v[0] - s * v[2];
        g[2] = s * v[0] + c * v[2];
        return g;
    };
    const Six expectMid = turned(flat.dLocal);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(tilt.dGlobal[i], expectMid[i], 1e-9) << i;
    EXPECT_NEAR(flat.dGlobal[2], flat.dLocal[2], 1e-12);
    const Six expectTip = turned(flat.tip);
    const Six expectReaction = turned(flat.reaction);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(tilt.tip[i], expectTip[i], 1e-9) << i;
        EXPECT_NEAR(tilt.reaction[i], expectReaction[i], 1e-6 * std::max(1.0, std::fabs(expectReaction[i]))) << i;
    }
    // And the flat one against its closed form: tip deflection qL⁴/8EI + PL³/3EI.
    EXPECT_REL(flat.tip[2], q * std::pow(L, 4) / (8 * EIY) + P * std::pow(L, 3) / (3 * EIY), kRel);
}

TEST(ClosedForm, InclinedBeamUnderVerticalLoadPerLengthAndPerProjection) {
    // A simple beam rising by H over the span l (pinned below, roller above), under a vertical load q given along
    // the member (per member length L, or per horizontal projection l) and, for comparison, across the member.
    // Vertical loads give vertical reactions only and the span moment of a horizontal beam of span l carrying the
    // same total load: q·L·l/8 per member length, q·l²/8 per projection.
    const double l = 6.0;
    const double H = 3.0;
    const double L = std::sqrt(l * l + H * H);
    const double q = 10.0;
    struct Case {
        int type;
        double rz;  // vertical reaction at each end
        double rx;  // horizontal reaction at the pinned end
        double mid; // moment at midspan
    };
    const Case cases[] = {
        {18, q * L / 2, 0.0, q * L * l / 8},
        {21, q * l / 2, 0.0, q * l * l / 8},
        // Across the member: the load q·L stands at right angles to the member, the roller takes only its
        // vertical share.
        {15, q * L * L / (2 * l), q * H, q * L * L / 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        PlaneModel m;
        m.knot(1, 0.0, 0.0, 0.0, 1);
        m.knot(2, l, 0.0, -H, 2);
        m.stab(1, 1, 2, 1);
        m.lastfall(1);
        m.stabLast(1, 1, c.type, 0.0, 0.0, q, q);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        EXPECT_REL(m.knotErg(2, 1, 3)[2], c.rz, kRel);
        EXPECT_REL(m.knotErg(1, 1, 3)[0], c.rx, kRel);
        EXPECT_REL(m.forces(1, 1, L / 2)[4], c.mid, kWalk);
        expectEquilibrium(m, 1, {1, 2});
    }
}

TEST(ClosedForm, BentCantileverInGrillageAndSpaceFrame) {
    // Member 1 of length a from the clamp, member 2 of length b at right angles to it in the horizontal plane,
    // a vertical force P at the free end: w = P·a³/3EI + P·b³/3EI + P·b²·a/GIt (member 1 twisted by P·b). Both
    // members lie once along x then y, once along y then -x.
    const double a = 4.0;
    const double b = 3.0;
    const double P = 0.2;
    const double It = 37.3;
    const double EI = EIY;
    const double GIt = ei(G_STAHL, It);
    const double w = P * a * a * a / (3 * EI) + P * b * b * b / (3 * EI) + P * b * b * a / GIt;
    for (int typ : {ZADI_TYP_ROST, ZADI_TYP_RAUM}) {
        for (int lage = 0; lage < 2; ++lage) {
            SCOPED_TRACE(testing::Message() << "type " << typ << " layout " << lage);
            ModelBuilder m(typ);
            m.mate(1);
            m.quer(1, 1, 72.7, IY, 1040.0, It);
            m.gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
            m.knot(1, 0.0, 0.0, 0.0, 1);
            if (lage == 0) {
                m.knot(2, a, 0.0, 0.0);
                m.knot(3, a, b, 0.0);
            } else {
                m.knot(2, 0.0, a, 0.0);
                m.knot(3, -b, a, 0.0);
            }
            m.stab(1, 1, 2, 1);
            m.stab(2, 2, 3, 1);
            m.lastfall(1);
            m.knotLast(1, 3, 5, 0.0, 0.0, P);
            ASSERT_EQ(m.run(), 0);
            ASSERT_EQ(m.zadi().status_linear, 0);
            EXPECT_REL(m.knotErg(3, 1, 1)[2], w, kRel);
            EXPECT_REL(m.knotErg(1, 1, 3)[2], P, kRel);
            expectEquilibrium(m, 1, {1});
            // Member 1 carries the torque P·b and the moment P·(a - x); member 2 bends without torque. In both layouts
            // member 2 turns left from member 1, so the tip force twists member 1 positively about its own axis.
            const Six f1 = m.forces(1, 1, 1.0);
            EXPECT_REL(f1[2], P, kWalk);
            EXPECT_REL(f1[3], P * b, kWalk);
            EXPECT_REL(f1[4], -P * (a - 1.0), kWalk);
            const Six f2 = m.forces(2, 1, 1.0);
            EXPECT_REL(f2[4], -P * (b - 1.0), kWalk);
            EXPECT_NEAR(f2[3], 0.0, kAbs);
        }
    }
}

TEST(ClosedForm, PointLoadActsAtTheEndOfItsShortFieldWhereverItStands) {
    // A point load is stored over [xp, xp + 1e-5]. Whether that difference rounds a hair below 1e-5 depends on xp;
    // either way the short field is walked and the load acts at xp + 1e-5 on a member of full length.
    const double L = 7.0;
    const double M = 18.0;
    const double P = 12.0;
    for (double xp : {0.5, 3.0, 5.9, 6.5}) {
        SCOPED_TRACE(xp);
        PlaneModel m;
        m.knot(1, 0.0, 0.0, 0.0, 3);
        m.knot(2, L, 0.0, 0.0);
        m.stab(1, 1, 2, 1);
        m.lastfall(1);
        m.lastfall(2);
        m.stabLast(1, 1, 10, xp, 0.0, 0.0, M, 0.0);
        m.stabLast(2, 1, 9, xp, 0.0, 0.0, 0.0, P);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        const double c = xp + 1e-5;
        const Six dm = m.knotErg(2, 1, 1);
        EXPECT_NEAR(dm[4], M * c / EIY, 1e-9 * M * c / EIY);
        EXPECT_NEAR(dm[2], -M * c * (L - c / 2) / EIY, 1e-9 * M * c * L / EIY);
        const Six dp = m.knotErg(2, 2, 1);
        EXPECT_NEAR(dp[4], -P * c * c / (2 * EIY), 1e-9 * P * c * c / EIY);
        EXPECT_NEAR(dp[2], P * c * c * (3 * L - c) / (6 * EIY), 1e-9 * P * c * c * L / EIY);
        // The support takes the moment P·c exactly: no length of the member is lost to rounding.
        EXPECT_NEAR(m.knotErg(1, 2, 3)[4], -P * c, 1e-6);
    }
}

TEST(ClosedForm, LineMomentsBendACantilever) {
    // A uniform line moment m about a member's bending axis: the section moment grows linearly from the free end
    // to m·L at the support, the tip turns by m·L²/(2EI) about the moment's axis and moves by m·L³/(3EI), no shear
    // arises.
    const double L = 4.0;
    const double mm = 3.0;
    const double IZ = 1040.0;
    const double EIZ = ei(E_STAHL, IZ);
    {
        SCOPED_TRACE("plane frame, about member y");
        PlaneModel m;
        m.knot(1, 0.0, 0.0, 0.0, 3);
        m.knot(2, L, 0.0, 0.0);
        m.stab(1, 1, 2, 1);
        m.lastfall(1);
        m.stabLast(1, 1, 23, 0.0, 0.0, mm, mm);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        const Six d = m.knotErg(2, 1, 1);
        EXPECT_REL(d[4], mm * L * L / (2 * EIY), kRel);
        EXPECT_REL(d[2], -mm * L * L * L / (3 * EIY), kRel);
        const Six r = m.knotErg(1, 1, 3);
        EXPECT_REL(r[4], mm * L, kRel);
        EXPECT_NEAR(r[2], 0.0, kAbs);
        expectEquilibrium(m, 1, {1});
        const Six f = m.forces(1, 1, 1.0);
        EXPECT_REL(f[4], mm * (L - 1.0), kWalk);
        EXPECT_NEAR(f[2], 0.0, kAbs);
    }
    {
        SCOPED_TRACE("space frame, about member z of a member along y");
        ModelBuilder m(ZADI_TYP_RAUM);
        m.mate(1);
        m.quer(1, 1, 72.7, IY, IZ);
        m.gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
        m.knot(1, 0.0, 0.0, 0.0, 1);
        m.knot(2, 0.0, L, 0.0);
        m.stab(1, 1, 2, 1);
        m.lastfall(1);
        m.stabLast(1, 1, 24, 0.0, 0.0, mm, mm);
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.zadi().status_linear, 0);
        // Member axes: x = global y, y = -global x, z = global z.
        const Six d = m.knotErg(2, 1, 1);
        EXPECT_REL(d[5], mm * L * L / (2 * EIZ), kRel);
        EXPECT_REL(d[0], -mm * L * L * L / (3 * EIZ), kRel);
        EXPECT_REL(m.knotErg(1, 1, 3)[5], mm * L, kRel);
        expectEquilibrium(m, 1, {1});
        const Six f = m.forces(1, 1, 1.0);
        EXPECT_REL(f[5], mm * (L - 1.0), kWalk);
        EXPECT_NEAR(f[1], 0.0, kAbs);
    }
}
#undef EXPECT_REL
