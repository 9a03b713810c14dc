#include "brix/model/ZustandsLSatz.h"

#include <algorithm>

namespace {
size_t Idx(int i) {
    return static_cast<size_t>(i);
}
bool IstSchub(size_t j) {
    return j >= 11 && j <= 13;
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
    double *zeile = m_Werte.data() + Idx(i) * kSpalten;
    for (size_t c = 0; c < kSpalten; ++c) {
        zeile[c] = werte[c < 10 ? c + 1 : c + 4];
        Extreme(c, i, x, zeile[c]);
    }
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

void ZustandsLSatz::VorladenSatz() const {
    for (size_t b = 0; b < sizeof *this; b += 64)
        __builtin_prefetch(reinterpret_cast<const char *>(this) + b);
}

void ZustandsLSatz::VorladenPunkte() const {
    if (m_pGetrennt || m_N.m_n <= 0)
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
    l.iZmax = m_iZmax[c];
    l.iZmin = m_iZmin[c];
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
