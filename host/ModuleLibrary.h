#pragma once
// A calculation module loaded with dlopen. Modules stay loaded until the process ends: exit handlers may still
// refer to their static objects.
#include "host/KestOptions.h"

#include <string>

namespace kest {

class ModuleLibrary {
public:
    // Loads the module's file from the folder; a missing file means the module is not built yet. Throws
    // KestError with kExitHostError.
    ModuleLibrary(ModuleKind kind, const std::string &folder);

    // The address of an export; throws KestError when the module lacks it.
    void *Export(const char *name) const;
    const std::string &Path() const { return m_path; }

    // "libBrix.so" or "libquarnDINr.so".
    static std::string FileName(ModuleKind kind);
    // The folder to load modules from: the override when it is not empty, else "lib" beside the "bin" folder
    // that holds the program.
    static std::string Folder(const char *override, const std::string &programPath);

private:
    ModuleKind m_kind;
    std::string m_path;
    void *m_handle = nullptr;
};

} // namespace kest
