#include "brix/model/ZustandsLSatz.h"

#include <algorithm>
#include <cstring>

namespace {
// A negative i would become a huge index, so callers rule it out first.
size_t Idx(int i) {
    return static_cast<size_t>(i);
}
bool IstSchub(size_t j) {
    return j >= 11 && j <= 13;
}

// The extremes of four columns side by side where the processor has AVX: each place as the scalar comparison
// (a NaN reaches none) takes the value, its x and its index.
typedef double Vier __attribute__((vector_size(32)));
// Comparing doubles gives masks of 64-bit lanes, so the indices are kept that wide too for the
// selection by mask.
typedef int64_t VierI __attribute__((vector_size(32)));
// n must be a multiple of four, and all arrays must hold n places. The comparison is with the
// stored extremes, not with the rows, so an extreme stays when its point is overwritten later. On
// a tie the newer x and index win.
__attribute__((target("avx"))) void extremeVier(size_t n, const double *z, double x, int64_t i, double *zmax,
                                                double *xzmax, int64_t *izmax, double *zmin, double *xzmin,
                                                int64_t *izmin) {
    const Vier vx = {x, x, x, x};
    const VierI vi = {i, i, i, i};
    for (size_t c = 0; c < n; c += 4) {
        Vier Z, a, b, xa, xb;
        VierI ia, ib;
        std::memcpy(&Z, z + c, sizeof Z);
        std::memcpy(&a, zmax + c, sizeof a);
        std::memcpy(&xa, xzmax + c, sizeof xa);
        std::memcpy(&ia, izmax + c, sizeof ia);
        std::memcpy(&b, zmin + c, sizeof b);
        std::memcpy(&xb, xzmin + c, sizeof xb);
        std::memcpy(&ib, izmin + c, sizeof ib);
        const VierI hoch = Z >= a, tief = Z <= b;
        a = hoch ? Z : a;
        xa = hoch ? vx : xa;
        ia = hoch ? vi : ia;
        b = tief ? Z : b;
        xb = tief ? vx : xb;
        ib = tief ? vi : ib;
        std::memcpy(zmax + c, &a, sizeof a);
        std::memcpy(xzmax + c, &xa, sizeof xa);
        std::memcpy(izmax + c, &ia, sizeof ia);
        std::memcpy(zmin + c, &b, sizeof b);
        std::memcpy(xzmin + c, &xb, sizeof xb);
        std::memcpy(izmin + c, &ib, sizeof ib);
    }
}
// Whether the processor has AVX, asked once as the library is loaded.
const bool kAvx = [] {
    // A static initialiser that runs before this one would still read false and take the scalar
    // loop.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();
// Asks the memory for the n bytes from p, a line of 64 at a time.
template <size_t n> void vorladen(const void *p) {
    // A prefetch is a hint and does not fault, so p needs no check. With n = 100 it asks twice, at
    // 0 and 64.
    const auto *c = static_cast<const char *>(p);
#pragma GCC unroll 32
    for (size_t k = 0; k < n; k += 64)
        __builtin_prefetch(c + k);
}
} // namespace

size_t ZustandsLSatz::Spalte(size_t j) {
    if (j >= 1 && j <= 10)
        return j - 1;
    if (j >= 14 && j < kLinien)
        return j - 4;
    return kSpalten;
}

// Starts with all lines separate, since nothing ensures that those in d share their abscissae.
ZustandsLSatz::ZustandsLSatz(const ZustandsLData &d) : m_pGetrennt(std::make_unique<ZustandsLData>(d)) {}

// The two owned blocks are copied deeply, so that copies never write into each other's lines. A
// new member has to be added to this list by hand.
ZustandsLSatz::ZustandsLSatz(const ZustandsLSatz &o)
    : m_pGetrennt(o.m_pGetrennt ? std::make_unique<ZustandsLData>(*o.m_pGetrennt) : nullptr), m_N(o.m_N),
      m_Werte(o.m_Werte), m_Zmax(o.m_Zmax), m_Zmin(o.m_Zmin), m_xZmax(o.m_xZmax), m_xZmin(o.m_xZmin),
      m_iZmax(o.m_iZmax), m_iZmin(o.m_iZmin), m_Schub(o.m_Schub), m_SchubWerte(o.m_SchubWerte),
      m_SchubExtrem(o.m_SchubExtrem),
      m_pSchubGetrennt(o.m_pSchubGetrennt ? std::make_unique<std::array<ZustandsLinie, 3>>(*o.m_pSchubGetrennt)
                                          : nullptr) {}

ZustandsLSatz &ZustandsLSatz::operator=(const ZustandsLSatz &o) {
    // The copy is complete before the target changes, so a failed allocation leaves it as it was.
    // The line relies on the move assignment; without one it would call itself endlessly.
    if (this != &o)
        *this = ZustandsLSatz(o);
    return *this;
}

void ZustandsLSatz::Extrem::Mit(int i, double x, double Z) {
    ZustandsLinie::WeiteExtreme(i, x, Z, Zmax, xZmax, iZmax, Zmin, xZmin, iZmin);
}

void ZustandsLSatz::Extreme(size_t c, int i, double x, double Z) {
    ZustandsLinie::WeiteExtreme(i, x, Z, m_Zmax[c], m_xZmax[c], m_iZmax[c], m_Zmin[c], m_xZmin[c], m_iZmin[c]);
}

// l comes by value and brings abscissae and point count along; only values and extremes are
// replaced. werte must hold a row for each entry of l.m_Z. With breite 2 and c 1, point 3 is read
// from werte[7].
ZustandsLinie ZustandsLSatz::MitSpalte(ZustandsLinie l, const std::vector<double> &werte, size_t breite, size_t c,
                                       const Extrem &e) {
    for (size_t k = 0; k < l.m_Z.size(); ++k)
        l.m_Z[k] = werte[k * breite + c];
    l.Zmax = e.Zmax;
    l.Zmin = e.Zmin;
    l.xZmax = e.xZmax;
    l.xZmin = e.xZmin;
    l.iZmax = e.iZmax;
    l.iZmin = e.iZmin;
    return l;
}

inline void ZustandsLSatz::ExtremeZeile(int i, double x, const double *zeile) {
    // Without this test a processor lacking AVX would meet instructions it does not know. The
    // vector path also runs over the unused last place, whose extremes no reader takes.
    if (kAvx) {
        extremeVier(kPlaetze, zeile, x, i, m_Zmax.data(), m_xZmax.data(), m_iZmax.data(), m_Zmin.data(), m_xZmin.data(),
                    m_iZmin.data());
        return;
    }
    for (size_t c = 0; c < kSpalten; ++c)
        Extreme(c, i, x, zeile[c]);
}

void ZustandsLSatz::AddOrt(double x, const double werte[kLinien], const bool mit[kLinien]) {
    if (m_pGetrennt) {
        for (size_t j = 0; j < kLinien; ++j)
            if (!IstSchub(j) || mit[j])
                m_pGetrennt->linie[j].AddPunkt(x, werte[j], true, 0.001);
        return;
    }
    if (mit[11] && mit[12] && mit[13])
        AddSchub(x, werte + 11);
    else
        for (size_t j = 11; j <= 13; ++j)
            if (mit[j])
                SchubGetrennt(j - 11).AddPunkt(x, werte[j], true, 0.001);
    // The place line N takes is the place in every line that shares its abscissae.
    const int i = m_N.SetzeNahe(x, werte[0], 0.001);
    // Rows are never shifted, so the place must be an existing point or the next one at the end.
    if (i < 0)
        return;
    if (m_Werte.size() < (Idx(i) + 1) * kPlaetze) {
        // Rows grow as the points of line N do.
        m_Werte.reserve(std::max(m_N.m_X.capacity(), Idx(i) + 1) * kPlaetze);
        // With room for 8 abscissae and i = 4, the reservation covers 8 rows, and points 5 to 7
        // need no new allocation.
        m_Werte.resize((Idx(i) + 1) * kPlaetze, 0.0);
    }
    // Lines 1 … 10 and 14 … 18 as a row; its last place, none, stays 0.
    double *z = m_Werte.data() + Idx(i) * kPlaetze;
    std::memcpy(z, werte + 1, 10 * sizeof(double));
    std::memcpy(z + 10, werte + 14, 5 * sizeof(double));
    ExtremeZeile(i, x, z);
}

// A shear line parts only its group of three, while any other line parts the whole set.
void ZustandsLSatz::AddPunkt(size_t j, double x, double Z, bool replace, double tol) {
    if (j >= kLinien)
        return;
    if (!m_pGetrennt && IstSchub(j)) {
        SchubGetrennt(j - 11).AddPunkt(x, Z, replace, tol);
        return;
    }
    // A point of one of the shared lines alone parts them.
    Trenne();
    m_pGetrennt->linie[j].AddPunkt(x, Z, replace, tol);
}

void ZustandsLSatz::SetPunkt(size_t j, int i, double x, double Z) {
    if (j >= kLinien)
        return;
    if (!m_pGetrennt) {
        if (IstSchub(j)) {
            SchubGetrennt(j - 11).SetPunkt(i, x, Z);
            return;
        }
        // A point set again at its own abscissa keeps the lines together.
        if (i >= 0 && i < m_N.m_n && m_N.m_X[Idx(i)] == x) {
            const size_t c = Spalte(j);
            if (c == kSpalten) {
                m_N.SetPunkt(i, x, Z);
                return;
            }
            m_Werte[Idx(i) * kPlaetze + c] = Z;
            Extreme(c, i, x, Z);
            return;
        }
        Trenne();
    }
    m_pGetrennt->linie[j].SetPunkt(i, x, Z);
}

void ZustandsLSatz::AddSchub(double x, const double z[3]) {
    if (m_pGetrennt || m_pSchubGetrennt) {
        for (size_t k = 0; k < 3; ++k)
            (m_pGetrennt ? m_pGetrennt->linie[11 + k] : (*m_pSchubGetrennt)[k]).AddPunkt(x, z[k], true, 0.001);
        return;
    }
    // The place line 11 takes is the place in lines 12 and 13.
    const int i = m_Schub.SetzeNahe(x, z[0], 0.001);
    if (i < 0)
        return;
    if (m_SchubWerte.size() < (Idx(i) + 1) * 2)
        m_SchubWerte.resize((Idx(i) + 1) * 2, 0.0);
    for (size_t k = 0; k < 2; ++k) {
        m_SchubWerte[Idx(i) * 2 + k] = z[k + 1];
        m_SchubExtrem[k].Mit(i, x, z[k + 1]);
    }
}

ZustandsLinie ZustandsLSatz::SchubLinie(size_t k) const {
    if (m_pSchubGetrennt)
        return (*m_pSchubGetrennt)[k];
    if (k == 0)
        return m_Schub;
    return MitSpalte(m_Schub, m_SchubWerte, 2, k - 1, m_SchubExtrem[k - 1]);
}

// To be called only while m_pGetrennt is empty, since readers would otherwise never see what is
// written here.
ZustandsLinie &ZustandsLSatz::SchubGetrennt(size_t k) {
    if (!m_pSchubGetrennt) {
        auto d = std::make_unique<std::array<ZustandsLinie, 3>>();
        for (size_t q = 0; q < 3; ++q)
            (*d)[q] = SchubLinie(q);
        m_Schub = ZustandsLinie();
        m_SchubWerte = {};
        m_SchubExtrem = {};
        // Set last: SchubLinie reads from this block as soon as it exists, and so must build all
        // three lines from the shared store before.
        m_pSchubGetrennt = std::move(d);
    }
    return (*m_pSchubGetrennt)[k];
}

// The sums follow the order in which the members are declared; a member added or moved there must
// be carried over here.
void ZustandsLSatz::VorladenSatz(bool schub) const {
    // Only the part the next one reads: line N, the rows and the extremes, or (once the links are designed) their
    // three lines.
    // The members' sizes in their order: fixed, so that the loops unroll.
    constexpr size_t vorn = sizeof m_pGetrennt + sizeof m_N + sizeof m_Werte + sizeof m_Zmax + sizeof m_Zmin +
                            sizeof m_xZmax + sizeof m_xZmin + sizeof m_iZmax + sizeof m_iZmin;
    constexpr size_t schubTeil = sizeof m_Schub + sizeof m_SchubWerte + sizeof m_SchubExtrem + sizeof m_pSchubGetrennt;
    if (schub) {
        // AddSchub tests m_pGetrennt first, which lies at the front, away from the shear members.
        __builtin_prefetch(this);
        vorladen<schubTeil>(&m_Schub);
    } else {
        vorladen<vorn>(this);
    }
}

// Reads counts and pointers of the object itself, so it gains most when VorladenSatz ran some time
// before.
void ZustandsLSatz::VorladenPunkte(bool schub) const {
    if (m_pGetrennt)
        return;
    if (schub) {
        // The links' lines take a point after their last.
        if (!m_pSchubGetrennt && m_Schub.m_n > 0) {
            const int i = m_Schub.m_n - 1;
            __builtin_prefetch(m_Schub.m_X.data() + i);
            __builtin_prefetch(m_Schub.m_Z.data() + i);
            __builtin_prefetch(m_SchubWerte.data() + Idx(i) * 2);
        }
        return;
    }
    if (m_N.m_n <= 0)
        return;
    // A line keeps few points: the first of each array is the one a location mostly replaces.
    const int i = m_N.m_n - 1;
    __builtin_prefetch(m_N.m_X.data() + i);
    __builtin_prefetch(m_N.m_Z.data() + i);
    __builtin_prefetch(m_Werte.data() + Idx(i) * kPlaetze);
    // Fifteen values take 120 bytes, more than one line of 64, so the end of the row is asked for
    // as well.
    __builtin_prefetch(m_Werte.data() + Idx(i) * kPlaetze + kPlaetze - 1);
}

// Returns a copy; changes to it do not reach the set.
ZustandsLinie ZustandsLSatz::Linie(size_t j) const {
    if (j >= kLinien)
        return {};
    if (m_pGetrennt)
        return m_pGetrennt->linie[j];
    if (IstSchub(j))
        return SchubLinie(j - 11);
    const size_t c = Spalte(j);
    if (c == kSpalten)
        return m_N;
    return MitSpalte(m_N, m_Werte, kPlaetze, c,
                     Extrem{m_Zmax[c], m_Zmin[c], m_xZmax[c], m_xZmin[c], static_cast<int>(m_iZmax[c]),
                            static_cast<int>(m_iZmin[c])});
}

ZustandsLData ZustandsLSatz::Daten() const {
    if (m_pGetrennt)
        return *m_pGetrennt;
    ZustandsLData d;
    for (size_t j = 0; j < kLinien; ++j)
        d.linie[j] = Linie(j);
    return d;
}

void ZustandsLSatz::Trenne() {
    if (m_pGetrennt)
        return;
    // Daten also gathers shear lines already parted. It must run before the reset, which empties
    // the stores it reads, and the new block goes in after the reset, which would otherwise drop
    // it.
    auto d = std::make_unique<ZustandsLData>(Daten());
    *this = ZustandsLSatz();
    m_pGetrennt = std::move(d);
}

int ZustandsLSatz::Punkte(size_t j) const {
    if (j >= kLinien)
        return 0;
    if (m_pGetrennt)
        return m_pGetrennt->linie[j].m_n;
    if (IstSchub(j))
        return m_pSchubGetrennt ? (*m_pSchubGetrennt)[j - 11].m_n : m_Schub.m_n;
    return m_N.m_n;
}

double ZustandsLSatz::GetX(size_t j, int i) const {
    if (j >= kLinien)
        return 0.0;
    if (m_pGetrennt)
        return m_pGetrennt->linie[j].GetX(i);
    if (IstSchub(j))
        return m_pSchubGetrennt ? (*m_pSchubGetrennt)[j - 11].GetX(i) : m_Schub.GetX(i);
    return m_N.GetX(i);
}

double ZustandsLSatz::GetZ(size_t j, int i) const {
    if (j >= kLinien)
        return 0.0;
    if (m_pGetrennt)
        return m_pGetrennt->linie[j].GetZ(i);
    if (IstSchub(j)) {
        if (m_pSchubGetrennt)
            return (*m_pSchubGetrennt)[j - 11].GetZ(i);
        if (j == 11)
            return m_Schub.GetZ(i);
        return i >= 0 && i < m_Schub.m_n ? m_SchubWerte[Idx(i) * 2 + j - 12] : 0.0;
    }
    const size_t c = Spalte(j);
    if (c == kSpalten)
        return m_N.GetZ(i);
    return i >= 0 && i < m_N.m_n ? m_Werte[Idx(i) * kPlaetze + c] : 0.0;
}
