// The design passes over the locations of chain 1 and the post-run of each location: redistributed and minimum
// support moments, minimum reinforcement, the envelope of stirrups and torsion reinforcement over the ultimate and
// accidental states, and the placement text of the longitudinal reinforcement.
#include "brix/design/C1BemessungBeton.h"
#include "brix/design/DesignStep.h"
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "platform/Format.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/C1Traeger.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Gives the shear parameter its value back when the designs with another one are done.
struct SchubParameterZurueck {
    double &parameter;
    const double alt;
    ~SchubParameterZurueck() { parameter = alt; }
};

// Stand-ins of the state texts of the basic and the accidental force set in the post-run's shear designs; no state
// text is one control character.
constexpr char kTextT = '\1';
constexpr char kTextA = '\2';

// The shear design takes d, and with it the lever arm z = 0.9·d, from the face its set's moment stretches. One face
// per point and direction serves every state, so that the support zone, the links, VRd,max and the shift al share
// one z: inside a support zone of the direction the face of the support's tension bars (the zone is measured with
// their d); elsewhere the face in tension, and where the states stretch either face, the one with the smaller d
// (the smaller z needs more links and leaves less strut). The sets' moments are given that face's sign; only the
// sign reads into the shear design here (the walk designs no bending, and no chord is inclined).
void SchubZugseite(C1ZadiXX &m, const C1StabInput &in, const Ort &L, OrtErgebnis &W) {
    const C1StabInput::Bewehrung *b = in.GetBewehrung(L.x);
    if (!b)
        return;
    constexpr double kZug = 0.01; // kNm
    const OrtZustand &EMax = L.Erg.ZustandEMax, &EMin = L.Erg.ZustandEMin;
    // 1 the bottom (left) face, -1 the top (right) one. A face no state stretches counts as either.
    const auto seite = [kZug](double max, double min, double abstandPos, double abstandNeg) {
        const bool pos = max > kZug, neg = min < -kZug;
        if (pos == neg)
            return abstandPos >= abstandNeg ? 1 : -1;
        return pos ? 1 : -1;
    };
    int seiteMy = b->d1 != b->d2 ? seite(EMax.My, EMin.My, b->d1, b->d2) : 0;
    int seiteMz = b->dl != b->dr ? seite(EMax.Mz, EMin.Mz, b->dl, b->dr) : 0;
    double xl = 0.0, xr = 0.0;
    int iStab = 0;
    double xs = 0.0;
    // The support's tension bars: the top ones (a negative My) for z, those of a positive Mz (dl) for y.
    if (b->d1 != b->d2 && m.IsXImAuflagerbereich(1, L.x, xl, xr, 1) && m.Stabzug2Stab(1, L.x, iStab, xs))
        seiteMy = m.AnschnittZugOben(1, iStab, L.x <= xl, 1) ? -1 : 1;
    if (b->dl != b->dr && m.IsXImAuflagerbereich(1, L.x, xl, xr, 2) && m.Stabzug2Stab(1, L.x, iStab, xs))
        seiteMz = m.AnschnittZugOben(1, iStab, L.x <= xl, 2) ? 1 : -1;
    // A vanishing moment on the face when the set has none of that sign.
    const auto gib = [](double &M, int s, double extrem) {
        if (s == 0 || M * s > 0.0)
            return;
        M = extrem * s > 0.0 ? extrem : s * 1e-3;
    };
    for (OrtZustand *S : {&W.ZustandT, &W.ZustandA}) {
        gib(S->My, seiteMy, seiteMy > 0 ? EMax.My : EMin.My);
        gib(S->Mz, seiteMz, seiteMz > 0 ? EMax.Mz : EMin.Mz);
    }
}

// The conversions of a printf template in order ("%4.1lf" → 'f'): a translation must keep them.
std::string konversionen(const std::string &t) {
    std::string k;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%')
            continue;
        size_t j = i + 1;
        while (j < t.size() && std::string("-+ #0123456789.lhL").find(t[j]) != std::string::npos)
            ++j;
        if (j < t.size())
            k += t[j];
        i = j;
    }
    return k;
}

// Number of 35 cm spaces along a face of the given length (cm) for the torsion bars between the corners; none
// for a length that is not a number or negative, and a length beyond any beam is cut so the count fits an int.
int StabZwischenraeume(double laenge) {
    if (!(laenge >= 0.0))
        return 0;
    return static_cast<int>((std::min(laenge, 1.0e6) + 0.01) / 35.0);
}

// The faces of the design block (bottom, top, left, right) and the moments their steel was designed for.
constexpr double OrtBewehrung::*kFlaechen[4] = {&OrtBewehrung::Asu, &OrtBewehrung::Aso, &OrtBewehrung::Asl,
                                                &OrtBewehrung::Asr};
constexpr double OrtBewehrung::*kFlaechenMoment[4] = {&OrtBewehrung::MAsu, &OrtBewehrung::MAso, &OrtBewehrung::MAsl,
                                                      &OrtBewehrung::MAsr};

// The forces of a state of combination k at a point from its twelve results (components 1 … 12).
OrtZustand ZustandAusWerten(const double w[12], int k, const std::string &state) {
    return {.My = w[10], .Qz = w[8], .Mz = w[11], .Qy = w[7], .N = w[6], .Mx = w[9], .KombNr = k, .KombStr = state};
}

} // namespace

std::string C1Stab::Text(const std::string &vorlage, std::initializer_list<plat::FormatArg> werte) const {
    std::string t = vorlage;
    if (m_pKEST) {
        const std::string uebersetzt = m_pKEST->LOC_TranslateX(vorlage);
        if (konversionen(uebersetzt) == konversionen(vorlage))
            t = uebersetzt;
    }
    return plat::Format(t, werte);
}

int C1Stab::DesignRoutine(OrtErgebnis &erg, int t, int iKomb, const std::string &state,
                          const DesignStep::SchubUmfeld *umfeld) {
    // The routines fetch the section at erg.x themselves.
    DesignStep schritt(*m_pZadi);
    schritt.SetzeSchubUmfeld(umfeld);
    int status = 0;
    switch (m_pInput->Bemetyp) {
    case 1:
        return schritt.BemessungEC2(1, erg, 1, t, iKomb, state, nullptr, 1, 1, 1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, status);
    case 7:
        return schritt.BemessungDIN1045_1(1, erg, 1, t, iKomb, state, nullptr, 1, 1, 1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                                          status);
    case 21:
        return schritt.BemessungSCBeton(1, erg, 1, t, iKomb, state, nullptr, 1, 1, 1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                                        status);
    default:
        return 0;
    }
}

int C1Stab::Bemessung(int) {
    C1StabInput &in = *m_pInput;
    C1ZadiXX &m = *m_pZadi;
    const int richtungen = (in.IstBelastetZ() ? 1 : 0) + (in.IstBelastetY() ? 1 : 0) + (in.IstTorsion() ? 1 : 0);
    const int modus = richtungen >= 2 || in.m_Ausg.plotZustandAlleRTF || in.m_Ausg.plotZustandAlleXML ? 1 : 0;
    C1Quer q1, q2;
    int i1 = 0, i2 = 0;
    m.GetQuerStabzugX(1, 0.1, q1, q2, i1, i2);
    const double Iy = q1.Iy;
    const double Iz = q1.Iz;

    // Unless every state's lines are asked for, the bending is designed for the states that can govern it; the
    // lines of the governing state get their open faces afterwards.
    const C1BemessungBeton *beton = m.GetBemessung();
    const bool polygon =
        beton && beton->GetBiegeModus() == 1 && (in.Bemetyp == 1 || in.Bemetyp == 7 || in.Bemetyp == 21);
    struct Auswahl {
        C1ZadiXX &m;
        ~Auswahl() {
            m.m_BiegeAuswahl = nullptr;
            m.m_bBiegeInnenAuslassen = false;
        }
    } auswahl{m};
    bool symmetrisch = false; // the section at the location walked
    if (modus == 1 && !in.m_Ausg.plotZustandAlleRTF && !in.m_Ausg.plotZustandAlleXML && plat::GoverningStatesOnly())
        m.m_BiegeAuswahl = [polygon, &symmetrisch](const std::vector<OrtZustand> &z,
                                                   const std::vector<char> &aussergewoehnlich) {
            return MassgebendeZustaende(z, aussergewoehnlich, polygon, symmetrisch);
        };

    // The second pass with no first one before it runs the post-runs after every location's walk, so that every
    // state's lines are there for them; what each needs of its location's walk is kept. The walk leaves the state's
    // stage and, for the minimum support moment's designs, the list of its states.
    struct Gang {
        Ort o;
        int t = 0;
        int stufe = 0;
        bool liste = false;
        C1ZadiX::NachlaufListe zustaende;
    };
    std::vector<Gang> gaenge;
    // The post-run's per-combination tables are made anew in each pass.
    m_SchubMuster.glieder.clear();
    m_SchubMuster.familieVon.clear();
    m_SchubMuster.verbundVon.clear();
    m_SchubMuster.vorlage.gueltig = false;
    m_SchubOrte.clear();
    const bool nachlaufDanach = m_iDurchlauf == 2 && m_nDurchlaeufe == 0;
    // In the single pass whose post-runs design the links of the governing state alone, the report reads no
    // ultimate state's lines but that state's: the walk notes where it met each state, and the governing one gets
    // its lines once it is known.
    struct Nachtragen {
        C1ZadiXX &m;
        ~Nachtragen() { m.LinienNurNachtragen(false); }
    } nachtragen{m};
    const bool linienNachtragen = m.m_BiegeAuswahl && nachlaufDanach && (in.IstBelastetZ() || in.IstTorsion());
    m.LinienNurNachtragen(linienNachtragen);
    // The combinations stay as they are through the design.
    const C1ZadiX::KombinationenFest fest(m);
    Ort o;
    int nr = 0;
    for (int r = m.GetOrt(1, "Begin", o); r; r = m.GetOrt(1, "Next", o), ++nr) {
        m_pKEST->SetProgress(0);
        OrtErgebnis req;
        req.Stabzug = 1;
        req.x = o.x;
        req.sky = m.CalcSkTraeger(1, o.x, 1);
        req.skz = m.CalcSkTraeger(1, o.x, 2);
        req.wert2 = 0.0;
        req.Iy = Iy;
        req.Iz = Iz;
        req.CalcSpannP = req.CalcSpann = req.CalcKnick = req.CalcKipp = req.CalcBT = 0;
        req.CalcVerform = in.m_iBemessSchalter1;
        req.bSchubZ = req.bSchubY = 0;
        m.m_iBemessLauf = in.m_iBemessSchalter2;
        int t = 0;
        const int knot = m.GetiKnotVonX(1, o.x, 0.02);
        if (knot > 0)
            t = std::max(m.GetAuflagerTyp(knot, 1), m.GetAuflagerTyp(knot, 2));
        int bem = 0;
        symmetrisch = polygon && m.m_BiegeAuswahl && DoppeltSymmetrisch(o.x);
        // A minimum or redistributed moment here has the post-run read the walk's states; with redistribution,
        // those of the list too.
        m.m_bNachlaufZustaende = MindestMomentMoeglich(o) || NimmtTeil(1) || NimmtTeil(2);
        m.m_bBiegeInnenAuslassen = m.m_BiegeAuswahl && !(m_bUmgelagert && (NimmtTeil(1) || NimmtTeil(2)));
        m.m_bBiegePolygon = polygon;
        m.m_bBiegeSymmetrisch = symmetrisch;
        m.BemessOrtX(1, modus, 1, 1, &req, 1, t, &bem);
        req.Feldy = req.Feldz = o.iFeld;
        o.Erg = req;
        if (nachlaufDanach) {
            Gang &g = gaenge.emplace_back();
            g.o = o;
            g.t = t;
            g.stufe = m.m_iStufe;
            g.liste = MindestMomentMoeglich(o);
            if (g.liste)
                g.zustaende = m.NachlaufZustaendeNehmen();
            continue;
        }
        NachlaufBeiderSeiten(o, t);
        m.SetOrt(1, o);
        char titel[96];
        std::snprintf(titel, sizeof titel, "nach Bemessung oder Nachweis: Ort=%d,  Iter=%d", nr, 0);
        if (g_TestDatei)
            C1ZadiX::DumpOrtErgebnis(g_TestDatei, o.Erg, titel);
        m.SetOrt(1, o);
    }
    for (Gang &g : gaenge) {
        m_pKEST->SetProgress(0);
        m.m_iStufe = g.stufe;
        if (g.liste)
            m.NachlaufZustaendeSetzen(std::move(g.zustaende));
        NachlaufBeiderSeiten(g.o, g.t);
        m.SetOrt(1, g.o);
    }
    if (linienNachtragen)
        m.LinienNachtragen(1, m.m_iKombMaxAusn, m.m_KombStrMaxAusn);
    if (m.m_BiegeAuswahl)
        m.OffeneFlaechenBemessen(1, m.m_iKombMaxAusn, m.m_KombStrMaxAusn);
    if (!m_SchubOrte.empty())
        MassgebendeSchubLinie();
    if (g_TestDatei)
        std::fprintf(g_TestDatei, "\n\n");
    return 1;
}

void C1Stab::BemessungsNachlauf(Ort &L, int t) {
    C1StabInput &in = *m_pInput;
    C1ZadiXX &m = *m_pZadi;
    int iStab = 0;
    double xs = 0.0;
    if (!m.Stabzug2Stab(1, L.x, iStab, xs))
        return;
    // The designs below ask the support section of this location for every state and both directions.
    struct AuflagerbereichMerken {
        C1ZadiXX &m;
        explicit AuflagerbereichMerken(C1ZadiXX &modell) : m(modell) { m.MerkeAuflagerbereich(true); }
        ~AuflagerbereichMerken() { m.MerkeAuflagerbereich(false); }
    } merken(m);
    // They design the same forces many times over: the design object answers each once.
    const MasqueMerken entwuerfe(m.GetBemessung());
    bemeNachlaufDef rec;
    OrtZustand &T = L.Erg.ZustandT;

    // Redistributed moments for the extreme combinations of My and Mz. Before the redistribution, and about an
    // axis that takes no part in it, each is 0 whatever the combination: it is not searched.
    const auto extrem = [&](int modus, int c, int dir) {
        if (!m_bUmgelagert || !NimmtTeil(dir))
            return 0.0;
        int komb = 0;
        std::string s;
        m.CalcXZ(modus, 0, "STAB", iStab, xs, c, 1, 1, &komb, &s);
        return UmlagerungsMoment(dir, L, komb, s);
    };
    rec.MuyMax = extrem(1, 11, 1);
    rec.MuyMin = extrem(2, 11, 1);
    rec.MuzMax = extrem(1, 12, 2);
    rec.MuzMin = extrem(2, 12, 2);
    const double MUy = UmlagerungsMoment(1, L, T.KombNr, T.KombStr);
    const double MUz = UmlagerungsMoment(2, L, T.KombNr, T.KombStr);
    rec.MMy = MindestMoment(1, L, T.KombNr, T.KombStr);
    rec.MMz = MindestMoment(2, L, T.KombNr, T.KombStr);

    // Restricted redistribution keeps the span's elastic moment, but never below the span moment of the
    // combinations whose support moments were reduced: equilibrium of the redistributed state needs it. Those are
    // the combinations of the extreme support moments at both ends of the location's span.
    const auto stuetzKombinationen = [&](int dir) {
        const C1Traeger *G = dir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
        for (int s = 1; G && s <= G->GetnFeld(); ++s)
            if (G->GetXAnf(s) <= L.x && L.x <= G->GetXEnd(s))
                return StuetzKombinationen(dir, s);
        return std::vector<std::pair<int, std::string>>();
    };
    int stuetzKomb = 0;
    std::string stuetzState;
    const auto stuetzKombMoment = [&](int dir, bool F) {
        if (!in.uEingeschraenkt)
            return 0.0;
        double res = 0.0;
        for (const auto &[komb, st] : stuetzKombinationen(dir)) {
            const double MU = UmlagerungsMoment(dir, L, komb, st);
            if (F ? MU > res : MU < res) {
                res = MU;
                stuetzKomb = komb;
                stuetzState = st;
            }
        }
        return res;
    };
    // The biaxial design takes the span moments of other combinations as states of their own (below), never mixed
    // into the governing state's Mz and N.
    const C1BemessungBeton *beton = m.GetBemessung();
    const bool polygon = !m_bNur1achsig && beton && beton->GetBiegeModus() == 1 &&
                         (m_pInput->Bemetyp == 1 || m_pInput->Bemetyp == 7 || m_pInput->Bemetyp == 21);
    const auto regel = [&](double M, double MU, bool F, int dir, double &umg) {
        double res = M;
        if (std::fabs(MU) > 0.01) {
            if (in.uEingeschraenkt && (F ? M >= 0.0 : M <= 0.0)) {
                const double MS = stuetzKombMoment(dir, F);
                umg = F ? std::max(M, MS) : std::min(M, MS);
                res = polygon ? M : umg;
            } else {
                res = F ? std::max(M, MU) : std::min(M, MU);
                umg = res;
            }
        }
        return res;
    };
    const double resMy = MitMindestMoment(regel(T.My, MUy, m_bFeldPositivY, 1, rec.MyU), rec.MMy);
    const double resMz = MitMindestMoment(regel(T.Mz, MUz, m_bFeldPositivZ, 2, rec.MzU), rec.MMz);
    if (g_DumpDatei)
        std::fprintf(g_DumpDatei,
                     "BemessungsNachlauf: x=%5.2lf, My=%8.2lf, MUy=%8.2lf, MuyMax%8.2lf, MuyMin%8.2lf, MMy=%8.2lf, "
                     "Mz=%8.2lf, MUz=%8.2lf, MuzMax=%8.2lf, MuzMin%8.2lf, MMz=%8.2lf, | resMy=%8.2lf, res.Mz=%8.2lf\n",
                     L.x, T.My, MUy, rec.MuyMax, rec.MuyMin, rec.MMy, T.Mz, MUz, rec.MuzMax, rec.MuzMin, rec.MMz, resMy,
                     resMz);

    const int kombT = T.KombNr;
    const std::string stateT = T.KombStr;
    const double My0 = T.My, Mz0 = T.Mz;
    const bool geaendert = MomentsChanged(T.My, T.Mz, resMy, resMz);
    if (geaendert) {
        T.My = resMy;
        T.Mz = resMz;
    }
    // Every concrete code designs for the moment it prints. Where a minimum support moment applies, every other
    // state of the location takes the one of its own combination too, whether or not the governing state changed.
    // Where the redistribution lowers the support moments, every state's is lowered by the same factor of the
    // support, whichever state governs here.
    if ((geaendert || MindestMomentMoeglich(L) || UmlagertHier(1, L) || UmlagertHier(2, L) || HebtFeld(1, L) ||
         HebtFeld(2, L)) &&
        (m_pInput->Bemetyp == 1 || m_pInput->Bemetyp == 7 || m_pInput->Bemetyp == 21))
        ErneuteBemessung(L, t, My0, Mz0);

    // Design about each axis apart (every design but the free polygon, whether or not z is designed too): the
    // face of the span moments takes its steel from the envelope, whatever state governs T. Redistributed support
    // moments stay in equilibrium with the loads (EN 1992-1-1, 5.5 (1)P): the span moment of the combination that
    // redistributes (restricted), or of the span's extreme combination, is designed there too.
    const bool F = m_bFeldPositivY;
    const double sF = F ? 1.0 : -1.0;
    const OrtZustand &EMaxY = L.Erg.ZustandEMax;
    const OrtZustand &EMinY = L.Erg.ZustandEMin;
    double MFeld = sF * std::max(0.0, sF * (F ? EMaxY.My : EMinY.My));
    if (sF * T.My > 0.0)
        MFeld = sF * std::max(sF * MFeld, sF * T.My);
    if (!polygon && (m_pInput->Bemetyp == 1 || m_pInput->Bemetyp == 7 || m_pInput->Bemetyp == 21)) {
        int komb = 0;
        std::string st;
        double MU = 0.0;
        if (in.uEingeschraenkt) {
            stuetzKombMoment(1, F);
            if (stuetzKomb > 0) {
                komb = stuetzKomb;
                st = stuetzState;
                MU = UmlagerungsMoment(1, L, komb, st);
            }
        } else {
            MU = F ? rec.MuyMax : rec.MuyMin;
            m.CalcXZ(F ? 1 : 2, 0, "STAB", iStab, xs, 11, 1, 1, &komb, &st);
        }
        if (komb > 0 && sF * MU > sF * MFeld + 0.1)
            MFeld = FeldseiteBemessen(L, t, MU, komb, st);
    }
    if (polygon) {
        // Biaxial design: each combination that redistributes (restricted: those of the reduced support moments;
        // else the span's extreme) is designed with its own redistributed My and Mz and its N.
        for (int dir : {1, 2}) {
            if (!NimmtTeil(dir))
                continue;
            const bool Fd = dir == 1 ? m_bFeldPositivY : m_bFeldPositivZ;
            std::vector<std::pair<int, std::string>> kombs;
            if (in.uEingeschraenkt)
                kombs = stuetzKombinationen(dir);
            else {
                kombs.emplace_back(0, std::string());
                m.CalcXZ(Fd ? 1 : 2, 0, "STAB", iStab, xs, dir == 1 ? 11 : 12, 1, 1, &kombs.back().first,
                         &kombs.back().second);
            }
            // Each with every arrangement of the loads that bend about the other axis alone.
            for (const auto &[komb, st] : kombs)
                if (komb > 0 && (Fd ? 1.0 : -1.0) * UmlagerungsMoment(dir, L, komb, st) > 0.01)
                    for (const std::string &s : AndereAnordnungen(L, iStab, xs, dir, komb, st))
                        ZustandBemessen(L, t, komb, s);
        }
    }

    // Minimum reinforcement.
    OrtBewehrung &b = L.Erg.Bewe;
    const double As1 = b.AsGes;
    double Aso = b.Aso;
    double Asu = b.Asu;
    double Asl = b.Asl;
    double Asr = b.Asr;
    const C1StabInput::Bewehrung *R = in.GetBewehrung(L.x);
    const double asmin = R ? R->asmin : 0.0;
    const OrtZustand &Z = b.iSituation == 1 ? L.Erg.ZustandA : L.Erg.ZustandT;
    C1Quer q;
    m.GetQuer(q, 1, L.x, 1);
    const double B = q.GetB();
    const double D = q.GetD();
    const double Ey = q.GetEy();
    const double Ez = q.GetEz();
    const double fctm = in.m_Beton.fctm;
    const double fyk = in.m_StahlBiege.fyk;
    const auto quot = [](double a, double b2) { return b2 != 0.0 ? a / b2 : 0.0; };
    // Minimum reinforcement of one face from the section modulus W, the depth d and the width bt of the tension
    // zone; a zero divisor gives none. German rules: As,min = fctm·W/(0.9·d·fyk) (DIN 1045-1, 13.1.1 (1);
    // EN 1992-1-1 German annex, 9.2.1.1 (1)); EN 1992-1-1 with the recommended values and the French and UK
    // annexes: As,min = 0.26·fctm/fyk·bt·d ≥ 0.0013·bt·d (9.2.1.1 (1)).
    const bool empfohlen = in.Bemetyp == 1 && in.laendercode != 1;
    const auto flaechenMin = [&](double W, double d, double bt) {
        if (empfohlen)
            return d > 0.0 ? std::max(0.26 * quot(fctm, fyk), 0.0013) * bt * d : 0.0;
        return quot(fctm * W, 0.9 * d * fyk);
    };
    // Each direction of bending with its own section: about y the width B and d from the top or bottom, about z
    // the depth D as the width of the tension zone and d from the sides.
    const double AsMinUnten = flaechenMin(quot(q.Iy, Ez), D - q.d1, B);
    const double AsMinOben = flaechenMin(quot(q.Iy, D - Ez), D - q.d2, B);
    const double AsMinLinks = flaechenMin(quot(q.Iz, Ey), B - q.dl, D);
    const double AsMinRechts = flaechenMin(quot(q.Iz, B - Ey), B - q.dr, D);
    // The directions the beam is bent in: about y by loads in z (and a beam without loads), about z by loads in y.
    const bool umY = in.IstBelastetZ() || !in.IstBelastetY();
    const bool umZ = in.IstBelastetY();
    // Every face in tension under any ultimate or accidental combination gets its minimum; without an envelope
    // the faces of the governing state do.
    const OrtZustand &EMax = L.Erg.ZustandEMax;
    const OrtZustand &EMin = L.Erg.ZustandEMin;
    constexpr double kZug = 0.01; // kNm
    bool unten = EMax.My > kZug, oben = EMin.My < -kZug;
    bool links = EMax.Mz > kZug, rechts = EMin.Mz < -kZug;
    if (!(unten || oben || links || rechts)) {
        // No face in tension here (a free end, a hinge): in each direction the beam is bent in, the face its span
        // is in tension on (a load in +z sags with a positive My, one in +y with a negative Mz), the face of the
        // hogging moment on a cantilever.
        unten = umY && Z.My >= 0.0 && !ImKragarm(L.x, 1);
        oben = umY && !unten;
        rechts = umZ && Z.Mz <= 0.0 && !ImKragarm(L.x, 2);
        links = umZ && !rechts;
    }
    const double Asy = std::max(unten ? AsMinUnten : 0.0, oben ? AsMinOben : 0.0);
    const double Asz = std::max(links ? AsMinLinks : 0.0, rechts ? AsMinRechts : 0.0);
    rec.AsMin = std::max(Asy, Asz);
    double AsB = std::max({As1, asmin, rec.AsMin});
    if (m_bNur1achsig) {
        // One-axis: the given minimum on the governing face (of the bending about y, or about z where the beam is
        // bent about z alone), As,min on each face in tension.
        const double AsuAlt = Asu, AsoAlt = Aso, AslAlt = Asl, AsrAlt = Asr;
        double &montage = umY ? (Z.My >= 0.0 ? Asu : Aso) : (Z.Mz <= 0.0 ? Asr : Asl);
        montage = std::max(montage, asmin);
        if (unten)
            Asu = std::max(Asu, AsMinUnten);
        if (oben)
            Aso = std::max(Aso, AsMinOben);
        if (links)
            Asl = std::max(Asl, AsMinLinks);
        if (rechts)
            Asr = std::max(Asr, AsMinRechts);
        AsB = std::max(As1, AsuAlt + AsoAlt + AslAlt + AsrAlt) + (Asu - AsuAlt) + (Aso - AsoAlt) + (Asl - AslAlt) +
              (Asr - AsrAlt);
    } else {
        // The section's bars lie at the corners: a face gets half of the total, so the total is at least twice
        // the largest face minimum.
        AsB = std::max(AsB, 2.0 * rec.AsMin);
    }

    // Shear and torsion over all ultimate and accidental states.
    OrtErgebnis W = L.Erg;
    W.bBiegung = 0;
    W.bSchubZ = in.IstBelastetZ() || in.IstTorsion() ? 1 : 0;
    W.bSchubY = in.IstBelastetY() || in.IstTorsion() ? 1 : 0;
    SchubZugseite(m, in, L, W);
    // Every design copies W's force sets into the design block it writes. The long state texts of the two sets
    // stay out of those copies: each set carries a one-letter stand-in, which tells the kept designs (below) the
    // set a block names.
    const std::string textT = std::move(W.ZustandT.KombStr), textA = std::move(W.ZustandA.KombStr);
    W.ZustandT.KombStr.assign(1, kTextT);
    W.ZustandA.KombStr.assign(1, kTextA);
    double maxZ = 0.0, maxY = 0.0, maxT = 0.0, maxAusn = 0.0, tRdMax = 0.0;
    // The shear message of the point: the first state whose check fails, else the first note (status 1).
    int iMeldSchub = 0;
    std::string sMeldSchub;
    C1ZadiX::ZustandsAuswahl auswahl;
    auswahl.ecken = {9, 8, 10};
    auswahl.extreme = {8, 9, 10};
    auswahl.eckenGebrauch.clear();
    auswahl.extremeGebrauch.clear();
    auswahl.nurGelesene = true;
    // The second pass adds each designed state's stirrups to its state lines: the states that have lines are
    // designed as well, so the lines get the points the walk over every state gives them.
    // The combinations that have lines of chain 1 are marked once per location (the walk below adds no lines),
    // so that the states of the others are passed over without a look-up.
    std::vector<char> mitLinien;
    const auto art = [&m](int k) {
        return k >= 1 && k < 1500 && k <= m.m_Komb.mKombAnz ? m.m_Komb.m_Kombination[static_cast<size_t>(k)].Art : 0;
    };
    if (m_iDurchlauf == 2 && plat::GoverningStatesOnly())
        auswahl.auchDiese = [&m, &mitLinien, &art](int k, const std::string &s) {
            if (art(k) != 1 && art(k) != 2)
                return false;
            if (mitLinien.empty()) {
                mitLinien.assign(static_cast<size_t>(m.m_Komb.mKombAnz) + 2, 0);
                for (const auto &[key, d] : m.ZustandsL())
                    if (key.k0 == 1 && key.k3 == 1 && key.k1 >= 0 && key.k1 <= m.m_Komb.mKombAnz)
                        mitLinien[static_cast<size_t>(key.k1)] = 1;
            }
            return k >= 0 && mitLinien[static_cast<size_t>(k)] && m.FindeZustandsL(1, k, 1, s) != nullptr;
        };
    // The first pass's stirrups are read by nobody but the developer listings: the second pass designs every
    // location afresh after the redistribution. A pass that designs no stirrups needs no states.
    const bool schubBemessen = m_iDurchlauf > 1 || g_TestDatei || g_DumpDatei;
    // Where the report reads no state's lines but the governing state's, a state is designed only where no earlier
    // state of its kind matches or exceeds it in every force the design reads: it would change nothing the walk
    // keeps. The fronts below then hold every state that can govern: each vertex of the list is matched or exceeded
    // in each direction by a state of a front, so the list is not made. The governing state's links are designed
    // along the whole beam once it is known (MassgebendeSchubLinie).
    const bool nurNeue = schubBemessen && m_iDurchlauf == 2 && W.bSchubZ && NurMassgebendeLinie();
    if ((schubBemessen || !plat::GoverningStatesOnly()) && !nurNeue)
        m.GetSchnittgrKombListe(iStab, xs, 1, 1, auswahl, m_Zustaende);
    else
        m_Zustaende.clear();
    // The list holds per combination the vertices of its states' forces; the design's largest links may lie on a
    // state inside that hull (the strut angle and the shear at the other section bend the design's level sets).
    // The states of the Pareto fronts of the forces the design reads join them, and the state of the largest
    // utilisation so far, whose lines the report draws.
    // Makes the list of states again (a walk with slack that must be made without).
    std::function<void()> listeMachen;
    if (schubBemessen && (W.bSchubZ || W.bSchubY)) {
        const DesignStep::Auflagerbereiche imAuflager = DesignStep::Bereiche(m, 1, W.x, W.bSchubZ != 0, W.bSchubY != 0);
        DesignStep andere(m);
        listeMachen = [&, imAuflager, andere]() mutable {
            SchubMusterErgaenzen(
                m, iStab, xs, W.bSchubZ != 0, W.bSchubY != 0,
                [&](int k, const std::string &s, double a[2]) {
                    double zy[2] = {0.0, 0.0};
                    andere.SchubAndererStelleZY(1, W.x, imAuflager, k, s, W.bSchubZ != 0, W.bSchubY != 0, zy);
                    a[0] = zy[0];
                    a[1] = zy[1];
                },
                {m.m_iKombMaxAusn, m.m_KombStrMaxAusn}, m_Zustaende, m_SchubMuster,
                nurNeue ? &m_SchubKraefte : nullptr);
        };
        listeMachen();
    }
    // The five forces of each state of the list where it holds only the states to design.
    const std::vector<schubmuster::Kraefte> &kraefte = m_SchubKraefte;
    // A state's forces into its set: those of the list, or eigene (Qz, Qy, Mx first) where given.
    const auto setze = [&](const C1ZadiX::Lastzustand &z, const schubmuster::Kraefte *eigene = nullptr) {
        OrtZustand &S = art(z.iKomb) == 1 ? W.ZustandT : W.ZustandA;
        S.Qz = eigene ? (*eigene)[0] : z.w[8];
        S.Qy = eigene ? (*eigene)[1] : z.w[7];
        S.Mx = eigene ? (*eigene)[2] : z.w[9];
        m.m_iStufe = z.iStufe;
    };
    // The designs of the walks below, by number. Many states of a location repeat the inputs of another's shear
    // design: each set of inputs is designed once. The rest of what the design reads is the location's and stays
    // through both walks; of the design block it reads only the fields SchubEingaben names, and writes the others.
    const bool gleicheEinmal = plat::ResultCachesEnabled();
    const DesignStep::Auflagerbereiche auflager = gleicheEinmal
                                                      ? DesignStep::Bereiche(m, 1, W.x, W.bSchubZ != 0, W.bSchubY != 0)
                                                      : DesignStep::Auflagerbereiche();
    DesignStep schritt(m);
    std::vector<SchubEntwurf> &schubEntwuerfe = m_SchubEntwuerfe;
    std::vector<SchubSchluessel> &schluessel = m_SchubSchluessel;
    std::vector<uint32_t> &plaetze = m_SchubPlaetze; // open addressing: number of the design + 1, 0 when free
    size_t nEntwuerfe = 0;
    // The slots for the list's states, emptied.
    const auto plaetzeAnlegen = [&] {
        if (!gleicheEinmal)
            return;
        size_t n = 16;
        while (n < 4 * m_Zustaende.size())
            n *= 2;
        plaetze.assign(n, 0);
    };
    plaetzeAnlegen();
    const auto uebernimm = [&W](const SchubEntwurf &e) {
        W.Bewe.smaxl = e.smaxl;
        W.Bewe.SchubT8 = e.SchubT8;
        W.Bewe.Versatz = e.Versatz;
        W.Bewe.VersatzZ = e.VersatzZ;
        W.Bewe.VersatzY = e.VersatzY;
        W.Bewe.HebelarmZ = e.HebelarmZ;
        W.Bewe.HebelarmY = e.HebelarmY;
    };
    const auto satz = [](const OrtZustand &z) {
        const char c = z.KombStr.size() == 1 ? z.KombStr[0] : '\0';
        return SchubEntwurf::Satz{c == kTextT ? 0 : c == kTextA ? 1 : -1, z.Qz, z.Qy, z.Mx};
    };
    const auto merke = [&satz](SchubEntwurf &e, const OrtBewehrung &w) {
        e.aswz = w.aswz;
        e.aswy = w.aswy;
        e.AsT = w.AsT;
        e.SchubAusnutzung = w.SchubAusnutzung;
        e.SchubT13 = w.SchubT13;
        e.Druckstrebenwinkel = w.Druckstrebenwinkel;
        e.DruckstrebenwinkelFlach = w.DruckstrebenwinkelFlach;
        e.smaxl = w.smaxl;
        e.SchubT8 = w.SchubT8;
        e.Versatz = w.Versatz;
        e.VersatzZ = w.VersatzZ;
        e.VersatzY = w.VersatzY;
        e.HebelarmZ = w.HebelarmZ;
        e.HebelarmY = w.HebelarmY;
        e.SchubT0Z = w.SchubT0Z;
        e.SchubT0Y = w.SchubT0Y;
        e.VRdmaxZ = w.VRdmaxZ;
        e.VRdmaxY = w.VRdmaxY;
        e.SchubT14Z = w.SchubT14Z;
        e.SchubT14Y = w.SchubT14Y;
        e.iMeldSchub = w.iMeldSchub;
        e.sMeldSchub = w.sMeldSchub;
        e.schubZ = satz(w.SchnittgrSchubZ);
        e.schubY = satz(w.SchnittgrSchubY);
        e.torsion = satz(w.SchnittgrTorsion);
    };
    // What the design of a state reads beside its forces: the place's part is the same for every state.
    DesignStep::SchubUmfeld umfeld{1, W.x, 0, nullptr, auflager, {W.bSchubZ != 0, W.bSchubY != 0}, {0.0, 0.0}};
    std::vector<std::array<double, 2>> &andersVon = m_SchubAndersVon;
    std::vector<char> &andersGefragt = m_SchubAndersGefragt;
    andersVon.resize(m_Zustaende.size());
    andersGefragt.assign(m_Zustaende.size(), 0);
    const auto bemesse = [&](const C1ZadiX::Lastzustand &z, size_t i, const schubmuster::Kraefte *eigene = nullptr) {
        setze(z, eigene);
        W.Bewe.iMeldSchub = 0;
        W.Bewe.sMeldSchub.clear();
        uint32_t *platz = nullptr;
        if (gleicheEinmal) {
            umfeld.iKomb = z.iKomb;
            umfeld.kombStr = &z.state;
            // The walk that made the list asked the same for each of its states; a state designed twice (under
            // torsion) asks once.
            if (eigene) {
                umfeld.anders[0] = (*eigene)[3];
                umfeld.anders[1] = (*eigene)[4];
            } else if (nurNeue) {
                umfeld.anders[0] = kraefte[i][3];
                umfeld.anders[1] = kraefte[i][4];
            } else if (i < andersVon.size() && andersGefragt[i]) {
                umfeld.anders[0] = andersVon[i][0];
                umfeld.anders[1] = andersVon[i][1];
            } else {
                schritt.SchubAndererStelleZY(1, W.x, auflager, z.iKomb, z.state, W.bSchubZ, W.bSchubY, umfeld.anders);
                if (i < andersVon.size()) {
                    andersVon[i] = {umfeld.anders[0], umfeld.anders[1]};
                    andersGefragt[i] = 1;
                }
            }
            const SchubSchluessel k = SchubEingaben(W, umfeld.anders, m.m_dSchubParameter, m.m_iStufe);
            if (4 * (nEntwuerfe + 1) > plaetze.size()) {
                // More designs than the slots were made for (a walk with slack designs each state several times):
                // twice the slots, every design in its place again.
                plaetze.assign(2 * plaetze.size(), 0);
                for (size_t e = 0; e < nEntwuerfe; ++e)
                    for (size_t h = SchubSchluesselHash()(schluessel[e]);; ++h)
                        if (uint32_t &frei = plaetze[h & (plaetze.size() - 1)]; frei == 0) {
                            frei = static_cast<uint32_t>(e + 1);
                            break;
                        }
            }
            for (size_t h = SchubSchluesselHash()(k);; ++h) {
                platz = &plaetze[h & (plaetze.size() - 1)];
                if (*platz == 0)
                    break;
                if (schluessel[*platz - 1] == k) {
                    uebernimm(schubEntwuerfe[*platz - 1]);
                    return static_cast<size_t>(*platz - 1);
                }
            }
            if (schluessel.size() > nEntwuerfe)
                schluessel[nEntwuerfe] = k;
            else
                schluessel.push_back(k);
        }
        DesignRoutine(W, t, z.iKomb, z.state, gleicheEinmal ? &umfeld : nullptr);
        if (schubEntwuerfe.size() <= nEntwuerfe)
            schubEntwuerfe.emplace_back();
        merke(schubEntwuerfe[nEntwuerfe], W.Bewe);
        if (platz)
            *platz = static_cast<uint32_t>(nEntwuerfe + 1);
        return nEntwuerfe++;
    };
    // Under torsion the point's links and longitudinal steel are one truss for every state: a first walk finds the
    // steepest strut angle any state chooses for itself, which every state admits, and the states are designed
    // with it.
    const auto mitTorsion = [&] {
        return schubBemessen && std::any_of(m_Zustaende.begin(), m_Zustaende.end(), [&](const auto &z) {
                   return (art(z.iKomb) == 1 || art(z.iKomb) == 2) && std::fabs(z.w[9]) > 0.01;
               });
    };
    // Where the list holds raised forces (a walk with slack), the states raised choose an angle at least as steep as
    // any state's: the links take it. The longitudinal torsion steel, which a steeper angle makes smaller, takes the
    // steepest angle the listed states choose with their own forces, which none exceeds.
    bool gehoben = nurNeue && m_SchubMuster.grob && m_SchubMuster.genau.size() == m_Zustaende.size();
    double thetaEigene = 0.0;
    // With raised forces the steel is never less than the walk over every state gives (larger forces, under torsion
    // the steeper angle for the links and the flatter for the longitudinal steel); with the states' own forces and
    // the angles the other way round it is never more. The raised design stands where the two lie within 0.9 %.
    const auto schrankeEng = [&](bool torsionHier) {
        const OrtErgebnis Wvor = W;
        const double alt = m.m_dSchubParameter;
        // Per listed state its design with the raised (or its own) forces at the angle parameter.
        const auto entwurfVon = [&](size_t i, bool eigene, double parameter) -> const SchubEntwurf & {
            m.m_dSchubParameter = parameter;
            const size_t nr = bemesse(m_Zustaende[i], i, eigene ? &m_SchubMuster.genau[i] : nullptr);
            m.m_dSchubParameter = alt;
            return schubEntwuerfe[nr];
        };
        std::vector<size_t> zustaende;
        for (size_t i = 0; i < m_Zustaende.size(); ++i)
            if (art(m_Zustaende[i].iKomb) == 1 || art(m_Zustaende[i].iKomb) == 2)
                zustaende.push_back(i);
        // The largest value wert gives over the raised designs, and the largest over the own forces' designs of the
        // few states whose raised designs give most: any of them bounds the walk over every state from below.
        constexpr size_t kOben = 16;
        std::vector<std::pair<double, size_t>> folge;
        const auto groesste = [&](const auto &wert, double pGehoben, double pEigene) {
            folge.clear();
            for (const size_t i : zustaende)
                folge.emplace_back(wert(entwurfVon(i, false, pGehoben)), i);
            const size_t n = std::min(kOben, folge.size());
            std::partial_sort(folge.begin(), folge.begin() + static_cast<std::ptrdiff_t>(n), folge.end(),
                              [](const auto &x, const auto &y) { return x.first > y.first; });
            double unten = 0.0;
            for (size_t j = 0; j < n; ++j)
                unten = std::max(unten, wert(entwurfVon(folge[j].second, true, pEigene)));
            return std::pair{n > 0 ? folge[0].first : 0.0, unten};
        };
        const auto z = [](const SchubEntwurf &e) { return e.aswz; };
        const auto y = [](const SchubEntwurf &e) { return e.aswy; };
        const auto t = [](const SchubEntwurf &e) { return e.AsT; };
        const auto winkel = [](const SchubEntwurf &e) { return e.Druckstrebenwinkel; };
        double pSteil = alt, pFlach = alt;
        if (torsionHier) {
            const auto [steil, flach] = groesste(winkel, alt, alt);
            pSteil = steil > 0.0 ? steil : alt;
            pFlach = flach > 0.0 ? flach : alt;
            thetaEigene = flach;
        }
        const auto eng = [](const std::pair<double, double> &g) {
            return std::isfinite(g.first) && g.first <= 1.009 * g.second + 1e-6;
        };
        const bool ja =
            eng(groesste(z, pSteil, pFlach)) && eng(groesste(y, pSteil, pFlach)) && eng(groesste(t, pFlach, pSteil));
        W = Wvor;
        return ja;
    };
    while (gehoben && !schrankeEng(mitTorsion())) {
        // The design here moves too much within the slack: the list is made again with a smaller one, then without.
        // An exact walk whose fronts passed their bound raises its states by a raster far coarser than the slack:
        // the smaller slack's list stands then.
        ++m_SchubMuster.schlupfStufe;
        listeMachen();
        const bool zurueck = !m_SchubMuster.grob && m_SchubMuster.ueberGrenze && m_SchubMuster.schlupfStufe > 1;
        if (zurueck) {
            --m_SchubMuster.schlupfStufe;
            listeMachen();
        }
        gehoben = m_SchubMuster.grob && m_SchubMuster.genau.size() == m_Zustaende.size();
        thetaEigene = 0.0;
        nEntwuerfe = 0;
        plaetzeAnlegen();
        andersVon.resize(m_Zustaende.size());
        andersGefragt.assign(m_Zustaende.size(), 0);
        if (zurueck)
            break;
    }
    m_SchubMuster.schlupfStufe = 0;
    const bool torsion = mitTorsion();
    double theta = 0.0;
    const OrtErgebnis W0 = W;
    // Only the entries of ultimate and accidental states are written and read.
    const size_t nErste = torsion ? m_Zustaende.size() : 0;
    std::vector<size_t> &erste = m_ErsteBewehrung;
    if (erste.size() < nErste)
        erste.resize(nErste);
    for (size_t i = 0; i < nErste; ++i)
        if (art(m_Zustaende[i].iKomb) == 1 || art(m_Zustaende[i].iKomb) == 2) {
            erste[i] = bemesse(m_Zustaende[i], i);
            theta = std::max(theta, schubEntwuerfe[erste[i]].Druckstrebenwinkel);
        }
    W = W0;
    // A state whose designs all chose that angle keeps its first design.
    const auto wieErste = [&](size_t i) {
        return i < nErste && schubEntwuerfe[erste[i]].Druckstrebenwinkel == theta &&
               schubEntwuerfe[erste[i]].DruckstrebenwinkelFlach == theta;
    };
    const SchubParameterZurueck winkel{m.m_dSchubParameter, m.m_dSchubParameter};
    if (theta > 0.0)
        m.m_dSchubParameter = theta;
    // The designs that govern shear in z and in y, and the force set of the largest utilisation.
    const SchubEntwurf keiner;
    const size_t kKeiner = std::numeric_limits<size_t>::max();
    size_t gz = kKeiner, gy = kKeiner;
    SchubEntwurf::Satz Ta;
    const auto entwurf = [&](size_t nr) -> const SchubEntwurf & { return nr == kKeiner ? keiner : schubEntwuerfe[nr]; };
    std::vector<size_t> &nummern = m_SchubNummern;
    nummern.clear();
    for (size_t i = 0; i < m_Zustaende.size(); ++i) {
        const C1ZadiX::Lastzustand &z = m_Zustaende[i];
        const int k = z.iKomb;
        if (art(k) != 1 && art(k) != 2)
            continue;
        if (!schubBemessen) {
            setze(z);
            continue;
        }
        size_t nr = 0;
        if (wieErste(i)) {
            setze(z);
            nr = erste[i];
            uebernimm(schubEntwuerfe[nr]);
        } else {
            nr = bemesse(z, i);
        }
        const SchubEntwurf &wb = schubEntwuerfe[nr];
        if (wb.iMeldSchub > 0 && (iMeldSchub == 0 || (iMeldSchub == 1 && wb.iMeldSchub != 1))) {
            iMeldSchub = wb.iMeldSchub;
            sMeldSchub = wb.sMeldSchub;
        }
        nummern.push_back(nr);
        maxZ = std::max(maxZ, wb.aswz);
        maxY = std::max(maxY, wb.aswy);
        const bool eigenerWinkel = gehoben && thetaEigene > 0.0 && thetaEigene < theta;
        if (!eigenerWinkel)
            maxT = std::max(maxT, wb.AsT);
        if (wb.SchubAusnutzung > maxAusn) {
            maxAusn = wb.SchubAusnutzung;
            tRdMax = wb.SchubT13;
            Ta = wb.torsion;
        }
        if (m_iDurchlauf == 2 && !nurNeue && !m_bRechtsDerLast) {
            if (ZustandsLSatz *d = m.FindeZustandsL(1, k, 1, z.state)) {
                // The locations 1 mm either side of a support are two points of the line.
                const double buegel[3] = {wb.aswz, wb.aswy, wb.AsT};
                d->AddSchub(L.x, buegel);
            }
        }
        // Last: a new design may move the designs' list, which wb reads.
        if (eigenerWinkel) {
            m.m_dSchubParameter = thetaEigene;
            maxT = std::max(maxT, schubEntwuerfe[bemesse(z, i)].AsT);
            m.m_dSchubParameter = theta;
        }
    }
    // The states that govern the links in z and in y, by their designs.
    const auto massgebend = [&](auto wahl) {
        m_SchubWahl.clear();
        for (const size_t nr : nummern)
            m_SchubWahl.push_back(wahl(schubEntwuerfe[nr]));
        const size_t i = GoverningShearState(m_SchubWahl);
        return i < nummern.size() ? nummern[i] : kKeiner;
    };
    gz = massgebend([](const SchubEntwurf &e) { return SchubWahl{e.aswz, e.schubZ.Qz, e.schubZ.Mx}; });
    gy = massgebend([](const SchubEntwurf &e) { return SchubWahl{e.aswy, e.schubY.Qy, e.schubY.Mx}; });
    if (nurNeue && !m_bRechtsDerLast)
        m_SchubOrte.push_back({L.x, iStab, xs, t, W0, torsion, theta, winkel.alt});
    b.aswz = maxZ;
    b.aswy = maxY;
    b.AsT = maxT;
    b.SchubAusnutzung = maxAusn;
    b.SchubT13 = tRdMax;
    // A force set as the design block named it: the location's basic or accidental set with the state's forces,
    // or the one the location's own block held.
    const auto zustand = [&](const SchubEntwurf::Satz &s, const OrtZustand &eigener) {
        if (s.quelle == -2)
            return OrtZustand{};
        OrtZustand z = s.quelle == -1 ? eigener : s.quelle == 0 ? W0.ZustandT : W0.ZustandA;
        if (s.quelle >= 0)
            z.KombStr = s.quelle == 0 ? textT : textA;
        z.Qz = s.Qz;
        z.Qy = s.Qy;
        z.Mx = s.Mx;
        return z;
    };
    const SchubEntwurf &Gz = entwurf(gz), &Gy = entwurf(gy);
    b.SchnittgrTorsion = zustand(Ta, W0.Bewe.SchnittgrTorsion);
    b.Druckstrebenwinkel = theta;
    b.SchnittgrSchubZ = zustand(Gz.schubZ, W0.Bewe.SchnittgrSchubZ);
    b.SchnittgrSchubY = zustand(Gy.schubY, W0.Bewe.SchnittgrSchubY);
    b.smaxl = min_positiv(Gz.smaxl, Gy.smaxl);
    b.SchubT8 = min_positiv(Gz.SchubT8, Gy.SchubT8);
    b.SchubT0Z = Gz.SchubT0Z;
    b.SchubT0Y = Gy.SchubT0Y;
    b.VRdmaxZ = Gz.VRdmaxZ;
    b.VRdmaxY = Gy.VRdmaxY;
    b.SchubT14Z = Gz.SchubT14Z;
    b.SchubT14Y = Gy.SchubT14Y;
    b.Versatz = std::max(Gz.Versatz, Gy.Versatz);
    b.VersatzZ = Gz.VersatzZ;
    b.HebelarmZ = Gz.HebelarmZ;
    b.VersatzY = Gy.VersatzY;
    b.HebelarmY = Gy.HebelarmY;
    if (iMeldSchub > 0) {
        b.iMeldSchub = iMeldSchub;
        b.sMeldSchub = sMeldSchub;
    }

    // Placement text by the region's form code; only the second pass keeps the record that holds it. Along the
    // top and bottom faces the bars lie between the side distances, along the sides between the top and bottom ones.
    if (m_iDurchlauf > 1)
        Verlegetext(B - q.dl - q.dr, D - q.d1 - q.d2, R ? R->form : 0, maxT, AsB, Asu, Aso, rec, Asl, Asr,
                    (umY ? 1 : 0) | (umZ ? 2 : 0));
    const double AsT = maxT;

    b.AsGes = AsT + AsB;
    rec.x = L.x;
    rec.My = T.My;
    rec.Mz = T.Mz;
    // The minimum moments printed are those of the state the location ends with.
    if (T.KombNr != kombT || T.KombStr != stateT) {
        rec.MMy = MindestMoment(1, L, T.KombNr, T.KombStr);
        rec.MMz = MindestMoment(2, L, T.KombNr, T.KombStr);
    }
    if (!polygon) {
        // The row names the moment of the face with the larger steel, the other face's moment beside it.
        const auto seite = [](double MFeld, double MGegen, double AsFeld, double AsGegen, double &M, double &gegen) {
            const bool feldGilt = AsFeld >= AsGegen && std::fabs(MFeld) > 0.01;
            M = feldGilt ? MFeld : MGegen;
            const double andere = feldGilt ? MGegen : MFeld;
            if (std::fabs(andere) > 0.01 && (feldGilt ? AsGegen : AsFeld) > 0.005)
                gegen = andere;
        };
        // The other face's extreme moment: redistributed where the redistribution reaches this axis, of the
        // elastic envelope elsewhere.
        const auto gegenMoment = [&](int dir, double elastisch, double umgelagert) {
            return m_bUmgelagert && NimmtTeil(dir) && std::fabs(umgelagert) > 0.01 ? umgelagert : elastisch;
        };
        // A state that carries its minimum support moment may hold less than the moment of the state the face's
        // steel was designed for: the row names that one.
        const OrtZustand &S = L.Erg.Bewe.SchnittgrBiege;
        const bool mitMindest = std::fabs(rec.MMy) > 0.01 && T.My == rec.MMy && !NimmtTeil(1) && S.KombNr > 0;
        const double MGegenY = sF * T.My < 0.0
                                   ? (mitMindest && sF * S.My < 0.0 && std::fabs(S.My) > std::fabs(T.My) ? S.My : T.My)
                                   : gegenMoment(1, F ? EMinY.My : EMaxY.My, F ? rec.MuyMin : rec.MuyMax);
        // A face whose steel a design gave names the moment of that design; one with none, the moment above.
        const auto entworfen = [&b](double OrtBewehrung::*flaeche, double OrtBewehrung::*moment, double sonst) {
            return b.*flaeche > 0.0 && std::fabs(b.*moment) > 0.01 ? b.*moment : sonst;
        };
        seite(entworfen(F ? &OrtBewehrung::Asu : &OrtBewehrung::Aso, F ? &OrtBewehrung::MAsu : &OrtBewehrung::MAso,
                        MFeld),
              entworfen(F ? &OrtBewehrung::Aso : &OrtBewehrung::Asu, F ? &OrtBewehrung::MAso : &OrtBewehrung::MAsu,
                        MGegenY),
              F ? Asu : Aso, F ? Aso : Asu, rec.My, rec.MyGegen);
        // The redistributed moment the record keeps is the one of the row: the moment after the rule of the state
        // whose steel the row names, not of the state the walk ended with.
        if (rec.MyU != 0.0)
            rec.MyU = rec.My;
        // The same about z where steel is designed about z: a positive Mz puts the left face in tension.
        if (Asl + Asr > 0.005) {
            const bool Fz = m_bFeldPositivZ;
            const double sFz = Fz ? 1.0 : -1.0;
            double MFeldZ = sFz * std::max(0.0, sFz * (Fz ? EMax.Mz : EMin.Mz));
            if (sFz * T.Mz > 0.0)
                MFeldZ = sFz * std::max(sFz * MFeldZ, sFz * T.Mz);
            const double MGegenZ =
                sFz * T.Mz < 0.0 ? T.Mz : gegenMoment(2, Fz ? EMin.Mz : EMax.Mz, Fz ? rec.MuzMin : rec.MuzMax);
            seite(entworfen(Fz ? &OrtBewehrung::Asl : &OrtBewehrung::Asr,
                            Fz ? &OrtBewehrung::MAsl : &OrtBewehrung::MAsr, MFeldZ),
                  entworfen(Fz ? &OrtBewehrung::Asr : &OrtBewehrung::Asl,
                            Fz ? &OrtBewehrung::MAsr : &OrtBewehrung::MAsl, MGegenZ),
                  Fz ? Asl : Asr, Fz ? Asr : Asl, rec.Mz, rec.MzGegen);
            if (rec.MzU != 0.0)
                rec.MzU = rec.Mz;
        }
    }
    rec.AsBiege = As1;
    rec.asmin = asmin;
    rec.AsT = AsT;
    rec.AsGes = AsT + AsB;
    if (m_iDurchlauf > 1)
        m_arrNachlauf.push_back(rec);
}

void C1Stab::NachlaufBeiderSeiten(Ort &L, int t) {
    // Loads within a nanometre of the location stand at it: the solver reads a place at a load as left of it.
    bool anLast = false;
    for (int k = 1; k <= m_pZadi->m_nEinzel && !anLast; ++k)
        anLast = std::fabs(m_pZadi->GetEinzelRec(k).x - L.x) < 1e-9;
    if (!anLast) {
        BemessungsNachlauf(L, t);
        return;
    }
    // The copy takes the walk's design of the location (the moments do not jump at a point load or a torque) and
    // lies a tenth of a millimetre to the right, the step at which the member results are read.
    Ort R = L;
    R.x = R.Erg.x = L.x + 1e-4;
    BemessungsNachlauf(L, t);
    const size_t n = m_arrNachlauf.size();
    struct Zurueck {
        bool &an;
        ~Zurueck() { an = false; }
    } zurueck{m_bRechtsDerLast};
    m_bRechtsDerLast = true;
    BemessungsNachlauf(R, t);
    BeideSeitenVereinen(L.Erg.Bewe, R.Erg.Bewe);
    if (m_arrNachlauf.size() > n) {
        // Both records hold the same bending steel: the one with more torsion steel places more.
        bemeNachlaufDef r = std::move(m_arrNachlauf.back());
        m_arrNachlauf.pop_back();
        if (n > 0 && r.AsGes > m_arrNachlauf[n - 1].AsGes) {
            r.x = m_arrNachlauf[n - 1].x;
            m_arrNachlauf[n - 1] = std::move(r);
        }
    }
}

void C1Stab::BeideSeitenVereinen(OrtBewehrung &b, const OrtBewehrung &r) {
    // Each direction's links with the resistance, shift and lever arm they were designed with, from the side that
    // needs more (on a tie the one with the larger shear, then the larger torsion, as among the states).
    struct Richtung {
        double OrtBewehrung::*asw;
        OrtZustand OrtBewehrung::*satz;
        double OrtZustand::*Q;
        std::array<double OrtBewehrung::*, 5> mit;
    };
    static const Richtung kRichtungen[2] = {{&OrtBewehrung::aswz,
                                             &OrtBewehrung::SchnittgrSchubZ,
                                             &OrtZustand::Qz,
                                             {&OrtBewehrung::VRdmaxZ, &OrtBewehrung::SchubT0Z, &OrtBewehrung::SchubT14Z,
                                              &OrtBewehrung::VersatzZ, &OrtBewehrung::HebelarmZ}},
                                            {&OrtBewehrung::aswy,
                                             &OrtBewehrung::SchnittgrSchubY,
                                             &OrtZustand::Qy,
                                             {&OrtBewehrung::VRdmaxY, &OrtBewehrung::SchubT0Y, &OrtBewehrung::SchubT14Y,
                                              &OrtBewehrung::VersatzY, &OrtBewehrung::HebelarmY}}};
    for (const Richtung &d : kRichtungen) {
        const OrtZustand &zb = b.*d.satz, &zr = r.*d.satz;
        const std::vector<SchubWahl> seiten = {{b.*d.asw, zb.*d.Q, zb.Mx}, {r.*d.asw, zr.*d.Q, zr.Mx}};
        if (GoverningShearState(seiten) != 1)
            continue;
        b.*d.asw = r.*d.asw;
        b.*d.satz = r.*d.satz;
        for (double OrtBewehrung::*w : d.mit)
            b.*w = r.*w;
    }
    // The strut check of the larger utilisation with its torsion resistance and forces.
    if (r.SchubAusnutzung > b.SchubAusnutzung) {
        b.SchubAusnutzung = r.SchubAusnutzung;
        b.SchubT13 = r.SchubT13;
        b.SchnittgrTorsion = r.SchnittgrTorsion;
    }
    b.Druckstrebenwinkel = std::max(b.Druckstrebenwinkel, r.Druckstrebenwinkel);
    b.Versatz = std::max(b.Versatz, r.Versatz);
    b.smaxl = min_positiv(b.smaxl, r.smaxl);
    b.SchubT8 = min_positiv(b.SchubT8, r.SchubT8);
    b.AsT = std::max(b.AsT, r.AsT);
    b.AsGes = std::max(b.AsGes, r.AsGes);
    // A failed check of either side stands; a note only where the other side has none.
    if (r.iMeldSchub > 0 && (b.iMeldSchub == 0 || (b.iMeldSchub == 1 && r.iMeldSchub != 1))) {
        b.iMeldSchub = r.iMeldSchub;
        b.sMeldSchub = r.sMeldSchub;
    }
}

C1Stab::SchubSchluessel C1Stab::SchubEingaben(const OrtErgebnis &W, const double anders[2], double parameter,
                                              int stufe) {
    const OrtZustand &T = W.ZustandT, &A = W.ZustandA;
    // A design in z writes these before the design in y reads them: then they are no input.
    const OrtBewehrung &b = W.Bewe;
    const bool getragen = !W.bSchubZ;
    const double smaxl = getragen ? b.smaxl : 0.0, t8 = getragen ? b.SchubT8 : 0.0,
                 versatz = getragen ? b.Versatz : 0.0;
    const double werte[] = {T.My, T.Qz, T.Mz, T.Qy,  T.N, A.My,    A.Qz,      A.Mz,      A.Qy,
                            A.N,  T.Mx, A.Mx, smaxl, t8,  versatz, anders[0], anders[1], parameter};
    static_assert(std::tuple_size_v<SchubSchluessel> == std::size(werte) + 1);
    SchubSchluessel s{};
    for (size_t i = 0; i < std::size(werte); ++i)
        std::memcpy(&s[i], &werte[i], sizeof(double));
    s.back() = static_cast<uint64_t>(static_cast<uint32_t>(stufe));
    return s;
}

size_t C1Stab::SchubSchluesselHash::operator()(const SchubSchluessel &s) const {
    return static_cast<size_t>(C1BemessungBeton::KettenHash(s));
}

bool C1Stab::ImKragarm(double x, int iDir) const {
    const C1Traeger *G = iDir == 2 ? m_pTraegerZ.get() : m_pTraegerY.get();
    if (!G || G->GetnFeld() < 1)
        return false;
    const int n = G->GetnFeld();
    return (G->Aufl_1 == -1 && x <= G->GetXEnd(1)) || (G->Aufl_n == -1 && x >= G->GetXAnf(n));
}

bool C1Stab::MomentsChanged(double My, double Mz, double resMy, double resMz) {
    return std::fabs(resMy - My) > 0.1 || std::fabs(resMz - Mz) > 0.1;
}

bool C1Stab::NurMassgebendeLinie() const {
    const AusgSchalter &s = m_pInput->m_Ausg;
    return plat::GoverningStatesOnly() && !s.plotZustandAlleRTF && !s.plotZustandAlleXML;
}

void C1Stab::MassgebendeSchubLinie() {
    C1ZadiXX &m = *m_pZadi;
    const int k = m.m_iKombMaxAusn;
    const std::string state = m.m_KombStrMaxAusn;
    const int art =
        k >= 1 && k < 1500 && k <= m.m_Komb.mKombAnz ? m.m_Komb.m_Kombination[static_cast<size_t>(k)].Art : 0;
    ZustandsLSatz *d = art == 1 || art == 2 ? m.FindeZustandsL(1, k, 1, state) : nullptr;
    if (!d) {
        m_SchubOrte.clear();
        return;
    }
    const bool gleicheEinmal = plat::ResultCachesEnabled();
    const SchubParameterZurueck winkel{m.m_dSchubParameter, m.m_dSchubParameter};
    // Each location's design of the state as the location's walk makes it: from the location's design block,
    // under torsion with the location's strut angle unless the state chose that angle itself.
    for (const SchubOrt &o : m_SchubOrte) {
        const MasqueMerken entwuerfe(m.GetBemessung());
        double w[12] = {};
        m.CalcXKomb(k, state, "Stab", o.iStab, o.xs, 1, 1, w);
        const DesignStep::Auflagerbereiche auflager =
            gleicheEinmal ? DesignStep::Bereiche(m, 1, o.x, o.W0.bSchubZ != 0, o.W0.bSchubY != 0)
                          : DesignStep::Auflagerbereiche();
        DesignStep schritt(m);
        DesignStep::SchubUmfeld umfeld{1, o.x, k, &state, auflager, {o.W0.bSchubZ != 0, o.W0.bSchubY != 0}, {0.0, 0.0}};
        if (gleicheEinmal)
            schritt.SchubAndererStelleZY(1, o.x, auflager, k, state, o.W0.bSchubZ, o.W0.bSchubY, umfeld.anders);
        const auto bemesse = [&](double parameter) {
            OrtErgebnis W = o.W0;
            OrtZustand &S = art == 1 ? W.ZustandT : W.ZustandA;
            S.Qz = w[8];
            S.Qy = w[7];
            S.Mx = w[9];
            m.m_iStufe = 0;
            W.Bewe.iMeldSchub = 0;
            W.Bewe.sMeldSchub.clear();
            m.m_dSchubParameter = parameter;
            DesignRoutine(W, o.t, k, state, gleicheEinmal ? &umfeld : nullptr);
            return W.Bewe;
        };
        OrtBewehrung b = bemesse(o.parameter);
        if (o.torsion && !(b.Druckstrebenwinkel == o.theta && b.DruckstrebenwinkelFlach == o.theta))
            b = bemesse(o.theta > 0.0 ? o.theta : o.parameter);
        const double buegel[3] = {b.aswz, b.aswy, b.AsT};
        d->AddSchub(o.x, buegel);
    }
    m_SchubOrte.clear();
}

size_t C1Stab::GoverningShearState(const std::vector<SchubWahl> &states) {
    // Each stage keeps the states that reach its largest value; no state is the first, with 0 in all three.
    // Forces a billionth apart count as equal, so that the sums of one state made in another order agree.
    const auto gleich = [](double v, double groesster) { return groesster - v <= 1e-9 * groesster; };
    double asw = 0.0, Q = 0.0, Mx = 0.0;
    for (const SchubWahl &s : states)
        asw = std::max(asw, s.asw);
    const auto linksGleich = [asw](const SchubWahl &s) { return is_equal_rel(s.asw, asw) != 0; };
    for (const SchubWahl &s : states)
        if (linksGleich(s))
            Q = std::max(Q, std::fabs(s.Q));
    for (const SchubWahl &s : states)
        if (linksGleich(s) && gleich(std::fabs(s.Q), Q))
            Mx = std::max(Mx, std::fabs(s.Mx));
    if (asw == 0.0 && Q == 0.0 && Mx == 0.0)
        return states.size();
    for (size_t i = 0; i < states.size(); ++i)
        if (linksGleich(states[i]) && gleich(std::fabs(states[i].Q), Q) && gleich(std::fabs(states[i].Mx), Mx))
            return i;
    return states.size();
}

void C1Stab::Verlegetext(double bs, double hs, int f, double AsT, double AsB, double Asu, double Aso,
                         bemeNachlaufDef &rec, double Asl, double Asr, int achsen) const {
    // One-axis design: the faces of the directions the beam is bent in, each with its share of AsT.
    const bool umY = achsen != 2, umZ = achsen == 2 || achsen == 3;
    if (bs < 35.0 && hs < 35.0) {
        double A = 0.0;
        if (f == 1)
            A = (AsT + AsB) / 4;
        else if (f == 2)
            A = AsT + AsB;
        else if (f == 3 || f == 4)
            A = (AsT + AsB) / 2;
        static const char *kKlein[4] = {"pro Ecke %.1lf cm²", "Gesamtquerschnitt %.1lf cm²",
                                        "oben, unten jeweils %.1lf cm²", "links, rechts jeweils %.1lf cm²"};
        if (m_bNur1achsig) {
            const double t = umY && umZ ? AsT / 4 : AsT / 2;
            if (umY) {
                rec.AsUnten = t + Asu;
                rec.AsOben = t + Aso;
            }
            if (umZ) {
                rec.AsLinks = t + Asl;
                rec.AsRechts = t + Asr;
            }
            rec.TextUnten = rec.AsUnten;
            rec.TextOben = rec.AsOben;
            rec.TextLinks = rec.AsLinks;
            rec.TextRechts = rec.AsRechts;
            if (!umZ)
                rec.Text = Text("unten: %.1lf cm², oben: %.1lf cm²", {rec.AsUnten, rec.AsOben});
            else if (!umY)
                rec.Text = Text("links: %.1lf cm², rechts: %.1lf cm²", {rec.AsLinks, rec.AsRechts});
            else
                rec.Text = Text("unten: %.1lf cm², oben: %.1lf cm², links: %.1lf cm², rechts: %.1lf cm²",
                                {rec.AsUnten, rec.AsOben, rec.AsLinks, rec.AsRechts});
        } else if (f >= 1 && f <= 4)
            rec.Text = Text(kKlein[f - 1], {A});
        // A form code outside 1 … 4 or no region: no text.
    } else {
        const int nb = StabZwischenraeume(bs);
        const int nh = StabZwischenraeume(hs);
        const int n = 2 * (nb + nh);
        const double a = f == 1 ? AsT / (n + 4) : AsT / (n + 2);
        double A = 0.0;
        if (f == 1)
            A = AsB / 4 + a;
        else if (f == 2)
            A = AsT + AsB;
        else if (f == 3)
            A = (nb + 1) * a + AsB / 2;
        else if (f == 4)
            A = (nh + 1) * a + AsB / 2;
        if (f == 1 && a > 0.0)
            rec.Text = Text("pro Ecke %.1lf cm²+%d*%.1lf cm²", {A, n, a});
        else if (f == 1)
            rec.Text = Text("pro Ecke %.1lf cm²", {A});
        else if (f == 2)
            rec.Text = Text("Gesamtquerschnitt %.1lf cm²", {A});
        else if (f == 3 && nh > 0)
            rec.Text = Text("oben, unten jeweils %.1lf cm²+2*%d*%.1lf cm²", {A, nh, a});
        else if (f == 3)
            rec.Text = Text("oben, unten jeweils %.1lf cm²", {A});
        else if (f == 4 && nb > 0)
            rec.Text = Text("links, rechts jeweils %.1lf cm²+2*%d*%.1lf cm²", {A, nb, a});
        else
            rec.Text = Text("links, rechts jeweils %.1lf cm²", {A});
        // About one axis: the two faces of its bending (bottom and top about y, the sides about z) take their bars
        // between the corners and, with corner bars (form 1), both corners; otherwise one share each: with the
        // 2·nQuer bars of the other two faces they hold all of AsT.
        const auto zweiFlaechen = [&](const std::string &erste, const std::string &zweite, int nEigen, int nQuer,
                                      double As1, double As2, double &rec1, double &rec2, double &text1,
                                      double &text2) {
            const int jeFlaeche = f == 1 ? nEigen + 2 : nEigen + 1;
            const double A1 = jeFlaeche * a + As1, A2 = jeFlaeche * a + As2;
            const std::string vorlage = erste + ": %.1lf cm², " + zweite + ": %.1lf cm²";
            if (nQuer > 0 && a > 0.01)
                rec.Text = Text(vorlage + "+2*%d*%.1lf cm²", {A1, A2, nQuer, a});
            else
                rec.Text = Text(vorlage, {A1, A2});
            rec1 = nQuer * a + A1;
            rec2 = nQuer * a + A2;
            text1 = A1;
            text2 = A2;
        };
        if (m_bNur1achsig && !umZ) {
            zweiFlaechen("unten", "oben", nb, nh, Asu, Aso, rec.AsUnten, rec.AsOben, rec.TextUnten, rec.TextOben);
        } else if (m_bNur1achsig && !umY) {
            zweiFlaechen("links", "rechts", nh, nb, Asl, Asr, rec.AsLinks, rec.AsRechts, rec.TextLinks, rec.TextRechts);
        } else if (m_bNur1achsig) {
            // About both axes: bottom and top with the corners, each side with its bars between them.
            const int jeFlaeche = f == 1 ? nb + 2 : nb + 1;
            rec.AsUnten = jeFlaeche * a + Asu;
            rec.AsOben = jeFlaeche * a + Aso;
            rec.AsLinks = nh * a + Asl;
            rec.AsRechts = nh * a + Asr;
            rec.Text = Text("unten: %.1lf cm², oben: %.1lf cm², links: %.1lf cm², rechts: %.1lf cm²",
                            {rec.AsUnten, rec.AsOben, rec.AsLinks, rec.AsRechts});
            rec.TextUnten = rec.AsUnten;
            rec.TextOben = rec.AsOben;
            rec.TextLinks = rec.AsLinks;
            rec.TextRechts = rec.AsRechts;
        }
    }
}

double C1Stab::FeldseiteBemessen(Ort &L, int t, double M, int iKomb, const std::string &state) {
    OrtErgebnis e = L.Erg;
    e.bSchubZ = e.bSchubY = 0;
    e.ZustandT.My = M;
    e.ZustandT.KombNr = iKomb;
    e.ZustandT.KombStr = state;
    DesignRoutine(e, t, iKomb, state);
    OrtBewehrung &b = L.Erg.Bewe;
    if (M >= 0.0)
        NimmFlaeche(b.Asu, b.MAsu, e.Bewe.Asu, M);
    else
        NimmFlaeche(b.Aso, b.MAso, e.Bewe.Aso, M);
    b.AsBiegeY = b.Aso + b.Asu;
    b.AsGes = b.AsBiegeY + b.AsBiegeZ;
    return M;
}

void C1Stab::ZustandBemessen(Ort &L, int t, int iKomb, const std::string &state) {
    int iStab = 0;
    double xs = 0.0;
    if (!m_pZadi->Stabzug2Stab(1, L.x, iStab, xs))
        return;
    double w[12] = {};
    m_pZadi->CalcXKomb(iKomb, state, "STAB", iStab, xs, 1, 1, w);
    OrtErgebnis e = L.Erg;
    e.bSchubZ = e.bSchubY = 0;
    OrtZustand &z = e.ZustandT;
    z = ZustandAusWerten(w, iKomb, state);
    const double MUy = UmlagerungsMoment(1, L, iKomb, state);
    const double MUz = UmlagerungsMoment(2, L, iKomb, state);
    z.My = MitMindestMoment(NimmtTeil(1) && std::fabs(MUy) > 0.01 ? MUy : w[10], MindestMoment(1, L, iKomb, state));
    z.Mz = MitMindestMoment(NimmtTeil(2) && std::fabs(MUz) > 0.01 ? MUz : w[11], MindestMoment(2, L, iKomb, state));
    e.ZustandA = OrtZustand();
    DesignRoutine(e, t, iKomb, state);
    OrtBewehrung &b = L.Erg.Bewe;
    if (!(e.Bewe.AsGes > b.AsGes + 0.005))
        return;
    b.AsGes = e.Bewe.AsGes;
    b.AsBiegeY = std::max(b.AsBiegeY, e.Bewe.AsBiegeY);
    b.AsBiegeZ = std::max(b.AsBiegeZ, e.Bewe.AsBiegeZ);
    for (int f = 0; f < 4; ++f)
        NimmFlaeche(b.*kFlaechen[f], b.*kFlaechenMoment[f], e.Bewe.*kFlaechen[f], e.Bewe.*kFlaechenMoment[f]);
    b.iSituation = 0;
    b.SchnittgrBiege = z;
    if (e.Bewe.iMeldBiege > b.iMeldBiege) {
        b.iMeldBiege = e.Bewe.iMeldBiege;
        b.sMeldBiege = e.Bewe.sMeldBiege;
    }
    L.Erg.ZustandT = z;
}

void C1Stab::ErneuteBemessung(Ort &L, int t, double My0, double Mz0) {
    C1ZadiXX &m = *m_pZadi;
    OrtErgebnis &e = L.Erg;
    const OrtZustand T = e.ZustandT;
    const OrtBewehrung vorher = e.Bewe;
    const C1BemessungBeton *beton = m.GetBemessung();
    const bool polygon = beton && beton->GetBiegeModus() == 1 &&
                         (m_pInput->Bemetyp == 1 || m_pInput->Bemetyp == 7 || m_pInput->Bemetyp == 21);
    // The support faces the redistribution lowers here take the states with their own redistributed moments.
    const bool hierY = UmlagertHier(1, L), hierZ = UmlagertHier(2, L);
    if (MomentsChanged(My0, Mz0, T.My, T.Mz) || hierY || hierZ) {
        DesignRoutine(e, t, T.KombNr, T.KombStr);
        e.ZustandT.My = T.My;
        e.ZustandT.Mz = T.Mz;
    }

    // The location's steel is the envelope of all its states. The corrected state adds to it; only a support
    // moment the redistribution lowered lets the face it is in tension on fall, and then every other state of
    // the location is taken with its own redistributed moments there, since the redistribution lowers theirs too.
    const auto gesenkt = [&](double M0, double M1, bool F, int dir) {
        const double s = F ? -1.0 : 1.0; // sign of the support moments
        return NimmtTeil(dir) && s * M0 > 0.0 && s * M1 < s * M0 - 0.1;
    };
    const bool senkY = gesenkt(My0, T.My, m_bFeldPositivY, 1) || hierY;
    const bool senkZ = gesenkt(Mz0, T.Mz, m_bFeldPositivZ, 2) || hierZ;
    // Faces Asu, Aso, Asl, Asr; the support face of y is Aso when spans sag (positive span moments), of z likewise.
    OrtBewehrung &b = e.Bewe;
    double OrtBewehrung::*const(&flaechen)[4] = kFlaechen;
    bool neu[4] = {false, false, false, false};
    if (polygon) {
        for (bool &n : neu)
            n = senkY || senkZ;
    } else {
        neu[m_bFeldPositivY ? 1 : 0] = senkY;
        neu[m_bFeldPositivZ ? 3 : 2] = senkZ;
    }
    for (int f = 0; f < 4; ++f)
        if (!neu[f])
            NimmFlaeche(b.*flaechen[f], b.*kFlaechenMoment[f], vorher.*flaechen[f], vorher.*kFlaechenMoment[f]);
    // A minimum support moment of another state's combination can ask for more than any state's own moment.
    const bool mindest = MindestMomentMoeglich(L);
    if (polygon && !neu[0]) {
        b.AsGes = std::max(b.AsGes, vorher.AsGes);
        b.AsBiegeY = b.AsBiegeZ = b.AsGes;
        if (!mindest)
            return;
    }
    // Unrestricted, a span face takes every state's redistributed moment: the state of the largest elastic moment
    // is not always the one of the largest redistributed moment.
    const bool feld = HebtFeld(1, L) || HebtFeld(2, L);
    if (mindest || feld || std::any_of(std::begin(neu), std::end(neu), [](bool n) { return n; }))
        UmgelagerteZustaende(L, t, neu, polygon, feld);
    if (polygon) {
        b.AsBiegeY = b.AsBiegeZ = b.AsGes;
        return;
    }
    b.AsBiegeY = b.Aso + b.Asu;
    b.AsBiegeZ = b.Asl + b.Asr;
    b.AsGes = b.AsBiegeY + b.AsBiegeZ;
}

// Per state of g (no moment NaN) whether its (My, Mz) lies inside the octagon of the states that reach furthest in
// the directions of the axes and their diagonals by more than a millionth of the largest moment: such a point lies
// that far inside the hull of all. Empty when the octagon has no inside.
static std::vector<char> TiefInnen(const std::vector<OrtZustand> &z, const std::vector<size_t> &g) {
    std::vector<char> innen;
    if (g.size() < 16)
        return innen;
    // The directions counterclockwise; the points furthest in them follow the hull counterclockwise.
    constexpr double kRichtung[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::array<size_t, 8> ecke{};
    std::array<double, 8> weite;
    weite.fill(-std::numeric_limits<double>::infinity());
    double groesse = 0.0;
    for (const size_t i : g) {
        groesse = std::max({groesse, std::fabs(z[i].My), std::fabs(z[i].Mz)});
        for (size_t r = 0; r < 8; ++r) {
            const double w = kRichtung[r][0] * z[i].My + kRichtung[r][1] * z[i].Mz;
            if (w > weite[r]) {
                weite[r] = w;
                ecke[r] = i;
            }
        }
    }
    if (!std::isfinite(groesse) || !(groesse > 0.0))
        return innen;
    // The octagon's corners, each once, and its edges with their unit normals inwards.
    std::vector<size_t> e;
    for (const size_t i : ecke)
        if (e.empty() || z[i].My != z[e.back()].My || z[i].Mz != z[e.back()].Mz)
            e.push_back(i);
    while (e.size() > 1 && z[e.back()].My == z[e.front()].My && z[e.back()].Mz == z[e.front()].Mz)
        e.pop_back();
    if (e.size() < 3)
        return innen;
    struct Kante {
        double ay, az, ny, nz;
    };
    std::vector<Kante> k;
    for (size_t j = 0; j < e.size(); ++j) {
        const OrtZustand &a = z[e[j]], &b = z[e[(j + 1) % e.size()]];
        const double dy = b.My - a.My, dz = b.Mz - a.Mz;
        const double l = std::hypot(dy, dz);
        if (!(l > 0.0))
            return innen;
        k.push_back({a.My, a.Mz, -dz / l, dy / l});
    }
    // Counterclockwise and convex, else nothing is left out.
    for (size_t j = 0; j < k.size(); ++j) {
        const Kante &a = k[j], &b = k[(j + 1) % k.size()];
        // The turn from edge a to edge b (the normals turn as the edges do): never clockwise.
        if (a.ny * b.nz - a.nz * b.ny < 0.0)
            return innen;
    }
    const double rand = 1e-6 * groesse;
    innen.assign(g.size(), 0);
    for (size_t j = 0; j < g.size(); ++j) {
        const OrtZustand &q = z[g[j]];
        bool drin = true;
        for (const Kante &a : k)
            drin = drin && (q.My - a.ay) * a.ny + (q.Mz - a.az) * a.nz > rand;
        innen[j] = drin;
    }
    return innen;
}

// The states of g on the outline of the convex hull of their (My, Mz), each point once (the first state that has
// it). Points on an edge stay: they cost a design each but keep the choice free of rounding. g is in ascending
// order; the points are sorted by My, Mz and then by state, which is the order of a stable sort by the moments.
static std::vector<size_t> HuellZustaende(const std::vector<OrtZustand> &z, const std::vector<size_t> &g) {
    struct Punkt {
        double My, Mz;
        size_t i;
    };
    std::vector<Punkt> p;
    p.reserve(g.size());
    const auto ordnung = [](const Punkt &a, const Punkt &b) {
        if (a.My != b.My)
            return a.My < b.My;
        if (a.Mz != b.Mz)
            return a.Mz < b.Mz;
        return a.i < b.i;
    };
    const bool nan = std::any_of(g.begin(), g.end(), [&z](size_t i) { return std::isnan(z[i].My + z[i].Mz); });
    if (nan) {
        // A NaN equals nothing: sorted with the others, each stands alone.
        for (const size_t i : g)
            p.push_back({z[i].My, z[i].Mz, i});
        std::sort(p.begin(), p.end(), ordnung);
        p.erase(std::unique(p.begin(), p.end(),
                            [](const Punkt &a, const Punkt &b) { return a.My == b.My && a.Mz == b.Mz; }),
                p.end());
    } else {
        // Most states lie deep inside the hull: those inside the octagon of the extremes in eight directions, by more
        // than a millionth of the moments' size (far above the outline's tolerance below), are left out at once.
        const std::vector<char> innen = TiefInnen(z, g);
        // A location's states repeat their moments many times over: equal points are made one before sorting,
        // by hash, the first state (the smallest index) standing for each. -0 and 0 are one point, as == has it.
        size_t n = 16;
        while (n < 2 * g.size())
            n *= 2;
        std::vector<uint32_t> plaetze(n, 0); // number in p + 1, 0 when free
        const auto bits = [](double v) {
            uint64_t b = 0;
            if (v != 0.0)
                std::memcpy(&b, &v, sizeof b);
            return b;
        };
        for (size_t j = 0; j < g.size(); ++j) {
            const size_t i = g[j];
            if (!innen.empty() && innen[j])
                continue;
            const uint64_t a = bits(z[i].My), b = bits(z[i].Mz);
            uint64_t h = (a ^ (b * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull;
            for (h ^= h >> 31;; ++h) {
                uint32_t &platz = plaetze[h & (n - 1)];
                if (platz == 0) {
                    p.push_back({z[i].My, z[i].Mz, i});
                    platz = static_cast<uint32_t>(p.size());
                    break;
                }
                if (p[platz - 1].My == z[i].My && p[platz - 1].Mz == z[i].Mz)
                    break;
            }
        }
        std::sort(p.begin(), p.end(), ordnung);
    }
    const auto alle = [&p] {
        std::vector<size_t> r(p.size());
        for (size_t n = 0; n < p.size(); ++n)
            r[n] = p[n].i;
        return r;
    };
    if (p.size() < 3)
        return alle();
    const auto kreuz = [&p](size_t o, size_t a, size_t b) {
        return (p[a].My - p[o].My) * (p[b].Mz - p[o].Mz) - (p[a].Mz - p[o].Mz) * (p[b].My - p[o].My);
    };
    // Hull corners (monotone chain, strict turns only), as places in p.
    std::vector<size_t> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && kreuz(h[k - 2], h[k - 1], i) <= 0.0)
            --k;
        h[k++] = i;
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && kreuz(h[k - 2], h[k - 1], i) <= 0.0)
            --k;
        h[k++] = i;
    }
    h.resize(k - 1);
    if (h.size() < 3)
        return alle(); // all on one line: every point is on the outline
    // A point is on the outline when it lies on an edge, to a tolerance of the moments' size; each edge's
    // tolerance is the same for every point.
    double groesse = 0.0;
    for (const Punkt &q : p)
        groesse = std::max({groesse, std::fabs(q.My), std::fabs(q.Mz)});
    std::vector<double> toleranz(h.size());
    for (size_t e = 0; e < h.size(); ++e) {
        const Punkt &a = p[h[e]], &b = p[h[(e + 1) % h.size()]];
        const double laenge = std::hypot(b.My - a.My, b.Mz - a.Mz);
        toleranz[e] = 1e-9 * groesse * std::max(laenge, 1e-12);
    }
    std::vector<size_t> rand;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t e = 0; e < h.size(); ++e)
            if (std::fabs(kreuz(h[e], h[(e + 1) % h.size()], i)) <= toleranz[e]) {
                rand.push_back(p[i].i);
                break;
            }
    return rand;
}

std::vector<size_t> C1Stab::MassgebendeZustaende(const std::vector<OrtZustand> &z, const std::vector<char> &situation,
                                                 bool polygon, bool symmetrisch) {
    // States of one situation and one N (to 0.001 kN, the library's own resolution) are compared by their moments.
    // About each axis apart the steel of both faces grows with the moment of its sign: the largest and the smallest
    // moment about each axis are all that can govern. The free polygon's resistance at one N is a convex domain in
    // (My, Mz), not always about the origin (an unsymmetric section under N): a state inside the convex hull of the
    // others is resisted by any steel that resists them, so the states on the hull's outline are all that can govern.
    // The states mostly follow one another in one group: the group of the last state is tried before the index.
    // The choice is sorted at the end, so the groups' order does not matter.
    using Schluessel = std::tuple<char, long long, bool, bool>;
    struct Streuung {
        size_t operator()(const Schluessel &k) const {
            const uint64_t a = static_cast<uint64_t>(std::get<1>(k)) * 0x9E3779B97F4A7C15ull;
            const uint64_t b = static_cast<uint64_t>(static_cast<unsigned char>(std::get<0>(k))) << 2 |
                               static_cast<uint64_t>(std::get<2>(k)) << 1 | static_cast<uint64_t>(std::get<3>(k));
            return static_cast<size_t>((a ^ (a >> 29)) + b * 0xBF58476D1CE4E5B9ull);
        }
    };
    std::vector<std::pair<Schluessel, std::vector<size_t>>> gruppen;
    std::unordered_map<Schluessel, size_t, Streuung> index;
    size_t letzte = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        const Schluessel k{situation[i], std::llround(z[i].N * 1000.0), polygon && z[i].My < 0.0,
                           polygon && z[i].Mz < 0.0};
        if (gruppen.empty() || gruppen[letzte].first != k) {
            const auto [it, neu] = index.try_emplace(k, gruppen.size());
            if (neu)
                gruppen.emplace_back(k, std::vector<size_t>());
            letzte = it->second;
        }
        gruppen[letzte].second.push_back(i);
    }
    std::vector<size_t> auswahl;
    for (auto &[schluessel, g] : gruppen) {
        if (!polygon) {
            const auto waehle = [&](auto kleiner) {
                auswahl.push_back(*std::min_element(g.begin(), g.end(), kleiner));
            };
            waehle([&](size_t i, size_t j) { return z[i].My > z[j].My; });
            waehle([&](size_t i, size_t j) { return z[i].My < z[j].My; });
            waehle([&](size_t i, size_t j) { return z[i].Mz > z[j].Mz; });
            waehle([&](size_t i, size_t j) { return z[i].Mz < z[j].Mz; });
            continue;
        }
        for (const size_t i : HuellZustaende(z, g))
            auswahl.push_back(i);
    }
    // In the order of the states, each once.
    std::sort(auswahl.begin(), auswahl.end());
    auswahl.erase(std::unique(auswahl.begin(), auswahl.end()), auswahl.end());
    if (!polygon || !symmetrisch)
        return auswahl;
    // A resistance symmetric about both axes and convex holds with (My, Mz) the rectangle of its magnitudes: a state
    // whose moments' magnitudes an earlier chosen state of its situation and N matches or exceeds needs no more
    // steel, and the earlier one reaches the envelope first.
    std::vector<size_t> gewaehlt;
    for (const size_t i : auswahl) {
        const long long n = std::llround(z[i].N * 1000.0);
        const double my = std::fabs(z[i].My), mz = std::fabs(z[i].Mz);
        const bool uebertroffen = std::any_of(gewaehlt.begin(), gewaehlt.end(), [&](size_t t) {
            return situation[t] == situation[i] && std::llround(z[t].N * 1000.0) == n && std::fabs(z[t].My) >= my &&
                   std::fabs(z[t].Mz) >= mz;
        });
        if (!uebertroffen)
            gewaehlt.push_back(i);
    }
    return gewaehlt;
}

bool C1Stab::DoppeltSymmetrisch(double x) const {
    C1Quer q[3];
    int nr[3] = {0, 0, 0};
    if (m_pZadi->GetQuerStabzug(1, x, q[0], q[1], q[2], nr[0], nr[1], nr[2]) != 1 || nr[0] == 0)
        return false;
    const C1Quer &r = q[0];
    return r.iQuer == 1 && r.al == 0.0 && r.d1 == r.d2 && r.dl == r.dr && r.Quer.size() >= 3 && r.Quer[1] > 0.0 &&
           r.Quer[2] > 0.0;
}

void C1Stab::UmlagerungsMuster(const Ort &L, int iStab, double xs, bool polygon, UmlagerungsLastfaelle &umlY,
                               UmlagerungsLastfaelle &umlZ, const std::function<bool(int)> &bemessen,
                               const UmlagerungsNimm &nimm) {
    C1ZadiXX &m = *m_pZadi;
    constexpr size_t kLf = C1Komb::kLastfaelle;
    const int nKomb = std::min(m.m_Komb.mKombAnz, C1Komb::kKombinationen - 1);
    const std::function<const Kombination *(int)> umgelagert = [&](int k) {
        if (k < 1 || k > nKomb || !bemessen(k))
            return static_cast<const Kombination *>(nullptr);
        const Kombination &K = m.m_Komb.m_Kombination[static_cast<size_t>(k)];
        return K.Art == 1 || K.Art == 6 ? &K : nullptr;
    };
    // Each load case's elastic moments at the point (a state that holds it alone, the others taking no part) and its
    // redistributed moments (a state with it unfavourable less the state with every load case favourable), per unit
    // factor.
    std::array<bool, kLf> gefragt{};
    std::array<schubmuster::Vektor4, kLf> wert{}, teilA{}, teilB{};
    bool schwankt[2] = {false, false}; // a support of the span, start and end, may sag in some state
    std::string guenstig(kLf, '0');
    for (int k = 1; k <= nKomb; ++k) {
        const Kombination *K = umgelagert(k);
        if (!K)
            continue;
        const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, k, m_SchubMuster);
        double MU0[2] = {0.0, 0.0};
        bool basis = false;
        for (size_t j = 0; j < gl.lf.size(); ++j) {
            const size_t lf = gl.lf[j];
            const double d = gl.d[j];
            if (gefragt[lf] || d == 0.0)
                continue;
            // The sum of the state with every load case favourable leaves each load case's redistributed moment at
            // the point in the store; where it does not, the load case's share is the change its factor makes.
            if (!basis) {
                MU0[0] = UmlagerungsMoment(1, L, k, guenstig, umlY);
                MU0[1] = UmlagerungsMoment(2, L, k, guenstig, umlZ);
                basis = true;
            }
            double MU[2] = {0.0, 0.0};
            const UmlagerungsLastfaelle *const speicher[2] = {&umlY, &umlZ};
            for (int r = 0; r < 2; ++r) {
                if (!NimmtTeil(r + 1))
                    continue;
                const UmlagerungsLastfaelle &sp = *speicher[r];
                if (lf < sp.mm.size() && !std::isnan(sp.mm[lf])) {
                    MU[r] = sp.mm[lf];
                } else {
                    guenstig[lf] = '1';
                    MU[r] = (UmlagerungsMoment(r + 1, L, k, guenstig, r == 0 ? umlY : umlZ) - MU0[r]) / d;
                    guenstig[lf] = '0';
                }
            }
            double w[12];
            m.LastfallWerteAmStab(iStab, static_cast<int>(lf), xs, w);
            wert[lf] = {w[10], MU[0], w[11], MU[1]};
            // The parts of MU that the factor of the span's start and of its end make; where a load case's moment
            // at a support has the sign of the span moments, a state's moment there may too, and the factor does
            // not apply in that state.
            for (int r = 0; r < 2; ++r) {
                const UmlagerungsLastfaelle &sp = *speicher[r];
                if (!NimmtTeil(r + 1) || !sp.F || lf >= sp.ma.size() || !(sp.F->GetLaenge() > 1e-4))
                    continue;
                const double xi = sp.xl / sp.F->GetLaenge();
                const double sF = (r == 0 ? m_bFeldPositivY : m_bFeldPositivZ) ? 1.0 : -1.0;
                teilA[lf][static_cast<size_t>(2 * r + 1)] = (sp.g - 1.0) * sp.ma[lf] * (1.0 - xi);
                teilB[lf][static_cast<size_t>(2 * r + 1)] = (sp.h - 1.0) * sp.me[lf] * xi;
                schwankt[0] = schwankt[0] || (sp.g < 1.0 && sF * sp.ma[lf] > 0.0);
                schwankt[1] = schwankt[1] || (sp.h < 1.0 && sF * sp.me[lf] > 0.0);
            }
            gefragt[lf] = true;
        }
    }
    // The states whose redistributed moments take both factors, the start's alone or the end's alone: where a
    // support may sag in some state, the fronts of each.
    const std::array<schubmuster::Vektor4, kLf> linear = wert;
    for (int variante = 0; variante < 3; ++variante) {
        if (variante > 0 && !schwankt[variante - 1])
            continue;
        for (size_t lf = 0; lf < kLf; ++lf)
            for (size_t c = 0; c < 4; ++c)
                wert[lf][c] = linear[lf][c] - (variante == 1 ? teilA[lf][c] : variante == 2 ? teilB[lf][c] : 0.0);
        UmlagerungsFronten(wert, polygon, umgelagert, nimm);
    }
}

void C1Stab::UmlagerungsFronten(const std::array<schubmuster::Vektor4, C1Komb::kLastfaelle> &wert, bool polygon,
                                const std::function<const Kombination *(int)> &umgelagert,
                                const UmlagerungsNimm &nimm) {
    C1ZadiXX &m = *m_pZadi;
    constexpr size_t kLf = C1Komb::kLastfaelle;
    const int nKomb = std::min(m.m_Komb.mKombAnz, C1Komb::kKombinationen - 1);
    std::vector<schubmuster::Vektor4> g;
    std::vector<schubmuster::Vektor> g3;
    std::vector<size_t> lfVon;
    std::vector<schubmuster::Bits> muster;
    std::string state;
    schubmuster::Arbeit &arbeit = m_SchubMuster;
    // Fronts past this many points are thinned on a raster (a point then stands for those within a step below it):
    // the large fronts lie in orthants where one of the pair decides the moment alone.
    const size_t grenze = plat::MomentFrontUpTo() == 0 ? SIZE_MAX : plat::MomentFrontUpTo();
    for (int k = 1; k <= nKomb; ++k) {
        const Kombination *K = umgelagert(k);
        if (!K)
            continue;
        g.clear();
        lfVon.clear();
        const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, k, m_SchubMuster);
        const std::vector<size_t> &lfs = gl.lf;
        schubmuster::Vektor4 basis{0.0, 0.0, 0.0, 0.0}, tol{0.0, 0.0, 0.0, 0.0};
        for (size_t j = 0; j < lfs.size(); ++j) {
            const size_t lf = lfs[j];
            const double d = gl.d[j], u = gl.u[j];
            schubmuster::Vektor4 x{};
            for (size_t c = 0; c < 4; ++c) {
                x[c] = wert[lf][c] * d;
                basis[c] += wert[lf][c] * u;
                tol[c] += std::fabs(wert[lf][c] * u) + std::fabs(x[c]);
            }
            if (x != schubmuster::Vektor4{0.0, 0.0, 0.0, 0.0}) {
                g.push_back(x);
                lfVon.push_back(lf);
            }
        }
        if (g.empty())
            continue;
        for (double &v : tol)
            v *= 1e-9;
        // A state's redistributed moment about an axis on each side is, by the rule, its elastic moment, its
        // redistributed one, or the smaller in magnitude of the two where both have that sign; under restricted
        // redistribution also the redistributed one where the elastic one has the other sign. Each such view of an
        // axis (signs of M and MU, 0: not read) has its Pareto front; the polygon reads both axes together.
        static constexpr std::array<std::array<int, 2>, 8> kSichten = {
            {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}};
        const size_t nSichten = m_pInput->uEingeschraenkt ? 8 : 6;
        schubmuster::Vektor4 bewegt{};
        for (const auto &x : g)
            for (size_t c = 0; c < 4; ++c)
                bewegt[c] = bewegt[c] != 0.0 || x[c] != 0.0 ? 1.0 : 0.0;
        std::vector<schubmuster::Vektor4> ansichten;
        const auto sicht = [&](size_t vy, size_t vz) {
            // vy, vz: the views of the two axes, nSichten for an axis not read.
            schubmuster::Vektor4 sq{};
            for (size_t c = 0; c < 2; ++c) {
                sq[c] = vy < nSichten ? kSichten[vy][c] * bewegt[c] : 0.0;
                sq[2 + c] = vz < nSichten ? kSichten[vz][c] * bewegt[2 + c] : 0.0;
            }
            if (sq != schubmuster::Vektor4{0.0, 0.0, 0.0, 0.0} &&
                std::find(ansichten.begin(), ansichten.end(), sq) == ansichten.end())
                ansichten.push_back(sq);
        };
        for (size_t vy = 0; vy <= nSichten; ++vy)
            for (size_t vz = 0; vz <= nSichten; ++vz)
                if (polygon ? vy < nSichten && vz < nSichten : (vy == nSichten) != (vz == nSichten))
                    sicht(vy, vz);
        for (const schubmuster::Vektor4 &sq : ansichten) {
            // The components read, on the walk over three components where it is at most three.
            std::array<size_t, 4> komp{};
            size_t nKomp = 0;
            for (size_t c = 0; c < 4; ++c)
                if (sq[c] != 0.0)
                    komp[nKomp++] = c;
            // What the thinning took beyond an exact front, per component.
            schubmuster::Vektor4 mehr{};
            if (nKomp == 4) {
                schubmuster::ParetoMuster4(g, basis, sq, tol, muster, grenze, &mehr);
            } else {
                g3.clear();
                schubmuster::Vektor b3{}, s3{}, t3{};
                for (size_t c = 0; c < nKomp; ++c) {
                    b3[c] = basis[komp[c]];
                    s3[c] = sq[komp[c]];
                    t3[c] = tol[komp[c]];
                }
                for (const auto &x : g) {
                    schubmuster::Vektor v{};
                    for (size_t c = 0; c < nKomp; ++c)
                        v[c] = x[komp[c]];
                    g3.push_back(v);
                }
                schubmuster::Vektor mehr3{};
                schubmuster::ParetoMuster(g3, b3, s3, t3, muster, grenze, arbeit, schubmuster::Vektor{}, nullptr,
                                          &mehr3);
                for (size_t c = 0; c < nKomp; ++c)
                    mehr[komp[c]] = mehr3[c];
            }
            schubmuster::Vektor4 zuschlag{};
            for (size_t c = 0; c < 4; ++c)
                zuschlag[c] = sq[c] * mehr[c];
            for (const auto &bits : muster) {
                state.assign(kLf, '0');
                for (const size_t lf : lfs)
                    state[lf] = '1';
                for (size_t i = 0; i < lfVon.size(); ++i)
                    if (!(bits[i / 64] >> (i % 64) & 1))
                        state[lfVon[i]] = '0';
                nimm(k, state, zuschlag);
            }
        }
    }
}

void C1Stab::UmgelagerteZustaende(Ort &L, int t, const bool neu[4], bool polygon, bool feld) {
    C1ZadiXX &m = *m_pZadi;
    int iStab = 0;
    double xs = 0.0;
    if (!m.Stabzug2Stab(1, L.x, iStab, xs))
        return;
    const auto art = [&m](int k) {
        return k >= 1 && k < 1500 && k <= m.m_Komb.mKombAnz ? m.m_Komb.m_Kombination[static_cast<size_t>(k)].Art : 0;
    };
    const auto regel = [&](double M, double MU, bool F) {
        if (std::fabs(MU) <= 0.01 || (m_pInput->uEingeschraenkt && (F ? M >= 0.0 : M <= 0.0)))
            return M;
        return F ? std::max(M, MU) : std::min(M, MU);
    };
    double OrtBewehrung::*const(&flaechen)[4] = kFlaechen;
    OrtBewehrung &b = L.Erg.Bewe;
    // The minimum support moments (y, z) of a combination; they depend on the combination alone. Whether a
    // combination is designed, likewise: each is asked once per location.
    const size_t nKomb = static_cast<size_t>(std::max(m.m_Komb.mKombAnz, 0)) + 1;
    std::vector<std::pair<double, double>> mindestMomente(nKomb);
    std::vector<signed char> mindestBekannt(nKomb, 0), nichtBemessen(nKomb, -1);
    const auto mindestMoment = [&](int k, const std::string &state) {
        const size_t i = static_cast<size_t>(k);
        if (!mindestBekannt[i]) {
            mindestMomente[i] = {MindestMoment(1, L, k, state), MindestMoment(2, L, k, state)};
            mindestBekannt[i] = 1;
        }
        return mindestMomente[i];
    };
    // Only for a combination of a kind, which lies in 1 … mKombAnz.
    const auto ohneBemessung = [&](int k) {
        signed char &n = nichtBemessen[static_cast<size_t>(k)];
        if (n < 0)
            n = m.m_Komb.IsNichtBemessenKomb(k) ? 1 : 0;
        return n == 1;
    };
    // The states the design at the location designed; their forces are taken here, at the location.
    const C1ZadiX::NachlaufListe &zustaende = m.NachlaufZustaende();
    std::vector<OrtZustand> zustand;
    std::vector<char> aussergewoehnlich, mitMindest;
    UmlagerungsLastfaelle umlY, umlZ;
    zustand.reserve(zustaende.Anzahl());
    aussergewoehnlich.reserve(zustaende.Anzahl());
    // Where no face was lowered, only the states that take a minimum moment can ask for more steel.
    const bool nurMindest = !feld && std::none_of(neu, neu + 4, [](bool n) { return n; });
    // zuschlag: the raise of the state's moments (My, MUy, Mz, MUz, signed) that a thinned front asks for.
    std::vector<schubmuster::Vektor4> zuschlaege;
    // The post-run's states come as bits, a combination's in a run: its products are made once for the run.
    C1ZadiX::KombTafel tafel;
    const std::array<uint64_t, 2> *bitsVon = nullptr;
    const auto summe = [&](int k, const std::string &state, double w[12]) {
        if (bitsVon && k >= 1) {
            if (tafel.Komb() != k)
                m.KombTafelMachen(k, iStab, xs, tafel);
            if (tafel.Gueltig()) {
                tafel.Summe(*bitsVon, w);
                return true;
            }
        }
        return m.KombWerte(k, state, iStab, xs, w);
    };
    const auto nimm = [&](int k, const std::string &state, const schubmuster::Vektor4 &zuschlag) {
        const int a = art(k);
        double w[12] = {};
        bool summiert = false;
        if (nurMindest) {
            const auto [MMy, MMz] = a == 2 ? std::pair{0.0, 0.0} : mindestMoment(k, state);
            if (!HatMindestMoment(MMy, MMz))
                return;
            // Only a state whose minimum moment raises one of its moments is kept (below): its moments decide
            // before its other forces are summed.
            summiert = summe(k, state, w);
            if (summiert) {
                const double My = regel(w[10], UmlagerungsMoment(1, L, k, state, umlY), m_bFeldPositivY);
                const double Mz = regel(w[11], UmlagerungsMoment(2, L, k, state, umlZ), m_bFeldPositivZ);
                if (MitMindestMoment(My, MMy) == My && MitMindestMoment(Mz, MMz) == Mz)
                    return;
            }
        }
        // Each state is asked here once: its sums are not kept at the point.
        if (!summiert && (nurMindest || !summe(k, state, w)))
            m.CalcXKomb(k, state, "STAB", iStab, xs, 1, 1, w);
        OrtZustand &s = zustand.emplace_back(ZustandAusWerten(w, k, state));
        aussergewoehnlich.push_back(a == 2);
        mitMindest.push_back(0);
        zuschlaege.push_back(zuschlag);
        s.My += zuschlag[0];
        s.Mz += zuschlag[2];
        // The accidental situation is never redistributed and has no minimum support moment.
        if (a == 2)
            return;
        // A redistributed moment of (nearly) 0 is not read: it takes no raise.
        const auto umgelagert = [](double MU, double dazu) { return std::fabs(MU) > 0.01 ? MU + dazu : MU; };
        const auto [MMy, MMz] = mindestMoment(k, state);
        const double My =
            regel(s.My, umgelagert(UmlagerungsMoment(1, L, k, state, umlY), zuschlag[1]), m_bFeldPositivY);
        const double Mz =
            regel(s.Mz, umgelagert(UmlagerungsMoment(2, L, k, state, umlZ), zuschlag[3]), m_bFeldPositivZ);
        s.My = MitMindestMoment(My, MMy);
        s.Mz = MitMindestMoment(Mz, MMz);
        mitMindest.back() = s.My != My || s.Mz != Mz;
    };
    std::string text;
    for (size_t i = 0; i < zustaende.Anzahl(); ++i) {
        const int k = zustaende.Komb(i);
        const int a = art(k);
        if ((a != 1 && a != 2 && a != 6) || ohneBemessung(k))
            continue;
        zustaende.Text(i, text);
        std::array<uint64_t, 2> bits;
        bitsVon = zustaende.Bits(i, bits) ? &bits : nullptr;
        nimm(k, text, {});
    }
    bitsVon = nullptr;
    // The states taken, by combination.
    std::vector<std::vector<size_t>> nachKomb(static_cast<size_t>(std::max(m.m_Komb.mKombAnz, 0)) + 1);
    for (size_t i = 0; i < zustand.size(); ++i)
        if (zustand[i].KombNr >= 1 && zustand[i].KombNr <= m.m_Komb.mKombAnz)
            nachKomb[static_cast<size_t>(zustand[i].KombNr)].push_back(i);
    const auto genommen = [&](int k, const std::string &state, const schubmuster::Vektor4 &zuschlag) {
        std::vector<size_t> &v = nachKomb[static_cast<size_t>(k)];
        if (std::any_of(v.begin(), v.end(),
                        [&](size_t i) { return zustand[i].KombStr == state && zuschlaege[i] == zuschlag; }))
            return true;
        const size_t n = zustand.size();
        nimm(k, state, zuschlag);
        if (zustand.size() > n)
            v.push_back(n);
        return false;
    };
    // A combination's minimum moment holds for each of its states, also those the design passed over: its states
    // of the extreme My, Mz and N at the location stand for them.
    for (int k = 1; k <= m.m_Komb.mKombAnz && k < 1500; ++k) {
        const int a = art(k);
        if ((a != 1 && a != 6) || ohneBemessung(k))
            continue;
        // The minimum moments depend on the combination alone: where they are known to be 0, no state of it is
        // taken, and once a search finds that, the others are not asked.
        const auto &[MMy0, MMz0] = mindestMomente[static_cast<size_t>(k)];
        bool mitMM = !mindestBekannt[static_cast<size_t>(k)] || HatMindestMoment(MMy0, MMz0);
        for (const int c : {11, 12, 7})
            for (const int modus : {1, 2}) {
                if (!mitMM)
                    break;
                int kk = 0;
                std::string state;
                m.CalcXZ(modus, -k, "STAB", iStab, xs, c, 1, 1, &kk, &state);
                if (kk == k && mitMM) {
                    const auto [MMy, MMz] = mindestMoment(k, state);
                    mitMM = HatMindestMoment(MMy, MMz);
                    if (mitMM)
                        genommen(k, state, {});
                }
            }
    }
    // A state's redistributed moment is the larger (or smaller) of its elastic and its redistributed moment, and
    // the vertices of the elastic moments do not hold the largest of those: the states of the Pareto fronts of
    // (My, MUy, Mz, MUz) per sign orthant stand for every state of each combination (about each axis apart, its
    // own pair, where the faces are designed apart).
    if (!nurMindest)
        UmlagerungsMuster(
            L, iStab, xs, polygon, umlY, umlZ, [&](int k) { return !ohneBemessung(k); }, genommen);
    if (nurMindest) {
        size_t j = 0;
        for (size_t i = 0; i < zustand.size(); ++i)
            if (mitMindest[i]) {
                zustand[j] = zustand[i];
                zuschlaege[j] = zuschlaege[i];
                aussergewoehnlich[j] = aussergewoehnlich[i];
                mitMindest[j++] = 1;
            }
        zustand.resize(j);
        zuschlaege.resize(j);
        aussergewoehnlich.resize(j);
        mitMindest.resize(j);
    }
    for (const size_t i : MassgebendeZustaende(zustand, aussergewoehnlich, polygon)) {
        const OrtZustand &s = zustand[i];
        const bool a = aussergewoehnlich[i];
        OrtErgebnis w = L.Erg;
        w.bBiegung = 1;
        w.bSchubZ = w.bSchubY = 0;
        w.ZustandT = a ? OrtZustand() : s;
        w.ZustandA = a ? s : OrtZustand();
        DesignRoutine(w, t, s.KombNr, s.KombStr);
        bool erhoeht = false;
        if (polygon) {
            erhoeht = w.Bewe.AsGes > b.AsGes + 0.005;
            if (erhoeht) {
                b.AsGes = w.Bewe.AsGes;
                for (auto f : flaechen)
                    b.*f = 0.5 * b.AsGes;
            }
        } else {
            for (int f = 0; f < 4; ++f) {
                const bool mehr = w.Bewe.*flaechen[f] > b.*flaechen[f] + 0.005;
                NimmFlaeche(b.*flaechen[f], b.*kFlaechenMoment[f], w.Bewe.*flaechen[f], w.Bewe.*kFlaechenMoment[f],
                            0.005);
                if (mehr)
                    erhoeht = erhoeht || neu[f] || mitMindest[i] || feld;
            }
        }
        if (!erhoeht)
            continue;
        // The state that needs the most steel is the one the location prints.
        b.iSituation = w.Bewe.iSituation;
        b.SchnittgrBiege = w.Bewe.SchnittgrBiege;
        if (w.Bewe.iMeldBiege > b.iMeldBiege) {
            b.iMeldBiege = w.Bewe.iMeldBiege;
            b.sMeldBiege = w.Bewe.sMeldBiege;
        }
        if (!a)
            L.Erg.ZustandT = s;
    }
}

bool C1Stab::MindestMomentMoeglich(const Ort &L) const {
    const C1StabInput &in = *m_pInput;
    return in.mindestM && (L.AuflMitte || L.AuflRand) &&
           ((in.IstBelastetZ() && AmTraegerAuflager(1, L.x)) || (in.IstBelastetY() && AmTraegerAuflager(2, L.x)));
}

bool C1Stab::AmTraegerAuflager(int iDir, double x) const {
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G)
        return false;
    // A support's centre line or its face, and no hinge there: the moment at a hinge is 0, whatever the
    // support's width.
    constexpr double kToleranz = 0.002; // m
    for (const auto &[xp, punkt] : m_Punkte)
        if (punkt.second != 1 && std::fabs(xp - x) <= kToleranz)
            return false;
    const int n = G->GetnFeld();
    for (int k = 1; k <= n + 1; ++k) {
        const int s = std::min(k, n);
        int flag = 0;
        double w = 0.0;
        if (k <= n)
            G->GetFeld(s).GetAuflAnf(flag, w);
        else
            G->GetFeld(s).GetAuflEnd(flag, w);
        if (flag != 0 && std::fabs(x - G->GetXAufl(k)) <= 0.005 * std::max(w, 0.0) + kToleranz)
            return true;
    }
    return false;
}

double C1Stab::MindestMoment(int iDir, const Ort &L, int iKomb, const std::string &state) {
    const C1StabInput &in = *m_pInput;
    if (iKomb < 1 || !MindestMomentMoeglich(L))
        return 0.0;
    if ((iDir == 1 && !in.IstBelastetZ()) || (iDir == 2 && !in.IstBelastetY()))
        return 0.0;
    C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    if (!G)
        return 0.0;
    const int n = G->GetnFeld();
    // A few spans are scanned, more halved (the first span that holds x either way).
    int i = 0;
    if (n > 4)
        i = FeldBei(iDir, L.x);
    for (int s = 1; n <= 4 && s <= n && i == 0; ++s)
        if (G->GetXAnf(s) <= L.x && L.x <= G->GetXEnd(s))
            i = s;
    if (i == 0)
        return 0.0;
    const double xl = L.x - G->GetXAnf(i);
    const MindestFeld &E = MindestFeldVon(iDir, i);
    const double Lg = E.Lg;
    if ((i == 1 && G->Aufl_1 == 0 && xl <= Lg / 2) || (i == n && G->Aufl_n == 0 && xl >= Lg / 2) || E.fA == 0 ||
        E.fE == 0)
        return 0.0;

    // The combination's entries where they are; none outside 1 … mKombAnz.
    const Kombination *pk = m_pZadi->m_Komb.GetKombinationPtr(iKomb);
    double SA = 0.0, SB = 0.0;
    for (int j = 1; pk && j <= pk->Anz; ++j) {
        const Kombination &k = *pk;
        const size_t lf = static_cast<size_t>(k.Lf.at(static_cast<size_t>(j)));
        (void)state.at(lf);
        const double faktor = k.ksi.at(static_cast<size_t>(j)) * k.ga_o.at(static_cast<size_t>(j));
        SA += faktor * E.MA.at(lf);
        SB += faktor * E.MB.at(lf);
    }
    return xl < Lg / 2 ? 0.65 * SA : 0.65 * SB;
}

const C1Stab::MindestFeld &C1Stab::MindestFeldVon(int iDir, int i) {
    std::vector<MindestFeld> &felder = m_MindestFelder[iDir == 1 ? 0 : 1];
    if (felder.size() <= static_cast<size_t>(i))
        felder.resize(static_cast<size_t>(i) + 1);
    MindestFeld &E = felder[static_cast<size_t>(i)];
    if (E.gebaut)
        return E;
    const C1Traeger *G = iDir == 1 ? m_pTraegerY.get() : m_pTraegerZ.get();
    C1Feld F = G->GetFeld(i);
    E.Lg = F.GetLaenge();
    double wA = 0.0, wE = 0.0;
    F.GetAuflAnf(E.fA, wA);
    F.GetAuflEnd(E.fE, wE);
    if (wA < 0.0 || wA * 0.01 > E.Lg)
        wA = 0.0;
    if (wE < 0.0 || wE * 0.01 > E.Lg)
        wE = 0.0;
    // Clear span between the support faces: each load as it acts there, measured from the start face. A load over
    // a support acts on the support; a trapezoid cut at a face takes its value there, so a load cut into pieces
    // acts as the whole. A moment over a support stays at its face.
    const double hA = 0.005 * wA, hE = 0.005 * wE;
    const double Lk = E.Lg - hA - hE;
    F.SetLaenge(std::max(Lk, 0.0));
    const C1Feld alt = F;
    F.Clear();
    for (int r = 1; r <= alt.GetMaxAnz(); ++r) {
        int lf = 0;
        double d = 0.0, M = 0.0;
        std::string text;
        if (alt.GetMomentLast(r, lf, d, M, text))
            F.AddMomentLast(lf, std::clamp(d - hA, 0.0, Lk), M, text);
    }
    for (int r = 1; r <= alt.GetMaxAnz(); ++r) {
        int lf = 0, art = 0;
        double c = 0.0, P = 0.0;
        std::string text;
        if (alt.GetEinzelLast(r, lf, c, P, text, art) && c > hA && c < E.Lg - hE)
            F.AddEinzelLast(lf, c - hA, P, text, art);
    }
    for (int r = 1; r <= alt.GetMaxAnz(); ++r) {
        int lf = 0, art = 0;
        double a = 0.0, b = 0.0, q1 = 0.0, q2 = 0.0;
        std::string text;
        if (!alt.GetTrapezLast(r, lf, a, b, q1, q2, text, art))
            continue;
        const double anf = std::max(a, hA), end = std::min(a + b, E.Lg - hE);
        if (!(end - anf > 1e-9 * E.Lg))
            continue;
        const auto wert = [&](double x) { return b > 0.0 ? q1 + (q2 - q1) * (x - a) / b : q1; };
        F.AddTrapezLast(lf, anf - hA, end - anf, wert(anf), wert(end), text, art);
    }
    // Fixed-end moments of each load case, the span held as it is: fixed where the beam goes on (an interior
    // support, a cantilever's support) or is clamped, free at an end support that may turn (DIN 1045-1, 7.3.2 (3);
    // EN 1992-1-1, 5.3.2.2 (3)).
    const int festA = i > 1 || G->Aufl_1 == 1 ? 1 : 0;
    const int festE = i < G->GetnFeld() || G->Aufl_n == 1 ? 1 : 0;
    E.MA.assign(C1Komb::kLastfaelle, 0.0);
    E.MB.assign(C1Komb::kLastfaelle, 0.0);
    if (E.fA != 0 && E.fE != 0 && Lk > 1e-4 && festA + festE > 0)
        for (size_t lf = 1; lf < C1Komb::kLastfaelle; ++lf)
            F.EinspM(static_cast<int>(lf), festA, festE, &E.MA[lf], &E.MB[lf]);
    E.gebaut = true;
    return E;
}
