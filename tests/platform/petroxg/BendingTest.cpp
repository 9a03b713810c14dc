// Bending with axial force (BiegeCalc) against hand calculations.
//
// Oracles:
// - Rectangle with the neutral axis inside (eps_cu2 3.5, eps_c2 2.0): the parabola-rectangle block has
//   alpha_R = 1 - eps_c2 / (3 eps_cu2) = 0.8095 and k_a = (eps_cu2 (3 eps_cu2 - 4) + 2) / (2 eps_cu2 (3 eps_cu2 - 2))
//   = 0.4160, so omega = alpha_R xi, mu = omega (1 - k_a xi), zeta = 1 - k_a xi, eps_s = eps_cu2 (1 - xi) / xi.
// - Worked examples by strain compatibility (areas to 0.5 %).
// - Equilibrium of the delivered strain plane, integrated independently here over 4000 strips (0.1 %).
#include "platform/petroxg/petroxg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>

namespace {

constexpr double kFyd = 434.8;
constexpr double kEs = 200000.0;

PXG_BiegeIn record(int kind, std::initializer_list<float> q, float fcd, float M, float N = 0.0f, float limit = 0.0f,
                   int code = 3, int country = 0) {
    PXG_BiegeIn in;
    std::memset(&in, 0, sizeof in);
    in.iNorm = code;
    in.iLand = country;
    in.Med = M;
    in.Ned = N;
    in.art = 'N';
    in.fcd = fcd;
    in.fyd = static_cast<float>(kFyd);
    in.Es = static_cast<float>(kEs);
    in.eps_yd = 2.174f;
    in.eps_su = 25.0f;
    in.eps_cu = 3.5f;
    in.typ = kind;
    int i = 0;
    for (float v : q) {
        in.quer[i++] = v;
    }
    in.nParam = 20;
    in.d1 = 5.0f;
    in.d2 = 5.0f;
    in.xd_max = limit;
    return in;
}

PXG_BiegeOut run(const PXG_BiegeIn &in) {
    PXG_BiegeOut out;
    std::memset(&out, 0xFF, sizeof out); // every field must be written
    const int rc = BiegeCalc(&in, &out);
    EXPECT_EQ(rc, out.status);
    return out;
}

// Parabola-rectangle block of a rectangle, eps_cu2 3.5.
constexpr double kAlphaR = 1.0 - 2.0 / (3.0 * 3.5);
constexpr double kKa = (3.5 * (3.0 * 3.5 - 4.0) + 2.0) / (2.0 * 3.5 * (3.0 * 3.5 - 2.0));

TEST(Bending, DimensionlessTableOfTheRectangle) {
    struct Case {
        double mu, omega, xi, zeta; // the rounded design-table values
    };
    const Case cases[] = {{0.10, 0.1057, 0.131, 0.946}, {0.20, 0.2263, 0.280, 0.884}};
    for (double fcd : {17.0, 28.33}) {
        for (const Case &c : cases) {
            const double b = 30, d = 55;
            const double M = c.mu * b * d * d * fcd / 1000.0;
            const PXG_BiegeOut o = run(record(1, {30, 60}, static_cast<float>(fcd), static_cast<float>(M)));
            ASSERT_EQ(o.status, 0);
            const double xi = (1.0 - std::sqrt(1.0 - 4.0 * kKa * c.mu / kAlphaR)) / (2.0 * kKa);
            const double omega = o.As_u * kFyd / (b * d * fcd);
            EXPECT_NEAR(omega, kAlphaR * xi, 0.005 * kAlphaR * xi) << c.mu;
            EXPECT_NEAR(omega, c.omega, 0.0006) << c.mu;
            EXPECT_NEAR(o.xi, xi, 1e-4) << c.mu;
            EXPECT_NEAR(o.xi, c.xi, 0.0006) << c.mu;
            EXPECT_NEAR(o.zeta, 1.0 - kKa * xi, 1e-4) << c.mu;
            EXPECT_NEAR(o.zeta, c.zeta, 0.0006) << c.mu;
            EXPECT_NEAR(o.mu_eds, c.mu, 1e-5) << c.mu;
            EXPECT_NEAR(o.eps_c_o, -3.5, 1e-5) << c.mu;
            EXPECT_NEAR(o.eps_s_u, 3.5 * (1.0 - xi) / xi, 0.01) << c.mu;
            EXPECT_EQ(o.As_o, 0.0f);
        }
    }
    // mu 0.10: the steel strain 23.3 ‰ (still below eps_su).
    const PXG_BiegeOut o = run(record(1, {30, 60}, 17.0f, static_cast<float>(0.10 * 30 * 55 * 55 * 17 / 1000)));
    EXPECT_NEAR(o.eps_s_u, 23.3, 0.05);
}

TEST(Bending, LimitsOfTheCompressionZone) {
    // At xi 0.45 and at the yield limit xi = 3.5 / (3.5 + 2.174) = 0.617 the moment reaches mu = omega (1 - k_a xi):
    // 0.296 / 0.364 and 0.371 / 0.500. Just below these moments one layer suffices at that depth.
    struct Case {
        float limit;
        double xi, mu, omega;
    };
    const Case cases[] = {{0.45f, 0.45, 0.296, 0.364}, {0.0f, 3.5 / (3.5 + kFyd / kEs * 1000.0), 0.371, 0.500}};
    for (const Case &c : cases) {
        const double mu = kAlphaR * c.xi * (1.0 - kKa * c.xi);
        EXPECT_NEAR(mu, c.mu, 0.0006);
        EXPECT_NEAR(kAlphaR * c.xi, c.omega, 0.005 * c.omega); // the table's omega 0.500 is 0.4994 rounded up
        const double M = 0.9999 * mu * 30 * 55 * 55 * 17.0 / 1000.0;
        const PXG_BiegeOut o = run(record(1, {30, 60}, 17.0f, static_cast<float>(M), 0.0f, c.limit));
        ASSERT_EQ(o.status, 0);
        EXPECT_EQ(o.As_o, 0.0f);
        EXPECT_NEAR(o.xi, c.xi, 0.002);
        EXPECT_NEAR(o.As_u * kFyd / (30 * 55 * 17.0), kAlphaR * c.xi, 0.003);
    }
}

TEST(Bending, WorkedExamples) {
    struct Case {
        const char *name;
        PXG_BiegeIn in;
        double AsBottom, AsTop; // cm², to 0.5 %
        int status;
    };
    const Case cases[] = {
        {"30/60 fcd 17, M 250", record(1, {30, 60}, 17, 250), 11.51, 0, 0},
        {"30/60 fcd 20, M 250", record(1, {30, 60}, 20, 250), 11.32, 0, 0},
        {"30/60 fcd 17, M -250", record(1, {30, 60}, 17, -250), 0, 11.51, 0},
        {"T, M 400", record(2, {100, 15, 30, 45, 0}, 17, 400), 17.47, 0, 0},
        {"T, M 1100", record(2, {100, 15, 30, 45, 0}, 17, 1100), 52.57, 0, 0},
        {"30/60, M 500, limit 0.45", record(1, {30, 60}, 17, 500, 0, 0.45f), 25.49, 1.99, 0},
        {"30/60, M 500, no limit", record(1, {30, 60}, 17, 500), 26.50, 0, 0},
        {"30/60, N +300, M 50", record(1, {30, 60}, 17, 50, 300), 5.75, 1.15, 0},
        {"30/60, N -2000, M 50", record(1, {30, 60}, 17, 50, -2000), 0, 0, 0},
    };
    for (const Case &c : cases) {
        const PXG_BiegeOut o = run(c.in);
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_NEAR(o.As_u, c.AsBottom, 0.005 * c.AsBottom + 1e-6) << c.name;
        EXPECT_NEAR(o.As_o, c.AsTop, 0.005 * c.AsTop + 1e-6) << c.name;
        EXPECT_NEAR(o.d, 55.0, 1e-5) << c.name;
    }
    // The lever arm of 30/60 at M 250 and the depths of the T-beam's compression zone: in the flange, in the web.
    EXPECT_NEAR(run(record(1, {30, 60}, 17, 250)).zeta, 0.908, 0.0006);
    EXPECT_NEAR(run(record(2, {100, 15, 30, 45, 0}, 17, 400)).xi * 55, 5.8, 0.05);
    EXPECT_NEAR(run(record(2, {100, 15, 30, 45, 0}, 17, 1100)).xi * 55, 16.9, 0.05);
    // Small eccentricity in tension, by lever arms: As1 = (N zs2 + M) / (z fyd), As2 = (N zs1 - M) / (z fyd).
    const PXG_BiegeOut t = run(record(1, {30, 60}, 17, 50, 300));
    EXPECT_NEAR(t.As_u, 10.0 * (300 * 0.25 + 50) / 0.5 / kFyd, 1e-4);
    EXPECT_NEAR(t.As_o, 10.0 * (300 * 0.25 - 50) / 0.5 / kFyd, 1e-4);
}

TEST(Bending, MaximumReinforcementByCode) {
    // 30/60, M 1100: As1 + As2 = 77.1 cm² at fcd 20 exceeds 0.04 Ac = 72 (EC2 recommended); at fcd 17 the German
    // annex allows 0.08 Ac = 144. The areas are delivered with status 3.
    const PXG_BiegeOut rec = run(record(1, {30, 60}, 20, 1100, 0, 0, 6, 0));
    EXPECT_EQ(rec.status, 3);
    EXPECT_NEAR(rec.As_u + rec.As_o, 77.1, 0.005 * 77.1);
    EXPECT_EQ(run(record(1, {30, 60}, 17, 1100, 0, 0, 6, 1)).status, 0);
    for (int country : {2, 3}) {
        EXPECT_EQ(run(record(1, {30, 60}, 20, 1100, 0, 0, 6, country)).status, 3) << country;
    }
    for (int code : {2, 3, 5}) {
        EXPECT_EQ(run(record(1, {30, 60}, 20, 1100, 0, 0, code, 0)).status, 0) << code;
    }
}

TEST(Bending, StatusesOfUnsoundInput) {
    struct Case {
        const char *name;
        PXG_BiegeIn in;
        int status;
    };
    auto with = [](PXG_BiegeIn in, const std::function<void(PXG_BiegeIn &)> &change) {
        change(in);
        return in;
    };
    const PXG_BiegeIn r = record(1, {30, 60}, 17, 500);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        // x_lim = 0.05 * 55 = 2.75 cm lies above the top layer at 5 cm.
        {"x < do", with(r, [](PXG_BiegeIn &i) { i.xd_max = 0.05f; }), 2},
        {"d1 beyond the centroid", with(r, [](PXG_BiegeIn &i) { i.d1 = 31; }), 4},
        {"d2 beyond the centroid", with(r, [](PXG_BiegeIn &i) { i.d2 = 31; }), 5},
        {"code 4", with(r, [](PXG_BiegeIn &i) { i.iNorm = 4; }), 99},
        {"code 6, country 4", with(r, [](PXG_BiegeIn &i) { i.iNorm = 6, i.iLand = 4; }), 99},
        {"kind 8", with(r, [](PXG_BiegeIn &i) { i.typ = 8; }), 99},
        {"width 0", with(r, [](PXG_BiegeIn &i) { i.quer[0] = 0; }), 99},
        {"fcd 0", with(r, [](PXG_BiegeIn &i) { i.fcd = 0; }), 99},
        {"fyd negative", with(r, [](PXG_BiegeIn &i) { i.fyd = -434.8f; }), 99},
        {"eps_cu below eps_c2", with(r, [](PXG_BiegeIn &i) { i.eps_cu = 1.5f; }), 99},
        {"cover negative", with(r, [](PXG_BiegeIn &i) { i.d2 = -1; }), 99},
        {"M NaN", with(r, [](PXG_BiegeIn &i) { i.Med = nan; }), 99},
        {"N infinite", with(r, [](PXG_BiegeIn &i) { i.Ned = inf; }), 99},
        {"Q9 NaN", with(r, [](PXG_BiegeIn &i) { i.quer[8] = nan; }), 99},
    };
    for (const Case &c : cases) {
        const PXG_BiegeOut o = run(c.in);
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_EQ(o.As_u, 0.0f) << c.name;
        EXPECT_EQ(o.As_o, 0.0f) << c.name;
        EXPECT_EQ(o.zeta, 0.0f) << c.name;
    }
    PXG_BiegeOut out;
    EXPECT_EQ(BiegeCalc(nullptr, &out), 99);
    EXPECT_EQ(out.status, 99);
    EXPECT_EQ(BiegeCalc(&r, nullptr), 99);
}

TEST(Bending, DefaultsAndZeroActions) {
    // Es 0 -> 200000, eps_su 0 -> 25, eps_cu 0 -> 3.5: the same design as with the values given.
    PXG_BiegeIn in = record(1, {30, 60}, 17, 250);
    const PXG_BiegeOut given = run(in);
    in.Es = 0;
    in.eps_su = 0;
    in.eps_cu = 0;
    in.art = 0;
    in.nParam = 10;
    const PXG_BiegeOut defaults = run(in);
    EXPECT_EQ(defaults.As_u, given.As_u);
    EXPECT_EQ(defaults.zeta, given.zeta);
    // SIA 262 always designs with eps_cu2 3.0: a deeper compression zone than with 3.5.
    PXG_BiegeIn sia = record(1, {30, 60}, 17, 250, 0, 0, 5);
    const PXG_BiegeOut s = run(sia);
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.eps_c_o, -3.0, 1e-6);
    EXPECT_GT(s.As_u, given.As_u);
    // No action: no steel, lever arm 1.0 (the limit of a vanishing moment).
    const PXG_BiegeOut zero = run(record(1, {30, 60}, 17, 0));
    EXPECT_EQ(zero.status, 0);
    EXPECT_EQ(zero.As_u, 0.0f);
    EXPECT_EQ(zero.As_o, 0.0f);
    EXPECT_EQ(zero.zeta, 1.0f);
    EXPECT_EQ(zero.d, 55.0f);
}

// ---- Independent equilibrium check of the delivered plane ----

using WidthFn = std::function<double(double)>; // width at the height z above the bottom edge

struct Shape {
    int kind;
    std::vector<float> q;
    double h;
    WidthFn width;
};

double bandWidth(double z, std::initializer_list<std::array<double, 4>> bands) {
    for (const auto &b : bands) { // {z0, z1, b0, b1}
        if (z >= b[0] && z <= b[1]) {
            return b[2] + (b[3] - b[2]) * (z - b[0]) / (b[1] - b[0]);
        }
    }
    return 0.0;
}

Shape rectangle(double b, double h) {
    return {1, {float(b), float(h)}, h, [b](double) { return b; }};
}
Shape tBeam(double b1, double h1, double b3, double h4, double h5) {
    return {2, {float(b1), float(h1), float(b3), float(h4), float(h5)}, h1 + h4 + h5, [=](double z) {
                return bandWidth(z, {{0, h4, b3, b3}, {h4, h4 + h5, b3, b1}, {h4 + h5, h4 + h5 + h1, b1, b1}});
            }};
}
Shape circle(double D) {
    return {7, {float(D)}, D, [D](double z) {
                const double c = z - 0.5 * D;
                return 2.0 * std::sqrt(std::max(0.0, 0.25 * D * D - c * c));
            }};
}
Shape hexagon(double a) {
    const double m = 0.5 * std::sqrt(3.0) * a;
    return {6, {float(a)}, 2 * m, [=](double z) { return bandWidth(z, {{0, m, a, 2 * a}, {m, 2 * m, 2 * a, a}}); }};
}
Shape ledges(double bw, double h, double bl, double hl, double br, double hr) {
    return {3, {float(bw), float(h), 0, float(bl), float(hl), float(br), float(hr)}, h, [=](double z) {
                return bw + (z <= hl ? bl : 0.0) + (z <= hr ? br : 0.0);
            }};
}
Shape iSection() { // 60/12, haunch 6, web 20 x 40, 40/14, haunch 4
    return {4, {60, 12, 6, 20, 40, 40, 14, 4}, 76, [](double z) {
                return bandWidth(
                    z, {{0, 14, 40, 40}, {14, 18, 40, 20}, {18, 58, 20, 20}, {58, 64, 20, 60}, {64, 76, 60, 60}});
            }};
}
Shape trapezoid() { // top 15 + 25, bottom 10 + 10, depth 50
    return {5, {15, 25, 10, 10, 50}, 50, [](double z) { return 20.0 + 20.0 * z / 50.0; }};
}

struct Resultant {
    double N = 0;    // kN, + tension
    double M = 0;    // kNm about the centroid, + bottom in tension
    double zc = 0;   // centroid
    double Fref = 0; // largest force magnitude involved
};

double concreteStress(double eps, double fcd) {
    if (eps >= 0) {
        return 0;
    }
    const double e = std::min(-eps, 2.0);
    return -fcd * (1 - (1 - e / 2.0) * (1 - e / 2.0));
}

// Internal forces of the plane given by the two edge strains, with the two layers of the result.
Resultant internalForces(const Shape &s, const PXG_BiegeIn &in, const PXG_BiegeOut &o) {
    const int n = 4000;
    const double dz = s.h / n;
    double A = 0, Sz = 0;
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) * dz;
        A += s.width(z) * dz;
        Sz += s.width(z) * z * dz;
    }
    Resultant r;
    r.zc = Sz / A;
    auto eps = [&](double z) { return o.eps_c_u + (o.eps_c_o - o.eps_c_u) * z / s.h; };
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) * dz;
        const double F = 0.1 * concreteStress(eps(z), in.fcd) * s.width(z) * dz;
        r.N += F;
        r.M -= F * (z - r.zc) / 100.0;
        r.Fref += std::abs(F);
    }
    auto steel = [&](double As, double z) {
        const double sigma = std::clamp(kEs * eps(z) / 1000.0, -kFyd, kFyd);
        const double F = 0.1 * As * sigma;
        r.N += F;
        r.M -= F * (z - r.zc) / 100.0;
        r.Fref = std::max(r.Fref, std::abs(F));
    };
    steel(o.As_u, in.d1);
    steel(o.As_o, s.h - in.d2);
    return r;
}

void checkEquilibrium(const Shape &s, const PXG_BiegeIn &in, const PXG_BiegeOut &o, const std::string &what) {
    const Resultant r = internalForces(s, in, o);
    const double scale = std::max({std::abs(double(in.Ned)), r.Fref, 1.0});
    EXPECT_NEAR(r.N, in.Ned, 0.001 * scale) << what;
    const double mScale = std::max(std::abs(double(in.Med)), 0.01 * scale * s.h / 100.0);
    if (o.As_u + o.As_o > 0.0f) {
        EXPECT_NEAR(r.M, in.Med, 0.001 * mScale) << what;
    } else { // the concrete alone: the ultimate plane at N resists at least the moment
        EXPECT_GE(std::abs(r.M), std::abs(in.Med) * 0.999) << what;
    }
    // The plane is an ultimate one: a limit strain is reached (or uniform eps_c2 shortening).
    const double cu = std::min(o.eps_c_u, o.eps_c_o);
    const double su = std::max(o.eps_s_u, o.eps_s_o);
    const bool pivot = std::abs(cu + 3.5) < 1e-3 || std::abs(su - 25.0) < 1e-3 || cu > -3.5;
    EXPECT_TRUE(pivot) << what;
    EXPECT_GE(cu, -3.5 - 1e-4) << what;
    EXPECT_LE(su, 25.0 + 1e-4) << what;
}

TEST(Bending, EveryKindBothWaysIsInEquilibrium) {
    const Shape shapes[] = {rectangle(30, 60),
                            tBeam(100, 15, 30, 45, 10),
                            ledges(20, 60, 15, 15, 10, 20),
                            iSection(),
                            trapezoid(),
                            hexagon(25),
                            circle(50)};
    for (const Shape &s : shapes) {
        for (float M : {120.0f, -120.0f}) {
            PXG_BiegeIn in = record(s.kind, {}, 17.0f, M);
            std::copy(s.q.begin(), s.q.end(), in.quer);
            const PXG_BiegeOut o = run(in);
            const std::string what = "kind " + std::to_string(s.kind) + " M " + std::to_string(M);
            ASSERT_EQ(o.status, 0) << what;
            EXPECT_GT(M > 0 ? o.As_u : o.As_o, 0.0f) << what;
            EXPECT_EQ(M > 0 ? o.As_o : o.As_u, 0.0f) << what;
            EXPECT_NEAR(o.d, s.h - 5.0, 1e-4) << what;
            checkEquilibrium(s, in, o, what);
        }
    }
    // Sections symmetric about their horizontal axis design the same for M and -M.
    for (const Shape &s : {rectangle(30, 60), hexagon(25), circle(50)}) {
        PXG_BiegeIn in = record(s.kind, {}, 17.0f, 150.0f);
        std::copy(s.q.begin(), s.q.end(), in.quer);
        const PXG_BiegeOut up = run(in);
        in.Med = -150.0f;
        const PXG_BiegeOut down = run(in);
        EXPECT_NEAR(up.As_u, down.As_o, 1e-4 * up.As_u) << s.kind;
        EXPECT_NEAR(up.eps_c_o, down.eps_c_u, 1e-5) << s.kind;
        EXPECT_NEAR(up.zeta, down.zeta, 1e-6) << s.kind;
    }
}

TEST(Bending, RandomActionsAreResisted) {
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int designed = 0;
    for (int i = 0; i < 1000; ++i) {
        const double b = 20 + 80 * u(rng), h = 30 + 90 * u(rng);
        Shape s = rectangle(b, h);
        switch (i % 4) {
        case 1:
            s = tBeam(b + 40 * u(rng), 8 + 12 * u(rng), 20 + 20 * u(rng), h * 0.6, 10 * u(rng));
            break;
        case 2:
            s = circle(h);
            break;
        case 3:
            s = hexagon(h / 2);
            break;
        default:
            break;
        }
        const float fcd = static_cast<float>(11.33 + 20 * u(rng));
        const double scale = s.h * s.h * b * fcd / 1e4; // of the order of the capacity, kNm
        PXG_BiegeIn in =
            record(s.kind, {}, fcd, static_cast<float>((2 * u(rng) - 1) * 0.3 * scale),
                   static_cast<float>((u(rng) - 0.75) * 2 * scale / s.h * 100 * 0.5), u(rng) < 0.5 ? 0.45f : 0.0f);
        std::copy(s.q.begin(), s.q.end(), in.quer);
        in.d1 = static_cast<float>(3 + 5 * u(rng));
        in.d2 = static_cast<float>(3 + 5 * u(rng));
        const PXG_BiegeOut o = run(in);
        const std::string what = "case " + std::to_string(i);
        ASSERT_TRUE(o.status == 0 || o.status == 3) << what << " status " << o.status;
        checkEquilibrium(s, in, o, what);
        designed += o.status == 0;
    }
    EXPECT_GT(designed, 500);
}

TEST(Bending, FuzzedRecordsNeverCrash) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_real_distribution<float> value(-200.0f, 200.0f);
    for (int i = 0; i < 3000; ++i) {
        PXG_BiegeIn in = record(1 + i % 7, {30, 60, 20, 30, 5, 10, 10, 5, 0}, 17, 100);
        auto *bytes = reinterpret_cast<unsigned char *>(&in);
        if (i % 2 == 0) {
            for (std::size_t k = 0; k < sizeof in; ++k) {
                bytes[k] = static_cast<unsigned char>(byte(rng));
            }
        } else { // plausible floats in random places keep more calls past the validation
            auto *f = reinterpret_cast<float *>(&in);
            for (int k = 0; k < 6; ++k) {
                f[2 + byte(rng) % 25] = value(rng);
            }
        }
        PXG_BiegeOut out;
        std::memset(&out, 0xFF, sizeof out);
        const int rc = BiegeCalc(&in, &out);
        EXPECT_EQ(rc, out.status);
        for (float v : {out.As_u, out.As_o, out.eps_c_u, out.eps_c_o, out.eps_s_u, out.eps_s_o, out.xi, out.zeta,
                        out.mu_eds, out.d}) {
            EXPECT_TRUE(std::isfinite(v)) << i;
        }
        if (rc != 0 && rc != 3) {
            EXPECT_EQ(out.As_u, 0.0f);
            EXPECT_EQ(out.As_o, 0.0f);
        }
    }
}

} // namespace
