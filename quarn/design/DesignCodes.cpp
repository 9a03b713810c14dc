#include "quarn/design/DesignCodes.h"

#include "platform/InputQuantities.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/TransferFile.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace quarn {

namespace {

// DIN 1045-1: Table 20 with fct,0 = 3.0 MN/m² (11.2.3); links by Table 29 (13.2.3).
constexpr DesignCode kDin1045{"DIN 1045-1", 3, DesignCode::LinkRatio::Din1045Table, "DIN 1045-1", 3, 0, 3.0f, 1.0f,
                              true,         3};
// DIN EN 1992-1-1 with NA(DE): Table 7.2DE with fct,0 = 2.9 MN/m² ((7.6DE), (7.7.1DE)); links 0.16·fctm/fyk
// (9.2.2 (5)); the German shear rules of the library (1.0 ≤ cot θ ≤ 3.0, 6.2.3 (2)); joints with αct = 0.85 and the
// γc of reinforced concrete (6.2.5 (1), 3.1.6 (2)).
constexpr DesignCode kEn1992{
    "DIN EN 1992-1-1", 2, DesignCode::LinkRatio::FctmOverFyk, "DIN EN 1992-1-1", 6, 1, 2.9f, 0.85f, false, 2};
// SIA 262: its own bending and shear design and minimum links (5.5.2.2); the checks without a SIA 262 method here
// by DIN 1045-1's.
constexpr DesignCode kSia262{"SIA 262", 5, DesignCode::LinkRatio::Sia262, "DIN 1045-1", 3, 0, 3.0f, 1.0f, true, 5};

} // namespace

const DesignCode &CodeOfVariant(int variant) {
    switch (variant) {
    case 2:
        return kEn1992;
    case 3:
        return kSia262;
    default:
        return kDin1045;
    }
}

const DesignCode &PositionCode() {
    return CodeOfVariant(blk::LASTSTEU.NORMVAR);
}

const DesignCode &PositionMethodCode() {
    const DesignCode &code = PositionCode();
    return std::string_view(code.methodCode) == kDin1045.name ? kDin1045 : code;
}

float LeverArm(float d, float compression) {
    return std::min(0.9f * d, std::max(d - compression - 3.0f, d - 2.0f * compression));
}

float PointLeverArm(const DesignPointRecord &rec, bool hogging) {
    std::array<float, 9> dims{};
    std::copy(std::begin(rec.querWerte), std::end(rec.querWerte), dims.begin());
    const float h = DICKE_D(rec.querArt, dims);
    const float tension = hogging ? rec.d2 : rec.d1, compression = hogging ? rec.d1 : rec.d2;
    return LeverArm(h - tension, compression);
}

float DesignStrengthOfCode(const DesignCode &code, float fck, float gammaC) {
    float fcd = 0.0f;
    BEME_FCD(code.fcdLibraryCode, fck, gammaC, 0, fcd);
    return fcd;
}

float SiaShearStress(float fck, float gammaC) {
    return static_cast<float>(plat::quantity::SiaShearStress(fck, gammaC));
}

std::string FollowedCode(const char *code) {
    return std::string(" (nach ") + code + ")";
}

} // namespace quarn
