/*
 * Carries the state of a beam member from its start to its end and turns it into equations for the
 * unknown end forces. MELEIN transports unit start states and the loads through start springs,
 * sub-elements and end springs, then lets MEGLOE solve the result. MELAUS repeats the walk with
 * known start states, one column per load case, and hands the state to a callback at each output
 * point. Both rely on MemberLoadEffect, which gives a load's share at the end of a stretch, so
 * loads are added after the field matrix has been applied.
 */
#include "quarn/analysis/MemberTransfer.h"

#include "quarn/base/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quarn {

namespace {

// Flexibility of a released end: large enough to pass almost no force, yet finite, so that the
// matrices stay computable.
constexpr double kRelease = 1.0e10;

// T(l, EA, EI)·z.
void Field(Column &z, double l, double EA, double EI) {
    const double l2 = l * l, l3 = l2 * l;
    // The order matters because z is changed in place: w needs the old φ and M, φ needs the old M,
    // and M is therefore updated last.
    z[0] += l / EA * z[3];
    z[1] += -l * z[2] - l3 / (6 * EI) * z[4] - l2 / (2 * EI) * z[5];
    z[2] += l2 / (2 * EI) * z[4] + l / EI * z[5];
    z[5] += l * z[4];
}

// The part [xa, xb] of the stretch [x0, x1] that the load [a, b] covers; false when none.
bool Covered(double a, double b, double x0, double x1, double &xa, double &xb) {
    xa = std::max(x0, a);
    xb = std::min(x1, b);
    return xa < xb;
}

} // namespace

double SpringFlexibility(float c) {
    if (c > 0.0f)
        return 1.0 / c;
    if (c == 0.0f)
        return kRelease;
    return 0.0;
}

void MEMAMU_T(Matrix6 &B, double l, double EA, double EI) {
    for (Column &z : B)
        Field(z, l, EA, EI);
}

void MEMAMU_H(Matrix6 &B, double f1, double f2, double f3) {
    for (Column &z : B) {
        z[0] += f1 * z[3];
        z[1] += f2 * z[4];
        z[2] += f3 * z[5];
    }
}

Column MemberLoadEffect(const SUSISTAB &rec, int n, double x0, double x1, double EA, double EI, double alphaT,
                        double h) {
    // Stays zero when the load does not touch the stretch, so callers can add the result
    // unconditionally.
    Column v{};
    const int kind = rec.LART(n);
    const double p1 = rec.P(1, n), p2 = rec.P(2, n), p3 = rec.P(3, n), p4 = rec.P(4, n);
    const double p5 = rec.P(5, n), p6 = rec.P(6, n);
    double xa = 0.0, xb = 0.0;
    if (kind == 2 || kind == 3) {
        const double a = p1;
        // The half-open range counts a load on the border of two sub-elements once, in the one
        // that starts there.
        if (!(x0 <= a && a < x1))
            return v;
        const double d = x1 - a;
        if (kind == 2) {
            const double PX = p2, PZ = p3, M = p4;
            // This is the jump (0, 0, 0, -PX, -PZ, -M) at the load carried over the remaining
            // distance d by the same terms as in Field.
            v = {-d * PX / EA, (d * d * M / 2 + d * d * d * PZ / 6) / EI, -(d * M + d * d * PZ / 2) / EI, -PX, -PZ,
                 -d * PZ - M};
        } else {
            // A jump in u, w and φ at a; the kink p4 tilts the rest of the stretch, which changes
            // w by -d * p4 but causes no forces.
            v = {p2, p3 - d * p4, p4, 0.0, 0.0, 0.0};
        }
        return v;
    }
    if (!Covered(p1, p2, x0, x1, xa, xb))
        return v;
    const double c = xb - xa;
    if (kind == 4) {
        const double t1 = p3, t2 = p4;
        // The mean of t1 and t2 stretches the axis, their difference over h bends it; no force
        // arises within the stretch itself.
        v = {(t1 + t2) * alphaT * c / 2,
             -(t1 - t2) * alphaT * c * c / (2 * h),
             (t1 - t2) * alphaT * c / h,
             0.0,
             0.0,
             0.0};
    } else {
        // The load is stored as slope and constant over the member coordinate, so its end values
        // are taken at the covered part. With pza = pzb = 6 and c = 2, V changes by -12 and M by
        // -(12 + 6) * 4 / 6 = -12.
        const double pxa = p3 * xa + p4, pxb = p3 * xb + p4;
        const double pza = p5 * xa + p6, pzb = p5 * xb + p6;
        const double c2 = c * c, c3 = c2 * c, c4 = c3 * c;
        v = {-(2 * pxa + pxb) * c2 / (6 * EA),
             (4 * pza + pzb) * c4 / (120 * EI),
             -(3 * pza + pzb) * c3 / (24 * EI),
             -(pxa + pxb) * c / 2,
             -(pza + pzb) * c / 2,
             -(2 * pza + pzb) * c2 / 6};
    }
    // The vector so far holds at xb, where the load ends; the unloaded remainder still has to
    // carry it to x1.
    const double rest = x1 - xb;
    if (rest > 0.001)
        Field(v, rest, EA, EI);
    return v;
}

void MEGLOE(Matrix6 &B) {
    const size_t n = B.size();
    // The rows hold displacements and forces, whose units differ by the member's stiffness: a pivot is measured
    // against its own row, so that the test does not depend on the size of the section.
    std::array<double, 6> largest{};
    for (size_t c = 0; c < 6; ++c)
        for (size_t r = 0; r < 6; ++r)
            largest[r] = std::max(largest[r], std::fabs(B[c][r]));
    for (size_t c = 0; c < 6; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < 6; ++r)
            if (std::fabs(B[c][r]) > std::fabs(B[c][p]))
                p = r;
        const double pivot = B[c][p];
        // The negated comparison also catches a NaN pivot, and the test for 0 catches a row of
        // zeros, where 0 >= 0 would pass.
        if (!(std::fabs(pivot) >= 1e-12 * largest[p]) || pivot == 0.0)
            MELDSTOP1(18, "unzulässiges System: das System ist verschieblich");
        if (p != c) {
            for (Column &z : B)
                std::swap(z[c], z[p]);
            // The row scale has to move with its row, or later pivots would be measured against
            // the wrong one.
            std::swap(largest[c], largest[p]);
        }
        for (size_t j = c; j < n; ++j)
            B[j][c] /= pivot;
        for (size_t r = 0; r < 6; ++r) {
            if (r == c)
                continue;
            // A copy is needed, since the first pass of the inner loop sets B[c][r] to zero. Rows
            // above the pivot are cleared too, so no back substitution follows.
            const double f = B[c][r];
            if (f == 0.0)
                continue;
            for (size_t j = c; j < n; ++j)
                B[j][r] -= f * B[j][c];
        }
    }
}

Matrix6 MELEIN(const SUSISTAB &rec, const MemberData &data) {
    const int nl = rec.NL;
    Matrix6 B(static_cast<size_t>(nl) + 10, Column{});
    // Columns 0 to 2 are unit start forces N, V, M, columns 6 to 8 unit start displacements u, w,
    // φ; from column 10 on there is one column per load.
    B[0][3] = B[1][4] = B[2][5] = 1.0;
    B[6][0] = B[7][1] = B[8][2] = 1.0;
    MEMAMU_H(B, data.flex[0], data.flex[1], data.flex[2]);
    double x0 = 0.0;
    for (const SubElement &s : data.sub) {
        const double x1 = x0 + s.length;
        MEMAMU_T(B, s.length, s.EA, s.EI);
        for (int n = 1; n <= nl; ++n) {
            const Column v = MemberLoadEffect(rec, n, x0, x1, s.EA, s.EI, data.alphaT, s.h);
            Column &col = B[static_cast<size_t>(9 + n)];
            for (size_t r = 0; r < 6; ++r)
                col[r] += v[r];
        }
        x0 = x1;
    }
    MEMAMU_H(B, data.flex[3], data.flex[4], data.flex[5]);
    // These columns belong to the end state and are set only after the transport, which would
    // otherwise alter them. Column 9 is the end rotation, 3 to 5 are the end forces; end u and w
    // have no column and so count as zero.
    B[9][2] = -1.0;
    B[3][3] = B[4][4] = B[5][5] = -1.0;
    MEGLOE(B);
    return B;
}

void MemberStep(const SUSISTAB &rec, const MemberData &data, const SubElement &s, Matrix6 &D, double x0, double x1,
                double length) {
    MEMAMU_T(D, length, s.EA, s.EI);
    for (int n = 1; n <= rec.NL; ++n) {
        // Several loads may share a load case and add up in its column; a load whose case has no
        // column in D is skipped.
        const int lc = rec.LF(n);
        if (lc < 1 || static_cast<size_t>(lc) > D.size())
            continue;
        const Column v = MemberLoadEffect(rec, n, x0, x1, s.EA, s.EI, data.alphaT, s.h);
        Column &col = D[static_cast<size_t>(lc - 1)];
        for (size_t r = 0; r < 6; ++r)
            col[r] += v[r];
    }
}

void MELAUS(const SUSISTAB &rec, const MemberData &data, Matrix6 &D,
            const std::function<void(double x, int k, const Matrix6 &D)> &out) {
    // Only the start springs are applied here, so the last output shows the state in front of the
    // end springs.
    MEMAMU_H(D, data.flex[0], data.flex[1], data.flex[2]);
    int k = 1;
    out(0.0, k, D);
    const int ne = static_cast<int>(data.sub.size());
    if (ne == 0 || rec.NT == 0)
        return;
    const double L = rec.L;
    // The size of NT sets the number of equal parts, its sign whether sub-element ends are output
    // as well. With L = 6, sub-elements 2.5 and 3.5 and NT = 3, output falls at 0, 2, 2.5, 4 and
    // 6; with NT = -3 the point 2.5 is dropped.
    const double delta = L / std::abs(rec.NT);
    double xo = delta, x = 0.0;
    int i = 1;
    double rest = data.sub[0].length;
    // Each pass moves x forward; the guard only stops a walk over lengths that never reach L.
    for (int guard = 0; guard < 100000; ++guard) {
        // Taken before i moves on, so that the step uses the section it actually runs through.
        const SubElement &s = data.sub[static_cast<size_t>(i - 1)];
        const double xPrev = x;
        const double y = x + rest;
        double step = 0.0;
        bool output = false;
        // The output point lies inside the sub-element: stop there and keep the remainder for the
        // next pass.
        if (y > xo) {
            step = xo - x;
            x = xo;
            xo += delta;
            rest = y - x;
            output = true;
        } else if (y == xo) {
            step = rest;
            x = y;
            output = true;
            if (i < ne) {
                ++i;
                rest = data.sub[static_cast<size_t>(i - 1)].length;
                xo += delta;
            }
        } else {
            step = rest;
            x = y;
            output = rec.NT > 0;
            if (i < ne) {
                ++i;
                rest = data.sub[static_cast<size_t>(i - 1)].length;
            }
        }
        MemberStep(rec, data, s, D, xPrev, x, step);
        if (output)
            out(x, ++k, D);
        // The tolerance ends the walk when the summed lengths fall a rounding error short of L.
        if (L <= x * 1.00001)
            break;
    }
}

} // namespace quarn
