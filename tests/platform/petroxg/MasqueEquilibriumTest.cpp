// Biaxial design: the delivered strain plane carries the action. For random actions on every section kind, the plane
// given by the outputs (neutral-axis angle m3, centroid strain m4, edge strain m5; the bar strains m6, m7 pick its
// side) is integrated here independently: the outline is rebuilt from its dimensions, the bars from the layout rules,
// and the concrete is summed over slices parallel to the neutral axis with 5-point Gauss-Legendre rules between the
// corners and the kinks of the stress law (exact for the parabola of exponent 2; 16 panels per piece otherwise).
// Tolerances: the resultant equals lambda * action to 0.1 % and the action to 0.5 % (lambda <= 1.001), measured as a
// vector with forces relative to Ac fcd and moments relative to Ac fcd h.
#include "tests/platform/petroxg/MasqueRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace masque_equilibrium_test {

using namespace masquetest;

namespace {

constexpr double kPi = std::numbers::pi;

struct P {
    double y, z; // y to the right, z upward
};

// The outline of a kind from its dimensions, counter-clockwise.
std::vector<P> outlineOf(const PXG_MasqueIn &in) {
    const float *q = in.quer;
    switch (in.typ) {
    case 1:
    case 11:
        return {{0, 0}, {q[0], 0}, {q[0], q[1]}, {0, q[1]}};
    case 2: { // upper block Q1 x Q2 over a lower block Q3 x Q4, centred, no haunch
        const double h = q[3] + q[1];
        return {{-q[2] / 2, 0}, {q[2] / 2, 0},  {q[2] / 2, q[3]},  {q[0] / 2, q[3]},
                {q[0] / 2, h},  {-q[0] / 2, h}, {-q[0] / 2, q[3]}, {-q[2] / 2, q[3]}};
    }
    case 3: // web Q1 of depth Q2, ledges at the bottom: left Q4 x Q5, right Q6 x Q7
        return {{-q[3], 0},   {q[0] + q[5], 0}, {q[0] + q[5], q[6]}, {q[0], q[6]},
                {q[0], q[1]}, {0, q[1]},        {0, q[4]},           {-q[3], q[4]}};
    case 4: { // flanges Q1 x Q2 (top) and Q6 x Q7 (bottom), web Q4 x Q5, centred, no haunches
        const double w = q[6] + q[4];
        const double h = w + q[1];
        return {{-q[5] / 2, 0}, {q[5] / 2, 0},  {q[5] / 2, q[6]},  {q[3] / 2, q[6]},
                {q[3] / 2, w},  {q[0] / 2, w},  {q[0] / 2, h},     {-q[0] / 2, h},
                {-q[0] / 2, w}, {-q[3] / 2, w}, {-q[3] / 2, q[6]}, {-q[5] / 2, q[6]}};
    }
    case 5: // trapezoid: top Q1 left and Q2 right of a vertical line, bottom Q3 and Q4, depth Q5
        return {{-q[2], 0}, {q[3], 0}, {q[1], q[4]}, {-q[0], q[4]}};
    case 6: {
        std::vector<P> v;
        for (int k = 0; k < 6; ++k)
            v.push_back({q[0] * std::cos(k * kPi / 3), q[0] * std::sin(k * kPi / 3)});
        return v;
    }
    case 7: {
        std::vector<P> v;
        for (int k = 0; k < 360; ++k)
            v.push_back({0.5 * q[0] * std::cos(k * kPi / 180), 0.5 * q[0] * std::sin(k * kPi / 180)});
        return v;
    }
    default:
        return {};
    }
}

// Leftmost and rightmost point of the outline at height z.
std::pair<double, double> spanAt(const std::vector<P> &v, double z) {
    double left = 1e300;
    double right = -1e300;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const P &a = v[i];
        const P &b = v[(i + 1) % v.size()];
        if ((a.z - z) * (b.z - z) > 0.0 || a.z == b.z)
            continue;
        const double y = a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
        left = std::min(left, y);
        right = std::max(right, y);
    }
    return {left, right};
}

std::vector<P> barsOf(const PXG_MasqueIn &in, const std::vector<P> &v) {
    double zMin = 1e300, zMax = -1e300, yMin = 1e300, yMax = -1e300;
    for (const P &p : v) {
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    std::vector<P> bars;
    if (in.typ == 6 || in.typ == 7) {
        const int count = in.typ == 6 ? 6 : 36;
        const double r = in.typ == 6 ? in.quer[0] - 2.0 * in.d_bottom / std::sqrt(3.0) : in.quer[0] / 2 - in.d_bottom;
        const double yc = 0.5 * (yMin + yMax), zc = 0.5 * (zMin + zMax);
        for (int k = 0; k < count; ++k)
            bars.push_back({yc + r * std::cos(2 * kPi * k / count), zc + r * std::sin(2 * kPi * k / count)});
        return bars;
    }
    for (double z : {zMax - in.d_top, zMin + in.d_bottom}) {
        const auto [left, right] = spanAt(v, z);
        bars.push_back({left + in.d_left, z});
        bars.push_back({right - in.d_right, z});
    }
    return bars;
}

struct Section {
    std::vector<P> outline; // about the centroid
    std::vector<P> bars;
    double area = 0.0;
    double depth = 0.0;
};

Section sectionOf(const PXG_MasqueIn &in) {
    Section s;
    std::vector<P> v = outlineOf(in);
    std::vector<P> bars = barsOf(in, v);
    double a2 = 0, sy = 0, sz = 0, zMin = 1e300, zMax = -1e300;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const P &a = v[i];
        const P &b = v[(i + 1) % v.size()];
        const double c = a.y * b.z - b.y * a.z;
        a2 += c;
        sy += (a.y + b.y) * c;
        sz += (a.z + b.z) * c;
        zMin = std::min(zMin, a.z);
        zMax = std::max(zMax, a.z);
    }
    const double yc = sy / (3 * a2), zc = sz / (3 * a2);
    for (P &p : v)
        s.outline.push_back({p.y - yc, p.z - zc});
    for (P &p : bars)
        s.bars.push_back({p.y - yc, p.z - zc});
    s.area = a2 / 2;
    s.depth = zMax - zMin;
    return s;
}

struct Resultant {
    double n = 0, my = 0, mz = 0; // kN, kNm; My + bottom in tension, Mz + edge at +y in tension
};

struct Material {
    double fcd, epsC2, epsCu2, n, fyd, epsYd;
};

double concreteStress(const Material &m, double eps) {
    if (eps >= 0)
        return 0;
    if (eps <= -m.epsC2)
        return -m.fcd;
    return -m.fcd * (1 - std::pow(1 + eps / m.epsC2, m.n));
}

// Resultant of the plane eps(p) = e0 + g * (n . p) for the total bar area as.
Resultant integrate(const Section &s, const Material &m, P normal, double e0, double g, double as) {
    const P along{-normal.z, normal.y};
    std::vector<double> cuts;
    for (const P &p : s.outline)
        cuts.push_back(p.y * normal.y + p.z * normal.z);
    const double lo = *std::min_element(cuts.begin(), cuts.end());
    const double hi = *std::max_element(cuts.begin(), cuts.end());
    if (g != 0.0)
        for (double level : {0.0, -m.epsC2}) {
            const double eta = (level - e0) / g;
            if (eta > lo && eta < hi)
                cuts.push_back(eta);
        }
    std::sort(cuts.begin(), cuts.end());
    static const double node[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                   0.9061798459386640};
    static const double weight[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                     0.2369268850561891};
    const int panels = m.n == 2.0 ? 1 : 16;
    double sumN = 0, sumEta = 0, sumXi = 0;
    std::vector<double> xs;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const double width = (cuts[c + 1] - cuts[c]) / panels;
        for (int panel = 0; panel < panels && width > 0; ++panel) {
            const double mid = cuts[c] + (panel + 0.5) * width;
            for (int k = 0; k < 5; ++k) {
                const double eta = mid + 0.5 * width * node[k];
                const double sigma = concreteStress(m, e0 + g * eta);
                if (sigma == 0.0)
                    continue;
                xs.clear();
                for (std::size_t i = 0; i < s.outline.size(); ++i) {
                    const P &a = s.outline[i];
                    const P &b = s.outline[(i + 1) % s.outline.size()];
                    const double ea = a.y * normal.y + a.z * normal.z, eb = b.y * normal.y + b.z * normal.z;
                    if ((ea - eta) * (eb - eta) >= 0.0)
                        continue;
                    const double t = (eta - ea) / (eb - ea);
                    xs.push_back((a.y + t * (b.y - a.y)) * along.y + (a.z + t * (b.z - a.z)) * along.z);
                }
                std::sort(xs.begin(), xs.end());
                double w = 0, first = 0;
                for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                    w += xs[i + 1] - xs[i];
                    first += 0.5 * (xs[i + 1] * xs[i + 1] - xs[i] * xs[i]);
                }
                const double f = 0.5 * width * weight[k] * sigma;
                sumN += f * w;
                sumEta += f * w * eta;
                sumXi += f * first;
            }
        }
    }
    Resultant r;
    r.n = sumN / 10;
    const double y = normal.y * sumEta + along.y * sumXi;
    const double zUp = normal.z * sumEta + along.z * sumXi;
    r.mz = y / 1000;
    r.my = -zUp / 1000;
    for (const P &b : s.bars) {
        const double eps = e0 + g * (b.y * normal.y + b.z * normal.z);
        const double force = std::clamp(eps / m.epsYd, -1.0, 1.0) * m.fyd * as / s.bars.size() / 10;
        r.n += force;
        r.mz += force * b.y / 100;
        r.my -= force * b.z / 100;
    }
    return r;
}

// The plane of the outputs: the compression zone lies left of the neutral axis's direction m3; the bar strains
// m6, m7 must follow from it.
Resultant deliveredResultant(const Section &s, const Material &m, const PXG_MasqueOut &out) {
    const double a = out.m3 * kPi / 180;
    const P normal{-std::sin(a), std::cos(a)};
    double top = -1e300;
    for (const P &p : s.outline)
        top = std::max(top, p.y * normal.y + p.z * normal.z);
    const double g = (out.m5 - out.m4) / top;
    double barMax = -1e300, barMin = 1e300;
    for (const P &b : s.bars) {
        barMax = std::max(barMax, b.y * normal.y + b.z * normal.z);
        barMin = std::min(barMin, b.y * normal.y + b.z * normal.z);
    }
    EXPECT_NEAR(out.m4 + g * barMax, out.m6, 1e-3);
    EXPECT_NEAR(out.m4 + g * barMin, out.m7, 1e-3);
    return integrate(s, m, normal, out.m4, g, out.As);
}

double distance(const Resultant &r, double n, double my, double mz, double forceScale, double momentScale) {
    return std::sqrt(std::pow((r.n - n) / forceScale, 2) + std::pow((r.my - my) / momentScale, 2) +
                     std::pow((r.mz - mz) / momentScale, 2));
}

struct KindCase {
    PXG_MasqueIn in;
    const char *name;
};

std::vector<KindCase> kinds() {
    std::vector<KindCase> k = {
        {record(1, {30, 60}), "rectangle"},
        {record(11, {50, 25}, 4.0F), "rectangle 11"},
        {record(2, {100, 15, 30, 45, 0}), "T-beam"},
        {record(3, {30, 70, 0, 25, 15, 20, 20}), "ledges"},
        {record(4, {60, 15, 0, 20, 50, 40, 20, 0}), "I-section"},
        {record(5, {20, 30, 10, 15, 60}), "trapezoid"},
        {record(6, {25}), "hexagon"},
        {record(7, {40}), "circle"},
    };
    k[2].in.d_left = k[2].in.d_right = 8.0F;
    k[5].in.n_parabola = 1.6F; // the closed form for exponents other than 2
    k[6].in.iNorm = PXG_CODE_SIA262;
    return k;
}

TEST(MasqueEquilibrium, OutlinesAgreeWithTheLibrary) {
    for (const KindCase &k : kinds()) {
        const Section s = sectionOf(k.in);
        const PXG_MasqueOut out = call(withAction(k.in, -100.0, 10.0, 5.0));
        ASSERT_NE(out.status, 1) << k.name;
        EXPECT_NEAR(out.Ac * 1e4, s.area, 1e-5 * s.area) << k.name;
    }
}

TEST(MasqueEquilibrium, RandomActionsAreCarriedByTheDeliveredPlane) {
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0;
    for (const KindCase &k : kinds()) {
        const Section s = sectionOf(k.in);
        const double epsCu2 = k.in.iNorm == PXG_CODE_SIA262 ? 3.0 : 3.5;
        const Material m{k.in.fcd, 2.0, epsCu2, k.in.n_parabola, k.in.fyd, k.in.eps_yd};
        const double forceScale = m.fcd * s.area / 10;
        const double momentScale = forceScale * s.depth / 100;
        for (int i = 0; i < 250; ++i) {
            // A direction of (N, My, Mz) with compression up to the squash load and moments up to 0.3 Ac fcd h.
            const double n = forceScale * (-1.0 + 1.2 * unit(random));
            const double phi = 2 * kPi * unit(random);
            const double mag = momentScale * 0.3 * unit(random);
            PXG_MasqueIn in = withAction(k.in, n, mag * std::cos(phi), mag * std::sin(phi));
            in.rho_max = 4.0F;
            PXG_MasqueOut out = call(in);
            if (out.status == 3) {
                // Beyond the capacity of 4 %: move the action inside it along its ray.
                const double scale = out.m2 * (0.3 + 0.65 * unit(random));
                in = withAction(k.in, in.N * scale, in.My * scale, in.Mz * scale);
                out = call(in);
            }
            ASSERT_TRUE(out.status == 0 || out.status == 6) << k.name << " case " << i << " status " << out.status
                                                            << " action " << in.N << " " << in.My << " " << in.Mz;
            EXPECT_LE(out.As, 0.04 * s.area * 1.001) << k.name << " case " << i;
            const Resultant r = deliveredResultant(s, m, out);
            const double l = out.m2;
            EXPECT_LT(distance(r, l * in.N, l * in.My, l * in.Mz, forceScale, momentScale),
                      0.001 * l * distance({}, in.N, in.My, in.Mz, forceScale, momentScale))
                << k.name << " case " << i;
            if (out.status == 0) {
                EXPECT_LT(distance(r, in.N, in.My, in.Mz, forceScale, momentScale),
                          0.005 * distance({}, in.N, in.My, in.Mz, forceScale, momentScale))
                    << k.name << " case " << i;
                EXPECT_GE(out.m2, 1.0F);
                EXPECT_LE(out.m2, 1.001F);
            }
            // Ultimate plane: no fibre beyond eps_cu2, no bar beyond eps_su.
            EXPECT_GE(out.m5, -epsCu2 - 1e-5);
            EXPECT_LE(out.m7, 25.0 + 1e-4);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2000);
}

} // namespace

} // namespace masque_equilibrium_test
