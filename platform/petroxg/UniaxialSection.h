#pragma once
// A section bent about its horizontal axis with its compressed edge on top: the concrete resultant of a strain
// plane, and the ultimate strain planes of EN 1992-1-1, 6.1 (pivots A, B, C) as one monotone family.
#include "platform/petroxg/MaterialLaws.h"
#include "platform/petroxg/Outline.h"

namespace pxg {

// Strain plane over the depth y below the compressed edge: eps(y) = top + kappa y (‰, tension positive).
struct StrainPlane {
    double top = 0.0;
    double kappa = 0.0; // ‰ per cm, >= 0
    double at(double y) const { return top + kappa * y; }
};

// Compressive resultant of the concrete: force (kN, >= 0) and its depth below the compressed edge (cm).
struct ConcreteResultant {
    double force = 0.0;
    double depth = 0.0;
};

class UniaxialSection {
public:
    // `outline` must be valid and oriented with its compressed edge on top; d is the depth of the tension layer.
    UniaxialSection(const Outline &outline, const ConcreteLaw &concrete, double epsSu, double d);

    double height() const { return h_; }
    // Width of the compressed edge (0 for a circle).
    double topWidth() const { return topWidth_; }

    ConcreteResultant concrete(const StrainPlane &plane) const;

    // Ultimate planes for s in [0, 3]: 0..1 pivot A (tension layer at eps_su, top from 0 to -eps_cu2), 1..2 pivot
    // B (top at -eps_cu2, neutral axis down to the bottom edge), 2..3 pivot C (curvature down to 0: uniform
    // -eps_c2). Compression grows with s.
    StrainPlane ultimate(double s) const;
    // The parameter s of the ultimate plane whose neutral axis lies x below the compressed edge (0 <= x <= h).
    double parameterForDepth(double x) const;

private:
    double integrate(const StrainPlane &plane, double y0, double y1, bool parabolic, double &moment) const;
    bool closedParabola(const StrainPlane &plane, double ya, double yb, double p, double q, double &force,
                        double &moment) const;
    double integrateCircle(const StrainPlane &plane, double y0, double y1, double &moment) const;

    const Outline &outline_;
    ConcreteLaw concrete_;
    double epsSu_;
    double d_;
    double h_;
    double topWidth_;
    double yPivotC_;
};

} // namespace pxg
