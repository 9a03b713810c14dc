#pragma once
// Shear and torsion design of every design point ("Schubbemessung"): the governing sign variant of the ultimate
// combinations, the links, the strut angle and the shift of the tensile force line.
#include "quarn/design/DesignCodes.h"

#include <string_view>

namespace quarn {

int TRAVQBEM();

// Share of the design shear (kN) from a point load near a support and its distance a (m) from the support face,
// for combination k with its variant text; zones: left up to aL, right from aR (m in the span).
int SUCHE_EINZELLAST(int span, int point, int k, std::string_view text, float aL, float aR, float &dV, float &a);
// 1 when a point load stands between the support axis and the face on the point's side.
int ICHECKOBEINZELLASTVORSCHUBRAND(int span, float x, float aL, float aR, float xFaceL, float xFaceR);

// Minimum link ratio (per mille) by fck (DIN 1045-1, 13.2.3, table 29).
float MinimumLinkRatio(float fck);
// Minimum link ratio as a plain ratio by the rule of the code; fck, fctm and fsk in MN/m².
float MinimumLinkRatioOfCode(const DesignCode &code, float fck, float fctm, float fsk);

} // namespace quarn
