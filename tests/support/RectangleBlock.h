#pragma once
// Closed form of the bending design of a rectangle in the parabola-rectangle law, the oracle of the tests of the
// concrete classes.
//
// A rectangle b d with the top at -eps_cu2 and the neutral axis x = xi d inside. With k = eps_c2 / eps_cu2 the part
// of x on the parabola, the block of sigma = fcd [1 - (1 - e / eps_c2)^n] has
//   alpha_R = 1 - k / (n + 1),   (force / (b x fcd))
//   m_0 = 1/2 - k² / ((n + 1)(n + 2)),   (moment about the neutral axis / (b x² fcd))
//   k_a = 1 - m_0 / alpha_R,   (depth of the resultant / x)
// so mu = alpha_R xi (1 - k_a xi), As1 fyd = alpha_R xi b d fcd. Above the limit xi_lim = min(x/d limit,
// eps_cu2 / (eps_cu2 + eps_yd)) the rest of the moment goes to a couple of the layers, the top layer's stress from
// its strain eps_cu2 (x - d2) / x. It holds while the tension layer stays below eps_su = 25 ‰ (mu >= 0.16 for
// every class).
#include <algorithm>
#include <cmath>

namespace rectangle_block {

struct Law {
    double fcd, epsC2, epsCu2, n; // MN/m², ‰ (magnitudes)
};

struct Steel {
    double bottom = 0.0, top = 0.0; // cm²
};

// Rectangle b x h (cm), layers dd from both edges, moment M (kNm), steel fyd and Es (MN/m²).
inline Steel Design(const Law &law, double b, double h, double dd, double M, double xdLimit, double fyd = 500.0 / 1.15,
                    double Es = 200000.0) {
    const double d = h - dd;
    const double k = law.epsC2 / law.epsCu2;
    const double alpha = 1.0 - k / (law.n + 1.0);
    const double m0 = 0.5 - k * k / ((law.n + 1.0) * (law.n + 2.0));
    const double ka = 1.0 - m0 / alpha;
    const double epsYd = fyd / Es * 1000.0;
    const double capped = law.epsCu2 / (law.epsCu2 + epsYd);
    const double xiLim = xdLimit > 0.0 ? std::min(xdLimit, capped) : capped;
    const double scale = b * d * d * law.fcd / 1000.0; // kNm per unit mu
    const double mu = M / scale;
    const double muLim = alpha * xiLim * (1.0 - ka * xiLim);
    Steel s;
    if (mu <= muLim) {
        const double xi = (1.0 - std::sqrt(1.0 - 4.0 * ka * mu / alpha)) / (2.0 * ka);
        s.bottom = alpha * xi * b * d * law.fcd / fyd;
        return s;
    }
    const double x = xiLim * d;
    const double F2 = (M - muLim * scale) * 100.0 / (d - dd); // kN
    const double sigma2 = std::min(fyd, Es * law.epsCu2 * (x - dd) / x / 1000.0);
    s.top = 10.0 * F2 / sigma2;
    s.bottom = alpha * xiLim * b * d * law.fcd / fyd + 10.0 * F2 / fyd;
    return s;
}

} // namespace rectangle_block
