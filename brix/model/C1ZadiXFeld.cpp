// Span data for the design: the span that holds a chain abscissa, found from the supports along the chain, its
// length, its type, the beam's buckling length and the permissible deflection.
#include "brix/model/C1ZadiX.h"

#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <cmath>

// Works out the span around a chain position by walking the chain's nodes from support to support,
// and the limits that follow from it. Stabzug2Stab first turns the position into a member; a bad
// chain index or a position it cannot place throws. SucheFeld then reads supports through
// GetFeldSteifigkeit, where a bad node, a bad direction or a node without a spring record gives 0
// and so counts as unsupported. Span length and span type are cached, while buckling length and
// permissible deflection are worked out anew on each call.
double C1ZadiX::GetFeldSteifigkeit(int iKnot, int iDir) {
    if (iKnot < 0 || iKnot >= MAXKNOT || (iDir != 1 && iDir != 2))
        return 0.0;
    GeleRec gele{};
    if (RecGele(&gele, m_Knot[static_cast<size_t>(iKnot)].iLager, 2) == 0)
        return 0.0;
    // Direction 1 spans in z (uz), direction 2 in y (uy).
    return iDir == 1 ? gele.spring[2] : gele.spring[1];
}

// The walk goes back from the member's start node to the first spring of magnitude 0.01 or more,
// then forward from there, so unsupported nodes in between do not cut the span. If the chain ends
// first, its last node bounds the span and keeps the stiffness read there. L is the straight
// distance between both nodes, not the path along the chain.
C1ZadiX::FeldSuche C1ZadiX::SucheFeld(int iStabzug, int iStab, int iDir) {
    FeldSuche f;
    int k = m_Stab[static_cast<size_t>(iStab)].ika;
    double s = GetFeldSteifigkeit(k, iDir);
    while (std::fabs(s) < 0.01) {
        const int n = NextKnotInStabzug(iStabzug, k, 2);
        if (n < 0)
            break;
        k = n;
        s = GetFeldSteifigkeit(k, iDir);
    }
    f.kL = k;
    f.sL = s;
    int r = k;
    double sr = 0.0;
    for (;;) {
        const int n = NextKnotInStabzug(iStabzug, r, 1);
        if (n < 0)
            break;
        r = n;
        sr = GetFeldSteifigkeit(r, iDir);
        if (std::fabs(sr) >= 0.01)
            break;
    }
    f.kR = r;
    f.sR = sr;
    const Knot &a = m_Knot[static_cast<size_t>(f.kL)];
    const Knot &b = m_Knot[static_cast<size_t>(f.kR)];
    f.L = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    return f;
}

double C1ZadiX::CalcFeldL(int iStabzug, double x, int iDir) {
    if (iStabzug < 0 || iStabzug >= MAXSTABZUG)
        throw C1Exception("C1ZadiX::CalcFeldL, unzul. Parameter iStabzug");
    // Positions are keyed in steps of 1/10000, so 2.5 and 2.50004 both give 25000 and share one
    // entry. A hit is returned without reading the supports again.
    const FeldKey key{iStabzug, round_to_int(x * 10000.0), iDir};
    if (const auto it = m_CalcFeldL.find(key); it != m_CalcFeldL.end())
        return it->second;
    int iStab = 0;
    double xl = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        throw C1Exception("C1ZadiX::CalcFELDL, StabZug2Stab");
    const double L = SucheFeld(iStabzug, iStab, iDir).L;
    m_CalcFeldL.emplace(key, L);
    return L;
}

int C1ZadiX::CalcFeldTyp(int iStabzug, double x, int iDir) {
    if (iStabzug < 0 || iStabzug >= MAXSTABZUG)
        throw C1Exception("C1ZadiX::CalcFeldTyp, unzul. Parameter iStabzug");
    const FeldKey key{iStabzug, round_to_int(x * 10000.0), iDir};
    if (const auto it = m_CalcFeldTyp.find(key); it != m_CalcFeldTyp.end())
        return it->second;
    int iStab = 0;
    double xl = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        throw C1Exception("C1ZadiX::CalcFeldTyp, StabZug2Stab");
    // The type rests on the member's own end nodes, not on SucheFeld. Neighbours on both sides
    // give 3, on one side 4; the end springs matter only for a member without neighbours, where a
    // magnitude of 0.5 or less at either end gives 2 instead of 1.
    const Stab &s = m_Stab[static_cast<size_t>(iStab)];
    const double sA = std::fabs(GetFeldSteifigkeit(s.ika, iDir));
    const double sE = std::fabs(GetFeldSteifigkeit(s.ike, iDir));
    const bool prev = NextKnotInStabzug(iStabzug, s.ika, 2) >= 1;
    const bool next = NextKnotInStabzug(iStabzug, s.ike, 1) >= 1;
    int typ = 1;
    if (prev && next)
        typ = 3;
    else if (prev || next)
        typ = 4;
    else if (sA <= 0.5 || sE <= 0.5)
        typ = 2;
    m_CalcFeldTyp.emplace(key, typ);
    return typ;
}

double C1ZadiX::CalcSkTraeger(int iStabzug, double x, int iDir) {
    if (iStabzug < 0 || iStabzug >= MAXSTABZUG)
        throw C1Exception("unzul. Parameter iStabzug in C1ZadiX::CalcSkTraeger");
    int iStab = 0;
    double xl = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        throw C1Exception("StabZug2Stab in C1ZadiX::CalcSkTraeger");
    const FeldSuche f = SucheFeld(iStabzug, iStab, iDir);
    // A search that ran off an unsupported chain end: a cantilever.
    return f.sL == 0.0 || f.sR == 0.0 ? 2.0 * f.L : f.L;
}

double C1ZadiX::CalcZulF(int iStabzug, double x, int iDir, double nFeld, double nKrag, bool bDurchlauf) {
    if (iStabzug < 0 || iStabzug >= MAXSTABZUG)
        throw C1Exception("C1ZadiX::CalcZulF, unzul. Parameter iStabzug");
    int iStab = 0;
    double xl = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xl))
        throw C1Exception("C1ZadiX::CalcZulF, StabZug2Stab");
    FeldSuche f = SucheFeld(iStabzug, iStab, iDir);
    // The value 1.0 only marks the end as held, so that nFeld applies; L stays as measured. A span
    // of 6 with nFeld 300 gives 0.02.
    if (bDurchlauf) {
        if (GetAnzStabAnKnoten(f.kL) > 1)
            f.sL = 1.0;
        if (GetAnzStabAnKnoten(f.kR) > 1)
            f.sR = 1.0;
    }
    const double n = f.sL != 0.0 && f.sR != 0.0 ? nFeld : nKrag;
    // A divisor of 0 or less sets no limit.
    return n > 0.0 ? f.L / n : 0.0;
}
