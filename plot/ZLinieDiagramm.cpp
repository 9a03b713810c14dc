#include "plot/ZLinieDiagramm.h"

#include "platform/Format.h"
#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"
#include "statics/NumericHelpers.h"
#include "statics/ZustandsLinie.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Share of its value below which a line's variation does not show: it is drawn as a band.
constexpr double kNearlyConstant = 0.05;

struct Label {
    int kind = 0;
    double along = 0.0;
    double across = 0.0;
    double value = 0.0;
};

// Whether the segment (a0, c0)-(a1, c1) runs through the inside of the box [amin, amax] x [cmin, cmax]
// (Liang-Barsky clipping; touching the edge does not count).
bool segmentEnters(double a0, double c0, double a1, double c1, double amin, double amax, double cmin, double cmax) {
    double t0 = 0.0, t1 = 1.0;
    const double da = a1 - a0, dc = c1 - c0;
    const double p[4] = {-da, da, -dc, dc}, q[4] = {a0 - amin, amax - a0, c0 - cmin, cmax - c0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 >= t1)
            return false;
    }
    return true;
}

} // namespace

std::vector<PlotTBeschriftung> &zlinie_beschriftungen() {
    static std::vector<PlotTBeschriftung> beschriftungen;
    return beschriftungen;
}

bool zlinie_drawable(const ZustandsLinie *line) {
    return line && line->m_n >= 1 && std::max(std::fabs(line->Zmax), std::fabs(line->Zmin)) >= 0.01;
}

std::string zlinie_label(double v) {
    return zlinie_label(v, v);
}

std::string zlinie_label(double v, double scale) {
    const double a = std::fabs(scale);
    std::string text;
    // Two decimals wherever the tables print two, whatever the size of the picture's values: one rule for every
    // label of the report, so that a label reads as the table's value. Only small values get more.
    if (a >= 0.1)
        text = plat::Format("%.2f", {v});
    else if (a >= 0.01)
        text = plat::Format("%5.3f", {v});
    else if (a >= 0.001)
        text = plat::Format("%6.4f", {v});
    else if (a >= 0.0001)
        text = plat::Format("%7.5f", {v});
    else
        text = "0.00";
    return plot_trim(text);
}

int zlinie_plot_linie(ZustandsLinie &line, C1Plot &p, int orientation, int labelKind, int T, PlotPunkt P1, PlotPunkt P2,
                      double L, int fill, int magnitude, double rangeMax, double rangeMin,
                      std::vector<PlotPunkt> &points, int &last, int draw, const std::vector<PlotBox> &keepClear) {
    if (line.m_n <= 0)
        return 0;
    const double theta = plot_winkel(P1.x, P1.y, P2.x, P2.y);
    const double axis = plot_abstand(P1.x, P1.y, P2.x, P2.y);
    p.SelectPen(1, 0, 0, 1);
    const int fontHeight = plot_trunc(0.8 * T);
    p.SelectFont(fontHeight, 0.0, 0, 0);
    const double maximum = std::max(rangeMax, line.Zmax), minimum = std::min(rangeMin, line.Zmin);
    const double u = orientation == 2   ? 0.45 * p.LogicalWidth()
                     : orientation == 0 ? 0.3 * axis
                                        : 0.45 * p.LogicalHeight();
    const double m = std::fabs(maximum) > std::fabs(minimum) ? maximum : minimum;
    // A line that keeps its value (it varies by less than a twentieth of it) and sets the diagram's scale is a
    // band of a third of the usual depth: at full depth it fills the picture like a frame.
    const double own = std::max(std::fabs(line.Zmax), std::fabs(line.Zmin));
    const bool oneSign = (line.Zmax > 0.0 && line.Zmin > 0.0) || (line.Zmax < 0.0 && line.Zmin < 0.0);
    const bool constant =
        line.m_n >= 2 &&
        (is_equal_rel(line.Zmax, line.Zmin) || (oneSign && line.Zmax - line.Zmin <= kNearlyConstant * own)) &&
        std::max(std::fabs(maximum), std::fabs(minimum)) <= (1.0 + kNearlyConstant) * own;
    const double sZ = m != 0.0 ? std::fabs((constant ? u / 3.0 : u) / m) : 0.0;
    const double sX = L != 0.0 ? axis / L : 0.0;
    line.EntferneDubletten();
    line.Sort();
    auto axisPoint = [&](double a, double b) {
        PlotPunkt q;
        plot_punkt_entlang(q, P1.x, P1.y, P2.x, P2.y, a, b);
        return q;
    };
    const int n = line.m_n;
    // A band is drawn at its largest value all along: its small variation would only show as slivers between the
    // fill and the edge.
    const double bandValue = std::fabs(line.Zmax) >= std::fabs(line.Zmin) ? line.Zmax : line.Zmin;
    auto shownZ = [&](int i) { return constant ? bandValue : line.GetZ(i); };
    points.assign(static_cast<size_t>(n) + 2, PlotPunkt{});
    points[0] = axisPoint(plot_trunc(line.GetX(0) * sX), 0);
    for (int i = 0; i < n; ++i)
        points[static_cast<size_t>(i) + 1] = axisPoint(plot_trunc(line.GetX(i) * sX), plot_trunc(shownZ(i) * sZ));
    points[static_cast<size_t>(n) + 1] = axisPoint(plot_trunc(line.GetX(n - 1) * sX), 0);
    last = n + 1;
    if (fill == 0)
        p.SelectStockBrush(PLOT_NULL_BRUSH);
    if (draw)
        p.Polygon(points);
    if (fill == 0)
        p.PopBrush();

    // Extreme labels: the kinds searched, a table of their points, sorted along the axis.
    std::vector<int> kinds;
    if (labelKind == 1 || labelKind == 3)
        kinds.push_back(1);
    if (labelKind == 2 || labelKind == 3)
        kinds.push_back(2);
    if (labelKind == 4)
        kinds.push_back(4);
    std::vector<Label> labels;
    if (constant && !kinds.empty()) {
        // One label, in the middle of the band, of its largest value.
        const double xm = 0.5 * (line.GetX(0) + line.GetX(n - 1));
        int R = 0;
        for (int i = 1; i < n; ++i)
            if (std::fabs(line.GetX(i) - xm) < std::fabs(line.GetX(R) - xm))
                R = i;
        labels.push_back(Label{bandValue >= 0.0 ? 1 : 2, line.GetX(R) * sX, bandValue * sZ, bandValue});
        kinds.clear();
    }
    for (int kind : kinds) {
        int R = -1, I = -1;
        double V = -1.0;
        for (;;) {
            R = kind == 4 ? line.NextPunkt(R, 1) : line.NextExtremum(R, kind, 1, 2);
            if (R < 0)
                break;
            const double z = line.GetZ(R), along = line.GetX(R) * sX, across = z * sZ;
            if (kind != 4 && R == 1 && is_equal_rel(across, V))
                continue;
            if (I == -1 || R - I >= 3) {
                labels.push_back(Label{kind, along, across, z});
                I = R;
            } else if (std::fabs(z) > std::fabs(labels.back().value)) {
                labels.back() = Label{kind, along, across, z};
                I = R;
            }
            V = across;
        }
    }
    // Extremes below a twentieth of the diagram's largest value are noise beside the values that matter (a
    // support moment of 0.030 beside 172.9): they get no label.
    const double largest = std::max(std::fabs(maximum), std::fabs(minimum));
    const double threshold = 0.05 * largest;
    labels.erase(
        std::remove_if(labels.begin(), labels.end(), [&](const Label &l) { return std::fabs(l.value) < threshold; }),
        labels.end());
    std::stable_sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) { return a.along < b.along; });
    // Extremes of one kind closer than a label's width to the one before are one peak of the curve (ordinates of a
    // smooth parabola a millimetre apart, the rounding steps of a flat top, however densely its points lie): the
    // largest of such a run keeps the label.
    auto labelWidth = [&](const Label &l) {
        return p.ScratchWidth(zlinie_label(magnitude == 0 ? std::fabs(l.value) : l.value, largest), fontHeight);
    };
    std::vector<Label> merged;
    std::vector<std::pair<int, double>> runEnds; // per kind: where its last extreme stood
    for (const Label &l : labels) {
        auto end = std::find_if(runEnds.begin(), runEnds.end(), [&](const auto &r) { return r.first == l.kind; });
        const auto same =
            std::find_if(merged.rbegin(), merged.rend(), [&](const Label &m) { return m.kind == l.kind; });
        const bool close = l.kind != 4 && end != runEnds.end() && same != merged.rend() &&
                           std::fabs(l.along - end->second) < std::max(labelWidth(*same), labelWidth(l));
        if (end == runEnds.end())
            runEnds.emplace_back(l.kind, l.along);
        else
            end->second = l.along;
        if (close) {
            if (std::fabs(l.value) > std::fabs(same->value))
                *same = l;
            continue;
        }
        merged.push_back(l);
    }
    labels = std::move(merged);
    std::stable_sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) { return a.along < b.along; });
    // The points' positions along the axis, and whether they ascend with finite values (a line without NaN, as
    // sorted above).
    std::vector<double> along(static_cast<size_t>(n));
    bool aufsteigend = sX >= 0.0;
    for (int i = 0; i < n; ++i) {
        along[static_cast<size_t>(i)] = line.GetX(i) * sX;
        aufsteigend = aufsteigend && std::isfinite(along[static_cast<size_t>(i)]) &&
                      (i == 0 || along[static_cast<size_t>(i - 1)] <= along[static_cast<size_t>(i)]);
    }
    // The support symbols in the label's frame: along the axis and across it (positive away from the axis on the
    // side the positive values are drawn).
    struct AxisBox {
        double a0, a1, c0, c1;
    };
    std::vector<AxisBox> symbols;
    double symbolReach = 0.0;
    const double cs = std::cos(theta), sn = std::sin(theta);
    for (const PlotBox &b : keepClear) {
        AxisBox r{1e300, -1e300, 1e300, -1e300};
        for (const PlotPunkt q : {PlotPunkt{b.left, b.top}, PlotPunkt{b.right, b.top}, PlotPunkt{b.right, b.bottom},
                                  PlotPunkt{b.left, b.bottom}}) {
            const double dx = static_cast<double>(q.x) - P1.x, dy = static_cast<double>(q.y) - P1.y;
            const double a = dx * cs - dy * sn, c = dx * sn + dy * cs;
            r = {std::min(r.a0, a), std::max(r.a1, a), std::min(r.c0, c), std::max(r.c1, c)};
        }
        symbols.push_back(r);
        symbolReach = std::max({symbolReach, std::fabs(r.c0), std::fabs(r.c1)});
    }
    // A label keeps this much room from a symbol; the search outwards goes on past the deepest symbol.
    const double clearance = 0.15 * T;
    const int steps = 4 + (symbols.empty() ? 0 : static_cast<int>(std::ceil((symbolReach + T) / (0.5 * T))));
    bool previousEnds = false;
    for (size_t k = 0; k < labels.size(); ++k) {
        const Label &l = labels[k];
        const double shown = magnitude == 0 ? std::fabs(l.value) : l.value;
        const std::string text = zlinie_label(shown, largest);
        zlinie_beschriftungen().push_back({sX != 0.0 ? l.along / sX : 0.0, text});
        const int width = p.TextBreite(text, fontHeight);
        // A label written from its ordinate to the right would run into a close neighbour on that side (the two
        // extremes beside a support): it ends at its ordinate instead, the neighbour starts at its own.
        int alignment = 1;
        if (k + 1 < labels.size() && !previousEnds && labels[k + 1].along - l.along < 1.2 * width)
            alignment = 2;
        previousEnds = alignment == 2;
        const PlotPunkt pt = axisPoint(plot_trunc(l.along), plot_trunc(l.across));
        // The label stands beyond its point, on the side away from the axis, whatever the kind of extreme: a
        // valley's label between its point and the axis would sit on the beam line and on its own ordinate.
        // Where the curve rises steeply beside a valley, the label moves outwards (or, with no neighbour close,
        // to the other side of its ordinate) until the curve no longer runs through it.
        const double w = 1.02 * width;
        const bool free = !previousEnds && alignment == 1 && (k == 0 || l.along - labels[k - 1].along >= 1.2 * w);
        const double outward = l.across > 0.0 ? 1.0 : -1.0;
        const double base = plot_trunc(l.across) + (l.across > 0.0 ? T : 0);
        // The box a little inside the text, so that the point the label belongs to, on its edge, never counts.
        const double margin = 0.05 * T;
        auto onSymbol = [&](int align, double c) {
            const double a0 = align == 1 ? l.along : l.along - w, a1 = a0 + w;
            return std::any_of(symbols.begin(), symbols.end(), [&](const AxisBox &b) {
                return a0 < b.a1 + clearance && b.a0 < a1 + clearance && c - fontHeight < b.c1 + clearance &&
                       b.c0 < c + clearance;
            });
        };
        auto struck = [&](int align, double c) {
            const double a0 = align == 1 ? l.along : l.along - w, a1 = a0 + w;
            if (onSymbol(align, c))
                return true;
            // Along an ascending line only the segments reaching into the box's stretch can enter it: one that
            // ends at or before its start, or begins at or after its end, is cut off by the first two bounds.
            int von = 0, bis = n - 1;
            if (aufsteigend) {
                von = std::max(
                    0, static_cast<int>(std::upper_bound(along.begin(), along.end(), a0 + margin) - along.begin()) - 1);
                bis = std::min(
                    bis, static_cast<int>(std::lower_bound(along.begin(), along.end(), a1 - margin) - along.begin()));
            }
            for (int i = von; i < bis; ++i)
                if (segmentEnters(line.GetX(i) * sX, shownZ(i) * sZ, line.GetX(i + 1) * sX, shownZ(i + 1) * sZ,
                                  a0 + margin, a1 - margin, c - fontHeight + margin, c - margin))
                    return true;
            return false;
        };
        // Past two text heights only to get clear of a symbol; where no place is free of the curve, the label
        // takes the first place clear of the symbols.
        const bool nearSymbol = onSymbol(alignment, base);
        const int limit = nearSymbol ? steps : 4;
        double anchorAcross = base;
        if (nearSymbol)
            for (int step = 1; step <= steps; ++step)
                if (!onSymbol(alignment, base + outward * step * 0.5 * T)) {
                    anchorAcross = base + outward * step * 0.5 * T;
                    break;
                }
        for (int step = 0; step <= limit; ++step) {
            const double c = base + outward * step * 0.5 * T;
            if (!struck(alignment, c)) {
                anchorAcross = c;
                break;
            }
            if (free && !struck(2, c)) {
                alignment = 2;
                previousEnds = true;
                anchorAcross = c;
                break;
            }
        }
        const PlotPunkt anchor = axisPoint(plot_trunc(l.along), anchorAcross);
        p.MoveTo(pt.x, pt.y);
        if (orientation > 0) {
            PlotPunkt foot;
            plot_lotpunkt(foot, P1.x, P1.y, P2.x, P2.y, pt.x, pt.y);
            p.LineTo(foot.x, foot.y);
        }
        p.TextUnterWinkel(anchor.x, anchor.y, theta, text, fontHeight, 1, alignment, 0, 0, 0);
    }
    p.PopFont();
    p.PopPen();
    p.SelectStockPen2(PLOT_NULL_PEN);
    if (orientation > 0) {
        const int top = std::max(plot_trunc(1.1 * maximum * sZ), T);
        const int bottom = std::min(plot_trunc(1.1 * minimum * sZ), -T);
        for (const PlotPunkt &q : {axisPoint(0, top), axisPoint(plot_trunc(L * sX), top), axisPoint(0, bottom),
                                   axisPoint(plot_trunc(L * sX), bottom)})
            p.Punkt(q.x, q.y);
    }
    p.PopPen();
    return 1;
}

int zlinie_plot(ZustandsLinie &line1, C1Plot &p, int orientation, int T, PlotPunkt P1, PlotPunkt P2, double L,
                ZustandsLinie &line2, int f1, int f2, int lk1, int lk2, int magnitude,
                const std::vector<PlotBox> &keepClear) {
    if (line1.m_n <= 0)
        return 0;
    const double maximum = std::max(line1.Zmax, line2.Zmax), minimum = std::min(line1.Zmin, line2.Zmin);
    std::vector<PlotPunkt> b1, b2;
    int m1 = 0, m2 = 0;
    zlinie_plot_linie(line2, p, orientation, 0, T, P1, P2, L, 0, magnitude, maximum, minimum, b2, m2, 1);
    zlinie_plot_linie(line1, p, orientation, 0, T, P1, P2, L, 0, magnitude, maximum, minimum, b1, m1, 1);
    auto band = [&] {
        std::vector<PlotPunkt> v(b1.begin(), b1.begin() + std::min<size_t>(static_cast<size_t>(m1), b1.size()));
        for (int i = std::min(m2, static_cast<int>(b2.size()) - 1); i >= 0; --i)
            v.push_back(b2[static_cast<size_t>(i)]);
        return v;
    };
    auto head = [](const std::vector<PlotPunkt> &b, int m) {
        return std::vector<PlotPunkt>(b.begin(), b.begin() + std::min<size_t>(static_cast<size_t>(m) + 1, b.size()));
    };
    if (f1 == 1 && f2 == 1) {
        p.Polygon(band());
    } else if (f1 == 1 && f2 == 0) {
        p.Polygon(head(b1, m1));
        p.SelectStockBrush(PLOT_NULL_BRUSH);
        p.Polygon(head(b2, m2));
        p.PopBrush();
    } else if (f1 == 0 && f2 == 1) {
        p.Polygon(head(b2, m2));
        p.SelectStockBrush(PLOT_NULL_BRUSH);
        p.Polygon(head(b1, m1));
        p.PopBrush();
    } else if (f1 == 0 && f2 == 0) {
        p.SelectStockBrush(PLOT_NULL_BRUSH);
        p.Polygon(band());
        p.PopBrush();
    }
    zlinie_plot_linie(line2, p, orientation, lk2, T, P1, P2, L, 0, magnitude, maximum, minimum, b2, m2, 1, keepClear);
    zlinie_plot_linie(line1, p, orientation, lk1, T, P1, P2, L, 0, magnitude, maximum, minimum, b1, m1, 1, keepClear);
    return 1;
}
