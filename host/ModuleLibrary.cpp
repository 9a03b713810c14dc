/*
 * Turns a module kind into a library path, loads that library and looks up exports by name. The
 * constructor either ends with a loaded handle or throws, so Export can use the handle without
 * checking it.
 */
#include "host/ModuleLibrary.h"

#include "host/KestError.h"

#include <dlfcn.h>
#include <filesystem>

namespace kest {

std::string ModuleLibrary::FileName(ModuleKind kind) {
    return std::string("lib") + ModuleName(kind) + ".so";
}

std::string ModuleLibrary::Folder(const char *override, const std::string &programPath) {
    if (override && *override)
        return override;
    // "/opt/kest/bin/kest" gives "/opt/kest/bin/../lib", shortened to "/opt/kest/lib" by text
    // alone, without following links.
    return (std::filesystem::path(programPath).parent_path() / ".." / "lib").lexically_normal().string();
}

ModuleLibrary::ModuleLibrary(ModuleKind kind, const std::string &folder)
    : m_kind(kind), m_path((std::filesystem::path(folder) / FileName(kind)).string()) {
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec))
        throw KestError(kExitHostError, std::string("the module ") + ModuleName(kind) + " is not built yet: " + m_path +
                                            " does not exist");
    // RTLD_NOW makes an unresolved function fail here rather than in the middle of a calculation;
    // RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
    m_handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = dlerror();
        throw KestError(kExitHostError,
                        std::string("cannot load the module ") + ModuleName(kind) + ": " + (why ? why : m_path));
    }
}

void *ModuleLibrary::Export(const char *name) const {
    dlerror();
    void *address = dlsym(m_handle, name);
    if (!address)
        throw KestError(kExitHostError,
                        std::string("the module ") + ModuleName(m_kind) + " (" + m_path + ") does not export " + name);
    return address;
}

} // namespace kest
