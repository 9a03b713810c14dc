#include "quarn/design/StressLimits.h"

#include "platform/Format.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SupportMoment.h"
#include "quarn/design/AnalysisServices.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SectionParts.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quarn {

namespace {

constexpr int kStressBlock = 411;

// The maxima of one row kind over the points of a support or along a span.
struct RowMaxima {
    float sigmaC = 0.0f, sigmaS = 0.0f, m = 0.0f;
    // Takes the stresses of the largest and then of the smallest moment wherever their size is at least the
    // current one (on equal size the later wins); the moment follows sigma_c.
    void Take(const ExtremeStresses &e) {
        if (std::fabs(e.sigmaCMax) >= std::fabs(sigmaC)) {
            sigmaC = e.sigmaCMax;
            m = e.mMax;
        }
        if (std::fabs(e.sigmaCMin) >= std::fabs(sigmaC)) {
            sigmaC = e.sigmaCMin;
            m = e.mMin;
        }
        if (std::fabs(e.sigmaSMax) >= std::fabs(sigmaS))
            sigmaS = e.sigmaSMax;
        if (std::fabs(e.sigmaSMin) >= std::fabs(sigmaS))
            sigmaS = e.sigmaSMin;
    }
};

std::string StressText(float v) {
    return plat::Format("%7.2f  ", {v});
}

const std::string kIrrelevant = "irrelevant"; // ten characters fill the text field

// A stress over its limit: the cell in bold with a footnote, and the failed check noted with the place, when the
// stress is examined.
void MarkExceeded(int id, int field, bool examined, float value, float limit, const char *check,
                  const std::string &where) {
    if (std::fabs(value) <= std::fabs(limit))
        return;
    DesignFieldColour(id, field, 6);
    if (!examined)
        return;
    const std::string kind = check + FollowedCode(PositionMethodCode().name);
    DesignFailedCheck(field, kind, where, plat::Format("%.2f > %.2f MN/m²", {std::fabs(value), std::fabs(limit)}));
}

// The rare row (line 5 or 7) and the quasi-permanent row (line 6 or 8) of a support label or a span number; where
// names the place in the list of failed checks.
void WriteRows(const plat::FormatArg &place, const std::string &where, int rareLine, const RowMaxima &rare,
               const RowMaxima &quasi) {
    const auto &nw = blk::NACHWEISE;
    const auto &mat = blk::QUERMATE;
    const float limCRare = mat.FCK * nw.FAKTORDRUCKSELTEN;
    const float limCQuasi = mat.FCK * nw.FAKTORDRUCKQUASI;
    const float limS = mat.FYK * nw.FAKTORZUG;
    const bool concrete = nw.DRUCKSPANNUNG != 0, steel = nw.ZUGSPANNUNG != 0;
    const int id = kStressBlock + rareLine - 1;
    if (nw.KOMBINATIONSART == 1 || nw.KOMBINATIONSART == 3) {
        MarkExceeded(id, 3, concrete, rare.sigmaC, limCRare, "Betondruckspannung (selten) über dem zulässigen Wert",
                     where);
        MarkExceeded(id, 5, steel, rare.sigmaS, limS, "Stahlspannung (selten) über dem zulässigen Wert", where);
        DesignLine(id, {place, rare.m, concrete ? StressText(rare.sigmaC) : kIrrelevant,
                        concrete ? StressText(limCRare) : kIrrelevant, steel ? StressText(rare.sigmaS) : kIrrelevant,
                        steel ? StressText(limS) : kIrrelevant});
    }
    if (nw.KOMBINATIONSART == 2 || nw.KOMBINATIONSART == 3) {
        MarkExceeded(id + 1, 3, concrete, quasi.sigmaC, limCQuasi,
                     "Betondruckspannung (quasi-ständig) über dem zulässigen Wert", where);
        DesignLine(id + 1, {place, quasi.m, concrete ? StressText(quasi.sigmaC) : kIrrelevant,
                            concrete ? StressText(limCQuasi) : kIrrelevant, kIrrelevant, kIrrelevant});
    }
}

} // namespace

void SPANNUNG_II(int span, int point, float m, float phi, float &sigmaC, float &sigmaS) {
    sigmaC = sigmaS = 0.0f;
    if (point <= 0 || std::fabs(m) <= 1e-4f)
        return;
    const auto &mat = blk::QUERMATE;
    const float ecEff = mat.ECM * 1000.0f / (phi + 1.0f);
    const float ec = mat.ECM * 1000.0f;
    const float es = mat.ES * 1000.0f;
    const DesignPointRecord rec = ReadTransferRecord(blk::STEUERUNG.IPKT1(span) + IPTR_UM(span, point) - 1);
    const float dCm = m >= 0.0f ? rec.h - rec.d1 : rec.h - rec.d2;
    std::array<float, 9> dims{}, values{};
    std::copy(std::begin(rec.querWerte), std::end(rec.querWerte), dims.begin());
    BEMEQUER(rec.querArt, dCm, dims, values);
    float as = (m < 0.0f ? rec.asOben : rec.asUnten) * 1e-4f;
    as = std::max(as, 1e-4f);
    const float b = CompressionWidth(rec, m) * 0.01f, h = rec.h * 0.01f, d = dCm * 0.01f;
    // Steel with creep (alpha = Es / E_c,eff), concrete without (alpha = Es / Ecm), each in the cracked section the
    // beam has: a T-beam whose compression zone reaches into the web counts the web's width there.
    const CrackedState steel = CrackedSection(rec, m, es / ecEff, as, d);
    const CrackedState concrete = CrackedSection(rec, m, es / ec, as, d);
    const float xs = steel.x, zs = steel.z;
    const float s = steel.SteelStress(m, as);
    const float c = concrete.ConcreteStress(m);
    // A section without width or depth has no stress to show rather than one that is no number.
    sigmaS = steel.valid && std::isfinite(s) ? std::fabs(s * 1e-4f) : 0.0f;
    sigmaC = concrete.valid && std::isfinite(c) ? -std::fabs(c * 1e-4f) : 0.0f;
    if (UnitKeepsLines(blk::STEUERUNG.IULIST))
        WriteUnitLine(blk::STEUERUNG.IULIST,
                      plat::Format(" b=%8.3f h=%8.3f d=%8.3f a=%8.3f As=%10.6f x=%8.4f z=%8.4f sc=%9.3f ss=%9.3f",
                                   {b, h, d, es / ecEff, as, xs, zs, sigmaC, sigmaS}));
}

ExtremeStresses ERMITTLE_SPANNUNGEN(int span, int point, int c, float phi) {
    ExtremeStresses e;
    if (point <= 0)
        return e;
    const float x = blk::SCHNITTWERTE.XPKT(span, point);
    const int kind = c == 1 ? 3 : 5;
    std::string patternMax, patternMin;
    int kMax = 0, kMin = 0;
    e.mMax = Analysis().mxLfk(span, x, kind, 1, patternMax, kMax);
    e.mMin = Analysis().mxLfk(span, x, kind, 2, patternMin, kMin);
    e.mMax = MB_AUSGERUNDET1(span, point, e.mMax, kMax, patternMax);
    e.mMin = MB_AUSGERUNDET1(span, point, e.mMin, kMin, patternMin);
    SPANNUNG_II(span, point, e.mMax, phi, e.sigmaCMax, e.sigmaSMax);
    SPANNUNG_II(span, point, e.mMin, phi, e.sigmaCMin, e.sigmaSMin);
    e.sigmaCMax *= 10.0f;
    e.sigmaSMax *= 10.0f;
    e.sigmaCMin *= 10.0f;
    e.sigmaSMin *= 10.0f;
    return e;
}

int TRAVSPAN() {
    const auto &nw = blk::NACHWEISE;
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    if (st.PROTSPANNUNGSNACHWEIS == 0 || nw.KOMBINATIONSART == 0)
        return 0;
    DesignLoadBlock(kStressBlock, 10);
    DesignLine(kStressBlock, {std::string(PositionMethodCode().name)});
    DesignLine(kStressBlock + 2, {});
    DesignLine(kStressBlock + 3, {});
    const int n = st.NFELD;
    for (int k = 1; k <= n + 1; ++k) {
        if ((k == 1 || k == n + 1) && st.CMY(k) < 0.01f)
            continue;
        RowMaxima rare, quasi;
        for (int m = 1; m <= 4; ++m) {
            int span = 0, point = 0;
            GETSTUETZSTELLEN(k, m, span, point);
            // The support's own design point: its face when monolithic, else its axis.
            if (point <= 0 || !GoverningSupportPoint(k, m))
                continue;
            rare.Take(ERMITTLE_SPANNUNGEN(span, point, 1, nw.PHI));
            quasi.Take(ERMITTLE_SPANNUNGEN(span, point, 2, nw.PHI));
        }
        WriteRows(std::string(1, AUFLNAME(k)), SupportPlace(AUFLNAME(k)), 5, rare, quasi);
    }
    for (int i = 1; i <= n; ++i) {
        RowMaxima rare, quasi;
        for (const std::vector<int> &points : SpanRowPoints(i)) {
            for (const int q : points) {
                rare.Take(ERMITTLE_SPANNUNGEN(i, q, 1, nw.PHI));
                quasi.Take(ERMITTLE_SPANNUNGEN(i, q, 2, nw.PHI));
            }
            WriteRows(i, SpanPlace(i, sw.XPKT(i, points.front())), 7, rare, quasi);
        }
    }
    DesignEndTable();
    return 0;
}

} // namespace quarn
