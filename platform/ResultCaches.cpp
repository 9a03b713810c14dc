#include "platform/ResultCaches.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// -1 not read yet, 0 off, 1 on.
std::atomic<int> g_caches{-1};
std::atomic<int> g_governingOnly{-1};

// On unless the variable is set to anything but "0".
bool OnUnlessSet(std::atomic<int> &state, const char *variable) {
    int s = state.load(std::memory_order_relaxed);
    if (s < 0) {
        const char *v = std::getenv(variable);
        s = v && *v && std::strcmp(v, "0") != 0 ? 0 : 1;
        state.store(s, std::memory_order_relaxed);
    }
    return s == 1;
}

} // namespace

bool ResultCachesEnabled() {
    return OnUnlessSet(g_caches, "KEST_NO_CACHE");
}

void SetResultCachesEnabled(bool enabled) {
    g_caches = enabled ? 1 : 0;
}

bool GoverningStatesOnly() {
    return OnUnlessSet(g_governingOnly, "KEST_ALL_STATES");
}

void SetGoverningStatesOnly(bool enabled) {
    g_governingOnly = enabled ? 1 : 0;
}

} // namespace plat
