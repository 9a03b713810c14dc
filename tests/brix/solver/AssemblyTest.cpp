// Assembly of supports, couplings, node loads and members into the band, solved and checked against closed-form
// beam results.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_eigen.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using solvertest::Six;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRigid = -1e15;              // a rigid direction as the plausibility check stores it
constexpr double kEI = solvertest::EI_IPE360; // kNm², IPE 360 about y

class AssemblyTest : public ::testing::Test {
protected:
    void TearDown() override {
        zadi_arbeit_freigeben();
        dbm_free();
    }

    // The records here carry the fields the plausibility check would add, as the assembly reads them.
    void model(int systyp) {
        zadi_init(static_cast<unsigned>(systyp));
        // IPE 360 without shear areas: the members follow the bending theory without shear deformation.
        const QuerRec q =
            solvertest::makeQuer(1, 1, solvertest::IPE360_A, solvertest::IPE360_IY, 1040.0, 37.3, 17.0, 36.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 1, &q);
        const MateRec m = solvertest::makeMate(1);
        dbm_put(KAP_MATE, 1, &m);
    }

    void knoten(int nr, double x, double z, int gele = 0, int kosy = 0) {
        const KnotRec k = solvertest::makeKnot(nr, x, 0.0, z, gele, kosy);
        dbm_put(KAP_KNOT, nr, &k);
    }

    void gelenk(int nr, const Six &spring) {
        GeleRec g = solvertest::makeGele(nr, spring);
        for (int i = 0; i < 6; ++i)
            g.flex[i] = spring[i] < 0 ? 0.0 : (spring[i] > 0 ? 1.0 / spring[i] : 1e15);
        dbm_put(KAP_GELE, nr, &g);
    }

    // A coordinate system given by its axes in global components (columns of m).
    static void kosyMatrix(int nr, const std::array<double, 9> &m) {
        KosyRec kosy{};
        kosy.number = nr;
        std::copy(m.begin(), m.end(), kosy.m);
        dbm_put(KAP_KOSY, nr, &kosy);
    }

    static KnotRec knot(int nr) {
        KnotRec k{};
        dbm_get(KAP_KNOT, nr, &k);
        return k;
    }

    // Distance of two nodes in the x-z plane.
    static double abstand(int a, int b) {
        const KnotRec ka = knot(a);
        const KnotRec kb = knot(b);
        return std::hypot(kb.x - ka.x, kb.z - ka.z);
    }

    // A member from node a to node b of one part; the angles follow from the coordinates in the x-z plane.
    void stab(int nr, int a, int b) {
        const KnotRec ka = knot(a);
        const KnotRec kb = knot(b);
        const double laenge = abstand(a, b);
        StabRec s = solvertest::makeStab(nr, a, b, {{1, static_cast<float>(laenge)}});
        s.nparts = 1;
        s.length = laenge;
        s.angle[1] = -std::atan2(kb.z - ka.z, kb.x - ka.x); // inclination
        dbm_put(KAP_STAB, nr, &s);
        kanten.push_back({a, b});
    }

    void kopplung(int nr, int a, int b, int gele, double xi = 0.5, int kosy = 0) {
        KoppRec k = solvertest::makeKopp(nr, a, b, gele, xi, kosy);
        k.length = abstand(a, b);
        k.rot[0] = k.rot[4] = k.rot[8] = 1.0; // coupling axes along global x
        dbm_put(KAP_KOPP, nr, &k);
        kanten.push_back({a, b});
    }

    // Loads of one element, written in one run so that the element's first-load number points at them.
    void knotenlasten(int nr, const std::vector<std::pair<int, Six>> &lasten, int type = 5) {
        KnotRec k = knot(nr);
        for (const auto &[lf, f] : lasten) {
            LastRec l = solvertest::makeLast(ZADI_LAST_KNOT, nr, lf, type);
            std::copy(f.begin(), f.end(), l.f);
            const int rec = dbm_put(KAP_LAST, 0, &l);
            if (k.nlast++ == 0)
                k.first_last = rec;
        }
        dbm_put(KAP_KNOT, nr, &k);
    }

    void streckenlast(int nr, int lf, double qz) {
        StabRec s{};
        dbm_get(KAP_STAB, nr, &s);
        LastRec l = solvertest::makeLast(ZADI_LAST_STAB, nr, lf, 13);
        l.start = 0.0;
        l.end = s.length;
        l.f[2] = qz;
        const int rec = dbm_put(KAP_LAST, 0, &l);
        if (s.nlast++ == 0)
            s.first_last = rec;
        dbm_put(KAP_STAB, nr, &s);
    }

    // Numbers the nodes in ascending order with the band profile the bandwidth optimiser would leave for that
    // order, sorts the chapters and allocates the working state; load case k goes to column k.
    void bereit(int m, int modus = ZADI_KIND_LINEAR) {
        dbm_sort(KAP_KNOT, "pack");
        dbm_sort(KAP_STAB, "pack");
        dbm_sort(KAP_KOPP, "pack");
        const int nknot = dbm_nrec(KAP_KNOT);
        std::map<int, int> pos;
        std::vector<KnotRec> k(nknot + 1);
        for (int p = 1; p <= nknot; ++p) {
            dbm_sget(KAP_KNOT, p, &k[p]);
            pos[k[p].number] = p;
        }
        std::vector<std::vector<int>> nb(nknot + 1);
        for (auto [a, b] : kanten) {
            nb[pos[a]].push_back(pos[b]);
            nb[pos[b]].push_back(pos[a]);
        }
        const int n = zadi_state.zadi.dof;
        int e = 0;
        for (int p = 1; p <= nknot; ++p) {
            e -= 1;
            int oben = 0;
            for (int c : nb[p]) {
                e = std::max(e, c - p);
                oben = std::max(oben, p - c);
            }
            k[p].first_eq = (p - 1) * n;
            k[p].band_above = oben;
            k[p].band_right = std::max(e, 0);
            dbm_sput(KAP_KNOT, p, &k[p]);
        }
        zadi_arbeit_anlegen(modus, m);
        for (int lf = 1; lf <= m; ++lf)
            zadi_lfspalte[lf - 1] = lf;
    }

    void loesen() {
        zadi_auflager();
        zadi_kopplungen();
        zadi_knotenlasten(0);
        zadi_staebe(&status, &code, 0);
        ASSERT_EQ(status, ZADI_GL_GELOEST);
        zadi_gleichungssystem(zadi_dim.m, &status, &code);
    }

    // Displacement of a node in expanded slot d (0 ux … 5 phiz) in column k.
    double u(int nr, int d, int k = 1) {
        const int firstEq = knot(nr).first_eq;
        int j = 0;
        for (int i = 0; i < d; ++i)
            j += zadi_state.zadi.dof_flags[i] != 0;
        return zadi_rhs.at(static_cast<size_t>(firstEq + j) * zadi_dim.m + (k - 1));
    }

    double band(int r, int c) { return zadi_band.at(static_cast<size_t>(r - 1) * zadi_dim.b + (c - r)); }
    double rhs(int r, int k) { return zadi_rhs.at(static_cast<size_t>(r - 1) * zadi_dim.m + (k - 1)); }

    std::vector<std::pair<int, int>> kanten;
    int status = 0;
    int code = 0;
};

constexpr int UX = 0, UZ = 2, PHIY = 4;

TEST_F(AssemblyTest, SupportSprings) {
    model(ZADI_TYP_EBEN);
    gelenk(1, {kRigid, kRigid, 500.0, kRigid, 0.0, kRigid}); // ux rigid, uz spring, phiy free
    knoten(1, 0, 0, 1);
    knoten(2, 1, 0);    // no support
    knoten(3, 2, 0, 9); // support type without a record
    bereit(1);
    EXPECT_EQ(zadi_auflager(), 3);
    EXPECT_EQ(band(1, 1), 1e15);
    EXPECT_EQ(band(2, 2), 500.0);
    EXPECT_EQ(band(3, 3), 0.0);
    for (int r = 4; r <= 9; ++r)
        EXPECT_EQ(band(r, r), 0.0);
}

TEST_F(AssemblyTest, SupportInAnInclinedSystem) {
    model(ZADI_TYP_EBEN);
    const double a = kPi / 6;
    const double c = std::cos(a);
    const double s = std::sin(a);
    kosyMatrix(1, {c, 0, s, 0, 1, 0, -s, 0, c});
    gelenk(1, {1000.0, 0, 0, 0, 0, 0}); // a spring along the system's x axis only
    knoten(1, 0, 0, 1, 1);
    bereit(1);
    zadi_auflager();
    EXPECT_NEAR(band(1, 1), 1000.0 * c * c, 1e-9);
    EXPECT_NEAR(band(1, 2), -1000.0 * c * s, 1e-9);
    EXPECT_NEAR(band(2, 2), 1000.0 * s * s, 1e-9);
    EXPECT_EQ(band(3, 3), 0.0);
}

TEST_F(AssemblyTest, NodeLoadsGoToTheirLoadCaseColumns) {
    model(ZADI_TYP_EBEN);
    knoten(1, 0, 0);
    knoten(2, 1, 0);
    knotenlasten(
        2, {{1, {3, 99, 4, 99, 5, 99}}, {2, {0, 0, 7, 0, 0, 0}}, {3, {8, 8, 8, 8, 8, 8}}, {1500, {9, 9, 9, 9, 9, 9}}});
    bereit(3);
    zadi_lfspalte[2] = 0; // load case 3 has no column: its load is skipped, not written to column 0
    zadi_knotenlasten(0);
    const double expect[3][3] = {{3, 0, 0}, {4, 7, 0}, {5, 0, 0}}; // rows: node 2's ux, uz, phiy
    for (int j = 0; j < 3; ++j)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(rhs(4 + j, k), expect[j][k - 1]) << j << " " << k;
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(rhs(r, k), 0.0);
}

TEST_F(AssemblyTest, NodeLoadsOfACollective) {
    model(ZADI_TYP_EBEN);
    knoten(1, 0, 0);
    knotenlasten(1, {{1, {3, 0, 4, 0, 5, 0}}, {2, {100, 0, 100, 0, 100, 0}}});
    KollRec koll{};
    koll.factor[1] = 1.5;
    koll.factor[2] = 0.0004;
    dbm_put(KAP_KOLL, 2, &koll); // collective 1
    bereit(1, ZADI_KIND_NICHTLINEAR);
    zadi_lastfaktor = 2.0;
    zadi_knotenlasten(1);
    EXPECT_DOUBLE_EQ(rhs(1, 1), 9.0);
    EXPECT_DOUBLE_EQ(rhs(2, 1), 12.0);
    EXPECT_DOUBLE_EQ(rhs(3, 1), 15.0);
}

TEST_F(AssemblyTest, CantileverWithTipLoad) {
    // Horizontal and vertical cantilevers of 5 m: tip deflection PL³/(3EI), tip rotation PL²/(2EI).
    struct Case {
        double bx, bz; // tip coordinates
        Six last;
        int slot;   // deflected direction
        double rot; // expected phiy
    };
    const double w = 10.0 * 125.0 / (3 * kEI);
    const double phi = 10.0 * 25.0 / (2 * kEI);
    const Case cases[] = {
        {5, 0, {0, 0, 10, 0, 0, 0}, UZ, -phi}, // phiy = -dw/dx
        {0, 5, {10, 0, 0, 0, 0, 0}, UX, phi},  // column: dx/dz > 0 turns positively about y
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bx);
        model(ZADI_TYP_EBEN);
        kanten.clear();
        gelenk(1, {kRigid, kRigid, kRigid, kRigid, kRigid, kRigid});
        knoten(1, 0, 0, 1);
        knoten(2, c.bx, c.bz);
        stab(1, 1, 2);
        knotenlasten(2, {{1, c.last}});
        bereit(1);
        loesen();
        ASSERT_EQ(status, ZADI_GL_GELOEST);
        EXPECT_NEAR(u(2, c.slot), w, 1e-9);
        EXPECT_NEAR(u(2, PHIY), c.rot, 1e-9);
        EXPECT_NEAR(u(2, c.slot == UZ ? UX : UZ), 0.0, 1e-12);
        zadi_arbeit_freigeben();
    }
}

TEST_F(AssemblyTest, BeamsUnderUniformLoadWithThreeLoadCases) {
    // Two members of 5 m make a 10 m beam; load case 1: 10 kN/m on both, load case 2: 20 kN at midspan,
    // load case 3: nothing.
    const double L = 10.0;
    const double q = 10.0;
    struct Case {
        const char *name;
        Six ende; // support of both ends
        double mitte_q, mitte_p, drehung_q;
    };
    const Case cases[] = {
        {"simply supported",
         {kRigid, kRigid, kRigid, kRigid, 0, kRigid},
         5 * q * std::pow(L, 4) / (384 * kEI),
         20.0 * std::pow(L, 3) / (48 * kEI),
         q * std::pow(L, 3) / (24 * kEI)},
        {"fixed",
         {kRigid, kRigid, kRigid, kRigid, kRigid, kRigid},
         q * std::pow(L, 4) / (384 * kEI),
         20.0 * std::pow(L, 3) / (192 * kEI),
         0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model(ZADI_TYP_EBEN);
        kanten.clear();
        gelenk(1, c.ende);
        knoten(1, 0, 0, 1);
        knoten(2, 5, 0);
        knoten(3, 10, 0, 1);
        stab(1, 1, 2);
        stab(2, 2, 3);
        streckenlast(1, 1, q);
        streckenlast(2, 1, q);
        knotenlasten(2, {{2, {0, 0, 20, 0, 0, 0}}});
        bereit(3);
        loesen();
        ASSERT_EQ(status, ZADI_GL_GELOEST);
        EXPECT_NEAR(u(2, UZ, 1), c.mitte_q, 1e-9);
        EXPECT_NEAR(u(2, UZ, 2), c.mitte_p, 1e-9);
        EXPECT_NEAR(u(1, PHIY, 1), -c.drehung_q, 1e-9);
        EXPECT_NEAR(u(3, PHIY, 1), c.drehung_q, 1e-9);
        EXPECT_NEAR(u(2, PHIY, 1), 0.0, 1e-12);
        for (int r = 1; r <= zadi_dim.neq; ++r)
            EXPECT_EQ(rhs(r, 3), 0.0);
        // The member-axis stiffness and the negated fixed-end forces are kept for result recovery.
        EXPECT_NEAR(zadi_stabk[12 * 2 + 2], 12 * kEI / 125.0, 1e-8);
        EXPECT_NEAR(zadi_stabf[2], 25.0, 1e-9);                 // member 1, column 1, end A z
        EXPECT_NEAR(zadi_stabf[12 + 2], 0.0, 1e-12);            // member 1, column 2
        EXPECT_NEAR(zadi_stabf[3 * 12 + 4], -250.0 / 12, 1e-9); // member 2, column 1, end A My
        EXPECT_NEAR(zadi_stabf[3 * 12 + 10], 250.0 / 12, 1e-9); // end B My
        zadi_arbeit_freigeben();
    }
}

TEST_F(AssemblyTest, SelfWeightOfACantilever) {
    model(ZADI_TYP_EBEN);
    zadi_state.zadi.self_weight_lf = 1;
    gelenk(1, {kRigid, kRigid, kRigid, kRigid, kRigid, kRigid});
    knoten(1, 0, 0, 1);
    knoten(2, 5, 0);
    stab(1, 1, 2);
    bereit(1);
    loesen();
    ASSERT_EQ(status, ZADI_GL_GELOEST);
    const double w = 72.7 * 78.5 * 1e-4;
    EXPECT_NEAR(u(2, UZ), w * 625.0 / (8 * kEI), 1e-10);
}

TEST_F(AssemblyTest, FrameWithoutSupportsIsSingular) {
    model(ZADI_TYP_EBEN);
    knoten(1, 0, 0);
    knoten(2, 5, 0);
    stab(1, 1, 2);
    knotenlasten(2, {{1, {0, 0, 10, 0, 0, 0}}});
    bereit(1);
    loesen();
    EXPECT_EQ(status, ZADI_GL_SINGULAER);
    // Node 1 holds equations 1 to 3. Eliminating its ux (EA/L) from node 2's ux row (EA/L) leaves that row empty:
    // the free slide along the bar shows first, at node 2, DOF 1.
    EXPECT_EQ(code, 21);
}

TEST_F(AssemblyTest, MemberThatCannotBeFormedStopsTheAssembly) {
    model(ZADI_TYP_EBEN);
    gelenk(1, {kRigid, kRigid, kRigid, kRigid, kRigid, kRigid});
    knoten(1, 0, 0, 1);
    knoten(2, 5, 0);
    knoten(3, 5, 0);
    stab(1, 1, 2);
    stab(2, 2, 3); // length 0: its transfer chain is singular
    stab(3, 1, 3);
    bereit(1);
    zadi_staebe(&status, &code, 0);
    EXPECT_EQ(status, ZADI_GL_ELEMENT);
    EXPECT_EQ(code, 20);
    // Member 1 is in the band (node 2's ux holds its EA/L = 210000 · 72.7 · 0.1 / 5), member 3 (not reached) is
    // not: node 3's diagonal is empty.
    EXPECT_NEAR(band(4, 4), 305340.0, 1e-6);
    EXPECT_EQ(band(7, 7), 0.0);
}

TEST_F(AssemblyTest, Couplings) {
    struct Case {
        const char *name;
        int gele; // 0: no joint type
        int kosy;
        double bx; // node B's x (node A at 0)
        Six last;
        Six expect; // ux, -, uz, -, phiy, -
        double tol;
    };
    const Case cases[] = {
        // Coincident nodes: the springs alone; the free rotation acts as a spring of 0.1.
        {"springs", 1, 0, 0.0, {10, 0, 10, 0, 0.01, 0}, {0.01, 0, 0.005, 0, 0.1, 0}, 1e-12},
        // Without a joint type the coupling is practically rigid: flexibility 1e-10.
        {"rigid", 0, 0, 0.0, {10, 0, 10, 0, 0.01, 0}, {1e-9, 0, 1e-9, 0, 1e-12, 0}, 1e-13},
        // Springs given in a system turned by 90° about y: its x spring acts along global z.
        {"inclined system", 1, 1, 0.0, {10, 0, 10, 0, 0, 0}, {0.005, 0, 0.01, 0, 0, 0}, 1e-12},
        // Rigid arms of 1 m on either side of a rotational spring of 100 kNm: uz = F b²/c, phiy = -F b/c.
        {"arms", 2, 0, 2.0, {0, 0, 10, 0, 0, 0}, {0, 0, 0.1, 0, -0.1, 0}, 1e-8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model(ZADI_TYP_EBEN);
        kanten.clear();
        gelenk(1, {1000.0, 0, 2000.0, 0, 0, 0});
        gelenk(2, {kRigid, kRigid, kRigid, kRigid, 100.0, kRigid});
        gelenk(3, {kRigid, kRigid, kRigid, kRigid, kRigid, kRigid});
        kosyMatrix(1, {0, 0, 1, 0, 1, 0, -1, 0, 0});
        knoten(1, 0, 0, 3);
        knoten(2, c.bx, 0);
        kopplung(1, 1, 2, c.gele, 0.5, c.kosy);
        knotenlasten(2, {{1, c.last}});
        bereit(1);
        loesen();
        ASSERT_EQ(status, ZADI_GL_GELOEST);
        for (int d : {UX, UZ, PHIY})
            EXPECT_NEAR(u(2, d), c.expect[d], c.tol) << d;
        zadi_arbeit_freigeben();
    }
}

TEST_F(AssemblyTest, LiftedSupportAddsNoStiffnessInTheNonlinearKind) {
    model(ZADI_TYP_EBEN);
    gelenk(1, {kRigid, kRigid, 500.0, kRigid, 200.0, kRigid});
    knoten(1, 0, 0, 1);
    bereit(1, ZADI_KIND_NICHTLINEAR);
    zadi_auflzust[1] = 0; // uz lifted off
    zadi_auflager();
    EXPECT_EQ(band(1, 1), 1e15);
    EXPECT_EQ(band(2, 2), 0.0);
    EXPECT_EQ(band(3, 3), 200.0);
}

TEST_F(AssemblyTest, DynamicKindHandsSupportBlocksToTheEigenSolver) {
    // A spring of 400 kN/m in x under a mass of 4 t: omega² = k/m = 100; z and phiy held rigidly carry no mass.
    model(ZADI_TYP_EBEN);
    gelenk(1, {400.0, kRigid, kRigid, kRigid, kRigid, kRigid});
    knoten(1, 0, 0, 1);
    bereit(2, ZADI_KIND_DYNAMISCH);
    ASSERT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_START, 3, 0, nullptr), 0);
    zadi_auflager();
    EXPECT_EQ(band(1, 1), 400.0);
    double masse[3] = {4.0, 4.0, 4.0};
    zadi_eigenfrequenzen(ZADI_EIGEN_MASSE, 0, 0, masse);
    EXPECT_EQ(zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr), 0);
    EXPECT_EQ(dbm_nrec(KAP_DYNA), 1);
    DynaRec d{};
    dbm_get(KAP_DYNA, 1, &d);
    EXPECT_NEAR(d.omega2, 100.0, 1e-9);
    zadi_eigenfrequenzen(ZADI_EIGEN_ENDE, 0, 0, nullptr);
}

TEST_F(AssemblyTest, NonlinearStateChecksWithoutOneSidedElements) {
    model(ZADI_TYP_EBEN);
    bereit(1, ZADI_KIND_NICHTLINEAR);
    // Nothing one-sided and no coupling: status, code and value stay; no member: converged.
    status = 9;
    code = 99;
    double wert = 1.5;
    zadi_auflager_pruefen(&status, &code, &wert);
    zadi_kopplungen_pruefen(&status, &code, &wert);
    EXPECT_EQ(status, 9);
    EXPECT_EQ(code, 99);
    EXPECT_EQ(wert, 1.5);
    zadi_stab_konvergenz(&status, &code, &wert);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(wert, 0.0);
}

TEST_F(AssemblyTest, NodeOutsideTheEquationsIsFatal) {
    model(ZADI_TYP_EBEN);
    gelenk(1, {kRigid, kRigid, kRigid, kRigid, kRigid, kRigid});
    knoten(1, 0, 0, 1);
    bereit(1);
    KnotRec k{};
    dbm_get(KAP_KNOT, 1, &k);
    k.first_eq = -1; // never reached by the numbering
    dbm_put(KAP_KNOT, 1, &k);
    EXPECT_THROW(zadi_auflager(), ZadiAbort);
}

} // namespace
