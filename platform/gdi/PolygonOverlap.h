#pragma once
// Whether two quadrilaterals share area as GDI's polygon regions do: a pixel belongs to a region when its centre
// (x + 0.5, y + 0.5) lies inside the polygon (even-odd rule), so polygons that only touch along an edge or at a
// corner do not overlap, and a flat polygon holds no pixel at all.
#include <cstdint>

namespace kestgdi {

bool PolygonsOverlap(const int32_t a[8], const int32_t b[8]);

} // namespace kestgdi
