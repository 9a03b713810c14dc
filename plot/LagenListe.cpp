/*
 * Stacks load figures beside a beam so that figures sharing a layer do not overlap. The stretch of
 * a load is mapped onto the drawn axis, its corners are computed, and the result is tested against
 * the figures stored before it. Figures count from 1 and must be placed in ascending order, since
 * only lower numbers are compared.
 */
#include "plot/LagenListe.h"

#include <cmath>
#include <utility>

LagenListe::LagenListe(int n)
    : m_capacity(n + 1), m_rects(static_cast<size_t>(n + 1 > 0 ? n + 1 : 0)),
      m_lagen(static_cast<size_t>(n + 1 > 0 ? n + 1 : 0), 0) {}

int plot_lastfigur(int Sx, int Sy, int Ex, int Ey, int kind, int side, int offset, int h1, int h2, PlotPunkt &c1,
                   PlotPunkt &c2, PlotPunkt &c3, PlotPunkt &c4) {
    const double theta = std::atan2(static_cast<double>(Sy) - Ey, static_cast<double>(Ex) - Sx);
    const double s = std::sin(theta), c = std::cos(theta);
    // The sign of side turns both offsets to the other side of the axis. On a horizontal beam at y
    // = 1000 with side 1, offset 0 and h1 300, c1 lies at y 1000 and c2 at y 700, which is above.
    const double f = side, v = f * offset, C = f * (static_cast<double>(offset) + h1),
                 D = f * (static_cast<double>(offset) + h2);
    auto at = [](double x, double y) { return PlotPunkt{plot_trunc(x), plot_trunc(y)}; };
    switch (kind) {
    case 1:
    case 9:
    case 11:
    case 21:
    case 31:
        c1 = at(Sx - v * s, Sy - v * c);
        c2 = at(Sx - C * s, Sy - C * c);
        c3 = at(Ex - v * s, Ey - v * c);
        c4 = at(Ex - D * s, Ey - D * c);
        break;
    case 6:
        c1 = at(Sx - v * s, Sy - v * c);
        c2 = at(c1.x - 2.0 * h1 * c, c1.y - 2.0 * h1 * s);
        c3 = at(Ex - v * s, Ey - v * c);
        c4 = at(c3.x - 2.0 * h1 * c, c3.y - 2.0 * h1 * s);
        break;
    default:
        // Four equal corners make the figure degenerate, so an unknown kind never collides and
        // stays in layer 1.
        c1 = c2 = c3 = c4 = PlotPunkt{Sx, Sy};
        break;
    }
    if (side == -1) {
        std::swap(c1, c2);
        std::swap(c3, c4);
    }
    return 1;
}

int LagenListe::Einordnen(int n, int kind, int x1, int y1, int x2, int y2, double length, double from, double to, int h,
                          int side, int m) {
    const double dx = static_cast<double>(x2) - x1;
    const double alpha = std::fabs(dx) > 0.00001 ? std::atan((static_cast<double>(y1) - y2) / dx) : 0.0;
    // Logical units per world unit: a beam drawn 5000 long for length 10 gives 500, so from = 2
    // starts 1000 along the axis. The length must not be 0.
    const double s = plot_abstand(x1, y1, x2, y2) / length;
    const int f = side == -1 ? -1 : 1;
    const PlotPunkt S{plot_trunc(x1 + std::cos(alpha) * s * from), plot_trunc(y1 - std::sin(alpha) * s * from)};
    const PlotPunkt E{plot_trunc(x1 + std::cos(alpha) * s * to), plot_trunc(y1 - std::sin(alpha) * s * to)};
    int lage = 1;
    C1Rect figur;
    // After a collision the scan starts again at 1, because the moved figure may meet one already
    // in the next layer. It ends at the latest in a layer that holds no figure yet.
    for (bool again = true; again;) {
        again = false;
        PlotPunkt c1, c2, c3, c4;
        plot_lastfigur(S.x, S.y, E.x, E.y, kind, f, m, h, h, c1, c2, c3, c4);
        // This kind has no extent across the axis, so two corners are shifted to give the overlap
        // test an area.
        if (kind == 6) {
            c2.x += 200;
            c2.y += 200;
            c4.x += 200;
            c4.y += 200;
        }
        // c4 goes before c3 so that the corners run round the outline instead of crossing it.
        figur = C1Rect(c1.x, c1.y, c2.x, c2.y, c4.x, c4.y, c3.x, c3.y);
        for (int i = 1; i < n && i < m_capacity; ++i) {
            if (m_lagen.at(static_cast<size_t>(i)) == lage && figur.Ueberlappt(m_rects.at(static_cast<size_t>(i)))) {
                ++lage;
                m += h;
                again = true;
                break;
            }
        }
    }
    if (n >= m_capacity) {
        m_capacity = n + 10;
        m_rects.resize(static_cast<size_t>(m_capacity));
        m_lagen.resize(static_cast<size_t>(m_capacity), 0);
    }
    m_rects.at(static_cast<size_t>(n)) = figur;
    m_lagen.at(static_cast<size_t>(n)) = lage;
    return m == 0 ? 1 : m;
}
