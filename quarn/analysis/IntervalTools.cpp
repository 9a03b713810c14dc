/*
 * Cuts stretches and trapezoidal loads of the beam to single spans, finds the spans a stretch
 * touches, and sorts by index. TRAPEZ1 lets ENTHAELT decide whether the load reaches the span and
 * then interpolates the ordinates itself. Support positions and span data are read from the shared
 * blk blocks, which must be filled beforehand.
 */
#include "quarn/analysis/IntervalTools.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace quarn {
namespace {

float SupportAbscissa(int support) {
    return blk::STEUERUNG.XAUFL(support);
}

} // namespace

void ENTHAELT(int i, float &xa, float &xe, float &a, float &e, int &flag) {
    const auto &st = blk::STEUERUNG;
    float xl = SupportAbscissa(st.IAUFL_L(i));
    float xr = SupportAbscissa(st.IAUFL_R(i));
    if (xr < xl)
        std::swap(xl, xr);
    if (xe < xa)
        std::swap(xa, xe);
    const float length = xr - xl;
    const float total = SupportAbscissa(st.IAUFL_R(st.NFELD)) - SupportAbscissa(st.IAUFL_L(1));
    // The two point cases have to come before the outside test, which would otherwise reject a
    // zero-length stretch lying exactly on the beam's start or end.
    if (i == 1 && xa == 0.0f && xe == 0.0f) {
        flag = 2;
        a = e = 0.0f;
    } else if (xa == xe && i == st.NFELD && CIRCA(xa, total)) {
        flag = 2;
        a = e = length;
    } else if (xe <= xl || xr <= xa) {
        // Merely touching a support counts as outside: for a span from 5 to 10, the stretch 2 to 5
        // gives flag 0.
        flag = 0;
        a = e = 0.0f;
    } else if (xl < xa) {
        flag = 1;
        a = xa - xl;
        e = xe - xl;
    } else {
        flag = 1;
        a = 0.0f;
        e = xe - xl;
    }
    // Cuts what runs past the right support: for a span from 5 to 10, the stretch 7 to 12 gives a
    // = 2 and e = 7, reduced to 5.
    e = std::min(e, length);
    a = std::max(a, 0.0f);
}

void TRAPEZ1(int i, float xa, float xe, float qa, float qe, float &qaOut, float &qeOut, int &flag) {
    flag = 0;
    // Written as a negation so that NaN is turned away along with short and reversed stretches;
    // the slope below therefore never divides by zero.
    if (!(xe - xa >= 0.0001f))
        return;
    float a = 0.0f, e = 0.0f;
    // ENTHAELT may swap its bounds in place, so it works on copies.
    float x1 = xa, x2 = xe;
    ENTHAELT(i, x1, x2, a, e, flag);
    if (flag != 1)
        return;
    const auto &st = blk::STEUERUNG;
    const float xl = SupportAbscissa(st.IAUFL_L(i));
    const float xr = SupportAbscissa(st.IAUFL_R(i));
    const float slope = (qe - qa) / (xe - xa);
    // For a span from 5 to 10 and a load rising from 0 at 3 to 10 at 13, the slope is 1 and the
    // ordinates become 2 and 7.
    qaOut = xl <= xa ? qa : qa + (xl - xa) * slope;
    qeOut = xe <= xr ? qe : qa + (xr - xa) * slope;
}

void SORTREAL(std::span<const float> values, std::span<int> index, int n, int nmax, int mode) {
    if (n < 0 || nmax < n || static_cast<size_t>(nmax) > index.size() || static_cast<size_t>(n) > values.size())
        throw std::out_of_range("SORTREAL: n " + std::to_string(n) + " nmax " + std::to_string(nmax));
    for (int k = 1; k <= nmax; ++k)
        index[static_cast<size_t>(k - 1)] = k <= n ? k : 0;
    // Equal values keep their order at every distance (a gapped exchange sort would swap ties that stand far apart).
    const auto first = index.begin();
    // Only the first n entries are sorted, so the zeros behind them stay at the end. The entries
    // count from 1, hence the - 1 on each access.
    std::stable_sort(first, first + n, [&](int i1, int i2) {
        const float v1 = values[static_cast<size_t>(i1 - 1)], v2 = values[static_cast<size_t>(i2 - 1)];
        return mode == 1 ? v1 < v2 : v1 > v2;
    });
}

void SUCHE_FELD(float xa, float xe, int &first, int &last) {
    first = last = 0;
    const auto &st = blk::STEUERUNG;
    for (int s = 1; s <= std::min(st.NFELD, 20); ++s) {
        const float start = blk::EINGABE.FELD(s).XA;
        const float end = start + blk::EINGABE.FELD(s).L;
        // The third test catches a stretch that covers the whole span with both ends outside it.
        // With spans 0 to 5 and 5 to 10, the point 5 touches both and gives first = 1, last = 2.
        const bool touched = (start <= xa && xa <= end) || (start <= xe && xe <= end) || (xa <= start && end <= xe);
        if (!touched)
            continue;
        if (first == 0)
            first = s;
        last = s;
    }
}

} // namespace quarn
