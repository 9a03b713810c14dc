#pragma once
// The plots of the report and the result curves of the document: PLOTAUSG1 draws one picture per kind (1 system
// and loads, 2 sections with openings, 3 moments, 4 shear forces, 5 deflections, 6 bending reinforcement, 7 shear
// reinforcement, 8 flange shear reinforcement, 9 torsion moments, 10 shift of the tensile force line) with its
// caption, and stores the curves of kinds 3 to 10 under root/"result". PLOTAUFLAGER stores the support reactions
// per action, PLOTXSTELLEN the support abscissae. All plots of a run share one plot data, made at the first plot
// and released by IPT_CLOSE when the run ends.
#include <string>
#include <vector>

namespace quarn {

// Kinds outside 1..10 do nothing. Result 0.
int PLOTAUSG1(int kind);
// Label of a torsion load: kind 1 "mt=" q1, kind 2 "mt=" q1 "," q2, kind 3 "Mt=" q1, each value with two decimals
// in 5 to 8 columns by the larger magnitude; other kinds leave text as it is. text is 64 characters.
void LASTTEXTTORSION(int kind, float q1, float q2, std::string &text);
// root/"result"/"Auflager": Az and My per action at the supports, as (x, value 2, value 1) triples.
int PLOTAUFLAGER();
// root/"result"/"signifikante_x": the support abscissae.
int PLOTXSTELLEN();
int WRITEZLINIENINTOXML();

} // namespace quarn
