#pragma once
// Pictures as a person sees them: an enhanced metafile converted to SVG (emf2svg-conv) and to PNG (rsvg-convert on
// white), read back with libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace emftest {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // width * height * 3
    uint8_t R(int x, int y) const { return rgb[3 * (static_cast<size_t>(y) * width + x)]; }
    uint8_t G(int x, int y) const { return rgb[3 * (static_cast<size_t>(y) * width + x) + 1]; }
    uint8_t B(int x, int y) const { return rgb[3 * (static_cast<size_t>(y) * width + x) + 2]; }
    bool Dark(int x, int y) const; // clearly darker than the white ground
    bool Ink(int x, int y) const;  // anything but white
};

// True when both converters are installed.
bool ConvertersAvailable();
// Writes stem.emf, stem.svg and stem.png (stem is a path without extension) and reads the PNG; throws
// std::runtime_error when a step fails.
Image EmfToPng(const std::vector<uint8_t> &emf, const std::string &stem);
Image ReadPng(const std::string &path);

// The gallery folder under the build folder (created on demand): <build>/plot-gallery.
std::string GalleryDir();

// Device units of a metafile to PNG pixels: the PNG shows the bounds of the header.
struct DeviceToPixel {
    double x0 = 0, y0 = 0, sx = 1, sy = 1;
    double X(double x) const { return (x - x0) * sx; }
    double Y(double y) const { return (y - y0) * sy; }
};
DeviceToPixel MappingOf(int32_t boundsLeft, int32_t boundsTop, int32_t boundsRight, int32_t boundsBottom,
                        const Image &png);

} // namespace emftest
