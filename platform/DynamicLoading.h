#pragma once
// Loading a library by name at run time. A Windows-style name ("KESTPlot.dll", "KESTPlot") is looked up as the
// shared object "libKESTPlot.so": first beside the calling module, then through the loader's search path. A name
// that holds a folder is taken as it stands.
#include <string>

namespace plat {

// Handle of the loaded library, or null. callerAddress is any address inside the module whose folder is searched
// first; null searches beside the module that calls (the one plat is linked into).
void *LoadLibrary(const std::string &name, const void *callerAddress = nullptr);

// Address of the exported symbol, or null.
void *GetProcAddress(void *library, const char *symbol);

void FreeLibrary(void *library);

// "X.dll" and "X" become "libX.so"; names ending in ".so" or holding a folder stay as they are.
std::string SharedObjectName(const std::string &name);

} // namespace plat
