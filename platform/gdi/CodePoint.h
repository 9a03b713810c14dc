#pragma once
// The Unicode code point of one Windows-1252 character (every one lies in the Basic Multilingual Plane).
#include "platform/Cp1252.h"

#include <cstdint>
#include <string>

namespace kestgdi {

inline uint32_t CodePointOf(unsigned char c) {
    const std::string utf8 = plat::Cp1252ToUtf8(std::string(1, static_cast<char>(c)));
    uint32_t cp = static_cast<unsigned char>(utf8[0]);
    if (utf8.size() == 2)
        cp = (cp & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[1]) & 0x3Fu);
    else if (utf8.size() == 3)
        cp = (cp & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6 |
             (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
    return cp;
}

} // namespace kestgdi
