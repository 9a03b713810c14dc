#pragma once
// Reads a library record by byte offset, so that tests pin the layout the library sees, not our field names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brixtest {

template <class R> float FloatBei(const R &r, size_t offset) {
    float f;
    std::memcpy(&f, reinterpret_cast<const char *>(&r) + offset, sizeof f);
    return f;
}

template <class R> int32_t IntBei(const R &r, size_t offset) {
    int32_t i;
    std::memcpy(&i, reinterpret_cast<const char *>(&r) + offset, sizeof i);
    return i;
}

// One expected field: an int or a float (compared in single precision, the library's own precision).
struct Feld {
    size_t offset;
    bool ganzzahl;
    double wert;
};

inline Feld I(size_t offset, int wert) {
    return {offset, true, static_cast<double>(wert)};
}
inline Feld R(size_t offset, double wert) {
    return {offset, false, wert};
}

template <class R> void PruefeFelder(const R &r, const std::vector<Feld> &felder) {
    for (const Feld &f : felder) {
        if (f.ganzzahl) {
            EXPECT_EQ(IntBei(r, f.offset), static_cast<int32_t>(f.wert)) << "offset " << f.offset;
        } else {
            EXPECT_FLOAT_EQ(FloatBei(r, f.offset), static_cast<float>(f.wert)) << "offset " << f.offset;
        }
    }
}

// Every 4-byte word of the record that the list does not name is 0.
template <class R> void RestIstNull(const R &r, const std::vector<Feld> &felder, size_t ausser = SIZE_MAX) {
    for (size_t o = 0; o < sizeof(R); o += 4) {
        bool genannt = o == ausser;
        for (const Feld &f : felder)
            genannt = genannt || f.offset == o;
        if (!genannt) {
            EXPECT_EQ(IntBei(r, o), 0) << "offset " << o;
        }
    }
}

} // namespace brixtest
