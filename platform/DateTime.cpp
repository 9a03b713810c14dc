#include "platform/DateTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace plat {

namespace {

std::mutex g_lock;
std::optional<LocalTime> g_fixed;

std::optional<LocalTime> FromEnvironment() {
    const char *v = std::getenv("KEST_FIXED_TIME");
    if (!v || !*v)
        return std::nullopt;
    LocalTime t;
    const int n = std::sscanf(v, "%d-%d-%d %d:%d:%d.%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                              &t.millisecond);
    if (n < 6)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = 12;
    std::mktime(&tm);
    t.dayOfWeek = tm.tm_wday;
    return t;
}

} // namespace

void SetFixedLocalTime(const std::optional<LocalTime> &time) {
    std::lock_guard lock(g_lock);
    g_fixed = time;
}

LocalTime GetLocalTime() {
    {
        std::lock_guard lock(g_lock);
        if (g_fixed)
            return *g_fixed;
    }
    if (auto t = FromEnvironment())
        return *t;
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.dayOfWeek = tm.tm_wday;
    t.millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

} // namespace plat
