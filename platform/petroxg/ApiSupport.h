#pragma once
// Small helpers of the C API files.

namespace pxg {

// Writes a result through a pointer the caller may leave null.
inline void put(double *r, double value) {
    if (r != nullptr) {
        *r = value;
    }
}

} // namespace pxg
