/*
 * For each checked point the extreme moments and shears over the fatigue combinations are turned
 * into steel stress ranges and concrete stress ratios. Where a check fails, the steel grows by 1 %
 * per step until it passes or reaches a cap, and only a passing amount goes back to the point's
 * transfer record. ERMUEDUNG drives this, bending first and shear second, because the shear check
 * reads the longitudinal steel that bending may have raised. Inputs come from the shared blk
 * blocks; stresses are in kN/cm² and are multiplied by 10 for output.
 */
#include "quarn/design/Fatigue.h"

#include "platform/Format.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/CombinationValues.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "platform/ResultCaches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn {
namespace {

// First line numbers of the three report blocks; rows are addressed by offset, e.g. kBending + 6 =
// 827 for a support that passes and 829 for one that fails.
constexpr int kHead = 811, kBending = 821, kShear = 841;

// fcd of the code whose method the check follows: DIN 1045-1's α·fck/γc also for a SIA 262 position.
float Fcd() {
    return DesignStrengthOfCode(PositionMethodCode(), blk::QUERMATE.FCK, blk::QUERMATE.GAMMA_CG);
}

// DIN 1045-1, 10.8.4 (3): the upper stress level may not pass 0.5 + 0.45 of the lower one, nor 0.9.
int ConcreteFails(float ratioMax, float ratioMin) {
    // With ratioMin 0.4 the limit is 0.5 + 0.18 = 0.68. From about ratioMin 0.89 on the sloping
    // line lies above 0.9 and the cap governs.
    return ratioMax > 0.5f + 0.45f * ratioMin || ratioMax > 0.9f ? 1 : 0;
}

// Both the span's first record and the position within the span count from 1, hence the − 1: first
// record 11 and position 3 give record 13.
int RecordOf(int span, int point) {
    return blk::STEUERUNG.IPKT1(span) + IPTR_UM(span, point) - 1;
}

std::string ActionList() {
    std::string text;
    const auto &eb = blk::EXPOBRAND;
    char buf[16];
    for (int i = 1; i <= std::min(eb.NEINWERM, 20); ++i) {
        // The remainder keeps each number to two characters, so actions 1, 2 and 12 become " 1,
        // 2,12".
        std::snprintf(buf, sizeof buf, "%2d", eb.EINWERM(i) % 100);
        if (i == 1) {
            text = buf;
        } else {
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            text += std::string(",") + buf;
        }
    }
    // The field is exactly 32 characters wide: shorter lists are padded, and eleven entries (2 +
    // 10 · 3) fill it; anything longer is cut.
    text.resize(32, ' ');
    return text;
}

} // namespace

// At 28 days the factor is 1; at 7 days the root is 2 and the result is exp(−0.2) ≈ 0.82. The
// early return keeps zero and negative ages out of the division and the root.
float BetaCC(int t0) {
    if (t0 <= 0)
        return 0.0f;
    return std::exp(0.2f * (1.0f - std::sqrt(28.0f / static_cast<float>(t0))));
}

// Returns 1 when a combination of kind 4 contains at least one load case of a chosen action whose
// factor equals the ψ1 of its category. One match is enough. Indices outside the tables are
// skipped before they are used.
int ISTLASTKOMB4ERMUEDUNG(int k) {
    if (k < 1 || k > 1000)
        return 0;
    const auto &kt = blk::KOMBTAB;
    if (kt.ART(k) != 4)
        return 0;
    const auto &eb = blk::EXPOBRAND;
    for (int e = 1; e <= std::min(kt.ANZ(k), 42); ++e) {
        const int lf = kt.LF(e, k);
        if (lf < 1 || lf > 64)
            continue;
        const int a = blk::EINWIRKUNG.LFEINW(lf);
        if (a < 1 || a > 20)
            continue;
        bool chosen = false;
        for (int i = 1; i <= std::min(eb.NEINWERM, 20); ++i)
            chosen = chosen || eb.EINWERM(i) == a;
        const int category = blk::EINWIRKUNG.KATEGORIE(a);
        // The range test must stand before the PSI1 access, since category is its index. The
        // tolerance absorbs rounding: with ψ1 = 0.5 a factor of 0.5004 matches, 0.502 does not.
        if (chosen && category >= 1 && category <= 30 &&
            std::fabs(kt.KSI(e, k) - blk::STEUERUNG.PSI1(category)) <= 0.001f)
            return 1;
    }
    return 0;
}

// Delivers the four extremes through the references; the return value is always 0. Each extreme is
// searched on its own, so the largest moment and the largest shear may come from different
// variants. Without any fatigue combination all four are 0.
int ERMUEDUNG_SCHNITTGR(int span, int point, float &mMax, float &mMin, float &vMax, float &vMin) {
    // Start values beyond any expected result, so the first variant replaces them; they must not
    // reach the caller, which is why the case without a match is set to 0 on both paths.
    mMax = -99999.0f;
    mMin = 99999.0f;
    vMax = -99999.0f;
    vMin = 99999.0f;
    blk::LASTSTEU.IUMLAG = 0;
    bool any = false;
    // M and V are sums over the load cases: per fatigue combination their extremes need no walk over its 2^n
    // sign variants.
    if (Seams().variantExtremes && plat::GoverningStatesOnly()) {
        bool walk = false;
        for (int c = 1; c <= blk::EINWIRKUNG.NKOMB && !walk; ++c) {
            if (blk::KOMBTAB.ART(c) > 4 || ISTLASTKOMB4ERMUEDUNG(c) != 1)
                continue;
            float a = 0.0f, b = 0.0f, e = 0.0f, f = 0.0f;
            // A false result means this combination's extremes are not available directly. The
            // loop then stops and the full walk below takes over.
            walk = !Seams().variantExtremes(span, point, c, a, b, e, f);
            any = true;
            mMax = std::max(mMax, a);
            mMin = std::min(mMin, b);
            vMax = std::max(vMax, e);
            vMin = std::min(vMin, f);
        }
        if (!walk) {
            if (!any)
                mMax = mMin = vMax = vMin = 0.0f;
            return 0;
        }
        // What the shortcut gathered is dropped, including the values of the combination that
        // refused, so the walk starts from clean limits.
        mMax = vMax = -99999.0f;
        mMin = vMin = 99999.0f;
        any = false;
    }
    // Never read: it matters through its lifetime, which spans the whole walk.
    const VariantValuesKept kept;
    // The only way out is nextVariant returning 1. It also reports in k the combination the
    // variant belongs to, which is what the filter needs.
    for (int n = 1;; ++n) {
        float m = 0.0f, v = 0.0f, t = 0.0f;
        int k = 0;
        std::string text;
        if (Seams().nextVariant(n, span, point, 0, 4, m, v, t, k, text) == 1)
            break;
        if (ISTLASTKOMB4ERMUEDUNG(k) == 1) {
            any = true;
            mMax = std::max(mMax, m);
            mMin = std::min(mMin, m);
            vMax = std::max(vMax, v);
            vMin = std::min(vMin, v);
        }
    }
    if (!any)
        mMax = mMin = vMax = vMin = 0.0f;
    return 0;
}

// Checks the face in tension, bottom when mMax is not negative, else top. On failure the stored
// record stays as it was, while the returned as still shows the last amount reached.
BendingFatigue ERMUEDUNG_NACHWEISB(int span, int point) {
    const auto &qm = blk::QUERMATE;
    const float dGs = blk::EXPOBRAND.DGS;
    BendingFatigue r;
    const int record = RecordOf(span, point);
    DesignPointRecord rec = ReadTransferRecord(record);
    float vMax = 0.0f, vMin = 0.0f;
    ERMUEDUNG_SCHNITTGR(span, point, r.mMax, r.mMin, vMax, vMin);
    const QuerAnStelle sec = Seams().sectionAtPoint(span, point);
    const auto &q = sec.dims;
    const bool sagging = r.mMax > 0.0f;
    // b is the width of the compressed edge. For the kinds with unequal edges, sagging takes the
    // top one and hogging the opposite one, in some kinds summed from several parts.
    float b = q[0];
    switch (sec.kind) {
    case 2:
        b = sagging ? q[0] : q[2];
        break;
    case 3:
        b = sagging ? q[0] : q[3] + q[0] + q[5];
        break;
    case 4:
        b = sagging ? q[0] : q[5];
        break;
    case 5:
        b = sagging ? q[0] + q[1] : q[2] + q[3];
        break;
    default:
        break;
    }
    const bool bottom = r.mMax >= 0.0f;
    r.as = bottom ? rec.asUnten : rec.asOben;
    // Both faces together hold at most 0.08·Ac (DIN 1045-1, 13.1.1 (4); DIN EN 1992-1-1 with NA(DE),
    // 9.2.1.1 (3)): the raise stops there.
    r.asMax = 0.08f * sec.a - (bottom ? rec.asOben : rec.asUnten);
    r.ac = sec.a;
    const float h = sec.h;
    const float d = bottom ? h - rec.d1 : h - rec.d2;
    constexpr float n = 10.0f;
    // The checks of the steel As into v: the steel's stress range and the concrete's stresses. False when the
    // section has no tension steel to raise (no stresses to show).
    const auto evaluate = [&](float as, BendingFatigue &v) {
        // Cracked section, linear-elastic, n = Es / Ec = 10.
        const float a = b > 0.0f ? n * as / b : 0.0f;
        // Positive root of b·x²/2 = n·As·(d − x), the balance of the cracked section. As = 10, b =
        // 30 and d = 50 give a = 3.33, x = 15.2 and z = 44.9 cm.
        const float x = b > 0.0f ? -a + std::sqrt(a * a + 2.0f * n * as * d / b) : 0.0f;
        // Steel stress range (DIN 1045-1, 10.8.4 (2)): ΔσS = ΔM / (As · z) within dGs, with the lever arm of the
        // cracked section z = d − x/3.
        const float z = d - x / 3.0f;
        // The 100 turns kNm into kN·cm and the 0.1 turns N/mm² into kN/cm². Continuing the
        // example, ΔM = 50 against dGs = 100 needs 5000 / (10 · 44.9) = 11.1 cm², more than the 10
        // provided, so the steel check fails.
        const float asReq = dGs > 0.0f && z > 0.0f ? 100.0f * std::fabs(v.mMax - v.mMin) / (0.1f * dGs * z) : 0.0f;
        v.rangeS = as > 0.0f && z > 0.0f ? 100.0f * std::fabs(v.mMax - v.mMin) / (as * z) : 0.0f;
        v.steel = asReq > as ? 1 : 0;
        // No compression zone, because steel or width is missing. Returning false ends the raise
        // loop, which could never finish from As = 0 since 1 % of nothing adds nothing.
        if (x <= 0.0001f) {
            v.sigmaMax = v.sigmaMin = v.fcdFat = v.ratioMax = v.ratioMin = 0.0f;
            v.concrete = 0;
            return false;
        }
        const float fcd = Fcd();
        float ma = v.mMax, mb = v.mMin;
        // From here ma is the moment of larger magnitude, whatever its sign.
        if (std::fabs(v.mMin) > std::fabs(v.mMax))
            SWAP(ma, mb);
        // Moments of opposite sign: the edge compressed under ma is in tension under mb, so its
        // lower stress is 0. For 40 and −60, ma = −60 and mb becomes 0. The 0.001 avoids dividing
        // by zero.
        if (ma / (mb + 0.001f) < 0.0f)
            mb = 0.0f;
        // The triangular stress block gives M = σ/2 · x · b · z, so σ = 2M / (x·b·z); with kNm
        // converted the factor is 200. M = 60 in the example above gives about 0.58 kN/cm².
        const float lever = (d - x / 3.0f) * x * b;
        v.sigmaMax = lever > 0.0f ? ma * 200.0f / lever : 0.0f;
        v.sigmaMin = lever > 0.0f ? mb * 200.0f / lever : 0.0f;
        // DIN 1045-1, 10.8.4 (4): fcd,fat = βcc(t0) · fcd · (1 − fck / 250).
        v.fcdFat = (1.0f - 0.004f * qm.FCK) * BetaCC(blk::EXPOBRAND.T0) * 0.1f * fcd;
        v.ratioMax = v.fcdFat > 0.0f ? std::fabs(v.sigmaMax) / v.fcdFat : 0.0f;
        v.ratioMin = v.fcdFat > 0.0f ? std::fabs(v.sigmaMin) / v.fcdFat : 0.0f;
        v.concrete = ConcreteFails(v.ratioMax, v.ratioMin);
        return true;
    };
    const auto passes = [](const BendingFatigue &v) { return v.steel == 0 && v.concrete == 0; };
    // More steel lowers the stress range and deepens the compression zone, so both checks improve
    // with each step. When the cap ends the loop, r.as is already one step past the amount that
    // the flags and stresses in r describe.
    for (;;) {
        if (!evaluate(r.as, r) || passes(r))
            break;
        r.as *= 1.01f;
        r.raised = 1;
        if (r.as > r.asMax)
            break;
    }
    // Also written when nothing was raised; the value is then unchanged. Only the checked face is
    // replaced.
    if (passes(r)) {
        (bottom ? rec.asUnten : rec.asOben) = r.as;
        WriteTransferRecord(record, rec);
    } else if (r.raised != 0 && r.as > r.asMax) {
        // The steel the checks would need beyond what the faces may hold: the first 1 % step that passes, up to
        // the whole gross area, then narrowed to 0.001 cm² (the checks pass from some As on); 0 when even the gross
        // area does not pass.
        BendingFatigue probe = r;
        // Undoes the last step: this is the largest amount that was evaluated, and it failed.
        float failing = r.as / 1.01f;
        for (float as = r.as; as <= sec.a; failing = as, as *= 1.01f)
            if (evaluate(as, probe) && passes(probe)) {
                r.asNeeded = as;
                break;
            }
        // Bisection: failing always fails and asNeeded always passes, so the result is on the
        // passing side. A gap of 1 cm² takes ten halvings.
        while (r.asNeeded > 0.0f && r.asNeeded - failing > 0.001f) {
            // The conditional below selects a variable, not a value: mid is assigned to the end of
            // the interval it belongs to.
            const float mid = 0.5f * (failing + r.asNeeded);
            (evaluate(mid, probe) && passes(probe) ? r.asNeeded : failing) = mid;
        }
    }
    return r;
}

// Checks links and concrete at the support axis, using the larger link steel of axis and face. A
// facePoint of 0 means there is no face point in this span.
ShearFatigue ERMUEDUNG_NACHWEISQ(int span, int axisPoint, int facePoint) {
    const auto &qm = blk::QUERMATE;
    const float dGs = blk::EXPOBRAND.DGS;
    ShearFatigue r;
    const DesignPointRecord axis = ReadTransferRecord(RecordOf(span, axisPoint));
    r.asw = axis.asw;
    if (span > 0 && facePoint > 0)
        r.asw = std::max(r.asw, ReadTransferRecord(RecordOf(span, facePoint)).asw);
    float mMax = 0.0f, mMin = 0.0f;
    ERMUEDUNG_SCHNITTGR(span, axisPoint, mMax, mMin, r.vMax, r.vMin);
    const QuerAnStelle sec = Seams().sectionAtPoint(span, axisPoint);
    const float aswMax = 0.09f * sec.a;
    // WebWidth works on a record, so a temporary one is filled with just the kind and the
    // dimensions of the section.
    DesignPointRecord web;
    web.querArt = static_cast<int16_t>(sec.kind);
    std::copy(sec.dims.begin(), sec.dims.end(), web.querWerte);
    const float bw = WebWidth(web);
    const bool bottom = mMax >= 0.0f;
    // The lever arm is d less twice c: with h = 60 and an axis distance of 4 cm, c = 3.5, d = 56
    // and z = 49.
    const float c = (bottom ? axis.d1 : axis.d2) - 0.5f;
    const float d = sec.h - (bottom ? axis.d1 : axis.d2);
    const float z = d - 2.0f * c;
    const float tanTheta = std::tan(axis.theta * 3.14f / 180.0f);
    const float cotTheta = tanTheta != 0.0f ? 1.0f / tanTheta : 0.0f;
    // Afterwards vMax holds the shear of larger magnitude, not the algebraic maximum: 20 and −80
    // come out as vMax = −80 and vMin = 20. The report shows them in this order.
    if (std::fabs(r.vMin) > std::fabs(r.vMax))
        SWAP(r.vMax, r.vMin);
    const float v1 = r.vMax, v2 = r.vMin;

    // Link stress range (DIN 1045-1, 10.8.3 (4)): the strut angle tan θ enters as √tan θ.
    if (r.asw > 0.001f) {
        for (;;) {
            const float t = axis.theta < 45.0f ? std::sqrt(tanTheta) : tanTheta;
            // The 0.01 turns cm²/m into cm² per cm of beam. z = 49, asw = 5 and t = 0.75 give 3.27
            // cm², so a shear range of 40 kN means 12.2 kN/cm².
            const float denominator = z * 0.01f * r.asw / t;
            const float range = denominator > 0.0f ? std::fabs(v1 - v2) / denominator : 0.0f;
            if (range <= 0.1f * dGs) {
                r.steel = 0;
                break;
            }
            r.asw *= 1.01f;
            // Set on each raise and cleared only by a passing range, so leaving at the cap keeps
            // the failure.
            r.steel = 1;
            r.raised = 1;
            if (r.asw > aswMax)
                break;
        }
    }
    const float fcd = Fcd();
    const float betaCC = BetaCC(blk::EXPOBRAND.T0);
    // Strut (EN 1992-1-1, 6.8.7 (2)): the strut stress |V| (cot θ + tan θ) / (bw z) against 0.75 fcd,fat.
    const float area = bw * z;
    // V = 200 kN, bw = 30, z = 49, cot θ = 2 and tan θ = 0.5 give 200 · 2.5 / 1470 = 0.34 kN/cm².
    r.strutMax = area > 0.0f ? std::fabs(v1) * (cotTheta + tanTheta) / area : 0.0f;
    r.strutMin = area > 0.0f ? std::fabs(v2) * (cotTheta + tanTheta) / area : 0.0f;
    r.fcdFat = (1.0f - 0.004f * qm.FCK) * 0.75f * betaCC * 0.1f * fcd;
    if (r.asw > 0.0f) {
        r.ratioMax = r.fcdFat > 0.0f ? r.strutMax / r.fcdFat : 0.0f;
        r.ratioMin = r.fcdFat > 0.0f ? r.strutMin / r.fcdFat : 0.0f;
    } else {
        // Members without links (DIN 1045-1, 10.8.4 (5)) against VRd,ct of 10.3.3.
        const float rhoL = sec.a > 0.0f ? std::min(std::max(axis.asOben, axis.asUnten) / sec.a, 0.02f) : 0.0f;
        // d is in cm and the formula wants mm. d = 56 gives 1.60; the bound of 2 governs up to d =
        // 20 cm.
        const float kappa = d > 0.0f ? std::min(1.0f + std::sqrt(200.0f / (10.0f * d)), 2.0f) : 0.0f;
        const float gc = qm.GAMMA_CG > 0.0f ? qm.GAMMA_CG : 1.5f;
        // bw and d are taken to metres and MN to kN. With gc = 1.5, bw = 30, d = 56, fck = 27 and
        // rhoL = 0.01 the cube root is 3 and the resistance about 80 kN.
        const float vrdct = (0.15f / gc) * kappa * std::cbrt(100.0f * rhoL * qm.FCK) * 0.01f * bw * 0.01f * d * 1000.0f;
        r.ratioMax = vrdct > 0.0f ? std::fabs(v1) / vrdct : 0.0f;
        r.ratioMin = vrdct > 0.0f ? std::fabs(v2) / vrdct : 0.0f;
    }
    // Without links, shear that changes sign has a stricter limit: the two ratios together may not
    // pass 0.5, so ratioMin 0.1 leaves 0.4 for ratioMax.
    if (r.asw > 0.0f || v2 / (v1 + 0.001f) >= 0.0f)
        r.concrete = ConcreteFails(r.ratioMax, r.ratioMin);
    else
        r.concrete = r.ratioMax > 0.5f - r.ratioMin ? 1 : 0;

    if (r.steel == 0 && r.concrete == 0) {
        const int from = IPTR_UM(span, axisPoint);
        const int to = facePoint > 0 ? IPTR_UM(span, facePoint) : from;
        // The face may come before or after the axis in the point order, so the walk runs either
        // way.
        const int step = to >= from ? 1 : -1;
        for (int k = from;; k += step) {
            const int record = blk::STEUERUNG.IPKT1(span) + k - 1;
            // Read afresh and changed in one field, so the longitudinal steel stored at these
            // points survives.
            DesignPointRecord rec = ReadTransferRecord(record);
            rec.asw = r.asw;
            WriteTransferRecord(record, rec);
            // Tested after the write, so both ends are included and a range of one point is still
            // stored.
            if (k == to)
                break;
        }
    }
    return r;
}

int ERMUEDUNG() {
    const auto &st = blk::STEUERUNG;
    if (st.PROTERMUEDUNG == 0)
        return 0;
    const bool report = DesignReportOn();
    if (report) {
        DesignLoadBlock(kHead, 30);
        DesignLine(kHead, {});
        // The method line names the code the check follows; a SIA 262 position is checked by DIN 1045-1's method.
        const int v = blk::LASTSTEU.NORMVAR;
        if (v == 1 || v == 3)
            DesignLine(kHead + 1, {});
        else if (v == 2)
            DesignLine(kHead + 3, {});
        DesignLine(kHead + 5, {ActionList()});
        DesignLine(kHead + 6, {blk::EXPOBRAND.T0});
        DesignLine(kHead + 7, {blk::EXPOBRAND.DGS});
        DesignLoadBlock(kBending, 30);
        DesignLine(kBending + 3, {});
        DesignLine(kBending + 4, {});
        DesignLine(kBending + 5, {});
    }
    auto label = [](int s, int m) { return std::string(1, AUFLNAME(s)) + (m == 2 ? "l" : "r"); };
    // A point whose check still fails after raising: a footnote on the row and the failed check noted.
    auto failed = [&](bool fails, const char *check, const std::string &where, const std::string &detail) {
        if (!fails)
            return;
        // The code's name becomes part of the text under which the failure is noted.
        const std::string kind = check + FollowedCode(PositionMethodCode().name);
        DesignFailedCheck(9, kind, where, detail, report);
    };
    // The values of a failed bending check: the steel that the faces cannot hold, the stress range, the concrete.
    auto bendingDetail = [&](const BendingFatigue &r) {
        // The same condition under which the bending check searched for asNeeded; 0 there means
        // not even the gross area passes. The maximum is shown as at least 0, since the opposite
        // face alone may hold more than 0.08·Ac.
        if (r.raised != 0 && r.as > r.asMax) {
            if (r.asNeeded > 0.0f)
                return plat::Format("erf. As = %.2f cm² > max. As = %.2f cm² (0.08·Ac mit der Gegenseite)",
                                    {r.asNeeded, std::max(r.asMax, 0.0f)});
            return plat::Format("erf. As > Ac = %.2f cm², max. As = %.2f cm² (0.08·Ac mit der Gegenseite)",
                                {r.ac, std::max(r.asMax, 0.0f)});
        }
        if (r.steel != 0)
            return plat::Format("Spannungsschwingbreite %.1f > %.1f N/mm²", {r.rangeS * 10.0f, blk::EXPOBRAND.DGS});
        // The limit is the one ConcreteFails applies, so the printed figures match the decision.
        return plat::Format("Betondruckspannung %.2f > %.2f", {r.ratioMax, std::min(0.5f + 0.45f * r.ratioMin, 0.9f)});
    };
    auto bendingRow = [&](int id, const plat::FormatArg &place, const BendingFatigue &r, const std::string &where) {
        failed(r.steel != 0 || r.concrete != 0, "Ermüdungsnachweis Biegung nicht erfüllt", where, bendingDetail(r));
        // The steel a passed check leaves in the design; a failed check keeps no raise.
        if (r.steel == 0 && r.concrete == 0)
            NotePrinted(r.mMax >= 0.0f ? PrintedQuantity::SteelBottom : PrintedQuantity::SteelTop, r.as, where);
        // Failed checks and kept steel are noted before this return, so they are recorded even
        // when no report is written.
        if (!report)
            return;
        // Field 4 of the row is the steel, which is highlighted when it was raised.
        if (r.raised == 1)
            DesignFieldColour(id, 4, 6);
        DesignLine(id, {place, r.mMax, r.mMin, r.as, r.sigmaMax * 10.0f, r.sigmaMin * 10.0f, r.fcdFat * 10.0f,
                        r.ratioMax, r.ratioMin});
    };

    bool raised = false;
    for (int s = 1; s <= st.NFELD + 1; ++s) {
        // The two end supports are checked for bending only when their CMY reaches 0.01; inner
        // supports skip this test.
        if ((s == 1 || s == st.NFELD + 1) && st.CMY(s) < 0.01f)
            continue;
        for (int m = 2; m <= 3; ++m) {
            int span = 0, p = 0;
            GETSTUETZSTELLEN(s, m, span, p);
            if (p <= 0)
                continue;
            const BendingFatigue r = ERMUEDUNG_NACHWEISB(span, p);
            raised = raised || r.raised == 1;
            const std::string place = label(s, m);
            bendingRow(r.concrete == 0 && r.steel == 0 ? kBending + 6 : kBending + 8, std::string_view(place), r,
                       SupportPlace(AUFLNAME(s)));
        }
    }
    for (int i = 1; i <= st.NFELD; ++i) {
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            if (blk::EXTREMWERTE.PKTART(i, j)(6) < '1')
                continue;
            const BendingFatigue r = ERMUEDUNG_NACHWEISB(i, j);
            raised = raised || r.raised == 1;
            // The row names its span only.
            bendingRow(r.concrete == 0 && r.steel == 0 ? kBending + 7 : kBending + 9, i, r,
                       plat::Format("Feld %d", {i}));
        }
    }
    if (report) {
        DesignEndTable();
        if (raised)
            DesignLine(kBending + 10, {});
        DesignLoadBlock(kShear, 30);
        DesignLine(kShear + 3, {});
        DesignLine(kShear + 4, {});
        DesignLine(kShear + 5, {});
    }
    // Cleared so that the footnote below the shear table depends on shear raises alone.
    raised = false;
    for (int s = 1; s <= st.NFELD + 1; ++s) {
        for (int m = 2; m <= 3; ++m) {
            int span = 0, axis = 0;
            GETSTUETZSTELLEN(s, m, span, axis);
            if (span <= 0 || axis <= 0)
                continue;
            int faceSpan = 0, face = 0;
            // The face on the same side as the axis section: 6 goes with m = 2 and 5 with m = 3.
            // It is used only when it lies in the same span, because the check walks the records
            // of one span.
            GETSTUETZSTELLEN(s, m == 2 ? 6 : 5, faceSpan, face);
            const ShearFatigue r = ERMUEDUNG_NACHWEISQ(span, axis, faceSpan == span ? face : 0);
            raised = raised || r.raised == 1;
            failed(r.steel != 0 || r.concrete != 0, "Ermüdungsnachweis Querkraft nicht erfüllt",
                   SupportPlace(AUFLNAME(s)),
                   r.steel != 0 ? plat::Format("asw = %.2f cm²/m ohne ausreichende Schwingbreite", {r.asw})
                                : plat::Format("Betondruckstrebe %.2f > %.2f",
                                               {r.ratioMax, std::min(0.5f + 0.45f * r.ratioMin, 0.9f)}));
            if (r.steel == 0 && r.concrete == 0)
                NotePrinted(PrintedQuantity::ShearSteel, r.asw, SupportPlace(AUFLNAME(s)));
            if (!report)
                continue;
            const int id = r.steel == 0 && r.concrete == 0 ? kShear + 6 : kShear + 8;
            if (r.raised == 1)
                DesignFieldColour(id, 4, 6);
            const std::string place = label(s, m);
            DesignLine(id, {std::string_view(place), r.vMax, r.vMin, r.asw, r.strutMax * 10.0f, r.strutMin * 10.0f,
                            r.fcdFat * 10.0f, r.ratioMax, r.ratioMin});
        }
    }
    if (report) {
        DesignEndTable();
        if (raised)
            DesignLine(kShear + 10, {});
    }
    return 0;
}

} // namespace quarn
