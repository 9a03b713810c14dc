#pragma once
// Order of the design points of each span by abscissa, and the points the span rows of the serviceability tables
// stand for.
#include <vector>

namespace quarn {

// QUERMATE.IPERM(i, r): own index of the point of rank r (ascending abscissa) of span i; rows beyond NPKT(i) 0.
int SORTX();

// The points of span i that the crack and stress tables give a span row, in analysis order: each point of an extreme
// span moment (kind character 6 "1" or more) together with the point on the other side of a moment jump there
// (character 7 "4" just left, "5" just right), so that both sides count; a pair whose points are both marked once.
std::vector<std::vector<int>> SpanRowPoints(int i);

} // namespace quarn
