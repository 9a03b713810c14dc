#pragma once
// The bitmaps compiled in from resources/bitmaps: one character per pixel, rows from the top.
#include <string_view>
#include <vector>

namespace kestplot {

struct GridBitmap {
    std::string_view name;
    int width;
    int height;
    std::string_view pixels; // height rows of width characters, concatenated
};

const std::vector<GridBitmap> &Bitmaps();

} // namespace kestplot
