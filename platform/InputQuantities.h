#pragma once
// The quantities both modules read, each with one range, so that the two modules cannot accept different values
// for the same thing; and the checks on them that both modules make: the order of the combination coefficients,
// the steel's tensile strength against its yield strength, and the notes on material and partial-factor values
// that a code or the strength class gives otherwise.
#include "platform/InputRanges.h"

#include <functional>
#include <string>

namespace plat::quantity {

// Distance of the bars' centre from the face [cm]; the section's depth bounds it from above as a rule.
InputValues Cover();
// Concrete: characteristic strength fck, C12/15 .. C100/115 [MN/m²]; mean tensile strength fctm [MN/m²]; mean
// modulus Ecm [MN/m²]; coefficient of thermal expansion [1/K].
InputValues ConcreteStrength();
InputValues ConcreteTensileStrength();
InputValues ConcreteModulus();
InputValues ThermalExpansion();
// Reinforcing steel: yield strength fyk and tensile strength ftk [MN/m²], modulus Es [MN/m²], strains [‰].
InputValues SteelYieldStrength();
InputValues SteelTensileStrength();
InputValues SteelModulus();
InputValues SteelYieldStrain();
InputValues SteelLimitStrain();
// Partial factors: of a material (gamma_c, gamma_s), of an action where it is unfavourable, where it is
// favourable, of an accidental action.
InputValues MaterialFactor();
InputValues UnfavourableFactor();
InputValues FavourableFactor();
InputValues AccidentalFactor();
// Combination coefficients psi0, psi1, psi2.
InputValues CombinationFactor();
// Angle of the compression struts of the shear truss [°].
InputValues StrutAngle();
// A load's value [kN, kN/m, kNm].
InputValues LoadValue();
// A span [m] and a length along the beam [m].
InputValues SpanLength();
InputValues BeamLength();
// A dimension of a section [cm] that must be above 0.
InputValues SectionDimension();
// A text the report prints in a fixed field of 31 bytes (program and position name) or 63 bytes (title).
InputValues ReportName();
InputValues ReportTitle();

// psi0 >= psi1 >= psi2 in every row of combination coefficients below root at path (EN 1990, A1.2.2; a quasi-
// permanent value above the frequent one, or the frequent above the combination value, is no value the code
// means). applies, when given, picks the rows the module reads; values not given are not compared.
std::optional<InputFault> CombinationFactorOrder(const InputTable &table, int root, const std::string &path,
                                                 const std::function<bool(int)> &applies = {});

// The values of the chosen code a note compares with.
struct CodeValues {
    std::string name;     // "EC2", "DIN 1045-1", "SIA 262"
    double gammaC = 1.5;  // concrete, persistent and transient
    double gammaS = 1.15; // reinforcing steel, persistent and transient
    double gammaG = 1.35; // permanent action, unfavourable
    double gammaQ = 1.5;  // variable action, unfavourable
};

// Material properties as both documents carry them: <Eigenschaft Kurzname="fck" Wert01="30"/> below
// <mate>/<beton|stahl_biegebewehrung|stahl_schubbewehrung>/Objekt. The property element, or 0.
int MaterialProperty(int root, const std::string &matePath, const char *material, const char *shortName);

// ftk >= fyk for both steels where both are given.
std::optional<InputFault> SteelStrengthOrder(const InputTable &table, int root, const std::string &matePath);

// Notes on values that compute but that an engineer would look at again: fck that is not the class the name
// gives, fctm and Ecm far from the values of the strength class, material partial factors that are not the
// code's, and (factorsPath not empty) the unfavourable partial factors of the actions that are not the code's.
void MaterialNotes(const InputTable &table, int root, const std::string &matePath, const std::string &factorsPath,
                   const CodeValues &code, std::vector<InputFault> &notes);

} // namespace plat::quantity
