/*
 * Turns an outline and its covers into a section with bars, area and second moments, or into
 * nothing when the geometry does not work out. The outline is first sampled as a polygon with z
 * upward, and bars are placed at its corners or on a ring and tested against it in those
 * coordinates. Shoelace sums then give the centroid, and outline and bars move together into
 * centroidal axes with z downward. The second moments come last because they are summed from the
 * shifted points.
 */
#include "platform/petroxg/MasqueSection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pxg {

namespace {

struct Extent {
    double yMin, yMax, zMin, zMax;
};

// The limits start inverted so that the first point sets all four; an empty list would return them
// inverted.
Extent extentOf(const std::vector<Point> &points) {
    Extent e{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
             std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const Point &p : points) {
        e.yMin = std::min(e.yMin, p.y);
        e.yMax = std::max(e.yMax, p.y);
        e.zMin = std::min(e.zMin, p.z);
        e.zMax = std::max(e.zMax, p.z);
    }
    return e;
}

// Leftmost and rightmost crossing of the outline with the horizontal line at height z; false when it misses.
bool spanAt(const std::vector<Point> &outline, double z, double &left, double &right) {
    left = std::numeric_limits<double>::max();
    right = std::numeric_limits<double>::lowest();
    const std::size_t count = outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Point &a = outline[i];
        const Point &b = outline[(i + 1) % count];
        // A positive product means both ends lie strictly on one side; an edge that only touches
        // the line has a product of zero and still counts.
        if ((a.z - z) * (b.z - z) > 0.0)
            continue;
        // A level edge would divide by zero below, so both its ends enter the span instead.
        if (a.z == b.z) {
            if (a.z != z)
                continue;
            left = std::min({left, a.y, b.y});
            right = std::max({right, a.y, b.y});
            continue;
        }
        const double y = a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
        left = std::min(left, y);
        right = std::max(right, y);
    }
    // Without a crossing, left keeps the largest double and right the lowest, so the comparison
    // fails.
    return left <= right;
}

bool insideOutline(const std::vector<Point> &outline, const Point &p) {
    // Even-odd rule; a bar on the edge counts as inside only when it is strictly within the span at its height.
    bool inside = false;
    const std::size_t count = outline.size();
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Point &a = outline[i];
        const Point &b = outline[j];
        // The half-open test counts a vertex at the height of p once for two edges passing through
        // it, and skips level edges, so the division is never by zero.
        if ((a.z > p.z) != (b.z > p.z)) {
            const double y = a.y + (b.y - a.y) * (p.z - a.z) / (b.z - a.z);
            if (p.y < y)
                inside = !inside;
        }
    }
    return inside;
}

// Appends the upper pair, then the lower, left before right. A level that misses the outline adds
// nothing, which the caller notices by the count.
void cornerBars(const std::vector<Point> &outline, const Extent &e, const MasqueCovers &c, std::vector<Point> &bars) {
    const double levels[2] = {e.zMax - c.top, e.zMin + c.bottom};
    for (double z : levels) {
        double left = 0.0;
        double right = 0.0;
        if (!spanAt(outline, z, left, right))
            continue;
        bars.push_back({left + c.left, z});
        bars.push_back({right - c.right, z});
    }
}

void ringBars(const Extent &e, int count, double radius, double firstAngle, std::vector<Point> &bars) {
    const double yc = 0.5 * (e.yMin + e.yMax);
    const double zc = 0.5 * (e.zMin + e.zMax);
    for (int k = 0; k < count; ++k) {
        const double a = firstAngle + 2.0 * std::numbers::pi * k / count;
        bars.push_back({yc + radius * std::cos(a), zc + radius * std::sin(a)});
    }
}

} // namespace

std::optional<MasqueSection> makeMasqueSection(const Outline &outline, const MasqueCovers &covers) {
    const int kind = outline.kind();
    const std::vector<Point> outlineZUp = outline.polygon(360);
    if (outlineZUp.size() < 3)
        return std::nullopt;
    // Negated so that a NaN cover is refused too.
    if (!(covers.top >= 0.0 && covers.bottom >= 0.0 && covers.left >= 0.0 && covers.right >= 0.0))
        return std::nullopt;
    const Extent e = extentOf(outlineZUp);
    std::vector<Point> bars;
    switch (kind) {
    case 1:
    case 11:
    case 2:
    case 3:
    case 4:
    case 5:
        cornerBars(outlineZUp, e, covers, bars);
        // Covers that meet or cross swap the bars: a width of 30 with 16 on either side puts the
        // left bar at 16 and the right at 14.
        if (bars.size() != 4 || bars[0].y >= bars[1].y || bars[2].y >= bars[3].y || bars[0].z <= bars[2].z)
            return std::nullopt;
        break;
    case 6: {
        // Corners left and right: the parallel offset by the cover moves each corner 2c/sqrt(3) toward the centre.
        const double radius = 0.5 * (e.yMax - e.yMin) - 2.0 * covers.bottom / std::sqrt(3.0);
        if (radius <= 0.0)
            return std::nullopt;
        ringBars(e, 6, radius, 0.0, bars);
        break;
    }
    case 7: {
        const double radius = 0.5 * (e.yMax - e.yMin) - covers.bottom;
        if (radius <= 0.0)
            return std::nullopt;
        ringBars(e, 36, radius, 0.0, bars);
        break;
    }
    default:
        return std::nullopt;
    }
    // The span runs between the outermost crossings, so in a concave outline a bar can fall into a
    // notch; this test refuses it.
    for (const Point &bar : bars)
        if (!insideOutline(outlineZUp, bar))
            return std::nullopt;

    // Area and centroid by the shoelace formulas, in the given orientation.
    double area2 = 0.0;
    double sy = 0.0;
    double sz = 0.0;
    const std::size_t count = outlineZUp.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Point &a = outlineZUp[i];
        const Point &b = outlineZUp[(i + 1) % count];
        const double cross = a.y * b.z - b.y * a.z;
        area2 += cross;
        sy += (a.y + b.y) * cross;
        sz += (a.z + b.z) * cross;
    }
    if (!(std::abs(area2) > 0.0) || !std::isfinite(area2))
        return std::nullopt;
    // The sign of area2 cancels, so either winding works. The unit square from the origin has
    // area2 = 2 and sy = 3, giving yc = 3 / 6 = 0.5.
    const double yc = sy / (3.0 * area2);
    const double zc = sz / (3.0 * area2);

    MasqueSection section;
    section.area = 0.5 * std::abs(area2);
    section.outline.reserve(count);
    for (const Point &p : outlineZUp)
        section.outline.push_back({p.y - yc, zc - p.z});
    for (const Point &p : bars)
        section.bars.push_back({p.y - yc, zc - p.z});

    // Second moments about the centroid, in the downward z of the section; mirroring z reverses the orientation.
    double shoelace = 0.0;
    double iyy = 0.0;
    double izz = 0.0;
    double iyz = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Point &a = section.outline[i];
        const Point &b = section.outline[(i + 1) % count];
        const double cross = a.y * b.z - b.y * a.z;
        shoelace += cross;
        iyy += cross * (a.z * a.z + a.z * b.z + b.z * b.z);
        izz += cross * (a.y * a.y + a.y * b.y + b.y * b.y);
        iyz += cross * (a.y * b.z + 2.0 * a.y * a.z + 2.0 * b.y * b.z + b.y * a.z);
    }
    // A clockwise outline negates all three sums alike; one common factor corrects them and keeps
    // the true sign of iyz.
    const double sign = shoelace > 0.0 ? 1.0 : -1.0;
    // A centred rectangle 30 wide and 60 high gives 30 * 60^3 / 12 = 540000 here.
    section.iyy = sign * iyy / 12.0;
    section.izz = sign * izz / 12.0;
    section.iyz = sign * iyz / 24.0;
    // Refers to the outline before mirroring: +1 when it runs counterclockwise with y to the right
    // and z up.
    section.orientation = -sign;
    return section;
}

} // namespace pxg
