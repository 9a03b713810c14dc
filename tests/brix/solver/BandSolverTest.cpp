// The band equation solver against dense Gaussian elimination, and its singularity and mechanism checks.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

double &band(int r, int c) {
    return zadi_band.at(static_cast<size_t>(r - 1) * zadi_dim.b + (c - r));
}

double &rhs(int r, int k) {
    return zadi_rhs.at(static_cast<size_t>(r - 1) * zadi_dim.m + (k - 1));
}

// Node blocks of a band system: which later blocks each block is coupled to.
struct Profil {
    int nknot = 0;
    std::vector<std::vector<int>> rechts; // 1-based neighbour blocks above the block's own number
};

class BandSolverTest : public ::testing::Test {
protected:
    void TearDown() override {
        zadi_arbeit_freigeben();
        dbm_free();
    }

    // Writes the nodes with the band profile of the coupling lists (rows above and carried reach to the right,
    // as the bandwidth optimiser leaves them) and allocates the working state for m columns.
    void knoten(int systyp, const Profil &p, int m, const std::vector<int> &nummern = {}) {
        zadi_init(static_cast<unsigned>(systyp));
        const int n = zadi_state.zadi.dof;
        std::vector<int> oben(p.nknot + 1, 0);
        for (int k = 1; k <= p.nknot; ++k)
            for (int c : p.rechts[k])
                oben[c] = std::max(oben[c], c - k);
        int e = 0;
        for (int k = 1; k <= p.nknot; ++k) {
            e = e - 1;
            for (int c : p.rechts[k])
                e = std::max(e, c - k);
            e = std::max(e, 0);
            KnotRec knot{};
            knot.number = nummern.empty() ? k : nummern[k - 1];
            knot.first_eq = (k - 1) * n;
            knot.band_above = oben[k];
            knot.band_right = e;
            dbm_put(KAP_KNOT, k, &knot);
        }
        dbm_sort(KAP_KNOT, "pack");
        zadi_arbeit_anlegen(1, m);
    }

    static Profil kette(int nknot, int reichweite) {
        Profil p;
        p.nknot = nknot;
        p.rechts.resize(nknot + 1);
        for (int k = 1; k <= nknot; ++k)
            for (int c = k + 1; c <= std::min(nknot, k + reichweite); ++c)
                p.rechts[k].push_back(c);
        return p;
    }

    int status = 0;
    int code = -1;
};

// Dense Gaussian elimination with partial pivoting; A is n×n row by row, B n×m; returns X.
std::vector<double> dicht_loesen(std::vector<double> A, std::vector<double> B, int n, int m) {
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(A[r * n + k]) > std::fabs(A[p * n + k]))
                p = r;
        for (int c = 0; c < n; ++c)
            std::swap(A[k * n + c], A[p * n + c]);
        for (int c = 0; c < m; ++c)
            std::swap(B[k * m + c], B[p * m + c]);
        for (int r = k + 1; r < n; ++r) {
            const double q = A[r * n + k] / A[k * n + k];
            for (int c = k; c < n; ++c)
                A[r * n + c] -= q * A[k * n + c];
            for (int c = 0; c < m; ++c)
                B[r * m + c] -= q * B[k * m + c];
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        for (int c = 0; c < m; ++c) {
            double s = B[k * m + c];
            for (int j = k + 1; j < n; ++j)
                s -= A[k * n + j] * B[j * m + c];
            B[k * m + c] = s / A[k * n + k];
        }
    }
    return B;
}

// Fills a random symmetric positive definite system inside the profile (diagonally dominant), right-hand sides
// in [-1, 1], and returns the dense copy for the reference.
std::vector<double> zufallssystem(std::mt19937 &rng, const Profil &p, int n, int m, std::vector<double> &B) {
    std::uniform_real_distribution<double> wert(-1.0, 1.0);
    std::uniform_real_distribution<double> skala(0.5, 1e4);
    const int N = zadi_dim.neq;
    std::vector<double> A(static_cast<size_t>(N) * N, 0.0);
    auto setze = [&](int r, int c, double v) { // 1-based, c > r
        A[(r - 1) * N + (c - 1)] = v;
        A[(c - 1) * N + (r - 1)] = v;
    };
    for (int k = 1; k <= p.nknot; ++k) {
        const double s = skala(rng);
        const int e0 = (k - 1) * n;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                setze(e0 + i, e0 + j, s * wert(rng));
        for (int c : p.rechts[k]) {
            const int e1 = (c - 1) * n;
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    setze(e0 + i, e1 + j, s * wert(rng));
        }
    }
    for (int r = 0; r < N; ++r) {
        double sum = 0.0;
        for (int c = 0; c < N; ++c)
            sum += std::fabs(A[r * N + c]);
        A[r * N + r] = sum * (1.0 + std::fabs(wert(rng))) + 1.0;
    }
    for (int r = 1; r <= N; ++r)
        for (int c = r; c <= N; ++c)
            if (A[(r - 1) * N + (c - 1)] != 0.0)
                band(r, c) = A[(r - 1) * N + (c - 1)];
    B.assign(static_cast<size_t>(N) * m, 0.0);
    for (int r = 1; r <= N; ++r)
        for (int k = 1; k <= m; ++k)
            B[(r - 1) * m + (k - 1)] = rhs(r, k) = wert(rng);
    return A;
}

TEST_F(BandSolverTest, EquationTableOfAChain) {
    knoten(ZADI_TYP_EBEN, kette(4, 1), 1);
    // n = 3: block 1 couples to block 2; rows above 3h + j - 1, last column 3(i + w), length 3(w + 1) - j + 1.
    const int expect[12][3] = {{0, 6, 6},  {1, 6, 5},  {2, 6, 4},  {3, 9, 6},  {4, 9, 5},  {5, 9, 4},
                               {3, 12, 6}, {4, 12, 5}, {5, 12, 4}, {3, 12, 3}, {4, 12, 2}, {5, 12, 1}};
    ASSERT_EQ(zadi_eqtab.size(), 36u);
    for (int r = 0; r < 12; ++r)
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(zadi_eqtab[3 * r + f], expect[r][f]) << "row " << r + 1 << " field " << f;
    EXPECT_EQ(zadi_dim.b, 6);
    EXPECT_EQ(zadi_dim.neq, 12);
    EXPECT_EQ(zadi_band.size(), 72u);
}

TEST_F(BandSolverTest, AgreesWithDenseEliminationOnRandomBandSystems) {
    struct Case {
        int systyp;
        int nknot;
        int reichweite; // < 0: random profile up to -reichweite blocks
        int m;
        unsigned seed;
    };
    const Case cases[] = {
        {ZADI_TYP_EBEN, 1, 0, 1, 1},   {ZADI_TYP_EBEN, 20, 1, 3, 2},  {ZADI_TYP_RAUM, 15, 2, 2, 3},
        {ZADI_TYP_ROST, 25, -4, 3, 4}, {ZADI_TYP_RAUM, 20, -3, 1, 5}, {ZADI_TYP_EBEN, 30, -5, 4, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        std::mt19937 rng(c.seed);
        Profil p;
        if (c.reichweite >= 0) {
            p = kette(c.nknot, c.reichweite);
        } else {
            p.nknot = c.nknot;
            p.rechts.resize(c.nknot + 1);
            std::bernoulli_distribution nimm(0.4);
            for (int k = 1; k <= c.nknot; ++k)
                for (int j = k + 1; j <= std::min(c.nknot, k - c.reichweite); ++j)
                    if (nimm(rng))
                        p.rechts[k].push_back(j);
        }
        knoten(c.systyp, p, c.m);
        const int n = zadi_dim.n;
        std::vector<double> B;
        const std::vector<double> A = zufallssystem(rng, p, n, c.m, B);
        const std::vector<double> X = dicht_loesen(A, B, zadi_dim.neq, c.m);

        zadi_gleichungssystem(c.m, &status, &code);
        ASSERT_EQ(status, ZADI_GL_GELOEST);
        for (int r = 1; r <= zadi_dim.neq; ++r)
            for (int k = 1; k <= c.m; ++k)
                EXPECT_NEAR(rhs(r, k), X[(r - 1) * c.m + (k - 1)], 1e-12 * (1 + std::fabs(X[(r - 1) * c.m + k - 1])))
                    << "row " << r << " column " << k;
        zadi_arbeit_freigeben();
        dbm_free();
    }
}

TEST_F(BandSolverTest, ColumnsAreSolvedTogetherAndAZeroColumnStaysZero) {
    knoten(ZADI_TYP_RAUM, kette(6, 1), 3);
    std::mt19937 rng(11);
    std::vector<double> B;
    const std::vector<double> A = zufallssystem(rng, kette(6, 1), 6, 3, B);
    for (int r = 1; r <= zadi_dim.neq; ++r) {
        rhs(r, 2) = 0.0;
        B[(r - 1) * 3 + 1] = 0.0;
    }
    const std::vector<double> X = dicht_loesen(A, B, zadi_dim.neq, 3);
    zadi_gleichungssystem(3, &status, &code);
    ASSERT_EQ(status, ZADI_GL_GELOEST);
    for (int r = 1; r <= zadi_dim.neq; ++r) {
        EXPECT_NEAR(rhs(r, 1), X[(r - 1) * 3], 1e-12);
        EXPECT_EQ(rhs(r, 2), 0.0);
        EXPECT_NEAR(rhs(r, 3), X[(r - 1) * 3 + 2], 1e-12);
    }
}

TEST_F(BandSolverTest, ZeroPivotNamesTheNodeAndDirection) {
    // Space frame, nodes numbered 7, 3, 5 in sorted order: equations 1 … 6 belong to node 7, 7 … 12 to node 3.
    knoten(ZADI_TYP_RAUM, kette(3, 1), 1, {7, 3, 5});
    for (int r = 1; r <= zadi_dim.neq; ++r)
        band(r, r) = 1.0;
    band(9, 9) = 0.0; // second block, local index 2: uz
    zadi_gleichungssystem(1, &status, &code);
    EXPECT_EQ(status, ZADI_GL_SINGULAER);
    EXPECT_EQ(code, 33);
}

TEST_F(BandSolverTest, NegativeDiagonalFailsInBackSubstitution) {
    // [[1, 2], [2, 1]] passes the forward elimination (pivot 1) and leaves -3 on the second diagonal.
    knoten(ZADI_TYP_EBEN, kette(1, 0), 1);
    band(1, 1) = 1.0;
    band(1, 2) = 2.0;
    band(2, 2) = 1.0;
    band(3, 3) = 1.0;
    zadi_gleichungssystem(1, &status, &code);
    EXPECT_EQ(status, ZADI_GL_SINGULAER);
    EXPECT_EQ(code, 13); // node 1, second plane-frame DOF: uz
}

TEST_F(BandSolverTest, MechanismLimits) {
    struct Case {
        int systyp;
        int gleichung; // 1-based, node 1
        double wert;
        int status;
        int code;
    };
    const Case cases[] = {
        {ZADI_TYP_EBEN, 3, 0.8, ZADI_GL_SINGULAER, 15},    // phiy beyond pi/4
        {ZADI_TYP_EBEN, 3, -0.785398, ZADI_GL_GELOEST, 0}, // just below pi/4
        {ZADI_TYP_EBEN, 1, 1e6, ZADI_GL_GELOEST, 0},       // exactly 1e6 m passes
        {ZADI_TYP_EBEN, 2, -1.0000001e6, ZADI_GL_SINGULAER, 13},
        {ZADI_TYP_EBEN, 1, 0.8, ZADI_GL_GELOEST, 0},    // a translation of 0.8 m is fine
        {ZADI_TYP_ROST, 2, 0.8, ZADI_GL_SINGULAER, 14}, // grillage: phix
        {ZADI_TYP_ROST, 1, 0.8, ZADI_GL_GELOEST, 0},    // grillage: uz
        {ZADI_TYP_RAUM, 6, 0.8, ZADI_GL_SINGULAER, 16}, // space frame: phiz
        {ZADI_TYP_RAUM, 3, 0.8, ZADI_GL_GELOEST, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.systyp << " eq " << c.gleichung << " value " << c.wert);
        knoten(c.systyp, kette(1, 0), 2);
        for (int r = 1; r <= zadi_dim.neq; ++r)
            band(r, r) = 1.0;
        rhs(c.gleichung, 2) = c.wert; // the failure in any column fails the system
        code = -1;
        zadi_gleichungssystem(2, &status, &code);
        EXPECT_EQ(status, c.status);
        if (c.status != ZADI_GL_GELOEST) {
            EXPECT_EQ(code, c.code);
        }
        zadi_arbeit_freigeben();
        dbm_free();
    }
}

// A value beyond the limits in a system that kept its diagonals is given with its load column: the loads are too
// large for the stiffness. Where an equation kept only round-off of its diagonal, the limits caught a mechanism
// and neither is given.
TEST_F(BandSolverTest, LimitsTellLargeDeformationsFromAMechanism) {
    double wert = -1.0;
    int spalte = -1;
    knoten(ZADI_TYP_EBEN, kette(1, 0), 2);
    for (int r = 1; r <= zadi_dim.neq; ++r)
        band(r, r) = 1.0;
    rhs(3, 2) = 0.9;
    zadi_gleichungssystem(2, &status, &code, &wert, &spalte);
    EXPECT_EQ(status, ZADI_GL_SINGULAER);
    EXPECT_EQ(code, 15);
    EXPECT_DOUBLE_EQ(wert, 0.9);
    EXPECT_EQ(spalte, 2);
    zadi_arbeit_freigeben();
    dbm_free();

    // [[1, 1], [1, 1 + 1e-14]]: the second pivot keeps 1e-14 of its diagonal, a load of 1e-9 turns it by 0.1e6.
    knoten(ZADI_TYP_EBEN, kette(1, 0), 1);
    for (int r = 1; r <= zadi_dim.neq; ++r)
        band(r, r) = 1.0;
    band(2, 3) = 1.0;
    band(3, 3) = 1.0 + 1e-14;
    rhs(3, 1) = 1e-9;
    zadi_gleichungssystem(1, &status, &code, &wert, &spalte);
    EXPECT_EQ(status, ZADI_GL_SINGULAER);
    EXPECT_EQ(wert, 0.0);
    EXPECT_EQ(spalte, 0);
    zadi_arbeit_freigeben();
    dbm_free();
}

TEST_F(BandSolverTest, NonFiniteSolutionEndsTheRunWithAFaultText) {
    // No limit catches NaN: the run ends like after a processor fault instead of storing it as solved.
    struct Case {
        double wert;
        const char *text;
    };
    const Case cases[] = {{NAN, "Abbruch"}, {INFINITY, "Gleitkommafehler: größter positiver Exponent überschritten"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wert);
        knoten(ZADI_TYP_EBEN, kette(2, 1), 1);
        for (int r = 1; r <= zadi_dim.neq; ++r)
            band(r, r) = 1.0;
        rhs(4, 1) = c.wert;
        EXPECT_THROW(zadi_gleichungssystem(1, &status, &code), ZadiAbort);
        EXPECT_EQ(zadi_state.last_text, c.text);
        zadi_arbeit_freigeben();
        dbm_free();
    }
}

TEST_F(BandSolverTest, SingulaerMapsEquationsToNodeAndDirection) {
    struct Case {
        int systyp;
        int gleichung; // 0-based
        int code;
    };
    const Case cases[] = {
        {ZADI_TYP_EBEN, 0, 11}, {ZADI_TYP_EBEN, 1, 13},  {ZADI_TYP_EBEN, 2, 15}, {ZADI_TYP_EBEN, 5, 25},
        {ZADI_TYP_ROST, 0, 13}, {ZADI_TYP_ROST, 1, 14},  {ZADI_TYP_ROST, 5, 25}, {ZADI_TYP_RAUM, 0, 11},
        {ZADI_TYP_RAUM, 4, 15}, {ZADI_TYP_RAUM, 11, 26}, {ZADI_TYP_EBEN, 6, 0}, // no node owns it: the code is 0, never
                                                                                // left as it was
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.systyp << " eq " << c.gleichung);
        knoten(c.systyp, kette(2, 1), 1);
        code = 999;
        zadi_singulaer(c.gleichung, &code);
        EXPECT_EQ(code, c.code);
        zadi_arbeit_freigeben();
        dbm_free();
    }
}

} // namespace
