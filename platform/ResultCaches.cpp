#include "platform/ResultCaches.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// -1 not read yet, 0 off, 1 on.
std::atomic<int> g_caches{-1};
std::atomic<int> g_governingOnly{-1};
constexpr size_t kNichtGelesen = static_cast<size_t>(-1);
std::atomic<size_t> g_shearExactUpTo{kNichtGelesen};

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

size_t ShearExactUpTo() {
    size_t n = g_shearExactUpTo.load(std::memory_order_relaxed);
    if (n == kNichtGelesen) {
        n = 1024;
        if (const char *v = std::getenv("KEST_SHEAR_EXACT_UP_TO"); v && *v && std::strlen(v) <= 9 &&
                                                                   std::strspn(v, "0123456789") == std::strlen(v))
            n = static_cast<size_t>(std::strtoul(v, nullptr, 10));
        g_shearExactUpTo.store(n, std::memory_order_relaxed);
    }
    return n;
}

void SetShearExactUpTo(size_t n) {
    g_shearExactUpTo = n;
}

} // namespace plat
