/*
 * Pauses the calling thread only while pauses are on: a setting made in code outranks the
 * environment, which is otherwise asked anew at each request.
 */
#include "platform/Sleep.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace plat {

namespace {

// 0: as the environment says, 1: on, -1: off.
std::atomic<int> g_override{0};

bool OnByEnvironment() {
    const char *v = std::getenv("KEST_SLEEP");
    return v && *v && std::strcmp(v, "0") != 0;
}

} // namespace

void SetSleepEnabled(bool enabled) {
    g_override = enabled ? 1 : -1;
}

void ResetSleepSetting() {
    g_override = 0;
}

bool SleepEnabled() {
    // One read into a local lets both tests below see the same value.
    const int o = g_override;
    return o == 0 ? OnByEnvironment() : o > 0;
}

void Sleep(int milliseconds) {
    if (milliseconds <= 0 || !SleepEnabled())
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace plat
