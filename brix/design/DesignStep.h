#pragma once
// The design step at one design point for one combination: longitudinal reinforcement (free polygon or bending
// about each axis) and shear in z and y for the basic and the accidental force set, the governing results kept in
// the point's design block. The status tells the beam model whether to keep this combination's design block.
#include "brix/design/DesignPointModel.h"
#include "brix/design/Ort.h"

#include <array>
#include <string>

class DesignStep {
public:
    explicit DesignStep(DesignPointModel &model) : m_model(model) {}

    // Shares of one force component carried by partial sections 1, 2, 3.
    using Anteile = std::array<double, 3>;

    // Walks the partial sections at the point and calls the routine of each one's design type. Returns the last
    // routine's return value (0 when none ran); status 1 or more when a governing part asks to keep the results.
    int BemessQuer(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb, const std::string &kombStr,
                   const Anteile &aN, const Anteile &aQy, const Anteile &aQz, const Anteile &aMx, const Anteile &aMy,
                   const Anteile &aMz, double w1, double w2, double w3, double w4, double w5, int &status);

    // The routines of the design types 1, 7 and 21; they fetch the section at the point themselves and return 0.
    int BemessungEC2(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb, const std::string &kombStr,
                     const C1Quer *quer, int iTeil, int iMate, int iQuerNr, double aN, double aQy, double aQz,
                     double aMx, double aMy, double aMz, int &status);
    int BemessungDIN1045_1(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb,
                           const std::string &kombStr, const C1Quer *quer, int iTeil, int iMate, int iQuerNr, double aN,
                           double aQy, double aQz, double aMx, double aMy, double aMz, int &status);
    int BemessungSCBeton(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb,
                         const std::string &kombStr, const C1Quer *quer, int iTeil, int iMate, int iQuerNr, double aN,
                         double aQy, double aQz, double aMx, double aMy, double aMz, int &status);

    // The shear of the state, direction 1 (z) or 2 (y), that the shear design reads beside the point's own: in a
    // support zone (auflager, its governing sections xL and xR from IsXImAuflagerbereich) the shear at the
    // governing section the point lies at or beyond, 0 between them; elsewhere the shear at the support axis.
    double SchubAndererStelle(int iStabzug, double x, bool auflager, double xL, double xR, int iKomb,
                              const std::string &kombStr, int richtung);

private:
    // The routine common to the three codes: bemetyp the design type it serves, freierQuerschnitt false for a
    // code that never designs the free polygon.
    int Bemessung(int bemetyp, bool freierQuerschnitt, int iStabzug, OrtErgebnis &erg, int iKomb,
                  const std::string &kombStr, int &status);

    DesignPointModel &m_model;
};
