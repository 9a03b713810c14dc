/*
 * Appends little-endian fields to one growing buffer and frames them as metafile records. A record
 * is opened with Begin, filled field by field and closed with End, which pads it and fills in the
 * size; since only one start position is kept, records cannot nest. FinishMetafile takes a
 * completed body and puts the header before it and the end-of-file record after it.
 */
#include "platform/gdi/EmfRecords.h"

#include <algorithm>
#include <cstring>

namespace kestgdi {

void DeviceBox::Add(int32_t x, int32_t y) {
    if (Empty()) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

// An empty box still holds coordinates such as 0 and -1, so merging it would stretch this box
// towards the origin.
void DeviceBox::Add(const DeviceBox &other) {
    if (other.Empty())
        return;
    Add(other.left, other.top);
    Add(other.right, other.bottom);
}

void EmfRecordWriter::Begin(uint32_t type) {
    m_start = m_bytes.size();
    U32(type);
    U32(0);
}

void EmfRecordWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void EmfRecordWriter::U16(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void EmfRecordWriter::F32(float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    U32(u);
}

void EmfRecordWriter::Box(const DeviceBox &b) {
    I32(b.left);
    I32(b.top);
    I32(b.right);
    I32(b.bottom);
}

void EmfRecordWriter::Bytes(const void *data, size_t size) {
    const auto *p = static_cast<const uint8_t *>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
}

void EmfRecordWriter::Pad() {
    while (m_bytes.size() % 4)
        m_bytes.push_back(0);
}

// Pads before measuring, so the size counts the filler: 8 bytes of type and size plus 6 of data
// give 14, padded to 16, and 16 overwrites the zero that Begin left in the second field.
void EmfRecordWriter::End() {
    Pad();
    const auto size = static_cast<uint32_t>(m_bytes.size() - m_start);
    for (int i = 0; i < 4; ++i)
        m_bytes[m_start + 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
    ++m_records;
}

std::vector<uint8_t> FinishMetafile(const EmfRecordWriter &body, const DeviceBox &bounds, uint16_t handles) {
    constexpr uint32_t kHeaderSize = 108, kEofSize = 20;
    EmfRecordWriter out;
    out.Reserve(kHeaderSize + body.Body().size() + kEofSize);
    out.Begin(kEmrHeader);
    out.Box(bounds);
    DeviceBox frame;
    // Bounds from 10 to 50 give a frame from 250 to 1250, that is 2.5 to 12.5 mm. Empty bounds
    // leave the frame empty too.
    if (!bounds.Empty())
        frame = DeviceBox{bounds.left * kFramePerDeviceUnit, bounds.top * kFramePerDeviceUnit,
                          bounds.right * kFramePerDeviceUnit, bounds.bottom * kFramePerDeviceUnit};
    out.Box(frame);
    out.U32(0x464D4520); // " EMF"
    out.U32(0x00010000);
    // Size and record count cover the whole file, so the body must be complete by now; the 2 added
    // are the header and the end-of-file record.
    out.U32(static_cast<uint32_t>(kHeaderSize + body.Body().size() + kEofSize));
    out.U32(static_cast<uint32_t>(body.Records() + 2));
    out.U16(handles);
    out.U16(0);
    out.U32(0); // no description
    out.U32(0);
    out.U32(0); // no palette
    out.I32(kDeviceWidthPx);
    out.I32(kDeviceHeightPx);
    out.I32(kDeviceWidthMm);
    out.I32(kDeviceHeightMm);
    out.U32(0); // no pixel format
    out.U32(0);
    out.U32(0); // no OpenGL
    out.I32(kDeviceWidthMm * 1000);
    out.I32(kDeviceHeightMm * 1000);
    out.End();
    out.Bytes(body.Body().data(), body.Body().size());
    out.Begin(kEmrEof);
    out.U32(0);
    out.U32(16);
    out.U32(kEofSize);
    out.End();
    return out.Take();
}

} // namespace kestgdi
