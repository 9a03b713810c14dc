#pragma once
// Helpers the design checks share: the design-moment pair of a point, the support moment rounded over the width
// of the support for a given combination, combination and partial factors, the row of a point in the order of its
// span, and the evening-out of the top reinforcement over the interior supports.
#include "quarn/base/TransferFile.h"

#include <string_view>

namespace quarn {

// Design moments of own point `point` of span `span` (kNm) with the numbers of their combinations; rewrites the
// listing flag (character 2) of the point's flag text.
void MBEMESS(int span, int point, float &mMax, float &mMin, int &combMax, int &combMin);
// M rounded over the support width (DIN 1045-1, 7.3.2 (2)) at the span end the point lies on, under combination
// `comb` with its rule text, for every code (the crack and stress checks follow DIN 1045-1's method); any other
// point, a support of another kind or M >= 0: M unchanged.
float MB_AUSGERUNDET1(int span, int point, float m, int comb, std::string_view rule);
// Combination coefficient of the load case within the combination; 0 where it does not occur.
void FINDE_KSI(int comb, int loadCase, float &ksi);
// Unfavourable and favourable partial factor by the type letter of the action; other letters leave both.
void FINDE_GAMMA(int action, float &gammaSup, float &gammaInf);
// Row of the point in its span's column of the point order; a point missing there is an internal fault.
int IPTR_UM(int span, int point);
// Web width (cm) of the record's section by its kind.
float WebWidth(const DesignPointRecord &rec);
// The design point of kind 1..6 (GETSTUETZSTELLEN) at support s when it lies in span `span`; 0 when there is none.
int SupportPointInSpan(int s, int kind, int span);

// The top reinforcement at the support axes in the design-point records: the larger of both faces' values.
int BEREINIGEASLAGERMITTE();

} // namespace quarn
