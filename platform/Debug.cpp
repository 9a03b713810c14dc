#include "platform/Debug.h"

#include "platform/Cp1252.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

bool TraceEnabled() {
    const char *v = std::getenv("KEST_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
}

void OutputDebugString(const std::string &text) {
    if (!TraceEnabled())
        return;
    std::string line = Cp1252ToUtf8(text);
    if (line.empty() || line.back() != '\n')
        line += '\n';
    std::fputs(line.c_str(), stderr);
}

} // namespace plat
