// Load symbols: the level search of one load beside the beam axis and the drawing of its kind (band with arrows,
// single arrow, temperature band, moment arc, settlement bitmap, axial-force block arrow).
#include "platform/gdi/kestgdi.h"
#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the symbols of beam loads beside an axis given in logical units with y growing downwards.
// PlotLast trims a load to the beam, converts it to a stretch along the axis, settles its level,
// gets four corners from plot_lastfigur and hands them to the helper for its kind. Corners c1 and
// c2 belong to the start and c3 and c4 to the end, with c1 and c3 on the arrowhead side for
// positive values. LoadStretch estimates the same extent without drawing, so its formulas have to
// stay in step with PlotLast and PlotLinienLast. PlotLinienLast also remembers where the previous
// load ended, which makes the order of calls matter.
PlotPunkt At(double x, double y) {
    return PlotPunkt{plot_trunc(x), plot_trunc(y)};
}

} // namespace

// Returns the level the load ended up on, so that the caller can pass it on to later loads. The
// steps depend on each other: trimming changes the values, the values set the heights, and the
// heights and label widths decide the level search.
int C1Plot::PlotLast(int index, int kind, int x1, int y1, int x2, int y2, double L, std::string label,
                     std::string label2, double v1, double v2, double x, double len, int level, int step, int height,
                     double maximum, int textHeight, LagenListe &layers, int klass, int side, int automatic) {
    const double phi = plot_winkel(x1, y1, x2, y2);
    // Logical units per unit of load position: an axis drawn 5000 long for L = 5 gives 1000, so x
    // = 2 lies 2000 along it. L = 0 gives 0, which puts both ends on the start point and skips the
    // label widths below.
    const double s = L != 0.0 ? plot_abstand(x1, y1, x2, y2) / L : 0.0;
    side = side == -1 ? -1 : 1;
    if (kind <= 9) {
        // The value at the cut is interpolated before len changes, since the slope needs the old
        // length. With L = 5, x = -1, len = 8 and values 0 to 8, this step leaves v2 = 6 and len =
        // 6.
        if (x + len > L && len != 0.0) {
            v2 = v1 + (v2 - v1) * (L - x) / len;
            len = L - x;
        }
        // Works on the already shortened load, whose slope is unchanged. Continuing the same
        // numbers, v1 becomes 0 + 6 * 1 / 6 = 1 and len becomes 5, so the beam carries 1 to 6.
        if (x < 0.0 && len != 0.0) {
            v1 = v1 + (v2 - v1) * (-x) / len;
            len += x;
            x = 0.0;
        }
    }
    // Trimming a load that lies wholly outside leaves a negative len, and this test then drops it
    // with the level unchanged. The 0.001 keeps a point load at the far end from being lost to
    // rounding.
    if (x + len < 0.0 || x > L + 0.001)
        return level;

    double xo = x, lo = len;
    // A point symbol has no length of its own, so the stretch reserved for it comes from its
    // label. The widths are logical and are divided by s to become load positions: w = 400, m_logW
    // = 10000 and s = 1000 reserve 0.44, starting 0.01 before x.
    if (kind > 10 && s > 0.0) {
        const int w = TextBreite(label, textHeight);
        xo = x - 0.001 * m_logW / s;
        lo = (w + 0.004 * m_logW) / s;
        if (kind == 21) {
            xo -= 0.5 * height / s;
            lo += 0.5 * height / s;
        } else if (kind == 31) {
            lo += height / s;
        } else if (kind == 19) {
            const int w2 = TextBreite(label2, textHeight);
            lo = (static_cast<double>(w) + w2) / s;
            // The sign of v2 decides which label stands before the point, and the start moves back
            // by that label's width. With v2 = 0 the stretch starts at the point.
            if (v2 > 0)
                xo -= w2 / s;
            else if (v2 < 0)
                xo -= w / s;
        }
    }
    const double c = std::cos(phi), sn = std::sin(phi);
    // The sine is subtracted because angles count anticlockwise while y grows downwards.
    const PlotPunkt S = At(x1 + s * xo * c, y1 - s * xo * sn);
    const PlotPunkt E = At(x1 + s * (xo + lo) * c, y1 - s * (xo + lo) * sn);

    double h1 = height, h2 = height;
    // With a common maximum, heights are comparable between loads: height 300 and maximum 20 draw
    // a value of 10 as 150. Without one, the load is scaled by its own larger value.
    if (maximum > 0.0) {
        h1 = std::fabs(v1) * height / maximum;
        h2 = std::fabs(v2) * height / maximum;
        // Keeps small point loads visible. Only h1 needs raising, because h2 is set equal to it
        // for these kinds further down.
        if (kind >= 11 && kind <= 19 && h1 < 0.3 * height && h2 < 0.3 * height)
            h1 = 0.3 * height;
    } else if (kind <= 9 && !is_equal_rel(v1, v2)) {
        // The larger magnitude gets the full height and is also the divisor: values 10 and 4 at
        // height 300 give 300 and 120.
        if (std::fabs(v1) >= std::fabs(v2)) {
            h1 = height;
            h2 = std::fabs(height * v2 / v1);
        } else {
            h2 = height;
            h1 = std::fabs(height * v1 / v2);
        }
        // An end with at most a tenth of the other's magnitude is drawn as a point without a
        // label: 0.5 against 10 would be only 15 high at height 300.
        if (0.1 * std::fabs(v2) >= std::fabs(v1)) {
            h1 = 0;
            label.clear();
        }
        if (0.1 * std::fabs(v1) >= std::fabs(v2)) {
            h2 = 0;
            label2.clear();
        }
    }
    // Point symbols are as high at their end as at their start, so the figure is not tapered.
    if (kind >= 10)
        h2 = h1;

    PlotPunkt c1, c2, c3, c4;
    // Level 0 means that none has been chosen yet, so it starts a search even when automatic is
    // off.
    if (automatic != 0 || level == 0) {
        if (index > 0) {
            // On side 1 the search starts at the level passed in, on the other side at 3.5 times
            // the larger height, so heights 300 and 200 start at 1050. The stretch handed over
            // includes the label room, which keeps labels of neighbouring loads apart as well.
            const int first = side == 1 ? level : plot_trunc(3.5 * std::max(h1, h2));
            level = layers.Einordnen(index, kind, x1, y1, x2, y2, L, xo, xo + lo, step, side, first);
        }
        plot_lastfigur(S.x, S.y, E.x, E.y, kind, side, level, plot_trunc(h1), plot_trunc(h2), c1, c2, c3, c4);
    } else {
        // At a fixed level the figure cannot move away, so a collision costs the load its labels
        // and the symbol is still drawn.
        plot_lastfigur(S.x, S.y, E.x, E.y, kind, side, level, plot_trunc(h1), plot_trunc(h2), c1, c2, c3, c4);
        if (index > 0) {
            if (index >= MAX_WORK_RECT - 1)
                throw C1Exception("iLast>=MAX_RECT-1", "C1Plot::PlotLast", "debug");
            // The corners run round the figure as c1, c2, c4, c3. In numerical order the outline
            // would cross itself.
            const C1Rect r(c1.x, c1.y, c2.x, c2.y, c4.x, c4.y, c3.x, c3.y);
            // Compares with the loads numbered from 1 up to this one, so loads have to be drawn in
            // rising index order. Index 0 takes no part in the check.
            for (int i = 1; i < index; ++i)
                if (r.Ueberlappt(m_work.at(static_cast<size_t>(i)))) {
                    label.clear();
                    label2.clear();
                    break;
                }
            // Stored even after a collision, since the symbol takes up the space anyway.
            m_work.at(static_cast<size_t>(index)) = r;
        }
    }
    // One value is enough for a uniform load. Kind 19 is exempt because its second label belongs
    // to a separate arrow.
    if (is_equal_rel(v1, v2) && kind != 19)
        label2.clear();

    switch (kind) {
    case 6:
        // Passing c1 and c2 again as the end corners reduces the load to a single arrow, so this
        // kind gets one at each end joined by a line.
        PlotLinienLast(c1, c2, c2, c1, v1, v1, label, std::string(), textHeight, klass, 1);
        PlotLinienLast(c3, c4, c4, c3, v1, v1, label, std::string(), textHeight, klass, 1);
        SelectPen(0, 0, 0, 1);
        MoveTo(c1.x, c1.y);
        LineTo(c3.x, c3.y);
        PopPen();
        // Only the edge between c3 and c4 is recorded. The early return keeps the general
        // assignment after the switch from replacing it with the whole figure.
        m_LastLastRect = C1Rect(c3.x, c3.y, c4.x, c4.y, c4.x, c4.y, c3.x, c3.y);
        // Returning 0 would make the next call with this level search again, so 1 is the lowest
        // level handed back.
        return level == 0 ? 1 : level;
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
        PlotLinienLast(c1, c2, c4, c3, v1, v2, label, label2, textHeight, klass, 0);
        break;
    case 9:
        PlotTempLast(c1, c2, c4, c3, label, textHeight, klass);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        PlotLinienLast(c1, c2, c4, c3, v1, v2, label, label2, textHeight, klass, 1);
        break;
    case 19:
        // Two-sided load: an arrow at each end with its own label (no caller produces it).
        PlotLinienLast(c1, c2, c2, c1, v1, v1, label, std::string(), textHeight, klass, 1);
        PlotLinienLast(c3, c4, c4, c3, v2, v2, label2, std::string(), textHeight, klass, 1);
        break;
    case 21:
        PlotMomentLast(c1, c2, v1, label, textHeight, klass, phi);
        break;
    case 31:
        PlotStsLast(c1, c2, v1, label, textHeight, klass, phi);
        break;
    default:
        break;
    }
    m_LastLastRect = C1Rect(c1.x, c1.y, c2.x, c2.y, c4.x, c4.y, c3.x, c3.y);
    return level == 0 ? 1 : level;
}

// Returns the range along the beam, in load positions, that the symbol and its labels cover. It
// starts with the load itself, and take can only widen it, so labels that fit inside change
// nothing.
PlotStretch C1Plot::LoadStretch(int kind, double s, double x, double len, const std::string &label,
                                const std::string &label2, double v1, double v2, int height, int textHeight) {
    PlotStretch r{x, x + len};
    // Without a scale the label widths cannot be converted, so the bare load is returned.
    if (s <= 0.0)
        return r;
    auto take = [&](double from, double to) {
        r.from = std::min(r.from, from);
        r.to = std::max(r.to, to);
    };
    const double o = plot_trunc(0.01 * m_logW) / s;
    // Widths as the labels are placed beside a point (TextUnterWinkel measures 2 % wider).
    const double w = plot_trunc(1.02 * QuietWidth(label, textHeight)) / s;
    const double w2 = plot_trunc(1.02 * QuietWidth(label2, textHeight)) / s;
    const double h = height / s;
    if (kind > 10) {
        // The reserved stretch of PlotLast; the symbol stands at its start.
        double xo = x - 0.001 * m_logW / s;
        double lo = w + 0.004 * m_logW / s;
        if (kind == 21) {
            xo -= 0.5 * h;
            lo += 0.5 * h;
        } else if (kind == 31) {
            lo += h;
        }
        take(xo, xo + lo);
        // For x = 2, len = 0, h = 0.3, w = 0.4, m_logW = 10000 and s = 1000, xo is 1.84. The arc
        // reaches back to 1.63 and the label forward to 2.49.
        if (kind == 21) {
            // Arc of diameter h with its heads 0.2 h beyond, the label o right of the arc.
            take(xo - 0.7 * h, xo + 0.7 * h);
            take(xo, xo + 0.5 * h + o + w);
        } else if (kind != 31) {
            // Arrow head 0.2 h to either side, the label o right of the arrow.
            take(xo - 0.2 * h, xo + o + w + (kind == 19 ? w2 : 0.0));
        }
        return r;
    }
    if (kind == 6) {
        // Arrows along the axis, their tails 2 h before either end, each with the label beside its head.
        take(x - 2.0 * h, x + len + o + w);
        return r;
    }
    if (kind == 9 || is_equal_rel(v1, v2)) {
        // One label centred over the stretch.
        take(x + 0.5 * len - 0.5 * w, x + 0.5 * len + 0.5 * w);
        return r;
    }
    // A value at either end, o inside it; on a band too short for both, the second after the first.
    take(x + o, x + o + w);
    take(x + len - o - w2, x + len - o);
    // The same test as in PlotLinienLast for labels that do not fit side by side. With o = 0.1,
    // both widths 0.4, a lift of 0.02 and len = 0.9, 0.52 exceeds 0.4 and the range runs to x +
    // 1.0.
    if (o + w + plot_trunc(0.2 * textHeight) / s > len - o - w2)
        take(x + o, x + 2.0 * o + w + w2);
    return r;
}

// Draws one load as a filled band with an arrow at each end, or as a single arrow when pointMode
// is set. The corners are passed in outline order, so c4 comes before c3.
void C1Plot::PlotLinienLast(PlotPunkt c1, PlotPunkt c2, PlotPunkt c4, PlotPunkt c3, double v1, double v2,
                            const std::string &label, const std::string &label2, int textHeight, int klass,
                            int pointMode) {
    // The same flag guards PopPen at the end, which keeps the pen stack balanced for the other
    // classes too.
    const bool outlined = klass >= 1 && klass <= 3;
    if (outlined)
        SelectPen(1, 0, 0, 1);
    SelectBrushTyp(klass);
    if (pointMode) {
        // Pfeil puts the head of style 'A' at its first point, so a positive value points to c1
        // and a negative one away from it.
        if (v1 >= 0)
            Pfeil(c1, c2, 'A', 2, klass);
        else
            Pfeil(c2, c1, 'A', 2, klass);
    } else {
        Polygon({c1, c2, c4, c3});
        if (v1 >= 0)
            Pfeil(c1, c2, 'A', 1, klass);
        else
            Pfeil(c2, c1, 'A', 1, klass);
        // The end arrow follows the sign of v2 alone, so a load that changes sign has arrows
        // pointing opposite ways.
        if (v2 >= 0)
            Pfeil(c3, c4, 'A', 1, klass);
        else
            Pfeil(c4, c3, 'A', 1, klass);
    }
    if (textHeight > 0) {
        const double alpha = plot_winkel(c1.x, c1.y, c3.x, c3.y);
        const int o = plot_trunc(0.01 * m_logW);
        if (pointMode) {
            // Mode 2 drops the label if its place is taken, as for the other labels written here.
            TextUnterWinkel(c1.x, c1.y, alpha, label, textHeight, 2, 1, 0, o, 0);
        } else if (is_equal_rel(v1, v2)) {
            // The value stands clear of the band's outline: lifted off the edge it is written along, inside the
            // band when the band is tall enough for it, else beyond the band's far edge.
            const int lift = plot_trunc(0.2 * textHeight);
            const long side =
                static_cast<long>(c3.x - c1.x) * (c2.y - c1.y) - static_cast<long>(c3.y - c1.y) * (c2.x - c1.x);
            const double depth = plot_abstand(c1.x, c1.y, c2.x, c2.y);
            if (side < 0 && depth < 1.3 * textHeight)
                TextAnLinie(c2.x, c2.y, c4.x, c4.y, label, textHeight, 2, 0, 0, 0, lift);
            else
                TextAnLinie(c1.x, c1.y, c3.x, c3.y, label, textHeight, 2, 0, 0, 0, lift);
        } else {
            const int near = plot_trunc(0.001 * m_logW);
            // When this band starts where the previous load ended, with an equal value, that value
            // is already written there and is not repeated. Positions may differ by a thousandth
            // of m_logW to allow for rounding.
            const bool continues = m_hasLastLoadEnd && std::abs(c1.x - m_lastLoadEnd.x) <= near &&
                                   std::abs(c1.y - m_lastLoadEnd.y) <= near && is_equal_rel(v1, m_lastLoadEndValue);
            // Each value at its end of the band, clear of the sloping edge: inside the band where it is tall
            // enough over the text's width, else just beyond the edge there. On a band too short for both the
            // second value follows the first on its line.
            const int lift = plot_trunc(0.2 * textHeight);
            const double length = plot_abstand(c1.x, c1.y, c3.x, c3.y);
            const double h1 = plot_abstand(c1.x, c1.y, c2.x, c2.y), h2 = plot_abstand(c3.x, c3.y, c4.x, c4.y);
            const bool up =
                static_cast<long>(c3.x - c1.x) * (c2.y - c1.y) - static_cast<long>(c3.y - c1.y) * (c2.x - c1.x) < 0;
            // Returns how far a text covering from..to has to move off the base edge. With h1 = 0,
            // h2 = 300, length 1000 and text 100 high, the range 100 to 500 has depths 30 and 150;
            // 30 is less than 130, so the text goes to 150 + 20 = 170.
            auto across = [&](double from, double to) {
                auto depth = [&](double u) {
                    return length > 0.0 ? h1 + (h2 - h1) * std::clamp(u, 0.0, length) / length : h1;
                };
                const double low = std::min(depth(from), depth(to)), high = std::max(depth(from), depth(to));
                return up && low < 1.3 * textHeight ? static_cast<int>(std::ceil(high)) + lift : lift;
            };
            // A value that is not repeated takes no width, so it cannot force the
            // two-labels-in-a-row layout.
            const int w1 = continues ? 0 : plot_trunc(1.02 * QuietWidth(label, textHeight));
            const int w2 = plot_trunc(1.02 * QuietWidth(label2, textHeight));
            int a1 = across(o, o + w1);
            if (w1 > 0 && w2 > 0 && o + w1 + lift > length - o - w2) {
                const int after = 2 * o + w1;
                // Both texts share one line, so the larger offset applies to the pair.
                a1 = std::max(a1, across(after, after + w2));
                TextUnterWinkel(c1.x, c1.y, alpha, label, textHeight, 2, 1, 0, o, a1);
                TextUnterWinkel(c1.x, c1.y, alpha, label2, textHeight, 2, 1, 0, after, a1);
            } else {
                if (!continues)
                    TextUnterWinkel(c1.x, c1.y, alpha, label, textHeight, 2, 1, 0, o, a1);
                TextUnterWinkel(c3.x, c3.y, alpha, label2, textHeight, 2, 2, 0, -o,
                                across(length - o - w2, length - o));
            }
        }
    }
    // Updated only after the comparison above has used the previous end. Single arrows update it
    // as well, and so do loads drawn without text.
    m_lastLoadEnd = c3;
    m_lastLoadEndValue = v2;
    m_hasLastLoadEnd = true;
    if (outlined)
        PopPen();
    PopBrush();
}

// Draws a band without arrows and with one centred label. It leaves the remembered load end alone,
// so the next line load is still compared with the line load before this one.
void C1Plot::PlotTempLast(PlotPunkt c1, PlotPunkt c2, PlotPunkt c4, PlotPunkt c3, const std::string &label,
                          int textHeight, int klass) {
    const bool outlined = klass >= 1 && klass <= 3;
    if (outlined)
        SelectPen(1, 0, 0, 1);
    SelectBrushTyp(klass);
    Polygon({c1, c2, c4, c3});
    if (textHeight >= 1) {
        const double a = plot_winkel(c1.x, c1.y, c3.x, c3.y);
        const int m = plot_trunc(0.002 * m_logW);
        // Shortens the text line by the same amount at both ends, which leaves the centre of the
        // label where it was.
        const PlotPunkt A = At(c1.x + m * std::cos(a), c1.y - m * std::sin(a));
        const PlotPunkt B = At(c3.x - m * std::cos(a), c3.y + m * std::sin(a));
        // Lifted off the base line, as the values of line loads are.
        TextAnLinie(A.x, A.y, B.x, B.y, label, textHeight, 2, 0, 0, 0, plot_trunc(0.2 * textHeight));
    }
    if (outlined)
        PopPen();
    PopBrush();
}

// Draws a half circle whose diameter is the distance from c1 to c2, centred across the axis on c1,
// with an arrowhead at the end that the sign of M selects.
void C1Plot::PlotMomentLast(PlotPunkt c1, PlotPunkt c2, double M, const std::string &label, int textHeight, int klass,
                            double axisAngle) {
    SelectPen(1, 0, 0, 1);
    const int d = plot_trunc(plot_abstand(c1.x, c1.y, c2.x, c2.y));
    const int t = d / 2;
    // The head is 2k wide and b long: a diameter of 200 gives k = 40 and b = 100, half the
    // diameter.
    const int k = plot_trunc(0.2 * d), b = plot_trunc(2.5 * k);
    SelectBrushTyp(klass);
    // A height difference of 3 or more draws the symbol upright with a horizontal label. Below
    // that the symbol lies sideways, as beside a vertical axis, and the label follows the axis
    // angle.
    if (std::abs(c1.y - c2.y) >= 3) {
        const int l = c1.x - t, r = c1.x + t, top = std::min(c2.y, c1.y), bottom = std::max(c2.y, c1.y);
        const int mid = (top + bottom) / 2;
        Arc(l, top, r, bottom, r, mid, l, mid);
        const PlotPunkt end{M >= 0 ? r : l, mid};
        // The tip points towards the axis (c1 side).
        const int dir = c1.y >= c2.y ? 1 : -1;
        Polygon({end, {end.x + k, end.y}, {end.x, end.y + dir * b}, {end.x - k, end.y}});
        // The line of 1000 units only gives the text its direction and starting point; nothing is
        // drawn along it.
        TextAnLinie(r, c1.y, r + 1000, c1.y, label, textHeight, 2, 1, 0, plot_trunc(0.01 * m_logW), 0);
    } else {
        const int l = std::min(c2.x, c1.x), r = std::max(c2.x, c1.x), top = c1.y - t, bottom = c1.y + t;
        const int mid = (l + r) / 2;
        Arc(l, top, r, bottom, mid, top, mid, bottom);
        const PlotPunkt end{mid, M >= 0 ? bottom : top};
        const int dir = c1.x >= c2.x ? 1 : -1;
        Polygon({end, {end.x, end.y + k}, {end.x + dir * b, end.y}, {end.x, end.y - k}});
        TextUnterWinkel(c1.x, c1.y, axisAngle, label, textHeight, 2, 1, 0, 0, 0);
    }
    PopBrush();
    PopPen();
}

// Places a square bitmap with side d, the distance from c1 to c2, so that it is centred on c1
// across the direction of the symbol.
void C1Plot::PlotStsLast(PlotPunkt c1, PlotPunkt c2, double, const std::string &label, int textHeight, int,
                         double axisAngle) {
    SelectPen(1, 0, 0, 1);
    const int d = plot_trunc(plot_abstand(c1.x, c1.y, c2.x, c2.y));
    const int t = d / 2;
    if (c1.y != c2.y) {
        const int left = plot_trunc(static_cast<double>(c1.x) - t);
        DrawBitmap("BITMAP_SENKUNG", left, std::min(c2.y, c1.y), left + d, std::max(c2.y, c1.y));
        TextAnLinie(left + d, c1.y, left + d + 1000, c1.y, label, textHeight, 2, 1, 0, 0, 0);
    } else {
        const int top = plot_trunc(static_cast<double>(c1.y) - t);
        DrawBitmap("BITMAP_SENKUNG", std::min(c2.x, c1.x), top, std::max(c2.x, c1.x), top + d);
        TextUnterWinkel(c1.x, top + d, axisAngle, label, textHeight, 2, 1, 0, 0, 0);
    }
    PopPen();
}

// Draws a shaft and a filled triangular head. For A = (0,0), B = (0,100) and style 'A', the tip is
// at A and the base corners are at (-20,40) and (20,40).
void C1Plot::Pfeil(PlotPunkt A, PlotPunkt B, char style, int width, int klass) {
    SelectPen(width > 0 ? width : 1, 0, 0, 1);
    int oldRop = 0;
    if (m_draw)
        oldRop = GDI_SetROP2(m_target, 13);
    const double l = plot_abstand(A.x, A.y, B.x, B.y);
    // Points that coincide give a zero direction instead of a division by zero, and the head
    // shrinks to a point.
    const double ux = l > 0 ? (B.x - A.x) / l : 0.0, uy = l > 0 ? (B.y - A.y) / l : 0.0;
    // Style 'A' (the one the drawings use): head at A, its base at 0.4 of the way; others: head at B, base at 0.6.
    const bool headAtA = style == 'A';
    const PlotPunkt from = headAtA ? B : A, tip = headAtA ? A : B;
    const double f = headAtA ? 0.4 : 0.6;
    MoveTo(from.x, from.y);
    LineTo(tip.x, tip.y);
    // The shaft pen goes before the head is filled, so the head is outlined with the pen the
    // caller had selected.
    PopPen();
    SelectBrushTyp(klass);
    const double bx = A.x + f * (B.x - A.x), by = A.y + f * (B.y - A.y), hw = 0.2 * l;
    Polygon({tip, At(bx - uy * hw, by + ux * hw), At(bx + uy * hw, by - ux * hw)});
    PopBrush();
    // Puts the previous drawing mode back, as the target is shared with everything drawn
    // afterwards.
    if (m_draw)
        GDI_SetROP2(m_target, oldRop);
}

// Like Pfeil with its head at A, but the shaft is a filled block. A length of 100 gives a head 40
// wide and a block 16 wide, running from the base of the head to B.
void C1Plot::BlockPfeil(PlotPunkt A, PlotPunkt B, char, int width, int klass) {
    SelectPen(width > 0 ? width : 1, 0, 0, 1);
    int oldRop = 0;
    if (m_draw)
        oldRop = GDI_SetROP2(m_target, 13);
    const double l = plot_abstand(A.x, A.y, B.x, B.y);
    const double ux = l > 0 ? (B.x - A.x) / l : 0.0, uy = l > 0 ? (B.y - A.y) / l : 0.0;
    MoveTo(B.x, B.y);
    LineTo(A.x, A.y);
    SelectBrushTyp(klass);
    const double bx = A.x + 0.4 * (B.x - A.x), by = A.y + 0.4 * (B.y - A.y);
    const double hw = 0.2 * l, bw = 0.08 * l;
    Polygon({A, At(bx - uy * hw, by + ux * hw), At(bx + uy * hw, by - ux * hw)});
    const PlotPunkt b1 = At(bx - uy * bw, by + ux * bw), b2 = At(bx + uy * bw, by - ux * bw);
    const PlotPunkt b3 = At(B.x + uy * bw, B.y - ux * bw), b4 = At(B.x - uy * bw, B.y + ux * bw);
    Polygon({b1, b2, b3, b4});
    // Records the block alone; the head reaches beyond this rectangle.
    m_LastLastRect = C1Rect(b1.x, b1.y, b2.x, b2.y, b3.x, b3.y, b4.x, b4.y);
    PopBrush();
    PopPen();
    if (m_draw)
        GDI_SetROP2(m_target, oldRop);
}

// Draws the axial force as a block arrow on the axis itself, starting near position x.
int C1Plot::PlotNormalKraft(int, int x1, int y1, int x2, int y2, double L, const std::string &label, double N, double x,
                            int length, double scale, int textHeight, int klass) {
    const double phi = plot_winkel(x1, y1, x2, y2);
    const double s = L != 0.0 ? plot_abstand(x1, y1, x2, y2) / L : 0.0;
    const double c = std::cos(phi), sn = std::sin(phi);
    const PlotPunkt A = At(x1 + 1.02 * x * s * c, y1 - 1.02 * x * s * sn);
    double D = length;
    // D keeps the sign of N: length 400, N = -50 and scale 100 give -200, which puts the far point
    // behind A. A zero scale draws the full length whatever the force.
    if (std::fabs(scale) > 0)
        D = length * N / scale;
    const PlotPunkt far = At(A.x + D * c, A.y - D * sn);
    PlotPunkt head = A;
    // The head is at A for a negative force and at the far point otherwise. The label is tied to
    // whichever end carries it.
    if (N < 0) {
        BlockPfeil(A, far, 'A', 1, klass);
    } else {
        BlockPfeil(far, A, 'A', 1, klass);
        head = far;
    }
    if (textHeight > 0)
        TextUnterWinkel(head.x, head.y, 0.0, label, textHeight, 1, 2, 0, plot_trunc(-0.05 * m_logW), 0);
    return 1;
}
