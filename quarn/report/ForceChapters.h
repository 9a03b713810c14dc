#pragma once
// The report chapters of the analysis results: the support moments and the restraint moments per action, the
// design internal forces at the significant sections, the support reactions with the bearing pressures, the
// restraint moments of the supports and the torsion support moments. Each returns 0.
#include <string>

namespace quarn {

int MBAUSG();
int MFAUSG();
int AUFLAUSG();
int AUFLAUSGTORSION();

// Bearing pressure text of node s (8 characters): max reaction × 10 / (support width × bearing width) in MN/m²,
// or "   -" when the reaction is negative or the section has no bearing width.
std::string PressureText(int s);

} // namespace quarn
