/*
 * Draws cross-sections in two ways: as strips along the beam axis (a section's stretch, a gap, or
 * the transition between two sections) and as a detailed, dimensioned outline. Positions along the
 * beam become picture distances through the ratio to the beam length, while depths use a separate
 * scale. The strip functions hand back their two far corners through outStart and outEnd; the
 * detailed drawing returns the box it occupies. Pens, brushes and fonts are pushed and popped in
 * pairs on the shared engine, so each early exit added here must keep that balance. A comparison
 * of two sections completes the set.
 */
#include "plot/QuerZeichnen.h"

#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"
#include "plot/RectListe.h"
#include "statics/C1Quer.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Besides giving the colour, the result decides in quer_plot_quer whether a section gets a
// detailed outline: only types with the grey fill do. Making a grey type white would therefore
// also remove its outline and dimensions.
uint32_t FillOf(int bemetyp) {
    switch (bemetyp) {
    case 1:
    case 4:
    case 7:
    case 11:
    case 21:
        return 233u | 233u << 8 | 233u << 16;
    default:
        return 0xFFFFFFu;
    }
}

// Measures a along the axis from P1 towards P2 and b across it, so the same calls serve horizontal
// and vertical members.
PlotPunkt Along(PlotPunkt P1, PlotPunkt P2, double a, double b) {
    PlotPunkt p;
    plot_punkt_entlang(p, P1.x, P1.y, P2.x, P2.y, a, b);
    return p;
}

// The dimension of a stretch from S to E beside the axis (reversed with the offset negated on a vertical axis).
void StretchDimension(C1Plot &p, PlotPunkt S, PlotPunkt E, double value, int t, int d, int orientation) {
    if (orientation == 1)
        p.PlotZahl(S.x, S.y, E.x, E.y, value, t, d, "");
    else
        p.PlotZahl(E.x, E.y, S.x, S.y, value, t, -d, "");
}

// Turns a beam position into a distance along the drawn axis: x = 2 on a beam of L = 10 with an
// axis 1000 units long gives 200. A zero length gives 0 instead of a division by zero.
int Stretch(double x, double L, PlotPunkt P1, PlotPunkt P2) {
    return L != 0.0 ? plot_trunc(x / L * plot_abstand(P1.x, P1.y, P2.x, P2.y)) : 0;
}

// The detailed drawing of one section: its vertices, layers and dimensions in picture coordinates.
class Detail {
public:
    // The section and the engine are held by reference and must outlive this object. Dimension
    // texts are 0.8 of the text height T, and that size also serves as the unit for offsets and
    // margins.
    Detail(const C1Quer &q, C1Plot &p, int T, double s, PlotPunkt P1, PlotPunkt P2, int a0, int c0, int entry)
        : m_q(q), m_p(p), m_s(s), m_P1(P1), m_P2(P2), m_a0(a0), m_c0(c0), m_t(plot_trunc(0.8 * T)), m_entry(entry) {}

    // A scaled size, cut to whole units, for the geometry; V gives the unscaled value for the
    // labels. Both throw when the section's array has no entry k.
    int Q(int k) const { return plot_trunc(m_q.Quer.at(static_cast<size_t>(k)) * m_s); }
    double V(int k) const { return m_q.Quer.at(static_cast<size_t>(k)); }
    int t() const { return m_t; }
    // Point (u, v): u right from the start, v up from the base line.
    PlotPunkt P(int u, int v) const { return PlotPunkt{m_P1.x + m_a0 + u, m_P1.y + m_c0 - v}; }

    // Must run before Vx, Rect and the dimensions that refer to vertices, because they read the
    // list stored here. The order of the points fixes the vertex numbers used by the callers.
    void Outline(const std::vector<PlotPunkt> &v) {
        m_v = v;
        m_p.Polygon(v);
    }
    const PlotPunkt &Vx(int i) const { return m_v.at(static_cast<size_t>(i)); }

    // Dimension of a value from A to B at offset o; an empty label draws nothing.
    void Dimension(double value, PlotPunkt A, PlotPunkt B, int o, int slot, double passed = 0.0) {
        const std::string label = plot_format_wert(value, 1, 1);
        if (label.empty())
            return;
        m_p.PlotZahl(A.x, A.y, B.x, B.y, passed, m_t, o, label);
        // Registers the rectangle the number has just left in m_LastZahlRect under the entry and
        // slot, so no other number may be drawn between the two calls. For a single size the slot
        // is its index in Quer.
        m_p.AddZeichenObj(204, m_entry, slot, m_p.m_LastZahlRect);
    }
    // The same between two levels, both points projected onto the line g (a height on one vertical line).
    void Height(double value, PlotPunkt lower, PlotPunkt upper, PlotPunkt g1, PlotPunkt g2, int o, int slot) {
        PlotPunkt a, b;
        plot_lotpunkt(a, g1.x, g1.y, g2.x, g2.y, lower.x, lower.y);
        plot_lotpunkt(b, g1.x, g1.y, g2.x, g2.y, upper.x, upper.y);
        Dimension(value, a, b, o, slot);
    }

    // Layers parallel to the bottom edge B1 -> B2 (d2 above it) and the top edge T1 -> T2 (d1 below it), drawn
    // and their distances dimensioned from the reference vertices.
    void Layers(PlotPunkt B1, PlotPunkt B2, int bottomWidth, PlotPunkt T1, PlotPunkt T2, int topWidth, PlotPunkt refB,
                PlotPunkt refT, int orientation, int layerWidth) {
        // A distance that scales to less than one unit becomes 0, and that layer is then neither
        // drawn nor dimensioned.
        const int rb = plot_trunc(m_q.d2 * m_s), rt = plot_trunc(m_q.d1 * m_s);
        PlotPunkt bs, be, ts, te;
        // The layer keeps 15 % of the edge free at both ends: on a width of 200 it starts at 30
        // and is 140 long. The offset is negative here to go up from the bottom edge and positive
        // below to go down from the top edge.
        const bool bottom = rb != 0 && plot_parallele(B1.x, B1.y, B2.x, B2.y, plot_trunc(0.15 * bottomWidth), -rb,
                                                      plot_trunc(0.7 * bottomWidth), bs, be);
        const bool top = rt != 0 && plot_parallele(T1.x, T1.y, T2.x, T2.y, plot_trunc(0.15 * topWidth), rt,
                                                   plot_trunc(0.7 * topWidth), ts, te);
        if (orientation == 1) {
            if (bottom)
                m_p.Linie(bs.x, bs.y, be.x, be.y, plot_trunc(0.8 * layerWidth), 0, 0);
            if (top)
                m_p.Linie(ts.x, ts.y, te.x, te.y, plot_trunc(0.8 * layerWidth), 0, 0);
        } else if (orientation == 2) {
            // For orientation 2 each layer shows as two circles at its ends instead of a line.
            for (const auto &[on, a, b] : {std::tuple{bottom, bs, be}, std::tuple{top, ts, te}})
                if (on) {
                    m_p.Kreis(a.x, a.y, plot_trunc(5.0 * m_s), 0, 0, 0);
                    m_p.Kreis(b.x, b.y, plot_trunc(5.0 * m_s), 0, 0, 0);
                }
        } else {
            // For any other orientation nothing more happens, so the distances are not dimensioned
            // either.
            return;
        }
        // The dimension starts from the layer's own start point, so it depends on the parallel
        // having been found. A negative distance may still draw its layer, but gets no number.
        if (m_q.d2 > 0 && bottom) {
            m_p.PlotZahlQuer(m_P1.x, m_P1.y, m_P2.x, m_P2.y, refB, bs, m_q.d2, m_t, -m_t, 1,
                             plot_format_wert(m_q.d2, 1, 1));
            m_p.AddZeichenObj(204, m_entry, 101, m_p.m_LastZahlRect);
        }
        if (m_q.d1 > 0 && top) {
            m_p.PlotZahlQuer(m_P1.x, m_P1.y, m_P2.x, m_P2.y, refT, ts, m_q.d1, m_t, -m_t, 2,
                             plot_format_wert(m_q.d1, 1, 1));
            m_p.AddZeichenObj(204, m_entry, 102, m_p.m_LastZahlRect);
        }
    }

    // The outline's extent, widened by t left, up and down and 2 t right.
    PlotBox Rect(int leftOverride = INT32_MIN) const {
        // Without an outline the box has the usual margins around the picture's origin, so callers
        // still get a box with an extent.
        if (m_v.empty())
            return PlotBox{-m_t, -m_t, 2 * m_t, m_t};
        PlotBox r{m_v[0].x, m_v[0].y, m_v[0].x, m_v[0].y};
        for (const PlotPunkt &p : m_v) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
        }
        // INT32_MIN means no override; any other value replaces the left edge before the margin is
        // taken off.
        if (leftOverride != INT32_MIN)
            r.left = leftOverride;
        return PlotBox{r.left - m_t, r.top - m_t, r.right + 2 * m_t, r.bottom + m_t};
    }

private:
    const C1Quer &m_q;
    C1Plot &m_p;
    double m_s;
    PlotPunkt m_P1, m_P2;
    int m_a0, m_c0, m_t, m_entry;
    std::vector<PlotPunkt> m_v;
};

} // namespace

// Pushes the fill brush; every caller has to take it off again with PopBrush.
void quer_select_schraffur(const C1Quer &q, C1Plot &p) {
    p.SelectBrush(-1, FillOf(q.Bemetyp));
}

int quer_plot_skizze(const C1Quer &q, C1Plot &p, int T, double scale, PlotPunkt P1, PlotPunkt P2, double L,
                     int orientation, int d, int dimSwitch, int nameSwitch, RectListe &names, PlotPunkt &outStart,
                     PlotPunkt &outEnd, int &outRow) {
    p.SelectPen(1, 0, 0, 1);
    const double theta = plot_winkel(P1.x, P1.y, P2.x, P2.y);
    const int sa = Stretch(q.xa, L, P1, P2), se = Stretch(q.xe, L, P1, P2);
    const int D = plot_trunc(q.GetD() * scale), H = plot_trunc(q.hz * scale);
    // S and E lie on the axis, A and B at the offset hz from it, C and F a further depth D away.
    // The polygon runs A, B, F, C because the order A, B, C, F would cross itself.
    const PlotPunkt S = Along(P1, P2, sa, 0), E = Along(P1, P2, se, 0), A = Along(P1, P2, sa, H),
                    B = Along(P1, P2, se, H), C = Along(P1, P2, sa, H + D), F = Along(P1, P2, se, H + D);
    quer_select_schraffur(q, p);
    // Shape 7 is drawn as a white circle centred between the corners A and F, that is, in the
    // middle of the stretch.
    if (q.iQuer == 7)
        p.Kreis(plot_trunc(0.5 * (A.x + F.x)), plot_trunc(0.5 * (A.y + F.y)), D, 0, -1, 0xFFFFFFu);
    else
        p.Polygon({A, B, F, C});
    p.PopBrush();
    const int t = plot_trunc(0.8 * T);
    if (dimSwitch)
        StretchDimension(p, S, E, q.xe - q.xa, t, d, orientation);
    if (nameSwitch && orientation == 1 && !q.Name.empty()) {
        const int h = plot_trunc(1.2 * T);
        p.SelectFont(h, 0.0, 1, 0);
        const double dx = 0.015 * p.LogicalWidth(), y0 = S.y - 0.03 * p.LogicalWidth();
        const int x1 = plot_trunc(S.x + dx), x2 = plot_trunc(x1 + dx);
        std::string name = q.Name;
        PlotBox box{0, 0, 1000, 1000};
        p.TextRect(name, box, PLOT_DT_CALCRECT);
        const int w = box.right - box.left;
        const double e = 0.5 * (box.bottom - box.top);
        // Each box in the list blocks at most three rows, so this many rows always reach a free one.
        const int rows = 3 * (names.LastIndex() + 1) + 1;
        int k = 0, y = 0, ty = 0;
        for (;; ++k) {
            // Each further row moves the name up by one font height; dx sets the text's middle
            // below the leader line. The box tested runs from the leader at S.x to the end of the
            // text, so that the leader's corner is kept clear as well.
            y = plot_trunc(y0 - static_cast<double>(k) * h);
            ty = plot_trunc(y + dx);
            const int top = plot_trunc(ty - e), bottom = plot_trunc(ty + e);
            if (names.Add(S.x, top, x2 + w, top, x2 + w, bottom, S.x, bottom, 0) == 0 || k >= rows)
                break;
        }
        // Set only when a name is drawn; otherwise the caller's value stays untouched.
        outRow = k;
        // The leader rises from the section's corner A to the chosen row, turns right and ends in
        // an arrow in front of the name.
        p.MoveTo(A.x, A.y);
        p.LineTo(S.x, y);
        p.LineTo(x1, y);
        p.Pfeil(PlotPunkt{x1, y}, PlotPunkt{x2, y}, 'E', 1, 1);
        p.TextUnterWinkel(x2, ty, theta, q.Name, h, 0, 1, 1, 0, 0);
        p.PopFont();
    }
    p.PopPen();
    outStart = C;
    outEnd = F;
    return 1;
}

int quer_plot_luecke(const C1Quer &q, C1Plot &p, int T, double scale, PlotPunkt P1, PlotPunkt P2, double L,
                     int orientation, int d, int dimSwitch, PlotPunkt &outStart, PlotPunkt &outEnd) {
    // Same positions as in quer_plot_skizze, but no body is drawn: the stretch gets at most its
    // dimension, and the corners are returned as if the section were there.
    const int sa = Stretch(q.xa, L, P1, P2), se = Stretch(q.xe, L, P1, P2);
    const int D = plot_trunc(q.GetD() * scale), H = plot_trunc(q.hz * scale);
    const PlotPunkt S = Along(P1, P2, sa, 0), E = Along(P1, P2, se, 0);
    const int t = plot_trunc(0.8 * T);
    if (dimSwitch)
        StretchDimension(p, S, E, q.xe - q.xa, t, d, orientation);
    outStart = Along(P1, P2, sa, H + D);
    outEnd = Along(P1, P2, se, H + D);
    return 1;
}

int quer_plot_stufe(const C1Quer &q, C1Plot &p, int T, double scale, PlotPunkt P1, PlotPunkt P2, double L,
                    int orientation, const C1Quer &prev, int d, int dimSwitch, PlotPunkt &outStart, PlotPunkt &outEnd) {
    p.SelectPen(1, 0, 0, 1);
    // The transition spans from the end of the previous section to the start of this one. Each
    // side takes the depth and offset of its own section, so unequal depths give a sloping edge:
    // at scale 0.1, depths of 400 and 600 give sides of 40 and 60. The fill is that of the
    // following section.
    const int pe = Stretch(prev.xe, L, P1, P2), sa = Stretch(q.xa, L, P1, P2);
    const int Dp = plot_trunc(prev.GetD() * scale), Hp = plot_trunc(prev.hz * scale);
    const int Dc = plot_trunc(q.GetD() * scale), Hc = plot_trunc(q.hz * scale);
    const PlotPunkt Se = Along(P1, P2, pe, 0), Ss = Along(P1, P2, sa, 0), A = Along(P1, P2, pe, Hp),
                    B = Along(P1, P2, sa, Hc), C = Along(P1, P2, pe, Hp + Dp), F = Along(P1, P2, sa, Hc + Dc);
    quer_select_schraffur(q, p);
    p.Polygon({A, B, F, C});
    p.PopBrush();
    const int t = plot_trunc(0.8 * T);
    if (dimSwitch)
        StretchDimension(p, Se, Ss, q.xa - prev.xe, t, d, orientation);
    p.PopPen();
    outStart = C;
    outEnd = F;
    return 1;
}

PlotBox quer_plot_quer(const C1Quer &q, C1Plot &p, int T, double s, PlotPunkt P1, PlotPunkt P2, double c, double L,
                       int orientation, int c0, int layerWidth, int entry) {
    const double theta = plot_winkel(P1.x, P1.y, P2.x, P2.y);
    // c is the position along the beam at which the outline starts, and c0 the distance of its
    // base line from the axis start. The outline itself is always upright, whatever the direction
    // of the axis.
    const int a0 = Stretch(c, L, P1, P2);
    Detail dd(q, p, T, s, P1, P2, a0, c0, entry);
    const int t = dd.t();
    p.SelectPen(1, 0, 0, 1);
    quer_select_schraffur(q, p);
    PlotBox rect{0, 0, 0, 0};
    const bool concrete = FillOf(q.Bemetyp) != 0xFFFFFFu;
    if (concrete && q.iQuer == 1) {
        const int w = dd.Q(1), h = dd.Q(2);
        // Vertices run from the lower left corner over the lower right and upper right to the
        // upper left, so 3 to 2 is the top edge and 1 to 2 the right side.
        dd.Outline({dd.P(0, 0), dd.P(w, 0), dd.P(w, h), dd.P(0, h)});
        dd.Dimension(dd.V(1), dd.Vx(3), dd.Vx(2), -t, 1);
        dd.Dimension(dd.V(2), dd.Vx(1), dd.Vx(2), 2 * t, 2);
        dd.Layers(dd.Vx(0), dd.Vx(1), w, dd.Vx(3), dd.Vx(2), w, dd.Vx(0), dd.Vx(3), orientation, layerWidth);
        rect = dd.Rect();
    } else if (concrete && q.iQuer == 2) {
        const int b1 = dd.Q(1), d2 = dd.Q(2), b3 = dd.Q(3), d4 = dd.Q(4), d5 = dd.Q(5), e = dd.Q(7);
        // The wider part starts at 0 and the narrower one at off, shifted left by e. With b1 =
        // 100, b3 = 30 and e = 0, off is 50 - 15 = 35 and the lower part spans 35 to 65. H adds
        // the already truncated parts, so that the corners meet exactly.
        const int off = std::max(b1, b3) / 2 - std::min(b1, b3) / 2 - e, H = d2 + d4 + d5;
        // Both outlines number their vertices alike (0 and 7 at the bottom, 3 and 4 at the top),
        // which lets the dimensions and layers below serve either case.
        if (b1 > b3)
            dd.Outline({dd.P(off, 0), dd.P(off, d4), dd.P(0, d4 + d5), dd.P(0, H), dd.P(b1, H), dd.P(b1, d4 + d5),
                        dd.P(off + b3, d4), dd.P(off + b3, 0)});
        else
            dd.Outline({dd.P(0, 0), dd.P(0, d4), dd.P(off, d4 + d5), dd.P(off, H), dd.P(off + b1, H),
                        dd.P(off + b1, d4 + d5), dd.P(b3, d4), dd.P(b3, 0)});
        // The height dimensions are all projected onto the right edge of the wider part, which
        // keeps them in one line beside the drawing.
        const PlotPunkt g1 = b1 > b3 ? dd.Vx(4) : dd.Vx(6), g2 = b1 > b3 ? dd.Vx(5) : dd.Vx(7);
        dd.Height(dd.V(2), dd.P(0, d4 + d5), dd.P(0, H), g1, g2, 2 * t, 2);
        dd.Height(dd.V(5), dd.P(0, d4), dd.P(0, d4 + d5), g1, g2, 2 * t, 5);
        dd.Height(dd.V(4), dd.P(0, 0), dd.P(0, d4), g1, g2, 2 * t, 4);
        // The total height stands further out, at 3.3 t, to stay clear of the partial heights at 2
        // t. It is registered under slot 2, like the upper part's own height.
        dd.Height(dd.V(2) + dd.V(4) + dd.V(5), dd.P(0, 0), dd.P(0, H), g1, g2, plot_trunc(3.3 * t), 2);
        dd.Dimension(dd.V(3), dd.Vx(0), dd.Vx(7), 2 * t, 3);
        dd.Dimension(dd.V(1), dd.Vx(3), dd.Vx(4), -t, 1);
        dd.Layers(dd.Vx(0), dd.Vx(7), b3, dd.Vx(3), dd.Vx(4), b1, dd.Vx(0), dd.Vx(3), orientation, layerWidth);
        rect = dd.Rect();
    } else if (concrete && q.iQuer == 3) {
        const int b1 = dd.Q(1), d2 = dd.Q(2), b4 = dd.Q(4), d5 = dd.Q(5), b6 = dd.Q(6), d7 = dd.Q(7);
        // The parts stand side by side: left ledge b4, web b1, right ledge b6. With 40, 30 and 40
        // the web spans 40 to 70 of a total of 110. The height d2 counts from the base line, not
        // from the top of a ledge.
        const int B = b4 + b1 + b6;
        dd.Outline({dd.P(0, 0), dd.P(0, d5), dd.P(b4, d5), dd.P(b4, d2), dd.P(b4 + b1, d2), dd.P(b4 + b1, d7),
                    dd.P(B, d7), dd.P(B, 0)});
        PlotPunkt f0, f2, f5, f7;
        const PlotPunkt l1 = dd.Vx(0), l2 = dd.Vx(7);
        // The corners at the foot of the web lie at ledge height, so they are dropped onto the
        // base line; the three widths then form one continuous dimension row.
        plot_lotpunkt(f0, l1.x, l1.y, l2.x, l2.y, dd.Vx(0).x, dd.Vx(0).y);
        plot_lotpunkt(f2, l1.x, l1.y, l2.x, l2.y, dd.Vx(2).x, dd.Vx(2).y);
        plot_lotpunkt(f5, l1.x, l1.y, l2.x, l2.y, dd.Vx(5).x, dd.Vx(5).y);
        plot_lotpunkt(f7, l1.x, l1.y, l2.x, l2.y, dd.Vx(7).x, dd.Vx(7).y);
        dd.Dimension(dd.V(4), f0, f2, 2 * t, 4);
        dd.Dimension(dd.V(1), f2, f5, 2 * t, 1);
        dd.Dimension(dd.V(6), f5, f7, 2 * t, 6);
        dd.Dimension(dd.V(5), dd.Vx(0), dd.Vx(1), plot_trunc(-2.3 * t), 5);
        dd.Dimension(dd.V(7), dd.Vx(7), dd.Vx(6), 2 * t, 7);
        dd.Height(dd.V(2), dd.Vx(0), dd.Vx(3), dd.Vx(7), dd.Vx(6), plot_trunc(3.3 * t), 2);
        dd.Layers(dd.Vx(0), dd.Vx(7), B, dd.Vx(3), dd.Vx(4), b1, dd.Vx(0), dd.Vx(3), orientation, layerWidth);
        rect = dd.Rect();
    } else if (concrete && q.iQuer == 4) {
        const int b1 = dd.Q(1), d2 = dd.Q(2), d3 = dd.Q(3), b4 = dd.Q(4), d5 = dd.Q(5), b6 = dd.Q(6), d7 = dd.Q(7),
                  d8 = dd.Q(8);
        const int o6 = (b6 - b4) / 2, o1 = (b1 - b4) / 2;
        // The narrower flange is centred against the wider one. With b1 = 100, b4 = 20 and b6 =
        // 60: o6 = 20, o1 = 40, so the bottom flange starts at xb = 20, the web spans xw = 40 to
        // xr = 60 and the top flange starts at xt = 0.
        const int xb = b1 >= b6 ? (b1 - b6) / 2 : 0, xw = xb + o6, xt = xw - o1, xr = xt + b1 - o1;
        // Levels add up from the base: bottom flange, lower slope, web, upper slope, top flange.
        const int h1 = d7, h2 = h1 + d8, h3 = h2 + d5, h4 = h3 + d3, h5 = h4 + d2;
        dd.Outline({dd.P(xb, 0), dd.P(xb, h1), dd.P(xw, h2), dd.P(xw, h3), dd.P(xt, h4), dd.P(xt, h5),
                    dd.P(xt + b1, h5), dd.P(xt + b1, h4), dd.P(xr, h3), dd.P(xr, h2), dd.P(xb + b6, h1),
                    dd.P(xb + b6, 0)});
        const PlotPunkt g1 = b1 >= b6 ? dd.Vx(6) : dd.Vx(10), g2 = b1 >= b6 ? dd.Vx(7) : dd.Vx(11);
        dd.Height(dd.V(2), dd.Vx(7), dd.Vx(6), g1, g2, 2 * t, 2);
        dd.Height(dd.V(3), dd.Vx(8), dd.Vx(7), g1, g2, 2 * t, 3);
        dd.Height(dd.V(5), dd.Vx(9), dd.Vx(8), g1, g2, 2 * t, 5);
        dd.Height(dd.V(8), dd.Vx(10), dd.Vx(9), g1, g2, 2 * t, 8);
        dd.Height(dd.V(7), dd.Vx(11), dd.Vx(10), g1, g2, 2 * t, 7);
        dd.Height(dd.V(3) + dd.V(2) + dd.V(5) + dd.V(7) + dd.V(8), dd.Vx(11), dd.Vx(6), g1, g2, plot_trunc(3.3 * t), 2);
        dd.Dimension(dd.V(6), dd.Vx(0), dd.Vx(11), 2 * t, 6, dd.V(6));
        dd.Dimension(dd.V(1), dd.Vx(5), dd.Vx(6), -t, 1, dd.V(1));
        dd.Layers(dd.Vx(0), dd.Vx(11), b6, dd.Vx(5), dd.Vx(6), b1, dd.Vx(0), dd.Vx(5), orientation, layerWidth);
        // The box's left edge comes from the bottom flange's corner, even where a wider top flange
        // reaches further left; the name below is placed by it too.
        rect = dd.Rect(dd.Vx(0).x);
    } else if (concrete && q.iQuer == 5) {
        const int b1 = dd.Q(1), b2 = dd.Q(2), b3 = dd.Q(3), b4 = dd.Q(4), d = dd.Q(5);
        // r is the reference line from which b1 and b3 go left and b2 and b4 go right; it is
        // chosen so that the wider edge starts at 0. With b1 = b2 = 30, b3 = 50 and b4 = 40, r is
        // 50: the bottom spans 0 to 90 and the top 20 to 80.
        const int r = b1 + b2 < b3 + b4 ? b3 : b1;
        dd.Outline({dd.P(r, 0), dd.P(r - b3, 0), dd.P(r - b1, d), dd.P(r, d), dd.P(r + b2, d), dd.P(r + b4, 0)});
        // The depth is dimensioned at whichever edge reaches further right, so that the number
        // stays outside the outline.
        const int x = b2 >= b4 ? r + b2 : r + b4;
        dd.Dimension(dd.V(5), dd.P(x, 0), dd.P(x, d), 2 * t, 5);
        dd.Dimension(dd.V(3) + dd.V(4), dd.Vx(1), dd.Vx(5), 2 * t, 3);
        dd.Dimension(dd.V(1) + dd.V(2), dd.Vx(2), dd.Vx(4), -t, 1);
        dd.Layers(dd.Vx(1), dd.Vx(5), b3 + b4, dd.Vx(2), dd.Vx(4), b1 + b2, dd.Vx(1), dd.Vx(2), orientation,
                  layerWidth);
        rect = dd.Rect();
    } else {
        // Other shapes and the white types get no outline; only the name is drawn, placed by the
        // default box.
        rect = dd.Rect();
    }
    p.PopBrush();
    p.PopPen();
    const int h = plot_trunc(1.2 * T);
    p.TextUnterWinkel(rect.left, rect.top - h, theta, q.Name, h, 0, 1, 1, 0, 0);
    return rect;
}

// Compares shape, profile and layer distances, then only the sizes that matter for the type of a.
// Name, position and hz do not count, nor is the type of b compared: a caller that needs equal
// types must check them itself.
bool quer_gleich(const C1Quer &a, const C1Quer &b) {
    if (a.iQuer != b.iQuer || a.iProf != b.iProf || a.ProfAchse != b.ProfAchse || a.q1 != b.q1)
        return false;
    if (!is_equal_rel(a.d1, b.d1) || !is_equal_rel(a.d2, b.d2) || !is_equal_rel(a.dl, b.dl) ||
        !is_equal_rel(a.dr, b.dr))
        return false;
    // The default range is the single entry 1, used for types outside the cases below.
    int from = 1, to = 1;
    switch (a.Bemetyp) {
    case 1:
    case 4:
    case 7:
    case 11:
    case 21:
        to = 9;
        break;
    case 2:
    case 5:
    case 8:
    case 12:
    case 22:
        from = 10, to = 15;
        break;
    case 3:
    case 6:
    case 9:
    case 13:
    case 23:
        to = 2;
        break;
    default:
        break;
    }
    for (int k = from; k <= to; ++k) {
        // An entry beyond the end of an array counts as 0, so a short array can equal a longer one
        // that ends in zeros.
        const double x = static_cast<size_t>(k) < a.Quer.size() ? a.Quer[static_cast<size_t>(k)] : 0.0;
        const double y = static_cast<size_t>(k) < b.Quer.size() ? b.Quer[static_cast<size_t>(k)] : 0.0;
        if (!is_equal_rel(x, y))
            return false;
    }
    return true;
}
