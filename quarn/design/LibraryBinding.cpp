#include "quarn/design/LibraryBinding.h"

#include "quarn/base/Blocks.h"

#include <algorithm>
#include <iterator>

namespace quarn {

int BEMEMBEMX(const BiegeCalcDaten &in, BiegeCalcErgebnis &out) {
    return Petroxg().BiegeCalc(&in, &out);
}

int BEMEQBEMX(const SchubCalcDaten &in, SchubCalcErgebnis &out) {
    return Petroxg().SchubCalc(&in, &out);
}

int BEMEMASQUE(int n, int m, const MasqueDaten &in, MasqueErgebnis &out) {
    return Petroxg().CalcBEMEMASQUE(n, m, &in, &out);
}

int QUER_FLAECHEN(int kind, const std::array<float, 8> &dims, std::array<float, 7> &results) {
    // The library counts dimensions from 1: entry 0 stays 0.0.
    double dimensions[9] = {};
    for (size_t k = 0; k < dims.size(); ++k)
        dimensions[k + 1] = dims[k];
    double r[7] = {};
    const int status = Petroxg().CalcQUER_FLAECHEN(kind, dimensions, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]);
    for (size_t k = 0; k < results.size(); ++k)
        results[k] = static_cast<float>(r[k]);
    return status;
}

int BEME_FCD(int code, float fck, float gammaC, int sw, float &fcd) {
    double result = 0.0;
    const int status = Petroxg().CalcBemeFcd(code, fck, gammaC, sw, &result);
    fcd = static_cast<float>(result);
    return status;
}

BiegeCalcDaten BendingRecord(const DesignPointRecord &rec, int code, float med, float fcd, float fyd, float xdMax,
                             float epsCu) {
    const auto &qm = blk::QUERMATE;
    BiegeCalcDaten in{};
    in.iNorm = code;
    in.Med = med;
    in.Ned = 0.0f;
    in.fcd = fcd;
    in.fyd = fyd;
    in.Es = qm.ES;
    in.eps_yd = qm.EPSILON_YD;
    in.eps_su = qm.EPSILON_SZUL;
    in.eps_cu = epsCu;
    in.typ = rec.querArt;
    std::copy(std::begin(rec.querWerte), std::end(rec.querWerte), in.quer);
    in.nParam = 20;
    in.d1 = rec.d1;
    in.d2 = rec.d2;
    in.xd_max = xdMax;
    return in;
}

float BEME_ETA1(int flag, float &rho) {
    if (flag == 0)
        return 1.0f;
    if (rho < 0.0f)
        rho = 1000.0f;
    return 0.4f + 0.6f * rho / 2200.0f;
}

} // namespace quarn
