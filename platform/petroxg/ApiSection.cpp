// Section values of the library's C API.
#include "platform/petroxg/petroxg.h"

#include "platform/petroxg/ApiSupport.h"
#include "platform/petroxg/Outline.h"

#include <algorithm>
#include <cmath>

using pxg::put;

extern "C" int CalcBEMEQUERX(int kind, double d, const double dims[10], double *r1, double *r2, double *r3, double *r4,
                             double *r5, double *r6, double *r7, double *r8, double *r9) {
    double *results[] = {r1, r2, r3, r4, r5, r6, r7, r8, r9};
    // Zeroed first, so the failure return below leaves 0 in each result the caller asked for.
    for (double *r : results) {
        put(r, 0.0);
    }
    pxg::Outline outline;
    if (dims == nullptr || !std::isfinite(d) || !outline.build(kind, dims)) {
        return 1;
    }
    const pxg::SectionValues v = outline.values();
    const double h = outline.height();
    // zc is measured up from the bottom edge, so h - zc is the distance to the top edge.
    const double top = v.Iy / (h - v.zc);
    const double bottom = v.Iy / v.zc;
    put(r1, h);
    put(r2, v.zc);
    put(r3, v.Iz);
    put(r4, v.Iy);
    put(r5, v.area);
    put(r6, top);
    put(r7, bottom);
    put(r8, std::min(top, bottom));
    // Area of the top strip of depth d: h 50 and d 20 take heights 30 to 50.
    put(r9, d > 0.0 ? outline.areaBetween(h - d, h) : 0.0);
    return 0;
}
