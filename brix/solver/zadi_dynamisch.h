#pragma once
// The dynamic analysis of the frame solver: eigenfrequencies and mode shapes with masses taken from the loads of
// collective 0, and the static solution of collective 0 beside them.
#include "brix/solver/zadi_calc.h"

// The dynamic path over the checked and renumbered model (status in ZADI offsets 136 and 140: 0 done, the eigen
// solver's code, or (node number · 10 + DOF) · 10 + 1 for a singular system). The eigen solver is always switched
// off at the end, also when a fatal message or a fault ends the run.
int zadi_dynamisch();

// Node masses from the loads that act as masses (right-hand-side column 2): m = |(g·F componentwise)| / |g| / 10
// for every node, registered with the eigen solver for its translations, 10·m kept at KNOT 48. A gravity vector
// of length 0 registers no mass.
void zadi_massen();

// Stores the mode shapes (records 1 … modes) and the static solution (record modes + 1) of every node, member
// and coupling into EVDB.
void zadi_dynamisch_erg_speichern();
