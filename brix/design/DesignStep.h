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

    // The support zones of a place, per direction of the shear (0 z, 1 y): whether it lies in one
    // (IsXImAuflagerbereich's answer for the direction) and the zone's governing sections, each direction's own.
    struct Auflagerbereiche {
        bool drin[2] = {false, false};
        double xL[2] = {0.0, 0.0}, xR[2] = {0.0, 0.0};
    };
    // The zones of the directions asked (z, y); a direction not asked lies in none.
    static Auflagerbereiche Bereiche(DesignPointModel &model, int iStabzug, double x, bool z, bool y);

    // The shear of the state, direction 1 (z) or 2 (y), that the shear design reads beside the point's own: in a
    // support zone of the direction (auflager, its governing sections xL and xR) the shear at the governing section
    // the point lies at or beyond, 0 between them; elsewhere the shear at the support axis. Point loads near a
    // support face change it (NaheLasten).
    double SchubAndererStelle(int iStabzug, double x, bool auflager, double xL, double xR, int iKomb,
                              const std::string &kombStr, int richtung);
    // The same for z (anders[0]) and y (anders[1]), each in its own zones and where its switch is on, else 0. Where
    // both read the same section they come from one sum of the state there.
    void SchubAndererStelleZY(int iStabzug, double x, const Auflagerbereiche &bereich, int iKomb,
                              const std::string &kombStr, bool z, bool y, double (&anders)[2]);

    // What the shear design of one state reads beside the point's forces, asked by the caller before: the point's
    // support zones (Bereiche) and SchubAndererStelleZY's answers for the directions asked. It serves only the
    // design of that state (chain, place, combination and the very state text object); any other design asks the
    // model itself.
    struct SchubUmfeld {
        int iStabzug = 0;
        double x = 0.0;
        int iKomb = 0;
        const std::string *kombStr = nullptr;
        Auflagerbereiche bereich;
        bool gefragt[2] = {false, false}; // z, y: asked
        double anders[2] = {0.0, 0.0};
    };
    // Hands the next designs an Umfeld (null: none); it must outlive them.
    void SetzeSchubUmfeld(const SchubUmfeld *umfeld) { m_Umfeld = umfeld; }

private:
    // The routine common to the three codes: bemetyp the design type it serves, freierQuerschnitt false for a
    // code that never designs the free polygon.
    int Bemessung(int bemetyp, bool freierQuerschnitt, int iStabzug, OrtErgebnis &erg, int iKomb,
                  const std::string &kombStr, int &status);

    // The other shear with the point loads near a support face (the model's NaheEinzellasten): their share of the
    // link shear reduced by the code's β (EN 1992-1-1, 6.2.2 (6), 6.2.3 (8); DIN 1045-1, 10.3.2 (1)). In the zone
    // the loads between the face and the governing section join the section's shear first; outside it, with such a
    // load beyond the point, the point's own shear less the reduction stands for the support's. The value stays
    // linear in the load cases, as the choice of the states to design assumes; the strut keeps the unreduced
    // shear of the point, which VRd,max ≤ 0.45·bw·d·ν·fcd holds below 0.5·bw·d·ν·fcd.
    double NaheLasten(int iStabzug, double x, bool auflager, double xL, double xR, int iKomb,
                      const std::string &kombStr, int richtung, double anders);
    // The section of a support zone whose shear SchubAndererStelle reads for x; false strictly between them.
    static bool AndereStelle(double x, double xL, double xR, double &xs);
    DesignPointModel &m_model;
    const SchubUmfeld *m_Umfeld = nullptr;
};
