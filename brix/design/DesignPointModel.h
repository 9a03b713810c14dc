#pragma once
// What the design step at a design point asks of the beam model; the beam model implements it.
#include "statics/C1Quer.h"

#include <cstdint>
#include <string>

class C1BemessungBeton;

class DesignPointModel {
public:
    virtual ~DesignPointModel() = default;

    // Partial sections of chain iStabzug at x with their section numbers (0: no section); returns their count.
    virtual int GetQuerStabzug(int iStabzug, double x, C1Quer &q1, C1Quer &q2, C1Quer &q3, int &i1, int &i2,
                               int &i3) = 0;
    // The same with the first two partial sections only.
    virtual int GetQuerStabzugX(int iStabzug, double x, C1Quer &q1, C1Quer &q2, int &i1, int &i2) = 0;
    // The first partial section GetQuerStabzugX would give, read in place where the model keeps it (valid until
    // the next call into the model), with its number and a stamp that no other kept section ever carries; null
    // where the model keeps none for x (then GetQuerStabzugX answers).
    virtual const C1Quer *GemerkterQuer(int /*iStabzug*/, double /*x*/, int & /*i1*/, uint64_t & /*stand*/) {
        return nullptr;
    }
    // Positions of the governing design sections of the shear in direction richtung (1 z, 2 y) near both ends of
    // the member holding x (m): each direction's own, d of its own bars from the face; true when x lies at or
    // beyond one of them. False, outputs untouched, when no member holds x.
    virtual bool IsXImAuflagerbereich(int iStabzug, double x, double &xLinks, double &xRechts, int richtung = 1) = 0;
    // Shear force of the combination at chain position x, kN: Qz for direction 1, Qy otherwise.
    virtual double CalcXKombStabzug(int iStabzug, double x, int iKomb, const std::string &kombStr, int richtung) = 0;
    // Both directions of CalcXKombStabzug: z (direction 1) and y.
    virtual void CalcXKombStabzugZY(int iStabzug, double x, int iKomb, const std::string &kombStr, double &z,
                                    double &y) {
        z = CalcXKombStabzug(iStabzug, x, iKomb, kombStr, 1);
        y = CalcXKombStabzug(iStabzug, x, iKomb, kombStr, 2);
    }
    // Shear force of the combination at the support axis near x, kN, in the same directions.
    virtual double CalcXKombAuflagerbereich(int iStabzug, double x, int iKomb, const std::string &kombStr,
                                            int richtung) = 0;

    // A point load near a supported end of the member holding x, for the shear design near supports: its design
    // value in the combination (the jump of the shear at it, kN), its place, its distance av from the support face
    // and the depth d at that face (m), the share of it the near support carries, and the side (+1 the member's
    // start, -1 its end).
    struct NaheLast {
        double P = 0.0;
        double x = 0.0;
        double av = 0.0;
        double d = 0.0;
        double anteil = 1.0;
        int seite = 1;
    };
    static constexpr int kMaxNaheLasten = 8;
    // The point loads within 2.5·d of a support face of the member holding x (both ends supported in the
    // direction); their count (at most kMaxNaheLasten, the nearest first).
    virtual int NaheEinzellasten(int /*iStabzug*/, double /*x*/, int /*iKomb*/, const std::string & /*kombStr*/,
                                 int /*richtung*/, NaheLast (&/*lasten*/)[kMaxNaheLasten]) {
        return 0;
    }

    // The design type of the run's design object.
    virtual int GetSystemBemetyp() const = 0;
    // The run's design object.
    virtual C1BemessungBeton *GetBemessung() const = 0;
    // Switch of partial section 1 … 3.
    virtual bool IsTeilSchnittgr(int iTeil) const = 0;
    // Shear parameter handed to the shear design.
    virtual double GetSchubParameter() const = 0;
};
