// Crack-control helpers of the library's C API: parts of a section, steel stress, the tension zone in state I and
// the limiting bar diameters.
#include "platform/petroxg/petroxg.h"

#include "platform/petroxg/ApiSupport.h"
#include "platform/petroxg/LimitingDiameters.h"
#include "platform/petroxg/Outline.h"
#include "platform/petroxg/SectionParts.h"

#include <algorithm>
#include <cmath>

namespace {

using pxg::put;

bool codeKnown(int code) {
    return code == PXG_CODE_DIN1045_1 || code == PXG_CODE_EC2;
}

// The outline from a dimension array of Q1..Q8 (dims[0] unused); Q9 is taken as 0.
bool outlineFromParts(int kind, const double dims[9], pxg::Outline &outline) {
    if (dims == nullptr) {
        return false;
    }
    double q[10] = {};
    std::copy(dims, dims + 9, q);
    return outline.build(kind, q);
}

} // namespace

extern "C" int CalcQUER_FLAECHEN(int kind, const double dims[9], double *r1, double *r2, double *r3, double *r4,
                                 double *r5, double *r6, double *r7) {
    double *results[] = {r1, r2, r3, r4, r5, r6, r7};
    for (double *r : results) {
        put(r, 0.0);
    }
    pxg::Outline outline;
    if (!outlineFromParts(kind, dims, outline)) {
        return 1;
    }
    const pxg::SectionParts p = pxg::sectionParts(outline);
    put(r1, p.webArea);
    put(r2, p.bottomFlangeArea);
    put(r3, p.topFlangeArea);
    put(r4, p.webWidth);
    put(r5, p.webHeight);
    put(r6, p.topFlangeThickness);
    put(r7, p.bottomFlangeThickness);
    return 0;
}

extern "C" double CalcSTAHL_SPANNUNG(int code, double eps, double fyd, double eps_yd) {
    if (!codeKnown(code) || !std::isfinite(eps) || !std::isfinite(fyd) || !std::isfinite(eps_yd) || eps_yd <= 0.0 ||
        fyd <= 0.0) {
        return 0.0;
    }
    // EN 1992-1-1, 3.2.7: linear up to eps_yd, horizontal at fyd beyond.
    return std::clamp(fyd * eps / eps_yd, -fyd, fyd);
}

extern "C" int CalcZUGFLAECHE_I(int code, int kind, const double dims[9], double M, int part, int kcMode, double *A,
                                double *r2, double *r3) {
    put(A, 0.0);
    put(r2, 0.0);
    put(r3, 0.0);
    pxg::Outline outline;
    if (!codeKnown(code) || !std::isfinite(M) || part < 0 || part > 3 || !outlineFromParts(kind, dims, outline)) {
        return 1;
    }
    const double h = outline.height();
    const pxg::SectionParts p = pxg::sectionParts(outline);
    // The part as a slice of heights above the bottom edge.
    double z0 = 0.0;
    double z1 = h;
    if (part == 1) {
        z0 = h - p.topFlangeThickness;
    } else if (part == 2) {
        z1 = p.bottomFlangeThickness;
    } else if (part == 3) {
        z0 = p.bottomFlangeThickness;
        z1 = h - p.topFlangeThickness;
    }
    if (kcMode == 2) { // central restraint: the whole part is in tension
        put(A, outline.areaBetween(z0, z1));
        put(r2, std::max(0.0, z1 - z0));
        return 0;
    }
    // State I without axial force: the neutral axis through the gross centroid; M >= 0 stretches the bottom.
    const double zc = outline.values().zc;
    const double t0 = M >= 0.0 ? std::max(z0, 0.0) : std::max(z0, zc);
    const double t1 = M >= 0.0 ? std::min(z1, zc) : std::min(z1, h);
    if (t1 > t0) {
        put(A, outline.areaBetween(t0, t1));
        put(r2, t1 - t0);
    }
    put(r3, (M >= 0.0 ? h - zc : zc) / h);
    return 0;
}

extern "C" int CalcZWANG_TABELLE_LIM_DS(int code, int dir, int wk, int country, double *s, double *t) {
    if (s == nullptr || t == nullptr || (dir != 1 && dir != 2)) {
        return 1;
    }
    const double given = dir == 1 ? *s : *t;
    double &result = dir == 1 ? *t : *s;
    pxg::LimitingDiameters table;
    if (!table.select(code, wk, country) || !std::isfinite(given) || given <= 0.0) {
        result = 0.0;
        return 1;
    }
    result = dir == 1 ? table.diameter(given) : table.stress(given);
    return 0;
}
