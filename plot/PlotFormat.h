#pragma once
// Number texts of the drawings' labels, formatted by the checked formatter into bounded text: huge values and NaN
// give text, never a fault.
#include <string>

// Empty for |v| <= 0.00001; "%d" of the rounded value for a whole value when whole is set; else "%20.<d>f" with
// the decimals clamped to 0 ... 15. Trimmed of blanks.
std::string plot_format_wert(double v, int decimals, int whole);
// Dimension texts: below 10 two decimals, below 100 one, below 10000 whole, from 10000 two decimals again.
std::string plot_format_mass(double v);
// Load values of a system picture: two decimals, as its dimensions in metres have, so that the picture reads with
// one number of decimals. Trimmed.
std::string plot_format_last(double v);
// The label of a dimension line: two decimals whatever its size, as the load values have, so that a picture reads
// with one number of decimals. Trimmed.
std::string plot_format_zahl(double v);
// Leading and trailing blanks removed.
std::string plot_trim(const std::string &text);
