#pragma once
// Load plausibility and normalisation: every LAST record is brought into the one form the assembly uses (start
// and end along the member in m, six components in the element's working axes, line loads as value at x = 0 and
// slope), loads outside their member or without effect are deleted, the chapter is ordered by element, and each
// node and member learns where its loads begin.

// Normalises every load and groups them by element; fatal when no load is left and no self-weight load case
// is set, or when a load names a load case outside 1 … 1001. Returns 1.
int zadi_plausi_last();

// Reference length of a member load for its position reference (0 and unknown codes: 1.0, relative
// positions); d = coordinates of node B − node A, length = member length.
double loadReferenceLength(int ref, const double d[3], double length);
