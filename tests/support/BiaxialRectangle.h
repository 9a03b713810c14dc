#pragma once
// The ultimate moment of a rectangle with four equal corner bars under biaxial bending without axial force, the
// oracle of the biaxial design tests.
//
// The section b x h (cm) with the bars at the cover c from every edge. A strain plane with its compression normal
// (cos phi, sin phi) in (y, z), the compressed corner at the top fibre at -eps_cu2, or the farthest bar at eps_su
// where that comes first (EN 1992-1-1, 6.1 (5)); concrete in the parabola-rectangle law sigma = fcd [1 - (1 - u /
// eps_c2)^n], no tension; bars elastic-plastic with a horizontal branch at fyd. The concrete is integrated in
// narrow columns across y, each in closed form along z (the strain is linear there); the neutral axis is found for
// N = 0 by bisection, and phi so that the moment has the direction asked.
#include <algorithm>
#include <array>
#include <cmath>

namespace biaxial_rectangle {

struct Law {
    double fcd, epsC2, epsCu2, n; // MN/m², ‰ (magnitudes)
};

struct Section {
    double b, h, cover; // cm
};

struct Steel {
    double fyd = 500.0 / 1.15, Es = 200000.0, epsSu = 25.0; // MN/m², ‰
};

namespace detail {

// Integrals of the concrete stress over the compressive strain u from 0: P0 = ∫ sigma du, P1 = ∫ sigma u du.
inline void Primitives(const Law &law, double u, double &p0, double &p1) {
    p0 = p1 = 0.0;
    if (u <= 0.0)
        return;
    const double e = law.epsC2, n = law.n;
    const auto parabola = [&](double v, double &q0, double &q1) {
        const double t = 1.0 - v / e;
        q0 = v + e / (n + 1.0) * (std::pow(t, n + 1.0) - 1.0);
        const double tu = -e * e * ((std::pow(t, n + 1.0) / (n + 1.0) - std::pow(t, n + 2.0) / (n + 2.0)) -
                                    (1.0 / (n + 1.0) - 1.0 / (n + 2.0)));
        q1 = v * v / 2.0 - tu;
    };
    if (u <= e) {
        parabola(u, p0, p1);
    } else {
        parabola(e, p0, p1);
        p0 += u - e;
        p1 += (u * u - e * e) / 2.0;
    }
    p0 *= law.fcd;
    p1 *= law.fcd;
}

struct Resultant {
    double N = 0.0, My = 0.0, Mz = 0.0; // kN, kNm: sums of force · z and force · y, tension positive
};

// The resultant of the plane u(y, z) = kappa (cos phi y + sin phi z - c) (compressive strain, ‰) with total steel
// As (cm²).
inline Resultant Forces(const Law &law, const Section &s, const Steel &st, double As, double phi, double kappa,
                        double c) {
    Resultant r;
    const double cy = std::cos(phi), sz = std::sin(phi);
    constexpr int columns = 400;
    const double dy = s.b / columns;
    for (int i = 0; i < columns; ++i) {
        const double y = -s.b / 2.0 + (i + 0.5) * dy;
        const double a = kappa * (cy * y - c), bz = kappa * sz; // u = a + bz z
        const double z0 = -s.h / 2.0, z1 = s.h / 2.0;
        double F = 0.0, Fz = 0.0; // ∫ sigma dz, ∫ sigma z dz: MN/m² · cm
        if (std::fabs(bz) < 1e-12) {
            double p0, p1, q0, q1;
            Primitives(law, a + 1e-9, p0, p1);
            Primitives(law, a, q0, q1);
            const double sigma = (p0 - q0) / 1e-9;
            F = sigma * (z1 - z0);
            Fz = sigma * (z1 * z1 - z0 * z0) / 2.0;
        } else {
            double p00, p10, p01, p11;
            Primitives(law, a + bz * z0, p00, p10);
            Primitives(law, a + bz * z1, p01, p11);
            F = (p01 - p00) / bz;
            Fz = ((p11 - p10) - a * (p01 - p00)) / (bz * bz);
        }
        // Compression counts negative; MN/m² · cm² = 0.1 kN.
        r.N -= 0.1 * F * dy;
        r.My -= 0.1 * Fz * dy / 100.0;
        r.Mz -= 0.1 * F * dy * y / 100.0;
    }
    const double by = s.b / 2.0 - s.cover, bz = s.h / 2.0 - s.cover;
    for (const auto &[y, z] : std::array<std::array<double, 2>, 4>{{{by, bz}, {-by, bz}, {by, -bz}, {-by, -bz}}}) {
        const double eps = -kappa * (cy * y + sz * z - c); // tension positive
        const double sigma = std::clamp(st.Es * eps / 1000.0, -st.fyd, st.fyd);
        const double f = 0.1 * sigma * As / 4.0;
        r.N += f;
        r.My += f * z / 100.0;
        r.Mz += f * y / 100.0;
    }
    return r;
}

// The ultimate plane of direction phi without axial force.
inline Resultant Ultimate(const Law &law, const Section &s, const Steel &st, double As, double phi) {
    const double cy = std::cos(phi), sz = std::sin(phi);
    const double top = std::fabs(cy) * s.b / 2.0 + std::fabs(sz) * s.h / 2.0;
    const double bar = -(std::fabs(cy) * (s.b / 2.0 - s.cover) + std::fabs(sz) * (s.h / 2.0 - s.cover));
    const double dmax = top - bar;
    // x the depth of the compression zone from the top fibre: the larger x, the more compression.
    const auto at = [&](double x) {
        const double kappa = std::min(law.epsCu2 / x, st.epsSu / (dmax - x));
        return Forces(law, s, st, As, phi, kappa, top - x);
    };
    double lo = 1e-6 * dmax, hi = dmax * (1.0 - 1e-9);
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (at(mid).N > 0.0 ? lo : hi) = mid;
    }
    return at(0.5 * (lo + hi));
}

} // namespace detail

// The resisting moment |MRd| (kNm) of the section with total steel As (cm²) in the direction of (My, Mz): the
// doubly symmetric section resists alike in every quadrant, so the magnitudes suffice.
inline double ResistingMoment(const Law &law, const Section &s, const Steel &st, double As, double My, double Mz) {
    const double target = std::atan2(std::fabs(Mz), std::fabs(My));
    const auto direction = [&](double phi) {
        const detail::Resultant r = detail::Ultimate(law, s, st, As, phi);
        return std::atan2(std::fabs(r.Mz), std::fabs(r.My));
    };
    // phi near 0 presses the side y = b/2 (moment about z), near pi/2 the top (moment about y).
    double lo = 1e-6, hi = 2.0 * std::atan(1.0) - 1e-6;
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        (direction(mid) > target ? lo : hi) = mid;
    }
    const detail::Resultant r = detail::Ultimate(law, s, st, As, 0.5 * (lo + hi));
    return std::hypot(r.My, r.Mz);
}

} // namespace biaxial_rectangle
