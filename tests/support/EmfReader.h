#pragma once
// Reads an enhanced metafile back for tests, written from the format's description (MS-EMF): the header, the
// object records and the drawing records this project writes. Play() walks the records with the objects selected
// at each drawing, as a reader draws them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace emftest {

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Pen {
    uint32_t style = 0; // PS_* (geometric flag 0x10000 for extended pens)
    int32_t width = 1;
    uint32_t color = 0;
    bool extended = false;
    int32_t stockId = -1;
};

struct Brush {
    uint32_t style = 0; // 0 solid, 1 null
    uint32_t color = 0xFFFFFF;
    int32_t stockId = -1;
};

struct Font {
    int32_t height = 0; // as written (negative: character height)
    int32_t escapement = 0;
    int32_t weight = 0;
    bool underline = false;
    std::string face;
};

// One drawing as a reader sees it, with the objects current at the time.
struct Drawn {
    uint32_t type = 0;      // EMR_* record type
    std::vector<int32_t> v; // the record's numbers: box, points, …
    std::string text;       // UTF-8 for texts
    std::vector<int32_t> dx;
    Pen pen;
    Brush brush;
    Font font;
    int32_t srcWidth = 0, srcHeight = 0; // bitmaps
    std::vector<uint8_t> bits;
};

struct Record {
    uint32_t type = 0;
    size_t offset = 0;
    std::vector<uint8_t> bytes; // the whole record
    int32_t I(size_t at) const;
    uint32_t U(size_t at) const;
};

class EmfFile {
public:
    // Parses and checks the structure; throws std::runtime_error with the reason when it is broken.
    explicit EmfFile(std::vector<uint8_t> bytes);
    static EmfFile FromToken(int32_t metafile);

    Box bounds, frame;
    uint32_t handles = 0;
    std::vector<Record> records;

    size_t Count(uint32_t type) const;
    std::vector<Drawn> Play() const;
    std::vector<Drawn> Texts() const;

private:
    std::vector<uint8_t> m_bytes;
};

// Record types.
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ARC = 45,
    EMR_LINETO = 54,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_EXTCREATEPEN = 95,
};

// The metafiles an RTF report embeds (\emfblip pictures), in report order.
std::vector<std::vector<uint8_t>> RtfPictures(const std::string &rtf);

} // namespace emftest
