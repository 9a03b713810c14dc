#include "platform/gdi/PolygonOverlap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestgdi {

namespace {

// Inside stretches of the polygon on the horizontal line y = yc (even-odd): pairs of crossings, sorted.
std::vector<double> Crossings(const int32_t p[8], double yc) {
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        const double x1 = p[2 * i], y1 = p[2 * i + 1];
        const double x2 = p[(2 * i + 2) % 8], y2 = p[(2 * i + 3) % 8];
        if ((y1 <= yc) == (y2 <= yc))
            continue;
        xs.push_back(x1 + (yc - y1) * (x2 - x1) / (y2 - y1));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Number of pixel centres x + 0.5 with lo < x + 0.5 < hi is positive.
bool HoldsCentre(double lo, double hi) {
    const double first = std::floor(lo - 0.5) + 1.0; // smallest integer x with x + 0.5 > lo
    return first + 0.5 < hi;
}

} // namespace

bool PolygonsOverlap(const int32_t a[8], const int32_t b[8]) {
    int64_t ay0 = a[1], ay1 = a[1], by0 = b[1], by1 = b[1];
    for (int i = 1; i < 4; ++i) {
        ay0 = std::min<int64_t>(ay0, a[2 * i + 1]);
        ay1 = std::max<int64_t>(ay1, a[2 * i + 1]);
        by0 = std::min<int64_t>(by0, b[2 * i + 1]);
        by1 = std::max<int64_t>(by1, b[2 * i + 1]);
    }
    const int64_t top = std::max(ay0, by0), bottom = std::min(ay1, by1);
    // Pixel rows y with top <= y and y + 1 <= bottom: their centres lie inside both bounding boxes' heights.
    for (int64_t y = top; y < bottom; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        const std::vector<double> ca = Crossings(a, yc), cb = Crossings(b, yc);
        for (size_t i = 0; i + 1 < ca.size(); i += 2)
            for (size_t j = 0; j + 1 < cb.size(); j += 2) {
                const double lo = std::max(ca[i], cb[j]), hi = std::min(ca[i + 1], cb[j + 1]);
                if (lo < hi && HoldsCentre(lo, hi))
                    return true;
            }
    }
    return false;
}

} // namespace kestgdi
