#pragma once
// Moment redistribution: the hogging support moments reduced by a ratio from the ductility of the reinforcement
// and the relative moment at the support, or by the user's percentage, and the design-point moments recomputed
// with the reduced support moments.
namespace quarn {

// The ratio of every support into SCHNITTWERTE.DELTAUML (1 = none).
void UMLAGERN_DELTA();
// The ratio for a relative moment mu: high ductility or normal ductility, fck in MN/m².
float RedistributionRatio(float mu, bool highDuctility, float fck);
int UMLAGERN();

} // namespace quarn
