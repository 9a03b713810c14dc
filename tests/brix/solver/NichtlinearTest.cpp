// Second-order analysis against closed-form results. Oracles: Euler loads of the four classic end conditions,
// the cantilever column under P and H (u = L·sqrt(P/EI): sway H(tan u − u)/(P k), base moment H tan u / k, k = u/L),
// the bow-imperfect pinned column (8 e0 EI/L²)(sec(u/2) − 1), and one-way supports worked by hand. The series of the
// transfer matrices stop at a relative term of 1e-5, so second-order values are checked to 1e-5 relative; first-order
// values to 1e-6 (penalty supports of 1e15).
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_knicklast.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_nichtlinear.h"

#include "tests/brix/solver/CalculixDeck.h"
#include "tests/brix/solver/ModelBuilder.h"
#include "tests/brix/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace solvertest;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kL = 5.0;
constexpr double kEI = EI_IPE360; // 34167 kNm²
constexpr double kSerie = 1e-5;
constexpr double kRel = 1e-6;

#define EXPECT_REL(actual, expected, rel) EXPECT_NEAR((actual), (expected), (rel)*std::max(1.0, std::fabs(expected)))

// Collective c with its load factor and the factors of its load cases, and its STNB record.
void kollektiv(int c, double lambda, std::initializer_list<std::pair<int, double>> lfs, int stnb_nr = 0) {
    KollRec k{};
    k.factor[0] = lambda;
    for (const auto &[lf, f] : lfs)
        k.factor[lf] = f;
    dbm_put(KAP_KOLL, c + 1, &k);
    StnbRec s{};
    s.number = c;
    dbm_put(KAP_STNB, stnb_nr, &s);
}

StnbRec stnb(int c) {
    StnbRec s{};
    for (int r = 1; r <= dbm_mrec(KAP_STNB); ++r)
        if (dbm_get(KAP_STNB, r, &s) != 0 && s.number == c)
            return s;
    return StnbRec{};
}

Six knotNl(int kind, int node, int c, int mode) {
    Six out{};
    zadi_erg_knot(kind, mode, node, c, [&](int, int, int, int, const int *, const double *v, const ZadiErgPunkt *) {
        for (int i = 0; i < 6; ++i)
            out[i] = v[i];
        return 1;
    });
    return out;
}

Six stabNl(int kind, int member, int c, double x, int ausgabe = ZADI_AUSGABE_KRAFT) {
    Six out{};
    zadi_erg_stab(kind, ausgabe, member, c, ZADI_PUNKTE_EINZELN, 0, x,
                  [&](int, int, int, int, const int *, const double *v, const ZadiErgPunkt *) {
                      for (int i = 0; i < 6; ++i)
                          out[i] = v[i];
                      return 1;
                  });
    return out;
}

// Plane frame with IPE 360 (Iz = iz); ZADI 112 off unless asked.
struct Nl : ModelBuilder {
    explicit Nl(double iz = 1040.0, int systyp = ZADI_TYP_EBEN) : ModelBuilder(systyp) {
        mate(1);
        const QuerRec q = makeQuer(1, 1, IPE360_A, IPE360_IY, iz, 37.3, 17.0, 36.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 1, &q);
        gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID}); // fixed
        gele(2, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});  // pinned
        gele(3, {RIGID, RIGID, FREE, RIGID, FREE, RIGID});   // roller in x (column head)
        ZadiRec z = zadi();
        z.design_stiffness = 0;
        setZadi(z);
        lastfall(1);
    }
    void zadiSet(void (*f)(ZadiRec &)) {
        ZadiRec z = zadi();
        f(z);
        setZadi(z);
    }
    int runNl() { return zadi_calc(ZADI_MODUS_NICHTLINEAR); }
};

// Vertical cantilever column, fixed at z = 0, head at z = -L (z points down); P down and H along x at the head.
void kragstuetze(Nl &m, double P, double H) {
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -kL);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, H, 0.0, P);
    kollektiv(1, 1.0, {{1, 1.0}});
}

// ---------------------------------------------------------------------------------------------------------------
// Critical axial force of a member

struct KnickFixture : ::testing::Test {
    void TearDown() override { dbm_free(); }

    // A 5 m member along x, one part of a section with Iy = 16270 and the given Iz; releases by flexibilities.
    StabRec setup(double iy, double iz, int systyp = ZADI_TYP_EBEN, double L = kL) {
        zadi_init(static_cast<unsigned>(systyp));
        const MateRec m = makeMate(1);
        dbm_put(KAP_MATE, 1, &m);
        const QuerRec q = makeQuer(1, 1, IPE360_A, iy, iz, 37.3, 17.0, 36.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 1, &q);
        dbm_get(KAP_ZADI, 1, &zadi_state.zadi);
        zadi_state.zadi.design_stiffness = 0;
        StabRec s = makeStab(1, 1, 2, {{1, static_cast<float>(L)}});
        s.nparts = 1;
        s.length = L;
        return s;
    }
    // Joint type nr with the released directions (1e15 for translations, 1e10 for rotations).
    static int release(int nr, const std::vector<int> &dirs) {
        GeleRec g{};
        g.number = nr;
        for (int d : dirs)
            g.flex[d] = d < 3 ? 1e15 : 1e10;
        dbm_put(KAP_GELE, nr, &g);
        return nr;
    }
};

TEST_F(KnickFixture, EulerLoadsOfTheClassicEndConditions) {
    const double iy = IPE360_IY;
    struct Fall {
        const char *name;
        double iz;
        std::vector<int> relA, relB;
        double soll; // multiple of EI/L² (EI about y unless the case says)
    };
    const double eulerPinned = kPi * kPi;
    const Fall faelle[] = {
        {"clamped-clamped", iy, {}, {}, -4 * eulerPinned},
        {"pinned-pinned", iy, {4}, {4}, -eulerPinned},
        {"clamped-pinned", iy, {}, {4}, -20.190728556},
        {"fixed-free", iy, {}, {2, 4}, -eulerPinned / 4},
        {"weak axis", 1040.0, {}, {}, -4 * eulerPinned * 1040.0 / iy},
        {"no z stiffness", 0.0, {}, {}, -4 * eulerPinned},
    };
    for (const Fall &f : faelle) {
        StabRec s = setup(iy, f.iz);
        if (!f.relA.empty())
            s.release_a = release(1, f.relA);
        if (!f.relB.empty())
            s.release_b = release(2, f.relB);
        const double n = zadi_stab_knicklast(s);
        const double soll = f.soll * kEI / (kL * kL);
        EXPECT_TRUE(std::isfinite(n)) << f.name;
        EXPECT_NEAR(n, soll, kSerie * std::fabs(soll)) << f.name;
        dbm_free();
    }
}

TEST_F(KnickFixture, NoCriticalForceCases) {
    {
        StabRec s = setup(IPE360_IY, 1040.0, ZADI_TYP_ROST);
        EXPECT_EQ(zadi_stab_knicklast(s), ZADI_NKRIT_KEINE);
        dbm_free();
    }
    {
        StabRec s = setup(IPE360_IY, 1040.0, ZADI_TYP_EBEN, 0.04);
        EXPECT_EQ(zadi_stab_knicklast(s), ZADI_NKRIT_KEINE);
        dbm_free();
    }
    {
        StabRec s = setup(IPE360_IY, 1040.0);
        zadi_state.zadi.axial_second_order = -1;
        EXPECT_EQ(zadi_stab_knicklast(s), ZADI_NKRIT_KEINE);
        dbm_free();
    }
    {
        StabRec s = setup(0.0, 0.0);
        EXPECT_EQ(zadi_stab_knicklast(s), ZADI_NKRIT_STARR);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The element in the nonlinear kind

struct ElementNl : KnickFixture {
    // K(w, w) of a 5 m member (space frame) for an axial force n, one-sided code q and critical force nkrit.
    double kww(double n, int axial, int design = 0, int q = 0, double nkrit = 0.0, double *divisor = nullptr) {
        StabRec s = setup(IPE360_IY, 1040.0, ZADI_TYP_RAUM);
        QuerRec qr{};
        dbm_get(KAP_QUER, 1, &qr);
        qr.one_sided = q;
        dbm_put(KAP_QUER, 1, &qr);
        zadi_state.zadi.axial_second_order = axial;
        zadi_state.zadi.design_stiffness = design;
        zadi_n_krit.assign(1, nkrit);
        std::vector<double> work(zadi_work_groesse(1));
        std::vector<int> lfs(ZADI_LF_MAX, 0);
        double div = 1.0;
        EXPECT_EQ(zadi_stab_element(ZADI_KIND_NICHTLINEAR, 0, s, 1, lfs.data(), 1, work.data(), 1.0, &n, &div),
                  ZADI_ELEM_OK);
        if (divisor)
            *divisor = div;
        zadi_n_krit.clear();
        dbm_free();
        return work[12 * (12 + ZADI_Z_W) + ZADI_Z_W];
    }
};

TEST_F(ElementNl, AxialForceSettingAndDesignStiffness) {
    const double erste = 12 * kEI / (kL * kL * kL); // 3280.032
    struct Fall {
        double n;
        int axial, design;
        double soll;
    };
    const Fall faelle[] = {
        {100, 1, 0, 3304.03}, {-100, 1, 0, 3256.03}, {100, 0, 0, erste},     {-100, 0, 0, 3256.03},
        {100, -1, 0, erste},  {-100, -1, 0, erste},  {0, 1, 1, erste / 1.1},
    };
    for (const Fall &f : faelle)
        EXPECT_NEAR(kww(f.n, f.axial, f.design), f.soll, 0.01) << f.n << " " << f.axial << " " << f.design;
}

TEST_F(ElementNl, OneSidedMembers) {
    const double erste = 12 * kEI / (kL * kL * kL);
    struct Fall {
        int q;
        double n, nkrit;
        double divisor, kww;
    };
    const Fall faelle[] = {
        {1, 100, 0, 1.0, 3304.03},      // tension member in tension: kept
        {1, -100, 0, 1e8, erste},       // ... in compression: off, N = 0
        {-1, -100, 0, 1.0, 3256.03},    // compression member in compression: kept
        {-1, 100, 0, 1e8, erste},       // ... in tension: off
        {501, -400, -1000, 1.0, 0.0},   // 40 % of the critical compression: kept
        {501, -600, -1000, 6e8, erste}, // 60 %: off
    };
    for (const Fall &f : faelle) {
        double div = 0;
        const double k = kww(f.n, 1, 0, f.q, f.nkrit, &div);
        EXPECT_NEAR(div, f.divisor, 1e-6 * f.divisor) << f.q << " " << f.n;
        if (f.kww > 0)
            EXPECT_NEAR(k, f.kww, 0.01) << f.q << " " << f.n;
        else
            EXPECT_LT(k, erste) << f.q << " " << f.n; // compression kept: softer
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Cantilever column

TEST(Nichtlinear, CantileverColumnUnderAxialAndLateralLoad) {
    const double P = 1000.0;
    const double H = 10.0;
    Nl m;
    kragstuetze(m, P, H);
    ASSERT_EQ(m.runNl(), 0);
    EXPECT_EQ(m.zadi().status_nonlinear, 0);
    const double k = std::sqrt(P / kEI);
    const double u = k * kL;
    EXPECT_NEAR(u, 0.85539, 1e-5);
    const StnbRec s = stnb(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.code, 20);
    EXPECT_EQ(s.status_first, 1);
    EXPECT_EQ(s.factor, -1.0);
    EXPECT_EQ(m.zadi().evn1_sets, 1);
    EXPECT_EQ(m.zadi().evnb_sets, 1);
    // First order: H L³ / (3 EI) = 12.195 mm.
    EXPECT_REL(knotNl(ZADI_WALK_ERSTE_ITER, 2, 1, 1)[0], H * kL * kL * kL / (3 * kEI), kRel);
    const double sway = H * (std::tan(u) - u) / (P * k);
    EXPECT_NEAR(sway, 0.017267, 1e-6);
    EXPECT_REL(knotNl(ZADI_WALK_NICHTLINEAR, 2, 1, 1)[0], sway, kSerie);
    const double fuss = H * std::tan(u) / k;
    EXPECT_NEAR(fuss, 67.267, 1e-3);
    EXPECT_REL(std::fabs(knotNl(ZADI_WALK_NICHTLINEAR, 1, 1, 3)[4]), fuss, kSerie);
    const double mitte = H * std::sin(u / 2) / (k * std::cos(u));
    EXPECT_NEAR(mitte, 36.963, 1e-3);
    EXPECT_REL(std::fabs(stabNl(ZADI_WALK_NICHTLINEAR, 1, 1, kL / 2)[4]), mitte, kSerie);
    // The axial force of the second-order terms is stored with the member.
    const StabRec st = [] {
        StabRec r{};
        dbm_get(KAP_STAB, 1, &r);
        return r;
    }();
    ErgRec erg{};
    ASSERT_NE(dbm_get(KAP_EVNB, st.first_erg[2], &erg), 0);
    EXPECT_REL(erg.n2, -P, kRel);
}

TEST(Nichtlinear, ColumnJustBelowAndAboveItsBucklingLoad) {
    const double pcr = kPi * kPi * kEI / (4 * kL * kL);
    for (const auto &[faktor, status] : {std::pair{0.99, 1}, std::pair{1.01, 3}}) {
        Nl m;
        kragstuetze(m, faktor * pcr, 1.0);
        ASSERT_EQ(m.runNl(), 0);
        EXPECT_EQ(stnb(1).status, status) << faktor;
        EXPECT_EQ(m.zadi().status_nonlinear, status == 1 ? 0 : 1);
    }
}

TEST(Nichtlinear, ClampedGuidedColumnLosesStabilityAtItsCriticalForce) {
    // Clamped foot, head guided (ux and phiy held, uz free): the member's own critical force 4 pi² EI / L².
    const double pcr = 4 * kPi * kPi * kEI / (kL * kL);
    for (const auto &[faktor, status] : {std::pair{0.99, 1}, std::pair{1.01, 4}}) {
        Nl m(IPE360_IY); // strong axis in both planes: the member check counts both
        m.gele(4, {RIGID, RIGID, FREE, RIGID, RIGID, RIGID});
        m.knot(1, 0, 0, 0, 1);
        m.knot(2, 0, 0, -kL, 4);
        m.stab(1, 1, 2, 1);
        m.knotLast(1, 2, 5, 0.0, 0.0, faktor * pcr);
        kollektiv(1, 1.0, {{1, 1.0}});
        ASSERT_EQ(m.runNl(), 0);
        const StnbRec s = stnb(1);
        EXPECT_EQ(s.status, status) << faktor;
        if (status == 4) {
            EXPECT_EQ(s.code, 10);
        }
    }
}

TEST(Nichtlinear, LimitLoadSearchFromFullLoadUpwards) {
    const double P = 1000.0;
    const double pcr = kPi * kPi * kEI / (4 * kL * kL); // 3372.1
    Nl m;
    kragstuetze(m, P, 1.0);
    m.zadiSet([](ZadiRec &z) { z.nonlinear_mode = 1; });
    ASSERT_EQ(m.runNl(), 0);
    const StnbRec s = stnb(1);
    EXPECT_NEAR(s.factor, pcr / P, 0.02);
    EXPECT_EQ(s.status, 1);
    // The stored results are those of the full factor.
    const double u = kL * std::sqrt(P / kEI);
    EXPECT_REL(knotNl(ZADI_WALK_NICHTLINEAR, 2, 1, 1)[0], (std::tan(u) - u) / (P * u / kL), kSerie);
}

struct SearchTrace : TraceTest {};

TEST_F(SearchTrace, LimitLoadSearchStepsBackByPointFourAndPointEight) {
    const double pcr = kPi * kPi * kEI / (4 * kL * kL);
    Nl m;
    kragstuetze(m, pcr / 0.7, 1.0);
    m.zadiSet([](ZadiRec &z) { z.nonlinear_mode = 0; });
    zadi_status(1, 11, 12, ""); // a status list makes every progress line visible
    ASSERT_EQ(m.runNl(), 0);
    zadi_status(0, 0, 0, "");
    // Factors of the load steps in the order tried, from the "Auflager" line of their first iteration.
    std::vector<double> faktoren;
    for (const std::string &line : trace) {
        const size_t p = line.find("Nichtlineare Berechnung , ");
        if (p == std::string::npos || line.find("Auflager") == std::string::npos)
            continue;
        if (line.find("( 1 /") == std::string::npos)
            continue;
        faktoren.push_back(std::atof(line.c_str() + p + 26));
    }
    ASSERT_GE(faktoren.size(), 5u);
    const double soll[] = {1.0, 0.6, 0.76, 0.696, 0.7216};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(faktoren[i], soll[i], 1e-3) << i;
    EXPECT_NEAR(stnb(1).factor, 0.7, 0.01);
}

// ---------------------------------------------------------------------------------------------------------------
// Imperfections

TEST(Nichtlinear, SwayImperfectionOnCantilever) {
    const double P = 1000.0;
    const double psi = 1.0 / 200.0;
    Nl m;
    kragstuetze(m, P, 0.0);
    m.stabLast(1, 1, 28, 0.0, 0.0, 0.0, 0.0, psi * kL);
    ASSERT_EQ(m.runNl(), 0);
    ASSERT_EQ(stnb(1).status, 1);
    const double k = std::sqrt(P / kEI);
    EXPECT_REL(std::fabs(knotNl(ZADI_WALK_NICHTLINEAR, 1, 1, 3)[4]), psi * P * std::tan(k * kL) / k, kSerie);
}

TEST(Nichtlinear, BowImperfectionOnPinnedColumn) {
    const double P = 3000.0;
    const double e0 = 0.01;
    Nl m;
    m.knot(1, 0, 0, 0, 2);
    m.knot(2, 0, 0, -kL, 3);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, 0.0, 0.0, P);
    m.stabLast(1, 1, 26, 0.0, 0.0, 0.0, 0.0, e0);
    kollektiv(1, 1.0, {{1, 1.0}});
    ASSERT_EQ(m.runNl(), 0);
    ASSERT_EQ(stnb(1).status, 1);
    const double u = kL * std::sqrt(P / kEI);
    const double soll = 8 * e0 * kEI / (kL * kL) * (1 / std::cos(u / 2) - 1);
    EXPECT_NEAR(soll, 38.83, 0.01);
    EXPECT_REL(std::fabs(stabNl(ZADI_WALK_NICHTLINEAR, 1, 1, kL / 2)[4]), soll, kSerie);
}

// ---------------------------------------------------------------------------------------------------------------
// One-way supports, couplings and members

TEST(Nichtlinear, CompressionOnlyEndSupportLiftsOff) {
    const double q = 10.0;
    Nl m;
    GeleRec a = makeGele(5, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    a.sense[2] = 1; // acts while pressed down (+z)
    dbm_put(KAP_GELE, 5, &a);
    m.gele(6, {FREE, RIGID, RIGID, RIGID, FREE, RIGID});
    m.knot(1, 0, 0, 0, 5);
    m.knot(2, kL, 0, 0, 6);
    m.knot(3, 2 * kL, 0, 0, 6);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1);
    m.stabLast(1, 2, 15, 0.0, 0.0, q, q);
    kollektiv(1, 1.0, {{1, 1.0}});
    ASSERT_EQ(m.runNl(), 0);
    const StnbRec s = stnb(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.code, 20);
    // First iteration: the continuous beam pulls A down, R_A = -qL/16, M_B = -qL²/16.
    EXPECT_REL(knotNl(ZADI_WALK_ERSTE_ITER, 1, 1, 3)[2], -q * kL / 16, kRel);
    StabRec st{};
    dbm_get(KAP_STAB, 2, &st);
    ErgRec e1{};
    ASSERT_NE(dbm_get(KAP_EVN1, st.first_erg[1], &e1), 0);
    EXPECT_REL(e1.group[1][4], -q * kL * kL / 16, kRel);
    // Converged: A lifted, span 1 turns rigidly about B.
    EXPECT_NEAR(knotNl(ZADI_WALK_NICHTLINEAR, 1, 1, 3)[2], 0.0, 1e-6);
    ErgRec eb{};
    ASSERT_NE(dbm_get(KAP_EVNB, st.first_erg[2], &eb), 0);
    EXPECT_NEAR(eb.group[1][4], 0.0, 1e-4);
    EXPECT_REL(-knotNl(ZADI_WALK_NICHTLINEAR, 1, 1, 1)[2], q * std::pow(kL, 4) / (24 * kEI), kRel);
}

// Horizontal cantilever of length L from node 1 (fixed) to node 2; P at the tip (+z down).
void kragarm(Nl &m, double P) {
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, kL, 0, 0);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, 0.0, 0.0, P);
    kollektiv(1, 1.0, {{1, 1.0}});
}

TEST(Nichtlinear, CompressionOnlyCouplingPropsTheTip) {
    const double c = 2000.0;
    const double steif = 3 * kEI / (kL * kL * kL);
    for (double P : {10.0, -10.0}) {
        Nl m;
        kragarm(m, P);
        GeleRec g = makeGele(7, {FREE, FREE, c, FREE, FREE, FREE});
        g.sense[2] = -1; // the spring acts while the tip presses onto it
        dbm_put(KAP_GELE, 7, &g);
        m.knot(3, kL, 0, 1.0, 1);
        m.kopp(1, 2, 3, 7, 0.5);
        ASSERT_EQ(m.runNl(), 0);
        const StnbRec s = stnb(1);
        EXPECT_EQ(s.status, 1) << P;
        const double w = knotNl(ZADI_WALK_NICHTLINEAR, 2, 1, 1)[2];
        if (P > 0) {
            EXPECT_REL(w, P / (c + steif), kRel);
        } else {
            // The spring opened after the first iteration (status 7), the second one converged.
            EXPECT_EQ(s.code, 20);
            // Open: only the 0.1 kN/m spring of the open direction (and the 0.1 kNm springs of the free rotations,
            // a few 1e-5 of the tip deflection) remain.
            EXPECT_NEAR(w, P / (steif + 0.1), 2e-5 * std::fabs(w));
            // The open direction carries its 0.1 kN/m spring, not the closed spring's force.
            KoppRec k{};
            dbm_get(KAP_KOPP, 1, &k);
            ErgRec erg{};
            ASSERT_NE(dbm_get(KAP_EVNB, k.first_erg[2], &erg), 0);
            EXPECT_LT(std::fabs(erg.group[1][2]), 0.1 * std::fabs(w) * 1.01 + 1e-12);
        }
    }
}

TEST(Nichtlinear, TensionOnlyHangerSwitchesOffUnderCompression) {
    const double h = 2.0;
    const double aHanger = 10.0; // cm²
    const double ea_h = E_STAHL * aHanger / 10.0 / h;
    const double steif = 3 * kEI / (kL * kL * kL);
    for (double P : {10.0, -10.0}) {
        Nl m;
        QuerRec q = makeQuer(2, 1, aHanger, 100.0, 100.0, 10.0, 5.0, 5.0, 0.0, 0.0);
        q.one_sided = 1;
        dbm_put(KAP_QUER, 2, &q);
        m.gele(8, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID}); // hinge about y
        kragarm(m, P);
        m.knot(3, kL, 0, -h, 1);
        m.stab(2, 2, 3, 2, 8, 8);
        ASSERT_EQ(m.runNl(), 0) << zadi_state.last_text;
        EXPECT_EQ(stnb(1).status, 1) << P;
        const double w = knotNl(ZADI_WALK_NICHTLINEAR, 2, 1, 1)[2];
        StabRec st{};
        dbm_get(KAP_STAB, 2, &st);
        ErgRec erg{};
        ASSERT_NE(dbm_get(KAP_EVNB, st.first_erg[2], &erg), 0);
        if (P > 0) {
            EXPECT_REL(w, P / (steif + ea_h), 1e-5);
            EXPECT_EQ(erg.elongation, 0.0);
        } else {
            EXPECT_NEAR(w, P / steif, 1e-4 * std::fabs(P / steif));
            // Member from tip up to the hanger point: the tip rising shortens it.
            EXPECT_NEAR(erg.elongation, w, 1e-4 * std::fabs(w));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Driver edge cases and mends

TEST(Nichtlinear, SmallFactorSkippedAndResetClearsCodeAndMeasure) {
    Nl m;
    kragstuetze(m, 100.0, 1.0);
    StnbRec s = stnb(1);
    KollRec k{};
    dbm_get(KAP_KOLL, 2, &k);
    k.factor[0] = 0.005;
    dbm_put(KAP_KOLL, 2, &k);
    for (int r = 1; r <= dbm_mrec(KAP_STNB); ++r) {
        if (dbm_get(KAP_STNB, r, &s) != 0) {
            s.code = 99;
            s.measure = 5.0;
            s.status = 7;
            dbm_put(KAP_STNB, r, &s);
        }
    }
    ASSERT_EQ(m.runNl(), 0);
    s = stnb(1);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.measure, 0.0);
    EXPECT_EQ(s.factor, -1.0);
    // Nothing computed: the run reports failure.
    EXPECT_EQ(m.zadi().status_nonlinear, 1);
}

TEST(Nichtlinear, NoCollectiveMeansFailure) {
    Nl m;
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -kL);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, 1.0, 0.0, 0.0);
    ASSERT_EQ(m.runNl(), 0) << zadi_state.last_text;
    EXPECT_EQ(m.zadi().status_nonlinear, 1);
}

TEST(Nichtlinear, FailedCollectiveBeforeConvergedOneFailsTheRun) {
    const double pcr = kPi * kPi * kEI / (4 * kL * kL);
    Nl m;
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -kL);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, 1.0, 0.0, pcr);
    kollektiv(1, 1.01, {{1, 1.0}});
    kollektiv(2, 0.5, {{1, 1.0}});
    ASSERT_EQ(m.runNl(), 0);
    EXPECT_EQ(stnb(1).status, 3);
    EXPECT_EQ(stnb(2).status, 1);
    EXPECT_EQ(m.zadi().status_nonlinear, 1);
    // Resultant of collective 2: half the load, moments about the origin.
    const StnbRec s2 = stnb(2);
    EXPECT_REL(s2.resultant[0], 0.5, kRel);
    EXPECT_REL(s2.resultant[2], 0.5 * pcr, kRel);
    EXPECT_REL(s2.resultant[4], -kL * 0.5, kRel); // Mx about y: z·Fx − x·Fz with z = −L
    // Sorted results: the node's first EVN1 record is that of collective 1, followed by collective 2.
    KnotRec kn{};
    dbm_get(KAP_KNOT, 2, &kn);
    ErgRec a{};
    ErgRec b{};
    ASSERT_NE(dbm_get(KAP_EVN1, kn.first_erg[1], &a), 0);
    ASSERT_NE(dbm_get(KAP_EVN1, kn.first_erg[1] + 1, &b), 0);
    EXPECT_EQ(a.kind, ZADI_ELEM_KNOT);
    EXPECT_EQ(a.element, 2);
    EXPECT_EQ(b.element, 2);
    EXPECT_LT(a.lf, b.lf);
    EXPECT_EQ(m.zadi().evn1_sets, 2);
    EXPECT_EQ(m.zadi().evnb_sets, 1);
}

TEST(Nichtlinear, StabilityRatioOnlyForARealCriticalForce) {
    Nl m;
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -kL);
    m.stab(1, 1, 2, 1);
    m.knotLast(1, 2, 5, 1.0, 0.0, 0.0);
    ASSERT_EQ(zadi_calc(ZADI_MODUS_RESET), 0) << zadi_state.last_text;
    dbm_get(KAP_ZADI, 1, &zadi_state.zadi);
    struct Fall {
        double nkrit, nalt;
        int status;
    };
    // 1e-10 marks a member without bending flexibility: a tension of 50 is no loss of stability.
    for (const Fall &f : {Fall{1e-10, 50.0, 1}, Fall{-100.0, -150.0, 4}, Fall{-100.0, -50.0, 1}}) {
        zadi_arbeit_anlegen(ZADI_KIND_NICHTLINEAR, 1);
        zadi_n_krit[0] = f.nkrit;
        zadi_n_alt[0] = f.nalt;
        zadi_n[0] = f.nalt;
        int status = 0;
        int code = 0;
        double wert = 0.0;
        zadi_stab_konvergenz(&status, &code, &wert);
        EXPECT_EQ(status, f.status) << f.nkrit << " " << f.nalt;
        if (f.status == 4) {
            EXPECT_EQ(code, 10);
            EXPECT_DOUBLE_EQ(wert, 1.5);
        }
        zadi_arbeit_freigeben();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Peer comparison with CalculiX (geometrically nonlinear beams): rectangular section 4 × 36 cm in both programs.

namespace {

constexpr double kB = 0.04;
constexpr double kH = 0.36;

// Our plane frame with the rectangle: A and Iy in cm units; ccx's y axis up is our -z.
struct RechteckNl : Nl {
    RechteckNl() {
        const QuerRec q = makeQuer(2, 1, kB * kH * 1e4, kB * kH * kH * kH / 12 * 1e8, kB * kH * kH * kH / 12 * 1e8,
                                   37.3, 4.0, 36.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 2, &q);
    }
};

} // namespace

TEST(NichtlinearPeer, CantileverColumnAgainstCalculix) {
    if (!ccx::verfuegbar())
        GTEST_SKIP() << "ccx (Debian package calculix-ccx) is not installed";
    const double P = 1000.0;
    const double H = 10.0;
    RechteckNl m;
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -kL);
    m.stab(1, 1, 2, 2);
    m.knotLast(1, 2, 5, H, 0.0, P);
    kollektiv(1, 1.0, {{1, 1.0}});
    ASSERT_EQ(m.runNl(), 0);
    ASSERT_EQ(stnb(1).status, 1);
    const double unser = knotNl(ZADI_WALK_NICHTLINEAR, 2, 1, 1)[0];

    ccx::Deck d;
    d.b = kB;
    d.h = kH;
    d.balken = {{0, 0, 0, kL, 10}};
    d.eingespannt = {{0, 0}};
    d.lasten = {{0, kL, 2, -P}, {0, kL, 1, H}};
    ccx::Modell cm(d);
    const std::string dat = cm.rechnen();
    ASSERT_FALSE(dat.empty()) << "ccx failed";
    const double peer = cm.verschiebung(dat, 0, kL).first;
    RecordProperty("ccx_sway_mm", std::to_string(peer * 1000));
    RecordProperty("our_sway_mm", std::to_string(unser * 1000));
    EXPECT_NEAR(unser, peer, 0.01 * std::fabs(peer));
}

TEST(NichtlinearPeer, FixedBasePortalAgainstCalculix) {
    if (!ccx::verfuegbar())
        GTEST_SKIP() << "ccx (Debian package calculix-ccx) is not installed";
    const double h = 4.0;
    const double b = 6.0;
    const double P = 800.0;
    const double H = 20.0;
    RechteckNl m;
    m.knot(1, 0, 0, 0, 1);
    m.knot(2, 0, 0, -h);
    m.knot(3, b, 0, -h);
    m.knot(4, b, 0, 0, 1);
    m.stab(1, 1, 2, 2);
    m.stab(2, 2, 3, 2);
    m.stab(3, 4, 3, 2);
    m.knotLast(1, 2, 5, H, 0.0, P);
    m.knotLast(1, 3, 5, 0.0, 0.0, P);
    kollektiv(1, 1.0, {{1, 1.0}});
    ASSERT_EQ(m.runNl(), 0);
    ASSERT_EQ(stnb(1).status, 1);
    const double unser = knotNl(ZADI_WALK_NICHTLINEAR, 2, 1, 1)[0];

    ccx::Deck d;
    d.b = kB;
    d.h = kH;
    d.balken = {{0, 0, 0, h, 10}, {0, h, b, h, 10}, {b, 0, b, h, 10}};
    d.eingespannt = {{0, 0}, {b, 0}};
    d.lasten = {{0, h, 2, -P}, {b, h, 2, -P}, {0, h, 1, H}};
    ccx::Modell cm(d);
    const std::string dat = cm.rechnen();
    ASSERT_FALSE(dat.empty()) << "ccx failed";
    const double peer = cm.verschiebung(dat, 0, h).first;
    RecordProperty("ccx_sway_mm", std::to_string(peer * 1000));
    RecordProperty("our_sway_mm", std::to_string(unser * 1000));
    EXPECT_NEAR(unser, peer, 0.01 * std::fabs(peer));
}
#undef EXPECT_REL
