// Shear and torsion design of the library's C API: the record in, the design, the record out.
#include "platform/petroxg/SchubDesign.h"
#include "platform/petroxg/petroxg.h"

#include <cstring>

namespace {

// Copies without checking, since designShear() does the validation. Zeros pass through because it
// reads several of them as not given: alpha 0 becomes 90°, zeta 0 becomes 0.9.
pxg::ShearCase readRecord(const PXG_SchubIn &in) {
    pxg::ShearCase c;
    c.code = in.iNorm;
    c.country = in.iLand;
    c.vEd = in.Ved;
    c.vNah = in.Vnah;
    c.v2 = in.Ved2;
    c.aNah = in.aNah;
    c.nEd = in.Ned;
    c.mEd = in.Med;
    c.tEd = in.Ted;
    c.zeta = in.zeta;
    // A zeroed record thus means normal concrete; the design singles out 'L' and 'l' alone.
    c.art = in.art == 0 ? 'N' : in.art;
    c.tauCd = in.tau_cd;
    c.rhoWMin = in.rhow_min;
    c.fck = in.fck;
    c.fywk = in.fywk;
    c.gammaC = in.gamma_c;
    c.gammaS = in.gamma_s;
    c.member = in.iBalken;
    c.kind = in.typ;
    // The record counts dimensions from 0, the design from 1: quer[0] becomes Q1.
    for (int i = 0; i < 9; ++i)
        c.q[i + 1] = in.quer[i];
    c.d1 = in.d1;
    c.d2 = in.d2;
    c.asBottom = in.Asl_u;
    c.asTop = in.Asl_o;
    c.webBottom = in.AslSteg_u;
    c.webTop = in.AslSteg_o;
    c.chordBottom = in.GurtNeig_u;
    c.chordTop = in.GurtNeig_o;
    c.alpha = in.alpha;
    c.theta = in.theta;
    c.density = in.rho_light;
    c.fctm = in.fctm;
    c.tef = in.tef;
    return c;
}

void writeRecord(const pxg::ShearResult &r, PXG_SchubOut &out) {
    // Clears padding and any field not assigned below, so nothing left in the caller's memory
    // looks like a result.
    std::memset(&out, 0, sizeof out);
    // The narrowing cannot overflow: designShear() replaces results that are not finite or exceed
    // 1e30 by an empty one.
    out.VRdc = static_cast<float>(r.vRdc);
    out.VRdmax = static_cast<float>(r.vRdMax);
    out.VRds = static_cast<float>(r.vRds);
    out.asw = static_cast<float>(r.asw);
    out.asw_min = static_cast<float>(r.aswMin);
    out.z = static_cast<float>(r.z);
    out.bw = static_cast<float>(r.bw);
    out.d = static_cast<float>(r.d);
    out.cot_theta = static_cast<float>(r.cotTheta);
    out.s_max = static_cast<float>(r.sMax);
    out.s_torsion = static_cast<float>(r.sTorsion);
    out.al = static_cast<float>(r.al);
    out.asw_torsion = static_cast<float>(r.aswTorsionLeg);
    out.TRdmax = static_cast<float>(r.tRdMax);
    out.Asl_torsion = static_cast<float>(r.aslTorsion);
    out.theta = static_cast<float>(r.theta);
    out.tef = static_cast<float>(r.tef);
    out.utilisation = static_cast<float>(r.utilisation);
    out.status = r.status;
    out.sec_status = r.sectionStatus;
}

} // namespace

// A null input yields the default result and its status. A null output is allowed and leaves the
// caller with the status alone.
extern "C" int SchubCalc(const PXG_SchubIn *in, PXG_SchubOut *out) {
    const pxg::ShearResult r = in != nullptr ? pxg::designShear(readRecord(*in)) : pxg::ShearResult{};
    if (out != nullptr)
        writeRecord(r, *out);
    return r.status;
}
