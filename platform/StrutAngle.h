#pragma once
// The strut angle θ of the shear truss as a user gives it, against the range of cot θ of a code.
#include <cmath>
#include <numbers>

namespace plat {

// The angle in degrees of a limit cot θ, as it is written to one decimal (cot θ = 2.5: 21.8°, 3.0: 18.4°).
inline double StrutAngleWritten(double cot) {
    return std::round(std::atan(1.0 / cot) * 180.0 / std::numbers::pi * 10.0) / 10.0;
}

// cot θ of an angle θ [°] with its cot (1/tan θ, as the caller computed it): an angle that lies beyond a limit of
// the range cotLow … cotHigh but not beyond the limit's angle written to one decimal takes that limit. The usual
// rounded angles of the limits (21.8° for cot θ = 2.5) are meant as the limits themselves.
inline double StrutCotOfWrittenAngle(double degrees, double cot, double cotLow, double cotHigh) {
    constexpr double kTolerance = 1e-4; // degrees: a written value kept as a float
    if (cot > cotHigh && degrees >= StrutAngleWritten(cotHigh) - kTolerance)
        return cotHigh;
    if (cot < cotLow && degrees <= StrutAngleWritten(cotLow) + kTolerance)
        return cotLow;
    return cot;
}

} // namespace plat
