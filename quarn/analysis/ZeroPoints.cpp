/*
 * Finds where a span's moment line crosses zero and prints the distances from both supports as a
 * report table. The line runs straight between neighbouring design points; its crossings are
 * grouped by direction, and one of each group gives the left and the right distance. The table
 * asks for them twice per span, for the largest and the smallest moments.
 */
#include "quarn/analysis/ZeroPoints.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace quarn {

namespace {

constexpr int kZeroPointBlock = 431;

// The negated comparison also turns a NaN into the dash text.
std::string Distance(bool found, double d) {
    if (!found || !(d > 0.001))
        return "  -  ";
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", d);
    std::string s(text);
    s.resize(5, ' ');
    return s;
}

} // namespace

void MNULLPKT(int i, int c, std::string &left, std::string &right) {
    const auto &sw = blk::SCHNITTWERTE;
    const double l = SpanLength(i);
    // Every crossing of the span: those leaving a hogging stretch, and all others.
    std::vector<double> fromHogging, others;
    const int n = sw.NPKT(i);
    // Points are walked in the order of IPERM. Moments within 0.001 of zero become exactly 0,
    // which the equality tests below rely on.
    auto point = [&](int j, double &x, double &m) {
        const int k = blk::QUERMATE.IPERM(i, j);
        x = sw.XPKT(i, k);
        m = c == 1 ? sw.MMAXP(i, k) : sw.MMINP(i, k);
        if (std::fabs(m) <= 0.001)
            m = 0.0;
    };
    for (int j = 1; j < n; ++j) {
        double x1 = 0, m1 = 0, x2 = 0, m2 = 0;
        point(j, x1, m1);
        point(j + 1, x2, m2);
        if (m1 == 0.0 && m2 == 0.0)
            continue;
        // From -20 at x = 1 to 30 at x = 2 the zero lies at 1 + 20·1/50 = 1.4. The first branch
        // keeps m2 = 0 out of the ratio, and a ratio of 0 or less means m2 - m1 is not 0.
        double zero = 0.0;
        if (m2 == 0.0)
            zero = x2;
        else if (m1 / m2 <= 0.0)
            zero = x1 - m1 * (x2 - x1) / (m2 - m1);
        else
            continue;
        // A rising line leaves a hogging stretch; a line that starts from an exact 0 goes the way of its next
        // point (the zero itself was listed with the pair before).
        const bool leavesHogging = m1 < 0.0 || (m1 == 0.0 && m2 > 0.0);
        (leavesHogging ? fromHogging : others).push_back(zero);
    }
    // The left distance reaches to the farthest crossing out of hogging, the right one starts at
    // the nearest of the others. Crossings within 1 mm of a support do not count.
    bool foundLeft = false, foundRight = false;
    double xl = 0.0, xr = 0.0;
    for (const double x : fromHogging)
        if (x > 0.001 && x < l - 0.001 && (!foundLeft || x > xl)) {
            xl = x;
            foundLeft = true;
        }
    for (const double x : others)
        if (x > 0.001 && x < l - 0.001 && (!foundRight || x < xr)) {
            xr = x;
            foundRight = true;
        }
    left = Distance(foundLeft, xl);
    right = Distance(foundRight, (l - 0.001) - xr);
}

int TRAVNULL() {
    const auto &st = blk::STEUERUNG;
    if (st.PROTMOMENTENNULLPUNKTE == 0)
        return 0;
    // The template block has to be loaded before its lines are formatted, and each line is written
    // before the next is formatted.
    LIESFORMAT(kZeroPointBlock, 6);
    for (const int k : {1, 3, 4}) {
        FormatTemplateLine(k, {});
        WRILIN74(1, 1, 0);
    }
    for (int i = 1; i <= st.NFELD; ++i) {
        const double length = SpanLength(i) - 0.001;
        for (int c = 1; c <= 2; ++c) {
            std::string left, right;
            MNULLPKT(i, c, left, right);
            char number[16], span[32];
            std::snprintf(number, sizeof number, "%2d", i);
            std::snprintf(span, sizeof span, "%5.2f", length);
            FormatTemplateLine(6, {std::string_view(number), std::string_view(span),
                                   std::string_view(c == 1 ? "max" : "min"), std::string_view(left),
                                   std::string_view(right)});
            WRILIN74(1, 1, 0);
        }
    }
    RTF_ENDTABLE();
    return 0;
}

} // namespace quarn
