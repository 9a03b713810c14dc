#pragma once
// The run's own folder for work files inside the temporary folder: made on first use (only its owner may enter
// it), so two runs never share work files, and removed at the end of the run.
#include <string>

namespace quarn {

// The folder, ending in the path separator. When it cannot be made the run stops with the work-file message.
std::string RunTempFolder();
// Removes the folder with everything in it, unless keep; either way the next run makes a new one.
void EndRunTempFolder(bool keep);

} // namespace quarn
