#pragma once
// Widths of a design point's section that the serviceability and opening checks read from its nine dimensions, and
// the cracked section those checks share.
#include "quarn/base/TransferFile.h"

namespace quarn {

// Width (cm) of the compression zone for the sign of M: the top for M ≥ 0, the bottom otherwise.
float CompressionWidth(const DesignPointRecord &r, float m);
// The web width is WebWidth of SupportMoments.h.

// The cracked section under M with the tension steel As (m²) at the depth d (m) and αe = Es/Ec: the depth x of the
// compression zone from the compressed edge, the lever arm z and the second moment I of the transformed section
// (m, m⁴). The concrete in tension and the compression steel are left out; the compression zone follows the
// section's outline (the web below a flange, an I-section's haunches), so x ≤ hf gives the rectangle as wide as
// the flange. valid is false where the section gives no number.
struct CrackedState {
    float x = 0.0f, z = 0.0f, i = 0.0f;
    bool valid = false;
    // Stresses (MN/m² for M in MNm): the steel's M/(As·z), the concrete's at the compressed edge M·x/I.
    float SteelStress(float m, float as) const { return m / (as * z); }
    float ConcreteStress(float m) const { return m * x / i; }
};
CrackedState CrackedSection(const DesignPointRecord &r, float m, float alphaE, float as, float d);

} // namespace quarn
