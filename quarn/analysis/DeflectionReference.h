#pragma once
// The line a span's deflection is measured from, per load case: the chord between the span's two support axes; for
// a cantilever the extension of the adjacent span's chord across the common support, so the support's rotation
// from bending stays in the cantilever's deflection while movements of the supports (settlement, springs) stay
// out; a cantilever without an adjacent supported span takes the tangent at its support. Reads the per-load-case
// deflections at the design points (EXTREMWERTE.WLF).
#include <vector>

namespace quarn {

// One point of a span's deflection envelope relative to its reference line, m.
struct RelativeDeflectionPoint {
    float x = 0.0f; // m from the span's left node
    float max = 0.0f, min = 0.0f;
};
// The envelope of span i that the deflection diagram shows, ascending: the design points without the points of an
// extreme span moment (withLine false), or the analysis' output points with the points of the span's deflection line
// in between (withLine true; a span without a line keeps the design points). The deflection table takes its largest
// value from the same points. lineUsed, when given, tells whether the span's line was taken.
std::vector<RelativeDeflectionPoint> SpanDeflectionEnvelope(int i, bool withLine, bool *lineUsed = nullptr);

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
