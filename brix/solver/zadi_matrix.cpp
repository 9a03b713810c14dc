/*
 * Rotates vectors and matrices between axis systems, packs six-component values by active DOF, and
 * multiplies or copies small dense matrices. The routines work on the caller's arrays and share no
 * state; both vector rotations end in rotate3, which handles one triple. Matrices are stored row
 * by row except in zadi_matmul, which reads and writes columns. Mind the sense argument: +1
 * applies the transpose in zadi_trans_vec but the matrix itself in zadi_trans_vec3.
 */
#include "brix/solver/zadi_matrix.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Sines and cosines this small are rounding noise of a right angle; they count as exactly 0.
double clean(double v) {
    // The cosine of pi/2 comes out near 6e-17; left in place, it would add tiny cross terms to
    // members parallel to an axis.
    return std::fabs(v) < 1e-5 ? 0.0 : v;
}

// out = T·w (transposed = false) or Tᵀ·w (transposed = true), w a triple; out may be w.
void rotate3(double *w, const double *T, bool transposed) {
    // The input is copied because w is overwritten while later rows still need all three values.
    double in[3] = {w[0], w[1], w[2]};
    for (int r = 0; r < 3; ++r) {
        double s = 0.0;
        for (int c = 0; c < 3; ++c)
            s += (transposed ? T[3 * c + r] : T[3 * r + c]) * in[c];
        w[r] = s;
    }
}

} // namespace

void zadi_rot_winkel(double a, double b, double c, double T[9]) {
    double sa = clean(std::sin(a));
    double ca = clean(std::cos(a));
    double sb = clean(std::sin(b));
    double cb = clean(std::cos(b));
    double sc = clean(std::sin(c));
    double cc = clean(std::cos(c));
    // Example: a = b = 0 and c = pi/2 give the rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1), so the
    // first local axis points along global y.
    T[0] = cc * cb;
    T[1] = sc * cb;
    T[2] = -sb;
    T[3] = sb * sa * cc - sc * ca;
    T[4] = sb * sa * sc + cc * ca;
    T[5] = cb * sa;
    T[6] = sb * ca * cc + sc * sa;
    T[7] = sb * ca * sc - cc * sa;
    T[8] = cb * ca;
}

double *zadi_stab_rotation(double T[9], const double winkel[3]) {
    double R[9];
    zadi_rot_winkel(winkel[0], winkel[1], winkel[2], R);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            T[3 * r + c] = R[3 * c + r];
    return T;
}

void zadi_trans_vec(double *v, const double *T, int len, int count, int sense) {
    if (len < 3 || count < 1)
        return;
    // Vector i starts at i · len; the 64-bit product keeps large counts from overflowing.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j + 3 <= len; j += 3)
            rotate3(v + static_cast<int64_t>(i) * len + j, T, sense > 0);
}

void zadi_trans_vec3(double *v, const double *T, int count, int sense) {
    for (int j = 0; j + 3 <= count; j += 3)
        rotate3(v + j, T, sense <= 0);
}

void zadi_trans_mat(double *K, const double *T, int n, int sense) {
    if (n < 3)
        return;
    // Per 3×3 block: sense -1 T·Kb·Tᵀ, sense +1 Tᵀ·Kb·T. With L the left factor: L·Kb·Lᵀ.
    double L[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            L[3 * r + c] = sense > 0 ? T[3 * c + r] : T[3 * r + c];
    // B is block diagonal, so each 3×3 block can be rotated by itself without the others.
    for (int br = 0; br + 3 <= n; br += 3) {
        for (int bc = 0; bc + 3 <= n; bc += 3) {
            // The product L · Kb is completed here before the block is overwritten, which allows
            // the rotation in place.
            double tmp[9] = {};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 3; ++k)
                        tmp[3 * r + c] += L[3 * r + k] * K[static_cast<int64_t>(br + k) * n + bc + c];
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    // L is read with its indices swapped in this sum, which makes the right factor
                    // Lᵀ.
                    double s = 0.0;
                    for (int k = 0; k < 3; ++k)
                        s += tmp[3 * r + k] * L[3 * c + k];
                    K[static_cast<int64_t>(br + r) * n + bc + c] = s;
                }
            }
        }
    }
}

int zadi_dof_pack(const double ex[6], double *packed, const char flags[6]) {
    // Flags 1, 0, 1, 0, 0, 1 copy ex[0], ex[2] and ex[5] to the front of packed and return 3.
    int n = 0;
    for (int i = 0; i < 6; ++i)
        if (flags[i] != 0)
            packed[n++] = ex[i];
    return n;
}

int zadi_dof_pack_int(const int ex[6], int *packed, const char flags[6]) {
    int n = 0;
    for (int i = 0; i < 6; ++i)
        if (flags[i] != 0)
            packed[n++] = ex[i];
    return n;
}

int zadi_dof_unpack(const double *packed, const char flags[6], double ex[6], double fill) {
    // Reverses the packing only with the same flags, since n advances just at active slots.
    int n = 0;
    for (int i = 0; i < 6; ++i)
        ex[i] = flags[i] != 0 ? packed[n++] : fill;
    return 1;
}

int zadi_dof_unpack_int(const int *packed, const char flags[6], int ex[6], int fill) {
    int n = 0;
    for (int i = 0; i < 6; ++i)
        ex[i] = flags[i] != 0 ? packed[n++] : fill;
    return 1;
}

void zadi_matmul(const double *A, const double *B, double *C, int m, int n, int p) {
    for (int j = 0; j < p; ++j) {
        for (int i = 0; i < m; ++i) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += A[i + static_cast<int64_t>(k) * m] * B[k + static_cast<int64_t>(j) * n];
            C[i + static_cast<int64_t>(j) * m] = s;
        }
    }
}

void zadi_matmul_rechts(const double *M, double *S, int count) {
    for (int row = 0; row < count; ++row) {
        double *s = S + static_cast<int64_t>(row) * 12;
        double in[12];
        // Each new entry needs the whole old row, so the row is saved before it is overwritten.
        std::memcpy(in, s, sizeof in);
        for (int j = 0; j < 12; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 12; ++k)
                sum += in[k] * M[12 * k + j];
            s[j] = sum;
        }
    }
}

int zadi_teilmatrix(const double *src, double *dst, int m, int n, int dm, int dn, int r0, int c0, int nr, int nc) {
    if (m < 1 || n < 1 || dm < 1 || dn < 1 || nr < 1 || nc < 1 || r0 < 1 || c0 < 1)
        return 0;
    // Computed in 64 bits so that large arguments cannot overflow and pass the test. Rows 3 to 4
    // of a source with m = 4 just fit: 3 + 2 - 1 = 4.
    if (static_cast<int64_t>(r0) + nr - 1 > m || static_cast<int64_t>(c0) + nc - 1 > n || nr > dm || nc > dn)
        return 0;
    // Target rows are dn apart and only nr × nc entries are written; the rest of dst keeps its
    // contents.
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nc; ++j)
            dst[static_cast<int64_t>(i) * dn + j] = src[static_cast<int64_t>(r0 - 1 + i) * n + (c0 - 1 + j)];
    return 1;
}
