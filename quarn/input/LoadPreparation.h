#pragma once
// Load preparation: load cases of every load part, the span tables of line loads, point loads and moments, the
// self weight, one unit point load per span, node loads and prescribed displacements of the model file, and the
// member-load work file "TRAVLAST.TMP" of the analysis.
#include "quarn/base/BlocksLoads.h"

namespace quarn {

int TRAVLAST();

// Line loads given end first (load kind 6), per span: they keep their own ordinates and share the record numbers of
// FELDLAST.TRAPLAST, whose slot of such a record stays empty.
Array2<TRAPLASTSATZ, 20, 60> &KindSixTable();

} // namespace quarn
