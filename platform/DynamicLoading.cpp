#include "platform/DynamicLoading.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Module.h"

#include <dlfcn.h>
#include <strings.h>

namespace plat {

std::string SharedObjectName(const std::string &name) {
    if (name.empty() || name.find(kPathSeparator) != std::string::npos)
        return name;
    std::string stem = name;
    if (stem.size() > 4 && strcasecmp(stem.c_str() + stem.size() - 4, ".dll") == 0)
        stem.resize(stem.size() - 4);
    else if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".so") == 0)
        return stem;
    return "lib" + stem + ".so";
}

void *LoadLibrary(const std::string &name, const void *callerAddress) {
    if (name.empty())
        return nullptr;
    const std::string file = SharedObjectName(name);
    if (file.find(kPathSeparator) == std::string::npos) {
        // Beside the caller; plat is linked into each module, so its own code lies in the calling module.
        const void *anchor = callerAddress ? callerAddress : reinterpret_cast<const void *>(&SharedObjectName);
        const std::string folder = GetModuleFolder(anchor);
        if (!folder.empty())
            if (void *h = ::dlopen(Cp1252ToUtf8(folder + file).c_str(), RTLD_NOW | RTLD_LOCAL))
                return h;
    }
    return ::dlopen(Cp1252ToUtf8(file).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void *GetProcAddress(void *library, const char *symbol) {
    if (!library || !symbol)
        return nullptr;
    return ::dlsym(library, symbol);
}

void FreeLibrary(void *library) {
    if (library)
        ::dlclose(library);
}

} // namespace plat
