// The engine's set-up, its table of pens, brushes and fonts and the selection stacks.
#include "plot/C1Plot.h"

#include "platform/DynamicLoading.h"
#include "platform/gdi/kestgdi.h"
#include "plot/PlotFarben.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <cmath>

// Two entries are equal when they would create the same object, so only the fields their kind uses
// are compared and the object token is left out. An entry with any other kind, such as 0, equals
// nothing, not even itself.
bool GdiEintrag::IsEqual(const GdiEintrag &o) const {
    if (kind != o.kind)
        return false;
    switch (kind) {
    case -1:
    case -2:
        return stockId == o.stockId;
    case 1:
        return penWidth == o.penWidth && colour == o.colour && solid == o.solid;
    case 2:
        return colour == o.colour && bitmap == o.bitmap;
    case 3:
        return fontHeight == o.fontHeight && bold == o.bold && underline == o.underline && is_equal_rel(angle, o.angle);
    default:
        return false;
    }
}

// The result of Init is dropped here, so a caller learns from IsSetUp whether the sizes and the
// target were accepted.
C1Plot::C1Plot(int32_t target, double worldW, double worldH, int picW, int picH, double factor, double textSize,
               double lineWidth, int draw, int cad, int sizeMode, int mapMode) {
    m_placed.Reset(MAX_RECT);
    Init(target, worldW, worldH, picW, picH, factor, textSize, lineWidth, draw, cad, sizeMode, mapMode);
}

C1Plot::~C1Plot() {
    FreeResources();
}

void C1Plot::FreeResources() {
    if (m_bitmapLib) {
        plat::FreeLibrary(m_bitmapLib);
        m_bitmapLib = nullptr;
    }
    for (int i = 0; i <= m_lastIndex; ++i) {
        const GdiEintrag &e = m_table.at(static_cast<size_t>(i));
        // Only kinds above 0 were created for this table. The negative kinds are stock objects,
        // which belong to the system and must not be deleted.
        if (e.kind > 0 && e.object)
            GDI_DeleteObject(e.object);
    }
    m_lastIndex = -1;
    if (m_measure) {
        // The measuring context is a metafile still being recorded. Closing it yields the metafile
        // handle, and that handle is what gets deleted.
        GDI_DeleteMetafile(GDI_CloseEnhMetaFile(m_measure));
        m_measure = 0;
    }
}

int C1Plot::Init(int32_t target, double worldW, double worldH, int picW, int picH, double factor, double textSize,
                 double lineWidth, int draw, int cad, int sizeMode, int mapMode) {
    if (target == 0)
        return 0;
    // Complete the sizes first: a picture without extent leaves the engine without set-up, as a target without
    // device handle does, instead of dividing by zero below.
    double ww = worldW, wh = worldH;
    long long pw = picW, ph = picH;
    // A missing side follows from the other three sizes: world width 10 with a 200 by 100 picture
    // gives the world height 100 * 10 / 200 = 5.
    if (wh <= 0 && pw != 0)
        wh = static_cast<double>(ph) * ww / static_cast<double>(pw);
    if (ww <= 0 && ph != 0)
        ww = static_cast<double>(pw) * wh / static_cast<double>(ph);
    if (pw <= 0 && wh != 0)
        pw = plot_trunc(static_cast<double>(ph) * ww / wh);
    if (ph <= 0 && ww != 0)
        ph = plot_trunc(static_cast<double>(pw) * wh / ww);
    // The negated comparisons also reject NaN. No member has changed up to here, so a refused call
    // keeps whatever an earlier Init set up.
    if (!(ww > 0) || !(wh > 0) || pw <= 0 || ph <= 0 || !std::isfinite(ww) || !std::isfinite(wh))
        return 0;

    // The count starts at -1, so the first accepted call makes it 0, the value at which InitGDI
    // loads the palette and the bitmap library. It has to rise before InitGDI runs.
    ++m_setUpCount;
    m_target = target;
    m_draw = draw;
    m_cad = cad;
    m_sizeMode = sizeMode;
    m_placed.Reset(MAX_RECT);
    m_objects.clear();
    for (C1Rect &r : m_work)
        r.Reset();
    for (PlotBox &b : m_labelBoxes)
        b = PlotBox{};
    if (textSize <= 0)
        textSize = 4.0;
    if (lineWidth <= 0)
        lineWidth = 1.0;
    // InitGDI reads m_draw and m_target, so both are set above. It also resets the logical size to
    // 10000, which is why the real size is computed only afterwards.
    InitGDI();
    (void)mapMode; // the device contexts of this system keep their mapping; -1 is what every caller passes

    // The longer side (in world units per picture unit) gets t = 10000 steps per world unit.
    const bool widthGoverns = ww / static_cast<double>(pw) >= wh / static_cast<double>(ph);
    // World 10 by 5 on a 200 by 100 picture gives t = 100000, a logical size of 100000 by 50000
    // and a scale of 0.01. The governing side thus spans about 1000 device units whatever the
    // world size. The default text size 4 becomes 100000 * 4 / 200 = 2000 logical units.
    const int t = plot_trunc((widthGoverns ? ww : wh) * 10000.0);
    const long long major = widthGoverns ? pw : ph, minor = widthGoverns ? ph : pw;
    (widthGoverns ? m_logW : m_logH) = t;
    (widthGoverns ? m_logH : m_logW) = plot_mul_div(t, minor, major);
    const double text = static_cast<double>(t) * textSize / static_cast<double>(major);
    const double line = static_cast<double>(t) * lineWidth / static_cast<double>(major);
    m_scale = t != 0 ? 1000.0 / t : 0.0;
    m_textHeight = plot_trunc(text);
    m_lineWidth = plot_trunc(line);
    // Mode 1 scales text and lines with the picture width relative to 160, so a width of 320
    // doubles them. A higher mode is itself the factor: 3 triples them.
    if (sizeMode == 1) {
        m_textHeight = plot_mul_div(m_textHeight, pw, 160);
        m_lineWidth = plot_mul_div(m_lineWidth, pw, 160);
    } else if (sizeMode > 1) {
        m_textHeight = plot_mul_div(m_textHeight, sizeMode, 1);
        m_lineWidth = plot_mul_div(m_lineWidth, sizeMode, 1);
    }
    m_factor = factor;
    m_setUp = true;
    return 1;
}

int C1Plot::InitGDI() {
    if (m_setUpCount == 0) {
        std::array<int, 16> fourth{};
        plot_read_farben(fourth, m_palette);
        m_bitmapLib = plat::LoadLibrary("KESTPlot.dll");
    }
    m_logW = m_logH = 10000;
    // A repeated set-up empties the table and the stacks together, because the stacks hold table
    // indices that would otherwise point at deleted objects.
    for (int i = 0; i <= m_lastIndex; ++i) {
        const GdiEintrag &e = m_table.at(static_cast<size_t>(i));
        if (e.kind > 0 && e.object)
            GDI_DeleteObject(e.object);
    }
    m_lastIndex = -1;
    m_penTop = m_brushTop = m_fontTop = -1;
    m_curPen = m_curBrush = m_curFont = 0;
    // Colours carry red in the lowest byte, then green, then blue, so this is red 181, green 218,
    // blue 255.
    m_fill1 = 181 | 218 << 8 | 255u << 16;
    m_fill2 = 230 | 242 << 8 | 255u << 16;
    if (m_draw) {
        if (!m_measure)
            m_measure = GDI_CreateEnhMetaFile(nullptr);
        GDI_SetBkMode(m_measure, GDI_TRANSPARENT);
        GDI_SetBkMode(m_target, GDI_TRANSPARENT);
    }
    // The minima start above the maxima, which marks an empty range as long as nothing has been
    // drawn.
    m_extents[0] = m_extents[2] = 100000;
    m_extents[1] = m_extents[3] = -100000;
    return 1;
}

int32_t C1Plot::CreateGDI(const GdiEintrag &e) const {
    switch (e.kind) {
    case -1:
        // The white pen stands in for the null pen. The entry keeps the stock id asked for, so a
        // later request for the null pen still finds it.
        return GDI_GetStockObject(e.stockId == PLOT_NULL_PEN ? PLOT_WHITE_PEN : e.stockId);
    case -2:
        return GDI_GetStockObject(e.stockId);
    case 1:
        return GDI_CreatePen(e.solid ? GDI_PS_SOLID : GDI_PS_DASH, e.penWidth, e.colour);
    case 2:
        // A pattern brush has no caller; such a brush draws solid.
        return GDI_CreateSolidBrush(e.colour);
    case 3: {
        // Text at 180 degrees would stand upside down, so it is created upright. GDI takes the
        // angle in tenths of a degree: 45 becomes 450.
        const double angle = is_equal_rel(e.angle, 180.0) ? 0.0 : e.angle;
        return GDI_CreateFont(e.fontHeight, plot_trunc(angle * 10.0), e.bold ? 700 : 400, e.underline, "Arial");
    }
    default:
        return 0;
    }
}

void C1Plot::MakeCurrent(int index, Stack stack) {
    const GdiEintrag &e = m_table.at(static_cast<size_t>(index));
    if (stack == Stack::Pen)
        m_curPen = e.object;
    else if (stack == Stack::Brush)
        m_curBrush = e.object;
    else
        m_curFont = e.object;
    if (m_draw) {
        GDI_SelectObject(m_target, e.object);
        // The measuring context gets the same font, so that texts are measured with the font they
        // are drawn in.
        if (stack == Stack::Font)
            GDI_SelectObject(m_measure, e.object);
    }
}

void C1Plot::Push(Stack stack, int index, const char *stackFull, const char *where) {
    int &top = stack == Stack::Pen ? m_penTop : stack == Stack::Brush ? m_brushTop : m_fontTop;
    std::vector<int> &s = stack == Stack::Pen ? m_penStack : stack == Stack::Brush ? m_brushStack : m_fontStack;
    // The check comes before the stack changes, so a throw leaves it as it was. The highest usable
    // position is MAX_GDI - 1.
    if (top + 1 >= MAX_GDI)
        throw C1Exception(stackFull, where, "debug");
    ++top;
    s.at(static_cast<size_t>(top)) = index;
}

// Reuses an equal entry or appends a new one. Entries are not removed one by one, so an index
// stays valid until the whole table is reset. The full table is reported before an object is
// created, so none is left without an owner.
int C1Plot::Entry(const GdiEintrag &wanted, const char *tableFull, const char *where) {
    for (int i = 0; i <= m_lastIndex; ++i)
        if (m_table.at(static_cast<size_t>(i)).IsEqual(wanted))
            return i;
    if (m_lastIndex >= MAX_GDI - 1)
        throw C1Exception(tableFull, where, "debug");
    GdiEintrag e = wanted;
    e.object = CreateGDI(e);
    m_table.at(static_cast<size_t>(++m_lastIndex)) = e;
    return m_lastIndex;
}

// The entry is pushed before it becomes current, so a full stack throws while the previous
// selection is still in force.
int32_t C1Plot::Select(const GdiEintrag &wanted, Stack stack, const char *tableFull, const char *stackFull,
                       const char *where) {
    const int found = Entry(wanted, tableFull, where);
    Push(stack, found, stackFull, where);
    MakeCurrent(found, stack);
    return m_table.at(static_cast<size_t>(found)).object;
}

int32_t C1Plot::SelectPen(int width, int index, uint32_t colour, int solid) {
    GdiEintrag e;
    e.kind = 1;
    // The width is converted before the table search, so widths that truncate to the same device
    // value share one pen: at scale 0.01 both 250 and 299 become 2. With drawing off the logical
    // width is kept.
    e.penWidth = m_draw ? Dev(width) : width;
    // A palette index from 0 to 15 takes precedence over the colour. Callers pass an index outside
    // that range, such as -1, to use their own colour.
    e.colour = index >= 0 && index <= 15 ? m_palette.at(static_cast<size_t>(index)) : colour;
    e.solid = solid;
    return Select(e, Stack::Pen, "nGDI>=MAX_GDI-1", "iPenStack>=MAX_GDI", "C1Plot::SelectPen");
}

int32_t C1Plot::SelectBrush(int index, uint32_t colour, int bitmap) {
    GdiEintrag e;
    e.kind = 2;
    e.colour = index >= 0 && index <= 15 ? m_palette.at(static_cast<size_t>(index)) : colour;
    e.bitmap = bitmap;
    return Select(e, Stack::Brush, "nGDIk>=MAX_GDI-1", "iBrushStack>=MAX_GDI", "C1Plot::SelectBrush");
}

GdiEintrag C1Plot::FontEntry(int height, double angle, int bold, int underline) const {
    GdiEintrag e;
    e.kind = 3;
    // Unlike the pen width, the height is converted even when drawing is off.
    e.fontHeight = Dev(height);
    e.angle = angle;
    e.bold = bold;
    e.underline = static_cast<unsigned char>(underline);
    return e;
}

int32_t C1Plot::SelectFont(int height, double angle, int bold, int underline) {
    return Select(FontEntry(height, angle, bold, underline), Stack::Font, "nGDI>=MAX_GDI-1", "iFontStack>=MAX_GDI",
                  "C1Plot::SelectFont");
}

int32_t C1Plot::SelectStockBrush(int stockId) {
    GdiEintrag e;
    e.kind = -2;
    e.stockId = stockId;
    return Select(e, Stack::Brush, "nGDI>=MAX_GDI-1", "iBrushStack>=MAX_GDI", "C1Plot::SelectStockBrush");
}

int32_t C1Plot::SelectStockPen2(int stockId) {
    GdiEintrag e;
    e.kind = -1;
    e.stockId = stockId;
    return Select(e, Stack::Pen, "nGDI>=MAX_GDI-1", "iPenStack>=MAX_GDI", "C1Plot::SelectStockPen2");
}

int32_t C1Plot::SelectBrushTyp(int type) {
    uint32_t colour = 0;
    if (m_sizeMode >= 1)
        colour = type == 1 ? m_fill1 : type == 2 ? m_fill2 : static_cast<uint32_t>(type);
    if (colour != 0)
        return SelectBrush(-1, colour);
    return SelectBrush(type == 1 ? 8 : 14, 0);
}

int32_t C1Plot::Pop(Stack stack) {
    int &top = stack == Stack::Pen ? m_penTop : stack == Stack::Brush ? m_brushTop : m_fontTop;
    const std::vector<int> &s = stack == Stack::Pen ? m_penStack : stack == Stack::Brush ? m_brushStack : m_fontStack;
    // The bottom selection cannot be popped. After selecting A and then B, the first pop makes A
    // current again, and a second returns 0 and leaves A selected. The popped object stays in the
    // table for reuse.
    if (top < 1)
        return 0;
    --top;
    const int index = s.at(static_cast<size_t>(top));
    MakeCurrent(index, stack);
    return m_table.at(static_cast<size_t>(index)).object;
}

int32_t C1Plot::PopPen() {
    return Pop(Stack::Pen);
}

int32_t C1Plot::PopBrush() {
    return Pop(Stack::Brush);
}

int32_t C1Plot::PopFont() {
    return Pop(Stack::Font);
}
