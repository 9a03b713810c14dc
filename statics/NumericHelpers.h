#pragma once
// Small numeric helpers shared by the statics library, the beam model, the solver, the design and the plots.
#include <cmath>
#include <initializer_list>
#include <type_traits>

// 1 when a lies between (1 - t)*b and (1 + t)*b (bounds included, ordered by the sign of a); else 0.
// A zero is never near a non-zero value.
int is_near_rel(double a, double b, double t);
// is_near_rel with the bounds 0.999*b and 1.001*b.
int is_equal_rel(double a, double b);
// 1 when the fractional part of |x| lies within tol of a whole number.
int is_integral(double x, double tol);
// Truncates toward zero unless the fractional part exceeds 0.5 in magnitude (2.5 -> 2, 2.51 -> 3, -2.51 -> -3).
// Values beyond the int range are clamped to it, NaN gives 0.
int round_to_int(double x);

// Extremes of a list, as running comparisons in list order that admit equality (the later of equal values
// wins). The starting sentinel takes part, so an empty list yields it.
double max_of(std::initializer_list<double> values);     // sentinel -99999999.9
double max_abs_of(std::initializer_list<double> values); // sentinel 0.0; the value keeps its sign
double min_of(std::initializer_list<double> values);     // sentinel 99999999.9
int max_int_of(std::initializer_list<int> values);       // sentinel -99999999
int min_int_of(std::initializer_list<int> values);       // sentinel 99999999

// The same as plain argument lists: max_of(a, b, c).
template <typename... T>
requires(std::is_arithmetic_v<T> &&...) double max_of(T... values) {
    return max_of(std::initializer_list<double>{static_cast<double>(values)...});
}
template <typename... T>
requires(std::is_arithmetic_v<T> &&...) double max_abs_of(T... values) {
    return max_abs_of(std::initializer_list<double>{static_cast<double>(values)...});
}
template <typename... T>
requires(std::is_arithmetic_v<T> &&...) double min_of(T... values) {
    return min_of(std::initializer_list<double>{static_cast<double>(values)...});
}
template <typename... T>
requires(std::is_integral_v<T> &&...) int max_int_of(T... values) {
    return max_int_of(std::initializer_list<int>{static_cast<int>(values)...});
}
template <typename... T>
requires(std::is_integral_v<T> &&...) int min_int_of(T... values) {
    return min_int_of(std::initializer_list<int>{static_cast<int>(values)...});
}

// std::remainder(x, 2 * M_PI), bit for bit, without its division for |x| <= 2π (the common case of an angle and a
// quarter turn): the nearest number of turns is then 0 or ±1, and x ∓ 2π is exact (Sterbenz, π <= |x| <= 2π).
inline double remainder_two_pi(double x) {
    constexpr double kTurn = 2 * M_PI;
    const double b = std::fabs(x);
    if (b <= M_PI)
        return x;
    if (b < kTurn)
        return x > 0.0 ? x - kTurn : x + kTurn;
    if (b == kTurn)
        return std::copysign(0.0, x); // a whole turn keeps the sign of x
    return std::remainder(x, kTurn);
}

// degrees * 3.141592654 / 180: results elsewhere were computed with this value of pi.
double deg_to_rad(double degrees);

// -1, 0 or 1 as *p is below, equal to or above *q.
int compare_double(const double *p, const double *q);
// Sorts n values ascending in place; a null array or n < 2 leaves everything as it is.
void sort_doubles(double *values, int n);
