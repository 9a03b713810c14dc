/*
 * Turns a section kind and its dimensions into a polygon whose bottom edge lies at z = 0 and whose
 * leftmost point lies at y = 0, then cuts it into horizontal bands of linearly changing width.
 * build() checks the dimensions, lists the corners and hands them to finishPolygon(), which cleans
 * them and derives the bands. After that widthAt() and areaBetween() read the bands, while
 * values() and polygon() read the corners. A circle keeps just its diameter, as height and width,
 * and is answered by closed formulas. A failed build leaves the kind at 0, for which the queries
 * return zeros or an empty list.
 */
#include "platform/petroxg/Outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pxg {

namespace {

// Has to run before the size checks in build(): a NaN makes comparisons such as Q1 <= 0.0 false
// and would pass them. Dimensions the kind does not use must be finite too.
bool allFinite(const double q[10]) {
    for (int i = 1; i <= 9; ++i) {
        if (!std::isfinite(q[i])) {
            return false;
        }
    }
    return true;
}

// Area of a circle of radius r below the height t measured from its lowest point.
double circleAreaBelow(double r, double t) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 2.0 * r) {
        return std::numbers::pi * r * r;
    }
    // c is the distance from the cut up to the centre and turns negative above it, where acos
    // exceeds π/2 and the second term adds area. For r = 10, t = 10: c = 0 and the result is 100 ·
    // π/2 = 157.1, half the circle. The early returns keep c / r within [-1, 1].
    const double c = r - t;
    return r * r * std::acos(c / r) - c * std::sqrt(std::max(0.0, r * r - c * c));
}

} // namespace

// A corner equal to the one before it is skipped, so build() can list a kind's full set of corners
// even when a haunch or ledge of size 0 makes some coincide.
void Outline::addVertex(double y, double z) {
    if (vertexCount_ > 0) {
        const Point &last = vertices_.at(static_cast<std::size_t>(vertexCount_ - 1));
        if (last.y == y && last.z == z) {
            return;
        }
    }
    vertices_.at(static_cast<std::size_t>(vertexCount_++)) = Point{y, z};
}

// Drops a closing duplicate and corners on a straight line, then builds the width bands.
void Outline::finishPolygon() {
    // addVertex() compares neighbours in the list but not the last corner with the first. Kind 3
    // without a left ledge ends on (0, 0), where it also began.
    if (vertexCount_ > 1 && vertices_[0].y == vertices_.at(static_cast<std::size_t>(vertexCount_ - 1)).y &&
        vertices_[0].z == vertices_.at(static_cast<std::size_t>(vertexCount_ - 1)).z) {
        --vertexCount_;
    }
    bool removed = true;
    // Each removal gives the neighbours a new neighbour of their own, so the scan restarts until a
    // pass removes nothing. Kind 2 with Q1 = Q3 = 30, Q4 = 40, Q5 = 0, Q2 = 20 has a corner (30,
    // 40) between (30, 0) and (30, 60); its cross product is 0, and the six corners shrink to the
    // four of a rectangle.
    while (removed && vertexCount_ > 3) {
        removed = false;
        for (int i = 0; i < vertexCount_; ++i) {
            const Point &a = vertices_.at(static_cast<std::size_t>((i + vertexCount_ - 1) % vertexCount_));
            const Point &b = vertices_.at(static_cast<std::size_t>(i));
            const Point &c = vertices_.at(static_cast<std::size_t>((i + 1) % vertexCount_));
            const double cross = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
            if (cross == 0.0) {
                for (int k = i; k + 1 < vertexCount_; ++k) {
                    vertices_.at(static_cast<std::size_t>(k)) = vertices_.at(static_cast<std::size_t>(k + 1));
                }
                --vertexCount_;
                removed = true;
                break;
            }
        }
    }

    std::array<double, kMaxVertices> levels{};
    int n = 0;
    double ymin = vertices_[0].y;
    double ymax = vertices_[0].y;
    for (int i = 0; i < vertexCount_; ++i) {
        const Point &p = vertices_.at(static_cast<std::size_t>(i));
        levels.at(static_cast<std::size_t>(n++)) = p.z;
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    std::sort(levels.begin(), levels.begin() + n);
    // Corners at the same height must give one level; a repeated level would make a band of zero
    // height and a division by zero in the slope below.
    n = static_cast<int>(std::unique(levels.begin(), levels.begin() + n) - levels.begin());
    height_ = levels.at(static_cast<std::size_t>(n - 1)) - levels[0];
    width_ = ymax - ymin;

    // Inside a band no corner lies, so the chord is linear there: two interior chords give it exactly.
    bandCount_ = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double z0 = levels.at(static_cast<std::size_t>(i));
        const double z1 = levels.at(static_cast<std::size_t>(i + 1));
        const double dz = z1 - z0;
        // The chords are taken at the quarter points because the width may jump at a level itself.
        // For a haunch from 20 wide at z = 40 to 60 wide at z = 50 they are 30 and 50, the slope
        // is 20 / 5 = 4, and the ends come out as 30 - 10 = 20 and 50 + 10 = 60.
        const double c1 = chordAt(z0 + 0.25 * dz);
        const double c3 = chordAt(z0 + 0.75 * dz);
        const double slope = (c3 - c1) / (0.5 * dz);
        bands_.at(static_cast<std::size_t>(bandCount_++)) =
            WidthBand{z0, z1, std::max(0.0, c1 - 0.25 * dz * slope), std::max(0.0, c3 + 0.25 * dz * slope)};
    }
}

// Total length of the section's cut at the height z, for a height without a corner.
double Outline::chordAt(double z) const {
    std::array<double, kMaxVertices> ys{};
    int n = 0;
    for (int i = 0; i < vertexCount_; ++i) {
        const Point &a = vertices_.at(static_cast<std::size_t>(i));
        const Point &b = vertices_.at(static_cast<std::size_t>((i + 1) % vertexCount_));
        // The strict comparisons leave out horizontal edges, so b.z - a.z is never 0 in the
        // interpolation.
        if ((a.z < z && z < b.z) || (b.z < z && z < a.z)) {
            ys.at(static_cast<std::size_t>(n++)) = a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
        }
    }
    std::sort(ys.begin(), ys.begin() + n);
    double chord = 0.0;
    // A closed polygon crosses such a height an even number of times; sorted, the crossings pair
    // up as entry and exit.
    for (int i = 0; i + 1 < n; i += 2) {
        chord += ys.at(static_cast<std::size_t>(i + 1)) - ys.at(static_cast<std::size_t>(i));
    }
    return chord;
}

// The old state is cleared first, so a failed rebuild does not leave the previous section in
// place. kind_ is set once the checks have passed, since valid() depends on it.
bool Outline::build(int kind, const double q[10]) {
    *this = Outline{};
    if (q == nullptr || !allFinite(q)) {
        return false;
    }
    for (int i = 1; i <= 9; ++i) {
        q_.at(static_cast<std::size_t>(i)) = q[i];
    }
    const double Q1 = q[1], Q2 = q[2], Q3 = q[3], Q4 = q[4], Q5 = q[5], Q6 = q[6], Q7 = q[7], Q8 = q[8];
    // Each polygon case lists its corners counter-clockwise from the bottom left; values() relies
    // on this, because a clockwise list would give a negative area.
    switch (kind) {
    case 1:
    case 11:
        if (Q1 <= 0.0 || Q2 <= 0.0) {
            return false;
        }
        addVertex(0.0, 0.0);
        addVertex(Q1, 0.0);
        addVertex(Q1, Q2);
        addVertex(0.0, Q2);
        break;
    case 2: { // upper block Q1 x Q2, haunch Q5 from width Q3 to Q1, lower block Q3 x Q4, centred
        if (Q1 <= 0.0 || Q2 <= 0.0 || Q3 <= 0.0 || Q4 <= 0.0 || Q5 < 0.0) {
            return false;
        }
        // c is the centre line, placed so that the wider part starts at y = 0: with Q1 = 60 and Q3
        // = 20 it is 30, the lower block spans 20 to 40 and the upper one 0 to 60.
        const double c = 0.5 * std::max(Q1, Q3);
        const double h = Q4 + Q5 + Q2;
        addVertex(c - 0.5 * Q3, 0.0);
        addVertex(c + 0.5 * Q3, 0.0);
        addVertex(c + 0.5 * Q3, Q4);
        addVertex(c + 0.5 * Q1, Q4 + Q5);
        addVertex(c + 0.5 * Q1, h);
        addVertex(c - 0.5 * Q1, h);
        addVertex(c - 0.5 * Q1, Q4 + Q5);
        addVertex(c - 0.5 * Q3, Q4);
        break;
    }
    case 3: { // web Q1 of depth Q2; ledges at the bottom, left Q4 x Q5, right Q6 x Q7 (absent when 0)
        if (Q1 <= 0.0 || Q2 <= 0.0 || Q4 < 0.0 || Q5 < 0.0 || Q6 < 0.0 || Q7 < 0.0 || Q5 > Q2 || Q7 > Q2) {
            return false;
        }
        // A ledge needs both width and height. With Q4 = 15 and Q5 = 0 the width is dropped as
        // well, so the web starts at y = 0 and no flat spike remains.
        const double bl = (Q4 > 0.0 && Q5 > 0.0) ? Q4 : 0.0;
        const double hl = bl > 0.0 ? Q5 : 0.0;
        const double br = (Q6 > 0.0 && Q7 > 0.0) ? Q6 : 0.0;
        const double hr = br > 0.0 ? Q7 : 0.0;
        const double b = bl + Q1 + br;
        addVertex(0.0, 0.0);
        addVertex(b, 0.0);
        addVertex(b, hr);
        addVertex(bl + Q1, hr);
        addVertex(bl + Q1, Q2);
        addVertex(bl, Q2);
        addVertex(bl, hl);
        addVertex(0.0, hl);
        break;
    }
    case 4: { // I-section: lower flange Q6 x Q7, haunch Q8, web Q4 x Q5, haunch Q3, upper flange Q1 x Q2
        if (Q1 <= 0.0 || Q2 <= 0.0 || Q3 < 0.0 || Q4 <= 0.0 || Q5 < 0.0 || Q6 <= 0.0 || Q7 <= 0.0 || Q8 < 0.0) {
            return false;
        }
        const double c = 0.5 * std::max({Q1, Q4, Q6});
        // Levels are summed from the bottom. A haunch of 0 makes two levels equal, and the width
        // then jumps between two bands. The twelve corners fill kMaxVertices exactly; a kind with
        // more would make at() throw.
        const double h1 = Q7, h2 = h1 + Q8, h3 = h2 + Q5, h4 = h3 + Q3, h5 = h4 + Q2;
        addVertex(c - 0.5 * Q6, 0.0);
        addVertex(c + 0.5 * Q6, 0.0);
        addVertex(c + 0.5 * Q6, h1);
        addVertex(c + 0.5 * Q4, h2);
        addVertex(c + 0.5 * Q4, h3);
        addVertex(c + 0.5 * Q1, h4);
        addVertex(c + 0.5 * Q1, h5);
        addVertex(c - 0.5 * Q1, h5);
        addVertex(c - 0.5 * Q1, h4);
        addVertex(c - 0.5 * Q4, h3);
        addVertex(c - 0.5 * Q4, h2);
        addVertex(c - 0.5 * Q6, h1);
        break;
    }
    case 5: { // trapezoid: top Q1 left, Q2 right of the reference line; bottom Q3 left, Q4 right; depth Q5
        if (Q1 < 0.0 || Q2 < 0.0 || Q3 < 0.0 || Q4 < 0.0 || Q1 + Q2 <= 0.0 || Q3 + Q4 <= 0.0 || Q5 <= 0.0) {
            return false;
        }
        // r is the reference line, shifted so that the longer left part begins at 0: Q1 = 10 and
        // Q3 = 25 give r = 25, the bottom starting at 0 and the top at 15.
        const double r = std::max(Q1, Q3);
        addVertex(r - Q3, 0.0);
        addVertex(r + Q4, 0.0);
        addVertex(r + Q2, Q5);
        addVertex(r - Q1, Q5);
        break;
    }
    case 6: { // regular hexagon of side Q1, corners left and right
        if (Q1 <= 0.0) {
            return false;
        }
        const double a = Q1;
        const double m = 0.5 * std::sqrt(3.0) * a;
        addVertex(0.5 * a, 0.0);
        addVertex(1.5 * a, 0.0);
        addVertex(2.0 * a, m);
        addVertex(1.5 * a, 2.0 * m);
        addVertex(0.5 * a, 2.0 * m);
        addVertex(0.0, m);
        break;
    }
    case 7:
        if (Q1 <= 0.0) {
            return false;
        }
        // Returns before finishPolygon(), so a circle has neither corners nor bands.
        kind_ = 7;
        height_ = Q1;
        width_ = Q1;
        return true;
    default:
        return false;
    }
    kind_ = kind;
    finishPolygon();
    return true;
}

std::vector<Point> Outline::polygon(int circleSides) const {
    std::vector<Point> points;
    if (isCircle()) {
        const int n = std::max(3, circleSides);
        const double r = 0.5 * height_;
        points.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Starts at the lowest point and runs counter-clockwise. The corners lie on the
            // circle, so the polygon's area is slightly smaller, by about 0.005 % with 360 sides.
            const double a = -0.5 * std::numbers::pi + 2.0 * std::numbers::pi * i / n;
            points.push_back(Point{r + r * std::cos(a), r + r * std::sin(a)});
        }
        return points;
    }
    points.assign(vertices_.begin(), vertices_.begin() + vertexCount_);
    return points;
}

double Outline::widthAt(double z) const {
    if (!valid() || z < 0.0 || z > height_) {
        return 0.0;
    }
    if (isCircle()) {
        const double r = 0.5 * height_;
        const double c = z - r;
        return 2.0 * std::sqrt(std::max(0.0, r * r - c * c));
    }
    for (int i = 0; i < bandCount_; ++i) {
        const WidthBand &b = bands_.at(static_cast<std::size_t>(i));
        // Bands run upward, so the first one reaching z contains it. At a level where the width
        // jumps, the lower band's width is returned.
        if (z <= b.z1) {
            return b.b0 + (b.b1 - b.b0) * (z - b.z0) / (b.z1 - b.z0);
        }
    }
    return 0.0;
}

double Outline::areaBetween(double z0, double z1) const {
    if (!valid()) {
        return 0.0;
    }
    z0 = std::clamp(z0, 0.0, height_);
    z1 = std::clamp(z1, 0.0, height_);
    if (z1 <= z0) {
        return 0.0;
    }
    if (isCircle()) {
        const double r = 0.5 * height_;
        return circleAreaBelow(r, z1) - circleAreaBelow(r, z0);
    }
    double area = 0.0;
    for (int i = 0; i < bandCount_; ++i) {
        const WidthBand &b = bands_.at(static_cast<std::size_t>(i));
        const double a = std::max(z0, b.z0);
        const double c = std::min(z1, b.z1);
        if (c > a) {
            const double slope = (b.b1 - b.b0) / (b.z1 - b.z0);
            // The width at mid-height times the height is exact for a linear width. In a band from
            // 40 to 50 widening from 20 to 60, the part from 42 to 48 gives 6 · 40 = 240.
            area += (c - a) * (b.b0 + slope * (0.5 * (a + c) - b.z0));
        }
    }
    return area;
}

SectionValues Outline::values() const {
    SectionValues v;
    if (!valid()) {
        return v;
    }
    if (isCircle()) {
        const double r = 0.5 * height_;
        v.area = std::numbers::pi * r * r;
        v.yc = r;
        v.zc = r;
        v.Iy = 0.25 * std::numbers::pi * r * r * r * r;
        v.Iz = v.Iy;
        return v;
    }
    // Polygon integrals by Green's theorem, exact.
    double a = 0.0, sy = 0.0, sz = 0.0, iyy = 0.0, izz = 0.0;
    for (int i = 0; i < vertexCount_; ++i) {
        const Point &p = vertices_.at(static_cast<std::size_t>(i));
        const Point &n = vertices_.at(static_cast<std::size_t>((i + 1) % vertexCount_));
        // cr is twice the signed area of the triangle formed by the edge and the origin, so a sums
        // to twice the section's area.
        const double cr = p.y * n.z - n.y * p.z;
        a += cr;
        sy += (p.y + n.y) * cr;
        sz += (p.z + n.z) * cr;
        iyy += (p.z * p.z + p.z * n.z + n.z * n.z) * cr;
        izz += (p.y * p.y + p.y * n.y + n.y * n.y) * cr;
    }
    v.area = 0.5 * a;
    v.yc = sy / (3.0 * a);
    v.zc = sz / (3.0 * a);
    // The sums refer to the axes through the origin; the parallel axis theorem moves them to the
    // centroid. For a rectangle 30 wide and 50 high: 1250000 - 1500 · 25² = 312500 = 30 · 50³ /
    // 12.
    v.Iy = iyy / 12.0 - v.area * v.zc * v.zc;
    v.Iz = izz / 12.0 - v.area * v.yc * v.yc;
    return v;
}

// Kind and dimensions are copied unchanged, so q() still describes the section before turning, and
// building from them again would undo the flip.
Outline Outline::flipped() const {
    Outline o = *this;
    if (!valid() || isCircle()) {
        return o;
    }
    // Mirroring reverses the sense of the polygon; reading it backwards restores counter-clockwise order.
    for (int i = 0; i < vertexCount_; ++i) {
        const Point &p = vertices_.at(static_cast<std::size_t>(vertexCount_ - 1 - i));
        o.vertices_.at(static_cast<std::size_t>(i)) = Point{p.y, height_ - p.z};
    }
    for (int i = 0; i < bandCount_; ++i) {
        // Both the order of the bands and the ends of each are swapped, keeping them bottom to top
        // as widthAt() expects. At height 60 a band 40 to 50 with widths 20 to 60 becomes 10 to 20
        // with widths 60 to 20.
        const WidthBand &b = bands_.at(static_cast<std::size_t>(bandCount_ - 1 - i));
        o.bands_.at(static_cast<std::size_t>(i)) = WidthBand{height_ - b.z1, height_ - b.z0, b.b1, b.b0};
    }
    return o;
}

} // namespace pxg
