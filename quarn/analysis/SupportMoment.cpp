#include "quarn/analysis/SupportMoment.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/base/Blocks.h"

namespace quarn {

float MB_AUSGERUNDET(float M, int s) {
    if (blk::LASTSTEU.NORMVAR == 3)
        return M;
    const int kind = blk::STEUERUNG.IAUFART(s);
    if (!((kind == 1 || kind == 2) && M < 0.0f))
        return M;
    const auto &sw = blk::SCHNITTWERTE;
    const auto &ex = blk::EXTREMWERTE;
    const float left = KOMBMBL(s, ex.TMSLMIN(s).View(), sw.KMSLMIN(s));
    const float right = KOMBMBR(s, ex.TMSRMIN(s).View(), sw.KMSRMIN(s));
    // Reduction over the support width, ΔM = F·b/8 (EN 1992-1-1, 5.3.2.2 (4)), with F of the governing side.
    const float F = right < left ? KOMBAUFZ(s, ex.TMSRMIN(s).View(), sw.KMSRMIN(s))
                                 : KOMBAUFZ(s, ex.TMSLMIN(s).View(), sw.KMSLMIN(s));
    const float b = blk::EINGABE.AUFL(s).BREITE * 0.01f;
    const float rounded = M + F * b / 8.0f;
    return rounded >= 0.0f ? 0.0f : rounded;
}

} // namespace quarn
