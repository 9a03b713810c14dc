#pragma once
// What the result chapters of the report read of a finished calculation: the design points of a chain with their
// envelopes, and the supports with their reactions.
#include "brix/report/Exports.h"

#include <string>
#include <vector>

// Internal forces of one envelope, kN and kNm.
struct Schnittkraefte {
    double My = 0.0, Qz = 0.0, Mz = 0.0, Qy = 0.0, N = 0.0, Mx = 0.0;
};

// Displacements of one envelope, m.
struct Verformung {
    double dx = 0.0, dy = 0.0, dz = 0.0;
};

// The design block of a design point: the moments the bending design used, the shear values, resistances, shift,
// spacing (cm) and reinforcement (cm², stirrups cm²/m).
struct BemessungOrt {
    double My = 0.0, Mz = 0.0; // force set of the bending design
    double Qz = 0.0;           // force set of the shear design in z
    double Qy = 0.0, Mx = 0.0; // force set of the shear design in y
    double VRdmaxZ = 0.0, VRdmaxY = 0.0, Versatz = 0.0, smaxl = 0.0;
    double aswz = 0.0, aswy = 0.0, AsT = 0.0, AsGes = 0.0;
    double Asu = 0.0, Aso = 0.0; // bottom and top bending reinforcement
    double TRdmax = 0.0;         // strut resistance in torsion, kNm (0: no torsion designed)
    double AusnutzungVT = 0.0;   // utilisation of the strut under shear and torsion
    double MxTorsion = 0.0;      // Mx of the force set of that utilisation
    // Shift al and lever arm z of the designs in z and in y, cm.
    double VersatzZ = 0.0, VersatzY = 0.0, HebelarmZ = 0.0, HebelarmY = 0.0;
};

// A record of the list the calculation keeps after its design run: the reinforcement at one x.
struct NachlaufSatz {
    double x = 0.0;
    double My = 0.0, Mz = 0.0;
    double AsErf = 0.0, AsT = 0.0, AsMont = 0.0, AsMin = 0.0, AsGes = 0.0;
    std::string text;     // distribution, e.g. "pro Ecke 3.1 cm²"
    double MyGegen = 0.0; // one-axis: the moment of the other face's steel, 0 none
    // One-axis: each face's area as the distribution text prints it (torsion share included, the bars between the
    // faces it names left out); 0 otherwise.
    double AsUnten = 0.0, AsOben = 0.0, AsLinks = 0.0, AsRechts = 0.0;
    double MzGegen = 0.0; // the same about z
    // Redistributed moments with their envelopes and the minimum moments, kNm.
    double MUy = 0.0, MUz = 0.0, MuyMax = 0.0, MuzMax = 0.0, MuyMin = 0.0, MuzMin = 0.0, MMy = 0.0, MMz = 0.0;
};

// One design point of a chain with its flags and its result envelopes.
struct ErgebnisOrt {
    double x = 0.0; // chain abscissa, m
    bool AuflMitte = false, AuflRand = false, AuflSchubRand = false;
    bool EinzelLastL = false, EinzelLastR = false, QuerSprungL = false, QuerSprungR = false, MaxFeldM = false;
    bool EinzelLast = false; // a point load acts at x
    bool aufStab = true;     // x lies on a member
    int feld = 0;            // span number
    double xFeld = 0.0;      // x within the span, m
    Schnittkraefte ZustandEMax, ZustandEMin;
    Verformung VerformungMax, VerformungMin;
    BemessungOrt Bewe;
    std::string Fussnote; // note of the first partial section's check
    // Status of the design library (0 none) and its text, for the bending and for the shear design.
    int iMeldBiege = 0, iMeldSchub = 0;
    std::string sMeldBiege, sMeldSchub;
};

class ErgebnisQuelle : public ExportQuelle {
public:
    // The design points of the chain in ascending x.
    virtual std::vector<ErgebnisOrt> Orte(int iStabzug) const = 0;
    // Abscissa of the node on chain 1, m.
    virtual double KnotenX(int iKnot) const = 0;
    // Width of the cross-section of chain 1 at x, partial section 1, cm.
    virtual double QuerschnittBreite(double x) const = 0;
    // Design reaction component 8..12 (Ay, Az, Mx, My, Mz) at a support node, state 1 maximum, 2 minimum.
    virtual double AuflagerDesign(int iKnot, int zustand, int komponente) const = 0;
    // The records of the design run's post-run list, in their order.
    virtual std::vector<NachlaufSatz> Nachlauf() const = 0;
    // Name of the cross-section of chain 1 at x, partial section 1.
    virtual std::string QuerschnittName(double x) const = 0;
    // The largest reduction of the support moments about y (iDir 1) or z (2) that the redistribution used, in
    // percent; negative when none was computed (the input's percentage stands).
    virtual double UmlagerungProzent(int /*iDir*/) const { return -1.0; }
    // The notes of the redistribution, one line each: the supports where it stays below the entered percentage.
    virtual std::vector<std::string> UmlagerungsHinweise() const { return {}; }
};

// A value of an envelope that no combination reached (still at the model's start value) counts as 0.
double OhneStartwert(double v);
// Of an envelope's maximum and minimum the one of larger magnitude, the minimum on a tie; start values count as 0.
double EnvelopeExtreme(double mx, double mn);
