/*
 * Stores the loads of a span in six separate vectors, one per kind of load. The adders append a
 * record unchecked, and the getters copy one out by its 1-based index through At. Their result 0
 * stands both for an index outside the list and for a record with a negligible load, so walks can
 * skip either case with one test. C1LastTr builds on these methods and adds the span number to the
 * stored records.
 */
#include "statics/C1Last.h"

#include <algorithm>
#include <cmath>

// The new record's index equals the new count of its list. Feld is not set here; C1LastTr writes
// it afterwards into the last record, so an adder must append exactly one record at the end.
int C1Last::AddNormalKraft(int Lf, double a, double b, double N1, double N2, const std::string &text) {
    C1NormalKraft r;
    r.Lf = Lf;
    r.a = a;
    r.b = b;
    r.N1 = N1;
    r.N2 = N2;
    r.Text = text;
    m_NormalKraft.push_back(r);
    return 1;
}

int C1Last::AddTrapezLast(int Lf, double a, double b, double q1, double q2, const std::string &text, int iArt) {
    C1TrapezLast r;
    r.Lf = Lf;
    r.a = a;
    r.b = b;
    r.q1 = q1;
    r.q2 = q2;
    r.Text = text;
    r.iArt = iArt;
    m_TrapezLast.push_back(r);
    return 1;
}

int C1Last::AddEinzelLast(int Lf, double c, double P, const std::string &text, int iArt) {
    C1EinzelLast r;
    r.Lf = Lf;
    r.c = c;
    r.P = P;
    r.Text = text;
    r.iArt = iArt;
    m_EinzelLast.push_back(r);
    return 1;
}

int C1Last::AddMomentLast(int Lf, double d, double M, const std::string &text) {
    C1MomentLast r;
    r.Lf = Lf;
    r.d = d;
    r.M = M;
    r.Text = text;
    m_MomentLast.push_back(r);
    return 1;
}

int C1Last::AddTempLast(int Lf, double a, double b, double Ke, const std::string &text) {
    C1TempLast r;
    r.Lf = Lf;
    r.a = a;
    r.b = b;
    r.Ke = Ke;
    r.Text = text;
    m_TempLast.push_back(r);
    return 1;
}

int C1Last::AddStsLast(int Lf, int end, double s, const std::string &text) {
    C1StsLast r;
    // For a settlement Feld holds the end given by the caller, not a span number; GetStsLast hands
    // it back as end.
    r.Feld = end;
    r.Lf = Lf;
    r.s = s;
    r.Text = text;
    m_StsLast.push_back(r);
    return 1;
}

int C1Last::GetNormalKraft(int i, int &Lf, double &a, double &b, double &N1, double &N2, std::string &text) const {
    // Clearing before the lookup keeps values of the previous record from surviving in a walk that
    // runs past the end of this list.
    Lf = 0;
    a = b = N1 = N2 = 0.0;
    text.clear();
    const C1NormalKraft *r = At(m_NormalKraft, i);
    if (!r)
        return 0;
    Lf = r->Lf;
    a = r->a;
    b = r->b;
    N1 = r->N1;
    N2 = r->N2;
    text = r->Text;
    // The outputs stay filled even when the result is 0 for a negligible load.
    return (std::fabs(N1) < 1e-6 && std::fabs(N2) < 1e-6) ? 0 : 1;
}

int C1Last::GetTrapezLast(int i, int &Lf, double &a, double &b, double &q1, double &q2, std::string &text,
                          int &iArt) const {
    Lf = 0;
    a = b = q1 = q2 = 0.0;
    text.clear();
    iArt = 1;
    const C1TrapezLast *r = At(m_TrapezLast, i);
    if (!r)
        return 0;
    Lf = r->Lf;
    a = r->a;
    b = r->b;
    q1 = r->q1;
    q2 = r->q2;
    text = r->Text;
    iArt = r->iArt;
    // Both ends are tested separately, not their sum: a triangle with q1 = 0 and q2 = 5 is a load,
    // and so is q1 = 5 with q2 = -5.
    return (std::fabs(q1) < 1e-6 && std::fabs(q2) < 1e-6) ? 0 : 1;
}

int C1Last::GetEinzelLast(int i, int &Lf, double &c, double &P, std::string &text, int &iArt) const {
    Lf = 0;
    c = P = 0.0;
    text.clear();
    iArt = 1;
    const C1EinzelLast *r = At(m_EinzelLast, i);
    if (!r)
        return 0;
    Lf = r->Lf;
    c = r->c;
    P = r->P;
    text = r->Text;
    iArt = r->iArt;
    return std::fabs(P) < 1e-6 ? 0 : 1;
}

int C1Last::GetMomentLast(int i, int &Lf, double &d, double &M, std::string &text) const {
    Lf = 0;
    d = M = 0.0;
    text.clear();
    const C1MomentLast *r = At(m_MomentLast, i);
    if (!r)
        return 0;
    Lf = r->Lf;
    d = r->d;
    M = r->M;
    text = r->Text;
    return std::fabs(M) < 1e-6 ? 0 : 1;
}

int C1Last::GetTempLast(int i, int &Lf, double &a, double &b, double &Ke, std::string &text) const {
    Lf = 0;
    a = b = Ke = 0.0;
    text.clear();
    const C1TempLast *r = At(m_TempLast, i);
    if (!r)
        return 0;
    Lf = r->Lf;
    a = r->a;
    b = r->b;
    Ke = r->Ke;
    text = r->Text;
    // There is no threshold on Ke: any record found returns 1, even with Ke = 0.
    return 1;
}

int C1Last::GetStsLast(int i, int &Lf, int &end, double &s, std::string &text) const {
    Lf = 0;
    end = 0;
    s = 0.0;
    text.clear();
    const C1StsLast *r = At(m_StsLast, i);
    if (!r)
        return 0;
    Lf = r->Lf;
    end = r->Feld;
    s = r->s;
    text = r->Text;
    return std::fabs(s) < 1e-6 ? 0 : 1;
}

int C1Last::GetMaxAnz() const {
    // Three trapezoids and one point load give 3; at indices 2 and 3 GetEinzelLast then returns 0.
    // An empty set gives 0.
    const size_t n = std::max({m_NormalKraft.size(), m_TrapezLast.size(), m_EinzelLast.size(), m_MomentLast.size(),
                               m_TempLast.size(), m_StsLast.size()});
    return static_cast<int>(n);
}

// Indices start at 1 again afterwards. References to the lists stay valid, but pointers to single
// records do not.
void C1Last::Clear() {
    m_NormalKraft.clear();
    m_TrapezLast.clear();
    m_EinzelLast.clear();
    m_MomentLast.clear();
    m_TempLast.clear();
    m_StsLast.clear();
}

void C1Last::Dump(std::FILE *file, const std::string &title) const {
    if (!file)
        return;
    std::fprintf(file, "\nC1Last-Dump %s\n", title.c_str());
    // The printed index counts from 0 and restarts for each list, so i = 0 is the record that the
    // getters return for index 1.
    int i = 0;
    for (const C1EinzelLast &r : m_EinzelLast)
        std::fprintf(file, "P -Last: i=%2d, Feld=%2d, Lf=%2d, c=%8.2lf, P=%8.2lf                       \n", i++, r.Feld,
                     r.Lf, r.c, r.P);
    i = 0;
    for (const C1MomentLast &r : m_MomentLast)
        std::fprintf(file, "M -Last: i=%2d, Feld=%2d, Lf=%2d, d=%8.2lf, M=%8.2lf                       \n", i++, r.Feld,
                     r.Lf, r.d, r.M);
    i = 0;
    for (const C1TrapezLast &r : m_TrapezLast)
        std::fprintf(file, "T -Last: i=%2d, Feld=%2d, Lf=%2d, a=%8.2lf, b=%8.2lf, q1=%8.2lf,  q2=%8.2lf\n", i++, r.Feld,
                     r.Lf, r.a, r.b, r.q1, r.q2);
    i = 0;
    for (const C1NormalKraft &r : m_NormalKraft)
        std::fprintf(file, "N -Last: i=%2d, Feld=%2d, Lf=%2d, a=%8.2lf, b=%8.2lf, N1=%8.2lf,  N2=%8.2lf\n", i++, r.Feld,
                     r.Lf, r.a, r.b, r.N1, r.N2);
    i = 0;
    for (const C1TempLast &r : m_TempLast)
        std::fprintf(file, "Te-Last: i=%2d, Feld=%2d, Lf=%2d, a=%8.2lf, b=%8.2lf, Ke=%8.2lf            \n", i++, r.Feld,
                     r.Lf, r.a, r.b, r.Ke);
}
