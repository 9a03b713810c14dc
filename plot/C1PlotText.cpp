// Texts that look for a free place: label slots that climb, texts along lines in rows, dimension lines.
#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"

#include <cmath>

namespace {

// Places labels so that they keep clear of those already drawn. PlotText moves a horizontal label
// past the boxes of lower slots, while TextAnLinie tries rows beside a line and registers each
// attempt in m_placed. TextUnterWinkel turns a point and an angle into such a line and delegates
// to it. For dimension chains, ChainLabelPlaces first decides where each number goes, and PlotZahl
// then draws the dimension with that choice. Text sizes depend on the selected font, so a font has
// to be selected before anything is measured.
uint32_t AlignmentFormat(int alignment, bool &measures) {
    measures = alignment >= 0 && alignment <= 2;
    return PLOT_DT_CALCRECT | (alignment == 0 ? PLOT_DT_CENTER : alignment == 2 ? PLOT_DT_RIGHT : 0u);
}

} // namespace

// Writes the trimmed text back to the caller and returns 0 if nothing is left of it. When no
// measuring takes place, because drawing is off or the alignment is outside 0 to 2, the start box
// decides the size: 0 by 0 with calcInZero, otherwise 1000 by 1000.
int C1Plot::Measure(std::string &text, int alignment, int &w, int &h, bool calcInZero) {
    bool measures = false;
    const uint32_t format = AlignmentFormat(alignment, measures);
    PlotBox r = calcInZero ? PlotBox{0, 0, 0, 0} : PlotBox{0, 0, 1000, 1000};
    int ok = 1;
    if (measures)
        ok = TextRect(text, r, format);
    else
        text = plot_trim(text);
    w = r.right - r.left;
    h = r.bottom - r.top;
    return ok && !text.empty();
}

// Returns the y at which the label ended up, the unchanged y when there is nothing to write, and 0
// when the label would leave the allowed width.
int C1Plot::PlotText(int slot, int x, int y, std::string text, int step, int alignment, double margin) {
    int w = 0, hCell = 0;
    if (plot_trim(text).empty() || !Measure(text, alignment, w, hCell, false))
        return y;
    const int h = plot_trunc(0.9 * hCell);
    if (alignment == 0)
        x -= w / 2;
    else if (alignment == 2)
        x -= w;
    PlotBox box{x, y - h, x + w, y};
    // The margin is a fraction of m_logW on either side: 0.1 at a width of 10000 allows -1000 to
    // 11000.
    if (static_cast<double>(x) + w > (margin + 1.0) * m_logW || x < -margin * m_logW)
        return 0;
    // A step of 0 switches the search off. Slot 0 has no lower slots to avoid.
    if (slot >= 1 && slot <= 99 && step != 0) {
        for (int k = 0; k < slot; ++k) {
            const PlotBox &other = m_labelBoxes.at(static_cast<size_t>(k));
            if (other.IsEmpty())
                continue;
            for (int j = 0; j < 200; ++j) {
                // The moves grow with j and add up, so a step of 100 shifts the label by 0, 10,
                // 30, 60 and 100 in total. A negative step climbs. After 200 tries the label stays
                // where it got to.
                y = plot_trunc(static_cast<double>(y) + (static_cast<long long>(j) * step) / 10);
                box = PlotBox{x, y - h, x + w, y};
                if (!plot_rects_schneiden(box, other))
                    break;
            }
        }
    }
    TextOut(x, y, text);
    // Stores the final box after all moves, because labels in higher slots test against it.
    if (slot >= 0 && slot <= 98)
        m_labelBoxes.at(static_cast<size_t>(slot)) = box;
    m_LastTextRect = C1Rect(box.left, box.top, box.right, box.bottom);
    return y;
}

// Returns whether the text was drawn. On a collision, mode 0 or less accepts the place, mode 1
// tries up to nine rows, mode 2 gives the text up, and higher modes fall back to the first row at
// once.
bool C1Plot::TextAnLinie(int x1, int y1, int x2, int y2, std::string text, int height, int mode, int alignment,
                         int bold, int along, int across) {
    text = plot_trim(text);
    if (text.empty())
        return false;
    const double theta = plot_winkel(x1, y1, x2, y2);
    SelectFont(height, theta * 180.0 / 3.14159, bold, 0);
    int w = 0, h = 0;
    Measure(text, alignment, w, h, true);
    const int L = plot_trunc(plot_abstand(x1, y1, x2, y2));
    int J = 0;
    // J is where the text starts along the line. For L = 1000, w = 400 and along = 0, centring
    // gives 300 and alignment 2 gives 600.
    if (alignment == 0)
        J = plot_trunc(along - (static_cast<double>(w) - L) * 0.5);
    else if (alignment == 1)
        J = along;
    else if (alignment == 2)
        J = plot_trunc(static_cast<double>(L) - w + along);

    PlotPunkt A, B, C, D;
    // A and D lie on the edge of the text nearer the line, B and C on the farther one. f and g are
    // the distances of these edges, negative on the side the text is written to.
    auto corners = [&](int f, int g) {
        plot_punkt_entlang(A, x1, y1, x2, y2, J, f);
        plot_punkt_entlang(B, x1, y1, x2, y2, J, g);
        plot_punkt_entlang(C, x1, y1, x2, y2, static_cast<double>(J) + w, g);
        plot_punkt_entlang(D, x1, y1, x2, y2, static_cast<double>(J) + w, f);
    };
    bool place = false;
    for (int r = 1; !place; ++r) {
        // Rows are 0.9 of the cell height apart: for h = 100, the first runs from 0 to -90 and the
        // second from -90 to -180.
        double f = (r - 1) * (-0.9 * h), g = r * (-0.9 * h);
        // A text longer than its line sticks out past the ends, so its first row is moved half a
        // height further away.
        if (r == 1 && w > L) {
            f -= 0.5 * h;
            g -= 0.5 * h;
        }
        int fi = plot_trunc(f), gi = plot_trunc(g);
        // Mode 0 fixes the place at the full cell height and also cancels the shift for long
        // texts.
        if (mode == 0) {
            fi = 0;
            gi = -h;
        }
        fi -= across;
        gi -= across;
        corners(fi, gi);
        const bool overlaps = m_placed.Add(A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y, 0) != 0;
        if (!overlaps || mode <= 0) {
            place = true;
        } else if (mode == 1) {
            if (r >= 9)
                break;
        } else if (mode == 2) {
            // The font has to come off the stack on this early exit too.
            PopFont();
            return false;
        } else {
            break;
        }
    }
    // No free row was found, so the text goes beside the line despite the overlap.
    if (!place) {
        int f = 0, g = -h;
        if (w > L) {
            f = plot_trunc(-0.5 * h);
            g = plot_trunc(-1.5 * h);
        }
        corners(f - across, g - across);
    }
    // B is the upper left corner of the text as it is read. The font must still be selected here,
    // since TextOut takes the angle from the font stack.
    TextOut(B.x, B.y, text);
    m_LastTextRect = C1Rect(A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y);
    PopFont();
    return true;
}

// True only means that the text was not empty; in mode 2, TextAnLinie may still have dropped it.
bool C1Plot::TextUnterWinkel(int x, int y, double a, std::string text, int height, int mode, int alignment, int bold,
                             int d, int across) {
    text = plot_trim(text);
    if (text.empty())
        return false;
    SelectFont(height, a * 180.0 / 3.1415, bold, 0);
    int w = 0, h = 0;
    Measure(text, alignment, w, h, false);
    // The extra 2 % makes the line longer than the text, so rounding does not trigger the shift
    // for texts longer than their line.
    w = plot_trunc(1.02 * w);
    const double c = std::cos(a), s = std::sin(a);
    const int half = w / 2;
    PlotPunkt P1{x, y}, P2{x, y};
    if (alignment == 0) {
        P1 = {plot_trunc(x - c * half), plot_trunc(y + s * half)};
        P2 = {plot_trunc(x + c * half), plot_trunc(y - s * half)};
    } else if (alignment == 1) {
        P2 = {plot_trunc(x + c * w), plot_trunc(y - s * w)};
    } else if (alignment == 2) {
        P1 = {plot_trunc(x - c * w), plot_trunc(y + s * w)};
    }
    // The line is lengthened by d, and d is passed on as the offset along it. For alignment 2, w =
    // 400 and d = -50, the line is 450 long and J is 450 - 400 - 50 = 0, so the text ends 50
    // before the point.
    if (d > 0)
        P2 = {plot_trunc(P2.x + c * d), plot_trunc(P2.y - s * d)};
    else if (d < 0)
        P1 = {plot_trunc(P1.x + c * d), plot_trunc(P1.y - s * d)};
    // Only needed for measuring; TextAnLinie selects its own font.
    PopFont();
    TextAnLinie(P1.x, P1.y, P2.x, P2.y, text, height, mode, alignment, bold, d, across);
    return true;
}

namespace {

// Along-extent of a dimension's end stroke and the gap a label keeps from it.
int TickHalf(int t) {
    // Has to match the stroke that PlotZahl draws along a line of normal length: t = 100 gives 30.
    return plot_trunc(0.6 * t) / 2;
}
int LabelGap(int t) {
    return plot_trunc(0.15 * t);
}

} // namespace

// Expects the dimensions in order along the chain, each starting where the one before it ends.
// Labels that fit stay over the middle; the others are moved beside a tick or lifted.
std::vector<C1Plot::LabelPlace> C1Plot::ChainLabelPlaces(const std::vector<ChainDimension> &chain, int t) {
    const size_t n = chain.size();
    std::vector<LabelPlace> out(n, LabelMiddle);
    std::vector<int> length(n), width(n);
    std::vector<bool> fits(n), startTaken(n), endTaken(n);
    const int half = TickHalf(t), gap = LabelGap(t);
    for (size_t i = 0; i < n; ++i) {
        const ChainDimension &d = chain[i];
        const std::string label = plot_format_zahl(d.value);
        length[i] = plot_trunc(plot_abstand(d.a.x, d.a.y, d.b.x, d.b.y));
        width[i] = ScratchWidth(label, t);
        // For t = 100 the strokes and gaps take 90, so a label 200 wide needs a length of 290. A
        // value of 0 or less counts as fitting, as PlotZahl draws nothing for it without a text.
        fits[i] = d.value <= 0 || width[i] + 2 * (half + gap) <= length[i];
    }
    auto touches = [&](size_t i, size_t j) {
        // One unit of tolerance covers the rounding of shared end points.
        return std::abs(chain[i].b.x - chain[j].a.x) <= 1 && std::abs(chain[i].b.y - chain[j].a.y) <= 1;
    };
    // Room beside a neighbour's tick: the neighbour's label over its middle leaves (L - w) / 2 on each side.
    auto room = [&](size_t host, size_t guest) {
        // A host 1000 long with a label 200 wide has 400 free on each side. For t = 100 a guest
        // 300 wide needs 30 + 30 + 300 = 360 and fits.
        return fits[host] && (length[host] - width[host]) / 2 >= half + 2 * gap + width[guest];
    };
    for (size_t i = 0; i < n; ++i) {
        if (fits[i])
            continue;
        const bool prev = i > 0 && touches(i - 1, i), next = i + 1 < n && touches(i, i + 1);
        // At the open end of a run nothing follows the tick, so no room test is needed. A
        // dimension standing alone is handled here as well.
        if (!next) {
            out[i] = LabelAfterEnd;
        } else if (!prev) {
            out[i] = LabelBeforeStart;
        } else if (!startTaken[i + 1] && room(i + 1, i)) {
            out[i] = LabelAfterEnd;
            startTaken[i + 1] = true;
        } else if (!endTaken[i - 1] && room(i - 1, i)) {
            out[i] = LabelBeforeStart;
            endTaken[i - 1] = true;
        } else {
            out[i] = LabelLifted;
        }
    }
    return out;
}

// Draws the line moved sideways by s and returns its moved start, or a zero point when there is
// neither a positive value nor a text. For a line running to the right, a positive s moves it
// down.
PlotPunkt C1Plot::PlotZahl(int x1, int y1, int x2, int y2, double v, int t, int s, std::string text, LabelPlace place) {
    if (v <= 0 && plot_trim(text).empty())
        return PlotPunkt{};
    const double theta = plot_winkel(x1, y1, x2, y2);
    const double sn = std::sin(theta), cs = std::cos(theta);
    const PlotPunkt Q1{plot_trunc(x1 + s * sn), plot_trunc(y1 + s * cs)};
    const PlotPunkt Q2{plot_trunc(x2 + s * sn), plot_trunc(y2 + s * cs)};
    SelectPen(1, 0, 0, 1);
    MoveTo(Q1.x, Q1.y);
    LineTo(Q2.x, Q2.y);
    const int k = plot_trunc(0.6 * t);
    const double L = plot_abstand(Q1.x, Q1.y, Q2.x, Q2.y);
    for (const PlotPunkt &E : {Q1, Q2}) {
        int w = k;
        // On a short line the end marks shrink to half its length: with t = 100 a line of 100 gets
        // w = 50 instead of 60.
        if (L <= 2.0 * k)
            w = plot_trunc(0.5 * L);
        MoveTo(E.x, E.y);
        LineTo(plot_trunc(E.x - w * sn), plot_trunc(E.y - w * cs));
        LineTo(plot_trunc(E.x + w * sn), plot_trunc(E.y + w * cs));
        const int half = w / 2;
        MoveTo(E.x, E.y);
        LineTo(plot_trunc(E.x - cs * half), plot_trunc(E.y + sn * half));
        MoveTo(E.x, E.y);
        LineTo(plot_trunc(E.x + cs * half), plot_trunc(E.y - sn * half));
        const int d = plot_trunc(0.6 * w);
        SelectPen(0, 0, 0, 1);
        SelectBrush(0, 0);
        Ellipse(E.x - d / 2, E.y - d / 2, E.x + d / 2, E.y + d / 2);
        PopPen();
        PopBrush();
    }
    SelectFont(t, theta * 180.0 / 3.14159, 0, 0);
    std::string label = plot_trim(text);
    // A text given by the caller takes precedence over the number.
    if (label.empty())
        label = plot_format_zahl(v);
    // Beside a tick or lifted: one fixed place (mode 0) at the height a label over the middle takes.
    const int lift = plot_trunc(0.1 * plot_trunc(t * 2288.0 / 2048.0));
    const int beside = TickHalf(t) + LabelGap(t);
    if (place == LabelBeforeStart)
        TextAnLinie(Q1.x, Q1.y, Q2.x, Q2.y, label, t, 0, 2, 0, -plot_trunc(L) - beside, -lift);
    else if (place == LabelAfterEnd)
        TextAnLinie(Q1.x, Q1.y, Q2.x, Q2.y, label, t, 0, 1, 0, plot_trunc(L) + beside, -lift);
    else if (place == LabelLifted)
        TextAnLinie(Q1.x, Q1.y, Q2.x, Q2.y, label, t, 0, 0, 0, 0, k + LabelGap(t));
    else
        TextAnLinie(Q1.x, Q1.y, Q2.x, Q2.y, label, t, 1, 0, 0, 0, 0);
    m_LastZahlRect = m_LastTextRect;
    PopFont();
    PopPen();
    return Q1;
}

// Dimensions the distance between A and B measured square to the given line. For a horizontal
// line, A = (0,0) and B = (300,400), the part along it is 300, so F is (0,400) and the dimension
// is 400 long.
PlotPunkt C1Plot::PlotZahlQuer(int x1, int y1, int x2, int y2, PlotPunkt A, PlotPunkt B, double value, int height,
                               int offset, int side, const std::string &label) {
    const double theta = plot_winkel(x1, y1, x2, y2), phi = plot_winkel(A.x, A.y, B.x, B.y);
    const double along = plot_abstand(A.x, A.y, B.x, B.y) * std::cos(phi - theta);
    const PlotPunkt F{plot_trunc(B.x - along * std::cos(theta)), plot_trunc(B.y + along * std::sin(theta))};
    // Swapping the ends turns the direction round, so the same offset moves the dimension to the
    // other side. Other values of side draw nothing.
    if (side == 1)
        return PlotZahl(A.x, A.y, F.x, F.y, value, height, offset, label);
    if (side == 2)
        return PlotZahl(F.x, F.y, A.x, A.y, value, height, offset, label);
    return PlotPunkt{};
}
