// Natural frequencies and mode shapes against closed-form results: the single-mass oscillator (omega² = k/m), the
// axial bar with an end mass (EA/(mL)), the simply supported beam (omega_n = (n pi/L)² sqrt(EI/m)), the fixed-fixed
// beam (22.373/L² sqrt(EI/m)) and the fixed-free bar's first axial mode ((pi/2L) sqrt(EA/m)). Masses are lumped at
// the nodes, so distributed-mass frequencies of a beam of 20 members are checked to 1e-3; single masses to 1e-6.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_eigen.h"
#include "brix/solver/zadi_messages.h"

#include "tests/brix/solver/CalculixDeck.h"
#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace dynamisch_test {

using namespace solvertest;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kL = 5.0;
constexpr double kEI = EI_IPE360;                 // 34167 kNm²
constexpr double kEA = E_STAHL * IPE360_A / 10.0; // 1.5267e6 kN

struct Dyn : ModelBuilder {
    explicit Dyn(int anzahl = 10) : ModelBuilder(ZADI_TYP_EBEN) {
        mate(1);
        const QuerRec q = makeQuer(1, 1, IPE360_A, IPE360_IY, 1040.0, 37.3, 17.0, 36.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 1, &q);
        gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID}); // fixed
        gele(2, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});  // pinned
        gele(3, {FREE, RIGID, RIGID, RIGID, FREE, RIGID});   // roller
        lastfall(1);
        ZadiRec z = zadi();
        z.eigen_count = anzahl;
        setZadi(z);
        // Collective 0: load case 1 acts with factor 1.
        KollRec k{};
        k.factor[1] = 1.0;
        dbm_put(KAP_KOLL, 1, &k);
    }
    int runDyn() { return zadi_calc(ZADI_MODUS_DYNAMISCH); }
    int status() const { return zadi().status_dynamic; }
    static std::vector<DynaRec> moden() {
        std::vector<DynaRec> out;
        for (int i = 1; i <= dbm_nrec(KAP_DYNA); ++i) {
            DynaRec d{};
            dbm_get(KAP_DYNA, i, &d);
            out.push_back(d);
        }
        return out;
    }
    static Six form(int node, int mode) {
        Six out{};
        zadi_erg_knot(ZADI_WALK_DYNAMISCH, 1, node, mode,
                      [&](int, int, int, int, const int *, const double *v, const ZadiErgPunkt *) {
                          for (int i = 0; i < 6; ++i)
                              out[i] = v[i];
                          return 1;
                      });
        return out;
    }
};

// Vertical cantilever, fixed at z = 0, head at z = -L with a weight of 50 kN along +z (down).
void kragstuetze(Dyn &m, double fx, double fz) {
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -kL);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, fx, 0.0, fz);
}

// Horizontal beam of n members over L with the given end supports and q (kN/m, down) as mass.
void balken(Dyn &m, int n, int lagerA, int lagerB, double q) {
    for (int i = 0; i <= n; ++i)
        m.knot(i + 1, kL * i / n, 0, 0, i == 0 ? lagerA : (i == n ? lagerB : 0));
    for (int i = 1; i <= n; ++i) {
        m.stab(i, i, i + 1, 1);
        m.stabLast(1, i, 15, 0.0, 0.0, q, q);
    }
}

} // namespace

TEST(Dynamisch, SingleMassOnCantileverColumn) {
    for (double gz : {1.0, 2.0}) {
        Dyn m(2);
        ZadiRec z = m.zadi();
        z.gravity[2] = gz; // only the direction counts
        m.setZadi(z);
        kragstuetze(m, 0.0, 50.0);
        ASSERT_EQ(m.runDyn(), 0) << zadi_state.last_text;
        ASSERT_EQ(m.status(), 0);
        KnotRec kopf{};
        dbm_get(KAP_KNOT, 2, &kopf);
        EXPECT_DOUBLE_EQ(kopf.mass_weight, 50.0);
        const auto d = Dyn::moden();
        ASSERT_EQ(d.size(), 2u);
        const double mass = 5.0;
        EXPECT_NEAR(d[0].omega2, 3 * kEI / (mass * kL * kL * kL), 1e-6 * d[0].omega2);
        EXPECT_NEAR(d[0].freq, std::sqrt(d[0].omega2) / (2 * kPi), 1e-12);
        EXPECT_NEAR(d[0].freq, 2.038, 1e-3);
        EXPECT_NEAR(d[1].omega2, kEA / (mass * kL), 1e-6 * d[1].omega2); // axial
        EXPECT_NEAR(d[0].gen_mass, 1.0, 1e-9);
        EXPECT_NEAR(d[0].max_trans, 1 / std::sqrt(mass), 1e-9);
        EXPECT_NEAR(d[0].eff_mass[0], 1.0, 1e-9);
        EXPECT_NEAR(d[0].eff_mass[2], 0.0, 1e-9);
        EXPECT_NEAR(d[1].eff_mass[2], 1.0, 1e-9);
        EXPECT_EQ(d[0].participation[1], 0.0); // inactive direction
        // Mode shape at the head: sway along x only.
        const Six f = Dyn::form(2, 1);
        EXPECT_NEAR(std::fabs(f[0]), 1 / std::sqrt(mass), 1e-9);
        EXPECT_NEAR(f[2], 0.0, 1e-9);
    }
}

TEST(Dynamisch, LoadAcrossGravityIsNoMass) {
    Dyn m(2);
    kragstuetze(m, 50.0, 0.0);
    ASSERT_EQ(m.runDyn(), 0);
    EXPECT_EQ(m.status(), 3);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 0);
}

TEST(Dynamisch, ZeroGravityGivesNoMassesAndNoDivision) {
    Dyn m(2);
    ZadiRec z = m.zadi();
    z.gravity[0] = z.gravity[1] = z.gravity[2] = 0.0;
    m.setZadi(z);
    kragstuetze(m, 0.0, 50.0);
    ASSERT_EQ(m.runDyn(), 0);
    EXPECT_EQ(m.status(), 3);
    KnotRec kopf{};
    dbm_get(KAP_KNOT, 2, &kopf);
    EXPECT_EQ(kopf.mass_weight, 0.0);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 0);
}

TEST(Dynamisch, SimplySupportedBeam) {
    const double q = 5.0;
    const double mass = q / 10.0; // t/m
    Dyn m(4);
    balken(m, 20, 2, 3, q);
    ASSERT_EQ(m.runDyn(), 0) << zadi_state.last_text;
    ASSERT_EQ(m.status(), 0);
    const auto d = Dyn::moden();
    ASSERT_EQ(d.size(), 4u);
    const double w1 = (kPi / kL) * (kPi / kL) * std::sqrt(kEI / mass);
    EXPECT_NEAR(w1, 103.20, 0.01);
    const double axial = kPi / (2 * kL) * std::sqrt(kEA / mass);
    EXPECT_NEAR(axial, 548.96, 0.01);
    const double soll[] = {w1, 4 * w1, axial, 9 * w1};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(std::sqrt(d[i].omega2), soll[i], 1e-3 * soll[i]) << "mode " << i + 1;
    EXPECT_NEAR(d[0].freq, 16.425, 2e-2);
    // Mode 1 is a half sine: w(L/4) / w(L/2) = sin 45°.
    EXPECT_NEAR(Dyn::form(6, 1)[2] / Dyn::form(11, 1)[2], std::sqrt(0.5), 1e-6);
    // The static row (modes + 1) carries collective 0: midspan 5 q L⁴ / (384 EI).
    EXPECT_NEAR(Dyn::form(11, 5)[2], 5 * q * std::pow(kL, 4) / (384 * kEI), 1e-6);
    // A member walk of mode 1 sees the same shape inside a member.
    std::vector<double> w;
    zadi_erg_stab(ZADI_WALK_DYNAMISCH, ZADI_AUSGABE_VERF_LOKAL, 10, 1, ZADI_PUNKTE_EINZELN, 0, 0.25,
                  [&](int, int, int, int, const int *, const double *v, const ZadiErgPunkt *) {
                      w.push_back(v[2]);
                      return 1;
                  });
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NEAR(w[0], Dyn::form(11, 1)[2], 1e-6 * std::fabs(w[0]));
}

TEST(Dynamisch, EffectiveMassesOfAllModesSumToOne) {
    Dyn m(100);
    balken(m, 20, 2, 3, 5.0);
    ASSERT_EQ(m.runDyn(), 0);
    ASSERT_EQ(m.status(), 0);
    const auto d = Dyn::moden();
    // Excited: x and z of 19 inner nodes, x of the roller end (its z and the pinned end are held).
    EXPECT_EQ(d.size(), 39u);
    double sx = 0;
    double sz = 0;
    for (const DynaRec &r : d) {
        sx += r.eff_mass[0];
        sz += r.eff_mass[2];
    }
    EXPECT_NEAR(sx, 1.0, 1e-6);
    EXPECT_NEAR(sz, 1.0, 1e-6);
}

TEST(Dynamisch, FixedFixedBeam) {
    const double q = 5.0;
    Dyn m(1);
    balken(m, 20, 1, 1, q);
    ASSERT_EQ(m.runDyn(), 0);
    ASSERT_EQ(m.status(), 0);
    const double w1 = 22.373 / (kL * kL) * std::sqrt(kEI / (q / 10));
    EXPECT_NEAR(w1, 233.94, 0.01);
    EXPECT_NEAR(std::sqrt(Dyn::moden().at(0).omega2), w1, 1e-3 * w1);
}

TEST(Dynamisch, RequestLimitedByDofsAndExcitedDofs) {
    // 10 nodes of 3 DOF: at most 30 eigenvalues; the excited DOFs (20 translations, one node held) limit further.
    Dyn m(100);
    for (int i = 0; i < 10; ++i)
        m.knot(i + 1, 0, 0, -kL * i / 9, i == 0 ? 1 : 0);
    for (int i = 1; i < 10; ++i) {
        m.stab(i, i, i + 1, 1);
        m.knotLast(1, i + 1, 5, 0.0, 0.0, 10.0);
    }
    ASSERT_EQ(m.runDyn(), 0);
    ASSERT_EQ(m.status(), 0);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 18);
}

TEST(Dynamisch, SingularFrameInThePath) {
    // A member hinged at its fixed end carries node 2, which is free in z and in rotation: a mechanism at node 2.
    Dyn m(2);
    m.gele(4, {RIGID, RIGID, FREE, RIGID, FREE, RIGID});
    m.gele(5, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, kL, 0, 0, 4);
    m.stab(1, 1, 2, 1, 5, 0);
    m.knotLast(1, 2, 5, 0.0, 0.0, 10.0);
    ASSERT_EQ(m.runDyn(), 0) << zadi_state.last_text;
    EXPECT_EQ(m.status() % 10, 1) << m.status();
    EXPECT_EQ(m.status() / 100, 2) << m.status(); // node 2
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 0);
    EXPECT_EQ(dbm_nrec(KAP_EVDB), 0);
}

TEST(Dynamisch, ScriptedNonPositiveProjectedDiagonalFails) {
    Dyn m(2);
    kragstuetze(m, 0.0, 50.0);
    zadi_eigen_testing::projektion = [](std::vector<double> &ar, std::vector<double> &, int) { ar[0] = -1.0; };
    ASSERT_EQ(m.runDyn(), 0);
    zadi_eigen_testing::projektion = nullptr;
    EXPECT_EQ(m.status(), 4);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 0);
    EXPECT_FALSE(zadi_eigen_aktiv());
}

TEST(Dynamisch, SecondRunAfterAFatalOneSetsUpAfresh) {
    {
        Dyn m(2);
        kragstuetze(m, 0.0, 50.0);
        // A fatal message from inside the path (here: the first projected problem) ends the run.
        zadi_eigen_testing::projektion = [](std::vector<double> &, std::vector<double> &, int) {
            zadi_meldung("X", "Abbruch im Test");
        };
        EXPECT_EQ(m.runDyn(), -1);
        zadi_eigen_testing::projektion = nullptr;
        EXPECT_FALSE(zadi_eigen_aktiv());
        EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr), 3);
    }
    Dyn m(2);
    kragstuetze(m, 0.0, 50.0);
    ASSERT_EQ(m.runDyn(), 0);
    EXPECT_EQ(m.status(), 0);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 2);
}

// ---------------------------------------------------------------------------------------------------------------
// The eigen solver by its commands

struct EigenCommands : ::testing::Test {
    void TearDown() override {
        zadi_eigenfrequenzen(ZADI_EIGEN_ENDE, 0, 0, nullptr);
        dbm_free();
    }
    // Plane frame database with n nodes numbered on the equations 3·(i − 1) and no elements.
    void knoten(int n) {
        zadi_init(ZADI_TYP_EBEN);
        dbm_get(KAP_ZADI, 1, &zadi_state.zadi);
        for (int i = 1; i <= n; ++i) {
            KnotRec k = makeKnot(i, i, 0, 0);
            k.first_eq = 3 * (i - 1);
            dbm_put(KAP_KNOT, i, &k);
        }
        dbm_sort(KAP_KNOT, "pack");
    }
};

TEST_F(EigenCommands, OffSolverAnswersThree) {
    double v[6] = {};
    for (int cmd : {ZADI_EIGEN_ELEMENT, ZADI_EIGEN_AUFLAGER, ZADI_EIGEN_MASSE, ZADI_EIGEN_LOESEN, ZADI_EIGEN_FORM})
        EXPECT_EQ(zadi_eigenfrequenzen(cmd, 0, 0, v), 3) << cmd;
}

TEST_F(EigenCommands, SpringMassOscillatorAndHeldDof) {
    knoten(1);
    ASSERT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_START, 5, 0, nullptr), 0);
    // Spring k = 400 in x, rigid in z, 1 in phiy; mass 4 on both translations.
    double S[36] = {};
    S[0] = 400.0;
    S[14] = 1e15;
    S[28] = 1.0;
    ASSERT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_AUFLAGER, 0, 0, S), 0);
    double masse[3] = {4.0, 4.0, 4.0};
    ASSERT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_MASSE, 0, 0, masse), 0);
    ASSERT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr), 0);
    // The held z carries no mass: one excited DOF, one eigenvalue.
    ASSERT_EQ(dbm_nrec(KAP_DYNA), 1);
    DynaRec d{};
    dbm_get(KAP_DYNA, 1, &d);
    EXPECT_NEAR(d.omega2, 100.0, 1e-9);
    EXPECT_NEAR(d.freq, 10.0 / (2 * kPi), 1e-12);
    double f[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_FORM, 0, 0, f), 0);
    EXPECT_NEAR(std::fabs(f[0]), 0.5, 1e-12);
    EXPECT_EQ(f[1], 0.0); // inactive direction
    EXPECT_EQ(f[3], 0.0);
}

TEST_F(EigenCommands, StiffnessNotPositiveDefiniteNamesNodeAndDof) {
    knoten(2);
    ASSERT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_START, 2, 0, nullptr), 0);
    double S[36] = {};
    S[0] = 100.0;
    S[14] = 100.0;
    S[28] = 100.0;
    zadi_eigenfrequenzen(ZADI_EIGEN_AUFLAGER, 0, 0, S);
    S[14] = 0.0; // node 2: z free, no stiffness from anywhere
    S[28] = 0.0;
    S[0] = 0.0;
    S[14] = -5.0;
    zadi_eigenfrequenzen(ZADI_EIGEN_AUFLAGER, 1, 0, S);
    double masse[3] = {1.0, 1.0, 1.0};
    zadi_eigenfrequenzen(ZADI_EIGEN_MASSE, 0, 0, masse);
    zadi_eigenfrequenzen(ZADI_EIGEN_MASSE, 1, 0, masse);
    // Node 2, its second active DOF (uz): 2·100 + 2·10 + 2.
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr), 222);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 0);
}

TEST_F(EigenCommands, NothingRequestedOrNoMass) {
    knoten(1);
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_START, 0, 0, nullptr), 0);
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr), 3);
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_START, 3, 0, nullptr), 0);
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr), 3); // no mass
}

TEST(EigenJacobi, FailureResults) {
    // A diagonal that is not positive at the start: result 1.
    std::vector<double> A = {-1, 0, 0, 2};
    std::vector<double> B = {1, 0, 0, 1};
    std::vector<double> X;
    std::vector<double> l;
    EXPECT_EQ(zadi_eigen_jacobi(A, B, 2, X, l), 1);
    // A regular pair: eigenvalues of diag(2, 3) against B = I after coupling.
    A = {2, 1, 0, 2};
    B = {1, 0, 0, 1};
    ASSERT_EQ(zadi_eigen_jacobi(A, B, 2, X, l), 0);
    std::sort(l.begin(), l.end());
    EXPECT_NEAR(l[0], 1.0, 1e-9);
    EXPECT_NEAR(l[1], 3.0, 1e-9);
}

// ---------------------------------------------------------------------------------------------------------------
// Peer comparison with CalculiX: distributed mass, frequency step, rectangle 4 × 36 cm.

namespace {

constexpr double kB = 0.04;
constexpr double kH = 0.36;
constexpr double kMasse = 0.5; // t/m

// Our model with the rectangle as section 2 and the same mass per length as line loads (q = 10 m).
struct RechteckDyn : Dyn {
    explicit RechteckDyn(int n) : Dyn(n) {
        const double iy = kB * kH * kH * kH / 12 * 1e8;
        const QuerRec q = makeQuer(2, 1, kB * kH * 1e4, iy, iy, 37.3, 4.0, 36.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 2, &q);
    }
    // A member of n parts from (x0, z0) to (x1, z1) with nodes numbered on from next.
    void teile(int &knoten, int &stab, int a, double x0, double z0, double x1, double z1, int n, int b) {
        int vorher = a;
        for (int i = 1; i <= n; ++i) {
            int nr = b;
            if (i < n) {
                nr = ++knoten;
                knot(nr, x0 + (x1 - x0) * i / n, 0, z0 + (z1 - z0) * i / n);
            }
            ++stab;
            this->stab(stab, vorher, nr, 2);
            // Mass as a load along gravity (global +z) per member length: q = 10·m.
            stabLast(1, stab, 18, 0.0, 0.0, 10 * kMasse, 10 * kMasse);
            vorher = nr;
        }
    }
};

std::vector<double> unsereFrequenzen(int n) {
    std::vector<double> f;
    for (int i = 1; i <= n; ++i) {
        DynaRec d{};
        if (dbm_get(KAP_DYNA, i, &d) != 0)
            f.push_back(d.freq);
    }
    return f;
}

} // namespace

TEST(DynamischPeer, SimplySupportedBeamAgainstCalculix) {
    if (!ccx::verfuegbar())
        GTEST_SKIP() << "ccx (Debian package calculix-ccx) is not installed";
    RechteckDyn m(4);
    int knoten = 2;
    int stab = 0;
    m.knot(1, 0, 0, 0, 2);
    m.knot(2, kL, 0, 0, 3);
    m.teile(knoten, stab, 1, 0, 0, kL, 0, 20, 2);
    ASSERT_EQ(m.runDyn(), 0) << zadi_state.last_text;
    ASSERT_EQ(m.status(), 0);
    const std::vector<double> unser = unsereFrequenzen(4);

    ccx::Deck d;
    d.b = kB;
    d.h = kH;
    d.rho = kMasse / (kB * kH);
    d.frequenzen = 6;
    d.balken = {{0, 0, kL, 0, 10}};
    d.lager = {{0, 0, 1, 2}, {kL, 0, 2, 2}}; // pinned at A, roller at B
    ccx::Modell cm(d);
    const std::string dat = cm.rechnen();
    ASSERT_FALSE(dat.empty()) << "ccx failed";
    const std::vector<double> peer = ccx::Modell::frequenzen(dat);
    ASSERT_GE(peer.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        RecordProperty("ccx_f" + std::to_string(i + 1), std::to_string(peer[i]));
        RecordProperty("our_f" + std::to_string(i + 1), std::to_string(unser[i]));
    }
    // In-plane bending modes 1, 2 and the axial mode between them and mode 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(unser[i], peer[i], 0.01 * peer[i]) << i;
}

TEST(DynamischPeer, FixedBasePortalAgainstCalculix) {
    if (!ccx::verfuegbar())
        GTEST_SKIP() << "ccx (Debian package calculix-ccx) is not installed";
    const double h = 4.0;
    const double b = 6.0;
    RechteckDyn m(3);
    int knoten = 4;
    int stab = 0;
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -h);
    m.knot(3, b, 0, -h);
    m.knot(4, b, 0, 0, 1);
    m.teile(knoten, stab, 1, 0, 0, 0, -h, 10, 2);
    m.teile(knoten, stab, 2, 0, -h, b, -h, 10, 3);
    m.teile(knoten, stab, 4, b, 0, b, -h, 10, 3);
    ASSERT_EQ(m.runDyn(), 0) << zadi_state.last_text;
    ASSERT_EQ(m.status(), 0);
    const std::vector<double> unser = unsereFrequenzen(3);

    ccx::Deck d;
    d.b = kB;
    d.h = kH;
    d.rho = kMasse / (kB * kH);
    d.frequenzen = 3;
    d.balken = {{0, 0, 0, h, 10}, {0, h, b, h, 10}, {b, 0, b, h, 10}};
    d.eingespannt = {{0, 0}, {b, 0}};
    ccx::Modell cm(d);
    const std::string dat = cm.rechnen();
    ASSERT_FALSE(dat.empty()) << "ccx failed";
    const std::vector<double> peer = ccx::Modell::frequenzen(dat);
    ASSERT_GE(peer.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        RecordProperty("ccx_f" + std::to_string(i + 1), std::to_string(peer[i]));
        RecordProperty("our_f" + std::to_string(i + 1), std::to_string(unser[i]));
        EXPECT_NEAR(unser[i], peer[i], 0.01 * peer[i]) << i;
    }
}

} // namespace dynamisch_test
