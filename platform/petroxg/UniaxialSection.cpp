#include "platform/petroxg/UniaxialSection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pxg {

namespace {

// Gauss-Legendre points on [-1, 1]: three points integrate the cubic force and quartic moment integrands of a
// polygon exactly; five points per panel for the smooth integrand of the circle.
constexpr std::array<double, 3> kG3x{-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr std::array<double, 3> kG3w{0.5555555555555556, 0.8888888888888888, 0.5555555555555556};
constexpr std::array<double, 5> kG5x{-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                     0.9061798459386640};
constexpr std::array<double, 5> kG5w{0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                     0.2369268850561891};
constexpr int kCirclePanels = 4;

// MN/m² times cm² gives kN after this factor.
constexpr double kStressAreaToKn = 0.1;

} // namespace

UniaxialSection::UniaxialSection(const Outline &outline, const ConcreteLaw &concrete, double epsSu, double d)
    : outline_(outline), concrete_(concrete), epsSu_(epsSu), d_(d), h_(outline.height()),
      topWidth_(outline.isCircle() ? 0.0 : outline.widthAt(outline.height())),
      yPivotC_((1.0 - concrete.epsC2 / concrete.epsCu2) * outline.height()) {}

// The parabola with an exponent other than 2 over ya..yb of a band of width p + q y: in u = 1 - |eps| / eps_c2,
// linear in y, the stress is fcd (1 - u^n) and each term integrates in closed form. Adds to force and moment; false
// where u runs too short a way for the closed form (the three points then serve, the stress being almost even).
bool UniaxialSection::closedParabola(const StrainPlane &plane, double ya, double yb, double p, double q, double &force,
                                     double &moment) const {
    const double n = concrete_.n;
    if (n == 2.0) {
        return false;
    }
    const double g = plane.kappa / concrete_.epsC2;
    const double u0 = 1.0 + plane.top / concrete_.epsC2;
    const double ua = std::clamp(u0 + g * ya, 0.0, 1.0);
    const double ub = std::clamp(u0 + g * yb, 0.0, 1.0);
    if (std::abs(ub - ua) < 1e-4) {
        return false;
    }
    // The polynomial parts: width and width times depth.
    const auto poly = [&](double y, int k) {
        return k == 0 ? p * y + 0.5 * q * y * y : 0.5 * p * y * y + q * y * y * y / 3.0;
    };
    // Width p + q y = a0 + a1 u and depth y = c0 + c1 u.
    const double a1 = q / g, a0 = p - q * u0 / g;
    const double c1 = 1.0 / g, c0 = -u0 / g;
    const auto power = [n](double u, double k) { return std::pow(u, n + k + 1.0) / (n + k + 1.0); };
    const auto span = [&](double k) { return power(ub, k) - power(ua, k); };
    const double forcePart = (a0 * span(0) + a1 * span(1)) / g;
    const double momentPart = (c0 * a0 * span(0) + (c0 * a1 + c1 * a0) * span(1) + c1 * a1 * span(2)) / g;
    const double f = concrete_.fcd * (poly(yb, 0) - poly(ya, 0) - forcePart);
    force += f;
    moment += concrete_.fcd * (poly(yb, 1) - poly(ya, 1) - momentPart);
    return true;
}

// Force over the depths y0..y1 within which the stress law is smooth (parabolic: on its parabola); adds the moment
// about the compressed edge.
double UniaxialSection::integrate(const StrainPlane &plane, double y0, double y1, bool parabolic,
                                  double &moment) const {
    if (outline_.isCircle()) {
        return integrateCircle(plane, y0, y1, moment);
    }
    double force = 0.0;
    for (int i = 0; i < outline_.bandCount(); ++i) {
        const WidthBand &b = outline_.band(i);
        // The band in depths below the compressed edge.
        const double ya = std::max(y0, h_ - b.z1);
        const double yb = std::min(y1, h_ - b.z0);
        if (yb <= ya) {
            continue;
        }
        const double slope = (b.b1 - b.b0) / (b.z1 - b.z0);
        if (parabolic && closedParabola(plane, ya, yb, b.b0 + slope * (h_ - b.z0), -slope, force, moment)) {
            continue;
        }
        const double half = 0.5 * (yb - ya);
        const double mid = 0.5 * (ya + yb);
        for (std::size_t k = 0; k < kG3x.size(); ++k) {
            const double y = mid + half * kG3x[k];
            const double width = b.b0 + slope * (h_ - y - b.z0);
            const double f = kG3w[k] * half * concrete_.stress(plane.at(y)) * width;
            force += f;
            moment += f * y;
        }
    }
    return force;
}

// Over the circle y = r (1 - cos phi), width dy = 2 r² sin² phi dphi.
double UniaxialSection::integrateCircle(const StrainPlane &plane, double y0, double y1, double &moment) const {
    const double r = 0.5 * h_;
    const double p0 = std::acos(std::clamp(1.0 - y0 / r, -1.0, 1.0));
    const double p1 = std::acos(std::clamp(1.0 - y1 / r, -1.0, 1.0));
    // An exponent other than 2 leaves a root at the start of the plateau: more panels.
    const int panels = concrete_.n == 2.0 ? kCirclePanels : 8 * kCirclePanels;
    const double panel = (p1 - p0) / panels;
    double force = 0.0;
    for (int j = 0; j < panels; ++j) {
        const double mid = p0 + (j + 0.5) * panel;
        for (std::size_t k = 0; k < kG5x.size(); ++k) {
            const double phi = mid + 0.5 * panel * kG5x[k];
            const double s = std::sin(phi);
            const double y = r * (1.0 - std::cos(phi));
            const double f = kG5w[k] * 0.5 * panel * concrete_.stress(plane.at(y)) * 2.0 * r * r * s * s;
            force += f;
            moment += f * y;
        }
    }
    return force;
}

ConcreteResultant UniaxialSection::concrete(const StrainPlane &plane) const {
    // Depths where the stress law changes: the neutral axis and the start of the plateau.
    double yZero = h_;
    double yPlateau = 0.0;
    if (plane.kappa > 0.0) {
        yZero = std::clamp(-plane.top / plane.kappa, 0.0, h_);
        yPlateau = std::clamp((-concrete_.epsC2 - plane.top) / plane.kappa, 0.0, yZero);
    } else if (plane.top >= 0.0) {
        return {};
    } else {
        yPlateau = plane.top <= -concrete_.epsC2 ? h_ : 0.0;
    }
    double moment = 0.0;
    double force = 0.0;
    if (yPlateau > 0.0) {
        force += integrate(plane, 0.0, yPlateau, false, moment);
    }
    if (yZero > yPlateau) {
        force += integrate(plane, yPlateau, yZero, plane.kappa > 0.0, moment);
    }
    if (force <= 0.0) {
        return {};
    }
    return {force * kStressAreaToKn, moment / force};
}

StrainPlane UniaxialSection::ultimate(double s) const {
    const double cu = concrete_.epsCu2;
    if (s <= 1.0) {
        const double top = -s * cu;
        return {top, (epsSu_ - top) / d_};
    }
    if (s <= 2.0) {
        const double atBottom = cu * (d_ - h_) / h_; // tension layer strain with the neutral axis at the bottom
        const double layer = epsSu_ + (s - 1.0) * (atBottom - epsSu_);
        return {-cu, (layer + cu) / d_};
    }
    const double kappa = std::max(0.0, 3.0 - s) * cu / h_;
    return {-concrete_.epsC2 - kappa * yPivotC_, kappa};
}

double UniaxialSection::parameterForDepth(double x) const {
    const double cu = concrete_.epsCu2;
    const double xAB = d_ * cu / (cu + epsSu_);
    if (x <= xAB) {
        return epsSu_ * x / (d_ - x) / cu;
    }
    const double atBottom = cu * (d_ - h_) / h_;
    const double layer = cu * (d_ - x) / x;
    return 1.0 + (layer - epsSu_) / (atBottom - epsSu_);
}

} // namespace pxg
