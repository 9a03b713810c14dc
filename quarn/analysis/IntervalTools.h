#pragma once
// Interval tools over the spans: the part of a stretch of the beam that lies in one span, the ordinates of a
// trapezoidal load cut to one span, the spans a stretch touches, and an index sort by real values.
#include <span>

namespace quarn {

// The part of [xa, xe] (abscissae from support 1; swapped in place when xe < xa) in span i, as a and e from the
// span's left support. flag 0: not in the span; 1: in it; 2: a point at the beam start or the beam end.
void ENTHAELT(int i, float &xa, float &xe, float &a, float &e, int &flag);
// The ordinates at the ends of the part in span i of a trapezoid running from qa at xa to qe at xe; flag as
// ENTHAELT, 0 and the outputs unchanged for a stretch shorter than 0.0001.
void TRAPEZ1(int i, float xa, float xe, float qa, float qe, float &qaOut, float &qeOut, int &flag);
// index(1..n) ordered so that values(index(k)) ascend (mode 1) or descend; index(n+1..nmax) = 0. Equal values
// keep their order. values and index are counted from 1 in their spans' first element.
void SORTREAL(std::span<const float> values, std::span<int> index, int n, int nmax, int mode);
// First and last span touched by [xa, xe], bounds inclusive; both 0 when none.
void SUCHE_FELD(float xa, float xe, int &first, int &last);

} // namespace quarn
