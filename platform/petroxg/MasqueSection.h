#pragma once
// The section of the biaxial design: the concrete outline as a polygon and the bars, in section coordinates y to
// the right and z downward (cm), both measured from the centroid of the outline, so that a positive My (bottom in
// tension) and a positive Mz (edge at +y in tension) are the integrals of sigma * z and sigma * y.
#include "platform/petroxg/Outline.h"

#include <optional>
#include <vector>

namespace pxg {

struct MasqueSection {
    std::vector<Point> outline; // closed implicitly, either orientation
    std::vector<Point> bars;    // each carries the same share of the total steel area
    double area = 0.0;          // cm²
    double iyy = 0.0;           // integral of z² over the outline, cm⁴
    double izz = 0.0;           // integral of y²
    double iyz = 0.0;           // integral of y * z
    // Sign that turns the boundary integrals taken in the rotated frame (xi, eta) of MasqueModel into area
    // integrals: that frame is a reflection of (y, z), so it reverses the outline's orientation.
    double orientation = 1.0;
};

// Covers of the four bar positions, cm.
struct MasqueCovers {
    double top = 0.0;    // top layer from the top edge
    double bottom = 0.0; // bottom layer from the bottom edge
    double left = 0.0;   // bar distance from the left end of the outline at the layer's level
    double right = 0.0;  // bar distance from the right end
};

// Builds the section from an outline (a circle as a 360-gon, so the strain limits hold at every degree) and the
// section kind's bar layout: kinds 1
// and 11 four corner bars; 2 to 5 two bars at the ends of the bottom layer and two at the ends of the top layer,
// inset horizontally from the outline at their level; 6 six bars on the hexagon shrunk by the bottom cover; 7 36
// bars on the radius reduced by the bottom cover. Returns nothing when a bar would not lie inside the concrete.
std::optional<MasqueSection> makeMasqueSection(const Outline &outline, const MasqueCovers &covers);

} // namespace pxg
