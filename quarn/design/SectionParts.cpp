#include "quarn/design/SectionParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarn {

float CompressionWidth(const DesignPointRecord &r, float m) {
    const float *q = r.querWerte; // q[0] is dimension 1
    switch (r.querArt) {
    case 2:
    case 3:
        return m >= 0.0f ? q[0] : q[2];
    case 4:
        return m >= 0.0f ? q[0] : q[5];
    case 5:
        return m >= 0.0f ? q[0] + q[1] : q[2] + q[3];
    default:
        return q[0];
    }
}

namespace {

// Over the depths t0..t1 from the compressed edge the width changes linearly from b0 to b1 (cm).
struct Band {
    double t0, t1, b0, b1;
};

// The bands of the section from its bottom edge upward, as the design library builds its outline.
std::vector<Band> BandsFromBottom(const DesignPointRecord &r) {
    const float *q = r.querWerte;
    std::vector<Band> bands;
    double t = 0.0;
    const auto add = [&](double depth, double b0, double b1) {
        if (depth > 0.0)
            bands.push_back({t, t + depth, b0, b1});
        t += std::max(depth, 0.0);
    };
    switch (r.querArt) {
    case 2: // lower block Q3 x Q4, haunch Q5 from Q3 to Q1, upper block Q1 x Q2
        add(q[3], q[2], q[2]);
        add(q[4], q[2], q[0]);
        add(q[1], q[0], q[0]);
        break;
    case 3: { // web Q1 of depth Q2, ledges at the bottom: left Q4 x Q5, right Q6 x Q7
        const double hl = q[3] > 0.0f ? q[4] : 0.0, hr = q[5] > 0.0f ? q[6] : 0.0;
        const double lo = std::min(hl, hr), hi = std::max(hl, hr);
        const double both = q[0] + (hl > 0.0 ? q[3] : 0.0) + (hr > 0.0 ? q[5] : 0.0);
        const double one = q[0] + (hl > hr ? q[3] : q[5]);
        add(lo, both, both);
        add(hi - lo, one, one);
        add(q[1] - hi, q[0], q[0]);
        break;
    }
    case 4: // lower flange Q6 x Q7, haunch Q8, web Q4 x Q5, haunch Q3, upper flange Q1 x Q2
        add(q[6], q[5], q[5]);
        add(q[7], q[5], q[3]);
        add(q[4], q[3], q[3]);
        add(q[2], q[3], q[0]);
        add(q[1], q[0], q[0]);
        break;
    case 5: // trapezoid: bottom Q3 + Q4, top Q1 + Q2, depth Q5
        add(q[4], q[2] + q[3], q[0] + q[1]);
        break;
    default:
        add(q[1], q[0], q[0]);
        break;
    }
    return bands;
}

// The bands from the compressed edge (m): the top for M ≥ 0, the bottom otherwise.
std::vector<Band> BandsFromCompressedEdge(const DesignPointRecord &r, float m) {
    std::vector<Band> bands = BandsFromBottom(r);
    if (m >= 0.0f) {
        const double h = bands.empty() ? 0.0 : bands.back().t1;
        std::reverse(bands.begin(), bands.end());
        for (Band &b : bands)
            b = {h - b.t1, h - b.t0, b.b1, b.b0};
    }
    for (Band &b : bands)
        b = {b.t0 * 0.01, b.t1 * 0.01, b.b0 * 0.01, b.b1 * 0.01};
    return bands;
}

// ∫ b(t)·(x − t)^k dt over the compression zone 0..x; Simpson's rule is exact for these cubics.
double Moment(const std::vector<Band> &bands, double x, int k) {
    double sum = 0.0;
    for (const Band &b : bands) {
        const double a = b.t0, c = std::min(b.t1, x);
        if (c <= a)
            continue;
        const auto g = [&](double t) {
            const double w = b.b0 + (b.b1 - b.b0) * (t - b.t0) / (b.t1 - b.t0);
            return w * std::pow(x - t, k);
        };
        sum += (c - a) / 6.0 * (g(a) + 4.0 * g(0.5 * (a + c)) + g(c));
    }
    return sum;
}

} // namespace

CrackedState CrackedSection(const DesignPointRecord &r, float m, float alphaE, float as, float d) {
    CrackedState s;
    const float b = CompressionWidth(r, m) * 0.01f;
    // The rectangle as wide as the compressed edge: x = (√(1 + 2·b·d/(αe·As)) − 1)·αe·As/b, z = d − x/3.
    s.x = (std::sqrt(1.0f + 2.0f * b * d / (alphaE * as)) - 1.0f) * alphaE * as / b;
    s.z = d - s.x / 3.0f;
    s.i = alphaE * as * (d - s.x) * s.z;
    const std::vector<Band> bands = BandsFromCompressedEdge(r, m);
    const bool rectangle = !bands.empty() && bands.front().b0 == bands.front().b1 && s.x <= bands.front().t1 + 1e-9;
    if (!rectangle && !bands.empty() && d > 0.0f && as > 0.0f) {
        // The neutral axis where the first moment of the compression zone equals αe·As·(d − x); it grows with x.
        const double aAs = static_cast<double>(alphaE) * as;
        double lo = 0.0, hi = std::min(static_cast<double>(d), bands.back().t1);
        for (int it = 0; it < 100; ++it) {
            const double mid = 0.5 * (lo + hi);
            (Moment(bands, mid, 1) < aAs * (d - mid) ? lo : hi) = mid;
        }
        const double x = 0.5 * (lo + hi);
        const double i = Moment(bands, x, 2) + aAs * (d - x) * (d - x);
        s.x = static_cast<float>(x);
        s.i = static_cast<float>(i);
        s.z = static_cast<float>(i / (aAs * (d - x)));
    }
    s.valid = std::isfinite(s.x) && std::isfinite(s.z) && std::isfinite(s.i) && s.x > 0.0f && s.x < d && s.z > 0.0f &&
              s.i > 0.0f;
    return s;
}

} // namespace quarn
