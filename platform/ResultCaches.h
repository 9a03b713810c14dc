#pragma once
// Whether the modules keep results that a run asks for many times (node results, load-case values, work-file
// records). On unless the environment variable KEST_NO_CACHE is set (to anything but "0"): every value is then
// computed again where it is asked, so a run without the caches can be compared with one with them. The
// environment is read once per process; tests may set the answer for the process.
namespace plat {

bool ResultCachesEnabled();
void SetResultCachesEnabled(bool enabled);

// Whether a design walks only the load states (factor patterns) that can govern instead of every one. On unless
// KEST_ALL_STATES is set (to anything but "0"): a run that walks every state can then be compared with one that
// does not. Read once per process; tests may set the answer for the process.
bool GoverningStatesOnly();
void SetGoverningStatesOnly(bool enabled);

} // namespace plat
