#pragma once
// Binding of the design checks to the concrete-design library libpetroxg.so: one table of the library's functions
// (tests replace entries), and the routines of the numeric code over it, which convert its 4-byte reals to the
// library's doubles and back.
#include "platform/petroxg/petroxg.h"

#include <array>

namespace quarn {

struct PetroxgFunctions {
    decltype(&::CalcBEMEQUERX) CalcBEMEQUERX = &::CalcBEMEQUERX;
    decltype(&::BiegeCalc) BiegeCalc = &::BiegeCalc;
    decltype(&::SchubCalc) SchubCalc = &::SchubCalc;
    decltype(&::CalcBEMEMASQUE) CalcBEMEMASQUE = &::CalcBEMEMASQUE;
    decltype(&::CalcBemeFcd) CalcBemeFcd = &::CalcBemeFcd;
    decltype(&::CalcQUER_FLAECHEN) CalcQUER_FLAECHEN = &::CalcQUER_FLAECHEN;
    // Crack control.
    decltype(&::CalcSTAHL_SPANNUNG) CalcSTAHL_SPANNUNG = &::CalcSTAHL_SPANNUNG;
    decltype(&::CalcZUGFLAECHE_I) CalcZUGFLAECHE_I = &::CalcZUGFLAECHE_I;
    decltype(&::CalcZWANG_TABELLE_LIM_DS) CalcZWANG_TABELLE_LIM_DS = &::CalcZWANG_TABELLE_LIM_DS;
};

// The table the binding calls through; Reset puts the library's own functions back.
PetroxgFunctions &Petroxg();
void ResetPetroxg();

// Section values of kind 1..5 (rectangle, T, side brackets, I, trapezoid) from its nine dimensions (cm); d the
// effective depth where values above it are wanted, else 0. results: 1 h, 2 centroid above the bottom edge,
// 3 Iz, 4 Iy, 5 A, 6..9 further values (cm, cm², cm⁴). Returns the library's status (0 done, 1 not a section, all
// results 0).
int BEMEQUER(int kind, float d, const std::array<float, 9> &dims, std::array<float, 9> &results);

} // namespace quarn
