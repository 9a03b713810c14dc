#pragma once
// Critical axial force of a member: the compression at which the member alone, with its end releases, buckles
// between its ends, found by a secant iteration on the determinant of the transferred bending states.
#include "brix/solver/zadi_records.h"

// No critical force applies (grillage, axial forces never enter second order, a member shorter than 0.05 m).
constexpr double ZADI_NKRIT_KEINE = 1e10;
// A member without bending flexibility.
constexpr double ZADI_NKRIT_STARR = 1e-10;

// Critical axial force (negative: compression) of a member; reads the ZADI record in memory.
double zadi_stab_knicklast(StabRec stab);
