#pragma once
// Concrete and steel stresses in the cracked state under the rare and the quasi-permanent combinations, compared
// with the limits given as factors of fck and fyk (DIN 1045-1, 11.1).

namespace quarn {

// Stresses (kN/cm²) at own point `point` of span `span` for the moment M (kNm): sigma_c never positive, sigma_s
// never negative; both 0 for no point or |M| ≤ 1e-4.
void SPANNUNG_II(int span, int point, float m, float phi, float &sigmaC, float &sigmaS);

// The extreme moments of one combination kind at the point (c 1 rare, else quasi-permanent), rounded over the
// support width, with their stresses (MN/m²).
struct ExtremeStresses {
    float sigmaCMax = 0.0f, sigmaSMax = 0.0f; // of the largest moment
    float sigmaCMin = 0.0f, sigmaSMin = 0.0f; // of the smallest moment
    float mMax = 0.0f, mMin = 0.0f;
};
ExtremeStresses ERMITTLE_SPANNUNGEN(int span, int point, int c, float phi);

// The chapter; declared with the stages (Stages.h).
int TRAVSPAN();

} // namespace quarn
