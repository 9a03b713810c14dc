/*
 * Splits a section outline into top flange, web and bottom flange: the kind of section fixes the
 * flange thicknesses and web width, then the outline's area is cut at those heights.
 */
#include "platform/petroxg/SectionParts.h"

#include <algorithm>

namespace pxg {

SectionParts sectionParts(const Outline &o) {
    SectionParts p;
    if (!o.valid()) {
        return p;
    }
    const double h = o.height();
    const double Q1 = o.q(1), Q2 = o.q(2), Q3 = o.q(3), Q4 = o.q(4), Q5 = o.q(5), Q6 = o.q(6), Q7 = o.q(7);
    switch (o.kind()) {
    case 2:
        // The wider block is the flange and the narrower sets the web width: Q1 = 100, Q2 = 15, Q3
        // = 30 gives a 15 cm top flange and a 30 cm web.
        if (Q1 > Q3) {
            p.topFlangeThickness = Q2;
            p.webWidth = Q3;
        } else if (Q1 < Q3) {
            p.bottomFlangeThickness = Q4;
            p.webWidth = Q1;
        } else {
            p.webWidth = Q1;
        }
        break;
    case 3: {
        // A ledge without width or depth is absent (as the outline takes it).
        const double left = (Q4 > 0.0 && Q5 > 0.0) ? Q5 : 0.0;
        const double right = (Q6 > 0.0 && Q7 > 0.0) ? Q7 : 0.0;
        p.bottomFlangeThickness = std::max(left, right);
        p.webWidth = Q1;
        break;
    }
    case 4:
        p.topFlangeThickness = Q2;
        p.bottomFlangeThickness = Q7;
        p.webWidth = o.q(4);
        break;
    case 5:
        // Shorter of the two parallel edges: 10 + 20 above and 25 + 25 below give 30.
        p.webWidth = std::min(Q1 + Q2, Q3 + Q4);
        break;
    case 6:
    case 7: // compact sections: all web, its width the largest one
        p.webWidth = o.width();
        break;
    default: // rectangles
        p.webWidth = Q1;
        break;
    }
    // An absent flange keeps thickness 0, so the web then spans the full depth.
    p.webHeight = h - p.topFlangeThickness - p.bottomFlangeThickness;
    p.topFlangeArea = o.areaBetween(h - p.topFlangeThickness, h);
    p.bottomFlangeArea = o.areaBetween(0.0, p.bottomFlangeThickness);
    p.webArea = o.areaBetween(p.bottomFlangeThickness, h - p.topFlangeThickness);
    return p;
}

} // namespace pxg
