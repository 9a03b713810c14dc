/*
 * Builds and solves the frame's symmetric banded equation system, and checks the solution for the
 * nonlinear iteration. zadi_arbeit_anlegen has to run first: it sizes the shared arrays that the
 * other functions index. Supports, couplings, node loads and members then add their parts to
 * zadi_band and zadi_rhs in global axes. zadi_gleichungssystem eliminates in place, so that
 * afterwards zadi_rhs holds the displacements. The checks read these from column 1, switch
 * one-sided springs and update the axial forces that the next assembly pass uses.
 */
#include "brix/solver/zadi_gleichungssystem.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_eigen.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_plausi.h"
#include "brix/solver/zadi_records.h"

#include <algorithm>
#include <cmath>

ZadiDimension zadi_dim;
// Three ints per equation: rows above that can reach it, its last column, and its entries from the
// diagonal to that column.
std::vector<int> zadi_eqtab;
// Upper triangle only, b doubles per row with the diagonal first: with b = 12, entry (3, 5) lies
// at 2 · 12 + 2 = 26.
std::vector<double> zadi_band;
// Row by row, m load columns per equation; loads before the solve, displacements after it.
std::vector<double> zadi_rhs;
// Solution column of each load case, at index load case - 1. It is all 0 after
// zadi_arbeit_anlegen, and in the linear kind a 0 drops the load case's node loads, so it has to
// be filled before the loads are added.
std::vector<int> zadi_lfspalte;
int zadi_modus = 0;
std::vector<double> zadi_stabrot;
// 144 doubles per member in member axes, row by row. Like the other member arrays it is indexed by
// the member's sorted position, not by its number.
std::vector<double> zadi_stabk;
// Fixed-end forces with reversed sign, in member axes: 12 doubles per load column, the columns of
// one member together.
std::vector<double> zadi_stabf;
std::vector<double> zadi_stabwork;
// One state per equation, 1 while the support spring acts; only the nonlinear kind allocates it
// and the arrays below.
std::vector<int> zadi_auflzust;
std::vector<int> zadi_koppzust;
// Axial force that went into the current pass, kept so that zadi_stab_konvergenz can compare it
// with the new one.
std::vector<double> zadi_n_alt;
std::vector<double> zadi_n;
std::vector<double> zadi_n_krit;
std::vector<double> zadi_faktor;
double zadi_lastfaktor = 1.0;

namespace {


// Expanded slots (0 … 5) of the active DOF, in order; returns their count.
int aktive_slots(int slot[6]) {
    int n = 0;
    for (int i = 0; i < 6; ++i)
        if (zadi_state.zadi.dof_flags[i] != 0)
            slot[n++] = i;
    return n;
}

// r and c count from 1. Nothing is checked here: the caller must keep c >= r and c - r < b, or the
// access lands in another row.
double &band(int r, int c) {
    return zadi_band[static_cast<size_t>(r - 1) * zadi_dim.b + (c - r)];
}

double &rhs(int r, int k) {
    return zadi_rhs[static_cast<size_t>(r - 1) * zadi_dim.m + (k - 1)];
}

int eq(int r, int feld) {
    return zadi_eqtab[3 * static_cast<size_t>(r - 1) + feld];
}

// A node's first equation must name a block of equations inside the system.
void pruefe_knoten(const KnotRec &knot) {
    if (knot.first_eq < 0 || knot.first_eq + zadi_dim.n > zadi_dim.neq)
        zadi_meldung_fmt("X", "Knoten %i: erste Gleichung %i liegt außerhalb des Gleichungssystems.", knot.number,
                         knot.first_eq);
}

// Adds the block of the expanded matrix M (leading dimension ld) that starts at row r0 and column c0 to the band:
// rows belong to the node with first equation eP, columns to the node with first equation eQ. Only entries on or
// above the diagonal are stored.
void addiere_block(int eP, int eQ, const double *M, int ld, int r0, int c0) {
    int slot[6];
    const int n = aktive_slots(slot);
    for (int i = 1; i <= n; ++i) {
        const int r = eP + i;
        for (int g = 1; g <= n; ++g) {
            const int c = eQ + g;
            // When node P comes after node Q in the numbering the whole block falls below the
            // diagonal and adds nothing; its mirror image, which addiere_element passes too, is
            // the one stored.
            if (c < r)
                continue;
            // An entry past the row's last column could still fit into the band, but elimination
            // and back substitution would stop short of it.
            if (c - r >= zadi_dim.b || c > eq(r, ZADI_EQ_LETZTE))
                zadi_meldung_fmt("X", "Gleichung %i, Spalte %i liegt außerhalb der Bandbreite.", r, c);
            band(r, c) += M[(r0 + slot[i - 1]) * ld + c0 + slot[g - 1]];
        }
    }
}

// Adds the four node blocks of a 12×12 element matrix in global axes (end A rows/columns 0 … 5, end B 6 … 11).
void addiere_element(int eA, int eB, const double K[144]) {
    addiere_block(eA, eA, K, 12, 0, 0);
    addiere_block(eA, eB, K, 12, 0, 6);
    addiere_block(eB, eA, K, 12, 6, 0);
    addiere_block(eB, eB, K, 12, 6, 6);
}

// Rigid arm of length l as a transfer matrix.
void starrer_arm(double F[144], double l) {
    std::fill(F, F + 144, 0.0);
    for (int i = 0; i < 12; ++i)
        F[13 * i] = 1.0;
    F[12 * ZADI_Z_PHIZ + ZADI_Z_V] = l;
    F[12 * ZADI_Z_PHIY + ZADI_Z_W] = -l;
    F[12 * ZADI_Z_QZ + ZADI_Z_MY] = l;
    F[12 * ZADI_Z_QY + ZADI_Z_MZ] = -l;
}

// Stiffness (row by row) from a work matrix after zadi_uebertragung_steifigkeit.
void steifigkeit_aus_work(const double *work, double K[144]) {
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            K[12 * r + c] = work[12 * (ZADI_WORK_STEIF + c) + r];
}

bool lies_knoten(int nummer, KnotRec &knot) {
    knot = KnotRec{};
    return nummer > 0 && dbm_get(KAP_KNOT, nummer, &knot) != 0;
}

} // namespace

// Needs n and nknot in zadi_dim and returns the band width. Rows are laid out by sorted node
// position while the assembly looks them up through first_eq, so both numberings must agree.
int zadi_eqtab_fuellen() {
    const int n = zadi_dim.n;
    const int nknot = zadi_dim.nknot;
    zadi_eqtab.assign(3 * static_cast<size_t>(n) * nknot, 0);
    int breite = 0;
    for (int i = 1; i <= nknot; ++i) {
        KnotRec knot{};
        dbm_sget(KAP_KNOT, i, &knot);
        // Counts of node positions, not of equations. band_right has to cover fill-in too: back
        // substitution ends at the row's last column and would miss anything the elimination put
        // beyond it.
        const int h = std::max(0, knot.band_above);
        const int w = std::max(0, knot.band_right);
        for (int j = 1; j <= n; ++j) {
            const size_t r = static_cast<size_t>(n) * (i - 1) + j;
            int *e = &zadi_eqtab[3 * (r - 1)];
            // With n = 3, i = 2, h = 1, w = 2 and j = 2 the equation is 5: 4 rows above reach it,
            // its last column is 12, and it has 8 entries, columns 5 to 12.
            e[ZADI_EQ_OBEN] = n * h + j - 1;
            e[ZADI_EQ_LETZTE] = n * (i + w);
            e[ZADI_EQ_LAENGE] = n * (w + 1) - j + 1;
            breite = std::max(breite, e[ZADI_EQ_LAENGE]);
        }
    }
    return breite;
}

void zadi_arbeit_anlegen(int modus, int m) {
    // Must come first, because it also resets zadi_dim and zadi_modus, which are set below.
    zadi_arbeit_freigeben();
    const ZadiRec &zadi = zadi_state.zadi;
    int slot[6];
    zadi_dim.n = zadi.dof;
    // The slot mapping relies on dof being the number of active flags; a mismatch would shift
    // entries to wrong equations.
    if (aktive_slots(slot) != zadi_dim.n)
        zadi_meldung_fmt("X", "Freiheitsgrade je Knoten (%i) passen nicht zu den aktiven Richtungen.",
                         static_cast<int>(zadi.dof));
    zadi_modus = modus;
    zadi_dim.m = std::max(0, m);
    zadi_dim.nknot = dbm_nrec(KAP_KNOT);
    zadi_dim.nstab = dbm_nrec(KAP_STAB);
    zadi_dim.nkopp = dbm_nrec(KAP_KOPP);
    zadi_dim.neq = zadi_dim.n * zadi_dim.nknot;
    // Comes after the counts it reads and before the band, whose size depends on the result.
    zadi_dim.b = zadi_eqtab_fuellen();

    const size_t neq = zadi_dim.neq;
    const size_t ms = zadi_dim.m;
    const size_t nstab = zadi_dim.nstab;
    // The assembly only adds, and the solve overwrites both arrays, so each new assembly has to
    // start from zeros in the band and the right-hand sides.
    zadi_band.assign(neq * zadi_dim.b, 0.0);
    zadi_rhs.assign(neq * ms, 0.0);
    zadi_lfspalte.assign(ZADI_LF_MAX, 0);
    zadi_stabrot.assign(9 * nstab, 0.0);
    zadi_stabk.assign(144 * nstab, 0.0);
    zadi_stabf.assign(12 * ms * nstab, 0.0);
    zadi_stabwork.assign(zadi_work_groesse(zadi_dim.m), 0.0);
    if (modus == ZADI_KIND_NICHTLINEAR) {
        // The iteration starts with every one-sided spring acting, axial forces of 0 and divisors
        // of 1. A critical force of 0 means none is known.
        zadi_auflzust.assign(neq, 1);
        zadi_koppzust.assign(static_cast<size_t>(zadi_dim.n) * zadi_dim.nkopp, 1);
        zadi_n_alt.assign(nstab, 0.0);
        zadi_n.assign(nstab, 0.0);
        zadi_n_krit.assign(nstab, 0.0);
        zadi_faktor.assign(nstab, 1.0);
        zadi_lastfaktor = 1.0;
    }
}

void zadi_arbeit_freigeben() {
    zadi_dim = ZadiDimension{};
    for (auto *v : {&zadi_eqtab, &zadi_lfspalte, &zadi_auflzust, &zadi_koppzust}) {
        // clear() alone keeps the capacity; shrink_to_fit() asks for the memory back. Pointers
        // into these arrays are invalid afterwards.
        v->clear();
        v->shrink_to_fit();
    }
    for (auto *v : {&zadi_band, &zadi_rhs, &zadi_stabrot, &zadi_stabk, &zadi_stabf, &zadi_stabwork, &zadi_n_alt,
                    &zadi_n, &zadi_n_krit, &zadi_faktor}) {
        v->clear();
        v->shrink_to_fit();
    }
    zadi_modus = 0;
    zadi_lastfaktor = 1.0;
}

int zadi_auflager() {
    const ZadiRec &zadi = zadi_state.zadi;
    const int nknot = zadi_dim.nknot;
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, p, &knot) == 0 || knot.gele <= 0)
            continue;
        GeleRec gele{};
        if (dbm_get(KAP_GELE, knot.gele, &gele) == 0)
            continue;
        pruefe_knoten(knot);

        // Directions without an equation have no stored state and count as acting.
        int wirkt[6] = {1, 1, 1, 1, 1, 1};
        if (zadi_modus == ZADI_KIND_NICHTLINEAR)
            zadi_dof_unpack_int(&zadi_auflzust.at(knot.first_eq), zadi.dof_flags, wirkt, 1);
        double K[36] = {};
        // 7 · d steps along the diagonal of the 6×6 matrix. The sign of the spring value is
        // dropped, and a lifted support contributes no stiffness at all.
        for (int d = 0; d < 6; ++d)
            K[7 * d] = wirkt[d] != 0 ? std::fabs(gele.spring[d]) : 0.0;
        KosyRec kosy{};
        // The springs act along the node's own axes, so the matrix is turned into global axes
        // before it meets the equations.
        if (knot.kosy > 0 && dbm_get(KAP_KOSY, knot.kosy, &kosy) != 0)
            zadi_trans_mat(K, kosy.m, 6, -1);
        addiere_block(knot.first_eq, knot.first_eq, K, 6, 0, 0);
        // The eigenvalue part gets the same global matrix, addressed by the node's position
        // counted from 0.
        if (zadi_modus == ZADI_KIND_DYNAMISCH)
            zadi_eigenfrequenzen(ZADI_EIGEN_AUFLAGER, knot.first_eq / zadi_dim.n, 0, K);
    }
    return nknot;
}

void zadi_kopplungen() {
    const ZadiRec &zadi = zadi_state.zadi;
    const int nkopp = zadi_dim.nkopp;
    // Couplings carry no loads of their own, so the 24 vectors without load columns are enough.
    double work[12 * ZADI_WORK_VEKTOREN];
    double F[144];
    double K[144];
    for (int p = 1; p <= nkopp; ++p) {
        zadi_status(21, p, nkopp, "");
        KoppRec kopp{};
        if (dbm_sget(KAP_KOPP, p, &kopp) == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        if (!lies_knoten(kopp.node_a, ka) || !lies_knoten(kopp.node_b, kb))
            zadi_meldung_fmt("X", "Kopplung %i: Knoten fehlt.", kopp.number);
        pruefe_knoten(ka);
        pruefe_knoten(kb);

        // Flexibility of each spring direction; without a joint type the coupling is practically rigid.
        double f[6] = {1e-10, 1e-10, 1e-10, 1e-10, 1e-10, 1e-10};
        GeleRec gele{};
        if (kopp.gele > 0 && dbm_get(KAP_GELE, kopp.gele, &gele) != 0) {
            int wirkt[6] = {1, 1, 1, 1, 1, 1};
            if (zadi_modus == ZADI_KIND_NICHTLINEAR)
                zadi_dof_unpack_int(&zadi_koppzust.at(static_cast<size_t>(p - 1) * zadi_dim.n), zadi.dof_flags, wirkt,
                                    1);
            for (int j = 0; j < 6; ++j) {
                // The limits keep the flexibility between 1e-10 and 10: a spring of 5000 gives
                // 0.0002, while a spring of 0 or one switched off gives 10. A true 0 would make it
                // infinite.
                const double k = wirkt[j] != 0 ? std::max(0.1, std::min(std::fabs(gele.spring[j]), 1e10)) : 0.1;
                f[j] = 1.0 / k;
            }
        }

        // Transfer chain: rigid arm to the spring point, the spring, rigid arm to node B.
        std::fill(work, work + 12 * ZADI_WORK_VEKTOREN, 0.0);
        for (int i = 0; i < 6; ++i) {
            // Start state of the walk: each of the six forces and each of the six displacements at
            // node A is set to 1 in a vector of its own.
            work[12 * (ZADI_WORK_KRAFT_A + i) + 6 + i] = 1.0;
            work[12 * (ZADI_WORK_STEIF + i) + i] = 1.0;
        }
        // xi places the spring point as a share of the length: with xi = 0.25 and length 2 the
        // arms are 0.5 and 1.5 long.
        const double a = kopp.xi * kopp.length;
        starrer_arm(F, a);
        zadi_matmul_rechts(F, work, ZADI_WORK_VEKTOREN);
        zadi_feder_matrix(F, f);
        KosyRec kosy{};
        // The flexibilities belong to the coupling's coordinate system. They go to global axes
        // first and from there to the coupling's own axes, in which the rigid arms are written.
        if (kopp.kosy > 0 && dbm_get(KAP_KOSY, kopp.kosy, &kosy) != 0)
            zadi_trans_mat(F, kosy.m, 12, -1);
        zadi_trans_mat(F, kopp.rot, 12, +1);
        zadi_matmul_rechts(F, work, ZADI_WORK_VEKTOREN);
        starrer_arm(F, kopp.length - a);
        zadi_matmul_rechts(F, work, ZADI_WORK_VEKTOREN);
        for (int i = 0; i < 6; ++i) {
            // These vectors stand for the unknown end forces and the end displacements. They must
            // be set after the walk, since the multiplications run over all 24 vectors and would
            // transform them as well.
            work[12 * (ZADI_WORK_KRAFT_B + i) + 6 + i] = 1.0;
            work[12 * (ZADI_WORK_STEIF + 6 + i) + i] = -1.0;
        }
        // A singular pivot is ignored here: the springs are clamped, so the chain is always regular in practice.
        zadi_uebertragung_steifigkeit(work, 0);
        steifigkeit_aus_work(work, K);
        // The chain was written in the coupling's axes, and the equations are global.
        zadi_trans_mat(K, kopp.rot, 12, -1);
        addiere_element(ka.first_eq, kb.first_eq, K);
        // Couplings are numbered behind the members, so coupling p gets element index nstab + p -
        // 1.
        if (zadi_modus == ZADI_KIND_DYNAMISCH)
            zadi_eigenfrequenzen(ZADI_EIGEN_ELEMENT, zadi_dim.nstab + p - 1, 0, K);
    }
}

void zadi_knotenlasten(int koll) {
    const ZadiRec &zadi = zadi_state.zadi;
    const int nknot = zadi_dim.nknot;
    const int m = zadi_dim.m;
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, p, &knot) == 0 || knot.nlast <= 0)
            continue;
        pruefe_knoten(knot);
        for (int j = 0; j < knot.nlast; ++j) {
            LastRec last{};
            if (dbm_get(KAP_LAST, knot.first_last + j, &last) == 0)
                continue;
            double packed[6];
            // Squeezes the six load components to the active ones, in the order of the node's
            // equations. They are not rotated, so they count as global.
            const int cnt = zadi_dof_pack(last.f, packed, zadi.dof_flags);
            int spalte[2] = {0, 0};
            double F = 0.0;
            // The linear kind gives each load case its own column at factor 1. The nonlinear kind
            // sums the collective into column 1, scaled by zadi_lastfaktor. The dynamic kind sums
            // collective 0 into column 1 and puts types 3 and 5 into column 2 as well.
            if (zadi_modus == ZADI_KIND_LINEAR) {
                // A load case without a column is not solved for; its loads never go to column 0.
                if (last.lf >= 1 && last.lf <= static_cast<int>(zadi_lfspalte.size()))
                    spalte[0] = zadi_lfspalte[last.lf - 1];
                F = 1.0;
            } else if (zadi_modus == ZADI_KIND_NICHTLINEAR) {
                F = zadi_koll_get(koll, last.lf, nullptr) * zadi_lastfaktor;
                spalte[0] = 1;
            } else if (zadi_modus == ZADI_KIND_DYNAMISCH) {
                F = zadi_koll_get(0, last.lf, nullptr);
                spalte[0] = 1;
                if (last.type == 3 || last.type == 5)
                    spalte[1] = 2;
            }
            if (zadi_modus != ZADI_KIND_LINEAR && std::fabs(F) < ZADI_FAKTOR_MIN)
                continue;
            for (int sp : spalte) {
                // Drops the unused second target, load cases without a column, and column 2 when
                // only one was allocated.
                if (sp < 1 || sp > m)
                    continue;
                for (int i = 0; i < cnt; ++i)
                    rhs(knot.first_eq + 1 + i, sp) += F * packed[i];
            }
        }
    }
}

void zadi_staebe(int *status, int *code, int koll) {
    const ZadiRec &zadi = zadi_state.zadi;
    const int nstab = zadi_dim.nstab;
    const int m = zadi_dim.m;
    *status = ZADI_GL_GELOEST;
    double Kg[144];
    std::vector<double> f0(12 * static_cast<size_t>(m));
    for (int i = 0; i < nstab; ++i) {
        zadi_status(21, i + 1, nstab, "");
        StabRec stab{};
        if (dbm_sget(KAP_STAB, i + 1, &stab) == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        if (!lies_knoten(stab.node_a, ka) || !lies_knoten(stab.node_b, kb))
            zadi_meldung_fmt("X", "Stab %i: Knoten fehlt.", stab.number);
        pruefe_knoten(ka);
        // Set before the element is computed, so that a failure names the member: member 12 gives
        // 120. After success the last member's value remains, so code counts only together with a
        // failed status.
        pruefe_knoten(kb);
        *code = stab.number * 10;

        double *rot = &zadi_stabrot.at(9 * static_cast<size_t>(i));
        zadi_stab_rotation(rot, stab.angle);

        double N = 0.0;
        double divisor = 1.0;
        if (zadi_modus == ZADI_KIND_NICHTLINEAR) {
            // Saves the incoming axial force before zadi_n is overwritten with what the element
            // hands back.
            zadi_n_alt.at(i) = zadi_n.at(i);
            N = zadi_n.at(i);
            divisor = zadi_faktor.at(i);
        }
        double *work = zadi_stabwork.data();
        const int st =
            zadi_stab_element(zadi_modus, i, stab, m, zadi_lfspalte.data(), koll, work, zadi_lastfaktor, &N, &divisor);
        // Returns with the band only partly assembled, so the system must not be solved after
        // this.
        if (st != ZADI_ELEM_OK) {
            *status = st;
            return;
        }
        if (zadi_modus == ZADI_KIND_NICHTLINEAR) {
            zadi_n.at(i) = N;
            zadi_faktor.at(i) = divisor;
        }

        double *K = &zadi_stabk.at(144 * static_cast<size_t>(i));
        steifigkeit_aus_work(work, K);
        for (int k = 0; k < m; ++k)
            for (int r = 0; r < 12; ++r) {
                const double v = work[12 * (ZADI_WORK_LAST + k) + r];
                // Stored with reversed sign and in member axes, while f0 keeps the sign and is
                // turned into global axes below.
                zadi_stabf.at((static_cast<size_t>(i) * m + k) * 12 + r) = -v;
                f0[12 * static_cast<size_t>(k) + r] = v;
            }

        // zadi_stabk must stay in member axes, because zadi_stab_konvergenz reads the axial terms
        // from it; only the copy is rotated.
        std::copy(K, K + 144, Kg);
        zadi_trans_mat(Kg, rot, 12, -1);
        if (m > 0)
            zadi_trans_vec(f0.data(), rot, 12, m, -1);
        if (zadi_modus == ZADI_KIND_DYNAMISCH)
            zadi_eigenfrequenzen(ZADI_EIGEN_ELEMENT, i, 0, Kg);
        addiere_element(ka.first_eq, kb.first_eq, Kg);

        // Equivalent node loads: the fixed-end forces, taken off the end nodes' equations.
        if (zadi.self_weight_lf != 0 || stab.nlast > 0) {
            double packed[6];
            for (int k = 1; k <= m; ++k) {
                const double *fe = &f0[12 * static_cast<size_t>(k - 1)];
                const int ne = zadi_dof_pack(fe, packed, zadi.dof_flags);
                for (int j = 0; j < ne; ++j)
                    rhs(ka.first_eq + 1 + j, k) -= packed[j];
                zadi_dof_pack(fe + 6, packed, zadi.dof_flags);
                for (int j = 0; j < ne; ++j)
                    rhs(kb.first_eq + 1 + j, k) -= packed[j];
            }
        }
    }
    *status = ZADI_GL_GELOEST;
}

// Gaussian elimination without row exchange on the upper triangle. For the rows (4, 2) and (2, 3)
// with loads 8 and 7, q is 0.5 and the second row becomes 2 with load 3. Back substitution then
// gives 1.5 and 2 - 0.5 · 1.5 = 1.25.
void zadi_gleichungssystem(int m, int *status, int *code, double *wert, int *spalte) {
    const int N = zadi_dim.neq;
    const int b = zadi_dim.b;
    m = std::clamp(m, 0, zadi_dim.m);
    *status = ZADI_GL_SINGULAER;
    if (wert)
        *wert = 0.0;
    if (spalte)
        *spalte = 0;
    // What the elimination leaves of each diagonal: a mechanism leaves next to nothing of it (round-off), a stiff
    // system a good part.
    std::vector<double> diagonale(static_cast<size_t>(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i)
        diagonale[static_cast<size_t>(i)] = band(i, i);

    // Forward elimination: each row is reduced by the earlier rows that reach it.
    for (int i = 2; i <= N; ++i) {
        zadi_status(21, i, 2 * N, "");
        // The first row that can reach row i; everything above it has no entry in column i.
        const int k0 = std::max(1, i - eq(i, ZADI_EQ_OBEN));
        for (int k = k0; k < i; ++k) {
            const double p = band(k, k);
            // Only the size counts here, so a negative pivot passes and is caught in the back
            // substitution. The last diagonal is tested only there too.
            if (std::fabs(p) <= ZADI_PIVOT_MIN) {
                zadi_singulaer(k - 1, code);
                return;
            }
            // Row k stores no column i at this distance, so band(k, i) would read another row.
            if (i - k >= b)
                continue;
            // The entry left of the diagonal is not stored; by symmetry band(k, i) stands in for
            // it.
            const double q = band(k, i) / p;
            if (std::fabs(q) <= ZADI_PIVOT_MIN)
                continue;
            // Row k holds nothing beyond its last column, its stored width or the system's end.
            const int cend = std::min({eq(k, ZADI_EQ_LETZTE), k + b - 1, N});
            for (int c = i; c <= cend; ++c)
                band(i, c) -= q * band(k, c);
            for (int s = 1; s <= m; ++s)
                rhs(i, s) -= q * rhs(k, s);
        }
    }

    // Back substitution; a diagonal that is not positive fails as well.
    for (int i = N; i >= 1; --i) {
        zadi_status(21, 2 * N + 1 - i, 2 * N, "");
        const double d = band(i, i);
        if (d <= ZADI_PIVOT_MIN) {
            zadi_singulaer(i - 1, code);
            return;
        }
        for (int s = 1; s <= m; ++s)
            rhs(i, s) /= d;
        // Runs to the shortest of the row's own length, the storage width and the system's end.
        // Offset 1 is the diagonal, already divided out, so the loop starts at 2; the rows below
        // hold final displacements by now.
        const int len = std::min({eq(i, ZADI_EQ_LAENGE), b, N - i + 1});
        for (int off = 2; off <= len; ++off) {
            const int c = i + off - 1;
            const double q = band(i, c) / d;
            if (std::fabs(q) <= ZADI_PIVOT_MIN)
                continue;
            for (int s = 1; s <= m; ++s)
                rhs(i, s) -= q * rhs(c, s);
        }
    }

    // The least share of its diagonal an equation kept: round-off (about 1e-15) in a mechanism, a good part in a
    // system whose stiffness holds every degree of freedom.
    double rest = 1.0;
    for (int i = 1; i <= N; ++i)
        if (diagonale[static_cast<size_t>(i)] > 0.0)
            rest = std::min(rest, band(i, i) / diagonale[static_cast<size_t>(i)]);
    // A mechanism does not fail the system by itself. It only withholds value and column below,
    // where the displacement would be a product of round-off.
    const bool mechanismus = rest < ZADI_MECHANISMUS_REST;

    // Mechanism check: a displacement beyond 1e6 m or a rotation beyond π/4 anywhere fails the system.
    const int n = zadi_dim.n;
    // The system type is used as the number of rotations, which come last in a node's block. With
    // n = 3 and nrot = 1 only every third equation is held to the rotation limit.
    const int nrot = zadi_state.zadi.systyp;
    for (int e = 0; e < N; ++e) {
        const bool rotation = (e % n) >= n - nrot;
        const double grenze = rotation ? ZADI_VERDREHUNG_MAX : ZADI_VERSCHIEBUNG_MAX;
        for (int s = 1; s <= m; ++s) {
            // An overflow on the way leaves a non-finite value, which no limit would catch.
            checkFinite(rhs(e + 1, s));
            if (std::fabs(rhs(e + 1, s)) > grenze) {
                zadi_singulaer(e, code);
                if (wert && !mechanismus)
                    *wert = rhs(e + 1, s);
                if (spalte && !mechanismus)
                    *spalte = s;
                return;
            }
        }
    }
    *status = ZADI_GL_GELOEST;
}

// Turns an equation counted from 0 into node number · 10 + direction 1 to 6. In a plane frame with
// n = 3, equation 7 gives p = 2, j = 1 and slot 2, so node 15 yields 153. The code stays 0 when no
// node starts at equation p · n.
void zadi_singulaer(int gleichung, int *code) {
    *code = 0;
    const ZadiRec &zadi = zadi_state.zadi;
    const int n = zadi.dof;
    if (n <= 0 || gleichung < 0)
        return;
    const int p = gleichung / n;
    const int j = gleichung - p * n;
    // The inverse of aktive_slots for the fixed layouts: plane frames use slots 0, 2, 4 and grids
    // 2, 3, 4.
    int slot = j;
    if (zadi.systyp == ZADI_TYP_EBEN)
        slot = 2 * j;
    else if (zadi.systyp == ZADI_TYP_ROST)
        slot = j + 2;
    const int nknot = dbm_nrec(KAP_KNOT);
    for (int i = 1; i <= nknot; ++i) {
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, i, &knot) != 0 && knot.first_eq == p * n) {
            *code = knot.number * 10 + slot + 1;
            return;
        }
    }
}

namespace {

// The six expanded displacements of a node in column 1 (inactive slots 0).
void verschiebung_spalte1(const KnotRec &knot, double out[6]) {
    double packed[6] = {};
    for (int i = 0; i < zadi_dim.n && i < 6; ++i)
        packed[i] = rhs(knot.first_eq + 1 + i, 1);
    zadi_dof_unpack(packed, zadi_state.zadi.dof_flags, out, 0.0);
}

} // namespace

// Compares each one-sided support spring with the solved displacement and stores its new state for
// the next assembly. The outputs are written only on a change, so the caller must preset them;
// with several changes the last one is reported.
void zadi_auflager_pruefen(int *status, int *code, double *wert) {
    const ZadiRec &zadi = zadi_state.zadi;
    const int nknot = zadi_dim.nknot;
    for (int p = 1; p <= nknot; ++p) {
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, p, &knot) == 0 || knot.gele <= 0)
            continue;
        GeleRec gele{};
        if (dbm_get(KAP_GELE, knot.gele, &gele) == 0)
            continue;
        pruefe_knoten(knot);
        double u[6];
        verschiebung_spalte1(knot, u);
        KosyRec kosy{};
        // The sense of a spring refers to the node's own axes, so the displacements are turned
        // there first.
        if (knot.kosy > 0 && dbm_get(KAP_KOSY, knot.kosy, &kosy) != 0)
            zadi_trans_vec(u, kosy.m, 6, 1, +1);
        int *zust = &zadi_auflzust.at(knot.first_eq);
        int wirkt[6];
        zadi_dof_unpack_int(zust, zadi.dof_flags, wirkt, 1);
        for (int d = 0; d < 6; ++d) {
            if (zadi.dof_flags[d] == 0 || gele.sense[d] == 0 || gele.spring[d] == 0.0)
                continue;
            // The spring acts when it moves in its sense: with sense -1, u = -0.002 gives 1 and u
            // = 0.002 gives 0. No movement counts as not acting.
            const int neu = gele.sense[d] * u[d] > 0.0 ? 1 : 0;
            if (neu != wirkt[d]) {
                wirkt[d] = neu;
                *status = ZADI_NL_AUFLAGER;
                *code = knot.number * 10 + d + 1;
                *wert = u[d];
            }
        }
        zadi_dof_pack_int(wirkt, zust, zadi.dof_flags);
    }
}

void zadi_kopplungen_pruefen(int *status, int *code, double *wert) {
    const ZadiRec &zadi = zadi_state.zadi;
    const int nkopp = zadi_dim.nkopp;
    for (int p = 1; p <= nkopp; ++p) {
        KoppRec kopp{};
        if (dbm_sget(KAP_KOPP, p, &kopp) == 0 || kopp.gele <= 0)
            continue;
        GeleRec gele{};
        if (dbm_get(KAP_GELE, kopp.gele, &gele) == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        if (!lies_knoten(kopp.node_a, ka) || !lies_knoten(kopp.node_b, kb))
            zadi_meldung_fmt("X", "Kopplung %i: Knoten fehlt.", kopp.number);
        pruefe_knoten(ka);
        pruefe_knoten(kb);
        double dA[6];
        double dB[6];
        verschiebung_spalte1(ka, dA);
        verschiebung_spalte1(kb, dB);
        zadi_trans_vec(dA, kopp.rot, 6, 1, +1);
        zadi_trans_vec(dB, kopp.rot, 6, 1, +1);
        const double a = kopp.xi * kopp.length;
        const double b = kopp.length - a;
        // Carries both node displacements along the rigid arms to the spring point. B's terms have
        // the opposite sign because its arm is walked backwards.
        dA[1] += a * dA[5];
        dA[2] -= a * dA[4];
        dB[1] -= b * dB[5];
        dB[2] += b * dB[4];
        double delta[6];
        for (int j = 0; j < 6; ++j)
            delta[j] = dB[j] - dA[j];
        // Same route as the flexibilities in zadi_kopplungen: from the coupling's axes to global,
        // then to its coordinate system, where sense and spring are defined.
        zadi_trans_vec(delta, kopp.rot, 6, 1, -1);
        KosyRec kosy{};
        if (kopp.kosy > 0 && dbm_get(KAP_KOSY, kopp.kosy, &kosy) != 0)
            zadi_trans_vec(delta, kosy.m, 6, 1, +1);

        int *zust = &zadi_koppzust.at(static_cast<size_t>(p - 1) * zadi_dim.n);
        int wirkt[6];
        zadi_dof_unpack_int(zust, zadi.dof_flags, wirkt, 1);
        for (int d = 0; d < 6; ++d) {
            const double eps = d < 3 ? 1e-10 : 0.1;
            const double c = std::max(eps, std::min(std::fabs(gele.spring[d]), 1e10));
            // A force measure decides here, not the bare displacement: sense 1, delta 0.001 and a
            // spring of 5000 give 5, so the spring acts. Below 1e-4 the state is kept, so
            // round-off cannot flip it back and forth; a sense of 0 ends here too.
            const double t = gele.sense[d] * delta[d] * c;
            if (std::fabs(t) < 1e-4)
                continue;
            if ((t > 0.0 && wirkt[d] == 0) || (t < 0.0 && wirkt[d] != 0)) {
                wirkt[d] = t > 0.0 ? 1 : 0;
                *status = ZADI_NL_KOPPLUNG;
                *code = kopp.number * 10 + d + 1;
                *wert = delta[d];
            }
        }
        zadi_dof_pack_int(wirkt, zust, zadi.dof_flags);
    }
}

// Except in a grid, every path writes all three outputs. If they are shared with the spring
// checks, a later call would erase a reported change.
void zadi_stab_konvergenz(int *status, int *code, double *wert) {
    const ZadiRec &zadi = zadi_state.zadi;
    if (zadi.systyp == ZADI_TYP_ROST)
        return;
    const int nstab = zadi_dim.nstab;
    if (nstab == 0) {
        *status = ZADI_GL_GELOEST;
        *code = 0;
        *wert = 0.0;
        return;
    }
    double max_verh = 0.0;
    int stab_verh = 0;
    double max_aend = 0.0;
    int stab_aend = 0;
    bool aenderung = false;
    for (int i = 0; i < nstab; ++i) {
        StabRec stab{};
        if (dbm_sget(KAP_STAB, i + 1, &stab) == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        if (!lies_knoten(stab.node_a, ka) || !lies_knoten(stab.node_b, kb))
            zadi_meldung_fmt("X", "Stab %i: Knoten fehlt.", stab.number);
        pruefe_knoten(ka);
        pruefe_knoten(kb);
        double d[12];
        verschiebung_spalte1(ka, d);
        verschiebung_spalte1(kb, d + 6);
        zadi_trans_vec(d, &zadi_stabrot.at(9 * static_cast<size_t>(i)), 12, 1, +1);
        const double *K = &zadi_stabk.at(144 * static_cast<size_t>(i));
        // K[0] and K[6] give the start force from both axial displacements, and a force along the
        // axis at the start is negative tension. With K[0] = 1000, K[6] = -1000 and d[6] = 0.002
        // the member gains 2 of tension. A second call in the same pass would add this share
        // again.
        const double n_neu = zadi_n.at(i) - (K[0] * d[0] + K[6] * d[6]);
        zadi_n.at(i) = n_neu;
        const double n_alt = zadi_n_alt.at(i);

        // Only a real critical force (negative: compression) gives a stability ratio.
        const double n_krit = zadi_n_krit.at(i);
        // A divisor above 1 marks a switched-off one-sided member, which has no say in stability.
        if (n_krit < 0.0 && zadi_faktor.at(i) <= 1.0) {
            // Both forces are negative in compression: -120 against a critical -100 gives 1.2,
            // which is reported as unstable once the axial forces have settled.
            const double verh = n_alt / n_krit;
            if (verh > max_verh) {
                max_verh = verh;
                stab_verh = stab.number;
            }
        }
        // Change in percent of the larger force: from -50 to -52 gives 200 / 52, about 3.8.
        // Differences below 0.01 kN are ignored, as they would look large against a tiny force.
        const double D = 100.0 * std::fabs(n_alt - n_neu);
        const double S = std::max(std::fabs(n_alt), std::fabs(n_neu));
        if (D >= 1.0 && S >= 0.01) {
            const double aend = D / S;
            if (!aenderung || aend > max_aend) {
                max_aend = aend;
                stab_aend = stab.number;
                aenderung = true;
            }
        }
    }
    // Unsettled axial forces come before stability, because the ratio rests on the force of the
    // previous pass and means little while that still moves.
    if (aenderung && max_aend > zadi.tolerance) {
        *status = ZADI_NL_NORMALKRAFT;
        *code = stab_aend * 10;
        *wert = max_aend;
    } else if (max_verh > 1.0) {
        *status = ZADI_NL_STABILITAET;
        *code = stab_verh * 10;
        *wert = max_verh;
    } else {
        *status = ZADI_GL_GELOEST;
        *code = 0;
        *wert = max_aend;
    }
}
