#pragma once
// The codes a position can be designed to, and every value of a check that depends on the code: one row per code.
// A check takes its values from the row of the position's code (LASTSTEU.NORMVAR), or, where it follows another
// code's method, from that code's row, and names the code it followed.
// quarn/README.md lists the checks and the values each row gives them.
#include <string>

namespace quarn {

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

// Design concrete strength fcd (MN/m²) of a code's row for fck and γc.
float DesignStrengthOfCode(const DesignCode &code, float fck, float gammaC);

// SIA 262's design shear stress τcd = 0.3·√fck/γc (MN/m², 4.2.1.3); 0 without a strength or a factor.
float SiaShearStress(float fck, float gammaC);

// " (nach <code>)": appended to the kind of a failed check to name the code the check followed.
std::string FollowedCode(const char *code);

} // namespace quarn
