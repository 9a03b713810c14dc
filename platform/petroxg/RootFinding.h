#pragma once
// Root of a continuous function on a bracket, by the Illinois variant of regula falsi (never leaves the bracket).
#include <algorithm>
#include <cmath>

namespace pxg {

// Finds s in [lo, hi] with f(s) = target when f(lo) - target and f(hi) - target differ in sign. `tolerance` is
// absolute on f. Returns false without a bracket or without convergence.
template <class F> bool solveBracketed(F &&f, double lo, double hi, double target, double tolerance, double &s) {
    double a = lo;
    double b = hi;
    double fa = f(a) - target;
    double fb = f(b) - target;
    if (std::abs(fa) <= tolerance) {
        s = a;
        return true;
    }
    if (std::abs(fb) <= tolerance) {
        s = b;
        return true;
    }
    if (!(fa * fb < 0.0)) {
        return false;
    }
    for (int i = 0; i < 200; ++i) {
        double c = b - fb * (b - a) / (fb - fa);
        if (!(c > std::min(a, b) && c < std::max(a, b))) {
            c = 0.5 * (a + b);
        }
        const double fc = f(c) - target;
        if (std::abs(fc) <= tolerance || std::abs(b - a) <= 1e-15 * (1.0 + std::abs(c))) {
            s = c;
            return true;
        }
        if (fc * fb < 0.0) {
            a = b;
            fa = fb;
        } else {
            fa *= 0.5;
        }
        b = c;
        fb = fc;
    }
    return false;
}

} // namespace pxg
