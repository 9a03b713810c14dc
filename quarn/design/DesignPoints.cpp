#include "quarn/design/DesignPoints.h"

#include "quarn/analysis/IntervalTools.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Stages.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn {

int SORTX() {
    const auto &sw = blk::SCHNITTWERTE;
    const int spans = std::clamp(blk::STEUERUNG.NFELD, 0, 20);
    for (int i = 1; i <= spans; ++i) {
        std::array<float, 50> x{};
        for (int n = 1; n <= 50; ++n)
            x[static_cast<size_t>(n - 1)] = sw.XPKT(i, n);
        std::array<int, 50> order{};
        SORTREAL(x, order, std::clamp<int>(sw.NPKT(i), 0, 50), 50, 1);
        for (int r = 1; r <= 50; ++r)
            blk::QUERMATE.IPERM(i, r) = order[static_cast<size_t>(r - 1)];
    }
    return 0;
}

std::vector<std::vector<int>> SpanRowPoints(int i) {
    const auto &sw = blk::SCHNITTWERTE;
    const auto &ex = blk::EXTREMWERTE;
    const int n = std::clamp<int>(sw.NPKT(i), 0, 50);
    std::vector<std::vector<int>> rows;
    for (int q = 1; q <= n; ++q) {
        if (ex.PKTART(i, q)(6) < '1')
            continue;
        std::vector<int> row{q};
        const char side = ex.PKTART(i, q)(7);
        if (side == '4' || side == '5') {
            // The nearest point of the other side, within a centimetre.
            const char other = side == '4' ? '5' : '4';
            int partner = 0;
            float gap = 0.01f;
            for (int p = 1; p <= n; ++p) {
                const float d = std::fabs(sw.XPKT(i, p) - sw.XPKT(i, q));
                if (p != q && ex.PKTART(i, p)(7) == other && d <= gap) {
                    partner = p;
                    gap = d;
                }
            }
            if (partner > 0)
                row.push_back(partner);
        }
        std::sort(row.begin(), row.end());
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    return rows;
}

} // namespace quarn
