#pragma once
// The checks of a run that are not satisfied: each check kind once, with the place of its first failure and the
// number of places. The checks note them as they go; the closing chapter, the short summary and the host's warnings
// read them. Emptied with the blocks at the start of every run.
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct FailedCheck {
    std::string kind;   // what failed, e.g. "Stahlspannung über dem zulässigen Wert"
    std::string place;  // the first place, e.g. "Stütze B" or "Feld 2, x = 3.40 m"
    std::string detail; // the values of the first place, e.g. "467.3 > 400.0 MN/m²"; may be empty
    int count = 0;      // places with this failure
};

// Notes a failed check at a place; a kind noted before counts one place more and keeps its first place.
void NoteFailedCheck(std::string_view kind, std::string_view place, std::string_view detail = {});
const std::vector<FailedCheck> &FailedChecks();
void ClearFailedChecks();

// "Feld 2, x = 3.40 m" and "Stütze B".
std::string SpanPlace(int span, float x);
std::string SupportPlace(char label);

// One line for a failed check: kind, first place with its values, number of places.
std::string FailedCheckLine(const FailedCheck &check);

} // namespace quarn
