#pragma once
// Records of the biaxial design for the tests: a Brix-like input (EC2, fcd 17, fyd 434.8, eps_yd 2.174 ‰, eps_su
// 25 ‰, eps_cu2 3.5 ‰, parabola exponent 2) and the call.
#include "platform/petroxg/petroxg.h"

#include <cstring>
#include <initializer_list>

namespace masquetest {

inline PXG_MasqueIn record(int kind, std::initializer_list<float> q, float cover = 5.0F) {
    PXG_MasqueIn in;
    std::memset(&in, 0, sizeof(in));
    in.iNorm = PXG_CODE_EC2;
    in.iBiegeModus = 1;
    in.fcd = 17.0F;
    in.eps_c2 = 2.0F;
    in.eps_cu2 = 3.5F;
    in.n_parabola = 2.0F;
    in.fyd = 434.8F;
    in.neg_eps_yd = -2.174F;
    in.eps_su = 25.0F;
    in.eps_yd = 2.174F;
    in.steel_n = 1.0F;
    in.typ = kind;
    in.p1 = 1;
    int i = 0;
    for (float v : q)
        in.quer[i++] = v;
    in.d_top = in.d_bottom = in.d_left = in.d_right = cover;
    in.rho0 = 0.01F;
    in.rho_max = 10.0F;
    in.caller_brix = 0;
    return in;
}

inline PXG_MasqueIn withAction(PXG_MasqueIn in, double n, double my, double mz) {
    in.N = float(n);
    in.My = float(my);
    in.Mz = float(mz);
    return in;
}

inline PXG_MasqueOut call(const PXG_MasqueIn &in, int mode = 0) {
    PXG_MasqueOut out;
    std::memset(&out, 0x5A, sizeof(out)); // every field must be written
    CalcBEMEMASQUE(mode, 0, &in, &out);
    return out;
}

} // namespace masquetest
