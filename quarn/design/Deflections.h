#pragma once
// Deflections of every span: uncracked from the analysis, cracked with creep and shrinkage by the unit-load method
// over the curvatures at the design points, and the serviceability head of the report.
#include "quarn/base/TransferFile.h"

namespace quarn {

// Curvatures at one design point (rank j of span i by abscissa) for the moment M (kNm): the tension reinforcement
// used (cm²) and the curvatures (1/m) from load, from shrinkage and their sum. eps is set to its absolute value.
struct Curvature {
    float as = 0.0f;
    float load = 0.0f, shrinkage = 0.0f, total = 0.0f;
};
Curvature BERECHNE_KRUEMMUNG(int span, int rank, float m, float &eps, float phi);

// f_II and f_II,g (m) at the unit-load position of span s, relative to the chord between its supports (a
// cantilever: to the tangent at its support); p is the point of span s whose pattern text is used.
void BERECHNE_DUBII(int s, int p, float eps, float phi, float &f, float &fg);
// That position: local abscissa (m) of mid-span, or of the free end of a cantilever.
float UnitLoadPosition(int s);

// Moment (kNm per kN) at the local abscissa x of span i under the unit load of span s (load case 42 + s).
float BERECHNE_MOMENT_1(int s, int span, int point, float x);

// Second moment of area (cm⁴) of the uncracked section with its reinforcement, for the sign of M.
float IYIMZUSTANDI(const DesignPointRecord &rec, float alphaE, float m);

// Effective modulus of the concrete with the creep coefficient phi (MN/m²), by the code whose method the deflections
// follow: Ecm/(1 + φ) to DIN EN 1992-1-1, Ecm/(1 + αi·φ) to DIN 1045-1 (φ refers to the tangent modulus).
float EffectiveModulus(float phi);

// Stiffness factor of the cracked section; r is limited to [0, 1] in place (not a number: 0).
float KEHRWERT_K(float &r, float alphaRho);

// The chapter; declared with the stages (Stages.h).
int TRAVDUBI();

} // namespace quarn
