#pragma once
// Widths of a design point's section that the serviceability and opening checks read from its nine dimensions.
#include "quarn/base/TransferFile.h"

namespace quarn {

// Width (cm) of the compression zone for the sign of M: the top for M ≥ 0, the bottom otherwise.
float CompressionWidth(const DesignPointRecord &r, float m);
// The web width is WebWidth of SupportMoments.h.

} // namespace quarn
