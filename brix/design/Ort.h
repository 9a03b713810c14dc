#pragma once
// A design point of a chain and its results: the governing force sets, the deformations, the design block and the
// check results of up to three partial sections. Plain values: copying copies every field. The beam model keeps
// them per chain; the design step writes the design block.
#include <array>
#include <string>

// One governing set of forces (kNm, kN) and the combination that produced it.
struct OrtZustand {
    double My = 0.0, Qz = 0.0, Mz = 0.0, Qy = 0.0, N = 0.0, Mx = 0.0;
    int KombNr = 0;
    std::string KombStr;
    bool bBrand = false;
};
using BemessSchnittgr = OrtZustand;

// Deformation extremes (m) and the utilisation.
struct OrtVerformung {
    double dx = 0.0, dy = 0.0, dz = 0.0, Ausn = 0.0;
};

// The design block: messages, longitudinal areas cm², stirrups cm²/m, spacings and shifts cm, resistances kN, and
// the forces that governed bending, shear in z and shear in y.
struct OrtBewehrung {
    int iMeldBiege = 0; // status of the bending or free-polygon result stored last, 0 none
    int iMeldSchub = 0; // status of the shear result stored last
    std::string sMeldBiege;
    std::string sMeldSchub;
    int iSituation = 0; // situation of the design written last: 0 basic, 1 accidental
    int iWert1 = 0;
    double AsGes = 0.0;
    double AsBiegeY = 0.0, AsBiegeZ = 0.0;
    double Aso = 0.0, Asu = 0.0, Asl = 0.0, Asr = 0.0;
    // The moment of the state whose design gave each face its steel, kNm (My for the bottom and top faces, Mz for
    // the sides); 0 where the face has none.
    double MAso = 0.0, MAsu = 0.0, MAsl = 0.0, MAsr = 0.0;
    double aswz = 0.0, aswy = 0.0;
    double AsT = 0.0;
    double SchubT13 = 0.0;           // TRd,max of the shear design, kNm
    double SchubAusnutzung = 0.0;    // utilisation of the strut under shear and torsion (TEd/TRd,max with VEd/VRd,max)
    double Druckstrebenwinkel = 0.0; // strut angle of the truss, degrees: the steepest its designs chose
    double DruckstrebenwinkelFlach = 0.0; // the flattest its designs chose
    double wert12 = 0.0, wert13 = 0.0;
    double smaxl = 0.0;
    double SchubT8 = 0.0;
    double Versatz = 0.0;
    // Shift al and lever arm z of the design in z and of the design in y, cm: the force to anchor at an end
    // support is V·al/z.
    double VersatzZ = 0.0, VersatzY = 0.0, HebelarmZ = 0.0, HebelarmY = 0.0;
    double SchubT0Z = 0.0, SchubT0Y = 0.0;
    double VRdmaxZ = 0.0, VRdmaxY = 0.0;
    double SchubT14Z = 0.0, SchubT14Y = 0.0;
    int iWert2 = 0;
    double wert23 = 0.0;
    OrtZustand SchnittgrBiege;
    OrtZustand SchnittgrSchubZ;
    OrtZustand SchnittgrSchubY;
    OrtZustand SchnittgrTorsion; // force set of SchubAusnutzung and SchubT13
};

// A face takes a design's steel As and its moment M where the design needs more steel than the face holds (by more
// than tol), and only the moment where it needs as much (within tol) for a larger moment: the face names the
// largest moment its steel is designed for.
inline void NimmFlaeche(double &As, double &M, double AsNeu, double MNeu, double tol = 0.0) {
    if (AsNeu > As + tol) {
        As = AsNeu;
        M = MNeu;
    } else if (AsNeu >= As - tol && (MNeu < 0.0 ? -MNeu : MNeu) > (M < 0.0 ? -M : M)) {
        M = MNeu;
    }
}

// Check result of one partial section.
struct OrtNachweis {
    int iWert1 = 0;
    int infolgeA = 0; // the accidental situation governed
    int iWert3 = 0;
    std::string Fussnote;
    double Gx = 0.0, Tau = 0.0, Gv = 0.0, Ausn = 0.0, AusnGv = 0.0, AusnGx = 0.0, AusnTau = 0.0, AusnStabi = 0.0,
           AusnF = 0.0;
    std::array<double, 8> weitere1{}; // 10th to 17th value
    double kMod = 1.0;
    double wert19 = 1.0;
    double wert20 = 0.0, wert21 = 0.0;
    std::string Name;
    int QuerNr = 0;
    OrtZustand Zustand;
    double wert1b = 0.0;
    double VerH = 0.0;
    double wert3b = 0.0;
    double AngRand = 0.0, First_Gl = 0.0, First_Gt = 0.0;
    std::array<double, 10> weitere2{}; // 7th to 16th value
};

// Result part of a design point.
struct OrtErgebnis {
    int Stabzug = 0;
    double x = 0.0; // chain abscissa, m
    int iWert1 = 0, iWert2 = 0;
    double wert1 = 0.0;
    OrtZustand ZustandT; // basic situation: combination kinds 1 and 6
    OrtZustand ZustandA; // accidental situation: kind 2
    OrtZustand ZustandG;
    OrtZustand ZustandE;
    OrtZustand ZustandEMax, ZustandEMin;
    OrtVerformung VerformungMax, VerformungMin;
    std::array<OrtVerformung, 5> Verformung{};
    OrtBewehrung Bewe;
    OrtNachweis Span1, Span2, Span3;
    OrtBewehrung Bewe2;
    int Feldy = 0, Feldz = 0;
    double sky = 0.0, skz = 0.0, wert2 = 0.0;
    double zulfy0 = 0.0, zulfy1 = 0.0, zulfy2 = 0.0;
    double wert3 = 0.0, wert4 = 0.0;
    double zulfz0 = 0.0, zulfz1 = 0.0, zulfz2 = 0.0;
    double wert5 = 0.0, wert6 = 0.0;
    double Iy = 0.0, Iz = 0.0;
    int CalcNetto = 0, CalcSpannP = 1, CalcSpann = 0, CalcKnick = 1, CalcKipp = 1, CalcVerform = 1, CalcBT = 1;
    int bBiegung = 1, bSchubZ = 1, bSchubY = 1; // switch the bending, shear-z and shear-y design
};

// A design point of a chain.
struct Ort {
    double x = 0.0; // chain abscissa, m
    int iFeld = 0;
    bool AuflMitte = false, AuflRand = false, AuflSchubRand = false;
    bool EinzelLastL = false, EinzelLastR = false;
    bool QuerSprungL = false, QuerSprungR = false;
    bool MaxFeldM = false;
    bool bWeiter = false; // copied with the record only
    std::string Name;
    OrtErgebnis Erg;
};

// The smaller of two values above 0.01; the one that is when only one is; 0 when neither (spacings and limits
// where 0 means "none").
inline double min_positiv(double a, double b) {
    const bool aGilt = a > 0.01, bGilt = b > 0.01;
    if (aGilt && bGilt)
        return a < b ? a : b;
    if (aGilt)
        return a;
    if (bGilt)
        return b;
    return 0.0;
}
