#include "quarn/report/DeflectionDiagram.h"

#include "quarn/analysis/DeflectionLine.h"
#include "quarn/base/Blocks.h"

#include <algorithm>

namespace quarn {

namespace {

DeflectionDiagramPoint InMillimetres(float x, float w1, float w2) {
    w1 *= 1000.0f;
    w2 *= 1000.0f;
    return {x, std::max(w1, w2), std::min(w1, w2)};
}

} // namespace

std::vector<DeflectionDiagramPoint> DeflectionDiagramPoints(bool withLine) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    std::vector<DeflectionDiagramPoint> points;
    for (int i = 1; i <= std::min(st.NFELD, 20); ++i) {
        const float x0 = st.XAUFL(st.IAUFL_L(i));
        const std::vector<DeflectionEnvelopePoint> between =
            withLine ? DeflectionEnvelopeBetween(i) : std::vector<DeflectionEnvelopePoint>{};
        // With the line the analysis' output points (own points 1..K) are drawn; without it the points of an extreme
        // span moment are left out, as they may lie between the output points.
        const int outputs = between.empty() ? 0 : static_cast<int>(DeflectionLineOf(i)->outputs.size());
        std::vector<DeflectionDiagramPoint> span;
        for (int p = 1; p <= std::min<int>(sw.NPKT(i), 50); ++p) {
            const int own = blk::QUERMATE.IPERM(i, p);
            if (outputs > 0 ? own > outputs : blk::EXTREMWERTE.PKTART(i, own).View()[5] >= '1')
                continue;
            span.push_back(InMillimetres(sw.XPKT(i, own) + x0, sw.WMAXP(i, own), sw.WMINP(i, own)));
        }
        for (const DeflectionEnvelopePoint &e : between)
            span.push_back(InMillimetres(e.x + x0, e.max, e.min));
        // The points between lie strictly between two output points.
        std::stable_sort(span.begin(), span.end(),
                         [](const DeflectionDiagramPoint &a, const DeflectionDiagramPoint &b) { return a.x < b.x; });
        points.insert(points.end(), span.begin(), span.end());
    }
    return points;
}

} // namespace quarn
