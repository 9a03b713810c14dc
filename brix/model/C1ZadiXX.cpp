#include "brix/model/C1ZadiXX.h"

#include "brix/base/C1StabInput.h"
#include "brix/solver/dbm.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <cmath>
#include <cstring>
#include <vector>

const C1StabInput &C1ZadiXX::Input(const char *ort) const {
    if (!m_pInput)
        throw C1Exception("Eingabe nicht gesetzt", ort, "debug");
    return *m_pInput;
}

void C1ZadiXX::DreheYZ(int, double &y, double &z) {
    const C1StabInput &in = Input("C1ZadiXX::DreheYZ");
    const double a = in.m_Quer[1].al * 3.14159 / 180.0;
    if (std::fabs(a) < 0.01)
        return;
    const double y0 = y;
    const double z0 = z;
    y = std::cos(a) * y0 - std::sin(a) * z0;
    z = std::sin(a) * y0 + std::cos(a) * z0;
}

bool C1ZadiXX::IsInnenAuflager(int iKnot, int iRichtung) {
    if (iRichtung > 2 || iKnot < 0)
        return false;
    const int n = dbm_nrec(KAP_KNOT);
    if (iKnot == 1 || iKnot == n)
        return false;
    // A support next to a free end closes the beam after a cantilever.
    if (iKnot == 2 && !IsAuflager(1))
        return false;
    if (iKnot == n - 1 && !IsAuflager(n))
        return false;
    return true;
}

double C1ZadiXX::GetAuflagerBreite(int iKnot) {
    const C1StabInput &in = Input("C1ZadiXX::GetAuflagerBreite");
    if (iKnot < 0 || iKnot >= MAXKNOT)
        return 0.0;
    const double x = m_Knot[static_cast<size_t>(iKnot)].x;
    const bool merken = plat::ResultCachesEnabled();
    if (merken && static_cast<size_t>(iKnot) < m_Auflagerbreite.size()) {
        const Auflagerbreite &a = m_Auflagerbreite[static_cast<size_t>(iKnot)];
        if (a.in == &in && std::memcmp(&a.x, &x, sizeof x) == 0)
            return a.breite;
    }
    double breite = 0.0;
    for (int k = 1; k <= in.m_nAuflager && k <= C1StabInput::kMaxAuflager; ++k)
        if (is_equal_rel(in.m_xAuflager[static_cast<size_t>(k)], x)) {
            breite = in.breite[static_cast<size_t>(k)];
            break;
        }
    if (merken) {
        if (m_Auflagerbreite.size() <= static_cast<size_t>(iKnot))
            m_Auflagerbreite.resize(static_cast<size_t>(iKnot) + 1);
        m_Auflagerbreite[static_cast<size_t>(iKnot)] = {&in, x, breite};
    }
    return breite;
}

double C1ZadiXX::GetXAnschnitt(int iStabzug, int iFeld, bool links) {
    const C1StabInput &in = Input("C1ZadiXX::GetXAnschnitt");
    PruefeStabzug(iStabzug, "C1ZadiXX::GetXAnschnitt, unzul. Parameter iStabzug");
    if (iFeld < 0 || iFeld >= MAXFELD)
        return 0.0;
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    if (!zug.imStab[static_cast<size_t>(iFeld)])
        return 0.0;
    const Stab &stab = m_Stab[static_cast<size_t>(iFeld)];
    const double xa = zug.xa[static_cast<size_t>(iFeld)];
    const double xe = zug.xe[static_cast<size_t>(iFeld)];
    // The supports at the member's own end nodes (none at a hinge inside a span).
    const double bL = GetAuflagerBreite(stab.ika) * 0.01;
    const double bR = GetAuflagerBreite(stab.ike) * 0.01;
    // The effective depth at the face is that of the face's tension bars: the top ones (d2) where the beam goes on
    // over the support without a hinge or is restrained there, so that the support carries a hogging moment, else
    // the bottom ones (d1); it is the depth the shear design takes for that moment (EN 1992-1-1, 6.2.1 (8)).
    const auto stuetzmoment = [&](int knoten, int gelenk, double x) {
        if (gelenk > 0)
            return false;
        for (int j = 0; j <= m_iStabMax && j < MAXFELD; ++j) {
            const Stab &s = m_Stab[static_cast<size_t>(j)];
            if (j != iFeld && s.use && ((s.ika == knoten && s.iGelenkA <= 0) || (s.ike == knoten && s.iGelenkE <= 0)))
                return true;
        }
        for (int k = 1; k <= in.m_nAuflager && k <= C1StabInput::kMaxAuflager; ++k)
            if (is_equal_rel(in.m_xAuflager[static_cast<size_t>(k)], x))
                return in.cmy[static_cast<size_t>(k)] != 0.0;
        return false;
    };
    const auto abstand = [&in](double x, bool oben) {
        const C1StabInput::Bewehrung *b = in.GetBewehrung(x);
        return b ? (oben ? b->d2 : b->d1) : 0.0;
    };
    double t = 0.0;
    if (in.Bemetyp == 21)
        t = 0.5;
    else if (in.Bemetyp == 1 || in.Bemetyp == 7)
        t = 1.0;
    if (links) {
        const double rand = xa + bL * 0.5;
        const bool oben = stuetzmoment(stab.ika, stab.iGelenkA, xa);
        const double dL = t != 0.0 ? (GetDStabzug(iStabzug, rand, 1) - abstand(rand, oben)) * 0.01 : 0.0;
        return rand + t * dL;
    }
    const double rand = xe - bR * 0.5;
    const bool oben = stuetzmoment(stab.ike, stab.iGelenkE, xe);
    const double dR = t != 0.0 ? (GetDStabzug(iStabzug, rand, 1) - abstand(rand, oben)) * 0.01 : 0.0;
    return rand - t * dR;
}

void C1ZadiXX::SammleEinzellasten() {
    std::vector<bool> benutzt(static_cast<size_t>(m_nEinzel) + 1, false);
    int g = 0;
    for (int j = 1; j <= m_nEinzel; ++j) {
        if (benutzt[static_cast<size_t>(j)])
            continue;
        ++g;
        const double xj = m_Einzel[static_cast<size_t>(j)].x;
        m_EinzelGruppeFz[static_cast<size_t>(g)] = 0.0;
        m_EinzelGruppeFy[static_cast<size_t>(g)] = 0.0;
        m_EinzelGruppeX[static_cast<size_t>(g)] = m_EinzelGruppeX2[static_cast<size_t>(g)] = xj;
        for (int k = 1; k <= m_nEinzel; ++k) {
            const EinzelLast &e = m_Einzel[static_cast<size_t>(k)];
            if (!is_equal_rel(e.x, xj))
                continue;
            benutzt[static_cast<size_t>(k)] = true;
            double ksi = 0.0;
            double gaO = 0.0;
            double gaU = 0.0;
            m_Komb.GetKsiGamma(1, e.iEinw, 1, &ksi, &gaO, &gaU);
            if (e.pz > 0.0)
                m_EinzelGruppeFz[static_cast<size_t>(g)] += gaO * e.pz;
            if (e.py > 0.0)
                m_EinzelGruppeFy[static_cast<size_t>(g)] += gaO * e.py;
        }
    }
    m_nEinzelGruppen = g;
}
