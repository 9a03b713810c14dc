/*
 * Recognises a picture by its leading bytes, reads its size from the header and writes it as an
 * RTF picture group. IdentifyPicture tries one reader per format; each checks the length before it
 * touches a field and returns nothing when the signature differs. The PictureInfo it yields is
 * then passed with the same bytes to AppendPictureGroup, which settles the shown size and appends
 * the bytes in hexadecimal.
 */
#include "platform/ruvavevu/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ruv {

namespace {

// A twip is 1/1440 inch, so one centimetre is about 566.93 twips.
constexpr double kTwipsPerCm = 1440.0 / 2.54;
constexpr double kScreenDpi = 96.0;

uint32_t U32le(const std::vector<uint8_t> &b, size_t o) {
    return static_cast<uint32_t>(b[o]) | static_cast<uint32_t>(b[o + 1]) << 8 | static_cast<uint32_t>(b[o + 2]) << 16 |
           static_cast<uint32_t>(b[o + 3]) << 24;
}
uint16_t U16le(const std::vector<uint8_t> &b, size_t o) {
    return static_cast<uint16_t>(b[o] | b[o + 1] << 8);
}
uint32_t U32be(const std::vector<uint8_t> &b, size_t o) {
    return static_cast<uint32_t>(b[o]) << 24 | static_cast<uint32_t>(b[o + 1]) << 16 |
           static_cast<uint32_t>(b[o + 2]) << 8 | static_cast<uint32_t>(b[o + 3]);
}
uint16_t U16be(const std::vector<uint8_t> &b, size_t o) {
    return static_cast<uint16_t>(b[o] << 8 | b[o + 1]);
}

std::optional<PictureInfo> Emf(const std::vector<uint8_t> &b) {
    if (b.size() < 88 || U32le(b, 0) != 1 || U32le(b, 40) != 0x464D4520)
        return std::nullopt;
    const auto left = static_cast<int32_t>(U32le(b, 24));
    const auto top = static_cast<int32_t>(U32le(b, 28));
    const auto right = static_cast<int32_t>(U32le(b, 32));
    const auto bottom = static_cast<int32_t>(U32le(b, 36));
    PictureInfo p;
    p.blip = "\\emfblip";
    // The frame of an enhanced metafile is in hundredths of a millimetre, hence the division by
    // 1000 below: a frame 21000 wide is 21 cm. The minimum of 1 keeps an empty or reversed frame
    // from giving a zero or negative size.
    p.picw = std::max<long>(1, static_cast<long>(right) - left);
    p.pich = std::max<long>(1, static_cast<long>(bottom) - top);
    p.naturalWidthCm = p.picw / 1000.0;
    p.naturalHeightCm = p.pich / 1000.0;
    return p;
}

std::optional<PictureInfo> Wmf(const std::vector<uint8_t> &b) {
    // Placeable header: key, handle, bounding box, units per inch.
    if (b.size() < 22 || U32le(b, 0) != 0x9AC6CDD7)
        return std::nullopt;
    const auto left = static_cast<int16_t>(U16le(b, 6));
    const auto top = static_cast<int16_t>(U16le(b, 8));
    const auto right = static_cast<int16_t>(U16le(b, 10));
    const auto bottom = static_cast<int16_t>(U16le(b, 12));
    // A header with 0 units per inch counts as 1, which avoids a division by zero. A box 1440 wide
    // at 1440 units per inch is 2.54 cm and gives a picw of 2540.
    const double perInch = std::max<uint16_t>(1, U16le(b, 14));
    PictureInfo p;
    p.blip = "\\wmetafile8";
    p.naturalWidthCm = std::abs(right - left) / perInch * 2.54;
    p.naturalHeightCm = std::abs(bottom - top) / perInch * 2.54;
    p.picw = std::lround(p.naturalWidthCm * 1000.0);
    p.pich = std::lround(p.naturalHeightCm * 1000.0);
    return p;
}

std::optional<PictureInfo> Png(const std::vector<uint8_t> &b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()))
        return std::nullopt;
    PictureInfo p;
    p.blip = "\\pngblip";
    p.picw = U32be(b, 16);
    p.pich = U32be(b, 20);
    // Pixels are taken at 96 per inch whatever resolution the file states: 960 pixels become 25.4
    // cm.
    p.naturalWidthCm = p.picw / kScreenDpi * 2.54;
    p.naturalHeightCm = p.pich / kScreenDpi * 2.54;
    return p;
}

std::optional<PictureInfo> Jpeg(const std::vector<uint8_t> &b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    size_t i = 2;
    // Walks from marker to marker until a frame header gives the size. The bound keeps i + 8, the
    // last byte read for the width, inside the data.
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) {
            ++i;
            continue;
        }
        const uint8_t marker = b[i + 1];
        // These markers stand alone and carry no length field, so only their two bytes are
        // skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const uint16_t len = U16be(b, i + 2);
        // C4, C8 and CC lie in the range of the frame headers but do not start a frame, so their
        // data must not be read as a size.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            PictureInfo p;
            p.blip = "\\jpegblip";
            p.pich = U16be(b, i + 5);
            p.picw = U16be(b, i + 7);
            p.naturalWidthCm = p.picw / kScreenDpi * 2.54;
            p.naturalHeightCm = p.pich / kScreenDpi * 2.54;
            return p;
        }
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16 is
        // followed by the next marker at 20.
        i += 2 + len;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureInfo> IdentifyPicture(const std::vector<uint8_t> &bytes) {
    // The four signatures differ in their first bytes, so at most one reader accepts and the order
    // does not affect the result.
    if (auto p = Emf(bytes))
        return p;
    if (auto p = Wmf(bytes))
        return p;
    if (auto p = Png(bytes))
        return p;
    return Jpeg(bytes);
}

double AppendPictureGroup(std::string &out, const std::vector<uint8_t> &bytes, const PictureInfo &info, double widthCm,
                          double heightCm, double maxWidthCm) {
    double w = std::isfinite(widthCm) && widthCm > 0.0 ? widthCm : 0.0;
    double h = std::isfinite(heightCm) && heightCm > 0.0 ? heightCm : 0.0;
    const double nw = info.naturalWidthCm > 0.0 ? info.naturalWidthCm : 1.0;
    const double nh = info.naturalHeightCm > 0.0 ? info.naturalHeightCm : 1.0;
    if (w == 0.0 && h == 0.0) {
        w = nw;
        h = nh;
    } else if (h == 0.0) {
        h = w * nh / nw;
    } else if (w == 0.0) {
        w = h * nw / nh;
    }
    // The height is scaled first because the factor needs the old width. A frame of 10 by 5 cm
    // asked for at width 20 gets height 10; a maximum of 16 then makes it 16 by 8, and 8 is
    // returned.
    if (maxWidthCm > 0.0 && w > maxWidthCm) {
        h *= maxWidthCm / w;
        w = maxWidthCm;
    }
    out += "{\\pict";
    out += info.blip;
    out += "\\picw" + std::to_string(info.picw) + "\\pich" + std::to_string(info.pich);
    out += "\\picwgoal" + std::to_string(std::lround(w * kTwipsPerCm));
    out += "\\pichgoal" + std::to_string(std::lround(h * kTwipsPerCm));
    out += "\n";
    // Windows metafiles are embedded without their placeable header.
    const size_t first = info.blip == std::string("\\wmetafile8") ? 22 : 0;
    const size_t count = bytes.size() > first ? bytes.size() - first : 0;
    // Two hex digits a byte, a line break after every 64 bytes; written in place, the report is large.
    const size_t at = out.size();
    // Must equal exactly what the loop below writes, since it stores through a raw pointer. Only
    // full lines of 64 get a break: 130 bytes need 260 digits and 2 breaks, 262 characters.
    out.resize(at + 2 * count + count / 64);
    // The two digits of every byte value, looked up whole.
    static const std::array<char, 512> digits = [] {
        const char hex[] = "0123456789abcdef";
        std::array<char, 512> t{};
        for (size_t b = 0; b < 256; ++b) {
            // Byte 0xA7 is 167, so its digits 'a' and '7' stand at 334 and 335.
            t[2 * b] = hex[b >> 4];
            t[2 * b + 1] = hex[b & 0x0F];
        }
        return t;
    }();
    char *d = out.data() + at;
    const uint8_t *src = bytes.data() + first;
    for (size_t done = 0; done < count;) {
        const size_t line = std::min<size_t>(64, count - done);
        for (size_t i = 0; i < line; ++i, d += 2)
            std::memcpy(d, &digits[2 * size_t{src[done + i]}], 2);
        done += line;
        if (line == 64)
            *d++ = '\n';
    }
    out += "}";
    return h;
}

} // namespace ruv
