#pragma once
// The "exports" element: support reactions per action and as extremes, as named values that other positions
// take over.
#include <string>

class C1KEST;
class C1StabInput;

// What the exports read of a finished calculation.
class ExportQuelle {
public:
    virtual ~ExportQuelle() = default;
    virtual int AnzahlKnoten() const = 0;
    virtual bool IsAuflager(int iKnot) const = 0;
    virtual int AnzahlEinwirkungen() const = 0;
    virtual bool EinwirkungBenutzt(int k) const = 0;
    virtual std::string EinwirkungBeschreibung(int k) const = 0;
    // Support reaction component 7..12 (Ax, Ay, Az, Mx, My, Mz) at the node for action k (1..) or for the codes
    // -4 permanent, -1 maximum, -2 minimum; the largest (max) or the smallest value.
    virtual double CalcAuflagerEinw(int iKnot, int code, int komponente, bool max) const = 0;
};

// "A" … "Z", then "AA", "AB", …: a letter for every support however many there are.
std::string SupportLetter(int n);

void write_exports(C1KEST &kest, const C1StabInput &input, const ExportQuelle &quelle);
