#pragma once
// Torsion of the beam by an analogy: the torsion loads act as transverse loads on an auxiliary girder whose spans
// each stand alone between their supports, as a bar of constant GIt held against twisting at both ends does (a
// cantilever carries its load to its one support); its shear line is the torsion-moment line and its reactions are
// the torsion moments at the supports.
#include "quarn/base/FixedStorage.h"

#include <functional>
#include <string_view>

namespace quarn {

// Load case of a load part: letter 'G' or 'Q', span, action (0: found and written back).
using LoadCaseOf = std::function<int(char letter, int span, int &action)>;

// Builds, loads and solves the torsion girder from the spans, supports and torsion loads of the input.
int SETSYSTEMANDLASTEN4TORSION();
// The same with a given load-case look-up (the run uses the load preparation's).
void SetTorsionGirder(const LoadCaseOf &loadCaseOf);
// Torsion moments at the supports per action (rows 1..17) and the totals of rows 18..20.
int CALC_TORSIONAUFLAGERMOMENTE();
// Combined torsion moment at design point n of span i under combination k, factors by the selection text.
float KOMBMTX(int i, int n, std::string_view text, int k);
// Extreme combined torsion moment at the local abscissa x of span i over the combinations of one kind (mode 1
// largest, 2 smallest), with the selection text and the combination; 0 when no combination has that kind.
float MTX_LFK(int i, float x, int kind, int mode, FixedText<64> &text, int &k);

} // namespace quarn
