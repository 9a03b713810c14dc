#pragma once
// The report chapters of the loads acting on the beam (with the self weight and the loads taken over from other
// positions) and of the load combinations. Each returns 0.
#include <string>
#include <string_view>

namespace quarn {

int AUSGLAST();
int AUSGLASTKOMB();

// Marks footnote k (1..30) of the next row with "infolge Lastübernahme: " and transferred-load text t when the
// source mark reads "L" followed by t (1..100) in its next four characters; any other mark changes nothing.
int LUDA_FUSSNOTE(std::string_view mark, int k);

// The action column of a load row: the action number, or "-" for none.
std::string ActionColumn(int action);

} // namespace quarn
