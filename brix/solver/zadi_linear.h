#pragma once
// The linear analysis of the frame solver: one stiffness matrix and one right-hand side per load case, solved
// together; displacements, support reactions, member end values and coupling forces are stored per load case in
// the linear result chapter. The entry zadi_linear is declared with the driver (zadi_calc.h).
#include "brix/solver/zadi_calc.h"

// STLB status words of the linear run.
constexpr int ZADI_LF_GERECHNET = 1; // computed
constexpr int ZADI_LF_SINGULAER = 2; // the equation system failed (singular or a mechanism)
constexpr int ZADI_LF_GELENK = 8;    // the rotation behind a member's start release is beyond pi/4

// Sums the applied loads of every load case (forces, and moments about the origin) into the resultant of its
// STLB record. Runs after assembly and before the solution, while the right-hand sides hold the loads.
void zadi_gleichgewicht();

// Stores the results of every load case after a successful solution: nodes (displacements and support
// reactions, global axes), members (end displacements and end values, member axes) and couplings (forces).
// Returns 0, or the number of the first load case whose member-start release check failed.
int zadi_linear_erg_speichern();
