#pragma once
// The support moment rounded over the support width.
namespace quarn {

// M + F·b/8 for a negative M at a masonry or direct concrete support (type 1 or 2), F the support force under the
// combination of the smaller moment beside the support (the left one on equal moments), b the support width; a
// result of 0 or more becomes 0. Code variant 3 and every other case: M unchanged.
float MB_AUSGERUNDET(float M, int s);

} // namespace quarn
