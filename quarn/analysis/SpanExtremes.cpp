#include "quarn/analysis/SpanExtremes.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

constexpr int kMaxPoints = 50;

void Mark(FixedText<10> &kind, std::initializer_list<int> positions, char c) {
    for (const int p : positions)
        kind(p) = c;
}

float LargerOf(int i, int j) {
    const auto &sw = blk::SCHNITTWERTE;
    return std::max(sw.MMAXP(i, j), sw.MMINP(i, j));
}

// Step 6: a point at (about) the abscissa of the maximum takes its role.
void TakeOver(int i, int j) {
    auto &kind = blk::EXTREMWERTE.PKTART(i, j);
    Mark(kind, {1, 2}, '1');
    kind(6) = kind(7) == '0' ? '1' : '2';
}

} // namespace

int MAXFELD() {
    auto &sw = blk::SCHNITTWERTE;
    auto &ex = blk::EXTREMWERTE;
    for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i) {
        const float l = SpanLength(i);
        float M = 0.0f, x = 0.0f;
        FELDM(i, sw.KFELDMAX(i), ex.TFELDMAX(i).View(), l, M, x);
        sw.MFELDMAX(i) = M;
        if (!(x > 0.0f && x <= l))
            continue;
        const int existing = sw.NPKT(i);

        // Existing points with a larger moment keep the span maximum.
        bool won = false;
        for (int j = 1; j <= existing; ++j) {
            if (sw.MFELDMAX(i) < sw.MMAXP(i, j) || sw.MFELDMAX(i) < sw.MMINP(i, j)) {
                Mark(ex.PKTART(i, j), {1, 2, 6}, '1');
                sw.MFELDMAX(i) = LargerOf(i, j);
                sw.XFELDMAX(i) = sw.XPKT(i, j);
                won = true;
            }
        }
        if (won)
            continue;
        sw.XFELDMAX(i) = x;

        // A point at about the same abscissa takes the role.
        int coinciding = 0;
        for (int j = 1; j <= existing && coinciding == 0; ++j)
            if (CIRCA1(sw.XPKT(i, j), x, 0.99f))
                coinciding = j;
        // The nearest point (the later on equal distance).
        int nearest = 0;
        for (int j = 1; j <= existing; ++j)
            if (nearest == 0 || std::fabs(sw.XPKT(i, j) - x) <= std::fabs(sw.XPKT(i, nearest) - x))
                nearest = j;
        // A full span takes no further point: its nearest point stands for the maximum, which keeps its value.
        const bool full = coinciding == 0 && existing >= kMaxPoints;
        if (full)
            coinciding = nearest;
        if (coinciding > 0) {
            TakeOver(i, coinciding);
            if (!full)
                sw.MFELDMAX(i) = LargerOf(i, coinciding);
            continue;
        }
        if (nearest == 0)
            continue;

        const int n = existing + 1;
        sw.NPKT(i) = static_cast<int16_t>(n);
        sw.XPKT(i, n) = x;
        ex.PKTART(i, n) = "1100010000";
        sw.MMAXP(i, n) = M;
        ex.TMMAXP(i, n) = ex.TFELDMAX(i);
        sw.KMMAXP(i, n) = sw.KFELDMAX(i);
        const int c = nearest;
        sw.MMINP(i, n) = KOMBMX(i, n, ex.TMMINP(i, c).View(), sw.KMMINP(i, c));
        sw.QMAXP(i, n) = KOMBQX(i, n, ex.TQMAXP(i, c).View(), sw.KQMAXP(i, c));
        sw.QMINP(i, n) = KOMBQX(i, n, ex.TQMINP(i, c).View(), sw.KQMINP(i, c));
        ex.TMMINP(i, n) = ex.TMMINP(i, c);
        ex.TQMAXP(i, n) = ex.TQMAXP(i, c);
        ex.TQMINP(i, n) = ex.TQMINP(i, c);
        sw.KMMINP(i, n) = sw.KMMINP(i, c);
        sw.KQMAXP(i, n) = sw.KQMAXP(i, c);
        sw.KQMINP(i, n) = sw.KQMINP(i, c);
    }
    return 0;
}

} // namespace quarn
