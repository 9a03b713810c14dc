#pragma once
// The 16 plot colours (0x00BBGGRR) and their fourth values: defaults, overridden by "Farbe1" … "Farbe16" of the
// section "start" in "kest.ini".
#include <array>
#include <cstdint>

int plot_read_farben(std::array<int, 16> &fourth, std::array<uint32_t, 16> &colours);
