#pragma once
// Cross-section record of one member stretch: shape and dimensions, section values, reinforcement position, design
// type and the glued-laminated-timber block. A plain value type: copying copies every field and every dimension.
#include <cstdio>
#include <string>
#include <vector>

class C1Bemessung;

class C1Quer {
public:
    static constexpr int kStandardParameter = 81;

    C1Quer() : C1Quer(kStandardParameter) {}
    // nPar dimension slots, all 0; slot 0 is never used, slots 1 onward are the shape parameters.
    explicit C1Quer(int nPar);

    // Every field back to its default; the dimension array keeps its length and becomes all 0.
    void Init();

    int GetParameterAnzahl() const { return static_cast<int>(Quer.size()); }

    // Width, depth and web width by shape code, cm; ProfAchse 2 exchanges width and depth.
    double GetB() const;
    double GetD() const;
    double GetBw() const;
    // Distance of the extreme fibre in y, cm; rectangles and T-beams only, other shapes throw C1Exception.
    double GetEy() const;
    // Distance of the centroid from the bottom edge, cm, computed by the concrete-design library. Defined with
    // the design classes (brix/design/C1QuerBemessung.cpp), which own the binding to that library.
    double GetEz() const;

    // Second moment of area of a section composed of this one (part 1) and up to two more parts, each part
    // weighted by its modulus ratio to design object 1; stores the composite centroid in zsGesamt. Parts 2
    // and 3 and design objects 2 and 3 may be null; a part whose use flag is false counts with no area.
    // The outputs are each part's share of the result. Defined with the design classes.
    double CalcGesamtQuerschnitt(C1Quer *teil2, C1Quer *teil3, C1Bemessung *bem1, C1Bemessung *bem2, C1Bemessung *bem3,
                                 double &I1, double &I2, double &I3, bool use1, bool use2, bool use3);

    // Every field equal (numbers by ==, so a NaN never compares equal).
    bool operator==(const C1Quer &) const = default;

    // Writes the diagnostic lines of the section; returns 1, also without a file (then nothing is written).
    int Dump(std::FILE *datei) const;

    std::string Name;
    std::string Gruppe;
    std::string Text3;
    double xa = 0.0; // stretch [xa, xe) of the chain, m
    double xe = 0.0;
    double e = 0.0;
    double al = 0.0; // principal-axis angle, degrees
    double wert1 = 0.0, wert2 = 0.0;
    int iQuer = 1;            // shape code, 1 = rectangle (Quer[1] = b, Quer[2] = d); below 1: no section
    std::vector<double> Quer; // dimensions, cm
    bool flag = false;
    int p1 = 1;
    bool p6 = false;
    int p2 = 0, p3 = 0;
    double p4 = 0.0, p5 = 0.0;
    double hz = 0.0;           // vertical offset of a partial section, cm
    double dAbzug = 0.0;       // subtracted from the depth when a rectangle's solver section is named, cm
    double d1 = 0.0, d2 = 0.0; // reinforcement distances for bending about the first axis, cm
    double dl = 0.0, dr = 0.0; // the same for the second axis
    double asmin = 0.0;
    double A = 0.0;            // cm²
    double Av = 0.0;           // shear area, cm²
    double Iy = 0.0, Iz = 0.0; // cm4
    double Ix = 1.0;
    double Wy = 0.0, Wz = 0.0; // cm³
    double AEigen = 0.0;       // area for the self-weight, cm²
    double gEigen = 0.0;       // self-weight, kN/m
    double zsGesamt = 0.0;     // centroid of a composed section
    double theta = 0.0;        // theta code of the shear design
    double wert3 = 0.0;
    int iProf = 2;
    int Nachweis = 1;
    int ProfAchse = 1; // 2 exchanges width and depth
    int ProfNr = 0;
    int Bemetyp = 0;
    int iMate = 1; // material 1..3 of the beam model
    int iWert1 = 0;
    double wert4 = 8.0, wert5 = 8.0;
    int form = 0;                       // form code of the reinforcement layout
    int verlegung1 = 0, verlegung2 = 0; // the two reinforcement-layout codes
    int q1 = 1;
    int iWert2 = 0;
    double verlegungFaktor1 = 0.0, verlegungFaktor2 = 0.0;
    int iWert3 = 2;
    bool bFirst = false, bVerH = false, bGekrümmt = false, bWeiter = false;
    double delta = 0.0, beta = 0.0, hap = 0.0;
    double c = 0.0, r = 0.0; // m
    double wert6 = 0.0;
};
