/*
 * Finds the compressive axial force, negative in sign, at which a single member buckles, by
 * carrying states from one end to the other with transfer matrices. Four unit bending states start
 * without displacement or rotation and pass the release at the start, the fields in order and the
 * release at the end. From the displacements and rotations reached there, one determinant per
 * bending plane is formed, and it vanishes at a critical force. A secant iteration on both
 * determinants moves the force from zero towards the nearer root.
 */
#include "brix/solver/zadi_knicklast.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMaxIter = 2000;
constexpr double kGenau = 1e-8;
constexpr double kFeldMin = 0.001;

// One prismatic part of the member: flexibilities, rotation and length, none of which depend on
// the axial force, so the table is built once and reused in each iteration.
struct Feld {
    double flex[6];
    double rot[9];
    double l;
};

// The bending start states: unit Qy, Qz, My, Mz.
constexpr int kStart[4] = {ZADI_Z_QY, ZADI_Z_QZ, ZADI_Z_MY, ZADI_Z_MZ};

// Field table of the member: one entry per prismatic part.
std::vector<Feld> feldtabelle(const StabRec &stab, const ZadiRec &zadi) {
    std::vector<Feld> felder;
    ZadiStabDaten daten;
    zadi_stab_daten(stab, zadi, daten);
    double x = 0.0;
    for (const ZadiFeldEintrag &e : daten.felder) {
        Feld f{};
        zadi_querwerte(f.flex, f.rot, nullptr, nullptr, daten.quer.at(e.teil), e.profil, daten.mate.at(e.teil), 0,
                       zadi.systyp, zadi.shear);
        // Entries give end positions along the member, so the length is the difference to the
        // previous end: ends at 2.0 and 5.0 give lengths 2.0 and 3.0. This needs entries in
        // ascending order.
        f.l = e.x_ende - x;
        x = e.x_ende;
        felder.push_back(f);
    }
    return felder;
}

// H is written only when the result is true; callers must test the flag before using the matrix.
bool hat_gelenk(int nr, double H[144]) {
    GeleRec g{};
    if (nr <= 0 || dbm_get(KAP_GELE, nr, &g) == 0)
        return false;
    zadi_feder_matrix(H, g.flex);
    return true;
}

} // namespace

double zadi_stab_knicklast(StabRec stab) {
    const ZadiRec &zadi = zadi_state.zadi;
    const double L = stab.length;
    if (zadi.systyp == ZADI_TYP_ROST || zadi.axial_second_order < 0 || L < 0.05)
        return ZADI_NKRIT_KEINE;

    double HA[144];
    double HB[144];
    const bool gelenk_a = hat_gelenk(stab.release_a, HA);
    const bool gelenk_b = hat_gelenk(stab.release_b, HB);

    const std::vector<Feld> felder = feldtabelle(stab, zadi);
    double fmax = 0.0;
    // Points into felder, which must therefore stay unchanged while the pointer is in use.
    const double *rot_max = nullptr;
    for (const Feld &f : felder) {
        for (int slot : {ZADI_F_Y, ZADI_F_Z}) {
            if (f.flex[slot] > fmax) {
                fmax = f.flex[slot];
                rot_max = f.rot;
            }
        }
    }
    if (fmax <= 0.0 || rot_max == nullptr)
        return ZADI_NKRIT_STARR;
    if (gelenk_a)
        zadi_trans_mat(HA, rot_max, 12, -1);
    if (gelenk_b)
        zadi_trans_mat(HB, rot_max, 12, -1);

    // Determinants of the end conditions about y (Dz) and z (Dy) for an axial force N; false when a field's
    // series cannot be formed.
    auto determinanten = [&](double N, double *Dz, double *Dy) {
        double S[4 * 12] = {};
        for (int k = 0; k < 4; ++k)
            S[12 * k + kStart[k]] = 1.0;
        if (gelenk_a)
            zadi_matmul_rechts(HA, S, 4);
        double F[144];
        double cy[7];
        double cz[7];
        double l[4];
        for (const Feld &f : felder) {
            if (f.l < kFeldMin)
                continue;
            l[0] = f.l;
            l[1] = f.l * f.l;
            l[2] = l[1] * f.l;
            l[3] = l[2] * f.l;
            if (zadi_th2_reihen(cy, N, f.l, f.flex[ZADI_F_Y], 1) != ZADI_ELEM_OK ||
                zadi_th2_reihen(cz, N, f.l, f.flex[ZADI_F_Z], 1) != ZADI_ELEM_OK)
                return false;
            zadi_feldmatrix(F, 1.0, l, f.rot, f.flex, cy, cz);
            zadi_matmul_rechts(F, S, 4);
        }
        if (gelenk_b)
            zadi_matmul_rechts(HB, S, 4);
        const double *qy = S;
        const double *qz = S + 12;
        const double *my = S + 24;
        const double *mz = S + 36;
        *Dz = qz[ZADI_Z_W] * my[ZADI_Z_PHIY] - my[ZADI_Z_W] * qz[ZADI_Z_PHIY];
        *Dy = qy[ZADI_Z_V] * mz[ZADI_Z_PHIZ] - mz[ZADI_Z_V] * qy[ZADI_Z_PHIZ];
        return std::isfinite(*Dz) && std::isfinite(*Dy);
    };

    // A stop on a zero denominator or a non-finite value keeps the last evaluated force when it is a compression.
    auto abbruch = [](double N) { return std::isfinite(N) && N < 0.0 ? N : ZADI_NKRIT_KEINE; };

    const double pi = 4.0 * std::atan(1.0);
    double N = 0.0;
    double N_vor = 1e10;
    double Dz0 = 0.0;
    double Dy0 = 0.0;
    double rz_vor = 1.0;
    double ry_vor = 1.0;
    for (int it = 1; it <= kMaxIter; ++it) {
        double Dz = 0.0;
        double Dy = 0.0;
        if (!determinanten(N, &Dz, &Dy))
            return abbruch(N);
        double N_neu = 0.0;
        double rz = 1.0;
        double ry = 1.0;
        if (it == 1) {
            Dz0 = Dz;
            Dy0 = Dy;
            // A plane whose ends are not restrained by bending at all (D = 0) takes no part.
            if (Dz0 == 0.0 && Dy0 == 0.0)
                return ZADI_NKRIT_KEINE;
            // First trial force: a quarter of the pinned-end Euler load, with 1/fmax as the
            // bending stiffness of the most flexible field.
            N_neu = -0.25 * (pi / L) * (pi / L) / fmax;
        } else {
            bool eine = false;
            auto ebene = [&](double D, double D0, double &r, double &r_vor) {
                if (D0 == 0.0)
                    return true;
                // Dividing by the value at N = 0 makes both planes start at 1, so a sign change
                // shows directly as r < 0.
                r = D / D0;
                const double nenner = r - r_vor;
                if (nenner == 0.0)
                    return false;
                // Secant root through the last two points. With r_vor = 1 at N_vor = 0 and r = 0.8
                // at N = -100 it gives 100 / -0.2 = -500.
                const double n = (r * N_vor - r_vor * N) / nenner;
                // Compression is negative, so the maximum picks the plane that buckles first.
                N_neu = eine ? std::max(N_neu, n) : n;
                eine = true;
                r_vor = r;
                return true;
            };
            if (!ebene(Dz, Dz0, rz, rz_vor) || !ebene(Dy, Dy0, ry, ry_vor))
                return abbruch(N);
        }
        if (!std::isfinite(N_neu) || N_neu == 0.0)
            return abbruch(N);
        const double N_alt = N;
        N_vor = N;
        N = N_neu;
        // Positive ratios mean neither determinant has changed sign against N = 0; a skipped plane
        // keeps its ratio of 1 and does not block the test. N_alt is returned because it is the
        // force these ratios were evaluated at.
        if (it > 1 && std::fabs((N_alt - N_neu) / N_neu) < kGenau && rz > 0.0 && ry > 0.0)
            return N_alt;
    }
    return N;
}
