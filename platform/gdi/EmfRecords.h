#pragma once
// Builds the records of an enhanced metafile in device units, byte for byte as the format lays them out: every
// value little-endian, every record a multiple of four bytes. No clock, path or description goes in, so the bytes
// depend on the drawing calls alone.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestgdi {

struct DeviceBox {
    int32_t left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty while right < left
    bool Empty() const { return right < left || bottom < top; }
    void Add(int32_t x, int32_t y);
    void Add(const DeviceBox &other);
};

// EMF record types used here.
enum EmfType : uint32_t {
    kEmrHeader = 1,
    kEmrPolygon = 3,
    kEmrEof = 14,
    kEmrSetBkMode = 18,
    kEmrSetTextAlign = 22,
    kEmrMoveToEx = 27,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrArc = 45,
    kEmrLineTo = 54,
    kEmrStretchDIBits = 81,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
    kEmrExtCreatePen = 95,
};

// The reference device of every drawing: 0.25 mm per device unit, so the frame in 0.01 mm is 25 times the bounds.
inline constexpr int32_t kDeviceWidthPx = 1600;
inline constexpr int32_t kDeviceHeightPx = 1200;
inline constexpr int32_t kDeviceWidthMm = 400;
inline constexpr int32_t kDeviceHeightMm = 300;
inline constexpr int32_t kFramePerDeviceUnit = 25;

class EmfRecordWriter {
public:
    void Begin(uint32_t type);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U16(uint16_t v);
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void F32(float v);
    void Box(const DeviceBox &b);
    void Bytes(const void *data, size_t size);
    void Pad(); // zero bytes up to a multiple of four
    void End(); // writes the record's size
    size_t Records() const { return m_records; }
    const std::vector<uint8_t> &Body() const { return m_bytes; }
    void Reserve(size_t size) { m_bytes.reserve(size); }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_start = 0;
    size_t m_records = 0;
};

// The whole metafile: the header (bounds and frame from everything drawn), the body and the end-of-file record.
std::vector<uint8_t> FinishMetafile(const EmfRecordWriter &body, const DeviceBox &bounds, uint16_t handles);

} // namespace kestgdi
