#pragma once
// The quantities both modules read, each with one range, so that the two modules cannot accept different values
// for the same thing; and the checks on them that both modules make: the order of the combination coefficients,
// the steel's tensile strength against its yield strength, and the notes on material and partial-factor values
// that a code or the strength class gives otherwise.
#include "platform/InputRanges.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
// The partial factor of a permanent action where it is favourable, gamma_G,inf.
InputValues FavourablePermanentFactor();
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

// The values of the chosen code a note compares with, and those that stand for a material value the document
// leaves out.
struct CodeValues {
    enum class Family { Ec2, Din1045, Sia262 };
    std::string name;       // "EC2", "DIN 1045-1", "SIA 262"
    double gammaC = 1.5;    // concrete, persistent and transient
    double gammaS = 1.15;   // reinforcing steel, persistent and transient
    double gammaG = 1.35;   // permanent action, unfavourable
    double gammaQ = 1.5;    // variable action, unfavourable
    double gammaGInf = 1.0; // permanent action, favourable
    Family family = Family::Ec2;
    double gammaCA = 1.2;           // concrete, accidental; 0 where the code leaves it to the user
    double gammaSA = 1.0;           // reinforcing steel, accidental; 0 likewise
    double steelModulus = 200000.0; // Es [MN/m²]
    double steelLimitStrain = 0.0;  // design limit strain of the steel [‰]; 0: 0.9 εuk of its ductility class
};

// EN 1992-1-1 with the recommended values, or with the German annex (εud = 25 ‰); DIN 1045-1; SIA 262.
CodeValues Ec2Code(std::string name, bool germanAnnex);
CodeValues Din1045Code(std::string name);
CodeValues Sia262Code(std::string name);

// The value a material property takes when the document leaves it out, where the class name ("C30/37",
// "B500B", "BSt 500 S(A)") or the code fixes it: the value and the words that say where it comes from
// ("Festigkeitsklasse C30/37", "EC2"). None where neither fixes it. object is the material's "Objekt" element,
// material "beton", "stahl_biegebewehrung" or "stahl_schubbewehrung"; values derived from others (fctm from fck,
// epsilon_yd from fyk) take the others as the document gives them, or as this gives them. Strains in ‰ as
// magnitudes.
struct MaterialDefault {
    double value = 0.0;
    std::string source;
};
std::optional<MaterialDefault> DefaultMaterialValue(int object, const std::string &material,
                                                    const std::string &shortName, const CodeValues &code);

// The value DefaultMaterialValue gives where the document leaves the property out; none where it gives it.
std::optional<double> AbsentPropertyValue(int object, const std::string &material, const std::string &shortName,
                                          const CodeValues &code);

// The property element of a material object with that short name (the last one), or 0.
int ObjectProperty(int object, const std::string &shortName);

// A property the run needs: the material ("beton", ...) and its short name.
using MaterialNeed = std::function<bool(const std::string &material, const std::string &shortName)>;

// The material properties the table declares (rows keyed by "Kurzname" below matePath) that the run needs and
// the document leaves out: a fault "fehlt" for the first one that neither the class nor the code fixes.
std::optional<InputFault> AbsentMaterialValues(const InputTable &table, int root, const std::string &matePath,
                                               const CodeValues &code, const MaterialNeed &needed);

// The notes for the properties left out that the class or the code fixes: "fehlt; es gilt 30 MN/m²
// (Festigkeitsklasse C30/37)".
void AbsentMaterialNotes(const InputTable &table, int root, const std::string &matePath, const CodeValues &code,
                         const MaterialNeed &needed, std::vector<InputFault> &notes);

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
