/*
 * Keeps a frame model as numbered records in the dbm chapters, runs the solver on them and answers
 * queries for node and member results. Init empties the store and sets up the solver, so it comes
 * before the Set and Rec methods that write records; RunZadi then computes, and CalcKnot and
 * CalcStab read the outcome. Both read through result walks of the solver and keep what they
 * found: whole node rows per node and mode, and twelve values per member point and load case.
 * ErgebnisArt decides which kind of result these walks look up, from the same two settings that
 * RunZadi uses to choose its mode.
 */
#include "brix/model/C1Zadi.h"

#include "brix/base/C1KEST.h"
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_ergebnis.h"
#include "brix/solver/zadi_linear.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_stab_punkt.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

constexpr const char *kSusDatei = "sus.dmp";

// Largest magnitude of the three load values: a load at or below 0.001 is not written.
bool lastWirksam(const LastRec &l) {
    // The magnitude is taken first so that negative loads count: 0, -5, 0 gives 5 and is kept. The
    // comparison is strict, so 0.001, 0, 0 is dropped.
    return std::max({std::fabs(l.q[0]), std::fabs(l.q[1]), std::fabs(l.q[2])}) > 0.001;
}

// Writes the database dump into "sus.dmp" of the current folder; only developers get work files.
void schreibeSus() {
    if (!is_developer_mode())
        return;
    // If the file cannot be opened the dump is skipped silently; the callers get no sign of it.
    if (std::FILE *f = std::fopen(kSusDatei, "w")) {
        dbm_dump(f);
        std::fclose(f);
    }
}

// Record access shared by the chapters: 1 writes record nr (number stored first), 2 reads it.
template <class Rec> int recZugriff(int chap, Rec *rec, int nr, int op) {
    // A null record returns 0 before the store is touched.
    if (!rec)
        return 0;
    if (op == 1) {
        // The number goes into the caller's own record, so the caller sees it changed after a
        // write.
        rec->number = nr;
        return dbm_put(chap, nr, rec);
    }
    // An empty chapter answers 0 without a lookup, and rec keeps its old content.
    if (op == 2)
        return dbm_nrec(chap) > 0 ? dbm_get(chap, nr, rec) : 0;
    return 0;
}

// One formatted message of the plausibility check, counted and written to the file.
class PlausiMeldungen {
public:
    explicit PlausiMeldungen(std::FILE *file) : m_file(file) {}
    // The attribute lets the compiler check arguments against the format; the indices are 2 and 3
    // because the hidden this pointer is argument 1.
    __attribute__((format(printf, 2, 3))) void Melde(const char *format, ...) {
        // Text beyond 255 characters is cut by vsnprintf; the message still counts as one.
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // Counted before the file is looked at, so a null file turns the check into a plain count.
        ++m_anzahl;
        if (m_file)
            std::fprintf(m_file, "Plausi: %s", text);
    }
    int Anzahl() const { return m_anzahl; }

private:
    std::FILE *m_file;
    int m_anzahl = 0;
};

} // namespace

// The braces zero the whole record, so all springs are 0 until a caller fills them in.
GeleRec zadi_rec_init_gele() {
    GeleRec r{};
    r.number = 1;
    return r;
}

KnotRec zadi_rec_init_knot() {
    KnotRec r{};
    r.number = 1;
    return r;
}

// These defaults matter to callers that fill a record themselves; SetLastWerte overwrites each
// field that is set here.
LastRec zadi_rec_init_last() {
    LastRec r{};
    r.klasse = ZADI_LAST_STAB;
    r.element = 1;
    r.lf = 1;
    r.type = 1;
    r.ref = 2;
    return r;
}

MateRec zadi_rec_init_mate() {
    MateRec r{};
    r.number = 1;
    r.kind = 4;
    r.e = 210000.0;
    r.g = 81000.0;
    r.alpha_t = 0.00001;
    r.unit_weight = 78.5;
    r.gamma_m = 1.1;
    r.strength[0] = r.strength[1] = r.strength[2] = 240.0;
    return r;
}

QuerRec zadi_rec_init_quer() {
    QuerRec r{};
    r.number = 1;
    r.material = 1;
    zadi_text_copy(r.name, "IPE 360");
    r.b = 17.0;
    r.h = 36.0;
    r.a = 72.7;
    r.ay = 24.0;
    r.az = 43.0;
    r.it = 37.3;
    r.iy = 16270.0;
    r.iz = 1040.0;
    return r;
}

// Switch 2 is left at 0 while 0, 1 and 3 are on; SetLastfall replaces all four.
StlbRec zadi_rec_init_stlb() {
    StlbRec r{};
    r.number = 1;
    r.switches[0] = 1;
    r.switches[1] = 1;
    r.switches[3] = 1;
    return r;
}

StabRec zadi_rec_init_stab() {
    return StabRec{};
}

C1Zadi::C1Zadi() {
    m_StabErg.reserve(10000);
}

// The records live in a store reached by free functions without a handle, so destroying this
// object also discards the model and its results.
C1Zadi::~C1Zadi() {
    dbm_free();
}

// The type is checked before anything changes, so a value outside 1 to 3 throws and leaves the
// present model as it was. Afterwards the old records are freed before the solver is set up for
// the new type.
int C1Zadi::Init(const std::string &name, int iSystemTyp) {
    if (iSystemTyp < 1 || iSystemTyp > 3)
        throw C1Exception("falscher Systemtyp", "C1Zadi::Init");
    m_sName = name;
    m_iSystemTyp = iSystemTyp;
    m_KnotErg.clear();
    // Goes up each time the node rows are emptied here or in RunZadi, so a changed count shows
    // that pointers into them are out of date.
    ++m_nKnotErgStand;
    dbm_free();
    zadi_init(static_cast<unsigned>(iSystemTyp));
    return 1;
}

// Does nothing here, so the y and z values that KnotKraefte passes in come back unchanged.
void C1Zadi::DreheYZ(int, double &, double &) {}

int C1Zadi::SetGele(int nr, double c1, double c2, double c3, double c4, double c5, double c6) {
    GeleRec r = zadi_rec_init_gele();
    r.number = nr;
    const double c[6] = {c1, c2, c3, c4, c5, c6};
    std::copy(c, c + 6, r.spring);
    return dbm_put(KAP_GELE, nr, &r);
}

int C1Zadi::SetKnot(int nr, double x, double y, double z, int iGele, int iKosy) {
    KnotRec r = zadi_rec_init_knot();
    r.number = nr;
    r.gele = iGele;
    r.kosy = iKosy;
    r.x = x;
    r.y = y;
    r.z = z;
    return dbm_put(KAP_KNOT, nr, &r);
}

// Writes a member with one section: nparts stays 0 and the section sits in quer[0], which Plausi
// reads as one part. No length is set, so CalcStab derives it from the node coordinates if the
// stored one is out of range.
int C1Zadi::SetStab(int nr, int iKnotA, int iKnotB, int iGeleA, int iGeleB, int iQuer) {
    StabRec r = zadi_rec_init_stab();
    r.number = nr;
    r.node_a = iKnotA;
    r.node_b = iKnotB;
    r.release_a = iGeleA;
    r.release_b = iGeleB;
    r.nparts = 0;
    r.quer[0] = iQuer;
    return dbm_put(KAP_STAB, nr, &r);
}

// Writes a member made of n parts. Both iQQ and dLL must hold at least n entries; with n = 0
// neither is read.
int C1Zadi::SetStabQuerschnitte(int nr, int iKnotA, int iKnotB, int iGeleA, int iGeleB, int n, const int *iQQ,
                                const double *dLL) {
    // The bound protects the fixed arrays in the record, which the loop below fills by index.
    if (n < 0 || n > ZADI_MABS)
        throw C1Exception("iQQ[]>ZADI_MABS", "C1Zadi::SetStabQuerschnitte");
    StabRec r = zadi_rec_init_stab();
    r.number = nr;
    r.node_a = iKnotA;
    r.node_b = iKnotB;
    r.release_a = iGeleA;
    r.release_b = iGeleB;
    r.nparts = n;
    for (int i = 0; i < n; ++i) {
        r.quer[i] = iQQ[i];
        // The length is narrowed to float, so it keeps about seven significant digits.
        r.part_len[i] = static_cast<float>(dLL[i]);
    }
    return dbm_put(KAP_STAB, nr, &r);
}

int C1Zadi::SetLastfall(int nr, int i1, int i2, int i3, int i4, const std::string &name) {
    StlbRec r = zadi_rec_init_stlb();
    r.number = nr;
    r.switches[0] = i1;
    r.switches[1] = i2;
    r.switches[2] = i3;
    r.switches[3] = i4;
    zadi_text_copy(r.name, 21, name.c_str());
    return dbm_put(KAP_STLB, nr, &r);
}

// Common end of all the SetLast methods: they supply type, class and reference, and this one
// builds and stores the record. Returns 0 without storing when the three values are too small to
// count, so a 0 need not mean that the store failed.
int C1Zadi::SetLastWerte(int iLF, int iElem, int iTyp, int iKlasse, int iRef, double a, double b, double v1, double v2,
                         double v3) {
    LastRec r = zadi_rec_init_last();
    r.klasse = iKlasse;
    r.lf = iLF;
    r.element = iElem;
    r.type = iTyp;
    r.ref = iRef;
    r.a = a;
    r.b = b;
    r.q[0] = v1;
    r.q[1] = v2;
    r.q[2] = v3;
    if (!lastWirksam(r))
        return 0;
    // Loads carry no number of their own and are stored under 0; later they are read by running
    // index from 1 to dbm_nrec, as Plausi does.
    return dbm_put(KAP_LAST, 0, &r);
}

// Node loads use types 1 and 3 to 6 and leave reference and positions at 0. Plausi relies on this
// range: a type below 7 makes it look up the element as a node.
int C1Zadi::SetLastTLK(int iLF, int iElem, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 1, ZADI_LAST_KNOT, 0, 0.0, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastKnoten3(int iLF, int iElem, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 3, ZADI_LAST_KNOT, 0, 0.0, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastKnoten4(int iLF, int iElem, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 4, ZADI_LAST_KNOT, 0, 0.0, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastKnoten5(int iLF, int iElem, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 5, ZADI_LAST_KNOT, 0, 0.0, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastKnoten6(int iLF, int iElem, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 6, ZADI_LAST_KNOT, 0, 0.0, 0.0, v1, v2, v3);
}
// Types 9 to 12 act at one place on a member: x goes into a, and b stays 0.
int C1Zadi::SetLastEinzel9(int iLF, int iElem, double x, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 9, ZADI_LAST_STAB, 7, x, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastEinzel10(int iLF, int iElem, double x, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 10, ZADI_LAST_STAB, 7, x, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastEinzel11(int iLF, int iElem, double x, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 11, ZADI_LAST_STAB, 7, x, 0.0, v1, v2, v3);
}
int C1Zadi::SetLastEinzel12(int iLF, int iElem, double x, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 12, ZADI_LAST_STAB, 7, x, 0.0, v1, v2, v3);
}
// Types 13 to 24 share one layout: a and b give the positions, qa and qe fill the first two values
// and the third is 0. For example, SetLastSLX(2, 5, 0, 3, -4, -6) stores load case 2, element 5,
// type 13, a = 0, b = 3 and the values -4, -6, 0.
int C1Zadi::SetLastSLX(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 13, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSLY(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 14, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSLZ(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 15, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSGX(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 16, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSGY(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 17, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSGZ(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 18, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSPX(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 19, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSPY(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 20, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastSPZ(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 21, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastMLX(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 22, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastMLY(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 23, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
int C1Zadi::SetLastMLZ(int iLF, int iElem, double a, double b, double qa, double qe) {
    return SetLastWerte(iLF, iElem, 24, ZADI_LAST_STAB, 7, a, b, qa, qe, 0.0);
}
// Unlike the line loads before it, this type uses all three values as well as both positions.
int C1Zadi::SetLastTMP(int iLF, int iElem, double a, double b, double v1, double v2, double v3) {
    return SetLastWerte(iLF, iElem, 25, ZADI_LAST_STAB, 7, a, b, v1, v2, v3);
}

int C1Zadi::RecGele(GeleRec *rec, int nr, int op) {
    return recZugriff(KAP_GELE, rec, nr, op);
}
int C1Zadi::RecKnot(KnotRec *rec, int nr, int op) {
    return recZugriff(KAP_KNOT, rec, nr, op);
}
int C1Zadi::RecMate(MateRec *rec, int nr, int op) {
    return recZugriff(KAP_MATE, rec, nr, op);
}
int C1Zadi::RecStab(StabRec *rec, int nr, int op) {
    return recZugriff(KAP_STAB, rec, nr, op);
}

// Reading goes through the shared access, but writing stores an adjusted copy. The caller's record
// gets the number and otherwise keeps its own torsion constant and angle.
int C1Zadi::RecQuer(QuerRec *rec, int nr, int op) {
    if (!rec || op != 1)
        return recZugriff(KAP_QUER, rec, nr, op);
    // The solver needs a torsion constant and reads the section in its principal axes.
    rec->number = nr;
    QuerRec kopie = *rec;
    // A torsion constant of 0 is stored as 10, while 37.3 stays as it is. What is read back can
    // therefore differ from what was passed in.
    if (kopie.it <= 0.01)
        kopie.it = 10.0;
    kopie.angle = 0.0;
    return dbm_put(KAP_QUER, nr, &kopie);
}

// Loads need their own access because a write drops ineffective ones and ignores nr; nr matters
// only when reading.
int C1Zadi::RecLast(LastRec *rec, int nr, int op) {
    if (!rec)
        return 0;
    if (op == 1)
        return lastWirksam(*rec) ? dbm_put(KAP_LAST, 0, rec) : 0;
    if (op == 2)
        return dbm_nrec(KAP_LAST) > 0 ? dbm_get(KAP_LAST, nr, rec) : 0;
    return 0;
}

// The chapter is used with the single record 1, so the number passed in is ignored.
int C1Zadi::RecZadi(ZadiRec *rec, int, int op) {
    if (!rec)
        return 0;
    if (op == 1)
        return dbm_put(KAP_ZADI, 1, rec);
    if (op == 2)
        return dbm_nrec(KAP_ZADI) > 0 ? dbm_get(KAP_ZADI, 1, rec) : 0;
    return 0;
}

// The dynamic setting wins over the calculation type, in the same order as in RunZadi. If either
// setting changes after a run, queries look for results of the other kind until RunZadi has run
// again.
int C1Zadi::ErgebnisArt() const {
    if (m_bDynamisch)
        return ZADI_WALK_DYNAMISCH;
    return m_iBerechnungsart == 1 ? ZADI_WALK_LINEAR : ZADI_WALK_NICHTLINEAR;
}

// Computes the model in the mode set on the object and returns the solver's result. Failure is
// reported by exception in two ways: a negative return carries the solver's last text, and a
// non-zero status in the ZADI record means the system could not be solved.
int C1Zadi::RunZadi(int bDump) {
    // Node rows of the previous run would otherwise answer queries about the new one.
    m_KnotErg.clear();
    ++m_nKnotErgStand;
    m_Fehler = ZadiFehler();
    dbm_clear(KAP_EVLB);
    dbm_clear(KAP_EVN1);
    int modus = ZADI_MODUS_NICHTLINEAR;
    if (m_bDynamisch)
        modus = ZADI_MODUS_DYNAMISCH;
    else if (m_iBerechnungsart == 1)
        modus = ZADI_MODUS_LINEAR;
    const int ergebnis = zadi_calc(modus);
    // A fatal message must never pass as success.
    if (ergebnis < 0)
        throw C1Exception(zadi_state.last_text, "ZADI");

    // Read after the calculation, because the status of each mode is taken from this record.
    ZadiRec zadi{};
    dbm_get(KAP_ZADI, 1, &zadi);
    const int status = modus == ZADI_MODUS_LINEAR        ? zadi.status_linear
                       : modus == ZADI_MODUS_NICHTLINEAR ? zadi.status_nonlinear
                                                         : zadi.status_dynamic;
    // Load cases are searched in linear mode only; in the other modes the count is 0, m_Fehler
    // keeps its default and the general message below is thrown.
    if (status != 0) {
        // The failed load case keeps the place: the caller names it.
        const int nLf = modus == ZADI_MODUS_LINEAR ? dbm_nrec(KAP_STLB) : 0;
        for (int i = 1; i <= nLf; ++i) {
            StlbRec lf{};
            // The first load case with one of these two states is recorded and ends the search, so
            // later failures are not listed.
            if (dbm_get(KAP_STLB, i, &lf) != 0 && (lf.status == ZADI_LF_SINGULAER || lf.status == ZADI_LF_GELENK)) {
                m_Fehler = ZadiFehler{lf.status, lf.code, lf.value, lf.number};
                break;
            }
        }
        // A system whose stiffness holds every degree of freedom but that the loads turn beyond the limits of the
        // linear analysis is no mechanism: the loads are too large for it, or a part of it too soft.
        if (m_Fehler.status == ZADI_LF_SINGULAER && m_Fehler.wert != 0.0)
            throw C1Exception("Verformung zu groß für eine lineare Berechnung (Lasten zu groß oder System zu weich)",
                              "ZADI");
        throw C1Exception("System ist verschieblich oder zu weich", "ZADI");
    }

    // Reached only with status 0; after a failure the chapters are neither sorted nor dumped.
    dbm_sort(KAP_KNOT, "pack");
    dbm_sort(KAP_STAB, "pack");
    if (bDump)
        schreibeSus();
    return ergebnis;
}

// Stores the six values of a load case unless it already has a row, so the first row wins. Numbers
// 0 to 1023 are indexed directly and others go into the map, which keeps one huge number from
// inflating the arrays.
void C1Zadi::KnotZeilenSatz::Neu(int lf, const double *v) {
    constexpr int kDirekt = 1024;
    if (lf < 0 || lf >= kDirekt) {
        std::array<double, 6> werte;
        std::copy(v, v + 6, werte.begin());
        weitere.try_emplace(lf, werte);
        return;
    }
    const size_t i = static_cast<size_t>(lf);
    // Flags and rows grow together: load case 5 on an empty set gives size 6 with only flag 5 set
    // afterwards. Growing can move the rows, so pointers from Finde are good only once filling is
    // over.
    if (i >= da.size()) {
        da.resize(i + 1, 0);
        zeile.resize(i + 1);
    }
    if (da[i])
        return;
    da[i] = 1;
    std::copy(v, v + 6, zeile[i].begin());
}

// Returns the stored row or null. With three direct slots, load case 2 is answered by its flag,
// while 500 falls through to the map and is not found there.
const std::array<double, 6> *C1Zadi::KnotZeilenSatz::Finde(int lf) const {
    if (lf >= 0 && static_cast<size_t>(lf) < da.size())
        return da[static_cast<size_t>(lf)] ? &zeile[static_cast<size_t>(lf)] : nullptr;
    const auto it = weitere.find(lf);
    return it != weitere.end() ? &it->second : nullptr;
}

// Returns the rows of all load cases for one node and mode, walking the results on the first
// request only. Null means that caching is switched off, and callers then have to walk for
// themselves.
const C1Zadi::KnotZeilenSatz *C1Zadi::KnotZeilen(int iKnot, int modus) {
    if (!plat::ResultCachesEnabled())
        return nullptr;
    // The node fills the low 32 bits, the mode starts at bit 32 and the result kind at bit 40. The
    // node is cast to 32 bits first so that its sign cannot spill into the upper fields.
    const uint64_t schluessel = (static_cast<uint64_t>(static_cast<uint32_t>(ErgebnisArt())) << 40) ^
                                (static_cast<uint64_t>(modus) << 32) ^ static_cast<uint32_t>(iKnot);
    // The entry is created before the walk and stays even if no row arrives, so an empty answer is
    // not walked for again.
    auto [knoten, neu] = m_KnotErg.try_emplace(schluessel);
    // Load case 0 asks for all of them; the callback then receives n rows of six values each, one
    // after another in v.
    if (neu)
        zadi_erg_knot(ErgebnisArt(), modus, iKnot, 0,
                      [&](int, int, int, int n, const int *lfs, const double *v, const ZadiErgPunkt *) {
                          for (int i = 0; i < n; ++i)
                              knoten->second.Neu(lfs[i], v + 6 * i); // the first row of a load case holds
                          return 1;
                      });
    return &knoten->second;
}

// Null covers both a disabled cache and a load case without a row; CalcKnot reacts to either with
// a walk of its own.
const std::array<double, 6> *C1Zadi::KnotZeileGemerkt(int iKnot, int iLF, int modus) {
    const KnotZeilenSatz *zeilen = KnotZeilen(iKnot, modus);
    return zeilen ? zeilen->Finde(iLF) : nullptr;
}

// Turns the first three values of a row in place; entries 3 to 5 are not touched. The matrix is
// applied only if aux2 is 1 and the node's coordinate system exists in the store.
void C1Zadi::KnotKraefte(const KnotRec &knot, int iKnot, int aux2, double zeile[6]) {
    if (aux2 == 1 && knot.kosy > 0) {
        KosyRec kosy{};
        if (dbm_get(KAP_KOSY, knot.kosy, &kosy) != 0) {
            // Each result needs all three old values, so they are collected apart and copied back
            // at the end. With matrix rows 0 -1 0, 1 0 0 and 0 0 1, the values 10, 0, 5 become 0,
            // 10, 5.
            double global[3];
            for (int i = 0; i < 3; ++i)
                global[i] = kosy.m[3 * i] * zeile[0] + kosy.m[3 * i + 1] * zeile[1] + kosy.m[3 * i + 2] * zeile[2];
            std::copy(global, global + 3, zeile);
        }
    }
    DreheYZ(iKnot, zeile[1], zeile[2]);
}

// Returns one of twelve components: 1 to 6 come from the row of mode 0, 7 to 12 from that of mode
// 2. Component 8, for instance, reads mode 2 at index (8 - 1) % 6 = 1. Bad parameters, an unknown
// node or a failed walk throw.
double C1Zadi::CalcKnot(int iKnot, int iLF, int iKomp, int, int aux2) {
    const char *ort = "C1Zadi::CalcKnot";
    if (iKnot < 1 || iLF < 1 || iKomp < 1 || iKomp > 12)
        throw C1Exception("unzulässiger Parameter", ort);
    KnotRec knot{};
    if (dbm_get(KAP_KNOT, iKnot, &knot) == 0)
        throw C1Exception("allgemeiner Fehler", ort);

    // Starts at zero, so a walk that succeeds but delivers no row yields 0.
    double zeile[6] = {};
    const int modus = iKomp >= 7 ? 2 : 0;
    // The report asks every component of every node for every load case: one walk per node and mode answers all.
    if (const std::array<double, 6> *gemerkt = KnotZeileGemerkt(iKnot, iLF, modus)) {
        std::copy(gemerkt->begin(), gemerkt->end(), zeile);
    } else {
        const int r = zadi_erg_knot(ErgebnisArt(), modus, iKnot, iLF,
                                    [&](int, int, int, int n, const int *, const double *v, const ZadiErgPunkt *) {
                                        if (n > 0)
                                            std::copy(v, v + 6, zeile);
                                        return 1;
                                    });
        if (r == 0)
            throw C1Exception("Fehler in zadi_erg_knot", ort);
    }
    // Components 10 to 12 skip this step because it would not alter them.
    if (iKomp >= 7 && iKomp <= 9)
        KnotKraefte(knot, iKnot, aux2, zeile);
    return zeile[(iKomp - 1) % 6];
}

// Fills w with the same twelve values that separate CalcKnot calls would give, but with one lookup
// per mode. Whatever the cache cannot answer goes to CalcKnot, which also raises the exceptions
// for bad input.
void C1Zadi::CalcKnotAlle(int iKnot, int iLF, int aux1, int aux2, double w[12]) {
    KnotRec knot{};
    const std::array<double, 6> *verschiebung = nullptr;
    if (plat::ResultCachesEnabled() && iKnot >= 1 && iLF >= 1 && dbm_get(KAP_KNOT, iKnot, &knot) != 0)
        verschiebung = KnotZeileGemerkt(iKnot, iLF, 0);
    if (!verschiebung) {
        for (int c = 1; c <= 12; ++c)
            w[c - 1] = CalcKnot(iKnot, iLF, c, aux1, aux2);
        return;
    }
    // Copied out before the next lookup, which may add an entry to the same cache.
    std::copy(verschiebung->begin(), verschiebung->end(), w);
    const std::array<double, 6> *kraft = KnotZeileGemerkt(iKnot, iLF, 2);
    if (!kraft) {
        for (int c = 7; c <= 12; ++c)
            w[c - 1] = CalcKnot(iKnot, iLF, c, aux1, aux2);
        return;
    }
    // The rotation works on a copy; applied to the cached row it would be repeated on each later
    // query.
    double zeile[6];
    std::copy(kraft->begin(), kraft->end(), zeile);
    KnotKraefte(knot, iKnot, aux2, zeile);
    std::copy(zeile, zeile + 3, w + 6);
    std::copy(kraft->begin() + 3, kraft->end(), w + 9);
}

// Reads one component for load cases 1 to nLf. Both arrays are indexed by load case, so they need
// nLf + 1 entries and index 0 is not written. An entry of wert is valid only where da is 1.
void C1Zadi::CalcKnotLastfaelle(int iKnot, int iKomp, int aux1, int aux2, int nLf, double *wert, unsigned char *da) {
    KnotRec knot{};
    const bool gemerkt =
        plat::ResultCachesEnabled() && iKnot >= 1 && iKomp >= 1 && iKomp <= 12 && dbm_get(KAP_KNOT, iKnot, &knot) != 0;
    const int modus = iKomp >= 7 ? 2 : 0;
    const KnotZeilenSatz *zeilen = gemerkt ? KnotZeilen(iKnot, modus) : nullptr;
    for (int lf = 1; lf <= nLf; ++lf) {
        const size_t i = static_cast<size_t>(lf);
        da[i] = 0;
        // Caught per load case, so one that fails leaves its flag at 0 and the rest are still
        // read.
        try {
            if (const std::array<double, 6> *z = zeilen ? zeilen->Finde(lf) : nullptr) {
                double zeile[6];
                std::copy(z->begin(), z->end(), zeile);
                if (iKomp >= 7 && iKomp <= 9)
                    KnotKraefte(knot, iKnot, aux2, zeile);
                wert[i] = zeile[(iKomp - 1) % 6];
            } else {
                wert[i] = CalcKnot(iKnot, lf, iKomp, aux1, aux2);
            }
            da[i] = 1;
        } catch (...) {
            // Left to the caller, who reads it only where it is needed.
        }
    }
}

// Returns one of twelve values at position x of a member and leaves all twelve in m_dLetzteWerte.
// It tries the cache, then one walk over all load cases, and last a separate search for this load
// case alone.
double C1Zadi::CalcStab(int iStab, int iLF, double x, int iKomp, int aux1, int aux2) {
    const char *ort = "C1Zadi::CalcStab";
    if (iStab < 1 || iLF < 1 || iKomp < 1 || iKomp > 12)
        throw C1Exception("C1Zadi::CalcStab, unzulässiger Parameter");
    ++m_nCalcStab;
    // The position enters the key in steps of 1/10000, so 2.5 becomes 25000 and points closer
    // together than that can share an entry.
    const CalcStabKey key{iStab, round_to_int(x * 10000.0), iLF, aux2, aux1};
    if (const CalcStabData *gemerkt = m_StabErg.find(key)) {
        std::copy(gemerkt->d, gemerkt->d + 12, m_dLetzteWerte);
        return m_dLetzteWerte[iKomp - 1];
    }

    StabRec stab{};
    dbm_get(KAP_STAB, iStab, &stab);
    double L = stab.length;
    // A stored length outside this range is replaced by the distance of the end nodes: (0, 0, 0)
    // and (3, 4, 0) give 5.
    if (L < 0.001 || L > 99999.9) {
        KnotRec a{};
        KnotRec b{};
        dbm_get(KAP_KNOT, stab.node_a, &a);
        dbm_get(KAP_KNOT, stab.node_b, &b);
        L = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    }

    // Keeps the point just inside the member: with length 5, x = 0 becomes 0.0001 and x = 5
    // becomes 4.9999. The upper limit is skipped for lengths up to 0.0001, where it would be zero
    // or negative.
    double xc = std::max(x, 0.0001);
    if (L > 0.0001)
        xc = std::min(xc, L - 0.0001);
    CalcStabData data;
    const int m = aux2 == 1 ? ZADI_AUSGABE_VERF_LOKAL : ZADI_AUSGABE_VERF_GLOBAL;
    // One walk gives the point for every load case, deformations and forces together: the design asks the same
    // point for all of them, so the other load cases' entries are filled on the way.
    std::vector<std::pair<int, CalcStabData>> &alle = m_AlleLf;
    alle.clear();
    // Counts the rows of the requested load case; the shortcut below accepts exactly one.
    int gesehen = 0;
    // The walk gives the load cases in ascending order: while the list ascends, a larger one is not in it yet.
    bool aufsteigend = true;
    const int r = zadi_erg_stab(ErgebnisArt(), m + 4, iStab, 0, ZADI_PUNKTE_EINZELN, 0, xc,
                                [&](int, int, int, int n, const int *lfs, const double *v, const ZadiErgPunkt *) {
                                    for (int z = 0; z < n; ++z) {
                                        auto platz = alle.end();
                                        // A linear search is needed only if the number could
                                        // already be in the list. For 1, 2, 3 each is appended
                                        // directly; a second 3 is searched for and found.
                                        if (!aufsteigend || (!alle.empty() && alle.back().first >= lfs[z]))
                                            platz = std::find_if(alle.begin(), alle.end(),
                                                                 [&](const auto &e) { return e.first == lfs[z]; });
                                        if (platz == alle.end()) {
                                            aufsteigend = aufsteigend && (alle.empty() || alle.back().first < lfs[z]);
                                            platz = alle.insert(alle.end(), {lfs[z], CalcStabData{}});
                                        }
                                        // A repeated load case overwrites its earlier row here,
                                        // but the count above one then rules the whole list out.
                                        std::copy(v + 12 * z, v + 12 * z + 12, platz->second.d);
                                        if (lfs[z] == iLF)
                                            ++gesehen;
                                    }
                                    return 1;
                                });
    // No row or several rows for the load case discard the list, and nothing from it is cached.
    if (r == 1 && gesehen == 1) {
        // An entry already cached for another load case at this point is kept.
        m_StabErg.emplaceAll(key, alle);
        // Cannot be null: the list holds the requested load case, since it was counted once.
        const CalcStabData *eigene = m_StabErg.find(key);
        ++m_nCalcStabNeu;
        std::copy(eigene->d, eigene->d + 12, m_dLetzteWerte);
        return m_dLetzteWerte[iKomp - 1];
    }
    // The twelve values come in two halves, each from its own walk: pass 0 fills entries 0 to 5,
    // pass 1 entries 6 to 11. Each pass starts again at xc, so the halves may end up at slightly
    // different points.
    for (int pass = 0; pass < 2; ++pass) {
        double *ziel = data.d + 6 * pass;
        double xp = xc;
        bool gefunden = false;
        // At most 21 attempts per half. Starting at 2.0, the step for k = 1 leads to 2.002 and the
        // one for k = 2 to about 1.998.
        for (int k = 0; k <= 20 && !gefunden; ++k) {
            const int r2 = zadi_erg_stab(ErgebnisArt(), m + 2 * pass, iStab, iLF, ZADI_PUNKTE_EINZELN, 0, xp,
                                         [&](int, int, int, int n, const int *, const double *v, const ZadiErgPunkt *) {
                                             if (n > 0)
                                                 std::copy(v, v + 6, ziel);
                                             return 1;
                                         });
            if (r2 == 1) {
                gefunden = true;
            } else {
                // Nudge the point off whatever the walk could not evaluate; the changes accumulate.
                xp *= k % 2 == 0 ? 1.0 - k / 1000.0 : 1.0 + k / 1000.0;
            }
        }
        if (!gefunden)
            throw C1Exception("Fehler in zadi_erg_stab", ort);
    }
    // Unlike the shortcut, this stores the requested load case alone.
    const CalcStabData &eintrag = m_StabErg.emplace(key, data);
    ++m_nCalcStabNeu;
    std::copy(eintrag.d, eintrag.d + 12, m_dLetzteWerte);
    return m_dLetzteWerte[iKomp - 1];
}

// Empties the cache but keeps the blocks, so that refilling needs no new memory. References handed
// out earlier must not be used afterwards, as their slots are given out again.
void MemberResultCache::clear() {
    m_Points.clear();
    for (Block &b : m_Blocks) {
        b.used = 0;
        // Must be emptied, not just ignored: Grow relies on resize to append zero flags for new
        // slots.
        b.present.clear();
    }
    m_nBlocks = 0;
    ++m_nGeneration;
    m_nEntries = 0;
    // It points into the map cleared above and would dangle.
    m_pLast = nullptr;
}

// Gives a point at least count consecutive slots, indexed by load case, and moves its present
// values there. A stretch lies within one block, so count must not exceed kBlock.
void MemberResultCache::Grow(Point &p, size_t count) {
    if (count <= p.count)
        return;
    // A new stretch after the last one in use; the old stretch stays unused (a point grows at most a few times).
    if (m_nBlocks == 0 || m_Blocks[m_nBlocks - 1].used + count > kBlock) {
        // After a clear there are more blocks than are in use, and those are taken again before a
        // new one is added.
        if (m_nBlocks == m_Blocks.size())
            m_Blocks.emplace_back().present.reserve(kBlock);
        ++m_nBlocks;
    }
    // Taken after the block may have been added, since adding one can move the Block objects.
    Block &b = m_Blocks[m_nBlocks - 1];
    const size_t first = b.used;
    b.used = first + count;
    b.present.resize(first + count, 0);
    if (p.count > 0) {
        const Block &alt = m_Blocks[p.block];
        // Only slots flagged as present hold a constructed value, so the others must not be read.
        // The old stretch is left intact, and references into it still show the same values.
        for (size_t i = 0; i < p.count; ++i)
            if ((b.present[first + i] = alt.present[p.first + i]) != 0)
                std::construct_at(b.values.get() + first + i, alt.values.get()[p.first + i]);
    }
    p.block = m_nBlocks - 1;
    p.first = first;
    p.count = count;
}

// Returns the entry for a load case, adding it if it is missing; data is ignored if one exists.
const CalcStabData &MemberResultCache::Add(Point &p, int lf, const CalcStabData &data) {
    if (const CalcStabData *da = Find(p, lf))
        return *da;
    ++m_nEntries;
    if (lf >= 0 && lf < kDirect) {
        const size_t i = static_cast<size_t>(lf);
        // The load case is the slot index, so number 7 needs 8 slots.
        Grow(p, i + 1);
        Block &b = m_Blocks[p.block];
        b.present[p.first + i] = 1;
        return *std::construct_at(b.values.get() + p.first + i, data);
    }
    // Load cases outside the direct range sit in a list; adding to it can move its entries, so a
    // reference to one is good only until the next is added.
    p.others.emplace_back(lf, data);
    return p.others.back().second;
}

// Remembers the point last found, so that asking for one load case after another at the same point
// skips the map lookup. A miss leaves the remembered point in place.
const CalcStabData *MemberResultCache::find(const CalcStabKey &key) {
    const PointKey punkt = KeyOf(key);
    if (!m_pLast || !(m_LastKey == punkt)) {
        const auto it = m_Points.find(punkt);
        if (it == m_Points.end())
            return nullptr;
        m_LastKey = punkt;
        m_pLast = &it->second;
    }
    return Find(*m_pLast, key.iLF);
}

// Looks a point up once for several load cases. It uses the remembered point but does not change
// it, and creates nothing if the point is unknown.
MemberResultCache::PointEntries MemberResultCache::findPoint(const CalcStabKey &key) {
    PointEntries e;
    e.m_c = this;
    const PointKey punkt = KeyOf(key);
    if (m_pLast && m_LastKey == punkt) {
        e.m_p = m_pLast;
    } else if (const auto it = m_Points.find(punkt); it != m_Points.end()) {
        e.m_p = &it->second;
    }
    return e;
}

// Finds the point or creates an empty one, and remembers it for the next call.
MemberResultCache::Point &MemberResultCache::PointOf(const CalcStabKey &key) {
    const PointKey punkt = KeyOf(key);
    if (!m_pLast || !(m_LastKey == punkt)) {
        m_LastKey = punkt;
        m_pLast = &m_Points[punkt];
    }
    return *m_pLast;
}

const CalcStabData &MemberResultCache::emplace(const CalcStabKey &key, const CalcStabData &data) {
    return Add(PointOf(key), key.iLF, data);
}

// Stores the values of many load cases at one point; those already present keep their old value.
void MemberResultCache::emplaceAll(const CalcStabKey &key, const std::vector<std::pair<int, CalcStabData>> &werte) {
    Point &p = PointOf(key);
    // The slots grow once, to the largest load case of the list.
    int groesste = -1;
    // Load cases from kDirect upwards are left out because they take no slots. For 1, 2, 3 and 12
    // the result is 12, so 13 slots are reserved at once instead of moving the point at each step.
    for (const auto &[lf, w] : werte)
        if (lf < kDirect)
            groesste = std::max(groesste, lf);
    // Still -1 if the list is empty or holds no load case of the direct range; then no slots are
    // needed.
    if (groesste >= 0)
        Grow(p, static_cast<size_t>(groesste) + 1);
    for (const auto &[lf, w] : werte)
        Add(p, lf, w);
}

// Checks that the records members and loads refer to exist and that stiffness values are not zero,
// and returns the number of messages. It changes nothing in the model. A section shared by two
// members is examined for each, so its messages appear twice.
int C1Zadi::Plausi(std::FILE *file) {
    PlausiMeldungen meld(file);
    // Passing no target turns the read into a test for existence.
    const auto vorhanden = [](int chap, int nr) { return nr > 0 && dbm_get(chap, nr, nullptr) != 0; };

    const int nStab = dbm_nrec(KAP_STAB);
    for (int i = 1; i <= nStab; ++i) {
        StabRec stab{};
        if (dbm_get(KAP_STAB, i, &stab) == 0)
            continue;
        const int knoten[2] = {stab.node_a, stab.node_b};
        const int gelenke[2] = {stab.release_a, stab.release_b};
        for (int e = 0; e < 2; ++e) {
            KnotRec knot{};
            // A reference of 0 counts as not given and is passed over; the node is read in full
            // because its own joint reference is checked below.
            const bool knotDa = knoten[e] != 0 && dbm_get(KAP_KNOT, knoten[e], &knot) != 0;
            if (knoten[e] != 0 && !knotDa)
                meld.Melde("Knoten %d im Stab %d nicht vorhanden\n", knoten[e], i);
            if (gelenke[e] != 0 && !vorhanden(KAP_GELE, gelenke[e]))
                meld.Melde("Gelenk %d im Stab %d nicht vorhanden\n", gelenke[e], i);
            if (knotDa && knot.gele != 0 && !vorhanden(KAP_GELE, knot.gele))
                meld.Melde("Gelenk %d im Knot %d nicht vorhanden\n", knot.gele, knoten[e]);
        }
        // A part count of 0 is one part, the member's first section, as the solver reads it.
        const int nTeile = std::clamp(stab.nparts, 1, ZADI_MABS);
        for (int t = 0; t < nTeile; ++t) {
            QuerRec quer{};
            if (dbm_get(KAP_QUER, stab.quer[t], &quer) == 0) {
                meld.Melde("Querschnitt %d im Stab %d nicht vorhanden\n", stab.quer[t], i);
                // Without the section there are no values to test and no material number to
                // follow.
                continue;
            }
            // The limit catches negative values as well as zero, and the message says 0 for both.
            if (quer.a <= 1e-8)
                meld.Melde("Ax im Querschnitt %d = 0\n", stab.quer[t]);
            if (quer.iy <= 1e-8)
                meld.Melde("I1 im Querschnitt %d = 0\n", stab.quer[t]);
            if (quer.iz <= 1e-8)
                meld.Melde("I2 im Querschnitt %d = 0\n", stab.quer[t]);
            if (quer.it <= 1e-8)
                meld.Melde("Ix im Querschnitt %d = 0\n", stab.quer[t]);
            MateRec mate{};
            if (dbm_get(KAP_MATE, quer.material, &mate) == 0) {
                meld.Melde("Material %d im Querschnitt %d nicht vorhanden\n", quer.material, stab.quer[t]);
                continue;
            }
            if (mate.e <= 1e-8)
                meld.Melde("E-Modul in Material %d = 0\n", quer.material);
            if (mate.g <= 1e-8)
                meld.Melde("G-Modul in Material %d = 0\n", quer.material);
        }
    }

    const int nLast = dbm_nrec(KAP_LAST);
    for (int i = 1; i <= nLast; ++i) {
        LastRec last{};
        if (dbm_get(KAP_LAST, i, &last) == 0)
            continue;
        // The type decides what the element number means: below 7 it is a node, otherwise a
        // member. This matches the types that the SetLast methods write, 1 to 6 for nodes and 9 to
        // 25 for members.
        if (last.type < 7) {
            if (last.element != 0 && !vorhanden(KAP_KNOT, last.element))
                meld.Melde("Knoten %d in Last %d nicht vorhanden\n", last.element, i);
        } else if (last.element != 0 && !vorhanden(KAP_STAB, last.element)) {
            meld.Melde("Stab %d in Last %d nicht vorhanden\n", last.element, i);
        }
    }
    return meld.Anzahl();
}

// Returns 1 even if nothing was written, for example outside developer mode.
int C1Zadi::DumpSus() {
    schreibeSus();
    return 1;
}
