#pragma once
// Zero points of the moment lines: distances from the supports over which the hogging moments extend.
#include <string>

namespace quarn {

// Left and right distance of span i for the line of the largest (c = 1) or smallest (c = 2) design-point moments:
// 5 characters, two decimals, or "  -  " when there is none.
void MNULLPKT(int i, int c, std::string &left, std::string &right);
// The report table "Momentennullpunkte" (when asked for).
int TRAVNULL();

} // namespace quarn
