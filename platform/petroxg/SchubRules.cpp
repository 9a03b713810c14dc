#include "platform/petroxg/SchubRules.h"

#include "platform/petroxg/petroxg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pxg {

namespace {

// kN from a stress in MN/m² acting on an area in cm².
constexpr double kKiloNewtonPerMpaCm2 = 0.1;

// Size factor k = 1 + √(200/d[mm]) ≤ 2 (EN 1992-1-1, 6.2.2 (1); DIN 1045-1, 10.3.3 (1): κ).
double sizeFactor(double dCm) {
    return std::min(2.0, 1.0 + std::sqrt(20.0 / dCm));
}

// κ1/γc of the German minimum shear resistance: 0.0525 up to d = 60 cm, 0.0375 from d = 80 cm, linear between
// (DIN 1045-1, 10.3.3 (1); EN 1992-1-1 German annex, 6.2.2 (1)).
double germanMinimumFactor(double dCm) {
    const double t = std::clamp((dCm - 60.0) / 20.0, 0.0, 1.0);
    return 0.0525 + t * (0.0375 - 0.0525);
}

} // namespace

bool shearCodeOf(int code, int country, ShearCode &out) {
    switch (code) {
    case PXG_CODE_EC2_DE:
        out = ShearCode::Ec2Germany;
        return true;
    case PXG_CODE_DIN1045_1:
        out = ShearCode::Din1045;
        return true;
    case PXG_CODE_SIA262:
        out = ShearCode::Sia262;
        return true;
    case PXG_CODE_EC2:
        switch (country) {
        case 0:
            out = ShearCode::Ec2Recommended;
            return true;
        case 1:
            out = ShearCode::Ec2Germany;
            return true;
        case 2:
            out = ShearCode::Ec2France;
            return true;
        case 3:
            out = ShearCode::Ec2Britain;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

bool isGerman(ShearCode code) {
    return code == ShearCode::Ec2Germany || code == ShearCode::Din1045;
}

bool isEc2Family(ShearCode code) {
    return code == ShearCode::Ec2Recommended || code == ShearCode::Ec2France || code == ShearCode::Ec2Britain;
}

double eta1(const ShearMaterial &m) {
    if (!m.lightweight)
        return 1.0;
    const double rho = m.density > 0.0 ? m.density : 1000.0;
    return std::min(1.0, 0.4 + 0.6 * rho / 2200.0);
}

double shearFcd(const ShearMaterial &m) {
    // The library's design strength of the code: αcc·fck/γc with αcc 0.85 and γc′ for the German rules,
    // 1.0 for EN 1992-1-1 shear, ηfc for SIA 262. Lightweight concrete: α 0.75 for the German rules
    // (DIN 1045-1, 9.1.6 (2)), αlcc 0.85 for EN 1992-1-1 (11.3.5 (1)).
    const int code =
        isGerman(m.code) ? PXG_CODE_DIN1045_1 : (m.code == ShearCode::Sia262 ? PXG_CODE_SIA262 : PXG_CODE_EC2);
    double fcd = 0.0;
    if (CalcBemeFcd(code, m.fck, m.gammaC, 0, &fcd) != 0)
        return 0.0;
    if (m.lightweight && m.code != ShearCode::Sia262)
        fcd *= isGerman(m.code) ? 0.75 / 0.85 : 0.85;
    return fcd;
}

double fctm(const ShearMaterial &m) {
    // The material's own value where it gives one: one fctm for the whole design.
    if (m.fctmGiven > 0.0)
        return m.fctmGiven;
    // fctm = 0.30·fck^(2/3) up to C50/60, 2.12·ln(1 + fcm/10) above (EN 1992-1-1, Table 3.1; DIN 1045-1,
    // Table 9); flctm = fctm·η1 (EN 1992-1-1, 11.3.2 (1)).
    const double f = m.fck <= 50.0 ? 0.30 * std::pow(m.fck, 2.0 / 3.0) : 2.12 * std::log(1.0 + (m.fck + 8.0) / 10.0);
    return f * eta1(m);
}

double concreteShearResistance(const ShearMaterial &m, double bw, double d, double rhoL, double sigmaCp, double tauCd) {
    const double area = bw * d * kKiloNewtonPerMpaCm2;
    if (m.code == ShearCode::Sia262) {
        // VRd = kd·τcd·d per width, kd = 1/(1 + kv·d[m]) with kv 2.2, τcd = 0.3·√fck/γc (SIA 262, 4.3.3.2.1
        // and 4.2.1.3); τcd times η1 for lightweight concrete.
        const double tau = (tauCd > 0.0 ? tauCd : 0.3 * std::sqrt(m.fck) / m.gammaC) * eta1(m);
        const double kd = 1.0 / (1.0 + 2.2 * d / 100.0);
        return kd * tau * area;
    }
    const double k = sizeFactor(d);
    const double e1 = eta1(m);
    double cRdc = 0.18 / m.gammaC;
    double k1 = 0.15;
    double vMin = 0.0;
    double fck = m.fck;
    if (isGerman(m.code)) {
        // VRd,ct = [0.15/γc·κ·η1·(100ρl·fck)^⅓ + 0.12·σcp]·bw·d ≥ [κ1/γc·√(κ³·fck)·η1 + 0.12·σcp]·bw·d
        // (DIN 1045-1, 10.3.3 (1); EN 1992-1-1 German annex, 6.2.2 (1)).
        cRdc = 0.15 / m.gammaC * e1;
        k1 = 0.12;
        vMin = germanMinimumFactor(d) / m.gammaC * std::pow(k, 1.5) * std::sqrt(fck) * e1;
    } else if (m.lightweight) {
        // VlRd,c with ClRd,c = 0.15/γc·η1, vl,min = 0.028·k^1.5·√flck (EN 1992-1-1, 11.6.1 (1)).
        cRdc = 0.15 / m.gammaC * e1;
        vMin = 0.028 * std::pow(k, 1.5) * std::sqrt(fck);
    } else {
        if (m.code == ShearCode::Ec2Britain)
            fck = std::min(fck, 50.0); // fck limited to C50/60 (EN 1992-1-1 UK annex, 6.2.2 (1))
        // VRd,c = [CRd,c·k·(100ρl·fck)^⅓ + k1·σcp]·bw·d ≥ (vmin + k1·σcp)·bw·d, CRd,c = 0.18/γc,
        // vmin = 0.035·k^1.5·√fck (EN 1992-1-1, 6.2.2 (1)); French annex vmin = 0.053/γc·k^1.5·√fck.
        vMin = m.code == ShearCode::Ec2France ? 0.053 / m.gammaC * std::pow(k, 1.5) * std::sqrt(fck)
                                              : 0.035 * std::pow(k, 1.5) * std::sqrt(fck);
    }
    const double v = cRdc * k * std::cbrt(100.0 * rhoL * fck) + k1 * sigmaCp;
    return std::max(0.0, std::max(v, vMin + k1 * sigmaCp) * area);
}

double strutEfficiency(const ShearMaterial &m) {
    const double e1 = eta1(m);
    switch (m.code) {
    case ShearCode::Ec2Germany:
        // ν1 = 0.75·ν2·η1, ν2 = 1.1 − fck/500 ≤ 1 (EN 1992-1-1 German annex, 6.2.3 (3)).
        return 0.75 * e1 * std::min(1.0, 1.1 - m.fck / 500.0);
    case ShearCode::Din1045:
        return 0.75 * e1; // αc = 0.75·η1 (DIN 1045-1, 10.3.4 (6))
    case ShearCode::Sia262:
        return 0.55 * e1; // kc = 0.55 for struts in webs (SIA 262, 4.2.1.7)
    default:
        // ν = 0.6·(1 − fck/250) (EN 1992-1-1, 6.2.2 (6)); ν1 = 0.5·η1·(1 − flck/250) (11.6.2 (1)).
        return (m.lightweight ? 0.5 * e1 : 0.6) * (1.0 - m.fck / 250.0);
    }
}

double torsionStrutEfficiency(const ShearMaterial &m) {
    // αc,red = 0.7·αc, 0.525 for solid sections (DIN 1045-1, 10.4.2 (5); EN 1992-1-1 German annex, 6.3.2 (4));
    // the shear value elsewhere (EN 1992-1-1, 6.3.2 (4)).
    return isGerman(m.code) ? 0.7 * strutEfficiency(m) : strutEfficiency(m);
}

CotRange strutAngleRange(const ShearMaterial &m) {
    switch (m.code) {
    case ShearCode::Ec2Germany:
        // 1.0 ≤ cot θ ≤ 3.0, lightweight 2.0 (EN 1992-1-1 German annex, 6.2.3 (2)).
        return {1.0, m.lightweight ? 2.0 : 3.0};
    case ShearCode::Din1045:
        // 0.58 ≤ cot θ ≤ 3.0, lightweight 2.0 (DIN 1045-1, 10.3.4 (3)); 0.58 stands for θ = 60°.
        return {1.0 / std::sqrt(3.0), m.lightweight ? 2.0 : 3.0};
    case ShearCode::Sia262:
        return {1.0, 1.0 / std::tan(25.0 * std::numbers::pi / 180.0)}; // 25° ≤ θ ≤ 45° (SIA 262, 4.3.3.3.2)
    default:
        return {1.0, 2.5}; // 1 ≤ cot θ ≤ 2.5 (EN 1992-1-1, 6.2.3 (2))
    }
}

CotRange flangeStrutAngleRange(const ShearMaterial &m) {
    // Compression flanges 1.0 ≤ cot θf ≤ 2.0 (EN 1992-1-1, 6.2.4 (4)); the German rules use the web's range
    // (DIN 1045-1, 10.3.5 (4)).
    CotRange r = strutAngleRange(m);
    if (isEc2Family(m.code))
        r.hi = 2.0;
    return r;
}

double simplifiedCot(const ShearMaterial &m, bool tension) {
    // cot θ = 1.2, 1.0 under axial tension (DIN 1045-1, 10.3.4 (3); German annex, 6.2.3 (2)); 45° elsewhere.
    if (isGerman(m.code))
        return tension ? 1.0 : 1.2;
    return 1.0;
}

double germanConcreteShare(const ShearMaterial &m, double bw, double z, double sigmaCp) {
    // VRd,cc = 0.24·η1·fck^⅓·(1 − 1.2·σcp/fcd)·bw·z (DIN 1045-1, 10.3.4 (4), βct 2.4).
    const double fcd = shearFcd(m);
    return 0.24 * eta1(m) * std::cbrt(m.fck) * (1.0 - 1.2 * sigmaCp / fcd) * bw * z * kKiloNewtonPerMpaCm2;
}

double germanCotLimit(const ShearMaterial &m, double bw, double z, double sigmaCp, double vs, const CotRange &range) {
    const double vRdcc = germanConcreteShare(m, bw, z, sigmaCp);
    if (vs <= vRdcc)
        return range.hi;
    const double numerator = 1.2 + 1.4 * sigmaCp / shearFcd(m);
    return std::clamp(numerator / (1.0 - vRdcc / vs), range.lo, range.hi);
}

double minimumLinkRatio(const ShearMaterial &m, bool slab) {
    switch (m.code) {
    case ShearCode::Ec2Germany:
    case ShearCode::Din1045: {
        // ρw,min = 0.16·fctm/fyk, slabs 0.6 of it (DIN 1045-1, 13.2.3 (5) and 13.3.3 (2); German annex,
        // 9.2.2 (5) and 9.3.2 (2)).
        const double rho = 0.16 * fctm(m) / m.fywk;
        return slab ? 0.6 * rho : rho;
    }
    case ShearCode::Sia262:
        return 0.001 * std::sqrt(m.fck / 30.0) * 500.0 / m.fywk; // SIA 262, 5.5.2.2
    default:
        return 0.08 * std::sqrt(m.fck) / m.fywk; // EN 1992-1-1, 9.2.2 (5)
    }
}

double linkSpacingLimit(const ShearMaterial &m, double d, double h, double cotAlpha, double utilisation) {
    switch (m.code) {
    case ShearCode::Ec2Germany:
    case ShearCode::Din1045:
        // By VEd/VRd,max: ≤ 0.3 0.7·h ≤ 30 cm, ≤ 0.6 0.5·h ≤ 30 cm, else 0.25·h ≤ 20 cm (DIN 1045-1, Table 31;
        // German annex, Table NA.9.1).
        if (utilisation <= 0.3)
            return std::min(0.7 * h, 30.0);
        if (utilisation <= 0.6)
            return std::min(0.5 * h, 30.0);
        return std::min(0.25 * h, 20.0);
    case ShearCode::Sia262:
        return std::min(0.75 * d, 30.0);
    default:
        return 0.75 * d * (1.0 + cotAlpha); // sl,max (EN 1992-1-1, 9.2.2 (6))
    }
}

} // namespace pxg
