#pragma once
// The points of the deflection diagram (plot kind 5): per span in ascending abscissa the design points with the
// envelope of the deflections over the deflection combinations, and, for the picture, the points of the span's
// deflection line between them, so the diagram shows the elastic line rather than a polyline through the design
// points. The deflections are those the deflection table measures: relative to the chord of the span's supports (a
// cantilever to the extension of the adjacent span's chord), without the supports' movements.
#include <vector>

namespace quarn {

struct DeflectionDiagramPoint {
    float x = 0.0f;                   // m from the beam start
    float upper = 0.0f, lower = 0.0f; // mm, upper >= lower
};

// The design points without the points of an extreme span moment (the curve stored in the document), or the
// analysis' output points with the points of the deflection line in between (the picture). A span without a
// deflection line of the analysis keeps the design points of the stored curve.
std::vector<DeflectionDiagramPoint> DeflectionDiagramPoints(bool withLine);

} // namespace quarn
