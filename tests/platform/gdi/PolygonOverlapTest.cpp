// The region overlap test: GDI's polygon regions hold the pixels whose centres lie inside, so shared edges and
// corners are no overlap and a flat quadrilateral holds nothing.
#include "platform/gdi/kestgdi.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *what;
    int32_t a[8];
    int32_t b[8];
    bool overlap;
};

TEST(PolygonOverlap, Cases) {
    const Case cases[] = {
        {"equal squares", {0, 0, 10, 0, 10, 10, 0, 10}, {0, 0, 10, 0, 10, 10, 0, 10}, true},
        {"shared edge", {0, 0, 10, 0, 10, 10, 0, 10}, {10, 0, 20, 0, 20, 10, 10, 10}, false},
        {"one unit over", {0, 0, 10, 0, 10, 10, 0, 10}, {9, 0, 20, 0, 20, 10, 9, 10}, true},
        {"shared bottom edge", {0, 0, 10, 0, 10, 10, 0, 10}, {0, 10, 10, 10, 10, 20, 0, 20}, false},
        {"flat with itself", {0, 0, 5, 0, 10, 0, 5, 0}, {0, 0, 5, 0, 10, 0, 5, 0}, false},
        {"flat through a square", {-5, 5, 0, 5, 15, 5, 0, 5}, {0, 0, 10, 0, 10, 10, 0, 10}, false},
        // Two diamonds (squares turned by 45 degrees) meeting at a corner (10, 10).
        {"rotated boxes meet at a corner", {0, 10, 5, 5, 10, 10, 5, 15}, {10, 10, 15, 5, 20, 10, 15, 15}, false},
        {"rotated boxes overlap", {0, 10, 5, 5, 10, 10, 5, 15}, {7, 10, 12, 5, 17, 10, 12, 15}, true},
        {"apart", {0, 0, 10, 0, 10, 10, 0, 10}, {30, 30, 40, 30, 40, 40, 30, 40}, false},
        {"inside", {0, 0, 100, 0, 100, 100, 0, 100}, {40, 40, 60, 40, 60, 60, 40, 60}, true},
        {"corner order reversed", {0, 10, 10, 10, 10, 0, 0, 0}, {5, 5, 15, 5, 15, 15, 5, 15}, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GDI_PolygonsOverlap(c.a, c.b) != 0, c.overlap) << c.what;
        EXPECT_EQ(GDI_PolygonsOverlap(c.b, c.a) != 0, c.overlap) << c.what << " (swapped)";
    }
}

} // namespace
