#pragma once
// Outline of a concrete section of kind 1..7, 11 from its dimensions Q1..Q9 (cm), shared by every calculation of
// the library: the polygon (circle exact, or as a polygon on request), the width over the height for uniaxial
// bending, and the exact section values.
#include <array>
#include <cstddef>
#include <vector>

namespace pxg {

// A point of the section plane: y to the right, z upward from the bottom edge (cm).
struct Point {
    double y = 0.0;
    double z = 0.0;
};

// Over z0..z1 the width of the section changes linearly from b0 to b1.
struct WidthBand {
    double z0 = 0.0;
    double z1 = 0.0;
    double b0 = 0.0;
    double b1 = 0.0;
};

// Exact values of the gross section.
struct SectionValues {
    double area = 0.0;
    double yc = 0.0; // centroid from the left end
    double zc = 0.0; // centroid above the bottom edge
    double Iy = 0.0; // about the horizontal axis through the centroid
    double Iz = 0.0; // about the vertical axis through the centroid
};

class Outline {
public:
    static constexpr int kMaxVertices = 12;

    // Builds the outline of `kind` from q[1..9] (q[0] is not read). False, with an empty outline, for an unknown
    // kind, a needed dimension <= 0, a negative one or any dimension that is not finite.
    bool build(int kind, const double q[10]);

    bool valid() const { return kind_ != 0; }
    int kind() const { return kind_; }
    bool isCircle() const { return kind_ == 7; }
    double height() const { return height_; }
    double width() const { return width_; }
    // Diameter of a circle, 0 otherwise.
    double diameter() const { return isCircle() ? height_ : 0.0; }
    // The dimensions the outline was built from, q[1..9].
    double q(int i) const { return q_.at(static_cast<std::size_t>(i)); }

    // Vertices counter-clockwise; none for a circle.
    int vertexCount() const { return vertexCount_; }
    const Point &vertex(int i) const { return vertices_.at(static_cast<std::size_t>(i)); }
    // The polygon; a circle as a regular polygon of `circleSides` corners inscribed in it.
    std::vector<Point> polygon(int circleSides = 360) const;

    // Width bands from the bottom edge to the top, polygons only (none for a circle).
    int bandCount() const { return bandCount_; }
    const WidthBand &band(int i) const { return bands_.at(static_cast<std::size_t>(i)); }

    // Width at the height z (0 outside the section); exact for the circle too.
    double widthAt(double z) const;
    // Area between the heights z0 <= z1 (clipped to the section); exact.
    double areaBetween(double z0, double z1) const;
    // Exact gross section values.
    SectionValues values() const;

    // The same outline turned upside down (z -> h - z), for moments that put the top edge in tension.
    Outline flipped() const;

private:
    void addVertex(double y, double z);
    void finishPolygon();
    double chordAt(double z) const;

    int kind_ = 0;
    double height_ = 0.0;
    double width_ = 0.0;
    std::array<double, 10> q_{};
    int vertexCount_ = 0;
    std::array<Point, kMaxVertices> vertices_{};
    int bandCount_ = 0;
    std::array<WidthBand, kMaxVertices> bands_{};
};

} // namespace pxg
