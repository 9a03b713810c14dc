/*
 * Checks the solver's small dense matrix helpers: rotation matrices from three angles, in-place
 * rotation of vectors and square matrices, packing by six flags, two matrix products and a block
 * copy. A rotation is nine doubles stored row by row, built by zadi_rot_winkel or, transposed, by
 * zadi_stab_rotation, and then passed to the transform functions with a sense of +1 or -1. The
 * matrix is orthonormal, so the opposite sense undoes a transform, and the vector and matrix tests
 * rely on that round trip. zadi_matmul differs in layout: its arrays run column by column.
 */
#include "brix/solver/zadi_matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The nearest double to 90° is not exactly 90°, so std::cos of it gives about 6e-17 instead of 0.
// The exact comparisons below depend on the rotation functions removing that residue.
constexpr double kHalfPi = kPi / 2;

using Mat3 = std::array<double, 9>;

// The tolerance is absolute, not relative, so callers with larger entries have to pass a wider
// one.
void expect_near(const double *a, const double *b, int n, double tol = 1e-12) {
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(a[i], b[i], tol) << "index " << i;
}

TEST(ZadiMatrixTest, RightAnglesGiveExactZerosAndOnes) {
    struct Case {
        double a, b, c;
        Mat3 expect; // rows = local axes in global components
    };
    // The last case pins the order of the three turns. With 90° everywhere, the product X·Y·Z of
    // the single matrices is {0,0,-1, 0,1,0, 1,0,0}, the same as the turn about y alone, whereas
    // Z·Y·X would begin with the row 0, 0, 1.
    const Case cases[] = {
        {0, 0, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {kHalfPi, 0, 0, {1, 0, 0, 0, 0, 1, 0, -1, 0}}, // about x
        {0, kHalfPi, 0, {0, 0, -1, 0, 1, 0, 1, 0, 0}}, // about y
        {0, 0, kHalfPi, {0, 1, 0, -1, 0, 0, 0, 0, 1}}, // about z
        {0, 0, kPi, {-1, 0, 0, 0, -1, 0, 0, 0, 1}},
        {0, 0, -kHalfPi, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
        {kHalfPi, kHalfPi, kHalfPi, {0, 0, -1, 0, 1, 0, 1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        double T[9];
        zadi_rot_winkel(c.a, c.b, c.c, T);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(T[i], c.expect[i]) << "index " << i; // exact, no 6e-17 left over
    }
}

TEST(ZadiMatrixTest, RotationIsOrthonormalForGeneralAngles) {
    double T[9];
    zadi_rot_winkel(0.3, -1.1, 2.5, T);
    for (int r = 0; r < 3; ++r) {
        for (int s = 0; s < 3; ++s) {
            // Row r times row s is entry (r, s) of T·Tᵀ, so the nine sums together must form the
            // identity.
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += T[3 * r + k] * T[3 * s + k];
            EXPECT_NEAR(dot, r == s ? 1.0 : 0.0, 1e-14);
        }
    }
}

TEST(ZadiMatrixTest, MemberRotationIsTheTransposeWithTheMemberAxisInColumnOne) {
    const double w[3] = {0.4, 0.7, -1.2};
    double T[9];
    // The function hands back its own target pointer, so a call can be used directly as an
    // argument.
    EXPECT_EQ(zadi_stab_rotation(T, w), T);
    double R[9];
    zadi_rot_winkel(w[0], w[1], w[2], R);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(T[3 * r + c], R[3 * c + r]);
    // Column one sits at entries 0, 3 and 6 and is the member axis in global components. The first
    // angle w[0] does not appear in it, because that angle turns the member about its own axis.
    EXPECT_NEAR(T[0], std::cos(w[2]) * std::cos(w[1]), 1e-15);
    EXPECT_NEAR(T[3], std::sin(w[2]) * std::cos(w[1]), 1e-15);
    EXPECT_NEAR(T[6], -std::sin(w[1]), 1e-15);

    // A member along global y (direction 90°): its axis x is global y, its axis y is global -x.
    const double alongY[3] = {0, 0, kHalfPi};
    zadi_stab_rotation(T, alongY);
    const Mat3 expect = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(T[i], expect[i]);
}

TEST(ZadiMatrixTest, VectorSensesAndRoundTrips) {
    double T[9];
    const double alongY[3] = {0, 0, kHalfPi};
    zadi_stab_rotation(T, alongY);

    // Member axes into global (sense -1) and back (sense +1).
    double v[3] = {1, 0, 0};
    // The arguments after T are the length of one vector, the number of vectors and the sense.
    // Sense -1 computes T·v, so (1, 0, 0) picks out column one of T, which is (0, 1, 0); sense +1
    // applies the transpose.
    zadi_trans_vec(v, T, 3, 1, -1);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 0);
    zadi_trans_vec(v, T, 3, 1, +1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);

    // zadi_trans_vec3 has the opposite convention.
    double w[3] = {1, 0, 0};
    // Here +1 means T·w, the product that zadi_trans_vec forms for -1. Mixing up the two
    // conventions turns vectors the wrong way without any error.
    zadi_trans_vec3(w, T, 3, +1);
    EXPECT_EQ(w[1], 1);

    // Two vectors of 12 (four triples each) through +1 then -1, and through vec3 the other way round.
    zadi_rot_winkel(0.3, -1.1, 2.5, T);
    std::vector<double> start(24);
    for (int i = 0; i < 24; ++i)
        start[i] = 0.5 * i - 3.0;
    std::vector<double> x = start;
    zadi_trans_vec(x.data(), T, 12, 2, +1);
    // Proves that the first pass changed the data; otherwise the round trip would also succeed
    // with a function that does nothing.
    EXPECT_GT(std::fabs(x[0] - start[0]), 1e-3);
    zadi_trans_vec(x.data(), T, 12, 2, -1);
    expect_near(x.data(), start.data(), 24);

    std::vector<double> y = start;
    zadi_trans_vec3(y.data(), T, 24, -1);
    std::vector<double> z = start;
    // The same 24 numbers taken as eight vectors of 3. The split into vectors must not matter, as
    // the rotation works triple by triple.
    zadi_trans_vec(z.data(), T, 3, 8, +1);
    expect_near(y.data(), z.data(), 24);
    zadi_trans_vec3(y.data(), T, 24, +1);
    expect_near(y.data(), start.data(), 24);
}

TEST(ZadiMatrixTest, VectorRotationLeavesARemainderAlone) {
    double T[9];
    zadi_rot_winkel(0, 0, kHalfPi, T);
    double v[5] = {1, 2, 3, 4, 5};
    // A length of 5 holds one full triple and two spare entries; the spare ones must come through
    // unchanged.
    zadi_trans_vec3(v, T, 5, +1);
    EXPECT_EQ(v[3], 4);
    EXPECT_EQ(v[4], 5);
}

TEST(ZadiMatrixTest, MatrixRotationEqualsTheBlockDiagonalProduct) {
    const int n = 6;
    double T[9];
    zadi_rot_winkel(0.2, 0.9, -0.4, T);
    std::vector<double> K(n * n);
    // K is deliberately unsymmetric, for example K(0,1) = 1 + 0 + 1 - 3 = -1 but K(1,0) = 1 + 7 +
    // 0 - 3 = 5, so swapped indices or a wrong transpose show up. The blocks off the diagonal are
    // filled as well.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            K[r * n + c] = 1.0 + r * 7 + c * c - (r == c ? 0 : 3);
    // B = blockdiag(T, T); full products B·K·Bᵀ and Bᵀ·K·B.
    std::vector<double> B(n * n, 0.0);
    for (int blk = 0; blk < n; blk += 3)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                B[(blk + r) * n + blk + c] = T[3 * r + c];
    // Plain fourfold sum, slow but independent of the block-wise structure. With transposeFirst it
    // yields Bᵀ·K·B, otherwise B·K·Bᵀ.
    auto product = [&](bool transposeFirst) {
        std::vector<double> out(n * n, 0.0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k)
                    for (int l = 0; l < n; ++l) {
                        double left = transposeFirst ? B[k * n + i] : B[i * n + k];
                        double right = transposeFirst ? B[l * n + j] : B[j * n + l];
                        out[i * n + j] += left * K[k * n + l] * right;
                    }
        return out;
    };
    for (int sense : {-1, +1}) {
        SCOPED_TRACE(sense);
        std::vector<double> M = K;
        zadi_trans_mat(M.data(), T, n, sense);
        std::vector<double> expect = product(sense > 0);
        // Entries of K reach 61 and pass through two products, hence a wider tolerance than the
        // default.
        expect_near(M.data(), expect.data(), n * n, 1e-11);
        zadi_trans_mat(M.data(), T, n, -sense);
        expect_near(M.data(), K.data(), n * n, 1e-11);
    }
}

TEST(ZadiMatrixTest, DofPackingByFlags) {
    struct Case {
        const char *system;
        char flags[6];
        std::vector<double> packed;
        std::vector<double> unpacked; // from 7, 8, … with fill -1
    };
    const Case cases[] = {
        {"plane frame", {1, 0, 1, 0, 1, 0}, {1, 3, 5}, {7, -1, 8, -1, 9, -1}},
        {"grillage", {0, 0, 1, 1, 1, 0}, {3, 4, 5}, {-1, -1, 7, 8, 9, -1}},
        {"space frame", {1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
        {"nothing", {0, 0, 0, 0, 0, 0}, {}, {-1, -1, -1, -1, -1, -1}},
    };
    const double ex[6] = {1, 2, 3, 4, 5, 6};
    const int exInt[6] = {1, 2, 3, 4, 5, 6};
    const double src[6] = {7, 8, 9, 10, 11, 12};
    const int srcInt[6] = {7, 8, 9, 10, 11, 12};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        double packed[6] = {};
        // The return value is the number of set flags, and only that many leading entries are
        // compared. Flags 1,0,1,0,1,0 keep entries 1, 3 and 5 and give 3.
        int n = zadi_dof_pack(ex, packed, c.flags);
        EXPECT_EQ(std::vector<double>(packed, packed + n), c.packed);
        int packedInt[6] = {};
        EXPECT_EQ(zadi_dof_pack_int(exInt, packedInt, c.flags), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(packedInt[i], static_cast<int>(c.packed[i]));

        double out[6];
        // Unpacking reads the source without gaps: 7, 8, 9 land at positions 0, 2 and 4 and the
        // fill value goes in between. The result is 1 even when no flag is set, so it is not a
        // count.
        EXPECT_EQ(zadi_dof_unpack(src, c.flags, out, -1.0), 1);
        EXPECT_EQ(std::vector<double>(out, out + 6), c.unpacked);
        int outInt[6];
        EXPECT_EQ(zadi_dof_unpack_int(srcInt, c.flags, outInt, -1), 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(outInt[i], static_cast<int>(c.unpacked[i]));
    }
    // The plane-frame example with fill 0.
    const char plane[6] = {1, 0, 1, 0, 1, 0};
    double out[6];
    zadi_dof_unpack(src, plane, out, 0.0);
    EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{7, 0, 8, 0, 9, 0}));
}

TEST(ZadiMatrixTest, MatmulColumnByColumn) {
    // A = [1 2 3; 4 5 6] (2×3), B = [7 8; 9 10; 11 12] (3×2), A·B = [58 64; 139 154].
    const double A[6] = {1, 4, 2, 5, 3, 6};
    const double B[6] = {7, 9, 11, 8, 10, 12};
    double C[4] = {};
    // The sizes are rows of A, the shared dimension, and columns of B. C is stored by columns too:
    // C[0] = 1·7 + 2·9 + 3·11 = 58, and C[1] = 139 is the entry below it.
    zadi_matmul(A, B, C, 2, 3, 2);
    const double expect[4] = {58, 139, 64, 154};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(C[i], expect[i]);
}

TEST(ZadiMatrixTest, MatmulFromTheRight) {
    // M shifts entry k to column k + 1 (cyclic) and doubles it; each row of S becomes row · M.
    std::vector<double> M(144, 0.0);
    for (int k = 0; k < 12; ++k)
        M[12 * k + (k + 1) % 12] = 2.0;
    std::vector<double> S(24);
    for (int i = 0; i < 24; ++i)
        S[i] = i + 1;
    zadi_matmul_rechts(M.data(), S.data(), 2);
    // Entry j of the result is twice the entry before it, and (j + 11) % 12 is j - 1 with
    // wrap-around. In row 0, column 1 becomes 2·1 = 2 and column 0 becomes 2·12 = 24. A product
    // with the transpose would shift the other way.
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(S[12 * row + j], 2.0 * (12 * row + (j + 11) % 12 + 1)) << row << " " << j;
}

TEST(ZadiMatrixTest, SubMatrix) {
    // Source 3×4: entry (r, c) = 10 r + c (1-based).
    double src[12];
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            src[(r - 1) * 4 + c - 1] = 10 * r + c;
    struct Case {
        const char *what;
        int dm, dn, r0, c0, nr, nc, result;
    };
    // Start row and column count from 1, and dm × dn is the size of the target. "rows past the
    // end" asks for rows 3 and 4 of a source with three rows, so the whole call is refused instead
    // of copying a part.
    const Case cases[] = {
        {"2x2 at (2,3)", 3, 3, 2, 3, 2, 2, 1},      {"whole", 3, 4, 1, 1, 3, 4, 1},
        {"rows past the end", 3, 3, 3, 1, 2, 2, 0}, {"columns past the end", 3, 3, 1, 4, 1, 2, 0},
        {"target too small", 1, 3, 1, 1, 2, 2, 0},  {"row 0", 3, 3, 0, 1, 1, 1, 0},
        {"empty block", 3, 3, 1, 1, 0, 1, 0},       {"target without columns", 3, 0, 1, 1, 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> dst(12, -1.0);
        EXPECT_EQ(zadi_teilmatrix(src, dst.data(), 3, 4, c.dm, c.dn, c.r0, c.c0, c.nr, c.nc), c.result);
        if (c.result == 0) {
            EXPECT_EQ(dst, std::vector<double>(12, -1.0)); // nothing copied
            continue;
        }
        for (int i = 0; i < c.dm; ++i)
            for (int j = 0; j < c.dn; ++j) {
                // The target's row stride is dn, not nc. For "2x2 at (2,3)" the values 23, 24, 33,
                // 34 go to indices 0, 1, 3, 4, and target entries outside the block keep their -1.
                double expect = i < c.nr && j < c.nc ? 10 * (c.r0 + i) + c.c0 + j : -1.0;
                EXPECT_EQ(dst[i * c.dn + j], expect) << i << " " << j;
            }
    }
}

} // namespace
