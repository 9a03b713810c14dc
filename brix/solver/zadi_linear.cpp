#include "brix/solver/zadi_linear.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

const char *const kArt = "Lineare Berechnung";

// Frees the working state however the run ends.
struct ArbeitFreigabe {
    ArbeitFreigabe() = default;
    ArbeitFreigabe(const ArbeitFreigabe &) = delete;
    ArbeitFreigabe &operator=(const ArbeitFreigabe &) = delete;
    ~ArbeitFreigabe() { zadi_arbeit_freigeben(); }
};

// Load case number of every right-hand-side column (index column − 1), from the sorted STLB records.
std::vector<int> lastfaelle_der_spalten() {
    std::vector<int> lf(static_cast<size_t>(zadi_dim.m), 0);
    for (int p = 1; p <= zadi_dim.m; ++p) {
        StlbRec rec{};
        if (dbm_sget(KAP_STLB, p, &rec) != 0)
            lf[p - 1] = rec.number;
    }
    return lf;
}

int spalte_des_lastfalls(int lf) {
    if (lf < 1 || lf > static_cast<int>(zadi_lfspalte.size()))
        return 0;
    const int sp = zadi_lfspalte[lf - 1];
    return sp >= 1 && sp <= zadi_dim.m ? sp : 0;
}

// The six expanded values of a node's equations in one column (inactive slots 0).
void knoten_werte(const KnotRec &knot, int spalte, double out[6]) {
    const int n = zadi_dim.n;
    const int m = zadi_dim.m;
    double packed[6] = {};
    for (int i = 0; i < n && i < 6; ++i)
        packed[i] = zadi_rhs.at(static_cast<size_t>(knot.first_eq + i) * m + (spalte - 1));
    zadi_dof_unpack(packed, zadi_state.zadi.dof_flags, out, 0.0);
}

// The normalised forces of a node's prescribed support displacements (load codes 1 and 2), six per column.
std::vector<double> vorgegebene_verschiebungen(const KnotRec &knot) {
    std::vector<double> presc(6 * static_cast<size_t>(zadi_dim.m), 0.0);
    for (int j = 0; j < knot.nlast; ++j) {
        LastRec last{};
        if (dbm_get(KAP_LAST, knot.first_last + j, &last) == 0 || (last.type != 1 && last.type != 2))
            continue;
        const int sp = spalte_des_lastfalls(last.lf);
        if (sp == 0)
            continue;
        for (int i = 0; i < 6; ++i)
            presc[6 * static_cast<size_t>(sp - 1) + i] += last.f[i];
    }
    return presc;
}

void knoten_pruefen(const KnotRec &knot) {
    if (knot.first_eq < 0 || knot.first_eq + zadi_dim.n > zadi_dim.neq)
        zadi_meldung_fmt("X", "Knoten %i: erste Gleichung %i liegt außerhalb des Gleichungssystems.", knot.number,
                         knot.first_eq);
}

// Appends result records at the first empty slot of EVLB. Once the first empty slot is known, every slot before
// it is used, so the next one is the slot after the last record written: no search per record.
class Anhaenger {
public:
    int operator()(const ErgRec &erg) {
        const int rec = naechster_ > 0 ? dbm_put(KAP_EVLB, naechster_, &erg) : dbm_put(KAP_EVLB, 0, &erg);
        naechster_ = rec > 0 ? rec + 1 : 0;
        return rec;
    }

private:
    int naechster_ = 0;
};

void knoten_speichern(const std::vector<int> &lf, Anhaenger &anhaengen) {
    zadi_protokoll(kArt, "", "Ergebnisse speichern: Knoten");
    const int nknot = zadi_dim.nknot;
    const int m = zadi_dim.m;
    for (int p = 1; p <= nknot; ++p) {
        zadi_status(21, p, nknot, "");
        KnotRec knot{};
        const int nr = dbm_sget(KAP_KNOT, p, &knot);
        if (nr == 0)
            continue;
        knoten_pruefen(knot);

        // Spring matrix of the support in global axes; reactions are spring forces of the penalty supports.
        bool gelagert = false;
        double S[36] = {};
        GeleRec gele{};
        if (knot.gele > 0 && dbm_get(KAP_GELE, knot.gele, &gele) != 0) {
            gelagert = true;
            for (int d = 0; d < 6; ++d)
                S[7 * d] = std::fabs(gele.spring[d]);
            KosyRec kosy{};
            if (knot.kosy > 0 && dbm_get(KAP_KOSY, knot.kosy, &kosy) != 0)
                zadi_trans_mat(S, kosy.m, 6, -1);
        }
        const std::vector<double> presc = gelagert ? vorgegebene_verschiebungen(knot) : std::vector<double>{};

        knot.first_erg[0] = 0;
        for (int k = 1; k <= m; ++k) {
            ErgRec erg{};
            erg.klasse = ZADI_ERG_LINEAR;
            erg.lf = lf[k - 1];
            erg.kind = ZADI_ELEM_KNOT;
            erg.element = knot.number;
            double *u = erg.group[0];
            double *r = erg.group[1];
            knoten_werte(knot, k, u);
            if (gelagert) {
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

// Rotation behind a member's start release: the stored end-A state carried through the release. Returns the
// component (3 … 5, about x, y, z) whose rotation exceeds pi/4, or -1.
int gelenk_verdrehung(const GeleRec &gelenk, const double verf[6], const double kraft[6], double *wert) {
    double H[144];
    zadi_feder_matrix(H, gelenk.flex);
    double z[12];
    std::copy(verf, verf + 6, z);
    std::copy(kraft, kraft + 6, z + 6);
    zadi_matmul_rechts(H, z, 1);
    for (int c = 3; c < 6; ++c) {
        if (std::fabs(z[c]) > ZADI_VERDREHUNG_MAX) {
            *wert = z[c];
            return c;
        }
    }
    return -1;
}

int staebe_speichern(const std::vector<int> &lf, Anhaenger &anhaengen) {
    zadi_protokoll(kArt, "", "Ergebnisse speichern: Stäbe");
    int ergebnis = 0;
    const int nstab = zadi_dim.nstab;
    const int m = zadi_dim.m;
    for (int i = 0; i < nstab; ++i) {
        zadi_status(21, i + 1, nstab, "");
        StabRec stab{};
        const int nr = dbm_sget(KAP_STAB, i + 1, &stab);
        if (nr == 0)
            continue;
        KnotRec ka{};
        KnotRec kb{};
        if (dbm_get(KAP_KNOT, stab.node_a, &ka) == 0 || dbm_get(KAP_KNOT, stab.node_b, &kb) == 0)
            zadi_meldung_fmt("X", "Stab %i: Knoten fehlt.", stab.number);
        knoten_pruefen(ka);
        knoten_pruefen(kb);

        GeleRec gelenk{};
        const bool gelenk_a = stab.release_a > 0 && dbm_get(KAP_GELE, stab.release_a, &gelenk) != 0;
        const double *rot = &zadi_stabrot.at(9 * static_cast<size_t>(i));
        const double *K = &zadi_stabk.at(144 * static_cast<size_t>(i));

        stab.first_erg[0] = 0;
        for (int k = 1; k <= m; ++k) {
            double d[12];
            knoten_werte(ka, k, d);
            knoten_werte(kb, k, d + 6);
            zadi_trans_vec(d, rot, 12, 1, +1);
            const double *f = &zadi_stabf.at((static_cast<size_t>(i) * m + (k - 1)) * 12);
            double e[12];
            for (int r = 0; r < 12; ++r) {
                double s = 0.0;
                for (int c = 0; c < 12; ++c)
                    s += K[12 * r + c] * d[c];
                e[r] = f[r] - s;
            }

            ErgRec erg{};
            erg.klasse = ZADI_ERG_LINEAR;
            erg.lf = lf[k - 1];
            erg.kind = ZADI_ELEM_STAB;
            erg.element = stab.number;
            std::copy(d, d + 6, erg.group[0]);
            std::copy(e, e + 6, erg.group[1]);
            std::copy(d + 6, d + 12, erg.group[2]);
            std::copy(e + 6, e + 12, erg.group[3]);
            const int rec = anhaengen(erg);
            if (k == 1)
                stab.first_erg[0] = rec;

            if (ergebnis == 0 && gelenk_a) {
                double wert = 0.0;
                const int c = gelenk_verdrehung(gelenk, erg.group[0], erg.group[1], &wert);
                if (c >= 0) {
                    StlbRec lfrec{};
                    const int lnr = dbm_sget(KAP_STLB, k, &lfrec);
                    if (lnr != 0) {
                        lfrec.status = ZADI_LF_GELENK;
                        lfrec.code = stab.number * 10 + c + 1;
                        lfrec.value = wert;
                        dbm_put(KAP_STLB, lnr, &lfrec);
                    }
                    ergebnis = lf[k - 1];
                }
            }
        }
        dbm_put(KAP_STAB, nr, &stab);
    }
    return ergebnis;
}

void kopplungen_speichern(const std::vector<int> &lf, Anhaenger &anhaengen) {
    zadi_protokoll(kArt, "", "Ergebnisse speichern: Kopplungen");
    const int nkopp = zadi_dim.nkopp;
    const int m = zadi_dim.m;
    for (int p = 1; p <= nkopp; ++p) {
        zadi_status(21, p, nkopp, "");
        KoppRec kopp{};
        const int nr = dbm_sget(KAP_KOPP, p, &kopp);
        if (nr == 0)
            continue;
        KnotRec ka{};
        KnotRec kb{};
        if (dbm_get(KAP_KNOT, kopp.node_a, &ka) == 0 || dbm_get(KAP_KNOT, kopp.node_b, &kb) == 0)
            zadi_meldung_fmt("X", "Kopplung %i: Knoten fehlt.", kopp.number);
        knoten_pruefen(ka);
        knoten_pruefen(kb);

        double c[6] = {1e10, 1e10, 1e10, 1e10, 1e10, 1e10};
        GeleRec gele{};
        if (kopp.gele > 0 && dbm_get(KAP_GELE, kopp.gele, &gele) != 0) {
            for (int j = 0; j < 6; ++j)
                c[j] = std::clamp(std::fabs(gele.spring[j]), 1e-10, 1e10);
        }
        // The springs act in the axes the assembly gave them: the coupling's coordinate system, or global axes.
        KosyRec kosy{};
        const bool system = kopp.kosy > 0 && dbm_get(KAP_KOSY, kopp.kosy, &kosy) != 0;
        const double a = kopp.xi * kopp.length;
        const double b = kopp.length - a;

        kopp.first_erg[0] = 0;
        for (int k = 1; k <= m; ++k) {
            double dA[6];
            double dB[6];
            knoten_werte(ka, k, dA);
            knoten_werte(kb, k, dB);
            zadi_trans_vec(dA, kopp.rot, 6, 1, +1);
            zadi_trans_vec(dB, kopp.rot, 6, 1, +1);
            // Both sides carried along their rigid arms to the spring point.
            dA[1] += a * dA[5];
            dA[2] -= a * dA[4];
            dB[1] -= b * dB[5];
            dB[2] += b * dB[4];

            ErgRec erg{};
            erg.klasse = ZADI_ERG_LINEAR;
            erg.lf = lf[k - 1];
            erg.kind = ZADI_ELEM_KOPP;
            erg.element = kopp.number;
            // Stretch of the springs in their own axes, spring law there, forces back in coupling axes.
            double t[6];
            for (int j = 0; j < 6; ++j)
                t[j] = dB[j] - dA[j];
            zadi_trans_vec(t, kopp.rot, 6, 1, -1);
            if (system)
                zadi_trans_vec(t, kosy.m, 6, 1, +1);
            for (int j = 0; j < 6; ++j)
                t[j] *= -c[j];
            if (system)
                zadi_trans_vec(t, kosy.m, 6, 1, -1);
            zadi_trans_vec(t, kopp.rot, 6, 1, +1);
            std::copy(t, t + 6, erg.group[1]);
            const int rec = anhaengen(erg);
            if (k == 1)
                kopp.first_erg[0] = rec;
        }
        dbm_put(KAP_KOPP, nr, &kopp);
    }
}

// Marks the run as failed: the first load case carries the status and the code.
void misserfolg(int status, int code) {
    ZadiRec &z = zadi_state.zadi;
    StlbRec rec{};
    const int nr = zadi_dim.m > 0 ? dbm_sget(KAP_STLB, 1, &rec) : 0;
    if (nr != 0) {
        rec.status = status;
        rec.code = code;
        dbm_put(KAP_STLB, nr, &rec);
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
        knoten_pruefen(knot);
        const std::vector<double> presc = knot.gele > 0 ? vorgegebene_verschiebungen(knot) : std::vector<double>{};
        for (int k = 1; k <= m; ++k) {
            double F[6];
            knoten_werte(knot, k, F);
            if (!presc.empty())
                for (int i = 0; i < 6; ++i)
                    F[i] -= presc[6 * static_cast<size_t>(k - 1) + i];
            double *s = &summe[6 * static_cast<size_t>(k - 1)];
            for (int i = 0; i < 3; ++i)
                s[i] += F[i];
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
        for (int i = 0; i < 6; ++i)
            rec.resultant[i] += summe[6 * static_cast<size_t>(k - 1) + i];
        dbm_put(KAP_STLB, nr, &rec);
    }
}

int zadi_linear_erg_speichern() {
    const std::vector<int> lf = lastfaelle_der_spalten();
    Anhaenger anhaengen;
    knoten_speichern(lf, anhaengen);
    const int ergebnis = staebe_speichern(lf, anhaengen);
    kopplungen_speichern(lf, anhaengen);
    return ergebnis;
}

int zadi_linear() {
    ZadiRec &z = zadi_state.zadi;
    const auto start = std::chrono::steady_clock::now();
    z.seconds_linear = 0;

    const int m = dbm_nsrt(KAP_STLB) > 0 ? dbm_nsrt(KAP_STLB) : dbm_nrec(KAP_STLB);
    ArbeitFreigabe freigabe;
    zadi_arbeit_anlegen(ZADI_KIND_LINEAR, m);

    // One right-hand-side column per load case, in sorted order.
    std::fill(zadi_lfspalte.begin(), zadi_lfspalte.end(), 0);
    for (int p = 1; p <= m; ++p) {
        StlbRec rec{};
        const int nr = dbm_sget(KAP_STLB, p, &rec);
        if (nr == 0)
            continue;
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
    std::fill(zadi_band.begin(), zadi_band.end(), 0.0);
    std::fill(zadi_rhs.begin(), zadi_rhs.end(), 0.0);

    int status = ZADI_GL_GELOEST;
    int code = 0;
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
        zadi_gleichungssystem(m, &status, &code);
    }

    if (status == ZADI_GL_GELOEST)
        z.status_linear = zadi_linear_erg_speichern();
    else
        misserfolg(ZADI_LF_SINGULAER, code);

    const auto dauer = std::chrono::steady_clock::now() - start;
    z.seconds_linear = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(dauer).count());
    return 0;
}
