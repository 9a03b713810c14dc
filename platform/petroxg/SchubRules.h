#pragma once
// Shear and torsion rules of the design codes: material strengths, concrete shear resistance, strut efficiency,
// strut-angle limits, minimum links and link spacing. Units: stresses MN/m² (N/mm²), lengths cm, forces kN.

namespace pxg {

enum class ShearCode {
    Ec2Recommended, // EN 1992-1-1 with the recommended values
    Ec2Germany,     // EN 1992-1-1 with the German annex
    Ec2France,      // EN 1992-1-1 with the French annex
    Ec2Britain,     // EN 1992-1-1 with the UK annex
    Din1045,        // DIN 1045-1
    Sia262          // SIA 262
};

// Code and country of the record; false for a combination the library does not know.
bool shearCodeOf(int code, int country, ShearCode &out);

// Concrete and link properties the shear design needs, for one code.
struct ShearMaterial {
    ShearCode code = ShearCode::Ec2Recommended;
    double fck = 0.0;
    double gammaC = 1.5;
    double gammaS = 1.15;
    double fywk = 0.0;
    bool lightweight = false;
    double density = 1000.0; // kg/m³, lightweight concrete only
    double fctmGiven = 0.0;  // N/mm², the material record's fctm; 0: from fck
};

// True for the German rules: the German annex of EN 1992-1-1 and DIN 1045-1.
bool isGerman(ShearCode code);
// True for the EN 1992-1-1 family without the German annex.
bool isEc2Family(ShearCode code);

// Factor of lightweight concrete η1 = 0.4 + 0.6·ρ/2200 (EN 1992-1-1, 11.3.1; DIN 1045-1, 9.1.2), at most 1;
// 1 for normal concrete.
double eta1(const ShearMaterial &m);
// Design compressive strength fcd.
double shearFcd(const ShearMaterial &m);
// Mean tensile strength fctm (EN 1992-1-1, Table 3.1; DIN 1045-1, Table 9), times η1 for lightweight concrete.
double fctm(const ShearMaterial &m);
// Design yield strength of the links fywd = fywk/γs.
inline double fywd(const ShearMaterial &m) {
    return m.fywk / m.gammaS;
}

// Shear resistance without links, kN: bw, d in cm, ρl the tension ratio (≤ 0.02), σcp (compression +) in MN/m².
// tauCd is the SIA design shear stress (≤ 0: 0.3·√fck/γc).
double concreteShearResistance(const ShearMaterial &m, double bw, double d, double rhoL, double sigmaCp, double tauCd);

// Efficiency factor ν of the strut in shear (αc of DIN 1045-1, kc of SIA 262).
double strutEfficiency(const ShearMaterial &m);
// Efficiency factor of the strut in torsion.
double torsionStrutEfficiency(const ShearMaterial &m);

// Limits of cot θ for beams and slabs: [lo, hi].
struct CotRange {
    double lo = 1.0;
    double hi = 1.0;
};
CotRange strutAngleRange(const ShearMaterial &m);
// Range for the shear between web and flange.
CotRange flangeStrutAngleRange(const ShearMaterial &m);
// cot θ of the simplified method (strut angle option −1); tension true when NEd > 0.
double simplifiedCot(const ShearMaterial &m, bool tension);
// Upper limit of cot θ of the German rules: (1.2 + 1.4·σcp/fcd)/(1 − VRd,cc/Vs) (DIN 1045-1, 10.3.4 (3)),
// clamped to the range; the range's upper end when the concrete carries Vs alone.
double germanCotLimit(const ShearMaterial &m, double bw, double z, double sigmaCp, double vs, const CotRange &range);
// Concrete share VRd,cc of the German truss, kN (DIN 1045-1, 10.3.4 (4)).
double germanConcreteShare(const ShearMaterial &m, double bw, double z, double sigmaCp);

// Minimum link ratio ρw,min of the code; slab true for slabs.
double minimumLinkRatio(const ShearMaterial &m, bool slab);

// Largest longitudinal link spacing, cm: d and h the effective and total depth, utilisation Vm/VRd,max.
double linkSpacingLimit(const ShearMaterial &m, double d, double h, double cotAlpha, double utilisation);

} // namespace pxg
