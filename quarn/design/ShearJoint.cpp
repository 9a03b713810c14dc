/*
 * Checks the shear across a concreting joint at the design points lying between the support faces
 * and finds the steel that must cross it. A first pass walks the spans and takes two combinations
 * per point, that of the largest and that of the smallest shear. It collects one row for each and
 * raises the link steel in the point's transfer record where the joint needs more. The records
 * must therefore already hold the asw to compare with. A second pass, run only when the design
 * report is on, marks the rows worth showing and prints them. The passes share the row list and
 * the index of the governing row.
 */
#include "quarn/design/ShearJoint.h"

#include "platform/Format.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace quarn {
namespace {

constexpr int kJointBlock = 521; // line n is 520 + n
constexpr int kMaxRows = 2000;

int JointLine(int n) {
    return kJointBlock - 1 + n;
}

// The last member is the line of the text block that names this roughness in the report.
struct Roughness {
    float c, mu, nu;
    int line;
};

// DIN 1045-1, 10.3.6 (1), table 13: very smooth, smooth, rough, indented.
constexpr Roughness kRoughness[4] = {
    {0.0f, 0.5f, 0.0f, 2}, {0.2f, 0.6f, 0.2f, 3}, {0.4f, 0.7f, 0.5f, 4}, {0.5f, 0.9f, 0.7f, 5}};

// One point under one of its two combinations (set 1 largest, set 2 smallest shear). v is in kN, b
// in cm, z in m, the joint shears in kN/m and as in cm²/m.
struct Row {
    int span = 0, point = 0, set = 0;
    bool printed = false;
    float x = 0.0f, v = 0.0f, b = 0.0f, z = 0.0f, vEd = 0.0f, vRdj = 0.0f, vRdjMax = 0.0f, as = 0.0f;
    bool inadmissible = false;
};

// An entered joint width wins over the width of the web; both are in cm.
float JointWidth(const DesignPointRecord &rec) {
    return blk::STEUERUNG.FUGENBREITE > 0.001f ? blk::STEUERUNG.FUGENBREITE : WebWidth(rec);
}

// A joint whose shear exceeds the largest the joint can carry, DIN 1045-1, 10.3.6 (5).
std::string JointKind() {
    return "Schubfugennachweis unzulässig" + FollowedCode(PositionMethodCode().name);
}

std::string JointDetail(const Row &row) {
    return plat::Format("vEdj = %.2f kN/m > vRdj,max = %.2f kN/m", {row.vEd, row.vRdjMax});
}

} // namespace

int TRAVSCHUBFUGE() {
    const auto &st = blk::STEUERUNG;
    const auto &qm = blk::QUERMATE;
    if (st.PROTFUGENSCHUB == 0 || qm.BETONKAT(1) != 'N')
        return 0;
    // A roughness outside the table is taken as very smooth, the most cautious row.
    const int roughnessIndex = st.IFUGENRAUHIGKEIT >= 0 && st.IFUGENRAUHIGKEIT <= 3 ? st.IFUGENRAUHIGKEIT : 0;
    Roughness r = kRoughness[roughnessIndex];
    // Tension across the joint removes the adhesion term for the smooth and rough rows. The very
    // smooth row has c = 0 anyway, and the indented one keeps its 0.5. r is a copy, so the table
    // stays unchanged.
    if (st.FUGENZUG == 1 && (roughnessIndex == 1 || roughnessIndex == 2))
        r.c = 0.0f;
    const float alpha = st.FUGENWINKEL * 3.14f / 180.0f;

    std::vector<Row> rows;
    int governing = -1;
    float largestAs = 0.0f, largestVEd = 0.0f;
    bool firstInadmissible = false;
    for (int i = 1; i <= st.NFELD; ++i) {
        const float l = st.XAUFL(i + 1) - st.XAUFL(i);
        // SupportPointInSpan gives 0 when the face has no point in this span; the limit then falls
        // back to the support axis, 0 or l.
        const int faceL = SupportPointInSpan(i, 5, i), faceR = SupportPointInSpan(i + 1, 6, i);
        const float xFaceL = faceL > 0 ? blk::SCHNITTWERTE.XPKT(i, faceL) : 0.0f;
        const float xFaceR = faceR > 0 ? blk::SCHNITTWERTE.XPKT(i, faceR) : l;
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            // j is the position along the span and q the point's own number. Transfer records are
            // counted by j, the section values by q; mixing them up would read another point's
            // data.
            const int q = qm.IPERM(i, j);
            const float x = blk::SCHNITTWERTE.XPKT(i, q);
            if (x < xFaceL || x > xFaceR)
                continue;
            const int record = st.IPKT1(i) + j - 1;
            DesignPointRecord rec = ReadTransferRecord(record);
            const float b = JointWidth(rec);
            // Starting below zero lets set 1 be taken even when it needs no steel.
            float pointAs = -1.0f;
            int pointRow = -1;
            for (int set = 1; set <= 2; ++set) {
                const auto &sw = blk::SCHNITTWERTE;
                int k = set == 1 ? sw.KQMAXP(i, q) : sw.KQMINP(i, q);
                if (k < 2 || k > 1000)
                    k = 1;
                const auto &text = set == 1 ? blk::EXTREMWERTE.TQMAXP(i, q) : blk::EXTREMWERTE.TQMINP(i, q);
                // Only the sign of the moment is used, to choose the lever arm. Truncating makes a
                // small negative moment count as not negative: -0.4 becomes -0.0, which is not
                // below zero.
                const float m = std::trunc(Seams().combinationMoment(i, q, text.View(), k));
                float gcu = 0.0f, gsu = 0.0f, gc = 0.0f, gs = 0.0f;
                int ku = k;
                ERMITTLE_GAMMA_UNBEWEHRT(ku, 2, gcu, gsu);
                ERMITTLE_GAMMA(k, 2, gc, gs);
                const float fyd = gsu > 0.0f ? qm.FYK_S / gsu : 0.0f;
                // DIN 1045-1, 10.3.6: the strut of the joint lies in the concrete cast in place, with its own γc
                // also on a precast part.
                gc = blk::KOMBTAB.ART(k) == 2 ? qm.GAMMA_CA_ORTBETON : qm.GAMMA_CG_ORTBETON;
                // fcd of the method's code: α·fck/γc of DIN 1045-1 also for a SIA 262 position.
                const float fcd = DesignStrengthOfCode(PositionMethodCode(), qm.FCK, gc);
                // The concrete term with the code's αct and γc, the latter too of the concrete cast in place.
                const DesignCode &method = PositionMethodCode();
                const float gct = method.jointPlainGammaC ? gcu : gc;
                // 0.7 fctm is the lower fractile of the concrete's tensile strength.
                const float fctd = gct > 0.0f ? method.jointAlphaCt * 0.7f * qm.FCTM / gct : 0.0f;
                const float z = PointLeverArm(rec, m < 0.0f) * 0.01f;
                Row row;
                row.span = i;
                row.point = q;
                row.set = set;
                row.x = x;
                row.v = std::fabs(set == 1 ? sw.QMAXP(i, q) : sw.QMINP(i, q));
                row.b = b;
                row.z = z;
                // Shear per metre of joint: 100 kN with z = 0.5 m gives 200 kN/m.
                row.vEd = z > 0.0f ? row.v / z : 0.0f;
                // DIN 1045-1, 10.3.6 (1), (5): vRdj = c fctd b (σn = 0), vRdj,max = 0.5 ν fcd b (kN/m).
                row.vRdj = r.c * fctd * b * 0.01f * 1000.0f;
                // For the very smooth row nu is 0, so this limit is 0 and a row with vEd above
                // zero becomes inadmissible.
                row.vRdjMax = 0.5f * r.nu * fcd * b * 0.01f * 1000.0f;
                row.inadmissible = row.vRdjMax < row.vEd;
                if (row.vEd > row.vRdj) {
                    // Steel is needed only for the part above vRdj. With vEd = 500, vRdj = 200, mu
                    // = 0.7, 90° and fyd = 435 MN/m² the denominator is about 366, and 300 · 10 /
                    // 366 gives about 8.2 cm²/m.
                    const float denominator = (1.2f * r.mu * std::sin(alpha) + std::cos(alpha)) * fyd;
                    row.as = denominator > 0.0f ? (row.vEd - row.vRdj) * 10.0f / denominator : 0.0f;
                }
                if (row.inadmissible)
                    NoteFailedCheck(JointKind(), SpanPlace(i, x), JointDetail(row));
                if (row.inadmissible && !firstInadmissible) {
                    blk::SUSIAUSTAUSCH.KURZTEXT(5) = "Schubfugennachweis unzulässig";
                    firstInadmissible = true;
                }
                if (static_cast<int>(rows.size()) >= kMaxRows)
                    MELDSTOP("zuviele Berechnungsstellen in TravSchubfuge");
                // The place the row will take when it is pushed below.
                const int index = static_cast<int>(rows.size());
                // The largest steel governs. As long as no row needs any, the largest joint shear
                // decides instead, so that a joint without steel still has a row to show.
                if (row.as > largestAs) {
                    largestAs = row.as;
                    governing = index;
                } else if (row.as <= 0.001f && largestAs <= 0.001f && row.vEd > largestVEd) {
                    largestVEd = row.vEd;
                    governing = index;
                }
                // On equal steel the later set wins, so a point without joint steel is represented
                // by set 2.
                if (row.as >= pointAs) {
                    pointAs = row.as;
                    pointRow = index;
                }
                rows.push_back(row);
                // Both sets push exactly one row, so index - 1 is set 1 of the same point. A way
                // to skip a set in this loop would break that.
                if (set == 2 && st.PROTFUGENSCHUB == 2) {
                    rows[static_cast<size_t>(index - 1)].printed = pointRow == index - 1;
                    rows[static_cast<size_t>(index)].printed = pointRow == index;
                }
                // rec gathers the larger need of both sets and is written back once after them.
                if (row.as > rec.asw)
                    rec.asw = row.as;
                if (UnitKeepsLines(st.IULIST)) {
                    char line[200];
                    std::snprintf(line, sizeof line, "%3d %3d %2d %8.3f %9.2f %7.2f %7.3f %9.2f %9.2f %9.2f %7.2f", i,
                                  q, set, x, row.v, b, z, row.vEd, row.vRdj, row.vRdjMax, row.as);
                    WriteUnitLine(st.IULIST, line);
                }
            }
            WriteTransferRecord(record, rec);
        }
    }

    // The records are updated by now; only the printed chapter is left out.
    if (!DesignReportOn())
        return 0;
    DesignLoadBlock(kJointBlock, 21);
    DesignLine(JointLine(1), {std::string(PositionMethodCode().name)});
    DesignLine(JointLine(r.line), {});
    DesignLine(JointLine(6), {st.FUGENWINKEL});
    if (st.FUGENZUG == 1)
        DesignLine(JointLine(15), {});
    DesignLine(JointLine(7), {});
    DesignLine(JointLine(8), {});
    if (largestAs > 0.01f) {
        // Per span the row of its largest reinforcement (or its last inadmissible row) is shown.
        size_t start = 0;
        // Rows were pushed span by span, so the rows of a span form one block from start up to,
        // but not including, end.
        while (start < rows.size()) {
            size_t end = start;
            while (end < rows.size() && rows[end].span == rows[start].span)
                ++end;
            float spanLargest = 0.0f;
            int chosen = -1;
            for (size_t m = start; m < end; ++m) {
                if (rows[m].as >= spanLargest || rows[m].inadmissible) {
                    // The maximum keeps an inadmissible row with less steel from lowering the bar:
                    // after 5.0 and an inadmissible 3.0, a later admissible 4.0 does not replace
                    // the chosen row.
                    spanLargest = std::max(spanLargest, rows[m].as);
                    chosen = static_cast<int>(m);
                }
            }
            if (chosen >= 0)
                rows[static_cast<size_t>(chosen)].printed = true;
            // And every peak of the span's joint steel (a point's larger row, above the point before and not below
            // the one after): the shear steel line draws them, each end of a span has its own.
            std::vector<size_t> points;
            for (size_t m = start; m < end; ++m) {
                if (!points.empty() && rows[points.back()].point == rows[m].point) {
                    // On equal steel set 1 stays here, while the marking in the first pass prefers
                    // set 2. The test for a printed row of the same point below prevents showing
                    // both.
                    if (rows[m].as > rows[points.back()].as)
                        points.back() = m;
                } else {
                    points.push_back(m);
                }
            }
            for (size_t k = 0; k < points.size(); ++k) {
                Row &row = rows[points[k]];
                // Strict on the left and not on the right, so a level peak is shown once: of 2, 4,
                // 4, 1 only the first 4 passes. The first and last point have no neighbour on
                // their outer side and pass that half.
                const bool rises = k == 0 || row.as > rows[points[k - 1]].as;
                const bool falls = k + 1 == points.size() || row.as >= rows[points[k + 1]].as;
                // A point whose row is printed already keeps that one.
                const bool shown = std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(start),
                                               rows.begin() + static_cast<std::ptrdiff_t>(end),
                                               [&](const Row &r) { return r.point == row.point && r.printed; });
                if (row.as > 0.001f && rises && falls && !shown)
                    row.printed = true;
            }
            start = end;
        }
    } else {
        // Without noteworthy steel the marks of the first pass are dropped too, and a single row
        // stands for the whole beam.
        for (Row &row : rows)
            row.printed = false;
        // The index is still -1 when there are no rows or none has any joint shear; the table then
        // has no rows.
        if (governing >= 0)
            rows[static_cast<size_t>(governing)].printed = true;
    }
    for (size_t m = 0; m < rows.size(); ++m) {
        const Row &row = rows[m];
        if (!row.printed)
            continue;
        if (static_cast<int>(m) == governing)
            DesignFieldColour(JointLine(9), 9, 6);
        // An inadmissible row uses its own line, which ends with vRdj,max and shows no steel. The
        // lever arm is turned back into cm for both kinds.
        if (row.inadmissible) {
            DesignFootnote(8, FailedCheckFootnote(JointKind(), JointDetail(row)));
            DesignLine(JointLine(10), {row.span, row.x, row.v, row.b, row.z * 100.0f, row.vEd, row.vRdj, row.vRdjMax});
        } else {
            DesignLine(JointLine(9),
                       {row.span, row.x, row.v, row.b, row.z * 100.0f, row.vEd, row.vRdj, row.vRdjMax, row.as});
        }
    }
    DesignEndTable();
    return 0;
}

} // namespace quarn
