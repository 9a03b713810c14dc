/*
 * Asks the dynamic loader which loaded object contains an address and derives the handle, path,
 * base name and folder from its answer, the last two by cutting the path at its last separator.
 */
#include "platform/Module.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace plat {

namespace {

bool Lookup(const void *address, Dl_info &info) {
    return address && ::dladdr(address, &info) != 0;
}

} // namespace

const void *GetModuleHandle(const void *address) {
    Dl_info info{};
    // The load base is the same for every address in one module, so handles can be compared.
    return Lookup(address, info) ? info.dli_fbase : nullptr;
}

std::string GetModuleFileName(const void *address) {
    Dl_info info{};
    if (!Lookup(address, info) || !info.dli_fname || !*info.dli_fname)
        return {};
    // The main program is reported by the name it was started with; make it absolute like every other module.
    char resolved[PATH_MAX];
    // This also resolves symbolic links, so the folder is the real file's; on failure the loader's
    // name is used as it stands.
    if (::realpath(info.dli_fname, resolved))
        return Utf8ToCp1252Lossy(resolved);
    return Utf8ToCp1252Lossy(info.dli_fname);
}

std::string GetModuleBaseName(const void *address) {
    const std::string path = GetModuleFileName(address);
    const size_t slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetModuleFolder(const void *address) {
    const std::string path = GetModuleFileName(address);
    const size_t slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace plat
