/*
 * Extends the load set with a span number per record, so that one set can hold the loads of
 * several spans. The adders let C1Last append the record and then write Feld into it; the getters
 * let C1Last copy the record and fetch Feld from the same index. The getters with ObjNr look that
 * number up first and pass the rest on to the shorter overload. Settlements differ: they carry a
 * support number, which C1Last already stores in Feld.
 */
#include "statics/C1LastTr.h"

#include <cmath>

int C1LastTr::AddNormalKraft(int Lf, int Feld, double a, double b, double N1, double N2, const std::string &text, int) {
    // The C1Last:: prefix is needed because the methods of the same name in this class hide those
    // of the base.
    C1Last::AddNormalKraft(Lf, a, b, N1, N2, text);
    // back() is the record just appended, as the base adder always adds one at the end of this
    // list.
    m_NormalKraft.back().Feld = Feld;
    return 1;
}

int C1LastTr::AddTrapezLast(int Lf, int Feld, double a, double b, double q1, double q2, const std::string &text,
                            int iArt, int) {
    C1Last::AddTrapezLast(Lf, a, b, q1, q2, text, iArt);
    m_TrapezLast.back().Feld = Feld;
    return 1;
}

int C1LastTr::AddEinzelLast(int Lf, int Feld, double c, double P, const std::string &text, int iArt, int) {
    C1Last::AddEinzelLast(Lf, c, P, text, iArt);
    m_EinzelLast.back().Feld = Feld;
    return 1;
}

int C1LastTr::AddMomentLast(int Lf, int Feld, double d, double M, const std::string &text, int) {
    C1Last::AddMomentLast(Lf, d, M, text);
    m_MomentLast.back().Feld = Feld;
    return 1;
}

int C1LastTr::AddTempLast(int Lf, int Feld, double a, double b, double Ke, const std::string &text, int) {
    C1Last::AddTempLast(Lf, a, b, Ke, text);
    m_TempLast.back().Feld = Feld;
    return 1;
}

int C1LastTr::AddStsLast(int Lf, int Stuetze, double s, const std::string &text, int) {
    // The support number takes the place of the base's end argument and lands in Feld, so no
    // second write is needed.
    return C1Last::AddStsLast(Lf, Stuetze, s, text);
}

int C1LastTr::GetNormalKraft(int i, int &Lf, int &Feld, double &a, double &b, double &N1, double &N2,
                             std::string &text) const {
    const C1NormalKraft *r = At(m_NormalKraft, i);
    // Feld is filled for any existing record, even if the result is 0: a record in span 3 with N1
    // = N2 = 0 returns 0 with Feld = 3. An index outside the list gives Feld = 0.
    Feld = r ? r->Feld : 0;
    return C1Last::GetNormalKraft(i, Lf, a, b, N1, N2, text);
}

int C1LastTr::GetTrapezLast(int i, int &Lf, int &Feld, double &a, double &b, double &q1, double &q2, std::string &text,
                            int &iArt) const {
    Feld = 0;
    const int result = C1Last::GetTrapezLast(i, Lf, a, b, q1, q2, text, iArt);
    // Looked up apart from the result, since a result of 0 may also mean an existing record with a
    // negligible load.
    if (const C1TrapezLast *r = At(m_TrapezLast, i))
        Feld = r->Feld;
    return result;
}

int C1LastTr::GetEinzelLast(int i, int &Lf, int &Feld, double &c, double &P, std::string &text, int &iArt) const {
    Feld = 0;
    const int result = C1Last::GetEinzelLast(i, Lf, c, P, text, iArt);
    if (const C1EinzelLast *r = At(m_EinzelLast, i))
        Feld = r->Feld;
    return result;
}

int C1LastTr::GetMomentLast(int i, int &Lf, int &Feld, double &d, double &M, std::string &text) const {
    Feld = 0;
    const int result = C1Last::GetMomentLast(i, Lf, d, M, text);
    if (const C1MomentLast *r = At(m_MomentLast, i))
        Feld = r->Feld;
    return result;
}

int C1LastTr::GetTempLast(int i, int &Lf, int &Feld, double &a, double &b, double &Ke, std::string &text) const {
    Feld = 0;
    // The base returns 1 for any existing record here, so a temperature load with Ke = 0 is
    // reported as well.
    const int result = C1Last::GetTempLast(i, Lf, a, b, Ke, text);
    if (const C1TempLast *r = At(m_TempLast, i))
        Feld = r->Feld;
    return result;
}

int C1LastTr::GetStsLast(int i, int &Lf, int &Stuetze, double &s, std::string &text) const {
    // What the base calls end is the support number that AddStsLast put there.
    return C1Last::GetStsLast(i, Lf, Stuetze, s, text);
}

int C1LastTr::GetNormalKraft(int i, int &Lf, int &Feld, double &a, double &b, double &N1, double &N2, std::string &text,
                             int &ObjNr) const {
    ObjNr = ObjNrAt(m_NormalKraft, i);
    // The number of arguments selects the overload without ObjNr, so this is no recursion.
    return GetNormalKraft(i, Lf, Feld, a, b, N1, N2, text);
}

// iArt and ObjNr are neighbouring int references; swapping them in a call compiles without
// complaint.
int C1LastTr::GetTrapezLast(int i, int &Lf, int &Feld, double &a, double &b, double &q1, double &q2, std::string &text,
                            int &iArt, int &ObjNr) const {
    ObjNr = ObjNrAt(m_TrapezLast, i);
    return GetTrapezLast(i, Lf, Feld, a, b, q1, q2, text, iArt);
}

int C1LastTr::GetEinzelLast(int i, int &Lf, int &Feld, double &c, double &P, std::string &text, int &iArt,
                            int &ObjNr) const {
    ObjNr = ObjNrAt(m_EinzelLast, i);
    return GetEinzelLast(i, Lf, Feld, c, P, text, iArt);
}

int C1LastTr::GetMomentLast(int i, int &Lf, int &Feld, double &d, double &M, std::string &text, int &ObjNr) const {
    ObjNr = ObjNrAt(m_MomentLast, i);
    return GetMomentLast(i, Lf, Feld, d, M, text);
}

int C1LastTr::GetTempLast(int i, int &Lf, int &Feld, double &a, double &b, double &Ke, std::string &text,
                          int &ObjNr) const {
    ObjNr = ObjNrAt(m_TempLast, i);
    return GetTempLast(i, Lf, Feld, a, b, Ke, text);
}

int C1LastTr::GetStsLast(int i, int &Lf, int &Stuetze, double &s, std::string &text, int &ObjNr) const {
    // Uses the same index i as the getter below, so ObjNr and the other outputs belong to the same
    // record.
    ObjNr = ObjNrAt(m_StsLast, i);
    return GetStsLast(i, Lf, Stuetze, s, text);
}

// C1Last::Dump is not virtual, so a call through a C1Last reference prints the base format instead
// of this one.
void C1LastTr::Dump(std::FILE *file, const std::string &title) const {
    if (!file)
        return;
    std::fprintf(file, "C1LastTr-Dump %s\n", title.c_str());
    int i = 0;
    for (const C1TrapezLast &r : m_TrapezLast)
        std::fprintf(file, "Trapez: i=%2d, Lf=%2d, Feld=%2d, a=%5.2lf, b=%5.2lf, q1=%8.2lf, q2=%8.2lf\n", i++, r.Lf,
                     r.Feld, r.a, r.b, r.q1, r.q2);
    i = 0;
    for (const C1EinzelLast &r : m_EinzelLast)
        std::fprintf(file, "Einzel: i=%2d, Lf=%2d, Feld=%2d, c=%5.2lf, P=%8.2lf\n", i++, r.Lf, r.Feld, r.c, r.P);
    i = 0;
    for (const C1MomentLast &r : m_MomentLast)
        std::fprintf(file, "Moment: i=%2d, Lf=%2d, Feld=%2d, d=%5.2lf, M=%8.2lf\n", i++, r.Lf, r.Feld, r.d, r.M);
    i = 0;
    for (const C1NormalKraft &r : m_NormalKraft)
        std::fprintf(file, "Normal: i=%2d, Lf=%2d, Feld=%2d, a=%5.2lf, b=%5.2lf, N1=%8.2lf, N2=%8.2lf\n", i++, r.Lf,
                     r.Feld, r.a, r.b, r.N1, r.N2);
    i = 0;
    // Ke gets five decimals because small values would vanish with two: 0.00012 would print as
    // 0.00.
    for (const C1TempLast &r : m_TempLast)
        std::fprintf(file, "Temperatur: i=%2d, Lf=%2d, Feld=%2d, a=%5.2lf, b=%5.2lf, Ke=%8.5lf \n", i++, r.Lf, r.Feld,
                     r.a, r.b, r.Ke);
}
