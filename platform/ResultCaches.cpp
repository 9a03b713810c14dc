#include "platform/ResultCaches.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// -1 not read yet, 0 off, 1 on.
std::atomic<int> g_state{-1};

int FromEnvironment() {
    const char *v = std::getenv("KEST_NO_CACHE");
    return v && *v && std::strcmp(v, "0") != 0 ? 0 : 1;
}

} // namespace

bool ResultCachesEnabled() {
    int s = g_state.load(std::memory_order_relaxed);
    if (s < 0) {
        s = FromEnvironment();
        g_state.store(s, std::memory_order_relaxed);
    }
    return s == 1;
}

void SetResultCachesEnabled(bool enabled) {
    g_state = enabled ? 1 : 0;
}

} // namespace plat
