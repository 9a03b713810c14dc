// The engine's primitives, text output and bitmaps: each widens the extents and, with the draw switch on, draws on
// the target in device units.
#include "platform/DynamicLoading.h"
#include "platform/gdi/kestgdi.h"
#include "platform/kestplot/kestplot.h"
#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"
#include "plot/topakist.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns logical coordinates into output on up to two channels: device units on the GDI target when
// m_draw is set, and world units for the topakist calls when m_cad is set, with 10000 logical
// units to one. The extents grow in logical units whether or not anything is drawn, so a pass with
// drawing off still finds the size of the picture. Text is measured on the separate m_measure
// context, and its angle comes from the top of the font stack. Without drawing, measuring is
// skipped and callers get the default sizes they started with.
constexpr double kWorldPerLogical = 1.0 / 10000.0;
} // namespace

// The extents are kept as smallest x, largest x, smallest y, largest y.
void C1Plot::Widen(int x, int y) {
    m_extents[0] = std::min(m_extents[0], x);
    m_extents[1] = std::max(m_extents[1], x);
    m_extents[2] = std::min(m_extents[2], y);
    m_extents[3] = std::max(m_extents[3], y);
}

PlotBox C1Plot::ToDevice(int x1, int y1, int x2, int y2) const {
    return PlotBox{Dev(x1), Dev(y1), Dev(x2), Dev(y2)};
}

// Does not widen the extents, so a start point that no other call reaches stays outside them.
void C1Plot::MoveTo(int x, int y) {
    if (m_draw)
        GDI_MoveTo(m_target, Dev(x), Dev(y));
}

void C1Plot::LineTo(int x, int y) {
    Widen(x, y);
    if (m_draw)
        GDI_LineTo(m_target, Dev(x), Dev(y));
}

void C1Plot::Punkt(int x, int y) {
    MoveTo(x, y);
    // The step of one unit is needed because a line from a point to itself leaves no mark in GDI.
    LineTo(x + 1, y + 1);
}

void C1Plot::Linie(int x1, int y1, int x2, int y2, int width, int index, uint32_t colour) {
    SelectPen(width > 0 ? width : 1, index, colour, 1);
    MoveTo(x1, y1);
    LineTo(x2, y2);
    if (m_cad)
        topakist_line(x1 * kWorldPerLogical, y1 * kWorldPerLogical, x2 * kWorldPerLogical, y2 * kWorldPerLogical);
    PopPen();
}

// Expects x1 <= x2 and y1 <= y2, since each corner is only compared with its own side of the
// extents. They take in the whole bounding box, even if the arc covers part of it.
void C1Plot::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    m_extents[0] = std::min(m_extents[0], x1);
    m_extents[1] = std::max(m_extents[1], x2);
    m_extents[2] = std::min(m_extents[2], y1);
    m_extents[3] = std::max(m_extents[3], y2);
    if (m_draw)
        GDI_Arc(m_target, Dev(x1), Dev(y1), Dev(x2), Dev(y2), Dev(x3), Dev(y3), Dev(x4), Dev(y4));
    if (m_cad)
        topakist_arc(x1 * kWorldPerLogical, y1 * kWorldPerLogical, x2 * kWorldPerLogical, y2 * kWorldPerLogical,
                     x3 * kWorldPerLogical, y3 * kWorldPerLogical, x4 * kWorldPerLogical, y4 * kWorldPerLogical);
}

void C1Plot::Ellipse(int x1, int y1, int x2, int y2, int) {
    m_extents[0] = std::min(m_extents[0], x1);
    m_extents[1] = std::max(m_extents[1], x2);
    m_extents[2] = std::min(m_extents[2], y1);
    m_extents[3] = std::max(m_extents[3], y2);
    if (m_draw)
        GDI_Ellipse(m_target, Dev(x1), Dev(y1), Dev(x2), Dev(y2));
}

void C1Plot::Rectangle(int x1, int y1, int x2, int y2) {
    m_extents[0] = std::min(m_extents[0], x1);
    m_extents[1] = std::max(m_extents[1], x2);
    m_extents[2] = std::min(m_extents[2], y1);
    m_extents[3] = std::max(m_extents[3], y2);
    if (m_draw)
        GDI_Rectangle(m_target, Dev(x1), Dev(y1), Dev(x2), Dev(y2));
}

void C1Plot::Polygon(const std::vector<PlotPunkt> &points) {
    std::vector<int32_t> xy;
    xy.reserve(points.size() * 2);
    for (const PlotPunkt &p : points) {
        Widen(p.x, p.y);
        xy.push_back(Dev(p.x));
        xy.push_back(Dev(p.y));
    }
    // Fewer than two points make no outline, but they have still widened the extents.
    if (m_draw && points.size() >= 2)
        GDI_Polygon(m_target, xy.data(), static_cast<int32_t>(points.size()));
    if (m_cad) {
        std::vector<double> world;
        for (const PlotPunkt &p : points) {
            world.push_back(p.x * kWorldPerLogical);
            world.push_back(p.y * kWorldPerLogical);
        }
        topakist_polygon(world.data(), static_cast<int>(points.size()));
    }
}

// An index from 0 to 15 takes its colour from the palette; any other uses the colour passed in.
// The halved diameter is an integer, so 25 is drawn 24 wide.
void C1Plot::Kreis(int x, int y, int diameter, int width, int index, uint32_t colour) {
    const uint32_t c = index >= 0 && index <= 15 ? m_palette.at(static_cast<size_t>(index)) : colour;
    SelectPen(width, -1, c, 1);
    SelectBrush(-1, c);
    const int r = diameter / 2;
    // A positive width draws only the outline: an arc whose start and end points coincide is a
    // full circle in GDI. Width 0 draws a filled disc, and a negative width draws nothing.
    if (width > 0)
        Arc(x - r, y - r, x + r, y + r, x + r, y + r, x + r, y + r);
    else if (width == 0)
        Ellipse(x - r, y - r, x + r, y + r);
    PopPen();
    PopBrush();
}

// Trims the caller's text in place and returns 0 only if nothing is left. With drawing off it
// returns 1 and leaves rect alone, so the box passed in acts as the default size.
int C1Plot::TextRect(std::string &text, PlotBox &rect, uint32_t format) {
    text = plot_trim(text);
    if (text.empty())
        return 0;
    if (!m_draw || m_scale <= 0)
        return 1;
    int32_t r[4] = {Dev(rect.left), Dev(rect.top), Dev(rect.right), Dev(rect.bottom)};
    GDI_DrawTextCalcRect(m_measure, text.c_str(), r, format);
    // Measured in device units and scaled back, so the result fits logical coordinates; the check
    // above keeps m_scale from being zero here.
    rect = PlotBox{plot_trunc(r[0] / m_scale), plot_trunc(r[1] / m_scale), plot_trunc(r[2] / m_scale),
                   plot_trunc(r[3] / m_scale)};
    return 1;
}

// An empty text leaves the start box untouched and so yields 1000, whereas QuietWidth returns 0
// for it.
int C1Plot::TextBreite(const std::string &text, int height) {
    SelectFont(height, 0.0, 0, 0);
    std::string t = text;
    PlotBox r{0, 0, 1000, 1000};
    TextRect(t, r, PLOT_DT_CALCRECT);
    PopFont();
    return r.right - r.left;
}

// Measures without pushing a font on the stack, so a label can be planned while another font is in
// use. With drawing off, any text that is not blank counts as 1000 wide.
int C1Plot::QuietWidth(const std::string &text, int height) {
    std::string t = plot_trim(text);
    if (t.empty())
        return 0;
    if (!m_draw || m_scale <= 0)
        return 1000;
    const int32_t font =
        m_table.at(static_cast<size_t>(Entry(FontEntry(height, 0.0, 0, 0), "nGDI>=MAX_GDI-1", "C1Plot::SelectFont")))
            .object;
    return MeasureWithFont(t, font);
}

int C1Plot::MeasureWithFont(std::string &text, int32_t font) {
    GDI_SelectObject(m_measure, font);
    PlotBox r{0, 0, 1000, 1000};
    TextRect(text, r, PLOT_DT_CALCRECT);
    // Later measurements rely on m_measure still holding the current font.
    if (m_curFont)
        GDI_SelectObject(m_measure, m_curFont);
    return r.right - r.left;
}

// Uses a font created for this one call, so measuring adds nothing to the font table. With drawing
// off the width is 0, not the 1000 of QuietWidth.
int C1Plot::ScratchWidth(const std::string &text, int height) {
    std::string t = plot_trim(text);
    if (t.empty() || !m_draw || m_scale <= 0)
        return 0;
    const int32_t font = CreateGDI(FontEntry(height, 0.0, 0, 0));
    const int width = MeasureWithFont(t, font);
    GDI_DeleteObject(font);
    return width;
}

int C1Plot::TextOut(int x, int y, const std::string &text) {
    // The stack holds indices into m_table, and the angle there is in degrees. An empty stack
    // means horizontal text.
    const double phi =
        m_fontTop >= 0
            ? m_table.at(static_cast<size_t>(m_fontStack.at(static_cast<size_t>(m_fontTop)))).angle * 3.14159 / 180.0
            : 0.0;
    std::string t = text;
    // Starts from an empty box, so with drawing off only the starting point widens the extents.
    PlotBox r{0, 0, 0, 0};
    if (!TextRect(t, r, PLOT_DT_CALCRECT))
        return 0;
    const double w = r.right - r.left, h = r.bottom - r.top;
    const double s = std::sin(phi), c = std::cos(phi);
    // The text box is turned about its starting point. At 90 degrees, w = 400 and h = 100 reach to
    // x + 100 and y - 400, so the text runs upwards.
    const PlotPunkt corners[4] = {{x, y},
                                  {plot_trunc(x + h * s), plot_trunc(y + h * c)},
                                  {plot_trunc(x + h * s + w * c), plot_trunc(y + h * c - w * s)},
                                  {plot_trunc(x + w * c), plot_trunc(y - w * s)}};
    for (const PlotPunkt &p : corners)
        Widen(p.x, p.y);
    if (m_draw)
        GDI_TextOutA(m_target, Dev(x), Dev(y), t.c_str());
    if (m_cad)
        topakist_text(x * kWorldPerLogical, y * kWorldPerLogical, t.c_str());
    return 1;
}

// Returns null when the name is empty, the library or its function is missing, or the bitmap is
// unknown.
std::shared_ptr<PlotBitmap> C1Plot::LoadBitmap(const std::string &name) {
    if (name.empty() || !m_bitmapLib)
        return nullptr;
    const auto get = reinterpret_cast<KESTPlot_GetBitmapFn>(plat::GetProcAddress(m_bitmapLib, "KESTPlot_GetBitmap"));
    if (!get)
        return nullptr;
    // Drops leading blanks. For a name made only of blanks, the minimum turns the failed search
    // into an empty string instead of an exception.
    const std::string trimmed = name.substr(std::min(name.find_first_not_of(' '), name.size()));
    auto bmp = std::make_shared<PlotBitmap>();
    int32_t w = 0, h = 0, d = 0;
    // The first call, without a buffer, only asks for the size; the second fills the rows once
    // they have been allocated.
    const size_t size = get(trimmed.c_str(), &w, &h, &d, nullptr, 0);
    if (size == 0)
        return nullptr;
    bmp->rows.resize(size);
    get(trimmed.c_str(), &w, &h, &d, bmp->rows.data(), bmp->rows.size());
    bmp->width = w;
    bmp->height = h;
    bmp->depth = d;
    return bmp;
}

// With drawing on, a bitmap that cannot be loaded returns false before the CAD output and leaves
// m_LastBitmapRect as it was. With drawing off nothing is loaded, and the rectangle is recorded
// all the same.
bool C1Plot::DrawBitmap(const std::string &name, int x1, int y1, int x2, int y2) {
    if (name.empty())
        return false;
    if (m_draw) {
        const std::shared_ptr<PlotBitmap> bmp = LoadBitmap(name);
        if (!bmp)
            return false;
        const PlotBox d = ToDevice(x1, y1, x2, y2);
        // Width and height are differences of converted corners, so bitmaps sharing an edge in
        // logical units also share it on the device.
        GDI_StretchDIBits(m_target, d.left, d.top, d.right - d.left, d.bottom - d.top, bmp->width, bmp->height,
                          bmp->depth, bmp->rows.data(), bmp->rows.size());
    }
    if (m_cad)
        topakist_bitmap(name.c_str(), x1 * kWorldPerLogical, y1 * kWorldPerLogical, x2 * kWorldPerLogical,
                        y2 * kWorldPerLogical);
    m_LastBitmapRect = C1Rect(x1, y1, x2, y2);
    return true;
}

// Kind 3 draws BITMAP_AUFL3. The result 1 means that the kind and the library were accepted, not
// that the bitmap was found.
int C1Plot::DrawAuflBitmap(int kind, int x1, int y1, int x2, int y2) {
    if (kind < 1 || !m_bitmapLib)
        return 0;
    DrawBitmap("BITMAP_AUFL" + std::to_string(kind), x1, y1, x2, y2);
    return 1;
}

// Objects are kept in the order they are added, and repeated entries are not filtered out.
int C1Plot::AddZeichenObj(int kind, int number, int value, const C1Rect &rect) {
    m_objects.push_back(C1ZeichenObj{rect, kind, number, value});
    return 1;
}
