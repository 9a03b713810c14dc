/*
 * Designs the shear connection between the flanges and the web of a flanged beam. TRAVFLAN clears
 * the result table, then lets CALCFLAN work through the spans and the supports for top and bottom
 * flange. Each region runs between moment zeros from GETMOMENTENNULLPKT and is cut into four
 * stretches; the moment change over a stretch, divided by the lever arm and scaled by the flange's
 * share, is the force handed to the shear library. The rows collect in SCHNITTWERTE.FLANSCH,
 * counted by NFLANSCH, and TRAVFLAN then reads them back for the failed checks, the report and the
 * list file.
 */
#include "quarn/design/FlangeDesign.h"

#include "platform/Format.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/ShearDesign.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn {
namespace {

constexpr int kFlangeBlock = 491; // line n is 490 + n
// Taken from the array itself, so the overflow test in CALCFLAN follows when FLANSCH is resized.
constexpr int kMaxRows = decltype(SCHNITTWERTE::FLANSCH)::Size();

int FlangeLine(int n) {
    return kFlangeBlock - 1 + n;
}

// A compression flange: top in a span, bottom at a support.
bool Compression(int kind, int flange) {
    // Kind 1 is sagging in a span, kind 2 hogging at a support; flange 1 is the top, 2 the bottom.
    // The two other pairs are tension flanges, which changes both the force share and the strut
    // angle.
    return (kind == 1 && flange == 1) || (kind == 2 && flange == 2);
}

struct Lever {
    float z = 0.0f;     // m
    float ratio = 0.0f; // z/d
};

// Lever arm of the section at x for the sagging (kind 1) or hogging (kind 2) chords: the one z of the point that
// shear, torsion, joints and openings take (DIN 1045-1, 10.3.4 (2)).
Lever ChordLeverArm(float x, int kind) {
    const QuerAnStelle q = Seams().sectionAt(x);
    float d2 = 0.0f, d1 = 0.0f, as2 = 0.0f, as1 = 0.0f, z1 = 0.0f, z2 = 0.0f, angle = 0.0f;
    int ranges = 0, index = 0;
    BEWE(x, d2, d1, as2, as1, ranges, z1, z2, index, angle);
    // The effective depth is measured to the tension steel: with h = 60 cm and d1 = 5 cm a sagging
    // section has d = 55 cm. For hogging d1 and d2 change places, here and in the LeverArm call.
    const float d = kind == 1 ? q.h - d1 : q.h - d2;
    const float z = LeverArm(d, kind == 1 ? d2 : d1);
    // Keeps z / d from dividing by zero. The empty lever has z = 0, which CALCFLAN tests before it
    // divides the moment by it.
    if (d <= 0.0f || z <= 0.0f)
        return {};
    // Depths are in cm, while moments are in kNm, so z goes to m and the chord force comes out in
    // kN.
    return {0.01f * z, z / d};
}

} // namespace

// Share of the chord force that one overhang of the flange passes to the web at x, with the flange
// thickness in hf. A compression flange gets the overhang's part of the flange width, a tension
// flange a fixed part. A result of 0 means that the section has no such flange there, and CALCFLAN
// drops a stretch where both ends give that.
float FLANSCHANTEILVERHAELTNIS(float x, int kind, int flange, float &hf) {
    const QuerAnStelle q = Seams().sectionAt(x);
    const auto &d = q.dims;
    const bool compression = Compression(kind, flange);
    // A tension flange carries a quarter: half of the chord reinforcement lies in the web.
    const auto share = [&](float c) { return compression ? c : 0.25f; };
    // Set first, so that each return without a flange leaves a defined thickness.
    hf = 0.0f;
    switch (q.kind) {
    case 2: {
        // A flange on one side only (an eccentricity given) carries its whole overhang, and as a tension flange
        // the half of the chord force that lies outside the web; two sides share both.
        const float sides = std::fabs(d[5]) > 0.001f ? 1.0f : 0.5f;
        const auto tee = [&](float c) { return compression ? c : 0.5f * sides; };
        if (flange == 1 && d[0] > d[2]) {
            hf = d[1];
            // Example in compression: d[0] = 150 and d[2] = 30 give (150 - 30) · 0.5 / 150 = 0.4
            // for each of two sides, or 0.8 where a single side carries the whole overhang.
            return tee((d[0] - d[2]) * sides / d[0]);
        }
        // Both comparisons are strict: with equal widths neither flange exists and the share is 0.
        if (flange == 2 && d[0] < d[2]) {
            hf = d[3];
            return tee((d[2] - d[0]) * sides / d[2]);
        }
        return 0.0f;
    }
    case 3:
        if (flange == 2 && d[2] > 0.0f) {
            hf = std::max(d[6], d[4]);
            // The wider of the two overhangs governs: 35 and 25 on d[2] = 100 give 0.35 in
            // compression.
            return share(std::max(d[5], d[3]) / d[2]);
        }
        return 0.0f;
    case 4:
        if (flange == 1 && d[0] > 0.0f) {
            hf = d[1];
            // Both overhangs are taken as equal, hence the half: d[0] = 120 and d[3] = 20 give 50
            // / 120 = 0.417 in compression.
            return share((d[0] - d[3]) * 0.5f / d[0]);
        }
        if (flange == 2 && d[5] > 0.0f) {
            hf = d[6];
            return share((d[5] - d[3]) * 0.5f / d[5]);
        }
        return 0.0f;
    default:
        return 0.0f;
    }
}

// Position along the beam (m) where the moment envelope of a span crosses zero: the maximum
// moments for kind 1, the minimum moments for kind 2. Side 1 seeks the crossing that belongs to
// the left support, side 2 the one that belongs to the right. The search works with positions from
// the span's start; the support coordinate is added at the end.
float GETMOMENTENNULLPKT(int span, int kind, int side) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    const float xl = st.XAUFL(span);
    const float l = st.XAUFL(span + 1) - xl;
    const int n = sw.NPKT(span);
    std::vector<float> negative, positive;
    auto moment = [&](int rank) {
        const int p = blk::QUERMATE.IPERM(span, rank);
        const float m = kind == 1 ? sw.MMAXP(span, p) : sw.MMINP(span, p);
        // Moments up to 0.001 count as exactly zero, so rounding noise makes no sign change and
        // the comparisons with 0.0f below are reliable.
        return std::fabs(m) <= 0.001f ? 0.0f : m;
    };
    auto x = [&](int rank) { return sw.XPKT(span, blk::QUERMATE.IPERM(span, rank)); };
    // Without a crossing the sagging region is the whole span, from 0 to l.
    float fallback = kind == 1 ? (side == 1 ? 0.0f : l) : 0.0f;
    // Without a crossing in the minimum moments, the hogging region ends where they are largest,
    // that is least negative. Of equal values the first by rank is kept.
    if (kind == 2 && n > 0) {
        float best = -1.0e30f;
        for (int k = 1; k <= n; ++k) {
            if (moment(k) > best) {
                best = moment(k);
                fallback = x(k);
            }
        }
    }
    for (int k = 1; k < n; ++k) {
        const float m1 = moment(k), m2 = moment(k + 1);
        // Must come before the quotient below: a stretch of zeros has no crossing of its own.
        if (m1 == 0.0f && m2 == 0.0f)
            continue;
        float zero = 0.0f;
        bool found = false;
        if (m2 == 0.0f) {
            zero = x(k + 1);
            // Linear interpolation between neighbours: -20 at 1.0 m and 30 at 1.5 m give 1.0 + 0.5
            // · (-20) / (-50) = 1.2 m. A zero at the left point is taken for the first pair only;
            // later ones were already met as the right point of the pair before. m2 is not zero
            // here, so the quotient is defined.
            found = true;
        } else if (m1 / m2 <= 0.0f && !(m1 == 0.0f && k > 1)) {
            zero = x(k) + (x(k + 1) - x(k)) * m1 / (m1 - m2);
            found = true;
        }
        // Sorted by the sign on the left: "negative" holds the crossings where the moment rises
        // out of hogging, "positive" those where it falls out of sagging.
        if (found)
            (m1 < 0.0f ? negative : positive).push_back(zero);
    }
    float result = fallback;
    bool any = false;
    // The left side takes the last rising crossing, the right side the first falling one. Zeros
    // within 1 mm of the supports are ignored, since a moment that vanishes at an end support
    // bounds no region.
    if (side == 1) {
        for (float z : negative)
            if (z > 0.001f && z < l - 0.001f && (!any || z > result))
                result = z, any = true;
    } else {
        for (float z : positive)
            if (z > 0.001f && z < l - 0.001f && (!any || z < result))
                result = z, any = true;
    }
    return xl + (any ? result : fallback);
}

// Designs one flange over the region x0 to x1 with the moment extreme at xM, in beam coordinates
// (m). The number is a span for kind 1 and a support for kind 2. Each stretch that carries force
// appends a row; rows runs on across the calls, so the caller must set it to 0 once and pass the
// same variable each time.
int CALCFLAN(int kind, int number, float x0, float x1, float xM, int flange, int &rows) {
    const auto &st = blk::STEUERUNG;
    const auto &qm = blk::QUERMATE;
    if (x1 - x0 < 0.01f)
        return 0;
    if (kind == 2 && st.IAUFART(number) == 0)
        return 0;
    // The flange shear follows the German rules: of the position's code, or DIN 1045-1 for a SIA 262 position.
    const DesignCode &rules = PositionMethodCode();
    const float rhoMin = MinimumLinkRatioOfCode(rules, qm.FCK, qm.FCTM, qm.FYK_S);
    // Each side of the extreme is halved: x0 = 1, xM = 3 and x1 = 6 give the stretches 1 to 2, 2
    // to 3, 3 to 4.5 and 4.5 to 6.
    const float bounds[5] = {x0, (x0 + xM) / 2.0f, xM, (xM + x1) / 2.0f, x1};
    for (int part = 0; part < 4; ++part) {
        // The ends move inwards by 0.1 mm, so that stretches meeting at a support or a section
        // change each read the values of their own side.
        const float xa = bounds[part] + 0.0001f, xe = bounds[part + 1] - 0.0001f;
        // At a support the first two stretches lie in the span to its left, the last two in the
        // span to its right.
        const int span = kind == 1 ? number : (part < 2 ? number - 1 : number);
        float ma = 0.0f, me = 0.0f;
        // The outer supports have a span on one side only. On the other side both moments stay 0
        // and the stretch is dropped below.
        if (span >= 1 && span <= st.NFELD) {
            const float origin = st.XAUFL(span);
            const int mode = kind == 1 ? 1 : 2;
            ma = Seams().momentEnvelope(span, xa - origin, 1, mode);
            me = Seams().momentEnvelope(span, xe - origin, 1, mode);
        }
        // Only the change of moment loads the joint between flange and web. From 40 to 130 kNm it
        // is 90 kNm; with z = 0.45 m the chord force is 200 kN, and a share of 0.4 leaves 80 kN
        // for the flange. Supports store the change as negative, and the force uses its absolute
        // value.
        float mExtr = std::fabs(me - ma);
        if (kind == 2)
            mExtr = -mExtr;
        if (std::fabs(mExtr) < 0.01f)
            continue;
        // The flange must lie in the chord it is designed as.
        const bool bothNegative = ma < 0.0f && me<0.0f, bothPositive = ma> 0.0f && me > 0.0f;
        // Only stretches wholly on the wrong side of zero are dropped; one that contains a change
        // of sign is still designed.
        if ((kind == 1 && bothNegative) || (kind == 2 && bothPositive))
            continue;
        const float av = xe - xa;
        float hfa = 0.0f, hfe = 0.0f;
        const float ra = FLANSCHANTEILVERHAELTNIS(xa, kind, flange, hfa);
        const float re = FLANSCHANTEILVERHAELTNIS(xe, kind, flange, hfe);
        if (av <= 0.01f || (ra <= 0.01f && re <= 0.01f))
            continue;
        // The end with the larger share governs, and hf comes from the same end so that both
        // describe one section.
        const float share = std::max(ra, re);
        const float hf = ra >= re ? hfa : hfe;
        const Lever la = ChordLeverArm(xa, kind), le = ChordLeverArm(xe, kind);
        // The smaller lever arm of the two ends gives the larger chord force.
        const Lever lever = le.z < la.z ? le : la;
        FLANSCHSATZ row;
        row.number = number;
        row.iGurt = flange;
        row.Nachweis = kind;
        row.xa = xa;
        row.xe = xe;
        row.av = av;
        row.Mextr = mExtr;
        row.z = lever.ratio;
        row.Fd = lever.z > 0.0f ? std::fabs(mExtr) / lever.z : 0.0f;
        row.Fd_Flan = row.Fd * share;
        const QuerAnStelle q = Seams().sectionAt(xa);
        row.b = q.dims[0];
        row.d = q.dims[1];
        // DIN 1045-1, 10.3.5 (4): cot θ = 1.2 (39.8°) in a compression flange, 1.0 (45°) in a tension flange.
        const float theta = Compression(kind, flange) ? 39.8f : 45.0f;

        SchubCalcDaten in{};
        in.iNorm = rules.shearLibraryCode;
        in.Ved = row.Fd_Flan;
        in.zeta = 1.0f;
        in.art = qm.BETONKAT(1);
        in.rho_light = qm.RHO; // η1 of lightweight concrete from its own density
        in.tau_cd = qm.TAU;
        in.rhow_min = rhoMin;
        in.fck = qm.FCK;
        in.fywk = qm.FYK_S;
        in.gamma_c = qm.GAMMA_CG;
        in.gamma_s = qm.GAMMA_SG_S;
        in.iBalken = 2;
        in.typ = 1;
        // The sheared area is the cut along the web: flange thickness as the width, stretch length
        // in cm as the depth. The flange force therefore stands as the shear force, with zeta = 1
        // so that the length is not reduced to a lever arm.
        in.quer[0] = hf;
        in.quer[1] = av * 100.0f;
        in.opt216 = 1;
        in.alpha = 90.0f;
        in.theta = theta;
        SchubCalcErgebnis out{};
        BEMEQBEMX(in, out);
        row.Vrd1 = out.VRdc;
        row.Vrd2 = out.VRdmax;
        row.Vrd3 = out.VRds;
        row.theta = out.theta;
        row.asw = out.asw;
        row.ib = out.status;
        // FLANSCH counts from 1 and rows is the number already filled, so the test has to precede
        // the increment.
        if (rows >= kMaxRows)
            MELDSTOP("zuviele Stellen bei der Schubflanschbemessung");
        ++rows;
        blk::SCHNITTWERTE.FLANSCH(rows) = row;
        // Kept in step with every row, because TRAVFLAN's loops over the table rely on it.
        blk::SCHNITTWERTE.NFLANSCH = rows;
    }
    return 0;
}

// Runs the flange design of the whole beam and writes its results. The table is emptied before the
// test for a flanged section, so a beam without flanges ends with no rows.
int TRAVFLAN() {
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    // Counted from 0; the plot reads all records, so none of an earlier design may stay behind.
    sw.FLANSCH.Fill(FLANSCHSATZ{});
    sw.NFLANSCH = 0;
    st.SCHUBOPTA = 1;
    if (!Seams().flangedSection())
        return 0;
    const int n = st.NFELD;
    int rows = 0;
    // Spans first, then supports, each for the top and then the bottom flange. The rows of one
    // flange and kind thus lie together, which the grouping of the report depends on.
    for (int flange = 1; flange <= 2; ++flange)
        for (int i = 1; i <= n; ++i)
            CALCFLAN(1, i, GETMOMENTENNULLPKT(i, 1, 1), GETMOMENTENNULLPKT(i, 1, 2), st.XAUFL(i) + sw.XFELDMAX(i),
                     flange, rows);
    // A support's region reaches from the last zero side of the span on its left to the first zero
    // side of the span on its right; at the outer supports the beam's end takes the place of the
    // missing zero.
    for (int flange = 1; flange <= 2; ++flange)
        for (int s = 1; s <= n + 1; ++s)
            CALCFLAN(2, s, s > 1 ? GETMOMENTENNULLPKT(s - 1, 2, 2) : 0.0f,
                     s <= n ? GETMOMENTENNULLPKT(s, 2, 1) : st.XAUFL(n + 1), st.XAUFL(s), flange, rows);

    // The library states that count as designed. Both the failed checks and the choice of the
    // report line use this one test.
    const auto passed = [](const FLANSCHSATZ &r) { return r.ib == 0 || r.ib == 1 || r.ib == 3; };
    // A stretch whose flange the library could not design: the flange's force against the strut's resistance.
    const std::string kind = "Flanschschubbemessung unzulässig" + FollowedCode(PositionMethodCode().name);
    const auto place = [](const FLANSCHSATZ &r) {
        const std::string at = plat::Format("x = %.2f m bis %.2f m", {r.xa, r.xe});
        return r.Nachweis == 1 ? plat::Format("Feld %d, ", {r.number}) + at
                               : SupportPlace(AUFLNAME(r.number)) + ", " + at;
    };
    const auto detail = [](const FLANSCHSATZ &r) {
        // The library's text in a sentence: one blank between its words.
        std::string text = TrimRight(LoadModuleString(FlangeLine(12), 72)).substr(0, 41);
        // The search resumes at the same place after each erased blank, so runs of three or more
        // also shrink to one.
        for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at))
            text.erase(at, 1);
        return text + plat::Format(r.Fd_Flan > r.Vrd2 ? ", Fd = %.1f kN > VRd,max = %.1f kN"
                                                      : ", Fd = %.1f kN, VRd,max = %.1f kN",
                                   {r.Fd_Flan, r.Vrd2});
    };
    for (int m = 1; m <= sw.NFLANSCH; ++m) {
        if (!passed(sw.FLANSCH(m))) {
            blk::SUSIAUSTAUSCH.KURZTEXT(4) = "Flanschschubbemessung unzulässig";
            NoteFailedCheck(kind, place(sw.FLANSCH(m)), detail(sw.FLANSCH(m)));
        }
    }
    if (st.PROTFLANSCHSCHUB == 1 && DesignReportOn()) {
        DesignLoadBlock(kFlangeBlock, 20);
        DesignLine(FlangeLine(1), {std::string(PositionMethodCode().name)});
        int group = 0;
        const std::string siehe = TrimRight(LoadModuleString(FlangeLine(11), 72)).substr(0, 6);
        for (int m = 1; m <= sw.NFLANSCH; ++m) {
            const FLANSCHSATZ &r = sw.FLANSCH(m);
            // Flange and kind in one key, for example 21 for the bottom flange in a span. No key
            // is 0, so the first row opens a table; a later change of key closes the one before.
            const int g = r.iGurt * 10 + r.Nachweis;
            if (g != group) {
                if (m > 1)
                    DesignEndTable();
                DesignLine(FlangeLine(r.iGurt == 1 ? (r.Nachweis == 1 ? 2 : 3) : (r.Nachweis == 1 ? 4 : 5)), {});
                DesignLine(FlangeLine(r.Nachweis == 1 ? 6 : 7), {});
                DesignLine(FlangeLine(8), {});
                group = g;
            }
            if (passed(r)) {
                DesignLine(FlangeLine(9),
                           {r.number, r.xa, r.xe, r.av, r.Mextr, r.Fd, r.Fd_Flan, r.Vrd2, r.asw, r.theta});
            } else {
                // A row that did not pass shows a reference to its footnote in place of the
                // reinforcement and the strut angle.
                DesignFootnote(10, FailedCheckFootnote(kind, detail(r)));
                DesignLine(FlangeLine(10),
                           {r.number, r.xa, r.xe, r.av, r.Mextr, r.Fd, r.Fd_Flan, r.Vrd2, Padded(siehe, 9)});
            }
        }
        DesignEndTable();
    }
    // Plot and list are written even when the report is switched off; the list shows every row,
    // passed or not, with its status.
    Seams().plot(8);
    WriteUnitLine(st.IULIST, " Flanschbemessung");
    WriteUnitLine(st.IULIST, " Nr Gurt Nw     xa     xe     av      Mextr      z         Fd    Fd_Flan      b      d"
                             "      Vrd1      Vrd2      Vrd3  theta    asw ib");
    WriteUnitLine(st.IULIST,
                  " ----------------------------------------------------------------------------------------");
    for (int m = 1; m <= sw.NFLANSCH; ++m) {
        const FLANSCHSATZ &r = sw.FLANSCH(m);
        char line[256];
        std::snprintf(line, sizeof line,
                      "%3d %4d %2d %6.2f %6.2f %6.2f %10.2f %6.3f %10.1f %10.1f %6.1f %6.1f %9.1f %9.1f %9.1f %6.1f "
                      "%6.2f %2d",
                      r.number, r.iGurt, r.Nachweis, r.xa, r.xe, r.av, r.Mextr, r.z, r.Fd, r.Fd_Flan, r.b, r.d, r.Vrd1,
                      r.Vrd2, r.Vrd3, r.theta, r.asw, r.ib);
        WriteUnitLine(st.IULIST, line);
    }
    return 0;
}

} // namespace quarn
