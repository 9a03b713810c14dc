// The result chapters of the report: internal forces and deformations at the design points, support reactions.
#include "brix/base/C1StabInput.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "brix/report/DesignChecks.h"
#include "brix/report/ErgebnisQuelle.h"
#include "brix/report/ReportRows.h"
#include "platform/Format.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

double OhneStartwert(double v) {
    return std::fabs(v) >= 9999999.0 * 0.999 ? 0.0 : v;
}

double EnvelopeExtreme(double mx, double mn) {
    mx = OhneStartwert(mx);
    mn = OhneStartwert(mn);
    return std::fabs(mx) > std::fabs(mn) ? mx : mn;
}

namespace {

// Where a reaction has no value: a dash where the numbers of its column have their point (two non-breaking
// blanks are as wide as the decimals), so that it reads as part of the column, however wide the column is.
constexpr const char *kKeinWert = "-\\~\\~";

// A reaction cell: the value, or the dash where it rounds to nothing, so that a reaction that is nil prints in one
// form only (never 0.00 beside a dash).
std::string Zelle(double v) {
    if (!(std::fabs(v) >= 0.005))
        return kKeinWert;
    return plat::Format("%10.2lf", {v});
}

} // namespace

int C1StabAusgabe::ProtSchnittgr() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    rtf.LiesFormat(401, 20);
    rtf.SchreibeZeile(1, {});
    if (in.m_nQuer > 0 && std::fabs(in.m_Quer.at(1).al) > 0.01)
        rtf.SchreibeZeile(3, {});
    if (in.indexDubi >= 0 && in.indexDubi <= 2)
        rtf.SchreibeZeile(4 + in.indexDubi, {});
    rtf.SchreibeZeile(7, {DeflectionStateNote(in)}, 250);
    rtf.SchreibeZeile(14, {});

    // Each point with both envelopes the diagrams draw, the maximum and the minimum row; one row where they print
    // alike.
    const std::vector<ErgebnisOrt> orte = pErgebnis->Orte(iStabzug);
    for (const ForceRow &r : ForceRows(orte, in.HatBiegungZ(), in.HatBiegungY())) {
        const bool eine = r.OneRow();
        const ForceValues &a = r.max, &b = r.min;
        rtf.SchreibeZeile(
            17, {r.ort->feld, r.ort->xFeld, std::string(eine ? "" : "max"), a.Qz, a.Qy, a.Mx, a.My, a.Mz, a.wz, a.wy},
            200);
        if (!eine)
            rtf.SchreibeZeile(18, {std::string("min"), b.Qz, b.Qy, b.Mx, b.My, b.Mz, b.wz, b.wy}, 200);
    }
    rtf.TableEnd();
    return 1;
}

int C1StabAusgabe::ProtAufl() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    const ErgebnisQuelle &q = *pErgebnis;
    const AusgSchalter &s = in.m_Ausg;
    rtf.LiesFormat(471, 15);
    const int nEinw = q.AnzahlEinwirkungen();
    const double e = in.m_nQuer > 0 ? in.m_Quer.at(1).e : 0.0;

    // An action lists its rows when it gives a reaction at some support: an action that carries only the fire
    // design's token load (not listed among the loads) would fill its rows with dashes alone.
    std::vector<bool> mitReaktion(static_cast<size_t>(std::max(nEinw, 0)) + 1, false);
    for (int k = 1; k <= nEinw; ++k)
        for (int iKnot = 1; iKnot <= q.AnzahlKnoten() && q.EinwirkungBenutzt(k); ++iKnot)
            for (int c = 0; c < 5 && q.IsAuflager(iKnot); ++c)
                if (std::fabs(EnvelopeExtreme(q.CalcAuflagerEinw(iKnot, k, 8 + c, true),
                                              q.CalcAuflagerEinw(iKnot, k, 8 + c, false))) > 0.001)
                    mitReaktion.at(static_cast<size_t>(k)) = true;

    // Rows of one table: the actions, the permanent sum (never written), the extremes and the design extremes.
    enum Zeile { kEinwirkung, kMaximal, kMinimal, kMaxDesign, kMinDesign };
    auto tabelle = [&](bool jeMeter) {
        int nr = 0;
        for (int iKnot = 1; iKnot <= q.AnzahlKnoten(); ++iKnot) {
            if (!q.IsAuflager(iKnot))
                continue;
            ++nr;
            std::string label = SupportLetter(nr);
            const double b = q.QuerschnittBreite(q.KnotenX(iKnot));
            // The width of the input support at this node's x: a beam may start with a cantilever whose free end is
            // an input support without a bearing.
            const double xKnot = q.KnotenX(iKnot);
            double breite = 0.0;
            for (int i = 1; i <= std::min(in.m_nAuflager, C1StabInput::kMaxAuflager); ++i)
                if (std::fabs(in.m_xAuflager.at(static_cast<size_t>(i)) - xKnot) < 0.001) {
                    breite = in.breite.at(static_cast<size_t>(i));
                    break;
                }
            // An action's row: its values of larger magnitude (huelle 0), or of its maximum (1) or minimum (2).
            auto zeile = [&](Zeile art, int k, int huelle = 0) {
                // The values the document holds and exports, the permanent part and every small force included,
                // so that the action rows add up to the extremes as printed.
                double w[5]; // Ay, Az, Mx, My, Mz
                for (int c = 0; c < 5; ++c) {
                    if (art == kMaxDesign || art == kMinDesign) {
                        w[c] = q.AuflagerDesign(iKnot, art == kMaxDesign ? 1 : 2, 8 + c);
                    } else if (huelle != 0) {
                        w[c] = OhneStartwert(q.CalcAuflagerEinw(iKnot, k, 8 + c, huelle == 1));
                    } else {
                        const int code = art == kEinwirkung ? k : art == kMaximal ? -1 : -2;
                        w[c] = EnvelopeExtreme(q.CalcAuflagerEinw(iKnot, code, 8 + c, true),
                                               q.CalcAuflagerEinw(iKnot, code, 8 + c, false));
                    }
                }
                std::string zellen[6];
                if (jeMeter) {
                    zellen[0] = Zelle(w[0] / e);
                    zellen[1] = Zelle(w[1] / e);
                    zellen[2] = kKeinWert;
                    zellen[3] = Zelle(w[3] / e);
                    zellen[4] = Zelle(w[4] / e);
                    zellen[5] = kKeinWert;
                } else {
                    for (int c = 0; c < 5; ++c)
                        zellen[c] = Zelle(w[c]);
                    // Each row: its own reaction Az on the support's width times the section's width.
                    const double pressung = w[1] > 0.0 && b > 0.0 && breite > 0.0 ? w[1] * 10.0 / (breite * b) : 0.0;
                    zellen[5] = Zelle(pressung);
                }
                const auto &z = zellen;
                switch (art) {
                case kEinwirkung: {
                    // The first row of a support carries its letter, whichever action it lists.
                    const std::string seite = huelle == 1 ? "max" : huelle == 2 ? "min" : "";
                    if (!label.empty())
                        rtf.SchreibeZeile(7, {label, k, seite, z[0], z[1], z[2], z[3], z[4], z[5]});
                    else
                        rtf.SchreibeZeile(8, {k, seite, z[0], z[1], z[2], z[3], z[4], z[5]});
                    break;
                }
                case kMaximal:
                    rtf.SchreibeZeile(10, {label, z[0], z[1], z[2], z[3], z[4], z[5]});
                    break;
                default:
                    rtf.SchreibeZeile(art == kMinimal     ? 11
                                      : art == kMaxDesign ? 12
                                                          : 13,
                                      {z[0], z[1], z[2], z[3], z[4], z[5]});
                    break;
                }
                label.clear();
            };
            // A variable action that both raises and lowers a reaction here lists its maximum and its minimum:
            // "maximal" and "minimal" are the sums of the rows as printed.
            const auto beideSeiten = [&](int k) {
                for (int c = 0; c < 5; ++c)
                    if (OhneStartwert(q.CalcAuflagerEinw(iKnot, k, 8 + c, true)) >= 0.005 &&
                        OhneStartwert(q.CalcAuflagerEinw(iKnot, k, 8 + c, false)) <= -0.005)
                        return true;
                return false;
            };
            if (s.protAuflEinw)
                for (int k = 1; k <= nEinw; ++k) {
                    if (!mitReaktion.at(static_cast<size_t>(k)))
                        continue;
                    if (beideSeiten(k)) {
                        zeile(kEinwirkung, k, 1);
                        zeile(kEinwirkung, k, 2);
                    } else {
                        zeile(kEinwirkung, k);
                    }
                }
            if (s.protAuflExtr) {
                zeile(kMaximal, 0);
                zeile(kMinimal, 0);
                if (s.protAuflDesign && !jeMeter) {
                    zeile(kMaxDesign, 0);
                    zeile(kMinDesign, 0);
                }
            }
        }
        rtf.TableEnd();
    };

    rtf.SchreibeZeile(1, {});
    rtf.SchreibeZeile(4, {});
    tabelle(false);
    if (!is_equal_rel(e, 0.0) && !is_equal_rel(e, 1.0)) {
        rtf.SchreibeZeile(2, {});
        rtf.SchreibeZeile(5, {});
        tabelle(true);
    }
    return 1;
}
