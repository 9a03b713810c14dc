/*
 * Does the arithmetic that turns real-valued positions into bounded integer coordinates. The point
 * functions build on one another: a line gives an angle, the angle gives a point along and across,
 * and two such points give a parallel segment. Each point passes through the same truncation, so
 * results stay within the coordinate limit.
 */
#include "plot/PlotGeometrie.h"

#include <cmath>

int plot_trunc(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= kPlotLimit)
        return kPlotLimit;
    if (v <= -kPlotLimit)
        return -kPlotLimit;
    return static_cast<int>(v);
}

int plot_mul_div(long long a, long long b, long long divisor) {
    if (divisor == 0)
        return 0;
    // The range is checked in floating point first, because the integer product itself could
    // overflow.
    const long double q = static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(divisor);
    if (q >= kPlotLimit)
        return kPlotLimit;
    if (q <= -kPlotLimit)
        return -kPlotLimit;
    // Exact integer division where the product fits, as the integer arithmetic of the drawings divides.
    if (std::fabs(static_cast<long double>(a) * static_cast<long double>(b)) < 9.0e18L)
        return static_cast<int>((a * b) / divisor);
    return static_cast<int>(q);
}

double plot_winkel(int x1, int y1, int x2, int y2) {
    return std::atan2(static_cast<double>(y1) - y2, static_cast<double>(x2) - x1);
}

double plot_winkel_grad(int x1, int y1, int x2, int y2) {
    // The shortened pi makes a right angle come out as about 90.00008, so compare degrees with a
    // tolerance.
    return plot_winkel(x1, y1, x2, y2) * 180.0 / 3.14159;
}

double plot_abstand(int x1, int y1, int x2, int y2) {
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    return std::sqrt(dx * dx + dy * dy);
}

void plot_punkt_winkel(PlotPunkt &p, int x0, int y0, double theta, double a, double b) {
    // 1.570795 stands for a right angle. With theta 0 the point moves a to the right and b down
    // the picture. The position along the line is truncated before the part across is added.
    p.x = plot_trunc(b * std::cos(1.570795 - theta) + plot_trunc(a * std::cos(theta) + x0));
    p.y = plot_trunc(b * std::sin(1.570795 - theta) + plot_trunc(y0 - a * std::sin(theta)));
}

void plot_punkt_entlang(PlotPunkt &p, int x1, int y1, int x2, int y2, double a, double b) {
    plot_punkt_winkel(p, x1, y1, plot_winkel(x1, y1, x2, y2), a, b);
}

void plot_lotpunkt(PlotPunkt &p, int x1, int y1, int x2, int y2, int px, int py) {
    constexpr double kSteep = 999999999.9;
    // Both lines are handled as y = m * x + c, with a huge slope in place of a vertical one. For
    // the line (0, 100) to (500, 100) and the point (200, 40) the result is (200, 100).
    const double m2raw = std::tan(plot_winkel(x1, y1, x2, y2) - 1.570795);
    double m1 = 0, c1 = 0, m2 = m2raw, c2 = 0;
    const bool vertical1 = x1 == x2;
    if (vertical1) {
        m1 = kSteep;
    } else {
        m1 = (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1);
        c1 = y1 - x1 * m1;
    }
    const bool vertical2 = std::fabs(std::atan(m2raw)) * 180.0 / 3.14159 > 89.0;
    if (vertical2)
        m2 = kSteep;
    else
        c2 = py - px * m2;
    // Nearly equal slopes give no usable intersection, and the point is set to (0, 0).
    if (std::fabs(m2 - m1) <= 0.001) {
        p = PlotPunkt{};
        return;
    }
    // The x of a vertical line is taken directly. At x = 0 its intercept of 0 is right anyway, so
    // the general formula below can serve.
    if (vertical1 && x1 != 0) {
        p.x = x1;
        p.y = plot_trunc(m2 * x1 + c2);
    } else if (vertical2 && px != 0) {
        p.x = px;
        p.y = plot_trunc(px * m1 + c1);
    } else {
        p.x = plot_trunc((c1 - c2) / (m2 - m1));
        p.y = plot_trunc((m2 * c1 - c2 * m1) / (m2 - m1));
    }
}

int plot_parallele(int x1, int y1, int x2, int y2, double a, double b, double length, PlotPunkt &start,
                   PlotPunkt &end) {
    if (length < 0)
        return 0;
    plot_punkt_entlang(start, x1, y1, x2, y2, a, b);
    // Measured from P1 again and not from start, so the truncation of start does not carry over.
    plot_punkt_entlang(end, x1, y1, x2, y2, a + length, b);
    return 1;
}
