/*
 * Solves the collectives of chapter STNB one after another by repeated assembly and solution, and
 * stores the results. zadi_nichtlinear resets the STNB records, then drives lastschritt with a
 * load factor that it may vary to search for the load limit. The steps communicate through shared
 * work arrays and zadi_lastfaktor: zadi_rhs holds the loads after assembly and the solution after
 * solving, so the equilibrium sum has to run before the solver and the storing of results before
 * the next assembly. After the last collective, erste_datensaetze sorts the result chapters and
 * links nodes, members and couplings to their first result.
 */
#include "brix/solver/zadi_nichtlinear.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_knicklast.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"
#include "brix/solver/zadi_speichern.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

const char *const kArtNichtlinear = "Nichtlineare Berechnung";

// The forces of a node's prescribed support displacements (load codes 1 and 2) in collective c at the current
// load factor.
void vorgegebene_verschiebungen(const KnotRec &knot, int c, double presc[6]) {
    // Cleared first, so a node without matching loads yields zeros and callers can subtract presc
    // unconditionally.
    std::fill(presc, presc + 6, 0.0);
    for (int j = 0; j < knot.nlast; ++j) {
        LastRec last{};
        if (dbm_get(KAP_LAST, knot.first_last + j, &last) == 0 || (last.type != 1 && last.type != 2))
            continue;
        // The load case's factor in the collective is scaled by the current load factor: 1.5 at
        // load factor 0.6 gives 0.9, so a load value of 100 contributes 90.
        const double f = zadi_koll_get(c, last.lf, nullptr) * zadi_lastfaktor;
        if (std::fabs(f) < ZADI_FAKTOR_MIN)
            continue;
        for (int i = 0; i < 6; ++i)
            presc[i] += f * last.f[i];
    }
}

// Converts a collective number into the record number that dbm_put needs; dbm_sget takes a sorted
// position and returns that record number. When nothing matches the result is 0 and rec holds
// whatever was read last, so callers must test the result before using rec.
int stnb_nach_nummer(int c, StnbRec &rec) {
    const int n = dbm_nsrt(KAP_STNB) > 0 ? dbm_nsrt(KAP_STNB) : dbm_nrec(KAP_STNB);
    for (int p = 1; p <= n; ++p) {
        const int nr = dbm_sget(KAP_STNB, p, &rec);
        if (nr != 0 && rec.number == c)
            return nr;
    }
    return 0;
}

void knoten_speichern(int c, ZadiAnhaenger &anhaengen) {
    zadi_protokoll(kArtNichtlinear, "", "Ergebnisse speichern: Knoten");
    const ZadiRec &zadi = zadi_state.zadi;
    const int nknot = zadi_dim.nknot;
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, p, &knot) == 0)
            continue;
        zadi_knoten_pruefen(knot);
        int wirkt[6];
        // Unpacks the support states that the last iteration left for this node, so the matrix
        // below contains the supports as they act in the solution being stored.
        zadi_dof_unpack_int(&zadi_auflzust.at(knot.first_eq), zadi.dof_flags, wirkt, 1);
        double S[36];
        const bool gelagert = zadi_auflager_matrix(knot, wirkt, S);
        ErgRec erg{};
        erg.klasse = ZADI_ERG_NICHTLINEAR;
        erg.lf = c;
        erg.kind = ZADI_ELEM_KNOT;
        erg.element = knot.number;
        double *u = erg.group[0];
        zadi_knoten_werte(knot, 1, u);
        // Support force = S * u minus the force of the prescribed displacement: with a stiffness
        // of 1000, u = 0.002 and presc = 0.5 it is 2 - 0.5 = 1.5. Without a support, group 1 keeps
        // the zeros from the initialization.
        if (gelagert) {
            double presc[6];
            vorgegebene_verschiebungen(knot, c, presc);
            for (int i = 0; i < 6; ++i) {
                double s = 0.0;
                for (int j = 0; j < 6; ++j)
                    s += S[6 * i + j] * u[j];
                erg.group[1][i] = s - presc[i];
            }
        }
        anhaengen(erg);
    }
}

// Stores one result per member and checks the release at the member start. After the first failed
// check the others are skipped, so the STNB record names the first failing member, while the
// results of the remaining members are still appended. Returns 1 if a check failed.
int staebe_speichern(int p_koll, int c, ZadiAnhaenger &anhaengen) {
    zadi_protokoll(kArtNichtlinear, "", "Ergebnisse speichern: Stäbe");
    int ergebnis = 0;
    const int nstab = zadi_dim.nstab;
    for (int i = 0; i < nstab; ++i) {
        zadi_status(21, i + 1, nstab, "");
        StabRec stab{};
        if (dbm_sget(KAP_STAB, i + 1, &stab) == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        zadi_end_knoten("Stab", stab.number, stab.node_a, stab.node_b, ka, kb);
        double uA[6];
        double uB[6];
        zadi_knoten_werte(ka, 1, uA);
        zadi_knoten_werte(kb, 1, uB);
        double d[12];
        double e[12];
        zadi_stab_endwerte(i, uA, uB, 1, d, e);
        ErgRec erg{};
        erg.klasse = ZADI_ERG_NICHTLINEAR;
        erg.lf = c;
        erg.kind = ZADI_ELEM_STAB;
        erg.element = stab.number;
        // Groups 0 and 1 take the first six values of d and e, which belong to the member start;
        // groups 2 and 3 take those of the member end. The release check below reads groups 0 and
        // 1.
        std::copy(d, d + 6, erg.group[0]);
        std::copy(e, e + 6, erg.group[1]);
        std::copy(d + 6, d + 12, erg.group[2]);
        std::copy(e + 6, e + 12, erg.group[3]);
        erg.n2 = zadi_n_alt.at(i);
        // zadi_faktor starts each load step at 1.0; a member whose factor has not risen above that
        // stores an elongation of 0.
        erg.elongation = zadi_faktor.at(i) > 1.0 ? d[6 + ZADI_Z_U] - d[ZADI_Z_U] : 0.0;
        anhaengen(erg);

        GeleRec gelenk{};
        if (ergebnis == 0 && stab.release_a > 0 && dbm_get(KAP_GELE, stab.release_a, &gelenk) != 0) {
            double wert = 0.0;
            const int k = zadi_gelenk_verdrehung(gelenk, erg.group[0], erg.group[1], &wert);
            if (k >= 0) {
                StnbRec rec{};
                const int nr = dbm_sget(KAP_STNB, p_koll, &rec);
                if (nr != 0) {
                    rec.status = ZADI_NL_GELENK;
                    // Packs member and release component into one number: member 12 with k = 1
                    // gives 122.
                    rec.code = stab.number * 10 + k + 1;
                    rec.measure = wert;
                    dbm_put(KAP_STNB, nr, &rec);
                }
                ergebnis = 1;
            }
        }
    }
    return ergebnis;
}

void kopplungen_speichern(int c, ZadiAnhaenger &anhaengen) {
    zadi_protokoll(kArtNichtlinear, "", "Ergebnisse speichern: Kopplungen");
    const ZadiRec &zadi = zadi_state.zadi;
    const int nkopp = zadi_dim.nkopp;
    for (int p = 1; p <= nkopp; ++p) {
        zadi_status(21, p, nkopp, "");
        KoppRec kopp{};
        if (dbm_sget(KAP_KOPP, p, &kopp) == 0)
            continue;
        KnotRec ka;
        KnotRec kb;
        zadi_end_knoten("Kopplung", kopp.number, kopp.node_a, kopp.node_b, ka, kb);
        double dA[6];
        double dB[6];
        zadi_knoten_werte(ka, 1, dA);
        zadi_knoten_werte(kb, 1, dB);
        int wirkt[6];
        // The coupling states lie in blocks of zadi_dim.n per sorted position: with n = 6,
        // position 3 starts at index 12. The cast makes the product a size_t calculation.
        zadi_dof_unpack_int(&zadi_koppzust.at(static_cast<size_t>(p - 1) * zadi_dim.n), zadi.dof_flags, wirkt, 1);
        ErgRec erg{};
        erg.klasse = ZADI_ERG_NICHTLINEAR;
        erg.lf = c;
        erg.kind = ZADI_ELEM_KOPP;
        erg.element = kopp.number;
        // Fills group 1 only; the other groups stay zero.
        zadi_kopplung_kraefte(kopp, dA, dB, wirkt, erg.group[1]);
        anhaengen(erg);
    }
}

// Sorts a result chapter by element kind, element and collective, and writes the record number of every
// element's first record into its node, member or coupling record (slot of the chapter).
void erste_datensaetze(int chap, int slot) {
    dbm_sort(chap, "i4:8 i4:12 i4:4 ");
    // The loop further down reads by record number and compares neighbours, so the records
    // themselves have to stand in sorted order, not just a sort index.
    dbm_sort(chap, "perm");
    struct Ziel {
        int kap;
        std::unordered_map<int, int> nr; // element number -> record number
    };
    Ziel ziele[3] = {{KAP_KNOT, {}}, {KAP_STAB, {}}, {KAP_KOPP, {}}};
    // First pass: maps element numbers to record numbers and clears the slot, so an element
    // without results keeps 0 instead of a link from an earlier run.
    for (Ziel &z : ziele) {
        const int n = dbm_mrec(z.kap);
        for (int r = 1; r <= n; ++r) {
            if (z.kap == KAP_KNOT) {
                KnotRec k{};
                if (dbm_get(z.kap, r, &k) != 0) {
                    z.nr[k.number] = r;
                    k.first_erg[slot] = 0;
                    dbm_put(z.kap, r, &k);
                }
            } else if (z.kap == KAP_STAB) {
                StabRec s{};
                if (dbm_get(z.kap, r, &s) != 0) {
                    z.nr[s.number] = r;
                    s.first_erg[slot] = 0;
                    dbm_put(z.kap, r, &s);
                }
            } else {
                KoppRec k{};
                if (dbm_get(z.kap, r, &k) != 0) {
                    z.nr[k.number] = r;
                    k.first_erg[slot] = 0;
                    dbm_put(z.kap, r, &k);
                }
            }
        }
    }
    int art = 0;
    int element = 0;
    const int n = dbm_mrec(chap);
    for (int r = 1; r <= n; ++r) {
        ErgRec erg{};
        if (dbm_get(chap, r, &erg) == 0)
            continue;
        // Records of one element are adjacent after the sort, so a change of kind or number marks
        // its first record. With node 5 in records 1 and 2 and node 7 in record 3, node 5 gets 1
        // and node 7 gets 3.
        if (r > 1 && erg.kind == art && erg.element == element)
            continue;
        art = erg.kind;
        element = erg.element;
        if (art < ZADI_ELEM_KNOT || art > ZADI_ELEM_KOPP)
            continue;
        // Relies on the element kinds being numbered 1 to 3 in the order of the table ziele.
        Ziel &z = ziele[art - 1];
        const auto it = z.nr.find(element);
        if (it == z.nr.end())
            continue;
        if (art == ZADI_ELEM_KNOT) {
            KnotRec k{};
            dbm_get(z.kap, it->second, &k);
            k.first_erg[slot] = r;
            dbm_put(z.kap, it->second, &k);
        } else if (art == ZADI_ELEM_STAB) {
            StabRec s{};
            dbm_get(z.kap, it->second, &s);
            s.first_erg[slot] = r;
            dbm_put(z.kap, it->second, &s);
        } else {
            KoppRec k{};
            dbm_get(z.kap, it->second, &k);
            k.first_erg[slot] = r;
            dbm_put(z.kap, it->second, &k);
        }
    }
}

// Outcome of one load step.
struct Schritt {
    int status = 0;
    // For a solved step ten times the iteration count, otherwise the code reported by the routine
    // that set the status.
    int code = 0;
    double mass = 0.0;
};

// One load step of collective c at the current load factor: iterations of assembly, solution and state checks.
Schritt lastschritt(int p, int c, char buchstabe, int k, bool erster_schritt, int &status_erste, int &n1) {
    const ZadiRec &zadi = zadi_state.zadi;
    // Every load step starts afresh, without axial forces and with all supports and couplings
    // acting, so its result does not depend on the factor tried before it.
    std::fill(zadi_n.begin(), zadi_n.end(), 0.0);
    std::fill(zadi_n_alt.begin(), zadi_n_alt.end(), 0.0);
    std::fill(zadi_faktor.begin(), zadi_faktor.end(), 1.0);
    std::fill(zadi_auflzust.begin(), zadi_auflzust.end(), 1);
    std::fill(zadi_koppzust.begin(), zadi_koppzust.end(), 1);
    Schritt s;
    const int imax = zadi.max_iterations;
    for (int i = 1; i <= imax; ++i) {
        char detail[160];
        std::snprintf(detail, sizeof detail, ", %8.3lf x %c %i ( %i / %i / %i )", zadi_lastfaktor,
                      static_cast<char>('A' + buchstabe), c, i, k, imax);
        // Matrix and right-hand side are rebuilt in each iteration, because member forces and the
        // states of supports and couplings may have changed and the solver has replaced the loads
        // by the solution.
        std::fill(zadi_band.begin(), zadi_band.end(), 0.0);
        std::fill(zadi_rhs.begin(), zadi_rhs.end(), 0.0);
        zadi_protokoll(kArtNichtlinear, detail, "Auflager");
        zadi_auflager();
        zadi_protokoll(kArtNichtlinear, detail, "Kopplungen");
        zadi_kopplungen();
        zadi_protokoll(kArtNichtlinear, detail, "Knotenlasten");
        zadi_knotenlasten(c);
        zadi_protokoll(kArtNichtlinear, detail, "Stäbe und Stablasten");
        int st = ZADI_GL_GELOEST;
        zadi_staebe(&st, &s.code, c);
        if (st == ZADI_GL_ELEMENT) {
            s.status = st;
            return s;
        }
        // True once per collective, in the first iteration at the full load factor. The
        // equilibrium sum adds to the STNB record, so a second call would count the loads twice.
        const bool erste = erster_schritt && i == 1;
        if (erste) {
            zadi_protokoll(kArtNichtlinear, detail, "Gleichgewichtskontrolle");
            zadi_nichtlinear_gleichgewicht(c);
        }
        zadi_protokoll(kArtNichtlinear, detail, "Gleichungssystem");
        zadi_gleichungssystem(1, &st, &s.code);
        // This first solution, still with all supports and couplings acting, goes to EVN1 before
        // later iterations overwrite it.
        if (erste) {
            if (st == ZADI_GL_GELOEST) {
                zadi_nichtlinear_erg_speichern(p, KAP_EVN1);
                ++n1;
            }
            status_erste = st;
        }
        if (st == ZADI_GL_SINGULAER) {
            s.status = st;
            return s;
        }
        zadi_protokoll(kArtNichtlinear, detail, "Konvergenz, Stabilität");
        zadi_stab_konvergenz(&st, &s.code, &s.mass);
        s.status = st;
        if (st == ZADI_NL_STABILITAET)
            return s;
        // The checks are staged: supports are examined once the axial forces have settled,
        // couplings once the supports have. Any change goes back to a new assembly.
        if (st == ZADI_NL_NORMALKRAFT)
            continue;
        double wert = 0.0;
        zadi_auflager_pruefen(&st, &s.code, &wert);
        if (st == ZADI_NL_AUFLAGER) {
            s.status = st;
            continue;
        }
        zadi_kopplungen_pruefen(&st, &s.code, &wert);
        if (st == ZADI_NL_KOPPLUNG) {
            s.status = st;
            continue;
        }
        s.status = ZADI_GL_GELOEST;
        // Solved in iteration 4 gives code 40.
        s.code = i * 10;
        return s;
    }
    // Reached when the iterations are used up; status then names the check that was still
    // changing, which the caller treats as not converged.
    return s;
}

} // namespace

void zadi_nichtlinear_gleichgewicht(int c) {
    const int nknot = zadi_dim.nknot;
    double summe[6] = {};
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        if (dbm_sget(KAP_KNOT, p, &knot) == 0)
            continue;
        zadi_knoten_pruefen(knot);
        double F[6];
        zadi_knoten_werte(knot, 1, F);
        // Forces that stand for prescribed support displacements are taken out again, since they
        // are not applied loads.
        if (knot.gele > 0) {
            double presc[6];
            vorgegebene_verschiebungen(knot, c, presc);
            for (int i = 0; i < 6; ++i)
                F[i] -= presc[i];
        }
        for (int i = 0; i < 3; ++i)
            summe[i] += F[i];
        // Moments about the origin are the node's own moment plus position times force: F[2] = 10
        // at x = 2, y = 3 adds 30 to component 3 and -20 to component 4.
        summe[3] += F[3] + knot.y * F[2] - knot.z * F[1];
        summe[4] += F[4] + knot.z * F[0] - knot.x * F[2];
        summe[5] += F[5] + knot.x * F[1] - knot.y * F[0];
    }
    StnbRec rec{};
    const int nr = stnb_nach_nummer(c, rec);
    if (nr == 0)
        return;
    // Adds to the stored resultant, which zadi_nichtlinear has set to zero before the first load
    // step.
    for (int i = 0; i < 6; ++i)
        rec.resultant[i] += summe[i];
    dbm_put(KAP_STNB, nr, &rec);
}

int zadi_nichtlinear_erg_speichern(int p, int chap) {
    ZadiAnhaenger anhaengen(chap);
    StnbRec rec{};
    // A missing STNB record also gives 0, with nothing appended.
    if (dbm_sget(KAP_STNB, p, &rec) == 0)
        return 0;
    knoten_speichern(rec.number, anhaengen);
    const int ergebnis = staebe_speichern(p, rec.number, anhaengen);
    kopplungen_speichern(rec.number, anhaengen);
    return ergebnis;
}

int zadi_nichtlinear() {
    ZadiRec &z = zadi_state.zadi;
    const auto start = std::chrono::steady_clock::now();
    z.seconds_nonlinear = 0;

    // Constructed before the allocation, so its destructor also runs when a cancel or fatal
    // message unwinds through this function.
    ZadiArbeitFreigabe freigabe;
    zadi_arbeit_anlegen(ZADI_KIND_NICHTLINEAR, 1);
    for (int i = 0; i < zadi_dim.nstab; ++i) {
        StabRec stab{};
        if (dbm_sget(KAP_STAB, i + 1, &stab) != 0)
            zadi_n_krit.at(i) = zadi_stab_knicklast(stab);
    }

    const int nkoll = dbm_nsrt(KAP_STNB) > 0 ? dbm_nsrt(KAP_STNB) : dbm_nrec(KAP_STNB);
    // All records are reset before the first collective is computed, so after a cancel the ones
    // not reached do not show values of an earlier run. A factor of -1 means that no load factor
    // was searched.
    for (int p = 1; p <= nkoll; ++p) {
        StnbRec rec{};
        const int nr = dbm_sget(KAP_STNB, p, &rec);
        if (nr == 0)
            continue;
        std::fill(rec.resultant, rec.resultant + 6, 0.0);
        rec.status = 0;
        // A code and measure left by an earlier run would contradict the fresh status.
        rec.code = 0;
        rec.measure = 0.0;
        rec.factor = -1.0;
        rec.status_first = 0;
        dbm_put(KAP_STNB, nr, &rec);
    }
    z.evn1_sets = 0;
    z.evnb_sets = 0;
    int n1 = 0;
    int nb = 0;
    bool gerechnet = false;
    bool fehler = false;

    for (int p = 1; p <= nkoll; ++p) {
        StnbRec rec{};
        if (dbm_sget(KAP_STNB, p, &rec) == 0)
            continue;
        const int c = rec.number;
        const double voll = zadi_koll_get(c, 0, nullptr);
        double lambda = voll;
        if (lambda < 0.01)
            continue;
        gerechnet = true;
        // Stage 1 tries the full load and starts a search if it fails, stage 2 searches in any
        // case, stage 3 is one final step at the full load. Modes 0, 1 and 2 start in stages 1, 2
        // and 3.
        int zs = z.nonlinear_mode + 1;
        double erreicht = -1.0;
        double delta = lambda;
        int k = 1;
        int status_erste = 0;
        bool erster_schritt = true;
        Schritt s;
        for (;;) {
            zadi_lastfaktor = lambda;
            s = lastschritt(p, c, rec.letter, k, erster_schritt, status_erste, n1);
            erster_schritt = false;
            if (zs == 3)
                break;
            bool fertig = false;
            // The search reverses direction with 0.4 of the step whenever the outcome changes.
            // From 1.0 failing: 0.6 holds, 0.76 fails, 0.696 holds, 0.7216 fails, 0.71136 holds,
            // and the next step of about 0.004 is below 0.01, which ends the search. While steps
            // keep holding with a positive delta, the factor climbs by the same amount.
            if (s.status == ZADI_GL_GELOEST) {
                if (zs == 1)
                    fertig = true;
                else if (delta < 0.0)
                    delta = -0.4 * delta;
            } else if (s.status == ZADI_GL_SINGULAER || s.status == ZADI_NL_STABILITAET ||
                       s.status == ZADI_GL_ELEMENT) {
                if (zs == 1)
                    zs = 2;
                if (delta > 0.0)
                    delta = -0.4 * delta;
                // Keeps the factor above zero: at lambda = 0.2 with delta = -0.4 the step becomes
                // -0.16 and the next factor 0.04.
                if (lambda <= -delta)
                    delta = -0.8 * lambda;
            } else {
                // A step that did not converge ends the collective in any stage, without a
                // recorded factor.
                fertig = true;
            }
            if (fertig)
                break;
            // max_iterations limits the number of load steps as well as the iterations within one.
            // The factor tried last is recorded, then one more step at the full factor makes
            // status and results belong to the full load.
            if (std::fabs(delta) < 0.01 || k >= z.max_iterations) {
                erreicht = lambda;
                lambda = voll;
                zs = 3;
            } else {
                lambda += delta;
                ++k;
            }
        }

        StnbRec fertig{};
        // Read again, because the equilibrium sum has written the resultant into this record since
        // rec was loaded; writing rec back would lose it.
        const int nr = dbm_sget(KAP_STNB, p, &fertig);
        fertig.status = s.status;
        fertig.code = s.code;
        fertig.status_first = status_erste;
        fertig.factor = erreicht;
        fertig.measure = s.mass;
        if (nr != 0)
            dbm_put(KAP_STNB, nr, &fertig);
        // A solved status here implies that the last step ran at the full factor: stage 2 does not
        // leave the loop on a solved step. The work arrays therefore still hold the full-load
        // solution.
        if (s.status == ZADI_GL_GELOEST) {
            ++nb;
            // Has to follow the dbm_put above: a failed release check writes its own status into
            // the same record, which would otherwise be overwritten.
            if (zadi_nichtlinear_erg_speichern(p, KAP_EVNB) != 0)
                fehler = true;
        } else {
            fehler = true;
        }
        zadi_status(52, p, 0, "");
    }

    // Runs after the last collective, since results of one element are scattered over the
    // collectives until the chapter is sorted.
    erste_datensaetze(KAP_EVN1, 1);
    erste_datensaetze(KAP_EVNB, 2);
    z.evn1_sets = n1;
    z.evnb_sets = nb;
    // Collectives with a factor below 0.01 are skipped; if that leaves none computed, the status
    // is 1 as well.
    z.status_nonlinear = (!gerechnet || fehler) ? 1 : 0;

    const auto dauer = std::chrono::steady_clock::now() - start;
    // Whole seconds, cut off: 2.9 s is stored as 2.
    z.seconds_nonlinear = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(dauer).count());
    return 0;
}
