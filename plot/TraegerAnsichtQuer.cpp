// The sections picture of a view: a row of section sketches along the beam with the supports under them and the
// web openings over them, and below it one detailed drawing of every distinct section.
#include "platform/Format.h"
#include "plot/C1Plot.h"
#include "plot/QuerZeichnen.h"
#include "plot/TraegerAnsicht.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

struct Placement {
    int section = 0;
    int level = 0;
    double start = 0.0;
    double length = 0.0;
};

} // namespace

int TraegerAnsicht::DrawQuer(int T, int lineWidth, PlotPunkt P1, PlotPunkt P2, int s2, int, int s4) {
    if (!m_pPlot)
        return 1;
    C1Plot &p = *m_pPlot;
    const int m = std::min(m_nQuer, MAX_QUER);
    const int W = p.LogicalWidth(), H = p.LogicalHeight();
    const double L = m_Laenge;
    auto present = [&](int i) { return Quer(i).Bemetyp != 0; };
    double Hmax = 0.0, Bmax = 0.0;
    for (int i = 1; i <= m; ++i) {
        Hmax = std::max(Hmax, Quer(i).GetD() + Quer(i).hz);
        Bmax = std::max(Bmax, Quer(i).GetB());
    }
    // A largest depth of 0 draws no sketches (the scale would divide by it).
    const double q = Hmax > 0.0 ? plot_trunc(0.1 * H) / Hmax : 0.0;

    // Placement of the sketch stretches: overlapping ones climb by steps.
    LagenListe layers(m + 1);
    std::vector<Placement> table(static_cast<size_t>(m) + 1);
    table[0].level = -999999;
    const int step = plot_trunc(1.2 * T);
    for (int i = 1; i <= m; ++i) {
        if (!present(i))
            continue;
        const C1Quer &s = Quer(i);
        const int level = layers.Einordnen(i, 1, P1.x, P1.y, P2.x, P2.y, L, s.xa, s.xe, step, 1, -1);
        table[static_cast<size_t>(i)] = Placement{i, level, s.xa, s.xe - s.xa};
    }
    if (s4 == 0)
        std::stable_sort(table.begin(), table.end(), [](const Placement &a, const Placement &b) {
            return a.level != b.level ? a.level < b.level : a.start < b.start;
        });

    RectListe names;
    names.Reset(51);
    std::vector<PlotPunkt> starts, ends;
    int E = 0;
    auto offsetOf = [&](const Placement &e) { return plot_trunc(q * Hmax + 3.0 * T + e.level); };
    if ((s2 == 1 || s2 == 3) && Hmax > 0.0) {
        int previous = 0, previousY = 0;
        for (int k = 1; k <= m; ++k) {
            const Placement &e = table[static_cast<size_t>(k)];
            if (e.section < 1 || !present(e.section))
                continue;
            C1Quer &s = Quer(e.section);
            const int y = offsetOf(e);
            if (s2 == 3 && s.Name.empty())
                s.Name = plat::Format("Q %d", {e.section});
            for (int j = 1; j < e.section; ++j)
                if (present(j) && quer_gleich(s, Quer(j))) {
                    s.Name = Quer(j).Name;
                    break;
                }
            PlotPunkt a, b;
            int row = 0;
            quer_plot_skizze(s, p, T, q, P1, P2, L, m_Orientierung, y, 1, 1, names, a, b, row);
            starts.push_back(a);
            ends.push_back(b);
            E = std::max(E, row);
            if (s4 == 0) {
                C1Quer gap(0);
                gap.Quer.assign(C1Quer::kStandardParameter, 0.0);
                gap.xa = previous && previousY == y ? Quer(previous).xe : 0.0;
                gap.xe = s.xa;
                PlotPunkt ga, gb;
                if (gap.xe - gap.xa > 0.0)
                    quer_plot_luecke(gap, p, T, q, P1, P2, L, m_Orientierung, y, 1, ga, gb);
            } else if (previous && s.xa > 1.001 * Quer(previous).xe) {
                PlotPunkt sa, sb;
                quer_plot_stufe(s, p, T, q, P1, P2, L, m_Orientierung, Quer(previous), y, 1, sa, sb);
                starts.push_back(sa);
                ends.push_back(sb);
            }
            previous = e.section;
            previousY = y;
        }
    }

    // Supports under the sketches.
    const int savedLevel = m_AuflLevel;
    m_AuflLevel = 1;
    const int u = plot_trunc(0.03 * W);
    const int n = std::min(m_nAufl, MAX_AUFL);
    for (int i = 1; i <= n; ++i) {
        const double f = L != 0.0 ? Aufl(i).x / L : 0.0;
        const PlotPunkt a{plot_trunc(P1.x + (P2.x - P1.x) * f), plot_trunc(P1.y + (P2.y - P1.y) * f)};
        auto edgeAt = [&](double pos, bool alongX, size_t k, double &value) {
            const PlotPunkt &s = starts[k], &e = ends[k];
            const double lo = alongX ? std::min(s.x, e.x) : std::min(s.y, e.y);
            const double hi = alongX ? std::max(s.x, e.x) : std::max(s.y, e.y);
            if (pos < lo || pos > hi)
                return false;
            const double span = alongX ? e.x - s.x : e.y - s.y;
            if (std::fabs(span) <= 1.0)
                value = alongX ? s.y : s.x;
            else
                value = alongX ? s.y + (e.y - s.y) * (pos - s.x) / span : s.x + (e.x - s.x) * (pos - s.y) / span;
            return true;
        };
        if (m_Orientierung == 2) {
            double x = -99999;
            for (size_t k = 0; k < starts.size(); ++k) {
                double v = 0;
                if (edgeAt(a.y, false, k, v))
                    x = std::max(x, v);
            }
            DrawAuflSymbol(i, plot_trunc(x), a.y, u, u, T, lineWidth);
        } else {
            double y = a.y;
            if (i == 1 && !starts.empty())
                y = starts.front().y;
            else if (i == n && !ends.empty())
                y = ends.back().y;
            for (size_t k = 0; k < starts.size(); ++k) {
                double v = 0;
                if (edgeAt(a.x, true, k, v))
                    y = std::max(y, v);
            }
            DrawAuflSymbol(i, a.x, plot_trunc(y + plot_trunc(0.002 * H)), u, u, T, lineWidth);
        }
    }
    m_AuflLevel = savedLevel;

    // Second pass: the bands again over the supports, without names and dimensions.
    if ((s2 == 1 || s2 == 3) && Hmax > 0.0) {
        for (int k = 1; k <= m; ++k) {
            const Placement &e = table[static_cast<size_t>(k)];
            if (e.section < 1 || !present(e.section))
                continue;
            C1Quer &s = Quer(e.section);
            const std::string name = s.Name;
            s.Name.clear();
            PlotPunkt a, b;
            int row = 0;
            quer_plot_skizze(s, p, T, q, P1, P2, L, m_Orientierung, offsetOf(e), 0, 0, names, a, b, row);
            s.Name = name;
        }
    }

    // Web openings over the sketches.
    for (int j = 1; j <= std::min(m_nLoch, MAX_LOCH); ++j) {
        const Oeffnung &o = Loch(j);
        C1Quer temp;
        temp.Bemetyp = 0;
        temp.iQuer = o.art == 1 ? 1 : 7;
        temp.Quer.at(1) = o.b;
        temp.Quer.at(2) = o.h;
        temp.hz = o.oben;
        temp.xa = o.x - 0.005 * o.b;
        temp.xe = temp.xa + 0.01 * o.b;
        PlotPunkt a, b;
        int row = 0;
        quer_plot_skizze(temp, p, T, q, P1, P2, L, m_Orientierung, 0, 0, 0, names, a, b, row);
    }

    // Detailed drawings in rows.
    if ((s2 == 2 || s2 == 3) && Hmax > 0.0 && Bmax > 0.0) {
        const double axis = plot_abstand(P1.x, P1.y, P2.x, P2.y);
        const double r = std::min(axis / (3.1 * Bmax), plot_trunc(0.2 * H) / Hmax);
        const double g = 0.17 * L;
        // At least 1, so a picture narrower than its beam divides by nothing.
        const int f = std::max(1, plot_trunc(L != 0.0 ? axis / L : 0.0));
        std::vector<Placement> layout(static_cast<size_t>(m) + 1);
        layout[0].level = -9999999;
        int row = 1, deepest = 0;
        double pos = 0.0;
        for (int i = 1; i <= m; ++i) {
            if (!present(i))
                continue;
            bool repeated = false;
            for (int j = 1; j < i && !repeated; ++j)
                repeated = present(j) && quer_gleich(Quer(i), Quer(j));
            if (repeated) {
                layout[static_cast<size_t>(i)] = Placement{i, -1, 0.0, 0.0};
                continue;
            }
            const double b = Quer(i).GetB() * r / f;
            const int d = plot_trunc(Quer(i).GetD() * r);
            deepest = std::max(deepest, d);
            if (pos + b + g > L) {
                row += 6 * T + deepest;
                deepest = 0;
                pos = 0.0;
            }
            layout[static_cast<size_t>(i)] = Placement{i, row, pos, b + g};
            pos += b + g;
        }
        std::stable_sort(layout.begin(), layout.end(), [](const Placement &a, const Placement &b) {
            return a.level != b.level ? a.level < b.level : a.start < b.start;
        });
        int entry = 0;
        for (const Placement &e : layout)
            if (e.level > 0)
                quer_plot_quer(Quer(e.section), p, T, r, P1, P2, e.start, L, m_Orientierung, -2 * T * (2 + E) - e.level,
                               lineWidth, ++entry);
    }
    return 1;
}
