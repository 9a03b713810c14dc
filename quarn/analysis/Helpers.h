#pragma once
// Small helpers shared by analysis, design and report: cantilever test, support letters, material partial factors
// of a combination, design points at the supports, swapping, tolerant comparison and rounding.
#include <string_view>

namespace quarn {

// True when span i is a cantilever: span 1 without support 1, the last span without its right support; a single
// span when either support is missing.
bool KRAGARM(int i);
// Letter of support s: "A" for support 1, or for support 2 when the beam starts with a cantilever.
char AUFLNAME(int s);
// Partial factors of concrete and steel (mode 1 bending steel, else shear steel) for combination k; k outside
// 1..1000 is set to 1. An accidental combination (kind 2) takes the accidental factors.
void ERMITTLE_GAMMA(int &k, int mode, float &gammaC, float &gammaS);
// As ERMITTLE_GAMMA with the factors of unreinforced concrete.
void ERMITTLE_GAMMA_UNBEWEHRT(int &k, int mode, float &gammaC, float &gammaS);

// Design point of kind 1..6 at support s: span j and point p (0 when the span lies outside 1..NFELD). The kinds by
// what the system set-up stores:
//   1 right end of span s - 1, support face (point marked "1"; at an indirect support its face "3")
//   2 right end of span s - 1, support axis
//   3 left end of span s, support axis
//   4 left end of span s, support face
//   5 left end of span s, shear section: d from the face of a masonry or direct support, the face of an
//     indirect one (point marked "3")
//   6 right end of span s - 1, shear section as kind 5
// Minimum support moments belong to the faces (1, 4); the shear design takes its links from the shear section
// (5, 6) and checks the strut at the face (DIN 1045-1, 10.3.2). Other kinds give p = 0 and leave j.
void GETSTUETZSTELLEN(int s, int kind, int &j, int &p);

void SWAP(float &a, float &b);
void SWAPINT(int &a, int &b);

// Approximately equal: both 0; one 0 and the other within 1 - 1/t .. 1 - t; else the ratio within t .. 1/t.
bool CIRCA1(float a, float b, float t);
bool CIRCA(float a, float b);
// |a - b| <= |t|.
bool CIRCA2(float a, float b, float t);

// x rounded to d decimals (0..5), as written with d decimals into 20 characters and read back.
float RUNDEN(float x, int d);
// The abscissa a listed design point shows, given its ten flag characters: a point just beside a change (a section
// jump, a haunch's end, an opening's edge, a change of the given reinforcement, a point load) shows the change's
// own abscissa, to 3 decimals, within the span of the given length; any other point its own.
float ShownAbscissa(std::string_view flags, float x, float length);
// x truncated toward zero to n decimals.
float AB_RUNDEN(float x, int n);

} // namespace quarn
