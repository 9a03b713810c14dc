// The input chapters that need the beam model: cross-sections, combination rules and loads.
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/model/C1ZadiX.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "platform/Format.h"
#include "statics/C1LUData.h"
#include "statics/NumericHelpers.h"

#include <cmath>
#include <string>

namespace {

std::string Kurz(const std::string &s, size_t n) {
    return s.substr(0, n);
}

// Strips blanks at both ends, but no tabs. A string of blanks alone or an empty one returns early,
// because substr would throw on npos.
std::string OhneRaender(const std::string &s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The description of action n in the input's action list; the model's own text when the input has none.
std::string EinwirkungText(const C1StabInput &in, const Einwirkung &e, int n) {
    for (int k = 1; k <= in.m_nEinwirkungen; ++k)
        if (in.m_Einwirkungen.at(static_cast<size_t>(k)).einw == n)
            return in.m_Einwirkungen.at(static_cast<size_t>(k)).desc;
    return e.desc;
}

} // namespace

int C1StabAusgabe::ProtQuer() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    rtf.LiesFormat(200, 1);
    rtf.SchreibeZeile(1, {});
    for (int k = 1; k <= in.m_nQuer; ++k) {
        const C1Quer &stueck = in.m_Quer.at(static_cast<size_t>(k));
        C1Quer q;
        // The model is asked at the middle of the piece, away from the ends where two sections can
        // meet: a piece from 2.0 to 6.0 is looked up at 4.0.
        pZadi->GetQuer(q, 1, (stueck.xa + stueck.xe) / 2.0, 1);
        // A single piece takes its length from the model; only with several pieces do the input's
        // xa and xe decide.
        const double laenge = in.m_nQuer == 1 ? pZadi->GetTL(1) : stueck.xe - stueck.xa;
        // The second format is loaded and its first row written only with the first piece, so an
        // input without pieces gets neither.
        if (k == 1) {
            rtf.LiesFormat(221, 3);
            rtf.SchreibeZeile(1, {});
        }
        // The section's name whole, wrapped in its cell.
        rtf.SchreibeZeile(3, {EscapeForReport(OhneRaender(q.Name)), laenge, q.A, q.Iy});
    }
    rtf.TableEnd();
    return 1;
}

int C1StabAusgabe::ProtKomb() {
    C1RTFX &rtf = *pRTF;
    const C1Komb &komb = pZadi->m_Komb;
    rtf.LiesFormat(351, 27);
    rtf.SchreibeZeile(1, {});
    rtf.SchreibeZeile(3, {});
    for (int a = 1; a <= komb.mKombAnz && a < C1Komb::kKombinationen; ++a) {
        Kombination k;
        if (!komb.GetKombination(a, k) || k.Art == 0 || k.Art == 4)
            continue;
        // The texts come from the format loaded above, so this must follow LiesFormat: Art 1 takes
        // row 11, Art 2 row 12, the remaining ones row 13.
        const std::string relevant = Kurz(rtf.m_Zeilen[k.Art == 1 ? 11 : k.Art == 2 ? 12 : 13], 30);
        int vorige = 0;
        for (int j = 1; j <= k.Anz; ++j) {
            const auto jj = static_cast<size_t>(j);
            const int n = komb.GetLfEinwirkung(k.Lf[jj]);
            Einwirkung e;
            komb.GetEinwirkung(n, e);
            const std::string label = j == 1 ? plat::Format("%d", {a}) : std::string();
            // Neighbouring load cases of the same action share one row, with the factors of the
            // first. Only the previous action is compared: 1, 1, 2, 1 gives rows for 1, 2 and 1.
            if (n == vorige)
                continue;
            vorige = n;
            std::string text = C1Komb::GetGruppeText(pKEST, EinwirkungText(*pInput, e, n));
            if (e.Ausschlussgruppe > 0)
                text += ", " + C1Komb::GetAlternativgruppeText(pKEST, e.Ausschlussgruppe);
            // The description whole, with its alternative group, wrapped in its cell.
            rtf.SchreibeZeile(
                5, {Kurz(label, 2), EscapeForReport(text), e.KLED, k.ga_o[jj], k.ga_u[jj], k.ksi[jj], relevant});
        }
    }
    rtf.TableEnd();
    return 1;
}

int C1StabAusgabe::ProtLast() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    const C1Komb &komb = pZadi->m_Komb;
    rtf.LiesFormat(301, 27);
    rtf.SchreibeZeile(1, {});
    // The first section's spacing applies to the whole beam. Without a positive one the factor is
    // 1.0, which leaves the loads as entered, and row 2 is not written.
    double e = in.m_nQuer > 0 ? in.m_Quer.at(1).e : 0.0;
    if (e > 0.0)
        rtf.SchreibeZeile(2, {e});
    else
        e = 1.0;
    rtf.SchreibeZeile(4, {});

    const std::string richtungZ = Kurz(rtf.m_Zeilen[21], 10);
    for (int k = 1; k <= pZadi->m_nEG; ++k) {
        const C1ZadiX::EGStrecke &eg = pZadi->GetEGRec(k);
        if (eg.iStabzug != iStabzug)
            continue;
        const std::string aktion = Kurz(plat::Format("%d %s", {1, rtf.m_Zeilen[24]}), 10);
        rtf.SchreibeZeile(13, {1, richtungZ, eg.qa, aktion, eg.xa, eg.xe - eg.xa, ""});
    }

    for (int i = 1; i <= in.m_nLastenDokument; ++i) {
        const C1StabInput::Last &last = in.m_Lasten.at(static_cast<size_t>(i));
        // Loads per square metre times the spacing; a settlement as entered, which the spacing does not scale.
        const double faktor = last.art == 5 ? 1.0 : e;
        const double q1 = last.q1 * faktor;
        const double q2 = last.q2 * faktor;
        Einwirkung einw;
        komb.GetEinwirkung(last.einwirkung, einw);
        // A fire action's load is shown unless its governing value is negligible (the generated placeholder).
        const double massgebend = std::fabs(q1) > std::fabs(q2) ? q1 : q2;
        // Tested after scaling: 0.2 at a spacing of 0.4 counts as 0.08 and is left out.
        if (einw.Brandlast && std::fabs(massgebend) < 0.1)
            continue;
        double ll = last.l;
        // Two negative lengths are codes: -1 prints as 0, and -2 means up to the end of the beam,
        // so with a total of 8.0 and a start at 3.0 it prints 5.0.
        if (is_equal_rel(ll, -1.0))
            ll = 0.0;
        else if (is_equal_rel(ll, -2.0))
            ll = pZadi->GetTL(1) - last.a;
        int art = last.art;
        // A type 1 load whose two values differ is printed as type 4, since the row for type 1
        // shows only q1: 3.0 and 5.0 give row 10 (17 for torsion) with 3.0, then row 11 with 5.0.
        if (art == 1 && !is_equal_rel(q1, q2))
            art = 4;
        const int buchstabe = einw.cArt == 'G'   ? 24
                              : einw.cArt == 'Q' ? 25
                              : einw.cArt == 'S' ? 26
                              : einw.cArt == 'A' ? 27
                                                 : 0;
        const std::string aktion = Kurz(
            plat::Format("%d %s", {last.einwirkung, buchstabe ? rtf.m_Zeilen[static_cast<size_t>(buchstabe)] : ""}),
            10);
        // Directions 1 to 3 map to rows 21 to 23; any other value gives an empty cell.
        const int richtungZeile = last.richtung >= 1 && last.richtung <= 3 ? 20 + last.richtung : 0;
        const std::string richtung = richtungZeile ? Kurz(rtf.m_Zeilen[static_cast<size_t>(richtungZeile)], 10) : "";
        size_t ab = last.text.find_first_not_of(' ');
        const std::string text = EscapeForReport(ab == std::string::npos ? "" : last.text.substr(ab));
        // Torsion along the beam is a moment per metre, a point torsion a moment.
        const bool torsion = last.richtung == 3;
        // Types 2 and 3 pass no length, and type 5 no position either. A type outside 0 to 5
        // writes no row.
        switch (art) {
        case 0:
            rtf.SchreibeZeile(12, {last.feld, richtung, q1, aktion, last.a, ll, text});
            break;
        case 1:
            rtf.SchreibeZeile(torsion ? 15 : 7, {last.feld, richtung, q1, aktion, last.a, ll, text});
            break;
        case 2:
            rtf.SchreibeZeile(torsion ? 16 : 8, {last.feld, richtung, q1, aktion, last.a, text});
            break;
        case 3:
            rtf.SchreibeZeile(9, {last.feld, richtung, q1, aktion, last.a, text});
            break;
        case 4:
            rtf.SchreibeZeile(torsion ? 17 : 10, {last.feld, richtung, q1, aktion, last.a, ll, text});
            rtf.SchreibeZeile(11, {q2});
            break;
        case 5:
            rtf.SchreibeZeile(14, {last.feld, richtung, q1, aktion, text});
            break;
        default:
            break;
        }
    }
    rtf.TableEnd();
    // Called after TableEnd, so that its output follows the closed load table; a null pointer
    // skips it.
    if (in.GetLUData())
        in.GetLUData()->AusgabeRTF();
    return 1;
}
