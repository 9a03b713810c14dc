#pragma once
// The support moment rounded over the support width, and where each kind of support takes its design moment.
namespace quarn {

// The one design moment of a support, by its kind (`ART`): a monolithic support (2, concrete direct) at its faces,
// with the minimum support moment (DIN 1045-1, 7.3.2 (3); EN 1992-1-1, 5.3.2.2 (3)); a free support (1, masonry)
// at its axis, rounded over the width (DIN 1045-1, 7.3.2 (2); EN 1992-1-1, 5.3.2.2 (4)); an indirect support (3)
// and a support without a kind at its axis, unreduced. Every check of a support and the summary take this moment.
enum class SupportMomentRule { Face, RoundedAxis, Axis };
SupportMomentRule RuleOfKind(int art);
SupportMomentRule SupportRule(int s);
// Whether the support point of kind m of GETSTUETZSTELLEN (1 and 4 the faces, 2 and 3 the axes) carries the design
// moment of support s; the axis of a monolithic support only on a side without a face point.
bool GoverningSupportPoint(int s, int m);

// M + F·b/8 for a negative M at a masonry or direct concrete support (type 1 or 2), F the support force under the
// combination of the smaller moment beside the support (the left one on equal moments), b the support width; a
// result of 0 or more becomes 0. Code variant 3 and every other case: M unchanged.
float MB_AUSGERUNDET(float M, int s);

} // namespace quarn
