/*
 * Runs the linear analysis for all load cases together, one right-hand-side column each.
 * zadi_linear prepares the columns, has supports, couplings, node loads and members assembled,
 * sums the loads, solves, and then either stores the results or records the failure. The stages
 * share the global work arrays and the map from load case to column, which must be filled before
 * assembly. The load sum has to come before the solution, because zadi_knoten_werte delivers loads
 * until then and displacements afterwards.
 */
#include "brix/solver/zadi_linear.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"
#include "brix/solver/zadi_speichern.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

const char *const kArt = "Lineare Berechnung";

// Load case number of every right-hand-side column (index column − 1), from the sorted STLB records.
std::vector<int> lastfaelle_der_spalten() {
    // A column whose record cannot be read keeps load case number 0.
    std::vector<int> lf(static_cast<size_t>(zadi_dim.m), 0);
    for (int p = 1; p <= zadi_dim.m; ++p) {
        StlbRec rec{};
        if (dbm_sget(KAP_STLB, p, &rec) != 0)
            lf[p - 1] = rec.number;
    }
    return lf;
}

int spalte_des_lastfalls(int lf) {
    // Returns 0 for a load case without a column in this run, and callers skip such loads. The
    // range check on the column protects the arrays that are indexed with it.
    if (lf < 1 || lf > static_cast<int>(zadi_lfspalte.size()))
        return 0;
    const int sp = zadi_lfspalte[lf - 1];
    return sp >= 1 && sp <= zadi_dim.m ? sp : 0;
}

// The normalised forces of a node's prescribed support displacements (load codes 1 and 2), six per column.
std::vector<double> vorgegebene_verschiebungen(const KnotRec &knot) {
    std::vector<double> presc(6 * static_cast<size_t>(zadi_dim.m), 0.0);
    // The loads of a node are consecutive records, as zadi_plausi_last arranged them, so first
    // record plus offset reaches each one. Other load types are real loads and must not be taken
    // out of the reactions.
    for (int j = 0; j < knot.nlast; ++j) {
        LastRec last{};
        if (dbm_get(KAP_LAST, knot.first_last + j, &last) == 0 || (last.type != 1 && last.type != 2))
            continue;
        const int sp = spalte_des_lastfalls(last.lf);
        if (sp == 0)
            continue;
        // Several displacements in one load case add up. Columns lie one after another: component
        // index 1 of column 3 is entry 13.
        for (int i = 0; i < 6; ++i)
            presc[6 * static_cast<size_t>(sp - 1) + i] += last.f[i];
    }
    return presc;
}

void knoten_speichern(const std::vector<int> &lf, ZadiAnhaenger &anhaengen) {
    zadi_protokoll(kArt, "", "Ergebnisse speichern: Knoten");
    const int nknot = zadi_dim.nknot;
    const int m = zadi_dim.m;
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        // p is the position in sorted order and nr the record number; writing the node back needs
        // nr.
        const int nr = dbm_sget(KAP_KNOT, p, &knot);
        if (nr == 0)
            continue;
        zadi_knoten_pruefen(knot);

        // Reactions are spring forces of the penalty supports.
        double S[36];
        const bool gelagert = zadi_auflager_matrix(knot, nullptr, S);
        const std::vector<double> presc = gelagert ? vorgegebene_verschiebungen(knot) : std::vector<double>{};

        // Results are appended in column order, so the node keeps only the record of column 1.
        knot.first_erg[0] = 0;
        for (int k = 1; k <= m; ++k) {
            ErgRec erg{};
            erg.klasse = ZADI_ERG_LINEAR;
            erg.lf = lf[k - 1];
            erg.kind = ZADI_ELEM_KNOT;
            erg.element = knot.number;
            // Group 0 takes the displacements and group 1 the reactions, which stay 0 at a node
            // without support.
            double *u = erg.group[0];
            double *r = erg.group[1];
            zadi_knoten_werte(knot, k, u);
            if (gelagert) {
                // The assembled load contains the spring force that imposes a prescribed
                // displacement, so it is taken off again. With spring 1e6, prescribed 0.002 and
                // computed 0.0019, the reaction is 1900 - 2000 = -100.
                for (int i = 0; i < 6; ++i) {
                    double s = 0.0;
                    for (int j = 0; j < 6; ++j)
                        s += S[6 * i + j] * u[j];
                    r[i] = s - presc[6 * static_cast<size_t>(k - 1) + i];
                }
            }
            const int rec = anhaengen(erg);
            if (k == 1)
                knot.first_erg[0] = rec;
        }
        dbm_put(KAP_KNOT, nr, &knot);
    }
}

int staebe_speichern(const std::vector<int> &lf, ZadiAnhaenger &anhaengen) {
    zadi_protokoll(kArt, "", "Ergebnisse speichern: Stäbe");
    // Load case number of the first failed release check, 0 while there is none. It follows the
    // order of the loops: a failure of an earlier member wins even if a later member fails in a
    // lower column.
    int ergebnis = 0;
    const int nstab = zadi_dim.nstab;
    const int m = zadi_dim.m;
    for (int i = 0; i < nstab; ++i) {
        zadi_status(21, i + 1, nstab, "");
        StabRec stab{};
        const int nr = dbm_sget(KAP_STAB, i + 1, &stab);
        if (nr == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        zadi_end_knoten("Stab", stab.number, stab.node_a, stab.node_b, ka, kb);

        GeleRec gelenk{};
        // Only a release at the start node whose record can be read is checked.
        const bool gelenk_a = stab.release_a > 0 && dbm_get(KAP_GELE, stab.release_a, &gelenk) != 0;
        stab.first_erg[0] = 0;
        for (int k = 1; k <= m; ++k) {
            double uA[6];
            double uB[6];
            zadi_knoten_werte(ka, k, uA);
            zadi_knoten_werte(kb, k, uB);
            double d[12];
            double e[12];
            // The member index passed here counts from 0, while the sorted position used for
            // reading counts from 1.
            zadi_stab_endwerte(i, uA, uB, k, d, e);

            ErgRec erg{};
            erg.klasse = ZADI_ERG_LINEAR;
            erg.lf = lf[k - 1];
            erg.kind = ZADI_ELEM_STAB;
            erg.element = stab.number;
            // d and e each hold six values for the start node followed by six for the end node.
            // Groups 0 and 1 thus describe the start, groups 2 and 3 the end.
            std::copy(d, d + 6, erg.group[0]);
            std::copy(e, e + 6, erg.group[1]);
            std::copy(d + 6, d + 12, erg.group[2]);
            std::copy(e + 6, e + 12, erg.group[3]);
            const int rec = anhaengen(erg);
            if (k == 1)
                stab.first_erg[0] = rec;

            if (ergebnis == 0 && gelenk_a) {
                double wert = 0.0;
                // A negative result means that no component is beyond the limit; otherwise it is
                // the index of the component and wert its value.
                const int c = zadi_gelenk_verdrehung(gelenk, erg.group[0], erg.group[1], &wert);
                if (c >= 0) {
                    StlbRec lfrec{};
                    const int lnr = dbm_sget(KAP_STLB, k, &lfrec);
                    if (lnr != 0) {
                        lfrec.status = ZADI_LF_GELENK;
                        // Member number and component share one integer, with the component
                        // counted from 1 in the last digit: member 12 and c = 1 give 122.
                        lfrec.code = stab.number * 10 + c + 1;
                        lfrec.value = wert;
                        dbm_put(KAP_STLB, lnr, &lfrec);
                    }
                    // Only the first finding is recorded, but the loops go on, because the
                    // remaining members still need their results stored.
                    ergebnis = lf[k - 1];
                }
            }
        }
        dbm_put(KAP_STAB, nr, &stab);
    }
    return ergebnis;
}

void kopplungen_speichern(const std::vector<int> &lf, ZadiAnhaenger &anhaengen) {
    zadi_protokoll(kArt, "", "Ergebnisse speichern: Kopplungen");
    const int nkopp = zadi_dim.nkopp;
    const int m = zadi_dim.m;
    for (int p = 1; p <= nkopp; ++p) {
        zadi_status(21, p, nkopp, "");
        KoppRec kopp{};
        const int nr = dbm_sget(KAP_KOPP, p, &kopp);
        if (nr == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        zadi_end_knoten("Kopplung", kopp.number, kopp.node_a, kopp.node_b, ka, kb);

        kopp.first_erg[0] = 0;
        for (int k = 1; k <= m; ++k) {
            double dA[6];
            double dB[6];
            zadi_knoten_werte(ka, k, dA);
            zadi_knoten_werte(kb, k, dB);
            ErgRec erg{};
            erg.klasse = ZADI_ERG_LINEAR;
            erg.lf = lf[k - 1];
            erg.kind = ZADI_ELEM_KOPP;
            erg.element = kopp.number;
            double t[6];
            zadi_kopplung_kraefte(kopp, dA, dB, nullptr, t);
            // Coupling forces go into group 1, the place where nodes keep their reactions; group 0
            // stays zero.
            std::copy(t, t + 6, erg.group[1]);
            const int rec = anhaengen(erg);
            if (k == 1)
                kopp.first_erg[0] = rec;
        }
        dbm_put(KAP_KOPP, nr, &kopp);
    }
}

// Marks the run as failed: the first load case carries the status and the code.
// The failure is kept by the load case of its column (the first where the system itself failed), with the value
// beyond the limits where that was the cause.
void misserfolg(int status, int code, double wert, int spalte) {
    ZadiRec &z = zadi_state.zadi;
    StlbRec rec{};
    // Column 0 stands for no particular column and is raised to 1. The test for m > 0 comes first
    // because std::clamp requires an upper bound that is not below the lower one.
    const int nr = zadi_dim.m > 0 ? dbm_sget(KAP_STLB, std::clamp(spalte, 1, zadi_dim.m), &rec) : 0;
    if (nr != 0) {
        rec.status = status;
        rec.code = code;
        rec.value = wert;
        dbm_put(KAP_STLB, nr, &rec);
        // After a failure this is the record number of the marked load case; after a solved run
        // the same field holds the load case number from the release check, or 0.
        z.status_linear = nr;
    } else {
        // No load case to carry the code; the status word still says that the run failed.
        z.status_linear = -1;
    }
}

} // namespace

void zadi_gleichgewicht() {
    const int nknot = zadi_dim.nknot;
    const int m = zadi_dim.m;
    std::vector<double> summe(6 * static_cast<size_t>(m), 0.0);
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, p, &knot) == 0)
            continue;
        zadi_knoten_pruefen(knot);
        // The spring forces of prescribed displacements sit in the right-hand side as well but are
        // not applied loads, so they are subtracted before summing.
        const std::vector<double> presc = knot.gele > 0 ? vorgegebene_verschiebungen(knot) : std::vector<double>{};
        for (int k = 1; k <= m; ++k) {
            double F[6];
            zadi_knoten_werte(knot, k, F);
            if (!presc.empty())
                for (int i = 0; i < 6; ++i)
                    F[i] -= presc[6 * static_cast<size_t>(k - 1) + i];
            double *s = &summe[6 * static_cast<size_t>(k - 1)];
            for (int i = 0; i < 3; ++i)
                s[i] += F[i];
            // Moments about the origin are the node moment plus position × force. A force of 10 in
            // z at (2, 3, 0) adds 30 about x and -20 about y.
            s[3] += F[3] + knot.y * F[2] - knot.z * F[1];
            s[4] += F[4] + knot.z * F[0] - knot.x * F[2];
            s[5] += F[5] + knot.x * F[1] - knot.y * F[0];
        }
    }
    for (int k = 1; k <= m; ++k) {
        StlbRec rec{};
        const int nr = dbm_sget(KAP_STLB, k, &rec);
        if (nr == 0)
            continue;
        // The sum is added to the stored resultant, which zadi_linear sets to 0 at the start of
        // the run; without that, a repeated run would count its loads twice.
        for (int i = 0; i < 6; ++i)
            rec.resultant[i] += summe[6 * static_cast<size_t>(k - 1) + i];
        dbm_put(KAP_STLB, nr, &rec);
    }
}

int zadi_linear_erg_speichern() {
    const std::vector<int> lf = lastfaelle_der_spalten();
    // One appender serves all three stages, so the chapter receives nodes first, then members,
    // then couplings.
    ZadiAnhaenger anhaengen(KAP_EVLB);
    knoten_speichern(lf, anhaengen);
    const int ergebnis = staebe_speichern(lf, anhaengen);
    kopplungen_speichern(lf, anhaengen);
    return ergebnis;
}

int zadi_linear() {
    // The function returns 0 in every case; callers learn the outcome from status_linear and the
    // load case records.
    ZadiRec &z = zadi_state.zadi;
    const auto start = std::chrono::steady_clock::now();
    z.seconds_linear = 0;

    // Uses the count of sorted records and falls back to the count of all records when that is 0.
    const int m = dbm_nsrt(KAP_STLB) > 0 ? dbm_nsrt(KAP_STLB) : dbm_nrec(KAP_STLB);
    ZadiArbeitFreigabe freigabe;
    zadi_arbeit_anlegen(ZADI_KIND_LINEAR, m);

    // One right-hand-side column per load case, in sorted order.
    std::fill(zadi_lfspalte.begin(), zadi_lfspalte.end(), 0);
    for (int p = 1; p <= m; ++p) {
        StlbRec rec{};
        const int nr = dbm_sget(KAP_STLB, p, &rec);
        if (nr == 0)
            continue;
        // A number outside the table gets no column, and spalte_des_lastfalls then returns 0 for
        // it.
        if (rec.number >= 1 && rec.number <= static_cast<int>(zadi_lfspalte.size()))
            zadi_lfspalte[rec.number - 1] = p;
        rec.status = ZADI_LF_GERECHNET;
        // A code and value left by an earlier run would contradict the fresh status.
        rec.code = 0;
        rec.value = 0.0;
        for (double &r : rec.resultant)
            r = 0.0;
        dbm_put(KAP_STLB, nr, &rec);
    }
    zadi_modus = ZADI_KIND_LINEAR;
    // Matrix and right-hand sides are cleared before supports, couplings, loads and members
    // contribute, so nothing from a previous analysis remains.
    std::fill(zadi_band.begin(), zadi_band.end(), 0.0);
    std::fill(zadi_rhs.begin(), zadi_rhs.end(), 0.0);

    // The status starts as solved and the stages change it on failure. If the members already
    // fail, wert and spalte stay 0 and misserfolg marks the first load case.
    int status = ZADI_GL_GELOEST;
    int code = 0;
    double wert = 0.0;
    int spalte = 0;
    zadi_protokoll(kArt, "", "Auflager");
    zadi_auflager();
    zadi_protokoll(kArt, "", "Kopplungen");
    zadi_kopplungen();
    zadi_protokoll(kArt, "", "Knotenlasten");
    zadi_knotenlasten(0);
    zadi_protokoll(kArt, "", "Stäbe und Stablasten");
    zadi_staebe(&status, &code, 0);
    // A member that cannot be formed leaves the system partly assembled: nothing of it may be solved or stored.
    if (status == ZADI_GL_GELOEST) {
        zadi_protokoll(kArt, "", "Gleichgewichtskontrolle");
        zadi_gleichgewicht();
        zadi_protokoll(kArt, "", "Gleichungssystem");
        zadi_gleichungssystem(m, &status, &code, &wert, &spalte);
    }

    if (status == ZADI_GL_GELOEST)
        z.status_linear = zadi_linear_erg_speichern();
    else
        misserfolg(ZADI_LF_SINGULAER, code, wert, spalte);

    const auto dauer = std::chrono::steady_clock::now() - start;
    // Whole seconds, cut off and not rounded: a run of 0.9 s is stored as 0.
    z.seconds_linear = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(dauer).count());
    return 0;
}
