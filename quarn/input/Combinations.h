#pragma once
// The load combinations of the code: up to 1000 combinations of kinds 1 ultimate, 2 accidental, 3 rare, 4 frequent
// and 5 quasi-permanent, each a list of load cases with upper and lower partial factor and combination factor.
namespace quarn {

int ERMITTLELASTKOMBINATIONEN();
// psi, upper and lower factor of action e in a combination of that kind, leading or accompanying.
void KSI_GAMMA(int kind, int e, bool leading, float &psi, float &upper, float &lower);
// False when e is a member of group g other than its chosen member m.
bool ISTEINWVALID(int g, int m, int e);
int INDEXVONGRUPPE(int g);

} // namespace quarn
