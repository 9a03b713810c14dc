#include "quarn/analysis/Extremes.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/FileUnits.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn {

namespace {

constexpr int kLoadCases = 42;

// Values of one quantity per load case 1..42 (0 beyond).
using CaseValues = std::array<float, kLoadCases + 1>;

// How a load-case value picks its factor: with a zero band (|v| <= 0.001 adds nothing) or by sign alone.
enum class SignBand { Zero, Sign };

bool Upper(float v, SignBand band, bool forMax) {
    if (band == SignBand::Zero && std::fabs(v) <= 0.001f)
        return false;
    const bool positive = band == SignBand::Zero ? v > 0.001f : v >= 0.0f;
    return forMax ? positive : !positive;
}

float Value(const CaseValues &v, int lf) {
    return lf >= 1 && lf <= kLoadCases ? v[static_cast<size_t>(lf)] : 0.0f;
}

// Largest and smallest sum of combination k; the band is a template argument so the loop holds no test of it.
template <SignBand band> void SumsIn(int k, const CaseValues &values, float &max, float &min) {
    const auto &kt = blk::KOMBTAB;
    max = min = 0.0f;
    constexpr int kEntries = 42; // entries per combination the table holds
    const int entries = kt.ANZ(k);
    if (entries > kEntries)
        ThrowIndexOutOfRange(kEntries + 1, 1, kEntries);
    // Entry m of combination k lies at (m − 1) + 42·(k − 1) in each column; k is checked by ANZ above.
    const size_t at = static_cast<size_t>(kEntries) * static_cast<size_t>(k - 1);
    const int32_t *lfs = &kt.LF.data[at];
    const float *up = &kt.GA_O.data[at], *down = &kt.GA_U.data[at], *psis = &kt.KSI.data[at];
    for (int m = 0; m < entries; ++m) {
        const float v = Value(values, lfs[m]);
        if (band == SignBand::Zero && std::fabs(v) <= 0.001f)
            continue;
        const float psi = psis[m];
        max += (Upper(v, band, true) ? up[m] : down[m]) * v * psi;
        min += (Upper(v, band, false) ? up[m] : down[m]) * v * psi;
    }
}

void Sums(int k, const CaseValues &values, SignBand band, float &max, float &min) {
    if (band == SignBand::Zero)
        SumsIn<SignBand::Zero>(k, values, max, min);
    else
        SumsIn<SignBand::Sign>(k, values, max, min);
}

// The selection text of the maximum or the minimum of combination k: 42 characters and 22 blanks, blank where a
// load case is not in the combination.
FixedText<64> Text(int k, const CaseValues &values, SignBand band, bool forMax) {
    const auto &kt = blk::KOMBTAB;
    FixedText<64> t;
    for (int m = 1; m <= kt.ANZ(k); ++m) {
        const int lf = kt.LF(m, k);
        if (lf >= 1 && lf <= kLoadCases)
            t(lf) = Upper(Value(values, lf), band, forMax) ? '1' : '0';
    }
    return t;
}

// Running extreme with its combination: the first combination always takes it, later ones on ties.
struct ExtremeValue {
    bool set = false;
    float value = 0.0f;
    int k = 0;
    void TakeMax(float v, int comb) {
        if (!(set && v < value)) // NaN takes it too
            Take(v, comb);
    }
    void TakeMin(float v, int comb) {
        if (!(set && v > value))
            Take(v, comb);
    }
    void Take(float v, int comb) {
        set = true;
        value = v;
        k = comb;
    }
};

bool UltimateKind(int k) {
    const int art = blk::KOMBTAB.ART(k);
    return art == 1 || art == 2;
}

struct Result {
    ExtremeValue max, min;
    FixedText<64> tmax, tmin;

    // Into the fields of a design point; without any combination the start values ∓9999.99 stay.
    void StoreAt(float &vmax, float &vmin, int32_t &kmax, int32_t &kmin, FixedText<64> &txmax,
                 FixedText<64> &txmin) const {
        vmax = max.set ? max.value : -9999.99f;
        vmin = min.set ? min.value : 9999.99f;
        kmax = max.k;
        kmin = min.k;
        txmax = tmax;
        txmin = tmin;
    }
};

// Extremes of one quantity over the combinations [k1, k2] that the filter admits.
template <class Filter> Result Over(const CaseValues &values, SignBand band, int k1, int k2, Filter admit) {
    Result r;
    for (int k = k1; k <= k2; ++k) {
        if (!admit(k))
            continue;
        float mx = 0.0f, mn = 0.0f;
        Sums(k, values, band, mx, mn);
        r.max.TakeMax(mx, k);
        r.min.TakeMin(mn, k);
    }
    // The texts of the governing combinations, formed once.
    if (r.max.set)
        r.tmax = Text(r.max.k, values, band, true);
    if (r.min.set)
        r.tmin = Text(r.min.k, values, band, false);
    return r;
}

Result UltimateOver(const CaseValues &values, SignBand band) {
    return Over(values, band, 1, blk::EINWIRKUNG.NKOMB, UltimateKind);
}

template <class F> CaseValues PerCase(F f) {
    CaseValues v{};
    for (int lf = 1; lf <= kLoadCases; ++lf)
        v[static_cast<size_t>(lf)] = f(lf);
    return v;
}

char Letter(int e) {
    return blk::EINWIRKUNG.ART(e)(1);
}

char CaseLetter(int lf) {
    return static_cast<char>(blk::EINWIRKUNG.LFART(lf) & 0xFF);
}

// Sums over the load cases of action e: a permanent one adds to both, any other by its sign.
void ActionSums(int e, const CaseValues &values, float &max, float &min) {
    const auto &ew = blk::EINWIRKUNG;
    max = min = 0.0f;
    for (int m = 1; m <= ew.ANZLF(e); ++m) {
        const int lf = ew.LF(m, e);
        const float v = Value(values, lf);
        const char c = CaseLetter(lf);
        if (c == 'G' || c == 'g') {
            max += v;
            min += v;
        } else {
            if (v >= 0.0f)
                max += v;
            if (v <= 0.0f)
                min += v;
        }
    }
}

CaseValues Reactions(int s) {
    return PerCase([s](int lf) { return blk::SCHNITTWERTE.ALF(s, lf); });
}
CaseValues SupportMoments(int s) {
    return PerCase([s](int lf) { return blk::SCHNITTWERTE.AMLF(s, lf); });
}
CaseValues MomentsLeft(int s) {
    return PerCase([s](int lf) { return s >= 2 ? blk::SCHNITTWERTE.MLFE(s - 1, lf) : 0.0f; });
}
CaseValues MomentsRight(int s) {
    return PerCase([s](int lf) { return s <= blk::STEUERUNG.NFELD ? blk::SCHNITTWERTE.MLFA(s, lf) : 0.0f; });
}

bool InGroup(int e) {
    const auto &g = blk::KOMBREGEL.GRUPPE;
    for (int r = 1; r <= 20; ++r)
        for (int m = 1; m <= std::min(g(2, r), 20); ++m)
            if (g(2 + m, r) == e)
                return true;
    return false;
}

} // namespace

int FELDMQ() {
    auto &sw = blk::SCHNITTWERTE;
    auto &ex = blk::EXTREMWERTE;
    const auto &st = blk::STEUERUNG;
    const int supports = st.NFELD + 1;

    // 1. Support moments left and right of every support.
    for (int s = 1; s <= supports; ++s) {
        const Result left = UltimateOver(MomentsLeft(s), SignBand::Zero);
        const Result right = UltimateOver(MomentsRight(s), SignBand::Zero);
        sw.MSLMAX(s) = left.max.set ? left.max.value : -99999.9f;
        sw.MSLMIN(s) = left.min.set ? left.min.value : 99999.9f;
        sw.KMSLMIN(s) = left.min.k;
        ex.TMSLMIN(s) = left.tmin;
        sw.MSRMAX(s) = right.max.set ? right.max.value : -99999.9f;
        sw.MSRMIN(s) = right.min.set ? right.min.value : 99999.9f;
        sw.KMSRMIN(s) = right.min.k;
        ex.TMSRMIN(s) = right.tmin;
    }

    // 2. and 3. Moments and shears at the design points: each load case's value once per point.
    for (int i = 1; i <= st.NFELD; ++i) {
        const float l = SpanLength(i);
        ExtremeValue spanMax;
        for (int p = 1; p <= sw.NPKT(i); ++p) {
            const float x = sw.XPKT(i, p);
            const CaseValues m = PerCase([&](int lf) { return FELDMX(i, lf, sw.MLFA(i, lf), sw.MLFE(i, lf), l, x); });
            const CaseValues q = PerCase([&](int lf) { return FELDQX(i, lf, sw.QLFA(i, lf), sw.QLFE(i, lf), l, x); });
            const Result rm = UltimateOver(m, SignBand::Zero);
            const Result rq = UltimateOver(q, SignBand::Zero);
            rm.StoreAt(sw.MMAXP(i, p), sw.MMINP(i, p), sw.KMMAXP(i, p), sw.KMMINP(i, p), ex.TMMAXP(i, p),
                       ex.TMMINP(i, p));
            rq.StoreAt(sw.QMAXP(i, p), sw.QMINP(i, p), sw.KQMAXP(i, p), sw.KQMINP(i, p), ex.TQMAXP(i, p),
                       ex.TQMINP(i, p));
            if (rm.max.set && (!spanMax.set || rm.max.value > spanMax.value)) {
                spanMax.set = true;
                spanMax.value = rm.max.value;
                sw.KFELDMAX(i) = rm.max.k;
                ex.TFELDMAX(i) = rm.tmax;
            }
        }
    }

    // 4. Support reactions and moments by sign alone, without combination numbers.
    for (int s = 1; s <= supports; ++s) {
        const Result a = UltimateOver(Reactions(s), SignBand::Sign);
        const Result m = UltimateOver(SupportMoments(s), SignBand::Sign);
        sw.ALKMAX(s) = a.max.set ? a.max.value : -9999.99f;
        sw.ALKMIN(s) = a.min.set ? a.min.value : 9999.99f;
        sw.AMKMAX(s) = m.max.set ? m.max.value : -9999.99f;
        sw.AMKMIN(s) = m.min.set ? m.min.value : 9999.99f;
    }

    // 5. Deflections over the deflection combinations, any kind.
    const auto &lf = blk::LASTFALL;
    for (int i = 1; i <= st.NFELD; ++i) {
        for (int p = 1; p <= sw.NPKT(i); ++p) {
            const CaseValues w = PerCase([&](int c) { return ex.WLF(i, p, c); });
            const Result r = Over(w, SignBand::Sign, std::max(lf.KDURCHB1, 1), std::min(lf.KDURCHB2, blk::EINWIRKUNG.NKOMB),
                                  [](int) { return true; });
            sw.WMAXP(i, p) = r.max.set ? r.max.value : -9999.99f;
            sw.WMINP(i, p) = r.min.set ? r.min.value : 9999.99f;
            ex.KWMAXP(i, p) = r.max.k;
            ex.TWMAXP(i, p) = r.tmax;
        }
    }

    // 6. Developer listing.
    if (!UnitKeepsLines(st.IULIST))
        return 0;
    for (int s = 1; s <= supports; ++s) {
        WriteListing(Printf("extr. Stütz-Mom /links %4d%12.3f%12.3f%6d", s, sw.MSLMAX(s), sw.MSLMIN(s), sw.KMSLMIN(s)));
        WriteListing(Printf("extr. Stütz-Mom./rechts%4d%12.3f%12.3f%6d", s, sw.MSRMAX(s), sw.MSRMIN(s), sw.KMSRMIN(s)));
    }
    for (int i = 1; i <= st.NFELD; ++i) {
        WriteListing(Printf("extr. Feld-Momente %4d", i));
        for (int p = 1; p <= sw.NPKT(i); ++p)
            WriteListing(Printf("%4d%8.3f%12.3f%6d%12.3f%6d%12.3f%12.3f", p, sw.XPKT(i, p), sw.MMAXP(i, p), sw.KMMAXP(i, p),
                           sw.MMINP(i, p), sw.KMMINP(i, p), sw.QMAXP(i, p), sw.QMINP(i, p)));
    }
    return 0;
}

void AUFLMAXMINPROEINW(int s, int e, int quantity, float &max, float &min) {
    const auto &sw = blk::SCHNITTWERTE;
    max = min = 0.0f;
    if (e == 21) {
        if (quantity == 1) {
            max = sw.ALKMAX(s);
            min = sw.ALKMIN(s);
        } else if (quantity == 2) {
            max = sw.AMKMAX(s);
            min = sw.AMKMIN(s);
        }
        return;
    }
    if (e < 1 || e > 20)
        return;
    const char letter = Letter(e);
    if (letter == ' ')
        return;
    if (letter == '0' || letter == '1' || letter == '2') {
        const int row = 18 + (letter - '0');
        const float v = quantity == 1   ? sw.EINW_AUFZ(s, row)
                        : quantity == 2 ? sw.EINW_AUFM(s, row)
                                        : sw.TAUFEINW(s, row);
        max = min = v;
        return;
    }
    if (quantity == 3) {
        // Torsion is kept per action, not per load case: a permanent action's value stands for both, a variable
        // one may be absent.
        const float v = sw.TAUFEINW(s, e);
        if (letter == 'G' || letter == 'g') {
            max = min = v;
        } else {
            max = std::max(v, 0.0f);
            min = std::min(v, 0.0f);
        }
        return;
    }
    ActionSums(e, quantity == 1 ? Reactions(s) : SupportMoments(s), max, min);
}

void MBMAXMINPROEINW(int s, int e, int kind, float &max, float &min) {
    max = min = 0.0f;
    if (e < 1 || e > 20)
        return;
    const char letter = Letter(e);
    if (letter == ' ' || letter == '0' || letter == '1' || letter == '2')
        return;
    ActionSums(e, kind == 1 ? MomentsLeft(s) : MomentsRight(s), max, min);
}

int ERMITTLE_AUF_EINW() {
    auto &sw = blk::SCHNITTWERTE;
    auto &ew = blk::EINWIRKUNG;
    const int supports = blk::STEUERUNG.NFELD + 1;
    using Rows = Array2<float, 21, 20>;
    Rows *quantities[4] = {&sw.EINW_AUFZ, &sw.EINW_AUFM, &sw.EINW_MBL, &sw.EINW_MBR};

    // 1. Per action.
    sw.NEINWAUF = 0;
    for (int e = 1; e <= 17; ++e)
        if (Letter(e) != ' ')
            ++sw.NEINWAUF;
    for (int s = 1; s <= supports; ++s) {
        const CaseValues values[4] = {Reactions(s), SupportMoments(s), MomentsLeft(s), MomentsRight(s)};
        for (int e = 1; e <= 17; ++e) {
            if (Letter(e) == ' ')
                continue;
            for (int q = 0; q < 4; ++q) {
                float mx = 0.0f, mn = 0.0f;
                ActionSums(e, values[q], mx, mn);
                (*quantities[q])(s, e) = q == 0 ? mx : (std::fabs(mx) > std::fabs(mn) ? mx : mn);
            }
        }
    }

    // 3. Actions outside the alternative groups. The rows g, max and min are the sums of the actions' values as the
    // report prints and the exports give them, to 0.01, so that the rows of a support add up to the last digit: a
    // permanent load case adds to all three, a variable one by its sign; accidental load cases to none.
    ew.ART(18) = "0";
    ew.ART(19) = "1";
    ew.ART(20) = "2";
    const auto gerundet = [](double v) { return static_cast<float>(std::round(v * 100.0) / 100.0); };
    for (int s = 1; s <= supports; ++s) {
        const CaseValues values[4] = {Reactions(s), SupportMoments(s), MomentsLeft(s), MomentsRight(s)};
        for (int e = 1; e <= 17; ++e) {
            if (Letter(e) == ' ' || InGroup(e))
                continue;
            for (int q = 0; q < 4; ++q) {
                double g = 0.0, plus = 0.0, minus = 0.0;
                for (int m = 1; m <= ew.ANZLF(e); ++m) {
                    const int lf = ew.LF(m, e);
                    const double v = Value(values[q], lf);
                    const char c = CaseLetter(lf);
                    if (c == 'G')
                        g += v;
                    else if (c == 'Q' && v > 0.0)
                        plus += v;
                    else if (c == 'Q' && v < 0.0)
                        minus += v;
                }
                Rows &r = *quantities[q];
                r(s, 18) += gerundet(g);
                r(s, 19) += gerundet(g) + gerundet(plus);
                r(s, 20) += gerundet(g) + gerundet(minus);
            }
        }
    }

    // 2. and 4. Alternative groups: the largest maximum and the smallest minimum of their members, as printed.
    const auto &g = blk::KOMBREGEL.GRUPPE;
    for (int s = 1; s <= supports; ++s) {
        for (int r = 1; r <= 17; ++r) {
            const int members = std::min(g(2, r), 20);
            if (members <= 0)
                continue;
            float mx[4] = {-9999.0f, -9999.0f, -9999.0f, -9999.0f}, mn[4] = {9999.0f, 9999.0f, 9999.0f, 9999.0f};
            for (int m = 1; m <= members; ++m) {
                const int e = g(2 + m, r);
                float a = 0.0f, b = 0.0f;
                for (int q = 0; q < 4; ++q) {
                    if (q < 2)
                        AUFLMAXMINPROEINW(s, e, q + 1, a, b);
                    else
                        MBMAXMINPROEINW(s, e, q - 1, a, b);
                    mx[q] = std::max(mx[q], gerundet(a));
                    mn[q] = std::min(mn[q], gerundet(b));
                }
            }
            for (int q = 0; q < 4; ++q) {
                (*quantities[q])(s, 19) += mx[q];
                (*quantities[q])(s, 20) += mn[q];
            }
        }
        // The sums rounded once more: float additions of rounded values keep them on the cent.
        for (int q = 0; q < 4; ++q)
            for (int row = 18; row <= 20; ++row)
                (*quantities[q])(s, row) = gerundet((*quantities[q])(s, row));
    }

    // 5. Developer listing.
    if (!UnitKeepsLines(blk::STEUERUNG.IULIST))
        return 0;
    const char *labels[4] = {"EINW_AUFZ", "EINW_AUFM", "EINW_MBL ", "EINW_MBR "};
    for (int q = 0; q < 4; ++q)
        for (int s = 1; s <= supports; ++s) {
            std::string line = Printf("%s%4d", labels[q], s);
            for (int e = 1; e <= 9; ++e)
                line += Printf("%10.2f", (*quantities[q])(s, e));
            for (int e = 18; e <= 20; ++e)
                line += Printf("%10.2f", (*quantities[q])(s, e));
            WriteListing(line);
        }
    return 0;
}

bool DeflectionExtremes(const std::array<float, kLoadCases + 1> &w, float &max, float &min) {
    const Result r = Over(w, SignBand::Sign, std::max(blk::LASTFALL.KDURCHB1, 1),
                          std::min(blk::LASTFALL.KDURCHB2, blk::EINWIRKUNG.NKOMB), [](int) { return true; });
    max = r.max.value;
    min = r.min.value;
    return r.max.set && r.min.set;
}

} // namespace quarn
