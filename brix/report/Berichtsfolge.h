#pragma once
// The report and the results of a finished calculation, in the order the host expects them.
class C1KEST;
class C1StabInput;
class ExportQuelle;

// Opens the report, writes its chapters and annotations, closes it and rebuilds the "exports" element from the
// support reactions (none without a calculation).
void SchreibeBericht(C1KEST &kest, C1StabInput &input, const ExportQuelle *ergebnis);
