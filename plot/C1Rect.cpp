/*
 * Scales the corners of a quadrilateral on construction and tests pairs for shared area, comparing
 * corners before asking GDI. The scaling loses detail: 1210 and 1290 both become 12, so small
 * figures can collapse. Plain label boxes take a separate min/max test in unscaled units.
 */
#include "plot/C1Rect.h"

#include "platform/gdi/kestgdi.h"

#include <algorithm>

C1Rect::C1Rect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const int xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    for (int i = 0; i < 4; ++i) {
        m_x[i] = plot_trunc(xs[i] * 0.01);
        m_y[i] = plot_trunc(ys[i] * 0.01);
    }
}

C1Rect::C1Rect(int left, int top, int right, int bottom) : C1Rect(left, top, right, top, right, bottom, left, bottom) {}

void C1Rect::Reset() {
    *this = C1Rect();
}

bool C1Rect::IsEmpty() const {
    for (int i = 0; i < 4; ++i)
        if (m_x[i] != 0 || m_y[i] != 0)
            return false;
    return true;
}

bool C1Rect::HasTwoEqualCorners() const {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (m_x[i] == m_x[j] && m_y[i] == m_y[j])
                return true;
    return false;
}

bool C1Rect::Ueberlappt(const C1Rect &other) const {
    // A figure with coinciding corners overlaps nothing, which also covers the default rectangle
    // with its four corners at 0.
    if (HasTwoEqualCorners() || other.HasTwoEqualCorners())
        return false;
    // Figures with the same corners in any order count as overlapping, without a call to GDI.
    bool allShared = true;
    for (int i = 0; i < 4 && allShared; ++i) {
        bool found = false;
        for (int j = 0; j < 4; ++j)
            found = found || (m_x[i] == other.m_x[j] && m_y[i] == other.m_y[j]);
        allShared = found;
    }
    if (allShared)
        return true;
    const int32_t a[8] = {m_x[0], m_y[0], m_x[1], m_y[1], m_x[2], m_y[2], m_x[3], m_y[3]};
    const int32_t b[8] = {other.m_x[0], other.m_y[0], other.m_x[1], other.m_y[1],
                          other.m_x[2], other.m_y[2], other.m_x[3], other.m_y[3]};
    return GDI_PolygonsOverlap(a, b) != 0;
}

bool plot_rects_schneiden(const PlotBox &a, const PlotBox &b) {
    const int al = std::min(a.left, a.right), ar = std::max(a.left, a.right);
    const int at = std::min(a.top, a.bottom), ab = std::max(a.top, a.bottom);
    const int bl = std::min(b.left, b.right), br = std::max(b.left, b.right);
    const int bt = std::min(b.top, b.bottom), bb = std::max(b.top, b.bottom);
    // Strict comparison keeps touching boxes apart: for 0 ... 10 and 10 ... 20 it asks 10 < 10,
    // which is false.
    return std::max(al, bl) < std::min(ar, br) && std::max(at, bt) < std::min(ab, bb);
}
