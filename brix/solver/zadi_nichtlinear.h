#pragma once
// The nonlinear analysis of the frame solver: every collective of chapter STNB by second-order theory, with
// one-sided supports, couplings and members, by repeated assembly and solution until the state stops changing;
// optionally the search of the largest load factor a collective can carry.
#include "brix/solver/zadi_calc.h"

// STNB status of a collective whose member-start release rotates beyond pi/4.
constexpr int ZADI_NL_GELENK = 8;

// The nonlinear path over the checked and renumbered model (status in ZADI offsets 104 and 108; 104 is 1 when any
// computed collective failed, did not converge or failed its release check, or when none was computed).
int zadi_nichtlinear();

// Adds the applied loads of collective c (forces, and moments about the origin) to the resultant of its STNB
// record. Runs after assembly and before the solution, while the right-hand side holds the loads.
void zadi_nichtlinear_gleichgewicht(int c);

// Appends the solution of the collective at sorted STNB position p to chap (EVN1 or EVNB). Returns 0, or 1 when a
// member-start release check failed (the STNB record then holds status 8).
int zadi_nichtlinear_erg_speichern(int p, int chap);
