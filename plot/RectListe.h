#pragma once
// The placed-rectangle list of an engine: boxes of texts placed along lines, none overlapping another.
#include "plot/C1Rect.h"

#include <cstddef>
#include <vector>

inline constexpr int MAX_RECT = 501;

class RectListe {
public:
    // Empties the list with the given capacity.
    void Reset(int capacity);
    // 1 when the quadrilateral overlaps one in the list (then it is not added), else 0. With replace set the list is
    // emptied and the quadrilateral becomes its only entry; the result tells whether it overlapped entry 0.
    int Add(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int replace);

    int Capacity() const { return m_capacity; }
    int LastIndex() const { return m_last; }
    const C1Rect &At(int i) const { return m_rects.at(static_cast<size_t>(i)); }

private:
    int m_capacity = MAX_RECT;
    int m_last = -1;
    std::vector<C1Rect> m_rects;
};
