#pragma once
// Member records of the beam analysis: one per span, held in memory (SUSIAUSTAUSCH.SUSISTAB, records 1..20).
#include "quarn/base/BlocksControl.h"

#include <string_view>

namespace quarn {

// Mode "W"/"w" stores rec as member record `record`, "R"/"r" fills rec from it; any other mode does nothing.
// The records always live in memory; the unit is not used.
void DNG1(int unit, int record, std::string_view mode, SUSISTAB &rec);

} // namespace quarn
