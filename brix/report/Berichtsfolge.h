#pragma once
// The report and the results of a finished calculation, in the order the host expects them.
class C1KEST;
class C1Stab;
class C1StabInput;
class C1ZadiX;
class ErgebnisQuelle;

// Opens the report, writes its chapters and annotations, closes it and rebuilds the "exports" element from the
// support reactions. Without a beam model the chapters that read it are left out, without results the result
// chapters and the exports; the pictures need the calculation.
void SchreibeBericht(C1KEST &kest, C1StabInput &input, C1ZadiX *modell, const ErgebnisQuelle *ergebnis,
                     C1Stab *stab = nullptr);
