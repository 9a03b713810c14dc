#pragma once
// What Brix accepts from its input: one table of every attribute the chapter readers take from the "input"
// element, with its valid range, and the rules that tie attributes together. The driver checks a document against
// them once, before anything is read into the calculation, so the readers take values that are known to be valid.
#include "platform/InputQuantities.h"
#include "platform/InputRanges.h"

#include <string>
#include <vector>

namespace brix {

// The table with its rules.
const plat::InputTable &EingabeTabelle();
// The document's own attributes and those of its "info" element that the report prints in its header.
const plat::InputTable &KopfTabelle();

// The message of the first fault of the document's header or below the "input" element, or empty when the input
// is valid.
std::string EingabeFehler(int hInput);

// The notes on values that compute but that an engineer looks at again ("Hinweis: ..."), for a valid input.
std::vector<std::string> EingabeHinweise(int hInput);

// Code texts of "steu"/"norm" (compared without regard to case; a later match overrides an earlier one), the
// design type each selects and the annex of an EC2 text (0 recommended values, 1 DE, 2 F, 3 GB; -1 keeps the
// "info" value).
struct NormEintrag {
    const char *text;
    int bemetyp;
    int laendercode;
};
inline constexpr NormEintrag kNormen[] = {
    {"EC2", 1, 0},         {"DIN 1045-I", 7, -1}, {"SIA 262:2003", 21, -1},
    {"EC2 NA (DE)", 1, 1}, {"EC2 NA (F)", 1, 2},  {"EC2 NA (GB)", 1, 3},
};

// The code's values for a design type and the annex ("laendercode" 1: German annex): the notes compare with them,
// and material values the document leaves out are taken from them where the class name does not fix them.
plat::quantity::CodeValues NormWerte(int bemetyp, int laendercode);

// Whether the run needs a material property: every property it reads but the shear stresses tau_cm and tau_cd,
// which no design takes (SIA 262 computes its τcd from fck, the other codes' shear rules have none).
bool StoffwertNoetig(int bemetyp, int hObjekt, const std::string &kurzname);

// Load cases the analysis holds at most: permanent actions share the first, every variable action takes one per
// loaded span, every other action one.
constexpr int kMaxLastfaelle = 79;
// Load combinations the analysis holds at most, over all kinds of combination together.
constexpr int kMaxKombinationen = 1499;

} // namespace brix
