#pragma once
// All shared data blocks, and the fresh start of every run.
#include "quarn/frame/BlocksControl.h"
#include "quarn/frame/BlocksInput.h"
#include "quarn/frame/BlocksLoads.h"
#include "quarn/frame/BlocksResults.h"

namespace quarn {

// Value-initialises every block and the report writer's state (texts blank, numbers 0); only the name of the
// localisation file outlives it, as it is formed once per loaded module.
void ResetAllBlocks();

} // namespace quarn
