/*
 * Finds the lowest eigenfrequencies and mode shapes by subspace iteration on a skyline stiffness
 * matrix and a diagonal mass matrix. All state sits in the single object g, so one problem can be
 * held at a time. zadi_eigenfrequenzen is the entry: a start command sizes the storage from the
 * database, later commands add element, support and mass values, and the solve command decomposes
 * a copy of K, iterates and writes the DYNA records. Shapes can then be fetched node by node until
 * the end command clears g. Each iteration reduces the problem to a small dense one that
 * zadi_eigen_jacobi solves.
 */
#include "brix/solver/zadi_eigen.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace zadi_eigen_testing {
// When set, it is called in each iteration with both projected matrices before the Jacobi solution
// and may change them; when empty, it is skipped.
std::function<void(std::vector<double> &, std::vector<double> &, int)> projektion;
} // namespace zadi_eigen_testing

namespace {

// Largest relative change of a requested eigenvalue between two iterations that counts as
// converged.
constexpr double kSubTol = 1e-8;
// Reaching this count triggers the closing pass, so at most 41 passes run.
constexpr int kSubMax = 40;
constexpr double kJacTol = 1e-6;
constexpr int kJacMax = 12;
// Absolute limit, not scaled to the stiffness: a pivot at or below it counts as not positive.
constexpr double kPosDef = 1e-15;
// Ratio of support spring to mass from which the mass is left out: mass 5 on a spring of 1e12
// gives 2e11 and is dropped, on 1e9 it gives 2e8 and stays.
constexpr double kAnregung = 1e10;

// The solver's storage; separate arrays for the sections of one allocation.
struct Eigen {
    // Set as the last step of a complete start, so an early return there leaves the solver
    // refusing all other commands.
    bool aktiv = false;
    // Set once the DYNA records are written; until then the shapes read as zero.
    bool geloest = false;
    int fw = 0;
    int neq = 0;
    // Number of requested modes; the solution lowers it when fewer DOFs are excited.
    int nroot = 0;
    // Number of iteration vectors, at least nroot once the solution has set it.
    int nc = 0;
    std::vector<int> slot;                   // expanded slot of each local DOF of a node
    std::vector<int> knoten;                 // node number per node position
    std::vector<std::array<int, 2>> element; // node positions of each element
    // maxa[c] is the place of the diagonal of column c in K; the entries above the diagonal follow
    // it upwards.
    std::vector<int> maxa;                   // 1-based, neq + 2 entries
    std::vector<double> K;                   // skyline, 1-based
    std::vector<double> M;                   // mass diagonal, equation 0 … neq-1
    std::vector<double> feder;               // support-spring diagonal
    std::vector<double> R;                   // iteration vectors, column j at j·neq
    std::vector<double> eigv;                // eigenvalues, ascending after the solution
};

Eigen g;

void zuruecksetzen() {
    g = Eigen{};
}

// Address of K(r, c), r ≤ c, 1-based; 0 when outside the skyline.
int adresse(int r, int c) {
    if (r > c)
        std::swap(r, c);
    // The column height is the gap to the next diagonal minus the diagonal itself. For a full 3 ×
    // 3 matrix maxa is 1, 2, 4, 7, so K(1, 3) lies at 4 + 2 = 6.
    const int hoehe = g.maxa[c + 1] - g.maxa[c] - 1;
    if (c - r > hoehe)
        return 0;
    return g.maxa[c] + (c - r);
}

// Adds the active rows and columns of a global matrix (ld × ld, row by row) of the given nodes to K.
void addiere(const double *werte, int ld, const std::vector<int> &positionen, bool feder) {
    std::vector<int> lm;
    std::vector<int> zeile;
    for (size_t k = 0; k < positionen.size(); ++k)
        for (int j = 0; j < g.fw; ++j) {
            // Pairs each equation with its row in the six-DOF layout of the input. With slots {0,
            // 2, 4}, DOF j = 1 of a second node at position 3 becomes equation 3 · 3 + 1 + 1 = 11
            // and reads row 6 + 2 = 8.
            lm.push_back(positionen[k] * g.fw + j + 1);
            zeile.push_back(static_cast<int>(k) * 6 + g.slot[j]);
        }
    for (size_t a = 0; a < lm.size(); ++a)
        for (size_t b = 0; b < lm.size(); ++b) {
            // The skyline holds one triangle, so each symmetric pair is added once, from its upper
            // entry.
            if (lm[a] > lm[b])
                continue;
            const int adr = adresse(lm[a], lm[b]);
            const double v = werte[zeile[a] * ld + zeile[b]];
            if (adr > 0)
                g.K[adr] += v;
            if (feder && a == b)
                g.feder[lm[a] - 1] += v;
        }
}

int starten(int anzahl) {
    // Clears everything first, so that a start never builds on an earlier run. It returns 0 even
    // when it gives up; whether the solver is ready shows in zadi_eigen_aktiv.
    zuruecksetzen();
    const ZadiRec &zadi = zadi_state.zadi;
    zadi_status(21, 1, 6, "");
    if (anzahl < 0)
        return 0;
    g.fw = zadi.dof;
    for (int i = 0; i < 6; ++i)
        if (zadi.dof_flags[i] != 0)
            g.slot.push_back(i);
    // The dof count and the number of set flags must agree, since equation numbers use the one and
    // the slots the other.
    if (g.fw <= 0 || static_cast<int>(g.slot.size()) != g.fw)
        return 0;
    const int nkoor = dbm_nrec(KAP_KNOT);
    g.neq = nkoor * g.fw;
    g.nroot = std::min(anzahl, g.neq);
    if (g.nroot <= 0)
        return 0;
    g.nc = g.nroot;

    // Node positions from the first equations of the numbered nodes.
    g.knoten.assign(nkoor, 0);
    std::unordered_map<int, int> position;
    // Falls back to the record count when the chapter has no sort entries.
    const int nsrt = dbm_nsrt(KAP_KNOT) > 0 ? dbm_nsrt(KAP_KNOT) : nkoor;
    for (int p = 1; p <= nsrt; ++p) {
        KnotRec k{};
        if (dbm_sget(KAP_KNOT, p, &k) == 0 || k.first_eq < 0)
            continue;
        const int pos = k.first_eq / g.fw;
        if (pos < nkoor) {
            g.knoten[pos] = k.number;
            position[k.number] = pos;
        }
    }
    auto pos_von = [&](int nummer) {
        const auto it = position.find(nummer);
        return it == position.end() ? 0 : it->second;
    };
    zadi_status(21, 2, 6, "");
    const int nstab = dbm_nsrt(KAP_STAB) > 0 ? dbm_nsrt(KAP_STAB) : dbm_nrec(KAP_STAB);
    for (int i = 1; i <= nstab; ++i) {
        StabRec s{};
        // The place in this list is the index expected by the element command: members in sort
        // order first, then the couplings. A record that cannot be read takes no index.
        if (dbm_sget(KAP_STAB, i, &s) != 0)
            g.element.push_back({pos_von(s.node_a), pos_von(s.node_b)});
    }
    const int nkopp = dbm_nsrt(KAP_KOPP) > 0 ? dbm_nsrt(KAP_KOPP) : dbm_nrec(KAP_KOPP);
    for (int i = 1; i <= nkopp; ++i) {
        KoppRec k{};
        if (dbm_sget(KAP_KOPP, i, &k) != 0)
            g.element.push_back({pos_von(k.node_a), pos_von(k.node_b)});
    }

    // Column heights from the lm vectors; every node's own block is held as well.
    std::vector<int> mht(g.neq + 1, 0);
    // Each equation's column must reach up to the smallest equation it is coupled with. With 3
    // DOFs per node, an element between positions 0 and 2 couples 1 to 3 with 7 to 9, so column 9
    // gets height 8.
    auto halte = [&](const std::vector<int> &lm) {
        const int m0 = *std::min_element(lm.begin(), lm.end());
        for (int e : lm)
            mht[e] = std::max(mht[e], e - m0);
    };
    for (const auto &el : g.element) {
        std::vector<int> lm;
        for (int p : el)
            for (int j = 1; j <= g.fw; ++j)
                lm.push_back(p * g.fw + j);
        halte(lm);
    }
    for (int p = 0; p < nkoor; ++p) {
        std::vector<int> lm;
        for (int j = 1; j <= g.fw; ++j)
            lm.push_back(p * g.fw + j);
        halte(lm);
    }
    zadi_status(21, 3, 6, "");
    g.maxa.assign(g.neq + 2, 0);
    g.maxa[1] = 1;
    if (g.neq >= 1)
        g.maxa[2] = 2;
    // From column 2 on, each column keeps at least one entry above its diagonal, even when nothing
    // is coupled there.
    for (int i = 2; i <= g.neq; ++i)
        g.maxa[i + 1] = g.maxa[i] + std::max(mht[i], 1) + 1;
    const int nwk = g.maxa[g.neq + 1] - g.maxa[1];
    g.K.assign(nwk + 1, 0.0);
    g.M.assign(g.neq, 0.0);
    g.feder.assign(g.neq, 0.0);
    g.R.assign(static_cast<size_t>(g.neq) * g.nc, 0.0);
    g.eigv.assign(g.nc, 0.0);
    g.aktiv = true;
    return 0;
}

// LDLᵀ of the skyline in place; the last equation (1-based) whose diagonal is not positive, 0 when none.
int zerlegen(std::vector<double> &a) {
    const std::vector<int> &maxa = g.maxa;
    int fehler = 0;
    for (int n = 1; n <= g.neq; ++n) {
        const int kn = maxa[n];
        const int kl = kn + 1;
        const int ku = maxa[n + 1] - 1;
        const int kh = ku - kl;
        // A DOF without any stiffness is passed over rather than reported; loesen later gives it
        // the value 0.
        if (a[kn] == 0.0)
            continue;
        if (kh > 0) {
            // Reduces the column from the second entry downwards by the products of the columns
            // already finished; the topmost entry needs no reduction.
            int k = n - kh;
            int ic = 0;
            int klt = ku;
            for (int j = 1; j <= kh; ++j) {
                ++ic;
                --klt;
                const int ki = maxa[k];
                const int nd = maxa[k + 1] - ki - 1;
                if (nd > 0) {
                    const int kk = std::min(ic, nd);
                    double c = 0.0;
                    for (int l = 1; l <= kk; ++l)
                        c += a[ki + l] * a[klt + l];
                    a[klt] -= c;
                }
                ++k;
            }
        }
        if (kh >= 0) {
            int k = n;
            double b = 0.0;
            for (int kk = kl; kk <= ku; ++kk) {
                --k;
                const int ki = maxa[k];
                // Divides by the pivot to get the factor of L, while b still uses the undivided
                // entry. For K = (4, 2; 2, 3): c = 2 / 4 = 0.5, b = 1, and the second pivot
                // becomes 3 − 1 = 2.
                const double c = a[ki] != 0.0 ? a[kk] / a[ki] : 0.0;
                b += c * a[kk];
                a[kk] = c;
            }
            a[kn] -= b;
        }
        // The decomposition goes on after a bad pivot, so a later one replaces the number.
        if (a[kn] - kPosDef <= 0.0)
            fehler = n;
    }
    return fehler;
}

// Forward reduction and back substitution of v (0-based, neq) on the decomposed skyline.
void loesen(const std::vector<double> &a, double *v) {
    const std::vector<int> &maxa = g.maxa;
    const int nn = g.neq;
    // Forward reduction with the columns of L. With the factors of (4, 2; 2, 3) and v = (4, 4) it
    // gives (4, 2), the pivots 4 and 2 turn that into (1, 1), and the back substitution ends at
    // (0.5, 1).
    for (int n = 1; n <= nn; ++n) {
        const int kl = maxa[n] + 1;
        const int ku = maxa[n + 1] - 1;
        if (ku - kl >= 0) {
            int k = n;
            double c = 0.0;
            for (int kk = kl; kk <= ku; ++kk) {
                --k;
                c += a[kk] * v[k - 1];
            }
            v[n - 1] -= c;
        }
    }
    for (int n = 1; n <= nn; ++n) {
        const double d = a[maxa[n]];
        // After a decomposition without error a pivot is either positive or exactly 0; the product
        // then yields 0 where a division would not be finite.
        v[n - 1] = d > 0.0 ? v[n - 1] / d : v[n - 1] * d;
    }
    int n = nn;
    for (int l = 2; l <= nn; ++l) {
        const int kl = maxa[n] + 1;
        const int ku = maxa[n + 1] - 1;
        if (ku - kl >= 0) {
            int k = n;
            for (int kk = kl; kk <= ku; ++kk) {
                --k;
                v[k - 1] -= a[kk] * v[n - 1];
            }
        }
        --n;
    }
}

// Starting vectors: the mass diagonal, then unit vectors at the largest mass-to-stiffness ratios.
void startvektoren(const std::vector<double> &m) {
    const int nn = g.neq;
    const int nc = g.nc;
    std::fill(g.R.begin(), g.R.end(), 0.0);
    std::vector<double> w(nn, 0.0);
    for (int i = 0; i < nn; ++i) {
        g.R[i] = m[i];
        const double kii = g.K[g.maxa[i + 1]];
        if (kii != 0.0)
            w[i] = m[i] / kii;
    }
    // Moves the preferred position back for each vector, so that equal ratios do not cluster. With
    // 12 equations and 4 vectors L is 9, 6, 3, and if all ratios are equal these very equations
    // are chosen. An equation behind L wins only with a strictly larger ratio.
    const int nd = nn / nc;
    int L = nn - nd;
    for (int j = 2; j <= nc; ++j) {
        double rt = 0.0;
        int ij = 0;
        for (int i = 1; i <= L; ++i)
            if (w[i - 1] >= rt) {
                rt = w[i - 1];
                ij = i;
            }
        for (int i = std::max(L, 1); i <= nn; ++i)
            if (w[i - 1] > rt) {
                rt = w[i - 1];
                ij = i;
            }
        if (ij >= 1) {
            // Cleared so that this equation's ratio does not win again for the next vector.
            w[ij - 1] = 0.0;
            g.R[static_cast<size_t>(j - 1) * nn + (ij - 1)] = 1.0;
        }
        L -= nd;
    }
    // Unit vectors alone can leave whole families of modes out: in a straight beam the largest ratios are all
    // axial, and bending never enters an axial start vector. A small deterministic scatter over the masses gives
    // every vector a share of every mode.
    double mmax = 0.0;
    for (double v : m)
        mmax = std::max(mmax, v);
    // A fixed seed makes repeated runs give the same start vectors; the unsigned arithmetic wraps
    // by definition. r lies in [−1, 1), so the scatter stays within 0.1 and is 0 on DOFs without
    // mass.
    uint32_t zufall = 12345u;
    for (int j = 2; j <= nc && mmax > 0.0; ++j)
        for (int i = 0; i < nn; ++i) {
            zufall = zufall * 1664525u + 1013904223u;
            const double r = static_cast<double>(zufall >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            g.R[static_cast<size_t>(j - 1) * nn + i] += 0.1 * r * m[i] / mmax;
        }
}

double &at(std::vector<double> &A, int n, int i, int j) {
    return A[static_cast<size_t>(i) * n + j];
}

// Subspace iteration on the decomposed K; 0, or 4 when the projected problem fails.
int iterieren(const std::vector<double> &kd, const std::vector<double> &m) {
    const int nn = g.neq;
    const int nc = g.nc;
    std::vector<double> ar(static_cast<size_t>(nc) * nc);
    std::vector<double> br(static_cast<size_t>(nc) * nc);
    std::vector<double> q(static_cast<size_t>(nc) * nc);
    std::vector<double> lam(nc);
    std::vector<double> vorher(nc, 0.0);
    std::vector<double> x(static_cast<size_t>(nn) * nc);
    bool letzter = false;
    for (int it = 1;; ++it) {
        zadi_status(21, std::min(it, kSubMax), kSubMax, "");
        zadi_protokoll("Dynamische Berechnung", "", "Eigenfrequenzen Iteration");
        // From the second pass on R holds shapes and must become M·R, the right-hand side. The
        // start vectors already count as such a right-hand side, so the first pass leaves them
        // alone.
        if (it > 1)
            for (int j = 0; j < nc; ++j)
                for (int i = 0; i < nn; ++i)
                    g.R[static_cast<size_t>(j) * nn + i] *= m[i];
        for (int j = 0; j < nc; ++j) {
            double *xj = &x[static_cast<size_t>(j) * nn];
            std::copy(&g.R[static_cast<size_t>(j) * nn], &g.R[static_cast<size_t>(j) * nn] + nn, xj);
            loesen(kd, xj);
        }
        for (int i = 0; i < nc; ++i)
            for (int j = i; j < nc; ++j) {
                double sa = 0.0;
                double sb = 0.0;
                const double *xi = &x[static_cast<size_t>(i) * nn];
                const double *xj = &x[static_cast<size_t>(j) * nn];
                const double *rj = &g.R[static_cast<size_t>(j) * nn];
                for (int k = 0; k < nn; ++k) {
                    // Since K·x = R, the product xᵢ·Rⱼ is the projected stiffness without
                    // multiplying by K again. Only the upper triangle is filled, which is all the
                    // Jacobi solution reads; it overwrites both matrices, so they are rebuilt in
                    // each pass.
                    sa += xi[k] * rj[k];
                    sb += xi[k] * m[k] * xj[k];
                }
                at(ar, nc, i, j) = sa;
                at(br, nc, i, j) = sb;
            }
        if (zadi_eigen_testing::projektion)
            zadi_eigen_testing::projektion(ar, br, nc);
        if (zadi_eigen_jacobi(ar, br, nc, q, lam) != 0)
            return ZADI_EIGEN_FEHLER;
        // Ascending order by neighbour exchange, the projected vectors along.
        for (bool getauscht = true; getauscht;) {
            getauscht = false;
            for (int i = 0; i + 1 < nc; ++i)
                if (lam[i + 1] < lam[i]) {
                    std::swap(lam[i], lam[i + 1]);
                    for (int k = 0; k < nc; ++k)
                        std::swap(at(q, nc, k, i), at(q, nc, k, i + 1));
                    getauscht = true;
                }
        }
        // R := X·Q.
        for (int i = 0; i < nn; ++i)
            for (int j = 0; j < nc; ++j) {
                double s = 0.0;
                for (int k = 0; k < nc; ++k)
                    s += x[static_cast<size_t>(k) * nn + i] * at(q, nc, k, j);
                g.R[static_cast<size_t>(j) * nn + i] = s;
            }
        if (letzter)
            break;
        bool konvergiert = true;
        // Only the requested modes are tested, not the extra vectors. The negated comparison also
        // treats NaN as not converged.
        for (int i = 0; i < g.nroot; ++i)
            if (!(std::fabs(lam[i] - vorher[i]) <= kSubTol * std::fabs(lam[i])))
                konvergiert = false;
        // One more pass follows, and leaving it before the next multiplication by M keeps plain
        // shapes in R. The iteration limit ends the loop in the same way, also with result 0.
        if (konvergiert || it >= kSubMax)
            letzter = true;
        vorher = lam;
    }
    g.eigv = lam;
    return 0;
}

int schreiben(const std::vector<double> &m, double gesamt, const double richtung[3]) {
    const int nn = g.neq;
    const double pi = 4.0 * std::atan(1.0);
    // All requested eigenvalues are tested before the first record is written, so a failure here
    // writes none.
    for (int i = 0; i < g.nroot; ++i)
        if (!std::isfinite(g.eigv[i]) || g.eigv[i] < 0.0)
            return ZADI_EIGEN_FEHLER;
    for (int i = 0; i < g.nroot; ++i) {
        const double *phi = &g.R[static_cast<size_t>(i) * nn];
        DynaRec d{};
        d.omega2 = g.eigv[i];
        d.freq = std::sqrt(d.omega2) / (2.0 * pi);
        double beteiligung[4] = {};
        for (int e = 0; e < nn; ++e) {
            const int s = g.slot[e % g.fw];
            // Comes out as 1 apart from rounding, because the projected vectors are scaled to unit
            // mass.
            d.gen_mass += phi[e] * phi[e] * m[e];
            if (s < 3) {
                d.max_trans = std::max(d.max_trans, std::fabs(phi[e]));
                beteiligung[s] += m[e] * phi[e];
            }
            beteiligung[3] += m[e] * phi[e];
        }
        const double summe[4] = {richtung[0], richtung[1], richtung[2], gesamt};
        for (int k = 0; k < 4; ++k) {
            d.participation[k] = beteiligung[k];
            // With unit generalised mass this is the share of the mass in that direction:
            // participation 3 and mass 12 give 9 / 12 = 0.75. Index 3 relates the sum over all
            // directions to the total, which counts a node once per active translation.
            d.eff_mass[k] = summe[k] > 0.0 ? beteiligung[k] * beteiligung[k] / summe[k] : 0.0;
        }
        dbm_put(KAP_DYNA, i + 1, &d);
    }
    return 0;
}

int loesen_und_schreiben() {
    const int nn = g.neq;
    // Masses of DOFs held by a support far stiffer than the mass do not take part.
    std::vector<double> m = g.M;
    int angeregt = 0;
    double gesamt = 0.0;
    double richtung[3] = {};
    for (int e = 0; e < nn; ++e) {
        // The test for m ≤ 0 comes first and keeps the ratio from dividing by 0.
        if (m[e] <= 0.0 || g.feder[e] / m[e] >= kAnregung) {
            m[e] = 0.0;
            continue;
        }
        ++angeregt;
        gesamt += m[e];
        const int s = g.slot[e % g.fw];
        if (s < 3)
            richtung[s] += m[e];
    }
    g.nroot = std::min(g.nroot, angeregt);
    if (g.nroot <= 0)
        return ZADI_EIGEN_NICHTS;
    // Extra iteration vectors (as published: min(2p, p + 8)) keep the highest requested mode from converging to a
    // higher one; no more than there are excited DOFs, so that the projected mass stays regular.
    g.nc = std::min({2 * g.nroot, g.nroot + 8, angeregt});
    // Allocated anew because the start sized both arrays for the original number of modes. For 3
    // modes and 50 excited DOFs nc is min(6, 11, 50) = 6, for 20 modes it is 28.
    g.R.assign(static_cast<size_t>(nn) * g.nc, 0.0);
    g.eigv.assign(g.nc, 0.0);

    startvektoren(m);
    // Works on a copy: K itself stays undecomposed.
    std::vector<double> kd = g.K;
    const int fehler = zerlegen(kd);
    if (fehler > 0) {
        const int p = (fehler - 1) / g.fw;
        const int dof = (fehler - 1) % g.fw + 1;
        // Node number, DOF and the final digit 2 in one value. The DOF counts the active ones from
        // 1, so it is not the slot in the six-DOF layout.
        return (p < static_cast<int>(g.knoten.size()) ? g.knoten[p] : 0) * 100 + dof * 10 + 2;
    }
    const int st = iterieren(kd, m);
    if (st != 0)
        return st;
    const int w = schreiben(m, gesamt, richtung);
    if (w != 0)
        return w;
    g.geloest = true;
    return 0;
}

} // namespace

bool zadi_eigen_aktiv() {
    return g.aktiv;
}

// The meaning of a and b depends on the command: a is the mode count for a start, the element
// index for an element, and otherwise the node position; b is the 0-based mode when a shape is
// fetched. Indices out of range are ignored with result 0.
int zadi_eigenfrequenzen(int command, int a, int b, double *values) {
    if (command == ZADI_EIGEN_START)
        return starten(a);
    // This return leaves values untouched, also for a shape request, so a caller cannot rely on
    // zeros from an inactive solver.
    if (!g.aktiv)
        return ZADI_EIGEN_NICHTS;
    switch (command) {
    case ZADI_EIGEN_ELEMENT:
        zadi_status(21, 4, 6, "");
        if (a >= 0 && a < static_cast<int>(g.element.size()) && values != nullptr)
            addiere(values, 12, {g.element[a][0], g.element[a][1]}, false);
        return 0;
    case ZADI_EIGEN_AUFLAGER:
        zadi_status(21, 5, 6, "");
        if (a >= 0 && a * g.fw < g.neq && values != nullptr)
            addiere(values, 6, {a}, true);
        return 0;
    case ZADI_EIGEN_MASSE:
        zadi_status(21, 6, 6, "");
        if (a >= 0 && a * g.fw < g.neq && values != nullptr)
            for (int j = 0; j < g.fw; ++j)
                if (g.slot[j] < 3)
                    g.M[a * g.fw + j] += values[g.slot[j]];
        return 0;
    case ZADI_EIGEN_LOESEN:
        return loesen_und_schreiben();
    case ZADI_EIGEN_FORM:
        if (values == nullptr)
            return 0;
        // Clears all six values first, so inactive DOFs read as 0, as does a mode that was not
        // solved.
        std::fill(values, values + 6, 0.0);
        if (g.geloest && a >= 0 && a * g.fw < g.neq && b >= 0 && b < g.nroot)
            for (int j = 0; j < g.fw; ++j)
                values[g.slot[j]] = g.R[static_cast<size_t>(b) * g.neq + a * g.fw + j];
        return 0;
    case ZADI_EIGEN_ENDE:
        zuruecksetzen();
        return 0;
    default:
        return 0;
    }
}

// Generalised Jacobi method for A·x = λ·B·x with symmetric matrices, of which only the upper
// triangles are used and overwritten. Returns 0, 1 for a diagonal that is not positive (or NaN),
// or 2 when a rotation has no real solution. The eigenvalues come out unsorted; the caller orders
// them.
int zadi_eigen_jacobi(std::vector<double> &A, std::vector<double> &B, int n, std::vector<double> &X,
                      std::vector<double> &eigv) {
    auto a = [&](int i, int j) -> double & { return A[static_cast<size_t>(i) * n + j]; };
    auto bm = [&](int i, int j) -> double & { return B[static_cast<size_t>(i) * n + j]; };
    auto x = [&](int i, int j) -> double & { return X[static_cast<size_t>(i) * n + j]; };
    X.assign(static_cast<size_t>(n) * n, 0.0);
    eigv.assign(n, 0.0);
    std::vector<double> d(n);
    for (int i = 0; i < n; ++i) {
        if (!(a(i, i) > 0.0 && bm(i, i) > 0.0))
            return 1;
        d[i] = a(i, i) / bm(i, i);
        eigv[i] = d[i];
        x(i, i) = 1.0;
    }
    for (int sweep = 1; sweep <= kJacMax; ++sweep) {
        // The threshold tightens with each sweep, 1e-4 in the first and 1e-8 in the second, so
        // early sweeps spend no work on small couplings. It is compared with squared ratios.
        const double eps = std::pow(std::pow(0.01, sweep), 2);
        for (int j = 0; j < n - 1; ++j)
            for (int k = j + 1; k < n; ++k) {
                const double ea = a(j, k) * a(j, k) / (a(j, j) * a(k, k));
                const double eb = bm(j, k) * bm(j, k) / (bm(j, j) * bm(k, k));
                if (ea < eps && eb < eps)
                    continue;
                const double akk = a(k, k) * bm(j, k) - bm(k, k) * a(j, k);
                const double ajj = a(j, j) * bm(j, k) - bm(j, j) * a(j, k);
                const double ab = a(j, j) * bm(k, k) - a(k, k) * bm(j, j);
                const double check = (ab * ab + 4.0 * akk * ajj) / 4.0;
                if (check < 0.0)
                    return 2;
                const double sq = std::sqrt(check);
                const double d1 = ab / 2.0 + sq;
                const double d2 = ab / 2.0 - sq;
                // The root of larger magnitude avoids dividing by a difference of nearly equal
                // numbers.
                const double den = std::fabs(d2) > std::fabs(d1) ? d2 : d1;
                double ca = 0.0;
                double cg = 0.0;
                if (den == 0.0) {
                    cg = -a(j, k) / a(k, k);
                } else {
                    ca = akk / den;
                    cg = -ajj / den;
                }
                // Rotation of rows and columns j and k (upper triangle only).
                for (int i = 0; i < n; ++i) {
                    if (i == j || i == k)
                        continue;
                    double &aj = i < j ? a(i, j) : a(j, i);
                    double &bj = i < j ? bm(i, j) : bm(j, i);
                    double &ak = i < k ? a(i, k) : a(k, i);
                    double &bk = i < k ? bm(i, k) : bm(k, i);
                    const double aj0 = aj;
                    const double bj0 = bj;
                    const double ak0 = ak;
                    const double bk0 = bk;
                    aj = aj0 + cg * ak0;
                    bj = bj0 + cg * bk0;
                    ak = ak0 + ca * aj0;
                    bk = bk0 + ca * bj0;
                }
                // The old values at k are saved because row j needs them after row k has been
                // replaced; row k is computed first and still sees the old row j.
                const double ak0 = a(k, k);
                const double bk0 = bm(k, k);
                a(k, k) = ak0 + 2.0 * ca * a(j, k) + ca * ca * a(j, j);
                bm(k, k) = bk0 + 2.0 * ca * bm(j, k) + ca * ca * bm(j, j);
                a(j, j) = a(j, j) + 2.0 * cg * a(j, k) + cg * cg * ak0;
                bm(j, j) = bm(j, j) + 2.0 * cg * bm(j, k) + cg * cg * bk0;
                a(j, k) = 0.0;
                bm(j, k) = 0.0;
                for (int i = 0; i < n; ++i) {
                    const double xj = x(i, j);
                    const double xk = x(i, k);
                    x(i, j) = xj + cg * xk;
                    x(i, k) = xk + ca * xj;
                }
            }
        // A diagonal that is no longer positive leaves nothing usable.
        for (int i = 0; i < n; ++i) {
            if (!(a(i, i) > 0.0 && bm(i, i) > 0.0))
                return 1;
            eigv[i] = a(i, i) / bm(i, i);
        }
        // Ends when no eigenvalue has moved by more than 1e-6 relative to the last sweep and all
        // couplings are small too. Running out of sweeps is not an error.
        bool fertig = true;
        for (int i = 0; i < n && fertig; ++i)
            if (std::fabs(eigv[i] - d[i]) > kJacTol * d[i])
                fertig = false;
        for (int j = 0; j < n - 1 && fertig; ++j)
            for (int k = j + 1; k < n && fertig; ++k) {
                const double ea = a(j, k) * a(j, k) / (a(j, j) * a(k, k));
                const double eb = bm(j, k) * bm(j, k) / (bm(j, j) * bm(k, k));
                if (ea >= kJacTol * kJacTol || eb >= kJacTol * kJacTol)
                    fertig = false;
            }
        if (fertig)
            break;
        d = eigv;
    }
    for (int i = 0; i < n; ++i) {
        // Scaling by the root of the remaining B diagonal makes XᵀBX the unit matrix, which gives
        // the mode shapes their unit generalised mass.
        const double bb = std::sqrt(bm(i, i));
        for (int k = 0; k < n; ++k)
            x(k, i) /= bb;
    }
    return 0;
}
