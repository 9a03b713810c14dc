#pragma once
// The quantities both modules read, each with one range, so that the two modules cannot accept different values
// for the same thing; and the checks on them that both modules make: the order of the combination coefficients,
// the steel's tensile strength against its yield strength, and the notes on material and partial-factor values
// that a code or the strength class gives otherwise.
#include "platform/ConcreteClasses.h"
#include "platform/InputRanges.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat::quantity {

// Distance of the bars' centre from the face [cm]; the section's depth bounds it from above as a rule.
InputValues Cover();
// Concrete: characteristic strength fck, C12/15 .. C100/115 [MN/m²]; mean tensile strength fctm [MN/m²]; mean
// modulus Ecm [MN/m²], down to the Elcm of light lightweight concrete; coefficient of thermal expansion [1/K].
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

// Category rows 1 to 6 of the combination coefficients hold their defaults where the document gives no row of its
// own: (psi0, psi1, psi2) = (0.7, 0.5, 0.3), (0.8, 0.8, 0.5), (0.8, 0.8, 0.8), (0.6, 0.5, 0), (0.7, 0.2, 0),
// (0.8, 0.7, 0.5).
struct CategoryRow {
    double psi0, psi1, psi2;
};
inline constexpr CategoryRow kDefaultCategoryRows[] = {{0.7, 0.5, 0.3}, {0.8, 0.8, 0.5}, {0.8, 0.8, 0.8},
                                                       {0.6, 0.5, 0.0}, {0.7, 0.2, 0.0}, {0.8, 0.7, 0.5}};
inline constexpr int kDefaultCategoryCount = 6;

// The rows that hold values: those the document gives, and at least the default rows.
int CategoryRowsHeld(int rowsGiven);

// A category the document names as it writes it (its index) and the row of coefficients it reads.
struct CategoryUse {
    int index;
    int row;
};

// The note, once, that the categories used whose rows the document does not give take the default rows:
// "Hinweis: Kapitel Sicherheitsbeiwerte: Kombinationsbeiwerte der Kategorie (indexKategorie) 0 fehlen; es gelten
// psi0/psi1/psi2 = 0.7/0.5/0.3". factorsPath names the chapter; word names the category as the module's messages do.
void DefaultCategoryNote(const InputTable &table, int root, const std::string &factorsPath, const std::string &word,
                         int rowsGiven, const std::vector<CategoryUse> &used, std::vector<InputFault> &notes);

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
    double gammaQInf = 0.0; // variable action, favourable: it does not act
    Family family = Family::Ec2;
    double gammaCA = 1.2;           // concrete, accidental; 0 where the code leaves it to the user
    double gammaSA = 1.0;           // reinforcing steel, accidental; 0 likewise
    double steelModulus = 200000.0; // Es [MN/m²]
    double steelLimitStrain = 0.0;  // design limit strain of the steel [‰]; 0: 0.9 εuk of its ductility class
};

// The table of concrete classes of a code's family.
concrete::Code ConcreteCodeOf(const CodeValues &code);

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

// The concrete's "fctm" or "Ecm" every check takes: the document's value where it lies within the band of its
// class (fctm 0.7 to 1.3 times the class's mean, Ecm 0.7 to 1.2 times; lightweight concrete those of its density,
// flctm = eta1 fctm, Elcm = etaE Ecm), else the class's mean as the note on it shows it. Other properties, and
// concrete without a strength, keep the value given. object is the concrete's "Objekt" element.
double CheckedConcreteValue(int object, const std::string &shortName, double value, const CodeValues &code);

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

// The steel's ductility class "duk" (0 normal / class A, 1 high / class B, 2 class C; absent: defaultClass) and
// its (ft/fy)k agree where fyk and ftk are given: at least 1.05, 1.08, 1.15 and below 1.35 for class C
// (EN 1992-1-1, Annex C, Table C.1; DIN 1045-1, 9.2.2; SIA 262, Table 5). codeName names the code in the range.
std::optional<InputFault> SteelDuctility(const InputTable &table, int root, const std::string &matePath,
                                         int defaultClass, const std::string &codeName);

// The concrete's ultimate strain "epsilon_c1u" [‰], written with the sign the module reads (sign +1 or -1), at most
// 3.5 ‰ where the bending design takes it: DIN 1045-1, Table 9 and EN 1992-1-1, Table 3.1 give 3.5 ‰ up to
// C50/60 and less above. (SIA 262's design takes its own 3.0 ‰.)
std::optional<InputFault> ConcreteStrainOfCode(const InputTable &table, int root, const std::string &matePath,
                                               double sign, const std::string &codeName);

// SIA 262's design shear stress τcd = 0.3·√fck/γc [MN/m²] (4.2.1.3); 0 without a strength or a factor.
double SiaShearStress(double fck, double gammaC);
// A SIA 262 position's "tau_cm" / "tau_cd" that differs from the τcd of its strength and γc by more than 5 %: a
// note, for the shear design takes the code's τcd. The value itself is no fault: no design reads it, and stored
// documents hold the τRd of older codes there.
void SiaShearStressNotes(const InputTable &table, int root, const std::string &matePath,
                         std::vector<InputFault> &notes);

// The shear rules of a code that bound the strut angle of the truss.
enum class ShearRules { Din1045, Ec2Germany, Ec2Recommended, Sia262 };

// The range of cot θ of a code: DIN 1045-1, 10.3.4 (3): 0.58 .. 3.0; EN 1992-1-1 with the German annex, 6.2.3 (2):
// 1.0 .. 3.0; both 2.0 at most for lightweight concrete; EN 1992-1-1, 6.2.3 (2): 1.0 .. 2.5; SIA 262, 4.3.3.3.2:
// 25° <= θ <= 45°. The German rules narrow the upper end further by the loads at each point (DIN 1045-1,
// 10.3.4 (3)); the design does that, the input cannot.
struct StrutAngleLimits {
    double cotLow = 1.0, cotHigh = 1.0;
    bool inDegrees = false; // the code states the range as angles
};
StrutAngleLimits StrutAngleLimitsOf(ShearRules rules, bool lightweight);

// A strut angle θ [°] the user chose, at attribute attr of element, against its code's range (codeName as the
// message names the code): a fault naming the field, the value and the code's range, or none.
std::optional<InputFault> StrutAngleOfCode(const InputTable &table, int root, int element, const char *attr,
                                           const std::string &word, ShearRules rules, bool lightweight,
                                           const std::string &codeName);

// Notes on values that compute but that an engineer would look at again: fck that is not the class the name
// gives, fctm and Ecm far from the values of the strength class (of lightweight concrete, when the concrete's
// "unterkategorie" says so, those of its density "rho"), an ultimate strain "epsilon_c1u" beyond the class's (the
// design takes the class's), material partial factors that are not the code's, and (factorsPath not empty) the
// partial factors of the actions that are not the code's.
void MaterialNotes(const InputTable &table, int root, const std::string &matePath, const std::string &factorsPath,
                   const CodeValues &code, std::vector<InputFault> &notes);

} // namespace plat::quantity
