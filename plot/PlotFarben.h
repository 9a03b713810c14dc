#pragma once
// The 16 plot colours (0x00BBGGRR) and their fourth values: defaults, overridden by "Farbe1" … "Farbe16" of the
// section "start" in "kest.ini".
#include <array>
#include <cstdint>

int plot_read_farben(std::array<int, 16> &fourth, std::array<uint32_t, 16> &colours);

// While a run's plot data is open (PlotT_Init to PlotT_Close) the colours are read from "kest.ini" once and kept;
// outside it every call reads the file. Switching either way forgets what was kept.
void plot_farben_je_lauf(bool keep);
