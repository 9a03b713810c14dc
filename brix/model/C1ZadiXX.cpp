#include "brix/model/C1ZadiXX.h"

#include "brix/base/C1StabInput.h"
#include "brix/solver/dbm.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The distance of the bars from the face in direction richtung (1 z, 2 y): those of the hogging moment (stuetze:
// d2, dl) or of the sagging one (d1, dr); 0 without a region.
double Randabstand(const C1StabInput::Bewehrung *b, int richtung, bool stuetze) {
    if (!b)
        return 0.0;
    if (richtung == 2)
        return stuetze ? b->dl : b->dr;
    return stuetze ? b->d2 : b->d1;
}

} // namespace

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

bool C1ZadiXX::AnschnittZugOben(int iStabzug, int iFeld, bool links, int richtung) {
    const C1StabInput &in = Input("C1ZadiXX::AnschnittZugOben");
    PruefeStabzug(iStabzug, "C1ZadiXX::AnschnittZugOben, unzul. Parameter iStabzug");
    if (iFeld < 0 || iFeld >= MAXFELD)
        return false;
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    if (!zug.imStab[static_cast<size_t>(iFeld)])
        return false;
    const Stab &stab = m_Stab[static_cast<size_t>(iFeld)];
    const int knoten = links ? stab.ika : stab.ike;
    const int gelenk = links ? stab.iGelenkA : stab.iGelenkE;
    const double x = links ? zug.xa[static_cast<size_t>(iFeld)] : zug.xe[static_cast<size_t>(iFeld)];
    // A direction without loads (its shear comes from torsion alone) has no face in tension: the bars of the
    // smaller d govern, whichever face they lie at.
    if (!(richtung == 2 ? in.IstBelastetY() : in.IstBelastetZ())) {
        const C1StabInput::Bewehrung *b = in.GetBewehrung(x);
        return b && Randabstand(b, richtung, true) >= Randabstand(b, richtung, false);
    }
    // The bars of the hogging moment where the beam goes on over the support without a hinge or is fixed there, so
    // that the support carries one; else those of the sagging moment. A spring leaves the end's moment small:
    // either face may be in tension within d of the face, and the bars of the smaller d govern.
    if (gelenk > 0)
        return false;
    for (int j = 0; j <= m_iStabMax && j < MAXFELD; ++j) {
        const Stab &s = m_Stab[static_cast<size_t>(j)];
        if (j != iFeld && s.use && ((s.ika == knoten && s.iGelenkA <= 0) || (s.ike == knoten && s.iGelenkE <= 0)))
            return true;
    }
    for (int k = 1; k <= in.m_nAuflager && k <= C1StabInput::kMaxAuflager; ++k)
        if (is_equal_rel(in.m_xAuflager[static_cast<size_t>(k)], x)) {
            const double dreh = richtung == 2 ? in.cmz[static_cast<size_t>(k)] : in.cmy[static_cast<size_t>(k)];
            const C1StabInput::Bewehrung *b = in.GetBewehrung(x);
            return dreh < 0.0 || (dreh > 0.0 && b && Randabstand(b, richtung, true) >= Randabstand(b, richtung, false));
        }
    return false;
}

double C1ZadiXX::GetXAnschnitt(int iStabzug, int iFeld, bool links, int richtung) {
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
    const int dir = richtung == 2 ? 2 : 1;
    const auto abstand = [&in, dir](double x, bool oben) { return Randabstand(in.GetBewehrung(x), dir, oben); };
    double t = 0.0;
    if (in.Bemetyp == 21)
        t = 0.5;
    else if (in.Bemetyp == 1 || in.Bemetyp == 7)
        t = 1.0;
    if (links) {
        const double rand = xa + bL * 0.5;
        const bool oben = AnschnittZugOben(iStabzug, iFeld, true, dir);
        const double dL = t != 0.0 ? (GetHoeheStabzug(iStabzug, rand, dir) - abstand(rand, oben)) * 0.01 : 0.0;
        return rand + t * dL;
    }
    const double rand = xe - bR * 0.5;
    const bool oben = AnschnittZugOben(iStabzug, iFeld, false, dir);
    const double dR = t != 0.0 ? (GetHoeheStabzug(iStabzug, rand, dir) - abstand(rand, oben)) * 0.01 : 0.0;
    return rand - t * dR;
}

int C1ZadiXX::NaheEinzellasten(int iStabzug, double x, int iKomb, const std::string &kombStr, int richtung,
                               NaheLast (&lasten)[kMaxNaheLasten]) {
    if (m_nEinzel <= 0)
        return 0;
    // While a location's states are designed, the loads of the place are listed once per direction, and the shear
    // of a state either side of a load is worked out once for both directions.
    AuflagerbereichGemerkt &g = m_AuflagerbereichGemerkt;
    const size_t r = richtung == 1 ? 0 : 1;
    AuflagerbereichGemerkt::Nahe &nahe = g.nahe[r];
    if (!(g.an && nahe.gueltig && nahe.iStabzug == iStabzug && nahe.x == x)) {
        nahe.n = NaheEinzellastenOrte(iStabzug, x, richtung, nahe.lasten, nahe.eps);
        nahe.gueltig = g.an && nahe.n >= 0;
        nahe.iStabzug = iStabzug;
        nahe.x = x;
        nahe.punkteDa = nahe.n > 0;
        for (int i = 0; i < nahe.n && nahe.punkteDa; ++i)
            for (size_t seite = 0; seite < 2; ++seite) {
                const size_t j = 2 * static_cast<size_t>(i) + seite;
                const size_t k = static_cast<size_t>(i);
                nahe.xPunkt[j] = nahe.lasten[k].x + (seite == 0 ? -nahe.eps[k] : nahe.eps[k]);
                nahe.punkteDa = nahe.punkteDa && Stabzug2Stab(iStabzug, nahe.xPunkt[j], nahe.stab[j], nahe.xStab[j]);
            }
    }
    if (nahe.n <= 0)
        return 0;
    AuflagerbereichGemerkt::NaheWerte &werte = g.naheWerte;
    const bool merken = g.an;
    if (merken && !(werte.gueltig && werte.iStabzug == iStabzug && werte.iKomb == iKomb && werte.state == kombStr)) {
        werte.gueltig = true;
        werte.iStabzug = iStabzug;
        werte.iKomb = iKomb;
        werte.state = kombStr;
        werte.n = 0;
    }
    // A state asked the first time: the shears either side of every load at once, where the points keep the load
    // cases of its combination (the first state of a place reads them below, one point at a time).
    if (merken && nahe.punkteDa) {
        std::array<int, 2 * kMaxNaheLasten> stab;
        std::array<double, 2 * kMaxNaheLasten> xStab, xPunkt;
        size_t m = 0;
        for (size_t j = 0; j < 2 * static_cast<size_t>(nahe.n); ++j)
            if (std::find(werte.x.begin(), werte.x.begin() + werte.n, nahe.xPunkt[j]) == werte.x.begin() + werte.n) {
                stab[m] = nahe.stab[j];
                xStab[m] = nahe.xStab[j];
                xPunkt[m++] = nahe.xPunkt[j];
            }
        const size_t frei = werte.x.size() - static_cast<size_t>(werte.n);
        if (m > 0 && m <= frei &&
            KombSchub(iKomb, kombStr, m, stab.data(), xStab.data(), werte.z.data() + werte.n,
                      werte.y.data() + werte.n)) {
            std::copy(xPunkt.begin(), xPunkt.begin() + static_cast<std::ptrdiff_t>(m), werte.x.begin() + werte.n);
            werte.n += static_cast<int>(m);
        }
    }
    // The shear of the state in the direction at xs, from the kept values where they are there.
    const auto schub = [&](double xs) {
        if (merken) {
            for (int i = 0; i < werte.n; ++i)
                if (werte.x[static_cast<size_t>(i)] == xs)
                    return richtung == 1 ? werte.z[static_cast<size_t>(i)] : werte.y[static_cast<size_t>(i)];
            double z = 0.0, y = 0.0;
            CalcXKombStabzugZY(iStabzug, xs, iKomb, kombStr, z, y);
            if (werte.n < static_cast<int>(werte.x.size())) {
                const size_t i = static_cast<size_t>(werte.n++);
                werte.x[i] = xs;
                werte.z[i] = z;
                werte.y[i] = y;
            }
            return richtung == 1 ? z : y;
        }
        return CalcXKombStabzug(iStabzug, xs, iKomb, kombStr, richtung);
    };
    for (int i = 0; i < nahe.n; ++i) {
        const size_t k = static_cast<size_t>(i);
        lasten[i] = nahe.lasten[k];
        // The design value of the load in this combination: the jump of the shear force at it (0 where the state
        // leaves it out; the load stays in the list, so that what the design reads is linear in the load cases).
        lasten[i].P = schub(lasten[i].x - nahe.eps[k]) - schub(lasten[i].x + nahe.eps[k]);
    }
    return nahe.n;
}

int C1ZadiXX::NaheEinzellastenOrte(int iStabzug, double x, int richtung, std::array<NaheLast, kMaxNaheLasten> &lasten,
                                   std::array<double, kMaxNaheLasten> &eps) {
    const C1StabInput &in = Input("C1ZadiXX::NaheEinzellasten");
    int iStab = 0;
    double xs = 0.0;
    if (!Stabzug2Stab(iStabzug, x, iStab, xs))
        return 0;
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    const Stab &stab = m_Stab[static_cast<size_t>(iStab)];
    const double xa = zug.xa[static_cast<size_t>(iStab)];
    const double xe = zug.xe[static_cast<size_t>(iStab)];
    const double L = xe - xa;
    if (!(L > 0.0))
        return 0;
    bool aufStab = false;
    for (int k = 1; k <= m_nEinzel && !aufStab; ++k) {
        const EinzelLast &e = m_Einzel[static_cast<size_t>(k)];
        aufStab = e.iStabzug == iStabzug && e.x > xa && e.x < xe;
    }
    if (!aufStab)
        return 0;
    // Support springs in the direction of the shear and about the axis of its bending.
    const int feder = richtung == 1 ? 2 : 1;
    const int dreh = richtung == 1 ? 4 : 5;
    int n = 0;
    for (const int seite : {1, -1}) {
        const int kNah = seite > 0 ? stab.ika : stab.ike;
        const int kFern = seite > 0 ? stab.ike : stab.ika;
        // A member end without a support (a hinge, a free end) carries no load straight into a support; a far end
        // without one leaves the share of the near support open.
        if (GetAuflagerTyp(kNah, feder) == 0 || GetAuflagerTyp(kFern, feder) == 0)
            continue;
        const double achse = seite > 0 ? xa : xe;
        const double rand = achse + seite * GetAuflagerBreite(kNah) * 0.005;
        // d of the bars of the sagging moment in the direction.
        const double d =
            (GetHoeheStabzug(iStabzug, achse, richtung) - Randabstand(in.GetBewehrung(achse), richtung, false)) * 0.01;
        if (!(d > 0.0))
            continue;
        // The share of a load at α·L from the near support: 1 − α on a simply supported span; where the far end is
        // held against rotation (an interior support, a fixed end) the near support of a pinned end may carry as
        // little as (1 − α)²·(1 + α/2), which is taken then: a smaller share reduces the shear less.
        const bool fernGehalten = GetAuflagerTyp(kFern, feder) == 2 || std::fabs(GetAuflFeder(kFern, dreh)) >= 0.9;
        for (int k = 1; k <= m_nEinzel && n < kMaxNaheLasten; ++k) {
            const EinzelLast &e = m_Einzel[static_cast<size_t>(k)];
            if (e.iStabzug != iStabzug || !(e.x > xa && e.x < xe))
                continue;
            // Loads at one place share one jump of the shear.
            bool schonDa = false;
            for (int j = 0; j < n && !schonDa; ++j)
                schonDa = lasten[static_cast<size_t>(j)].seite == seite &&
                          std::fabs(lasten[static_cast<size_t>(j)].x - e.x) < 1e-6;
            if (schonDa)
                continue;
            const double av = seite * (e.x - rand);
            if (!(av > 0.0) || av > 2.5 * d)
                continue;
            const double alpha = (seite > 0 ? e.x - xa : xe - e.x) / L;
            NaheLast &l = lasten[static_cast<size_t>(n)];
            eps[static_cast<size_t>(n)] = std::min(0.001, 0.25 * std::min(e.x - xa, xe - e.x));
            ++n;
            l.P = 0.0;
            l.x = e.x;
            l.av = av;
            l.d = d;
            l.anteil = fernGehalten ? (1.0 - alpha) * (1.0 - alpha) * (1.0 + 0.5 * alpha) : 1.0 - alpha;
            l.seite = seite;
        }
    }
    // The nearest first, loads at one distance in the order found; each load keeps its half step.
    for (size_t i = 1; i < static_cast<size_t>(n); ++i)
        for (size_t j = i; j > 0 && lasten[j].av < lasten[j - 1].av; --j) {
            std::swap(lasten[j], lasten[j - 1]);
            std::swap(eps[j], eps[j - 1]);
        }
    return n;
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
