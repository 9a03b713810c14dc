#include "platform/gdi/PolygonOverlap.h"

#include <algorithm>
#include <cmath>

namespace kestgdi {

namespace {

// Inside stretches of the polygon on the horizontal line y = yc (even-odd): pairs of crossings, sorted. A
// quadrilateral crosses a line at most four times.
struct Crossings {
    double x[4];
    int n = 0;
};

Crossings CrossingsAt(const int32_t p[8], double yc) {
    Crossings c;
    for (int i = 0; i < 4; ++i) {
        const double x1 = p[2 * i], y1 = p[2 * i + 1];
        const double x2 = p[(2 * i + 2) % 8], y2 = p[(2 * i + 3) % 8];
        if ((y1 <= yc) == (y2 <= yc))
            continue;
        // Insertion in order (at most four values).
        const double x = x1 + (yc - y1) * (x2 - x1) / (y2 - y1);
        int k = c.n++;
        for (; k > 0 && c.x[k - 1] > x; --k)
            c.x[k] = c.x[k - 1];
        c.x[k] = x;
    }
    return c;
}

// Number of pixel centres x + 0.5 with lo < x + 0.5 < hi is positive.
bool HoldsCentre(double lo, double hi) {
    const double first = std::floor(lo - 0.5) + 1.0; // smallest integer x with x + 0.5 > lo
    return first + 0.5 < hi;
}

} // namespace

bool PolygonsOverlap(const int32_t a[8], const int32_t b[8]) {
    int64_t ax0 = a[0], ax1 = a[0], bx0 = b[0], bx1 = b[0];
    int64_t ay0 = a[1], ay1 = a[1], by0 = b[1], by1 = b[1];
    for (int i = 1; i < 4; ++i) {
        ax0 = std::min<int64_t>(ax0, a[2 * i]);
        ax1 = std::max<int64_t>(ax1, a[2 * i]);
        bx0 = std::min<int64_t>(bx0, b[2 * i]);
        bx1 = std::max<int64_t>(bx1, b[2 * i]);
        ay0 = std::min<int64_t>(ay0, a[2 * i + 1]);
        ay1 = std::max<int64_t>(ay1, a[2 * i + 1]);
        by0 = std::min<int64_t>(by0, b[2 * i + 1]);
        by1 = std::max<int64_t>(by1, b[2 * i + 1]);
    }
    if (std::max(ax0, bx0) >= std::min(ax1, bx1))
        return false;
    const int64_t top = std::max(ay0, by0), bottom = std::min(ay1, by1);
    // Pixel rows y with top <= y and y + 1 <= bottom: their centres lie inside both bounding boxes' heights.
    for (int64_t y = top; y < bottom; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        const Crossings ca = CrossingsAt(a, yc), cb = CrossingsAt(b, yc);
        for (int i = 0; i + 1 < ca.n; i += 2)
            for (int j = 0; j + 1 < cb.n; j += 2) {
                const double lo = std::max(ca.x[i], cb.x[j]), hi = std::min(ca.x[i + 1], cb.x[j + 1]);
                if (lo < hi && HoldsCentre(lo, hi))
                    return true;
            }
    }
    return false;
}

} // namespace kestgdi
