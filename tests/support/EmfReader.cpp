#include "tests/support/EmfReader.h"

#include "platform/gdi/kestgdi.h"

#include <cctype>
#include <stdexcept>

namespace emftest {

namespace {

// Reads little-endian whatever the host's byte order: 20 45 4D 46 gives 0x464D4520. Each byte is
// widened to unsigned before the shift, because a byte of 0x80 or more shifted by 24 would not fit
// a signed int.
uint32_t U32(const std::vector<uint8_t> &b, size_t at) {
    if (at + 4 > b.size())
        throw std::runtime_error("read past the end at " + std::to_string(at));
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t U16(const std::vector<uint8_t> &b, size_t at) {
    if (at + 2 > b.size())
        throw std::runtime_error("read past the end");
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Encodes each 16-bit unit on its own, in one, two or three bytes by its size. 0x00E4 takes the
// middle branch and gives C3 A4.
std::string Utf8(const std::vector<uint16_t> &u) {
    std::string out;
    for (uint16_t c : u) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Box BoxAt(const Record &r, size_t at) {
    return Box{r.I(at), r.I(at + 4), r.I(at + 8), r.I(at + 12)};
}

// The ids are the Windows stock object numbers: 6 is white, 7 black, and 8 gets style 5, the pen
// that draws nothing.
Pen StockPen(int32_t id) {
    Pen p;
    p.stockId = id;
    p.color = id == 6 ? 0xFFFFFF : 0;
    p.style = id == 8 ? 5 : 0;
    return p;
}

Brush StockBrush(int32_t id) {
    Brush b;
    b.stockId = id;
    b.color = id == 0 ? 0xFFFFFF : id == 1 ? 0xC0C0C0 : id == 2 ? 0x808080 : id == 3 ? 0x404040 : 0;
    b.style = id == 5 ? 1 : 0;
    return b;
}

} // namespace

int32_t Record::I(size_t at) const {
    return static_cast<int32_t>(U32(bytes, at));
}

uint32_t Record::U(size_t at) const {
    return U32(bytes, at);
}

EmfFile::EmfFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {
    // The size test stands first, so input too short for the fixed offsets below is reported as a
    // missing header and not as a read past the end.
    if (m_bytes.size() < 88 || U32(m_bytes, 0) != EMR_HEADER || U32(m_bytes, 40) != 0x464D4520)
        throw std::runtime_error("no enhanced-metafile header");
    const uint32_t nBytes = U32(m_bytes, 48), nRecords = U32(m_bytes, 52);
    if (nBytes != m_bytes.size())
        throw std::runtime_error("header size " + std::to_string(nBytes) + " but file " +
                                 std::to_string(m_bytes.size()));
    handles = U16(m_bytes, 56);
    size_t at = 0;
    while (at < m_bytes.size()) {
        Record r;
        r.type = U32(m_bytes, at);
        const uint32_t size = U32(m_bytes, at + 4);
        // A record holds at least its own type and size, hence 8; a size of 0 would also keep the
        // loop from ever advancing. Since no record may reach past the end, the loop finishes
        // exactly at the file's last byte.
        if (size < 8 || size % 4 || at + size > m_bytes.size())
            throw std::runtime_error("bad record size " + std::to_string(size) + " at " + std::to_string(at));
        r.offset = at;
        // Each record owns a copy of its bytes, so offsets stay relative to the record; its place
        // in the file is kept in offset.
        r.bytes.assign(m_bytes.begin() + static_cast<long>(at), m_bytes.begin() + static_cast<long>(at + size));
        records.push_back(std::move(r));
        at += size;
    }
    if (records.size() != nRecords)
        throw std::runtime_error("header counts " + std::to_string(nRecords) + " records, file holds " +
                                 std::to_string(records.size()));
    if (records.back().type != EMR_EOF)
        throw std::runtime_error("last record is not EOF");
    bounds = BoxAt(records.front(), 8);
    frame = BoxAt(records.front(), 24);
}

EmfFile EmfFile::FromToken(int32_t metafile) {
    // The first call only asks for the size, the second fills the buffer. A size of 0 leaves the
    // vector empty, which the constructor rejects with an exception.
    const size_t size = GDI_GetMetafileBits(metafile, nullptr, 0);
    std::vector<uint8_t> bytes(size);
    GDI_GetMetafileBits(metafile, bytes.data(), bytes.size());
    return EmfFile(std::move(bytes));
}

size_t EmfFile::Count(uint32_t type) const {
    size_t n = 0;
    for (const Record &r : records)
        n += r.type == type;
    return n;
}

// Create records only fill the tables, and select records copy an entry into the current pen,
// brush or font. Cases that end in continue produce no output; those that end in break reach the
// code after the switch, which appends the drawing.
std::vector<Drawn> EmfFile::Play() const {
    // The three tables share one range of handles and are searched in the order pens, brushes,
    // fonts. A handle reused for another kind of object must therefore be deleted first, or the
    // older entry would be found.
    std::map<uint32_t, Pen> pens;
    std::map<uint32_t, Brush> brushes;
    std::map<uint32_t, Font> fonts;
    Pen pen = StockPen(7);
    Brush brush = StockBrush(0);
    Font font;
    std::vector<Drawn> out;
    for (const Record &r : records) {
        Drawn d;
        d.type = r.type;
        switch (r.type) {
        case EMR_CREATEPEN: {
            Pen p;
            p.style = r.U(12);
            p.width = r.I(16);
            p.color = r.U(24);
            pens[r.U(8)] = p;
            continue;
        }
        case EMR_EXTCREATEPEN: {
            Pen p;
            p.extended = true;
            p.style = r.U(28);
            p.width = r.I(32);
            p.color = r.U(40);
            pens[r.U(8)] = p;
            continue;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            Brush b;
            b.style = r.U(12);
            b.color = r.U(16);
            brushes[r.U(8)] = b;
            continue;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            Font f;
            f.height = r.I(12);
            f.escapement = r.I(20);
            f.weight = r.I(28);
            f.underline = r.bytes.at(33) != 0;
            std::vector<uint16_t> face;
            // The face name has room for 32 units and ends at the first zero; a name that fills
            // the field has no terminator, so the count ends the loop.
            for (size_t i = 0; i < 32; ++i) {
                const uint16_t c = U16(r.bytes, 40 + 2 * i);
                if (!c)
                    break;
                face.push_back(c);
            }
            f.face = Utf8(face);
            fonts[r.U(8)] = f;
            continue;
        }
        case EMR_SELECTOBJECT: {
            const uint32_t h = r.U(8);
            // The top bit marks a stock object, which needs no create record: 0x80000007 gives id
            // 7, the black pen.
            if (h & 0x80000000u) {
                const int32_t id = static_cast<int32_t>(h & 0x7FFFFFFFu);
                if (id >= 6 && id <= 8)
                    pen = StockPen(id);
                else
                    brush = StockBrush(id);
            } else if (pens.count(h)) {
                pen = pens[h];
            } else if (brushes.count(h)) {
                brush = brushes[h];
            } else if (fonts.count(h)) {
                font = fonts[h];
            } else {
                throw std::runtime_error("selects object " + std::to_string(h) + " that was never created");
            }
            continue;
        }
        case EMR_DELETEOBJECT: {
            const uint32_t h = r.U(8);
            // The chain stops at the first table that held the handle. Current objects are copies,
            // so deleting a selected one does not change later drawings.
            if (!pens.erase(h) && !brushes.erase(h) && !fonts.erase(h))
                throw std::runtime_error("deletes object " + std::to_string(h) + " that does not exist");
            continue;
        }
        case EMR_MOVETOEX:
        // A line record holds only its end point. Moves are output as well, which lets a caller
        // find where the line starts.
        case EMR_LINETO:
            d.v = {r.I(8), r.I(12)};
            break;
        case EMR_RECTANGLE:
        case EMR_ELLIPSE:
            d.v = {r.I(8), r.I(12), r.I(16), r.I(20)};
            break;
        case EMR_ARC:
            // Four numbers for the box, then the start point and the end point.
            for (size_t i = 0; i < 8; ++i)
                d.v.push_back(r.I(8 + 4 * i));
            break;
        case EMR_POLYGON: {
            const uint32_t n = r.U(24);
            for (size_t i = 0; i < 2 * n; ++i)
                d.v.push_back(r.I(28 + 4 * i));
            break;
        }
        case EMR_EXTTEXTOUTW: {
            d.v = {r.I(36), r.I(40)};
            // Both offsets count from the start of the record. An offDx of 0 means no spacing
            // array, and dx stays empty.
            const uint32_t n = r.U(44), off = r.U(48), offDx = r.U(72);
            std::vector<uint16_t> u;
            for (uint32_t i = 0; i < n; ++i)
                u.push_back(U16(r.bytes, off + 2 * i));
            d.text = Utf8(u);
            if (offDx)
                for (uint32_t i = 0; i < n; ++i)
                    d.dx.push_back(r.I(offDx + 4 * i));
            break;
        }
        case EMR_STRETCHDIBITS: {
            d.v = {r.I(24), r.I(28), r.I(72), r.I(76)}; // x, y, width, height
            d.srcWidth = r.I(40);
            d.srcHeight = r.I(44);
            const uint32_t offBmi = r.U(48), offBits = r.U(56), cbBits = r.U(60);
            d.bits.assign(r.bytes.begin() + offBits, r.bytes.begin() + offBits + cbBits);
            // Rows of palette indices are read as the rows of 24 bits they stand for.
            const uint32_t tiefe = r.U(offBmi + 14) & 0xFFFFu;
            // The depth is the low half of the word at 14 in the bitmap header. Other depths keep
            // their bits as stored.
            if (tiefe == 1 || tiefe == 4 || tiefe == 8) {
                const size_t w = static_cast<size_t>(d.srcWidth), h = static_cast<size_t>(d.srcHeight);
                // Rows are padded to multiples of 4 bytes, in the source and in the result. With w
                // = 10 and depth 1, zeile is 41 / 32 * 4 = 4 and stride is 33 / 4 * 4 = 32.
                const size_t zeile = (w * tiefe + 31) / 32 * 4, stride = (w * 3 + 3) / 4 * 4;
                std::vector<uint8_t> rgb(stride * h, 0);
                for (size_t y = 0; y < h; ++y)
                    for (size_t x = 0; x < w; ++x) {
                        const size_t proByte = 8 / tiefe;
                        const uint8_t byte = d.bits[y * zeile + x / proByte];
                        // The leftmost pixel sits in the highest bits. At depth 4, x = 2 shifts
                        // byte 1 by 4 and x = 3 shifts it by 0.
                        const unsigned i = (byte >> ((proByte - 1 - x % proByte) * tiefe)) & ((1u << tiefe) - 1);
                        // Palette entries of four bytes follow the 40-byte header. Their first
                        // three bytes are already in the order of a 24-bit row, and the fourth is
                        // dropped.
                        for (size_t c = 0; c < 3; ++c)
                            rgb[y * stride + 3 * x + c] = r.bytes[offBmi + 40 + 4 * i + c];
                    }
                d.bits = std::move(rgb);
            }
            break;
        }
        default:
            continue;
        }
        d.pen = pen;
        d.brush = brush;
        d.font = font;
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<Drawn> EmfFile::Texts() const {
    std::vector<Drawn> out;
    // The whole file is played even for texts alone, because their fonts come from earlier create
    // and select records.
    for (Drawn &d : Play())
        if (d.type == EMR_EXTTEXTOUTW)
            out.push_back(std::move(d));
    return out;
}

std::vector<std::vector<uint8_t>> RtfPictures(const std::string &rtf) {
    std::vector<std::vector<uint8_t>> pictures;
    for (size_t at = rtf.find("\\emfblip"); at != std::string::npos; at = rtf.find("\\emfblip", at + 1)) {
        size_t i = at + 1;
        // These must be skipped before decoding, since digits and the letters a to f in control
        // words would otherwise be read as picture data.
        while (i < rtf.size() && rtf[i] != ' ' && rtf[i] != '\n' && rtf[i] != '\r') // the control words
            ++i;
        std::vector<uint8_t> bytes;
        // Holds the first digit of a pair, or -1 when none is waiting. Line breaks between digits
        // are passed over without losing it: "4", newline, "d" still gives 4 * 16 + 13 = 77. A
        // single digit left at the closing brace is dropped.
        int high = -1;
        for (; i < rtf.size() && rtf[i] != '}'; ++i) {
            const char c = rtf[i];
            const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                      : -1;
            if (v < 0)
                continue;
            if (high < 0) {
                high = v;
            } else {
                bytes.push_back(static_cast<uint8_t>(high * 16 + v));
                high = -1;
            }
        }
        pictures.push_back(std::move(bytes));
    }
    return pictures;
}

} // namespace emftest
