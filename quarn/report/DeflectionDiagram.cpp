#include "quarn/report/DeflectionDiagram.h"

#include "quarn/analysis/DeflectionLine.h"
#include "quarn/analysis/DeflectionReference.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/base/Blocks.h"

#include <algorithm>

namespace quarn {

namespace {

DeflectionDiagramPoint InMillimetres(float x, float w1, float w2) {
    w1 *= 1000.0f;
    w2 *= 1000.0f;
    return {x, std::max(w1, w2), std::min(w1, w2)};
}

// The envelope at own point q of span i relative to the span's reference line; the absolute envelope when there is
// no deflection combination.
DeflectionDiagramPoint RelativeAtPoint(int i, int q, float x0, const DeflectionReference &reference) {
    const auto &sw = blk::SCHNITTWERTE;
    const float x = sw.XPKT(i, q);
    CaseDeflections w{};
    for (int lf = 1; lf <= 42; ++lf)
        w[static_cast<size_t>(lf)] = blk::EXTREMWERTE.WLF(i, q, lf) - reference.At(lf, x);
    float max = 0.0f, min = 0.0f;
    if (!DeflectionExtremes(w, max, min))
        return InMillimetres(x + x0, sw.WMAXP(i, q), sw.WMINP(i, q));
    return InMillimetres(x + x0, max, min);
}

} // namespace

std::vector<DeflectionDiagramPoint> DeflectionDiagramPoints(bool withLine) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    std::vector<DeflectionDiagramPoint> points;
    for (int i = 1; i <= std::min(st.NFELD, 20); ++i) {
        const float x0 = st.XAUFL(st.IAUFL_L(i));
        // Relative to the supports, as the deflection table measures: support movements are not drawn.
        const DeflectionReference reference(i);
        const std::vector<DeflectionEnvelopePoint> between =
            withLine ? DeflectionEnvelopeBetween(i, [&](int lf, float x) { return reference.At(lf, x); })
                     : std::vector<DeflectionEnvelopePoint>{};
        // With the line the analysis' output points (own points 1..K) are drawn; without it the points of an extreme
        // span moment are left out, as they may lie between the output points.
        const int outputs = between.empty() ? 0 : static_cast<int>(DeflectionLineOf(i)->outputs.size());
        std::vector<DeflectionDiagramPoint> span;
        for (int p = 1; p <= std::min<int>(sw.NPKT(i), 50); ++p) {
            const int own = blk::QUERMATE.IPERM(i, p);
            if (outputs > 0 ? own > outputs : blk::EXTREMWERTE.PKTART(i, own).View()[5] >= '1')
                continue;
            span.push_back(RelativeAtPoint(i, own, x0, reference));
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
