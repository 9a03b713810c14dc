#pragma once
// What a run leaves in the document besides its curves: the short summary of the design for the host
// (root/"result" "message") and the support values per action for load transfer (root/"exports").
#include <array>
#include <string>

namespace quarn {

// Writes the seven summary lines (design moments, shear, reinforcement with the first message of its design,
// deflections) and the messages of further checks into root/"result" "message". Result 0.
int KURZINFO();
// The summary text as KURZINFO stores it.
std::string ShortSummaryText();

// Rebuilds root/"exports": per supported node and action its reactions, support moments and torsion moments,
// and the envelope of all actions as "extremal". Result 0.
int LUDATRAV();
// The fifteen values of one support and action row a (0: the envelope) below the exports element.
int EXPORTWERTE(int exports, int a, char letter, const std::array<float, 15> &values);

} // namespace quarn
