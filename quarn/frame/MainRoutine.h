#pragma once
// The main routine: one complete calculation in its fixed order, and the orderly end of a run however it ends.
#include <functional>
#include <string_view>

namespace quarn {

// The whole run. Result 0.
int OLVADIN(int hDoc, int mode, int hInstance, std::string_view applicationName);

// Runs one calculation from fresh blocks and ends it in order: a stop ends it quietly; a C1Exception shows its
// message the way a stop does, any other exception "Berechnung abgebrochen"; the work files are closed and the
// run's temporary folder is removed (kept in developer mode). Result 0 every time.
int GuardedRun(const std::function<int()> &run);

// The export's work: GuardedRun of OLVADIN.
int QuarnCalc(int hDoc, int mode);

} // namespace quarn
