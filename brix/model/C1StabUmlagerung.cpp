// Moment redistribution between the two design passes: a factor per support and direction within the permissible
// limit, stored per location for the supports of its span, and the redistributed moment of a combination.
#include "brix/design/C1BemessungBeton.h"
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "platform/ResultCaches.h"
#include "statics/C1Feld.h"
#include "statics/C1Traeger.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The clause a redistribution limit of the code follows, as the notes name it. SIA 262 gives no limit that is at
// hand here: DIN 1045-1's stands in for it, and the note says so.
std::string Umlagerungsklausel(int bemetyp, int land) {
    if (bemetyp == 7)
        return "DIN 1045-1, 8.3 (3)";
    if (bemetyp == 21)
        return "DIN 1045-1, 8.3 (3), für SIA 262 angesetzt";
    static const char *const annex[] = {"", " NA (DE)", " NA (F)", " NA (GB)"};
    return std::string("EN 1992-1-1") + (land >= 0 && land <= 3 ? annex[land] : "") + ", 5.5 (4)";
}

// The least factor a code allows at a support for the rotation its section can take: k1 + k2·x/d, never below a
// floor by the steel's ductility. delta 0: the code sets none here.
struct DuktilitaetsGrenze {
    double delta = 0.0;
    bool durchDruckzone = false; // k1 + k2·x/d lies above the floor
    double xdWert = 0.0;
    std::string norm;  // the clause, for the note
    std::string xd;    // the name of x/d in that code
    std::string stahl; // the steel's ductility in that code's words
};

DuktilitaetsGrenze Duktilitaet(int bemetyp, int land, double fck, int dukt, double xd) {
    DuktilitaetsGrenze g;
    const bool normalduktil = dukt == 0; // normal ductility, class A
    const bool hochfest = fck > 50.001;
    const bool deutsch = bemetyp == 7 || bemetyp == 21 || (bemetyp == 1 && land == 1);
    double k1 = 0.0, k2 = 0.0, boden = 0.0;
    if (deutsch) {
        // DIN 1045-1, 8.3 (3) and (4); EN 1992-1-1 German annex, 5.5 (4): from C55/67 on only high-ductility steel
        // may be redistributed.
        k1 = hochfest ? 0.72 : 0.64;
        k2 = 0.8;
        boden = normalduktil ? (hochfest ? 1.0 : 0.85) : (hochfest ? 0.8 : 0.7);
    } else if (bemetyp == 1) {
        // EN 1992-1-1, 5.5 (4) with εcu2 of Table 3.1; the UK annex takes k1 = k3 = 0.4, k2 = k4 = 0.6 +
        // 0.0014/εcu2, the recommended values k1 = 0.44, k3 = 0.54, k2 = k4 = 1.25·(0.6 + 0.0014/εcu2).
        const double ecu2 =
            hochfest ? 0.001 * (2.6 + 35.0 * std::pow((90.0 - std::min(fck, 90.0)) / 100.0, 4)) : 0.0035;
        const double k = 0.6 + 0.0014 / ecu2;
        k1 = land == 3 ? 0.4 : (hochfest ? 0.54 : 0.44);
        k2 = land == 3 ? k : 1.25 * k;
        boden = normalduktil ? 0.8 : 0.7;
    } else {
        return g;
    }
    const double druckzone = k1 + k2 * std::max(xd, 0.0);
    g.delta = std::min(std::max(druckzone, boden), 1.0);
    g.xdWert = xd;
    g.durchDruckzone = druckzone > boden;
    g.norm = Umlagerungsklausel(bemetyp, land);
    const std::string ab = deutsch && hochfest && normalduktil ? " ab C55/67" : "";
    if (bemetyp != 1) {
        g.xd = "xd/d";
        g.stahl = (normalduktil ? "normalduktiler Betonstahl" : "hochduktiler Betonstahl") + ab;
    } else {
        g.xd = "xu/d";
        g.stahl = (normalduktil ? "Betonstahl der Klasse A" : "Betonstahl der Klasse B") + ab;
    }
    return g;
}

// The letter of a bearing as the report names it: A, B, …, Z, AA, …
std::string AuflagerBuchstabe(int n) {
    std::string s;
    while (n > 0) {
        s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return s;
}

// The number of support k of girder G among its bearings: a free end counts none.
int AuflagerNummer(const C1Traeger &G, int k) {
    const int n = G.GetnFeld();
    int nr = 0;
    for (int j = 1; j <= k; ++j)
        if (!((j == 1 && G.GetAufl(1) == 0) || (j == n + 1 && G.GetAufl(n + 1) == 0)))
            ++nr;
    return nr;
}

} // namespace

double C1Stab::DruckzonenHoehe(int iDir, double x, const OrtZustand &z, bool *druckbewehrung) {
    // The bending design of the section at x for the state's moment about the direction's axis alone.
    C1ZadiXX &m = *m_pZadi;
    C1BemessungBeton *beton = m.GetBemessung();
    const double M = iDir == 1 ? z.My : z.Mz;
    C1Quer q1, q2;
    int i1 = 0, i2 = 0;
    if (druckbewehrung)
        *druckbewehrung = false;
    if (!beton || std::fabs(M) < 0.01 || m.GetQuerStabzugX(1, x, q1, q2, i1, i2) == 0 || i1 == 0)
        return 0.0;
    beton->UpdateQuer(q1);
    const int art =
        z.KombNr >= 1 && z.KombNr <= m.m_Komb.mKombAnz ? m.m_Komb.m_Kombination[static_cast<size_t>(z.KombNr)].Art : 0;
    BendingAction a;
    a.N = z.N;
    a.M = M;
    a.situation = art == 2 ? 2 : 1;
    a.axis = iDir;
    BendingResult r;
    beton->CalcBiege(a, r, true);
    // As1 is the bottom steel, As2 the top: the compression face's steel is the one away from the moment's tension.
    if (druckbewehrung)
        *druckbewehrung = (M > 0.0 ? r.As2 : r.As1) > 1e-6;
    return std::isfinite(r.b10) ? std::max(r.b10, 0.0) : 0.0;
}

double C1Stab::UmlagerungsFaktor(int iDir, int k) const {
    const std::vector<double> &f = m_UmlagerungsFaktoren[iDir == 1 ? 0 : 1];
    return k >= 0 && static_cast<size_t>(k) < f.size() ? f[static_cast<size_t>(k)] : 1.0;
}

bool C1Stab::UmlagertHier(int iDir, const Ort &L) {
    if (!m_bUmgelagert || !NimmtTeil(iDir))
        return false;
    const bool F = iDir == 1 ? m_bFeldPositivY : m_bFeldPositivZ;
    const OrtErgebnis &e = L.Erg;
    const double stuetzseite =
        F ? (iDir == 1 ? e.ZustandEMin.My : e.ZustandEMin.Mz) : (iDir == 1 ? e.ZustandEMax.My : e.ZustandEMax.Mz);
    if (!((F ? -1.0 : 1.0) * stuetzseite > 0.01))
        return false;
    const int i = FeldBei(iDir, L.x);
    return i > 0 && (UmlagerungsFaktor(iDir, i) < 1.0 - 1e-9 || UmlagerungsFaktor(iDir, i + 1) < 1.0 - 1e-9);
}

bool C1Stab::HebtFeld(int iDir, const Ort &L) {
    if (!m_bUmgelagert || !NimmtTeil(iDir) || m_pInput->uEingeschraenkt)
        return false;
    const bool F = iDir == 1 ? m_bFeldPositivY : m_bFeldPositivZ;
    const OrtErgebnis &e = L.Erg;
    const double feldseite =
        F ? (iDir == 1 ? e.ZustandEMax.My : e.ZustandEMax.Mz) : (iDir == 1 ? e.ZustandEMin.My : e.ZustandEMin.Mz);
    if (!((F ? 1.0 : -1.0) * feldseite > 0.01))
        return false;
    const int i = FeldBei(iDir, L.x);
    return i > 0 && (UmlagerungsFaktor(iDir, i) < 1.0 - 1e-9 || UmlagerungsFaktor(iDir, i + 1) < 1.0 - 1e-9);
}

bool C1Stab::NimmtTeil(int iDir) const {
    const C1StabInput &in = *m_pInput;
    return iDir == 1 ? in.umlagerungY && in.IstBelastetZ() : in.umlagerungZ && in.IstBelastetY();
}

bool C1Stab::Stuetzmoment(int iDir, int k) const {
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G)
        return false;
    const int n = G->GetnFeld();
    return (k > 1 && k <= n) || (k == 1 && G->GetAufl(1) != 0 && (G->Aufl_1 == 1 || G->Aufl1_cM > 0.0)) ||
           (k == n + 1 && G->GetAufl(n + 1) != 0 && (G->Aufl_n == 1 || G->Aufln_cM > 0.0));
}

double C1Stab::DrehfederAmAuflager(int iDir, int k) const {
    const std::vector<double> &c = m_AuflagerDrehfedern[iDir == 1 ? 0 : 1];
    return k >= 1 && static_cast<size_t>(k) <= c.size() ? c[static_cast<size_t>(k - 1)] : 0.0;
}

double C1Stab::GelenkNebenAuflager(int iDir, int k) const {
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G)
        return std::numeric_limits<double>::quiet_NaN();
    // A hinge releases both bending moments; one at a support of the other girder lies inside this one's span.
    constexpr double kAbstand = 0.001; // m: a hinge closer to a support stands at it
    for (int s : {k - 1, k}) {
        if (s < 1 || s > G->GetnFeld())
            continue;
        const double xa = G->GetXAnf(s), xe = G->GetXEnd(s);
        for (const auto &[x, punkt] : m_Punkte)
            if (punkt.second != 1 && x > xa + kAbstand && x < xe - kAbstand)
                return x;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void C1Stab::ZulUmlagerung(std::vector<double> &dy, std::vector<double> &dz) {
    C1StabInput &in = *m_pInput;
    C1ZadiXX &m = *m_pZadi;
    double kleinstes = 1.0;
    bool berechnet = false;
    m_UmlagerungEingabe = in.uFaktor;
    for (int dir = 1; dir <= 2; ++dir) {
        C1Traeger *G = dir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
        std::vector<double> &delta = dir == 1 ? dy : dz;
        std::vector<std::string> &gruende = m_UmlagerungsGruende[static_cast<size_t>(dir - 1)];
        gruende.clear();
        if (!G || !NimmtTeil(dir))
            continue;
        const int n = G->GetnFeld();
        delta.resize(static_cast<size_t>(n) + 2, 1.0);
        gruende.assign(static_cast<size_t>(n) + 2, std::string());
        // Hogging support moments have the sign opposite to the span moments.
        const double sF = (dir == 1 ? m_bFeldPositivY : m_bFeldPositivZ) ? 1.0 : -1.0;
        for (int k = 1; k <= n + 1; ++k) {
            const double x = G->GetXAufl(k);
            Ort o;
            m.FindOrt(1, x, 0.02, o);
            C1Quer q;
            m.GetQuer(q, 1, x, 1);
            // The bending state the support was designed for; where it sags and other states hog there, the
            // hogging envelope, which is the moment the redistribution lowers.
            OrtZustand zustand = o.Erg.Bewe.SchnittgrBiege;
            double &Mk = dir == 1 ? zustand.My : zustand.Mz;
            const double huelle = dir == 1 ? (sF > 0.0 ? o.Erg.ZustandEMin.My : o.Erg.ZustandEMax.My)
                                           : (sF > 0.0 ? o.Erg.ZustandEMin.Mz : o.Erg.ZustandEMax.Mz);
            if (!(sF * Mk < -0.01) && sF * huelle < -0.01 && std::fabs(huelle) < 1e6)
                Mk = huelle;
            const double M = Mk;
            const auto d = [&q](int i) { return q.Quer.at(static_cast<size_t>(i)); };
            const double B = q.GetB();
            const double D = q.GetD();
            double h = D, b = B;
            switch (q.iQuer) {
            case 1:
                h = dir == 1 ? D : B;
                b = dir == 1 ? B : D;
                break;
            case 2:
                h = dir == 1 ? D : std::max(d(1), d(3));
                b = dir == 1 ? (M >= 0 ? d(1) : d(3)) : std::min(d(2), d(4));
                break;
            case 3:
                h = dir == 1 ? D : d(3);
                b = dir == 1 ? (M >= 0 ? d(4) + d(1) + d(6) : d(3)) : std::min(d(5), d(7));
                break;
            case 4:
                h = dir == 1 ? D : std::max(d(1), d(6));
                b = dir == 1 ? (M >= 0 ? d(1) : d(6)) : std::min(d(2), d(7));
                break;
            case 5:
                h = dir == 1 ? D : std::min(d(4) + d(3), d(2) + d(1));
                b = dir == 1 ? (M >= 0 ? d(2) + d(3) : d(4) + d(3)) : d(5);
                break;
            default:
                // Other shapes: the section's width and depth.
                h = dir == 1 ? D : B;
                b = dir == 1 ? B : D;
                break;
            }
            double delta_k = (100.0 - in.uFaktor) / 100.0;
            if (in.Bemetyp == 1 || in.Bemetyp == 7) {
                const C1BemessungBeton *beton = m.GetBemessung();
                const double fck = beton ? beton->GetFck() : 0.0;
                const int kombArt = zustand.KombNr >= 1 && zustand.KombNr <= m.m_Komb.mKombAnz
                                        ? m.m_Komb.m_Kombination[static_cast<size_t>(zustand.KombNr)].Art
                                        : 0;
                const double gamma = beton ? (kombArt == 2 ? beton->GetGammaCA() : beton->GetGammaCG()) : 1.0;
                const int dukt = beton ? beton->GetBiege_Dukt() : 1;
                // Relative moment in consistent units: MNm against b, h in m and fck in MN/m².
                const double nenner = (b * 0.01) * (h * 0.01) * (h * 0.01) * fck / gamma;
                const double mu = nenner > 0.0 ? std::fabs(M) * 0.001 / nenner : 0.0;
                if (dukt == 0) {
                    if (mu <= 0.23)
                        delta_k = 0.85;
                    else if (mu < 0.3)
                        delta_k = 0.85 + (mu - 0.23) * 2.1428571428571437;
                } else if (fck <= 50.001) {
                    if (mu < 0.07)
                        delta_k = 0.7;
                    else if (mu < 0.3)
                        delta_k = 0.7 + (mu - 0.07) * 1.3043478260869568;
                }
            }
            if (in.uFaktor > 0)
                delta_k = (100.0 - in.uFaktor) / 100.0;
            if (std::fabs(M) < 0.01)
                delta_k = 1.0 - 0.01 * in.uFaktor;
            // Limits of the entered percentage: none where statics alone gives the moment (the support of a
            // cantilever: EN 1992-1-1, 5.5 (1)P; DIN 1045-1, 8.3), none beyond the rotation the section as designed
            // can take (EN 1992-1-1, 5.5 (4); DIN 1045-1, 8.3 (3)).
            const double eingabe = delta_k;
            std::string grund;
            const double drehfeder = DrehfederAmAuflager(dir, k);
            const double gelenk = GelenkNebenAuflager(dir, k);
            if (((k == 1 || k == 2) && G->GetAufl(1) == 0) || ((k == n || k == n + 1) && G->GetAufl(n + 1) == 0)) {
                delta_k = 1.0;
                grund = "Kragarm: Stützmoment statisch bestimmt";
            } else if (drehfeder > 0.9) {
                // A rotational spring stands for the stiffness of a monolithic column: its moment is frame action,
                // which is not redistributed (EN 1992-1-1, 5.5 (6)).
                delta_k = 1.0;
                grund = "Drehfeder am Auflager";
            } else if (!std::isnan(gelenk)) {
                // The moment at a hinge stays 0: the straight line a factor draws over a span does not hold there.
                delta_k = 1.0;
                grund = Text("Gelenk bei x = %.2lf m im Feld neben dem Auflager", {gelenk});
            } else if (const double l1 = k > 1 && k <= n ? G->GetFeldLaenge(k - 1) : 0.0,
                       l2 = k > 1 && k <= n ? G->GetFeldLaenge(k) : 0.0;
                       l1 > 0.0 && l2 > 0.0 && (l1 / l2 < 0.5 - 1e-9 || l1 / l2 > 2.0 + 1e-9)) {
                // The simplified redistribution holds between adjacent spans of 0.5 … 2 times the other's length
                // (EN 1992-1-1, 5.5 (4); DIN 1045-1, 8.3 (3)).
                delta_k = 1.0;
                grund = Text("Stützweitenverhältnis %.2lf m / %.2lf m = %.2lf außerhalb 0.5 bis 2 nach %s",
                             {l1, l2, l1 / l2, Umlagerungsklausel(in.Bemetyp, in.laendercode)});
            } else if (in.Bemetyp == 1 || in.Bemetyp == 7 || in.Bemetyp == 21) {
                C1BemessungBeton *beton = m.GetBemessung();
                bool druckbewehrung = false;
                const double xd =
                    beton && std::fabs(M) >= 0.01 ? DruckzonenHoehe(dir, x, zustand, &druckbewehrung) : 0.0;
                const DuktilitaetsGrenze g =
                    beton && std::fabs(M) >= 0.01
                        ? Duktilitaet(in.Bemetyp, in.laendercode, beton->GetFck(), beton->GetBiege_Dukt(), xd)
                        : DuktilitaetsGrenze{};
                if (delta_k < g.delta) {
                    delta_k = g.delta;
                    grund = (g.durchDruckzone ? g.xd + " = " + plat::Format("%.2lf", {g.xdWert}) : g.stahl) + " nach " +
                            g.norm;
                }
                // A section that needs compression steel has no rotation left to give.
                if (druckbewehrung && delta_k < 1.0) {
                    delta_k = 1.0;
                    grund = "Querschnitt mit Druckbewehrung";
                }
            }
            if (sF * M < -0.001) {
                const double MM = MindestMoment(dir, o, o.Erg.ZustandT.KombNr, o.Erg.ZustandT.KombStr);
                const double r = std::min(std::fabs(MM) / std::fabs(M), 1.0);
                if (r > delta_k && grund.empty())
                    grund = "Mindestbemessungsmoment am Auflagerrand";
                delta_k = std::max(delta_k, r);
            }
            delta[static_cast<size_t>(k)] = delta_k;
            if (delta_k > eingabe + 1e-9)
                gruende[static_cast<size_t>(k)] = grund;
            kleinstes = std::min(kleinstes, delta_k);
            berechnet = true;
        }
    }
    if (in.uFaktor <= 0 && berechnet)
        in.uFaktor = std::max(in.uFaktor, static_cast<int>(100.0 - 100.0 * kleinstes));
}

void C1Stab::UmlagerungsHinweise(const std::vector<double> (&f)[2]) {
    m_UmlagerungsHinweise.clear();
    m_UmlagerungsProzent = {};
    const bool beide = NimmtTeil(1) && NimmtTeil(2);
    for (int dir = 1; dir <= 2; ++dir) {
        const C1Traeger *G = dir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
        if (!G || !NimmtTeil(dir))
            continue;
        const std::vector<double> &fd = f[dir - 1];
        const std::vector<std::string> &gruende = m_UmlagerungsGruende[static_cast<size_t>(dir - 1)];
        double &prozent = m_UmlagerungsProzent[static_cast<size_t>(dir - 1)];
        for (int k = 1; k <= G->GetnFeld() + 1 && static_cast<size_t>(k) < fd.size(); ++k) {
            if (!Stuetzmoment(dir, k))
                continue;
            const double p = 100.0 * (1.0 - fd[static_cast<size_t>(k)]);
            prozent = std::max(prozent, p);
            // Where the percentage used, as the note prints it, falls short of the entered one.
            if (m_UmlagerungEingabe <= 0 || !(p < m_UmlagerungEingabe - 0.05))
                continue;
            const std::string grund = static_cast<size_t>(k) < gruende.size() ? gruende[static_cast<size_t>(k)] : "";
            const std::string lager = AuflagerBuchstabe(AuflagerNummer(*G, k));
            m_UmlagerungsHinweise.push_back(
                beide ? Text("Hinweis: Momentenumlagerung der Momente %s an Auflager %s auf %.1lf %% statt %d %% "
                             "begrenzt (%s)",
                             {dir == 1 ? "My" : "Mz", lager, p, m_UmlagerungEingabe, grund})
                      : Text("Hinweis: Momentenumlagerung an Auflager %s auf %.1lf %% statt %d %% begrenzt (%s)",
                             {lager, p, m_UmlagerungEingabe, grund}));
        }
    }
}

void C1Stab::Umlagerung() {
    if (m_bUmgelagert)
        return;
    C1ZadiXX &m = *m_pZadi;
    std::vector<double> delta[2];
    ZulUmlagerung(delta[0], delta[1]);

    // Span maxima per member number.
    struct Maximum {
        double x = 0.0;
        double M = 0.0;
        int komb = 0;
        std::string state;
    };
    const size_t groesse = static_cast<size_t>(m.m_iStabMax) + 2;
    std::vector<Maximum> maxima[2] = {std::vector<Maximum>(groesse), std::vector<Maximum>(groesse)};
    Ort o;
    for (int r = m.GetOrt(1, "Begin", o); r; r = m.GetOrt(1, "Next", o)) {
        if (!o.MaxFeldM)
            continue;
        int iStab = 0;
        double xs = 0.0;
        m.Stabzug2StabKnoten(1, o.x, iStab, xs);
        for (int dir = 0; dir < 2; ++dir) {
            const bool positiv = dir == 0 ? m_bFeldPositivY : m_bFeldPositivZ;
            int komb = 0;
            std::string s;
            const double M = m.CalcXZ(positiv ? 1 : 2, 1, "STAB", o.iFeld, xs, dir == 0 ? 11 : 12, 1, 1, &komb, &s);
            // The girder's span that holds the location: with a hinge or a node inside a span, members and spans
            // are numbered apart.
            const int feld = FeldBei(dir + 1, o.x);
            if (feld < 0 || static_cast<size_t>(feld) >= groesse)
                continue;
            Maximum &E = maxima[dir][static_cast<size_t>(feld)];
            if (positiv ? M > E.M : M < E.M)
                E = {o.x, M, komb, s};
        }
    }

    std::vector<double> f[2];
    std::array<std::vector<std::string>, 2> &gruende = m_UmlagerungsGruende;
    for (int dir = 0; dir < 2; ++dir) {
        C1Traeger *G = dir == 0 ? m_pTraegerY.get() : m_pTraegerZ.get();
        const int n = G ? G->GetnFeld() : 0;
        f[dir].assign(static_cast<size_t>(n) + 2, 1.0);
        if (!G || !NimmtTeil(dir + 1))
            continue;
        const bool positiv = dir == 0 ? m_bFeldPositivY : m_bFeldPositivZ;
        const int c = dir == 0 ? 11 : 12;
        std::vector<double> MA(static_cast<size_t>(n) + 2, 0.0), ME = MA, MsA = MA, MsE = MA;
        for (int i = 1; i <= n; ++i) {
            const double Li = G->GetFeldLaenge(i);
            const Maximum E = static_cast<size_t>(i) < groesse ? maxima[dir][static_cast<size_t>(i)] : Maximum();
            // The span's ends at the member points that bound it.
            int stabA = 0, stabE = 0;
            double xsA = 0.0, xsE = Li;
            if (!FeldRand(dir + 1, i, false, stabA, xsA) || !FeldRand(dir + 1, i, true, stabE, xsE))
                continue;
            double w[12];
            m.CalcXKomb(E.komb, E.state, "STAB", stabA, xsA, 1, 1, w);
            MA[static_cast<size_t>(i)] = w[c - 1];
            m.CalcXKomb(E.komb, E.state, "STAB", stabE, xsE, 1, 1, w);
            ME[static_cast<size_t>(i)] = w[c - 1];
            int komb = 0;
            std::string s;
            MsA[static_cast<size_t>(i)] = m.CalcXZ(positiv ? 2 : 1, 0, "STAB", stabA, xsA, c, 1, 1, &komb, &s);
            MsE[static_cast<size_t>(i)] = m.CalcXZ(positiv ? 2 : 1, 0, "STAB", stabE, xsE, c, 1, 1, &komb, &s);
        }
        // Hogging support moments have the sign opposite to the span moments; of two, the one of the larger
        // magnitude hogs more.
        const double sF = positiv ? 1.0 : -1.0;
        const auto mehrHogging = [sF](double a, double b) { return sF * a <= sF * b ? a : b; };
        for (int k = 1; k <= n + 1; ++k) {
            const double d = static_cast<size_t>(k) < delta[dir].size() ? delta[dir][static_cast<size_t>(k)] : 1.0;
            double &fk = f[dir][static_cast<size_t>(k)];
            fk = d;
            // The support of a cantilever keeps the moment statics gives it.
            if (((k == 1 || k == 2) && G->GetAufl(1) == 0) || ((k == n || k == n + 1) && G->GetAufl(n + 1) == 0)) {
                fk = 1.0;
                continue;
            }
            double ML = k > 1 ? MsE[static_cast<size_t>(k - 1)] * d : 0.0;
            double MR = k <= n ? MsA[static_cast<size_t>(k)] * d : 0.0;
            if (!m_pInput->uEingeschraenkt) {
                if (k > 1)
                    ML = ME[static_cast<size_t>(k - 1)];
                if (k <= n)
                    MR = MA[static_cast<size_t>(k)];
            }
            double Mred = MR;
            if (std::fabs(ML) > 0.01 && std::fabs(MR) > 0.01)
                Mred = mehrHogging(ML, MR);
            else if (std::fabs(ML) > 0.01)
                Mred = ML;
            const double Ms = k <= n ? MsA[static_cast<size_t>(k)] : MsE[static_cast<size_t>(n)];
            // Only a hogging support moment is redistributed, with the span moments in equilibrium (EN 1992-1-1,
            // 5.5 (4); DIN 1045-1, 8.3 (3)): a support no state hogs (a spring, a settlement, uplift) keeps its
            // moment, and no factor raises one.
            if (!(sF * Ms < -0.01)) {
                fk = 1.0;
                if (Stuetzmoment(dir + 1, k) && std::fabs(Ms) > 0.01)
                    gruende[dir][static_cast<size_t>(k)] = "Stützmoment mit dem Vorzeichen der Feldmomente";
                continue;
            }
            fk = std::min(std::max(Mred / Ms, d), 1.0);
            // Above the permissible factor by the rule itself: restricted, the larger moment of the two sides sets
            // the factor of both; unrestricted, the support keeps at least its moment under the combinations of the
            // largest span moments beside it.
            std::string &grund = gruende[dir][static_cast<size_t>(k)];
            if (fk > d + 1e-9 && grund.empty())
                grund = m_pInput->uEingeschraenkt ? "Momentensprung am Auflager"
                                                  : "Stützmoment der Kombination des größten Feldmoments";
        }
    }
    UmlagerungsHinweise(f);

    // Factor lines per location: the supports at the start and the end of its span.
    int i = 0;
    const auto faktor = [](const std::vector<double> &v, int k) {
        return k >= 0 && static_cast<size_t>(k) < v.size() ? v[static_cast<size_t>(k)] : 1.0;
    };
    for (int r = m.GetOrt(1, "Begin", o); r; r = m.GetOrt(1, "Next", o), ++i) {
        m_pKEST->SetProgress(0);
        // The girder's span that holds the location: with a hinge or a node inside a span, members and spans are
        // numbered apart.
        const int sy = FeldBei(1, o.x), sz = FeldBei(2, o.x);
        m_dMByl.SetPunkt(i, o.x, faktor(f[0], sy));
        m_dMByr.SetPunkt(i, o.x, faktor(f[0], sy + 1));
        m_dMBzl.SetPunkt(i, o.x, faktor(f[1], sz));
        m_dMBzr.SetPunkt(i, o.x, faktor(f[1], sz + 1));
    }
    if (g_DumpDatei) {
        std::fprintf(g_DumpDatei, "\nUmlagerung: Umhüllende für Abminderungsfaktoren\n");
        m_dMByl.Dump(g_DumpDatei, "delta MByl");
        m_dMByr.Dump(g_DumpDatei, "delta MByr");
        m_dMBzl.Dump(g_DumpDatei, "delta MBzl");
        m_dMBzr.Dump(g_DumpDatei, "delta MBzr");
    }
    m_UmlagerungsFaktoren = {f[0], f[1]};
    m_UmlagerungsOrt = {};
    // Built where they are first asked for (AndereAnordnungen).
    for (std::vector<char> &mit : m_TraegerLastfaelle)
        mit.clear();
    m_bUmgelagert = true;
}

const std::vector<char> &C1Stab::TraegerLastfaelle(int iDir) {
    const int dir = iDir == 1 ? 0 : 1;
    std::vector<char> &mit = m_TraegerLastfaelle[static_cast<size_t>(dir)];
    if (!m_bUmgelagert || !mit.empty())
        return mit;
    const C1Traeger *G = dir == 0 ? m_pTraegerY.get() : m_pTraegerZ.get();
    // Without a girder no load case is known to spare it.
    mit.assign(C1Komb::kLastfaelle, G ? 0 : 1);
    if (!G)
        return mit;
    // A load on a span in the girder's direction, a node load inside a span, or a moment at a span's end in the
    // analysis (a load at a free end, an imposed displacement).
    const std::vector<char> &knoten = m_KnotenlastImFeld[static_cast<size_t>(dir)];
    for (size_t lf = 1; lf < mit.size() && lf < knoten.size(); ++lf)
        mit[lf] = knoten[lf];
    for (int s = 1; s <= G->GetnFeld(); ++s) {
        const C1Feld &F = G->GetFeld(s);
        if (!(F.GetLaenge() > 1e-4))
            continue;
        const std::vector<char> last = F.MxLastfaelle(C1Komb::kLastfaelle - 1);
        for (size_t lf = 1; lf < mit.size() && lf < last.size(); ++lf) {
            if (mit[lf] || last[lf]) {
                mit[lf] = 1;
                continue;
            }
            const FeldLastfall e = FeldLastfallVon(iDir, s, static_cast<int>(lf));
            mit[lf] = e.mbA != 0.0 || e.mbE != 0.0;
        }
    }
    return mit;
}

std::vector<std::string> C1Stab::AndereAnordnungen(const Ort &L, int iStab, double xs, int iDir, int iKomb,
                                                   const std::string &state) {
    std::vector<std::string> anordnungen = {state};
    const Kombination *K = m_pZadi->m_Komb.GetKombinationPtr(iKomb);
    const std::vector<char> &mit = TraegerLastfaelle(iDir);
    if (!K || mit.empty())
        return anordnungen;
    // The moment about the other axis that the design takes is linear in the factors of the load cases: each load
    // case of the other axis alone is set on the side that raises it, or that lowers it.
    const int andere = iDir == 1 ? 2 : 1;
    const bool umgelagert = NimmtTeil(andere);
    std::string hoch = state, tief = state;
    for (int j = 1; j <= K->Anz; ++j) {
        const size_t e = static_cast<size_t>(j);
        const int lf = K->Lf.at(e);
        if (lf < 1 || static_cast<size_t>(lf) >= mit.size() || mit[static_cast<size_t>(lf)] ||
            static_cast<size_t>(lf) >= state.size())
            continue;
        double d = 0.0;
        if (umgelagert) {
            std::string s = state;
            s[static_cast<size_t>(lf)] = '1';
            d = UmlagerungsMoment(andere, L, iKomb, s);
            s[static_cast<size_t>(lf)] = '0';
            d -= UmlagerungsMoment(andere, L, iKomb, s);
        } else {
            double w[12] = {};
            m_pZadi->LastfallWerteAmStab(iStab, lf, xs, w);
            d = K->ksi.at(e) * (K->ga_o.at(e) - K->ga_u.at(e)) * w[andere == 1 ? 10 : 11];
        }
        if (d == 0.0)
            continue;
        hoch[static_cast<size_t>(lf)] = d > 0.0 ? '1' : '0';
        tief[static_cast<size_t>(lf)] = d > 0.0 ? '0' : '1';
    }
    for (const std::string *s : {&hoch, &tief})
        if (std::find(anordnungen.begin(), anordnungen.end(), *s) == anordnungen.end())
            anordnungen.push_back(*s);
    return anordnungen;
}

double C1Stab::UmlagerungsMoment(int iDir, const Ort &L, int iKomb, const std::string &state) {
    if (!plat::ResultCachesEnabled()) {
        UmlagerungsLastfaelle speicher;
        return UmlagerungsMoment(iDir, L, iKomb, state, speicher);
    }
    // A location asks several combinations in a row: the load cases' moments at its place stay for the next ask.
    // They come from the girders and the factor lines alone, and CalcTraeger and Umlagerung empty the store. The
    // combination's entries are not kept between asks.
    UmlagerungsLastfaelle &u = m_UmlagerungsOrt[iDir == 1 ? 0 : 1];
    const double M = UmlagerungsMoment(iDir, L, iKomb, state, u);
    u.kombNr = 0;
    return M;
}

int C1Stab::FeldBei(int iDir, double x) {
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G)
        return 0;
    // A few spans: the girder's own scan costs less.
    if (G->GetnFeld() <= 4)
        return G->FeldVon(x);
    FeldGrenzen &t = m_FeldGrenzen[iDir == 1 ? 0 : 1];
    if (!t.gebaut) {
        t.gebaut = true;
        t.geordnet = false;
        t.anf.clear();
        t.end.clear();
        const int n = G->GetnFeld();
        try {
            bool geordnet = true;
            for (int s = 1; s <= n; ++s) {
                t.anf.push_back(G->GetXAnf(s));
                t.end.push_back(G->GetXEnd(s));
                // Each span from its start to its end, and the next one starting at or after its end.
                geordnet =
                    geordnet && t.anf.back() <= t.end.back() && (s == 1 || t.end[t.end.size() - 2] <= t.anf.back());
            }
            t.geordnet = geordnet;
        } catch (...) {
            t.geordnet = false;
        }
    }
    if (!t.geordnet)
        return G->FeldVon(x);
    // Mostly the span of the last ask: x after its start (at the start, the span before may hold x) and up to its end.
    if (t.zuletzt < t.anf.size() && t.anf[t.zuletzt] < x && x <= t.end[t.zuletzt])
        return static_cast<int>(t.zuletzt) + 1;
    // The first span that holds x: the first whose end reaches x, if its start lies at or before x.
    const auto it = std::partition_point(t.end.begin(), t.end.end(), [x](double e) { return !(e >= x); });
    if (it == t.end.end())
        return 0;
    const size_t i = static_cast<size_t>(it - t.end.begin());
    if (!(t.anf[i] <= x))
        return 0;
    t.zuletzt = i;
    return static_cast<int>(i) + 1;
}

C1Stab::FeldLastfall C1Stab::FeldLastfallVon(int iDir, int feld, int lf) {
    FeldLastfall e;
    e.mitLast = 0;
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G || feld < 1 || feld > G->GetnFeld() || lf < 1 || lf > m_pZadi->m_Komb.mLfAnz)
        return e;
    const std::vector<std::vector<char>> &belastet = m_FeldBelastet[iDir == 1 ? 0 : 1];
    const size_t f = static_cast<size_t>(feld), l = static_cast<size_t>(lf);
    // A support's imposed displacement bends every span of the beam, and its moments are large beside those of the
    // loads: the analysis' own value at a point, not the line between the span's ends, keeps the states' sums exact.
    e.mitLast = f < belastet.size() && l < belastet[f].size() ? belastet[f][l] : 1;
    if (m_pZadi->m_Komb.GetLfAuflager(lf) > 0)
        e.mitLast = 1;
    const int c = iDir == 1 ? 10 : 11;
    double w[12] = {};
    int iStab = 0;
    double xs = 0.0;
    if (FeldRand(iDir, feld, false, iStab, xs)) {
        m_pZadi->LastfallWerteAmStab(iStab, lf, xs, w);
        e.mbA = w[c];
    }
    if (FeldRand(iDir, feld, true, iStab, xs)) {
        m_pZadi->LastfallWerteAmStab(iStab, lf, xs, w);
        e.mbE = w[c];
    }
    return e;
}

bool C1Stab::FeldRand(int iDir, int feld, bool ende, int &iStab, double &xs) {
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G || feld < 1 || feld > G->GetnFeld())
        return false;
    // From inside the span: a point moment on a support node lies beyond its ends.
    constexpr double kEps = 1e-9;
    if (ende) {
        if (!m_pZadi->Stabzug2Stab(1, G->GetXEnd(feld) - kEps, iStab, xs))
            return false;
        xs += kEps;
        return true;
    }
    if (!m_pZadi->Stabzug2Stab(1, G->GetXAnf(feld) + kEps, iStab, xs))
        return false;
    xs = xs - kEps < 1e-12 ? 0.0 : xs - kEps;
    return true;
}

double C1Stab::UmlagerungsMoment(int iDir, const Ort &L, int iKomb, const std::string &state,
                                 UmlagerungsLastfaelle &speicher) {
    if (!m_bUmgelagert || iKomb < 1 || !NimmtTeil(iDir))
        return 0.0;
    UmlagerungsLastfaelle &u = speicher;
    if (!(u.x == L.x && u.iDir == iDir)) {
        // A new point: every value of the point goes; the list's memory and the combination's entries stay.
        u.mm.clear();
        u.ma.clear();
        u.me.clear();
        u.F = nullptr;
        u.feld = 0;
        u.xl = 0.0;
        u.iStab = 0;
        u.xs = 0.0;
        u.x = L.x;
        u.iDir = iDir;
        // The factors of the two supports of the span that holds the point: one factor per support, whichever
        // side of it the point lies on.
        const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
        const int i = G ? FeldBei(iDir, L.x) : 0;
        u.g = UmlagerungsFaktor(iDir, i);
        u.h = UmlagerungsFaktor(iDir, i + 1);
        if (i > 0 && m_pZadi->Stabzug2Stab(1, L.x, u.iStab, u.xs)) {
            u.feld = i;
            u.xl = L.x - G->GetXAnf(i);
            u.F = &G->GetFeld(i);
        }
    }
    if (!u.F)
        return 0.0;
    const C1Feld &F = *u.F;
    const Kombination *pk = m_pZadi->m_Komb.GetKombinationPtr(iKomb);
    if (!pk)
        return 0.0;
    const Kombination &k = *pk;
    // Per load case of the span: whether it loads the span and its end moments. The table holds a span of length
    // (MxOhneLast refuses any other).
    std::vector<std::vector<FeldLastfall>> &proFeld = m_FeldLastfaelle[iDir == 1 ? 0 : 1];
    if (proFeld.size() <= static_cast<size_t>(u.feld))
        proFeld.resize(static_cast<size_t>(u.feld) + 1);
    std::vector<FeldLastfall> &tabelle = proFeld[static_cast<size_t>(u.feld)];
    const bool merken = plat::ResultCachesEnabled() && F.GetLaenge() > 1e-4;
    if (merken && tabelle.empty()) {
        tabelle.resize(static_cast<size_t>(C1Komb::kLastfaelle));
        for (size_t lf = 0; lf < tabelle.size(); ++lf)
            tabelle[lf] = FeldLastfallVon(iDir, u.feld, static_cast<int>(lf));
    }
    // The load case of entry j and its factor for the state text ('1' unfavourable).
    const auto eintrag = [&k, &state](int j) {
        const int lf = k.Lf.at(static_cast<size_t>(j));
        const double fak = k.ksi.at(static_cast<size_t>(j)) * (state.at(static_cast<size_t>(lf)) == '1'
                                                                   ? k.ga_o.at(static_cast<size_t>(j))
                                                                   : k.ga_u.at(static_cast<size_t>(j)));
        return std::pair<int, double>(lf, fak);
    };
    // The redistributed moment of a load case at the point, computed once.
    const FeldLastfall *tab = merken ? tabelle.data() : nullptr;
    const size_t nTab = merken ? tabelle.size() : 0;
    // A load case that loads the span: its own moment at the point, as the analysis gives it for the force tables,
    // and the line between the changes the factors make at the span's ends. Any other: the line between its
    // redistributed end moments from the analysis (its moment there, to the single precision the analysis keeps
    // its member results in).
    const int c = iDir == 1 ? 10 : 11;
    const double xi = F.GetLaenge() > 1e-4 ? u.xl / F.GetLaenge() : 0.0;
    const auto moment = [&](size_t lf) {
        double &m = u.mm[lf];
        if (std::isnan(m)) {
            const FeldLastfall e = lf < nTab ? tab[lf] : FeldLastfallVon(iDir, u.feld, static_cast<int>(lf));
            u.ma[lf] = e.mbA;
            u.me[lf] = e.mbE;
            if (!e.mitLast) {
                m = F.MxOhneLast(e.mbA * u.g, e.mbE * u.h, u.xl);
            } else {
                double w[12] = {};
                if (u.suche)
                    w[c] = m_pZadi->LastfallWertAmStab(u.iStab, static_cast<int>(lf), u.xs, c + 1);
                else
                    m_pZadi->LastfallWerteAmStab(u.iStab, static_cast<int>(lf), u.xs, w);
                m = w[c] + (u.g - 1.0) * e.mbA * (1.0 - xi) + (u.h - 1.0) * e.mbE * xi;
            }
        }
        return m;
    };
    // A support moment is redistributed only where it hogs in the state at hand: where the state's moment at an
    // end of the span (the sum of its load cases' end moments) has the sign of the span moments or none, the
    // change that end's factor made is taken back, and its line is the elastic one.
    const double sF = (iDir == 1 ? m_bFeldPositivY : m_bFeldPositivZ) ? 1.0 : -1.0;
    const bool umgelagert = u.g != 1.0 || u.h != 1.0;
    const auto zurueck = [&](double SA, double SB) {
        double r = 0.0;
        if (!(sF * SA < 0.0))
            r -= (u.g - 1.0) * SA * (1.0 - xi);
        if (!(sF * SB < 0.0))
            r -= (u.h - 1.0) * SB * xi;
        return r;
    };
    // Room for every load case a state text names, at once.
    if (u.mm.size() < static_cast<size_t>(C1Komb::kLastfaelle)) {
        u.mm.resize(static_cast<size_t>(C1Komb::kLastfaelle), std::numeric_limits<double>::quiet_NaN());
        u.ma.resize(u.mm.size(), 0.0);
        u.me.resize(u.mm.size(), 0.0);
    }
    double summe = 0.0, SA = 0.0, SB = 0.0;
    const bool wieder = u.kombNr == iKomb && u.komb == pk && u.kombLaenge == state.size() &&
                        std::equal(state.begin(), state.end(), u.kombText.begin());
    if (!wieder) {
        // A combination and state text asked the first time: summed as they come, and remembered.
        u.kombNr = 0;
        u.faktoren.clear();
        u.glieder.clear();
        if (state.size() <= u.kombText.size()) {
            u.kombNr = iKomb;
            u.komb = pk;
            u.kombLaenge = state.size();
            std::copy(state.begin(), state.end(), u.kombText.begin());
        }
        // Every entry within the combination's arrays and every load case within the state text and the memory: the
        // same sum without the checks of each read.
        if (k.Anz < static_cast<int>(k.Lf.size())) {
            const size_t grenze = std::min(state.size(), u.mm.size());
            int j = 1;
            for (; j <= k.Anz; ++j) {
                const size_t e = static_cast<size_t>(j);
                const size_t lf = static_cast<size_t>(k.Lf[e]);
                if (lf >= grenze)
                    break;
                const double fak = k.ksi[e] * (state[lf] == '1' ? k.ga_o[e] : k.ga_u[e]);
                summe += fak * moment(lf);
                SA += fak * u.ma[lf];
                SB += fak * u.me[lf];
            }
            if (j > k.Anz)
                return umgelagert ? summe + zurueck(SA, SB) : summe;
            summe = SA = SB = 0.0;
        }
        for (int j = 1; j <= k.Anz; ++j) {
            const auto [lf, fak] = eintrag(j);
            if (static_cast<size_t>(lf) >= u.mm.size()) {
                u.mm.resize(static_cast<size_t>(lf) + 1, std::numeric_limits<double>::quiet_NaN());
                u.ma.resize(u.mm.size(), 0.0);
                u.me.resize(u.mm.size(), 0.0);
            }
            summe += fak * moment(static_cast<size_t>(lf));
            SA += fak * u.ma[static_cast<size_t>(lf)];
            SB += fak * u.me[static_cast<size_t>(lf)];
        }
        return umgelagert ? summe + zurueck(SA, SB) : summe;
    }
    // Asked again (a span searched place by place): the entries are set up once.
    if (u.faktoren.empty()) {
        u.mmBis = u.mm.size();
        for (int j = 1; j <= k.Anz; ++j) {
            u.faktoren.push_back(eintrag(j));
            u.mmBis = std::max(u.mmBis, static_cast<size_t>(u.faktoren.back().first) + 1);
        }
    }
    if (u.mm.size() < u.mmBis) {
        u.mm.resize(u.mmBis, std::numeric_limits<double>::quiet_NaN());
        u.ma.resize(u.mm.size(), 0.0);
        u.me.resize(u.mm.size(), 0.0);
    }
    // Per span and factors of its ends, each entry with the pieces of its line where its load case has no load on
    // the span: (0 + MA) and (MB − MA), the operations of C1Feld::MxOhneLast before x enters; and the state's
    // moments at the span's ends, which do not depend on x.
    const double g = u.g, h = u.h, xl = u.xl, l = F.GetLaenge();
    if (u.glieder.empty() || u.gliederFeld != &F || std::bit_cast<uint64_t>(u.gliederG) != std::bit_cast<uint64_t>(g) ||
        std::bit_cast<uint64_t>(u.gliederH) != std::bit_cast<uint64_t>(h)) {
        u.glieder.clear();
        u.gliederFeld = &F;
        u.gliederG = g;
        u.gliederH = h;
        u.gliederSA = u.gliederSB = 0.0;
        for (const auto &[lf, fak] : u.faktoren) {
            const size_t i = static_cast<size_t>(lf);
            UmlagerungsLastfaelle::Glied &gl = u.glieder.emplace_back();
            gl.lf = i;
            gl.fak = fak;
            gl.linie = i < nTab && !tab[i].mitLast;
            const FeldLastfall e = i < nTab ? tab[i] : FeldLastfallVon(iDir, u.feld, lf);
            u.gliederSA += fak * e.mbA;
            u.gliederSB += fak * e.mbE;
            if (gl.linie) {
                const double MA = tab[i].mbA * g, MB = tab[i].mbE * h;
                const double m0 = 0.0;
                gl.P = m0 + MA;
                gl.D = MB - MA;
            }
        }
    }
    for (const UmlagerungsLastfaelle::Glied &gl : u.glieder)
        summe += gl.fak * (gl.linie ? gl.P + gl.D * xl / l : moment(gl.lf));
    return umgelagert ? summe + zurueck(u.gliederSA, u.gliederSB) : summe;
}

std::vector<std::pair<int, std::string>> C1Stab::StuetzKombinationen(int iDir, int s) {
    std::vector<std::pair<int, std::string>> kombs;
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G || s < 1 || s > G->GetnFeld())
        return kombs;
    const bool F = iDir == 1 ? m_bFeldPositivY : m_bFeldPositivZ;
    for (double xs0 : {G->GetXAnf(s) + 0.001, G->GetXEnd(s) - 0.001}) {
        int iStab0 = 0;
        double x0 = 0.0;
        if (!m_pZadi->Stabzug2Stab(1, xs0, iStab0, x0))
            continue;
        int komb = 0;
        std::string st;
        m_pZadi->CalcXZ(F ? 2 : 1, 0, "STAB", iStab0, x0, iDir == 1 ? 11 : 12, 1, 1, &komb, &st);
        kombs.emplace_back(komb, st);
    }
    return kombs;
}

void C1Stab::UmlagerungsOrte() {
    if (!m_bUmgelagert)
        return;
    C1ZadiXX &m = *m_pZadi;
    UmlagerungsLastfaelle speicher;
    speicher.suche = true;
    // Each direction that redistributes, on its own girder: about z the spans lie between the supports that hold y.
    for (int dir = 1; dir <= 2; ++dir) {
        const C1Traeger *pG = dir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
        if (!pG || !NimmtTeil(dir))
            continue;
        const C1Traeger &G = *pG;
        const bool F = dir == 1 ? m_bFeldPositivY : m_bFeldPositivZ;
        const double sF = F ? 1.0 : -1.0;
        for (int s = 1; s <= G.GetnFeld(); ++s) {
            const double xa = G.GetXAnf(s), xe = G.GetXEnd(s);
            if (!(xe - xa > 0.02))
                continue;
            // The search depends on the combination and the state text alone: asked at both ends, it runs once.
            int kombVorher = 0;
            std::string stVorher;
            double xVorher = std::numeric_limits<double>::quiet_NaN();
            for (const auto &[kombS, stS] : StuetzKombinationen(dir, s)) {
                const int komb = kombS;
                const std::string &st = stS;
                if (komb < 1)
                    continue;
                if (komb == kombVorher && st == stVorher) {
                    if (!std::isnan(xVorher))
                        m.SetOrtMaxFeldM(1, xVorher, 0);
                    continue;
                }
                kombVorher = komb;
                stVorher = st;
                xVorher = std::numeric_limits<double>::quiet_NaN();
                Ort o;
                const auto moment = [&](double x) {
                    o.x = x;
                    return sF * UmlagerungsMoment(dir, o, komb, st, speicher);
                };
                xVorher = FeldMaximum(xa, xe, moment, plat::ResultCachesEnabled());
                if (!std::isnan(xVorher))
                    m.SetOrtMaxFeldM(1, xVorher, 0);
            }
        }
    }
}

double C1Stab::FeldMaximum(double xa, double xe, const std::function<double(double)> &moment, bool merken) {
    // The span moment of one combination has one peak: a coarse search, then golden sections.
    constexpr int kSchritte = 50;
    const double h = (xe - xa) / kSchritte;
    double xBest = xa, best = 0.0;
    for (int i = 1; i < kSchritte; ++i)
        if (const double M = moment(xa + i * h); M > best) {
            best = M;
            xBest = xa + i * h;
        }
    if (!(best > 0.01))
        return std::numeric_limits<double>::quiet_NaN();
    double a = xBest - h, b = xBest + h;
    constexpr double kGold = 0.6180339887498949;
    // A section mostly meets one of the last two places again, often to the bit: its value is taken again.
    std::array<std::pair<double, double>, 2> zuletzt = {std::pair{std::numeric_limits<double>::quiet_NaN(), 0.0},
                                                        std::pair{std::numeric_limits<double>::quiet_NaN(), 0.0}};
    const auto wert = [&](double x) {
        for (const auto &[xz, Mz] : zuletzt)
            if (merken && std::bit_cast<uint64_t>(xz) == std::bit_cast<uint64_t>(x))
                return Mz;
        return moment(x);
    };
    for (int i = 0; i < 40 && b - a > 1e-5; ++i) {
        const double c = b - kGold * (b - a), d = a + kGold * (b - a);
        const double Mc = wert(c), Md = wert(d);
        zuletzt = {std::pair{c, Mc}, std::pair{d, Md}};
        if (Mc >= Md)
            b = d;
        else
            a = c;
    }
    return 0.5 * (a + b);
}
