#include "platform/Environment.h"

#include "platform/Cp1252.h"

#include <cstdlib>

#ifndef KEST_DEVELOPER_USER
#define KEST_DEVELOPER_USER "ZAVEZ"
#endif

namespace plat {

std::optional<std::string> GetEnv(const std::string &name) {
    const std::string utf8Name = Cp1252ToUtf8(name);
    const char *v = std::getenv(utf8Name.c_str());
    if (!v)
        return std::nullopt;
    return Utf8ToCp1252Lossy(v);
}

std::string GetEnvOrEmpty(const std::string &name) {
    return GetEnv(name).value_or(std::string());
}

const char *DeveloperUserName() {
    return KEST_DEVELOPER_USER;
}

} // namespace plat
