/*
 * Holds settings for the whole process, each in an atomic that starts with a mark for "not read".
 * The first request fills it from an environment variable, and later ones return the held value. A
 * setter replaces that value, so a setting made before the first request keeps the environment
 * from being asked. Relaxed order is enough because no other data depend on these values.
 */
#include "platform/ResultCaches.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// -1 not read yet, 0 off, 1 on.
std::atomic<int> g_caches{-1};
std::atomic<int> g_governingOnly{-1};
// The largest size_t is the mark, so passing it to a setter makes the next request read the
// environment again.
constexpr size_t kNichtGelesen = static_cast<size_t>(-1);
std::atomic<size_t> g_shearExactUpTo{kNichtGelesen};
std::atomic<size_t> g_bendingExactUpTo{kNichtGelesen};
std::atomic<size_t> g_momentFrontUpTo{kNichtGelesen};

// On unless the variable is set to anything but "0".
bool OnUnlessSet(std::atomic<int> &state, const char *variable) {
    int s = state.load(std::memory_order_relaxed);
    if (s < 0) {
        const char *v = std::getenv(variable);
        // The variable switches off, hence the inverted result: "1" gives 0, while unset, empty or
        // "0" gives 1.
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

namespace {

// The number in the environment variable name, else standard.
size_t ZahlAusUmgebung(const char *name, size_t standard) {
    // At most nine digits are accepted, which fit even 32 bits. "-1", "1e3" and "12 " give
    // standard, while "0" counts as a number.
    if (const char *v = std::getenv(name);
        v && *v && std::strlen(v) <= 9 && std::strspn(v, "0123456789") == std::strlen(v))
        return static_cast<size_t>(std::strtoul(v, nullptr, 10));
    return standard;
}

size_t Gelesen(std::atomic<size_t> &wert, const char *name, size_t standard) {
    size_t n = wert.load(std::memory_order_relaxed);
    if (n == kNichtGelesen) {
        n = ZahlAusUmgebung(name, standard);
        wert.store(n, std::memory_order_relaxed);
    }
    return n;
}

} // namespace

size_t ShearExactUpTo() {
    return Gelesen(g_shearExactUpTo, "KEST_SHEAR_EXACT_UP_TO", 1024);
}

void SetShearExactUpTo(size_t n) {
    g_shearExactUpTo = n;
}

size_t BendingExactUpTo() {
    return Gelesen(g_bendingExactUpTo, "KEST_BENDING_EXACT_UP_TO", 4096);
}

void SetBendingExactUpTo(size_t n) {
    g_bendingExactUpTo = n;
}

size_t MomentFrontUpTo() {
    return Gelesen(g_momentFrontUpTo, "KEST_MOMENT_FRONT_UP_TO", 256);
}

void SetMomentFrontUpTo(size_t n) {
    g_momentFrontUpTo = n;
}

} // namespace plat
