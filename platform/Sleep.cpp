#include "platform/Sleep.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace plat {

namespace {

std::atomic<bool> g_enabled{true};

bool DisabledByEnvironment() {
    const char *v = std::getenv("KEST_NO_SLEEP");
    return v && *v && std::strcmp(v, "0") != 0;
}

} // namespace

void SetSleepEnabled(bool enabled) {
    g_enabled = enabled;
}

void Sleep(int milliseconds) {
    if (milliseconds <= 0 || !g_enabled || DisabledByEnvironment())
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace plat
