#pragma once
// Waits between file operations, a timing habit of the original platform that serves no purpose here: they are off
// unless the environment variable KEST_SLEEP is set (to anything but "0"). Tests may switch them on or off for the
// process (SetSleepEnabled) and hand the choice back to the environment (ResetSleepSetting).
namespace plat {

void Sleep(int milliseconds);

void SetSleepEnabled(bool enabled);
void ResetSleepSetting();
bool SleepEnabled();

} // namespace plat
