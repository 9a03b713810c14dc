#include "brix/model/C1Stab.h"

#include "brix/design/C1BemessungDIN1045_1.h"
#include "brix/design/C1BemessungEC2.h"
#include "brix/design/C1BemessungSCBeton.h"
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "brix/base/DokLesen.h"
#include "brix/model/C1ZadiXX.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_linear.h"
#include "platform/Format.h"
#include "statics/C1Exception.h"
#include "statics/C1Traeger.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>

namespace {

// The concrete design object of a design type; null for any other type.
std::unique_ptr<C1BemessungBeton> betonObjekt(int bemetyp, int laendercode, const BetonMate &b, const StahlMate &s1,
                                              const StahlMate &s2) {
    switch (bemetyp) {
    case 1:
        return std::make_unique<C1BemessungEC2>(b, s1, s2, laendercode >= 0 && laendercode <= 3 ? laendercode : 1);
    case 7:
        return std::make_unique<C1BemessungDIN1045_1>(b, s1, s2);
    case 21:
        return std::make_unique<C1BemessungSCBeton>(b, s1, s2);
    default:
        return nullptr;
    }
}

// Whether a hinge at xh stands at the support at x: a member shorter than 1 mm is none to the solver.
bool AmAuflager(double x, double xh) {
    return is_equal_rel(x, xh) || std::fabs(x - xh) < 0.001;
}

// Distance of the two design points beside a change of the reinforcement region.
constexpr double kSeiteBereich = 0.001;

// Whether two neighbouring reinforcement regions differ in a value the design takes: the effective depths, the
// minimum steel, the form of the reinforcement or the strut angle.
bool BereichWechselt(const C1StabInput::Bewehrung &a, const C1StabInput::Bewehrung &b) {
    return a.d1 != b.d1 || a.d2 != b.d2 || a.dl != b.dl || a.dr != b.dr || a.asmin != b.asmin || a.form != b.form ||
           a.theta != b.theta;
}

// Whether the girder is statically indeterminate: two spans between supports, or a span with a restrained end.
bool Durchlaufend(const C1Traeger *G) {
    if (G == nullptr)
        return false;
    const int kragarme = (G->Aufl_1 == -1 ? 1 : 0) + (G->Aufl_n == -1 ? 1 : 0);
    const bool eingespannt =
        G->Aufl_1 == 1 || G->Aufl_n == 1 || std::fabs(G->Aufl1_cM) > 0.9 || std::fabs(G->Aufln_cM) > 0.9;
    return G->GetnFeld() - kragarme >= 2 || eingespannt;
}

} // namespace

C1Stab::C1Stab(C1KEST *kest, C1ZadiXX *zadi, C1Bemessung *bemessung)
    : m_pBemessung(bemessung), m_pKEST(kest), m_pZadi(zadi) {
    // Developers keep the solver's work files in the current folder.
    if (!is_developer_mode() && kest) {
        std::error_code ec;
        const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        m_strArbeitsPfad = (ec ? std::string() : tmp.string() + "/") + kest->GetFileF();
    }
}

C1Stab::~C1Stab() = default;

int C1Stab::Calc(C1StabInput *input) {
    m_pKEST->SetStatusText("Berechnung");
    m_pKEST->SetProgress(0);
    m_pInput = input;

    auto beton =
        betonObjekt(input->Bemetyp, input->laendercode, input->m_Beton, input->m_StahlBiege, input->m_StahlSchub);
    if (beton) {
        m_pEigeneBemessung = std::move(beton);
        m_pBemessung = m_pEigeneBemessung.get();
    }
    m_pBemessung->SetKEST(m_pKEST);

    using Uhr = std::chrono::steady_clock;
    auto t0 = Uhr::now();
    const auto messe = [&t0](double &ziel) {
        const auto t1 = Uhr::now();
        ziel = std::chrono::duration<double>(t1 - t0).count();
        t0 = t1;
    };
    FillZadiX();
    m_pZadi->Dump(g_DumpDatei, "ZadiDump");
    if (m_pZadi->Plausi(g_DumpDatei) > 0)
        m_pKEST->ThrowError("Fehler in Zadi-Datenbank");
    try {
        m_pZadi->CalcTragwerk(input->m_iNormSatz, false, is_developer_mode() != 0);
    } catch (C1Exception &e) {
        // An unstable system names the place where the solver found it.
        const std::string ort = e.m_Modul == "ZADI" ? ZadiFehlerOrt() : std::string();
        if (!ort.empty())
            e.m_Text += ": " + ort;
        throw;
    }
    m_pZadi->SammleEinzellasten();
    m_pZadi->m_bEinzelLast = input->einzelLast;
    messe(m_Zeiten[0]);

    PlatziereOrte();
    DumpOrte(g_TestDatei);
    messe(m_Zeiten[1]);

    CalcTraeger();
    if (auto *beton = dynamic_cast<C1BemessungBeton *>(m_pBemessung)) {
        beton->SetDurchlaufOhneUmlagerung(1, !NimmtTeil(1) && Durchlaufend(m_pTraegerY.get()));
        beton->SetDurchlaufOhneUmlagerung(2, !NimmtTeil(2) && Durchlaufend(m_pTraegerZ.get()));
    }
    m_iDurchlauf = 1;
    m_nDurchlaeufe = 0;
    // The first pass gives the redistribution its support moments, and the second pass the state lines of every
    // location's states for its post-runs: the second designs every location afresh. Without a direction that
    // redistributes, it is left out, and the second pass walks every location before the first post-run (the
    // developer listings keep both passes).
    const bool ersterDurchlauf = NimmtTeil(1) || NimmtTeil(2) || g_TestDatei || g_DumpDatei;
    if (ersterDurchlauf) {
        // The second pass asks the state lists of the first again: their patterns are kept in between.
        m_pZadi->ZustandsMusterMerken(1);
        Bemessung(0);
        ++m_nDurchlaeufe;
    }
    messe(m_Zeiten[2]);
    Umlagerung();
    UmlagerungsOrte();
    messe(m_Zeiten[3]);
    m_iDurchlauf = 2;
    m_pZadi->ZustandsMusterMerken(ersterDurchlauf ? 2 : 0);
    Bemessung(0);
    ++m_nDurchlaeufe;
    m_pZadi->ZustandsMusterMerken(0);
    messe(m_Zeiten[4]);
    return 1;
}

void C1Stab::PlatziereOrte() {
    C1ZadiXX &m = *m_pZadi;
    const C1StabInput &in = *m_pInput;
    // The governing shear sections of each direction whose shear is designed, each d of its own bars from the
    // face (z also on a beam loaded in no direction).
    const bool schubY = in.IstBelastetY() || in.IstTorsion();
    const bool schubZ = in.IstBelastetZ() || in.IstTorsion() || !schubY;
    for (int i = 1; i <= m.m_iStabMax; ++i) {
        for (int j = 1; j <= m.m_iStabzugMax; ++j) {
            const C1ZadiX::Stabzug &zug = m.GetStabzugRec(j);
            if (!zug.imStab[static_cast<size_t>(i)])
                continue;
            const C1ZadiX::Stab &stab = m.GetStabRec(i);
            const double xa = zug.xa[static_cast<size_t>(i)];
            const double xe = zug.xe[static_cast<size_t>(i)];
            // The supports at the member's own end nodes (none at a hinge inside a span).
            const double bA = m.GetAuflagerBreite(stab.ika) * 0.01;
            const double bE = m.GetAuflagerBreite(stab.ike) * 0.01;
            const double halb = (xe - xa) / 2;
            m.SetOrtAuflMitte(j, xa + 0.001, i);
            m.SetOrtAuflRand(j, xa + bA / 2, i);
            m.SetOrtAuflMitte(j, xe - 0.001, i);
            m.SetOrtAuflRand(j, xe - bE / 2, i);

            for (int r : {1, 2}) {
                if (!(r == 1 ? schubZ : schubY))
                    continue;
                const double xl = m.GetXAnschnitt(j, i, true, r);
                const double xr = m.GetXAnschnitt(j, i, false, r);
                if (halb > xl - xa)
                    m.SetOrtAuflSchubRand(j, xl, i);
                if (xr - xa > halb)
                    m.SetOrtAuflSchubRand(j, xr, i);
            }

            // Span extremes of (My, wz) and (Mz, wy), of the directions the beam is loaded in (the other's values
            // are the solver's noise). A load in +z sags with positive My and wz, one in +y with negative Mz and
            // positive wy: the span moment of z is sought as a maximum first, that of y as a minimum.
            struct Paar {
                int moment, weg, zuerst;
                bool belastet;
            };
            const Paar paare[2] = {{11, 3, 1, in.IstBelastetZ()}, {12, 2, 2, in.IstBelastetY()}};
            for (const Paar &paar : paare) {
                if (!paar.belastet)
                    continue;
                const auto extrem = [&](int typ, int erg, double &x) {
                    double wert = 0.0;
                    int komb = 0;
                    std::string state;
                    return m.ZustandsExtrema(typ, erg, i, 1, 1, &x, &wert, &komb, &state) != 0;
                };
                // An extreme under a point load lies at the load itself: the peak is designed there, beside
                // the two points that carry the shear on either side.
                const auto setze = [&](double x) {
                    const int k = EinzelLastBei(i, x);
                    m.SetOrtMaxFeldM(j, k > 0 ? m.GetEinzelRec(k).x : xa + x, i);
                };
                // The moment's extreme of the sagging sign (found first) and of the other; the deflection's maximum,
                // else its minimum, each compared with the moment's extreme of the same sense of the sag.
                const int zuerst = paar.zuerst, dann = 3 - zuerst;
                double x1max = 0.0;
                double x1min = 0.0;
                const bool max1 = extrem(zuerst, paar.moment, x1max);
                bool min1 = false;
                if (max1)
                    setze(x1max);
                else if ((min1 = extrem(dann, paar.moment, x1min)))
                    setze(x1min);
                double x2 = 0.0;
                if (extrem(1, paar.weg, x2)) {
                    if (!max1 || std::fabs(x2 - x1max) > 0.1)
                        setze(x2);
                } else if (extrem(2, paar.weg, x2)) {
                    // Compared with the moment's other extreme, searched for here when it was not needed above.
                    if (max1 && !min1)
                        min1 = extrem(dann, paar.moment, x1min);
                    if (!min1 || std::fabs(x2 - x1min) > 0.1)
                        setze(x2);
                }
            }
        }
    }
    for (int k = 1; k <= m.m_nEinzel; ++k) {
        const double x = m.GetEinzelRec(k).x;
        m.SetOrtEinzelLastL(1, x - 0.01, 0);
        m.SetOrtX(1, x, 0);
        m.SetOrtEinzelLastR(1, x + 0.01, 0);
    }
    // The start and end of a partial line load, where the shear bends; an end at a support or span end has its
    // points there already.
    // Both sides of a change of the reinforcement region, 1 mm from it: each side is designed with its own region,
    // so the side with the smaller depth is designed at the moment of the change.
    for (int r = 1; r < std::min(in.m_nBewehrung, C1StabInput::kMaxBewehrung); ++r) {
        const C1StabInput::Bewehrung &a = in.m_Bewehrung.at(static_cast<size_t>(r));
        if (!BereichWechselt(a, in.m_Bewehrung.at(static_cast<size_t>(r + 1))))
            continue;
        for (const auto &[dx, seite] :
             {std::pair{-kSeiteBereich, &Ort::QuerSprungL}, {kSeiteBereich, &Ort::QuerSprungR}}) {
            Ort o;
            o.x = a.xe + dx;
            double xl = 0.0;
            m.Stabzug2Stab(1, o.x, o.iFeld, xl);
            o.*seite = true;
            m.SetOrt(1, o);
        }
    }
    for (int l = 1; l <= std::min(in.m_nLasten, C1StabInput::kMaxLasten); ++l) {
        const C1StabInput::Last &last = in.m_Lasten.at(static_cast<size_t>(l));
        if (last.art != 1 || !(last.l > 0.0) || last.feld < 0 || last.feld > m_nKNotExt)
            continue;
        const double xa = m_xKnotExt.at(static_cast<size_t>(last.feld)) + last.a;
        for (double x : {xa, xa + last.l}) {
            bool anKnoten = false;
            for (int k = 1; k <= m_nKNotExt && !anKnoten; ++k)
                anKnoten = std::fabs(x - m_xKnotExt.at(static_cast<size_t>(k))) <= 0.01;
            if (!anKnoten && EinzelLastBeiX(x) == 0)
                m.SetOrtX(1, x, 0);
        }
    }
    for (int i = 1; i <= m.m_iStabMax; ++i) {
        const C1ZadiX::Stab &stab = m.GetStabRec(i);
        if (!stab.use)
            continue;
        const double x0 = m.GetStabzugRec(1).xa[static_cast<size_t>(i)];
        for (int s = 1; s <= 9; ++s) {
            const double dx = s * stab.L / 10;
            if (!IstBeiEinzelLast(i, dx))
                m.SetOrtX(1, x0 + dx, 0);
        }
    }
}

int C1Stab::FeldVonX(double x) const {
    for (int i = 1; i < m_nKNotExt; ++i)
        if (m_xKnotExt[static_cast<size_t>(i)] <= x && x < m_xKnotExt[static_cast<size_t>(i + 1)])
            return i;
    return m_nKNotExt > 1 && is_equal_rel(x, m_xKnotExt[static_cast<size_t>(m_nKNotExt)]) ? m_nKNotExt - 1 : 0;
}

std::string C1Stab::ZadiFehlerOrt() const {
    static const char *const kFreiheitsgrad[6] = {"Verschiebung in x", "Verschiebung in y", "Verschiebung in z",
                                                  "Verdrehung um x",   "Verdrehung um y",   "Verdrehung um z"};
    if (!m_pZadi)
        return {};
    // The equation system names its node × 10 + degree of freedom 1 … 6. (The model sets no member-start release,
    // whose check names a member instead.)
    const C1Zadi::ZadiFehler f = m_pZadi->LetzterFehler();
    if (f.status != ZADI_LF_SINGULAER)
        return {};
    const int knoten = f.code / 10;
    const int fg = f.code % 10 - 1;
    if (knoten < 1 || static_cast<size_t>(knoten) > m_Punkte.size() || fg < 0 || fg > 5)
        return {};
    const auto it = std::next(m_Punkte.begin(), knoten - 1);
    // A hinge the model placed at a support is named with the position the input gave it.
    const auto gelenkAmAuflager = [this](double x) {
        const C1StabInput *in = m_pInput;
        for (int j = 1; in && j <= in->m_nGelenke && j <= C1StabInput::kMaxGelenke; ++j) {
            const double xh = in->m_xGelenk[static_cast<size_t>(j)];
            if (AmAuflager(x, xh))
                return plat::Format(" mit Gelenk %d (x = %.3f m)", {j, xh});
        }
        return std::string(" mit Gelenk");
    };
    const auto punkt = [&gelenkAmAuflager](const std::pair<const double, std::pair<int, int>> &p) {
        const auto [index, art] = p.second;
        if (art == 2)
            return plat::Format("Gelenk %d (x = %.3f m)", {index, p.first});
        const std::string text = plat::Format("Auflager %d (x = %.3f m)", {index, p.first});
        return art == 3 ? text + gelenkAmAuflager(p.first) : text;
    };
    std::string text = std::string(kFreiheitsgrad[fg]) + " am " + punkt(*it);
    // A hinge beside the place is mostly why: the piece between them turns freely.
    if (it->second.second == 1) {
        std::vector<std::string> gelenke;
        if (it != m_Punkte.begin() && std::prev(it)->second.second == 2)
            gelenke.push_back(punkt(*std::prev(it)));
        if (std::next(it) != m_Punkte.end() && std::next(it)->second.second == 2)
            gelenke.push_back(punkt(*std::next(it)));
        for (size_t g = 0; g < gelenke.size(); ++g)
            text += (g == 0 ? " neben " : " und ") + gelenke[g];
    }
    if (f.wert != 0.0) {
        // Loads too large for the stiffness: the value beyond the limit of the linear analysis and the load case
        // with its action.
        const bool drehung = fg >= 3;
        text += plat::Format(drehung ? ": %.3f rad (höchstens %.3f rad = 45°)" : ": %.3f m (höchstens %.0f m)",
                             {std::fabs(f.wert), drehung ? ZADI_VERDREHUNG_MAX : ZADI_VERSCHIEBUNG_MAX});
        text += plat::Format(" unter Lastfall %d", {f.lastfall});
        const C1Komb &komb = m_pZadi->m_Komb;
        if (f.lastfall > 0 && static_cast<size_t>(f.lastfall) < komb.m_Lastfall.size()) {
            const int einw = komb.m_Lastfall[static_cast<size_t>(f.lastfall)].Einw;
            if (einw > 0 && static_cast<size_t>(einw) < komb.m_Einwirkung.size())
                text += plat::Format(" (Einwirkung %d: %s)",
                                     {einw, komb.m_Einwirkung[static_cast<size_t>(einw)].desc.c_str()});
        }
    }
    return text;
}

int C1Stab::FillZadiX() {
    C1StabInput &in = *m_pInput;
    C1ZadiXX &m = *m_pZadi;

    m.Init(m_strArbeitsPfad, 1);
    m.Init(m_strArbeitsPfad, in.IstBelastetY() || in.IstTorsion() ? 3 : 1);

    m_bNur1achsig = in.nur1achsig;
    // Every concrete code designs biaxial bending on the free polygon with its corner bars, unless the input asks
    // for the design about each axis apart.
    if (auto *beton = dynamic_cast<C1BemessungBeton *>(m_pBemessung);
        beton && (m_pBemessung->Bemetyp == 7 || m_pBemessung->Bemetyp == 1 || m_pBemessung->Bemetyp == 21)) {
        beton->SetBiegeModus(1);
        beton->SetOptionen(0, 2, 20, 1.0, 10.0);
        if (m_bNur1achsig)
            beton->SetBiegeModus(0);
    }
    m.SetMate(1, m_pBemessung);

    m.m_bNegativFRelevant = in.negativF_relevant;
    m.m_iBemetyp = m_pBemessung->Bemetyp;
    C1Komb &komb = m.m_Komb;
    komb.mArtAktiv[2] = komb.mArtAktiv[3] = komb.mArtAktiv[4] = false;
    if (in.indexDubi >= 0 && in.indexDubi <= 2) {
        komb.mArtAktiv[static_cast<size_t>(2 + in.indexDubi)] = true;
        m.m_StufeKombArt[0] = 3 + in.indexDubi;
    }

    // Points: supports, then hinges (a hinge at a support makes it kind 3). A member shorter than 1 mm is none to
    // the solver: a hinge that close to a support stands at the support, and two hinges that close are an error.
    m_Punkte.clear();
    const int n = in.m_nAuflager;
    const int nGelenke = in.m_nGelenke;
    for (int k = 1; k <= n; ++k)
        m_Punkte.emplace(in.m_xAuflager[static_cast<size_t>(k)], std::make_pair(k, 1));
    for (int j = 1; j <= nGelenke; ++j) {
        const double xh = in.m_xGelenk[static_cast<size_t>(j)];
        auto it = std::find_if(m_Punkte.begin(), m_Punkte.end(),
                               [&](const auto &p) { return p.second.second == 1 && AmAuflager(p.first, xh); });
        const auto anderes = std::find_if(m_Punkte.begin(), m_Punkte.end(), [&](const auto &p) {
            return p.second.second != 1 && std::fabs(p.first - xh) < 0.001;
        });
        if (it == m_Punkte.end() && anderes != m_Punkte.end())
            m_pKEST->ThrowError(plat::Format("falsche Eingabe im Kapitel Gelenke: Gelenk %d bei x = %.4lf m liegt "
                                             "weniger als 1 mm neben einem anderen Gelenk",
                                             {j, xh}));
        if (it != m_Punkte.end()) {
            const double x = it->first;
            const int s = it->second.first;
            m_Punkte.erase(it);
            m_Punkte.emplace(x, std::make_pair(s, 3));
        } else {
            m_Punkte.emplace(xh, std::make_pair(j, 2));
        }
    }

    // Nodes and members; each hinge adds a release record numbered from n + m + 1.
    int k = 0;
    int e = n + nGelenke;
    for (const auto &[x, punkt] : m_Punkte) {
        ++k;
        const auto [index, art] = punkt;
        int gelenkA = 0;
        int gelenkE = 0;
        if (art == 1 || art == 3) {
            const size_t s = static_cast<size_t>(index);
            double cmy = in.cmy[s];
            double cmz = in.cmz[s];
            if (cmy <= -2.0) {
                cmy = EinspannFeder(1, 1, x, brix::AbschneidenInt(std::fabs(cmy)), 0);
                in.cmy[s] = cmy;
            }
            if (cmz <= -2.0) {
                cmz = EinspannFeder(2, 1, x, brix::AbschneidenInt(std::fabs(cmz)), 0);
                in.cmz[s] = cmz;
            }
            const double cx = std::fabs(in.cy[s]) > 0.0 || std::fabs(in.cz[s]) > 0.0 ? -1.0 : 0.0;
            m.SetGele(k, cx, in.cy[s], in.cz[s], in.cmx[s], cmy, cmz);
            m.SetKnot(k, x, 0.0, 0.0, k, 0);
            if (art == 3) {
                ++e;
                m.SetGele(e, -1, -1, -1, -1, 0, 0);
                // At support 1 no member ends at the node: the record stays unused.
                if (index == 1)
                    gelenkA = k > 1 ? e : 0;
                else
                    gelenkE = e;
            }
        } else {
            m.SetGele(k, 0, 0, 0, 0, 0, 0);
            m.SetKnot(k, x, 0.0, 0.0, k, 0);
            ++e;
            m.SetGele(e, -1, -1, -1, -1, 0, 0);
            gelenkE = e;
        }
        if (k > 1)
            m.SetStab(k - 1, k - 1, k, gelenkA, gelenkE, 1);
        m_TL = x;
    }

    m.SetStabzug(1, 1, m.m_iStabMax, 0, "");
    SetFeldAnfaenge();
    for (int i = 1; i <= m.m_iStabMax; ++i)
        m.SetFeldVonStab(i, FeldVonX(m.GetStabzugRec(1).xa[static_cast<size_t>(i)]));

    // Sections: the input's section per reinforcement region, the regions laid end to end. Without any region the
    // section covers the whole beam.
    if (in.m_nBewehrung >= 1)
        in.m_Bewehrung[static_cast<size_t>(in.m_nBewehrung)].xe = in.m_Gesamtlaenge;
    for (int r = 1; r <= std::max(in.m_nBewehrung, 1); ++r) {
        C1Quer &q = in.m_Quer[1];
        if (in.m_nBewehrung < 1) {
            q.xa = 0.0;
            q.xe = in.m_Gesamtlaenge;
        } else {
            const C1StabInput::Bewehrung &b = in.m_Bewehrung[static_cast<size_t>(r)];
            q.xa = b.xa;
            q.xe = b.xe;
            q.d1 = b.d1;
            q.d2 = b.d2;
            q.dl = b.dl;
            q.dr = b.dr;
            q.asmin = b.asmin;
            q.theta = b.theta;
            q.form = b.form;
            if (b.form == 2) {
                q.verlegung1 = q.verlegung2 = 2;
                q.verlegungFaktor1 = 1.0;
            } else if (b.form == 3) {
                q.form = 2;
                q.verlegung1 = 2;
                q.verlegungFaktor1 = 1.0;
            } else if (b.form == 4) {
                q.form = 2;
                q.verlegung2 = 2;
                q.verlegungFaktor2 = 1.0;
            }
        }
        C1Quer kopie = q;
        kopie.Bemetyp = m_pBemessung->Bemetyp;
        m_pBemessung->SetQuer(kopie);
        m.SetQuer(r, kopie);
        m.SetQuerStabzug(1, r, kopie);
    }
    m.SetQuerschnitte2Zadi(1, 1);

    for (int a = 1; a <= in.m_nEinwirkungen; ++a) {
        const C1StabInput::Einwirkung &ew = in.m_Einwirkungen[static_cast<size_t>(a)];
        const char art = ew.typ == 2 ? 'q' : ew.typ == 3 ? 's' : ew.typ == 4 ? 'a' : 'g';
        // Only the action that the fire input generates is a fire action.
        m.SetEinwirkung(ew.einw, art, ew.indexKategorie, ew.indexKLED, ew.desc, ew.alternativgruppe, ew.bGeneriert,
                        false);
    }
    komb.m_Sicherheitsbeiwerte = in.m_Sicherheitsbeiwerte;

    const auto aktionDefiniert = [&in](int einw) {
        for (int a = 1; a <= in.m_nEinwirkungen; ++a)
            if (in.m_Einwirkungen[static_cast<size_t>(a)].einw == einw)
                return true;
        return false;
    };
    // Self-weight and the placeholder load belong to action 1.
    if (!aktionDefiniert(1))
        m_pKEST->ThrowError("Die Einwirkung 1 ist nicht definiert worden");

    const double alpha = in.m_Quer[1].al;
    if (in.m_bLastfallEG)
        m.SetLastEG(1, 1, alpha);

    const double a = alpha * 3.14 / 180.0;
    const double fe = in.m_Quer[1].e;
    for (int l = 1; l <= in.m_nLasten; ++l) {
        C1StabInput::Last &last = in.m_Lasten[static_cast<size_t>(l)];
        // The spacing multiplies the loads per square metre into loads on the beam; a displacement imposed on a
        // support is the beam's own and stays as entered.
        const bool setzung = last.art == 5;
        if (fe > 0.01 && !setzung)
            last.bFaktor = 1;
        double q1 = last.q1;
        double q2 = last.q2;
        if (last.bFaktor && !setzung) {
            const double f = fe > 0.01 ? fe : 1.0;
            q1 *= f;
            q2 *= f;
        }
        double qz1 = 0, qz2 = 0, qy1 = 0, qy2 = 0, mx1 = 0, mx2 = 0;
        if (last.richtung == 1) {
            qz1 = std::cos(a) * q1;
            qz2 = std::cos(a) * q2;
            qy1 = std::sin(a) * q1;
            qy2 = std::sin(a) * q2;
        } else if (last.richtung == 2) {
            qz1 = -std::sin(a) * q1;
            qz2 = -std::sin(a) * q2;
            qy1 = std::cos(a) * q1;
            qy2 = std::cos(a) * q2;
        } else if (last.richtung == 3) {
            mx1 = q1;
            mx2 = q2;
        }
        if (last.feld > m_nKNotExt)
            continue;
        const double x = m_xKnotExt.at(static_cast<size_t>(std::max(last.feld, 0))) + last.a;
        if (!aktionDefiniert(last.einwirkung))
            throw C1Exception("Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden");
        double len = last.l;
        if (is_equal_rel(len, -1.0)) {
            // The whole span: from the load's start to the end of its span, beyond any hinge inside it.
            const int feld = std::clamp(last.feld, 1, std::max(m_nKNotExt - 1, 1));
            len = m_nKNotExt > feld ? m_xKnotExt[static_cast<size_t>(feld + 1)] - x : -1000.0;
        } else if (is_equal_rel(len, -2.0)) {
            len = -2000.0;
        }
        switch (last.art) {
        case 1:
            m.SetLastStrecke(last.einwirkung, 1, x, len, qz1, qz2, "SLZ");
            m.SetLastStrecke(last.einwirkung, 1, x, len, qy1, qy2, "SLY");
            m.SetLastStrecke(last.einwirkung, 1, x, len, mx1, mx2, "MLX");
            break;
        case 2:
            m.SetLastEinzel(last.einwirkung, 1, x, mx1, qy1, qz1, "FLS");
            break;
        case 3:
            m.SetLastEinzel(last.einwirkung, 1, x, mx1, -qz1, -qy1, "MLS");
            break;
        case 5: {
            // A displacement imposed on a support, in cm: the solver moves the support's foot, so a support that
            // does not hold the beam in that direction would lose it without a word.
            const size_t s = static_cast<size_t>(std::clamp(last.feld, 1, std::max(in.m_nAuflager, 1)));
            const bool gehalten = last.richtung == 1   ? in.cz[s] != 0.0
                                  : last.richtung == 2 ? in.cy[s] != 0.0
                                                       : in.cy[s] != 0.0 || in.cz[s] != 0.0;
            if (!gehalten)
                m_pKEST->ThrowError(plat::Format("falsche Eingabe im Kapitel Last: Last %d, Auflager %d hält den "
                                                 "Träger in dieser Richtung nicht, eine Verschiebung ist dort nicht "
                                                 "möglich",
                                                 {l, last.feld}));
            // The node at the support, in the load case of that support's displacement within its action.
            const double xs = m_xKnotExt.at(static_cast<size_t>(std::clamp(last.feld, 1, 40)));
            const int knot = m.GetiKnotVonX(1, xs, 0.001);
            const int lf = m.m_Komb.SetzungsLastfall(last.einwirkung, std::clamp(last.feld, 1, 40));
            if (lf == 0)
                throw C1Exception("Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden");
            m.SetLastFLSMLSAufKnoten(lf, 1, knot, 0.01 * mx1, 0.01 * qy1, 0.01 * qz1, "TLK");
            break;
        }
        default:
            break;
        }
    }
    m.SetLastStrecke(1, 1, 0.0, 0.1, 0.01, 0.01, "SLZ");
    return 1;
}

int C1Stab::EinspannFeder(int iRichtung, int, double x, int iProzent, int) {
    if (iProzent < 1)
        return 0;
    if (iProzent > 99)
        return -1;
    const C1StabInput &in = *m_pInput;
    const double gesamt = in.m_Gesamtlaenge;
    const bool anfang = std::fabs(x) <= 0.01;
    if (!anfang && std::fabs(x - gesamt) > 0.01)
        return 0;
    const double E = in.m_Beton.EModul * 1000.0;
    auto beme = betonObjekt(in.Bemetyp, in.laendercode, in.m_Beton, in.m_StahlBiege, in.m_StahlSchub);
    if (!beme)
        beme = std::make_unique<C1BemessungEC2>(in.m_Beton, in.m_StahlBiege, in.m_StahlSchub);
    const int nQuer = std::max(in.m_nQuer, 1);
    beme->UpdateQuer(in.m_Quer[static_cast<size_t>(anfang ? 1 : nQuer)]);
    const double I = iRichtung == 2 ? beme->m_Quer.Iz : beme->m_Quer.Iy;
    const int n = in.m_nAuflager;
    double L = 0.0;
    if (n >= 2)
        L = anfang ? in.m_xAuflager[2] - in.m_xAuflager[1]
                   : in.m_xAuflager[static_cast<size_t>(n)] - in.m_xAuflager[static_cast<size_t>(n - 1)];
    // A span too short for a spring, or a spring beyond the int range: rigid, the formula's limit.
    if (!(L >= 0.001))
        return -1;
    const double p = iProzent / 100.0;
    const double c = 3.0 * E * (I * 1e-8) * p / ((1.0 - p) * L);
    if (!(c < static_cast<double>(INT_MAX)))
        return -1;
    return static_cast<int>(c);
}

void C1Stab::SetFeldAnfaenge() {
    const C1StabInput &in = *m_pInput;
    const C1ZadiXX &m = *m_pZadi;
    m_nKNotExt = 0;
    for (int k = 1; k <= m.m_iKnotMax; ++k) {
        const C1ZadiX::Knot &knot = m.GetKnotRec(k);
        if (!knot.use)
            continue;
        bool auflager = false;
        bool gelenk = false;
        for (int s = 1; s <= in.m_nAuflager; ++s)
            auflager = auflager || is_equal_rel(knot.x, in.m_xAuflager[static_cast<size_t>(s)]);
        for (int g = 1; g <= in.m_nGelenke; ++g)
            gelenk = gelenk || is_equal_rel(knot.x, in.m_xGelenk[static_cast<size_t>(g)]);
        if ((auflager || !gelenk) && m_nKNotExt < 40)
            m_xKnotExt[static_cast<size_t>(++m_nKNotExt)] = knot.x;
    }
}

void C1Stab::GetFeldNrUndX(int iStab, double x, int &iFeld, double &xFeld) const {
    if (m_nKNotExt == 0)
        throw C1Exception("C1Stab::GetFeldNrUndX; m_nKNotExt=0");
    iFeld = iStab;
    xFeld = x;
    const double xg = m_pZadi->GetStabzugRec(1).xa.at(static_cast<size_t>(iStab)) + x;
    for (int i = 1; i < m_nKNotExt; ++i) {
        if (m_xKnotExt[static_cast<size_t>(i)] <= xg && xg <= m_xKnotExt[static_cast<size_t>(i + 1)]) {
            iFeld = i;
            xFeld = xg - m_xKnotExt[static_cast<size_t>(i)];
            return;
        }
    }
}

bool C1Stab::IstBeiEinzelLast(int iStab, double x) const {
    return EinzelLastBei(iStab, x) > 0;
}

int C1Stab::EinzelLastBei(int iStab, double x) const {
    return EinzelLastBeiX(m_pZadi->GetStabzugRec(1).xa.at(static_cast<size_t>(iStab)) + x);
}

int C1Stab::EinzelLastBeiX(double xg) const {
    for (int k = 1; k <= m_pZadi->m_nEinzel; ++k)
        if (std::fabs(xg - m_pZadi->GetEinzelRec(k).x) <= 0.01)
            return k;
    return 0;
}

int C1Stab::DumpOrte(std::FILE *f) const {
    if (!f)
        return 1;
    Ort o;
    for (int r = m_pZadi->GetOrt(1, "Begin", o); r; r = m_pZadi->GetOrt(1, "Next", o)) {
        std::fprintf(f, "--------------------------------\n");
        std::fprintf(f, "x  = %10.5f \n", o.x);
        std::fprintf(f, "iFeld         %d \n", o.iFeld);
        std::fprintf(f, "AuflMitte     %d \n", o.AuflMitte ? 1 : 0);
        std::fprintf(f, "AuflRand      %d \n", o.AuflRand ? 1 : 0);
        std::fprintf(f, "AuflSchubRand %d \n", o.AuflSchubRand ? 1 : 0);
        std::fprintf(f, "EinzelLastL   %d \n", o.EinzelLastL ? 1 : 0);
        std::fprintf(f, "EinzelLastR   %d \n", o.EinzelLastR ? 1 : 0);
        std::fprintf(f, "QuerSprungL   %d \n", o.QuerSprungL ? 1 : 0);
        std::fprintf(f, "QuerSprungR   %d \n", o.QuerSprungR ? 1 : 0);
        std::fprintf(f, "MaxFeldM      %d \n", o.MaxFeldM ? 1 : 0);
        std::fprintf(f, "Name          %s \n", o.Name.c_str());
    }
    return 1;
}

int C1Stab::CalcBrand() {
    if (!m_pInput || m_pInput->Bemetyp == 1 || m_pInput->Bemetyp == 21 || !m_pInput->m_Ausg.protBrand)
        return 0;
    C1ZadiXX &m = *m_pZadi;
    double myMax = 0.0;
    double qzMax = 0.0;
    Ort o;
    for (int r = m.GetOrt(1, "Begin", o); r; r = m.GetOrt(1, "Next", o)) {
        int iStab = 0;
        double xl = 0.0;
        m.Stabzug2Stab(1, o.x, iStab, xl);
        int komb = 0;
        std::string state;
        const double my = m.CalcXZ(0, 6, "Stab", iStab, xl, 11, 1, 1, &komb, &state);
        const double qz = m.CalcXZ(0, 6, "Stab", iStab, xl, 9, 1, 1, &komb, &state);
        if (std::fabs(my) >= std::fabs(myMax))
            myMax = my;
        if (std::fabs(qz) >= std::fabs(qzMax))
            qzMax = qz;
        if (g_DumpDatei)
            std::fprintf(g_DumpDatei, "Brand: x=%8.2lf, My=%8.2lf, Qz=%8.2lf, MyMax=%8.2lf, QzMax=%8.2lf\n", o.x, my,
                         qz, myMax, qzMax);
    }
    return 1;
}
