// The member element: section flexibilities, second-order series, transfer to stiffness, particular load vectors
// and the walked element against closed-form beam results.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace element_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// IPE 360 of the record defaults in steel.
constexpr double kE = 210000.0;
constexpr double kG = 81000.0;
constexpr double kA = 72.7;
constexpr double kIy = 16270.0;
constexpr double kIz = 1040.0;
constexpr double kIt = 37.3;
constexpr double kL = 5.0;
constexpr double kEIy = kE * kIy * 1e-5; // kNm²
constexpr double kEIz = kE * kIz * 1e-5;

QuerRec ipe360() {
    QuerRec q{};
    q.number = 1;
    q.material = 1;
    q.b = 17.0;
    q.h = 36.0;
    q.a = kA;
    q.ay = 24.0;
    q.az = 43.0;
    q.it = kIt;
    q.iy = kIy;
    q.iz = kIz;
    return q;
}

MateRec stahl() {
    MateRec m{};
    m.number = 1;
    m.e = kE;
    m.g = kG;
    m.alpha_t = 1.2e-5;
    m.unit_weight = 78.5;
    m.gamma_m = 1.1;
    return m;
}

// A database with one section and one material; members are built per test.
class ElementTest : public ::testing::Test {
protected:
    void SetUp() override { init(ZADI_TYP_RAUM); }
    void TearDown() override { dbm_free(); }

    void init(int systyp) {
        zadi_init(static_cast<unsigned>(systyp));
        QuerRec q = ipe360();
        MateRec m = stahl();
        dbm_put(KAP_QUER, 1, &q);
        dbm_put(KAP_MATE, 1, &m);
    }

    // A member along global x made of parts of the given lengths, all of section 1.
    static StabRec member(std::initializer_list<double> parts) {
        StabRec s{};
        s.number = 1;
        s.node_a = 1;
        s.node_b = 2;
        for (double l : parts) {
            s.quer[s.nparts] = 1;
            s.part_len[s.nparts] = static_cast<float>(l);
            s.length += l;
            ++s.nparts;
        }
        return s;
    }

    // Adds a member load (load case 1 unless given) and points the member at it.
    static void add_load(StabRec &s, int type, double x0, double x1, std::initializer_list<double> f, int lf = 1) {
        LastRec l{};
        l.klasse = ZADI_LAST_STAB;
        l.element = s.number;
        l.lf = lf;
        l.type = type;
        l.start = x0;
        l.end = x1;
        int i = 0;
        for (double v : f)
            l.f[i++] = v;
        const int nr = dbm_put(KAP_LAST, 0, &l);
        if (s.nlast == 0)
            s.first_last = nr;
        ++s.nlast;
    }

    // Runs the element with m columns; load case k goes to column k.
    int run(const StabRec &s, int m = 1, double n = 0.0, int kind = ZADI_KIND_LINEAR) {
        work.assign(zadi_work_groesse(m), 0.0);
        lfspalte.assign(ZADI_LF_MAX, 0);
        for (int k = 1; k <= m; ++k)
            lfspalte[k - 1] = k;
        double divisor = 1.0;
        return zadi_stab_element(kind, 0, s, m, lfspalte.data(), 0, work.data(), 1.0, &n, &divisor);
    }

    double K(int r, int c) const { return work[12 * (12 + c) + r]; }
    double F0(int r, int col = 1) const { return work[12 * (24 + col - 1) + r]; }

    std::vector<double> work;
    std::vector<int> lfspalte;
};

constexpr int U = ZADI_Z_U, V = ZADI_Z_V, W = ZADI_Z_W, PX = ZADI_Z_PHIX, PY = ZADI_Z_PHIY, PZ = ZADI_Z_PHIZ;
constexpr int B = 6; // offset of end B in the stiffness matrix and the end forces

// ---------------------------------------------------------------------------------------------------------------
// Section flexibilities

TEST(ZadiQuerwerte, FlexibilityTable) {
    QuerRec q = ipe360();
    MateRec m = stahl();
    double f[6];
    double rot[9];
    double b = 0;
    double h = 0;
    zadi_querwerte(f, rot, &b, &h, q, 0, m, 0, ZADI_TYP_RAUM, 0);
    EXPECT_DOUBLE_EQ(f[ZADI_F_N], 10.0 / (kE * kA));
    EXPECT_EQ(f[ZADI_F_QY], 0.0); // shear switch 0: exactly 0 despite shear areas
    EXPECT_EQ(f[ZADI_F_QZ], 0.0);
    EXPECT_DOUBLE_EQ(f[ZADI_F_T], 1e5 / (kG * kIt));
    EXPECT_DOUBLE_EQ(f[ZADI_F_Y], 1e5 / (kE * kIy));
    EXPECT_DOUBLE_EQ(f[ZADI_F_Z], 1e5 / (kE * kIz));
    EXPECT_EQ(b, 17.0);
    EXPECT_EQ(h, 36.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rot[i], i % 4 == 0 ? 1.0 : 0.0);

    zadi_querwerte(f, rot, &b, &h, q, 0, m, 0, ZADI_TYP_RAUM, 1);
    EXPECT_DOUBLE_EQ(f[ZADI_F_QY], 10.0 / (kG * 24.0));
    EXPECT_DOUBLE_EQ(f[ZADI_F_QZ], 10.0 / (kG * 43.0));

    // Plane frame: torsion is ignored, fT is exactly 1.
    zadi_querwerte(f, rot, &b, &h, q, 0, m, 0, ZADI_TYP_EBEN, 0);
    EXPECT_EQ(f[ZADI_F_T], 1.0);

    // Design stiffness divides E and G by gammaM.
    zadi_querwerte(f, rot, &b, &h, q, 0, m, 1, ZADI_TYP_RAUM, 0);
    EXPECT_DOUBLE_EQ(f[ZADI_F_N], 10.0 * 1.1 / (kE * kA));
    EXPECT_DOUBLE_EQ(f[ZADI_F_T], 1e5 * 1.1 / (kG * kIt));

    // Zero stiffness gives zero flexibility, never a division by zero.
    q.a = 0.0;
    q.it = 0.0;
    q.iz = -1.0;
    zadi_querwerte(f, rot, &b, &h, q, 0, m, 0, ZADI_TYP_RAUM, 1);
    EXPECT_EQ(f[ZADI_F_N], 0.0);
    EXPECT_EQ(f[ZADI_F_T], 0.0);
    EXPECT_EQ(f[ZADI_F_Z], 0.0);
}

TEST(ZadiQuerwerte, PrincipalAngle) {
    MateRec m = stahl();
    double f[6];
    double rot[9];
    struct Case {
        int systyp;
        double alpha;
        double iy; // expected Iy'
    };
    const double a30 = kPi / 6;
    const double old30 = (kIy + kIz) / 2 + ((kIy - kIz) / 2) / std::sqrt(std::pow(std::tan(2 * a30), 2) + 1);
    const Case cases[] = {
        {ZADI_TYP_EBEN, 0.001, kIy},   // below 0.0017: untouched
        {ZADI_TYP_EBEN, a30, old30},   // below 45° the rotated value agrees with the tangent form
        {ZADI_TYP_EBEN, kPi / 2, kIz}, // 90°: the weak axis, not Iy
        {ZADI_TYP_ROST, kPi / 2, kIz}, {ZADI_TYP_ROST, -kPi / 3, (kIy + kIz) / 2 - (kIy - kIz) / 4},
        {ZADI_TYP_RAUM, kPi / 2, kIy}, // space frame: values stay, the rotation turns the axes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.systyp << " alpha " << c.alpha);
        QuerRec q = ipe360();
        q.angle = c.alpha;
        zadi_querwerte(f, rot, nullptr, nullptr, q, 0, m, 0, c.systyp, 0);
        EXPECT_NEAR(f[ZADI_F_Y], 1e5 / (kE * c.iy), 1e-12 * f[ZADI_F_Y]);
        EXPECT_DOUBLE_EQ(f[ZADI_F_Z], 1e5 / (kE * kIz));
        if (c.systyp == ZADI_TYP_RAUM) {
            EXPECT_NEAR(rot[4], std::cos(c.alpha), 1e-15);
            EXPECT_NEAR(rot[5], -std::sin(c.alpha), 1e-15);
            EXPECT_NEAR(rot[7], std::sin(c.alpha), 1e-15);
        } else {
            EXPECT_EQ(rot[5], 0.0);
            EXPECT_EQ(rot[7], 0.0);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Second-order series

TEST(ZadiReihen, FirstOrderWithoutAxialForce) {
    double c[7];
    EXPECT_EQ(zadi_th2_reihen(c, 0.0, 5.0, 1e-4, 1), 1);
    const double expect[7] = {1.0 / 120, 1.0 / 24, 1.0 / 6, 0.5, 1.0, 1.0, 0.0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c[i], expect[i]);
    EXPECT_EQ(zadi_th2_reihen(c, 500.0, 5.0, 1e-4, 0), 1); // plane switched off
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c[i], expect[i]);
}

TEST(ZadiReihen, ClosedFormsOfHyperbolicAndTrigonometricFunctions) {
    // nu = N l² f; c0 = cosh √nu, c1 = sinh √nu / √nu, c2 = (cosh − 1)/nu, c3 = (sinh/√nu − 1)/nu for tension,
    // the circular functions for compression.
    for (double nu : {4.0, -4.0, 0.3, -30.0}) {
        SCOPED_TRACE(nu);
        const double l = 2.0;
        const double f = 1e-4;
        const double n = nu / (l * l * f);
        double c[7];
        ASSERT_EQ(zadi_th2_reihen(c, n, l, f, 1), 1);
        const double s = std::sqrt(std::fabs(nu));
        const double c0 = nu > 0 ? std::cosh(s) : std::cos(s);
        const double c1 = nu > 0 ? std::sinh(s) / s : std::sin(s) / s;
        const double c2 = (c0 - 1.0) / nu;
        const double c3 = (c1 - 1.0) / nu;
        const double c4 = (c2 - 0.5) / nu;
        EXPECT_NEAR(c[ZADI_C0], c0, 1e-6);
        EXPECT_NEAR(c[ZADI_C1], c1, 1e-6);
        EXPECT_NEAR(c[ZADI_C2], c2, 1e-6);
        EXPECT_NEAR(c[ZADI_C3], c3, 1e-6);
        EXPECT_NEAR(c[ZADI_C4], c4, 1e-6);
        EXPECT_NEAR(c[ZADI_CM1], nu * c[ZADI_C1], 1e-12);
    }
}

TEST(ZadiReihen, LimitOfThousand) {
    double c[7];
    const double l = 1.0;
    const double f = 1.0;
    EXPECT_EQ(zadi_th2_reihen(c, -1000.0, l, f, 1), 1);
    EXPECT_EQ(zadi_th2_reihen(c, 1000.0, l, f, 1), 1);
    EXPECT_EQ(zadi_th2_reihen(c, -1000.001, l, f, 1), 5);
    EXPECT_EQ(zadi_th2_reihen(c, 1000.001, l, f, 1), 5);
}

// ---------------------------------------------------------------------------------------------------------------
// Transfer to stiffness

TEST(ZadiUebertragung, SingularChainFails) {
    std::vector<double> work(zadi_work_groesse(1), 0.0);
    EXPECT_EQ(zadi_uebertragung_steifigkeit(work.data(), 1), 5);
}

TEST(ZadiUebertragung, SolvesAPermutedSystem) {
    // A = a permutation with signs: the pivoting must swap rows to solve it.
    std::vector<double> work(zadi_work_groesse(1), 0.0);
    for (int v = 0; v < 12; ++v)
        work[12 * v + (v + 5) % 12] = (v % 2 == 0) ? 2.0 : -4.0;
    for (int r = 0; r < 12; ++r) {
        work[12 * (12 + r) + r] = 1.0; // B = identity
        work[12 * 24 + r] = r + 1.0;   // P
    }
    ASSERT_EQ(zadi_uebertragung_steifigkeit(work.data(), 1), 1);
    // A x = p  →  x_v = p((v + 5) % 12) / a_v
    for (int v = 0; v < 12; ++v) {
        const double a = (v % 2 == 0) ? 2.0 : -4.0;
        EXPECT_NEAR(work[12 * 24 + v], ((v + 5) % 12 + 1.0) / a, 1e-14);
        EXPECT_NEAR(work[12 * (12 + (v + 5) % 12) + v], 1.0 / a, 1e-14);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The walked element against beam theory

TEST_F(ElementTest, FirstOrderStiffness) {
    const StabRec s = member({kL});
    ASSERT_EQ(run(s), 1);
    // EA/L = 210000 · 72.7 · 0.1 / 5 = 305340 kN/m; 12EI/L³ = 12 · 34167 / 125 = 3280.032 kN/m.
    EXPECT_NEAR(K(U, U), 305340.0, 1e-6);
    EXPECT_NEAR(K(U, B + U), -305340.0, 1e-6);
    EXPECT_NEAR(K(W, W), 3280.032, 1e-8);
    EXPECT_NEAR(K(W, PY), -6 * kEIy / (kL * kL), 1e-7);
    EXPECT_NEAR(K(V, PZ), 6 * kEIz / (kL * kL), 1e-7);
    EXPECT_NEAR(K(V, V), 12 * kEIz / (kL * kL * kL), 1e-8);
    EXPECT_NEAR(K(PY, PY), 4 * kEIy / kL, 1e-7);
    EXPECT_NEAR(K(PY, B + PY), 2 * kEIy / kL, 1e-7);
    EXPECT_NEAR(K(W, B + W), -12 * kEIy / (kL * kL * kL), 1e-8);
    EXPECT_NEAR(K(PX, PX), kG * kIt * 1e-5 / kL, 1e-9);
    EXPECT_NEAR(K(PX, B + PX), -kG * kIt * 1e-5 / kL, 1e-9);
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c)
            EXPECT_NEAR(K(r, c), K(c, r), 1e-9 * (1 + std::fabs(K(r, c)))) << r << "," << c;
        EXPECT_NEAR(F0(r), 0.0, 1e-12);
    }
}

TEST_F(ElementTest, ShearDeformationSoftensTheBendingStiffness) {
    // With the shear switch on, the member bends as a shear-flexible beam: with phi = 12·EI/(GA·L²) the terms of
    // the clamped member are 12EI/(L³(1 + phi)), 6EI/(L²(1 + phi)), (4 + phi)EI/(L(1 + phi)) and
    // (2 - phi)EI/(L(1 + phi)). GA in kN is G·A·0.1 for G in N/mm² and A in cm²; z bending takes the shear area
    // az (43 cm²), y bending ay (24 cm²).
    zadi_state.zadi.shear = 1;
    ASSERT_EQ(run(member({kL})), 1);
    struct Ebene {
        const char *name;
        double ei, ga;
        int w, phi;
        double sign; // of the coupling between deflection and rotation
    };
    const Ebene ebenen[] = {{"z", kEIy, kG * 43.0 * 0.1, W, PY, -1.0}, {"y", kEIz, kG * 24.0 * 0.1, V, PZ, 1.0}};
    for (const Ebene &e : ebenen) {
        SCOPED_TRACE(e.name);
        const double phi = 12 * e.ei / (e.ga * kL * kL);
        const double tol = 1e-9 * 12 * e.ei / (kL * kL * kL);
        EXPECT_NEAR(K(e.w, e.w), 12 * e.ei / (kL * kL * kL * (1 + phi)), tol);
        EXPECT_NEAR(K(e.w, B + e.w), -12 * e.ei / (kL * kL * kL * (1 + phi)), tol);
        EXPECT_NEAR(K(e.w, e.phi), e.sign * 6 * e.ei / (kL * kL * (1 + phi)), tol * kL);
        EXPECT_NEAR(K(e.phi, e.phi), (4 + phi) * e.ei / (kL * (1 + phi)), tol * kL * kL);
        EXPECT_NEAR(K(e.phi, B + e.phi), (2 - phi) * e.ei / (kL * (1 + phi)), tol * kL * kL);
    }
    // Axial and torsional stiffness know no shear.
    EXPECT_NEAR(K(U, U), kE * kA * 0.1 / kL, 1e-6);
    EXPECT_NEAR(K(PX, PX), kG * kIt * 1e-5 / kL, 1e-9);
}

TEST_F(ElementTest, TwoFieldsEqualOne) {
    const StabRec one = member({kL});
    ASSERT_EQ(run(one), 1);
    const std::vector<double> k1 = work;
    const StabRec two = member({2.5, 2.5});
    ASSERT_EQ(run(two), 1);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            EXPECT_NEAR(K(r, c), k1[12 * (12 + c) + r], 1e-9 * (1 + std::fabs(K(r, c)))) << r << "," << c;
}

// Fixed-end forces (acting on the member) of closed-form cases in the x-z plane: z forces and y moments at A and B.
struct FixedEnd {
    const char *name;
    int type;
    double x0, x1;
    double f[6];
    double za, mya, zb, myb;
};

TEST_F(ElementTest, FixedEndForcesOfBeamLoads) {
    const double q = 10.0;
    const double P = 20.0;
    const double ql2 = q * kL * kL;
    // Point load P at a, b = L - a: reactions P b²(3a + b)/L³ and P a²(a + 3b)/L³, moments P a b²/L² and
    // P a² b/L². The load acts at the end of its stretch of 1e-5 m, so a is the stretch's end (for the load at
    // 1 m the nominal values are 17.92, 12.8, 2.08 and 3.2; at midspan P/2 and P·L/8).
    const auto punkt = [&](const char *name, double nominal) {
        const double a = nominal + 1e-5;
        const double b = kL - a;
        const double l2 = kL * kL;
        const double l3 = l2 * kL;
        return FixedEnd{name,
                        9,
                        nominal,
                        a,
                        {0, 0, P, 0, 0, 0},
                        -P * b * b * (3 * a + b) / l3,
                        P * a * b * b / l2,
                        -P * a * a * (a + 3 * b) / l3,
                        -P * a * a * b / l2};
    };
    const FixedEnd cases[] = {
        {"uniform", 13, 0, kL, {0, 0, q, 0, 0, 0}, -25.0, ql2 / 12, -25.0, -ql2 / 12},
        {"triangular", 13, 0, kL, {0, 0, 0, 0, 0, q / kL}, -3 * q * kL / 20, ql2 / 30, -7 * q * kL / 20, -ql2 / 20},
        punkt("central point", 2.5),
        punkt("point at 1 m", 1.0),
    };
    for (const FixedEnd &c : cases) {
        for (auto parts : {std::vector<double>{kL}, std::vector<double>{2.5, 2.5}, std::vector<double>{1.0, 4.0}}) {
            SCOPED_TRACE(testing::Message() << c.name << ", parts " << parts.size() << " first " << parts[0]);
            init(ZADI_TYP_RAUM);
            StabRec s = parts.size() == 1 ? member({parts[0]}) : member({parts[0], parts[1]});
            add_load(s, c.type, c.x0, c.x1, {c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]});
            ASSERT_EQ(run(s), 1);
            // First order the transfer is exact for these loads: only round-off remains.
            const double tol = 1e-9;
            EXPECT_NEAR(F0(W), c.za, tol);
            EXPECT_NEAR(F0(PY), c.mya, tol);
            EXPECT_NEAR(F0(B + W), c.zb, tol);
            EXPECT_NEAR(F0(B + PY), c.myb, tol);
            EXPECT_NEAR(F0(U), 0.0, 1e-12);
            EXPECT_NEAR(F0(V), 0.0, 1e-12);
        }
    }
}

TEST_F(ElementTest, UniformLoadGivesTheQuotedFixedEndForces) {
    StabRec s = member({kL});
    add_load(s, 13, 0, kL, {0, 0, 10, 0, 0, 0});
    ASSERT_EQ(run(s), 1);
    const double expect[12] = {0, 0, -25, 0, 20.833333333, 0, 0, 0, -25, 0, -20.833333333, 0};
    for (int r = 0; r < 12; ++r)
        EXPECT_NEAR(F0(r), expect[r], 1e-8) << r;
}

// Integral of f over [a, b] by 5-point Gauss-Legendre, exact for polynomials up to degree 9.
double gauss5(const std::function<double(double)> &f, double a, double b) {
    static const double xi[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
    static const double wi[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                 0.2369268850561891};
    double s = 0.0;
    for (int i = 0; i < 5; ++i)
        s += wi[i] * f((a + b) / 2 + (b - a) / 2 * xi[i]);
    return s * (b - a) / 2;
}

TEST_F(ElementTest, FixedEndForcesOfPartialAndTrapezoidalLoads) {
    // A line load q(x) over [a1, a2]: each fixed-end force is the load integrated over the textbook result of a
    // unit point load at x (reactions b²(3a + b)/L³, a²(a + 3b)/L³, moments ab²/L², a²b/L²; a bar or a shaft
    // shares an end force in the ratio of the far lengths).
    struct Case {
        double a1, a2, q1, q2;
    };
    const Case cases[] = {{1, 4, 10, 10}, {1, 4, 2, 8}, {0, 3, 5, -3}, {2.2, 5, 0, 6}};
    const double L = kL;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a1 << " … " << c.a2 << ": " << c.q1 << " … " << c.q2);
        const double slope = (c.q2 - c.q1) / (c.a2 - c.a1);
        const double q0 = c.q1 - c.a1 * slope; // value at the member start, as normalised
        auto q = [&](double x) { return q0 + slope * x; };
        auto integral = [&](double (*g)(double x, double L)) {
            return gauss5([&](double x) { return q(x) * g(x, L); }, c.a1, c.a2);
        };
        const double rA = integral([](double x, double l) { return (l - x) * (l - x) * (l + 2 * x) / (l * l * l); });
        const double rB = integral([](double x, double l) { return x * x * (3 * l - 2 * x) / (l * l * l); });
        const double mA = integral([](double x, double l) { return x * (l - x) * (l - x) / (l * l); });
        const double mB = integral([](double x, double l) { return x * x * (l - x) / (l * l); });
        const double nA = integral([](double x, double l) { return (l - x) / l; });
        const double nB = integral([](double x, double l) { return x / l; });

        struct Richtung {
            int type;
            int slot; // value slot of the component
            int r;    // end-force component at A (the same at B + 6)
            int m;    // moment component, -1 for none
            double ms;
        };
        // z: moments about +y as for the uniform load; y: about z with the opposite sign; x: bar; torque: shaft.
        const Richtung richtungen[] = {
            {13, 2, W, PY, 1.0}, {13, 1, V, PZ, -1.0}, {13, 0, U, -1, 0.0}, {22, 0, PX, -1, 0.0}};
        for (const Richtung &r : richtungen) {
            SCOPED_TRACE(testing::Message() << "type " << r.type << " slot " << r.slot);
            init(ZADI_TYP_RAUM);
            StabRec s = member({2.0, 3.0});
            double f[6] = {};
            f[r.slot] = q0;
            f[3 + r.slot] = slope;
            add_load(s, r.type, c.a1, c.a2, {f[0], f[1], f[2], f[3], f[4], f[5]});
            ASSERT_EQ(run(s), 1);
            if (r.m < 0) {
                EXPECT_NEAR(F0(r.r), -nA, 1e-9);
                EXPECT_NEAR(F0(B + r.r), -nB, 1e-9);
                continue;
            }
            EXPECT_NEAR(F0(r.r), -rA, 1e-9);
            EXPECT_NEAR(F0(B + r.r), -rB, 1e-9);
            EXPECT_NEAR(F0(r.m), r.ms * mA, 1e-9);
            EXPECT_NEAR(F0(B + r.m), -r.ms * mB, 1e-9);
        }
    }
}

TEST_F(ElementTest, FixedEndForcesOfPointMomentsAndPointLoadsOffTheZPlane) {
    // A moment M at a (b = L - a): end moments M·b(2a - b)/L² and M·a(2b - a)/L², end shears ±6Mab/L³. Point
    // loads sit at their end, 1e-5 m behind the nominal place.
    const double M = 8.0;
    const double P = 6.0;
    const double L = kL;
    for (double nominal : {1.0, 2.5, 3.7}) {
        SCOPED_TRACE(nominal);
        const double a = nominal + 1e-5;
        const double b = L - a;
        const double mA = M * b * (2 * a - b) / (L * L);
        const double mB = M * a * (2 * b - a) / (L * L);
        const double r = 6 * M * a * b / (L * L * L);

        StabRec s = member({kL});
        add_load(s, 10, nominal, a, {0, 0, 0, 0, M, 0}); // about y
        ASSERT_EQ(run(s), 1);
        EXPECT_NEAR(F0(W), -r, 1e-9);
        EXPECT_NEAR(F0(PY), mA, 1e-9);
        EXPECT_NEAR(F0(B + W), r, 1e-9);
        EXPECT_NEAR(F0(B + PY), mB, 1e-9);

        init(ZADI_TYP_RAUM);
        s = member({kL});
        add_load(s, 10, nominal, a, {0, 0, 0, 0, 0, M}); // about z: the same moments, the shears turned round
        ASSERT_EQ(run(s), 1);
        EXPECT_NEAR(F0(V), r, 1e-9);
        EXPECT_NEAR(F0(PZ), mA, 1e-9);
        EXPECT_NEAR(F0(B + V), -r, 1e-9);
        EXPECT_NEAR(F0(B + PZ), mB, 1e-9);

        init(ZADI_TYP_RAUM);
        s = member({kL});
        add_load(s, 9, nominal, a, {P, P, 0, 0, 0, 0});  // along x and y
        add_load(s, 10, nominal, a, {0, 0, 0, M, 0, 0}); // torque
        ASSERT_EQ(run(s), 1);
        EXPECT_NEAR(F0(V), -P * b * b * (3 * a + b) / (L * L * L), 1e-9);
        EXPECT_NEAR(F0(PZ), -P * a * b * b / (L * L), 1e-9);
        EXPECT_NEAR(F0(B + V), -P * a * a * (a + 3 * b) / (L * L * L), 1e-9);
        EXPECT_NEAR(F0(B + PZ), P * a * a * b / (L * L), 1e-9);
        EXPECT_NEAR(F0(U), -P * b / L, 1e-9);
        EXPECT_NEAR(F0(B + U), -P * a / L, 1e-9);
        EXPECT_NEAR(F0(PX), -M * b / L, 1e-9);
        EXPECT_NEAR(F0(B + PX), -M * a / L, 1e-9);
        init(ZADI_TYP_RAUM);
    }
}

TEST_F(ElementTest, FixedEndForcesOfDisplacementJumps) {
    // A jump at a moves the part behind it rigidly, so the member clamped at both ends answers as if its end B
    // were moved back by that motion: a jump d of w or u by -d, a jump phi of phiy by -phi together with
    // w = phi·(L - a). K below is the first-order stiffness of the end-B columns.
    const double L = kL;
    const double ea = kE * kA * 0.1;
    const double k1 = 12 * kEIy / (L * L * L);
    const double k2 = 6 * kEIy / (L * L);
    const double d = 0.002;
    const double phi = 0.003;
    for (double nominal : {1.0, 3.0}) {
        SCOPED_TRACE(nominal);
        const double a = nominal + 1e-5;
        StabRec s = member({kL});
        add_load(s, 7, nominal, a, {d, 0, d, 0, 0, 0});
        ASSERT_EQ(run(s), 1);
        EXPECT_NEAR(F0(U), ea * d / L, 1e-6);
        EXPECT_NEAR(F0(B + U), -ea * d / L, 1e-6);
        EXPECT_NEAR(F0(W), k1 * d, 1e-9);
        EXPECT_NEAR(F0(PY), -k2 * d, 1e-9);
        EXPECT_NEAR(F0(B + W), -k1 * d, 1e-9);
        EXPECT_NEAR(F0(B + PY), -k2 * d, 1e-9);

        init(ZADI_TYP_RAUM);
        s = member({kL});
        add_load(s, 8, nominal, a, {0, 0, 0, 0, phi, 0});
        ASSERT_EQ(run(s), 1);
        const double wB = phi * (L - a);
        const double pB = -phi;
        EXPECT_NEAR(F0(W), -k1 * wB - k2 * pB, 1e-8);
        EXPECT_NEAR(F0(PY), k2 * wB + 2 * kEIy / L * pB, 1e-8);
        EXPECT_NEAR(F0(B + W), k1 * wB + k2 * pB, 1e-8);
        EXPECT_NEAR(F0(B + PY), k2 * wB + 4 * kEIy / L * pB, 1e-8);
        EXPECT_NEAR(F0(U), 0.0, 1e-12);
        init(ZADI_TYP_RAUM);
    }
}

TEST_F(ElementTest, TemperatureVaryingAlongTheMember) {
    // Temperatures growing linearly from T0 to T0 + dT (codes 30, 31, 32): the clamped member holds the thermal
    // curvature k(x) by the moment -EI·k(x) (z plane) or +EI·k(x) (y plane), and the shear that goes with its
    // slope; the uniform part by the axial force -EA·alpha·(mean T).
    const double T0 = 5.0;
    const double dT = 20.0;
    const double alpha = 1.2e-5;
    const double L = kL;
    const double kz0 = alpha * T0 / 0.36; // across the depth of 36 cm
    const double kz1 = alpha * (T0 + dT) / 0.36;
    const double ky0 = alpha * T0 / 0.17; // across the width of 17 cm
    const double ky1 = alpha * (T0 + dT) / 0.17;

    StabRec s = member({2.0, 3.0});
    add_load(s, 32, 0, L, {0, 0, T0, 0, 0, dT / L});
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(F0(W), kEIy * (kz1 - kz0) / L, 1e-9);
    EXPECT_NEAR(F0(PY), kEIy * kz0, 1e-9);
    EXPECT_NEAR(F0(B + W), -kEIy * (kz1 - kz0) / L, 1e-9);
    EXPECT_NEAR(F0(B + PY), -kEIy * kz1, 1e-9);
    EXPECT_NEAR(F0(U), 0.0, 1e-12);

    init(ZADI_TYP_RAUM);
    s = member({kL});
    add_load(s, 31, 0, L, {0, T0, 0, 0, dT / L, 0});
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(F0(V), kEIz * (ky1 - ky0) / L, 1e-9);
    EXPECT_NEAR(F0(PZ), -kEIz * ky0, 1e-9);
    EXPECT_NEAR(F0(B + V), -kEIz * (ky1 - ky0) / L, 1e-9);
    EXPECT_NEAR(F0(B + PZ), kEIz * ky1, 1e-9);

    init(ZADI_TYP_RAUM);
    s = member({kL});
    add_load(s, 30, 0, L, {T0, 0, 0, dT / L, 0, 0});
    ASSERT_EQ(run(s), 1);
    const double n = kE * kA * 0.1 * alpha * (T0 + dT / 2);
    EXPECT_NEAR(F0(U), n, 1e-9);
    EXPECT_NEAR(F0(B + U), -n, 1e-9);
    EXPECT_NEAR(F0(W), 0.0, 1e-12);
}

TEST_F(ElementTest, LoadsInTheOtherPlaneAndAlongTheAxis) {
    StabRec s = member({kL});
    add_load(s, 13, 0, kL, {4, 10, 0, 0, 0, 0}); // 4 kN/m axial, 10 kN/m in member y
    add_load(s, 22, 0, kL, {3, 0, 0, 0, 0, 0});  // 3 kNm/m torque
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(F0(U), -10.0, 1e-9);
    EXPECT_NEAR(F0(B + U), -10.0, 1e-9);
    EXPECT_NEAR(F0(V), -25.0, 1e-9);
    EXPECT_NEAR(F0(B + V), -25.0, 1e-9);
    // A load along +y turns the moments round against a load along +z: -qL²/12 at A, +qL²/12 at B.
    EXPECT_NEAR(F0(PZ), -10 * kL * kL / 12, 1e-8);
    EXPECT_NEAR(F0(B + PZ), 10 * kL * kL / 12, 1e-8);
    EXPECT_NEAR(F0(PX), -7.5, 1e-9);
    EXPECT_NEAR(F0(B + PX), -7.5, 1e-9);
    EXPECT_NEAR(F0(W), 0.0, 1e-12);
}

TEST_F(ElementTest, TemperatureOnAFixedBeam) {
    StabRec s = member({kL});
    add_load(s, 25, 0, kL, {10.0, 0.0, 20.0, 0, 0, 0}); // uniform +10 K, 20 K across the depth
    ASSERT_EQ(run(s), 1);
    const double ea = kE * kA * 0.1; // kN
    const double n = ea * 1.2e-5 * 10.0;
    const double m = kEIy * 1.2e-5 * 20.0 / 0.36;
    // The clamps push the heated member back (+n at A, towards B). They hold back the sagging curvature of the
    // difference with the section moment -m along the member: the end moment on the member is +m at A, -m at B.
    EXPECT_NEAR(F0(U), n, 1e-6);
    EXPECT_NEAR(F0(B + U), -n, 1e-6);
    EXPECT_NEAR(F0(PY), m, 1e-7);
    EXPECT_NEAR(F0(B + PY), -m, 1e-7);
    EXPECT_NEAR(F0(W), 0.0, 1e-9);
    EXPECT_NEAR(F0(PZ), 0.0, 1e-12);
}

TEST_F(ElementTest, TemperatureAcrossAWidthOfZeroGivesNoCurvature) {
    QuerRec q = ipe360();
    q.b = 0.0;
    q.h = 0.0;
    dbm_put(KAP_QUER, 1, &q);
    StabRec s = member({kL});
    add_load(s, 25, 0, kL, {0.0, 15.0, 15.0, 0, 0, 0});
    ASSERT_EQ(run(s), 1);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(F0(r), 0.0) << r;
}

TEST_F(ElementTest, SelfWeightFollowsGravityInMemberAxes) {
    zadi_state.zadi.self_weight_lf = 1;
    const double w = kA * 78.5 * 1e-4;
    StabRec s = member({kL});
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(F0(W), -w * kL / 2, 1e-9);
    EXPECT_NEAR(F0(PY), w * kL * kL / 12, 1e-9);

    // A vertical member (inclination 90°: member x points along global −z) carries its weight axially.
    s.angle[1] = kPi / 2;
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(F0(U) + F0(B + U), w * kL, 1e-9);
    // A bar clamped at both ends shares a uniform axial load equally.
    EXPECT_NEAR(F0(U), w * kL / 2, 1e-9);
    EXPECT_NEAR(F0(B + U), w * kL / 2, 1e-9);
    EXPECT_NEAR(F0(W), 0.0, 1e-9);
    EXPECT_NEAR(F0(PY), 0.0, 1e-9);
}

TEST_F(ElementTest, HingeAtEndB) {
    GeleRec g{};
    g.number = 1;
    g.flex[4] = 1e15; // phiy free
    dbm_put(KAP_GELE, 1, &g);
    StabRec s = member({kL});
    s.release_b = 1;
    add_load(s, 13, 0, kL, {0, 0, 10, 0, 0, 0});
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(K(W, W), 3 * kEIy / (kL * kL * kL), 1e-6);
    EXPECT_NEAR(K(PY, PY), 3 * kEIy / kL, 1e-5);
    EXPECT_NEAR(K(B + PY, B + PY), 0.0, 1e-5);
    EXPECT_NEAR(K(V, V), 12 * kEIz / (kL * kL * kL), 1e-8); // the other plane stays clamped
    // Propped cantilever: qL²/8 at the clamp, 5qL/8 and 3qL/8.
    EXPECT_NEAR(F0(PY), 31.25, 1e-5);
    EXPECT_NEAR(F0(W), -31.25, 1e-5);
    EXPECT_NEAR(F0(B + W), -18.75, 1e-5);
    EXPECT_NEAR(F0(B + PY), 0.0, 1e-5);
}

TEST_F(ElementTest, SpringAtEndA) {
    // A rotational spring c at A in series with the clamped beam's 4EI/L.
    const double c = 10000.0;
    GeleRec g{};
    g.number = 1;
    g.flex[4] = 1.0 / c;
    dbm_put(KAP_GELE, 1, &g);
    StabRec s = member({kL});
    s.release_a = 1;
    ASSERT_EQ(run(s), 1);
    EXPECT_NEAR(K(PY, PY), 1.0 / (1.0 / c + kL / (4 * kEIy)), 1e-6);
    EXPECT_NEAR(K(V, V), 12 * kEIz / (kL * kL * kL), 1e-8); // the other plane stays clamped
}

TEST_F(ElementTest, SecondOrderAgainstStabilityFunctions) {
    const StabRec s = member({kL});
    // ±100 kN: 12EI/L³ ± 6N/(5L) = 3280.032 ± 24, the first geometric term; the exact functions differ from it by
    // about N²L/(700EI) = 0.002.
    ASSERT_EQ(run(s, 1, 100.0), 1);
    EXPECT_NEAR(K(W, W), 3304.03, 0.01);
    ASSERT_EQ(run(s, 1, -100.0), 1);
    EXPECT_NEAR(K(W, W), 3256.03, 0.01);

    // Exact stability functions for larger forces, both signs, and the same member in two fields.
    for (double n : {-5000.0, -100.0, 100.0, 5000.0}) {
        for (auto parts : {std::vector<double>{kL}, std::vector<double>{2.0, 3.0}}) {
            SCOPED_TRACE(testing::Message() << "N " << n << " fields " << parts.size());
            const StabRec m = parts.size() == 1 ? member({kL}) : member({parts[0], parts[1]});
            ASSERT_EQ(run(m, 1, n), 1);
            const double u = kL * std::sqrt(std::fabs(n) / kEIy);
            double sfn, sc;
            if (n < 0) {
                const double d = 2 - 2 * std::cos(u) - u * std::sin(u);
                sfn = u * (std::sin(u) - u * std::cos(u)) / d;
                sc = u * (u - std::sin(u)) / d;
            } else {
                const double d = 2 - 2 * std::cosh(u) + u * std::sinh(u);
                sfn = u * (u * std::cosh(u) - std::sinh(u)) / d;
                sc = u * (std::sinh(u) - u) / d;
            }
            const double kww = kEIy / (kL * kL * kL) * (2 * (sfn + sc) + (n < 0 ? -u * u : u * u));
            EXPECT_NEAR(K(PY, PY), sfn * kEIy / kL, 1e-6 * K(PY, PY));
            EXPECT_NEAR(K(PY, B + PY), sc * kEIy / kL, 1e-6 * K(PY, PY));
            EXPECT_NEAR(K(W, W), kww, 1e-6 * K(W, W));
            // Negative like the first-order -6EI/L², to which sfn + sc tends for small forces.
            EXPECT_NEAR(K(W, PY), -(sfn + sc) * kEIy / (kL * kL), 1e-6 * std::fabs(K(W, PY)));
        }
    }
}

TEST_F(ElementTest, AxialForceBeyondTheSeriesLimitFails) {
    const StabRec s = member({kL});
    const double limit = 1000.0 * kEIz / (kL * kL); // the z plane is the weaker one
    EXPECT_EQ(run(s, 1, -limit * 0.999), 1);
    EXPECT_EQ(run(s, 1, -limit * 1.001), 5);
    EXPECT_EQ(run(s, 1, limit * 1.001), 5);
}

TEST_F(ElementTest, PlaneFrameSwitchesTheZSeriesOff) {
    init(ZADI_TYP_EBEN);
    const StabRec s = member({kL});
    ASSERT_EQ(run(s, 1, -1000.0 * kEIz / (kL * kL) * 1.5), 1); // beyond the z plane's limit, but it is off
    EXPECT_NEAR(K(V, V), 12 * kEIz / (kL * kL * kL), 1e-8);
}

TEST_F(ElementTest, PrincipalAxesOfASpaceFrameMember) {
    QuerRec q = ipe360();
    q.angle = kPi / 2;
    dbm_put(KAP_QUER, 1, &q);
    StabRec s = member({kL});
    add_load(s, 13, 0, kL, {0, 0, 10, 0, 0, 0});
    ASSERT_EQ(run(s), 1);
    // Turned by 90°, the strong axis now bends in member y.
    EXPECT_NEAR(K(W, W), 12 * kEIz / (kL * kL * kL), 1e-6);
    EXPECT_NEAR(K(V, V), 12 * kEIy / (kL * kL * kL), 1e-6);
    EXPECT_NEAR(F0(W), -25.0, 1e-8);
    EXPECT_NEAR(F0(PY), 250.0 / 12, 1e-8);
}

TEST_F(ElementTest, SkewPrincipalAxesRotateTheStiffness) {
    // At 30° the member-axis stiffness is the principal-axis one turned block by block: v' = c v − s w, ...
    ASSERT_EQ(run(member({kL})), 1);
    double k0[144];
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            k0[12 * r + c] = K(r, c);
    QuerRec q = ipe360();
    q.angle = kPi / 6;
    dbm_put(KAP_QUER, 1, &q);
    ASSERT_EQ(run(member({kL})), 1);
    const double c = std::cos(kPi / 6);
    const double s = std::sin(kPi / 6);
    const double R[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    for (int r = 0; r < 12; ++r) {
        for (int col = 0; col < 12; ++col) {
            double expect = 0.0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    expect += R[r % 3][i] * k0[12 * (r / 3 * 3 + i) + col / 3 * 3 + j] * R[col % 3][j];
            EXPECT_NEAR(K(r, col), expect, 1e-7 * (1 + std::fabs(expect))) << r << "," << col;
        }
    }
}

TEST_F(ElementTest, PlaneFrameAtNinetyDegreesBendsAboutTheWeakAxis) {
    init(ZADI_TYP_EBEN);
    QuerRec q = ipe360();
    q.angle = kPi / 2;
    dbm_put(KAP_QUER, 1, &q);
    ASSERT_EQ(run(member({kL})), 1);
    EXPECT_NEAR(K(W, W), 12 * kEIz / (kL * kL * kL), 1e-6);
}

TEST_F(ElementTest, LoadColumns) {
    StabRec s = member({kL});
    add_load(s, 13, 0, kL, {0, 0, 10, 0, 0, 0}, 2);    // load case 2 → column 2
    add_load(s, 13, 0, kL, {0, 0, 99, 0, 0, 0}, 3);    // load case 3 has no column
    add_load(s, 13, 0, kL, {0, 0, 99, 0, 0, 0}, 2000); // no such load case
    add_load(s, 13, 0, kL, {0, 0, 99, 0, 0, 0}, 0);    // load case 0 never acts
    work.assign(zadi_work_groesse(2), 0.0);
    lfspalte.assign(ZADI_LF_MAX, 0);
    lfspalte[1] = 2;
    double n = 0.0;
    double d = 1.0;
    ASSERT_EQ(zadi_stab_element(ZADI_KIND_LINEAR, 0, s, 2, lfspalte.data(), 0, work.data(), 1.0, &n, &d), 1);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(F0(r, 1), 0.0) << r;
    EXPECT_NEAR(F0(W, 2), -25.0, 1e-9);
    EXPECT_NEAR(F0(B + W, 2), -25.0, 1e-9);
}

TEST_F(ElementTest, DynamicKindAddsMassesToTheSecondColumn) {
    KollRec k{};
    k.factor[1] = 2.0;    // collective 0: load case 1 with factor 2
    k.factor[2] = 0.0005; // too small: skipped
    dbm_put(KAP_KOLL, 1, &k);
    StabRec s = member({kL});
    add_load(s, 13, 0, kL, {0, 0, 10, 0, 0, 0}, 1);
    add_load(s, 10, 2.5, 2.50001, {0, 0, 0, 0, 7, 0}, 1); // point moment: load only, no mass
    add_load(s, 13, 0, kL, {0, 0, 99, 0, 0, 0}, 2);
    ASSERT_EQ(run(s, 2, 0.0, ZADI_KIND_DYNAMISCH), 1);
    EXPECT_NEAR(F0(W, 2), -50.0, 1e-8);
    EXPECT_NEAR(F0(PY, 2), 2 * 250.0 / 12, 1e-8);
    // The moment M = 14 acts in column 1 only, at a = 2.50001 (the end of its stretch): end shear -6Mab/L³ and end
    // moment M·b(2a - b)/L² at A, nominally -3M/(2L) and M/4.
    const double M = 14.0;
    const double a = 2.50001;
    const double b = kL - a;
    EXPECT_NEAR(F0(W, 1) - F0(W, 2), -6 * M * a * b / (kL * kL * kL), 1e-9);
    EXPECT_NEAR(F0(PY, 1) - F0(PY, 2), M * b * (2 * a - b) / (kL * kL), 1e-9);
}

TEST_F(ElementTest, NonlinearKindReturnsTheAxialForceOfItsLoads) {
    // A uniform axial load p along the member: the fixed-end axial forces are -pL/2 at both ends, the section force
    // runs from +pL/2 to -pL/2; for a member without one-sided code the tracked extreme is the minimum, -pL, of the
    // load column, so the returned force is -pL - F_A = -pL/2.
    StabRec s = member({kL});
    add_load(s, 15, 0.0, kL, {4.0, 0, 0, 0, 0, 0});
    KollRec k{};
    k.factor[0] = 1.0;
    k.factor[1] = 1.0;
    dbm_put(KAP_KOLL, 2, &k);
    work.assign(zadi_work_groesse(1), 0.0);
    lfspalte.assign(ZADI_LF_MAX, 0);
    double n = 0.0;
    double divisor = 1.0;
    ASSERT_EQ(zadi_stab_element(ZADI_KIND_NICHTLINEAR, 0, s, 1, lfspalte.data(), 1, work.data(), 1.0, &n, &divisor),
              ZADI_ELEM_OK);
    EXPECT_NEAR(F0(U), -4.0 * kL / 2, 1e-9);
    EXPECT_NEAR(n, -4.0 * kL / 2, 1e-9);
    EXPECT_EQ(divisor, 1.0);
}

TEST_F(ElementTest, HaunchWithoutStoredProfileValuesIsFatal) {
    // Handles 0 name no profile of the library: the member would otherwise be rigid without a word.
    QuerRec q = ipe360();
    q.nprofile = 3;
    dbm_put(KAP_QUER, 1, &q);
    EXPECT_THROW(run(member({kL})), ZadiAbort);
    EXPECT_EQ(zadi_state.last_text, "Querschnitt 1: das Profil 1 der Voute hat keine Querschnittswerte!");
}

// ---------------------------------------------------------------------------------------------------------------
// Particular vectors against the transfer relations

TEST(ZadiLasten, ImperfectionsMatchTheirEquivalentLoads) {
    ZadiFeld feld;
    zadi_feld_laenge(feld, 3.0);
    feld.flex[ZADI_F_Y] = 2e-4;
    feld.flex[ZADI_F_Z] = 5e-4;
    feld.stablaenge = 3.0;
    zadi_reihen_erste_ordnung(feld.reihe_y);
    zadi_reihen_erste_ordnung(feld.reihe_z);
    const double werte[6] = {0, 0.01, 0.02, 0, 0, 0};
    const double N = -100.0;
    double p[12] = {};
    zadi_last_schiefstellung(p, werte, N, feld);
    // The inclined axial force N·psi acts like an extra start shear of that size carried through the field.
    double F[144];
    zadi_feldmatrix(F, 1.0, feld.l, feld.rot, feld.flex, feld.reihe_y, feld.reihe_z);
    const double Az = werte[2] * N;
    const double Ay = werte[1] * N;
    for (int c : {ZADI_Z_W, ZADI_Z_PHIY, ZADI_Z_MY})
        EXPECT_NEAR(p[c], Az * F[12 * ZADI_Z_QZ + c], 1e-12) << c;
    for (int c : {ZADI_Z_V, ZADI_Z_PHIZ, ZADI_Z_MZ})
        EXPECT_NEAR(p[c], Ay * F[12 * ZADI_Z_QY + c], 1e-12) << c;
    EXPECT_EQ(p[ZADI_Z_QZ], 0.0);
    EXPECT_EQ(p[ZADI_Z_N], 0.0);

    // The bow imperfection is symmetric about midspan: over the whole member its end moment vanishes.
    double q[12] = {};
    zadi_last_vorkruemmung(q, werte, N * 2 / 3.0, feld);
    EXPECT_NEAR(q[ZADI_Z_MY], 0.0, 1e-12);
    EXPECT_NEAR(q[ZADI_Z_MZ], 0.0, 1e-12);
    EXPECT_NE(q[ZADI_Z_W], 0.0);
}

TEST(ZadiLasten, BowImperfectionBendsLikeTheAxialForceOnItsOrdinate) {
    // A bow of the parabola w0(x) = 4·e0·x·(L - x)/L² under the axial force N changes the moments over [0, x] by the
    // axial force on the bow's ordinate, My by -N·w0z(x) and Mz by +N·w0y(x) (the signs a line load along z and y
    // gives), and no force. Rotations and deflections follow from these moments as from any other:
    // phiy' = My/EIy, w' = -phiy, phiz' = Mz/EIz, v' = phiz. The values are normalised as for load code 26
    // (-4·e0/L) and the factor is N·2/L, as the member walk passes them.
    const double L = 6.0;
    const double N = -150.0;
    const double e0y = 0.012;
    const double e0z = 0.02;
    const double fy = 2e-4; // 1/EIy
    const double fz = 5e-4; // 1/EIz
    const double werte[6] = {0, -4 * e0y / L, -4 * e0z / L, 0, 0, 0};
    // Moment line k·s·(L - s) and its first and second integrals from 0 to x, for k = 1.
    auto m0 = [L](double x) { return x * (L - x); };
    auto m1 = [L](double x) { return L * x * x / 2 - x * x * x / 3; };
    auto m2 = [L](double x) { return L * x * x * x / 6 - x * x * x * x / 12; };
    auto feld_bis = [&](double xa, double xe) {
        ZadiFeld feld;
        zadi_feld_laenge(feld, xe - xa);
        feld.flex[ZADI_F_Y] = fy;
        feld.flex[ZADI_F_Z] = fz;
        feld.stablaenge = L;
        feld.xa = xa;
        zadi_reihen_erste_ordnung(feld.reihe_y);
        zadi_reihen_erste_ordnung(feld.reihe_z);
        return feld;
    };
    for (double x : {1.0, 2.5, 4.0, L}) {
        SCOPED_TRACE(x);
        double p[12] = {};
        zadi_last_vorkruemmung(p, werte, N * 2 / L, feld_bis(0.0, x));
        const double ky = -4 * N * e0z / (L * L); // My = ky·x·(L - x)
        const double kz = 4 * N * e0y / (L * L);  // Mz = kz·x·(L - x)
        EXPECT_NEAR(p[ZADI_Z_MY], ky * m0(x), 1e-12);
        EXPECT_NEAR(p[ZADI_Z_MZ], kz * m0(x), 1e-12);
        EXPECT_NEAR(p[ZADI_Z_PHIY], fy * ky * m1(x), 1e-14);
        EXPECT_NEAR(p[ZADI_Z_W], -fy * ky * m2(x), 1e-14);
        EXPECT_NEAR(p[ZADI_Z_PHIZ], fz * kz * m1(x), 1e-14);
        EXPECT_NEAR(p[ZADI_Z_V], fz * kz * m2(x), 1e-14);
        for (int i : {ZADI_Z_U, ZADI_Z_PHIX, ZADI_Z_N, ZADI_Z_QY, ZADI_Z_QZ, ZADI_Z_MX})
            EXPECT_EQ(p[i], 0.0) << i;
    }
    // A field that starts inside the member adds the difference of the ordinates at its two ends.
    double p[12] = {};
    zadi_last_vorkruemmung(p, werte, N * 2 / L, feld_bis(1.5, 4.0));
    EXPECT_NEAR(p[ZADI_Z_MY], -N * 4 * e0z / (L * L) * (m0(4.0) - m0(1.5)), 1e-12);
    EXPECT_NEAR(p[ZADI_Z_MZ], N * 4 * e0y / (L * L) * (m0(4.0) - m0(1.5)), 1e-12);
}

TEST(ZadiLasten, DispatchByCode) {
    ZadiFeld feld;
    zadi_feld_laenge(feld, 1.0);
    zadi_reihen_erste_ordnung(feld.reihe_y);
    zadi_reihen_erste_ordnung(feld.reihe_z);
    const double werte[6] = {1, 2, 3, 4, 5, 6};
    double p[12] = {};
    EXPECT_EQ(zadi_last_partikulaer(p, 7, werte, 2.0, feld), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], 2.0 * werte[i]);
    double q[12] = {};
    EXPECT_EQ(zadi_last_partikulaer(q, 11, werte, 2.0, feld), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(q[6 + i], -2.0 * werte[i]);
    // Line moments change moments, rotations and deflections, never the axial or shear forces.
    for (int code : {23, 24}) {
        double r[12] = {};
        EXPECT_EQ(zadi_last_partikulaer(r, code, werte, 1.0, feld), 1) << code;
        for (int i : {ZADI_Z_U, ZADI_Z_PHIX, ZADI_Z_N, ZADI_Z_QY, ZADI_Z_QZ, ZADI_Z_MX})
            EXPECT_EQ(r[i], 0.0) << code;
        EXPECT_NE(r[ZADI_Z_MY], 0.0) << code;
        EXPECT_NE(r[ZADI_Z_MZ], 0.0) << code;
    }
    for (int code : {26, 27, 28, 29, 33, 0}) {
        double r[12] = {};
        EXPECT_EQ(zadi_last_partikulaer(r, code, werte, 1.0, feld), 0) << code;
        for (double v : r)
            EXPECT_EQ(v, 0.0);
    }
}

} // namespace

TEST(ZadiLasten, FieldMatrixRowsAreTheFullProductBitForBit) {
    // Every load case's row goes through a field matrix by its pattern only: the result must be the bits of the
    // full 12×12 product, signed zeros, cancellations, overflows and rows with ∞ or NaN included.
    ZadiFeld feld;
    zadi_feld_laenge(feld, 0.37);
    feld.flex[ZADI_F_N] = 3e-6;
    feld.flex[ZADI_F_QY] = 1e-6;
    feld.flex[ZADI_F_QZ] = 2e-6;
    feld.flex[ZADI_F_T] = 7e-5;
    feld.flex[ZADI_F_Y] = 2e-4;
    feld.flex[ZADI_F_Z] = 5e-4;
    zadi_reihen_erste_ordnung(feld.reihe_y);
    zadi_reihen_erste_ordnung(feld.reihe_z);
    double F[144];
    zadi_feldmatrix(F, 1.0, feld.l, feld.rot, feld.flex, feld.reihe_y, feld.reihe_z);
    ASSERT_TRUE(zadi_feld_muster(F));

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    struct Case {
        const char *what;
        double row[12];
    };
    const Case cases[] = {
        {"ordinary", {1e-3, -2e-3, 3e-3, 4e-4, -5e-4, 6e-4, 10.0, -20.0, 30.0, 4.0, -50.0, 60.0}},
        {"zeros of both signs", {-0.0, 0.0, -0.0, -0.0, 0.0, -0.0, -0.0, -0.0, 0.0, -0.0, -0.0, -0.0}},
        {"terms that cancel",
         {0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0 / F[12 * ZADI_Z_QZ + ZADI_Z_W], 0.0, 0.0, 0.0}},
        {"overflow to infinity", {big, -big, big, big, -big, big, big, big, -big, big, big, -big}},
        {"an infinite value", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, inf, 8.0, 9.0, 10.0, 11.0, 12.0}},
        {"a NaN", {1.0, 2.0, 3.0, nan, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0}},
    };
    for (const Case &c : cases) {
        double soll[12], ist[12];
        std::copy(c.row, c.row + 12, soll);
        std::copy(c.row, c.row + 12, ist);
        zadi_matmul_rechts(F, soll, 1);
        zadi_feld_mal(F, ist);
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(std::memcmp(&soll[j], &ist[j], sizeof(double)), 0)
                << c.what << ", column " << j << ": " << soll[j] << " against " << ist[j];
    }
    // Two rows at once: every pairing of the rows above, a non-finite one beside a finite one included.
    for (const Case &c : cases)
        for (const Case &d : cases) {
            double sollA[12], sollB[12], a[12], b[12];
            std::copy(c.row, c.row + 12, sollA);
            std::copy(d.row, d.row + 12, sollB);
            std::copy(c.row, c.row + 12, a);
            std::copy(d.row, d.row + 12, b);
            zadi_matmul_rechts(F, sollA, 1);
            zadi_matmul_rechts(F, sollB, 1);
            zadi_feld_mal_paar(F, a, b);
            for (int j = 0; j < 12; ++j) {
                EXPECT_EQ(std::memcmp(&sollA[j], &a[j], sizeof(double)), 0)
                    << c.what << " beside " << d.what << ", first row, column " << j;
                EXPECT_EQ(std::memcmp(&sollB[j], &b[j], sizeof(double)), 0)
                    << c.what << " beside " << d.what << ", second row, column " << j;
            }
        }

    // A list of rows: seven rows go four, two and one at a time; each start puts the rows with ∞ or NaN elsewhere.
    const size_t nFaelle = std::size(cases);
    for (size_t start = 0; start < nFaelle; ++start) {
        double soll[7][12], ist[7][12];
        double *zeilen[7];
        for (size_t r = 0; r < 7; ++r) {
            const Case &c = cases[(start + r) % nFaelle];
            std::copy(c.row, c.row + 12, soll[r]);
            std::copy(c.row, c.row + 12, ist[r]);
            zadi_matmul_rechts(F, soll[r], 1);
            zeilen[r] = ist[r];
        }
        zadi_feld_mal_zeilen(F, zeilen, 7);
        for (size_t r = 0; r < 7; ++r)
            for (int j = 0; j < 12; ++j)
                EXPECT_EQ(std::memcmp(&soll[r][j], &ist[r][j], sizeof(double)), 0)
                    << "start " << start << ", row " << r << " (" << cases[(start + r) % nFaelle].what << "), column "
                    << j;
    }

    // A value off the pattern (a rotated member's matrix) is not the field pattern.
    double G[144];
    std::copy(F, F + 144, G);
    G[12 * ZADI_Z_N + ZADI_Z_V] = 1e-9;
    EXPECT_FALSE(zadi_feld_muster(G));
    G[12 * ZADI_Z_N + ZADI_Z_V] = -0.0;
    EXPECT_TRUE(zadi_feld_muster(G)) << "a negative zero adds nothing either";
}

} // namespace element_test
