#include "quarn/design/SectionParts.h"

namespace quarn {

float CompressionWidth(const DesignPointRecord &r, float m) {
    const float *q = r.querWerte; // q[0] is dimension 1
    switch (r.querArt) {
    case 2:
    case 3:
        return m >= 0.0f ? q[0] : q[2];
    case 4:
        return m >= 0.0f ? q[0] : q[5];
    case 5:
        return m >= 0.0f ? q[0] + q[1] : q[2] + q[3];
    default:
        return q[0];
    }
}

} // namespace quarn
