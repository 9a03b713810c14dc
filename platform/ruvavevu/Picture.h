#pragma once
// Pictures for the report: enhanced metafiles (the drawings), Windows metafiles with a placeable header, PNG and
// JPEG, as RTF \pict groups with their bytes in hexadecimal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruv {

struct PictureInfo {
    const char *blip = "";       // RTF keyword of the picture format
    double naturalWidthCm = 0.0; // the picture's own frame
    double naturalHeightCm = 0.0;
    long picw = 0; // \picw and \pich as the format wants them
    long pich = 0;
};

// Empty optional for bytes of no format we embed.
std::optional<PictureInfo> IdentifyPicture(const std::vector<uint8_t> &bytes);

// Appends the \pict group at the given size in cm to out. A width or height of 0 (or below) takes the other from
// the picture's own frame; both 0 take the frame. Pictures wider than maxWidthCm are scaled down to it. Returns
// the height in cm the picture is shown at.
double AppendPictureGroup(std::string &out, const std::vector<uint8_t> &bytes, const PictureInfo &info, double widthCm,
                          double heightCm, double maxWidthCm);

} // namespace ruv
