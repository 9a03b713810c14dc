#pragma once
// Longitudinal reinforcement of a section for a moment about its horizontal axis with axial force, two layers.
#include <array>

namespace pxg {

struct BendingInput {
    int code = 0;    // 2 EC2 DE, 3 DIN 1045-1, 5 SIA 262, 6 EC2
    int country = 0; // code 6: 0 recommended, 1 DE, 2 F, 3 GB
    double M = 0.0;  // kNm, + bottom in tension
    double N = 0.0;  // kN, + tension
    double fcd = 0.0;
    double fyd = 0.0;
    double Es = 0.0;     // <= 0: 200000
    double epsSu = 0.0;  // 0: 25
    double epsCu2 = 0.0; // 0: 3.5; code 5: 3.0
    double epsC2 = 0.0;  // 0: 2.0
    double n = 0.0;      // exponent of the parabola, 0: 2.0
    int kind = 0;
    std::array<double, 10> q{}; // q[1..9]
    double d1 = 0.0;            // bottom layer from the bottom edge
    double d2 = 0.0;            // top layer from the top edge
    double xdLimit = 0.0;       // 0: none
};

struct BendingResult {
    double AsBottom = 0.0;
    double AsTop = 0.0;
    double epsConcreteBottom = 0.0;
    double epsConcreteTop = 0.0;
    double epsSteelBottom = 0.0;
    double epsSteelTop = 0.0;
    double xi = 0.0;
    double zeta = 0.0;
    double muEds = 0.0;
    double d = 0.0;
    int status = 0;
};

enum BendingStatus {
    kBendingDesigned = 0,
    kBendingLimitAboveTopLayer = 2, // compression steel needed, but x_lim <= d2
    kBendingAboveMaximum = 3,
    kBendingBottomLayerBeyondCentroid = 4,
    kBendingTopLayerBeyondCentroid = 5,
    kBendingNoConvergence = 50,
    kBendingInvalid = 99,
};

// Designs the section; every result field is written (0 where undefined) and the status returned.
int designBending(const BendingInput &in, BendingResult &out);

} // namespace pxg
