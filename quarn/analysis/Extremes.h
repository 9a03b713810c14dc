#pragma once
// Extremes over the load combinations at the supports and design points, with their combinations and selection
// texts, and the support values per action.
#include <array>

namespace quarn {

int FELDMQ();
int ERMITTLE_AUF_EINW();
// Largest and smallest value of action row e at support s: quantity 1 reaction, 2 restraint moment, 3 torsion
// moment. Row 21: the combination extremes of the reaction or moment.
void AUFLMAXMINPROEINW(int s, int e, int quantity, float &max, float &min);
// The same for the moment left (kind 1) and right (kind 2) of support s.
void MBMAXMINPROEINW(int s, int e, int kind, float &max, float &min);
// Largest and smallest deflection over the deflection combinations from the deflections w of the load cases 1..42
// (w[0] unused), combined as FELDMQ combines them at the design points; false when there is no such combination.
bool DeflectionExtremes(const std::array<float, 43> &w, float &max, float &min);

} // namespace quarn
