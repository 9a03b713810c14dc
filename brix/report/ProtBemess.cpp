// The design chapters of the report: code heading, materials, reinforcement settings, bending and shear design,
// the fire chapter, the moment zero points per span, and the short summary of the governing values for the host.
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "brix/report/DesignChecks.h"
#include "brix/report/Endverankerung.h"
#include "brix/report/ErgebnisQuelle.h"
#include "brix/report/ReportRows.h"
#include "platform/Format.h"
#include "platform/zirev/zirev.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The template line of the heading by design type and country code; 0 for a pair without one.
int UeberschriftZeile(int bemetyp, int laendercode) {
    if (bemetyp == 7)
        return 1;
    if (bemetyp == 21)
        return 2;
    if (bemetyp == 1 && laendercode >= 0 && laendercode <= 3)
        return 3 + laendercode;
    return 0;
}

// A post-run record belongs to the row of the same design location: the locations' key, x in 0.1 mm.
int OrtSchluessel(double x) {
    return round_to_int(x * 10000.0);
}

// The post-run records by location key, found without a walk over the list for each row; the first record of a
// key stands for it.
class NachlaufNachOrt {
public:
    explicit NachlaufNachOrt(std::vector<NachlaufSatz> saetze) : m_Saetze(std::move(saetze)) {
        for (size_t i = 0; i < m_Saetze.size(); ++i)
            m_Index.emplace(OrtSchluessel(m_Saetze[i].x), i);
    }
    const NachlaufSatz *Finde(double x) const {
        const auto it = m_Index.find(OrtSchluessel(x));
        return it != m_Index.end() ? &m_Saetze[it->second] : nullptr;
    }

private:
    std::vector<NachlaufSatz> m_Saetze;
    std::unordered_map<int, size_t> m_Index;
};

// The span label of a row: the number on a span's first row only.
std::string FeldLabel(int feld, int &letztesFeld) {
    const std::string label = feld != letztesFeld ? plat::Format("%d", {feld}) : std::string();
    letztesFeld = feld;
    return label;
}

// The footnote of a row: the note of the point's check and the status text of the chapter's design. The text
// starts with a blank after the footnote's mark, as word processors expect; without it one reader drops the
// first letter.
// The values a bending row shows: the post-run record of the place where there is one, else the design's moments.
NachlaufSatz BiegeSatz(const ErgebnisOrt &o, const NachlaufNachOrt &nachlauf) {
    if (const NachlaufSatz *satz = nachlauf.Finde(o.x))
        return *satz;
    NachlaufSatz s;
    s.My = o.Bewe.My;
    s.Mz = o.Bewe.Mz;
    return s;
}

std::string Fussnote(const ErgebnisOrt &o, DesignChapter chapter) {
    const std::string status = PointStatusText(o, chapter);
    std::string text = o.Fussnote == " " ? std::string() : o.Fussnote;
    if (!status.empty())
        text = text.empty() ? status : text + "; " + status;
    return text.empty() ? text : " " + text;
}

} // namespace

int C1StabAusgabe::ProtBemess() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    rtf.LiesFormat(501, 31);
    if (const int z = UeberschriftZeile(in.Bemetyp, in.laendercode))
        rtf.SchreibeZeile(z, {});
    const std::vector<ErgebnisOrt> orte = pErgebnis->Orte(iStabzug);
    // Checks that failed stand first, once each, so that no table below reads as a valid design.
    const std::vector<FailedCheck> fehler = FailedChecks(orte);
    if (!fehler.empty()) {
        rtf.SchreibeZeile(11, {});
        for (const FailedCheck &f : fehler)
            rtf.SchreibeZeile(12, {FailedCheckLine(f)}, 180);
    }

    rtf.LiesFormat(521, 19);
    rtf.SchreibeZeile(1, {EscapeForReport(in.m_Beton.Name), in.m_Beton.fck});
    rtf.SchreibeZeile(2, {EscapeForReport(in.m_StahlBiege.Name), in.m_StahlBiege.fyk});
    rtf.SchreibeZeile(3, {EscapeForReport(in.m_StahlSchub.Name), in.m_StahlSchub.fyk});
    rtf.TableEnd();
    const int nBewe = std::min(in.m_nBewehrung, C1StabInput::kMaxBewehrung);
    for (int i = 1; i <= nBewe; ++i) {
        const C1StabInput::Bewehrung &b = in.m_Bewehrung.at(static_cast<size_t>(i));
        rtf.SchreibeZeile(i == 1 ? 4 : 5, {b.d1, b.d2, b.dl, b.dr, b.xe - b.xa}, 180);
    }
    rtf.TableEnd();
    bool ersteForm = true;
    for (int i = 1; i <= nBewe && !in.nur1achsig; ++i) {
        const C1StabInput::Bewehrung &b = in.m_Bewehrung.at(static_cast<size_t>(i));
        // A range without a distribution text has nothing to say here.
        if (b.sform.find_first_not_of(' ') == std::string::npos)
            continue;
        rtf.SchreibeZeile(ersteForm ? 6 : 7, {EscapeForReport(b.sform), b.xe - b.xa}, 180);
        ersteForm = false;
    }
    rtf.TableEnd();

    rtf.LiesFormat(531, 39);
    rtf.SchreibeZeile(1, {});
    for (int k : {11, 12, 13})
        rtf.SchreibeZeile(k, {});
    // The largest reduction the redistribution used (below the entered one where the code or statics limit it),
    // a whole percentage as such.
    const auto umlagerung = [&](int iDir, int ganz, int dezimal) {
        const double p = pErgebnis->UmlagerungProzent(iDir);
        const double prozent = p >= 0.0 ? p : static_cast<double>(in.uFaktor);
        if (std::fabs(prozent - std::round(prozent)) < 0.05)
            rtf.SchreibeZeile(ganz, {static_cast<int>(std::lround(prozent))});
        else
            rtf.SchreibeZeile(dezimal, {prozent});
    };
    if (in.umlagerungY)
        umlagerung(1, 14, 19);
    if (in.umlagerungZ)
        umlagerung(2, 15, 20);
    if (in.umlagerungY || in.umlagerungZ) {
        rtf.SchreibeZeile(in.uEingeschraenkt ? 16 : 17, {});
        if (in.Bemetyp == 21) {
            const std::string grenze = "Grenze der Umlagerung nach DIN 1045-1, 8.3 (3), für SIA 262 angesetzt";
            rtf.SchreibeZeile(21, {pKEST ? pKEST->LOC_TranslateX(grenze) : grenze}, 180);
        }
        for (const std::string &h : pErgebnis->UmlagerungsHinweise())
            rtf.SchreibeZeile(21, {EscapeForReport(h)}, 180);
    }
    if (in.mindestM)
        rtf.SchreibeZeile(18, {});
    rtf.SchreibeZeile(2, {});
    rtf.SchreibeZeile(3, {});

    const NachlaufNachOrt nachlauf(pErgebnis->Nachlauf());
    int feldZuletzt = 0;
    for (const ErgebnisOrt *ort : TableRows(orte, ResultTable::Bending)) {
        const ErgebnisOrt &o = *ort;
        const std::string label = FeldLabel(o.feld, feldZuletzt);
        const NachlaufSatz s = BiegeSatz(o, nachlauf);
        // Both faces carry steel from two moments: My names the larger steel's, the note at As erf the other's (the
        // narrow My column holds no mark beside a value like "-126.51").
        std::string note = Fussnote(o, DesignChapter::Bending);
        const auto gegenseite = [&note](const char *achse, double M) {
            if (std::fabs(M) <= 0.01)
                return;
            const std::string gegen = plat::Format("Bewehrung der Gegenseite für %s = %.2lf kNm", {achse, M});
            note = note.empty() ? " " + gegen : note + "; " + gegen;
        };
        gegenseite("My", s.MyGegen);
        gegenseite("Mz", s.MzGegen);
        rtf.SetFussnote(4, 5, note);
        rtf.SchreibeZeile(
            4, {label, o.xFeld, s.My, s.Mz, s.AsErf, s.AsT, s.AsMont, s.AsMin, s.AsGes, EscapeForReport(s.text)});
    }
    rtf.TableEnd();

    rtf.LiesFormat(561, 39);
    for (int k : {1, 2, 3})
        rtf.SchreibeZeile(k, {});
    feldZuletzt = 0;
    const std::vector<const ErgebnisOrt *> schub = TableRows(orte, ResultTable::Shear);
    for (const ErgebnisOrt *ort : schub) {
        const ErgebnisOrt &o = *ort;
        const std::string label = FeldLabel(o.feld, feldZuletzt);
        const BemessungOrt &b = o.Bewe;
        // The mark stands beside the links of the direction whose strut is the more utilised: as w,y where the
        // shear in y governs, as w,z else.
        const auto ausnutzung = [](double Q, double VRdmax) { return VRdmax > 0.0 ? std::fabs(Q) / VRdmax : 0.0; };
        const bool inY = ausnutzung(b.Qy, b.VRdmaxY) > ausnutzung(b.Qz, b.VRdmaxZ);
        rtf.SetFussnote(4, inY ? 11 : 10, Fussnote(o, DesignChapter::Shear));
        rtf.SchreibeZeile(
            4, {label, o.xFeld, b.Qz, b.Qy, b.Mx, b.VRdmaxZ, b.VRdmaxY, b.Versatz, b.smaxl, b.aswz, b.aswy, b.AsT},
            180);
    }
    rtf.TableEnd();

    // Torsion: the strut resistance TRd,max and the interaction with the shear at each listed point with torsion
    // (EN 1992-1-1, 6.3.2 (4); DIN 1045-1, 10.4.2 (5)).
    bool torsion = false;
    feldZuletzt = 0;
    for (const ErgebnisOrt *ort : schub) {
        const ErgebnisOrt &o = *ort;
        const BemessungOrt &b = o.Bewe;
        if (!(b.TRdmax > 0.0))
            continue;
        if (!torsion) {
            for (int k : {6, 7, 8})
                rtf.SchreibeZeile(k, {});
            torsion = true;
        }
        rtf.SchreibeZeile(9, {FeldLabel(o.feld, feldZuletzt), o.xFeld, b.MxTorsion, b.TRdmax, b.AusnutzungVT}, 180);
    }
    if (torsion)
        rtf.TableEnd();

    // The steel lines are the bending design's at each point, not shifted by al: at an end support the bars must
    // anchor the force of the shifted line, which the bending design does not hold.
    const std::vector<EndAnchorage> verankerung = EndAnchorages(in, *pErgebnis, orte);
    if (!verankerung.empty()) {
        rtf.SchreibeZeile(11, {EndAnchorageClause(in)}, 180);
        rtf.SchreibeZeile(12, {}, 180);
        rtf.SchreibeZeile(13, {}, 180);
        for (const EndAnchorage &v : verankerung)
            rtf.SchreibeZeile(
                14, {v.lager, v.ort->xFeld, std::string(1, v.richtung), v.VEd, v.NEd, v.al, v.z, v.FE, v.As}, 180);
        rtf.TableEnd();
    }

    rtf.SchreibeZeile(16, {});
    for (const std::string &annahme : DesignAssumptions(in, !verankerung.empty()))
        rtf.SchreibeZeile(15, {annahme}, 250);
    return 1;
}

// The fire chapter belongs to the timber design types. For concrete the fire action is combined and designed, but
// no fire resistance is checked: the chapter says so.
int C1StabAusgabe::ProtBrand() {
    C1RTFX &rtf = *pRTF;
    if (!FireCheckMissing(*pInput))
        return 1;
    rtf.LiesFormat(581, 2);
    rtf.SchreibeZeile(1, {});
    rtf.SchreibeZeile(2, {FireCheckNote()}, 180);
    rtf.SchreibeZeile(2, {EscapeForReport(FireRequest(*pInput))}, 180);
    return 1;
}

int C1StabAusgabe::ProtMNullPkt() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    const bool biegungZ = in.HatBiegungZ();
    const bool biegungY = in.HatBiegungY();

    // The four curves (My max, My min, Mz max, Mz min) at the design points on a member, in ascending x.
    std::vector<double> xs;
    std::array<std::vector<double>, 4> kurven;
    int maxFeld = 0;
    for (const ErgebnisOrt &o : pErgebnis->Orte(iStabzug)) {
        if (!o.aufStab)
            continue;
        maxFeld = std::max(maxFeld, o.feld);
        xs.push_back(o.x);
        kurven[0].push_back(biegungZ ? OhneStartwert(o.ZustandEMax.My) : 0.0);
        kurven[1].push_back(biegungZ ? OhneStartwert(o.ZustandEMin.My) : 0.0);
        kurven[2].push_back(biegungY ? OhneStartwert(o.ZustandEMax.Mz) : 0.0);
        kurven[3].push_back(biegungY ? OhneStartwert(o.ZustandEMin.Mz) : 0.0);
    }

    // A zero point belongs to the support whose moment it bounds: "links" the first crossing after the span's
    // start when the curve has a moment there, "rechts" the last before its end when it has one there; whichever
    // way the curve crosses (a moment about z changes its sign with the section's turn), and away from the ends.
    struct Seiten {
        double links = -99999.0, rechts = 99999.0;
    };
    auto seiten = [&](const std::vector<double> &m, double anfang, double ende) {
        // A support has a moment of its own when it reaches a hundredth of the curve's largest in the span (an end
        // support's design point carries the small moment of its bearing's width).
        constexpr double kEps = 1e-6, kRand = 0.1, kAnteil = 0.01;
        std::vector<size_t> idx;
        for (size_t i = 0; i < xs.size(); ++i)
            if (xs[i] >= anfang - kEps && xs[i] <= ende + kEps)
                idx.push_back(i);
        Seiten s;
        if (idx.empty())
            return s;
        // The support's own value: the last point at the start (the span's side of a step), the first at the end.
        double mAnfang = m[idx.front()], mEnde = m[idx.back()];
        for (size_t i : idx)
            if (std::fabs(xs[i] - xs[idx.front()]) <= kEps)
                mAnfang = m[i];
        for (auto it = idx.rbegin(); it != idx.rend(); ++it)
            if (std::fabs(xs[*it] - xs[idx.back()]) <= kEps)
                mEnde = m[*it];
        double groesste = 0.0;
        for (size_t i : idx)
            groesste = std::max(groesste, std::fabs(m[i]));
        const double kMoment = std::max(kAnteil * groesste, 0.001);
        std::vector<double> nullpunkte;
        for (size_t k = 1; k < idx.size(); ++k) {
            const double x1 = xs[idx[k - 1]], x2 = xs[idx[k]], p = m[idx[k - 1]], v = m[idx[k]];
            double x0 = 0.0;
            if (v == 0.0 && p != 0.0)
                x0 = x2;
            else if (p != 0.0 && p / v < 0.0)
                x0 = x1 == x2 ? x2 : x1 - p / ((v - p) / (x2 - x1)); // a step at one x crosses at that x
            else
                continue;
            if (x0 > anfang + kRand && x0 < ende - kRand)
                nullpunkte.push_back(x0);
        }
        if (nullpunkte.empty())
            return s;
        if (std::fabs(mAnfang) > kMoment)
            s.links = nullpunkte.front();
        if (std::fabs(mEnde) > kMoment)
            s.rechts = nullpunkte.back();
        return s;
    };

    rtf.LiesFormat(601, 12);
    rtf.SchreibeZeile(1, {});
    auto tabelle = [&](int titel, size_t kurveMax, size_t kurveMin) {
        rtf.SchreibeZeile(titel, {});
        rtf.SchreibeZeile(4, {});
        for (int k = 1; k <= maxFeld; ++k) {
            const auto idx = static_cast<size_t>(k);
            const double anfang = k <= in.m_nAuflager ? in.m_xAuflager.at(idx) : in.m_Gesamtlaenge;
            const double ende = k + 1 <= in.m_nAuflager ? in.m_xAuflager.at(idx + 1) : in.m_Gesamtlaenge;
            // "max" and "min" name the line of the largest and of the smallest moments, as in quarnDINr's table.
            const Seiten mx = seiten(kurven[kurveMax], anfang, ende), mn = seiten(kurven[kurveMin], anfang, ende);
            auto meter = [](double x, bool gilt) { return gilt ? plat::Format("%5.2lf m", {x}) : std::string(" "); };
            rtf.SchreibeZeile(5, {k, meter(anfang, true), meter(ende, true), meter(mn.links, mn.links > 0.0),
                                  meter(mx.links, mx.links > 0.0), meter(mn.rechts, mn.rechts < 9999.0),
                                  meter(mx.rechts, mx.rechts < 9999.0)});
        }
        rtf.TableEnd();
    };
    if (biegungZ)
        tabelle(2, 0, 1);
    if (biegungY)
        tabelle(3, 2, 3);
    return 1;
}

int C1StabAusgabe::KurzInfo() {
    const C1StabInput &in = *pInput;
    std::string name = pErgebnis->QuerschnittName(0.01);
    // Regions of different depths give the section different names: each is named with the regions it holds for.
    const int nBewe = std::min(in.m_nBewehrung, C1StabInput::kMaxBewehrung);
    if (nBewe > 1) {
        std::vector<std::pair<std::string, std::string>> namen; // name, its regions
        for (int r = 1; r <= nBewe; ++r) {
            const C1StabInput::Bewehrung &b = in.m_Bewehrung.at(static_cast<size_t>(r));
            const std::string n = pErgebnis->QuerschnittName(0.5 * (b.xa + b.xe));
            auto it = std::find_if(namen.begin(), namen.end(), [&n](const auto &p) { return p.first == n; });
            if (it == namen.end())
                namen.emplace_back(n, "Bereich " + std::to_string(r));
            else
                it->second += ", " + std::to_string(r);
        }
        if (namen.size() > 1) {
            name.clear();
            for (const auto &[n, bereiche] : namen)
                name += (name.empty() ? "" : "; ") + n + " (" + bereiche + ")";
        }
    }
    if (!in.m_ErsatzQuerName.empty())
        name = in.m_ErsatzQuerName;

    // My, Qz, Mz, Qy, As, asw, each the value of a printed row and that row's place: the forces of the table of
    // internal forces, As ges of the bending table, the larger stirrup area of the shear table; along the beam the
    // value of largest magnitude, a later one of equal magnitude replacing the earlier.
    struct Groesstwert {
        double wert = 0.0;
        const ErgebnisOrt *ort = nullptr;
        void Nimm(double w, const ErgebnisOrt *o) {
            if (std::fabs(w) >= std::fabs(wert)) {
                wert = w;
                ort = o;
            }
        }
    };
    std::array<Groesstwert, 6> extrem{};
    const std::vector<ErgebnisOrt> orte = pErgebnis->Orte(iStabzug);
    for (const ForceRow &r : ForceRows(orte, in.HatBiegungZ(), in.HatBiegungY())) {
        extrem[0].Nimm(r.My, r.ort);
        extrem[1].Nimm(r.Qz, r.ort);
        extrem[2].Nimm(r.Mz, r.ort);
        extrem[3].Nimm(r.Qy, r.ort);
    }
    const NachlaufNachOrt nachlauf(pErgebnis->Nachlauf());
    for (const ErgebnisOrt *o : TableRows(orte, ResultTable::Bending))
        extrem[4].Nimm(BiegeSatz(*o, nachlauf).AsGes, o);
    for (const ErgebnisOrt *o : TableRows(orte, ResultTable::Shear))
        extrem[5].Nimm(o->Bewe.aswz > o->Bewe.aswy ? o->Bewe.aswz : o->Bewe.aswy, o);

    auto text = [this](const std::string &key) {
        const std::string t = pKEST->LOC_TranslateFile("brix4", key, true);
        return GleicheKonversionen(t, key) ? t : key;
    };
    auto zeile = [](std::string s) {
        const size_t e = s.find_last_not_of(' ');
        s.erase(e == std::string::npos ? 0 : e + 1);
        return s + "\n";
    };
    std::string message = zeile(plat::Format(text("Querschnitt    =%20s         "), {name}));
    const std::array<const char *, 6> keys = {"My extremal    =%10.2lf kNm  ", "Mz extremal    =%10.2lf kNm  ",
                                              "Qz extremal    =%10.2lf kN   ", "Qy extremal    =%10.2lf kN   ",
                                              "As max         =%10.2lf cm²  ", "asw max        =%10.2lf cm²/m"};
    // My, Mz, Qz, Qy, As, asw in the message's order, each followed by its place.
    const std::array<Groesstwert, 6> folge = {extrem[0], extrem[2], extrem[1], extrem[3], extrem[4], extrem[5]};
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string z = zeile(plat::Format(text(keys[i]), {folge[i].wert}));
        z.pop_back();
        if (folge[i].ort && std::fabs(folge[i].wert) >= 0.005)
            z += plat::Format(" (Feld %d, x = %.2lf m)", {folge[i].ort->feld, folge[i].ort->xFeld});
        message += z + "\n";
    }
    // The first status of each design chapter: a failed check before a note.
    for (DesignChapter chapter : {DesignChapter::Bending, DesignChapter::Shear}) {
        const std::string status = FirstStatusText(orte, chapter);
        if (!status.empty())
            message += zeile(plat::Format("%s: %s", {ChapterTitle(chapter), status}));
    }
    if (FireCheckMissing(*pInput))
        message += zeile(FireSummaryLine(*pInput));
    for (const std::string &w : UnprocessedTakenOverLoads(*pInput))
        message += zeile(w);

    const int hDoc = pKEST->GetDoc();
    const int hRoot = hDoc ? ZIREV_GetRootElement(hDoc) : 0;
    if (!hRoot)
        return 1;
    int hResult = ZIREV_FindFirstChild(hRoot, "result");
    if (!hResult)
        hResult = ZIREV_AddChildElement(hRoot, "result");
    ZIREV_SetString(hResult, "message", message.c_str());
    return 1;
}
