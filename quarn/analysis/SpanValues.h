#pragma once
// Values inside a span per load case, reconstructed in closed form from the span's end values and the span loads
// of the load preparation: moment and shear at an abscissa, fixed-end moments, and the largest span moment of one
// combination. Abscissae from the left support axis; loads positive downwards; a positive moment sags.
#include <string_view>

namespace quarn {

// First record and counts of the span's trapezoid, point and moment records for load case lf (0 outside 1..85).
void LFANFEND(int i, int lf, int &first, int &nTrap, int &nPoint, int &nMoment);
// Moment at x of load case lf with the end moments ML, MR over the length l. A length shorter than the axis span
// by more than 1 mm is the clear span: load positions shift by the left half width.
float FELDMX(int i, int lf, float ML, float MR, float l, float x);
// Moment at x of the part [a, b] of a trapezoid left / right of x (c, p, r of the whole load).
double XLINKS(double l, double x, double a, double b, double c, double p, double r);
double XRECHTS(double l, double x, double a, double b, double c, double p, double r);
// Shear just right of x of load case lf from the start shear QA (a load exactly at x included).
float FELDQX(int i, int lf, float QA, float unused, float l, float x);
// Fixed-end moments of load case lf with the ends fixed as flagged (1).
void EINSPMOM(int i, int lf, float l, int fixLeft, int fixRight, float &ML, float &MR);
// Load term (1/l²)·∫ q(s)·s·(l² − s²) ds of a linear load from qc at c to qd at d.
double ETAR(double c, double d, double qc, double qd, double l);
// Largest positive span moment of combination k (factors by the selection text) and its abscissa; 0 and 0 when
// the combined shear never changes sign. k <= 0 leaves the outputs unchanged.
void FELDM(int i, int k, std::string_view text, float l, float &M, float &x);

} // namespace quarn
