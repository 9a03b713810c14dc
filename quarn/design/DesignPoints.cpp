#include "quarn/design/DesignPoints.h"

#include "quarn/analysis/IntervalTools.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Stages.h"

#include <algorithm>
#include <array>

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

} // namespace quarn
