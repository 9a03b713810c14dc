#pragma once
// Whether the modules keep results that a run asks for many times (node results, load-case values, work-file
// records). On unless the environment variable KEST_NO_CACHE is set (to anything but "0"): every value is then
// computed again where it is asked, so a run without the caches can be compared with one with them. The
// environment is read once per process; tests may set the answer for the process.
#include <cstddef>

namespace plat {

bool ResultCachesEnabled();
void SetResultCachesEnabled(bool enabled);

// Whether a design walks only the load states (factor patterns) that can govern instead of every one. On unless
// KEST_ALL_STATES is set (to anything but "0"): a run that walks every state can then be compared with one that
// does not. Read once per process; tests may set the answer for the process.
bool GoverningStatesOnly();
void SetGoverningStatesOnly(bool enabled);

// How many states a location's shear walk keeps to design before it walks the location again with a slack (each
// kept state then stands for states a few thousandths larger and is designed with its forces raised by that: never
// less steel). 1024 unless KEST_SHEAR_EXACT_UP_TO holds a number (0: never a slack, and fronts never thinned).
// Read once per process; tests may set the answer for the process.
size_t ShearExactUpTo();
void SetShearExactUpTo(size_t n);

// Past how many states of a location's list the Brix bending walk of a section that resists alike about both axes
// has the next location compare the states by the magnitudes of their moments (the same steel; another state may be
// named). 4096 unless KEST_BENDING_EXACT_UP_TO holds a number (0: never). Read once per process; tests may set the
// answer for the process.
size_t BendingExactUpTo();
void SetBendingExactUpTo(size_t n);

// Past how many points a front of the redistributed moments (Brix) is thinned on a raster, its kept states then
// designed with their moments raised by what the thinning took (never less steel). 256 unless
// KEST_MOMENT_FRONT_UP_TO holds a number (0: never thinned). Read once per process; tests may set the answer for
// the process.
size_t MomentFrontUpTo();
void SetMomentFrontUpTo(size_t n);

} // namespace plat
