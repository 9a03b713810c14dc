#pragma once
// The line a span's deflection is measured from, per load case: the chord between the span's two support axes; for
// a cantilever the extension of the adjacent span's chord across the common support, so the support's rotation
// from bending stays in the cantilever's deflection while movements of the supports (settlement, springs) stay
// out; a cantilever without an adjacent supported span takes the tangent at its support. Reads the per-load-case
// deflections at the design points (EXTREMWERTE.WLF).
#include <vector>

namespace quarn {

// A support without vertical restraint: the span ending there is a cantilever.
bool FreeSupport(int support);

class DeflectionReference {
public:
    explicit DeflectionReference(int span);

    // Deflection (m) of the reference line of load case lf (1..42) at the local abscissa x of the span; 0 for a
    // load case outside 1..42 and for a span free at both ends.
    float At(int lf, float x) const;

private:
    struct Node {
        int span = 0, point = 0;
        float x = 0.0f; // m from the beam start
    };
    float W(const Node &n, int lf) const;

    enum class Kind { None, Chord, Extension, Tangent };
    Kind kind_ = Kind::None;
    float x0_ = 0.0f; // the span's start along the beam, m
    // Chord or extension: the line through a and b; tangent: the support node a and the weights of the slope.
    Node a_, b_;
    std::vector<Node> nodes_;
    std::vector<double> slope_;
};

} // namespace quarn
