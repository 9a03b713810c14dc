#pragma once
// Shear and torsion design of one section for one set of actions: concrete resistance, strut angle, links, strut
// check, torsion links and longitudinal steel, shift of the tensile force line. Units: cm, kN, kNm, MN/m², cm²,
// links in cm²/m.

namespace pxg {

enum class ShearMember { Beam = 0, Slab = 1, Flange = 2 };

// The record's values in double, defaults already applied where the record asks for them.
struct ShearCase {
    int code = 6;
    int country = 0;
    double vEd = 0.0;
    double vNah = 0.0; // share of point loads near the support
    double v2 = 0.0;   // second shear force (0: none)
    double aNah = 0.0; // distance of that point load from the support, m
    double nEd = 0.0;  // + tension
    double mEd = 0.0;
    double tEd = 0.0;
    double zeta = 0.0;    // z/d (0: 0.9)
    char art = 'N';       // 'L' or 'l': lightweight concrete
    double tauCd = 0.0;   // SIA only (≤ 0: code value)
    double rhoWMin = 0.0; // ≤ 0: code value
    double fck = 0.0;
    double fywk = 0.0;
    double gammaC = 0.0;
    double gammaS = 0.0;
    int member = 0;    // ShearMember
    int kind = 0;      // section kind
    double q[10] = {}; // q[1..9] = Q1..Q9, q[0] not read
    double d1 = 0.0;   // bottom layer from the bottom edge
    double d2 = 0.0;   // top layer from the top edge
    double asBottom = 0.0;
    double asTop = 0.0;
    double webBottom = 0.0; // web share of asBottom (0: all)
    double webTop = 0.0;
    double chordBottom = 0.0; // inclination, degrees, + reduces V
    double chordTop = 0.0;
    double alpha = 0.0;   // link angle, degrees (0: 90)
    double theta = 0.0;   // 0 chosen, −1 simplified, > 0 given (degrees)
    double density = 0.0; // lightweight concrete, kg/m³ (≤ 0: 1000)
    double fctm = 0.0;    // N/mm² (≤ 0: from fck)
    double tef = 0.0;     // wall thickness of the torsion box, cm (≤ 0: the code's)
};

// Statuses of the shear design.
enum ShearStatus {
    kShearSlabWithoutLinks = 0,
    kShearDesigned = 1,
    kShearFlangeOrInteractionFails = 2,
    kShearAngleOutsideRange = 4,
    kShearSlabStrutFails = 5,
    kShearBeamStrutFails = 6,
    kShearInvalid = 99
};

struct ShearResult {
    double vRdc = 0.0;
    double vRdMax = 0.0;
    double vRds = 0.0;
    double asw = 0.0; // shear plus both torsion legs
    double aswMin = 0.0;
    double z = 0.0;
    double bw = 0.0;
    double d = 0.0;
    double cotTheta = 0.0;
    double sMax = 0.0;
    double sTorsion = 0.0;
    double al = 0.0;
    double aswTorsionLeg = 0.0;
    double tRdMax = 0.0;
    double aslTorsion = 0.0;
    double theta = 0.0; // degrees
    double tef = 0.0;   // wall thickness of the torsion box, cm (0: no torsion designed)
    double utilisation = 0.0;
    int status = kShearInvalid;
    int sectionStatus = 1;
};

// Designs the case; an invalid case gives status 99, section status 1 and every value 0.
ShearResult designShear(const ShearCase &c);

} // namespace pxg
