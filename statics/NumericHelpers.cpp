/*
 * Compares doubles within a relative tolerance, rounds them to int, picks extremes from lists and
 * sorts arrays. The functions keep no state between calls, so they can be called in any order. NaN
 * fails each tolerance test and never becomes an extreme, because the comparisons with it are
 * false.
 */
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

int is_near_rel(double a, double b, double t) {
    const double lower = (1 - t) * b;
    const double upper = (1 + t) * b;
    if (a >= 0 && lower <= a && a <= upper)
        return 1;
    // A negative b swaps the bounds: b = -2 with t = 0.1 gives lower = -1.8 and upper = -2.2.
    if (a <= 0 && upper <= a && a <= lower)
        return 1;
    return 0;
}

int is_equal_rel(double a, double b) {
    if (a >= 0 && 0.999 * b <= a && a <= 1.001 * b)
        return 1;
    if (a <= 0 && 1.001 * b <= a && a <= 0.999 * b)
        return 1;
    return 0;
}

int is_integral(double x, double tol) {
    double whole = 0.0;
    const double f = std::modf(std::fabs(x), &whole);
    // The second test catches values just below a whole number: 2.9996 leaves 0.9996, which passes
    // with tol 0.001.
    return (f <= tol || f >= 1 - tol) ? 1 : 0;
}

int round_to_int(double x) {
    if (std::isnan(x))
        return 0;
    // The whole part toward zero and the fraction, as modf splits them: below 2^52 through int64 (exact), above
    // it every double is whole.
    const double whole0 = std::fabs(x) < 4503599627370496.0 ? static_cast<double>(static_cast<int64_t>(x)) : x;
    double whole = whole0;
    const double f = x - whole0;
    // For an infinite x, f is NaN, so this test fails and the clamp below takes over.
    if (std::fabs(f) > 0.5)
        whole += (x > 0) ? 1.0 : -1.0;
    // Clamped before the cast, since converting an out-of-range double to int is undefined.
    if (whole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}

double max_of(std::initializer_list<double> values) {
    double m = -99999999.9;
    for (double v : values)
        if (v >= m)
            m = v;
    return m;
}

double max_abs_of(std::initializer_list<double> values) {
    double m = 0.0;
    // Magnitudes decide, so -3 followed by 3 gives 3, and 3 followed by -3 gives -3.
    for (double v : values)
        if (std::fabs(v) >= std::fabs(m))
            m = v;
    return m;
}

double min_of(std::initializer_list<double> values) {
    double m = 99999999.9;
    for (double v : values)
        if (v <= m)
            m = v;
    return m;
}

// A list whose values all lie below the sentinel yields the sentinel.
int max_int_of(std::initializer_list<int> values) {
    int m = -99999999;
    for (int v : values)
        if (v >= m)
            m = v;
    return m;
}

int min_int_of(std::initializer_list<int> values) {
    int m = 99999999;
    for (int v : values)
        if (v <= m)
            m = v;
    return m;
}

double deg_to_rad(double degrees) {
    return degrees * 3.141592654 / 180;
}

int compare_double(const double *p, const double *q) {
    if (*p < *q)
        return -1;
    if (*p > *q)
        return 1;
    // NaN also ends here, as equal to everything.
    return 0;
}

void sort_doubles(double *values, int n) {
    if (!values || n < 2)
        return;
    // A merge sort stays inside the array even when NaN values make the order inconsistent.
    std::stable_sort(values, values + n, [](const double &a, const double &b) { return compare_double(&a, &b) < 0; });
}
