#pragma once
// Layers of the load figures above a beam: a figure that overlaps one of its layer moves one layer further out.
#include "plot/C1Rect.h"

#include <cstddef>
#include <vector>

class LagenListe {
public:
    explicit LagenListe(int n);
    // Places figure n (kind, beam axis P1P2 of the given world length, stretch from ... to, layer height h, side
    // -1 below else above, offset m); returns the offset of the layer used, or 1 when that offset is 0.
    int Einordnen(int n, int kind, int x1, int y1, int x2, int y2, double length, double from, double to, int h,
                  int side, int m);

    int Capacity() const { return m_capacity; }
    int Lage(int i) const { return m_lagen.at(static_cast<size_t>(i)); }
    const C1Rect &Figur(int i) const { return m_rects.at(static_cast<size_t>(i)); }

private:
    int m_capacity;
    std::vector<C1Rect> m_rects;
    std::vector<int> m_lagen;
};

// The four corners of a load figure from S to E (kinds 1, 9, 11, 21, 31 across the axis, 6 along it).
int plot_lastfigur(int Sx, int Sy, int Ex, int Ey, int kind, int side, int offset, int h1, int h2, PlotPunkt &c1,
                   PlotPunkt &c2, PlotPunkt &c3, PlotPunkt &c4);
