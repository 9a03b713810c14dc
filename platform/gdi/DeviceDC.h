#pragma once
// A drawing into a new enhanced metafile in device units (the plot engine's drawings and its measuring context):
// no frame is given, the mapping stays as it is, and the header's bounds and frame are set at the close from
// everything drawn, texts by their rotated measured boxes.
#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/GdiObjects.h"

#include <map>
#include <string>
#include <vector>

namespace kestgdi {

class DeviceDC {
public:
    // fileName (UTF-8) may be empty: the metafile then lives in memory only.
    explicit DeviceDC(std::string fileName);

    // The previous object of the same kind, 0 when the object is unknown.
    int32_t Select(int32_t token);
    // Writes the deletion of an object this context created a record for; true when it did.
    bool Forget(int32_t token);

    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    void Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys, int32_t xe, int32_t ye);
    bool Polygon(const int32_t *xy, int32_t count);
    bool TextOut(int32_t x, int32_t y, const std::string &cp1252);
    int32_t SetBkMode(int32_t mode);
    int32_t SetROP2(int32_t mode);
    int32_t GetROP2() const { return m_rop2; }
    // DrawText with the calculate-rectangle format: rect (left, top, right, bottom) gets the text's size;
    // 0x1 centres it on the rectangle's middle, 0x2 keeps its right edge. Answers the height.
    int32_t CalcTextRect(const std::string &cp1252, int32_t rect[4], uint32_t format) const;
    bool StretchDib(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, int32_t depth,
                    const uint8_t *rows, size_t size);

    // The metafile's bytes; the context draws no more.
    std::vector<uint8_t> Close();
    const std::string &FileName() const { return m_fileName; }

private:
    int32_t IndexFor(int32_t token, const GdiObject &o);
    void WriteCreate(uint32_t index, const GdiObject &o);
    void Widen(int32_t x, int32_t y); // adds a point of a stroke, with the pen's half width
    void WidenBox(int32_t l, int32_t t, int32_t r, int32_t b);

    std::string m_fileName;
    EmfRecordWriter m_out;
    DeviceBox m_bounds;
    std::map<int32_t, uint32_t> m_handles; // object token -> EMF object index
    std::vector<bool> m_used{true};        // index 0 is the metafile itself
    int32_t m_pen = 0, m_brush = 0, m_font = 0;
    GdiObject m_penObj, m_fontObj;
    int32_t m_x = 0, m_y = 0;
    int32_t m_bkMode = 2; // opaque
    int32_t m_rop2 = 13;  // copy pen
    bool m_closed = false;
};

} // namespace kestgdi
