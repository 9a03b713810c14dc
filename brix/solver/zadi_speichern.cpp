/*
 * Turns a solved system into values fit for storing. A node's first equation picks its block out
 * of the solution in zadi_rhs, and the block is expanded to six components, the form in which the
 * member and coupling functions take their displacements. Those functions turn them into local
 * axes and apply stiffness there. Sizes, solution and member matrices are shared globals that are
 * only read here, so they must be filled beforehand.
 */
#include "brix/solver/zadi_speichern.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"

#include <algorithm>
#include <cmath>

void zadi_knoten_pruefen(const KnotRec &knot) {
    // Equations count from 0: with n = 6 and neq = 12, a first equation of 6 just fits and 7 is
    // refused.
    if (knot.first_eq < 0 || knot.first_eq + zadi_dim.n > zadi_dim.neq)
        zadi_meldung_fmt("X", "Knoten %i: erste Gleichung %i liegt außerhalb des Gleichungssystems.", knot.number,
                         knot.first_eq);
}

void zadi_end_knoten(const char *was, int nummer, int a, int b, KnotRec &ka, KnotRec &kb) {
    ka = KnotRec{};
    kb = KnotRec{};
    if (a <= 0 || b <= 0 || dbm_get(KAP_KNOT, a, &ka) == 0 || dbm_get(KAP_KNOT, b, &kb) == 0)
        zadi_meldung_fmt("X", "%s %i: Knoten fehlt.", was, nummer);
    zadi_knoten_pruefen(ka);
    zadi_knoten_pruefen(kb);
}

void zadi_knoten_werte(const KnotRec &knot, int spalte, double out[6]) {
    const int n = zadi_dim.n;
    const int m = zadi_dim.m;
    double packed[6] = {};
    // Each equation holds m columns side by side: first_eq 6, i = 1, m = 3 and spalte 2 read index
    // 7 * 3 + 1 = 22.
    for (int i = 0; i < n && i < 6; ++i)
        packed[i] = zadi_rhs.at(static_cast<size_t>(knot.first_eq + i) * m + (spalte - 1));
    zadi_dof_unpack(packed, zadi_state.zadi.dof_flags, out, 0.0);
}

int ZadiAnhaenger::operator()(const ErgRec &erg) {
    const int rec = naechster_ > 0 ? dbm_put(chap_, naechster_, &erg) : dbm_put(chap_, 0, &erg);
    // A failed write resets the slot to 0, so the next call lets the database choose again.
    // Nothing else may append to the chapter between calls.
    naechster_ = rec > 0 ? rec + 1 : 0;
    return rec;
}

bool zadi_auflager_matrix(const KnotRec &knot, const int *wirkt, double S[36]) {
    // Cleared before the early return, so a node without support still yields a zero matrix.
    std::fill(S, S + 36, 0.0);
    GeleRec gele{};
    if (knot.gele <= 0 || dbm_get(KAP_GELE, knot.gele, &gele) == 0)
        return false;
    for (int d = 0; d < 6; ++d)
        S[7 * d] = wirkt == nullptr || wirkt[d] != 0 ? std::fabs(gele.spring[d]) : 0.0;
    KosyRec kosy{};
    if (knot.kosy > 0 && dbm_get(KAP_KOSY, knot.kosy, &kosy) != 0)
        zadi_trans_mat(S, kosy.m, 6, -1);
    return true;
}

void zadi_stab_endwerte(int i, const double uA[6], const double uB[6], int spalte, double d[12], double e[12]) {
    std::copy(uA, uA + 6, d);
    std::copy(uB, uB + 6, d + 6);
    zadi_trans_vec(d, &zadi_stabrot.at(9 * static_cast<size_t>(i)), 12, 1, +1);
    const double *K = &zadi_stabk.at(144 * static_cast<size_t>(i));
    // Load columns lie member by member, 12 values each: i = 2, m = 3, spalte 1 starts at 72.
    const double *f = spalte > 0 ? &zadi_stabf.at((static_cast<size_t>(i) * zadi_dim.m + (spalte - 1)) * 12) : nullptr;
    for (int r = 0; r < 12; ++r) {
        double s = 0.0;
        for (int c = 0; c < 12; ++c)
            s += K[12 * r + c] * d[c];
        e[r] = (f != nullptr ? f[r] : 0.0) - s;
    }
}

int zadi_gelenk_verdrehung(const GeleRec &gelenk, const double verf[6], const double kraft[6], double *wert) {
    double H[144];
    zadi_feder_matrix(H, gelenk.flex);
    double z[12];
    std::copy(verf, verf + 6, z);
    std::copy(kraft, kraft + 6, z + 6);
    zadi_matmul_rechts(H, z, 1);
    for (int c = 3; c < 6; ++c) {
        // The first component over the limit wins and keeps its sign; *wert stays unwritten when
        // -1 is returned.
        if (std::fabs(z[c]) > ZADI_VERDREHUNG_MAX) {
            *wert = z[c];
            return c;
        }
    }
    return -1;
}

void zadi_kopplung_kraefte(const KoppRec &kopp, const double dA_in[6], const double dB_in[6], const int *wirkt,
                           double t[6]) {
    double c[6] = {1e10, 1e10, 1e10, 1e10, 1e10, 1e10};
    GeleRec gele{};
    if (kopp.gele > 0 && dbm_get(KAP_GELE, kopp.gele, &gele) != 0) {
        // The clamp keeps a spring of 0 at 1e-10 and caps stiffer ones at 1e10, the value used
        // without a spring record.
        for (int j = 0; j < 6; ++j)
            c[j] = wirkt != nullptr && wirkt[j] == 0 ? 0.1 : std::clamp(std::fabs(gele.spring[j]), 1e-10, 1e10);
    }
    // The springs act in the axes the assembly gave them: the coupling's coordinate system, or global axes.
    KosyRec kosy{};
    const bool system = kopp.kosy > 0 && dbm_get(KAP_KOSY, kopp.kosy, &kosy) != 0;
    // The arms split the length at the spring point: xi = 0.25 and length 4 give a = 1 and b = 3.
    const double a = kopp.xi * kopp.length;
    const double b = kopp.length - a;
    double dA[6];
    double dB[6];
    std::copy(dA_in, dA_in + 6, dA);
    std::copy(dB_in, dB_in + 6, dB);
    zadi_trans_vec(dA, kopp.rot, 6, 1, +1);
    zadi_trans_vec(dB, kopp.rot, 6, 1, +1);
    // Both sides carried along their rigid arms to the spring point.
    dA[1] += a * dA[5];
    dA[2] -= a * dA[4];
    dB[1] -= b * dB[5];
    dB[2] += b * dB[4];
    // Stretch of the springs in their own axes, spring law there, forces back in coupling axes.
    for (int j = 0; j < 6; ++j)
        t[j] = dB[j] - dA[j];
    // kosy.m starts from global axes, so the stretch must leave the coupling axes before c
    // applies.
    zadi_trans_vec(t, kopp.rot, 6, 1, -1);
    if (system)
        zadi_trans_vec(t, kosy.m, 6, 1, +1);
    for (int j = 0; j < 6; ++j)
        t[j] *= -c[j];
    if (system)
        zadi_trans_vec(t, kosy.m, 6, 1, -1);
    zadi_trans_vec(t, kopp.rot, 6, 1, +1);
}
