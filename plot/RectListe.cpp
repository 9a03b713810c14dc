#include "plot/RectListe.h"

void RectListe::Reset(int capacity) {
    m_capacity = capacity;
    m_last = -1;
    m_rects.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), C1Rect());
}

int RectListe::Add(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int replace) {
    const C1Rect r(x1, y1, x2, y2, x3, y3, x4, y4);
    if (replace && m_last >= 0) {
        const int overlaps = r.Ueberlappt(m_rects.at(0)) ? 1 : 0;
        m_last = 0;
        m_rects.at(0) = r;
        return overlaps;
    }
    for (int i = 0; i <= m_last; ++i)
        if (r.Ueberlappt(m_rects.at(static_cast<size_t>(i))))
            return 1;
    ++m_last;
    if (m_last >= m_capacity) {
        m_capacity += 20;
        m_rects.resize(static_cast<size_t>(m_capacity));
    }
    m_rects.at(static_cast<size_t>(m_last)) = r;
    return 0;
}
