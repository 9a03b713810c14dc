#include "tests/plot/PlotFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace plottest {

Engine::Engine(double worldW, double worldH, int picW, int picH, double text, double line, int draw, int sizeMode) {
    dc = GDI_CreateEnhMetaFile(nullptr);
    plot = std::make_unique<C1Plot>(dc, worldW, worldH, picW, picH, 100.0, text, line, draw, 0, sizeMode, -1);
}

Engine::~Engine() {
    plot.reset();
    if (dc)
        GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
    if (token)
        GDI_DeleteMetafile(token);
}

std::vector<uint8_t> Engine::FinishBytes() {
    plot.reset();
    token = GDI_CloseEnhMetaFile(dc);
    dc = 0;
    std::vector<uint8_t> bytes(GDI_GetMetafileBits(token, nullptr, 0));
    GDI_GetMetafileBits(token, bytes.data(), bytes.size());
    return bytes;
}

emftest::EmfFile Engine::Finish() {
    return emftest::EmfFile(FinishBytes());
}

std::vector<TextBox> TextBoxes(const emftest::EmfFile &emf) {
    std::vector<TextBox> out;
    for (const emftest::Drawn &d : emf.Texts()) {
        TextBox b;
        b.text = d.text;
        double w = 0;
        for (int32_t a : d.dx)
            w += a;
        const double cell = std::round(std::abs(d.font.height) * 2288.0 / 2048.0);
        const double h = 0.9 * cell;
        b.angleDeg = d.font.escapement / 10.0;
        const double phi = b.angleDeg * M_PI / 180.0, s = std::sin(phi), c = std::cos(phi);
        const double x = d.v[0], y = d.v[1];
        const double px[4] = {x, x + w * c, x + w * c + h * s, x + h * s};
        const double py[4] = {y, y - w * s, y - w * s + h * c, y + h * c};
        for (int i = 0; i < 4; ++i) {
            b.corners[2 * i] = static_cast<int32_t>(std::lround(px[i]));
            b.corners[2 * i + 1] = static_cast<int32_t>(std::lround(py[i]));
        }
        out.push_back(b);
    }
    return out;
}

std::vector<std::string> OverlappingTexts(const std::vector<TextBox> &boxes) {
    std::vector<std::string> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (GDI_PolygonsOverlap(boxes[i].corners, boxes[j].corners))
                out.push_back(boxes[i].text + " / " + boxes[j].text);
    return out;
}

std::vector<std::string> TextsOutside(const emftest::EmfFile &emf, const std::vector<TextBox> &boxes) {
    std::vector<std::string> out;
    for (const TextBox &b : boxes)
        for (int i = 0; i < 4; ++i) {
            const int32_t x = b.corners[2 * i], y = b.corners[2 * i + 1];
            if (x < emf.bounds.left - 1 || x > emf.bounds.right + 1 || y < emf.bounds.top - 1 ||
                y > emf.bounds.bottom + 1) {
                out.push_back(b.text);
                break;
            }
        }
    return out;
}

std::set<size_t> DecimalsOf(const std::vector<TextBox> &boxes) {
    std::set<size_t> out;
    for (const TextBox &b : boxes) {
        const std::string &t = b.text;
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i] != '.' || i == 0 || !std::isdigit(static_cast<unsigned char>(t[i - 1])))
                continue;
            size_t n = 0;
            while (i + 1 + n < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1 + n])))
                ++n;
            out.insert(n);
        }
    }
    return out;
}

void ExpectBeamLineSpans(const emftest::EmfFile &emf, const emftest::Image &png, int32_t deviceY) {
    const emftest::DeviceToPixel map =
        emftest::MappingOf(emf.bounds.left, emf.bounds.top, emf.bounds.right, emf.bounds.bottom, png);
    const int row = static_cast<int>(std::lround(map.Y(deviceY)));
    int first = -1, last = -1;
    for (int x = 0; x < png.width; ++x)
        if (png.Dark(x, row)) {
            if (first < 0)
                first = x;
            last = x;
        }
    EXPECT_NEAR(first, map.X(0), 3.0);
    EXPECT_NEAR(last, map.X(1000), 3.0);
}

void ExpectGolden(const std::vector<uint8_t> &bytes, const std::string &name) {
    const std::string path = std::string(KEST_SOURCE_DIR) + "/tests/plot/data/" + name;
    const char *update = std::getenv("KEST_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path << " (KEST_UPDATE_GOLDEN=1 writes it)";
    const std::vector<uint8_t> golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, golden) << name;
}

} // namespace plottest
