#include "brix/model/ZustandsLSatz.h"

#include <algorithm>
#include <cstring>

namespace {
size_t Idx(int i) {
    return static_cast<size_t>(i);
}
bool IstSchub(size_t j) {
    return j >= 11 && j <= 13;
}

// The extremes of four columns side by side where the processor has AVX: each place as the scalar comparison
// (a NaN reaches none) takes the value, its x and its index.
typedef double Vier __attribute__((vector_size(32)));
typedef int64_t VierI __attribute__((vector_size(32)));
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
} // namespace

size_t ZustandsLSatz::Spalte(size_t j) {
    if (j >= 1 && j <= 10)
        return j - 1;
    if (j >= 14 && j < kLinien)
        return j - 4;
    return kSpalten;
}

ZustandsLSatz::ZustandsLSatz(const ZustandsLData &d) : m_pGetrennt(std::make_unique<ZustandsLData>(d)) {}

ZustandsLSatz::ZustandsLSatz(const ZustandsLSatz &o)
    : m_pGetrennt(o.m_pGetrennt ? std::make_unique<ZustandsLData>(*o.m_pGetrennt) : nullptr), m_N(o.m_N),
      m_Werte(o.m_Werte), m_Zmax(o.m_Zmax), m_Zmin(o.m_Zmin), m_xZmax(o.m_xZmax), m_xZmin(o.m_xZmin),
      m_iZmax(o.m_iZmax), m_iZmin(o.m_iZmin), m_Schub(o.m_Schub) {}

ZustandsLSatz &ZustandsLSatz::operator=(const ZustandsLSatz &o) {
    if (this != &o)
        *this = ZustandsLSatz(o);
    return *this;
}

void ZustandsLSatz::Extreme(size_t c, int i, double x, double Z) {
    if (Z >= m_Zmax[c]) {
        m_Zmax[c] = Z;
        m_xZmax[c] = x;
        m_iZmax[c] = i;
    }
    if (Z <= m_Zmin[c]) {
        m_Zmin[c] = Z;
        m_xZmin[c] = x;
        m_iZmin[c] = i;
    }
}

void ZustandsLSatz::ExtremeZeile(int i, double x, const double *zeile) {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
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
    for (size_t j = 11; j <= 13; ++j)
        if (mit[j])
            m_Schub[j - 11].AddPunkt(x, werte[j], true, 0.001);
    // The place line N takes is the place in every line that shares its abscissae.
    int i = m_N.FindX(x, 0.001);
    if (i < 0)
        i = m_N.m_n;
    if (!m_N.SetPunkt(i, x, werte[0]))
        return;
    if (m_Werte.size() < (Idx(i) + 1) * kSpalten) {
        // Rows grow as the points of line N do.
        m_Werte.reserve(std::max(m_N.m_X.capacity(), Idx(i) + 1) * kSpalten);
        m_Werte.resize((Idx(i) + 1) * kSpalten, 0.0);
    }
    // Lines 1 … 10 and 14 … 18 as a row, with a last place of none.
    double z[kPlaetze] = {};
    std::memcpy(z, werte + 1, 10 * sizeof(double));
    std::memcpy(z + 10, werte + 14, 5 * sizeof(double));
    std::memcpy(m_Werte.data() + Idx(i) * kSpalten, z, kSpalten * sizeof(double));
    ExtremeZeile(i, x, z);
}

void ZustandsLSatz::AddPunkt(size_t j, double x, double Z, bool replace, double tol) {
    if (j >= kLinien)
        return;
    if (!m_pGetrennt && IstSchub(j)) {
        m_Schub[j - 11].AddPunkt(x, Z, replace, tol);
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
            m_Schub[j - 11].SetPunkt(i, x, Z);
            return;
        }
        // A point set again at its own abscissa keeps the lines together.
        if (i >= 0 && i < m_N.m_n && m_N.m_X[Idx(i)] == x) {
            const size_t c = Spalte(j);
            if (c == kSpalten) {
                m_N.SetPunkt(i, x, Z);
                return;
            }
            m_Werte[Idx(i) * kSpalten + c] = Z;
            Extreme(c, i, x, Z);
            return;
        }
        Trenne();
    }
    m_pGetrennt->linie[j].SetPunkt(i, x, Z);
}

void ZustandsLSatz::VorladenSatz(bool schub) const {
    // Only the part the next one reads: line N, the rows and the extremes, or (once the links are designed) their
    // three lines.
    const auto *satz = reinterpret_cast<const char *>(this);
    const auto *von = schub ? reinterpret_cast<const char *>(&m_Schub) : satz;
    const auto *bis =
        schub ? reinterpret_cast<const char *>(&m_Schub + 1) : reinterpret_cast<const char *>(&m_iZmin + 1);
    if (schub)
        __builtin_prefetch(satz);
#pragma GCC unroll 16
    for (const char *p = von; p < bis; p += 64)
        __builtin_prefetch(p);
}

void ZustandsLSatz::VorladenPunkte(bool schub) const {
    if (m_pGetrennt)
        return;
    if (schub) {
        // The links' lines take a point after their last.
        for (const ZustandsLinie &l : m_Schub)
            if (l.m_n > 0) {
                __builtin_prefetch(l.m_X.data() + l.m_n - 1);
                __builtin_prefetch(l.m_Z.data() + l.m_n - 1);
            }
        return;
    }
    if (m_N.m_n <= 0)
        return;
    // A line keeps few points: the first of each array is the one a location mostly replaces.
    const int i = m_N.m_n - 1;
    __builtin_prefetch(m_N.m_X.data() + i);
    __builtin_prefetch(m_N.m_Z.data() + i);
    __builtin_prefetch(m_Werte.data() + Idx(i) * kSpalten);
    __builtin_prefetch(m_Werte.data() + Idx(i) * kSpalten + kSpalten - 1);
}

ZustandsLinie ZustandsLSatz::Linie(size_t j) const {
    if (j >= kLinien)
        return {};
    if (m_pGetrennt)
        return m_pGetrennt->linie[j];
    if (IstSchub(j))
        return m_Schub[j - 11];
    ZustandsLinie l = m_N;
    const size_t c = Spalte(j);
    if (c == kSpalten)
        return l;
    for (size_t k = 0; k < l.m_Z.size(); ++k)
        l.m_Z[k] = m_Werte[k * kSpalten + c];
    l.Zmax = m_Zmax[c];
    l.Zmin = m_Zmin[c];
    l.xZmax = m_xZmax[c];
    l.xZmin = m_xZmin[c];
    l.iZmax = static_cast<int>(m_iZmax[c]);
    l.iZmin = static_cast<int>(m_iZmin[c]);
    return l;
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
    auto d = std::make_unique<ZustandsLData>(Daten());
    *this = ZustandsLSatz();
    m_pGetrennt = std::move(d);
}

int ZustandsLSatz::Punkte(size_t j) const {
    if (j >= kLinien)
        return 0;
    if (m_pGetrennt)
        return m_pGetrennt->linie[j].m_n;
    return IstSchub(j) ? m_Schub[j - 11].m_n : m_N.m_n;
}

double ZustandsLSatz::GetX(size_t j, int i) const {
    if (j >= kLinien)
        return 0.0;
    if (m_pGetrennt)
        return m_pGetrennt->linie[j].GetX(i);
    return IstSchub(j) ? m_Schub[j - 11].GetX(i) : m_N.GetX(i);
}

double ZustandsLSatz::GetZ(size_t j, int i) const {
    if (j >= kLinien)
        return 0.0;
    if (m_pGetrennt)
        return m_pGetrennt->linie[j].GetZ(i);
    if (IstSchub(j))
        return m_Schub[j - 11].GetZ(i);
    const size_t c = Spalte(j);
    if (c == kSpalten)
        return m_N.GetZ(i);
    return i >= 0 && i < m_N.m_n ? m_Werte[Idx(i) * kSpalten + c] : 0.0;
}
