#include "plot/PlotFormat.h"

#include "platform/Format.h"
#include "plot/PlotGeometrie.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kLabelCapacity = 64; // every label fits; longer numbers are cut, never written past

std::string Bounded(const std::string &format, plat::FormatArg value) {
    char buffer[kLabelCapacity];
    plat::FormatTemplate(buffer, sizeof buffer, format, std::span<const plat::FormatArg>(&value, 1));
    return plot_trim(buffer);
}

} // namespace

std::string plot_trim(const std::string &text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string plot_format_wert(double v, int decimals, int whole) {
    if (std::fabs(v) <= 0.00001)
        return std::string();
    if (whole && is_integral(v, 0.001))
        return Bounded("%d", round_to_int(v));
    const int d = std::clamp(decimals, 0, 15);
    return Bounded("%20." + std::to_string(d) + "f", v);
}

std::string plot_format_mass(double v) {
    if (v < 10.0 || std::isnan(v))
        return Bounded("%4.2f", v);
    if (v < 100.0)
        return Bounded("%5.1f", v);
    if (v < 1000.0)
        return Bounded("%6d", plot_trunc(v));
    if (v < 10000.0)
        return Bounded("%7d", plot_trunc(v));
    return Bounded("%8.2f", v);
}

std::string plot_format_last(double v) {
    return Bounded("%20.2f", v);
}

std::string plot_format_zahl(double v) {
    // Rounded to the centimetre first, so that half of one rounds up as a person reads it (and a rounded negative
    // zero, plus zero, prints without its sign).
    return Bounded("%20.2f", std::isfinite(v) && std::fabs(v) < 1e12 ? std::round(v * 100.0) / 100.0 + 0.0 : v);
}
