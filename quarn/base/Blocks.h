#pragma once
// All shared data blocks, and the fresh start of every run.
#include "quarn/base/BlocksControl.h"
#include "quarn/base/BlocksInput.h"
#include "quarn/base/BlocksLoads.h"
#include "quarn/base/BlocksResults.h"

#include <string>

namespace quarn {

// Value-initialises every block and the report writer's state (texts blank, numbers 0); only the name of the
// localisation file outlives it, as it is formed once per loaded module.
void ResetAllBlocks();

// Writes a line of the run's listing.
void WriteListing(const std::string &line);

} // namespace quarn
