/*
 * Passes crack-control queries to the concrete-design library through double copies of the
 * callers' floats, and computes the strain ratio at a part's centroid from the section geometry
 * itself. In the calls with in-out values, the results are narrowed and written back whatever
 * status comes back, so the status says nothing about whether the arguments changed.
 */
#include "quarn/design/CrackLibrary.h"

#include <algorithm>

#include "quarn/analysis/SectionValues.h"
#include "quarn/base/DesignLibrary.h"
#include "quarn/design/LibraryBinding.h"

namespace quarn {

namespace {

constexpr int kDin = 3;

// The library counts dimensions from 1: entry 0 stays 0.0.
std::array<double, 9> LibraryDimensions(const std::array<float, 8> &dims) {
    std::array<double, 9> d{};
    for (size_t k = 0; k < dims.size(); ++k)
        d[k + 1] = dims[k];
    return d;
}

} // namespace

float STAHL_SPANNUNG_DIN1045_1(const float &eps, const float &fyd, const float &epsYd) {
    return static_cast<float>(Petroxg().CalcSTAHL_SPANNUNG(kDin, eps, fyd, epsYd));
}

int ZUGFLAECHE_I_DIN1045_1(int kind, const std::array<float, 8> &dims, float m, int part, int kcMode, float &area,
                           float &height, float &relDepth) {
    const std::array<double, 9> d = LibraryDimensions(dims);
    double a = area, h = 0.0, r = 0.0;
    const int status = Petroxg().CalcZUGFLAECHE_I(kDin, kind, d.data(), m, part, kcMode, &a, &h, &r);
    area = static_cast<float>(a);
    height = static_cast<float>(h);
    relDepth = static_cast<float>(r);
    return status;
}

int ZWANG_TABELLE_LIM_DS_DIN1045_1(int dir, int wkClass, float &s, float &t) {
    return LimitingDiameterTable(kDin, 0, dir, wkClass, s, t);
}

int LimitingDiameterTable(int code, int country, int dir, int wkClass, float &s, float &t) {
    double sd = s, td = t;
    // The library takes the country after the crack-width class, unlike this function's own
    // parameter order.
    const int status = Petroxg().CalcZWANG_TABELLE_LIM_DS(code, dir, wkClass, country, &sd, &td);
    s = static_cast<float>(sd);
    t = static_cast<float>(td);
    return status;
}

float DEHNUNGSCHWERACHSE_EC2(int kind, float r, const std::array<float, 8> &dims, float m, int part, int kcMode) {
    if (kcMode == 2)
        return 1.0f;
    std::array<float, 7> a{};
    QUER_FLAECHEN(kind, dims, a);
    std::array<float, 9> nine{};
    std::copy(dims.begin(), dims.end(), nine.begin());
    const float h = DICKE_D(kind, nine);
    // The part's extent from the top edge.
    float top = 0.0f, bottom = h;
    if (part == 1)
        bottom = a[5];
    else if (part == 2)
        top = h - a[6];
    else if (part == 3)
        top = a[5];
    float z = (top + bottom) / 2.0f;
    // r = x / h, so r = 0.2 with h = 50 cm leaves 40 cm in tension.
    const float w = (1.0f - r) * h; // depth of the tension zone
    if (m >= 0.0f)
        z = h - z; // measured from the bottom edge
    // With r at 1 or above there is no tension zone, and the division below would fail.
    if (w <= 0.0f)
        return 0.0f;
    // Both branches equal 1 - z / w, negative once the centroid lies in the compression zone: w =
    // 40 gives 0.5 for z = 20 and -0.125 for z = 45.
    return z <= w ? 1.0f - z / w : -(z - w) / w;
}

float DEHNUNGSCHWERACHSE_DIN1045_1(int kind, float r, const std::array<float, 8> &dims, float m, int part, int kcMode) {
    return DEHNUNGSCHWERACHSE_EC2(kind, r, dims, m, part, kcMode);
}

} // namespace quarn
