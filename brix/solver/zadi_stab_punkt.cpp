#include "brix/solver/zadi_stab_punkt.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_element.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "platform/ResultCaches.h"
#include "platform/mirzel/mirzel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double kFeldMin = 1e-5;     // shortest field that is walked, and the snap distance to the member end
constexpr double kTeilVersatz = 1e-6; // the point reported just behind a part change
constexpr double kGleich = 1e-9;      // stop candidates closer than this are one stop
constexpr double kProfilNah = 1e-4;   // a position this close to a stored profile takes that profile
constexpr int kMaxPunkte = 100000;    // most equally spaced points of one walk

// One result row of the member: its start state and what the nonlinear kinds add.
struct Zeile {
    int lf = 0;
    double z[12] = {};
    double n2 = 0.0;   // axial force of the second-order terms
    double dehn = 0.0; // elongation term of a switched-off one-sided member
};

void zeilen_lesen(int kind, int lf, const StabRec &stab, const ZadiRec &zadi, std::vector<Zeile> &zeilen) {
    zeilen.clear();
    const ZadiErgebnisKapitel ek = zadi_ergebnis_kapitel(kind, zadi);
    const int first = ek.chap != 0 ? stab.first_erg[ek.slot] : 0;
    for (int i = 0; first > 0 && i < ek.zeilen; ++i) {
        ErgRec erg{};
        if (dbm_get(ek.chap, first + i, &erg) == 0 || erg.kind != ZADI_ELEM_STAB || erg.element != stab.number)
            break;
        if (lf != 0 && erg.lf != lf)
            continue;
        Zeile z;
        z.lf = erg.lf;
        std::copy(erg.group[0], erg.group[0] + 6, z.z);
        std::copy(erg.group[1], erg.group[1] + 6, z.z + 6);
        if (kind == ZADI_WALK_NICHTLINEAR || kind == ZADI_WALK_ERSTE_ITER) {
            z.dehn = erg.elongation;
            if (kind == ZADI_WALK_NICHTLINEAR) {
                if (zadi.axial_second_order > 0)
                    z.n2 = erg.n2;
                else if (zadi.axial_second_order == 0)
                    z.n2 = std::min(erg.n2, 0.0);
            }
        }
        zeilen.push_back(z);
    }
}

bool ist_punktlast(const LastRec &last) {
    return last.type < 13;
}

bool ist_imperfektion(const LastRec &last) {
    return last.type >= 26 && last.type <= 29;
}

// Factor of a load for a row, 0 when the load does not act on it.
double last_faktor(int kind, const LastRec &last, const Zeile &zeile, int dyna_letzte) {
    switch (kind) {
    case ZADI_WALK_LINEAR:
        return last.lf == zeile.lf ? 1.0 : 0.0;
    case ZADI_WALK_NICHTLINEAR:
    case ZADI_WALK_ERSTE_ITER:
        return zadi_koll_get(zeile.lf, last.lf, nullptr) * zadi_koll_get(zeile.lf, 0, nullptr);
    case ZADI_WALK_DYNAMISCH:
        return zeile.lf == dyna_letzte ? zadi_koll_get(0, last.lf, nullptr) : 0.0;
    default:
        return 0.0;
    }
}

// Slopes of the row's imperfections at x (psi_y, psi_z), for the forces referred to the deformed axis.
void imperfektions_neigung(const ZadiStabDaten &daten, const Zeile &zeile, double x, double L, double *psi_y,
                           double *psi_z) {
    *psi_y = 0.0;
    *psi_z = 0.0;
    if (zeile.n2 >= 0.0 || L <= 0.0)
        return;
    for (const LastRec &last : daten.lasten) {
        if (last.lf == 0 || !ist_imperfektion(last))
            continue;
        const double f = zadi_koll_get(zeile.lf, last.lf, nullptr);
        const double form = (last.type == 26 || last.type == 27) ? 2.0 * x / L - 1.0 : -1.0;
        *psi_y += last.f[1] * form * f;
        *psi_z -= last.f[2] * form * f;
    }
}

// Forces N … Mz referred to the deformed member axis.
void kraefte_verformt(const double z[12], double psi_y, double psi_z, double out[6]) {
    const double ty = std::atan(psi_z) + z[ZADI_Z_PHIY];
    const double tz = std::atan(psi_y) + z[ZADI_Z_PHIZ];
    const double cy = std::cos(ty);
    const double sy = std::sin(ty);
    const double cz = std::cos(tz);
    const double sz = std::sin(tz);
    const double N = z[ZADI_Z_N];
    const double Qy = z[ZADI_Z_QY];
    const double Qz = z[ZADI_Z_QZ];
    const double Mx = z[ZADI_Z_MX];
    const double My = z[ZADI_Z_MY];
    const double Mz = z[ZADI_Z_MZ];
    out[0] = cy * cz * N + sz * Qy - sy * Qz;
    out[1] = cz * Qy - sz * N;
    out[2] = sy * N + cy * Qz;
    out[3] = cy * cz * Mx + sz * My - sy * Mz;
    out[4] = cz * My - sz * Mx;
    out[5] = sy * Mx + cy * Mz;
}

// Six values of a row for one output mode.
void zeile_ausgeben(int ausgabe, const ZadiStabDaten &daten, const Zeile &z, double x, double L, const double T[9],
                    double *w) {
    switch (ausgabe) {
    case ZADI_AUSGABE_VERF_LOKAL:
        std::copy(z.z, z.z + 6, w);
        break;
    case ZADI_AUSGABE_VERF_GLOBAL:
        std::copy(z.z, z.z + 6, w);
        zadi_trans_vec(w, T, 6, 1, -1);
        break;
    case ZADI_AUSGABE_KRAFT_VERF: {
        double psi_y = 0.0;
        double psi_z = 0.0;
        imperfektions_neigung(daten, z, x, L, &psi_y, &psi_z);
        kraefte_verformt(z.z, psi_y, psi_z, w);
        break;
    }
    default:
        std::copy(z.z + 6, z.z + 12, w);
        break;
    }
}

bool melden(int punktmodus, int flags, bool prismatisch) {
    switch (punktmodus) {
    case ZADI_PUNKTE_GLEICH:
        return (flags & (ZADI_HALT_RAND | ZADI_HALT_TEILUNG)) != 0;
    case ZADI_PUNKTE_LASTEN:
        return (flags & (ZADI_HALT_RAND | ZADI_HALT_LAST | ZADI_HALT_TEILUNG)) != 0;
    case ZADI_PUNKTE_PROFILE:
        return (flags & (ZADI_HALT_RAND | ZADI_HALT_LAST | ZADI_HALT_PROFIL)) != 0 ||
               ((flags & ZADI_HALT_TEILUNG) != 0 && prismatisch);
    case ZADI_PUNKTE_EINZELN:
        return (flags & ZADI_HALT_GEFRAGT) != 0;
    case ZADI_PUNKTE_TEILENDEN:
        return (flags & (ZADI_HALT_RAND | ZADI_HALT_LAST | ZADI_HALT_TEILUNG)) != 0 ||
               ((flags & ZADI_HALT_PROFIL) != 0 && prismatisch);
    default:
        return false;
    }
}

// A possible stop of the member walk.
struct Kandidat {
    double x;
    int flag;
};

// Work lists of one member walk. They are kept between walks, so that a walk allocates nothing once the lists
// have grown; a callback that starts another walk gets the next set. Plain statics, not thread-local: the solver
// works on one global database and is single-threaded, and the module library must carry no thread-local data.
// The state of a walk after one stop; its rows are kept by the walk's entry (Weg), from row `erste` of a block.
struct Halt {
    double x = 0.0;
    int teil = -1;
    int voriger_teil = -1;
    size_t block = 0;
    size_t erste = 0;
};

// The stops of single-point walks of the linear kind along one member, in order, as far as the walks got. The
// stops before the requested point do not depend on it, so a walk to a further point of the same member starts
// at the last stop before that point and adds the same terms in the same order as a walk from the start. Valid
// while the database, the member record and the walk's parameters stay.
struct Weg {
    bool gueltig = false;
    uint64_t stand = 0;
    int lf = 0;
    int punkte = 0;
    int nz = 0;
    StabRec stab{};
    size_t n = 0; // stops held; the entries beyond keep their memory
    std::vector<Halt> halte;
    // The rows of the stops, nz a stop, in blocks of 1, 2, 4 … 64 stops: a long member has thousands of stops,
    // and an allocation each would cost more than their rows. A block never moves once made.
    std::vector<std::vector<Zeile>> bloecke;
    size_t block = 0;     // the block the last stop went to
    uint64_t benutzt = 0; // walk count at the last use

    const Zeile *zeilenVon(size_t k) const { return bloecke[halte[k].block].data() + halte[k].erste; }
    // Keeps the rows of the stop h (the stop after the last one kept, the first after n = 0).
    void zeilenMerken(Halt &h, bool erster, const std::vector<Zeile> &neu) {
        const size_t breite = static_cast<size_t>(nz);
        bool leer = erster;
        if (erster) {
            block = 0;
        } else if (bloecke[block].size() + breite > bloecke[block].capacity()) {
            ++block;
            leer = true;
        }
        if (block == bloecke.size())
            bloecke.emplace_back();
        std::vector<Zeile> &b = bloecke[block];
        if (leer) {
            b.clear();
            b.reserve((size_t{1} << std::min<size_t>(block, 6)) * breite);
        }
        h.block = block;
        h.erste = b.size();
        b.insert(b.end(), neu.begin(), neu.begin() + static_cast<ptrdiff_t>(breite));
    }

    // 1 + the last stop held before xg (the point joins no stop up to it: it lies more than kGleich beyond), 0 none.
    size_t haltVor(double xg) const {
        size_t k = n;
        while (k > 0 && !(halte[k - 1].x + kGleich < xg))
            --k;
        return k;
    }
};

// The walks of every member, one entry per member and load case: the design, the post-run, the redistribution and
// the report each ask every member again, and a member walked before starts where its stops end. The rows held
// stay below kMaxZeilen; past it the entry unused longest is emptied.
struct Wege {
    static constexpr size_t kMaxZeilen = size_t{1} << 18;
    std::vector<Weg> eintraege;
    size_t zeilen = 0; // rows held over all entries
    uint64_t uhr = 0;

    Weg &fuer(int stab, int lf) {
        ++uhr;
        for (Weg &w : eintraege)
            if (w.gueltig && w.stab.number == stab && w.lf == lf) {
                w.benutzt = uhr;
                return w;
            }
        Weg *frei = nullptr;
        for (Weg &w : eintraege)
            if (!w.gueltig) {
                frei = &w;
                break;
            }
        Weg &w = frei ? *frei : eintraege.emplace_back();
        w.benutzt = uhr;
        return w;
    }
    void leeren(Weg &w) {
        zeilen -= w.n * static_cast<size_t>(w.nz);
        w.n = 0;
    }
    // Room for one more stop of `eigener`: entries unused longest give up their stops and memory.
    void platz(const Weg &eigener) {
        while (zeilen + static_cast<size_t>(eigener.nz) > kMaxZeilen) {
            Weg *alt = nullptr;
            for (Weg &w : eintraege)
                if (&w != &eigener && w.n > 0 && (!alt || w.benutzt < alt->benutzt))
                    alt = &w;
            if (!alt)
                return;
            leeren(*alt);
            alt->gueltig = false;
            std::vector<Halt>().swap(alt->halte);
            std::vector<std::vector<Zeile>>().swap(alt->bloecke);
        }
    }
};

struct Arbeitslisten {
    std::vector<Zeile> zeilen;
    ZadiStabDaten daten;
    // The member `daten` was built for; it holds while the database stays (the report and the design walk one
    // member at many points in a row).
    bool datenGueltig = false;
    uint64_t datenStand = 0;
    StabRec datenStab{};
    std::vector<int> lfs;
    std::vector<std::pair<int, int>> zeilenNachLf;
    std::vector<double> werte;
    std::vector<Kandidat> kandidaten;
    std::vector<const LastRec *> imFeld;
    std::vector<double *> zeiger; // the rows' values, for the field steps
    Wege wege;
};

class ArbeitslistenLeihe {
public:
    ArbeitslistenLeihe() {
        if (tiefe_ == vorrat_.size())
            vorrat_.push_back(std::make_unique<Arbeitslisten>());
        listen_ = vorrat_[tiefe_++].get();
    }
    ~ArbeitslistenLeihe() { --tiefe_; }
    ArbeitslistenLeihe(const ArbeitslistenLeihe &) = delete;
    ArbeitslistenLeihe &operator=(const ArbeitslistenLeihe &) = delete;
    Arbeitslisten &operator*() const { return *listen_; }

private:
    static std::vector<std::unique_ptr<Arbeitslisten>> vorrat_;
    static size_t tiefe_;
    Arbeitslisten *listen_;
};

std::vector<std::unique_ptr<Arbeitslisten>> ArbeitslistenLeihe::vorrat_;
size_t ArbeitslistenLeihe::tiefe_ = 0;

// Index of the field-table entry that holds the stretch just beyond x, or -1 beyond the table.
int feld_nach(const ZadiStabDaten &daten, double x) {
    for (size_t e = 0; e < daten.felder.size(); ++e)
        if (daten.felder[e].x_ende > x + kGleich)
            return static_cast<int>(e);
    return -1;
}

} // namespace

ZadiProfil::~ZadiProfil() {
    if (eigen_ && handle > 0)
        QSW_PRO_Delete(handle);
}

int zadi_quer_polygon(double x, const StabRec &stab, int *created) {
    if (created != nullptr)
        *created = 0;
    const int nparts = std::clamp(stab.nparts, 0, ZADI_MABS);
    if (nparts == 0)
        return -1;
    // The part that holds x: the running sum of part lengths reaches x (the last part beyond).
    int k = 0;
    double anfang = 0.0;
    double summe = 0.0;
    for (k = 0; k < nparts; ++k) {
        anfang = summe;
        summe += static_cast<double>(stab.part_len[k]);
        if (summe >= x)
            break;
    }
    k = std::min(k, nparts - 1);
    QuerRec quer{};
    if (stab.quer[k] <= 0 || dbm_get(KAP_QUER, stab.quer[k], &quer) == 0)
        return -1;
    const int n = std::min(quer.nprofile, 11);
    if (n <= 0)
        return -1;
    if (n == 1)
        return quer.profile[0];

    const double laenge = static_cast<double>(stab.part_len[k]);
    const double xi = laenge > 0.0 ? (x - anfang) / laenge : 0.0;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(static_cast<double>(i) / (n - 1) - xi) * laenge < kProfilNah)
            return quer.profile[i];
    }
    if (quer.profile[0] == quer.profile[n - 1] || xi <= 0.0)
        return quer.profile[0];
    if (xi >= 1.0)
        return quer.profile[n - 1];

    // A new outline between the end profiles, line by line.
    const int pa = quer.profile[0];
    const int pb = quer.profile[n - 1];
    const int na = QSW_PRO_GetnWLine(pa);
    const int nb = QSW_PRO_GetnWLine(pb);
    if (na < 1 || nb < 1 || na != nb)
        return -1;
    ZadiProfil neu(QSW_PRO_Create(), true);
    if (neu.handle <= 0)
        return -1;
    QSW_PRO_Init(neu.handle, QSW_PRO_GetType(pa));
    unsigned char block1[QSW_CALC_BLOCK];
    unsigned char block2[QSW_CALC_BLOCK];
    const int rechenart = QSW_PRO_GetCalcType(pa, block1, block2);
    if (rechenart >= 0)
        QSW_PRO_SetCalcType(neu.handle, rechenart, block1, block2);
    for (int i = 0; i < na; ++i) {
        QSW_WLINE a{};
        QSW_WLINE b{};
        QSW_PRO_GetWLine(pa, i, &a);
        QSW_PRO_GetWLine(pb, i, &b);
        b.y1 = a.y1 + xi * (b.y1 - a.y1);
        b.z1 = a.z1 + xi * (b.z1 - a.z1);
        b.y2 = a.y2 + xi * (b.y2 - a.y2);
        b.z2 = a.z2 + xi * (b.z2 - a.z2);
        QSW_PRO_AddWLine(neu.handle, b);
        unsigned char gruppe[QSW_GROUP_BLOCK];
        if (QSW_PRO_GetWLineGroup(pa, i, gruppe) >= 0)
            QSW_PRO_SetWLineGroup(neu.handle, i, i, gruppe);
    }
    QSW_PRO_Calculate(neu.handle);
    QSW_TQS r{};
    QSW_PRO_GetResultTqs(neu.handle, 0, &r);
    // Outlines drawn from an edge are moved onto their centroid, as the stored profiles' section values are.
    if (std::fabs(r.yc) > 0.01 || std::fabs(r.zc) > 0.01) {
        QSW_PRO_Move(neu.handle, -r.yc, -r.zc);
        QSW_PRO_Calculate(neu.handle);
    }
    if (created != nullptr)
        *created = 1;
    return neu.freigeben();
}

int zadi_stab_punkt(int kind, int ausgabe, int lf, int anzahl, int punktmodus, double xq, const StabRec &stab,
                    const ZadiErgCallback &callback) {
    ZadiRec zadi{};
    if (dbm_get(KAP_ZADI, 1, &zadi) == 0)
        return 0;
    const double L = stab.length;
    if (!(L > 0.0) || !std::isfinite(L))
        return 0;

    const int punkte = std::clamp(anzahl, 1, kMaxPunkte);
    const bool einzeln = punktmodus == ZADI_PUNKTE_EINZELN;
    const double xg = std::clamp(std::isfinite(xq) ? xq : 0.0, 0.0, L);

    const ArbeitslistenLeihe leihe;
    Arbeitslisten &listen = *leihe;
    std::vector<Zeile> &zeilen = listen.zeilen;
    const bool merken = einzeln && kind == ZADI_WALK_LINEAR && plat::ResultCachesEnabled();
    Wege &wege = listen.wege;
    Weg *wegZeiger = merken ? &wege.fuer(stab.number, lf) : nullptr;
    // A member whose stops are held for this database and walk starts with the rows of the last stop before the
    // point: the rows of the database (and the start hinge) would be replaced by them.
    size_t halt_vor = 0;
    if (wegZeiger && wegZeiger->gueltig && wegZeiger->stand == dbm_stand() && wegZeiger->lf == lf &&
        wegZeiger->punkte == punkte && std::memcmp(&wegZeiger->stab, &stab, sizeof stab) == 0)
        halt_vor = wegZeiger->haltVor(xg);
    if (halt_vor > 0) {
        const Zeile *gemerkt = wegZeiger->zeilenVon(halt_vor - 1);
        zeilen.assign(gemerkt, gemerkt + wegZeiger->nz);
    } else
        zeilen_lesen(kind, lf, stab, zadi, zeilen);
    if (zeilen.empty())
        return 0;
    const int nz = static_cast<int>(zeilen.size());
    const int dyna_letzte = dbm_nrec(KAP_DYNA) + 1;
    const int systyp = zadi.systyp;
    const bool zweite_ordnung = kind == ZADI_WALK_NICHTLINEAR;
    const int design = (kind == ZADI_WALK_NICHTLINEAR || kind == ZADI_WALK_ERSTE_ITER) && zadi.design_stiffness == 1;
    if (ausgabe == ZADI_AUSGABE_KRAFT_VERF && !(zweite_ordnung && zadi.axial_second_order >= 0))
        ausgabe = ZADI_AUSGABE_KRAFT;
    // The combined modes report the deformations of mode 0 or 1 and the forces of mode 2 or 3 side by side.
    const bool doppelt = ausgabe == ZADI_AUSGABE_VERF_KRAFT_LOKAL || ausgabe == ZADI_AUSGABE_VERF_KRAFT_GLOBAL;
    const int verf_modus =
        ausgabe == ZADI_AUSGABE_VERF_KRAFT_GLOBAL ? ZADI_AUSGABE_VERF_GLOBAL : ZADI_AUSGABE_VERF_LOKAL;
    int kraft_modus = ausgabe == ZADI_AUSGABE_VERF_KRAFT_LOKAL ? ZADI_AUSGABE_KRAFT_VERF : ZADI_AUSGABE_KRAFT;
    if (kraft_modus == ZADI_AUSGABE_KRAFT_VERF && !(zweite_ordnung && zadi.axial_second_order >= 0))
        kraft_modus = ZADI_AUSGABE_KRAFT;
    const size_t breite = doppelt ? 12 : 6;

    ZadiStabDaten &daten = listen.daten;
    if (!(plat::ResultCachesEnabled() && listen.datenGueltig && listen.datenStand == dbm_stand() &&
          std::memcmp(&listen.datenStab, &stab, sizeof stab) == 0)) {
        listen.datenGueltig = false;
        zadi_stab_daten(stab, zadi, daten);
        listen.datenGueltig = true;
        listen.datenStand = dbm_stand();
        std::memcpy(&listen.datenStab, &stab, sizeof stab);
    }

    GeleRec gelenk{};
    if (halt_vor == 0 && stab.release_a > 0 && dbm_get(KAP_GELE, stab.release_a, &gelenk) != 0) {
        double H[144];
        zadi_feder_matrix(H, gelenk.flex);
        for (Zeile &z : zeilen)
            zadi_matmul_rechts(H, z.z, 1);
    }

    double T[9];
    zadi_stab_rotation(T, stab.angle);

    bool gefragt_erledigt = false;

    std::vector<double *> &zeiger = listen.zeiger;
    zeiger.resize(static_cast<size_t>(nz));
    for (int r = 0; r < nz; ++r)
        zeiger[static_cast<size_t>(r)] = zeilen[static_cast<size_t>(r)].z;
    std::vector<int> &lfs = listen.lfs;
    lfs.resize(static_cast<size_t>(nz));
    for (int r = 0; r < nz; ++r)
        lfs[r] = zeilen[r].lf;
    // The rows by load case (rows of one load case in their order), for the loads of the linear kind.
    std::vector<std::pair<int, int>> &zeilenNachLf = listen.zeilenNachLf;
    zeilenNachLf.resize(static_cast<size_t>(nz));
    for (int r = 0; r < nz; ++r)
        zeilenNachLf[static_cast<size_t>(r)] = {zeilen[r].lf, r};
    std::stable_sort(zeilenNachLf.begin(), zeilenNachLf.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<double> &werte = listen.werte;
    werte.assign(breite * static_cast<size_t>(nz), 0.0);

    ZadiFeld feld;
    feld.stablaenge = L;
    int feld_eintrag = -2; // entry whose section values feld holds
    int voriger_teil = -1; // part of the previous step; none at the start
    int teil = -1;
    double F[144];
    std::vector<Kandidat> &kandidaten = listen.kandidaten;
    kandidaten.clear();
    std::vector<const LastRec *> &imFeld = listen.imFeld;
    int ergebnis = 0;
    double x = 0.0;

    size_t halt_nr = 0; // stops made so far, not counting the requested one
    if (merken) {
        Weg &weg = *wegZeiger;
        if (!(weg.gueltig && weg.stand == dbm_stand() && weg.lf == lf && weg.punkte == punkte && weg.nz == nz &&
              std::memcmp(&weg.stab, &stab, sizeof stab) == 0)) {
            wege.leeren(weg);
            weg.gueltig = true;
            weg.stand = dbm_stand();
            weg.lf = lf;
            weg.punkte = punkte;
            weg.nz = nz;
            std::memcpy(&weg.stab, &stab, sizeof stab);
        }
        const size_t k = weg.haltVor(xg);
        if (k > 0) {
            const Halt &h = weg.halte[k - 1];
            x = h.x;
            teil = h.teil;
            voriger_teil = h.voriger_teil;
            if (k != halt_vor)
                std::copy_n(weg.zeilenVon(k - 1), nz, zeilen.begin());
            halt_nr = k;
        }
    }

    while (x < L) {
        // Next stop and its flags.
        const int e = feld_nach(daten, x);
        if (e >= 0)
            teil = daten.felder[e].teil;
        double halt = L;
        int flags = 0;
        if (teil != voriger_teil) {
            // A new part starts: report the point just behind the change, with the state before it.
            halt = std::min(x + kTeilVersatz, L);
            flags = ZADI_HALT_TEILUNG | ZADI_HALT_PROFIL;
            if (einzeln && !gefragt_erledigt && xg <= halt + kGleich)
                flags |= ZADI_HALT_GEFRAGT;
            voriger_teil = teil;
        } else {
            kandidaten.clear();
            auto dazu = [&](double c, int flag) {
                if (c > x + kGleich)
                    kandidaten.push_back({c, flag});
            };
            for (const LastRec &last : daten.lasten) {
                if (last.lf == 0)
                    continue;
                dazu(last.start, ZADI_HALT_LAST);
                dazu(last.end, ZADI_HALT_LAST);
            }
            const double teilung = L / punkte;
            int i = static_cast<int>(std::floor((x + kGleich) / teilung)) + 1;
            while (i <= punkte && i * teilung <= x + kGleich)
                ++i;
            if (i <= punkte)
                dazu(i == punkte ? L : i * teilung, ZADI_HALT_TEILUNG);
            if (einzeln && !gefragt_erledigt)
                dazu(xg, ZADI_HALT_GEFRAGT);
            // Sub-fields of a haunch end between stored profiles too; only profile positions and part ends count.
            if (e >= 0)
                dazu(daten.felder[e].x_ende, daten.felder[e].profilstelle ? ZADI_HALT_PROFIL : 0);

            for (const Kandidat &k : kandidaten)
                halt = std::min(halt, k.x);
            if (L - halt < kFeldMin)
                halt = L;
            // Candidates that meet in one stop merge their flags, so that no point is lost or reported twice.
            for (const Kandidat &k : kandidaten)
                if (k.x <= halt + kGleich)
                    flags |= k.flag;
        }
        if (x <= 0.0 || halt >= L)
            flags |= ZADI_HALT_RAND;

        // Section values of the stretch [x, halt].
        const int eintrag = e >= 0 ? e : static_cast<int>(daten.felder.size()) - 1;
        if (eintrag >= 0 && eintrag != feld_eintrag) {
            const ZadiFeldEintrag &fe = daten.felder.at(eintrag);
            const QuerRec &quer = daten.quer.at(fe.teil);
            const MateRec &mate = daten.mate.at(fe.teil);
            zadi_querwerte(feld.flex, feld.rot, &feld.breite, &feld.hoehe, quer, fe.profil, mate, design, systyp,
                           zadi.shear);
            feld.alpha_t = mate.alpha_t;
            feld_eintrag = eintrag;
        }
        const double l = halt - x;
        zadi_feld_laenge(feld, l);
        feld.xa = x;
        zadi_reihen_erste_ordnung(feld.reihe_y);
        zadi_reihen_erste_ordnung(feld.reihe_z);

        // Field step, then the loads of the field, row by row.
        if (zadi_feld_begehbar(l) && !zweite_ordnung) {
            zadi_feldmatrix(F, 1.0, feld.l, feld.rot, feld.flex, feld.reihe_y, feld.reihe_z);
            // Every load case's row goes through the same matrix: its zeros are looked at once.
            if (zadi_feld_muster(F))
                zadi_feld_mal_zeilen(F, zeiger.data(), nz);
            else
                for (Zeile &z : zeilen)
                    zadi_matmul_rechts(F, z.z, 1);
        }
        // The loads that act on this field, in their order: the same for every row.
        imFeld.clear();
        for (const LastRec &last : daten.lasten) {
            if (last.lf == 0)
                continue;
            if (ist_punktlast(last)) {
                // A point load acts at the stop that reaches its end; one at the member end belongs to the node.
                if (!(last.end > x + kGleich && last.end <= halt + kGleich) || L - last.end < kFeldMin)
                    continue;
            } else {
                if (!zadi_feld_begehbar(l) || !(last.start < halt - kGleich && last.end > x + kGleich))
                    continue;
            }
            imFeld.push_back(&last);
        }
        ZadiFeld zweite;
        const bool linear = kind == ZADI_WALK_LINEAR && !zweite_ordnung;
        if (linear) {
            // A linear row takes the loads of its own load case only (factor 1), in the field's order, and no
            // imperfection: each load goes to the rows of its load case.
            for (const LastRec *pl : imFeld) {
                if (ist_imperfektion(*pl))
                    continue;
                const auto [von, bis] =
                    std::equal_range(zeilenNachLf.begin(), zeilenNachLf.end(), std::pair{pl->lf, -1},
                                     [](const auto &a, const auto &b) { return a.first < b.first; });
                for (auto it = von; it != bis; ++it)
                    zadi_last_partikulaer(zeilen[static_cast<size_t>(it->second)].z, pl->type, pl->f, 1.0, feld);
            }
        }
        for (Zeile &z : zeilen) {
            if (linear)
                break; // done above
            // Only the second-order kind changes the field per row (its series); the others read it as it is.
            const ZadiFeld &zf = zweite_ordnung ? (zweite = feld) : feld;
            if (zweite_ordnung) {
                const bool th2 = zadi_koll_get(z.lf, 0, nullptr) != 0.0;
                const double n = th2 ? z.n2 : 0.0;
                if (zadi_th2_reihen(zweite.reihe_y, n, l, zweite.flex[ZADI_F_Y], 1) != ZADI_ELEM_OK ||
                    zadi_th2_reihen(zweite.reihe_z, n, l, zweite.flex[ZADI_F_Z], systyp == ZADI_TYP_RAUM) !=
                        ZADI_ELEM_OK)
                    return ergebnis; // the series cannot be formed: no further point of this member
                if (zadi_feld_begehbar(l)) {
                    zadi_feldmatrix(F, 1.0, zf.l, zf.rot, zf.flex, zf.reihe_y, zf.reihe_z);
                    zadi_matmul_rechts(F, z.z, 1);
                    z.z[ZADI_Z_U] += z.dehn * l / L;
                }
            }
            for (const LastRec *pl : imFeld) {
                const LastRec &last = *pl;
                if (ist_imperfektion(last)) {
                    if (!zweite_ordnung || z.n2 >= 0.0)
                        continue;
                    const double fk = zadi_koll_get(z.lf, last.lf, nullptr);
                    if (std::fabs(fk) < ZADI_FAKTOR_MIN)
                        continue;
                    if (last.type <= 27)
                        zadi_last_vorkruemmung(z.z, last.f, fk * z.n2 * 2.0 / L, zf);
                    else
                        zadi_last_schiefstellung(z.z, last.f, fk * z.n2, zf);
                    continue;
                }
                const double faktor = last_faktor(kind, last, z, dyna_letzte);
                if (std::fabs(faktor) < ZADI_FAKTOR_MIN)
                    continue;
                zadi_last_partikulaer(z.z, last.type, last.f, faktor, zf);
            }
        }
        x = halt;
        if (merken && (flags & ZADI_HALT_GEFRAGT) == 0) {
            Weg &weg = *wegZeiger;
            if (halt_nr == weg.n) {
                wege.platz(weg);
                wege.zeilen += static_cast<size_t>(nz);
                if (weg.n == weg.halte.size())
                    weg.halte.emplace_back();
                Halt &h = weg.halte[weg.n];
                weg.zeilenMerken(h, weg.n == 0, zeilen);
                ++weg.n;
                h.x = x;
                h.teil = teil;
                h.voriger_teil = voriger_teil;
            }
            ++halt_nr;
        }

        const bool prismatisch = teil < 0 || daten.quer.at(teil).nprofile < 2;
        if (!melden(punktmodus, flags, prismatisch))
            continue;

        for (int r = 0; r < nz; ++r) {
            const Zeile &z = zeilen[r];
            double *w = &werte[breite * static_cast<size_t>(r)];
            if (doppelt) {
                zeile_ausgeben(verf_modus, daten, z, x, L, T, w);
                zeile_ausgeben(kraft_modus, daten, z, x, L, T, w + 6);
            } else {
                zeile_ausgeben(ausgabe, daten, z, x, L, T, w);
            }
        }

        ZadiErgPunkt punkt;
        punkt.x = x;
        int created = 0;
        // A profile made for this point is released however the callback or a fatal message ends it.
        const int handle = zadi_quer_polygon(x, stab, &created);
        const ZadiProfil profil(handle, created != 0);
        punkt.profil = profil.handle;
        if (teil >= 0) {
            punkt.quer = &daten.quer.at(teil);
            punkt.mate = &daten.mate.at(teil);
        }
        ergebnis = callback(kind, ausgabe, stab.number, nz, lfs.data(), werte.data(), &punkt);
        if (ergebnis < 0)
            return ergebnis;
        if (einzeln && (flags & ZADI_HALT_GEFRAGT) != 0) {
            gefragt_erledigt = true;
            break;
        }
    }
    return ergebnis;
}

ZadiErgebnisKapitel zadi_ergebnis_kapitel(int kind, const ZadiRec &zadi) {
    switch (kind) {
    case ZADI_WALK_LINEAR:
        return {KAP_EVLB, 0, dbm_nrec(KAP_STLB)};
    case ZADI_WALK_NICHTLINEAR:
        return {KAP_EVNB, 2, zadi.evnb_sets};
    case ZADI_WALK_DYNAMISCH:
        return {KAP_EVDB, 3, dbm_nrec(KAP_DYNA) + 1};
    case ZADI_WALK_ERSTE_ITER:
        return {KAP_EVN1, 1, zadi.evn1_sets};
    default:
        return {};
    }
}
