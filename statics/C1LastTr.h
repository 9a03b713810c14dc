#pragma once
// Load set of a whole continuous beam: the span load set with records that carry their span (Feld).
// Positions count from the start of span Feld (1-based); Feld 0 or out of range counts from the beam's start.
// For settlements Feld is the support number; a line load with b <= 0 runs to the beam's end.
#include "statics/C1Last.h"

class C1LastTr : public C1Last {
public:
    // The trailing int of the adders is accepted for the drawings' calls and not used.
    int AddNormalKraft(int Lf, int Feld, double a, double b, double N1, double N2,
                       const std::string &text = std::string(), int = 0);
    int AddTrapezLast(int Lf, int Feld, double a, double b, double q1, double q2,
                      const std::string &text = std::string(), int iArt = 1, int = 0);
    int AddEinzelLast(int Lf, int Feld, double c, double P, const std::string &text = std::string(), int iArt = 1,
                      int = 0);
    int AddMomentLast(int Lf, int Feld, double d, double M, const std::string &text = std::string(), int = 0);
    int AddTempLast(int Lf, int Feld, double a, double b, double Ke, const std::string &text = std::string(), int = 0);
    int AddStsLast(int Lf, int Stuetze, double s, const std::string &text = std::string(), int = 0);

    // Same clearing, range rule and load tests as the span getters, with Feld after Lf.
    int GetNormalKraft(int i, int &Lf, int &Feld, double &a, double &b, double &N1, double &N2,
                       std::string &text) const;
    int GetTrapezLast(int i, int &Lf, int &Feld, double &a, double &b, double &q1, double &q2, std::string &text,
                      int &iArt) const;
    int GetEinzelLast(int i, int &Lf, int &Feld, double &c, double &P, std::string &text, int &iArt) const;
    int GetMomentLast(int i, int &Lf, int &Feld, double &d, double &M, std::string &text) const;
    int GetTempLast(int i, int &Lf, int &Feld, double &a, double &b, double &Ke, std::string &text) const;
    int GetStsLast(int i, int &Lf, int &Stuetze, double &s, std::string &text) const;

    // The same getters that also give the record's object number (0 outside the list).
    int GetNormalKraft(int i, int &Lf, int &Feld, double &a, double &b, double &N1, double &N2, std::string &text,
                       int &ObjNr) const;
    int GetTrapezLast(int i, int &Lf, int &Feld, double &a, double &b, double &q1, double &q2, std::string &text,
                      int &iArt, int &ObjNr) const;
    int GetEinzelLast(int i, int &Lf, int &Feld, double &c, double &P, std::string &text, int &iArt, int &ObjNr) const;
    int GetMomentLast(int i, int &Lf, int &Feld, double &d, double &M, std::string &text, int &ObjNr) const;
    int GetTempLast(int i, int &Lf, int &Feld, double &a, double &b, double &Ke, std::string &text, int &ObjNr) const;
    int GetStsLast(int i, int &Lf, int &Stuetze, double &s, std::string &text, int &ObjNr) const;

    void Dump(std::FILE *file, const std::string &title) const;

private:
    // Object number of record i of a list, 0 outside 1..count.
    template <typename R> static int ObjNrAt(const std::vector<R> &list, int i) {
        const R *r = At(list, i);
        return r ? r->ObjNr : 0;
    }
};
