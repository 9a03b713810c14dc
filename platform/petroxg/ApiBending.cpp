// Bending with axial force of the library's C API: the record in, the design, the record out.
#include "platform/petroxg/petroxg.h"

#include "platform/petroxg/BendingDesign.h"

#include <cmath>
#include <cstring>

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

// Stops NaN and infinity before the design, because ordered comparisons with NaN are false and it
// would slip past range checks there such as in.d1 > zc.
bool recordFinite(const PXG_BiegeIn &in) {
    bool ok = finite(in.Med) && finite(in.Ned) && finite(in.fcd) && finite(in.fyd) && finite(in.Es) &&
              finite(in.eps_su) && finite(in.eps_cu) && finite(in.eps_c2) && finite(in.n_parabola) && finite(in.d1) &&
              finite(in.d2) && finite(in.xd_max);
    for (float q : in.quer) {
        ok = ok && finite(q);
    }
    return ok;
}

} // namespace

extern "C" int BiegeCalc(const PXG_BiegeIn *in, PXG_BiegeOut *out) {
    if (out == nullptr) {
        return pxg::kBendingInvalid;
    }
    // Cleared before the input is checked, so an invalid call leaves zeros in the record apart
    // from its status.
    std::memset(out, 0, sizeof(*out));
    if (in == nullptr || !recordFinite(*in)) {
        out->status = pxg::kBendingInvalid;
        return out->status;
    }
    pxg::BendingInput d;
    d.code = in->iNorm;
    d.country = in->iLand;
    d.M = in->Med;
    d.N = in->Ned;
    d.fcd = in->fcd;
    d.fyd = in->fyd;
    d.Es = in->Es;
    d.epsSu = in->eps_su;
    d.epsCu2 = in->eps_cu;
    d.epsC2 = in->eps_c2;
    d.n = in->n_parabola;
    d.kind = in->typ;
    // quer[0] to quer[8] go to q[1] to q[9]. q[0] keeps its initial 0, which matters because the
    // design compares all ten entries bitwise to reuse a kept outline.
    for (int i = 0; i < 9; ++i) {
        d.q[static_cast<std::size_t>(i + 1)] = in->quer[i];
    }
    d.d1 = in->d1;
    d.d2 = in->d2;
    d.xdLimit = in->xd_max;

    pxg::BendingResult r;
    // The returned status is also in r.status and is read from there, since the check below may
    // replace it.
    pxg::designBending(d, r);
    const double values[] = {
        r.AsBottom, r.AsTop, r.epsConcreteBottom, r.epsConcreteTop, r.epsSteelBottom, r.epsSteelTop, r.xi, r.zeta,
        r.muEds,    r.d};
    // A value beyond float range would be no answer: report it as a failed iteration.
    for (double v : values) {
        // Tested after narrowing: 1e39 is finite as a double but infinite as a float. One such
        // value discards the whole result, so the caller gets zeros with the failure status.
        if (!std::isfinite(static_cast<float>(v))) {
            r = pxg::BendingResult{};
            r.status = pxg::kBendingNoConvergence;
            break;
        }
    }
    out->As_u = static_cast<float>(r.AsBottom);
    out->As_o = static_cast<float>(r.AsTop);
    out->eps_c_u = static_cast<float>(r.epsConcreteBottom);
    out->eps_c_o = static_cast<float>(r.epsConcreteTop);
    out->eps_s_u = static_cast<float>(r.epsSteelBottom);
    out->eps_s_o = static_cast<float>(r.epsSteelTop);
    out->xi = static_cast<float>(r.xi);
    out->zeta = static_cast<float>(r.zeta);
    out->mu_eds = static_cast<float>(r.muEds);
    out->d = static_cast<float>(r.d);
    out->status = r.status;
    return out->status;
}
