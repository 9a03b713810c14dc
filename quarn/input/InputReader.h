#pragma once
// The input reader: the position's input element into the shared data blocks and the section work file.
#include <string_view>

namespace quarn {

// Reads the whole input; 1 when done, 0 when "mate", "system" or "querschnitte" is missing (after its message box).
// Oversize input and values the module cannot process stop the run with their message.
int LIESXML();
// 1 when the two blank-padded texts are equal without their trailing blanks.
int ICOMPARE(std::string_view a, std::string_view b);
// Appends a load taken over from another position (kind 1 line load or 5 point load, abscissa from the beam start
// on span 1); nothing for no action, no kind, values below 0.001 or torsion outside module "Z7". Action 1 is
// permanent, any other variable. Torsion goes to the first value (and the end value of a line load).
int SETNEWLAST(int feld, int kind, int action, int tors, float la, float ll, float first, float second);

// Most loads the reader accepts: the load preparation adds one unit load per span.
int MaxInputLoads();

} // namespace quarn
