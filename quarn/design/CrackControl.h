#pragma once
// Crack-width control (DIN 1045-1, 11.2): the limiting bar diameter for cracks from loads and the minimum
// reinforcement for cracks from restraint in web and flanges, at the supports and the points of the extreme span
// moments.

namespace quarn {

// Limiting bar diameter at own point `point` of span `span` (p 1 span point, 2 support point): the quasi-permanent
// moment M_sd (kNm), the steel stress (MN/m²) and lim ds (mm); all 0 unless cracks from loads are checked.
struct LimitingDiameter {
    float mSd = 0.0f, sigmaS = 0.0f;
    int limDs = 0;
};
LimitingDiameter ERMITTLE_MIN_DS(int span, int point, int p);

// Minimum reinforcement (cm²) of web, top flange and bottom flange for restraint; all 0 unless restraint is checked.
struct RestraintAreas {
    float web = 0.0f, top = 0.0f, bottom = 0.0f;
};
RestraintAreas ERMITTLE_MIN_AS(int span, int point, int p);

// The chapter; declared with the stages (Stages.h).
int TRAVRISS();

} // namespace quarn
