#pragma once
// The local date and time. Tests and reproducible runs can fix it: SetFixedLocalTime, or the environment variable
// KEST_FIXED_TIME in the form "YYYY-MM-DD HH:MM:SS" with an optional ".mmm".
#include <optional>

namespace plat {

struct LocalTime {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 0; // 0 Sunday
};

LocalTime GetLocalTime();

// Fixes the answer of GetLocalTime; an empty optional returns to the clock.
void SetFixedLocalTime(const std::optional<LocalTime> &time);

} // namespace plat
