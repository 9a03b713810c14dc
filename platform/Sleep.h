#pragma once
// Waits. Tests switch them off (SetSleepEnabled(false), or the environment variable KEST_NO_SLEEP=1) so that
// runs that wait between file operations stay fast.
namespace plat {

void Sleep(int milliseconds);

void SetSleepEnabled(bool enabled);

} // namespace plat
