#pragma once
// What quarnDINr accepts from its document: one row per attribute the module reads, the rows that hold only for
// some elements (a section type, a kind of fixity, a load kind), and the rules that tie fields together. CHECKINPUT
// walks the document against all of them before anything is read into the blocks.
#include "platform/InputQuantities.h"
#include "platform/InputRanges.h"

#include <string>
#include <vector>

namespace quarn {

// The most spans and actions a document may hold.
constexpr int kMaxSpans = 20;
constexpr int kMaxActions = 20;

// A row that holds only where another attribute of the same element has one of the given values.
struct ConditionalRow {
    plat::InputRow row;
    std::string whenAttr;
    std::vector<int> whenValues;
};

// The rows and the places of the whole document (paths from the root element).
const plat::InputTable &InputDeclaration();
const std::vector<ConditionalRow> &ConditionalRows();
// The span lengths (fields from the second on; the first field carries only the left end support).
const plat::InputRow &SpanLengthRow();

// The first fault of the document below root, or none.
std::optional<plat::InputFault> InputFaultOf(int root);
// Stops the run with the first fault's line; returns when the document is valid.
void CHECKINPUT(int root);

// The code's values for a code variant (1 DIN 1045-1, 2 DIN EN 1992-1-1, 3 SIA 262): the notes compare with them,
// and material values the document leaves out are taken from them where the class name does not fix them.
plat::quantity::CodeValues CodeValuesOf(int variant);

// Whether the run of the document below root needs a material property: the shear stresses tau_cm and tau_cd and
// the density not at all (no design takes them); the factors of plain concrete only for the shear joint, those of
// precast parts only for a precast part; every other property it reads.
bool MaterialNeeded(int root, const std::string &material, const std::string &shortName);

// Class of an action from its group index: 1 permanent, 2 variable divided by span, 3 variable as one, 4
// accidental; 0 for an index that no rule covers. kat becomes the category as the reader counts it.
int ActionClass(int version, int grp, int ns, int &kat);

} // namespace quarn
