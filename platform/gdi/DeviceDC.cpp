#include "platform/gdi/DeviceDC.h"

#include "platform/gdi/CodePoint.h"
#include "platform/gdi/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestgdi {

namespace {

constexpr uint32_t kPsGeometric = 0x00010000;
constexpr uint32_t kPsDash = 1;
constexpr uint32_t kPsNull = 5;

// Characters of a Windows-1252 text as UTF-16 code units (every CP1252 character lies in the BMP).
std::vector<uint16_t> Utf16(const std::string &cp1252) {
    std::vector<uint16_t> out;
    for (char c : cp1252) {
        const uint32_t cp = CodePointOf(static_cast<unsigned char>(c));
        out.push_back(static_cast<uint16_t>(cp));
    }
    return out;
}

// The font every context starts with; one object for the whole process, never deleted.
int32_t DefaultFont() {
    static const int32_t token = [] {
        GdiObject f;
        f.kind = ObjectKind::Font;
        f.height = 16;
        return AddObject(f);
    }();
    return token;
}

int32_t Clamp(double v) {
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

} // namespace

DeviceDC::DeviceDC(std::string fileName) : m_fileName(std::move(fileName)) {
    // Every reader then draws what GDI draws by default: white brush, black pen, a default font, text at the top
    // left.
    Select(StockToken(kStockWhiteBrush));
    Select(StockToken(kStockBlackPen));
    Select(DefaultFont());
    m_out.Begin(kEmrSetTextAlign);
    m_out.U32(0);
    m_out.End();
}

int32_t DeviceDC::IndexFor(int32_t token, const GdiObject &o) {
    if (o.stockId >= 0)
        return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(o.stockId));
    const auto it = m_handles.find(token);
    if (it != m_handles.end())
        return static_cast<int32_t>(it->second);
    uint32_t index = 1;
    while (index < m_used.size() && m_used[index])
        ++index;
    if (index == m_used.size())
        m_used.push_back(true);
    else
        m_used[index] = true;
    m_handles[token] = index;
    WriteCreate(index, o);
    return static_cast<int32_t>(index);
}

void DeviceDC::WriteCreate(uint32_t index, const GdiObject &o) {
    if (o.kind == ObjectKind::Pen) {
        const bool dashed = o.penStyle == 1;
        if (o.penWidth > 1) {
            // A wide pen as a geometric pen, so readers that draw cosmetic pens one pixel wide see its width; GDI
            // draws a wide dashed pen solid, and so does this record.
            m_out.Begin(kEmrExtCreatePen);
            m_out.U32(index);
            m_out.U32(0);
            m_out.U32(0);
            m_out.U32(0);
            m_out.U32(0);
            m_out.U32(kPsGeometric);
            m_out.U32(static_cast<uint32_t>(o.penWidth));
            m_out.U32(0); // solid brush
            m_out.U32(o.color);
            m_out.U32(0);
            m_out.U32(0);
            m_out.End();
            return;
        }
        m_out.Begin(kEmrCreatePen);
        m_out.U32(index);
        m_out.U32(o.penStyle == 5 ? kPsNull : dashed ? kPsDash : 0u);
        m_out.I32(std::max(o.penWidth, 0));
        m_out.I32(0);
        m_out.U32(o.color);
        m_out.End();
    } else if (o.kind == ObjectKind::Brush) {
        m_out.Begin(kEmrCreateBrushIndirect);
        m_out.U32(index);
        m_out.U32(o.nullBrush ? 1u : 0u);
        m_out.U32(o.color);
        m_out.U32(0);
        m_out.End();
    } else {
        m_out.Begin(kEmrExtCreateFontIndirectW);
        m_out.U32(index);
        // LOGFONTW with the character height, so readers that take |height| as the em size draw the cell GDI draws.
        m_out.I32(-PixelsPerEm(o.height));
        m_out.I32(0);
        m_out.I32(o.escapement);
        m_out.I32(o.escapement);
        m_out.I32(o.weight);
        m_out.U8(0);
        m_out.U8(o.underline ? 1 : 0);
        m_out.U8(0);
        m_out.U8(0); // ANSI character set
        m_out.U8(0);
        m_out.U8(0);
        m_out.U8(0);
        m_out.U8(0);
        for (size_t i = 0; i < 32; ++i)
            m_out.U16(i < o.face.size() ? static_cast<uint16_t>(static_cast<unsigned char>(o.face[i])) : 0);
        // full name, style, version, style size, match, reserved, vendor, culture, panose: all zero
        for (int i = 0; i < (320 - 92) / 4; ++i)
            m_out.U32(0);
        m_out.End();
    }
}

int32_t DeviceDC::Select(int32_t token) {
    const auto o = FindObject(token);
    if (!o || m_closed)
        return 0;
    const int32_t index = IndexFor(token, *o);
    m_out.Begin(kEmrSelectObject);
    m_out.I32(index);
    m_out.End();
    int32_t previous = 0;
    if (o->kind == ObjectKind::Pen) {
        previous = m_pen;
        m_pen = token;
        m_penObj = *o;
    } else if (o->kind == ObjectKind::Brush) {
        previous = m_brush;
        m_brush = token;
    } else {
        previous = m_font;
        m_font = token;
        m_fontObj = *o;
    }
    return previous;
}

bool DeviceDC::Forget(int32_t token) {
    const auto it = m_handles.find(token);
    if (it == m_handles.end() || m_closed)
        return false;
    m_out.Begin(kEmrDeleteObject);
    m_out.U32(it->second);
    m_out.End();
    m_used[it->second] = false;
    m_handles.erase(it);
    return true;
}

void DeviceDC::Widen(int32_t x, int32_t y) {
    // Half the pen width, at least one unit, so a stroke on the edge of the picture is not cut in half.
    const int32_t half = m_penObj.penStyle == 5 ? 0 : (std::max(m_penObj.penWidth, 1) + 1) / 2;
    m_bounds.Add(x - half, y - half);
    m_bounds.Add(x + half, y + half);
}

void DeviceDC::WidenBox(int32_t l, int32_t t, int32_t r, int32_t b) {
    Widen(std::min(l, r), std::min(t, b));
    Widen(std::max(l, r) - 1, std::max(t, b) - 1);
}

void DeviceDC::MoveTo(int32_t x, int32_t y) {
    m_out.Begin(kEmrMoveToEx);
    m_out.I32(x);
    m_out.I32(y);
    m_out.End();
    m_x = x;
    m_y = y;
}

void DeviceDC::LineTo(int32_t x, int32_t y) {
    m_out.Begin(kEmrLineTo);
    m_out.I32(x);
    m_out.I32(y);
    m_out.End();
    Widen(m_x, m_y);
    Widen(x, y);
    m_x = x;
    m_y = y;
}

void DeviceDC::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    m_out.Begin(kEmrRectangle);
    m_out.Box(DeviceBox{l, t, r, b});
    m_out.End();
    WidenBox(l, t, r, b);
}

void DeviceDC::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    m_out.Begin(kEmrEllipse);
    m_out.Box(DeviceBox{l, t, r, b});
    m_out.End();
    WidenBox(l, t, r, b);
}

void DeviceDC::Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys, int32_t xe, int32_t ye) {
    if (xs == xe && ys == ye) {
        // Equal start and end directions make GDI draw the whole outline; some readers draw nothing for such an
        // arc, so it is written as an ellipse with the hollow brush: the same picture everywhere.
        const int32_t brush = m_brush;
        m_out.Begin(kEmrSelectObject);
        m_out.U32(0x80000000u | static_cast<uint32_t>(kStockNullBrush));
        m_out.End();
        Ellipse(l, t, r, b);
        if (const auto o = FindObject(brush)) {
            m_out.Begin(kEmrSelectObject);
            m_out.I32(IndexFor(brush, *o));
            m_out.End();
        }
        return;
    }
    m_out.Begin(kEmrArc);
    m_out.Box(DeviceBox{l, t, r, b});
    m_out.I32(xs);
    m_out.I32(ys);
    m_out.I32(xe);
    m_out.I32(ye);
    m_out.End();
    WidenBox(l, t, r, b);
}

bool DeviceDC::Polygon(const int32_t *xy, int32_t count) {
    if (!xy || count < 2)
        return false;
    DeviceBox box;
    for (int32_t i = 0; i < count; ++i)
        box.Add(xy[2 * i], xy[2 * i + 1]);
    m_out.Begin(kEmrPolygon);
    m_out.Box(box);
    m_out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < 2 * count; ++i)
        m_out.I32(xy[i]);
    m_out.End();
    for (int32_t i = 0; i < count; ++i)
        Widen(xy[2 * i], xy[2 * i + 1]);
    return true;
}

bool DeviceDC::TextOut(int32_t x, int32_t y, const std::string &cp1252) {
    if (cp1252.empty())
        return false;
    const int32_t h = CellHeight(m_fontObj.height);
    const bool bold = m_fontObj.weight >= 600;
    const int32_t w = TextWidth(cp1252, m_fontObj.height, bold);
    const double phi = m_fontObj.escapement / 10.0 * 3.14159265358979 / 180.0;
    const double s = std::sin(phi), c = std::cos(phi);
    DeviceBox box;
    const double px[4] = {0.0, h * s, h * s + w * c, w * c};
    const double py[4] = {0.0, h * c, h * c - w * s, -w * s};
    for (int i = 0; i < 4; ++i)
        box.Add(Clamp(std::floor(x + px[i])), Clamp(std::floor(y + py[i])));
    for (int i = 0; i < 4; ++i)
        box.Add(Clamp(std::ceil(x + px[i])), Clamp(std::ceil(y + py[i])));

    const std::vector<uint16_t> text = Utf16(cp1252);
    m_out.Begin(kEmrExtTextOutW);
    m_out.Box(box);
    m_out.U32(1); // compatible graphics mode
    m_out.F32(0.0f);
    m_out.F32(0.0f);
    m_out.I32(x);
    m_out.I32(y);
    m_out.U32(static_cast<uint32_t>(text.size()));
    const uint32_t offString = 76;
    const uint32_t stringBytes = static_cast<uint32_t>((text.size() * 2 + 3) / 4 * 4);
    m_out.U32(offString);
    m_out.U32(0);                       // no options
    m_out.Box(DeviceBox{0, 0, -1, -1}); // no clipping rectangle
    m_out.U32(offString + stringBytes);
    for (uint16_t u : text)
        m_out.U16(u);
    m_out.Pad();
    // The advances along the baseline, so readers place every character where the measuring put it.
    for (char ch : cp1252)
        m_out.I32(CharWidth(static_cast<unsigned char>(ch), m_fontObj.height, bold));
    m_out.End();
    m_bounds.Add(box);
    return true;
}

int32_t DeviceDC::SetBkMode(int32_t mode) {
    const int32_t previous = m_bkMode;
    m_bkMode = mode;
    m_out.Begin(kEmrSetBkMode);
    m_out.I32(mode);
    m_out.End();
    return previous;
}

int32_t DeviceDC::SetROP2(int32_t mode) {
    const int32_t previous = m_rop2;
    m_rop2 = mode;
    return previous;
}

int32_t DeviceDC::CalcTextRect(const std::string &cp1252, int32_t rect[4], uint32_t format) const {
    const int32_t w = TextWidth(cp1252, m_fontObj.height, m_fontObj.weight >= 600);
    const int32_t h = cp1252.empty() ? 0 : CellHeight(m_fontObj.height);
    if (format & 0x1u) {
        const int64_t middle = (static_cast<int64_t>(rect[0]) + rect[2]) / 2;
        rect[0] = static_cast<int32_t>(middle - w / 2);
        rect[2] = rect[0] + w;
    } else if (format & 0x2u) {
        rect[0] = rect[2] - w;
    } else {
        rect[2] = rect[0] + w;
    }
    rect[3] = rect[1] + h;
    return h;
}

namespace {

// A bitmap of at most 256 colours as palette indices (1, 4 or 8 bits a pixel, the colours in the order they first
// appear): the palette's RGBQUADs and the rows, each padded to whole 32-bit words. Empty when the bitmap has more
// colours, or when the indexed form takes no fewer bytes than the rows of 24 bits.
struct Indiziert {
    uint16_t tiefe = 0;
    std::vector<uint32_t> farben;
    std::vector<uint8_t> zeilen;
};

Indiziert MitPalette(int32_t srcW, int32_t srcH, const uint8_t *rows, size_t stride) {
    Indiziert b;
    const size_t w = static_cast<size_t>(srcW), h = static_cast<size_t>(srcH);
    std::vector<uint8_t> index(w * h);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            const uint8_t *p = rows + y * stride + 3 * x;
            const uint32_t farbe = p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
            size_t i = 0;
            while (i < b.farben.size() && b.farben[i] != farbe)
                ++i;
            if (i == b.farben.size()) {
                if (i == 256)
                    return {};
                b.farben.push_back(farbe);
            }
            index[y * w + x] = static_cast<uint8_t>(i);
        }
    b.tiefe = b.farben.size() <= 2 ? 1 : b.farben.size() <= 16 ? 4 : 8;
    const size_t zeile = (w * b.tiefe + 31) / 32 * 4;
    if (4 * b.farben.size() + zeile * h >= stride * h)
        return {};
    b.zeilen.assign(zeile * h, 0);
    const size_t proByte = 8 / b.tiefe;
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            const unsigned verschiebung = static_cast<unsigned>((proByte - 1 - x % proByte) * b.tiefe);
            b.zeilen[y * zeile + x / proByte] |= static_cast<uint8_t>(index[y * w + x] << verschiebung);
        }
    return b;
}

} // namespace

bool DeviceDC::StretchDib(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, int32_t depth,
                          const uint8_t *rows, size_t size) {
    if (!rows || srcW <= 0 || srcH <= 0 || depth != 24)
        return false;
    const size_t stride = (static_cast<size_t>(srcW) * 3 + 3) / 4 * 4;
    if (size < stride * static_cast<size_t>(srcH))
        return false;
    // A symbol of few colours takes a palette: the picture is the same pixel for pixel in a fraction of the bytes.
    const Indiziert indiziert = MitPalette(srcW, srcH, rows, stride);
    const bool palette = indiziert.tiefe != 0;
    const uint32_t bits = static_cast<uint32_t>(palette ? indiziert.zeilen.size() : stride * static_cast<size_t>(srcH));
    const uint32_t farben = static_cast<uint32_t>(indiziert.farben.size());
    DeviceBox box;
    box.Add(std::min(x, x + w), std::min(y, y + h));
    box.Add(std::max(x, x + w) - 1, std::max(y, y + h) - 1);
    constexpr uint32_t kFixed = 80, kHeader = 40;
    const uint32_t info = kHeader + 4 * farben;
    m_out.Begin(kEmrStretchDIBits);
    m_out.Box(box);
    m_out.I32(x);
    m_out.I32(y);
    m_out.I32(0);
    m_out.I32(0);
    m_out.I32(srcW);
    m_out.I32(srcH);
    m_out.U32(kFixed);
    m_out.U32(info);
    m_out.U32(kFixed + info);
    m_out.U32(bits);
    m_out.U32(0);          // colours are RGB values
    m_out.U32(0x00CC0020); // copy
    m_out.I32(w);
    m_out.I32(h);
    m_out.U32(kHeader); // BITMAPINFOHEADER
    m_out.I32(srcW);
    m_out.I32(srcH);
    m_out.U16(1);
    m_out.U16(palette ? indiziert.tiefe : 24);
    m_out.U32(0);
    m_out.U32(bits);
    m_out.I32(0);
    m_out.I32(0);
    m_out.U32(farben);
    m_out.U32(0);
    for (const uint32_t f : indiziert.farben)
        m_out.U32(f);
    m_out.Bytes(palette ? indiziert.zeilen.data() : rows, bits);
    m_out.End();
    m_bounds.Add(box);
    return true;
}

std::vector<uint8_t> DeviceDC::Close() {
    m_closed = true;
    uint16_t handles = static_cast<uint16_t>(std::min<size_t>(m_used.size(), 0xFFFF));
    return FinishMetafile(m_out, m_bounds, handles);
}

} // namespace kestgdi
