#include "quarn/report/DeflectionDiagram.h"

#include "quarn/analysis/DeflectionReference.h"
#include "quarn/base/Blocks.h"

#include <algorithm>

namespace quarn {

std::vector<DeflectionDiagramPoint> DeflectionDiagramPoints(bool withLine) {
    const auto &st = blk::STEUERUNG;
    std::vector<DeflectionDiagramPoint> points;
    for (int i = 1; i <= std::min(st.NFELD, 20); ++i) {
        const float x0 = st.XAUFL(st.IAUFL_L(i));
        for (const RelativeDeflectionPoint &p : SpanDeflectionEnvelope(i, withLine))
            points.push_back({p.x + x0, p.max * 1000.0f, p.min * 1000.0f});
    }
    return points;
}

} // namespace quarn
