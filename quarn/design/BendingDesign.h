#pragma once
// Bending design of every design point ("Tragfähigkeit") with the summary of the longitudinal reinforcement.
#include <functional>
#include <string>

namespace quarn {

int TRAVMBEM();

// The "gew:" column: bars for As on the side (1 bottom, 2 top); blank while no bar choice is set, which no input
// does.
std::string GEWAEHLT_AS(float as, int side);

// The given reinforcement of the range that holds the design point of rank `rank` of span `span`: d2, d1 (cm),
// as2, as1 (cm², negative: per mille of the gross area). Tests replace it; the default asks the ranges of the input.
struct RangeValues {
    float d2 = 0.0f, d1 = 0.0f, as2 = 0.0f, as1 = 0.0f;
};
std::function<RangeValues(int span, int rank)> &RangeAtPoint();
void ResetRangeAtPoint();

} // namespace quarn
