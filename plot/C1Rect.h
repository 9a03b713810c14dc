#pragma once
// A quadrilateral of the placement, its corners stored as logical coordinates times 0.01 (truncated toward zero),
// with the overlap test of GDI's polygon regions.
#include "plot/PlotGeometrie.h"

class C1Rect {
public:
    C1Rect() = default;
    C1Rect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Axis-parallel: (left, top), (right, top), (right, bottom), (left, bottom).
    C1Rect(int left, int top, int right, int bottom);

    void Reset();
    // True when the two quadrilaterals share area; touching edges do not.
    bool Ueberlappt(const C1Rect &other) const;
    bool IsEmpty() const; // all corners 0

    // Corner i (0 ... 3) in the stored units (logical × 0.01).
    int X(int i) const { return m_x[i]; }
    int Y(int i) const { return m_y[i]; }

private:
    bool HasTwoEqualCorners() const;
    int m_x[4] = {0, 0, 0, 0};
    int m_y[4] = {0, 0, 0, 0};
};

// Axis-parallel rectangle for the label boxes of PlotText (logical units).
struct PlotBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// True when the two boxes (each ordered first) share area.
bool plot_rects_schneiden(const PlotBox &a, const PlotBox &b);
