/*
 * Decides where a support takes its design moment and reduces a hogging moment over the support
 * width. The decision starts from the kind in the input record and is applied to one support point
 * at a time. The reduction stands apart from it and reads the kind from the run control.
 */
#include "quarn/analysis/SupportMoment.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/base/Blocks.h"

namespace quarn {

SupportMomentRule RuleOfKind(int art) {
    switch (art) {
    case 1:
        return SupportMomentRule::RoundedAxis;
    case 2:
        return SupportMomentRule::Face;
    default:
        return SupportMomentRule::Axis;
    }
}

SupportMomentRule SupportRule(int s) {
    return RuleOfKind(blk::EINGABE.AUFL(s).ART);
}

bool GoverningSupportPoint(int s, int m) {
    const bool face = m == 1 || m == 4;
    if (SupportRule(s) != SupportMomentRule::Face)
        return !face;
    if (face)
        return true;
    // A side without a face point has only its axis to check.
    int span = 0, point = 0;
    // Axis 2 is paired with face 1 and axis 3 with face 4, so each side is decided on its own.
    GETSTUETZSTELLEN(s, m == 2 ? 1 : 4, span, point);
    return point <= 0;
}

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
    // With M = -50, F = 200 and a width of 30 cm, the result is -50 + 7.5 = -42.5; M = -5 would
    // reach 2.5 and so return 0.
    const float rounded = M + F * b / 8.0f;
    return rounded >= 0.0f ? 0.0f : rounded;
}

} // namespace quarn
