#include "quarn/design/ShearDesign.h"

#include "platform/Format.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/analysis/CombinationValues.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace quarn {
namespace {

constexpr int kShearBlock = 331; // line n is 330 + n
constexpr int kExactLimit = 10000;

int ShearLine(int n) {
    return kShearBlock - 1 + n;
}

struct Variant {
    int k = 0;
    float v = 0.0f, t = 0.0f;
    // The design shear the links are for: v less what the inclined chords carry, VEd = V0d − Vccd − Vtd
    // (DIN 1045-1, 10.3.2 (2); EN 1992-1-1, 6.2.1 (1)); the report shows it.
    float vEd = 0.0f;
    float vrdct = 0.0f, vrdmax = 0.0f, third = 0.0f;
    float asw = 0.0f, aswMin = 0.0f, asl = 0.0f, vers = 0.0f, smaxl = 0.0f, spare = 0.0f, theta = 0.0f;
    int status = 0, sectionStatus = 0, last = 0;
};

// A span's point loads grouped by abscissa: per group its abscissa and γ · P · ξ summed for combination k.
struct LoadGroup {
    float x = 0.0f;
    float f = 0.0f;
};

std::vector<LoadGroup> PointLoadGroups(int span, int k, std::string_view text) {
    std::vector<LoadGroup> groups;
    const int n = std::min(blk::SCHNITTWERTE.NEINZ(span), 30);
    std::vector<bool> used(static_cast<size_t>(n) + 1, false);
    for (int i = 1; i <= n; ++i) {
        const auto &opener = blk::FELDLAST.EINZLAST(span, i);
        if (used[static_cast<size_t>(i)] || opener.P <= 0.001f || opener.LF > 42)
            continue;
        LoadGroup g;
        g.x = opener.A;
        for (int j = 1; j <= n; ++j) {
            const auto &load = blk::FELDLAST.EINZLAST(span, j);
            if (used[static_cast<size_t>(j)] || !CIRCA(load.A, g.x) || load.LF <= 0 ||
                std::max(load.P, 0.0f) <= 0.0001f)
                continue;
            used[static_cast<size_t>(j)] = true;
            if (k < 1 || text.empty())
                continue;
            float ksi = 0.0f;
            FINDE_KSI(k, load.LF, ksi);
            // The factors of the load case's action (FINDE_GAMMA is defined over actions).
            float gSup = 1.0f, gInf = 1.0f;
            if (load.LF <= 64)
                FINDE_GAMMA(blk::EINWIRKUNG.LFEINW(load.LF), gSup, gInf);
            const size_t pos = static_cast<size_t>(load.LF - 1);
            const float gamma = pos < text.size() && text[pos] == '0' ? gInf : gSup;
            g.f += gamma * load.P * ksi;
        }
        groups.push_back(g);
    }
    return groups;
}

// What the library takes of a point's section: the slab flag and the shares of the longitudinal steel in the web.
struct SectionInputs {
    int slab = 0;
    float webTop = 1.0f, webBottom = 1.0f;
};

SectionInputs SectionInputsOf(const DesignPointRecord &rec) {
    SectionInputs s;
    // The library reads 1 as a slab and 2 as a flange: a beam (stored flag 2) passes 0.
    if (rec.querArt == 1 && (static_cast<int>(rec.querWerte[4]) == 1 || rec.querWerte[1] * 5.0f <= rec.querWerte[0]))
        s.slab = 1;
    if (rec.querArt == 2) {
        if (rec.querWerte[0] < rec.querWerte[2])
            s.webBottom = 0.5f;
        else
            s.webTop = 0.5f;
    } else if (rec.querArt == 3) {
        s.webBottom = 0.5f;
    } else if (rec.querArt == 4) {
        s.webTop = s.webBottom = 0.5f;
    }
    return s;
}

float PointAbscissa(int span, int point) {
    return point > 0 ? blk::SCHNITTWERTE.XPKT(span, point) : 0.0f;
}

std::string Message(int n) {
    return Padded(TrimRight(LoadModuleString(ShearLine(n), 72)), 72);
}

// The failed check of a designed variant with its values: the kind names the message of the library, the detail
// the forces against the strut's resistance, or the links where their check failed.
struct ShearFailure {
    std::string kind, detail;
};

// The message of a designed variant: the failed check, or the inadmissible section where a check failed.
std::string RowMessage(const Variant &var) {
    std::string message;
    if (var.status == 2 || var.status == 5 || var.status == 6)
        message = Message(var.status == 2 ? 12 : var.status == 5 ? 14 : 15);
    else if (var.status == 4)
        message = Message(13);
    if (!message.empty() && var.sectionStatus == 1)
        message = Message(16);
    return message;
}

ShearFailure FailureOf(const Variant &var, const std::string &message) {
    if (message.empty())
        return {};
    ShearFailure f;
    f.kind = "Schubbemessung: " + TrimRight(message) + FollowedCode(PositionCode().name);
    const bool strut = var.status == 2 || var.status == 5 || var.status == 6;
    const bool torsion = std::fabs(var.t) > 0.005f;
    if (var.status == 4)
        f.detail = plat::Format("VEd = %.2f kN, asw = %.2f cm²/m", {std::fabs(var.vEd), var.asw});
    else if (strut && !torsion && var.sectionStatus != 1)
        f.detail = plat::Format("VEd = %.2f kN > VRd,max = %.2f kN", {std::fabs(var.vEd), var.vrdmax});
    else if (torsion)
        f.detail = plat::Format("VEd = %.2f kN, TEd = %.2f kNm, VRd,max = %.2f kN",
                                {std::fabs(var.vEd), std::fabs(var.t), var.vrdmax});
    else
        f.detail = plat::Format("VEd = %.2f kN, VRd,max = %.2f kN", {std::fabs(var.vEd), var.vrdmax});
    return f;
}

std::string FootnoteOf(const ShearFailure &f) {
    return f.kind.empty() ? std::string() : FailedCheckFootnote(f.kind, f.detail);
}

// One row of the shear table for a designed variant at x of span i; the span number only on the span's first row.
// Without a message the field `governing` (8 links, 9 torsion steel) is set bold.
void WriteRow(int i, float x, const Variant &var, const std::string &footnote, int governing, int &lastPrintedSpan) {
    char thetaText[16];
    if (var.theta < 0.01f)
        std::snprintf(thetaText, sizeof thetaText, " -  ");
    else
        std::snprintf(thetaText, sizeof thetaText, "%4.1f", var.theta);
    char spanText[16] = "  ";
    if (lastPrintedSpan != i)
        std::snprintf(spanText, sizeof spanText, "%2d", i);
    lastPrintedSpan = i;
    if (footnote.empty()) {
        DesignFieldColour(ShearLine(9), governing, 6);
        DesignLine(ShearLine(9), {std::string_view(spanText), x, var.vEd, var.t, var.k, var.vrdct, var.vrdmax, var.asw,
                                  var.asl, var.vers, var.smaxl, std::string_view(thetaText)});
    } else {
        DesignFootnote(8, footnote);
        const std::string siehe = TrimRight(LoadModuleString(ShearLine(17), 72)).substr(0, 6);
        DesignLine(ShearLine(10), {std::string_view(spanText), x, var.vEd, var.t, var.k, var.vrdct, var.vrdmax,
                                   Padded(siehe, 6), var.asl, var.vers, var.smaxl, std::string_view(thetaText)});
    }
}

} // namespace

float MinimumLinkRatio(float fck) {
    constexpr float limits[13] = {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80};
    constexpr float ratios[14] = {0.51f, 0.61f, 0.71f, 0.83f, 0.93f, 1.02f, 1.12f,
                                  1.21f, 1.31f, 1.34f, 1.41f, 1.47f, 1.54f, 1.66f};
    for (int i = 0; i < 13; ++i)
        if (fck <= limits[i])
            return ratios[i];
    return ratios[13];
}

float MinimumLinkRatioOfCode(const DesignCode &code, float fck, float fctm, float fsk) {
    switch (code.linkRatio) {
    case DesignCode::LinkRatio::Sia262: // SIA 262, 5.5.2.2: 0.001 · √(fck / 30) · 500 / fsk
        if (fck > 0.0f && fsk > 0.0f)
            return 0.001f * std::sqrt(fck / 30.0f) * 500.0f / fsk;
        break;
    case DesignCode::LinkRatio::FctmOverFyk: // EN 1992-1-1 NA(DE), 9.2.2 (5): 0.16 · fctm / fyk
        if (fctm > 0.0f && fsk > 0.0f)
            return 0.16f * fctm / fsk;
        break;
    case DesignCode::LinkRatio::Din1045Table:
        break;
    }
    return MinimumLinkRatio(fck) * 0.001f;
}

int SUCHE_EINZELLAST(int span, int point, int k, std::string_view text, float aL, float aR, float &dV, float &a) {
    dV = 0.0f;
    a = 0.0f;
    const auto &st = blk::STEUERUNG;
    const float x = blk::SCHNITTWERTE.XPKT(span, point);
    if (!(x <= aL || x >= aR) || k < 1 || k > 1000)
        return 0;
    const float l = st.XAUFL(span + 1) - st.XAUFL(span);
    const std::vector<LoadGroup> groups = PointLoadGroups(span, k, text);
    float pL = 9999.9f, pR = -9999.9f, fL = 0.0f, fR = 0.0f;
    for (const LoadGroup &g : groups) {
        if (g.x < aL && g.x > x && g.x < pL)
            pL = g.x;
        if (g.x > aR && g.x < x && g.x > pR)
            pR = g.x;
    }
    for (const LoadGroup &g : groups) {
        if (g.x == pL)
            fL += g.f;
        if (g.x == pR)
            fR += g.f;
    }
    if (std::fabs(pL) > l)
        pL = 0.0f;
    if (pR > l)
        pR = l;
    float dVL = 0.0f, aLeft = 0.0f, dVR = 0.0f, aRight = 0.0f;
    // DIN 1045-1, 10.3.2 (1): a point load within 2d of the support face is carried partly by the strut.
    if (x < pL && l > 0.0f) {
        dVL = (l - pL) * fL / l;
        aLeft = pL - st.BHALBL(span);
    }
    if (x > pR && l > 0.0f) {
        dVR = pR * fR / l;
        aRight = (l - pR) - st.BHALBR(span);
    }
    if (st.IARTL(span) == 3)
        dVL = 0.0f;
    if (st.IARTR(span) == 3)
        dVR = 0.0f;
    if (std::fabs(dVR) > std::fabs(dVL)) {
        dV = dVR;
        a = aRight;
    } else {
        dV = dVL;
        a = aLeft;
    }
    return 0;
}

namespace {

// A point between a support and a point load that stands before the shear section: its links carry the shear of
// the shear section and the loads between, each load's support share reduced by the caller (EN 1992-1-1, 6.2.1 (8),
// 6.2.3 (8); DIN 1045-1, 10.3.2 (1)), never more than the point's own shear v.
float ShearBeforeNearLoads(int span, float x, int k, std::string_view text, float v, float xSectionL, int sectionL,
                           float xSectionR, int sectionR) {
    const bool left = x < xSectionL;
    const int section = left ? sectionL : sectionR;
    if (section <= 0)
        return v;
    float between = 0.0f;
    bool any = false;
    for (const LoadGroup &g : PointLoadGroups(span, k, text))
        if (left ? g.x > x && g.x < xSectionL : g.x < x && g.x > xSectionR) {
            between += g.f;
            any = true;
        }
    if (!any)
        return v;
    const float links = std::fabs(Seams().combinationShear(span, section, text, k)) + std::fabs(between);
    return links < std::fabs(v) ? std::copysign(links, v) : v;
}

} // namespace

int ICHECKOBEINZELLASTVORSCHUBRAND(int span, float x, float, float, float xFaceL, float xFaceR) {
    if (!(x <= xFaceL || x >= xFaceR))
        return 0;
    for (const LoadGroup &g : PointLoadGroups(span, 0, {})) {
        if (g.x < xFaceL && x < xFaceL)
            return 1;
        if (g.x > xFaceR && x > xFaceR)
            return 1;
    }
    return 0;
}

int TRAVQBEM() {
    auto &st = blk::STEUERUNG;
    auto &qm = blk::QUERMATE;
    const auto &kt = blk::KOMBTAB;
    const int code = PositionCode().shearLibraryCode;

    // 1. Sign variants of the ultimate combinations; above the bound only the four envelopes.
    double variants = 0.0;
    const int nComb = std::clamp(blk::EINWIRKUNG.NKOMB, 0, 1000);
    for (int k = 1; k <= nComb; ++k)
        if (kt.ART(k) == 1 || kt.ART(k) == 2)
            variants += std::ldexp(1.0, std::clamp(kt.ANZ(k), 0, 60));
    const double exactCapacity = 3.0 * variants + 6.0;
    const bool envelope = exactCapacity > kExactLimit;
    const int capacity = envelope ? 4 : static_cast<int>(exactCapacity);
    // DIN 1045-1, 10.4: shear and torsion are designed for the largest shear with its torsion and for the largest
    // torsion with its shear. The envelopes of the shear force give the first pairs; with torsion loads those of the
    // torsion moment give the others.
    const bool torsion = blk::KOMBREGEL.ITORSION != 0;
    const int envelopePasses = torsion ? 8 : 4;

    // 2. Minimum link ratio and the shear method.
    const float rhoMin = MinimumLinkRatioOfCode(PositionCode(), qm.FCK, qm.FCTM, qm.FYK_S);
    st.SCHUBOPTA = 1;
    bool anyLinks = false, firstMessage = false;
    int lastPrintedSpan = 0;

    const bool report = DesignReportOn() && st.PROTSCHUB != 0;
    if (report) {
        DesignLoadBlock(kShearBlock, 20);
        DesignLine(ShearLine(1), {std::string(PositionCode().name)});
        DesignLine(ShearLine(5), {});
        DesignLine(ShearLine(6), {});
        DesignLine(ShearLine(7), {});
    }

    // The load-case values at the points are formed once for all variants.
    const VariantValuesKept kept;
    for (int i = 1; i <= st.NFELD; ++i) {
        const float xl = st.XAUFL(st.IAUFL_L(i));
        const float l = st.XAUFL(i + 1) - st.XAUFL(i);
        const float hL = Seams().effectiveDepthAt(xl + 0.01f), hR = Seams().effectiveDepthAt(xl + l - 0.01f);
        // 2d zones beside the supports, DIN 1045-1, 10.3.2 (1).
        float aL = 0.02f * hL + st.BHALBL(i);
        float aR = l - st.BHALBR(i) - 0.02f * hR;
        if (st.IARTL(i) == 0)
            aL = 0.0f;
        if (st.IARTR(i) == 0)
            aR = l;
        // Shear sections (kinds 5 and 6); a span end without one takes its support axis.
        const int faceL = SupportPointInSpan(i, 5, i), faceR = SupportPointInSpan(i + 1, 6, i);
        const float xFaceL = faceL > 0 ? PointAbscissa(i, faceL) : 0.0f;
        const float xFaceR = faceR > 0 ? PointAbscissa(i, faceR) : l;
        const int refL = SupportPointInSpan(i, 4, i), refR = SupportPointInSpan(i + 1, 1, i);
        const int n = blk::SCHNITTWERTE.NPKT(i);
        if (n < 1)
            continue;
        const QuerAnStelle endL = Seams().sectionAt(xl + blk::SCHNITTWERTE.XPKT(i, qm.IPERM(i, 1)) + 0.01f);
        const QuerAnStelle endR = Seams().sectionAt(xl + blk::SCHNITTWERTE.XPKT(i, qm.IPERM(i, n)) - 0.01f);
        // The span's records as the bending design left them, and the rank of each point in abscissa order: the
        // support zone is designed with the values of its shear section.
        std::vector<DesignPointRecord> records;
        std::vector<int> rankOf(static_cast<size_t>(n) + 1, 0);
        for (int j = 1; j <= n; ++j) {
            records.push_back(ReadTransferRecord(st.IPKT1(i) + j - 1));
            const int q = qm.IPERM(i, j);
            if (q >= 1 && q <= n)
                rankOf[static_cast<size_t>(q)] = j;
        }
        const auto recordOf = [&](int rank) -> const DesignPointRecord & {
            return records.at(static_cast<size_t>(rank - 1));
        };

        for (int j = 1; j <= n; ++j) {
            const int q = qm.IPERM(i, j);
            const int record = st.IPKT1(i) + j - 1;
            DesignPointRecord rec = recordOf(j);
            const float x = blk::SCHNITTWERTE.XPKT(i, q);
            float d2r = 0.0f, d1r = 0.0f, as2 = 0.0f, as1 = 0.0f, z1 = 0.0f, z2 = 0.0f, angle = 0.0f;
            int ranges = 0, mode = 0;
            BEWE_IJ(i, j, d2r, d1r, as2, as1, ranges, z1, z2, mode, angle);
            if (rec.zetaUnten <= 0.001f)
                rec.zetaUnten = 1.0f;
            if (rec.zetaOben <= 0.001f)
                rec.zetaOben = 1.0f;
            FixedText<10> label = blk::EXTREMWERTE.PKTART(i, q);
            const float thetaOption = mode == 1 ? -1.0f : mode == 2 ? angle : 0.0f;
            blk::LASTSTEU.IUMLAG = 0;

            // 7. Variants. Whether a point load stands between the support axis and its face does not depend on them.
            const bool loadOnSupport = ICHECKOBEINZELLASTVORSCHUBRAND(i, x, aL, aR, xFaceL, xFaceR) != 0;
            // Between the support and its shear section the shear of the shear section governs (DIN 1045-1,
            // 10.3.2 (1); EN 1992-1-1, 6.2.1 (8)), with the chord terms there (DIN 1045-1, 10.3.2 (2): VEd = V0d −
            // Vccd − Vtd; EN 1992-1-1, 6.2.1 (1)): the zone is designed with the shear section's section, moment and
            // chord inclinations, and with its own section for that shear where its depth differs.
            int zoneSource = 0;
            if (!loadOnSupport) {
                if (x < xFaceL && faceL > 0)
                    zoneSource = faceL;
                else if (x > xFaceR && faceR > 0)
                    zoneSource = faceR;
            }
            const int zoneRank = zoneSource > 0 ? rankOf.at(static_cast<size_t>(zoneSource)) : 0;
            std::vector<Variant> designed;

            // One design of a variant (kk, text): the section of record r, the chords at point (rank in abscissa
            // order) with the sign their moment m there gives them, and the design moment mEd, torsion t and shear v.
            const auto design = [&](const DesignPointRecord &r, int point, int rank, float m, float mEd, float v,
                                    float t, int kk, const std::string &text, float vRef, bool leftEnd, float dV,
                                    float aNah) {
                float angleTop = 0.0f, angleBottom = 0.0f;
                if (st.VERAENDERLICHEHOEHE == 1) {
                    QUER_NEIG(i, point, angleTop, angleBottom);
                    float dM = 0.0f;
                    if (rank < n)
                        dM = std::fabs(Seams().combinationMoment(i, qm.IPERM(i, rank + 1), text, kk)) - std::fabs(m);
                    else if (rank > 1)
                        dM = std::fabs(m) - std::fabs(Seams().combinationMoment(i, qm.IPERM(i, rank - 1), text, kk));
                    for (float *a : {&angleTop, &angleBottom}) {
                        const float magnitude = std::fabs(*a);
                        *a = dM * *a < 0.0f ? -magnitude : magnitude;
                        *a = std::clamp(*a, -18.4f, 18.4f);
                    }
                }
                float gc = 0.0f, gs = 0.0f;
                int kGamma = kk;
                ERMITTLE_GAMMA(kGamma, 2, gc, gs);
                const SectionInputs section = SectionInputsOf(r);
                SchubCalcDaten in{};
                in.iNorm = code;
                in.Ved = v;
                in.Vnah = dV;
                in.Ved2 = vRef;
                in.aNah = aNah;
                in.Ned = 0.0f;
                in.Med = mEd;
                in.Ted = t;
                // The point's lever arm for the sign of the moment, shared with the joint and the openings.
                const float dShear = r.h - (mEd >= 0.0f ? r.d1 : r.d2);
                in.zeta = dShear > 0.0f ? std::max(PointLeverArm(r, mEd < 0.0f) / dShear, 0.01f) : 0.0f;
                in.art = qm.BETONKAT(1);
                // η1 of lightweight concrete from its own density.
                in.rho_light = qm.RHO;
                // SIA 262: τcd = 0.3·√fck/γc of the combination's γc (4.2.1.3), whatever the material names.
                if (blk::LASTSTEU.NORMVAR == 3)
                    in.tau_cd = SiaShearStress(qm.FCK, gc);
                in.rhow_min = rhoMin;
                in.fck = qm.FCK;
                in.fywk = qm.FYK_S;
                in.gamma_c = gc;
                in.gamma_s = gs;
                in.iStaffel = st.FELDBEWEHRUNGSTAFFELN;
                in.iBalken = section.slab;
                in.typ = r.querArt;
                std::copy(std::begin(r.querWerte), std::end(r.querWerte), in.quer);
                const QuerAnStelle &end = leftEnd ? endL : endR;
                in.typ2 = end.kind;
                std::copy(end.dims.begin(), end.dims.end(), in.quer2);
                in.d1 = r.d1;
                in.d2 = r.d2;
                in.Asl_u = r.asUnten;
                in.Asl_o = r.asOben;
                in.AslSteg_u = r.asUnten * section.webBottom;
                in.AslSteg_o = r.asOben * section.webTop;
                in.GurtNeig_u = angleBottom;
                in.GurtNeig_o = angleTop;
                in.opt216 = 1;
                in.alpha = 90.0f;
                in.theta = thetaOption;
                SchubCalcErgebnis out{};
                BEMEQBEMX(in, out);

                Variant var;
                var.k = kk;
                var.v = v;
                var.t = t;
                constexpr float kRadian = 3.14159265f / 180.0f;
                const float chords = out.z > 0.0f ? std::fabs(mEd) / (out.z * 0.01f) *
                                                        (std::tan(angleBottom * kRadian) + std::tan(angleTop * kRadian))
                                                  : 0.0f;
                var.vEd = std::copysign(std::max(std::fabs(v) - chords, 0.0f), v);
                var.vrdct = out.VRdc;
                var.vrdmax = out.VRdmax;
                var.third = out.VRds;
                var.asw = std::max(out.asw, out.asw_min);
                var.aswMin = out.asw_min;
                var.asl = out.Asl_torsion;
                var.vers = out.al;
                var.smaxl = out.s_max;
                var.spare = out.s_torsion;
                var.theta = out.theta;
                var.status = out.status;
                var.sectionStatus = out.sec_status;
                var.last = out.further;
                return var;
            };

            // Combination and selection text live across the passes: the pass that finds no further variant
            // evaluates the last one found again (its values are not counted).
            int k = 0;
            std::string text(64, ' ');
            for (int slot = 1;; ++slot) {
                float m = 0.0f, v = 0.0f, t = 0.0f;
                bool last = false, counted = true;
                if (!envelope) {
                    if (slot > capacity)
                        MELDSTOP("zuviel Kombinationen beim Schubnachweis");
                    if (Seams().nextVariant(slot, i, q, blk::LASTSTEU.IUMLAG, 2, m, v, t, k, text) == 1) {
                        last = true;
                        counted = false;
                        if (k == 0) // no ultimate-limit-state combination: nothing to evaluate
                            break;
                    }
                } else {
                    const int pass = (slot - 1) % 4 + 1;
                    const int kind = pass <= 2 ? 1 : 2, extreme = pass % 2 == 1 ? 1 : 2;
                    // The support zone takes the envelopes of its shear section.
                    const float xEnvelope = zoneSource > 0 ? PointAbscissa(i, zoneSource) : x;
                    if (slot <= 4)
                        v = Seams().shearEnvelope(i, xEnvelope, kind, extreme, text, k);
                    else
                        Seams().torsionEnvelope(i, xEnvelope, kind, extreme, text, k);
                    m = Seams().combinationMoment(i, q, text, k);
                    t = Seams().combinationTorsion(i, q, text, k);
                    last = slot == envelopePasses;
                }
                int kk = k;

                // Shear at the support face for the strut check (DIN 1045-1, 10.3.2).
                float vRef = 0.0f;
                bool leftEnd = false;
                if (x <= xFaceL + 0.001f) {
                    if (refL > 0) {
                        vRef = Seams().combinationShear(i, refL, text, kk);
                        leftEnd = true;
                    }
                } else if (x >= xFaceR - 0.001f && refR > 0) {
                    vRef = Seams().combinationShear(i, refR, text, kk);
                }

                float dV = 0.0f, aNah = 0.0f;
                SUCHE_EINZELLAST(i, q, kk, text, aL, aR, dV, aNah);
                v = Seams().combinationShear(i, q, text, kk);
                if (zoneSource > 0)
                    v = std::fabs(Seams().combinationShear(i, zoneSource, text, kk));
                else if (loadOnSupport && label(9) == '2')
                    label(3) = '1';
                if (loadOnSupport)
                    v = ShearBeforeNearLoads(i, x, kk, text, v, xFaceL, faceL, xFaceR, faceR);
                if (std::fabs(v) < 0.0001f)
                    v = 0.00001f;
                if (st.AUFLAGERNAHEEINZELLASTEN == 0)
                    dV = 0.0f;

                Variant var;
                if (zoneSource == 0) {
                    var = design(rec, q, j, m, m, v, t, kk, text, vRef, leftEnd, dV, aNah);
                    if (counted)
                        designed.push_back(var);
                } else {
                    // The zone: the shear section's moment on the point's own section (its lever arm on the side the
                    // shear section's moment puts it), and the shear section's own design. The torsion stays the
                    // point's own: only the shear may be taken at the shear section.
                    const float mZone = Seams().combinationMoment(i, zoneSource, text, kk);
                    var = design(rec, q, j, m, mZone, v, t, kk, text, vRef, leftEnd, dV, aNah);
                    if (counted) {
                        const Variant zone = design(recordOf(zoneRank), zoneSource, zoneRank, mZone, mZone, v, t, kk,
                                                    text, vRef, leftEnd, dV, aNah);
                        designed.push_back(var);
                        designed.push_back(zone);
                        if (zone.asw > var.asw)
                            var = zone;
                    }
                }
                if (UnitKeepsLines(st.IULIST)) {
                    char line[160];
                    std::snprintf(line, sizeof line, "I, XXX, k, Vsd, asw %3d %8.3f %6d %10.2f %8.2f", i, x, slot, v,
                                  var.asw);
                    WriteUnitLine(st.IULIST, line);
                }
                if (last)
                    break;
            }

            // 8. The governing variant.
            size_t g = 0;
            float refAsw = -999.0f, refV = 0.0f, aslMax = 0.0f;
            int status = 0;
            for (size_t m = 0; m < designed.size(); ++m) {
                const Variant &var = designed[m];
                if (status == 0 && var.asw > refAsw) {
                    g = m;
                    refAsw = var.asw;
                    refV = var.v;
                } else if (CIRCA(var.asw, refAsw) && std::fabs(var.v) >= std::fabs(refV)) {
                    g = m;
                    refAsw = var.asw;
                    refV = var.v;
                }
                const bool failing = var.status == 2 || var.status == 4 || var.status == 5 || var.status == 6;
                if (failing) {
                    if (status < 1 || var.asw >= designed[g].asw) {
                        g = m;
                        status = var.status;
                    }
                }
                aslMax = std::max(aslMax, var.asl);
            }
            if (designed.empty())
                designed.push_back(Variant{});
            const Variant &chosen = designed[g];
            // The longitudinal torsion steel may be governed by another pair (the largest torsion with its shear):
            // that variant is shown too, with its combination.
            size_t gl = g;
            for (size_t m = 0; m < designed.size(); ++m)
                if (designed[m].asl > designed[gl].asl && !CIRCA(designed[m].asl, chosen.asl))
                    gl = m;

            // 9. Report rows and record.
            const std::string message = RowMessage(chosen);
            const ShearFailure failure = FailureOf(chosen, message);
            if (!message.empty())
                NoteFailedCheck(failure.kind, SpanPlace(i, x), failure.detail);
            // The variant of the longitudinal torsion steel is a check of its own where it fails another way.
            const ShearFailure torsionFailure =
                gl != g ? FailureOf(designed[gl], RowMessage(designed[gl])) : ShearFailure{};
            if (!torsionFailure.kind.empty() && torsionFailure.kind != failure.kind)
                NoteFailedCheck(torsionFailure.kind, SpanPlace(i, x), torsionFailure.detail);
            if (!message.empty() && !firstMessage) {
                blk::SUSIAUSTAUSCH.KURZTEXT(3) = TrimRight(message);
                firstMessage = true;
            }
            // A point whose design gave a message has a row, so that the message stands where the report says.
            const bool printed =
                label(3) == '1' || (label(6) >= '1' && blk::KOMBREGEL.ITORSION != 0) || !message.empty();
            if (st.PROTSCHUB != 0 && printed && message.empty())
                NotePrinted(PrintedQuantity::ShearSteel, chosen.asw, SpanPlace(i, x));
            if (report && printed) {
                WriteRow(i, x, chosen, FootnoteOf(failure), 8, lastPrintedSpan);
                if (gl != g)
                    WriteRow(i, x, designed[gl], FootnoteOf(torsionFailure), 9, lastPrintedSpan);
            }
            rec.vEd = chosen.v;
            rec.aswMin = chosen.aswMin;
            rec.asw = chosen.asw;
            rec.frei60 = 0.0f;
            rec.frei68 = 0;
            rec.asOben += aslMax / 2.0f;
            rec.asUnten += aslMax / 2.0f;
            rec.theta = chosen.theta;
            WriteTransferRecord(record, rec);
            if (std::fabs(chosen.asw) >= 0.01f)
                anyLinks = true;
        }
    }
    if (report)
        DesignEndTable();
    // Without any links the shear-reinforcement curves have nothing to show; their switches are not in the
    // blocks yet, so the flag is only kept for them.
    static_cast<void>(anyLinks);

    // 11. Shift of the tensile force line, DIN 1045-1, 13.2.2 (3): al = z / 2 · cot θ with z = 0.9 d.
    for (int i = 1; i <= st.NFELD; ++i) {
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            const int record = st.IPKT1(i) + j - 1;
            DesignPointRecord rec = ReadTransferRecord(record);
            rec.alOben = rec.alUnten = 0.0f;
            if (rec.theta >= 0.01f) {
                const float t = std::tan(rec.theta * 3.14f / 180.0f);
                rec.alOben = std::max(0.5f * 0.9f * (rec.h - rec.d2) / t, 0.0f);
                rec.alUnten = std::max(0.5f * 0.9f * (rec.h - rec.d1) / t, 0.0f);
            }
            WriteTransferRecord(record, rec);
        }
    }
    return 0;
}

} // namespace quarn
