#pragma once
// Stress-strain laws of the ultimate limit state. Strains in ‰ (compression negative), stresses in MN/m².
#include <algorithm>
#include <cmath>

namespace pxg {

// Parabola-rectangle diagram for concrete (EN 1992-1-1, 3.1.7 (1); DIN 1045-1, 9.1.6; SIA 262, 4.2.1):
// |sigma| = fcd [1 - (1 - |eps| / eps_c2)^n] up to eps_c2, fcd beyond; no tension.
struct ConcreteLaw {
    double fcd = 0.0;
    double epsC2 = 2.0;  // magnitude
    double epsCu2 = 3.5; // magnitude
    double n = 2.0;

    // Compressive stress (>= 0) for the strain eps (compression negative).
    double stress(double eps) const {
        if (eps >= 0.0) {
            return 0.0;
        }
        const double e = -eps;
        if (e >= epsC2) {
            return fcd;
        }
        const double r = 1.0 - e / epsC2;
        return fcd * (1.0 - (n == 2.0 ? r * r : std::pow(r, n)));
    }
};

// Bilinear steel with a horizontal top branch at fyd up to eps_su (EN 1992-1-1, 3.2.7 (2) b).
struct SteelLaw {
    double fyd = 0.0;
    double Es = 200000.0;
    double epsSu = 25.0; // magnitude

    double epsYd() const { return 1000.0 * fyd / Es; }
    // Stress with the sign of the strain (tension positive).
    double stress(double eps) const { return std::clamp(Es * eps / 1000.0, -fyd, fyd); }
};

} // namespace pxg
