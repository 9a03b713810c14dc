// Material values of the library's C API.
#include "platform/petroxg/petroxg.h"

#include "platform/ConcreteClasses.h"

#include <algorithm>
#include <cmath>

extern "C" int CalcBemeFcd(int code, double fck, double gc, int sw, double *fcd) {
    if (fcd == nullptr) {
        return 1;
    }
    *fcd = 0.0;
    if (!std::isfinite(fck) || !std::isfinite(gc) || fck <= 0.0 || gc <= 0.0) {
        return 1;
    }
    const bool lightweight = sw == 1;
    switch (code) {
    case PXG_CODE_DIN1045_1:
    case PXG_CODE_EC2_DE: {
        // DIN 1045-1, 9.1.6 (2): alpha 0.85 (lightweight 0.75), gamma_c' = 1 / (1.1 - fck / 500) >= 1 for
        // high-strength concrete.
        const double reduction = 1.1 - fck / 500.0;
        // From an fck of about 550 the divisor is no longer positive, and std::max would hide a
        // negative reciprocal as 1. Example for normal concrete: fck 80 and gc 1.5 give reduction
        // 0.94, factor 1.064 and fcd 0.85 * 80 / (1.5 * 1.064) = 42.6.
        if (reduction <= 0.0) {
            return 1;
        }
        const double alpha = lightweight ? plat::concrete::AlphaLcc(true) : 0.85;
        *fcd = alpha * fck / (gc * std::max(1.0, 1.0 / reduction));
        return 0;
    }
    case PXG_CODE_EC2: // EN 1992-1-1, 3.1.6 (1) and 11.3.5 (1), recommended alpha_cc = 1.0, alpha_lcc = 0.85
        *fcd = (lightweight ? plat::concrete::AlphaLcc(false) : 1.0) * fck / gc;
        return 0;
    // The factor stays 1 up to fck 30 and falls above it: fck 50 with gc 1.5 gives 0.843 * 50 /
    // 1.5 = 28.1. sw has no effect here.
    case PXG_CODE_SIA262: // SIA 262, 4.2.1.2: eta_fc = (30 / fck)^(1/3) <= 1
        *fcd = std::min(1.0, std::cbrt(30.0 / fck)) * fck / gc;
        return 0;
    default:
        return 1;
    }
}
