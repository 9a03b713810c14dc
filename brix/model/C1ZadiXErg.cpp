// Results of the beam model: the analysis run, one component for one combination, the governing combination of a
// kind with its load-case state text, characteristic values of an action, support reactions and the extremes of a
// component along a member.
#include "brix/model/C1ZadiX.h"
#include "brix/model/C1ZadiXX.h"

#include "platform/ResultCaches.h"

#include "brix/base/Diagnose.h"
#include "brix/solver/dbm.h"
#include "brix/base/DokLesen.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <map>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

// A text equal to an ASCII word in any case, as brix::GleichOhneFall compares (without building the word's text).
template <size_t N> bool gleichWort(const std::string &text, const char (&wort)[N]) {
    if (text.size() != N - 1)
        return false;
    for (size_t i = 0; i + 1 < N; ++i) {
        const unsigned char x = static_cast<unsigned char>(text[i]);
        const unsigned char y = static_cast<unsigned char>(wort[i]);
        if (x != y && (x >= 0x80 || std::tolower(x) != std::tolower(y)))
            return false;
    }
    return true;
}

bool istStab(const std::string &typ) {
    return gleichWort(typ, "STAB");
}

// Two doubles worked lane by lane, each lane as the scalar operation gives it.
typedef double Paar __attribute__((vector_size(16)));

// The record of combination i, an empty one outside 1 … min(count, 1499); read in place, not copied.
const Kombination &kombination(C1Komb &komb, int i) {
    static const Kombination leer;
    if (i >= 1 && i <= komb.mKombAnz && i < C1Komb::kKombinationen)
        return *komb.GetKombinationPtr(i);
    return leer;
}

// The sums of a combination for a state text from a point's kept load-case values, entry by entry; false when a
// load case is not kept. V holds some of the twelve sums side by side, each lane worked as the scalar loop works it
// (no fused multiply-add): the first six values carry the load case's creep factor.
struct TextSummen {
    const C1ZadiX &modell;
    const Kombination &k;
    int n;
    const double *werte;
    const unsigned char *da;
    size_t nLf;
    const std::string &modus;
};

template <typename V> [[gnu::always_inline]] inline bool textSummen(const TextSummen &t, double summe[12]) {
    constexpr int kBreite = sizeof(V) / sizeof(double);
    constexpr int kTeile = 12 / kBreite;
    V teile[kTeile] = {};
    const Kombination &k = t.k;
    // The inputs in locals: read once, not once per entry.
    const unsigned char *const da = t.da;
    const size_t nLf = t.nLf;
    const char *const text = t.modus.data();
    const size_t laenge = t.modus.size();
    const double *const werte = t.werte;
    // Load cases below both bounds need one test each; a load case below 0 turns into one past them.
    const size_t grenze = std::min(nLf, laenge);
    for (int i = 1; i <= t.n; ++i) {
        const int lf = k.Lf[static_cast<size_t>(i)];
        const size_t slot = static_cast<size_t>(static_cast<unsigned>(lf));
        if (slot >= grenze) {
            if (!(lf >= 0 && slot < nLf && da[slot]))
                return false;
            // A state text: '1' unfavourable, '0' favourable; an index outside the text ends the run.
            (void)t.modus.at(slot);
        }
        if (!da[slot])
            return false;
        const char s = text[slot];
        if (s != '1' && s != '0')
            continue;
        const double faktor = k.TextFaktor(i, s);
        const double f = t.modell.FaktorKdef(lf, k);
        V fk;
        V ff[kTeile];
        for (int j = 0; j < kBreite; ++j) {
            fk[j] = faktor;
            for (int p = 0; p < kTeile; ++p)
                ff[p][j] = p * kBreite + j < 6 ? f : 1.0;
        }
        const double *w = werte + 12 * static_cast<size_t>(lf);
        for (int p = 0; p < kTeile; ++p) {
            V a;
            std::memcpy(&a, w + kBreite * p, sizeof a);
            teile[p] += (a * ff[p]) * fk;
        }
    }
    static_assert(sizeof teile == 12 * sizeof(double));
    std::memcpy(summe, teile, sizeof teile);
    return true;
}

// Four sums side by side where the processor has AVX.
typedef double Vier __attribute__((vector_size(32)));
__attribute__((target("avx"))) bool textSummenVier(const TextSummen &t, double summe[12]) {
    return textSummen<Vier>(t, summe);
}

// Four entries (values v, factors ksi, unfavourable o and favourable u) added to the up and down sums s in entry
// order as the scalar loop adds them; an entry whose value is 0 or NaN adds +0.
__attribute__((target("avx"), always_inline)) inline __m128d vierAddieren(__m256d v, __m256d ksi, __m256d o, __m256d u,
                                                                          __m128d s) {
    const __m256d null = _mm256_setzero_pd();
    const __m256d t = _mm256_mul_pd(v, ksi);
    const __m256d positiv = _mm256_cmp_pd(v, null, _CMP_GT_OQ);
    const __m256d zaehlt = _mm256_cmp_pd(v, null, _CMP_NEQ_OQ);
    const __m256d auf = _mm256_and_pd(_mm256_mul_pd(t, _mm256_blendv_pd(u, o, positiv)), zaehlt);
    const __m256d ab = _mm256_and_pd(_mm256_mul_pd(t, _mm256_blendv_pd(o, u, positiv)), zaehlt);
    // Entry pairs (up, down): entries 0 and 2 in one, 1 and 3 in the other.
    const __m256d gerade = _mm256_unpacklo_pd(auf, ab);
    const __m256d ungerade = _mm256_unpackhi_pd(auf, ab);
    s = _mm_add_pd(s, _mm256_castpd256_pd128(gerade));
    s = _mm_add_pd(s, _mm256_castpd256_pd128(ungerade));
    s = _mm_add_pd(s, _mm256_extractf128_pd(gerade, 1));
    return _mm_add_pd(s, _mm256_extractf128_pd(ungerade, 1));
}

// The up and down sums of a combination's entries first … n from load-case values read before (werte, with
// lesen[slot] all ones where read), four entries at a time: the products side by side, each added to the sums in
// entry order as the scalar loop adds it. An entry whose value is 0 or NaN adds +0, which leaves a sum that starts at
// +0 as it is. Returns the first entry not summed: the end, the entry of a block with a load case not read yet or
// outside 0 … kLf − 1 (slot kLf is never read), or the start of the last block of fewer than four.
constexpr size_t kLf = 80;
__attribute__((target("avx2"))) int summeVier(const C1ZadiX &modell, const Kombination &k, bool kdef, int erster, int n,
                                              const double *werte, const long long *lesen, Paar &summe) {
    __m128d s = _mm_loadu_pd(reinterpret_cast<const double *>(&summe));
    int i = erster;
    // A load case's slot, kLf outside 0 … kLf − 1. Loads one by one: a gather costs more than the four values.
    const auto platz = [&k](size_t j) { return std::min(static_cast<size_t>(static_cast<uint32_t>(k.Lf[j])), kLf); };
    for (; i + 3 <= n; i += 4) {
        const size_t j = static_cast<size_t>(i);
        const size_t s0 = platz(j), s1 = platz(j + 1), s2 = platz(j + 2), s3 = platz(j + 3);
        if ((lesen[s0] & lesen[s1] & lesen[s2] & lesen[s3]) == 0)
            break;
        __m256d v = _mm256_setr_pd(werte[s0], werte[s1], werte[s2], werte[s3]);
        if (kdef)
            v = _mm256_mul_pd(v, _mm256_setr_pd(modell.FaktorKdef(k.Lf[j], k), modell.FaktorKdef(k.Lf[j + 1], k),
                                                modell.FaktorKdef(k.Lf[j + 2], k), modell.FaktorKdef(k.Lf[j + 3], k)));
        s = vierAddieren(v, _mm256_loadu_pd(&k.ksi[j]), _mm256_loadu_pd(&k.ga_o[j]), _mm256_loadu_pd(&k.ga_u[j]), s);
    }
    _mm_storeu_pd(reinterpret_cast<double *>(&summe), s);
    return i;
}

// summeVier over a combination's entries as C1ZadiX::SuchKombinationen keeps them (entries 0 … n − 1, each its load
// case and the place of its factors in tafel: ksi, unfavourable, favourable, creep), the same sums in the same order.
// Loads one by one instead of gathers, which cost more than the few values they fetch.
__attribute__((target("avx"))) int summeVierKompakt(const uint8_t *lf, const uint8_t *faktor, const double *tafel,
                                                    bool kdef, int n, const double *werte, const long long *lesen,
                                                    Paar &summe) {
    __m128d s = _mm_loadu_pd(reinterpret_cast<const double *>(&summe));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8_t *l = lf + i, *f = faktor + i;
        if ((lesen[l[0]] & lesen[l[1]] & lesen[l[2]] & lesen[l[3]]) == 0)
            break;
        __m256d v = _mm256_setr_pd(werte[l[0]], werte[l[1]], werte[l[2]], werte[l[3]]);
        // Each entry's four factors in one row; the rows turned into columns.
        const __m256d r0 = _mm256_loadu_pd(tafel + 4 * f[0]), r1 = _mm256_loadu_pd(tafel + 4 * f[1]);
        const __m256d r2 = _mm256_loadu_pd(tafel + 4 * f[2]), r3 = _mm256_loadu_pd(tafel + 4 * f[3]);
        const __m256d t01 = _mm256_unpacklo_pd(r0, r1), t23 = _mm256_unpacklo_pd(r2, r3);
        const __m256d h01 = _mm256_unpackhi_pd(r0, r1), h23 = _mm256_unpackhi_pd(r2, r3);
        const __m256d ksi = _mm256_permute2f128_pd(t01, t23, 0x20), u = _mm256_permute2f128_pd(t01, t23, 0x31);
        const __m256d o = _mm256_permute2f128_pd(h01, h23, 0x20), kd = _mm256_permute2f128_pd(h01, h23, 0x31);
        if (kdef)
            v = _mm256_mul_pd(v, kd);
        s = vierAddieren(v, ksi, o, u, s);
    }
    _mm_storeu_pd(reinterpret_cast<double *>(&summe), s);
    return i;
}

// Twelve values copied, one at or above the bound as +0 (NaN stays), V values at a time; von may be nach.
template <typename V>
[[gnu::always_inline]] inline void keinErgebnisNullVon(const double von[12], double nach[12], double grenze) {
    constexpr int kBreite = sizeof(V) / sizeof(double);
    V g;
    for (int j = 0; j < kBreite; ++j)
        g[j] = grenze;
    for (int p = 0; p < 12; p += kBreite) {
        V a;
        std::memcpy(&a, von + p, sizeof a);
        a = a >= g ? V{} : a;
        std::memcpy(nach + p, &a, sizeof a);
    }
}
__attribute__((target("avx"))) void keinErgebnisNullVier(const double von[12], double nach[12], double grenze) {
    keinErgebnisNullVon<Vier>(von, nach, grenze);
}
// Asked once, at load.
const bool kMitAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
inline void keinErgebnisNull(const double von[12], double nach[12], double grenze) {
    if (kMitAvx)
        keinErgebnisNullVier(von, nach, grenze);
    else
        keinErgebnisNullVon<Paar>(von, nach, grenze);
}

// Component c of a point's load cases 0 … n − 1 (rows of twelve) and whether each is kept (all ones where da is
// not 0), four load cases at a time; returns the first load case not taken.
__attribute__((target("avx2"))) size_t spalteVier(const std::array<double, 12> *zeilen, const unsigned char *da,
                                                  size_t n, size_t c, double *werte, long long *gelesen) {
    const __m256i alle = _mm256_set1_epi64x(-1);
    size_t slot = 0;
    for (; slot + 4 <= n; slot += 4) {
        // Loads one by one: a gather costs more than the four values.
        _mm256_storeu_pd(werte + slot, _mm256_setr_pd(zeilen[slot][c], zeilen[slot + 1][c], zeilen[slot + 2][c],
                                                      zeilen[slot + 3][c]));
        int vier = 0;
        std::memcpy(&vier, da + slot, sizeof vier);
        const __m256i d = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(vier));
        const __m256i leer = _mm256_cmpeq_epi64(d, _mm256_setzero_si256());
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(gelesen + slot), _mm256_xor_si256(leer, alle));
    }
    return slot;
}

bool istStaendig(char c) {
    return c == 'G' || c == 'g';
}

} // namespace

double C1ZadiX::KorrErg(int iErg, bool stab, double value, int iStab, double x, int aux1, int aux2) {
    switch (iErg) {
    case 1:
        return KorrErgWert1(value, iStab, x, aux1, aux2);
    case 2:
        return KorrErgWert2(value, iStab, x, aux1, aux2);
    case 3:
        return KorrErgWert3(value, iStab, x, aux1, aux2);
    case 7:
        return stab ? KorrErgWert4(value, iStab, x, aux1, aux2) : KorrErgWert13(value, iStab, x, aux1, aux2);
    case 8:
        return stab ? KorrErgWert5(value, iStab, x, aux1, aux2) : KorrErgWert14(value, iStab, x, aux1, aux2);
    case 9:
        return stab ? KorrErgWert6(value, iStab, x, aux1, aux2) : KorrErgWert15(value, iStab, x, aux1, aux2);
    case 10:
        return KorrErgWert7(value, iStab, x, aux1, aux2);
    case 11:
        return KorrErgWert8(value, iStab, x, aux1, aux2);
    case 12:
        return KorrErgWert9(value, iStab, x, aux1, aux2);
    default:
        return value;
    }
}

bool C1ZadiX::NurKeinErgebnisNull() const {
    // The model itself and the module's model keep the values as they are: only "no result" becomes 0.
    const std::type_info &art = typeid(*this);
    return art == typeid(C1ZadiXX) || art == typeid(C1ZadiX);
}

void C1ZadiX::KeinErgebnisNull(double w[12]) const {
    KeinErgebnisNull(w, w);
}

void C1ZadiX::KeinErgebnisNull(const double von[12], double nach[12]) const {
    keinErgebnisNull(von, nach, m_dKeinErgebnis);
}

void C1ZadiX::KorrErgZeile(bool stab, double w[12], int iStab, double x, int aux1, int aux2) {
    if (NurKeinErgebnisNull()) {
        KeinErgebnisNull(w);
        return;
    }
    // The cases of KorrErg written out: every point's every load case passes here.
    w[0] = KorrErgWert1(w[0], iStab, x, aux1, aux2);
    w[1] = KorrErgWert2(w[1], iStab, x, aux1, aux2);
    w[2] = KorrErgWert3(w[2], iStab, x, aux1, aux2);
    w[6] = stab ? KorrErgWert4(w[6], iStab, x, aux1, aux2) : KorrErgWert13(w[6], iStab, x, aux1, aux2);
    w[7] = stab ? KorrErgWert5(w[7], iStab, x, aux1, aux2) : KorrErgWert14(w[7], iStab, x, aux1, aux2);
    w[8] = stab ? KorrErgWert6(w[8], iStab, x, aux1, aux2) : KorrErgWert15(w[8], iStab, x, aux1, aux2);
    w[9] = KorrErgWert7(w[9], iStab, x, aux1, aux2);
    w[10] = KorrErgWert8(w[10], iStab, x, aux1, aux2);
    w[11] = KorrErgWert9(w[11], iStab, x, aux1, aux2);
    for (int c = 0; c < 12; ++c)
        if (w[c] >= m_dKeinErgebnis)
            w[c] = 0.0;
}

double C1ZadiX::LastfallWert(bool stab, int iStab, int lf, double x, int iErg, int aux1, int aux2) {
    double v = stab ? CalcStab(iStab, lf, x, iErg, aux1, aux2) : CalcKnot(iStab, lf, iErg, aux1, aux2);
    v = KorrErg(iErg, stab, v, iStab, x, aux1, aux2);
    return v >= m_dKeinErgebnis ? 0.0 : v;
}

C1ZadiX::LastfallPunkt *C1ZadiX::SucheLastfallPunkt(int iStab, double x, int aux1, int aux2) {
    const uint64_t generation = m_StabErg.generation();
    const uint64_t xBits = std::bit_cast<uint64_t>(x);
    // Newest first: a point is mostly asked right after it was kept. Keys are unique, so the order finds the same.
    const size_t n = m_LastfallPunkte.size();
    for (size_t k = 1; k <= n; ++k) {
        LastfallPunkt &p = m_LastfallPunkte[(m_nLastfallPunkt + n - k) % n];
        if (p.generation == generation && p.iStab == iStab && std::bit_cast<uint64_t>(p.x) == xBits && p.aux1 == aux1 &&
            p.aux2 == aux2)
            return &p;
    }
    return nullptr;
}

void C1ZadiX::LastfallWerte(bool stab, int iStab, int lf, double x, int aux1, int aux2, double w[12]) {
    // Member points: the values of a load case already read at this very x come again (the hooks below and the
    // cache answer the same key alike).
    constexpr int kMaxLf = 4096;
    LastfallPunkt *punkt = nullptr;
    if (stab && lf >= 0 && lf < kMaxLf) {
        punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
        const size_t i = static_cast<size_t>(lf);
        if (punkt && i < punkt->da.size() && punkt->da[i]) {
            std::copy(punkt->werte[i].begin(), punkt->werte[i].end(), w);
            return;
        }
    }
    // Nodes: the values of the analysis KnotErgStand counts are kept; keys whose parts do not fit 16 bits are not.
    const bool merken = !stab && plat::ResultCachesEnabled() && iStab >= 0 && iStab < 65536 && aux1 >= 0 &&
                        aux1 < 65536 && aux2 >= 0 && aux2 < 65536 && lf >= 0 && lf < 65536;
    const uint64_t schluessel = merken ? (static_cast<uint64_t>(iStab) << 48) | (static_cast<uint64_t>(aux1) << 32) |
                                             (static_cast<uint64_t>(aux2) << 16) | static_cast<uint64_t>(lf)
                                       : 0;
    if (stab) {
        // One query gives all twelve components.
        w[0] = CalcStab(iStab, lf, x, 1, aux1, aux2);
        for (int c = 2; c <= 12; ++c)
            w[c - 1] = m_dLetzteWerte[c - 1];
    } else {
        if (merken) {
            if (m_KnotenWerte.stand != KnotErgStand()) {
                m_KnotenWerte.werte.clear();
                m_KnotenWerte.stand = KnotErgStand();
            }
            if (const auto it = m_KnotenWerte.werte.find(schluessel); it != m_KnotenWerte.werte.end()) {
                std::copy(it->second.begin(), it->second.end(), w);
                return;
            }
        }
        CalcKnotAlle(iStab, lf, aux1, aux2, w);
    }
    const auto korrigiert = [&](double *werte) { KorrErgZeile(stab, werte, iStab, x, aux1, aux2); };
    korrigiert(w);
    if (!stab) {
        if (merken)
            std::copy(w, w + 12, m_KnotenWerte.werte[schluessel].begin());
        return;
    }
    if (lf < 0 || lf >= kMaxLf)
        return;
    // Read after the queries above: the cache may have been emptied on the way only by them, never here.
    punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
    const bool neu = !punkt;
    if (!punkt) {
        punkt = &m_LastfallPunkte[m_nLastfallPunkt];
        m_nLastfallPunkt = (m_nLastfallPunkt + 1) % m_LastfallPunkte.size();
        punkt->iStab = iStab;
        punkt->x = x;
        punkt->aux1 = aux1;
        punkt->aux2 = aux2;
        punkt->generation = m_StabErg.generation();
        std::fill(punkt->da.begin(), punkt->da.end(), 0);
    }
    const size_t i = static_cast<size_t>(lf);
    if (i >= punkt->da.size()) {
        punkt->da.resize(i + 1, 0);
        punkt->werte.resize(i + 1);
    }
    std::copy(w, w + 12, punkt->werte[i].begin());
    punkt->da[i] = 1;
    punkt->summen.clear();
    punkt->summenSchluessel.clear();
    punkt->summenPlatz.clear();
    // A new point takes along the other load cases the member cache holds there, as CalcStab would give them: the
    // searches and the design read every load case of the point.
    if (!neu || !plat::ResultCachesEnabled())
        return;
    const int iX = round_to_int(x * 10000.0);
    const int bis = std::min(m_Komb.mLfAnz, kMaxLf - 1);
    if (punkt->da.size() <= static_cast<size_t>(bis)) {
        punkt->da.resize(static_cast<size_t>(bis) + 1, 0);
        punkt->werte.resize(static_cast<size_t>(bis) + 1);
    }
    // When the correction only zeroes "no result" it reads and stores nothing: the point is found once.
    const bool nurNull = NurKeinErgebnisNull();
    const MemberResultCache::PointEntries eintraege =
        nurNull ? m_StabErg.findPoint(CalcStabKey{iStab, iX, 0, aux2, aux1}) : MemberResultCache::PointEntries{};
    for (int l = 1; l <= bis; ++l) {
        if (punkt->da[static_cast<size_t>(l)])
            continue;
        const CalcStabData *d = nurNull ? eintraege.find(l) : m_StabErg.find(CalcStabKey{iStab, iX, l, aux2, aux1});
        if (!d)
            continue;
        double *v = punkt->werte[static_cast<size_t>(l)].data();
        if (nurNull) {
            keinErgebnisNull(d->d, v, m_dKeinErgebnis);
        } else {
            std::copy(d->d, d->d + 12, v);
            korrigiert(v);
        }
        punkt->da[static_cast<size_t>(l)] = 1;
    }
}

int C1ZadiX::CalcTragwerk(int ArtKomb1, bool bCheckStatus, bool bDump) {
    if (ArtKomb1 != 0) {
        m_Komb.Calc(ArtKomb1);
        m_Komb.Dump(g_TestDatei);
        for (int n = 1; n <= m_Komb.mLfAnz; ++n) {
            if (n == 1)
                SetLastfall(n, 1, 1, 1, 1, "");
            else
                SetLastfall(n, 1, 2, 2, 2, "");
        }
        for (int a = 1; a <= m_Komb.mEinwAnz; ++a) {
            Einwirkung e;
            if (!m_Komb.GetEinwirkung(a, e))
                continue;
            for (int i = 1; i <= e.AnzLf; ++i)
                SetLastfall(e.Lf.at(static_cast<size_t>(i)), 1, 1, 1, 1, "");
        }
    }
    if (g_DumpDatei) {
        std::fprintf(g_DumpDatei, "ClearMaps: Anzahl Elemente map m_StabErg   = %d\n",
                     static_cast<int>(m_StabErg.size()));
        std::fprintf(g_DumpDatei, "ClearMaps: Anzahl Elemente map m_CalcXZ    = %d\n",
                     static_cast<int>(m_CalcXZ.size()));
        std::fprintf(g_DumpDatei, "ClearMaps: Anzahl Elemente map m_CalcXKomb = %d\n",
                     static_cast<int>(m_CalcXKomb.size()));
    }
    m_StabErg.clear();
    m_CalcXZ.clear();
    m_CalcXKomb.clear();
    // The searches keep some hundred answers per member: the table grows once, not by rehashing its scattered
    // entries again and again.
    m_CalcXZ.reserve(static_cast<size_t>(std::clamp(m_iStabMax + 1, 1, MAXFELD)) * 1024);
    const int r = RunZadi(bDump ? 1 : 0);
    int ergebnis = r == 0 ? 1 : r;
    if (bCheckStatus) {
        ZadiRec zadi{};
        RecZadi(&zadi, 1, 2);
        if (zadi.status_linear > 0)
            ergebnis = 0;
    }
    return ergebnis;
}

bool C1ZadiX::NimmtArt(int selector, int e, int art) const {
    if (selector < 0)
        return art != 0 && (art != 6 || m_Komb.IsBrandKomb(e));
    if (selector == 0)
        return art != 0;
    if (selector == 6)
        return m_Komb.IsBrandKomb(e);
    return art == selector;
}

const C1ZadiX::SuchKombinationen *C1ZadiX::Suchkombinationen() {
    if (m_KombinationenFest == 0)
        return nullptr;
    SuchKombinationen &s = m_SuchKombinationen;
    if (s.fest == m_KombinationenFest)
        return s.gueltig ? &s : nullptr;
    s.fest = m_KombinationenFest;
    s.gueltig = false;
    const int anz = m_Komb.mKombAnz;
    if (anz <= 0 || anz >= C1Komb::kKombinationen)
        return nullptr;
    const size_t n = static_cast<size_t>(anz);
    s.anfang.assign(n + 2, 0);
    s.art.assign(n + 1, 0);
    s.lf.clear();
    s.faktor.clear();
    s.tafel.clear();
    // The distinct sets of factors bit for bit, and their places.
    std::map<std::array<uint64_t, 4>, uint8_t> stellen;
    const int nEintraege = static_cast<int>(C1Komb::kLastfaelle) - 1;
    for (int e = 1; e <= anz; ++e) {
        const Kombination &k = kombination(m_Komb, e);
        s.art[static_cast<size_t>(e)] = k.Art;
        s.anfang[static_cast<size_t>(e)] = static_cast<uint32_t>(s.lf.size());
        for (int i = 1; i <= std::min(k.Anz, nEintraege); ++i) {
            const size_t j = static_cast<size_t>(i);
            const int lf = k.Lf[j];
            if (lf < 0 || lf >= static_cast<int>(kLf))
                return nullptr;
            const double f[4] = {k.ksi[j], k.ga_o[j], k.ga_u[j], FaktorKdef(lf, k)};
            std::array<uint64_t, 4> schluessel;
            for (size_t c = 0; c < 4; ++c)
                schluessel[c] = std::bit_cast<uint64_t>(f[c]);
            auto it = stellen.find(schluessel);
            if (it == stellen.end()) {
                if (stellen.size() == 256)
                    return nullptr;
                it = stellen.emplace(schluessel, static_cast<uint8_t>(stellen.size())).first;
                s.tafel.insert(s.tafel.end(), f, f + 4);
            }
            s.lf.push_back(static_cast<uint8_t>(lf));
            s.faktor.push_back(it->second);
        }
    }
    s.anfang[n + 1] = static_cast<uint32_t>(s.lf.size());
    s.gueltig = true;
    return &s;
}

double C1ZadiX::SucheKombination(int mode, int selector, const std::string &typ, int iStab, double x, int iErg,
                                 int aux1, int aux2, int *iKomb, std::string *state, CalcXZData *alle) {
    *iKomb = 0;
    const int anz = m_Komb.mKombAnz;
    if (anz <= 0)
        return 0.0;
    // One winner per mode (1 maximum, 2 minimum, 3 largest magnitude): its combination and value, and the
    // combination and side (up: A, down: B) its state text comes from. A mode's winner is the last combination
    // that reaches its extreme, so the texts are written once, for the winners, after the sums.
    struct Sieger {
        double wert = 0.0;
        int iKomb = 0;
        int textKomb = 0;
        bool textB = false;
    };
    Sieger sieger[3];
    sieger[0].wert = -9999999.0;
    sieger[1].wert = 9999999.0;
    const auto pruefe = [](int m, Sieger &d, double up, double down, int e) {
        if (m == 1) {
            if (up >= d.wert) {
                d.wert = up;
                d.iKomb = d.textKomb = e;
                d.textB = false;
            }
        } else if (m == 2) {
            if (down <= d.wert) {
                d.wert = down;
                d.iKomb = d.textKomb = e;
                d.textB = true;
            }
        } else if (std::fabs(up) >= std::fabs(d.wert) || std::fabs(down) >= std::fabs(d.wert)) {
            d.iKomb = e;
            d.wert = std::fabs(up) > std::fabs(down) ? up : down;
            if (std::fabs(up) >= std::fabs(down)) {
                d.textKomb = e;
                d.textB = false;
            }
            if (std::fabs(down) >= std::fabs(up)) {
                d.textKomb = e;
                d.textB = true;
            }
        }
    };
    // Any mode but 1 and 2 searches the largest magnitude.
    const int eigen = mode == 1 || mode == 2 ? mode : 3;
    const int von = selector < 0 ? -selector : 1;
    const int bis = selector < 0 ? -selector : anz;
    const bool stab = istStab(typ);
    const bool zwoelf = stab && iErg >= 1 && iErg <= 12;
    // Each load case's value is read once per search, however many combinations hold it; the state texts hold
    // load cases 0 … 79. gelesen: all ones where read; slot kLf stays unread.
    std::array<double, kLf + 1> werte;
    std::array<long long, kLf + 1> gelesen{};
    const LastfallPunkt *punkt = zwoelf ? SucheLastfallPunkt(iStab, x, aux1, aux2) : nullptr;
    const auto wert = [&](int lf) {
        const size_t slot = static_cast<size_t>(lf);
        if (slot >= kLf)
            throw std::out_of_range("C1ZadiX::SucheKombination: Lastfall");
        if (!gelesen[slot]) {
            if (punkt && slot < punkt->da.size() && punkt->da[slot]) {
                werte[slot] = punkt->werte[slot][static_cast<size_t>(iErg - 1)];
            } else if (zwoelf) {
                // All twelve values of the load case at once: the next searches at this point find them kept.
                double w[12];
                LastfallWerte(true, iStab, lf, x, aux1, aux2, w);
                werte[slot] = w[iErg - 1];
                punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
            } else {
                werte[slot] = LastfallWert(stab, iStab, lf, x, iErg, aux1, aux2);
            }
            gelesen[slot] = -1;
        }
        return werte[slot];
    };
    // The values the point keeps are taken at once (the same the reads below would give). Every slot is copied
    // without looking: a slot the point does not keep stays unread and is read in its turn.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (punkt && iErg >= 1 && iErg <= 12) {
        const size_t n = std::min(kLf, punkt->da.size());
        const size_t c = static_cast<size_t>(iErg - 1);
        size_t slot = avx2 ? spalteVier(punkt->werte.data(), punkt->da.data(), n, c, werte.data(), gelesen.data()) : 0;
        for (; slot < n; ++slot) {
            werte[slot] = punkt->werte[slot][c];
            gelesen[slot] = punkt->da[slot] != 0 ? -1 : 0;
        }
    }
    const int nEintraege = static_cast<int>(C1Komb::kLastfaelle) - 1;
    // The searches read the combinations' entries from the compact copy where there is one.
    const SuchKombinationen *kompakt = von >= 1 && bis <= anz ? Suchkombinationen() : nullptr;
    if (kompakt) {
        const double *tafel = kompakt->tafel.data();
        for (int e = von; e <= bis; ++e) {
            const size_t ne = static_cast<size_t>(e);
            if (!NimmtArt(selector, e, kompakt->art[ne]))
                continue;
            Paar summe = {0.0, 0.0};
            const uint8_t *lfs = kompakt->lf.data() + kompakt->anfang[ne];
            const uint8_t *faktoren = kompakt->faktor.data() + kompakt->anfang[ne];
            const int n = static_cast<int>(kompakt->anfang[ne + 1] - kompakt->anfang[ne]);
            int i = kMitAvx && n >= 4
                        ? summeVierKompakt(lfs, faktoren, tafel, iErg <= 6, n, werte.data(), gelesen.data(), summe)
                        : 0;
            for (; i < n; ++i) {
                const size_t j = static_cast<size_t>(i);
                const int lf = lfs[j];
                const size_t slot = static_cast<size_t>(lf);
                double v = gelesen[slot] ? werte[slot] : wert(lf);
                const double *f = tafel + 4 * static_cast<size_t>(faktoren[j]);
                if (iErg <= 6)
                    v *= f[3];
                if (!(v > 0.0 || v < 0.0))
                    continue;
                const double t = v * f[0];
                summe += t * (v > 0.0 ? Paar{f[1], f[2]} : Paar{f[2], f[1]});
            }
            for (int m = 1; m <= 3; ++m)
                if (m == eigen || alle)
                    pruefe(m, sieger[m - 1], summe[0], summe[1], e);
        }
    }
    for (int e = kompakt ? bis + 1 : von; e <= bis; ++e) {
        const Kombination &k = kombination(m_Komb, e);
        if (!NimmtKombination(selector, e, k))
            continue;
        // Up and down side by side; an entry whose value is 0 (or NaN) adds nothing to either.
        Paar summe = {0.0, 0.0};
        const int n = std::min(k.Anz, nEintraege);
        // Blocks of four while their load cases are read; from the first that is not (and for the last entries)
        // one by one.
        int i = avx2 && n >= 4 ? summeVier(*this, k, iErg <= 6, 1, n, werte.data(), gelesen.data(), summe) : 1;
        for (; i <= n; ++i) {
            const int lf = k.Lf[static_cast<size_t>(i)];
            const size_t slot = static_cast<size_t>(lf);
            double v = slot < kLf && gelesen[slot] ? werte[slot] : wert(lf);
            if (iErg <= 6)
                v *= FaktorKdef(lf, k);
            if (!(v > 0.0 || v < 0.0))
                continue;
            const double t = v * k.ksi[static_cast<size_t>(i)];
            const double o = k.ga_o[static_cast<size_t>(i)];
            const double u = k.ga_u[static_cast<size_t>(i)];
            summe += t * (v > 0.0 ? Paar{o, u} : Paar{u, o});
        }
        for (int m = 1; m <= 3; ++m)
            if (m == eigen || alle)
                pruefe(m, sieger[m - 1], summe[0], summe[1], e);
    }
    // The state text of combination e, A (up) or B (down): '1' where the entry's value moves the sum that way,
    // both where it is zero.
    const auto text = [&](int e, bool b, std::string &s) {
        const Kombination &k = kombination(m_Komb, e);
        s.assign(kLf, '0');
        char *t = s.data();
        const int n = std::min(k.Anz, nEintraege);
        // '0' only where the value moves the sum the other way: A (up) below zero, B (down) above.
        const auto schreibe = [&](auto gegen) {
            const auto eintrag = [&](int i) {
                const int lf = k.Lf[static_cast<size_t>(i)];
                double v = werte[static_cast<size_t>(lf)];
                if (iErg <= 6)
                    v *= FaktorKdef(lf, k);
                t[lf] = static_cast<char>('1' - (gegen(v) ? 1 : 0));
            };
            // Four entries a loop, in their order (a load case twice: the later entry's character stays).
            int i = 1;
            for (; i + 3 <= n; i += 4) {
                eintrag(i);
                eintrag(i + 1);
                eintrag(i + 2);
                eintrag(i + 3);
            }
            for (; i <= n; ++i)
                eintrag(i);
        };
        if (b)
            schreibe([](double v) { return v > 0.0; });
        else
            schreibe([](double v) { return v < 0.0; });
    };
    // Modes with the same winner and side share their text: it is written once and copied.
    struct Geschrieben {
        int e = 0;
        bool b = false;
        const std::string *s = nullptr;
    };
    std::array<Geschrieben, 3> geschrieben;
    size_t nGeschrieben = 0;
    const auto textEinmal = [&](int e, bool b, std::string &s) {
        for (size_t i = 0; i < nGeschrieben; ++i)
            if (geschrieben[i].e == e && geschrieben[i].b == b) {
                s = *geschrieben[i].s;
                return;
            }
        text(e, b, s);
        if (nGeschrieben < geschrieben.size())
            geschrieben[nGeschrieben++] = {e, b, &s};
    };
    const Sieger &d = sieger[eigen - 1];
    double best = d.wert;
    *iKomb = d.iKomb;
    if (d.textKomb != 0)
        textEinmal(d.textKomb, d.textB, *state);
    if (*iKomb == 0)
        best = 0.0;
    if (alle) {
        for (int m = 1; m <= 3; ++m) {
            // Reset field by field: the text keeps its memory for the next search.
            alle[m - 1].wert = m == 1 ? -9999999.0 : (m == 2 ? 9999999.0 : 0.0);
            std::fill(std::begin(alle[m - 1].d), std::end(alle[m - 1].d), 0.0);
            alle[m - 1].iKomb = 0;
            alle[m - 1].state.clear();
            if (m == mode)
                continue;
            const Sieger &w = sieger[m - 1];
            alle[m - 1].wert = w.wert;
            alle[m - 1].iKomb = w.iKomb;
            if (w.textKomb != 0)
                textEinmal(w.textKomb, w.textB, alle[m - 1].state);
        }
        alle[mode - 1].wert = best;
        alle[mode - 1].iKomb = *iKomb;
        alle[mode - 1].state = *state;
    }
    return best;
}

double C1ZadiX::CalcXZ(int mode, int selector, const std::string &typ, int iStab, double x, int iErg, int aux1,
                       int aux2, int *iKomb, std::string *state) {
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::CalcXZ, unzul. Parameter iStab");
    const PunktErgebnisTabelle::Schluessel key{mode, selector, iStab,    round_to_int(x * 10000.0), iErg,
                                               aux1, aux2,     m_iStufe, m_CalcXZ.Text(typ)};
    if (const PunktErgebnisTabelle::Eintrag *e = m_CalcXZ.Finde(key)) {
        *iKomb = e->iKomb;
        *state = m_CalcXZ.Text(e->state);
        return e->wert;
    }
    *iKomb = 0;
    if (m_Komb.mKombAnz <= 0)
        return 0.0;
    // The search gives the other modes' answers at the same point with it: a maximum is mostly asked with its
    // minimum. Only modes 1 … 3 have answers of their own.
    const bool drei = mode >= 1 && mode <= 3;
    const double best =
        SucheKombination(mode, selector, typ, iStab, x, iErg, aux1, aux2, iKomb, state, drei ? m_CalcXZAlle : nullptr);
    m_CalcXZ.Merke(key, best, *iKomb, *state);
    // A mode without a combination is left to its own search: that answer keeps the caller's state text.
    if (drei)
        for (int m = 1; m <= 3; ++m)
            if (m != mode && m_CalcXZAlle[m - 1].iKomb != 0) {
                PunktErgebnisTabelle::Schluessel k = key;
                k.mode = m;
                m_CalcXZ.Merke(k, m_CalcXZAlle[m - 1].wert, m_CalcXZAlle[m - 1].iKomb, m_CalcXZAlle[m - 1].state);
            }
    return best;
}

double C1ZadiX::CalcXZ(int mode, int selector, int, const std::string &typ, int iStab, double x, int iErg, int aux1,
                       int aux2, int *iKomb, std::string *state) {
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::CalcXZ, unzul. Parameter iStab");
    SucheKombination(mode, selector, typ, iStab, x, iErg, aux1, aux2, iKomb, state);
    if (*iKomb <= 0 || iErg < 1 || iErg > 12)
        return 0.0;
    double w[12];
    CalcXKomb(*iKomb, *state, typ, iStab, x, aux1, aux2, w);
    return w[iErg - 1];
}

uint64_t C1ZadiX::LastfallPunkt::SummenSchluessel(int iKomb, const std::string &modus) {
    // FNV-1a over the combination and the text, eight characters at a time.
    constexpr uint64_t kPrim = 0x100000001b3ull;
    uint64_t h = (0xcbf29ce484222325ull ^ static_cast<uint64_t>(static_cast<uint32_t>(iKomb))) * kPrim;
    const size_t n = modus.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t wort;
        std::memcpy(&wort, modus.data() + i, sizeof wort);
        h = (h ^ wort) * kPrim;
    }
    for (; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(modus[i])) * kPrim;
    return h ^ n;
}

const C1ZadiX::LastfallPunkt::Summen *C1ZadiX::LastfallPunkt::GemerkteSummen(uint64_t schluessel, int iKomb,
                                                                             const std::string &modus) const {
    const auto gleich = [&](const Summen &s) {
        return s.iKomb == iKomb && s.laenge == modus.size() && std::memcmp(s.modus.data(), modus.data(), s.laenge) == 0;
    };
    if (!summenPlatz.empty()) {
        const size_t maske = summenPlatz.size() - 1;
        for (size_t i = static_cast<size_t>(schluessel) & maske;; i = (i + 1) & maske) {
            const uint32_t e = summenPlatz[i];
            if (e == 0)
                return nullptr;
            if (summenSchluessel[e - 1] == schluessel && gleich(summen[e - 1]))
                return &summen[e - 1];
        }
    }
    for (size_t e = 0; e < summenSchluessel.size(); ++e)
        if (summenSchluessel[e] == schluessel && gleich(summen[e]))
            return &summen[e];
    return nullptr;
}

bool C1ZadiX::LastfallPunkt::SummenMerken(uint64_t schluessel, int iKomb, const std::string &modus,
                                          const double w[12]) const {
    Summen s;
    // A walk over thousands of states writes each sum once and asks few again: past kMerkGrenze sums a point keeps
    // no more, since writing them costs more memory traffic than summing the few asked again.
    if (modus.size() > s.modus.size() || summen.size() >= kMerkGrenze)
        return false;
    s.iKomb = iKomb;
    s.laenge = modus.size();
    std::copy(modus.begin(), modus.end(), s.modus.begin());
    std::copy(w, w + 12, s.w.begin());
    summen.push_back(s);
    summenSchluessel.push_back(schluessel);
    // A few sums are searched in a row; many (a state per combination pattern) through the slots, at most half full.
    const size_t n = summen.size();
    if (n <= 16)
        return true;
    const auto einsetzen = [this](size_t e) {
        const size_t maske = summenPlatz.size() - 1;
        size_t i = static_cast<size_t>(summenSchluessel[e]) & maske;
        while (summenPlatz[i] != 0)
            i = (i + 1) & maske;
        summenPlatz[i] = static_cast<uint32_t>(e + 1);
    };
    if (2 * n > summenPlatz.size()) {
        summenPlatz.assign(std::bit_ceil(4 * n), 0);
        for (size_t e = 0; e < n; ++e)
            einsetzen(e);
    } else {
        einsetzen(n - 1);
    }
    return true;
}

bool C1ZadiX::OrtSummenTauglich() const {
    if (m_OrtSummen.tauglich < 0)
        m_OrtSummen.tauglich = NurKeinErgebnisNull() ? 1 : 0;
    return m_OrtSummen.tauglich == 1;
}

uint64_t C1ZadiX::OrtSchluessel(const LastfallPunkt &p, uint64_t schluessel) {
    uint64_t h = schluessel ^ (std::bit_cast<uint64_t>(p.x) * 0x9e3779b97f4a7c15ull);
    h ^= ((static_cast<uint64_t>(static_cast<uint32_t>(p.iStab)) << 32) | static_cast<uint32_t>(p.aux1)) *
         0xc2b2ae3d27d4eb4full;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(p.aux2)) * 0x165667b19e3779f9ull;
    return h ^ (h >> 29);
}

const double *C1ZadiX::OrtSummeSuchen(const LastfallPunkt &p, uint64_t schluessel, int iKomb,
                                      const std::string &modus) const {
    const OrtSummen &o = m_OrtSummen;
    if (o.generation != p.generation || o.platz.empty())
        return nullptr;
    const uint64_t h = OrtSchluessel(p, schluessel);
    const uint64_t xBits = std::bit_cast<uint64_t>(p.x);
    const size_t maske = o.platz.size() - 1;
    for (size_t i = static_cast<size_t>(h) & maske;; i = (i + 1) & maske) {
        const uint32_t e = o.platz[i];
        if (e == 0)
            return nullptr;
        const OrtSumme &s = o.eintraege[e - 1];
        if (s.schluessel == h && s.iStab == p.iStab && s.xBits == xBits && s.aux1 == p.aux1 && s.aux2 == p.aux2 &&
            s.iKomb == iKomb && s.laenge == modus.size() &&
            std::memcmp(s.modus.data(), modus.data(), modus.size()) == 0)
            return s.w.data();
    }
}

void C1ZadiX::OrtSummeMerken(const LastfallPunkt &p, uint64_t schluessel, int iKomb, const std::string &modus,
                             const double w[12]) const {
    OrtSummen &o = m_OrtSummen;
    if (o.generation != p.generation) {
        o.generation = p.generation;
        o.eintraege.clear();
        std::fill(o.platz.begin(), o.platz.end(), 0);
    }
    if (o.eintraege.size() >= OrtSummen::kGrenze || modus.size() > std::tuple_size_v<decltype(OrtSumme::modus)>)
        return;
    if (o.eintraege.empty())
        o.eintraege.reserve(1024);
    OrtSumme &s = o.eintraege.emplace_back();
    s.schluessel = OrtSchluessel(p, schluessel);
    s.iStab = p.iStab;
    s.xBits = std::bit_cast<uint64_t>(p.x);
    s.aux1 = p.aux1;
    s.aux2 = p.aux2;
    s.iKomb = iKomb;
    s.laenge = modus.size();
    std::copy(modus.begin(), modus.end(), s.modus.begin());
    std::copy(w, w + 12, s.w.begin());
    const auto einsetzen = [&o](size_t e) {
        const size_t maske = o.platz.size() - 1;
        size_t i = static_cast<size_t>(o.eintraege[e].schluessel) & maske;
        while (o.platz[i] != 0)
            i = (i + 1) & maske;
        o.platz[i] = static_cast<uint32_t>(e + 1);
    };
    const size_t n = o.eintraege.size();
    if (2 * n > o.platz.size()) {
        o.platz.assign(std::bit_ceil(std::max<size_t>(4 * n, 1024)), 0);
        for (size_t e = 0; e < n; ++e)
            einsetzen(e);
    } else {
        einsetzen(n - 1);
    }
}

bool C1ZadiX::SummiereGemerkt(const Kombination &k, const LastfallPunkt &punkt, int art, const std::string &modus,
                              double out[12]) const {
    // One loop per kind, so that the sums stay in registers. Each entry adds what the general loop of CalcXKomb
    // adds, in the same order; the sums are written only when every entry's values are kept.
    const int n = std::min(k.Anz, static_cast<int>(C1Komb::kLastfaelle) - 1);
    const double *werte = punkt.werte.data()->data();
    const size_t nLf = punkt.da.size();
    const auto gemerkt = [&](int lf) {
        return lf >= 0 && static_cast<size_t>(lf) < nLf && punkt.da[static_cast<size_t>(lf)];
    };
    double summe[12] = {};
    if (art >= 1 && art <= 3) {
        double pos[12] = {};
        double neg[12] = {};
        for (int i = 1; i <= n; ++i) {
            const int lf = k.Lf[static_cast<size_t>(i)];
            if (!gemerkt(lf))
                return false;
            const double up = k.ksi[static_cast<size_t>(i)] * k.ga_o[static_cast<size_t>(i)];
            const double f = FaktorKdef(lf, k);
            const double *w = werte + 12 * static_cast<size_t>(lf);
            for (int c = 0; c < 12; ++c) {
                const double v = c < 6 ? w[c] * f : w[c];
                if (art != 2 && v >= 0.0)
                    pos[c] += v * up;
                if (art != 1 && v <= 0.0)
                    neg[c] += v * up;
            }
        }
        for (int c = 0; c < 12; ++c)
            summe[c] = art == 1 ? pos[c] : art == 2 ? neg[c] : std::fabs(pos[c]) > std::fabs(neg[c]) ? pos[c] : neg[c];
    } else {
        static const bool avx = __builtin_cpu_supports("avx");
        const TextSummen eingabe{*this, k, n, werte, punkt.da.data(), nLf, modus};
        if (!(avx ? textSummenVier(eingabe, summe) : textSummen<Paar>(eingabe, summe)))
            return false;
    }
    std::copy(summe, summe + 12, out);
    return true;
}

void C1ZadiX::CalcXKomb(int iKomb, const std::string &modus, const std::string &typ, int iStab, double x, int aux1,
                        int aux2, double out[12]) {
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::CalcXKomb, unzul. Parameter iStab");
    std::fill(out, out + 12, 0.0);
    if (iKomb < 1 || modus.empty())
        return;
    const Kombination &k = kombination(m_Komb, iKomb);
    const bool stab = istStab(typ);
    const bool extrem = gleichWort(modus, "extrem");
    const bool max = gleichWort(modus, "max");
    const bool min = gleichWort(modus, "min");
    // The sums run in locals (out may lie anywhere) and are written at the end.
    double summe[12] = {};
    double pos[12] = {};
    double neg[12] = {};
    // The member point's kept load-case values are read in place; a load case not yet kept is read and kept.
    const LastfallPunkt *punkt = stab ? SucheLastfallPunkt(iStab, x, aux1, aux2) : nullptr;
    if (punkt) {
        const bool merken = plat::ResultCachesEnabled();
        const uint64_t schluessel = merken ? LastfallPunkt::SummenSchluessel(iKomb, modus) : 0;
        if (merken) {
            if (const LastfallPunkt::Summen *s = punkt->GemerkteSummen(schluessel, iKomb, modus)) {
                std::copy(s->w.begin(), s->w.end(), out);
                return;
            }
            // Past kMerkGrenze the point walks many states, each asked once: the location's sums are not asked.
            if (punkt->summen.size() < LastfallPunkt::kMerkGrenze && OrtSummenTauglich())
                if (const double *w = OrtSummeSuchen(*punkt, schluessel, iKomb, modus)) {
                    std::copy(w, w + 12, out);
                    punkt->SummenMerken(schluessel, iKomb, modus, out);
                    return;
                }
        }
        if (SummiereGemerkt(k, *punkt, max ? 1 : min ? 2 : extrem ? 3 : 0, modus, out)) {
            if (merken && punkt->SummenMerken(schluessel, iKomb, modus, out) && OrtSummenTauglich())
                OrtSummeMerken(*punkt, schluessel, iKomb, modus, out);
            return;
        }
    }
    // A member point that lacks load cases of the combination reads them first, in the order of the entries, as the
    // loop below reads them: the point then keeps every one, and its values give the sums.
    if (stab) {
        bool gelesen = false;
        for (int i = 1; i <= k.Anz && i < C1Komb::kLastfaelle; ++i) {
            const int lf = k.Lf[static_cast<size_t>(i)];
            const size_t slot = static_cast<size_t>(lf);
            if (punkt && lf >= 0 && slot < punkt->da.size() && punkt->da[slot])
                continue;
            double w[12];
            LastfallWerte(stab, iStab, lf, x, aux1, aux2, w);
            punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
            gelesen = true;
        }
        if (gelesen && punkt && SummiereGemerkt(k, *punkt, max ? 1 : min ? 2 : extrem ? 3 : 0, modus, out)) {
            if (plat::ResultCachesEnabled()) {
                const uint64_t schluessel = LastfallPunkt::SummenSchluessel(iKomb, modus);
                if (punkt->SummenMerken(schluessel, iKomb, modus, out) && OrtSummenTauglich())
                    OrtSummeMerken(*punkt, schluessel, iKomb, modus, out);
            }
            return;
        }
    }
    for (int i = 1; i <= k.Anz && i < C1Komb::kLastfaelle; ++i) {
        const int lf = k.Lf[static_cast<size_t>(i)];
        const double up = k.ksi[static_cast<size_t>(i)] * k.ga_o[static_cast<size_t>(i)];
        const double down = k.ksi[static_cast<size_t>(i)] * k.ga_u[static_cast<size_t>(i)];
        const double f = FaktorKdef(lf, k);
        double gelesen[12];
        const double *w = gelesen;
        const size_t slot = static_cast<size_t>(lf);
        if (punkt && lf >= 0 && slot < punkt->da.size() && punkt->da[slot]) {
            w = punkt->werte[slot].data();
        } else {
            LastfallWerte(stab, iStab, lf, x, aux1, aux2, gelesen);
            if (stab)
                punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
        }
        double v[12];
        for (int c = 0; c < 6; ++c)
            v[c] = w[c] * f;
        for (int c = 6; c < 12; ++c)
            v[c] = w[c];
        if (max) {
            for (int c = 0; c < 12; ++c)
                if (v[c] >= 0.0)
                    summe[c] += v[c] * up;
        } else if (min) {
            for (int c = 0; c < 12; ++c)
                if (v[c] <= 0.0)
                    summe[c] += v[c] * up;
        } else if (extrem) {
            for (int c = 0; c < 12; ++c) {
                if (v[c] >= 0.0)
                    pos[c] += v[c] * up;
                if (v[c] <= 0.0)
                    neg[c] += v[c] * up;
            }
        } else {
            // A state text: '1' unfavourable, '0' favourable; an index outside the text ends the run.
            const char s = modus.at(static_cast<size_t>(lf));
            const double faktor = s == '1' ? up : down;
            if (s == '1' || s == '0')
                for (int c = 0; c < 12; ++c)
                    summe[c] += v[c] * faktor;
        }
    }
    if (extrem)
        for (int c = 0; c < 12; ++c)
            summe[c] = std::fabs(pos[c]) > std::fabs(neg[c]) ? pos[c] : neg[c];
    std::copy(summe, summe + 12, out);
}

bool C1ZadiX::KombWerte(int iKomb, const std::string &state, int iStab, double x, double out[12]) {
    if (iKomb < 1 || state.empty() || static_cast<unsigned>(iStab) > 1000u || gleichWort(state, "extrem") ||
        gleichWort(state, "max") || gleichWort(state, "min"))
        return false;
    const LastfallPunkt *punkt = SucheLastfallPunkt(iStab, x, 1, 1);
    return punkt && SummiereGemerkt(kombination(m_Komb, iKomb), *punkt, 0, state, out);
}

void C1ZadiX::KombTafelMachen(int iKomb, int iStab, double x, KombTafel &t) {
    t.m_gueltig = false;
    t.m_iKomb = iKomb;
    t.m_lf.clear();
    t.m_produkte.clear();
    if (iKomb < 1 || static_cast<unsigned>(iStab) > 1000u)
        return;
    const LastfallPunkt *punkt = SucheLastfallPunkt(iStab, x, 1, 1);
    if (!punkt)
        return;
    const Kombination &k = kombination(m_Komb, iKomb);
    const int n = std::min(k.Anz, static_cast<int>(C1Komb::kLastfaelle) - 1);
    const size_t nLf = punkt->da.size();
    for (int i = 1; i <= n; ++i) {
        const int lf = k.Lf[static_cast<size_t>(i)];
        // A text has one place per load case 0 … kLastfaelle − 1.
        if (lf < 0 || lf >= C1Komb::kLastfaelle || static_cast<size_t>(lf) >= nLf ||
            !punkt->da[static_cast<size_t>(lf)])
            return;
        // The products as the text's sum forms them: the value (the first six with the creep factor) times the
        // entry's factor for '0' and for '1'.
        const double f = FaktorKdef(lf, k);
        const double *w = punkt->werte[static_cast<size_t>(lf)].data();
        std::array<double, 24> &pr = t.m_produkte.emplace_back();
        for (int s = 0; s < 2; ++s) {
            const double fk = k.TextFaktor(i, s == 1 ? '1' : '0');
            for (int c = 0; c < 12; ++c)
                pr[static_cast<size_t>(12 * s + c)] = (w[c] * (c < 6 ? f : 1.0)) * fk;
        }
        t.m_lf.push_back(static_cast<uint8_t>(lf));
    }
    t.m_gueltig = true;
}

namespace {

// The sums of KombTafel::Summe, V holding some of the twelve side by side.
template <typename V>
[[gnu::always_inline]] inline void tafelSumme(const uint8_t *lf, const std::array<double, 24> *produkte, size_t n,
                                              const std::array<uint64_t, 2> &bits, double out[12]) {
    constexpr int kBreite = sizeof(V) / sizeof(double);
    constexpr int kTeile = 12 / kBreite;
    V teile[kTeile] = {};
    // Entry by entry, as the text's sum adds them.
    for (size_t e = 0; e < n; ++e) {
        const size_t l = lf[e];
        const size_t s = (bits[l / 64] >> (l % 64)) & 1;
        const double *p = produkte[e].data() + 12 * s;
        for (int t = 0; t < kTeile; ++t) {
            V a;
            std::memcpy(&a, p + kBreite * t, sizeof a);
            teile[t] += a;
        }
    }
    static_assert(sizeof teile == 12 * sizeof(double));
    std::memcpy(out, teile, sizeof teile);
}

__attribute__((target("avx"))) void tafelSummeVier(const uint8_t *lf, const std::array<double, 24> *produkte, size_t n,
                                                   const std::array<uint64_t, 2> &bits, double out[12]) {
    tafelSumme<Vier>(lf, produkte, n, bits, out);
}

} // namespace

void C1ZadiX::KombTafel::Summe(const std::array<uint64_t, 2> &bits, double out[12]) const {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        tafelSummeVier(m_lf.data(), m_produkte.data(), m_lf.size(), bits, out);
    else
        tafelSumme<Paar>(m_lf.data(), m_produkte.data(), m_lf.size(), bits, out);
}

bool C1ZadiX::KombSchub(int iKomb, const std::string &state, size_t n, const int *iStab, const double *x, double *z,
                        double *y) {
    if (iKomb < 1 || n > kMaxSchubPunkte || gleichWort(state, "extrem") || gleichWort(state, "max") ||
        gleichWort(state, "min"))
        return false;
    // The points of a place are asked state after state: the one found last at a place in the list is mostly
    // still kept.
    std::array<const LastfallPunkt *, kMaxSchubPunkte> &punkt = m_SchubPunkte;
    const uint64_t generation = m_StabErg.generation();
    for (size_t i = 0; i < n; ++i) {
        const LastfallPunkt *p = punkt[i];
        // Only a point of this model's own list (a copy of the model keeps the other's places).
        const bool eigen = p && p >= m_LastfallPunkte.data() && p < m_LastfallPunkte.data() + m_LastfallPunkte.size();
        if (eigen && p->generation == generation && p->iStab == iStab[i] &&
            std::bit_cast<uint64_t>(p->x) == std::bit_cast<uint64_t>(x[i]) && p->aux1 == 1 && p->aux2 == 1)
            continue;
        punkt[i] = SucheLastfallPunkt(iStab[i], x[i], 1, 1);
        if (!punkt[i])
            return false;
    }
    const Kombination &k = kombination(m_Komb, iKomb);
    const int nE = std::min(k.Anz, static_cast<int>(C1Komb::kLastfaelle) - 1);
    std::array<double, kMaxSchubPunkte> sz{}, sy{};
    // The entries in order, as CalcXKomb adds them: the shears take no creep factor.
    for (int e = 1; e <= nE; ++e) {
        const int lf = k.Lf[static_cast<size_t>(e)];
        const size_t slot = static_cast<size_t>(static_cast<unsigned>(lf));
        // A text too short for the entry is CalcXKomb's to refuse.
        if (slot >= state.size())
            return false;
        // An entry the text leaves out adds nothing, whether its values are kept or not.
        const char s = state[slot];
        if (s != '1' && s != '0')
            continue;
        for (size_t i = 0; i < n; ++i)
            if (slot >= punkt[i]->da.size() || !punkt[i]->da[slot])
                return false;
        const double faktor = k.TextFaktor(e, s);
        for (size_t i = 0; i < n; ++i) {
            const std::array<double, 12> &w = punkt[i]->werte[slot];
            sz[i] += w[8] * faktor;
            sy[i] += w[7] * faktor;
        }
    }
    std::copy(sz.begin(), sz.begin() + static_cast<std::ptrdiff_t>(n), z);
    std::copy(sy.begin(), sy.begin() + static_cast<std::ptrdiff_t>(n), y);
    return true;
}

void C1ZadiX::EinwirkungSummen(const Einwirkung &e, bool stab, int iStab, double x, int aux1, int aux2, double pos[12],
                               double neg[12]) {
    const bool staendig = istStaendig(e.cArt);
    for (int i = 1; i <= e.AnzLf && i < C1Komb::kLastfaelle; ++i) {
        double w[12];
        LastfallWerte(stab, iStab, e.Lf[static_cast<size_t>(i)], x, aux1, aux2, w);
        for (int c = 0; c < 12; ++c) {
            if (staendig) {
                pos[c] += w[c];
                neg[c] += w[c];
            } else {
                if (w[c] >= 0.0)
                    pos[c] += w[c];
                if (w[c] <= 0.0)
                    neg[c] += w[c];
            }
        }
    }
}

void C1ZadiX::EinwirkungWaehlen(const std::string &modus, const double pos[12], const double neg[12], double out[12]) {
    const bool max = brix::GleichOhneFall(modus, "max");
    const bool min = brix::GleichOhneFall(modus, "min");
    for (int c = 0; c < 12; ++c) {
        if (max)
            out[c] = pos[c];
        else if (min)
            out[c] = neg[c];
        else
            out[c] = std::fabs(pos[c]) > std::fabs(neg[c]) ? pos[c] : neg[c];
    }
}

void C1ZadiX::CalcXEinw(int iEinw, const std::string &modus, const std::string &typ, int iStab, double x, int aux1,
                        int aux2, double out[12]) {
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::CalcXEinw, unzul. Parameter iStab");
    if (iEinw < 1 || modus.empty())
        return;
    Einwirkung e;
    if (!m_Komb.GetEinwirkung(iEinw, e))
        e = Einwirkung();
    double pos[12] = {};
    double neg[12] = {};
    EinwirkungSummen(e, istStab(typ), iStab, x, aux1, aux2, pos, neg);
    EinwirkungWaehlen(modus, pos, neg, out);
}

const C1ZadiX::LastfallReihe *C1ZadiX::KnotenLastfaelle(int iKnot, int iErg, int aux1, int aux2) {
    if (!plat::ResultCachesEnabled() || iKnot < 0 || iKnot >= 65536 || aux1 < 0 || aux1 >= 65536 || aux2 < 0 ||
        aux2 >= 65536 || iErg < 0 || iErg >= 65536)
        return nullptr;
    if (m_KnotenKomponente.stand != KnotErgStand()) {
        m_KnotenKomponente.werte.clear();
        m_KnotenKomponente.stand = KnotErgStand();
    }
    const uint64_t schluessel = (static_cast<uint64_t>(iKnot) << 48) | (static_cast<uint64_t>(aux1) << 32) |
                                (static_cast<uint64_t>(aux2) << 16) | static_cast<uint64_t>(iErg);
    auto [it, neu] = m_KnotenKomponente.werte.try_emplace(schluessel);
    if (neu) {
        LastfallReihe &r = it->second;
        const size_t n = static_cast<size_t>(std::max(m_Komb.mLfAnz, 0)) + 1;
        r.wert.assign(n, 0.0);
        r.da.assign(n, 0);
        CalcKnotLastfaelle(iKnot, iErg, aux1, aux2, m_Komb.mLfAnz, r.wert.data(), r.da.data());
        // The reads above may have moved the analysis on: what they gave is then not kept.
        if (m_KnotenKomponente.stand != KnotErgStand()) {
            m_KnotenKomponente.werte.clear();
            return nullptr;
        }
    }
    return &it->second;
}

void C1ZadiX::AuflagerTafelLesen() {
    AuflagerSummenSpeicher &sp = m_AuflagerSummen;
    const C1Komb &k = m_Komb;
    sp.nLf = k.mLfAnz;
    sp.gruppen = k.HatAusschlussgruppen();
    // Load cases as GetLfEinwirkung and GetLfArt read them; the actions they name as GetEinwirkungPtr does.
    const size_t n =
        std::min(static_cast<size_t>(std::clamp(k.mLfAnz, 0, C1Komb::kLastfaelle - 1)) + 1, k.m_Lastfall.size());
    sp.lastfaelle.assign(k.m_Lastfall.begin(), k.m_Lastfall.begin() + static_cast<std::ptrdiff_t>(n));
    sp.einwirkungen.clear();
    for (size_t lf = 1; lf < n; ++lf) {
        const int a = k.m_Lastfall[lf].Einw;
        if (a < 1 || a >= C1Komb::kEinwirkungen || static_cast<size_t>(a) >= k.m_Einwirkung.size() ||
            std::any_of(sp.einwirkungen.begin(), sp.einwirkungen.end(), [a](const auto &e) { return e[0] == a; }))
            continue;
        const Einwirkung &e = k.m_Einwirkung[static_cast<size_t>(a)];
        sp.einwirkungen.push_back({a, e.Ausschlussgruppe, e.Brandlast ? 1 : 0});
    }
}

bool C1ZadiX::AuflagerTafelGleich() const {
    const AuflagerSummenSpeicher &sp = m_AuflagerSummen;
    const C1Komb &k = m_Komb;
    if (sp.nLf != k.mLfAnz || sp.gruppen != k.HatAusschlussgruppen())
        return false;
    // Field by field (the record has padding): a difference in a field the sums do not read only makes them be
    // summed again.
    const size_t n = sp.lastfaelle.size();
    if (n > k.m_Lastfall.size() || !std::equal(sp.lastfaelle.begin(), sp.lastfaelle.end(), k.m_Lastfall.begin(),
                                               [](const ::Lastfall &a, const ::Lastfall &b) {
                                                   return a.cArt == b.cArt && a.bBelegt == b.bBelegt &&
                                                          a.Einw == b.Einw && a.Feld == b.Feld && a.KLED == b.KLED;
                                               }))
        return false;
    for (const auto &e : sp.einwirkungen) {
        const Einwirkung &jetzt = k.m_Einwirkung[static_cast<size_t>(e[0])];
        if (jetzt.Ausschlussgruppe != e[1] || (jetzt.Brandlast ? 1 : 0) != e[2])
            return false;
    }
    return true;
}

double C1ZadiX::CalcAuflagerEinw(int iEinw, const std::string &modus, int iKnot, int aux1, int aux2, int iErg,
                                 const std::vector<int> *excluded) {
    if (iEinw >= 1) {
        const auto komponente = [iErg](const double *w) { return iErg >= 1 && iErg <= 12 ? w[iErg - 1] : 0.0; };
        if (!plat::ResultCachesEnabled() || iEinw >= 256 || iKnot < 0 || iKnot > 1000 || aux1 < 0 || aux1 >= 65536 ||
            aux2 < 0 || aux2 >= 65536) {
            double w[12] = {};
            CalcXEinw(iEinw, modus, "KNOT", iKnot, 0.0, aux1, aux2, w);
            return komponente(w);
        }
        if (modus.empty())
            return 0.0;
        EinwirkungKnoten &sp = m_EinwirkungKnoten;
        if (sp.stand != KnotErgStand()) {
            sp.werte.clear();
            sp.stand = KnotErgStand();
        }
        // Both sums serve every mode; the action's kind and load cases are kept with them.
        static const Einwirkung kLeer;
        const Einwirkung *e = m_Komb.GetEinwirkungPtr(iEinw);
        const Einwirkung &akt = e ? *e : kLeer;
        const uint64_t schluessel = (static_cast<uint64_t>(iEinw) << 48) | (static_cast<uint64_t>(iKnot) << 32) |
                                    (static_cast<uint64_t>(aux1) << 16) | static_cast<uint64_t>(aux2);
        const auto gleich = [&akt](const EinwirkungKnoten::Summen &s) {
            return s.art == akt.cArt && s.anz == akt.AnzLf && s.lf == akt.Lf;
        };
        double w[12];
        if (const auto it = sp.werte.find(schluessel); it != sp.werte.end() && gleich(it->second)) {
            EinwirkungWaehlen(modus, it->second.pos.data(), it->second.neg.data(), w);
            return komponente(w);
        }
        EinwirkungKnoten::Summen s;
        s.art = akt.cArt;
        s.anz = akt.AnzLf;
        s.lf = akt.Lf;
        EinwirkungSummen(akt, false, iKnot, 0.0, aux1, aux2, s.pos.data(), s.neg.data());
        EinwirkungWaehlen(modus, s.pos.data(), s.neg.data(), w);
        // The reads may have moved the analysis on: what they gave is then not kept.
        if (sp.stand == KnotErgStand())
            sp.werte.insert_or_assign(schluessel, s);
        return komponente(w);
    }
    std::array<double, 3> s{};
    const std::array<double, 3> *gemerkt = nullptr;
    const bool gruppen = m_Komb.HatAusschlussgruppen();
    // Only with exclusion groups does iEinw change the sums: -1 takes a group's largest action, -2 its smallest.
    const uint64_t variante = !gruppen ? 0 : iEinw == -1 ? 1 : iEinw == -2 ? 2 : 3;
    const bool merken = plat::ResultCachesEnabled() && iKnot >= 0 && iKnot < 65536 && aux1 >= 0 && aux1 < 65536 &&
                        aux2 >= 0 && aux2 < 65536 && iErg >= 0 && iErg < 4096;
    AuflagerSummenSpeicher &sp = m_AuflagerSummen;
    AuflagerSummenSpeicher::Liste *liste = nullptr;
    const uint64_t schluessel = (static_cast<uint64_t>(iKnot) << 48) | (static_cast<uint64_t>(aux1) << 32) |
                                (static_cast<uint64_t>(aux2) << 16) | (static_cast<uint64_t>(iErg) << 2) | variante;
    const uint64_t stand = KnotErgStand();
    // The result kind the node values are read for.
    const int ergebnisArt = m_bDynamisch ? -1 : m_iBerechnungsart;
    if (merken) {
        if (sp.stand != stand || sp.ergebnisArt != ergebnisArt || !AuflagerTafelGleich()) {
            sp.listen.clear();
            AuflagerTafelLesen();
            sp.stand = stand;
            sp.ergebnisArt = ergebnisArt;
        }
        for (AuflagerSummenSpeicher::Liste &l : sp.listen)
            if (l.da == (excluded != nullptr) && (!excluded || l.ausgeschlossen == *excluded)) {
                liste = &l;
                break;
            }
        if (liste)
            if (const auto it = liste->werte.find(schluessel); it != liste->werte.end())
                gemerkt = &it->second;
    }
    if (gemerkt) {
        s = *gemerkt;
    } else {
        s = AuflagerSummen(iEinw, iKnot, aux1, aux2, iErg, excluded);
        // The reads may have moved the analysis on: what they gave is then not kept.
        if (merken && sp.stand == KnotErgStand()) {
            if (!liste) {
                AuflagerSummenSpeicher::Liste &l = sp.listen.emplace_back();
                l.da = excluded != nullptr;
                if (excluded)
                    l.ausgeschlossen = *excluded;
                liste = &l;
            }
            liste->werte.emplace(schluessel, s);
        }
    }
    const double max = s[0];
    const double min = s[1];
    const double perm = s[2];
    switch (iEinw) {
    case -1:
        return max;
    case -2:
        return min;
    case -3:
        return std::fabs(min) < std::fabs(max) ? max : min;
    case -4:
        return perm;
    default:
        return 0.0;
    }
}

std::array<double, 3> C1ZadiX::AuflagerSummen(int iEinw, int iKnot, int aux1, int aux2, int iErg,
                                              const std::vector<int> *excluded) {
    const auto ausgeschlossen = [excluded](int a) {
        return excluded && a >= 0 && static_cast<size_t>(a) < excluded->size() &&
               (*excluded)[static_cast<size_t>(a)] == 1;
    };
    const auto brand = [this](int a) {
        const Einwirkung *e = m_Komb.GetEinwirkungPtr(a);
        return e && e->Brandlast;
    };

    // The load cases' values at the node, read once for every action, mode and group.
    const LastfallReihe *gemerkt = KnotenLastfaelle(iKnot, iErg, aux1, aux2);
    const auto knotWert = [&](int lf) {
        const size_t i = static_cast<size_t>(lf);
        return gemerkt && i < gemerkt->da.size() && gemerkt->da[i] ? gemerkt->wert[i]
                                                                   : CalcKnot(iKnot, lf, iErg, aux1, aux2);
    };
    // Each exclusion group contributes once: its largest and its smallest action.
    const bool gruppen = m_Komb.HatAusschlussgruppen();
    std::map<int, double> maxG;
    std::map<int, double> minG;
    if (gruppen) {
        std::map<int, std::pair<double, double>> proEinw;
        for (int lf = 1; lf <= m_Komb.mLfAnz; ++lf) {
            const int a = m_Komb.GetLfEinwirkung(lf);
            const Einwirkung *e = m_Komb.GetEinwirkungPtr(a);
            if (!e || e->Ausschlussgruppe == 0 || ausgeschlossen(a))
                continue;
            const double v = knotWert(lf);
            auto &s = proEinw[a];
            if (v > 0.0)
                s.first += v;
            if (v < 0.0)
                s.second += v;
        }
        for (const auto &[a, s] : proEinw) {
            const int g = m_Komb.GetEinwirkungPtr(a)->Ausschlussgruppe;
            maxG[g] = maxG.count(g) ? std::max(maxG[g], s.first) : s.first;
            minG[g] = minG.count(g) ? std::min(minG[g], s.second) : s.second;
        }
    }

    double max = 0.0;
    double min = 0.0;
    double perm = 0.0;
    std::map<int, bool> gruppeGesehen;
    for (int lf = 1; lf <= m_Komb.mLfAnz; ++lf) {
        const int a = m_Komb.GetLfEinwirkung(lf);
        if (ausgeschlossen(a) || brand(a))
            continue;
        double v = knotWert(lf);
        const Einwirkung *e = m_Komb.GetEinwirkungPtr(a);
        const int g = gruppen && e ? e->Ausschlussgruppe : 0;
        if (g != 0) {
            if (gruppeGesehen[g]) {
                v = 0.0;
            } else {
                gruppeGesehen[g] = true;
                if (iEinw == -1)
                    v = maxG[g];
                else if (iEinw == -2)
                    v = minG[g];
            }
        }
        if (istStaendig(m_Komb.GetLfArt(lf))) {
            max += v;
            min += v;
            perm += v;
        } else if (v > 0.0) {
            max += v;
        } else if (v < 0.0) {
            min += v;
        }
    }
    return {max, min, perm};
}

double C1ZadiX::CalcXKombStabzug(int iStabzug, double x, int iKomb, const std::string &state, int iDir) {
    int iStab = 0;
    double xl = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        return 0.0;
    double w[12];
    CalcXKomb(iKomb, state, "Stab", iStab, xl, 1, 1, w);
    return iDir == 1 ? w[8] : w[7];
}

void C1ZadiX::CalcXKombStabzugZY(int iStabzug, double x, int iKomb, const std::string &state, double &z, double &y) {
    int iStab = 0;
    double xl = 0.0;
    z = y = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        return;
    double w[12];
    CalcXKomb(iKomb, state, "Stab", iStab, xl, 1, 1, w);
    z = w[8];
    y = w[7];
}

void C1ZadiX::MerkeAuflagerbereich(bool an) {
    m_AuflagerbereichGemerkt = AuflagerbereichGemerkt();
    m_AuflagerbereichGemerkt.an = an && plat::ResultCachesEnabled();
}

double C1ZadiX::CalcXKombAuflagerbereich(int iStabzug, double x, int iKomb, const std::string &state, int iDir) {
    int iStab = 0;
    double xl = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        return 0.0;
    const int dir = iDir == 1 ? 1 : 2;
    AuflagerbereichGemerkt &g = m_AuflagerbereichGemerkt;
    int stab = 0;
    double xStab = 0.0;
    const auto gleich = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    AuflagerbereichGemerkt::Ort &o = g.ort[static_cast<size_t>(dir - 1)];
    if (g.an && o.gueltig && o.iStabzug == iStabzug && gleich(o.x, x)) {
        stab = o.stab;
        xStab = o.xStab;
    } else {
        const double links = GetXAnschnitt(iStabzug, iStab, true, dir);
        const double rechts = GetXAnschnitt(iStabzug, iStab, false, dir);
        if (!(links < x && x < rechts)) {
            // The near support of the span that holds x, read on that span's own member at that end. The span's
            // members and ends follow from the geometry and the supports, which stay once the model is filled.
            const FeldKey key{iStabzug, iStab, dir};
            const bool merken = plat::ResultCachesEnabled();
            const auto gemerkt = merken ? m_Auflagerbereich.find(key) : m_Auflagerbereich.end();
            Auflagerbereich bereich;
            if (gemerkt != m_Auflagerbereich.end()) {
                bereich = gemerkt->second;
            } else {
                const FeldSuche f = SucheFeld(iStabzug, iStab, dir);
                const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
                for (int i = 0; i <= m_iStabMax; ++i) {
                    if (!zug.imStab[static_cast<size_t>(i)])
                        continue;
                    if (m_Stab[static_cast<size_t>(i)].ika == f.kL && bereich.stabA == 0)
                        bereich.stabA = i;
                    if (m_Stab[static_cast<size_t>(i)].ike == f.kR)
                        bereich.stabE = i;
                }
                bereich.xs = bereich.stabA ? zug.xa[static_cast<size_t>(bereich.stabA)] : 0.0;
                bereich.xe = bereich.stabE ? zug.xe[static_cast<size_t>(bereich.stabE)] : zug.TL;
                if (merken)
                    m_Auflagerbereich.emplace(key, bereich);
            }
            stab = bereich.stabA;
            if (x - bereich.xs >= 0.5 * (bereich.xe - bereich.xs)) {
                stab = bereich.stabE;
                xStab = m_Stab[static_cast<size_t>(bereich.stabE)].L;
            }
        }
        if (g.an)
            o = {true, iStabzug, x, stab, xStab};
    }
    if (stab <= 0)
        return 0.0;
    double w[12];
    AuflagerbereichGemerkt::Werte &v = g.werte;
    if (g.an && v.gueltig && v.stab == stab && gleich(v.xStab, xStab) && v.iKomb == iKomb && v.stufe == m_iStufe &&
        v.state == state) {
        std::copy(v.w.begin(), v.w.end(), w);
    } else {
        CalcXKomb(iKomb, state, "Stab", stab, xStab, 1, 1, w);
        if (g.an) {
            v.gueltig = true;
            v.stab = stab;
            v.xStab = xStab;
            v.iKomb = iKomb;
            v.stufe = m_iStufe;
            v.state = state; // the text keeps its memory from state to state
            std::copy(w, w + 12, v.w.begin());
        }
    }
    return iDir == 1 ? w[8] : w[7];
}

double C1ZadiX::CalcXZBemessung(int, int, const std::string &, int iStab, double, int, int, double *out1,
                                double *out2) {
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::CalcXZ, unzul. Parameter iStab");
    if (out1)
        *out1 = 0.0;
    if (out2)
        *out2 = 0.0;
    return 0.0;
}

void C1ZadiX::CalcXG() {}

double C1ZadiX::ZustandsExtremaRek(int iTyp, int iErg, int iStab, double xa, double xe, int aux1, int aux2, int n,
                                   int iStufe, int nStufen, double *wert, int *iKomb, std::string *state) {
    const double h = (xe - xa) / n;
    const int stufe = iStufe + 1;
    const std::string typ = "Stab";
    double f0 = 0.0;
    double f1 = 0.0;
    double f2 = 0.0;
    double x1 = xa;
    for (int i = 0; i <= n - 2; ++i) {
        const double x0 = xa + i * h;
        x1 = xa + (i + 1) * h;
        const double x2 = xa + (i + 2) * h;
        if (i == 0) {
            f0 = CalcXZ(iTyp, 1, typ, iStab, x0, iErg, aux1, aux2, iKomb, state);
            f1 = CalcXZ(iTyp, 1, typ, iStab, x1, iErg, aux1, aux2, iKomb, state);
        } else {
            // x0 and x1 are the last step's x1 and x2, bit for bit: asked again, the table answers what it
            // answered then.
            f0 = f1;
            f1 = f2;
        }
        f2 = CalcXZ(iTyp, 1, typ, iStab, x2, iErg, aux1, aux2, iKomb, state);
        const bool extrem =
            iTyp == 1 ? (f1 > 1.0000001 * f0 && f1 > 1.0000001 * f2) : (1.0000001 * f0 > f1 && 1.0000001 * f2 > f1);
        if (extrem) {
            if (stufe < nStufen)
                return ZustandsExtremaRek(iTyp, iErg, iStab, x0, x2, aux1, aux2, n, stufe, nStufen, wert, iKomb, state);
            *wert = f1;
            return x1;
        }
    }
    if (stufe == 1) {
        *wert = 0.0;
        return -1.0;
    }
    *wert = f1;
    return x1;
}

int C1ZadiX::ZustandsExtrema(int iTyp, int iErg, int iStab, int aux1, int aux2, double *x, double *wert, int *iKomb,
                             std::string *state) {
    state->clear();
    *iKomb = 0;
    *x = 0.0;
    *wert = 0.0;
    if (iStab < 0 || iStab > m_iStabMax)
        return 0;
    if (iTyp != 1 && iTyp != 2)
        iTyp = 1;
    double best = iTyp == 1 ? -9999999.0 : 9999999.0;
    double xBest = 0.0;
    const double L = m_Stab[static_cast<size_t>(iStab)].L;
    if (L <= 0.001)
        return 0;
    double xs = 0.0;
    int durchgaenge = 0;
    int funde = 0;
    for (;;) {
        ++durchgaenge;
        double v = 0.0;
        int k = 0;
        std::string s;
        const double xf = ZustandsExtremaRek(iTyp, iErg, iStab, xs, L, aux1, aux2, 10, 0, 3, &v, &k, &s);
        if (xf < 0.0 || xf > L)
            break;
        ++funde;
        bool halt = false;
        if (iTyp == 1 ? v > best : v < best) {
            best = v;
            *iKomb = k;
            *state = s;
            xBest = xf;
        } else if (durchgaenge > 3) {
            halt = true;
        }
        xs = xf + 0.9 * (L / 10.0);
        if (xs > 0.999 * L || halt)
            break;
    }
    *wert = best;
    *x = xBest;
    return funde > 0 ? 1 : 0;
}
