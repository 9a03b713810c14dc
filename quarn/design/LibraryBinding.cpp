#include "quarn/design/LibraryBinding.h"

#include "platform/ConcreteClasses.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quarn {

namespace {

bool Lightweight() {
    return blk::QUERMATE.BETONKAT(1) == 'L' || blk::QUERMATE.BETONKAT(1) == 'l';
}

// The position's concrete: the table of its code variant (2 DIN EN 1992-1-1, 3 SIA 262), else of the record's
// library code (5 SIA 262, 2 and 6 EN 1992-1-1, DIN 1045-1 the others). The EN variant's bending calls the
// library with code 3, its classes are those of EN 1992-1-1 all the same.
plat::concrete::ClassValues PositionConcrete(int code) {
    namespace cc = plat::concrete;
    const auto &qm = blk::QUERMATE;
    const int variant = blk::LASTSTEU.NORMVAR;
    const cc::Code table = variant == 2 || code == 2 || code == 6
                               ? cc::Code::Ec2
                               : (variant == 3 || code == 5 ? cc::Code::Sia262 : cc::Code::Din1045);
    return Lightweight() ? cc::Lightweight(table, qm.FCK, qm.RHO) : cc::Of(table, qm.FCK);
}

} // namespace

int BEMEMBEMX(const BiegeCalcDaten &in, BiegeCalcErgebnis &out) {
    // Every bending design takes the law of the position's class (EN 1992-1-1, Tables 3.1 and 11.3.1; DIN 1045-1,
    // Tables 9 and 10): its plateau and exponent, and its ultimate strain where the record has none or a larger one.
    BiegeCalcDaten law = in;
    const plat::concrete::ClassValues v = PositionConcrete(in.iNorm);
    if (law.eps_c2 == 0.0f)
        law.eps_c2 = static_cast<float>(v.epsC2);
    if (law.n_parabola == 0.0f)
        law.n_parabola = static_cast<float>(v.n);
    if (law.eps_cu == 0.0f || std::fabs(law.eps_cu) > static_cast<float>(v.epsCu2))
        law.eps_cu = static_cast<float>(v.epsCu2);
    return Petroxg().BiegeCalc(&law, &out);
}

int BEMEQBEMX(const SchubCalcDaten &in, SchubCalcErgebnis &out) {
    return Petroxg().SchubCalc(&in, &out);
}

int BEMEMASQUE(int n, int m, const MasqueDaten &in, MasqueErgebnis &out) {
    // As BEMEMBEMX: the law of the position's class.
    MasqueDaten law = in;
    const plat::concrete::ClassValues v = PositionConcrete(in.iNorm);
    if (law.eps_c2 == 0.0f)
        law.eps_c2 = static_cast<float>(-v.epsC2);
    if (law.n_parabola == 0.0f)
        law.n_parabola = static_cast<float>(v.n);
    if (law.eps_cu2 == 0.0f || std::fabs(law.eps_cu2) > static_cast<float>(v.epsCu2))
        law.eps_cu2 = static_cast<float>(v.epsCu2);
    return Petroxg().CalcBEMEMASQUE(n, m, &law, &out);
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
    // Lightweight concrete takes alpha_lcc (DIN 1045-1, 9.1.6 (2); EN 1992-1-1, 11.3.5 (1)).
    const int status = Petroxg().CalcBemeFcd(code, fck, gammaC, sw != 0 ? sw : (Lightweight() ? 1 : 0), &result);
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
