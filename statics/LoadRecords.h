#pragma once
// The load records of the statics library: plain records, copied member by member.
// In a span's load set positions count from the span's start and Feld is 0 (for a settlement: 1 start, 2 end).
// In a beam's load set Feld is the span from whose start positions count (0 or out of range: the beam's start);
// for a settlement it is the support number. Units: m, kN, kN/m, kNm, settlements cm, Ke 1/m.
// ObjNr is the object number the drawings register a load symbol under; the statics never set it, so it reads 0.
#include <string>

struct C1EinzelLast { // point load P at c
    int Feld = 0;
    int Lf = 0;
    int ObjNr = 0;
    double c = 0.0;
    double P = 0.0;
    std::string Text;
    int iArt = 1; // kind as the caller defines it; stored, never read by the statics
};

struct C1MomentLast { // concentrated moment M at d
    int Feld = 0;
    int Lf = 0;
    int ObjNr = 0;
    double d = 0.0;
    double M = 0.0;
    std::string Text;
};

struct C1NormalKraft { // axial force from a over the length b, N1 at the start, N2 at the end
    int Feld = 0;
    int Lf = 0;
    int ObjNr = 0;
    double a = 0.0;
    double b = 0.0;
    double N1 = 0.0;
    double N2 = 0.0;
    std::string Text;
};

struct C1TrapezLast { // line load from a over the length b, linear from q1 to q2
    int Feld = 0;
    int Lf = 0;
    int ObjNr = 0;
    double a = 0.0;
    double b = 0.0;
    double q1 = 0.0;
    double q2 = 0.0;
    std::string Text;
    int iArt = 1;
};

struct C1TempLast { // temperature curvature Ke from a over the length b
    int Feld = 0;
    int Lf = 0;
    int ObjNr = 0;
    double a = 0.0;
    double b = 0.0;
    double Ke = 0.0;
    std::string Text;
};

struct C1StsLast { // support settlement s [cm]
    int Feld = 0;
    int Lf = 0;
    int ObjNr = 0;
    double s = 0.0;
    std::string Text;
};

struct C1Stuetzkraft { // a span's pair of end values
    double Anf = 0.0;
    double End = 0.0;
};
