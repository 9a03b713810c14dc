#pragma once
// Text measuring from the committed advance widths (FontMetrics.h): the same numbers on every machine.
#include <cstdint>
#include <string_view>

namespace kestgdi {

// Pixels per em of a font of the given cell height (a negative height is the character height itself).
int32_t PixelsPerEm(int32_t height);
// The cell height of a font of the given height.
int32_t CellHeight(int32_t height);
// Width of one character and of a text (Windows-1252) at the font's height and weight.
int32_t CharWidth(unsigned char c, int32_t height, bool bold);
int32_t TextWidth(std::string_view cp1252, int32_t height, bool bold);

} // namespace kestgdi
