#pragma once
// Plausibility check of the solver model: before every analysis the records are checked and completed
// (coordinate systems, joint types, sections, nodes, couplings, members), the loads are normalised and the
// nodes renumbered for a small band width. Problems that make an analysis impossible end the run with a fatal
// message; repairs the solver can make itself are reported as warnings.
#include <vector>

// Runs every step; multiStart != 0 tries several start nodes for the band width search.
int zadi_plausi(int multiStart);

// Single steps; each returns 1.
int zadi_plausi_kosy();
int zadi_plausi_gele();
int zadi_plausi_quer();
int zadi_plausi_knot();
int zadi_plausi_kopp();
int zadi_plausi_stab();

// Start offsets of the band width search for a node count: one start at 0, or with multiStart one start every
// max(50, nodeCount div 100) nodes.
std::vector<int> bandwidthStartOffsets(int nodeCount, bool multiStart);

// Ends the run with a fault text when v is not a finite number (overflow for ±inf, "Abbruch" for NaN).
void checkFinite(double v);
