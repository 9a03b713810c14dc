#include "quarn/analysis/CombinationValues.h"

#include "platform/ResultCaches.h"
#include "quarn/analysis/GirderInterface.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/analysis/SupportTorsion.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace quarn {

namespace {

constexpr int kEntries = 42; // entries per combination the table holds

[[noreturn]] void NoFactor(int lf, int k) {
    throw std::logic_error("selection text without a factor for load case " + std::to_string(lf) + " in combination " +
                           std::to_string(k));
}

// The factor of an entry by the selection text. A used position holding neither "1" nor "0" is a caller's fault.
inline float Factor(std::string_view text, int lf, float upper, float lower, int k) {
    const char c = lf >= 1 && static_cast<size_t>(lf) <= text.size() ? text[static_cast<size_t>(lf - 1)] : ' ';
    if (c == '1')
        return upper;
    if (c == '0')
        return lower;
    NoFactor(lf, k);
}

template <class F> float BySelection(int k, std::string_view text, const F &value) {
    if (k < 1 || k > 1000) // no combination stored: no value
        return 0.0f;
    const auto &kt = blk::KOMBTAB;
    const int entries = kt.ANZ(k);
    if (entries > kEntries) // beyond the table: its checked access reports it
        static_cast<void>(kt.LF(kEntries + 1, k));
    // Entry m of combination k lies at (m − 1) + 42·(k − 1) in each column.
    const size_t at = static_cast<size_t>(kEntries) * static_cast<size_t>(k - 1);
    const int32_t *lfs = &kt.LF.data[at];
    const float *up = &kt.GA_O.data[at], *down = &kt.GA_U.data[at], *psis = &kt.KSI.data[at];
    float sum = 0.0f;
    for (int m = 0; m < entries; ++m) {
        const int lf = lfs[m];
        sum += Factor(text, lf, up[m], down[m], k) * value(lf) * psis[m];
    }
    return sum;
}

bool Is(std::string_view text, std::string_view word) {
    if (text.empty() || word.empty() || text[0] != word[0])
        return text.empty() && word.empty();
    size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.substr(0, n) == word;
}

// By the text, or "max" / "min" choosing the factor by the sign of each value.
template <class F> float ByTextOrExtreme(int k, std::string_view text, F value) {
    const auto &kt = blk::KOMBTAB;
    if (k < 1 || k > 1000)
        return 0.0f;
    const bool max = Is(text, "max");
    const bool min = !max && Is(text, "min");
    if (!max && !min)
        return BySelection(k, text, value);
    float sum = 0.0f;
    for (int m = 1; m <= kt.ANZ(k); ++m) {
        const float v = value(kt.LF(m, k));
        const bool upper = max ? v >= 0.0f : v <= 0.0f;
        sum += (upper ? kt.GA_O(m, k) : kt.GA_U(m, k)) * v * kt.KSI(m, k);
    }
    return sum;
}

// Per combination kind: the load-case values the last extreme of the kind asked for and, under them, the sums A
// and B of each combination of the kind in table order.
struct KindSums {
    bool set = false;
    std::bitset<65> known;
    std::array<float, 65> values{};
    std::vector<int> combinations;
    std::vector<float> a, b;
};

struct SumsKept {
    int scopes = 0;
    std::array<KindSums, 6> kinds; // kinds 1 to 5
};

SumsKept &Kept() {
    static SumsKept kept;
    return kept;
}

bool SameBits(float x, float y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// The extreme over the combinations of one kind: per combination the largest (A) and the smallest (B) sum.
float Extreme(int kind, int mode, FixedText<64> &text, int &k, const std::function<float(int)> &value) {
    const auto &kt = blk::KOMBTAB;
    float best = mode == 1 ? -9999990.0f : 9999990.0f;
    // The combinations share their load cases: each load case's value is computed once per call.
    const bool keep = plat::ResultCachesEnabled();
    std::array<float, 65> kept{};
    std::bitset<65> known;
    bool outside = false; // a load case number outside 1..64, whose value is not kept
    const auto valueOf = [&](int lf) {
        if (!keep || lf < 1 || lf > 64) {
            outside = true;
            return value(lf);
        }
        if (!known[static_cast<size_t>(lf)]) {
            kept[static_cast<size_t>(lf)] = value(lf);
            known.set(static_cast<size_t>(lf));
        }
        return kept[static_cast<size_t>(lf)];
    };
    // The governing combination and whether its sum A (else B) governs; its text is formed once at the end.
    int governing = 0;
    bool byA = true;
    const auto consider = [&](int c, float a, float b) {
        if (mode == 1) {
            if (a >= std::max(b, best)) {
                best = a;
                governing = c;
                byA = true;
            } else if (b >= std::max(a, best)) {
                best = b;
                governing = c;
                byA = false;
            }
        } else {
            if (a <= std::min(b, best)) {
                best = a;
                governing = c;
                byA = true;
            }
            if (b <= std::min(a, best)) {
                best = b;
                governing = c;
                byA = false;
            }
        }
    };
    // The sums of the last call of this kind serve again when every load-case value they were formed from is
    // the same.
    KindSums *sums =
        keep && Kept().scopes > 0 && kind >= 1 && kind <= 5 ? &Kept().kinds[static_cast<size_t>(kind)] : nullptr;
    bool same = sums && sums->set;
    for (int lf = 1; same && lf <= 64; ++lf)
        if (sums->known[static_cast<size_t>(lf)] && !SameBits(valueOf(lf), sums->values[static_cast<size_t>(lf)]))
            same = false;
    if (same) {
        for (size_t n = 0; n < sums->combinations.size(); ++n)
            consider(sums->combinations[n], sums->a[n], sums->b[n]);
    } else {
        if (sums) {
            sums->set = false;
            sums->combinations.clear();
            sums->a.clear();
            sums->b.clear();
        }
        for (int c = 1; c <= blk::EINWIRKUNG.NKOMB; ++c) {
            if (kt.ART(c) != kind)
                continue;
            const int entries = kt.ANZ(c);
            if (entries > kEntries)
                ThrowIndexOutOfRange(kEntries + 1, 1, kEntries);
            // Entry m of combination c lies at (m − 1) + 42·(c − 1) in each column; c is checked by ART above.
            const size_t at = static_cast<size_t>(kEntries) * static_cast<size_t>(c - 1);
            const int32_t *lfs = &kt.LF.data[at];
            const float *up = &kt.GA_O.data[at], *down = &kt.GA_U.data[at], *psis = &kt.KSI.data[at];
            float a = 0.0f, b = 0.0f;
            for (int m = 0; m < entries; ++m) {
                const float v = valueOf(lfs[m]);
                const float psi = psis[m];
                const bool positive = v >= 0.0f;
                a += (positive ? up[m] : down[m]) * v * psi;
                b += (positive ? down[m] : up[m]) * v * psi;
            }
            consider(c, a, b);
            if (sums) {
                sums->combinations.push_back(c);
                sums->a.push_back(a);
                sums->b.push_back(b);
            }
        }
        if (sums && !outside) {
            sums->known = known;
            sums->values = kept;
            sums->set = true;
        }
    }
    if (governing > 0) {
        // "1" where the sum takes the upper factor, "0" where the lower and for load cases outside the combination.
        FixedText<64> t(std::string(64, '0'));
        for (int m = 1; m <= kt.ANZ(governing); ++m) {
            const int lf = kt.LF(m, governing);
            if (lf >= 1 && lf <= 64)
                t(lf) = (valueOf(lf) >= 0.0f) == byA ? '1' : '0';
        }
        text = t;
        k = governing;
    }
    return best;
}

// The load-case values at the design points while a VariantValuesKept lives: per point and quantity (0 moment,
// 1 torsion, 2 shear) each load case's value once. An entry counts for the scope whose number it carries.
struct PointValues {
    static constexpr int kSpans = 20, kPoints = 50;
    struct Quantity {
        unsigned scope = 0;
        std::bitset<65> known;
        std::array<float, 65> values{};
    };
    int scopes = 0;
    unsigned scope = 0;
    std::vector<std::array<Quantity, 3>> points;

    Quantity *At(int c, int i, int n) {
        if (scopes == 0 || i < 1 || i > kSpans || n < 1 || n > kPoints || c < 0 || c > 2)
            return nullptr;
        if (points.empty())
            points.resize(static_cast<size_t>(kSpans * kPoints));
        Quantity &q = points[static_cast<size_t>((i - 1) * kPoints + n - 1)][static_cast<size_t>(c)];
        if (q.scope != scope) {
            q.scope = scope;
            q.known.reset();
        }
        return &q;
    }
};

PointValues &Points() {
    static PointValues points;
    return points;
}

float ComputePointValue(int c, int i, int n, int lf) {
    const auto &sw = blk::SCHNITTWERTE;
    const float l = SpanLength(i), x = sw.XPKT(i, n);
    return c == 0   ? FELDMX(i, lf, sw.MLFA(i, lf), sw.MLFE(i, lf), l, x)
           : c == 1 ? DTR_CALCQXFELD(lf, i, x)
                    : FELDQX(i, lf, sw.QLFA(i, lf), sw.QLFE(i, lf), l, x);
}

// Hands sum the load-case values at design point n of span i as a callable of the load case, kept values where
// a VariantValuesKept lives.
inline float KeptPointValue(PointValues::Quantity *kept, int quantity, int i, int n, int lf) {
    if (!kept || lf < 1 || lf > 64)
        return ComputePointValue(quantity, i, n, lf);
    float &v = kept->values[static_cast<size_t>(lf)];
    if (!kept->known[static_cast<size_t>(lf)]) {
        v = ComputePointValue(quantity, i, n, lf);
        kept->known.set(static_cast<size_t>(lf));
    }
    return v;
}

template <class Sum> float AtPoint(int quantity, int i, int n, const Sum &sum) {
    PointValues::Quantity *kept = plat::ResultCachesEnabled() ? Points().At(quantity, i, n) : nullptr;
    return sum([&](int lf) { return KeptPointValue(kept, quantity, i, n, lf); });
}

// The running sums of moment, torsion and shear of the sign variant last walked, after each entry. The next
// pattern of the same combination at the same point differs only from some entry on (patterns run with the last
// entry fastest): the sums up to there serve again, formed by the same additions in the same order.
struct WalkSums {
    unsigned scope = 0;
    int i = 0, n = 0, k = 0, m = -1;
    std::array<uint8_t, kEntries> pattern{};
    std::array<std::array<float, kEntries + 1>, 3> after{};
};

WalkSums &Walk() {
    static WalkSums walk;
    return walk;
}

// Whether every entry of combination k has a load case of its own within 1 … 64, so that its factor is the
// pattern's (a selection text holds one factor per load case).
bool OwnCases(int k) {
    const auto &kt = blk::KOMBTAB;
    const int entries = kt.ANZ(k);
    if (entries < 0 || entries > kEntries)
        return false;
    std::bitset<65> used;
    for (int m = 1; m <= entries; ++m) {
        const int lf = kt.LF(m, k);
        if (lf < 1 || lf > 64 || used[static_cast<size_t>(lf)])
            return false;
        used.set(static_cast<size_t>(lf));
    }
    return true;
}

// The combinations of kind <= highest kind in table order with the number of patterns before each, while a
// VariantValuesKept lives (the table stays as it is meanwhile).
struct VariantIndex {
    unsigned scope = 0;
    int highestKind = 0;
    std::vector<int> combinations;
    std::vector<int64_t> before;
};

int64_t PatternCount(int c) {
    return int64_t{1} << std::clamp(blk::KOMBTAB.ANZ(c), 0, kEntries);
}

// The combination whose patterns hold variant v (from 1) and the patterns of the combinations before it; 0 when
// there is none.
int VariantCombination(int64_t v, int highestKind, int64_t &before) {
    const auto &kt = blk::KOMBTAB;
    before = 0;
    if (Points().scopes == 0 || !plat::ResultCachesEnabled()) {
        for (int c = 1; c <= blk::EINWIRKUNG.NKOMB; ++c) {
            if (kt.ART(c) > highestKind)
                continue;
            const int64_t count = PatternCount(c);
            if (v > before && v <= before + count)
                return c;
            before += count;
        }
        return 0;
    }
    static VariantIndex index;
    if (index.scope != Points().scope || index.highestKind != highestKind) {
        index.scope = Points().scope;
        index.highestKind = highestKind;
        index.combinations.clear();
        index.before.clear();
        int64_t sum = 0;
        for (int c = 1; c <= blk::EINWIRKUNG.NKOMB; ++c) {
            if (kt.ART(c) > highestKind)
                continue;
            index.combinations.push_back(c);
            index.before.push_back(sum);
            sum += PatternCount(c);
        }
        index.before.push_back(sum);
    }
    if (v < 1 || index.combinations.empty() || v > index.before.back())
        return 0;
    // The last combination whose patterns start before v.
    const auto it = std::lower_bound(index.before.begin(), index.before.end() - 1, v) - 1;
    const size_t j = static_cast<size_t>(it - index.before.begin());
    before = index.before[j];
    return index.combinations[j];
}

// Moment, torsion and shear at design point n of span i under pattern `pattern` of combination k, from the kept
// load-case values; the walk's running sums are taken up to the first entry whose factor changed.
void WalkedSums(int i, int n, int k, const std::array<uint8_t, kEntries> &pattern, float &M, float &T, float &V) {
    const auto &kt = blk::KOMBTAB;
    const int m = kt.ANZ(k);
    WalkSums &w = Walk();
    int from = 0;
    if (w.scope == Points().scope && w.i == i && w.n == n && w.k == k && w.m == m) {
        while (from < m && w.pattern[static_cast<size_t>(from)] == pattern[static_cast<size_t>(from)])
            ++from;
    } else {
        w.scope = Points().scope;
        w.i = i;
        w.n = n;
        w.k = k;
        w.m = m;
        for (auto &a : w.after)
            a[0] = 0.0f;
    }
    const size_t at = static_cast<size_t>(kEntries) * static_cast<size_t>(k - 1);
    const int32_t *lfs = &kt.LF.data[at];
    const float *up = &kt.GA_O.data[at], *down = &kt.GA_U.data[at], *psis = &kt.KSI.data[at];
    for (int c = 0; c < 3; ++c) {
        PointValues::Quantity *kept = Points().At(c, i, n);
        auto &after = w.after[static_cast<size_t>(c)];
        for (int p = from; p < m; ++p) {
            const float f = pattern[static_cast<size_t>(p)] ? up[p] : down[p];
            after[static_cast<size_t>(p + 1)] =
                after[static_cast<size_t>(p)] + f * KeptPointValue(kept, c, i, n, lfs[p]) * psis[p];
        }
    }
    std::copy(pattern.begin(), pattern.begin() + m, w.pattern.begin());
    M = w.after[0][static_cast<size_t>(m)];
    T = w.after[1][static_cast<size_t>(m)];
    V = w.after[2][static_cast<size_t>(m)];
}

} // namespace

float LoadCaseValueAtPoint(int quantity, int i, int n, int lf) {
    return AtPoint(quantity, i, n, [lf](const auto &value) { return value(lf); });
}

float CombineAtPoint(int quantity, int i, int n, std::string_view text, int k) {
    return AtPoint(quantity, i, n, [&](const auto &value) { return BySelection(k, text, value); });
}

VariantValuesKept::VariantValuesKept() {
    if (Points().scopes++ == 0)
        ++Points().scope;
}

VariantValuesKept::~VariantValuesKept() {
    --Points().scopes;
}

CombinationSumsKept::CombinationSumsKept() {
    ++Kept().scopes;
}

CombinationSumsKept::~CombinationSumsKept() {
    if (--Kept().scopes == 0)
        for (KindSums &k : Kept().kinds)
            k = KindSums{};
}

float CombineBySelection(int k, std::string_view text, const std::function<float(int lf)> &value) {
    return BySelection(k, text, value);
}

float ExtremeOverKind(int kind, int mode, FixedText<64> &text, int &k, const std::function<float(int lf)> &value) {
    return Extreme(kind, mode, text, k, value);
}

float SpanLength(int i) {
    const auto &st = blk::STEUERUNG;
    return st.XAUFL(st.IAUFL_R(i)) - st.XAUFL(st.IAUFL_L(i));
}

float KOMBMBL(int s, std::string_view text, int k) {
    return BySelection(k, text, [s](int lf) { return s >= 2 ? blk::SCHNITTWERTE.MLFE(s - 1, lf) : 0.0f; });
}

float KOMBMBR(int s, std::string_view text, int k) {
    return BySelection(k, text,
                       [s](int lf) { return s <= blk::STEUERUNG.NFELD ? blk::SCHNITTWERTE.MLFA(s, lf) : 0.0f; });
}

float KOMBAUFZ(int s, std::string_view text, int k) {
    return BySelection(k, text, [s](int lf) { return blk::SCHNITTWERTE.ALF(s, lf); });
}

float KOMBMX(int i, int n, std::string_view text, int k) {
    return AtPoint(0, i, n, [&](const auto &value) { return ByTextOrExtreme(k, text, value); });
}

float KOMBQX(int i, int n, std::string_view text, int k) {
    return AtPoint(2, i, n, [&](const auto &value) { return ByTextOrExtreme(k, text, value); });
}

float MX_LFK(int i, float x, int kind, int mode, FixedText<64> &text, int &k) {
    const auto &sw = blk::SCHNITTWERTE;
    const float l = SpanLength(i);
    return Extreme(kind, mode, text, k, [&](int lf) { return FELDMX(i, lf, sw.MLFA(i, lf), sw.MLFE(i, lf), l, x); });
}

float QX_LFK(int i, float x, int kind, int mode, FixedText<64> &text, int &k) {
    const auto &sw = blk::SCHNITTWERTE;
    const float l = SpanLength(i);
    return Extreme(kind, mode, text, k, [&](int lf) { return FELDQX(i, lf, sw.QLFA(i, lf), sw.QLFE(i, lf), l, x); });
}

void FINDE_KOMB_I1(int m, int64_t j, std::span<uint8_t> pattern) {
    const uint64_t bits = static_cast<uint64_t>(j - 1);
    for (int p = 1; p <= m && static_cast<size_t>(p) <= pattern.size(); ++p) {
        const int shift = m - p;
        const bool one = shift < 64 && ((bits >> shift) & 1u) != 0;
        pattern[static_cast<size_t>(p - 1)] = one ? 0 : 1;
    }
}

int IFINDNEXTSCHNITTGRKOMB(int64_t v, int i, int n, int flag, int highestKind, float &M, float &V, float &zero,
                           float &T, int &k, FixedText<64> &text) {
    const auto &kt = blk::KOMBTAB;
    M = V = zero = T = 0.0f;
    int64_t before = 0;
    const int found = VariantCombination(v, highestKind, before);
    if (found == 0)
        return 1;
    const int m = std::clamp(kt.ANZ(found), 0, kEntries);
    std::array<uint8_t, kEntries> pattern{};
    FINDE_KOMB_I1(m, v - before, std::span<uint8_t>(pattern.data(), static_cast<size_t>(m)));
    for (int p = 1; p <= m; ++p) {
        const int lf = kt.LF(p, found);
        if (lf >= 1 && lf <= 64)
            text(lf) = pattern[static_cast<size_t>(p - 1)] ? '1' : '0';
    }
    if (plat::ResultCachesEnabled() && Points().scopes > 0 && OwnCases(found)) {
        WalkedSums(i, n, found, pattern, M, T, V);
    } else {
        M = CombineAtPoint(0, i, n, text.View(), found);
        T = CombineAtPoint(1, i, n, text.View(), found);
        V = CombineAtPoint(2, i, n, text.View(), found);
    }
    if (flag == 1) {
        const float a = blk::SCHNITTWERTE.MMAXU(i, n), b = blk::SCHNITTWERTE.MMINU(i, n);
        M = std::fabs(b) > std::fabs(a) ? b : a;
    }
    k = found;
    return 0;
}

std::optional<float> ExtremeOfCombination(int k, bool largest, const std::function<float(int lf)> &value) {
    if (k < 1 || k > 1000)
        return std::nullopt;
    const auto &kt = blk::KOMBTAB;
    const int entries = kt.ANZ(k);
    if (entries < 0 || entries > 42)
        return std::nullopt;
    std::bitset<65> used;
    for (int m = 1; m <= entries; ++m) {
        const int lf = kt.LF(m, k);
        if (lf < 1 || lf > 64 || used[static_cast<size_t>(lf)])
            return std::nullopt;
        used.set(static_cast<size_t>(lf));
    }
    // Each term as the pattern's sum forms it; rounded addition never falls when a term grows, so the sum of the
    // larger terms is the largest of the patterns' sums.
    float sum = 0.0f;
    for (int m = 1; m <= entries; ++m) {
        const float v = value(kt.LF(m, k));
        const float up = kt.GA_O(m, k) * v * kt.KSI(m, k);
        const float down = kt.GA_U(m, k) * v * kt.KSI(m, k);
        sum += largest ? std::max(up, down) : std::min(up, down);
    }
    return sum;
}

float KOMBMG(int i, int n) {
    const auto &sw = blk::SCHNITTWERTE;
    const float l = SpanLength(i), x = sw.XPKT(i, n);
    float sum = 0.0f;
    for (int lf = 1; lf <= 42; ++lf)
        if ((blk::EINWIRKUNG.LFART(lf) & 0xFF) == 'G')
            sum += FELDMX(i, lf, sw.MLFA(i, lf), sw.MLFE(i, lf), l, x);
    return blk::NACHWEISE.GAMMA_G_UNGUENSTIG * sum;
}

} // namespace quarn
