#pragma once
// The main routine: one complete calculation in its fixed order, and the orderly end of a run however it ends.
#include <functional>
#include <string_view>

namespace quarn {

// The whole run. Result 0.
int OLVADIN(int hDoc, int mode, int hInstance, std::string_view applicationName);

// Switches derived from the input once it is read: redistribution and minimum support moments from their
// inputs, the shear angle 90°, the crack-width class from the crack width (below 0.21 mm 2, below 0.31 mm 3,
// else 4).
void DeriveInputSwitches();
// After the system set-up: one span never forms minimum support moments; one span or one load case never
// redistributes.
void RestrictSwitchesToSystem();

// Runs one calculation from fresh blocks and ends it in order: a stop ends it quietly; a C1Exception shows its
// message the way a stop does, any other exception "Berechnung abgebrochen"; the work files are closed and the
// run's temporary folder is removed (kept in developer mode). Result 0 every time.
int GuardedRun(const std::function<int()> &run);

// The export's work: GuardedRun of OLVADIN.
int QuarnCalc(int hDoc, int mode);

} // namespace quarn
