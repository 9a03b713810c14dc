// The exported bitmap call: a grid bitmap turned into bottom-up 24-bit DIB rows.
#include "platform/kestplot/BitmapTable.h"
#include "platform/kestplot/kestplot.h"

#include <algorithm>
#include <cstring>

extern "C" size_t KESTPlot_GetBitmap(const char *name, int32_t *width, int32_t *height, int32_t *depth, void *rows,
                                     size_t capacity) {
    if (!name)
        return 0;
    const auto &table = kestplot::Bitmaps();
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const kestplot::GridBitmap &b) { return b.name == name; });
    if (it == table.end())
        return 0;
    // Three bytes per pixel, rounded up to a multiple of 4: a width of 5 needs 15 bytes and gets a
    // stride of 16.
    const size_t stride = (static_cast<size_t>(it->width) * 3 + 3) / 4 * 4;
    const size_t size = stride * static_cast<size_t>(it->height);
    if (width)
        *width = it->width;
    if (height)
        *height = it->height;
    if (depth)
        *depth = 24;
    if (rows && capacity > 0) {
        // The rows are built in full in a zeroed buffer, which leaves the padding bytes 0 and lets
        // a small capacity simply cut off the end.
        std::vector<unsigned char> dib(size, 0);
        for (int y = 0; y < it->height; ++y) {
            // The table runs from the top and the DIB from the bottom: with height 3, table row 0
            // lands in DIB row 2.
            unsigned char *row = dib.data() + stride * static_cast<size_t>(it->height - 1 - y);
            for (int x = 0; x < it->width; ++x) {
                const char c = it->pixels[static_cast<size_t>(y * it->width + x)];
                unsigned char r = 255, g = 255, b = 255;
                // '#' is black, '+' mid grey and 'r' red; any other character stays white.
                if (c == '#')
                    r = g = b = 0;
                else if (c == '+')
                    r = g = b = 128;
                else if (c == 'r')
                    g = b = 0;
                row[3 * x] = b;
                row[3 * x + 1] = g;
                row[3 * x + 2] = r;
            }
        }
        std::memcpy(rows, dib.data(), std::min(capacity, size));
    }
    return size;
}
