#pragma once
// The object face of the frame solver: writes nodes, joint types, materials, sections, members, loads and load
// cases into the solver database, runs the linear analysis and answers single result values of a node or of a
// member point, the latter through a cache.
//
// Units are the solver's: m, kN, kNm; section dimensions cm, section values cm² and cm⁴; E and G N/mm².
// The solver database is process-wide: only one C1Zadi may use it at a time. Every Init discards it and the
// destructor frees it.
#include "brix/solver/zadi_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Record initialisers: a zeroed record with the defaults of the interface.
GeleRec zadi_rec_init_gele();
KnotRec zadi_rec_init_knot();
LastRec zadi_rec_init_last();
MateRec zadi_rec_init_mate();
QuerRec zadi_rec_init_quer();
StlbRec zadi_rec_init_stlb();
StabRec zadi_rec_init_stab();

// Key of a cached member result: member, position key round(x·10000), load case, aux2, aux1.
struct CalcStabKey {
    int iStab = 0;
    int iX = 0;
    int iLF = 0;
    int iAux2 = 0;
    int iAux1 = 0;
    bool operator==(const CalcStabKey &) const = default;
};

// Components 1 … 12 of one member point: ux, uy, uz, phix, phiy, phiz, N, Vy, Vz, Mx, My, Mz.
struct CalcStabData {
    double d[12] = {};
};

// The cache of member results: a map from CalcStabKey to CalcStabData, stored as one record per member point
// (member, position key, aux1, aux2) that holds the entries of all its load cases. A new point thus costs one
// node instead of one per load case, and asking one point for every load case in a row finds the point once.
// Entries are counted by load case, as a map keyed by CalcStabKey counts them.
class MemberResultCache {
public:
    MemberResultCache() = default;
    MemberResultCache(const MemberResultCache &) = delete;
    MemberResultCache &operator=(const MemberResultCache &) = delete;

    size_t size() const { return m_nEntries; }
    void clear();
    // Counts the emptyings: values read from the cache stay what it holds while this number stays.
    uint64_t generation() const { return m_nGeneration; }
    void reserve(size_t points) { m_Points.reserve(points); }
    // The entry of the key, null when none; valid until the next store.
    const CalcStabData *find(const CalcStabKey &key);
    // Stores the values under the key unless an entry is there already; returns the entry kept, valid until the
    // next store.
    const CalcStabData &emplace(const CalcStabKey &key, const CalcStabData &data);
    // The same for several load cases of the key's point (the key's own load case is not read).
    void emplaceAll(const CalcStabKey &key, const std::vector<std::pair<int, CalcStabData>> &werte);

private:
    struct Point;

public:
    // The entries of one point by load case, without finding the point again; empty when the cache holds no
    // entry of it. Valid while generation() stays.
    class PointEntries {
    public:
        const CalcStabData *find(int lf) const { return m_p ? m_c->Find(*m_p, lf) : nullptr; }
        explicit operator bool() const { return m_p != nullptr; }

    private:
        friend class MemberResultCache;
        const MemberResultCache *m_c = nullptr;
        const Point *m_p = nullptr;
    };
    // The point of the key (its load case is not read).
    PointEntries findPoint(const CalcStabKey &key);

private:
    struct PointKey {
        int iStab = 0;
        int iX = 0;
        int iAux2 = 0;
        int iAux1 = 0;
        bool operator==(const PointKey &) const = default;
    };
    struct PointKeyHash {
        size_t operator()(const PointKey &k) const {
            // Every field mixed in by multiplication, so that neighbouring points of different members do not
            // share a bucket (unsigned arithmetic: no signed overflow).
            uint64_t h = static_cast<uint32_t>(k.iX);
            for (const int f : {k.iStab, k.iAux1, k.iAux2})
                h = (h ^ static_cast<uint32_t>(f)) * 0x9E3779B97F4A7C15ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    // Load cases 0 … kDirect − 1 are indexed directly, in a stretch of slots of a block (one allocation for many
    // points, never moved, so memory is only touched where slots are used); larger or negative numbers go to a
    // short list of the point.
    static constexpr int kDirect = 4096;
    static constexpr size_t kBlock = kDirect;
    // The values of a block are raw memory: a slot is written when its entry is stored and read only where
    // present says so, so a new stretch costs no clearing of its twelve values per load case.
    struct RawFree {
        void operator()(CalcStabData *p) const { std::allocator<CalcStabData>().deallocate(p, kBlock); }
    };
    struct Block {
        std::unique_ptr<CalcStabData, RawFree> values{std::allocator<CalcStabData>().allocate(kBlock)};
        size_t used = 0; // slots handed to points
        std::vector<unsigned char> present;
    };
    struct Point {
        size_t block = 0;
        size_t first = 0; // first slot in the block
        size_t count = 0; // slots for load cases 0 … count − 1
        std::vector<std::pair<int, CalcStabData>> others;
    };
    const CalcStabData *Find(const Point &p, int lf) const;
    const CalcStabData &Add(Point &p, int lf, const CalcStabData &data);
    // Gives the point slots for load cases 0 … count − 1, keeping its entries.
    void Grow(Point &p, size_t count);
    // Blocks in use come first; emptying the cache keeps the blocks for the next filling.
    std::vector<Block> m_Blocks;
    size_t m_nBlocks = 0;
    Point &PointOf(const CalcStabKey &key);
    static PointKey KeyOf(const CalcStabKey &key) { return {key.iStab, key.iX, key.iAux2, key.iAux1}; }
    std::unordered_map<PointKey, Point, PointKeyHash> m_Points;
    size_t m_nEntries = 0;
    uint64_t m_nGeneration = 0;
    // The point asked last: the design asks one point for all load cases in a row. Nodes of the map stay where
    // they are when it grows, so the pointer holds until the cache is emptied.
    PointKey m_LastKey{};
    Point *m_pLast = nullptr;
};

inline const CalcStabData *MemberResultCache::Find(const Point &p, int lf) const {
    if (lf >= 0 && lf < kDirect) {
        const size_t i = static_cast<size_t>(lf);
        if (i >= p.count)
            return nullptr;
        const Block &b = m_Blocks[p.block];
        return b.present[p.first + i] ? b.values.get() + p.first + i : nullptr;
    }
    for (const auto &[nr, werte] : p.others)
        if (nr == lf)
            return &werte;
    return nullptr;
}

class C1Zadi {
public:
    C1Zadi();
    virtual ~C1Zadi();
    C1Zadi(const C1Zadi &) = delete;
    C1Zadi &operator=(const C1Zadi &) = delete;

    // Discards the database and lays it out for system type 1 (plane frame), 2 (grillage) or 3 (space frame).
    int Init(const std::string &name, int iSystemTyp);

    // Hook on the three reaction forces of a node query: the second and third value may be turned.
    virtual void DreheYZ(int iKnot, double &y, double &z);

    // Writers: the record number written, 0 when nothing was written.
    int SetGele(int nr, double c1, double c2, double c3, double c4, double c5, double c6);
    int SetKnot(int nr, double x, double y, double z, int iGele, int iKosy);
    int SetStab(int nr, int iKnotA, int iKnotB, int iGeleA, int iGeleB, int iQuer);
    // n parts (0 … ZADI_MABS) with their sections and lengths (m).
    int SetStabQuerschnitte(int nr, int iKnotA, int iKnotB, int iGeleA, int iGeleB, int n, const int *iQQ,
                            const double *dLL);
    int SetLastfall(int nr, int i1, int i2, int i3, int i4, const std::string &name);

    // Load writers: load case, element, then the values; nothing is written when every value at 40, 48, 56 is at
    // most 0.001 in magnitude.
    int SetLastTLK(int iLF, int iElem, double v1, double v2, double v3);
    int SetLastKnoten3(int iLF, int iElem, double v1, double v2, double v3);
    int SetLastKnoten4(int iLF, int iElem, double v1, double v2, double v3);
    int SetLastKnoten5(int iLF, int iElem, double v1, double v2, double v3);
    int SetLastKnoten6(int iLF, int iElem, double v1, double v2, double v3);
    int SetLastEinzel9(int iLF, int iElem, double x, double v1, double v2, double v3);
    int SetLastEinzel10(int iLF, int iElem, double x, double v1, double v2, double v3);
    int SetLastEinzel11(int iLF, int iElem, double x, double v1, double v2, double v3);
    int SetLastEinzel12(int iLF, int iElem, double x, double v1, double v2, double v3);
    int SetLastSLX(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSLY(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSLZ(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSGX(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSGY(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSGZ(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSPX(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSPY(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastSPZ(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastMLX(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastMLY(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastMLZ(int iLF, int iElem, double a, double b, double qa, double qe);
    int SetLastTMP(int iLF, int iElem, double a, double b, double v1, double v2, double v3);

    // Record access: operation 1 writes (number stored into the buffer), 2 reads; anything else returns 0.
    int RecGele(GeleRec *rec, int nr, int op);
    int RecKnot(KnotRec *rec, int nr, int op);
    int RecMate(MateRec *rec, int nr, int op);
    int RecQuer(QuerRec *rec, int nr, int op);
    int RecStab(StabRec *rec, int nr, int op);
    // Operation 1 appends at the first empty slot without touching the number fields.
    int RecLast(LastRec *rec, int nr, int op);
    // Always record 1.
    int RecZadi(ZadiRec *rec, int nr, int op);

    // Runs the analysis; throws C1Exception on a fatal message or an unstable system. The dump switch writes
    // "sus.dmp" in developer mode.
    int RunZadi(int bDump);
    // Where the last linear run failed, as its first failed load case records it: status 2 (equation system, code
    // node × 10 + degree of freedom 1 … 6) or 8 (member-start release, code member × 10 + 4 … 6); status 0 when the
    // last run did not fail so.
    // A failure of the equation system with a value is a displacement or rotation beyond the limits of the linear
    // analysis under that load case, not a mechanism.
    struct ZadiFehler {
        int status = 0;
        int code = 0;
        double wert = 0.0;
        int lastfall = 0;
    };
    ZadiFehler LetzterFehler() const { return m_Fehler; }
    // Component 1 … 12 of a node: displacements 1 … 6, reactions 7 … 12; aux2 = 1 turns the reaction forces of
    // a node with a coordinate system into global axes.
    double CalcKnot(int iKnot, int iLF, int iKomp, int aux1, int aux2);
    // w[c - 1] = CalcKnot(iKnot, iLF, c, aux1, aux2) for c = 1 … 12, with one node and one read per mode.
    void CalcKnotAlle(int iKnot, int iLF, int aux1, int aux2, double w[12]);
    // wert[lf] = CalcKnot(iKnot, lf, iKomp, aux1, aux2) for lf = 1 … nLf with da[lf] = 1; da[lf] = 0 and wert[lf]
    // untouched where that throws.
    void CalcKnotLastfaelle(int iKnot, int iKomp, int aux1, int aux2, int nLf, double *wert, unsigned char *da);
    // Component 1 … 12 of a member point at x (m); aux1 only tells cache entries apart; aux2 = 1 asks for the
    // displacements in member axes.
    double CalcStab(int iStab, int iLF, double x, int iKomp, int aux1, int aux2);
    // Checks the records written so far; writes "Plausi: " lines to the file when one is given. Returns the number
    // of errors.
    int Plausi(std::FILE *file);
    // Writes the database dump to "sus.dmp" in developer mode. Returns 1.
    int DumpSus();

    MemberResultCache m_StabErg;
    double m_dKeinErgebnis = 99999999999.0;
    int m_nCalcStab = 0;
    int m_nCalcStabNeu = 0;
    int m_iSystemTyp = 1;
    int m_iBerechnungsart = 1;
    int m_bDynamisch = 0;
    double m_dLetzteWerte[12] = {};
    std::string m_sName;

private:
    // Node results of the last analysis, filled a node at a time for every load case it holds: key
    // (result kind, mode, node), then load case -> the six values the walk gives. Emptied by Init and RunZadi.
    struct KnotZeilenSatz {
        // By load case 0 … 1023 where da is set; load cases outside that range in weitere.
        std::vector<std::array<double, 6>> zeile;
        std::vector<unsigned char> da;
        std::unordered_map<int, std::array<double, 6>> weitere;
        // Keeps the first row of a load case.
        void Neu(int lf, const double *v);
        const std::array<double, 6> *Finde(int lf) const;
    };
    std::unordered_map<uint64_t, KnotZeilenSatz> m_KnotErg;
    ZadiFehler m_Fehler;
    uint64_t m_nKnotErgStand = 0;
    // The six values of load case iLF at a node in mode 0 (displacements) or 2 (forces) from m_KnotErg; null when
    // the caches are off or the walk gave no row for it.
    const std::array<double, 6> *KnotZeileGemerkt(int iKnot, int iLF, int modus);
    // Every row of a node in that mode, by load case, read once per analysis; null when the caches are off.
    const KnotZeilenSatz *KnotZeilen(int iKnot, int modus);
    // The forces of a node row as CalcKnot gives components 7 … 9: global axes for aux2 = 1, then turned.
    void KnotKraefte(const KnotRec &knot, int iKnot, int aux2, double zeile[6]);

public:
    // Counts the analyses (Init, RunZadi): node values read before stay what CalcKnot gives while it stays.
    uint64_t KnotErgStand() const { return m_nKnotErgStand; }

private:
    // Work list of CalcStab: the values of every load case at the point being walked.
    std::vector<std::pair<int, CalcStabData>> m_AlleLf;
    int SetLastWerte(int iLF, int iElem, int iTyp, int iKlasse, int iRef, double a, double b, double v1, double v2,
                     double v3);
    int ErgebnisArt() const;
};
