#pragma once
// What the serviceability and opening checks take from the beam analysis, through one replaceable table: the
// combination values at a design point and their extremes at an abscissa, and the moments of one load case along a
// span. The defaults are the analysis routines; tests put closed-form stand-ins there.
#include <functional>
#include <string>
#include <string_view>

namespace quarn {

struct AnalysisServices {
    // Moment (kNm) or shear (kN) at own point p of span i under combination k with its factor pattern (64 characters,
    // or "max"/"min").
    std::function<float(int span, int point, std::string_view pattern, int k)> kombMx, kombQx;
    // gamma_g_unguenstig times the moments of all permanent load cases at own point p of span i (kNm).
    std::function<float(int span, int point)> kombMg;
    // Largest (mode 1) or smallest (mode 2) design moment or shear over the combinations of a kind at the abscissa x
    // of span i, with the governing combination and its pattern.
    std::function<float(int span, float x, int kind, int mode, std::string &pattern, int &k)> mxLfk, qxLfk;
    // Moment (kNm) at the local abscissa x of span i under load case lc: the line between the end moments and the
    // simply supported span under the load case's loads, for a span of length l.
    std::function<float(int span, int lc, float mLeft, float mRight, float l, float x)> feldMx;
    // The end moments (kNm) of span i under load case lc (also the unit-load cases from 43 on).
    std::function<void(int span, int lc, float &mLeft, float &mRight)> endMoments;
    // Total section depth (cm) at the abscissa x along the beam (DICKE).
    std::function<float(float x)> depthAt;
};

// The table in force; the reset puts the defaults back.
AnalysisServices &Analysis();
void ResetAnalysis();

} // namespace quarn
