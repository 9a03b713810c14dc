#pragma once
// The reinforcement dialog's library, loaded at run time from the module's own folder for its one function
// "RF_CreateRTF". Every failure becomes a C1Exception, which ends the run.
#include <string>
#include <string_view>

namespace quarn {

// Asks the dialog library (name blank-padded, e.g. "dlgBrix ") to write its results for the element; flag not 0:
// the drawing goes into this report (the library leaves it in root/"rtfFiles"/"RFData"). Result 0.
int RF_CREATERTFF(std::string_view library, int element, int flag);
// The same with the name trimmed; the flag reaches the library as 1 or 0.
int call_rf_create_rtf(const std::string &library, int element, int flag);
// Loads the library, finds the function and calls it with a and the lowest 8 bits of b. Throws C1Exception when the
// library or the function is missing or the function fails. The library stays loaded.
void dll_call_function(const std::string &library, const std::string &function, int a, int b);

// Folder the dialog libraries are loaded from, ending in '/'; empty (the default) is the module's own folder.
// Tests point it at their fake libraries.
std::string &DialogLibraryFolder();

} // namespace quarn
