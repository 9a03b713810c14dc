/*
 * Renders a metafile to pixels through two command-line converters and offers tests on the result.
 * EmfToPng() drives the chain: it writes the EMF, has it converted to SVG, corrects that SVG in
 * place, has it converted to PNG and loads this with ReadPng(). All the intermediate files share
 * one stem and stay on disk. MappingOf() then relates device coordinates to pixels of that image.
 */
#include "tests/support/PngImage.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>

namespace emftest {

bool Image::Dark(int x, int y) const {
    // Points outside the image count as not dark, so a caller may probe across the edge.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    // Compares the sum of the channels, not each one: pure red sums to 255, below 480, and counts
    // as dark.
    return R(x, y) + G(x, y) + B(x, y) < 3 * 160;
}

bool Image::Ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    // White sums to 765 and the limit is 750, so a pixel of 250, 250, 250 or lighter still passes
    // as ground.
    return R(x, y) + G(x, y) + B(x, y) < 3 * 250;
}

// emf2svg-conv turns a text about its baseline point and then moves it down by the ascent once more, so turned
// texts land one ascent too far across their direction. GDI turns about the reference point (the top left of the
// cell): rotate(a, x, y) translate(0, d) becomes rotate(a, x, y - d), which is what GDI draws.
void FixTurnedTexts(const std::string &svgPath) {
    std::ifstream in(svgPath, std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same path is opened again for writing below.
    in.close();
    static const std::regex turned(R"(rotate\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) translate\(0, ([-0-9.]+)\))");
    std::string out;
    std::sregex_iterator it(svg.begin(), svg.end(), turned), end;
    size_t last = 0;
    for (; it != end; ++it) {
        const std::smatch &m = *it;
        out.append(svg, last, static_cast<size_t>(m.position(0)) - last);
        // The groups are angle, x, y and d: rotate(-90, 100, 200) translate(0, 12) becomes
        // rotate(-90, 100, 188.000000).
        const double y = std::stod(m[3].str()) - std::stod(m[4].str());
        out += "rotate(" + m[1].str() + ", " + m[2].str() + ", " + std::to_string(y) + ")";
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    out.append(svg, last, std::string::npos);
    std::ofstream(svgPath, std::ios::binary) << out;
}

bool ConvertersAvailable() {
    return std::system("command -v emf2svg-conv >/dev/null 2>&1 && command -v rsvg-convert >/dev/null 2>&1") == 0;
}

Image ReadPng(const std::string &path) {
    std::unique_ptr<FILE, int (*)(FILE *)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        throw std::runtime_error("cannot open " + path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error handlers were given, so libpng reports a failure by jumping back here with a
    // non-zero result, which becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("cannot read " + path);
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    // Together these bring palette, grey, 16-bit and alpha images to three bytes per pixel, the
    // layout the buffer size and row pointers below rely on. They must be set before
    // png_read_update_info.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    Image img;
    img.width = static_cast<int>(png_get_image_width(png, info));
    img.height = static_cast<int>(png_get_image_height(png, info));
    img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
    std::vector<png_bytep> rows(static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y)
        rows[static_cast<size_t>(y)] = img.rgb.data() + static_cast<size_t>(y) * img.width * 3;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return img;
}

Image EmfToPng(const std::vector<uint8_t> &emf, const std::string &stem) {
    {
        // The enclosing block closes the stream, so the data is on file before the converter opens
        // it.
        std::ofstream out(stem + ".emf", std::ios::binary);
        out.write(reinterpret_cast<const char *>(emf.data()), static_cast<std::streamsize>(emf.size()));
        if (!out)
            throw std::runtime_error("cannot write " + stem + ".emf");
    }
    const std::string q = "'" + stem + "'";
    if (std::system(("emf2svg-conv -i " + q + ".emf -o " + q + ".svg >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("emf2svg-conv failed on " + stem + ".emf");
    FixTurnedTexts(stem + ".svg");
    if (std::system(("rsvg-convert -b white " + q + ".svg -o " + q + ".png >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("rsvg-convert failed on " + stem + ".svg");
    return ReadPng(stem + ".png");
}

std::string GalleryDir() {
    const char *dir = std::getenv("KEST_GALLERY_DIR");
    // A variable that is set but empty counts as unset.
    std::filesystem::path p =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(KEST_BUILD_DIR) / "plot-gallery";
    std::filesystem::create_directories(p);
    return p.string();
}

// With bounds from 100 to 600 and a PNG 1000 wide, sx is 2 and device x 350 lands on pixel 500.
// Bounds without extent are taken as 1 wide or high, which avoids a division by zero.
DeviceToPixel MappingOf(int32_t boundsLeft, int32_t boundsTop, int32_t boundsRight, int32_t boundsBottom,
                        const Image &png) {
    DeviceToPixel m;
    m.x0 = boundsLeft;
    m.y0 = boundsTop;
    // emf2svg-conv shows the header's bounds, right minus left wide.
    m.sx = static_cast<double>(png.width) / std::max(1, boundsRight - boundsLeft);
    m.sy = static_cast<double>(png.height) / std::max(1, boundsBottom - boundsTop);
    return m;
}

} // namespace emftest
