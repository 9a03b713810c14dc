#pragma once
// The codes a position can be designed to, and every value of a check that depends on the code: one row per code.
// A check takes its values from the row of the position's code (LASTSTEU.NORMVAR) and names the code it followed.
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
};

// The row of a code variant (1 DIN 1045-1, 2 DIN EN 1992-1-1, 3 SIA 262); every other variant is checked as
// DIN 1045-1.
const DesignCode &CodeOfVariant(int variant);
// The row of the position's code.
const DesignCode &PositionCode();
// The row of the code whose method the position's checks without a method of its own code follow.
const DesignCode &PositionMethodCode();

// " (nach <code>)": appended to the kind of a failed check to name the code the check followed.
std::string FollowedCode(const char *code);

} // namespace quarn
