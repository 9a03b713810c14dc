/*
 * Redistributes the support moments of the continuous beam and recomputes the extreme moments
 * along its spans. UMLAGERN first has UMLAGERN_DELTA set a reduction factor per support, then
 * forms one redistributed moment per support, and finally evaluates the governing combinations
 * again at each point with scaled end moments. Everything passes through the shared blocks, so the
 * elastic extremes, their combinations and the minimum support moments from MINDESTM must be there
 * beforehand.
 */
#include "quarn/analysis/Redistribution.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/analysis/SupportMoment.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/TransferFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace quarn {

namespace {

// Transfer-file record of the point that supplies the section at support s; 0 when there is none.
int SectionRecord(int s) {
    const auto &st = blk::STEUERUNG;
    // A support with a span to its right uses that span's first record.
    if (s <= st.NFELD)
        return blk::SCHNITTWERTE.NPKT(s) > 0 ? st.IPKT1(s) : 0;
    // The last support has no span to its right, so its point is looked up in the order of the
    // last span: found at j = 7 with IPKT1 = 40, it is record 46.
    const int i = st.NFELD;
    const int own = st.IPKTAUF2(i);
    if (own < 1)
        return 0;
    for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j)
        if (blk::QUERMATE.IPERM(i, j) == own)
            return st.IPKT1(i) + j - 1;
    return 0;
}

// Width of the compression side of the hogging section (cm) by section kind.
float CompressionWidth(int kind, const float *q) {
    // An unlisted kind yields 0, and the caller then leaves mu at 0.
    switch (kind) {
    case 1:
        return q[0];
    case 2:
    case 3:
        return q[2];
    case 4:
        return q[5];
    case 5:
        return q[3] + q[2];
    default:
        return 0.0f;
    }
}

// Sum over the entries of combination k of f·FELDMX(end moments scaled by r1, r2)·ψ at x.
float ScaledMoment(int i, int k, std::string_view text, float r1, float r2, float l, float x) {
    const auto &sw = blk::SCHNITTWERTE;
    return CombineBySelection(k, text,
                              [&](int lf) { return FELDMX(i, lf, r1 * sw.MLFA(i, lf), r2 * sw.MLFE(i, lf), l, x); });
}

} // namespace

float RedistributionRatio(float mu, bool highDuctility, float fck) {
    // Limits of linear-elastic analysis with limited redistribution (DIN 1045-1, 8.2): at least 0.7 with high and
    // 0.85 with normal ductility, rising to 1.0 with the relative moment of the support section.
    if (highDuctility) {
        if (fck > 50.01f)
            return 1.0f;
        if (mu < 0.07f)
            return 0.7f;
        // The slope is 0.3 / 0.23, so the ratio reaches 1.0 at mu = 0.3 without a jump; mu = 0.185
        // gives 0.85.
        if (mu < 0.3f)
            return 0.7f + (mu - 0.07f) * 1.3043478f;
        return 1.0f;
    }
    if (mu <= 0.23f)
        return 0.85f;
    // Here the slope is 0.15 / 0.07; mu = 0.265 gives 0.925.
    if (mu < 0.3f)
        return 0.85f + (mu - 0.23f) * 2.1428566f;
    return 1.0f;
}

void UMLAGERN_DELTA() {
    const auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    for (int s = 1; s <= st.NFELD + 1; ++s) {
        const float M = MB_AUSGERUNDET(std::min(sw.MSLMIN(s), sw.MSRMIN(s)), s);
        // The combination has to come from the same side as the moment above, because it decides
        // the partial factors.
        int k = sw.MSRMIN(s) < sw.MSLMIN(s) ? sw.KMSRMIN(s) : sw.KMSLMIN(s);
        float gammaC = 1.0f, gammaS = 1.0f;
        ERMITTLE_GAMMA(k, 1, gammaC, gammaS);
        const float f = gammaC > 0.0f ? blk::QUERMATE.FCK / gammaC : 0.0f;

        float b = 0.0f, d = 0.0f, mu = 0.0f;
        if (const int record = SectionRecord(s); record > 0) {
            const DesignPointRecord r = ReadTransferRecord(record);
            std::array<float, 9> dims{};
            std::copy(std::begin(r.querWerte), std::end(r.querWerte), dims.begin());
            const float h = DICKE_D(r.querArt, dims);
            d = (h - r.d2) * 0.01f;
            b = CompressionWidth(r.querArt, r.querWerte) * 0.01f;
            // The factors 0.01 and 0.001 bring lengths and moment to the units of f. For |M| =
            // 120, b = 0.3, d = 0.5 and f = 20, mu = 0.12 / 1.5 = 0.08.
            if (b > 0.0f && d > 0.0f && f > 0.0f)
                mu = std::fabs(M) * 0.001f / (b * d * d * f);
        }
        float delta = RedistributionRatio(mu, blk::QUERMATE.DUK == 1, blk::QUERMATE.FCK);
        // An entered percentage replaces the computed ratio: 15 gives 0.85.
        if (st.UMLEINGABE > 0)
            delta = (100.0f - static_cast<float>(std::max(st.UMLNORMAL, st.UMLDUKTIL))) / 100.0f;
        if (std::fabs(M) < 0.01f)
            delta = 1.0f;
        // r is the share of M that the minimum support moment demands, capped at 1. With M = -100,
        // a minimum of -80 and delta = 0.7, the factor becomes 0.8. A moment that is not hogging
        // takes 0, which also avoids dividing by zero.
        const float r = M >= -0.001f ? 0.0f : std::min(std::fabs(sw.MMINDESTAUF(s)) / std::fabs(M), 1.0f);
        sw.DELTAUML(s) = std::max(r, delta);
        char line[160];
        std::snprintf(line, sizeof line, "%4d%12.3f%8.3f%8.3f%8.4f%8.4f%8.4f%8.4f", s, M, b, d, mu, delta, r,
                      sw.DELTAUML(s));
        WriteUnitLine(st.IULIST, line);
    }
}

int UMLAGERN() {
    const auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    const auto &ex = blk::EXTREMWERTE;
    const int p = std::max(st.UMLDUKTIL, st.UMLNORMAL);
    // From 99 percent on the run ends here, before any redistributed value is written.
    if (!((100.0f - static_cast<float>(p)) * 0.01f > 0.01f))
        return 0;
    const bool high = st.UMLDUKTIL > 0 && !(st.UMLNORMAL > 0);
    UMLAGERN_DELTA();
    // The loop over the points skips cantilevers, so this copy is what gives them their values.
    sw.MMAXU = sw.MMAXP;
    sw.MMINU = sw.MMINP;

    const int n = st.NFELD;
    std::vector<float> left(static_cast<size_t>(n) + 2, 0.0f), right(static_cast<size_t>(n) + 2, 0.0f);
    for (int i = 1; i <= n; ++i) {
        const size_t u = static_cast<size_t>(i);
        if (KRAGARM(i)) {
            if (i == n)
                left[u] = sw.MSRMIN(n);
            if (i == 1 && n > 1)
                right[u] = sw.MSLMIN(2); // the cantilever's moment unreduced, as for a last span
            continue;
        }
        const float a = sw.DELTAUML(i) * sw.MSRMIN(i);
        const float b = sw.DELTAUML(i + 1) * sw.MSLMIN(i + 1);
        if (!high) {
            left[u] = a;
            right[u] = b;
        } else {
            const std::string_view t = ex.TFELDMAX(i).View();
            // The support keeps at least the hogging moment that accompanies the largest span
            // moment, so that combination needs no reduction. With a = -70 and -80 from the
            // combination, -80 stays.
            left[u] = std::min(a, KOMBMBR(i, t, sw.KFELDMAX(i)));
            right[u] = std::min(b, KOMBMBL(i + 1, t, sw.KFELDMAX(i)));
        }
    }
    sw.MSTUML(1) = left[1];
    // Both spans meet at one support, so the stronger hogging moment governs; this also lets an
    // unreduced cantilever moment prevail.
    for (int s = 2; s <= n; ++s)
        sw.MSTUML(s) = std::min(right[static_cast<size_t>(s - 1)], left[static_cast<size_t>(s)]);
    sw.MSTUML(n + 1) = right[static_cast<size_t>(n)];

    for (int i = 1; i <= n; ++i) {
        if (KRAGARM(i))
            continue;
        const float l = SpanLength(i);
        const bool afterCantilever = i == 2 && KRAGARM(1);
        const bool beforeCantilever = i == n - 1 && n > 1 && KRAGARM(n);
        for (int q = 1; q <= sw.NPKT(i); ++q) {
            const std::string_view tMax = ex.TMMAXP(i, q).View(), tMin = ex.TMMINP(i, q).View();
            const int kMax = sw.KMMAXP(i, q), kMin = sw.KMMINP(i, q);
            const float A1 = KOMBMBR(i, tMax, kMax), A2 = KOMBMBL(i + 1, tMax, kMax);
            const float B1 = KOMBMBR(i, tMin, kMin), B2 = KOMBMBL(i + 1, tMin, kMin);
            float A1r = A1, A2r = A2, B1r = B1, B2r = B2;
            // Without the high-ductility path, the end moments of the minimum combination are
            // scaled by the factor and those of the maximum combination are limited to the
            // redistributed support moment. Otherwise only the minimum combination is limited,
            // since MSTUML already covers the other.
            if (!high) {
                B1r = sw.DELTAUML(i) * B1;
                B2r = sw.DELTAUML(i + 1) * B2;
                A1r = std::max(A1, sw.MSTUML(i));
                A2r = std::max(A2, sw.MSTUML(i + 1));
            } else {
                B1r = std::max(B1, sw.MSTUML(i));
                B2r = std::max(B2, sw.MSTUML(i + 1));
            }
            // A cantilever's support moment follows from equilibrium alone and cannot be
            // redistributed, so the neighbouring span keeps it in full.
            if (afterCantilever) {
                A1r = A1;
                B1r = B1;
            }
            if (beforeCantilever) {
                A2r = A2;
                B2r = B2;
            }
            const float x = sw.XPKT(i, q);
            // All load cases share one ratio per end: a reduction from -100 to -70 scales them by
            // about 0.7. The 0.001 keeps an end moment of exactly 0 from causing a division by
            // zero.
            const float maxSum = ScaledMoment(i, kMax, tMax, A1r / (A1 + 0.001f), A2r / (A2 + 0.001f), l, x);
            // The maximum is not allowed below its elastic value, while the minimum is replaced
            // outright, so its hogging moment can shrink.
            sw.MMAXU(i, q) = std::max(sw.MMAXP(i, q), maxSum);
            sw.MMINU(i, q) = ScaledMoment(i, kMin, tMin, B1r / (B1 + 0.001f), B2r / (B2 + 0.001f), l, x);
        }
    }

    // A cantilever takes the redistributed values of its neighbour at the common support.
    if (n > 1) {
        // This has to follow the loop, which fills the neighbour's values. Point numbers of 0
        // cannot serve as an index, so both must be set.
        if (KRAGARM(1) && st.IPKTAUF2(1) > 0 && st.IPKTAUF3(2) > 0) {
            sw.MMAXU(1, st.IPKTAUF2(1)) = sw.MMAXU(2, st.IPKTAUF3(2));
            sw.MMINU(1, st.IPKTAUF2(1)) = sw.MMINU(2, st.IPKTAUF3(2));
        }
        if (KRAGARM(n) && st.IPKTAUF3(n) > 0 && st.IPKTAUF2(n - 1) > 0) {
            sw.MMAXU(n, st.IPKTAUF3(n)) = sw.MMAXU(n - 1, st.IPKTAUF2(n - 1));
            sw.MMINU(n, st.IPKTAUF3(n)) = sw.MMINU(n - 1, st.IPKTAUF2(n - 1));
        }
    }
    return 0;
}

} // namespace quarn
