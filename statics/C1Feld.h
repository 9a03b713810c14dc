#pragma once
// One span of a continuous beam: a simply supported member with its own loads (the base load set), its length,
// stiffness and supports, and the results per load case that the continuous beam stores in it.
// Signs: a positive P or q gives a sagging (positive) simple-beam moment.
#include "statics/C1Last.h"

#include <cstdio>
#include <vector>

class C1Feld : public C1Last {
public:
    C1Feld();

    void SetLaenge(double l) { Laenge = l; }
    double GetLaenge() const { return Laenge; }
    int SetIy(double iy);
    int SetE(double e);
    // Iy, or 1.0 for a span without stiffness (Iy <= 0.001).
    double GetIy() const;
    // flag: 1 supported, 0 free end; width in cm.
    void SetAuflAnf(int flag, double breite);
    void SetAuflEnd(int flag, double breite);
    void GetAuflAnf(int &flag, double &breite) const;
    void GetAuflEnd(int &flag, double &breite) const;

    // Store a support moment or an end shear of load case Lf at end 1 (start) or 2 (end); 0 for another end.
    // The result arrays grow to hold any load case; a negative one throws.
    int SetMB(int Lf, int end, double value);
    int SetQ0(int Lf, int end, double value);
    // The stored values; 0 for Lf outside 1..GetnLf() or an end other than 1 and 2.
    double GetMB(int Lf, int end) const;
    double GetQ0(int Lf, int end) const;
    // The highest load case stored so far.
    int GetnLf() const { return m_nLf; }

    // Load terms of the three-moment equation; a side not wanted (want != 1) stays 0. Returns 1.
    int Lastglieder(int Lf, int wantL, int wantR, double *L, double *R) const;
    // Fixed-end moments with the start and/or end clamped. Returns 1.
    int EinspM(int Lf, int clampA, int clampB, double *MA, double *MB) const;
    // Moment at the fixed end of a cantilever: side 1 free start (moment about the end), side 2 free end.
    double Kragmoment(int Lf, int side) const;
    // Simple-beam shear just right of the start (A) and just left of the end (B). Returns 1.
    int Q0(int Lf, double *A, double *B) const;
    // Bending moment at x [m from the start] with the support moments MA and MB.
    double Mx(int Lf, double MA, double MB, double x) const;
    // The same for a load case without a load that Mx adds up on the span: the line between the end moments. Inline:
    // the redistribution sums it for every load case at many places of a span.
    double MxOhneLast(double MA, double MB, double x) const {
        const double l = Laenge;
        if (l < 1e-4)
            LaengeFehlt();
        const double m = 0.0;
        return m + MA + (MB - MA) * x / l;
    }
    // Flags by load case 0 … nLf: 1 where Mx adds up a load of the load case on the span (a trapezoid, point load or
    // moment), else 0.
    std::vector<char> MxLastfaelle(int nLf) const;
    // Shear force at x from the end shear at the start QA; a point load exactly at x is not yet included (the value
    // just left of it). QB is accepted for symmetry and not used.
    double Qx(int Lf, double QA, double QB, double x) const;
    // Axial force at x from the axial-force loads covering x (the last one in list order); 0 when none covers x.
    double Nx(int Lf, double x) const;

    void Dump(std::FILE *file) const;

    // Throws for a span without length (Mx and MxOhneLast refuse it).
    [[noreturn]] static void LaengeFehlt();

    std::vector<C1Stuetzkraft> m_MB; // support moment per load case [kNm]
    std::vector<C1Stuetzkraft> m_Q0; // end shear per load case [kN]
    int m_maxLf = 20;                // highest load case the arrays hold; entry 0 is no load case
    int m_nLf = 0;                   // highest load case stored so far
    double Iy = 0.0;                 // [cm4]
    double E = 0.0;                  // [kN/cm2]
    double Laenge = 0.0;             // [m]
    double AuflAnfBreite = 24.0;     // [cm]
    int AuflAnf = 1;                 // 1 supported, 0 free end
    double AuflEndBreite = 24.0;     // [cm]
    int AuflEnd = 1;

private:
    // Grows both result arrays in steps of 5 until they hold load case Lf.
    void HoldLastfall(int Lf, const char *where);
};
