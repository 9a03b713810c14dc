#pragma once
// Load cases of the load parts by action and span, actions for loads without one, the test of a span-table entry
// for the analysis file and the record limits of the span tables.
#include <string_view>

namespace quarn {

// The letter "G", "Q" or "A" of a load case as the load-case table holds it, and back.
int LetterCode(char letter);
char LetterOf(int code);

// Load case of a load part of letter "G" or "Q" on span s of action e (0: one is found and written back).
int SUCHE_LF(char letter, int s, int &e);
// Action for a load part without one.
int SUCHE_EINW(char letter, int s);
// 1 a span load, -1 on the left support, -2 on the right support, 0 nothing. kind 1 line load, 4 line load given
// end first, 2 point force or moment.
int TESTLAST(int lf, int kind, int direction, float a, float length, float first, float second, float l);

// Load kinds of the span-table limits.
enum class LastTabelle { Strecke, Platte, Einzel, Moment };
// Stops the run (message 12) when record n exceeds the table's limit on span s.
void ANZLAST(int s, LastTabelle table, int n);

} // namespace quarn
