#pragma once
// The codes a position can be designed to, and every value of a check that depends on the code: one row per code.
// A check takes its values from the row of the position's code (LASTSTEU.NORMVAR), or, where it follows another
// code's method, from that code's row, and names the code it followed.
// quarn/README.md lists the checks and the values each row gives them.
#include <string>

namespace quarn {

struct DesignPointRecord;

struct DesignCode {
    const char *name; // the position's code as the report names it
    // Design library code of the shear and torsion design: strut angle range, strut efficiency, minimum shear
    // resistance (3 DIN 1045-1, 2 DIN EN 1992-1-1 with the German annex, 5 SIA 262).
    int shearLibraryCode;
    // Minimum link ratio: the table of DIN 1045-1, 0.16·fctm/fyk, or SIA 262's 0.001·√(fck/30)·500/fsk.
    enum class LinkRatio { Din1045Table, FctmOverFyk, Sia262 } linkRatio;
    // Code whose method the checks follow that have no method of the position's code here (flange shear, fatigue,
    // crack width, stresses, deflections; SIA 262 has methods of its own that are not built).
    const char *methodCode;
    // The library's limiting-diameter table (code, country) and the tensile strength fct,0 (MN/m²) the table was
    // drawn up for.
    int crackTableCode, crackTableCountry;
    float fct0;
    // Concrete term of a joint, fctd = αct·fctk;0.05/γc with fctk;0.05 = 0.7·fctm: αct, and whether γc is that of
    // plain concrete (DIN 1045-1, 10.3.6 (1), 5.3.3 (9)) or of reinforced concrete (German annex, 6.2.5 (1), 3.1.6
    // (2)).
    float jointAlphaCt;
    bool jointPlainGammaC;
    // Design library code of the design strength fcd (`BEME_FCD`): 3 α·fck/γc with α = 0.85 (DIN 1045-1,
    // 9.1.6 (2)), 2 the same by the German annex (3.1.6 (1)), 5 ηfc·fck/γc (SIA 262, 4.2.1.2). A check that follows
    // another code's method takes the fcd of the method's row.
    int fcdLibraryCode;
};

// The row of a code variant (1 DIN 1045-1, 2 DIN EN 1992-1-1, 3 SIA 262); every other variant is checked as
// DIN 1045-1.
const DesignCode &CodeOfVariant(int variant);
// The row of the position's code.
const DesignCode &PositionCode();
// The row of the code whose method the position's checks without a method of its own code follow: every value
// such a check takes (fcd with its α, tables, limits) comes from this row, never from the position's.
const DesignCode &PositionMethodCode();

// Lever arm z (cm) of the shear truss at a design point for a sagging (hogging false) or hogging moment: 0.9·d, at
// most the larger of d − cv,l − 3 cm and d − 2·cv,l, with the distance of the bars on the compression side for cv,l
// (DIN 1045-1, 10.3.4 (2); German annex, 6.2.3 (1)). Every code takes it, so that shear, torsion, joint and openings
// of a point share one z.
float PointLeverArm(const DesignPointRecord &rec, bool hogging);
// The same for the effective depth d and the distance of the compression-side bars from their edge (cm).
float LeverArm(float d, float compression);
// Design concrete strength fcd (MN/m²) of a code's row for fck and γc.
float DesignStrengthOfCode(const DesignCode &code, float fck, float gammaC);

// SIA 262's design shear stress τcd = 0.3·√fck/γc (MN/m², 4.2.1.3); 0 without a strength or a factor.
float SiaShearStress(float fck, float gammaC);

// " (nach <code>)": appended to the kind of a failed check to name the code the check followed.
std::string FollowedCode(const char *code);

} // namespace quarn
