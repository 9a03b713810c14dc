/*
 * Converts font heights between cell and em size and sums character widths from fixed tables.
 */
#include "platform/gdi/TextMetrics.h"

#include "platform/gdi/FontMetrics.h"

#include <cmath>
#include <cstdlib>

namespace kestgdi {

namespace {
// A font's cell height is ascent + descent = 2288 units for 2048 units per em.
constexpr double kCellPerEm = static_cast<double>(kFontAscent + kFontDescent) / kFontUnitsPerEm;
} // namespace

int32_t PixelsPerEm(int32_t height) {
    if (height < 0)
        return -height;
    // A cell height of 100 gives 100 / 1.1171875 = 89.5, rounded to 90 pixels per em.
    return static_cast<int32_t>(std::lround(height / kCellPerEm));
}

int32_t CellHeight(int32_t height) {
    if (height >= 0)
        return height;
    return static_cast<int32_t>(std::lround(-static_cast<double>(height) * kCellPerEm));
}

int32_t CharWidth(unsigned char c, int32_t height, bool bold) {
    const int advance = bold ? kAdvanceBold[c] : kAdvanceRegular[c];
    return static_cast<int32_t>(std::lround(static_cast<double>(advance) * PixelsPerEm(height) / kFontUnitsPerEm));
}

int32_t TextWidth(std::string_view cp1252, int32_t height, bool bold) {
    int64_t w = 0;
    // Each character is rounded on its own, so a text is as wide as the sum of its CharWidth
    // values; the 64-bit sum is capped at INT32_MAX.
    for (char c : cp1252)
        w += CharWidth(static_cast<unsigned char>(c), height, bold);
    return w > INT32_MAX ? INT32_MAX : static_cast<int32_t>(w);
}

} // namespace kestgdi
