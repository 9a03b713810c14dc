#include "brix/model/ZustandsSummen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

typedef double Paar __attribute__((vector_size(16)));
typedef double Vier __attribute__((vector_size(32)));

// Lanes read and written in place, at any address of a double.
template <typename V> struct Ort;
template <> struct Ort<Paar> { typedef double Typ __attribute__((vector_size(16), aligned(8), may_alias)); };
template <> struct Ort<Vier> { typedef double Typ __attribute__((vector_size(32), aligned(8), may_alias)); };

// Whole numbers of the same lanes, for the bits of the doubles.
template <typename V> struct Ganz;
template <> struct Ganz<Paar> { typedef long long Typ __attribute__((vector_size(16))); };
template <> struct Ganz<Vier> { typedef long long Typ __attribute__((vector_size(32))); };

// By reference: a vector of four lanes is passed in registers only where AVX is on.
template <typename V> [[gnu::always_inline]] inline void laden(V &v, const double *p) {
    v = *reinterpret_cast<const typename Ort<V>::Typ *>(p);
}

template <typename V> [[gnu::always_inline]] inline void speichern(double *p, const V &v) {
    *reinterpret_cast<typename Ort<V>::Typ *>(p) = v;
}

bool gesetzt(const ZustandsSummen::Wahl &w, int p) {
    return ((w[p < 64 ? 1 : 0] >> (p % 64)) & 1) != 0;
}

// Entry j's two products for the B components from c0 on: the values, those of the first six components times the
// creep factor (kMitF: some lanes hold one), times the unfavourable and the favourable factor; V lanes side by side,
// each as the scalar product gives it.
template <size_t B, typename V, bool kMitF>
[[gnu::always_inline]] inline void produkte(const Kombination &k, const double *werte, const double *kdef, size_t c0,
                                            double *ziel) {
    constexpr size_t kL = sizeof(V) / sizeof(double);
    constexpr size_t kN = B / kL;
    typedef long long Maske __attribute__((vector_size(sizeof(V))));
    Maske mitF[kN];
    for (size_t r = 0; r < kN; ++r)
        for (size_t a = 0; a < kL; ++a)
            mitF[r][a] = c0 + kL * r + a < 6 ? -1 : 0;
    for (int i = 1; i <= k.Anz; ++i) {
        const size_t e = static_cast<size_t>(i);
        const double *w = werte + 12 * static_cast<size_t>(k.Lf[e]) + c0;
        V f = {};
        V oben;
        V unten;
        for (size_t a = 0; a < kL; ++a) {
            if constexpr (kMitF)
                f[a] = kdef[e];
            oben[a] = k.ksi[e] * k.ga_o[e];
            unten[a] = k.ksi[e] * k.ga_u[e];
        }
        double *p = ziel + 2 * B * (e - 1);
        for (size_t r = 0; r < kN; ++r) {
            V v;
            laden(v, w + kL * r);
            if constexpr (kMitF)
                v = mitF[r] != 0 ? v * f : v;
            speichern(p + kL * r, v * oben);
            speichern(p + B + kL * r, v * unten);
        }
    }
}

// mitF: some lane lies in the first six components and the entries have creep factors.
template <size_t B, typename V>
[[gnu::always_inline]] inline void produkte(const Kombination &k, const double *werte, const double *kdef, size_t c0,
                                            bool mitF, double *ziel) {
    if (mitF)
        produkte<B, V, true>(k, werte, kdef, c0, ziel);
    else
        produkte<B, V, false>(k, werte, kdef, c0, ziel);
}

// Entries von … n of the state eff onto the partial sums before entry von, B components side by side, each lane
// as the scalar sum adds.
template <size_t B, typename V>
[[gnu::always_inline]] inline void addiere(const double *produkte, double *teile, const ZustandsSummen::Wahl &eff,
                                           int von, int n) {
    constexpr size_t kL = sizeof(V) / sizeof(double);
    constexpr size_t kN = B / kL;
    V s[kN];
    for (size_t r = 0; r < kN; ++r)
        laden(s[r], teile + B * static_cast<size_t>(von - 1) + kL * r);
    const double *q = produkte + 2 * B * static_cast<size_t>(von - 1);
    double *t = teile + B * static_cast<size_t>(von);
    // Entry j's choice is bit n - j: first the high word's bits, then the low word's.
    const auto schritt = [&](uint64_t b) {
        const double *x = q + B * b;
        for (size_t r = 0; r < kN; ++r) {
            V a;
            laden(a, x + kL * r);
            s[r] += a;
            speichern(t + kL * r, s[r]);
        }
        q += 2 * B;
        t += B;
    };
    int p = n - von;
    for (; p >= 64; --p)
        schritt((eff[0] >> (p - 64)) & 1);
    for (; p >= 0; --p)
        schritt((eff[1] >> p) & 1);
}

__attribute__((target("avx"))) void produkteVier(const Kombination &k, const double *werte, const double *kdef,
                                                 size_t c0, size_t breite, bool mitF, double *ziel) {
    if (breite == 4)
        produkte<4, Vier>(k, werte, kdef, c0, mitF, ziel);
    else if (breite == 8)
        produkte<8, Vier>(k, werte, kdef, c0, mitF, ziel);
    else
        produkte<12, Vier>(k, werte, kdef, c0, mitF, ziel);
}

template <size_t B>
__attribute__((target("avx"))) void addiereVier(const double *p, double *t, const ZustandsSummen::Wahl &e, int von,
                                                int n) {
    addiere<B, Vier>(p, t, e, von, n);
}

// Entries von … n of the state eff added: the state's B sums are the partial sums after entry n.
template <size_t B>
void summiere(const double *produkte, double *teile, const ZustandsSummen::Wahl &eff, int von, int n) {
    static const bool avx = __builtin_cpu_supports("avx");
    if (von <= n) {
        if (avx)
            addiereVier<B>(produkte, teile, eff, von, n);
        else
            addiere<B, Paar>(produkte, teile, eff, von, n);
    }
}

} // namespace

bool ZustandsSummen::Vorbereiten(const Kombination &k, const double *werte, const unsigned char *da, size_t nLf,
                                 const double *kdef, size_t c0, size_t breite) {
    m_bVorige = false;
    if (k.Anz < 0 || k.Anz >= C1Komb::kLastfaelle || !(breite == 4 || breite == 8 || breite == 12) || c0 + breite > 12)
        return false;
    const int n = k.Anz;
    // Load cases met, as bits: a second entry of one makes the entries take the choice of the last of them.
    uint64_t gesehen[2] = {0, 0};
    const size_t grenze = std::min(nLf, static_cast<size_t>(C1Komb::kLastfaelle));
    for (int i = 1; i <= n; ++i) {
        // A load case below 0 turns into one past every bound.
        const size_t lf = static_cast<size_t>(static_cast<unsigned>(k.Lf[static_cast<size_t>(i)]));
        if (lf >= grenze || !da[lf])
            return false;
        gesehen[lf >> 6] |= uint64_t{1} << (lf & 63);
    }
    // Each entry its own load case where the entries set as many bits as there are.
    const bool eigene = std::popcount(gesehen[0]) + std::popcount(gesehen[1]) == n;
    // Without creep factors (every one 1) the values stand as they are: v · 1 is v, bit for bit.
    const bool mitF = kdef != nullptr && c0 < 6;
    m_Folgen.clear();
    if (!eigene) {
        std::array<int, C1Komb::kLastfaelle> zuletzt;
        zuletzt.fill(0);
        for (int i = n; i >= 1; --i) {
            int &z = zuletzt[static_cast<size_t>(k.Lf[static_cast<size_t>(i)])];
            if (z == 0)
                z = i;
            else
                m_Folgen.push_back({i, z});
        }
    }
    m_nAnz = n;
    m_nBreite = breite;
    m_Produkte.resize(2 * breite * static_cast<size_t>(n));
    m_Teile.resize(breite * (static_cast<size_t>(n) + 1));
    std::fill_n(m_Teile.begin(), breite, 0.0);
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        produkteVier(k, werte, kdef, c0, breite, mitF, m_Produkte.data());
    else if (breite == 4)
        produkte<4, Paar>(k, werte, kdef, c0, mitF, m_Produkte.data());
    else if (breite == 8)
        produkte<8, Paar>(k, werte, kdef, c0, mitF, m_Produkte.data());
    else
        produkte<12, Paar>(k, werte, kdef, c0, mitF, m_Produkte.data());
    return true;
}

namespace {

// The bounds of B lanes over n entries, V lanes side by side; the magnitudes summed as well, to see a product that is
// not finite. Entry i is fixed favourable or unfavourable at bit n - i of fest.
template <size_t B, typename V>
[[gnu::always_inline]] inline bool schranken(const double *produkte, int n, const ZustandsSummen::Wahl &guenstig,
                                             const ZustandsSummen::Wahl &unguenstig, double *unten, double *oben) {
    constexpr size_t kL = sizeof(V) / sizeof(double);
    constexpr size_t kN = B / kL;
    V u[kN] = {}, o[kN] = {}, betrag[kN] = {};
    // The magnitudes by their bits: only whether their sum stays finite is read.
    typedef typename Ganz<V>::Typ Maske;
    Maske ohneVorzeichen;
    for (size_t a = 0; a < kL; ++a)
        ohneVorzeichen[a] = std::numeric_limits<long long>::max();
    for (int i = 1; i <= n; ++i) {
        const double *p = produkte + 2 * B * static_cast<size_t>(i - 1);
        const bool fav = gesetzt(guenstig, n - i), unf = gesetzt(unguenstig, n - i);
        for (size_t r = 0; r < kN; ++r) {
            V x, y;
            laden(x, p + kL * r);
            laden(y, p + B + kL * r);
            if (fav) {
                u[r] += y;
                o[r] += y;
            } else if (unf) {
                u[r] += x;
                o[r] += x;
            } else {
                const auto kleiner = x < y;
                u[r] += kleiner ? x : y;
                o[r] += kleiner ? y : x;
            }
            betrag[r] += (V)((Maske)x & ohneVorzeichen) + (V)((Maske)y & ohneVorzeichen);
        }
    }
    bool endlich = true;
    for (size_t r = 0; r < kN; ++r) {
        speichern(unten + kL * r, u[r]);
        speichern(oben + kL * r, o[r]);
        for (size_t a = 0; a < kL; ++a)
            endlich = endlich && betrag[r][a] <= std::numeric_limits<double>::max();
    }
    return endlich;
}

__attribute__((target("avx"))) bool schrankenVier(const double *produkte, int n, size_t breite,
                                                  const ZustandsSummen::Wahl &guenstig,
                                                  const ZustandsSummen::Wahl &unguenstig, double *unten, double *oben) {
    return breite == 4   ? schranken<4, Vier>(produkte, n, guenstig, unguenstig, unten, oben)
           : breite == 8 ? schranken<8, Vier>(produkte, n, guenstig, unguenstig, unten, oben)
                         : schranken<12, Vier>(produkte, n, guenstig, unguenstig, unten, oben);
}

} // namespace

bool ZustandsSummen::Schranken(double *unten, double *oben, const Wahl &guenstig, const Wahl &unguenstig) const {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        return schrankenVier(m_Produkte.data(), m_nAnz, m_nBreite, guenstig, unguenstig, unten, oben);
    return m_nBreite == 4   ? schranken<4, Paar>(m_Produkte.data(), m_nAnz, guenstig, unguenstig, unten, oben)
           : m_nBreite == 8 ? schranken<8, Paar>(m_Produkte.data(), m_nAnz, guenstig, unguenstig, unten, oben)
                            : schranken<12, Paar>(m_Produkte.data(), m_nAnz, guenstig, unguenstig, unten, oben);
}

void ZustandsSummen::Ebene(size_t a, size_t b) {
    m_Aktiv = {};
    const size_t B = m_nBreite;
    for (int i = 1; i <= m_nAnz; ++i) {
        const double *p = m_Produkte.data() + 2 * B * static_cast<size_t>(i - 1);
        const int q = m_nAnz - i;
        if (p[a] != p[B + a] || p[b] != p[B + b])
            m_Aktiv[q < 64 ? 1 : 0] |= uint64_t{1} << (q % 64);
    }
}

namespace {

__attribute__((target("popcnt"))) int bitsPopcnt(uint64_t a, uint64_t b) {
    return __builtin_popcountll(a) + __builtin_popcountll(b);
}

} // namespace

int ZustandsSummen::Abstand(const Wahl &w) const {
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    const Wahl eff = m_Folgen.empty() ? w : Wirksam(w);
    const uint64_t a = ~eff[0] & m_Aktiv[0], b = ~eff[1] & m_Aktiv[1];
    return popcnt ? bitsPopcnt(a, b) : std::popcount(a) + std::popcount(b);
}

namespace {

// out[j] += the smaller of ny[j] · ya + nz[j] · za and ny[j] · yb + nz[j] · zb, for j < m.
template <typename V>
[[gnu::always_inline]] inline void kleinere(const double *ny, const double *nz, size_t m, double ya, double za,
                                            double yb, double zb, double *out) {
    constexpr size_t kL = sizeof(V) / sizeof(double);
    size_t j = 0;
    for (; j + kL <= m; j += kL) {
        V y, z, o;
        laden(y, ny + j);
        laden(z, nz + j);
        laden(o, out + j);
        const V x = y * ya + z * za, u = y * yb + z * zb;
        o += x < u ? x : u;
        speichern(out + j, o);
    }
    for (; j < m; ++j) {
        const double x = ny[j] * ya + nz[j] * za, u = ny[j] * yb + nz[j] * zb;
        out[j] += x < u ? x : u;
    }
}

// Kleinste over the n entries' products (B lanes each), V lanes side by side. Four directions, as the walk by
// magnitudes asks, stay in one vector of four (or two of two) over every entry: the same sums in the same order.
template <typename V>
[[gnu::always_inline]] inline void kleinste(const double *produkte, size_t B, size_t n, size_t a, size_t b,
                                            const double *ny, const double *nz, size_t m, double *out) {
    std::fill_n(out, m, 0.0);
    if (m == 4) {
        constexpr size_t kL = sizeof(V) / sizeof(double);
        constexpr size_t kN = 4 / kL;
        V y[kN], z[kN], o[kN] = {};
        for (size_t r = 0; r < kN; ++r) {
            laden(y[r], ny + kL * r);
            laden(z[r], nz + kL * r);
        }
        for (size_t e = 0; e < n; ++e) {
            const double *p = produkte + 2 * B * e;
            const double ya = p[a], za = p[b], yb = p[B + a], zb = p[B + b];
            for (size_t r = 0; r < kN; ++r) {
                const V x = y[r] * ya + z[r] * za, u = y[r] * yb + z[r] * zb;
                o[r] += x < u ? x : u;
            }
        }
        for (size_t r = 0; r < kN; ++r)
            speichern(out + kL * r, o[r]);
        return;
    }
    for (size_t e = 0; e < n; ++e) {
        const double *p = produkte + 2 * B * e;
        kleinere<V>(ny, nz, m, p[a], p[b], p[B + a], p[B + b], out);
    }
}

__attribute__((target("avx"))) void kleinsteVier(const double *produkte, size_t B, size_t n, size_t a, size_t b,
                                                 const double *ny, const double *nz, size_t m, double *out) {
    kleinste<Vier>(produkte, B, n, a, b, ny, nz, m, out);
}

} // namespace

void ZustandsSummen::Kleinste(size_t a, size_t b, const double *ny, const double *nz, size_t m, double *out) const {
    static const bool avx = __builtin_cpu_supports("avx");
    const size_t n = static_cast<size_t>(m_nAnz);
    if (avx)
        kleinsteVier(m_Produkte.data(), m_nBreite, n, a, b, ny, nz, m, out);
    else
        kleinste<Paar>(m_Produkte.data(), m_nBreite, n, a, b, ny, nz, m, out);
}

double ZustandsSummen::Mehr(size_t a, size_t b, double ny, double nz, int d) const {
    const size_t B = m_nBreite;
    const size_t nd = static_cast<size_t>(std::clamp(d, 0, 8));
    std::array<double, 8> klein;
    klein.fill(std::numeric_limits<double>::infinity());
    // The marked entries, by their bits: entry Anz - q for bit q.
    for (size_t w = 0; w < 2; ++w)
        for (uint64_t m = m_Aktiv[w]; m != 0; m &= m - 1) {
            const int q = (w == 0 ? 64 : 0) + __builtin_ctzll(m);
            const double *p = m_Produkte.data() + 2 * B * static_cast<size_t>(m_nAnz - q - 1);
            const double x = ny * p[a] + nz * p[b], y = ny * p[B + a] + nz * p[B + b];
            double mehr = x < y ? 0.0 : x - y;
            for (size_t r = 0; r < nd; ++r)
                if (mehr < klein[r])
                    std::swap(mehr, klein[r]);
        }
    double s = 0.0;
    for (size_t r = 0; r < nd; ++r)
        s += klein[r];
    return s;
}

double ZustandsSummen::Betraege(size_t a, size_t b) const {
    double s = 0.0;
    const size_t B = m_nBreite;
    for (size_t e = 0; e < static_cast<size_t>(m_nAnz); ++e) {
        const double *p = m_Produkte.data() + 2 * B * e;
        s += std::max(std::fabs(p[a]), std::fabs(p[B + a])) + std::max(std::fabs(p[b]), std::fabs(p[B + b]));
    }
    return s;
}

void ZustandsSummen::Vernachlaessigt(double *out, size_t ab) const {
    const size_t B = m_nBreite;
    std::array<double, 12> groesste{}, summe{};
    for (size_t e = 0; e < static_cast<size_t>(m_nAnz); ++e) {
        const double *p = m_Produkte.data() + 2 * B * e;
        for (size_t c = ab; c < B; ++c)
            groesste[c] = std::max(groesste[c], std::fabs(p[c] - p[B + c]));
    }
    for (size_t e = 0; e < static_cast<size_t>(m_nAnz); ++e) {
        const double *p = m_Produkte.data() + 2 * B * e;
        for (size_t c = ab; c < B; ++c) {
            const double d = std::fabs(p[c] - p[B + c]);
            summe[c] += d <= 2.0 * kNull * groesste[c] ? d : 0.0;
        }
    }
    // A product past the largest double allows nothing.
    for (size_t c = 0; c < B; ++c)
        out[c] = summe[c] <= std::numeric_limits<double>::max() ? summe[c] : 0.0;
}

void ZustandsSummen::Summiere(const Wahl &w, double *out) {
    std::memcpy(out, Summe(w), m_nBreite * sizeof(double));
}

ZustandsSummen::Wahl ZustandsSummen::Wirksam(const Wahl &w) const {
    const int n = m_nAnz;
    Wahl eff = w;
    for (const auto &[i, letzter] : m_Folgen) {
        const int p = n - i;
        const uint64_t bit = uint64_t{1} << (p % 64);
        uint64_t &wort = eff[p < 64 ? 1 : 0];
        wort = gesetzt(w, n - letzter) ? wort | bit : wort & ~bit;
    }
    return eff;
}

const double *ZustandsSummen::Summe(const Wahl &w) {
    const int n = m_nAnz;
    const Wahl eff = Wirksam(w);
    // The first entry whose choice differs from the state before: the entries ahead of it add as they did there.
    int von = 1;
    if (m_bVorige) {
        const uint64_t hoch = eff[0] ^ m_Vorige[0];
        const uint64_t tief = eff[1] ^ m_Vorige[1];
        if (hoch != 0)
            von = std::max(1, n - (127 - std::countl_zero(hoch)));
        else if (tief != 0)
            von = std::max(1, n - (63 - std::countl_zero(tief)));
        else
            von = n + 1;
    }
    m_Vorige = eff;
    m_bVorige = true;
    if (m_nBreite == 4)
        summiere<4>(m_Produkte.data(), m_Teile.data(), eff, von, n);
    else if (m_nBreite == 8)
        summiere<8>(m_Produkte.data(), m_Teile.data(), eff, von, n);
    else
        summiere<12>(m_Produkte.data(), m_Teile.data(), eff, von, n);
    return m_Teile.data() + m_nBreite * static_cast<size_t>(n);
}
