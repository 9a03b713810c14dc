#pragma once
// The shared object (module) that contains a given address: the stand-in for a module's instance handle and file
// name. A module passes the address of one of its own functions or variables.
#include <string>

namespace plat {

// Opaque, non-null handle of the module that holds address; null when the address lies in no loaded module.
const void *GetModuleHandle(const void *address);

// Full file name (Windows-1252) of that module; empty when unknown.
std::string GetModuleFileName(const void *address);

// The file name without its folder.
std::string GetModuleBaseName(const void *address);

// The module's folder, ending in the path separator; empty when unknown.
std::string GetModuleFolder(const void *address);

} // namespace plat
