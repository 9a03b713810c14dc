/*
 * Runs the dynamic analysis of the frame from assembly to stored results. zadi_dynamisch sets the
 * order: it starts the eigen solver, assembles supports, couplings, loads and members, turns load
 * column 2 into node masses, solves the static system and then the eigenproblem. Results are
 * stored only after both solutions have succeeded. The storing loops ask knoten_form for the
 * displacements, which come from the eigen solver for a mode and from solution column 1 for the
 * static case, so both kinds pass through the same code for forces.
 */
#include "brix/solver/zadi_dynamisch.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_eigen.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"
#include "brix/solver/zadi_speichern.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

const char *const kArtDynamisch = "Dynamische Berechnung";

// Frees the working state and switches the eigen solver off however the run ends, so that the next run never
// finds it set up.
struct Freigabe {
    Freigabe() = default;
    Freigabe(const Freigabe &) = delete;
    Freigabe &operator=(const Freigabe &) = delete;
    // The destructor body runs before the members are destroyed, so the eigen solver is switched
    // off first and the working state is freed after it.
    ~Freigabe() { zadi_eigenfrequenzen(ZADI_EIGEN_ENDE, 0, 0, nullptr); }
    ZadiArbeitFreigabe arbeit;
};

// Position under which the eigen solver knows the node: first_eq 12 with 6 unknowns per node gives
// 2. The solver divides by the dof count of the ZADI record, so zadi_dim.n has to be the same
// number. The test avoids a division by 0.
int knoten_position(const KnotRec &knot) {
    return zadi_dim.n > 0 ? knot.first_eq / zadi_dim.n : 0;
}

// Mode shape j (0-based) of a node, or the static solution (column 1) for j = modes.
void knoten_form(const KnotRec &knot, int j, int moden, double out[6]) {
    if (j < moden)
        zadi_eigenfrequenzen(ZADI_EIGEN_FORM, knoten_position(knot), j, out);
    else
        zadi_knoten_werte(knot, 1, out);
}

// Sums the node's loads of types 1 and 2, each times the factor of its load case in collective 0.
// The caller takes this sum off the support force of the static solution.
void presc_kollektiv0(const KnotRec &knot, double presc[6]) {
    std::fill(presc, presc + 6, 0.0);
    for (int j = 0; j < knot.nlast; ++j) {
        LastRec last{};
        if (dbm_get(KAP_LAST, knot.first_last + j, &last) == 0 || (last.type != 1 && last.type != 2))
            continue;
        const double f = zadi_koll_get(0, last.lf, nullptr);
        if (std::fabs(f) < ZADI_FAKTOR_MIN)
            continue;
        for (int i = 0; i < 6; ++i)
            presc[i] += f * last.f[i];
    }
}

ErgRec kopf(int nummer, int kind, int element) {
    ErgRec erg{};
    erg.klasse = ZADI_ERG_DYNAMISCH;
    erg.lf = nummer;
    erg.kind = kind;
    erg.element = element;
    return erg;
}

} // namespace

void zadi_massen() {
    const ZadiRec &zadi = zadi_state.zadi;
    const double *g = zadi.gravity;
    const double glen = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    const int nknot = zadi_dim.nknot;
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        const int nr = dbm_sget(KAP_KNOT, p, &knot);
        if (nr == 0)
            continue;
        zadi_knoten_pruefen(knot);
        double m = 0.0;
        // Without a gravity direction nothing acts as a mass.
        if (glen > 0.0) {
            // The weighting is componentwise, not a dot product: g = (3, 0, 4) and F = (10, 0, 10)
            // give 6 and 8, so m = 10 / 10 = 1. When g lies along one axis, forces across it are
            // multiplied by 0 and add no mass.
            double F[6];
            zadi_knoten_werte(knot, 2, F);
            const double fx = g[0] * F[0] / glen;
            const double fy = g[1] * F[1] / glen;
            const double fz = g[2] * F[2] / glen;
            m = std::sqrt(fx * fx + fy * fy + fz * fz) / 10.0;
        }
        double massen[3] = {m, m, m};
        // The eigen solver adds masses up, so a node may be registered only once after each start.
        zadi_eigenfrequenzen(ZADI_EIGEN_MASSE, knoten_position(knot), 0, massen);
        knot.mass_weight = 10.0 * m;
        dbm_put(KAP_KNOT, nr, &knot);
    }
}

void zadi_dynamisch_erg_speichern() {
    // The solution writes one DYNA record per mode, so the count is read after it. The loops
    // include j = moden: with 3 modes, numbers 1 to 3 are shapes and 4 is the static solution.
    const int moden = dbm_nrec(KAP_DYNA);
    ZadiAnhaenger anhaengen(KAP_EVDB);

    zadi_protokoll(kArtDynamisch, "", "Ergebnisse speichern: Knoten");
    for (int p = 1; p <= zadi_dim.nknot; ++p) {
        zadi_status(21, p, zadi_dim.nknot, "");
        KnotRec knot{};
        const int nr = dbm_sget(KAP_KNOT, p, &knot);
        if (nr == 0)
            continue;
        zadi_knoten_pruefen(knot);
        double S[36];
        const bool gelagert = zadi_auflager_matrix(knot, nullptr, S);
        double presc[6] = {};
        if (gelagert)
            presc_kollektiv0(knot, presc);
        knot.first_erg[3] = 0;
        for (int j = 0; j <= moden; ++j) {
            ErgRec erg = kopf(j + 1, ZADI_ELEM_KNOT, knot.number);
            double *u = erg.group[0];
            knoten_form(knot, j, moden, u);
            if (gelagert)
                for (int i = 0; i < 6; ++i) {
                    double s = 0.0;
                    for (int k = 0; k < 6; ++k)
                        s += S[6 * i + k] * u[k];
                    // A mode shape carries no load, so its support force is S·u alone. An
                    // unsupported node keeps the zeros set by kopf.
                    erg.group[1][i] = s - (j == moden ? presc[i] : 0.0);
                }
            const int rec = anhaengen(erg);
            if (j == 0)
                knot.first_erg[3] = rec;
        }
        dbm_put(KAP_KNOT, nr, &knot);
    }

    zadi_protokoll(kArtDynamisch, "", "Ergebnisse speichern: Stäbe");
    for (int i = 0; i < zadi_dim.nstab; ++i) {
        zadi_status(21, i + 1, zadi_dim.nstab, "");
        StabRec stab{};
        const int nr = dbm_sget(KAP_STAB, i + 1, &stab);
        if (nr == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        zadi_end_knoten("Stab", stab.number, stab.node_a, stab.node_b, ka, kb);
        stab.first_erg[3] = 0;
        for (int j = 0; j <= moden; ++j) {
            double uA[6];
            double uB[6];
            knoten_form(ka, j, moden, uA);
            knoten_form(kb, j, moden, uB);
            double d[12];
            double e[12];
            // Takes the 0-based member index, while the database is read at i + 1. The flag is 1
            // for the static solution and 0 for a shape.
            zadi_stab_endwerte(i, uA, uB, j == moden ? 1 : 0, d, e);
            ErgRec erg = kopf(j + 1, ZADI_ELEM_STAB, stab.number);
            std::copy(d, d + 6, erg.group[0]);
            std::copy(e, e + 6, erg.group[1]);
            std::copy(d + 6, d + 12, erg.group[2]);
            std::copy(e + 6, e + 12, erg.group[3]);
            const int rec = anhaengen(erg);
            if (j == 0)
                stab.first_erg[3] = rec;
        }
        dbm_put(KAP_STAB, nr, &stab);
    }

    zadi_protokoll(kArtDynamisch, "", "Ergebnisse speichern: Kopplungen");
    for (int p = 1; p <= zadi_dim.nkopp; ++p) {
        zadi_status(21, p, zadi_dim.nkopp, "");
        KoppRec kopp{};
        const int nr = dbm_sget(KAP_KOPP, p, &kopp);
        if (nr == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        zadi_end_knoten("Kopplung", kopp.number, kopp.node_a, kopp.node_b, ka, kb);
        kopp.first_erg[3] = 0;
        for (int j = 0; j <= moden; ++j) {
            double dA[6];
            double dB[6];
            knoten_form(ka, j, moden, dA);
            knoten_form(kb, j, moden, dB);
            ErgRec erg = kopf(j + 1, ZADI_ELEM_KOPP, kopp.number);
            zadi_kopplung_kraefte(kopp, dA, dB, nullptr, erg.group[1]);
            const int rec = anhaengen(erg);
            if (j == 0)
                kopp.first_erg[3] = rec;
        }
        dbm_put(KAP_KOPP, nr, &kopp);
    }
}

int zadi_dynamisch() {
    ZadiRec &z = zadi_state.zadi;
    const auto start = std::chrono::steady_clock::now();
    // Cleared first, so that a run left by an exception does not keep an earlier time.
    z.seconds_dynamic = 0;

    // Declared before the working state is set up, so that an exception in any later step still
    // releases everything.
    Freigabe freigabe;
    zadi_arbeit_anlegen(ZADI_KIND_DYNAMISCH, 2);
    // Must precede the assembly: the start clears the solver's matrices, and an inactive solver
    // refuses every other command.
    zadi_eigenfrequenzen(ZADI_EIGEN_START, z.eigen_count, 0, nullptr);

    zadi_protokoll(kArtDynamisch, "", "Auflager");
    zadi_auflager();
    zadi_protokoll(kArtDynamisch, "", "Kopplungen");
    zadi_kopplungen();
    zadi_protokoll(kArtDynamisch, "", "Knotenlasten");
    zadi_knotenlasten(0);
    zadi_protokoll(kArtDynamisch, "", "Stäbe und Stablasten");
    int status = ZADI_GL_GELOEST;
    int code = 0;
    zadi_staebe(&status, &code, 0);
    if (status == ZADI_GL_GELOEST) {
        zadi_protokoll(kArtDynamisch, "", "Massenermittlung");
        // Follows the node and member loads because the masses are read from a load column.
        zadi_massen();
        zadi_protokoll(kArtDynamisch, "", "Gleichungssystem");
        zadi_gleichungssystem(2, &status, &code);
    }
    int ergebnis = 0;
    if (status == ZADI_GL_GELOEST) {
        zadi_protokoll(kArtDynamisch, "", "Eigenfrequenzen");
        ergebnis = zadi_eigenfrequenzen(ZADI_EIGEN_LOESEN, 0, 0, nullptr);
        if (ergebnis == 0)
            zadi_dynamisch_erg_speichern();
    } else {
        // A member that cannot be formed reports its member code the same way.
        ergebnis = code * 10 + 1;
    }
    // The last digit tells the failures apart: node 12, DOF 3 gives 1231 from the static system
    // and 1232 from the eigen solver's decomposition.
    z.status_dynamic = ergebnis;
    const auto dauer = std::chrono::steady_clock::now() - start;
    z.seconds_dynamic = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(dauer).count());
    return 0;
}
